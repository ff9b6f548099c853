// Sorting of node rings and removal of coinciding edges of one operand.
#include "geometry/polygon/PolyNodes.h"

#include "geometry/polygon/PolyArithmetic.h"

#include <algorithm>
#include <vector>

namespace {

int Quadrant(std::int64_t dx, std::int64_t dy) {
  if (dx > 0 && dy >= 0)
    return 0;
  if (dx <= 0 && dy > 0)
    return 1;
  if (dx < 0 && dy <= 0)
    return 2;
  if (dx >= 0 && dy < 0)
    return 3;
  return 4;  // no direction: a zero-length edge
}

bool SameDirection(const PolyNodeLink* a, const PolyNodeLink* b) {
  return a->dx == b->dx && a->dy == b->dy;
}

// The link of the same edge at its other end.
PolyNodeLink* FarEndLink(const PolyNodeLink* link) {
  return IsArriving(link) ? link->vertex->prev->leaving : link->vertex->next->arriving;
}

// Takes a coinciding edge out at both its ends. Where three or more edges of one operand
// share a segment, each end pairs them off; taking the pair out at the far end as well
// keeps the two ends from pairing them differently.
void RemoveCoincidingEdge(PolyNodeLink* link) {
  SetEdgeLabel(EdgeStart(link), kEdgeCoincidingSameOperand);
  DetachLink(link);
  PolyNodeLink* far = FarEndLink(link);
  if (far == nullptr || PointOf(far->vertex) == PointOf(link->vertex))
    return;
  far->prev->next = far->next;
  far->next->prev = far->prev;
  far->next = far->prev = far;
  DetachLink(far);
}

// Lists reused from node to node.
struct NodeScratch {
  std::vector<PolyNodeLink*> links;
  std::vector<PolyNodeLink*> arriving;
  std::vector<PolyNodeLink*> leaving;
};

// Sorts the ring that holds start; the node keeps a ring only while it ties edges of
// more than one vertex together.
void SortNodeLinks(PolyNodeLink* start, PolyContour* contour, NodeScratch& scratch) {
  std::vector<PolyNodeLink*>& links = scratch.links;
  std::vector<PolyNodeLink*>& arriving = scratch.arriving;
  std::vector<PolyNodeLink*>& leaving = scratch.leaving;
  links.clear();
  PolyNodeLink* link = start;
  do {
    const PolyVertex* v = link->vertex;
    const PolyVertex* farEnd = IsArriving(link) ? v->prev : v->next;
    link->dx = std::int64_t(farEnd->x) - v->x;
    link->dy = std::int64_t(farEnd->y) - v->y;
    if (IsFirstOperand(v))
      link->flags |= kLinkFirstOperand;
    links.push_back(link);
    link = link->next;
  } while (link != start);

  std::stable_sort(links.begin(), links.end(),
                   [](const PolyNodeLink* a, const PolyNodeLink* b) { return CompareLinkAngles(a, b) < 0; });

  // Edges of one operand on the same segment bound nothing where they run opposite ways:
  // each edge running to the node cancels one running away from it. Edges left over that
  // run the same way cancel in pairs too. The links of one direction and operand stand
  // together after the sort.
  std::size_t kept = 0;
  for (std::size_t begin = 0; begin < links.size();) {
    std::size_t end = begin + 1;
    while (end < links.size() && SameDirection(links[begin], links[end]) &&
           IsLinkFirstOperand(links[begin]) == IsLinkFirstOperand(links[end]))
      ++end;
    if (end - begin >= 2) {
      arriving.clear();
      leaving.clear();
      for (std::size_t i = begin; i < end; ++i)
        (IsArriving(links[i]) ? arriving : leaving).push_back(links[i]);
      std::vector<PolyNodeLink*>& rest = arriving.size() > leaving.size() ? arriving : leaving;
      const std::size_t opposite = std::min(arriving.size(), leaving.size());
      const std::size_t removed = 2 * opposite + 2 * ((rest.size() - opposite) / 2);
      for (std::size_t i = 0; i < opposite; ++i) {
        RemoveCoincidingEdge(arriving[i]);
        RemoveCoincidingEdge(leaving[i]);
      }
      for (std::size_t i = opposite; i + 1 < rest.size(); i += 2) {
        RemoveCoincidingEdge(rest[i]);
        RemoveCoincidingEdge(rest[i + 1]);
      }
      if (removed < end - begin)
        links[kept++] = rest.back();
      SetContourLabel(contour, kContourCrossed);
    } else {
      links[kept++] = links[begin];
    }
    begin = end;
  }
  links.resize(kept);

  // Two links left by coinciding edges still tell how the boundary goes on around the
  // node, so the result can pass by the removed edges.
  if (kept >= 3 || (kept == 2 && links[0]->vertex != links[1]->vertex)) {
    SetContourLabel(contour, kContourCrossed);
    for (std::size_t i = 0; i < kept; ++i) {
      links[i]->flags |= kLinkSorted;
      links[i]->next = links[(i + 1) % kept];
      links[i]->prev = links[(i + kept - 1) % kept];
    }
  } else {
    for (PolyNodeLink* l : links)
      DetachLink(l);
  }
}

}  // namespace

int CompareLinkAngles(const PolyNodeLink* a, const PolyNodeLink* b) {
  const int qa = Quadrant(a->dx, a->dy);
  const int qb = Quadrant(b->dx, b->dy);
  if (qa != qb)
    return qa < qb ? -1 : 1;
  const int turn = SignOf(Cross(b->dx, b->dy, a->dx, a->dy));
  if (turn != 0)
    return turn;
  const bool aFirst = IsLinkFirstOperand(a);
  if (aFirst == IsLinkFirstOperand(b))
    return 0;
  return aFirst ? 1 : -1;
}

void BuildNodes(PolyRegion* operand) {
  NodeScratch scratch;
  ForEachRegion(operand, [&](PolyRegion* region) {
    ForEachContour(region, [&](PolyContour* contour) {
      ForEachVertex(contour, [&](PolyVertex* v) {
        // A contour with coinciding edges is labelled edge by edge, so that they stay out.
        if (EdgeLabel(v) == kEdgeCoincidingSameOperand || EdgeLabel(v->prev) == kEdgeCoincidingSameOperand)
          SetContourLabel(contour, kContourCrossed);
        if (v->arriving == nullptr && v->leaving == nullptr)
          return;
        if (v->arriving != nullptr && v->leaving != nullptr && v->arriving->next == v->leaving &&
            v->leaving->next == v->arriving) {
          // A plain vertex: nothing else lies on its node.
          v->arriving = v->leaving = nullptr;
          return;
        }
        PolyNodeLink* start = v->arriving != nullptr ? v->arriving : v->leaving;
        if ((start->flags & kLinkSorted) != 0) {
          SetContourLabel(contour, kContourCrossed);
          return;
        }
        SortNodeLinks(start, contour, scratch);
      });
    });
  });
}
