// The update check command and the kept copy of the update information.
#include "settings/updates/CCheckForUpdatesCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/Windows1252.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/updates/CCheckForUpdatesDlg.h"
#include "settings/updates/ProgramAddresses.h"
#include "settings/updates/UpdateDownload.h"
#include "settings/updates/UpdateInfo.h"
#include "util/CommandIds.h"
#include "util/DateTime.h"
#include "util/OperatingSystem.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"
#include "util/ui/HttpsRequest.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// Runs the update check on a timer tick after Start: OnCommandTimer calls RunUpdateCheck, which
// wraps RunCheckSteps and then ends the command. RunCheckSteps tests the connection and the
// addresses, downloads the two information files, fills and shows the dialog, and fetches the
// program's package once the user has confirmed it. That package is marked by m_install and
// offered in OnFinish, while a help package is offered at once from the dialog's button. The
// start-up form is the same code with m_startup set, which makes it leave early at several points.
// The free functions keep their own copy of the program's information file for callers outside the
// command.
IMPLEMENT_SERIAL(CCheckForUpdatesCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CStartupCheckForUpdatesCommand, CCheckForUpdatesCommand, 1, ClassCategory::plain);

namespace {

const QString kUpdatesKeyName = QStringLiteral("Updates");
// Serves as the name on the server and as the name of the local copy in the data folder.
const QString kInfoFileName = QStringLiteral("ZNW11Update.txt");
const QString kNotConnectedText = QStringLiteral("You are not connected to the Internet. Please connect and try again.");
constexpr int kFrameUpdateCommandTimer = 16;

// Shared by both command classes and outliving each command object, so a second run knows that an
// earlier one met no connection. It stays set after a check that does connect, until
// ResetConnectionRetry clears it.
bool& ConnectionRetried() {
  static bool retried = false;
  return retried;
}

// The year comes first, so comparing two stamps as text orders them by date. A missing file gives
// an empty string, which sorts before any stamp.
QString FileDateStamp(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.lastModified().toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Reads at most kMaxInfoFileBytes, and text mode turns CR LF into LF. A file that cannot be opened
// gives the same empty string as an empty file.
QString ReadTextFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return Windows1252::Decode(file.read(kMaxInfoFileBytes));
}

}  // namespace

// --- The kept copy

bool RefreshUpdateInfoFile(const QString& localPath) {
  // A copy written today, or bearing a later date after a clock change, is used without asking the
  // server.
  if (QFileInfo::exists(localPath) && TodayStamp() <= FileDateStamp(localPath))
    return true;
  // An older copy stays on disk when no fetch is due, but the result is still false, so
  // ReadUpdateInfo returns an empty string.
  if (!IsUpdateCheckDue(false))
    return false;
  // The old copy goes first, so after a failed download yesterday's text cannot be taken for a
  // fresh one.
  QFile::remove(localPath);
  if (DownloadFileWithProgress(GetProgramAddresses().updateFolder + kInfoFileName, localPath, 0) != kDownloadComplete)
    return false;
  // Called with true only after a completed download; a failed one returns before this.
  IsUpdateCheckDue(true);
  return true;
}

QString ReadUpdateInfo() {
  const QString path = GetDataFolder() + kInfoFileName;
  if (!RefreshUpdateInfoFile(path))
    return {};
  return ReadVersionLine(ReadTextFile(path));
}

// CCheckForUpdatesDlg::SummaryText compares with the exact word "Unknown" to decide whether to
// format a date, so the two must change together.
QString GetLocalHelpFileDate() {
  const QString help = InstalledHelpFile();
  const QString stamp = help.isEmpty() ? QString() : FileDateStamp(help);
  return stamp.isEmpty() ? QStringLiteral("Unknown") : stamp;
}

// --- The command

void CCheckForUpdatesCommand::ResetConnectionRetry() {
  ConnectionRetried() = false;
}

// The initial -1 means that the digitizer was not suspended. Resuming here covers every way out of
// RunCheckSteps after the dialog was prepared.
CCheckForUpdatesCommand::~CCheckForUpdatesCommand() {
  if (m_digitizerSuspended >= 0)
    ResumeDigitizer(m_digitizerSuspended);
}

