// Offset clean-up: loops cut out of open and closed offset polylines, the refinement
// of offset curves, and the entities' offsets that use them.
#include "entities/OffsetCleanup.h"

#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectContext.h"
#include "objectgeometry/ObjectArrays.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace {

class OffsetCleanupTest : public ::testing::Test {
protected:
  OffsetCleanupTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// Crossings of non-adjacent segments (the closing pair of a closed ring excluded).
int CountSelfCrossings(std::span<const CFPoint> points) {
  int count = 0;
  const size_t segments = points.size() < 2 ? 0 : points.size() - 1;
  const bool ring = segments > 2 && PointDistance(points.front(), points.back()) < 1e-9;
  for (size_t i = 0; i < segments; ++i) {
    for (size_t j = i + 2; j < segments; ++j) {
      if (ring && i == 0 && j == segments - 1)
        continue;
      const CFPoint a = points[i];
      const CFPoint b = points[i + 1];
      const CFPoint c = points[j];
      const CFPoint d = points[j + 1];
      const double d1 = CrossProduct(b - a, c - a);
      const double d2 = CrossProduct(b - a, d - a);
      const double d3 = CrossProduct(d - c, a - c);
      const double d4 = CrossProduct(d - c, b - c);
      if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0)
        ++count;
    }
  }
  return count;
}

TEST_F(OffsetCleanupTest, OpenPolylineLosesItsLoops) {
  // A small loop: segment 1 (2,0)-(4,0) is crossed by segment 3 (3,1)-(3,-1) at (3, 0).
  std::vector<CFPoint> loop = {{0, 0}, {2, 0}, {4, 0}, {3, 1}, {3, -1}, {6, -1}};
  std::vector<CFPoint> result;
  RemoveOffsetLoops(loop, result, false);
  ExpectNearPoints(result, {{0, 0}, {2, 0}, {3, 0}, {3, -1}, {6, -1}});

  // Without crossings the points come back as they are.
  std::vector<CFPoint> plain = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  result.clear();
  RemoveOffsetLoops(plain, result, false);
  ExpectNearPoints(result, plain);

  // A loop with a second crossing inside it, followed by a separate loop: the inner
  // crossing is cut away with its loop and must not stop the later cut.
  std::vector<CFPoint> twice = {{0, 0}, {10, 0}, {10, 4},  {6, 4},   {6, -2}, {8, -2}, {8, 2},
                                {2, 2}, {2, -3}, {20, -3}, {24, -3}, {24, 1}, {22, 1}, {22, -5}};
  ASSERT_GT(CountSelfCrossings(twice), 2);
  result.clear();
  RemoveOffsetLoops(twice, result, false);
  EXPECT_EQ(CountSelfCrossings(result), 0);
  EXPECT_NEAR(result.back().x, 22.0, 1e-12);
  EXPECT_NEAR(result.back().y, -5.0, 1e-12);
}

TEST_F(OffsetCleanupTest, ClosedPolylineKeepsItsMainLoop) {
  // A 10 x 10 square whose top edge throws a small loop outwards, given unclosed.
  std::vector<CFPoint> ring = {{0, 0}, {10, 0}, {10, 10}, {4, 10}, {6, 12}, {6, 9}, {0, 9.5}};
  ASSERT_GT(CountSelfCrossings(ring), 0);
  std::vector<CFPoint> result;
  RemoveOffsetLoops(ring, result, true);
  ASSERT_GE(result.size(), 5u);
  EXPECT_EQ(result.front(), result.back());
  EXPECT_EQ(CountSelfCrossings(result), 0);
  // The loop runs the same way round as the input and keeps the square's corners.
  double area = 0.0;
  for (size_t i = 0; i + 1 < result.size(); ++i)
    area += CrossProduct(result[i], result[i + 1]) / 2.0;
  EXPECT_GT(area, 80.0);
  EXPECT_LT(area, 100.0);
  for (CFPoint corner : {CFPoint(0, 0), CFPoint(10, 0), CFPoint(10, 10)})
    EXPECT_NE(std::find(result.begin(), result.end(), corner), result.end());
  for (const CFPoint& p : result)
    EXPECT_LE(p.y, 10.0 + 1e-12) << "the outer loop is gone";

  // Clockwise input gives a clockwise loop.
  std::reverse(ring.begin(), ring.end());
  std::vector<CFPoint> reversed;
  RemoveOffsetLoops(ring, reversed, true);
  double reversedArea = 0.0;
  for (size_t i = 0; i + 1 < reversed.size(); ++i)
    reversedArea += CrossProduct(reversed[i], reversed[i + 1]) / 2.0;
  EXPECT_NEAR(reversedArea, -area, 1e-9);
}

