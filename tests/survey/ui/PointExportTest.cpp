// The point export: selection order or number order, the starting number of
// unnumbered points, the layouts, append mode, and a file that cannot be written.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "controls/FileDialogService.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "survey/ui/PointExport.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a drawing of points given in feet and compares the exported text file line by line. Add
// puts a point into the harness's document, and Export hands chosen points straight to the export
// command and reads the file back. The last test goes through the typed command, a selection and a
// scripted file dialog instead. Coordinates are written second one first, so a point at x 1, y 2
// numbered 10 gives "10,2.00,1.00".
class PointExportTest : public testing::Test {
protected:
  PointExportTest() {
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ExportPointDecimalValue, 2);
    m_harness.Set(&CConfiguration::AppendCommaToExportedPoints, 0);
    m_harness.Set(&CConfiguration::UseUnAssignedZValue, 0);
  }

  CPointObject* Add(const QString& number, double xFeet, double yFeet) {
    // Points are stored in inches while the unit setting is feet, hence the factor 12: 2 feet is
    // stored as 24 and exported as 2.00.
    auto point = std::make_unique<CPointObject>(CFPoint(xFeet * 12, yFeet * 12), 0, 0, 0);
    if (!number.isEmpty())
      point->SetPointNumber(number);
    // Taken before the move, because the document owns the point afterwards and the tests still
    // need to name it.
    CPointObject* raw = point.get();
    m_harness.Objects().Add(std::move(point));
    return raw;
  }

  // Runs the command without typing it: it is attached to the processor, filled with the points in
  // the order given, and started.
  QStringList Export(const std::vector<CPointObject*>& points, const QString& path, bool append = false) {
    CSelectionPointExportCommand command;
    command.AttachToProcessor(m_harness.Processor());
    for (CPointObject* point : points)
      command.m_objects.Add(point);
    command.m_fileName = path;
    command.m_append = true;  // the objects given, no selection
    // The command keeps what a file already holds, so an old file is removed unless the caller
    // wants to append to it.
    if (!append && QFile::exists(path))
      QFile::remove(path);
    // Start is expected to succeed even when the file cannot be written; that failure is seen in
    // the message box.
    EXPECT_TRUE(command.Start());
    QStringList lines;
    ReadTextLines(path, lines);
    return lines;
  }

  QTemporaryDir m_dir;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(PointExportTest, NumberedPointsAreSortedByValue) {
  auto* ten = Add(QStringLiteral("10"), 1, 2);
  auto* two = Add(QStringLiteral("2"), 3, 4);
  auto* one = Add(QStringLiteral("1"), 5, 6);
  EXPECT_EQ(Export({ten, two, one}, m_dir.filePath(QStringLiteral("a.txt"))),
            (QStringList{QStringLiteral("1,6.00,5.00"), QStringLiteral("2,4.00,3.00"),
                         QStringLiteral("10,2.00,1.00")}));
}

TEST_F(PointExportTest, UnnumberedPointsCountFromTheStartingIndex) {
  auto* a = Add(QString(), 1, 1);
  auto* b = Add(QString(), 2, 2);
  // All unnumbered: the first is numbered 1.
  EXPECT_EQ(Export({a, b}, m_dir.filePath(QStringLiteral("b.txt"))),
            (QStringList{QStringLiteral("1,1.00,1.00"), QStringLiteral("2,2.00,2.00")}));
  // Mixed with the drawing's highest 57: the index is 100, selection order stays.
  auto* numbered = Add(QStringLiteral("57"), 3, 3);
  // The same points went out as 1 and 2 before; they get new numbers here, so an export does not
  // number the points themselves.
  EXPECT_EQ(Export({b, numbered, a}, m_dir.filePath(QStringLiteral("c.txt"))),
            (QStringList{QStringLiteral("100,2.00,2.00"), QStringLiteral("57,3.00,3.00"),
                         QStringLiteral("101,1.00,1.00")}));
}

TEST_F(PointExportTest, AppendKeepsTheFileAndUnwritableFilesAreReported) {
  auto* one = Add(QStringLiteral("1"), 1, 1);
  const QString path = m_dir.filePath(QStringLiteral("d.txt"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("old line 1"), QStringLiteral("old line 2")}));
  EXPECT_EQ(Export({one}, path, true),
            (QStringList{QStringLiteral("old line 1"), QStringLiteral("old line 2"),
                         QStringLiteral("1,1.00,1.00")}));

  // Earlier messages are dropped, so the one checked below must come from the failed export.
  m_boxes.ClearShown();
  Export({one}, m_dir.filePath(QStringLiteral("no/such/folder/e.txt")));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("e.txt")));
}

TEST_F(PointExportTest, X3ExportsTheSelection) {
  m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  auto* one = Add(QStringLiteral("4"), 1, 2);
  // Not highlighted, so it must be missing from the file.
  Add(QStringLiteral("5"), 3, 4);
  one->SetHighlighted(true);
  ScriptedFileDialogService files;
  FileDialogServiceScope scope(files);
  const QString path = m_dir.filePath(QStringLiteral("x3.txt"));
  // The answer has to be queued before the command asks for a file name.
  files.QueueAnswer(path);
  // The highlighted point is the selection; Enter ends it and the export runs.
  m_harness.TypeCommand(QStringLiteral("X3"));
  m_harness.ProcessEvents();
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(files.Requests().size(), 1u);
  EXPECT_EQ(files.Requests()[0].title, QStringLiteral("Export Points to File"));
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("4,2.00,1.00")});
}

}  // namespace
