// The launchers: "AQ" and "EC" open their dialogs on the running settings
// (Apply reaching the run), "XX" and the all-settings dialog's button list
// the described commands, "/VERUPDATE" copies the saved drawing into its
// version folder now, "HE" tells the user when no help is installed,
// a description names its help topic, and "QT" keeps its menu up until "Close".
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "settings/commands/CommandListDialog.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/commands/QuickTogglesCommand.h"
#include "settings/tree/CAllSettingsDialog.h"
#include "settings/tree/CEditConfigDialog.h"
#include "settings/tree/COptionTree.h"
#include "config/ConfigServices.h"
#include "settings/toolbars/CMacroAssignDialog.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/TabbedToolbarDialogs.h"
#include "settings/toolbars/ToolbarResources.h"
#include "support/SettingsSnapshot.h"
#include "support/SurveyCommandsShown.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace launcher_commands_test {

// Fixture that answers settings dialogs in place of a user. Its runner notes each dialog given to
// it, lets the test's m_action work on it, and returns m_result as the dialog's answer. A test
// therefore sets m_action and m_result first, types the command next, and reads the recorded
// results last.
class LauncherCommandsTest : public testing::Test {
protected:
  LauncherCommandsTest() {
    // SetSettingsDialogRunner hands back the runner it replaces. The constructor body runs after
    // the members are built, so m_harness already exists when this runner goes in over it.
    m_previous = SetSettingsDialogRunner([this](QDialog& dialog) {
      m_opened.push_back(&dialog);
      // An empty std::function throws when called, and tests that just count dialogs leave
      // m_action unset.
      if (m_action)
        m_action(dialog);
      // The answer is independent of what the action did to the dialog. An action that calls
      // accept() needs m_result set to Accepted as well, or the opening command is told Rejected.
      return m_result;
    });
  }
  // The runner captures this and uses m_opened, m_action and m_result, so it is taken out here,
  // before those members are destroyed.
  ~LauncherCommandsTest() override { SetSettingsDialogRunner(std::move(m_previous)); }

  tv::ScriptedMessageBoxService m_boxes;
  // Must stay below m_boxes, which it refers to, and above m_harness: members are built in this
  // order and destroyed in reverse, so the scripted boxes are in place for the harness's whole
  // life.
  tv::MessageBoxServiceScope m_scope{m_boxes};
  ProgramHarness m_harness;
  SettingsDialogRunner m_previous;
  // Dialogs opened from inside another dialog are added too, so a settings dialog whose button
  // opens a list counts as two. The tests use the number of entries and do not follow the pointers
  // after the command.
  std::vector<QDialog*> m_opened;
  // Called again, nested, when an action clicks a button that opens a further dialog; such an
  // action has to tell the dialogs apart by their type.
  std::function<void(QDialog&)> m_action;
  // A test that sets nothing answers like a user pressing Cancel.
  int m_result = QDialog::Rejected;
};

// Macros.fil in a data folder of the test's own; the key assignments as the test found them.
class MacroAssignTest : public LauncherCommandsTest {
protected:
  MacroAssignTest() {
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(m_data.isValid());
    GetConfiguration()->DataFolder = m_data.path() + u'/';
  }
  // Finds the macro text by exact key name, in the stored spelling such as "shiftf5". The marker
  // returned for an unlisted key keeps that case apart from a listed key with an empty macro.
  static QString Key(const char* name) {
    for (const auto& [key, text] : GetConfiguration()->ListMacroKeys())
      if (key == QLatin1String(name))
        return text;
    return QStringLiteral("<no key>");
  }
  // Gives an empty string both for a file that cannot be opened and for an empty one. The bytes
  // are read without newline translation, so the "\n" in the expected lines is matched as written
  // to disk.
  static QString FileText() {
    QFile file(GetConfiguration()->MacrosFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }
  // The row of a key on the dialog's pages, made current; null when no page has it.
  static QTableWidgetItem* SelectKey(CMacroAssignDialog& assign, const char* name) {
    for (int page = 0; page < assign.Pages().count(); ++page) {
      QTableWidget* table = assign.PageTable(page);
      // A page may have no table; the null test in the loop condition skips it.
      for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() != QLatin1String(name))
          continue;
        // Both the page and the cell are made current, so that the dialog's button state
        // afterwards belongs to this key. Column 0 holds the name and column 1 the macro text,
        // which is the item returned for editing.
        assign.Pages().setCurrentIndex(page);
        table->setCurrentCell(row, 1);
        return table->item(row, 1);
      }
    }
    return nullptr;
  }
  // Runs the dialog as the user would: the action, then OK or Cancel pressed.
  void EditThenClose(std::function<void(CMacroAssignDialog&)> edit, bool ok) {
    // This just prepares the action and the answer; the dialog appears when the test next types
    // its command. The edit is moved into the lambda because it runs after this function has
    // returned.
    m_action = [edit = std::move(edit), ok](QDialog& dialog) {
      // A cast to a reference throws std::bad_cast if another kind of dialog opens, so the edit
      // cannot run on the wrong one.
      auto& assign = dynamic_cast<CMacroAssignDialog&>(dialog);
      edit(assign);
      // accept() or reject() runs the dialog's own closing work, while m_result below gives the
      // command the matching answer. Both come from the same flag, so they cannot disagree.
      ok ? assign.accept() : assign.reject();
    };
    m_result = ok ? QDialog::Accepted : QDialog::Rejected;
  }

  // Built before the constructor body changes DataFolder, and destroyed while the harness in the
  // base class is still alive.
  SettingsSnapshot m_settings;
  QTemporaryDir m_data;
};

