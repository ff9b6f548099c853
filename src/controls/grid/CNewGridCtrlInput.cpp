// The grid window's input: mouse presses, drags, clicks and the wheel, the
// keyboard's moves, and the start and end of in-place edits.
#include "controls/grid/CNewGridCtrl.h"

#include "controls/grid/CNewInPlaceEdit.h"
#include "util/VirtualKeys.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

// ---- Mouse

int CNewGridCtrl::ColumnDividerAt(QPoint point) const {
  // Works in the header rows alone and catches points near either edge of a column. For column 2
  // from 100 to 150 and a capture of 3, x from 100 to 102 gives divider 1, 148 and 149 give
  // divider 2, and 147 gives none. The left edge is tested first, so it wins in a column too
  // narrow for both. Column 0 has no divider before it.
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
  // ColumnDividerAt turned on its side: it works in the header columns and returns the row whose
  // lower edge is near.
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
  // Set before the cell is checked, so a press outside the cells still counts as held.
  // m_pressedCell is then invalid, and the release uses that to report no click.
  m_leftDown = true;
  m_pressedCell = GetCellFromPt(point);
  if (!store.IsValid(m_pressedCell))
    return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  // With Shift the selection grows from its existing start, or from the focus cell if there is
  // none yet. Without Shift the pressed cell becomes the new start.
  if (shift) {
    if (!store.IsValid(store.GetSelectionStart()))
      store.SetSelectionStart(store.GetFocusCell());
  } else {
    store.SetSelectionStart(m_pressedCell);
  }
  // EndEditing works on the focus cell, so it has to run before the focus moves below.
  EndEditing();
  CNewGridCellBase* pressed = store.GetCell(m_pressedCell.row, m_pressedCell.col);
  QPoint origin;
  GetCellOrigin(m_pressedCell.row, m_pressedCell.col, origin);
  if (pressed)
    pressed->OnPress(point - origin);

  // A column divider takes precedence: rows are tested only when no column divider was hit, so at
  // most one of the two is set.
  const int columnDivider = store.options.allowColumnResize ? ColumnDividerAt(point) : -1;
  const int rowDivider = columnDivider < 0 && store.options.allowRowResize ? RowDividerAt(point) : -1;
  // A press on the focus cell's text starts an edit at the release (a check
  // cell's box lies outside its text).
  QRect textRect;
  if (!GetCellRect(m_pressedCell.row, m_pressedCell.col, textRect))
    textRect = QRect();
  if (pressed)
    pressed->GetTextRect(textRect);
  // Pressing the focus cell again only prepares the edit, and the release starts it. The early
  // return leaves the selection as it is and sends no notification. Ctrl or a divider under the
  // point rules the edit out.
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
    // The line is created at the first drag, as a child of the viewport, and reused afterwards;
    // the release hides it.
    if (!m_sizingLine)
      m_sizingLine = new QRubberBand(QRubberBand::Line, viewport());
    if (m_mouseMode == MouseMode::SizingCol)
      m_sizingLine->setGeometry(point.x(), 0, 2, viewport()->height());
    else
      m_sizingLine->setGeometry(0, point.y(), viewport()->width(), 2);
    m_sizingLine->show();
    return;
  }

  // Ctrl on a selected cell takes it out of the selection and ends here, with no notification and
  // no drag. Without Ctrl a new selection follows below.
  if (pressed && pressed->IsSelected()) {
    store.SetFocusCell(m_pressedCell.row, m_pressedCell.col);
    if (ctrl) {
      store.SetItemState(m_pressedCell.row, m_pressedCell.col,
                         store.GetItemState(m_pressedCell.row, m_pressedCell.col) & ~GVIS_SELECTED);
      return;
    }
  } else if (pressed) {
    // A header cell never gets the focus here; pressing one clears it. The release relies on this
    // to find a pressed check cell in a header.
    if (pressed->IsFixed())
      store.SetFocusCell(-1, -1);
    else
      store.SetFocusCell(m_pressedCell.row, m_pressedCell.col);
  }
  Notify(GVN_SELCHANGING, m_pressedCell);
  // The order matters: what was kept from earlier is dropped first, then Ctrl keeps the present
  // selection so that the new drag adds to it.
  store.ForgetPreviousSelection();
  if (ctrl)
    store.KeepSelectionAsPrevious();
  if (m_pressedCell.row < store.GetFixedRowCount() || m_pressedCell.col < store.GetFixedColumnCount()) {
    OnFixedCellClick(m_pressedCell);
  } else if (!dynamic_cast<CGridCellCheck*>(pressed)) {
    // Pressing a check cell starts no selection drag, so its click just acts on the box. A drag
    // started here also starts the timer that scrolls when the cursor leaves the cells; drags from
    // the headers do not.
    m_mouseMode = store.options.listMode ? MouseMode::SelectRow : MouseMode::SelectCells;
    OnSelecting(m_pressedCell);
    m_autoScroll->start();
  }
}

