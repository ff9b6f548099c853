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
    if (m_free == nullptr)
      Grow();
    Slot* slot = m_free;
    m_free = slot->nextFree;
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
    Slot* block = m_blocks.back().get();
    for (std::size_t i = size; i-- > 0;) {
      block[i].nextFree = m_free;
      m_free = &block[i];
    }
  }

  // Once every record is back, the first blocks are kept for the next operation (so
  // that it does not fault its memory in again) and the rest goes back to the system.
  void Shrink() {
    std::size_t keep = 0;
    std::size_t kept = 0;
    while (keep < m_blocks.size() && kept + m_blockSizes[keep] <= kRetainedRecords)
      kept += m_blockSizes[keep++];
    if (keep == m_blocks.size())
      return;
    m_blocks.resize(keep);
    m_blockSizes.resize(keep);
    m_free = nullptr;
    for (std::size_t b = 0; b < keep; ++b) {
      Slot* block = m_blocks[b].get();
      for (std::size_t i = m_blockSizes[b]; i-- > 0;) {
        block[i].nextFree = m_free;
        m_free = &block[i];
      }
    }
  }

  std::vector<std::unique_ptr<Slot[]>> m_blocks;
  std::vector<std::size_t> m_blockSizes;
  Slot* m_free = nullptr;
  std::size_t m_live = 0;
};
