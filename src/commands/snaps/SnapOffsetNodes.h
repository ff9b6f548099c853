// Snap-offset nodes: a square grid of temporary snap points around a base
// point, at the SnapOffsetDist spacing and the run-time offset angle and
// depth. While nodes show, their angle also traps the rubber line (CMouseInfo).
#pragma once

#include "geometry/CFPoint.h"

class CMouseInfo;
class CSnapPreviewTracker;

// The run-time values the configuration file does not hold.
struct SnapOffsetState {
  static constexpr int kLeastDepth = 1;
  static constexpr int kMostDepth = 10;

  double angle = 0.0;                        // radians
  double distanceStep = 0.25;                // drawing units, for Alt+wheel
  double angleStep = 0.0872664625997164788;  // 5 degrees, for Ctrl+wheel
  int depth = 2;
  // The angle that traps the rubber line while nodes show; -1 for none.
  double trapAngle = -1.0;
};

SnapOffsetState& GetSnapOffsetState();
// Held to 1..10, the range the node grid is built for.
int ClampSnapDepth(int depth);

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
