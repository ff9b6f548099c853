// Deferred placement warnings.
#include "components/PaintWarnings.h"

#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "platform/MessageBoxService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace {

QStringList& Pending() {
  static QStringList pending;
  return pending;
}

// Message boxes already shown: a zero scale would otherwise bring one up
// after every repaint, the box itself causing the next one.
QStringList& ShownBoxes() {
  static QStringList shown;
  return shown;
}

}  // namespace

void ReportPaintWarning(const QString& text) {
  QStringList& pending = Pending();
  if (pending.contains(text))
    return;
  pending.append(text);
  // Without a main window (tests, batch runs) they stay kept for whoever asks.
  if (pending.size() == 1 && QCoreApplication::instance() && GetConfigServices().MainWindowExists())
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowPaintWarnings, Qt::QueuedConnection);
}

QStringList TakePaintWarnings() {
  return std::exchange(Pending(), {});
}

void ShowPaintWarnings() {
  for (const QString& text : TakePaintWarnings()) {
    if (text.endsWith(QLatin1String("definition not found!"))) {
      ShowNotFoundWarning(text);
    } else if (!ShownBoxes().contains(text)) {
      ShownBoxes().append(text);
      ShowMessageBox(text, MB_OK);
    }
  }
}
