// The duplicate check of a surface's points: of points closer together than a
// tolerance the first stands for the others, found on several threads.
#pragma once

#include "geometry/Point3D.h"

#include <QtGlobal>

#include <span>
#include <vector>

// For each point, whether it is kept: a point is left out when a kept point
// before it lies closer than tol in 3D, exactly as a check of the points one
// by one in their order. The plan is cut into parts stripes (1 to 255), each
// checked on a thread of its own.
std::vector<unsigned char> KeepDistinctPoints(std::span<const Point3D> points, double tol, qsizetype parts);
