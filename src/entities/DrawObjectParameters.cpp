// Parameter operations of an entity built on its elementary curve operations
// (PointAtParameter, SplitAtParameter, DirectionAtParameter, GetLength):
// distances along the object and back, and the directions at its ends.
#include "entities/CDrawObject.h"

#include <cmath>

namespace {

constexpr double kEndMatchTolerance = 0.0001;
constexpr double kMinBisectionStep = 1e-10;
constexpr double kZeroParameter = 1e-10;

// The piece runs from a to b, in either order.
bool PieceMatches(CDrawObject& piece, const CFPoint& a, const CFPoint& b) {
  CFPoint start;
  CFPoint end;
  piece.GetStartPoint(start);
  piece.GetEndPoint(end);
  return (PointsEqual(start, a, kEndMatchTolerance) && PointsEqual(end, b, kEndMatchTolerance)) ||
         (PointsEqual(start, b, kEndMatchTolerance) && PointsEqual(end, a, kEndMatchTolerance));
}

}  // namespace

bool CDrawObject::DistanceAtParameter(double parameter, double& distance) {
  distance = 0.0;
  CFPoint atStart;
  CFPoint atParameter;
  if (!PointAtParameter(atParameter, parameter) || !PointAtParameter(atStart, 0.0))
    return false;
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!SplitAtParameter(first, second, parameter) || !first || !second)
    return false;
  for (CDrawObject* piece : {first.get(), second.get()}) {
    if (PieceMatches(*piece, atStart, atParameter)) {
      distance = piece->GetLength();
      return true;
    }
  }
  return false;
}

bool CDrawObject::ParameterAtDistance(double& parameter, double distance, double tolerance) {
  parameter = 0.0;
  double t = 0.5;
  double step = 0.5;
  for (;;) {
    double s = 0.0;
    if (!DistanceAtParameter(t, s))
      return false;
    if (std::abs(s - distance) < tolerance) {
      parameter = t;
      return true;
    }
    step /= 2.0;
    if (step < kMinBisectionStep)
      return false;
    t = s < distance ? t + step : t - step;
  }
}

bool CDrawObject::ParameterAtDistanceFrom(double& parameter, double start, double distance, double tolerance) {
  if (std::abs(start) < kZeroParameter)
    return ParameterAtDistance(parameter, distance, tolerance);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!SplitAtParameter(first, second, start) || !first)
    return false;
  return ParameterAtDistance(parameter, first->GetLength() + distance, tolerance);
}

bool CDrawObject::DistanceAlongAtPoint(const CFPoint& p, double& distance) {
  distance = 0.0;
  double parameter = 0.0;
  if (!GetParameterAtPoint(parameter, p))
    return false;
  return DistanceAtParameter(parameter, distance);
}

// The projection onto an arbitrary object belongs to the object routines of
// the geometry library; until an entity answers its own, there is none.
bool CDrawObject::GetParameterAtPoint(double& parameter, const CFPoint& /*p*/) {
  parameter = 0.0;
  return false;
}

namespace {

// The unit vector of the direction at t, else of start -> end.
void EndDirection(CDrawObject& object, CFPoint& direction, double t) {
  if (object.DirectionAtParameter(direction, t)) {
    direction = UnitVector(direction);
    return;
  }
  CFPoint start;
  CFPoint end;
  object.GetStartPoint(start);
  object.GetEndPoint(end);
  direction = UnitVector(end - start);
}

}  // namespace

bool CDrawObject::GetStartDirection(CFPoint& direction) {
  EndDirection(*this, direction, 0.0);
  return true;
}

bool CDrawObject::GetEndDirection(CFPoint& direction) {
  EndDirection(*this, direction, 1.0);
  return true;
}

// Splitting at many parameters and offsetting need the object arrays and the
// complex curve; the base finds nothing until they exist.
int CDrawObject::SplitAtParameters(CDrawObjectArray& /*result*/, const std::vector<double>& /*parameters*/) {
  return 0;
}

std::unique_ptr<CDrawObject> CDrawObject::Offset(double /*distance*/, double /*tolerance*/) { return nullptr; }
