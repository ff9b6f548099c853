// "EN" and "RN" on the program harness: an environment saved and restored
// gives every setting back; a macro's name, "!" and "~"; a missing file says
// so and creates nothing; the reset button makes the factory settings the
// main configuration file; a save that fails is told, not announced.
#include "settings/commands/EnvironmentCommands.h"

#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "commands/CCommandProcessor.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "commands/PromptBarSink.h"
#include "config/CConfiguration.h"
#include "config/EnvironmentFiles.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace environment_commands_test {

// A file written for one test and removed after it, also when it fails early.
struct ScratchFile {
  ScratchFile(const QString& at, const QStringList& lines) : path(at) { EXPECT_TRUE(WriteTextLines(path, lines)); }
  ~ScratchFile() { QFile::remove(path); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  QString path;
};

// The labels of every row of the video menu panel, in tree order.
QStringList PanelRows() {
  QStringList rows;
  const CVideoMenuDialog* panel = GetVideoMenu();
  if (!panel)
    return rows;
  const std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
    rows << item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
      walk(item->child(i));
  };
  for (int i = 0; i < panel->Tree()->topLevelItemCount(); ++i)
    walk(panel->Tree()->topLevelItem(i));
  return rows;
}

class EnvironmentCommandsTest : public ::testing::Test {
protected:
  EnvironmentCommandsTest() {
    GetConfiguration()->SetCfgPath(m_folder.path() + QLatin1Char('/'));
    GetConfiguration()->LockPath = 0;
  }
  ~EnvironmentCommandsTest() override { SetCurrentEnvironmentFile(m_current); }
  EnvironmentCommandsTest(const EnvironmentCommandsTest&) = delete;
  EnvironmentCommandsTest& operator=(const EnvironmentCommandsTest&) = delete;

  [[nodiscard]] QString PathOf(const QString& name) const { return m_folder.filePath(name); }
  [[nodiscard]] bool Said(const QString& start) const {
    for (const QString& line : m_harness.Prompts()) {
      if (line.startsWith(start))
        return true;
    }
    return false;
  }
  void RunMacro(const QString& text) {
    RunMacroText(text);
    ASSERT_TRUE(m_harness.RunMacroToEnd()) << "the macro did not end";
  }
  // The restore ends on its timer once the new settings painted.
  void FinishRestore() { m_harness.AdvanceTimers(60); }

  // Ten settings of every kind, changed from what they are.
  static void ChangeTen(CConfiguration& c) {
    c.BackgroundColor = RGB(12, 34, 56);
    c.LineTypeScale = 7.25;
    c.SymbolicLineTypeScale = 0.5;
    c.ManualEntryMode = c.ManualEntryMode ? 0 : 1;
    c.AllLayerEdit = c.AllLayerEdit ? 0 : 1;
    c.DecimalValue = 5;
    c.AngularDegree = c.AngularDegree ? 0 : 1;
    c.BearingLabelOffset = 0.375;
    c.SnapOffsetDist = 12.5;
    c.DrawingPath = QStringLiteral("/tmp/elsewhere/");
  }
  static std::vector<QString> TenOf(const CConfiguration& c) {
    return {QString::number(c.BackgroundColor),  QString::number(c.LineTypeScale),
            QString::number(c.SymbolicLineTypeScale), QString::number(c.ManualEntryMode),
            QString::number(c.AllLayerEdit),     QString::number(c.DecimalValue),
            QString::number(c.AngularDegree),    QString::number(c.BearingLabelOffset),
            QString::number(c.SnapOffsetDist),   c.DrawingPath};
  }

