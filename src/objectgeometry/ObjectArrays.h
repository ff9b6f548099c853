// Whole-array routines on drawing objects: coincidence search, copies and clones, type
// filters, extents, sorting, full explosion, cutting into equal lengths, and the record
// of the two nearest snap candidates.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/Point3D.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class LayerTableAccess;
class CWorldDC;
class DeviceContext;
struct RECT;

// Both objects of the same exact class with the same vertex count, and every vertex of b
// within tol of the vertex of a at the same index, or at the mirrored index (reversed).
bool ObjectsCoincide(CDrawObject* a, CDrawObject* b, double tol);
// The first entry that coincides with the object; false and index 0 when none.
bool FindCoincidentObject(int* index, CDrawObject* object, const CDrawObjectPtrArray& array, double tol);
bool ContainsCoincidentObject(CDrawObject* object, const CDrawObjectPtrArray& array, double tol);
// Deletes and removes the first entry that coincides with the object.
void RemoveCoincidentObject(CDrawObjectArray& array, CDrawObject* object, double tol);
void RemoveCoincidentObjects(CDrawObjectArray& array, const CDrawObjectPtrArray& others, double tol);
// b is not a and not highlighted.
bool IsOtherUnhighlighted(const CDrawObject* a, const CDrawObject* b);
bool StringArrayContainsNoCase(const QStringList& strings, const QString& string);

// Deletes every object and empties the array; returns 0.
int DeleteObjectArray(CDrawObjectArray& array);
// Empties the target and appends the source's pointers; returns the source count.
int CopyPointerArray(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source);
// Appends the source's pointers; returns the source count.
int AppendPointerArray(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source);
// Appends a clone of every source object, in order.
void AppendClones(CDrawObjectArray& target, const CDrawObjectPtrArray& source);
// A borrowed view of an owning array, for the routines that only read or reorder.
CDrawObjectPtrArray BorrowObjects(const CDrawObjectArray& array);
// Empties the target and appends the source pointers whose type code is not listed.
void CopyObjectsExcludingTypes(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source,
                               const std::vector<unsigned int>& typeCodes);
// Multi-line texts and point objects contribute their exploded parts, others a clone.
void CloneOrExplodeInto(CDrawObjectArray& target, const CDrawObjectPtrArray& source);
// Deletes the external references, keeping the others in order.
void DeleteExternalReferences(CDrawObjectArray& array);
// Deletes the objects of length 0.0001 or less, keeping the others in order.
void RemoveShortObjects(CDrawObjectArray& array);
// Reverses the array's order and every object's direction.
void ReverseObjectChain(CDrawObjectPtrArray& array);

// Union of the objects' extents from an empty rectangle.
CFRect GetArrayExtents(const CDrawObjectPtrArray& array);
CFRect GetArrayExtentsXf(const CDrawObjectPtrArray& array, const CFTransform& t);
// As GetArrayExtents after every object's cached extents were dropped.
CFRect GetArrayExtentsRecomputed(const CDrawObjectPtrArray& array);
Box3D GetArray3DExtents(const CDrawObjectPtrArray& array);
void TransformObjects(const CDrawObjectPtrArray& array, const CFTransform& t);

// True for an empty array.
bool AllLines(const CDrawObjectPtrArray& array);
bool AllLinesOrArcs(const CDrawObjectPtrArray& array);
bool AllUseLineType(const CDrawObjectPtrArray& array);

void SetObjectsHighlighted(const CDrawObjectPtrArray& array, int flag);
// Some object can explode; multi-line texts are not counted when the flag is set.
bool AnyExplodable(const CDrawObjectPtrArray& array, bool skipMultiLineText);
// By the y of vertex 0, largest first; not stable.
void SortByFirstVertexYDescending(CDrawObjectPtrArray& array);
// By the x of vertex 0, smallest first; not stable.
void SortByFirstVertexX(CDrawObjectPtrArray& array);

// Empties the target and fills it with clones of the source exploded until nothing but
// multi-line texts can explode further. The target owns the results.
void ExplodeFully(CDrawObjectArray& target, const CDrawObjectPtrArray& source);
// The object's parts exploded fully, each with the object's properties and the
// continuous linetype.
void ExplodeToContinuous(CDrawObjectArray& target, CDrawObject* object);
// Cuts the object into pieces of the given length (the last may be up to 0.001 longer
// or shorter), appended to the target (pass an empty one). On failure the target is
// emptied and the result is false.
bool DivideByLength(CDrawObject* object, double length, CDrawObjectArray& target, double tol);
// Some vertex of a shown object (not erased, on a displayed layer, a point object or
// an object that takes a linetype) lies within 0.0001 of p. The caller passes the
// current layout's objects and the current drawing's layer table.
bool IsVertexOfDisplayedObject(const CDrawObjectPtrArray& objects, const LayerTableAccess& layers, CFPoint p);

// The device context's clip region: (0, 0, 1, 1) and false when it has none.
bool GetDCClipRegion(const DeviceContext& dc, RECT& region);
// A world device context on the current view's window with the view's world
// transform; null when there is no current view. What it draws shows when it
// is deleted.
std::unique_ptr<CWorldDC> CreateViewWorldDC();

// The nearest object found under the cursor in two categories; owns no object. An unset
// distance is kNoDistance.
class SnapCandidatePair {
public:
  SnapCandidatePair() { Reset(); }

  // Both objects null, both points (0, 0), both distances "none"; transforms and
  // reference point stay.
  void Reset();
  // The nearer candidate (the first on equal distances); false when neither is set.
  bool GetNearest(CDrawObject** object, CFTransform* transform, CFPoint* point, double* distance) const;
  // The intersection snap's rule (IntersectionSnap.cpp): the nearest object is kept first
  // and the nearest after it that crosses it second.
  void Offer(CDrawObject* object, const CFTransform& transform, CFPoint point, double distance);
  // Offers the other pair's first, then its second object, where set.
  void Merge(const SnapCandidatePair& other);

  CDrawObject* m_firstObject = nullptr;
  CFTransform m_firstTransform;
  CFPoint m_firstPoint{0.0, 0.0};
  double m_firstDistance = kNoDistance;
  CDrawObject* m_secondObject = nullptr;
  CFTransform m_secondTransform;
  CFPoint m_secondPoint{0.0, 0.0};
  double m_secondDistance = kNoDistance;
  // The cursor position, set by the snap code before the pair is filled.
  CFPoint m_referencePoint{0.0, 0.0};
};
