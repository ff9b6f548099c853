// The command bars on a plain main window: tabs and their operations, the
// tab file, custom command buttons, the toolbar commands and the transfer file.
#include "settings/toolbars/CCommandBars.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "settings/toolbars/CCustomizeToolbarsDlg.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarCommands.h"
#include "settings/toolbars/ToolbarResources.h"
#include "settings/toolbars/ToolbarTransfer.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRadioButton>
#include <QToolBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Drives one CCommandBars on a QMainWindow and compares what it shows, what it sends and the bytes
// it writes with literal expectations. The fixture points the data folder at a temporary directory
// and puts its own registry and message box service in place, so a test queues the answers first
// and then runs the code that asks. Most tests build bars or tabs, act on them and then read back
// both the screen and the files, since the two must agree. The configuration is shared by the
// whole process, so TearDown has to put it back.
quint32 IdOf(const char* code) {
  return GetCommandProcessor().GetCommandTable().GetCommandId(QString::fromLatin1(code));
}

QStringList Texts(const QToolBar& bar) {
  QStringList texts;
  for (const QAction* action : bar.actions())
    texts.push_back(action->text());
  return texts;
}

// A file that can't be opened yields a marker text, so a missing file can't pass for an empty one
// in a comparison.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class CommandBars : public ::testing::Test {
protected:
  // The data folder must be set before GetToolbarsFolder is asked, because the toolbars folder is
  // expected beneath it. QTemporaryDir gives its path without a closing slash, so one is added. A
  // failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(m_data.isValid());
    m_previousData = GetConfiguration()->DataFolder;
    GetConfiguration()->DataFolder = m_data.path() + u'/';
    m_folder = GetConfiguration()->GetToolbarsFolder();
    m_bars = new CCommandBars(m_window, [this](quint32 id) { m_sent.push_back(id); });
    InstallCommandBars(m_bars);
    m_bars->AddTabbedToolbar();
  }
  // The installed pointer is cleared while the window still exists, so nothing global points at
  // bars of a finished test. SetDefaults drops the custom commands a test has set; the data folder
  // is restored after it, so the earlier value stands whatever the defaults hold.
  void TearDown() override {
    InstallCommandBars(nullptr);
    GetConfiguration()->SetDefaults();
    GetConfiguration()->DataFolder = m_previousData;
  }
  // Valid only after SetUp has added the tabbed toolbar, as the pointer is dereferenced unchecked.
  [[nodiscard]] CTabbedToolbar& Tabbed() const { return *m_bars->GetTabbedToolbar(); }

  QTemporaryDir m_data;  // the data folder of the test
  QString m_previousData;
  tv::Registry m_registry;
  // Declared after the registry it installs: members are destroyed in reverse order, so the scope
  // ends before its registry does. The message box pair below follows the same order.
  tv::RegistryScope m_registryScope{m_registry};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  // Stands after both scopes, so the window is destroyed while the test's registry and message
  // boxes are still in place.
  QMainWindow m_window;
  CCommandBars* m_bars = nullptr;
  QString m_folder;
  // Ids in the order the buttons sent them, filled by the callback given to CCommandBars.
  std::vector<quint32> m_sent;
};

TEST_F(CommandBars, TabNamesHiddenTabsAndCommandsOnTabs) {
  // An empty name is refused. Of the next two, the all lower-case "lines" is shown in capitals,
  // while "Lines2" keeps its case.
  EXPECT_FALSE(Tabbed().AddTab(QString()));
  ASSERT_TRUE(Tabbed().AddTab(QStringLiteral("lines")));
  ASSERT_TRUE(Tabbed().AddTab(QStringLiteral("Lines2")));
  EXPECT_EQ(Tabbed().TabCaption(0), QStringLiteral("LINES"));
  EXPECT_EQ(Tabbed().TabCaption(1), QStringLiteral("Lines2"));
  Tabbed().InsertTab(2, QStringLiteral("Hidden"), {IdOf("LI")});
  Tabbed().SetTabVisible(2, false);
  // Both spellings find the tab LINES, and adding doesn't look for duplicates, so the tab ends up
  // with LI twice.
  Tabbed().AddCommandToTabBar(QStringLiteral("lines"), IdOf("LI"));
  Tabbed().AddCommandToTabBar(QStringLiteral("LINES"), IdOf("LI"));

  // A tab holding the command twice is listed twice; a hidden tab never.
  QStringList found;
  EXPECT_TRUE(Tabbed().FindTabsWithCommand(QStringLiteral("LI"), found, ToolbarCommandTextOfId));
  EXPECT_EQ(found, (QStringList{"LINES", "LINES"}));
  EXPECT_EQ(Tabbed().GetTabNames(), (QStringList{"LINES", "Lines2"}));

  // The button sends its command.
  Tabbed().TabPage(0)->actions().front()->trigger();
  EXPECT_EQ(m_sent, std::vector<quint32>{IdOf("LI")});

  ASSERT_TRUE(m_bars->WriteToolbarFiles(m_folder));
  // The hidden tab has no line in the file, a command added twice is written twice, and a tab
  // without commands is its caption alone.
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("TabbedToolbar.dat")), QByteArray("LINES,LI,LI\r\nLines2\r\n"));
  Tabbed().RemoveTab(QStringLiteral("lines2"));
  EXPECT_EQ(Tabbed().GetTabNames(), QStringList{"LINES"});
}

