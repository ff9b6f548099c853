/*
 * Works out where a drawing's extra copies go and has the document write them there.
 * AutoSaveDrawing picks the tab and hands over to AutoSaveCurrentDrawing, which chooses folder,
 * base name and number, saves, and then has the session list the copy. FindNewerAutoSaveCopy is
 * the reading side: it looks for the names AutoSaveFileName builds on AutoSaveBaseName, so these
 * three must change together. EmergencySaveDrawing shares only the write through SaveDrawingCopy;
 * it uses neither the session nor the settings. Failures, thrown ones included, come back in the
 * outcome's FileResult.
 */
#include "app/AutoSave.h"

#include "app/AutoSaveSession.h"
#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"

#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "platform/Exceptions.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

const QString kZqd = QStringLiteral(".zqd");
const QString kUntitled = QStringLiteral("Untitled");

}  // namespace

QString GetDefaultSavePath(const QString& name, const QString& drawingName, const Settings& settings) {
  QString folder = settings.DrawingPath;
  if (settings.SaveToOriginalFolder) {
    const QString own = GetFileFolder(drawingName);
    // A drawing name without a folder part leaves DrawingPath in force.
    if (!own.isEmpty())
      folder = own;
  }
  QString path = name;
  CompleteFilePath(folder, path, kZqd);
  return path;
}

// With range 5, 4 gives 5 and 5 gives 1. The test for less than 1 catches a negative last number,
// and a range below 1 gives 1 each time.
int NextAutoSaveNumber(int last, int range) {
  const int next = last + 1;
  return next > range || next < 1 ? 1 : next;
}

QString AutoSaveFileName(const QString& folder, const QString& base, int number) {
  if (number <= 0)
    return folder + base + kZqd;
  // Three digits are a minimum, not a limit: 7 gives "-007" and 1234 gives "-1234", which is why
  // the search pattern in FindNewerAutoSaveCopy takes three digits or more.
  return QStringLiteral("%1%2-%3.zqd").arg(folder, base).arg(number, 3, 10, QLatin1Char('0'));
}

QString AutoSaveBaseName(const QString& drawingPath) {
  // A drawing of another kind keeps its extension: plan.dxf beside plan.zqd
  // would otherwise write over the other's copies and be offered them.
  if (drawingPath.endsWith(kZqd, Qt::CaseInsensitive))
    return GetFileBaseName(drawingPath);
  // The copies are then "plan.dxf.zqd" or "plan.dxf-007.zqd".
  return QFileInfo(drawingPath).fileName();
}

QString FindNewerAutoSaveCopy(const QString& drawingPath, const QString& autoSavePath) {
  const QFileInfo drawing(drawingPath);
  // Without the drawing on disk there is no time to compare the copies with.
  if (!drawing.isFile())
    return {};
  QString folder =
      autoSavePath.isEmpty() ? GetFileFolder(drawingPath) + QStringLiteral("Backup/") : autoSavePath;
  NormalizeFolder(folder);
  // The names AutoSaveFileName gives: "<base>.zqd" and "<base>-007.zqd".
  const QRegularExpression name(
      QStringLiteral("^%1(-\\d{3,})?\\.zqd$").arg(QRegularExpression::escape(AutoSaveBaseName(drawingPath))),
      QRegularExpression::CaseInsensitiveOption);
  QString newest;
  // Starting from the drawing's own time makes one comparison do both jobs: with the drawing at
  // 10:00 and copies at 9:50, 10:05 and 10:10, the first is passed over and the last wins. A copy
  // of exactly 10:00 does not count as newer.
  QDateTime newestTime = drawing.lastModified();
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files)) {
    // The search folder may be the drawing's own, where "<base>.zqd" is the drawing itself;
    // canonical paths recognise it however the path is spelled.
    if (!name.match(entry.fileName()).hasMatch() || entry.canonicalFilePath() == drawing.canonicalFilePath())
      continue;
    if (entry.lastModified() > newestTime) {
      newest = entry.filePath();
      newestTime = entry.lastModified();
    }
  }
  return newest;
}

QString EmergencySaveTarget(const QString& path) {
  const QString extension = GetFileExtension(path);
  // The extension counts its dot: "plan.zqd" loses 4 of its 8 characters, and the mark goes
  // between "plan" and ".zqd".
  const QString stem = extension.isEmpty() ? path : path.left(path.size() - extension.size());
  return stem + QStringLiteral("_EMERGENCYSAVE") + extension;
}

