// The copy limit with the real program under Xvfb: the first copy runs, the
// further slots up to the limit are held by helper processes on the same
// lock folder, and a second copy of the program is refused with the message,
// brings the first window to the front (it gets the keyboard) and ends.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include "app/ui/CVantroApp.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <vector>

namespace instance_limit_session {

TEST(EndToEndInstanceLimit, ACopyBeyondTheLimitBringsTheFirstToTheFrontAndEnds) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QString folder = session.HomePath(QStringLiteral("config")) + QStringLiteral("/trelvar/Instances/");
  ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("copy0.lock"))) << "the first copy holds no slot";

  // The other slots, each held by a helper that says so on its output.
  std::vector<std::unique_ptr<QProcess>> helpers;
  for (int i = 1; i < CVantroApp::kInstanceLimit; ++i) {
    auto helper = std::make_unique<QProcess>();
    helper->start(QStringLiteral(TV_INSTANCE_HELPER), {folder, QString::number(CVantroApp::kInstanceLimit)});
    helper->write("go\n");
    helpers.push_back(std::move(helper));
  }
  for (auto& helper : helpers) {
    QByteArray answer = "ready";
    while (answer == "ready") {
      while (!helper->canReadLine())
        ASSERT_TRUE(helper->waitForReadyRead(30 * kScreenSecond)) << "a helper did not answer";
      answer = helper->readLine().trimmed();
    }
    ASSERT_TRUE(answer.startsWith("slot ")) << "a helper found no free slot: " << answer.constData();
  }

  ASSERT_TRUE(session.StartSecondProgram(QStringLiteral(TRELVAR_EXECUTABLE)));
  QString message;
  ASSERT_TRUE(XSession::PollUntil(
      [&] {
        for (const QString& shown : session.FindWindows(QStringLiteral("^Trelvar"))) {
          if (shown != window)
            message = shown;
        }
        return !message.isEmpty();
      },
      30 * kScreenSecond))
      << "the second copy showed no message";
  session.Screenshot(message).save(ScreenshotFolder() + QStringLiteral("/trelvar-instance-limit-message.png"));
  ASSERT_TRUE(session.Focus(message));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  EXPECT_TRUE(session.WaitForSecondProgramEnd(30 * kScreenSecond)) << "the refused copy kept running";
  EXPECT_EQ(session.SecondProgram().exitCode(), 1);
  EXPECT_TRUE(XSession::PollUntil([&] { return session.KeyboardWindow() == window; }, 30 * kScreenSecond))
      << "the first copy did not come to the front";
  EXPECT_TRUE(session.IsProgramRunning());
  for (auto& helper : helpers) {
    helper->write("quit\n");
    helper->waitForFinished(10 * kScreenSecond);
  }
}

}  // namespace instance_limit_session
