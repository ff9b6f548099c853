// "/COGO" (the survey set's popup and the posting of its choice), the hidden
// view commands, the COGO options dialog and the COGO window's tooltips.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CCOGOMenuCommand.h"
#include "survey/ui/CCogoDialog.h"
#include "survey/ui/CCogoOptionsDlg.h"
#include "survey/ui/CTessalineCommands.h"
#include "survey/ui/PointLabelDialogs.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace cogo_menu_command_test {

// Tests the survey menu command, the view commands and two survey windows without a user at the
// screen. The menu's popup is replaced by a function that lists the items and answers with an id,
// and the harness records the command posted afterwards. View commands are sent by id and judged
// by their prompts, while the dialogs are built directly and their controls clicked. The menu
// runner, the label settings opener and the registry flag are global, so whoever sets one also
// puts it back.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

// Every item of the popup as "submenu/label" with its id.
void ListItems(const QMenu& menu, const QString& prefix, QList<QPair<QString, quint32>>& items) {
  // Submenus are walked depth first with their titles put in front, giving "Points/Survey Point".
  // The submenu test comes first, since such an entry is no command itself; an item with no id
  // would be listed as 0.
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr)
      ListItems(*action->menu(), prefix + action->text() + QLatin1Char('/'), items);
    else if (!action->isSeparator())
      items.append({prefix + action->text(), action->data().toUInt()});
  }
}

class CogoMenuCommandTest : public testing::Test {
protected:
  // The harness is already built when the body sets the registry flag, so the survey commands are
  // registered after the flag is on.
  CogoMenuCommandTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  }
  // The runner holds references to a test's local variables, so it must be removed before another
  // test can open the menu.
  ~CogoMenuCommandTest() override {
    SetCogoMenuRunner({});
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  int m_surveyShown = 0;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(CogoMenuCommandTest, TheChosenCommandIsPostedAfterTheMenuCloses) {
  QList<QPair<QString, quint32>> items;
  quint32 answer = CommandIds::kPT;
  int shown = 0;
  // Takes the place of showing the popup, which would wait for a click. The list is emptied on
  // each call so that it describes the latest menu only.
  SetCogoMenuRunner([&](QMenu& menu, const QPoint&) {
    ++shown;
    items.clear();
    ListItems(menu, QString(), items);
    return answer;
  });
  m_harness.TypeCommand(QStringLiteral("/COGO"));
  m_harness.ProcessEvents();
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(m_harness.DelayedCommands().size(), 1u);
  // The choice is posted with a delay of 50, not run inside the menu command; that is why no
  // command is current here although PT was chosen.
  EXPECT_EQ(m_harness.DelayedCommands()[0], std::make_pair(int(CommandIds::kPT), 50));
  // Items carry their command's id; the codes the table does not know are left out.
  EXPECT_TRUE(items.contains({QStringLiteral("Points/Survey Point\tPT"), CommandIds::kPT}));
  EXPECT_TRUE(items.contains({QStringLiteral("Bearing Commands/Bearing Distance\tBD"), CommandIds::kBD}));
  // The text after the tab is what the user types, and it need not resemble the name of the id
  // behind it.
  EXPECT_TRUE(items.contains({QStringLiteral("Point Label Change\tLG"), CommandIds::kSlashPLG}));
  EXPECT_TRUE(items.contains({QStringLiteral("Hide Tessaline Commands"), CommandIds::kSlashTESSALINE}));
  for (const auto& item : items)
    EXPECT_NE(item.second, 0u) << item.first.toStdString();

  // Closing the menu without a choice runs nothing.
  answer = 0;
  m_harness.TypeCommand(QStringLiteral("/COGO"));
  m_harness.ProcessEvents();
  EXPECT_EQ(shown, 2);
  // Still the single entry from the first choice; an answer of 0 must not be posted as a command.
  EXPECT_EQ(m_harness.DelayedCommands().size(), 1u);

  // A hidden set shows its message and no menu.
  WriteRegKeyInt(kShowKey, 0);
  // The flag is read when the command runs, so turning it off needs no new registration. The count
  // stays at 2 because the popup is never reached.
  m_harness.TypeCommand(QStringLiteral("/COGO"));
  m_harness.ProcessEvents();
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Under Construction"));
}

// Checks the lookup from command id to view code and eye direction, then sends two of the commands
// with no 3D view to act on.
TEST_F(CogoMenuCommandTest, ViewCommandsKnowTheirDirectionsAndSayNoViewIsOpen) {
  struct Case {
    quint32 id;
    int code;
    Point3D eye;
  } const cases[] = {
      {CommandIds::kDotV1, 1003, Point3D{0, -1, 1}}, {CommandIds::kDotV2, 1002, Point3D{0, 0, 1}},
      {CommandIds::kDotV6, 1009, Point3D{1, -1, 1}},  // south-east, though its id is the higher
      {CommandIds::kDotV7, 1008, Point3D{-1, -1, 1}}, {CommandIds::kDotV9, 1010, Point3D{1, 1, 1}},
  };
  for (const Case& k : cases) {
    const std::optional<StandardView> view = StandardViewOfCommand(k.id);
    ASSERT_TRUE(view.has_value()) << k.id;
    EXPECT_EQ(view->viewCode, k.code);
    // The eye is a direction that is not scaled to length 1, so whole numbers can be compared
    // exactly.
    EXPECT_EQ(view->eye.x, k.eye.x);
    EXPECT_EQ(view->eye.y, k.eye.y);
    EXPECT_EQ(view->eye.z, k.eye.z);
  }
  // These two ids lie among the view commands but name no fixed direction, so the lookup must
  // answer empty.
  EXPECT_FALSE(StandardViewOfCommand(CommandIds::kDotV10).has_value());
  EXPECT_FALSE(StandardViewOfCommand(CommandIds::kDotV11).has_value());
  // The ids do not follow the numbers in the names, so a view cannot be worked out by counting up
  // from the first id.
  EXPECT_LT(CommandIds::kDotV7, CommandIds::kDotV6);

  for (const quint32 id : {CommandIds::kDotV1, CommandIds::kDotV6}) {
    // Only prompts added after this point are searched; otherwise the second command would pass on
    // the message of the first.
    const qsizetype before = m_harness.Prompts().size();
    EXPECT_TRUE(m_harness.SendMenuId(id));
    m_harness.ProcessEvents();
    ASSERT_GT(m_harness.Prompts().size(), before);
    EXPECT_TRUE(m_harness.Prompts().mid(before).contains(QStringLiteral("[No three-dimensional view open]")));
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  }
  // ".V11" opens the 3D display options, with or without a view.
  tv::ScriptedMessageBoxService boxes;
  // A fresh service within the fixture's own, so its count starts at zero and holds just this
  // message.
  tv::MessageBoxServiceScope scope(boxes);
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotV11));
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1U);
  EXPECT_EQ(boxes.Shown()[0].caption, QStringLiteral("3D Display Options"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(CogoMenuCommandTest, CogoOptionsStoreTheBoxesOnOkOnly) {
  m_harness.Set(&CConfiguration::COGO_AddLine, 0);
  m_harness.Set(&CConfiguration::COGO_AddArc, 1);
  m_harness.Set(&CConfiguration::COGO_AddBearingLabel, 1);
  {
    // The boxes are filled from the settings as the dialog is built, so the three values are set
    // beforehand.
    CCogoOptionsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("COGO Options"));
    auto* line = qobject_cast<QCheckBox*>(dialog.Item(CCogoOptionsDlg::kAddLineBox));
    auto* label = qobject_cast<QCheckBox*>(dialog.Item(CCogoOptionsDlg::kAddBearingLabelBox));
    auto* arc = qobject_cast<QCheckBox*>(dialog.Item(CCogoOptionsDlg::kAddArcBox));
    ASSERT_TRUE(line && label && arc);
    EXPECT_FALSE(line->isChecked());
    EXPECT_TRUE(label->isChecked());
    EXPECT_FALSE(label->isEnabled());  // lines off: the label box is disabled at opening
    line->click();
    EXPECT_FALSE(label->isEnabled());  // and only at opening
    arc->click();
    // The label settings wait for the field-to-finish dialog's door.
    EXPECT_FALSE(dialog.Item(CCogoOptionsDlg::kPointLabelSettingsButton)->isEnabled());
    dialog.reject();  // the close box stores nothing
    EXPECT_EQ(GetSettingValues()->COGO_AddLine, 0);
    EXPECT_EQ(GetSettingValues()->COGO_AddArc, 1);
    // The dialog object and its ticks outlive the reject, so the very changes that were not stored
    // a moment ago are stored now.
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), IDOK);
  }
  EXPECT_EQ(GetSettingValues()->COGO_AddLine, 1);
  EXPECT_EQ(GetSettingValues()->COGO_AddArc, 0);
  // The label box was disabled throughout, yet its tick is stored as it stood and not cleared.
  EXPECT_EQ(GetSettingValues()->COGO_AddBearingLabel, 1);

  int opened = 0;
  // Counts its calls and returns true, since the count is at least 1 by then. The opener set
  // before is kept for putting back.
  const PointLabelSettingsOpener previous = SetPointLabelSettingsOpener([&opened] { return ++opened > 0; });
  {
    // Built after the opener is set, which is what makes the button enabled this time.
    CCogoOptionsDlg dialog;
    auto* button = qobject_cast<QPushButton*>(dialog.Item(CCogoOptionsDlg::kPointLabelSettingsButton));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(opened, 1);
  }
  // The lambda refers to the local counter, so it must not stay installed after the test returns.
  SetPointLabelSettingsOpener(previous);
}

