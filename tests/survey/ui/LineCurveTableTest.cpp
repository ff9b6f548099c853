// Line and curve tables from bearing labels: the rows carry the labels'
// values, a new table reaches the placement in process (the user's clipboard
// untouched) and lands in one undo level, a second build updates the table in
// place, and the edit dialog removes rows by tag.
#include "support/DialogAnswer.h"
#include "support/FakeClipboard.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/TabledLabelErase.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentPlace.h"
#include "components/GroupTables.h"
#include "components/xref/CXRef.h"
#include "config/CConfiguration.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "layers/CViewport.h"
#include "platform/MessageBoxService.h"
#include "survey/BearingLabelLayout.h"
#include "survey/LineCurveTables.h"
#include "survey/ui/CBearingLabelCommand.h"
#include "survey/ui/CTextTableCommand.h"
#include "survey/ui/CTextTableDlg.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/RegistryValues.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace line_curve_table_test {

// The erase tests depend on this registry value: while it is non-zero, erasing a tabled label
// brings up the table's question, and at 0 the erase asks nothing. It lives outside the program's
// settings, so the fixture saves and restores it itself.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");
constexpr double kPi = 3.14159265358979323846;

// Fixture that fixes the settings the expected texts depend on, then drives the program through
// typed commands, clicks and menu ids. Rows pass from the "BL" command into the document's row
// lists, from there through the build command into the paste hand-over, and land in the drawing as
// a placed table. The tests check that path at both ends: the row lists before the build, and the
// rows read back from the placement.
class LineCurveTableTest : public testing::Test {
protected:
  // The stored value is read in the initializer list, before the body overwrites it with 1.
  // Reading it in the body after that write would make the destructor restore 1 whatever the user
  // had.
  LineCurveTableTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    // With this base a line running toward +y reads "N 00..." and one toward +x reads "N 90...E".
    // The check for "BEARING=N 00" on the vertical line further down depends on it.
    m_harness.Set(&CConfiguration::BearingBaseAngle, kPi / 2.0);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLeadingZero, 1);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    // Bearing above, distance below: each is one label text.
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 3);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 2);
    m_harness.Set(&CConfiguration::LabelAngleRule, 0.0);
    m_harness.Set(&CConfiguration::UseConversionFactorForBL, 0);
    // Table rows separate key and value with "=", so the same delimiter in the curve label lets a
    // test join a field's key and value again and compare the result with the label's own line.
    m_harness.Set(&CConfiguration::ArcLabelDelimiter, QStringLiteral("="));
    // With all six items on, a curve label has its full set of lines, and each of them must turn
    // up as a field of the curve's row.
    for (int Settings::*show : {&CConfiguration::ShowArcLabel, &CConfiguration::ShowDeltaAngle, &CConfiguration::ShowChord,
                                &CConfiguration::ShowChBearing, &CConfiguration::ShowRadius, &CConfiguration::ShowTangent})
      m_harness.Set(show, 1);
    int order = 0;
    // The pre-increment gives the items the distinct positions 1 to 6 in the order listed:
    // ArcOrder gets 1 and TangentOrder gets 6. Equal positions would leave the order of the
    // label's lines undecided.
    for (int Settings::*key : {&CConfiguration::ArcOrder, &CConfiguration::DeltaAngleOrder, &CConfiguration::ChordOrder,
                               &CConfiguration::ChBearingOrder, &CConfiguration::RadiusOrder, &CConfiguration::TangentOrder})
      m_harness.Set(key, ++order);
    // Works on a copy of the whole record and changes just the size, so the other text settings
    // keep their values when the record is stored back.
    CTextSettings text = GetSettingValues()->TextSettingsRecord;
    text.CharSize = CFSize(0.5, 0.5);
    m_harness.Set(&CConfiguration::TextSettingsRecord, text);
    // The view has to hold everything the tests click on. The 16 lines reach x = 459 and y = -10,
    // the arcs reach y = 110, and the tables are placed at y = 0 to 60.
    m_harness.ShowWorld(CFRect(-20, 140, 520, -20));
    m_harness.Set(&CConfiguration::CurveTableMode, 0);
  }
  ~LineCurveTableTest() override {
    // Both table modes outlive a label run; later tests start without them.
    CBearingLabelCommand::SetLineTableMode(false);
    // The hand-over is reached through a global accessor, so it outlives the fixture. A table left
    // in it would be there for a later test to paste, and the test that expects nothing to place
    // would fail.
    GetPasteHandOver().Clear();
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  // Null when the current command is something else or there is none, which the tests use to see
  // that "BL" has ended. The pointer belongs to the processor's current command, so fetch it again
  // after the command changes instead of keeping it.
  CBearingLabelCommand* Label() {
    return dynamic_cast<CBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  DrawingTables& Tables() { return m_harness.Document().GetTables(); }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  // Erased objects stay in the document's array with a flag, so they have to be skipped here, or
  // an undone or replaced table would still be counted. The returned pointers are borrowed from
  // the array.
  std::vector<CComponentPlace*> LiveTables(int kind) {
    std::vector<CComponentPlace*> found;
    for (const auto& object : m_harness.Objects()) {
      int k = 0;
      // The kind comes back through k, and a table is recognised by its name. The static_cast
      // below therefore holds only as long as IsGroupTableName accepts nothing but component
      // placements.
      if (!object->IsErased() && IsGroupTableName(*object, k) && k == kind)
        found.push_back(static_cast<CComponentPlace*>(object.get()));
    }
    return found;
  }

  // In the running "BL": picks the object at the point, shows its label
  // without table mode (TAB off when the mode was on from the last label),
  // TAB on again (the tag L<number> or C<number>), and places the tag beside
  // the pick; answers the label's texts as they showed before they became the tag.
  QStringList LabelInTableMode(const CFPoint& pick, bool arc, int number) {
    // This helper returns a value, so it can't use the ASSERT macros, which need a void function.
    // It records failures with EXPECT and returns an empty list where going on makes no sense;
    // callers check the size of the list.
    CBearingLabelCommand* label = Label();
    EXPECT_NE(label, nullptr);
    if (!label)
      return {};
    // A reference to the document's live list, not a copy: the size checks below see rows come and
    // go as TAB switches the mode.
    QStringList& rows = arc ? Tables().curveTableRows : Tables().lineTableRows;
    // The size before the pick is also the index the new row will have, which is how the row is
    // found again below.
    const qsizetype collected = rows.size();
    m_harness.Click(pick);
    // Step 1 means the pick hit an object and its label now follows the cursor. On a miss there is
    // no preview to read, so the helper gives up here.
    if (label->GetStep() != 1)
      return {};
    if (label->IsTableMode()) {
      // The mode of the last label holds: the row was collected at the pick.
      EXPECT_EQ(rows.size(), collected + 1);
      m_harness.Type(QStringLiteral("\t"));
    }
    EXPECT_FALSE(label->IsTableMode());
    EXPECT_EQ(rows.size(), collected) << "table mode off leaves no row collected";
    // A curve label is one multi-line text: its lines are the items.
    QStringList texts;
    // A line label gives two texts without a line break, so two entries, bearing then distance. A
    // curve label gives one text whose lines are parted by '\r', so one entry per line. They must
    // be read now, because the next TAB replaces the label with its tag.
    for (const auto& text : label->GetPreviewTexts())
      texts.append(text->GetText().split(QLatin1Char('\r')));
    m_harness.Type(QStringLiteral("\t"));
    EXPECT_TRUE(label->IsTableMode());
    EXPECT_EQ(rows.size(), collected + 1);
    const QString tag = (arc ? QStringLiteral("C%1") : QStringLiteral("L%1")).arg(number);
    // The comma after the tag makes the match exact: without it a row for L16 would pass as L1.
    // value() gives an empty string when the row is absent, so a lost row fails the check and
    // doesn't read past the end.
    EXPECT_TRUE(rows.value(collected).startsWith((arc ? QStringLiteral("CURVE=") : QStringLiteral("LINE=")) + tag +
                                                 QLatin1Char(',')))
        << rows.value(collected).toStdString();
    const int count = m_harness.ObjectCount();
    const size_t posted = m_harness.DelayedCommands().size();
    // The second click places the tag. New objects go to the end of the array, so the placed text
    // is at the old count.
    m_harness.Click(pick + CFPoint(0.5, 0.5));
    EXPECT_EQ(m_harness.ObjectCount(), count + 1) << "the label is its tag alone";
    const CTextLine* placed = dynamic_cast<const CTextLine*>(m_harness.Objects().GetAt(count));
    EXPECT_NE(placed, nullptr);
    if (placed) {
      EXPECT_EQ(placed->GetText(), tag);
      // The tag carries its full table row as extended data. The erase commands later use this
      // record to tell which table row belongs to an erased label.
      EXPECT_EQ(placed->GetXDataString(QStringLiteral("BEARING_LABEL"), 0), rows.value(collected));
    }
    // Placing a label posts the build command instead of running it. The harness records what was
    // posted, so rows go on collecting until a test issues the build itself; that is how 16 lines
    // can gather before one table is built.
    EXPECT_EQ(m_harness.DelayedCommands().size(), posted + 1);
    if (m_harness.DelayedCommands().size() == posted + 1) {
      EXPECT_EQ(m_harness.DelayedCommands().back(),
                std::make_pair(int(arc ? CommandIds::kSlashCURVETABLE : CommandIds::kSlashLINETABLE), 100));
    }
    return texts;
  }

  // Runs the table command and places what it handed over at the point.
  void BuildAndPlace(const QString& code, const CFPoint& at) {
    const size_t posted = m_harness.DelayedCommands().size();
    m_harness.TypeCommand(code);
    ASSERT_EQ(m_harness.DelayedCommands().size(), posted + 1);
    EXPECT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kDotPASTEMATRIXTT));
    // The posted paste is sent by hand, since the harness only recorded it.
    ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotPASTEMATRIXTT));
    // The table follows the cursor: its grid lines and cells, not an empty group.
    m_harness.MoveTo(at);
    CCommand* paste = m_harness.Processor().GetCurrentCommand();
    ASSERT_NE(paste, nullptr);
    CDrawObjectPtrArray preview;
    paste->GetPreviewObjects(preview);
    // A loose lower bound: the layout of a single three-column row already has 13 objects, made of
    // 3 horizontal lines, 4 vertical lines and 6 cells. The loop below makes sure the preview
    // shows these pieces and not the placement itself.
    EXPECT_GE(preview.GetSize(), 4);
    for (CDrawObject* object : preview)
      EXPECT_NE(object->GetTypeCode(), EntityType::kComponentPlacement);
    m_harness.Click(at);
  }

  // Declared first, so it is built before the clipboard and the saved value and destroyed after
  // them. The constructor and destructor bodies can both use it.
  ProgramHarness m_harness;
  FakeClipboard m_clipboard;
  int m_surveyShown = 0;
};

