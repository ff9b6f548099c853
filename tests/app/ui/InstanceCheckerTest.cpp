// The limit on running copies: slots held by running copies are counted, a
// copy beyond the limit is refused and brings a running one to the front.
#include "app/ui/CInstanceChecker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
