// The application object: start-up and the end of the run.
#include "app/ui/CVantroApp.h"

#include "app/AutoSaveSession.h"
#include "app/CVantroDoc.h"
#include "app/RecentFiles.h"

#include "app/TabSettingsOwners.h"
#include "app/ui/AutoSaveRecovery.h"
#include "app/ui/AutomationChannel.h"
#include "app/ui/CInstanceChecker.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameServices.h"
#include "app/ui/Startup.h"
#include "config/CConfiguration.h"
#include "platform/DisplaySync.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/SessionLog.h"
#include "settings/toolbars/ToolbarTransfer.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

CVantroApp* g_app = nullptr;

constexpr int kEndOfStartupMs = 250;
constexpr int kZoomBirdsEyeCommand = int(CommandIds::kZE);  // "ZE"
constexpr int kZoomMagnifyCommand = int(CommandIds::kZG);   // "ZG"

}  // namespace

CVantroApp* GetVantroApp() {
  return g_app;
}

CVantroApp::CVantroApp(FrameServices* services, TimerClock* clock) : m_services(services), m_clock(clock) {
  g_app = this;
}

CVantroApp::~CVantroApp() {
  m_automation.reset();
  m_instances.reset();  // no restore request may reach a frame that is gone
  m_frame.reset();
  if (g_app == this)
    g_app = nullptr;
}

CommandLineInfo CVantroApp::ParseFileArguments(const QStringList& arguments) {
  CConfiguration* configuration = GetConfiguration();
  const CommandLineInfo info = ParseCommandLineArguments(arguments, configuration->GetDrawingPath());
  if (info.networkOffline)
    configuration->NetworkOffline = 1;
  m_startupFile = info.startupFile;
  return info;
}

