// Memory for large one-off arrays (a million list entries or boxes) and for the
// heap a million objects fill: page faults are slow on some machines, and a
// fresh array of tens of megabytes is filled one 4 KB fault at a time unless
// 2 MB pages stand behind it.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Asks for 2 MB pages behind the untouched memory of a large buffer where the
// system gives them. Advice only: nothing for buffers below a few megabytes.
void AdviseHugePages(void* data, qsizetype size);

// Blocks from a few megabytes on are aligned to the large page and advised;
// smaller ones come from the usual heap.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;
// Room starting on a multiple of alignment (a power of two, a multiple of the
// page), so that an address inside it finds its start; on the usual pages,
// not advised. Only the room itself is held: the alignment costs no memory.
void* AllocateAlignedRoom(std::size_t bytes, std::size_t alignment);
void FreeAlignedRoom(void* room, std::size_t bytes, std::size_t alignment) noexcept;

// The objects of a large drawing (a load, a surface of millions of faces) fill
// a few hundred megabytes of fresh heap, a slow 4 KB page fault at a time.
// While one lives the heap grows in large steps, and the untouched part of
// each step is asked for 2 MB pages.
class HeapOnLargePages {
public:
  // The heap grows in steps of about step bytes (at most 64 MB).
  explicit HeapOnLargePages(std::size_t step = std::size_t(64) << 20);
  ~HeapOnLargePages();
  HeapOnLargePages(const HeapOnLargePages&) = delete;
  HeapOnLargePages& operator=(const HeapOnLargePages&) = delete;

  // Called often while objects are made: each step of the heap is advised
  // before much of it is touched.
  void Follow();

private:
  char* m_advised = nullptr;
};

template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LargeBlockAllocator<U>& /*other*/) const {
    return true;
  }
};

// Makes elements without setting them (resize does not touch the memory), so
// that room for a million costs nothing until it is filled. The room comes
// from Base: large blocks, or std::allocator for memory filled once, whose
// fresh 2 MB pages may fault in slower than 4 KB ones.
template <class T, template <class> class Base = LargeBlockAllocator>
struct UnsetAllocator : Base<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U, Base>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U, Base>& /*other*/) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
