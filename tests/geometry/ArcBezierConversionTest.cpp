// Arcs to cubic and quadratic pieces and back: the 4/3 tan(t/4) construction's known
// deviation, exact centres after a round trip, and curves to arcs within the tolerance.
#include "geometry/ArcBezierConversion.h"

#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace arc_bezier_conversion_test {

// Angles are in radians, counter-clockwise from the positive x axis. Cosines and sines round, so
// At({0, 0}, 1, kHalfPi) has an x near 6e-17 rather than 0; the tests therefore compare end points
// with the stored arc points and not with literals.
CFPoint At(CFPoint c, double r, double a) {
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// The sign of the sweep reaches the code under test only through the order of the three points. A
// sweep of kHalfPi from 0 on the unit circle gives (1, 0), (0.7071, 0.7071), (0, 1); a negative
// sweep runs clockwise.
ArcThreePoints Arc(CFPoint c, double r, double start, double sweep) {
  return {At(c, r, start), At(c, r, start + sweep / 2), At(c, r, start + sweep)};
}

// The number of points picks the degree: four are a cubic, any other number is read as a quadratic
// from the first three, so p needs at least three points. At t = 0 and t = 1 finite controls give
// the first and last point exactly.
CFPoint Eval(std::span<const CFPoint> p, double t) {
  const double s = 1 - t;
  if (p.size() == 4)
    return {s * s * s * p[0].x + 3 * s * s * t * p[1].x + 3 * s * t * t * p[2].x + t * t * t * p[3].x,
            s * s * s * p[0].y + 3 * s * s * t * p[1].y + 3 * s * t * t * p[2].y + t * t * t * p[3].y};
  return {s * s * p[0].x + 2 * s * t * p[1].x + t * t * p[2].x, s * s * p[0].y + 2 * s * t * p[1].y + t * t * p[2].y};
}

// The circle through three points, by the textbook formula (not the code's).
void Circumcircle(const ArcThreePoints& a, CFPoint& centre, double& radius) {
  const double ax = a.start.x, ay = a.start.y, bx = a.middle.x, by = a.middle.y, cx = a.end.x, cy = a.end.y;
  // Four times the signed area of the triangle. For (1, 0), (0, 1), (-1, 0) it is 4 and the centre
  // comes out at (0, 0). Collinear points make it 0, so callers pass only points that span a real
  // triangle.
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  centre = {(a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
            (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d};
  radius = std::hypot(ax - centre.x, ay - centre.y);
}

// Largest |distance to centre - radius| over the pieces, densely sampled.
double MaxRadialDeviation(const std::vector<CFPoint>& controls, int perCurve, CFPoint c, double r) {
  double worst = 0;
  // Pieces do not share storage: a joint is stored twice, as the last point of one piece and the
  // first of the next, so the step is perCurve and not perCurve - 1.
  for (std::size_t i = 0; i + perCurve <= controls.size(); i += perCurve) {
    const std::span<const CFPoint> piece(controls.data() + i, std::size_t(perCurve));
    for (int k = 0; k <= 20000; ++k) {
      const CFPoint q = Eval(piece, k / 20000.0);
      // The absolute value makes a stray inside the circle count as much as one outside.
      worst = std::max(worst, std::abs(std::hypot(q.x - c.x, q.y - c.y) - r));
    }
  }
  return worst;
}

TEST(ArcBezierConversion, QuarterArcOfRadiusOneDeviatesByThePublishedAmountAndComesBackExactly) {
  const ArcThreePoints arc = Arc({0, 0}, 1, 0, kHalfPi);
  ASSERT_EQ(ArcCurveCount(BezierKind::kCubic, arc), 1);
  const std::vector<CFPoint> cubic = ArcToCurves(BezierKind::kCubic, arc);
  ASSERT_EQ(cubic.size(), 4u);
  // k = 4/3 tan(pi/8) = 0.5522847...; the curve's worst point, at t = 1/2, lies 2.7253e-4 outside.
  EXPECT_NEAR(cubic[1].y, 4.0 / 3.0 * std::tan(kPi / 8), 1e-15);
  EXPECT_NEAR(MaxRadialDeviation(cubic, 4, {0, 0}, 1), 2.7253e-4, 1e-6);

  // BezierArcTolerance(100) is 0.0015, well above the 2.7e-4 by which the cubic strays, so a
  // single arc is enough.
  const std::vector<ArcThreePoints> back = CurveToArcs(BezierArcTolerance(100), cubic);
  ASSERT_EQ(back.size(), 1u);
  CFPoint centre;
  double radius = 0;
  // At t = 1/2 both coordinates of the cubic are (4 + 3k) / 8 = 0.7071, a point of the circle. An
  // arc through that point and the two ends has the original centre, which is why 1e-9 can be
  // asked here although the curve strays by far more elsewhere.
  Circumcircle(back[0], centre, radius);
  EXPECT_NEAR(centre.x, 0, 1e-9);
  EXPECT_NEAR(centre.y, 0, 1e-9);
  EXPECT_NEAR(radius, 1, 1e-9);
  // The ends are compared exactly: they must be carried through both conversions and not
  // recomputed from centre and angle.
  EXPECT_EQ(back[0].start, arc.start);
  EXPECT_EQ(back[0].end, arc.end);
}

// One arc with its expected piece counts: a cubic for each started quarter turn, a quadratic for
// each started sixteenth. 30 degrees is 1.33 sixteenths, hence 1 and 2. An exact quarter must stay
// at 1 and 4 even though its sweep is recovered from rounded points.
struct ArcCase {
  const char* what;
  CFPoint centre;
  double radius;
  double start;
  // Signed, in radians: negative runs clockwise. The counts depend on its size only.
  double sweep;
  int cubics;
  int quadratics;
};

TEST(ArcBezierConversion, ArcsOfEverySweepBecomeJoinedPiecesNearTheCircleAndComeBack) {
  const ArcCase cases[] = {
      {"30 degrees", {2, 3}, 5, 0.3, kPi / 6, 1, 2},
      {"a quarter, clockwise", {-1, 4}, 2, 1.0, -kHalfPi, 1, 4},
      {"a half", {0, 0}, 10, kHalfPi, kPi, 2, 8},
      {"three quarters, clockwise", {100, -50}, 0.5, -2.0, -3 * kHalfPi, 3, 12},
      {"almost a whole turn", {7, 7}, 3, 0.0, kTwoPi - 0.01, 4, 16},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ArcThreePoints arc = Arc(c.centre, c.radius, c.start, c.sweep);
    for (const BezierKind kind : {BezierKind::kCubic, BezierKind::kQuadratic}) {
      const int n = ControlPointCount(kind);
      const int expected = kind == BezierKind::kCubic ? c.cubics : c.quadratics;
      EXPECT_EQ(ArcCurveCount(kind, arc), expected);
      const std::vector<CFPoint> controls = ArcToCurves(kind, arc);
      // Stops the test on a wrong size, since front(), back() and the slices below rely on whole
      // pieces being there.
      ASSERT_EQ(controls.size(), std::size_t(expected * n));
      EXPECT_EQ(controls.front(), arc.start);
      EXPECT_EQ(controls.back(), arc.end);
      for (std::size_t i = n; i < controls.size(); i += n)
        EXPECT_EQ(controls[i], controls[i - 1]) << "piece " << i / n << " starts where the last ends";
      // A cubic per quarter turn strays 2.73e-4 of the radius at most, a quadratic per
      // sixteenth 1.93e-4.
      const double bound = (kind == BezierKind::kCubic ? 2.73e-4 : 1.93e-4) * c.radius;
      EXPECT_LT(MaxRadialDeviation(controls, n, c.centre, c.radius), bound);
      // The middle point of each piece lies between its ends, on the arc's side.
      const double tolerance = BezierArcTolerance(100) * c.radius;
      for (std::size_t i = 0; i < controls.size(); i += n) {
        const std::vector<ArcThreePoints> back =
            CurveToArcs(tolerance, std::span<const CFPoint>(controls.data() + i, std::size_t(n)));
        // Without this an empty result would skip the loop below and pass unnoticed.
        ASSERT_FALSE(back.empty());
        for (const ArcThreePoints& a : back) {
          CFPoint centre;
          double radius = 0;
          Circumcircle(a, centre, radius);
          // Cubic pieces come back on the very circle; quadratic ones within their deviation.
          const double exact = kind == BezierKind::kCubic ? 1e-9 * c.radius : 2 * bound;
          EXPECT_NEAR(centre.x, c.centre.x, exact + 1e-9);
          EXPECT_NEAR(centre.y, c.centre.y, exact + 1e-9);
          EXPECT_NEAR(radius, c.radius, exact + 1e-9);
        }
      }
    }
  }
}

// Three collinear or coincident points fix no circle, and a NaN must not leak into the output.
// Each case has to end in a count of 0 or an empty vector.
TEST(ArcBezierConversion, DegenerateArcsAndCurvesGiveNothing) {
  const ArcThreePoints collinear{{0, 0}, {1, 1}, {2, 2}};
  const ArcThreePoints coincident{{1, 1}, {1, 1}, {1, 1}};
  const ArcThreePoints notFinite{{0, 0}, {NAN, 1}, {2, 0}};
  for (const ArcThreePoints& arc : {collinear, coincident, notFinite}) {
    EXPECT_EQ(ArcCurveCount(BezierKind::kCubic, arc), 0);
    EXPECT_TRUE(ArcToCurves(BezierKind::kQuadratic, arc).empty());
  }
  // These calls give the circle by numbers instead of three points: first with radius 0, then with
  // nothing to sweep.
  EXPECT_TRUE(ArcToCurves(BezierKind::kCubic, {0, 0}, 0.0, 0, 1).empty());
  EXPECT_TRUE(ArcToCurves(BezierKind::kCubic, {0, 0}, 1.0, 0, 0).empty());
  const std::vector<CFPoint> point(4, CFPoint(3, 3));
  EXPECT_TRUE(CurveToArcs(0.001, point).empty());
  // Two points are neither a quadratic nor a cubic, so the size itself is refused.
  const std::vector<CFPoint> two{{0, 0}, {1, 1}};
  EXPECT_TRUE(CurveToArcs(0.001, two).empty());
  const std::vector<CFPoint> broken{{0, 0}, {1, INFINITY}, {2, 0}};
  EXPECT_TRUE(CurveToArcs(0.001, broken).empty());
}

// Distance from q to the arc through a's three points (to its circle within the
// sweep, else to the nearer end).
double DistanceToArc(const ArcThreePoints& a, CFPoint q) {
  const double cross = (a.middle.x - a.start.x) * (a.end.y - a.start.y) - (a.middle.y - a.start.y) * (a.end.x - a.start.x);
  const double ends = std::min(std::hypot(q.x - a.start.x, q.y - a.start.y), std::hypot(q.x - a.end.x, q.y - a.end.y));
  // Nearly collinear points would make Circumcircle divide by almost nothing, so the arc is
  // measured as the straight segment between its ends. Clamping t to 0..1 keeps the foot on the
  // segment; the ends must differ, or len2 is 0.
  if (std::abs(cross) < 1e-15) {
    const double dx = a.end.x - a.start.x, dy = a.end.y - a.start.y;
    const double len2 = dx * dx + dy * dy;
    const double t = std::clamp(((q.x - a.start.x) * dx + (q.y - a.start.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(q.x - a.start.x - t * dx, q.y - a.start.y - t * dy);
  }
  CFPoint c;
  double r = 0;
  Circumcircle(a, c, r);
  const auto angle = [&](CFPoint p) { return std::atan2(p.y - c.y, p.x - c.x); };
  // atan2 results differ by at least -2 pi, so adding 4 pi keeps the argument of fmod positive and
  // the result in [0, 2 pi). From 3 to -3: -6 + 12.566 = 6.566, which leaves 0.283.
  const auto ccw = [](double from, double to) { return std::fmod(to - from + 4 * kPi, kTwoPi); };
  const bool counter = cross > 0;  // middle right of start-to-end: counter-clockwise
  // A clockwise arc covers the same points as the counter-clockwise one from its end to its start,
  // so both angles are then measured from the end.
  const double sweep = counter ? ccw(angle(a.start), angle(a.end)) : ccw(angle(a.end), angle(a.start));
  const double at = counter ? ccw(angle(a.start), angle(q)) : ccw(angle(a.end), angle(q));
  if (at <= sweep)
    return std::abs(std::hypot(q.x - c.x, q.y - c.y) - r);
  return ends;
}

TEST(ArcBezierConversion, CurvesBecomeChainsOfArcsWithinTheTolerance) {
  const std::vector<std::vector<CFPoint>> curves = {
      {{0, 0}, {3, 6}, {7, -6}, {10, 0}},    // an S
      {{0, 0}, {10, 0}, {0, 10}, {10, 10}},  // a sharp bend
      {{0, 0}, {5, 8}, {10, 0}},             // a quadratic hump
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}},      // straight
      {{0, 0}, {0, 0}, {5, 5}, {10, 0}},     // first control on the start
  };
  for (std::size_t k = 0; k < curves.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<CFPoint>& curve = curves[k];
    std::size_t previous = 0;
    // From coarse to fine (0.1, 0.0265, 0.0015), the order the comparison with previous depends
    // on.
    for (const int percent : {20, 50, 100}) {
      const double tolerance = BezierArcTolerance(percent);
      const std::vector<ArcThreePoints> arcs = CurveToArcs(tolerance, curve);
      ASSERT_FALSE(arcs.empty());
      EXPECT_EQ(arcs.front().start, curve.front());
      EXPECT_EQ(arcs.back().end, curve.back());
      for (std::size_t i = 1; i < arcs.size(); ++i)
        EXPECT_EQ(arcs[i].start, arcs[i - 1].end);
      double worst = 0;
      for (int s = 0; s <= 2000; ++s) {
        const CFPoint q = Eval(curve, s / 2000.0);
        // For each curve point the nearest arc counts, and the worst of these is kept. This
        // measures how far the curve strays from the chain, not the reverse.
        double nearest = INFINITY;
        for (const ArcThreePoints& a : arcs)
          nearest = std::min(nearest, DistanceToArc(a, q));
        worst = std::max(worst, nearest);
      }
      // The 5 percent allows for a fit that checks the curve at other points than the 2001 sampled
      // here.
      EXPECT_LE(worst, tolerance * 1.05) << percent << "%";
      EXPECT_GE(arcs.size(), previous) << "a finer tolerance never needs fewer arcs";
      previous = arcs.size();
    }
  }
}

TEST(ArcBezierConversion, AccuracyPercentagesGiveTheirTolerances) {
  // 50, 75 and 100 lie on one line, 0.0005 less for each percent: 0.0265 - 25 * 0.0005 = 0.014.
  // Values outside 20 to 100 are not clamped to the nearer end; they give 0.001, finer than 100
  // percent does.
  const std::pair<int, double> table[] = {{100, 0.0015}, {50, 0.0265}, {49, 0.0275}, {20, 0.1},
                                          {75, 0.014},   {19, 0.001},  {101, 0.001}, {-5, 0.001}};
  for (const auto& [percent, tolerance] : table)
    EXPECT_NEAR(BezierArcTolerance(percent), tolerance, 1e-15) << percent;
}

}  // namespace arc_bezier_conversion_test