// Follows values from label to table: texts are taken from the label previews, then compared field
// by field with the rows read back from the placed tables. Line and curve rows are collected in
// the same run so that both lists are waiting when the first table is built.
TEST_F(LineCurveTableTest, RowsCarryTheLabelsValuesAndTheTableIsOneUndoLevel) {
  // Rows a former run left are not this run's.
  Tables().lineTableRows.append(MakeLineTableRow(9, QStringLiteral("N"), QStringLiteral("1")));
  m_harness.TypeCommand(QStringLiteral("BL"));
  ASSERT_NE(Label(), nullptr);
  EXPECT_TRUE(Tables().lineTableRows.isEmpty());
  std::vector<QStringList> lineLabels;
  for (int k = 0; k < 16; ++k) {
    const double angle = k * kPi / 8.0;
    const CFPoint from(30.0 * k, 0.0);
    const CFPoint to(from.x + 10.0 * std::cos(angle), from.y + 10.0 * std::sin(angle));
    m_harness.Objects().Add(std::make_unique<CLine>(from, to, 0, 0, 0, 0));
    // Picked near its end: the label reads toward it.
    lineLabels.push_back(
        LabelInTableMode(CFPoint(from.x + 7.5 * std::cos(angle), from.y + 7.5 * std::sin(angle)), false, k + 1));
    ASSERT_EQ(lineLabels.back().size(), 2) << "line " << k;
  }
  std::vector<QStringList> arcLabels;
  for (const double sweep : {10.0, 90.0, 270.0}) {
    // The number of arcs done so far sets the centre, at x = 0, 150 and 300, so the arcs never
    // overlap.
    const CFPoint centre(150.0 * double(arcLabels.size()), 100.0);
    const auto on = [&centre](double degrees) {
      return CFPoint(centre.x + 10.0 * std::cos(degrees * kPi / 180.0), centre.y + 10.0 * std::sin(degrees * kPi / 180.0));
    };
    // The arc is given by three points, the middle one at half the sweep. For 270 degrees these
    // lie at 0, 135 and 270, which forces the long way round; the ends alone couldn't tell it from
    // the 90-degree arc between them.
    auto arc = std::make_unique<CArc>(on(0.0), on(sweep / 2.0), on(sweep), 0, 0, 0, 0);
    m_harness.Objects().Add(std::move(arc));
    // The pick at 0.8 of the sweep is past the middle, as with the lines: 8, 72 and 216 degrees.
    // The number is worked out before push_back adds the entry, so the first arc expects C1.
    arcLabels.push_back(LabelInTableMode(on(sweep * 0.8), true, int(arcLabels.size()) + 1));
    ASSERT_FALSE(arcLabels.back().isEmpty()) << "arc of " << sweep;
  }
  ASSERT_EQ(Tables().lineTableRows.size(), 16);
  ASSERT_EQ(Tables().curveTableRows.size(), 3);
  m_harness.PressEscape();
  m_harness.PressEscape();
  ASSERT_EQ(Label(), nullptr);

  // The same text goes on the Qt clipboard and into the fake one, so that a table sent through
  // either of them would show up at the end of the test.
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
  m_clipboard.HoldText(QStringLiteral("the user's own text"));
  // A copy, because placing the table empties the document's list and the placed rows are compared
  // with it afterwards.
  const QStringList lineRows = Tables().lineTableRows;
  const int before = Level();
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 60));
  EXPECT_EQ(Level(), before + 1) << "the placed table is one undo level";
  EXPECT_TRUE(Tables().lineTableRows.isEmpty());
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  EXPECT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kSlashCURVETABLE))
      << "the curve rows still waiting follow the placed line table";
  const std::vector<CComponentPlace*> lineTables = LiveTables(kLineTable);
  ASSERT_EQ(lineTables.size(), 1u);
  // The click goes through the screen, so the corner lies at the world point of the clicked pixel
  // and not exactly at (0, 60).
  ExpectNearPoint(lineTables[0]->GetInsertionPoint(), m_harness.PixelPoint(CFPoint(0, 60)), 1e-9);
  const QStringList placedRows = ReadTableRows(*lineTables[0]);
  EXPECT_EQ(placedRows, lineRows);
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    // value() turns a missing row into an empty string, so a table that is too short fails on the
    // field count and doesn't index past the end.
    const std::vector<TableRowField> fields = SplitTableRow(placedRows.value(k));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].key, QStringLiteral("LINE"));
    EXPECT_EQ(fields[0].value, QStringLiteral("L%1").arg(k + 1));
    EXPECT_EQ(fields[1].value, lineLabels[size_t(k)][0]) << "the label's bearing";
    EXPECT_EQ(fields[2].value, lineLabels[size_t(k)][1]) << "the label's distance";
  }

  BuildAndPlace(QStringLiteral("/CURVETABLE"), CFPoint(200, 60));
  const std::vector<CComponentPlace*> curveTables = LiveTables(kCurveTable);
  ASSERT_EQ(curveTables.size(), 1u);
  const QStringList curveRows = ReadTableRows(*curveTables[0]);
  ASSERT_EQ(curveRows.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::vector<TableRowField> fields = SplitTableRow(curveRows[i]);
    // The extra field is the tag. Item j of the label is therefore field j + 1 of the row.
    ASSERT_EQ(fields.size(), size_t(arcLabels[size_t(i)].size()) + 1);
    EXPECT_EQ(fields[0].value, QStringLiteral("C%1").arg(i + 1));
    for (qsizetype j = 0; j < arcLabels[size_t(i)].size(); ++j)
      EXPECT_EQ(fields[size_t(j) + 1].key + QLatin1Char('=') + fields[size_t(j) + 1].value,
                arcLabels[size_t(i)][j]);
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
  EXPECT_EQ(m_clipboard.Offers(), 0) << "nothing was offered to the clipboard";
  ASSERT_NE(m_clipboard.Contents(), nullptr);
  EXPECT_EQ(m_clipboard.Contents()->text(), QStringLiteral("the user's own text"));

  // One undo takes the curve table and its definition back.
  const QString curveName = curveTables[0]->GetName();
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(LiveTables(kCurveTable).empty());
  EXPECT_FALSE(m_harness.Document().HasComponentDefinition(curveName));
  EXPECT_EQ(LiveTables(kLineTable).size(), 1u);
}

