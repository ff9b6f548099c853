// Reading surfaces back from the drawing: the live faces of a layout, the faces
// joined to one face through shared corners, their distinct corners, and new faces
// that repeat existing ones.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <vector>

class CDrawObject;

// Corners closer than this in plan are one.
inline constexpr double kSurfaceCornerApart = 0.0001;

// The non-erased surface faces among the objects.
std::vector<CDrawObject*> LiveSurfaceFaces(const CDrawObjectArray& objects);
// The start face and every candidate joined to it, directly or through others, by a
// corner; the start first, then in candidate order.
std::vector<CDrawObject*> ConnectedSurfaceFaces(CDrawObject* start, const std::vector<CDrawObject*>& candidates);
// The faces' distinct corners (three of a closed face, every vertex otherwise), the
// first of near ones kept, and their plan extents.
std::vector<Point3D> CollectFaceVertices(const std::vector<CDrawObject*>& faces, CFRect& extents);
// Deletes the new faces whose three corners repeat those of an existing face or of
// an earlier new face (within 0.0001, in any order); answers how many went.
int RemoveDuplicateFaces(CDrawObjectArray& newFaces, const std::vector<CDrawObject*>& existing);
// RemoveDuplicateFaces for the faces of one build against the live faces of the
// drawing whose extents touch the build's. A build whose vertices lie farther
// apart than the corner tolerance has no two faces alike, so with no face of the
// drawing near it nothing is compared.
int RemoveFacesRepeatingDrawing(CDrawObjectArray& newFaces, const CDrawObjectArray& drawing,
                                const SurfaceTinReport& build);
