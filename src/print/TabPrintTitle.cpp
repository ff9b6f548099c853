// Print file titles of the drawing tabs.
#include "print/TabPrintTitle.h"

#include "app/CDrawingTabs.h"
#include "entities/CDrawObject.h"  // the tab records' object arrays delete through it

#include <QDir>
#include <QFileInfo>

namespace {

bool Same(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The drawing tab a layout or view tab belongs to: the first of its name.
int OwnDrawingTab(CDrawingTabs& tabs, int index) {
  if (tabs.IsDrawingTab(index))
    return index;
  const QString& name = tabs.GetTabRecord(index, true).name;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (tabs.IsDrawingTab(i) && tabs.GetTabRecord(i, true).name == name)
      return i;
  }
  return index;
}

}  // namespace

QString TabPrintTitle(CDrawingTabs& tabs, int index) {
  const int at = index < 0 ? tabs.GetCurrentIndex() : index;
  const CTabSettings& record = tabs.GetTabRecord(at, true);
  const QFileInfo drawing(record.name);
  const int own = OwnDrawingTab(tabs, at);
  bool sameTitle = false;
  bool sameFileName = false;
  bool samePath = false;
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (i == own || !tabs.IsDrawingTab(i))
      continue;
    const QString& other = tabs.GetTabRecord(i, true).name;
    const QFileInfo info(other);
    sameTitle = sameTitle || Same(info.completeBaseName(), drawing.completeBaseName());
    sameFileName = sameFileName || Same(info.fileName(), drawing.fileName());
    samePath = samePath || other == record.name;
  }
  QString title = drawing.completeBaseName();
  if (title.isEmpty())
    title = QStringLiteral("Untitled");
  if (samePath)
    title += QStringLiteral(" (%1)").arg(own + 1);  // two untitled drawings: their tab numbers
  else if (sameFileName)
    title += QStringLiteral(" (%1)").arg(drawing.dir().dirName());
  else if (sameTitle)
    title = drawing.fileName();
  if (!record.IsDrawingTab() && !record.subName.trimmed().isEmpty())
    title += QStringLiteral(" - ") + record.subName.trimmed();
  // A layout's name may hold what a file name cannot.
  title.replace(QLatin1Char('/'), QLatin1Char('_'));
  return title;
}
