// The print command's life: start, the paper over the drawing, the print of
// the current tab, and the end that stores the placement and gives back the
// environment it changed.
#include "print/Print3Command.h"

#include "app/CDrawingTabs.h"
#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandView.h"
#include "commands/PrintSelectionFlag.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/RuntimeClass.h"
#include "util/UtilServices.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "commands/CommandTable.h"
#include "print/PenTableFile.h"
#include "print/PrintColorOrder.h"
#include "print/PrintCommandDialogs.h"
#include "util/CommandIds.h"
#include "print/PdfDocumentRun.h"
#include "print/PrintRun.h"
#include "print/PrintStamp.h"
#include "print/PrintTabColours.h"
#include "print/TabPrintTitle.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

// Runs the print preview and the plot preview as one command; CPlotCommand differs in its start
// and in m_plotMode. Settings go from the configuration into m_placement, which holds page, scale,
// rotation and origin; fitting, centring and origin mode change it, and both the outline and the
// print read it. The order counts: device, page metrics, rotation, then placement. The set-up
// dialog merely notes load and save requests, which RunDialogActions carries out later. What
// BeginCommand saves of the environment, EndPrintCommand gives back, whether a cancel or the
// destructor calls it.
IMPLEMENT_SERIAL(CPrint3Command, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPlotCommand, CPrint3Command, 1, ClassCategory::plain);

