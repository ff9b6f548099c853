// The grid window: layout of fixed and scrolled cells, painting, scrolling,
// mouse and keyboard handling and the start and end of in-place edits.
#include "controls/grid/CNewGridCtrl.h"

#include "controls/grid/CNewInPlaceEdit.h"
#include "util/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

QColor GridCtrlColour(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF GridCtrlRef(const QColor& colour) {
  return RGB(colour.red(), colour.green(), colour.blue());
}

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
  m_store->SetWindow(this);
  m_systemColours = {GridCtrlRef(palette().color(QPalette::WindowText)),
                     GridCtrlRef(palette().color(QPalette::Base)),
                     GridCtrlRef(palette().color(QPalette::Button))};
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
  m_store->SetFont(m_greekFont.value_or(font()));
  // The font sizes the default cells; rows and columns made before take them.
  for (int r = 0; r < m_store->GetRowCount(); ++r)
    m_store->SetRowHeight(r, m_store->GetDefaultCell(false, false)->GetHeight());
  for (int c = 0; c < m_store->GetColumnCount(); ++c)
    m_store->SetColumnWidth(c, m_store->GetDefaultCell(false, true)->GetWidth());
  m_store->SetModified(false);
  m_store->onCellChanged = [this](int row, int col) { RepaintCell(row, col); };
  m_store->onLayoutChanged = [this] {
    ResetScrollBars();
    viewport()->update();
  };
  m_store->createEditor = [this](CNewGridCell& cell, int row, int col, const QRect& rect,
                                 int firstChar) -> CNewInPlaceEdit* {
    const unsigned format = cell.GetFormat();
    const Qt::Alignment alignment = (format & DT_RIGHT)    ? Qt::AlignRight
                                    : (format & DT_CENTER) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    auto* editor = new CNewInPlaceEdit(this, rect, alignment, row, col, cell.GetText(), firstChar);
    m_editor = editor;
    return editor;
  };
  m_autoScroll = new QTimer(this);
  m_autoScroll->setInterval(25);
  connect(m_autoScroll, &QTimer::timeout, this, &CNewGridCtrl::OnAutoScroll);
  verticalScrollBar()->setSingleStep(m_store->GetDefaultCell(false, false)->GetHeight());
  horizontalScrollBar()->setSingleStep(m_store->GetDefaultCell(false, true)->GetWidth());
  ResetScrollBars();
}

CNewGridCtrl::~CNewGridCtrl() {
  m_store->onCellChanged = nullptr;
  m_store->onLayoutChanged = nullptr;
  m_store->createEditor = nullptr;
  if (m_editor)
    m_editor->ForgetCell();
}

int CNewGridCtrl::Notify(int code, int row, int col) {
  emit notified(code, row, col);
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
  if (covered)
    *covered = QRect(0, 0, static_cast<int>(std::min<std::int64_t>(right, clientRight)),
                     static_cast<int>(std::min<std::int64_t>(bottom, clientBottom)));
  if (store.GetRowCount() <= store.GetFixedRowCount() ||
      store.GetColumnCount() <= store.GetFixedColumnCount())
    return CellRange(topLeft.row, topLeft.col, topLeft.row - 1, topLeft.col - 1);
  return CellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

bool CNewGridCtrl::GetCellOrigin(int row, int col, QPoint& origin) const {
  const CGridCellStore& store = *m_store;
  if (!store.IsValid(row, col))
    return false;
  const CellId topLeft = GetTopLeftNonFixedCell();
  if ((row >= store.GetFixedRowCount() && row < topLeft.row) ||
      (col >= store.GetFixedColumnCount() && col < topLeft.col))
    return false;
  std::int64_t x = store.ColumnOffset(col);
  if (col >= store.GetFixedColumnCount())
    x = store.GetFixedColumnWidth() + store.ColumnOffset(col) - store.ColumnOffset(topLeft.col);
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
  store.CacheHint(CellRange());

  if (store.options.gridLines != GVL_NONE && visible.IsValid()) {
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
  EndEditing();
  QAbstractScrollArea::resizeEvent(event);
  ResetScrollBars();
}

void CNewGridCtrl::scrollContentsBy(int /*dx*/, int /*dy*/) {
  EndEditing();
  viewport()->update();
}

void CNewGridCtrl::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0)
    return;
  ScrollLines(Qt::Vertical, -notches * QApplication::wheelScrollLines());
  event->accept();
}

