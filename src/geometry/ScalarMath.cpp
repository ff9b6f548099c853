// Scalar helpers of the geometry code.
#include "geometry/ScalarMath.h"

#include "geometry/GeomConstants.h"

#include <climits>
#include <cmath>

// Compares, rounds and converts plain numbers and solves quadratics; the functions share no state.
bool DoublesEqual(double a, double b, double tol) {
  return std::fabs(a - b) < tol;
}

int RoundToInt(double x) {
  // std::round is exact for halves; floor(x + 0.5) turns 0.49999999999999994 into 1.
  const double r = std::round(x);
  if (std::isnan(r))
    return 0;
  // Saturates before the cast, because converting a double outside the int range is undefined
  // behaviour.
  if (r >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (r <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(r);
}

int SolveQuadratic(std::span<double, 2> out, double a, double b, double c) {
  const double d = b * b - 4.0 * a * c;
  if (d > 0.0) {
    // The larger root comes first when a > 0, the smaller when a < 0: x^2 - 3x + 2 has d = 1 and
    // gives 2, then 1.
    out[0] = (std::sqrt(d) - b) / (2.0 * a);
    out[1] = (-b - std::sqrt(d)) / (2.0 * a);
    return 2;
  }
  return 0;
}

double DegToRad(double degrees) {
  return degrees / kDegPerRad;
}

double RadToDeg(double radians) {
  return radians * kDegPerRad;
}

double DegToGrad(double degrees) {
  return degrees * 1.1111111111111112;
}

double GradToDeg(double grads) {
  return grads * 0.9;
}
