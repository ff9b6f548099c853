// Closed loops from loose object lists: splitting into closed chains, which loop lies
// inside which, the islands of an outer boundary, a label point inside a loop, and
// inside tests against object loops and boundary segments. The caller's objects keep
// their geometry (chaining may reorder a working copy of the list and reverse objects).
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <utility>
#include <vector>

class CDrawObject;

// The most loops the island search fills.
inline constexpr int kMaxLoops = 1024;

// Number of objects of each loop of a loop list, in order.
using IntArray = std::vector<int>;
// A boundary segment: start and end.
using BoundarySegment = std::pair<CFPoint, CFPoint>;

// Appends every closed chain of the input to the output list and its object count to
// the sizes (emptied first). A chain closes within kChainGapTolerance whatever
// gapTolerance says.
void SplitIntoClosedChains(const CDrawObjectPtrArray& input, CDrawObjectPtrArray& output, IntArray& sizes,
                           double gapTolerance);
// The first closed chain of the input into result (emptied first), growing rect by its
// objects' extents; neither changes when there is none.
void FirstClosedChain(CFRect& rect, CDrawObjectPtrArray& result, const CDrawObjectPtrArray& input,
                      double gapTolerance);
// The first closed chain into loop [index] with its rectangle, and index + 1, while
// index + 1 stays below kMaxLoops. The vectors grow to hold index when needed.
void AppendFirstClosedChain(int& index, std::vector<CFRect>& rects, std::vector<CDrawObjectPtrArray>& loops,
                            const CDrawObjectPtrArray& input, double gapTolerance);
// Replaces the list by its first closed chain; true when that is a single circle or
// ellipse or its ends are closer than gapTolerance.
bool IsClosedLoop(CDrawObjectPtrArray& list, double gapTolerance);
// The point lies inside the first closed chain of the list (which replaces the list).
bool PointInsideObjects(CDrawObjectPtrArray& list, CFPoint p, double gapTolerance);
// Every point of the inner loop lies in the outer rectangle and the outer loop's polygon.
bool IsLoopInsideLoop(const CDrawObjectPtrArray& outer, const CFRect& outerRect,
                      const CDrawObjectPtrArray& inner, const CFRect& innerRect);
// How many other loops contain loop [index].
int CountContainingLoops(const std::vector<CDrawObjectPtrArray>& loops, const std::vector<CFRect>& rects,
                         int loopCount, int index);
// Result (emptied first) holds clones of the outer loop, then of every loop inside it
// that lies inside no other such loop, with their sizes. The result owns the clones.
int SelectIslands(CDrawObjectArray& result, IntArray& resultSizes, const CFRect& outerRect,
                  const CDrawObjectPtrArray& outer, int loopCount, const std::vector<CFRect>& rects,
                  const std::vector<CDrawObjectPtrArray>& loops);
// The area centroid of the loop's polygon (a circle's centre; (0, 0) for none).
CFPoint LoopLabelPoint(const CDrawObjectPtrArray& loop);
CFPoint FirstLoopLabelPoint(const CDrawObjectPtrArray& list, const IntArray& sizes);
// Crossing rule with half-open edges: true strictly inside the boundary.
bool PointInSegmentBoundary(const std::vector<BoundarySegment>& segments, CFPoint p);
// The object's point at parameter 0.50505 lies inside the boundary.
bool IsObjectInsideSegments(const std::vector<BoundarySegment>& segments, CDrawObject* object);