namespace {

// Without a printer the sheet is a letter page with quarter-inch margins.
constexpr CFPoint kPdfPaper{8.5, 11.0};
constexpr PrintMargins kPdfMargins{0.25, 0.25, 0.25, 0.25};
constexpr int kPdfResolution = 600;
constexpr int kOutlineDashed = 4;
// As many objects as the print run draws between two abort questions.
constexpr qint64 kObjectsPerAbortQuery = 256;

bool IsMetricUnit(int unit) {
  return unit >= 3 && unit <= 5;
}

QString SizeText(const CFPoint& inches, int unit) {
  const double factor = IsMetricUnit(unit) ? 25.4 : 1.0;
  return QStringLiteral("%1 x %2")
      .arg(QString::number(inches.x * factor, 'f', 2), QString::number(inches.y * factor, 'f', 2));
}

// The corners run round the rectangle from the bottom left. Callers join each corner to the next
// and the last to the first, so another order would draw the diagonals.
std::vector<CFPoint> RectCorners(const CFRect& r) {
  return {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
}

// The first free "name (n).pdf" beside the planned file.
QString FreeFileName(const QString& path) {
  const QFileInfo info(path);
  // With "Plan.pdf" and "Plan (1).pdf" present the answer is "Plan (2).pdf". The count has no
  // upper limit; a free name is what ends the loop.
  for (int n = 1;; ++n) {
    const QString candidate =
        info.dir().filePath(QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
    if (!QFileInfo::exists(candidate))
      return candidate;
  }
}

}  // namespace

CPrint3Command::CPrint3Command() = default;

// EndPrintCommand sets m_ending, so a command already cancelled is not ended twice. Passing false
// leaves out the steps that redraw, give windows back to the tabs or save the drawing.
CPrint3Command::~CPrint3Command() {
  // Going without a cancel (the program closing): the settings still come back.
  if (m_started && !m_ending)
    EndPrintCommand(false);
}

// BeginCommand uses the document without testing it, so a start without one has to be refused
// here.
bool CPrint3Command::PreStart() {
  DrawingDocument* document = GetDocument();
  if (document && document->GetDrawingLoopHost().IsViewportEditActive()) {
    ErrorBeep();
    ShowPromptMessage(QStringLiteral("[Printing not allowed when Editing Viewport]"));
    return false;
  }
  return document != nullptr;
}

bool CPrint3Command::Start() {
  // Set before BeginCommand, which reads it to decide on the device, the white background and the
  // tab record.
  m_plotMode = false;
  return BeginCommand();
}

bool CPlotCommand::Start() {
  m_plotMode = true;
  return BeginPlotCommand();
}

bool CPrint3Command::BeginCommand() {
  CConfiguration& configuration = *GetConfiguration();
  DrawingDocument& document = *GetDocument();
  // From here on OnCancel and the destructor will run EndPrintCommand. A command that never came
  // this far has saved nothing, and ending it would write unset values over the configuration.
  m_started = true;
  // The panes offer the printer's settings; the plotter has none of them.
  configuration.PrintPreviewSettings = m_plotMode ? 0 : 1;
  // The view the preview zooms is given back as it was at the end; a list
  // that leaves this tab under the preview's zoom must not make that its view.
  const int startTab = document.GetDrawingTabs().GetCurrentIndex();
  if (const auto* window = dynamic_cast<const ViewWindow*>(GetCommandView()))
    m_tabWindows[startTab] = window->SaveWindow();
  m_tabViews[startTab] = document.GetDrawingTabs().GetShownViewRect();
  // The frame shows the preview alone: no menu, tool bars or tool windows.
  Host().SetPrintMode(1);
  m_startPdfPage = {m_pdfPaperName, m_pdfLandscape};
  // A selection print: the highlighted objects, when there are any.
  m_printSelection = TakePrintSelectionFlag() && CSelectionSet::AnyHighlighted(document.GetCurrentObjectArray());
  // Only a print started by a macro waits, and only when a delay is set. EndPrintCommand clears
  // m_printDelayOn, so a command that ends early does not hold the macro up.
  if (IsMacroStarted() && configuration.PrintDelay > 0) {
    m_printDelay = configuration.PrintDelay;
    m_printDelayOn = true;
    StartTimer(kPrintDelayTimer, kPrintDelayTickMs);
  }
  m_drawingName = document.GetDrawingName();
  // Counted as at least one, so a document that reports no drawing tabs is still treated as having
  // one to print.
  m_drawingTabs = std::max(1, document.GetDrawingTabs().CountDrawingTabs());
  m_layoutTabs = document.GetDrawingTabs().CountLayoutTabs();
  m_drawingPath = document.GetPathName();
  if (!configuration.PlotPath.isEmpty())
    QDir().mkpath(configuration.PlotPath);

  // The environment the preview changes, given back at the end.
  m_savedReferencePoints = configuration.ReferencePoints;
  m_savedConstructionPoints = configuration.ConstructionPoints;
  m_savedManualEntryMode = configuration.ManualEntryMode;
  m_savedRestrictCursor = configuration.RestrictCursor;
  m_savedBackground = configuration.BackgroundColor;
  // The overrides come after all the saved copies. Made earlier, they would be saved in place of
  // the user's values and EndPrintCommand would give back the preview's settings.
  configuration.ReferencePoints = 0;
  configuration.ConstructionPoints = 0;
  configuration.ManualEntryMode = 1;
  configuration.RestrictCursor = 0;
  configuration.RubberBand = 1;
  if (!m_plotMode && configuration.PreviewWhiteBackground)
    configuration.BackgroundColor = RGB(255, 255, 255);

  if (!m_plotMode)
    ReadDevice();
  // The page is worked out between device and placement: it asks the printer that ReadDevice
  // settled on, and the fitting or centring that follows measures against the page handed to
  // m_placement here.
  ComputePageMetrics();

  PlaceFromTabSettings();
  if (m_drawingTabs > 1 && !m_plotMode) {
    m_tabRecord = document.GetDrawingTabs().GetBPS(document.GetDrawingTabs().GetCurrentIndex());
    ApplyTabRecord();
  }
  if (!m_plotMode)
    RefreshPrintTabColours(document.GetDrawingTabs(), configuration, CPrintSettingsFiles());
  Redraw(false);
  return false;
}

// A stored scale of 0 or less means there is no placement to take up: the rotation stays off and
// the drawing is fitted. With scale 0.5, Fit off and origin (2, 3), the paper goes to (2, 3) when
// Rotate90 is 0, but is centred when it is 1, and the stored origin is then not used.
void CPrint3Command::PlaceFromTabSettings() {
  CConfiguration& configuration = *GetConfiguration();
  m_angle = configuration.RotateAng;
  m_rotateOn = false;
  m_placement.SetPrintScale(1.0);
  m_placement.PlacePaper({0.0, 0.0});
  if (configuration.PrintScale > 0.0) {
    m_placement.SetPrintScale(configuration.PrintScale);
    configuration.LastPrintOriginX = configuration.PrintOriginX;
    configuration.LastPrintOriginY = configuration.PrintOriginY;
    m_rotateOn = configuration.Rotate90 != 0;
  }
  // Needed before any placing, because Fit and Center measure the drawing through the rotation
  // held in m_placement.
  ApplyRotation();
  if (configuration.Fit || configuration.PrintScale <= 0.0) {
    Fit();
  } else {
    configuration.Fit = 0;
    if (m_rotateOn)
      Center();
    else
      PlaceAt({configuration.PrintOriginX, configuration.PrintOriginY});
  }
  m_lastOrigin = m_placement.GetOrigin();
}

void CPrint3Command::ReadDevice() {
  const CConfiguration& configuration = *GetConfiguration();
  const PrinterSystem& system = GetPrinterSystem();
  // Emptied first, so that margins from a pair read earlier do not stay in force when no pair is
  // read this time.
  m_settingsText.Clear();
  if (configuration.UsePrinterSettings && !configuration.PrinterSettingsName.isEmpty()) {
    // The pair is read into the command; what changes during the print
    // stays here until the user saves it.
    CPrintSettingsFiles files;
    files.ReadPrintSettingsPair(configuration.PrinterSettingsName, m_device, m_settingsText, m_settingsValues,
                                system);
  }
  // A settings pair can name a printer that is not installed here; the default printer then takes
  // its place. If that leaves an empty name, IsPdfOutput answers true and the print goes to a PDF.
  if (!m_device.HasDeviceBlock() || !system.PrinterNames().contains(m_device.GetDefaultPrinterDevice()))
    m_device.UseDefaultPrinter(system);
  // The file dialogs' titles name it.
  GetConfiguration()->PrinterDevice = IsPdfOutput() ? QStringLiteral("PDF") : m_device.GetDefaultPrinterDevice();
}

// PDF is either the user's choice, through PrintToFile, or the fallback when the device has no
// name or is not among the installed printers. PageSetup tells the two apart so that the fallback
// is not stored as a choice.
bool CPrint3Command::IsPdfOutput() const {
  const QString device = m_device.GetDefaultPrinterDevice();
  return GetSettingValues()->PrintToFile != 0 || device.isEmpty() ||
         !GetPrinterSystem().PrinterNames().contains(device);
}

// The end iterator stands both for "no list is printing" and for "this tab is not in the list", so
// a single test falls back to the tab's own title in either case. A title "Plan" gives "Plan.pdf"
// in the PlotPath folder.
QString CPrint3Command::GetPdfPath() const {
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  // A tab of a list takes the list's title, which no other tab of it shares.
  const auto listed = m_tabListPrinting ? m_listTitles.find(current) : m_listTitles.end();
  const QString title = listed != m_listTitles.end() ? listed->second : TabPrintTitle(tabs, current);
  return QDir(GetSettingValues()->PlotPath).filePath(title + QStringLiteral(".pdf"));
}

void CPrint3Command::ComputePageMetrics() {
  // A plot returns before m_device is asked for anything, since BeginCommand does not read a
  // device in plot mode.
  if (m_plotMode) {
    PlotterSetup(false);
    return;
  }
  PrintMargins margins = m_settingsText.hasMargins ? m_settingsText.margins : PrintMargins{};
  CFPoint paper = kPdfPaper;
  QString device = QStringLiteral("PDF");
  // A printer that cannot report its page is handled like PDF output. Paper and margins are both
  // set anew in this branch, as the failed call was handed them to fill.
  if (IsPdfOutput() || !m_device.GetMarginsAndPaperSize(GetPrinterSystem(), margins, paper)) {
    paper = kPdfPaper;
    if (const QPageSize size = PageSizeFromKey(m_pdfPaperName); size.isValid()) {
      const QSizeF inches = size.size(QPageSize::Inch);
      paper = {inches.width(), inches.height()};
    }
    // Paper sizes are taken as portrait, so landscape swaps the sides: 8.5 by 11 becomes 11 by
    // 8.5. A paper name that gives no valid size leaves the letter page to be turned.
    if (m_pdfLandscape)
      paper = {paper.y, paper.x};
    margins = kPdfMargins;
  } else {
    device = m_device.GetDefaultPrinterDevice();
  }
  m_placement.SetPage(paper, margins);
  const int unit = GetSettingValues()->Unit;
  m_paperText = SizeText(paper, unit);
  m_printableText = SizeText(m_placement.GetPrintableSize(), unit);
  m_setupText = QStringLiteral("     ---     page-set[U]p: < %1  **  Paper size: %2 >").arg(device, m_paperText);
  // Once a page set-up has been confirmed every blank of the text turns into a dot, those inside
  // the printer name and the paper size included.
  if (m_pageSetUp)
    m_setupText.replace(QLatin1Char(' '), QLatin1Char('.'));
}

void CPrint3Command::PageSetup() {
  // Asked once and kept. The choices below can change the device or PrintToFile, yet the paper and
  // orientation that come back belong to the kind of output the dialog was opened for.
  const bool pdf = IsPdfOutput();
  CConfiguration& configuration = *GetConfiguration();
  PrintPageChoice page;
  page.device = pdf ? QString() : m_device.GetDefaultPrinterDevice();
  page.paperName = pdf ? m_pdfPaperName : m_device.GetPaperName();
  page.landscape = pdf ? m_pdfLandscape : m_device.IsLandscape();
  page.colorMapName = configuration.PenTableName.trimmed();
  page.useColorMap = configuration.UsePenTable != 0;
  // The callback holds a reference to the local page. It copies UsePenTable back because accepting
  // the map editor switches the map on; with a stale page value the comparison further down would
  // take that for a request to switch it off.
  page.editColorMap = [this, &page](bool makeNew) {
    EditColorMap(makeNew);
    page.useColorMap = GetConfiguration()->UsePenTable != 0;
  };
  page.colorMapNames = ColorMapList();
  page.printToFile = configuration.PrintToFile != 0;
  // True when PDF is the fallback and not the user's choice. PrintToFile is then left alone after
  // the dialog, so a printer that becomes available later is used again.
  page.printToFileFixed = !page.printToFile && pdf;
  page.usePrinterSettings = configuration.UsePrinterSettings != 0;
  page.settingsNames = PrinterSettingsList();
  page.settingsName = configuration.PrinterSettingsName.trimmed();
  page.settingsModified = m_settingsChanged;
  const bool confirmed = GetPrintCommandDialogs().PageSetup(page);
  // Dropped as soon as the dialog is done with it, because it refers to this call's own page and
  // command.
  page.editColorMap = nullptr;
  if (!confirmed)
    return;
  m_settingsChanged = true;
  // Another map picked is read when the map is in use.
  const QString colorMap = page.colorMapName.trimmed();
  const bool mapPicked = colorMap != configuration.PenTableName.trimmed();
  if (mapPicked)
    configuration.PenTableName = colorMap;
  if (mapPicked ? page.useColorMap : page.useColorMap != (configuration.UsePenTable != 0))
    UseColorMap(page.useColorMap);
  // Loading by name is left out here because LoadPrinterSettings switches the settings on itself.
  // Handling the switch as well would first load a pair now and then another one from
  // RunDialogActions.
  if (page.usePrinterSettings != (configuration.UsePrinterSettings != 0) &&
      page.action != PrintPageChoice::Action::kLoadByName)
    UsePrinterSettings(page.usePrinterSettings);
  // Nothing is loaded or saved while the dialog's answer is still being applied. Each action
  // leaves a flag, and the timer started below lets RunDialogActions act on it after this method
  // has returned.
  switch (page.action) {
    case PrintPageChoice::Action::kNone:
      break;
    case PrintPageChoice::Action::kLoadFromFile:
      m_pendingLoad = true;
      break;
    case PrintPageChoice::Action::kSaveToFile:
      m_pendingSave = true;
      break;
    case PrintPageChoice::Action::kSaveUnderName:
      m_pendingSaveUnderName = true;
      break;
    case PrintPageChoice::Action::kLoadByName:
      if (!page.settingsName.trimmed().isEmpty()) {
        configuration.SetPrinterSettingsName(page.settingsName.trimmed());
        m_pendingLoadByName = true;
      }
      break;
    case PrintPageChoice::Action::kLoadColorMap:
      m_pendingLoadColorMap = true;
      break;
  }
  if (page.action != PrintPageChoice::Action::kNone)
    StartTimer(kDialogActionsTimer, kDialogActionsMs);
  if (pdf) {
    m_pdfPaperName = page.paperName;
    m_pdfLandscape = page.landscape;
  } else {
    m_device.SetPaperName(page.paperName);
    m_device.SetOrientation(page.landscape ? 2 : 1);
  }
  if (!page.printToFileFixed)
    configuration.PrintToFile = page.printToFile ? 1 : 0;
  // Clearing hasMargins is what makes ComputePageMetrics start from default margins instead of
  // those of the settings text.
  if (page.resetMargins) {
    m_settingsText.margins = {};
    m_settingsText.hasMargins = false;
  }
  GetConfiguration()->Landscape = page.landscape ? 1 : 0;
  // Set before ComputePageMetrics, which reads it when it builds the set-up text.
  m_pageSetUp = true;
  // A set-up that reopens colours the tabs when it finally closes.
  if (page.action == PrintPageChoice::Action::kNone)
    RefreshPrintTabColours(GetDocument()->GetDrawingTabs(), configuration, CPrintSettingsFiles());
  ComputePageMetrics();
  Redraw(false);
}

// Switching off changes just the flag; the table stays loaded. Switching on reads the table again
// from its file, so it must not be used merely to refresh the preview after an edit.
void CPrint3Command::UseColorMap(bool on) {
  CConfiguration& configuration = *GetConfiguration();
  configuration.UsePenTable = on ? 1 : 0;
  if (on) {
    PenTableSwitches& switches = CurrentPenTableSwitches();
    // Starts at 1 and is copied back after the load, so the load's outcome decides whether the map
    // stays in use. LoadColorMapFromDialog reads its success from that same flag.
    int use = 1;
    bool reported = false;
    QString message;
    LoadPenTable(configuration.PenTableName.trimmed(), configuration.GetColorMapFolder(), configuration.PenTable,
                 switches, use, reported, &message);
    if (!message.isEmpty())
      ShowMessageBox(message, MB_OK | MB_ICONWARNING);
    configuration.UsePenTable = use;
    // A colour map that maps colours and "all to black" exclude each other, so the black switch
    // gives way. EditColorMap keeps the same rule.
    if (configuration.UsePenTable != 0 && switches.mapColors != 0)
      configuration.AllToBlack = 0;
  }
  Redraw(false);
}

bool CPrint3Command::EditColorMap(bool makeNew) {
  CConfiguration& configuration = *GetConfiguration();
  if (makeNew && !configuration.PenTable.empty()) {
    // Both No and Cancel leave the table as it was; only Yes lets it be emptied.
    if (ShowMessageBox(QStringLiteral("Are you sure you want to Clear Out the current Color Map?"),
                       MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
      return false;
    configuration.PenTable.clear();
  }
  // The map editor is offered just the colours of objects that can be seen: erased ones and those
  // on hidden layers are left out. The array holds plain pointers to objects the document owns.
  CDrawObjectPtrArray shown;
  for (const auto& object : GetDocument()->GetCurrentObjectArray()) {
    if (!object->IsErased() && GetDocument()->IsLayerDisplayed(object->GetLayer()))
      shown.Add(object.get());
  }
  if (!GetPrintCommandDialogs().EditColorMap(CollectPrintColors(shown)))
    return false;
  configuration.UsePenTable = 1;
  if (CurrentPenTableSwitches().mapColors != 0)
    configuration.AllToBlack = 0;
  Redraw(false);
  return true;
}

void CPrint3Command::UsePrinterSettings(bool on) {
  GetConfiguration()->UsePrinterSettings = on ? 1 : 0;
  // Marked as changed before the load, because TakeLoadedPair clears the mark on success. If there
  // is no name to load, the mark stays and the set-up shows the settings as modified.
  m_settingsChanged = true;
  if (on)
    LoadPrinterSettings(true);
}

QStringList CPrint3Command::ColorMapList() {
  // The single blank is the entry for no map: PageSetup trims the name it gets back, which leaves
  // it empty.
  QStringList names{QStringLiteral(" ")};
  for (const QFileInfo& info : QDir(GetConfiguration()->GetColorMapFolder())
                                   .entryInfoList({QStringLiteral("*.gpt")}, QDir::Files, QDir::Name))
    names.append(info.completeBaseName());
  return names;
}

QStringList CPrint3Command::PrinterSettingsList() const {
  QStringList names = CPrintSettingsFiles().ListPrintSettingsNames();
  names.append(QStringLiteral(" "));
  return names;
}

// By name it takes the pair named in the configuration; otherwise it asks with a file dialog.
// Until a name is settled nothing in the configuration changes, so the early returns leave the
// current settings in force.
bool CPrint3Command::LoadPrinterSettings(bool byName) {
  CConfiguration& configuration = *GetConfiguration();
  CPrintSettingsFiles files;
  QString name = configuration.PrinterSettingsName.trimmed();
  if (!byName) {
    QDir().mkpath(files.Folder());
    FileDialogRequest request;
    request.title = QStringLiteral("Load  ( Device: %1 )").arg(configuration.PrinterDevice);
    request.filter = QStringLiteral("Printer Settings (*.prb)|*.prb;*.prb||");
    request.defaultExtension = QStringLiteral("prb");
    request.initialFolder = files.Folder();
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return false;
    // A pair is its two files in the folder: one picked elsewhere would be
    // read from the folder under its name, another pair or none.
    const QFileInfo chosen(answer.paths.first());
    if (QDir(chosen.absolutePath()) != QDir(files.Folder())) {
      ShowMessageBox(QStringLiteral("Printer settings are loaded from the printer settings folder:\n%1")
                         .arg(QDir::toNativeSeparators(files.Folder())),
                     MB_OK | MB_ICONWARNING);
      return false;
    }
    name = chosen.completeBaseName();
  }
  if (name.isEmpty())
    return false;
  configuration.SetPrinterSettingsName(name);
  // ReadDevice reads a pair only while this switch is on and a name is set, so both have to be in
  // place before it is called.
  configuration.UsePrinterSettings = 1;
  // What the pair's text does not say stays as it is.
  m_settingsValues.TakeFrom(configuration);
  m_device.m_reload = true;
  ReadDevice();
  TakeLoadedPair();
  return true;
}

void CPrint3Command::TakeLoadedPair() {
  CConfiguration& configuration = *GetConfiguration();
  m_settingsValues.ApplyTo(configuration);
  // Set again after ApplyTo, so that the switch is on whatever the pair's values have put into the
  // configuration.
  configuration.UsePrinterSettings = 1;
  configuration.PrinterDevice = m_device.GetDefaultPrinterDevice();
  if (!IsPdfOutput())
    configuration.Landscape = m_device.IsLandscape() ? 1 : 0;
  // The pair may name another map than the one in memory, so a map in use is read again.
  if (configuration.UsePenTable != 0)
    UseColorMap(true);
  m_settingsChanged = false;
  ComputePageMetrics();
  // The page may have a new size and new margins, so the paper is placed again at the origin it
  // already had.
  m_placement.PlacePaper(m_placement.GetOrigin());
  Redraw(false);
}

bool CPrint3Command::SavePrinterSettings(bool underCurrentName) {
  CConfiguration& configuration = *GetConfiguration();
  CPrintSettingsFiles files;
  QString name = configuration.PrinterSettingsName.trimmed();
  if (!underCurrentName) {
    QDir().mkpath(files.Folder());
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Save  ( Device: %1 )").arg(configuration.PrinterDevice);
    request.filter = QStringLiteral("Printer Settings (*.prb)|*.prb;*.prb||");
    request.defaultExtension = QStringLiteral("prb");
    request.initialFolder = files.Folder();
    request.initialFileName = name;
    const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
    if (!answer.accepted || answer.paths.isEmpty())
      return false;
    // Only the base name of the answer counts. Choosing "A3.prb" in some other folder still writes
    // the pair A3 in the settings folder, which is why the question about replacing looks there
    // and not at the chosen path.
    name = QFileInfo(answer.paths.first()).completeBaseName();
    const QString prb = QDir(files.Folder()).filePath(name + QStringLiteral(".prb"));
    if (QFileInfo::exists(prb) &&
        ShowMessageBox(QStringLiteral("%1.prb already exists.\nDo you want to replace it?").arg(name),
                       MB_YESNO | MB_ICONWARNING) != IDYES)
      return false;
  }
  if (name.isEmpty())
    return false;
  QString error;
  m_settingsValues.TakeFrom(configuration);
  // Zero means the pair was written. The configuration takes the new name and the changed mark is
  // cleared only after that, so a failed save leaves both as they were.
  if (files.WritePrintSettingsPair(name, m_device, m_settingsText, m_settingsValues, &error) != 0) {
    ShowMessageBox(error, MB_OK | MB_ICONWARNING);
    return false;
  }
  configuration.SetPrinterSettingsName(name);
  m_settingsChanged = false;
  return true;
}

bool CPrint3Command::LoadColorMapFromDialog() {
  CConfiguration& configuration = *GetConfiguration();
  FileDialogRequest request;
  request.title = QStringLiteral("Load Color Map");
  request.filter = QStringLiteral("Pen Table Files (*.gpt)|*.gpt||");
  request.defaultExtension = QStringLiteral("GPT");
  request.initialFileName = QStringLiteral("*.GPT");
  request.initialFolder = configuration.GetColorMapFolder();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  configuration.PenTableName = answer.paths.first();
  UseColorMap(true);
  m_settingsChanged = true;
  // The load can switch the map off again, so the flag is asked here rather than taken for
  // granted.
  return configuration.UsePenTable != 0;
}

// All flags are taken and cleared before any action runs, because PageSetup at the end may set new
// ones for the next round. A further tick with nothing pending does not open the set-up again.
void CPrint3Command::RunDialogActions() {
  const bool load = std::exchange(m_pendingLoad, false);
  const bool save = std::exchange(m_pendingSave, false);
  const bool saveUnderName = std::exchange(m_pendingSaveUnderName, false);
  const bool loadByName = std::exchange(m_pendingLoadByName, false);
  const bool loadColorMap = std::exchange(m_pendingLoadColorMap, false);
  if (load)
    LoadPrinterSettings(false);
  if (save)
    SavePrinterSettings(false);
  if (saveUnderName)
    SavePrinterSettings(true);
  if (loadByName)
    LoadPrinterSettings(true);
  if (loadColorMap)
    LoadColorMapFromDialog();
  // Answered or cancelled, the set-up comes back.
  if (load || save || saveUnderName || loadByName || loadColorMap)
    PageSetup();
}

// The result is already turned by the current rotation, ready to be fitted or centred. A selection
// print measures the highlighted objects that are not erased, not the whole drawing.
CFRect CPrint3Command::DrawingExtents() const {
  CFRect extents = GetDocument()->GetExtents();
  if (m_printSelection) {
    extents = CFRect();
    for (const auto& object : GetDocument()->GetCurrentObjectArray()) {
      if (object->IsHighlighted() && !object->IsErased())
        extents.UnionRect(object->Extents());
    }
  }
  // An empty drawing or selection counts as a unit square, so that fitting has a width and a
  // height to work with.
  if (extents.IsEmpty())
    extents = CFRect(0.0, 0.0, 1.0, 1.0);
  return m_placement.RotatedExtents(extents);
}

// ---- Placement

void CPrint3Command::Fit() {
  CConfiguration& configuration = *GetConfiguration();
  // The scale is stored only if fitting succeeded; otherwise the earlier one stays. The Fit flag
  // is set in both cases.
  if (m_placement.FitToPaper(DrawingExtents()))
    configuration.PrintScale = m_placement.GetPrintScale();
  configuration.Fit = 1;
  RebuildOutline();
}

void CPrint3Command::Center() {
  m_placement.CenterOnPaper(DrawingExtents());
  RebuildOutline();
}

bool CPrint3Command::SetScale(double scale) {
  // A scale the placement refuses leaves the configuration and the outline untouched. An accepted
  // one ends fitting, since the two contradict each other.
  if (!m_placement.SetPrintScale(scale))
    return false;
  GetConfiguration()->PrintScale = scale;
  GetConfiguration()->Fit = 0;
  RebuildOutline();
  return true;
}

void CPrint3Command::PlaceAt(const CFPoint& origin) {
  m_placement.PlacePaper(origin);
  RebuildOutline();
}

// Hands over the drawing's unturned extents. DrawingExtents would not do, since its result has
// already passed through the rotation that is being set here.
void CPrint3Command::ApplyRotation() {
  CFRect extents = GetDocument()->GetExtents();
  if (extents.IsEmpty())
    extents = CFRect(0.0, 0.0, 1.0, 1.0);
  m_placement.SetRotation(m_rotateOn, m_angle, extents);
}

void CPrint3Command::ToggleRotation() {
  m_rotateOn = !m_rotateOn;
  ApplyRotation();
  // The stored origin belonged to the drawing as it lay before the turn, so the paper is centred
  // on the turned drawing.
  Center();
  Redraw(false);
}

void CPrint3Command::StepRotation(int quarters) {
  const double turn = 2.0 * M_PI;
  // std::fmod keeps the sign of its first operand, so a step back from 0 gives -π/2, and adding a
  // full turn makes it 3π/2. The stored angle thus stays from 0 up to, but not including, 2π.
  double angle = std::fmod(m_angle + quarters * M_PI / 2.0, turn);
  if (angle < 0.0)
    angle += turn;
  // A full turn of quarter steps comes back to the very angle it started from.
  const double nearest = std::round(angle / (M_PI / 2.0)) * (M_PI / 2.0);
  // Rounding can leave four quarter steps a hair below 2π; the nearest quarter is then the full
  // turn, which is stored as 0. An angle such as 0.3 is far from any quarter and is kept.
  if (std::abs(angle - nearest) < 1e-12)
    angle = nearest >= turn ? 0.0 : nearest;
  m_angle = angle;
  GetConfiguration()->RotateAng = angle;
  m_rotateOn = true;
  ApplyRotation();
  Center();
  Redraw(false);
}

// ---- The outline

std::vector<CFPoint> CPrint3Command::OutlineCorners(bool paper) const {
  // True asks for the whole sheet, false for the area within it that is printed.
  std::vector<CFPoint> corners = RectCorners(paper ? m_placement.GetPaperRect() : m_placement.GetPrintedArea());
  if (!m_placement.IsRotated())
    return corners;
  // The objects print turned by the rotation; over the drawing as it lies the
  // paper is shown turned back.
  const CFTransform back = InverseTransform(m_placement.GetRotation());
  for (CFPoint& p : corners) {
    CFPoint q;
    TransformPoint(q, p, back);
    p = q;
  }
  return corners;
}

void CPrint3Command::RebuildOutline() {
  m_outline.DeleteAll();
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  // The lines go on a layer that is displayed; on a hidden one the outline could vanish with it.
  const int layer = document->GetFirstDisplayedLayer();
  const COLORREF color = GetSettingValues()->BackgroundColor == RGB(255, 255, 255) ? RGB(0, 0, 0)
                                                                                   : RGB(255, 255, 255);
  // The first pass draws the printed area dashed, the second the sheet in solid lines. The colour
  // is black on a white background and white on any other.
  for (int paper = 0; paper < 2; ++paper) {
    const std::vector<CFPoint> corners = OutlineCorners(paper != 0);
    for (std::size_t i = 0; i < corners.size(); ++i)
      m_outline.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % corners.size()], layer, color, 0,
                                            paper ? 0 : kOutlineDashed));
  }
  // Fast redraw leaves the objects out: their box shows where they lie.
  const CFRect box = document->GetExtents();
  if (m_fastRedraw && !box.IsEmpty()) {
    const CFPoint corners[] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
    for (std::size_t i = 0; i < 4; ++i)
      m_outline.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], layer, color, 0, 0));
  }
}

