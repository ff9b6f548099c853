// Cubic and quadratic curves in power-basis form, shared by the bezier and the
// parabola: coefficients, evaluation, and the sampled hit tests and extents.
// The world device context steps and draws them (CurveTessellation).
#pragma once

#include "geometry/CFPoint.h"

#include <array>
#include <vector>

class CDrawObject;
class CFRect;
class CFTransform;
class CWorldDC;

// Highest power first: a3, a2, a1, a0 with P(t) = a3 t^3 + a2 t^2 + a1 t + a0.
using CubicCoefficients = std::array<CFPoint, 4>;
// a2, a1, a0 with P(t) = a2 t^2 + a1 t + a0.
using QuadraticCoefficients = std::array<CFPoint, 3>;

CubicCoefficients CubicCoefficientsOf(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2,
                                      const CFPoint& p3);
QuadraticCoefficients QuadraticCoefficientsOf(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2);

CFPoint EvaluateCubic(const CubicCoefficients& a, double t);
CFPoint CubicDerivative(const CubicCoefficients& a, double t);
CFPoint EvaluateQuadratic(const QuadraticCoefficients& a, double t);
CFPoint QuadraticDerivative(const QuadraticCoefficients& a, double t);

// The world length of that many inches of screen.
double ScreenToWorldLength(const CWorldDC& dc, double inches);

// Box of the 9 points the object's polyline gives with 8 segments under the
// transform (empty without points).
CFRect SampledCurveExtents(const CDrawObject& object, const CFTransform& t);
// Unit tangent at parameter 0.75, else the unit vector from start to end.
void CurveEndDirection(const CDrawObject& object, CFPoint& direction);
// Distance to the curve sampled with that many segments: the nearest chord
// foot or sample point, which is written to nearest.
double SampledCurveDistance(const CDrawObject& object, int segments, const CFPoint& p, CFPoint& nearest);
// True when a chord of the curve sampled with that many segments under the
// transform crosses an edge of the rectangle.
bool SampledCurveCrossesRect(const CDrawObject& object, int segments, const CFTransform& t, const CFRect& r);
// Sum of the distances between consecutive transformed vertices.
double ControlPolygonLength(const std::vector<CFPoint>& vertices, const CFTransform& t);
