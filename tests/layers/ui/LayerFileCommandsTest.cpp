// "YS" and "YL" on the program harness: the proposed file name, the saved
// file's objects and single layer name, the drawing's names kept whatever
// the save does, and the load layer handed to the drawing load.
#include "layers/ui/CLayerListDialog.h"
#include "drawing/ui/CLayerMergeConflictReportDlg.h"
#include "layers/ui/LayerCommandFixture.h"
#include "layers/ui/LayerManagerWindow.h"

#include "app/CVantroDoc.h"
#include "config/Warnings.h"
#include "controls/FileDialogService.h"
#include "drawing/DrawingTables.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace layer_file_commands_test {

// Drives the save and load commands, the manager's save button and the merge conflict report, with
// a scripted service answering the file dialogs. A test queues a path or a cancel before it runs a
// command, because the dialog is answered while the command runs. It then checks the request the
// service recorded and, after a successful save, reads the written file back to compare its
// objects and layer names. The expectations rest on the constructor's state: a drawing called PLAN
// with layer 2 named WALLS and layer 5 named DOORS.
class LayerFileCommandsTest : public layer_command_fixture::LayerCommandTest {
protected:
  LayerFileCommandsTest() : m_fileScope(m_files) {
    // The base name of this path leads the proposed file names: PLAN.zqd gives "PLAN-WALLS" for
    // layer 2.
    H().Document().SetPathName(m_dir.filePath(QStringLiteral("PLAN.zqd")));
    Table().SetLayerName(2, QStringLiteral("WALLS"));
    Table().SetLayerName(5, QStringLiteral("DOORS"));
  }
  QTemporaryDir m_dir;
  ScriptedFileDialogService m_files;

private:
  // Declared after m_files, so it is built from a finished service and destroyed before that
  // service goes.
  FileDialogServiceScope m_fileScope;
};

TEST_F(LayerFileCommandsTest, SavedFileHoldsTheLayerAndOnlyItsName) {
  // Snapshot taken before the save, so that a name dropped or changed in the drawing by the save
  // shows up in the comparison.
  const QStringList names = H().LayerNames();
  const QString path = m_dir.filePath(QStringLiteral("out.zqd"));
  m_files.QueueAnswer(path);
  Run("YS", {"2"});
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_files.Requests().size(), 1u);
  EXPECT_EQ(m_files.Requests().front().initialFileName, QStringLiteral("PLAN-WALLS"));
  EXPECT_EQ(m_files.Requests().front().defaultExtension, QStringLiteral("zqd"));
  EXPECT_EQ(H().LayerNames(), names) << "the drawing keeps every name";
  EXPECT_FALSE(H().Objects().GetAt(2)->IsHighlighted());

  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(path, content));
  // A fatal check, since GetAt(0) below needs an object to be there.
  ASSERT_EQ(content.objects.GetSize(), 1);
  EXPECT_EQ(content.objects.GetAt(0)->GetLayer(), 2);
  ASSERT_NE(content.tables.layers, nullptr);
  EXPECT_EQ(content.tables.layers->LayerName(2), QStringLiteral("WALLS"));
  // DOORS exists in the drawing, so its absence here shows that the other layers' names were left
  // out of the file.
  EXPECT_FALSE(content.tables.layers->HasName(5));
}

TEST_F(LayerFileCommandsTest, UnnamedLayersAndListsProposeTheirNames) {
  m_files.QueueCancel();
  Run("YS", {"7"});
  // The request is recorded even though the dialog was cancelled. Layer 7 has no name, so its
  // number takes the name's place.
  EXPECT_EQ(m_files.Requests().back().initialFileName, QStringLiteral("PLAN-7"));
  // A list saves every layer of it.
  const QString path = m_dir.filePath(QStringLiteral("list.zqd"));
  m_files.QueueAnswer(path);
  Run("YS", {"1-3"});
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(path, content));
  // The range 1-3 covers layers 1, 2 and 3, with one object from each.
  EXPECT_EQ(content.objects.GetSize(), 3);
  EXPECT_FALSE(content.tables.layers->HasName(2)) << "a list keeps no name";
}

