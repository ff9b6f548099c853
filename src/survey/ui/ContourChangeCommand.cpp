// The contour change command.
#include "survey/ui/ContourChangeCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QLabel>

IMPLEMENT_SERIAL(CSelectionContourChangeCommand, CCommand, 1, ClassCategory::plain);

namespace {


// Erased objects and those without a contour interface are ruled out before IsContour is asked, so
// the pointer is not null there.
bool IsLiveContour(const CDrawObject* object) {
  return object && !object->IsErased() && object->AsContour() && object->AsContour()->IsContour();
}

}  // namespace

CContourChangeDlg::CContourChangeDlg(QWidget* parent) : CContourSettingsDlg(0.0, 0.0, CFRect(), parent) {
  setWindowTitle(QStringLiteral("Change Contour Properties"));
}

void CContourChangeDlg::UpdateControls() {
  // The base update runs first, so the states set below are the ones that remain.
  CContourSettingsDlg::UpdateControls();
  DisableItem(1284, 1);
  for (const int id : {1303, 1283, 1223, 1291, 1224})
    HideItem(id);
  // With only major contours selected there is no ordinary contour to describe, so those fields
  // are locked.
  if (!m_hasOrdinary) {
    CheckButton(1284, 1);
    for (const int id : {1520, 1521, 1201, 1457})
      DisableItem(id, 1);
  }
}

void CContourChangeDlg::UpdateStatus() {
  if (auto* status = qobject_cast<QLabel*>(Item(1330)))
    status->clear();
}

CSingleContourChangeDlg::CSingleContourChangeDlg(QWidget* parent) : CContourChangeDlg(parent) {
  setWindowTitle(QStringLiteral("Change Single Contour Properties"));
}

void CSingleContourChangeDlg::UpdateControls() {
  CContourChangeDlg::UpdateControls();
  SetItemText(1283, QStringLiteral("  Elev:"));
  SetItemText(1291, QStringLiteral("  Elev:"));
  const int shown[2][2] = {{1291, 1224}, {1283, 1223}};
  // The base call has just hidden both pairs, and one comes back: 1283 and 1223 for an ordinary
  // contour, 1291 and 1224 for a major one.
  for (const int id : shown[m_hasOrdinary ? 1 : 0])
    UnhideItem(id);
  DisableItem(m_hasOrdinary ? 1223 : 1224, 0);
}

// A positive elevation such as 37.5 stays as typed; zero or less becomes 1.0.
void CSingleContourChangeDlg::ReconcileIntervals() {
  // The field is an elevation here: no multiple of the interval.
  if (m_majorInterval <= 0.0)
    m_majorInterval = 1.0;
}

// The dialog's answers are read from the global settings, so a copy is taken here and the
// destructor puts it back. The change therefore lasts only as long as the command.
CSelectionContourChangeCommand::CSelectionContourChangeCommand()
    : m_savedSettings(std::make_unique<Settings>(*GetSettingValues())) {}

CSelectionContourChangeCommand::~CSelectionContourChangeCommand() {
  static_cast<Settings&>(*GetSettingValues()) = *m_savedSettings;
}

bool CSelectionContourChangeCommand::Start() {
  // Objects already in the list are used as they are; the selection is asked for just when it is
  // empty.
  if (m_objects.IsEmpty() && !GetSelectedObjects(m_objects))
    return true;
  if (!m_objects.IsEmpty())
    ChangeContours();
  return true;
}

