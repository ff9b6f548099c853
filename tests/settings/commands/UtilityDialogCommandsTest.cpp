// ".RESETDLG": after a Yes only the dialog placements go, after a No nothing.
#include "settings/commands/UtilityDialogCommands.h"

#include "support/ProgramHarness.h"

#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace utility_dialog_commands_test {

// The store and the message box service are put in place before the harness is built, so the
// command finds both, and they outlive the harness because locals are destroyed in reverse order.
TEST(ResetDialogsCommandTest, YesRemovesOnlyThePlacementsNoKeepsThem) {
  tv::Registry store;
  tv::RegistryScope storeScope(store);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  ProgramHarness h;
  const QString placement = kEnvironmentRoot + QStringLiteral("Dialog\\MText");
  store.WriteValue(placement, QString(), QStringLiteral("10,10,300,200"));
  // A value beside the "Dialog" branch under the same root, there to show that Yes does not delete
  // from the root down.
  store.WriteValue(kEnvironmentRoot + QStringLiteral("StatusPrompt"), QStringLiteral("BY"),
                   QStringLiteral("0"));

  // The answer is queued first because the box is asked while SendMenuId runs.
  boxes.QueueAnswer(IDNO);
  h.SendMenuId(CommandIds::kDotRESETDLG);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral(
                "Are you sure you want to Reset all Dialogs so they appear in their Default positions?"));
  EXPECT_TRUE(store.KeyExists(placement));

  boxes.QueueAnswer(IDYES);
  h.SendMenuId(CommandIds::kDotRESETDLG);
  // The parent key is checked rather than MText alone, so the whole branch has to go.
  EXPECT_FALSE(store.KeyExists(kEnvironmentRoot + QStringLiteral("Dialog")));
  EXPECT_EQ(store.ReadValue(kEnvironmentRoot + QStringLiteral("StatusPrompt"), QStringLiteral("BY")),
            QStringLiteral("0"))
      << "nothing above the placements goes";
}

}  // namespace utility_dialog_commands_test
