// The copy limit across real processes: six copies with a limit of five, two
// of them checking within a moment of each other; the sixth is refused and
// brings the first to the front; a killed copy's lock is taken over. Every
// wait is for a line from a child; the time limits only guard against a hang.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

namespace instance_processes {

constexpr int kLimit = 5;
constexpr int kGuardMs = 60000;

class Copy {
public:
  // runtime: the private folder of the copies' sockets, short as a desktop's is.
  Copy(const QString& folder, const QString& runtime) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TV_INSTANCE_HELPER), {folder, QString::number(kLimit)});
  }
  ~Copy() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.write("quit\n");
      m_process.closeWriteChannel();
      if (!m_process.waitForFinished(kGuardMs))
        m_process.kill();
    }
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // The child's next line without its line feed; empty when it ended or hung.
  QString NextLine() {
    while (!m_process.canReadLine()) {
      if (m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0)
        return {};
      if (!m_process.waitForReadyRead(kGuardMs) && !m_process.canReadLine())
        return {};
    }
    return QString::fromLatin1(m_process.readLine()).trimmed();
  }
  void Go() {
    m_process.write("go\n");
    m_process.waitForBytesWritten(kGuardMs);
  }
  bool WaitForEnd() { return m_process.waitForFinished(kGuardMs); }
  [[nodiscard]] qint64 Pid() const { return m_process.processId(); }
  [[nodiscard]] int ExitCode() const { return m_process.exitCode(); }
  void Kill() {
    m_process.kill();  // SIGKILL: the copy gets no chance to give its lock back
    m_process.waitForFinished(kGuardMs);
  }

private:
  QProcess m_process;
};

// The slot a "slot S count C" answer names; -1 for any other line.
int SlotOf(const QString& answer) {
  const QStringList words = answer.split(QLatin1Char(' '));
  return words.size() == 4 && words[0] == QLatin1String("slot") ? words[1].toInt() : -1;
}

qint64 LockOwner(const QString& folder, int slot) {
  QLockFile probe(QDir(folder).filePath(QStringLiteral("copy%1.lock").arg(slot)));
  qint64 pid = 0;
  QString host;
  QString application;
  return probe.getLockInfo(&pid, &host, &application) ? pid : 0;
}

std::vector<std::unique_ptr<Copy>> StartReady(const QString& folder, const QString& runtime, int count) {
  std::vector<std::unique_ptr<Copy>> copies;
  for (int i = 0; i < count; ++i)
    copies.push_back(std::make_unique<Copy>(folder, runtime));
  for (auto& copy : copies)
    EXPECT_EQ(copy->NextLine(), QStringLiteral("ready"));
  return copies;
}

TEST(InstanceProcesses, FiveRunTheSixthRaisesTheFirstAndAKilledCopysLockIsTakenOver) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QTemporaryDir runtime(QStringLiteral("/tmp/tv-run-XXXXXX"));
  ASSERT_TRUE(runtime.isValid());
  auto copies = StartReady(folder.path(), runtime.path(), 6);

  copies[0]->Go();
  ASSERT_EQ(copies[0]->NextLine(), QStringLiteral("slot 0 count 1"));
  // Two copies check at once: both are told on their input within microseconds.
  QElapsedTimer between;
  between.start();
  copies[1]->Go();
  copies[2]->Go();
  RecordProperty("nanoseconds_between_two_starts", std::to_string(between.nsecsElapsed()));
  std::set<int> taken = {0, SlotOf(copies[1]->NextLine()), SlotOf(copies[2]->NextLine())};
  EXPECT_EQ(taken, (std::set<int>{0, 1, 2}));
  for (int i : {3, 4}) {
    copies[i]->Go();
    const QString answer = copies[i]->NextLine();
    EXPECT_EQ(answer, QStringLiteral("slot %1 count %2").arg(i).arg(i + 1));
    taken.insert(SlotOf(answer));
  }
  ASSERT_EQ(taken, (std::set<int>{0, 1, 2, 3, 4}));

  copies[5]->Go();
  EXPECT_EQ(copies[5]->NextLine(), QStringLiteral("refused 6"));
  EXPECT_EQ(copies[5]->NextLine(), QStringLiteral("restore-sent"));
  ASSERT_TRUE(copies[5]->WaitForEnd());
  EXPECT_EQ(copies[5]->ExitCode(), 3);
  EXPECT_EQ(copies[0]->NextLine(), QStringLiteral("restore-request")) << "the first copy was not asked";

  // No copy took or removed another's lock: each slot's file names its holder.
  std::array<qint64, kLimit> owners{};
  for (int i = 0; i < kLimit; ++i)
    owners[size_t(i)] = LockOwner(folder.path(), i);
  std::vector<qint64> pids;
  for (int i = 0; i < kLimit; ++i)
    pids.push_back(copies[size_t(i)]->Pid());
  std::vector<qint64> held(owners.begin(), owners.end());
  std::sort(held.begin(), held.end());
  std::sort(pids.begin(), pids.end());
  EXPECT_EQ(held, pids);

  // A killed copy leaves its lock file behind; the next start takes it over.
  const qint64 killedPid = copies[3]->Pid();
  const int killedSlot = int(std::find(owners.begin(), owners.end(), killedPid) - owners.begin());
  ASSERT_LT(killedSlot, kLimit);
  copies[3]->Kill();
  EXPECT_EQ(LockOwner(folder.path(), killedSlot), killedPid) << "the stale lock should still be there";
  Copy next(folder.path(), runtime.path());
  ASSERT_EQ(next.NextLine(), QStringLiteral("ready"));
  next.Go();
  EXPECT_EQ(next.NextLine(), QStringLiteral("slot %1 count 5").arg(killedSlot));
  EXPECT_EQ(LockOwner(folder.path(), killedSlot), next.Pid());
}

TEST(InstanceProcesses, SixCheckingAtOnceLeaveExactlyFiveRunning) {
  // A copy that took other free taken for a moment to count them made one
  // starting beside it see every slot held: two were refused.
  for (int round = 0; round < 6; ++round) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QTemporaryDir runtime(QStringLiteral("/tmp/tv-run-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    auto copies = StartReady(folder.path(), runtime.path(), 6);
    for (auto& copy : copies)
      copy->Go();
    std::set<int> taken;
    int refused = 0;
    for (auto& copy : copies) {
      const QString answer = copy->NextLine();
      if (answer.startsWith(QLatin1String("refused")))
        ++refused;
      else
        taken.insert(SlotOf(answer));
    }
    EXPECT_EQ(refused, 1) << "round " << round;
    EXPECT_EQ(taken, (std::set<int>{0, 1, 2, 3, 4})) << "round " << round;
  }
}

}  // namespace instance_processes
