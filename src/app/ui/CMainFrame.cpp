// The main window: creation, command routing, placement and the close.
#include "app/ui/CMainFrame.h"

#include "app/ui/DrawingTabsAccess.h"
#include "app/ui/FrameServices.h"
#include "app/ui/ShutdownQuestions.h"
#include "app/ui/WindowPlacement.h"
#include "config/CConfiguration.h"
#include "util/InputState.h"
#include "util/RegistryValues.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

FrameServices& NeutralFrameServices() {
  static FrameServices neutral;
  return neutral;
}

CMainFrame::CMainFrame(FrameServices* services, TimerClock* clock, QWidget* parent)
    : QMainWindow(parent),
      m_ownClock(clock ? nullptr : std::make_unique<QtTimerClock>()),
      m_services(services ? services : &NeutralFrameServices()),
      m_timers(clock ? *clock : *m_ownClock, [this](int id) { OnTimer(id); }) {
  setWindowTitle(QStringLiteral("Trelvar"));
  setObjectName(QStringLiteral("MainFrame"));
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("DrawingArea"));
  body->setAutoFillBackground(true);
  setCentralWidget(body);
  resize(1024, 768);

  SetAutoSaveTimer(true);
  // Commands reach the command processor first only once the window is up.
  StartTimer(kTimerFrameReady, 200);
}

CMainFrame::~CMainFrame() {
  m_timers.StopAll();
}

void CMainFrame::SetServices(FrameServices* services) {
  m_services = services ? services : &NeutralFrameServices();
}

void CMainFrame::SetViewWidget(QWidget* view) {
  setCentralWidget(view);
}

// --- Commands

void CMainFrame::SendCommand(int id) {
  if (m_ready && m_services->OfferToCommandProcessor(id))
    return;
  m_services->RouteCommand(id);
}

void CMainFrame::PostCommand(int id) {
  QMetaObject::invokeMethod(this, [this, id] { SendCommand(id); }, Qt::QueuedConnection);
}

void CMainFrame::PostCommandLater(int id, int milliseconds) {
  m_delayedCommand = id;
  StartTimer(kTimerPostCommand, milliseconds);
}

void CMainFrame::ShowTimedMessage(const QString& text, int milliseconds) {
  m_services->SetPrompt(text);
  StartTimer(kTimerTimedMessage, milliseconds);
}

// --- Placement

void CMainFrame::SaveScreenPosition() {
  WindowPlacement placement;
  if (isMinimized())
    placement.showCmd = SW_SHOWMINIMIZED;
  else if (isMaximized())
    placement.showCmd = SW_SHOWMAXIMIZED;
  if (isMaximized())
    placement.flags = WPF_RESTORETOMAXIMIZED;
  const QRect normal = normalGeometry();
  if (normal.isValid()) {
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
  }
  WriteRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), FormatWindowPlacement(placement),
                 true);
}

void CMainFrame::RestoreScreenPosition() {
  const QString stored = ReadRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"),
                                       QStringLiteral("0"));
  const PlacementChoice choice = ChoosePlacement(stored, IsShiftDown());
  switch (choice.kind) {
    case PlacementChoice::Kind::Unchanged:
      break;
    case PlacementChoice::Kind::Maximised:
      setWindowState(Qt::WindowMaximized);
      break;
    case PlacementChoice::Kind::Normal:
      setWindowState(Qt::WindowNoState);
      setGeometry(choice.normal);
      break;
    case PlacementChoice::Kind::NormalThenMaximised:
      // The normal rectangle first, so leaving the maximised state finds it.
      setWindowState(Qt::WindowNoState);
      setGeometry(choice.normal);
      setWindowState(Qt::WindowMaximized);
      break;
  }
}

// --- Close

bool CMainFrame::SaveModifiedTabs(bool onlyModified) {
  DrawingTabsAccess* tabs = m_services->DrawingTabs();
  if (!tabs)
    return true;
  return ::SaveModifiedTabs(*tabs, onlyModified, this, [this](const QString& text) {
    if (text.isEmpty())
      m_services->ClearPrompt();
    else
      m_services->SetPrompt(text);
  });
}

void CMainFrame::CloseAfterExitQuestion() {
  m_singleDrawingAsked = true;
  close();
  m_singleDrawingAsked = false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (OnClose())
    event->accept();
  else
    event->ignore();
}

bool CMainFrame::OnClose() {
  DrawingTabsAccess* tabs = m_services->DrawingTabs();
  if (tabs && tabs->TabCount() > 0 && tabs->IsThreeDViewTab(tabs->CurrentTab())) {
    // Closing from the three-dimensional view goes back to the drawing instead.
    tabs->SelectTab(0);
    PumpWaitingMessages();
    return false;
  }
  SaveScreenPosition();

  m_paintSuppressed = true;
  if (tabs) {
    const bool go = QuerySaveBeforeClose(*tabs, m_singleDrawingAsked, this, [this](const QString& text) {
      if (text.isEmpty())
        m_services->ClearPrompt();
      else
        m_services->SetPrompt(text);
    });
    if (!go) {
      m_paintSuppressed = false;
      return false;
    }
  }

  // From here the close cannot be cancelled.
  m_closing = true;
  if (tabs)
    tabs->CloseAllTabs();
  m_services->NotifyMacroProcessorClosing();
  m_paintSuppressed = false;
  m_timers.StopAll();
  return true;
}

void PumpWaitingMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
