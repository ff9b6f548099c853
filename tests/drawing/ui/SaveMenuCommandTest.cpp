// "SA" through the harness: keys start their save commands after "SA" has
// ended; the version sub-prompt takes "2010", "r14" and refuses "2005"; a
// macro's "!" writes the DWG beside the default name with its log, and for
// the image key hands the picture's path to "XP", which writes it unasked;
// "T", "*" and a folder write every attribute definition there, each under a
// name of one path component.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/ExportPathHandOver.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/CConfiguration.h"
#include "config/DataFolders.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/SaveMenuCommand.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace save_menu_command_test {

// Runs the "SA" menu by keys and by macros against a temporary folder, with scripted dialogs,
// message boxes and registry. Single keys choose an entry, while whole lines go to the sub-prompts
// for version, attribute name and folder. RunMacro plays a macro to its end, so the tests can then
// look at the files it wrote. An empty list of dialog requests shows that a save went through
// unasked, and the configuration shows what the menu stored.
class SaveMenuCommandTest : public ::testing::Test {
protected:
  SaveMenuCommandTest() {
    m_harness.Set(&CConfiguration::ACADVersion, QStringLiteral("R2000"));
    // Folder settings end in '/', the same form the attribute save stores when it is given a
    // folder.
    m_harness.Set(&CConfiguration::DWGPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::ATBPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::LockPath, 1);
    m_harness.Set(&CConfiguration::WarningShowDWGReport, 0);
    // Members are built before this body runs, so the value goes into the fixture's registry
    // through its scope.
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGSaveOptions"), 1);
  }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // Starts the macro and then runs it until it has ended; one that stops to wait for input is
  // reported as a failure.
  void RunMacro(const QString& text) {
    RunMacroText(text);
    ASSERT_TRUE(m_harness.RunMacroToEnd()) << "the macro did not end";
  }

