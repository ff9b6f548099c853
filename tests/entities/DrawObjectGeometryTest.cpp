// The base geometry of an entity on its vertex polyline: vertex access, distances
// and picks, rectangle and polygon selection, transforms, the extents cache,
// validity and duplicates, and the device sampling of curves.
#include "display/CViewWorld.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace draw_object_geometry {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A polyline entity: the base bodies plus the approximating polyline that the
// polygon tests need, and access to the extents cache.
class TestPolyline : public CodedObject<6> {
public:
  TestPolyline() = default;
  TestPolyline(std::initializer_list<CFPoint> points) {
    for (const CFPoint& p : points)
      AddVertex(p);
  }
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const override {
    for (const CFPoint& v : m_vertices) {
      CFPoint p;
      TransformPoint(p, v, t);
      points.push_back(p);
    }
    return 1;
  }
  void SetCache(const CFRect& r) { ExtentsCache() = r; }
  const CFRect& Cache() const { return ExtentsCache(); }
};

// A closed square of side 10 at the origin, walked by parameter.
class TestSquare : public TestPolyline {
public:
  TestSquare() : TestPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}) {}
  bool IsClosed() const override { return 1; }
  bool PointAtParameter(CFPoint& p, double t) const override {
    const double along = t * 40.0;
    const int side = std::min(3, int(along / 10.0));
    const CFPoint a = m_vertices[size_t(side)];
    const CFPoint b = m_vertices[size_t(side) + 1];
    const double f = (along - side * 10.0) / 10.0;
    p = CFPoint(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
    return true;
  }
};

class PickContext : public TestDrawObjectContext {
public:
  double GetPickTolerance() override { return 0.5; }
};

class DrawObjectGeometry : public ::testing::Test {
protected:
  DrawObjectGeometry() : m_scope(m_context) {}
  PickContext m_context;
  ScopedDrawObjectContext m_scope;
};