// One macro line covers three conversions: "Shift + F5" becomes the key name "shiftf5", all after
// the equals sign up to the semicolon is the macro, commas included, and $ZNWMENU is replaced by
// the menu name, here SITE.
TEST_F(MacroAssignTest, AMacroLineAssignsTheKeyWithoutADialogAndSavesTheFile) {
  GetConfiguration()->MenuName = QStringLiteral("SITE");
  ASSERT_TRUE(FileText().isEmpty());
  RunMacroText(QStringLiteral("MA,Shift + F5 = LI,0,0,10,10 $ZNWMENU;"));
  ASSERT_TRUE(m_harness.RunMacroToEnd());
  EXPECT_TRUE(m_opened.empty());
  EXPECT_EQ(Key("shiftf5"), QStringLiteral("LI,0,0,10,10 SITE")) << "commas belong to the macro";
  EXPECT_TRUE(FileText().contains(QStringLiteral("shiftf5=LI,0,0,10,10 SITE\n"))) << FileText().toStdString();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(MacroAssignTest, AnUnknownKeyOpensTheDialogAndCancelReadsTheFileAgain) {
  // Sets file and memory apart: ZA is assigned and written, then RD is assigned without writing.
  // After the cancelled dialog, ZA can have come from nowhere but the file.
  ASSERT_TRUE(GetConfiguration()->AssignMacroKey(QStringLiteral("f6"), QStringLiteral("ZA")));
  ASSERT_TRUE(GetConfiguration()->WriteMacrosFile());
  ASSERT_TRUE(GetConfiguration()->AssignMacroKey(QStringLiteral("f6"), QStringLiteral("RD")));
  bool assignDialog = false;
  m_action = [&assignDialog](QDialog& dialog) {
    // The pointer form of the cast yields null on a mismatch instead of throwing, so a wrong
    // dialog shows up as a failed expectation.
    assignDialog = dynamic_cast<CMacroAssignDialog*>(&dialog) != nullptr;
  };
  RunMacroText(QStringLiteral("MA,Q9=LI;"));
  ASSERT_TRUE(m_harness.RunMacroToEnd());
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_TRUE(assignDialog);
  EXPECT_EQ(Key("f6"), QStringLiteral("ZA")) << "what memory held goes back to the file's";
}

TEST_F(MacroAssignTest, OkKeepsTheEditedTextsInTheSettings) {
  m_result = QDialog::Accepted;
  m_action = [](QDialog& dialog) {
    auto& assign = dynamic_cast<CMacroAssignDialog&>(dialog);
    QStringList titles;
    for (int i = 0; i < assign.Pages().count(); ++i)
      titles << assign.Pages().tabText(i);
    // Three pages, since the Win key page is not shown here; the custom commands therefore sit at
    // index 2.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Keys"), QStringLiteral("Buttons"),
                                   QStringLiteral("Custom Commands")}));
    QTableWidget* keys = assign.PageTable(0);
    // A fatal assertion inside the lambda leaves just the lambda; the test goes on and then fails
    // at the check of the key.
    ASSERT_NE(keys, nullptr);
    for (int row = 0; row < keys->rowCount(); ++row)
      if (keys->item(row, 0)->text() == QLatin1String("ctrlf7"))
        keys->item(row, 1)->setText(QStringLiteral("ZE"));
    // Stores the table texts in the settings without going through accept(), so this test covers
    // the assignment and the next one the saving.
    assign.ApplyChanges();
  };
  m_harness.TypeCommand(QStringLiteral("MA"));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(Key("ctrlf7"), QStringLiteral("ZE"));
}

