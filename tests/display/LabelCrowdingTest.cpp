// The level-of-detail grid of a picture: when a label counts as crowded,
// labels smaller than a cell, boxes reaching outside the picture or empty
// ones, and points drawn on a pixel taken already.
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

TEST(LabelCrowding, BoxesReachingOutsideThePictureCrowdOnTheirPartInside) {
  LabelCrowding crowding(QRect(0, 0, 10 * kCell, 10 * kCell));
  const QRect corner(0, 0, 4 * kCell, 4 * kCell);
  for (int i = 0; i < LabelCrowding::kLabelsPerFullCell; ++i)
    crowding.AddLabel(corner);
  ASSERT_TRUE(crowding.IsCrowded(QRect(kCell, kCell, 2 * kCell, 2 * kCell)));
  const struct {
    const char* name;
    QRect box;
    bool crowded;
  } cases[] = {
      {"past the left side, over the drawn one", QRect(-4 * kCell, kCell, 6 * kCell, 2 * kCell), true},
      {"past the top, over the drawn one", QRect(kCell, -2 * kCell, 2 * kCell, 4 * kCell), true},
      {"past the right side, beside it", QRect(8 * kCell, kCell, 6 * kCell, 2 * kCell), false},
      {"wholly outside: nothing of it shows", QRect(12 * kCell, kCell, 2 * kCell, 2 * kCell), true},
      {"empty", QRect(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(crowding.IsCrowded(c.box), c.crowded) << c.name;
  // A label past the right side takes its cells inside, as one within.
  crowding.AddLabel(QRect(8 * kCell, kCell, 6 * kCell, 2 * kCell));
  EXPECT_TRUE(crowding.IsCrowded(QRect(8 * kCell + 2, kCell + 2, kCell, kCell)));
}

TEST(LabelCrowding, APointIsTakenOncePerPixelAndLook) {
  LabelCrowding crowding(QRect(0, 0, 40, 30));
  const int labels = 0;
  const LabelCrowding::MarkLook look{0x00FF00u, 0, 0, 4, &labels};
  ASSERT_TRUE(crowding.TakeMark(QPoint(5, 7), look));
  const struct {
    const char* name;
    QPoint pixel;
    LabelCrowding::MarkLook look;
    bool drawn;
  } cases[] = {
      {"the same pixel and look", QPoint(5, 7), look, false},
      {"the next pixel", QPoint(6, 7), look, true},
      {"another colour", QPoint(5, 7), {0x0000FFu, 0, 0, 4, &labels}, true},
      {"a wider pen", QPoint(5, 7), {0x00FF00u, 2, 0, 4, &labels}, true},
      {"a larger marker", QPoint(5, 7), {0x00FF00u, 0, 0, 5, &labels}, true},
      {"no labels", QPoint(5, 7), {0x00FF00u, 0, 0, 4, nullptr}, true},
      {"outside the picture", QPoint(45, 7), look, true},
      {"outside the picture again", QPoint(45, 7), look, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(crowding.TakeMark(c.pixel, c.look), c.drawn) << c.name;
  // Another look drawn over the pixel since: the first is drawn again on top.
  EXPECT_TRUE(crowding.TakeMark(QPoint(5, 7), look));
  EXPECT_FALSE(crowding.TakeMark(QPoint(5, 7), look));
}

TEST(LabelCrowdingTest, EveryPointOfItsOwnLookMarksItsPixelsAndKnowsThemAgain) {
  // Points whose labels are built each have a look: tens of thousands of looks.
  LabelCrowding crowding(QRect(0, 0, 200, 150));
  std::vector<int> labels(30000);
  const auto lookOf = [&](size_t i) { return LabelCrowding::MarkLook{0x00FF00u, 0, 0, 4, &labels[i]}; };
  int drawn = 0;
  for (size_t i = 0; i < labels.size(); ++i)
    drawn += crowding.TakeMark(QPoint(int(i % 200), int(i / 200)), lookOf(i)) ? 1 : 0;
  EXPECT_EQ(drawn, int(labels.size()));
  // Each pixel still holds its own point's look, and only that one.
  int again = 0;
  for (size_t i = 0; i < labels.size(); i += 7) {
    again += crowding.TakeMark(QPoint(int(i % 200), int(i / 200)), lookOf(i)) ? 1 : 0;
    EXPECT_TRUE(crowding.TakeMark(QPoint(int(i % 200), int(i / 200)), lookOf((i + 1) % labels.size()))) << i;
  }
  EXPECT_EQ(again, 0);
}

}  // namespace label_crowding_test
