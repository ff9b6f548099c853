// The terrain-face role of a complex curve: a triangle of a surface, answered
// as a planar 3D triangle (normal, true area, elevation above a plan point,
// picking inside, shared edges with breaklines) and the settings it makes
// current. The complex curve's overrides forward here; every routine needs
// only the base protocol of the curve.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

class CDrawObject;
class CFTransform;
class CWorldDC;
class XDataMgr;

// The object answers a surface face (the base: the extended int "SURFTRI" is 1).
bool IsSurfaceFace(const CDrawObject& curve);
void SetSurfaceTriangle(CDrawObject& curve, int flag);
void SetFaceVertexNormal(CDrawObject& curve, int index, double x, double y, double z);
// Gives a new face its four corners (the last repeating the first) with their
// elevations and vertex normals, and "SURFTRI" = 1. The record is the one that
// Set3DVertex and SetFaceVertexNormal corner by corner, then SetSurfaceTriangle,
// would leave; a face without vertices or extended data gets its list in one go.
void BuildSurfaceFace(CDrawObject& face, const Point3D (&corners)[4], const Point3D (&normals)[4]);
// The extended values of a built face, in the order BuildSurfaceFace gives
// them: per corner its elevation and normal, then "SURFTRI" = 1.
void AppendSurfaceFaceItems(XDataMgr& xdata, const Point3D (&corners)[4], const Point3D (&normals)[4]);
// (0, 0, 0) for a curve that is not a face; the stored normal, or the plane's
// normal when the stored one is shorter than 1e-5.
Point3D GetFaceVertexNormal(CDrawObject& curve, int index);
// The unit normal of the plane through the first three vertices: unit(v x u)
// for the unit edges u, v leaving vertex 0; (0, 0, 0) for fewer vertices or a
// flat triangle.
Point3D FacePlaneNormal(CDrawObject& curve);
// (0, 0, 1) for a curve that is not a face.
Point3D GetFaceNormal(CDrawObject& curve);
// The true area of the sloped triangle; 0 for fewer than three vertices.
double FaceArea(const CDrawObject& curve);
// The point of the face's plane above a plan point inside the face or within
// 0.0001 of an edge; false for a curve that is not a face, a point outside and
// a vertical face.
bool ElevationOnFace(const CDrawObject& curve, const CFPoint& p, Point3D& out);
// The object is a line whose ends match the ends of one edge of the face
// within 0.0001, in either direction.
bool FaceSharesEdgeWithLine(CDrawObject& face, CDrawObject* line);
// A quarter of the pick tolerance inside the face, else the no-distance value.
double FacePickDistance(const CDrawObject& face, const CFPoint& p, double pickTolerance);
// With "ShowTINSurfaceAsFill" on, a face of three vertices or more is drawn as
// a fill of its first three in "FillColor", without its outline; false (and
// nothing drawn) otherwise.
bool DrawFaceAsFill(const CDrawObject& face, CWorldDC* dc, const CFTransform& t, int drawOption,
                    int markOption);
// The volume between the face and the plane at the level where the face lies
// above it (first three vertices with their elevations); 0 for a curve that
// is not a face of at least three vertices.
double GetSurfaceElevation(const CDrawObject& face, double level);
// The face part of MakeCurrent, after the base part.
void MakeFaceCurrent(CDrawObject& face);
