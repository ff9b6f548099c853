// Projection of points on drawing objects: every kind against a dense sampling of the
// object, the exact answers at ends, vertices and centres, and lengths along objects.
#include "entities/ObjectProjection.h"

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

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

class ObjectProjectionTest : public ::testing::Test {
protected:
  ObjectProjectionTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

CFPoint PolarPoint(CFPoint c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

std::unique_ptr<CDrawObject> Ellipse(CFPoint c, double a, double b, double rotation) {
  auto at = [&](double t) {
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    return CFPoint(c.x + x * std::cos(rotation) - y * std::sin(rotation),
                   c.y + x * std::sin(rotation) + y * std::cos(rotation));
  };
  return std::make_unique<CEllipse>(at(kPi), at(0.0), at(kHalfPi), at(kThreeHalfPi), 0, 0, 0, 0);
}

std::unique_ptr<CDrawObject> EllipticalArc(CFPoint c, double a, double b, double rotation, double start,
                                           double sweep) {
  auto at = [&](double t) {
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    return CFPoint(c.x + x * std::cos(rotation) - y * std::sin(rotation),
                   c.y + x * std::sin(rotation) + y * std::cos(rotation));
  };
  return std::make_unique<CEllArc>(at(kPi), at(0.0), at(kHalfPi), at(kThreeHalfPi), at(start),
                                   at(start + sweep / 2.0), at(start + sweep), 0, 0, 0, 0);
}

std::unique_ptr<CDrawObject> MakeCurve(const std::vector<CFPoint>& points, int type) {
  auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
  curve->SetCurveType(type);
  return curve;
}

struct Kind {
  std::string name;
  std::function<std::unique_ptr<CDrawObject>()> make;
  // Probes lie within this of the object, where its nearest point is unique.
  double reach;
};

std::vector<Kind> Kinds() {
  return {
      {"line", [] { return std::make_unique<CLine>(CFPoint(1, 2), CFPoint(9, 5)); }, 2.0},
      {"arc",
       [] {
         return std::make_unique<CArc>(PolarPoint({3, 1}, 5, 10), PolarPoint({3, 1}, 5, 80), PolarPoint({3, 1}, 5, 150), 0,
                                       0, 0, 0);
       },
       2.0},
      {"clockwise arc",
       [] {
         return std::make_unique<CArc>(PolarPoint({0, 0}, 4, 200), PolarPoint({0, 0}, 4, 120), PolarPoint({0, 0}, 4, 30), 0,
                                       0, 0, 0);
       },
       2.0},
      {"circle", [] { return std::make_unique<CCircle>(CFPoint(2, -1), CFPoint(6, -1), 0, 0, 0, 0); }, 2.0},
      {"ellipse",
       [] {
         return Ellipse({1, 1}, 6, 3, 0.4);
       },
       1.0},
      {"elliptical arc",
       [] {
         return EllipticalArc({-2, 3}, 5, 2.5, -0.3, 0.5, 2.5);
       },
       0.8},
      {"bezier",
       [] {
         return std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(2, 5), CFPoint(6, 5), CFPoint(8, 0), 0, 0, 0,
                                          0);
       },
       1.0},
      {"parabola",
       [] { return std::make_unique<CParabola>(CFPoint(0, 0), CFPoint(3, 6), CFPoint(6, 0), 0, 0, 0, 0); },
       1.0},
      {"polyline",
       [] {
         return MakeCurve({{0, 0}, {4, 0}, {4, 3}, {9, 5}, {12, 1}}, CComplexCurve::kBulgePolyline);
       },
       0.6},
      {"fitted curve",
       [] {
         return MakeCurve({{0, 0}, {3, 2}, {6, 1}, {9, 4}}, CComplexCurve::kFitted);
       },
       0.3},
  };
}

// The nearest of 20,000 samples of the object over its parameter range.
double SampledDistance(CDrawObject& object, CFPoint p) {
  double best = 1e300;
  constexpr int kSamples = 20000;
  for (int i = 0; i <= kSamples; ++i) {
    CFPoint at;
    if (object.PointAtParameter(at, double(i) / kSamples))
      best = std::min(best, PointDistance(at, p));
  }
  return best;
}

TEST_F(ObjectProjectionTest, EveryKindFindsTheNearestPointOfADenseSampling) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> along(0.03, 0.97);
  std::uniform_real_distribution<double> side(-1.0, 1.0);
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<CDrawObject> object = kind.make();
    for (int probe = 0; probe < 25; ++probe) {
      // A point off the object along its normal at a random inner parameter.
      const double t0 = along(random);
      CFPoint on;
      CFPoint before;
      CFPoint after;
      ASSERT_TRUE(object->PointAtParameter(on, t0));
      ASSERT_TRUE(object->PointAtParameter(before, t0 - 1e-6));
      ASSERT_TRUE(object->PointAtParameter(after, t0 + 1e-6));
      const CFPoint direction = after - before;
      const CFPoint normal = UnitVector(CFPoint(-direction.y, direction.x));
      const double offset = side(random) * kind.reach;
      const CFPoint p(on.x + normal.x * offset, on.y + normal.y * offset);

      CFPoint result;
      double parameter = -1.0;
      ASSERT_TRUE(ProjectPointOnObject(result, parameter, p, *object)) << "probe " << probe;
      CFPoint atParameter;
      ASSERT_TRUE(object->PointAtParameter(atParameter, parameter));
      EXPECT_LT(PointDistance(atParameter, result), 1e-3) << "probe " << probe;
      const double sampled = SampledDistance(*object, p);
      EXPECT_NEAR(PointDistance(p, result), sampled, 2e-3) << "probe " << probe << " offset " << offset;
    }
  }
}