// Two rounds are needed: Cancel reloads the macros from the file, so the first round's ZE survives
// the second round's Cancel because OK had written it. The "dropped" text must reach neither
// memory nor file.
TEST_F(MacroAssignTest, OkSavesTheFileSoALaterCancelKeepsTheEdit) {
  EditThenClose([](CMacroAssignDialog& assign) { SelectKey(assign, "ctrlf7")->setText(QStringLiteral("ZE")); }, true);
  m_harness.TypeCommand(QStringLiteral("MA"));
  EditThenClose([](CMacroAssignDialog& assign) { SelectKey(assign, "ctrlf8")->setText(QStringLiteral("dropped")); },
                false);
  m_harness.TypeCommand(QStringLiteral("MA"));
  ASSERT_EQ(m_opened.size(), 2u);
  EXPECT_EQ(Key("ctrlf7"), QStringLiteral("ZE"));
  EXPECT_NE(Key("ctrlf8"), QStringLiteral("dropped"));
  EXPECT_TRUE(FileText().contains(QStringLiteral("ctrlf7=ZE\n"))) << FileText().toStdString();
  EXPECT_FALSE(FileText().contains(QStringLiteral("dropped")));
  EXPECT_FALSE(GetConfiguration()->MacrosFileError);
}

TEST_F(MacroAssignTest, AFailedSaveSaysWhyAndALaterCancelKeepsTheEditInMemory) {
  struct RecordingServices : ConfigServices {
    void ShowSettingsMessage(const QString& text) override { messages << text; }
    QStringList messages;
  } services;
  // The services object is a local, so the previous one is put back before the test ends. No
  // ASSERT stands between the two calls, as an early return would leave a dangling pointer
  // installed.
  ConfigServices* previous = SetConfigServices(&services);
  // No file can be made in a folder that does not exist.
  GetConfiguration()->DataFolder = m_data.path() + QStringLiteral("/missing/");
  EditThenClose([](CMacroAssignDialog& assign) { SelectKey(assign, "altf9")->setText(QStringLiteral("kept")); }, true);
  m_harness.TypeCommand(QStringLiteral("MA"));
  // The second round changes nothing and cancels. With the save failed there is no file holding
  // the edit, so Cancel must leave memory alone instead of reloading.
  EditThenClose([](CMacroAssignDialog&) {}, false);
  m_harness.TypeCommand(QStringLiteral("/EDITCUSTOMCMDS"));
  SetConfigServices(previous);
  ASSERT_EQ(m_opened.size(), 2u);
  // One message for two dialogs: the failed OK reports, the Cancel does not.
  ASSERT_EQ(services.messages.size(), 1);
  EXPECT_TRUE(services.messages[0].startsWith(QStringLiteral("The key macros could not be saved to ")))
      << services.messages[0].toStdString();
  EXPECT_EQ(Key("altf9"), QStringLiteral("kept"));
  EXPECT_FALSE(QFile::exists(GetConfiguration()->MacrosFilePath()));
}

