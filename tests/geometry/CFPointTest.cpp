// Tests of the point type, the point routines and the scalar helpers.
#include "geometry/CFPoint.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"

#include "geometry/RecordingArchive.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

}  // namespace

// One Serialize serves both directions; the archive's constructor argument selects writing or
// reading. The loaded point starts at (7, 7) so that a read that changes nothing would fail.
TEST(CFPointTest, StoredFormIsXThenYAsLittleEndianDoubles) {
  CFPoint p(1.0, -2.5);
  RecordingArchive out(true);
  p.Serialize(out);
  const std::vector<unsigned char> expected = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0};
  EXPECT_EQ(out.bytes, expected);

  RecordingArchive in(false);
  in.bytes = out.bytes;
  CFPoint loaded(7.0, 7.0);
  loaded.Serialize(in);
  EXPECT_EQ(loaded, p);
}

// The static_asserts also require these operations to stay constexpr: losing that breaks the
// build, not just the test.
TEST(CFPointTest, ArithmeticAndExactComparison) {
  static_assert(CFPoint(1, 2) + CFPoint(3, 5) == CFPoint(4, 7));
  static_assert(CFPoint(1, 2) - CFPoint(3, 5) == CFPoint(-2, -3));
  static_assert(CFPoint(1, 2).Negated() == CFPoint(-1, -2));
  static_assert(CFPoint(3, 6) / 3.0 == CFPoint(1, 2));
  // Division by 0 returns the point unchanged instead of infinities.
  static_assert(CFPoint(3, 6) / 0.0 == CFPoint(3, 6));
  static_assert(ScaleFPoint(2.0, CFPoint(1, -3)) == MultiplyPoint(CFPoint(1, -3), 2.0));

  // Doubles just above 2 are about 4.4e-16 apart, so 2 + 1e-15 is a different number and exact
  // comparison must see it.
  EXPECT_NE(CFPoint(1, 2), CFPoint(1, 2 + 1e-15));
  CFPoint p(4, 5);
  EXPECT_EQ(p.SetZero(), CFPoint());
  EXPECT_EQ(p, CFPoint());
}

// An offset equal to the tolerance fails, so with tolerance 0 even identical values are not equal.
// Each coordinate is tested alone: (0.4, -0.4) lies 0.566 from the origin yet is zero within 0.5.
TEST(CFPointTest, TolerancesAreStrict) {
  EXPECT_FALSE(CFPoint(0.5, 0).IsZero(0.5));
  EXPECT_TRUE(CFPoint(0.4, -0.4).IsZero(0.5));
  EXPECT_FALSE(CFPoint(1, 1).IsEqual(CFPoint(1, 1), 0.0));
  EXPECT_TRUE(PointsEqual(CFPoint(1, 1), CFPoint(1.0005, 0.9995), kOnCurveTolerance));
  EXPECT_FALSE(PointsEqual(CFPoint(1, 1), CFPoint(1, 1.002), kOnCurveTolerance));
  EXPECT_FALSE(DoublesEqual(1.0, 1.0, 0.0));
  EXPECT_TRUE(DoublesEqual(1.0, 1.0 + 1e-6, kDirectionTolerance));
}

TEST(CFPointTest, PointAngle) {
  struct Case {
    CFPoint to;
    double expected;
  };
  // Compared with EXPECT_EQ, because snapped directions must be the constants themselves and not
  // an arc tangent close to them.
  const Case exact[] = {
      {{0.000001, 5}, kHalfPi},  // near-vertical snaps to the vertical
      {{0.000001, -5}, kThreeHalfPi},
      {{0.000009, -0.000009}, 0.0},  // coincident within the tolerance
      {{-1, 0}, kPi},
      {{1, 1}, kQuarterPi},
      {{0, 0}, 0.0},
  };
  for (const Case& c : exact)
    EXPECT_EQ(PointAngle(CFPoint(), c.to), c.expected) << c.to.x << ", " << c.to.y;

  EXPECT_DOUBLE_EQ(PointAngle(CFPoint(), CFPoint(1, -1)), 7 * kPi / 4);
  EXPECT_DOUBLE_EQ(PointAngle(CFPoint(), CFPoint(-1, -1)), 5 * kPi / 4);
  // The tolerance is strict: dx equal to it is no longer vertical.
  EXPECT_LT(PointAngle(CFPoint(), CFPoint(kDirectionTolerance, 5)), kHalfPi);
  EXPECT_EQ(CFPoint(2, 3).AngleTo(CFPoint(2, 4)), kHalfPi);

  // Every direction lands in [0, 2 pi).
  for (int degrees = 0; degrees < 360; ++degrees) {
    CFPoint to;
    PolarPoint(to, CFPoint(10, -20), 3.0, DegToRad(degrees + 0.5));
    const double angle = PointAngle(CFPoint(10, -20), to);
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, kTwoPi);
    EXPECT_NEAR(angle, DegToRad(degrees + 0.5), 1e-12);
  }
}

