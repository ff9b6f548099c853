// Ellipse axes from conjugate diameters and the ellipse about a centre through
// three points: exact reproduction of known ellipses and the refusals.
#include "geometry/EllipseConstruction.h"

#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

CFPoint At(CFPoint c, double a, double b, double rotation, double t) {
  const double x = a * std::cos(t);
  const double y = b * std::sin(t);
  return {c.x + x * std::cos(rotation) - y * std::sin(rotation),
          c.y + x * std::sin(rotation) + y * std::cos(rotation)};
}

// The rotation is a direction of the major axis: equal up to a half turn.
void ExpectSameAxis(double got, double want) {
  const double d = std::remainder(got - want, kPi);
  EXPECT_NEAR(d, 0.0, 1e-9) << got << " vs " << want;
}

TEST(EllipseConstructionTest, AxesFromConjugateDiameters) {
  double major = 0.0;
  double minor = 0.0;
  double rotation = 0.0;
  EXPECT_TRUE(EllipseAxesFromConjugates(&major, &minor, &rotation, {-3, 0}, {3, 0}, {0, 1}, {0, -1}));
  EXPECT_NEAR(major, 3.0, 1e-12);
  EXPECT_NEAR(minor, 1.0, 1e-12);
  EXPECT_NEAR(rotation, kPi, 1e-12);

  // Any affine image of a pair of conjugate diameters gives the image's axes:
  // the singular values of the map's linear part times the axis matrix.
  std::mt19937 random(115);
  std::uniform_real_distribution<double> angle(0.0, kTwoPi);
  std::uniform_real_distribution<double> factor(0.2, 5.0);
  for (int round = 0; round < 200; ++round) {
    CFTransform t;
    t.Rotate(angle(random));
    t.Scale(factor(random), factor(random));
    t.Rotate(angle(random));
    t.TranslateXY(3, -7);
    const double a = factor(random);
    const double b = factor(random);
    CFPoint p[4];
    const CFPoint source[4] = {{-a, 0}, {a, 0}, {0, b}, {0, -b}};
    for (int i = 0; i < 4; ++i)
      TransformPoint(p[i], source[i], t);
    ASSERT_TRUE(EllipseAxesFromConjugates(&major, &minor, &rotation, p[0], p[1], p[2], p[3]));
    const CFPoint o = MidPoint(p[0], p[1]);
    const CFPoint u = p[1] - o;
    const CFPoint v = p[2] - o;
    const double sum = DotProduct(u, u) + DotProduct(v, v);
    const double det = CrossProduct(u, v);
    const double root = std::sqrt(sum * sum - 4 * det * det);
    EXPECT_NEAR(major, std::sqrt((sum + root) / 2), 1e-9 * major);
    EXPECT_NEAR(minor, std::sqrt(std::max(0.0, (sum - root) / 2)), 1e-9 * major);
    // The major axis end lies on the image: its preimage is on the source ellipse.
    CFPoint end;
    PolarPoint(end, o, major, rotation);
    CFPoint back;
    TransformPoint(back, end, InverseTransform(t));
    EXPECT_NEAR((back.x / a) * (back.x / a) + (back.y / b) * (back.y / b), 1.0, 1e-9);
  }
}

TEST(EllipseConstructionTest, EllipseAboutACentreThroughThreePoints) {
  const CFPoint c{0, 0};
  const double rotation30 = 0.5235987755982988;
  CFPoint centre;
  double major = 0.0;
  double minor = 0.0;
  double rotation = 0.0;
  ASSERT_TRUE(EllipseFromCentreAnd3Points(&centre, &major, &minor, &rotation, c, At(c, 3, 1, rotation30, 0.3),
                                          At(c, 3, 1, rotation30, 2.0), At(c, 3, 1, rotation30, 4.0)));
  EXPECT_NEAR(major, 3.0, 1e-9);
  EXPECT_NEAR(minor, 1.0, 1e-9);
  ExpectSameAxis(rotation, rotation30);
  EXPECT_NEAR(centre.x, 0.0, 1e-9);
  EXPECT_NEAR(centre.y, 0.0, 1e-9);

  struct Case {
    const char* name;
    double a;
    double b;
    double t1;
    double t2;
    double t3;
    bool found;
  };
  const Case cases[] = {
      {"circle, evenly spread: G1-G2 parallel to q1-q3", 2, 2, 0.0, kTwoPi / 3, 2 * kTwoPi / 3, false},
      {"circle", 2, 2, 0.1, 1.9, 4.0, true},
      {"too flat", 3, 0.02, 0.3, 2.0, 4.0, false},
      {"flat but allowed", 3, 0.04, 0.3, 2.0, 4.0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const bool found =
        EllipseFromCentreAnd3Points(&centre, &major, &minor, &rotation, c, At(c, k.a, k.b, 0, k.t1),
                                    At(c, k.a, k.b, 0, k.t2), At(c, k.a, k.b, 0, k.t3));
    EXPECT_EQ(found, k.found);
    if (found) {
      EXPECT_NEAR(major, k.a, 1e-6);
      EXPECT_NEAR(minor, k.b, 1e-6);
    }
  }
  EXPECT_FALSE(EllipseFromCentreAnd3Points(&centre, &major, &minor, &rotation, c, {1, 1}, {2, 2}, {3, 3}));
}

}  // namespace