// The custom command page: OK relabels the custom buttons, and a custom
// command's row opens "Tabbed Toolbar Mgr" with the tabs that hold it.
TEST_F(MacroAssignTest, CustomCommandsReachTheButtonsAndOpenTheTabbedToolbarManager) {
  QMainWindow window;
  // The callback that would run a button's command does nothing, so the bars can be built without
  // starting commands.
  CCommandBars bars(window, [](quint32) {});
  InstallCommandBars(&bars);
  CTabbedToolbar& tabbed = bars.AddTabbedToolbar();
  QToolBar* custom = bars.AddToolbar(QStringLiteral("Custom"), kCustomToolbarId, {}, true);
  // Slot 7 ties three things together: the command id is the first custom id plus 7, the text is
  // CustomCommands[7], and the dialog's row is "custom7".
  constexpr quint32 kSurveyId = CConfiguration::kFirstCustomCommandId + 7;
  // Just the second tab holds the custom command, so the manager should show "Draw" unchecked and
  // "Mine" checked.
  tabbed.InsertTab(0, QStringLiteral("Draw"), {GetCommandProcessor().GetCommandTable().GetCommandId(QStringLiteral("LI"))});
  tabbed.InsertTab(1, QStringLiteral("Mine"), {kSurveyId});
  // The part in angle brackets is the caption: it appears as "Survey" on the button and in the
  // manager's message.
  GetConfiguration()->CustomCommands[7] = QStringLiteral("<Survey>ZA;zoom out");

  struct Shown {
    const char* row;
    bool enabled;
    QString message;   // of the manager, empty when it did not open
    QStringList tabs;  // its rows, "*" when checked
  };
  std::vector<Shown> shown;
  m_action = [&](QDialog& dialog) {
    // The manager opens from within the click below, so this lambda is entered a second time while
    // the first call is still running. It fills in the record the outer call has just added.
    if (auto* manager = dynamic_cast<CTabbedToolbarMgr*>(&dialog)) {
      shown.back().message = manager->Message()->text();
      for (int i = 0; i < manager->TabList()->count(); ++i)
        shown.back().tabs << manager->TabList()->item(i)->text() +
                                 (manager->TabList()->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
      return;
    }
    auto& assign = dynamic_cast<CMacroAssignDialog&>(dialog);
    // One row of each sort: custom7 holds a command, custom9 is still blank, and f5 is a plain
    // key.
    for (const char* row : {"custom7", "custom9", "f5"}) {
      ASSERT_NE(SelectKey(assign, row), nullptr) << row;
      // Recorded before the click, because the manager's branch writes to the last record. A click
      // on a disabled button does nothing, which leaves message and tabs empty.
      shown.push_back({row, assign.TabbedToolbarButton().isEnabled(), {}, {}});
      assign.TabbedToolbarButton().click();
    }
    // Giving the blank row a named command enables the button at once, before OK stores anything.
    SelectKey(assign, "custom9")->setText(QStringLiteral("<Grid>GR"));
    shown.push_back({"custom9 named", assign.TabbedToolbarButton().isEnabled(), {}, {}});
    assign.TabbedToolbarButton().click();
    assign.accept();
  };
  m_result = QDialog::Accepted;
  m_harness.TypeCommand(QStringLiteral("/EDITCUSTOMCMDS"));
  // Taken out before the local bars object goes out of scope, and ahead of the assertions, which
  // may return early.
  InstallCommandBars(nullptr);

  ASSERT_EQ(shown.size(), 4u);
  EXPECT_TRUE(shown[0].enabled);
  EXPECT_EQ(shown[0].message, QStringLiteral("< Survey > will be added to the checked tabbed toolbars"));
  EXPECT_EQ(shown[0].tabs, (QStringList{QStringLiteral("Draw"), QStringLiteral("Mine*")}));
  for (size_t i : {size_t(1), size_t(2)}) {
    EXPECT_FALSE(shown[i].enabled) << shown[i].row << ": no custom command there";
    EXPECT_TRUE(shown[i].message.isEmpty()) << shown[i].row;
  }
  EXPECT_TRUE(shown[3].enabled);
  EXPECT_EQ(shown[3].message, QStringLiteral("< Grid > will be added to the checked tabbed toolbars"));
  EXPECT_EQ(m_opened.size(), 3u) << "the assignment dialog and the manager twice";

  // OK made the new custom command's button.
  QStringList captions;
  for (const QAction* action : custom->actions())
    captions << action->text();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Survey"), QStringLiteral("Grid")}));
  EXPECT_TRUE(FileText().contains(QStringLiteral("custom9=<Grid>GR\n"))) << FileText().toStdString();
}

TEST_F(MacroAssignTest, EditCustomCommandsOpensOnItsPageAfterTheWinKeysWhenShown) {
  for (const int showWinKeys : {0, 1}) {
    SCOPED_TRACE(showWinKeys);
    // The Win key page comes before the custom page when shown, which moves the custom page from
    // index 2 to 3. The test expects the page by title and the stored TabIndex by number.
    WriteRegInt(kMacroAssignKey, QStringLiteral("ShowWinKeys"), showWinKeys);
    QString shown;
    m_action = [&shown](QDialog& dialog) {
      auto& assign = dynamic_cast<CMacroAssignDialog&>(dialog);
      shown = assign.Pages().tabText(assign.Pages().currentIndex());
    };
    m_opened.clear();
    m_harness.TypeCommand(QStringLiteral("/EDITCUSTOMCMDS"));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(shown, QStringLiteral("Custom Commands"));
    EXPECT_EQ(ReadRegInt(kMacroAssignKey, QStringLiteral("TabIndex")), showWinKeys != 0 ? 3 : 2);
  }
}

// The dialog is answered with Rejected, the default, so the change from 3 to 9 reaches the
// configuration through ApplySettings alone.
TEST_F(LauncherCommandsTest, AllSettingsOpensOnTheRunAndItsApplyReachesIt) {
  m_harness.Set(&Settings::AutoSaveMinutes, 3);
  m_action = [](QDialog& dialog) {
    auto& settings = dynamic_cast<CAllSettingsDialog&>(dialog);
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("All Settings > Trelvar.cfg"));
    settings.Tree()->Model().EnumItems(nullptr, [](COptionTreeItem& item) {
      if (item.GetLabelText() == QLatin1String("AutoSaveMinutes"))
        static_cast<COptionTreeItemEdit&>(item).SetText(QStringLiteral("9"));
      return true;
    });
    settings.ApplySettings();
  };
  m_harness.TypeCommand(QStringLiteral("AQ"));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(GetConfiguration()->AutoSaveMinutes, 9);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// The rows of a command list dialog, "code|description|category" each, as shown.
QStringList ListedRows(const CCommandList& list) {
  // Each row becomes a single string, so that whole lists can be sorted, searched and compared at
  // once.
  QStringList rows;
  const QTableWidget& table = list.Table();
  for (int row = 0; row < table.rowCount(); ++row)
    rows << table.item(row, 0)->text() + u'|' + table.item(row, 1)->text() + u'|' +
                table.item(row, 2)->text();
  return rows;
}

TEST_F(LauncherCommandsTest, CommandListShowsTheDescribedCommandsOnceEach) {
  QStringList rows;
  QList<quint32> ids;
  m_action = [&](QDialog& dialog) {
    auto& list = dynamic_cast<CCommandList&>(dialog);
    rows = ListedRows(list);
    // The command id is stored as user data on the code cell. Rows and ids are collected in the
    // same order, so one index serves both lists.
    for (int row = 0; row < list.Table().rowCount(); ++row)
      ids << list.Table().item(row, 0)->data(Qt::UserRole).toUInt();
  };
  m_harness.TypeCommand(QStringLiteral("XX"));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_GT(rows.size(), 400);
  QStringList sorted = rows;
  sorted.sort(Qt::CaseInsensitive);
  // Whole rows can sort differently from bare codes, as the bar comes after the letters: "A|"
  // follows "AB|" although A precedes AB. Just the first row is compared.
  EXPECT_EQ(rows.first(), sorted.first()) << "sorted by code";
  const struct {
    const char* row;
    quint32 id;
  } expected[] = {
      {"UE|Un-Erase|Edit", CommandIds::kUE},
      {"DN|Drawing Rename|File", CommandIds::kDN},
      {"XX|Command List|Help", CommandIds::kXX},
      {"LI|Line (continuous)|Draw", CommandIds::kLI},
  };
  for (const auto& c : expected) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(rows.count(QString::fromLatin1(c.row)), 1);
    // If the row is missing, indexOf gives -1 and value() then returns 0, so the check fails
    // without reading out of range.
    EXPECT_EQ(ids.value(rows.indexOf(QString::fromLatin1(c.row))), c.id);
  }
  for (const QString& row : rows) {
    EXPECT_FALSE(row.startsWith(u'.')) << row.toStdString();
    EXPECT_FALSE(row.startsWith(QLatin1String("UE|Curve Edit"))) << "Curve Edit yields its code";
    EXPECT_FALSE(row.split(u'|').value(1).isEmpty()) << row.toStdString();
  }
  // The surveying rows only while they are shown (not in a fresh store).
  EXPECT_FALSE(rows.join(u'\n').contains(QLatin1String("|COGO")));

  // The all-settings dialog's button shows the same list.
  QStringList fromSettings;
  m_opened.clear();
  m_action = [&](QDialog& dialog) {
    if (auto* list = dynamic_cast<CCommandList*>(&dialog)) {
      fromSettings = ListedRows(*list);
      return;
    }
    // The button is found by its caption. Should none match, no list opens and the count of two
    // dialogs below fails.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QLatin1String("2-Letter Cmd List...")) {
        EXPECT_TRUE(button->isEnabled());
        button->click();
      }
  };
  m_harness.TypeCommand(QStringLiteral("AQ"));
  ASSERT_EQ(m_opened.size(), 2u);
  EXPECT_EQ(fromSettings, rows);
}

