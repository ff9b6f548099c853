// Line, arc and polygon routines. Tolerances and the order of the arithmetic are the ones
// the snapping, trimming and hit-testing code was tuned against; keep them.
#include "geometry/LinesArcs.h"

#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

// Both orders of the ends are tried, so a and b may come either way round. The comparisons are
// strict: a horizontal or vertical segment has no thickness of its own and holds a point only
// through tol.
bool IsInSegmentBox(CFPoint a, CFPoint b, CFPoint p, double tol) {
  const bool inX = (a.x - tol < p.x && p.x < b.x + tol) || (b.x - tol < p.x && p.x < a.x + tol);
  const bool inY = (a.y - tol < p.y && p.y < b.y + tol) || (b.y - tol < p.y && p.y < a.y + tol);
  return inX && inY;
}

// t is not limited to 0..1 and the result is true for every input, so it does not tell whether the
// foot lies between a and b.
bool PerpendicularFoot(CFPoint& out, CFPoint a, CFPoint b, CFPoint p) {
  const CFPoint d = b - a;
  const double t = DotProduct(p - a, d) / DotProduct(d, d);
  out = CFPoint(a.x + t * d.x, a.y + t * d.y);
  return true;
}

bool ProjectPointOnSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint p) {
  if (a == b) {
    out = a;
    return false;
  }
  // n is perpendicular to a-b, and t * n is the offset of p from the line. For a = (0,0), b =
  // (10,0), p = (3,4): n = (0,-10), t = -40 / 100 = -0.4, and the foot is (3,0).
  const CFPoint n(b.y - a.y, a.x - b.x);
  const double t = DotProduct(n, p - b) / DotProduct(n, n);
  out = CFPoint(p.x - t * n.x, p.y - t * n.y);
  return IsInSegmentBox(a, b, out, kDirectionTolerance);
}

// The side to which the normal points does not matter, since only the crossing and t are used.
// Coincident a and b make the cross product zero, so IntersectLines itself reports the failure.
bool PerpendicularFootParam(CFPoint& out, CFPoint a, CFPoint b, CFPoint p, double& t) {
  CFPoint n;
  UnitNormal(n, a, b);
  double u = 0.0;
  return IntersectLines(out, a, b, p, p + n, t, u);
}

bool PerpendicularFootOnLine(CFPoint& out, CFPoint a, CFPoint b, CFPoint p) {
  double t = 0.0;
  return PerpendicularFootParam(out, a, b, p, t);
}

// The result of the projection is dropped: out receives the foot even when it falls beyond the
// lengthened ends.
void ProjectPointOnLongLine(CFPoint& out, CFPoint a, CFPoint b, CFPoint p) {
  const double extension = 100.0 * PointDistance(a, b);
  CFPoint farA;
  CFPoint farB;
  RelativePolarPoint(farA, a, b, extension, kPi);
  RelativePolarPoint(farB, b, a, extension, kPi);
  ProjectPointOnSegment(out, farA, farB, p);
}

bool IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4, double& t, double& u) {
  const CFPoint r = p2 - p1;
  const CFPoint s = p4 - p3;
  const CFPoint q = p3 - p1;
  const double cross = r.x * s.y - r.y * s.x;
  // The product shrinks with the lengths: two perpendicular segments 1e-7 long give 1e-14 and
  // count as parallel.
  if (std::fabs(cross) < kParallelCrossTolerance) {
    t = 0.0;
    u = 0.0;
    out = p1;
    return false;
  }
  // For (0,0)-(4,0) and (1,-1)-(1,1) cross is 8, t = 2 / 8 = 0.25 and u = 4 / 8 = 0.5, which puts
  // the crossing at (1,0).
  t = (q.x * s.y - s.x * q.y) / cross;
  u = (r.y * q.x - r.x * q.y) / cross;
  out = CFPoint(p1.x + t * r.x, p1.y + t * r.y);
  return true;
}

bool IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4) {
  double t = 0.0;
  double u = 0.0;
  return IntersectLines(out, p1, p2, p3, p4, t, u);
}

