// Curve-fitting helpers: smooth Bezier handles around an interior point and the
// conversions between a cubic in power form and its Bezier control points.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

// Handles before (h1) and after (h2) the interior point P1 of P0, P1, P2, parallel to
// the chord P0-P2; their length follows the turn at P1 and the factor.
void SmoothHandles(CFPoint* h1, CFPoint* h2, CFPoint P0, CFPoint P1, CFPoint P2, double factor);
void SmoothHandles3D(Point3D* h1, Point3D* h2, Point3D P0, Point3D P1, Point3D P2, double factor);

// Power form a t^3 + p t^2 + b t + c to Bezier control points B0..B3.
void PowerToBezier(CFPoint* B0, CFPoint* B1, CFPoint* B2, CFPoint* B3, CFPoint* a, CFPoint* p, CFPoint* b,
                   CFPoint* c);
void PowerToBezier3D(Point3D* B0, Point3D* B1, Point3D* B2, Point3D* B3, Point3D* a, Point3D* p, Point3D* b,
                     Point3D* c);
// The inverse of PowerToBezier.
void BezierToPower(CFPoint* a, CFPoint* p, CFPoint* b, CFPoint* c, CFPoint B0, CFPoint B1, CFPoint B2,
                   CFPoint B3);
