// The active drawing view as the snaps see it.
#include "commands/snaps/ActiveSnapView.h"

namespace {

CMouseInfo* g_mouse = nullptr;
const CViewWorld* g_world = nullptr;

}  // namespace

void SetActiveSnapView(CMouseInfo* mouse, const CViewWorld* world) {
  g_mouse = mouse;
  g_world = world;
}

CMouseInfo* GetActiveMouseInfo() {
  return g_mouse;
}

const CViewWorld* GetActiveViewWorld() {
  return g_world;
}
