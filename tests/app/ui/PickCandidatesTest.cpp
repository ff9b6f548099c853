// The pick order of boxed kinds names every kind of the kind table: a new
// kind must be given its place (or none) there, not fall into a slot unseen.
#include "app/ui/PickCandidates.h"
#include "entities/EntityKinds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PickCandidatesTest, EveryKindOfTheTableHasItsPlaceInThePickOrder) {
  std::vector<int> boxed(7, 0);
  for (int code = 1; code <= kLastKindCode; ++code) {
    if (EntityKindOf(code).code != code)
      continue;
    const int slot = PickCandidates::SlotOf(code);
    EXPECT_NE(slot, PickCandidates::kUnnamedKind) << "kind " << code << " has no place in the pick order";
    if (slot >= 0)
      boxed.at(size_t(slot)) = code;
  }
  EXPECT_EQ(boxed, (std::vector<int>{EntityType::kComponentPlacement, EntityType::kHatch, EntityType::kTextLine,
                                     EntityType::kMultiLineText, EntityType::kExternalReference,
                                     EntityType::kViewport, EntityType::kRasterImage}));
  // Codes without a kind are picked by their strokes alone.
  for (int code : {-1, 0, kLastKindCode + 1})
    EXPECT_EQ(PickCandidates::SlotOf(code), PickCandidates::kNotBoxed) << code;
  EXPECT_TRUE(PickCandidates::IsBoxedKind(EntityType::kTextTable));
  EXPECT_FALSE(PickCandidates::IsBoxedKind(EntityType::kLine));
}
