// The check every entity of a foreign drawing passes before it is converted:
// values no drawing can hold (an axis ratio of 1e308, a text height of 0, a
// hatch scale of 1e-320) drop the entity with the reason for the report.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <QString>

// Lengths and coordinates beyond this many drawing units are no drawing's.
inline constexpr double kMaxDWGCoordinate = 1e15;
// Pattern scales outside these bounds draw nothing or a line per atom.
inline constexpr double kMinDWGPatternScale = 1e-9;
inline constexpr double kMaxDWGPatternScale = 1e9;

// Why the entity's stored values are out of range, in the report's words
// ("its axis ratio is out of range"); empty when they are sound.
QString FindDWGValueFault(const dxf::Entity& entity);
