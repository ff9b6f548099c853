// Selection by window, crossing window, polygon and fence, and the collection
// of the current selection. The candidates of a window come from a grid over
// the layout's boxes (ViewSelectionIndex), never from a scan of the layout;
// each candidate then takes the object's own test.
#include "app/DrawingDocument.h"
#include "app/ObjectsExtents.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewSelectionIndex.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "commands/ViewInputTarget.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/WaitCursor.h"

#include <algorithm>

namespace {

// Draw mode of the view's object drawing for highlighted objects.
constexpr int kSelectionHighlightMode = 2;
// How far ahead a window's candidates are fetched, and how many cache lines
// of each (the object's head, where its layer, state and vertices sit).
constexpr size_t kFetchAhead = 12;
constexpr int kFetchedLines = 3;

CFRect PolygonBox(const std::vector<CFPoint>& polygon) {
  CFRect box(polygon.front().x, polygon.front().y, polygon.front().x, polygon.front().y);
  for (const CFPoint& p : polygon) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

}  // namespace

namespace {

// What a selection may take, read once per selection: the running command
// and the layer table do not change while it runs.
class SelectionRules {
public:
  SelectionRules(const ViewInputTarget* target, DrawingDocument* document, bool withLayerRules)
      : m_layers(document ? &document->GetLayerTable() : nullptr), m_withLayerRules(withLayerRules) {
    if (const auto* processor = dynamic_cast<const CCommandProcessor*>(target))
      m_command = processor->GetCurrentCommand();
    m_id = m_command ? m_command->GetCommandId() : 0;
  }

