// The input-pending probe: an application event filter that records key
// presses, wheel turns and mouse moves while long work runs.
#include "platform/InputPending.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Lets long work notice user input. BeginWatch puts an event filter on the application that notes
// the first key press, a wheel turn and the latest mouse move; the outermost EndWatch clears the
// record. For Escape, IsEscapePending also asks the X server for the keyboard map, and when the
// key is down it starts swallowing: the filter then eats the queued Escape events, even after the
// watch has closed. The filter thus serves both the watch depth and the swallow flag, and comes
// off once neither needs it.
constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;
// A held key lasts far longer; one round trip to the server per interval.
constexpr qint64 kKeymapIntervalMs = 25;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// Fetches the whole keycode range in one request. The reply is a table with perCode keysyms for
// each keycode, so entry i * perCode + j belongs to keycode first + i. 0 can stand for not found
// because X keycodes start at 8.
xcb_keycode_t FindKeycode(xcb_connection_t* connection, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_keycode_t first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> reply(xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, first, xcb_keycode_t(count)), nullptr));
  if (!reply)
    return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
  const int perCode = reply->keysyms_per_keycode;
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < perCode; ++j)
      if (symbols[i * perCode + j] == keysym)
        return xcb_keycode_t(first + i);
  return 0;
}

bool QueryX11EscapeHeld() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr)
    return false;
  static xcb_connection_t* mapped = nullptr;
  static xcb_keycode_t escape = 0;
  static QElapsedTimer lastAsked;
  static bool lastAnswer = false;
  // The keycode lookup costs a round trip, so it is done once per connection; a new connection
  // also voids the cached answer.
  if (mapped != connection) {
    mapped = connection;
    escape = FindKeycode(connection, kEscapeKeysym);
    lastAsked.invalidate();
  }
  if (escape == 0)
    return false;
  if (lastAsked.isValid() && lastAsked.elapsed() < kKeymapIntervalMs)
    return lastAnswer;
  lastAsked.start();
  const std::unique_ptr<xcb_query_keymap_reply_t, FreeReply> reply(
      xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
  // The map holds one bit per keycode: keycode 9 is bit 1 of byte 1. A failed query counts as not
  // held.
  lastAnswer = reply && (reply->keys[escape / 8] & (1u << (escape % 8))) != 0;
  return lastAnswer;
}

}  // namespace

InputPending& InputPending::Instance() {
  static InputPending* probe = new InputPending;  // lives as long as the process
  return *probe;
}

void InputPending::BeginWatch() {
  if (m_watchDepth++ > 0)
    return;
  Clear();
  // A swallow that outlasted the previous watch has left the filter on.
  if (m_filterInstalled)
    return;
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
    m_filterInstalled = true;
  }
}

void InputPending::EndWatch() {
  if (m_watchDepth == 0 || --m_watchDepth > 0)
    return;
  // While an Escape is still to be swallowed the filter must stay; eventFilter takes it off later.
  if (!m_swallowEscape)
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->removeEventFilter(this);
      m_filterInstalled = false;
    }
  Clear();
}

void InputPending::Clear() {
  m_key.reset();
  m_wheel = false;
  m_move.reset();
}

bool InputPending::IsEscapeHeld() const {
  return m_escapeProbe ? m_escapeProbe() : QueryX11EscapeHeld();
}

bool InputPending::IsEscapePending() const {
  // This Escape has already passed through the filter, so no swallowing is started for it.
  if (m_key && m_key->key == Qt::Key_Escape)
    return true;
  // With a replaced probe its answer is final, and no swallowing starts.
  if (m_escapeProbe)
    return m_escapeProbe();
  if (!QueryX11EscapeHeld())
    return false;
  const_cast<InputPending*>(this)->SwallowQueuedEscape();
  return true;
}

void InputPending::SwallowQueuedEscape() {
  m_swallowEscape = true;
  if (m_filterInstalled)
    return;
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
    m_filterInstalled = true;
  }
}

bool InputPending::MouseMovedBy(int threshold, bool leftButtonHeld) {
  if (!m_move || (leftButtonHeld && !(m_move->buttons & Qt::LeftButton)))
    return false;
  // The distance counts from the last reported position, not from the last event, so slow moves
  // add up: with threshold 4 and (100,100) reported, (103,102) gives false and (104,102) gives
  // true.
  const QPoint delta = m_move->position - m_lastReported;
  if (std::abs(delta.x()) < threshold && std::abs(delta.y()) < threshold)
    return false;
  m_lastReported = m_move->position;
  return true;
}

bool InputPending::eventFilter(QObject* watched, QEvent* event) {
  if (m_swallowEscape && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // The release of the held key ends it; repeats before it go too.
      if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        m_swallowEscape = false;
        // Outside a watch only the swallowing kept the filter on.
        if (m_watchDepth == 0 && m_filterInstalled) {
          QCoreApplication::instance()->removeEventFilter(this);
          m_filterInstalled = false;
        }
      }
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      m_swallowEscape = false;
      if (m_watchDepth == 0 && m_filterInstalled) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_filterInstalled = false;
      }
    }
  }
  // While only the swallowing keeps the filter on, nothing is recorded.
  if (m_watchDepth == 0)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      // A key event travels through several receivers; the first sight counts.
      if (!m_key) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        // The event's own modifiers may leave out the key being pressed, so Shift and Ctrl are
        // added here.
        if (key->key() == Qt::Key_Shift)
          modifiers |= Qt::ShiftModifier;
        else if (key->key() == Qt::Key_Control)
          modifiers |= Qt::ControlModifier;
        m_key = PendingKeyPress{key->key(), modifiers};
      }
      break;
    case QEvent::Wheel:
      m_wheel = true;
      break;
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      m_move = PendingMouseMove{mouse->globalPosition().toPoint(), mouse->buttons()};
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
