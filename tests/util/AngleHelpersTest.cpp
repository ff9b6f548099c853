// Tests of the angle helpers and the point lists without near-duplicates.
#include "util/AngleHelpers.h"

#include "geometry/GeomConstants.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// Checks the angle, direction, point list and closed-shape helpers against worked values and
// values at the edge of their tolerances. Tables pair a label with a function to run and its
// expected result, and one routine compares them. Helpers that change their argument in place go
// through a small adapter so they fit the same table. The pixel test swaps the global scale
// handler for its own and puts the old one back at the end.
struct AngleCase {
  const char* name;
  std::function<double()> run;
  double expected;
};

// Compares within 1e-12, since the expected values are themselves computed from pi. The label in
// the message tells which row failed.
void CheckTable(const std::vector<AngleCase>& cases) {
  for (const AngleCase& c : cases)
    EXPECT_NEAR(c.run(), c.expected, 1e-12) << c.name;
}

// Takes the angle by value, so the edit changes a local copy, which is then returned.
double Edited(double angle, void (*edit)(double&)) {
  edit(angle);
  return angle;
}

// Puts the view's scale back when a test ends.
class WorldToPixelsScope {
public:
  // Setting a handler returns the one it replaces. That one is kept here and goes back in the
  // destructor, even when a test stops early.
  explicit WorldToPixelsScope(WorldToPixelsFn fn) : m_previous(SetWorldToPixelsHandler(std::move(fn))) {}
  ~WorldToPixelsScope() { SetWorldToPixelsHandler(std::move(m_previous)); }

private:
  WorldToPixelsFn m_previous;
};
}  // namespace

TEST(AngleHelpersTest, WrappingAngles) {
  // The wrapping helpers add or remove a single turn, so the result can stay out of range: -7
  // becomes about -0.717 and 13 becomes about 6.717. The reducing helpers go all the way: 7 less
  // four right angles is about 0.717.
  CheckTable({
      {"one turn added only", [] { return Edited(-7.0, NormalizeAngle); }, -7.0 + kTwoPi},
      {"full turn", [] { return NormalizedAngle(kTwoPi); }, 0.0},
      {"one turn taken off only", [] { return NormalizedAngle(13.0); }, 13.0 - kTwoPi},
      {"right angle remainder", [] { return RightAngleRemainder(3.5); }, 3.5 - kPi},
      {"remainder of a negative angle", [] { return RightAngleRemainder(-0.1); }, kTwoPi - 0.1 - 3 * kHalfPi},
      {"reduce a negative angle", [] { return Edited(-0.25, ReduceToRightAngle); }, kHalfPi - 0.25},
      {"reduce several right angles", [] { return Edited(7.0, ReduceToRightAngle); }, 7.0 - 4 * kHalfPi},
      {"reduce a right angle", [] { return Edited(kHalfPi, ReduceToRightAngle); }, 0.0},
  });
  EXPECT_DOUBLE_EQ(NormalizedAngle(-7.0), -0.7168146928204138);
}

TEST(AngleHelpersTest, HugeAnglesReduceWithoutHanging) {
  // At this size, subtracting a right angle does not change a double, so a loop of subtractions
  // would never end. The result has to come from a remainder.
  double angle = 1e300;
  ReduceToRightAngle(angle);
  EXPECT_GE(angle, 0.0);
  EXPECT_LT(angle, kHalfPi);
  const double remainder = RightAngleRemainder(1e300);
  EXPECT_GE(remainder, 0.0);
  EXPECT_LT(remainder, kHalfPi);
  // Negative angles are only turned once, as for any other size.
  EXPECT_EQ(RightAngleRemainder(-1e300), -1e300);

  // Infinity has no remainder, so the result is not a number. The call must still return.
  angle = std::numeric_limits<double>::infinity();
  ReduceToRightAngle(angle);
  EXPECT_TRUE(std::isnan(angle));
}

