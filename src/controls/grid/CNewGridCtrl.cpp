// The grid window: layout of fixed and scrolled cells, painting, scrolling,
// fonts and colours (its input is in CNewGridCtrlInput.cpp).
#include "controls/grid/CNewGridCtrl.h"

#include "controls/grid/CNewInPlaceEdit.h"

#include <QApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

// Shows the cells of a CGridCellStore in a scroll area and keeps the two in step. The scroll bars
// hold pixel offsets into the non-fixed part. FirstRowAtScroll and FirstColumnAtScroll turn these
// into a whole top-left cell, and hit testing, cell rectangles and painting build on that cell.
// The store reports changes through callbacks set in the constructor: a changed cell is repainted,
// a changed layout resets the scroll ranges. An open in-place edit is ended before a resize, a
// scroll or a sort, since the editor sits at a fixed rectangle and belongs to one row and column.
QColor GridCtrlColour(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Drops the alpha channel, as a COLORREF holds red, green and blue alone.
COLORREF GridCtrlRef(const QColor& colour) {
  return RGB(colour.red(), colour.green(), colour.blue());
}

// Store offsets are 64-bit sums, while Qt's scroll bars and points take int. Negative values
// become 0, and the upper bound is half the int range so that adding a cell size or a page step to
// a result does not overflow.
int GridClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max() / 2));
}

}  // namespace

CNewGridCtrl::CNewGridCtrl(QWidget* parent, int rows, int cols, int fixedRows, int fixedCols)
    : QAbstractScrollArea(parent),
      m_store(std::make_unique<CGridCellStore>(rows, cols, fixedRows, fixedCols)) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  setMouseTracking(true);
  // The callbacks are attached further down, after the default cells and sizes are set, so the
  // setup does not call back into a half-built window.
  m_store->SetWindow(this);
  // Remembered so that changeEvent can tell a default cell still in system colours from one that
  // was given its own.
  m_systemColours = {GridCtrlRef(palette().color(QPalette::WindowText)),
                     GridCtrlRef(palette().color(QPalette::Base)),
                     GridCtrlRef(palette().color(QPalette::Button))};
  // Bit 0 of kind means fixed row and bit 1 fixed column: 0 is the ordinary cell, 1 the header
  // row, 2 the header column and 3 the corner. Kind 0 takes the window colour, the other three the
  // button face.
  for (int kind = 0; kind < 4; ++kind) {
    CGridDefaultCell* def = m_store->GetDefaultCell((kind & 1) != 0, (kind & 2) != 0);
    def->SetTextColor(m_systemColours.text);
    def->SetBackColor(kind == 0 ? m_systemColours.window : m_systemColours.face);
  }
  // A Greek user locale shows the cells in a Greek font whatever the dialog sets.
  if (QLocale::system().language() == QLocale::Greek) {
    QFont greek = font();
    greek.setFamily(QStringLiteral("Arial Greek"));
    m_greekFont = greek;
  }
  // Must come before the loops below, which read the default cells' height and width.
  m_store->SetFont(m_greekFont.value_or(font()));
  // The font sizes the default cells; rows and columns made before take them.
  for (int r = 0; r < m_store->GetRowCount(); ++r)
    m_store->SetRowHeight(r, m_store->GetDefaultCell(false, false)->GetHeight());
  for (int c = 0; c < m_store->GetColumnCount(); ++c)
    m_store->SetColumnWidth(c, m_store->GetDefaultCell(false, true)->GetWidth());
  // Filling in the sizes is setup and not an edit, so the grid starts out unmodified.
  m_store->SetModified(false);
  m_store->onCellChanged = [this](int row, int col) { RepaintCell(row, col); };
  m_store->onLayoutChanged = [this] {
    ResetScrollBars();
    viewport()->update();
  };
  // The grid supplies the editor, so the store need not know the widget class. DT_RIGHT is tested
  // before DT_CENTER, and DT_LEFT has the value 0 and cannot be tested as a flag, so it is what
  // remains. m_editor is a QPointer and turns null by itself when the editor is deleted.
  m_store->createEditor = [this](CNewGridCell& cell, int /*row*/, int /*col*/, const QRect& rect,
                                 int firstChar) -> CNewInPlaceEdit* {
    const unsigned format = cell.GetFormat();
    const Qt::Alignment alignment = (format & DT_RIGHT)    ? Qt::AlignRight
                                    : (format & DT_CENTER) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    auto* editor = new CNewInPlaceEdit(this, cell, rect, alignment, cell.GetText(), firstChar);
    m_editor = editor;
    return editor;
  };
  m_autoScroll = new QTimer(this);
  // The timer is set up here but not started: a selecting press starts it and the release of the
  // left button stops it.
  m_autoScroll->setInterval(25);
  connect(m_autoScroll, &QTimer::timeout, this, &CNewGridCtrl::OnAutoScroll);
  verticalScrollBar()->setSingleStep(m_store->GetDefaultCell(false, false)->GetHeight());
  horizontalScrollBar()->setSingleStep(m_store->GetDefaultCell(false, true)->GetWidth());
  ResetScrollBars();
}

