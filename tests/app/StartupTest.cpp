// The program starts, shows its main window and quits cleanly.
#include "app/CMainFrame.h"
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTimer>

TEST(Startup, MainWindowShowsAndMainLoopQuitsWhenItCloses) {
  QString title;
  bool wasVisible = false;
  QTimer::singleShot(0, qApp, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* frame = qobject_cast<CMainFrame*>(w)) {
        title = frame->windowTitle();
        wasVisible = frame->isVisible();
        frame->close();
      }
    }
  });
  EXPECT_EQ(tv::RunMainLoop(), 0);
  EXPECT_TRUE(wasVisible);
  EXPECT_EQ(title, QStringLiteral("Trelvar"));
}

TEST(Startup, ExecutablePrintsVersion) {
  QProcess version;
  version.start(QStringLiteral(TRELVAR_EXECUTABLE), {QStringLiteral("--version")});
  ASSERT_TRUE(version.waitForFinished(60000));
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(version.readAllStandardOutput()).trimmed(), tv::VersionText());
}

TEST(Startup, ExecutableWithoutDisplaySaysSoInOneLineAndFails) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(TRELVAR_EXECUTABLE), {});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_NE(run.exitCode(), 0);
  const QString err = QString::fromUtf8(run.readAllStandardError());
  EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("no display"))) << err.toStdString();
}
