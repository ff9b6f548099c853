/*
 * Finds, replaces and activates the viewports of the current layout. ChangeViewport leaves the
 * live object alone: it alters a clone, commits that through a transaction and records which
 * object replaced which. LatestViewport follows those records from an outdated pointer to the copy
 * that is live now. The active viewport is kept as an array index rather than a pointer, so a
 * replacement has to look the index up again.
 */
#include "layers/ui/ViewportChange.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "layers/CViewport.h"
#include "util/EntityTypeCodes.h"

#include <limits>

CViewport* AsViewport(CDrawObject* object) {
  if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kViewport)
    return nullptr;
  return dynamic_cast<CViewport*>(object);
}

CViewport* CurrentViewport(const CCommandProcessor* processor) {
  return processor ? AsViewport(processor->GetCurrentObject()) : nullptr;
}

CViewport* FindViewportAt(DrawingDocument& document, const CFPoint& point) {
  CViewport* found = nullptr;
  double smallest = std::numeric_limits<double>::max();
  for (const auto& object : document.GetCurrentObjectArray()) {
    CViewport* viewport = AsViewport(object.get());
    if (!viewport || !viewport->ContainsPoint(point))
      continue;
    const CFRect e = viewport->Extents();
    const double area = e.Width() * e.Height();
    // Nested viewports resolve to the inner one: with areas 100 and 20 both holding the point, 20
    // wins in either order. On equal areas the earlier array entry stays, because the test is
    // strict.
    if (area < smallest) {
      smallest = area;
      found = viewport;
    }
  }
  return found;
}

int ViewportIndex(DrawingDocument& document, const CViewport* viewport) {
  const CDrawObjectArray& objects = document.GetCurrentObjectArray();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    if (objects[i] == viewport)
      return int(i);
  }
  return -1;
}

CViewport* ChangeViewport(DrawingDocument& document, CViewport* viewport,
                          const std::function<bool(CViewport&)>& change, CCommandProcessor* processor) {
  if (!viewport)
    return nullptr;
  // Clone hands over ownership as a base pointer; the cast relies on a viewport's clone being a
  // viewport.
  auto copy = std::unique_ptr<CViewport>(static_cast<CViewport*>(viewport->Clone().release()));
  // A false answer drops the clone before any transaction exists, so no undo level is made.
  if (!change(*copy))
    return viewport;
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // Read before the commit, while the original still has its slot. The test for >= 0 keeps -1
  // (none active) from matching -1 (not in the array).
  const bool wasActive = tabs.GetActiveViewport() >= 0 && tabs.GetActiveViewport() == ViewportIndex(document, viewport);
  // Taken before the move below empties the unique_ptr.
  CViewport* changed = copy.get();
  const bool heldOriginal = processor && processor->GetCurrentObject() == viewport;
  DrawingTransaction transaction(document, kUndoChange);
  transaction.Modify(viewport, std::move(copy));
  if (transaction.Commit() == 0)
    return viewport;
  changed->InvalidateContents();
  CViewport::RecordReplacement(viewport, changed);
  // The active index names the array slot: the copy took a new one.
  if (wasActive)
    tabs.GetCurrentTab().activeViewport = ViewportIndex(document, changed);
  if (processor && heldOriginal)
    processor->ReplaceCurrentObject(changed);
  return changed;
}

QString ActivateViewport(DrawingDocument& document, CViewport* viewport, bool on) {
  if (!viewport)
    return {};
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // Only one viewport of a layout is active.
  if (on) {
    for (const auto& object : document.GetCurrentObjectArray()) {
      if (CViewport* other = AsViewport(object.get()); other && other != viewport)
        other->SetBorderHighlight(false);
    }
  }
  viewport->SetBorderHighlight(on);
  if (on) {
    tabs.SetActiveViewport(ViewportIndex(document, viewport));
    return QStringLiteral("Viewport is [Active] - Double Click inside Viewport to De-Activate");
  }
  tabs.SetActiveViewport(-1);
  return QStringLiteral("[De-Activated] - Double Click inside Viewport to Activate");
}

CViewport* LatestViewport(DrawingDocument& document, const CDrawObject* remembered) {
  const CDrawObjectArray& objects = document.GetCurrentObjectArray();
  // Compares addresses only, since the object behind the key may be gone; the pointer returned
  // comes from the array itself.
  const auto liveAt = [&objects](const void* key) -> CViewport* {
    for (const auto& object : objects) {
      if (object.get() == key)
        return AsViewport(object.get());
    }
    return nullptr;
  };
  // A live viewport is its own latest copy: only a replaced one follows the
  // chain, since the allocator may give a new viewport the address of one
  // replaced long ago.
  const void* key = remembered;
  // Bounded: a chain never holds more steps than entries.
  for (size_t step = 0, most = CViewport::ReplacementCount(); step <= most; ++step) {
    // With A replaced by B and B by C, two entries need three lookups: A, B, then C. Hence the <=
    // in the loop's bound.
    if (CViewport* live = liveAt(key))
      return live;
    key = CViewport::ReplacementOf(key);
    if (!key)
      break;
  }
  return nullptr;
}
