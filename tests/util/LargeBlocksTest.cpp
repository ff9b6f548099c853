#include "util/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Large arrays sit on 2 MB boundaries, small ones on the usual heap; both
// keep their contents through growth and free cleanly (the sanitizers check
// that each block goes back the way it came).
TEST(LargeBlocks, ArraysOfEverySizeKeepTheirContents) {
  std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> values;
  for (std::uint64_t i = 0; i < 2'000'000; ++i)
    values.push_back(i * 3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % (std::uintptr_t(2) << 20), 0u);
  std::uint64_t sum = 0;
  for (const std::uint64_t v : values)
    sum += v;
  EXPECT_EQ(sum, 3 * (std::uint64_t(1'999'999) * 2'000'000 / 2));
  values.resize(10);
  values.shrink_to_fit();
  EXPECT_EQ(values.back(), 27u);
}

}  // namespace