// Collinear segments give false even where they overlap, because their lines count as parallel. On
// false out is still written: with a for parallel lines, otherwise with the crossing of the
// infinite lines.
bool IntersectSegments(CFPoint a, CFPoint b, CFPoint c, CFPoint d, CFPoint& out) {
  double t = 0.0;
  double u = 0.0;
  if (!IntersectLines(out, a, b, c, d, t, u))
    return false;
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

namespace {

// Ends included, either order.
bool IsBetween(double v, double end1, double end2) {
  return (end1 <= v && v <= end2) || (end2 <= v && v <= end1);
}

}  // namespace

int IntersectSegmentHorizontal(CFPoint p0, CFPoint p1, double y, CFPoint& out1, CFPoint& out2) {
  if (!IsBetween(y, p0.y, p1.y))
    return 0;
  // The level segment must be handled before the interpolation below, which divides by the height
  // difference.
  if (p0.y == p1.y) {
    out1 = p0;
    out2 = p1;
    return 2;
  }
  // An end exactly at y is returned as it stands, free of interpolation rounding.
  if (p0.y == y) {
    out1 = out2 = p0;
    return 1;
  }
  if (p1.y == y) {
    out1 = out2 = p1;
    return 1;
  }
  const double x = p0.x + (y - p0.y) / (p1.y - p0.y) * (p1.x - p0.x);
  out1 = out2 = CFPoint(x, y);
  return IsBetween(x, p0.x, p1.x) ? 1 : 0;
}

// tol widens the segment only sideways. For (0,0)-(10,0) the point (10.0005,0) fails, since its
// foot lies outside the box, although its distance to the line is 0.
bool IsPointNearSegment(CFPoint a, CFPoint b, CFPoint p, double tol) {
  CFPoint foot;
  if (!ProjectPointOnSegment(foot, a, b, p))
    return false;
  return PointDistance(foot, p) < tol;
}

bool IsPointOnLine(CFPoint a, CFPoint b, CFPoint p) {
  CFPoint foot;
  PerpendicularFoot(foot, a, b, p);
  return PointDistance(p, foot) < kOnCurveTolerance;
}

bool PointBelowLine(CFPoint a, CFPoint b, CFPoint p, double h) {
  CFTransform toLine;
  toLine.Translate(CFPoint(-a.x, -a.y));
  toLine.Rotate(-PointAngle(a, b));
  CFPoint local;
  TransformPoint(local, p, toLine);
  return local.y < h;
}

// p3 equal to p1 needs no test of its own: u2 is then -u1 and det is 0. As u1 and u2 are unit
// vectors, det is the sine of the turn at p2 and its tolerance does not depend on the size of the
// figure.
bool CircleCenter3Points(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3) {
  out = CFPoint();
  const CFPoint d1 = p2 - p1;
  const double l1 = VectorLength(d1);
  if (std::fabs(l1) < kThreePointCircleTolerance)
    return false;
  const CFPoint d2 = p3 - p2;
  const double l2 = VectorLength(d2);
  if (std::fabs(l2) < kThreePointCircleTolerance)
    return false;
  const CFPoint u1(d1.x / l1, d1.y / l1);
  const CFPoint u2(d2.x / l2, d2.y / l2);
  const double det = u2.y * u1.x - u2.x * u1.y;
  if (std::fabs(det) < kThreePointCircleTolerance)
    return false;
  // g and f place the perpendicular bisectors of p1-p2 and p2-p3 along u1 and u2; the centre
  // solves both equations. For (0,0), (2,0), (2,2) g, f and det are all 1 and the centre is (1,1).
  const double g = DotProduct(u1, p1) + l1 / 2.0;
  const double f = DotProduct(u2, p2) + l2 / 2.0;
  out.x = (u2.y * g - u1.y * f) / det;
  out.y = (u1.x * f - u2.x * g) / det;
  return true;
}

void ArcStartAndSweep(double& start, double& sweep, CFPoint c, CFPoint s, CFPoint m, CFPoint e) {
  const double as = PointAngle(c, s);
  const double ae = PointAngle(c, e);
  const double am = PointAngle(c, m);
  // When m is not passed going counter-clockwise from s to e, the arc runs clockwise and its ends
  // are swapped. With s at 0, e at kHalfPi and m at kPi, start is kHalfPi and the sweep -kHalfPi +
  // kTwoPi = kThreeHalfPi. Equal end angles give a sweep of 0, not a full turn.
  if (IsAngleInSweep(as, ae, am, kDirectionTolerance)) {
    start = as;
    sweep = ae - as;
  } else {
    start = ae;
    sweep = as - ae;
  }
  if (sweep < 0.0)
    sweep += kTwoPi;
}

bool IsArcCounterClockwise(CFPoint c, CFPoint s, CFPoint m, CFPoint e) {
  return IsAngleInSweep(PointAngle(c, s), PointAngle(c, e), PointAngle(c, m), kDirectionTolerance);
}

void ArcMidPoint(CFPoint& out, CFPoint c, CFPoint s, CFPoint m, CFPoint e) {
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, c, s, m, e);
  PolarPoint(out, c, PointDistance(c, s), start + sweep / 2.0);
}