// Covers the second build: with a table in the drawing, numbering goes on from its highest tag,
// and the build command changes that table where it stands instead of handing a new one to the
// paste.
TEST_F(LineCurveTableTest, NextLabelNumbersFollowTheTableAndASecondBuildUpdatesInPlace) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, 0, 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 20), CFPoint(0, 30), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  LabelInTableMode(CFPoint(8, 0), false, 1);
  m_harness.PressEscape();
  // The command the label posted: no table yet, so a new one to place.
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(50, 50));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  const CFPoint corner = LiveTables(kLineTable)[0]->GetInsertionPoint();

  // With a table whose highest tag is L1 the next label is L2, collected at
  // the pick because the mode stayed on.
  m_harness.TypeCommand(QStringLiteral("BL"));
  // Picks the vertical line near its upper end. The helper isn't used here because it would switch
  // the mode off and on again, and the point is that the row is collected at the pick itself.
  m_harness.Click(CFPoint(0, 28));
  ASSERT_NE(Label(), nullptr);
  EXPECT_TRUE(Label()->IsTableMode());
  ASSERT_EQ(Tables().lineTableRows.size(), 1);
  EXPECT_TRUE(Tables().lineTableRows[0].startsWith(QStringLiteral("LINE=L2,")));
  m_harness.Click(CFPoint(1, 25));
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  ASSERT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kSlashLINETABLE));
  // Turned off again for the tests that follow: it lives for the run.
  m_harness.Click(CFPoint(0, 28));
  // The pick above collected a further row, and TAB takes it out again. Just the L2 row may
  // remain, or the update would add a line that has no label in the drawing.
  m_harness.Type(QStringLiteral("\t"));
  EXPECT_FALSE(Label()->IsTableMode());
  m_harness.PressEscape();
  m_harness.PressEscape();
  EXPECT_EQ(Tables().lineTableRows.size(), 1) << "the cancelled label left no row";
  const int before = Level();
  const size_t posted = m_harness.DelayedCommands().size();
  // Sends the command the label posted. Nothing new may be posted, because the existing table
  // takes the row in place, still as one undo level.
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kSlashLINETABLE));
  EXPECT_EQ(m_harness.DelayedCommands().size(), posted) << "an update needs no placement";
  EXPECT_EQ(Level(), before + 1);
  const std::vector<CComponentPlace*> tables = LiveTables(kLineTable);
  ASSERT_EQ(tables.size(), 1u);
  ExpectNearPoint(tables[0]->GetInsertionPoint(), corner, 1e-9);
  const QStringList rows = ReadTableRows(*tables[0]);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("LINE=L2,BEARING=N 00")));
  int next = 0;
  // The table now ends at L2, so the next free number is 3.
  EXPECT_TRUE(NextFreeGroupTableNumber(m_harness.Document().GetObjects(), kLineTable, next));
  EXPECT_EQ(next, 3);
}

