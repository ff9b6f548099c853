// The drawing view that snaps deliver to: its cursor state, its transform and
// its auto-snap preview tracker. The view registers itself when it becomes
// active and clears the entry when it goes.
#pragma once

class CMouseInfo;
class CSnapPreviewTracker;
class CViewWorld;

void SetActiveSnapView(CMouseInfo* mouse, const CViewWorld* world, CSnapPreviewTracker* tracker = nullptr);
// The active view's cursor state, or null when no drawing view is active.
CMouseInfo* GetActiveMouseInfo();
const CViewWorld* GetActiveViewWorld();
// The tracker the active view's auto-snap runs, or null.
CSnapPreviewTracker* GetActiveSnapTracker();

// The view's two snap restrictions, which the breakline and border commands
// switch on while they run: the object snaps then take only objects whose
// vertices all carry elevations (elevation only), or only point objects (points
// only; 3D points when both are on).
void SetSnapRestrictions(bool elevationOnly, bool pointsOnly);
bool IsSnapElevationOnly();
bool IsSnapPointsOnly();
