// Ellipse and elliptical-arc geometry.
#include "geometry/EllipseGeometry.h"

#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"

#include <array>
#include <cmath>

namespace {

// On-axis test of the parameter of a point (on the cosine of the angle to the a axis).
constexpr double kOnAxisTolerance = 1e-10;
// A radicand this close to 0 counts as 0 (the point sits at the x extreme).
constexpr double kZeroRadicand = 0.0001;
// Stand-in for a zero denominator of the half-angle solution.
constexpr double kZeroDenominator = 0.0001;
// Closed-form parameters farther than this from the point fall back to sampling.
constexpr double kClosedFormMiss = 0.01;
constexpr double kSampleHit = 0.001;
constexpr int kParameterSamples = 32;
// Degenerate ellipse of the line crossing (on a^2 b^2).
constexpr double kDegenerateAxes = 1e-10;
// Lines through axes below 1 are scaled by this many times their length first.
constexpr double kSmallEllipseScale = 25.0;
// Box test of the arc-end crossings, whole-ellipse sweep and end matches.
constexpr double kArcTolerance = 0.0001;

// Distance from a to b counter-clockwise, in [0, 2 pi).
double CcwTurn(double a, double b) {
  double d = std::fmod(b - a, kTwoPi);
  if (d < 0.0)
    d += kTwoPi;
  return d;
}

// True when angle lies in the counter-clockwise sweep from start to end or within tol of
// either end.
bool AngleInSweepOrNearEnd(double start, double end, double angle, double tol) {
  auto near = [tol](double u, double v) {
    const double d = CcwTurn(u, v);
    return d < tol || kTwoPi - d < tol;
  };
  if (near(angle, start) || near(angle, end))
    return true;
  return CcwTurn(start, angle) <= CcwTurn(start, end);
}

// Start angle and sweep (made non-negative once) of the circle arc through p1, p2, p3
// about the centre; true when it runs counter-clockwise from p1 to p3.
bool ArcAnglesThroughTolerant(double& start, double& sweep, CFPoint centre, CFPoint p1, CFPoint p2,
                              CFPoint p3) {
  const double a1 = PointAngle(centre, p1);
  const double a2 = PointAngle(centre, p2);
  const double a3 = PointAngle(centre, p3);
  bool forward = AngleInSweepOrNearEnd(a1, a3, a2, kArcTolerance);
  start = forward ? a1 : a3;
  sweep = forward ? a3 - a1 : a1 - a3;
  if (sweep < 0.0)
    sweep += kTwoPi;
  return forward;
}

// The crossing of the ray centre-far with the ellipse that lies between them.
bool CrossingOnRay(CFPoint& out, CFPoint centre, CFPoint far, double a, double b, double rotation) {
  std::array<CFPoint, 2> crossings;
  if (IntersectLineEllipse(crossings, centre, far, centre, a, b, rotation) == 0)
    return false;
  out = IsInSegmentBox(centre, far, crossings[0], kArcTolerance) ? crossings[0] : crossings[1];
  return true;
}

// The parameters of the ellipse points toward the circle arc's start alpha and end
// alpha + sigma.
bool ArcEndParameters(double& t1, double& t2, CFPoint centre, double a, double b, double rotation, double alpha,
                      double sigma) {
  const double reach = 2.0 * (a + b);
  CFPoint f1;
  CFPoint f2;
  PolarPoint(f1, centre, reach, alpha);
  PolarPoint(f2, centre, reach, alpha + sigma);
  CFPoint x1;
  CFPoint x2;
  if (!CrossingOnRay(x1, centre, f1, a, b, rotation) || !CrossingOnRay(x2, centre, f2, a, b, rotation))
    return false;
  int failed1 = 0;
  int failed2 = 0;
  t1 = EllipseParameterOfPoint(centre, a, b, rotation, x1, failed1);
  t2 = EllipseParameterOfPoint(centre, a, b, rotation, x2, failed2);
  return failed1 == 0 && failed2 == 0;
}

void ToCircleDirections(CFPoint& s2, CFPoint& m2, CFPoint& e2, CFPoint centre, double reach, CFPoint s, CFPoint m,
                        CFPoint e) {
  RelativePolarPoint(s2, centre, s, reach, 0.0);
  RelativePolarPoint(m2, centre, m, reach, 0.0);
  RelativePolarPoint(e2, centre, e, reach, 0.0);
}

}  // namespace

