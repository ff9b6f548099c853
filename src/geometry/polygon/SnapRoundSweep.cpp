// The sweep of the snap-rounding step: the active edge list, the processing of events,
// and the snapping of each column of events.
#include "geometry/polygon/SnapRoundSweep.h"

#include "geometry/polygon/SweepEventQueue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Edges steeper than this are few; they are looked at in every column. Any other edge
// changes its height by at most this much across a column, so only the edges whose height
// at the column's right side lies this near a node (plus rounding) can reach it.
constexpr double kSteepSlope = 16;

bool IsSteep(const SweepEdge& e) {
  return std::abs(e.slope) > kSteepSlope;
}

// A node of the column being snapped: a distinct event height and its ring of links.
// Most nodes hold one vertex, whose ring would tie it to nothing: the first vertex waits
// without links until a second one comes.
struct ColumnNode {
  std::int32_t y;
  PolyNodeLink* ring;
  PolyVertex* single;
};

// An active edge near the place of an event of the column, and the event's height.
struct ColumnSeed {
  SweepEdge* edge;
  std::int32_t y;
};

class CSnapRoundSweep {
public:
  CSnapRoundSweep(std::span<SweepEdge> edges, PolyLinkPool& pool)
      : m_edges(edges),
        m_pool(pool),
        m_queue(edges),
        m_snappedAt(edges.size(), std::int64_t(INT32_MIN) - 1),
        m_steepIndex(edges.size(), -1) {
    m_sentinel.above = m_sentinel.below = &m_sentinel;
  }
  CSnapRoundSweep(const CSnapRoundSweep&) = delete;
  CSnapRoundSweep& operator=(const CSnapRoundSweep&) = delete;

  void Run();

private:
  void InsertActiveEdge(SweepEdge* e);
  void ProcessEvent(const SweepEvent& event);
  void CheckCrossing(SweepEdge* lower, SweepEdge* upper);
  void AddSeed(SweepEdge* e, std::int32_t y) {
    if (e != &m_sentinel)
      m_seeds.push_back({e, y});
  }

  void SnapColumn(std::int32_t x);
  void SnapRunNear(SweepEdge* seed, std::int32_t y, std::int32_t x);
  void SnapOnce(SweepEdge* e, std::int32_t x);
  void SnapEdgeInColumn(SweepEdge* e, std::int32_t x);
  void SnapVertexToNode(SweepEdge* e, ColumnNode& node, std::int32_t x);
  void AttachVertexToNode(ColumnNode& node, PolyVertex* v);
  void LinkVertexToNode(ColumnNode& node, PolyVertex* v);

  void SetHint(SweepEdge* edge, const PolyVertex* point) {
    m_hint = edge;
    m_hintX = point->x;
    m_hintY = point->y;
  }
  void AddSteep(SweepEdge* e);
  void RemoveSteep(SweepEdge* e);

  SweepEdge* EdgeAt(std::int32_t index) { return &m_edges[static_cast<std::size_t>(index)]; }
  std::size_t IndexOf(const SweepEdge* e) const { return static_cast<std::size_t>(e - m_edges.data()); }
  bool IsActive(const SweepEdge* e) const { return e->above != nullptr; }

  std::span<SweepEdge> m_edges;
  PolyLinkPool& m_pool;
  CSweepEventQueue m_queue;
  SweepEdge m_sentinel{};  // above: the lowest active edge; below: the highest

  // Where the last edge ended or began: the edge below the place it left, or itself.
  SweepEdge* m_hint = &m_sentinel;
  std::int64_t m_hintX = std::int64_t(INT32_MAX) + 1;
  std::int64_t m_hintY = 0;

  // Per edge: the last column it was snapped in, and its place among the steep edges.
  std::vector<std::int64_t> m_snappedAt;
  std::vector<std::int32_t> m_steepIndex;
  std::vector<SweepEdge*> m_steep;  // the active steep edges

