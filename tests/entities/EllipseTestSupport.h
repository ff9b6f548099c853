// Random ellipses, elliptical arcs and affine maps for the ellipse entity tests,
// with the analytic checks an exact affine image must pass.
#pragma once

#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

struct EllipseShape {
  CFPoint centre;
  double a = 1.0;
  double b = 1.0;
  double rotation = 0.0;

  CFPoint At(double t) const {
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    return {centre.x + x * c - y * s, centre.y + x * s + y * c};
  }
  // Vertices 0 to 3 of the entity: vertex 1 at t = 0, vertex 2 at t = pi / 2.
  std::array<CFPoint, 4> Axes() const { return {At(kPi), At(0.0), At(kHalfPi), At(kThreeHalfPi)}; }
  // (x/a)^2 + (y/b)^2 in the ellipse's own frame: 1 on the curve.
  double Implicit(const CFPoint& p) const {
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double x = dx * std::cos(rotation) + dy * std::sin(rotation);
    const double y = -dx * std::sin(rotation) + dy * std::cos(rotation);
    return (x / a) * (x / a) + (y / b) * (y / b);
  }
};

inline EllipseShape RandomShape(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  std::uniform_real_distribution<double> axis(0.5, 50.0);
  std::uniform_real_distribution<double> angle(0.0, kTwoPi);
  return {{coordinate(random), coordinate(random)}, axis(random), axis(random), angle(random)};
}

// Rotation, non-uniform scale (a mirror when a factor is negative), rotation
// and translation: every non-degenerate affine map, shears included.
inline CFTransform RandomAffine(std::mt19937& random) {
  std::uniform_real_distribution<double> angle(0.0, kTwoPi);
  std::uniform_real_distribution<double> factor(0.2, 5.0);
  std::uniform_real_distribution<double> shift(-50.0, 50.0);
  std::bernoulli_distribution flip(0.3);
  CFTransform t;
  t.Rotate(angle(random));
  t.Scale(flip(random) ? -factor(random) : factor(random), factor(random));
  t.Rotate(angle(random));
  t.TranslateXY(shift(random), shift(random));
  return t;
}

inline CFPoint Mapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

// The semi-axes of the image of the shape: the singular values of the linear
// part of t times the shape's axis matrix.
inline void ImageSemiAxes(const EllipseShape& shape, const CFTransform& t, double& major, double& minor) {
  const CFPoint o = Mapped(shape.centre, t);
  const CFPoint u = Mapped(shape.At(0.0), t) - o;
  const CFPoint v = Mapped(shape.At(kHalfPi), t) - o;
  const double sum = u.x * u.x + u.y * u.y + v.x * v.x + v.y * v.y;
  const double det = u.x * v.y - u.y * v.x;
  const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det));
  major = std::sqrt((sum + root) / 2.0);
  minor = std::sqrt(std::max(0.0, (sum - root) / 2.0));
}
