// Helpers of curve tessellation that need no device context: the circle
// through three points and the sampling of power-basis cubics. The world
// device context's own stepping is declared in CWorldDC.h.
#pragma once

#include "geometry/CFPoint.h"

#include <span>
#include <vector>

// The centre and radius (distance to a) of the circle through a, b and c;
// 1 (failure) when two of them coincide or all three are collinear.
int CircleFrom3Points(const CFPoint& a, const CFPoint& b, const CFPoint& c, CFPoint& centre, double& radius);

// Appends the point at parameter 0 and then count points at parameters
// accumulated in steps of 1 / count; nothing for a count below 1 or fewer
// than four coefficients (highest power first).
void SampleCubic(std::span<const CFPoint> coefficients, int count, std::vector<CFPoint>& points);
