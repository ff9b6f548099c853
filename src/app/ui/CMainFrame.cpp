// The main window: creation, command routing, placement and the close.
#include "app/ui/CMainFrame.h"

#include "app/ui/FrameCogoPane.h"
#include "app/CTranslationTable.h"
#include "platform/LocalText.h"
#include "display/ui/CLayoutViewerWindow.h"
#include "display/ui/CZoomBirdsEyeDialog.h"
#include "macro/CDebugger.h"
#include "survey/ui/CCogoDialogCommand.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTabColours.h"
#include "app/MainFrameServices.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "display/ui/CThreeDViewWidget.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/DrawingTabsAccess.h"
#include "app/ui/FrameCogoPane.h"
#include "app/ui/FrameCommandBars.h"
#include "app/ui/FrameCommandHost.h"
#include "app/ui/FrameDrawingCommandServices.h"
#include "app/ui/FrameDocument.h"
#include "app/ui/FrameMenus.h"
#include "app/ui/FrameUserMenus.h"
#include "app/ui/FramePromptBarHost.h"
#include "app/ui/FrameServices.h"
#include "app/ui/FrameTabs.h"
#include "controls/COwnerDrawMenu.h"
#include "controls/CTabCtrlEx.h"
#include "app/ui/PromptBarWriter.h"
#include "app/ui/PromptBars.h"
#include "app/ui/ShutdownQuestions.h"
#include "app/ui/FrameDialogHost.h"
#include "app/ui/FrameKeyboard.h"
#include "app/ui/ViewCharInput.h"
#include "app/ui/ViewDisplayContext.h"
#include "app/ui/ViewFrameServices.h"
#include "app/ui/WindowPlacement.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "print/Print3Command.h"
#include "images/ClipboardDrawings.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "settings/updates/CTrayDlg.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "survey/PointLabels.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "util/InputState.h"
#include "util/RegistryValues.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Colours the tab bar's texts; lives as the bar's child and leaves the slot with it.
class TabBarColours final : public QObject, public DrawingTabColourSink {
public:
  explicit TabBarColours(CTabCtrlEx& bar) : QObject(&bar), m_bar(bar) { m_previous = InstallDrawingTabColourSink(this); }
  ~TabBarColours() override {
    if (DrawingTabColourSinkSlot() == this)
      InstallDrawingTabColourSink(m_previous);
  }
  void ShowDrawingTabColours(const std::vector<std::optional<COLORREF>>& colours) override {
    for (int i = 0; i < m_bar.count(); ++i) {
      const std::optional<COLORREF> colour = size_t(i) < colours.size() ? colours[size_t(i)] : std::nullopt;
      m_bar.SetItemTextColour(i, colour ? std::optional<QColor>(QColor(GetRValue(*colour), GetGValue(*colour),
                                                                         GetBValue(*colour)))
                                        : std::nullopt);
    }
  }

private:
  CTabCtrlEx& m_bar;
  DrawingTabColourSink* m_previous = nullptr;
};
}  // namespace

FrameServices& NeutralFrameServices() {
  static FrameServices neutral;
  return neutral;
}

CMainFrame::CMainFrame(FrameServices* services, TimerClock* clock, QWidget* parent)
    : QMainWindow(parent),
      m_ownClock(clock ? nullptr : std::make_unique<QtTimerClock>()),
      m_services(services),
      m_timers(clock ? *clock : *m_ownClock, [this](int id) { OnTimer(id); }) {
  setWindowTitle(QStringLiteral("Trelvar"));
  setObjectName(QStringLiteral("MainFrame"));
  CreateFrameParts();
  if (!m_services)
    m_services = m_ownServices.get();
  resize(1024, 768);

  SetAutoSaveTimer(true);
  // The flat menu look, for the menus built so far and every one opened later.
  COwnerDrawMenu::SetOwnerDrawLook(this, true);
  // Commands reach the command processor first only once the window is up.
  StartTimer(kTimerFrameReady, 200);
}

void CMainFrame::Redraw3DView() {
  if (m_view != nullptr && m_view->GetThreeDViewWidget() != nullptr)
    m_view->GetThreeDViewWidget()->Redraw();
}

