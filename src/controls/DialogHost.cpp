// The headless dialog host: Qt's own view of the pointer and keyboard.
#include "controls/DialogHost.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
DialogHost* g_host = nullptr;
}  // namespace

QPoint DialogHost::CursorPos() {
  return QCursor::pos();
}

Qt::KeyboardModifiers DialogHost::KeyboardModifiers() {
  return QGuiApplication::queryKeyboardModifiers();
}

Qt::MouseButtons DialogHost::MouseButtons() {
  return QGuiApplication::mouseButtons();
}

DialogHost& GetDialogHost() {
  static DialogHost headless;
  return g_host ? *g_host : headless;
}

DialogHost* SetDialogHost(DialogHost* host) {
  DialogHost* previous = g_host;
  g_host = host;
  return previous;
}
