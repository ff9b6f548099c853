// Tests of angle wrapping and sweeps, line sides, integer turn tests, comparators, the
// convex hull and the upright text angle.
#include "geometry/AnglesOrientation.h"

#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

TEST(AnglesOrientationTest, WrapAndSignedAngle) {
  EXPECT_EQ(WrapAngleOnce(kTwoPi), kTwoPi);
  EXPECT_DOUBLE_EQ(WrapAngleOnce(-0.1), kTwoPi - 0.1);
  EXPECT_DOUBLE_EQ(WrapAngleOnce(13.0), 13.0 - kTwoPi);
  EXPECT_EQ(WrapAngleOnce(1.0), 1.0);

  EXPECT_DOUBLE_EQ(SignedAngleBetween(1, 0, -1, 0), kPi);
  // Across the negative x axis the turn is small, not nearly a full circle.
  EXPECT_NEAR(SignedAngleBetween(-1, -0.001, -1, 0.001), -0.002, 1e-6);
  EXPECT_NEAR(SignedAngleBetween(1, 0, 0, 1), kHalfPi, 1e-15);
  EXPECT_NEAR(SignedAngleBetween(0, 1, 1, 0), -kHalfPi, 1e-15);
}

// The reduction that keeps the add-or-subtract loops short: small angles come
// back bit for bit, large ones as their remainder, infinite ones as NaN.
TEST(AnglesOrientationTest, WithoutManyTurnsKeepsSmallAnglesAndReducesHugeOnes) {
  struct Case {
    const char* name;
    double angle, period;
  };
  const Case kept[] = {{"zero", 0.0, kTwoPi},
                       {"one turn and a bit", 7.0, kTwoPi},
                       {"negative", -7.0, kTwoPi},
                       {"just under the limit", (kManyTurns - 0.5) * kTwoPi, kTwoPi},
                       {"degrees", 719.0, 360.0}};
  for (const Case& c : kept)
    EXPECT_EQ(WithoutManyTurns(c.angle, c.period), c.angle) << c.name;
  const Case reduced[] = {{"1e20", 1e20, kTwoPi},
                          {"-1e20", -1e20, kTwoPi},
                          {"largest double", std::numeric_limits<double>::max(), kTwoPi},
                          {"at the limit", kManyTurns * kTwoPi + 1.0, kTwoPi},
                          {"right angles", 1e300, kHalfPi},
                          {"degrees", 3.6e22, 360.0}};
  for (const Case& c : reduced) {
    const double r = WithoutManyTurns(c.angle, c.period);
    EXPECT_LT(std::fabs(r), c.period) << c.name;
    EXPECT_EQ(r, std::fmod(c.angle, c.period)) << c.name;
  }
  EXPECT_TRUE(std::isnan(WithoutManyTurns(std::numeric_limits<double>::infinity(), kTwoPi)));
  EXPECT_TRUE(std::isnan(WithoutManyTurns(-std::numeric_limits<double>::infinity(), kTwoPi)));
  EXPECT_TRUE(std::isnan(WithoutManyTurns(std::nan(""), kTwoPi)));
}