void CPrint3Command::Redraw(bool zoomToPaper) {
  // "Always centre" holds whatever placed the paper: a new scale, a turn, a pair.
  if (GetSettingValues()->AlwaysCenter && !m_originMode)
    m_placement.CenterOnPaper(DrawingExtents());
  // Comes after the centring, which may have moved the paper, and before the zoom, which measures
  // that paper.
  RebuildOutline();
  if (CommandView* view = GetCommandView()) {
    // The paper, and unless asked for the paper alone the drawing with it.
    CFRect area;
    for (const CFPoint& p : OutlineCorners(true))
      area.AddPoint(p);
    const CFRect all = GetDocument()->GetExtents();
    if (!zoomToPaper && !all.IsEmpty())
      area.UnionRect(all);
    // Leaves a border of a twentieth of the longer side: an area 20 wide and 10 high is inflated
    // by 1.
    area.Inflate(std::max(area.Width(), area.Height()) * 0.05);
    view->ZoomToWorldRect(area);
  }
}

void CPrint3Command::OnViewWillRepaint() {
  CCommand::OnViewWillRepaint();
  // A repaint wipes the moving outline from the view. If its corners were kept, the next erase
  // would XOR them onto a clean picture and leave lines behind.
  m_movingOutline.clear();
}

void CPrint3Command::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  // In origin mode the moving outline takes the place of this one, and while the command ends no
  // outline is to be painted any more.
  if (m_originMode || m_outline.GetSize() == 0 || m_ending)
    return;
  CConfiguration& configuration = *GetConfiguration();
  // The outline keeps its own look whatever the print's widths and pens.
  const double multiplier = configuration.LineWidthMultiplier;
  const int penTable = configuration.UsePenTable;
  // Changed just for this one call and given back straight after it, so that the drawing itself
  // keeps its widths and pens. Leaving early between the two would leave the user's settings
  // altered.
  configuration.LineWidthMultiplier = 1.0;
  configuration.UsePenTable = 0;
  GetDocument()->DrawObjects(m_outline, dc, nullptr, DrawParams());
  configuration.LineWidthMultiplier = multiplier;
  configuration.UsePenTable = penTable;
}

