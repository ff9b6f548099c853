// The main frame's command bars across a restart: built from the toolbar
// table, changed by the user (a custom button, a dropped command, a moved
// tab, a bar shown), written at close and rebuilt by the next frame from the
// toolbar files and the layout in the registry store.
#include "app/ui/FrameCommandBars.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/FrameTimers.h"
#include "platform/Registry.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CCustomizeToolbarsDlg.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarCommands.h"
#include "settings/toolbars/ToolbarIcons.h"
#include "settings/toolbars/ToolbarResources.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QDeadlineTimer>
#include <QTest>

#include <map>

namespace {

// The id comes from the processor's own command table, so the tests name commands by code, as in
// IdOf("LI"), and hold no numbers that would have to follow the table.
quint32 IdOf(const char* code) {
  return GetCommandProcessor().GetCommandTable().GetCommandId(QString::fromLatin1(code));
}

// What a user sees of the bars: per bar (tabs by caption) its shown state and
// button texts, in order.
std::vector<QString> BarPicture(CCommandBars& bars) {
  // The result has one entry per bar in the order of Bars(), then one per tab in tab order.
  // ToolbarRoundTripThroughARestart counts back from the end to reach a tab, so the tabs must stay
  // last.
  std::vector<QString> picture;
  for (QToolBar* bar : bars.Bars()) {
    QStringList texts;
    for (const QAction* action : bar->actions())
      texts.push_back(action->text());
    // isHidden tells the bar's own state; isVisible would also be false while the frame itself is
    // not shown. The tabbed bar gets an entry without button texts, because its buttons sit on the
    // tab pages read below.
    picture.push_back(bar->windowTitle() + (bar->isHidden() ? QStringLiteral(" hidden: ") : QStringLiteral(": ")) +
                      (bar == bars.GetTabbedToolbar() ? QString() : texts.join(u'|')));
  }
  CTabbedToolbar& tabbed = *bars.GetTabbedToolbar();
  for (int i = 0; i < tabbed.TabCount(); ++i) {
    QStringList texts;
    for (const QAction* action : tabbed.TabPage(i)->actions())
      texts.push_back(action->text());
    picture.push_back(QStringLiteral("tab ") + tabbed.TabCaption(i) + QStringLiteral(": ") + texts.join(u'|'));
  }
  return picture;
}

// Keyed by bare file name; subfolders are not entered. A missing folder and one without files both
// give an empty map, which the tests take as "nothing was written". Backup files are left out, so
// a .bak left by a second write does not upset a comparison.
std::map<QString, QByteArray> FolderBytes(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly) && !file.fileName().endsWith(QStringLiteral(".bak")))
      files[QFileInfo(file).fileName()] = file.readAll();
  }
  return files;
}

// A QCloseEvent starts out accepted, so false means that the frame ignored it. The event goes
// straight to the frame, without QWidget::close(), which would also hide the window; the frame
// stays usable afterwards, as DamagedLayoutAndPrintModeLeaveTheFilesAlone needs.
bool AcceptsClose(CMainFrame& frame) {
  QCloseEvent event;
  QApplication::sendEvent(&frame, &event);
  return event.isAccepted();
}

// Each test has a data folder of its own: the frame's start may set the
// configuration's folder back to the program's.
class FrameCommandBarsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_data.isValid());
    m_previousProgramData = ProgramDataFolder();
    m_previousData = GetConfiguration()->DataFolder;
    SetProgramDataFolder(m_data.path() + u'/');
    GetConfiguration()->DataFolder = m_data.path() + u'/';
  }
  void TearDown() override {
    // The configuration and the command processor outlive a test, so custom commands and a running
    // command must be cleared here. The data folder is put back last, so that it holds whatever
    // SetDefaults does to it.
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
    SetProgramDataFolder(m_previousProgramData);
    GetConfiguration()->DataFolder = m_previousData;
  }
  QTemporaryDir m_data;
  QString m_previousProgramData;
  QString m_previousData;
  // One store lasts for the whole test, so a second frame finds what the first one left. It is
  // declared before its scope because members are destroyed in reverse order: the scope ends while
  // the store still exists.
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ManualTimerClock m_clock;
};

