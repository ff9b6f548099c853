#include "util/ParallelParts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Every entry is visited once, by exactly one part, and the parts tile the range.
TEST(ParallelParts, PartsCoverTheRangeOnce) {
  for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(1000003)}) {
    const qsizetype parts = count > 1000 ? 8 : qsizetype(count % 3) + 1;
    std::vector<std::atomic<int>> seen(count);
    std::vector<std::atomic<int>> partCalls(static_cast<std::size_t>(parts));
    ForEachPart(count, parts, [&](qsizetype part, std::size_t from, std::size_t to) {
      ++partCalls[std::size_t(part)];
      for (std::size_t i = from; i < to; ++i)
        ++seen[i];
    });
    for (std::size_t i = 0; i < count; ++i)
      ASSERT_EQ(seen[i].load(), 1) << "count " << count << " entry " << i;
    for (const auto& calls : partCalls)
      EXPECT_EQ(calls.load(), 1) << "count " << count;
  }
  EXPECT_EQ(PartsForCount(10), 1);
  EXPECT_GE(PartsForCount(1'000'000), 1);
  // Heavy work: one part below a few thousand entries, never more than 16,
  // and each part a few thousand entries at least.
  EXPECT_EQ(PartsForHeavyWork(8191), 1);
  for (const std::size_t count : {std::size_t(8192), std::size_t(20000), std::size_t(1'000'000)}) {
    const qsizetype parts = PartsForHeavyWork(count);
    EXPECT_GE(parts, 1) << count;
    EXPECT_LE(parts, 16) << count;
    EXPECT_GE(count / std::size_t(parts), std::size_t(4096)) << count;
  }
}

}  // namespace
