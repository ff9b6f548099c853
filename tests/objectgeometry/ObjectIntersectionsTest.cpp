// Crossings of drawing objects as parameter pairs: known crossings of every entity kind,
// symmetry under swapped arguments, the circle seam, tangency, concentric and parallel
// cases, and the routines built on the crossings.
#include "objectgeometry/ObjectIntersections.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ObjectIntersectionsTest : public ::testing::Test {
protected:
  ObjectIntersectionsTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

using ObjectPtr = std::unique_ptr<CDrawObject>;

ObjectPtr Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b);
}
ObjectPtr Circle(CFPoint c, double r) {
  return std::make_unique<CCircle>(c, c + CFPoint(r, 0), 0, 0, 0, 0);
}
// Counter-clockwise from angle a0 to a1 (radians).
ObjectPtr Arc(CFPoint c, double r, double a0, double a1) {
  auto at = [&](double a) { return c + CFPoint(r * std::cos(a), r * std::sin(a)); };
  return std::make_unique<CArc>(at(a0), at((a0 + a1) / 2), at(a1), 0, 0, 0, 0);
}
CFPoint EllipsePoint(CFPoint c, double a, double b, double t) {
  return c + CFPoint(a * std::cos(t), b * std::sin(t));
}
ObjectPtr Ellipse(CFPoint c, double a, double b) {
  return std::make_unique<CEllipse>(EllipsePoint(c, a, b, kPi), EllipsePoint(c, a, b, 0),
                                    EllipsePoint(c, a, b, kHalfPi), EllipsePoint(c, a, b, kThreeHalfPi), 0, 0, 0,
                                    0);
}
ObjectPtr EllipticalArc(CFPoint c, double a, double b, double t0, double t1) {
  auto at = [&](double t) { return EllipsePoint(c, a, b, t); };
  return std::make_unique<CEllArc>(at(kPi), at(0), at(kHalfPi), at(kThreeHalfPi), at(t0), at((t0 + t1) / 2),
                                   at(t1), 0, 0, 0, 0);
}
ObjectPtr Bezier(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
  return std::make_unique<CBezier>(p0, p1, p2, p3, 0, 0, 0, 0);
}
ObjectPtr Parabola(CFPoint p0, CFPoint p1, CFPoint p2) {
  return std::make_unique<CParabola>(p0, p1, p2, 0, 0, 0, 0);
}
// Straight spans between the points.
ObjectPtr Polyline(const std::vector<CFPoint>& points) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  return curve;
}

// x = -6 + 12 t, y = 1 + 32 (t - 0.2)(t - 0.45)(t - 0.7): y = 1 at x = -3.6, -0.6 and 2.4.
ObjectPtr CubicThroughLevelOne() {
  const double c0 = 1 - 32 * 0.063;
  const double c1 = 32 * 0.545;
  const double c2 = 32 * -1.35;
  const double c3 = 32.0;
  return Bezier({-6, c0}, {-2, c0 + c1 / 3}, {2, c0 + 2 * c1 / 3 + c2 / 3}, {6, c0 + c1 + c2 + c3});
}

CFPoint At(CDrawObject& object, double t) {
  CFPoint p;
  EXPECT_TRUE(object.PointAtParameter(p, t));
  return p;
}

struct Crossings {
  std::vector<double> t1;
  std::vector<double> t2;
};

Crossings Intersect(CDrawObject& a, CDrawObject& b) {
  Crossings c;
  const int count = IntersectObjects(a, b, c.t1, c.t2);
  EXPECT_EQ(count, int(c.t1.size()));
  EXPECT_EQ(c.t1.size(), c.t2.size());
  return c;
}

// Each expected point is met by exactly one crossing, and each crossing lies on both
// objects at its two parameters.
void ExpectCrossingPoints(CDrawObject& a, CDrawObject& b, const Crossings& c, std::vector<CFPoint> expected,
                          double tol) {
  ASSERT_EQ(c.t1.size(), expected.size());
  for (size_t k = 0; k < c.t1.size(); ++k) {
    const CFPoint p = At(a, c.t1[k]);
    const CFPoint q = At(b, c.t2[k]);
    EXPECT_LT(PointDistance(p, q), tol) << "crossing " << k;
    auto hit = std::find_if(expected.begin(), expected.end(),
                            [&](const CFPoint& e) { return PointDistance(e, p) < tol; });
    ASSERT_NE(hit, expected.end()) << "unexpected crossing at " << p.x << "," << p.y;
    expected.erase(hit);
  }
}

