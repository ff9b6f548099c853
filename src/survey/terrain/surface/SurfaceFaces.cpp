/*
 * Picks surface faces out of a drawing's objects and matches them by their corners in plan, so
 * elevation does not decide whether two corners meet. Corners are looked up through a
 * PlanPointIndex kept beside a vector of points: the index holds positions in that vector, so both
 * must grow together. RemoveFacesRepeatingDrawing takes the live faces, narrows them by extents
 * and hands them to RemoveDuplicateFaces. The returned face lists own nothing, and only new faces
 * are ever deleted.
 */
#include "survey/terrain/surface/SurfaceFaces.h"

#include "entities/CDrawObject.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "geometry/PlanPointIndex.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {
namespace surface_faces_detail {

// The comparisons include equality, so a face that merely shares an edge line with the box still
// counts.
bool ExtentsTouchBox(const CDrawObject& object, const CFRect& box) {
  CFRect r;
  object.GetExtents(r);
  return r.left <= box.right && r.right >= box.left && r.bottom <= box.top && r.top >= box.bottom;
}


}  // namespace surface_faces_detail
}  // namespace

std::vector<CDrawObject*> LiveSurfaceFaces(const CDrawObjectArray& objects) {
  std::vector<CDrawObject*> faces;
  for (const auto& slot : objects) {
    CDrawObject* object = std::to_address(slot);
    if (object != nullptr && !object->IsErased() && IsSurfaceFace(*object))
      faces.push_back(object);
  }
  return faces;
}

// A flood fill over shared corners. The start is read without a null check, while null candidates
// are skipped.
std::vector<CDrawObject*> ConnectedSurfaceFaces(CDrawObject* start, const std::vector<CDrawObject*>& candidates) {
  // Corners as points of an index, each remembering its face.
  std::vector<Point3D> corners;
  std::vector<size_t> owner;
  PlanPointIndex index(kSurfaceCornerApart);
  // The start must stay at position 0, because the search below is seeded with that position.
  std::vector<CDrawObject*> faces{start};
  for (CDrawObject* face : candidates) {
    if (face != start && face != nullptr)
      faces.push_back(face);
  }
  index.Reserve(faces.size() * 3);
  std::vector<SurfaceFaceView> views;
  views.reserve(faces.size());
  for (size_t f = 0; f < faces.size(); ++f) {
    views.push_back(faces[f]->AsSurfaceFace());
    for (int i = 0; i < views[f].CornerCount(); ++i) {
      const Point3D v = views[f].Corner(i);
      index.Add({v.x, v.y, 0.0}, int(corners.size()));
      corners.push_back({v.x, v.y, 0.0});
      // Runs parallel to corners: a hit at corner c leads back to face owner[c].
      owner.push_back(f);
    }
  }
  std::vector<char> reached(faces.size(), 0);
  std::vector<size_t> stack{0};
  reached[0] = 1;
  std::vector<int> near;
  while (!stack.empty()) {
    const size_t f = stack.back();
    stack.pop_back();
    for (int i = 0; i < views[f].CornerCount(); ++i) {
      const Point3D v = views[f].Corner(i);
      index.FindAll(corners, {v.x, v.y, 0.0}, kSurfaceCornerApart, near);
      for (int c : near) {
        const size_t g = owner[size_t(c)];
        if (!reached[g]) {
          // Marked when pushed, not when popped, so a face enters the stack at most once.
          reached[g] = 1;
          stack.push_back(g);
        }
      }
    }
  }
  std::vector<CDrawObject*> connected;
  for (size_t f = 0; f < faces.size(); ++f) {
    if (reached[f])
      connected.push_back(faces[f]);
  }
  return connected;
}

std::vector<Point3D> CollectFaceVertices(const std::vector<CDrawObject*>& faces, CFRect& extents) {
  std::vector<Point3D> points;
  PlanPointIndex index(kSurfaceCornerApart);
  extents = CFRect();
  for (CDrawObject* face : faces) {
    const SurfaceFaceView view = face->AsSurfaceFace();
    for (int i = 0; i < view.CornerCount(); ++i) {
      const Point3D p = view.Corner(i);
      // A corner shared by faces of different elevations keeps the elevation of the face listed
      // first.
      if (index.Find(points, p, kSurfaceCornerApart, false) >= 0)
        continue;
      index.Add(p, int(points.size()));
      points.push_back(p);
      extents.AddPoint({p.x, p.y});
    }
  }
  return points;
}

int RemoveDuplicateFaces(CDrawObjectArray& newFaces, const std::vector<CDrawObject*>& existing) {
  // A face is known by its corners; a corner by its index among all corners seen.
  std::vector<Point3D> corners;
  PlanPointIndex index(kSurfaceCornerApart);
  const auto cornerId = [&](const CFPoint& v) {
    const Point3D p{v.x, v.y, 0.0};
    int id = index.Find(corners, p, kSurfaceCornerApart, false);
    // Only a corner that gets a new id is stored, so nearness does not chain: with corners at x 0,
    // 0.00008 and 0.00016, the second takes the first's id and the third gets its own.
    if (id < 0) {
      id = int(corners.size());
      index.Add(p, id);
      corners.push_back(p);
    }
    return id;
  };
  const auto key = [&](const SurfaceFaceView& face) {
    const auto plan = [](const Point3D& p) { return CFPoint(p.x, p.y); };
    std::array<int, 3> ids{cornerId(plan(face.corners[0])), cornerId(plan(face.corners[1])),
                           cornerId(plan(face.corners[2]))};
    // Sorting makes the key independent of starting corner and winding: 7, 2, 5 and 5, 7, 2 both
    // become 2, 5, 7.
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  struct KeyHash {
    size_t operator()(const std::array<int, 3>& k) const {
      return (size_t(k[0]) * 73856093u) ^ (size_t(k[1]) * 19349663u) ^ (size_t(k[2]) * 83492791u);
    }
  };
  std::unordered_map<std::array<int, 3>, int, KeyHash> seen;
  // Existing faces are entered first, so in a match the new face is the one that goes.
  for (CDrawObject* face : existing) {
    const SurfaceFaceView view = face->AsSurfaceFace();
    if (view.HasTriangle())
      seen.emplace(key(view), 0);
  }
  int removed = 0;
  // The index advances only past a kept face, since a deletion brings the next face to the same
  // position.
  for (qsizetype i = 0; i < newFaces.GetSize();) {
    if (!seen.emplace(key(newFaces.GetAt(i)->AsSurfaceFace()), 0).second) {
      newFaces.DeleteAt(i);
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

int RemoveFacesRepeatingDrawing(CDrawObjectArray& newFaces, const CDrawObjectArray& drawing,
                                const SurfaceTinReport& build) {
  const Box3D& extents = build.extents;
  if (!extents.IsValid())
    return 0;
  const CFRect box(extents.GetMin().x, extents.GetMin().y, extents.GetMax().x, extents.GetMax().y);
  std::vector<CDrawObject*> nearby;
  for (CDrawObject* face : LiveSurfaceFaces(drawing)) {
    if (surface_faces_detail::ExtentsTouchBox(*face, box))
      nearby.push_back(face);
  }
  // Corners farther apart than the tolerance are told apart, and faces of one
  // triangulation differ in a corner: twice the tolerance leaves room for rounding.
  if (nearby.empty() && build.closestVertices > 2.0 * kSurfaceCornerApart)
    return 0;
  // Also reached with nothing nearby: a build with forced edges reports closestVertices as 0, so
  // its faces are still compared with one another.
  return RemoveDuplicateFaces(newFaces, nearby);
}
