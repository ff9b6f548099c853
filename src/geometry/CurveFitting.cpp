// Curve-fitting helpers: smooth Bezier handles around an interior point and the
// conversions between a cubic in power form and its Bezier control points.
#include "geometry/CurveFitting.h"

#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Added to every angle, so even a turn of -1 leaves a handle of about 0.26 times the full weight
// instead of none.
constexpr double kTwelfthPi = 0.2617993877991494;

// The opening angle of the handles from a turn measure in -1..1: pi / 12 for a sharp
// right turn, pi / 3 straight on, capped at pi / 2.
double HandleWeight(double turn, double factor) {
  // A turn of 0 gives pi/4 + pi/12 = pi/3 and a weight of 0.87; the cap takes effect from a turn
  // of 2/3.
  const double angle = std::min(kHalfPi, (turn + 1.0) / 2.0 * kHalfPi + kTwelfthPi);
  return std::sin(angle) * factor;
}

Point3D Add(const Point3D& a, const Point3D& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3D Sub(const Point3D& a, const Point3D& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3D Scale(const Point3D& a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}

}  // namespace

// Both handles run parallel to P0-P2, so h1, P1 and h2 lie on one line and the curve passes P1
// without a kink. Each is a third of its own chord times the weight: for (0, 0), (3, 0), (6, 0)
// and factor 1 they end near x = 2.13 and 3.87.
void SmoothHandles(CFPoint* h1, CFPoint* h2, CFPoint P0, CFPoint P1, CFPoint P2, double factor) {
  CFPoint d1;
  CFPoint d2;
  UnitDirection(d1, P0, P1);
  UnitDirection(d2, P1, P2);
  const double w = HandleWeight(CrossProduct(d1, d2), factor);
  CFPoint c;
  UnitDirection(c, P0, P2);
  *h1 = P1 - MultiplyPoint(c, PointDistance(P0, P1) / 3.0 * w);
  *h2 = P1 + MultiplyPoint(c, PointDistance(P1, P2) / 3.0 * w);
}

void SmoothHandles3D(Point3D* h1, Point3D* h2, Point3D P0, Point3D P1, Point3D P2, double factor) {
  Point3D d1;
  Point3D d2;
  UnitDirection3D(d1, P0, P1);
  UnitDirection3D(d2, P1, P2);
  // Only the source of the turn measure differs from the plane version.
  const double w = HandleWeight(DotWithArbitraryAxisY(d1, d2), factor);
  Point3D c;
  UnitDirection3D(c, P0, P2);
  const double before = PointDistance3D(P0.x, P0.y, P0.z, P1.x, P1.y, P1.z);
  const double after = PointDistance3D(P1.x, P1.y, P1.z, P2.x, P2.y, P2.z);
  *h1 = Sub(P1, Scale(c, before / 3.0 * w));
  *h2 = Add(P1, Scale(c, after / 3.0 * w));
}

// Turns a t^3 + p t^2 + b t + c into control points. B3 is built from the finished B1 and B2, and
// coefficients are read after outputs are written, so the two sets must not share storage.
// Coefficients 1, 0, 3, 0 give 0, 1, 2, 4.
void PowerToBezier(CFPoint* B0, CFPoint* B1, CFPoint* B2, CFPoint* B3, CFPoint* a, CFPoint* p, CFPoint* b,
                   CFPoint* c) {
  *B0 = *c;
  *B1 = *c + MultiplyPoint(*b, 1.0 / 3.0);
  *B2 = *c + MultiplyPoint(*b, 2.0 / 3.0) + MultiplyPoint(*p, 1.0 / 3.0);
  *B3 = *a + *c - MultiplyPoint(*B1, 3.0) + MultiplyPoint(*B2, 3.0);
}

// The same order of steps and the same storage rule as PowerToBezier.
void PowerToBezier3D(Point3D* B0, Point3D* B1, Point3D* B2, Point3D* B3, Point3D* a, Point3D* p, Point3D* b,
                     Point3D* c) {
  *B0 = *c;
  *B1 = Add(*c, Scale(*b, 1.0 / 3.0));
  *B2 = Add(Add(*c, Scale(*b, 2.0 / 3.0)), Scale(*p, 1.0 / 3.0));
  *B3 = Add(Add(*a, *c), Sub(Scale(*B2, 3.0), Scale(*B1, 3.0)));
}

// The inverse of PowerToBezier: 0, 1, 2, 4 gives back 1, 0, 3, 0. The control points are copies,
// so the outputs may overwrite the originals.
void BezierToPower(CFPoint* a, CFPoint* p, CFPoint* b, CFPoint* c, CFPoint B0, CFPoint B1, CFPoint B2,
                   CFPoint B3) {
  *a = B3 - B0 + MultiplyPoint(B1 - B2, 3.0);
  *p = MultiplyPoint(B0, 3.0) - MultiplyPoint(B1, 6.0) + MultiplyPoint(B2, 3.0);
  *b = MultiplyPoint(B1 - B0, 3.0);
  *c = B0;
}
