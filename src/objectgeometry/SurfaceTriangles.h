// Queries on the objects of a terrain surface: its distinct points, whether a
// breakline or contour crosses a face, whether a curve lies inside another, the hull
// of points, the faces joined to one face, and the elevation profile along a line.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"

#include <vector>

class CDrawObject;

struct ProfileRecord {
  double distance = 0.0;
  double elevation = 0.0;
};

// Appends the point unless one lies closer than 0.0001 in both x and y (elevation ignored).
void AddUniquePointXY(std::vector<Point3D>& points, const Point3D& p);
// The distinct corners of the list's surface faces and their plan extents.
CFRect CollectSurfacePoints(CFRect& rect, std::vector<Point3D>& points, const CDrawObjectPtrArray& objects);
// The segment has an end inside the face or meets one of its edges.
bool SegmentTouchesTriangle(const CDrawObject& triangle, const CFPoint& a, const CFPoint& b);
bool BreaklineCrossesTriangle(const CDrawObject& object, const CDrawObject& triangle);
bool ContourCrossesTriangle(CDrawObject& object, const CDrawObject& triangle);
bool ContourCrossesAnyTriangle(CDrawObject& object, const CDrawObjectPtrArray& triangles);
// Every vertex of the object in the curve's outline or within 0.01 of it.
bool AllVerticesInsideCurve(const CDrawObject* object, const CDrawObject* curve);
// The closed plan hull (first point repeated) appended to result; nothing for fewer than three.
void ConvexHullOfPoints(const std::vector<Point3D>& points, std::vector<Point3D>& result);
// result becomes the list; the start and every object joined to it by a shared vertex
// (within 0.0001, through others) are highlighted, the rest keep their flags.
void MarkConnectedObjects(CDrawObjectPtrArray& result, CDrawObject* start, const CDrawObjectPtrArray& objects);
// The surface part of SampleProfile: at d = 0, step, 2 step ... while d is at most the
// length plus 0.0001, the elevation of the first face in list order whose extents grown
// by 5 % hold the sample strictly and whose plane answers there; first becomes the face
// of the first record. The work follows the samples each face's extents span, not
// samples times faces.
void WalkProfileFaces(std::vector<ProfileRecord>& records, CDrawObject*& first,
                      const std::vector<CDrawObject*>& faces, const CFPoint& start, const CFPoint& end, double step);
// Elevations every step along start-end: of the first face (in list order) under each
// sample, and where the line crosses the other objects, resampled at 0, step, 2 step ...
// lowSurface and highSurface become the elevation range of the surface walked and the
// objects crossed. A step that is not above 0, or an end at infinity, gives an empty profile.
void SampleProfile(std::vector<ProfileRecord>& profile, double& lowSurface, double& highSurface, double& lowProfile,
                   double& highProfile, const CDrawObjectPtrArray& objects, const CFPoint& start, const CFPoint& end,
                   double step);