// Swapping the objects swaps the lists, crossing for crossing (order may differ on the
// numerical path, which scans the first object's samples first).
void ExpectSymmetric(CDrawObject& a, CDrawObject& b, double tol) {
  const Crossings ab = Intersect(a, b);
  const Crossings ba = Intersect(b, a);
  ASSERT_EQ(ab.t1.size(), ba.t1.size());
  for (size_t k = 0; k < ab.t1.size(); ++k) {
    bool matched = false;
    for (size_t m = 0; m < ba.t1.size(); ++m)
      matched = matched || (std::fabs(ab.t1[k] - ba.t2[m]) < tol && std::fabs(ab.t2[k] - ba.t1[m]) < tol);
    EXPECT_TRUE(matched) << "crossing " << k << " at " << ab.t1[k] << ", " << ab.t2[k];
  }
}

struct KnownCase {
  std::string name;
  std::function<ObjectPtr()> first;
  std::function<ObjectPtr()> second;
  std::vector<CFPoint> points;
  double tol;
};

}  // namespace

TEST_F(ObjectIntersectionsTest, KnownCrossingsOfEveryKind) {
  const double r24 = std::sqrt(24.0);
  const double r35 = std::sqrt(35.0);
  const double ex = 7.0 * std::sqrt(8.0) / 3.0;  // y = 1 on the ellipse a 7, b 3
  const double cx = std::sqrt(19.6);             // circle r 5 meets that ellipse
  const double cy = std::sqrt(5.4);
  const double d = 21.0 / std::sqrt(58.0);  // the ellipse a 7, b 3 meets a 3, b 7
  const double r27 = std::sqrt(27.0);
  auto level = [] { return Line({-10, 1}, {10, 1}); };
  // No numerical crossing below sits on a sample point, where it would be found twice.
  auto cubic = [] { return CubicThroughLevelOne(); };
  auto zigzag = [] { return Polyline({{-8, -2}, {-4, 4}, {0, -2}, {4, 4}, {8, -2}}); };
  const double num = 0.002;  // the numerical path converges to 0.001

  const std::vector<KnownCase> cases = {
      {"line-line", level, [] { return Line({2, -5}, {2, 5}); }, {{2, 1}}, 1e-9},
      {"line-arc", level, [] { return Arc({0, 0}, 6, 0, kPi); }, {{r35, 1}, {-r35, 1}}, 1e-9},
      {"line-circle", level, [] { return Circle({0, 0}, 5); }, {{r24, 1}, {-r24, 1}}, 1e-9},
      {"line-ellipse", level, [] { return Ellipse({0, 0}, 7, 3); }, {{ex, 1}, {-ex, 1}}, num},
      {"line-elliptical arc", level, [] { return EllipticalArc({0, 0}, 7, 3, 0, kHalfPi); }, {{ex, 1}}, num},
      {"line-bezier", level, cubic, {{-3.6, 1}, {-0.6, 1}, {2.4, 1}}, num},
      // y = -3 + 16 t - 16 t^2 with x = -4 + 8 t: y = 0.5 at x = +-sqrt 2.
      {"line-parabola", [] { return Line({-10, 0.5}, {10, 0.5}); },
       [] { return Parabola({-4, -3}, {0, 5}, {4, -3}); }, {{-std::sqrt(2.0), 0.5}, {std::sqrt(2.0), 0.5}}, num},
      {"line-complex curve", [] { return Line({-10, 1.3}, {10, 1.3}); }, zigzag,
       {{-5.8, 1.3}, {-2.2, 1.3}, {2.2, 1.3}, {5.8, 1.3}}, num},
      {"circle-circle", [] { return Circle({0, 0}, 5); }, [] { return Circle({6, 0}, 5); }, {{3, 4}, {3, -4}},
       1e-9},
      {"arc-arc", [] { return Arc({0, 0}, 6, 0, kPi); }, [] { return Arc({6, 0}, 6, 0, kPi); }, {{3, r27}}, 1e-9},
      {"arc-circle", [] { return Arc({0, 0}, 6, 0, kPi); }, [] { return Circle({6, 0}, 6); }, {{3, r27}}, num},
      {"circle-ellipse", [] { return Circle({0, 0}, 5); }, [] { return Ellipse({0, 0}, 7, 3); },
       {{cx, cy}, {-cx, cy}, {-cx, -cy}, {cx, -cy}}, num},
      {"ellipse-ellipse", [] { return Ellipse({0, 0}, 7, 3); }, [] { return Ellipse({0, 0}, 3, 7); },
       {{d, d}, {-d, d}, {-d, -d}, {d, -d}}, num},
      {"elliptical arc-circle", [] { return EllipticalArc({0, 0}, 7, 3, 0, kPi); }, [] { return Circle({0, 0}, 5); },
       {{cx, cy}, {-cx, cy}}, num},
      {"bezier-complex curve", cubic, [] { return Polyline({{-10, 1}, {0, 1}, {10, 1}}); },
       {{-3.6, 1}, {-0.6, 1}, {2.4, 1}}, num},
      {"parabola-complex curve", [] { return Parabola({-4, -3}, {0, 5}, {4, -3}); },
       [] { return Polyline({{-10, 0.5}, {1, 0.5}, {10, 0.5}}); }, {{-std::sqrt(2.0), 0.5}, {std::sqrt(2.0), 0.5}},
       num},
  };
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectPtr a = c.first();
    ObjectPtr b = c.second();
    ExpectCrossingPoints(*a, *b, Intersect(*a, *b), c.points, c.tol);
    ExpectSymmetric(*a, *b, c.tol < 1e-6 ? 1e-9 : 1e-3);
  }
}

