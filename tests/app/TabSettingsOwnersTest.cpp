// The per-tab settings files of copies that ended without cleaning up: a start
// deletes those and the unlisted ones, and keeps what running copies list.
#include "app/TabSettingsOwners.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>

namespace tab_settings_owners_test {

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(TabSettingsOwners, AStartDeletesTheFilesOfEndedCopiesAndKeepsThoseOfRunningOnes) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QDir tabs(temporary.path());
  ASSERT_TRUE(tabs.mkpath(QStringLiteral("Owners")));
  const auto file = [&](const char* name) { return QDir::cleanPath(tabs.filePath(QLatin1String(name))); };
  const auto owner = [&](const char* name) { return tabs.filePath(QStringLiteral("Owners/") + QLatin1String(name)); };
  const auto release = qScopeGuard([] { TabSettingsOwners::Release(); });

  // A copy that was killed: nobody holds its lock any more.
  Put(owner("4194301.lock"), "");
  Put(owner("4194301.list"), file("TabCfg_dead_[x]_1.cfg").toUtf8() + "\n");
  Put(file("TabCfg_dead_[x]_1.cfg"), "A=1");
  // A copy that runs holds its lock (another open file of the test stands for it).
  Put(owner("running.lock"), "");
  QFile running(owner("running.lock"));
  ASSERT_TRUE(running.open(QIODevice::ReadWrite));
  ASSERT_EQ(::flock(running.handle(), LOCK_EX | LOCK_NB), 0);
  Put(owner("running.list"), file("TabCfg_live_[x]_1.cfg").toUtf8() + "\n");
  Put(file("TabCfg_live_[x]_1.cfg"), "A=2");
  // A file no copy lists, and a file that is no tab's settings.
  Put(file("TabCfg_lost_[x]_1.cfg"), "A=3");
  Put(file("Other.cfg"), "A=4");

  EXPECT_EQ(TabSettingsOwners::ClaimAndClean(tabs.path()), 2);
  EXPECT_FALSE(QFile::exists(file("TabCfg_dead_[x]_1.cfg")));
  EXPECT_FALSE(QFile::exists(file("TabCfg_lost_[x]_1.cfg")));
  EXPECT_TRUE(QFile::exists(file("TabCfg_live_[x]_1.cfg")));
  EXPECT_TRUE(QFile::exists(file("Other.cfg")));
  EXPECT_FALSE(QFile::exists(owner("4194301.lock")));
  EXPECT_FALSE(QFile::exists(owner("4194301.list")));
  EXPECT_TRUE(QFile::exists(owner("running.list")));
  const QString own = QString::number(QCoreApplication::applicationPid());
  EXPECT_TRUE(QFile::exists(tabs.filePath(QStringLiteral("Owners/") + own + QStringLiteral(".lock"))));

  // What this copy lists is its own: another start keeps it.
  TabSettingsOwners::Record(file("TabCfg_mine_[x]_1.cfg"));
  Put(file("TabCfg_mine_[x]_1.cfg"), "A=5");
  EXPECT_EQ(TabSettingsOwners::ClaimAndClean(tabs.path()), 0);
  EXPECT_TRUE(QFile::exists(file("TabCfg_mine_[x]_1.cfg")));

  // Once the running copy ends, its files go at the next start.
  running.close();
  EXPECT_EQ(TabSettingsOwners::ClaimAndClean(tabs.path()), 1);
  EXPECT_FALSE(QFile::exists(file("TabCfg_live_[x]_1.cfg")));
  EXPECT_TRUE(QFile::exists(file("TabCfg_mine_[x]_1.cfg")));
}

}  // namespace tab_settings_owners_test
