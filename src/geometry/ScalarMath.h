// Scalar helpers shared by the geometry code: powers, signs, rounding, quadratic roots
// and angle unit conversions.
#pragma once

#include <span>

constexpr double Square(double x) {
  return x * x;
}
constexpr double Cube(double x) {
  return x * x * x;
}

// -1 for negative values, 1 otherwise (0 gives 1).
constexpr int SignOf(double x) {
  return x < 0.0 ? -1 : 1;
}

// Strict: |a - b| < tol, so a tolerance of 0 never matches.
bool DoublesEqual(double a, double b, double tol);

// Nearest integer, halves away from zero; values beyond the int range saturate, NaN gives 0.
int RoundToInt(double x);

// Real roots of a x^2 + b x + c (a != 0). Returns 2 with both roots in out, or 0 (a double
// root included) leaving out untouched.
int SolveQuadratic(std::span<double, 2> out, double a, double b, double c);

double DegToRad(double degrees);
double RadToDeg(double radians);
double DegToGrad(double degrees);
double GradToDeg(double grads);