TEST_F(ObjectIntersectionsTest, EveryPairOfKindsIsSymmetricAndOnBothObjects) {
  std::vector<ObjectPtr> objects;
  objects.push_back(Line({-9, 0.5}, {9, 1.5}));
  objects.push_back(Arc({0.5, 0.2}, 4.5, 0.3, 3.5));
  objects.push_back(Circle({-0.4, 0.1}, 5.2));
  objects.push_back(Ellipse({0.3, -0.2}, 6.5, 2.5));
  objects.push_back(EllipticalArc({-0.2, 0.4}, 3.5, 6.0, 0.2, 4.0));
  objects.push_back(CubicThroughLevelOne());
  objects.push_back(Parabola({-5, -4}, {0.5, 14}, {5, -4}));
  objects.push_back(Polyline({{-8, -2}, {-4, 4}, {0, -2.5}, {4, 4.5}, {8, -2}}));
  for (size_t i = 0; i < objects.size(); ++i)
    for (size_t j = i + 1; j < objects.size(); ++j) {
      SCOPED_TRACE("kinds " + std::to_string(objects[i]->GetTypeCode()) + " and " +
                   std::to_string(objects[j]->GetTypeCode()));
      const Crossings c = Intersect(*objects[i], *objects[j]);
      EXPECT_FALSE(c.t1.empty());
      for (size_t k = 0; k < c.t1.size(); ++k)
        EXPECT_LT(PointDistance(At(*objects[i], c.t1[k]), At(*objects[j], c.t2[k])), 0.002);
      ExpectSymmetric(*objects[i], *objects[j], 1e-3);
    }
}

