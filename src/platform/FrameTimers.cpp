// The main frame's numbered timers and their clocks.
#include "platform/FrameTimers.h"

#include <QTimerEvent>

#include <algorithm>

// Runs numbered repeating timers behind one clock interface, either on Qt timers or on a time
// moved by hand. A fire goes from the clock through its fire handler to FrameTimers::OnFire, which
// drops it while handling is blocked and otherwise passes the id on. FrameTimers keeps its list of
// running ids in step with what it arms and disarms on the clock.
QtTimerClock::~QtTimerClock() {
  for (const auto& [id, qtId] : m_qtIds)
    killTimer(qtId);
}

void QtTimerClock::Arm(int id, int milliseconds) {
  Disarm(id);
  const int qtId = startTimer(std::max(milliseconds, 1), Qt::PreciseTimer);
  // startTimer gives 0 on failure; such an id stays out of the map, so Disarm finds nothing to
  // kill.
  if (qtId != 0)
    m_qtIds[id] = qtId;
}

void QtTimerClock::Disarm(int id) {
  const auto found = m_qtIds.find(id);
  if (found == m_qtIds.end())
    return;
  killTimer(found->second);
  m_qtIds.erase(found);
}

void QtTimerClock::timerEvent(QTimerEvent* event) {
  for (const auto& [id, qtId] : m_qtIds) {
    if (qtId == event->timerId()) {
      const int fired = id;  // the handler may change the map
      Fire(fired);
      return;
    }
  }
  QObject::timerEvent(event);
}

void ManualTimerClock::Arm(int id, int milliseconds) {
  Entry& entry = m_timers[id];
  entry.period = std::max(milliseconds, 1);
  entry.due = m_now + entry.period;
  entry.order = m_nextOrder++;
}

void ManualTimerClock::Disarm(int id) {
  m_timers.erase(id);
}

int ManualTimerClock::Period(int id) const {
  const auto found = m_timers.find(id);
  return found == m_timers.end() ? -1 : found->second.period;
}

void ManualTimerClock::Advance(int milliseconds) {
  const std::int64_t end = m_now + std::max(milliseconds, 0);
  for (;;) {
    auto next = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
      if (it->second.due > end)
        continue;
      if (next == m_timers.end() || it->second.due < next->second.due ||
          (it->second.due == next->second.due && it->second.order < next->second.order))
        next = it;
    }
    if (next == m_timers.end())
      break;
    // Time stands at the due moment while the handler runs, so a timer armed there counts from it.
    // With period 10, Advance(25) from 0 fires at 10 and 20 and leaves the next due at 30.
    m_now = next->second.due;
    const int id = next->first;
    next->second.due += next->second.period;  // before the handler, which may re-arm
    // A fresh order puts a repeated timer behind others due at the same moment.
    next->second.order = m_nextOrder++;
    Fire(id);
  }
  m_now = end;
}

FrameTimers::FrameTimers(TimerClock& clock, std::function<void(int id)> handler)
    : m_clock(clock), m_handler(std::move(handler)) {
  m_clock.SetFireHandler([this](int id) { OnFire(id); });
}

FrameTimers::~FrameTimers() {
  StopAll();
  // The clock outlives this object and its handler captures this, so it must be emptied here.
  m_clock.SetFireHandler(nullptr);
}

void FrameTimers::StartTimer(int id, int milliseconds) {
  StopTimer(id);
  m_clock.Arm(id, milliseconds);
  m_running.push_back(id);
}

void FrameTimers::StopTimer(int id) {
  const auto found = std::find(m_running.begin(), m_running.end(), id);
  if (found == m_running.end())
    return;
  m_clock.Disarm(id);
  m_running.erase(found);
}

bool FrameTimers::IsRunning(int id) const {
  return std::find(m_running.begin(), m_running.end(), id) != m_running.end();
}

void FrameTimers::StopAll() {
  for (const int id : m_running)
    m_clock.Disarm(id);
  m_running.clear();
}

void FrameTimers::OnFire(int id) {
  if (IsBlocked() || !m_handler)
    return;
  m_handler(id);
}
