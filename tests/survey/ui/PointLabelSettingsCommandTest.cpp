// "/PLS" opens the point label settings door once and is done at once.
#include "survey/ui/CPointLabelSettingsCommand.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "platform/RuntimeClass.h"
#include "survey/ui/PointLabelDialogs.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

namespace point_label_settings_command_test {

// Registers the command in a bare harness, replaces the opener by one that counts its calls, and
// expects one typed command to call it once and leave no command running.
TEST(PointLabelSettingsCommandTest, OpensTheLabelSettingsAndEndsAtOnce) {
  ProgramHarness harness;
  int opened = 0;
  // The opener refers to a local counter, so the previous one is put back before the test returns.
  const PointLabelSettingsOpener previous = SetPointLabelSettingsOpener([&opened] {
    ++opened;
    return true;
  });
  harness.RegisterCommand(QStringLiteral("/PLS"), CommandIds::kSlashPLS, RUNTIME_CLASS(CPointLabelSettingsCommand));
  harness.TypeCommand(QStringLiteral("/PLS"));
  harness.ProcessEvents();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
  SetPointLabelSettingsOpener(previous);
}

}  // namespace point_label_settings_command_test
