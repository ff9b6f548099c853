// Tests of triangle level crossings and the volume above a level.
#include "geometry/TriangleLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace triangle_levels_test {

constexpr Point3D kLow{0, 0, 0};
constexpr Point3D kMid{10, 0, 10};
constexpr Point3D kHigh{0, 10, 20};

bool Contains(const std::vector<Point3D>& points, const Point3D& p) {
  for (const Point3D& q : points) {
    if (PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) < 1e-9)
      return true;
  }
  return false;
}

TEST(TriangleLevelCrossingsTest, CrossingsLieOnTheEdgesAtTheLevel) {
  struct Case {
    const char* name;
    double z;
    std::vector<Point3D> expected;
  };
  const Case cases[] = {
      {"through two edges from the low vertex", 5, {{5, 0, 5}, {0, 2.5, 5}}},
      {"through the middle vertex and the opposite edge", 10, {{10, 0, 10}, {0, 5, 10}}},
      {"at the lowest vertex", 0, {{0, 0, 0}}},
      {"at the highest vertex", 20, {{0, 10, 20}}},
      {"below", -1, {}},
      {"above", 20.5, {}},
  };
  for (const Case& c : cases) {
    std::vector<Point3D> crossings;
    EXPECT_EQ(TriangleLevelCrossings(crossings, kLow, kMid, kHigh, c.z), int(c.expected.size())) << c.name;
    for (const Point3D& p : c.expected)
      EXPECT_TRUE(Contains(crossings, p)) << c.name << " misses " << p.x << "," << p.y;
  }
}

TEST(TriangleLevelCrossingsTest, AddsToTheListWithoutDuplicatesAndFlatTrianglesGiveNothing) {
  std::vector<Point3D> crossings{{5, 0, 5}};
  EXPECT_EQ(TriangleLevelCrossings(crossings, kLow, kMid, kHigh, 5), 2);
  // Two faces sharing an edge give the shared crossing bit for bit, whatever their orientation.
  std::vector<Point3D> other;
  TriangleLevelCrossings(other, kHigh, Point3D{-10, 0, 3}, kLow, 5);
  EXPECT_TRUE(std::find(other.begin(), other.end(), Point3D{0, 2.5, 5}) != other.end());
  std::vector<Point3D> flat;
  EXPECT_EQ(TriangleLevelCrossings(flat, {0, 0, 4}, {1, 0, 4}, {0, 1, 4}, 4), 0);
}

TEST(LineTriangleEdgeCrossingsTest, EdgesInOrderAndAVertexTwice) {
  std::vector<CFPoint> points;
  // A horizontal line at y = 1 through the triangle (0,0) (4,0) (0,4): edges b-c and c-a.
  EXPECT_EQ(LineTriangleEdgeCrossings(points, {-1, 1}, {1, 1}, {0, 0}, {4, 0}, {0, 4}), 2);
  EXPECT_EQ(points[0], CFPoint(3, 1));
  EXPECT_EQ(points[1], CFPoint(0, 1));
  points.clear();
  // Through the vertex (4,0): found on a-b and on b-c.
  EXPECT_EQ(LineTriangleEdgeCrossings(points, {4, -1}, {4, 1}, {0, 0}, {4, 0}, {0, 4}), 2);
  EXPECT_EQ(points[0], CFPoint(4, 0));
  EXPECT_EQ(points[1], CFPoint(4, 0));
}

// The volume above z of the plane z = x + 2y over the triangle (0,0) (10,0) (0,10):
// the integral of max(x + 2y - z, 0) by the midpoint rule on small triangles. A
// plain function, not a lambda: the compiler would try to run a lambda's loop
// while folding the table of cases into a constant, which took half a minute.
double ExactVolumeAbove(double z) {
  const int n = 400;
  const double h = 10.0 / n;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; i + j < n; ++j) {
      const double x = (i + 1.0 / 3) * h, y = (j + 1.0 / 3) * h;
      sum += std::max(x + 2 * y - z, 0.0) * h * h / 2;
      if (i + j + 1 < n) {
        const double x2 = (i + 2.0 / 3) * h, y2 = (j + 2.0 / 3) * h;
        sum += std::max(x2 + 2 * y2 - z, 0.0) * h * h / 2;
      }
    }
  return sum;
}

TEST(TriangleVolumeTest, VolumeAboveLevelMatchesTheIntegral) {
  // Plan area 50 for every case below.
  struct Case {
    const char* name;
    double z;
    double volume;
  };
  const Case cases[] = {
      {"level at the lowest vertex: the whole prism", 0, 50 * 10},
      {"level below: the prism above it", -2, 50 * 12},
      {"level above everything", 25, 0},
      {"level at the highest vertex", 20, 0},
      {"level through the middle vertex", 10, ExactVolumeAbove(10)},
      {"level between, two vertices below", 15, ExactVolumeAbove(15)},
      {"level between, one vertex below", 4, ExactVolumeAbove(4)},
  };
  for (const Case& c : cases) {
    const double v = TriangleVolumeAboveLevel(kLow, kMid, kHigh, c.z);
    EXPECT_NEAR(v, c.volume, 1e-3 * std::max(1.0, c.volume)) << c.name;
    // Orientation does not change the volume.
    EXPECT_NEAR(TriangleVolumeAboveLevel(kHigh, kMid, kLow, c.z), v, 1e-9) << c.name;
  }
  EXPECT_EQ(PrismVolumeAboveLevel(kLow, kMid, kHigh, 1), 0.0);
  EXPECT_EQ(TriangleVolumeAboveLevel({0, 0, 3}, {1, 0, 3}, {0, 1, 3}, 3), 0.0);
}

}  // namespace triangle_levels_test
