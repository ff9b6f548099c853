// The wait cursor scope guard over the GUI application's override cursor.
#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

// Only a GUI application has cursors; asked once so the destructor restores
// exactly what the constructor set.
WaitCursor::WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
  if (m_shown)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (m_shown)
    QGuiApplication::restoreOverrideCursor();
}
