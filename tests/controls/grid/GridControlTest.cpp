// The grid control over its cell store: rows and columns inserted and deleted,
// fixed rows, selection, keyboard moves, stable sorting, in-place editing,
// bounds on what callers give, and painting only what is shown.
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <random>

namespace grid_control_test {

// A grid of 12 rows (1 fixed) by 5 columns (1 fixed), each data cell holding "r,c".
struct GridFixture {
  // The arguments after the parent are rows, columns, fixed rows and fixed columns. The store
  // below is a reference into this grid, so the grid must stay declared first.
  CNewGridCtrl grid{nullptr, 12, 5, 1, 1};
  CGridCellStore& store = grid.Store();
  std::vector<std::tuple<int, int, int>> notes;  // code, row, col
  // What the owner answers to GVN_ENDLABELEDIT; 0 lets the new text stand, and a test sets -1 to
  // refuse it.
  int endLabelAnswer = 0;

  GridFixture() {
    for (int r = 0; r < store.GetRowCount(); ++r)
      for (int c = 0; c < store.GetColumnCount(); ++c)
        store.SetItemText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    // Filling the cells counts as changing them. The marks are cleared so that GetModified later
    // tells only of a test's own edit.
    store.SetModified(false);
    // The handler captures this fixture by address, so the fixture must not be copied or moved;
    // the cases receive it by reference. It is attached after the filling, which keeps the notes
    // free of setup.
    grid.onNotify = [this](int code, int row, int col) {
      notes.emplace_back(code, row, col);
      return code == GVN_ENDLABELEDIT ? endLabelAnswer : 0;
    };
    grid.resize(400, 200);
    grid.show();
  }
  [[nodiscard]] int Count(int code) const {
    return static_cast<int>(
        std::count_if(notes.begin(), notes.end(), [code](const auto& n) { return std::get<0>(n) == code; }));
  }
  // The cell must be on screen, since the click goes to the centre of its rectangle. A failed
  // ASSERT leaves only this helper, and the calling case carries on.
  void Click(int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, col, rect)) << row << "," << col;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, rect.center());
  }
  // Sends the key to the grid itself. Once an editor is open, the cases send their keys to
  // Editor() instead.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&grid, key, modifiers);
  }
  void Focus(int row, int col) { store.SetFocusCell(row, col); }
  [[nodiscard]] CellId FocusCell() const { return store.GetFocusCell(); }
  // Null when no edit is open. An edit that moves to another cell may use another widget, so the
  // cases ask again after each step and do not keep the pointer.
  [[nodiscard]] QPlainTextEdit* Editor() const { return grid.GetEditor(); }
};

// One table entry for one test. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct GridCase {
  const char* name;
  std::function<void(GridFixture&)> run;
};
// Found by the test framework through its argument type, so that a failing case is reported by
// name and not as raw bytes.
void PrintTo(const GridCase& gridCase, std::ostream* out) {
  *out << gridCase.name;
}