bool CCheckForUpdatesCommand::Start() {
  // The bars paint before the check holds the program.
  SetCommandTimer(100);
  return false;
}

// The flag is set before the timer is armed, since the check reads it from its first steps on.
bool CStartupCheckForUpdatesCommand::Start() {
  m_startup = true;
  return CCheckForUpdatesCommand::Start();
}

void CCheckForUpdatesCommand::OnCommandTimer(unsigned id) {
  if (id == 1)
    RunUpdateCheck();
}

// The reference parameters are input as well as output. They are left untouched on failure, and
// the temporary file is removed after parsing.
bool CCheckForUpdatesCommand::DownloadUpdateInfo(const QString& url, const QString& localPath, QString& date,
                                                 QString& version, QString& file, qint64& size, QString& message) {
  QString error;
  const int result = DownloadFileWithProgress(url, localPath, 0, &error);
  if (result != kDownloadComplete) {
    // A file that came but was refused (too large, sent over a less safe
    // address) says so; only a server that did not answer is "not connected".
    if (!m_startup)
      ShowMessageBox(result == kDownloadNotOpened ? kNotConnectedText : error, MB_OK);
    return false;
  }
  // Seeded with the caller's values, so a field the parser does not set comes back as it went in;
  // the installer size, for instance, starts as the 3067263 of the header.
  UpdateInfo info;
  info.date = date;
  info.version = version;
  info.file = file;
  info.fileSize = size;
  info.message = message;
  ParseUpdateInfo(ReadTextFile(localPath), info);
  QFile::remove(localPath);
  date = info.date;
  version = info.version;
  file = info.file;
  size = info.fileSize;
  message = info.message;
  return true;
}

void CCheckForUpdatesCommand::RunUpdateCheck() {
  // The downloads let the program's events run: the command is not ended
  // under them, and it ends only once the check is over.
  m_checking = true;
  try {
    // Each early return in the steps, and each std::exception, leads back here, so m_checking is
    // cleared and the command ended in either case. While m_checking is true, CanCancel refuses.
    RunCheckSteps();
  } catch (const std::exception&) {
  }
  m_checking = false;
  EndCommand();
}

