// The active drawing view as the snaps see it.
#include "commands/snaps/ActiveSnapView.h"

namespace {

// Holds plain pointers to the active view's cursor state, transform and snap tracker, without
// owning them; one setter replaces all three together, and they are null until it runs.
CMouseInfo* g_mouse = nullptr;
const CViewWorld* g_world = nullptr;
CSnapPreviewTracker* g_tracker = nullptr;

}  // namespace

void SetActiveSnapView(CMouseInfo* mouse, const CViewWorld* world, CSnapPreviewTracker* tracker) {
  g_mouse = mouse;
  g_world = world;
  g_tracker = tracker;
}

CMouseInfo* GetActiveMouseInfo() {
  return g_mouse;
}

const CViewWorld* GetActiveViewWorld() {
  return g_world;
}

CSnapPreviewTracker* GetActiveSnapTracker() {
  return g_tracker;
}
