// Circle, three-point arc and bulge primitives.
#include "geometry/ArcPrimitives.h"

#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Tolerance of the tangent-arc centre construction.
constexpr double kTangentArcTolerance = 0.0001;

struct ClipEvent {
  double angle;
  bool opening;
};

class ClipEvents {
public:
  void Add(double angle, bool opening) { m_events[m_count++] = {angle, opening}; }
  void AddOutside(double from, double to) {
    Add(from, true);
    Add(to, false);
  }
  [[nodiscard]] int Count() const { return m_count; }
  std::span<ClipEvent> Events() { return {m_events.data(), static_cast<size_t>(m_count)}; }

private:
  // Four sides, at most four events each.
  std::array<ClipEvent, 16> m_events{};
  int m_count = 0;
};

// acos of a ratio that rounding may push a hair past +-1.
double SafeAcos(double ratio) {
  return std::acos(std::clamp(ratio, -1.0, 1.0));
}

// Half the turn from p to q about c, or the opposite point, whichever is nearer ref.
CFPoint MiddleNearer(CFPoint c, CFPoint p, CFPoint q, CFPoint ref) {
  const double r = PointDistance(c, p);
  const double h = AngleDifference(c, p, q) / 2.0;
  CFPoint m1;
  CFPoint m2;
  RelativePolarPoint(m1, c, p, r, h);
  RelativePolarPoint(m2, c, p, r, h + kPi);
  CFPoint middle;
  NearerPoint(middle, ref, m1, m2);
  return middle;
}

}  // namespace

int ClipCircleToRect(CFPoint centre, CFPoint onCircle, const CFRect& clip, std::span<double, kMaxCircleClipRanges> starts,
                     std::span<double, kMaxCircleClipRanges> ends) {
  const double cx = centre.x;
  const double cy = centre.y;
  const double r = PointDistance(centre, onCircle);
  if (clip.right < cx - r || cx + r < clip.left || clip.top < cy - r || cy + r < clip.bottom)
    return 0;

  // The rectangle's box test above keeps every ratio within -1..1 and r above 0 wherever
  // a side cuts.
  ClipEvents events;
  if (clip.right < cx + r) {
    const double a = SafeAcos((clip.right - cx) / r);
    events.AddOutside(0.0, a);
    events.AddOutside(kTwoPi - a, kTwoPi);
  }
  if (cy + r > clip.top) {
    const double a = SafeAcos((clip.top - cy) / r);
    if (kHalfPi - a < 0.0) {
      events.AddOutside(5.0 * kHalfPi - a, kTwoPi);
      events.AddOutside(0.0, kHalfPi + a);
    } else {
      events.AddOutside(kHalfPi - a, kHalfPi + a);
    }
  }
  if (clip.left > cx - r) {
    const double a = SafeAcos((cx - clip.left) / r);
    events.AddOutside(kPi - a, kPi + a);
  }
  if (clip.bottom > cy - r) {
    const double a = SafeAcos((cy - clip.bottom) / r);
    const double e = kThreeHalfPi + a;
    if (e > kTwoPi) {
      events.AddOutside(kThreeHalfPi - a, kTwoPi);
      events.AddOutside(0.0, e - kTwoPi);
    } else {
      events.AddOutside(kThreeHalfPi - a, e);
    }
  }

  int count = 0;
  auto output = [&](double from, double to) {
    if (count < kMaxCircleClipRanges) {
      starts[count] = from;
      ends[count] = to;
      ++count;
    }
  };
  if (events.Count() == 0) {
    output(0.0, kTwoPi);
    return count;
  }
  auto list = events.Events();
  std::stable_sort(list.begin(), list.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.angle < b.angle; });
  int depth = 0;
  double previous = 0.0;
  for (const ClipEvent& event : list) {
    if (depth == 0 && previous < event.angle)
      output(previous, event.angle);
    depth += event.opening ? 1 : -1;
    previous = event.angle;
  }
  if (previous < kTwoPi)
    output(previous, kTwoPi);
  return count;
}

double CircleParameterOfPoint(CFPoint centre, CFPoint p) {
  const double t = PointAngle(centre, p) / kTwoPi;
  // An angle a hair below 2 pi may round to 1, which is the same point as 0.
  return t < 1.0 ? t : 0.0;
}

