// Keys for a window that has gone, handed to the window that has the keyboard.
#include "platform/ClosedWindowKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

bool IsLiveWindow(const QWindow* window) {
  return window != nullptr && window->handle() != nullptr;
}

bool HasWindowWithId(xcb_window_t id) {
  for (const QWindow* window : QGuiApplication::allWindows()) {
    if (IsLiveWindow(window) && window->winId() == WId(id))
      return true;
  }
  return false;
}

// Where the key goes: as the user sees the keyboard, the window that has it.
const QWindow* KeyboardWindow() {
  if (const QWindow* focus = QGuiApplication::focusWindow(); IsLiveWindow(focus))
    return focus;
  if (const QWindow* modal = QGuiApplication::modalWindow(); IsLiveWindow(modal) && modal->isVisible())
    return modal;
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (IsLiveWindow(window) && window->isVisible() && window->type() != Qt::Popup &&
        window->type() != Qt::ToolTip)
      return window;
  }
  return nullptr;
}

}  // namespace

ClosedWindowKeys::ClosedWindowKeys() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installNativeEventFilter(this);
    m_installed = true;
  }
}

ClosedWindowKeys::~ClosedWindowKeys() {
  if (m_installed && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ClosedWindowKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || message == nullptr)
    return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  const int type = event->response_type & ~0x80;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
    return false;
  // Press and release share their layout.
  auto* key = static_cast<xcb_key_press_event_t*>(message);
  if (HasWindowWithId(key->event))
    return false;
  if (const QWindow* target = KeyboardWindow()) {
    key->event = xcb_window_t(target->winId());
    key->child = XCB_NONE;
  }
  return false;
}