TEST_F(LineCurveTableTest, EditTableRemovesRowsByTagAndKeepsItALineTable) {
  // The rows get bearings 100, 101 and 102 degrees and distances 10.00, 11.00 and 12.00, so k = 1
  // makes L2 with "N 101" and 11.00. They go straight into the list; no labels or lines are
  // needed.
  for (int k = 0; k < 3; ++k)
    Tables().lineTableRows.append(MakeLineTableRow(k + 1, QStringLiteral("N 10%1\u00B000'00\"E").arg(k),
                                                   QStringLiteral("1%1.00").arg(k)));
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 0));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  int shown = 0;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  // The callback runs when the dialog opens. Expectations inside it would pass silently if it
  // never did, so the count is checked after the command.
  DialogAnswer<CTextTableDlg> answer([&shown, &boxes](CTextTableDlg& dialog) {
    ++shown;
    EXPECT_EQ(dialog.PlaceButton()->text(), QStringLiteral("Update Table"));
    // Three data rows and the head row, which is row 0 of the grid.
    EXPECT_EQ(dialog.Grid().Store().GetRowCount(), 4);
    EXPECT_EQ(dialog.Grid().Store().GetItemText(0, 1), QStringLiteral("BEARING"));
    // Tags match whatever their case, and this call asks no question. It leaves head, L1 and L3,
    // so row 2 selected below is L3.
    dialog.RemoveRows(QStringLiteral("l2"));
    // Remove asks first; No keeps the selected row.
    dialog.Grid().Store().SelectRow(2);
    EXPECT_EQ(dialog.SelectedTags(), QStringLiteral("L3"));
    boxes.QueueAnswer(IDNO);
    dialog.OnRemove();
    EXPECT_EQ(dialog.Grid().Store().GetRowCount(), 3);
    dialog.Grid().Store().ClearSelection();
    dialog.OnRemove();  // nothing selected: nothing asked
    dialog.accept();
  });
  m_harness.TypeCommand(QStringLiteral("/EDITTABLE"));
  EXPECT_EQ(shown, 1);
  // One box for the whole session: neither the removal by tag nor the removal without a selection
  // may ask.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Are you sure you want to remove <L3>?")));
  const std::vector<CComponentPlace*> tables = LiveTables(kLineTable);
  ASSERT_EQ(tables.size(), 1u);
  // A table is recognised by its name, so an edited table that lost this prefix would no longer be
  // found for updates, numbering or erased labels.
  EXPECT_TRUE(tables[0]->GetName().startsWith(QStringLiteral("__GROUP__LINETABLE")));
  const QStringList rows = ReadTableRows(*tables[0]);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("LINE=L1,")));
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("LINE=L3,")));
}

