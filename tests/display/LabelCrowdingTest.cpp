// The crowding grid of labels: when a label counts as crowded, labels smaller
// than a cell, and boxes reaching outside the picture or empty ones.
#include "display/LabelCrowding.h"

#include <gtest/gtest.h>

namespace label_crowding_test {

constexpr int kCell = LabelCrowding::kCellPixels;

TEST(LabelCrowding, ALabelCrowdsOnlyWhereEnoughLabelsWereDrawnOverEachOfItsCells) {
  LabelCrowding crowding(QRect(0, 0, 20 * kCell, 10 * kCell));
  // Its cells: those whose centres it holds, columns 1..3 and rows 1..2.
  const QRect label(kCell - 3, kCell - 2, 3 * kCell + 6, 2 * kCell + 4);
  for (int i = 0; i < LabelCrowding::kLabelsPerFullCell; ++i) {
    EXPECT_FALSE(crowding.IsCrowded(label)) << i << " labels drawn";
    crowding.AddLabel(label);
  }
  EXPECT_TRUE(crowding.IsCrowded(label));
  const struct {
    const char* name;
    QRect box;
    bool crowded;
  } cases[] = {
      {"the same moved by a pixel", label.translated(1, 1), true},
      {"within its cells", QRect(kCell, kCell, 2 * kCell, kCell), true},
      {"smaller than a cell, in one of its cells", QRect(kCell + 2, kCell + 2, 3, 3), true},
      {"three cells further right", label.translated(3 * kCell, 0), false},
      {"smaller than a cell, beside them", QRect(6 * kCell + 2, kCell + 2, 3, 3), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(crowding.IsCrowded(c.box), c.crowded) << c.name;
}

TEST(LabelCrowding, BoxesReachingOutsideThePictureOrEmptyNeverCrowd) {
  LabelCrowding crowding(QRect(0, 0, 10 * kCell, 10 * kCell));
  const QRect corner(0, 0, 4 * kCell, 4 * kCell);
  for (int i = 0; i < LabelCrowding::kLabelsPerFullCell; ++i)
    crowding.AddLabel(corner);
  ASSERT_TRUE(crowding.IsCrowded(QRect(kCell, kCell, 2 * kCell, 2 * kCell)));
  const struct {
    const char* name;
    QRect box;
  } cases[] = {
      {"past the left side", QRect(-4, kCell, 2 * kCell, 2 * kCell)},
      {"past the top", QRect(kCell, -2, 2 * kCell, kCell)},
      {"empty", QRect()},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(crowding.IsCrowded(c.box)) << c.name;
}

}  // namespace label_crowding_test
