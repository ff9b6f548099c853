// The shared plan tessellation: counter-clockwise triangles covering the
// region, repeated points passed once, and coordinates that are no numbers
// refused before they reach the tessellator.
#include "display/ui/PolygonTessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Twice the signed area of the triangle, positive when its corners run counter-clockwise: (0,0),
// (1,0), (1,1) gives 1 x 1 - 1 x 0 = 1.
double Cross(const PlanTriangle& t) {
  return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
}

TEST(PolygonTessellator, TrianglesCoverTheRegionFacingUp) {
  struct Case {
    const char* name;
    std::vector<std::vector<CFPoint>> contours;
    double area;
  };
  // Each area is worked out by hand: the comb is a 10 x 1 bar with five teeth 2 wide and 1 high,
  // 10 + 5 x 1, and the holed square is 16 - 4 = 12.
  const Case cases[] = {
      {"unit square closed by a repeated first point", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}, 1.0},
      {"square turning clockwise", {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}, 4.0},
      {"points repeated where objects meet", {{{0, 0}, {3, 0}, {3, 0}, {3, 1}, {3, 1}, {0, 1}}}, 3.0},
      {"a comb of many teeth", {{{0, 0}, {10, 0}, {10, 1}, {9, 2}, {8, 1}, {7, 2}, {6, 1}, {5, 2}, {4, 1},
                                 {3, 2}, {2, 1}, {1, 2}, {0, 1}}},
       10.0 + 5.0},
      {"square with a square hole", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlanTriangle> triangles;
    QString error;
    ASSERT_TRUE(TessellateContours(c.contours, triangles, error)) << error.toStdString();
    double area = 0.0;
    for (const PlanTriangle& t : triangles) {
      EXPECT_GT(Cross(t), 0.0) << "no triangle faces down or has no area";
      area += Cross(t) / 2.0;
    }
    // With every triangle facing up, nothing can cancel in the sum, so a gap makes it too small
    // and an overlap or a covered hole too large.
    EXPECT_NEAR(area, c.area, 1e-12);
  }
}

TEST(PolygonTessellator, ACoordinateThatIsNoNumberIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const CFPoint bad : {CFPoint(nan, 0), CFPoint(0, inf)}) {
    // The list starts with one triangle, so finding it empty afterwards proves that a refused call
    // clears what it was given.
    std::vector<PlanTriangle> triangles{PlanTriangle{}};
    QString error;
    EXPECT_FALSE(TessellateContours({{{0, 0}, {1, 0}, bad}}, triangles, error));
    EXPECT_TRUE(triangles.empty());
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace
