/*
 * Orders loose curves into end-to-end chains by a greedy search for the nearest end.
 * SortIntoChains works on a copy of the pointer list and calls SortChainFrom once per chain; that
 * picks a starting curve, then asks FindNearestChainLink for one neighbour after another until the
 * gap is no longer below the tolerance. Positions before the current start hold finished chains,
 * the rest are still unsorted. The curves themselves are shared with the caller, so reversals show
 * there.
 */
#include "survey/CurveChains.h"

#include "entities/CDrawObject.h"
#include "geometry/CFPoint.h"

#include <cmath>
#include <utility>

namespace {

// The endpoint set is always built with this tolerance, whatever the caller's.
constexpr double kChainEndpointTolerance = 0.0001;
constexpr double kChainFarDistance = 3.402823466e38;

// Distinct points in the order first added, each with how often it was added.
struct ChainEndpoints {
  std::vector<std::pair<CFPoint, int>> points;

  // A curve whose two ends coincide counts its point twice, so it offers no free end.
  void Add(const CFPoint& p) {
    for (auto& [point, count] : points) {
      if (std::fabs(point.x - p.x) < kChainEndpointTolerance &&
          std::fabs(point.y - p.y) < kChainEndpointTolerance) {
        ++count;
        return;
      }
    }
    points.emplace_back(p, 1);
  }
};

CFPoint ChainStart(const CDrawObject& curve) {
  CFPoint p;
  curve.GetStartPoint(p);
  return p;
}

CFPoint ChainEnd(const CDrawObject& curve) {
  CFPoint p;
  curve.GetEndPoint(p);
  return p;
}

}  // namespace

int SortIntoChains(const std::vector<CDrawObject*>& curves, std::vector<CDrawObject*>& out,
                   std::vector<int>& chainLengths, double tolerance) {
  std::vector<CDrawObject*> work = curves;
  const int n = int(work.size());
  if (n > 0) {
    int last = SortChainFrom(0, work, tolerance);
    chainLengths.push_back(last + 1);
    while (last + 1 < n) {
      const int next = SortChainFrom(last + 1, work, tolerance);
      // Both positions are inclusive, so their difference is the length: with five curves, last =
      // 2 gives 3 and next = 4 then gives 4 - 2 = 2.
      chainLengths.push_back(next - last);
      last = next;
    }
  }
  out.insert(out.end(), work.begin(), work.end());
  return int(chainLengths.size());
}

int SortChainFrom(int start, std::vector<CDrawObject*>& work, double tolerance) {
  const int n = int(work.size());
  ChainEndpoints ends;
  for (int i = start; i < n; ++i) {
    ends.Add(ChainStart(*work[size_t(i)]));
    ends.Add(ChainEnd(*work[size_t(i)]));
  }
  if (ends.points.empty())
    return start;
  // The last point added only once is a free end; a closed figure has none.
  CFPoint head = ChainStart(*work[size_t(start)]);
  for (int j = 0; j < n && j < int(ends.points.size()); ++j) {
    if (ends.points[size_t(j)].second == 1) {
      head = ends.points[size_t(j)].first;
    }
  }

  int best = start;
  double bestDistance = kChainFarDistance;
  for (int i = start; i < n; ++i) {
    const double d = std::min(PointDistance(ChainStart(*work[size_t(i)]), head),
                              PointDistance(ChainEnd(*work[size_t(i)]), head));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // Swapping within the unsorted range leaves the finished chains before start in place.
  std::swap(work[size_t(start)], work[size_t(best)]);
  if (PointDistance(ChainStart(*work[size_t(start)]), head) > tolerance)
    work[size_t(start)]->Reverse();

  int last = start;
  for (int k = start + 1; k <= n - 1; ++k) {
    double distance = 0.0;
    const int found = FindNearestChainLink(k - 1, work, distance);
    if (!(distance < tolerance))
      break;
    std::swap(work[size_t(k)], work[size_t(found)]);
    last = k;
  }
  return last;
}

int FindNearestChainLink(int index, std::vector<CDrawObject*>& work, double& distance) {
  const CFPoint end = ChainEnd(*work[size_t(index)]);
  double best = kChainFarDistance;
  int bestIndex = index;
  for (int j = index + 1; j < int(work.size()); ++j) {
    const double dS = PointDistance(end, ChainStart(*work[size_t(j)]));
    const double dE = PointDistance(end, ChainEnd(*work[size_t(j)]));
    if (std::min(dS, dE) < best) {
      bestIndex = j;
      best = std::min(dS, dE);
      // A curve turned here and then beaten by a nearer one stays turned; its direction is settled
      // again when it is linked or starts a chain. With the chain ending at (10,0), a line from
      // (20,0) to (10,0) has dS = 10 and dE = 0, so it is reversed.
      if (dE < dS)
        work[size_t(j)]->Reverse();
    }
  }
  distance = best;
  return bestIndex;
}
