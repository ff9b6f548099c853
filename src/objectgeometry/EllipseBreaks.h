// Breaking ellipses and elliptical arcs between two picks into new elliptical arcs.
#pragma once

#include "geometry/CFPoint.h"

#include <memory>

class CDrawObject;

// The elliptical arc without the part between the picks. Returns the number of pieces
// (0, 1 or 2); the pieces are new objects owned by the caller, both outputs start null.
int BreakEllipticalArc(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                       CDrawObject& arc, CFPoint pick1, CFPoint pick2);

// The elliptical arc that remains of the ellipse (or elliptical arc) broken between the
// picks on the side of `side`; picks closer than 0.0001 open the object at one point.
bool BreakEllipse(std::unique_ptr<CDrawObject>& piece, CDrawObject& object, CFPoint pick1, CFPoint pick2,
                  CFPoint side);
