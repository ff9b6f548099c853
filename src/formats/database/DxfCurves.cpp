// Spline and ellipse evaluation and the arbitrary-axis frame.
#include "formats/database/DxfCurves.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace dxf {

namespace {

// Above this the stored degree is not a spline anyone draws.
constexpr int kMaxSplineDegree = 25;
constexpr double kExtrusionTolerance = 0.00001;

Point3D Cross(const Point3D& a, const Point3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged instead of being divided by zero.
Point3D Unit(const Point3D& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0.0 ? Point3D{v.x / length, v.y / length, v.z / length} : v;
}

double Distance(const Point3D& a, const Point3D& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

// SplineRange and SplinePoint index the knots and control points without further checks and rely
// on these tests. A cubic with 4 control points, for example, needs 4 + 3 + 1 = 8 knots.
bool IsValidSpline(const Entity& spline) {
  const size_t count = spline.controlPoints.size();
  const int degree = spline.degree;
  if (degree < 1 || degree > kMaxSplineDegree || count < size_t(degree) + 1)
    return false;
  if (spline.knots.size() != count + size_t(degree) + 1)
    return false;
  if (!spline.weights.empty() && spline.weights.size() != count)
    return false;
  for (size_t i = 1; i < spline.knots.size(); ++i)
    if (spline.knots[i] < spline.knots[i - 1])
      return false;
  // Written as a negated test so that a NaN weight is refused too.
  for (const double w : spline.weights)
    if (!(w > 0.0))
      return false;
  // The range must have some length; a spline whose knots all coincide is refused here.
  return spline.knots[count] > spline.knots[size_t(degree)];
}

void SplineRange(const Entity& spline, double& t0, double& t1) {
  t0 = spline.knots[size_t(spline.degree)];
  t1 = spline.knots[spline.controlPoints.size()];
}

bool SplinePoint(const Entity& spline, double t, Point3D& point) {
  if (!IsValidSpline(spline))
    return false;
  const int p = spline.degree;
  const int n = int(spline.controlPoints.size());
  const std::vector<double>& u = spline.knots;
  double t0 = 0.0;
  double t1 = 0.0;
  SplineRange(spline, t0, t1);
  // A parameter outside the range gives the nearest end point, and a NaN gives the start, since
  // fmax returns its other argument.
  t = std::fmin(std::fmax(t, t0), t1);
  // The span k with u[k] <= t < u[k + 1], the last span at the end.
  int k = p;
  // With degree 3, five control points and knots 0 0 0 0 1 2 2 2 2, t = 1 moves k from 3 to 4. At
  // t = 2 the bound n - 1 also stops it at 4.
  while (k < n - 1 && !(t < u[size_t(k) + 1]))
    ++k;
  // Homogeneous de Boor.
  struct H {
    double x, y, z, w;
  };
  // Only control points k - p to k shape this span. They are multiplied by their weights here and
  // divided by the blended weight at the end.
  std::vector<H> d(size_t(p) + 1);
  for (int j = 0; j <= p; ++j) {
    const Point3D& c = spline.controlPoints[size_t(j + k - p)];
    const double w = spline.weights.empty() ? 1.0 : spline.weights[size_t(j + k - p)];
    d[size_t(j)] = {c.x * w, c.y * w, c.z * w, w};
  }
  for (int r = 1; r <= p; ++r) {
    // j runs downwards because d[j - 1] must still hold the previous round's value when d[j] is
    // blended from it.
    for (int j = p; j >= r; --j) {
      const double left = u[size_t(j + k - p)];
      const double right = u[size_t(j + 1 + k - r)];
      // Repeated knots can leave an interval of no width; alpha 0 then avoids the division. For
      // degree 1 with knots 0 0 1 1 and t = 0.25, alpha is 0.25 and the result 0.75 of the first
      // point plus 0.25 of the second.
      const double alpha = right > left ? (t - left) / (right - left) : 0.0;
      H& a = d[size_t(j)];
      const H& b = d[size_t(j) - 1];
      a = {(1 - alpha) * b.x + alpha * a.x, (1 - alpha) * b.y + alpha * a.y, (1 - alpha) * b.z + alpha * a.z,
           (1 - alpha) * b.w + alpha * a.w};
    }
  }
  const H& h = d[size_t(p)];
  if (!(std::fabs(h.w) > 0.0))
    return false;
  point = {h.x / h.w, h.y / h.w, h.z / h.w};
  // The point is already written when this gives false; the earlier failures leave it untouched.
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

Point3D EllipsePoint(const Entity& ellipse, double t) {
  const Point3D& m = ellipse.majorAxis;
  // The cross product is as long as the major axis, so the ratio alone scales it to the minor one.
  // With major axis (2, 0, 0), ratio 0.5 and extrusion (0, 0, 1), t = pi/2 lies at the centre plus
  // (0, 1, 0).
  const Point3D minorDirection = Cross(Unit(ellipse.props.extrusion), m);
  const double c = std::cos(t);
  const double s = std::sin(t) * ellipse.ratio;
  return {ellipse.p0.x + c * m.x + s * minorDirection.x, ellipse.p0.y + c * m.y + s * minorDirection.y,
          ellipse.p0.z + c * m.z + s * minorDirection.z};
}

bool SwapLongerMinorAxis(Entity& ellipse) {
  if (!(ellipse.ratio > 1.0))
    return false;
  const Point3D& m = ellipse.majorAxis;
  const Point3D minorDirection = Cross(Unit(ellipse.props.extrusion), m);
  // The point at t is c + M cos t + N sin t; with M' = N and N' = -M (the
  // extrusion crossed with N, over the new ratio) it is the point at t - pi/2.
  ellipse.majorAxis = {minorDirection.x * ellipse.ratio, minorDirection.y * ellipse.ratio,
                       minorDirection.z * ellipse.ratio};
  // Inverted only after the new major axis has been scaled by the old ratio. Major axis (1, 0, 0)
  // with ratio 2 becomes (0, 2, 0) with ratio 0.5.
  ellipse.ratio = 1.0 / ellipse.ratio;
  ellipse.startAngle -= std::numbers::pi / 2.0;
  ellipse.endAngle -= std::numbers::pi / 2.0;
  return true;
}

ObjectFrame::ObjectFrame(const Point3D& extrusion) : az(Unit(extrusion)) {
  constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
  // An extrusion close to the world Z axis is crossed with Y instead, as a cross product with Z
  // would nearly vanish. For (0, 0, -1) this gives ax (-1, 0, 0) and ay (0, 1, 0), so object point
  // (1, 2, 0) lands at (-1, 2, 0).
  const Point3D world = std::fabs(az.x) < kArbitraryAxisLimit && std::fabs(az.y) < kArbitraryAxisLimit
                            ? Point3D{0.0, 1.0, 0.0}
                            : Point3D{0.0, 0.0, 1.0};
  ax = Unit(Cross(world, az));
  ay = Unit(Cross(az, ax));
}

Point3D ObjectFrame::ToWorld(const Point3D& p) const {
  return {p.x * ax.x + p.y * ay.x + p.z * az.x, p.x * ax.y + p.y * ay.y + p.z * az.y,
          p.x * ax.z + p.y * ay.z + p.z * az.z};
}

// The length of the extrusion does not matter, as it is made a unit vector first; a zero vector is
// neither upward nor downward.
bool IsUpward(const Point3D& extrusion) {
  return Distance(Unit(extrusion), {0.0, 0.0, 1.0}) <= kExtrusionTolerance;
}

bool IsDownward(const Point3D& extrusion) {
  return Distance(Unit(extrusion), {0.0, 0.0, -1.0}) <= kExtrusionTolerance;
}

}  // namespace dxf