  // The column being processed.
  std::vector<SweepEvent> m_batch;
  std::vector<SweepEdge*> m_removed;
  std::vector<ColumnSeed> m_seeds;
  std::vector<ColumnNode> m_nodes;
  std::vector<char> m_nodeReached;
};

void CSnapRoundSweep::AddSteep(SweepEdge* e) {
  m_steepIndex[IndexOf(e)] = static_cast<std::int32_t>(m_steep.size());
  m_steep.push_back(e);
}

void CSnapRoundSweep::RemoveSteep(SweepEdge* e) {
  const std::int32_t index = m_steepIndex[IndexOf(e)];
  SweepEdge* last = m_steep.back();
  m_steep[static_cast<std::size_t>(index)] = last;
  m_steepIndex[IndexOf(last)] = index;
  m_steep.pop_back();
  m_steepIndex[IndexOf(e)] = -1;
}

void CSnapRoundSweep::InsertActiveEdge(SweepEdge* e) {
  // The list is in order at the event's point, so the place below the first edge that e
  // does not go above can be found from any edge: from the place of an edge that ended or
  // began at the same point, when there is one, since polygon edges follow each other.
  SweepEdge* start = &m_sentinel;
  if (m_hintX == e->left->x && m_hintY == e->left->y && (m_hint == &m_sentinel || IsActive(m_hint)))
    start = m_hint;
  SweepEdge* current = nullptr;
  if (start == &m_sentinel || EdgeGoesAbove(*e, *start)) {
    current = start == &m_sentinel ? m_sentinel.above : start->above;
    while (current != &m_sentinel && EdgeGoesAbove(*e, *current))
      current = current->above;
  } else {
    current = start;
    while (current->below != &m_sentinel && !EdgeGoesAbove(*e, *current->below))
      current = current->below;
  }
  e->above = current;
  e->below = current->below;
  current->below->above = e;
  current->below = e;
  SetHint(e, e->left);
  if (IsSteep(*e))
    AddSteep(e);
}

void CSnapRoundSweep::CheckCrossing(SweepEdge* lower, SweepEdge* upper) {
  if (lower == &m_sentinel || upper == &m_sentinel || lower == upper)
    return;
  SweepCrossing crossing{};
  if (EdgeCrossing(*upper, *lower, crossing))
    m_queue.PushCrossing(crossing, static_cast<std::int32_t>(IndexOf(lower)),
                         static_cast<std::int32_t>(IndexOf(upper)));
}

void CSnapRoundSweep::ProcessEvent(const SweepEvent& event) {
  SweepEdge* first = EdgeAt(event.first);
  const std::int32_t y = EventY(event);
  switch (EventKind(event)) {
    case kEventRemove: {
      SweepEdge* below = first->below;
      SweepEdge* above = first->above;
      below->above = above;
      above->below = below;
      first->above = first->below = nullptr;
      if (m_steepIndex[IndexOf(first)] >= 0)
        RemoveSteep(first);
      m_removed.push_back(first);
      AddSeed(below, y);
      AddSeed(above, y);
      SetHint(below, first->right);
      CheckCrossing(below, above);
      break;
    }
    case kEventCrossing: {
      SweepEdge* second = EdgeAt(event.second);
      AddSeed(first, y);
      // A stale event: the two are no longer neighbours in this order.
      if (first->above != second)
        return;
      SweepEdge* below = first->below;
      SweepEdge* above = second->above;
      below->above = second;
      second->below = below;
      second->above = first;
      first->below = second;
      first->above = above;
      above->below = first;
      CheckCrossing(second->below, second);
      CheckCrossing(first, first->above);
      break;
    }
    default:
      InsertActiveEdge(first);
      AddSeed(first, y);
      CheckCrossing(first, first->above);
      CheckCrossing(first->below, first);
      break;
  }
}

