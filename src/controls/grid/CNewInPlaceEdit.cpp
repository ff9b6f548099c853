// The grid's in-place editor: its start by the first character, the keys that
// leave it and its report to the grid.
#include "controls/grid/CNewInPlaceEdit.h"

#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/GridCells.h"
#include "util/VirtualKeys.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

CNewInPlaceEdit::CNewInPlaceEdit(CNewGridCtrl* grid, CNewGridCell& cell, const QRect& rect,
                                 Qt::Alignment alignment, const QString& text, int firstChar)
    : QPlainTextEdit(grid->viewport()),
      m_grid(grid),
      m_cell(&cell),
      m_initialText(text),
      m_exitOnArrows(firstChar != VK_LBUTTON),
      m_rect(rect) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::Box);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(1);
  setFont(grid->Store().GetDefaultCell(false, false)->GetFont());
  setPlainText(text);
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
  }
  setGeometry(rect);
  show();
  setFocus(Qt::OtherFocusReason);
  QTextCursor cursor = textCursor();
  switch (firstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      cursor.movePosition(QTextCursor::End);
      break;
    case VK_BACK:
      cursor.movePosition(QTextCursor::End);
      cursor.deletePreviousChar();
      break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      cursor.select(QTextCursor::Document);
      break;
    default:
      // The typed character replaces the text.
      cursor.select(QTextCursor::Document);
      if (firstChar > 0)
        cursor.insertText(QString(QChar(firstChar)));
      break;
  }
  setTextCursor(cursor);
  ensureCursorVisible();
}

void CNewInPlaceEdit::ForwardCharacter(int character) {
  if (character > 0 && character != VK_LBUTTON)
    textCursor().insertText(QString(QChar(character)));
}

void CNewInPlaceEdit::EndEdit() {
  if (m_ending)
    return;
  m_ending = true;
  const QString text = toPlainText();
  if (!m_cellGone && m_grid && m_cell)
    m_grid->OnEditorEnded(m_cell->GetRow(), m_cell->GetColumn(), text, m_lastKey);
  hide();
  close();
}

void CNewInPlaceEdit::LeaveWith(int key) {
  m_lastKey = key;
  // The grid taking the focus ends the edit; where no focus change arrives
  // (a window that is not active) the call below does.
  if (m_grid)
    m_grid->setFocus(Qt::OtherFocusReason);
  EndEdit();
}

void CNewInPlaceEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (m_exitOnArrows || ctrl) {
        LeaveWith(VirtualKeyFromQtKey(event->key()));
        return;
      }
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      LeaveWith(VK_TAB);
      return;
    case Qt::Key_Escape:
      setPlainText(m_initialText);
      LeaveWith(VK_ESCAPE);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter commits; Shift or Ctrl with it breaks the line.
      if (!shift && !ctrl) {
        LeaveWith(VK_RETURN);
        return;
      }
      textCursor().insertText(QStringLiteral("\n"));
      GrowToText();
      return;
    default:
      break;
  }
  if (event->modifiers() & Qt::AltModifier)
    return;  // Alt characters are menu keys, not text
  QPlainTextEdit::keyPressEvent(event);
  GrowToText();
}

void CNewInPlaceEdit::GrowToText() {
  const QFontMetrics metrics(font());
  int width = 0;
  for (const QString& line : toPlainText().split(QLatin1Char('\n')))
    width = std::max(width, metrics.horizontalAdvance(line + QStringLiteral("  ")));
  if (width <= m_rect.width() || !m_grid)
    return;
  const int limit = m_grid->viewport()->width() - 1;
  m_rect.setRight(std::min(m_rect.left() + width, limit));
  setGeometry(m_rect);
}

void CNewInPlaceEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  EndEdit();
}