TEST_F(ObjectIntersectionsTest, CircleSeamConcentricAndTangentCircles) {
  // A line through the circle's seam point (5, 0): the circle parameter moves off 0.
  ObjectPtr circle = Circle({0, 0}, 5);
  ObjectPtr line = Line({-1, -6}, {8, 3});
  Crossings c = Intersect(*line, *circle);
  ASSERT_EQ(c.t1.size(), 2u);
  EXPECT_TRUE(std::find(c.t2.begin(), c.t2.end(), 0.000001) != c.t2.end());
  for (const double u : c.t2)
    EXPECT_TRUE(u > 0.0 && u < 1.0);
  c = Intersect(*circle, *line);
  EXPECT_TRUE(std::find(c.t1.begin(), c.t1.end(), 0.000001) != c.t1.end());

  // Same centre: nothing, even for coincident circles and arcs.
  EXPECT_TRUE(Intersect(*circle, *Circle({0, 0}, 5)).t1.empty());
  EXPECT_TRUE(Intersect(*circle, *Arc({0.00005, 0}, 6, 0, 2)).t1.empty());
  // Touching circles and circles apart or nested give nothing.
  EXPECT_TRUE(Intersect(*circle, *Circle({8, 0}, 3)).t1.empty());
  EXPECT_TRUE(Intersect(*circle, *Circle({20, 0}, 3)).t1.empty());
  EXPECT_TRUE(Intersect(*circle, *Circle({1, 0}, 2)).t1.empty());
  // Curves apart give nothing on the numerical path too.
  EXPECT_TRUE(Intersect(*Ellipse({0, 0}, 7, 3), *Ellipse({0, 0}, 6, 2)).t1.empty());
  EXPECT_TRUE(Intersect(*Ellipse({0, 0}, 7, 3), *Line({-10, 4}, {10, 4})).t1.empty());
}

TEST_F(ObjectIntersectionsTest, LinePairs) {
  // Meeting beyond the first line's end by less than 0.0001 of its length still counts.
  Crossings c = Intersect(*Line({0, 0}, {10, 0}), *Line({10.0005, -1}, {10.0005, 1}));
  ASSERT_EQ(c.t1.size(), 1u);
  EXPECT_NEAR(c.t1[0], 1.00005, 1e-12);
  EXPECT_TRUE(Intersect(*Line({0, 0}, {10, 0}), *Line({10.002, -1}, {10.002, 1})).t1.empty());
  // Overlapping collinear lines running against each other: one pair, the second line's
  // start on the first line and the first line's start on the second.
  c = Intersect(*Line({0, 0}, {10, 0}), *Line({6, 0}, {-4, 0}));
  ASSERT_EQ(c.t1.size(), 1u);
  EXPECT_NEAR(c.t1[0], 0.6, 1e-12);
  EXPECT_NEAR(c.t2[0], 0.6, 1e-12);
  // Parallel and apart.
  EXPECT_TRUE(Intersect(*Line({0, 0}, {10, 0}), *Line({20, 1}, {30, 1})).t1.empty());

  // The count includes what the list held before.
  std::vector<double> t1 = {0.25, 0.5};
  std::vector<double> t2 = {0.75, 0.5};
  ObjectPtr a = Line({0, 0}, {10, 0});
  ObjectPtr b = Line({5, -5}, {5, 5});
  EXPECT_EQ(IntersectObjects(*a, *b, t1, t2), 3);
  EXPECT_EQ(t1.back(), 0.5);
}

TEST_F(ObjectIntersectionsTest, LineAndArcEnds) {
  ObjectPtr arc = Arc({0, 0}, 5, 0, kPi);  // upper half from (5, 0) to (-5, 0)
  // The line stops short of the arc: nothing on either list.
  Crossings c = Intersect(*Line({-10, 3}, {-6, 3}), *arc);
  EXPECT_TRUE(c.t1.empty());
  EXPECT_TRUE(c.t2.empty());
  // Through both ends of the arc: only its start (parameter 0) counts.
  c = Intersect(*Line({-7, 0}, {7, 0}), *arc);
  ASSERT_EQ(c.t1.size(), 1u);
  EXPECT_NEAR(c.t1[0], 6.0 / 7.0, 1e-12);
  EXPECT_EQ(c.t2[0], 0.0);
  // Through its start (arc parameter 0): kept, with the lists swapped for swapped objects.
  c = Intersect(*arc, *Line({4, -1}, {6, 1}));
  ASSERT_EQ(c.t1.size(), 1u);
  EXPECT_NEAR(c.t1[0], 0.0, 1e-9);
  EXPECT_NEAR(c.t2[0], 0.5, 1e-9);
}

