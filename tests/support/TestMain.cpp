// Test entry point for the Qt libraries: an application object on the
// offscreen platform and private data and configuration folders, so no test
// touches the user's files or needs a display.
#include "config/CConfiguration.h"
#include "display/DisplayContext.h"
#include "drawing/LinetypeStroker.h"
#include "platform/Registry.h"
#include "util/ShellPrograms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

#if TV_TEST_GUI
#include "commands/CommandLayerExemptions.h"
#include "layers/ui/LayerSideMenu.h"
#include "commands/PickListDialogs.h"
#include "support/ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QTest>
#include <QWindow>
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

// A button pressed or a modifier held in one test and never released stays
// held for the application: the next test's keys would arrive with it, and
// what waits for the buttons to be up (the viewport menu's popup) would wait
// for ever. Every test starts with them let go.
class InputAsFound : public ::testing::EmptyTestEventListener {
public:
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (buttons == Qt::NoButton && modifiers == Qt::NoModifier)
      return;
    QWindow window;
    window.setGeometry(0, 0, 10, 10);
    window.create();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (buttons.testFlag(button))
        QTest::mouseRelease(&window, button, {}, QPoint(1, 1));
    }
    // The application takes its modifiers from the last key event, the keypad's too.
    if (modifiers != Qt::NoModifier)
      QTest::keyRelease(&window, Qt::Key_A, Qt::NoModifier);
    if (QGuiApplication::mouseButtons() != Qt::NoButton ||
        QGuiApplication::keyboardModifiers() != Qt::NoModifier)
      ADD_FAILURE() << "the buttons and modifiers could not be let go";
  }
};

// A window a test left shown takes the next tests' pointer: the offscreen
// platform gives a move to the first shown window under it, in the order the
// windows were made, not the one on top. Every test starts with only the
// windows it found shown.
class WindowsAsFound : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    m_shown.clear();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible())
        m_shown.push_back(widget);
    }
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible() || widget->windowType() == Qt::Desktop ||
          std::find(m_shown.begin(), m_shown.end(), widget) != m_shown.end())
        continue;
      std::fprintf(stderr, "%s.%s left a window shown, hidden now: %s \"%s\" %dx%d+%d+%d\n",
                   test.test_suite_name(), test.name(), widget->metaObject()->className(),
                   qPrintable(widget->windowTitle()), widget->width(), widget->height(), widget->x(),
                   widget->y());
      widget->hide();
    }
  }

private:
  std::vector<QPointer<QWidget>> m_shown;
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
// The configuration's members beside its settings are put back too: the key
// macros, the run state and the filters (a layer list's search text left by
// one test emptied the next test's layer list).
#define TV_CONFIGURATION_RUN_STATE(X)                                                                   \
  X(FunctionKeyMacros) X(ModifierKeyMacros) X(WinKeyMacros) X(CustomCommands) X(GraveKeyList)          \
  X(GraveKeyMacro) X(GraveKeyMacroZZ) X(GraveKeyMacroAA) X(GraveKeyMacroQQ) X(ReserveF1Help)           \
  X(SwapB2B3) X(SpaceBarRepeatsCustomCommands) X(MacrosFileError) X(MacrosFileUnread) X(SystemRead)    \
  X(TabRead) X(TabBeingRead) X(ReloadInProgress) X(Printing) X(m_noPenTable) X(LinetypeTrace)         \
  X(HiddenLayersSeen) X(ProtectedLayersSeen) X(LockedLayersSeen) X(LastReadPath) X(CustomerName)       \
  X(BugNumber) X(WriteDescriptions) X(IncludeFieldToFinishKeys) X(m_tabSettingsMode) X(FilterLayers)  \
  X(FilterText3) X(LayerPropertyMap) X(SavedLayerPropertyMap) X(XRefLayerPropertyMap)                 \
  X(LayerPropertyMapActive) X(SavedLayerPropertyMapActive) X(XRefLayerPropertyMapActive)              \
  X(DisplayColorCount) X(ColorTable) X(MarkModifiedOnChange) X(ImagePlacementState)                   \
  X(DrawingLoadState) X(KeyMacroOptionState) X(PenTable) X(PrintPaperWidth) X(PrintPaperHeight)        \
  X(JobFileName) X(DefaultDataFile) X(LeaderString) X(ImportExtensionList) X(MacroAlertOption)        \
  X(LayerFilterText) X(LastOrthoAngle) X(SavedPtNumMode) X(ThumbnailSuppression) X(ThumbnailDecision)  \
  X(MacroEncodingSwitch) X(ArcBezierConversionValue) X(PreviousWintabMode) X(DataFolder)

