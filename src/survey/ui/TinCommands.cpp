/*
 * Builds a triangulated surface from the selection, or rebuilds the surface that a selected face
 * belongs to, and adds the new faces in one transaction. Start chooses the route from the command
 * id and the presence of a surface face. Both routes take their style from the surface settings,
 * poll Escape while calculating and leave the drawing alone until the calculation is finished.
 * Whatever the outcome, the selection then goes to the macro list and loses its highlight.
 */
#include "survey/ui/TinCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "entities/CDrawObject.h"
#include "entities/TerrainFaces.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/ui/SurfaceSettingsDialog.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

IMPLEMENT_SERIAL(CSelectionTINCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace tin_commands_detail {


// Overlap test on extents with the limits included, so merely touching is enough: for a box from x
// 0 to 10, an object starting at x 10 is still taken. Breaklines or borders that run along the
// edge of a surface are therefore found.
bool ExtentsTouch(const CDrawObject& object, const CFRect& box) {
  CFRect r;
  object.GetExtents(r);
  return r.left <= box.right && r.right >= box.left && r.bottom <= box.top && r.top >= box.bottom;
}

// The messages every build ends with; false when it was cancelled.
bool ReportBuild(const SurfaceTinReport& report) {
  if (report.cancelled) {
    tv::MessageBox(QStringLiteral("TIN Calculation Canceled."), MB_OK);
    return false;
  }
  // Unenforced breaklines only cause a warning; the result is still true and the faces are added.
  WarnUnenforcedBreaklines(report);
  return true;
}

// The returned function keeps a reference to the caller's counter, so that variable must outlive
// the build call that polls it.
SurfaceCancel EscapePoll(int& escape) {
  return [&escape] {
    CheckEscape(escape);
    return escape != 0;
  };
}

}  // namespace tin_commands_detail
}  // namespace

bool CSelectionTINCommand::Start() {
  if (GetDocument() == nullptr || !GetSelectedObjects(m_objects))
    return true;
  if (GetCommandId() == CommandIds::kDotS12) {
    // The first surface face in selection order decides which surface is rebuilt, and the rest of
    // the selection is not used. Without any face, ".S12" builds from the selection with the
    // stored settings and shows no dialog, unlike ".S1".
    for (CDrawObject* object : m_objects.Objects()) {
      if (IsSurfaceFace(*object)) {
        Rebuild(object);
        EndSelection();
        return true;
      }
    }
    Build(false);
  } else {
    Build(true);
  }
  EndSelection();
  return true;
}

void CSelectionTINCommand::EndSelection() {
  SetMacroEntityList(m_objects);
  ClearUsedSelection(*this, m_objects);
}

// Erased objects lose their highlight too but do not enlarge the redrawn area. If nothing was
// highlighted, or the command has no view, no redraw takes place.
void ClearUsedSelection(const CCommand& command, const CDrawObjectPtrArray& objects) {
  CDrawObjectPtrArray shown;
  for (CDrawObject* object : objects.Objects()) {
    if (!object->IsHighlighted())
      continue;
    object->SetHighlighted(false);
    if (!object->IsErased())
      shown.Add(object);
  }
  if (CommandView* view = command.GetCommandView(); view != nullptr && !shown.IsEmpty())
    view->RedrawWorldRect(DrawingDocument::GetObjectsExtents(shown));
}

void CSelectionTINCommand::Build(bool askSettings) {
  using namespace tin_commands_detail;
  DrawingDocument* document = GetDocument();
  if (askSettings) {
    CSurfaceSettingsDlg settings(document);
    if (!settings.Ask())
      return;
  }
  CDrawObjectArray faces;
  int escape = 0;
  SurfaceTinReport report;
  {
    // The inner block ends the wait cursor before any message box opens. The style is read here,
    // after the dialog has stored its values.
    WaitCursor wait;
    report = BuildSurfaceTinFromSelection(faces, m_objects, SurfaceStyleFromSettings(), EscapePoll(escape));
  }
  if (!ReportBuild(report))
    return;
  // Faces that repeat ones already in the drawing are dropped from the new set. If that empties
  // it, the check below returns before a transaction is opened.
  if (const int removed = RemoveFacesRepeatingDrawing(faces, document->GetObjectArray(), report); removed > 0)
    tv::MessageBox(removed == 1 ? QStringLiteral("%1 duplicate surface was not added to the drawing.").arg(removed)
                                : QStringLiteral("%1 duplicate surfaces were not added to the drawing.").arg(removed),
                   MB_OK);
  if (faces.IsEmpty())
    return;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(faces);
  change.Commit();
}

void CSelectionTINCommand::Rebuild(CDrawObject* face) {
  using namespace tin_commands_detail;
  DrawingDocument* document = GetDocument();
  // The rebuild takes its points from the corners of all faces connected to the picked one, not
  // from point objects. Their extents, returned in box, then limit which breaklines and borders
  // are used.
  const std::vector<CDrawObject*> old = ConnectedSurfaceFaces(face, LiveSurfaceFaces(document->GetObjectArray()));
  CFRect box;
  const std::vector<Point3D> points = CollectFaceVertices(old, box);
  CDrawObjectPtrArray breaklines;
  CDrawObjectPtrArray border;
  for (const auto& slot : document->GetObjectArray()) {
    CDrawObject* object = std::to_address(slot);
    if (object->IsErased() || !ExtentsTouch(*object, box))
      continue;
    // The breakline flag is tested first, so an object carrying both flags counts only as a
    // breakline.
    if (object->IsBreakline())
      breaklines.Add(object);
    else if (object->IsTinBorder())
      border.Add(object);
  }
  CSurfaceSettingsDlg settings(document);
  if (!settings.Ask())
    return;
  CDrawObjectArray faces;
  int escape = 0;
  SurfaceTinReport report;
  {
    WaitCursor wait;
    report = BuildSurfaceTinFromBorder(faces, points, breaklines, border, SurfaceStyleFromSettings(),
                                       EscapePoll(escape));
  }
  if (!ReportBuild(report))
    return;
  // The old faces are erased only once the new ones exist, so cancelling the dialog or the
  // calculation keeps the old surface. Erasing and adding share one transaction, so they belong to
  // a single change.
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : old) {
    object->SetHighlighted(false);
    change.Erase(object);
  }
  change.Add(faces);
  change.Commit();
}

void WarnUnenforcedBreaklines(const SurfaceTinReport& report) {
  if (report.unenforcedSegments > 0)
    tv::MessageBox(QStringLiteral("%1 breakline segment(s) cross other breaklines and could not be made edges of "
                                  "the surface; the faces around them follow the points only.")
                       .arg(report.unenforcedSegments),
                   MB_OK | MB_ICONWARNING);
}

constexpr CommandRow kTinCommandsRows[] = {
    {".S1", CommandIds::kDotS1, RUNTIME_CLASS(CSelectionTINCommand)},
    {".S12", CommandIds::kDotS12, RUNTIME_CLASS(CSelectionTINCommand)},
};
COMMAND_FAMILY(TinCommands, CommandSet::kSurvey, kTinCommandsRows)