TEST_F(FrameCommandBarsTest, FirstStartGivesTheTableBarsAndCategories) {
  CMainFrame frame(nullptr, &m_clock);
  CCommandBars& bars = frame.CommandBars().Bars();
  ASSERT_EQ(bars.Bars().front(), bars.GetTabbedToolbar());
  EXPECT_EQ(bars.GetTabbedToolbar()->windowTitle(), QStringLiteral("Tabbed Toolbars"));
  EXPECT_EQ(CCommandBars::BarId(*bars.Bars().front()), 128);
  // Every table bar is made hidden; the categories are the rows marked so.
  QStringList categories;
  for (const ToolbarResource& row : ToolbarResources()) {
    // Rows marked surveyOnly stand in the table but get no bar. They are checked for absence and
    // skipped, so they add no category either.
    if (row.surveyOnly) {
      EXPECT_EQ(bars.FindBar(row.id), nullptr) << row.name;
      continue;
    }
    QToolBar* bar = bars.FindBar(row.id);
    ASSERT_NE(bar, nullptr) << row.name;
    EXPECT_TRUE(bar->isHidden()) << row.name;
    if (row.category)
      categories.push_back(QString::fromLatin1(row.name));
  }
  // Compared as lists, so the tabs must also follow the table's order, not just carry the same
  // names.
  EXPECT_EQ(bars.GetTabbedToolbar()->GetTabNames(), categories);
  EXPECT_EQ(GetCommandBars(), &bars);
  // The registry store is empty here, so this is the length that applies when no layout has been
  // saved.
  EXPECT_EQ(frame.CommandBars().TabbedLength(), 725);
}

