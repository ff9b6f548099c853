// The application object: takes the program from the command line to a shown
// main window, keeps the start-up file text for the view's first paint, and
// ends the run.
#pragma once

#include "app/CommandLine.h"

#include <QString>
#include <QStringList>

#include <memory>

class AutoSaveSession;
class AutomationChannel;
class CInstanceChecker;
class CMainFrame;
class FrameServices;
class TimerClock;

class CVantroApp {
public:
  // Neither is owned; both outlive the application object. Null services and
  // clock are the frame's defaults.
  explicit CVantroApp(FrameServices* services = nullptr, TimerClock* clock = nullptr);
  ~CVantroApp();
  CVantroApp(const CVantroApp&) = delete;
  CVantroApp& operator=(const CVantroApp&) = delete;

  // At most this many copies run at once.
  static constexpr int kInstanceLimit = 24;

  // The copy limit, the configuration, the command line (arguments after the
  // program name), the main frame and the deferred start-up work, in that
  // order. True when the main window is up; false ends the process.
  bool InitInstance(const QStringList& arguments);
  // Closes down the frame and releases the settings' program-wide objects;
  // returns the exit code.
  int ExitInstance(int exitCode = 0);

  // Saves the settings as "cfg/Trelvar.cfg" of the data folder; false when
  // that failed (the user was told).
  static bool SaveConfigToProgramCfgFolder();

  // Reads the command line into the start-up file text and the settings it
  // switches (NetworkOffline).
  CommandLineInfo ParseFileArguments(const QStringList& arguments);

  [[nodiscard]] CMainFrame* MainFrame() const { return m_frame.get(); }
  // The drawing or macro named on the command line as a full path, or several
  // drawing names joined by kStartupNameSeparator; read by the view.
  [[nodiscard]] const QString& StartupFileText() const { return m_startupFile; }
  // A recent-file pick names the drawing the next ".LOADDR" loads.
  void SetStartupFileText(const QString& text) { m_startupFile = text; }
  // The recent-file entry at the index (0 the newest), empty past the end.
  [[nodiscard]] static QString GetRecentFileName(int index);
  // The settings' data folder, once the configuration is read.
  [[nodiscard]] const QString& DataFolder() const { return m_dataFolder; }

private:
  FrameServices* m_services;
  TimerClock* m_clock;
  std::unique_ptr<CInstanceChecker> m_instances;
  std::unique_ptr<AutomationChannel> m_automation;  // only when the user turned it on
  std::unique_ptr<AutoSaveSession> m_autoSave;
  std::unique_ptr<CMainFrame> m_frame;
  QString m_startupFile;
  QString m_dataFolder;
};

// The application object of the run, null before it exists.
CVantroApp* GetVantroApp();
