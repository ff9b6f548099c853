// The frame's services over its own view, document and tabs.
#include "app/ui/ViewFrameServices.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/CommandLine.h"
#include "app/RecentFiles.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroApp.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameCommandBars.h"
#include "app/ui/FrameMenus.h"
#include "app/ui/PromptBars.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/CCommandProcessor.h"
#include "controls/CStatusBarMsgWnd.h"
#include "platform/MessageBoxService.h"
#include "drawing/ui/JobFileCommands.h"
#include "commands/CMacroProcessor.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/updates/CCheckForUpdatesCommand.h"
#include "util/PathHelpers.h"
#include "util/ui/UserMessages.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QToolBar>

bool ViewFrameServices::LoadStartupDrawings() {
  const CVantroApp* app = GetVantroApp();
  if (!app)
    return false;
  DrawingDocument& document = m_frame.Document();
  bool loaded = false;
  // The current tab holds a drawing read here, which the view has not shown yet.
  bool readUnshown = false;
  QStringList jobs;
  for (const QString& name : app->StartupFileText().split(kStartupNameSeparator, Qt::SkipEmptyParts)) {
    // Macros run through the macro processor, not as drawings.
    if (IsMacroFileName(name))
      continue;
    // A job's drawings are checked and opened by the load command.
    if (IsJobFile(name)) {
      jobs.append(name);
      continue;
    }
    CDrawingTabs& tabs = document.GetDrawingTabs();
    // The empty first tab takes the first drawing; the others get tabs of their own.
    if (!tabs.IsCurrentTabEmpty() || !document.GetPathName().isEmpty() || document.IsModified()) {
      // Asked before the tab is made: a refused file leaves no empty tab.
      if (const QString refusal = CVantroDoc::Whole(document).WhyNoNewDrawingTab(name); !refusal.isEmpty()) {
        ShowMessageBox(refusal, MB_OK);
        continue;
      }
      const int left = tabs.GetCurrentIndex();
      document.AddTab(name, true);
      // Entered later it shows its drawing whole, not the empty view it was left with.
      if (readUnshown)
        tabs.GetTabRecord(left, true).leftWindow.reset();
    }
    readUnshown = CVantroDoc::Whole(document).OpenDrawingFile(name);
    loaded = readUnshown || loaded;
  }
  if (!jobs.isEmpty()) {
    SetDirectLoadJobFiles(jobs);
    loaded = OfferToCommandProcessor(int(CommandIds::kJL)) || loaded;
  }
  m_frame.RefreshDrawingTabBar();
  m_frame.View().OnInitialUpdate();
  return loaded;
}

bool ViewFrameServices::OpenRecentFile(int index) {
  CVantroApp* app = GetVantroApp();
  const QString name = CVantroApp::GetRecentFileName(index);
  if (!app || name.isEmpty())
    return false;
  if (!QFileInfo(name).isFile()) {
    // A drawing moved or deleted since: the entry goes, the others stay.
    CRecentFileList().Remove(index);
    ShowMessage(QStringLiteral("File not found: %1").arg(name));
    return true;
  }
  app->SetStartupFileText(name);
  m_frame.PostCommandLater(kLoadStartupFilesCommand, kRecentFileLoadDelayMs);
  return true;
}

void ViewFrameServices::SaveCurrentDrawing() {
  const QFileInfo file(m_frame.Document().GetPathName());
  const bool native = file.suffix().compare(QLatin1String("zqd"), Qt::CaseInsensitive) == 0;
  if (file.isAbsolute() && file.isFile() && native && IsCommandProcessorIdle()) {
    DocumentTabsAccess& tabs = m_frame.TabsAccess();
    tabs.SaveDrawing(tabs.CurrentTab());
    return;
  }
  m_frame.SendCommand(FrameMenuIds::kSaveDrawingAs);
}

