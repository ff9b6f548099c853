// "DP", the print command: the paper is shown over the current drawing tab,
// placed, scaled, fitted and rotated through typed options and picks, and
// Enter prints the tab to the printer or to a PDF file. The command stays
// until Escape, which stores the placement and gives back what it changed.
// "PL" is the same command on the plotter road.
#pragma once

#include "app/BatchPrintSettings.h"
#include "print/BatchPrintDialogs.h"
#include "commands/CCommand.h"
#include "display/ViewWindow.h"
#include "entities/DrawObjectArray.h"
#include "print/PrintPlacement.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrinterDeviceSettings.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct PrintRunResult;
class PdfDocumentRun;

class CPrint3Command : public CCommand {
  DECLARE_SERIAL(CPrint3Command)

public:
  // The typed "R" waits this long for a "D" that makes it a redraw.
  static constexpr unsigned kRotateTimer = 40;
  static constexpr int kRotateWaitMs = 750;
  // A macro's print waits "PrintDelay" seconds, one tick a second.
  static constexpr unsigned kPrintDelayTimer = 21;
  static constexpr int kPrintDelayTickMs = 1000;
  // What the page set-up's buttons asked for runs this long after it closed.
  static constexpr unsigned kDialogActionsTimer = 3;
  static constexpr int kDialogActionsMs = 250;
  // A list of tabs prints one step a tick: the collated start waits, and
  // every printed tab waits, before the next tab is switched to.
  static constexpr unsigned kTabListTimer = 42;
  static constexpr int kCollateWaitMs = 500;
  static constexpr int kTabWaitMs = 1000;
  // The layout print options panel: its result is acted on after a short
  // wait, and it is placed again while the tab bar has no width yet.
  static constexpr unsigned kPanelResultTimer = 4;
  static constexpr int kPanelResultMs = 50;
  static constexpr unsigned kPanelPlaceTimer = 41;
  static constexpr unsigned kPanelPreviewTimer = 43;
  static constexpr unsigned kPanelShowTimer = 44;
  static constexpr unsigned kPanelCopiesTimer = 45;

  CPrint3Command();
  ~CPrint3Command() override;

  [[nodiscard]] bool PreStart() override;
  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  // Not while a print runs or a list of tabs prints.
  [[nodiscard]] bool CanCancel() const override;
  void OnCommandTimer(unsigned id) override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;

