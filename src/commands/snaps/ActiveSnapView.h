// The drawing view that snaps deliver to: its cursor state and its transform.
// The view registers itself when it becomes active and clears the entry when
// it goes.
#pragma once

class CMouseInfo;
class CViewWorld;

void SetActiveSnapView(CMouseInfo* mouse, const CViewWorld* world);
// The active view's cursor state, or null when no drawing view is active.
CMouseInfo* GetActiveMouseInfo();
const CViewWorld* GetActiveViewWorld();