// ---- Origin mode

void CPrint3Command::EnterOriginMode() {
  CConfiguration& configuration = *GetConfiguration();
  m_lastOrigin = m_placement.GetOrigin();
  // Kept for LeaveOriginMode, which puts the paper back here when asked to restore.
  m_savedOrigin = m_placement.GetOrigin();
  // Given back by LeaveOriginMode, or by EndPrintCommand if the command ends while the origin is
  // still being placed.
  m_savedUsePenTable = configuration.UsePenTable;
  configuration.UsePenTable = 0;
  m_originMode = true;
  m_optionLetters = QStringLiteral("O");
  m_movingOutline.clear();
  // The fixed outline leaves the picture; the moving one follows the cursor.
  PostRedraw(Host());
}

void CPrint3Command::LeaveOriginMode(bool restore) {
  // Must come before the paper moves or the view repaints, while the lines on the screen still
  // match the stored corners.
  EraseRubberBand();
  m_originMode = false;
  m_optionLetters.clear();
  GetConfiguration()->UsePenTable = m_savedUsePenTable;
  if (restore)
    m_placement.PlacePaper(m_savedOrigin);
  RebuildOutline();
  PostRedraw(Host());
}

// Drawing the same lines a second time with XOR removes them, so one routine both shows and erases
// the outline. That works only if corners and colour have not changed in between.
void CPrint3Command::XorMovingOutline() {
  if (m_movingOutline.size() < 2)
    return;
  if (CommandView* view = GetCommandView()) {
    const COLORREF contrast = GetSettingValues()->BackgroundColor == RGB(255, 255, 255) ? RGB(0, 0, 0)
                                                                                        : RGB(255, 255, 255);
    for (std::size_t i = 0; i < m_movingOutline.size(); ++i)
      view->XorLine(m_movingOutline[i], m_movingOutline[(i + 1) % m_movingOutline.size()], contrast);
  }
}