TEST_F(FrameCommandBarsTest, ButtonsWithAnIconShowItAndTheOthersTheirCaption) {
  // Slot 3 belongs to the command id 35603 inserted below. The part in angle brackets is the
  // caption, hence the button text "Hello" expected later.
  GetConfiguration()->CustomCommands[3] = QStringLiteral("<Hello>LI;draws a line");
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  CCommandBars& bars = frame.CommandBars().Bars();
  bars.RefreshCustomButtons();
  CTabbedToolbar& tabbed = *bars.GetTabbedToolbar();
  const int draw = tabbed.FindTab(QStringLiteral("Draw"), Qt::CaseSensitive);
  ASSERT_GE(draw, 0);
  // With nullptr in place of a neighbouring button the command goes to the end of the page; the
  // round trip test finds it as the last field of its row.
  CToolbarDropTarget::InsertCommand(bars, *tabbed.TabPage(draw), 35603, nullptr);
  const QStringList iconCodes = ToolbarIconCodes();
  // Bars() does not list the pages inside the tabbed bar, so they are added to a copy and both
  // kinds go through the same checks.
  std::vector<QToolBar*> pages = bars.Bars();
  for (int t = 0; t < tabbed.TabCount(); ++t)
    pages.push_back(tabbed.TabPage(t));
  int withIcon = 0;
  int withCaption = 0;
  for (QToolBar* bar : pages) {
    for (QAction* action : bar->actions()) {
      // Only actions that carry a command id in their data are judged; separators and the like
      // would spoil the two counts.
      if (action->isSeparator() || action->data().isNull())
        continue;
      SCOPED_TRACE((bar->windowTitle() + u' ' + action->text()).toStdString());
      // The caption stays the code (files and the round trip read it); the icon goes with it.
      const bool hasIcon = iconCodes.contains(action->text());
      EXPECT_EQ(!action->icon().isNull(), hasIcon);
      // The conditional yields one of the two counters itself, so exactly one of them goes up per
      // button.
      ++(hasIcon ? withIcon : withCaption);
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        EXPECT_EQ(button->icon().isNull(), !hasIcon);
      }
    }
  }
  // A lower bound, so that new table rows do not break the test. Together with the next check it
  // proves that the loop met both kinds of button and did not pass by finding none.
  EXPECT_GE(withIcon, 80) << "the common buttons of the table bars and their tabs";
  EXPECT_GT(withCaption, 0);
  // The custom button keeps its caption and has no icon.
  const QList<QAction*> drawActions = tabbed.TabPage(draw)->actions();
  const auto custom = std::find_if(drawActions.begin(), drawActions.end(),
                                   [](const QAction* a) { return a->data().toUInt() == 35603; });
  ASSERT_NE(custom, drawActions.end());
  EXPECT_EQ((*custom)->text(), QStringLiteral("Hello"));
  EXPECT_TRUE((*custom)->icon().isNull());
  // "Image and caption" on a button with an icon shows both.
  QToolBar* edits = bars.FindBar(347);
  ASSERT_NE(edits, nullptr);
  // The style is set through the bar as well as the action, since it shows on the tool button that
  // this bar made for the action.
  bars.SetButtonStyle(*edits, *edits->actions().front(), ButtonStyle::kIconAndCaption);
  auto* first = qobject_cast<QToolButton*>(edits->widgetForAction(edits->actions().front()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_FALSE(first->icon().isNull());
  ASSERT_TRUE(AcceptsClose(frame));
}

TEST_F(FrameCommandBarsTest, ToolbarRoundTripThroughARestart) {
  GetConfiguration()->CustomCommands[3] = QStringLiteral("<Hello>LI;draws a line");
  std::vector<QString> before;
  std::map<QString, QByteArray> filesBefore;
  {
    CMainFrame frame(nullptr, &m_clock);
    frame.show();
    CCommandBars& bars = frame.CommandBars().Bars();
    CTabbedToolbar& tabbed = *bars.GetTabbedToolbar();
    bars.RefreshCustomButtons();
    // The custom button onto the "Draw" tab and a command onto the Edits bar.
    const int draw = tabbed.FindTab(QStringLiteral("Draw"), Qt::CaseSensitive);
    ASSERT_GE(draw, 0);
    CToolbarDropTarget::InsertCommand(bars, *tabbed.TabPage(draw), 35603, nullptr);
    QToolBar* edits = bars.FindBar(347);
    CToolbarDropTarget::InsertCommand(bars, *edits, IdOf("LI"), edits->actions().front());
    // A tab with a comma in its caption, and the first tab moved to third place.
    tabbed.AddTab(QStringLiteral("Lines, Arcs"));
    // The caption's comma matters because the tab file separates its fields with commas; the check
    // on the file below expects the caption in quotes.
    tabbed.AddCommandToTabBar(QStringLiteral("Lines, Arcs"), IdOf("A3"));
    // Moving index 0 to 2 shifts the next two tabs down by one. The index kept in "draw" may be
    // out of date from here on and is not used again.
    tabbed.Tabs().tabBar()->moveTab(0, 2);
    bars.ShowCommandBar(308, true);
    before = BarPicture(bars);
    // The tabs are the last entries of the picture, so this is the tab at index 2. With 30 bars
    // and 12 tabs, for example, 42 - 12 + 2 gives entry 32, the third one after the bars.
    EXPECT_EQ(before[before.size() - tabbed.TabCount() + 2], QStringLiteral("tab Main: ") +
                                                                 QStringLiteral("/NEWDRAWING|DL|DS|SA|DP|OO|UU|/CUT|/COPY|/PASTE|RD"));
    ASSERT_TRUE(AcceptsClose(frame));
    // Read while the frame still exists, so the bytes are those written by the close and not by
    // the frame's destruction.
    filesBefore = FolderBytes(GetConfiguration()->GetToolbarsFolder());
  }
  // This must come before the lookups with [], which would add an empty entry for a missing file
  // and so falsify the comparison at the end of the test.
  ASSERT_TRUE(filesBefore.count(QStringLiteral("TabbedToolbar.dat")));
  EXPECT_TRUE(filesBefore[QStringLiteral("TabbedToolbar.dat")].contains("\"Lines, Arcs\",A3\r\n"));
  EXPECT_TRUE(filesBefore[QStringLiteral("TabbedToolbar.dat")].contains("Draw,LI,"));
  // A custom button is stored by its caption, not by its number, and ends its row because it was
  // appended to the tab.
  EXPECT_TRUE(filesBefore[QStringLiteral("TabbedToolbar.dat")].contains(",Hello\r\n"));
  ASSERT_TRUE(filesBefore.count(QStringLiteral("Fill_Hatch.dat")));

  {
    CMainFrame frame(nullptr, &m_clock);
    frame.show();
    CCommandBars& bars = frame.CommandBars().Bars();
    // None of the user's changes is repeated for this second frame, so an equal picture has to
    // come from what the first one stored.
    EXPECT_EQ(BarPicture(bars), before);
    ASSERT_TRUE(AcceptsClose(frame));
  }
  // A session without changes must write the same bytes again. Quoting or ordering that drifts a
  // little with each save would show here.
  EXPECT_EQ(FolderBytes(GetConfiguration()->GetToolbarsFolder()), filesBefore);
}

TEST_F(FrameCommandBarsTest, VaultTabsAreTakenOnceAtTheNextStart) {
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("FromVault,LI")}, GetConfiguration()->GetToolbarVaultFolder(),
                               kTabbedToolbarFileName));
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("FromFolder,MV")}, GetConfiguration()->GetToolbarsFolder(),
                               kTabbedToolbarFileName));
  // Both files exist, so it is this flag that decides which of them the next frame reads.
  WriteRegString(kRestoreToolbarFromVaultKey, QString(), QStringLiteral("1"), true);
  {
    CMainFrame frame(nullptr, &m_clock);
    EXPECT_EQ(frame.CommandBars().Bars().GetTabbedToolbar()->GetTabNames(), QStringList{"FromVault"});
    // Reading the vault clears the flag, which limits the vault to one start.
    EXPECT_EQ(ReadRegKeyInt(kRestoreToolbarFromVaultKey), 0);
  }
  // The first frame went away without a close event, so its vault tabs did not replace the file in
  // the toolbars folder.
  CMainFrame frame(nullptr, &m_clock);
  EXPECT_EQ(frame.CommandBars().Bars().GetTabbedToolbar()->GetTabNames(), QStringList{"FromFolder"});
}

