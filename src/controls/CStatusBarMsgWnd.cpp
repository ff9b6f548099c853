// The pop-up notice: placement at the work area's edge, the slide, the
// rounded light-blue window and its click.
#include "controls/CStatusBarMsgWnd.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace {
const QColor kNoticeBackground(0xD6, 0xE7, 0xFF);  // stored 0xFFE7D6
const QColor kNoticeBorder(0x00, 0x00, 0x80);      // navy
}  // namespace

// The notice has no parent widget, so the owner does not delete it; the QPointer turns null if the
// owner goes first. The animation finds SetShownHeight through the property name "shownHeight",
// which must match the Q_PROPERTY.
CStatusBarMsgWnd::CStatusBarMsgWnd(QWidget* owner, const Params& params)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_params(params),
      m_owner(owner),
      m_font(QStringLiteral("Verdana"), 10, QFont::Medium),
      m_animation(this, "shownHeight") {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Because closing deletes the object, a notice must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  m_underlined = m_font;
  m_underlined.setUnderline(true);
  m_stayTimer.setSingleShot(true);
  // Both slides end here, and m_slidingOut tells them apart. Calling stop() on the animation does
  // not emit finished.
  connect(&m_animation, &QPropertyAnimation::finished, this, &CStatusBarMsgWnd::OnSlideFinished);
  connect(&m_stayTimer, &QTimer::timeout, this, &CStatusBarMsgWnd::EndStay);
}

// The signal comes from the destructor, so it is also sent when the notice is deleted without
// sliding back. A queued receiver runs after the object is gone.
CStatusBarMsgWnd::~CStatusBarMsgWnd() {
  emit Closed();
}

// On a 1920 by 1080 screen, a work area of 1920 by 1040 at the top left means a panel at the
// bottom. A work area equal to the screen passes none of the tests and counts as the right edge.
CStatusBarMsgWnd::Edge CStatusBarMsgWnd::FindEdge(const QRect& work, const QRect& screen) {
  if (work.width() == screen.width() && work.bottom() < screen.bottom())
    return kEdgeBottom;
  if (work.left() == screen.left() && work.top() != screen.top())
    return kEdgeTop;
  if (work.left() != screen.left() && work.top() == screen.top())
    return kEdgeLeft;
  return kEdgeRight;
}

// Right and bottom are computed as exclusive, since QRect::right() is one less. A 180 by 160
// notice in a 1920 by 1040 work area lands at (1740, 880).
QRect CStatusBarMsgWnd::FullRect(Edge edge, const QRect& work, int width, int height) {
  const int right = work.x() + work.width();
  const int bottom = work.y() + work.height();
  switch (edge) {
    case kEdgeTop:
      return QRect(right - width, work.y(), width, height);
    case kEdgeLeft:
      return QRect(work.x(), bottom - height, width, height);
    case kEdgeBottom:
    case kEdgeRight:
      break;
  }
  return QRect(right - width, bottom - height, width, height);
}

// For a height of 160 the top and left edges stop at 6 * 25 = 150, the other two at 7 * 25 = 175.
int CStatusBarMsgWnd::SlideOutHeight(Edge edge, int height) {
  const int steps = (height + kStep - 1) / kStep;
  if (edge == kEdgeTop || edge == kEdgeLeft)
    return (height / kStep) * kStep;  // the last step not above the height
  return steps * kStep;               // the first step at or past it
}

// At the top the window grows downwards from the edge. Elsewhere its bottom stays 5 pixels above
// the work area's and it grows upwards: with the bottom at 1040, h = 25 starts at y = 1010 and h =
// 175 at y = 860.
QRect CStatusBarMsgWnd::StepRect(Edge edge, const QRect& full, int h, const QRect& work) {
  const int bottom = full.y() + full.height();
  QRect step;
  switch (edge) {
    case kEdgeTop:
      step = QRect(full.x(), full.y(), full.width() - 10, h);
      break;
    case kEdgeLeft:
      step = QRect(full.x() + 10, bottom - h - 5, full.width(), h);
      break;
    case kEdgeBottom:
    case kEdgeRight:
      step = QRect(full.x(), bottom - h - 5, full.width() - 10, h);
      break;
  }
  // A work area smaller than the notice must not push it off the screen.
  if (step.right() > work.right())
    step.moveRight(work.right());
  if (step.bottom() > work.bottom())
    step.moveBottom(work.bottom());
  // Left and top are corrected last, so an oversized notice keeps its top left corner in view and
  // the intersection cuts off the rest.
  if (step.left() < work.left())
    step.moveLeft(work.left());
  if (step.top() < work.top())
    step.moveTop(work.top());
  return step.intersected(work);
}