  bool Accepts(CDrawObject& object) const {
    if (object.IsErased())
      return false;
    if (m_layers) {
      const int layer = object.GetLayer();
      if (!m_layers->IsObjectDisplayed(object) || !m_layers->CanEditOnLayer(layer, m_id, false, false))
        return false;
      if (m_withLayerRules && (m_layers->IsLockedFor(layer, m_id) || m_layers->IsProtectedFor(layer, m_id)))
        return false;
    }
    return !m_command || m_command->AcceptsObject(&object);
  }

private:
  const CLayerTable* m_layers;
  const CCommand* m_command = nullptr;
  unsigned m_id = 0;
  bool m_withLayerRules;
};

}  // namespace

bool CVantroView::IsSelectableObject(CDrawObject& object, bool withLayerRules) const {
  return SelectionRules(m_inputTarget, m_document, withLayerRules).Accepts(object);
}

CFRect CVantroView::VisibleExtents(const CDrawObjectPtrArray& objects) const {
  CDrawObjectPtrArray visible;
  for (CDrawObject* object : objects) {
    if (!object->IsErased() && (!m_document || m_document->GetLayerTable().IsObjectDisplayed(*object)))
      visible.Add(object);
  }
  return DrawingDocument::GetObjectsExtents(visible);
}

void CVantroView::FindInRect(const CFRect& rect, bool withLayerRules, CDrawObjectPtrArray& found,
                             const std::function<bool(CDrawObject&)>& test) {
  if (!m_document)
    return;
  if (!m_selectionIndex)
    m_selectionIndex = std::make_unique<ViewSelectionIndex>(*m_document);
  std::vector<qsizetype> positions;
  m_selectionIndex->Query(rect, positions);
  const CDrawObjectArray& array = m_document->GetCurrentObjectArray();
  const SelectionRules rules(m_inputTarget, m_document, withLayerRules);
  // The candidates lie scattered over a large drawing's memory: each is
  // fetched a few objects ahead of its test, so the fetches overlap.
  const size_t count = positions.size();
  for (size_t k = 0; k < count; ++k) {
    if (k + kFetchAhead < count) {
      const char* ahead = reinterpret_cast<const char*>(array.GetAt(positions[k + kFetchAhead]));
      for (int line = 0; line < kFetchedLines; ++line)
        __builtin_prefetch(ahead + 64 * line);
    }
    CDrawObject* object = array.GetAt(positions[k]);
    if (rules.Accepts(*object) && test(*object))
      found.Add(object);
  }
}

void CVantroView::SetViewportEditTransform(const CFTransform* toModel) {
  m_viewportEditTransform = toModel ? std::make_unique<CFTransform>(*toModel) : nullptr;
}

void CVantroView::SelectByWindow(CDrawObjectPtrArray& objects, const CFRect& rect, int highlight, int mode) {
  // The direction is the user's: a window drawn leftwards crosses. It is
  // read before the rectangle is normalised, which would hide it.
  if (mode == 1 && rect.right < rect.left)
    mode = 0;
  CFPoint a(rect.left, rect.bottom);
  CFPoint b(rect.right, rect.top);
  if (m_viewportEditTransform) {
    CFPoint mapped;
    TransformPoint(mapped, a, *m_viewportEditTransform);
    a = mapped;
    TransformPoint(mapped, b, *m_viewportEditTransform);
    b = mapped;
  }
  const CFRect r(a, b);
  WaitCursor wait;
  CDrawObjectPtrArray found;
  const CFTransform& identity = m_identityXf;
  // The box covers the whole array; what was found is live and shown
  // already, and its box is gathered while each object is at hand.
  const bool onlyFound = objects.IsEmpty();
  ObjectsExtents foundExtents;
  const auto take = [&](CDrawObject& o, bool meets) {
    if (meets && onlyFound)
      foundExtents.Add(o);
    return meets;
  };
  if (mode == 1)
    FindInRect(r, true, found, [&](CDrawObject& o) { return take(o, o.IsInsideRect(r)); });
  else
    FindInRect(r, true, found, [&](CDrawObject& o) { return take(o, o.IntersectsRect(identity, r, 0)); });
  for (CDrawObject* object : found)
    objects.Add(object);
  if (GetSettingValues()->Highlight && highlight != 0 && !found.IsEmpty())
    DrawObjects(found, kSelectionHighlightMode, GetSettingValues()->HighlightColor);
  m_dragBoxRect = onlyFound ? foundExtents.Get() : VisibleExtents(objects);
}

int CVantroView::OnSelectWindow(const CFRect& rect, CDrawObjectPtrArray& objects) {
  SelectWindowInto(objects, rect);
  return 1;
}

void CVantroView::SelectWindowInto(CDrawObjectPtrArray& objects, const CFRect& rect) {
  SelectByWindow(objects, rect, 0, 1);
}

void CVantroView::SelectWindowEx(CDrawObjectPtrArray& objects, const CFRect& rect, int highlight, int mode) {
  SelectByWindow(objects, rect, highlight, mode);
}

void CVantroView::SelectInside(CDrawObjectPtrArray& objects, const CFRect& rect, bool draw) {
  CFRect r = rect;
  r.NormalizeRect();
  CDrawObjectPtrArray found;
  FindInRect(r, true, found, [&r](CDrawObject& o) { return o.AnyVertexInRect(r); });
  for (CDrawObject* object : found)
    objects.Add(object);
  if (draw && GetSettingValues()->Highlight && !found.IsEmpty())
    DrawObjects(found, kSelectionHighlightMode, GetSettingValues()->HighlightColor);
}

int CVantroView::SelectWindowFiltered(const SelectWindowRecord& record) {
  // The rectangle goes through the viewport mapping once, inside SelectByWindow.
  CDrawObjectPtrArray found;
  SelectByWindow(found, record.rect, 0, record.mode);
  CDrawObjectPtrArray accepted;
  for (CDrawObject* object : found) {
    if (SelectionFilterAccepts(object, record.explodable != 0) == 0)
      continue;
    object->SetHighlighted(record.highlight != 0);
    accepted.Add(object);
  }
  if (GetSettingValues()->Highlight && !accepted.IsEmpty())
    DrawObjects(accepted, record.highlight != 0 ? kSelectionHighlightMode : 0,
                record.highlight != 0 ? GetSettingValues()->HighlightColor : kNoInheritedColor);
  return int(accepted.GetSize());
}

int CVantroView::SelectByPolygon(const std::vector<CFPoint>& polygon, int mode, bool inside, int highlight,
                                 int /*explodable*/) {
  if (polygon.size() < 2)
    return 0;
  WaitCursor wait;
  const CFTransform& identity = m_identityXf;
  // Mode 1 closes the polygon; mode 0 is a fence, an open line.
  const bool closed = mode == 1;
  CDrawObjectPtrArray found;
  FindInRect(PolygonBox(polygon), true, found, [&](CDrawObject& o) {
    return inside ? o.IsInsidePolygon(identity, polygon, 0)
                  : o.CrossesPolygon(identity, polygon, closed, mode);
  });
  m_dragBoxRect = VisibleExtents(found);
  for (CDrawObject* object : found)
    object->SetHighlighted(highlight != 0);
  if (GetSettingValues()->Highlight && !found.IsEmpty())
    DrawObjects(found, highlight != 0 ? kSelectionHighlightMode : 0,
                highlight != 0 ? GetSettingValues()->HighlightColor : kNoInheritedColor);
  return int(found.GetSize());
}

void CVantroView::SelectPolygonInto(const std::vector<CFPoint>& polygon, CDrawObjectPtrArray& objects,
                                    bool draw, bool crossing) {
  if (polygon.size() < 2)
    return;
  WaitCursor wait;
  const CFTransform& identity = m_identityXf;
  CDrawObjectPtrArray found;
  FindInRect(PolygonBox(polygon), false, found, [&](CDrawObject& o) {
    return crossing ? o.CrossesPolygon(identity, polygon, true, 1) : o.IsInsidePolygon(identity, polygon, 0);
  });
  for (CDrawObject* object : found)
    objects.Add(object);
  // After the append: the box covers what the array now holds.
  m_dragBoxRect = VisibleExtents(objects);
  if (draw && GetSettingValues()->Highlight && !objects.IsEmpty())
    DrawObjects(objects, kSelectionHighlightMode, GetSettingValues()->HighlightColor);
}

void CVantroView::GetSelectedObjects(CDrawObjectPtrArray& objects, bool all) {
  if (!m_document)
    return;
  WaitCursor wait;
  const SelectionRules rules(m_inputTarget, m_document, true);
  CSelectionSet::Collect(m_document->GetCurrentObjectArray(), objects,
                         [&rules, all](CDrawObject& object) { return all || rules.Accepts(object); });
}
