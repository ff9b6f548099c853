// The limit on running copies: slots held by running copies are counted, a
// copy beyond the limit is refused and brings a running one to the front.
#include "app/ui/CInstanceChecker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(InstanceChecker, CountsRunningCopiesAndRefusesOneBeyondTheLimit) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QTemporaryDir runtime;  // made with mode 0700
  ASSERT_TRUE(runtime.isValid());
  CInstanceChecker first(folder.path(), runtime.path());
  EXPECT_EQ(first.Check(2), 1);
  EXPECT_TRUE(first.IsFirstCopy());

  CInstanceChecker second(folder.path(), runtime.path());
  EXPECT_EQ(second.Check(2), 2);
  EXPECT_FALSE(second.IsFirstCopy());

  int raised = 0;
  EXPECT_EQ(first.ListenForRestore([&] { ++raised; }), QString());
  // The socket is in the private folder, not under a guessable name in /tmp.
  EXPECT_EQ(QDir(runtime.path()).entryList(QDir::System).size(), 1) << "one socket";
  CInstanceChecker third(folder.path(), runtime.path());
  EXPECT_EQ(third.Check(2), 3) << "every slot is held";
  EXPECT_TRUE(third.RestoreFoundWindow());
  // The request crosses a local socket: waited for, with a generous bound.
  for (const QDeadlineTimer bound(30000); raised == 0 && !bound.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(raised, 1);

  // A copy that ends frees its slot for the next one.
  first.Release();
  CInstanceChecker fourth(folder.path(), runtime.path());
  EXPECT_EQ(fourth.Check(2), 2);
  EXPECT_FALSE(fourth.IsFirstCopy());
}

// A runtime folder others may enter (or none) is no place for the socket:
// the copy says why it does not listen, and a later copy asks nobody there.
TEST(InstanceChecker, ARuntimeFolderOthersMayEnterIsRefusedWithTheReason) {
  QTemporaryDir folder;
  QTemporaryDir runtime;
  ASSERT_TRUE(folder.isValid() && runtime.isValid());
  const QString shared = runtime.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkdir(shared));
  ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
  const struct {
    const char* name;
    QString path;
  } cases[] = {{"open to others", shared}, {"missing", runtime.filePath(QStringLiteral("none"))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CInstanceChecker first(folder.path(), c.path);
    ASSERT_EQ(first.Check(1), 1);
    EXPECT_EQ(first.ListenForRestore([] {}),
              QStringLiteral("The folder %1 is not private to this user (mode 0700).").arg(c.path));
    EXPECT_TRUE(QDir(c.path).entryList(QDir::System).isEmpty()) << "no socket was made";
    CInstanceChecker second(folder.path(), c.path);
    EXPECT_EQ(second.Check(1), 2);
    EXPECT_FALSE(second.RestoreFoundWindow());
  }
}

// A private folder whose path leaves no room for the socket's name in a
// socket address is told as such, not as a silent failure to listen.
TEST(InstanceChecker, ARuntimeFolderTooDeepForASocketIsToldWithTheReason) {
  QTemporaryDir folder;
  QTemporaryDir runtime;
  ASSERT_TRUE(folder.isValid() && runtime.isValid());
  const QString deep = runtime.filePath(QString(100, QLatin1Char('d')));
  ASSERT_TRUE(QDir().mkdir(deep));
  ASSERT_TRUE(
      QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  CInstanceChecker first(folder.path(), deep);
  ASSERT_EQ(first.Check(1), 1);
  const QString reason = first.ListenForRestore([] {});
  EXPECT_TRUE(reason.startsWith(QStringLiteral("The path %1/trelvar-").arg(deep))) << reason.toStdString();
  EXPECT_TRUE(reason.endsWith(QLatin1String(" is too long for a local socket (at most 107 bytes).")))
      << reason.toStdString();
}

// A process of another user that reaches the socket all the same (here its
// folder is opened to others after the copy listened) gets no hearing, as on
// the automation channel: the copy closes the connection unread and raises
// nothing, while a request of its own user still brings it to the front.
TEST(InstanceChecker, ARestoreRequestOfAnotherUserIsClosedUnheard) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "connecting as another user needs root";
  QTemporaryDir folder;
  QTemporaryDir runtime;
  ASSERT_TRUE(folder.isValid() && runtime.isValid());
  CInstanceChecker first(folder.path(), runtime.path());
  ASSERT_EQ(first.Check(1), 1);
  int raised = 0;
  ASSERT_EQ(first.ListenForRestore([&] { ++raised; }), QString());
  const QStringList sockets = QDir(runtime.path()).entryList(QDir::System);
  ASSERT_EQ(sockets.size(), 1);
  ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(runtime.filePath(sockets.front())).constData(), 0666), 0);
  const QByteArray runtimePath = QFile::encodeName(runtime.path());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(sockets.front());
  ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The folder is entered first: the folders above it stay closed to the other user.
    if (::chdir(runtimePath.constData()) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      ::_exit(3);
    if (::write(fd, "restore", 7) != 7)
      ::_exit(4);
    // Returns once the copy closed the connection.
    char byte = 0;
    while (::read(fd, &byte, 1) > 0) {
    }
    ::_exit(0);
  }
  int status = 0;
  bool ended = false;
  // The connection crosses a local socket: waited for, with a generous bound.
  for (const QDeadlineTimer bound(30000); !ended && !bound.hasExpired();) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(ended) << "the copy kept the other user's connection open";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the other user could not connect (" << status << ")";
  EXPECT_EQ(raised, 0) << "another user brought the copy to the front";

  // Private again, as a later copy asks only there.
  ASSERT_EQ(::chmod(runtimePath.constData(), 0700), 0);
  CInstanceChecker second(folder.path(), runtime.path());
  EXPECT_EQ(second.Check(1), 2);
  EXPECT_TRUE(second.RestoreFoundWindow());
  for (const QDeadlineTimer bound(30000); raised == 0 && !bound.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(raised, 1);
}
