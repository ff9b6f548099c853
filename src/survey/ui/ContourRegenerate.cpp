// The regenerate flow of the contour command: the surface a highlighted object
// belongs to triangulated again, and its faces and contours replaced.
#include "survey/ui/ContourCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "entities/CComplexCurve.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/TerrainFaces.h"
#include "geometry/PlanPointIndex.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/CContourSettingsDlg.h"
#include "survey/ui/TinCommands.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <cmath>

namespace {
namespace contour_regenerate_detail {

// An elevation this near 0 counts as none.
constexpr double kNoElevation = 0.00001;

// A contour here must pass both tests: AsContour gives a non-null object and that object itself
// reports IsContour. The erased test comes first because the object array still holds erased
// entries.
bool IsLiveContour(CDrawObject& object) {
  return !object.IsErased() && object.AsContour() != nullptr && object.AsContour()->IsContour();
}

// The comparisons are inclusive, so boxes that share just an edge or a corner count as touching. A
// breakline that runs exactly along the rim of the surface is therefore kept.
bool ExtentsTouch(const CDrawObject& object, const CFRect& box) {
  const CFRect r = object.Extents();
  return r.left <= box.right && r.right >= box.left && r.bottom <= box.top && r.top >= box.bottom;
}

// The face the regeneration starts from: the first selected face, or the first
// live face that the first selected contour or breakline touches.
CDrawObject* SeedFace(const CDrawObjectPtrArray& selection, const std::vector<CDrawObject*>& faces) {
  // The selection order decides. A face selected before a contour wins, and a contour or breakline
  // selected before a face is used to look for one.
  for (CDrawObject* object : selection.Objects()) {
    if (object == nullptr || object->IsErased())
      continue;
    if (IsSurfaceFace(*object))
      return object;
    if (IsLiveContour(*object) || object->IsBreakline()) {
      // A breakline touches a face as a contour does: a vertex in it or a segment across an edge.
      for (CDrawObject* face : faces) {
        if (ContourTouchesFace(*object, *face))
          return face;
      }
      // The first live contour or breakline settles the search: if it touches no face the result
      // is null, and later selected objects are not tried.
      return nullptr;
    }
  }
  return nullptr;
}

// Gives the border as an open polygon. A triangle stored as a, b, c, a comes back as three
// vertices, while a border with fewer than three distinct ends comes back empty. Callers read an
// empty result as "no border", which covers a null curve too.
std::vector<CFPoint> Outline(const CComplexCurve* border) {
  std::vector<CFPoint> polygon;
  if (border == nullptr)
    return polygon;
  for (int i = 0; i < border->GetVertexCount(); ++i)
    polygon.push_back(border->Vertex(i));
  if (polygon.size() > 1 && polygon.front() == polygon.back())
    polygon.pop_back();
  if (polygon.size() < 3)
    polygon.clear();
  return polygon;
}

// Point objects with an elevation strictly inside the border's plan extents,
// unless the surface already has a corner there.
void AddPointsInside(std::vector<Point3D>& points, const CDrawObjectArray& objects, const CFRect& border) {
  // The index starts with the surface's own corners and grows with each accepted point, so two
  // point objects at one place in plan add a single corner. The number stored with a point is its
  // position in the points vector, so both must grow together.
  PlanPointIndex cells(kSurfaceCornerApart);
  cells.Reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    cells.Add(points[i], int(i));
  for (const auto& slot : objects) {
    const CDrawObject& object = *slot;
    if (object.IsErased() || object.GetTypeCode() != EntityType::kPoint || object.GetVertexCount() == 0 ||
        !object.HasAll3DPoints())
      continue;
    Point3D p;
    object.Get3DVertex(p, 0);
    // Points are tested against the rectangle around the border, not against its outline. The
    // inequalities are strict, so a point exactly on an edge of the rectangle is left out.
    if (std::fabs(p.z) <= kNoElevation || !(border.left < p.x && p.x < border.right) ||
        !(border.bottom < p.y && p.y < border.top))
      continue;
    if (cells.Find(points, p, kSurfaceCornerApart, false) < 0) {
      cells.Add(p, int(points.size()));
      points.push_back(p);
    }
  }
}

}  // namespace contour_regenerate_detail
}  // namespace

