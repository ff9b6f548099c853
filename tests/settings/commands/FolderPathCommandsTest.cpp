// The folder commands on the program harness: the folder offered on the
// command line, typed and picked folders, Escape and a cancelled picker, the
// font list after a new font folder, and "FP" with its letters and lock.
#include "settings/commands/FolderPathCommands.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "commands/CMacroProcessor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace folder_path_commands_test {

class FolderPathCommandsTest : public testing::Test {
protected:
  FolderPathCommandsTest() : m_files(m_dialogs) {
    m_h.Set(&CConfiguration::DrawingPath, QStringLiteral("/work/drawings//"));
    m_h.Set(&CConfiguration::ComponentPath, QStringLiteral("/work/components/"));
    m_h.Set(&CConfiguration::DWGPath, QStringLiteral("/work/dwg/"));
    m_h.Set(&CConfiguration::DXFPath, QStringLiteral("/work/dxf/"));
    m_h.Set(&CConfiguration::PlotPath, QStringLiteral("/work/plots/"));
    m_h.Set(&CConfiguration::AutoSavePath, QStringLiteral("/work/backup/"));
    m_h.Set(&CConfiguration::LockPath, 0);
    m_fontPath = GetConfiguration()->FontPath;
  }
  ~FolderPathCommandsTest() override {
    GetMacroProcessor().SetActive(false);
    GetConfiguration()->FontPath = m_fontPath;
  }
  FolderPathCommandsTest(const FolderPathCommandsTest&) = delete;
  FolderPathCommandsTest& operator=(const FolderPathCommandsTest&) = delete;

  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  QString Line() { return m_h.Processor().GetInputText(); }
  // Backspaces over the whole command line.
  void ClearLine() { m_h.Type(QString(Line().size(), QLatin1Char('\b'))); }

  ProgramHarness m_h;
  ScriptedFileDialogService m_dialogs;
  ScopedFontServices m_fonts;

private:
  FileDialogServiceScope m_files;
  QString m_fontPath;
};

TEST_F(FolderPathCommandsTest, OneFolderCommandsOfferTypeAndPick) {
  // The folder stands on the command line; Enter stores it normalised.
  m_h.TypeCommand(QStringLiteral("P1"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Line(), QStringLiteral("/work/drawings//"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter new Drawing path > /work/drawings//"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[TAB] to Browse"));
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->DrawingPath, QStringLiteral("/work/drawings/"));
  EXPECT_EQ(GetMacroProcessor().LastString(), QStringLiteral("/work/drawings/"));
  EXPECT_TRUE(Line().isEmpty()) << "the offered folder does not stay behind";

  // A typed folder gains its slash.
  m_h.TypeCommand(QStringLiteral("P2"));
  ClearLine();
  m_h.Type(QStringLiteral("/srv/parts\r"));
  EXPECT_EQ(GetConfiguration()->ComponentPath, QStringLiteral("/srv/parts/"));

  // Tab picks a folder and says so; a cancelled picker changes nothing; both end.
  m_dialogs.QueueAnswer(QStringLiteral("/srv/dwg"));
  m_h.TypeCommand(QStringLiteral("P5"));
  m_h.Type(QStringLiteral("\t"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->DWGPath, QStringLiteral("/srv/dwg/"));
  ASSERT_FALSE(m_dialogs.Requests().empty());
  EXPECT_TRUE(m_dialogs.Requests().back().folder);
  EXPECT_EQ(m_dialogs.Requests().back().title, QStringLiteral("DWG Folder"));
  EXPECT_TRUE(m_h.Prompts().contains(QStringLiteral("DWG path: /srv/dwg/")));
  m_dialogs.QueueCancel();
  m_h.TypeCommand(QStringLiteral("P6"));
  m_h.Type(QStringLiteral("\t"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->DXFPath, QStringLiteral("/work/dxf/"));

  // Escape keeps the folder.
  m_h.TypeCommand(QStringLiteral("P2"));
  ClearLine();
  m_h.Type(QStringLiteral("/elsewhere"));
  m_h.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->ComponentPath, QStringLiteral("/srv/parts/"));
}

TEST_F(FolderPathCommandsTest, ANewFontFolderRefreshesTheFontList) {
  QTemporaryDir dir;
  for (const char* name : {"Roman.zqf", "Script.ZQF", "notes.txt"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // From a macro nothing is offered; the typed folder becomes $STR too.
  GetMacroProcessor().SetActive(true);
  m_h.TypeCommand(QStringLiteral("P3"));
  EXPECT_TRUE(Line().isEmpty());
  m_h.Type(dir.path() + QLatin1Char('\r'));
  GetMacroProcessor().SetActive(false);
  EXPECT_EQ(GetConfiguration()->FontPath, dir.path() + QLatin1Char('/'));
  EXPECT_EQ(GetMacroProcessor().LastString(), dir.path() + QLatin1Char('/'));
  QStringList names = GetFontsList().GetNames();
  names.sort(Qt::CaseInsensitive);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Roman"), QStringLiteral("Script")}));
}

TEST_F(FolderPathCommandsTest, FilePathLettersChooseFoldersUntilEnter) {
  m_h.TypeCommand(QStringLiteral("FP"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetOptionLine().endsWith(QStringLiteral("[L]ock.path(off)")));
  // A letter offers its folder at once; Enter stores it again, normalised.
  m_h.Type(QStringLiteral("D"));
  EXPECT_EQ(Line(), QStringLiteral("/work/drawings//"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("_[TAB]=browse"));
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(GetConfiguration()->DrawingPath, QStringLiteral("/work/drawings/"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[D]rawing(zqd)")));

  // A and X share a prompt and keep their own folders.
  m_h.Type(QStringLiteral("A"));
  EXPECT_EQ(Line(), QStringLiteral("/work/dwg/"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter AutoCad drawing path > /work/dwg/"));
  m_h.PressEscape();
  EXPECT_NE(Running(), nullptr) << "Escape drops the letter only";
  m_h.Type(QStringLiteral("X"));
  EXPECT_EQ(Line(), QStringLiteral("/work/dxf/"));
  // A slash typed first replaces the offered folder.
  m_h.Type(QStringLiteral("/new/dxf\r"));
  EXPECT_EQ(GetConfiguration()->DXFPath, QStringLiteral("/new/dxf/"));

  // An emptied backup folder is empty; L flips the lock twice.
  m_h.Type(QStringLiteral("K"));
  ClearLine();
  m_h.Type(QStringLiteral("\r"));
  EXPECT_TRUE(GetConfiguration()->AutoSavePath.isEmpty());
  m_h.Type(QStringLiteral("L"));
  EXPECT_EQ(GetConfiguration()->LockPath, 1);
  EXPECT_TRUE(Running()->GetOptionLine().endsWith(QStringLiteral("[L]ock.path(ON)")));
  m_h.Type(QStringLiteral("L"));
  EXPECT_EQ(GetConfiguration()->LockPath, 0);
  // Letters of no folder are ignored; Enter on the list ends.
  m_h.Type(QStringLiteral("Q"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[D]rawing(zqd)")));
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Line().isEmpty());

  // From a macro: the letter, then its folder, with nothing offered.
  GetMacroProcessor().SetActive(true);
  m_h.TypeCommand(QStringLiteral("FP"));
  m_h.Type(QStringLiteral("P"));
  EXPECT_TRUE(Line().isEmpty());
  m_h.Type(QStringLiteral("/out/plots\r\r"));
  GetMacroProcessor().SetActive(false);
  EXPECT_EQ(GetConfiguration()->PlotPath, QStringLiteral("/out/plots/"));
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace folder_path_commands_test
