// Tests of polygon clipping against one edge and against a rectangle.
#include "geometry/PolygonClip.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CFPoint> ClipToRect(CFPoint corner1, CFPoint corner2, const std::vector<CFPoint>& polygon) {
  CRectClipper clipper(corner1, corner2);
  for (const CFPoint& p : polygon)
    clipper.Add(p);
  clipper.Clip();
  EXPECT_EQ(clipper.GetCount(), static_cast<int>(clipper.GetPoints().size()));
  return clipper.GetPoints();
}

// The right side of the rectangle (0, 0)-(10, 10), directed so that x < 10 is inside.
std::vector<CFPoint> ClipToRightSide(const std::vector<CFPoint>& points) {
  CEdgeClipper clipper(CFPoint(10, 0), CFPoint(10, 10));
  for (const CFPoint& p : points)
    clipper.Feed(p);
  clipper.Finish();
  return clipper.GetPoints();
}

}  // namespace

TEST(PolygonClipTest, RectangleCases) {
  struct Case {
    const char* name;
    std::vector<CFPoint> polygon;
    std::vector<CFPoint> expected;
  };
  const std::vector<Case> cases = {
      {"inside stays as it is",
       {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}},
       {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}},
      {"outside comes out empty", {{11, 1}, {15, 1}, {15, 5}, {11, 1}}, {}},
      {"crossing the right side keeps the inside part",
       {{8, 2}, {12, 2}, {12, 6}, {8, 6}, {8, 2}},
       {{8, 2}, {10, 2}, {10, 6}, {8, 6}, {8, 2}}},
      {"an open input is closed", {{1, 1}, {5, 1}, {3, 4}}, {{1, 1}, {5, 1}, {3, 4}, {1, 1}}},
      // The vertex on the side passes and both crossings found there are the same point.
      {"a vertex on a side repeats",
       {{5, 5}, {10, 5}, {5, 8}},
       {{5, 5}, {10, 5}, {10, 5}, {10, 5}, {5, 8}, {5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNearPoints(ClipToRect(CFPoint(0, 0), CFPoint(10, 10), c.polygon), c.expected);
  }
}

TEST(PolygonClipTest, ImageOutlineLargerThanTheWindowBecomesTheWindow) {
  // Corners given top right first, away from the origin: the origin must not widen the rectangle.
  const CFRect window(CFPoint(2, 3), CFPoint(6, 7));
  CRectClipper clipper(CFPoint(6, 7), CFPoint(2, 3));
  EXPECT_EQ(clipper.GetRect(), window);
  for (const CFPoint& p : {CFPoint(0, 9), CFPoint(9, 9), CFPoint(9, 0), CFPoint(0, 0), CFPoint(0, 9)})
    clipper.Add(p);
  clipper.Clip();

  ASSERT_GT(clipper.GetCount(), 4);
  EXPECT_EQ(clipper.GetPoint(0), clipper.GetPoint(clipper.GetCount() - 1));
  CFRect visible;
  for (const CFPoint& p : clipper.GetPoints()) {
    EXPECT_TRUE(window.PtInRect(p)) << p.x << ", " << p.y;
    visible.AddPoint(p);
  }
  EXPECT_EQ(visible, window);
}

TEST(PolygonClipTest, EdgeClipperCrossings) {
  // The closing segment from the last input back to the first crosses the edge.
  ExpectNearPoints(ClipToRightSide({{2, 2}, {2, 8}, {14, 5}}), {{2, 2}, {2, 8}, {10, 6}, {10, 4}, {2, 2}});
  // Leaving and re-entering through the edge.
  ExpectNearPoints(ClipToRightSide({{2, 2}, {14, 5}, {2, 8}}), {{2, 2}, {10, 4}, {10, 6}, {2, 8}, {2, 2}});
  // Only outside points: nothing, not even a crossing at the finish.
  EXPECT_TRUE(ClipToRightSide({{12, 2}, {14, 5}, {12, 8}}).empty());
}

TEST(PolygonClipTest, PointAccessOutOfRangeGivesTheOrigin) {
  CEdgeClipper clipper(CFPoint(10, 0), CFPoint(10, 10));
  EXPECT_EQ(clipper.GetPoint(0), CFPoint());
  clipper.Feed(CFPoint(3, 4));
  clipper.Feed(CFPoint(5, 6));
  ASSERT_EQ(clipper.GetCount(), 2);
  EXPECT_EQ(clipper.GetPoint(1), CFPoint(5, 6));
  EXPECT_EQ(clipper.GetPoint(-1), CFPoint());
  EXPECT_EQ(clipper.GetPoint(2), CFPoint());

  CRectClipper rect(CFPoint(0, 0), CFPoint(1, 1));
  rect.Add(CFPoint(0.5, 0.5));
  EXPECT_EQ(rect.GetPoint(0), CFPoint(0.5, 0.5));
  EXPECT_EQ(rect.GetPoint(1), CFPoint());
  EXPECT_EQ(rect.GetPoint(-1), CFPoint());
}