bool IsPointOnArc(CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p) {
  // Written as a negated "less than" so that a NaN distance is rejected too.
  if (!(std::fabs(PointDistance(c, s) - PointDistance(c, p)) < kOnCurveTolerance))
    return false;
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, c, s, m, e);
  return IsAngleInSweep(start, start + sweep, PointAngle(c, p), kDirectionTolerance);
}

// The ends are tested by distance because the sweep test has an angular slack, which shrinks to a
// tiny distance on a small radius: at radius 1 it covers 0.00001 units, a tenth of
// kEndPointTolerance.
bool IsPointOnArcOrEnd(CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p) {
  if (PointDistance(p, s) < kEndPointTolerance || PointDistance(p, e) < kEndPointTolerance)
    return true;
  return IsPointOnArc(c, s, m, e, p);
}

bool PointOnCircleToward(CFPoint& out, CFPoint c, CFPoint onCircle, CFPoint q) {
  PolarPoint(out, c, PointDistance(c, onCircle), PointAngle(c, q));
  return true;
}

// out is written even when the result is false, and then lies on the circle but off the arc.
bool ProjectPointOnArc(CFPoint& out, CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p) {
  PointOnCircleToward(out, c, s, p);
  return IsPointOnArc(c, s, m, e, out);
}

bool PointInPolygon(const std::vector<CFPoint>& polygon, CFPoint p) {
  const std::size_t count = polygon.size();
  if (count < 2)
    return false;
  CFRect extents(polygon[0], polygon[1]);
  for (std::size_t i = 2; i < count; ++i)
    extents.ExtendTo(polygon[i]);
  if (!extents.PtInRect(p) || count < 3)
    return false;

  // Crossings of the edges with the horizontal line through p. An edge counts
  // when its ends lie on different sides of the line, the upper end strictly
  // above it, so a vertex on the line is counted once where the boundary passes
  // through and not at all where it only touches; counting every distinct
  // crossing point instead would call points level with a peak inside. The
  // boundary itself counts as inside: a vertex at p, or a horizontal edge whose
  // span holds p.
  std::vector<double> crossings;
  for (std::size_t i = 0; i < count; ++i) {
    const CFPoint& a = polygon[i];
    const CFPoint& b = polygon[(i + 1) % count];
    if (a == p)
      return true;
    if (a.y == p.y && b.y == p.y) {
      if (std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x))
        return true;
      continue;
    }
    // The ends lie on different sides here, so b.y - a.y cannot be zero.
    if ((a.y > p.y) != (b.y > p.y))
      crossings.push_back(a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x));
  }
  // Sorted crossings pair up as entering and leaving the polygon. In the square (0,0), (4,0),
  // (4,4), (0,4) the point (1,2) gets crossings 4 and 0, sorted to the pair 0..4, which holds x =
  // 1.
  std::sort(crossings.begin(), crossings.end());
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    if (crossings[i] <= p.x && p.x <= crossings[i + 1])
      return true;
  }
  return false;
}