CFTransform Translation(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

CFTransform Rotation(double degrees) {
  CFTransform t;
  t.Rotate(degrees * kPi / 180.0);
  return t;
}

CFTransform Scaling(double sx, double sy) {
  CFTransform t;
  t.Scale(sx, sy);
  return t;
}

TEST_F(DrawObjectGeometry, VertexAccessOutOfRangeAndGrowth) {
  TestPolyline object{{1, 2}, {3, 4}};
  CFPoint p(9, 9);
  p = object.Vertex(-1);
  EXPECT_EQ(p, CFPoint());
  p = CFPoint(9, 9);
  p = object.Vertex(2);
  EXPECT_EQ(p, CFPoint());

  object.SetVertex(-1, CFPoint(7, 7));  // ignored
  object.SetVertex(4, CFPoint(5, 6));   // two beyond the end: the gap is the origin
  ASSERT_EQ(object.GetVertexCount(), 5);
  EXPECT_EQ(object.Vertices()[2], CFPoint());
  EXPECT_EQ(object.Vertices()[3], CFPoint());
  EXPECT_EQ(object.Vertices()[4], CFPoint(5, 6));

  object.SetVertexX(0, -1.0);
  object.SetVertexY(1, -2.0);
  EXPECT_EQ(object.GetVertexX(0), -1.0);
  EXPECT_EQ(object.GetVertexY(1), -2.0);
  EXPECT_EQ(object.GetVertexX(1), 3.0);

  object.SetStartPoint(CFPoint(8, 8));
  object.SetEndPoint(CFPoint(9, 9));
  CFPoint first;
  CFPoint last;
  object.GetStartPoint(first);
  object.GetEndPoint(last);
  EXPECT_EQ(first, CFPoint(8, 8));
  EXPECT_EQ(last, CFPoint(9, 9));

  EXPECT_FALSE(object.HasNaNVertex());
  object.SetVertex(2, CFPoint(kNaN, 0));
  EXPECT_TRUE(object.HasNaNVertex());
  EXPECT_FALSE(TestPolyline().HasNaNVertex());
}

TEST_F(DrawObjectGeometry, DistanceToPoint) {
  struct Case {
    const char* name;
    std::vector<CFPoint> vertices;
    CFPoint point;
    double distance;
    CFPoint nearest;
  };
  const Case cases[] = {
      // The foot on the second segment falls outside it; the first segment wins.
      {"foot on first segment", {{0, 0}, {10, 0}, {20, 10}}, {5, 1}, 1.0, {5, 0}},
      {"beyond the end", {{0, 0}, {10, 0}}, {13, 4}, 5.0, {10, 0}},
      {"single vertex", {{2, 2}}, {5, 6}, 5.0, {2, 2}},
      // A zero-length segment has no foot: the nearest vertex answers, never NaN.
      {"zero-length segment", {{3, 4}, {3, 4}}, {0, 0}, 5.0, {3, 4}},
      {"zero-length then a segment", {{0, 0}, {0, 0}, {10, 0}}, {4, 3}, 3.0, {4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPolyline object;
    for (const CFPoint& v : c.vertices)
      object.AddVertex(v);
    CFPoint nearest;
    const double d = object.DistanceToPoint(c.point, nearest);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, c.distance, 1e-12);
    ExpectNearPoint(nearest, c.nearest);
  }

  TestPolyline empty;
  CFPoint untouched(7, 7);
  EXPECT_EQ(empty.DistanceToPoint(CFPoint(1, 1), untouched), 3.4028234663852886e38);
  EXPECT_EQ(untouched, CFPoint(7, 7));
}

TEST_F(DrawObjectGeometry, NearestVerticesEndsAndFarEnd) {
  TestPolyline object{{0, 0}, {5, 5}, {10, 0}};
  CFPoint v;
  int index = -1;
  EXPECT_NEAR(object.NearestVertex(CFPoint(5, 4), v, index), 1.0, 1e-12);
  EXPECT_EQ(index, 1);
  // Equal distances to both ends: vertex 0 wins.
  EXPECT_NEAR(object.NearestEndPoint(CFPoint(5, 0), v, index), 5.0, 1e-12);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(v, CFPoint(0, 0));
  EXPECT_TRUE(object.IsEndPointNear(CFPoint(9.5, 0), 0.6));
  EXPECT_FALSE(object.IsEndPointNear(CFPoint(9.5, 0), 0.5));

  TestPolyline line{{0, 0}, {10, 0}};
  CFPoint far;
  line.GetFarEnd(far, CFPoint(1, 1));
  EXPECT_EQ(far, CFPoint(10, 0));
  line.GetFarEnd(far, CFPoint(9, 1));
  EXPECT_EQ(far, CFPoint(0, 0));

  TestPolyline empty;
  empty.NearestVertexPoint(v, CFPoint(1, 1), index);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(v, CFPoint());
  empty.NearestEndPointPoint(v, CFPoint(1, 1), index);
  EXPECT_EQ(index, -1);
}

TEST_F(DrawObjectGeometry, DistanceInsideOrNear) {
  TestSquare square;
  TestPolyline open{{0, 0}, {10, 0}};
  // Inside a closed object the distance to the reference point counts.
  EXPECT_NEAR(square.DistanceInsideOrNear(CFPoint(5, 5), CFPoint(5, 8)), 3.0, 1e-12);
  // Outside, only within the pick tolerance (0.5 here).
  EXPECT_NEAR(open.DistanceInsideOrNear(CFPoint(5, 0.4), CFPoint(5, 0)), 0.4, 1e-12);
  EXPECT_EQ(open.DistanceInsideOrNear(CFPoint(5, 0.6), CFPoint(5, 0)), 3.4028234663852886e38);
  EXPECT_TRUE(square.ContainsPoint(CFPoint(5, 5)));
  EXPECT_FALSE(square.ContainsPoint(CFPoint(15, 5)));
  EXPECT_FALSE(open.ContainsPoint(CFPoint(5, 0)));
}

TEST_F(DrawObjectGeometry, RectangleTests) {
  TestPolyline object{{2, 2}, {8, 5}};
  const CFRect window(0, 0, 10, 10);
  EXPECT_TRUE(object.IsInsideRect(window));
  EXPECT_TRUE(object.IsInsideWindow(CFRect(2, 2, 8, 5)));  // edges included
  EXPECT_FALSE(object.IsInsideRect(CFRect(3, 0, 10, 10)));

  struct Case {
    CFRect rect;
    bool any;
    bool strict;
  };
  const Case cases[] = {
      {CFRect(0, 0, 2, 2), true, false},  // the vertex on the corner
      {CFRect(1, 1, 3, 3), true, true},
      {CFRect(3, 3, 4, 4), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(object.AnyVertexInRect(c.rect), c.any);
    EXPECT_EQ(object.AnyVertexInRectStrict(c.rect), c.strict);
  }
  EXPECT_FALSE(TestPolyline().AnyVertexInRect(window));
  // No vertex inside, and the base has no crossing test of its own.
  EXPECT_FALSE(object.IntersectsRect(GetIdentityMatrix(), CFRect(4, 0, 5, 10), 0));

  CFPoint centre;
  EXPECT_TRUE(object.FitsInSize(Scaling(2, 2), CFSize(12, 6), centre));
  ExpectNearPoint(centre, CFPoint(10, 7));
  EXPECT_FALSE(object.FitsInSize(Scaling(2, 2), CFSize(11.9, 6), centre));
}

TEST_F(DrawObjectGeometry, PolygonSelection) {
  const std::vector<CFPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  TestPolyline inside{{2, 2}, {8, 8}};
  TestPolyline across{{5, 5}, {15, 5}};
  TestPolyline outside{{12, 0}, {12, 10}};
  const CFTransform& id = GetIdentityMatrix();

  EXPECT_TRUE(inside.IsInsidePolygon(id, square, 0));
  EXPECT_FALSE(across.IsInsidePolygon(id, square, 0));
  EXPECT_FALSE(CodedObject<6>().IsInsidePolygon(id, square, 0));  // no polyline to test
  EXPECT_TRUE(TestPolyline().IsInsidePolygon(id, square, 0));     // an empty polyline

  EXPECT_TRUE(inside.CrossesPolygon(id, square, true, 0));  // a point inside a closed polygon
  EXPECT_TRUE(across.CrossesPolygon(id, square, true, 0));
  EXPECT_FALSE(outside.CrossesPolygon(id, square, true, 0));
  // As a fence the polygon has no closing edge (0,10)-(0,0).
  TestPolyline left{{-1, 5}, {1, 5}};
  EXPECT_TRUE(left.CrossesPolygon(id, square, true, 0));
  EXPECT_FALSE(left.CrossesPolygon(id, square, false, 0));
  // A fence of one edge crossing the first segment at t = 1.00005 still counts.
  TestPolyline segment{{0, 0}, {10, 0}};
  EXPECT_TRUE(segment.CrossesPolygon(id, {{10.0005, -1}, {10.0005, 1}}, false, 0));
  EXPECT_FALSE(segment.CrossesPolygon(id, {{10.002, -1}, {10.002, 1}}, false, 0));
  EXPECT_FALSE(segment.IsPointInPolygon({{0, 0}}, CFPoint(0, 0)));
}

TEST_F(DrawObjectGeometry, StretchAndTransform) {
  TestPolyline object{{10, 10}, {10.001, 5}, {0, 0}};
  object.StretchInRect(Translation(1, 0), CFRect(0, 0, 10, 10));
  EXPECT_EQ(object.Vertices()[0], CFPoint(11, 10));  // on the edge: moved
  EXPECT_EQ(object.Vertices()[1], CFPoint(10.001, 5));
  EXPECT_EQ(object.Vertices()[2], CFPoint(1, 0));

  // Transform passes the point (0,0) as rectangle and still moves everything.
  object.Transform(Translation(0, 2));
  EXPECT_EQ(object.Vertices()[1], CFPoint(10.001, 7));

  object.StretchInPolygon(Translation(0, -2), {{0, 0}, {5, 0}, {5, 5}, {0, 5}});
  EXPECT_EQ(object.Vertices()[2], CFPoint(1, 0));
  EXPECT_EQ(object.Vertices()[0], CFPoint(11, 12));

  // Mirror applies its transform: here the reflection in the y axis.
  TestPolyline mirrored{{1, 2}, {3, -4}};
  mirrored.Mirror(CFPoint(0, 0), CFPoint(0, 1), Scaling(-1, 1));
  EXPECT_EQ(mirrored.Vertices(), (std::vector<CFPoint>{{-1, 2}, {-3, -4}}));
}

TEST_F(DrawObjectGeometry, MoveKeepsTheCacheMoved) {
  // Three vertices: a two-point object measures its box each time.
  TestPolyline object{{0, 0}, {10, 4}, {2, 1}};
  CFRect extents;
  object.GetExtents(extents);

  EXPECT_FALSE(object.Move(Rotation(10)));
  EXPECT_EQ(object.Vertices()[1], CFPoint(10, 4));
  EXPECT_TRUE(object.Move(Translation(0.000001, 0)));
  EXPECT_EQ(object.Vertices()[1], CFPoint(10, 4));

  EXPECT_TRUE(object.Move(Translation(5, 0)));
  EXPECT_EQ(object.Vertices(), (std::vector<CFPoint>{{5, 0}, {15, 4}, {7, 1}}));
  CFRect cached;
  ASSERT_TRUE(object.GetCachedExtents(cached, GetIdentityMatrix()));
  EXPECT_EQ(cached, CFRect(5, 0, 15, 4));
}

TEST_F(DrawObjectGeometry, RotateScaleAndReverse) {
  TestPolyline object{{1, 0}, {2, 0}, {3, 1}};
  CFRect extents;
  object.GetExtents(extents);  // fills the cache
  object.Rotate(kHalfPi);
  ExpectNearPoint(object.Vertices()[2], CFPoint(-1, 3));
  // The cache of the unrotated object must not survive.
  object.GetExtents(extents);
  EXPECT_NEAR(extents.left, -1.0, 1e-12);
  EXPECT_NEAR(extents.top, 3.0, 1e-12);

  object.Rotate(0.0);
  ExpectNearPoint(object.Vertices()[2], CFPoint(-1, 3));

  object.ScaleXY(CFPoint(2, -1));
  ExpectNearPoint(object.Vertices()[1], CFPoint(0, -2));
  object.GetExtents(extents);
  EXPECT_NEAR(extents.bottom, -3.0, 1e-12);

  object.Reverse();
  ExpectNearPoint(object.Vertices()[0], CFPoint(-2, -3));
  ExpectNearPoint(object.Vertices()[2], CFPoint(0, -1));
}

TEST_F(DrawObjectGeometry, ExtentsAndTheirCache) {
  TestPolyline object{{0, 0}, {10, 0}, {10, 5}};
  CFRect r;
  object.GetExtents(r);
  EXPECT_EQ(r, CFRect(0, 0, 10, 5));
  EXPECT_EQ(object.Cache(), CFRect(0, 0, 10, 5));

  // A rotation-free transform maps the cached corners: a planted cache shows it.
  object.SetCache(CFRect(0, 0, 1, 1));
  object.GetExtentsXf(r, Scaling(2, 2));
  EXPECT_EQ(r, CFRect(0, 0, 2, 2));
  // A rotation of 30 degrees recomputes from the vertices and caches nothing.
  object.GetExtentsXf(r, Rotation(30));
  EXPECT_NEAR(r.right, 10 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(r.top, 10 * std::sin(kPi / 6) + 5 * std::cos(kPi / 6), 1e-9);
  EXPECT_EQ(object.Cache(), CFRect(0, 0, 1, 1));

  // Any vertex change drops the cache.
  object.SetVertex(0, CFPoint(-1, -1));
  object.GetExtents(r);
  EXPECT_EQ(r, CFRect(-1, -1, 10, 5));
  object.AddVertex(CFPoint(20, 0));
  object.GetExtents(r);
  EXPECT_EQ(r.right, 20.0);

  // A NaN vertex stops the box where it stands and nothing is cached.
  TestPolyline broken{{0, 0}, {4, 4}, {kNaN, 1}, {9, 9}};
  broken.GetExtents(r);
  EXPECT_EQ(r, CFRect(0, 0, 4, 4));
  EXPECT_FALSE(broken.GetCachedExtents(r, GetIdentityMatrix()));

  // A single point has an empty box, which is never a valid cache.
  TestPolyline point{{3, 3}};
  point.GetExtents(r);
  EXPECT_FALSE(point.GetCachedExtents(r, GetIdentityMatrix()));

  object.InvalidateExtents();
  EXPECT_FALSE(object.GetCachedExtents(r, GetIdentityMatrix()));
}

TEST_F(DrawObjectGeometry, InvalidDegenerateAndDuplicates) {
  struct Case {
    const char* name;
    std::vector<CFPoint> vertices;
    bool invalid;
    bool degenerate;
  };
  const Case cases[] = {
      {"no vertices", {}, false, true},
      {"one vertex", {{1, 1}}, false, false},
      {"0.000009 apart", {{0, 0}, {0.000009, 0}}, false, true},
      {"1e-9 apart", {{0, 0}, {1e-9, 1e-9}}, true, true},
      {"a real segment", {{0, 0}, {1, 0}}, false, false},
      {"NaN", {{0, 0}, {kNaN, 1}}, true, false},
      {"back to the start", {{0, 0}, {1, 0}, {0, 0}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPolyline object;
    for (const CFPoint& v : c.vertices)
      object.AddVertex(v);
    EXPECT_EQ(object.IsInvalid(), c.invalid);
    EXPECT_EQ(object.IsDegenerate(), c.degenerate);
  }

  TestPolyline a{{0, 0}, {5, 5}, {10, 0}};
  TestPolyline reversed{{10, 0}, {5, 5.00005}, {0, 0}};
  TestPolyline off{{0, 0}, {5, 5.0002}, {10, 0}};
  TestPolyline shorter{{0, 0}, {5, 5}};
  CodedObject<3> otherType;
  for (const CFPoint& v : a.Vertices())
    otherType.AddVertex(v);
  EXPECT_TRUE(a.IsDuplicateOf(&reversed));
  EXPECT_FALSE(a.IsDuplicateOf(&off));
  EXPECT_FALSE(a.IsDuplicateOf(&shorter));
  EXPECT_FALSE(a.IsDuplicateOf(&otherType));
  TestPolyline e1;
  TestPolyline e2;
  EXPECT_TRUE(e1.IsDuplicateOf(&e2));
}

TEST_F(DrawObjectGeometry, DistanceUnderATransformUsesATransformedClone) {
  TestPolyline object{{0, 0}, {10, 0}};
  CFPoint nearest;
  int part = -1;
  EXPECT_NEAR(object.DistanceToPointXf(Translation(0, 3), CFPoint(5, 0), nearest, part), 3.0, 1e-12);
  ExpectNearPoint(nearest, CFPoint(5, 3));
  EXPECT_EQ(object.Vertices()[0], CFPoint(0, 0));  // the object itself is untouched
  EXPECT_NEAR(object.DistanceToPointPart(CFPoint(5, 2), nearest, part), 2.0, 1e-12);
  EXPECT_EQ(part, 0);
}

TEST_F(DrawObjectGeometry, DeviceSamplingOfCurves) {
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 100, 100});
  view.SetWorldRect(CFRect(0, 0, 100, 100));

  struct Case {
    std::vector<CFPoint> polyline;
    double step;
    size_t points;
  };
  const Case cases[] = {
      {{{0, 50}, {10, 50}}, 1.0, 10},          // 10 / 1
      {{{0, 50}, {1, 50}}, 1.0, 3},            // held at 3
      {{{0, 50}, {100, 50}}, 1.0, 50},         // held at 50
      {{{0, 0}, {0, 20}, {20, 20}}, 2.0, 20},  // 10 per segment
      {{{5, 5}, {5, 5}}, 1.0, 3},              // a point: 0 / step
      {{{0, 50}, {10, 50}}, 0.0, 50},          // no step: never unbounded
      {{{5, 5}, {5, 5}}, 0.0, 3},              // 0 / 0
  };
  for (const Case& c : cases) {
    std::vector<CFPoint> out;
    CDrawObject::AppendDevicePointsAlongPolyline(c.polyline, GetIdentityMatrix(), view, c.step, out);
    EXPECT_EQ(out.size(), c.points);
  }
  std::vector<CFPoint> out;
  CDrawObject::AppendDevicePointsAlongPolyline({{0, 50}, {10, 50}}, Translation(10, 0), view, 1.0, out);
  const POINT first = view.WorldToDevice(CFPoint(10, 50));
  const POINT last = view.WorldToDevice(CFPoint(20, 50));
  EXPECT_EQ(out.front(), CFPoint(first.x, first.y));
  EXPECT_EQ(out.back(), CFPoint(last.x, last.y));
}

}  // namespace draw_object_geometry
