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

// Puts scripted services in place of the real ones for each test. The members are built in the
// order they are declared, so both scopes are active before m_run calls GetConfiguration.
class MessageBoxRoutineTest : public ::testing::Test {
protected:
  MessageBoxRoutineTest() : m_scope(m_services), m_boxScope(m_boxes) {
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { m_prompts << text; });
    m_previousExpert = SetExpertModeQuery([this] { return m_expert; });
    m_run->WarningBeep = 0;
    m_run->WarningsSuppressed = 0;
  }
  // The two handlers capture this fixture, so the old ones must go back before its members are
  // destroyed.
  ~MessageBoxRoutineTest() override {
    SetPromptLineHandler(m_previousPrompt);
    SetExpertModeQuery(m_previousExpert);
    // The configuration is reached through a pointer and not owned here; the tablet test leaves
    // DigitizerMode at 1, which would otherwise carry over.
    m_run->DigitizerMode = 0;
    m_run->SavedDigitizerMode = 0;
  }
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  CConfiguration* m_run = GetConfiguration();
  QStringList m_prompts;
  bool m_expert = false;
  PromptLineFn m_previousPrompt;
  ExpertModeFn m_previousExpert;
};

TEST_F(MessageBoxRoutineTest, NothingDuringBatches) {
  m_services.batch = true;
  EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MB_YESNO), IDOK);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(MessageBoxRoutineTest, ExpertModeAnswersByButtonSet) {
  m_expert = true;
  const std::pair<unsigned, int> cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDOK},  {MB_ABORTRETRYIGNORE, IDYES},
                                            {MB_YESNOCANCEL, IDOK}, {MB_YESNO, IDYES},    {MB_RETRYCANCEL, IDOK}};
  // The icon flag is combined with every button set, so the answer has to come from the button
  // bits alone: MB_YESNO with the question icon still gives IDYES.
  for (const auto& [type, answer] : cases)
    EXPECT_EQ(ShowMessageBox(QStringLiteral("?"), type | MB_ICONQUESTION), answer) << type;
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(MessageBoxRoutineTest, MessageBoxPausesTheTablet) {
  // With expert mode off, the queued IDNO has to come back unchanged.
  m_boxes.QueueAnswer(IDNO);
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), MB_YESNO), IDNO);
  EXPECT_TRUE(m_services.events.isEmpty());  // no tablet: its state is not touched

  m_services.tablet = true;
  m_run->DigitizerMode = 1;
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Again?"), MB_OK), IDOK);
  EXPECT_EQ(m_services.events, (QStringList{QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  // The mode has to read 1 again once the box is closed, whatever it held while the tablet was
  // off.
  EXPECT_EQ(m_run->DigitizerMode, 1);
}

}  // namespace message_box_routine_test
