// Tests of the circle constructions: line, circle and arc crossings, tangent points,
// common tangents, tangent-arc centres and the fillet of two lines.
#include "geometry/CircleConstructions.h"

#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kHalfRoot3 = std::sqrt(3.0) / 2.0;
const double kHalfRoot2 = std::sqrt(2.0) / 2.0;

}  // namespace

TEST(CircleConstructionsTest, IntersectLineCircle) {
  const CFPoint c(0, 0);
  const CFPoint q(1, 0);
  CFPoint out1;
  CFPoint out2;
  // A tangent contact is no crossing; both outputs are the touching point.
  EXPECT_EQ(IntersectLineCircle(out1, out2, CFPoint(-5, 1), CFPoint(5, 1), c, q), 0);
  ExpectNearPoint(out1, CFPoint(0, 1));
  ExpectNearPoint(out2, CFPoint(0, 1));
  EXPECT_EQ(IntersectLineCircle(out1, out2, CFPoint(-5, 3), CFPoint(5, 3), c, q), 0);
  ExpectNearPoint(out1, CFPoint(0, 1));

  EXPECT_EQ(IntersectLineCircle(out1, out2, CFPoint(-5, 0.5), CFPoint(5, 0.5), c, q), 2);
  ExpectNearPoint(out1, CFPoint(-kHalfRoot3, 0.5));
  ExpectNearPoint(out2, CFPoint(kHalfRoot3, 0.5));

  // Through the centre: the first point lies towards the line end farther from the centre.
  EXPECT_EQ(IntersectLineCircle(out1, out2, CFPoint(0, 1), CFPoint(0, -7), c, CFPoint(0, 2)), 2);
  ExpectNearPoint(out1, CFPoint(0, -2));
  ExpectNearPoint(out2, CFPoint(0, 2));
}

TEST(CircleConstructionsTest, IntersectSegmentCircle) {
  const CFPoint c(0, 0);
  const CFPoint q(0, 1);
  struct Case {
    CFPoint a, b;
    int result;
    CFPoint out1, out2;
  };
  const Case cases[] = {
      {{-5, 0.5}, {5, 0.5}, 2, {-kHalfRoot3, 0.5}, {kHalfRoot3, 0.5}},
      {{0, 0.5}, {5, 0.5}, 1, {kHalfRoot3, 0.5}, {kHalfRoot3, 0.5}},
      {{-5, 0.5}, {0, 0.5}, 1, {-kHalfRoot3, 0.5}, {-kHalfRoot3, 0.5}},
      {{-0.5, 0.5}, {0.5, 0.5}, 0, {}, {}},  // inside the circle
      {{2, 0.5}, {5, 0.5}, 0, {}, {}},       // outside, on a crossing line
      {{-5, 1}, {5, 1}, 0, {}, {}},          // tangent
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " - " << k.b.x << "," << k.b.y);
    CFPoint out1;
    CFPoint out2;
    EXPECT_EQ(IntersectSegmentCircle(out1, out2, k.a, k.b, c, q), k.result);
    if (k.result > 0) {
      ExpectNearPoint(out1, k.out1);
      ExpectNearPoint(out2, k.out2);
    }
  }
}

