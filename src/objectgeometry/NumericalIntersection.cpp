// Numerical crossings of two drawing objects by sampling and bracket refinement, the
// crossing nearest a point, apparent crossings and the fillet radius through a point.
#include "objectgeometry/NumericalIntersection.h"

#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/PolylineCrossings.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// Chords and the movement of a crossing between passes below this have converged.
constexpr double kConvergence = 0.001;
// No sampling takes more points than this: a step too small for its range is refused
// instead of sampling without end.
constexpr double kMaxScanSteps = 4e6;

enum class SamplingUse { Candidates, Refinement, NearPoint };

// Segments an object is divided into for each use.
int SegmentCount(CDrawObject& object, SamplingUse use) {
  const int code = object.GetTypeCode();
  // A complex curve's candidates sample every span; a refinement bracket
  // spans a quarter of one span at most, so it samples like any smooth curve
  // (sampling it by the whole curve's span count cost 40,000 points a pass).
  if (code == 6 && use != SamplingUse::Refinement) {
    const int spans = std::max(object.GetVertexCount() - 1, 1);
    return (use == SamplingUse::Candidates ? 8 : 4) * spans;
  }
  switch (use) {
  case SamplingUse::Candidates:
    return code == 5 ? 128 : 32;
  case SamplingUse::Refinement:
    return 12;
  case SamplingUse::NearPoint:
    return code == 3 ? 24 : 12;
  }
  return 12;
}

bool Sample(std::vector<CFPoint>& points, CDrawObject& object, double from, double to, double step) {
  points.clear();
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step <= 0.0 ||
      !(from + step > from) || (to - from) / step > kMaxScanSteps)
    return false;
  object.SamplePointsAtParameters(points, from, to, step);
  return points.size() >= 2;
}

double Chord(CDrawObject& object, double low, double high) {
  CFPoint a;
  CFPoint b;
  if (!object.PointAtParameter(a, low) || !object.PointAtParameter(b, high))
    return HUGE_VAL;
  return PointDistance(a, b);
}

void CentreBracket(IntersectionBracket& bracket, double t, double u, double step1, double step2) {
  bracket = {t - step1, t + step1, u - step2, u + step2};
}

// The refinement loop shared by the bounded and the near-point search, from the crossing p
// of the first pass.
bool RefineFrom(CFPoint p, IntersectionBracket& bracket, CDrawObject& first, CDrawObject& second, int n1, int n2,
                double step1, double step2, CFPoint& result, double& t1, double& t2) {
  for (int pass = 0; pass < kMaxRefinePasses; ++pass) {
    const double chord1 = Chord(first, bracket.low1, bracket.high1);
    if (chord1 > kConvergence)
      step1 = (bracket.high1 - bracket.low1) / n1;
    const double chord2 = Chord(second, bracket.low2, bracket.high2);
    if (chord2 > kConvergence)
      step2 = (bracket.high2 - bracket.low2) / n2;
    CFPoint q;
    if (!NarrowIntersectionBrackets(q, first, second, bracket, step1, step2))
      return false;
    if (PointDistance(q, p) < kConvergence && chord1 <= kConvergence && chord2 <= kConvergence) {
      result = q;
      t1 = 0.5 * (bracket.low1 + bracket.high1);
      t2 = 0.5 * (bracket.low2 + bracket.high2);
      return true;
    }
    p = q;
  }
  return false;
}

void ParameterRange(CDrawObject& object, CDrawObject& other, bool wholeRange, double& low, double& high) {
  if (wholeRange) {
    low = 0.0;
    high = 1.0;
    return;
  }
  CFRect otherExtents = other.Extents();
  low = object.GetMinExtendParameter(otherExtents);
  high = object.GetMaxExtendParameter(otherExtents);
}

}  // namespace

int SampledCurveIntersections(std::vector<CFPoint>& points, std::vector<IntersectionBracket>& brackets,
                              CDrawObject& first, CDrawObject& second, bool wholeRange) {
  double low1 = 0.0;
  double high1 = 0.0;
  double low2 = 0.0;
  double high2 = 0.0;
  ParameterRange(first, second, wholeRange, low1, high1);
  ParameterRange(second, first, wholeRange, low2, high2);
  const double h1 = std::fabs(high1 - low1) / SegmentCount(first, SamplingUse::Candidates);
  const double h2 = std::fabs(high2 - low2) / SegmentCount(second, SamplingUse::Candidates);

  std::vector<CFPoint> poly1;
  std::vector<CFPoint> poly2;
  if (!Sample(poly1, first, low1, high1, h1) || !Sample(poly2, second, low2, high2, h2))
    return int(points.size());

  ForEachPolylineCrossing(poly1, poly2, [&](const PolylineCrossing& c) {
    const double k = low1 + (c.i + c.s) * h1;
    const double l = low2 + (c.j + c.w) * h2;
    CFPoint a = c.point;
    CFPoint b = c.point;
    first.PointAtParameter(a, k);
    second.PointAtParameter(b, l);
    points.push_back(MidPoint(a, b));
    brackets.push_back({k - h1, k + h1, l - h2, l + h2});
    return true;
  });
  return int(points.size());
}

bool NarrowIntersectionBrackets(CFPoint& result, CDrawObject& first, CDrawObject& second,
                                IntersectionBracket& bracket, double step1, double step2) {
  result = CFPoint();
  std::vector<CFPoint> poly1;
  std::vector<CFPoint> poly2;
  if (!Sample(poly1, first, bracket.low1, bracket.high1, step1) ||
      !Sample(poly2, second, bracket.low2, bracket.high2, step2))
    return false;
  bool found = false;
  ForEachPolylineCrossing(poly1, poly2, [&](const PolylineCrossing& c) {
    CentreBracket(bracket, bracket.low1 + (c.i + c.s) * step1, bracket.low2 + (c.j + c.w) * step2, step1, step2);
    result = c.point;
    found = true;
    return false;
  });
  return found;
}