CNewGridCtrl::~CNewGridCtrl() {
  // The callbacks capture this. They are cleared first because m_store is destroyed after this
  // body has run, and nothing in its teardown may reach the window any more. An editor still open
  // is told to forget its cell, since the cells go with the store while the QPointer does not own
  // the editor.
  m_store->onCellChanged = nullptr;
  m_store->onLayoutChanged = nullptr;
  m_store->createEditor = nullptr;
  if (m_editor)
    m_editor->ForgetCell();
}

// Signal listeners hear the code first, but the answer comes from onNotify alone. Without that
// callback the answer is 0, which OnEndEditCell takes as consent.
int CNewGridCtrl::Notify(int code, int row, int col) {
  emit Notified(code, row, col);
  return onNotify ? onNotify(code, row, col) : 0;
}

// ---- Layout

int CNewGridCtrl::VisibleHeight() const {
  return std::max(0, viewport()->height() - m_store->GetFixedRowHeight());
}

int CNewGridCtrl::VisibleWidth() const {
  return std::max(0, viewport()->width() - m_store->GetFixedColumnWidth());
}

void CNewGridCtrl::ResetScrollBars() {
  const CGridCellStore& store = *m_store;
  // Sizes without the fixed part, as the headers do not scroll. With 500 pixels of rows, 20 of
  // them fixed, and a viewport 220 high, 480 scroll through 200 and the maximum is 280. When
  // everything fits, the difference is negative and the clamp makes the range 0 to 0. Shrinking a
  // range can move the bar's value, which leads to scrollContentsBy and so ends an open edit.
  const std::int64_t scrollHeight = store.GetVirtualHeight() - store.GetFixedRowHeight();
  const std::int64_t scrollWidth = store.GetVirtualWidth() - store.GetFixedColumnWidth();
  const int visibleHeight = VisibleHeight();
  const int visibleWidth = VisibleWidth();
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  vertical->setRange(0, GridClampToInt(scrollHeight - visibleHeight));
  vertical->setPageStep(std::max(visibleHeight, 1));
  horizontal->setRange(0, GridClampToInt(scrollWidth - visibleWidth));
  horizontal->setPageStep(std::max(visibleWidth, 1));
}

