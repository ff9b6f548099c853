// Arc and circle primitives on drawing objects: tangent lengths, arc to circle, lengthened
// lines, points along arcs and midpoints along objects.
#include "entities/ArcObjectPrimitives.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks free functions that work on arcs, circles and lines, including what they give for an
// object of the wrong type. The fixture puts a test context in place before any object is built.
// The context is declared ahead of the scope that refers to it and so outlives it.
class ArcObjectPrimitives : public ::testing::Test {
protected:
  ArcObjectPrimitives() : m_scope(m_context) {}
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

}  // namespace

TEST_F(ArcObjectPrimitives, TangentLengthAndCircleParameter) {
  CArc quarter({1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, 0, 0, 0, 0);
  // The tangent length is the radius times the tangent of half the sweep: 1 * tan(45°) = 1. The
  // end tangents of a half circle are parallel and never meet, hence -1, which is also the answer
  // for a line and for null.
  EXPECT_NEAR(ArcTangentLength(&quarter), 1.0, 1e-9);
  CArc half({1, 0}, {0, 1}, {-1, 0}, 0, 0, 0, 0);
  EXPECT_EQ(ArcTangentLength(&half), -1.0);
  CLine line({0, 0}, {1, 0});
  EXPECT_EQ(ArcTangentLength(&line), -1.0);
  EXPECT_EQ(ArcTangentLength(nullptr), -1.0);

  CCircle circle({2, 2}, {3, 2}, 0, 0, 0, 0);
  // The point is straight below the centre, at 270 / 360 = 0.75 of a turn. It lies 2 from the
  // centre of a circle of radius 1, so only its direction counts.
  EXPECT_DOUBLE_EQ(CircleParameterOfPoint(circle, {2, 0}), 0.75);
}

TEST_F(ArcObjectPrimitives, ArcToCircleReplacesOnlyArcs) {
  // Layer 4 differs from the default, which shows below that the circle does not inherit the arc's
  // properties.
  std::unique_ptr<CDrawObject> slot = std::make_unique<CArc>(CFPoint(3, 0), CFPoint(0, 3), CFPoint(-3, 0), 4, 0, 0, 0);
  ArcToCircle(slot);
  ASSERT_EQ(slot->GetTypeCode(), 5);
  CFPoint centre = slot->Vertex(0);
  CFPoint onCircle = slot->Vertex(1);
  ExpectNearPoint(centre, {0, 0});
  ExpectNearPoint(onCircle, {0, 3});
  EXPECT_EQ(slot->GetLayer(), 0);  // default properties

  std::unique_ptr<CDrawObject> lineSlot = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0));
  CDrawObject* before = lineSlot.get();
  ArcToCircle(lineSlot);
  EXPECT_EQ(lineSlot.get(), before);
}

TEST_F(ArcObjectPrimitives, ExtendLineBothEnds) {
  CLine line({0, 0}, {3, 4});
  // The line is 5 long with direction (0.6, 0.8), so 5 more at each end adds (3, 4). A negative
  // length shortens it again, and a line of zero length has no direction and stays put.
  ExtendLineBothEnds(&line, 5);
  CFPoint a = line.Vertex(0);
  CFPoint b = line.Vertex(1);
  ExpectNearPoint(a, {-3, -4});
  ExpectNearPoint(b, {6, 8});
  ExtendLineBothEnds(&line, -5);
  a = line.Vertex(0);
  ExpectNearPoint(a, {0, 0});
  CLine point({2, 2}, {2, 2});
  ExtendLineBothEnds(&point, 1);
  a = point.Vertex(0);
  EXPECT_EQ(a, CFPoint(2, 2));
}

TEST_F(ArcObjectPrimitives, PointsAlongArcsAndObjects) {
  CArc half({2, 0}, {0, 2}, {-2, 0}, 0, 0, 0, 0);
  // The arc is 2 * pi long, so pi reaches its top. Distances below zero or past the end stop at
  // the nearer end point.
  ExpectNearPoint(ArcPointAtDistance(&half, kPi), {0, 2}, 1e-6);
  ExpectNearPoint(ArcPointAtDistance(&half, -1), {2, 0});
  ExpectNearPoint(ArcPointAtDistance(&half, 100), {-2, 0});
  CLine line({0, 0}, {1, 0});
  EXPECT_EQ(ArcPointAtDistance(&line, 0.5), CFPoint(0, 0));

  CFPoint mid;
  // Points off the line are first brought onto it, at x = 0.8 and x = 0.2, and the middle is taken
  // between those.
  ASSERT_TRUE(MidPointOnObjectBetween(&line, mid, {0.8, 1}, {0.2, -1}));
  ExpectNearPoint(mid, {0.5, 0});
  ASSERT_TRUE(MidPointOnObjectBetween(&half, mid, {2, 0}, {0, 2}));
  ExpectNearPoint(mid, {std::sqrt(2.0), std::sqrt(2.0)}, 1e-6);
}
