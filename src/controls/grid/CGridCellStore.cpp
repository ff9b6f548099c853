// The grid's cell store: counts and cells, sizes, focus and selection,
// sorting and automatic sizing.
#include "controls/grid/CGridCellStore.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <new>
#include <numeric>

namespace {

// Keeps a grid's rows, sizes, focus, selection and sort order, and tells the window through two
// callbacks when a cell or the layout has changed. In stored mode each cell is an object of its
// own; in virtual mode GetCell fills one shared cell from the owner's answer, asked for through a
// table of row numbers. Changes to counts and sizes mark the pixel offsets stale, and the next
// position query rebuilds them. The selection set and the cells' selected flags must change
// together. Sorting moves rows, so it drops focus and selection first.
COLORREF GridStoreColour(const QColor& colour) {
  return RGB(colour.red(), colour.green(), colour.blue());
}

// Orders the entries by a merge of runs that asks only "does b sort before
// a": stable for equal keys, and never leaves its arrays whatever a caller's
// comparison answers (the standard sorts assume a strict weak ordering and
// may run past the ends when a comparison breaks it).
void StableMergeOrder(std::vector<int>& order, const std::function<bool(int, int)>& before) {
  const int count = static_cast<int>(order.size());
  std::vector<int> buffer(order.size());
  // Runs of 1, then 2, then 4 entries are merged in pairs until one run covers everything. With 5
  // entries and width 2, the run at 4 has no partner: mid and hi both become 5, and it is copied
  // as it is.
  for (int width = 1; width < count; width *= 2) {
    for (int lo = 0; lo < count; lo += 2 * width) {
      const int mid = std::min(lo + width, count);
      const int hi = std::min(lo + 2 * width, count);
      int i = lo;
      int j = mid;
      int k = lo;
      // The right run goes first only if its entry sorts strictly before the left one; on a tie
      // the left entry is taken, which keeps equal keys in their old order.
      while (i < mid && j < hi)
        buffer[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid)
        buffer[k++] = order[i++];
      while (j < hi)
        buffer[k++] = order[j++];
    }
    order.swap(buffer);
  }
}

}  // namespace

// The default cells are set up first because SetRowCount and SetColumnCount take the initial sizes
// from them. Setting the counts marks the grid as modified, so the flag is taken back at the end:
// a new grid starts unmodified.
CGridCellStore::CGridCellStore(int rows, int cols, int fixedRows, int fixedCols) {
  const QPalette palette = QGuiApplication::palette();
  const COLORREF text = GridStoreColour(palette.color(QPalette::WindowText));
  for (int i = 0; i < 4; ++i) {
    CGridDefaultCell& def = m_defaultCells[i];
    def.SetGrid(this);
    def.SetTextColor(text);
    def.SetBackColor(GridStoreColour(palette.color(i == 0 ? QPalette::Base : QPalette::Button)));
  }
  SetRowCount(rows);
  SetColumnCount(cols);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
  m_selection.clear();
  m_previousSelection.clear();
  m_modified = false;
}

CGridCellStore::~CGridCellStore() = default;

// ---- Counts

bool CGridCellStore::FitsCells(std::int64_t rows, std::int64_t cols) const {
  // A virtual grid stores no cells, only its sizes and row order.
  return rows >= 0 && cols >= 0 && rows <= kGridMaxRows && cols <= kGridMaxColumns &&
         (m_virtual || rows * cols <= kGridMaxCells);
}

std::unique_ptr<CNewGridCellBase> CGridCellStore::CreateCell(int row, int col) {
  auto cell = std::make_unique<CNewGridCell>();
  cell->SetGrid(this);
  cell->SetPosition(row, col);
  ApplyFixedState(row, col, *cell);
  cell->SetFormat(cell->GetDefaultCell()->GetFormat());
  return cell;
}

// The three fixed flags are cleared and set anew from the position, while the other state bits
// stay. A cell in both a fixed row and a fixed column ends up with all three.
void CGridCellStore::ApplyFixedState(int row, int col, CNewGridCellBase& cell) const {
  unsigned state = cell.GetState() & ~(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  if (row < m_fixedRows)
    state |= GVIS_FIXED | GVIS_FIXEDROW;
  if (col < m_fixedCols)
    state |= GVIS_FIXED | GVIS_FIXEDCOL;
  cell.SetState(state);
}

// Has to follow a change of the fixed counts or a shift of rows or columns, since stored cells
// carry their own position and flags. Virtual cells get both afresh in GetCell, so there is
// nothing to renew.
void CGridCellStore::RefreshFixedStates() {
  if (m_virtual)
    return;
  for (int r = 0; r < m_rows; ++r)
    for (int c = 0; c < m_cols; ++c) {
      CNewGridCellBase& cell = *m_cells[r][c];
      const unsigned before = cell.GetState() & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
      cell.SetPosition(r, c);
      ApplyFixedState(r, c, cell);
      // A cell that crossed the fixed border drops its own colours for the defaults; cells that
      // stayed on their side keep theirs.
      if ((cell.GetState() & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL)) != before) {
        cell.SetTextColor(CLR_DEFAULT);
        cell.SetBackColor(CLR_DEFAULT);
      }
    }
}

