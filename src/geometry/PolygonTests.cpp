// Tests and measures on polygons and polylines given as point arrays.
#include "geometry/PolygonTests.h"

#include "geometry/AnglesOrientation.h"
#include "geometry/LinesArcs.h"

#include <cmath>

// Answers questions about a span of points without copying or changing it. PointInOrOnPolygon
// tries the distance to the open polyline, then to the closing edge, and only then the angle sum;
// the strict and the triangle test both go through it. Ring functions reach the closing edge with
// (i + 1) % n, while polyline loops stop at the last pair.
bool PointNearPolyline(std::span<const CFPoint> points, CFPoint p, double tol) {
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty span.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (IsPointNearSegment(points[i], points[i + 1], p, tol))
      return true;
  return false;
}

bool PointInPolygonByAngles(std::span<const CFPoint> points, CFPoint p) {
  const size_t n = points.size();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const CFPoint a = points[i] - p;
    const CFPoint b = points[(i + 1) % n] - p;
    sum += SignedAngleBetween(a.x, a.y, b.x, b.y);
  }
  // Around an inside point the angles add up to 2 pi in size, outside they cancel to 0, so pi
  // separates the two. Seen from (1, 1), the square (0, 0), (2, 0), (2, 2), (0, 2) gives four
  // quarter turns.
  return !(std::fabs(sum) < kPi);
}

bool PointInOrOnPolygon(std::span<const CFPoint> points, CFPoint p, double tol) {
  // On an edge the angle sum is 0 or 2 pi depending on the edge, so the boundary is
  // decided by distance, the closing edge included.
  if (PointNearPolyline(points, p, tol))
    return true;
  if (points.size() >= 2 && IsPointNearSegment(points.back(), points.front(), p, tol))
    return true;
  return PointInPolygonByAngles(points, p);
}

bool PointInOrOnPolygonStrict(std::span<const CFPoint> points, CFPoint p) {
  // Without the count check, two points would still accept a p close to the segment between them.
  return points.size() >= 3 && PointInOrOnPolygon(points, p, kEndPointTolerance);
}

bool TriangleInsidePolygon(CFPoint p, CFPoint q, CFPoint r, std::span<const CFPoint> polygon, double tol) {
  return PointInOrOnPolygon(polygon, MidPoint(p, q), tol) && PointInOrOnPolygon(polygon, MidPoint(q, r), tol) &&
         PointInOrOnPolygon(polygon, MidPoint(r, p), tol);
}

bool SegmentIndexOfPoint(int& index, CFPoint p, std::span<const CFPoint> points) {
  bool found = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    CFPoint foot;
    // No break, so a later segment overrides an earlier one, however far p is from either. With
    // (0, 0), (4, 0), (4, 4) and p = (1, 1), the feet (1, 0) and (4, 1) both count and index ends
    // as 1.
    if (ProjectPointOnSegment(foot, points[i], points[i + 1], p)) {
      index = int(i);
      found = true;
    }
  }
  return found;
}

bool SegmentCrossesPolyline(std::span<const CFPoint> points, CFPoint a, CFPoint b) {
  if (points.size() < 3)
    return false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    CFPoint crossing;
    double t = 0.0;
    double u = 0.0;
    if (IntersectLines(crossing, points[i], points[i + 1], a, b, t, u) && t > 0.0 && t < 1.0 && u > 0.0 &&
        u < 1.0)
      return true;
  }
  return false;
}

bool IsConvexPolygon(std::span<const CFPoint> points) {
  const size_t n = points.size();
  if (n < 3)
    return false;
  bool negative = false;
  bool positive = false;
  for (size_t i = 0; i < n; ++i) {
    const CFPoint& p0 = points[i];
    const CFPoint& p1 = points[(i + 1) % n];
    const CFPoint& p2 = points[(i + 2) % n];
    // A straight angle gives 0 and sets neither flag; a left turn is positive, a right turn
    // negative.
    const double cross = CrossProduct(p1 - p0, p2 - p1);
    negative = negative || cross < 0.0;
    positive = positive || cross > 0.0;
    if (negative && positive)
      return false;
  }
  return negative || positive;
}

double PolygonSignedArea(std::span<const CFPoint> points) {
  const size_t n = points.size();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const CFPoint& a = points[i];
    const CFPoint& b = points[(i + 1) % n];
    // The square (0, 0), (2, 0), (2, 2), (0, 2) sums 0 + 4 + 4 + 0 = 8, so its area is 4; in
    // reverse order it is -4.
    sum += a.x * b.y - b.x * a.y;
  }
  return 0.5 * sum;
}

double PolygonArea(std::span<const CFPoint> points) {
  return std::fabs(PolygonSignedArea(points));
}

CFPoint PolygonCentroid(std::span<const CFPoint> points) {
  const size_t n = points.size();
  if (n < 3)
    return {};
  const double area = PolygonSignedArea(points);
  if (area == 0.0)
    return {};
  // The closing pair is summed as well, as the area does: without it an open ring (first
  // point not repeated) would give a wrong centroid. A repeated first point adds nothing.
  double sx = 0.0;
  double sy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const CFPoint& a = points[i];
    const CFPoint& b = points[(i + 1) % n];
    const double c = CrossProduct(a, b);
    sx += c * (a.x + b.x);
    sy += c * (a.y + b.y);
  }
  // The area must keep its sign here: for a clockwise ring sx, sy and area are all negated, and
  // the quotient stays the same.
  return {sx / (6.0 * area), sy / (6.0 * area)};
}

CFPoint NearestArrayPoint(CFPoint p, std::span<const CFPoint> points) {
  CFPoint best = p;
  double bestDistance = 0.0;
  bool any = false;
  for (const CFPoint& q : points) {
    const double d = PointDistance(p, q);
    // The flag lets the first point in although bestDistance starts at 0; the strict comparison
    // keeps the earlier point on a tie.
    if (!any || d < bestDistance) {
      best = q;
      bestDistance = d;
      any = true;
    }
  }
  return best;
}
