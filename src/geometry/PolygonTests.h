// Tests and measures on polygons and polylines given as point arrays: nearness, inside by
// angle sums, convexity, crossings, signed area, centroid and the nearest array point.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <span>

// A polygon is the closed ring of its points (the last joins the first); a polyline is
// open. Neither needs its first point repeated at the end.

// p lies within tol of one of the open polyline's segments (feet inside the segment).
bool PointNearPolyline(std::span<const CFPoint> points, CFPoint p, double tol);
// Inside when the summed signed angles seen from p over all edges reach pi in size.
bool PointInPolygonByAngles(std::span<const CFPoint> points, CFPoint p);
// Within tol of an edge (the closing edge included) or inside by angles.
bool PointInOrOnPolygon(std::span<const CFPoint> points, CFPoint p, double tol);
// As PointInOrOnPolygon with kEndPointTolerance; false for fewer than three points.
bool PointInOrOnPolygonStrict(std::span<const CFPoint> points, CFPoint p);
// The midpoints of the triangle's three sides all lie in or on the polygon.
bool TriangleInsidePolygon(CFPoint p, CFPoint q, CFPoint r, std::span<const CFPoint> polygon, double tol);

// Index of the last segment P[i]-P[i+1] on which p's perpendicular foot falls; false
// (index untouched) when none does.
bool SegmentIndexOfPoint(int& index, CFPoint p, std::span<const CFPoint> points);
// Some segment of the polyline meets a-b with both parameters strictly inside (0, 1);
// touching ends do not count. False for fewer than three points.
bool SegmentCrossesPolyline(std::span<const CFPoint> points, CFPoint a, CFPoint b);
// All turns one way (straight angles ignored); false for fewer than three points or when
// no turn occurs at all.
bool IsConvexPolygon(std::span<const CFPoint> points);

// Shoelace area with the closing edge; positive counter-clockwise.
double PolygonSignedArea(std::span<const CFPoint> points);
double PolygonArea(std::span<const CFPoint> points);
// Area centroid of the ring; (0, 0) for fewer than three points or no area.
CFPoint PolygonCentroid(std::span<const CFPoint> points);

// The first nearest array point to p; p itself for an empty array.
CFPoint NearestArrayPoint(CFPoint p, std::span<const CFPoint> points);
inline void ReversePointArray(std::span<CFPoint> points) {
  std::ranges::reverse(points);
}
