// The drawing view's pan timer: while the middle button drags, a 250 ms
// tick watches the cursor, and two ticks in a row at the same pixel redraw
// the drawing properly at the panned window.
#include "app/ui/CVantroView.h"

#include <QTimer>

#include <cstdlib>

namespace {

constexpr int kPanTickMs = 250;
constexpr int kDragThreshold = 5;  // pixels the cursor may move before a press becomes a drag

}  // namespace

int CVantroView::PassedDragThreshold(int x, int y, int x0, int y0) {
  m_panAtRest = false;
  if (m_panMoved)
    return 1;
  if (std::abs(x - x0) > kDragThreshold || std::abs(y - y0) > kDragThreshold) {
    m_panMoved = true;
    return 1;
  }
  return 0;
}

void CVantroView::StartPanTimer() {
  m_panAtRest = false;
  m_panRestTicks = 0;
  if (m_panTimerArmed)
    return;
  if (!m_panTimer) {
    m_panTimer = std::make_unique<QTimer>();
    m_panTimer->setInterval(kPanTickMs);
    QObject::connect(m_panTimer.get(), &QTimer::timeout, this, [this] { OnPanTimerTick(m_mousePos); });
  }
  m_panTimer->start();
  m_panTimerArmed = true;
}

void CVantroView::StopPanTimer() {
  m_panAtRest = false;
  m_panRestTicks = -1;
  if (m_panTimerArmed && m_panTimer)
    m_panTimer->stop();
  m_panTimerArmed = false;
}

int CVantroView::CheckPanRest(POINT cursor) {
  if (!m_panning || m_panAtRest || m_panRestTicks == -1)
    return 0;
  if (!(cursor == m_panLast)) {
    m_panAtRest = false;
    m_panRestTicks = 0;
    return 0;
  }
  if (m_panRestTicks++ > 0) {
    m_panAtRest = true;
    return 1;
  }
  return 0;
}

void CVantroView::OnPanTimerTick(POINT cursor) {
  if (!IsPanActive()) {
    StopPanTimer();
    return;
  }
  if (CheckPanRest(cursor) == 1)
    OnPanRestTimer();
}