  QTemporaryDir m_folder;
  // Declared above the harness, so the scripted registry is there before the harness is built and
  // until after it is destroyed.
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(SaveMenuCommandTest, KeysStartTheirSaveCommandsAfterTheMenuEnded) {
  const struct {
    char key;
    quint32 command;
  } table[] = {{'D', CommandIds::kDS}, {'0', CommandIds::kV0}, {'9', CommandIds::kV9}, {'5', CommandIds::kV5},
               {'3', CommandIds::kV3}, {'C', CommandIds::kCD}, {'B', CommandIds::kSB}, {'J', CommandIds::kJS},
               {'P', CommandIds::kX3}, {'2', CommandIds::kSaveAsV21}, {'d', CommandIds::kDS}};
  // The last row repeats the drawing save with a small 'd', so the lookup must accept either case.
  for (const auto& row : table)
    EXPECT_EQ(CSaveCommand::CommandForKey(QChar(row.key)), row.command) << row.key;
  EXPECT_EQ(CSaveCommand::CommandForKey(QLatin1Char('Q')), 0u);

  // "5": the version 5 save's dialog opens once "SA" has gone (cancelled by the script).
  m_harness.TypeCommand(QStringLiteral("SA"));
  ASSERT_NE(dynamic_cast<CSaveCommand*>(Running()), nullptr);
  m_harness.Type(QStringLiteral("5"));
  m_harness.ProcessEvents();
  // Null for no command as well as for another one; what counts is that "SA" is no longer running.
  EXPECT_EQ(dynamic_cast<CSaveCommand*>(Running()), nullptr);
  ASSERT_FALSE(m_dialogs.Requests().empty());
  // A request that is not for opening is a save dialog.
  EXPECT_FALSE(m_dialogs.Requests().back().open);
}

TEST_F(SaveMenuCommandTest, TheVersionPromptTakesKnownVersionsAndRefusesOthers) {
  // An empty result means refused. The accepted forms show the steps: "2010" gets its "R", "r14"
  // becomes upper case, and " R2013 " loses its spaces.
  const struct {
    const char* typed;
    const char* version;
  } table[] = {{"2010", "R2010"}, {"r14", "R14"}, {" R2013 ", "R2013"}, {"2005", ""}, {"R15", ""}, {"", ""}};
  for (const auto& row : table)
    EXPECT_EQ(CSaveCommand::NormalizeVersion(QString::fromLatin1(row.typed)), QString::fromLatin1(row.version))
        << row.typed;
  // What the saved message names: the release the file holds.
  EXPECT_EQ(WrittenReleaseName(QStringLiteral("a.dwg"), QStringLiteral("R2010")), QStringLiteral("R2018"));
  // For a DWG the release written differs from the one chosen, whatever the case of the suffix:
  // R14 gives R2000. A DXF keeps the chosen release, as the next check shows.
  EXPECT_EQ(WrittenReleaseName(QStringLiteral("a.DWG"), QStringLiteral("R14")), QStringLiteral("R2000"));
  EXPECT_EQ(WrittenReleaseName(QStringLiteral("a.dxf"), QStringLiteral("R2010")), QStringLiteral("R2010"));

  m_harness.TypeCommand(QStringLiteral("SA"));
  auto* save = dynamic_cast<CSaveCommand*>(Running());
  ASSERT_NE(save, nullptr);
  m_harness.Type(QStringLiteral("V"));
  // The prompt shows the version now set in brackets.
  EXPECT_EQ(save->GetPrompt(), QStringLiteral("Enter ACAD Save Version (R2000) > "));
  // The version is a whole line and so goes through TypeCommand, unlike the single menu keys sent
  // with Type.
  m_harness.TypeCommand(QStringLiteral("2010"));
  EXPECT_EQ(GetConfiguration()->ACADVersion, QStringLiteral("R2010"));
  ASSERT_EQ(Running(), save) << "back to the menu";
  EXPECT_TRUE(save->GetOptionLine().contains(QStringLiteral("acad.[V]ersion(R2010)")));
  m_harness.Type(QStringLiteral("V"));
  m_harness.TypeCommand(QStringLiteral("2005"));
  // The refused text leaves the version accepted before in place.
  EXPECT_EQ(GetConfiguration()->ACADVersion, QStringLiteral("R2010"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Unrecognized version - please type a Version from the list"));
  // Escape in the sub-prompt goes back to the menu; a second one cancels.
  m_harness.Type(QStringLiteral("V"));
  m_harness.PressEscape();
  ASSERT_EQ(Running(), save);
  EXPECT_TRUE(save->GetPrompt().startsWith(QStringLiteral("_[D]rawing")));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(SaveMenuCommandTest, AMacrosBangWritesTheDwgBesideTheDefaultNameWithItsLog) {
  DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
  add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 5), 0, 0, 0, 0));
  add.Commit();
  // Only the name "site" is taken from this path; the DWG goes into the folder set as DWGPath.
  m_harness.Document().SetPathName(QStringLiteral("/elsewhere/site.zqd"));
  // "A" picks the DWG save, and "!" accepts the default name without a dialog.
  RunMacro(QStringLiteral("SA,A,!;"));
  const QString dwg = m_folder.filePath(QStringLiteral("site.dwg"));
  ASSERT_TRUE(QFileInfo::exists(dwg));
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_TRUE(m_harness.Prompts().contains(QStringLiteral("[Drawing saved: %1 --  ACAD version: R2000]").arg(dwg)))
      << m_harness.Prompts().join(QLatin1Char('|')).toStdString();
  QFile log(ConversionLogPath(QStringLiteral("ACADWrite.log")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log opens with the full path of the file it belongs to.
  EXPECT_EQ(QString::fromUtf8(log.readLine()).trimmed(), QStringLiteral("File: ") + dwg);
  EXPECT_EQ(Running(), nullptr);

  // Named again by the macro: the existing file is asked about; No opens the dialog.
  m_boxes.QueueAnswer(IDNO);
  // "site" gets the suffix and the DWG folder, and so meets the file written by the first macro.
  RunMacro(QStringLiteral("SA,A,site;"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(dwg));
  // The first dialog request in this test, as the "!" run made none.
  ASSERT_EQ(m_dialogs.Requests().size(), 1u);
  EXPECT_EQ(m_dialogs.Requests().front().filter, QStringLiteral("AutoCAD Drawings (*.dwg)|*.dwg||"));
}

TEST_F(SaveMenuCommandTest, AMacrosBangHandsThePicturesPathToTheExportWhichAsksNothing) {
  DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
  add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 5), 0, RGB(255, 255, 255), 0, 0));
  add.Commit();
  m_harness.Document().SetPathName(QStringLiteral("/elsewhere/site.zqd"));
  m_harness.Set(&CConfiguration::ImagePath, m_folder.path() + QLatin1Char('/'));
  m_harness.Set(&CConfiguration::ImageWidth, 320);
  // An unusual size, so the check on the finished picture shows that these settings were used.
  m_harness.Set(&CConfiguration::ImageHeight, 200);
  // Without the path "XP" would open its choice of export: refused and counted.
  DialogAnswer<QDialog> asked([](QDialog& dialog) { dialog.reject(); });
  RunMacro(QStringLiteral("SA,I,!;"));
  const QString picture = m_folder.filePath(QStringLiteral("site.jpg"));
  // The picture may be written after the macro has ended. The wait stops at the file or at a
  // dialog, so an unexpected question fails on the next line and not by running out of time.
  EXPECT_TRUE(m_harness.ProcessEventsUntil([&] { return QFileInfo::exists(picture) || asked.shown > 0; }));
  EXPECT_EQ(asked.shown, 0) << "the export asked instead of taking the path";
  EXPECT_EQ(QImageReader(picture).size(), QSize(320, 200));
  // The world file takes the picture's base name, with its suffix in capitals.
  EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("site.JGW"))));
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_TRUE(m_boxes.Shown().empty());
  // Taken by that start: the next "XP" asks again.
  EXPECT_TRUE(TakePendingExportPath().isEmpty());
}

