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

const QString kShowSurveyKey = QStringLiteral("Tessaline\\Show Commands");

class PtNumModeCommandTest : public testing::Test {
protected:
  PtNumModeCommandTest() : m_savedShown(ReadRegKeyInt(kShowSurveyKey)) {
    WriteRegKeyInt(kShowSurveyKey, 1);
    harness.Set(&CConfiguration::PtNumMode, 0);
    harness.Processor().GetCommandTable().RegisterSurveyCommands();
  }
  ~PtNumModeCommandTest() override { WriteRegKeyInt(kShowSurveyKey, m_savedShown); }

  int m_savedShown;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness harness;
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
  for (const auto& run : kRuns) {
    harness.TypeCommand(QStringLiteral("PM"));
    harness.ProcessEvents();
    EXPECT_EQ(GetSettingValues()->PtNumMode, run.mode);
    ASSERT_FALSE(harness.Prompts().isEmpty());
    EXPECT_EQ(harness.Prompts().last(), QString::fromUtf8(run.prompt));
    // It never waits for input.
    EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PtNumModeCommandTest, HiddenSurveyCommandsLeaveTheModeAlone) {
  WriteRegKeyInt(kShowSurveyKey, 0);
  harness.TypeCommand(QStringLiteral("PM"));
  harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->PtNumMode, 0);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown().front().text, QStringLiteral("Under Construction"));
}

}  // namespace
