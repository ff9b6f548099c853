// Cutting or lengthening a three-point arc to a point of its circle: the one
// routine that the trim and extend core and the fillet geometry share.
#pragma once

#include "geometry/CFPoint.h"

// The arc (centre, start, middle, end; changed in place) is cut or lengthened to
// T, the one of a and b nearer reference (b on a tie), taken radially onto the
// circle. The arc is first made counter-clockwise. When T lies on the arc the
// piece holding the pick's radial projection is kept: from the start to T, or
// from the old end back to T. When T lies beyond the arc, the end nearer the
// pick moves to T (from the old end back to T when that is the start).
void TrimArcToPoint(CFPoint centre, CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint pick, CFPoint a,
                    CFPoint b, CFPoint reference);
