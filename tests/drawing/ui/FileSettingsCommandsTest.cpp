// "AU" at the prompt, the incremental-save dialog and its recovery, and the
// load/save options dialog: each control shows and stores its own setting.
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "drawing/ui/AutoSaveCommand.h"
#include "drawing/ui/FileSettingsDialogs.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace file_settings_commands_test {

// The member order is part of the setup. The harness exists before the scripted boxes, and
// m_boxScope comes after the m_boxes it refers to. Members are destroyed in reverse, so the scope
// ends before its service goes.
class FileSettingsCommandsTest : public ::testing::Test {
protected:
  // These values are what the first test reads back in the prompt: 1 shows as Yes, and 3 and 5
  // show as the minutes and the range. Change one here and the expected texts there change too.
  FileSettingsCommandsTest() {
    m_harness.Set(&CConfiguration::AutoSave, 1);
    m_harness.Set(&CConfiguration::AutoSaveMinutes, 3);
    m_harness.Set(&CConfiguration::AutoSaveIncremental, 1);
    m_harness.Set(&CConfiguration::AutoSaveIncrementalRange, 5);
    m_harness.Set(&CConfiguration::IncSave, 1);
    m_harness.Set(&CConfiguration::IncSavePath, QString());
  }
  // Null when no command is running. The first test relies on this to see that "AU" has ended.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(FileSettingsCommandsTest, AutoSaveLettersToggleAndNumbersAreCheckedAndStored) {
  CConfiguration& c = *GetConfiguration();
  m_harness.TypeCommand(QStringLiteral("AU"));
  // The cast gives null both when nothing runs and when some other command does, so the assertion
  // must come before the pointer is used.
  auto* command = dynamic_cast<CAutoSaveCommand*>(Running());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetPrompt(),
            QStringLiteral("_[E]nable.Auto.Save(Yes)   [M]inutes(3)   [I]ncremental.naming(Yes)   [R]ecycle.range(5)"));
  // A lower-case and an upper-case letter both work as toggles: each takes its setting from 1 to
  // 0.
  m_harness.Type(QStringLiteral("e"));
  EXPECT_EQ(c.AutoSave, 0);
  m_harness.Type(QStringLiteral("I"));
  EXPECT_EQ(c.AutoSaveIncremental, 0);

  m_harness.Type(QStringLiteral("M"));
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter number of Minutes between Auto Saves (3)> "));
  // An accepted number returns to the option prompt, which now shows both changes: No from the "e"
  // above and 15 for the minutes.
  m_harness.TypeCommand(QStringLiteral("15"));
  EXPECT_EQ(c.AutoSaveMinutes, 15);
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("_[E]nable.Auto.Save(No)   [M]inutes(15)")));

  // Letters and out-of-range numbers are refused; the prompt keeps asking.
  m_harness.Type(QStringLiteral("R"));
  EXPECT_EQ(command->GetOptionLine(), QStringLiteral("Incremental Saves: Filename-001.zqd, Filename-002, ... Filename-00n"));
  m_harness.TypeCommand(QStringLiteral("abc"));
  m_harness.TypeCommand(QStringLiteral("1000"));
  EXPECT_EQ(c.AutoSaveIncrementalRange, 5);
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Enter Incremental Range (5)> ")));
  EXPECT_FALSE(m_boxes.Shown().empty());
  // The two refusals did not end the question, so the next entry still answers it: 12 replaces the
  // 5 that survived "abc" and "1000".
  m_harness.TypeCommand(QStringLiteral("12"));
  EXPECT_EQ(c.AutoSaveIncrementalRange, 12);
  // An empty entry at the option prompt ends the command. From here on the command pointer must
  // not be used; Running() is asked instead.
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(FileSettingsCommandsTest, TheIncrementalSaveDialogStoresItsSettingsAndRecoversACopy) {
  // The dialog is not run modally: the test sets its controls directly and clicks OK, which is the
  // step that stores.
  CVersionControlDlg dialog(&m_harness.Document());
  auto* enable = qobject_cast<QCheckBox*>(dialog.Item(CVersionControlDlg::kEnable));
  auto* folder = qobject_cast<QLineEdit*>(dialog.Item(CVersionControlDlg::kFolder));
  ASSERT_NE(enable, nullptr);
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(enable->isChecked());
  enable->setChecked(false);
  folder->setText(m_folder.path());
  qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
  EXPECT_EQ(GetConfiguration()->IncSave, 0);
  // The folder is entered without a closing slash and stored with one.
  EXPECT_EQ(GetConfiguration()->IncSavePath, m_folder.path() + QLatin1Char('/'));

  EXPECT_EQ(CVersionControlDlg::RecoveryCopyPath(QStringLiteral("/jobs/IncSave/PLAN-003.zqd")),
            QStringLiteral("/jobs/IncSave/PLAN-003-R.zqd"));
  // A saved version of a drawing of one line, recovered into a drawing that has objects: a tab of its own.
  const QString version = m_folder.filePath(QStringLiteral("PLAN-003.zqd"));
  {
    // The inner scope destroys this document before the recovery starts, so the recovered line can
    // come only from the saved file.
    CVantroDoc saved;
    DrawingTransaction add = saved.BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 4), 0, 0, 0, 0));
    add.Commit();
    ASSERT_TRUE(saved.SaveNativeDrawing(version, false, CVantroDoc::kOwnVersion));
  }
  // This line makes the open drawing non-empty, which is why a second tab is expected below.
  DrawingTransaction mine = m_harness.Document().BeginTransaction(kUndoAdd);
  mine.Add(std::make_unique<CLine>(CFPoint(9, 9), CFPoint(10, 10), 0, 0, 0, 0));
  mine.Commit();
  ASSERT_TRUE(CVersionControlDlg::RecoverFile(m_harness.Document(), version));
  const QString copy = m_folder.filePath(QStringLiteral("PLAN-003-R.zqd"));
  EXPECT_TRUE(QFileInfo::exists(copy));
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().CountDrawingTabs(), 2);
  EXPECT_EQ(m_harness.Document().GetPathName(), copy);
  // One object, not two: the recovered tab holds the line from the file, while the line drawn
  // above stays in its own tab.
  EXPECT_EQ(m_harness.Document().GetObjects().GetSize(), 1);

  // A copy that cannot be made is told.
  EXPECT_FALSE(CVersionControlDlg::RecoverFile(m_harness.Document(), m_folder.filePath(QStringLiteral("none.zqd"))));
  EXPECT_FALSE(m_boxes.Shown().empty());
}

