// Areas, moments and curve lengths: Green's-theorem sums over closed polygons, Simpson
// integration, and the lengths of beziers, parabolic segments and elliptical arcs.
#pragma once

#include "geometry/CFPoint.h"

#include <functional>
#include <span>

// A closed polygon repeats its first vertex as the last (a triangle has 4 entries); its
// sums are signed by the vertex order (positive counter-clockwise). Second moments are a
// pair: x = Ixx (integral of y^2), y = Iyy (integral of x^2), about the origin.

// Second moments, centroid and, for a triangle (4 entries) only, the product of inertia
// (else 0). xs and ys have the same size. A polygon without area (collapsed onto a line
// or a point) has the mean of its vertices as centroid.
void PolygonMoments(double& ixy, CFPoint& second, CFPoint& centroid, std::span<const double> xs,
                    std::span<const double> ys);
// Minus the integral of x y over the triangle (4 entries); 0 for any other size.
double TriangleProductOfInertia(std::span<const double> xs, std::span<const double> ys);
// Adds the edge (x0, y0)-(x1, y1)'s share to the running area, first and second moments.
void AccumulateEdgeMoments(double& area, double& qx, double& qy, double& iyy, double& ixx, double x0, double y0,
                           double x1, double y1);
// Second moments moved from the origin to the centroid by the parallel-axis rule.
CFPoint CentroidalMoments(CFPoint second, CFPoint centroid, double area);

// Integral of f from a to a + n h by Simpson's rule on n panels of width h (n >= 1).
double SimpsonIntegrate(double a, double h, int n, const std::function<double(double)>& f);

// De Casteljau subdivision of a cubic bezier at 0.5.
void BezierSplitHalf(std::span<const CFPoint, 4> p, std::span<CFPoint, 4> left, std::span<CFPoint, 4> right);
// Length of the cubic bezier: halves until the control polygon exceeds the chord by at
// most tol.
double BezierLengthBySubdivision(std::span<const CFPoint, 4> p, double tol);
// BezierLengthBySubdivision with tolerance 0.001.
double BezierLength(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3);

// Closed-form length of the quadratic bezier p0, p1, p2; 0 when its ends meet.
double ParabolaLength(CFPoint p0, CFPoint p1, CFPoint p2);

// Length of the ellipse's derivative at t.
double EllipseSpeed(double a, double b, double rotation, double t);
// Length of the elliptical arc (start, sweep of either sign) by Simpson's rule; 0 only
// for a zero sweep (short arcs keep their length).
double EllipseArcLength(double a, double b, double rotation, double start, double sweep);
double EllipsePerimeter(double a, double b);