  [[nodiscard]] bool IsPointStep() const override;
  [[nodiscard]] bool WantsCursorTracking() const override { return m_originMode; }
  [[nodiscard]] bool AllowsSnap() const override { return m_originMode; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  [[nodiscard]] bool IsWaitingForValue() const override;
  bool OnChar(unsigned character) override;
  bool OnKeyPress(unsigned key, bool shift, bool ctrl) override;
  bool OnTextInput(const QString& text) override;
  void OnViewWillRepaint() override;
  void OnViewPaint(CWorldDC& dc) override;
  // Fast redraw: the preview shows the paper and the drawing's box only.
  [[nodiscard]] bool HidesDrawingObjects() const override { return m_fastRedraw && !m_ending; }

  // ---- What the tests and the prompts read
  [[nodiscard]] const CPrintPlacement& Placement() const { return m_placement; }
  [[nodiscard]] bool IsRotationOn() const { return m_rotateOn; }
  [[nodiscard]] double GetRotationAngle() const { return m_angle; }
  [[nodiscard]] bool IsOriginMode() const { return m_originMode; }
  [[nodiscard]] bool IsPdfOutput() const;
  [[nodiscard]] QString GetPdfPath() const;
  [[nodiscard]] const QString& GetLastResult() const { return m_lastResult; }
  // The paper outline in drawing units (printed area, then paper), as the view shows it.
  [[nodiscard]] std::vector<CFPoint> OutlineCorners(bool paper) const;
  [[nodiscard]] QString GetSubState() const { return m_optionLetters; }
  [[nodiscard]] bool IsPlotMode() const { return m_plotMode; }
  [[nodiscard]] bool IsFastRedraw() const { return m_fastRedraw; }
  // Started with the print-the-selection flag: only the highlighted objects print.
  [[nodiscard]] bool IsSelectionPrint() const { return m_printSelection; }
  // Seconds of the macro's print delay left; 0 when it is not waiting.
  [[nodiscard]] int GetPrintDelayLeft() const { return m_printDelayOn ? m_printDelay : 0; }

  // ---- Placement (the letters and picks call these)
  void Fit();
  void Center();
  void ToggleRotation();
  // Quarter turns: positive anticlockwise.
  void StepRotation(int quarters);
  bool SetScale(double scale);
  void PlaceAt(const CFPoint& origin);

  // Deletes the pair "Default" and builds it again from the default printer;
  // with ask the user says Yes first.
  void ResetDefaultPrinterSettings(bool ask);

  // The page set-up dialog: paper and orientation of the printer or the PDF,
  // and the colour map.
  void PageSetup();
  // The set-up's colour map buttons: the colour map dialog ("New..." first
  // empties the table when the user says Yes); OK switches the map on.
  // False when the dialog was cancelled.
  bool EditColorMap(bool makeNew);
  // The colour map dialog from the preview's bar: the pair in use is saved
  // before it; Cancel reads it back and leaves the map as it was, OK switches
  // the map on and saves the pair with it.
  void EditColorMapKeepingSettings();
  // The set-up's "Use Color Map": on loads the named map.
  void UseColorMap(bool on);
  // The set-up's "Use Printer Settings": on reads the pair "PrinterSettingsName".
  void UsePrinterSettings(bool on);
  // Reads a pair into the command, chosen in a file dialog or (byName) the
  // pair "PrinterSettingsName"; false when nothing was read.
  bool LoadPrinterSettings(bool byName);
  // Writes the pair under "PrinterSettingsName" or a name chosen in a file
  // dialog; false when nothing was written.
  bool SavePrinterSettings(bool underCurrentName);
  // A colour map chosen in a file dialog, switched on; false when none was.
  bool LoadColorMapFromDialog();
  // The set-up's list: the colour maps of the colour map folder, sorted, after " ".
  [[nodiscard]] static QStringList ColorMapList();
  // The set-up's list: the pairs of the printer settings folder, sorted, " " last.
  [[nodiscard]] QStringList PrinterSettingsList() const;
  // After the user says Yes: saves the current pair and copies the current
  // tab's print settings into every other tab's own settings; false on No.
  bool ApplyPrinterSettingsToAllTabs();
  // Changed since the last explicit save.
  [[nodiscard]] bool AreSettingsChanged() const { return m_settingsChanged; }

  // Runs the print of the current tab now.
  void PrintCurrentTab();

  // ---- Several tabs (the batch hooks)
  // Starts printing the tabs, in their order (reversed with
  // "ReversePrintOrder"), one tab a tick of the tab-list timer; the command
  // takes no input but Escape meanwhile. False when nothing could start.
  bool PrintTabList(const std::vector<int>& tabs);
  [[nodiscard]] bool IsPrintingTabList() const { return m_tabListPrinting; }
  // Makes the tab current for printing: the placement and record of the tab
  // left are stored, the tab's own are taken; false for no such tab.
  bool SelectPrintTab(int index);
  // The current tab's batch print record as the command holds it.
  [[nodiscard]] const CBatchPrintSettings& TabRecord() const { return m_tabRecord; }
  // Tabs taking part in a batch (drawing tabs; a disabled layout carries " (disabled)").
  [[nodiscard]] QStringList BatchTabNames() const;
  // "B" with several drawings: the batch print options; their print or
  // the current tab's record again.
  void ShowBatchOptions();
  // "J": the job file of the open drawings, through the save dialog;
  // false when cancelled or not written (the user was told why).
  bool SaveJobFile();

  // ---- The layout print options panel ("B" with layout tabs)
  // Opens the panel over the tab bar, or closes it when it is open.
  void ToggleLayoutPanel();
  void CloseLayoutPanel();
  [[nodiscard]] BatchLayoutPanel* LayoutPanel() const { return m_layoutPanel.get(); }
  // The panel's result (2 close, 33174 print its selected tabs), acted on a moment later.
  void PostLayoutPanelResult(int result);
  // The panel's timers, on the command's clock.
  void StartPanelTimer(unsigned id, int milliseconds) { StartTimer(id, milliseconds); }
  void StopPanelTimer(unsigned id) { StopTimer(id); }
  // The placement into the print keys of the configuration (and so of the current tab).
  void StorePlacement();
  // The current tab's print keys taken again: the device, the placement, the preview.
  void RefreshFromTabSettings();
  [[nodiscard]] double EffectivePrintScale() const { return m_placement.GetPrintScale(); }
  // The preview on white paper or on the view's own background.
  void SetPreviewWhiteBackground(bool on);
  [[nodiscard]] int RunCopies() const;
  void SetRunCopies(int copies);
  // The colour map's print order switch of the pair in use.
  [[nodiscard]] int UsePrintOrder() const { return m_settingsValues.usePrintOrder; }
  void SetUsePrintOrder(int on) { m_settingsValues.usePrintOrder = on; }
  // The user is asked to save the drawing when the command ends.
  void AskSaveAtEnd() { m_saveAtEnd = true; }
  [[nodiscard]] bool WillAskSaveAtEnd() const { return m_saveAtEnd; }

  // ---- The prompt bars' panes in print preview (Print3CommandPanes.cpp)
  // The print area again: centred and zoomed to all with "AlwaysCenter" on.
  void RecomputePrintArea();
  // Coming on with a colour-mapping colour map, "AllToBlack" goes off.
  void FlipUsePenTable();
  // Coming on, a colour-mapping colour map in use goes off.
  void FlipAllToBlack();
  void FlipUsePrinterSettings();
  // The colour map's print order switch of the run.
  void FlipUsePrintOrder();
  // "StampEnable", "PrintToFile" and "PrintPreview".
  void FlipStampEnable();
  void FlipPrintToFile();
  void FlipPrintPreview();
  // Coming on, the paper is centred and the view zoomed to all at once.
  void FlipAlwaysCenter();
  // The typed input emptied, then each letter typed as from the keyboard.
  // Driven from the bar, an entry taken goes back to the top, not to the menu.
  void TypeFromBar(const QString& letters, bool drivenFromBar = false);
  [[nodiscard]] bool IsDrivenFromBar() const { return m_drivenFromBar; }
  // What the panes show of the preview.
  [[nodiscard]] QString PrinterName() const;

  // A viewport's or reference's own objects in the colour map's print order
  // (the front groups, each colour in turn, those drawn last); false, and
  // ordered left alone, while no print order is in use.
  bool OrderObjectListForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) const;

