// "LO" through the harness: a letter starts its load command once "LO" has
// ended; the unit list sets the DWG unit and goes back to the menu; Escape
// backs out of the list, then cancels; "H" toggles; "T" reads attribute
// definition files into the drawing and names the ones it cannot read.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/LoadMenuCommand.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace load_menu_command_test {

// Drives the "LO" menu by typed keys in a program harness, while scripted services stand in for
// the file dialog and the message boxes. Typed keys reach the running command through the harness.
// A test then reads the outcome from the configuration, the command's prompt and option line, the
// recorded dialog requests or the document. Commands picked from the menu are looked for after
// ProcessEvents has run. Changes to the unit and the header switch show at once, with the same
// command still running.
class LoadMenuCommandTest : public ::testing::Test {
protected:
  // The tests count from these values: unit 1 is shown as Inch and becomes 3 for Millimeter, and
  // header reading goes from 1 to 0 and back.
  LoadMenuCommandTest() {
    m_harness.Set(&CConfiguration::ACADUnit, 1);
    m_harness.Set(&CConfiguration::ReadKSDHeader, 1);
    m_harness.Set(&CConfiguration::LockPath, 1);
  }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // Gives 0 when no command runs, so a check that the id is not kLO also passes once everything
  // has ended.
  [[nodiscard]] quint32 RunningId() { return Running() ? Running()->GetCommandId() : 0; }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  // The scope is built on m_dialogs, so the service must be declared first; it is then also
  // destroyed after the scope.
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(LoadMenuCommandTest, ALetterStartsItsLoadCommandAfterTheMenuEnded) {
  // The drawing load's dialog is cancelled by the scripted service.
  m_harness.TypeCommand(QStringLiteral("LO"));
  ASSERT_EQ(RunningId(), quint32(CommandIds::kLO));
  m_harness.Type(QStringLiteral("d"));
  // The chosen load starts after "LO" has ended, so events must run before its dialog request can
  // be expected.
  m_harness.ProcessEvents();
  ASSERT_FALSE(m_dialogs.Requests().empty());
  EXPECT_EQ(m_dialogs.Requests().back().title, QStringLiteral("Drawing Load"));
  EXPECT_NE(RunningId(), quint32(CommandIds::kLO));

  const struct {
    char letter;
    quint32 command;
  } table[] = {{'C', CommandIds::kCL},         {'K', CommandIds::kSlashKSDLOAD}, {'M', CommandIds::kSlashMVDLOAD},
               {'B', CommandIds::kLB},         {'S', CommandIds::kLA},           {'I', CommandIds::kIG},
               {'L', CommandIds::kSlashLLT},   {'J', CommandIds::kJL},           {'A', CommandIds::kSlashDWGLOAD},
               {'X', CommandIds::kSlashDXFLOAD}, {'D', CommandIds::kDL}};
  for (const auto& row : table)
    EXPECT_EQ(CLoadCommand::CommandForLetter(QChar(row.letter)), row.command) << row.letter;
  // 0 means that the letter has no entry.
  EXPECT_EQ(CLoadCommand::CommandForLetter(QLatin1Char('Q')), 0u);
}

TEST_F(LoadMenuCommandTest, TheUnitListSetsTheUnitAndEscapeBacksOutThenCancels) {
  m_harness.TypeCommand(QStringLiteral("LO"));
  // The cast gives null both for no command and for a different one. The pointer is used through
  // the whole test, so Running() is compared with it after steps that could have ended the
  // command.
  auto* load = dynamic_cast<CLoadCommand*>(Running());
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->GetOptionLine().contains(QStringLiteral("(.Inch.)")));
  m_harness.Type(QStringLiteral("U"));
  EXPECT_TRUE(load->GetPrompt().contains(QStringLiteral("{_[I]nch(Ft/In)_}"))) << load->GetPrompt().toStdString();
  // A lower-case key picks the entry too: the unit goes from 1 to 3.
  m_harness.Type(QStringLiteral("m"));
  EXPECT_EQ(GetConfiguration()->ACADUnit, 3);
  ASSERT_EQ(Running(), load) << "back to the menu";
  EXPECT_TRUE(load->GetPrompt().startsWith(QStringLiteral("_[D]rawing")));
  EXPECT_TRUE(load->GetOptionLine().contains(QStringLiteral("(.Millimeter.)")));

  m_harness.Type(QStringLiteral("U"));
  // With the list open, Escape closes just the list: the same command object runs on and the unit
  // stays 3.
  m_harness.PressEscape();
  ASSERT_EQ(Running(), load);
  EXPECT_TRUE(load->GetPrompt().startsWith(QStringLiteral("_[D]rawing")));
  EXPECT_EQ(GetConfiguration()->ACADUnit, 3);

  // "H" twice leaves the header switch as it was; a letter of no entry keeps the menu.
  m_harness.Type(QStringLiteral("H"));
  EXPECT_EQ(GetConfiguration()->ReadKSDHeader, 0);
  EXPECT_TRUE(load->GetOptionLine().contains(QStringLiteral("read.KSD.[H]eader.(off)")));
  // Two keys in one call: "h" turns the header switch from 0 back to 1, then "q" matches nothing.
  m_harness.Type(QStringLiteral("hq"));
  EXPECT_EQ(GetConfiguration()->ReadKSDHeader, 1);
  ASSERT_EQ(Running(), load);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(LoadMenuCommandTest, AttributeFilesAreReadIntoTheDrawingAndTheOthersNamed) {
  // Both files get the same bytes, so the different outcome can come only from their names.
  const QString zqa = m_folder.filePath(QStringLiteral("TAG.zqa"));
  const QString atb = m_folder.filePath(QStringLiteral("old.atb"));
  for (const QString& path : {zqa, atb}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name = TAG;\r\nLabel = PART;\r\nValue = \"a\";\r\n");
  }
  // One answer carries both paths, as a multiple selection does, and it must be queued before the
  // dialog opens.
  m_dialogs.QueueAnswer(QStringList{zqa, atb});
  m_harness.TypeCommand(QStringLiteral("LO"));
  m_harness.Type(QStringLiteral("T"));
  m_harness.ProcessEvents();
  ASSERT_FALSE(m_dialogs.Requests().empty());
  EXPECT_EQ(m_dialogs.Requests().back().filter, QStringLiteral("Attributes (*.zqa,*.atb)|*.zqa;*.atb||"));
  EXPECT_TRUE(m_dialogs.Requests().back().multiSelect);
  CAttributeDefinitionList list;
  ASSERT_TRUE(ReadDrawingAttributeDefinitions(m_harness.Document(), list));
  EXPECT_TRUE(list.Contains(QStringLiteral("TAG")));
  // One box reports the whole batch, with the full path of the file that failed.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().front().text.contains(atb));
  EXPECT_FALSE(m_boxes.Shown().front().text.contains(zqa));
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace load_menu_command_test