// False with nothing changed for a count that doesn't fit, and false too when memory ran out while
// growing; then the grid holds the rows that could be made. Added rows go to the end with the
// default height.
bool CGridCellStore::SetRowCount(int rows) {
  if (!FitsCells(rows, m_cols))
    return false;
  if (rows == m_rows)
    return true;
  m_fixedRows = std::min(m_fixedRows, rows);
  if (m_focus.row >= rows)
    m_focus = CellId();
  if (m_selectionStart.row >= rows)
    m_selectionStart = CellId();
  if (rows < m_rows) {
    for (int r = rows; r < m_rows; ++r)
      for (int c = 0; c < m_cols; ++c)
        m_selection.remove(SelectionKey(r, c));
    m_cells.resize(rows);
  }
  const int height = m_defaultCells[0].GetHeight();
  if (m_virtual) {
    m_rowHeights.resize(rows, height);
    m_rowOrder.resize(rows);
    std::iota(m_rowOrder.begin(), m_rowOrder.end(), 0);
    m_rows = rows;
    m_offsetsStale = true;
    SetModified(true);
    NotifyLayout();
    return true;
  }
  if (rows < m_rows) {
    m_rowHeights.resize(rows);
    m_rows = rows;
  }
  bool grown = true;
  try {
    // One row at a time: memory that runs out keeps the rows made so far.
    m_cells.reserve(rows);
    m_rowHeights.reserve(rows);
    for (int r = m_rows; r < rows; ++r) {
      Row row;
      row.reserve(m_cols);
      for (int c = 0; c < m_cols; ++c)
        row.push_back(CreateCell(r, c));
      m_cells.push_back(std::move(row));
      m_rowHeights.push_back(height);
      // Counted only when the cells and the height are both in place, so m_rows is the right
      // length to fall back to if a later row fails.
      m_rows = r + 1;
    }
  } catch (const std::bad_alloc&) {
    m_cells.resize(m_rows);
    grown = false;
  }
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return grown;
}

// Columns are added across the rows one row at a time, so running out of memory can leave rows of
// unequal length; the handler below evens them out, and the result is then false.
bool CGridCellStore::SetColumnCount(int cols) {
  if (!FitsCells(m_rows, cols))
    return false;
  if (cols == m_cols)
    return true;
  m_fixedCols = std::min(m_fixedCols, cols);
  if (m_focus.col >= cols)
    m_focus = CellId();
  if (m_selectionStart.col >= cols)
    m_selectionStart = CellId();
  if (cols < m_cols) {
    for (int r = 0; r < m_rows; ++r)
      for (int c = cols; c < m_cols; ++c)
        m_selection.remove(SelectionKey(r, c));
  }
  const int width = m_defaultCells[2].GetWidth();
  bool grown = true;
  try {
    for (std::size_t r = 0; r < m_cells.size(); ++r) {  // none in virtual mode
      Row& row = m_cells[r];
      row.resize(std::min<std::size_t>(row.size(), cols));
      row.reserve(cols);
      for (int c = static_cast<int>(row.size()); c < cols; ++c)
        row.push_back(CreateCell(static_cast<int>(r), c));
    }
    m_colWidths.resize(cols, width);
  } catch (const std::bad_alloc&) {
    // Rows hold the same number of cells again: as many as the shortest.
    std::size_t common = cols;
    // Going from 3 to 6 columns, if row 0 reached 6 and row 1 stopped at 4 while row 2 still has
    // 3, the shortest gives 3 and the others are cut to it.
    for (const Row& row : m_cells)
      common = std::min(common, row.size());
    for (Row& row : m_cells)
      row.resize(common);
    cols = static_cast<int>(common);
    m_colWidths.resize(cols, width);
    grown = false;
  }
  m_cols = cols;
  m_fixedCols = std::min(m_fixedCols, cols);
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return grown;
}

// A fixed count above the row count makes the grid grow to hold it. The focus can't stay on a cell
// that turns fixed, so it is removed while the old count still applies.
bool CGridCellStore::SetFixedRowCount(int fixedRows) {
  if (fixedRows < 0 || fixedRows > kGridMaxRows)
    return false;
  if (fixedRows == m_fixedRows)
    return true;
  ClearSelection();
  if (fixedRows > m_rows && !SetRowCount(fixedRows))
    return false;
  if (m_focus.row >= 0 && m_focus.row < fixedRows)
    SetFocusCell(-1, -1);
  m_fixedRows = fixedRows;
  RefreshFixedStates();
  NotifyLayout();
  return true;
}

bool CGridCellStore::SetFixedColumnCount(int fixedCols) {
  if (fixedCols < 0 || fixedCols > kGridMaxColumns)
    return false;
  if (fixedCols == m_fixedCols)
    return true;
  if (fixedCols > m_cols && !SetColumnCount(fixedCols))
    return false;
  if (m_focus.col >= 0 && m_focus.col < fixedCols)
    SetFocusCell(-1, -1);
  ClearSelection();
  m_fixedCols = fixedCols;
  RefreshFixedStates();
  NotifyLayout();
  return true;
}