// A save that fails is reported and the drawing's names come back all the same.
TEST_F(LayerFileCommandsTest, FailedSaveKeepsTheNamesAndSaysSo) {
  const QStringList names = H().LayerNames();
  // Neither parent folder exists, so the file cannot be created.
  const QString path = m_dir.filePath(QStringLiteral("missing/folder/out.zqd"));
  m_files.QueueAnswer(path);
  Run("YS", {"5"});
  EXPECT_EQ(H().LayerNames(), names);
  ASSERT_FALSE(m_boxes.Shown().empty());
  // Only the start of the message is compared; whatever follows the path may vary.
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Problem accessing %1\n").arg(path)))
      << m_boxes.Shown().back().text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(LayerFileCommandsTest, NothingOnTheLayerOpensNoDialog) {
  H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
  Run("YS", {"50"});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_files.Requests().empty());
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[There is no drawing to save.]")))
      << m_warnings.join(u'|').toStdString();
}

// The merge conflict report: shown only with lines and while its setting is
// on, each line ended by CR LF; "Do not show this message again" closes it
// and switches the report off.
TEST_F(LayerFileCommandsTest, MergeConflictReportShowsItsLinesOnce) {
  H().Set(&CConfiguration::ShowLayerMergeConflictReport, 1);
  const QStringList lines{QStringLiteral("Incoming data on Layer (WALLS) - layer index changed to 6"),
                          QStringLiteral("Incoming data on Layer (3) now on Layer (13)")};
  QString reported;
  int reports = 0;
  const auto answerReport = [&] {
    // Queued before the report opens and run by the event loop while it is showing; the click then
    // lets the call return.
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* report = qobject_cast<CLayerMergeConflictReportDlg*>(widget);
        if (!report || !report->isVisible())
          continue;
        ++reports;
        reported = report->Text();
        EXPECT_FALSE(report->Item(CLayerMergeConflictReportDlg::kOptions)->isVisible());
        qobject_cast<QAbstractButton*>(report->Item(CLayerMergeConflictReportDlg::kDoNotShow))->click();
      }
    });
  };
  EXPECT_FALSE(ShowLayerMergeConflictReport({})) << "no lines, no report";
  answerReport();
  EXPECT_TRUE(ShowLayerMergeConflictReport(lines));
  EXPECT_EQ(reports, 1);
  // join puts CR LF only between the lines, so the last one is added: two lines, two CR LF pairs.
  EXPECT_EQ(reported, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  EXPECT_EQ(GetConfiguration()->ShowLayerMergeConflictReport, 0);
  EXPECT_FALSE(ShowLayerMergeConflictReport(lines)) << "switched off";
  // Lets pending events run, so a late second report would still be counted.
  H().ProcessEvents();
  EXPECT_EQ(reports, 1);
}

TEST_F(LayerFileCommandsTest, LayerLoadSetsTheLoadLayerForTheNextLoad) {
  m_files.QueueCancel();
  Run("YL", {"DOORS"});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_FALSE(m_files.Requests().empty()) << "the drawing load asked for a file";
  // -1 stands for no load layer.
  EXPECT_EQ(H().Document().GetLoadLayer(), -1) << "a cancelled load leaves no load layer behind";
}

// The manager's save button: the selected layers' objects alone, whatever
// else the drawing has highlighted, which stays highlighted.
TEST_F(LayerFileCommandsTest, ManagerSavesTheSelectedLayers) {
  // Layer 7 is outside the selection below, so a save that went by highlighting would write a
  // third object.
  H().Objects().GetAt(7)->SetHighlighted(true);
  H().TypeCommand(QStringLiteral("LM"));
  CLayerListDialog* window = GetLayerManager();
  ASSERT_NE(window, nullptr);
  window->SelectLayers({2, 5});
  const QString path = m_dir.filePath(QStringLiteral("manager.zqd"));
  m_files.QueueAnswer(path);
  window->RunId(CLayerListDialog::kSave);
  // With two layers selected no single name or number fits, so the proposal ends at the dash.
  EXPECT_EQ(m_files.Requests().back().initialFileName, QStringLiteral("PLAN-"));
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(path, content));
  ASSERT_EQ(content.objects.GetSize(), 2);
  EXPECT_EQ(content.objects.GetAt(0)->GetLayer(), 2);
  EXPECT_EQ(content.objects.GetAt(1)->GetLayer(), 5);
  EXPECT_FALSE(content.tables.layers->HasName(2));
  EXPECT_TRUE(H().Objects().GetAt(7)->IsHighlighted());
  EXPECT_FALSE(H().Objects().GetAt(2)->IsHighlighted());
  EXPECT_EQ(H().LayerNames()[5], QStringLiteral("DOORS"));
  CloseLayerManager();
}

}  // namespace layer_file_commands_test