void CStatusBarMsgWnd::PopUp() {
  QScreen* screen = m_owner ? m_owner->screen() : nullptr;
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  PopUpIn(screen->availableGeometry(), screen->geometry());
}

// Work area, edge and full rectangle must be set before the first SetShownHeight, which places the
// window from them.
void CStatusBarMsgWnd::PopUpIn(const QRect& workArea, const QRect& screen) {
  m_workArea = workArea;
  m_edge = FindEdge(workArea, screen);
  m_full = FullRect(m_edge, workArea, m_params.width, m_params.height);
  m_slidingOut = true;
  const int end = SlideOutHeight(m_edge, m_params.height);
  m_animation.stop();
  m_animation.setStartValue(0);
  m_animation.setEndValue(end);
  // An end height of 175 makes 7 steps of 10 ms, so 70 ms. The minimum of one step avoids a zero
  // duration.
  m_animation.setDuration(std::max(1, end / kStep) * m_params.stepPeriodMs);
  SetShownHeight(0);
  m_animation.start();
}

void CStatusBarMsgWnd::SetShownHeight(int h) {
  // The slide moves in whole steps, as the notice always has.
  const int limit = SlideOutHeight(m_edge, m_params.height);
  // Rounds the animation's in-between values to the nearest step: 37 gives 25, 38 gives 50.
  h = std::clamp((h + kStep / 2) / kStep * kStep, 0, limit);
  m_shownHeight = h;
  // Before PopUpIn there is no place to show the window, so only the height is kept.
  if (m_full.isNull())
    return;
  if (h <= 0) {
    hide();
    return;
  }
  const QRect rect = StepRect(m_edge, m_full, h, m_workArea);
  setGeometry(rect);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(2, 2, rect.width() - 4, rect.height() - 4), 10, 10);
  // The mask depends on the window's size, so it is rebuilt at each step.
  setMask(QRegion(rounded.toFillPolygon().toPolygon()));
  if (!isVisible())
    show();
}

void CStatusBarMsgWnd::OnSlideFinished() {
  if (m_slidingOut) {
    m_slidingOut = false;
    m_waiting = true;
    m_stayTimer.start(m_params.stayMs);
    return;
  }
  hide();
  close();  // deletes the notice
}

// Slides back from the height shown now. m_slidingOut must already be false, as OnSlideFinished
// leaves it, or the end of this slide would start another stay instead of closing.
void CStatusBarMsgWnd::EndStay() {
  m_waiting = false;
  m_animation.stop();
  m_animation.setStartValue(m_shownHeight);
  m_animation.setEndValue(0);
  m_animation.setDuration(std::max(1, m_shownHeight / kStep) * m_params.stepPeriodMs);
  m_animation.start();
}

void CStatusBarMsgWnd::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kNoticeBackground);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kNoticeBorder, 0));
  painter.setBrush(kNoticeBackground);
  painter.drawRoundedRect(QRectF(0, 0, width() - 6, height() - 6), 10, 10);
  painter.setFont(m_hovered ? m_underlined : m_font);
  painter.setPen(Qt::black);
  painter.drawText(m_params.textRect, Qt::AlignCenter | Qt::TextWordWrap, m_params.text);
}

// Restarting the running stay timer with 5 ms replaces what was left of the stay. Directly
// connected receivers of Clicked run before the slide back begins.
void CStatusBarMsgWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  // Only a waiting notice goes at once; one still sliding out keeps its stay.
  if (m_waiting)
    m_stayTimer.start(5);
  emit Clicked();
}

void CStatusBarMsgWnd::enterEvent(QEnterEvent* /*event*/) {
  if (!m_hovered) {
    m_hovered = true;
    update();
  }
}

void CStatusBarMsgWnd::leaveEvent(QEvent* /*event*/) {
  if (m_hovered) {
    m_hovered = false;
    update();
  }
}

// The notice deletes itself, so a caller that keeps the pointer should hold it in a QPointer or
// listen for Closed.
CStatusBarMsgWnd* CStatusBarMsgWnd::ShowPopupNotice(QWidget* owner, const QString& text) {
  Params params;
  params.text = text;
  auto* notice = new CStatusBarMsgWnd(owner, params);
  notice->PopUp();
  return notice;
}