// Gives the index of the new row, or -1 when refused; row -1 appends. A virtual grid refuses
// because it holds no cells to insert among.
int CGridCellStore::InsertRow(const QString& heading, int row) {
  if (m_virtual || !FitsCells(std::int64_t{m_rows} + 1, m_cols) || row < -1 || row > m_rows)
    return -1;
  if (row == -1)
    row = m_rows;
  ClearSelection();
  Row cells;
  cells.reserve(m_cols);
  for (int c = 0; c < m_cols; ++c)
    cells.push_back(CreateCell(row, c));
  m_cells.insert(m_cells.begin() + row, std::move(cells));
  m_rowHeights.insert(m_rowHeights.begin() + row, m_defaultCells[0].GetHeight());
  ++m_rows;
  // A row inserted among the fixed rows is a fixed row.
  if (row < m_fixedRows)
    ++m_fixedRows;
  if (m_focus.row >= row)
    ++m_focus.row;
  // With 2 fixed rows, inserting at 1 makes 3 of them, while inserting at 2 leaves 2 and the new
  // row scrolls. The rows further down also get their new positions here.
  RefreshFixedStates();
  if (m_cols > 0)
    m_cells[row][0]->SetText(heading);
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return row;
}

// Works across the rows as InsertRow does down them: a column inserted among the fixed ones widens
// the fixed part, and the focus moves right with its cell. Marking the grid as modified also drops
// the sort column, whose index might no longer fit.
int CGridCellStore::InsertColumn(const QString& heading, int col) {
  if (m_virtual || !FitsCells(m_rows, std::int64_t{m_cols} + 1) || col < -1 || col > m_cols)
    return -1;
  if (col == -1)
    col = m_cols;
  ClearSelection();
  for (int r = 0; r < m_rows; ++r)
    m_cells[r].insert(m_cells[r].begin() + col, CreateCell(r, col));
  m_colWidths.insert(m_colWidths.begin() + col, m_defaultCells[2].GetWidth());
  ++m_cols;
  if (col < m_fixedCols)
    ++m_fixedCols;
  if (m_focus.col >= col)
    ++m_focus.col;
  RefreshFixedStates();
  if (m_rows > 0)
    m_cells[0][col]->SetText(heading);
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return col;
}

bool CGridCellStore::DeleteRow(int row) {
  if (row < 0 || row >= m_rows)
    return false;
  ClearSelection();
  if (m_virtual) {
    // The data rows after the deleted one move up by one.
    const int removed = m_rowOrder[row];
    m_rowOrder.erase(m_rowOrder.begin() + row);
    // Row order 2, 0, 1 with row 1 deleted: data row 0 goes, leaving 2, 1, which become 1, 0. The
    // numbers stay without gaps and still index the owner's rows.
    for (int& entry : m_rowOrder)
      if (entry > removed)
        --entry;
  } else {
    m_cells.erase(m_cells.begin() + row);
  }
  m_rowHeights.erase(m_rowHeights.begin() + row);
  --m_rows;
  if (row < m_fixedRows)
    --m_fixedRows;
  if (m_focus.row == row)
    m_focus = CellId();
  else if (m_focus.row > row)
    --m_focus.row;
  m_selectionStart = CellId();
  RefreshFixedStates();
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return true;
}

bool CGridCellStore::DeleteColumn(int col) {
  if (col < 0 || col >= m_cols)
    return false;
  ClearSelection();
  for (Row& cells : m_cells)
    cells.erase(cells.begin() + col);
  m_colWidths.erase(m_colWidths.begin() + col);
  --m_cols;
  if (col < m_fixedCols)
    --m_fixedCols;
  if (m_focus.col == col)
    m_focus = CellId();
  else if (m_focus.col > col)
    --m_focus.col;
  m_selectionStart = CellId();
  if (m_sortColumn == col)
    m_sortColumn = -1;
  else if (m_sortColumn > col)
    --m_sortColumn;
  RefreshFixedStates();
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
  return true;
}

// Resets the focus and the anchor directly, because the cells that carried the flags are already
// gone. Default cells, options and callbacks stay.
void CGridCellStore::DeleteAllItems() {
  m_selection.clear();
  m_previousSelection.clear();
  m_rowHeights.clear();
  m_colWidths.clear();
  m_cells.clear();
  m_rowOrder.clear();
  m_focus = CellId();
  m_selectionStart = CellId();
  m_rows = m_cols = m_fixedRows = m_fixedCols = 0;
  m_offsetsStale = true;
  SetModified(true);
  NotifyLayout();
}

// ---- Cells