// ---- Selection

void CNewGridCtrl::OnSelecting(const CellId& cell) {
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
    const bool ascending = cell.col != store.GetSortColumn() || !store.GetSortAscending();
    SortItems(cell.col, ascending);
  }
  if (store.options.fixedRowSelection) {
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
  EndEditing();
  const bool sorted = m_store->SortItems(col, ascending, data);
  viewport()->update();
  return sorted;
}

// ---- Mouse

int CNewGridCtrl::ColumnDividerAt(QPoint point) const {
  const CGridCellStore& store = *m_store;
  if (point.y() >= store.GetFixedRowHeight())
    return -1;
  const CellId cell = GetCellFromPt(point);
  QPoint origin;
  if (!cell.IsValid() || !GetCellOrigin(cell.row, cell.col, origin))
    return -1;
  const int start = origin.x();
  const int end = start + store.GetColumnWidth(cell.col);
  if (point.x() - start < m_resizeCapture && cell.col != 0)
    return cell.col - 1;
  if (end - point.x() < m_resizeCapture)
    return cell.col;
  return -1;
}

int CNewGridCtrl::RowDividerAt(QPoint point) const {
  const CGridCellStore& store = *m_store;
  if (point.x() >= store.GetFixedColumnWidth())
    return -1;
  const CellId cell = GetCellFromPt(point);
  QPoint origin;
  if (!cell.IsValid() || !GetCellOrigin(cell.row, cell.col, origin))
    return -1;
  const int start = origin.y();
  const int end = start + store.GetRowHeight(cell.row);
  if (point.y() - start < m_resizeCapture && cell.row != 0)
    return cell.row - 1;
  if (end - point.y() < m_resizeCapture)
    return cell.row;
  return -1;
}

