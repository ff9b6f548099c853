// The snap-offset node grid and its run-time values.
#include "commands/SnapOffsetNodes.h"

#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/SnapCandidates.h"
#include "util/InputState.h"

#include <algorithm>
#include <cmath>

// Old nodes go before the point is checked, so a NaN or infinite p leaves none on screen and the
// mouse's stored base point unchanged.
void ShowOffsetNodes(CSnapPreviewTracker& tracker, CMouseInfo* mouse, const CFPoint& p) {
  tracker.ClearOffsetNodes();
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return;
  // The base point is remembered here because the distance and angle setters below lay the nodes
  // out again around it.
  if (mouse)
    mouse->SetOffsetBasePoint(p);
  tracker.ShowOffsetNodes(p, 0);
}

void ShowOffsetNodesAt(const CFPoint& p) {
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  if (tracker == nullptr)
    return;
  // Alt held while a new base is chosen keeps the old nodes as sticky points.
  if (IsAltDown())
    tracker->KeepOffsetNodes();
  tracker->ClearOffsetNodes();
  ShowOffsetNodes(*tracker, GetActiveMouseInfo(), p);
}

void SetSnapOffsetDistance(double distance) {
  Settings& c = *GetSettingValues();
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  CMouseInfo* mouse = GetActiveMouseInfo();
  // The negated comparison also catches NaN. Zero, negative and NaN distances are stored, but
  // nodes already showing stay as they are.
  if (tracker == nullptr || mouse == nullptr || !tracker->HasOffsetNodes() || !(distance > 0.0)) {
    c.SnapOffsetDist = distance;
    return;
  }
  tracker->ClearOffsetNodes();
  c.SnapOffsetDist = distance;
  ShowOffsetNodes(*tracker, mouse, mouse->GetOffsetBasePoint());
}

void SetSnapOffsetAngle(double radians) {
  // Stored ahead of the checks, so the angle is kept even when no nodes are showing; it isn't
  // passed on to ShowOffsetNodes.
  GetSnapOffsetState().angle = radians;
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (tracker == nullptr || mouse == nullptr || !tracker->HasOffsetNodes())
    return;
  tracker->ClearOffsetNodes();
  ShowOffsetNodes(*tracker, mouse, mouse->GetOffsetBasePoint());
}