TEST_F(CommandBars, TabFileRebuildsTheTabsAndDropsUnknownCommands) {
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("\"Lines, Arcs\",LI,NOSUCHCODE,A3"), QStringLiteral("Empty")},
                               m_folder, kTabbedToolbarFileName));
  // This tab is not in the file. The count of 2 after loading shows that a load replaces the tabs
  // instead of adding to them.
  Tabbed().AddTab(QStringLiteral("Old"));
  ASSERT_TRUE(m_bars->LoadTabbedToolbar(m_folder));
  ASSERT_EQ(Tabbed().TabCount(), 2);
  EXPECT_EQ(Tabbed().TabCaption(0), QStringLiteral("Lines, Arcs"));
  // NOSUCHCODE has no id and is skipped without stopping the line, so A3 behind it still loads.
  EXPECT_EQ(Tabbed().TabCommandIds(0), (std::vector<quint32>{IdOf("LI"), IdOf("A3")}));
  EXPECT_TRUE(Tabbed().TabCommandIds(1).empty());

  // Written back, the comma in the caption is quoted and reads back whole.
  ASSERT_TRUE(m_bars->WriteToolbarFiles(m_folder));
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("TabbedToolbar.dat")), QByteArray("\"Lines, Arcs\",LI,A3\r\nEmpty\r\n"));

  // A missing file changes nothing.
  EXPECT_FALSE(m_bars->LoadTabbedToolbar(m_folder + QStringLiteral("nowhere/")));
  EXPECT_EQ(Tabbed().TabCount(), 2);
}

TEST_F(CommandBars, AddCommandToTabChangesFileAndTabOnce) {
  // The lower-case "li" is deliberate: the request for LI below must recognise it as the same
  // command.
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("Draw,li"), QStringLiteral("Edits")}, m_folder, kTabbedToolbarFileName));
  ASSERT_TRUE(m_bars->LoadTabbedToolbar(m_folder));
  // Added after the load, so this tab exists at index 2 on screen but has no line in the file.
  Tabbed().AddTab(QStringLiteral("OnScreenOnly"));
  const QByteArray before = FileBytes(m_folder + QStringLiteral("TabbedToolbar.dat"));

  // Named already (in another case), or a tab without a line: nothing changes.
  EXPECT_FALSE(m_bars->AddCommandToTab(m_folder, QStringLiteral("Draw"), QStringLiteral("LI")));
  EXPECT_FALSE(m_bars->AddCommandToTab(m_folder, QStringLiteral("OnScreenOnly"), QStringLiteral("LI")));
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("TabbedToolbar.dat")), before);
  // The refusal holds for the screen as well: a command the file can't take is not put on the tab
  // either.
  EXPECT_TRUE(Tabbed().TabCommandIds(2).empty());

  EXPECT_TRUE(m_bars->AddCommandToTab(m_folder, QStringLiteral("Edits"), QStringLiteral("MV")));
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("TabbedToolbar.dat")), QByteArray("Draw,li\r\nEdits,MV\r\n"));
  // The backup holds the bytes from just before the one successful change.
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("TabbedToolbar.bak")), before);
  EXPECT_EQ(Tabbed().TabCommandIds(1), std::vector<quint32>{IdOf("MV")});
}

