// Assembly of a boolean operation's result: the operation's rules pick edges and whole
// contours, the picked edges are traced into closed contours across the nodes, and the
// contours are sorted into regions.
#pragma once

#include "geometry/polygon/PolyRegion.h"

// Whether an edge (given by its start vertex) or an uncrossed contour belongs to the
// result, and whether it is traversed backward there.
using PolyEdgeRule = bool (*)(const PolyVertex* start, bool& backward);
using PolyContourRule = bool (*)(const PolyContour* contour, bool& backward);

bool IntersectEdgeRule(const PolyVertex* start, bool& backward);
bool SubtractEdgeRule(const PolyVertex* start, bool& backward);
bool IntersectContourRule(const PolyContour* contour, bool& backward);
bool SubtractContourRule(const PolyContour* contour, bool& backward);

// The rules of operation 0 (intersection) and 1 (difference, first minus second).
struct PolyOperationRules {
  PolyEdgeRule edge;
  PolyContourRule contour;
};
PolyOperationRules RulesOfOperation(int operation);

// The vertex to go on from after arriving at v: where v lies on a node, the first edge
// clockwise around it that the rule takes (backward may change); v itself otherwise.
PolyVertex* NextResultVertex(PolyEdgeRule rule, PolyVertex* v, bool& backward);
// Follows taken edges from start until an edge already in the result comes up.
PolyContour* TraceResultContour(bool backward, PolyVertex* start, PolyEdgeRule rule);
// The result contours of one contour of an operand go to the result list or, as holes,
// to the pending list.
void CollectContour(const PolyOperationRules& rules, PolyContour* contour, PolyRegion*& result,
                    PolyContour*& pendingHoles);
void CollectRegionList(const PolyOperationRules& rules, PolyRegion* operand, PolyRegion*& result,
                       PolyContour*& pendingHoles);
