// The closed-boundary search around a seed point: the smallest closed loop of object
// pieces around the seed (the outer boundary) and the closed loops inside it (the
// islands). Works on clones; the caller's objects never change.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QString>

#include <memory>
#include <vector>

class CDrawObject;

// What the search hands back besides the loops.
struct SeedBoundaryReport {
  // Empty, or the smallest gap of an incomplete path in the display unit.
  QString message;
  // The most nearly closed incomplete path's last piece: its grown extents, its end
  // point and a clone of it (null when none was recorded).
  CFRect zoomRect;
  CFPoint endPoint;
  std::unique_ptr<CDrawObject> lastEntity;
  // 1 when Escape stopped the search.
  int cancelled = 0;
};

// True when a loop around the seed was found: outer gets its pieces in walk order,
// islands one array per island (both emptied first, clones). keepNestedIslands 0
// drops islands that lie inside other islands. The gap tolerance is the
// SeedFillGapTol setting (at least 0.001) unless one is given.
bool FindSeedBoundary(CDrawObjectArray& outer, std::vector<CDrawObjectArray>& islands,
                      const CDrawObjectPtrArray& objects, CFPoint seed, SeedBoundaryReport& report,
                      int keepNestedIslands, double gapTolerance = -1.0);

// The point lies inside the loop: in its extents (border included) and by the angle
// sum over its polygon (lines by their ends, other pieces every 0.05 of parameter).
bool LoopContainsPoint(const CDrawObjectPtrArray& loop, CFPoint p);
