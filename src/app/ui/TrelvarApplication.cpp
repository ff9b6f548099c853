// The application object and its stop of an event that ran out of memory.
#include "app/ui/TrelvarApplication.h"

#include "platform/MessageBoxService.h"

#include <new>

bool HandleWithoutRunningOutOfMemory(const std::function<bool()>& handle) {
  try {
    return handle();
  } catch (const std::bad_alloc&) {
    // The handler's own allocations went with the unwinding: the message can be shown.
  }
  tv::MessageBox(QStringLiteral("Out of memory: the last action was stopped before it was finished."),
                 MB_OK | MB_ICONSTOP);
  return false;
}

bool TrelvarApplication::notify(QObject* receiver, QEvent* event) {
  return HandleWithoutRunningOutOfMemory([&] { return QApplication::notify(receiver, event); });
}
