// Triangles of a plane region bounded by closed contours, from the GLU
// tessellator with the odd winding rule: a contour inside another is a hole.
// The area properties and the three-dimensional view's fills share it.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <array>
#include <vector>

using PlanTriangle = std::array<CFPoint, 3>;

// Each contour is closed implicitly; repeated points are passed once. The
// triangles come in the tessellator's order, every one counter-clockwise:
// strips as (p0, p1, p2), (p2, p1, p3), (p2, p3, p4), ..., fans as
// (p0, p1, p2), (p0, p2, p3), .... False, with the tessellator's error text,
// when the tessellation failed; the triangles are then empty.
[[nodiscard]] bool TessellateContours(const std::vector<std::vector<CFPoint>>& contours,
                                      std::vector<PlanTriangle>& triangles, QString& error);
