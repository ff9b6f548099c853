// Edge and contour rules of the operations, result tracing and collection.
#include "geometry/polygon/PolyResultAssembly.h"

#include "geometry/polygon/PolyNodeLink.h"

// Turns labelled operands into result contours. CollectRegionList hands each contour to
// CollectContour, which copies uncrossed contours whole and traces crossed ones edge by edge,
// changing contour at nodes through NextResultVertex. The rules say which edges or contours belong
// to the result and whether they run backward. Visited flags on both operands keep a traced edge
// from starting a second contour, so labels and rings must be complete first. Clockwise results
// collect in pendingHoles for later insertion.
bool IntersectEdgeRule(const PolyVertex* start, bool& backward) {
  const std::uint32_t label = EdgeLabel(start);
  backward = false;
  // Edges shared the opposite way have the two interiors on opposite sides, so they bound no
  // common area.
  return label == kEdgeInside || label == kEdgeSharedSameWay;
}

bool SubtractEdgeRule(const PolyVertex* start, bool& backward) {
  const std::uint32_t label = EdgeLabel(start);
  if (IsFirstOperand(start)) {
    backward = false;
    return label == kEdgeOutside || label == kEdgeSharedOppositeWay;
  }
  // What remains of the first operand lies right of the second's edges, so they are walked in
  // reverse to keep the result on the left.
  backward = true;
  return label == kEdgeInside || label == kEdgeSharedOppositeWay;
}

bool IntersectContourRule(const PolyContour* contour, bool& backward) {
  backward = false;
  return ContourLabel(contour) == kContourInside;
}

bool SubtractContourRule(const PolyContour* contour, bool& backward) {
  if (IsFirstOperand(contour->first)) {
    backward = false;
    return ContourLabel(contour) == kContourOutside;
  }
  // Reversal turns an outer contour of the second operand into a hole, and a hole of it into an
  // island.
  backward = true;
  return ContourLabel(contour) == kContourInside;
}

PolyOperationRules RulesOfOperation(int operation) {
  if (operation == 0)
    return {IntersectEdgeRule, IntersectContourRule};
  return {SubtractEdgeRule, SubtractContourRule};
}

PolyVertex* NextResultVertex(PolyEdgeRule rule, PolyVertex* v, bool& backward) {
  // The link of the edge just walked: going backward, v is reached along its own leaving edge.
  // Without a link the walk stays on its contour.
  PolyNodeLink* link = backward ? v->leaving : v->arriving;
  if (link == nullptr)
    return v;
  // The result lies left of each result edge, so the first result edge met clockwise
  // from the one just traversed leaves the node.
  for (PolyNodeLink* l = link->prev; l != link; l = l->prev) {
    // A shared edge's twin would lead straight back along the same segment.
    if (l->dx == link->dx && l->dy == link->dy)
      continue;
    bool d = false;
    if (rule(EdgeStart(l), d)) {
      backward = d;
      return l->vertex;
    }
  }
  return v;
}

PolyContour* TraceResultContour(bool backward, PolyVertex* start, PolyEdgeRule rule) {
  PolyVertex* p = start;
  // e is the start vertex of the edge being walked, where its flags are kept; backward that is
  // p->prev.
  PolyVertex* e = backward ? p->prev : p;
  PolyContourPtr contour(NewContour(PointOf(p)));
  for (;;) {
    e->flags |= kPolyVisited;
    const std::uint32_t label = EdgeLabel(e);
    if ((label == kEdgeSharedSameWay || label == kEdgeSharedOppositeWay) && e->partner != nullptr)
      e->partner->flags |= kPolyVisited;
    p = backward ? p->prev : p->next;
    p = NextResultVertex(rule, p, backward);
    e = backward ? p->prev : p;
    // Each pass marks one more edge, so the loop ends; the closing point is not appended because
    // NewContour already holds it.
    if (IsVisited(e))
      break;
    PolyContour* c = contour.get();
    AppendVertex(c, PointOf(p));
  }
  return contour.release();
}

void CollectContour(const PolyOperationRules& rules, PolyContour* contour, PolyRegion*& result,
                    PolyContour*& pendingHoles) {
  const auto place = [&](PolyContourPtr traced) {
    if (!PrepareContour(traced.get()))
      return;
    // Released only after placing, so a throw still frees the contour.
    PlaceResultContour(traced.get(), result, pendingHoles);
    traced.release();
  };
  if (ContourLabel(contour) == kContourCrossed) {
    ForEachVertex(contour, [&](PolyVertex* r) {
      bool backward = false;
      if (IsVisited(r) || !rules.edge(r, backward))
        return;
      // A backward walk over r's edge begins at its far end, r->next.
      place(PolyContourPtr(TraceResultContour(backward, backward ? r->next : r, rules.edge)));
    });
    return;
  }
  bool backward = false;
  if (!rules.contour(contour, backward))
    return;
  PolyContourPtr copy(CopyContour(contour));
  if (!PrepareContour(copy.get()))
    return;
  // Must precede placing, which tells outer contours from holes by orientation.
  if (backward)
    ReverseContour(copy.get());
  PlaceResultContour(copy.get(), result, pendingHoles);
  copy.release();
}

void CollectRegionList(const PolyOperationRules& rules, PolyRegion* operand, PolyRegion*& result,
                       PolyContour*& pendingHoles) {
  ForEachRegion(operand, [&](PolyRegion* region) {
    ForEachContour(region,
                   [&](PolyContour* contour) { CollectContour(rules, contour, result, pendingHoles); });
  });
}
