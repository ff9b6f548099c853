// The program harness: wiring of document, view, processor and host, and the
// user's input as real Qt events on the view.
#include "support/ProgramHarness.h"

#include "app/DocumentQuestions.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "util/ui/ShowFileResult.h"
#include "app/ui/ShutdownQuestions.h"
#include "app/ui/ViewCharInput.h"
#include "app/ui/ViewCommandView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "entities/DrawObjectContext.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "config/Warnings.h"
#include "controls/CDialogEx.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/FrameTimers.h"
#include "platform/RuntimeClass.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/CommandIds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

// The document's questions answered as the frame's document answers them:
// the duplicate point numbers by their dialog, the others by boxes.
class HarnessDocument : public CVantroDoc, public DocumentQuestions {
public:
  HarnessDocument() { SetQuestions(this); }
  bool AskDuplicatePointNumbers(DuplicateBatchAnswer& answer) override {
    CDuplicatePointsDlg dialog;
    return dialog.Ask(answer);
  }
  bool AskSaveOverOwnLock(const QString& question) override {
    return ShowMessageBox(question, MB_YESNO) == IDYES;
  }
  void TellSaveRefusedByLock(const QString& text) override { ShowMessageBox(text, MB_OK); }
  bool AskSaveOverChangedFile(const QString& question) override {
    return ShowMessageBox(question, MB_YESNO) == IDYES;
  }
  bool AskKeepTruncatedObjects(const QString& question) override {
    return ShowMessageBox(question, MB_YESNO) == IDYES;
  }
  void TellFileResult(const FileResult& result) override { ShowFileResult(result); }
  bool AskMergeOntoLockedLayers(const QString& question) override {
    return tv::MessageBox(question, MB_YESNO) != IDNO;
  }
};

}  // namespace

// What the main frame and the view would do for the commands: the document,
// the view's prompt line and move skip, and the main window's command
// messages, which go to the processor as the frame hands them on.
class ProgramHarness::Host : public CommandHost {
public:
  explicit Host(ProgramHarness& harness) : m_harness(harness) {}

  void SendCommand(int id) override { Route(id); }
  void PostCommand(int id) override {
    QMetaObject::invokeMethod(
        &m_harness.Processor(), [this, id] { Route(id); }, Qt::QueuedConnection);
  }
  void PostCommandLater(int id, int milliseconds) override { m_harness.m_delayed.emplace_back(id, milliseconds); }
  DrawingDocument* GetDocument() override { return &m_harness.Document(); }
  CommandView* GetView() override { return m_harness.m_commandView.get(); }
  bool IsShiftDown() override { return m_harness.m_shiftDown; }
  QWidget* GetViewWindow() override { return m_harness.m_view.get(); }
  bool SaveModifiedTabsTo(const QString& folder) override {
    DocumentTabsAccess tabs(m_harness.Document());
    return ::SaveModifiedTabs(tabs, true, nullptr, {}, folder);
  }
  void SetPrompt(const QString& text) override {
    m_harness.m_prompts.append(text);
    if (m_harness.m_view)
      m_harness.m_view->SetPrompt(text);
  }
  void SetSkipNextMove() override {
    if (m_harness.m_view)
      m_harness.m_view->SetSkipNextMove();
  }
  void PostLButtonDown() override {
    if (m_harness.m_view)
      m_harness.m_view->PostLButtonDown();
  }
  void ReplayMouseMove() override {
    if (m_harness.m_view)
      m_harness.m_view->RefreshCursor();
  }
  void WriteLog(const QString& line) override { m_harness.m_log.append(line); }
  void ReplayKeyToView(int /*key*/, int /*modifiers*/, const QString& text) override {
    m_harness.m_replayedKeys += text;
  }
  void RemoveUpdateTrayIcon() override { ++m_harness.m_updateTrayRemovals; }
  void SetPrintMode(int mode) override { m_harness.m_printModes.push_back(mode); }

private:
  // What the processor does not take, the main window would: zoom all and redraw.
  void Route(int id) {
    if (m_harness.Processor().OnCmdMsg(static_cast<quint32>(id)) || !m_harness.m_view)
      return;
    CVantroView& view = *m_harness.m_view;
    if (id == int(CommandIds::kDotZA2) || id == int(CommandIds::kDotZA3)) {
      view.SetWorldWindow(view.GetZoomAllRect());
    } else if (id == int(CommandIds::kDotRD2)) {
      view.InvalidateDrawing();
      view.update();
    }
  }

  ProgramHarness& m_harness;
};

