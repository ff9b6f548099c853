// Power-basis cubic and quadratic curves: evaluation and the sampled hit tests
// and extents the bezier and the parabola share.
#include "entities/PowerBasisCurves.h"

#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/LinesArcs.h"

#include <cmath>

namespace {

constexpr int kExtentsSegments = 8;
constexpr double kEndDirectionParameter = 0.75;

CFPoint Scaled(const CFPoint& p, double s) {
  return {p.x * s, p.y * s};
}

}  // namespace

// Expands the Bernstein form of a cubic bezier into powers of t, so that a point costs three
// multiplications per axis. The order of the four entries matters, since EvaluateCubic and
// CubicDerivative index them. With x values 0, 1, 2, 3 the result is 0, 0, 3, 0, which is x = 3t:
// evenly spaced control points give a straight, even run.
CubicCoefficients CubicCoefficientsOf(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2,
                                      const CFPoint& p3) {
  return {CFPoint(-p0.x + 3 * p1.x - 3 * p2.x + p3.x, -p0.y + 3 * p1.y - 3 * p2.y + p3.y),
          CFPoint(3 * p0.x - 6 * p1.x + 3 * p2.x, 3 * p0.y - 6 * p1.y + 3 * p2.y),
          CFPoint(3 * (p1.x - p0.x), 3 * (p1.y - p0.y)), p0};
}

// The same expansion for three control points. With x values 0, 1, 4 it gives 2, 2, 0, and at t =
// 1 that sums to 4, the last control point.
QuadraticCoefficients QuadraticCoefficientsOf(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2) {
  return {CFPoint(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
          CFPoint(2 * (p1.x - p0.x), 2 * (p1.y - p0.y)), p0};
}

// Horner's scheme. The parameter is not clamped, so a t outside 0 to 1 extrapolates the curve.
CFPoint EvaluateCubic(const CubicCoefficients& a, double t) {
  return {((a[0].x * t + a[1].x) * t + a[2].x) * t + a[3].x,
          ((a[0].y * t + a[1].y) * t + a[2].y) * t + a[3].y};
}

// The result is not normalised. At t = 0 it is a[2], three times p1 - p0, and so zero when the
// first two control points coincide.
CFPoint CubicDerivative(const CubicCoefficients& a, double t) {
  return {(3 * a[0].x * t + 2 * a[1].x) * t + a[2].x, (3 * a[0].y * t + 2 * a[1].y) * t + a[2].y};
}

CFPoint EvaluateQuadratic(const QuadraticCoefficients& a, double t) {
  return {(a[0].x * t + a[1].x) * t + a[2].x, (a[0].y * t + a[1].y) * t + a[2].y};
}

CFPoint QuadraticDerivative(const QuadraticCoefficients& a, double t) {
  return Scaled(a[0], 2 * t) + a[1];
}

double ScreenToWorldLength(const CWorldDC& dc, double inches) {
  // The view's resolution is the ScreenDPI setting (96 when unset).
  const CViewWorld& view = dc.GetView();
  const double pixelsPerUnit = view.GetPixelsPerUnitX();
  if (pixelsPerUnit <= 0.0)
    return 0.0;
  // Inches times dots per inch gives pixels, and pixels over pixels per unit gives world units:
  // 0.1 inch at 96 with 2 pixels per unit is 4.8 units.
  return inches * view.resolution / pixelsPerUnit;
}

CFRect SampledCurveExtents(const CDrawObject& object, const CFTransform& t) {
  std::vector<CFPoint> points;
  object.GetPolylineXf(points, t, kExtentsSegments);
  CFRect box;
  for (const CFPoint& p : points)
    box.AddPoint(p);
  return box;
}

void CurveEndDirection(const CDrawObject& object, CFPoint& direction) {
  if (object.DirectionAtParameter(direction, kEndDirectionParameter)) {
    direction = UnitVector(direction);
    return;
  }
  CFPoint start;
  CFPoint end;
  object.GetStartPoint(start);
  object.GetEndPoint(end);
  direction = UnitVector(end - start);
}

double SampledCurveDistance(const CDrawObject& object, int segments, const CFPoint& p, CFPoint& nearest) {
  std::vector<CFPoint> points;
  object.GetPolylineXf(points, GetIdentityMatrix(), segments);
  // An object that yields no points returns kNoDistance and leaves nearest as the caller passed
  // it.
  double best = kNoDistance;
  // Sample points count as well as chord feet: a point off the convex side of
  // a sample (or beyond an end) is nearest to that sample.
  for (size_t i = 0; i < points.size(); ++i) {
    CFPoint candidate = points[i];
    // The last sample has no chord after it and is measured as a point alone.
    if (i + 1 < points.size()) {
      CFPoint foot;
      if (ProjectPointOnSegment(foot, points[i], points[i + 1], p) &&
          PointDistance(p, foot) < PointDistance(p, candidate))
        candidate = foot;
    }
    const double distance = PointDistance(p, candidate);
    // The strict comparison keeps the earliest candidate when two are equally near.
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return best;
}

// Only crossings with the outline count. A curve lying wholly inside the rectangle gives false, so
// containment needs a test of its own.
bool SampledCurveCrossesRect(const CDrawObject& object, int segments, const CFTransform& t, const CFRect& r) {
  std::vector<CFPoint> points;
  object.GetPolylineXf(points, t, segments);
  // The corners run round the rectangle, so corner e and corner (e + 1) % 4 bound one edge; e = 3
  // closes it from top left to bottom left.
  const CFPoint corners[4] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    for (int e = 0; e < 4; ++e) {
      CFPoint crossing;
      double ta = 0.0;
      double tb = 0.0;
      // The two parameters place the crossing along the chord and along the edge. Both must lie in
      // 0 to 1, ends included, so a chord that merely touches an edge counts.
      if (IntersectLines(crossing, points[i], points[i + 1], corners[e], corners[(e + 1) % 4], ta, tb) &&
          ta >= 0.0 && ta <= 1.0 && tb >= 0.0 && tb <= 1.0)
        return true;
    }
  }
  return false;
}

double ControlPolygonLength(const std::vector<CFPoint>& vertices, const CFTransform& t) {
  double length = 0.0;
  // Written as i + 1 < size because size() - 1 would wrap round for an empty vector; fewer than
  // two vertices give 0.
  for (size_t i = 0; i + 1 < vertices.size(); ++i) {
    CFPoint a;
    CFPoint b;
    // The vertices are transformed before measuring, so a scale that differs by axis is reflected
    // in the length.
    TransformPoint(a, vertices[i], t);
    TransformPoint(b, vertices[i + 1], t);
    length += PointDistance(a, b);
  }
  return length;
}
