/*
 * Replaces two adjacent triangular faces by the pair that uses the other diagonal, and retraces
 * the contours this affects. A click reaches FlipAt, which finds the face under the point, the
 * nearest of its edges and the neighbour across that edge, and then either returns a refusal or
 * builds two new faces. Searching, building and tracing all come before the transaction begins, so
 * a refusal adds no change. Old faces, outdated contours and their replacements then go into one
 * change.
 */
#include "survey/ui/FaceFlipCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "geometry/CFRect.h"
#include "geometry/ExactPredicates.h"
#include "geometry/PolygonTests.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CFaceFlipCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace face_flip_detail {

const QString kFlippedMark = QStringLiteral("3F");
// Contour levels this close are one.
constexpr double kContourSameLevel = 0.00001;

// Compares in plan only. Two corners at the same place count as one even when their elevations
// differ; CornerAt settles which elevation is used.
bool Same(const CFPoint& a, const CFPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y) < kSurfaceCornerApart;
}

double SegmentDistance(const CFPoint& p, const CFPoint& a, const CFPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The position of the nearest point along the edge, held to 0..1 so that points beyond an end
  // measure to that end. For the edge (0,0)-(10,0) and the point (12,3), t is 1.2, becomes 1, and
  // the distance is about 3.61. An edge of no length uses its start.
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The corner of either face at the plan point, with its elevation; z 0 when none.
Point3D CornerAt(const CFPoint& p, CDrawObject& first, CDrawObject& second) {
  // The first face is searched before the second, so where the two disagree on a corner's
  // elevation the first one decides.
  for (CDrawObject* face : {&first, &second}) {
    const SurfaceFaceView view = face->AsSurfaceFace();
    for (int i = 0; i < 3 && i < view.vertexCount; ++i) {
      const Point3D& corner = view.corners[size_t(i)];
      if (Same({corner.x, corner.y}, p))
        return corner;
    }
  }
  return {p.x, p.y, 0.0};
}

bool IsLiveContour(CDrawObject& object) {
  return !object.IsErased() && object.AsContour() != nullptr && object.AsContour()->IsContour();
}

// Every level of a contour crossing the new faces is traced again over the
// connected surface. Of that level's contours only those on this surface go:
// one of the same level on a surface not joined to this one stays.
void RetraceFlippedContours(DrawingDocument& document, CDrawObject& first, CDrawObject& second,
                            const std::vector<CDrawObject*>& surface, std::vector<CDrawObject*>& erased,
                            CDrawObjectArray& output) {
  std::vector<CDrawObject*> contours;
  for (const auto& slot : document.GetObjectArray()) {
    if (IsLiveContour(*slot))
      contours.push_back(slot.get());
  }
  std::vector<double> levels;
  ContourTriangles triangles;
  for (CDrawObject* contour : contours) {
    if (!ContourTouchesFace(*contour, first) && !ContourTouchesFace(*contour, second))
      continue;
    // A level is handled once, however many contours carry it: with two contours at 100 crossing
    // the new faces, the second finds 100 in the list and is skipped. Otherwise the level would be
    // traced twice.
    const double level = GetContourLevel(*contour);
    if (std::any_of(levels.begin(), levels.end(),
                    [level](double done) { return std::fabs(done - level) < kContourSameLevel; }))
      continue;
    levels.push_back(level);
    // The triangles are collected at the first contour that needs them and reused for later
    // levels. A flip that no contour crosses skips the work.
    if (triangles.empty())
      triangles = CollectContourTriangles(surface);
    // Contours of this level that miss the new faces are gathered too. The trace covers the whole
    // connected surface, so leaving them would put two contours in the same place.
    std::vector<CDrawObject*> sameLevel;
    for (CDrawObject* other : contours) {
      if (std::fabs(GetContourLevel(*other) - level) < kContourSameLevel)
        sameLevel.push_back(other);
    }
    for (CDrawObject* old : ContoursTouchingFaces(sameLevel, surface))
      erased.push_back(old);
    // The interval and the style come from the contour that brought up the level, not from the
    // others at that level.
    TraceContourLevel(output, level, GetContourInterval(*contour), triangles, ContourStyleOf(*contour));
  }
}

}  // namespace face_flip_detail
}  // namespace

CCommandResult CFaceFlipCommand::OnPointInput(const CFPoint& point) {
  const QString refusal = FlipAt(point);
  if (!refusal.isEmpty())
    tv::MessageBox(refusal, MB_OK);
  return {};
}

