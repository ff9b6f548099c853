// The memory points and their label summaries live in: each thread cuts
// them from blocks of its own, one after another, and a block is given back
// with the last object in it, whichever thread deletes that. A load makes
// millions on several threads, where the heap of a second thread grows a
// page at a time (a system call each) and adds its own bookkeeping to each.
#pragma once

#include <cstddef>
#include <cstdint>

class CPointObjectBlocks {
public:
  // Room for one object of at most MaxBytes, aligned to kAlignment.
  static void* Allocate(std::size_t bytes);
  // Gives back what Allocate gave, bytes as asked; any thread may.
  static void Free(void* object, std::size_t bytes) noexcept;
  [[nodiscard]] static std::size_t MaxBytes();
  static constexpr std::size_t kAlignment = 8;
  // The block an object lives in, by a serial no later block takes.
  [[nodiscard]] static std::uint64_t BlockOf(const void* object);
  // Whether a block is held still, by objects or by a thread cutting from it.
  [[nodiscard]] static bool IsHeld(std::uint64_t block);
};
