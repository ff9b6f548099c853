/*
 * Gives each run a folder of its own under a common root, with a lock file beside it and a JSON
 * list pairing each auto-save copy with its drawing. NoteCopy and ForgetUntitled keep that list in
 * step with m_listed, which holds copy and drawing in turn. A later run's ClaimLeftCopies takes
 * the locks of ended runs and offers the newest copy of each drawing; Discard and KeepForLater act
 * on what it returned. EndCleanly comes last and clears the folders away, so a run that never
 * reaches it leaves its copies to be found.
 */
#include "app/AutoSaveSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {

const QString kListName = QStringLiteral("copies.json");
const QString kLockSuffix = QStringLiteral(".lock");

// The lock sits beside its folder, taken before the folder is made: a folder
// that can be seen always has its lock, unless its run is gone.
std::unique_ptr<QLockFile> TakeLock(const QString& folder) {
  // "root/run/" gets the lock "root/run.lock", outside the folder, so removing the folder leaves
  // the lock in place until it is released.
  QString path = folder;
  if (path.endsWith(QLatin1Char('/')))
    path.chop(1);
  auto lock = std::make_unique<QLockFile>(path + kLockSuffix);
  lock->setStaleLockTime(0);  // stale only when its process is gone, however old
  // Does not wait: a lock held by a running process gives null at once, which callers take as "not
  // ours".
  if (!lock->tryLock(0))
    return nullptr;
  return lock;
}

// One entry of a folder's list. The drawing is an absolute path, or the untitled name for a
// drawing never saved.
struct ListedCopy {
  QString copy;
  QString drawing;
  bool kept = false;  // kept for later by the user at a clean end
};

const QLatin1String kCopyKey("copy");
const QLatin1String kDrawingKey("drawing");
const QLatin1String kKeptKey("kept");

// A list that is missing, unreadable or not a JSON array reads as empty. Entries without a copy
// are dropped, and one without "kept" counts as not kept.
std::vector<ListedCopy> ReadList(const QString& folder) {
  std::vector<ListedCopy> listed;
  QFile file(folder + kListName);
  if (!file.open(QIODevice::ReadOnly))
    return listed;
  for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
    const QJsonObject entry = value.toObject();
    const QString copy = entry.value(kCopyKey).toString();
    if (!copy.isEmpty())
      listed.push_back({copy, entry.value(kDrawingKey).toString(), entry.value(kKeptKey).toBool()});
  }
  return listed;
}

// Writes the pairs of copy and drawing as the folder's list, whole or not at all.
bool WriteList(const QString& folder, const std::vector<ListedCopy>& listed) {
  QJsonArray entries;
  for (const ListedCopy& entry : listed) {
    QJsonObject object{{kCopyKey, entry.copy}, {kDrawingKey, entry.drawing}};
    if (entry.kept)
      object.insert(kKeptKey, true);
    entries.append(object);
  }
  QSaveFile file(folder + kListName);
  // QSaveFile writes to a temporary file and puts it in place at commit, so a crash or a failed
  // write leaves the former list readable.
  return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(entries).toJson()) >= 0 && file.commit();
}

// Not owned: whoever calls SetOfRun keeps the session alive, and the destructor clears the pointer
// if it still names that session.
AutoSaveSession* g_ofRun = nullptr;

QDateTime Modified(const QString& path) {
  return QFileInfo(path).lastModified();
}

