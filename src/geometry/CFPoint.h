// CFPoint, the two-dimensional point and vector of the program, and the free point
// routines: distances, products, unit vectors, polar points, direction angles and sweeps.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

class CFPoint {
public:
  double x = 0.0;
  double y = 0.0;

  constexpr CFPoint() = default;
  constexpr CFPoint(double xValue, double yValue) : x(xValue), y(yValue) {}

  constexpr CFPoint& operator+=(const CFPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr CFPoint& operator-=(const CFPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  friend constexpr CFPoint operator+(CFPoint a, const CFPoint& b) { return a += b; }
  friend constexpr CFPoint operator-(CFPoint a, const CFPoint& b) { return a -= b; }

  [[nodiscard]] constexpr CFPoint Negated() const { return {-x, -y}; }

  // Division by exactly 0 leaves the point unchanged.
  constexpr CFPoint operator/(double d) const { return d == 0.0 ? *this : CFPoint(x / d, y / d); }

  constexpr CFPoint SetZero() {
    x = 0.0;
    y = 0.0;
    return *this;
  }

  // Exact comparison; use IsEqual for a tolerance.
  friend constexpr bool operator==(const CFPoint&, const CFPoint&) = default;

  [[nodiscard]] bool IsZero(double tol) const;
  [[nodiscard]] bool IsEqual(const CFPoint& o, double tol) const;
  [[nodiscard]] double Distance(const CFPoint& o) const;
  [[nodiscard]] double AngleTo(const CFPoint& o) const;
  // Counter-clockwise about the origin; the angle is not normalised first.
  void Rotate(double angle);

  // Stored form: x then y as two doubles, nothing else. A load that fails
  // half-way leaves the point as it was.
  template <class Archive>
  void Serialize(Archive& ar) {
    if (ar.IsStoring()) {
      ar << x << y;
    } else {
      double loadedX = 0.0;
      double loadedY = 0.0;
      ar >> loadedX >> loadedY;
      x = loadedX;
      y = loadedY;
    }
  }
};

static_assert(sizeof(CFPoint) == 16);
static_assert(std::is_trivially_copyable_v<CFPoint>);

constexpr CFPoint MakeZeroPoint() {
  return {};
}
constexpr CFPoint MakeFPoint(double x, double y) {
  return {x, y};
}
constexpr CFPoint FPointFromXY(double x, double y) {
  return {x, y};
}
constexpr CFPoint ScaleFPoint(double f, CFPoint p) {
  return {f * p.x, f * p.y};
}
constexpr CFPoint MultiplyPoint(CFPoint p, double f) {
  return {f * p.x, f * p.y};
}

void SubtractPoints(CFPoint& out, const CFPoint& a, const CFPoint& b);
bool PointsEqual(CFPoint a, CFPoint b, double tol);
double DotProduct(CFPoint a, CFPoint b);
double CrossProduct(CFPoint a, CFPoint b);
double PointDistance(const CFPoint& a, const CFPoint& b);
double VectorLength(const CFPoint& v);
double ManhattanDistance(const CFPoint& a, const CFPoint& b);
CFPoint MidPoint(const CFPoint& a, const CFPoint& b);

// v divided by its length; a zero vector comes back unchanged.
CFPoint UnitVector(const CFPoint& v);
// b - a, normalised only when longer than kDirectionTolerance.
void UnitDirection(CFPoint& out, CFPoint a, CFPoint b);
// Left-hand normal of the direction a to b, normalised by the rule of UnitDirection.
void UnitNormal(CFPoint& out, CFPoint a, CFPoint b);

void PolarPoint(CFPoint& out, const CFPoint& origin, double dist, double angle);
// PolarPoint from base at dist, at PointAngle(base, ref) + angleOffset.
void RelativePolarPoint(CFPoint& out, const CFPoint& base, const CFPoint& ref, const double& dist,
                        const double& angleOffset);

// Direction angle from -> to in [0, 2 pi); near-vertical directions snap exactly to the
// vertical and coincident points give 0.
double PointAngle(const CFPoint& from, const CFPoint& to);
// PointAngle(vertex, b) - PointAngle(vertex, a), not normalised.
double AngleDifference(const CFPoint& vertex, const CFPoint& a, const CFPoint& b);
// Counter-clockwise sweep from start to end; tol widens only the far end.
bool IsAngleInSweep(double start, double end, double angle, double tol);
// Same or opposite directions.
bool AnglesParallel(double a, double b, double tol);

// a when b is strictly farther from ref than a, else b (ties give b).
void NearerPoint(CFPoint& out, const CFPoint& ref, const CFPoint& a, const CFPoint& b);
// a when b is strictly nearer ref than a, else b (ties give b).
void FartherPoint(CFPoint& out, const CFPoint& ref, const CFPoint& a, const CFPoint& b);
// distance(a, b) >= distance(a, c).
bool IsFartherThan(CFPoint a, CFPoint b, CFPoint c);
void SwapPoints(CFPoint& a, CFPoint& b);

// Exact match of some element.
bool PointArrayContains(const std::vector<CFPoint>& points, CFPoint p);
// Sort comparator on ascending x: -1, 1 or 0.
int CompareX(const CFPoint& a, const CFPoint& b);

// Position of the first element of a pointer array (raw or smart pointers) that points to
// ptr. index is set to 0 first and keeps that value when nothing matches.
template <class PointerRange>
bool FindPtrIndex(const PointerRange& pointers, const void* ptr, int& index) {
  index = 0;
  int position = 0;
  for (const auto& element : pointers) {
    if (static_cast<const void*>(std::to_address(element)) == ptr) {
      index = position;
      return true;
    }
    ++position;
  }
  return false;
}
