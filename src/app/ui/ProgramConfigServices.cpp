// The settings store's services answered by the main frame, the view and the
// current document.
#include "app/ui/ProgramConfigServices.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "app/ui/PromptBars.h"
#include "config/CConfiguration.h"
#include "controls/CWarningDialog.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/XStatusBar.h"
#include "formats/ui/CDWGReportDlg.h"
#include "platform/MessageBoxService.h"
#include "print/PrintPlotFile.h"
#include "print/PrinterSettingsAlias.h"
#include "settings/commands/SessionLog.h"
#include "app/ui/DigitizerSession.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "util/ui/UserMessages.h"

#include <QApplication>
#include <QCoreApplication>

// Answers the requests of the settings store by handing each one to the part of the program that
// can act on it: the frame, the view, the session log, the current document, the field-to-finish
// settings, the printer files or the digitizer. The class adds no data of its own; frame, view and
// document are looked up again at each call. Where one of them is missing, the request is dropped
// or answered with false, null, 0, -1 or an empty text, so callers have to expect these values.
void ProgramConfigServices::MessageBeep(unsigned /*beepType*/) {
  QApplication::beep();
}

// update() only schedules a paint, so several calls in a row cost one repaint when control returns
// to the event loop.
void ProgramConfigServices::RepaintView() {
  if (CVantroView* view = GetCurrentView())
    view->update();
}

bool ProgramConfigServices::MainWindowExists() {
  return GetMainFrame() != nullptr;
}

// The main frame stands for the command processor here, so this gives the same answer as
// MainWindowExists.
bool ProgramConfigServices::CommandProcessorExists() {
  return GetMainFrame() != nullptr;
}

void ProgramConfigServices::WriteRunLog(const QString& text) {
  GetSessionLog().Write(text);
}

// Without a frame the request is lost: nothing stores it to start the timer later.
void ProgramConfigServices::StartFrameTimer(int id, int milliseconds) {
  if (CMainFrame* frame = GetMainFrame())
    frame->StartTimer(id, milliseconds);
}

bool ProgramConfigServices::ShowWarningDialog(const QString& text, int& style) {
  return RunWarningDialog(text, style, GetMainFrame());
}

void ProgramConfigServices::ShowSettingsMessage(const QString& text) { ShowMessageBox(text, MB_OK); }

bool ProgramConfigServices::AskSwitchLinetypeFile(const QString& question) { return AskYesNo(question); }

bool ProgramConfigServices::ShowConversionReport(const QString& report, const QString& logPath,
                                                 const QString& drawingPath) {
  // The result is true whatever happens in the dialog, so a caller cannot learn from it what the
  // user did there.
  RunDWGReportDialog(report, logPath, drawingPath);
  return true;
}

namespace {

XStatusBar* StatusPaneBar() {
  CMainFrame* frame = GetMainFrame();
  return frame ? frame->PromptBars().Bar(0) : nullptr;
}

}  // namespace

// A missing bar and a bar without panes both give an empty text, the same as a pane that is empty.
QString ProgramConfigServices::StatusPaneText() {
  const XStatusBar* bar = StatusPaneBar();
  return bar && bar->GetCount() > 0 ? bar->GetPaneText(0) : QString();
}

void ProgramConfigServices::SetStatusPaneText(const QString& text) {
  XStatusBar* bar = StatusPaneBar();
  if (!bar || bar->GetCount() == 0)
    return;
  bar->SetPaneText(0, text);
  // repaint() draws at once. update() would wait for the event loop, which does not run during a
  // long load, and the new text would not be seen.
  bar->repaint();
}

