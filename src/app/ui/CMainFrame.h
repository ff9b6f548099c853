// The program's main window: its document, drawing view, drawing-tab bar,
// menus and prompt bars; its numbered timers, the routing of commands, the
// start-up services, the window placement and the close with its questions
// to save.
#pragma once

#include "app/ui/FrameRequests.h"
#include "util/CommandIds.h"
#include "platform/FrameTimers.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class CDrawObjectPtrArray;
class CPromptBarWriter;
class CPromptBars;
class CStatusBar;
class CTrayDlg;
class DrawingDocument;
class CVantroView;
class DialogHost;
class DisplayContext;
class DocumentTabsAccess;
class DrawingCommandServices;
class FrameCogoPane;
class FrameDialogHost;
class FrameCommandBars;
class FrameCommandHost;
class FrameDrawingCommandServices;
class FrameDocument;
class FramePromptBarHost;
class FrameServices;
class MainFrameServices;
class ObjectQuickLists;
class CTabCtrlEx;
class CTranslationTable;
class CDialogEx;
class FrameTabs;
class ViewDisplayContext;
class ViewFrameServices;

// Command ids the frame itself sends or posts.
inline constexpr int kLoadStartupFilesCommand = int(CommandIds::kDotLOADDR);  // ".LOADDR"
inline constexpr int kUpdatesCommand = int(CommandIds::kSlashUPDATES);           // "/UPDATES"
inline constexpr int kStartupUpdatesCommand = int(CommandIds::kDotSTARTUPUPDATES);    // ".STARTUPUPDATES"
inline constexpr int kMigrateCommand = int(CommandIds::kSlashMIGRATE);           // "/MIGRATE"