TEST_F(FrameCommandBarsTest, DamagedLayoutAndPrintModeLeaveTheFilesAlone) {
  // The stored layout cannot be decoded; the frame must still come up with its tabbed bar shown.
  m_registry.WriteValue(kRegistryRoot + kCommandBarsKey, QStringLiteral("Layout"), QStringLiteral("not base64 !!"));
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  CCommandBars& bars = frame.CommandBars().Bars();
  EXPECT_FALSE(bars.GetTabbedToolbar()->isHidden());
  // False enters print mode and hides the bars, true at the end of the test brings them back.
  frame.CommandBars().SavePrintModeToolbars(false);
  for (QToolBar* bar : bars.Bars())
    EXPECT_TRUE(bar->isHidden());
  // A close in print preview writes no toolbar file.
  ASSERT_TRUE(AcceptsClose(frame));
  EXPECT_TRUE(FolderBytes(GetConfiguration()->GetToolbarsFolder()).empty());
  frame.CommandBars().SavePrintModeToolbars(true);
  EXPECT_FALSE(bars.GetTabbedToolbar()->isHidden());
}

TEST_F(FrameCommandBarsTest, SheetIdsOpenOneSheetAndTheMenuChecksTheTabbedToolbar) {
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  // Two different ids lead to the same sheet. The second is sent while the sheet is open and must
  // reuse it, so just one child of that type may exist.
  frame.SendCommand(int(CommandIds::kFrameworkToolbar));
  frame.SendCommand(int(CommandIds::kCustomizeToolbarsSheet));
  const QList<CCustomizeToolbarsDlg*> sheets = frame.findChildren<CCustomizeToolbarsDlg*>();
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_TRUE(sheets.front()->isVisible());
  EXPECT_TRUE(frame.CommandBars().IsCustomizing());
  sheets.front()->reject();
  EXPECT_FALSE(frame.CommandBars().IsCustomizing());

  QMenu* toolbars = nullptr;
  // findChildren searches the whole tree, so the menu is found even when it is nested in another
  // one.
  for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == QStringLiteral("Toolbars"))
      toolbars = menu;
  }
  ASSERT_NE(toolbars, nullptr);
  // The item is looked up again for each check, so no pointer to it is held across an aboutToShow,
  // when a menu's items may change.
  auto tabbedItem = [toolbars]() -> QAction* {
    for (QAction* action : toolbars->actions())
      if (CommandIdOf(*action) == CommandIds::kTabbedToolbars)
        return action;
    return nullptr;
  };
  ASSERT_NE(tabbedItem(), nullptr);
  // The check mark is brought up to date when the menu is about to open. Emitting the signal does
  // this without a popup on screen.
  emit toolbars->aboutToShow();
  EXPECT_TRUE(tabbedItem()->isChecked());
  CTabbedToolbarCommand toggle;
  toggle.Start();
  emit toolbars->aboutToShow();
  EXPECT_FALSE(tabbedItem()->isChecked());
}

}  // namespace

