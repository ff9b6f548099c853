// Angle wrapping and sweep classification, sides of a directed line, sort comparators for
// qsort, the convex hull of sorted points and the upright placement of a text along a line.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"

#include <span>

// qsort comparators. CompareDoublesAscending reads the first double of each record and
// sorts unordered pairs (NaN) as "greater"; ComparePointsXThenY reads records starting
// with doubles x, y and treats x values closer than kEndPointTolerance as equal.
int CompareIntsAscending(const void* a, const void* b);
int CompareDoublesAscending(const void* a, const void* b);
int ComparePointsXThenY(const void* a, const void* b);

// An angle of more than kManyTurns periods taken down to its remainder (fmod), so that the
// add-or-subtract loops that bring an angle into range end after a few steps whatever its size;
// smaller angles come back unchanged, so those loops give the results they always gave. An
// infinite angle becomes NaN, which ends every such loop.
inline constexpr double kManyTurns = 64.0;
double WithoutManyTurns(double angle, double period);
// Degrees as radians and back, WithoutManyTurns first: an angle of any finite size stays
// finite (1e308 degrees times pi overflows), and smaller ones convert as they always did.
double ReducedDegToRad(double degrees);
double ReducedRadToDeg(double radians);
// One step into 0..2 pi: +2 pi below 0, -2 pi above 2 pi (2 pi itself stays).
double WrapAngleOnce(double a);
// The signed turn from vector (x1, y1) to (x2, y2), in -pi..pi.
double SignedAngleBetween(double x1, double y1, double x2, double y2);

// Where test lies relative to the counter-clockwise sweep from start to end:
// 0 outside, 1 inside, 2 inside within tol of an end, 3 outside within tol of an end.
enum AngleInSweep : int { kAngleOutside = 0, kAngleInside = 1, kAngleInsideNearEnd = 2, kAngleOutsideNearEnd = 3 };
int ClassifyAngleInSweep(double start, double end, double test, double tol);

// Start angle and non-negative sweep of the arc about centre through p1, p2, p3; true when
// it runs counter-clockwise from p1 to p3, false when the sweep starts at p3.
bool ArcAnglesThrough(double& start, double& sweep, CFPoint centre, CFPoint p1, CFPoint p2, CFPoint p3);

// Sides of the directed line a-b, judged in the frame with origin a and x axis towards b.
bool IsLeftOfLine(CFPoint a, CFPoint b, CFPoint p);
bool IsRightOfOrOnLine(CFPoint a, CFPoint b, CFPoint p);
// p lies past a in the direction of b.
bool IsAheadOnLine(CFPoint a, CFPoint b, CFPoint p);

// Integer orientation tests for integer or device coordinates: differences and products are
// truncated to whole units, so features under one unit vanish. Positive: p2 left of p0-p1.
int IsLeftInt(CFPoint p0, CFPoint p1, CFPoint p2);
// -1, 0 or 1 by the classic integer turn test on truncated differences.
int TurnDirection(CFPoint p, CFPoint q, CFPoint r);
bool SameSideOfLine(CFPoint a, CFPoint b, CFPoint c, CFPoint d);
bool SameSideOfCornerLines(CFPoint a, CFPoint b, CFPoint c, CFPoint d);

// Exact sign of the cross product (p1 - p0) x (p2 - p0): 1 when p2 lies left of p0-p1,
// -1 right, 0 collinear. For drawing coordinates, where whole-unit truncation is wrong.
int OrientationSign(CFPoint p0, CFPoint p1, CFPoint p2);

// Convex hull (monotone chain, exact signs) of points sorted with ComparePointsXThenY,
// counter-clockwise and closed (first record repeated). Whole records are copied, so z
// travels along. hull must hold sorted.size() + 1 records; returns the count written, 0
// for no input or too small an output.
int ConvexHull(std::span<const Point3D> sorted, std::span<Point3D> hull);

// Angle for a text placed along a to b so that it never reads upside down; pos gets the
// insertion point for the justification 'L', 'C' or 'R' (any case; others keep a).
double ReadableTextAngle(CFPoint& pos, CFPoint a, CFPoint b, double margin, char justification,
                         const CFRect& textBox);

// The perpendicular foot of p falls inside segment a-b; dist gets its distance to p (left
// untouched on false). True when maxDist <= 0 (no limit) or dist <= maxDist.
bool FootOnSegmentWithin(CFPoint a, CFPoint b, CFPoint p, double maxDist, double& dist);
