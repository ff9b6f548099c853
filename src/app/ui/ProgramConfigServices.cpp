// The settings store's services answered by the main frame, the view and the
// current document.
#include "app/ui/ProgramConfigServices.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "controls/CWarningDialog.h"
#include "formats/ui/CDWGReportDlg.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"

#include <QApplication>

void ProgramConfigServices::MessageBeep(unsigned /*beepType*/) {
  QApplication::beep();
}

void ProgramConfigServices::RepaintView() {
  if (CVantroView* view = GetCurrentView())
    view->update();
}

bool ProgramConfigServices::MainWindowExists() {
  return GetMainFrame() != nullptr;
}

void ProgramConfigServices::StartFrameTimer(int id, int milliseconds) {
  if (CMainFrame* frame = GetMainFrame())
    frame->StartTimer(id, milliseconds);
}

bool ProgramConfigServices::ShowWarningDialog(const QString& text, int& style) {
  return RunWarningDialog(text, style, GetMainFrame());
}

bool ProgramConfigServices::ShowConversionReport(const QString& report, const QString& logPath,
                                                 const QString& drawingPath) {
  RunDWGReportDialog(report, logPath, drawingPath);
  return true;
}

LayerTableAccess* ProgramConfigServices::CurrentLayerTable() {
  CVantroDoc* document = GetCurrentDocument();
  return document ? &document->GetLayerTable() : nullptr;
}

LayerTableAccess* ProgramConfigServices::TabLayerTable(int tab) {
  CVantroDoc* document = GetCurrentDocument();
  if (!document || tab < 0 || tab >= document->GetDrawingTabs().GetCount())
    return nullptr;
  return &document->GetLayerTableOf(tab);
}

int ProgramConfigServices::CurrentObjectCount() {
  CVantroDoc* document = GetCurrentDocument();
  return document ? document->GetObjectCount() : 0;
}

int ProgramConfigServices::LoadTargetLayer() {
  CVantroDoc* document = GetCurrentDocument();
  return document ? document->GetLoadLayer() : -1;
}

void ProgramConfigServices::SetFieldToFinishKey(CConfiguration& /*configuration*/, const QString& key,
                                                const QString& value) {
  ::SetFieldToFinishKey(GetFieldToFinishSettings(), key, value);
}

void ProgramConfigServices::WriteFieldToFinishKeys(CConfiguration& configuration, QString& out) {
  out += FieldToFinishKeysText(GetFieldToFinishSettings());
  RegisterFieldToFinishKeys(configuration, GetFieldToFinishSettings());
}

ProgramConfigServices& GetProgramConfigServices() {
  static ProgramConfigServices services;
  return services;
}