TEST_F(LineCurveTableTest, ErasingTabledLabelsAsksTheirTableToDropTheirRows) {
  for (int k = 0; k < 3; ++k)
    Tables().lineTableRows.append(MakeLineTableRow(k + 1, QStringLiteral("N 10%1\u00B000'00\"E").arg(k),
                                                   QStringLiteral("1%1.00").arg(k)));
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 0));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  // Labels as table mode leaves them: the tag, carrying its row. No curve
  // table exists, so the curve label asks nothing.
  const auto label = [this](const QString& tag, const QString& row, const CFPoint& at) {
    CTextSettings settings = GetSettingValues()->TextSettingsRecord;
    std::unique_ptr<CTextLine> text = CTextLine::CreateFromSettings(tag, settings);
    text->SetVertex(0, at);
    text->SetXDataString(QStringLiteral("BEARING_LABEL"), 0, row);
    // The raw pointer is taken before ownership moves to the array. It stays usable after an
    // erase, which marks the object and keeps it in the array; IsErased is read through it later.
    CTextLine* placed = text.get();
    m_harness.Objects().Add(std::move(text));
    return placed;
  };
  // L2 at (300, 100) and C1 at (302, 100) lie inside the first erase window, from (298, 98) to
  // (310, 103). L3 at x = 400 stays outside for the second erase.
  const CTextLine* l2 =
      label(QStringLiteral("L2"), QStringLiteral("LINE=L2,BEARING=N 101\u00B000'00\"E,DISTANCE=11.00"), CFPoint(300, 100));
  label(QStringLiteral("C1"), QStringLiteral("CURVE=C1,Arc=1.00"), CFPoint(302, 100));
  const CTextLine* l3 =
      label(QStringLiteral("L3"), QStringLiteral("LINE=L3,BEARING=N 102\u00B000'00\"E,DISTANCE=12.00"), CFPoint(400, 100));

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  boxes.QueueAnswer(IDYES);
  DialogAnswer<CTextTableDlg> answer([](CTextTableDlg& dialog) {
    EXPECT_EQ(dialog.Grid().Store().GetRowCount(), 4);
    EXPECT_TRUE(dialog.IsTimerRunning(CTextTableDlg::kRemovalTimer) || dialog.Grid().Store().GetRowCount() == 3);
    // Asks the question directly, so the test doesn't have to wait for the dialog's removal timer.
    dialog.AskPendingRemoval();
    EXPECT_EQ(dialog.Grid().Store().GetRowCount(), 3) << "Yes took the erased label's row out";
    dialog.accept();
  });
  // "WE" round the first two labels.
  m_harness.TypeCommand(QStringLiteral("WE"));
  m_harness.Click(CFPoint(298, 98));
  m_harness.Click(CFPoint(310, 103));
  // Lets pending events run before the checks, so that a dialog opened through the event queue is
  // counted too.
  m_harness.ProcessEvents();
  EXPECT_TRUE(l2->IsErased());
  ASSERT_EQ(answer.shown, 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // C1 was erased in the same window but isn't named, as no curve table exists to hold its row.
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("These labels were just removed from the drawing <L2>.\n\nWould "
                                                  "you like them removed from the table?"));
  const std::vector<CComponentPlace*> tables = LiveTables(kLineTable);
  ASSERT_EQ(tables.size(), 1u);
  const QStringList rows = ReadTableRows(*tables[0]);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("LINE=L1,")));
  EXPECT_TRUE(rows[1].startsWith(QStringLiteral("LINE=L3,")));

  // With the surveying commands hidden an erase asks nothing.
  WriteRegKeyInt(kShowKey, 0);
  m_harness.TypeCommand(QStringLiteral("WE"));
  m_harness.Click(CFPoint(398, 98));
  m_harness.Click(CFPoint(410, 103));
  m_harness.ProcessEvents();
  // The same answer object is still in place, so its count would rise to 2 if the dialog opened.
  // The label is erased, yet its row stays in the table.
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(l3->IsErased());
  EXPECT_EQ(ReadTableRows(*LiveTables(kLineTable)[0]).size(), 2);
}