// Gives one spelling to paths from the lists and from folder entries, so that they can be compared
// as text; the file need not exist.
QString Cleaned(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

AutoSaveSession::AutoSaveSession(const QString& root) : m_root(root) {
  if (!m_root.endsWith(QLatin1Char('/')))
    m_root += QLatin1Char('/');
  if (!QDir().mkpath(m_root))
    return;
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const qint64 process = QCoreApplication::applicationPid();
  // The attempt number ends the folder's name, so when "-0" is taken "-1" is tried, up to "-99".
  // m_folder and m_lock are set together, only once both lock and folder are won; otherwise the
  // session stays unstarted.
  for (int attempt = 0; attempt < 100 && !m_lock; ++attempt) {
    const QString name = QStringLiteral("%1-%2-%3").arg(stamp).arg(process).arg(attempt);
    const QString folder = m_root + name + QLatin1Char('/');
    std::unique_ptr<QLockFile> lock = TakeLock(folder);
    if (!lock)
      continue;
    if (QFileInfo::exists(folder) || !QDir().mkdir(folder))
      continue;  // its lock goes with it
    m_folder = folder;
    m_lock = std::move(lock);
  }
}

// Deletes none of the copies: only EndCleanly does that. A session destroyed without it leaves
// folder and list for a later start.
AutoSaveSession::~AutoSaveSession() {
  if (g_ofRun == this)
    g_ofRun = nullptr;
}

AutoSaveSession* AutoSaveSession::OfRun() {
  return g_ofRun;
}

void AutoSaveSession::SetOfRun(AutoSaveSession* session) {
  g_ofRun = session;
}

// 1 gives "Untitled" and 2 gives "Untitled 2". The name serves both as the copy's file name and as
// its drawing in the list.
QString AutoSaveSession::UntitledName(int serial) {
  return serial <= 1 ? QStringLiteral("Untitled") : QStringLiteral("Untitled %1").arg(serial);
}

bool AutoSaveSession::NoteCopy(const QString& copy, const QString& drawing) {
  if (!IsStarted())
    return false;
  std::vector<ListedCopy> listed;
  for (qsizetype i = 0; i + 1 < m_listed.size(); i += 2) {
    // An unnumbered copy is written over at each tick, so the pair is usually listed already and
    // the file need not be written again.
    if (m_listed[i] == copy && m_listed[i + 1] == drawing)
      return true;
    listed.push_back({m_listed[i], m_listed[i + 1]});
  }
  listed.push_back({copy, drawing});
  if (!WriteList(m_folder, listed))
    return false;
  // Memory follows the file: after a failed write the pair is still missing here, so the next copy
  // of the same name tries to list it again.
  m_listed << copy << drawing;
  return true;
}

// Drops the copies of an untitled drawing once it stands saved as a real file. False means that
// nothing was changed, be it for want of a match, for a newer copy or for a list that could not be
// written.
bool AutoSaveSession::ForgetUntitled(const QString& name, const QString& savedAs) {
  const QFileInfo saved(savedAs);
  if (!IsStarted() || name.isEmpty() || !saved.isFile())
    return false;
  std::vector<ListedCopy> kept;
  QStringList gone;
  for (qsizetype i = 0; i + 1 < m_listed.size(); i += 2) {
    if (m_listed[i + 1] != name) {
      kept.push_back({m_listed[i], m_listed[i + 1]});
      continue;
    }
    // A copy written after the save holds work the file lacks.
    if (QFileInfo(m_listed[i]).isFile() && Modified(m_listed[i]) > saved.lastModified())
      return false;
    gone << m_listed[i];
  }
  if (gone.isEmpty())
    return false;
  // The shorter list is written before any file is deleted; if that fails, copies and list both
  // stay as they were.
  if (!WriteList(m_folder, kept))
    return false;
  m_listed.clear();
  for (const ListedCopy& entry : kept)
    m_listed << entry.copy << entry.drawing;
  for (const QString& copy : gone)
    QFile::remove(copy);
  return true;
}

// Only folders not yet claimed are looked at, so a second call returns just what has become free
// since. Files are left untouched here.
std::vector<AutoSaveSession::LeftCopy> AutoSaveSession::ClaimLeftCopies() {
  std::vector<LeftCopy> found;
  if (!IsStarted())
    return found;
  // One drawing's copies may come from several ended runs; an untitled
  // drawing is its run's own.
  std::map<QString, LeftCopy> drawings;
  // Kept for later where every list that names the copy says so.
  std::map<QString, bool> kept;
  const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : folders) {
    const QString folder = m_root + name + QLatin1Char('/');
    if (folder == m_folder || std::any_of(m_claimed.begin(), m_claimed.end(),
                                          [&](const Claimed& claimed) { return claimed.folder == folder; }))
      continue;
    // Getting the lock proves that the folder's run has ended. It is held in m_claimed until
    // EndCleanly, so no other running copy offers the same drawings meanwhile.
    std::unique_ptr<QLockFile> lock = TakeLock(folder);
    if (!lock)
      continue;  // a running copy's
    for (const ListedCopy& listed : ReadList(folder)) {
      const bool untitled = !QFileInfo(listed.drawing).isAbsolute();
      // The folder in the key keeps the "Untitled" of two runs apart, while a saved drawing's path
      // gathers its copies from all runs into one entry.
      const QString key = untitled ? folder + QLatin1Char('\n') + listed.drawing : listed.drawing;
      LeftCopy& left = drawings[key];
      left.drawing = untitled ? QString() : listed.drawing;
      // Every untitled tab shows "Untitled"; the number only names its files.
      left.name = untitled ? AutoSaveSession::UntitledName(1) : listed.drawing;
      if (!left.copies.contains(listed.copy))
        left.copies.append(listed.copy);
      const auto [known, added] = kept.try_emplace(listed.copy, listed.kept);
      // A single list that does not mark the copy as kept outweighs those that do: true and false
      // give false.
      if (!added)
        known->second = known->second && listed.kept;
    }
    // Claimed even when its list is empty, so that EndCleanly clears such a folder away too.
    m_claimed.push_back({folder, std::move(lock)});
  }
  for (auto& [key, left] : drawings) {
    for (const QString& copy : left.copies) {
      if (!QFileInfo(copy).isFile())
        continue;
      const QDateTime saved = Modified(copy);
      // Only the newest copy still on disk is offered; the others stay in copies, so that Discard
      // and KeepForLater reach them as well.
      if (left.copy.isEmpty() || saved > left.saved) {
        left.copy = copy;
        left.saved = saved;
      }
    }
    // Each listed copy is gone from disk, for instance after a Discard whose run then ended
    // without EndCleanly.
    if (left.copy.isEmpty())
      continue;
    // The drawing was saved after its last copy: the copy holds nothing more.
    if (!left.drawing.isEmpty() && QFileInfo(left.drawing).isFile() && left.saved <= Modified(left.drawing))
      continue;
    left.keptForLater = kept[left.copy];
    found.push_back(std::move(left));
  }
  // Newest first; copies of equal time keep the order of the map's keys.
  std::stable_sort(found.begin(), found.end(),
                   [](const LeftCopy& a, const LeftCopy& b) { return a.saved > b.saved; });
  return found;
}

