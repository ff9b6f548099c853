// Smooth handles, power/Bezier conversions and the small 3D vector routines.
#include "geometry/CurveFitting.h"
#include "geometry/Vector3D.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The expected handles lie on the chord through the two neighbours, at a distance from the middle
// point of one third of the neighbour distance, times the sine of an angle set by the turn, times
// the last argument. Here each neighbour is 1 away and the factor is 1, so w = sin(pi / 3) / 3,
// about 0.289.
TEST(CurveFittingTest, HandleLengthsFollowTheTurn) {
  CFPoint h1;
  CFPoint h2;
  // Straight on: pi / 3, handles along the line.
  SmoothHandles(&h1, &h2, {0, 0}, {1, 0}, {2, 0}, 1.0);
  const double w = std::sin(std::acos(-1.0) / 3.0) / 3.0;
  ExpectNearPoint(h1, {1.0 - w, 0}, 1e-12);
  ExpectNearPoint(h2, {1.0 + w, 0}, 1e-12);
  // A left quarter turn opens fully, a right one to pi / 12; both along the chord.
  const double d = std::sqrt(0.5) / 3.0;
  // The factor 2 shows that the length scales with the last argument: sin(pi / 2) is 1, so each
  // coordinate moves by 2 * d, about 0.471.
  SmoothHandles(&h1, &h2, {0, 0}, {1, 0}, {1, 1}, 2.0);
  ExpectNearPoint(h1, {1.0 - 2.0 * d, -2.0 * d}, 1e-12);
  ExpectNearPoint(h2, {1.0 + 2.0 * d, 2.0 * d}, 1e-12);
  SmoothHandles(&h1, &h2, {0, 0}, {1, 0}, {1, -1}, 1.0);
  // The constant is sin(pi / 12), so a right turn gets much shorter handles than the same turn to
  // the left.
  const double right = 0.25881904510252074 * d;
  ExpectNearPoint(h1, {1.0 - right, right}, 1e-12);
  ExpectNearPoint(h2, {1.0 + right, -right}, 1e-12);

  // In a level plane the 3D turn measure is 0, so every point opens to pi / 3.
  Point3D g1;
  Point3D g2;
  // These are the same plan points as the left quarter turn, but the handles use sin(pi / 3)
  // instead of 1 and keep z = 5.
  SmoothHandles3D(&g1, &g2, {0, 0, 5}, {1, 0, 5}, {1, 1, 5}, 1.0);
  const double level = std::sin(std::acos(-1.0) / 3.0) * std::sqrt(0.5) / 3.0;
  ExpectNearPoint(g1, {1.0 - level, -level, 5}, 1e-12);
  ExpectNearPoint(g2, {1.0 + level, level, 5}, 1e-12);
}

TEST(CurveFittingTest, PowerAndBezierFormsConvertBothWays) {
  CFPoint a(1, -2);
  CFPoint p(0.5, 3);
  CFPoint b(-4, 1);
  CFPoint c(2, 7);
  CFPoint B[4];
  // The power form is a t^3 + p t^2 + b t + c, so t = 0 leaves c and t = 1 leaves the sum, here
  // (-0.5, 9).
  PowerToBezier(&B[0], &B[1], &B[2], &B[3], &a, &p, &b, &c);
  ExpectNearPoint(B[0], c, 1e-12);
  ExpectNearPoint(B[3], a + p + b + c, 1e-12);
  // The Bezier form evaluates to the power form everywhere.
  for (double t : {0.25, 0.5, 0.8}) {
    const double s = 1.0 - t;
    const CFPoint bezier = MultiplyPoint(B[0], s * s * s) + MultiplyPoint(B[1], 3 * s * s * t) +
                           MultiplyPoint(B[2], 3 * s * t * t) + MultiplyPoint(B[3], t * t * t);
    const CFPoint power = MultiplyPoint(a, t * t * t) + MultiplyPoint(p, t * t) + MultiplyPoint(b, t) + c;
    ExpectNearPoint(bezier, power, 1e-12);
  }
  CFPoint back[4];
  BezierToPower(&back[0], &back[1], &back[2], &back[3], B[0], B[1], B[2], B[3]);
  ExpectNearPoint(back[0], a, 1e-12);
  ExpectNearPoint(back[1], p, 1e-12);
  ExpectNearPoint(back[2], b, 1e-12);
  ExpectNearPoint(back[3], c, 1e-12);

  Point3D a3{1, -2, 3};
  Point3D p3{0.5, 3, -1};
  Point3D b3{-4, 1, 2};
  Point3D c3{2, 7, 0.5};
  Point3D B3[4];
  PowerToBezier3D(&B3[0], &B3[1], &B3[2], &B3[3], &a3, &p3, &b3, &c3);
  ExpectNearPoint(B3[0], c3, 1e-12);
  // The second control point is c + b / 3, for x 2 + (-4) / 3.
  ExpectNearPoint(B3[1], {2 - 4.0 / 3.0, 7 + 1.0 / 3.0, 0.5 + 2.0 / 3.0}, 1e-12);
  ExpectNearPoint(B3[3], {-0.5, 9, 4.5}, 1e-12);
}

