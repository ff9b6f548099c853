// What the set-length command makes of each entity kind it takes (lines,
// arcs and circles): one row per kind, keyed by type code, so the entities
// hold none of its rules.
#pragma once

#include <memory>
#include <optional>

class CDrawObject;
class CFPoint;

// A copy whose length (a circle's radius) is `length`, moving the end nearer
// `near`; a line turns to `angle` (radians) when given. Null for other kinds.
std::unique_ptr<CDrawObject> KindCopyWithLength(const CDrawObject& object, double length, const CFPoint& near,
                                                std::optional<double> angle);