TEST_F(CommandBars, CustomCommandButtonsTakeNamesAndTooltips) {
  CConfiguration& configuration = *GetConfiguration();
  // The text between the angle brackets names the button and the text after the semicolon is its
  // tooltip. Entry 6 has no semicolon, so its tooltip falls back to the command itself, "LI".
  configuration.CustomCommands[5] = QStringLiteral("<Five>LI;draws a line");
  configuration.CustomCommands[6] = QStringLiteral("<Six>LI");
  configuration.CustomCommands[150] = QStringLiteral("<OneFifty>MV;moves");
  // Both bars are given no ids; the buttons looked up below come from the configuration's entries.
  QToolBar* custom = m_bars->AddToolbar(QStringLiteral("Custom"), kCustomToolbarId, {}, false);
  QToolBar* custom100 = m_bars->AddToolbar(QStringLiteral("Custom100"), kCustom100ToolbarId, {}, false);
  m_bars->RefreshCustomButtons();

  const QList<QAction*> buttons = custom->actions();
  // Only a lower bound, since the buttons are then looked up by id and others on the bar don't
  // matter.
  ASSERT_GE(buttons.size(), 2);
  auto find = [](const QToolBar& bar, quint32 id) -> QAction* {
    for (QAction* action : bar.actions())
      if (action->data().toUInt() == id)
        return action;
    return nullptr;
  };
  // The id is 35600 plus the entry's number: 35605 for entry 5, and 35750 for entry 150 on the
  // second bar.
  QAction* five = find(*custom, 35605);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->text(), QStringLiteral("Five"));
  EXPECT_EQ(five->toolTip(), QStringLiteral("draws a line  <ID:5>"));
  QAction* six = find(*custom, 35606);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->toolTip(), QStringLiteral("LI  <ID:6>"));
  QAction* oneFifty = find(*custom100, 35750);
  ASSERT_NE(oneFifty, nullptr);
  EXPECT_EQ(oneFifty->toolTip(), QStringLiteral("moves  <ID:150>"));
  // 35650 would be entry 50 by the same sum, which has no place on the bar that holds entry 150.
  EXPECT_EQ(find(*custom100, 35650), nullptr);

  // A tab copy of a custom button takes its looks; a rename reaches both.
  Tabbed().InsertTab(0, QStringLiteral("Mine"), {35605});
  configuration.CustomCommands[5] = QStringLiteral("<Renamed>LI;draws a line");
  m_bars->RefreshCustomButtons();
  // The action pointer was taken before the rename, so the refresh has to update the existing
  // action; replacing it would leave this pointer dangling.
  EXPECT_EQ(five->text(), QStringLiteral("Renamed"));
  EXPECT_EQ(Tabbed().TabPage(0)->actions().front()->text(), QStringLiteral("Renamed"));
  // Refreshing twice makes no second button.
  const qsizetype count = custom->actions().size();
  m_bars->RefreshCustomButtons();
  EXPECT_EQ(custom->actions().size(), count);
}

TEST_F(CommandBars, DroppedCommandsJoinBarsAndTabs) {
  QToolBar* draw = m_bars->AddToolbar(QStringLiteral("Draw"), 308, {IdOf("LI"), IdOf("A3")}, true);
  Tabbed().InsertTab(0, QStringLiteral("Draw"), {IdOf("LI")});
  // The command goes in front of the action passed, here A3 at index 1, giving LI, MV, A3. With a
  // null action, as in the next call, it goes to the end.
  CToolbarDropTarget::InsertCommand(*m_bars, *draw, IdOf("MV"), draw->actions()[1]);
  CToolbarDropTarget::InsertCommand(*m_bars, *Tabbed().TabPage(0), IdOf("A3"), nullptr);
  EXPECT_EQ(Texts(*draw), (QStringList{"LI", "MV", "A3"}));
  EXPECT_EQ(Texts(*Tabbed().TabPage(0)), (QStringList{"LI", "A3"}));
  ASSERT_TRUE(m_bars->WriteToolbarFiles(m_folder));
  // An ordinary bar's file lists numeric ids in screen order, unlike the tab file, which lists
  // command codes.
  EXPECT_EQ(FileBytes(m_folder + QStringLiteral("Draw.dat")),
            QStringLiteral("Draw,%1,%2,%3\r\n").arg(IdOf("LI")).arg(IdOf("MV")).arg(IdOf("A3")).toLatin1());
  // A title with a slash names one file in the folder.
  m_bars->AddToolbar(QStringLiteral("Fill/Hatch"), 350, {IdOf("LI")}, false);
  ASSERT_TRUE(m_bars->WriteToolbarFiles(m_folder));
  EXPECT_TRUE(QFile::exists(m_folder + QStringLiteral("Fill_Hatch.dat")));
}

