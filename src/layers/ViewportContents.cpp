// The viewport's layer list and the cached list of the model objects it shows.
#include "layers/CViewport.h"

#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "util/NumberText.h"

namespace {

DrawObjectDocument* Document() {
  return GetDrawObjectContext().GetCurrentDocument();
}

// Layer numbers written as text: digits, blanks, commas, signs and points.
bool IsNumberEntry(const QString& entry, int& value) {
  if (entry.trimmed().isEmpty())
    return false;
  // One other character makes the entry a name: "2ND" is looked up as a layer and never reaches
  // ParseInteger.
  for (const QChar c : entry) {
    if (!c.isDigit() && c != u' ' && c != u',' && c != u'-' && c != u'.')
      return false;
  }
  return ParseInteger(entry, value);
}

}  // namespace

void CViewport::AddLayerName(const QString& text) {
  QString entry = text;
  if (DrawObjectDocument* document = Document()) {
    const int layer = document->FindLayerNumber(text);
    // Text that matches no layer is kept as typed; FindLayerEntry looks it up again at each query,
    // so it counts once a layer has that name.
    if (layer >= 0)
      entry = QString::number(layer);
  }
  if (!m_layerList.contains(entry, Qt::CaseInsensitive)) {
    m_layerList.append(entry);
    InvalidateContents();
  }
}

int CViewport::FindLayerEntry(int layer) const {
  DrawObjectDocument* document = Document();
  for (qsizetype i = 0; i < m_layerList.size(); ++i) {
    const QString& entry = m_layerList[i];
    int number = -1;
    // An entry that reads as a number is compared as a number only; when it differs, it is not
    // tried as a layer name.
    if (IsNumberEntry(entry, number)) {
      if (number == layer)
        return int(i);
    } else if (document && document->FindLayerNumber(entry) == layer) {
      return int(i);
    }
  }
  return -1;
}

bool CViewport::ShowsLayer(int layer) const {
  const bool listed = FindLayerEntry(layer) >= 0;
  // With an empty list, mode 0 shows every layer and mode 1 shows none.
  return m_listShowsLayers != 0 ? listed : !listed;
}

std::vector<bool> CViewport::GetLayerVisibility() const {
  std::vector<bool> shown(static_cast<size_t>(GetLayerLimit()));
  for (size_t layer = 0; layer < shown.size(); ++layer)
    shown[layer] = ShowsLayer(int(layer));
  return shown;
}

void CViewport::SetLayerVisibility(const std::vector<bool>& shown) {
  m_layerList.clear();
  m_listShowsLayers = 0;
  // {true, false, true} leaves the list "1"; layers past the end of the vector are not listed and
  // so count as shown.
  for (size_t layer = 0; layer < shown.size(); ++layer) {
    if (!shown[layer])
      m_layerList.append(QString::number(layer));
  }
  InvalidateContents();
}

// While this list holds anything, GetShownObjects answers from it and leaves the model alone; an
// empty list brings the model back. The pointers are borrowed, so the objects must outlive their
// place here.
void CViewport::SetFixedObjects(const CDrawObjectPtrArray& objects) {
  m_fixedObjects.RemoveAll();
  for (CDrawObject* object : objects)
    m_fixedObjects.Add(object);
  InvalidateContents();
}

void CViewport::InvalidateContents() {
  m_objectCache.RemoveAll();
  // The null source alone makes IsCacheValid refuse, since no model array has that address.
  m_cacheSource = nullptr;
  m_cacheGeneration = 0;
  m_cacheSourceSize = -1;
  m_cacheSourceStamp = -1;
}

bool CViewport::IsCacheValid(const CDrawObjectArray& model) const {
  // Same array, untouched since: every cached pointer is still owned there,
  // so reading the entries is safe.
  if (m_cacheSource != &model || m_cacheGeneration != model.GetGeneration() ||
      m_cacheSourceSize != model.GetSize() || m_cacheSourceStamp != model.GetStamp())
    return false;
  // Reached only after the checks above, because it reads through the borrowed pointers. An object
  // erased since the build makes the cache stale unless erased ones are included.
  for (const CDrawObject* object : m_objectCache) {
    if (object->IsErased() && m_includeErased == 0)
      return false;
  }
  return true;
}

// Returns a reference to a member, so InvalidateContents, or a call that changes the layer list,
// must not run while a caller walks the result.
const CDrawObjectPtrArray& CViewport::GetShownObjects() {
  if (!m_fixedObjects.IsEmpty()) {
    // An object on a layer the viewport hides leaves the fixed list.
    CDrawObjectPtrArray kept;
    for (CDrawObject* object : m_fixedObjects) {
      if (object && ShowsLayer(object->GetLayer()) && (m_includeErased != 0 || !object->IsErased()) &&
          object->GetTypeCode() != EntityType::kViewport)
        kept.Add(object);
    }
    // The kept objects are a subset in the same order, so equal sizes mean nothing was dropped. A
    // dropped object does not return when its layer is shown again, and once all are gone the next
    // call uses the model.
    if (kept.GetSize() != m_fixedObjects.GetSize())
      m_fixedObjects = std::move(kept);
    return m_fixedObjects;
  }
  DrawObjectDocument* document = Document();
  const CDrawObjectArray* model = document ? document->GetModelObjects() : nullptr;
  if (!model) {
    InvalidateContents();
    return m_objectCache;
  }
  if (IsCacheValid(*model))
    return m_objectCache;

  // Empties the cache first, as the loops below only append to it.
  InvalidateContents();
  // Which layers are shown is asked once per layer, not once per object.
  std::vector<signed char> shown(size_t(GetLayerLimit()), -1);
  const auto showsLayer = [&](int layer) {
    // Numbers outside the table are asked directly, which keeps the index in range.
    if (layer < 0 || size_t(layer) >= shown.size())
      return ShowsLayer(layer);
    signed char& known = shown[size_t(layer)];
    // -1 means not asked yet; ShowsLayer walks the whole list and may look up names, so its answer
    // is kept as 0 or 1.
    if (known < 0)
      known = ShowsLayer(layer) ? 1 : 0;
    return known == 1;
  };
  std::array<CDrawObjectPtrArray, 6> buckets;
  for (const auto& slot : *model) {
    CDrawObject* object = slot.get();
    if (!object || object->GetTypeCode() == EntityType::kViewport)
      continue;
    if (object->IsErased() && m_includeErased == 0)
      continue;
    if (!showsLayer(object->GetLayer()))
      continue;
    // Back first, front last, the rest in the drawing's order.
    int order = object->IsDrawnOnTop() ? 5 : object->GetDrawOrder();
    // Order 3 goes to bucket 3 and 7 to bucket 0, which comes first in the result; on-top objects
    // share bucket 5 with order 5. Within a bucket the model's order holds.
    if (order < 1 || order > 5)
      order = 0;
    buckets[size_t(order)].Add(object);
  }
  for (const CDrawObjectPtrArray& bucket : buckets) {
    for (CDrawObject* object : bucket)
      m_objectCache.Add(object);
  }
  // These four values are what IsCacheValid compares on the next call; all must describe the array
  // just walked.
  m_cacheSource = model;
  m_cacheGeneration = model->GetGeneration();
  m_cacheSourceSize = model->GetSize();
  m_cacheSourceStamp = model->GetStamp();
  return m_objectCache;
}