class SettingsAsFound : public ::testing::EmptyTestEventListener {
public:
  SettingsAsFound() : m_saved(*GetConfiguration()) {
    const CConfiguration& c = *GetConfiguration();
#define TV_SAVE(member) m_run.member = c.member;
    TV_CONFIGURATION_RUN_STATE(TV_SAVE)
#undef TV_SAVE
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    CConfiguration& c = *GetConfiguration();
    static_cast<Settings&>(c) = m_saved;
#define TV_RESTORE(member) c.member = m_run.member;
    TV_CONFIGURATION_RUN_STATE(TV_RESTORE)
#undef TV_RESTORE
  }

private:
  struct RunState {
#define TV_FIELD(member) std::remove_cvref_t<decltype(std::declval<CConfiguration&>().member)> member;
    TV_CONFIGURATION_RUN_STATE(TV_FIELD)
#undef TV_FIELD
  };
  Settings m_saved;
  RunState m_run;
};
#undef TV_CONFIGURATION_RUN_STATE

// Every test starts on the program's registry store as the run found it:
// many tests write values there, and the store outlives them on its file.
class RegistryAsFound : public ::testing::EmptyTestEventListener {
public:
  RegistryAsFound() {
    QFile file(tv::ProgramRegistry().FilePath());
    m_existed = file.open(QIODevice::ReadOnly);
    if (m_existed)
      m_bytes = file.readAll();
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    tv::Registry& registry = tv::ProgramRegistry();
    const QString path = registry.FilePath();
    if (!m_existed) {
      QFile::remove(path);
    } else {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_bytes) != m_bytes.size())
        ADD_FAILURE() << "cannot put the registry store back at " << path.toStdString();
    }
    if (!registry.Load())
      ADD_FAILURE() << "cannot read the registry store back: " << registry.ErrorText().toStdString();
  }

private:
  bool m_existed = false;
  QByteArray m_bytes;
};

// A test that had the application quit (the main frame's close does, as in
// the program) leaves every event loop after it returning at once, the ones
// of modal dialogs and menus too. The run's own loop is started and ended
// once then, which is what clears that, so the next test starts on working
// loops. The probe runs what the test left posted, as the program's loop would.
class EventLoopsAsFound : public ::testing::EmptyTestEventListener {
public:
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    if (probe.exec() != -1)
      return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
};

// No test hands a page or a document to the desktop of the machine it runs
// on: a browser opened there is no part of the test, and its answer came
// during a later test (the help window shown over the next tests' windows).
// Programs a test names (its own scripts) still start.
class NoDesktopLauncher final : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& /*url*/) override { return false; }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments);
  }
};

// TRELVAR_TEST_ORDER names a file of test names, one a line: they run in
// that order in this one process, so an order a shuffled run failed in can
// be replayed and cut down. Without it, the tests run as the flags say.
int RunTests() {
  const QString orderFile = qEnvironmentVariable("TRELVAR_TEST_ORDER");
  if (orderFile.isEmpty())
    return RUN_ALL_TESTS();
  QFile file(orderFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read the test order file %s\n", qPrintable(orderFile));
    return 1;
  }
  GTEST_FLAG_SET(shuffle, false);
  int failed = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QByteArray name = line.trimmed();
    if (name.isEmpty())
      continue;
    GTEST_FLAG_SET(filter, name.toStdString());
    failed |= RUN_ALL_TESTS();
  }
  return failed;
}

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
#if TV_TEST_GUI
  // As the program's start-up does: the layer tables take the command rows' exemptions.
  SetLayerRuleExemptions(&CommandRowLayerExemptions());
  // As the program's start-up does: a command's layer list is the layer commands' quick list.
  SetLayerListMaker(&MakeLayerQuickList);
#endif
  // A configuration made before this point (by a static initializer) took
  // the user's own data folder, which every run would then share.
  if (!GetConfiguration()->DataFolder.startsWith(home.path()) ||
      !ProgramDataFolder().startsWith(home.path())) {
    std::fprintf(stderr,
                 "the configuration was made before the run's folders were set: its data folder is %s\n",
                 qPrintable(GetConfiguration()->DataFolder));
    return 1;
  }
  NoDesktopLauncher noDesktop;
  const ShellLauncherScope launcherScope(noDesktop);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsAsFound);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopsAsFound);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryAsFound);
#if TV_TEST_GUI
  // Tests open and close windows by the thousand: the last one closed is not
  // the end of the run.
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new InputAsFound);
  ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsAsFound);
  const ModalWatchdog watchdog;
#endif
  return RunTests();
}
