// ".X19" and ".IDLOAD" through the harness: the selection goes to a new
// drawing with only its layers' names while the current drawing keeps its
// own; the backup answer keeps the old file as ".bak"; Cancel writes
// nothing; the initial load names the drawing or opens the chosen file.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "drawing/ui/SelectionSaveCommand.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace selection_save_command_test {

// Drives the selection save and the initial load through the harness, with scripted file dialogs
// and message boxes standing for the user, and judges the outcome by the files left in a temporary
// folder. The fixture starts from a drawing called plan.zqd with four lines on three named,
// displayed layers. Each test queues the answers first and then sends the command, because the
// command asks for them while it runs. Saved files are loaded into a second document, so the
// checks see what was written and not what the current drawing holds.
class SelectionSaveCommandTest : public ::testing::Test {
protected:
  SelectionSaveCommandTest() {
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::LockPath, 1);
    m_harness.Set(&CConfiguration::SaveAllNamedLayers, 0);
    CLayerTable& layers = Doc().GetLayerTable();
    for (const int layer : {2, 5, 7}) {
      layers.SetLayerName(layer, QStringLiteral("L%1").arg(layer));
      layers.SetDisplayed(layer, true);
    }
    DrawingTransaction add = Doc().BeginTransaction(kUndoAdd);
    // Layer 5 gets two lines, so a selection on layers 2 and 5 holds three objects on two layers,
    // and object and layer counts cannot be confused.
    for (const int layer : {2, 5, 5, 7})
      add.Add(std::make_unique<CLine>(CFPoint(layer, 0), CFPoint(layer, 1), layer, 0, 0, 0));
    add.Commit();
    Doc().SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
  }

  CVantroDoc& Doc() { return m_harness.Document(); }
  // The three objects on layers 2 and 5.
  void SelectThree() {
    // The flag is set on every object, true or false, so a repeated call gives the same selection
    // whatever the last run left highlighted.
    for (const auto& object : m_harness.Objects())
      object->SetHighlighted(object->GetLayer() != 7);
  }
  void RunSelectionSave() {
    m_harness.Processor().OnCmdMsg(CommandIds::kDotX19);
    m_harness.ProcessEvents();
  }
  static QStringList NamesOf(CLayerTable& layers) {
    QStringList names;
    for (const int layer : {2, 5, 7}) {
      QString name;
      layers.GetLayerName(layer, name);
      names.append(name);
    }
    return names;
  }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  // Each scope takes the service declared just above it. Members are built in this order and
  // destroyed in reverse, so a service outlives the scope that refers to it.
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(SelectionSaveCommandTest, TheSelectionGoesToANewDrawingWithOnlyItsLayersNames) {
  // The suffix goes in front of the extension and the folder is kept. The dialog checked below is
  // offered the bare file name only.
  EXPECT_EQ(CSelectionSaveCommand::ProposedName(m_folder.filePath(QStringLiteral("plan.zqd"))),
            m_folder.filePath(QStringLiteral("plan-S.zqd")));
  // Read before the save, because the test requires the flag to stay as it was, not to have a
  // certain value.
  const bool modified = Doc().IsModified();
  SelectThree();
  const QString part = m_folder.filePath(QStringLiteral("part.zqd"));
  m_dialogs.QueueAnswer(part);
  RunSelectionSave();
  ASSERT_EQ(m_dialogs.Requests().size(), 1u);
  EXPECT_EQ(m_dialogs.Requests().back().initialFileName, QStringLiteral("plan-S.zqd"));
  EXPECT_EQ(m_dialogs.Requests().back().filter, QStringLiteral("Trelvar Drawings (*.zqd)|*.zqd||"));
  ASSERT_TRUE(QFileInfo::exists(part));

  // The current drawing: every name, its own path, no highlight, as modified as it was.
  EXPECT_EQ(NamesOf(Doc().GetLayerTable()), (QStringList{"L2", "L5", "L7"}));
  EXPECT_EQ(Doc().GetPathName(), m_folder.filePath(QStringLiteral("plan.zqd")));
  EXPECT_EQ(Doc().IsModified(), modified);
  for (const auto& object : m_harness.Objects())
    EXPECT_FALSE(object->IsHighlighted());

  CVantroDoc saved;
  ASSERT_TRUE(saved.LoadNativeDrawing(part));
  // Three objects are the lines on layers 2, 5 and 5. Layer 7 has no selected object, so its name
  // stays out of the file.
  EXPECT_EQ(saved.GetObjects().GetSize(), 3);
  EXPECT_EQ(NamesOf(saved.GetLayerTable()), (QStringList{"L2", "L5", "7"})) << "an unnamed layer reads as its number";

  // With every name asked for, the file carries them all.
  m_harness.Set(&CConfiguration::SaveAllNamedLayers, 1);
  // The first save removed the highlight from every object, so the selection has to be made again.
  SelectThree();
  const QString all = m_folder.filePath(QStringLiteral("all.zqd"));
  m_dialogs.QueueAnswer(all);
  RunSelectionSave();
  CVantroDoc withAll;
  ASSERT_TRUE(withAll.LoadNativeDrawing(all));
  EXPECT_EQ(NamesOf(withAll.GetLayerTable()), (QStringList{"L2", "L5", "L7"}));
}

