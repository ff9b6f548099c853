// The main frame's numbered timers: which ids run, arming and stopping them,
// and the clock that fires them (Qt's timers in the program, a clock that a
// test moves on by hand).
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Fires numbered timers. A timer repeats with its period until disarmed, as a
// window timer does; one-shot use disarms it in its handler.
class TimerClock {
public:
  using FireHandler = std::function<void(int id)>;
  virtual ~TimerClock() = default;

  // (Re)starts timer `id`: it fires after `milliseconds` and then every
  // `milliseconds` (at least 1) until disarmed.
  virtual void Arm(int id, int milliseconds) = 0;
  virtual void Disarm(int id) = 0;

  void SetFireHandler(FireHandler handler) { m_fire = std::move(handler); }

protected:
  void Fire(int id) {
    if (m_fire)
      m_fire(id);
  }

private:
  FireHandler m_fire;
};

// The program's clock: one Qt timer per armed id.
class QtTimerClock : public QObject, public TimerClock {
public:
  ~QtTimerClock() override;
  void Arm(int id, int milliseconds) override;
  void Disarm(int id) override;

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  std::map<int, int> m_qtIds;  // our id -> Qt's timer id
};

// A clock that stands still until Advance: tests fire timers without waiting.
class ManualTimerClock : public TimerClock {
public:
  void Arm(int id, int milliseconds) override;
  void Disarm(int id) override;

  // Moves time on, firing every timer that falls due on the way in the order
  // of their due times (armed earlier first at equal times). A handler may arm
  // or disarm timers; newly armed ones fire within the same advance when due.
  void Advance(int milliseconds);
  [[nodiscard]] std::int64_t Now() const { return m_now; }
  [[nodiscard]] bool IsArmed(int id) const { return m_timers.count(id) != 0; }
  // The period of an armed timer, -1 when it is not armed.
  [[nodiscard]] int Period(int id) const;

private:
  struct Entry {
    int period = 1;
    std::int64_t due = 0;
    std::uint64_t order = 0;
  };
  std::map<int, Entry> m_timers;
  std::int64_t m_now = 0;
  std::uint64_t m_nextOrder = 0;
};

// The running timer ids of the frame over a clock, with the two flags that
// hold back all timer handling while set (the timers keep running).
class FrameTimers {
public:
  // The clock is not owned and outlives this object; the handler receives
  // the ids that fire while handling is not blocked.
  FrameTimers(TimerClock& clock, std::function<void(int id)> handler);
  ~FrameTimers();
  FrameTimers(const FrameTimers&) = delete;
  FrameTimers& operator=(const FrameTimers&) = delete;

  // Kills the timer when it runs, sets it anew and records the id.
  void StartTimer(int id, int milliseconds);
  // Kills the timer when it runs and removes the id.
  void StopTimer(int id);
  [[nodiscard]] bool IsRunning(int id) const;
  [[nodiscard]] const std::vector<int>& RunningIds() const { return m_running; }
  void StopAll();

  // Two independent blocking flags (0 and 1).
  void SetBlocked(int which, bool blocked) { m_blocked[which != 0] = blocked; }
  [[nodiscard]] bool IsBlocked() const { return m_blocked[0] || m_blocked[1]; }

private:
  void OnFire(int id);

  TimerClock& m_clock;
  std::function<void(int id)> m_handler;
  std::vector<int> m_running;
  bool m_blocked[2] = {false, false};
};