TEST(CircleConstructionsTest, LineAndSegmentCrossingsWithAnArc) {
  // Upper half of the unit circle, counter-clockwise.
  const CFPoint c(0, 0);
  const CFPoint s(1, 0);
  const CFPoint m(0, 1);
  const CFPoint e(-1, 0);
  CFPoint out[2];

  EXPECT_EQ(LineArcIntersections(out, CFPoint(0, -3), CFPoint(0, -2), c, s, m, e), 1);
  ExpectNearPoint(out[0], CFPoint(0, 1));
  // The x axis meets the arc only at its ends, which count for the line test.
  EXPECT_EQ(LineArcIntersections(out, CFPoint(-3, 0), CFPoint(3, 0), c, s, m, e), 2);
  EXPECT_EQ(LineArcIntersections(out, CFPoint(-3, -0.5), CFPoint(3, -0.5), c, s, m, e), 0);

  // The segment stops short of the arc on one side.
  EXPECT_EQ(IntersectSegmentArc(out, CFPoint(0, 0.5), CFPoint(3, 0.5), c, s, m, e), 1);
  ExpectNearPoint(out[0], CFPoint(kHalfRoot3, 0.5));
  EXPECT_EQ(IntersectSegmentArc(out, CFPoint(-3, 0.5), CFPoint(3, 0.5), c, s, m, e), 2);
  EXPECT_EQ(IntersectSegmentArc(out, CFPoint(0, -0.5), CFPoint(0, -3), c, s, m, e), 0);
}

TEST(CircleConstructionsTest, IntersectCirclesCodes) {
  struct Case {
    CFPoint c2;
    double r1, r2;
    int code, proper;
    CFPoint out1, out2;
  };
  const Case cases[] = {
      // Apart: code 1 with the facing points, which are no crossings.
      {{3, 0}, 1, 1, 1, 0, {1, 0}, {2, 0}},
      // Barely apart, inside the tangency band.
      {{2.0005, 0}, 1, 1, 3, 0, {1, 0}, {1.0005, 0}},
      {{1, 0}, 1, 1, 1, 2, {0.5, kHalfRoot3}, {0.5, -kHalfRoot3}},
      {{1, 0}, 3, 1, 2, 0, {3, 0}, {2, 0}},    // second inside first
      {{1, 0}, 1, 3, 2, 0, {-1, 0}, {-2, 0}},  // first inside second
      {{0, 0}, 1, 2, 3, 0, {1, 0}, {1, 0}},    // concentric: q1 twice
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "c2 " << k.c2.x << " r " << k.r1 << "," << k.r2);
    const CFPoint c1(0, 0);
    const CFPoint q1(k.r1, 0);
    const CFPoint q2(k.c2.x, k.c2.y + k.r2);
    CFPoint out1;
    CFPoint out2;
    EXPECT_EQ(IntersectCircles(out1, out2, c1, q1, k.c2, q2), k.code);
    ExpectNearPoint(out1, k.out1);
    ExpectNearPoint(out2, k.out2);
    CFPoint proper1;
    CFPoint proper2;
    EXPECT_EQ(IntersectCirclesProper(proper1, proper2, c1, q1, k.c2, q2), k.proper);
    EXPECT_EQ(proper1, out1);
    EXPECT_EQ(proper2, out2);
  }
}