CMainFrame::~CMainFrame() {
  m_timers.StopAll();
  if (m_translatorInstalled)
    tv::InstallTextTranslator(nullptr);
  if (CCommandProcessor& processor = GetCommandProcessor(); &processor.GetHost() == m_commandHost.get()) {
    processor.SetHost(nullptr);
    processor.SetPromptBarSink(nullptr);
  }
  if (&GetDisplayContext() == m_displayContext.get())
    SetDisplayContext(m_previousDisplayContext);
  if (&GetDrawingCommandServices() == m_drawingServices.get())
    InstallDrawingCommandServices(m_previousDrawingServices);
  if (&GetDialogHost() == m_dialogHost.get())
    SetDialogHost(m_previousDialogHost);
  if (&GetPointLabelServices() == &GetSurveyLabelServices())
    SetPointLabelServices(nullptr);
  // The docked windows go before the frame that docks them and the document they show.
  CloseVideoMenu(true);
  InstallVideoMenuHost({});
  CloseCogoWindow();
  CloseBirdsEye();
  CloseAllLayoutViewers();
  CloseMacroDebugger();
  m_cogoPane.reset();
  m_commandBars.reset();
  // The view and the prompt bars go while the document and their hosts live.
  m_statusPanes.reset();
  delete takeCentralWidget();
  m_view = nullptr;
  m_tabBar = nullptr;
  delete statusBar();
  m_promptBars.reset();
  // Its tabs close while the quick lists it reports to still exist.
  m_document.reset();
}

DrawingDocument& CMainFrame::Document() const {
  return *m_document;
}

void CMainFrame::SetServices(FrameServices* services) {
  m_services = services ? services : m_ownServices.get();
}

void CMainFrame::CreateFrameParts() {
  // The language files, when there are any, are read before the first menu
  // and dialog text; without them no text is ever looked up.
  if (GetTranslationTable().IsLoaded() && !tv::HasTextTranslator()) {
    tv::InstallTextTranslator(m_translationTable.get());
    m_translatorInstalled = true;
  }
  m_document = std::make_unique<FrameDocument>(*this);
  m_quickLists = std::make_unique<ObjectQuickLists>();
  m_quickLists->SetDocument(m_document.get());
  m_mainFrameServices = std::make_unique<MainFrameServices>(*m_quickLists);
  m_mainFrameServices->SetActiveDocument(m_document.get());
  m_tabsAccess = std::make_unique<DocumentTabsAccess>(*m_document);
  m_ownServices = std::make_unique<ViewFrameServices>(*this);

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("DrawingArea"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_tabBar = new CTabCtrlEx(body);
  m_tabBar->setObjectName(QStringLiteral("DrawingTabs"));
  m_tabs = std::make_unique<FrameTabs>(*this);
  setAcceptDrops(true);
  new TabBarColours(*m_tabBar);
  m_view = new CVantroView(m_document.get(), body);
  layout->addWidget(m_tabBar);
  layout->addWidget(m_view, 1);
  setCentralWidget(body);
  m_cogoPane = std::make_unique<FrameCogoPane>(*this);
  // A long redraw stops for a key or a wheel turn that arrives meanwhile.
  m_view->SetPendingInputProbe(&CVantroView::PendingInputKind);
  m_view->OnInitialUpdate();
  // Auto-snap's rest ticks are this frame's timer, running while the program
  // is the active one and auto-snap is on.
  m_view->GetSnapTracker().SetHoverTimerSwitch([this](int milliseconds) {
    if (milliseconds > 0)
      StartTimer(kTimerSnapHover, milliseconds);
    else
      StopTimer(kTimerSnapHover);
  });
  m_view->GetSnapTracker().EnableHoverTimer(GetSettingValues()->AutoSnapMode != 0);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (m_view)
      m_view->GetSnapTracker().EnableHoverTimer(state == Qt::ApplicationActive &&
                                                GetSettingValues()->AutoSnapMode != 0);
  });
  connect(m_view, &CVantroView::Painted, this, [this] {
    if (m_viewPainted)
      return;
    m_viewPainted = true;
    OnViewFirstPaint();
  });
  connect(m_tabBar, &QTabBar::currentChanged, this, &CMainFrame::OnTabBarPick);
  connect(m_tabBar, &CTabCtrlEx::ItemDragged, this, [this](int from, int to) { m_tabs->MoveTab(from, to); });
  connect(m_tabBar, &CTabCtrlEx::ItemRightClicked, this,
          [this](int index, const QPoint& position) { m_tabs->ShowTabMenu(index, position); });

  m_promptHost = std::make_unique<FramePromptBarHost>(*this);
  m_promptBars = CreatePromptBars(*this, *m_promptHost, false);
  m_statusPanes = std::make_unique<CStatusBar>(*m_promptBars, *m_view);
  connect(m_view, &CVantroView::PromptChanged, this,
          [this](const QString& text) { m_promptBars->SetPromptLine(2, text); });
  // The surveying set joins the table once, where it is switched on, before
  // the menus look for its commands.
  if (GetShowSurveyCommands())
    GetCommandProcessor().GetCommandTable().JoinSurveyCommands();
  SetPointLabelServices(&GetSurveyLabelServices());
  CreateFrameMenus(*this);
  m_commandBars = std::make_unique<FrameCommandBars>(*this);
  (new FrameUserMenus(*this))->BuildMenuBarMenus();
  InstallVideoMenuHost({this, [this](int id) { PostCommand(id); },
                        [this] {
                          if (m_view)
                            m_view->setFocus();
                        },
                        [this](bool on) {
                          if (m_view)
                            m_view->SetKeepScaleOnResize(on);
                        },
                        [this](const QKeyEvent& key) {
                          if (!m_view)
                            return;
                          // Posted: the panel's own key handling ends first.
                          QCoreApplication::postEvent(
                              m_view, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
                          QCoreApplication::postEvent(
                              m_view, new QKeyEvent(QEvent::KeyRelease, key.key(), key.modifiers(), key.text()));
                        },
                        [] { return GetCommandProcessor().IsIdle(); },
                        [this](const QString& note) {
                          if (note.isEmpty())
                            GetCommandProcessor().RefreshPromptBars();
                          else
                            m_promptBars->SetPromptLine(3, note);
                        },
                        [this] { return m_view ? m_view->GetDocument() : nullptr; },
                        [] {
                          CCommandProcessor& processor = GetCommandProcessor();
                          processor.ClearPromptMessage();
                          processor.RefreshPromptBars();
                        }});
  RefreshDrawingTabBar();

  // The view's clicks and typed characters go to the command processor, whose
  // commands reach this frame, its view and its document.
  m_commandHost = std::make_unique<FrameCommandHost>(*this);
  CCommandProcessor& processor = GetCommandProcessor();
  processor.SetHost(m_commandHost.get());
  m_view->SetInputTarget(&processor);
  m_promptWriter = std::make_unique<CPromptBarWriter>(*m_promptBars);
  processor.SetPromptBarSink(m_promptWriter.get());
  ViewCharInput::Install(*m_view, processor);
  InstallFrameKeyboard(*this);

  m_displayContext = std::make_unique<ViewDisplayContext>();
  m_previousDisplayContext = SetDisplayContext(m_displayContext.get());

  // The drawing commands clear drawings through the frame, which shows the result.
  m_drawingServices = std::make_unique<FrameDrawingCommandServices>(*this);
  m_previousDrawingServices = InstallDrawingCommandServices(m_drawingServices.get());

  // The dialogs' context help (F1) goes out as this frame's help request.
  m_dialogHost = std::make_unique<FrameDialogHost>(*this);
  m_previousDialogHost = SetDialogHost(m_dialogHost.get());
}