// The first non-fixed row whose top lies at or past the scroll position: the
// grid scrolls by whole rows, so the top-left row always starts under the headers.
int CNewGridCtrl::FirstRowAtScroll(int position) const {
  const CGridCellStore& store = *m_store;
  // A binary search, which works because row offsets never decrease. With rows 30 high, position
  // 50 gives the third scrolled row (offset 60), not the one that 50 cuts through. A position past
  // the last row's top gives the last row. Without scrolled rows the result is the fixed count,
  // which equals the row count and is no valid row.
  const int fixed = store.GetFixedRowCount();
  const std::int64_t base = store.RowOffset(fixed);
  int lo = fixed;
  int hi = std::max(fixed, store.GetRowCount() - 1);
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (store.RowOffset(mid) - base >= position)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int CNewGridCtrl::FirstColumnAtScroll(int position) const {
  // The same search as FirstRowAtScroll, over column offsets.
  const CGridCellStore& store = *m_store;
  const int fixed = store.GetFixedColumnCount();
  const std::int64_t base = store.ColumnOffset(fixed);
  int lo = fixed;
  int hi = std::max(fixed, store.GetColumnCount() - 1);
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (store.ColumnOffset(mid) - base >= position)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

CellId CNewGridCtrl::GetTopLeftNonFixedCell() const {
  return {FirstRowAtScroll(verticalScrollBar()->value()),
          FirstColumnAtScroll(horizontalScrollBar()->value())};
}

CellRange CNewGridCtrl::GetVisibleNonFixedCellRange(QRect* covered) const {
  const CGridCellStore& store = *m_store;
  const CellId topLeft = GetTopLeftNonFixedCell();
  const int clientBottom = viewport()->height();
  const int clientRight = viewport()->width();
  // Adds up heights from the headers down until the viewport's bottom is reached, so a cut-off
  // last row still counts. With a header of 20, rows of 30 and a viewport of 100, the bottoms are
  // 50, 80 and 110, and the third row is the last one taken.
  std::int64_t bottom = store.GetFixedRowHeight();
  int maxRow = topLeft.row;
  for (int r = topLeft.row; r < store.GetRowCount(); ++r) {
    bottom += store.GetRowHeight(r);
    maxRow = r;
    if (bottom >= clientBottom)
      break;
  }
  std::int64_t right = store.GetFixedColumnWidth();
  int maxCol = topLeft.col;
  for (int c = topLeft.col; c < store.GetColumnCount(); ++c) {
    right += store.GetColumnWidth(c);
    maxCol = c;
    if (right >= clientRight)
      break;
  }
  // Filled before the empty case is decided, so the caller gets a rectangle even when there is no
  // scrolled cell. It never reaches past the viewport.
  if (covered)
    *covered = QRect(0, 0, static_cast<int>(std::min<std::int64_t>(right, clientRight)),
                     static_cast<int>(std::min<std::int64_t>(bottom, clientBottom)));
  // With no scrolled rows or no scrolled columns the range is made empty by a maximum one below
  // its minimum, which callers test for.
  if (store.GetRowCount() <= store.GetFixedRowCount() ||
      store.GetColumnCount() <= store.GetFixedColumnCount())
    return CellRange(topLeft.row, topLeft.col, topLeft.row - 1, topLeft.col - 1);
  return CellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

bool CNewGridCtrl::GetCellOrigin(int row, int col, QPoint& origin) const {
  const CGridCellStore& store = *m_store;
  if (!store.IsValid(row, col))
    return false;
  // Scrolled cells above or left of the top-left cell lie under the headers and have no origin.
  // Cells past the right or bottom edge do get one; IsCellVisible sorts those out.
  const CellId topLeft = GetTopLeftNonFixedCell();
  if ((row >= store.GetFixedRowCount() && row < topLeft.row) ||
      (col >= store.GetFixedColumnCount() && col < topLeft.col))
    return false;
  std::int64_t x = store.ColumnOffset(col);
  if (col >= store.GetFixedColumnCount())
    x = store.GetFixedColumnWidth() + store.ColumnOffset(col) - store.ColumnOffset(topLeft.col);
  // A fixed row stays at its own offset. A scrolled row is shifted so that the top-left row
  // touches the header: with one fixed row of 20, others of 30 and row 3 on top, row 5 lies at 20
  // + 140 - 80 = 80.
  std::int64_t y = store.RowOffset(row);
  if (row >= store.GetFixedRowCount())
    y = store.GetFixedRowHeight() + store.RowOffset(row) - store.RowOffset(topLeft.row);
  origin = QPoint(GridClampToInt(x), GridClampToInt(y));
  return true;
}

bool CNewGridCtrl::GetCellRect(int row, int col, QRect& rect) const {
  QPoint origin;
  if (!GetCellOrigin(row, col, origin))
    return false;
  rect = QRect(origin, QSize(m_store->GetColumnWidth(col), m_store->GetRowHeight(row)));
  return true;
}

CellId CNewGridCtrl::GetCellFromPt(QPoint point, bool allowFixed) const {
  // The reverse of GetCellOrigin: a point in the headers maps straight to an offset, and one
  // beyond them is first moved by the top-left cell's offset. Each axis is looked up by itself,
  // and a miss on either gives a default CellId, so callers check validity before using the
  // result. With allowFixed false, the headers count as a miss.
  const CGridCellStore& store = *m_store;
  const CellId topLeft = GetTopLeftNonFixedCell();
  const int fixedWidth = store.GetFixedColumnWidth();
  const int fixedHeight = store.GetFixedRowHeight();
  CellId cell;
  if (point.x() < 0)
    cell.col = -1;
  else if (point.x() < fixedWidth)
    cell.col = allowFixed ? store.ColumnAtOffset(point.x()) : -1;
  else
    cell.col = store.ColumnAtOffset(store.ColumnOffset(topLeft.col) + point.x() - fixedWidth);
  if (point.y() < 0)
    cell.row = -1;
  else if (point.y() < fixedHeight)
    cell.row = allowFixed ? store.RowAtOffset(point.y()) : -1;
  else
    cell.row = store.RowAtOffset(store.RowOffset(topLeft.row) + point.y() - fixedHeight);
  if (cell.col < 0 || cell.row < 0)
    return {};
  return cell;
}

bool CNewGridCtrl::IsCellVisible(int row, int col) const {
  QPoint origin;
  if (!GetCellOrigin(row, col, origin))
    return false;
  return origin.x() < viewport()->width() && origin.y() < viewport()->height();
}

void CNewGridCtrl::EnsureVisible(int row, int col) {
  const CGridCellStore& store = *m_store;
  if (!store.IsValid(row, col))
    return;
  // The axes are handled separately, and a fixed row or column needs no scrolling. Rows above the
  // view become the top row; rows below it scroll just far enough for their bottom edge to show.
  if (row >= store.GetFixedRowCount()) {
    const std::int64_t base = store.RowOffset(store.GetFixedRowCount());
    const CellId topLeft = GetTopLeftNonFixedCell();
    QScrollBar* bar = verticalScrollBar();
    if (row < topLeft.row) {
      bar->setValue(GridClampToInt(store.RowOffset(row) - base));
    } else {
      const std::int64_t bottomNeeded = store.RowOffset(row + 1) - base;
      const std::int64_t shown = store.RowOffset(topLeft.row) - base + VisibleHeight();
      if (bottomNeeded > shown) {
        // The first top row from which the cell's bottom fits.
        const int top = FirstRowAtScroll(GridClampToInt(bottomNeeded - VisibleHeight()));
        // With five rows of 30 and 100 visible, row 4 ends at 150, needs position 50 and gets row
        // 2 as top, at offset 60. The bar stops at its maximum of 50, which FirstRowAtScroll
        // rounds up to row 2 again. Taking the smaller of top and row keeps a row taller than the
        // view from being scrolled past.
        bar->setValue(std::min(GridClampToInt(store.RowOffset(std::min(top, row)) - base), bar->maximum()));
      }
    }
  }
  if (col >= store.GetFixedColumnCount()) {
    const std::int64_t base = store.ColumnOffset(store.GetFixedColumnCount());
    const CellId topLeft = GetTopLeftNonFixedCell();
    QScrollBar* bar = horizontalScrollBar();
    if (col < topLeft.col) {
      bar->setValue(GridClampToInt(store.ColumnOffset(col) - base));
    } else {
      const std::int64_t rightNeeded = store.ColumnOffset(col + 1) - base;
      const std::int64_t shown = store.ColumnOffset(topLeft.col) - base + VisibleWidth();
      if (rightNeeded > shown) {
        const int left = FirstColumnAtScroll(GridClampToInt(rightNeeded - VisibleWidth()));
        bar->setValue(
            std::min(GridClampToInt(store.ColumnOffset(std::min(left, col)) - base), bar->maximum()));
      }
    }
  }
}

void CNewGridCtrl::ScrollLines(Qt::Orientation orientation, int lines) {
  const CGridCellStore& store = *m_store;
  const bool vertical = orientation == Qt::Vertical;
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  const int fixed = vertical ? store.GetFixedRowCount() : store.GetFixedColumnCount();
  const int count = vertical ? store.GetRowCount() : store.GetColumnCount();
  // One offset function for both directions lets the stepping below be written once.
  auto offset = [&](int i) { return vertical ? store.RowOffset(i) : store.ColumnOffset(i); };
  int index = vertical ? GetTopLeftNonFixedCell().row : GetTopLeftNonFixedCell().col;
  for (int step = 0; step < std::abs(lines); ++step) {
    if (lines > 0) {
      // Past the top-left line and any of size 0 after it.
      int next = index + 1;
      while (next < count && offset(next + 1) == offset(next))
        ++next;
      if (next >= count || bar->value() >= bar->maximum())
        break;
      index = next;
    } else {
      int previous = index - 1;
      while (previous >= fixed && offset(previous + 1) == offset(previous))
        --previous;
      if (previous < fixed)
        break;
      index = previous;
    }
    // index is kept across the steps and not read back from the bar, whose value may have been cut
    // off at its maximum.
    bar->setValue(std::min(GridClampToInt(offset(index) - offset(fixed)), bar->maximum()));
  }
}

// ---- Painting

void CNewGridCtrl::RepaintCell(int row, int col) {
  QRect rect;
  if (GetCellRect(row, col, rect) && IsCellVisible(row, col))
    viewport()->update(rect);
}

void CNewGridCtrl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  DrawCellsInto(painter, event->rect());
}

void CNewGridCtrl::DrawCellsInto(QPainter& painter, const QRect& clip) {
  // Paints from back to front: backgrounds, then the cells in four groups (corner, header columns,
  // header rows, scrolled cells), then the grid lines. The backgrounds show wherever a cell leaves
  // its area unpainted, so they have to come first.
  const CGridCellStore& store = *m_store;
  QRect covered;
  const CellRange visible = GetVisibleNonFixedCellRange(&covered);
  const int fixedWidth = store.GetFixedColumnWidth();
  const int fixedHeight = store.GetFixedRowHeight();
  const CGridDefaultCell* ordinary = store.GetDefaultCell(false, false);
  const CGridDefaultCell* fixedRow = store.GetDefaultCell(true, false);
  const CGridDefaultCell* fixedCol = store.GetDefaultCell(false, true);
  const CGridDefaultCell* fixedBoth = store.GetDefaultCell(true, true);
  // Backgrounds: the header corner, the header bands, the cells, and the grid
  // background around what the cells cover.
  painter.fillRect(QRect(0, 0, viewport()->width(), viewport()->height()).intersected(clip),
                   palette().color(QPalette::Dark));
  painter.fillRect(QRect(0, 0, fixedWidth, fixedHeight).intersected(clip),
                   GridCtrlColour(fixedBoth->GetBackColor()));
  painter.fillRect(QRect(0, fixedHeight, fixedWidth, covered.height() - fixedHeight).intersected(clip),
                   GridCtrlColour(fixedCol->GetBackColor()));
  painter.fillRect(QRect(fixedWidth, 0, covered.width() - fixedWidth, fixedHeight).intersected(clip),
                   GridCtrlColour(fixedRow->GetBackColor()));
  painter.fillRect(
      QRect(fixedWidth, fixedHeight, covered.width() - fixedWidth, covered.height() - fixedHeight)
          .intersected(clip),
      GridCtrlColour(ordinary->GetBackColor()));

  // Draws one block of cells starting at the pixel position top, left. Cells of size 0 take no
  // space and are skipped. Those before the clip are stepped over while still advancing the
  // position, and the first one past the clip ends its loop, so a small update touches few cells.
  auto drawGroup = [&](int row0, int row1, int col0, int col1, int top, int left) {
    int y = top;
    for (int r = row0; r <= row1; ++r) {
      const int height = store.GetRowHeight(r);
      if (height <= 0)
        continue;
      if (y > clip.bottom())
        break;
      const int rowTop = y;
      y += height;
      if (y <= clip.top())
        continue;
      int x = left;
      for (int c = col0; c <= col1; ++c) {
        const int width = store.GetColumnWidth(c);
        if (width <= 0)
          continue;
        if (x > clip.right())
          break;
        const int colLeft = x;
        x += width;
        if (x <= clip.left())
          continue;
        if (CNewGridCellBase* cell = store.GetCell(r, c)) {
          cell->SetPosition(r, c);
          ++m_cellDrawCount;
          // The last pixel column and row belong to the grid lines.
          cell->Draw(painter, r, c, QRect(colLeft, rowTop, width - 1, height - 1), false);
        }
      }
    }
  };
  const int fixedRows = store.GetFixedRowCount();
  const int fixedCols = store.GetFixedColumnCount();
  // A virtual grid's owner hears which cells are about to be asked for.
  store.CacheHint(visible);
  drawGroup(0, fixedRows - 1, 0, fixedCols - 1, 0, 0);
  if (visible.maxRow >= visible.minRow)
    drawGroup(visible.minRow, visible.maxRow, 0, fixedCols - 1, fixedHeight, 0);
  if (visible.maxCol >= visible.minCol)
    drawGroup(0, fixedRows - 1, visible.minCol, visible.maxCol, 0, fixedWidth);
  if (visible.IsValid())
    drawGroup(visible.minRow, visible.maxRow, visible.minCol, visible.maxCol, fixedHeight, fixedWidth);
  // The default range replaces the hint once the cells of this paint have been drawn.
  store.CacheHint(CellRange());

  if (store.options.gridLines != GVL_NONE && visible.IsValid()) {
    // A pen of width 0 is cosmetic in Qt and draws one pixel wide. Lines run along the last pixel
    // of each column and row, which the cell rectangles left free, and cover the scrolled area
    // without the headers.
    painter.setPen(QPen(GridCtrlColour(store.options.gridLineColor), 0));
    if (store.options.gridLines & GVL_VERT) {
      int x = fixedWidth;
      for (int c = visible.minCol; c <= visible.maxCol; ++c) {
        const int width = store.GetColumnWidth(c);
        if (width <= 0)
          continue;
        x += width;
        painter.drawLine(x - 1, fixedHeight, x - 1, covered.bottom());
      }
    }
    if (store.options.gridLines & GVL_HORZ) {
      int y = fixedHeight;
      for (int r = visible.minRow; r <= visible.maxRow; ++r) {
        const int height = store.GetRowHeight(r);
        if (height <= 0)
          continue;
        y += height;
        painter.drawLine(fixedWidth, y - 1, covered.right(), y - 1);
      }
    }
  }
}

void CNewGridCtrl::resizeEvent(QResizeEvent* event) {
  // Comes before the base class and the new ranges, because the editor was placed for the old
  // layout.
  EndEditing();
  QAbstractScrollArea::resizeEvent(event);
  ResetScrollBars();
}

void CNewGridCtrl::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The bar's change in pixels is not how far the cells move, since the view snaps to whole rows
  // and columns. So the old picture is not shifted; the whole viewport is painted again.
  EndEditing();
  viewport()->update();
}

void CNewGridCtrl::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel, positive when turned away from the user. A
  // delta of 240 at 3 lines a notch gives -6, six rows up.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0)
    return;
  ScrollLines(Qt::Vertical, -notches * QApplication::wheelScrollLines());
  event->accept();
}