bool CVantroApp::InitInstance(const QStringList& arguments) {
  m_instances = std::make_unique<CInstanceChecker>();
  const int copies = m_instances->Check(kInstanceLimit);
  if (copies > kInstanceLimit) {
    // The number identifies the installation: a hash of the program's path.
    const qulonglong installation = qHash(QCoreApplication::applicationFilePath());
    tv::MessageBox(QStringLiteral("You have %1 instances of Trelvar running.\n\nPlease close one before launching a "
                                  "new instance.\n(%2)")
                       .arg(copies - 1)
                       .arg(installation, 0, 16),
                   MB_OK | MB_ICONSTOP);
    // The box must be gone on the display first: its going would otherwise
    // take the keyboard back from the window brought to the front.
    SyncWithDisplay();
    m_instances->RestoreFoundWindow();
    m_instances.reset();
    return false;
  }

  tv::LoadConfiguration();
  StartLogIfWanted();
  CConfiguration* configuration = GetConfiguration();
  // Settings files of tabs that copies killed before left behind.
  TabSettingsOwners::ClaimAndClean(configuration->GetTabsFolder());
  m_dataFolder = configuration->GetDataFolder();
  m_autoSave = std::make_unique<AutoSaveSession>(configuration->GetAutoSaveSessionsFolder());
  AutoSaveSession::SetOfRun(m_autoSave.get());

  const CommandLineInfo info = ParseFileArguments(arguments);
  // A toolbar transfer file opened with the program (the desktop's double
  // click on the new machine) is taken in once the window shows.
  QStringList toolbarFiles;
  for (const QString& argument : arguments) {
    if (argument.endsWith(QLatin1String(".key"), Qt::CaseInsensitive) && QFileInfo(argument).isFile())
      toolbarFiles << argument;
  }
  if (!m_startupFile.isEmpty() && !configuration->LockPath && !info.isMacro) {
    // Of several names the first one's folder: the joined text is no path.
    const QString first = m_startupFile.section(kStartupNameSeparator, 0, 0);
    SetDrawingPath(*configuration, GetFileFolder(QDir::cleanPath(QFileInfo(first).absoluteFilePath())));
  }

  m_frame = std::make_unique<CMainFrame>(m_services, m_clock);
  CMainFrame& frame = *m_frame;
  // The fonts of the configured font folder, for the texts and the font box.
  CVantroDoc::Whole(frame.Document()).LoadFontList();
  frame.SetFirstRunningCopy(m_instances->IsFirstCopy());
  // Qt's own quit closes every window first, and a tool window that refuses
  // its close would cancel it and leave the program running with no window.
  QObject::connect(&frame, &CMainFrame::Closed, [] { QCoreApplication::exit(0); });
  const QString notListening = m_instances->ListenForRestore([&frame] {
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.show();
    frame.raise();
    frame.activateWindow();
    FocusWithoutWindowManager(frame.winId());
    // Wayland compositors refuse focus to a program that asks for it: the
    // window is then marked as wanting attention instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      QApplication::alert(&frame);
  });
  if (!notListening.isEmpty())
    tv::MessageBox(
        QStringLiteral("A copy started later cannot bring this one to the front:\n") + notListening,
        MB_OK | MB_ICONWARNING);
  frame.Services().AllowCursorMarker(false);
  frame.setWindowState(Qt::WindowMaximized);
  frame.show();
  for (const QString& file : toolbarFiles) {
    const ToolbarImportResult result = ImportToolbarTransferFile(file);
    tv::MessageBox(result.message, MB_OK | (result.imported ? MB_ICONINFORMATION : MB_ICONWARNING));
  }

  if (ReadRegKeyInt(QStringLiteral("ZoomBirdseye")) != 0)
    frame.SendCommand(kZoomBirdsEyeCommand);
  if (ReadRegKeyInt(QStringLiteral("MagnifyBirdseye")) != 0)
    frame.SendCommand(kZoomMagnifyCommand);

  if (AutomationChannel::IsEnabled()) {
    m_automation = std::make_unique<AutomationChannel>(ProgramAutomationTarget(), [](const QString& program) {
      return tv::MessageBox(QStringLiteral("A macro sent by another program wants to start\n%1\n\nDo you allow it?")
                                .arg(program),
                            MB_YESNO | MB_ICONQUESTION) == IDYES;
    });
    QString reason;
    if (!m_automation->Start(&reason)) {
      m_automation.reset();
      tv::MessageBox(QStringLiteral("The automation channel is not available:\n") + reason, MB_OK | MB_ICONWARNING);
    }
  }

  frame.StartTimer(CMainFrame::kTimerEndOfStartup, kEndOfStartupMs);
  frame.StartServices();

  if (info.isMacro)
    frame.SendCommand(kLoadStartupFilesCommand);  // before the first paint
  else if (!m_startupFile.isEmpty())
    frame.SetLoadStartupFileAtFirstPaint(true);

  if (configuration->VideoMenu)
    frame.SetVideoMenuAtStart(true);
  frame.SetStartupFinished(true);
  // What a run that did not end cleanly left: asked last, so that the first
  // paint, which the box lets happen, finds the start-up flags set.
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  const auto openCopy = [&document](const AutoSaveSession::LeftCopy& left) {
    return document.OpenAutoSaveCopy(left.drawing, left.copy);
  };
  if (OfferLeftAutoSaveCopies(*m_autoSave, openCopy) > 0) {
    frame.RefreshDrawingTabBar();
    frame.View().OnInitialUpdate();
  }
  return true;
}

int CVantroApp::ExitInstance(int exitCode) {
  m_automation.reset();
  m_instances.reset();  // no restore request may reach a frame that is gone
  m_frame.reset();
  // The run ends as it should: its copies of untitled drawings are no longer needed.
  if (m_autoSave)
    m_autoSave->EndCleanly();
  m_autoSave.reset();
  DeleteConfigurationGlobals();
  return exitCode;
}

bool CVantroApp::SaveConfigToProgramCfgFolder() {
  const QString folder = tv::DataFolder() + QStringLiteral("cfg/");
  QString name = folder + QStringLiteral("Trelvar.cfg");
  return QDir().mkpath(folder) && GetConfiguration()->SaveAs(name);
}

QString CVantroApp::GetRecentFileName(int index) {
  return CRecentFileList().Name(index);
}