TEST(AngleHelpersTest, QuadrantAndDirectionTests) {
  // Both ends of the first quadrant belong to it, and an angle just over a full turn is wrapped
  // before the test.
  EXPECT_TRUE(IsFirstQuadrant(0.0));
  EXPECT_TRUE(IsFirstQuadrant(kHalfPi));
  EXPECT_TRUE(IsFirstQuadrant(kTwoPi + 0.1));
  EXPECT_FALSE(IsFirstQuadrant(-0.1));
  EXPECT_TRUE(IsFourthQuadrant(-0.1));
  // The fourth quadrant leaves out both of its ends, three quarters of a turn and zero, unlike the
  // first.
  EXPECT_FALSE(IsFourthQuadrant(kThreeHalfPi));
  EXPECT_FALSE(IsFourthQuadrant(0.0));

  EXPECT_TRUE(IsSameOrOppositeAngle(0.2, 0.2 + 1e-6, 1e-5));
  // The two angles differ by exactly half a turn, which counts as the same line in the opposite
  // direction.
  EXPECT_TRUE(IsSameOrOppositeAngle(kThreeHalfPi + 0.1, kHalfPi + 0.1, 1e-9));
  EXPECT_TRUE(IsSameOrOppositeAngle(0.1, kPi + 0.1, 1e-9));
  // Only a is turned by half a turn: b turned back does not match.
  EXPECT_FALSE(IsSameOrOppositeAngle(kPi + 0.1, 0.1 + kTwoPi, 1e-9));
  EXPECT_FALSE(IsSameOrOppositeAngle(0.1, 0.3, 0.1));

  EXPECT_TRUE(IsVerticalSegment(CFPoint(1, 5), CFPoint(1.001, 1), 0.001));
  EXPECT_TRUE(IsVerticalSegment(CFPoint(1, 1), CFPoint(1, 5), 1e-9));
  EXPECT_FALSE(IsVerticalSegment(CFPoint(1, 1), CFPoint(1.01, 5), 0.001));
  // The two calls run in opposite directions with small height differences of opposite sign, so
  // the test must use absolute differences.
  EXPECT_TRUE(IsHorizontalSegment(CFPoint(5, 0), CFPoint(0, 0.0001), 0.001));
  EXPECT_TRUE(IsHorizontalSegment(CFPoint(0, 0), CFPoint(5, -0.0001), 0.001));
  EXPECT_FALSE(IsHorizontalSegment(CFPoint(0, 0), CFPoint(5, 1), 0.001));

  EXPECT_EQ(RadToRoundedDegrees(kHalfPi), 90);
  // -0.0087 radians is about -0.498 degrees and rounds to 0, while 0.0088 is about 0.504 and
  // rounds to 1.
  EXPECT_EQ(RadToRoundedDegrees(-0.0087), 0);
  EXPECT_EQ(RadToRoundedDegrees(0.0088), 1);
}

TEST(AngleHelpersTest, VectorAngleHasNoThreshold) {
  // The rows cover the axes and quadrants where a plain arctangent of y/x would divide by zero or
  // lose the sign. A zero vector gives 0.
  CheckTable({
      {"down", [] { return VectorAngle(0, -1); }, kThreeHalfPi},
      {"left", [] { return VectorAngle(-1, 0); }, kPi},
      {"zero vector", [] { return VectorAngle(0, 0); }, 0.0},
      {"third quadrant", [] { return VectorAngle(-1, -1); }, 1.25 * kPi},
      {"second quadrant", [] { return VectorAngle(-1, 1); }, 0.75 * kPi},
      // PointAngle would call this vertical; VectorAngle keeps the small x.
      {"near vertical", [] { return VectorAngle(1e-7, 1); }, std::atan(1.0 / 1e-7)},
      {"from b to a", [] { return DirectionAngle(CFPoint(1, 1), CFPoint(1, 3)); }, kThreeHalfPi},
  });
  EXPECT_EQ(Sign(-2.5), -1);
  EXPECT_EQ(Sign(0.0), 0);
  // Sign has no tolerance, so even 1e-300 counts as positive. IsNearZero has one, and a value
  // equal to it is already outside.
  EXPECT_EQ(Sign(1e-300), 1);
  EXPECT_TRUE(IsNearZero(-0.0009, 0.001));
  EXPECT_FALSE(IsNearZero(0.001, 0.001));
}

TEST(AngleHelpersTest, SnapFullTurnToZeroReturnsOnlyTheFullTurnTest) {
  // 6.28 is about 0.0032 short of a full turn, which lies within the tolerance of 0.01.
  double angle = 6.28;
  EXPECT_TRUE(SnapFullTurnToZero(angle, 0.01));
  EXPECT_EQ(angle, 0.0);

  // An angle just above zero is also set to 0, but the result is false, so a caller can't use it
  // to learn whether the angle changed.
  angle = 0.0005;
  EXPECT_FALSE(SnapFullTurnToZero(angle, 0.01));
  EXPECT_EQ(angle, 0.0);

  // The same 6.28 is too far from a full turn for the fine version, which leaves it as it was. A
  // gap of 1e-6 is close enough.
  angle = 6.28;
  EXPECT_FALSE(SnapFullTurnToZeroFine(angle));
  EXPECT_EQ(angle, 6.28);
  angle = kTwoPi - 1e-6;
  EXPECT_TRUE(SnapFullTurnToZeroFine(angle));
  EXPECT_EQ(angle, 0.0);
}