// A line through an arc's end point never crosses it, through its start point it
// always does, however the end's parameter rounds for the arc's angles.
TEST_F(ObjectIntersectionsTest, ALineThroughAnArcsEndDoesNotCrossIt) {
  const struct {
    double a0, a1;
  } arcs[] = {{0.0, kPi}, {0.3, 2.1}, {1.0, 4.0}, {-2.5, 0.7}, {2.0 * kPi / 3.0, 5.0 * kPi / 3.0}};
  for (const auto& a : arcs) {
    SCOPED_TRACE(testing::Message() << a.a0 << " to " << a.a1);
    const CFPoint c(1.5, -2.0);
    const double r = 4.0;
    ObjectPtr arc = Arc(c, r, a.a0, a.a1);
    // Radial lines from the centre to twice the radius, through one end each.
    const auto beyond = [&](double angle) {
      return c + CFPoint(2 * r * std::cos(angle), 2 * r * std::sin(angle));
    };
    EXPECT_TRUE(Intersect(*Line(c, beyond(a.a1)), *arc).t1.empty());
    EXPECT_TRUE(Intersect(*arc, *Line(beyond(a.a1), c)).t1.empty());
    const Crossings atStart = Intersect(*Line(c, beyond(a.a0)), *arc);
    ASSERT_EQ(atStart.t2.size(), 1u);
    EXPECT_EQ(atStart.t2[0], 0.0);
    EXPECT_NEAR(atStart.t1[0], 0.5, 1e-9);
  }
}

TEST_F(ObjectIntersectionsTest, PointsAndNearestCrossing) {
  ObjectPtr circle = Circle({0, 0}, 5);
  ObjectPtr line = Line({-10, 3}, {10, 3});
  std::vector<CFPoint> points;
  const std::vector<double> parameters = {0.0, 0.25};
  PointsAtParameters(points, *circle, parameters);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[1].y, 5.0, 1e-12);

  CFPoint result;
  ASSERT_TRUE(NearestIntersectionToPoint(result, *line, *circle, {-9, 0}));
  EXPECT_NEAR(result.x, -4.0, 1e-9);
  EXPECT_NEAR(result.y, 3.0, 1e-9);
  ASSERT_TRUE(NearestIntersectionToPoint(result, *circle, *line, {9, 0}));
  EXPECT_NEAR(result.x, 4.0, 1e-9);
  EXPECT_FALSE(NearestIntersectionToPoint(result, *circle, *Line({-10, 7}, {10, 7}), {0, 0}));
  EXPECT_FALSE(NearestIntersectionToPoint(result, *circle, *Line({20, 0}, {30, 0}), {0, 0}));
}

TEST_F(ObjectIntersectionsTest, CutObjectWithPolygon) {
  CLine line(CFPoint(0, 0), CFPoint(10, 0));
  line.SetLayer(3);
  line.SetWidth(2);
  const std::vector<CFPoint> square = {{3, -1}, {6, -1}, {6, 1}, {3, 1}};
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  ASSERT_EQ(CutObjectWithPolygon(first, second, square, line), 1);
  ASSERT_TRUE(first && second);
  CFPoint p = first->Vertex(1);
  EXPECT_NEAR(p.x, 3.0, 1e-9);
  p = second->Vertex(0);
  EXPECT_NEAR(p.x, 6.0, 1e-9);
  p = second->Vertex(1);
  EXPECT_NEAR(p.x, 10.0, 1e-9);
  EXPECT_EQ(first->GetLayer(), 3);
  EXPECT_EQ(second->GetWidth(), 2);

  // Crossing only at the object's own end, or not at all: nothing is cut.
  const std::vector<CFPoint> atEnd = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};
  EXPECT_EQ(CutObjectWithPolygon(first, second, atEnd, line), 0);
  EXPECT_FALSE(first || second);
  const std::vector<CFPoint> away = {{20, -1}, {30, -1}, {30, 1}};
  EXPECT_EQ(CutObjectWithPolygon(first, second, away, line), 0);
  EXPECT_EQ(CutObjectWithPolygon(first, second, {}, line), 0);
}
