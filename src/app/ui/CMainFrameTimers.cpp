// The main frame's numbered timers and the start-up services that arm the
// first of them.
#include "app/ui/CMainFrame.h"

#include "settings/toolbars/VideoMenuPanel.h"
#include "settings/updates/CTrayDlg.h"

#include "TrelvarVersion.h"

#include "app/MainFrameServices.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameServices.h"
#include "commands/CCommandProcessor.h"
#include "settings/updates/UpdateNotice.h"
#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "util/FileResult.h"
#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerManagerWindow.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CBearingSettingsDialog.h"
#include "util/CommandIds.h"
#include "util/OperatingSystem.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QCoreApplication>
#include <utility>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kAutoSaveTickMs = 10000;
constexpr int kAutoSaveRetryMs = 5000;
constexpr int kAutoSaveNextDrawingMs = 50;
constexpr int kWatchPeriodMs = 5000;
// Follows from kAutoSaveTickMs: 60000 ms / 10000 ms = 6. The two must change together, or the
// minutes of the setting are counted wrongly.
constexpr int kTicksPerMinute = 6;
const QString kCurrentVersion = QStringLiteral(TRELVAR_VERSION);

// -1 when the time cannot be read.
std::int64_t ModificationTime(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || !info.lastModified().isValid())
    return -1;
  return info.lastModified().toMSecsSinceEpoch();
}

}  // namespace

void CMainFrame::OnTimer(int id) {
  struct Row {
    int id;
    bool repeating;  // one-shot timers are stopped before their handler runs
    void (CMainFrame::*handler)();
  };
  static const Row kTable[] = {
      {kTimerInitialDrawingLoad, false, &CMainFrame::OnInitialDrawingLoad},
      {kTimerDialogRefresh, true, &CMainFrame::OnDialogRefresh},
      {kTimerMacroPump, true, &CMainFrame::OnMacroPump},
      {kTimerEndOfStartup, false, &CMainFrame::OnEndOfStartup},
      {kTimerAutoSaveTick, true, &CMainFrame::OnAutoSaveTick},
      {kTimerAutoSave, false, &CMainFrame::OnAutoSaveAttempt},
      {kTimerPostCommand, false, &CMainFrame::OnPostCommand},
      {kTimerUpdatesCommand, false, &CMainFrame::OnUpdatesCommand},
      {kTimerUpdateRetry, false, &CMainFrame::OnUpdateRetry},
      {kTimerFocusView, false, &CMainFrame::OnFocusView},
      {kTimerTimedMessage, false, &CMainFrame::OnTimedMessageEnd},
      {kTimerAdminConfig, false, &CMainFrame::OnAdminConfig},
      {kTimerUpdateNotice, false, &CMainFrame::OnUpdateNotice},
      {kTimerMigration, false, &CMainFrame::OnMigrationQuestion},
      {kTimerWatchFile, false, &CMainFrame::CheckWatchedFile},
      {kTimerSnapHover, true, &CMainFrame::OnSnapHoverTimer},
      {kTimerFrameReady, false, &CMainFrame::OnFrameReady},
  };
  for (const Row& row : kTable) {
    if (row.id != id)
      continue;
    // Stopping comes before the call so that a handler can arm its own id again, as
    // OnAutoSaveAttempt and CheckWatchedFile do. Stopped afterwards, the timer they have just
    // started would be lost. Repeating handlers have to stop their timer themselves.
    if (!row.repeating)
      StopTimer(id);
    (this->*row.handler)();
    return;
  }
  // Ids without an entry do nothing.
}

void CMainFrame::OnDialogRefresh() {
  MainFrameServices& services = GetMainFrameServices();
  if (!services.IsDialogRefreshRequested())
    return;
  // Cleared before the refresh, so that a request made while the windows refresh is kept for the
  // next tick instead of being wiped.
  services.SetDialogRefreshFlag(false);
  if (CLayerListDialog* manager = GetLayerManager())
    manager->Refresh();
  // A pick of the bearing settings has changed a value: the dialog shows it again.
  if (CBearingSettingsDialog* bearings = CBearingSettingsDialog::Current())
    if (bearings->WaitingPick() != CBearingSettingsDialog::Pick::none)
      bearings->RefreshFromSettings();
}

// --- Macro stepping

void CMainFrame::StartMacroPump() {
  // While the pump is armed, further calls leave the running timer alone. StopMacroPump clears the
  // flag, and without that the pump could not be started again.
  if (m_macroPumpArmed)
    return;
  m_macroPumpArmed = true;
  StartTimer(kTimerMacroPump, 1);
}

