// Tangent points on drawing objects seen from a point: circles and arcs in closed form,
// other curves by a numerical search over the object's parameter.
#pragma once

#include "geometry/CFPoint.h"

class CDrawObject;

// The point of the object touched by a line from p and its parameter; ref chooses
// between two candidates. Lines have none.
bool TangentPointOnObject(CFPoint* point, double* param, CFPoint p, CDrawObject* object, CFPoint ref);
// The numerical search over the whole curve, forward and backward; ref picks the nearer.
bool TangentFromPointToCurve(CFPoint* point, double* param, CFPoint p, CDrawObject* curve, CFPoint ref);
// One numerical search over t0..t1 (t1 may be below t0).
bool RefineTangentParameter(CFPoint* point, double* param, CFPoint p, CDrawObject* curve, double t0,
                            double t1);
