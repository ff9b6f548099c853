// Event queue of the snap-rounding sweep.
#include "geometry/polygon/SweepEventQueue.h"

#include <algorithm>

namespace {

struct LaterEvent {
  bool operator()(const SweepEvent& a, const SweepEvent& b) const { return CompareEvents(a, b) > 0; }
};

}  // namespace

CSweepEventQueue::CSweepEventQueue(std::span<const SweepEdge> edges) {
  m_ends.reserve(2 * edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const SweepEdge& e = edges[k];
    const auto index = static_cast<std::int32_t>(k);
    m_ends.push_back(KeyOf(MakeSweepEvent(e.left->x, 0, e.left->y, 0, kEventInsert,
                                          static_cast<std::uint32_t>(2 * k), index, -1)));
    m_ends.push_back(KeyOf(MakeSweepEvent(e.right->x, 0, e.right->y, 0, kEventRemove,
                                          static_cast<std::uint32_t>(2 * k + 1), index, -1)));
  }
  m_nextSequence = static_cast<std::uint32_t>(m_ends.size());
  std::sort(m_ends.begin(), m_ends.end());
}

SweepEvent CSweepEventQueue::PopCrossing() {
  std::pop_heap(m_crossings.begin(), m_crossings.end(), LaterEvent());
  const SweepEvent event = m_crossings.back();
  m_crossings.pop_back();
  return event;
}

void CSweepEventQueue::PushCrossing(const SweepCrossing& c, std::int32_t lower, std::int32_t upper) {
  m_crossings.push_back(
      MakeSweepEvent(c.x, c.xSign, c.y, c.ySign, kEventCrossing, m_nextSequence++, lower, upper));
  std::push_heap(m_crossings.begin(), m_crossings.end(), LaterEvent());
}
