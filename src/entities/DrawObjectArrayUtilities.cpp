// Small operations on entity arrays and the distance-ordered point list.
#include "entities/DrawObjectArrayUtilities.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"


namespace {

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

// Made for a forward loop that deletes as it goes: with index 2 of five elements, the old element
// 3 moves into slot 2 and index becomes 1, so the loop's own increment lands on it. Deleting
// element 0 leaves index at -1. An index outside the array changes nothing.
void DeleteAtAndStepBack(CDrawObjectArray& array, qsizetype& index) {
  if (index < 0 || index >= array.GetSize())
    return;
  array.DeleteAt(index);
  --index;
}

// Compares addresses and stops at the first match, so a pointer listed twice keeps its later
// entry.
void RemoveObject(CDrawObjectPtrArray& array, const CDrawObject* object) {
  for (qsizetype i = 0; i < array.GetSize(); ++i) {
    if (array[i] == object) {
      array.RemoveAt(i);
      return;
    }
  }
}

void CopyFrom(CDrawObjectPtrArray& target, const CDrawObjectPtrArray& source) {
  // RemoveAll would empty the source before it was read.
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

// Swaps the outer pair and moves inwards; with an odd count the middle element stays put, and an
// empty array starts with j at -1 and skips the loop.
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
  // Whatever the caller passed in is discarded, and this default rectangle is the result when no
  // object has valid extents.
  extents = CFRect();
  for (CDrawObject* object : array) {
    if (object == nullptr)
      continue;
    CFRect r;
    object->GetExtents(r);
    if (r.IsValid())
      extents.UnionRect(r);
  }
}

void NewStamp(CDrawObjectPtrArray& array) {
  array.SetStamp(NextArrayStamp());
}

// The target's old objects are deleted before any cloning, so source must not borrow from target.
// Null entries are skipped, so indexes in the two arrays need not match.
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

// Takes the first object's start and then every object's end, so three joined objects append four
// points. The objects must already be in chain order and direction, without null entries; points
// already in the list stay.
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

bool PassesSelectionFilter(const CDrawObject* object, bool requireEditableLayer, bool requireExplodable,
                           unsigned commandId) {
  if (object == nullptr || object->IsErased())
    return false;
  if (requireEditableLayer) {
    DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
    // Without a current drawing there is no layer table to ask, and the object passes this test.
    if (document != nullptr &&
        !document->GetLayerTable().IsObjectEditable(object->GetLayer(), commandId, false, false))
      return false;
  }
  if (requireExplodable && !object->CanExplode())
    return false;
  CConfiguration& configuration = *GetConfiguration();
  if (!configuration.IsSelectionFilterActive())
    return true;
  SelectionFilterProperties properties;
  quint8 type = 0;
  object->GetProperties(type, properties.colorIndex, properties.layer, properties.lineType, properties.width,
                        properties.size, properties.font, properties.name);
  properties.type = type;
  // Replaces the line type GetProperties has just filled in, so the filter compares the one from
  // GetDrawLineType; it has to follow that call.
  properties.lineType = object->GetDrawLineType();
  return configuration.MatchesSelectionFilter(properties);
}

void ApplySelectionFilter(CDrawObjectPtrArray& array, bool requireEditableLayer, bool requireExplodable,
                          unsigned commandId) {
  CDrawObjectPtrArray kept;
  for (CDrawObject* object : array.Objects()) {
    if (PassesSelectionFilter(object, requireEditableLayer, requireExplodable, commandId))
      kept.Add(object);
  }
  CopyFrom(array, kept);
  // Cleared only after the loop, because PassesSelectionFilter reads the filter for each object.
  GetConfiguration()->ClearSelectionFilter();
}

// A negative layer picks the first displayed one and a negative colour index becomes 0; layer 0
// itself is used as given, displayed or not.
std::unique_ptr<CDrawObject> NewLine(CFPoint p1, CFPoint p2, int layer, int colorIndex) {
  return std::make_unique<CLine>(p1, p2, layer < 0 ? FirstDisplayedLayer() : layer,
                                 ColorIndexToRGB(colorIndex < 0 ? 0 : colorIndex), 0, 0);
}
