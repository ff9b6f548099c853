// The grid control's cell store, kept apart from its window: counts, fixed rows
// and columns, row heights and column widths, the cells, the focus cell and the
// selection, sorting and automatic sizing. It runs headless; the window
// (CNewGridCtrl) paints it and turns input into calls on it.
#pragma once

#include "controls/grid/GridCells.h"
#include "controls/grid/GridTypes.h"

#include <QSet>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// Negative, 0 or positive, as the first cell sorts before, with or after the second.
using GridCompareFunction = int (*)(const CNewGridCellBase* a, const CNewGridCellBase* b, std::intptr_t data);
// The same for two data rows of a grid in virtual mode, by a column.
using GridVirtualCompareFunction = int (*)(int dataRowA, int dataRowB, int col, std::intptr_t data);

// What a grid in virtual mode asks its owner for one cell: row is the data
// row (through the row order), col the column; the owner fills in the rest.
struct GridDispInfo {
  int row = -1;
  int col = -1;
  unsigned state = 0;
  unsigned format = 0;
  int image = -1;
  COLORREF backColor = CLR_DEFAULT;
  COLORREF textColor = CLR_DEFAULT;
  std::intptr_t data = 0;
  std::optional<QFont> font;
  int margin = -1;
  QString text;
};

class CGridCellStore {
public:
  // Counts are applied as SetRowCount, SetColumnCount, SetFixedRowCount and
  // SetFixedColumnCount would (so bounded the same way).
  explicit CGridCellStore(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CGridCellStore();
  CGridCellStore(const CGridCellStore&) = delete;
  CGridCellStore& operator=(const CGridCellStore&) = delete;

  // ---- Counts. A negative count or one past the bounds (kGridMaxRows,
  // kGridMaxColumns, kGridMaxCells in all) is refused: false, nothing changed.
  bool SetRowCount(int rows);
  bool SetColumnCount(int cols);
  bool SetFixedRowCount(int fixedRows);
  bool SetFixedColumnCount(int fixedCols);
  [[nodiscard]] int GetRowCount() const { return m_rows; }
  [[nodiscard]] int GetColumnCount() const { return m_cols; }
  [[nodiscard]] int GetFixedRowCount() const { return m_fixedRows; }
  [[nodiscard]] int GetFixedColumnCount() const { return m_fixedCols; }
  // Inserts before row (at the end for -1); the first cell takes the heading.
  // The new row's index, or -1 when refused.
  int InsertRow(const QString& heading, int row = -1);
  int InsertColumn(const QString& heading, int col = -1);
  bool DeleteRow(int row);
  bool DeleteColumn(int col);
  void DeleteAllItems();

  // ---- Virtual mode: no cells are stored; each cell is asked of the owner
  // (onGetDispInfo) when it is needed, through the row order, which sorting
  // rearranges. Switching clears the grid. Cells cannot be edited in place
  // and setters of cell contents are refused.
  void SetVirtualMode(bool on);
  [[nodiscard]] bool GetVirtualMode() const { return m_virtual; }
  std::function<void(GridDispInfo& info)> onGetDispInfo;
  // Told the range about to be fetched, and all -1 when the fetching is done.
  std::function<void(const CellRange& range)> onCacheHint;
  void CacheHint(const CellRange& range) const {
    if (m_virtual && onCacheHint)
      onCacheHint(range);
  }
  void SetVirtualCompareFunction(GridVirtualCompareFunction compare) { m_virtualCompare = compare; }
  // The data row shown in a row (the row itself outside virtual mode); -1 out of range.
  [[nodiscard]] int GetDataRow(int row) const;

  // ---- Cells
  // In virtual mode one shared cell, valid until the next call.
  [[nodiscard]] CNewGridCellBase* GetCell(int row, int col) const;
  // Replaces the cell by one of class T that takes over its contents.
  template <class T>
  bool SetCellType(int row, int col) {
    if (!IsValid(row, col))
      return false;
    auto cell = std::make_unique<T>();
    return ReplaceCell(row, col, std::move(cell));
  }
  [[nodiscard]] QString GetItemText(int row, int col) const;
  bool SetItemText(int row, int col, const QString& text);
  [[nodiscard]] unsigned GetItemState(int row, int col) const;
  bool SetItemState(int row, int col, unsigned state);
  bool SetItemData(int row, int col, std::intptr_t data);
  bool SetItemBkColour(int row, int col, COLORREF color);
  bool SetItemFgColour(int row, int col, COLORREF color);
  bool SetItemFormat(int row, int col, unsigned format);
  [[nodiscard]] bool IsCellEditable(int row, int col) const;
  [[nodiscard]] bool IsValid(int row, int col) const {
    return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
  }
  [[nodiscard]] bool IsValid(const CellId& cell) const { return IsValid(cell.row, cell.col); }
  [[nodiscard]] bool IsValid(const CellRange& range) const {
    return range.IsValid() && range.maxRow < m_rows && range.maxCol < m_cols;
  }
  // Row or column -1: the whole grid; clearing the grid's flag clears every cell's.
  void SetModified(bool modified = true, int row = -1, int col = -1);
  [[nodiscard]] bool GetModified(int row = -1, int col = -1) const;

  // ---- Whole columns, rows and check boxes
  bool SetColumnJustification(int col, char letter);
  [[nodiscard]] char GetColumnJustification(int col) const;
  [[nodiscard]] bool GetCheck(int row, int col) const;
  void SetCheck(int row, int col, bool checked);
  [[nodiscard]] bool IsCheckCell(int row, int col) const;
  [[nodiscard]] QString GetRowText(int row, int firstCol, const QString& separator) const;
  // "24,64,120": the widths from the first column on; "" without such columns.
  [[nodiscard]] QString GetColumnWidthsText(int firstCol) const;

  // ---- Sizes (pixels). Out of range gives -1; a negative size is refused and
  // one past kGridMaxSize is held to it.
  [[nodiscard]] int GetRowHeight(int row) const;
  [[nodiscard]] int GetColumnWidth(int col) const;
  bool SetRowHeight(int row, int height);
  bool SetColumnWidth(int col, int width);
  [[nodiscard]] int GetFixedRowHeight() const;
  [[nodiscard]] int GetFixedColumnWidth() const;
  [[nodiscard]] std::int64_t GetVirtualHeight() const;
  [[nodiscard]] std::int64_t GetVirtualWidth() const;
  // Offset of a row's top from row 0's (of a column's left edge); the row
  // count gives the virtual height.
  [[nodiscard]] std::int64_t RowOffset(int row) const;
  [[nodiscard]] std::int64_t ColumnOffset(int col) const;
  // The row whose span holds the offset from row 0 (-1 past the end).
  [[nodiscard]] int RowAtOffset(std::int64_t offset) const;
  [[nodiscard]] int ColumnAtOffset(std::int64_t offset) const;
  // Style bit 0: include the fixed rows; bit 1: the data rows.
  bool AutoSizeColumn(int col, int style = -1);
  bool AutoSizeRow(int row);
  void AutoSizeColumns(int style = -1);
  void AutoSizeRows();

  // ---- Default cells and options
  [[nodiscard]] CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol);
  [[nodiscard]] const CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;
  // Gives the font to all four default cells.
  void SetFont(const QFont& font);
  struct Options {
    int gridLines = GVL_BOTH;
    bool editable = true;
    bool listMode = false;
    bool singleRowSelection = false;
    bool singleColSelection = false;
    bool enableSelection = true;
    bool fixedColumnSelection = true;
    bool fixedRowSelection = true;
    bool sortOnHeaderClick = false;
    bool handleTab = true;
    bool allowColumnHide = true;
    bool allowRowHide = true;
    bool trackFocusCell = true;
    bool frameFocusCell = true;
    int autoSizeStyle = 3;
    bool allowColumnResize = true;
    bool allowRowResize = true;
    bool leaveOnTab = false;
    bool selectRowsFromColumn0 = false;
    COLORREF gridLineColor = RGB(0xC0, 0xC0, 0xC0);
  };
  Options options;
  void SetListMode(bool on);