// ---- Selection

void CNewGridCtrl::OnSelecting(const CellId& cell) {
  // The mouse mode decides what the cell means: everything, its column, its row or a block of
  // cells. Callers set m_mouseMode before calling; in the sizing, hovering and edit modes nothing
  // is selected.
  CGridCellStore& store = *m_store;
  if (!store.options.enableSelection)
    return;
  switch (m_mouseMode) {
    case MouseMode::SelectAll:
      store.SelectAllCells();
      break;
    case MouseMode::SelectCol:
      store.SelectColumns(cell);
      break;
    case MouseMode::SelectRow:
      store.SelectRows(cell);
      break;
    case MouseMode::SelectCells:
      store.SelectCells(cell);
      break;
    default:
      break;
  }
}

void CNewGridCtrl::OnFixedCellClick(const CellId& cell) {
  CGridCellStore& store = *m_store;
  if (!store.IsValid(cell))
    return;
  if (store.options.sortOnHeaderClick) {
    // A click on a column not yet sorted by sorts it ascending, and a click on the current one
    // turns the order round: ascending, descending, ascending.
    const bool ascending = cell.col != store.GetSortColumn() || !store.GetSortAscending();
    SortItems(cell.col, ascending);
  }
  if (store.options.fixedRowSelection) {
    // Sets the mode that later mouse moves go on with. A header above a scrolled column selects
    // columns, a header column cell below row 0 selects rows, and one in row 0 selects everything.
    if (cell.col >= store.GetFixedColumnCount())
      m_mouseMode = MouseMode::SelectCol;
    else if (cell.row > 0)
      m_mouseMode = MouseMode::SelectRow;
    else
      m_mouseMode = MouseMode::SelectAll;
    OnSelecting(cell);
  }
}

