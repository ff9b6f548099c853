// The duplicate check of a surface's points on several threads: the same kept
// points as checking them one by one in their order, for any number of stripes.
#include "survey/terrain/surface/DistinctPoints.h"

#include <random>

#include <gtest/gtest.h>

namespace {

// The points one by one: kept unless a kept point before is nearer than tol in 3D.
std::vector<unsigned char> KeptOneByOne(const std::vector<Point3D>& points, double tol) {
  std::vector<unsigned char> keep(points.size(), 1);
  for (size_t i = 0; i < points.size(); ++i) {
    const Point3D& p = points[i];
    for (size_t j = 0; j < i; ++j) {
      const Point3D& q = points[j];
      if (keep[j] && PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) < tol) {
        keep[i] = 0;
        break;
      }
    }
  }
  return keep;
}

constexpr double kTol = 1e-3;

// Clusters over a unit square: bases with companions a little inside and a
// little outside the tolerance, some only apart in elevation, so that chains
// (a near b near c, a not near c) run across the stripes' sides.
std::vector<Point3D> ClusteredPoints() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> offset(-1.5 * kTol, 1.5 * kTol);
  std::uniform_int_distribution<int> companions(0, 3);
  std::vector<Point3D> points{{0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}};
  for (int base = 0; base < 800; ++base) {
    Point3D p{unit(rng), unit(rng), 10.0};
    points.push_back(p);
    for (int c = companions(rng); c > 0; --c) {
      p = {p.x + offset(rng), p.y + offset(rng) * 0.2, p.z + (c == 2 ? offset(rng) : 0.0)};
      points.push_back(p);
    }
  }
  // Exact repeats, the most common duplicates of a survey.
  for (size_t i = 0; i < 200; ++i)
    points.push_back(points[i * 3]);
  std::shuffle(points.begin() + 2, points.end(), rng);
  return points;
}

TEST(DistinctPoints, KeepsWhatTheOneByOneCheckKeepsForAnyStripeCount) {
  const std::vector<Point3D> points = ClusteredPoints();
  const std::vector<unsigned char> expected = KeptOneByOne(points, kTol);
  size_t left = 0;
  for (unsigned char k : expected)
    left += k == 0 ? 1 : 0;
  ASSERT_GT(left, 250u);  // the fixture has duplicates and chains to decide
  for (qsizetype parts : {1, 2, 3, 5, 8})
    EXPECT_EQ(KeepDistinctPoints(points, kTol, parts), expected) << parts << " stripes";
}

// A chain across the side of two stripes: the middle point, beyond the side
// from the first, goes; the third stays though it is near the second (which
// went) and not near the first; of those in its place only elevation parts.
TEST(DistinctPoints, ChainAcrossAStripeSideLeavesOutOnlyTheMiddle) {
  // With x from 0 to 1 and two parts the stripes are 1/32 wide: 0.25 is a side.
  const std::vector<Point3D> points{{0.0, 0.0, 0.0},       {1.0, 0.0, 0.0},        {0.2497, 0.5, 1.0},
                                    {0.2503, 0.5, 1.0},    {0.2509, 0.5, 1.0},     {0.2509, 0.5, 1.0 + 0.5 * kTol},
                                    {0.2509, 0.5, 1.0 + 2 * kTol}};
  const std::vector<unsigned char> expected{1, 1, 1, 0, 1, 0, 1};
  ASSERT_EQ(KeptOneByOne(points, kTol), expected);
  for (qsizetype parts : {1, 2, 4})
    EXPECT_EQ(KeepDistinctPoints(points, kTol, parts), expected) << parts << " stripes";
}

TEST(DistinctPoints, FewPointsAndOneSpot) {
  EXPECT_TRUE(KeepDistinctPoints(std::vector<Point3D>{}, kTol, 2).empty());
  EXPECT_EQ(KeepDistinctPoints(std::vector<Point3D>{{5, 5, 5}}, kTol, 2), std::vector<unsigned char>{1});
  // All in one place: one stripe holds them all, the first stands for the rest.
  const std::vector<Point3D> same(50, Point3D{3.0, 4.0, 5.0});
  std::vector<unsigned char> expected(50, 0);
  expected[0] = 1;
  EXPECT_EQ(KeepDistinctPoints(same, kTol, 4), expected);
}

}  // namespace
