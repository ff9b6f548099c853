// The opt-in automation channel: requests and answers over the socket, the
// wait for a running macro, the consent asked before a macro sent here starts
// a program, and the folder and socket checks of Start.
#include "app/ui/AutomationChannel.h"

#include "util/ShellPrograms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FakeTarget : public AutomationTarget {
public:
  void RunMacro(const QString& text) override {
    macros << text;
    running = true;
  }
  [[nodiscard]] bool IsMacroRunning() const override { return running; }
  [[nodiscard]] double Value() const override { return value; }
  [[nodiscard]] QString Text() const override { return text; }

  QStringList macros;
  bool running = false;
  double value = 0;
  QString text;
};

class RecordingLauncher : public CShellLauncher {
public:
  bool OpenUrl(const QUrl&) override { return true; }
  bool StartProgram(const QString& program, const QStringList&) override {
    started << program;
    return true;
  }
  QStringList started;
};

// A private folder as the runtime folder is (mode 0700).
struct PrivateFolder {
  PrivateFolder() { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); }
  [[nodiscard]] QString Socket() const { return dir.filePath(QStringLiteral("trelvar-automation")); }
  QTemporaryDir dir;
};

// The client's next answer line; the events of both ends run meanwhile. The
// pass limit only guards against a hang.
QString Ask(QLocalSocket& client, const QByteArray& request) {
  if (!request.isEmpty())
    client.write(request);
  client.flush();
  for (int pass = 0; pass < 400 && !client.canReadLine(); ++pass)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return client.canReadLine() ? QString::fromUtf8(client.readLine()).trimmed() : QStringLiteral("<no answer>");
}

bool Connect(QLocalSocket& client, const QString& path) {
  client.connectToServer(path);
  for (int pass = 0; pass < 100 && client.state() != QLocalSocket::ConnectedState; ++pass)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return client.state() == QLocalSocket::ConnectedState;
}

}  // namespace

TEST(AutomationChannel, RunsMacrosAndAnswersResultsOnceTheMacroHasEnded) {
  PrivateFolder folder;
  FakeTarget target;
  AutomationChannel channel(target, nullptr, folder.Socket());
  QString reason;
  ASSERT_TRUE(channel.Start(&reason)) << reason.toStdString();
  QLocalSocket client;
  ASSERT_TRUE(Connect(client, folder.Socket()));
  EXPECT_EQ(PeerUserId(client), static_cast<long long>(::geteuid()));

  EXPECT_EQ(Ask(client, "Macro L,0,0,10,0;\n"), QStringLiteral("OK"));
  EXPECT_EQ(target.macros, QStringList{QStringLiteral("L,0,0,10,0;")});
  // While it runs "Val" is held back; its end releases the answer.
  client.write("Val\n");
  client.flush();
  for (int pass = 0; pass < 20; ++pass)
    QCoreApplication::processEvents();
  EXPECT_FALSE(client.canReadLine()) << "answered before the macro ended";
  target.value = 12.5;
  target.running = false;
  channel.CheckMacroEnded();
  EXPECT_EQ(Ask(client, {}), QStringLiteral("12.5"));

  target.text = QStringLiteral("two\nlines \\ here");
  EXPECT_EQ(Ask(client, "Str\n"), QStringLiteral("two\\nlines \\\\ here"));
  EXPECT_EQ(Ask(client, "Delete everything\n"), QStringLiteral("ERROR unknown request"));
}

TEST(AutomationChannel, AMacroSentHereStartsAProgramOnlyWithTheUsersConsent) {
  PrivateFolder folder;
  FakeTarget target;
  RecordingLauncher recording;
  ShellLauncherScope useRecording(recording);
  QStringList asked;
  bool allow = false;
  AutomationChannel channel(
      target,
      [&](const QString& program) {
        asked << program;
        return allow;
      },
      folder.Socket());
  ASSERT_TRUE(channel.Start());
  QLocalSocket client;
  ASSERT_TRUE(Connect(client, folder.Socket()));

  // Before any macro came through the channel nothing is asked.
  EXPECT_TRUE(CurrentShellLauncher().StartProgram(QStringLiteral("/bin/true"), {}));
  EXPECT_TRUE(asked.isEmpty());

  ASSERT_EQ(Ask(client, "Macro RUN\n"), QStringLiteral("OK"));
  EXPECT_FALSE(CurrentShellLauncher().StartProgram(QStringLiteral("/usr/bin/evil"), {}));
  allow = true;
  EXPECT_TRUE(CurrentShellLauncher().StartProgram(QStringLiteral("/usr/bin/editor"), {}));
  EXPECT_EQ(asked, (QStringList{QStringLiteral("/usr/bin/evil"), QStringLiteral("/usr/bin/editor")}));
  EXPECT_EQ(recording.started, (QStringList{QStringLiteral("/bin/true"), QStringLiteral("/usr/bin/editor")}));

  // Once the macro has ended the user's own starts are not asked about.
  target.running = false;
  channel.CheckMacroEnded();
  EXPECT_EQ(&CurrentShellLauncher(), &recording);
}

TEST(AutomationChannel, StartRefusesAnOpenFolderAndASecondListenerButTakesOverAStaleSocket) {
  FakeTarget target;
  {
    PrivateFolder folder;
    ::chmod(QFile::encodeName(folder.dir.path()).constData(), 0755);
    AutomationChannel channel(target, nullptr, folder.Socket());
    QString reason;
    EXPECT_FALSE(channel.Start(&reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("not private"))) << reason.toStdString();
  }
  PrivateFolder folder;
  {
    AutomationChannel first(target, nullptr, folder.Socket());
    ASSERT_TRUE(first.Start());
    AutomationChannel second(target, nullptr, folder.Socket());
    QString reason;
    EXPECT_FALSE(second.Start(&reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("already listens"))) << reason.toStdString();
  }
  // A file left where the socket goes (a copy that crashed) is replaced.
  QFile stale(folder.Socket());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  AutomationChannel next(target, nullptr, folder.Socket());
  QString reason;
  EXPECT_TRUE(next.Start(&reason)) << reason.toStdString();
}

TEST(AutomationChannel, IsOffUnlessTheUserTurnsItOn) {
  EXPECT_FALSE(AutomationChannel::IsEnabled());
}
