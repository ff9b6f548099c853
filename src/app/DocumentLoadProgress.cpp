// The document's load progress: the counters the readers drive and the
// "[Loading ...]" text of the first status pane.
#include "app/CVantroDoc.h"

#include <algorithm>

namespace {

int StepOf(int total) { return std::max(total / 100, 1); }

}  // namespace

void CVantroDoc::BeginLoadProgress(const QString& name) {
  m_loadProgress = LoadProgressState();
  m_loadProgress.name = name;
}

void CVantroDoc::SetLoadProgressSource(const CDrawObjectArray* source) {
  if (m_loadProgress.name.isEmpty())
    return;
  m_loadProgress.source = source;
  m_loadProgress.threshold = -1;
}

void CVantroDoc::SetLoadProgressTotal(int total) {
  if (m_loadProgress.name.isEmpty())
    return;
  m_loadProgress.source = nullptr;
  m_loadProgress.total = total;
  m_loadProgress.threshold = StepOf(total);
}

void CVantroDoc::ShowLoadPercent(int percent) {
  // One pass, so a "%1" inside the name stays as it is.
  ShowLoadStatus(QStringLiteral("[Loading %1 ... %2%]").arg(m_loadProgress.name, QString::number(std::min(percent, 100))));
}

void CVantroDoc::StepLoadProgressTo(int position) {
  // Before a total is known (or while no load runs) there is nothing to show.
  if (m_loadProgress.name.isEmpty() || m_loadProgress.threshold <= 0)
    return;
  LoadProgressState& p = m_loadProgress;
  p.position = position;
  if (p.threshold < position) {
    ++p.percent;
    p.threshold = p.percent * StepOf(p.total);
    ShowLoadPercent(p.percent);
  }
}

void CVantroDoc::StepLoadProgressBy(int increment, int fallbackTotal) {
  LoadProgressState& p = m_loadProgress;
  if (p.threshold == 0)
    return;
  if (p.threshold == -1) {
    const int count = p.source ? int(p.source->GetSize()) : 0;
    p.total = count > 0 ? count : fallbackTotal;
    p.threshold = StepOf(p.total);
  }
  // The threshold stays one step: every step's worth of units adds a percent.
  p.position += increment;
  if (p.threshold < p.position) {
    ++p.percent;
    p.position = 0;
    ShowLoadPercent(p.percent);
  }
}

void CVantroDoc::EndLoadProgress() {
  ShowLoadPercent(100);
  PauseLoadDisplay(25);
  ShowLoadStatus(QString());
  m_loadProgress = LoadProgressState();
  if (m_tabs->CountLayoutTabs() > 0) {
    PauseLoadDisplay(500);
    if (!IsMerging())
      SelectFirstTab();
  }
  RefreshCogoWindow();
}
