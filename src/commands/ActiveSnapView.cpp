// The active drawing view as the snaps see it.
#include "commands/ActiveSnapView.h"

namespace {

// Borrowed pointers: nothing here deletes them, so whoever registers them must clear them before
// they die.
CMouseInfo* g_mouse = nullptr;
const CViewWorld* g_world = nullptr;
CSnapPreviewTracker* g_tracker = nullptr;
bool g_elevationOnly = false;
bool g_pointsOnly = false;

}  // namespace

// Replaces all three together, so a call without a tracker also drops the previous one. The two
// restrictions are left as they are.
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

void SetSnapRestrictions(bool elevationOnly, bool pointsOnly) {
  g_elevationOnly = elevationOnly;
  g_pointsOnly = pointsOnly;
}

bool IsSnapElevationOnly() {
  return g_elevationOnly;
}

bool IsSnapPointsOnly() {
  return g_pointsOnly;
}
