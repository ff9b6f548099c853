// Writing the report's drawings and job file for its mail.
#include "settings/commands/ReportAttachments.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "print/BatchPrintJobFile.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/SendCommands.h"
#include "util/FileResult.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

namespace {

// The index of the drawing tab of that very name; -1 when none.
int FindDrawingTab(CDrawingTabs& tabs, const QString& name) {
  // The index counts all tabs, so it fits GetTabRecord and SwitchDrawingTab directly. Names are
  // compared with their case, and the first of two equal names wins.
  for (int index = 0; index < tabs.GetCount(); ++index) {
    if (tabs.IsDrawingTab(index) && tabs.GetTabRecord(index, true).name == name)
      return index;
  }
  return -1;
}

}  // namespace

QString CurrentJobFilePath() { return CompleteJobFilePath(GetSettingValues()->JobFileName); }

int CountOpenDrawingTabs(CVantroDoc* document) {
  return document ? document->GetDrawingTabs().CountDrawingTabs() : 0;
}

bool IsOpenDrawingTab(CVantroDoc* document, const QString& name) {
  return document && !name.isEmpty() && FindDrawingTab(document->GetDrawingTabs(), name) >= 0;
}

// The folder is made at first need and then reused, so one writer's files lie together. After a
// failure m_folder stays empty, so a later call tries again; callers need only test for an empty
// result, as m_error is already set.
QString ReportAttachmentWriter::Folder() {
  if (m_folder.isEmpty())
    m_folder = CSendCommand::MakeAttachmentFolder();
  if (m_folder.isEmpty())
    m_error = QStringLiteral("No folder for the mail's attachments could be made in %1.")
                  .arg(CSendCommand::TemporaryFolderName());
  return m_folder;
}

// Two drawings from different folders may share a file name: the second "plan.zqd" becomes
// "plan-2.zqd", the third "plan-3.zqd". Names are compared in lower case, because Windows takes
// "Plan.zqd" and "plan.zqd" as one file.
QString ReportAttachmentWriter::FreeName(const QString& wanted) {
  const QFileInfo info(wanted);
  QString name = wanted;
  for (int n = 2; m_usedNames.contains(name.toLower()); ++n)
    name = QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
  m_usedNames.insert(name.toLower());
  return name;
}

void ReportAttachmentWriter::Append(const QString& path, QStringList& paths) const {
  if (!paths.contains(path))
    paths.append(path);
}

QString ReportAttachmentWriter::CopyOfTab(int index) {
  const QString folder = Folder();
  if (folder.isEmpty())
    return {};
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  const QString name = tabs.GetTabRecord(index, true).name;
  bool stripped = false;
  QString base = MakeSafeFileName(QFileInfo(name).completeBaseName(), stripped);
  if (base.isEmpty())
    base = QStringLiteral("Untitled");
  const QString path = folder + FreeName(base + QStringLiteral(".zqd"));
  // Only the current tab can be written; the user's tab comes back after.
  const int current = tabs.GetCurrentIndex();
  if (index != current)
    m_document->SwitchDrawingTab(current, index);
  // Set up before the save, so that every way out below, an exception included, returns to the
  // user's tab. The index is read again because the switch may not have happened.
  const auto back = qScopeGuard([&] {
    if (tabs.GetCurrentIndex() != current)
      m_document->SwitchDrawingTab(tabs.GetCurrentIndex(), current);
  });
  FileResult result;
  // Saving with another tab current would write the wrong drawing under this name.
  if (tabs.GetCurrentIndex() != index) {
    result.Fail(QStringLiteral("The drawing tab could not be made current."));
  } else {
    try {
      result = m_document->SaveDrawingCopy(path);
    } catch (const std::exception& error) {
      result.Fail(QString::fromLocal8Bit(error.what()));
    }
  }
  if (!result) {
    const QString reason = result.ErrorText();
    m_error = QStringLiteral("A copy of %1 could not be written to %2.").arg(name, path) +
              (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason);
    // Removes whatever a failed save left behind. The name stays reserved, so another try gets the
    // next number.
    QFile::remove(path);
    return {};
  }
  return path;
}

// A name with no open tab is attached as given. An open drawing goes as its own file only when
// that holds its current state; otherwise a copy is written.
bool ReportAttachmentWriter::AddDrawing(const QString& name, QStringList& paths) {
  const int index = m_document ? FindDrawingTab(m_document->GetDrawingTabs(), name) : -1;
  if (index < 0) {
    Append(name, paths);
    return true;
  }
  // Unchanged, the drawing goes as the file it was read from.
  if (!m_document->IsTabModified(index) && QFileInfo(name).isFile()) {
    Append(name, paths);
    return true;
  }
  // Copies are remembered by tab name, so a drawing added alone and again with the job is written
  // and attached once. Only a successful copy is remembered.
  QString copy = m_copies.value(name);
  if (copy.isEmpty())
    copy = CopyOfTab(index);
  if (copy.isEmpty())
    return false;
  m_copies.insert(name, copy);
  Append(copy, paths);
  return true;
}

bool ReportAttachmentWriter::AddJob(const QString& jobPath, QStringList& paths) {
  // Also covers a null document, which counts as 0 tabs, so m_document can be used below.
  if (CountOpenDrawingTabs(m_document) < 2) {
    m_error = QStringLiteral("Must have multiple drawing tabs.");
    return false;
  }
  const QString folder = Folder();
  if (folder.isEmpty())
    return false;
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  const QStringList names = tabs.GetDrawingTabNames();
  QString fileName = QFileInfo(jobPath).fileName();
  if (fileName.isEmpty())
    fileName = QStringLiteral("Default.zqj");
  // The user's own job file may hold another job: the mail gets its own.
  const QString path = folder + FreeName(fileName);
  QString error;
  if (!WriteJobFile(tabs, path, names, &error)) {
    m_error = QStringLiteral("The job file %1 could not be written.\n\n%2").arg(path, error);
    return false;
  }
  Append(path, paths);
  // Tabs without a name are skipped. The first failure ends the loop, and paths may then already
  // hold the job file and some drawings.
  for (const QString& name : names) {
    if (!name.isEmpty() && !AddDrawing(name, paths))
      return false;
  }
  return true;
}
