// The snap-offset node grid and its run-time values.
#include "commands/snaps/SnapOffsetNodes.h"

#include "commands/snaps/ActiveSnapView.h"
#include "commands/snaps/CMouseInfo.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "drawing/LengthUnits.h"
#include "entities/SnapCandidates.h"
#include "util/InputState.h"

#include <algorithm>
#include <cmath>

SnapOffsetState& GetSnapOffsetState() {
  static SnapOffsetState state;
  return state;
}

int ClampSnapDepth(int depth) {
  return std::clamp(depth, SnapOffsetState::kLeastDepth, SnapOffsetState::kMostDepth);
}

void ShowOffsetNodes(CSnapPreviewTracker& tracker, CMouseInfo* mouse, const CFPoint& p) {
  SnapOffsetState& state = GetSnapOffsetState();
  tracker.ClearOffsetNodes();
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return;
  const double s = GetConfiguration()->SnapOffsetDist;
  const QString label = QStringLiteral("Offset: %1").arg(DistanceToText(s, true));
  if (mouse)
    mouse->SetOffsetBasePoint(p);
  state.depth = ClampSnapDepth(state.depth);
  const int n = state.depth;
  const double a = std::isfinite(state.angle) ? state.angle : 0.0;
  state.trapAngle = a;
  // Each node straight from the base, so that a node at angle 0 is the base
  // plus whole multiples of the spacing, with no sum of steps in between.
  const double c = std::cos(a);
  const double t = std::sin(a);
  for (int row = n; row >= -n; --row) {
    for (int k = -n; k <= n; ++k) {
      const double along = k * s;
      const double across = row * s;
      const CFPoint node(p.x + along * c - across * t, p.y + along * t + across * c);
      tracker.AddOffsetNode(CSnapPoint(node, kSnapTracking, label));
    }
  }
}

void ShowOffsetNodesAt(const CFPoint& p) {
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  if (tracker == nullptr)
    return;
  // Alt held while a new base is chosen keeps the old nodes as sticky points.
  if (IsAltDown())
    for (const CSnapPoint& node : tracker->GetOffsetNodes())
      tracker->AddStickyPoint(node);
  tracker->ClearOffsetNodes();
  ShowOffsetNodes(*tracker, GetActiveMouseInfo(), p);
}

void SetSnapOffsetDistance(double distance) {
  CConfiguration& c = *GetConfiguration();
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  CMouseInfo* mouse = GetActiveMouseInfo();
  if (tracker == nullptr || mouse == nullptr || !tracker->HasOffsetNodes() || !(distance > 0.0)) {
    c.SnapOffsetDist = distance;
    return;
  }
  tracker->ClearOffsetNodes();
  c.SnapOffsetDist = distance;
  ShowOffsetNodes(*tracker, mouse, mouse->GetOffsetBasePoint());
}
