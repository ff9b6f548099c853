// Angle wrapping and sweep classification, sides of a directed line, sort comparators, the
// convex hull of sorted points and the upright placement of a text along a line.
#include "geometry/AnglesOrientation.h"

#include "geometry/CFTransform.h"
#include "geometry/ExactPredicates.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Truncation toward zero to 32 bits; values beyond the range saturate instead of being
// undefined, and NaN gives 0.
int TruncateToInt(double v) {
  if (std::isnan(v))
    return 0;
  constexpr double kMax = double(std::numeric_limits<int>::max());
  constexpr double kMin = double(std::numeric_limits<int>::min());
  if (v >= kMax)
    return std::numeric_limits<int>::max();
  if (v <= kMin)
    return std::numeric_limits<int>::min();
  return int(std::trunc(v));
}

// Brings a - b into 0..2 pi with one step each way, as the sweep tests want it.
double SweepOffset(double a, double b) {
  double d = a - b;
  if (d < 0.0)
    d += kTwoPi;
  if (d > kTwoPi)
    d -= kTwoPi;
  return d;
}

// p in the frame with origin a and x axis towards b.
CFPoint InLineFrame(CFPoint a, CFPoint b, CFPoint p) {
  CFTransform t;
  t.Translate(a.Negated());
  t.Rotate(-PointAngle(a, b));
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

}  // namespace

