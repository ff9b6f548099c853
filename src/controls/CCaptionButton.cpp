// The caption-button row: layout from the right, hover, toggling and painting.
#include "controls/CCaptionButton.h"

#include <QMouseEvent>
#include <QPainter>

// Keeps numbered toggle buttons in m_buttons and lays them out from the right edge. ButtonRect
// turns a number into a rectangle, and hit testing, repainting and drawing go through it, so they
// agree on positions. Mouse moves pass through ButtonAt to SetHover, while a left press flips
// m_checked and emits HitCaptionButton. Numbers must run from 1 without a gap, since ButtonAt and
// paintEvent stop at the first missing one. Mouse tracking is on so that moves arrive with no
// button held.
CCaptionButtonBar::CCaptionButtonBar(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CCaptionButtonBar::sizeHint() const {
  return QSize(kButtonWidth * std::max<int>(1, int(m_buttons.size())) + 8, kButtonHeight + 4);
}

void CCaptionButtonBar::Register(int number, const QIcon& normal, const QIcon& pressed, bool state) {
  // The entry is created on first use. Registering a number again changes its pictures and states
  // but keeps its offsets, width and its hidden, hover and enabled flags.
  CCaptionButton& button = m_buttons[number];
  button.m_normal = normal;
  button.m_pressed = pressed.isNull() ? normal : pressed;
  button.m_registeredChecked = state;
  button.m_checked = state;
  updateGeometry();
  update();
}

CCaptionButton* CCaptionButtonBar::Button(int number) {
  const auto found = m_buttons.find(number);
  return found == m_buttons.end() ? nullptr : &found.value();
}

QRect CCaptionButtonBar::ButtonRect(int number) const {
  if (number < 1 || number > m_buttons.size() || !m_buttons.contains(number))
    return QRect();
  // Number 1 is rightmost; each button sits left of the one before.
  int right = width() - 3;
  // Hidden buttons still take up their place, and an earlier button's own offset does not move
  // later ones. In a bar 200 wide with default buttons, number 1 gets x 177 and width 20, number 2
  // gets x 155.
  for (int n = 1; n < number; ++n) {
    const CCaptionButton& before = m_buttons[n];
    right -= before.m_doubleWidth ? 2 * kButtonWidth : kButtonWidth;
  }
  const CCaptionButton& button = m_buttons[number];
  right += button.m_xAdjust + 1;
  const int w = (button.m_doubleWidth ? 2 * kButtonWidth : kButtonWidth) - 2;
  return QRect(right - w, 2 + button.m_yAdjust, w, kButtonHeight);
}

int CCaptionButtonBar::ButtonAt(const QPoint& point) const {
  for (int n = 1; n <= m_buttons.size(); ++n) {
    const auto found = m_buttons.constFind(n);
    if (found == m_buttons.constEnd())
      break;
    if (!found->m_hidden && ButtonRect(n).contains(point))
      return n;
  }
  return 0;
}

void CCaptionButtonBar::SetHover(int number) {
  for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
    const bool hover = it.key() == number && it->m_enabled;
    if (it->m_hover != hover) {
      it->m_hover = hover;
      // The hover frame reaches outside the button, so the repainted area is grown by a pixel.
      update(ButtonRect(it.key()).adjusted(-1, -1, 1, 1));
    }
  }
}

void CCaptionButtonBar::mouseMoveEvent(QMouseEvent* event) {
  SetHover(ButtonAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void CCaptionButtonBar::leaveEvent(QEvent* event) {
  SetHover(0);
  QWidget::leaveEvent(event);
}

void CCaptionButtonBar::mousePressEvent(QMouseEvent* event) {
  const int number = event->button() == Qt::LeftButton ? ButtonAt(event->position().toPoint()) : 0;
  CCaptionButton* button = Button(number);
  if (!button || !button->m_enabled) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The button toggles on the press itself; clearing the hover keeps the frame away until the
  // mouse next moves over it.
  button->m_hover = false;
  button->m_checked = !button->m_checked;
  update(ButtonRect(number).adjusted(-1, -1, 1, 1));
  // A slot may call RemoveAll, so button must not be used after this point.
  emit HitCaptionButton(number, button->m_checked);
  event->accept();
}

void CCaptionButtonBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  for (int n = 1; n <= m_buttons.size(); ++n) {
    const auto found = m_buttons.constFind(n);
    if (found == m_buttons.constEnd())
      break;
    const CCaptionButton& button = *found;
    if (button.m_hidden)
      continue;
    const QRect rect = ButtonRect(n);
    const QIcon& icon = button.m_checked ? button.m_pressed : button.m_normal;
    icon.paint(&painter, rect, Qt::AlignCenter, button.m_enabled ? QIcon::Normal : QIcon::Disabled);
    if (button.m_hover && !button.m_checked && !button.m_registeredChecked) {
      painter.setPen(QColor(0, 255, 0));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(-1, -1, 0, 0));
    }
  }
}