// Every erasing command asks the table about the tabled labels it erases.
TEST_F(LineCurveTableTest, EveryErasingCommandAsksTheTableAboutErasedLabels) {
  for (int k = 0; k < 3; ++k)
    Tables().lineTableRows.append(MakeLineTableRow(k + 1, QStringLiteral("N 10%1\u00B000'00\"E").arg(k),
                                                   QStringLiteral("1%1.00").arg(k)));
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 0));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  const CFPoint at(300, 100);
  // A case puts the label into the state its command needs and then runs the command. The label is
  // passed in because a new one is made for each round.
  struct Case {
    const char* name;
    std::function<void(CTextLine*)> erase;
  };
  // "EL" works because the label is the object added last. The others reach it by a pick, as the
  // current object, by a window, by its layer or by being highlighted beforehand. None may touch
  // the table, which the next case needs.
  const std::vector<Case> cases = {
      {"OE", [&](CTextLine*) { m_harness.TypeCommand(QStringLiteral("OE")); m_harness.Click(at + CFPoint(0.2, 0.2)); }},
      {"EL", [&](CTextLine*) { m_harness.TypeCommand(QStringLiteral("EL")); }},
      {".CONXER",
       [&](CTextLine* label) {
         m_harness.Processor().SetCurrentObject(label);
         EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotCONXER));
       }},
      {"ER",
       [&](CTextLine*) {
         m_harness.TypeCommand(QStringLiteral("ER"));
         m_harness.Click(at + CFPoint(0.2, 0.2));
         m_harness.Type(QStringLiteral("\r"));
       }},
      {"WE",
       [&](CTextLine*) {
         m_harness.TypeCommand(QStringLiteral("WE"));
         m_harness.Click(at - CFPoint(2, 2));
         m_harness.Click(at + CFPoint(5, 3));
       }},
      {"YX",
       [&](CTextLine* label) {
         // A layer of its own lets "YX" erase the label by layer and leave the table alone.
         label->SetLayer(9);
         m_harness.TypeCommand(QStringLiteral("YX"));
         m_harness.TypeCommand(QStringLiteral("9"));
       }},
      {"KU",
       [&](CTextLine* label) {
         label->SetHighlighted(true);
         m_harness.TypeCommand(QStringLiteral("KU"));
         m_harness.TypeCommand(QStringLiteral("0,0"));
       }},
  };
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  int asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so its count starts at 0 and must be 1 after the erase.
    DialogAnswer<CTextTableDlg> answer([](CTextTableDlg& dialog) {
      dialog.AskPendingRemoval();
      dialog.accept();
    });
    CTextSettings settings = GetSettingValues()->TextSettingsRecord;
    std::unique_ptr<CTextLine> text = CTextLine::CreateFromSettings(QStringLiteral("L2"), settings);
    text->SetVertex(0, at);
    text->SetXDataString(QStringLiteral("BEARING_LABEL"), 0,
                         QStringLiteral("LINE=L2,BEARING=N 101\u00B000'00\"E,DISTANCE=11.00"));
    CTextLine* label = text.get();
    m_harness.Objects().Add(std::move(text));
    // No keeps the row, so every case finds the same table.
    boxes.QueueAnswer(IDNO);
    c.erase(label);
    m_harness.ProcessEvents();
    EXPECT_TRUE(label->IsErased());
    EXPECT_EQ(answer.shown, 1);
    ++asked;
    // The box service lives outside the loop and keeps its boxes, so the total must grow by
    // exactly one per case: 3 after the third. This catches a command that asks twice as well as
    // one that doesn't ask.
    ASSERT_EQ(boxes.Shown().size(), size_t(asked));
    EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("These labels were just removed from the drawing <L2>.\n\nWould "
                                                       "you like them removed from the table?"));
    ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
    EXPECT_EQ(ReadTableRows(*LiveTables(kLineTable)[0]).size(), 3);
  }
}

// An external reference or a viewport goes only on Yes; No keeps it.
TEST_F(LineCurveTableTest, ErasingAReferenceOrAViewportAsksFirst) {
  const QString xrefText =
      QStringLiteral("!!! Warning !!!\n\nYou are about to erase an XREF.\n\nYes = Erase it.\nNo = Do not erase it.");
  const QString viewportText =
      QStringLiteral("!!! Warning !!!\n\nYou are about to erase a Viewport.\n\nYes = Erase it.\nNo = Do not erase it.");
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  auto ownedViewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
  auto ownedXRef = std::make_unique<CXRef>(QStringLiteral("missing.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(1, 1));
  CDrawObject* viewport = ownedViewport.get();
  CDrawObject* xref = ownedXRef.get();
  // The order matters: "EL" erases the last object, so the reference has to be added after the
  // viewport to be the one asked about.
  m_harness.Objects().Add(std::move(ownedViewport));
  m_harness.Objects().Add(std::move(ownedXRef));
  const int level = Level();

  boxes.QueueAnswer(IDNO);
  m_harness.TypeCommand(QStringLiteral("EL"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, xrefText);
  EXPECT_FALSE(xref->IsErased());
  EXPECT_EQ(Level(), level) << "No leaves no undo level";

  boxes.QueueAnswer(IDNO);
  m_harness.Processor().SetCurrentObject(viewport);
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotCONXER));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].text, viewportText);
  EXPECT_FALSE(viewport->IsErased());

  // Yes lets the reference go.
  boxes.QueueAnswer(IDYES);
  m_harness.Processor().SetCurrentObject(xref);
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotCONXER));
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[2].text, xrefText);
  EXPECT_TRUE(xref->IsErased());
  // Three erases were tried, but just the one answered Yes adds an undo level.
  EXPECT_EQ(Level(), level + 1);
}

