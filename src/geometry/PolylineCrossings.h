// Crossings of two polylines, segment against segment, reported in scan order (by the
// first polyline's segment, then the second's). Long polylines are binned in a grid so
// that only segments with meeting boxes are tested; the answers are those of the full scan.
#pragma once

#include "geometry/CFPoint.h"

#include <functional>
#include <span>

// Segment i joins a[i] to a[i + 1]; s and w are the crossing's fractions along segment i
// of the first polyline and segment j of the second, both in 0..1 with the ends included.
// point is the crossing as IntersectLines gives it (on the first segment).
struct PolylineCrossing {
  int i = 0;
  int j = 0;
  double s = 0.0;
  double w = 0.0;
  CFPoint point;
};

// Calls visit for every crossing in scan order until it answers false. Parallel segments
// (IntersectLines refuses them) never cross.
void ForEachPolylineCrossing(std::span<const CFPoint> a, std::span<const CFPoint> b,
                             const std::function<bool(const PolylineCrossing&)>& visit);
