// "F2": a coded point file opened in the dialog becomes its points and
// line work in one undo level; a missing or damaged file and a cancelled
// dialog change nothing, and what the build left out is told.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "controls/FileDialogService.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/CFieldToFinishCommand.h"
#include "survey/ui/CFieldToFinishDlg.h"
#include "util/RegistryValues.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Places coded point files in a scripted program, either by calling PlaceFieldToFinishFile or by
// driving the dialog, and then counts what the drawing holds. The constructor fixes the unit and Z
// settings and writes a two-code table to a temporary folder, where the tests also write their
// point files. Message boxes and file dialogs answer from queues, so an answer must be queued
// before the step that asks for it.
class FieldToFinishCommandTest : public testing::Test {
protected:
  // The settings are shared by the whole program, so they are copied here before the body changes
  // them; the destructor puts them back.
  FieldToFinishCommandTest() : m_saved(GetFieldToFinishSettings()) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UseUnAssignedZValue, 0);
    m_harness.Set(&CConfiguration::ZeroZisUnAssigned, 0);
    GetFieldToFinishSettings().UseDynamicLabels = 1;
    GetFieldToFinishSettings().Unit = 0;  // inches: the file's numbers are the drawing's
    m_codes = m_dir.filePath(QStringLiteral("FieldCodes.txt"));
    // The fourth field is the layer the first test looks for: EP draws lines on 3, CR arcs on 5.
    // EXPECT is used because a failing ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(WriteTextLines(m_codes, {QStringLiteral("EP,OFF^^,Lines,3,1,0,0"),
                                       QStringLiteral("CR,OFF^^,Curve-Right-CW,5,2,0,0")}));
  }
  ~FieldToFinishCommandTest() override { GetFieldToFinishSettings() = m_saved; }

  QString WriteFile(const QString& name, const QStringList& lines) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(WriteTextLines(path, lines));
    return path;
  }
  int Count(int type) {
    int n = 0;
    for (const auto& object : m_harness.Objects())
      n += !object->IsErased() && object->GetTypeCode() == type ? 1 : 0;
    return n;
  }

  FieldToFinishSettings m_saved;
  QTemporaryDir m_dir;
  QString m_codes;
  tv::ScriptedMessageBoxService m_boxes;
  // Members are built in this order and destroyed in reverse: each service exists before the scope
  // that refers to it, and m_harness, declared last, goes while both scopes still stand.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  ProgramHarness m_harness;
};

TEST_F(FieldToFinishCommandTest, CodedFileBecomesLineWorkInOneUndoLevel) {
  // Points 1 to 3 (EP) give two lines, 1-2 and 2-3; points 4 to 6 (CR) give one arc. The CR points
  // lie on one straight line, 10 apart, so no circle passes through all three.
  const QString path = WriteFile(QStringLiteral("job.txt"),
                                 {QStringLiteral("1,0,0,10,EP"), QStringLiteral("2,0,10,11,EP"),
                                  QStringLiteral("3,10,10,12,EP"), QStringLiteral("4,10,20,13,CR"),
                                  QStringLiteral("5,0,20,13,CR"), QStringLiteral("6,-10,20,13,CR")});
  const FieldToFinishPlacement placement = PlaceFieldToFinishFile(m_harness.Document(), path, m_codes);
  ASSERT_TRUE(placement.file.ok) << placement.file.ErrorText().toStdString();
  EXPECT_TRUE(placement.placed);
  EXPECT_EQ(placement.points, 6);
  EXPECT_EQ(Count(EntityType::kPoint), 6);
  EXPECT_EQ(Count(EntityType::kLine), 2);
  EXPECT_EQ(Count(EntityType::kArc), 1);
  for (const auto& object : m_harness.Objects()) {
    if (object->GetTypeCode() == EntityType::kLine) {
      EXPECT_EQ(object->GetLayer(), 3);
    }
    if (object->GetTypeCode() == EntityType::kArc) {
      EXPECT_EQ(object->GetLayer(), 5);
    }
  }
  EXPECT_TRUE(m_harness.IsModified());
  // One Undo takes the whole placement back.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Count(EntityType::kPoint), 0);
  EXPECT_EQ(Count(EntityType::kLine), 0);
  EXPECT_EQ(Count(EntityType::kArc), 0);

  // Placed again, the points already drawn are left out and named.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(true));
  // The call with true redid the undone level, so the six points are drawn again. Placing the file
  // now reports six left out, and the count stays 6 instead of reaching 12.
  const FieldToFinishPlacement again = PlaceFieldToFinishFile(m_harness.Document(), path, m_codes);
  EXPECT_FALSE(again.placed);
  EXPECT_EQ(again.report.size(), 6);
  EXPECT_EQ(Count(EntityType::kPoint), 6);
}

