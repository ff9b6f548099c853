/*
 * Follows the cursor with an elevation readout and turns clicks into spot elevation objects. Mouse
 * moves and clicks share one lookup, which tries surface faces first and curves second; a move
 * passes the height to the dialog, a click stores the 3D point in m_last and places from there.
 * The command owns the dialog, reads the choices from it at each placement and destroys it on
 * cancel.
 */
#include "survey/ui/SpotElevationCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/terrain/volumes/SpotElevations.h"
#include "survey/ui/SpotElevationDlg.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CSpotElevationCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The pick tolerance (screen inches) of the search for a curve under the cursor.
constexpr double kCurvePickTolerance = 0.05;

}  // namespace

CSpotElevationCommand::CSpotElevationCommand() = default;
CSpotElevationCommand::~CSpotElevationCommand() = default;

// Field to Finish settings are read afresh from their file, since the placement takes its marker
// name and label style from them. The last point is reset before the dialog can be used.
bool CSpotElevationCommand::Start() {
  ReadFieldToFinishSettings(GetFieldToFinishSettings(), FieldToFinishFilePath());
  m_last = {};
  m_dialog = std::make_unique<CSpotElevationDlg>(*this);
  m_dialog->show();
  return false;
}

// The dialog's own closing paths end here too, through the cancel they post, so this is where the
// window goes away.
void CSpotElevationCommand::OnCancel() {
  m_dialog.reset();
  CCommand::OnCancel();
}

// Returns false without a document, and also without a view when no face was hit. A face wins over
// a curve at the same place.
bool CSpotElevationCommand::FindElevationAtPoint(const CFPoint& point, Point3D& found) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return false;
  if (FindSurfaceFaceAt(document->GetCurrentObjectArray(), document->GetLayerTable(), point, found) !=
      nullptr)
    return true;
  CommandView* view = GetCommandView();
  if (view == nullptr)
    return false;
  CDrawObject* curve = nullptr;
  {
    Settings& settings = *GetSettingValues();
    // Narrows the shared pick tolerance for this one search; the inner scope ends right after it,
    // so the saver puts the user's value back before the curve is evaluated.
    const CTemp::Saver<double> tolerance(&settings.Tolerance);
    settings.Tolerance = kCurvePickTolerance;
    curve = view->FindObject(point, {EntityType::kLine, EntityType::kComplexCurve, EntityType::kArc});
  }
  return curve != nullptr && ElevationOnCurveAt(*curve, point, found);
}

void CSpotElevationCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  Point3D found;
  const bool hit = FindElevationAtPoint(point, found);
  // A miss shows 0, which the readout does not tell apart from a true elevation of 0.
  if (m_dialog)
    m_dialog->SetElevation(hit ? found.z : 0.0);
}

CCommandResult CSpotElevationCommand::OnPointInput(const CFPoint& point) {
  Point3D found;
  if (!FindElevationAtPoint(point, found)) {
    tv::MessageBox(QStringLiteral("3D object not found."), MB_OK);
    return {};
  }
  // Stored on a hit alone, so a failed click leaves the previous point in place.
  m_last = found;
  PlaceSpotElevation();
  return {};
}

void CSpotElevationCommand::PlaceSpotElevation() {
  const Settings& settings = *GetSettingValues();
  SpotElevationChoices choices{settings.SpotElevPoint != 0, settings.SpotElevLabel != 0,
                               settings.SpotElevMarker != 0};
  // The dialog's current state overrides the stored settings, and reading it writes them back as
  // well.
  if (m_dialog)
    choices = m_dialog->ReadChoices();
  const FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  // Loaded before the objects are made, because the marker refers to its definition by name.
  if (choices.marker && !f2f.ElevMarkerName.isEmpty())
    EnsureComponentDefinition(f2f.ElevMarkerName);
  CDrawObjectArray made;
  MakeSpotElevationObjects(m_last, choices, f2f, settings.ShowUnits != 0, made);
  // With nothing chosen no transaction is opened, so no empty undo step arises.
  if (made.IsEmpty())
    return;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(made);
  change.Commit();
  CloseEditScope();
}

void CSpotElevationCommand::EnsureComponentDefinition(const QString& name) {
  DrawingDocument* document = GetDocument();
  // A definition already in the drawing is kept and the file is not read again.
  if (document == nullptr || document->FindComponentDefinition(name) != nullptr)
    return;
  // A missing file leaves the placement naming a definition the drawing lacks.
  document->LoadComponentDefinition(name, GetSettingValues()->ComponentPath);
}

constexpr CommandRow kSpotElevationCommandsRows[] = {
    {"/ELEV", CommandIds::kSlashELEV, RUNTIME_CLASS(CSpotElevationCommand), "Spot Elevation", "Tessaline"},
};
COMMAND_FAMILY(SpotElevationCommands, CommandSet::kSurvey, kSpotElevationCommandsRows)