// Degrees and radians converted with their many turns taken off first: what
// a file stores converts as it always did, and no finite angle, however
// large, becomes infinite (1e308 degrees times pi overflows); 1e308 degrees
// are whole turns and 296 degrees.
TEST(AnglesOrientationTest, ReducedConversionsKeepEveryFiniteAngleFinite) {
  for (const double degrees : {0.0, 45.0, -90.0, 359.9, 720.0, 23039.0}) {
    EXPECT_EQ(ReducedDegToRad(degrees), degrees * kPi / 180.0) << degrees;
    EXPECT_EQ(ReducedRadToDeg(degrees / 100.0), degrees / 100.0 * 180.0 / kPi) << degrees;
  }
  const double max = std::numeric_limits<double>::max();
  EXPECT_FALSE(std::isfinite(1e308 * kPi / 180.0));
  EXPECT_DOUBLE_EQ(ReducedDegToRad(1e308), 296.0 * kPi / 180.0);
  EXPECT_DOUBLE_EQ(ReducedDegToRad(-1e308), -296.0 * kPi / 180.0);
  for (const double huge : {1e308, -1e308, max, -max}) {
    EXPECT_LT(std::fabs(ReducedDegToRad(huge)), kTwoPi) << huge;
    EXPECT_LT(std::fabs(ReducedRadToDeg(huge)), 360.0) << huge;
  }
  EXPECT_TRUE(std::isnan(ReducedDegToRad(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(ReducedRadToDeg(std::nan(""))));
}

TEST(AnglesOrientationTest, ClassifyAngleInSweep) {
  struct Case {
    double start, end, test;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 1.00005, kAngleOutsideNearEnd}, {0, 1, 0.5, kAngleInside},
      {0, 1, 0.00005, kAngleInsideNearEnd},  {0, 1, -0.00005, kAngleOutside},
      {0, 1, 3.0, kAngleOutside},            {6.0, 0.5, 0.2, kAngleInside},  // across zero
      {6.0, 0.5, 5.9, kAngleOutside},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyAngleInSweep(c.start, c.end, c.test, 0.0001), c.expected)
        << c.start << ".." << c.end << " test " << c.test;
}

TEST(AnglesOrientationTest, ArcAnglesThroughFollowsTheMiddlePoint) {
  const CFPoint c(1, 1);
  double start = 0;
  double sweep = 0;
  // Counter-clockwise from (2,1) over (1,2) to (0,1).
  EXPECT_TRUE(ArcAnglesThrough(start, sweep, c, {2, 1}, {1, 2}, {0, 1}));
  EXPECT_NEAR(start, 0.0, 1e-12);
  EXPECT_NEAR(sweep, kPi, 1e-12);
  // The same points clockwise: the sweep starts at the third point.
  EXPECT_FALSE(ArcAnglesThrough(start, sweep, c, {0, 1}, {1, 2}, {2, 1}));
  EXPECT_NEAR(start, 0.0, 1e-12);
  EXPECT_NEAR(sweep, kPi, 1e-12);
  // Clockwise below the centre: the sweep runs from the third point at 3 pi / 2.
  EXPECT_FALSE(ArcAnglesThrough(start, sweep, c, {2, 1}, {1.7071067811865475, 0.29289321881345254}, {1, 0}));
  EXPECT_NEAR(start, kThreeHalfPi, 1e-12);
  EXPECT_NEAR(sweep, kHalfPi, 1e-12);
}

TEST(AnglesOrientationTest, SidesOfADirectedLine) {
  const CFPoint a(1, 1);
  const CFPoint b(3, 3);
  EXPECT_TRUE(IsLeftOfLine(a, b, {1, 2}));
  EXPECT_FALSE(IsLeftOfLine(a, b, {2, 1}));
  EXPECT_TRUE(IsRightOfOrOnLine(a, b, {2, 1}));
  EXPECT_TRUE(IsAheadOnLine(a, b, {5, 4}));
  EXPECT_FALSE(IsAheadOnLine(a, b, {0, 0.5}));
  // Tiny offsets still count: the test is not truncated.
  EXPECT_TRUE(IsLeftOfLine({0, 0}, {100, 0}, {50, 1e-6}));
}

TEST(AnglesOrientationTest, IntegerTestsTruncateButHullUsesExactSigns) {
  EXPECT_EQ(IsLeftInt({0, 0}, {1, 0}, {0.5, 0.9}), 0);
  EXPECT_EQ(IsLeftInt({0, 0}, {10, 0}, {5, 2}), 20);
  EXPECT_EQ(IsLeftInt({0, 0}, {1e6, 0}, {0, 1e6}), std::numeric_limits<int>::max());  // saturates
  EXPECT_EQ(TurnDirection({0, 0}, {0.4, 0}, {0, 0.9}), 0);
  EXPECT_EQ(TurnDirection({0, 0}, {3, 0}, {0, 3}), 1);
  EXPECT_EQ(TurnDirection({0, 0}, {0, 3}, {3, 0}), -1);
  EXPECT_EQ(TurnDirection({0, 0}, {2, 0}, {-3, 0}), -1);  // collinear, opposite sides
  EXPECT_EQ(TurnDirection({0, 0}, {2, 0}, {3, 0}), 1);    // collinear, q nearer
  EXPECT_TRUE(SameSideOfLine({0, 0}, {10, 0}, {1, 5}, {7, 2}));
  EXPECT_FALSE(SameSideOfLine({0, 0}, {10, 0}, {1, 5}, {7, -2}));
  // In general position the three corner lines never all agree.
  EXPECT_FALSE(SameSideOfCornerLines({0, 0}, {10, 0}, {0, 10}, {3, 3}));

  EXPECT_EQ(OrientationSign({0, 0}, {1, 0}, {0.5, 0.9}), 1);
  EXPECT_EQ(OrientationSign({0, 0}, {1, 0}, {0.5, -1e-9}), -1);
  EXPECT_EQ(OrientationSign({0, 0}, {1, 1}, {2, 2}), 0);
  // A point a few units in the last place off the line y = x: the cross product of the
  // rounded differences is 0 here.
  EXPECT_EQ(OrientationSign({0.5 + 9 * 0x1p-52, 0.5 + 2 * 0x1p-52}, {12, 12}, {24, 24}), -1);
}

namespace {

std::vector<Point3D> SortedPoints(std::vector<Point3D> points) {
  std::qsort(points.data(), points.size(), sizeof(Point3D), ComparePointsXThenY);
  return points;
}

std::vector<Point3D> Hull(const std::vector<Point3D>& sorted) {
  std::vector<Point3D> hull(sorted.size() + 1);
  hull.resize(size_t(ConvexHull(sorted, hull)));
  return hull;
}

}  // namespace

TEST(AnglesOrientationTest, ConvexHullOfSquareWithCentre) {
  const auto sorted = SortedPoints({{2, 2, 5}, {0, 2, 3}, {1, 1, 9}, {0, 0, 1}, {2, 0, 2}});
  const std::vector<Point3D> expected = {{0, 0, 1}, {2, 0, 2}, {2, 2, 5}, {0, 2, 3}, {0, 0, 1}};
  EXPECT_EQ(Hull(sorted), expected);  // counter-clockwise, closed, z carried along
}

TEST(AnglesOrientationTest, ConvexHullKeepsFeaturesUnderOneUnit) {
  // A hull in inches a fraction of a unit across: truncated signs would flatten it.
  const auto sorted = SortedPoints({{0, 0, 0}, {0.5, -0.3, 0}, {0.25, 0.1, 0}, {0.9, 0.2, 0}, {0.4, 0.6, 0}});
  const std::vector<Point3D> expected = {{0, 0, 0}, {0.5, -0.3, 0}, {0.9, 0.2, 0}, {0.4, 0.6, 0}, {0, 0, 0}};
  EXPECT_EQ(Hull(sorted), expected);
}

TEST(AnglesOrientationTest, ConvexHullDegenerateInputs) {
  EXPECT_EQ(Hull(SortedPoints({{1, 3, 0}, {1, 0, 0}, {1, 2, 0}})).size(), 3u);
  EXPECT_EQ(Hull(SortedPoints({{1, 3, 0}, {1, 3, 0}})).size(), 2u);
  std::vector<Point3D> tooSmall(2);
  const std::vector<Point3D> three = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(ConvexHull(three, tooSmall), 0);
  EXPECT_EQ(ConvexHull({}, tooSmall), 0);
  // Collinear interior points along the bottom are dropped.
  const auto sorted = SortedPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}});
  const std::vector<Point3D> expected = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}, {0, 0, 0}};
  EXPECT_EQ(Hull(sorted), expected);
}

