// The circle entity: parameters, splits into arcs, distances, property edits,
// the circle of radius 0 and the record round trip through the factory.
#include "entities/CCircle.h"

#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace circle_entity {

// The context is declared before the scope because members are built in declaration order and
// destroyed in reverse: the scope needs a finished context and has to end before it does.
class CCircleTest : public ::testing::Test {
protected:
  CCircleTest() : m_scope(m_context) {}
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// The second point lies on the circumference, so the radius is its distance from the centre: (0,
// 0) and (0, 5) give 5.
CCircle Circle(CFPoint c, CFPoint q) {
  return CCircle(c, q, 0, RGB(255, 255, 255), 0, 0);
}

// The start value of 1e300 exposes a call that reports success without writing the point, since no
// expected point lies near it. A failed EXPECT does not stop the test, which lets the helper still
// return a value.
CFPoint At(CDrawObject& object, double t) {
  CFPoint p(1e300, 1e300);
  EXPECT_TRUE(object.PointAtParameter(p, t));
  return p;
}

bool IsFinite(CFPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Parameters run from 0 to 1 counter-clockwise from the +x direction. Vertex one sits at the top
// here, yet parameter 0 is (5, 0) and the top is 0.25.
TEST_F(CCircleTest, ParametersIgnoreWhereVertexOneLies) {
  CCircle circle = Circle({0, 0}, {0, 5});
  EXPECT_EQ(circle.GetRadius(), 5.0);
  ExpectNearPoint(At(circle, 0), {5, 0});
  ExpectNearPoint(At(circle, 0.25), {0, 5});
  double t = 0;
  EXPECT_TRUE(circle.GetParameterAtPoint(t, {0, -5}));
  EXPECT_DOUBLE_EQ(t, 0.75);
  // 3, 4, 5 is exact, so the first point lies on the circle; (3, 4.01) is about 0.008 outside and
  // already counts as off it.
  EXPECT_TRUE(circle.ContainsPoint({3, 4}));
  EXPECT_FALSE(circle.ContainsPoint({3, 4.01}));
  CFPoint nearest;
  // From the centre all points of the circle are equally near; the tie is settled with the point
  // at parameter 0.
  EXPECT_EQ(circle.DistanceToPoint({0, 0}, nearest), 5.0);
  ExpectNearPoint(nearest, {5, 0});
  EXPECT_NEAR(circle.DistanceToPoint({0, 8}, nearest), 3.0, 1e-12);
  ExpectNearPoint(nearest, {0, 5});
  CFPoint p;
  // Start and end are both the stored vertex one, exactly, and not the point at parameter 0.
  circle.GetStartPoint(p);
  ExpectNearPoint(p, {0, 5}, 0);
  circle.GetEndPoint(p);
  ExpectNearPoint(p, {0, 5}, 0);
  const auto before = circle.Vertices();
  circle.Reverse();
  EXPECT_EQ(circle.Vertices(), before);
  // Distances past one turn are accepted up to at least two turns. Three turns are refused, but t
  // is still written as 3.0, so a caller has to test the result and not t.
  EXPECT_TRUE(circle.ParameterAtDistance(t, 2 * circle.GetLength(), 0.0));
  EXPECT_FALSE(circle.ParameterAtDistance(t, 3 * circle.GetLength(), 0.0));
  EXPECT_DOUBLE_EQ(t, 3.0);
}

// Each piece's point at a mapped parameter is the circle's point.
TEST_F(CCircleTest, SplitIntoArcs) {
  CCircle circle = Circle({1, 2}, {1, 5});
  for (const double t : {0.25, 0.6}) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    ASSERT_TRUE(circle.SplitAtParameter(first, second, t));
    ASSERT_NE(dynamic_cast<CArc*>(first.get()), nullptr);
    // A piece has its own range from 0 to 1. With t = 0.25 and u = 0.5 the first piece is compared
    // at 0.125 and the second at 0.25 + 0.5 * 0.75 = 0.625.
    for (const double u : {0.0, 0.5, 1.0}) {
      ExpectNearPoint(At(*first, u), At(circle, u * t));
      ExpectNearPoint(At(*second, u), At(circle, t + u * (1 - t)));
    }
    EXPECT_NEAR(first->GetLength() + second->GetLength(), circle.GetLength(), 1e-9);
  }
  // Both pointers start out filled, so a refused split has to reset them. A parameter within 1e-6
  // of the seam on either side is refused like 0 itself.
  for (const double t : {0.0, 1e-6, -1e-6}) {
    std::unique_ptr<CDrawObject> first = circle.Clone();
    std::unique_ptr<CDrawObject> second = circle.Clone();
    EXPECT_FALSE(circle.SplitAtParameter(first, second, t));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
  }
}

TEST_F(CCircleTest, SplitAtSeveralParameters) {
  CCircle circle = Circle({0, 0}, {2, 0});
  CDrawObjectArray two;
  // The parameters come unsorted. The first arc runs from 0.25 to 0.5 and the second on from 0.5
  // across the seam to 0.25, which puts its middle vertex at 0.5 + 0.75 / 2 = 0.875.
  EXPECT_EQ(circle.SplitAtParameters(two, {0.5, 0.25}), 2);
  ExpectNearPoint(two[0]->Vertices()[0], At(circle, 0.25));
  ExpectNearPoint(two[0]->Vertices()[1], At(circle, 0.375));
  ExpectNearPoint(two[0]->Vertices()[2], At(circle, 0.5));
  ExpectNearPoint(two[1]->Vertices()[0], At(circle, 0.5));
  ExpectNearPoint(two[1]->Vertices()[1], At(circle, 0.875));
  ExpectNearPoint(two[1]->Vertices()[2], At(circle, 0.25));
  EXPECT_NEAR(two[1]->GetLength(), 0.75 * circle.GetLength(), 1e-9);
  CDrawObjectArray one;
  // One parameter yields a single arc, from parameter 0 to 0.3; the rest of the circle is not
  // returned.
  EXPECT_EQ(circle.SplitAtParameters(one, {0.3}), 1);
  ExpectNearPoint(one[0]->Vertices()[0], At(circle, 0));
  ExpectNearPoint(one[0]->Vertices()[2], At(circle, 0.3));
  CDrawObjectArray none;
  EXPECT_EQ(circle.SplitAtParameters(none, {}), 0);
}

TEST_F(CCircleTest, OffsetAndPropertyEdits) {
  CCircle circle = Circle({0, 0}, {0, 5});
  EXPECT_EQ(static_cast<CCircle&>(*circle.Offset(2, 0)).GetRadius(), 7.0);
  EXPECT_EQ(static_cast<CCircle&>(*circle.Offset(-2, 0)).GetRadius(), 3.0);
  struct Case {
    const char* line;
    double radius;
    double tol;
  };
  // Area 78.5398 is 25 pi cut to four decimals, which shifts the radius by about 5e-7 and explains
  // the looser tolerance. A negative area gives radius 0, and an unknown name changes nothing but
  // still returns true.
  const Case cases[] = {{"Area = 78.5398;", 5.0, 1e-5},   {"Diameter = 10;", 5.0, 1e-12},
                        {"Radius = 2.5;", 2.5, 1e-12},    {"Perimeter = 6.283185307179586;", 1.0, 1e-12},
                        {"Area = -4;", 0.0, 0.0},         {"Colour of nothing = 3;", 5.0, 1e-12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CCircle edited = Circle({0, 0}, {0, 5});
    EXPECT_TRUE(edited.SetPropertyList({QString::fromLatin1(c.line)}));
    EXPECT_NEAR(edited.GetRadius(), c.radius, c.tol);
  }
  CCircle moved = Circle({0, 0}, {0, 5});
  // Only the centre moves; the vertex on the circumference stays at (0, 5). The radius therefore
  // grows from 5 to the square root of 34, about 5.83.
  moved.SetPropertyList({QStringLiteral("Center X = 3;")});
  EXPECT_NEAR(moved.GetRadius(), std::hypot(3, 5), 1e-12);
}

// A circle of radius 0 answers numbers everywhere, never NaN.
TEST_F(CCircleTest, RadiusZeroIsDefined) {
  CCircle dot = Circle({2, 3}, {2, 3});
  EXPECT_EQ(dot.GetLength(), 0.0);
  EXPECT_EQ(dot.GetArea(), 0.0);
  double t = -1;
  EXPECT_TRUE(dot.ParameterAtDistance(t, 0.0, 0.0));
  EXPECT_EQ(t, 0.0);
  // With no length to divide by, distance 0 maps to parameter 0 and a positive distance is
  // refused, with t still set to 0.
  EXPECT_FALSE(dot.ParameterAtDistance(t, 1.0, 0.0));
  EXPECT_EQ(t, 0.0);
  EXPECT_TRUE(dot.GetParameterAtPoint(t, {2, 3}));
  EXPECT_EQ(t, 0.0);
  CFPoint nearest;
  EXPECT_EQ(dot.DistanceToPoint({2, 7}, nearest), 4.0);
  ExpectNearPoint(nearest, {2, 3}, 0);
  EXPECT_TRUE(IsFinite(At(dot, 0.3)));
  CFPoint first(5, 3);
  CFPoint second(9, 9);
  // A refused gap leaves both points as the caller passed them.
  EXPECT_FALSE(dot.PlaceBreakGap(first, second, 1.0, true, {0, 0}));
  ExpectNearPoint(first, {5, 3}, 0);
  ExpectNearPoint(second, {9, 9}, 0);
  // Centre and vertex coincide, so no direction can be taken from them, yet the offset still has
  // to give radius 1.5.
  auto grown = dot.Offset(1.5, 0.0);
  EXPECT_DOUBLE_EQ(static_cast<CCircle&>(*grown).GetRadius(), 1.5);
  std::unique_ptr<CDrawObject> a;
  std::unique_ptr<CDrawObject> b;
  ASSERT_TRUE(dot.SplitAtParameter(a, b, 0.5));
  EXPECT_EQ(a->GetLength(), 0.0);
  std::vector<CFPoint> points;
  dot.GetPolyline(points, 8);
  for (const CFPoint& p : points)
    EXPECT_TRUE(IsFinite(p));
}

TEST_F(CCircleTest, BreakGap) {
  CCircle circle = Circle({0, 0}, {1, 0});
  CFPoint first(1, 0);
  CFPoint second;
  // The gap is an arc length: half pi on a unit circle is 90 degrees. Centred on (1, 0) it reaches
  // 45 degrees to both sides, and the first point is moved as well, so it is reset before the next
  // call.
  ASSERT_TRUE(circle.PlaceBreakGap(first, second, kHalfPi, true, {-1, 0}));
  ExpectNearPoint(first, {std::cos(kPi / 4), std::sin(kPi / 4)});
  ExpectNearPoint(second, {std::cos(kPi / 4), -std::sin(kPi / 4)});
  first = {1, 0};
  // Not centred: the second point is the one nearer the far side of the reference.
  ASSERT_TRUE(circle.PlaceBreakGap(first, second, kHalfPi, false, {0, 5}));
  ExpectNearPoint(first, {1, 0}, 0);
  // A quarter turn from (1, 0) ends at (0, 1) or (0, -1). The reference (0, 5) is above, so the
  // lower one is chosen.
  ExpectNearPoint(second, {0, -1});
  EXPECT_FALSE(circle.PlaceBreakGap(first, second, 0.0, false, {0, 5}));
}

TEST_F(CCircleTest, NonUniformScaleGivesTheEllipse) {
  CFTransform t;
  t.Scale(2, 0.5);
  t.Rotate(1.1);
  GetSettingValues()->ScaleCircleToEllipse = 1;
  CCircle circle = Circle({1, -1}, {1, 2});
  auto image = circle.CloneTransformed(t);
  ASSERT_EQ(image->GetTypeCode(), 13);
  // The image keeps the circle's parameters: its point at u is the transformed circle point at u,
  // not just some point on the same outline.
  for (const double u : {0.0, 0.2, 0.5, 0.9}) {
    CFPoint expected = At(circle, u);
    TransformPoint(expected, expected, t);
    ExpectNearPoint(At(*image, u), expected, 1e-7);
  }
  // With the setting off no ellipse is made, and the same uneven scale returns a circle again,
  // type code 5.
  GetSettingValues()->ScaleCircleToEllipse = 0;
  EXPECT_EQ(circle.MakeEllipse(), nullptr);
  EXPECT_EQ(circle.CloneTransformed(t)->GetTypeCode(), 5);
  GetSettingValues()->ScaleCircleToEllipse = 1;
}

TEST_F(CCircleTest, RecordRoundTripThroughTheFactory) {
  CCircle source({1, 2}, {4, 6}, 0, RGB(0, 0, 255), 2, 0);
  source.SetDrawnOnTop(true);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(5);
    ASSERT_NE(dynamic_cast<CCircle*>(read.get()), nullptr);
    // The version has to be set before reading, because the record layout depends on it.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 5);
    EXPECT_EQ(read->GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(read->GetWidth(), 2);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    EXPECT_EQ(RecordOf(*read, version), bytes);
    // Version 3 does not carry the drawn-on-top flag, so it reads back as false there, while the
    // rewritten bytes still match.
    EXPECT_EQ(read->IsDrawnOnTop(), version >= 4);
  }
}

}  // namespace circle_entity
