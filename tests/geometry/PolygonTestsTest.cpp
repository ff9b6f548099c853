// Tests of the polygon and polyline tests on point arrays.
#include "geometry/PolygonTests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<CFPoint> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

}  // namespace

TEST(PolygonTestsTest, InsideByAnglesAndOnEdges) {
  struct Case {
    CFPoint p;
    bool inOrOn;
  };
  const Case cases[] = {
      {{2, 2}, true},          {{5, 2}, false},      {{-1, -1}, false},
      {{2, 0.00005}, true},    {{2, -0.00005}, true},  // just outside, within the tolerance
      {{2, -0.0002}, false},   {{2, 0}, true},       {{4, 4}, true},
      {{0, 2}, true},          {{-0.00005, 2}, true},  // on and near the closing edge
      {{-0.0002, 2}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInOrOnPolygonStrict(kSquare, c.p), c.inOrOn) << c.p.x << "," << c.p.y;

  // Off the boundary the angle sum alone decides, also for a concave polygon.
  EXPECT_TRUE(PointInPolygonByAngles(kSquare, {2, 0.00005}));
  EXPECT_FALSE(PointInPolygonByAngles(kSquare, {2, -0.00005}));
  const std::vector<CFPoint> notch = {{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}};
  EXPECT_FALSE(PointInPolygonByAngles(notch, {3, 4}));
  EXPECT_TRUE(PointInPolygonByAngles(notch, {3, 1}));
  EXPECT_FALSE(PointInOrOnPolygonStrict(std::vector<CFPoint>{{0, 0}, {4, 0}}, {2, 0}));
}

TEST(PolygonTestsTest, NearPolylineAndTriangle) {
  EXPECT_TRUE(PointNearPolyline(kSquare, {4.0005, 2}, 0.001));
  EXPECT_FALSE(PointNearPolyline(kSquare, {4.002, 2}, 0.001));
  EXPECT_FALSE(PointNearPolyline(kSquare, {0, 2}, 0.001));  // closing segment is not tested
  EXPECT_TRUE(TriangleInsidePolygon({0, 0}, {4, 0}, {4, 4}, kSquare, 0.0001));
  EXPECT_FALSE(TriangleInsidePolygon({0, 0}, {8, 0}, {4, 4}, kSquare, 0.0001));
}

TEST(PolygonTestsTest, SegmentIndexAndCrossings) {
  int index = -1;
  EXPECT_TRUE(SegmentIndexOfPoint(index, {4.5, 1}, kSquare));
  EXPECT_EQ(index, 1);
  // Feet on two segments: the last one is kept.
  EXPECT_TRUE(SegmentIndexOfPoint(index, {3, 3}, kSquare));
  EXPECT_EQ(index, 2);
  index = -1;
  EXPECT_FALSE(SegmentIndexOfPoint(index, {9, 9}, std::vector<CFPoint>{{0, 0}, {1, 0}}));
  EXPECT_EQ(index, -1);

  EXPECT_TRUE(SegmentCrossesPolyline(kSquare, {2, -1}, {2, 1}));
  EXPECT_FALSE(SegmentCrossesPolyline(kSquare, {2, -1}, {2, 0}));  // ends on a segment
  EXPECT_FALSE(SegmentCrossesPolyline(kSquare, {5, -1}, {3, 1}));  // only touches a vertex
  EXPECT_FALSE(SegmentCrossesPolyline(kSquare, {-1, 2}, {1, 2}));  // closing segment not tested
  EXPECT_FALSE(SegmentCrossesPolyline(std::vector<CFPoint>{{0, 0}, {4, 0}}, {2, -1}, {2, 1}));
}

TEST(PolygonTestsTest, Convexity) {
  EXPECT_TRUE(IsConvexPolygon(kSquare));
  EXPECT_TRUE(IsConvexPolygon(std::vector<CFPoint>{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}));  // straight angle
  EXPECT_FALSE(IsConvexPolygon(std::vector<CFPoint>{{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}}));
  EXPECT_FALSE(IsConvexPolygon(std::vector<CFPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));  // all on one line
  EXPECT_FALSE(IsConvexPolygon(std::vector<CFPoint>{{0, 0}, {1, 1}}));
}

TEST(PolygonTestsTest, AreaAndCentroid) {
  const std::vector<CFPoint> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_DOUBLE_EQ(PolygonSignedArea(clockwise), -1.0);
  EXPECT_DOUBLE_EQ(PolygonArea(clockwise), 1.0);

  const std::vector<CFPoint> closed = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  EXPECT_EQ(PolygonCentroid(closed), CFPoint(2, 2));
  // An L shape, given open and clockwise: the centroid must not depend on either.
  const std::vector<CFPoint> ell = {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 0}};
  const CFPoint c = PolygonCentroid(ell);
  EXPECT_NEAR(c.x, (0.5 * 4 + 2 * 2) / 6.0, 1e-12);
  EXPECT_NEAR(c.y, (2 * 4 + 0.5 * 2) / 6.0, 1e-12);
  EXPECT_EQ(PolygonCentroid(std::vector<CFPoint>{{1, 1}, {2, 2}}), CFPoint(0, 0));
  EXPECT_EQ(PolygonCentroid(std::vector<CFPoint>{{1, 1}, {2, 2}, {3, 3}}), CFPoint(0, 0));  // no area
}

TEST(PolygonTestsTest, NearestPointAndReverse) {
  const std::vector<CFPoint> points = {{5, 5}, {1, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(NearestArrayPoint({0.9, 0.1}, points), CFPoint(1, 0));
  EXPECT_EQ(NearestArrayPoint({0.5, 0.5}, points), CFPoint(1, 0));  // first of equal ones
  EXPECT_EQ(NearestArrayPoint({7, 7}, {}), CFPoint(7, 7));
  std::vector<CFPoint> reversed = points;
  ReversePointArray(reversed);
  EXPECT_EQ(reversed, (std::vector<CFPoint>{{1, 0}, {0, 1}, {1, 0}, {5, 5}}));
}