void CCheckForUpdatesCommand::RunCheckSteps() {
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();

  if (!IsInternetReachable()) {
    if (m_startup)
      return;
    if (ConnectionRetried()) {
      ShowMessageBox(kNotConnectedText + QStringLiteral("\n\nNote: Your Virus Protection software may have blocked "
                                                        "Trelvar Pro from accessing the Internet."),
                     MB_OK);
    } else {
      // The first manual run without a connection shows no message: it sets the flag and has the
      // frame's timer fire after 5000 ms. A run that finds the flag set shows the message instead.
      ConnectionRetried() = true;
      Host().StartFrameTimer(kFrameUpdateCommandTimer, 5000);
    }
    return;
  }

  const ProgramAddresses addresses = GetProgramAddresses();
  const QString infoUrl = addresses.updateFolder + kInfoFileName;
  // Only https endpoints are asked; another one is a setting to mend.
  if (!IsHttpsAddress(QUrl(infoUrl)) || !IsHttpsAddress(QUrl(addresses.helpFolder))) {
    if (!m_startup)
      ShowMessageBox(QStringLiteral("The update addresses must be https addresses; < %1 > and < %2 > were not asked.")
                         .arg(addresses.updateFolder, addresses.helpFolder),
                     MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  // Taken once before the downloads, so a check that runs past midnight records the day it began.
  QString today = TodayStamp();
  // Only the start-up form obeys this; a check the user asked for goes on even if one was made
  // today.
  const bool due = DaysHavePassed(ReadRegString(kUpdatesKeyName, QStringLiteral("LastUpdate"), QStringLiteral("0")), today, 1);

  if (!IsUrlReachable(infoUrl)) {
    if (tv::MessageBox(QStringLiteral("Sorry, we are not able to open an Internet connection.\n\nWould you like to "
                                      "launch the Trelvar Download page?"),
                       MB_YESNO) == IDYES) {
      const QString page = IsBetaBuild() ? addresses.webSite + QStringLiteral("/downloads-BETA10.htm")
                                         : addresses.webSite + QStringLiteral("/downloads.htm");
      // The web site's address was not part of the https test above, so the page is tested on its
      // own.
      if (IsHttpsAddress(QUrl(page)))
        ShellOpenWithParams(page, QString());
    }
    return;
  }
  if (m_startup && !due)
    return;

  UpdatePromptBar(kTitleBar, QStringLiteral("[Checking Internet for Updates...]"));
  m_helpInfoUrl = addresses.helpFolder + QStringLiteral("Help11Update.txt");
  const QString dataFolder = GetDataFolder();

  QString releaseDate;
  QString latestVersion;
  QString announcement;
  if (!DownloadUpdateInfo(infoUrl, dataFolder + kInfoFileName, releaseDate, latestVersion, m_installerFile,
                          m_installerSize, announcement))
    return;
  // Written only after the program's information arrived, so a failed download does not count as
  // today's check.
  WriteRegString(kUpdatesKeyName, QStringLiteral("LastUpdate"), today, true);

  QString latestHelpDate;
  QString unusedVersion;
  QString unusedMessage;
  // A failed help lookup does not end the check: the program's part goes on with the help fields
  // empty.
  if (!DownloadUpdateInfo(m_helpInfoUrl, dataFolder + QStringLiteral("helpupdate.txt"), latestHelpDate, unusedVersion,
                          m_helpFile, m_helpSize, unusedMessage)) {
    latestHelpDate.clear();
    m_helpFile.clear();
    m_helpSize = 0;
  }

  const QChar nbsp(0x00A0);
  CCheckForUpdatesDlg dialog(QApplication::activeWindow());
  // One arg call replaces both %1 marks, putting a no-break space on each side of the button's
  // name.
  dialog.m_updateLine = QStringLiteral("Press%1Update Trelvar Now!%1to get the latest Trelvar.").arg(nbsp);
  dialog.m_helpLine = QStringLiteral("Press%1Update Help Now!%1to get the latest Help Manual.").arg(nbsp);
  dialog.m_updateAvailable = true;
  dialog.m_helpAvailable = true;
  // The start-up form shows the dialog only for a newer program; a newer help file alone does not
  // open it.
  if (!IsUpdateNewer(latestVersion, RunningUpdateVersion())) {
    if (m_startup)
      return;
    dialog.m_updateLine =
        QStringLiteral("No update for %1Trelvar %2%1 is currently available.").arg(nbsp).arg(RunningUpdateVersion().left(4));
    dialog.m_updateAvailable = false;
  }
  const QString installedHelpDate = GetLocalHelpFileDate();
  // Tests for equality, not for order: any other date, or "Unknown" for the installed file, leaves
  // the help on offer.
  if (latestHelpDate == installedHelpDate) {
    dialog.m_helpLine = QStringLiteral("No Help Manual update necessary - you have the latest version!");
    dialog.m_helpAvailable = false;
  }
  dialog.m_announcement = announcement;
  dialog.m_latestVersion = latestVersion;
  dialog.m_releaseDate = releaseDate;
  dialog.m_installedHelpDate = installedHelpDate;
  dialog.m_latestHelpDate = latestHelpDate;
  dialog.m_versionLogPage = addresses.versionLog;
  dialog.m_onUpdateHelp = [this] { DownloadHelpPackage(); };
  // Copies the members into the controls, so all of them have to be set before this call.
  dialog.OpenDialog();

  UpdatePromptBar(kTitleBar, QStringLiteral("Check for Updates - Download the latest Trelvar and Help Manual..."));
  // Kept until the destructor, so the digitizer stays suspended during the package download too.
  m_digitizerSuspended = SuspendDigitizer();
  const int result = RunSettingsDialog(dialog);
  // The Close button also ends the dialog with Accepted, so only UpdateConfirmed tells that the
  // update was chosen.
  if (result != QDialog::Accepted || !dialog.UpdateConfirmed())
    return;

  DrawingDocument* document = GetDocument();
  if (document != nullptr && document->GetObjectCount() > 0) {
    const int answer =
        ShowMessageBox(QStringLiteral("Do you want to save the current drawing?"), MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel gives up the update before anything is downloaded; No goes on without saving.
    if (answer == IDCANCEL)
      return;
    if (answer == IDYES)
      SendCommand(CommandIds::kDS);
  }
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  UpdatePromptBar(kTitleBar, QStringLiteral("[Downloading update file - this could take a few minutes depending on "
                                            "your Internet connection speed...]"));
  // The name comes from the downloaded information and is joined to both the server folder and the
  // data folder, so only a plain file name is accepted. An empty result means it was refused.
  const QString name = SafeInstallerFileName(m_installerFile);
  if (name.isEmpty()) {
    ShowDownloadFailure(QStringLiteral("The update information names the file < %1 >, which is not a plain file "
                                       "name; nothing was downloaded.")
                            .arg(m_installerFile));
    return;
  }
  QString error;
  const QString localPath = dataFolder + name;
  const bool kept = DownloadSignedFile(addresses.updateFolder + name, localPath, m_installerSize, error) ==
                    kDownloadComplete;
  if (kept) {
    m_install = true;
    // Until here the member held the server's file name; from now on it is the full local path
    // that OnFinish records and offers.
    m_installerFile = localPath;
  }
  // The offer was taken up: the tray icon goes whatever the download gave.
  Host().RemoveUpdateTrayIcon();
  if (!kept)
    ShowDownloadFailure(error);
}

void CCheckForUpdatesCommand::ShowDownloadFailure(const QString& error) {
  if (!error.isEmpty())
    ShowMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
}

// Runs from the dialog's button while the dialog is still open. It uses the file name and size
// read earlier by RunCheckSteps and leaves m_install alone, so OnFinish does not offer the help
// package again.
void CCheckForUpdatesCommand::DownloadHelpPackage() {
  const QString name = SafeInstallerFileName(m_helpFile);
  if (name.isEmpty()) {
    ShowDownloadFailure(QStringLiteral("The help update information names the file < %1 >, which is not a plain file "
                                       "name; nothing was downloaded.")
                            .arg(m_helpFile));
    return;
  }
  const QString localPath = GetDataFolder() + name;
  QString error;
  if (DownloadSignedFile(GetProgramAddresses().helpFolder + name, localPath, m_helpSize, error) == kDownloadComplete)
    OfferPackage(localPath);
  else
    ShowDownloadFailure(error);
}

void CCheckForUpdatesCommand::OfferPackage(const QString& path) {
  ShowMessageBox(QStringLiteral("%1 was downloaded and its signature checks out.\n\nIts folder opens now: install "
                                "the package with your package manager (as root) after closing Trelvar Pro.")
                     .arg(path),
                 MB_OK | MB_ICONINFORMATION);
  // absolutePath leaves out the file name, so the folder is opened and not the package itself.
  CurrentShellLauncher().OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void CCheckForUpdatesCommand::OnFinish() {
  CCommand::OnFinish();
  if (!m_install)
    return;
  // Cleared before the offer, so a further call does not offer the package twice.
  m_install = false;
  // Recorded for the clean-up at the next start.
  if (ReadRegInt(kUpdatesKeyName, QStringLiteral("DeleteDownloadFiles")) != 0)
    WriteRegString(kUpdatesKeyName, QStringLiteral("UpdateFile"), m_installerFile, true);
  OfferPackage(m_installerFile);
}

// Only "/UPDATES" has a menu entry; the start-up form has just its name, id and class.
constexpr CommandRow kUpdateCommandsRows[] = {
    WithMenu({"/UPDATES", CommandIds::kSlashUPDATES, RUNTIME_CLASS(CCheckForUpdatesCommand), "Check for Updates",
              "Utility"},
             {FrameMenu::kHelp, 2, 20, "Check for Updates..."}),
    {".STARTUPUPDATES", CommandIds::kDotSTARTUPUPDATES, RUNTIME_CLASS(CStartupCheckForUpdatesCommand)},
};
COMMAND_FAMILY(UpdateCommands, CommandSet::kMain, kUpdateCommandsRows)
