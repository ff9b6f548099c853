// The records that tie together all vertices lying on one node after the snap-rounding
// sweep: one link per edge end at the node, in a circular ring, and the pool they come
// from, freed all at once when the operation ends.
#pragma once

#include "geometry/polygon/PolyContour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Link flags.
inline constexpr std::uint32_t kLinkArriving = 1u << 0;  // the edge arriving at the vertex
inline constexpr std::uint32_t kLinkSorted = 1u << 1;    // the node's ring is sorted
inline constexpr std::uint32_t kLinkFirstOperand = 1u << 2;

struct PolyNodeLink {
  PolyNodeLink* next;  // counter-clockwise once the ring is sorted
  PolyNodeLink* prev;
  PolyVertex* vertex;
  // From the node to the far end of the link's edge.
  std::int64_t dx;
  std::int64_t dy;
  std::uint32_t flags;
};

inline bool IsArriving(const PolyNodeLink* link) {
  return (link->flags & kLinkArriving) != 0;
}
inline bool IsLinkFirstOperand(const PolyNodeLink* link) {
  return (link->flags & kLinkFirstOperand) != 0;
}
// The vertex whose flags word holds the label of the link's edge.
inline PolyVertex* EdgeStart(const PolyNodeLink* link) {
  return IsArriving(link) ? link->vertex->prev : link->vertex;
}
// The vertex forgets the link.
inline void DetachLink(PolyNodeLink* link) {
  if (IsArriving(link))
    link->vertex->arriving = nullptr;
  else
    link->vertex->leaving = nullptr;
}

// Links are never returned one by one: the pool gives back all its blocks at once. A few
// spare blocks stay with the program between operations.
class PolyLinkPool {
public:
  PolyLinkPool() = default;
  PolyLinkPool(const PolyLinkPool&) = delete;
  PolyLinkPool& operator=(const PolyLinkPool&) = delete;
  ~PolyLinkPool() { LinkPoolFree(); }

  // A zeroed link; error 1 when a block cannot be allocated.
  PolyNodeLink* LinkPoolAlloc() {
    if (m_used == kBlockSize)
      NewBlock();
    PolyNodeLink* link = &m_blocks.back()[m_used++];
    *link = PolyNodeLink{};
    return link;
  }
  // Gives back every block.
  void LinkPoolFree();

  static constexpr std::size_t kBlockSize = 4096;

private:
  void NewBlock();

  std::vector<std::unique_ptr<PolyNodeLink[]>> m_blocks;
  std::size_t m_used = kBlockSize;  // links taken from the last block
};