CNewGridCellBase* CGridCellStore::GetCell(int row, int col) const {
  // In virtual mode the result points to one shared cell that the next GetCell call fills anew, so
  // two virtual cells can't be held side by side, and flags written to one are not kept.
  if (!IsValid(row, col))
    return nullptr;
  if (!m_virtual)
    return m_cells[row][col].get();
  // The shared cell takes its kind's defaults, the state the grid keeps, and
  // what the owner answers.
  CNewGridCell& cell = m_virtualCell;
  cell.Reset();
  cell.SetGrid(const_cast<CGridCellStore*>(this));
  cell.SetPosition(row, col);
  unsigned state = 0;
  if (m_selection.contains(SelectionKey(row, col)))
    state |= GVIS_SELECTED;
  if (row < m_fixedRows)
    state |= GVIS_FIXED | GVIS_FIXEDROW;
  if (col < m_fixedCols)
    state |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (m_focus == CellId(row, col))
    state |= GVIS_FOCUSED;
  const CGridDefaultCell& def = *GetDefaultCell(row < m_fixedRows, col < m_fixedCols);
  GridDispInfo info;
  // The owner is asked by its own row number, which can differ from the shown row after a sort;
  // the column is passed as shown.
  info.row = m_rowOrder[row];
  info.col = col;
  info.state = state;
  info.format = def.GetFormat();
  info.backColor = def.GetBackColor();
  info.textColor = def.GetTextColor();
  info.margin = def.GetMargin();
  // The answer starts out with the kind's defaults and the grid's own state, so the owner fills in
  // just what differs, and without a callback those values stand.
  if (onGetDispInfo)
    onGetDispInfo(info);
  cell.SetState(info.state);
  cell.SetFormat(info.format);
  cell.SetImage(info.image);
  cell.SetBackColor(info.backColor);
  cell.SetTextColor(info.textColor);
  cell.SetData(info.data);
  cell.SetFont(info.font);
  cell.SetMargin(info.margin);
  cell.SetText(info.text);
  return &cell;
}

void CGridCellStore::SetVirtualMode(bool on) {
  if (on == m_virtual)
    return;
  const int rows = m_rows;
  const int cols = m_cols;
  const int fixedRows = m_fixedRows;
  const int fixedCols = m_fixedCols;
  DeleteAllItems();
  m_virtual = on;
  m_sortColumn = -1;
  // The counts come back as far as the new mode holds them.
  if (SetRowCount(rows) && SetColumnCount(cols)) {
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
  }
  m_modified = false;
}

int CGridCellStore::GetDataRow(int row) const {
  if (row < 0 || row >= m_rows)
    return -1;
  return m_virtual ? m_rowOrder[row] : row;
}

bool CGridCellStore::ReplaceCell(int row, int col, std::unique_ptr<CNewGridCellBase> cell) {
  CNewGridCellBase* old = GetCell(row, col);
  if (m_virtual || !old || !cell)
    return false;
  // Has to come before the move into the slot, which destroys the old cell.
  cell->Assign(*old);
  cell->SetGrid(this);
  cell->SetPosition(row, col);
  m_cells[row][col] = std::move(cell);
  InvalidateCellRect(row, col);
  return true;
}

QString CGridCellStore::GetItemText(int row, int col) const {
  const CNewGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetText() : QString();
}

// Marks the cell and the grid as modified and, in the sorted column, drops the sort mark, as the
// new text may break the order.
bool CGridCellStore::SetItemText(int row, int col, const QString& text) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (m_virtual || !cell)
    return false;
  cell->SetText(text);
  SetModified(true, row, col);
  InvalidateCellRect(row, col);
  return true;
}

unsigned CGridCellStore::GetItemState(int row, int col) const {
  const CNewGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetState() : 0;
}

bool CGridCellStore::SetItemState(int row, int col, unsigned state) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (!cell)
    return false;
  // The set is what GetSelectedCellRange and virtual cells read, so it is updated even where the
  // state itself can't be stored; a virtual grid answers false all the same.
  if (state & GVIS_SELECTED)
    m_selection.insert(SelectionKey(row, col));
  else
    m_selection.remove(SelectionKey(row, col));
  if (m_virtual) {
    InvalidateCellRect(row, col);
    return false;
  }
  cell->SetState(state);
  InvalidateCellRect(row, col);
  return true;
}

bool CGridCellStore::SetItemData(int row, int col, std::intptr_t data) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (m_virtual || !cell)
    return false;
  cell->SetData(data);
  return true;
}

bool CGridCellStore::SetItemBkColour(int row, int col, COLORREF color) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (m_virtual || !cell)
    return false;
  cell->SetBackColor(color);
  InvalidateCellRect(row, col);
  return true;
}

bool CGridCellStore::SetItemFgColour(int row, int col, COLORREF color) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (m_virtual || !cell)
    return false;
  cell->SetTextColor(color);
  InvalidateCellRect(row, col);
  return true;
}

bool CGridCellStore::SetItemFormat(int row, int col, unsigned format) {
  CNewGridCellBase* cell = GetCell(row, col);
  if (m_virtual || !cell)
    return false;
  cell->SetFormat(format);
  InvalidateCellRect(row, col);
  return true;
}

bool CGridCellStore::IsCellEditable(int row, int col) const {
  const CNewGridCellBase* cell = GetCell(row, col);
  return options.editable && !m_virtual && cell && !cell->IsReadOnly();
}

void CGridCellStore::SetModified(bool modified, int row, int col) {
  if (col < 0 || col == m_sortColumn)
    m_sortColumn = -1;
  if (row >= 0 && col >= 0) {
    if (CNewGridCellBase* cell = GetCell(row, col)) {
      if (modified) {
        cell->SetState(cell->GetState() | GVIS_MODIFIED);
        m_modified = true;
      } else {
        cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
      }
    }
  } else {
    m_modified = modified;
  }
  // With the grid's flag down, no cell may keep its own. This walks over every stored cell.
  if (!m_modified)
    for (Row& cells : m_cells)
      for (auto& cell : cells)
        cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
}