TEST_F(ObjectProjectionTest, ExactAnswersAtEndsVerticesAndCentres) {
  CFPoint result;
  double t = 0.0;

  // Beyond a line's end: its extension, with a parameter above 1.
  CLine line(CFPoint(0, 0), CFPoint(10, 0));
  ASSERT_TRUE(ProjectPointOnObject(result, t, {15, 3}, line));
  EXPECT_DOUBLE_EQ(t, 1.5);
  EXPECT_DOUBLE_EQ(result.x, 15.0);
  EXPECT_DOUBLE_EQ(result.y, 0.0);

  // The centre of a circle looks along angle 0.
  CCircle circle(CFPoint(1, 1), CFPoint(1, 4), 0, 0, 0, 0);
  ASSERT_TRUE(ProjectPointOnObject(result, t, {1, 1}, circle));
  EXPECT_NEAR(result.x, 4.0, 1e-12);
  EXPECT_NEAR(result.y, 1.0, 1e-12);
  EXPECT_NEAR(t, 0.0, 1e-12);

  // Within 1e-6 of an arc's end: exactly that end; outside the sweep: none.
  CArc arc(CFPoint(5, 0), PolarPoint({0, 0}, 5, 45), CFPoint(0, 5), 0, 0, 0, 0);
  ASSERT_TRUE(ProjectPointOnObject(result, t, {0.0000004, 5.0000003}, arc));
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(result.x, 0.0);
  ASSERT_TRUE(ProjectPointOnObject(result, t, {5.0000005, 0}, arc));
  EXPECT_EQ(t, 0.0);
  EXPECT_FALSE(ProjectPointOnObject(result, t, {-3, -3}, arc));
  EXPECT_LT(PointToObjectDistance({-3, -3}, result, &arc), 0.0);
  EXPECT_NEAR(PointToObjectDistance({6, 6}, result, &arc), std::hypot(6.0, 6.0) - 5.0, 1e-9);

  // A vertex of a complex curve gives index / (n - 1) and the vertex itself.
  auto curve = MakeCurve({{0, 0}, {2, 1}, {4, 0}, {6, 1}, {8, 0}}, CComplexCurve::kFitted);
  ASSERT_TRUE(ProjectPointOnObject(result, t, {4.00005, 0}, *curve));
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_NEAR(result.x, 4.0, 1e-9);
  EXPECT_NEAR(result.y, 0.0, 1e-9);

  // Off the outer corner of a polyline: the corner itself, not a point on an extension.
  auto corner = MakeCurve({{0, 0}, {4, 0}, {4, 3}}, CComplexCurve::kBulgePolyline);
  ASSERT_TRUE(ProjectPointOnObject(result, t, {5, -1}, *corner));
  EXPECT_EQ(result, CFPoint(4, 0));
  EXPECT_DOUBLE_EQ(t, 0.5);

  // A point on an ellipse keeps the ellipse's own parameter.
  auto ellipse = Ellipse({0, 0}, 4, 2, 0.0);
  CFPoint onEllipse;
  ASSERT_TRUE(ellipse->PointAtParameter(onEllipse, 0.3));
  ASSERT_TRUE(ProjectPointOnObject(result, t, onEllipse, *ellipse));
  EXPECT_NEAR(t, 0.3, 1e-6);
  EXPECT_LT(PointDistance(result, onEllipse), 1e-6);

  EXPECT_EQ(PointToObjectDistance({0, 0}, result, nullptr), -1.0);
}

