/*
 * Counts the steps of a long job and writes the status pane only when the percent or the item
 * differs from what was shown last. Start resets the count, Step and StepItem raise it and pass a
 * line to Show, and Finish empties the pane. The repaint switch is shared by every progress line
 * in the program.
 */
#include "formats/ImportProgress.h"

#include "config/ConfigServices.h"

#include <algorithm>

namespace {

bool g_repaintAllowed = true;

}  // namespace

void ImportProgress::Start(const QString& text, int limit) {
  m_text = text;
  m_limit = limit;
  m_count = 0;
  // No percent is -1, so the first step after Start always gets past the check in Step.
  m_shownPercent = -1;
  m_shownItem.clear();
}

int ImportProgress::Percent() const {
  // No walk steps a record without steps; such a record shows it is done.
  if (m_limit <= 0)
    return 100;
  // Multiplied first: 29 of 100 divided first gives 28.999... and shows 28 %.
  return std::min(100, int(double(m_count) * 100.0 / double(m_limit)));
}

void ImportProgress::Step() {
  ++m_count;
  const int percent = Percent();
  if (percent == m_shownPercent && m_shownItem.isEmpty())
    return;
  m_shownPercent = percent;
  m_shownItem.clear();
  Show(QStringLiteral("[%1 ... %2%]").arg(m_text).arg(percent));
}

void ImportProgress::StepItem(const QString& item) {
  ++m_count;
  const int percent = Percent();
  if (percent == m_shownPercent && item == m_shownItem)
    return;
  m_shownPercent = percent;
  m_shownItem = item;
  Show(QStringLiteral("[%1 %2... %3%]").arg(m_text, item).arg(percent));
}

void ImportProgress::Finish() {
  GetConfigServices().SetStatusPaneText(QString());
}

void ImportProgress::Show(const QString& line) {
  ConfigServices& services = GetConfigServices();
  if (services.StatusPaneText() == line)
    return;
  services.SetStatusPaneText(line);
  if (g_repaintAllowed)
    services.RepaintWaitingWindows();
}

bool ImportProgress::RepaintAllowed() {
  return g_repaintAllowed;
}

void ImportProgress::SetRepaintAllowed(bool allowed) {
  g_repaintAllowed = allowed;
}

DxfFileReadProgress::DxfFileReadProgress(const QString& path)
    : m_line(QStringLiteral("%1: %2").arg(path, QString()), 100) {}

void DxfFileReadProgress::Reached(qint64 done, qint64 total) {
  // An empty file counts as fully read. With 50 of 200 bytes done this is 25, and Step runs until
  // the count reaches 25.
  const qint64 percent = total > 0 ? done * 100 / total : 100;
  while (m_line.Count() < percent)
    m_line.Step();
}
