// Small operations on entity arrays that commands and the document share: removing,
// copying, cloning, reversing, transforming, extents and chain points.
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

// Whether the object may join a selection: not erased, on a layer the
// command may edit (when asked), explodable (when asked), and passing the
// armed selection filter of the settings.
bool PassesSelectionFilter(const CDrawObject* object, bool requireEditableLayer, bool requireExplodable,
                           unsigned commandId = 0);
// Keeps, in order, the objects that pass (the others stay in the drawing) and
// disarms the filter: it serves one selection.
void ApplySelectionFilter(CDrawObjectPtrArray& array, bool requireEditableLayer, bool requireExplodable,
                          unsigned commandId = 0);

// A new line with width 0 and linetype 0; a negative layer means the current drawing's
// first displayed layer, a negative colour number palette entry 0. The caller owns it.
std::unique_ptr<CDrawObject> NewLine(CFPoint p1, CFPoint p2, int layer, int colorIndex);