bool CGridCellStore::GetModified(int row, int col) const {
  if (row >= 0 && col >= 0) {
    const CNewGridCellBase* cell = GetCell(row, col);
    return cell && cell->IsModified();
  }
  return m_modified;
}

// ---- Whole columns, rows and check boxes

bool CGridCellStore::SetColumnJustification(int col, char letter) {
  if (m_virtual || col < 0 || col >= m_cols)
    return false;
  for (int r = 0; r < m_rows; ++r)
    m_cells[r][col]->SetJustification(letter);
  NotifyLayout();
  return true;
}

char CGridCellStore::GetColumnJustification(int col) const {
  const CNewGridCellBase* cell = GetCell(0, col);
  return cell ? cell->GetJustification() : '\0';
}

bool CGridCellStore::GetCheck(int row, int col) const {
  const auto* cell = dynamic_cast<const CGridCellCheck*>(GetCell(row, col));
  return cell && cell->GetCheck();
}

void CGridCellStore::SetCheck(int row, int col, bool checked) {
  if (auto* cell = dynamic_cast<CGridCellCheck*>(GetCell(row, col)))
    cell->SetCheck(checked);
}

bool CGridCellStore::IsCheckCell(int row, int col) const {
  return dynamic_cast<const CGridCellCheck*>(GetCell(row, col)) != nullptr;
}

QString CGridCellStore::GetRowText(int row, int firstCol, const QString& separator) const {
  if (firstCol < 0 || firstCol >= m_cols || row < 0 || row >= m_rows)
    return {};
  QStringList texts;
  for (int c = firstCol; c < m_cols; ++c)
    texts << GetItemText(row, c);
  return texts.join(separator);
}

QString CGridCellStore::GetColumnWidthsText(int firstCol) const {
  if (firstCol < 0 || firstCol >= m_cols)
    return {};
  QString text;
  for (int c = firstCol; c < m_cols; ++c)
    text += QString::number(m_colWidths[c]) + QLatin1Char(',');
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

// ---- Sizes

int CGridCellStore::GetRowHeight(int row) const {
  return row >= 0 && row < m_rows ? m_rowHeights[row] : -1;
}

int CGridCellStore::GetColumnWidth(int col) const {
  return col >= 0 && col < m_cols ? m_colWidths[col] : -1;
}

bool CGridCellStore::SetRowHeight(int row, int height) {
  if (row < 0 || row >= m_rows || height < 0)
    return false;
  m_rowHeights[row] = std::min(height, kGridMaxSize);
  m_offsetsStale = true;
  NotifyLayout();
  return true;
}

bool CGridCellStore::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_cols || width < 0)
    return false;
  m_colWidths[col] = std::min(width, kGridMaxSize);
  m_offsetsStale = true;
  NotifyLayout();
  return true;
}

// Running sums with one entry more than there are rows or columns: heights 20, 0 and 30 give 0,
// 20, 20, 50, the last being the total. Whoever changes a size or a count must set m_offsetsStale,
// or lookups keep using the old sums.
void CGridCellStore::RebuildOffsets() const {
  if (!m_offsetsStale)
    return;
  m_rowOffsets.assign(m_rows + 1, 0);
  for (int r = 0; r < m_rows; ++r)
    m_rowOffsets[r + 1] = m_rowOffsets[r] + m_rowHeights[r];
  m_colOffsets.assign(m_cols + 1, 0);
  for (int c = 0; c < m_cols; ++c)
    m_colOffsets[c + 1] = m_colOffsets[c] + m_colWidths[c];
  m_offsetsStale = false;
}

std::int64_t CGridCellStore::RowOffset(int row) const {
  RebuildOffsets();
  return m_rowOffsets[std::clamp(row, 0, m_rows)];
}

std::int64_t CGridCellStore::ColumnOffset(int col) const {
  RebuildOffsets();
  return m_colOffsets[std::clamp(col, 0, m_cols)];
}

int CGridCellStore::RowAtOffset(std::int64_t offset) const {
  RebuildOffsets();
  if (offset < 0 || offset >= m_rowOffsets.back())
    return -1;
  // The last row whose top is at or above the offset (rows of height 0 are passed).
  const auto it = std::upper_bound(m_rowOffsets.begin(), m_rowOffsets.end(), offset);
  // For offset 20 in 0, 20, 20, 50 the first larger sum is 50 at index 3, so the row is 2; row 1,
  // of height 0, is passed.
  return static_cast<int>(it - m_rowOffsets.begin()) - 1;
}

int CGridCellStore::ColumnAtOffset(std::int64_t offset) const {
  RebuildOffsets();
  if (offset < 0 || offset >= m_colOffsets.back())
    return -1;
  const auto it = std::upper_bound(m_colOffsets.begin(), m_colOffsets.end(), offset);
  return static_cast<int>(it - m_colOffsets.begin()) - 1;
}

int CGridCellStore::GetFixedRowHeight() const {
  return static_cast<int>(RowOffset(m_fixedRows));
}

int CGridCellStore::GetFixedColumnWidth() const {
  return static_cast<int>(ColumnOffset(m_fixedCols));
}

std::int64_t CGridCellStore::GetVirtualHeight() const {
  return RowOffset(m_rows);
}

