// Small three-dimensional vector routines: cross product, plane normals, line/plane
// crossings, plane heights and the arbitrary-axis frame of a normal.
#include "geometry/Vector3D.h"

#include <cmath>

namespace {

// Normals this close to the z axis take the world y axis for their frame.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
constexpr double kVerticalLineHeight = 100.0;

Point3D Unit(const Point3D& v) {
  return UnitVector3D(v.x, v.y, v.z);
}

double Dot(const Point3D& a, const Point3D& b) {
  return DotProduct3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

}  // namespace

void CrossProduct3D(Point3D* out, Point3D u, Point3D v) {
  *out = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

void PlaneNormal3D(Point3D* out, Point3D P0, Point3D P1, Point3D P2) {
  const Point3D u = Unit({P1.x - P0.x, P1.y - P0.y, P1.z - P0.z});
  const Point3D v = Unit({P2.x - P0.x, P2.y - P0.y, P2.z - P0.z});
  Point3D n;
  CrossProduct3D(&n, v, u);
  *out = Unit(n);
}

void IntersectLinePlane3D(Point3D* out, Point3D L0, Point3D L1, Point3D n, Point3D q, int* parallel) {
  *parallel = 0;
  const Point3D d{L1.x - L0.x, L1.y - L0.y, L1.z - L0.z};
  const double den = Dot(d, n);
  if (den == 0.0) {
    *parallel = 1;
    *out = {0.0, 0.0, 0.0};
    return;
  }
  const double t = Dot({q.x - L0.x, q.y - L0.y, q.z - L0.z}, n) / den;
  *out = {L0.x + t * d.x, L0.y + t * d.y, L0.z + t * d.z};
}

void PlaneHeightAt(Point3D* out, CFPoint xy, Point3D n, Point3D q) {
  int parallel = 0;
  IntersectLinePlane3D(out, {xy.x, xy.y, 0.0}, {xy.x, xy.y, kVerticalLineHeight}, n, q, &parallel);
}

void ArbitraryAxes(Point3D* ax, Point3D* ay, Point3D n) {
  const Point3D w = (std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit)
                        ? Point3D{0.0, 1.0, 0.0}
                        : Point3D{0.0, 0.0, 1.0};
  Point3D x;
  CrossProduct3D(&x, w, n);
  *ax = Unit(x);
  Point3D y;
  CrossProduct3D(&y, n, *ax);
  *ay = Unit(y);
}
