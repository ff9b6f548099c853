// Breaking ellipses and elliptical arcs between two picks.
#include "objectgeometry/EllipseBreaks.h"

#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class EllipseBreaksTest : public ::testing::Test {
protected:
  EllipseBreaksTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// An ellipse about (1, 2) with a = 6 along 30 degrees and b = 3.
constexpr double kA = 6.0;
constexpr double kB = 3.0;
const double kRotation = kPi / 6.0;
CFPoint At(double t) {
  const double x = kA * std::cos(t);
  const double y = kB * std::sin(t);
  return {1.0 + x * std::cos(kRotation) - y * std::sin(kRotation),
          2.0 + x * std::sin(kRotation) + y * std::cos(kRotation)};
}

CEllArc Arc(double start, double sweep) {
  return CEllArc(At(kPi), At(0.0), At(kHalfPi), At(kThreeHalfPi), At(start), At(start + sweep / 2.0),
                 At(start + sweep), 4, 0, 1, 0);
}

CFPoint Vertex(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

// The point at parameter t of an ellipse, pushed outward by 10 percent from the centre.
CFPoint Outside(double t) {
  const CFPoint p = At(t);
  return {1.0 + (p.x - 1.0) * 1.1, 2.0 + (p.y - 2.0) * 1.1};
}

TEST_F(EllipseBreaksTest, ArcBrokenInTheMiddleKeepsItsOuterEnds) {
  CEllArc arc = Arc(0.2, 2.0);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  ASSERT_EQ(BreakEllipticalArc(first, second, arc, Outside(0.9), Outside(1.4)), 2);
  ASSERT_TRUE(first && second);
  ExpectNearPoint(Vertex(*first, 4), At(0.2), 1e-6);
  ExpectNearPoint(Vertex(*first, 6), At(0.9), 1e-6);
  ExpectNearPoint(Vertex(*second, 4), At(1.4), 1e-6);
  ExpectNearPoint(Vertex(*second, 6), At(2.2), 1e-6);
  // The pieces keep the arc's ellipse and properties.
  for (int i = 0; i < 4; ++i)
    ExpectNearPoint(Vertex(*first, i), Vertex(arc, i), 0.0);
  EXPECT_EQ(first->GetLayer(), 4);
  EXPECT_EQ(first->GetWidth(), 1);
}

TEST_F(EllipseBreaksTest, PicksBeyondTheEndLeaveTheArcWhole) {
  CEllArc arc = Arc(0.2, 2.0);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  // The first pick at the arc's end, the second beyond it: nothing is removed.
  ASSERT_EQ(BreakEllipticalArc(first, second, arc, At(2.2), Outside(3.0)), 1);
  ASSERT_TRUE(first);
  EXPECT_FALSE(second);
  ExpectNearPoint(Vertex(*first, 4), At(0.2), 1e-6);
  ExpectNearPoint(Vertex(*first, 6), At(2.2), 1e-6);
  // A first pick off the arc breaks nothing.
  EXPECT_EQ(BreakEllipticalArc(first, second, arc, Outside(4.0), At(1.0)), 0);
  EXPECT_FALSE(first);
}

TEST_F(EllipseBreaksTest, EllipseKeepsTheSideOfTheSidePoint) {
  CEllipse ellipse(At(kPi), At(0.0), At(kHalfPi), At(kThreeHalfPi), 2, 0, 0, 0);
  for (double sideT : {kHalfPi, kThreeHalfPi}) {
    std::unique_ptr<CDrawObject> piece;
    ASSERT_TRUE(BreakEllipse(piece, ellipse, At(0.0), At(kPi), At(sideT)));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetTypeCode(), 20);
    EXPECT_EQ(piece->GetLayer(), 2);
    CFPoint middle;
    ASSERT_TRUE(piece->PointAtParameter(middle, 0.5));
    ExpectNearPoint(middle, At(sideT), 1e-6);
    CFPoint start;
    CFPoint end;
    piece->GetStartPoint(start);
    piece->GetEndPoint(end);
    // The ends are the two break points, in either order.
    const bool forward = PointDistance(start, At(0.0)) < 1e-6;
    ExpectNearPoint(start, forward ? At(0.0) : At(kPi), 1e-6);
    ExpectNearPoint(end, forward ? At(kPi) : At(0.0), 1e-6);
  }
}

TEST_F(EllipseBreaksTest, OnePickOpensTheObjectThere) {
  CEllipse ellipse(At(kPi), At(0.0), At(kHalfPi), At(kThreeHalfPi), 0, 0, 0, 0);
  std::unique_ptr<CDrawObject> piece;
  ASSERT_TRUE(BreakEllipse(piece, ellipse, At(1.0), At(1.0), {0, 0}));
  ASSERT_TRUE(piece);
  CFPoint end;
  piece->GetEndPoint(end);
  ExpectNearPoint(end, At(1.0), 1e-4);
}

}  // namespace
