// Whole-array routines on drawing objects.
#include "objectgeometry/ObjectArrays.h"

#include "config/LayerTableAccess.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/ObjectOrder.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <exception>

namespace {


// The last piece of a division may be this much longer than the wanted length.
constexpr double kDivideLengthSlack = 0.001;

// Explosion passes before giving up: deeper than any real nesting of components, and a
// bound for a damaged drawing whose component holds itself.
constexpr int kMaxExplodePasses = 64;

CFPoint VertexOf(const CDrawObject* object, int index) {
  CFPoint p = object->Vertex(index);
  return p;
}

// Deletes, in place, the objects the predicate picks; the others keep their order.
template <class Pred>
void DeleteWhere(CDrawObjectArray& array, Pred pick) {
  for (qsizetype i = 0; i < array.GetSize(); ++i) {
    if (array[i] != nullptr && pick(array[i]))
      DeleteAtAndStepBack(array, i);
  }
}

}  // namespace

bool ObjectsCoincide(CDrawObject* a, CDrawObject* b, double tol) {
  if (a->GetRuntimeClass() != b->GetRuntimeClass())
    return false;
  const int n = a->GetVertexCount();
  if (n != b->GetVertexCount())
    return false;
  bool forward = true;
  for (int i = 0; i < n && forward; ++i)
    forward = PointDistance(VertexOf(b, i), VertexOf(a, i)) <= tol;
  if (forward)
    return true;
  for (int j = 0; j < n; ++j) {
    if (PointDistance(VertexOf(b, n - 1 - j), VertexOf(a, j)) > tol)
      return false;
  }
  return true;
}

bool FindCoincidentObject(int* index, CDrawObject* object, const CDrawObjectPtrArray& array, double tol) {
  *index = 0;
  for (qsizetype i = 0; i < array.GetSize(); ++i) {
    if (ObjectsCoincide(object, array[i], tol)) {
      *index = int(i);
      return true;
    }
  }
  return false;
}

bool ContainsCoincidentObject(CDrawObject* object, const CDrawObjectPtrArray& array, double tol) {
  int index = 0;
  return FindCoincidentObject(&index, object, array, tol);
}

void RemoveCoincidentObject(CDrawObjectArray& array, CDrawObject* object, double tol) {
  int index = 0;
  if (FindCoincidentObject(&index, object, BorrowObjects(array), tol))
    array.DeleteAt(index);
}

void RemoveCoincidentObjects(CDrawObjectArray& array, const CDrawObjectPtrArray& others, double tol) {
  for (CDrawObject* other : others)
    RemoveCoincidentObject(array, other, tol);
}

bool IsOtherUnhighlighted(const CDrawObject* a, const CDrawObject* b) {
  return b != a && !b->IsHighlighted();
}

bool StringArrayContainsNoCase(const QStringList& strings, const QString& string) {
  return strings.contains(string, Qt::CaseInsensitive);
}

int DeleteObjectArray(CDrawObjectArray& array) {
  array.DeleteAll();
  return 0;
}

int CopyPointerArray(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  const int count = int(source.GetSize());
  CopyFrom(target, source);
  return count;
}

int AppendPointerArray(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  const int count = int(source.GetSize());
  AppendFrom(target, source);
  return count;
}

void AppendClones(CDrawObjectArray& target, const CDrawObjectPtrArray& source) {
  for (CDrawObject* object : source)
    target.Add(object->Clone());
}

CDrawObjectPtrArray BorrowObjects(const CDrawObjectArray& array) {
  CDrawObjectPtrArray borrowed;
  borrowed.Reserve(array.GetSize());
  for (qsizetype i = 0; i < array.GetSize(); ++i)
    borrowed.Add(array[i]);
  return borrowed;
}

void CopyObjectsExcludingTypes(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source,
                               const std::vector<unsigned int>& typeCodes) {
  CDrawObjectPtrArray kept;
  for (CDrawObject* object : source) {
    if (std::ranges::find(typeCodes, unsigned(object->GetTypeCode())) == typeCodes.end())
      kept.Add(object);
  }
  CopyFrom(target, kept);
}