TEST_F(OffsetCleanupTest, AddCrossingKeepsOnePerSegmentPair) {
  std::vector<CrossStruct> crossings;
  AddCrossing(crossings, CrossStruct{1, 4, {1, 1}});
  AddCrossing(crossings, CrossStruct{1, 4, {2, 2}});
  AddCrossing(crossings, CrossStruct{1, 5, {3, 3}});
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_EQ(crossings[0].m_point, CFPoint(1, 1));
}

TEST_F(OffsetCleanupTest, RefinementInsertsOnlyWhereTheCurveStrays) {
  CArc arc(CFPoint(10, 0), CFPoint(0, 10), CFPoint(-10, 0), 0, 0, 0, 0);
  auto offsetOf = [&](int count) {
    std::vector<CFPoint> points;
    for (int i = 0; i <= count; ++i) {
      CFPoint p;
      EXPECT_TRUE(arc.OffsetPointAtParameter(p, double(i) / count, 2.0));
      points.push_back(p);
    }
    auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    return curve;
  };

  auto fine = offsetOf(400);
  int inserted = 0;
  EXPECT_TRUE(RefineOffsetCurve(arc, *fine, 2.0, 0.01, 0.1, inserted));
  EXPECT_EQ(inserted, 0);
  EXPECT_EQ(fine->GetVertexCount(), 401);

  auto coarse = offsetOf(4);
  EXPECT_TRUE(RefineOffsetCurve(arc, *coarse, 2.0, 0.01, 0.1, inserted));
  EXPECT_EQ(inserted, 1);
  ASSERT_GT(coarse->GetVertexCount(), 5);
  // Every inserted vertex is an exact offset point, and the order along the arc holds.
  double lastAngle = -1.0;
  for (const CFPoint& v : coarse->Vertices()) {
    EXPECT_NEAR(VectorLength(v), 8.0, 1e-9);
    double angle = std::atan2(v.y, v.x);
    if (angle < -1.0)
      angle += 2.0 * std::acos(-1.0);
    EXPECT_GT(angle, lastAngle);
    lastAngle = angle;
  }
}

TEST_F(OffsetCleanupTest, OffsetOfASelfApproachingPolylineHasNoLoops) {
  // A zig-zag of sharp corners: offset by more than the corners allow, the raw samples
  // cross themselves at every inner corner.
  std::vector<CFPoint> zigzag = {{0, 0}, {4, 6}, {8, 0}, {12, 6}, {16, 0}, {20, 6}};
  CComplexCurve polyline(zigzag, 0, 0, 0, 0);
  polyline.SetCurveType(CComplexCurve::kBulgePolyline);
  const double distance = 1.5;
  const double step = std::clamp(1.0 / (6.0 * double(zigzag.size())), 0.01, 0.1);
  std::vector<CFPoint> raw;
  for (int i = 0; double(i) * step < 1.0; ++i) {
    CFPoint p;
    if (polyline.OffsetPointAtParameter(p, double(i) * step, distance))
      raw.push_back(p);
  }
  ASSERT_GT(CountSelfCrossings(raw), 0);

  for (double d : {distance, -distance}) {
    std::unique_ptr<CDrawObject> offset = polyline.Offset(d, 0.01);
    ASSERT_TRUE(offset);
    EXPECT_EQ(CountSelfCrossings(offset->Vertices()), 0) << d;
  }
}

}  // namespace