// A command window's clock that the harness moves on.
class ProgramHarness::Clock : public ManualTimerClock {
public:
  explicit Clock(ProgramHarness& harness) : m_harness(harness) { m_harness.m_clocks.insert(this); }
  ~Clock() override { m_harness.m_clocks.erase(this); }
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

private:
  ProgramHarness& m_harness;
};

// A dialog's clock that the harness moves on.
class ProgramHarness::DialogClock : public ManualTimerClock {
public:
  explicit DialogClock(std::shared_ptr<DialogClocks> clocks) : m_clocks(std::move(clocks)) { m_clocks->insert(this); }
  ~DialogClock() override { m_clocks->erase(this); }
  DialogClock(const DialogClock&) = delete;
  DialogClock& operator=(const DialogClock&) = delete;

private:
  std::shared_ptr<DialogClocks> m_clocks;
};

ProgramHarness::ProgramHarness()
    : m_context(std::make_unique<TestDrawObjectContext>()),
      m_contextScope(std::make_unique<ScopedDrawObjectContext>(*m_context)),
      m_doc(std::make_unique<HarnessDocument>()) {
  // The settings the view reads, at values the tests can count on.
  Set(&CConfiguration::BackgroundColor, RGB(255, 255, 255));
  Set(&CConfiguration::GridDisplay, 0);
  Set(&CConfiguration::GridSizeX, 1.0);
  Set(&CConfiguration::GridSizeY, 1.0);
  Set(&CConfiguration::GridOriginX, 0.0);
  Set(&CConfiguration::GridOriginY, 0.0);
  Set(&CConfiguration::SnapToGrid, 0);
  Set(&CConfiguration::HideOriginPt, 1);
  Set(&CConfiguration::ScreenDPI, 96.0);
  Set(&CConfiguration::Tolerance, 0.25);
  Set(&CConfiguration::WidthLimit, 48.0);
  Set(&CConfiguration::HeightLimit, 36.0);
  // Off as in a fresh run, also after a test that put the defaults back:
  // automatic snaps would move the clicks onto objects.
  Set(&CConfiguration::AutoSnapMode, 0);
  // A load into a drawing with objects merges without the question; the
  // tests of the question switch it on.
  Set(&CConfiguration::WarningDrawingLoadMergeOrTab, 0);
  m_context->SetCurrentDocument(m_doc.get());

  m_host = std::make_unique<Host>(*this);
  m_processor = std::make_unique<CCommandProcessor>();
  m_processor->SetHost(m_host.get());
  m_processor->SetTimerClockFactory([this] { return std::make_unique<Clock>(*this); });
  m_previousDialogClockFactory = CDialogEx::SetTimerClockFactory(
      [clocks = m_dialogClocks]() -> std::unique_ptr<TimerClock> { return std::make_unique<DialogClock>(clocks); });
  m_previousMacroRunner = SetMacroTextRunner([this](const QString& text) { TypeMacroText(*m_processor, text); });

  m_view = std::make_unique<CVantroView>(m_doc.get());
  m_view->resize(1000, 750);
  m_view->show();
  m_view->SetInputTarget(m_processor.get());
  m_commandView = std::make_unique<ViewCommandView>(*m_view);
  ViewCharInput::Install(*m_view, *m_processor);
  EnsureFocus();
  m_view->OnInitialUpdate();
  m_view->PaintNow();  // the first paint after the initial update only clears its flag
  ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
}

ProgramHarness::~ProgramHarness() {
  SetMacroTextRunner(std::move(m_previousMacroRunner));
  CDialogEx::SetTimerClockFactory(std::move(m_previousDialogClockFactory));
  // Commands end while the view, the host and the document still exist.
  m_processor.reset();
  m_commandView.reset();
  m_view.reset();
  m_context->SetCurrentDocument(nullptr);
  m_doc.reset();
  while (!m_savers.empty())
    m_savers.pop_back();  // the latest first, so a setting set twice ends at its first value
}

CommandView& ProgramHarness::ViewForCommands() {
  return *m_commandView;
}

void ProgramHarness::RegisterCommand(const QString& code, quint32 commandId,
                                     const CRuntimeClass* runtimeClass) {
  m_processor->GetCommandTable().AddName(code, commandId, runtimeClass);
}

void ProgramHarness::ShowWorld(const CFRect& world) {
  m_view->SetWorldWindow(world);
  m_view->PaintNow();
}

void ProgramHarness::EnsureFocus() {
  // A press on a view without the focus only takes it.
  if (m_view->hasFocus())
    return;
  m_view->activateWindow();
  m_view->setFocus(Qt::OtherFocusReason);
}

