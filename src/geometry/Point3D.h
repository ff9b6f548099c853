// Point3D and Box3D: points with an elevation and their extents, with the small set of
// three-dimensional vector routines and the transform of three coordinates.
#pragma once

#include "geometry/CFPoint.h"

class CFTransform;

struct Point3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend constexpr bool operator==(const Point3D&, const Point3D&) = default;
};

constexpr Point3D MakePoint3D(double x, double y, double z) {
  return {x, y, z};
}
void ZeroPoint3D(Point3D& p);
Point3D NegatePoint3D(const Point3D& p);
Point3D Point3DFromFPoint(const CFPoint& p);
Point3D MidPoint3D(const Point3D& a, const Point3D& b);
double PointDistance3D(double x1, double y1, double z1, double x2, double y2, double z2);
double VectorLength3D(double x, double y, double z);
double DotProduct3D(double x1, double y1, double z1, double x2, double y2, double z2);
// The vector over its length; a zero vector comes back unchanged.
Point3D UnitVector3D(double x, double y, double z);
// b - a, normalised only when longer than kDirectionTolerance.
void UnitDirection3D(Point3D& out, const Point3D& a, const Point3D& b);
// All three coordinate differences strictly below tol.
bool Point3DEqual(const Point3D& a, const Point3D& b, double tol);
// y axis of the DXF arbitrary-axis frame of the direction v.
void ArbitraryAxisY(Point3D& out, const Point3D& v);
// UnitVector3D(a) . ArbitraryAxisY(b).
double DotWithArbitraryAxisY(const Point3D& a, const Point3D& b);
// The full three-dimensional formula; (x, y, z) unchanged under the identity flag.
Point3D TransformPoint3D(double x, double y, double z, const CFTransform& t);

// Extents of points; empty when built (minimum 1.7e308, maximum -1.7e308), so the first
// point added becomes both corners.
class Box3D {
public:
  Box3D() = default;

  Box3D AddPoint(const Point3D& p);
  // Grows by another box's corners, unless that box is empty or inverted on some axis.
  Box3D AddBox(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
  // Maximum >= minimum on all axes: a single point is valid, an empty box is not.
  [[nodiscard]] bool IsValid() const;
  [[nodiscard]] Point3D GetMin() const { return m_min; }
  [[nodiscard]] Point3D GetMax() const { return m_max; }
  [[nodiscard]] Point3D Center() const;

private:
  static constexpr double kEmptyExtent = 1.7e308;
  Point3D m_min{kEmptyExtent, kEmptyExtent, kEmptyExtent};
  Point3D m_max{-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};
};
