// The point of a drawing object nearest to a given point, with the object's own 0..1
// parameter there, and distances measured along an object to a point.
#include "entities/ObjectProjection.h"

#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Vertices, curve points and chord boxes count as hit within this.
constexpr double kPointTolerance = 0.0001;
// Bisection of ParameterOfPointOnCurve stops below this half-width.
constexpr double kMinHalfWidth = 0.00001;
// The numeric search ends when |cos| of the angle at the foot is at most this.
constexpr double kPerpendicularTolerance = 0.001;
// Chords of the numeric search's first estimate and the golden-section steps after it.
constexpr int kNumericChords = 50;
constexpr int kGoldenSteps = 60;
constexpr double kLengthSampleStep = 0.01;

// Bisection from t with half-width h: moves toward the nearer of t - h and t + h.
bool BisectForPoint(double& parameter, CFPoint p, const CDrawObject& curve, double t, double h) {
  while (true) {
    CFPoint at;
    if (curve.PointAtParameter(at, t) && PointDistance(at, p) < kPointTolerance) {
      parameter = t;
      return true;
    }
    if (h < kMinHalfWidth)
      return false;
    CFPoint below;
    CFPoint above;
    const bool haveBelow = curve.PointAtParameter(below, t - h);
    const bool haveAbove = curve.PointAtParameter(above, t + h);
    const double dBelow = haveBelow ? PointDistance(below, p) : kNoDistance;
    const double dAbove = haveAbove ? PointDistance(above, p) : kNoDistance;
    if (dAbove > dBelow)
      t -= h / 2.0;
    else
      t += h / 2.0;
    h /= 2.0;
  }
}

// Where a line from `from` meets the curve at P(t): perpendicular when
// (P - from) . P' vanishes, tangent when (P - from) x P' does. Scaled to the
// lengths, so 0 is exact and the size of the answer does not matter.
bool ProjectionLineCondition(const CDrawObject& curve, const CFPoint& from, double t, bool tangent, double& value) {
  CFPoint p;
  CFPoint d;
  if (!curve.PointAtParameter(p, t) || !curve.DirectionAtParameter(d, t))
    return false;
  const double vx = p.x - from.x;
  const double vy = p.y - from.y;
  const double scale = std::hypot(vx, vy) * std::hypot(d.x, d.y);
  if (!(scale > 0.0) || !std::isfinite(scale))
    return false;
  value = (tangent ? vx * d.y - vy * d.x : vx * d.x + vy * d.y) / scale;
  return true;
}

}  // namespace

bool ParameterOfPointOnCurve(double& parameter, CFPoint p, const CDrawObject& curve) {
  if (curve.GetTypeCode() == EntityType::kComplexCurve) {
    const int n = curve.GetVertexCount();
    if (n >= 2) {
      const double spans = double(n - 1);
      for (int i = 0; i < n; ++i) {
        CFPoint v = curve.Vertex(i);
        if (PointDistance(v, p) < kPointTolerance) {
          parameter = double(i) / spans;
          return true;
        }
      }
      for (int k = 0; k + 1 < n; ++k) {
        if (BisectForPoint(parameter, p, curve, (double(k) + 0.5) / spans, 0.5 / spans))
          return true;
      }
    }
  }
  return BisectForPoint(parameter, p, curve, 0.5, 0.5);
}