TEST(CircleConstructionsTest, IntersectArcsKeepsOnlyPointsOnBothArcs) {
  // Unit circles at (0, 0) and (1, 0) cross at (0.5, +-0.866).
  const CFPoint c1(0, 0);
  const CFPoint c2(1, 0);
  CFPoint out1;
  CFPoint out2;

  // Both lower halves (clockwise from the right through the bottom): only the lower crossing.
  EXPECT_EQ(IntersectArcs(out1, out2, c1, CFPoint(1, 0), CFPoint(0, -1), CFPoint(-1, 0), c2, CFPoint(2, 0),
                          CFPoint(1, -1), CFPoint(0, 0)),
            1);
  ExpectNearPoint(out1, CFPoint(0.5, -kHalfRoot3));

  // The right half of the first and the left half of the second hold both crossings.
  EXPECT_EQ(IntersectArcs(out1, out2, c1, CFPoint(0, -1), CFPoint(1, 0), CFPoint(0, 1), c2, CFPoint(1, 1),
                          CFPoint(0, 0), CFPoint(1, -1)),
            2);
  ExpectNearPoint(out1, CFPoint(0.5, kHalfRoot3));
  ExpectNearPoint(out2, CFPoint(0.5, -kHalfRoot3));

  // The circles cross outside both sweeps.
  EXPECT_EQ(IntersectArcs(out1, out2, c1, CFPoint(0, 1), CFPoint(-1, 0), CFPoint(0, -1), c2, CFPoint(1, -1),
                          CFPoint(2, 0), CFPoint(1, 1)),
            0);

  // Apart circles give code 1 with facing points, which lie on neither circle pair.
  EXPECT_EQ(IntersectArcs(out1, out2, c1, CFPoint(0, -1), CFPoint(1, 0), CFPoint(0, 1), CFPoint(3, 0),
                          CFPoint(3, 1), CFPoint(2, 0), CFPoint(3, -1)),
            0);

  // The same two lower halves by their three points.
  EXPECT_EQ(IntersectArcs3P(out1, out2, CFPoint(1, 0), CFPoint(0, -1), CFPoint(-1, 0), CFPoint(2, 0),
                            CFPoint(1, -1), CFPoint(0, 0)),
            1);
  ExpectNearPoint(out1, CFPoint(0.5, -kHalfRoot3));
  EXPECT_EQ(IntersectArcs3P(out1, out2, CFPoint(1, 0), CFPoint(2, 0), CFPoint(3, 0), CFPoint(2, 0),
                            CFPoint(1, -1), CFPoint(0, 0)),
            0);
}

TEST(CircleConstructionsTest, TangentPointFromPoint) {
  const CFPoint c(0, 0);
  const CFPoint q(1, 0);
  CFPoint out;
  TangentPointFromPoint(out, c, q, CFPoint(2, 0), CFPoint(0, 5));
  ExpectNearPoint(out, CFPoint(0.5, kHalfRoot3));
  TangentPointFromPoint(out, c, q, CFPoint(2, 0), CFPoint(0, -5));
  ExpectNearPoint(out, CFPoint(0.5, -kHalfRoot3));

  EXPECT_TRUE(TangentPointFromPointChecked(c, q, CFPoint(2, 0), CFPoint(0, -5), out));
  ExpectNearPoint(out, CFPoint(0.5, -kHalfRoot3));
  out = CFPoint(9, 9);
  EXPECT_FALSE(TangentPointFromPointChecked(c, q, CFPoint(0, 0), CFPoint(0, 5), out));
  EXPECT_FALSE(TangentPointFromPointChecked(c, q, CFPoint(0.5, 0), CFPoint(0, 5), out));
  EXPECT_EQ(out, CFPoint(9, 9));
}

TEST(CircleConstructionsTest, CommonTangentsOfEqualCircles) {
  CFPoint first[4];
  CFPoint second[4];
  ASSERT_TRUE(CommonTangents(first, second, CFPoint(0, 0), CFPoint(1, 0), CFPoint(10, 0), CFPoint(11, 0)));
  // Outer tangents parallel to the centre line.
  ExpectNearPoint(first[0], CFPoint(0, 1));
  ExpectNearPoint(second[0], CFPoint(10, 1));
  ExpectNearPoint(first[1], CFPoint(0, -1));
  ExpectNearPoint(second[1], CFPoint(10, -1));
  // Inner tangents cross at the midpoint.
  for (int j = 2; j < 4; ++j) {
    CFPoint crossing;
    ASSERT_TRUE(IntersectLines(crossing, first[j], second[j], CFPoint(0, 0), CFPoint(10, 0)));
    ExpectNearPoint(crossing, CFPoint(5, 0));
  }
  ExpectNearPoint(first[2], CFPoint(0.2, std::sqrt(0.96)));
  ExpectNearPoint(second[2], CFPoint(9.8, -std::sqrt(0.96)));
}