void CNewGridCtrl::mousePressEvent(QMouseEvent* event) {
  CGridCellStore& store = *m_store;
  if (event->button() == Qt::RightButton) {
    event->accept();  // the right button acts at its release
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  setFocus(Qt::MouseFocusReason);
  m_pressedPoint = point;
  m_lastPoint = point;
  m_leftDown = true;
  m_pressedCell = GetCellFromPt(point);
  if (!store.IsValid(m_pressedCell))
    return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  if (shift) {
    if (!store.IsValid(store.GetSelectionStart()))
      store.SetSelectionStart(store.GetFocusCell());
  } else {
    store.SetSelectionStart(m_pressedCell);
  }
  EndEditing();
  CNewGridCellBase* pressed = store.GetCell(m_pressedCell.row, m_pressedCell.col);
  QPoint origin;
  GetCellOrigin(m_pressedCell.row, m_pressedCell.col, origin);
  if (pressed)
    pressed->OnPress(point - origin);

  const int columnDivider = store.options.allowColumnResize ? ColumnDividerAt(point) : -1;
  const int rowDivider = columnDivider < 0 && store.options.allowRowResize ? RowDividerAt(point) : -1;
  // A press on the focus cell's text starts an edit at the release (a check
  // cell's box lies outside its text).
  QRect textRect;
  if (!GetCellRect(m_pressedCell.row, m_pressedCell.col, textRect))
    textRect = QRect();
  if (pressed)
    pressed->GetTextRect(textRect);
  if (m_pressedCell == store.GetFocusCell() && !ctrl && textRect.contains(point) &&
      store.IsCellEditable(m_pressedCell.row, m_pressedCell.col) && columnDivider < 0 && rowDivider < 0) {
    m_mouseMode = MouseMode::PrepareEdit;
    return;
  }
  if (columnDivider >= 0) {
    m_mouseMode = MouseMode::SizingCol;
    m_sizingIndex = columnDivider;
  } else if (rowDivider >= 0) {
    m_mouseMode = MouseMode::SizingRow;
    m_sizingIndex = rowDivider;
  }
  if (m_mouseMode == MouseMode::SizingCol || m_mouseMode == MouseMode::SizingRow) {
    if (!m_sizingLine)
      m_sizingLine = new QRubberBand(QRubberBand::Line, viewport());
    if (m_mouseMode == MouseMode::SizingCol)
      m_sizingLine->setGeometry(point.x(), 0, 2, viewport()->height());
    else
      m_sizingLine->setGeometry(0, point.y(), viewport()->width(), 2);
    m_sizingLine->show();
    return;
  }

  if (pressed && pressed->IsSelected()) {
    store.SetFocusCell(m_pressedCell.row, m_pressedCell.col);
    if (ctrl) {
      store.SetItemState(m_pressedCell.row, m_pressedCell.col,
                         store.GetItemState(m_pressedCell.row, m_pressedCell.col) & ~GVIS_SELECTED);
      return;
    }
  } else if (pressed) {
    if (pressed->IsFixed())
      store.SetFocusCell(-1, -1);
    else
      store.SetFocusCell(m_pressedCell.row, m_pressedCell.col);
  }
  Notify(GVN_SELCHANGING, m_pressedCell);
  store.ForgetPreviousSelection();
  if (ctrl)
    store.KeepSelectionAsPrevious();
  if (m_pressedCell.row < store.GetFixedRowCount() || m_pressedCell.col < store.GetFixedColumnCount()) {
    OnFixedCellClick(m_pressedCell);
  } else if (!dynamic_cast<CGridCellCheck*>(pressed)) {
    m_mouseMode = store.options.listMode ? MouseMode::SelectRow : MouseMode::SelectCells;
    OnSelecting(m_pressedCell);
    m_autoScroll->start();
  }
}

void CNewGridCtrl::mouseMoveEvent(QMouseEvent* event) {
  CGridCellStore& store = *m_store;
  const QPoint point = event->position().toPoint();
  if (!m_leftDown || m_mouseMode == MouseMode::None || m_mouseMode == MouseMode::OverColDivide ||
      m_mouseMode == MouseMode::OverRowDivide) {
    if (store.options.allowColumnResize && ColumnDividerAt(point) >= 0) {
      m_mouseMode = MouseMode::OverColDivide;
      viewport()->setCursor(Qt::SizeHorCursor);
    } else if (store.options.allowRowResize && RowDividerAt(point) >= 0) {
      m_mouseMode = MouseMode::OverRowDivide;
      viewport()->setCursor(Qt::SizeVerCursor);
    } else if (m_mouseMode != MouseMode::None) {
      m_mouseMode = MouseMode::None;
      viewport()->setCursor(Qt::ArrowCursor);
    }
    m_lastPoint = point;
    return;
  }
  switch (m_mouseMode) {
    case MouseMode::SelectAll:
    case MouseMode::SelectCol:
    case MouseMode::SelectRow:
    case MouseMode::SelectCells: {
      const CellId cell = GetCellFromPt(point);
      if (store.IsValid(cell) && cell != store.GetFocusCell()) {
        OnSelecting(cell);
        const bool fixed = cell.row < store.GetFixedRowCount() || cell.col < store.GetFixedColumnCount();
        if (!fixed || m_mouseMode == MouseMode::SelectCol || m_mouseMode == MouseMode::SelectRow)
          store.SetFocusCell(cell.row, cell.col);
      }
      break;
    }
    case MouseMode::SizingCol: {
      QPoint origin;
      GetCellOrigin(0, m_sizingIndex, origin);
      // Held inside the window: no cursor confinement stands in for the clamp.
      const int x = std::clamp(point.x(), origin.x() + 1, viewport()->width() - 1);
      m_sizingLine->setGeometry(x, 0, 2, viewport()->height());
      Notify(GVN_COLUMNCLICK, x - origin.x(), m_sizingIndex);
      break;
    }
    case MouseMode::SizingRow: {
      QPoint origin;
      GetCellOrigin(m_sizingIndex, 0, origin);
      const int y = std::clamp(point.y(), origin.y() + 1, viewport()->height() - 1);
      m_sizingLine->setGeometry(0, y, viewport()->width(), 2);
      break;
    }
    default:
      break;
  }
  m_lastPoint = point;
}

void CNewGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
  CGridCellStore& store = *m_store;
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    EndEditing();
    const CellId cell = GetCellFromPt(point);
    if (store.IsValid(cell)) {
      store.SetFocusCell(-1, -1);
      store.SetFocusCell(cell.row, cell.col);
      QPoint origin;
      GetCellOrigin(cell.row, cell.col, origin);
      store.GetCell(cell.row, cell.col)->OnRightClick(point - origin);
      Notify(GVN_RCLICK, cell);
    } else {
      Notify(GVN_RCLICK, -1, -1);
    }
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  m_leftDown = false;
  m_autoScroll->stop();
  if (m_sizingLine)
    m_sizingLine->hide();
  const MouseMode mode = m_mouseMode;
  m_mouseMode = MouseMode::None;
  viewport()->setCursor(Qt::ArrowCursor);
  if (mode == MouseMode::PrepareEdit) {
    const CellId focus = store.GetFocusCell();
    QPoint origin;
    GetCellOrigin(focus.row, focus.col, origin);
    OnEditCell(focus.row, focus.col, point - origin, VK_LBUTTON);
  } else if (mode == MouseMode::SizingCol) {
    QPoint origin;
    if (point != m_pressedPoint && GetCellOrigin(0, m_sizingIndex, origin)) {
      const int floor = store.options.allowColumnHide ? 0 : 1;
      const int width = std::clamp(point.x() - origin.x(), floor, std::max(floor, viewport()->width()));
      store.SetColumnWidth(m_sizingIndex, width);
      Notify(GVN_COLUMNCLICK, store.GetColumnWidth(m_sizingIndex), m_sizingIndex);
      store.AutoSizeRows();
    }
  } else if (mode == MouseMode::SizingRow) {
    QPoint origin;
    if (point != m_pressedPoint && GetCellOrigin(m_sizingIndex, 0, origin)) {
      const int floor = store.options.allowRowHide ? 0 : 1;
      store.SetRowHeight(m_sizingIndex,
                         std::clamp(point.y() - origin.y(), floor, std::max(floor, viewport()->height())));
    }
  } else if (store.IsValid(m_pressedCell)) {
    const CellId focus = store.GetFocusCell();
    Notify(GVN_SELCHANGED, focus);
    if (CNewGridCellBase* cell = store.GetCell(focus.row, focus.col)) {
      QPoint origin;
      GetCellOrigin(focus.row, focus.col, origin);
      cell->OnClick(point - origin);
    } else if (auto* check =
                   dynamic_cast<CGridCellCheck*>(store.GetCell(m_pressedCell.row, m_pressedCell.col))) {
      QPoint origin;
      GetCellOrigin(m_pressedCell.row, m_pressedCell.col, origin);
      check->OnClick(point - origin);
    }
    Notify(GVN_CLICK, m_pressedCell);
  }
  if (store.IsValid(m_pressedCell))
    QMetaObject::invokeMethod(this, &CNewGridCtrl::clicked, Qt::QueuedConnection);
}

void CNewGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  CGridCellStore& store = *m_store;
  if (event->button() != Qt::LeftButton)
    return;
  const QPoint point = event->position().toPoint();
  const CellId cell = GetCellFromPt(point);
  if (!store.IsValid(cell))
    return;
  if (store.options.allowColumnResize) {
    int col = ColumnDividerAt(point);
    while (col >= 0 && store.GetColumnWidth(col) <= 0)
      --col;
    if (col >= 0) {
      store.AutoSizeColumn(col);
      return;
    }
  }
  if (store.options.allowRowResize) {
    int row = RowDividerAt(point);
    while (row >= 0 && store.GetRowHeight(row) <= 0)
      --row;
    if (row >= 0) {
      store.AutoSizeRow(row);
      return;
    }
  }
  const bool fixed = cell.row < store.GetFixedRowCount() || cell.col < store.GetFixedColumnCount();
  // The press of a double click moved the focus already; one that arrives alone moves it here.
  if (!fixed && cell != store.GetFocusCell())
    store.SetFocusCell(cell.row, cell.col);
  QPoint origin;
  GetCellOrigin(cell.row, cell.col, origin);
  if (!fixed)
    OnEditCell(cell.row, cell.col, point - origin, VK_LBUTTON);
  store.GetCell(cell.row, cell.col)->OnDoubleClick(point - origin);
  Notify(GVN_DBLCLK, cell);
}

void CNewGridCtrl::OnAutoScroll() {
  const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
  const QRect client = viewport()->rect();
  const int fixedHeight = m_store->GetFixedRowHeight();
  const int fixedWidth = m_store->GetFixedColumnWidth();
  auto extendTo = [this](QPoint point) {
    const CellId cell = GetCellFromPt(point);
    if (m_store->IsValid(cell))
      OnSelecting(cell);
  };
  if (cursor.y() > client.bottom()) {
    ScrollLines(Qt::Vertical, 1);
    extendTo(QPoint(std::clamp(cursor.x(), 0, client.right()), client.bottom()));
  } else if (cursor.y() < fixedHeight) {
    ScrollLines(Qt::Vertical, -1);
    extendTo(QPoint(std::clamp(cursor.x(), 0, client.right()), fixedHeight + 1));
  }
  if (cursor.x() > client.right()) {
    ScrollLines(Qt::Horizontal, 1);
    extendTo(QPoint(client.right(), std::clamp(cursor.y(), 0, client.bottom())));
  } else if (cursor.x() < fixedWidth) {
    ScrollLines(Qt::Horizontal, -1);
    extendTo(QPoint(fixedWidth + 1, std::clamp(cursor.y(), 0, client.bottom())));
  }
}