bool CSelectionContourChangeCommand::ChangeContours() {
  CDrawObject* ordinary = nullptr;
  CDrawObject* major = nullptr;
  for (CDrawObject* object : m_objects.Objects()) {
    if (!IsLiveContour(object))
      continue;
    // The slot is a reference to one of the two pointers, so one comparison serves both kinds. The
    // lowest level of each kind wins: majors at 50 and 25 with an ordinary contour at 30 leave 25
    // and 30. On a tie the first one stays.
    CDrawObject*& slot = IsMajorContour(*object) ? major : ordinary;
    if (slot == nullptr || GetContourLevel(*object) < GetContourLevel(*slot))
      slot = object;
  }
  if (ordinary == nullptr && major == nullptr)
    return false;

  CDrawObject* reference = major ? major : ordinary;
  const double referenceInterval = GetContourInterval(*reference);
  // Counts all selected objects, so one contour picked together with a line is not treated as
  // single.
  const bool single = m_objects.GetSize() == 1;
  std::unique_ptr<CContourChangeDlg> owned =
      single ? std::make_unique<CSingleContourChangeDlg>() : std::make_unique<CContourChangeDlg>();
  CContourChangeDlg& dialog = *owned;
  dialog.SetTemplateContours(ordinary, major);
  dialog.SetHasOrdinaryTemplate(ordinary != nullptr);
  if (single) {
    // The elevation field starts at the contour's level (its interval when the level is 0 or below).
    const double level = GetContourLevel(*reference);
    // A contour at level 120 starts the field at 120; one at level 0 with an interval of 5 starts
    // it at 5.
    const double start = level > 0.0 ? level : referenceInterval;
    (major ? dialog.m_majorInterval : dialog.m_interval) = start;
  }
  if (DrawingDocument* document = GetDocument()) {
    QStringList fonts;
    document->GetAvailableFontNames(fonts);
    dialog.SetFontNames(fonts);
  }
  dialog.SetLayerTable(GetLayerTable());
  if (!dialog.Ask())
    return false;

  const Settings& c = *GetSettingValues();
  const ContourAttributes current;
  // Opened after the dialog is accepted, so cancelling leaves no change behind.
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : m_objects.Objects()) {
    if (!IsLiveContour(object))
      continue;
    // The edits go to a clone, which Modify then takes over in exchange for the original object.
    std::unique_ptr<CDrawObject> copy = object->Clone();
    const bool isMajor = IsMajorContour(*copy);
    copy->SetLayer(c.IndexContourLayer);
    copy->SetColorIndex(isMajor ? c.MajorContourColor : c.IndexContourColor);
    copy->SetWidth(isMajor ? c.MajorContourLineWidth : c.IndexContourLineWidth);
    ContourAttributes own;
    const bool hasOwn = GetContourLabel(*copy, own);
    ContourAttributes labels = current;
    // Label positions survive only if the contour has its own, at least one is stored and they
    // were not placed automatically.
    if (!hasOwn || own.labelPositions.empty() || copy->AsContour()->HasAutomaticLabels()) {
      // Laid out again at the new spacing when next drawn.
      labels.labelPositions.clear();
      labels.labelsPlaced = 0;
      labels.showLabels = c.LabelContours;
    } else {
      labels.labelPositions = own.labelPositions;
      labels.showLabels = 1;
      labels.labelsPlaced = 1;
    }
    // A single contour takes the elevation from the settings field of its kind; several contours
    // each keep their own level.
    const double level =
        single ? (isMajor ? c.MajorContourLevel : c.IndexContourLevel) : GetContourLevel(*copy);
    copy->AsContour()->SetCurveFit(1, level, c.IndexContourIsCurve != 0, c.ContourTension, &labels);
    // The dialog field held an elevation, so the interval read before the dialog is put back.
    if (single)
      SetContourInterval(*copy, referenceInterval);
    change.Modify(object, std::move(copy));
  }
  change.Commit();
  // Read after the commit, so the macro's entity list receives the changed contours.
  SetMacroEntityList(change.GetAdded());
  return true;
}

constexpr CommandRow kContourChangeCommandsRows[] = {
    {".S7", CommandIds::kDotS7, RUNTIME_CLASS(CSelectionContourChangeCommand)},
};
COMMAND_FAMILY(ContourChangeCommands, CommandSet::kSurvey, kContourChangeCommandsRows)