TEST_F(FrameCommandBarsTest, NoToolbarFileIsWrittenWhileTheKeyAssignmentFileFailed) {
  // The failed case has to run first: both passes share one folder, and files written by the other
  // pass would still be there.
  for (const bool failed : {true, false}) {
    SCOPED_TRACE(failed);
    GetConfiguration()->MacrosFileError = failed;
    {
      CMainFrame frame(nullptr, &m_clock);
      frame.show();
      ASSERT_TRUE(AcceptsClose(frame));
    }
    GetConfiguration()->MacrosFileError = false;
    // One comparison serves both passes: the folder must be empty with the flag set and filled
    // without it.
    EXPECT_EQ(FolderBytes(GetConfiguration()->GetToolbarsFolder()).empty(), failed);
  }
}

namespace {

// Typed into the frame's view; waits for what the keys post.
void TypeInto(CMainFrame& frame, const QString& keys, const std::function<bool()>& done) {
  for (const QChar c : keys) {
    if (c == u'\r')
      QTest::keyClick(&frame.View(), Qt::Key_Return);
    else
      QTest::keyClicks(&frame.View(), QString(c));
  }
  // The limit keeps a condition that never comes true from hanging the run. Nothing is reported
  // when it expires, so callers check the condition again themselves.
  const QDeadlineTimer bound(60000);
  // Runs once even if the condition already holds, so that events posted by the keys are not left
  // for the next step.
  QCoreApplication::processEvents();
  while (!done() && !bound.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// "/TBTEXT" shows and hides the text bar, over a running line.
TEST_F(FrameCommandBarsTest, TheTextBarSwitchRunsOverALine) {
  CMainFrame frame(nullptr, &m_clock);
  frame.resize(1000, 700);
  frame.show();
  m_clock.Advance(300);
  QToolBar* text = frame.CommandBars().Bars().FindBar(kTextToolbarId);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->windowTitle(), QStringLiteral("Text"));
  // There may be no current command at all, so the pointer is tested before its id.
  const auto lineRuns = [] {
    const CCommand* command = GetCommandProcessor().GetCurrentCommand();
    return command != nullptr && command->GetCommandId() == CommandIds::kLI;
  };
  TypeInto(frame, QStringLiteral("LI\r"), lineRuns);
  ASSERT_TRUE(lineRuns());
  // Both values are taken once, before the first pass. A bar that starts hidden gives false, then
  // true: the first switch shows it and the second hides it again.
  for (const bool hidden : {!text->isHidden(), text->isHidden()}) {
    TypeInto(frame, QStringLiteral("/TBTEXT\r"), [&] { return text->isHidden() == hidden; });
    EXPECT_EQ(text->isHidden(), hidden);
    EXPECT_TRUE(lineRuns()) << "the line goes on";
  }
}

}  // namespace