QString CFaceFlipCommand::FlipAt(const CFPoint& point) {
  using namespace face_flip_detail;
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return {};
  const std::vector<CDrawObject*> faces = LiveSurfaceFaces(document->GetObjectArray());
  CDrawObject* clicked = nullptr;
  // Searched from the back, so where displayed faces overlap in plan the one later in the list is
  // taken. The test of the extents, widened by the corner tolerance, comes before the elevation is
  // worked out.
  for (auto it = faces.rbegin(); it != faces.rend() && clicked == nullptr; ++it) {
    CFRect r;
    (*it)->GetExtents(r);
    Point3D on;
    if ((*it)->GetVertexCount() >= 3 && document->GetLayerTable().IsObjectDisplayed(**it) &&
        r.left - kSurfaceCornerApart <= point.x && point.x <= r.right + kSurfaceCornerApart &&
        r.bottom - kSurfaceCornerApart <= point.y && point.y <= r.top + kSurfaceCornerApart &&
        ElevationOnFace(**it, point, on))
      clicked = *it;
  }
  if (clicked == nullptr)
    return QStringLiteral("3D Surface not found.");
  const auto plan = [](const Point3D& p) { return CFPoint(p.x, p.y); };
  const SurfaceFaceView clickedFace = clicked->AsSurfaceFace();
  CFPoint c[3] = {plan(clickedFace.corners[0]), plan(clickedFace.corners[1]), plan(clickedFace.corners[2])};
  // Edge i runs from corner i to corner i + 1, wrapping round after the last. On a tie the lower
  // index stays, because only a strictly shorter distance replaces it.
  int edge = 0;
  for (int i = 1; i < 3; ++i) {
    if (SegmentDistance(point, c[i], c[(i + 1) % 3]) < SegmentDistance(point, c[edge], c[(edge + 1) % 3]))
      edge = i;
  }
  const CFPoint a = c[edge], b = c[(edge + 1) % 3], apex = c[(edge + 2) % 3];
  CDrawObject* adjacent = nullptr;
  CFPoint other;
  for (CDrawObject* face : faces) {
    if (face == clicked || adjacent != nullptr)
      continue;
    const SurfaceFaceView view = face->AsSurfaceFace();
    if (!view.HasTriangle())
      continue;
    for (size_t i = 0; i < 3; ++i) {
      const CFPoint p = plan(view.corners[i]), q = plan(view.corners[(i + 1) % 3]);
      // Tried in both directions, since the neighbour may run along the shared edge either way.
      // Its remaining corner becomes the far end of the new diagonal.
      if ((Same(p, a) && Same(q, b)) || (Same(p, b) && Same(q, a))) {
        adjacent = face;
        other = plan(view.corners[(i + 2) % 3]);
      }
    }
  }
  if (adjacent == nullptr)
    return QStringLiteral("Adjacent faces not found.");
  // Around the pair: the clicked face's apex, one end of the edge, the other face's apex, the other end.
  const CFPoint quad[4] = {apex, a, other, b};
  // The two orientation tests refuse a pair where an end of the shared edge lies exactly on the
  // new diagonal, as one of the new faces would then have no area.
  if (!IsConvexPolygon(quad) || ExactOrientation(apex, other, a) == 0 || ExactOrientation(apex, other, b) == 0)
    return QStringLiteral("Shared quadrilateral of face pair not convex.");
  // The new faces turn the way the clicked one did, so their normals keep its side.
  const int turn = ExactOrientation(c[0], c[1], c[2]);
  const auto makeFace = [&](CFPoint p, CFPoint q, CFPoint r) {
    if (ExactOrientation(p, q, r) != turn)
      std::swap(q, r);
    // Both new faces start as copies of the clicked face, so what the copy carries comes from that
    // face and not from the neighbour. The fourth corner repeats the first, which keeps the face a
    // triangle.
    std::unique_ptr<CDrawObject> face = clicked->Clone();
    const CFPoint corners[4] = {p, q, r, p};
    for (int i = 0; i < 4; ++i) {
      const Point3D z = CornerAt(corners[i], *clicked, *adjacent);
      face->Set3DVertex(i, z.x, z.y, z.z);
    }
    face->SetXDataInt(kFlippedMark, 0, 1);
    face->SetHighlighted(false);
    return face;
  };
  // The diagonal now joins apex and other. With a (0,0), b (10,10), apex (0,10) and other (10,0),
  // the edge from (0,0) to (10,10) gives way to one from (0,10) to (10,0).
  std::unique_ptr<CDrawObject> first = makeFace(apex, a, other);
  std::unique_ptr<CDrawObject> second = makeFace(other, b, apex);

  // The surface as it will be: the old pair left out, the new pair in.
  std::vector<CDrawObject*> candidates;
  candidates.reserve(faces.size());
  for (CDrawObject* face : faces) {
    face->SetHighlighted(false);
    if (face != clicked && face != adjacent)
      candidates.push_back(face);
  }
  candidates.push_back(second.get());
  // The first new face is the start of the search and the second is a candidate. Both are still
  // owned here, and the surface holds plain pointers to them, so the contours have to be traced
  // before the faces are moved into the change.
  const std::vector<CDrawObject*> surface = ConnectedSurfaceFaces(first.get(), candidates);
  std::vector<CDrawObject*> erased;
  CDrawObjectArray contours;
  RetraceFlippedContours(*document, *first, *second, surface, erased, contours);

  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* contour : erased)
    change.Erase(contour);
  change.Erase(clicked);
  change.Erase(adjacent);
  change.Add(contours);
  change.Add(std::move(first));
  change.Add(std::move(second));
  change.Commit();
  return {};
}

constexpr CommandRow kFaceFlipCommandsRows[] = {
    {"3F", CommandIds::k3F, RUNTIME_CLASS(CFaceFlipCommand), "3D Face Flip", "Tessaline"},
};
COMMAND_FAMILY(FaceFlipCommands, CommandSet::kSurvey, kFaceFlipCommandsRows)
