// Arc to bezier pieces and bezier curves to arcs.
#include "geometry/ArcBezierConversion.h"

#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this the three points of an arc count as collinear.
constexpr double kArcCollinearArea = 1e-14;
// An arc stretch of a curve never turns by more than a half turn, and a
// stretch is split no deeper than this (2^14 arcs at most).
constexpr int kMaxCurveSplitDepth = 14;
// Inner parameters at which a stretch is held against its arc.
constexpr int kCurveSamples = 16;

CFPoint Scaled(CFPoint p, double f) {
  return {p.x * f, p.y * f};
}

double Cross(CFPoint a, CFPoint b) {
  return a.x * b.y - a.y * b.x;
}

double Length(CFPoint p) {
  return std::hypot(p.x, p.y);
}

bool IsFinite(CFPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Centre, radius, start angle and signed sweep of the arc through three points.
bool ArcData(const ArcThreePoints& arc, CFPoint& centre, double& radius, double& start, double& sweep) {
  if (!IsFinite(arc.start) || !IsFinite(arc.middle) || !IsFinite(arc.end))
    return false;
  const CFPoint b = arc.middle - arc.start;
  const CFPoint c = arc.end - arc.start;
  const double d = 2.0 * Cross(b, c);
  const double scale = std::max({std::abs(b.x), std::abs(b.y), std::abs(c.x), std::abs(c.y)});
  if (scale == 0.0 || std::abs(d) <= kArcCollinearArea * scale * scale)
    return false;
  const double b2 = b.x * b.x + b.y * b.y;
  const double c2 = c.x * c.x + c.y * c.y;
  const CFPoint offset((c.y * b2 - b.y * c2) / d, (b.x * c2 - c.x * b2) / d);
  centre = arc.start + offset;
  radius = Length(offset);
  start = std::atan2(arc.start.y - centre.y, arc.start.x - centre.x);
  const double end = std::atan2(arc.end.y - centre.y, arc.end.x - centre.x);
  double ccw = std::fmod(end - start + 2.0 * kTwoPi, kTwoPi);
  // The middle point right of start-to-end: the arc runs counter-clockwise.
  sweep = d > 0.0 ? ccw : ccw - kTwoPi;
  return std::isfinite(radius) && radius > 0.0 && sweep != 0.0;
}

CFPoint CurvePoint(std::span<const CFPoint> p, double t) {
  const double s = 1.0 - t;
  if (p.size() == 4)
    return Scaled(p[0], s * s * s) + Scaled(p[1], 3.0 * s * s * t) + Scaled(p[2], 3.0 * s * t * t) +
           Scaled(p[3], t * t * t);
  return Scaled(p[0], s * s) + Scaled(p[1], 2.0 * s * t) + Scaled(p[2], t * t);
}

// The curve's direction at t; at an end where a control point coincides with
// the end the next control point gives it.
CFPoint CurveDirection(std::span<const CFPoint> p, double t) {
  const double s = 1.0 - t;
  CFPoint d;
  if (p.size() == 4)
    d = Scaled(p[1] - p[0], 3.0 * s * s) + Scaled(p[2] - p[1], 6.0 * s * t) + Scaled(p[3] - p[2], 3.0 * t * t);
  else
    d = Scaled(p[1] - p[0], 2.0 * s) + Scaled(p[2] - p[1], 2.0 * t);
  if (Length(d) > 0.0)
    return d;
  const double h = t < 0.5 ? 1e-6 : -1e-6;
  const CFPoint q = CurvePoint(p, t + h) - CurvePoint(p, t);
  return h > 0 ? q : q.Negated();
}

// Signed angle from a to b in (-pi, pi].
double AngleBetween(CFPoint a, CFPoint b) {
  return std::atan2(Cross(a, b), a.x * b.x + a.y * b.y);
}

struct StretchArc {
  ArcThreePoints arc;
  double deviation = 0.0;
  double turn = 0.0;  // half the sweep
};

// The arc through the ends of the stretch [t0, t1] and how far the curve
// strays from it.
StretchArc FitStretch(std::span<const CFPoint> p, double t0, double t1) {
  StretchArc fit;
  const CFPoint a = CurvePoint(p, t0);
  const CFPoint b = CurvePoint(p, t1);
  const CFPoint chord = b - a;
  const double length = Length(chord);
  fit.arc.start = a;
  fit.arc.end = b;
  const CFPoint m = Scaled(a + b, 0.5);
  if (length == 0.0) {
    fit.arc.middle = a;
    fit.deviation = 0.0;
    for (int i = 1; i <= kCurveSamples; ++i)
      fit.deviation = std::max(fit.deviation, Length(CurvePoint(p, t0 + (t1 - t0) * i / (kCurveSamples + 1)) - a));
    fit.turn = kPi;  // a loop: split it
    return fit;
  }
  const double alpha = 0.5 * (AngleBetween(chord, CurveDirection(p, t0)) + AngleBetween(CurveDirection(p, t1), chord));
  const CFPoint normal(-chord.y / length, chord.x / length);
  fit.turn = alpha;
  fit.arc.middle = m + Scaled(normal, 0.5 * length * std::tan(0.5 * alpha));
  const bool straight = std::abs(std::sin(alpha)) < 1e-12;
  const CFPoint centre = straight ? m : m - Scaled(normal, 0.5 * length / std::tan(alpha));
  const double radius = straight ? 0.0 : 0.5 * length / std::abs(std::sin(alpha));
  for (int i = 1; i <= kCurveSamples; ++i) {
    const CFPoint q = CurvePoint(p, t0 + (t1 - t0) * i / (kCurveSamples + 1));
    const double off = straight ? std::abs(Cross(chord, q - a)) / length : std::abs(Length(q - centre) - radius);
    fit.deviation = std::max(fit.deviation, off);
  }
  return fit;
}

void SplitToArcs(std::span<const CFPoint> p, double tolerance, double t0, double t1, int depth,
                 std::vector<ArcThreePoints>& out) {
  const StretchArc fit = FitStretch(p, t0, t1);
  if (depth >= kMaxCurveSplitDepth || (fit.deviation <= tolerance && std::abs(fit.turn) <= kHalfPi)) {
    out.push_back(fit.arc);
    return;
  }
  const double tm = 0.5 * (t0 + t1);
  SplitToArcs(p, tolerance, t0, tm, depth + 1, out);
  SplitToArcs(p, tolerance, tm, t1, depth + 1, out);
}

}  // namespace

