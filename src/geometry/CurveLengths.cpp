// Areas, moments and curve lengths.
#include "geometry/CurveLengths.h"

#include "geometry/EllipseGeometry.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kBezierTolerance = 0.001;
// Deep enough for any tolerance that rounding allows; stops runaway halving on huge
// coordinates, where the control polygon never comes within the tolerance of the chord.
constexpr int kMaxBezierDepth = 16;
// Ends closer than this make a parabola closed; closed-form terms below it degenerate.
constexpr double kParabolaTolerance = 0.000001;
// Panels of each side of the slowest point of a straight parabola.
constexpr int kStraightParabolaPanels = 64;
constexpr int kEllipsePanels = 23;

void BezierLengthRecursive(std::span<const CFPoint, 4> p, double tol, int depth, double& total) {
  const double polygon = PointDistance(p[0], p[1]) + PointDistance(p[1], p[2]) + PointDistance(p[2], p[3]);
  const double chord = PointDistance(p[0], p[3]);
  if (polygon - chord > tol && depth < kMaxBezierDepth) {
    std::array<CFPoint, 4> left;
    std::array<CFPoint, 4> right;
    BezierSplitHalf(p, left, right);
    BezierLengthRecursive(left, tol, depth + 1, total);
    BezierLengthRecursive(right, tol, depth + 1, total);
  } else {
    total += polygon;
  }
}

// Length of a quadratic bezier whose velocity b + 2 a t keeps (almost) one direction,
// where the closed form divides by zero: integrated on both sides of the slowest point,
// where the speed may turn back through zero.
double StraightParabolaLength(CFPoint a, CFPoint b) {
  auto speed = [a, b](double t) { return VectorLength(b + MultiplyPoint(a, 2.0 * t)); };
  const double aa = DotProduct(a, a);
  const double slowest = aa > 0.0 ? std::clamp(-DotProduct(a, b) / (2.0 * aa), 0.0, 1.0) : 0.0;
  double length = 0.0;
  if (slowest > 0.0)
    length += SimpsonIntegrate(0.0, slowest / kStraightParabolaPanels, kStraightParabolaPanels, speed);
  if (slowest < 1.0)
    length += SimpsonIntegrate(slowest, (1.0 - slowest) / kStraightParabolaPanels, kStraightParabolaPanels, speed);
  return length;
}

// An area this small against the squared size of the polygon is rounding noise: the
// polygon has collapsed onto a line or a point.
constexpr double kDegenerateAreaRatio = 1e-12;

double SquaredSpan(std::span<const double> xs, std::span<const double> ys) {
  if (xs.empty())
    return 0.0;
  const auto [minX, maxX] = std::ranges::minmax(xs);
  const auto [minY, maxY] = std::ranges::minmax(ys);
  return (maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY);
}

// Centroid of a polygon without area: the mean of its vertices, the closing repeat of the
// first vertex left out; the origin when there are none.
CFPoint VertexMean(std::span<const double> xs, std::span<const double> ys) {
  size_t n = xs.size();
  if (n > 1 && xs[0] == xs[n - 1] && ys[0] == ys[n - 1])
    --n;
  if (n == 0)
    return {0.0, 0.0};
  double sx = 0.0;
  double sy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sx += xs[i];
    sy += ys[i];
  }
  return {sx / double(n), sy / double(n)};
}

}  // namespace

void PolygonMoments(double& ixy, CFPoint& second, CFPoint& centroid, std::span<const double> xs,
                    std::span<const double> ys) {
  double area = 0.0;
  double qx = 0.0;
  double qy = 0.0;
  double iyy = 0.0;
  double ixx = 0.0;
  const size_t count = std::min(xs.size(), ys.size());
  for (size_t i = 1; i < count; ++i)
    AccumulateEdgeMoments(area, qx, qy, iyy, ixx, xs[i - 1], ys[i - 1], xs[i], ys[i]);
  centroid = std::fabs(area) > kDegenerateAreaRatio * SquaredSpan(xs.first(count), ys.first(count))
                 ? CFPoint(qx / area, qy / area)
                 : VertexMean(xs.first(count), ys.first(count));
  second = CFPoint(ixx, iyy);
  ixy = TriangleProductOfInertia(xs.first(count), ys.first(count));
}

double TriangleProductOfInertia(std::span<const double> xs, std::span<const double> ys) {
  if (xs.size() != 4 || ys.size() != 4)
    return 0.0;
  double s = 0.0;
  for (size_t i = 0; i < 3; ++i) {
    const double dx = xs[i + 1] - xs[i];
    const double dy = ys[i + 1] - ys[i];
    s = s - xs[i] * xs[i] * dy * (ys[i] + ys[i + 1]) / 4.0 - dx * dx * dy * dy / 72.0 -
        (2.0 * xs[i] + xs[i + 1]) * dx * dy * (ys[i] + 2.0 * ys[i + 1]) / 18.0;
  }
  return s;
}

