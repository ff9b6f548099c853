// "TT": the bill of materials counts every spelling of a name in one row,
// the grid's checks, hidden rows, width spin and context menu act on the
// rows, a CSV file saves and loads back equal (a missing one says so), the
// placed table reaches the placement in process, and reopening it updates it
// in place in one undo level with its rows stored.
#include "support/DialogAnswer.h"
#include "support/FakeClipboard.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentPlace.h"
#include "components/GroupTables.h"
#include "components/TextTables.h"
#include "components/ui/CBOMDlg.h"
#include "components/ui/CBOMOptionsDlg.h"
#include "config/CConfiguration.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace bill_of_material_command_test {

// Builds expected rows with the program's own joining function, so the tests do not depend on how
// fields are separated in a stored row.
QString Row(const QStringList& fields) {
  return JoinTextTableRow(fields);
}

class BillOfMaterialCommandTest : public testing::Test {
protected:
  BillOfMaterialCommandTest() : m_mode(ReadRegInt(QString(), QStringLiteral("BOM-Attributes"))) {
    WriteRegInt(QString(), QStringLiteral("BOM-Attributes"), 0);
    // Valve 3 and VALVE 2 make one row of 5, and Pump makes a row of 1. __GROUP1 is in the drawing
    // too but must not appear in the table.
    for (const auto& [name, count] : {std::pair{"Valve", 3}, std::pair{"VALVE", 2}, std::pair{"Pump", 1},
                                      std::pair{"__GROUP1", 1}})
      for (int i = 0; i < count; ++i)
        m_harness.Objects().Add(std::make_unique<CComponentPlace>(QString::fromUtf8(name), 0, CFSize(1, 1), 0.0,
                                                                  CFPoint(10.0 * i, 0)));
    // The shown area has to contain (100, 100), where the table is placed by a click.
    m_harness.ShowWorld(CFRect(-50, 150, 250, -50));
  }
  ~BillOfMaterialCommandTest() override {
    // The hand-over is reached through a global function and outlives the harness; a table left in
    // it could reach the next test.
    GetPasteHandOver().Clear();
    WriteRegInt(QString(), QStringLiteral("BOM-Attributes"), m_mode);
  }

