// "/UPDATES" (Check for Updates) and ".STARTUPUPDATES", its silent start-up
// form: asks the update server over https what is offered, shows the dialog,
// and fetches a signed package, which is offered to the user in its folder.
// No downloaded file is ever run by the program.
#pragma once

#include "commands/CCommand.h"

class CCheckForUpdatesCommand : public CCommand {
  DECLARE_SERIAL(CCheckForUpdatesCommand)
public:
  ~CCheckForUpdatesCommand() override;
  bool Start() override;
  void OnCommandTimer(unsigned id) override;
  void OnFinish() override;
  [[nodiscard]] bool CanCancel() const override { return !m_checking; }

  // The whole check; ends the command in every case.
  void RunUpdateCheck();

  // Values of the last information files, for tests and the dialog.
  [[nodiscard]] bool IsStartupCheck() const { return m_startup; }
  [[nodiscard]] bool PackageKept() const { return m_install; }
  [[nodiscard]] const QString& InstallerFile() const { return m_installerFile; }

  // Forgets that a run already met no connection (its first meeting is silent
  // and retried by the frame after five seconds).
  static void ResetConnectionRetry();

protected:
  bool m_startup = false;

private:
  void RunCheckSteps();
  bool DownloadUpdateInfo(const QString& url, const QString& localPath, QString& date, QString& version,
                          QString& file, qint64& size, QString& message);
  void DownloadHelpPackage();
  void OfferPackage(const QString& path);
  void ShowDownloadFailure(const QString& error);

  bool m_install = false;
  bool m_checking = false;
  int m_digitizerSuspended = -1;
  QString m_installerFile;
  qint64 m_installerSize = 3067263;
  QString m_helpFile;
  qint64 m_helpSize = 0;
  QString m_helpInfoUrl;
};

class CStartupCheckForUpdatesCommand : public CCheckForUpdatesCommand {
  DECLARE_SERIAL(CStartupCheckForUpdatesCommand)
public:
  bool Start() override;
};

// The version line of the kept "ZNW11Update.txt" of the data folder, fetched
// again when it was not written today and the update frequency says a fetch
// is due; empty when there is no copy or no such line. The frame's background
// notice asks it.
[[nodiscard]] QString ReadUpdateInfo();
// True when a usable copy is at localPath (see ReadUpdateInfo).
bool RefreshUpdateInfoFile(const QString& localPath);
// YYYYMMDD of the installed help file's last change, or "Unknown".
[[nodiscard]] QString GetLocalHelpFileDate();
