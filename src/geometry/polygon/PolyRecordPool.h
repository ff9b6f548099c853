// Storage of the engine's small records (vertices, contours, regions): zero-filled
// records taken from blocks and given back to a free list, so building and tracing
// large polygons costs no allocation per vertex. The engine runs on one thread.
#pragma once

#include "geometry/polygon/PolyError.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

template <class T>
class CPolyRecordPool {
  static_assert(std::is_trivially_destructible_v<T>, "records are released without destructors");

public:
  CPolyRecordPool() = default;
  CPolyRecordPool(const CPolyRecordPool&) = delete;
  CPolyRecordPool& operator=(const CPolyRecordPool&) = delete;

  // A zero-filled record; error 1 when no block can be allocated.
  T* Take() {
    Slot* slot = m_free;
    if (slot != nullptr)
      m_free = slot->nextFree;
    else
      slot = Unused();
    ++m_live;
    return ::new (static_cast<void*>(slot->storage)) T{};
  }

  void Give(T* record) {
    Slot* slot = ::new (static_cast<void*>(record)) Slot;
    slot->nextFree = m_free;
    m_free = slot;
    if (--m_live == 0)
      Shrink();
  }

  [[nodiscard]] std::size_t LiveCount() const { return m_live; }

private:
  union Slot {
    Slot* nextFree;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  static constexpr std::size_t kFirstBlock = 64;
  static constexpr std::size_t kLargestBlock = 65536;
  static constexpr std::size_t kRetainedRecords = 65536;

  // The next record never taken since the pool was last empty, block after block, so
  // that an operation's records lie side by side whatever the ones before left behind.
  Slot* Unused() {
    while (m_fresh < m_blocks.size() && m_freshUsed == m_blockSizes[m_fresh]) {
      ++m_fresh;
      m_freshUsed = 0;
    }
    if (m_fresh == m_blocks.size())
      Grow();
    return &m_blocks[m_fresh][m_freshUsed++];
  }

  void Grow() {
    const std::size_t size =
        m_blocks.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * m_blockSizes.back());
    try {
      m_blocks.reserve(m_blocks.size() + 1);
      m_blockSizes.reserve(m_blocks.size() + 1);
      m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(size));
    } catch (const std::bad_alloc&) {
      throw CPolyEngineError(kPolyOutOfMemory);
    }
    m_blockSizes.push_back(size);
    m_fresh = m_blocks.size() - 1;
    m_freshUsed = 0;
  }

  // Once every record is back, the first blocks are kept for the next operation (so
  // that it does not fault its memory in again) and the rest goes back to the system;
  // the next operation takes the kept records from the first one on.
  void Shrink() {
    std::size_t keep = 0;
    std::size_t kept = 0;
    while (keep < m_blocks.size() && kept + m_blockSizes[keep] <= kRetainedRecords)
      kept += m_blockSizes[keep++];
    m_blocks.resize(keep);
    m_blockSizes.resize(keep);
    m_free = nullptr;
    m_fresh = 0;
    m_freshUsed = 0;
  }

  std::vector<std::unique_ptr<Slot[]>> m_blocks;
  std::vector<std::size_t> m_blockSizes;
  Slot* m_free = nullptr;
  // Where the records never taken since the pool was last empty begin.
  std::size_t m_fresh = 0;
  std::size_t m_freshUsed = 0;
  std::size_t m_live = 0;
};