  // Collects the text tables still in the drawing. Erased objects can remain in the list, so
  // without the check a table replaced by an update would be counted beside its successor. The
  // pointers are not owned.
  std::vector<CComponentPlace*> Tables() {
    std::vector<CComponentPlace*> found;
    for (const auto& object : m_harness.Objects())
      if (!object->IsErased() && IsTextTable(*object))
        found.push_back(static_cast<CComponentPlace*>(object.get()));
    return found;
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness m_harness;
  FakeClipboard m_clipboard;
  tv::ScriptedMessageBoxService m_boxes;
  // Declared after m_boxes because it refers to it: members are destroyed in reverse order, so the
  // scope ends before the service does.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  int m_mode = 0;
};

TEST_F(BillOfMaterialCommandTest, CountsEverySpellingAndPlacesThenUpdatesInPlace) {
  // The title row comes first, then the names in alphabetical order with running numbers, although
  // the valves were added before the pump. The row takes the spelling "Valve", with 3 + 2 = 5.
  const QStringList expected = {ComponentCountTitleRow(), Row({"001", "Pump", "1"}), Row({"002", "Valve", "5"})};
  // Set up before the command is typed, because the dialog opens and is answered inside
  // TypeCommand. The checks on it therefore sit in the lambda.
  DialogAnswer<CBOMDlg> first([&expected](CBOMDlg& dialog) {
    EXPECT_EQ(dialog.Rows(), expected);
    // The grid has one row above the data and two columns before it. Data row 2, field 1 is
    // therefore cell (3, 3), and its count, field 2, is cell (3, 4).
    EXPECT_EQ(dialog.Grid().Store().GetItemText(3, 3), QStringLiteral("Valve"));
    EXPECT_EQ(dialog.Grid().Store().GetItemText(3, 4), QStringLiteral("5"));
    EXPECT_EQ(dialog.PlaceButton()->text(), QStringLiteral("Place"));
    EXPECT_TRUE(dialog.PlaceTextTable(true));
  });
  m_harness.TypeCommand(QStringLiteral("TT"));
  ASSERT_EQ(first.shown, 1);
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  // The dialog does not place the table itself; it leaves a delayed command. The harness keeps
  // that in its list, and the test sends it by hand before clicking the position.
  EXPECT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kDotPASTEMATRIXTT));
  EXPECT_EQ(m_clipboard.Offers(), 0) << "the clipboard is not used";
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotPASTEMATRIXTT));
  m_harness.Click(CFPoint(100, 100));
  ASSERT_EQ(Tables().size(), 1u);
  CComponentPlace* table = Tables()[0];
  // Copied now, because the update below puts another object in the table's position.
  const CFPoint corner = table->GetInsertionPoint();
  TextTableData stored;
  ASSERT_TRUE(ReadTextTableSettings(*table, stored));
  // The rows travel with the placement as stored settings, and reopening the table starts from
  // them.
  EXPECT_EQ(stored.rows, expected);
  EXPECT_EQ(stored.type, kComponentCountTable);

  // Reopened on the table after one more pump: that row's count changed, so it comes up unchecked.
  m_harness.Objects().Add(std::make_unique<CComponentPlace>(QStringLiteral("PUMP"), 0, CFSize(1, 1), 0.0, CFPoint()));
  DialogAnswer<CBOMDlg> second([](CBOMDlg& dialog) {
    EXPECT_EQ(dialog.PlaceButton()->text(), QStringLiteral("Update && Close"));
    EXPECT_EQ(dialog.Rows().value(1), Row({"001", "Pump", "2"}));
    // The title and the Valve row are as stored and stay checked. Pump went from 1 to 2, counting
    // "PUMP" with it, and has to be checked again before placing to be part of the updated table.
    EXPECT_TRUE(dialog.IsRowChecked(0));
    EXPECT_FALSE(dialog.IsRowChecked(1));
    EXPECT_TRUE(dialog.IsRowChecked(2));
    dialog.SetRowChecked(1, true);
    EXPECT_TRUE(dialog.PlaceTextTable(true));
  });
  // Read after the extra pump was added, so the difference is the update alone.
  const int before = Level();
  // A double click on the table's top grid line reopens it.
  const double h = table->GetScale().cy;
  m_harness.DoubleClick(corner + CFPoint(3.0 * h, 0.0));
  m_harness.ProcessEvents();
  ASSERT_EQ(second.shown, 1);
  EXPECT_EQ(Level(), before + 1) << "the update is one undo level";
  ASSERT_EQ(Tables().size(), 1u);
  // The updated table keeps its corner: no new position is asked for.
  ExpectNearPoint(Tables()[0]->GetInsertionPoint(), corner, 1e-9);
  ASSERT_TRUE(ReadTextTableSettings(*Tables()[0], stored));
  EXPECT_EQ(stored.rows.value(1), Row({"001", "Pump", "2"}));
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  ASSERT_EQ(Tables().size(), 1u);
  ASSERT_TRUE(ReadTextTableSettings(*Tables()[0], stored));
  // Undo restores the earlier table with its stored rows. The count of 1 comes from those, not
  // from counting the drawing again.
  EXPECT_EQ(stored.rows.value(1), Row({"001", "Pump", "1"}));
}