void EllipseFromVertices(CFPoint& centre, double& a, double& b, double& rotation, CFPoint p0, CFPoint p1,
                         CFPoint /*p2*/, CFPoint p3) {
  centre = MidPoint(p0, p1);
  rotation = PointAngle(centre, p1);
  a = PointDistance(centre, p1);
  b = PointDistance(centre, p3);
}

CFPoint EllipsePoint(CFPoint centre, double a, double b, double rotation, double t) {
  const double co = std::cos(rotation);
  const double si = std::sin(rotation);
  const double ct = std::cos(t);
  const double st = std::sin(t);
  return {centre.x + a * ct * co - b * st * si, centre.y + a * ct * si + b * st * co};
}

CFPoint EllipseDerivative(double a, double b, double rotation, double t) {
  const double co = std::cos(rotation);
  const double si = std::sin(rotation);
  const double ct = std::cos(t);
  const double st = std::sin(t);
  return {-a * st * co - b * ct * si, b * ct * co - a * st * si};
}

double EllipseParameterOfPoint(CFPoint centre, double a, double b, double rotation, CFPoint p, int& failed) {
  failed = 0;
  const CFPoint q = p - centre;
  const CFPoint origin;
  const CFPoint u(std::cos(rotation), std::sin(rotation));
  CFPoint w;
  UnitDirection(w, origin, q);
  // Near the axis and near the ends of the x range the answers below lose
  // digits (the axis test is an angle tolerance; the closed form takes a
  // square root of a nearly cancelled radicand); a point on the ellipse gives
  // its eccentric angle exactly in the ellipse's own frame.
  const auto orCloserOwnAngle = [&](double t) {
    const double own = std::atan2(a * (q.y * u.x - q.x * u.y), b * DotProduct(q, u));
    return PointDistance(q, EllipsePoint(origin, a, b, rotation, own)) <
                   PointDistance(q, EllipsePoint(origin, a, b, rotation, t))
               ? own
               : t;
  };
  const double along = DotProduct(u, w);
  if (std::fabs(std::fabs(along) - 1.0) < kOnAxisTolerance)
    return orCloserOwnAngle(along > 0.0 ? 0.0 : kPi);

  // x(t) = X by the half-angle substitution tan(t / 2).
  const double co = u.x;
  const double si = u.y;
  const double X = q.x;
  double D = 4.0 * a * a * co * co + 4.0 * b * b * si * si - 4.0 * X * X;
  if (std::fabs(D) < kZeroRadicand) {
    D = 0.0;
  } else if (D < 0.0) {
    failed = 1;
    return 0.0;
  }
  const double V = std::sqrt(D);
  const double W = -2.0 * b * si;
  const double Y = X + a * co;
  const double k = 2.0 * Y == 0.0 ? 1.0 / kZeroDenominator : 1.0 / (2.0 * Y);
  const double t1 = 2.0 * std::atan(k * (V + W));
  const double t2 = 2.0 * std::atan(k * (W - V));
  const double d1 = PointDistance(q, EllipsePoint(origin, a, b, rotation, t1));
  const double d2 = PointDistance(q, EllipsePoint(origin, a, b, rotation, t2));
  const double best = d2 > d1 ? d1 : d2;
  double result = d2 > d1 ? t1 : t2;
  if (best > kClosedFormMiss) {
    double smallest = 3.4028234663852886e38;
    const double step = kTwoPi / kParameterSamples;
    for (int i = 0; i <= kParameterSamples; ++i) {
      const double t = i * step;
      const double d = PointDistance(q, EllipsePoint(origin, a, b, rotation, t));
      if (d < smallest) {
        smallest = d;
        result = t;
      }
      if (smallest < kSampleHit)
        break;
    }
  }
  return orCloserOwnAngle(result);
}

