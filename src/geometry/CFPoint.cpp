// Point routines of the geometry kernel.
#include "geometry/CFPoint.h"

#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool CFPoint::IsZero(double tol) const {
  return std::fabs(x) < tol && std::fabs(y) < tol;
}

bool CFPoint::IsEqual(const CFPoint& o, double tol) const {
  return std::fabs(x - o.x) < tol && std::fabs(y - o.y) < tol;
}

double CFPoint::Distance(const CFPoint& o) const {
  return PointDistance(*this, o);
}

double CFPoint::AngleTo(const CFPoint& o) const {
  return PointAngle(*this, o);
}

void CFPoint::Rotate(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double rx = c * x - s * y;
  const double ry = s * x + c * y;
  x = rx;
  y = ry;
}

void SubtractPoints(CFPoint& out, const CFPoint& a, const CFPoint& b) {
  out = a - b;
}

bool PointsEqual(CFPoint a, CFPoint b, double tol) {
  return a.IsEqual(b, tol);
}

double DotProduct(CFPoint a, CFPoint b) {
  return a.x * b.x + a.y * b.y;
}

double CrossProduct(CFPoint a, CFPoint b) {
  return a.x * b.y - a.y * b.x;
}

double PointDistance(const CFPoint& a, const CFPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double VectorLength(const CFPoint& v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

double ManhattanDistance(const CFPoint& a, const CFPoint& b) {
  return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

CFPoint MidPoint(const CFPoint& a, const CFPoint& b) {
  return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

CFPoint UnitVector(const CFPoint& v) {
  return v / VectorLength(v);
}

namespace {

// Below the direction tolerance a difference is too short to have a reliable direction,
// so it is handed back raw.
CFPoint NormalisedIfLong(const CFPoint& v) {
  const double length = VectorLength(v);
  return length > kDirectionTolerance ? CFPoint(v.x / length, v.y / length) : v;
}

}  // namespace

void UnitDirection(CFPoint& out, CFPoint a, CFPoint b) {
  out = NormalisedIfLong(b - a);
}

void UnitNormal(CFPoint& out, CFPoint a, CFPoint b) {
  out = NormalisedIfLong(CFPoint(-(b.y - a.y), b.x - a.x));
}

void PolarPoint(CFPoint& out, const CFPoint& origin, double dist, double angle) {
  out = CFPoint(origin.x + dist * std::cos(angle), origin.y + dist * std::sin(angle));
}

void RelativePolarPoint(CFPoint& out, const CFPoint& base, const CFPoint& ref, const double& dist,
                        const double& angleOffset) {
  PolarPoint(out, base, dist, PointAngle(base, ref) + angleOffset);
}

double PointAngle(const CFPoint& from, const CFPoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (std::fabs(dx) < kDirectionTolerance) {
    if (std::fabs(dy) < kDirectionTolerance)
      return 0.0;
    return dy < 0.0 ? kThreeHalfPi : kHalfPi;
  }
  double a = std::atan(dy / dx);
  if (dx < 0.0)
    a += kPi;
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

double AngleDifference(const CFPoint& vertex, const CFPoint& a, const CFPoint& b) {
  return PointAngle(vertex, b) - PointAngle(vertex, a);
}

bool IsAngleInSweep(double start, double end, double angle, double tol) {
  double sweep = end - start;
  if (sweep < 0.0)
    sweep += kTwoPi;
  double offset = angle - start;
  if (offset < 0.0)
    offset += kTwoPi;
  if (offset > kTwoPi)
    offset -= kTwoPi;
  return offset <= sweep + tol;
}

namespace {

double SnapNearZeroAngle(double a) {
  if (std::fabs(a) < kOnCurveTolerance)
    a = 0.0;
  if (std::fabs(a - kTwoPi) < kDirectionTolerance)
    a = 0.0;
  return a;
}

double WrapOnce(double a) {
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a -= kTwoPi;
  return a;
}

}  // namespace

bool AnglesParallel(double a, double b, double tol) {
  a = SnapNearZeroAngle(a);
  b = SnapNearZeroAngle(b);
  return DoublesEqual(a, b, tol) || DoublesEqual(WrapOnce(a + kPi), WrapOnce(b), tol) ||
         DoublesEqual(WrapOnce(a), WrapOnce(b + kPi), tol) ||
         DoublesEqual(WrapOnce(a + kTwoPi), WrapOnce(b), tol) ||
         DoublesEqual(WrapOnce(a), WrapOnce(b + kTwoPi), tol);
}

void NearerPoint(CFPoint& out, const CFPoint& ref, const CFPoint& a, const CFPoint& b) {
  const bool bFarther = PointDistance(ref, b) > PointDistance(ref, a);
  out = bFarther ? CFPoint(a) : CFPoint(b);
}

void FartherPoint(CFPoint& out, const CFPoint& ref, const CFPoint& a, const CFPoint& b) {
  const bool bNearer = PointDistance(ref, b) < PointDistance(ref, a);
  out = bNearer ? CFPoint(a) : CFPoint(b);
}

bool IsFartherThan(CFPoint a, CFPoint b, CFPoint c) {
  return PointDistance(a, b) >= PointDistance(a, c);
}

void SwapPoints(CFPoint& a, CFPoint& b) {
  std::swap(a, b);
}

bool PointArrayContains(const std::vector<CFPoint>& points, CFPoint p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

int CompareX(const CFPoint& a, const CFPoint& b) {
  if (a.x < b.x)
    return -1;
  if (a.x > b.x)
    return 1;
  return 0;
}