TEST_F(BillOfMaterialCommandTest, GridChecksHiddenRowsWidthsAndMenu) {
  TextTableData settings;
  // The dialog is never run here; its methods are called directly, starting from empty settings
  // and the components in the drawing.
  CBOMDlg dialog(m_harness.Document().GetObjects(), settings, false);
  ASSERT_EQ(dialog.Rows().size(), 3);
  // Unchecked rows hide, and come back when hiding is switched off.
  dialog.SetRowChecked(1, false);
  dialog.SetHideUnchecked(true);
  EXPECT_TRUE(dialog.IsRowHidden(1));
  EXPECT_FALSE(dialog.IsRowHidden(0));
  // Unchecking row 1 takes Pump out of the checked rows; the title row counts as a checked row
  // like the others.
  EXPECT_EQ(dialog.GetCheckedRows(), QStringList({ComponentCountTitleRow(), Row({"002", "Valve", "5"})}));
  dialog.SetHideUnchecked(false);
  EXPECT_FALSE(dialog.IsRowHidden(1));
  dialog.ToggleAllChecks();
  EXPECT_TRUE(dialog.IsRowChecked(1));

  // The width spin holds 4..2000 and applies to the selected column when its timer fires.
  dialog.SelectColumn(1);
  dialog.WidthSpin()->setValue(1);
  EXPECT_EQ(dialog.WidthSpin()->value(), CBOMDlg::kMinWidth);
  dialog.WidthSpin()->setValue(5000);
  EXPECT_EQ(dialog.WidthSpin()->value(), CBOMDlg::kMaxWidth);
  dialog.WidthSpin()->setValue(140);
  // A new value in the spin does not reach the column at once: it starts the timer, and the width
  // is set when that fires.
  ASSERT_TRUE(dialog.WidthTimer()->isActive());
  EXPECT_EQ(dialog.WidthTimer()->interval(), CBOMDlg::kWidthDelay);
  // Fired now rather than waited for.
  dialog.WidthTimer()->start(0);
  // Limited to ten passes, so a timer that never stops fails the checks below instead of hanging
  // the test.
  for (int pass = 0; pass < 10 && dialog.WidthTimer()->isActive(); ++pass)
    QCoreApplication::processEvents();
  EXPECT_EQ(dialog.Widths().at(1), 140);
  // Column 1 of the data is grid column 3, behind the two leading columns; row 0 of the grid shows
  // its width as text.
  EXPECT_EQ(dialog.Grid().Store().GetItemText(0, 3), QStringLiteral("140"));

  // The menu of a head cell of the last column offers "Add Column"; of a row, its deletion.
  dialog.SelectDataRows({1});
  // Grid row 2 is data row 1, the Pump row just selected.
  std::unique_ptr<QMenu> menu = dialog.MakeContextMenu(2, 3);
  QStringList items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      items.append(action->text());
  EXPECT_TRUE(items.contains(QStringLiteral("Delete Selected Rows (1)")));
  EXPECT_TRUE(items.contains(QStringLiteral("Paste CSV Data")));
  for (QAction* action : menu->actions())
    if (action->text() == QStringLiteral("Delete Selected Rows (1)"))
      action->trigger();
  // The remaining row keeps its number "002": deleting a row does not number the others again.
  EXPECT_EQ(dialog.Rows(), QStringList({ComponentCountTitleRow(), Row({"002", "Valve", "5"})}));
  // Row 0 is the head and column 4 the last of the three data columns, 2 + 2.
  std::unique_ptr<QMenu> headMenu = dialog.MakeContextMenu(0, 4);
  bool addColumn = false;
  for (QAction* action : headMenu->actions())
    addColumn = addColumn || action->text() == QStringLiteral("Add Column");
  EXPECT_TRUE(addColumn);
  dialog.AddColumn();
  EXPECT_EQ(SplitTextTableRow(dialog.Rows().value(0)).size(), 4);
  // Index 3, counted from 0, is the column just added, so the table is back at its three columns.
  dialog.DeleteColumn(3);
  EXPECT_EQ(SplitTextTableRow(dialog.Rows().value(0)).size(), 3);

  // The mode is kept in the registry: attribute mode, then counts again.
  dialog.ShowComponentCount(true);
  EXPECT_EQ(ReadRegInt(QString(), QStringLiteral("BOM-Attributes")), CBOMDlg::kAttributeMode);
  // Going back to counts asks this question, so the answer is queued before the call.
  m_boxes.QueueAnswer(IDYES);  // "Do you want to update the grid with current Component counts?"
  dialog.ShowComponentCount(false);
  EXPECT_EQ(ReadRegInt(QString(), QStringLiteral("BOM-Attributes")), CBOMDlg::kCountMode);
  // Before the switch the table was down to two rows. After Yes it is filled from the drawing
  // again and the deleted Pump row is back.
  EXPECT_EQ(dialog.Rows().size(), 3);

  // Cell texts wrap at word breaks to the column's pixel width.
  const QString words = QStringLiteral("one two three four five six");
  // The number of lines depends on the font, so the test asks for more than two. Joining them with
  // blanks must give the text back, which shows that no word was lost or split.
  const QStringList wrapped = dialog.WrapCellText(words, 40);
  EXPECT_GT(wrapped.size(), 2);
  EXPECT_EQ(wrapped.join(QLatin1Char(' ')), words);
  EXPECT_EQ(dialog.WrapCellText(words, 2000), QStringList({words}));

  // Pasted text whose tabs outnumber its commas splits at tabs only.
  dialog.PasteCsvData(QStringLiteral("a\tb,c\td\r\ne\tf\tg\n"));
  EXPECT_EQ(dialog.Rows(), QStringList({Row({"a", "b,c", "d"}), Row({"e", "f", "g"})}));
}

