// Ellipse and elliptical-arc geometry: the ellipse from its axis ends, points and
// derivatives at the eccentric angle, parameters of points, line crossings, arc ranges.
#pragma once

#include "geometry/CFPoint.h"

#include <span>

// An ellipse is its centre, the semi-axis a along the rotation direction, the semi-axis b
// and the rotation (radians). The point at the eccentric angle t is
// centre + R(rotation) (a cos t, b sin t). Neither a >= b nor positive axes are required.
// Parameters are not wrapped unless stated.

// Centre = midpoint of p0 and p1, rotation = angle centre to p1, a = |centre p1|,
// b = |centre p3|; p2 is not used.
void EllipseFromVertices(CFPoint& centre, double& a, double& b, double& rotation, CFPoint p0, CFPoint p1, CFPoint p2,
                         CFPoint p3);

CFPoint EllipsePoint(CFPoint centre, double a, double b, double rotation, double t);
// d(point) / dt.
CFPoint EllipseDerivative(double a, double b, double rotation, double t);

// The eccentric angle of p (in -pi..pi, or 0..2 pi when found by sampling). failed = 1 and
// 0 when p lies beyond the ellipse's x range.
double EllipseParameterOfPoint(CFPoint centre, double a, double b, double rotation, CFPoint p, int& failed);

// Crossings of the infinite line p1-p2 with the ellipse: 2 (out[0], out[1]) or 0 for a
// miss, a touching line or a degenerate ellipse.
int IntersectLineEllipse(std::span<CFPoint, 2> out, CFPoint p1, CFPoint p2, CFPoint centre, double a, double b,
                         double rotation);

// The ellipse point on the ray from the centre through toward; false when none.
bool EllipsePointToward(CFPoint& out, CFPoint centre, double a, double b, double rotation, CFPoint toward);

// Start and counter-clockwise sweep (>= 0; 0 for a whole ellipse) of the arc from s
// through m to e. The start is not wrapped.
bool EllArcParamsFrom3Points(double& start, double& sweep, CFPoint centre, double a, double b, double rotation,
                             CFPoint s, CFPoint m, CFPoint e);
// EllipseFromVertices, then EllArcParamsFrom3Points.
bool EllArcParamsFromVertices(double& start, double& sweep, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint s,
                              CFPoint m, CFPoint e);
// Start at s and a signed sweep (negative for a clockwise arc); false when the computed
// start matches neither end.
bool EllArcParamsFromEnds(double& start, double& sweep, CFPoint centre, double a, double b, double rotation, CFPoint s,
                          CFPoint m, CFPoint e);
