// The message-box routine: silent during batch conversions, answering by
// itself in expert mode, pausing the tablet while a box is up.
#include "config/FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <utility>

namespace message_box_routine_test {

class MessageBoxRoutineTest : public ::testing::Test {
protected:
  MessageBoxRoutineTest() : scope(services), boxScope(boxes) {
    previousPrompt = SetPromptLineHandler([this](const QString& text) { prompts << text; });
    previousExpert = SetExpertModeQuery([this] { return expert; });
    run->WarningBeep = 0;
    run->WarningsSuppressed = 0;
  }
  ~MessageBoxRoutineTest() override {
    SetPromptLineHandler(previousPrompt);
    SetExpertModeQuery(previousExpert);
    run->DigitizerMode = 0;
    run->SavedDigitizerMode = 0;
  }
  FakeConfigServices services;
  FakeServicesScope scope;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope;
  CConfiguration* run = GetConfiguration();
  QStringList prompts;
  bool expert = false;
  PromptLineFn previousPrompt;
  ExpertModeFn previousExpert;
};

TEST_F(MessageBoxRoutineTest, NothingDuringBatches) {
  services.batch = true;
  EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MB_YESNO), IDOK);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MessageBoxRoutineTest, ExpertModeAnswersByButtonSet) {
  expert = true;
  const std::pair<unsigned, int> cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDOK},  {MB_ABORTRETRYIGNORE, IDYES},
                                            {MB_YESNOCANCEL, IDOK}, {MB_YESNO, IDYES},    {MB_RETRYCANCEL, IDOK}};
  for (const auto& [type, answer] : cases)
    EXPECT_EQ(ShowMessageBox(QStringLiteral("?"), type | MB_ICONQUESTION), answer) << type;
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MessageBoxRoutineTest, MessageBoxPausesTheTablet) {
  boxes.QueueAnswer(IDNO);
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), MB_YESNO), IDNO);
  EXPECT_TRUE(services.events.isEmpty());  // no tablet: its state is not touched

  services.tablet = true;
  run->DigitizerMode = 1;
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Again?"), MB_OK), IDOK);
  EXPECT_EQ(services.events, (QStringList{QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  EXPECT_EQ(run->DigitizerMode, 1);
}

}  // namespace message_box_routine_test
