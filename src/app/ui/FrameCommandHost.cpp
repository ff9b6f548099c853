// The main frame's answers to the command processor and the commands.
#include "app/ui/FrameCommandHost.h"
#include "app/ui/FrameFontCombo.h"
#include "app/ui/FrameCommandBars.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameMenus.h"
#include "app/ui/FrameTabs.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBars.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewCharInput.h"
#include "app/ui/ViewCommandView.h"

#include "config/Settings.h"
#include "controls/CTabCtrlEx.h"
#include "commands/CMacroProcessor.h"
#include "settings/commands/SessionLog.h"
#include "settings/toolbars/VideoMenuPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRect>

FrameCommandHost::FrameCommandHost(CMainFrame& frame) : m_frame(frame) {}

FrameCommandHost::~FrameCommandHost() = default;

// What a running command asks for never waits for the frame's start-up.
void FrameCommandHost::SendCommand(int id) {
  m_frame.SendCommand(id, CMainFrame::CommandOrigin::kProcessor);
}

// Works down through the submenus: each level is updated against the current settings and frame
// state before its children are visited.
void FrameCommandHost::UpdatePopupItems(QMenu& popup) {
  ApplyMenuUpdate(popup, *GetSettingValues(), FrameMenuState(m_frame));
  for (QAction* action : popup.actions()) {
    if (QMenu* submenu = action->menu())
      UpdatePopupItems(*submenu);
  }
}

void FrameCommandHost::PostCommand(int id) {
  m_frame.PostCommand(id, CMainFrame::CommandOrigin::kProcessor);
}

void FrameCommandHost::PostCommandLater(int id, int milliseconds) {
  m_frame.PostCommandLater(id, milliseconds, CMainFrame::CommandOrigin::kProcessor);
}

void FrameCommandHost::StartFrameTimer(int id, int milliseconds) {
  m_frame.StartTimer(id, milliseconds);
}

void FrameCommandHost::StopFrameTimer(int id) {
  m_frame.StopTimer(id);
}

void FrameCommandHost::RemoveUpdateTrayIcon() {
  m_frame.RemoveUpdateTrayIcon();
}

CTranslationTable* FrameCommandHost::GetTranslationTable() {
  return &m_frame.GetTranslationTable();
}

void FrameCommandHost::SetPrintMode(int mode) {
  m_frame.EnterPrintMode(mode);
}

