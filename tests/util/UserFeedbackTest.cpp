// The sounds through the installed player.
#include "util/UserFeedback.h"

#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(UserFeedbackTest, OnlyTheProgramsWaveResourcesPlay) {
  std::vector<int> played;
  PlaySoundFn previous = SetSoundPlayer([&played](int id) { played.push_back(id); });
  // An id that is not one of the program's sounds answers 0 and never reaches the player, so 317
  // is missing from the list below.
  EXPECT_EQ(PlayWaveResource(317), 0);
  EXPECT_EQ(PlayWaveResource(458), 1);
  PlayConfirmSound();
  PlaySnapSound();
  EXPECT_EQ(played, (std::vector<int>{458, 318, 319}));

  SetSoundPlayer(nullptr);
  // The 1 says that the id is known, not that a sound was heard.
  EXPECT_EQ(PlayWaveResource(318), 1);  // no sound possible: nothing plays
  SetSoundPlayer(std::move(previous));
}

}  // namespace
