// Tests of the line, arc and polygon routines: feet and projections, line crossings,
// three-point circles, arc sweeps and on-arc tests, point in polygon.
#include "geometry/LinesArcs.h"

#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LinesArcsTest, IntersectLinesUsesTheRawCrossProduct) {
  CFPoint out;
  double t = 7;
  double u = 7;
  EXPECT_TRUE(IntersectLines(out, CFPoint(0, 0), CFPoint(4, 0), CFPoint(1, -1), CFPoint(1, 3), t, u));
  EXPECT_EQ(out, CFPoint(1, 0));
  EXPECT_DOUBLE_EQ(t, 0.25);
  EXPECT_DOUBLE_EQ(u, 0.25);

  // Perpendicular, but so short that the cross product is 5e-13: called parallel.
  const CFPoint p1(3, 4);
  EXPECT_FALSE(IntersectLines(out, p1, CFPoint(3 + 1e-6, 4), CFPoint(0, 0), CFPoint(0, 5e-7), t, u));
  EXPECT_EQ(out, p1);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(u, 0);

  EXPECT_FALSE(IntersectLines(out, CFPoint(0, 0), CFPoint(1, 1), CFPoint(0, 1), CFPoint(2, 3)));
}

TEST(LinesArcsTest, IntersectSegmentsIncludesTheEndsExactly) {
  CFPoint out;
  EXPECT_TRUE(IntersectSegments(CFPoint(0, 0), CFPoint(2, 0), CFPoint(2, 0), CFPoint(2, 5), out));
  EXPECT_EQ(out, CFPoint(2, 0));
  EXPECT_FALSE(
      IntersectSegments(CFPoint(0, 0), CFPoint(2, 0), CFPoint(2.000001, -1), CFPoint(2.000001, 5), out));
  EXPECT_FALSE(IntersectSegments(CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0.5), CFPoint(1, 5), out));
}

TEST(LinesArcsTest, ProjectPointOnSegment) {
  const CFPoint a(0, 0);
  const CFPoint b(10, 0);
  CFPoint out;
  EXPECT_TRUE(ProjectPointOnSegment(out, a, b, CFPoint(4, 3)));
  ExpectNearPoint(out, CFPoint(4, 0));
  EXPECT_TRUE(ProjectPointOnSegment(out, a, b, CFPoint(10.000005, 1)));
  EXPECT_FALSE(ProjectPointOnSegment(out, a, b, CFPoint(10.00002, 1)));
  ExpectNearPoint(out, CFPoint(10.00002, 0));

  EXPECT_FALSE(ProjectPointOnSegment(out, CFPoint(2, 2), CFPoint(2, 2), CFPoint(5, 5)));
  EXPECT_EQ(out, CFPoint(2, 2));

  // The long line reaches 100 lengths beyond each end.
  ProjectPointOnLongLine(out, a, b, CFPoint(-500, 7));
  ExpectNearPoint(out, CFPoint(-500, 0));
  ProjectPointOnLongLine(out, a, b, CFPoint(1500, 7));
  ExpectNearPoint(out, CFPoint(1500, 0), 1e-6);

  EXPECT_TRUE(IsPointNearSegment(a, b, CFPoint(5, 0.0009)));
  EXPECT_FALSE(IsPointNearSegment(a, b, CFPoint(5, 0.0011)));
  EXPECT_TRUE(IsPointNearSegment(a, b, CFPoint(5, 0.5), 1.0));
  EXPECT_FALSE(IsPointNearSegment(a, b, CFPoint(11, 0)));
}

TEST(LinesArcsTest, PerpendicularFeet) {
  CFPoint out;
  double t = 0;
  EXPECT_TRUE(PerpendicularFootParam(out, CFPoint(10, 0), CFPoint(0, 0), CFPoint(1, 1), t));
  ExpectNearPoint(out, CFPoint(1, 0));
  EXPECT_NEAR(t, 0.9, 1e-12);
  EXPECT_FALSE(PerpendicularFootOnLine(out, CFPoint(3, 3), CFPoint(3, 3), CFPoint(1, 1)));
  EXPECT_EQ(out, CFPoint(3, 3));

  EXPECT_TRUE(PerpendicularFoot(out, CFPoint(0, 0), CFPoint(2, 2), CFPoint(2, 0)));
  ExpectNearPoint(out, CFPoint(1, 1));
  EXPECT_TRUE(IsPointOnLine(CFPoint(0, 0), CFPoint(2, 2), CFPoint(50, 50.0005)));
  EXPECT_FALSE(IsPointOnLine(CFPoint(0, 0), CFPoint(2, 2), CFPoint(50, 50.002)));
}