int CompareIntsAscending(const void* a, const void* b) {
  std::int32_t x;
  std::int32_t y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareDoublesAscending(const void* a, const void* b) {
  double x;
  double y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  if (x < y)
    return -1;
  return x == y ? 0 : 1;
}

int ComparePointsXThenY(const void* a, const void* b) {
  double pa[2];
  double pb[2];
  std::memcpy(pa, a, sizeof pa);
  std::memcpy(pb, b, sizeof pb);
  if (std::fabs(pa[0] - pb[0]) < kEndPointTolerance) {
    if (pa[1] < pb[1])
      return -1;
    return pa[1] > pb[1] ? 1 : 0;
  }
  return pa[0] < pb[0] ? -1 : 1;
}

double WithoutManyTurns(double angle, double period) {
  if (!(std::fabs(angle) < kManyTurns * period))
    return std::fmod(angle, period);
  return angle;
}

double ReducedDegToRad(double degrees) {
  return WithoutManyTurns(degrees, 360.0) * kPi / 180.0;
}

double ReducedRadToDeg(double radians) {
  return WithoutManyTurns(radians, kTwoPi) * 180.0 / kPi;
}

double WrapAngleOnce(double a) {
  if (a < 0.0)
    return a + kTwoPi;
  if (a > kTwoPi)
    return a - kTwoPi;
  return a;
}

double SignedAngleBetween(double x1, double y1, double x2, double y2) {
  double d = std::atan2(y2, x2) - std::atan2(y1, x1);
  while (d > kPi)
    d -= kTwoPi;
  while (d < -kPi)
    d += kTwoPi;
  return d;
}

int ClassifyAngleInSweep(double start, double end, double test, double tol) {
  const double d = SweepOffset(end, start);
  const double f = SweepOffset(test, start);
  const bool nearEnd = std::fabs(f) < tol || std::fabs(f - d) < tol;
  if (f <= d)
    return nearEnd ? kAngleInsideNearEnd : kAngleInside;
  return nearEnd ? kAngleOutsideNearEnd : kAngleOutside;
}

bool ArcAnglesThrough(double& start, double& sweep, CFPoint centre, CFPoint p1, CFPoint p2, CFPoint p3) {
  const double a1 = PointAngle(centre, p1);
  const double a2 = PointAngle(centre, p2);
  const double a3 = PointAngle(centre, p3);
  const bool forward = ClassifyAngleInSweep(a1, a3, a2, kEndPointTolerance) != kAngleOutside;
  start = forward ? a1 : a3;
  sweep = forward ? a3 - a1 : a1 - a3;
  if (sweep < 0.0)
    sweep += kTwoPi;
  return forward;
}

bool IsLeftOfLine(CFPoint a, CFPoint b, CFPoint p) {
  return InLineFrame(a, b, p).y > 0.0;
}

bool IsRightOfOrOnLine(CFPoint a, CFPoint b, CFPoint p) {
  return !IsLeftOfLine(a, b, p);
}

bool IsAheadOnLine(CFPoint a, CFPoint b, CFPoint p) {
  return InLineFrame(a, b, p).x > 0.0;
}

int IsLeftInt(CFPoint p0, CFPoint p1, CFPoint p2) {
  return TruncateToInt((p2.y - p0.y) * (p1.x - p0.x) - (p1.y - p0.y) * (p2.x - p0.x));
}

int TurnDirection(CFPoint p, CFPoint q, CFPoint r) {
  // 64-bit products: the 32-bit ones could overflow on large coordinates.
  const std::int64_t dx1 = TruncateToInt(q.x - p.x);
  const std::int64_t dy1 = TruncateToInt(q.y - p.y);
  const std::int64_t dx2 = TruncateToInt(r.x - p.x);
  const std::int64_t dy2 = TruncateToInt(r.y - p.y);
  if (dx1 * dy2 > dy1 * dx2)
    return 1;
  if (dx1 * dy2 < dy1 * dx2)
    return -1;
  if (dx1 * dx2 < 0 || dy1 * dy2 < 0)
    return -1;
  return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? 1 : 0;
}

bool SameSideOfLine(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
  return TurnDirection(a, b, c) == TurnDirection(a, b, d);
}

bool SameSideOfCornerLines(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
  return SameSideOfLine(a, b, c, d) && SameSideOfLine(a, c, b, d) && SameSideOfLine(a, d, b, c);
}

int OrientationSign(CFPoint p0, CFPoint p1, CFPoint p2) {
  return ExactOrientation(p0, p1, p2);
}

int ConvexHull(std::span<const Point3D> sorted, std::span<Point3D> hull) {
  const int n = int(sorted.size());
  if (n == 0 || hull.size() < sorted.size() + 1)
    return 0;
  auto xy = [&](int i) { return CFPoint(sorted[size_t(i)].x, sorted[size_t(i)].y); };
  auto top2 = [&](int i) { return CFPoint(hull[size_t(i)].x, hull[size_t(i)].y); };
  // Hull points are drawing coordinates: truncated integer signs would merge features
  // under one unit, so the exact sign decides.
  auto isLeft = [](CFPoint a, CFPoint b, CFPoint p) { return OrientationSign(a, b, p); };

  const int minmin = 0;
  int minmax = 0;
  while (minmax + 1 < n && sorted[size_t(minmax + 1)].x == sorted[0].x)
    ++minmax;
  int top = 0;
  hull[0] = sorted[0];
  if (minmax == n - 1) {
    if (sorted[size_t(minmax)].y != sorted[0].y)
      hull[size_t(++top)] = sorted[size_t(minmax)];
    hull[size_t(++top)] = sorted[0];
    return top + 1;
  }
  const int maxmax = n - 1;
  int maxmin = n - 1;
  while (maxmin - 1 >= 0 && sorted[size_t(maxmin - 1)].x == sorted[size_t(n - 1)].x)
    --maxmin;

  for (int i = minmax + 1; i <= maxmin; ++i) {
    if (i < maxmin && isLeft(xy(minmin), xy(maxmin), xy(i)) >= 0)
      continue;
    while (top > 0 && isLeft(top2(top - 1), top2(top), xy(i)) <= 0)
      --top;
    hull[size_t(++top)] = sorted[size_t(i)];
  }
  if (maxmax != maxmin)
    hull[size_t(++top)] = sorted[size_t(maxmax)];

  const int bot = top;
  for (int i = maxmin - 1; i >= minmax; --i) {
    if (i > minmax && isLeft(xy(maxmax), xy(minmax), xy(i)) >= 0)
      continue;
    while (top > bot && isLeft(top2(top - 1), top2(top), xy(i)) <= 0)
      --top;
    hull[size_t(++top)] = sorted[size_t(i)];
  }
  if (minmax != minmin)
    hull[size_t(++top)] = sorted[size_t(minmin)];
  return top + 1;
}

double ReadableTextAngle(CFPoint& pos, CFPoint a, CFPoint b, double margin, char justification,
                         const CFRect& textBox) {
  pos = a;
  const double t = PointAngle(a, b);
  double angle = t;
  if (kPi + margin <= t && t < kThreeHalfPi + margin)
    angle = t - kPi;
  else if (kHalfPi + margin < t && t < kPi + margin)
    angle = t + kPi;

  switch (std::toupper(static_cast<unsigned char>(justification))) {
  case 'C':
    pos = MidPoint(a, b);
    break;
  case 'R':
    RelativePolarPoint(pos, b, a, textBox.Width(), 0.0);
    break;
  default:
    break;
  }
  return angle;
}

bool FootOnSegmentWithin(CFPoint a, CFPoint b, CFPoint p, double maxDist, double& dist) {
  CFPoint foot;
  if (!ProjectPointOnSegment(foot, a, b, p) || !IsInSegmentBox(a, b, foot, kEndPointTolerance))
    return false;
  dist = PointDistance(foot, p);
  return maxDist <= 0.0 || dist <= maxDist;
}
