// The pen cache: one pen per key, the last-hit shortcut with its use count,
// the re-sort by use and its threshold, and clearing.
#include "display/CPenCache.h"

#include <gtest/gtest.h>

namespace {

int UseCount(const CPenCache& cache, const CPen* pen) {
  for (const CPenStruct& entry : cache.Entries())
    if (entry.pen.get() == pen)
      return entry.useCount;
  return -1;
}

}  // namespace

TEST(CPenCacheTest, SameKeyGivesTheSamePenAndCountsShortcutHits) {
  CPenCache cache;
  const CPen* a = cache.GetPen(RGB(255, 0, 0), 2, PS_SOLID);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(a->GetWidth(), 2);
  EXPECT_EQ(a->GetStyle(), PS_SOLID);
  EXPECT_EQ(UseCount(cache, a), 1);
  EXPECT_EQ(cache.GetPen(RGB(255, 0, 0), 2, PS_SOLID), a);
  EXPECT_EQ(UseCount(cache, a), 2);

  // A, B, A: the second A is found by search and its count stays.
  const CPen* b = cache.GetPen(RGB(255, 0, 0), 2, PS_DOT);
  EXPECT_NE(b, a);
  EXPECT_EQ(cache.GetPen(RGB(255, 0, 0), 2, PS_SOLID), a);
  EXPECT_EQ(UseCount(cache, a), 2);
  EXPECT_EQ(cache.Entries().size(), 2u);
}

TEST(CPenCacheTest, ResortsByUseOnlyAtTheThreshold) {
  CPenCache cache;
  std::vector<const CPen*> pens;
  for (int width = 0; width < 9; ++width)
    pens.push_back(cache.GetPen(0, width, PS_SOLID));
  // Raise the use counts of widths 7 and 4 through the shortcut.
  for (int i = 0; i < 3; ++i)
    cache.GetPen(0, 7, PS_SOLID);
  cache.GetPen(0, 4, PS_SOLID);
  cache.GetPen(0, 4, PS_SOLID);

  pens.push_back(cache.GetPen(0, 9, PS_SOLID));  // the tenth: made without a sort
  EXPECT_EQ(cache.Entries()[0].width, 0);
  EXPECT_EQ(cache.GetSortThreshold(), 10);

  cache.GetPen(0, 3, PS_SOLID);  // misses the shortcut: all ten are sorted
  const std::vector<int> expected = {7, 4, 0, 1, 2, 3, 5, 6, 8, 9};  // equal counts keep their order
  ASSERT_EQ(cache.Entries().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(cache.Entries()[i].width, expected[i]) << i;
  EXPECT_EQ(cache.GetSortThreshold(), 20);
  // Pens do not move with their entries.
  for (int width = 0; width < 10; ++width)
    EXPECT_EQ(cache.GetPen(0, width, PS_SOLID), pens[static_cast<size_t>(width)]);

  // No further sort until twenty entries.
  for (int width = 10; width < 19; ++width)
    cache.GetPen(0, width, PS_SOLID);
  cache.GetPen(0, 0, PS_SOLID);
  EXPECT_EQ(cache.GetSortThreshold(), 20);
  cache.GetPen(0, 19, PS_SOLID);
  cache.GetPen(0, 5, PS_SOLID);
  EXPECT_EQ(cache.GetSortThreshold(), 30);
}

TEST(CPenCacheTest, ClearMakesNewPens) {
  CPenCache cache;
  cache.GetPen(RGB(1, 2, 3), 1, PS_SOLID);
  cache.Clear();
  EXPECT_TRUE(cache.Entries().empty());
  const CPen* again = cache.GetPen(RGB(1, 2, 3), 1, PS_SOLID);
  ASSERT_EQ(cache.Entries().size(), 1u);
  EXPECT_EQ(cache.Entries()[0].pen.get(), again);
  EXPECT_EQ(UseCount(cache, again), 1);
}
