// Keys the X server addressed to a window of the program that has gone (a
// dialog's native window is destroyed as it closes, and a key typed just
// before reaches the program after): Qt drops them before any event filter
// sees them. While one of these lives, such a key goes to the window that
// has the keyboard instead, so work that holds the keys typed meanwhile
// gets it too. Only X11 (xcb) events are looked at.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class ClosedWindowKeys : public QAbstractNativeEventFilter {
public:
  // Installed on the application (when there is one) until destroyed.
  ClosedWindowKeys();
  ~ClosedWindowKeys() override;
  ClosedWindowKeys(const ClosedWindowKeys&) = delete;
  ClosedWindowKeys& operator=(const ClosedWindowKeys&) = delete;

  // A key press or release for a window id that no window of the program
  // has is readdressed to the focus window (else the active modal window,
  // else a shown top-level window); anything else passes untouched.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  bool m_installed = false;
};
