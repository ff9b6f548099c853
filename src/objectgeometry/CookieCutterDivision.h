// Which objects a cookie cutter touches and how they go into it: the candidate
// kinds, the test of an object against the cutting outline, the sorting of each
// touched object into pieces to cut, whole inside and whole outside, and the cut.
#pragma once

#include "entities/DrawObjectArray.h"
#include "objectgeometry/BoundaryLoops.h"

#include <vector>

class CBoundedAreaObject;
class CDrawObject;

struct CookieCutterDivision {
  CDrawObjectPtrArray touched;  // the objects of the candidates that take part, in order
  CDrawObjectArray inside;      // new objects inside the cutter
  CDrawObjectArray outside;     // new objects outside it (what replaces the touched ones in a cut)
  bool cancelled = false;       // Escape during the cut: both lists are empty
};

// The object is of a kind the cookie cutter takes: line work, fills and hatches
// with an area, the kinds it explodes (surface triangles, dimensions, leaders,
// component placements, text lines) and points.
[[nodiscard]] bool IsCookieCutterCandidate(const CDrawObject& object);

// Any part of the object lies inside the outline or crosses it.
[[nodiscard]] bool TouchesCookieBoundary(CDrawObject& object, const std::vector<BoundarySegment>& segments);

// Divides the candidates (live objects the caller may edit, in drawing order) by
// the cutter, an assembled fill whose first loop is the outline made of the
// boundary objects. Candidates that coincide with a boundary object, lie outside
// the cutter's extents or do not touch it are left alone. Line work lying on the
// outline is kept whole among the outside pieces.
void DivideByCookieCutter(const CBoundedAreaObject& cutter, const CDrawObjectPtrArray& boundary,
                          const CDrawObjectPtrArray& candidates, CookieCutterDivision& out);