void CSnapRoundSweep::Run() {
  while (!m_queue.IsEmpty()) {
    m_batch.clear();
    m_removed.clear();
    m_seeds.clear();
    do {
      m_batch.push_back(m_queue.Pop());
      ProcessEvent(m_batch.back());
    } while (!m_queue.IsEmpty() && EventX(m_queue.Peek()) == EventX(m_batch.front()));
    SnapColumn(EventX(m_batch.front()));
  }
}

// Every edge that was active when the column began, or began in it, is snapped to the
// column's nodes. Those edges are the ones active now (in order at the column's right
// side) and the ones removed in the column; of the active ones only the steep edges and
// the runs of edges around each node can reach a node.
void CSnapRoundSweep::SnapColumn(std::int32_t x) {
  m_nodes.clear();
  // A column's events mostly come in order of height already (a vertex's two ends).
  bool sorted = true;
  for (const SweepEvent& event : m_batch) {
    const std::int32_t y = EventY(event);
    if (!m_nodes.empty() && y <= m_nodes.back().y) {
      if (y == m_nodes.back().y)
        continue;
      sorted = false;
    }
    m_nodes.push_back({y, nullptr, nullptr});
  }
  if (!sorted) {
    std::sort(m_nodes.begin(), m_nodes.end(),
              [](const ColumnNode& a, const ColumnNode& b) { return a.y < b.y; });
    m_nodes.erase(std::unique(m_nodes.begin(), m_nodes.end(),
                              [](const ColumnNode& a, const ColumnNode& b) { return a.y == b.y; }),
                  m_nodes.end());
  }

  for (SweepEdge* e : m_removed)
    SnapOnce(e, x);
  for (std::size_t i = 0; i < m_steep.size(); ++i)
    SnapOnce(m_steep[i], x);

  m_nodeReached.assign(m_nodes.size(), 0);
  for (const ColumnSeed& seed : m_seeds) {
    if (!IsActive(seed.edge))
      continue;
    const auto node = std::lower_bound(m_nodes.begin(), m_nodes.end(), seed.y,
                                       [](const ColumnNode& n, std::int32_t y) { return n.y < y; });
    char& reached = m_nodeReached[static_cast<std::size_t>(node - m_nodes.begin())];
    if (reached == 0) {
      reached = 1;
      SnapRunNear(seed.edge, seed.y, x);
    }
  }
  // A node whose events left no active edge behind is searched for from the bottom.
  for (std::size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodeReached[i] == 0 && m_sentinel.above != &m_sentinel)
      SnapRunNear(m_sentinel.above, m_nodes[i].y, x);
}

// Snaps the edges that are not steep and whose height at the column's right side lies
// near y: a run of the active list, which is in order of those heights.
void CSnapRoundSweep::SnapRunNear(SweepEdge* seed, std::int32_t y, std::int32_t x) {
  const double low = y - kSteepSlope - 2;
  const double high = y + kSteepSlope + 2;
  const double right = double(x) + 0.5;
  const auto height = [right](const SweepEdge* e) { return e->leftY + (right - e->leftX) * e->slope; };
  SweepEdge* e = seed;
  while (e != &m_sentinel && (IsSteep(*e) || height(e) > high))
    e = e->below;
  while (e != &m_sentinel && (IsSteep(*e) || height(e) >= low))
    e = e->below;
  for (e = e->above; e != &m_sentinel; e = e->above) {
    if (IsSteep(*e))
      continue;
    const double h = height(e);
    if (h > high)
      break;
    if (h >= low)
      SnapOnce(e, x);
  }
}

void CSnapRoundSweep::SnapOnce(SweepEdge* e, std::int32_t x) {
  std::int64_t& snappedAt = m_snappedAt[IndexOf(e)];
  if (snappedAt == x)
    return;
  snappedAt = x;
  SnapEdgeInColumn(e, x);
}

