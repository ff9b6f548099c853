// Numerical crossings: candidates and their refinement, the bounded refinement of a
// crossing that never settles, the crossing nearest a point over extension ranges,
// apparent crossings and the fillet radius through a point.
#include "objectgeometry/NumericalIntersection.h"

#include "entities/CCircle.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class NumericalIntersectionTest : public ::testing::Test {
protected:
  NumericalIntersectionTest() : m_scope(m_context) {}

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

CFPoint EllipsePoint(double a, double b, double t) {
  return {a * std::cos(t), b * std::sin(t)};
}

CEllipse Ellipse(double a, double b) {
  return CEllipse(EllipsePoint(a, b, kPi), EllipsePoint(a, b, 0), EllipsePoint(a, b, kHalfPi),
                  EllipsePoint(a, b, kThreeHalfPi), 0, 0, 0, 0);
}

// A vertical segment whose x jumps by 0.02 on every point asked of it: its crossing with
// a line keeps moving.
class JitteringCurve : public CDrawObject {
public:
  bool PointAtParameter(CFPoint& p, double t) const override {
    p = {0.02 * double(m_calls++ % 2), 2.0 * t - 1.0};
    return true;
  }
  // Counts calls of a const query.
  mutable long m_calls = 0;
};

}  // namespace

TEST_F(NumericalIntersectionTest, CircleAndEllipseGiveFourRefinedCrossings) {
  CCircle circle(CFPoint(0, 0), CFPoint(5, 0), 0, 0, 0, 0);
  CEllipse ellipse = Ellipse(7, 3);
  std::vector<CFPoint> points;
  std::vector<IntersectionBracket> brackets;
  ASSERT_EQ(SampledCurveIntersections(points, brackets, circle, ellipse, true), 4);
  ASSERT_EQ(brackets.size(), 4u);

  const double x = std::sqrt(19.6);
  const double y = std::sqrt(5.4);
  for (size_t k = 0; k < brackets.size(); ++k) {
    CFPoint crossing;
    double t1 = -1;
    double t2 = -1;
    ASSERT_TRUE(RefineCurveIntersection(brackets[k], circle, ellipse, crossing, t1, t2));
    EXPECT_NEAR(std::fabs(crossing.x), x, 0.001);
    EXPECT_NEAR(std::fabs(crossing.y), y, 0.001);
    EXPECT_LT(PointDistance(crossing, points[k]), 0.2);  // the candidate was near it
    // The refined parameters lie in the candidate's brackets.
    EXPECT_TRUE(t1 > brackets[k].low1 && t1 < brackets[k].high1);
    EXPECT_TRUE(t2 > brackets[k].low2 && t2 < brackets[k].high2);
    CFPoint onCircle;
    ASSERT_TRUE(circle.PointAtParameter(onCircle, t1));
    EXPECT_LT(PointDistance(onCircle, crossing), 0.001);
  }
}

TEST_F(NumericalIntersectionTest, AnErraticCurveEndsWithFalseAfterBoundedWork) {
  JitteringCurve jitter;
  CLine line(CFPoint(-1, 0), CFPoint(1, 0));
  CFPoint crossing;
  double t1 = 7;
  double t2 = 7;
  EXPECT_FALSE(RefineCurveIntersection({0.4, 0.6, 0.4, 0.6}, jitter, line, crossing, t1, t2));
  EXPECT_EQ(t1, 0.0);
  EXPECT_EQ(t2, 0.0);
  // Each pass asks a bounded number of points.
  EXPECT_LT(jitter.m_calls, 20L * (kMaxRefinePasses + 1));
}