// ---- Keyboard

bool CNewGridCtrl::event(QEvent* event) {
  // Tab moves between cells unless the grid leaves it to the dialog.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_store->options.handleTab &&
        !(key->modifiers() & Qt::ControlModifier)) {
      if (m_store->options.leaveOnTab)
        return QAbstractScrollArea::event(event);
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void CNewGridCtrl::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    m_store->SetFont(m_greekFont.value_or(font()));
  } else if (event->type() == QEvent::PaletteChange) {
    const SystemColours now{GridCtrlRef(palette().color(QPalette::WindowText)),
                            GridCtrlRef(palette().color(QPalette::Base)),
                            GridCtrlRef(palette().color(QPalette::Button))};
    for (int kind = 0; kind < 4; ++kind) {
      CGridDefaultCell* def = m_store->GetDefaultCell((kind & 1) != 0, (kind & 2) != 0);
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

void CNewGridCtrl::keyPressEvent(QKeyEvent* event) {
  CGridCellStore& store = *m_store;
  const CellId focus = store.GetFocusCell();
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  if (!store.IsValid(focus)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (ctrl && event->key() == Qt::Key_A) {
    Notify(GVN_SELCHANGING, m_pressedCell);
    store.SelectAllCells();
    Notify(GVN_SELCHANGED, store.GetFocusCell());
    return;
  }
  if (ctrl && event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier)) {
    store.AutoSizeColumns();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Delete:
      QMetaObject::invokeMethod(this, &CNewGridCtrl::deleteKeyPressed, Qt::QueuedConnection);
      return;
    case Qt::Key_F2: {
      OnEditCell(focus.row, focus.col, QPoint(), VK_LBUTTON);
      return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      HandleNavigationKey(event->key(), event->modifiers());
      return;
    default:
      break;
  }
  // Any character but Escape starts an edit; Backspace and Return start it
  // with the caret at the end.
  const QString text = event->text();
  const char16_t first = text.isEmpty() ? 0 : text.at(0).unicode();
  if (!ctrl && m_mouseMode == MouseMode::None &&
      (QChar(first).isPrint() || first == VK_BACK || first == VK_RETURN)) {
    OnEditCell(focus.row, focus.col, QPoint(), text.at(0).unicode());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool CNewGridCtrl::HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers) {
  CGridCellStore& store = *m_store;
  const CellId focus = store.GetFocusCell();
  if (!store.IsValid(focus))
    return false;
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  const int rows = store.GetRowCount();
  const int cols = store.GetColumnCount();
  const int fixedRows = store.GetFixedRowCount();
  const int fixedCols = store.GetFixedColumnCount();
  auto rowShown = [&](int r) { return store.GetRowHeight(r) > 0; };
  auto colShown = [&](int c) { return store.GetColumnWidth(c) > 0; };
  CellId next = focus;
  bool tab = false;
  if (key == Qt::Key_Tab && !shift) {
    tab = true;
    int c = focus.col + 1;
    while (c < cols && !colShown(c))
      ++c;
    if (c < cols) {
      next.col = c;
    } else {
      int r = focus.row + 1;
      while (r < rows && !rowShown(r))
        ++r;
      if (r < rows) {
        next.row = r;
        next.col = fixedCols;
        while (next.col < cols && !colShown(next.col))
          ++next.col;
      }
    }
  } else if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) {
    tab = true;
    int c = focus.col - 1;
    while (c >= fixedCols && !colShown(c))
      --c;
    if (c >= fixedCols) {
      next.col = c;
    } else {
      int r = focus.row - 1;
      while (r >= fixedRows && !rowShown(r))
        --r;
      if (r >= fixedRows) {
        next.row = r;
        next.col = cols - 1;
        while (next.col > fixedCols && !colShown(next.col))
          --next.col;
      }
    }
  } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const int step = key == Qt::Key_Left ? -1 : 1;
    int c = focus.col + step;
    while (c >= fixedCols && c < cols && !colShown(c))
      c += step;
    if (c >= fixedCols && c < cols)
      next.col = c;
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const int step = key == Qt::Key_Up ? -1 : 1;
    int r = focus.row + step;
    while (r >= fixedRows && r < rows && !rowShown(r))
      r += step;
    if (r >= fixedRows && r < rows)
      next.row = r;
  } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    const int topBefore = GetTopLeftNonFixedCell().row;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (key == Qt::Key_PageDown ? 1 : -1) * bar->pageStep());
    const int moved = GetTopLeftNonFixedCell().row - topBefore;
    if (moved != 0)
      next.row = std::clamp(focus.row + moved, fixedRows, rows - 1);
    else
      next.row = key == Qt::Key_PageUp ? fixedRows : rows - 1;
  } else if (key == Qt::Key_Home) {
    horizontalScrollBar()->setValue(0);
    if (ctrl) {
      verticalScrollBar()->setValue(0);
      next.row = fixedRows;
    }
    next.col = fixedCols;
    while (next.col < cols - 1 && !colShown(next.col))
      ++next.col;
    while (next.row < rows - 1 && !rowShown(next.row))
      ++next.row;
  } else if (key == Qt::Key_End) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    if (ctrl) {
      verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      next.row = rows - 1;
    }
    next.col = cols - 1;
    while (next.col > fixedCols && !colShown(next.col))
      --next.col;
    while (next.row > fixedRows && !rowShown(next.row))
      --next.row;
  }
  if (next == focus)
    return false;
  if (m_mouseMode == MouseMode::None) {
    store.ForgetPreviousSelection();
    m_mouseMode = store.options.listMode ? MouseMode::SelectRow : MouseMode::SelectCells;
    if (!shift || tab)
      store.SetSelectionStart(next);
    Notify(GVN_SELCHANGING, next);
    OnSelecting(next);
    Notify(GVN_SELCHANGED, next);
    m_mouseMode = MouseMode::None;
  }
  store.SetFocusCell(next.row, next.col);
  EnsureVisible(next.row, next.col);
  viewport()->update();
  return true;
}

