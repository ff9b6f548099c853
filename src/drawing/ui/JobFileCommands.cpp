// The job file commands: the job's drawings are checked (the job file list
// shows the missing ones), opened in tabs in the job's own order and given
// the job's print records; the open tabs are written into a job file.
#include "drawing/ui/JobFileCommands.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "drawing/ui/JobFileValidateDlg.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "print/BatchPrintJobFile.h"
#include "util/FormulaTextTests.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <utility>

IMPLEMENT_SERIAL(CLoadJobCommand, CDrawingLoadBaseCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSaveJobCommand, CCommand, 1, ClassCategory::plain);

namespace {

QStringList& DirectLoadJobFiles() {
  static QStringList jobs;
  return jobs;
}

constexpr char16_t kJobEscape = 27;
const QString kJobFilter = QStringLiteral("Trelvar Job Files (*.zqj)|*.zqj||");

bool HasControlCharacter(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// A typed job name: below the drawing folder unless absolute, ".zqj" when
// its file name has no extension. Folders written the Windows way ("office\job1"
// in older macros) are separated by "/". A macro string variable ("$S(n)")
// stands for its value, taken as it stands.
QString CompleteTypedJobName(const QString& name) {
  QString path = name;
  if (path.startsWith(QLatin1String("$S"), Qt::CaseInsensitive)) {
    QString expanded;
    return ExpandStringVariable(path, expanded, GetMacroProcessor()) ? expanded.trimmed() : path;
  }
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(path).isRelative())
    path = GetSettingValues()->DrawingPath + path;
  if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
    path += QStringLiteral(".zqj");
  return path;
}

using JobNameStep = std::function<void(const QString&)>;

// The name step of both commands: a typed name in expert mode or when a
// running macro has a parameter for it, else the file dialog at once. True
// when the command waits for the name.
bool StartJobName(bool& waiting, const JobNameStep& run) {
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  waiting = macro.IsExpertMode() || (macro.IsActive() && macro.GetParam(next, 0));
  if (!waiting)
    run(QStringLiteral("~"));
  return waiting;
}

// A typed job name goes to run; Escape is left to the command line (false).
bool TakeJobName(const QString& text, bool& waiting, const JobNameStep& run) {
  const QString name = text.trimmed();
  if (name.startsWith(QChar(kJobEscape)))
    return false;
  waiting = false;
  run(name);
  return true;
}

}  // namespace

