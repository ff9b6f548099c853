// The segment builders of complex curves: fitted (Catmull-Rom), tensioned and bulge
// polylines, each appending new segment objects to the curve's segment array.
#include "entities/ComplexCurveSegments.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/CurveFitting.h"

#include <cmath>
#include <memory>

namespace {

// A closed curve whose last point lies nearer than this to its first is taken to repeat its start.
// The tension builders then drop the repeat.
constexpr double kSegmentClosedTolerance = 0.0001;
// Bulges up to this give straight segments.
constexpr double kStraightBulge = 0.01;
// Arcs shorter than this become lines.
constexpr double kMinArcLength = 0.0001;

// Both branches of TensionHandleFactor meet at this tension: 5 * 0.2122222222 + 0.05 and 2.5 - 4 *
// 0.34722222225 both come to about 1.1111. Changing it alone would make the factor jump there.
constexpr double kDefaultTension = 5.0;
constexpr double kTensionMatch = 0.0001;
constexpr double kFactorOutOfRange = 1.111111;
constexpr double kFactorAtDefault = 1.111111111;

// Wraps four control points as one segment and hands its ownership to the array. b0 and b3 lie on
// the curve, b1 and b2 are the handles.
void AddBezier(CDrawObjectArray& segments, CFPoint b0, CFPoint b1, CFPoint b2, CFPoint b3) {
  segments.Add(std::make_unique<CBezier>(b0, b1, b2, b3, 0, 0, 0, 0));
}

// The Catmull-Rom work array: the points with one neighbour added before and after.
template <class Point, class Reflect>
std::vector<Point> WithEndNeighbours(const std::vector<Point>& points, bool closed, Reflect reflect) {
  // The input sits at q[1] to q[n], and q[0] and q[n + 1] are the added neighbours. At least two
  // points are needed for the accesses below; both callers return earlier for fewer than three.
  const size_t n = points.size();
  std::vector<Point> q(n + 2);
  for (size_t i = 0; i < n; ++i)
    q[i + 1] = points[i];
  if (closed) {
    // The first vertex is repeated at the end, so the neighbour before the start is the last but
    // one point. For A B C A the array becomes C A B C A B, which gives the seam the same tangent
    // on both sides.
    q[0] = q[n - 1];
    q[n + 1] = q[2];
  } else {
    // An open end gets its neighbour mirrored through the end point. With 0 and 3 as the first
    // values the added one is -3, and the first handle lands at 0 + (3 + 3) / 6 = 1, a third of
    // the chord.
    q[0] = reflect(q[1], q[2]);
    q[n + 1] = reflect(q[n], q[n - 1]);
  }
  return q;
}

}  // namespace

void FitCatmullRom2D(const std::vector<CFPoint>& points, CDrawObjectArray& segments, bool closed) {
  if (points.size() < 3)
    return;
  const std::vector<CFPoint> q =
      WithEndNeighbours(points, closed, [](CFPoint a, CFPoint b) { return MultiplyPoint(a, 2.0) - b; });
  // Here i is the position in q of the segment's end vertex, so n points give n - 1 segments and
  // q[i + 1] reaches the added last neighbour at most.
  for (size_t i = 2; i <= points.size(); ++i) {
    const CFPoint& p0 = q[i - 2];
    const CFPoint& p1 = q[i - 1];
    const CFPoint& p2 = q[i];
    const CFPoint& p3 = q[i + 1];
    // The tangent at a vertex is half the vector between its neighbours, and a Bezier handle is a
    // third of the tangent, hence 1/6. Adjoining segments use the same vector at their shared
    // vertex, so they join smoothly.
    AddBezier(segments, p1, p1 + MultiplyPoint(p2 - p0, 1.0 / 6.0), p2 - MultiplyPoint(p3 - p1, 1.0 / 6.0),
              p2);
  }
}