// ---- In-place editing

void CNewGridCtrl::OnEditCell(int row, int col, QPoint point, int firstChar) {
  CGridCellStore& store = *m_store;
  if (!store.IsValid(row, col) || !store.IsCellEditable(row, col))
    return;
  EnsureVisible(row, col);
  QRect rect;
  if (!IsCellVisible(row, col) || !GetCellRect(row, col, rect))
    return;
  CNewGridCellBase* cell = store.GetCell(row, col);
  if (cell && !cell->IsReadOnly())
    cell->BeginEdit(row, col, rect, point, firstChar);
}

void CNewGridCtrl::EndEditing() {
  const CellId focus = m_store->GetFocusCell();
  if (CNewGridCellBase* cell = m_store->GetCell(focus.row, focus.col))
    cell->EndEdit();
  else if (m_editor)
    m_editor->EndEdit();
}

void CNewGridCtrl::OnEndEditCell(int row, int col, const QString& text) {
  CGridCellStore& store = *m_store;
  CNewGridCellBase* cell = store.GetCell(row, col);
  if (!cell)
    return;
  const QString old = cell->GetText();
  if (text != old) {
    store.SetItemText(row, col, text);
    if (cell->ValidateEdit(text) && Notify(GVN_ENDLABELEDIT, row, col) >= 0) {
      store.SetModified(true, row, col);
      RepaintCell(row, col);
    } else {
      store.SetItemText(row, col, old);
    }
  }
  cell->OnEditEnded();
}

void CNewGridCtrl::OnEditorEnded(int row, int col, const QString& text, int lastKey) {
  OnEndEditCell(row, col, text);
  int key = 0;
  switch (lastKey) {
    case VK_TAB:
      key = Qt::Key_Tab;
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      key = QtKeyFromVirtualKey(lastKey);
      break;
    default:
      return;
  }
  setFocus(Qt::OtherFocusReason);
  if (HandleNavigationKey(key, Qt::NoModifier)) {
    const CellId focus = m_store->GetFocusCell();
    OnEditCell(focus.row, focus.col, QPoint(), lastKey);
  }
}
