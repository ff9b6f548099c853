// Tangent points on objects seen from a point.
#include "objectgeometry/ObjectTangents.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ObjectTangentsTest : public ::testing::Test {
protected:
  ObjectTangentsTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// The line from p through the object's point at t touches the object there.
void ExpectTangent(CDrawObject& object, CFPoint p, CFPoint point, double t) {
  CFPoint at;
  ASSERT_TRUE(object.PointAtParameter(at, t));
  ExpectNearPoint(at, point, 1e-6);
  CFPoint before;
  CFPoint after;
  ASSERT_TRUE(object.PointAtParameter(before, t - 1e-6));
  ASSERT_TRUE(object.PointAtParameter(after, t + 1e-6));
  const double cosine = DotProduct(UnitVector(after - before), UnitVector(p - at));
  EXPECT_GT(std::fabs(cosine), 0.999);
}

TEST_F(ObjectTangentsTest, CirclesAndArcsInClosedForm) {
  const double h = std::sqrt(3.0) / 2.0;
  CCircle circle(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0);
  CFPoint point;
  double t = -1.0;
  // Both candidates lie as far from vertex 1: the clockwise one wins the tie.
  ASSERT_TRUE(TangentPointOnObject(&point, &t, {2, 0}, &circle, {0, 5}));
  ExpectNearPoint(point, {0.5, -h});
  EXPECT_NEAR(t, 5.0 / 6.0, 1e-9);
  // The candidate nearer vertex 1, wherever ref lies.
  ASSERT_TRUE(TangentPointOnObject(&point, &t, {0, 2}, &circle, {-5, 0}));
  ExpectNearPoint(point, {h, 0.5});
  ExpectTangent(circle, {0, 2}, point, t);

  // An arc takes the candidate nearer its start.
  CArc arc(CFPoint(1, 0), CFPoint(0, 1), CFPoint(-1, 0), 0, 0, 0, 0);
  ASSERT_TRUE(TangentPointOnObject(&point, &t, {0, 2}, &arc, {-5, 0}));
  ExpectNearPoint(point, {h, 0.5});
  EXPECT_NEAR(t, 1.0 / 6.0, 1e-9);

  CArc collinear(CFPoint(0, 0), CFPoint(1, 1), CFPoint(2, 2), 0, 0, 0, 0);
  EXPECT_FALSE(TangentPointOnObject(&point, &t, {0, 2}, &collinear, {0, 0}));
  CLine line(CFPoint(0, 0), CFPoint(4, 0));
  EXPECT_FALSE(TangentPointOnObject(&point, &t, {0, 2}, &line, {0, 0}));
}

TEST_F(ObjectTangentsTest, CurvesBySearchBothWays) {
  // An ellipse seen from far to its right: a point where the line from p touches it.
  CEllipse ellipse(CFPoint(-4, 0), CFPoint(4, 0), CFPoint(0, 2), CFPoint(0, -2), 0, 0, 0, 0);
  for (CFPoint p : {CFPoint(20, 3), CFPoint(-3, 9), CFPoint(1, -6)}) {
    CFPoint touch;
    double tTouch = 0.0;
    ASSERT_TRUE(TangentPointOnObject(&touch, &tTouch, p, &ellipse, {0, 10}));
    ExpectTangent(ellipse, p, touch, tTouch);
  }

  // A fitted complex curve: the nearest segment is searched and its parameter mapped.
  CComplexCurve curve(std::vector<CFPoint>{{0, 0}, {4, 3}, {8, 0}, {12, 3}}, 0, 0, 0, 0);
  CFPoint point;
  double t = 0.0;
  // From a point on the tangent at parameter 0.5, a little beyond the curve.
  CFPoint on;
  CFPoint ahead;
  ASSERT_TRUE(curve.PointAtParameter(on, 0.5));
  ASSERT_TRUE(curve.PointAtParameter(ahead, 0.5 + 1e-6));
  const CFPoint unit = UnitVector(ahead - on);
  const CFPoint from(on.x + 1.5 * unit.x, on.y + 1.5 * unit.y);
  ASSERT_TRUE(TangentPointOnObject(&point, &t, from, &curve, on));
  ExpectTangent(curve, from, point, t);
  EXPECT_GT(t, 1.0 / 3.0);
  EXPECT_LT(t, 2.0 / 3.0);
  // A polyline with bulges has no tangent point.
  curve.SetCurveType(CComplexCurve::kBulgePolyline);
  curve.InvalidateExtents();
  EXPECT_FALSE(TangentPointOnObject(&point, &t, from, &curve, on));
}

TEST_F(ObjectTangentsTest, ASearchEndingOnTheObjectsEndFails) {
  // From a point on the extension of the start tangent, the best forward sample is 0.
  CBezier bezier(CFPoint(0, 0), CFPoint(2, 0), CFPoint(4, 3), CFPoint(6, 3), 0, 0, 0, 0);
  CFPoint point(7, 7);
  double t = 9.0;
  EXPECT_FALSE(RefineTangentParameter(&point, &t, {-5, 0}, &bezier, 0.0, 1.0));
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(point, CFPoint(0, 0));
}

}  // namespace