TEST_F(FieldToFinishCommandTest, BadFilesChangeNothing) {
  const FieldToFinishPlacement missing =
      PlaceFieldToFinishFile(m_harness.Document(), m_dir.filePath(QStringLiteral("none.txt")), m_codes);
  EXPECT_FALSE(missing.file.ok);
  EXPECT_FALSE(missing.file.ErrorText().isEmpty());
  const QString empty = WriteFile(QStringLiteral("empty.txt"), {QStringLiteral("# nothing")});
  const FieldToFinishPlacement none = PlaceFieldToFinishFile(m_harness.Document(), empty, m_codes);
  EXPECT_FALSE(none.file.ok);
  // A file with only a "# nothing" line fails as a whole, and the message gives its name without
  // the folder.
  EXPECT_EQ(none.file.ErrorText(), u"empty.txt holds no points.");
  // "north" is not a number, so row 1 becomes a warning while row 2 is still placed and the file
  // counts as read.
  const QString bad = WriteFile(QStringLiteral("bad.txt"), {QStringLiteral("1,north,0,1,EP"),
                                                            QStringLiteral("2,0,0,1,EP")});
  const FieldToFinishPlacement partly = PlaceFieldToFinishFile(m_harness.Document(), bad, m_codes);
  EXPECT_TRUE(partly.file.ok);
  EXPECT_EQ(partly.file.warnings.size(), 1u);
  EXPECT_EQ(partly.points, 1);
  EXPECT_EQ(Count(EntityType::kPoint), 1);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Count(EntityType::kPoint), 0);
}

TEST_F(FieldToFinishCommandTest, CommandCancelledOrToldWhatWasLeftOut) {
  // "F2" runs the dialog; closed unanswered, it places nothing.
  m_harness.TypeCommand(QStringLiteral("F2"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Count(EntityType::kPoint), 0);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].caption, u"Field to Finish");
  m_boxes.ClearShown();

  // The command reads the table of the data folder; the one found there is put back.
  const QString table = FieldCodesFilePath();
  QStringList kept;
  const bool hadTable = QFile::exists(table) && ReadTextLines(table, kept);
  // This table lies outside the temporary folder. Use no ASSERT between this write and the restore
  // below: it would leave the test and skip the restore.
  ASSERT_TRUE(WriteTextLines(table, {QStringLiteral("CR,OFF^^,Curve-Right-CW,5,2,0,0")}));
  const QString path =
      WriteFile(QStringLiteral("arc.txt"), {QStringLiteral("1,0,0,1,CR"), QStringLiteral("2,0,10,1,CR")});
  // The dialog opens the file, "Place" with every row builds it and tells what was left out.
  WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
  {
    CFieldToFinishDlg dialog(m_harness.Document());
    dialog.SetSettingsFile(m_dir.filePath(QStringLiteral("FieldToFinish.cfg")));
    dialog.show();
    // With the timers stopped, the start step runs only when fired by hand, after the file answer
    // is queued.
    dialog.StopAllTimers();
    m_files.QueueAnswer(path);
    dialog.FireTimer(CFieldToFinishDlg::kStartTimer);
    dialog.StopAllTimers();
    // IDNO chooses every row, as none is selected; IDOK closes the report.
    m_boxes.QueueAnswers({IDNO, IDOK});
    dialog.OnPlace();
  }
  if (hadTable)
    WriteTextLines(table, kept);
  else
    QFile::remove(table);
  // Two CR points are too few for an arc, yet both are still drawn as points.
  EXPECT_EQ(Count(EntityType::kPoint), 2);
  EXPECT_EQ(Count(EntityType::kArc), 0);
  // The last box is the report of what was left out.
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("Point 1 (CR, line 1): an arc needs three points")))
      << m_boxes.Shown().back().text.toStdString();
}

}  // namespace