std::int64_t CGridCellStore::GetVirtualWidth() const {
  return ColumnOffset(m_cols);
}

bool CGridCellStore::AutoSizeColumn(int col, int style) {
  if (col < 0 || col >= m_cols || m_colWidths[col] <= 0)
    return false;
  if (style < 0)
    style = options.autoSizeStyle;
  // Bit 1 takes in the fixed rows and bit 2 the others. With 2 fixed rows out of 10, style 1
  // measures rows 0 to 1, style 2 rows 2 to 9 and style 3 rows 0 to 9. Style 0 measures none, and
  // an ordinary column then becomes 64 wide.
  const int first = (style & 1) ? 0 : m_fixedRows;
  const int last = (style & 2) ? m_rows - 1 : m_fixedRows - 1;
  int width = 0;
  CacheHint(CellRange(first, col, last, col));
  for (int r = first; r <= last; ++r) {
    CNewGridCellBase& cell = *GetCell(r, col);
    cell.SetPosition(r, col);
    QSize size = cell.GetTextExtentInCell();
    // A text taller than wide is taken on its side, up to 400: 30 by 90 counts as 90 wide, 30 by
    // 500 as 400.
    if (size.width() < size.height()) {
      size.transpose();
      size.setWidth(std::min(size.width(), 400));
    }
    width = std::max(width, size.width());
  }
  CacheHint(CellRange());
  // The measured width is not used for the first column of a grid with fixed columns, nor for a
  // column whose last measured cell is a check box: both get 24. Others are kept between 64 and
  // 1000.
  if (col == 0 && m_fixedCols > 0)
    width = 24;
  else if (last >= first && last >= 0 && IsCheckCell(last, col))
    width = 24;
  else
    width = std::clamp(width, 64, 1000);
  m_colWidths[col] = width;
  m_offsetsStale = true;
  NotifyLayout();
  return true;
}

// A row of height 0 is refused, so a hidden row doesn't reappear; otherwise the tallest cell
// decides, with 20 as the least.
bool CGridCellStore::AutoSizeRow(int row) {
  if (row < 0 || row >= m_rows || m_rowHeights[row] <= 0)
    return false;
  int height = 0;
  CacheHint(CellRange(row, 0, row, m_cols - 1));
  for (int c = 0; c < m_cols; ++c) {
    CNewGridCellBase& cell = *GetCell(row, c);
    cell.SetPosition(row, c);
    height = std::max(height, cell.GetTextExtentInCell().height());
  }
  CacheHint(CellRange());
  m_rowHeights[row] = std::clamp(height, 20, kGridMaxSize);
  m_offsetsStale = true;
  NotifyLayout();
  return true;
}

void CGridCellStore::AutoSizeColumns(int style) {
  for (int c = 0; c < m_cols; ++c)
    if (m_colWidths[c] > 0)
      AutoSizeColumn(c, style);
}

void CGridCellStore::AutoSizeRows() {
  for (int r = 0; r < m_rows; ++r)
    if (m_rowHeights[r] > 0)
      AutoSizeRow(r);
}

// ---- Default cells and options

CGridDefaultCell* CGridCellStore::GetDefaultCell(bool fixedRow, bool fixedCol) {
  // Index 0 is an ordinary cell, 1 a fixed row, 2 a fixed column and 3 the corner where both meet.
  return &m_defaultCells[(fixedRow ? 1 : 0) + (fixedCol ? 2 : 0)];
}

const CGridDefaultCell* CGridCellStore::GetDefaultCell(bool fixedRow, bool fixedCol) const {
  return &m_defaultCells[(fixedRow ? 1 : 0) + (fixedCol ? 2 : 0)];
}

void CGridCellStore::SetFont(const QFont& font) {
  for (CGridDefaultCell& def : m_defaultCells)
    def.SetFont(font);
  NotifyLayout();
}

void CGridCellStore::SetListMode(bool on) {
  ResetSelectedRange();
  m_sortColumn = -1;
  options.listMode = on;
  options.fixedColumnSelection = false;
  NotifyLayout();
}

// ---- Focus and selection

CellId CGridCellStore::SetFocusCell(int row, int col) {
  const CellId previous = m_focus;
  if (previous == CellId(row, col))
    return previous;
  // With 1 fixed row, a request for row 0 lands on row 1. The -1 that means no focus is let
  // through unclamped.
  if (row != -1)
    row = std::max(row, m_fixedRows);
  if (col != -1)
    col = std::max(col, m_fixedCols);
  if (CNewGridCellBase* cell = GetCell(previous.row, previous.col)) {
    cell->SetState(cell->GetState() & ~GVIS_FOCUSED);
    InvalidateCellRect(previous.row, previous.col);
  }
  // Set before the new cell is fetched, because a virtual cell takes its focused flag from
  // m_focus.
  m_focus = CellId(row, col);
  if (CNewGridCellBase* cell = GetCell(row, col)) {
    cell->SetState(cell->GetState() | GVIS_FOCUSED);
    InvalidateCellRect(row, col);
  } else {
    // A target outside the grid, or with just one index of -1, ends as no focus at all.
    m_focus = CellId();
  }
  // Tracking draws the fixed cells of the focus row and column sunken.
  if (options.trackFocusCell && (previous.row != m_focus.row || previous.col != m_focus.col))
    NotifyLayout();
  return previous;
}