// "XX" shows one row for each described code the table holds a command for,
// the surveying rows with them while the surveying set is shown.
TEST_F(LauncherCommandsTest, CommandListShowsEveryDescribedRowOfTheTable) {
  for (const bool survey : {false, true}) {
    SCOPED_TRACE(survey ? "surveying set shown" : "main set");
    // Filled in the second pass only, and destroyed at the end of that pass with the other locals
    // of the loop body.
    std::optional<SurveyCommandsShown> shown;
    if (survey)
      shown.emplace();
    CCommandAlias table;
    if (survey)
      table.RegisterSurveyCommands();
    QStringList expected;
    for (const auto& row : table.GetRows()) {
      const CAlias* found = nullptr;
      // Find returns the row that owns a code. Comparing pointers drops a described row whose code
      // resolves to another one, as Curve Edit loses UE to Un-Erase.
      if (!row->m_description.isEmpty() && table.Find(row->m_code, found) && found == row.get())
        expected << row->m_code + u'|' + row->m_description + u'|' + row->m_category;
    }
    QStringList rows;
    m_opened.clear();
    m_action = [&](QDialog& dialog) { rows = ListedRows(dynamic_cast<CCommandList&>(dialog)); };
    m_harness.TypeCommand(QStringLiteral("XX"));
    ASSERT_EQ(m_opened.size(), 1u);
    // Both lists are sorted, so order does not matter here, but a missing, extra or repeated row
    // still makes them differ.
    expected.sort();
    rows.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.join(u'\n').contains(QLatin1String("|COGO")), survey);
  }
}