const GridCase kGridCases[] = {
    {"InsertRowsAndColumns",
     [](GridFixture& f) {
       // The text given to InsertRow goes into the first column, the other cells of the new row
       // start empty, and the return value is the index of the new row.
       EXPECT_EQ(f.store.InsertRow(QStringLiteral("new"), 3), 3);
       EXPECT_EQ(f.store.GetRowCount(), 13);
       EXPECT_EQ(f.store.GetItemText(3, 0), "new");
       EXPECT_EQ(f.store.GetItemText(3, 2), "");
       EXPECT_EQ(f.store.GetItemText(4, 2), "3,2");  // the old row moved down
       // Without a position the row is appended: after the first insertion the rows run from 0 to
       // 12, so this one gets 13.
       EXPECT_EQ(f.store.InsertRow(QStringLiteral("last")), 13);
       EXPECT_EQ(f.store.GetItemText(13, 0), "last");
       // For a column the text goes into row 0. What stood in column 2 moves to column 3, as "1,2"
       // shows.
       EXPECT_EQ(f.store.InsertColumn(QStringLiteral("head"), 2), 2);
       EXPECT_EQ(f.store.GetColumnCount(), 6);
       EXPECT_EQ(f.store.GetItemText(0, 2), "head");
       EXPECT_EQ(f.store.GetItemText(1, 3), "1,2");
       // A row inserted above the header's end is a header row.
       EXPECT_EQ(f.store.InsertRow(QStringLiteral("top"), 0), 0);
       // The header grows from one row to two: the old header, now row 1, stays fixed, and row 2
       // is the first data row.
       EXPECT_EQ(f.store.GetFixedRowCount(), 2);
       EXPECT_TRUE(f.store.GetCell(1, 3)->IsFixedRow());
       EXPECT_FALSE(f.store.GetCell(2, 3)->IsFixed());
     }},
    {"DeleteRowsAndColumnsKeepTheFocusOnItsCell",
     [](GridFixture& f) {
       f.Focus(5, 2);
       EXPECT_TRUE(f.store.DeleteRow(2));  // above the focus: the same cell stays focused
       // The focus index drops from 5 to 4 with the row that went away above it; the text "5,2"
       // proves that it is still the same cell.
       EXPECT_EQ(f.FocusCell(), CellId(4, 2));
       EXPECT_EQ(f.store.GetItemText(4, 2), "5,2");
       EXPECT_TRUE(f.store.DeleteColumn(1));
       EXPECT_EQ(f.FocusCell(), CellId(4, 1));
       EXPECT_EQ(f.store.GetItemText(4, 1), "5,2");
       EXPECT_TRUE(f.store.DeleteRow(4));  // the focus row: no focus cell
       EXPECT_FALSE(f.store.IsValid(f.FocusCell()));
       EXPECT_EQ(f.store.GetRowCount(), 10);
       EXPECT_EQ(f.store.GetColumnCount(), 4);
       // Ten rows are left, 0 to 9, so 10 is the first index past the end.
       EXPECT_FALSE(f.store.DeleteRow(10));
       EXPECT_FALSE(f.store.DeleteColumn(-1));
       f.store.DeleteAllItems();
       // Deleting everything takes the fixed counts down as well, so they cannot exceed the number
       // of rows and columns.
       EXPECT_EQ(f.store.GetRowCount(), 0);
       EXPECT_EQ(f.store.GetFixedColumnCount(), 0);
     }},
    {"FixedRowsStayFixed",
     [](GridFixture& f) {
       ASSERT_TRUE(f.store.SetFixedRowCount(2));
       // A header cell carries two marks, the general GVIS_FIXED and the one for its direction;
       // both must be set when a data row becomes a header row.
       EXPECT_EQ(f.store.GetItemState(1, 3) & (GVIS_FIXED | GVIS_FIXEDROW), GVIS_FIXED | GVIS_FIXEDROW);
       EXPECT_EQ(f.store.GetItemState(2, 3) & GVIS_FIXED, 0u);
       f.Focus(1, 3);  // raised out of the fixed rows
       EXPECT_EQ(f.FocusCell(), CellId(2, 3));
       // Row 2 is now the first data row, so Up has nowhere to go. Ctrl+Home likewise stops at the
       // first cell outside both the fixed rows and the fixed column, (2, 1).
       f.Key(Qt::Key_Up);
       EXPECT_EQ(f.FocusCell(), CellId(2, 3));
       f.Key(Qt::Key_Home, Qt::ControlModifier);
       EXPECT_EQ(f.FocusCell(), CellId(2, 1));
       // The headers stay at the top while the rows scroll under them.
       f.Key(Qt::Key_End, Qt::ControlModifier);
       QRect header;
       ASSERT_TRUE(f.grid.GetCellRect(1, 4, header));
       // After the jump to the last row, header row 1 still begins right below row 0.
       // GetCellFromPt must agree with GetCellRect about this, or clicks would hit the rows
       // scrolled underneath.
       EXPECT_EQ(header.top(), f.store.GetRowHeight(0));
       EXPECT_EQ(f.grid.GetCellFromPt(header.center()), CellId(1, 4));
       // Shrinking to no rows also drops the fixed count to 0, and growing again does not bring
       // the headers back. The new rows are empty and take their height from the default cell.
       ASSERT_TRUE(f.store.SetRowCount(0));
       EXPECT_EQ(f.store.GetFixedRowCount(), 0);
       ASSERT_TRUE(f.store.SetRowCount(3));
       EXPECT_EQ(f.store.GetRowHeight(2), f.store.GetDefaultCell(false, false)->GetHeight());
       EXPECT_EQ(f.store.GetItemText(2, 2), "");
     }},
    {"ShiftClickSelectsARangeAndCtrlClickMergesAnother",
     [](GridFixture& f) {
       f.Click(2, 1);
       EXPECT_EQ(f.FocusCell(), CellId(2, 1));
       EXPECT_EQ(f.store.GetSelectedCount(), 1);
       f.Click(4, 3, Qt::ShiftModifier);
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(2, 1, 4, 3));
       // Rows 2 to 4 by columns 1 to 3 make 3 × 3 = 9 cells.
       EXPECT_EQ(f.store.GetSelectedCount(), 9);
       f.Click(6, 4, Qt::ControlModifier);
       EXPECT_EQ(f.store.GetSelectedCount(), 10);
       EXPECT_TRUE(f.store.IsCellSelected(3, 2));
       EXPECT_TRUE(f.store.IsCellSelected(6, 4));
       EXPECT_FALSE(f.store.IsCellSelected(5, 4));
       // The range is the smallest rectangle around all selected cells, not a list of them: it
       // spans rows 2 to 6 and columns 1 to 4 although (5, 4) inside it is not selected.
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(2, 1, 6, 4));
       f.Click(7, 2);  // a plain click starts again
       EXPECT_EQ(f.store.GetSelectedCount(), 1);
       // A lower bound only: the four clicks on data cells each give at least one notification,
       // and the exact number is left open.
       EXPECT_GE(f.Count(GVN_SELCHANGING), 4);
       EXPECT_GE(f.Count(GVN_CLICK), 4);
       // A click on a column header selects the column's data rows.
       f.Click(0, 2);
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(1, 2, 11, 2));
     }},
    {"ListModeSelectsWholeRowsAndARightClickNamesItsCell",
     [](GridFixture& f) {
       f.store.SetListMode(true);
       f.Click(3, 2);
       // The row is selected from column 1, since the fixed column 0 is not part of the selection.
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(3, 1, 3, 4));
       f.Click(5, 3, Qt::ShiftModifier);
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(3, 1, 5, 4));
       // With this option Shift no longer stretches: the click on row 7 replaces rows 3 to 5.
       f.store.options.singleRowSelection = true;
       f.Click(7, 1, Qt::ShiftModifier);
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(7, 1, 7, 4));
       QRect cell;
       ASSERT_TRUE(f.grid.GetCellRect(4, 2, cell));
       QTest::mouseClick(f.grid.viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
       EXPECT_EQ(f.notes.back(), std::make_tuple(int(GVN_RCLICK), 4, 2));
       EXPECT_EQ(f.FocusCell(), CellId(4, 2));
       // The 12 rows must end above the clicked point. A click there is still reported, with -1
       // for both row and column.
       f.grid.resize(2000, 2000);  // room below the last row
       QTest::mouseClick(f.grid.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 1990));
       EXPECT_EQ(f.notes.back(), std::make_tuple(int(GVN_RCLICK), -1, -1));
     }},
    {"GetSelectedRowsCountsFromTheRowAfterTheHeader",
     [](GridFixture& f) {
       f.store.SetSelectedRange(CellRange(2, 1, 2, 4));
       // The state is read and written back with one bit added, which keeps the cell's other
       // marks. One selected cell is enough for its row to be listed.
       f.store.SetItemState(5, 1, f.store.GetItemState(5, 1) | GVIS_SELECTED);
       std::vector<unsigned> rows;
       EXPECT_EQ(f.store.GetSelectedRows(rows), 2);
       // Grid rows 2 and 5 less the one header row give 1 and 4.
       EXPECT_EQ(rows, (std::vector<unsigned>{1, 4}));
     }},
    {"ArrowsHomeEndAndPagesMoveTheFocus",
     [](GridFixture& f) {
       f.store.SetColumnWidth(3, 0);  // hidden columns are passed over
       f.Focus(3, 2);
       f.Key(Qt::Key_Right);
       EXPECT_EQ(f.FocusCell(), CellId(3, 4));
       f.Key(Qt::Key_Right);  // at the last column nothing moves
       EXPECT_EQ(f.FocusCell(), CellId(3, 4));
       f.Key(Qt::Key_Left);
       EXPECT_EQ(f.FocusCell(), CellId(3, 2));
       f.Key(Qt::Key_Down);
       EXPECT_EQ(f.FocusCell(), CellId(4, 2));
       f.Key(Qt::Key_Home);
       EXPECT_EQ(f.FocusCell(), CellId(4, 1));
       f.Key(Qt::Key_End);
       EXPECT_EQ(f.FocusCell(), CellId(4, 4));
       f.Key(Qt::Key_End, Qt::ControlModifier);
       EXPECT_EQ(f.FocusCell(), CellId(11, 4));
       EXPECT_TRUE(f.grid.IsCellVisible(11, 4));
       f.Key(Qt::Key_Home, Qt::ControlModifier);
       EXPECT_EQ(f.FocusCell(), CellId(1, 1));
       f.Key(Qt::Key_PageDown);
       // How far a page goes depends on the row heights, so the case checks only that the focus
       // moved down and stayed in view.
       const int afterPage = f.FocusCell().row;
       EXPECT_GT(afterPage, 1);
       EXPECT_TRUE(f.grid.IsCellVisible(afterPage, 1));
       f.Key(Qt::Key_PageDown);
       f.Key(Qt::Key_PageDown);
       EXPECT_EQ(f.FocusCell().row, 11);  // no more to scroll: to the last row
       // Pressed more often than needed; paging stops at the first data row and does not enter the
       // header.
       f.Key(Qt::Key_PageUp);
       f.Key(Qt::Key_PageUp);
       f.Key(Qt::Key_PageUp);
       EXPECT_EQ(f.FocusCell().row, 1);
       // Tab wraps to the next row's first data column.
       f.Focus(2, 4);
       f.Key(Qt::Key_Tab);
       // Column 0 is fixed, so the wrap from (2, 4) leads to (3, 1). Shift+Tab takes the same way
       // back.
       EXPECT_EQ(f.FocusCell(), CellId(3, 1));
       f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
       EXPECT_EQ(f.FocusCell(), CellId(2, 4));
       // Shift with an arrow stretches the selection from where it started.
       f.Key(Qt::Key_Down, Qt::ShiftModifier);
       f.Key(Qt::Key_Down, Qt::ShiftModifier);
       EXPECT_EQ(f.store.GetSelectedCellRange(), CellRange(2, 4, 4, 4));
     }},
    {"SortingKeepsEqualKeysInTheirOrder",
     [](GridFixture& f) {
       // Column 2 receives each key's original position, so the joined texts show whether rows
       // with the same key have changed places.
       const QStringList keys = {"b", "a", "c", "a", "b", "a", "c", "b", "a", "b", "c"};
       for (int i = 0; i < keys.size(); ++i) {
         f.store.SetItemText(i + 1, 1, keys[i]);
         f.store.SetItemText(i + 1, 2, QString::number(i));
       }
       // Row 4 holds i = 3, that is "a3". In ascending order it follows "a1" and becomes row 2,
       // where the height 33 is looked for.
       f.store.SetRowHeight(4, 33);  // heights travel with their rows
       ASSERT_TRUE(f.grid.SortItems(1, true));
       QStringList ascending;
       for (int r = 1; r <= keys.size(); ++r)
         ascending << f.store.GetItemText(r, 1) + f.store.GetItemText(r, 2);
       EXPECT_EQ(ascending.join(' '), "a1 a3 a5 a8 b0 b4 b7 b9 c2 c6 c10");
       EXPECT_EQ(f.store.GetRowHeight(2), 33);  // the row of "a3"
       ASSERT_TRUE(f.grid.SortItems(1, false));
       QStringList descending;
       for (int r = 1; r <= keys.size(); ++r)
         descending << f.store.GetItemText(r, 1) + f.store.GetItemText(r, 2);
       // Descending is not the ascending list read backwards: the groups change places, but c2, c6
       // and c10 keep their order. Turning the finished list around would break this.
       EXPECT_EQ(descending.join(' '), "c2 c6 c10 b0 b4 b7 b9 a1 a3 a5 a8");
       EXPECT_EQ(f.store.GetItemText(0, 1), "0,1");  // the header row stays
       EXPECT_EQ(f.store.GetSortColumn(), 1);
       // Column 7 does not exist in a grid of five, so the sort is refused.
       EXPECT_FALSE(f.store.SortItems(7, true));
     }},
    {"SortingSurvivesAComparisonThatIsNoOrdering",
     [](GridFixture& f) {
       ASSERT_TRUE(f.store.SetRowCount(2001));
       // Answers -1, 0 or 1 without regard to the cells, which breaks the ordering that std::sort
       // demands of its comparison. The store's sort has to finish and keep the rows intact all
       // the same. The constant seed makes each run repeat the same answers.
       auto randomAnswer = [](const CNewGridCellBase*, const CNewGridCellBase*, std::intptr_t) {
         static std::mt19937 random(7);
         return static_cast<int>(random() % 3) - 1;
       };
       ASSERT_TRUE(f.store.SortItems(randomAnswer, 1, true));
       EXPECT_EQ(f.store.GetRowCount(), 2001);
       int filled = 0;
       for (int r = 1; r < 2001; ++r)
         filled += f.store.GetItemText(r, 1).isEmpty() ? 0 : 1;
       // Only the original data rows 1 to 11 have text in column 1; the rows added by SetRowCount
       // are empty. Eleven filled rows afterwards mean that none was lost or doubled.
       EXPECT_EQ(filled, 11);  // every row is still there once
     }},
    {"TypingStartsAnEditThatEnterCommits",
     [](GridFixture& f) {
       f.Focus(2, 2);
       f.Key(Qt::Key_Q);
       ASSERT_NE(f.Editor(), nullptr);
       EXPECT_EQ(f.Editor()->toPlainText(), "q");  // the letter replaces the text
       QTest::keyClicks(f.Editor(), "rs");
       QTest::keyClick(f.Editor(), Qt::Key_Return);
       EXPECT_EQ(f.store.GetItemText(2, 2), "qrs");
       // The commit marks the cell as modified, sends exactly one GVN_ENDLABELEDIT and takes the
       // editing mark off again.
       EXPECT_TRUE(f.store.GetModified(2, 2));
       EXPECT_EQ(f.Count(GVN_ENDLABELEDIT), 1);
       EXPECT_FALSE(f.store.GetCell(2, 2)->IsEditing());
     }},
    {"EscapeDiscardsTheEdit",
     [](GridFixture& f) {
       f.Focus(3, 1);
       f.Key(Qt::Key_F2);
       ASSERT_NE(f.Editor(), nullptr);
       EXPECT_EQ(f.Editor()->toPlainText(), "3,1");
       QTest::keyClicks(f.Editor(), "xyz");
       EXPECT_EQ(f.Editor()->toPlainText(), "3,1xyz");  // a mouse-style start keeps the text
       QTest::keyClick(f.Editor(), Qt::Key_Escape);
       EXPECT_EQ(f.store.GetItemText(3, 1), "3,1");
       EXPECT_FALSE(f.store.GetModified(3, 1));
       // Escape drops the text before the owner is asked, so there is no notification, and the
       // cell is not marked as modified.
       EXPECT_EQ(f.Count(GVN_ENDLABELEDIT), 0);
       EXPECT_FALSE(f.store.GetCell(3, 1)->IsEditing());
     }},
    {"AParentThatRefusesTheEditKeepsTheOldText",
     [](GridFixture& f) {
       // The typed "z" is committed with Enter and then refused by the handler. The old text comes
       // back, but the modified mark stays set.
       f.endLabelAnswer = -1;
       f.Focus(4, 2);
       f.Key(Qt::Key_Z);
       ASSERT_NE(f.Editor(), nullptr);
       QTest::keyClick(f.Editor(), Qt::Key_Return);
       EXPECT_EQ(f.store.GetItemText(4, 2), "4,2");
       EXPECT_TRUE(f.store.GetModified(4, 2));
     }},
    {"TabInTheEditorMovesOnAndEditsTheNextCell",
     [](GridFixture& f) {
       f.Focus(5, 4);
       f.Key(Qt::Key_A);
       ASSERT_NE(f.Editor(), nullptr);
       QTest::keyClick(f.Editor(), Qt::Key_Tab);
       EXPECT_EQ(f.store.GetItemText(5, 4), "a");
       // Column 4 is the last, so Tab moves on to the first data column of row 6, after "a" has
       // been stored.
       EXPECT_EQ(f.FocusCell(), CellId(6, 1));
       ASSERT_NE(f.Editor(), nullptr);
       EXPECT_TRUE(f.store.GetCell(6, 1)->IsEditing());
       // The whole text is selected in the newly opened editor, so typing would replace it, while
       // Escape at once leaves the cell as it was.
       EXPECT_EQ(f.Editor()->textCursor().selectedText(), "6,1");
       QTest::keyClick(f.Editor(), Qt::Key_Escape);
       EXPECT_EQ(f.store.GetItemText(6, 1), "6,1");
     }},
    {"ReadOnlyCellsAndAGridThatIsNotEditableOpenNoEditor",
     [](GridFixture& f) {
       f.store.SetItemState(2, 2, f.store.GetItemState(2, 2) | GVIS_READONLY);
       f.Focus(2, 2);
       f.Key(Qt::Key_B);
       EXPECT_EQ(f.Editor(), nullptr);
       f.store.options.editable = false;
       f.Focus(3, 3);
       f.Key(Qt::Key_F2);
       EXPECT_EQ(f.Editor(), nullptr);
       // With no editor open, Escape has nothing to discard and must not touch the focus cell.
       f.Key(Qt::Key_Escape);
       EXPECT_EQ(f.store.GetItemText(3, 3), "3,3");
     }},
    {"ACheckBoxClickTogglesWithoutSelecting",
     [](GridFixture& f) {
       ASSERT_TRUE(f.store.SetCellType<CGridCellCheck>(3, 2));
       EXPECT_TRUE(f.store.IsCheckCell(3, 2));
       EXPECT_EQ(f.store.GetItemText(3, 2), "3,2");  // contents carried over
       f.store.SetRowHeight(3, 40);
       f.grid.viewport()->grab();  // the box is placed where the cell was drawn
       // Fetched after SetCellType, because the cast needs the cell in its new type. The placement
       // is valid only once the cell has been drawn.
       auto* check = dynamic_cast<CGridCellCheck*>(f.store.GetCell(3, 2));
       const QPoint box = check->GetCheckPlacement().center();
       QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, box);
       EXPECT_TRUE(f.store.GetCheck(3, 2));
       // The click on the box is reported as a click and flips the mark, but the cell does not
       // join the selection.
       EXPECT_EQ(f.store.GetSelectedCount(), 0);
       EXPECT_EQ(f.Count(GVN_CLICK), 1);
       // The box of the focus cell toggles too; its text starts an edit.
       QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, box);
       EXPECT_FALSE(f.store.GetCheck(3, 2));
       EXPECT_EQ(f.Editor(), nullptr);
       f.store.SetItemState(3, 2, f.store.GetItemState(3, 2) | GVIS_READONLY);
       QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, box);
       EXPECT_FALSE(f.store.GetCheck(3, 2));  // read-only: no toggle
       f.store.SetItemState(3, 2, f.store.GetItemState(3, 2) & ~GVIS_READONLY);
       QRect cell;
       ASSERT_TRUE(f.grid.GetCellRect(3, 2, cell));
       // Four pixels from the right edge is beside the box and on the text. The cell already has
       // the focus, so this click opens the editor and leaves the mark alone.
       QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                         QPoint(cell.right() - 4, cell.center().y()));
       EXPECT_NE(f.Editor(), nullptr);
       EXPECT_FALSE(f.store.GetCheck(3, 2));
     }},
    {"DeleteKeyChangesNoCell",
     [](GridFixture& f) {
       QSignalSpy deleted(&f.grid, &CNewGridCtrl::DeleteKeyPressed);
       f.Focus(2, 2);
       f.Key(Qt::Key_Delete);
       // Posted events are delivered before counting, so the check does not depend on the signal
       // being emitted inside the key press itself.
       QCoreApplication::sendPostedEvents();
       EXPECT_EQ(deleted.count(), 1);
       EXPECT_EQ(f.store.GetItemText(2, 2), "2,2");
     }},
    {"AutomaticColumnWidths",
     [](GridFixture& f) {
       EXPECT_TRUE(f.store.AutoSizeColumn(0));
       EXPECT_EQ(f.store.GetColumnWidth(0), 24);  // the fixed first column
       for (int r = 0; r < f.store.GetRowCount(); ++r)
         f.store.SetItemText(r, 2, "x");
       EXPECT_TRUE(f.store.AutoSizeColumn(2));
       // A single "x" needs far less room, so 64 is the least width that a data column gets.
       EXPECT_EQ(f.store.GetColumnWidth(2), 64);
       f.store.SetColumnWidth(3, 2000);
       f.store.SetItemText(5, 3, QString(600, 'W'));
       // On one line the 600 letters cannot wrap, so the text asks for more than the upper limit
       // and the column ends at 1000.
       f.store.SetItemFormat(5, 3, DT_SINGLELINE);
       EXPECT_TRUE(f.store.AutoSizeColumn(3));
       EXPECT_EQ(f.store.GetColumnWidth(3), 1000);
       EXPECT_TRUE(f.store.AutoSizeRow(4));
       EXPECT_GE(f.store.GetRowHeight(4), 20);
       // The list starts at the given column and runs to the last one, here columns 2 to 4. Column
       // 5 is past the end and gives an empty text.
       EXPECT_EQ(f.store.GetColumnWidthsText(2), QStringLiteral("64,1000,%1").arg(f.store.GetColumnWidth(4)));
       EXPECT_EQ(f.store.GetColumnWidthsText(5), "");
     }},
    {"DraggingAHeaderDividerSizesTheColumnAndRefitsTheRows",
     [](GridFixture& f) {
       f.store.SetItemText(3, 1, "several words that wrap in a narrow column");
       f.store.AutoSizeRows();
       const int tallBefore = f.store.GetRowHeight(3);
       QRect header;
       ASSERT_TRUE(f.grid.GetCellRect(0, 1, header));
       const int before = f.store.GetColumnWidth(1);
       // Just inside the right edge of the header cell, close enough to take hold of the divider.
       const QPoint divider(header.right() - 1, header.center().y());
       QTest::mousePress(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, divider);
       const QPoint released = divider + QPoint(150, 0);
       QTest::mouseMove(f.grid.viewport(), released);
       QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, released);
       // The width follows the release point, not the distance dragged: adding 150 to the old
       // width would be off by the pixels between the divider and the grab point.
       const int widened = released.x() - header.left();  // from the column's left edge to the release
       EXPECT_GT(widened, before);
       EXPECT_EQ(f.store.GetColumnWidth(1), widened);
       EXPECT_GE(f.Count(GVN_COLUMNCLICK), 2);  // during the drag and at the release
       // For a column being resized, the row slot of the notification carries the new width.
       EXPECT_EQ(std::get<1>(f.notes.back()), widened);
       EXPECT_LT(f.store.GetRowHeight(3), tallBefore);  // the rows fit the wider column
       EXPECT_EQ(f.store.GetSelectedCount(), 0);
       // Rows are sized by their dividers in the fixed column.
       QRect rowHeader;
       ASSERT_TRUE(f.grid.GetCellRect(2, 0, rowHeader));
       const QPoint rowDivider(rowHeader.center().x(), rowHeader.bottom() - 1);
       QTest::mousePress(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, rowDivider);
       QTest::mouseMove(f.grid.viewport(), rowDivider + QPoint(0, 25));
       QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, rowDivider + QPoint(0, 25));
       // Rows work like columns: the new height runs from the row's top edge to the release point.
       EXPECT_EQ(f.store.GetRowHeight(2), rowDivider.y() + 25 - rowHeader.top());
       // A divider can be taken only in the header rows.
       QRect data;
       ASSERT_TRUE(f.grid.GetCellRect(4, 1, data));
       QTest::mousePress(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                         QPoint(data.right() - 1, data.center().y()));
       QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(data.right() + 30, data.center().y()));
       EXPECT_EQ(f.store.GetColumnWidth(1), widened);
       // A double click on a divider fits the column to its texts.
       f.store.SetItemText(3, 1, "x");
       // The header rectangle was taken before the drag, so the divider's present place is worked
       // out from its left edge and the new width. The one short text then brings the column to
       // the least width of 64.
       QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header.left() + widened - 1, header.center().y()));
       EXPECT_EQ(f.store.GetColumnWidth(1), 64);
     }},
    {"AHeaderClickSortsWhenAsked",
     [](GridFixture& f) {
       f.store.options.sortOnHeaderClick = true;
       for (int r = 1; r < 12; ++r)
         f.store.SetItemText(r, 2, QString::number(20 - r));
       f.Click(0, 2);
       EXPECT_EQ(f.store.GetSortColumn(), 2);
       EXPECT_TRUE(f.store.GetSortAscending());
       EXPECT_EQ(f.store.GetItemText(1, 2), "10");
       // A second click on the column that is already sorted turns the direction.
       f.Click(0, 2);
       EXPECT_FALSE(f.store.GetSortAscending());
       EXPECT_EQ(f.store.GetItemText(1, 2), "9");  // texts compare as texts
     }},
    {"SpaceAndArrowsStartAndLeaveEditsAsTyped",
     [](GridFixture& f) {
       f.Focus(2, 2);
       f.Key(Qt::Key_Space);
       ASSERT_NE(f.Editor(), nullptr);
       EXPECT_EQ(f.Editor()->toPlainText(), "2,2");  // the space is not inserted
       EXPECT_EQ(f.Editor()->textCursor().selectedText(), "2,2");
       // The old text is selected in full, so the X replaces "2,2" and does not extend it.
       QTest::keyClick(f.Editor(), Qt::Key_X);
       QTest::keyClick(f.Editor(), Qt::Key_Down);  // an edit started by typing leaves on an arrow
       EXPECT_EQ(f.store.GetItemText(2, 2), "x");
       // Down commits the edit, moves one row on and opens the next cell for editing with its text
       // selected, so a column can be filled without the mouse.
       EXPECT_EQ(f.FocusCell(), CellId(3, 2));
       ASSERT_NE(f.Editor(), nullptr);
       EXPECT_EQ(f.Editor()->textCursor().selectedText(), "3,2");
       QTest::keyClick(f.Editor(), Qt::Key_Escape);
       // A double click starts with the caret at the end, and the arrows stay inside.
       QRect cell;
       ASSERT_TRUE(f.grid.GetCellRect(5, 3, cell));
       QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
       ASSERT_NE(f.Editor(), nullptr);
       // The caret stands behind the three characters of "5,3". Two steps left bring it to
       // position 1, and the 9 goes in there, giving "59,3".
       EXPECT_EQ(f.Editor()->textCursor().position(), 3);
       QTest::keyClick(f.Editor(), Qt::Key_Left);
       QTest::keyClick(f.Editor(), Qt::Key_Left);
       QTest::keyClicks(f.Editor(), "9");
       EXPECT_EQ(f.Editor()->toPlainText(), "59,3");
       EXPECT_EQ(f.FocusCell(), CellId(5, 3));
       // Enter ends the edit here, since the arrows only moved the caret and the focus stayed on
       // (5, 3).
       QTest::keyClick(f.Editor(), Qt::Key_Return);
       EXPECT_EQ(f.store.GetItemText(5, 3), "59,3");
     }},
    {"TheEditorGrowsWithItsTextUpToTheGridsEdge",
     [](GridFixture& f) {
       f.Focus(2, 1);
       f.Key(Qt::Key_F2);
       ASSERT_NE(f.Editor(), nullptr);
       // Taken before anything is typed. The width after the first 12 letters must exceed it, and
       // the next 200 would need more room than the grid has, so growth stops at the viewport's
       // right edge.
       const int startWidth = f.Editor()->width();
       QTest::keyClicks(f.Editor(), QString(12, 'W'));
       EXPECT_GT(f.Editor()->width(), startWidth);
       QTest::keyClicks(f.Editor(), QString(200, 'W'));
       EXPECT_LE(f.Editor()->geometry().right(), f.grid.viewport()->width() - 1);
       QTest::keyClick(f.Editor(), Qt::Key_Escape);
     }},
    {"AWheelNotchScrollsItsLines",
     [](GridFixture& f) {
       // The original 12 rows could run out before two notches were scrolled, which would hide a
       // wrong step.
       f.store.SetRowCount(200);
       auto turn = [&f](int notches) {
         // One wheel notch is 120 units of angle delta. A negative value turns the wheel towards
         // the user and scrolls down.
         QWheelEvent wheel(QPointF(50, 50), f.grid.mapToGlobal(QPointF(50, 50)), QPoint(),
                           QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(f.grid.viewport(), &wheel);
       };
       const int lines = QApplication::wheelScrollLines();
       turn(-1);
       // Row 1 is the first data row, so one notch down puts row 1 + lines at the top. The number
       // of lines is asked of the system and not assumed.
       EXPECT_EQ(f.grid.GetTopLeftNonFixedCell().row, 1 + lines);
       turn(1);
       EXPECT_EQ(f.grid.GetTopLeftNonFixedCell().row, 1);
       turn(-2);
       EXPECT_EQ(f.grid.GetTopLeftNonFixedCell().row, 1 + 2 * lines);
     }},
    {"NewFontsAndSystemColoursReachTheDefaultCells",
     [](GridFixture& f) {
       // The pointers are kept over the font and palette changes below, so the test also relies on
       // the default cells being updated in place.
       CGridDefaultCell* ordinary = f.store.GetDefaultCell(false, false);
       CGridDefaultCell* header = f.store.GetDefaultCell(true, false);
       const int widthBefore = ordinary->GetWidth();
       QFont big = f.grid.font();
       big.setPixelSize(40);
       f.grid.setFont(big);
       EXPECT_EQ(ordinary->GetFont().pixelSize(), 40);
       EXPECT_GT(ordinary->GetWidth(), widthBefore);
       header->SetBackColor(RGB(1, 2, 3));  // a caller's colour stays
       QPalette colours = f.grid.palette();
       colours.setColor(QPalette::Base, QColor(10, 20, 30));
       colours.setColor(QPalette::Button, QColor(40, 50, 60));
       f.grid.setPalette(colours);
       // Ordinary cells follow the palette's Base colour and fixed ones its Button colour. The
       // header's colour was set by a caller beforehand, and the palette change must not overwrite
       // it.
       EXPECT_EQ(ordinary->GetBackColor(), RGB(10, 20, 30));
       EXPECT_EQ(f.store.GetDefaultCell(false, true)->GetBackColor(), RGB(40, 50, 60));
       EXPECT_EQ(header->GetBackColor(), RGB(1, 2, 3));
     }},
    {"DraggingBelowTheGridScrollsAndExtendsTheSelection",
     [](GridFixture& f) {
       f.store.SetRowCount(60);
       QRect start;
       ASSERT_TRUE(f.grid.GetCellRect(2, 1, start));
       QTest::mousePress(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, start.center());
       // The timer is found as a child of the grid and runs only while the button is held: active
       // after the press, stopped by the release.
       auto* timer = f.grid.findChild<QTimer*>();
       ASSERT_NE(timer, nullptr);
       EXPECT_TRUE(timer->isActive());
       // The cursor below the window: every tick scrolls a line and selects on.
       const QPoint cursorBefore = QCursor::pos();
       QCursor::setPos(
           f.grid.viewport()->mapToGlobal(QPoint(start.center().x(), f.grid.viewport()->height() + 30)));
       // The timeout is raised directly, so the test need not wait. Five ticks at one line each
       // take the top row from 1 to 6.
       for (int tick = 0; tick < 5; ++tick)
         ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
       EXPECT_EQ(f.grid.GetTopLeftNonFixedCell().row, 6);
       const CellRange selected = f.store.GetSelectedCellRange();
       EXPECT_EQ(selected.minRow, 2);
       // The selection starts at the pressed row and reaches the last row now in view, so it grows
       // with every line scrolled.
       EXPECT_EQ(selected.maxRow, f.grid.GetVisibleNonFixedCellRange().maxRow);
       QTest::mouseRelease(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, start.center());
       EXPECT_FALSE(timer->isActive());
       QCursor::setPos(cursorBefore);
     }},
    {"CountsAndSizesFromCallersAreBounded",
     [](GridFixture& f) {
       EXPECT_FALSE(f.store.SetRowCount(-1));
       EXPECT_FALSE(f.store.SetColumnCount(-5));
       EXPECT_FALSE(f.store.SetRowCount(kGridMaxRows + 1));
       EXPECT_FALSE(f.store.SetColumnCount(kGridMaxColumns + 1));
       // The row count alone is allowed, but multiplied by the five columns it passes the limit on
       // cells. Both limits must be checked before anything is allocated.
       EXPECT_FALSE(f.store.SetRowCount(kGridMaxRows));  // rows times columns past the cell bound
       EXPECT_FALSE(f.store.SetFixedRowCount(-2));
       EXPECT_FALSE(f.store.SetFixedColumnCount(std::numeric_limits<int>::max()));
       // None of the refused calls may have changed the grid in part, so both counts are still
       // those of the fixture.
       EXPECT_EQ(f.store.GetRowCount(), 12);
       EXPECT_EQ(f.store.GetColumnCount(), 5);
       EXPECT_FALSE(f.store.SetRowHeight(2, -4));
       EXPECT_FALSE(f.store.SetColumnWidth(9, 30));
       EXPECT_TRUE(f.store.SetColumnWidth(2, std::numeric_limits<int>::max()));
       // Too large a size is cut to the maximum and accepted, whereas a negative size or a column
       // that does not exist is refused.
       EXPECT_EQ(f.store.GetColumnWidth(2), kGridMaxSize);
       EXPECT_EQ(f.store.GetRowHeight(-1), -1);
       EXPECT_EQ(f.store.InsertRow("x", 99), -1);
       EXPECT_EQ(f.store.InsertColumn("x", -7), -1);
       EXPECT_EQ(f.store.GetCell(12, 0), nullptr);
       EXPECT_EQ(f.store.GetItemText(-1, 2), "");
       EXPECT_FALSE(f.store.SetItemText(3, 5, "x"));
       f.store.SetSelectedRange(CellRange(5, 2, 300, 2));  // past the end: nothing
       EXPECT_EQ(f.store.GetSelectedCount(), 0);
       f.grid.EnsureVisible(500, -3);
       // Neither the row nor the column exists, so no editor opens. Drawing afterwards shows that
       // the refused calls left the grid in a usable state.
       f.grid.OnEditCell(-1, 99, QPoint(), 'a');
       EXPECT_EQ(f.Editor(), nullptr);
       f.grid.viewport()->grab();
       // Counts made at construction are held the same way.
       const CGridCellStore huge(kGridMaxRows * 2, 5, -1, 3);
       // A constructor has no return value to refuse with. A count outside its bounds becomes 0,
       // both for the rows and for the negative number of fixed rows, while the valid 5 and 3 are
       // kept.
       EXPECT_EQ(huge.GetRowCount(), 0);
       EXPECT_EQ(huge.GetColumnCount(), 5);
       EXPECT_EQ(huge.GetFixedRowCount(), 0);
       EXPECT_EQ(huge.GetFixedColumnCount(), 3);
     }},
};

