// "/TESSALINE": turning the survey set on writes its three registry values,
// says so and lets the set's codes run at once; hiding it asks first and,
// answered No, changes nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace tessal_on_command_test {

// Types the "/TESSALINE" code into a harness and checks the registry values, the message box and
// the command table it leaves behind. The fixture reads three registry values when it is built and
// writes them back when it is destroyed, because the tests change the real settings. Each run
// first sets the values to something other than the outcome it expects to see changed, then types
// the code and lets queued events run. The second test queues the answer to the question before
// typing.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");
const QString kHideKey = QStringLiteral("Tessaline\\Hide Commands");
const QString kToolbarsKey = QStringLiteral("Toolbars\\Version");
// Stands for a missing value when reading. It must differ from any text the tests write, or a
// stored value would be taken for a missing one.
const QString kAbsent = QStringLiteral("<absent>");

const QString kTurnedOn = QStringLiteral(
    "Tessaline commands are turned ON!\n\nPlease Exit and Restart Trelvar to Show the Tessaline commands.");
const QString kHideQuestion = QStringLiteral(
    "The Tessaline commands will be hidden the next time you Restart Trelvar.\n\nThey can be turned back ON with "
    "the "
    "\"Show Tessaline Commands\" located in the Help Menu.\n\nHide the commands now?");

// Numbers written with WriteRegKeyInt are read back here as text, so 1 is compared as "1".
QString Value(const QString& key) {
  return ReadRegString(key, QString(), kAbsent);
}

// A value that was missing is deleted again, as writing it back would store the marker text
// itself. DeleteRegKey is given the environment root in front of the key, while the write calls
// take the bare key.
void Restore(const QString& key, const QString& value) {
  if (value == kAbsent)
    DeleteRegKey(kEnvironmentRoot + key);
  else
    WriteRegString(key, QString(), value, true);
}

class TessalOnCommandTest : public testing::Test {
protected:
  // The three saved values are declared ahead of the harness, so they are read before the harness
  // is built and can't pick up anything it changes.
  TessalOnCommandTest() : m_show(Value(kShowKey)), m_hide(Value(kHideKey)), m_toolbars(Value(kToolbarsKey)) {}
  // The destructor body runs before the members are destroyed, so the values are put back while
  // the harness still exists.
  ~TessalOnCommandTest() override {
    Restore(kShowKey, m_show);
    Restore(kHideKey, m_hide);
    Restore(kToolbarsKey, m_toolbars);
  }
  // A code that is not in the table gives 0, which the tests use to tell that the survey set is
  // not registered.
  quint32 IdOf(const char* code) {
    return m_harness.Processor().GetCommandTable().GetCommandId(QString::fromLatin1(code));
  }

  QString m_show, m_hide, m_toolbars;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(TessalOnCommandTest, AHiddenSetIsTurnedOnAndItsCodesRunAtOnce) {
  // Without this starting point, finding the id of "PT" after the loop would not prove that the
  // command had registered it.
  ASSERT_EQ(IdOf("PT"), 0u);
  // Absent and 0 both count as hidden.
  for (const bool absent : {true, false}) {
    SCOPED_TRACE(absent ? "absent" : "0");
    if (absent)
      DeleteRegKey(kEnvironmentRoot + kShowKey);
    else
      WriteRegKeyInt(kShowKey, 0);
    // The hide value and the toolbar text start out different from the expected "0" and "RESET",
    // so the checks below can pass only if the command wrote them.
    WriteRegKeyInt(kHideKey, 1);
    WriteRegString(kToolbarsKey, QString(), QStringLiteral("2026"), true);
    m_boxes.ClearShown();
    ASSERT_EQ(Value(kShowKey), absent ? kAbsent : QStringLiteral("0"));
    // The switch is in the main set: reachable while the survey set is not.
    ASSERT_EQ(IdOf("/TESSALINE"), 34776u);

    m_harness.TypeCommand(QStringLiteral("/TESSALINE"));
    m_harness.ProcessEvents();
    EXPECT_EQ(Value(kShowKey), QStringLiteral("1"));
    EXPECT_EQ(Value(kHideKey), QStringLiteral("0"));
    EXPECT_EQ(Value(kToolbarsKey), QStringLiteral("RESET"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().front().text, kTurnedOn);
    // The low four bits of a message box type hold the button set. The mask drops icon and other
    // flags, so only the buttons are compared.
    EXPECT_EQ(m_boxes.Shown().front().type & 0xFu, unsigned(MB_OK));
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(GetShowSurveyCommands(), 1);
  }
  // The survey codes joined the table once, and "PM" works without a restart.
  EXPECT_EQ(IdOf("PT"), 34800u);
  EXPECT_EQ(IdOf("L3"), 34952u);
  EXPECT_EQ(IdOf("TI"), 34725u);
  // Starts at 0 so that the 1 read below can come only from "PM" having run.
  m_harness.Set(&CConfiguration::PtNumMode, 0);
  m_boxes.ClearShown();
  m_harness.TypeCommand(QStringLiteral("PM"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->PtNumMode, 1);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(TessalOnCommandTest, HidingAsksFirstAndNoLeavesEveryValue) {
  const struct {
    int answer;
    const char* show;
    const char* hide;
    // After No the values equal those set before the run. After Yes show and hide have changed
    // places and the toolbar text is "RESET".
    const char* toolbars;
  } kRuns[] = {
      {IDNO, "1", "0", "2026"},
      {IDYES, "0", "1", "RESET"},
  };
  // Registers the set directly, so that "PT" has an id to keep whatever the answer is.
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.answer);
    // Written again for each run, since the Yes row leaves other values behind.
    WriteRegKeyInt(kShowKey, 1);
    WriteRegKeyInt(kHideKey, 0);
    WriteRegString(kToolbarsKey, QString(), QStringLiteral("2026"), true);
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(run.answer);
    m_harness.TypeCommand(QStringLiteral("/TESSALINE"));
    m_harness.ProcessEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().front().text, kHideQuestion);
    EXPECT_EQ(m_boxes.Shown().front().type & 0xFu, unsigned(MB_YESNO));
    EXPECT_EQ(Value(kShowKey), QString::fromLatin1(run.show));
    EXPECT_EQ(Value(kHideKey), QString::fromLatin1(run.hide));
    EXPECT_EQ(Value(kToolbarsKey), QString::fromLatin1(run.toolbars));
    // The set stays reachable until the next start.
    EXPECT_EQ(IdOf("PT"), 34800u);
  }
}

}  // namespace tessal_on_command_test