TEST_F(NumericalIntersectionTest, SearchesOverExtensionRanges) {
  CEllipse ellipse = Ellipse(7, 3);
  CLine shortLine(CFPoint(-20, 1), CFPoint(-15, 1));  // far left of the ellipse
  std::vector<CFPoint> points;
  std::vector<IntersectionBracket> brackets;
  EXPECT_EQ(SampledCurveIntersections(points, brackets, shortLine, ellipse, true), 0);
  EXPECT_EQ(SampledCurveIntersections(points, brackets, shortLine, ellipse, false), 2);

  // The extended line reaches the ellipse's far side; the crossing nearest the
  // reference point wins.
  const double x = 7.0 * std::sqrt(8.0) / 3.0;
  CFPoint result;
  double t1 = 0;
  double t2 = 0;
  ASSERT_TRUE(IntersectionNearPoint(CFPoint(10, 1), shortLine, ellipse, result, t1, t2, false, false));
  EXPECT_NEAR(result.x, x, 0.001);
  EXPECT_NEAR(result.y, 1.0, 0.001);
  EXPECT_NEAR(t1, (x + 20.0) / 5.0, 0.001);
  ASSERT_TRUE(IntersectionNearPoint(CFPoint(-10, 1), shortLine, ellipse, result, t1, t2, false, false));
  EXPECT_NEAR(result.x, -x, 0.001);
  EXPECT_FALSE(IntersectionNearPoint(CFPoint(10, 1), shortLine, ellipse, result, t1, t2, true, false));

  IntersectionBracket bracket{0, 1, 0, 1};
  EXPECT_FALSE(NearestSampledCrossing(result, CFPoint(), shortLine, ellipse, bracket, 0.1, 0.1));
  EXPECT_EQ(bracket.high1, 0.0);
  EXPECT_EQ(bracket.high2, 0.0);
}

TEST_F(NumericalIntersectionTest, ApparentIntersections) {
  CLine a(CFPoint(0, 0), CFPoint(1, 0));
  CLine b(CFPoint(3, 1), CFPoint(3, 2));
  CFPoint result;
  double t1 = 0;
  double t2 = 0;
  ASSERT_TRUE(ApparentIntersection(result, a, b, CFPoint(), t1, t2));
  EXPECT_EQ(result, CFPoint(3, 0));
  EXPECT_DOUBLE_EQ(t1, 3.0);
  EXPECT_DOUBLE_EQ(t2, -1.0);
  CLine parallel(CFPoint(0, 1), CFPoint(1, 1));
  EXPECT_FALSE(ApparentIntersection(result, a, parallel, CFPoint(), t1, t2));

  // A line that stops short of a circle still meets it when extended.
  CCircle circle(CFPoint(10, 0), CFPoint(12, 0), 0, 0, 0, 0);
  ASSERT_TRUE(ApparentIntersection(result, a, circle, CFPoint(0, 0), t1, t2));
  EXPECT_NEAR(result.x, 8.0, 0.001);
  EXPECT_NEAR(result.y, 0.0, 0.001);
}

TEST_F(NumericalIntersectionTest, FilletRadiusThroughPoint) {
  CLine xAxis(CFPoint(0, 0), CFPoint(10, 0));
  CLine yAxis(CFPoint(0, 0), CFPoint(0, 10));
  EXPECT_NEAR(FilletRadiusThroughPoint(xAxis, yAxis, {1, 1}, {5, 0}, {0, 5}), 2.0 + std::sqrt(2.0), 1e-9);
  // The point nearer the second line: the roles swap, and the answer is still the larger
  // circle through it tangent to both lines: (r - 1)^2 + (r - 2)^2 = r^2 gives 1 and 5.
  EXPECT_NEAR(FilletRadiusThroughPoint(xAxis, yAxis, {1, 2}, {5, 0}, {0, 5}), 5.0, 1e-9);
  CLine parallel(CFPoint(0, 3), CFPoint(10, 3));
  EXPECT_EQ(FilletRadiusThroughPoint(xAxis, parallel, {1, 1}, {5, 0}, {5, 3}), 0.0);
  CCircle circle(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0);
  EXPECT_EQ(FilletRadiusThroughPoint(xAxis, circle, {1, 1}, {5, 0}, {0, 5}), 0.0);
  // Through the corner itself there is no circle.
  EXPECT_EQ(FilletRadiusThroughPoint(xAxis, yAxis, {0, 0}, {5, 0}, {0, 5}), 0.0);
}