namespace {

// Works on whichever drawing the document holds as current, so for another tab it must run inside
// VisitDrawingTab. An empty path name marks the drawing as untitled.
AutoSaveOutcome AutoSaveCurrentDrawing(CVantroDoc& document, CConfiguration& configuration,
                                       AutoSaveSession* session) {
  AutoSaveOutcome outcome;
  const QString drawing = document.GetPathName();
  QString base;
  QString folder;
  if (drawing.isEmpty()) {
    // Not in the last folder used: the next start must find it.
    if (session && session->IsStarted()) {
      // A reference into the tab's record: the number given at the first copy stays with the tab,
      // so later ticks write under the same base name. 0 means none given yet.
      int& serial = document.GetDrawingTabs().GetCurrentDrawingTab().autoSaveSerial;
      if (serial == 0)
        serial = session->NextUntitledSerial();
      base = AutoSaveSession::UntitledName(serial);
      folder = session->Folder();
    } else {
      base = kUntitled;
      folder = configuration.GetUntitledAutoSaveFolder();
    }
  } else {
    QString name = drawing;
    CompleteFilePath(configuration.DrawingPath, name, kZqd);
    base = AutoSaveBaseName(name);
    folder = configuration.GetAutoSaveFolder(name);
  }
  NormalizeFolder(folder);
  // Leaves before a number is used up and before target is set. Emptying AutoSavePath lets the
  // next tick choose another folder; the message is built from the local folder, so it still names
  // the one that failed.
  if (!FolderExists(RemoveTrailingBackslash(folder))) {
    outcome.result.Fail(QStringLiteral("Auto Save path does not exist:\n%1\n\nReverting to default").arg(folder));
    configuration.AutoSavePath.clear();
    configuration.ResetDrawingPath();
    return outcome;
  }
  int number = 0;
  if (configuration.AutoSaveIncremental) {
    number =
        NextAutoSaveNumber(configuration.AutoSaveIncrementalCount, configuration.AutoSaveIncrementalRange);
    // The count moves on before the write, so a failed save uses up its number: after 7 the file
    // is "-008", and the next try takes "-009", or 1 past the range.
    configuration.AutoSaveIncrementalCount = number;
  }
  outcome.target = AutoSaveFileName(folder, base, number);

  FileResult& result = outcome.result;
  try {
    // A save can fail by its returned result or by throwing; both end in the same result, and
    // target still names the file that was tried.
    result = document.SaveDrawingCopy(outcome.target);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  // Taken before the session's warning is added, so saved speaks of the copy alone and not of the
  // list.
  outcome.saved = bool(result);
  // Only a copy that stands complete counts: until then every change is still unsaved.
  if (outcome.saved) {
    document.GetDrawingTabs().ClearChangedSinceAutoSave();
    // The second argument is the key the session files the copy under: an absolute path for a
    // saved drawing, the bare name for an untitled one. ClaimLeftCopies tells the two apart by
    // just that, so a relative path here would pass for an untitled drawing.
    if (session && !session->NoteCopy(outcome.target, drawing.isEmpty() ? base : QFileInfo(drawing).absoluteFilePath()))
      outcome.result.Warn(QStringLiteral("The list of auto-save copies in %1 could not be written: after a crash "
                                         "this copy is not offered.")
                              .arg(session->Folder()));
  }
  return outcome;
}

}  // namespace

AutoSaveOutcome AutoSaveDrawing(CVantroDoc& document, CConfiguration& configuration, AutoSaveSession* session,
                                int drawingTab) {
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // A negative index means the current drawing; it needs no visit, nor does the current tab given
  // by its number.
  if (drawingTab < 0 || drawingTab == tabs.CurrentDrawingIndex())
    return AutoSaveCurrentDrawing(document, configuration, session);
  AutoSaveOutcome outcome;
  const QString name = tabs.GetTabRecord(drawingTab, false).name;
  if (!tabs.IsDrawingTab(drawingTab)) {
    outcome.result.Fail(QStringLiteral("Auto Save: %1 is not a drawing tab.").arg(name));
    return outcome;
  }
  // The callback fills outcome by reference during the visit. A false return adds the error to
  // that outcome, which the caller receives like any other failure.
  if (!document.VisitDrawingTab(drawingTab,
                                [&] { outcome = AutoSaveCurrentDrawing(document, configuration, session); }))
    outcome.result.Fail(QStringLiteral("%1 was not auto-saved: the settings of the current drawing could not "
                                       "be set aside for it. It is tried again at the next auto-save.")
                            .arg(name));
  return outcome;
}

EmergencySaveOutcome EmergencySaveDrawing(CVantroDoc& document, const QString& path) {
  EmergencySaveOutcome outcome;
  const QString target = EmergencySaveTarget(path);
  FileResult& result = outcome.result;
  try {
    result = document.SaveDrawingCopy(target);
  } catch (const CException& error) {
    result.Fail(error.GetErrorMessage());
  }
  if (!result) {
    // A result can be failed and yet carry no text; the caller would then have nothing to show.
    if (result.errors.empty())
      result.Fail(QStringLiteral("Emergency save failed: %1").arg(target));
    return outcome;
  }
  // Of a copy that went well the user hears only where it went.
  result = FileResult{};
  result.notes.push_back({QStringLiteral("Please note. Drawing saved to : < %1 >").arg(target)});
  // Set only after success, unlike the auto-save's target, which is filled in before the write.
  outcome.target = target;
  return outcome;
}