void CGridCellStore::SetCellSelected(int row, int col, bool selected) {
  CNewGridCellBase* cell = GetCell(row, col);
  // Leaving early when nothing changes saves a repaint; below it, the flag and the set change
  // together. In a virtual grid the set alone lasts.
  if (!cell || cell->IsSelected() == selected)
    return;
  cell->SetState(selected ? cell->GetState() | GVIS_SELECTED : cell->GetState() & ~GVIS_SELECTED);
  if (selected)
    m_selection.insert(SelectionKey(row, col));
  else
    m_selection.remove(SelectionKey(row, col));
  InvalidateCellRect(row, col);
}

void CGridCellStore::SetSelectedRange(const CellRange& asked, bool select, bool keepPrevious) {
  if (!options.enableSelection)
    return;
  CellRange range = asked;
  if (range.minRow >= 0)
    range.minRow = std::max(range.minRow, m_fixedRows);
  const int columnFloor = options.selectRowsFromColumn0 ? 0 : m_fixedCols;
  if (range.minCol >= 0 && range.minCol < columnFloor)
    range.minCol = m_fixedCols;
  if (select) {
    // A copy is walked because SetCellSelected removes keys from m_selection on the way. The row
    // is in the upper 32 bits of a key, the column in the lower.
    const QSet<std::uint64_t> before = m_selection;
    for (const std::uint64_t key : before) {
      const int row = static_cast<int>(key >> 32);
      const int col = static_cast<int>(key & 0xFFFFFFFFu);
      if (!range.InRange(row, col))
        SetCellSelected(row, col, false);
    }
    // Brings back the cells remembered in m_previousSelection, so that a range can be added to
    // them; a list limited to single rows does without.
    if (keepPrevious && !(options.listMode && options.singleRowSelection) && range.IsValid())
      for (const std::uint64_t key : std::as_const(m_previousSelection))
        SetCellSelected(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFFu), true);
  }
  // A range reaching past the last row or column is not cut to fit but skipped whole; when
  // selecting, the old cells outside it have been deselected by then.
  if (!range.IsValid() || range.maxRow >= m_rows || range.maxCol >= m_cols)
    return;
  for (int r = range.minRow; r <= range.maxRow; ++r)
    for (int c = range.minCol; c <= range.maxCol; ++c)
      SetCellSelected(r, c, select);
}

void CGridCellStore::SelectAllCells() {
  if (m_rows == 0 || m_cols == 0)
    return;
  SetSelectedRange(CellRange(m_fixedRows, m_fixedCols, m_rows - 1, m_cols - 1));
}

void CGridCellStore::SelectColumns(const CellId& cell, bool select) {
  if (!IsValid(cell) || cell.col < m_fixedCols || m_rows <= m_fixedRows)
    return;
  // The selection spans from the anchor to the given cell in either direction: anchor column 5 and
  // cell column 3 select columns 3 to 5. Without an anchor, or with single selection, it is the
  // cell's own column.
  const int start = options.singleColSelection || m_selectionStart.col < 0 ? cell.col : m_selectionStart.col;
  SetSelectedRange(CellRange(m_fixedRows, std::min(start, cell.col), m_rows - 1, std::max(start, cell.col)),
                   select, true);
}

void CGridCellStore::SelectRows(const CellId& cell, bool select) {
  if (!IsValid(cell) || cell.row < m_fixedRows)
    return;
  const int start = (options.listMode && options.singleRowSelection) || m_selectionStart.row < 0
                        ? cell.row
                        : m_selectionStart.row;
  const int firstCol = options.selectRowsFromColumn0 ? 0 : m_fixedCols;
  if (firstCol >= m_cols)
    return;
  SetSelectedRange(CellRange(std::min(start, cell.row), firstCol, std::max(start, cell.row), m_cols - 1),
                   select, true);
}

void CGridCellStore::SelectCells(const CellId& cell, bool select) {
  if (!IsValid(cell) || cell.row < m_fixedRows || cell.col < m_fixedCols)
    return;
  const CellId start = IsValid(m_selectionStart) ? m_selectionStart : cell;
  SetSelectedRange(CellRange(std::min(start.row, cell.row), std::min(start.col, cell.col),
                             std::max(start.row, cell.row), std::max(start.col, cell.col)),
                   select, true);
}

void CGridCellStore::ResetSelectedRange() {
  // The remembered cells go as well, or the next range that keeps the previous selection would
  // bring them back.
  m_previousSelection.clear();
  ClearSelection();
  SetFocusCell(-1, -1);
}

bool CGridCellStore::IsCellSelected(int row, int col) const {
  return options.enableSelection && (GetItemState(row, col) & GVIS_SELECTED) != 0;
}

CellRange CGridCellStore::GetSelectedCellRange() const {
  if (m_selection.isEmpty())
    return {};
  // Starts inside out so that the first key sets all four bounds. Cells (2, 1) and (5, 3) give
  // rows 2 to 5 and columns 1 to 3, which can take in cells that are not selected themselves.
  CellRange range(m_rows, m_cols, -1, -1);
  for (const std::uint64_t key : m_selection) {
    const int row = static_cast<int>(key >> 32);
    const int col = static_cast<int>(key & 0xFFFFFFFFu);
    range.minRow = std::min(range.minRow, row);
    range.minCol = std::min(range.minCol, col);
    range.maxRow = std::max(range.maxRow, row);
    range.maxCol = std::max(range.maxCol, col);
  }
  return range;
}

