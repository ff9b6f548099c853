// Joining objects into polylines: lines with elevations, lines and arcs with bulges,
// sampled curves, and closed chains from loose lists.
#include "objectgeometry/PolylineJoin.h"

#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CPointObject.h"
#include "objectgeometry/ChainTestSupport.h"

namespace {

// Turns runs of objects into one CComplexCurve and checks its vertices, bulges, elevations and
// copied properties. JoinToPolyline is given its run already in order, while JoinClosedChain
// accepts shuffled and turned sides. ClosedChainToPolyline also needs the resulting curve to count
// as closed. Input that cannot be joined gives a null pointer, so the tests assert the pointer
// before reading the curve.
class PolylineJoinTest : public ChainTest {
protected:
  static std::vector<CFPoint> Vertices(const CComplexCurve& curve) {
    std::vector<CFPoint> points;
    for (int i = 0; i < curve.GetVertexCount(); ++i) {
      CFPoint p = curve.Vertex(i);
      points.push_back(p);
    }
    return points;
  }
};

}  // namespace

TEST_F(PolylineJoinTest, LoneLineGetsAMiddleVertexAndProperties) {
  auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 3, 0x0000ff, 2, 1);
  line->Set3DVertex(0, 0, 0, 7);
  line->Set3DVertex(1, 10, 0, 9);
  CDrawObject* raw = Keep(std::move(line));
  std::unique_ptr<CComplexCurve> curve = JoinToPolyline(CDrawObjectPtrArray(raw));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(Vertices(*curve), (std::vector<CFPoint>{{0, 0}, {5, 0}, {10, 0}}));
  EXPECT_NE(curve->IsBulgePolyline(), 0);
  EXPECT_EQ(curve->GetLayer(), 3);
  EXPECT_EQ(curve->GetWidth(), 2);
  EXPECT_EQ(curve->GetColor(), raw->GetColor());
  Point3D first;
  Point3D last;
  curve->Get3DVertex(first, 0);
  // The line's far end is now vertex 2, because the midpoint (5, 0) was put in between; its
  // elevation 9 has to move along with it.
  curve->Get3DVertex(last, 2);
  EXPECT_EQ(first.z, 7);
  EXPECT_EQ(last.z, 9);
}

TEST_F(PolylineJoinTest, ArcsBecomeBulges) {
  // A lone half circle: start, middle, end, with the quarter-circle bulge on both halves.
  std::unique_ptr<CComplexCurve> half = JoinToPolyline(CDrawObjectPtrArray(Arc({1, 0}, {0, 1}, {-1, 0})));
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->GetVertexCount(), 3);
  // A bulge is the tangent of a quarter of the swept angle. Each half of the arc sweeps 90
  // degrees, giving tan(22.5 degrees), about 0.414.
  const double quarterBulge = std::tan(kHalfPi / 4);
  EXPECT_NEAR(half->GetBulge(0), quarterBulge, 1e-9);
  EXPECT_NEAR(half->GetBulge(1), quarterBulge, 1e-9);
  // The last vertex starts no segment, so its bulge stays 0.
  EXPECT_EQ(half->GetBulge(2), 0.0);
  EXPECT_NEAR(half->GetLength(), kPi, 1e-6);

  CDrawObjectPtrArray run;
  run.Add(Line({0, 0}, {2, 0}));
  run.Add(Line({2, 0}, {2, 2}));
  run.Add(Arc({2, 2}, {1, 3}, {0, 2}));  // counter-clockwise half circle
  std::unique_ptr<CComplexCurve> curve = JoinToPolyline(run);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(Vertices(*curve), (std::vector<CFPoint>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(curve->GetBulge(0), 0.0);
  EXPECT_EQ(curve->GetBulge(1), 0.0);
  // Within a run the arc is not split at its middle: one segment sweeps 180 degrees, and tan(45
  // degrees) is 1.
  EXPECT_NEAR(curve->GetBulge(2), 1.0, 1e-12);
  EXPECT_EQ(curve->GetBulge(3), 0.0);
}

TEST_F(PolylineJoinTest, OtherCurvesAreSampledAndNonCurvesRefused) {
  CDrawObjectPtrArray run;
  run.Add(Line({-3, 0}, {0, 0}));
  run.Add(Keep(
      std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(1, 2), CFPoint(2, 2), CFPoint(3, 0), 0, 0, 0, 0)));
  std::unique_ptr<CComplexCurve> curve = JoinToPolyline(run);
  ASSERT_NE(curve, nullptr);
  const std::vector<CFPoint> v = Vertices(*curve);
  // One bezier makes the whole run sampled, the line included: 12 steps for each object plus the
  // first point, 2 * 12 + 1 = 25. The line's step is 3 / 12 = 0.25, hence -2.75 next, and the
  // joint falls on index 12.
  ASSERT_EQ(v.size(), 25u);
  EXPECT_EQ(v[0], CFPoint(-3, 0));
  EXPECT_NEAR(v[1].x, -2.75, 1e-12);
  EXPECT_EQ(v[12], CFPoint(0, 0));
  EXPECT_NEAR(v[24].x, 3, 1e-12);
  EXPECT_NEAR(v[18].y, 1.5, 1e-12);  // the bezier's middle

  auto point = std::make_unique<CPointObject>();
  point->AddVertex(CFPoint(5, 5));
  run.Add(Keep(std::move(point)));
  // A single point object refuses the whole run, not just its own part.
  EXPECT_EQ(JoinToPolyline(run), nullptr);
  EXPECT_EQ(JoinToPolyline(CDrawObjectPtrArray()), nullptr);
}

TEST_F(PolylineJoinTest, ClosedChainsFromLooseLists) {
  // Sides shuffled and turned; corners miss by 0.2.
  CDrawObjectPtrArray loose;
  loose.Add(Line({10, 10}, {0.2, 10}));
  loose.Add(Line({0, 0}, {9.8, 0}));
  loose.Add(Line({0, 0.2}, {0, 10}));
  loose.Add(Line({10, 0}, {10, 9.8}));
  std::unique_ptr<CComplexCurve> joined = JoinClosedChain(loose);
  ASSERT_NE(joined, nullptr);
  // Four sides have eight ends but give five vertices, so a missed corner adds no vertex of its
  // own.
  EXPECT_EQ(joined->GetVertexCount(), 5);
  // The stored vertices do not meet within the curve's own closedness test.
  EXPECT_EQ(ClosedChainToPolyline(loose), nullptr);

  CDrawObjectPtrArray exact = Rect(0, 0, 4, 3);
  std::unique_ptr<CComplexCurve> ring = ClosedChainToPolyline(exact);
  ASSERT_NE(ring, nullptr);
  // The first corner is repeated as the fifth vertex, which closes the ring.
  EXPECT_EQ(Vertices(*ring), (std::vector<CFPoint>{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}));
  EXPECT_NEAR(ring->GetLength(), 14, 1e-12);

  CDrawObjectPtrArray two = Rect(0, 0, 1, 1);
  Append(two, Rect(5, 5, 6, 6));
  // Each square closes by itself, but the two cannot form one chain.
  EXPECT_EQ(JoinClosedChain(two), nullptr);
  EXPECT_EQ(ClosedChainToPolyline(CDrawObjectPtrArray(Line({0, 0}, {1, 0}))), nullptr);
}