void CPrint3Command::EraseRubberBand() {
  XorMovingOutline();
  m_movingOutline.clear();
}

bool CPrint3Command::IsPointStep() const {
  return m_optionLetters.isEmpty() || m_optionLetters == QLatin1String("O");
}

// The old outline is erased with its own corners before new ones are computed. Only the printed
// area follows the cursor; the sheet's border is not drawn during the move.
void CPrint3Command::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_originMode)
    return;
  EraseRubberBand();
  m_placement.PlacePaper(point);
  m_movingOutline = OutlineCorners(false);
  XorMovingOutline();
}

CCommandResult CPrint3Command::OnPointInput(const CFPoint& point) {
  // The first point merely starts origin mode and the second one places the paper. While "always
  // centre" is on, the first has no effect.
  if (!m_originMode) {
    if (m_optionLetters.isEmpty() && !GetSettingValues()->AlwaysCenter)
      EnterOriginMode();
    return {};
  }
  EraseRubberBand();
  m_placement.PlacePaper(point);
  LeaveOriginMode(false);
  // Left on, the next Redraw would centre the paper and undo the point just given.
  GetConfiguration()->AlwaysCenter = 0;
  return {};
}

// ---- Output

QString CPrint3Command::ChooseOutputPath(bool& cancelled) {
  cancelled = false;
  QString path = GetPdfPath();
  if (!QFileInfo::exists(path) || m_overwriteAll)
    return path;
  // Overwriting keeps the path and renaming takes a free name beside it. Cancelling leaves the
  // switch and returns an empty path with the flag set, so callers have to test the flag before
  // using the path. Once m_overwriteAll is set, this question is no longer reached.
  switch (GetPrintCommandDialogs().AskFileExists(path, m_overwriteAll)) {
    case PrintCommandDialogs::FileExists::kOverwrite:
      return path;
    case PrintCommandDialogs::FileExists::kRename:
      return FreeFileName(path);
    case PrintCommandDialogs::FileExists::kCancel:
      break;
  }
  cancelled = true;
  return {};
}

