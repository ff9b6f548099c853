// Drawing lock files: their names, exclusive creation, release only by the
// holder, and two running copies (this test program started again) on one drawing.
#include "app/CVantroDoc.h"
#include "app/DrawingLockFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char kHolderVariable[] = "TV_TEST_LOCK_HOLDER_DRAWING";
const QString kOwnerLinePrefix = QStringLiteral("LOCK-OWNER ");
constexpr int kProcessWaitMs = 60000;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadLockFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second running copy: this test program, running only the holder test
// below, which locks the drawing and keeps it until told to end.
class LockHolderProcess {
public:
  explicit LockHolderProcess(const QString& drawing) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHolderVariable), drawing);
    // The holder must run its one test whatever sharding or report file the parent run uses.
    for (const char* name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_OUTPUT", "GTEST_FILTER"})
      environment.remove(QString::fromLatin1(name));
    m_process.setProcessEnvironment(environment);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=DrawingLockHolder.DISABLED_HoldLockUntilTold")});
  }
  ~LockHolderProcess() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(kProcessWaitMs);
    }
  }

  // The owner id the holder reports once its lock stands; empty when it
  // did not report within the wait.
  QString WaitForOwner() {
    const QDeadlineTimer deadline(kProcessWaitMs);
    while (!deadline.hasExpired()) {
      while (m_process.canReadLine()) {
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line.startsWith(kOwnerLinePrefix))
          return line.mid(kOwnerLinePrefix.size());
      }
      if (m_process.state() == QProcess::NotRunning)
        break;
      m_process.waitForReadyRead(int(deadline.remainingTime()));
    }
    return QString();
  }

  // Tells the holder to end normally; true when it exited cleanly.
  bool EndNormally() {
    m_process.write("end\n");
    m_process.closeWriteChannel();
    return m_process.waitForFinished(kProcessWaitMs) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
  }

  // Ends the holder the hard way, so it cannot release anything.
  bool Kill() {
    m_process.kill();
    return m_process.waitForFinished(kProcessWaitMs);
  }

private:
  QProcess m_process;
};

}  // namespace

// Runs only inside the holder process started by the tests below.
TEST(DrawingLockHolder, DISABLED_HoldLockUntilTold) {
  const QString drawing = qEnvironmentVariable(kHolderVariable);
  ASSERT_FALSE(drawing.isEmpty());
  CVantroDoc document;
  ASSERT_TRUE(document.CreateDrawingLock(drawing));
  std::printf("%s%s\n", qPrintable(kOwnerLinePrefix), qPrintable(document.GetLockOwnerId()));
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);  // the parent's word, or the end of its pipe
}

TEST(DrawingLockFile, NameReplacesTheExtensionOfTheFileOnly) {
  const struct {
    const char* drawing;
    const char* lock;
  } cases[] = {
      {"/w/plan.zqd", "/w/plan.~ZQ"},
      {"/w/plan.v2.ZQD", "/w/plan.v2.~ZQ"},
      {"/w/site.d/plan", "/w/site.d/plan.~ZQ"},
      {"/w/.plan", "/w/.plan.~ZQ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DrawingLockFile::LockFileName(QString::fromLatin1(c.drawing)), QString::fromLatin1(c.lock)) << c.drawing;
}

TEST(DrawingLockFile, LineSplitsIntoHolderAndDetail) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("plan.zqd"));
  DrawingLockFile::Holder holder;
  EXPECT_FALSE(DrawingLockFile::Read(drawing, holder));
  EXPECT_TRUE(holder.owner.isEmpty() && holder.detail.isEmpty());

  const struct {
    const char* line;
    const char* owner;
    const char* detail;
  } cases[] = {
      {"123:OFFICE/ann\n", "123", "OFFICE/ann : "},
      {" 77 : HQ/bob : desk 4 \r\n", "77", "HQ/bob : desk 4"},
      {"", "", " : "},
  };
  for (const auto& c : cases) {
    WriteFile(DrawingLockFile::LockFileName(drawing), c.line);
    ASSERT_TRUE(DrawingLockFile::Read(drawing, holder)) << c.line;
    EXPECT_EQ(holder.owner, QString::fromLatin1(c.owner)) << c.line;
    EXPECT_EQ(holder.detail, QString::fromLatin1(c.detail)) << c.line;
  }
}