class GridCases : public testing::TestWithParam<GridCase> {};

TEST_P(GridCases, Run) {
  // Every case gets a grid of its own, so the order of the table does not matter and a case may
  // leave the grid in any state.
  GridFixture fixture;
  GetParam().run(fixture);
}

INSTANTIATE_TEST_SUITE_P(GridControl, GridCases, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(GridControlPaint, AHundredThousandRowsScrollToTheEndAndPaintOnlyWhatShows) {
  // One header row and 100,000 data rows, with column 0 fixed. The last cell is therefore (100000,
  // 3).
  CNewGridCtrl grid(nullptr, 100'001, 4, 1, 1);
  CGridCellStore& store = grid.Store();
  for (int r = 1; r < store.GetRowCount(); ++r)
    store.SetItemText(r, 1, QString::number(r));
  grid.resize(360, 240);
  grid.show();
  store.SetFocusCell(1, 1);
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(store.GetFocusCell(), CellId(100'000, 3));
  const CellRange visible = grid.GetVisibleNonFixedCellRange();
  EXPECT_EQ(visible.maxRow, 100'000);
  EXPECT_TRUE(grid.IsCellVisible(100'000, 3));
  QRect last;
  ASSERT_TRUE(grid.GetCellRect(100'000, 3, last));
  EXPECT_LE(last.bottom(), grid.viewport()->height());

  // Reset right before the grab, so that only this one painting is counted and not the drawing
  // caused by the scrolling.
  grid.ResetCellDrawCount();
  const QImage picture = grid.viewport()->grab().toImage();
  // Every cell shown is drawn once: the shown data rows and the header row,
  // across the shown columns and the fixed column.
  const int shownRows = visible.RowSpan() + store.GetFixedRowCount();
  const int shownCols = visible.ColSpan() + store.GetFixedColumnCount();
  EXPECT_EQ(grid.CellDrawCount(), shownRows * shownCols);
  // A limit that does not depend on the number of rows. It would fail at once if the grid drew
  // cells outside the window.
  EXPECT_LT(grid.CellDrawCount(), 100);
  EXPECT_FALSE(picture.isNull());

  // Back at the top by the wheel and the keys, again only what shows is drawn.
  QWheelEvent wheel(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120 * 4),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(grid.viewport(), &wheel);
  // Four notches up move the top row back by four times the system's line count from where the
  // jump to the end had left it.
  EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, visible.minRow - 4 * QApplication::wheelScrollLines());
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CellId(1, 1));
  const CellRange top = grid.GetVisibleNonFixedCellRange();
  grid.ResetCellDrawCount();
  grid.viewport()->grab();
  // The added ones are the header row and the fixed column, which are drawn as well but are not
  // part of the visible data range.
  EXPECT_EQ(grid.CellDrawCount(), (top.RowSpan() + 1) * (top.ColSpan() + 1));
  EXPECT_LT(grid.CellDrawCount(), 100);
}

// A virtual grid of a million rows asks its owner only for the cells it
// shows, sorts through its row order and keeps its selection by position.
TEST(GridControlVirtual, CellsComeFromTheOwnerThroughTheRowOrder) {
  CNewGridCtrl grid(nullptr, 3, 3, 1, 0);
  CGridCellStore& store = grid.Store();
  EXPECT_FALSE(store.GetVirtualMode());
  // The switch keeps the three rows and the one header row. From here on the texts come from
  // onGetDispInfo and are not stored.
  store.SetVirtualMode(true);
  ASSERT_TRUE(store.GetVirtualMode());
  EXPECT_EQ(store.GetRowCount(), 3);
  ASSERT_TRUE(store.SetRowCount(1'000'001));
  EXPECT_EQ(store.GetRowCount(), 1'000'001);  // more than ordinary cells would hold
  EXPECT_EQ(store.GetFixedRowCount(), 1);
  int asked = 0;
  std::vector<CellRange> hints;
  // The owner sees data rows, not positions on the screen: after a sort, info.row is the row found
  // through the row order. It answers from the number alone, which is why a million rows need no
  // storage.
  store.onGetDispInfo = [&asked](GridDispInfo& info) {
    ++asked;
    // Column 1 holds a key shared by every seventh row, the others the data row.
    if (info.row == 0)
      info.text = QStringLiteral("head");
    else
      info.text = QString::number(info.col == 1 ? info.row % 7 : info.row);
  };
  store.onCacheHint = [&hints](const CellRange& range) { hints.push_back(range); };
  EXPECT_EQ(store.GetItemText(5, 1), "5");
  EXPECT_EQ(store.GetItemText(12, 2), "12");
  // The store has no text of its own to change in virtual mode, so setting, editing and inserting
  // are all refused.
  EXPECT_FALSE(store.SetItemText(5, 1, "x"));
  EXPECT_FALSE(store.IsCellEditable(5, 1));
  EXPECT_EQ(store.InsertRow("x"), -1);

  grid.resize(300, 200);
  grid.show();
  // The two reads above have already been counted, so the counter starts again before the drawing
  // is measured.
  asked = 0;
  grid.ResetCellDrawCount();
  grid.viewport()->grab();
  EXPECT_EQ(asked, grid.CellDrawCount());
  EXPECT_LT(asked, 60);
  // The list is not cleared before the grab, so exactly two hints also means that nothing was
  // drawn earlier. The first names the range about to be shown, and the second is an empty range.
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0], grid.GetVisibleNonFixedCellRange());
  EXPECT_EQ(hints[1], CellRange());

  // Sorting by the owner's texts, stable for equal keys: rows of equal
  // remainder keep their order.
  store.SetRowCount(15);
  ASSERT_TRUE(grid.SortItems(1, true));
  QStringList texts;
  for (int r = 1; r < 15; ++r)
    texts << store.GetItemText(r, 1) + ':' + store.GetItemText(r, 2);
  EXPECT_EQ(texts.join(' '), "0:7 0:14 1:1 1:8 2:2 2:9 3:3 3:10 4:4 4:11 5:5 5:12 6:6 6:13");
  ASSERT_TRUE(grid.SortItems(1, false));
  texts.clear();
  for (int r = 1; r < 15; ++r)
    texts << store.GetItemText(r, 1) + ':' + store.GetItemText(r, 2);
  EXPECT_EQ(texts.join(' '), "6:6 6:13 5:5 5:12 4:4 4:11 3:3 3:10 2:2 2:9 1:1 1:8 0:7 0:14");
  // Descending order begins with remainder 6, so position 1 shows data row 6.
  EXPECT_EQ(store.GetDataRow(1), 6);
  ASSERT_TRUE(store.DeleteRow(1));  // the data rows after 6 move up
  // Position 1 would now show data row 13, the next in the order. Because data row 6 is gone, the
  // higher numbers drop by one and 13 becomes 12. The owner is then asked for row 12.
  EXPECT_EQ(store.GetDataRow(1), 12);
  EXPECT_EQ(store.GetItemText(1, 2), "12");
  store.SetSelectedRange(CellRange(2, 0, 3, 2));
  EXPECT_TRUE(store.IsCellSelected(3, 1));
  // Two rows by three columns, since this grid has no fixed column.
  EXPECT_EQ(store.GetSelectedCount(), 6);
  store.SetFocusCell(4, 1);
  // The cell is made up on request, yet its state must show the focus, which the store keeps by
  // position.
  EXPECT_TRUE(store.GetCell(4, 1)->IsFocused());
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(store.GetFocusCell(), CellId(5, 1));
  EXPECT_TRUE(store.AutoSizeColumn(1));
  EXPECT_GE(store.GetColumnWidth(1), 64);
  store.SetVirtualMode(false);
  // Back in ordinary mode the owner is no longer asked: the cells are stored ones again, empty at
  // first and open to changes.
  EXPECT_EQ(store.GetItemText(2, 1), "");
  EXPECT_TRUE(store.SetItemText(2, 1, "stored"));
}

// An editor open while its cell, its rows or the whole grid go away reports
// to nobody and leaves nothing behind.
TEST(GridControlEditing, AnOpenEditorOutlivesNothingItEdits) {
  // Held by a pointer so that the test can destroy the grid at the end while an editor is still
  // open.
  auto grid = std::make_unique<CNewGridCtrl>(nullptr, 6, 3, 1, 0);
  grid->resize(300, 200);
  grid->show();
  CGridCellStore& store = grid->Store();
  store.SetFocusCell(3, 1);
  QTest::keyClick(grid.get(), Qt::Key_A);
  ASSERT_NE(grid->GetEditor(), nullptr);
  ASSERT_TRUE(store.SetRowCount(2));  // the edited row is gone
  // A guarded pointer that becomes null when the widget is deleted. It is the only way to look at
  // the editor after Enter without touching freed memory.
  QPointer<QPlainTextEdit> editor = grid->GetEditor();
  ASSERT_FALSE(editor.isNull());
  QTest::keyClick(editor.data(), Qt::Key_Return);
  // Widgets released with deleteLater wait for the event loop, which does not run here, so their
  // deletion is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(store.GetRowCount(), 2);
  ASSERT_TRUE(store.SetRowCount(6));
  // Rows moved under an open editor: the text goes to the cell it edited.
  for (int r = 1; r < 6; ++r)
    store.SetItemText(r, 1, QString::number(9 - r));
  store.SetFocusCell(2, 1);  // "7"
  QTest::keyClick(grid.get(), Qt::Key_F2);
  ASSERT_NE(grid->GetEditor(), nullptr);
  ASSERT_TRUE(store.SortItems(1, true));    // "7" is now in row 4
  // The cell with "7" moves from row 2 to 4 by the sort and to 5 by this insertion. An editor that
  // remembered only row and column would write into the wrong cell.
  EXPECT_EQ(store.InsertRow("new", 1), 1);  // and then in row 5
  QTest::keyClicks(grid->GetEditor(), "x");
  QTest::keyClick(grid->GetEditor(), Qt::Key_Return);
  EXPECT_EQ(store.GetItemText(5, 1), "7x");
  // Row 3 now holds "5", after "new" and "4". It shows that the commit touched no other row.
  EXPECT_EQ(store.GetItemText(3, 1), "5");
  store.SetFocusCell(4, 2);
  QTest::keyClick(grid.get(), Qt::Key_B);
  ASSERT_NE(grid->GetEditor(), nullptr);
  // Destroys the grid with the edit of (4, 2) still open; nothing is committed or checked
  // afterwards, the test only has to get through it.
  grid.reset();
}

TEST(GridCells, JustificationMeasuresAndDefaults) {
  // Cells and store work without a grid widget, so these checks need no window.
  CGridCellStore store(3, 3, 1, 0);
  CNewGridCellBase* cell = store.GetCell(1, 1);
  cell->SetFormat(DT_RIGHT | DT_VCENTER);
  cell->SetJustification('C');
  // The justification replaces the whole format: the DT_VCENTER set before is gone along with
  // DT_RIGHT. A letter that is not known, such as 'x', gives the left-aligned default.
  EXPECT_EQ(cell->GetFormat(), static_cast<unsigned>(DT_CENTER));
  EXPECT_EQ(cell->GetJustification(), 'C');
  cell->SetJustification('x');
  EXPECT_EQ(cell->GetFormat(), static_cast<unsigned>(DT_LEFT));
  EXPECT_TRUE(store.SetColumnJustification(2, 'R'));
  EXPECT_EQ(store.GetColumnJustification(2), 'R');
  EXPECT_EQ(store.GetCell(0, 2)->GetJustification(), 'R');  // the header too

  // Two short lines in a 50-pixel column: two line heights and two margins.
  store.SetColumnWidth(1, 50);
  store.SetItemText(1, 1, "ab\ncd");
  cell->SetPosition(1, 1);
  const QFontMetrics metrics(cell->GetFont());
  const QSize extent = cell->GetTextExtent(cell->GetText());
  EXPECT_EQ(extent.height(), 2 * metrics.height() + 2 * cell->GetMargin());

  // Assigning a cell to itself must not clear the text before it has been copied.
  cell->Assign(*cell);
  EXPECT_EQ(cell->GetText(), "ab\ncd");
  // A default cell always reads as read-only and keeps no state.
  CGridDefaultCell* def = store.GetDefaultCell(false, false);
  def->SetState(GVIS_SELECTED);
  EXPECT_EQ(def->GetState(), static_cast<unsigned>(GVIS_READONLY));
  EXPECT_GT(def->GetWidth(), def->GetMargin());
  // A cell drawn into a rectangle without area draws nothing.
  QImage image(20, 20, QImage::Format_RGB32);
  QPainter painter(&image);
  EXPECT_FALSE(cell->Draw(painter, 1, 1, QRect(0, 0, 0, 10), true));
  EXPECT_TRUE(cell->Draw(painter, 1, 1, QRect(0, 0, 10, 10), true));
  // A cell of its own background paints it even when no erasing was asked.
  image.fill(Qt::black);
  // Left empty so that the pixel read below can only show the background and not part of a letter.
  store.SetItemText(2, 0, "");
  store.SetItemBkColour(2, 0, RGB(0, 200, 0));
  EXPECT_TRUE(store.GetCell(2, 0)->Draw(painter, 2, 0, QRect(0, 0, 10, 10), false));
  // The painter has to let go of the image before its pixels are read.
  painter.end();
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 200, 0));

  // A check box in a low row is centred; in a high one it sits 3 pixels in.
  ASSERT_TRUE(store.SetCellType<CGridCellCheck>(2, 2));
  auto* check = dynamic_cast<CGridCellCheck*>(store.GetCell(2, 2));
  QImage canvas(100, 100, QImage::Format_RGB32);
  QPainter checkPainter(&canvas);
  const int side = GridCheckBoxSide();
  check->Draw(checkPainter, 2, 2, QRect(10, 20, 80, 10), true);
  // The box may be higher than the row. With a side of 13, for example, (10 - 13) / 2 is -1 in
  // whole numbers and the top would be 19, just above the row.
  EXPECT_EQ(check->GetCheckPlacement().top(), 20 + (10 - side) / 2);
  check->Draw(checkPainter, 2, 2, QRect(10, 20, 80, 60), true);
  // The row's corner (10, 20) moved in by 3 both ways.
  EXPECT_EQ(check->GetCheckPlacement().topLeft(), QPoint(13, 23));
}

// Automatic widths swap a wrapped cell's measure when it is higher than
// wide, and hold it to 400.
TEST(GridCells, AutomaticWidthSwapsTallCells) {
  CGridCellStore store(3, 2, 1, 0);
  // Narrow enough for the eight letters of row 2 to wrap into a cell higher than wide, which is
  // the condition asserted below.
  store.SetColumnWidth(1, 30);
  store.SetItemText(0, 1, "h");  // an empty cell would measure as the default cell
  store.SetItemText(1, 1, "x");
  store.SetItemText(2, 1, "a b c d e f g h");
  CNewGridCellBase* cell = store.GetCell(2, 1);
  const QSize measured = cell->GetTextExtentInCell();
  ASSERT_GT(measured.height(), measured.width());
  ASSERT_TRUE(store.AutoSizeColumn(1));
  // The measured height serves as the width, first held to 400 and then to the usual limits of 64
  // and 1000.
  EXPECT_EQ(store.GetColumnWidth(1), std::clamp(std::min(measured.height(), 400), 64, 1000));
  store.SetColumnWidth(1, 30);
  QString tall;
  for (int i = 0; i < 80; ++i)
    tall += QStringLiteral("w ");
  store.SetItemText(2, 1, tall);
  ASSERT_TRUE(store.AutoSizeColumn(1));
  // The 80 words wrap into a cell much higher than 400, so the special limit takes hold long
  // before the general one of 1000.
  EXPECT_EQ(store.GetColumnWidth(1), 400);
  EXPECT_TRUE(store.AutoSizeRow(0));
  const int tallest = std::max(store.GetCell(0, 0)->GetTextExtentInCell().height(),
                               store.GetCell(0, 1)->GetTextExtentInCell().height());
  // A row takes the height of its tallest cell, but not less than 20.
  EXPECT_EQ(store.GetRowHeight(0), std::max(20, tallest));
  EXPECT_FALSE(store.AutoSizeColumn(5));
  // Width 0 hides the column, and fitting it must not bring it back into view.
  store.SetColumnWidth(0, 0);
  EXPECT_FALSE(store.AutoSizeColumn(0));  // a hidden column stays hidden
}

}  // namespace grid_control_test
