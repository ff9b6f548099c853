// Tests of the polyline crossing scan: the grid must report exactly what the full scan of
// every segment pair reports, in the same order.
#include "geometry/PolylineCrossings.h"

#include "geometry/LinesArcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Collects what ForEachPolylineCrossing passes to its visitor and checks it against a plain double
// loop over segment pairs. AllCrossings runs the scan with a visitor that never stops it, FullScan
// builds the reference list from IntersectLines, and ExpectSameCrossings compares the two by
// position, so a difference in order fails as well as a missing crossing. The inputs are random
// walks at three scales, axis-parallel lines, shared vertices, and points that are NaN, infinite
// or coincident.
std::vector<PolylineCrossing> AllCrossings(const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
  std::vector<PolylineCrossing> out;
  ForEachPolylineCrossing(a, b, [&](const PolylineCrossing& c) {
    out.push_back(c);
    return true;
  });
  return out;
}

// The plain double loop the scan must agree with.
std::vector<PolylineCrossing> FullScan(const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
  std::vector<PolylineCrossing> out;
  for (size_t i = 0; i + 1 < a.size(); ++i)
    for (size_t j = 0; j + 1 < b.size(); ++j) {
      PolylineCrossing c;
      // Both ends of each range are included, so a crossing on a shared vertex counts for both
      // adjoining segments. A NaN parameter fails these comparisons and drops the pair.
      if (IntersectLines(c.point, a[i], a[i + 1], b[j], b[j + 1], c.s, c.w) && c.s >= 0 && c.s <= 1 &&
          c.w >= 0 && c.w <= 1) {
        c.i = int(i);
        c.j = int(j);
        out.push_back(c);
      }
    }
  return out;
}

// Each walk starts at the origin, so two walks overlap there and cross often.
std::vector<CFPoint> RandomWalk(std::mt19937& rng, int n, double stepSize) {
  std::normal_distribution<double> step(0.0, stepSize);
  std::vector<CFPoint> points = {{0, 0}};
  for (int k = 1; k < n; ++k)
    points.push_back(points.back() + CFPoint(step(rng), step(rng)));
  return points;
}

void ExpectSameCrossings(const std::vector<PolylineCrossing>& actual, const std::vector<PolylineCrossing>& expected) {
  // The fatal assertion leaves this helper on a size mismatch, which keeps the indexing below in
  // range.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t k = 0; k < actual.size(); ++k) {
    EXPECT_EQ(actual[k].i, expected[k].i);
    EXPECT_EQ(actual[k].j, expected[k].j);
    EXPECT_EQ(actual[k].s, expected[k].s);
    EXPECT_EQ(actual[k].point, expected[k].point);
  }
}

}  // namespace

TEST(PolylineCrossingsTest, GridAgreesWithTheFullScan) {
  std::mt19937 rng(7);
  for (const double scale : {1.0, 1e-4, 1e5}) {
    const auto a = RandomWalk(rng, 400, scale);
    const auto b = RandomWalk(rng, 300, scale);
    const auto expected = FullScan(a, b);
    // Two empty lists would also agree, so a minimum count keeps the comparison meaningful.
    EXPECT_GE(expected.size(), 5u) << "scale " << scale;
    ExpectSameCrossings(AllCrossings(a, b), expected);
  }
  // Axis-parallel polylines put every box on one row or column of the grid.
  std::vector<CFPoint> comb;
  std::vector<CFPoint> flat;
  for (int k = 0; k < 200; ++k) {
    comb.emplace_back(k, k % 2 == 0 ? -1.0 : 1.0);
    flat.emplace_back(k * 0.7, 0.0);
  }
  ExpectSameCrossings(AllCrossings(comb, flat), FullScan(comb, flat));
  ExpectSameCrossings(AllCrossings(flat, comb), FullScan(flat, comb));
}

TEST(PolylineCrossingsTest, EndsCountAndTheVisitorCanStop) {
  // Crossings at shared sample points are reported on both adjoining segments.
  const std::vector<CFPoint> a = {{-1, 0}, {0, 0}, {1, 0}};
  const std::vector<CFPoint> b = {{0, -1}, {0, 1}};
  const auto all = AllCrossings(a, b);
  // The one meeting point (0,0) ends the first segment of a and starts the second, hence s = 1 and
  // then s = 0.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].s, 1.0);
  EXPECT_EQ(all[1].s, 0.0);

  int visits = 0;
  std::vector<CFPoint> zig;
  for (int k = 0; k < 100; ++k)
    zig.emplace_back(k, k % 2 == 0 ? -1.0 : 1.0);
  const std::vector<CFPoint> line = {{-1, 0.5}, {200, 0.5}};
  // The line crosses all 99 segments of the zigzag; returning false on the third visit must end
  // the scan there.
  ForEachPolylineCrossing(zig, line, [&](const PolylineCrossing&) { return ++visits < 3; });
  EXPECT_EQ(visits, 3);
}

TEST(PolylineCrossingsTest, NonFiniteAndDegenerateInput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<CFPoint> a;
  std::vector<CFPoint> b;
  for (int k = 0; k < 100; ++k) {
    a.emplace_back(k, k % 2 == 0 ? -1.0 : 1.0);
    b.emplace_back(k * 0.9, 0.1);
  }
  // One bad point spoils the two segments that share it, here 49 and 50 of a.
  a[50] = {nan, nan};
  b[10] = {HUGE_VAL, 0};
  ExpectSameCrossings(AllCrossings(a, b), FullScan(a, b));
  EXPECT_TRUE(AllCrossings({{0, 0}}, b).empty());
  EXPECT_TRUE(AllCrossings(std::vector<CFPoint>(100, CFPoint(1, 1)), std::vector<CFPoint>(100, CFPoint(1, 1))).empty());
}