void ArcMidPointFromBulge(CFPoint& mid, CFPoint p1, CFPoint p2, double bulge) {
  const CFPoint m = MidPoint(p1, p2);
  const double c = PointDistance(p1, p2);
  CFPoint n;
  UnitNormal(n, p1, p2);
  if (bulge < 0.0)
    n = n.Negated();
  const double h = 2.0 * std::atan(std::fabs(bulge));
  if (4.0 * std::atan(std::fabs(bulge)) == 0.0) {
    mid = CFPoint(1.0, 1.0);
    return;
  }
  const double radius = (c / 2.0) / std::sin(h);
  mid = m + MultiplyPoint(n, (c / 2.0) / std::tan(h) - radius);
}

double BulgeFromArcPoints(CFPoint start, CFPoint middle, CFPoint end, int& failed) {
  failed = 1;
  CFPoint centre;
  if (!CircleCenter3Points(centre, start, middle, end))
    return 0.0;
  failed = 0;
  double a = AngleDifference(centre, start, end);
  if (a < 0.0)
    a += kTwoPi;
  if (IsArcCounterClockwise(centre, start, middle, end))
    return std::tan(a / 4.0);
  return std::tan(-(kTwoPi - a) / 4.0);
}

bool ArcTangentToLine(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint a, CFPoint b, CFPoint q, CFPoint ref) {
  const double x3 = a.x;
  const double y3 = a.y;
  const double x4 = b.x;
  const double y4 = b.y;
  const double qx = q.x;
  const double qy = q.y;
  CFPoint c;
  if (std::fabs(y3 - y4) < kTangentArcTolerance) {
    const double d = 2.0 * (y3 - qy);
    if (std::fabs(d) <= kTangentArcTolerance)
      return false;
    c.x = x4;
    c.y = (qy * qy + qx * qx + x4 * x4 - y3 * y3 - 2.0 * x4 * qx) / (-d);
  } else if (std::fabs(x3 - x4) < kTangentArcTolerance) {
    const double f = 2.0 * (x3 - qx);
    if (std::fabs(f) <= kTangentArcTolerance)
      return false;
    c.y = y4;
    c.x = (x3 * x3 - qx * qx - y4 * y4 + 2.0 * y4 * qy - qy * qy) / f;
  } else {
    const double g = 2.0 * (y3 * x4 + y4 * qx - y3 * qx + x3 * qy - x4 * qy - y4 * x3);
    if (std::fabs(g) <= kTangentArcTolerance || std::fabs(y4 - y3) <= kTangentArcTolerance)
      return false;
    // The centre is b + s n with n normal to a-b, as far from b as from q.
    const CFPoint n(-(y4 - y3), x4 - x3);
    const CFPoint bq = b - q;
    const double s = -DotProduct(bq, bq) / (2.0 * DotProduct(n, bq));
    c.x = x4 + s * n.x;
    c.y = y4 - (c.x - x4) * (x4 - x3) / (y4 - y3);
  }
  start = b;
  end = q;
  middle = MiddleNearer(c, b, q, ref);
  return true;
}

bool ArcFromCentreLine(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint k, CFPoint p, CFPoint q, CFPoint ref) {
  CFPoint c;
  int failed = 1;
  TangentArcCenter(c, k, p, q, failed);
  if (failed != 0)
    return false;
  start = p;
  end = q;
  middle = MiddleNearer(c, p, q, ref);
  return true;
}

bool ArcTangentToArc(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint q,
                     CFPoint ref) {
  CFPoint k;
  if (!CircleCenter3Points(k, p1, p2, p3))
    return false;
  return ArcFromCentreLine(start, middle, end, k, p3, q, ref);
}

double ArcTangentLength(CFPoint c, double r, CFPoint s, CFPoint e) {
  CFPoint s1;
  CFPoint s2;
  CFPoint e1;
  CFPoint e2;
  RelativePolarPoint(s1, s, c, r, kHalfPi);
  RelativePolarPoint(s2, s, c, r, -kHalfPi);
  RelativePolarPoint(e1, e, c, r, kHalfPi);
  RelativePolarPoint(e2, e, c, r, -kHalfPi);
  CFPoint crossing;
  if (!IntersectLines(crossing, s1, s2, e1, e2))
    return -1.0;
  return PointDistance(e, crossing);
}
