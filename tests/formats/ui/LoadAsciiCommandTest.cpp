// "LA" on the program harness: the chosen text file reaches the text editor
// (which waits for its placement, the editor dialog bypassed), the misc folder
// follows the choice unless locked, a cancelled dialog starts nothing, and a
// macro names the file without a dialog.
#include "formats/ui/CLoadAsciiCommand.h"

#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/text/CTextEditorCommand.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace load_ascii_command_test {

// Runs the LA command with scripted file and message boxes and checks where the chosen path ends
// up: in the text editor's static path, in the misc folder setting and in the prompt of the
// running command. The settings snapshot is declared before the harness and so outlives it.
class LoadAsciiCommandTest : public ::testing::Test {
protected:
  // The body runs after the members are built, so the snapshot is taken before these settings
  // change. The misc folder starts in a different directory from the text file, so a change of
  // folder can be seen.
  LoadAsciiCommandTest() {
    CConfiguration& c = *GetConfiguration();
    c.LoadAsciiBypass = 1;
    c.LockPath = 0;
    c.MiscPath = m_start.path() + QLatin1Char('/');
    QDir(m_files.path()).mkdir(QStringLiteral("notes"));
    m_text = m_files.filePath(QStringLiteral("notes/site.txt"));
    QFile file(m_text);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first\nsecond\n");
    // The path is static and survives from one test to the next, so it is emptied here. Otherwise
    // the cancel test could find the file of an earlier test.
    CTextEditorCommand::LoadAsciiPath().clear();
  }

  [[nodiscard]] QString RunningPrompt() {
    const CCommand* running = m_harness.Processor().GetCurrentCommand();
    // With no command running the prompt is an empty string, so callers can compare it without a
    // null check.
    return running ? running->GetPrompt() : QString();
  }

  QTemporaryDir m_start;
  QTemporaryDir m_files;
  QString m_text;
  SettingsSnapshot m_settings;
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(LoadAsciiCommandTest, TheChosenFileGoesToTheTextEditor) {
  for (const int locked : {0, 1}) {
    SCOPED_TRACE(locked);
    CConfiguration& c = *GetConfiguration();
    c.LockPath = locked;
    // The folder is read again in each pass, because the unlocked first pass moves it to the
    // folder of the chosen file.
    const QString start = c.MiscPath;
    m_dialogs.QueueAnswer(m_text);
    m_harness.TypeCommand(QStringLiteral("LA"));
    m_harness.ProcessEvents();
    ASSERT_FALSE(m_dialogs.Requests().empty());
    const FileDialogRequest& request = m_dialogs.Requests().back();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.filter, QStringLiteral("Text files (*.txt)|*.txt||"));
    EXPECT_EQ(request.initialFolder, start);
    EXPECT_EQ(CTextEditorCommand::LoadAsciiPath(), m_text);
    EXPECT_EQ(RunningPrompt(), QStringLiteral("Enter Placement> ")) << "the editor waits to place the text";
    EXPECT_EQ(c.MiscPath, locked ? start : QFileInfo(m_text).absolutePath() + QLatin1Char('/'));
    // The editor is still waiting for its placement, so it is ended here and the next pass can
    // type LA with no command running.
    m_harness.PressEscape();
    m_harness.ProcessEvents();
  }
}

TEST_F(LoadAsciiCommandTest, CancellingTheDialogStartsNothing) {
  const QString start = GetConfiguration()->MiscPath;
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("LA"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_dialogs.Requests().size(), 1u);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(GetConfiguration()->MiscPath, start);
  EXPECT_TRUE(CTextEditorCommand::LoadAsciiPath().isEmpty());
}

TEST_F(LoadAsciiCommandTest, AMacroNamesTheFileWithoutADialog) {
  RunMacroText(QStringLiteral("LA,%1;").arg(m_text));
  // The macro's work is done while events are processed, so the test waits for the prompt instead
  // of checking it straight away.
  EXPECT_TRUE(m_harness.ProcessEventsUntil([this] { return RunningPrompt() == QStringLiteral("Enter Placement> "); }));
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_EQ(CTextEditorCommand::LoadAsciiPath(), m_text);
  EXPECT_EQ(RunningPrompt(), QStringLiteral("Enter Placement> "));
}

TEST_F(LoadAsciiCommandTest, AMissingFileIsSaidAndPlacesNothing) {
  const QString missing = m_files.filePath(QStringLiteral("gone.txt"));
  RunMacroText(QStringLiteral("LA,%1;").arg(missing));
  // The wait ends at the first message box. The size check after it makes sure that there is
  // exactly one before its text is read.
  EXPECT_TRUE(m_harness.ProcessEventsUntil([this] { return !m_boxes.Shown().empty(); }));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Could not open: ") + missing);
  EXPECT_NE(RunningPrompt(), QStringLiteral("Enter Placement> "));
}

}  // namespace load_ascii_command_test
