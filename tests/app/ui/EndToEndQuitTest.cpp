// Quitting the real program under Xvfb while the COGO window is open: by the
// typed "QU" and by File, Quit. The COGO window refuses a plain close, which
// once cancelled Qt's own quit and left the process running with no window.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

namespace quit_session {

enum class QuitBy { TypedQuit, FileMenu };

class EndToEndQuit : public ::testing::TestWithParam<QuitBy> {};

TEST_P(EndToEndQuit, EndsTheProgramWithTheCogoWindowOpen) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "", "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;

  ASSERT_TRUE(session.Type(QStringLiteral("GW")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString cogo = session.WaitForWindow(QStringLiteral("^COGO Window$"), 10 * kScreenSecond);
  ASSERT_FALSE(cogo.isEmpty()) << "the COGO window did not open";
  ASSERT_TRUE(session.Focus(window));

  if (GetParam() == QuitBy::TypedQuit) {
    // Nothing to save: Quit is the one question. The answer may come before
    // the command has begun: the program keeps keys typed ahead for it.
    for (const char* answer : {"QU", "Q"}) {
      ASSERT_TRUE(session.Type(QString::fromLatin1(answer)));
      ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
    }
  } else {
    const QString fileMenu = session.OpenMenu(window, QPoint(20, 8));
    ASSERT_FALSE(fileMenu.isEmpty()) << "the File menu did not open";
    ASSERT_TRUE(session.Key({QStringLiteral("Up"), QStringLiteral("Return")}));
  }
  EXPECT_TRUE(session.WaitForProgramEnd(30 * kScreenSecond)) << "the program kept running after the quit";
  EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.Program().exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Quit, EndToEndQuit, ::testing::Values(QuitBy::TypedQuit, QuitBy::FileMenu),
                         [](const ::testing::TestParamInfo<QuitBy>& info) {
                           return info.param == QuitBy::TypedQuit ? std::string("TypedQU") : std::string("FileQuit");
                         });

}  // namespace quit_session
