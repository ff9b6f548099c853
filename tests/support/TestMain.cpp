// Test entry point for the Qt libraries: an application object on the
// offscreen platform and private data and configuration folders, so no test
// touches the user's files or needs a display.
#include "config/CConfiguration.h"
#include "display/DisplayContext.h"
#include "drawing/LinetypeStroker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <utility>

#if TV_TEST_GUI
#include "support/ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
using TestApplication = QApplication;

namespace {

int g_modalLimitMs = 5000;

// Watches from inside the modal's own event loop: the timer runs wherever
// events are processed, which a waiting dialog always does.
class ModalWatchdog {
public:
  ModalWatchdog() {
    m_timer.setInterval(100);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
    m_timer.start();
  }

private:
  void Check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != m_seen) {
      m_seen = modal;
      m_since.start();
      return;
    }
    if (!modal || m_since.elapsed() < g_modalLimitMs)
      return;
    ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\" was not answered within " << g_modalLimitMs
                  << " ms; tests script every answer";
    m_seen = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->done(QDialog::Rejected);
    else
      modal->close();
  }

  QTimer m_timer;
  QPointer<QWidget> m_seen;
  QElapsedTimer m_since;
};

}  // namespace

int tv::test::SetModalAnswerLimit(int milliseconds) {
  return std::exchange(g_modalLimitMs, milliseconds);
}
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

// Every test starts on the settings the run started with, whatever the test
// before it changed: a test's result must not hang on the order of the run.
// The data folder is not a setting but is read through the settings object,
// and many tests point it at a folder of their own.
class SettingsAsFound : public ::testing::EmptyTestEventListener {
public:
  SettingsAsFound() : m_saved(*GetConfiguration()), m_dataFolder(GetConfiguration()->DataFolder) {}
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    static_cast<Settings&>(*GetConfiguration()) = m_saved;
    GetConfiguration()->DataFolder = m_dataFolder;
  }

private:
  Settings m_saved;
  QString m_dataFolder;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "cannot create a temporary folder for the test run\n");
    return 1;
  }
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
  // Temporary files of this run, and of the programs it starts, stay in the
  // run's own folder where no other process removes them.
  const QString temporary = home.path() + QStringLiteral("/tmp");
  if (!QDir().mkpath(temporary)) {
    std::fprintf(stderr, "cannot create the run's temporary folder\n");
    return 1;
  }
  qputenv("TMPDIR", temporary.toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  TestApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  // As the program's start-up does: objects stroke their linetypes through the display context.
  SetLinetypeStroker(&DrawLinetypedPath);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsAsFound);
#if TV_TEST_GUI
  const ModalWatchdog watchdog;
#endif
  return RUN_ALL_TESTS();
}
