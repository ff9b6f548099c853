// Edge and contour labels relative to the other operand.
#include "geometry/polygon/PolyLabels.h"

#include "geometry/polygon/PolyArithmetic.h"

// Decides where the edges and contours of one operand lie with respect to the other, as labels
// from which the operation rules pick the result's boundary. ResetLabels wipes flags, links and
// partners, so it must run before the node rings are built; LabelContours needs the crossed marks
// set when those rings were sorted. Crossed contours are labelled from the rings where a link
// exists, and otherwise from the previous edge or PointInOperand. An edge's label sits in the
// flags of its start vertex.
bool PointInOperand(PolyPoint p, const PolyRegion* operand) {
  bool inside = false;
  ForEachRegion(operand, [&](const PolyRegion* region) {
    ForEachContour(region, [&](const PolyContour* c) {
      // The top is excluded to match the half-open tests below: no edge of a contour ending at p.y
      // can count there.
      if (p.y < c->minY || p.y >= c->maxY)
        return;
      const PolyVertex* v = c->first;
      do {
        const PolyVertex* w = v->prev;
        const bool rising = v->y <= p.y && p.y < w->y;
        const bool falling = w->y <= p.y && p.y < v->y;
        if ((rising || falling) && EdgeLabel(w) != kEdgeCoincidingSameOperand) {
          const PolyInt128 left = Mul(std::int64_t(p.y) - v->y, std::int64_t(w->x) - v->x);
          const PolyInt128 right = Mul(std::int64_t(w->y) - v->y, std::int64_t(p.x) - v->x);
          // Counts crossings right of p; a falling edge has negative height, which turns the
          // comparison round. With v (4,4), w (0,0) and p (1,2), right 12 > left 8, so the
          // crossing at x = 2 counts.
          if (rising ? right < left : right > left)
            inside = !inside;
        }
        v = v->next;
      } while (v != c->first);
    });
  });
  return inside;
}

void ResetLabels(PolyRegion* operand, bool firstOperand) {
  ForEachRegion(operand, [&](PolyRegion* region) {
    ForEachContour(region, [&](PolyContour* contour) {
      SetContourLabel(contour, kContourUndecided);
      ForEachVertex(contour, [&](PolyVertex* v) {
        v->flags = kEdgeUnlabelled | (firstOperand ? kPolyFirstOperand : 0u);
        v->arriving = v->leaving = nullptr;
        v->partner = nullptr;
      });
    });
  });
}

bool MarkSharedEdge(PolyNodeLink* a, PolyNodeLink* b) {
  if (a->dx != b->dx || a->dy != b->dy)
    return false;
  const std::uint32_t label = IsArriving(a) == IsArriving(b) ? kEdgeSharedSameWay : kEdgeSharedOppositeWay;
  PolyVertex* startA = EdgeStart(a);
  PolyVertex* startB = EdgeStart(b);
  SetEdgeLabel(startA, label);
  SetEdgeLabel(startB, label);
  // Tracing one of the two edges marks the other visited through partner.
  startA->partner = startB;
  startB->partner = startA;
  return true;
}

bool LabelEdgeAtNode(PolyNodeLink* link, PolyVertex* p) {
  const bool first = IsLinkFirstOperand(link);
  PolyNodeLink* q = link->next;
  while (q != link && IsLinkFirstOperand(q) == first)
    q = q->next;
  if (q == link)
    return false;
  PolyNodeLink* r = link->prev;
  // Needs no end-of-ring check, since q has shown that the other operand has a link here.
  while (IsLinkFirstOperand(r) == first)
    r = r->prev;
  if (MarkSharedEdge(q, link) || MarkSharedEdge(r, link))
    return true;
  // The other operand's interior lies counter-clockwise from its leaving edge to its
  // arriving edge.
  SetEdgeLabel(p, IsArriving(q) && !IsArriving(r) ? kEdgeInside : kEdgeOutside);
  return true;
}

void LabelContourEdges(const PolyRegion* other, PolyContour* contour) {
  ForEachVertex(contour, [&](PolyVertex* p) {
    if (EdgeLabel(p) != kEdgeUnlabelled)
      return;
    PolyNodeLink* link = p->leaving != nullptr ? p->leaving : p->next->arriving;
    if (link != nullptr && LabelEdgeAtNode(link, p))
      return;
    // Without a node at either end nothing separates this edge from the previous one, so the label
    // carries over. A coinciding edge says nothing about the other operand, and the first edge
    // visited may follow an unlabelled one; both need the point test.
    const std::uint32_t previous = EdgeLabel(p->prev);
    if (previous == kEdgeCoincidingSameOperand || previous == kEdgeUnlabelled)
      SetEdgeLabel(p, PointInOperand(PointOf(p), other) ? kEdgeInside : kEdgeOutside);
    else
      SetEdgeLabel(p, previous);
  });
}

void LabelContours(const PolyRegion* other, PolyRegion* operand) {
  ForEachRegion(operand, [&](PolyRegion* region) {
    ForEachContour(region, [&](PolyContour* contour) {
      if (ContourLabel(contour) == kContourCrossed)
        LabelContourEdges(other, contour);
      else
        SetContourLabel(contour,
                        PointInOperand(PointOf(contour->first), other) ? kContourInside : kContourOutside);
    });
  });
}
