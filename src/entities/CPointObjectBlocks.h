// The memory points and their label summaries live in: each thread cuts
// them from blocks of its own, one after another, and a block is given back
// with the last object in it, whichever thread deletes that. A load makes
// millions on several threads, where the heap of a second thread grows a
// page at a time (a system call each) and adds its own bookkeeping to each.
#pragma once

#include <cstddef>

class CPointObjectBlocks {
public:
  // Room for one object of at most MaxBytes, aligned to kAlignment.
  static void* Allocate(std::size_t bytes);
  // Gives back what Allocate gave, bytes as asked; any thread may.
  static void Free(void* object, std::size_t bytes) noexcept;
  [[nodiscard]] static std::size_t MaxBytes();
  static constexpr std::size_t kAlignment = 8;
  // The blocks held now, by points or by a thread that still cuts from them.
  [[nodiscard]] static std::size_t HeldBlocks();
};