// The window erase's questions: a No takes every object of its kind out of
// the selection, a Yes leaves them; each kind is asked once.
TEST_F(LineCurveTableTest, AWindowEraseKeepsTheKindsAnsweredNo) {
  // These objects live on the stack and are shared by all rounds; the selection merely points at
  // them. A viewport between the two references checks that one No reaches both of them, not just
  // neighbours.
  CLine line(CFPoint(0, 0), CFPoint(2, 2), 0, COLORREF(0), 0, 0);
  CXRef xref1(QStringLiteral("a.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(1, 1));
  CXRef xref2(QStringLiteral("b.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(2, 1));
  CViewport viewport(RGB(0, 0, 0), 0, 0, 0);
  struct Case {
    int xrefAnswer, viewportAnswer;
    std::vector<const CDrawObject*> left;
  };
  for (const Case& c : std::vector<Case>{{IDNO, IDNO, {&line}},
                                         {IDYES, IDNO, {&line, &xref1, &xref2}},
                                         {IDNO, IDYES, {&line, &viewport}},
                                         {IDYES, IDYES, {&line, &xref1, &viewport, &xref2}}}) {
    SCOPED_TRACE(testing::Message() << c.xrefAnswer << " " << c.viewportAnswer);
    CDrawObjectPtrArray selection;
    for (CDrawObject* object : std::initializer_list<CDrawObject*>{&line, &xref1, &viewport, &xref2}) {
      // Set again in every round, because a No in the round before took the highlight off.
      object->SetHighlighted(true);
      selection.Add(object);
    }
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope boxScope{boxes};
    boxes.QueueAnswer(c.xrefAnswer);
    // Answers are used in the order queued, so the reference question must come before the
    // viewport question.
    boxes.QueueAnswer(c.viewportAnswer);
    ConfirmEraseSelection(selection);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    const std::span<CDrawObject* const> left = selection.Objects();
    // Compares order as well as content: what remains keeps its place in the selection.
    EXPECT_EQ(std::vector<const CDrawObject*>(left.begin(), left.end()), c.left);
    // An object kept by No must lose its highlight too, or it would still look selected after
    // leaving the selection.
    EXPECT_EQ(xref1.IsHighlighted(), c.xrefAnswer == IDYES);
    EXPECT_EQ(viewport.IsHighlighted(), c.viewportAnswer == IDYES);
  }
  // A selection without either asks nothing.
  CDrawObjectPtrArray lines(&line);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ConfirmEraseSelection(lines);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(lines.GetSize(), 1);
}

// Each cell shows its whole text on its one line: a bearing wider than the
// column's first width once broke after its quadrant letter and showed "N".
TEST_F(LineCurveTableTest, EveryGridCellShowsItsWholeTextOnOneLine) {
  Tables().lineTableRows.append(
      MakeLineTableRow(1, QStringLiteral("N 89\u00B059'59.999999\"E"), QStringLiteral("123456.78")));
  Tables().lineTableRows.append(MakeLineTableRow(2, QStringLiteral("S 1\u00B0E"), QStringLiteral("5.00")));
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 0));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  DialogAnswer<CTextTableDlg> answer([](CTextTableDlg& dialog) {
    const CGridCellStore& store = dialog.Grid().Store();
    ASSERT_EQ(store.GetRowCount(), 3);
    // The long bearing is wider than a column starts: the case that wrapped.
    const QFontMetrics start(store.GetCell(1, 1)->GetFont());
    ASSERT_GT(start.horizontalAdvance(store.GetItemText(1, 1)), start.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX ")));
    for (int r = 0; r < store.GetRowCount(); ++r)
      for (int c = 0; c < store.GetColumnCount(); ++c) {
        // The loops start at 0, so the head cells are measured as well as the data cells.
        const CNewGridCellBase& cell = *store.GetCell(r, c);
        const QFontMetrics metrics(cell.GetFont());
        const QString text = cell.GetText();
        SCOPED_TRACE(text.toStdString());
        // The column must hold the text plus the margin on both sides.
        EXPECT_LE(metrics.horizontalAdvance(text) + 2 * cell.GetMargin(), store.GetColumnWidth(c));
        // A text broken over two lines would measure about two font heights and exceed this limit
        // of one height plus the margins.
        EXPECT_LE(cell.GetTextExtentInCell().height(), metrics.height() + 2 * cell.GetMargin());
        EXPECT_LE(metrics.height(), store.GetRowHeight(r));
      }
    dialog.reject();
  });
  m_harness.TypeCommand(QStringLiteral("/EDITTABLE"));
  EXPECT_EQ(answer.shown, 1);
}

TEST_F(LineCurveTableTest, ADoubleClickEditsTheTableAndLabelsCannotMakeASecondOne) {
  Tables().lineTableRows.append(MakeLineTableRow(1, QStringLiteral("N 10\u00B000'00\"E"), QStringLiteral("5.00")));
  BuildAndPlace(QStringLiteral("/LINETABLE"), CFPoint(0, 0));
  ASSERT_EQ(LiveTables(kLineTable).size(), 1u);
  const CFPoint corner = LiveTables(kLineTable)[0]->GetInsertionPoint();
  DialogAnswer<CTextTableDlg> answer([](CTextTableDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Table"));
    dialog.reject();
  });
  // On the table's top grid line.
  m_harness.DoubleClick(corner + CFPoint(0.5, 0.0));
  m_harness.ProcessEvents();
  EXPECT_EQ(answer.shown, 1);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  CTextTableCommand command;
  command.AttachToProcessor(m_harness.Processor());
  // Counted before the refused table, to show that the message comes instead of a second placement
  // and not in addition to it.
  const int count = m_harness.ObjectCount();
  OpenTableFromLabels(command, false, {MakeLineTableRow(2, QStringLiteral("N 1\u00B000'00\"E"), QStringLiteral("1.00"))});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("A table already exists in the drawing.")));
  EXPECT_EQ(m_harness.ObjectCount(), count);
}

TEST_F(LineCurveTableTest, PasteWithNothingHandedOverSaysSoAndPlacesNothing) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  const int count = m_harness.ObjectCount();
  // No rows collected: no table of empty columns.
  m_harness.TypeCommand(QStringLiteral("/LINETABLE"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("There are no line labels to put in a table."));
  // With nothing posted and nothing handed over, no paste can follow the message.
  EXPECT_TRUE(m_harness.DelayedCommands().empty());
  EXPECT_TRUE(GetPasteHandOver().IsEmpty());
  // Cleared so that the next check, again on box 0, reads the paste's message and not this one.
  boxes.ClearShown();
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotPASTEMATRIXTT));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("There is no table to place."));
  EXPECT_EQ(m_harness.ObjectCount(), count);
}