void CPrint3Command::PrintCurrentTab() {
  const CTemp::Saver<bool> running(&m_running);
  m_running = true;
  const Settings& settings = *GetSettingValues();
  DrawingDocument& document = *GetDocument();
  // Asked once, so that the path, the progress job and the choice of print routine agree with each
  // other.
  const bool pdf = IsPdfOutput();
  QString path;
  if (pdf) {
    bool cancelled = false;
    path = ChooseOutputPath(cancelled);
    // The file question comes before BeginProgress, so a cancel here has no progress display to
    // close.
    if (cancelled) {
      m_lastResult = QStringLiteral("Print cancelled");
      ShowPromptMessage(m_lastResult);
      return;
    }
  }
  const QString stamp = BuildPrintStampText(settings, m_drawingPath.isEmpty() ? m_drawingName : m_drawingPath,
                                            m_placement.GetPrintScale(), QDateTime::currentDateTime());
  PrintProgressJob job;
  job.device = pdf ? QStringLiteral("PDF") : m_device.GetDefaultPrinterDevice();
  job.drawing = m_drawingName;
  job.file = path;
  job.copies = m_device.GetCopies();
  job.objects = document.GetCurrentObjectArray().GetSize();
  PrintCommandDialogs& dialogs = GetPrintCommandDialogs();
  const std::function<bool(qint64)> progress = dialogs.BeginProgress(job);
  qint64 polled = 0;
  // The count is an estimate that stops at the total: 600 objects report 256, 512, 600 and then
  // 600 again. An empty progress function never aborts. The lambda refers to locals, so it must
  // not outlive this call.
  const PrintAbortQuery abort = [&progress, &polled, &job] {
    // The run asks once per chunk of objects.
    polled = std::min(job.objects, polled + kObjectsPerAbortQuery);
    return progress && progress(polled);
  };
  PrintRunResult result;
  if (pdf) {
    PrintRunOptions options;
    options.selectionOnly = m_printSelection;
    result = PrintToPdf(document, m_placement, path, kPdfResolution, abort, stamp, options);
  } else {
    QPrinter printer(QPrinter::HighResolution);
    m_device.ApplyToPrinter(printer);
    PrintRunOptions options;
    options.copies = m_device.GetCopies();
    options.selectionOnly = m_printSelection;
    result = PrintToPrinter(document, m_placement, printer, abort, stamp, options);
  }
  // Closed before any result is shown, whether the run succeeded, failed or was aborted.
  dialogs.EndProgress();
  m_lastResult = result.message;
  // A finished PDF gets its own message if the user wants one; other successes and an abort go to
  // the prompt line, and only a real failure raises a box.
  if (result.ok && pdf && settings.ViewPDFMessage)
    dialogs.ShowPdfFinished(path, result.message);
  else if (result.ok || result.aborted)
    ShowPromptMessage(result.message);
  else
    ShowMessageBox(result.message, MB_OK | MB_ICONWARNING);
}

