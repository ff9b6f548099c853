// The run's snap-offset values that no configuration file holds: the nodes'
// angle and its wheel step, the wheel step of SnapOffsetDist, the node depth
// and the trap angle the nodes lay on the cursor.
#pragma once

#include <algorithm>
#include <numbers>

struct SnapOffsetState {
  double angle = 0.0;  // radians
  double angleStep = std::numbers::pi / 4.0;
  double distanceStep = 1.0;
  int depth = 1;            // 1 to 10; read it through Depth()
  double trapAngle = -1.0;  // -1: none

  static constexpr int kMinDepth = 1;
  static constexpr int kMaxDepth = 10;
  // The depth as the grid uses it, whatever was stored.
  static int ClampDepth(int value) { return std::clamp(value, kMinDepth, kMaxDepth); }
  int Depth() const { return ClampDepth(depth); }
};

// The one state of the run.
SnapOffsetState& GetSnapOffsetState();
