// Orientation and in-circle signs of plan points, exact on the double coordinates:
// a floating-point filter answers most calls, expansion arithmetic the rest.
#pragma once

#include "geometry/CFPoint.h"

// +1 when a, b, c turn counter-clockwise, -1 clockwise, 0 when collinear.
[[nodiscard]] int ExactOrientation(const CFPoint& a, const CFPoint& b, const CFPoint& c);
// For a counter-clockwise triangle a, b, c: +1 when d lies strictly inside its
// circumcircle, -1 outside, 0 on it (the sign flips for a clockwise triangle).
[[nodiscard]] int InCircleSign(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d);