TEST(AngleHelpersTest, PointListsWithoutNearDuplicates) {
  std::vector<CFPoint> points = {{0, 0}, {1, 1}, {1, 1.000001}};
  // The point at 1.000001 counts as equal to (1,1), giving 2. In the next call the nearest point
  // is 0.000019 away, which is too far.
  EXPECT_EQ(CountPointsAt(points, CFPoint(1, 1)), 2);
  EXPECT_EQ(CountPointsAt(points, CFPoint(1, 1.00002)), 0);

  EXPECT_FALSE(AddPointUnique(points, CFPoint(0.000001, 0)));
  EXPECT_EQ(points.size(), 3u);
  // A gap of 0.000001 is refused and one of 0.00001 is accepted, so the tolerance lies between the
  // two.
  EXPECT_TRUE(AddPointUnique(points, CFPoint(0.00001, 0)));
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points.back(), CFPoint(0.00001, 0));

  std::vector<Point3D> points3D;
  AddPoint3DUnique(points3D, 1, 2, 3);
  AddPoint3DUnique(points3D, 1, 2, 3.000001);
  // The second point differs by 0.000001 in height and is dropped, while this one differs by
  // 0.0001 and is kept, so height counts in the comparison.
  AddPoint3DUnique(points3D, 1, 2, 3.0001);
  ASSERT_EQ(points3D.size(), 2u);
  EXPECT_EQ(points3D[1], MakePoint3D(1, 2, 3.0001));
}

TEST(AngleHelpersTest, ThinPointArray) {
  // A point is dropped when it is within 2 of a kept point in both x and y. (6,7) is 1 and 2 away
  // from (5,5) and goes, while (6,8) is 3 away in y and stays.
  QPolygon points({QPoint(0, 0), QPoint(1, 1), QPoint(5, 5), QPoint(6, 7), QPoint(6, 8)});
  ThinPointArray(points);
  EXPECT_EQ(points, QPolygon({QPoint(0, 0), QPoint(5, 5), QPoint(6, 8)}));

  // Only the one neighbour in both coordinates drops a point, not one close in x alone.
  QPolygon column({QPoint(0, 0), QPoint(0, 3), QPoint(2, 1), QPoint(3, 0)});
  ThinPointArray(column);
  EXPECT_EQ(column, QPolygon({QPoint(0, 0), QPoint(0, 3), QPoint(3, 0)}));

  // Above 10000 points every second point is visited and every second kept point is compared.
  QPolygon longLine;
  for (int i = 0; i < 10000; ++i)
    longLine.append(QPoint(i * 3, 0));
  longLine.append(QPoint(1, 0));  // index 10000: visited, near the kept point 0
  ThinPointArray(longLine);
  // Of 10001 points the even indices are visited, 5001 in all. The last one is dropped for lying
  // near the first, which leaves 5000.
  EXPECT_EQ(longLine.size(), 5000);
  EXPECT_EQ(longLine[1], QPoint(6, 0));
  EXPECT_EQ(longLine.back(), QPoint(29994, 0));

  // The difference of these coordinates does not fit in 32 bits and would wrap to -1, which looks
  // like a near neighbour. It has to be computed in a wider type for both points to survive.
  QPolygon farApart({QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)});
  ThinPointArray(farApart);
  EXPECT_EQ(farApart.size(), 2);

  QPolygon empty;
  ThinPointArray(empty);
  EXPECT_TRUE(empty.isEmpty());
}

TEST(AngleHelpersTest, IsVisuallyClosedMeasuresInPixelsOfTheView) {
  // One unit is 100 pixels, so the end point (0.03,0.04), 0.05 units from the start, is 5 pixels
  // away.
  WorldToPixelsScope scope([](double length) { return length * 100.0; });
  // Two points can't enclose anything, so the shape is not closed even though its ends coincide.
  EXPECT_FALSE(IsVisuallyClosed({{0, 0}, {0, 0}}, 5.0));
  EXPECT_TRUE(IsVisuallyClosed({{0, 0}, {10, 0}, {0.03, 0.04}}, 5.1));
  // A gap equal to the limit does not count as closed.
  EXPECT_FALSE(IsVisuallyClosed({{0, 0}, {10, 0}, {0.03, 0.04}}, 5.0));
}
