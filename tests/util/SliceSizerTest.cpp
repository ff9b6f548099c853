// The piece size of sliced loops: it aims at a slice's time from the last
// piece's, and moves by at most a factor of two at once, within one item and
// the most asked for.
#include "util/SlicedWork.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kSlice = SlicedWork::kSliceNs;

TEST(SliceSizer, APieceAimsAtASliceAndMovesAtMostTwofold) {
  const struct {
    const char* name;
    qsizetype first;
    qsizetype most;
    qsizetype count;  // items of the last piece
    qint64 took;      // nanoseconds
    qsizetype size;   // the next piece's
  } cases[] = {
      {"on time: unchanged", 1000, 1'000'000, 1000, kSlice, 1000},
      {"a little fast: what fits a slice", 1000, 1'000'000, 1000, kSlice * 4 / 5, 1250},
      {"a little slow: what fits a slice", 1000, 1'000'000, 1000, kSlice * 5 / 4, 800},
      {"far too fast: doubled, not a hundredfold", 1000, 1'000'000, 1000, kSlice / 100, 2000},
      {"no time at all: doubled", 1000, 1'000'000, 1000, 0, 2000},
      {"far too slow: halved, not a hundredth", 1000, 1'000'000, 1000, kSlice * 100, 500},
      {"never beyond the most", 1000, 1500, 1000, kSlice / 100, 1500},
      {"never below one item", 1, 1'000'000, 1, kSlice * 100, 1},
      {"from the piece's own count, not the last size", 1000, 1'000'000, 10, kSlice / 100, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SliceSizer sizer(c.first, c.most);
    EXPECT_EQ(sizer.Size(), c.first);
    sizer.Took(c.count, c.took);
    EXPECT_EQ(sizer.Size(), c.size);
  }
}

TEST(SliceSizer, AnEmptyPieceLeavesTheSize) {
  SliceSizer sizer(300, 1000);
  sizer.Took(0, kSlice * 100);
  EXPECT_EQ(sizer.Size(), 300);
}

}  // namespace