// ---- The end

void CPrint3Command::OnCancel() {
  // The ending runs before the base class cancels, since it still needs the host, the view and the
  // document. The second flag keeps it from running twice.
  if (m_started && !m_ending)
    EndPrintCommand(true);
  CCommand::OnCancel();
}

void CPrint3Command::EndPrintCommand(bool redraw) {
  // Set first, so that OnViewPaint draws no outline and neither OnCancel nor the destructor starts
  // the ending again.
  m_ending = true;
  GetConfiguration()->PrintPreviewSettings = 0;
  Host().SetPrintMode(0);
  KillTimers();
  m_layoutPanel.reset();
  // A list cut short: its first tab is current again, as after a whole one.
  if (std::exchange(m_tabListPrinting, false) && redraw)
    SelectPrintTab(m_listFirstTab);
  m_listTitles.clear();
  // The macro no longer waits for the delay: the command's end lets it go on.
  m_printDelayOn = false;
  if (redraw)
    EraseRubberBand();
  CConfiguration& configuration = *GetConfiguration();
  // Origin mode has switched the pen table off. It has to be given back before the configuration
  // is copied into the "Default" record below, or that record would say the map is unused.
  if (m_originMode) {
    configuration.UsePenTable = m_savedUsePenTable;
    m_originMode = false;
  }
  m_outline.DeleteAll();
  // The placement is stored for PlaceFromTabSettings to take up at the next start. A scale of 0 or
  // less is stored together with Fit, in line with how that method reads it.
  configuration.PrintOriginX = m_placement.GetOrigin().x;
  configuration.PrintOriginY = m_placement.GetOrigin().y;
  configuration.PrintScale = m_placement.GetPrintScale();
  configuration.Rotate90 = m_rotateOn ? 1 : 0;
  if (configuration.PrintScale <= 0.0)
    configuration.Fit = 1;
  configuration.ReferencePoints = m_savedReferencePoints;
  configuration.ConstructionPoints = m_savedConstructionPoints;
  configuration.ManualEntryMode = m_savedManualEntryMode;
  configuration.RestrictCursor = m_savedRestrictCursor;
  // The environment is back in place before "Default" is written and before the drawing may be
  // saved, so neither picks up the preview's temporary values.
  configuration.BackgroundColor = m_savedBackground;
  // The pairs the user did not save stay as they are on disk: only the
  // command's copy of them changed, and another copy of the program may
  // have written them meanwhile. "Default" records the printer last used.
  if (!m_plotMode && m_device.HasDeviceBlock()) {
    CPrintSettingsText record = m_settingsText;
    m_settingsValues.TakeFrom(configuration);
    CPrintSettingsFiles().WritePrintSettingsPair(QStringLiteral("Default"), m_device, record, m_settingsValues);
  }
  // Taking the maps out leaves the members empty, so these windows cannot be given back a second
  // time.
  const std::map<int, ViewWindow::SavedWindow> windows = std::exchange(m_tabWindows, {});
  const std::map<int, CFRect> views = std::exchange(m_tabViews, {});
  if (redraw) {
    // Every tab the preview showed gets its own window back: the current one
    // now, the others when they are entered; before any save writes them.
    CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
    const int current = tabs.GetCurrentIndex();
    for (const auto& [index, window] : windows) {
      // The current tab is handled after the loop through the view itself. An index that no longer
      // fits the tab list is passed over.
      if (index == current || index < 0 || index >= tabs.GetCount())
        continue;
      CTabSettings& record = tabs.GetTabRecord(index, true);
      const auto view = views.find(index);
      record.RememberView(view != views.end() ? view->second : record.GetSavedView(), window);
    }
    const auto own = windows.find(current);
    if (auto* view = dynamic_cast<ViewWindow*>(GetCommandView()); view && own != windows.end())
      view->RestoreWindow(own->second);
  }
  // "Save Print Options": the tabs' keys live in the drawing, which the user saves now.
  if (m_saveAtEnd && redraw) {
    m_saveAtEnd = false;
    // Marks the drawing as modified before the host is asked to save its modified tabs, as new
    // print options alone may not have marked it.
    GetDocument()->SetModifiedFlag(true);
    Host().SaveModifiedTabs();
  }
  if (!redraw)
    return;
  PostRedraw(Host());
}

// Both rows belong to one family, but only the print command has a place in the File menu, with
// the print key; the plot command is listed with its names alone.
constexpr CommandRow kPrintCommandsRows[] = {
    WithMenu({"DP", CommandIds::kDP, RUNTIME_CLASS(CPrint3Command), "Print", "Print/Plot"},
             {FrameMenu::kFile, 2, 10, "&Print...", MenuCheck{}, MenuKey::kPrint}),
    {"PL", CommandIds::kPL, RUNTIME_CLASS(CPlotCommand), "Plot", "Print/Plot"},
};
COMMAND_FAMILY(PrintCommands, CommandSet::kMain, kPrintCommandsRows)