  // ---- The plotter road (Print3CommandPlot.cpp)
  // The page area and texts of the plotter; with the dialog first the
  // plotter set-up, which may change the plot file.
  void PlotterSetup(bool withDialog);
  // Plots the current tab to the plotter's port or plot file now.
  void PlotCurrentTab();
  [[nodiscard]] const QString& GetPlotFilePath() const { return m_plotFilePath; }
  [[nodiscard]] QString FormatPlotterInfo() const;

protected:
  // The start both roads share; false when the command goes on.
  bool BeginCommand();
  // The plotter road's start: its settings file, plot file and set-up.
  bool BeginPlotCommand();
  bool m_plotMode = false;
  // The tabs counted at the start: the option line offers the tab prints.
  int m_drawingTabs = 1;
  int m_layoutTabs = 0;

private:
  void ReadDevice();
  void ComputePageMetrics();
  [[nodiscard]] CFRect DrawingExtents() const;
  void ApplyRotation();
  void RebuildOutline();
  void Redraw(bool zoomToPaper);
  void EnterOriginMode();
  void LeaveOriginMode(bool restore);
  void XorMovingOutline();
  // Stores the placement and gives back the environment; redraw when the view is still there.
  void EndPrintCommand(bool redraw);
  bool TopLetter(QChar letter);
  bool OptionsLetter(QChar letter);
  bool StampLetter(QChar letter);
  bool PdfLetter(QChar letter);
  bool SettingsLetter(QChar letter);
  bool ZoomLetter(QChar letter);
  void TakeValue(const QString& text);
  void BackOut();
  // Ends a handled text: the macro goes on unless the print delay holds it.
  void GoOnWithMacro();
  [[nodiscard]] QString FormatPrinterInfo() const;
  [[nodiscard]] QString ChooseOutputPath(bool& cancelled);
  // The page set-up's deferred actions, in their order, then the set-up again.
  void RunDialogActions();
  // The pair just read: its options, the colour map, the page again.
  void TakeLoadedPair();
  // The placement from the current tab's print keys.
  void PlaceFromTabSettings();
  // The record's parameters over the tab's own (when it overrides them).
  void ApplyTabRecord();
  // Enter with several tabs: the start question, then the list.
  void AskAndPrintTabs();
  // One step of the tab list; the end of it.
  void TabListStep();
  void EndTabList();
  // The current tab as one page or file of the list.
  void PrintListTab();
  // The panel's timers and its posted result.
  void OnLayoutPanelTimer(unsigned id);

