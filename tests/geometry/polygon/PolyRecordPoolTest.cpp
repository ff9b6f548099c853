// The record pool of the polygon engine: records come zero-filled, given-back ones are
// taken again, and once the pool is empty an operation's records lie side by side again
// from the first kept block, however the ones before were given back.
#include "geometry/polygon/PolyRecordPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace poly_record_pool_test {

struct Record {
  std::int64_t a;
  std::int64_t b;
  void* c;
};

TEST(PolyRecordPoolTest, AnEmptiedPoolHandsOutItsRecordsInOrderAgain) {
  CPolyRecordPool<Record> pool;
  // Past the records the pool keeps, so that an emptied pool also lets blocks go.
  for (const std::size_t count : {std::size_t(50), std::size_t(5000), std::size_t(200000)}) {
    SCOPED_TRACE(count);
    std::vector<Record*> first;
    for (std::size_t i = 0; i < count; ++i) {
      Record* r = pool.Take();
      EXPECT_TRUE(r->a == 0 && r->b == 0 && r->c == nullptr);
      r->a = std::int64_t(i) + 1;
      first.push_back(r);
    }
    EXPECT_EQ(pool.LiveCount(), count);
    // Given back in a scrambled order, a few taken and given again on the way.
    std::vector<Record*> shuffled = first;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
      pool.Give(shuffled[i]);
      if (i % 7 == 0 && i + 1 < shuffled.size()) {
        Record* again = pool.Take();
        EXPECT_EQ(again, shuffled[i]) << "a given-back record is taken first";
        EXPECT_EQ(again->a, 0) << "and zero-filled";
        pool.Give(again);
      }
    }
    EXPECT_EQ(pool.LiveCount(), 0u);
    // The next operation's records: the first ones again, in the same order, as far as
    // the kept blocks reach.
    std::vector<Record*> second;
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 1000); ++i)
      second.push_back(pool.Take());
    for (std::size_t i = 0; i < second.size(); ++i) {
      ASSERT_EQ(second[i], first[i]) << "record " << i;
      ASSERT_EQ(second[i]->a, 0);
    }
    for (Record* r : second)
      pool.Give(r);
  }
}

}  // namespace poly_record_pool_test
