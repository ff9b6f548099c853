// Three-dimensional points, vectors and extents boxes.
#include "geometry/Point3D.h"

#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <cmath>

namespace {

// The order of the operands matters: x cross y gives +z, y cross x gives -z.
Point3D Cross(const Point3D& a, const Point3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Point3D UnitOf(const Point3D& v) {
  return UnitVector3D(v.x, v.y, v.z);
}

}  // namespace

void ZeroPoint3D(Point3D& p) {
  p = Point3D();
}

Point3D NegatePoint3D(const Point3D& p) {
  return {-p.x, -p.y, -p.z};
}

Point3D Point3DFromFPoint(const CFPoint& p) {
  return {p.x, p.y, 0.0};
}

Point3D MidPoint3D(const Point3D& a, const Point3D& b) {
  return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5};
}

double PointDistance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return VectorLength3D(x2 - x1, y2 - y1, z2 - z1);
}

double VectorLength3D(double x, double y, double z) {
  return std::sqrt(x * x + y * y + z * z);
}

double DotProduct3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return x1 * x2 + y1 * y2 + z1 * z2;
}

// Only a length of exactly zero is left alone. A vector 1e-6 long is normalised here, while
// UnitDirection3D returns it as it is.
Point3D UnitVector3D(double x, double y, double z) {
  const double length = VectorLength3D(x, y, z);
  if (length == 0.0)
    return {x, y, z};
  return {x / length, y / length, z / length};
}

// The difference is copied into d first, so out may be a or b. Callers cannot count on unit length
// for close points.
void UnitDirection3D(Point3D& out, const Point3D& a, const Point3D& b) {
  const Point3D d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double length = VectorLength3D(d.x, d.y, d.z);
  out = length > kDirectionTolerance ? Point3D{d.x / length, d.y / length, d.z / length} : d;
}

// With tol = 0 even identical points are unequal, as the comparison is strict.
bool Point3DEqual(const Point3D& a, const Point3D& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

void ArbitraryAxisY(Point3D& out, const Point3D& v) {
  constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
  const Point3D n = UnitOf(v);
  // For a direction close to vertical the cross product with world z would nearly vanish, so world
  // y takes its place. For v = (0,0,1) ax is (1,0,0) and the result (0,1,0). A zero v gives a zero
  // result.
  const Point3D worldAxis = (std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit)
                                ? Point3D{0.0, 1.0, 0.0}
                                : Point3D{0.0, 0.0, 1.0};
  const Point3D ax = UnitOf(Cross(worldAxis, n));
  const Point3D ay = UnitOf(Cross(n, ax));
  out = UnitOf(ay);
}

double DotWithArbitraryAxisY(const Point3D& a, const Point3D& b) {
  const Point3D u = UnitOf(a);
  Point3D axisY;
  ArbitraryAxisY(axisY, b);
  return DotProduct3D(u.x, u.y, u.z, axisY.x, axisY.y, axisY.z);
}

Point3D TransformPoint3D(double x, double y, double z, const CFTransform& t) {
  if (t.IsIdentity())
    return {x, y, z};
  Point3D r;
  // The point is a row vector: the first index is the row, and row 3 holds the translation.
  r.x = t.Element(0, 0) * x + t.Element(1, 0) * y + t.Element(2, 0) * z + t.Element(3, 0);
  r.y = t.Element(0, 1) * x + t.Element(1, 1) * y + t.Element(2, 1) * z + t.Element(3, 1);
  r.z = t.Element(0, 2) * x + t.Element(1, 2) * y + t.Element(2, 2) * z + t.Element(3, 2);
  return r;
}

// The box itself grows, but the return value is a copy: in box.AddPoint(p).AddPoint(q) only p
// reaches box. Minimum and maximum are tested independently because the first point must set both.
Box3D Box3D::AddPoint(const Point3D& p) {
  if (p.x < m_min.x)
    m_min.x = p.x;
  if (p.y < m_min.y)
    m_min.y = p.y;
  if (p.z < m_min.z)
    m_min.z = p.z;
  if (p.x > m_max.x)
    m_max.x = p.x;
  if (p.y > m_max.y)
    m_max.y = p.y;
  if (p.z > m_max.z)
    m_max.z = p.z;
  return *this;
}

Box3D Box3D::AddBox(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) {
  // Without this test an empty box would pass its corners of 1.7e308 and -1.7e308 to AddPoint and
  // stretch the extents to them.
  if (minX <= maxX && minY <= maxY && minZ <= maxZ) {
    AddPoint({minX, minY, minZ});
    AddPoint({maxX, maxY, maxZ});
  }
  return *this;
}

bool Box3D::IsValid() const {
  return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z;
}

// The corners of an empty box cancel out and give the origin, so only IsValid tells it from a real
// centre there.
Point3D Box3D::Center() const {
  return MidPoint3D(m_min, m_max);
}