int IntersectLineEllipse(std::span<CFPoint, 2> out, CFPoint p1, CFPoint p2, CFPoint centre, double a, double b,
                         double rotation) {
  double s = 1.0;
  if (a < 1.0 && b < 1.0)
    s = kSmallEllipseScale * PointDistance(p1, p2);
  p1 = MultiplyPoint(p1, s);
  p2 = MultiplyPoint(p2, s);
  centre = MultiplyPoint(centre, s);
  a *= s;
  b *= s;
  const double a2 = a * a;
  const double b2 = b * b;
  if (std::fabs(a2 * b2) < kDegenerateAxes)
    return 0;

  // Into the frame of the axis-aligned ellipse at the origin and back.
  const double co = std::cos(rotation);
  const double si = std::sin(rotation);
  auto toLocal = [&](CFPoint p) {
    const CFPoint d = p - centre;
    return CFPoint(d.x * co + d.y * si, -d.x * si + d.y * co);
  };
  auto toWorld = [&](double x, double y) {
    return CFPoint((x * co - y * si + centre.x) / s, (x * si + y * co + centre.y) / s);
  };
  const CFPoint q1 = toLocal(p1);
  const CFPoint q2 = toLocal(p2);

  const double dx = q1.x - q2.x;
  const double dy = q1.y - q2.y;
  if (dx == 0.0 && dy != 0.0) {
    // A line across the a axis is solved exactly; the first point lies toward q1 - q2
    // along y.
    const double x = q2.x;
    const double radicand = 1.0 - x * x / a2;
    if (!(radicand > 0.0))
      return 0;
    const double y = std::fabs(b) * std::sqrt(radicand);
    const double first = dy > 0.0 ? y : -y;
    out[0] = toWorld(x, first);
    out[1] = toWorld(x, -first);
    return 2;
  }
  const double m = dy / (dx == 0.0 ? kZeroDenominator : dx);
  const double c = q2.y - q2.x * m;
  const double qa = (m * m * a2 + b2) / (a2 * b2);
  const double qb = 2.0 * m * c / b2;
  const double qc = (c * c * a2 - a2 * b2) / (a2 * b2);
  std::array<double, 2> roots{};
  if (SolveQuadratic(roots, qa, qb, qc) == 0)
    return 0;
  const double root = std::sqrt(qb * qb - 4.0 * qa * qc);
  const double x1 = (root - qb) / (2.0 * qa);
  const double x2 = (-qb - root) / (2.0 * qa);
  out[0] = toWorld(x1, m * x1 + c);
  out[1] = toWorld(x2, m * x2 + c);
  return 2;
}

bool EllipsePointToward(CFPoint& out, CFPoint centre, double a, double b, double rotation, CFPoint toward) {
  std::array<CFPoint, 2> crossings;
  if (IntersectLineEllipse(crossings, centre, toward, centre, a, b, rotation) == 0)
    return false;
  NearerPoint(out, toward, crossings[0], crossings[1]);
  return true;
}

bool EllArcParamsFrom3Points(double& start, double& sweep, CFPoint centre, double a, double b, double rotation,
                             CFPoint s, CFPoint m, CFPoint e) {
  CFPoint s2;
  CFPoint m2;
  CFPoint e2;
  ToCircleDirections(s2, m2, e2, centre, a + b, s, m, e);
  double alpha = 0.0;
  double sigma = 0.0;
  ArcStartAndSweep(alpha, sigma, centre, s2, m2, e2);
  double t1 = 0.0;
  double t2 = 0.0;
  if (!ArcEndParameters(t1, t2, centre, a, b, rotation, alpha, sigma))
    return false;
  start = t1;
  sweep = WithoutManyTurns(t2 - t1, kTwoPi);
  while (sweep < 0.0)
    sweep += kTwoPi;
  if (std::fabs(sweep - kTwoPi) < kArcTolerance)
    sweep = 0.0;
  return true;
}

bool EllArcParamsFromVertices(double& start, double& sweep, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint s,
                              CFPoint m, CFPoint e) {
  CFPoint centre;
  double a = 0.0;
  double b = 0.0;
  double rotation = 0.0;
  EllipseFromVertices(centre, a, b, rotation, p0, p1, p2, p3);
  return EllArcParamsFrom3Points(start, sweep, centre, a, b, rotation, s, m, e);
}

bool EllArcParamsFromEnds(double& start, double& sweep, CFPoint centre, double a, double b, double rotation, CFPoint s,
                          CFPoint m, CFPoint e) {
  CFPoint s2;
  CFPoint m2;
  CFPoint e2;
  ToCircleDirections(s2, m2, e2, centre, a + b, s, m, e);
  double alpha = 0.0;
  double sigma = 0.0;
  ArcAnglesThroughTolerant(alpha, sigma, centre, s2, m2, e2);
  double t1 = 0.0;
  double t2 = 0.0;
  if (!ArcEndParameters(t1, t2, centre, a, b, rotation, alpha, sigma))
    return false;
  start = t1;
  sweep = t2 - t1;
  if (sweep < 0.0)
    sweep += kTwoPi;
  if (start < 0.0)
    start += kTwoPi;
  const CFPoint q = EllipsePoint(centre, a, b, rotation, start);
  const double g = PointDistance(s, q);
  const double h = PointDistance(e, q);
  if (!(g < kArcTolerance || h < kArcTolerance))
    return false;
  if (g > h) {
    start += sweep;
    sweep = -sweep;
  }
  return true;
}
