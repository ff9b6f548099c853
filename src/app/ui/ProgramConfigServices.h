// What the settings store asks of the running program: the main window (so
// warnings show), the pop-up warning, the beep, the view's repaint and frame
// timers, and the current drawing's layers and objects; the universal points
// come from the macro engine, and the field-to-finish settings are kept in a
// section of the configuration file.
#pragma once

#include "commands/snaps/UniversalPointServices.h"

class ProgramConfigServices : public UniversalPointServices {
public:
  void MessageBeep(unsigned beepType) override;
  bool CommandProcessorExists() override;
  void WriteRunLog(const QString& text) override;
  void RepaintView() override;
  bool MainWindowExists() override;
  void StartFrameTimer(int id, int milliseconds) override;
  bool ShowWarningDialog(const QString& text, int& style) override;
  void ShowSettingsMessage(const QString& text) override;
  bool AskSwitchLinetypeFile(const QString& question) override;
  bool ShowConversionReport(const QString& report, const QString& logPath, const QString& drawingPath) override;
  QString StatusPaneText() override;
  void SetStatusPaneText(const QString& text) override;
  void RepaintWaitingWindows() override;
  LayerTableAccess* CurrentLayerTable() override;
  LayerTableAccess* TabLayerTable(int tab) override;
  int CurrentObjectCount() override;
  int LoadTargetLayer() override;
  void SetFieldToFinishKey(CConfiguration& configuration, const QString& key, const QString& value) override;
  void WriteFieldToFinishKeys(CConfiguration& configuration, QString& out) override;
  void ReadPrintPlotFile(CConfiguration& configuration, const QString& path) override;
  void WritePrintPlotFile(CConfiguration& configuration) override;
  void ApplyPrinterSettingsAlias(CConfiguration& configuration) override;
  // The digitizer tablet and its menus (settings/digitizer).
  bool TabletPresent() override;
  void SetTabletContext(bool on) override;
  bool DigitizerMenuListExists() override;
  void WriteDigitizerMenus(QString& out) override;
  void SetDigitizerMenuArea(int number, const int (&values)[3], const double (&area)[4]) override;
  void LoadDigitizerMenuFile(const QString& name) override;
};

// The program's instance, installed at start-up.
ProgramConfigServices& GetProgramConfigServices();
