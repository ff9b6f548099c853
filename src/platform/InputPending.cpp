// The input-pending probe: an application event filter that records key
// presses, wheel turns and mouse moves while long work runs.
#include "platform/InputPending.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>

InputPending& InputPending::Instance() {
  static InputPending* probe = new InputPending;  // lives as long as the process
  return *probe;
}

void InputPending::BeginWatch() {
  if (m_watchDepth++ > 0)
    return;
  Clear();
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

void InputPending::EndWatch() {
  if (m_watchDepth == 0 || --m_watchDepth > 0)
    return;
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
  Clear();
}

void InputPending::Clear() {
  m_key.reset();
  m_wheel = false;
  m_move.reset();
}

bool InputPending::MouseMovedBy(int threshold, bool leftButtonHeld) {
  if (!m_move || (leftButtonHeld && !(m_move->buttons & Qt::LeftButton)))
    return false;
  const QPoint delta = m_move->position - m_lastReported;
  if (std::abs(delta.x()) < threshold && std::abs(delta.y()) < threshold)
    return false;
  m_lastReported = m_move->position;
  return true;
}

bool InputPending::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // A key event travels through several receivers; the first sight counts.
      if (!m_key) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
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
