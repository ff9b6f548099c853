// The drawing view's small questions about the objects of the current
// layout: the last one, the nearest point or snappable object to a pick,
// the objects of a kind, highlighted ones, an object by its stored index.
#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PickCandidates.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/ViewInputTarget.h"
#include "entities/CLayerTable.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// With no input target set the view counts as idle; otherwise the target answers for itself.
bool CVantroView::IsIdle() const {
  return m_inputTarget == nullptr || m_inputTarget->IsIdle();
}

// With all set, the array's last entry comes back untested: it may be erased or on a layer that is
// not displayed. Without it, the result is the last object that is neither erased nor on such a
// layer. Null means no document, an empty layout or no object that qualifies.
CDrawObject* CVantroView::GetLastObject(bool all) const {
  if (m_document == nullptr)
    return nullptr;
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  if (objects.IsEmpty())
    return nullptr;
  if (all)
    return objects[objects.GetSize() - 1];
  const CLayerTable& layers = m_document->GetLayerTable();
  // Walking backwards lets the first hit be the answer. The index has to be signed, since the loop
  // ends when it drops below 0.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object != nullptr && !object->IsErased() && layers.IsDisplayed(object->GetLayer()))
      return object;
  }
  return nullptr;
}

// Returns 1 and sets nearest when an object lies close enough. On 0, nearest keeps the caller's
// value, so test the result before using it.
int CVantroView::FindNearestPointOnObjects(const CFPoint& point, CFPoint& nearest,
                                           const std::vector<int>& types) {
  if (m_document == nullptr)
    return 0;
  const double tolerance = GetPickTolerance();
  const double reach = kPickBoxReach * tolerance;
  const CLayerTable& layers = m_document->GetLayerTable();
  const unsigned commandId = RunningCommandId();
  std::vector<CDrawObject*> candidates;
  // From the last to the first, whatever the redraw order says.
  CollectPickCandidates(point, reach, false, candidates);
  // The limit is strict and shrinks with each hit. With a tolerance of 3 it starts at 6: an object
  // at distance 6 is refused, one at 5 is taken, and a second at 5 is ignored, so a tie stays with
  // the candidate met first.
  double best = 2.0 * tolerance;
  bool found = false;
  for (CDrawObject* object : candidates) {
    if (object == nullptr || object->IsErased() || !layers.CanSnapToLayer(object->GetLayer(), commandId))
      continue;
    // An empty type list lets objects of every type through.
    if (!types.empty() && std::find(types.begin(), types.end(), object->GetTypeCode()) == types.end())
      continue;
    if (!PickBoxReaches(*object, point, reach))
      continue;
    CFPoint on;
    const double distance = object->DistanceToPoint(point, on);
    if (distance < best) {
      best = distance;
      nearest = on;
      found = true;
    }
  }
  return found ? 1 : 0;
}

// Unlike FindNearestPointOnObjects, this accepts only distances below the plain tolerance, not
// twice that, and asks whether the layer is editable rather than whether it can be snapped to.
// Null means nothing qualified.
CDrawObject* CVantroView::FindNearestSnappable(const CFPoint& point) {
  if (m_document == nullptr)
    return nullptr;
  const double tolerance = GetPickTolerance();
  const double reach = kPickBoxReach * tolerance;
  const CLayerTable& layers = m_document->GetLayerTable();
  const unsigned commandId = RunningCommandId();
  std::vector<CDrawObject*> candidates;
  // From the first to the last: the earlier of two equal ones wins.
  CollectPickCandidates(point, reach, true, candidates);
  CDrawObject* found = nullptr;
  double limit = tolerance;
  for (CDrawObject* object : candidates) {
    if (object == nullptr || object->IsErased() || !CSnapPreviewTracker::IsSnappableObject(*object) ||
        !layers.IsObjectEditable(object->GetLayer(), commandId, false, false))
      continue;
    if (!PickBoxReaches(*object, point, reach))
      continue;
    CFPoint on;
    const double distance = object->DistanceToPoint(point, on);
    if (distance < limit) {
      found = object;
      // Lowering the limit by the margin makes a later candidate win only when it is closer by
      // more than that margin; a near tie keeps the earlier object.
      limit = distance - kPickTieMargin;
    }
  }
  return found;
}

// Empties out before anything else, so old content is gone even when there is no document. The
// matches keep the layout's order, and the result tells whether there are any.
bool CVantroView::CollectObjectsOfType(CDrawObjectPtrArray& out, int type, bool displayedOnly) const {
  out.RemoveAll();
  if (m_document == nullptr)
    return false;
  const CLayerTable& layers = m_document->GetLayerTable();
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject* object = objects[i];
    if (object != nullptr && !object->IsErased() && object->GetTypeCode() == type &&
        (!displayedOnly || layers.IsDisplayed(object->GetLayer())))
      out.Add(object);
  }
  return !out.IsEmpty();
}

