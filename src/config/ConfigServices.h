// What the settings store asks of the subsystems above it (macro processor,
// view, main frame, documents, tablet, printing). The application installs its
// implementation; until then, and in tests, a neutral one answers: no main
// window, no document, no tablet, and the macro processor hears nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CConfiguration;

// The digitizer menu list that exists while a tablet is present: the menu
// lines the system half of the configuration writes.
struct CDigitizerMenuList {
  QStringList MenuLines;
};
class CFormulaParser;
class LayerTableAccess;
struct FileResult;

class ConfigServices {
public:
  virtual ~ConfigServices() = default;

  // --- Macro processor: what a macro reads back after a setting changed.
  virtual void SetMacroLastValue(double /*value*/) {}
  virtual void SetMacroLastString(const QString& /*text*/) {}
  // The pair as given (callers convert units first where they must).
  virtual void SetMacroLastPoint(double /*x*/, double /*y*/) {}
  virtual void SetMacroIntList(const std::vector<unsigned>& /*values*/) {}
  virtual void SetMacroStringList(const QStringList& /*texts*/) {}

  // --- View and main frame.
  // The view hides its cursor before a change that moves it and shows it after.
  virtual void CursorOff() {}
  virtual void CursorOn() {}
  virtual void RepaintView() {}
  virtual bool MainWindowExists() { return false; }
  // A batch conversion of older drawings runs: no warnings, no message boxes.
  virtual bool BatchConversionActive() { return false; }
  virtual void StartFrameTimer(int /*id*/, int /*milliseconds*/) {}
  virtual void ShowTitleBarMessage(const QString& /*text*/) {}
  virtual void SetVideoMenuPreviewSuspended(int /*on*/) {}
  virtual void SetPromptCursorOffset(int /*offset*/) {}
  // The pop-up warning: shows the text with the style selected; true when the
  // user closed it with OK, with the style chosen in style.
  virtual bool ShowWarningDialog(const QString& /*text*/, int& /*style*/) { return false; }
  // What the settings store tells the user while it reads or assigns
  // settings (a layer changed for a locked one, a linetype list not read):
  // the program shows it in an OK box; silent by default.
  virtual void ShowSettingsMessage(const QString& /*text*/) {}
  // Asked while a drawing's settings are read, when the drawing names another
  // linetype list than the current one: Yes switches to it. No by default.
  virtual bool AskSwitchLinetypeFile(const QString& /*question*/) { return false; }
  // The report of a DWG/DXF conversion with its log file; false when no
  // window can show it.
  virtual bool ShowConversionReport(const QString& /*report*/, const QString& /*logPath*/,
                                    const QString& /*drawingPath*/) {
    return false;
  }
  // The first pane of the main frame's status bar, where long imports and
  // exports show their progress; and a repaint of the windows meanwhile.
  virtual QString StatusPaneText() { return QString(); }
  virtual void SetStatusPaneText(const QString& /*text*/) {}
  virtual void RepaintWaitingWindows() {}

  // --- Documents.
  // The layer table of the current drawing tab; null when no document with a
  // current drawing tab exists.
  virtual LayerTableAccess* CurrentLayerTable() { return nullptr; }
  // The layer table of drawing tab `tab` of the current document; null when none.
  virtual LayerTableAccess* TabLayerTable(int /*tab*/) { return nullptr; }
  // Objects in the current layout of the current document.
  virtual int CurrentObjectCount() { return 0; }
  // The layer the current document loads objects onto (-1: their own).
  virtual int LoadTargetLayer() { return -1; }

  // --- Digitizer tablet.
  virtual bool TabletPresent() { return false; }
  virtual void SetTabletContext(bool /*on*/) {}

  // --- Printing.
  virtual void ApplyPrinterSettingsAlias(CConfiguration& /*configuration*/) {}

  // --- Command processor: the run log (null processor: nothing is logged).
  virtual bool CommandProcessorExists() { return false; }
  virtual void WriteRunLog(const QString& /*text*/) {}

  // --- Sounds and the formula parser of the macro processor.
  virtual void MessageBeep(unsigned /*beepType*/) {}
  // The neutral services keep one parser of their own, without variables.
  virtual CFormulaParser& FormulaParser();

  // --- Angle text of the drawing model (mode 1: with the degree sign).
  virtual QString AngleToText(double angle, int mode);

  // --- reader services
  // Field to finish: takes the keys beginning "f2f_" of a configuration text
  // into the configuration; any other key is ignored.
  virtual void SetFieldToFinishKey(CConfiguration& /*configuration*/, const QString& /*key*/,
                                   const QString& /*value*/) {}
  // Macro processor: the global integer and text lists, refilled from a
  // configuration text, and universal point 0..9 (internal units).
  virtual void SetMacroGlobalInts(const std::vector<int>& /*values*/) {}
  virtual void SetMacroGlobalStrings(const QStringList& /*texts*/) {}
  virtual void SetUniversalPoint(int /*slot*/, double /*x*/, double /*y*/) {}
  // Digitizer menu list: reads the named menu file (an empty name reads
  // nothing), and takes one menu area: its number, three integers and the
  // area's four reals.
  virtual void LoadDigitizerMenuFile(const QString& /*name*/) {}
  virtual void SetDigitizerMenuArea(int /*number*/, const int (& /*values*/)[3],
                                    const double (& /*area*/)[4]) {}
  // Status bar: the prompt's highlight colour (0x00BBGGRR).
  virtual void SetPromptHighlightColor(unsigned /*rgb*/) {}
  // Printing: reads the print and plot settings file ("PrintPlot.fil").
  virtual void ReadPrintPlotFile(CConfiguration& /*configuration*/, const QString& /*path*/) {}

  // --- added by the writer
  // Field to finish: writes its title and F2F key lines through the
  // configuration's writers (only the full save of the configuration file asks).
  virtual void WriteFieldToFinishKeys(CConfiguration& /*configuration*/, QString& /*out*/) {}
  // Digitizer menu list: exists when the defaults found a tablet; its writer
  // appends one "DigitizerMenu%d = ..." line per menu.
  virtual bool DigitizerMenuListExists() { return false; }
  virtual void WriteDigitizerMenus(QString& /*out*/) {}
  // Macro processor: universal points (slots 0 .. count-1, false for an empty
  // slot; internal units) and the global real, point and text lists.
  virtual int UniversalPointCount() { return 0; }
  virtual bool GetUniversalPoint(int /*slot*/, double& /*x*/, double& /*y*/) { return false; }
  virtual std::vector<double> MacroGlobalDoubles() { return {}; }
  virtual std::vector<std::pair<double, double>> MacroGlobalPoints() { return {}; }
  virtual QStringList MacroGlobalStrings() { return {}; }
  virtual void SetMacroGlobalDoubles(const std::vector<double>& /*values*/) {}
  virtual void SetMacroGlobalPoints(const std::vector<std::pair<double, double>>& /*points*/) {}
  // Printing: writes "PrintPlot.fil" (print and plot settings with the pen map).
  virtual void WritePrintPlotFile(CConfiguration& /*configuration*/) {}
};

// The services in use (the neutral ones until an implementation is installed).
ConfigServices& GetConfigServices();
// Each warning and then the first error of the result, through the services'
// ShowSettingsMessage; messages without text are left out.
void ShowSettingsMessages(const FileResult& result);
// Installs services (nullptr goes back to the neutral ones); returns the
// previous ones. The caller keeps ownership.
ConfigServices* SetConfigServices(ConfigServices* services);
