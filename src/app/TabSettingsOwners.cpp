// The owner records of the per-tab settings files: "<folder>Owners/<pid>.lock",
// locked (flock) while the copy runs, and "<pid>.list", the files it made.
// The system drops the lock of a process however it ends, so a lock that can
// be taken belongs to a copy that is gone.
#include "app/TabSettingsOwners.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>

#include <sys/file.h>

namespace {

// An exclusive lock on a file, held while the object lives.
class HeldLock {
public:
  // Null when the file cannot be opened or another process holds its lock.
  static std::unique_ptr<HeldLock> TryTake(const QString& path) {
    auto lock = std::unique_ptr<HeldLock>(new HeldLock(path));
    if (!lock->m_file.open(QIODevice::ReadWrite) || ::flock(lock->m_file.handle(), LOCK_EX | LOCK_NB) != 0)
      return nullptr;
    return lock;
  }
  // The file goes with the lock.
  void Drop() {
    QFile::remove(m_file.fileName());
    m_file.close();
  }
  [[nodiscard]] QString FileName() const { return m_file.fileName(); }

private:
  explicit HeldLock(const QString& path) : m_file(path) {}
  QFile m_file;
};

struct OwnRecord {
  QString folder;
  std::unique_ptr<HeldLock> lock;
  QString listPath;
};

OwnRecord& Own() {
  static OwnRecord record;
  return record;
}

QString OwnersFolder(const QString& tabsFolder) {
  return QDir(tabsFolder).filePath(QStringLiteral("Owners"));
}

QString FolderOf(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absolutePath());
}

// The lock of this copy in the folder's owner records, taken once.
bool Claim(const QString& tabsFolder) {
  OwnRecord& own = Own();
  const QString folder = QDir::cleanPath(QFileInfo(tabsFolder).absoluteFilePath());
  if (own.lock && own.folder == folder)
    return true;
  TabSettingsOwners::Release();
  const QString owners = OwnersFolder(folder);
  if (!QDir().mkpath(owners))
    return false;
  const QString base = QDir(owners).filePath(QString::number(QCoreApplication::applicationPid()));
  std::unique_ptr<HeldLock> lock = HeldLock::TryTake(base + QStringLiteral(".lock"));
  if (!lock)
    return false;
  own.folder = folder;
  own.lock = std::move(lock);
  own.listPath = base + QStringLiteral(".list");
  QFile::remove(own.listPath);  // a list of an earlier process of the same number
  return true;
}

QStringList ListedFiles(const QString& listPath) {
  QFile list(listPath);
  if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

namespace TabSettingsOwners {

int ClaimAndClean(const QString& tabsFolder) {
  if (!Claim(tabsFolder))
    return 0;
  const OwnRecord& own = Own();
  QDir owners(OwnersFolder(own.folder));
  QSet<QString> kept;
  for (const QString& name : owners.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
    const QString lockPath = owners.filePath(name);
    const QString listPath = lockPath.left(lockPath.size() - 5) + QStringLiteral(".list");
    if (lockPath == own.lock->FileName() || listPath == own.listPath) {
      for (const QString& file : ListedFiles(listPath))
        kept.insert(file);
      continue;
    }
    if (std::unique_ptr<HeldLock> other = HeldLock::TryTake(lockPath)) {
      // Its copy has ended: its record goes with its files.
      QFile::remove(listPath);
      other->Drop();
      continue;
    }
    for (const QString& file : ListedFiles(listPath))
      kept.insert(file);
  }
  int deleted = 0;
  const QDir tabs(own.folder);
  for (const QString& name : tabs.entryList({QStringLiteral("TabCfg_*.cfg")}, QDir::Files)) {
    const QString path = QDir::cleanPath(tabs.filePath(name));
    if (!kept.contains(path) && QFile::remove(path))
      ++deleted;
  }
  return deleted;
}

void Record(const QString& path) {
  if (!Claim(FolderOf(path)))
    return;
  QFile list(Own().listPath);
  if (list.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered)) {
    const QByteArray line = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUtf8() + '\n';
    list.write(line);
  }
}

void Release() {
  OwnRecord& own = Own();
  if (!own.lock)
    return;
  QFile::remove(own.listPath);
  own.lock->Drop();
  own.lock.reset();
  own.folder.clear();
  own.listPath.clear();
}

}  // namespace TabSettingsOwners