TEST(DrawingLockFile, CreationIsExclusiveAndOnlyTheHolderReleases) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("plan.zqd"));
  const QString lockPath = DrawingLockFile::LockFileName(drawing);
  const QString first = DrawingLockFile::MakeOwnerId();
  const QString second = DrawingLockFile::MakeOwnerId();
  ASSERT_NE(first, second);
  EXPECT_TRUE(DrawingLockFile::IsOwnedBy(drawing, second));  // no lock yet

  ASSERT_TRUE(DrawingLockFile::Create(drawing, first, QStringLiteral("HQ/ann")));
  const QByteArray written = ReadLockFile(lockPath);
  EXPECT_EQ(written, (first + QStringLiteral(":HQ/ann\n")).toUtf8());
  EXPECT_FALSE(DrawingLockFile::Create(drawing, second, QStringLiteral("HQ/bob")));
  EXPECT_EQ(ReadLockFile(lockPath), written);  // the first copy's line stays
  EXPECT_TRUE(DrawingLockFile::IsOwnedBy(drawing, first));
  EXPECT_FALSE(DrawingLockFile::IsOwnedBy(drawing, second));

  EXPECT_FALSE(DrawingLockFile::Release(drawing, second));
  EXPECT_FALSE(DrawingLockFile::Release(drawing, QString()));
  EXPECT_TRUE(QFile::exists(lockPath));
  EXPECT_TRUE(DrawingLockFile::Release(drawing, first));
  EXPECT_FALSE(QFile::exists(lockPath));

  // A folder that cannot take the file leaves the drawing unlocked.
  EXPECT_FALSE(DrawingLockFile::Create(folder.filePath(QStringLiteral("missing/plan.zqd")), first, QString()));
}

TEST(DrawingLockFile, TakeOverReplacesOnlyTheLockFoundStale) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("plan.zqd"));
  const QString gone = DrawingLockFile::MakeOwnerId();
  const QString fresh = DrawingLockFile::MakeOwnerId();
  const QString taker = DrawingLockFile::MakeOwnerId();
  EXPECT_FALSE(DrawingLockFile::TakeOver(drawing, gone, taker, QStringLiteral("HQ/cy"))) << "no lock to take";

  // Another copy's lock stands where the stale one was seen: it stays.
  ASSERT_TRUE(DrawingLockFile::Create(drawing, fresh, QStringLiteral("HQ/bob")));
  const QByteArray freshLine = ReadLockFile(DrawingLockFile::LockFileName(drawing));
  EXPECT_FALSE(DrawingLockFile::TakeOver(drawing, gone, taker, QStringLiteral("HQ/cy")));
  EXPECT_EQ(ReadLockFile(DrawingLockFile::LockFileName(drawing)), freshLine);

  // The lock of the copy that is gone becomes the taker's, and nothing else stays beside it.
  ASSERT_TRUE(DrawingLockFile::Release(drawing, fresh));
  ASSERT_TRUE(DrawingLockFile::Create(drawing, gone, QStringLiteral("HQ/ann")));
  EXPECT_TRUE(DrawingLockFile::TakeOver(drawing, gone, taker, QStringLiteral("HQ/cy")));
  EXPECT_EQ(ReadLockFile(DrawingLockFile::LockFileName(drawing)), (taker + QStringLiteral(":HQ/cy\n")).toUtf8());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.~ZQ")});
}