void FitCatmullRom3D(const std::vector<Point3D>& points, CDrawObjectArray& segments, bool closed) {
  if (points.size() < 3)
    return;
  // Weighted sum of two points. With weights 2 and -1 it mirrors b through a, and with 1 and -1 it
  // gives a difference.
  auto combine = [](const Point3D& a, double fa, const Point3D& b, double fb) {
    return Point3D{a.x * fa + b.x * fb, a.y * fa + b.y * fb, a.z * fa + b.z * fb};
  };
  const std::vector<Point3D> q = WithEndNeighbours(
      points, closed, [&](const Point3D& a, const Point3D& b) { return combine(a, 2.0, b, -1.0); });
  for (size_t i = 2; i <= points.size(); ++i) {
    const Point3D& p0 = q[i - 2];
    const Point3D& p1 = q[i - 1];
    const Point3D& p2 = q[i];
    const Point3D& p3 = q[i + 1];
    // The same handles as in FitCatmullRom2D, p1 + (p2 - p0) / 6 and p2 - (p3 - p1) / 6, with z
    // treated like x and y.
    const Point3D control[4] = {p1, combine(p1, 1.0, combine(p2, 1.0, p0, -1.0), 1.0 / 6.0),
                                combine(p2, 1.0, combine(p3, 1.0, p1, -1.0), -1.0 / 6.0), p2};
    auto bezier = std::make_unique<CBezier>();
    for (int k = 0; k < 4; ++k)
      bezier->Set3DVertex(k, control[k].x, control[k].y, control[k].z);
    segments.Add(std::move(bezier));
  }
}

double TensionHandleFactor(double tension) {
  // The limits themselves are valid: 1 gives 2.5 and 10 gives 0.05. A higher tension means a
  // smaller factor, for example about 1.81 at 3 and 0.69 at 7.
  if (tension < 1.0 || tension > 10.0)
    return kFactorOutOfRange;
  if (std::fabs(tension - kDefaultTension) <= kTensionMatch)
    return kFactorAtDefault;
  if (tension > kDefaultTension)
    return (10.0 - tension) * 0.2122222222 + 0.05;
  return 2.5 - (tension - 1.0) * 0.34722222225;
}

void FitTensionSpline2D(const std::vector<CFPoint>& input, CDrawObjectArray& segments, bool closed,
                        double tension) {
  // Works on a copy, because the repeated closing vertex has to go. The closed case wraps from the
  // last vertex to the first by itself, and a kept repeat would add a segment of almost no length.
  std::vector<CFPoint> p = input;
  if (closed && p.size() > 1 && PointDistance(p.front(), p.back()) < kSegmentClosedTolerance)
    p.pop_back();
  const size_t n = p.size();
  // Checked after the drop, so a closed A B A counts as two points and gives nothing, while A B C
  // A still gives a triangle.
  if (n < 3)
    return;
  const double k = TensionHandleFactor(tension);
  // Left (before) and right (after) handles of every vertex that has two neighbours.
  std::vector<CFPoint> left(n);
  std::vector<CFPoint> right(n);
  for (size_t i = 1; i + 1 < n; ++i)
    SmoothHandles(&left[i], &right[i], p[i - 1], p[i], p[i + 1], k);
  // At the seam the neighbours wrap round: the last vertex is followed by p[0], and p[0] is
  // preceded by the last. These handles must be ready before any segment is added.
  if (closed) {
    SmoothHandles(&left[n - 1], &right[n - 1], p[n - 2], p[n - 1], p[0], k);
    SmoothHandles(&left[0], &right[0], p[n - 1], p[0], p[1], k);
  }
  // The end vertices of an open curve have no computed handles, and their entries in left and
  // right stay unused. A point a third along the chord replaces them.
  const CFPoint firstHandle = closed ? right[0] : p[0] + MultiplyPoint(p[1] - p[0], 1.0 / 3.0);
  AddBezier(segments, p[0], firstHandle, left[1], p[1]);
  // Covers the segments between the first and the closing ones, so it does not run for three
  // points. In total an open curve gets n - 1 segments and a closed one n.
  for (size_t i = 2; i + 1 < n; ++i)
    AddBezier(segments, p[i - 1], right[i - 1], left[i], p[i]);
  if (closed) {
    AddBezier(segments, p[n - 2], right[n - 2], left[n - 1], p[n - 1]);
    AddBezier(segments, p[n - 1], right[n - 1], left[0], p[0]);
  } else {
    AddBezier(segments, p[n - 2], right[n - 2], p[n - 1] + MultiplyPoint(p[n - 2] - p[n - 1], 1.0 / 3.0),
              p[n - 1]);
  }
}

