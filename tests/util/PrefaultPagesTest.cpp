// Prefaulting fresh memory: the pages of the range become present and what
// was written before stays.
#include "util/PrefaultPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

TEST(PrefaultPages, FreshPagesBecomePresentAndWrittenOnesKeepTheirBytes) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  const std::size_t bytes = std::size_t(16) << 20;
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  auto* data = static_cast<unsigned char*>(map);
  // Two pages written before: one in the middle, one that the unaligned
  // range only shares in part.
  std::memset(data + bytes / 2, 0x5A, page);
  data[page + 7] = 0xA5;
  const std::size_t from = page + 123;
  const std::size_t to = bytes - 456;
  std::vector<unsigned char> present(bytes / page);
  ASSERT_EQ(mincore(map, bytes, present.data()), 0);
  std::size_t before = 0;
  for (const unsigned char p : present)
    before += p & 1;
  EXPECT_LE(before, 2u);

  PrefaultPages(data + from, to - from);

  ASSERT_EQ(mincore(map, bytes, present.data()), 0);
  // Every whole page inside the range; the page before it stays untouched.
  std::size_t missing = 0;
  for (std::size_t p = (from + page - 1) / page; p < to / page; ++p)
    missing += (present[p] & 1) ? 0 : 1;
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(present[0] & 1, 0);
  EXPECT_EQ(data[page + 7], 0xA5);
  EXPECT_EQ(data[bytes / 2], 0x5A);
  EXPECT_EQ(data[bytes / 2 + page - 1], 0x5A);
  EXPECT_EQ(data[bytes / 2 + page], 0);
  munmap(map, bytes);
}

// Released ahead of a large free: the whole pages of the range give up
// their bytes and stay usable; the pages it only shares in part keep theirs.
TEST(PrefaultPages, ReleasedPagesGoBackAndThePagesSharedInPartKeepTheirBytes) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  const std::size_t bytes = 64 * page;
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  auto* data = static_cast<unsigned char*>(map);
  std::memset(data, 0x5A, bytes);
  const std::size_t from = page + 123;
  const std::size_t to = bytes - page - 456;

  ReleasePages(data + from, to - from);

  std::vector<unsigned char> present(bytes / page);
  ASSERT_EQ(mincore(map, bytes, present.data()), 0);
  for (std::size_t p = 2; p < to / page; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(present[p] & 1, 0);
    EXPECT_EQ(data[p * page], 0);
  }
  // The first and last pages the range only shares in part, and all outside it.
  EXPECT_EQ(data[from], 0x5A);
  EXPECT_EQ(data[2 * page - 1], 0x5A);
  EXPECT_EQ(data[to - 1], 0x5A);
  EXPECT_EQ(data[bytes - 1], 0x5A);
  data[5 * page] = 7;
  EXPECT_EQ(data[5 * page], 7);
  ReleasePages(data + 10, 20);  // inside one page: nothing to release
  EXPECT_EQ(data[10], 0x5A);
  munmap(map, bytes);
}

TEST(PrefaultPages, SmallAndEmptyRangesAreLeftAlone) {
  std::vector<char> small(1000, 'q');
  PrefaultPages(small.data(), small.size());
  PrefaultPages(nullptr, 0);
  EXPECT_EQ(std::count(small.begin(), small.end(), 'q'), 1000);
}

}  // namespace