// Pairs a control id with a pointer to the member it must drive, so one loop can test the eleven
// boxes alike.
TEST_F(FileSettingsCommandsTest, EveryOptionBoxShowsAndStoresItsOwnSetting) {
  const struct {
    int id;
    int Settings::*setting;
  } table[] = {{1272, &Settings::LockPath},
               {1284, &Settings::FileLocking},
               {1303, &Settings::SaveToOriginalFolder},
               {1304, &Settings::RestoreHiddenLayerStatus},
               {1305, &Settings::AutoSave},
               {1306, &Settings::IncSave},
               {1310, &Settings::DrawingDialogDetailsMode},
               {1311, &Settings::ComponentDialogDetailsMode},
               {1307, &Settings::NetworkOffline},
               {1308, &Settings::SkipZQDSettings},
               {1309, &Settings::LoadAdminCFG}};
  Settings& settings = *GetConfiguration();
  // With every setting at 0, a box wired to a neighbour's setting shows up as a wrong 1 or a
  // missing one.
  for (const auto& row : table)
    m_harness.Set(row.setting, 0);
  for (const auto& flipped : table) {
    // A fresh dialog for each round, because its boxes must show the settings as they are after
    // the last reset.
    CFileOptionsDlg dialog;
    for (const auto& row : table) {
      QCheckBox* box = dialog.Box(row.id);
      ASSERT_NE(box, nullptr) << row.id;
      EXPECT_FALSE(box->isChecked()) << row.id;
    }
    dialog.Box(flipped.id)->setChecked(true);
    qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
    // One box was checked, so exactly one setting may be 1. Over the table this makes 11 × 11
    // comparisons.
    for (const auto& row : table)
      EXPECT_EQ(settings.*row.setting, row.id == flipped.id ? 1 : 0) << flipped.id << " " << row.id;
    // Back to 0, or the next round's dialog would open with this box already checked.
    settings.*flipped.setting = 0;
  }
  // Cancel stores nothing.
  CFileOptionsDlg cancelled;
  // LockPath is 0 after the loop, so a 1 below could come only from the cancelled dialog.
  cancelled.Box(1272)->setChecked(true);
  qobject_cast<QAbstractButton*>(cancelled.Item(IDCANCEL))->click();
  EXPECT_EQ(settings.LockPath, 0);
}

}  // namespace file_settings_commands_test