TEST_F(ObjectProjectionTest, APointOnABezierIsFoundByBisection) {
  CBezier bezier(CFPoint(0, 0), CFPoint(1, 4), CFPoint(5, -2), CFPoint(7, 3), 0, 0, 0, 0);
  for (double t0 : {0.1, 0.37, 0.5, 0.81}) {
    CFPoint on;
    ASSERT_TRUE(bezier.PointAtParameter(on, t0));
    double t = 0.0;
    ASSERT_TRUE(ParameterOfPointOnCurve(t, on, bezier));
    CFPoint back;
    ASSERT_TRUE(bezier.PointAtParameter(back, t));
    EXPECT_LT(PointDistance(back, on), 1e-4) << t0;
  }
  // Far from the curve there is no such parameter.
  double t = 0.0;
  EXPECT_FALSE(ParameterOfPointOnCurve(t, {3, 20}, bezier));
}

TEST_F(ObjectProjectionTest, LengthsAlongObjects) {
  // A quarter arc of radius 10: a quarter of the way round is a quarter of its length.
  CArc arc(CFPoint(10, 0), PolarPoint({0, 0}, 10, 45), CFPoint(0, 10), 0, 0, 0, 0);
  const double quarter = kHalfPi * 10.0;
  EXPECT_NEAR(DistanceAlongToPoint(arc, PolarPoint({0, 0}, 10, 60)), quarter * 60.0 / 90.0, 1e-9);
  EXPECT_NEAR(ArcParameterOfPoint(arc, PolarPoint({0, 0}, 10, 30)), 1.0 / 3.0, 1e-9);
  // Off the circle: moved onto it along the radius first.
  EXPECT_NEAR(DistanceAlongArcToProjection(arc, PolarPoint({0, 0}, 14, 45)), quarter / 2.0, 1e-9);
  CLine line(CFPoint(0, 0), CFPoint(10, 0));
  EXPECT_EQ(DistanceAlongArcToProjection(line, {3, 3}), 0.0);
  EXPECT_NEAR(DistanceAlongToPoint(line, {3.5, 2}), 3.5, 1e-9);
  // A point beyond the end has no foot on any chord: the whole length.
  EXPECT_NEAR(DistanceAlongToPoint(line, {13, 0}), 10.0, 1e-9);
}

TEST_F(ObjectProjectionTest, TheBaseParameterOfAPointIsItsProjection) {
  CBezier bezier(CFPoint(0, 0), CFPoint(2, 5), CFPoint(6, 5), CFPoint(8, 0), 0, 0, 0, 0);
  CFPoint on;
  ASSERT_TRUE(bezier.PointAtParameter(on, 0.4));
  double t = 0.0;
  ASSERT_TRUE(bezier.GetParameterAtPoint(t, {on.x, on.y + 0.5}));
  CFPoint foot;
  ASSERT_TRUE(bezier.PointAtParameter(foot, t));
  EXPECT_NEAR(PointDistance(foot, {on.x, on.y + 0.5}), SampledDistance(bezier, {on.x, on.y + 0.5}), 1e-3);
}

}  // namespace