// Input held back here is not lost: Qt delivers it the next time events are processed without the
// flag. Timers and queued calls do run, so a caller must leave its data in a state they can meet.
void ProgramConfigServices::RepaintWaitingWindows() {
  // Paint and timer events only: a command typed or clicked now would run on
  // a drawing the import is still filling.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

LayerTableAccess* ProgramConfigServices::CurrentLayerTable() {
  DrawingDocument* document = GetCurrentDocument();
  return document ? &document->GetLayerTable() : nullptr;
}

// Tabs count from 0: with 3 tabs, 0 to 2 are accepted, while -1 and 3 give null. The check has to
// come before GetLayerTableOf, whose result is a reference and cannot say "none".
LayerTableAccess* ProgramConfigServices::TabLayerTable(int tab) {
  DrawingDocument* document = GetCurrentDocument();
  if (!document || tab < 0 || tab >= document->GetDrawingTabs().GetCount())
    return nullptr;
  return &document->GetLayerTableOf(tab);
}

// 0 stands for an empty drawing as well as for no drawing.
int ProgramConfigServices::CurrentObjectCount() {
  DrawingDocument* document = GetCurrentDocument();
  return document ? document->GetObjectCount() : 0;
}

// -1 means that there is no document; it must not be used as a layer number.
int ProgramConfigServices::LoadTargetLayer() {
  DrawingDocument* document = GetCurrentDocument();
  return document ? document->GetLoadLayer() : -1;
}

// The value goes into the shared field-to-finish settings, not into the configuration passed in.
// The leading :: is needed because this method hides the free function of the same name.
void ProgramConfigServices::SetFieldToFinishKey(CConfiguration& /*configuration*/, const QString& key,
                                                const QString& value) {
  ::SetFieldToFinishKey(GetFieldToFinishSettings(), key, value);
}

// The text is appended, so what `out` already holds stays in front of it.
void ProgramConfigServices::WriteFieldToFinishKeys(CConfiguration& configuration, QString& out) {
  out += FieldToFinishKeysText(GetFieldToFinishSettings());
  RegisterFieldToFinishKeys(configuration, GetFieldToFinishSettings());
}

// Built on the first call and the same object from then on, so the reference may be kept while the
// program runs.
ProgramConfigServices& GetProgramConfigServices() {
  static ProgramConfigServices services;
  return services;
}

void ProgramConfigServices::ReadPrintPlotFile(CConfiguration& configuration, const QString& path) {
  ReadPlotterSettings(configuration, path, true);
}

void ProgramConfigServices::WritePrintPlotFile(CConfiguration& configuration) {
  // A file that cannot be written costs only the plotter set-up; the
  // configuration's own save has already said whether it went through.
  ::WritePrintPlotFile(configuration, PrintPlotFilePath(configuration));
}

// The alias is applied to the configuration even when there is no frame. The frame's text changes
// only if the call reports success, as `pair` may otherwise hold nothing to show.
void ProgramConfigServices::ApplyPrinterSettingsAlias(CConfiguration& configuration) {
  QString pair;
  if (::ApplyPrinterSettingsAlias(configuration, configuration.GetPrinterSettingsFolder(), &pair))
    if (CMainFrame* frame = GetMainFrame())
      frame->SetPrinterAliasText(pair);
}

bool ProgramConfigServices::TabletPresent() { return DigitizerServices::TabletPresent(); }
void ProgramConfigServices::SetTabletContext(bool on) { DigitizerServices::SetTabletContext(on); }
// The menu list is taken to exist exactly when a tablet is present.
bool ProgramConfigServices::DigitizerMenuListExists() { return DigitizerServices::TabletPresent(); }
void ProgramConfigServices::WriteDigitizerMenus(QString& out) { DigitizerServices::WriteMenus(out); }
// The array references fix the sizes at 3 and 4: an array of another length does not compile.
void ProgramConfigServices::SetDigitizerMenuArea(int number, const int (&values)[3], const double (&area)[4]) {
  DigitizerServices::SetMenuArea(number, values, area);
}
void ProgramConfigServices::LoadDigitizerMenuFile(const QString& name) { DigitizerServices::LoadMenuFile(name); }
