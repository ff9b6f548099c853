// Tests of the ellipse geometry: axis ends, parameters of points, line crossings and the
// parameter ranges of elliptical arcs.
#include "geometry/EllipseGeometry.h"

#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

// Swapping the first two points leaves centre and lengths alone but turns the rotation by half a
// turn, because it is the direction from the centre to the second point: 0 towards (2, 0), pi
// towards (-2, 0).
TEST(EllipseGeometryTest, FromVertices) {
  CFPoint c;
  double a = 0;
  double b = 0;
  double rot = 0;
  EllipseFromVertices(c, a, b, rot, {-2, 0}, {2, 0}, {0, 1}, {0, -1});
  EXPECT_EQ(c, CFPoint(0, 0));
  EXPECT_DOUBLE_EQ(a, 2);
  EXPECT_DOUBLE_EQ(b, 1);
  EXPECT_DOUBLE_EQ(rot, 0);
  EllipseFromVertices(c, a, b, rot, {2, 0}, {-2, 0}, {0, 1}, {0, -1});
  EXPECT_DOUBLE_EQ(rot, kPi);
}

TEST(EllipseGeometryTest, PointAndDerivativeAgree) {
  const CFPoint c(1, -2);
  for (double t : {-2.0, 0.0, 0.3, 1.7, 4.0}) {
    const double h = 1e-6;
    // The central difference has an error of about h squared, so 1e-6 leaves ample room. The
    // derivative takes no centre, since a constant offset drops out of it.
    const CFPoint numeric = MultiplyPoint(EllipsePoint(c, 3, 1.5, 0.6, t + h) - EllipsePoint(c, 3, 1.5, 0.6, t - h),
                                          1 / (2 * h));
    ExpectNearPoint(EllipseDerivative(3, 1.5, 0.6, t), numeric, 1e-6);
  }
  // With a quarter turn the a axis end (3, 0) becomes (0, 3), and adding the centre (1, -2) gives
  // (1, 1).
  ExpectNearPoint(EllipsePoint(c, 3, 1.5, kHalfPi, 0), {1, 1});
}

TEST(EllipseGeometryTest, ParameterOfPointCases) {
  // Starting at -1 shows that success writes 0 rather than leaving the flag untouched.
  int failed = -1;
  EXPECT_EQ(EllipseParameterOfPoint({0, 0}, 2, 1, 0, {2, 0}, failed), 0.0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(EllipseParameterOfPoint({0, 0}, 2, 1, 0, {-2, 0}, failed), kPi);
  EXPECT_NEAR(EllipseParameterOfPoint({0, 0}, 2, 1, 0, {0, 1}, failed), kHalfPi, 1e-9);
  // Parameters below the a axis come back negative, while the far end of the axis is +pi.
  EXPECT_NEAR(EllipseParameterOfPoint({0, 0}, 2, 1, 0, {0, -1}, failed), -kHalfPi, 1e-9);
  // The x of 3 lies beyond the half axis 2, so no parameter fits: the flag becomes 1 and the
  // result is 0.
  EXPECT_EQ(EllipseParameterOfPoint({0, 0}, 2, 1, 0, {3, 0.5}, failed), 0.0);
  EXPECT_EQ(failed, 1);
  // A degenerate ellipse gives a finite answer.
  const double t = EllipseParameterOfPoint({0, 0}, 0, 0, 0, {0, 0}, failed);
  EXPECT_TRUE(std::isfinite(t));
}

TEST(EllipseGeometryTest, ParameterOfPointInvertsPointOnRotatedEllipses) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const CFPoint c(10 * unit(rng) - 5, 10 * unit(rng) - 5);
    const double a = 0.5 + 50 * unit(rng);
    const double b = 0.5 + 50 * unit(rng);
    const double rot = kTwoPi * unit(rng);
    // A third of the points lie near an end of the x range, where the closed
    // form from x alone is ill-conditioned, and a third near an axis, which
    // the axis test takes within an angle tolerance.
    const double near = 1e-4 * (unit(rng) - 0.5);
    // The atan2 term is where dx/dt = -a sin t cos rot - b cos t sin rot vanishes, an end of the x
    // range. In the axis branch i = 1 gives pi and i = 4 gives 0, each shifted by at most 5e-5.
    const double t = i % 3 == 0   ? std::atan2(-b * std::sin(rot), a * std::cos(rot)) + near
                     : i % 3 == 1 ? (i % 2 == 0 ? 0.0 : kPi) + near
                                  : kTwoPi * unit(rng) - kPi;
    const CFPoint p = EllipsePoint(c, a, b, rot, t);
    int failed = 0;
    const double found = EllipseParameterOfPoint(c, a, b, rot, p, failed);
    ASSERT_EQ(failed, 0);
    // Points are compared, not parameters, because equal points may have parameters a full turn
    // apart. The tolerance grows with the size of the ellipse.
    ExpectNearPoint(EllipsePoint(c, a, b, rot, found), p, 1e-9 * (a + b));
  }
}

