// Large pages behind large buffers and behind the heap while a large drawing's
// objects are made.
#include "util/LargeBlocks.h"

#include "util/PrefaultPages.h"

#include <algorithm>
#include <cstdint>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this a block is not worth a large page of its own.
constexpr std::size_t kLargeBlock = 2 * kHugePage;
// The heap's growth step while large pages are wanted, and glibc's own.
constexpr int kHeapStep = 64 << 20;
constexpr int kDefaultTopPad = 128 << 10;

}  // namespace

void AdviseHugePages(void* data, qsizetype size) {
#ifdef __linux__
  if (size < qsizetype(kLargeBlock))
    return;
  const quintptr begin = (quintptr(data) + kHugePage - 1) & ~quintptr(kHugePage - 1);
  const quintptr end = (quintptr(data) + quintptr(size)) & ~quintptr(kHugePage - 1);
  // Where it is refused the pages are the usual ones.
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), std::size_t(end - begin), MADV_HUGEPAGE);
#else
  Q_UNUSED(data);
  Q_UNUSED(size);
#endif
}

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes < kLargeBlock)
    return ::operator new(bytes);
  void* block = ::operator new(bytes, std::align_val_t(kHugePage));
  AdviseHugePages(block, qsizetype(bytes));
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (bytes < kLargeBlock)
    ::operator delete(block);  // unsized: clang offers the sized form only with -fsized-deallocation
  else
    ::operator delete(block, std::align_val_t(kHugePage));
}

void* AllocateAlignedRoom(std::size_t bytes, std::size_t alignment) {
#ifdef __linux__
  // Mapped with room to spare, then the parts before and after the aligned
  // room given back.
  if (bytes == 0 || bytes > std::size_t(-1) - alignment)
    throw std::bad_alloc();
  const std::size_t length = (bytes + std::size_t(getpagesize()) - 1) & ~std::size_t(getpagesize() - 1);
  const std::size_t mapped = length + alignment;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(map);
  const std::uintptr_t room = (start + alignment - 1) & ~std::uintptr_t(alignment - 1);
  if (room > start)
    munmap(map, room - start);
  const std::uintptr_t end = room + length;
  if (start + mapped > end)
    munmap(reinterpret_cast<void*>(end), start + mapped - end);
  // Not advised: room filled once, by the million objects of a surface,
  // faulted in several times slower on fresh 2 MB pages than on 4 KB ones
  // where the system's free memory was handed back to a virtual machine's host.
  return reinterpret_cast<void*>(room);
#else
  return ::operator new(bytes, std::align_val_t(alignment));
#endif
}

void FreeAlignedRoom(void* room, std::size_t bytes, std::size_t alignment) noexcept {
#ifdef __linux__
  Q_UNUSED(alignment);
  const std::size_t length = (bytes + std::size_t(getpagesize()) - 1) & ~std::size_t(getpagesize() - 1);
  munmap(room, length);
#else
  Q_UNUSED(bytes);
  ::operator delete(room, std::align_val_t(alignment));
#endif
}

HeapOnLargePages::HeapOnLargePages(std::size_t step) {
#ifdef __GLIBC__
  const std::size_t rounded =
      (std::clamp(step, kLargeBlock, std::size_t(kHeapStep)) + kHugePage - 1) & ~(kHugePage - 1);
  mallopt(M_TOP_PAD, int(rounded));
  m_advised = static_cast<char*>(sbrk(0));
#endif
}

HeapOnLargePages::~HeapOnLargePages() {
#ifdef __GLIBC__
  mallopt(M_TOP_PAD, kDefaultTopPad);
#endif
}

void HeapOnLargePages::Follow() {
#ifdef __GLIBC__
  auto* top = static_cast<char*>(sbrk(0));
  if (m_advised && top > m_advised) {
    AdviseHugePages(m_advised, top - m_advised);
    // The step's pages fault in on several threads now instead of one
    // at a time as the objects are made on the thread that makes them.
    PrefaultPages(m_advised, std::size_t(top - m_advised));
    m_advised = top;
  }
#endif
}
