// The document's names: its decorated title, the recent-file rule, the
// drawing lock files it creates and releases, and the message a load leaves.
#include "app/CVantroDoc.h"

#include "app/DocumentQuestions.h"
#include "app/DrawingLockFile.h"
#include "app/RecentFiles.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "platform/Folders.h"

#include <QSysInfo>

namespace {

// Keeps the drawing's title marks and its lock files in step with who holds the drawing and
// whether it is modified. SetTitle adds the marks and the title getters strip them, so a title can
// be decorated again without marks piling up. Locks obtained here are recorded in m_heldLocks,
// whose destructor releases what is left. LockOpenedDrawing acts on opening, CheckSaveLock decides
// whether a save may go on, and LockSavedDrawing moves the lock to a new file name.
const QString kLockedMarker = QStringLiteral(" (Locked) ");
const QString kSurveyMarker = QStringLiteral("  - Tessaline");

// Backup and version copies are never locked: they are not where anyone edits.
bool IsBackupOrVersionPath(const QString& path) {
  // A folder of either name anywhere in the path is enough, in any case: "/jobs/backup/plan.zqd"
  // counts as a copy.
  if (path.contains(QLatin1String("/INCSAVE/"), Qt::CaseInsensitive) ||
      path.contains(QLatin1String("/Backup/"), Qt::CaseInsensitive))
    return true;
  const Settings* configuration = GetSettingValues();
  // The test for an empty setting is needed because every path contains the empty string, and then
  // no drawing would ever be locked.
  return configuration && !configuration->IncSavePath.isEmpty() &&
         path.contains(configuration->IncSavePath, Qt::CaseInsensitive);
}

// The user part of a lock's detail: this program writes no third field.
QString LockUserText(QString detail) {
  // Three characters are the length of " : ", so "host/ann : " becomes "host/ann", the form that
  // CheckSaveLock compares with m_userText.
  if (detail.endsWith(QLatin1String(" : ")))
    detail.chop(3);
  return detail;
}

QString WithoutTrailingStar(QString title) {
  if (title.endsWith(QLatin1Char('*')))
    title.chop(1);
  return title;
}

}  // namespace

CVantroDoc::HeldLocks::HeldLocks() : owner(DrawingLockFile::MakeOwnerId()) {}

CVantroDoc::HeldLocks::~HeldLocks() {
  // Covers the locks still listed at the end; paths that ReleaseSessionLock dropped are no longer
  // here.
  for (const QString& path : paths)
    DrawingLockFile::Release(path, owner);
}

QString CVantroDoc::MakeUserText() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty())
    user = qEnvironmentVariable("LOGNAME", QStringLiteral("user"));
  // The text follows the owner id after a ':', so it must not hold one.
  QString text = QSysInfo::machineHostName() + QLatin1Char('/') + user;
  // A host "pc:1" with user "ann" gives "pc_1/ann".
  return text.replace(QLatin1Char(':'), QLatin1Char('_'));
}

bool CVantroDoc::IsRecentFileType(const QString& path) {
  for (const char* extension : {".zqd", ".dwg", ".dxf"})
    if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
      return true;
  return false;
}

void CVantroDoc::AddToRecentFileList(const QString& path) {
  CRecentFileList().Add(path);
}

void CVantroDoc::SetTitle(const QString& title) {
  QString decorated = title;
  const QString savePath = GetDrawingSavePath();
  // The marker means that someone else holds the drawing; a lock of this session does not show in
  // the title.
  if (IsDrawingLocked(savePath) && !IsLockedBySession())
    decorated += kLockedMarker;
  // Remembered so that RefreshModifiedMark rebuilds the title only when the state has flipped.
  m_titleModifiedMark = IsModified();
  if (m_titleModifiedMark)
    decorated += QLatin1Char('*');
  m_title = decorated;
  OnTitleChanged();
}

QString CVantroDoc::GetPlainTitle() const {
  QString title = m_title;
  // The marker goes first, since the star is cut only at the very end: "plan.zqd (Locked) *"
  // becomes "plan.zqd*" and then "plan.zqd".
  title.remove(kLockedMarker);
  return WithoutTrailingStar(title);
}

void CVantroDoc::GetCleanTitle(QString& title) const {
  title = m_title;
  title.remove(kSurveyMarker);
  title.remove(kLockedMarker);
  title = WithoutTrailingStar(title);
}

void CVantroDoc::RefreshModifiedMark() {
  // Starts from the plain title, because SetTitle would put a second star behind the first.
  if (IsModified() != m_titleModifiedMark)
    SetTitle(GetPlainTitle());
}

QString CVantroDoc::GetLockFileName(const QString& path) { return DrawingLockFile::LockFileName(path); }

bool CVantroDoc::CreateDrawingLock(const QString& path) {
  if (path.isEmpty() || IsBackupOrVersionPath(path))
    return false;
  if (!DrawingLockFile::Create(path, GetLockOwnerId(), m_userText))
    return false;
  // Each path is listed once, so the destructor releases it once.
  if (!m_heldLocks.paths.contains(path))
    m_heldLocks.paths.append(path);
  return true;
}

bool CVantroDoc::IsDrawingLocked(const QString& path) const { return DrawingLockFile::Exists(path); }