void FrameCommandHost::RepaintTabBar() {
  // Repaints at once instead of waiting for the next paint event, so the bar is current even while
  // a long print keeps the event loop busy.
  m_frame.DrawingTabBar().repaint();
  // Paints only: no click may reach the program in the middle of a print.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool FrameCommandHost::IsShiftDown() {
  // Asks for the keys as they are held now; the modifiers of the last delivered event could be out
  // of date.
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool FrameCommandHost::SaveModifiedTabsTo(const QString& folder) {
  return m_frame.SaveModifiedTabs(true, folder);
}

bool FrameCommandHost::SaveCurrentDrawing() {
  return m_frame.SaveCurrentDrawing();
}

void FrameCommandHost::PostCloseMainWindow(bool drawingAsked) {
  m_frame.CloseLater(drawingAsked);
}

void FrameCommandHost::PostSaveThenClose() {
  // Queued, so the calling command returns to the event loop before the save starts. With the
  // frame as context the call is dropped if the frame is destroyed first.
  QMetaObject::invokeMethod(
      &m_frame,
      [frame = &m_frame] {
        // The save tells why it did not work; the program then stays.
        if (frame->SaveCurrentDrawing())
          frame->CloseAfterExitQuestion();
      },
      Qt::QueuedConnection);
}

void FrameCommandHost::EndProgramAfterMacroStep() {
  // The exit is requested before the pump is started, so the pump finds the request already in
  // place.
  GetMacroProcessor().RequestExit();
  m_frame.StartMacroPump();
}

TabOperations* FrameCommandHost::GetTabOperations() {
  return &m_frame.Tabs();
}

DrawingDocument* FrameCommandHost::GetDocument() {
  return &m_frame.Document();
}

CommandView* FrameCommandHost::GetView() {
  // One adapter is made and reused for all later calls.
  if (!m_view)
    m_view = std::make_unique<ViewCommandView>(m_frame.View());
  return m_view.get();
}

void FrameCommandHost::SetPrompt(const QString& text) {
  m_frame.View().SetPrompt(text);
  // Menu tips are held back as long as a prompt text is showing; an empty prompt releases them.
  SetMenuTipsHold(!text.isEmpty());
  // A command may have changed the current font: the font box follows at each prompt.
  m_frame.CommandBars().FontCombo().Update();
}

QString FrameCommandHost::GetStatusInfo() {
  QString text;
  // Before the frame is ready the answer is an empty text.
  if (m_frame.IsReady())
    m_frame.View().BuildStatusInfo(text);
  return text;
}

void FrameCommandHost::WriteLog(const QString& line) {
  GetSessionLog().Write(line);
}

void FrameCommandHost::ClearPromptMessage() {
  m_frame.View().SetPrompt(QString());
  SetMenuTipsHold(false);
}

void FrameCommandHost::SetPromptPlainText(bool plain) {
  m_frame.PromptBars().SetPlainPromptLine(plain);
}

void FrameCommandHost::HoldMenuTips(bool hold) {
  SetMenuTipsHold(hold);
}

void FrameCommandHost::PostLButtonDown() {
  m_frame.View().PostLButtonDown();
}

void FrameCommandHost::SetSkipNextMove() {
  m_frame.View().SetSkipMouseMoveOnce();
}

bool FrameCommandHost::IsPointerOverView() {
  const CVantroView* view = m_frame.FindView();
  // The pointer is moved into the view's coordinates first: with the view at screen position 100,
  // 50, a pointer at 130, 80 is tested as 30, 30.
  return view && view->isVisible() && view->rect().contains(view->mapFromGlobal(QCursor::pos()));
}

void FrameCommandHost::TypeIntoView(int key, const QString& text) {
  CVantroView* view = m_frame.FindView();
  // A key that stands for no character gives 0; nothing is typed then and the focus stays where it
  // was.
  const char16_t character = ViewCharInput::CharacterOf(key, text);
  if (!view || character == 0)
    return;
  view->setFocus(Qt::OtherFocusReason);
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  // Calls the view directly, so the character has been handled on return. ReplayKeyToView posts
  // its events instead, and they arrive later.
  view->OnChar(character, 1, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier));
}

void FrameCommandHost::ReplayKeyToView(int key, int modifiers, const QString& text) {
  CVantroView* view = m_frame.FindView();
  if (!view)
    return;
  view->setFocus(Qt::OtherFocusReason);
  // The number must hold Qt's own modifier flags, as it is converted without translation.
  const auto flags = Qt::KeyboardModifiers(modifiers);
  // The event queue takes ownership of both events and deletes them. Press is posted before
  // release, and the view gets them in that order.
  QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, flags, text));
  QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyRelease, key, flags, text));
}

QRect FrameCommandHost::GetViewScreenRect() {
  const CVantroView* view = m_frame.FindView();
  if (!view || !view->isVisible())
    return {};
  // The corner is in screen coordinates; a missing or hidden view gives an empty rectangle
  // instead.
  return {view->mapToGlobal(QPoint(0, 0)), view->size()};
}

QWidget* FrameCommandHost::GetViewWindow() {
  // Hands out the frame itself, not the drawing view, although the name speaks of the view.
  return &m_frame;
}

void FrameCommandHost::RegisterSideMenu(SideMenuTarget* menu) {
  if (CVantroView* view = m_frame.FindView())
    view->SetSideMenu(menu);
}

void FrameCommandHost::UnregisterSideMenu(SideMenuTarget* menu) {
  CVantroView* view = m_frame.FindView();
  // Another menu may have registered since; clearing without this check would cut that one off.
  if (view && view->GetSideMenu() == menu)
    view->SetSideMenu(nullptr);
}