TEST_F(SelectionSaveCommandTest, AnExistingFileIsKeptAsBackupOrLeftAloneOnCancel) {
  const QString part = m_folder.filePath(QStringLiteral("part.zqd"));
  {
    // The inner block destroys the QFile, which flushes and closes it before the command works on
    // the same path.
    QFile old(part);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old drawing");
  }
  SelectThree();
  m_dialogs.QueueAnswer(part);
  // The file dialog is answered with a path that exists, which leads to a question in a message
  // box. Cancelling there must leave the old bytes in place and create no backup.
  m_boxes.QueueAnswer(IDCANCEL);
  RunSelectionSave();
  QFile unchanged(part);
  ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
  EXPECT_EQ(unchanged.readAll(), QByteArray("the old drawing"));
  // Closed before the second run, since Windows can refuse to rename or replace a file that is
  // still open.
  unchanged.close();
  EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("part.bak"))));

  SelectThree();
  m_dialogs.QueueAnswer(part);
  m_boxes.QueueAnswer(CDrawingSaveCommand::kBackup);
  RunSelectionSave();
  // The backup takes the place of the extension: part.zqd becomes part.bak, and the new drawing
  // then stands under the chosen name.
  QFile backup(m_folder.filePath(QStringLiteral("part.bak")));
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  EXPECT_EQ(backup.readAll(), QByteArray("the old drawing"));
  CVantroDoc saved;
  ASSERT_TRUE(saved.LoadNativeDrawing(part));
  EXPECT_EQ(saved.GetObjects().GetSize(), 3);
}

TEST_F(SelectionSaveCommandTest, NothingShownToSaveIsToldAndNothingIsWritten) {
  // The selection lies wholly on the two hidden layers. Layer 7 is still displayed but not
  // highlighted, so nothing is left to save.
  for (const int layer : {2, 5})
    Doc().GetLayerTable().SetDisplayed(layer, false);
  SelectThree();
  RunSelectionSave();
  // The check for something to save comes before the file question, so no dialog may have been
  // requested.
  EXPECT_TRUE(m_dialogs.Requests().empty());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("There is no drawing to save."));
  EXPECT_EQ(NamesOf(Doc().GetLayerTable()), (QStringList{"L2", "L5", "L7"}));
}

TEST_F(SelectionSaveCommandTest, TheInitialLoadNamesTheDrawingOrOpensTheChosenFile) {
  // AskAtStartUp() returns a reference to a setting that outlasts the command, so it is put back
  // to true before the second half, which needs the dialog.
  CInitialDrawingLoadCommand::AskAtStartUp() = false;
  m_harness.Processor().OnCmdMsg(CommandIds::kDotIDLOAD);
  m_harness.ProcessEvents();
  CInitialDrawingLoadCommand::AskAtStartUp() = true;
  EXPECT_TRUE(m_dialogs.Requests().empty());
  EXPECT_EQ(Doc().GetDrawingName(), QStringLiteral("Untitled.zqd"));

  const QString fresh = m_folder.filePath(QStringLiteral("fresh.zqd"));
  m_dialogs.QueueAnswer(fresh);
  m_boxes.QueueAnswer(IDYES);
  m_harness.Processor().OnCmdMsg(CommandIds::kDotIDLOAD);
  m_harness.ProcessEvents();
  // One box in total also proves that the first half, with asking turned off, showed none.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("fresh.zqd does not exist.  Is this a new file?"));
  // The drawing takes the full path although the question named only the file. Agreeing to a new
  // file creates nothing on disk yet.
  EXPECT_EQ(Doc().GetDrawingName(), fresh);
  EXPECT_FALSE(QFileInfo::exists(fresh));
}

}  // namespace selection_save_command_test
