// Deferred paint warnings.
#include "display/PaintWarnings.h"

#include "config/ConfigServices.h"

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

PaintWarningsShower& InstalledShower() {
  static PaintWarningsShower shower = nullptr;
  return shower;
}

}  // namespace

void ReportPaintWarning(const QString& text) {
  QStringList& pending = Pending();
  if (pending.contains(text))
    return;
  pending.append(text);
  // Without a main window (tests, batch runs) they stay kept for whoever asks.
  const PaintWarningsShower shower = InstalledShower();
  if (pending.size() == 1 && shower && QCoreApplication::instance() && GetConfigServices().MainWindowExists())
    QMetaObject::invokeMethod(QCoreApplication::instance(), shower, Qt::QueuedConnection);
}

QStringList TakePaintWarnings() {
  return std::exchange(Pending(), {});
}

PaintWarningsToShow TakePaintWarningsToShow() {
  PaintWarningsToShow show;
  for (const QString& text : TakePaintWarnings()) {
    if (text.endsWith(QLatin1String("definition not found!"))) {
      show.notFound.append(text);
    } else if (!ShownBoxes().contains(text)) {
      ShownBoxes().append(text);
      show.boxes.append(text);
    }
  }
  return show;
}

void SetPaintWarningsShower(PaintWarningsShower shower) { InstalledShower() = shower; }
