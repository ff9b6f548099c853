// Cubic and quadratic curves in power-basis form, shared by the bezier and the
// parabola: coefficients, evaluation, sampling, and the chord counts, strokes
// and vertex marks the world device context draws them with.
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

// Append the point at parameter 0, then count points at parameters accumulated
// in steps of 1 / count; nothing for a count below 1.
void SampleCubic(const CubicCoefficients& a, int count, std::vector<CFPoint>& points);
void SampleQuadratic(const QuadraticCoefficients& a, int count, std::vector<CFPoint>& points);

// The chord count of a curve whose control polygon is length long in world
// units: 32 for a length of at most 1e-5, else its apparent size in inches
// times the chord factor, at least 10 for ellipses (13), 12 for circles (5) and
// 6 otherwise, scaled by the curve step factor while printing.
int CurveSegmentCount(CWorldDC& dc, double length, double chordFactor, int typeCode);
// Strokes the curve with that many chords in the current pen; a quadratic
// on the screen takes half of a count above 3.
void DrawCubic(CWorldDC& dc, const CubicCoefficients& a, int count);
void DrawQuadratic(CWorldDC& dc, const QuadraticCoefficients& a, int count);
// The world length of that many inches of screen.
double ScreenToWorldLength(const CWorldDC& dc, double inches);
// The X-shaped vertex mark, in the background colour when erasing, else in
// palette colour 0.
void DrawVertexMark(CWorldDC& dc, const CFPoint& p, int erase);

// Box of the 9 points the object's polyline gives with 8 segments under the
// transform (empty without points).
CFRect SampledCurveExtents(CDrawObject& object, const CFTransform& t);
// Unit tangent at parameter 0.75, else the unit vector from start to end.
void CurveEndDirection(CDrawObject& object, CFPoint& direction);
// Distance to the curve sampled with that many segments: the nearest chord
// foot or sample point, which is written to nearest.
double SampledCurveDistance(CDrawObject& object, int segments, const CFPoint& p, CFPoint& nearest);
// True when a chord of the curve sampled with that many segments under the
// transform crosses an edge of the rectangle.
bool SampledCurveCrossesRect(CDrawObject& object, int segments, const CFTransform& t, const CFRect& r);
// Sum of the distances between consecutive transformed vertices.
double ControlPolygonLength(const std::vector<CFPoint>& vertices, const CFTransform& t);