TEST(LinesArcsTest, PointBelowLineIsRightOfTheDirectedLine) {
  const CFPoint a(1, 1);
  const CFPoint b(3, 3);
  EXPECT_TRUE(PointBelowLine(a, b, CFPoint(3, 1), 0));
  EXPECT_FALSE(PointBelowLine(a, b, CFPoint(1, 3), 0));
  EXPECT_FALSE(PointBelowLine(b, a, CFPoint(3, 1), 0));
  // Local y of (1, 3) is sqrt(2).
  EXPECT_TRUE(PointBelowLine(a, b, CFPoint(1, 3), 1.5));
  EXPECT_FALSE(PointBelowLine(a, b, CFPoint(1, 3), 1.4));
}

TEST(LinesArcsTest, IntersectSegmentHorizontal) {
  struct Case {
    CFPoint p0, p1;
    double y;
    int result;
    CFPoint out1, out2;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, 0, 1, {0, 0}, {0, 0}}, {{0, 0}, {2, 2}, 2, 1, {2, 2}, {2, 2}},
      {{0, 0}, {2, 2}, 3, 0, {}, {}},         {{2, 2}, {0, 0}, 0.5, 1, {0.5, 0.5}, {0.5, 0.5}},
      {{0, 4}, {6, 4}, 4, 2, {0, 4}, {6, 4}}, {{0, 4}, {6, 4}, 4.5, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " p0.y " << c.p0.y);
    CFPoint out1;
    CFPoint out2;
    EXPECT_EQ(IntersectSegmentHorizontal(c.p0, c.p1, c.y, out1, out2), c.result);
    if (c.result > 0) {
      EXPECT_EQ(out1, c.out1);
      EXPECT_EQ(out2, c.out2);
    }
  }
}

TEST(LinesArcsTest, CircleCenter3Points) {
  CFPoint out(9, 9);
  EXPECT_TRUE(CircleCenter3Points(out, CFPoint(0, 0), CFPoint(1, 1), CFPoint(2, 0)));
  ExpectNearPoint(out, CFPoint(1, 0));
  EXPECT_TRUE(CircleCenter3Points(out, CFPoint(6, 2), CFPoint(2, 6), CFPoint(-2, 2)));
  ExpectNearPoint(out, CFPoint(2, 2));

  const CFPoint failing[][3] = {
      {{0, 0}, {1, 1}, {2, 2}},  // collinear
      {{1, 1}, {1, 1}, {3, 0}},  // first two coincide
      {{0, 0}, {3, 1}, {3, 1}},  // last two coincide
  };
  for (const auto& points : failing) {
    out = CFPoint(9, 9);
    EXPECT_FALSE(CircleCenter3Points(out, points[0], points[1], points[2]));
    EXPECT_EQ(out, CFPoint(0, 0));
  }
}

TEST(LinesArcsTest, ArcSweepIsCounterClockwiseWhicheverWayTheArcRuns) {
  const CFPoint c(0, 0);
  double start = 0;
  double sweep = 0;
  // Clockwise through the bottom: turned into the arc from (-1, 0).
  ArcStartAndSweep(start, sweep, c, CFPoint(1, 0), CFPoint(0, -1), CFPoint(-1, 0));
  EXPECT_DOUBLE_EQ(start, kPi);
  EXPECT_DOUBLE_EQ(sweep, kPi);
  EXPECT_FALSE(IsArcCounterClockwise(c, CFPoint(1, 0), CFPoint(0, -1), CFPoint(-1, 0)));

  // Counter-clockwise through 0 degrees.
  ArcStartAndSweep(start, sweep, c, CFPoint(0, -1), CFPoint(1, 0), CFPoint(0, 1));
  EXPECT_DOUBLE_EQ(start, kThreeHalfPi);
  EXPECT_DOUBLE_EQ(sweep, kPi);
  EXPECT_TRUE(IsArcCounterClockwise(c, CFPoint(0, -1), CFPoint(1, 0), CFPoint(0, 1)));

  CFPoint mid;
  ArcMidPoint(mid, c, CFPoint(0, -2), CFPoint(2, 0), CFPoint(0, 2));
  ExpectNearPoint(mid, CFPoint(2, 0));
  ArcMidPoint(mid, c, CFPoint(2, 0), CFPoint(0, -2), CFPoint(-2, 0));
  ExpectNearPoint(mid, CFPoint(0, -2));
}