  QTemporaryDir m_folder;
  SettingsSnapshot m_settings;
  QString m_current = CurrentEnvironmentFile();
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(EnvironmentCommandsTest, ASavedEnvironmentRestoredGivesBackEverySetting) {
  CConfiguration& c = *GetConfiguration();
  const std::vector<QString> saved = TenOf(c);
  const QString work = PathOf(QStringLiteral("work.cfg"));
  m_dialogs.QueueAnswer(work);
  m_harness.TypeCommand(QStringLiteral("EN"));
  ASSERT_TRUE(QFileInfo::exists(work));
  ASSERT_FALSE(m_dialogs.Requests().back().open);
  EXPECT_EQ(m_dialogs.Requests().back().title, QStringLiteral("Environment Save"));
  EXPECT_EQ(m_dialogs.Requests().back().filter, QStringLiteral("CFG files (*.cfg)|*.cfg||"));
  EXPECT_TRUE(Said(QStringLiteral("Environment saved to ") + work));
  EXPECT_EQ(CurrentEnvironmentFile(), work);

  ChangeTen(c);
  ASSERT_NE(TenOf(c), saved);
  m_dialogs.QueueAnswer(work);
  m_harness.TypeCommand(QStringLiteral("RN"));
  FinishRestore();
  EXPECT_TRUE(m_dialogs.Requests().back().open);
  EXPECT_TRUE(m_dialogs.Requests().back().resetButton);
  EXPECT_EQ(TenOf(c), saved);
  EXPECT_TRUE(Said(QStringLiteral("[Environment restored from %1]").arg(work)));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "the restore ends on its timer";
  EXPECT_TRUE(m_boxes.Shown().empty());

  // Enter on an empty line at the restore prompt (a macro "!") restores the file in use.
  ChangeTen(c);
  RunMacro(QStringLiteral("RN,!;"));
  FinishRestore();
  EXPECT_EQ(TenOf(c), saved);
}

TEST_F(EnvironmentCommandsTest, AMacroNamesTheFileOrAsksOrSavesToTheFileInUse) {
  CConfiguration& c = *GetConfiguration();
  RunMacro(QStringLiteral("EN,site;"));
  const QString site = PathOf(QStringLiteral("site.cfg"));
  ASSERT_TRUE(QFileInfo::exists(site));
  EXPECT_EQ(CurrentEnvironmentFile(), site);
  EXPECT_TRUE(m_dialogs.Requests().empty());

  // "!" saves straight to the file in use, with no message.
  c.LineTypeScale = 3.5;
  const qsizetype said = m_harness.Prompts().size();
  RunMacro(QStringLiteral("EN,!;"));
  EXPECT_EQ(m_harness.Prompts().size(), said);
  c.LineTypeScale = 1.25;
  RunMacro(QStringLiteral("RN,site;"));
  FinishRestore();
  EXPECT_EQ(c.LineTypeScale, 3.5);
  EXPECT_TRUE(m_dialogs.Requests().empty());

  // "~" (or nothing) restores nothing and shows no dialog.
  c.LineTypeScale = 2.0;
  RunMacro(QStringLiteral("RN,~;"));
  EXPECT_EQ(c.LineTypeScale, 2.0);
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(EnvironmentCommandsTest, AMissingFileIsToldAndNothingIsCreatedOrChanged) {
  CConfiguration& c = *GetConfiguration();
  c.LineTypeScale = 4.0;
  const QString current = CurrentEnvironmentFile();
  RunMacro(QStringLiteral("RN,nosuch;"));
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("nosuch.cfg"))));
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(c.LineTypeScale, 4.0);
  EXPECT_EQ(CurrentEnvironmentFile(), current);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().front().text.contains(QStringLiteral("File not found")));
  EXPECT_FALSE(Said(QStringLiteral("[Environment restored")));

}

TEST_F(EnvironmentCommandsTest, TheResetButtonMakesTheFactorySettingsTheMainFile) {
  CConfiguration& c = *GetConfiguration();
  const QString factory = c.GetDefaultCfgFolder() + QStringLiteral("Reset-CFG.cfg");
  if (!QFileInfo::exists(factory)) {
    c.SetDefaults();  // writes the factory file
    m_settings.Restore();
    c.SetCfgPath(m_folder.path() + QLatin1Char('/'));
  }
  ASSERT_TRUE(QFileInfo::exists(factory));
  const QString current = CurrentEnvironmentFile();
  c.LineTypeScale = 9.0;
  m_dialogs.QueueReset();
  m_harness.TypeCommand(QStringLiteral("RN"));
  FinishRestore();
  EXPECT_NE(c.LineTypeScale, 9.0);
  EXPECT_EQ(CurrentEnvironmentFile(), current) << "the factory file never becomes the one in use";
  // The main file of the configuration folder holds the factory settings.
  const QString main = c.GetCfgPath() + QStringLiteral("Trelvar.cfg");
  EXPECT_TRUE(QFileInfo::exists(main)) << main.toStdString();
}

TEST_F(EnvironmentCommandsTest, ASaveThatFailsIsToldAndNotAnnounced) {
  // A plain file where the folder should be: no one can write below it.
  const QString folder = PathOf(QStringLiteral("locked"));
  QFile plain(folder);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString current = CurrentEnvironmentFile();
  m_dialogs.QueueAnswer(folder + QStringLiteral("/env.cfg"));
  m_harness.TypeCommand(QStringLiteral("EN"));
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/env.cfg")));
  EXPECT_FALSE(Said(QStringLiteral("Environment saved to")));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().front().text.startsWith(QStringLiteral("Environment not saved to")));
  EXPECT_EQ(CurrentEnvironmentFile(), current);
}

