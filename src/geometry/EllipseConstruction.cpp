// Ellipse axes from conjugate diameters (Rytz) and the ellipse about a centre
// through three points, built from line crossings so results match exactly.
#include "geometry/EllipseConstruction.h"

#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Spacing of the two points that define a line in IntersectRays, not a reach: the crossing may lie
// farther out or behind the start.
constexpr double kRayLength = 100.0;
constexpr double kFarFactor = 2.5;
constexpr double kFlattest = 0.01;
constexpr double kOnEllipseTolerance = 0.0001;

bool Cross(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
  return IntersectLines(out, a, b, c, d);
}

}  // namespace

bool EllipseAxesFromConjugates(double* major, double* minor, double* rotation, CFPoint P0, CFPoint P1,
                               CFPoint P2, CFPoint /*P3*/) {
  // P2's semi-diameter, turned a quarter turn and set off from P0 both ways, gives p and q. The
  // axes are half the sum and half the difference of their distances from z, and the major axis
  // bisects the angle between them. With P0 (2,0), P1 (-2,0), P2 (0,1): p is (1,0), q is (3,0), so
  // the axes are 2 and 1.
  const CFPoint z = MidPoint(P0, P1);
  const double k = PointDistance(z, P2);
  const double beta = PointAngle(z, P2) + kHalfPi;
  CFPoint p;
  PolarPoint(p, P0, k, beta);
  CFPoint q;
  RelativePolarPoint(q, p, P0, 2.0 * k, 0.0);
  const double h = AngleDifference(z, q, p) / 2.0;
  CFPoint r;
  RelativePolarPoint(r, z, q, PointDistance(P0, P1), h);
  *rotation = PointAngle(z, r);
  const double d = PointDistance(z, q);
  const double c = PointAngle(z, p);
  CFPoint s;
  CFPoint t;
  PolarPoint(s, z, d, c);
  PolarPoint(t, z, d, c + kPi);
  *major = PointDistance(p, t) / 2.0;
  *minor = PointDistance(p, s) / 2.0;
  return true;
}

bool IntersectRays(CFPoint* out, CFPoint p, CFPoint u, CFPoint q, CFPoint v) {
  return Cross(*out, p, p + MultiplyPoint(u, kRayLength), q, q + MultiplyPoint(v, kRayLength));
}

// n is p carried onto u along v, t is where the tangent at p meets u; the semi-diameter is the
// geometric mean of their distances from o. On a circle of radius 5 with p (3,4) and u along x: 3
// and 25/3 give 5.
double ConjugateSemiDiameter(CFPoint o, CFPoint u, CFPoint v, CFPoint p, CFPoint tp) {
  CFPoint n;
  CFPoint t;
  if (!IntersectRays(&n, o, u, p, v) || !IntersectRays(&t, p, tp, o, u))
    return 0.0;
  return std::sqrt(PointDistance(o, n) * PointDistance(o, t));
}

bool ConjugateSemiDiameters(double* l1, double* l2, CFPoint o, CFPoint u, CFPoint v, CFPoint p, CFPoint tp) {
  *l1 = ConjugateSemiDiameter(o, u, v, p, tp);
  *l2 = ConjugateSemiDiameter(o, v, u, p, tp);
  return *l1 > 0.0 && *l2 > 0.0;
}

bool ConjugateDirections(CFPoint* d1, CFPoint* d2, CFPoint* d3, CFPoint* d4, CFPoint* d5, CFPoint q0,
                         CFPoint q1, CFPoint q2, CFPoint q3) {
  // Set first, so that a failed crossing still leaves every direction defined.
  for (CFPoint* d : {d1, d2, d3, d4, d5})
    *d = CFPoint(1.0, 0.0);
  const CFPoint m12 = MidPoint(q1, q2);
  const CFPoint m23 = MidPoint(q2, q3);
  const CFPoint m13 = MidPoint(q1, q3);
  const double k = std::max(PointDistance(q0, q3), std::max(PointDistance(q0, q1), PointDistance(q0, q2)));
  CFPoint f;
  // f must stay off the chord q1-q3: there g1 and g2 would fall on the chord too and fix no e.
  RelativePolarPoint(f, q0, m13, kFarFactor * k, 0.0);
  CFPoint g1;
  CFPoint g2;
  CFPoint e;
  // The line q2-e is the tangent at q2. Its crossings with the diameters through m23 and m12 (cc
  // and l) are where the tangents at q3 and q1 meet it.
  if (!Cross(g1, q1, f, q0, m12) || !Cross(g2, q3, f, q0, m23) || !Cross(e, q1, q3, g1, g2))
    return false;
  *d4 = UnitVector(e - q2);
  CFPoint cc;
  if (!Cross(cc, q2, e, q0, g2))
    return false;
  *d5 = UnitVector(q3 - cc);
  CFPoint l;
  if (!Cross(l, q2, e, q0, g1))
    return false;
  *d3 = UnitVector(q1 - l);
  *d1 = UnitVector(l - cc);
  *d2 = UnitVector(q2 - q0);
  return true;
}

bool EllipseFromCentreAnd3Points(CFPoint* centre, double* major, double* minor, double* rotation, CFPoint q0,
                                 CFPoint q1, CFPoint q2, CFPoint q3) {
  *major = 0.0;
  *minor = 0.0;
  *rotation = 0.0;
  CFPoint d1, d2, d3, d4, d5;
  if (!ConjugateDirections(&d1, &d2, &d3, &d4, &d5, q0, q1, q2, q3))
    return false;
  double l1 = 0.0;
  double l2 = 0.0;
  if (!ConjugateSemiDiameters(&l1, &l2, q0, d1, d2, q3, d5))
    return false;
  const CFPoint a = q0 + MultiplyPoint(d1, l1);
  const CFPoint b = q0 - MultiplyPoint(d1, l1);
  const CFPoint c = q0 + MultiplyPoint(d2, l2);
  const CFPoint d = q0 - MultiplyPoint(d2, l2);
  EllipseAxesFromConjugates(major, minor, rotation, a, b, c, d);
  if (*major < *minor)
    std::swap(*major, *minor);
  // Written as a negated comparison so that 0/0, which is not a number, is refused as well.
  if (!(*minor / *major > kFlattest))
    return false;
  const bool crossed = Cross(*centre, a, b, c, d);
  // The semi-diameters come from unsigned distances, so a hyperbola's points can get this far;
  // only measuring the given points against the result rules that out. The axes and rotation stay
  // written even when this returns false.
  for (CFPoint given : {q1, q2, q3}) {
    CFPoint onEllipse;
    if (EllipsePointToward(onEllipse, *centre, *major, *minor, *rotation, given) &&
        PointDistance(onEllipse, given) > kOnEllipseTolerance)
      return false;
  }
  return crossed;
}