void FitTensionSpline3D(const std::vector<Point3D>& input, CDrawObjectArray& segments, bool closed,
                        double tension) {
  std::vector<Point3D> p = input;
  if (closed && p.size() > 1) {
    // These references end with the block, since pop_back destroys the point b refers to.
    // Elevation enters the distance too, so ends that agree only in x and y are both kept.
    const Point3D& a = p.front();
    const Point3D& b = p.back();
    if (PointDistance3D(a.x, a.y, a.z, b.x, b.y, b.z) < kSegmentClosedTolerance)
      p.pop_back();
  }
  const size_t n = p.size();
  if (n < 3)
    return;
  const double k = TensionHandleFactor(tension);
  std::vector<Point3D> left(n);
  std::vector<Point3D> right(n);
  for (size_t i = 1; i + 1 < n; ++i)
    SmoothHandles3D(&left[i], &right[i], p[i - 1], p[i], p[i + 1], k);
  if (closed) {
    SmoothHandles3D(&left[n - 1], &right[n - 1], p[n - 2], p[n - 1], p[0], k);
    SmoothHandles3D(&left[0], &right[0], p[n - 1], p[0], p[1], k);
  }
  // A third of the way from a towards b.
  auto third = [](const Point3D& a, const Point3D& b) {
    return Point3D{a.x + (b.x - a.x) / 3.0, a.y + (b.y - a.y) / 3.0, a.z + (b.z - a.z) / 3.0};
  };
  auto add = [&segments](const Point3D& b0, const Point3D& b1, const Point3D& b2, const Point3D& b3) {
    auto bezier = std::make_unique<CBezier>();
    const Point3D control[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i)
      bezier->Set3DVertex(i, control[i].x, control[i].y, control[i].z);
    segments.Add(std::move(bezier));
  };
  add(p[0], closed ? right[0] : third(p[0], p[1]), left[1], p[1]);
  for (size_t i = 2; i + 1 < n; ++i)
    add(p[i - 1], right[i - 1], left[i], p[i]);
  if (closed) {
    add(p[n - 2], right[n - 2], left[n - 1], p[n - 1]);
    add(p[n - 1], right[n - 1], left[0], p[0]);
  } else {
    // The last handle is measured back from the end vertex, so the arguments of third are swapped
    // compared with the first segment.
    add(p[n - 2], right[n - 2], third(p[n - 1], p[n - 2]), p[n - 1]);
  }
}

void BuildBulgePolyline(const std::vector<Point3D>& points, const std::vector<double>& bulges,
                        CDrawObjectArray& segments) {
  if (points.size() < 3)
    return;
  // No closing segment is added here: a closed polyline has to bring its first point again as the
  // last one.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point3D& a = points[i];
    const Point3D& b = points[i + 1];
    // bulges[i] belongs to the segment that starts at point i. A list that is too short leaves the
    // remaining segments straight.
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    if (std::fabs(bulge) > kStraightBulge) {
      CFPoint middle;
      ArcMidPointFromBulge(middle, CFPoint(a.x, a.y), CFPoint(b.x, b.y), bulge);
      auto arc = std::make_unique<CArc>();
      arc->Set3DVertex(0, a.x, a.y, a.z);
      // The arc is given by start, middle and end. The bulge fixes the middle in plan only, so its
      // elevation is the mean of the two ends.
      arc->Set3DVertex(1, middle.x, middle.y, (a.z + b.z) / 2.0);
      arc->Set3DVertex(2, b.x, b.y, b.z);
      // An arc that is too short is released here and control falls through to the line below, so
      // every pair of points still yields exactly one segment.
      if (arc->GetLength() >= kMinArcLength) {
        segments.Add(std::move(arc));
        continue;
      }
    }
    segments.Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
  }
}

void PointsBox3D(Box3D& box, const std::vector<Point3D>& points) {
  // Starting from a fresh box drops whatever the caller's box held; without points it stays that
  // way.
  box = Box3D();
  for (const Point3D& p : points)
    box.AddPoint(p);
}