TEST(CurveFittingTest, PlanesAndFrames) {
  Point3D out;
  CrossProduct3D(&out, {1, 2, 3}, {4, 5, 6});
  ExpectNearPoint(out, {-3, 6, -3}, 1e-12);
  // The normal points against the right-hand rule: edges along +x and +y give -z. Code that relies
  // on the facing must keep this sign.
  PlaneNormal3D(&out, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ExpectNearPoint(out, {0, 0, -1}, 1e-12);
  // Collinear points give the zero vector, not a division by a zero length.
  PlaneNormal3D(&out, {0, 0, 0}, {1, 1, 1}, {3, 3, 3});
  ExpectNearPoint(out, {0, 0, 0}, 1e-12);

  // Starting at -1 proves that the flag is written for 0 as well as for 1.
  int parallel = -1;
  // The line climbs 4 in z and the plane is at 1, so the hit is a quarter of the way along.
  IntersectLinePlane3D(&out, {0, 0, 0}, {2, 2, 4}, {0, 0, 1}, {0, 0, 1}, &parallel);
  EXPECT_EQ(parallel, 0);
  ExpectNearPoint(out, {0.5, 0.5, 1}, 1e-12);
  // A line lying inside the plane also counts as parallel, and the output is zeroed.
  IntersectLinePlane3D(&out, {0, 0, 1}, {5, 3, 1}, {0, 0, 1}, {0, 0, 1}, &parallel);
  EXPECT_EQ(parallel, 1);
  ExpectNearPoint(out, {0, 0, 0}, 1e-12);

  // The plane z = x + 2 through (0, 0, 2).
  PlaneHeightAt(&out, {3, 4}, {1, 0, -1}, {0, 0, 2});
  ExpectNearPoint(out, {3, 4, 5}, 1e-12);
  // A normal without a z part belongs to a vertical plane, which has no single height; x and y are
  // zeroed too.
  PlaneHeightAt(&out, {3, 4}, {1, 0, 0}, {0, 0, 2});
  ExpectNearPoint(out, {0, 0, 0}, 1e-12);

  Point3D ax;
  Point3D ay;
  ArbitraryAxes(&ax, &ay, {0, 0, 1});
  ExpectNearPoint(ax, {1, 0, 0}, 1e-12);
  ExpectNearPoint(ay, {0, 1, 0}, 1e-12);
  // Both frames are right-handed, so ax cross ay gives back the normal: (0, 1, 0) x (0, 0, 1) =
  // (1, 0, 0).
  ArbitraryAxes(&ax, &ay, {1, 0, 0});
  ExpectNearPoint(ax, {0, 1, 0}, 1e-12);
  ExpectNearPoint(ay, {0, 0, 1}, 1e-12);
  // An unnormalised normal gives the same unit frame.
  ArbitraryAxes(&ax, &ay, {0, 0, 7});
  ExpectNearPoint(ay, {0, 1, 0}, 1e-12);
}

}  // namespace
