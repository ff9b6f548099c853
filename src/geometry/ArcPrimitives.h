// Circle, three-point arc and bulge primitives shared by the arc and circle entities,
// polylines, tangent-arc construction and the drawing of large circles.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <span>

// An arc runs from its start through a middle point to its end; a circle is its centre
// and a point on it. A bulge is tan(included angle / 4), positive for an arc that runs
// counter-clockwise from its first to its second point. Angles are radians. Input points
// are taken by value, so an output may alias any input.
// The routines that take drawing objects live in entities/ArcObjectPrimitives.h.

// The most angle ranges ClipCircleToRect produces.
inline constexpr int kMaxCircleClipRanges = 5;

// Angle ranges (ascending, each start < end within 0..2 pi) of the circle about centre
// through onCircle that lie inside the rectangle; answers their number (0 when the circle
// misses it or encloses it).
int ClipCircleToRect(CFPoint centre, CFPoint onCircle, const CFRect& clip, std::span<double, kMaxCircleClipRanges> starts,
                     std::span<double, kMaxCircleClipRanges> ends);

// The angle from the centre to p divided by 2 pi, in [0, 1).
double CircleParameterOfPoint(CFPoint centre, CFPoint p);

// The point halfway along the arc from p1 to p2 with the bulge; (1, 1) for bulge 0.
void ArcMidPointFromBulge(CFPoint& mid, CFPoint p1, CFPoint p2, double bulge);

// Bulge of the three-point arc; failed = 1 and 0 when no circle passes through the points.
double BulgeFromArcPoints(CFPoint start, CFPoint middle, CFPoint end, int& failed);

// The arc that leaves the line a-b at b along its direction and ends at q; its middle
// lies on the side nearer ref. False when q lies on the line.
bool ArcTangentToLine(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint a, CFPoint b, CFPoint q, CFPoint ref);

// The arc from p to q whose centre lies on the line k-p; middle on the side nearer ref.
bool ArcFromCentreLine(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint k, CFPoint p, CFPoint q, CFPoint ref);

// The arc that continues the arc p1, p2, p3 tangentially from p3 to q; false when p1, p2,
// p3 have no circle or no arc fits.
bool ArcTangentToArc(CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint q,
                     CFPoint ref);

// Distance from the arc's end e to the crossing of the tangents at its start s and end e
// (centre c, radius r); -1 when the tangents are parallel.
double ArcTangentLength(CFPoint c, double r, CFPoint s, CFPoint e);
