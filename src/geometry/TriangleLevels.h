// Where a horizontal plane cuts a surface triangle, and how much of the
// triangle's prism lies above such a plane: the two questions that contours
// and volumes ask of every face.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <vector>

// Crossing points closer than this in three dimensions are one.
inline constexpr double kLevelCrossingMergeTolerance = 0.00001;

// Appends p unless a point within kLevelCrossingMergeTolerance is there; the new count.
int AddPoint3DUnique(std::vector<Point3D>& points, const Point3D& p);

// Appends the crossings of the unbounded line A-B with the edges a-b, b-c and
// c-a (edge parameter 0..1, ends included), in that order; the new count. A
// line through a vertex gives that vertex twice.
int LineTriangleEdgeCrossings(std::vector<CFPoint>& points, CFPoint A, CFPoint B, CFPoint a, CFPoint b,
                              CFPoint c);

// Adds the points where the level z cuts the triangle (no duplicates); the
// list's count, unchanged when z is outside the triangle's elevations. A
// level through one vertex gives that vertex once and, where it crosses the
// opposite edge, that crossing.
int TriangleLevelCrossings(std::vector<Point3D>& crossings, const Point3D& p0, const Point3D& p1,
                           const Point3D& p2, double z);

// The plan area times the mean height above z when z is at or below the
// lowest vertex; 0 otherwise.
double PrismVolumeAboveLevel(const Point3D& p0, const Point3D& p1, const Point3D& p2, double z);

// The volume between the triangle and the plane z where the triangle lies
// above it; 0 for a triangle wholly below the level.
double TriangleVolumeAboveLevel(const Point3D& p0, const Point3D& p1, const Point3D& p2, double z);
