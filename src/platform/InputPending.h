// The input-pending probe: long work (a redraw of many objects) asks whether
// the user pressed a key, turned the wheel or moved the mouse meanwhile, and
// stops early. An application event filter records that input while a watch
// is open; the events still reach their receivers, and nothing is dispatched
// or removed here.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

// A key press seen while watching, with the modifiers held. A press of Shift
// or Ctrl itself counts as held.
struct PendingKeyPress {
  int key = 0;  // Qt::Key
  Qt::KeyboardModifiers modifiers;
};

// The latest mouse move seen while watching (global position).
struct PendingMouseMove {
  QPoint position;
  Qt::MouseButtons buttons;
};

class InputPending : public QObject {
public:
  // The probe of the process (user-interface thread only).
  static InputPending& Instance();

  // Watches nest; the outermost one installs the filter on the application
  // and starts from an empty record. Without an application object nothing
  // is ever recorded.
  void BeginWatch();
  void EndWatch();
  [[nodiscard]] bool IsWatching() const { return m_watchDepth > 0; }

  // The first key pressed since the outermost watch opened.
  [[nodiscard]] std::optional<PendingKeyPress> PeekKey() const { return m_key; }
  [[nodiscard]] bool IsWheelPending() const { return m_wheel; }
  [[nodiscard]] std::optional<PendingMouseMove> PeekMouseMove() const { return m_move; }
  // Forgets what was recorded (not the last reported position).
  void Clear();

  // Work that never returns to the event loop sees no key event arrive; it
  // asks the window system whether Escape is held down now (X11: the
  // keyboard map), which dispatches nothing. False on other platforms.
  [[nodiscard]] bool IsEscapeHeld() const;
  // Escape pressed since the outermost watch opened, or held now.
  [[nodiscard]] bool IsEscapePending() const;
  // The press of a key found held this way is still queued; it must not
  // reach the next window (a question would take it as its answer). The
  // first key press that arrives, when it is Escape, is taken away with its
  // repeats and its release; any other key ends the watch for it.
  void SwallowQueuedEscape();
  [[nodiscard]] bool IsSwallowingEscape() const { return m_swallowEscape; }
  // Tests replace the window system's answer (null restores it).
  using KeyStateProbe = std::function<bool()>;
  void SetEscapeProbe(KeyStateProbe probe) { m_escapeProbe = std::move(probe); }

  // True when a mouse move is pending (with the left button held, when asked)
  // whose position lies at least threshold pixels, on either axis, from the
  // position this test last reported; that position is then the new one.
  bool MouseMovedBy(int threshold, bool leftButtonHeld);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  InputPending() = default;

  int m_watchDepth = 0;
  std::optional<PendingKeyPress> m_key;
  bool m_wheel = false;
  std::optional<PendingMouseMove> m_move;
  QPoint m_lastReported;
  KeyStateProbe m_escapeProbe;
  bool m_swallowEscape = false;
  bool m_filterInstalled = false;
};

// Keeps the probe watching for the life of a scope.
class InputPendingWatch {
public:
  InputPendingWatch() { InputPending::Instance().BeginWatch(); }
  ~InputPendingWatch() { InputPending::Instance().EndWatch(); }
  InputPendingWatch(const InputPendingWatch&) = delete;
  InputPendingWatch& operator=(const InputPendingWatch&) = delete;
};