bool CNewGridCtrl::SortItems(int col, bool ascending, std::intptr_t data) {
  // Sorting moves the rows, so the edited text has to be stored while its row number still names
  // the same item.
  EndEditing();
  const bool sorted = m_store->SortItems(col, ascending, data);
  viewport()->update();
  return sorted;
}

// ---- Fonts and colours

void CNewGridCtrl::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // The Greek font, once set, wins over the widget's new font.
    m_store->SetFont(m_greekFont.value_or(font()));
  } else if (event->type() == QEvent::PaletteChange) {
    const SystemColours now{GridCtrlRef(palette().color(QPalette::WindowText)),
                            GridCtrlRef(palette().color(QPalette::Base)),
                            GridCtrlRef(palette().color(QPalette::Button))};
    for (int kind = 0; kind < 4; ++kind) {
      CGridDefaultCell* def = m_store->GetDefaultCell((kind & 1) != 0, (kind & 2) != 0);
      // A default cell follows the palette as long as it still has the old system colour; one with
      // another colour keeps it. The comparison needs the old values, so m_systemColours is
      // replaced after the loop.
      if (def->GetTextColor() == m_systemColours.text)
        def->SetTextColor(now.text);
      const COLORREF before = kind == 0 ? m_systemColours.window : m_systemColours.face;
      if (def->GetBackColor() == before)
        def->SetBackColor(kind == 0 ? now.window : now.face);
    }
    m_systemColours = now;
    viewport()->update();
  }
}
