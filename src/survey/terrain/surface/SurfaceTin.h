// Building a terrain surface: elevation points, breaklines and a border triangulated
// into surface faces: compact faces on one shared mesh of the vertices
// (entities/CSurfaceFace.h), written as closed three-sided polylines marked
// "SURFTRI", each corner with its elevation and vertex normal. The faces belong to
// the caller until added.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

#include <functional>
#include <memory>
#include <vector>

class CComplexCurve;

struct SurfaceFaceStyle {
  COLORREF color = 0;
  int layer = 0;
  int width = 0;
  int lineType = 0;
};

struct SurfaceTinReport {
  Box3D extents;             // of the new faces' corners; empty when none
  bool cancelled = false;    // Escape, or the work could not be done
  int unenforcedSegments = 0;  // breakline or border segments that cross another and are no edge
  // How far apart in plan the vertices are at least: the shortest edge of the
  // triangulation, where the closest two always share an edge. 0 when unknown:
  // nothing built, or edges were forced (a forced edge may part the closest two).
  double closestVertices = 0.0;
};

// Polled during the work; true cancels it.
using SurfaceCancel = std::function<bool()>;

// Vertices closer than this in plan to one already taken stand for it.
inline constexpr double kSurfaceVertexApart = 0.01;

// Points outside a border (beyond 0.01 of it) are left out, and so are faces whose
// edge midpoints are not all in or on it. A cancelled run adds no faces.
SurfaceTinReport BuildSurfaceTin(CDrawObjectArray& faces, const std::vector<Point3D>& points,
                                 const CDrawObjectPtrArray& breaklines, const CComplexCurve* border,
                                 const SurfaceFaceStyle& style, const SurfaceCancel& cancel = {});
// The border objects' first chain joined into one closed outline; null when it does
// not close. The objects themselves are not changed.
std::unique_ptr<CComplexCurve> BuildBorderCurve(const CDrawObjectPtrArray& borderObjects);
// With the border of BuildBorderCurve.
SurfaceTinReport BuildSurfaceTinFromBorder(CDrawObjectArray& faces, const std::vector<Point3D>& points,
                                           const CDrawObjectPtrArray& breaklines,
                                           const CDrawObjectPtrArray& borderObjects, const SurfaceFaceStyle& style,
                                           const SurfaceCancel& cancel = {});
// Points with elevations (one per place within 0.00001), objects marked "BREAKLINE"
// and objects marked "TINBORD" of the list; everything else is ignored.
SurfaceTinReport BuildSurfaceTinFromSelection(CDrawObjectArray& faces, const CDrawObjectPtrArray& objects,
                                              const SurfaceFaceStyle& style, const SurfaceCancel& cancel = {});