  // ---- Focus and selection
  [[nodiscard]] CellId GetFocusCell() const { return m_focus; }
  // Returns the previous focus cell; a row or column other than -1 is raised
  // to the first non-fixed one.
  CellId SetFocusCell(int row, int col);
  [[nodiscard]] CellId GetSelectionStart() const { return m_selectionStart; }
  void SetSelectionStart(const CellId& cell) { m_selectionStart = cell; }
  // Selects (or deselects) the range; with keepPrevious, the cells of the
  // previous selection (kept while Ctrl drags) stay selected.
  void SetSelectedRange(const CellRange& range, bool select = true, bool keepPrevious = false);
  void SelectAllCells();
  void SelectRows(const CellId& cell, bool select = true);
  void SelectColumns(const CellId& cell, bool select = true);
  void SelectCells(const CellId& cell, bool select = true);
  void SelectRow(int row, bool select = true) { SelectRows(CellId(row, 0), select); }
  void ClearSelection() { SetSelectedRange(CellRange(), true, false); }
  // Empties the previous selection, deselects everything and clears the focus cell.
  void ResetSelectedRange();
  // Keeps the current selection as the previous one (Ctrl held at a press).
  void KeepSelectionAsPrevious() { m_previousSelection = m_selection; }
  void ForgetPreviousSelection() { m_previousSelection.clear(); }
  [[nodiscard]] bool IsCellSelected(int row, int col) const;
  [[nodiscard]] CellRange GetSelectedCellRange() const;
  [[nodiscard]] int GetSelectedCount() const { return static_cast<int>(m_selection.size()); }
  // Rows of 1 or more whose first (or second) column cell is selected, counted
  // from the row after the header row.
  int GetSelectedRows(std::vector<unsigned>& rows) const;
  int GetSelectedColumnsInRow(std::vector<unsigned>& cols, int row) const;