TEST_F(CommandBars, TheSheetChecksBarsOntoTheTabbedToolbar) {
  m_bars->AddToolbar(QStringLiteral("Draw"), 308, {IdOf("LI"), IdOf("A3")}, false);
  Tabbed().InsertTab(0, QStringLiteral("Main"), {IdOf("ZA")});
  CCustomizeToolbarsDlg sheet(*m_bars, 725);
  QListWidget& rows = sheet.BarList();
  ASSERT_EQ(rows.count(), 2);
  EXPECT_EQ(rows.item(0)->text(), QStringLiteral("Main"));
  EXPECT_EQ(rows.item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(rows.item(1)->text(), QStringLiteral("Draw"));
  // Checking a bar's row makes a tab with that bar's commands.
  rows.item(1)->setCheckState(Qt::Checked);
  ASSERT_EQ(Tabbed().TabCount(), 2);
  EXPECT_EQ(Tabbed().TabCommandIds(1), (std::vector<quint32>{IdOf("LI"), IdOf("A3")}));
  // Main is a tab with no bar of its own, so unchecking only hides it. Draw also exists as a bar,
  // so unchecking it removes the tab; the count of 1 left is the hidden Main.
  rows.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(Tabbed().IsTabVisible(0));
  rows.item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Tabbed().TabCount(), 1);

  // Shrinking stops at 200 pixels.
  CCustomizeToolbarsDlg small(*m_bars, 204);
  small.Shrink();
  EXPECT_EQ(small.TabbedLength(), 196);
  small.Shrink();
  EXPECT_EQ(small.TabbedLength(), 196);

  // "Remove Toolbar" asks first; No keeps the tab.
  sheet.AddToolbar(QStringLiteral("extra"));
  sheet.BarList().setCurrentRow(1);
  ASSERT_EQ(sheet.BarList().currentItem()->text(), QStringLiteral("EXTRA"));
  m_boxes.QueueAnswer(IDNO);
  sheet.RemoveSelectedToolbar();
  // Index 1, because the hidden Main still occupies index 0.
  EXPECT_EQ(Tabbed().FindTab(QStringLiteral("EXTRA"), Qt::CaseSensitive), 1);
  // The row is selected again instead of relying on the selection to outlast the first attempt.
  sheet.BarList().setCurrentRow(1);
  m_boxes.QueueAnswer(IDYES);
  sheet.RemoveSelectedToolbar();
  EXPECT_EQ(Tabbed().FindTab(QStringLiteral("EXTRA"), Qt::CaseSensitive), -1);
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Are you sure you want to remove < EXTRA > from the Tabbed Toolbar?"));

  // "All Buttons" with "Image Only" gives every button that style.
  sheet.StyleButton(ButtonStyle::kIcon).setChecked(true);
  EXPECT_EQ(sheet.ChosenStyle(), ButtonStyle::kIcon);
  sheet.ApplyStyleToAllButtons();
  QToolBar* draw = m_bars->FindBar(308);
  // QToolBar makes the button for an action itself, so it has to be fetched through
  // widgetForAction; the cast gives null if there is none.
  auto* button = qobject_cast<QToolButton*>(draw->widgetForAction(draw->actions().front()));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(CommandBars, VaultCommandsAskFirst) {
  m_bars->AddToolbar(QStringLiteral("Draw"), 308, {IdOf("LI")}, false);
  Tabbed().InsertTab(0, QStringLiteral("Main"), {IdOf("ZA")});
  const QString vault = GetConfiguration()->GetToolbarVaultFolder();

  m_boxes.QueueAnswer(IDNO);
  CSaveToolbarsCommand save;
  // Start returns true even when the answer is No, so the result doesn't tell whether anything was
  // saved; the files do.
  EXPECT_TRUE(save.Start());
  EXPECT_FALSE(QFile::exists(vault + QStringLiteral("TabbedToolbar.dat")));
  m_boxes.QueueAnswers({IDYES, IDYES});
  EXPECT_TRUE(save.Start());
  // The second save is what creates the backups: it keeps the first save's file as .bak, with the
  // same content as nothing changed between.
  EXPECT_TRUE(save.Start());
  EXPECT_EQ(FileBytes(vault + QStringLiteral("TabbedToolbar.dat")), QByteArray("Main,ZA\r\n"));
  EXPECT_EQ(FileBytes(vault + QStringLiteral("TabbedToolbar.bak")), QByteArray("Main,ZA\r\n"));
  EXPECT_TRUE(QFile::exists(vault + QStringLiteral("Draw.bak")));
  EXPECT_EQ(m_boxes.Shown().size(), 3u);  // the questions only

  CRestoreToolbarsCommand restore;
  m_boxes.QueueAnswer(IDNO);
  EXPECT_TRUE(restore.Start());
  // The command only leaves a flag in the registry, and only after Yes. The vault's files are not
  // loaded here, which is why the message asks for a relaunch.
  EXPECT_EQ(ReadRegKeyInt(kRestoreToolbarFromVaultKey), 0);
  m_boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(restore.Start());
  EXPECT_EQ(ReadRegKeyInt(kRestoreToolbarFromVaultKey), 1);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("To see changes, Exit and Relaunch Trelvar"));

  // "/TTBAR" twice leaves the bar as it was.
  m_window.show();
  CTabbedToolbarCommand toggle;
  toggle.Start();
  EXPECT_TRUE(Tabbed().isHidden());
  toggle.Start();
  EXPECT_FALSE(Tabbed().isHidden());
}