// Works on the row functions and the layout directly, so it needs neither the harness nor the
// fixture's settings.
TEST(LineCurveTableRowsTest, RowsSplitRemoveAndLayOut) {
  QStringList rows = {QStringLiteral("LINE=L1,BEARING=N 45\u00B000'00\"E,DISTANCE=100.00"),
                      QStringLiteral("LINE=L2,BEARING=S 10\u00B000'00\"W,DISTANCE=5.00"),
                      QStringLiteral("LINE=L12,BEARING=N 0\u00B000'00\"E,DISTANCE=7.50")};
  // Blanks round keys and values are dropped, only the first "=" splits a field, so "B=2=3" gives
  // the value "2=3", and a field without "=" is a key with an empty value.
  const std::vector<TableRowField> fields = SplitTableRow(QStringLiteral(" A = 1 ,B=2=3,C"));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].key, QStringLiteral("A"));
  EXPECT_EQ(fields[0].value, QStringLiteral("1"));
  EXPECT_EQ(fields[1].value, QStringLiteral("2=3"));
  EXPECT_EQ(fields[2].key, QStringLiteral("C"));
  EXPECT_TRUE(fields[2].value.isEmpty());

  QStringList removed = rows;
  // The list may carry a "LINE=" prefix and any case, and tags are compared whole: L1 and L2 go,
  // while L12 stays although it starts with L1.
  EXPECT_EQ(RemoveTableRows(removed, QStringLiteral("LINE=l2,L1")), 2);
  ASSERT_EQ(removed.size(), 1);
  EXPECT_TRUE(removed[0].startsWith(QStringLiteral("LINE=L12,")));
  EXPECT_EQ(RemoveTableRows(removed, QStringLiteral("")), 0);

  // Grid lines: four rows of the grid give five horizontal lines, three
  // columns four vertical ones, each 2 h apart and down from y = 2 h.
  LineCurveTableLook look;
  look.text.CharSize = CFSize(2.0, 2.0);
  CDrawObjectArray objects;
  LayoutLineCurveTable(rows, look, objects);
  // The later indexes rest on this order: horizontal lines at 0 to 4, vertical lines at 5 to 8,
  // then 12 cell texts row by row from 9, the head row first. That makes 21 objects.
  ASSERT_EQ(objects.GetSize(), 5 + 4 + 4 * 3);
  for (int i = 0; i < 5; ++i) {
    // With a text height of 2 a row is 4 high, so the lines lie at y = 4, 0, -4, -8 and -12. The
    // head row is the one above y = 0.
    EXPECT_DOUBLE_EQ(objects.GetAt(i)->Vertex(0).y, 4.0 - 4.0 * i);
    EXPECT_DOUBLE_EQ(objects.GetAt(i)->Vertex(0).x, 0.0);
  }
  // The right end of the lowest horizontal line must meet the last vertical line, so that the grid
  // closes at its corner.
  const double total = objects.GetAt(4)->Vertex(1).x;
  EXPECT_DOUBLE_EQ(objects.GetAt(8)->Vertex(0).x, total);
  EXPECT_DOUBLE_EQ(objects.GetAt(5)->Vertex(1).y, -12.0);
  auto* head = dynamic_cast<CTextLine*>(objects.GetAt(9));
  // Index 9 is the first head cell, and three columns later index 12 is the first cell of row L1.
  auto* cell = dynamic_cast<CTextLine*>(objects.GetAt(12));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(head->GetText(), QStringLiteral("LINE"));
  EXPECT_EQ(head->GetSettings().Justification, 'C');
  EXPECT_EQ(cell->GetText(), QStringLiteral("L1"));
  EXPECT_EQ(cell->GetSettings().Justification, 'L');
  // The head row spans y = 0 to 4, so a text 2 high set at 1 has 1 free below and above it. The
  // next row's text sits one row height lower, at 1 - 4 = -3.
  EXPECT_DOUBLE_EQ(head->Vertex(0).y, 1.0);
  EXPECT_DOUBLE_EQ(cell->Vertex(0).y, -3.0);
  // Left-aligned cells start one text height in from their vertical line, here 2 from x = 0.
  EXPECT_DOUBLE_EQ(cell->Vertex(0).x, 2.0);
  // The head is centred in its column: between the first two vertical lines.
  const double right = objects.GetAt(6)->Vertex(0).x;
  EXPECT_NEAR(head->Vertex(0).x, right / 2.0, 1e-9);

  // No rows: a head row only; a row without commas: one column.
  CDrawObjectArray one;
  LayoutLineCurveTable({QStringLiteral("LINE=L1")}, look, one);
  // One row and one column: 3 horizontal lines, 2 vertical lines, and 2 texts for the head and the
  // cell.
  EXPECT_EQ(one.GetSize(), 3 + 2 + 2);
}

}  // namespace line_curve_table_test
