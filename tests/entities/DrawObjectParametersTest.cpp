// The base-class parameter operations on a curve that answers only the elementary ones:
// splitting at many parameters, offsetting by samples, sampling, quick lengths and the
// parameter scans.
#include "entities/CDrawObject.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A counter-clockwise circular arc from angle a0 to a1 (within 0..pi) that answers the
// elementary curve operations only.
class TestArcCurve : public CDrawObject {
public:
  TestArcCurve(CFPoint c, double r, double a0, double a1) : m_c(c), m_r(r), m_a0(a0), m_a1(a1) {
    CFPoint p;
    PointAtParameter(p, 0.0);
    AddVertex(p);
    PointAtParameter(p, 1.0);
    AddVertex(p);
  }
  std::unique_ptr<CDrawObject> Clone() const override {
    auto copy = std::make_unique<TestArcCurve>(m_c, m_r, m_a0, m_a1);
    copy->Assign(this);
    return copy;
  }
  bool PointAtParameter(CFPoint& p, double t) const override {
    const double a = m_a0 + t * (m_a1 - m_a0);
    p = CFPoint(m_c.x + m_r * std::cos(a), m_c.y + m_r * std::sin(a));
    return true;
  }
  bool DirectionAtParameter(CFPoint& d, double t) const override {
    const double a = m_a0 + t * (m_a1 - m_a0);
    d = CFPoint(-std::sin(a), std::cos(a));
    return true;
  }
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double t) const override {
    if (!(t > 0.0 && t < 1.0))
      return false;
    const double a = m_a0 + t * (m_a1 - m_a0);
    first = std::make_unique<TestArcCurve>(m_c, m_r, m_a0, a);
    second = std::make_unique<TestArcCurve>(m_c, m_r, a, m_a1);
    return true;
  }
  bool GetParameterAtPoint(double& t, const CFPoint& p) const override {
    const double a = std::atan2(p.y - m_c.y, p.x - m_c.x);
    t = std::clamp((a - m_a0) / (m_a1 - m_a0), 0.0, 1.0);
    return true;
  }
  double GetLength() const override { return m_r * (m_a1 - m_a0); }

private:
  CFPoint m_c;
  double m_r;
  double m_a0;
  double m_a1;
};

class DrawObjectParameters : public ::testing::Test {
protected:
  DrawObjectParameters() : m_scope(m_context) {}
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  TestArcCurve m_arc{CFPoint(1, 2), 5.0, 0.0, kPi};
};

}  // namespace

TEST_F(DrawObjectParameters, SplitAtParametersInAnyOrder) {
  for (const std::vector<double>& parameters : {std::vector<double>{0.3, 0.7}, std::vector<double>{0.7, 0.3}}) {
    CDrawObjectArray pieces;
    ASSERT_EQ(m_arc.SplitAtParameters(pieces, parameters), 3);
    const double cuts[] = {0.0, 0.3, 0.7, 1.0};
    for (int i = 0; i < 3; ++i) {
      CFPoint start;
      CFPoint end;
      CFPoint expectedStart;
      CFPoint expectedEnd;
      pieces[i]->GetStartPoint(start);
      pieces[i]->GetEndPoint(end);
      m_arc.PointAtParameter(expectedStart, cuts[i]);
      m_arc.PointAtParameter(expectedEnd, cuts[i + 1]);
      ExpectNearPoint(start, expectedStart);
      ExpectNearPoint(end, expectedEnd);
      EXPECT_NEAR(pieces[i]->GetLength(), 5.0 * kPi * (cuts[i + 1] - cuts[i]), 1e-9);
    }
  }
}

TEST_F(DrawObjectParameters, SplitAtParametersFailures) {
  // A failed first cut splits nothing and empties the result.
  CDrawObjectArray pieces;
  pieces.Add(m_arc.Clone());
  EXPECT_EQ(m_arc.SplitAtParameters(pieces, {0.0, 0.5}), 0);
  EXPECT_TRUE(pieces.IsEmpty());
  // A failed later cut only skips its point.
  EXPECT_EQ(m_arc.SplitAtParameters(pieces, {0.5, 1.0}), 2);
  // No parameters, no pieces.
  CDrawObjectArray none;
  EXPECT_EQ(m_arc.SplitAtParameters(none, {}), 0);
}