TEST(AnglesOrientationTest, Comparators) {
  const double a[2] = {1, 5};
  const double b[2] = {1.00005, 2};
  EXPECT_EQ(ComparePointsXThenY(a, b), 1);  // x counts as equal, so y decides
  EXPECT_EQ(ComparePointsXThenY(b, a), -1);
  const double c[2] = {0.5, 9};
  EXPECT_EQ(ComparePointsXThenY(c, a), -1);
  EXPECT_EQ(ComparePointsXThenY(a, a), 0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double one = 1.0;
  const double two = 2.0;
  EXPECT_EQ(CompareDoublesAscending(&one, &two), -1);
  EXPECT_EQ(CompareDoublesAscending(&two, &one), 1);
  EXPECT_EQ(CompareDoublesAscending(&one, &one), 0);
  EXPECT_EQ(CompareDoublesAscending(&one, &nan), 1);

  std::vector<int> ints = {3, -7, 0, 3, 2};
  std::qsort(ints.data(), ints.size(), sizeof(int), CompareIntsAscending);
  EXPECT_EQ(ints, (std::vector<int>{-7, 0, 2, 3, 3}));
}

TEST(AnglesOrientationTest, ReadableTextAngleAndPlacement) {
  const CFRect box(0, 0, 4, 1);
  CFPoint pos;
  EXPECT_DOUBLE_EQ(ReadableTextAngle(pos, {10, 0}, {0, 0}, 0.0, 'L', box), 0.0);
  EXPECT_EQ(pos, CFPoint(10, 0));
  EXPECT_DOUBLE_EQ(ReadableTextAngle(pos, {10, 0}, {0, 0}, 0.1, 'c', box), kTwoPi);
  EXPECT_EQ(pos, CFPoint(5, 0));
  // Pointing down-left reads up-right; pointing up-right is kept.
  EXPECT_NEAR(ReadableTextAngle(pos, {0, 0}, {-1, -1}, 0.0, 'R', box), kQuarterPi, 1e-12);
  EXPECT_NEAR(pos.x, -1 + 4 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(pos.y, -1 + 4 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(ReadableTextAngle(pos, {0, 0}, {1, 1}, 0.0, 'x', box), kQuarterPi, 1e-12);
  EXPECT_EQ(pos, CFPoint(0, 0));
}

TEST(AnglesOrientationTest, FootOnSegmentWithin) {
  double dist = -1;
  EXPECT_TRUE(FootOnSegmentWithin({0, 0}, {10, 0}, {4, 3}, 5.0, dist));
  EXPECT_DOUBLE_EQ(dist, 3.0);
  EXPECT_FALSE(FootOnSegmentWithin({0, 0}, {10, 0}, {4, 3}, 2.0, dist));
  EXPECT_TRUE(FootOnSegmentWithin({0, 0}, {10, 0}, {4, 30}, 0.0, dist));  // no limit
  dist = -1;
  EXPECT_FALSE(FootOnSegmentWithin({0, 0}, {10, 0}, {12, 1}, 0.0, dist));  // foot past the end
  EXPECT_EQ(dist, -1);
}
