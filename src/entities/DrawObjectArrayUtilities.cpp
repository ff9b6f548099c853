// Small operations on entity arrays and the distance-ordered point list.
#include "entities/DrawObjectArrayUtilities.h"

#include "config/Palette.h"
#include "drawing/CLayerTable.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Points closer than this count as one.
constexpr double kSamePointTolerance = 0.00001;

// The current drawing's lowest displayed layer; 0 without a drawing or a displayed layer.
int FirstDisplayedLayer() {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  if (document == nullptr)
    return 0;
  const CLayerTable& layers = document->GetLayerTable();
  for (int layer = 0; layer < tv::MaxLayerCount(); ++layer) {
    if (layers.IsDisplayed(layer))
      return layer;
  }
  return 0;
}

}  // namespace

void DeleteAtAndStepBack(CDrawObjectArray& array, qsizetype& index) {
  if (index < 0 || index >= array.GetSize())
    return;
  array.DeleteAt(index);
  --index;
}

void RemoveObject(CDrawObjectPtrArray& array, const CDrawObject* object) {
  for (qsizetype i = 0; i < array.GetSize(); ++i) {
    if (array[i] == object) {
      array.RemoveAt(i);
      return;
    }
  }
}

void CopyFrom(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  if (&target == &source)
    return;
  target.RemoveAll();
  AppendFrom(target, source);
}

void AppendFrom(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  // Appending an array to itself must not walk the elements it adds.
  const qsizetype count = source.GetSize();
  for (qsizetype i = 0; i < count; ++i)
    target.Add(source[i]);
}

void ReverseOrder(CDrawObjectPtrArray& array) {
  for (qsizetype i = 0, j = array.GetSize() - 1; i < j; ++i, --j) {
    CDrawObject* first = array[i];
    array.SetAt(i, array[j]);
    array.SetAt(j, first);
  }
}

void TransformAll(const CDrawObjectPtrArray& array, const CFTransform& t) {
  for (CDrawObject* object : array) {
    if (object != nullptr)
      object->Transform(t);
  }
}

void ClearHighlight(const CDrawObjectPtrArray& array) {
  for (CDrawObject* object : array) {
    if (object != nullptr)
      object->SetHighlighted(false);
  }
}

void GetExtents(const CDrawObjectPtrArray& array, CFRect& extents) {
  extents = CFRect();
  for (CDrawObject* object : array) {
    if (object == nullptr)
      continue;
    CFRect r = object->Extents();
    if (r.IsValid())
      extents.UnionRect(r);
  }
}

void NewStamp(CDrawObjectPtrArray& array) {
  array.SetStamp(int(QRandomGenerator::global()->bounded(0x7fffffff)));
}

void CloneObjectArray(CDrawObjectArray& target, const CDrawObjectPtrArray& source) {
  target.DeleteAll();
  for (CDrawObject* object : source) {
    if (object != nullptr)
      target.Add(object->Clone());
  }
}

void CopyNonErasedObjects(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  if (&target == &source)
    return;
  target.RemoveAll();
  for (CDrawObject* object : source) {
    if (object != nullptr && !object->IsErased())
      target.Add(object);
  }
}

void CollectChainPoints(const CDrawObjectPtrArray& objects, std::vector<CFPoint>& points) {
  if (objects.IsEmpty())
    return;
  CFPoint p;
  objects[0]->GetStartPoint(p);
  points.push_back(p);
  for (CDrawObject* object : objects) {
    object->GetEndPoint(p);
    points.push_back(p);
  }
}

void CopyDrawProperties(CDrawObject* source, CDrawObject* target) {
  if (source != nullptr && target != nullptr)
    target->MatchProperties(source);
}

std::unique_ptr<CDrawObject> NewLine(CFPoint p1, CFPoint p2, int layer, int colorIndex) {
  return std::make_unique<CLine>(p1, p2, layer < 0 ? FirstDisplayedLayer() : layer,
                                 ColorIndexToRGB(colorIndex < 0 ? 0 : colorIndex), 0, 0);
}

bool CSortPointArray::AddUnique(CFPoint p) {
  for (const CFPoint& held : m_points) {
    if (PointDistance(held, p) < kSamePointTolerance)
      return false;
  }
  m_points.push_back(p);
  return true;
}

double CSortPointArray::DistanceAt(qsizetype i) const {
  return PointDistance(m_points[size_t(i)], m_origin);
}

void CSortPointArray::SwapIfNearer(qsizetype i) {
  if (DistanceAt(i + 1) < DistanceAt(i))
    std::swap(m_points[size_t(i)], m_points[size_t(i + 1)]);
}

void CSortPointArray::SortByDistance() {
  // A stable sort gives the order of the old adjacent-swap passes without their
  // quadratic time.
  std::stable_sort(m_points.begin(), m_points.end(), [this](const CFPoint& a, const CFPoint& b) {
    return PointDistance(a, m_origin) < PointDistance(b, m_origin);
  });
}
