// Level crossings and prism volumes of surface triangles. The crossings are
// found edge by edge in three dimensions, each edge walked from its lower
// end, so two faces sharing an edge give the same point bit for bit and the
// contour tracer can join their segments exactly.
#include "geometry/TriangleLevels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The point of the edge a-b at elevation z, a and b on either side of it.
// Ordered so both faces of a shared edge interpolate the same way.
Point3D EdgePointAtLevel(Point3D a, Point3D b, double z) {
  if (b.z < a.z || (b.z == a.z && (b.x < a.x || (b.x == a.x && b.y < a.y))))
    std::swap(a, b);
  const double t = (z - a.z) / (b.z - a.z);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
}

double PlanArea(const Point3D& p0, const Point3D& p1, const Point3D& p2) {
  return std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) / 2.0;
}

}  // namespace

int AddPoint3DUnique(std::vector<Point3D>& points, const Point3D& p) {
  for (const Point3D& q : points) {
    if (PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) < kLevelCrossingMergeTolerance)
      return int(points.size());
  }
  points.push_back(p);
  return int(points.size());
}

int LineTriangleEdgeCrossings(std::vector<CFPoint>& points, CFPoint A, CFPoint B, CFPoint a, CFPoint b,
                              CFPoint c) {
  const CFPoint d = B - A;
  const std::array<std::array<CFPoint, 2>, 3> edges{{{a, b}, {b, c}, {c, a}}};
  for (const auto& edge : edges) {
    const CFPoint e = edge[1] - edge[0];
    const double denominator = d.x * e.y - d.y * e.x;
    if (denominator == 0.0)
      continue;
    const CFPoint w = edge[0] - A;
    // Edge parameter of the crossing; the point itself is taken on A-B.
    const double s = (w.x * d.y - w.y * d.x) / denominator;
    if (s < 0.0 || s > 1.0)
      continue;
    const double t = (w.x * e.y - w.y * e.x) / denominator;
    points.push_back(A + MultiplyPoint(d, t));
  }
  return int(points.size());
}

int TriangleLevelCrossings(std::vector<Point3D>& crossings, const Point3D& p0, const Point3D& p1,
                           const Point3D& p2, double z) {
  const double low = std::min({p0.z, p1.z, p2.z});
  const double high = std::max({p0.z, p1.z, p2.z});
  // A flat triangle has no level line, on the level or off it.
  if (z < low || z > high || low == high)
    return int(crossings.size());
  const std::array<Point3D, 3> p{p0, p1, p2};
  for (int i = 0; i < 3; ++i) {
    const Point3D& a = p[size_t(i)];
    const Point3D& b = p[size_t((i + 1) % 3)];
    if (a.z == z)
      AddPoint3DUnique(crossings, a);
    else if ((a.z < z && b.z > z) || (a.z > z && b.z < z))
      AddPoint3DUnique(crossings, EdgePointAtLevel(a, b, z));
  }
  return int(crossings.size());
}

double PrismVolumeAboveLevel(const Point3D& p0, const Point3D& p1, const Point3D& p2, double z) {
  if (z > std::min({p0.z, p1.z, p2.z}))
    return 0.0;
  return PlanArea(p0, p1, p2) * ((p0.z - z) + (p1.z - z) + (p2.z - z)) / 3.0;
}

double TriangleVolumeAboveLevel(const Point3D& p0, const Point3D& p1, const Point3D& p2, double z) {
  if (z <= std::min({p0.z, p1.z, p2.z}))
    return PrismVolumeAboveLevel(p0, p1, p2, z);
  if (z >= std::max({p0.z, p1.z, p2.z}))
    return 0.0;
  // The part above the level: the triangle clipped by the plane, a convex
  // triangle or quadrilateral whose fan of prisms is the volume.
  const std::array<Point3D, 3> p{p0, p1, p2};
  std::array<Point3D, 4> above{};
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const Point3D& a = p[size_t(i)];
    const Point3D& b = p[size_t((i + 1) % 3)];
    if (a.z >= z)
      above[size_t(count++)] = a;
    if ((a.z < z && b.z > z) || (a.z > z && b.z < z))
      above[size_t(count++)] = EdgePointAtLevel(a, b, z);
  }
  double volume = 0.0;
  for (int i = 1; i + 1 < count; ++i)
    volume += PrismVolumeAboveLevel(above[0], above[size_t(i)], above[size_t(i + 1)], z);
  return volume;
}
