// Tests of the polygon moments, Simpson integration and the lengths of beziers,
// parabolic segments and elliptical arcs.
#include "geometry/CurveLengths.h"

#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

TEST(CurveLengthsTest, PolygonMomentsOfSquareAndTriangle) {
  double ixy = 7;
  CFPoint second;
  CFPoint centroid;
  const std::vector<double> sx{0, 1, 1, 0, 0};
  const std::vector<double> sy{0, 0, 1, 1, 0};
  PolygonMoments(ixy, second, centroid, sx, sy);
  EXPECT_EQ(ixy, 0.0);
  EXPECT_NEAR(centroid.x, 0.5, 1e-12);
  EXPECT_NEAR(centroid.y, 0.5, 1e-12);
  EXPECT_NEAR(second.x, 1.0 / 3, 1e-12);
  EXPECT_NEAR(second.y, 1.0 / 3, 1e-12);

  const std::vector<double> tx{0, 1, 0, 0};
  const std::vector<double> ty{0, 0, 1, 0};
  PolygonMoments(ixy, second, centroid, tx, ty);
  EXPECT_NEAR(centroid.x, 1.0 / 3, 1e-12);
  EXPECT_NEAR(second.x, 1.0 / 12, 1e-12);
  EXPECT_NEAR(second.y, 1.0 / 12, 1e-12);
  EXPECT_NEAR(ixy, -1.0 / 24, 1e-12);
  const CFPoint central = CentroidalMoments(second, centroid, 0.5);
  EXPECT_NEAR(central.x, 1.0 / 36, 1e-12);
  EXPECT_NEAR(central.y, 1.0 / 36, 1e-12);

  // Clockwise: signs flip, the centroid stays.
  const std::vector<double> cx{0, 0, 1, 0};
  const std::vector<double> cy{0, 1, 0, 0};
  PolygonMoments(ixy, second, centroid, cx, cy);
  EXPECT_NEAR(centroid.y, 1.0 / 3, 1e-12);
  EXPECT_NEAR(second.x, -1.0 / 12, 1e-12);
  EXPECT_NEAR(ixy, 1.0 / 24, 1e-12);
}

TEST(CurveLengthsTest, TriangleProductOfInertiaOfShiftedTriangle) {
  // Triangle (1,2), (4,2), (1,5): integral of x y is area (xc yc) + central product.
  const std::vector<double> x{1, 4, 1, 1};
  const std::vector<double> y{2, 2, 5, 2};
  // Central product of a right triangle with legs 3, 3: -(3^2 3^2) / 72.
  const double area = 4.5;
  const double expected = area * 2 * 3 + (-81.0 / 72);
  EXPECT_NEAR(-TriangleProductOfInertia(x, y), expected, 1e-9);
  EXPECT_EQ(TriangleProductOfInertia(std::vector<double>{0, 1, 1, 0, 0}, std::vector<double>{0, 0, 1, 1, 0}), 0.0);
}

TEST(CurveLengthsTest, SimpsonIntegrateIsExactForCubics) {
  auto cubic = [](double x) { return x * x * x - 2 * x + 1; };
  for (int n : {1, 2, 7, 23}) {
    const double h = 3.0 / n;
    EXPECT_NEAR(SimpsonIntegrate(-1, h, n, cubic), (16.0 / 4 - 4 + 2) - (0.25 - 1 - 1), 1e-12) << n;
  }
}

TEST(CurveLengthsTest, BezierLength) {
  EXPECT_DOUBLE_EQ(BezierLength({0, 0}, {1, 0}, {2, 0}, {3, 0}), 3.0);
  // A quarter circle approximated by the usual cubic: about pi / 2.
  const double k = 0.5522847498;
  // Each piece counts its control polygon, so the default tolerance overshoots a little.
  EXPECT_NEAR(BezierLength({1, 0}, {1, k}, {k, 1}, {0, 1}), kHalfPi, 5e-3);
  const std::array<CFPoint, 4> quarter{CFPoint(1, 0), CFPoint(1, k), CFPoint(k, 1), CFPoint(0, 1)};
  double polyline = 0;
  CFPoint previous = quarter[0];
  for (int i = 1; i <= 20000; ++i) {
    const double t = i / 20000.0;
    const double u = 1 - t;
    const CFPoint p = MultiplyPoint(quarter[0], u * u * u) + MultiplyPoint(quarter[1], 3 * u * u * t) +
                      MultiplyPoint(quarter[2], 3 * u * t * t) + MultiplyPoint(quarter[3], t * t * t);
    polyline += PointDistance(previous, p);
    previous = p;
  }
  EXPECT_NEAR(BezierLengthBySubdivision(quarter, 1e-7), polyline, 1e-5);
  std::array<CFPoint, 4> left;
  std::array<CFPoint, 4> right;
  const std::array<CFPoint, 4> p{CFPoint(0, 0), CFPoint(0, 4), CFPoint(4, 4), CFPoint(4, 0)};
  BezierSplitHalf(p, left, right);
  EXPECT_EQ(left[3], CFPoint(2, 3));
  EXPECT_EQ(right[0], CFPoint(2, 3));
  EXPECT_EQ(left[0], p[0]);
  EXPECT_EQ(right[3], p[3]);
  // Huge coordinates end instead of halving for ever.
  const double far = 1e18;
  EXPECT_NEAR(BezierLength({0, 0}, {far, 0}, {far, far}, {0, far}), 2e18, 1e18);
}