void CloneOrExplodeInto(CDrawObjectArray& target, const CDrawObjectPtrArray& source) {
  for (CDrawObject* object : source) {
    const int code = object->GetTypeCode();
    if (code == EntityType::kMultiLineText || code == EntityType::kPoint)
      object->Explode(target);
    else
      target.Add(object->Clone());
  }
}

void DeleteExternalReferences(CDrawObjectArray& array) {
  DeleteWhere(array, [](CDrawObject* o) { return o->GetTypeCode() == EntityType::kExternalReference; });
}

void RemoveShortObjects(CDrawObjectArray& array) {
  DeleteWhere(array, [](CDrawObject* o) { return o->GetLength() <= kEndPointTolerance; });
}

void ReverseObjectChain(CDrawObjectPtrArray& array) {
  ReverseOrder(array);
  for (CDrawObject* object : array)
    object->Reverse();
}

CFRect GetArrayExtents(const CDrawObjectPtrArray& array) {
  CFRect extents;
  for (CDrawObject* object : array) {
    CFRect r = object->Extents();
    extents.UnionRect(r);
  }
  return extents;
}

CFRect GetArrayExtentsXf(const CDrawObjectPtrArray& array, const CFTransform& t) {
  CFRect extents;
  for (CDrawObject* object : array) {
    CFRect r;
    object->GetExtentsXf(r, t);
    extents.UnionRect(r);
  }
  return extents;
}

CFRect GetArrayExtentsRecomputed(const CDrawObjectPtrArray& array) {
  for (CDrawObject* object : array)
    object->InvalidateExtents();
  return GetArrayExtents(array);
}

