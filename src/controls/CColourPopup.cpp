// The colour popup's cells, pointer and keys.
#include "controls/CColourPopup.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "platform/ColorRef.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Lays out numbered colours as a grid with an optional status box below, and reports one as
// accepted or cancelled. Pointer and arrow keys both lead to SetHotIndex, which moves m_hot,
// remembers the last cell in m_current and emits SelectionChanged. Release, Enter, Space and
// Escape lead to End, which emits the outcome and closes the popup. m_chosen marks the starting
// cell and stays fixed after construction, while m_initial is what a cancel gives back.
constexpr int kStatusHeight = 22;

QColor PaletteColour(int number) {
  const COLORREF colour = ColorIndexToRGB(number);
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

CColourPopup::CColourPopup(const QPoint& at, int initialNumber, const QString& statusText, int count,
                           int columns, QWidget* owner)
    : QWidget(owner, Qt::Popup),
      m_initial(initialNumber),
      m_current(initialNumber),
      m_count(std::max(count, 1)),
      m_columns(std::max(columns, 1)),
      m_statusText(statusText) {
  // The popup is deleted after close(), so it must be created with new and not be used by its
  // owner once it has ended.
  setAttribute(Qt::WA_DeleteOnClose);
  setMouseTracking(true);
  // For 256 cells in 16 columns this gives 4 + 16 * 18 = 292 pixels; a status text adds 22 + 4 for
  // 318.
  int height = 2 * kMargin + Rows() * kCellSize;
  if (!m_statusText.isEmpty())
    height += kStatusHeight + 2 * kMargin;
  resize(2 * kMargin + m_columns * kCellSize, height);
  move(at);
  // A starting number outside the grid, such as a "no colour" number, marks the status box if
  // there is one and otherwise nothing.
  if (initialNumber >= 0 && initialNumber < m_count)
    m_chosen = initialNumber;
  else if (!m_statusText.isEmpty())
    m_chosen = kStatusBox;
  show();
  setFocus();
}

QRect CColourPopup::CellRect(int index) const {
  if (index == kStatusBox)
    return StatusRect();
  if (index < 0 || index >= m_count)
    return {};
  return QRect((index % m_columns) * kCellSize + kMargin, (index / m_columns) * kCellSize + kMargin,
               kCellSize, kCellSize);
}

QRect CColourPopup::StatusRect() const {
  // Without a text the rectangle is empty and contains no point, so IndexAt cannot return
  // kStatusBox.
  if (m_statusText.isEmpty())
    return {};
  return QRect(kMargin, 2 * kMargin + Rows() * kCellSize, width() - 2 * kMargin, kStatusHeight);
}

int CColourPopup::IndexAt(const QPoint& point) const {
  if (StatusRect().contains(point))
    return kStatusBox;
  const int column = (point.x() - kMargin) / kCellSize;
  const int row = (point.y() - kMargin) / kCellSize;
  // The margin has to be tested on the point itself: integer division rounds toward zero, so x 0
  // gives (0 - 2) / 18 = 0 and would pass for column 0.
  if (point.x() < kMargin || point.y() < kMargin || column >= m_columns || row >= Rows())
    return -1;
  const int index = row * m_columns + column;
  // The last row may be partly filled; places past the last cell count as none.
  return index < m_count ? index : -1;
}

void CColourPopup::SetHotIndex(int index) {
  // Moves within one cell stop here, so SelectionChanged is emitted once per change and not per
  // mouse event.
  if (index == m_hot)
    return;
  m_hot = index;
  if (index == kStatusBox) {
    // m_current keeps the last cell; End looks at m_hot to see that the status box was picked.
    emit SelectionChanged(m_initial);
  } else if (index >= 0) {
    m_current = index;
    m_statusText = QStringLiteral("Color : %1").arg(index);
    emit SelectionChanged(index);
  }
  update();
}

void CColourPopup::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Button));
  for (int index = 0; index < m_count; ++index) {
    const QRect cell = CellRect(index);
    if (index == m_chosen && index != m_hot)
      painter.fillRect(cell, colours.color(QPalette::Light));
    if (index == m_hot || index == m_chosen) {
      painter.setPen(index == m_hot ? colours.color(QPalette::Light) : colours.color(QPalette::Dark));
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    const QRect swatch = cell.adjusted(kMargin + 1, kMargin + 1, -kMargin - 1, -kMargin - 1);
    painter.setPen(colours.color(QPalette::Dark));
    painter.setBrush(PaletteColour(index));
    painter.drawRect(swatch);
  }
  if (!m_statusText.isEmpty()) {
    const QRect status = StatusRect();
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(status.left() + 2 * kMargin, status.top(), status.right() - 2 * kMargin, status.top());
    painter.setPen(colours.color(QPalette::ButtonText));
    painter.drawText(status, Qt::AlignCenter, m_statusText);
  }
}

void CColourPopup::mouseMoveEvent(QMouseEvent* event) {
  // Gaps and margins are ignored, so the last hot cell stays hot while the pointer crosses them.
  if (const int index = IndexAt(event->position().toPoint()); index != -1)
    SetHotIndex(index);
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The hot index is brought up to date before End reads it. A release on a margin keeps the
  // previous one, and a release outside the popup cancels.
  if (rect().contains(at))
    SetHotIndex(IndexAt(at) == -1 ? m_hot : IndexAt(at));
  End(rect().contains(at));
}

int CColourPopup::Step(int key) const {
  const int last = m_count - 1;
  const bool status = !m_statusText.isEmpty();
  // With nothing hot yet the keys start from cell 0, so a first Right goes to cell 1.
  const int hot = m_hot < 0 && m_hot != kStatusBox ? 0 : m_hot;
  switch (key) {
    case Qt::Key_Left:
      if (hot == kStatusBox)
        return last;
      return hot > 0 ? hot - 1 : (status ? kStatusBox : last);
    case Qt::Key_Right:
      if (hot == kStatusBox)
        return 0;
      return hot < last ? hot + 1 : (status ? kStatusBox : 0);
    case Qt::Key_Up:
      if (hot == kStatusBox)
        return last;
      return hot >= m_columns ? hot - m_columns : (status ? kStatusBox : last);
    case Qt::Key_Down:
      if (hot == kStatusBox)
        return 0;
      // The status box, when present, is a stop between the last and first cells. With 256 cells
      // in 16 columns, Down from 250 would be 266, past 255, so it goes to the status box, and the
      // next Down goes to 0.
      return hot + m_columns <= last ? hot + m_columns : (status ? kStatusBox : 0);
    default:
      return hot;
  }
}

void CColourPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      End(true);
      return;
    case Qt::Key_Escape:
      m_current = m_initial;
      End(false);
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      SetHotIndex(Step(event->key()));
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CColourPopup::End(bool accept) {
  // Only the first call counts, so at most one of the two closing signals is emitted.
  if (m_ended)
    return;
  m_ended = true;
  // The status box and a cancel give the initial colour back.
  if (!accept || m_hot == kStatusBox) {
    m_current = m_initial;
    emit SelectionCancelled(m_initial);
  } else {
    emit SelectionAccepted(m_current);
  }
  // Closing comes after the signals because it also schedules the deletion.
  close();
}