void AccumulateEdgeMoments(double& area, double& qx, double& qy, double& iyy, double& ixx, double x0, double y0,
                           double x1, double y1) {
  const double c = x0 * y1 - y0 * x1;
  area += c / 2.0;
  qx += c * (x0 + x1) / 6.0;
  qy += c * (y0 + y1) / 6.0;
  iyy += c * ((x0 + x1) * (x0 + x1) - x0 * x1) / 12.0;
  ixx += c * ((y0 + y1) * (y0 + y1) - y0 * y1) / 12.0;
}

CFPoint CentroidalMoments(CFPoint second, CFPoint centroid, double area) {
  return {second.x - area * centroid.y * centroid.y, second.y - area * centroid.x * centroid.x};
}

double SimpsonIntegrate(double a, double h, int n, const std::function<double(double)>& f) {
  double sum = f(a) + 4.0 * f(a + h / 2.0);
  double m = a + h;
  // The quarter panel keeps rounding from adding or dropping a panel.
  while (m < a + (n - 0.25) * h) {
    sum += 2.0 * f(m) + 4.0 * f(m + h / 2.0);
    m += h;
  }
  return h / 6.0 * (sum + f(m));
}

void BezierSplitHalf(std::span<const CFPoint, 4> p, std::span<CFPoint, 4> left, std::span<CFPoint, 4> right) {
  const CFPoint m01 = MidPoint(p[0], p[1]);
  const CFPoint m12 = MidPoint(p[1], p[2]);
  const CFPoint m23 = MidPoint(p[2], p[3]);
  const CFPoint m012 = MidPoint(m01, m12);
  const CFPoint m123 = MidPoint(m12, m23);
  const CFPoint m0123 = MidPoint(m012, m123);
  const CFPoint first = p[0];
  const CFPoint last = p[3];
  left[0] = first;
  left[1] = m01;
  left[2] = m012;
  left[3] = m0123;
  right[0] = m0123;
  right[1] = m123;
  right[2] = m23;
  right[3] = last;
}

double BezierLengthBySubdivision(std::span<const CFPoint, 4> p, double tol) {
  double total = 0.0;
  BezierLengthRecursive(p, tol, 0, total);
  return total;
}

double BezierLength(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
  const std::array<CFPoint, 4> p{p0, p1, p2, p3};
  return BezierLengthBySubdivision(p, kBezierTolerance);
}

double ParabolaLength(CFPoint p0, CFPoint p1, CFPoint p2) {
  if (PointDistance(p0, p2) <= kParabolaTolerance)
    return 0.0;
  const CFPoint a = p0 - MultiplyPoint(p1, 2.0) + p2;
  const CFPoint b = MultiplyPoint(p1 - p0, 2.0);
  const double ka = 4.0 * DotProduct(a, a);
  const double kb = 4.0 * DotProduct(a, b);
  const double kc = DotProduct(b, b);
  const double S = 2.0 * std::sqrt(ka + kb + kc);
  const double r = std::sqrt(ka);
  const double r3 = 2.0 * ka * r;
  const double rc = 2.0 * std::sqrt(kc);
  if (std::fabs(4.0 * r3) <= kParabolaTolerance)
    return StraightParabolaLength(a, b);
  const double q = kb / r;
  if (std::fabs(rc + q) <= kParabolaTolerance)
    return StraightParabolaLength(a, b);
  return (r3 * S + r * kb * (S - rc) + (4.0 * kc * ka - kb * kb) * std::log((2.0 * r + q + S) / (q + rc))) /
         (4.0 * r3);
}

double EllipseSpeed(double a, double b, double rotation, double t) {
  return VectorLength(EllipseDerivative(a, b, rotation, t));
}

double EllipseArcLength(double a, double b, double rotation, double start, double sweep) {
  double t0 = start;
  double t1 = start + sweep;
  if (t0 > t1)
    std::swap(t0, t1);
  const double h = (t1 - t0) / kEllipsePanels;
  if (!(h > 0.0))
    return 0.0;
  return SimpsonIntegrate(t0, h, kEllipsePanels, [=](double t) { return EllipseSpeed(a, b, rotation, t); });
}

double EllipsePerimeter(double a, double b) {
  return 4.0 * EllipseArcLength(a, b, 0.0, 0.0, kHalfPi);
}
