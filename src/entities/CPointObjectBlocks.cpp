// Point blocks: room aligned to the largest block so that an address finds
// its block's header, a count of holders in it, the thread's block the one it
// cuts from; blocks grow from small to large so a few points cost little.
#include "entities/CPointObjectBlocks.h"

#include "util/LargeBlocks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_set>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_POINT_BLOCKS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TV_POINT_BLOCKS_ASAN 1
#endif
#ifdef TV_POINT_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kLargestBlock = std::size_t(4) << 20;
constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
// Points and summaries hold nothing aligned beyond a double or a pointer.
constexpr std::size_t kAlign = CPointObjectBlocks::kAlignment;
constexpr std::size_t kHeaderBytes = 64;

struct BlockHeader {
  // The thread cutting from it and every point in it not yet deleted.
  std::atomic<std::size_t> holders{1};
  std::size_t bytes = 0;
  std::size_t used = kHeaderBytes;
  std::uint64_t serial = 0;
};
static_assert(sizeof(BlockHeader) <= kHeaderBytes && kHeaderBytes % kAlign == 0);
static_assert(alignof(double) <= kAlign && alignof(void*) <= kAlign);

// The serials of the blocks held now; a block is made once per many points.
struct HeldSerials {
  std::mutex mutex;
  std::unordered_set<std::uint64_t> serials;
  std::uint64_t last = 0;
};

// Never destroyed: points a static holds are deleted after the statics go.
HeldSerials& Held() {
  static auto* held = new HeldSerials;
  return *held;
}

void Poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef TV_POINT_BLOCKS_ASAN
  ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef TV_POINT_BLOCKS_ASAN
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

BlockHeader* NewBlock(std::size_t bytes) {
  void* room = AllocateAlignedRoom(bytes, kLargestBlock);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // The thread fills the block next: its pages made present in one call
  // cost less than a fault each. Advice only. The usual pages: fresh 2 MB
  // ones faulted in four times slower where a virtual machine's host had
  // taken the free memory back (a fresh load of a million points: objects
  // in 550 ms against 140 ms).
  if (bytes >= kLargestBlock)
    madvise(room, bytes, MADV_POPULATE_WRITE);
#endif
  auto* block = ::new (room) BlockHeader;
  block->bytes = bytes;
#ifdef TV_POINT_BLOCKS_ASAN
  // The points hold heap memory the leak check must see as reached.
  __lsan_register_root_region(room, bytes);
#endif
  Poison(static_cast<char*>(room) + kHeaderBytes, bytes - kHeaderBytes);
  HeldSerials& held = Held();
  const std::lock_guard lock(held.mutex);
  block->serial = ++held.last;
  held.serials.insert(block->serial);
  return block;
}

void Release(BlockHeader* block) noexcept {
  if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
    return;
  const std::size_t bytes = block->bytes;
  {
    HeldSerials& held = Held();
    const std::lock_guard lock(held.mutex);
    held.serials.erase(block->serial);
  }
#ifdef TV_POINT_BLOCKS_ASAN
  __lsan_unregister_root_region(block, bytes);
  Unpoison(block, bytes);
#endif
  block->~BlockHeader();
  FreeAlignedRoom(block, bytes, kLargestBlock);
}

BlockHeader* HeaderOf(const void* object) {
  const auto start = reinterpret_cast<std::uintptr_t>(object) & ~std::uintptr_t(kLargestBlock - 1);
  return reinterpret_cast<BlockHeader*>(start);
}

// The block a thread cuts from, let go when the thread ends.
struct CurrentBlock {
  BlockHeader* block = nullptr;
  std::size_t nextBytes = kFirstBlock;
  CurrentBlock() = default;
  CurrentBlock(const CurrentBlock&) = delete;
  CurrentBlock& operator=(const CurrentBlock&) = delete;
  ~CurrentBlock() {
    if (block != nullptr)
      Release(block);
  }
};

thread_local CurrentBlock t_current;

}  // namespace

void* CPointObjectBlocks::Allocate(std::size_t bytes) {
  bytes = std::max<std::size_t>(kAlign, (bytes + kAlign - 1) & ~(kAlign - 1));
  if (bytes > MaxBytes())
    throw std::bad_alloc();
  CurrentBlock& current = t_current;
  if (current.block == nullptr || current.block->used + bytes > current.block->bytes) {
    BlockHeader* fresh = NewBlock(current.nextBytes);
    current.nextBytes = std::min(current.nextBytes * 2, kLargestBlock);
    if (current.block != nullptr)
      Release(current.block);
    current.block = fresh;
  }
  BlockHeader* block = current.block;
  void* at = reinterpret_cast<char*>(block) + block->used;
  block->used += bytes;
  block->holders.fetch_add(1, std::memory_order_relaxed);
  Unpoison(at, bytes);
  return at;
}

void CPointObjectBlocks::Free(void* object, std::size_t bytes) noexcept {
  if (object == nullptr)
    return;
  Poison(object, std::max<std::size_t>(kAlign, (bytes + kAlign - 1) & ~(kAlign - 1)));
  Release(HeaderOf(object));
}

std::size_t CPointObjectBlocks::MaxBytes() {
  return kFirstBlock - kHeaderBytes;
}

std::uint64_t CPointObjectBlocks::BlockOf(const void* object) {
  return HeaderOf(object)->serial;
}

bool CPointObjectBlocks::IsHeld(std::uint64_t block) {
  HeldSerials& held = Held();
  const std::lock_guard lock(held.mutex);
  return held.serials.contains(block);
}
