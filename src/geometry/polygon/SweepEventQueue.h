// The event queue of the snap-rounding sweep: the edge ends, sorted once, merged with a
// heap of the crossings found on the way. Events come out smallest first.
#pragma once

#include "geometry/polygon/PolyArithmetic.h"
#include "geometry/polygon/SweepGeometry.h"

#include <cstddef>
#include <span>
#include <vector>

class CSweepEventQueue {
public:
  // An insert event at the left end and a remove event at the right end of every edge.
  explicit CSweepEventQueue(std::span<const SweepEdge> edges);

  [[nodiscard]] bool IsEmpty() const { return m_nextEnd == m_ends.size() && m_crossings.empty(); }
  [[nodiscard]] SweepEvent Peek() const {
    return EndComesFirst() ? EndEvent(m_nextEnd) : m_crossings.front();
  }
  SweepEvent Pop() { return EndComesFirst() ? EndEvent(m_nextEnd++) : PopCrossing(); }
  // Numbers the crossing after every event pushed so far.
  void PushCrossing(const SweepCrossing& crossing, std::int32_t lower, std::int32_t upper);

private:
  SweepEvent PopCrossing();
  // Sorts m_ends by merging the runs they already form.
  void SortEnds();
  // Below this many runs, or with runs this long on average, the runs are merged.
  static constexpr std::size_t kMostEndRuns = 64;
  static constexpr std::size_t kShortestMergedRun = 8;

  // The edge ends are sorted as bare keys; the k-th edge's events carry the sequence
  // numbers 2k and 2k + 1, which name the edge again.
  using Key = PolyUInt128;
  static Key KeyOf(const SweepEvent& e) { return (Key(e.keyHigh) << 64) | e.keyLow; }
  [[nodiscard]] SweepEvent EndEvent(std::size_t i) const {
    SweepEvent e;
    e.keyHigh = static_cast<std::uint64_t>(m_ends[i] >> 64);
    e.keyLow = static_cast<std::uint64_t>(m_ends[i]);
    e.first = static_cast<std::int32_t>(EventSequence(e) / 2);
    e.second = -1;
    return e;
  }
  [[nodiscard]] bool EndComesFirst() const {
    return m_nextEnd < m_ends.size() &&
           (m_crossings.empty() || m_ends[m_nextEnd] < KeyOf(m_crossings.front()));
  }

  std::vector<Key> m_ends;
  std::size_t m_nextEnd = 0;
  std::vector<SweepEvent> m_crossings;
  std::uint32_t m_nextSequence = 0;
};