bool ReadJobForLoad(CDrawingTabs& tabs, const QString& path, QStringList& names) {
  Settings& configuration = *GetSettingValues();
  // The reader sets these as it goes: a refused file must leave them.
  const int collate = configuration.Collate;
  const int multiPage = configuration.PDFMultiPage;
  const QString jobFileName = configuration.JobFileName;
  QString error;
  QStringList read;
  bool ok = ReadJobFile(tabs, path, read, &error);
  if (ok && (read.isEmpty() || std::any_of(read.begin(), read.end(), HasControlCharacter))) {
    ok = false;
    error = read.isEmpty() ? QStringLiteral("It names no drawing.")
                           : QStringLiteral("It is damaged: a drawing name holds characters no file name has.");
  }
  if (!ok) {
    tabs.ClearPendingBPS();
    configuration.Collate = collate;
    configuration.PDFMultiPage = multiPage;
    configuration.JobFileName = jobFileName;
    ShowMessageBox(QStringLiteral("Job file not loaded: %1\n\n%2").arg(path, error), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!CheckJobDrawings(tabs, path, read)) {
    tabs.ClearPendingBPS();
    return false;
  }
  names = read;
  return true;
}

bool WriteJobOfOpenTabs(CDrawingTabs& tabs, const QString& path, QString* error) {
  QStringList names;
  for (const QString& name : tabs.GetDrawingTabNames()) {
    if (!name.isEmpty())
      names.append(name);
  }
  if (names.isEmpty()) {
    if (error)
      *error = QStringLiteral("No drawing is open.");
    return false;
  }
  return WriteJobFile(tabs, path, names, error);
}

// ---- CLoadJobCommand

void SetDirectLoadJobFiles(const QStringList& jobs) {
  DirectLoadJobFiles() = jobs;
}

bool CLoadJobCommand::Start() {
  m_cancelled = false;
  // Taken once: the next "JL" asks again.
  const QStringList direct = std::exchange(DirectLoadJobFiles(), QStringList());
  if (!GetDocument())
    return 1;
  if (!direct.isEmpty()) {
    LoadJobFiles(direct);
    return 1;
  }
  return StartJobName(m_nameInput, [this](const QString& name) { Run(name); }) ? 0 : 1;
}

bool CLoadJobCommand::OnTextInput(const QString& text) {
  if (!m_nameInput)
    return CDrawingLoadBaseCommand::OnTextInput(text);
  if (!TakeJobName(text, m_nameInput, [this](const QString& name) { Run(name); }))
    return 0;
  EndCommand();
  return 1;
}

void CLoadJobCommand::Run(const QString& name) {
  Settings& configuration = *GetSettingValues();
  if (!name.isEmpty() && name != QStringLiteral("~")) {
    m_jobPath = CompleteTypedJobName(name);
  } else {
    UpdatePromptBar(kTitleBar, QStringLiteral("Load Job File"));
    CXFileDialog dialog(true, QStringLiteral("zqj"), QString(), kJobFilter);
    dialog.m_title = QStringLiteral("Open Job File");
    dialog.m_initialDir = configuration.JobPath;
    dialog.m_multiSelect = true;
    if (dialog.DoModal() != IDOK) {
      m_cancelled = true;
      return;
    }
    m_jobPath = dialog.GetPathName();
    if (!configuration.LockPath)
      SetJobPath(configuration, GetFileFolder(m_jobPath));
  }
  if (!LoadJob(m_jobPath))
    m_cancelled = true;
}

bool CLoadJobCommand::LoadJob(const QString& path) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return false;
  const int before = document->GetDrawingTabs().CountDrawingTabs();
  const QString pathBefore = document->GetPathName();
  LoadJobFiles({path});
  return document->GetDrawingTabs().CountDrawingTabs() != before || document->GetPathName() != pathBefore;
}

// ---- CSaveJobCommand

bool CSaveJobCommand::Start() {
  m_writing = false;
  return StartJobName(m_nameInput, [this](const QString& name) { Run(name); }) ? 0 : 1;
}

bool CSaveJobCommand::OnTextInput(const QString& text) {
  if (!m_nameInput)
    return CCommand::OnTextInput(text);
  if (!TakeJobName(text, m_nameInput, [this](const QString& name) { Run(name); }))
    return 0;
  EndCommand();
  return 1;
}

void CSaveJobCommand::Run(const QString& name) {
  Settings& configuration = *GetSettingValues();
  if (!name.isEmpty() && name != QStringLiteral("~")) {
    m_jobName = CompleteTypedJobName(name);
  } else {
    UpdatePromptBar(kTitleBar, QStringLiteral("Save Job File"));
    CXFileDialog dialog(false, QStringLiteral("ZQJ"), QFileInfo(configuration.JobFileName).fileName(), kJobFilter);
    dialog.m_title = QStringLiteral("Save Job File");
    dialog.m_initialDir = configuration.JobPath;
    if (dialog.DoModal() != IDOK) {
      m_cancelled = true;
      PostRedraw(Host());
      return;
    }
    m_jobName = CompleteJobFilePath(dialog.GetPathName());
    if (!configuration.LockPath)
      SetJobPath(configuration, GetFileFolder(m_jobName));
  }
  WriteJob();
}

void CSaveJobCommand::WriteJob() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  m_writing = true;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  m_tabNames = tabs.GetDrawingTabNames();
  QString error;
  if (!WriteJobOfOpenTabs(tabs, m_jobName, &error)) {
    m_writing = false;
    ShowMessageBox(QStringLiteral("Error writing to: %1\n\n%2").arg(m_jobName, error), MB_OK | MB_ICONWARNING);
    return;
  }
  GetSettingValues()->JobFileName = QFileInfo(m_jobName).fileName();
  ShowPromptMessage(QStringLiteral("Job file saved to: %1").arg(m_jobName));
  // The job reopens the drawings as they are on disk.
  Host().SaveModifiedTabs();
  m_writing = false;
}
