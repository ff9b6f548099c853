// "EN" and "RN" on the program harness: an environment saved and restored
// gives every setting back; a macro's name, "!" and "~"; a missing file says
// so and creates nothing; the reset button makes the factory settings the
// main configuration file; a save that fails is told, not announced.
#include "settings/commands/EnvironmentCommands.h"

#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/EnvironmentFiles.h"
#include "controls/FileDialogService.h"
#include "macro/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace environment_commands_test {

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

}  // namespace environment_commands_test
