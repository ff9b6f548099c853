// The numerical search for the point of a curve touched by a tangent from a given point,
// over the curve's own 0..1 parameter.
#pragma once

#include "geometry/CFPoint.h"

class CDrawObject;

// The search over the whole curve, forward and backward; ref picks the nearer answer.
bool TangentFromPointToCurve(CFPoint* point, double* param, CFPoint p, const CDrawObject* curve, CFPoint ref);
// One search over t0..t1 (t1 may be below t0).
bool RefineTangentParameter(CFPoint* point, double* param, CFPoint p, const CDrawObject* curve, double t0,
                            double t1);