TEST(CircleConstructionsTest, CommonTangentsTouchBothCirclesInTheCallersOrder) {
  // The smaller circle first: the outputs still follow the argument order.
  const CFPoint c1(2, 1);
  const double r1 = 1;
  const CFPoint c2(9, -2);
  const double r2 = 3;
  CFPoint first[4];
  CFPoint second[4];
  ASSERT_TRUE(CommonTangents(first, second, c1, CFPoint(2, 2), c2, CFPoint(9, 1)));
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(PointDistance(c1, first[j]), r1, 1e-9);
    EXPECT_NEAR(PointDistance(c2, second[j]), r2, 1e-9);
    // Each end's radius is perpendicular to the tangent line.
    const CFPoint along = second[j] - first[j];
    EXPECT_NEAR(DotProduct(first[j] - c1, along), 0, 1e-9);
    EXPECT_NEAR(DotProduct(second[j] - c2, along), 0, 1e-9);
  }
  EXPECT_GT(PointDistance(first[0], first[1]), 0.1);
  EXPECT_GT(PointDistance(first[2], first[3]), 0.1);

  // Overlapping circles have only the outer tangents; slots 2 and 3 repeat them.
  ASSERT_TRUE(CommonTangents(first, second, CFPoint(0, 0), CFPoint(2, 0), CFPoint(3, 0), CFPoint(3, 2)));
  EXPECT_EQ(first[2], first[0]);
  EXPECT_EQ(second[3], second[1]);
}

TEST(CircleConstructionsTest, CommonTangentsOfNestedCirclesGiveFacingPoints) {
  CFPoint first[4];
  CFPoint second[4];
  EXPECT_FALSE(CommonTangents(first, second, CFPoint(0, 0), CFPoint(5, 0), CFPoint(1, 0), CFPoint(1, 1)));
  for (int j = 0; j < 4; ++j) {
    ExpectNearPoint(first[j], CFPoint(5, 0));
    ExpectNearPoint(second[j], CFPoint(2, 0));
  }
  // Given the other way round, the arrays follow the arguments.
  EXPECT_FALSE(CommonTangents(first, second, CFPoint(1, 0), CFPoint(1, 1), CFPoint(0, 0), CFPoint(5, 0)));
  ExpectNearPoint(first[3], CFPoint(2, 0));
  ExpectNearPoint(second[3], CFPoint(5, 0));
}

TEST(CircleConstructionsTest, TangentArcCenter) {
  struct Case {
    CFPoint p1, p2, p3;
    int failed;
    CFPoint centre;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, {2, 1}, 0, {2, 0}},
      {{0, 5}, {0, 0}, {2, 2}, 0, {0, 2}},          // vertical centre line
      {{0, 0}, {1, 0}, {1, 3}, 1, {0, 0}},          // p3 square to the line at p2
      {{-0.00005, 5}, {0, 0}, {-2, 0}, 1, {0, 0}},  // near-vertical with p3 level with p2
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p3.x << "," << k.p3.y);
    CFPoint out(9, 9);
    int failed = 7;
    TangentArcCenter(out, k.p1, k.p2, k.p3, failed);
    EXPECT_EQ(failed, k.failed);
    ExpectNearPoint(out, k.centre);
    if (failed == 0) {
      EXPECT_NEAR(PointDistance(out, k.p2), PointDistance(out, k.p3), 1e-9);
    }
  }
}

TEST(CircleConstructionsTest, FilletOfTwoPerpendicularLines) {
  CFPoint a1, a2, tangentA, middle, tangentB, b1, b2;
  ASSERT_TRUE(FilletLines(CFPoint(10, 0), CFPoint(0, 0), CFPoint(5, 0), CFPoint(0, 10), CFPoint(0, 0),
                          CFPoint(0, 5), 1.0, a1, a2, tangentA, middle, tangentB, b1, b2));
  EXPECT_EQ(a1, CFPoint(10, 0));
  ExpectNearPoint(a2, CFPoint(1, 0));
  ExpectNearPoint(tangentA, CFPoint(1, 0));
  ExpectNearPoint(middle, CFPoint(1 - kHalfRoot2, 1 - kHalfRoot2));
  ExpectNearPoint(tangentB, CFPoint(0, 1));
  EXPECT_EQ(b1, CFPoint(0, 10));
  ExpectNearPoint(b2, CFPoint(0, 1));
}