  // ---- Sorting: stable (rows that compare equal keep their order), from the
  // first non-fixed row to the last.
  bool SortItems(int col, bool ascending, std::intptr_t data = 0);
  bool SortItems(GridCompareFunction compare, int col, bool ascending, std::intptr_t data = 0);
  void SetCompareFunction(GridCompareFunction compare) { m_compare = compare; }
  [[nodiscard]] int GetSortColumn() const { return m_sortColumn; }
  [[nodiscard]] bool GetSortAscending() const { return m_sortAscending; }
  void SetSortColumn(int col) { m_sortColumn = col; }
  // The comparison of two cells' texts; 0 when either is missing.
  static int CompareCellTexts(const CNewGridCellBase* a, const CNewGridCellBase* b, std::intptr_t data);

  // Asks the window to repaint one cell.
  void InvalidateCellRect(int row, int col) const;

  // ---- The window, when there is one
  [[nodiscard]] QWidget* GetWindow() const { return m_window; }
  void SetWindow(QWidget* window) { m_window = window; }
  // Called when a cell needs repainting, and when the whole grid does
  // (counts, sizes, sorting); the window repaints.
  std::function<void(int row, int col)> onCellChanged;
  std::function<void()> onLayoutChanged;
  // The window opens the in-place editor over a cell.
  std::function<CNewInPlaceEdit*(CNewGridCell& cell, int row, int col, const QRect& rect, int firstChar)>
      createEditor;

private:
  using Row = std::vector<std::unique_ptr<CNewGridCellBase>>;
  std::unique_ptr<CNewGridCellBase> CreateCell(int row, int col);
  bool ReplaceCell(int row, int col, std::unique_ptr<CNewGridCellBase> cell);
  void ApplyFixedState(int row, int col, CNewGridCellBase& cell) const;
  void RefreshFixedStates();
  void NotifyLayout() const;
  bool FitsCells(std::int64_t rows, std::int64_t cols) const;
  static std::uint64_t SelectionKey(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
  }
  void SetCellSelected(int row, int col, bool selected);
  void RebuildOffsets() const;
  bool SortVirtualRows(int col, bool ascending, std::intptr_t data);

  int m_rows = 0;
  int m_cols = 0;
  int m_fixedRows = 0;
  int m_fixedCols = 0;
  std::vector<Row> m_cells;
  std::vector<int> m_rowHeights;
  std::vector<int> m_colWidths;
  mutable std::vector<std::int64_t> m_rowOffsets;  // prefix sums, rows + 1 entries
  mutable std::vector<std::int64_t> m_colOffsets;
  mutable bool m_offsetsStale = true;
  CGridDefaultCell m_defaultCells[4];  // ordinary, fixed row, fixed column, both
  CellId m_focus;
  CellId m_selectionStart;
  QSet<std::uint64_t> m_selection;
  QSet<std::uint64_t> m_previousSelection;
  bool m_modified = false;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  GridCompareFunction m_compare = nullptr;
  GridVirtualCompareFunction m_virtualCompare = nullptr;
  bool m_virtual = false;
  std::vector<int> m_rowOrder;         // virtual mode: the data row of every row
  mutable CNewGridCell m_virtualCell;  // virtual mode: the cell GetCell fills
  QWidget* m_window = nullptr;
};