TEST_F(CommandBars, TransferFileRoundTripsAndRefusesOthers) {
  // Gives the export a value to carry, in a key below the toolbar key, so the round trip also
  // covers subkeys.
  m_registry.WriteValue(ToolbarRegistryKey() + QStringLiteral("\\CommandBars"), QStringLiteral("Layout"),
                        QStringLiteral("abc"));
  const QString path = m_folder + kToolbarTransferFileName;
  CTransferToolbarsCommand transfer;
  EXPECT_TRUE(transfer.Start());
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("The toolbars have been extracted")));
  // A second run does not overwrite the file.
  const QByteArray saved = FileBytes(path);
  // Start is true here too, though nothing is written; the message and the unchanged bytes show
  // the refusal.
  EXPECT_TRUE(transfer.Start());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Error saving toolbar registry settings")));
  EXPECT_EQ(FileBytes(path), saved);

  // Ours reads back into a store that lost the value.
  m_registry.DeleteKey(ToolbarRegistryKey());
  ToolbarImportResult result = ImportToolbarTransferFile(path);
  EXPECT_TRUE(result.imported) << result.message.toStdString();
  EXPECT_EQ(m_registry.ReadValue(ToolbarRegistryKey() + QStringLiteral("\\CommandBars"), QStringLiteral("Layout")),
            QStringLiteral("abc"));

  // A Windows hive, another store's keys, and a missing file change nothing.
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // The first entry needs its explicit length, 4 + 4 + 7 = 15 bytes, because the text contains
  // zero bytes and would otherwise end at the first. The second is readable text but names a key
  // outside the toolbar settings.
  const Case others[] = {
      {"hive.key", QByteArray("regf\x01\x00\x00\x00garbage", 15)},
      {"other.key", QByteArray("[Software\\Trelvar Application\\ZNW11\\Environment]\n\"Secret\"=\"1\"\n")},
      {"empty.key", QByteArray()},
  };
  // A marker that must outlive each refused import, showing that the toolbar key is not cleared
  // before a file is accepted.
  m_registry.WriteValue(ToolbarRegistryKey(), QStringLiteral("Mark"), QStringLiteral("kept"));
  for (const Case& other : others) {
    const QString otherPath = m_folder + QString::fromLatin1(other.name);
    QFile file(otherPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(other.bytes);
    // Closed before the import, so that the bytes are on disk when it reads the file.
    file.close();
    result = ImportToolbarTransferFile(otherPath);
    EXPECT_FALSE(result.imported) << other.name;
    EXPECT_TRUE(result.message.contains(QStringLiteral("Nothing was changed"))) << result.message.toStdString();
  }
  EXPECT_FALSE(ImportToolbarTransferFile(m_folder + QStringLiteral("missing.key")).imported);
  EXPECT_EQ(m_registry.ReadValue(ToolbarRegistryKey(), QStringLiteral("Mark")), QStringLiteral("kept"));
  // The foreign key's value must be absent altogether: a refused file may not be applied even in
  // part.
  EXPECT_FALSE(m_registry.ReadValue(kRegistryRoot + QStringLiteral("Environment"), QStringLiteral("Secret")));
}

}  // namespace