bool CVantroView::CollectPopulatedComponents(CDrawObjectPtrArray& out, bool displayedOnly) const {
  CDrawObjectPtrArray placements;
  CollectObjectsOfType(placements, EntityType::kComponentPlacement, displayedOnly);
  out.RemoveAll();
  // Without a document the placements array is empty, so this loop never reaches m_document. The
  // cast to CComponentPlace relies on the type filter of the call above.
  for (CDrawObject* object : placements) {
    const CComponentDefinition* definition =
        m_document->FindComponentDefinition(static_cast<CComponentPlace*>(object)->GetName());
    // Placements whose definition is not found or holds no objects are left out.
    if (definition && definition->GetObjectCount() > 0)
      out.Add(object);
  }
  return !out.IsEmpty();
}

// The output is emptied before the input is read, so array and out must be two different arrays.
bool CVantroView::CollectXRefs(const CDrawObjectPtrArray& array, CDrawObjectPtrArray& out) {
  out.RemoveAll();
  for (CDrawObject* object : array)
    if (object && !object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
      out.Add(object);
  return !out.IsEmpty();
}

// True means the object was appended to one of the two lists and the caller should not place it
// elsewhere. The lists are not cleared here, so they can fill up over many calls. Null gives
// false, as an ordinary object does.
bool CVantroView::SplitViewportsAndXRefs(CDrawObject* object, CDrawObjectPtrArray& viewports,
                                         CDrawObjectPtrArray& xrefs) {
  if (!object)
    return false;
  if (object->GetTypeCode() == EntityType::kViewport) {
    viewports.Add(object);
    return true;
  }
  if (object->GetTypeCode() == EntityType::kExternalReference) {
    xrefs.Add(object);
    return true;
  }
  return false;
}

// Puts viewports and then external references behind everything else, each group in its incoming
// order: viewport, line, reference, arc becomes line, arc, viewport, reference. As out is cleared
// first, it must not be the candidates array.
void CVantroView::OrderPickCandidates(const CDrawObjectPtrArray& candidates, CDrawObjectPtrArray& out) const {
  out.RemoveAll();
  if (m_document == nullptr)
    return;
  const CLayerTable& layers = m_document->GetLayerTable();
  const unsigned commandId = RunningCommandId();
  CFRect window = GetVisibleWorldRect();
  // The visible window grows by an eighth on each side: 80 by 40 gains 10 left and right and 5
  // above and below, giving 100 by 50. The absolute value, minimum and maximum make this work
  // whichever of top and bottom is larger.
  const double growX = window.Width() / 8.0;
  const double growY = std::fabs(window.top - window.bottom) / 8.0;
  window = CFRect(window.left - growX, std::min(window.bottom, window.top) - growY, window.right + growX,
                  std::max(window.bottom, window.top) + growY);
  CDrawObjectPtrArray viewports;
  CDrawObjectPtrArray xrefs;
  for (CDrawObject* object : candidates) {
    if (object == nullptr || object->IsErased() || !layers.IsObjectEditable(object->GetLayer(), commandId, false, false))
      continue;
    // Only text lines are tested against the window; other types pass wherever they lie. A text
    // line is dropped when its start is outside, it is not wholly inside and it does not cross the
    // window.
    if (object->GetTypeCode() == EntityType::kTextLine) {
      const CFPoint start = object->Vertex(0);
      const bool starts = start.x >= window.left && start.x <= window.right && start.y >= window.bottom &&
                          start.y <= window.top;
      if (!starts && !object->IsInsideWindow(window) && !object->CrossesRect(m_identityXf, window, 0))
        continue;
    }
    if (!SplitViewportsAndXRefs(object, viewports, xrefs))
      out.Add(object);
  }
  for (CDrawObject* object : viewports)
    out.Add(object);
  for (CDrawObject* object : xrefs)
    out.Add(object);
}

// Matches storedIndex against object ids, not positions, and sets index only when it returns 1. A
// negative start counts as 0. To find further matches, pass the last index plus one: with ids 7,
// 9, 7, a search for 7 from 0 gives 0, and from 1 gives 2.
int CVantroView::FindArrayIndex(qsizetype& index, const CDrawObjectPtrArray& array, qsizetype start,
                                int storedIndex) const {
  for (qsizetype i = std::max<qsizetype>(start, 0); i < array.GetSize(); ++i) {
    if (array[i] != nullptr && array[i]->GetObjectId() == storedIndex) {
      index = i;
      return 1;
    }
  }
  return 0;
}

// Layers are not consulted, so a highlighted object on a layer that is not displayed still counts.
bool CVantroView::AnyObjectHighlighted() const {
  if (m_document == nullptr)
    return false;
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    if (objects[i] != nullptr && !objects[i]->IsErased() && objects[i]->IsHighlighted())
      return true;
  }
  return false;
}