int ArcCurveCount(BezierKind kind, double sweep) {
  if (!std::isfinite(sweep) || sweep == 0.0)
    return 0;
  const double piece = kind == BezierKind::kCubic ? kHalfPi : kPi / 8.0;
  // A quarter turn is one piece, not two for a rounding of its sweep.
  return std::max(1, int(std::ceil(std::min(std::abs(sweep), kTwoPi) / piece - 1e-9)));
}

int ArcCurveCount(BezierKind kind, const ArcThreePoints& arc) {
  CFPoint centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  return ArcData(arc, centre, radius, start, sweep) ? ArcCurveCount(kind, sweep) : 0;
}

std::vector<CFPoint> ArcToCurves(BezierKind kind, CFPoint centre, double radius, double start, double sweep) {
  std::vector<CFPoint> out;
  const int count = ArcCurveCount(kind, sweep);
  if (count == 0 || !IsFinite(centre) || !std::isfinite(radius) || radius <= 0.0 || !std::isfinite(start))
    return out;
  sweep = std::clamp(sweep, -kTwoPi, kTwoPi);
  const double piece = sweep / count;
  const auto at = [&](double angle) { return centre + CFPoint(radius * std::cos(angle), radius * std::sin(angle)); };
  const auto tangent = [&](double angle) { return CFPoint(-std::sin(angle), std::cos(angle)); };
  out.reserve(std::size_t(count * ControlPointCount(kind)));
  for (int i = 0; i < count; ++i) {
    const double a0 = start + piece * i;
    const double a1 = i + 1 == count ? start + sweep : start + piece * (i + 1);
    const CFPoint p0 = at(a0);
    const CFPoint p3 = at(a1);
    if (kind == BezierKind::kCubic) {
      const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4.0) * radius;
      out.insert(out.end(), {p0, p0 + Scaled(tangent(a0), k), p3 - Scaled(tangent(a1), k), p3});
    } else {
      const double half = 0.5 * (a1 - a0);
      const double reach = radius / std::cos(half);
      out.insert(out.end(), {p0, centre + CFPoint(reach * std::cos(a0 + half), reach * std::sin(a0 + half)), p3});
    }
  }
  return out;
}

std::vector<CFPoint> ArcToCurves(BezierKind kind, const ArcThreePoints& arc) {
  CFPoint centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  if (!ArcData(arc, centre, radius, start, sweep))
    return {};
  std::vector<CFPoint> out = ArcToCurves(kind, centre, radius, start, sweep);
  // The ends are the arc's own, bit for bit.
  if (!out.empty()) {
    out.front() = arc.start;
    out.back() = arc.end;
  }
  return out;
}

std::vector<ArcThreePoints> CurveToArcs(double tolerance, std::span<const CFPoint> controls) {
  std::vector<ArcThreePoints> out;
  if (controls.size() != 3 && controls.size() != 4)
    return out;
  bool moves = false;
  for (const CFPoint& p : controls) {
    if (!IsFinite(p))
      return out;
    moves = moves || p != controls.front();
  }
  if (!moves)
    return out;
  if (!(tolerance > 0.0) || !std::isfinite(tolerance))
    tolerance = 0.001;
  SplitToArcs(controls, tolerance, 0.0, 1.0, 0, out);
  return out;
}

double BezierArcTolerance(int percent) {
  if (percent >= 50 && percent <= 100)
    return (101 - percent) * 0.0005 + 0.001;
  if (percent >= 20 && percent <= 49)
    return (50 - percent) * 0.0025 + 0.025;
  return 0.001;
}
