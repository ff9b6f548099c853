// "PM": each run turns the point number mode over and names the override of
// the other reading; with the survey commands hidden it changes nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

// The registry value that decides whether survey commands may run. It outlasts the process, so the
// tests must put it back.
const QString kShowSurveyKey = QStringLiteral("Tessaline\\Show Commands");

// The setting is read before it is overwritten and restored in the destructor, so a test may
// change it freely. The mode starts at 0, which makes the first run switch it on.
class PtNumModeCommandTest : public testing::Test {
protected:
  PtNumModeCommandTest() : m_savedShown(ReadRegKeyInt(kShowSurveyKey)) {
    WriteRegKeyInt(kShowSurveyKey, 1);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  }
  ~PtNumModeCommandTest() override { WriteRegKeyInt(kShowSurveyKey, m_savedShown); }

  int m_savedShown;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(PtNumModeCommandTest, EachRunTogglesAndSaysWhichOverrideApplies) {
  const struct {
    int mode;
    const char* prompt;
  } kRuns[] = {
      {1,
       "Point Number Mode : ON   -  use decimal point in number ( ex: [120.0] ) for Direct Distance "
       "override"},
      {0, "Point Number Mode : off   -  end PtNum with 'p' ( ex: [1899p] ) for Point Number override"},
  };
  // The runs depend on each other: the first takes the mode from 0 to 1, the second from 1 back to
  // 0, so their order in the table matters.
  for (const auto& run : kRuns) {
    m_harness.TypeCommand(QStringLiteral("PM"));
    m_harness.ProcessEvents();
    EXPECT_EQ(GetSettingValues()->PtNumMode, run.mode);
    // Guards last(), which must not be called on an empty list.
    ASSERT_FALSE(m_harness.Prompts().isEmpty());
    EXPECT_EQ(m_harness.Prompts().last(), QString::fromUtf8(run.prompt));
    // It never waits for input.
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(PtNumModeCommandTest, HiddenSurveyCommandsLeaveTheModeAlone) {
  // Written after the command table was filled, so the switch has to be read when the command runs
  // and not when it is registered.
  WriteRegKeyInt(kShowSurveyKey, 0);
  m_harness.TypeCommand(QStringLiteral("PM"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->PtNumMode, 0);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Under Construction"));
}

}  // namespace