void CMainFrame::RefreshDrawingTabBar() {
  if (!m_tabBar || !m_document)
    return;
  const QSignalBlocker quiet(m_tabBar);
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  const int count = tabs.GetCount();
  while (m_tabBar->count() > count)
    m_tabBar->removeTab(m_tabBar->count() - 1);
  for (int i = 0; i < count; ++i) {
    const CTabSettings& record = tabs.GetTabRecord(i, true);
    QString label = QFileInfo(record.name).fileName();
    if (!record.subName.isEmpty())
      label = record.subName;
    label = label.left(CTabCtrlEx::kMaxLabel);
    if (i < m_tabBar->count())
      m_tabBar->setTabText(i, label);
    else
      m_tabBar->InsertItem(i, label, 0);
    // Kind: 0 drawing, 1 layout, 2 view, 3 three-dimensional view.
    const int kind = record.isLayout ? 1 : record.viewKind == 3 ? 3 : record.isDrawingTab ? 0 : 2;
    m_tabBar->SetItemData(i, kind);
    m_tabBar->SetItemLightBlue(i, kind == 1);
    m_tabBar->SetItemYellow(i, kind == 2 || kind == 3);
    m_tabBar->SetItemDisabledLook(i, kind == 1 && record.layoutDisabled != 0);
    m_tabBar->SetItemModified(i, record.modified);
  }
  m_tabBar->setCurrentIndex(tabs.GetCurrentIndex());
}

void CMainFrame::OnDocumentTabSwitched() {
  if (!m_view)
    return;
  RefreshDrawingTabBar();
  // Each tab shows the view it was left with; one never shown, its extents.
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  std::optional<ViewWindow::SavedWindow> window;
  if (!tabs.IsEmpty()) {
    const CTabSettings& entered = tabs.GetTabRecord(-1, true);
    window = entered.leftWindow;
    // A view tab read from the drawing file shows the view stored with it.
    if (!window && entered.IsViewTab() && !entered.savedView.IsEmpty())
      window = ViewWindow::SavedWindow{entered.savedView, false, entered.savedView};
  }
  m_view->OnInitialUpdate(window);
  m_view->SyncThreeDView();
  // The status row shows the entered tab's figures, not those of the tab left.
  GetCommandProcessor().PostPromptRefresh();
}

