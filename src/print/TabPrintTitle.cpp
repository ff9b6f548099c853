// Print file titles of the drawing tabs.
#include "print/TabPrintTitle.h"

#include "app/CDrawingTabs.h"
#include "entities/CDrawObject.h"  // the tab records' object arrays delete through it

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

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

// The folders of a drawing's path from the innermost out: "/a/x/Plan.zqd"
// gives x, a; a name without a folder ("Untitled") gives none.
QStringList FoldersInward(const QString& path) {
  QStringList parts = QDir::cleanPath(QDir::fromNativeSeparators(path)).split(u'/', Qt::SkipEmptyParts);
  if (!parts.isEmpty())
    parts.removeLast();
  std::reverse(parts.begin(), parts.end());
  return parts;
}

// The last `depth` folders (fewer when the path has fewer), outermost first: "a-x".
QString LastFolders(const QStringList& inward, qsizetype depth) {
  QStringList run = inward.mid(0, depth);
  std::reverse(run.begin(), run.end());
  return run.join(u'-');
}

// The shortest run of last folders that no namesake's run of as many folders
// repeats; empty when none tells the path apart (one folder, or none).
QString TellingFolders(const QString& path, const QStringList& namesakes) {
  const QStringList own = FoldersInward(path);
  std::vector<QStringList> others;
  qsizetype deepest = own.size();
  for (const QString& other : namesakes) {
    others.push_back(FoldersInward(other));
    deepest = std::max(deepest, others.back().size());
  }
  for (qsizetype depth = 1; depth <= deepest && !own.isEmpty(); ++depth) {
    const QString mine = LastFolders(own, depth);
    const bool apart = std::none_of(others.begin(), others.end(),
                                    [&](const QStringList& other) { return Same(LastFolders(other, depth), mine); });
    if (apart)
      return mine;
  }
  return {};
}

QString DrawingTitle(CDrawingTabs& tabs, int own) {
  const QString& name = tabs.GetTabRecord(own, true).name;
  const QFileInfo drawing(name);
  bool sameTitle = false;
  QStringList namesakes;  // the other drawings of this very file name
  for (int i = 0; i < tabs.GetCount(); ++i) {
    if (i == own || !tabs.IsDrawingTab(i))
      continue;
    const QString& other = tabs.GetTabRecord(i, true).name;
    const QFileInfo info(other);
    if (Same(info.fileName(), drawing.fileName()))
      namesakes << other;
    else if (Same(info.completeBaseName(), drawing.completeBaseName()))
      sameTitle = true;
  }
  QString title = sameTitle ? drawing.fileName() : drawing.completeBaseName();
  if (title.isEmpty())
    title = QStringLiteral("Untitled");
  if (!namesakes.isEmpty()) {
    const QString folders = TellingFolders(name, namesakes);
    // Two untitled drawings, or one file open twice: their tab numbers.
    title += QStringLiteral(" (%1)").arg(folders.isEmpty() ? QString::number(own + 1) : folders);
  }
  return title;
}

}  // namespace

QString TabPrintTitle(CDrawingTabs& tabs, int index) {
  const int at = index < 0 ? tabs.GetCurrentIndex() : index;
  const CTabSettings& record = tabs.GetTabRecord(at, true);
  QString title = DrawingTitle(tabs, OwnDrawingTab(tabs, at));
  const QString layout = record.subName.trimmed();
  if (!record.IsDrawingTab() && !layout.isEmpty() && !title.contains(layout, Qt::CaseInsensitive))
    title += u'_' + layout;
  // A layout's name may hold what a file name cannot.
  title.replace(u'/', u'_');
  return title;
}

QStringList TabPrintTitles(CDrawingTabs& tabs, const std::vector<int>& indexes) {
  QStringList titles;
  QSet<QString> taken;
  for (const int index : indexes) {
    const int at = index < 0 ? tabs.GetCurrentIndex() : index;
    const QString own = TabPrintTitle(tabs, at);
    QString title = own;
    for (int number = at + 1; taken.contains(title.toLower()); ++number)
      title = QStringLiteral("%1 (%2)").arg(own).arg(number);
    taken.insert(title.toLower());
    titles << title;
  }
  return titles;
}