TEST_F(LauncherCommandsTest, VersionUpdateCopiesTheSavedDrawingNowAndSaysWhere) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  m_harness.Set(&Settings::IncSave, 0);  // a copy asked for is made anyway
  m_harness.Set(&Settings::IncSavePath, folder.filePath(QStringLiteral("versions/")));
  m_harness.Document().SetPathName(QStringLiteral("Untitled"));
  m_harness.TypeCommand(QStringLiteral("/VERUPDATE"));
  // value() yields an empty string if there are no prompts, where last() would need a non-empty
  // list; the later use of last() is guarded by an assertion.
  EXPECT_EQ(m_harness.Prompts().value(m_harness.Prompts().size() - 1),
            QStringLiteral("[No version copy: the drawing has not been saved]"));

  const QString drawing = folder.filePath(QStringLiteral("Plan.zqd"));
  {
    // The inner block closes the file, so its bytes are on disk before the command copies it.
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("saved bytes");
  }
  m_harness.Document().SetPathName(drawing);
  m_harness.TypeCommand(QStringLiteral("/VERUPDATE"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  QStringList copies;
  // Copies go into a subfolder named after the drawing, "versions/Plan", and exactly one file is
  // expected there: the refused first attempt must not have left one.
  for (QDirIterator it(folder.filePath(QStringLiteral("versions/Plan")), QDir::Files); it.hasNext();)
    copies << it.next();
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(QFileInfo(copies[0]).fileName().startsWith(QStringLiteral("Plan["))) << copies[0].toStdString();
  QFile copy(copies[0]);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("saved bytes"));
  ASSERT_FALSE(m_harness.Prompts().isEmpty());
  EXPECT_TRUE(m_harness.Prompts().last().startsWith(QStringLiteral("Drawing version updated: ")))
      << m_harness.Prompts().last().toStdString();
  EXPECT_EQ(GetSettingValues()->IncSave, 0) << "the setting stays as it was";
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// The checks run inside the action, while the editor is open; the count afterwards proves that
// they ran.
TEST_F(LauncherCommandsTest, EditConfigurationOpensOnTheRunningConfiguration) {
  m_action = [](QDialog& dialog) {
    auto& editor = dynamic_cast<CEditConfigDialog&>(dialog);
    EXPECT_EQ(editor.LabelText(), QStringLiteral("Current Configuration"));
    EXPECT_TRUE(editor.Text().toPlainText().contains(QStringLiteral("AutoSaveMinutes = ")));
  };
  m_harness.TypeCommand(QStringLiteral("EC"));
  ASSERT_EQ(m_opened.size(), 1u);
}

TEST_F(LauncherCommandsTest, HelpWithoutAHelpFileSaysSo) {
  // The pages the program ships are taken away first.
  QDir(GetConfiguration()->GetDataFolder() + QStringLiteral("Help")).removeRecursively();
  ASSERT_TRUE(InstalledHelpFile().isEmpty());
  m_harness.TypeCommand(QStringLiteral("HE"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Help is not installed"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST(HelpLauncher, DescriptionsNameTheirHelpTopic) {
  const auto ids = [](const QString& code) { return code == QLatin1String("DQ") ? 34180 : code == QLatin1String("AU") ? 34334 : 0; };
  const struct {
    const char* description;
    int topic;
  } cases[] = {
      {"Number of minutes between Auto Saves 1-60<Cmd:AU,M>", 34334},
      {"Dimension font <ListFont><Cmd:~DQ>", 34180},  // hidden, but still the help of DQ
      {"<HID:70001>", 70001},
      {"<Cmd:ZZ><HID:5>", 0},  // a reference wins over a topic number
      {"plain text", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetHelpIdFromDescription(QLatin1String(c.description), ids), c.topic) << c.description;
}

// "QT": the menu comes back after each toggle until "Close", which runs nothing else.
TEST_F(LauncherCommandsTest, TogglesMenuRunsEachChosenToggleAndEndsOnClose) {
  m_harness.Set(&Settings::AutoFillet, 0);
  m_harness.Set(&Settings::GridDisplay, 0);
  // AF is chosen twice and GR once, so AutoFillet goes 0, 1, 0 and GridDisplay 0, 1. Close comes
  // fourth, hence the four showings expected below.
  const std::vector<quint32> choices = {CommandIds::kAF, CommandIds::kGR, CommandIds::kAF, CommandIds::kTogglesClose};
  std::size_t shown = 0;
  QStringList top;
  QStringList snaps;
  const TogglesMenuRunner previous = SetTogglesMenuRunner([&](QMenu& menu, const QPoint&) {
    // The entries are read on the first showing alone, otherwise the lists would grow with each
    // return of the menu.
    if (shown == 0) {
      for (const QAction* action : menu.actions()) {
        top << (action->isSeparator() ? QStringLiteral("|") : action->text());
        if (action->menu() && action->text() == QLatin1String("Snap Toggles"))
          for (const QAction* inner : action->menu()->actions())
            snaps << (inner->isSeparator() ? QStringLiteral("|") : inner->text());
      }
    }
    // The index is held at the last choice, so a menu that came back after Close would get Close
    // again instead of reading past the end; the count of showings would then reveal it.
    return choices[std::min(shown++, choices.size() - 1)];
  });
  m_harness.TypeCommand(QStringLiteral("QT"));
  SetTogglesMenuRunner(previous);
  EXPECT_EQ(shown, 4u);
  EXPECT_EQ(GetSettingValues()->AutoFillet, 0);  // on and off again
  EXPECT_EQ(GetSettingValues()->GridDisplay, 1);
  EXPECT_EQ(top.size(), 43);  // 35 items, 2 submenus and 6 separators
  EXPECT_EQ(top.front(), QStringLiteral("Query Toggle List"));
  EXPECT_EQ(top.back(), QStringLiteral("Close"));
  EXPECT_EQ(snaps, (QStringList{QStringLiteral("Snap to Grid\tSG"), QStringLiteral("Snap to All Layers\tSY"),
                                QStringLiteral("Auto Snaps\tAS"), QStringLiteral("|"),
                                QStringLiteral("Snap inside Components \tGC"), QStringLiteral("Snap inside Viewports"),
                                QStringLiteral("Snap inside XRefs")}));
  // Nothing chosen ends it at once.
  const TogglesMenuRunner none = SetTogglesMenuRunner([&](QMenu&, const QPoint&) {
    ++shown;
    // Zero stands for a menu dismissed without a choice. The count moves from 4 to 5, which shows
    // that the menu was not opened again.
    return quint32{0};
  });
  m_harness.TypeCommand(QStringLiteral("QT"));
  SetTogglesMenuRunner(none);
  EXPECT_EQ(shown, 5u);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

}  // namespace launcher_commands_test
