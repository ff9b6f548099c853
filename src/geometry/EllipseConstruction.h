// Ellipse axes by line crossings only: the axes from two conjugate diameters
// (after an affine map) and the ellipse about a centre through three points.
#pragma once

#include "geometry/CFPoint.h"

// P0-P1 a diameter, P2 the end of its conjugate semi-diameter (P3 unused).
// major >= minor; rotation points along the major axis. Always true.
bool EllipseAxesFromConjugates(double* major, double* minor, double* rotation, CFPoint P0, CFPoint P1,
                               CFPoint P2, CFPoint P3);
// Crossing of the line through p along u with the line through q along v.
bool IntersectRays(CFPoint* out, CFPoint p, CFPoint u, CFPoint q, CFPoint v);
// Semi-diameter along u of the ellipse about o whose conjugate direction is v,
// through p with tangent direction tp; 0 when a crossing fails.
double ConjugateSemiDiameter(CFPoint o, CFPoint u, CFPoint v, CFPoint p, CFPoint tp);
bool ConjugateSemiDiameters(double* l1, double* l2, CFPoint o, CFPoint u, CFPoint v, CFPoint p, CFPoint tp);
// For the centre q0 and points q1..q3 of an ellipse: d2 toward q2, d1 conjugate
// to it, d5 the tangent at q3 (d3, d4 by-products).
bool ConjugateDirections(CFPoint* d1, CFPoint* d2, CFPoint* d3, CFPoint* d4, CFPoint* d5, CFPoint q0,
                         CFPoint q1, CFPoint q2, CFPoint q3);
// The ellipse about q0 through q1, q2, q3; false when none, or flatter than 1:100.
bool EllipseFromCentreAnd3Points(CFPoint* centre, double* major, double* minor, double* rotation, CFPoint q0,
                                 CFPoint q1, CFPoint q2, CFPoint q3);