TEST_F(DrawObjectParameters, OffsetSamplesTheLeftSide) {
  m_arc.SetLayer(3);
  m_arc.SetWidth(2);
  const std::unique_ptr<CDrawObject> inner = m_arc.Offset(1.0, 0.0);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->GetTypeCode(), 6);
  EXPECT_EQ(inner->GetLayer(), 3);
  EXPECT_EQ(inner->GetWidth(), 2);
  ASSERT_EQ(inner->GetVertexCount(), 11);
  for (int i = 0; i < 11; ++i) {
    CFPoint v = inner->Vertex(i);
    EXPECT_NEAR(PointDistance(v, CFPoint(1, 2)), 4.0, 1e-9) << i;
  }
  // Without directions there is nothing to offset.
  TestLine line;
  line.AddVertex({0, 0});
  line.AddVertex({1, 0});
  EXPECT_FALSE(line.Offset(1.0, 0.0));
}

TEST_F(DrawObjectParameters, SamplePointsAndQuickLengths) {
  std::vector<CFPoint> points;
  ASSERT_TRUE(m_arc.SamplePointsAtParameters(points, 0.0, 1.0, 0.25));
  ASSERT_EQ(points.size(), 5u);
  ExpectNearPoint(points[2], {1, 7});
  ExpectNearPoint(points[4], {-4, 2});
  points.clear();
  EXPECT_TRUE(m_arc.SamplePointsAtParameters(points, 0.0, 1.0, 0.0));
  EXPECT_EQ(points.size(), 1u);
  TestLine line;
  EXPECT_FALSE(line.SamplePointsAtParameters(points, 0.0, 1.0, 0.5));

  CodedObject<6> polyline;
  for (int i = 0; i < 25; ++i)
    polyline.AddVertex({double(i), 0});
  EXPECT_DOUBLE_EQ(polyline.ApproximateLength(), 24.0);
  polyline.AddVertex({25, 0});
  EXPECT_DOUBLE_EQ(polyline.ApproximateLength(), 1.0);
  // A point has no length, whatever its vertices.
  CPointObject point(CFPoint(3, 3), 0, 0, 0);
  point.AddVertex({5, 3});
  EXPECT_EQ(point.ApproximateLength(), 0.0);
}

TEST_F(DrawObjectParameters, ParameterScans) {
  double t = -1;
  CFPoint found;
  EXPECT_NEAR(m_arc.PerpendicularityAt({1, 12}, 0.5), 1.0, 1e-12);
  EXPECT_NEAR(m_arc.DotWithDirectionAt({-10, 7}, 0.5), 1.0, 1e-12);
  // The smallest value is where the point lies on the tangent: from (1, 12) the
  // tangents touch at angles pi / 2 -+ pi / 3; a downward scan over the upper half finds
  // the second.
  ASSERT_TRUE(m_arc.ScanPerpendicularParameter({1, 12}, 0.0, 1.0, 0.01, t, found));
  EXPECT_NEAR(t, 1.0 / 6, 0.006);
  EXPECT_NEAR(PointDistance(found, {1, 2}), 5.0, 1e-9);
  ASSERT_TRUE(m_arc.ScanPerpendicularParameter({1, 12}, 1.0, 0.5, -0.01, t, found));
  EXPECT_NEAR(t, 5.0 / 6, 0.006);
  ASSERT_TRUE(m_arc.ScanChordFoot({1 + 6 * std::cos(0.3), 2 + 6 * std::sin(0.3)}, 0.0, 1.0, 0.01, t, found));
  EXPECT_NEAR(t, 0.3 / kPi, 1e-4);
  EXPECT_NEAR(PointDistance(found, {1, 2}), 5.0, 1e-3);
  EXPECT_FALSE(m_arc.ScanChordFoot({1, 12}, 0.0, 1.0, 1e-9, t, found));
  TestLine line;
  EXPECT_EQ(line.PerpendicularityAt({0, 0}, 0.5), kNoDistance);
}
