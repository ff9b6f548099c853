// Questions asked of straight lines, three-point arcs and point polygons: perpendicular
// feet, line crossings, three-point circles, arc sweeps, on-arc tests, point in polygon.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/GeomConstants.h"

#include <vector>

// A segment a-b has the parameter t from 0 at a to 1 at b. An arc is given by its centre
// c and the points s (start), m (between) and e (end) on it; its radius is |c - s| and
// its direction of travel is the one that passes m.
// Input points are taken by value, so an output may alias any input.

// On each axis p lies strictly between the two end coordinates widened by tol.
bool IsInSegmentBox(CFPoint a, CFPoint b, CFPoint p, double tol);

// Foot of the perpendicular from p on the infinite line a-b; a and b must differ.
bool PerpendicularFoot(CFPoint& out, CFPoint a, CFPoint b, CFPoint p);
// Perpendicular foot on the infinite line; true when it falls within the segment's box
// (direction tolerance). Coincident ends give out = a and false.
bool ProjectPointOnSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint p);
// Perpendicular foot as the crossing of a-b with the normal through p; false (out = a)
// when a and b coincide.
bool PerpendicularFootOnLine(CFPoint& out, CFPoint a, CFPoint b, CFPoint p);
// As PerpendicularFootOnLine, with the foot's parameter t along a-b.
bool PerpendicularFootParam(CFPoint& out, CFPoint a, CFPoint b, CFPoint p, double& t);
// ProjectPointOnSegment on a-b lengthened by 100 times its length beyond each end.
void ProjectPointOnLongLine(CFPoint& out, CFPoint a, CFPoint b, CFPoint p);

// Crossing of the infinite lines p1-p2 and p3-p4 with the parameters t on p1-p2 and u on
// p3-p4. The lines count as parallel when the raw cross product of their directions is
// below kParallelCrossTolerance (not scaled by the lengths): then out = p1, t = u = 0, false.
bool IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4, double& t, double& u);
bool IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4);
// Crossing of two segments, both parameters in [0, 1] exactly (touching ends count).
bool IntersectSegments(CFPoint a, CFPoint b, CFPoint c, CFPoint d, CFPoint& out);
// Crossing of the segment p0-p1 with the horizontal line at y: 0 none, 1 a point (out1 =
// out2), 2 the segment lies on the line (out1 = p0, out2 = p1).
int IntersectSegmentHorizontal(CFPoint p0, CFPoint p1, double y, CFPoint& out1, CFPoint& out2);

// The foot of p lies within the segment and closer to p than tol.
bool IsPointNearSegment(CFPoint a, CFPoint b, CFPoint p, double tol = kOnCurveTolerance);
// p lies within kOnCurveTolerance of the infinite line a-b.
bool IsPointOnLine(CFPoint a, CFPoint b, CFPoint p);
// In the frame with origin a and x axis towards b, p's y is strictly below h; with h = 0,
// p lies right of the directed line a-b.
bool PointBelowLine(CFPoint a, CFPoint b, CFPoint p, double h);

// Centre of the circle through three points; false with out = (0, 0) when two of them
// coincide or all three are collinear.
bool CircleCenter3Points(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3);

// Start angle and positive sweep of the arc, turned counter-clockwise whichever way it runs.
void ArcStartAndSweep(double& start, double& sweep, CFPoint c, CFPoint s, CFPoint m, CFPoint e);
bool IsArcCounterClockwise(CFPoint c, CFPoint s, CFPoint m, CFPoint e);
// The point halfway along the arc.
void ArcMidPoint(CFPoint& out, CFPoint c, CFPoint s, CFPoint m, CFPoint e);
// p lies at the arc's radius (kOnCurveTolerance) and within its sweep.
bool IsPointOnArc(CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p);
// As IsPointOnArc, and also true near either end.
bool IsPointOnArcOrEnd(CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p);
// The point of the circle (centre c through onCircle) in the direction of q; always true.
bool PointOnCircleToward(CFPoint& out, CFPoint c, CFPoint onCircle, CFPoint q);
// The circle point towards p; true when it lies on the arc.
bool ProjectPointOnArc(CFPoint& out, CFPoint c, CFPoint s, CFPoint m, CFPoint e, CFPoint p);

// Crossing-count test of the closed polygon (the last point joins the first). The
// boundary counts as inside; fewer than three points are never a polygon.
bool PointInPolygon(const std::vector<CFPoint>& polygon, CFPoint p);