// One column answers for the row: column 1, or 0 in a grid of one column. Row 0 is left out and
// the numbers count from the row after it, so grid row 3 is reported as 2. Entries already in the
// vector stay and count in the result.
int CGridCellStore::GetSelectedRows(std::vector<unsigned>& rows) const {
  const CellRange range = GetSelectedCellRange();
  const int col = m_cols > 1 ? 1 : 0;
  for (int r = 1; range.IsValid() && r <= range.maxRow; ++r)
    if (IsCellSelected(r, col))
      rows.push_back(static_cast<unsigned>(r - 1));
  return static_cast<int>(rows.size());
}

int CGridCellStore::GetSelectedColumnsInRow(std::vector<unsigned>& cols, int row) const {
  const CellRange range = GetSelectedCellRange();
  if (!range.IsValid())
    return 0;
  for (int c = range.minCol; c <= range.maxCol; ++c)
    if (IsCellSelected(row, c))
      cols.push_back(static_cast<unsigned>(c));
  return static_cast<int>(cols.size());
}

// ---- Sorting

int CGridCellStore::CompareCellTexts(const CNewGridCellBase* a, const CNewGridCellBase* b, std::intptr_t) {
  if (!a || !b)
    return 0;
  return a->GetText().compare(b->GetText());
}

bool CGridCellStore::SortItems(int col, bool ascending, std::intptr_t data) {
  return SortItems(m_compare ? m_compare : &CompareCellTexts, col, ascending, data);
}

// In a virtual grid the comparison passed in is not called; SortVirtualRows uses m_virtualCompare
// or the owner's texts. SetModified is left out here, as it would drop the sort column just set.
bool CGridCellStore::SortItems(GridCompareFunction compare, int col, bool ascending, std::intptr_t data) {
  if (col < 0 || col >= m_cols || !compare)
    return false;
  if (m_virtual)
    return SortVirtualRows(col, ascending, data);
  m_sortColumn = col;
  m_sortAscending = ascending;
  // Selection and focus are kept by position and would end up on other rows.
  ResetSelectedRange();
  const int first = m_fixedRows;
  const int count = m_rows - first;
  if (count > 1) {
    // Row numbers are sorted, not rows: with 1 fixed row and the texts b, c, a below it, ascending
    // order becomes 3, 1, 2.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), first);
    StableMergeOrder(order, [&](int a, int b) {
      const int result = compare(m_cells[a][col].get(), m_cells[b][col].get(), data);
      // Descending turns the test round instead of the finished order, so equal rows keep their
      // order both ways.
      return ascending ? result < 0 : result > 0;
    });
    // Rows are gathered in a second vector first; moving them in place would overwrite rows still
    // to be read. Heights travel with their rows.
    std::vector<Row> rows(count);
    std::vector<int> heights(count);
    for (int i = 0; i < count; ++i) {
      rows[i] = std::move(m_cells[order[i]]);
      heights[i] = m_rowHeights[order[i]];
    }
    for (int i = 0; i < count; ++i) {
      m_cells[first + i] = std::move(rows[i]);
      m_rowHeights[first + i] = heights[i];
      for (int c = 0; c < m_cols; ++c)
        m_cells[first + i][c]->SetPosition(first + i, c);
    }
    m_offsetsStale = true;
  }
  NotifyLayout();
  return true;
}

bool CGridCellStore::SortVirtualRows(int col, bool ascending, std::intptr_t data) {
  m_sortColumn = col;
  m_sortAscending = ascending;
  ResetSelectedRange();
  const int first = m_fixedRows;
  // Holds data row numbers in the order now shown, so equal rows keep their places from the sort
  // before. Fixed rows are left out and stay where they are.
  std::vector<int> order(m_rowOrder.begin() + first, m_rowOrder.end());
  if (order.size() > 1) {
    if (m_virtualCompare) {
      StableMergeOrder(order, [&](int a, int b) {
        const int result = m_virtualCompare(a, b, col, data);
        return ascending ? result < 0 : result > 0;
      });
    } else {
      // The owner's texts, asked once for every row.
      std::vector<QString> texts(m_rowOrder.size());
      for (const int dataRow : order) {
        GridDispInfo info;
        info.row = dataRow;
        info.col = col;
        if (onGetDispInfo)
          onGetDispInfo(info);
        texts[dataRow] = info.text;
      }
      StableMergeOrder(order, [&](int a, int b) {
        const int result = texts[a].compare(texts[b]);
        return ascending ? result < 0 : result > 0;
      });
    }
    std::copy(order.begin(), order.end(), m_rowOrder.begin() + first);
  }
  NotifyLayout();
  return true;
}

// ---- The window

void CGridCellStore::InvalidateCellRect(int row, int col) const {
  if (onCellChanged)
    onCellChanged(row, col);
}

void CGridCellStore::NotifyLayout() const {
  if (onLayoutChanged)
    onLayoutChanged();
}
