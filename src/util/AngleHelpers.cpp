// Angle helpers and point lists.
#include "util/AngleHelpers.h"

#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "util/UtilServices.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kSamePointDistance = 0.00001;
// Fixed limit for the first test of SnapFullTurnToZero, whatever tolerance the caller passes.
constexpr double kNearZeroAngle = 0.001;

}  // namespace

// NaN also gives 0, because both comparisons fail.
int Sign(double value) {
  if (value > 0.0)
    return 1;
  if (value < 0.0)
    return -1;
  return 0;
}

void NormalizeAngle(double& angle) {
  if (angle < 0.0)
    angle += kTwoPi;
  // A separate test and not an else: a tiny negative angle plus one turn can round to exactly a
  // full turn, which is taken back to 0 here.
  if (angle >= kTwoPi)
    angle -= kTwoPi;
}

double NormalizedAngle(double angle) {
  NormalizeAngle(angle);
  return angle;
}

// The loops settle the final range in both directions: 200 degrees becomes 20, and -30 degrees
// becomes 60.
void ReduceToRightAngle(double& angle) {
  angle = WithoutManyTurns(angle, kHalfPi);
  while (angle < 0.0)
    angle += kHalfPi;
  while (angle >= kHalfPi)
    angle -= kHalfPi;
}

// Negative angles get one full turn first, so -30 degrees becomes 330 and then 60.
double RightAngleRemainder(double angle) {
  angle = NormalizedAngle(angle);
  if (angle >= kHalfPi)
    angle = WithoutManyTurns(angle, kHalfPi);
  while (angle >= kHalfPi)
    angle -= kHalfPi;
  return angle;
}

// Only a is turned and wrapped; b is compared as it stands and should already lie within one turn.
// With a at 270 degrees, a + 180 wraps to 90 and matches a b of 90.
bool IsSameOrOppositeAngle(double a, double b, double tol) {
  return DoublesEqual(a, b, tol) || DoublesEqual(NormalizedAngle(a + kPi), b, tol);
}

bool IsFirstQuadrant(double angle) {
  NormalizeAngle(angle);
  return angle >= 0.0 && angle <= kHalfPi;
}

// The lower bound is exclusive, so exactly 270 degrees is in neither this quadrant nor the first;
// 0 belongs to the first.
bool IsFourthQuadrant(double angle) {
  NormalizeAngle(angle);
  return angle > kThreeHalfPi && angle <= kTwoPi;
}

int RadToRoundedDegrees(double angle) {
  return RoundToInt(RadToDeg(angle));
}

bool IsVerticalSegment(CFPoint p, CFPoint q, double tol) {
  const double angle = NormalizedAngle(PointAngle(p, q));
  return DoublesEqual(angle, kHalfPi, tol) || DoublesEqual(angle, kThreeHalfPi, tol);
}

bool IsHorizontalSegment(CFPoint p, CFPoint q, double tol) {
  const double angle = NormalizedAngle(PointAngle(p, q));
  // A direction slightly below the positive x axis wraps to just under a full turn, so that end
  // must be tested as well as 0.
  return DoublesEqual(angle, 0.0, tol) || DoublesEqual(angle, kPi, tol) || DoublesEqual(angle, kTwoPi, tol);
}

double VectorAngle(double dx, double dy) {
  double angle = 0.0;
  if (dx != 0.0) {
    angle = std::atan(dy / dx);
    // atan covers only the right half plane, so a negative dx needs half a turn more or less. For
    // (-1, -1) it gives 45 degrees, minus 180 is -135, and the loop below makes it 225.
    if (dx < 0.0)
      angle += dy >= 0.0 ? kPi : -kPi;
  } else {
    angle = Sign(dy) * kHalfPi;
  }
  while (angle < 0.0)
    angle += kTwoPi;
  while (angle > kTwoPi)
    angle -= kTwoPi;
  return angle;
}

double DirectionAngle(CFPoint a, CFPoint b) {
  const CFPoint d = a - b;
  return VectorAngle(d.x, d.y);
}

bool IsNearZero(double value, double tol) {
  return DoublesEqual(value, 0.0, tol);
}

// The near-zero test comes first, and its snap alone returns false: 0.0005 becomes 0 with false,
// while an angle within tol below a full turn becomes 0 with true.
bool SnapFullTurnToZero(double& angle, double tol) {
  if (DoublesEqual(angle, 0.0, kNearZeroAngle))
    angle = 0.0;
  const bool fullTurn = DoublesEqual(angle, kTwoPi, tol);
  if (fullTurn)
    angle = 0.0;
  return fullTurn;
}

bool SnapFullTurnToZeroFine(double& angle) {
  return SnapFullTurnToZero(angle, kDirectionTolerance);
}

int CountPointsAt(const std::vector<CFPoint>& points, CFPoint p) {
  int count = 0;
  for (const CFPoint& q : points) {
    if (PointDistance(q, p) < kSamePointDistance)
      ++count;
  }
  return count;
}

bool AddPointUnique(std::vector<CFPoint>& points, CFPoint p) {
  if (CountPointsAt(points, p) > 0)
    return false;
  points.push_back(p);
  return true;
}

// The distance includes z, so points at the same plan position but different heights are both
// kept.
void AddPoint3DUnique(std::vector<Point3D>& points, double x, double y, double z) {
  for (const Point3D& q : points) {
    if (PointDistance3D(q.x, q.y, q.z, x, y, z) < kSamePointDistance)
      return;
  }
  points.push_back(MakePoint3D(x, y, z));
}

void ThinPointArray(QPolygon& points) {
  if (points.isEmpty())
    return;
  // Up to 9999 points give step 1, so every point is looked at; 25000 give step 3, so points 0, 3,
  // 6 and so on are candidates.
  const qsizetype step = points.size() / 10000 + 1;
  QPolygon kept;
  kept.append(points.front());
  for (qsizetype i = step; i < points.size(); i += step) {
    const QPoint& p = points[i];
    bool nearKept = false;
    // A candidate is compared with kept points from the whole line and not just the previous one,
    // so a stretch running back over itself is dropped. The first point stays; the last need not.
    for (qsizetype k = 0; k < kept.size(); k += step) {
      // Differences in 64 bits: far-apart device coordinates must not overflow.
      const qint64 dx = qint64(kept[k].x()) - p.x();
      const qint64 dy = qint64(kept[k].y()) - p.y();
      if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
        nearKept = true;
        break;
      }
    }
    if (!nearKept)
      kept.append(p);
  }
  points = std::move(kept);
}

bool IsVisuallyClosed(const std::vector<CFPoint>& points, double pixelTol) {
  // This test also keeps front and back from being called on an empty list.
  if (points.size() < 3)
    return false;
  return WorldToPixels(PointDistance(points.front(), points.back())) < pixelTol;
}
