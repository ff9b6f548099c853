// Event queue of the snap-rounding sweep.
#include "geometry/polygon/SweepEventQueue.h"

#include <algorithm>

namespace {

// Merges the sorted runs [a, b) and [b, end) into out; the choice is made without a
// branch, since the two runs interleave unpredictably.
template <class Key>
void MergeRuns(const Key* a, const Key* b, const Key* end, Key* out) {
  const Key* const aEnd = b;
  while (a != aEnd && b != end) {
    const bool takeB = *b < *a;
    *out++ = takeB ? *b : *a;
    b += takeB ? 1 : 0;
    a += takeB ? 0 : 1;
  }
  out = std::copy(a, aEnd, out);
  std::copy(b, end, out);
}

struct LaterEvent {
  bool operator()(const SweepEvent& a, const SweepEvent& b) const { return CompareEvents(a, b) > 0; }
};

}  // namespace

CSweepEventQueue::CSweepEventQueue(std::span<const SweepEdge> edges) {
  m_ends.reserve(2 * edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const SweepEdge& e = edges[k];
    const auto index = static_cast<std::int32_t>(k);
    const Key insert = KeyOf(MakeSweepEvent(e.left->x, 0, e.left->y, 0, kEventInsert,
                                            static_cast<std::uint32_t>(2 * k), index, -1));
    const Key remove = KeyOf(MakeSweepEvent(e.right->x, 0, e.right->y, 0, kEventRemove,
                                            static_cast<std::uint32_t>(2 * k + 1), index, -1));
    // In ring order the ends of an edge running left come out descending, as do those of
    // the next one along: a contour gives long ascending and descending runs.
    if (e.forward) {
      m_ends.push_back(insert);
      m_ends.push_back(remove);
    } else {
      m_ends.push_back(remove);
      m_ends.push_back(insert);
    }
  }
  m_nextSequence = static_cast<std::uint32_t>(m_ends.size());
  SortEnds();
}

void CSweepEventQueue::SortEnds() {
  // The keys are distinct, so merging the runs gives exactly what a sort gives. Runs are
  // found first; where they are short (no ring order) a plain sort is faster.
  const std::size_t n = m_ends.size();
  std::vector<std::size_t> runs;  // run starts, then n
  for (std::size_t i = 0; i < n;) {
    runs.push_back(i);
    std::size_t j = i + 1;
    if (j < n && m_ends[j] < m_ends[i]) {
      while (j < n && m_ends[j] < m_ends[j - 1])
        ++j;
      std::reverse(m_ends.begin() + std::ptrdiff_t(i), m_ends.begin() + std::ptrdiff_t(j));
    } else {
      while (j < n && m_ends[j - 1] < m_ends[j])
        ++j;
    }
    if (runs.size() > kMostEndRuns && runs.size() * kShortestMergedRun > n) {
      std::sort(m_ends.begin(), m_ends.end());
      return;
    }
    i = j;
  }
  runs.push_back(n);
  // Neighbouring runs merged pairwise, back and forth between two arrays.
  std::vector<Key> other(n);
  std::vector<std::size_t> merged;
  while (runs.size() > 2) {
    merged.clear();
    std::size_t r = 0;
    for (; r + 2 < runs.size(); r += 2) {
      merged.push_back(runs[r]);
      MergeRuns(m_ends.data() + runs[r], m_ends.data() + runs[r + 1], m_ends.data() + runs[r + 2],
                other.data() + runs[r]);
    }
    if (r + 1 < runs.size()) {
      merged.push_back(runs[r]);
      std::copy(m_ends.begin() + std::ptrdiff_t(runs[r]), m_ends.end(), other.begin() + std::ptrdiff_t(runs[r]));
    }
    merged.push_back(n);
    runs.swap(merged);
    m_ends.swap(other);
  }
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
