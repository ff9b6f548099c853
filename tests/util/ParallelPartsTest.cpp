#include "util/ParallelParts.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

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
  // From the count a counting pass may stop at, more entries give the same parts.
  const std::size_t enough = HeavyWorkCountForMostParts();
  for (const std::size_t more : {enough, enough + 1, 4 * enough, std::size_t(50'000'000)})
    EXPECT_EQ(PartsForHeavyWork(more), PartsForHeavyWork(enough)) << more;
  EXPECT_EQ(PartsForHeavyWork(enough), std::min<qsizetype>(UsableProcessors(), 16));
}

#ifdef __linux__
// A thread bound to some processors splits its passes into no more parts
// than those: more threads would only take turns.
TEST(ParallelParts, NoMorePartsThanTheProcessorsAllowed) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  const auto restore = qScopeGuard([&before] { sched_setaffinity(0, sizeof(before), &before); });
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu) {
    if (CPU_ISSET(cpu, &before))
      allowed.push_back(cpu);
  }
  for (std::size_t bound = 1; bound <= allowed.size(); ++bound) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t i = 0; i < bound; ++i)
      CPU_SET(allowed[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
    EXPECT_EQ(PartsForCount(1'000'000), qsizetype(bound));
    EXPECT_EQ(PartsForHeavyWork(1'000'000), qsizetype(bound));
  }
}
#endif

}  // namespace
