// The drawing lock file: exclusive creation, reading its holder, and release
// only by the copy that made it.
#include "app/DrawingLockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

// Neither ':' (it ends the owner field) nor '/' (it ends the host) may stand in a host name.
QString CleanHostName() {
  QString host = QSysInfo::machineHostName();
  host.replace(QLatin1Char(':'), QLatin1Char('_'));
  host.replace(QLatin1Char('/'), QLatin1Char('_'));
  return host.isEmpty() ? QStringLiteral("localhost") : host;
}

}  // namespace

QString DrawingLockFile::MakeOwnerId() {
  return QStringLiteral("%1@%2/%3")
      .arg(QCoreApplication::applicationPid())
      .arg(CleanHostName(), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

DrawingLockFile::OwnerParts DrawingLockFile::ParseOwnerId(const QString& owner) {
  OwnerParts parts;
  const qsizetype at = owner.indexOf(QLatin1Char('@'));
  const qsizetype slash = owner.lastIndexOf(QLatin1Char('/'));
  if (at <= 0 || slash <= at + 1)
    return parts;
  bool ok = false;
  parts.processId = owner.left(at).toLongLong(&ok);
  parts.host = owner.mid(at + 1, slash - at - 1);
  parts.uuid = QUuid::fromString(owner.mid(slash + 1));
  parts.valid = ok && parts.processId > 0 && !parts.uuid.isNull();
  return parts;
}

QString DrawingLockFile::LockFileName(const QString& drawingPath) {
  const qsizetype slash = drawingPath.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = drawingPath.lastIndexOf(QLatin1Char('.'));
  // A dot that starts the file name (".plan") or sits in a folder name is no extension.
  if (dot > slash + 1)
    return drawingPath.left(dot) + kExtension;
  return drawingPath + kExtension;
}

bool DrawingLockFile::Exists(const QString& drawingPath) {
  return !drawingPath.isEmpty() && QFile::exists(LockFileName(drawingPath));
}

bool DrawingLockFile::Create(const QString& drawingPath, const QString& owner, const QString& detail) {
  if (drawingPath.isEmpty())
    return false;
  QFile file(LockFileName(drawingPath));
  // NewOnly is O_CREAT | O_EXCL: of two copies creating at once exactly one succeeds.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return false;
  const QByteArray line = QStringLiteral("%1:%2\n").arg(owner, detail).toUtf8();
  if (file.write(line) != line.size() || !file.flush()) {
    file.close();
    file.remove();
    return false;
  }
  return true;
}

bool DrawingLockFile::Read(const QString& drawingPath, Holder& holder) {
  holder = Holder();
  if (drawingPath.isEmpty())
    return false;
  QFile file(LockFileName(drawingPath));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QString line = QString::fromUtf8(file.readLine(4096)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  const QStringList fields = line.split(QLatin1Char(':'));
  holder.owner = fields.value(0).trimmed();
  holder.detail = fields.value(1).trimmed() + QStringLiteral(" : ") + fields.value(2).trimmed();
  return true;
}

bool DrawingLockFile::IsOwnedBy(const QString& drawingPath, const QString& owner) {
  if (!Exists(drawingPath))
    return true;
  Holder holder;
  // A lock that cannot be read is nobody's we know of, so not ours.
  return Read(drawingPath, holder) && !owner.isEmpty() && holder.owner == owner;
}

bool DrawingLockFile::Release(const QString& drawingPath, const QString& owner) {
  Holder holder;
  if (owner.isEmpty() || !Read(drawingPath, holder) || holder.owner != owner)
    return false;
  return QFile::remove(LockFileName(drawingPath));
}

bool DrawingLockFile::TakeOver(const QString& drawingPath, const QString& staleOwner, const QString& owner,
                               const QString& detail) {
  if (drawingPath.isEmpty() || staleOwner.isEmpty() || owner.isEmpty())
    return false;
  const QString lock = LockFileName(drawingPath);
  const QString aside = lock + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (!QFile::rename(lock, aside))
    return false;
  QFile moved(aside);
  QString movedOwner;
  if (moved.open(QIODevice::ReadOnly))
    movedOwner = QString::fromUtf8(moved.readLine(4096)).section(QLatin1Char(':'), 0, 0).trimmed();
  moved.close();
  if (movedOwner != staleOwner) {
    // Not the lock that was found stale: it goes back (rename never replaces a newer one).
    QFile::rename(aside, lock);
    return false;
  }
  QFile::remove(aside);
  return Create(drawingPath, owner, detail);
}

bool DrawingLockFile::IsHolderRunning(const QString& owner) {
  const OwnerParts parts = ParseOwnerId(owner);
  if (!parts.valid || parts.host != CleanHostName())
    return true;
  if (parts.processId == QCoreApplication::applicationPid())
    return true;
  // Signal 0 only asks whether the process exists; EPERM means it runs under another user.
  return ::kill(pid_t(parts.processId), 0) == 0 || errno != ESRCH;
}