void ProgramHarness::Type(const QString& text) {
  EnsureFocus();
  for (const QChar c : text) {
    Qt::Key key;
    switch (c.unicode()) {
      case '\r':
      case '\n':
        key = Qt::Key_Return;
        break;
      case 27:
        key = Qt::Key_Escape;
        break;
      case '\b':
        key = Qt::Key_Backspace;
        break;
      case '\t':
        key = Qt::Key_Tab;
        break;
      default:
        // Letters and digits share their key codes with their upper-case text.
        key = static_cast<Qt::Key>(c.toUpper().unicode());
        break;
    }
    const QString keyText = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
    QTest::sendKeyEvent(QTest::Click, m_view.get(), key, keyText, Qt::NoModifier);
    ProcessEvents();
  }
}

void ProgramHarness::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  EnsureFocus();
  QTest::keyClick(m_view.get(), key, modifiers);
  ProcessEvents();
}

void ProgramHarness::MoveTo(const CFPoint& world) {
  const POINT device = m_view->WorldToClient(world);
  const QPoint at(device.x, device.y);
  // The system cursor goes there too (the view reads it), but setting it
  // where an earlier test left it makes no move event: the move is sent as
  // well, and the view drops it when the cursor's own move came first.
  QCursor::setPos(m_view->mapToGlobal(at));
  ProcessEvents();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(m_view->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(m_view.get(), &move);
  ProcessEvents();
}

void ProgramHarness::Click(const CFPoint& world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  EnsureFocus();
  MoveTo(world);
  const POINT at = m_view->WorldToClient(world);
  QTest::mouseClick(m_view.get(), button, modifiers, QPoint(at.x, at.y));
  ProcessEvents();
}

void ProgramHarness::DoubleClick(const CFPoint& world) {
  EnsureFocus();
  MoveTo(world);
  const POINT at = m_view->WorldToClient(world);
  const QPoint pixel(at.x, at.y);
  // QTest's double click on a widget is the second press alone.
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, pixel);
  ProcessEvents();
  QTest::mouseDClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, pixel);
  ProcessEvents();
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, pixel);
  ProcessEvents();
}

void ProgramHarness::Wheel(const CFPoint& world, int delta, Qt::KeyboardModifiers modifiers) {
  EnsureFocus();
  MoveTo(world);
  const POINT device = m_view->WorldToClient(world);
  const QPointF at(device.x, device.y);
  QWheelEvent wheel(at, QPointF(m_view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(m_view.get(), &wheel);
  ProcessEvents();
}

void ProgramHarness::Drag(const CFPoint& from, const CFPoint& to) {
  EnsureFocus();
  MoveTo(from);
  const POINT a = m_view->WorldToClient(from);
  const POINT b = m_view->WorldToClient(to);
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(a.x, a.y));
  ProcessEvents();
  QTest::mouseMove(m_view.get(), QPoint(b.x, b.y));
  ProcessEvents();
  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(b.x, b.y));
  ProcessEvents();
}

CFPoint ProgramHarness::PixelPoint(const CFPoint& world) const {
  return m_view->ClientToWorld(m_view->WorldToClient(world));
}

bool ProgramHarness::SendMenuId(quint32 commandId) {
  const bool taken = m_processor->OnCmdMsg(commandId);
  ProcessEvents();
  return taken;
}

void ProgramHarness::AdvanceTimers(int milliseconds) {
  // A handler may end a command and so remove its clock.
  const std::set<Clock*> clocks = m_clocks;
  for (Clock* clock : clocks) {
    if (m_clocks.count(clock) != 0)
      clock->Advance(milliseconds);
  }
  const DialogClocks dialogClocks = *m_dialogClocks;
  for (ManualTimerClock* clock : dialogClocks) {
    if (m_dialogClocks->count(clock) != 0)
      clock->Advance(milliseconds);
  }
  ProcessEvents();
}

void ProgramHarness::ProcessEvents(int passes) {
  for (int i = 0; i < passes; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // As the program's event loop does when a handler returns: a test's
    // calls come from outside any loop, where Qt keeps these for later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool ProgramHarness::ProcessEventsUntil(const std::function<bool()>& done, int boundMilliseconds) {
  const QDeadlineTimer bound(boundMilliseconds);
  ProcessEvents(1);
  while (!done()) {
    if (bound.hasExpired())
      return false;
    // Waits for a real timer or another process where nothing is posted.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    ProcessEvents(1);
  }
  return true;
}

bool ProgramHarness::RunMacroToEnd(int boundMilliseconds) {
  return ProcessEventsUntil([] { return !GetMacroProcessor().IsActive(); }, boundMilliseconds);
}

QStringList ProgramHarness::LayerNames() {
  QStringList names;
  m_doc->GetLayerNameList(names, false);
  return names;
}