bool ProjectPointOnCurveNumeric(CFPoint& result, double& parameter, CFPoint p, const CDrawObject& curve) {
  if (ParameterOfPointOnCurve(parameter, p, curve))
    return curve.PointAtParameter(result, parameter);

  // The nearest point of a fine chord polyline brackets the curve's nearest point; a
  // coarse chord scan can settle on a foot well away from it.
  double t = 0.0;
  double best = kNoDistance;
  CFPoint previous;
  bool havePrevious = false;
  for (int k = 0; k <= kNumericChords; ++k) {
    const double tk = double(k) / kNumericChords;
    CFPoint at;
    if (!curve.PointAtParameter(at, tk)) {
      havePrevious = false;
      continue;
    }
    if (havePrevious) {
      CFPoint foot;
      double fraction = 0.0;
      if (!PerpendicularFootParam(foot, previous, at, p, fraction))
        fraction = 0.0;
      fraction = std::clamp(fraction, 0.0, 1.0);
      const CFPoint near(previous.x + (at.x - previous.x) * fraction,
                         previous.y + (at.y - previous.y) * fraction);
      const double d = PointDistance(near, p);
      if (d < best) {
        best = d;
        t = tk - (1.0 - fraction) / kNumericChords;
      }
    }
    previous = at;
    havePrevious = true;
  }
  if (best == kNoDistance)
    return false;

  // Golden-section search of the distance within one chord either side.
  auto distanceAt = [&](double u) {
    CFPoint at;
    return curve.PointAtParameter(at, u) ? PointDistance(at, p) : kNoDistance;
  };
  double lo = std::max(t - 1.0 / kNumericChords, 0.0);
  double hi = std::min(t + 1.0 / kNumericChords, 1.0);
  constexpr double kGolden = 0.6180339887498949;
  double x1 = hi - kGolden * (hi - lo);
  double x2 = lo + kGolden * (hi - lo);
  double f1 = distanceAt(x1);
  double f2 = distanceAt(x2);
  for (int i = 0; i < kGoldenSteps; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = distanceAt(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = distanceAt(x2);
    }
  }
  t = (lo + hi) / 2.0;
  // The ends of the range are candidates too.
  for (double end : {0.0, 1.0}) {
    if (std::fabs(end - t) <= 1.0 / kNumericChords && distanceAt(end) < distanceAt(t))
      t = end;
  }
  CFPoint at;
  if (!curve.PointAtParameter(at, t))
    return false;
  const double dot = curve.DotWithDirectionAt(p, t);
  if (dot == kNoDistance)
    return false;
  // Not perpendicular: the nearest point is an end of the curve, which is no foot.
  if (std::fabs(dot) > kPerpendicularTolerance && PointDistance(at, p) >= kPointTolerance)
    return false;
  result = at;
  parameter = t;
  return true;
}

bool ProjectPointOnObject(CFPoint& result, double& parameter, CFPoint p, const CDrawObject& object) {
  result = CFPoint(0.0, 0.0);
  parameter = 0.0;
  return object.GetPerpendicularFoot(result, parameter, p);
}

double DistanceAlongToPoint(const CDrawObject& object, CFPoint p) {
  std::vector<CFPoint> samples;
  CFPoint at;
  // Whole steps, so the sample count does not depend on accumulated rounding.
  for (int i = 0; double(i) * kLengthSampleStep < 1.0; ++i) {
    if (object.PointAtParameter(at, double(i) * kLengthSampleStep))
      samples.push_back(at);
  }
  if (object.PointAtParameter(at, 1.0))
    samples.push_back(at);
  if (samples.size() < 2)
    return kNoDistance;

  double length = 0.0;
  size_t hit = samples.size();
  for (size_t k = 0; k + 1 < samples.size(); ++k) {
    CFPoint foot;
    if (PerpendicularFootOnLine(foot, samples[k], samples[k + 1], p) &&
        IsInSegmentBox(samples[k], samples[k + 1], foot, kPointTolerance)) {
      length += PointDistance(samples[k], foot);
      hit = k;
      break;
    }
    length += PointDistance(samples[k], samples[k + 1]);
  }
  if (object.GetTypeCode() == EntityType::kArc && hit < samples.size()) {
    // The exact length along the arc: an arc from the start through a sample before p.
    const size_t k = hit / 2;
    if (k >= 2 && k < samples.size()) {
      CFPoint centre;
      object.GetCenter(centre);
      CFPoint start;
      object.GetStartPoint(start);
      CFPoint middle;
      PolarPoint(middle, centre, PointDistance(centre, start), PointAngle(centre, samples[k]));
      CArc partial(start, middle, p, 0, 0, 0, 0);
      return partial.GetLength();
    }
  }
  return length;
}

