// The contour command's action.
#include "survey/ui/ContourCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "survey/ui/CContourSettingsDlg.h"
#include "survey/ui/TinCommands.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

#include <QCoreApplication>

// Turns the selected terrain faces into contour lines and puts them into the drawing as one
// undoable change. Start gathers the selection, opens the settings dialog with the elevation range
// of the faces and goes on to CreateContours, or straight to Regenerate for ".S13". CreateContours
// lets RunContourPasses fill a list of its own and opens a transaction only when that list is
// complete. The passes read intervals and styles from the shared settings, so the dialog has to be
// answered before they run.
IMPLEMENT_SERIAL(CSelectionContourCommand, CCommand, 1, ClassCategory::plain);

namespace {


struct SelectedFaces {
  std::vector<CDrawObject*> faces;
  // Spans the corners of the accepted faces; stays invalid when no selected object is a live face
  // with a triangle.
  Box3D box;
  CFRect extents;
};

SelectedFaces FacesOf(const CDrawObjectPtrArray& objects) {
  SelectedFaces out;
  for (CDrawObject* object : objects.Objects()) {
    if (object == nullptr || object->IsErased())
      continue;
    const SurfaceFaceView face = object->AsSurfaceFace();
    if (!face || !face.HasTriangle())
      continue;
    out.faces.push_back(object);
    out.extents.UnionRect(object->Extents());
    for (const Point3D& p : face.corners)
      out.box.AddPoint(p);
  }
  return out;
}

}  // namespace

bool CSelectionContourCommand::Start() {
  if (m_objects.IsEmpty() && !GetSelectedObjects(m_objects))
    return true;
  if (m_objects.IsEmpty())
    return true;
  if (GetCommandId() == CommandIds::kDotS13) {
    Regenerate();
    return true;
  }
  const SelectedFaces selected = FacesOf(m_objects);
  // An invalid box has no usable corners, so the dialog then gets the elevation range 0 to 0.
  const bool empty = !selected.box.IsValid();
  CContourSettingsDlg dialog(empty ? 0.0 : selected.box.GetMin().z, empty ? 0.0 : selected.box.GetMax().z,
                             selected.extents);
  if (DrawingDocument* document = GetDocument()) {
    QStringList fonts;
    document->GetAvailableFontNames(fonts);
    dialog.SetFontNames(fonts);
    dialog.SetDocument(document);
  }
  dialog.SetLayerTable(GetLayerTable());
  if (!dialog.Ask()) {
    ClearUsedSelection(*this, m_objects);
    return true;
  }
  CreateContours();
  ClearUsedSelection(*this, m_objects);
  // The new contours were added from a list of their own: the entity list ends empty.
  GetMacroProcessor().SetEntityListFromArray(CDrawObjectPtrArray());
  return true;
}

bool CSelectionContourCommand::CreateContours() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return false;
  const WaitCursor wait;
  const SelectedFaces selected = FacesOf(m_objects);

  std::vector<CDrawObject*> contours;
  for (const auto& object : document->GetObjectArray()) {
    if (!object->IsErased() && object->AsContour() && object->AsContour()->IsContour()) {
      object->SetHighlighted(false);
      contours.push_back(object.get());
    }
  }
  const std::vector<CDrawObject*> replaced = ContoursTouchingFaces(contours, selected.faces);

  // Kept apart from the drawing until both passes are through: a cancel drops this list and leaves
  // the existing contours in place.
  CDrawObjectArray output;
  const int cancel = RunContourPasses(output, CollectContourTriangles(selected.faces), selected.box);
  if (cancel != 0) {
    tv::MessageBox(QStringLiteral("Contour Calculation Canceled."), MB_OK);
    return false;
  }
  // Faces that yield no contour are not a failure; returning here also keeps the old contours from
  // being erased with nothing to replace them.
  if (output.IsEmpty())
    return true;
  // Old contours go only if some touch the faces and the setting asks for it; the undo step then
  // counts as a change, otherwise as an addition.
  const bool replace = !replaced.empty() && GetSettingValues()->ContourReplaceIdenticalExisting != 0;
  DrawingTransaction change = BeginChange(replace ? kUndoChange : kUndoAdd);
  if (replace) {
    for (CDrawObject* old : replaced)
      change.Erase(old);
  }
  change.Add(output);
  change.Commit();
  return true;
}

int RunContourPasses(CDrawObjectArray& output, const ContourTriangles& triangles, const Box3D& box) {
  const Settings& c = *GetSettingValues();
  // Key presses are held back while the passes run; Escape among them cancels.
  const InputRecordingScope recording;
  // The passes keep this thread busy, so pending events are processed here to let an Escape key
  // press arrive; socket events stay queued.
  auto escape = [](int& flag) {
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    CheckEscape(flag);
  };
  int cancel = 0;
  ContourPassStyle ordinary;
  ordinary.color = ColorIndexToRGB(c.IndexContourColor);
  ordinary.layer = c.IndexContourLayer;
  ordinary.width = c.IndexContourLineWidth;
  ordinary.curve = c.IndexContourIsCurve != 0;
  ordinary.tension = c.ContourTension;
  // With an interval of 2 and a major interval of 10, this pass gets 2 and 10, the major pass
  // below 10 and 0.0. Without major contours the second interval is 0.0 here too.
  GenerateContours(cancel, output, c.IndexContourLevel, triangles, box, ordinary,
                   c.MajorContours != 0 ? c.MajorContourLevel : 0.0, escape);
  if (cancel == 0 && c.MajorContours != 0) {
    // Layer, curve and tension carry over from the ordinary style; only colour, width and the
    // major flag differ.
    ContourPassStyle major = ordinary;
    major.color = ColorIndexToRGB(c.MajorContourColor);
    major.width = c.MajorContourLineWidth;
    major.major = true;
    GenerateContours(cancel, output, c.MajorContourLevel, triangles, box, major, 0.0, escape);
  }
  return cancel;
}

// Both commands share one class; Start tells them apart by the command id.
constexpr CommandRow kContourCommandsRows[] = {
    {".S2", CommandIds::kDotS2, RUNTIME_CLASS(CSelectionContourCommand)},
    {".S13", CommandIds::kDotS13, RUNTIME_CLASS(CSelectionContourCommand)},
};
COMMAND_FAMILY(ContourCommands, CommandSet::kSurvey, kContourCommandsRows)