void CNewGridCtrl::mouseMoveEvent(QMouseEvent* event) {
  CGridCellStore& store = *m_store;
  const QPoint point = event->position().toPoint();
  // Without a drag under way, moving the mouse only looks for dividers and shows the matching
  // cursor. The mode is remembered so that the arrow is set back once, on leaving the divider.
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
      // The focus follows the drag, so moving about within one cell does no further work. A block
      // drag that reaches a header extends the selection but leaves the focus where it was; column
      // and row drags take it along.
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
      // Here the row argument carries the width the column would get at this point, and the column
      // argument the column being sized. The stored width stays unchanged until the release.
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
    // As with a left press, the edit is ended while its cell still has the focus.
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
      // A right click outside the cells is still reported, with -1 for both row and column.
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
  // The mode is copied and cleared before anything is done with it, since the edits and
  // notifications below may lead to code that acts only in mode None, such as
  // HandleNavigationKey's selection.
  const MouseMode mode = m_mouseMode;
  m_mouseMode = MouseMode::None;
  viewport()->setCursor(Qt::ArrowCursor);
  if (mode == MouseMode::PrepareEdit) {
    // PrepareEdit was entered only because the pressed cell had the focus, so the focus cell is
    // the one to edit.
    const CellId focus = store.GetFocusCell();
    QPoint origin;
    GetCellOrigin(focus.row, focus.col, origin);
    OnEditCell(focus.row, focus.col, point - origin, VK_LBUTTON);
  } else if (mode == MouseMode::SizingCol) {
    QPoint origin;
    // A press and release on the same pixel leaves the size alone.
    if (point != m_pressedPoint && GetCellOrigin(0, m_sizingIndex, origin)) {
      const int floor = store.options.allowColumnHide ? 0 : 1;
      // Without allowColumnHide the floor is 1: dragging 12 pixels left of the column's start
      // gives -12 and the width becomes 1, with it 0. The upper bound is at least the floor,
      // because std::clamp needs its bounds in order even for a viewport of width 0.
      const int width = std::clamp(point.x() - origin.x(), floor, std::max(floor, viewport()->width()));
      store.SetColumnWidth(m_sizingIndex, width);
      // Reports the width read back from the store, not the one asked for, in the same argument
      // order as during the drag.
      Notify(GVN_COLUMNCLICK, store.GetColumnWidth(m_sizingIndex), m_sizingIndex);
      // The rows are fitted after the width is set, since the space for the text depends on it.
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
    // The click goes to the focus cell. When there is none, as after a press on a header, a
    // pressed check cell still gets it, so boxes in headers work too.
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
    QMetaObject::invokeMethod(this, &CNewGridCtrl::Clicked, Qt::QueuedConnection);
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
    // A divider next to hidden columns stands for the nearest shown column before them. With
    // column 4 at width 0, the left edge of column 5 gives 4, and the walk goes on to 3, which is
    // then fitted while column 4 stays hidden.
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
  // Header cells are not edited, but they still get their double click and the notification.
  if (!fixed)
    OnEditCell(cell.row, cell.col, point - origin, VK_LBUTTON);
  store.GetCell(cell.row, cell.col)->OnDoubleClick(point - origin);
  Notify(GVN_DBLCLK, cell);
}

void CNewGridCtrl::OnAutoScroll() {
  // The cursor is read at each tick and not taken from mouse events, so scrolling goes on while
  // the mouse is held still outside the cells.
  const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
  const QRect client = viewport()->rect();
  const int fixedHeight = m_store->GetFixedRowHeight();
  const int fixedWidth = m_store->GetFixedColumnWidth();
  // Extends the selection by way of OnSelecting and therefore in the mode the press chose. The
  // focus stays where it is.
  auto extendTo = [this](QPoint point) {
    const CellId cell = GetCellFromPt(point);
    if (m_store->IsValid(cell))
      OnSelecting(cell);
  };
  if (cursor.y() > client.bottom()) {
    ScrollLines(Qt::Vertical, 1);
    // Scrolling comes first, so the point just inside the edge then lies on the line newly brought
    // in. The other coordinate is clamped to the viewport to hit a cell even when the cursor is
    // outside on both sides.
    extendTo(QPoint(std::clamp(cursor.x(), 0, client.right()), client.bottom()));
  } else if (cursor.y() < fixedHeight) {
    ScrollLines(Qt::Vertical, -1);
    extendTo(QPoint(std::clamp(cursor.x(), 0, client.right()), fixedHeight + 1));
  }
  // Tested apart from the vertical case, so a cursor beyond a corner scrolls both ways in one
  // tick.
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
    // Tab has to be caught here because QWidget::event uses it to change the focus widget before
    // keyPressEvent sees it. With leaveOnTab, or with Ctrl held, the base class handles it as
    // usual.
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

void CNewGridCtrl::keyPressEvent(QKeyEvent* event) {
  CGridCellStore& store = *m_store;
  const CellId focus = store.GetFocusCell();
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  // Every key below acts on the focus cell; without one the base class gets the key.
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
      // Queued like Clicked, so a listener may change the grid after this key event is finished.
      QMetaObject::invokeMethod(this, &CNewGridCtrl::DeleteKeyPressed, Qt::QueuedConnection);
      return;
    case Qt::Key_F2: {
      // VK_LBUTTON stands for a start without a typed character, so the editor does not take F2
      // for input.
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
  // An empty text gives 0, which is neither printable nor one of the two control codes, so the
  // text.at(0) below is never reached for keys without a character. VK_BACK and VK_RETURN have the
  // same values as the characters these keys produce, 8 and 13, so they can be compared with it.
  const char16_t first = text.isEmpty() ? 0 : text.at(0).unicode();
  if (!ctrl && m_mouseMode == MouseMode::None &&
      (QChar(first).isPrint() || first == VK_BACK || first == VK_RETURN)) {
    OnEditCell(focus.row, focus.col, QPoint(), text.at(0).unicode());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool CNewGridCtrl::HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers) {
  // First works out the target cell in next, passing over rows and columns of size 0 and staying
  // out of the fixed ones, then selects it, moves the focus and scrolls to it. If no target is
  // found, next still equals the focus and the result is false.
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
    // Tab goes to the next shown column and, after the last one, to the first scrolled column of
    // the next shown row. With columns 0 to 2 and one fixed, Tab in row 4, column 2 leads to row
    // 5, column 1. In the last row's last column it stays put.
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
    // The same path backwards: from row 5, column 1 to row 4, column 2. Qt usually reports
    // Shift+Tab as Key_Backtab, and the condition accepts both forms.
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
    // Hidden columns are stepped over in the direction of the key. Running into the headers or
    // past the last column leaves next unchanged.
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
    // Scrolls by one page and moves the focus by as many rows as the top row moved, so it keeps
    // its place on the screen: if the top goes from row 1 to row 11, a focus in row 4 goes to row
    // 14. When the view cannot scroll further, the focus jumps to the first scrolled or the last
    // row.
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
    // Home starts at the first scrolled column and walks right to one that is shown. The last
    // column is the limit, so the index stays valid even if all are hidden.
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
  // OnSelecting goes by the mouse mode, so a selecting mode is set for the call and cleared after
  // it. During a mouse drag the selection is left to the mouse and the key moves the focus alone.
  if (m_mouseMode == MouseMode::None) {
    store.ForgetPreviousSelection();
    m_mouseMode = store.options.listMode ? MouseMode::SelectRow : MouseMode::SelectCells;
    // Shift with the arrow and paging keys extends from the old start. For Tab, Shift means the
    // direction, so the selection starts afresh in either case.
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
  // Scrolling ends any open edit and moves the cells, so it has to be done before the rectangle is
  // taken and the new edit begins.
  EnsureVisible(row, col);
  QRect rect;
  // In a very small viewport the cell may still be out of sight, and then no edit is opened.
  if (!IsCellVisible(row, col) || !GetCellRect(row, col, rect))
    return;
  CNewGridCellBase* cell = store.GetCell(row, col);
  if (cell && !cell->IsReadOnly())
    cell->BeginEdit(row, col, rect, point, firstChar);
}

void CNewGridCtrl::EndEditing() {
  const CellId focus = m_store->GetFocusCell();
  // The focus cell ends its own edit. If the store gives no focus cell, an editor still open is
  // ended directly.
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
    // The new text is stored before the checks, so the parent can read it from the grid while it
    // answers GVN_ENDLABELEDIT. If ValidateEdit fails, the parent is not asked. Either refusal
    // puts the old text back, and the grid is not marked as modified.
    store.SetItemText(row, col, text);
    if (cell->ValidateEdit(text) && Notify(GVN_ENDLABELEDIT, row, col) >= 0) {
      store.SetModified(true, row, col);
      RepaintCell(row, col);
    } else {
      store.SetItemText(row, col, old);
    }
  }
  // Runs for an unchanged or refused text as well, as the cell's edit is over in each case.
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
      // Leaving the editor by any other key or by a click stores the text and moves nothing.
      return;
  }
  // The keyboard focus goes back from the editor to the grid before the move, in case no further
  // edit opens.
  setFocus(Qt::OtherFocusReason);
  // A successful move opens an edit in the new cell, with the same key as its start, so one can go
  // through the cells while editing. At the edge of the grid the move fails and no editor is
  // opened again.
  if (HandleNavigationKey(key, Qt::NoModifier)) {
    const CellId focus = m_store->GetFocusCell();
    OnEditCell(focus.row, focus.col, QPoint(), lastKey);
  }
}
