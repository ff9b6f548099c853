// The file-dialog seam: the scripted service, the filter conversion and the
// installed service.
#include "controls/FileDialogService.h"

#include <QFileInfo>

namespace {

// Dialog requests go through one program-wide service pointer that is not owned here; callers
// reach it through CurrentFileDialogService, which falls back to a scripted service while nothing
// is installed. The scripted service replays queued answers in order and keeps the requests it was
// given. The filter functions cut the program's bar-separated text into pairs of name and pattern
// and stop at the first pair with a blank half. Because they share that rule, a position means the
// same filter in the Qt list, the options kind and the job file test.
FileDialogService* g_installedService = nullptr;

// Built on first use and kept until the program ends; its queue is empty unless answers are queued
// through this reference, so it normally cancels.
FileDialogService& FallbackService() {
  static ScriptedFileDialogService service;
  return service;
}

// The patterns of the filter text, one per position.
QStringList FilterPatterns(const QString& filter) {
  QStringList patterns;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // The bound i + 1 drops a last part that has no partner. "A|*.a|B|*.b||" splits into six parts,
  // and the blank pair at 4 and 5 ends the loop with two patterns.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].trimmed().isEmpty() || parts[i + 1].trimmed().isEmpty())
      break;
    patterns.append(parts[i + 1].trimmed());
  }
  return patterns;
}

}  // namespace

void ScriptedFileDialogService::QueueAnswer(const QString& path, int filterIndex) {
  QueueAnswer(QStringList{path}, filterIndex);
}

void ScriptedFileDialogService::QueueAnswer(const QStringList& paths, int filterIndex) {
  // An empty list queues an answer that is not accepted, so Run's caller sees a cancel.
  m_answers.push_back({!paths.isEmpty(), paths, filterIndex});
}

void ScriptedFileDialogService::QueueCancel() {
  m_answers.push_back({});
}

void ScriptedFileDialogService::QueueReset() {
  FileDialogAnswer answer;
  answer.reset = true;
  m_answers.push_back(answer);
}

void ScriptedFileDialogService::QueueSaveAll(const QString& path, int filterIndex) {
  FileDialogAnswer answer{true, {path}, filterIndex};
  answer.saveAll = true;
  m_answers.push_back(answer);
}

FileDialogAnswer ScriptedFileDialogService::Run(const FileDialogRequest& request) {
  m_requests.push_back(request);
  // Each answer leaves the queue before it is judged, so a declined "Save All" is used up and the
  // next one gets its turn.
  while (!m_answers.empty()) {
    const FileDialogAnswer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.saveAll)
      return answer;
    // The button is there only in save-all mode; declined, the dialog stays open.
    if (request.saveAll && request.saveAll(QFileInfo(answer.paths.front()).path()))
      return answer;
  }
  return {};
}

QStringList ToQtNameFilters(const QString& filter) {
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    const QString patterns = parts[i + 1].trimmed();
    if (name.isEmpty() || patterns.isEmpty())
      break;
    // Qt reads the patterns from the last parentheses, so the label's own
    // pattern list gives way to the real one.
    if (name.endsWith(QLatin1Char(')'))) {
      const qsizetype open = name.lastIndexOf(QLatin1Char('('));
      // The parenthesis must come after position 0, so a label that is nothing but "(*.a)" stays
      // whole instead of turning empty. "Metafile (*.wmf)" has it at 9 and leaves "Metafile".
      if (open > 0)
        name = name.left(open).trimmed();
    }
    QString qtPatterns = patterns;
    qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // One arg call fills both places, so a "%1" inside a name is not taken for a place marker.
    result.append(QStringLiteral("%1 (%2)").arg(name, qtPatterns));
  }
  return result;
}

int FileDialogOptionsKind(const QString& filter, int position) {
  const QStringList patterns = FilterPatterns(filter);
  if (position < 0 || position >= patterns.size())
    return 0;
  const QString& pattern = patterns[position];
  // With "A|*.ksd|B|*.dwg" position 1 skips the DWG test and gives 0; a third pair would make it
  // 2.
  const bool olderDrawings = patterns.size() == 2 && patterns.front() == QLatin1String("*.ksd");
  if (!olderDrawings && (pattern.contains(QLatin1String("dwg"), Qt::CaseInsensitive) ||
                         pattern.contains(QLatin1String("dxf"), Qt::CaseInsensitive)))
    return 2;
  return pattern.contains(QLatin1String("zqd"), Qt::CaseInsensitive) ? 1 : 0;
}

bool IsJobFileType(const QString& filter, int position) {
  const QStringList patterns = FilterPatterns(filter);
  return position >= 0 && position < patterns.size() &&
         patterns[position].endsWith(QLatin1String(".zqj"), Qt::CaseInsensitive);
}

QString SearchProgramExtension(const QString& typeName) {
  // The order of this list decides, not the order in the text: "Drawings (*.dwg, *.zqd)" gives
  // "ZQD".
  for (const char* extension : {"zqd", "zqc", "zqm", "zqj", "dwg", "dxf", "mvd", "ksd"}) {
    if (typeName.indexOf(QLatin1String(extension), 0, Qt::CaseInsensitive) > 0)
      return QString::fromLatin1(extension).toUpper();
  }
  return {};
}

QString SearchProgramParameters(const QString& typeName) {
  // The search window is the program's own instance, reused by every search.
  return QStringLiteral(" -instance ZNW_v8_Load -search *.%1").arg(SearchProgramExtension(typeName));
}

FileDialogService& CurrentFileDialogService() {
  return g_installedService ? *g_installedService : FallbackService();
}

// FileDialogServiceScope puts the returned pointer back when it ends, so nested scopes have to end
// in reverse order.
FileDialogService* InstallFileDialogService(FileDialogService* service) {
  FileDialogService* previous = g_installedService;
  g_installedService = service;
  return previous;
}

QString PickFolder(const QString& title, const QString& start) {
  FileDialogRequest request;
  request.folder = true;
  request.title = title;
  request.initialFolder = start;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  // An accepted answer without paths counts as cancelled, which keeps front() off an empty list.
  return answer.accepted && !answer.paths.isEmpty() ? answer.paths.front() : QString();
}