TEST(LinesArcsTest, PointOnArc) {
  // Upper half of the unit circle, drawn clockwise.
  const CFPoint c(0, 0);
  const CFPoint s(-1, 0);
  const CFPoint m(0, 1);
  const CFPoint e(1, 0);
  struct Case {
    CFPoint p;
    bool onArc, onArcOrEnd;
  };
  const Case cases[] = {
      {{0, 1.0005}, true, true},
      {{0, 1.002}, false, false},
      {{0, -1}, false, false},             // on the circle, outside the sweep
      {{1.00005, 0}, true, true},          // radius within tolerance at the end
      {{1.00005, -0.00005}, false, true},  // just past the end angle, near the end point
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p.x << "," << k.p.y);
    EXPECT_EQ(IsPointOnArc(c, s, m, e, k.p), k.onArc);
    EXPECT_EQ(IsPointOnArcOrEnd(c, s, m, e, k.p), k.onArcOrEnd);
  }

  CFPoint out;
  EXPECT_TRUE(ProjectPointOnArc(out, c, s, m, e, CFPoint(3, 3)));
  ExpectNearPoint(out, CFPoint(0.7071067811865476, 0.7071067811865476));
  EXPECT_FALSE(ProjectPointOnArc(out, c, s, m, e, CFPoint(0, -5)));
  ExpectNearPoint(out, CFPoint(0, -1));
  EXPECT_TRUE(PointOnCircleToward(out, CFPoint(1, 1), CFPoint(3, 1), CFPoint(1, -9)));
  ExpectNearPoint(out, CFPoint(1, -1));
}

TEST(LinesArcsTest, PointInPolygon) {
  const std::vector<CFPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // A U open at the top: the notch between x 4 and 6 reaches down to y 5.
  const std::vector<CFPoint> cup = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}};
  // A T: its stem's bottom edge lies on y 0, far from the corners of the extents.
  const std::vector<CFPoint> tee = {{0, 7}, {0, 10}, {10, 10}, {10, 7}, {6, 7}, {6, 0}, {4, 0}, {4, 7}};
  const std::vector<CFPoint> diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
  struct Case {
    const std::vector<CFPoint>* polygon;
    CFPoint p;
    bool inside;
  };
  const Case cases[] = {
      {&square, {5, 5}, true},   {&square, {15, 5}, false},
      {&square, {5, 0}, true},                           // an edge lies along the line through it
      {&square, {0, 5}, true},                           // on an edge
      {&square, {10, 10}, true}, {&cup, {5, 8}, false},  // in the notch
      {&cup, {2, 8}, true},      {&cup, {8, 8}, true},
      {&cup, {5, 2}, true},
      // Level with a horizontal edge but away from it: outside.
      {&tee, {1, 0}, false},     {&tee, {5, 0}, true},     {&tee, {1, 3}, false},
      // Level with a peak: outside beside it, inside on it; level with the side
      // vertices the boundary passes through: inside.
      {&diamond, {1, 10}, false}, {&diamond, {5, 10}, true}, {&diamond, {2, 5}, true},
      {&diamond, {1, 1}, false},  {&diamond, {7.5, 2.5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(PointInPolygon(*c.polygon, c.p), c.inside);
  }

  EXPECT_FALSE(PointInPolygon({{0, 0}, {10, 10}}, CFPoint(5, 5)));
  EXPECT_FALSE(PointInPolygon({{0, 0}}, CFPoint(0, 0)));
  EXPECT_FALSE(PointInPolygon({}, CFPoint(0, 0)));
  // Extents built from two origin points still hold the origin.
  EXPECT_TRUE(PointInPolygon({{0, 0}, {0, 0}, {4, 0}, {0, 4}}, CFPoint(1, 1)));
}
