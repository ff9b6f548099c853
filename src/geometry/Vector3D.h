// Small three-dimensional vector routines: cross product, plane normals, line/plane
// crossings, plane heights and the arbitrary-axis frame of a normal.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

// out = u x v.
void CrossProduct3D(Point3D* out, Point3D u, Point3D v);
// unit(unit(P2 - P0) x unit(P1 - P0)); (0, 0, 0) for collinear points.
void PlaneNormal3D(Point3D* out, Point3D P0, Point3D P1, Point3D P2);
// The crossing of the line L0-L1 with the plane through q with normal n; parallel = 1
// and out = (0, 0, 0) when the line runs parallel to the plane.
void IntersectLinePlane3D(Point3D* out, Point3D L0, Point3D L1, Point3D n, Point3D q, int* parallel);
// The plane's point above or below xy; (0, 0, 0) for a vertical plane.
void PlaneHeightAt(Point3D* out, CFPoint xy, Point3D n, Point3D q);
// The x and y axes of the arbitrary-axis frame of the normal n.
void ArbitraryAxes(Point3D* ax, Point3D* ay, Point3D n);
