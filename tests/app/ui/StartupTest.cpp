// The program starts, shows its main window and quits cleanly.
#include "app/ui/CMainFrame.h"
#include "app/ui/Startup.h"
#include "config/CConfiguration.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

// Runs start-up at two levels: the main loop and the configuration loading inside the test
// process, and the built executable as a child process judged by its exit code and output. The
// loading tests work on the real path of the configuration file, so they remove whatever they put
// there. Message boxes are scripted in those tests, which lets them check both that a problem is
// told and that a normal load stays silent.
TEST(Startup, MainWindowShowsAndMainLoopQuitsWhenItCloses) {
  QString title;
  bool wasVisible = false;
  // Queued before the loop starts and run once it turns, as RunMainLoop returns only after the
  // window has closed. The captured locals outlive the call.
  QTimer::singleShot(0, qApp, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* frame = qobject_cast<CMainFrame*>(w)) {
        // Title and visibility are noted before the close, since the frame may be gone when the
        // loop returns.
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
  // Allows up to 60 seconds; a child that never starts or never ends fails here and its exit code
  // is not read.
  ASSERT_TRUE(version.waitForFinished(60000));
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(version.readAllStandardOutput()).trimmed(), tv::VersionText());
}

TEST(Startup, ExecutableRefusesAnUnknownOptionWithStatusTwo) {
  QProcess run;
  run.start(QStringLiteral(TRELVAR_EXECUTABLE), {QStringLiteral("--frobnicate")});
  ASSERT_TRUE(run.waitForFinished(60000));
  // An exit code means something only after a normal exit, so a crash is ruled out first.
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 2);
  EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
  EXPECT_TRUE(QString::fromUtf8(run.readAllStandardError()).contains(QStringLiteral("unknown option '--frobnicate'")));
}

TEST(Startup, ExecutableWithoutDisplaySaysSoInOneLineAndFails) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // This variable could pick a platform that needs no display, such as offscreen, so it goes along
  // with the two display variables.
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(TRELVAR_EXECUTABLE), {});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_NE(run.exitCode(), 0);
  const QString err = QString::fromUtf8(run.readAllStandardError());
  // One line break means one line of message, with no further platform output around it.
  EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("no display"))) << err.toStdString();
}

TEST(Startup, ConfigurationIsReadFromTheConfigurationFolderAndWrittenWhenMissing) {
  CConfiguration* configuration = GetConfiguration();
  const QString path = configuration->GetCfgPath() + QStringLiteral("Trelvar.cfg");
  // A file left from before would hide the case under test, the missing configuration.
  QFile::remove(path);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  EXPECT_TRUE(tv::FillDataFolderOnFirstRun().isEmpty());  // the shipped linetypes, as at start-up
  tv::LoadConfiguration();
  EXPECT_TRUE(QFileInfo::exists(path)) << "a missing configuration is written from the defaults";
  EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? std::string() : boxes.Shown().front().text.toStdString());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The values differ from the defaults, and the line adds a trailing comment and CRLF line ends
  // that the reader has to cope with.
  file.write("AutoSaveMinutes = 17;\r\nUnit = 3;     a comment\r\n");
  // Closed before loading, so the buffered text is on the disk when the file is read.
  file.close();
  tv::LoadConfiguration();
  EXPECT_EQ(configuration->AutoSaveMinutes, 17);
  EXPECT_EQ(configuration->Unit, 3);
  EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? std::string() : boxes.Shown().front().text.toStdString());
  QFile::remove(path);
}

TEST(Startup, UnreadableConfigurationIsToldAndTheDefaultsStay) {
  CConfiguration* configuration = GetConfiguration();
  const QString path = configuration->GetCfgPath() + QStringLiteral("Trelvar.cfg");
  QFile::remove(path);
  ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be cannot be read

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  ASSERT_TRUE(tv::FillDataFolderOnFirstRun().isEmpty());  // the shipped linetypes, as at start-up
  tv::LoadConfiguration();
  // An ASSERT, because front() on an empty list below would be undefined.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // Only the start and end are compared; the reason between them can vary with the system.
  EXPECT_TRUE(boxes.Shown().front().text.startsWith(
      QStringLiteral("Unable to load/save Trelvar.cfg for the following reason:\n")));
  EXPECT_TRUE(boxes.Shown().front().text.endsWith(QStringLiteral("\nUsing default configuration.")));
  EXPECT_EQ(configuration->AutoSaveMinutes, 3);
  // The folder has to go, or no configuration file could be written under that name afterwards.
  QDir(path).removeRecursively();
}