TEST(CircleConstructionsTest, FilletKeepsThePickedSideOfCrossingLines) {
  // Lines crossing at (0, 0); the picks choose the lower-left quarter.
  CFPoint a1, a2, tangentA, middle, tangentB, b1, b2;
  ASSERT_TRUE(FilletLines(CFPoint(5, 0), CFPoint(-5, 0), CFPoint(-4, 0), CFPoint(0, 5), CFPoint(0, -5),
                          CFPoint(0, -4), 1.0, a1, a2, tangentA, middle, tangentB, b1, b2));
  ExpectNearPoint(a1, CFPoint(-1, 0));
  EXPECT_EQ(a2, CFPoint(-5, 0));
  ExpectNearPoint(b1, CFPoint(0, -1));
  EXPECT_EQ(b2, CFPoint(0, -5));
  ExpectNearPoint(middle, CFPoint(-1 + kHalfRoot2, -1 + kHalfRoot2));
}

TEST(CircleConstructionsTest, FilletThatDoesNotFit) {
  // Lines 0.5 long, picked near their far ends: both are brought to the corner.
  CFPoint a1, a2, tangentA, middle, tangentB, b1, b2;
  EXPECT_FALSE(FilletLines(CFPoint(0.5, 0), CFPoint(0, 0), CFPoint(0.45, 0), CFPoint(0, 0.5), CFPoint(0, 0),
                           CFPoint(0, 0.45), 1.0, a1, a2, tangentA, middle, tangentB, b1, b2));
  EXPECT_EQ(a1, CFPoint(0.5, 0));
  EXPECT_EQ(a2, CFPoint(0, 0));
  EXPECT_EQ(b1, CFPoint(0, 0.5));
  EXPECT_EQ(b2, CFPoint(0, 0));

  // Only the second line too short: the first is still brought back to the corner.
  EXPECT_FALSE(FilletLines(CFPoint(10, 0), CFPoint(0, 0), CFPoint(5, 0), CFPoint(0, 0.5), CFPoint(0, 0),
                           CFPoint(0, 0.45), 1.0, a1, a2, tangentA, middle, tangentB, b1, b2));
  EXPECT_EQ(a2, CFPoint(0, 0));
  EXPECT_EQ(b2, CFPoint(0, 0));

  // Parallel lines: the outputs are the untouched input ends.
  EXPECT_FALSE(FilletLines(CFPoint(0, 0), CFPoint(5, 0), CFPoint(1, 0), CFPoint(0, 2), CFPoint(5, 2),
                           CFPoint(1, 2), 1.0, a1, a2, tangentA, middle, tangentB, b1, b2));
  EXPECT_EQ(a1, CFPoint(0, 0));
  EXPECT_EQ(a2, CFPoint(5, 0));
  EXPECT_EQ(b1, CFPoint(0, 2));
  EXPECT_EQ(b2, CFPoint(5, 2));
  EXPECT_EQ(tangentA, CFPoint(0, 0));
}

TEST(CircleConstructionsTest, FilletCoreNeedsTheCornerWithinBothSegments) {
  // The second segment stops short of the corner: nothing changes.
  CFPoint p1(10, 0), p2(0, 0), p3(0, 10), p4(0, 2);
  CFPoint tangentA(7, 7), middle(7, 7), tangentB(7, 7);
  EXPECT_FALSE(FilletLinesCore(p1, p2, p3, p4, tangentA, middle, tangentB, false, false, 1.0));
  EXPECT_EQ(p2, CFPoint(0, 0));
  EXPECT_EQ(p4, CFPoint(0, 2));
  EXPECT_EQ(middle, CFPoint(7, 7));
}