// The angles to the two points are pi/2 and 0, and the result is second minus first. It stays at
// -pi/2 rather than becoming 3 pi/2, so callers must expect negative values.
TEST(CFPointTest, AngleDifferenceIsNotNormalised) {
  EXPECT_EQ(AngleDifference(CFPoint(), CFPoint(0, 1), CFPoint(1, 0)), -kHalfPi);
}

TEST(CFPointTest, IsAngleInSweep) {
  struct Case {
    double start, end, angle, tol;
    bool expected;
  };
  // Angles are measured forward from the start. For 6.0 to 0.5 the sweep is 0.783 and 0.2 lies
  // 0.483 along it, so it is inside. An angle just before the start is almost a full turn along
  // and counts only if the sweep plus tolerance reaches that far.
  const Case cases[] = {
      {6.0, 0.5, 0.2, 0.0, true},  // sweep wraps through 0
      {6.0, 0.5, 3.0, 0.0, false},     {1.0, 2.0, 1.5, 0.0, true},
      {1.0, 2.0, 2.0, 0.0, true},                                       // far end included
      {1.0, 2.0, 2.005, 0.01, true},                                    // tolerance widens the far end
      {1.0, 2.0, 2.02, 0.01, false},   {1.0, 2.0, 0.999, 0.01, false},  // ... but not the start
      {0.0, 6.28, -0.001, 0.01, true},  // before start, sweep plus tol reaches 2 pi
      {1.0, 1.0, 1.0, 0.0, true},      {1.0, 2.0, 1.5 + kTwoPi, 0.0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsAngleInSweep(c.start, c.end, c.angle, c.tol), c.expected)
        << c.start << " " << c.end << " " << c.angle << " " << c.tol;
}

TEST(CFPointTest, AnglesParallel) {
  struct Case {
    double a, b;
    bool expected;
  };
  // Directions a half turn or a full turn apart count as parallel, in either argument order and
  // with negative angles. Angles very near 0 or 2 pi are first pulled to 0, which is why 0.0005
  // and 6.2831853 match.
  const Case cases[] = {
      {0.1, 0.1 + kPi, true},        {0.1 + kPi, 0.1, true},
      {0.0005, 6.2831853, true},  // both snap to 0
      {0.1, 0.1 + kTwoPi, true},     {-0.1, kTwoPi - 0.1, true},
      {kThreeHalfPi, kHalfPi, true}, {0.1, 0.2, false},
      {0.1, 0.1 + kHalfPi, false},   {0.002, kPi, false},  // 0.002 is above the near-zero snap
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnglesParallel(c.a, c.b, kDirectionTolerance), c.expected) << c.a << " " << c.b;
}

TEST(CFPointTest, UnitVectorsKeepShortDifferencesRaw) {
  CFPoint out;
  UnitDirection(out, CFPoint(1, 1), CFPoint(4, 5));
  EXPECT_DOUBLE_EQ(out.x, 0.6);
  EXPECT_DOUBLE_EQ(out.y, 0.8);
  UnitDirection(out, CFPoint(1, 1), CFPoint(1.000005, 1));
  EXPECT_NEAR(out.x, 0.000005, 1e-15);
  EXPECT_EQ(out.y, 0.0);

  UnitNormal(out, CFPoint(2, 2), CFPoint(5, 2));
  EXPECT_EQ(out, CFPoint(0, 1));  // left of the direction
  // The length is 0.000005, so the vector is only turned a quarter, from (x, y) to (-y, x), and
  // not scaled.
  UnitNormal(out, CFPoint(0, 0), CFPoint(0.000003, 0.000004));
  EXPECT_EQ(out, CFPoint(-0.000004, 0.000003));

  // The zero vector stays zero; dividing by its length would give NaN.
  EXPECT_EQ(UnitVector(CFPoint()), CFPoint());
  EXPECT_EQ(UnitVector(CFPoint(0, -7)), CFPoint(0, -1));
}

TEST(CFPointTest, PolarPointsAndRotation) {
  CFPoint out;
  // The angle is relative to the direction from the base to the second point. That direction is
  // straight up, and turning it by -pi/2 points it along x, so distance 2 leads from (1, 1) to (3,
  // 1).
  RelativePolarPoint(out, CFPoint(1, 1), CFPoint(1, 5), 2.0, -kHalfPi);
  EXPECT_EQ(out, CFPoint(3, 1));

  // out may be the base itself.
  CFPoint base(1, 1);
  // The direction (0.6, 0.8) times 10 is (6, 8), added to (1, 1). It must be worked out before the
  // output is written, or the changed base would spoil y.
  RelativePolarPoint(base, base, CFPoint(4, 5), 10.0, 0.0);
  EXPECT_NEAR(base.x, 7.0, 1e-14);
  EXPECT_NEAR(base.y, 9.0, 1e-14);

  CFPoint p(2, 1);
  // Rotation is about the origin and in place, so the new y needs the old x: (2, 1) becomes (-1,
  // 2).
  p.Rotate(kHalfPi);
  EXPECT_NEAR(p.x, -1.0, 1e-15);
  EXPECT_NEAR(p.y, 2.0, 1e-15);
}

TEST(CFPointTest, DistancesAndProducts) {
  EXPECT_EQ(PointDistance(CFPoint(1, 1), CFPoint(4, 5)), 5.0);
  EXPECT_EQ(CFPoint(1, 1).Distance(CFPoint(4, 5)), 5.0);
  EXPECT_EQ(ManhattanDistance(CFPoint(1, 1), CFPoint(4, -3)), 7.0);
  EXPECT_EQ(DotProduct(CFPoint(1, 2), CFPoint(3, 4)), 11.0);
  EXPECT_EQ(CrossProduct(CFPoint(1, 0), CFPoint(0, 1)), 1.0);  // positive counter-clockwise
  EXPECT_EQ(MidPoint(CFPoint(1, 2), CFPoint(4, -6)), CFPoint(2.5, -2));
}

// At equal distances both routines return b, so nearer and farther can be the same point and a is
// then returned by neither.
TEST(CFPointTest, NearerAndFartherTiesGiveB) {
  struct Case {
    CFPoint a, b, nearer, farther;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, {0, 1}, {0, 1}},  // same distance
      {{1, 0}, {2, 0}, {1, 0}, {2, 0}},
      {{2, 0}, {1, 0}, {1, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    CFPoint nearer, farther;
    NearerPoint(nearer, CFPoint(), c.a, c.b);
    FartherPoint(farther, CFPoint(), c.a, c.b);
    EXPECT_EQ(nearer, c.nearer);
    EXPECT_EQ(farther, c.farther);
  }
  CFPoint a(2, 0);
  // Both distances have to be taken before out is written, since out is also the first candidate.
  NearerPoint(a, CFPoint(), a, CFPoint(1, 0));  // out aliasing an input
  EXPECT_EQ(a, CFPoint(1, 0));

  // Equal distances answer true here: the first point only has to be at least as far as the
  // second.
  EXPECT_TRUE(IsFartherThan(CFPoint(), CFPoint(1, 0), CFPoint(0, 1)));
  EXPECT_FALSE(IsFartherThan(CFPoint(), CFPoint(1, 0), CFPoint(0, 2)));

  CFPoint p(1, 2), q(3, 4);
  SwapPoints(p, q);
  EXPECT_EQ(p, CFPoint(3, 4));
  EXPECT_EQ(q, CFPoint(1, 2));
}

TEST(CFPointTest, ArrayHelpers) {
  const std::vector<CFPoint> points = {{3, 0}, {1, 2}, {2, 5}};
  EXPECT_TRUE(PointArrayContains(points, CFPoint(1, 2)));
  // Membership is exact; a point 1e-12 away is not found.
  EXPECT_FALSE(PointArrayContains(points, CFPoint(1, 2 + 1e-12)));

  EXPECT_EQ(CompareX(CFPoint(1, 9), CFPoint(2, 0)), -1);
  EXPECT_EQ(CompareX(CFPoint(2, 0), CFPoint(1, 9)), 1);
  // y is ignored, so points that share an x compare as equal.
  EXPECT_EQ(CompareX(CFPoint(1, 0), CFPoint(1, 9)), 0);

  int a = 0, b = 0, c = 0;
  // &b is listed twice to show that the search stops at the first match.
  const std::vector<int*> pointers = {&a, &b, &c, &b};
  int index = 7;
  EXPECT_TRUE(FindPtrIndex(pointers, &b, index));
  EXPECT_EQ(index, 1);  // the first match
  index = 7;
  int missing = 0;
  EXPECT_FALSE(FindPtrIndex(pointers, &missing, index));
  // A failed search sets the index to 0, which is also a valid position, so only the return value
  // tells whether something was found.
  EXPECT_EQ(index, 0);

  std::vector<std::unique_ptr<CFPoint>> owned;
  owned.push_back(std::make_unique<CFPoint>());
  owned.push_back(std::make_unique<CFPoint>());
  // The same search accepts owning pointers and compares them with a raw pointer, leaving
  // ownership with the vector.
  EXPECT_TRUE(FindPtrIndex(owned, owned[1].get(), index));
  EXPECT_EQ(index, 1);
}

TEST(ScalarMathTest, RoundToIntHalvesAwayFromZero) {
  struct Case {
    double x;
    int expected;
  };
  // Values beyond the range of int saturate at its limits and NaN becomes 0, where a plain cast
  // would be undefined.
  const Case cases[] = {
      {2.5, 3},         {-2.5, -3},        {-0.4, 0},
      {0.5, 1},         {-0.5, -1},        {0.49999999999999994, 0},  // floor(x + 0.5) would give 1
      {1e300, INT_MAX}, {-1e300, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(ScalarMathTest, SolveQuadratic) {
  double roots[2] = {-99, -99};
  // The root with the positive square root comes first: (3 + 1) / 2 = 2, then (3 - 1) / 2 = 1.
  // That is the larger root only for a positive leading coefficient.
  EXPECT_EQ(SolveQuadratic(roots, 1, -3, 2), 2);
  EXPECT_EQ(roots[0], 2.0);
  EXPECT_EQ(roots[1], 1.0);

  // A double root is reported as no roots, just like a negative discriminant, and the array is
  // left untouched. The -99 markers prove that, so callers must not read the array after a 0.
  roots[0] = roots[1] = -99;
  EXPECT_EQ(SolveQuadratic(roots, 1, -2, 1), 0);  // double root
  EXPECT_EQ(SolveQuadratic(roots, 1, 0, 1), 0);
  EXPECT_EQ(roots[0], -99);
  EXPECT_EQ(roots[1], -99);

  // With a = -2 the division by 2a = -4 reverses the order: 8 / -4 = -2 comes before 2.
  EXPECT_EQ(SolveQuadratic(roots, -2, 0, 8), 2);
  EXPECT_EQ(roots[0], -2.0);
  EXPECT_EQ(roots[1], 2.0);
}

TEST(ScalarMathTest, SignsAndAngleUnits) {
  // Zero counts as positive, so the result can serve as a factor without wiping out a product.
  EXPECT_EQ(SignOf(0.0), 1);
  EXPECT_EQ(SignOf(-1e-300), -1);
  EXPECT_EQ(Cube(-2.0), -8.0);
  EXPECT_EQ(Square(-3.0), 9.0);

  EXPECT_DOUBLE_EQ(DegToRad(180.0), kPi);
  EXPECT_DOUBLE_EQ(RadToDeg(kHalfPi), 90.0);
  EXPECT_DOUBLE_EQ(DegToGrad(90.0), 100.0);
  EXPECT_DOUBLE_EQ(GradToDeg(100.0), 90.0);
  // Exact equality ties the function to the constant, so the two cannot drift apart even in the
  // last bit.
  EXPECT_EQ(RadToDeg(1.0), kDegPerRad);
}
