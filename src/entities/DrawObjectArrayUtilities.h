// Small operations on entity arrays that commands and the document share: removing,
// copying, cloning, reversing, transforming, extents, chain points, and a point list
// ordered by distance from a reference point.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

#include <memory>
#include <vector>

class CDrawObject;

// Deletes the object at index and steps the caller's index back, so that a forward loop
// that increments it next visits the element that moved into the gap. Nothing when the
// index is at or past the end.
void DeleteAtAndStepBack(CDrawObjectArray& array, qsizetype& index);
// Removes the first element equal to the pointer (the object is not deleted).
void RemoveObject(CDrawObjectPtrArray& array, const CDrawObject* object);
// Empties the target, then appends every element of the source (pointers, not copies).
void CopyFrom(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source);
void AppendFrom(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source);
void ReverseOrder(CDrawObjectPtrArray& array);
void TransformAll(const CDrawObjectPtrArray& array, const CFTransform& t);
void ClearHighlight(const CDrawObjectPtrArray& array);
// The union of the valid extents of the objects; empty when none is valid.
void GetExtents(const CDrawObjectPtrArray& array, CFRect& extents);
// A new pseudo-random change stamp, so that viewports rebuild their cached drawing.
void NewStamp(CDrawObjectPtrArray& array);

// Deletes the target's objects, then appends a clone of every source object.
void CloneObjectArray(CDrawObjectArray& target, const CDrawObjectPtrArray& source);
// Empties the target, then appends the source objects that are not erased (shared).
void CopyNonErasedObjects(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source);
// The start and end of the first object, then the end of each further one, as they run.
void CollectChainPoints(const CDrawObjectPtrArray& objects, std::vector<CFPoint>& points);
// Colour (only when the source has its own), layer, linetype and width of the source.
void CopyDrawProperties(CDrawObject* source, CDrawObject* target);

// A new line with width 0 and linetype 0; a negative layer means the current drawing's
// first displayed layer, a negative colour number palette entry 0. The caller owns it.
std::unique_ptr<CDrawObject> NewLine(CFPoint p1, CFPoint p2, int layer, int colorIndex);

// Candidate points ordered by their distance from m_origin.
class CSortPointArray {
public:
  CFPoint m_origin;

  const std::vector<CFPoint>& Points() const { return m_points; }
  qsizetype GetSize() const { return qsizetype(m_points.size()); }
  CFPoint GetAt(qsizetype i) const { return m_points[size_t(i)]; }
  void Add(CFPoint p) { m_points.push_back(p); }
  void RemoveAll() { m_points.clear(); }

  // Appends the point unless a held point lies within 0.00001 of it.
  bool AddUnique(CFPoint p);
  double DistanceAt(qsizetype i) const;
  // Swaps points i and i + 1 when i + 1 is nearer to the origin.
  void SwapIfNearer(qsizetype i);
  // Orders the points by growing distance; equal distances keep their order.
  void SortByDistance();

private:
  std::vector<CFPoint> m_points;
};