// The restore prompt waits with the configuration files of the configuration
// folder beside the command line; a pick restores that file and the list goes
// with the command.
TEST_F(EnvironmentCommandsTest, TheRestorePromptOffersTheConfigurationFilesToPick) {
  CConfiguration& c = *GetConfiguration();
  const ScratchFile picked(c.GetDefaultCfgFolder() + QStringLiteral("PickedEnvironment.cfg"),
                           {QStringLiteral("LineTypeScale = 6.5;")});
  c.LineTypeScale = 1.0;
  // The prompt bars show the prompt, which opens the list.
  struct Bars : PromptBarSink {
    explicit Bars(CCommandProcessor& p) : processor(p) { processor.SetPromptBarSink(this); }
    ~Bars() override { processor.SetPromptBarSink(nullptr); }
    Bars(const Bars&) = delete;
    Bars& operator=(const Bars&) = delete;
    CCommandProcessor& processor;
  } bars(m_harness.Processor());
  // A string variable with nothing in it names no file: the prompt waits.
  GetMacroProcessor().SetStringResult(QString());
  RunMacro(QStringLiteral("RN,$STR;"));
  CCommand* running = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(running, nullptr);
  // The bars are written again at the next key; the prompt opens the list.
  m_harness.Processor().RefreshPromptBars();
  CNameListDialog* list = running->ListDialogs().GetListDialog(CommandListDialogs::kConfig);
  ASSERT_NE(list, nullptr) << "no pick list beside the restore prompt";
  const QStringList names = list->GetShownNames();
  EXPECT_TRUE(names.contains(QStringLiteral("PickedEnvironment"))) << names.join(u',').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("Reset-CFG")));
  EXPECT_EQ(c.LineTypeScale, 1.0);

  m_harness.AdvanceTimers(30);  // the list takes picks once it is ready
  ASSERT_TRUE(list->IsPickReady());
  list->Pick(QStringLiteral("PickedEnvironment"));
  m_harness.ProcessEvents();
  FinishRestore();
  EXPECT_EQ(c.LineTypeScale, 6.5);
  EXPECT_TRUE(Said(QStringLiteral("[Environment restored from %1]").arg(picked.path)));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// A restore that switches the side menu or names another menu file shows the
// panel as the restored settings say, with the rows of that file alone; one
// that changes neither leaves the panel as it is.
TEST_F(EnvironmentCommandsTest, ARestoreThatChangesTheSideMenuReloadsThePanel) {
  QMainWindow window;
  VideoMenuHost host;
  host.window = &window;
  InstallVideoMenuHost(std::move(host));
  struct Uninstall {
    ~Uninstall() { InstallVideoMenuHost({}); }
  } uninstall;
  CConfiguration& c = *GetConfiguration();
  c.MNUPath = m_folder.path() + QLatin1Char('/');
  const QString first = PathOf(QStringLiteral("First.zqv"));
  const QString second = PathOf(QStringLiteral("Second.zqv"));
  ASSERT_TRUE(WriteTextLines(first, {QStringLiteral("* Main"), QStringLiteral("Line,LI")}));
  ASSERT_TRUE(WriteTextLines(second, {QStringLiteral("* Main"), QStringLiteral("Move,MV"), QStringLiteral("Copy,CP")}));
  const auto environment = [&](const char* name, bool on, const QString& menu) {
    ASSERT_TRUE(WriteTextLines(PathOf(QString::fromLatin1(name) + QStringLiteral(".cfg")),
                               {QStringLiteral("VideoMenu = %1;").arg(on ? "TRUE" : "FALSE"),
                                QStringLiteral("MenuName = %1;").arg(menu)}));
  };
  environment("onFirst", true, first);
  environment("onSecond", true, second);
  environment("offSecond", false, second);
  environment("offFirst", false, first);
  SetMenuName(c, first);
  SetVideoMenu(c, 0);

  struct Case {
    const char* file;
    bool shown;
    QStringList rows;  // of the panel, shown or hidden
  };
  const QStringList firstRows{QStringLiteral("Line")};
  const QStringList secondRows{QStringLiteral("Move"), QStringLiteral("Copy")};
  const Case cases[] = {
      {"onFirst", true, firstRows},     // switched on
      {"onSecond", true, secondRows},   // another file: its rows only
      {"offSecond", false, secondRows}, // switched off: hidden, rows kept
      {"onSecond", true, secondRows},   // on again: the rows once
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    RunMacro(QStringLiteral("RN,%1;").arg(QLatin1String(k.file)));
    FinishRestore();
    m_harness.ProcessEvents();
    EXPECT_EQ(IsVideoMenuVisible(), k.shown);
    EXPECT_EQ(GetSettingValues()->VideoMenu, k.shown ? 1 : 0);
    ASSERT_NE(GetVideoMenu(), nullptr);
    EXPECT_EQ(PanelRows(), k.rows);
    EXPECT_EQ(window.dockWidgetArea(GetVideoMenu()), Qt::RightDockWidgetArea);
  }
  // Neither changed: the same panel, untouched.
  const CVideoMenuDialog* panel = GetVideoMenu();
  RunMacro(QStringLiteral("RN,onSecond;"));
  FinishRestore();
  m_harness.ProcessEvents();
  EXPECT_EQ(GetVideoMenu(), panel);
  EXPECT_EQ(PanelRows(), secondRows);

  // Off with another file: the next "VM" shows that file's rows alone.
  RunMacro(QStringLiteral("RN,offFirst;"));
  FinishRestore();
  m_harness.ProcessEvents();
  EXPECT_FALSE(IsVideoMenuVisible());
  m_harness.TypeCommand(QStringLiteral("VM"));
  EXPECT_TRUE(IsVideoMenuVisible());
  EXPECT_EQ(PanelRows(), firstRows);
}

}  // namespace environment_commands_test