class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  // Timer ids of the frame.
  enum TimerId {
    kTimerInitialDrawingLoad = 0,
    kTimerDialogRefresh = 2,
    kTimerMacroPump = 3,
    kTimerEndOfStartup = 6,
    kTimerAutoSaveTick = 7,
    kTimerAutoSave = 8,
    kTimerPostCommand = 14,
    kTimerUpdatesCommand = 16,
    kTimerUpdateRetry = 17,
    kTimerFocusView = 26,
    kTimerTimedMessage = 30,
    kTimerAdminConfig = 33,
    kTimerUpdateNotice = 40,
    kTimerMigration = 41,
    kTimerWatchFile = 50,
    kTimerSnapHover = 60,
    kTimerFrameReady = 101,
  };

  // Neither is owned; both outlive the frame. Null services are the frame's
  // own, over its view and document; a null clock is Qt's.
  explicit CMainFrame(FrameServices* services = nullptr, TimerClock* clock = nullptr, QWidget* parent = nullptr);
  ~CMainFrame() override;

  [[nodiscard]] FrameServices& Services() const { return *m_services; }
  // Null: the frame's own services again.
  void SetServices(FrameServices* services);

  // --- The frame's parts
  [[nodiscard]] DrawingDocument& Document() const;
  [[nodiscard]] CVantroView& View() const { return *m_view; }
  [[nodiscard]] CTabCtrlEx& DrawingTabBar() const { return *m_tabBar; }
  [[nodiscard]] FrameTabs& Tabs() const { return *m_tabs; }
  [[nodiscard]] CPromptBars& PromptBars() const { return *m_promptBars; }
  [[nodiscard]] CStatusBar& StatusPanes() const { return *m_statusPanes; }
  [[nodiscard]] ObjectQuickLists& QuickLists() const { return *m_quickLists; }
  [[nodiscard]] MainFrameServices& GetMainFrameServices() const { return *m_mainFrameServices; }
  // Null while the frame is built or taken down.
  [[nodiscard]] MainFrameServices* FindMainFrameServices() const { return m_mainFrameServices.get(); }
  [[nodiscard]] DocumentTabsAccess& TabsAccess() const { return *m_tabsAccess; }
  // The menu bar's neighbours: the tabbed toolbar and the toolbars.
  [[nodiscard]] FrameCommandBars& CommandBars() const { return *m_commandBars; }
  // Null only while the frame is built or taken down.
  [[nodiscard]] CVantroView* FindView() const { return m_view; }
  // The tab bar shows the document's tabs again, the current one selected.
  void RefreshDrawingTabBar();
  // The document switched tabs: the tab bar and the view follow.
  void OnDocumentTabSwitched();

  // The numbered requests of the other subsystems (macro, help, input line, COGO window).
  [[nodiscard]] FrameRequests& Requests() { return m_requests; }

  // --- Timers
  void StartTimer(int id, int milliseconds) { m_timers.StartTimer(id, milliseconds); }
  void StopTimer(int id) { m_timers.StopTimer(id); }
  [[nodiscard]] bool IsTimerRunning(int id) const { return m_timers.IsRunning(id); }
  // Blocks all timer handling while set (two independent flags, 0 and 1).
  void SetTimersBlocked(int which, bool blocked) { m_timers.SetBlocked(which, blocked); }
  // The handler of a timer id; ids without an entry do nothing.
  void OnTimer(int id);

  // --- Commands
  // Who asks for a command. The frame's own menus and timers reach the command
  // processor only once the frame is ready; what a running command sends or
  // posts comes from the processor, which is up already, and is never dropped.
  enum class CommandOrigin { kFrame, kProcessor };
  // Handles a command now: the command processor is asked first (for the
  // frame's own requests once the frame is ready), then the frame's routing.
  void SendCommand(int id, CommandOrigin origin = CommandOrigin::kFrame);
  // Handles a command after the events already waiting.
  void PostCommand(int id, CommandOrigin origin = CommandOrigin::kFrame);
  // Posts the command after the delay (timer 14; one command at a time).
  void PostCommandLater(int id, int milliseconds, CommandOrigin origin = CommandOrigin::kFrame);
  [[nodiscard]] bool IsReady() const { return m_ready; }
  // The quick-select popup at the global position (the view asks for it
  // after its handler), shown and its pick carried out.
  void OnQuickSelectMenu(const QPoint& globalPos);

  // --- Prompt messages
  // Shows the text on the prompt line and clears it after the delay.
  void ShowTimedMessage(const QString& text, int milliseconds);

  // --- Automatic save
  void SetAutoSaveTimer(bool on);
  [[nodiscard]] bool CanAutoSave(bool force) const;
  void DoAutoSave();
  [[nodiscard]] int AutoSaveTicks() const { return m_autoSaveTicks; }

  // --- Macro stepping (timer 3)
  void StartMacroPump();
  void StopMacroPump();

  // --- A list file written by the program and watched for changes from outside
  void WatchFile(const QString& path);
  void CheckWatchedFile();
  [[nodiscard]] const QString& WatchedFile() const { return m_watchedFile; }

  // --- Start-up
  // Restores the placement, records this version and arms the update and
  // migration timers.
  void StartServices();
  void CleanUpDownloadFiles();
  // This copy registered the instance guard's window class (shows update notices).
  void SetFirstRunningCopy(bool first) { m_firstRunningCopy = first; }
  void SetLoadStartupFileAtFirstPaint(bool on) { m_loadStartupFileAtFirstPaint = on; }
  [[nodiscard]] bool LoadsStartupFileAtFirstPaint() const { return m_loadStartupFileAtFirstPaint; }
  void SetVideoMenuAtStart(bool on) { m_videoMenuAtStart = on; }
  [[nodiscard]] bool ShowsVideoMenuAtStart() const { return m_videoMenuAtStart; }
  // "<print setting>^<colour map>" of the last printer settings alias applied.
  void SetPrinterAliasText(const QString& text) { m_printerAliasText = text; }
  [[nodiscard]] const QString& PrinterAliasText() const { return m_printerAliasText; }
  void SetStartupFinished(bool on) { m_startupFinished = on; }
  [[nodiscard]] bool IsStartupFinished() const { return m_startupFinished; }
  [[nodiscard]] bool IsEndOfStartupDone() const { return m_endOfStartupDone; }
  [[nodiscard]] int MigrationState() const { return m_migrationState; }
  // The view's first paint: the start-up file is loaded 100 ms later and the
  // view takes the focus after 250 ms.
  void OnViewFirstPaint();

  // --- Placement
  void SaveScreenPosition();
  void RestoreScreenPosition();

  // --- Close
  // Asks about every modified drawing tab, saving each under its own name or
  // into the folder when one is given; false when the user cancelled or a
  // save failed.
  bool SaveModifiedTabs(bool onlyModified, const QString& folder = QString());
  // Closes after the exit command has asked about a single drawing itself.
  void CloseAfterExitQuestion();
  // The close after the events already waiting (the exit commands' WM_CLOSE).
  void CloseLater(bool drawingAsked);
  // Runs "DS" on the current drawing; false when it is still modified after
  // (the save was cancelled or failed).
  bool SaveCurrentDrawing();
  // Switches between the normal display (0), print preview (1) and the
  // three-dimensional view (2): the menu bar, the command bars, the prompt-bar
  // layout and the tool windows follow; leaving restores them as they were.
  void EnterPrintMode(int mode);
  [[nodiscard]] int FrameModeValue() const { return m_frameMode; }
  [[nodiscard]] bool IsPrintPreview() const { return m_frameMode == 1; }
  // Print mode: a viewport's or reference's own objects handed to the running
  // print command, which puts them in its colour order; false outside print
  // mode or when the command keeps their order.
  bool OrderObjectListForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered);
  // The dialog that fades out on FadeCurrentDialog; null: none.
  void SetFadingDialog(CDialogEx* dialog);
  // Starts the fade-out of the registered dialog, else of the open layer
  // manager; false when neither is there.
  bool FadeCurrentDialog();
  // A window of the program other than the view lies under the screen point
  // (and the frame has a view).
  [[nodiscard]] bool IsOverOtherWindow(const QPoint& screen) const;
  // The window exists and is shown.
  static bool IsWindowShown(const QWidget* window) { return window && window->isVisible(); }
  // The language files' table, read as the frame is built (before its menus)
  // and kept while the frame lives; when loaded it gives the program's texts.
  CTranslationTable& GetTranslationTable();
  [[nodiscard]] bool IsClosing() const { return m_closing; }
  [[nodiscard]] bool IsPaintSuppressed() const { return m_paintSuppressed; }

  // The tray icon that offers a newer version, made once; false when the
  // desktop has no tray (the pop-up notice then tells alone).
  bool ShowUpdateTrayIcon();
  // After an update download the offer is taken: the icon goes.
  void RemoveUpdateTrayIcon();
  [[nodiscard]] bool HasUpdateTrayIcon() const { return m_trayDlg != nullptr; }
  // The three-dimensional view redraws when it exists.
  void Redraw3DView();