TEST(DrawingLockFile, OwnerIdNamesProcessHostAndUuid) {
  const QString owner = DrawingLockFile::MakeOwnerId();
  EXPECT_FALSE(owner.contains(QLatin1Char(':')));
  const DrawingLockFile::OwnerParts parts = DrawingLockFile::ParseOwnerId(owner);
  ASSERT_TRUE(parts.valid) << qPrintable(owner);
  EXPECT_EQ(parts.processId, QCoreApplication::applicationPid());
  EXPECT_FALSE(parts.host.isEmpty());
  EXPECT_TRUE(DrawingLockFile::IsHolderRunning(owner));
  // Ids of another form (the old random numbers) or of another host cannot be
  // checked, so they count as running.
  EXPECT_FALSE(DrawingLockFile::ParseOwnerId(QStringLiteral("123")).valid);
  EXPECT_TRUE(DrawingLockFile::IsHolderRunning(QStringLiteral("123")));
  EXPECT_TRUE(DrawingLockFile::IsHolderRunning(
      QStringLiteral("1@no-such-host.invalid/%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces))));
}

TEST(DrawingLockFile, SecondCopySeesTheLockUntilTheFirstEnds) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("shared.zqd"));
  LockHolderProcess first(drawing);
  const QString owner = first.WaitForOwner();
  ASSERT_FALSE(owner.isEmpty()) << "the holder process did not report its lock";

  CVantroDoc second;
  second.SetPathName(drawing);
  QString holder;
  QString detail;
  EXPECT_TRUE(second.IsDrawingLocked(drawing));
  ASSERT_TRUE(second.ReadDrawingLock(drawing, holder, detail));
  EXPECT_EQ(holder, owner);
  EXPECT_EQ(detail, second.GetUserText() + QStringLiteral(" : "));  // same user and host here
  EXPECT_NE(holder, second.GetLockOwnerId());
  EXPECT_FALSE(second.IsLockOurs(drawing));
  EXPECT_FALSE(second.IsLockedBySession());
  EXPECT_FALSE(second.IsDrawingLockStale(drawing));
  EXPECT_FALSE(second.CreateDrawingLock(drawing));
  second.ReleaseSessionLock(drawing);
  EXPECT_TRUE(second.IsDrawingLocked(drawing));
  second.SetTitle(QStringLiteral("shared"));
  EXPECT_EQ(second.GetTitle(), QStringLiteral("shared (Locked) "));

  ASSERT_TRUE(first.EndNormally());
  EXPECT_FALSE(second.IsDrawingLocked(drawing));
  EXPECT_TRUE(second.IsLockOurs(drawing));
  second.SetTitle(second.GetPlainTitle());
  EXPECT_EQ(second.GetTitle(), QStringLiteral("shared"));
  EXPECT_TRUE(second.CreateDrawingLock(drawing));
  EXPECT_TRUE(second.IsLockedBySession());
}

TEST(DrawingLockFile, LockOfAKilledCopyStaysAndIsRecognisedAsStale) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("crashed.zqd"));
  LockHolderProcess first(drawing);
  const QString owner = first.WaitForOwner();
  ASSERT_FALSE(owner.isEmpty()) << "the holder process did not report its lock";
  ASSERT_TRUE(first.Kill());

  // The drawing still counts as locked by the copy that held it: creating and
  // releasing leave another copy's lock alone. Only opening the drawing takes
  // a stale lock over (DrawingInTwoCopies).
  CVantroDoc second;
  QString holder;
  QString detail;
  ASSERT_TRUE(second.ReadDrawingLock(drawing, holder, detail));
  EXPECT_EQ(holder, owner);
  EXPECT_TRUE(second.IsDrawingLocked(drawing));
  EXPECT_FALSE(second.IsLockOurs(drawing));
  EXPECT_TRUE(second.IsDrawingLockStale(drawing));
  EXPECT_FALSE(DrawingLockFile::IsHolderRunning(owner));
  EXPECT_FALSE(second.CreateDrawingLock(drawing));
  second.ReleaseSessionLock(drawing);
  EXPECT_TRUE(second.IsDrawingLocked(drawing));
  ASSERT_TRUE(second.ReadDrawingLock(drawing, holder, detail));
  EXPECT_EQ(holder, owner);
}