TEST_F(CogoMenuCommandTest, CogoWindowTooltipsAndHelpPane) {
  CCogoDialog window(m_harness.Processor());
  EXPECT_EQ(window.Item(CCogoDialog::kApplyId)->toolTip(), QStringLiteral("Place Point"));
  QWidget* options = window.Item(CCogoDialog::kOptionsId);
  EXPECT_EQ(options->toolTip(), QStringLiteral("(Field to Finish) Point label settings"));
  EXPECT_TRUE(options->isEnabled());
  // The switch labels tell what a click does; the others show none.
  window.SelectMode(CCogoDialog::TR);
  EXPECT_EQ(window.Item(CCogoDialog::kFirstLabelId + 5)->toolTip(), QStringLiteral("Click to turn off Desc"));
  EXPECT_EQ(window.Item(CCogoDialog::kFirstLabelId + 6)->toolTip(),
            QStringLiteral("Click to turn off Assign Elev"));
  // Trimmed because a tooltip of spaces counts as none too.
  EXPECT_TRUE(window.Item(CCogoDialog::kFirstLabelId)->toolTip().trimmed().isEmpty());
  // The help pane is a read-only browser with the mode's text.
  window.ShowHelpPane(true);
  // Looked up only after the pane has been shown, and its class is checked by the cast before the
  // text is read.
  auto* pane = qobject_cast<QTextBrowser*>(window.Item(CCogoDialog::kHelpPaneId));
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->isReadOnly());
  EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("TRAVERSE")));
}

}  // namespace cogo_menu_command_test