signals:
  // The window accepted its close: the program's run is over.
  void Closed();

protected:
  void closeEvent(QCloseEvent* event) override;
  // Files dropped on the window: only local files, the first one opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // The one-shot and repeating handlers, by timer id.
  // Tool windows refresh after a command asked for it.
  void OnDialogRefresh();
  void OnMacroPump();
  void OnEndOfStartup();
  void OnInitialDrawingLoad();
  void OnAutoSaveTick();
  void OnAutoSaveAttempt();
  void OnPostCommand();
  void OnUpdatesCommand();
  void OnUpdateRetry();
  void OnFocusView();
  void OnTimedMessageEnd();
  void OnAdminConfig();
  void OnUpdateNotice();
  void OnMigrationQuestion();
  void OnFrameReady();
  void OnSnapHoverTimer();
  bool OnClose();
  // The view, the tab bar above it and the prompt bars.
  void CreateFrameParts();
  // A tab picked on the tab bar becomes the document's current tab.
  void OnTabBarPick(int index);

  std::unique_ptr<QtTimerClock> m_ownClock;
  FrameServices* m_services;
  FrameTimers m_timers;

  // The document first: the parts below refer to it.
  std::unique_ptr<FrameDocument> m_document;
  std::unique_ptr<ObjectQuickLists> m_quickLists;
  std::unique_ptr<MainFrameServices> m_mainFrameServices;
  std::unique_ptr<DocumentTabsAccess> m_tabsAccess;
  std::unique_ptr<ViewFrameServices> m_ownServices;
  std::unique_ptr<FramePromptBarHost> m_promptHost;
  std::unique_ptr<FrameCommandHost> m_commandHost;
  std::unique_ptr<CPromptBarWriter> m_promptWriter;
  std::unique_ptr<ViewDisplayContext> m_displayContext;
  DisplayContext* m_previousDisplayContext = nullptr;
  std::unique_ptr<FrameDrawingCommandServices> m_drawingServices;
  DrawingCommandServices* m_previousDrawingServices = nullptr;
  std::unique_ptr<FrameDialogHost> m_dialogHost;
  DialogHost* m_previousDialogHost = nullptr;
  std::unique_ptr<CPromptBars> m_promptBars;
  std::unique_ptr<CStatusBar> m_statusPanes;  // fills the prompt bars' indicator panes
  std::unique_ptr<FrameCogoPane> m_cogoPane;
  std::unique_ptr<CTranslationTable> m_translationTable;
  bool m_translatorInstalled = false;  // the table gives the program's texts
  std::unique_ptr<FrameCommandBars> m_commandBars;
  std::unique_ptr<CTrayDlg> m_trayDlg;
  CVantroView* m_view = nullptr;  // owned by the central widget
  CTabCtrlEx* m_tabBar = nullptr;  // owned by the central widget
  std::unique_ptr<FrameTabs> m_tabs;
  FrameRequests m_requests{ProgramFrameRequestTargets()};
  bool m_viewPainted = false;

  bool m_ready = false;
  bool m_closing = false;
  int m_frameMode = 0;
  QPointer<QObject> m_fadingDialog;  // a CDialogEx
  bool m_videoMenuHiddenByMode = false;
  bool m_birdsEyeHiddenByMode = false;
  bool m_singleDrawingAsked = false;
  bool m_paintSuppressed = false;
  bool m_loadStartupFileAtFirstPaint = false;
  bool m_videoMenuAtStart = false;
  bool m_startupFinished = false;
  bool m_endOfStartupDone = false;
  bool m_firstRunningCopy = true;
  bool m_macroPumpArmed = false;
  bool m_autoSaveTickRunning = false;
  int m_autoSaveTicks = 0;
  int m_delayedCommand = 0;
  CommandOrigin m_delayedOrigin = CommandOrigin::kFrame;
  bool m_updateNoticeShown = false;
  bool m_updateCommandPosted = false;
  bool m_updateRetried = false;
  int m_migrationState = 0;
  std::int64_t m_startTime = 0;
  QString m_watchedFile;
  std::int64_t m_watchedTime = 0;
  QString m_printerAliasText;
};

// Dispatches the events that are waiting, once; long operations call it to
// keep the windows alive.
void PumpWaitingMessages();