// Works in two stages. Everything is first collected, triangulated and contoured in local arrays,
// with several places to back out; the drawing's objects are erased and added only in the
// transaction at the end.
void CSelectionContourCommand::Regenerate() {
  using namespace contour_regenerate_detail;
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  const CDrawObjectArray& objects = document->GetObjectArray();
  const std::vector<CDrawObject*> allFaces = LiveSurfaceFaces(objects);
  CDrawObject* seed = SeedFace(m_objects, allFaces);
  if (seed == nullptr)
    return;

  const std::vector<CDrawObject*> surface = ConnectedSurfaceFaces(seed, allFaces);
  bool flipped = false;
  for (CDrawObject* face : surface) {
    // Highlighting is taken off before any question is asked, so it stays off even when the user
    // later answers No or cancels.
    face->SetHighlighted(false);
    // One face whose "3F" value is 1 is enough to set the flag, which leads to the question
    // further down.
    flipped = flipped || face->GetXDataInt(QStringLiteral("3F")) == 1;
  }
  CFRect plan;
  // This call also fills plan, the extents that the loop below compares breaklines and borders
  // with, so it has to come first.
  std::vector<Point3D> points = CollectFaceVertices(surface, plan);

  // Breaklines and border pieces of this surface only: those of another surface
  // would stretch the new one across to them.
  CDrawObjectPtrArray breaklines;
  CDrawObjectPtrArray borderObjects;
  std::vector<CDrawObject*> contours;
  for (const auto& slot : objects) {
    CDrawObject* object = std::to_address(slot);
    if (object->IsErased())
      continue;
    // Live contours are collected from the whole drawing here, whichever surface they lie on. The
    // narrowing to this surface happens afterwards, through ContoursTouchingFaces.
    if (IsLiveContour(*object)) {
      object->SetHighlighted(false);
      contours.push_back(object);
    } else if (object->IsBreakline() && ExtentsTouch(*object, plan)) {
      breaklines.Add(object);
    } else if (object->IsTinBorder() && ExtentsTouch(*object, plan)) {
      borderObjects.Add(object);
    }
  }
  const std::unique_ptr<CComplexCurve> border = BuildBorderCurve(borderObjects);
  const std::vector<CFPoint> outline = Outline(border.get());
  std::vector<CDrawObject*> oldContours;
  // A contour must touch the old surface to be replaced. When there is a usable outline it must
  // also lie inside it; without one, touching is enough.
  for (CDrawObject* contour : ContoursTouchingFaces(contours, surface)) {
    if (outline.empty() || ContourInsideBorder(*contour, outline))
      oldContours.push_back(contour);
  }

  if (flipped && tv::MessageBox(QStringLiteral("Some existing surfaces faces have been flipped - erase and "
                                               "regenerate anyway?"),
                                MB_YESNO) != IDYES)
    return;

  // A non-empty outline implies that border is not null, which is what allows the dereference
  // here.
  if (!outline.empty())
    AddPointsInside(points, objects, border->Extents());
  // The new faces all take their layer, colour, width and line type from the first old face, even
  // if the old ones differed among themselves.
  SurfaceFaceStyle style;
  style.layer = surface.front()->GetLayer();
  style.color = surface.front()->GetColor();
  style.width = surface.front()->GetWidth();
  style.lineType = surface.front()->GetLineType();
  CDrawObjectArray newFaces;
  int escape = 0;
  SurfaceTinReport report;
  {
    const WaitCursor wait;
    const InputRecordingScope recording;
    report = BuildSurfaceTin(newFaces, points, breaklines, border.get(), style, [&escape] {
      CheckEscape(escape);
      return escape != 0;
    });
  }
  // The new faces are still held by the local array, so returning here drops them and leaves the
  // old surface in place.
  if (report.cancelled) {
    tv::MessageBox(QStringLiteral("Command Canceled."), MB_OK);
    return;
  }
  WarnUnenforcedBreaklines(report);

  CDrawObject* ordinaryTemplate = nullptr;
  CDrawObject* majorTemplate = nullptr;
  // The last contour of each kind becomes the template for the dialog; a kind that does not occur
  // among the old contours leaves its template null.
  for (CDrawObject* contour : oldContours)
    (IsMajorContour(*contour) ? majorTemplate : ordinaryTemplate) = contour;
  // A triangulation that produced nothing has invalid extents, so the dialog gets zeros instead of
  // their minimum and maximum.
  const bool empty = !report.extents.IsValid();
  const CFRect newPlan = empty ? CFRect()
                               : CFRect(report.extents.GetMin().x, report.extents.GetMin().y,
                                        report.extents.GetMax().x, report.extents.GetMax().y);
  CContourSettingsDlg dialog(empty ? 0.0 : report.extents.GetMin().z, empty ? 0.0 : report.extents.GetMax().z,
                             newPlan);
  QStringList fonts;
  document->GetAvailableFontNames(fonts);
  dialog.SetFontNames(fonts);
  dialog.SetLayerTable(GetLayerTable());
  dialog.SetTemplateContours(ordinaryTemplate, majorTemplate);
  dialog.SetRegenerate(true);
  if (!dialog.Ask())
    return;

  // These are borrowed pointers for the contour pass. newFaces keeps ownership and must stay
  // unchanged until the triangles have been collected.
  std::vector<CDrawObject*> facePointers;
  facePointers.reserve(size_t(newFaces.GetSize()));
  for (const auto& face : newFaces)
    facePointers.push_back(face.get());
  CDrawObjectArray newContours;
  int cancel = 0;
  {
    const WaitCursor wait;
    cancel = RunContourPasses(newContours, CollectContourTriangles(facePointers), report.extents);
  }
  if (cancel != 0) {
    tv::MessageBox(QStringLiteral("Command Canceled."), MB_OK);
    return;
  }
  // Erasing and adding share one transaction, so old and new geometry are exchanged as a single
  // change. It is opened after the last point where the user can cancel.
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* contour : oldContours)
    change.Erase(contour);
  for (CDrawObject* face : surface)
    change.Erase(face);
  change.Add(newFaces);
  change.Add(newContours);
  change.Commit();
}