void CMainFrame::OnTabBarPick(int index) {
  // In print preview the print command switches: it keeps the placement of
  // the tab left and takes the device and placement of the tab picked.
  if (CPrint3Command* print = IsPrintPreview() ? RunningPrintCommand() : nullptr) {
    print->SelectPrintTab(index);
    return;
  }
  m_tabsAccess->SelectTab(index);
}

// --- Commands

void CMainFrame::SendCommand(int id, CommandOrigin origin) {
  if ((m_ready || origin == CommandOrigin::kProcessor) && m_services->OfferToCommandProcessor(id))
    return;
  m_services->RouteCommand(id);
}

void CMainFrame::OnQuickSelectMenu(const QPoint& globalPos) {
  if (FrameUserMenus* menus = FrameUserMenus::Of(*this))
    menus->ShowQuickSelectPopup(globalPos);
}

void CMainFrame::PostCommand(int id, CommandOrigin origin) {
  QMetaObject::invokeMethod(
      this, [this, id, origin] { SendCommand(id, origin); }, Qt::QueuedConnection);
}

void CMainFrame::PostCommandLater(int id, int milliseconds, CommandOrigin origin) {
  m_delayedCommand = id;
  m_delayedOrigin = origin;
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
  WriteRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"),
                 FormatWindowPlacement(placement), true);
}

void CMainFrame::RestoreScreenPosition() {
  const QString stored =
      ReadRegString(QStringLiteral("Application"), QStringLiteral("ScreenPosition"), QStringLiteral("0"));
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

bool CMainFrame::SaveModifiedTabs(bool onlyModified, const QString& folder) {
  DrawingTabsAccess* tabs = m_services->DrawingTabs();
  if (!tabs)
    return true;
  return ::SaveModifiedTabs(
      *tabs, onlyModified, this,
      [this](const QString& text) {
        if (text.isEmpty())
          m_services->ClearPrompt();
        else
          m_services->SetPrompt(text);
      },
      folder);
}

void CMainFrame::CloseAfterExitQuestion() {
  m_singleDrawingAsked = true;
  close();
  m_singleDrawingAsked = false;
}

void CMainFrame::CloseLater(bool drawingAsked) {
  QMetaObject::invokeMethod(
      this,
      [this, drawingAsked] {
        if (drawingAsked)
          CloseAfterExitQuestion();
        else
          close();
      },
      Qt::QueuedConnection);
}

CTranslationTable& CMainFrame::GetTranslationTable() {
  if (!m_translationTable)
    m_translationTable = std::make_unique<CTranslationTable>();
  return *m_translationTable;
}

bool CMainFrame::SaveCurrentDrawing() {
  SendCommand(int(CommandIds::kDS));
  return !m_document->IsModified();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
    event->acceptProposedAction();
  else
    event->ignore();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // The first local file that can be read; other addresses are refused.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile())
      continue;
    const QString path = url.toLocalFile();
    if (path.size() > 512)
      continue;
    event->acceptProposedAction();
    // After the drop has finished: the load may ask questions.
    QMetaObject::invokeMethod(
        this, [this, path] { m_tabs->OpenDroppedFile(path); }, Qt::QueuedConnection);
    return;
  }
  event->ignore();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // In print preview the close box never ends the program: it ends the print
  // command when that consents, after the close request has returned.
  if (IsPrintPreview()) {
    event->ignore();
    QMetaObject::invokeMethod(this, [] { CancelPrintCommandIfConsenting(); }, Qt::QueuedConnection);
    return;
  }
  if (!OnClose()) {
    event->ignore();
    return;
  }
  event->accept();
  emit Closed();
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
  m_commandBars->SaveAtClose();
  CloseVideoMenu(true);
  // It refuses a plain close (its own close box hands over to the command).
  CloseCogoWindow();
  if (tabs)
    tabs->CloseAllTabs();
  // The clipboard holds its drawing's bytes itself: the numbered files go.
  DeleteClipboardFiles(GetClipboardFolder(),
                       GetDataFolder() + QStringLiteral("PreviewBitmaps/Clipboard/"));
  m_services->NotifyMacroProcessorClosing();
  m_paintSuppressed = false;
  m_timers.StopAll();
  return true;
}

void PumpWaitingMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