TEST(EllipseGeometryTest, IntersectLineEllipseCases) {
  std::array<CFPoint, 2> out;
  // At x = 1 the ellipse gives y squared = 1 - 1/4 = 0.75. The upward line lists the lower
  // crossing first.
  ASSERT_EQ(IntersectLineEllipse(out, {1, -5}, {1, 5}, {0, 0}, 2, 1, 0), 2);
  ExpectNearPoint(out[0], {1, -std::sqrt(0.75)}, 1e-4);
  ExpectNearPoint(out[1], {1, std::sqrt(0.75)}, 1e-4);
  // The same line given downwards lists the crossings the other way round.
  ASSERT_EQ(IntersectLineEllipse(out, {1, 5}, {1, -5}, {0, 0}, 2, 1, 0), 2);
  ExpectNearPoint(out[0], {1, std::sqrt(0.75)}, 1e-12);
  // A short vertical line is still exact.
  ASSERT_EQ(IntersectLineEllipse(out, {1, 0}, {1, 0.001}, {0, 0}, 2, 1, 0), 2);
  // The crossing at y 0.866 lies far outside the two given points, so they define an unbounded
  // line, not a segment.
  ExpectNearPoint(out[1], {1, std::sqrt(0.75)}, 1e-12);

  EXPECT_EQ(IntersectLineEllipse(out, {-5, 1}, {5, 1}, {0, 0}, 2, 1, 0), 0);  // touching
  ASSERT_EQ(IntersectLineEllipse(out, {-5, 0.999}, {5, 0.999}, {0, 0}, 2, 1, 0), 2);
  const double x = 2 * std::sqrt(1 - 0.999 * 0.999);
  // For this left-to-right line the crossing farther along comes first, unlike the vertical lines
  // above, so callers can't assume one order for both.
  ExpectNearPoint(out[0], {x, 0.999});
  ExpectNearPoint(out[1], {-x, 0.999});

  // This is the same unbounded line as in the next call, but its points are 0.02 apart instead of
  // 10, and that alone changes the count from 2 to 0.
  EXPECT_EQ(IntersectLineEllipse(out, {-0.01, 0}, {0.01, 0}, {0, 0}, 0.001, 0.0005, 0), 0);
  ASSERT_EQ(IntersectLineEllipse(out, {-5, 0}, {5, 0}, {0, 0}, 0.001, 0.0005, 0), 2);
  ExpectNearPoint(out[0], {0.001, 0}, 1e-12);
  ExpectNearPoint(out[1], {-0.001, 0}, 1e-12);
  EXPECT_EQ(IntersectLineEllipse(out, {-5, 0}, {5, 0}, {0, 0}, 0, 0, 0), 0);
}

TEST(EllipseGeometryTest, IntersectLineEllipseOnRotatedEllipse) {
  const CFPoint c(3, 1);
  std::array<CFPoint, 2> out;
  ASSERT_EQ(IntersectLineEllipse(out, {-4, -3}, {7, 6}, c, 4, 2, 0.8), 2);
  for (const CFPoint& p : out) {
    int failed = 0;
    // Going to a parameter and back reproduces only points that lie on the ellipse, so this checks
    // the crossings without knowing their coordinates.
    const double t = EllipseParameterOfPoint(c, 4, 2, 0.8, p, failed);
    ExpectNearPoint(EllipsePoint(c, 4, 2, 0.8, t), p, 1e-6);
  }
  CFPoint toward;
  ASSERT_TRUE(EllipsePointToward(toward, c, 4, 2, 0.8, {10, 1}));
  // The target is level with the centre (3, 1), so y must stay 1; x above 3 rules out the opposite
  // crossing.
  EXPECT_NEAR(toward.y, 1, 1e-9);
  EXPECT_GT(toward.x, 3);
}