TEST_F(SaveMenuCommandTest, AllAttributeDefinitionsGoToTheFolderUnderOneComponentNames) {
  const QString source = m_folder.filePath(QStringLiteral("in.zqa"));
  {
    // The inner block closes the file, so its content is on disk before it is read below.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name = TAG;\r\nLabel = PART;\r\nValue = \"a\";\r\nName = ../../ROOM;\r\nLabel = NO;\r\nValue = \"5\";\r\n");
  }
  CAttributeDefinitionList list;
  list.ReadAttributeDefinitionFile(source);
  // Both definitions are read, the one whose name contains path steps too.
  ASSERT_EQ(list.GetCount(), 2);
  // "T" writes the definitions held by the drawing, so they must be stored there first.
  SetDrawingAttributeDefinitions(m_harness.Document(), list);

  const QString out = m_folder.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(out));
  m_harness.TypeCommand(QStringLiteral("SA"));
  m_harness.Type(QStringLiteral("T"));
  m_harness.TypeCommand(QStringLiteral("*"));
  // Clears the input line, so that the folder typed next stands alone and is not added to text
  // already there.
  m_harness.Processor().SetInputText(QString());
  m_harness.TypeCommand(out);
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // The folder is remembered for later saves, with the '/' that was not typed.
  EXPECT_EQ(GetConfiguration()->ATBPath, out + QLatin1Char('/'));
  EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/TAG.zqa")));
  EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/ROOM.zqa")));
  EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("ROOM.zqa"))));
  // One file for each definition: "../../ROOM" is reduced to its last part and lands beside
  // TAG.zqa.
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
}

}  // namespace save_menu_command_test