bool ViewFrameServices::RouteCommand(int id) {
  if (id >= kFirstRecentFileId && id <= kLastRecentFileId)
    return OpenRecentFile(id - kFirstRecentFileId);
  switch (id) {
    case kLoadStartupFilesCommand:
      LoadStartupDrawings();
      return true;
    case FrameMenuIds::kQuit:
      // After the pick's own handling: the close asks its questions then.
      QMetaObject::invokeMethod(
          &m_frame, [frame = &m_frame] { frame->close(); }, Qt::QueuedConnection);
      return true;
    case FrameMenuIds::kSaveDrawing:
      SaveCurrentDrawing();
      return true;
    case FrameMenuIds::kZoomAll:
    case int(CommandIds::kDotZA2):
    case int(CommandIds::kDotZA3):
      RequestZoomAll();
      return true;
    case int(CommandIds::kDotRD2):
      m_frame.View().InvalidateDrawing();
      m_frame.View().update();
      return true;
    case FrameMenuIds::kAbout: {
      CAboutDlg about([frame = &m_frame](int command) { frame->PostCommand(command); }, &m_frame);
      about.exec();
      m_frame.View().update();
      return true;
    }
    case FrameMenuIds::kPrompt1:
    case FrameMenuIds::kPrompt2:
    case FrameMenuIds::kPrompt3: {
      const int bar = id - FrameMenuIds::kPrompt1;
      m_frame.PromptBars().ShowPromptBar(bar, !m_frame.PromptBars().IsBarVisible(bar));
      return true;
    }
    case 220:
    case 260:
    case 307:
    case 308:
    case 524:
    case 530:
      // These bars' own ids: shown when hidden, hidden when shown.
      if (QToolBar* bar = m_frame.CommandBars().Bars().FindBar(id)) {
        bar->setVisible(bar->isHidden());
        return true;
      }
      return false;
    case int(CommandIds::kCustomizeToolbarsSheet):
    case int(CommandIds::kFrameworkToolbar):
      m_frame.CommandBars().RunCustomizeSheet();
      return true;
    default:
      return false;
  }
}

bool ViewFrameServices::IsMacroActive() {
  return GetMacroProcessor().IsActive();
}

bool ViewFrameServices::RunMacroStep() {
  CMacroProcessor& macro = GetMacroProcessor();
  if (!macro.IsExitRequested())
    return false;
  macro.ClearExitRequest();
  return true;
}

bool ViewFrameServices::OfferToCommandProcessor(int id) {
  return GetCommandProcessor().OnCmdMsg(quint32(id));
}

bool ViewFrameServices::IsCommandProcessorIdle() {
  return GetCommandProcessor().IsIdle();
}

int ViewFrameServices::CurrentCommandId() {
  return int(GetCommandProcessor().GetCurrentCommandId());
}

void ViewFrameServices::SetPrompt(const QString& text) {
  m_frame.View().SetPrompt(text);
}

void ViewFrameServices::ClearPrompt() {
  m_frame.View().SetPrompt(QString());
}

void ViewFrameServices::FocusViewAndRefreshCursor() {
  CVantroView& view = m_frame.View();
  view.setFocus();
  view.RefreshCursor();
}

void ViewFrameServices::AllowCursorMarker(bool allow) {
  CMouseInfo& mouse = m_frame.View().GetMouseInfo();
  if (allow)
    mouse.AllowCursorMarker();
  else
    mouse.SuppressCursorMarker();
}

void ViewFrameServices::RequestZoomAll() {
  CVantroView& view = m_frame.View();
  view.SetWorldWindow(view.GetZoomAllRect());
}

bool ViewFrameServices::AutoSaveNextDrawing() {
  return m_frame.View().AutoSaveNextDrawing();
}

bool ViewFrameServices::CurrentDrawingHasObjects() {
  return !m_frame.Document().GetObjects().IsEmpty();
}

bool ViewFrameServices::AnyDrawingChangedSinceAutoSave() {
  return !m_frame.Document().GetDrawingTabs().DrawingsChangedSinceAutoSave().empty();
}

DrawingTabsAccess* ViewFrameServices::DrawingTabs() {
  return &m_frame.TabsAccess();
}

QString ViewFrameServices::ReadUpdateVersion() {
  return ReadUpdateInfo();
}

void ViewFrameServices::ShowUpdateTray() {
  m_frame.ShowUpdateTrayIcon();
}

void ViewFrameServices::ShowUpdatePopup(const QString& text, int milliseconds) {
  CStatusBarMsgWnd::Params params;
  params.text = text;
  params.stayMs = milliseconds;
  // It deletes itself after sliding back.
  (new CStatusBarMsgWnd(&m_frame, params))->PopUp();
}