bool NearestSampledCrossing(CFPoint& result, CFPoint ref, CDrawObject& first, CDrawObject& second,
                            IntersectionBracket& bracket, double step1, double step2) {
  result = CFPoint();
  std::vector<CFPoint> poly1;
  std::vector<CFPoint> poly2;
  bool found = false;
  if (Sample(poly1, first, bracket.low1, bracket.high1, step1) &&
      Sample(poly2, second, bracket.low2, bracket.high2, step2)) {
    double best = 0.0;
    double t = 0.0;
    double u = 0.0;
    ForEachPolylineCrossing(poly1, poly2, [&](const PolylineCrossing& c) {
      const double d = PointDistance(c.point, ref);
      if (!found || d < best) {
        found = true;
        best = d;
        result = c.point;
        t = bracket.low1 + (c.i + c.s) * step1;
        u = bracket.low2 + (c.j + c.w) * step2;
      }
      return true;
    });
    if (found)
      CentreBracket(bracket, t, u, step1, step2);
  }
  if (!found)
    bracket = {};
  return found;
}

bool RefineCurveIntersection(IntersectionBracket bracket, CDrawObject& first, CDrawObject& second,
                             CFPoint& result, double& t1, double& t2) {
  t1 = 0.0;
  t2 = 0.0;
  const int n1 = SegmentCount(first, SamplingUse::Refinement);
  const int n2 = SegmentCount(second, SamplingUse::Refinement);
  const double step1 = (bracket.high1 - bracket.low1) / n1;
  const double step2 = (bracket.high2 - bracket.low2) / n2;
  CFPoint p;
  if (!NarrowIntersectionBrackets(p, first, second, bracket, step1, step2))
    return false;
  if (RefineFrom(p, bracket, first, second, n1, n2, step1, step2, result, t1, t2))
    return true;
  t1 = 0.0;
  t2 = 0.0;
  return false;
}

bool IntersectionNearPoint(CFPoint ref, CDrawObject& first, CDrawObject& second, CFPoint& result, double& t1,
                           double& t2, bool wholeRange1, bool wholeRange2) {
  t1 = 0.0;
  t2 = 0.0;
  const int n1 = SegmentCount(first, SamplingUse::NearPoint);
  const int n2 = SegmentCount(second, SamplingUse::NearPoint);
  IntersectionBracket bracket;
  ParameterRange(first, second, wholeRange1, bracket.low1, bracket.high1);
  ParameterRange(second, first, wholeRange2, bracket.low2, bracket.high2);
  const double step1 = (bracket.high1 - bracket.low1) / n1;
  const double step2 = (bracket.high2 - bracket.low2) / n2;
  // The opening pass samples three times finer than the later ones.
  CFPoint p;
  if (!NearestSampledCrossing(p, ref, first, second, bracket, step1 / 3.0, step2 / 3.0))
    return false;
  if (RefineFrom(p, bracket, first, second, n1, n2, step1, step2, result, t1, t2))
    return true;
  t1 = 0.0;
  t2 = 0.0;
  return false;
}

bool ApparentIntersection(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref, double& t1,
                          double& t2) {
  if (dynamic_cast<CLine*>(&first) != nullptr && dynamic_cast<CLine*>(&second) != nullptr) {
    CFPoint p0 = first.Vertex(0);
    CFPoint p1 = first.Vertex(1);
    CFPoint q0 = second.Vertex(0);
    CFPoint q1 = second.Vertex(1);
    return IntersectLines(result, p0, p1, q0, q1, t1, t2);
  }
  return IntersectionNearPoint(ref, first, second, result, t1, t2, false, false);
}

double FilletRadiusThroughPoint(CDrawObject& line1, CDrawObject& line2, CFPoint through, CFPoint pick1,
                                CFPoint pick2) {
  if (line1.GetTypeCode() != EntityType::kLine || line2.GetTypeCode() != EntityType::kLine)
    return 0.0;
  CDrawObject* l1 = &line1;
  CDrawObject* l2 = &line2;
  auto foot = [](CDrawObject& line, CFPoint p) {
    CFPoint a = line.Vertex(0);
    CFPoint b = line.Vertex(1);
    CFPoint out;
    ProjectPointOnSegment(out, a, b, p);
    return out;
  };
  CFPoint a = foot(*l1, pick1);
  CFPoint b = foot(*l2, pick2);

  CFPoint x;
  double t = 0.0;
  double u = 0.0;
  if (!ApparentIntersection(x, *l1, *l2, CFPoint(), t, u))
    return 0.0;
  const double e = PointDistance(x, through);

  CFPoint f = foot(*l1, through);
  CFPoint g = foot(*l2, through);
  if (PointDistance(g, through) < PointDistance(f, through)) {
    std::swap(l1, l2);
    std::swap(a, b);
    std::swap(f, g);
  }
  const double o = PointDistance(through, f);
  const double phi = std::fabs(std::asin(o / e));

  CFPoint reflected;
  RelativePolarPoint(reflected, x, b, PointDistance(x, b), kPi);
  double turn = std::fabs(AngleDifference(x, a, reflected));
  if (turn > kPi)
    turn = kTwoPi - turn;

  const double theta = std::acos(std::cos(phi) - std::sin(phi) * std::tan(turn / 2.0));
  const double c = std::cos(theta - phi);
  // A point on a line, at the corner or beyond the reach of the formula gives no radius.
  if (!std::isfinite(c) || !(std::fabs(1.0 - c) > kEndPointTolerance))
    return 0.0;
  const double radius = o / (1.0 - c);
  return std::isfinite(radius) ? radius : 0.0;
}