double ArcParameterOfPoint(const CDrawObject& arc, CFPoint p) {
  const double length = arc.GetLength();
  const double along = DistanceAlongToPoint(arc, p);
  if (along == kNoDistance || length == 0.0)
    return along == kNoDistance ? kNoDistance : 0.0;
  return along / length;
}

double DistanceAlongArcToProjection(const CDrawObject& object, CFPoint p) {
  if (object.GetTypeCode() != EntityType::kArc)
    return 0.0;
  const CFPoint s = object.Vertex(0);
  const CFPoint m = object.Vertex(1);
  const CFPoint e = object.Vertex(2);
  CFPoint centre;
  object.GetCenter(centre);
  CFPoint onCircle;
  ProjectPointOnArc(onCircle, centre, s, m, e, p);
  return DistanceAlongToPoint(object, onCircle);
}

double PointToObjectDistance(CFPoint p, CFPoint& result, const CDrawObject* object) {
  if (object == nullptr)
    return -1.0;
  double parameter = 0.0;
  if (!ProjectPointOnObject(result, parameter, p, *object))
    return -1.0;
  return PointDistance(p, result);
}

// Every parameter in 0..1 where the condition holds, each found by bisection
// on a sign change between samples down to the last bit; the point of the one
// nearest `near`. A sign change across a kink is no root and is dropped.
bool SolveLineConditionOnCurve(const CDrawObject& curve, const CFPoint& from, bool tangent, const CFPoint& near,
                  CFPoint& out) {
  constexpr int kSamples = 720;
  constexpr double kRootReach = 1e-6;
  bool found = false;
  double best = 0.0;
  double a = 0.0;
  double ga = 0.0;
  bool haveA = ProjectionLineCondition(curve, from, a, tangent, ga);
  for (int i = 1; i <= kSamples; ++i) {
    const double b = double(i) / kSamples;
    double gb = 0.0;
    const bool haveB = ProjectionLineCondition(curve, from, b, tangent, gb);
    if (haveA && haveB && (ga == 0.0 || (ga < 0.0) != (gb < 0.0))) {
      double lo = a;
      double hi = b;
      double glo = ga;
      for (int k = 0; k < 200 && lo < hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        double gm = 0.0;
        if (mid <= lo || mid >= hi || !ProjectionLineCondition(curve, from, mid, tangent, gm))
          break;
        if ((gm < 0.0) == (glo < 0.0) && gm != 0.0) {
          lo = mid;
          glo = gm;
        } else {
          hi = mid;
        }
      }
      double groot = 0.0;
      CFPoint p;
      if (ProjectionLineCondition(curve, from, lo, tangent, groot) && std::fabs(groot) < kRootReach &&
          curve.PointAtParameter(p, lo) && std::isfinite(p.x) && std::isfinite(p.y)) {
        const double d = std::hypot(p.x - near.x, p.y - near.y);
        if (!found || d < best) {
          found = true;
          best = d;
          out = p;
        }
      }
    }
    a = b;
    ga = gb;
    haveA = haveB;
  }
  return found;
}

bool CurvePerpendicularFoot(const CDrawObject& curve, const CFPoint& from, CFPoint& foot) {
  double parameter = 0.0;
  if (!ProjectPointOnObject(foot, parameter, from, curve))
    return false;
  CFPoint exact;
  if (SolveLineConditionOnCurve(curve, from, false, foot, exact))
    foot = exact;
  return true;
}

CFPoint CirclePointTowards(const CFPoint& centre, double radius, const CFPoint& to) {
  const double d = std::hypot(to.x - centre.x, to.y - centre.y);
  if (!(d > 0.0))
    return CFPoint(std::nan(""), std::nan(""));
  return CFPoint(centre.x + (to.x - centre.x) * radius / d, centre.y + (to.y - centre.y) * radius / d);
}