  bool m_started = false;
  CPrinterDeviceSettings m_device;
  CPrintSettingsText m_settingsText;
  PrintSettingsValues m_settingsValues;
  CPrintPlacement m_placement;
  bool m_rotateOn = false;
  double m_angle = 0.0;
  QString m_paperText;
  QString m_printableText;
  QString m_setupText;
  QString m_drawingName;
  QString m_drawingPath;
  // The environment as it was at the start.
  int m_savedReferencePoints = 0;
  int m_savedConstructionPoints = 0;
  int m_savedManualEntryMode = 0;
  int m_savedRestrictCursor = 0;
  COLORREF m_savedBackground = 0;
  // Each tab's own window by tab index, as the view showed it before the
  // preview zoomed it: the tab the command started on and each one it entered.
  std::map<int, ViewWindow::SavedWindow> m_tabWindows;
  // The view each tab entered had kept (a view tab stores it in the drawing
  // file): leaving it under the preview's zoom must not change it.
  std::map<int, CFRect> m_tabViews;
  // Origin mode: the moving outline and where the paper was.
  bool m_originMode = false;
  CFPoint m_savedOrigin;
  CFPoint m_lastOrigin;
  int m_savedUsePenTable = 0;
  std::vector<CFPoint> m_movingOutline;
  CDrawObjectArray m_outline;
  // The PDF's own page (a printer keeps its page in its device record).
  QString m_pdfPaperName = QStringLiteral("Letter");
  bool m_pdfLandscape = false;
  bool m_pageSetUp = false;
  bool m_overwriteAll = false;
  bool m_ending = false;
  // A run is on: the progress lets waiting input through between objects,
  // and none of it may start another print or end the command under the run.
  bool m_running = false;
  bool m_fastRedraw = false;
  int m_printDelay = 0;
  bool m_printDelayOn = false;
  bool m_settingsChanged = false;
  // Set by the page set-up's buttons; run once it has closed.
  bool m_pendingLoad = false;
  bool m_pendingSave = false;
  bool m_pendingSaveUnderName = false;
  bool m_pendingLoadByName = false;
  bool m_pendingLoadColorMap = false;
  QString m_lastResult;
  // The current tab's batch record, and the tab list being printed.
  CBatchPrintSettings m_tabRecord;
  bool m_tabListPrinting = false;
  bool m_abortList = false;
  std::vector<int> m_tabList;
  std::size_t m_listPos = 0;
  int m_pass = 0;
  int m_passes = 1;
  int m_listCopies = 1;
  // The first tab of the list as it was asked for, current again after it.
  int m_listFirstTab = -1;
  // Each listed tab's PDF title, no two alike, while the list prints.
  std::map<int, QString> m_listTitles;
  int m_savedViewPdfMessage = 0;
  bool m_printSelection = false;
  std::unique_ptr<PdfDocumentRun> m_multiPdf;
  std::unique_ptr<BatchLayoutPanel> m_layoutPanel;
  int m_panelResult = 0;
  bool m_saveAtEnd = false;
  bool m_drivenFromBar = false;
  // The PDF page each tab was set up with while the command ran.
  struct TabPdfPage {
    QString paperName;
    bool landscape = false;
  };
  std::map<int, TabPdfPage> m_tabPdfPages;
  TabPdfPage m_startPdfPage{QStringLiteral("Letter"), false};

  QString m_plotFilePath;
};

// The print command on the command stack, also under a transparent command
// on top; null while none runs.
CPrint3Command* RunningPrintCommand();
// The main window's close box in print preview: when the print command
// consents, it and the commands above it are cancelled; false when it
// refused or none runs.
bool CancelPrintCommandIfConsenting();

// "PL": the print command on the plotter road.
class CPlotCommand : public CPrint3Command {
  DECLARE_SERIAL(CPlotCommand)

public:
  [[nodiscard]] bool Start() override;
};
