// Plain message boxes answered by the scripted service, and the sounds through
// the installed player.
#include "util/UserFeedback.h"

#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(UserFeedbackTest, BoxesShowTheirTextAndButtons) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope useBoxes(boxes);
  boxes.QueueAnswers({IDYES, IDNO});
  EXPECT_TRUE(AskYesNo(QStringLiteral("Save?")));
  EXPECT_FALSE(AskYesNo(QStringLiteral("Save?")));
  ShowMessage(QStringLiteral("Done"));
  ShowMessageWithLines(QStringLiteral("Missing files:\n"),
                       {QStringLiteral("a.txt"), QStringLiteral("b.txt")});

  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(boxes.Shown()[2].type, MB_OK);
  EXPECT_EQ(boxes.Shown()[2].text, QStringLiteral("Done"));
  EXPECT_EQ(boxes.Shown()[3].text, QStringLiteral("Missing files:\na.txt\nb.txt\n"));
}

TEST(UserFeedbackTest, OnlyTheProgramsWaveResourcesPlay) {
  std::vector<int> played;
  PlaySoundFn previous = SetSoundPlayer([&played](int id) { played.push_back(id); });
  EXPECT_EQ(PlayWaveResource(317), 0);
  EXPECT_EQ(PlayWaveResource(458), 1);
  PlayConfirmSound();
  PlaySnapSound();
  EXPECT_EQ(played, (std::vector<int>{458, 318, 319}));

  SetSoundPlayer(nullptr);
  EXPECT_EQ(PlayWaveResource(318), 1);  // no sound possible: nothing plays
  SetSoundPlayer(std::move(previous));
}

}  // namespace
