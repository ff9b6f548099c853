// The complex-curve segment builders: fitted, tensioned and bulge polylines.
#include "entities/ComplexCurveSegments.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class ComplexCurveSegmentsTest : public ::testing::Test {
protected:
  ComplexCurveSegmentsTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

CFPoint Vertex(const CDrawObject* object, int index) {
  CFPoint p = object->Vertex(index);
  return p;
}

TEST_F(ComplexCurveSegmentsTest, FittedCurvesPassEveryPoint) {
  // Collinear points: two straight Beziers whose inner control points lie on the line.
  CDrawObjectArray straight;
  FitCatmullRom2D({{0, 0}, {2, 1}, {6, 3}}, straight, false);
  ASSERT_EQ(straight.GetSize(), 2);
  EXPECT_EQ(straight.GetAt(0)->GetTypeCode(), 4);
  for (const auto& segment : straight) {
    for (int i = 0; i < 4; ++i) {
      const CFPoint p = Vertex(segment.get(), i);
      EXPECT_NEAR(p.y, p.x / 2.0, 1e-12);
    }
  }
  EXPECT_EQ(Vertex(straight.GetAt(1), 3), CFPoint(6, 3));

  // A closed square: four segments, each the previous one turned a quarter about the centre.
  CDrawObjectArray square;
  FitCatmullRom2D({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, square, true);
  ASSERT_EQ(square.GetSize(), 4);
  for (int s = 0; s < 4; ++s) {
    const CDrawObject* segment = square.GetAt(s);
    const CDrawObject* next = square.GetAt((s + 1) % 4);
    for (int i = 0; i < 4; ++i) {
      const CFPoint p = Vertex(segment, i) - CFPoint(1, 1);
      const CFPoint q = Vertex(next, i) - CFPoint(1, 1);
      EXPECT_NEAR(q.x, -p.y, 1e-12);
      EXPECT_NEAR(q.y, p.x, 1e-12);
    }
  }

  // The 3D form keeps elevations on the control points.
  CDrawObjectArray raised;
  FitCatmullRom3D({{0, 0, 1}, {3, 0, 1}, {6, 3, 4}}, raised, false);
  ASSERT_EQ(raised.GetSize(), 2);
  Point3D end;
  raised.GetAt(1)->Get3DVertex(end, 3);
  EXPECT_EQ(end.z, 4.0);
  Point3D handle;
  raised.GetAt(0)->Get3DVertex(handle, 1);
  EXPECT_NEAR(handle.z, 1.0, 1e-12);

  CDrawObjectArray none;
  FitCatmullRom2D({{0, 0}, {1, 1}}, none, false);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ComplexCurveSegmentsTest, TensionCurves) {
  struct Case {
    double tension;
    double factor;
  };
  for (const Case& c : {Case{1.0, 2.5}, Case{5.0, 1.111111111}, Case{5.00005, 1.111111111}, Case{10.0, 0.05},
                        Case{0.0, 1.111111}, Case{11.0, 1.111111}, Case{3.0, 2.5 - 2.0 * 0.34722222225},
                        Case{7.0, 3.0 * 0.2122222222 + 0.05}})
    EXPECT_DOUBLE_EQ(TensionHandleFactor(c.tension), c.factor) << c.tension;

  const std::vector<CFPoint> points = {{0, 0}, {3, 1}, {6, 0}, {9, 2}};
  CDrawObjectArray open;
  FitTensionSpline2D(points, open, false, 5.0);
  ASSERT_EQ(open.GetSize(), 3);
  ExpectNearPoint(Vertex(open.GetAt(0), 1), {1, 1.0 / 3.0}, 1e-12);
  ExpectNearPoint(Vertex(open.GetAt(2), 2), {8, 4.0 / 3.0}, 1e-12);
  // Segments join end to end and share their handles' line at inner vertices.
  for (int s = 0; s + 1 < 3; ++s) {
    const CFPoint joint = Vertex(open.GetAt(s), 3);
    EXPECT_EQ(joint, Vertex(open.GetAt(s + 1), 0));
    const CFPoint in = joint - Vertex(open.GetAt(s), 2);
    const CFPoint out = Vertex(open.GetAt(s + 1), 1) - joint;
    EXPECT_NEAR(CrossProduct(in, out), 0.0, 1e-12);
  }

  // Closed: the repeated last vertex is dropped and the closing segment added.
  CDrawObjectArray closed;
  FitTensionSpline2D({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, closed, true, 5.0);
  ASSERT_EQ(closed.GetSize(), 4);
  EXPECT_EQ(Vertex(closed.GetAt(3), 3), CFPoint(0, 0));
  const CFPoint in = Vertex(closed.GetAt(3), 3) - Vertex(closed.GetAt(3), 2);
  const CFPoint out = Vertex(closed.GetAt(0), 1) - Vertex(closed.GetAt(0), 0);
  EXPECT_NEAR(CrossProduct(in, out), 0.0, 1e-12);
}

TEST_F(ComplexCurveSegmentsTest, TensionCurvesWithElevations) {
  auto point3 = [](const CDrawObject* object, int index) {
    Point3D p;
    object->Get3DVertex(p, index);
    return p;
  };
  const std::vector<Point3D> three = {{0, 0, 1}, {3, 3, 4}, {6, 0, 7}};
  CDrawObjectArray open;
  FitTensionSpline3D(three, open, false, 5.0);
  ASSERT_EQ(open.GetSize(), 2);
  EXPECT_EQ(point3(open.GetAt(0), 1), (Point3D{1, 1, 2}));
  EXPECT_EQ(point3(open.GetAt(1), 3), three[2]);
  // The elevations follow the points: the joint carries the middle one.
  EXPECT_EQ(point3(open.GetAt(0), 3), three[1]);
  EXPECT_EQ(point3(open.GetAt(1), 0), three[1]);

  CDrawObjectArray closed;
  FitTensionSpline3D(three, closed, true, 5.0);
  ASSERT_EQ(closed.GetSize(), 3);
  EXPECT_EQ(point3(closed.GetAt(2), 3), three[0]);
  // Smooth at the first point: the closing handle and the first handle are in line.
  const Point3D a = point3(closed.GetAt(2), 2);
  const Point3D b = point3(closed.GetAt(0), 1);
  const Point3D in{three[0].x - a.x, three[0].y - a.y, three[0].z - a.z};
  const Point3D out{b.x - three[0].x, b.y - three[0].y, b.z - three[0].z};
  EXPECT_NEAR(in.x * out.y - in.y * out.x, 0.0, 1e-12);

  // A repeated last point within 0.0001 is the same ring.
  CDrawObjectArray repeated;
  FitTensionSpline3D({three[0], three[1], three[2], {0, 0.00005, 1}}, repeated, true, 5.0);
  ASSERT_EQ(repeated.GetSize(), 3);
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(point3(repeated.GetAt(s), i), point3(closed.GetAt(s), i)) << s << " " << i;
  CDrawObjectArray tooFew;
  FitTensionSpline3D({three[0], three[1]}, tooFew, false, 5.0);
  EXPECT_EQ(tooFew.GetSize(), 0);
}

TEST_F(ComplexCurveSegmentsTest, BulgePolylines) {
  const std::vector<Point3D> points = {{0, 0, 0}, {10, 0, 2}, {20, 0, 4}};
  CDrawObjectArray segments;
  BuildBulgePolyline(points, {0.01, 0.0101, 0.0}, segments);
  ASSERT_EQ(segments.GetSize(), 2);
  EXPECT_EQ(segments.GetAt(0)->GetTypeCode(), 2);
  EXPECT_EQ(segments.GetAt(1)->GetTypeCode(), 3);
  Point3D middle;
  segments.GetAt(1)->Get3DVertex(middle, 1);
  EXPECT_DOUBLE_EQ(middle.z, 3.0);
  // A positive bulge runs counter-clockwise: the arc bows to the right of travel.
  EXPECT_LT(middle.y, 0.0);
  Point3D end;
  segments.GetAt(0)->Get3DVertex(end, 1);
  EXPECT_EQ(end.z, 2.0);

  CDrawObjectArray two;
  BuildBulgePolyline({{0, 0, 0}, {1, 0, 0}}, {0.5, 0.0}, two);
  EXPECT_TRUE(two.IsEmpty());

  Box3D box;
  PointsBox3D(box, points);
  EXPECT_EQ(box.GetMin().z, 0.0);
  EXPECT_EQ(box.GetMax().x, 20.0);
  PointsBox3D(box, {});
  EXPECT_FALSE(box.IsValid());
}

}  // namespace