void CSnapRoundSweep::SnapEdgeInColumn(SweepEdge* e, std::int32_t x) {
  // Most columns hold one node, a vertex, and most edges snapped there end at it: the
  // edge reaches that node and no other, so its heights across the column are not needed.
  if (m_nodes.size() == 1) {
    ColumnNode& node = m_nodes.front();
    if ((e->left->x == x && e->left->y == node.y) || (e->right->x == x && e->right->y == node.y)) {
      SnapVertexToNode(e, node, x);
      return;
    }
  }
  // Most edges looked at pass far from the column's few nodes: a look at the edge's line
  // in floating point, with a margin far above its rounding error, passes them over before
  // the exact heights are divided out.
  if (e->left->x != e->right->x) {
    const double xa = std::max(double(x) - 0.5, e->leftX);
    const double xb = std::min(double(x) + 0.5, double(e->right->x));
    const double ya = e->leftY + (xa - e->leftX) * e->slope;
    const double yb = e->leftY + (xb - e->leftX) * e->slope;
    if (std::max(ya, yb) + 1 < m_nodes.front().y || std::min(ya, yb) - 1 > m_nodes.back().y)
      return;
  }
  std::int32_t yA = 0;
  std::int32_t yB = 0;
  ColumnSpan(*e, x, yA, yB);
  if (yA <= yB) {
    auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), yA,
                               [](const ColumnNode& node, std::int32_t y) { return node.y < y; });
    for (; it != m_nodes.end() && it->y <= yB; ++it)
      SnapVertexToNode(e, *it, x);
  } else {
    auto it = std::upper_bound(m_nodes.begin(), m_nodes.end(), yA,
                               [](std::int32_t y, const ColumnNode& node) { return y < node.y; });
    while (it != m_nodes.begin() && (it - 1)->y >= yB) {
      --it;
      SnapVertexToNode(e, *it, x);
    }
  }
}

void CSnapRoundSweep::SnapVertexToNode(SweepEdge* e, ColumnNode& node, std::int32_t x) {
  PolyVertex* v = nullptr;
  if (e->left->x == x && e->left->y == node.y) {
    v = e->left;
  } else if (e->right->x == x && e->right->y == node.y) {
    v = e->right;
  } else {
    v = NewPolyVertex({x, node.y});
    v->flags = e->left->flags;
    PolyVertex* right = e->right;
    // Columns run left to right and the nodes of a column are visited along the edge,
    // so the new vertices of one edge enter the ring in their order along it.
    PolyVertex* after = e->forward ? right->prev : right;
    v->prev = after;
    v->next = after->next;
    after->next->prev = v;
    after->next = v;
    ++e->contour->count;
  }
  AttachVertexToNode(node, v);
}

void CSnapRoundSweep::AttachVertexToNode(ColumnNode& node, PolyVertex* v) {
  if (node.single == nullptr) {
    node.single = v;
    return;
  }
  if (v == node.single)
    return;
  if (node.ring == nullptr)
    LinkVertexToNode(node, node.single);
  LinkVertexToNode(node, v);
}

void CSnapRoundSweep::LinkVertexToNode(ColumnNode& node, PolyVertex* v) {
  if (v->arriving != nullptr)
    return;
  PolyNodeLink* arriving = m_pool.LinkPoolAlloc();
  PolyNodeLink* leaving = m_pool.LinkPoolAlloc();
  arriving->vertex = leaving->vertex = v;
  arriving->flags = kLinkArriving;
  if (node.ring == nullptr) {
    node.ring = leaving;
    leaving->next = leaving->prev = leaving;
  } else {
    PolyNodeLink* head = node.ring;
    leaving->next = head;
    leaving->prev = head->prev;
    head->prev->next = leaving;
    head->prev = leaving;
  }
  arriving->next = leaving;
  arriving->prev = leaving->prev;
  leaving->prev->next = arriving;
  leaving->prev = arriving;
  v->arriving = arriving;
  v->leaving = leaving;
}

}  // namespace

void SnapRoundSweep(std::span<SweepEdge> edges, PolyLinkPool& pool) {
  CSnapRoundSweep sweep(edges, pool);
  sweep.Run();
}
