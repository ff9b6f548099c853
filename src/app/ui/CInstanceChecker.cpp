// The guard that limits how many copies of the program run at once.
#include "app/ui/CInstanceChecker.h"

#include "app/ui/AutomationChannel.h"
#include "platform/Folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 500;
// The bytes of a socket's path the system holds (sun_path less its end).
constexpr qsizetype kMaxSocketPath = 107;
const QByteArray kRestoreRequest = "restore\n";

}  // namespace

CInstanceChecker::CInstanceChecker(const QString& folder, const QString& runtimeFolder)
    : m_folder(folder.isEmpty() ? tv::ConfigFolder() + QStringLiteral("Instances/") : folder),
      m_runtimeFolder(runtimeFolder.isEmpty() ? tv::RuntimeFolder() : runtimeFolder) {
  QDir().mkpath(m_folder);
}

CInstanceChecker::~CInstanceChecker() {
  Release();
}

QString CInstanceChecker::ServerName(int slot) const {
  // Socket paths are short; the lock folder's key keeps two configurations apart.
  const QByteArray key =
      QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
  return QDir(m_runtimeFolder)
      .filePath(QStringLiteral("trelvar-%1-%2").arg(QString::fromLatin1(key)).arg(slot));
}

int CInstanceChecker::Check(int limit) {
  Release();
  m_limit = limit;
  // Only the slot this copy keeps is ever locked: taking a free slot for a
  // moment to count it would make a copy starting alongside see it held.
  int held = 0;
  for (int slot = 0; slot < limit; ++slot) {
    const QString path = LockPath(slot);
    if (m_slot >= 0) {
      held += IsHeldByRunningCopy(path) ? 1 : 0;
      continue;
    }
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (lock->tryLock(0)) {
      m_slot = slot;
      m_lock = std::move(lock);
    } else {
      ++held;
    }
  }
  m_count = held + 1;
  m_first = m_slot >= 0 && held == 0;
  return m_count;
}

QString CInstanceChecker::LockPath(int slot) const {
  return QDir(m_folder).filePath(QStringLiteral("copy%1.lock").arg(slot));
}

bool CInstanceChecker::IsHeldByRunningCopy(const QString& path) {
  // Read only: the owner's process id and host, as the lock file records them.
  QLockFile probe(path);
  qint64 pid = 0;
  QString host;
  QString application;
  if (!probe.getLockInfo(&pid, &host, &application))
    return false;
  if (!host.isEmpty() && host != QSysInfo::machineHostName())
    return true;  // another machine's copy on a shared folder: it cannot be asked
  return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

QString CInstanceChecker::ListenForRestore(std::function<void()> raise) {
  if (m_slot < 0)
    return {};
  // In a shared folder another user could take the name first.
  if (m_runtimeFolder.isEmpty())
    return QStringLiteral("There is no runtime folder for this user.");
  if (!tv::IsPrivateFolder(m_runtimeFolder))
    return QStringLiteral("The folder %1 is not private to this user (mode 0700).").arg(m_runtimeFolder);
  m_server = std::make_unique<QLocalServer>();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);  // only this user's copies may ask
  const QString name = ServerName(m_slot);
  if (QFile::encodeName(name).size() > kMaxSocketPath)
    return QStringLiteral("The path %1 is too long for a local socket (at most %2 bytes).")
        .arg(name)
        .arg(kMaxSocketPath);
  QLocalServer::removeServer(name);  // left behind by a copy that crashed
  if (!m_server->listen(name)) {
    const QString why = m_server->errorString();
    m_server.reset();
    return QStringLiteral("Could not listen on %1: %2").arg(name, why);
  }
  QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [server = m_server.get(), raise] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // As the automation channel: another user's process gets no hearing,
      // whatever let it reach the socket.
      if (PeerUserId(*socket) != static_cast<long long>(::geteuid())) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, raise] {
        if (socket->readAll().startsWith("restore") && raise)
          raise();
      });
    }
  });
  return {};
}

bool CInstanceChecker::RestoreFoundWindow() const {
  if (!tv::IsPrivateFolder(m_runtimeFolder))
    return false;
  for (int slot = 0; slot < m_limit; ++slot) {
    QLocalSocket socket;
    socket.connectToServer(ServerName(slot));
    if (!socket.waitForConnected(kConnectTimeoutMs))
      continue;
    socket.write(kRestoreRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (sent)
      return true;
  }
  return false;
}

void CInstanceChecker::Release() {
  m_server.reset();
  if (m_lock)
    m_lock->unlock();
  m_lock.reset();
  m_slot = -1;
}