void AutoSaveSession::Discard(const LeftCopy& left) {
  for (const QString& copy : left.copies)
    QFile::remove(copy);
}

// Only notes the paths; the choice reaches the disk in EndCleanly, and is lost if the run ends
// without it.
void AutoSaveSession::KeepForLater(const LeftCopy& left) {
  for (const QString& copy : left.copies)
    if (!m_kept.contains(Cleaned(copy)))
      m_kept << Cleaned(copy);
}

void AutoSaveSession::EndCleanly() {
  for (Claimed& claimed : m_claimed) {
    // The copies kept for later stay, listed alone, for the next start.
    std::vector<ListedCopy> kept;
    for (ListedCopy listed : ReadList(claimed.folder))
      if (m_kept.contains(Cleaned(listed.copy))) {
        listed.kept = true;
        kept.push_back(listed);
      }
    if (kept.empty()) {
      // Takes the list and the copies inside this folder. Copies the list names elsewhere, such as
      // in a drawing's backup folder, are not touched.
      QDir(claimed.folder).removeRecursively();
    } else if (WriteList(claimed.folder, kept)) {
      // Reached only after the new list is written; if that fails, the old list and all files
      // stay. The list itself is spared by name, as it is not among the kept copies.
      for (const QFileInfo& entry : QDir(claimed.folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (entry.fileName() != kListName && !m_kept.contains(Cleaned(entry.filePath())))
          QFile::remove(entry.filePath());
    }
    // Released only when the folder is settled, as another run may claim it from here on.
    claimed.lock.reset();
  }
  m_claimed.clear();
  // m_folder names a folder of this run only when the lock was won, so an unstarted session
  // removes nothing. Again the folder goes before its lock.
  if (m_lock) {
    QDir(m_folder).removeRecursively();
    m_lock.reset();
  }
  m_listed.clear();
  m_kept.clear();
}