TEST_F(BillOfMaterialCommandTest, CsvSavedAndLoadedBackEqualAndAMissingFileSaysSo) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TextTableData settings;
  CBOMDlg dialog(m_harness.Document().GetObjects(), settings, false);
  // Quotes and a comma in one field are what a CSV file has to escape, so this row shows whether
  // saving and loading agree on it.
  dialog.SetRows({Row({"Item", "Note"}), Row({"1", "\"quoted\", and a comma"}), Row({"2", "Tee"})});
  dialog.FillGrid();
  const QStringList rows = dialog.Rows();
  ASSERT_EQ(rows.size(), 3);
  const QString path = folder.filePath(QStringLiteral("table.csv"));
  ASSERT_TRUE(dialog.SaveCSV(path));
  const std::vector<int> widths = dialog.Widths();

  // Opens with the component counts, not the saved rows, so equal rows after loading must come
  // from the file.
  CBOMDlg other(m_harness.Document().GetObjects(), settings, false);
  {
    // "BOM Table Setup" is asked on every load; Cancel loads nothing.
    DialogAnswer<CBOMTableSetup> cancel([](CBOMTableSetup& setup) { setup.reject(); });
    const QStringList before = other.Rows();
    // Cancelling the setup still returns true; the false checked further down stands for a file
    // that could not be opened.
    ASSERT_TRUE(other.LoadCSV(path));
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(other.Rows(), before);
  }
  DialogAnswer<CBOMTableSetup> setup([](CBOMTableSetup& dialog) {
    // With the box for keeping widths left unchecked, the widths are taken from the file, and so
    // they are compared with those of the saving dialog below.
    EXPECT_FALSE(dialog.KeepWidthsBox()->isChecked());
    EXPECT_FALSE(dialog.StripBlanksBox()->isChecked()) << "the file has no blank lines";
    dialog.accept();
  });
  ASSERT_TRUE(other.LoadCSV(path));
  EXPECT_EQ(setup.shown, 1);
  EXPECT_EQ(other.Rows(), rows);
  EXPECT_EQ(other.Widths(), widths);
  EXPECT_EQ(other.GetMode(), CBOMDlg::kFileMode);

  // Cleared so that the count of one box belongs to the missing file alone.
  m_boxes.ClearShown();
  EXPECT_FALSE(other.LoadCSV(folder.filePath(QStringLiteral("missing.csv"))));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("could not be opened")));
  EXPECT_EQ(other.Rows(), rows) << "a failed load changes nothing";
  // The folder does not exist and is not created: saving returns false and reports it in a box.
  EXPECT_FALSE(other.SaveCSV(folder.filePath(QStringLiteral("no/such/folder/table.csv"))));
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("could not be written")));
}

TEST_F(BillOfMaterialCommandTest, OptionsTakeAPaletteNumberAndTemplatesRoundTrip) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CBOMOptionsDlg options(7, {120, 80}, {12.5, 8.25});
  const QString path = folder.filePath(QStringLiteral("Default Cols.csv"));
  ASSERT_TRUE(options.SaveTemplate(path));
  // Starts without widths or limits, so the values checked after loading must come from the
  // template file.
  CBOMOptionsDlg other(7, {}, {});
  ASSERT_TRUE(other.LoadTemplate(path));
  EXPECT_EQ(other.Widths(), std::vector<int>({120, 80}));
  EXPECT_EQ(other.MaxWidths(), std::vector<double>({12.5, 8.25}));
  EXPECT_FALSE(other.LoadTemplate(folder.filePath(QStringLiteral("none.csv"))));
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("could not be opened")));

  // Letters and out-of-range numbers are refused and keep the dialog open.
  for (const char* typed : {"red", "256", "-1"}) {
    SCOPED_TRACE(typed);
    m_boxes.ClearShown();
    other.ColorEdit()->setText(QString::fromUtf8(typed));
    other.accept();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(other.result(), 0);
    EXPECT_EQ(other.GetLineColor(), 7);
  }
  // The same dialog takes a valid number after the three refusals, so a refused entry leaves
  // nothing behind that blocks it.
  other.ColorEdit()->setText(QStringLiteral("3"));
  other.accept();
  EXPECT_EQ(other.GetLineColor(), 3);
}

}  // namespace bill_of_material_command_test