TEST(EllipseGeometryTest, ArcParameters) {
  double start = 0;
  double sweep = 0;
  // The arc through (0, -1) runs clockwise from (2, 0). This routine returns it counter-clockwise,
  // so it starts at the other end, pi.
  ASSERT_TRUE(EllArcParamsFrom3Points(start, sweep, {0, 0}, 2, 1, 0, {2, 0}, {0, -1}, {-2, 0}));
  EXPECT_NEAR(start, kPi, 1e-9);
  EXPECT_NEAR(sweep, kPi, 1e-9);
  // This routine keeps the given direction instead: the start stays at (2, 0), written as 2 pi,
  // and the negative sweep leads down to pi.
  ASSERT_TRUE(EllArcParamsFromEnds(start, sweep, {0, 0}, 2, 1, 0, {2, 0}, {0, -1}, {-2, 0}));
  EXPECT_NEAR(start, kTwoPi, 1e-9);
  EXPECT_NEAR(sweep, -kPi, 1e-9);
  ASSERT_TRUE(EllArcParamsFromEnds(start, sweep, {0, 0}, 2, 1, 0, {2, 0}, {0, 1}, {-2, 0}));
  EXPECT_NEAR(start, 0, 1e-9);
  EXPECT_NEAR(sweep, kPi, 1e-9);
  ASSERT_TRUE(EllArcParamsFrom3Points(start, sweep, {0, 0}, 2, 1, 0, {2, 0}, {0, 1}, {2, 0}));
  // Coinciding start and end succeed with an empty sweep, not a full turn.
  EXPECT_EQ(sweep, 0.0);
}

TEST(EllipseGeometryTest, ArcParametersReproduceThreePointArcs) {
  const CFPoint p0(-1, -3);
  const CFPoint p1(5, 5);
  CFPoint c;
  double a = 0;
  double b = 0;
  double rot = 0;
  // A b axis end at distance 2 perpendicular to the a axis.
  const CFPoint p3(2 - 1.6, 1 + 1.2);
  // The a axis from (-1, -3) to (5, 5) gives centre (2, 1) and half length 5.
  EllipseFromVertices(c, a, b, rot, p0, p1, {}, p3);
  for (auto [t0, t1] : {std::pair{0.3, 2.0}, std::pair{2.0, 0.3}, std::pair{-1.0, 4.0}, std::pair{5.0, 0.5}}) {
    const CFPoint s = EllipsePoint(c, a, b, rot, t0);
    // The middle point tells which way round the arc runs, which matters for the sweeps of 5 and
    // 4.5, both longer than half a turn.
    const CFPoint m = EllipsePoint(c, a, b, rot, (t0 + t1) / 2);
    const CFPoint e = EllipsePoint(c, a, b, rot, t1);
    double start = 0;
    double sweep = 0;
    ASSERT_TRUE(EllArcParamsFromVertices(start, sweep, p0, p1, {}, p3, s, m, e));
    EXPECT_GE(sweep, 0.0);
    // The direction is lost here: 2.0 to 0.3 gives a sweep of +1.7, the same as 0.3 to 2.0.
    EXPECT_NEAR(sweep, std::fabs(t1 - t0), 1e-6);
    ASSERT_TRUE(EllArcParamsFromEnds(start, sweep, c, a, b, rot, s, m, e));
    ExpectNearPoint(EllipsePoint(c, a, b, rot, start), s, 1e-6);
    ExpectNearPoint(EllipsePoint(c, a, b, rot, start + sweep), e, 1e-6);
    // Half the signed sweep must hit the middle point; an arc going the other way round would
    // share both ends but miss it.
    ExpectNearPoint(EllipsePoint(c, a, b, rot, start + sweep / 2), m, 1e-6);
  }
}