TEST(CurveLengthsTest, ParabolaLength) {
  EXPECT_NEAR(ParabolaLength({0, 0}, {1, 2}, {2, 0}), 2.9578857150, 1e-9);
  EXPECT_EQ(ParabolaLength({0, 0}, {1, 1}, {0, 0}), 0.0);  // closed ends
  // Straight segments, where the closed form divides by zero, have their true length.
  EXPECT_NEAR(ParabolaLength({0, 0}, {1, 0}, {2, 0}), 2.0, 1e-12);
  EXPECT_NEAR(ParabolaLength({0, 0}, {0, 0}, {2, 0}), 2.0, 1e-9);
  EXPECT_NEAR(ParabolaLength({0, 0}, {2, 0}, {1, 0}), 5.0 / 3, 1e-9);  // runs out and back
  // Agrees with a fine polyline on a skewed parabola.
  const CFPoint p0(1, 1);
  const CFPoint p1(6, -2);
  const CFPoint p2(-3, 4);
  double polyline = 0;
  CFPoint previous = p0;
  for (int i = 1; i <= 20000; ++i) {
    const double t = i / 20000.0;
    const CFPoint p = MultiplyPoint(p0, (1 - t) * (1 - t)) + MultiplyPoint(p1, 2 * t * (1 - t)) +
                      MultiplyPoint(p2, t * t);
    polyline += PointDistance(previous, p);
    previous = p;
  }
  EXPECT_NEAR(ParabolaLength(p0, p1, p2), polyline, 1e-6);
}

TEST(CurveLengthsTest, EllipseLengths) {
  EXPECT_NEAR(EllipsePerimeter(1, 1), kTwoPi, 1e-9);
  EXPECT_NEAR(EllipsePerimeter(2, 1), 9.6884482205, 1e-6);
  EXPECT_NEAR(EllipseArcLength(3, 3, 0.4, 1.0, -0.5), 1.5, 1e-12);
  // A tiny sweep still has its length.
  EXPECT_NEAR(EllipseArcLength(1000, 1000, 0, 0, 0.001), 1.0, 1e-9);
  EXPECT_EQ(EllipseArcLength(2, 1, 0, 1, 0), 0.0);
}

TEST(CurveLengthsTest, PolygonMomentsWithoutAreaGiveAFiniteCentroid) {
  double ixy = 7;
  CFPoint second;
  CFPoint centroid;
  // Collapsed onto a line (there and back), and onto a single point.
  const std::vector<double> lx{1, 3, 5, 1};
  const std::vector<double> ly{2, 4, 6, 2};
  PolygonMoments(ixy, second, centroid, lx, ly);
  EXPECT_NEAR(centroid.x, 3.0, 1e-12);
  EXPECT_NEAR(centroid.y, 4.0, 1e-12);
  EXPECT_NEAR(second.x, 0.0, 1e-9);
  EXPECT_NEAR(second.y, 0.0, 1e-9);
  const std::vector<double> px{2, 2, 2};
  const std::vector<double> py{-1, -1, -1};
  PolygonMoments(ixy, second, centroid, px, py);
  EXPECT_EQ(centroid, CFPoint(2, -1));
  PolygonMoments(ixy, second, centroid, std::vector<double>{}, std::vector<double>{});
  EXPECT_EQ(centroid, CFPoint(0, 0));
  // A real but tiny polygon keeps its own centroid.
  const std::vector<double> sx{0, 1e-6, 1e-6, 0, 0};
  const std::vector<double> sy{0, 0, 3e-6, 3e-6, 0};
  PolygonMoments(ixy, second, centroid, sx, sy);
  EXPECT_NEAR(centroid.x, 0.5e-6, 1e-18);
  EXPECT_NEAR(centroid.y, 1.5e-6, 1e-18);
}