void CMainFrame::StopMacroPump() {
  StopTimer(kTimerMacroPump);
  m_macroPumpArmed = false;
}

void CMainFrame::OnMacroPump() {
  if (m_services->RunMacroStep()) {
    // One close per request; a close the user cancels leaves the pump stopped.
    StopMacroPump();
    // Queued, so that the close with its questions runs from the event loop after this timer
    // handler has returned. With the frame as context object, the call is dropped if the frame is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
}

// --- Start-up

void CMainFrame::OnInitialDrawingLoad() {
  PostCommand(int(CommandIds::kDotIDLOAD));
}

void CMainFrame::OnEndOfStartup() {
  m_services->AllowCursorMarker(true);
  if (!m_services->CurrentDrawingHasObjects())
    m_services->RequestZoomAll();
  CleanUpDownloadFiles();
  StartTimer(kTimerFocusView, 100);
  m_endOfStartupDone = true;
}

void CMainFrame::OnFocusView() {
  m_services->FocusViewAndRefreshCursor();
}

void CMainFrame::OnFrameReady() {
  m_ready = true;
  // The idle status row waits for the frame; show it now rather than at the
  // pointer's first move.
  GetCommandProcessor().PostPromptRefresh();
}

void CMainFrame::OnSnapHoverTimer() {
  if (m_view)
    m_view->OnSnapHoverTimer();
}

void CMainFrame::OnViewFirstPaint() {
  // Reading the flag also clears it, so a further call does not show the menu again.
  if (std::exchange(m_videoMenuAtStart, false))
    ShowVideoMenu(1, false);
  if (m_loadStartupFileAtFirstPaint) {
    // Cleared before posting, so the start-up file is asked for once even if this method runs
    // again. The focus timer below is set later than the load command, 250 ms against 100 ms.
    m_loadStartupFileAtFirstPaint = false;
    PostCommandLater(kLoadStartupFilesCommand, 100);
  }
  StartTimer(kTimerFocusView, 250);
}

void CMainFrame::StartServices() {
  m_updateNoticeShown = false;
  m_updateCommandPosted = false;
  m_migrationState = 0;
  RestoreScreenPosition();
  m_startTime = QDateTime::currentSecsSinceEpoch();

  const QString application = QStringLiteral("Application");
  // Must be read before CurVer is written below, or a first run could not be recognised. No stored
  // version gives state 1; a stored version with Migrated still 0 gives state 2; otherwise the
  // state stays 0 and the migration timer is not started.
  const QString storedVersion = ReadRegString(application, QStringLiteral("CurVer"), QString());
  if (storedVersion.isEmpty())
    m_migrationState = 1;  // first run of this version
  else if (ReadRegKeyInt(QStringLiteral("Migrated")) == 0)
    m_migrationState = 2;
  // OnUpdateNotice reads this value back as the current version to compare with the offered one,
  // so it is written before that timer is armed.
  WriteRegString(application, QStringLiteral("CurVer"), kCurrentVersion, true);
  WriteRegString(application, QStringLiteral("Path"), QCoreApplication::applicationFilePath(), true);

  StartTimer(kTimerUpdateNotice, 1000);
  if (m_migrationState != 0)
    StartTimer(kTimerMigration, 3000);
}

void CMainFrame::CleanUpDownloadFiles() {
  const QString updates = QStringLiteral("Updates");
  // Cleared on every call, ahead of the early returns; the files below go only when
  // DeleteDownloadFiles is set and a file name is stored.
  WriteRegString(updates, QStringLiteral("LastCheck"), QString(), true);
  if (ReadRegInt(updates, QStringLiteral("DeleteDownloadFiles")) == 0)
    return;
  const QString file = ReadRegString(updates, QStringLiteral("UpdateFile"), QString());
  if (file.isEmpty())
    return;
  QFile::remove(file);
  // The name is appended without a separator, so this relies on GetFileFolder giving a folder that
  // ends in one.
  QFile::remove(GetFileFolder(file) + QStringLiteral("ZNW11Update.txt"));
  // The name is forgotten, so that a later start does not delete whatever lies at that path by
  // then.
  WriteRegString(updates, QStringLiteral("UpdateFile"), QString(), true);
}

// Works on the state set by StartServices. In state 1 a No writes nothing, so the next start finds
// CurVer stored and Migrated still 0, and asks again as state 2. There a No asks again at the
// following start, while Cancel writes Migrated and ends the questions. Yes only posts the
// command; Migrated is not written here.
void CMainFrame::OnMigrationQuestion() {
  // Without an older version's settings there is nothing to take over.
  if (m_migrationState == 1 && !HasOlderVersionKeys()) {
    // With Migrated set, the next start gets state 0 and does not arm the migration timer.
    WriteRegKeyInt(QStringLiteral("Migrated"), 1);
    return;
  }
  if (m_migrationState == 1) {
    if (tv::MessageBox(QStringLiteral("You are running Trelvar for the first time.\n\nWould you like to Migrate your "
                                      "environment from the previous version?"),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
      PostCommand(kMigrateCommand);
  } else if (m_migrationState == 2) {
    if (!HasOlderVersionKeys()) {
      WriteRegKeyInt(QStringLiteral("Migrated"), 1);
      return;
    }
    const int answer = tv::MessageBox(
        QStringLiteral("You have not Migrated your environment from the previous version.\n\nWould you like to do "
                       "so now?\n\n\nYes = Migrate now\nNo = Migrate later\nCancel = Do not ask me again\n\nNote: "
                       "Migrate command located in the Help menu."),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES)
      PostCommand(kMigrateCommand);
    else if (answer == IDCANCEL)
      WriteRegKeyInt(QStringLiteral("Migrated"), 1);
  }
}

// --- Update notice

void CMainFrame::OnUpdateNotice() {
  if (!m_firstRunningCopy)
    return;
  // Without a connection the check is repeated once: OnUpdateRetry arms this timer a single time.
  // The first check comes about 1 s after StartServices, the second about 5 s + 1 s later; if that
  // fails too, the next retry does nothing.
  if (!IsInternetReachable()) {
    if (!m_updateCommandPosted)
      StartTimer(kTimerUpdateRetry, 5000);
    return;
  }
  if (m_updateNoticeShown)
    return;
  // An update command that is already running makes the notice pointless.
  const int running = m_services->CurrentCommandId();
  if (running == kUpdatesCommand || running == kStartupUpdatesCommand)
    return;

  const QString current = ReadRegString(QStringLiteral("Application"), QStringLiteral("CurVer"), QString());
  const QString offered = m_services->ReadUpdateVersion();
  if (!offered.isEmpty() && IsNewerVersion(offered, current)) {
    m_services->ShowUpdateTray();
    m_services->FocusViewAndRefreshCursor();
    const QString today = GetTodayText();
    const QString updates = QStringLiteral("Updates");
    // The tray icon is offered at each successful check, but the pop-up at most once a day: the
    // day it was shown is stored and compared as text.
    if (ReadRegString(updates, QStringLiteral("LastPopupMessage"), QString()) != today) {
      m_updateNoticeShown = true;
      m_services->ShowUpdatePopup(QStringLiteral("Trelvar v%1\r\n\r\nNew version now available.").arg(offered), 6000);
      WriteRegString(updates, QStringLiteral("LastPopupMessage"), today, true);
    }
  }
  if (GetConfiguration()->LoadAdminCFG)
    StartTimer(kTimerAdminConfig, 1000);
}

bool CMainFrame::ShowUpdateTrayIcon() {
  if (m_trayDlg)
    return true;
  // The icon's commands are posted, not run inside its callback, so a command that ends in
  // RemoveUpdateTrayIcon does not destroy the icon while it is still calling.
  auto tray = std::make_unique<CTrayDlg>([this](int id) { PostCommand(id); });
  // The member is set only after the icon has opened. A failure therefore leaves HasUpdateTrayIcon
  // false, and a later call can try again.
  if (!tray->Open())
    return false;
  m_trayDlg = std::move(tray);
  return true;
}

void CMainFrame::RemoveUpdateTrayIcon() {
  m_trayDlg.reset();
}

void CMainFrame::OnUpdatesCommand() {
  if (m_updateCommandPosted)
    return;
  m_updateCommandPosted = true;
  PostCommand(kUpdatesCommand);
}

void CMainFrame::OnUpdateRetry() {
  if (m_updateRetried)
    return;
  m_updateRetried = true;
  StartTimer(kTimerUpdateNotice, 1000);
}

void CMainFrame::OnAdminConfig() {
  CConfiguration* configuration = GetConfiguration();
  QString path = NativePathFromStored(configuration->AdminCFGName);
  CompleteFilePath(configuration->GetCfgPath(), path, QStringLiteral(".cfg"));
  // A missing file leaves the loaded configuration as it is; the prompt names the completed path
  // in both cases.
  if (QFileInfo::exists(path)) {
    configuration->ReloadFromFile(path);
    m_services->SetPrompt(QStringLiteral("Admin config file loaded: [%1]").arg(path));
  } else {
    m_services->SetPrompt(QStringLiteral("Admin config file not found: [%1]").arg(path));
  }
}

// --- Delayed commands and messages

void CMainFrame::OnPostCommand() {
  // Command and origin come from PostCommandLater, which keeps room for one waiting command.
  PostCommand(m_delayedCommand, m_delayedOrigin);
}

void CMainFrame::OnTimedMessageEnd() {
  m_services->ClearPrompt();
}

// --- Automatic save

void CMainFrame::SetAutoSaveTimer(bool on) {
  // A running tick is stopped first, so switching on while already on starts a full period with
  // the count at zero. Switching off leaves the count as it stands.
  if (m_autoSaveTickRunning) {
    StopTimer(kTimerAutoSaveTick);
    m_autoSaveTickRunning = false;
  }
  if (on) {
    StartTimer(kTimerAutoSaveTick, kAutoSaveTickMs);
    m_autoSaveTickRunning = true;
    m_autoSaveTicks = 0;
  }
}

// Counts ticks only while some drawing has unsaved changes; a tick that finds none starts the
// count again.
void CMainFrame::OnAutoSaveTick() {
  if (!m_services->AnyDrawingChangedSinceAutoSave()) {
    m_autoSaveTicks = 0;
    return;
  }
  ++m_autoSaveTicks;
  const CConfiguration* configuration = GetConfiguration();
  // Integer division gives whole minutes. With AutoSaveMinutes at 5, tick 29 gives 4 and waits,
  // tick 30 gives 5 and is due, 300 s after counting began. With 0 the first tick is already due.
  if (m_autoSaveTicks / kTicksPerMinute >= configuration->AutoSaveMinutes && configuration->AutoSave) {
    // The tick rests while the attempt timer works; OnAutoSaveAttempt or DoAutoSave switches it on
    // again when nothing is left to save.
    SetAutoSaveTimer(false);
    StartTimer(kTimerAutoSave, kAutoSaveRetryMs);
  }
}

bool CMainFrame::CanAutoSave(bool force) const {
  // The force argument overrides only the AutoSave setting. Unchanged drawings, an active macro or
  // a busy command processor still refuse the save.
  return (GetConfiguration()->AutoSave || force) && m_services->AnyDrawingChangedSinceAutoSave() &&
         !m_services->IsMacroActive() && m_services->IsCommandProcessorIdle();
}

void CMainFrame::OnAutoSaveAttempt() {
  // Saved meanwhile: nothing is left to copy, and the count starts again.
  if (!m_services->AnyDrawingChangedSinceAutoSave()) {
    SetAutoSaveTimer(true);
    return;
  }
  // The save waits until no command or macro is active.
  if (CanAutoSave(false))
    DoAutoSave();
  else
    StartTimer(kTimerAutoSave, kAutoSaveRetryMs);
}

void CMainFrame::DoAutoSave() {
  // A direct call may come while an attempt is pending; stopping it avoids a second pass.
  StopTimer(kTimerAutoSave);
  if (m_services->AutoSaveNextDrawing()) {
    // One drawing a pass: what was typed meanwhile is served before the next.
    SetAutoSaveTimer(false);
    // The next pass goes through OnAutoSaveAttempt, so it checks again that no command or macro
    // has started and otherwise falls back to the 5 s wait.
    StartTimer(kTimerAutoSave, kAutoSaveNextDrawingMs);
    return;
  }
  SetAutoSaveTimer(true);
}

// --- Watched list file

void CMainFrame::WatchFile(const QString& path) {
  m_watchedFile = path;
  const std::int64_t time = ModificationTime(path);
  if (time < 0)
    return;
  // The present time is the baseline, so the program has to write the file before calling this, or
  // its own write would count as a change from outside.
  m_watchedTime = time;
  StartTimer(kTimerWatchFile, kWatchPeriodMs);
}

void CMainFrame::CheckWatchedFile() {
  // Returning without arming the timer ends the watch, so no question appears during the close.
  if (m_closing)
    return;
  const std::int64_t time = ModificationTime(m_watchedFile);
  if (time <= m_watchedTime) {  // also when it cannot be read: keep watching
    StartTimer(kTimerWatchFile, kWatchPeriodMs);
    return;
  }
  // Only names ending in lst, in either case, lead to the question; a change to another file just
  // ends the watch. The timer is not running while the box is open, so a second question cannot
  // pile up on the first.
  if (m_watchedFile.right(3).toLower() == QLatin1String("lst") &&
      tv::MessageBox(QStringLiteral("%1 has been modified outside the program.\n\nWould you like to reload it now?")
                         .arg(m_watchedFile),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
    ShowResultMessages(GetConfiguration()->ReloadLinetypes());
  m_watchedFile.clear();  // watching stops until the file is watched again
}
