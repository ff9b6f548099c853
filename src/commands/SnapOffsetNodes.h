// Snap-offset nodes: a square grid of temporary snap points around a base
// point, at the SnapOffsetDist spacing and the run-time offset angle and
// depth. While nodes show, their angle also traps the rubber line (CMouseInfo).
#pragma once

#include "commands/SnapOffsetState.h"
#include "geometry/CFPoint.h"

class CMouseInfo;
class CSnapPreviewTracker;

// Builds the (2n + 1) x (2n + 1) grid around p into the tracker's offset
// nodes, replacing those there; the cursor state's offset base
// becomes p and the trap angle the offset angle.
void ShowOffsetNodes(CSnapPreviewTracker& tracker, CMouseInfo* mouse, const CFPoint& p);
// The active view's nodes around p, replacing those that show (Alt held
// keeps them as sticky points).
void ShowOffsetNodesAt(const CFPoint& p);
// Stores SnapOffsetDist; nodes that show are built again at the new spacing
// when the distance is above 0.
void SetSnapOffsetDistance(double distance);
// Stores the run's offset angle (radians); nodes that show turn to it.
void SetSnapOffsetAngle(double radians);
