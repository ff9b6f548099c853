// Small angle helpers beside the point routines (wrapping, quadrant and direction tests,
// the direction of a vector, snapping a full turn to zero) and point lists without
// near-duplicates. Angles are radians, counter-clockwise from the positive x axis.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <QPolygon>

#include <vector>

// -1, 0 or 1.
int Sign(double value);

// One turn added when negative, then one turn taken off when at least a full turn; larger
// angles are not wrapped further.
void NormalizeAngle(double& angle);
double NormalizedAngle(double angle);
// Into 0 <= angle < pi/2 by whole right angles.
void ReduceToRightAngle(double& angle);
// NormalizedAngle, then right angles taken off while at least pi/2.
double RightAngleRemainder(double angle);
// a equals b, or b is a turned by half a turn, within tol.
bool IsSameOrOppositeAngle(double a, double b, double tol);
// 0 <= angle <= pi/2 after NormalizeAngle.
bool IsFirstQuadrant(double angle);
// 3 pi/2 < angle <= 2 pi after NormalizeAngle.
bool IsFourthQuadrant(double angle);
int RadToRoundedDegrees(double angle);
// The direction p to q is vertical (horizontal) within tol.
bool IsVerticalSegment(CFPoint p, CFPoint q, double tol);
bool IsHorizontalSegment(CFPoint p, CFPoint q, double tol);

// Direction of (dx, dy) in 0..2 pi without the near-zero threshold of PointAngle; a zero
// vector gives 0.
double VectorAngle(double dx, double dy);
// Direction from b to a.
double DirectionAngle(CFPoint a, CFPoint b);
bool IsNearZero(double value, double tol);
// An angle within 0.001 of 0 becomes 0; one within tol of a full turn becomes 0 too, and
// only that second test is returned.
bool SnapFullTurnToZero(double& angle, double tol);
bool SnapFullTurnToZeroFine(double& angle);

// Points count as the same when closer than 0.00001.
int CountPointsAt(const std::vector<CFPoint>& points, CFPoint p);
// False, array unchanged, when such a point is already there.
bool AddPointUnique(std::vector<CFPoint>& points, CFPoint p);
void AddPoint3DUnique(std::vector<Point3D>& points, double x, double y, double z);

// Thins a long device polyline: of every step-th point (step = count / 10000 + 1) a point is
// kept unless one of every step-th kept point lies within 2 units in both x and y.
void ThinPointArray(QPolygon& points);
// At least three points whose first and last lie fewer than pixelTol pixels apart in the
// current view.
bool IsVisuallyClosed(const std::vector<CFPoint>& points, double pixelTol);