bool CVantroDoc::ReadDrawingLock(const QString& path, QString& holder, QString& detail) const {
  DrawingLockFile::Holder lock;
  const bool read = DrawingLockFile::Read(path, lock);
  // Both outputs are overwritten even when the read fails, with what the holder record then
  // contains.
  holder = lock.owner;
  detail = lock.detail;
  return read;
}

bool CVantroDoc::IsLockOurs(const QString& path) const { return DrawingLockFile::IsOwnedBy(path, GetLockOwnerId()); }

bool CVantroDoc::IsLockedBySession() const {
  DrawingLockFile::Holder lock;
  return DrawingLockFile::Read(GetPathName(), lock) && lock.owner == GetLockOwnerId();
}

void CVantroDoc::ReleaseSessionLock(const QString& path) {
  // The path is also forgotten when its lock file is already gone. If the file is still there and
  // the release failed, it stays listed and the destructor tries again.
  if (DrawingLockFile::Release(path, GetLockOwnerId()) || !DrawingLockFile::Exists(path))
    m_heldLocks.paths.removeAll(path);
}

void CVantroDoc::ReleaseLockIfRenamed(const QString& nameA, const QString& nameB) {
  // Names that differ only in case count as the same file and keep their lock.
  if (nameA.compare(nameB, Qt::CaseInsensitive) != 0)
    ReleaseSessionLock(nameA);
}

bool CVantroDoc::IsDrawingLockStale(const QString& path) const {
  DrawingLockFile::Holder lock;
  // An unreadable lock is not called stale, and neither is one of this session.
  return DrawingLockFile::Read(path, lock) && lock.owner != GetLockOwnerId() &&
         !DrawingLockFile::IsHolderRunning(lock.owner);
}

void CVantroDoc::LockOpenedDrawing(const QString& path) {
  Settings* configuration = GetSettingValues();
  // A lock left by a copy of this host that ended without releasing it
  // (killed, crashed) holds nobody's work: this copy takes it over.
  if (IsDrawingLockStale(path) && !IsBackupOrVersionPath(path)) {
    QString holder;
    QString detail;
    ReadDrawingLock(path, holder, detail);
    if (DrawingLockFile::TakeOver(path, holder, GetLockOwnerId(), m_userText) &&
        !m_heldLocks.paths.contains(path))
      m_heldLocks.paths.append(path);
  }
  // Asked afresh after the takeover: a lock that is now ours goes to the other branch, while a
  // failed takeover ends in the warning.
  if (IsDrawingLocked(path) && !IsLockOurs(path)) {
    QString holder;
    QString detail;
    ReadDrawingLock(path, holder, detail);
    ShowWarning(QStringLiteral("%1 is currently in use by %2.\nYou will not be able to save to this file name.")
                    .arg(path, LockUserText(detail)),
                configuration ? &configuration->WarningLoadReadOnly : nullptr);
  } else {
    // Whatever "FileLocking" says: another running copy must learn who has it open.
    CreateDrawingLock(path);
  }
  // The title shows whether another copy holds the drawing.
  SetTitle(GetPlainTitle());
}

void CVantroDoc::LockSavedDrawing(const QString& path) {
  if (IsDrawingLocked(path))
    return;
  // The new lock comes before the old one is let go, so a failure leaves the old lock in place.
  // GetPathName must still return the old name here; with the new one already set, the old lock
  // would not be released.
  if (CreateDrawingLock(path))
    ReleaseLockIfRenamed(GetPathName(), path);
}

bool CVantroDoc::CheckSaveLock(const QString& path) {
  if (!IsDrawingLocked(path) || IsLockOurs(path))
    return true;
  QString holder;
  QString detail;
  ReadDrawingLock(path, holder, detail);
  const QString user = LockUserText(detail);
  // The same machine and user under another owner id means another copy run by the same person,
  // who may decide to save anyway.
  if (user == m_userText)
    return Questions().AskSaveOverOwnLock(
        QStringLiteral("This drawing is locked by you. Would you like to save to it anyway?"));
  QString warning = QStringLiteral(
                        "!!! Warning !!!   << [%1] >>\n\nThis file is locked by < %2 >.\n\nYou may try saving again "
                        "under a different name.")
                        .arg(path, user);
  SetPromptText(warning);
  warning.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  Questions().TellSaveRefusedByLock(warning);
  return false;
}

void CVantroDoc::ShowPendingLoadMessage() {
  if (m_pendingLoadMessage.isEmpty())
    return;
  // The view is painted before the prompt text is set. The message stays stored until the next
  // key, which OnKeyAfterLoad takes as the sign to clear it.
  PaintViewNow();
  SetPromptText(m_pendingLoadMessage);
  SuspendComponentPreview(true);
}

void CVantroDoc::OnKeyAfterLoad() {
  // The preview resumes on any key, also when no message is waiting.
  SuspendComponentPreview(false);
  if (m_pendingLoadMessage.isEmpty())
    return;
  // Cleared before the log opens, so that further keys do not open it again.
  m_pendingLoadMessage.clear();
  OpenWithShell(tv::DataFolder() + QStringLiteral("ACADRead.log"));
  SetPromptText(QString());
}
