// The constrained line commands (".PERP", ".TAN") and the parallel at an
// offset (".PARALLEL"): hidden rows the perpendicular, tangent and parallel
// snaps start, and what their constructions share.
#pragma once

#include "geometry/CFPoint.h"

class CDrawObject;

namespace ConstrainedLines {

// The centre of a circle or of an arc's circle and its vertex 1, a point on
// it; false for any other kind.
bool CircleOf(const CDrawObject& object, CFPoint& centre, CFPoint& onCircle);
// The point at the distance from `from` in the direction of `to`.
CFPoint Towards(const CFPoint& from, const CFPoint& to, double distance);
// The foot of the perpendicular from p on the line through a and b.
CFPoint FootOnLine(const CFPoint& a, const CFPoint& b, const CFPoint& p);
// Relative and direct-distance entry measure from the start of the line
// being built; the cursor stands at its end.
void MoveCursorToLine(const CFPoint& start, const CFPoint& end);

}  // namespace ConstrainedLines