Box3D GetArray3DExtents(const CDrawObjectPtrArray& array) {
  Box3D box;
  for (CDrawObject* object : array) {
    Box3D own;
    object->Get3DVertices(own);
    const Point3D lo = own.GetMin();
    const Point3D hi = own.GetMax();
    box.AddBox(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
  }
  return box;
}

void TransformObjects(const CDrawObjectPtrArray& array, const CFTransform& t) {
  TransformAll(array, t);
}

bool AllLines(const CDrawObjectPtrArray& array) {
  return std::ranges::all_of(array, [](CDrawObject* o) { return o->GetTypeCode() == EntityType::kLine; });
}

bool AllLinesOrArcs(const CDrawObjectPtrArray& array) {
  return std::ranges::all_of(array, [](CDrawObject* o) {
    const int code = o->GetTypeCode();
    return code == EntityType::kLine || code == EntityType::kArc;
  });
}

bool AllUseLineType(const CDrawObjectPtrArray& array) {
  return std::ranges::all_of(array, [](CDrawObject* o) { return o->UsesLineType(); });
}

void SetObjectsHighlighted(const CDrawObjectPtrArray& array, int flag) {
  for (CDrawObject* object : array)
    object->SetHighlighted(flag != 0);
}

bool AnyExplodable(const CDrawObjectPtrArray& array, bool skipMultiLineText) {
  return std::ranges::any_of(array, [skipMultiLineText](CDrawObject* o) {
    return o->CanExplode() && !(skipMultiLineText && o->GetTypeCode() == EntityType::kMultiLineText);
  });
}

namespace {

// Sorts with a qsort comparator over the array's elements.
void SortArray(CDrawObjectPtrArray& array, int (*compare)(const void*, const void*)) {
  std::vector<CDrawObject*> sorted(array.begin(), array.end());
  std::ranges::sort(sorted, [compare](CDrawObject* a, CDrawObject* b) { return compare(&a, &b) < 0; });
  for (qsizetype i = 0; i < array.GetSize(); ++i)
    array.SetAt(i, sorted[size_t(i)]);
}

}  // namespace

void SortByFirstVertexYDescending(CDrawObjectPtrArray& array) {
  SortArray(array, CompareFirstVertexYDescending);
}

void SortByFirstVertexX(CDrawObjectPtrArray& array) {
  SortArray(array, CompareFirstVertexXAscending);
}

void ExplodeFully(CDrawObjectArray& target, const CDrawObjectPtrArray& source) {
  CDrawObjectArray working;
  AppendClones(working, source);
  for (int pass = 0; pass < kMaxExplodePasses && AnyExplodable(BorrowObjects(working), true); ++pass) {
    CDrawObjectArray next;
    for (qsizetype i = 0; i < working.GetSize(); ++i) {
      CDrawObject* object = working[i];
      if (!object->CanExplode() || object->GetTypeCode() == EntityType::kMultiLineText)
        next.Add(working.Detach(i--));
      else
        object->Explode(next);
    }
    working = std::move(next);
  }
  target.DeleteAll();
  target = std::move(working);
}

void ExplodeToContinuous(CDrawObjectArray& target, CDrawObject* object) {
  CDrawObjectArray parts;
  object->Explode(parts);
  ExplodeFully(target, BorrowObjects(parts));
  for (qsizetype i = 0; i < target.GetSize(); ++i) {
    CDrawObject* piece = target[i];
    piece->MatchProperties(object);
    piece->ReconcileLineType(QStringLiteral("CONTINUOUS"));
    piece->SetLineType(0);
  }
}

bool DivideByLength(CDrawObject* object, double length, CDrawObjectArray& target, double tol) {
  if (!object->UsesLineType() || object->GetLength() < length)
    return false;
  bool ok = false;
  try {
    std::unique_ptr<CDrawObject> piece = object->Clone();
    for (;;) {
      if (piece->GetLength() <= length + kDivideLengthSlack) {
        if (piece->GetLength() > tol)
          target.Add(std::move(piece));
        ok = true;
        break;
      }
      double parameter = 0.0;
      if (!piece->ParameterAtDistance(parameter, length, tol))
        break;
      std::unique_ptr<CDrawObject> first;
      std::unique_ptr<CDrawObject> second;
      if (!piece->SplitAtParameter(first, second, parameter) || first == nullptr || second == nullptr)
        break;
      target.Add(std::move(first));
      piece = std::move(second);
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    target.DeleteAll();
    return false;
  }
  return target.GetSize() > 0;
}

bool IsVertexOfDisplayedObject(const CDrawObjectPtrArray& objects, const LayerTableAccess& layers, CFPoint p) {
  for (CDrawObject* object : objects) {
    if (object == nullptr || object->IsErased())
      continue;
    bool shown = false;
    for (int part = 0, parts = object->GetPartCount(); part < parts && !shown; ++part)
      shown = layers.IsDisplayed(object->GetPartLayer(part));
    if (!shown || !(object->GetTypeCode() == EntityType::kPoint || object->UsesLineType()))
      continue;
    for (int i = 0, n = object->GetVertexCount(); i < n; ++i) {
      if (PointDistance(VertexOf(object, i), p) < kEndPointTolerance)
        return true;
    }
  }
  return false;
}

void SnapCandidatePair::Reset() {
  m_firstObject = nullptr;
  m_secondObject = nullptr;
  m_firstPoint = CFPoint(0.0, 0.0);
  m_secondPoint = CFPoint(0.0, 0.0);
  m_firstDistance = kNoDistance;
  m_secondDistance = kNoDistance;
}

bool SnapCandidatePair::GetNearest(CDrawObject** object, CFTransform* transform, CFPoint* point,
                                   double* distance) const {
  *object = nullptr;
  transform->SetIdentity();
  *point = CFPoint(0.0, 0.0);
  bool second = false;
  if (m_firstObject != nullptr)
    second = m_secondObject != nullptr && m_firstDistance > m_secondDistance;
  else if (m_secondObject != nullptr)
    second = true;
  else
    return false;
  *object = second ? m_secondObject : m_firstObject;
  *transform = second ? m_secondTransform : m_firstTransform;
  *point = second ? m_secondPoint : m_firstPoint;
  *distance = second ? m_secondDistance : m_firstDistance;
  return true;
}

bool GetDCClipRegion(const DeviceContext& dc, RECT& region) {
  region = RECT{0, 0, 1, 1};
  if (!dc.HasClipRegion())
    return false;
  region = dc.GetClipBox();
  return true;
}

std::unique_ptr<CWorldDC> CreateViewWorldDC() { return GetDisplayContext().CreateViewWorldDC(); }
