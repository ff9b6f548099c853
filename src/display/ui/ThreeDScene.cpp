// Compiling a layout into the three-dimensional view's primitives.
#include "display/ui/ThreeDScene.h"

#include "config/LayerTableAccess.h"
#include "entities/CDrawObject.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/SurfaceFaceView.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An elevation this close to 0 is unassigned.
constexpr double kUnassignedZ = 0.00001;
// Curves are approximated by this many segments.
constexpr int kCurveResolution = 64;
// A placement of a placement of ... is exploded at most this deep (a damaged
// definition that holds itself would never end).
constexpr int kMaxExplodeDepth = 16;
constexpr double kMinNormalLength = 0.0001;

bool ExplodesFor3D(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kComponentPlacement || type == EntityType::kTextLine;
}

bool IsContourCurve(const CDrawObject& object) {
  const IContourObject* contour = object.AsContour();
  return contour != nullptr && contour->IsContour();
}

bool IsTerrain(const CDrawObject& object) {
  return object.HoldsSurfaceFace() || IsContourCurve(object);
}

// The parts of an object exploded until none explodes further, laid flat: an
// exploded object is drawn at its own first vertex's elevation.
void ExplodeFor3D(const CDrawObject& object, CDrawObjectArray& parts) {
  CDrawObjectArray generation;
  generation.Add(object.Clone());
  for (int depth = 0; depth < kMaxExplodeDepth; ++depth) {
    const bool any = std::any_of(generation.begin(), generation.end(),
                                 [](const auto& part) { return ExplodesFor3D(*part); });
    if (!any)
      break;
    CDrawObjectArray next;
    for (const auto& part : generation) {
      if (ExplodesFor3D(*part))
        part->Explode(next);
      else
        next.Add(part->Clone());
    }
    generation = std::move(next);
  }
  // Still a placement at the depth limit: nothing to draw.
  generation.DeleteWhere([](const CDrawObject& part) { return ExplodesFor3D(part); });
  for (const auto& part : generation) {
    for (int i = 0; i < part->GetVertexCount(); ++i) {
      Point3D p;
      part->Get3DVertex(p, i);
      if (std::abs(p.z) > kUnassignedZ)
        part->Set3DVertex(i, p.x, p.y, 0.0);
    }
  }
  parts.TakeAll(generation);
}

}  // namespace

bool IsDisplayedIn3D(const CDrawObject& object, const LayerTableAccess& layers) {
  return !object.IsErased() && layers.IsDisplayed(object.GetLayer());
}

// Emits objects in the local frame, elevations raised as the scene asks.
class ThreeDScene::Emitter {
public:
  Emitter(ThreeDRecorder& out, double originX, double originY, double baseElevation, bool adjust)
      : m_out(out), m_originX(originX), m_originY(originY), m_base(baseElevation), m_adjust(adjust) {}

  void Vertex(const Point3D& world, double dz) {
    double z = world.z + dz;
    if (m_adjust && z < m_base)
      z += m_base;
    m_out.Vertex({world.x - m_originX, world.y - m_originY, z});
  }

  void Object(const CDrawObject& object, double dz, int depth) {
    m_out.Color(object.GetColor());
    m_out.ObjectWidth(object.GetWidth());
    if (object.HoldsSurfaceFace())
      return;  // faces and edges have their own lists
    const int type = object.GetTypeCode();
    if (type == EntityType::kMultiLineText)
      return;
    if (type == EntityType::kPoint) {
      Point3D p;
      object.Get3DVertex(p, 0);
      m_out.Begin(ThreeDPrimitive::points);
      Vertex(p, dz);
      m_out.End();
      return;
    }
    if (type == EntityType::kLine) {
      Point3D a;
      Point3D b;
      object.Get3DVertex(a, 0);
      object.Get3DVertex(b, 1);
      m_out.Begin(ThreeDPrimitive::lines);
      Vertex(a, dz);
      Vertex(b, dz);
      m_out.End();
      return;
    }
    if (ExplodesFor3D(object)) {
      if (depth > 0)
        return;
      Exploded(object, [&](const CDrawObject& part, double partDz) { Object(part, partDz, depth + 1); });
      return;
    }
    if (object.UsesLineType())
      Curve(object, dz);
  }

  void Face(const CDrawObject& object, double dz, int depth, bool edges, ThreeDEdgeMode mode) {
    if (object.GetTypeCode() == EntityType::kComponentPlacement && depth == 0) {
      Exploded(object, [&](const CDrawObject& part, double partDz) { Face(part, partDz, 1, edges, mode); });
      return;
    }
    const SurfaceFaceView face = object.AsSurfaceFace();
    if (!face || face.vertexCount != 4)
      return;
    m_out.Color(edges && mode == ThreeDEdgeMode::black ? COLORREF{0} : object.GetColor());
    if (edges) {
      for (int i = 0; i < 3; ++i) {
        Vertex(face.corners[size_t(i)], dz);
        Vertex(face.corners[size_t((i + 1) % 3)], dz);
      }
      return;
    }
    for (int i = 0; i < 3; ++i) {
      const Point3D n = object.StoredFaceNormal(i);
      if (VectorLength3D(n.x, n.y, n.z) > kMinNormalLength)
        m_out.Normal(n);
      Vertex(face.corners[size_t(i)], dz);
    }
  }

private:
  template <class Draw>
  void Exploded(const CDrawObject& object, Draw draw) {
    Point3D first;
    object.Get3DVertex(first, 0);
    const double dz = std::abs(first.z) > kUnassignedZ ? first.z : 0.0;
    CDrawObjectArray parts;
    ExplodeFor3D(object, parts);
    for (const auto& part : parts)
      draw(*part, dz);
  }

  void Curve(const CDrawObject& object, double dz) {
    std::vector<Point3D> points;
    object.GetPolyline3DXf(points, kCurveResolution, GetIdentityMatrix());
    if (points.empty()) {
      std::vector<CFPoint> plan;
      object.GetPolylineXf(plan, GetIdentityMatrix(), kCurveResolution);
      for (const CFPoint& p : plan)
        points.push_back({p.x, p.y, 0.0});
    }
    if (points.size() < 2)
      return;
    m_out.Begin(ThreeDPrimitive::lines);
    for (size_t i = 1; i < points.size(); ++i) {
      Vertex(points[i - 1], dz);
      Vertex(points[i], dz);
    }
    m_out.End();
  }

  ThreeDRecorder& m_out;
  double m_originX;
  double m_originY;
  double m_base;
  bool m_adjust;
};

ThreeDPlanExtents ThreeDScene::GetPlanExtents(const ThreeDSceneSource& source) {
  if (m_planExtents)
    return *m_planExtents;
  ThreeDPlanExtents e;
  if (source.layout != nullptr && source.layers != nullptr) {
    for (const auto& object : *source.layout) {
      if (!IsDisplayedIn3D(*object, *source.layers))
        continue;
      CFRect r;
      object->GetExtents(r);
      const double x0 = std::min(r.left, r.right);
      const double x1 = std::max(r.left, r.right);
      const double y0 = std::min(r.bottom, r.top);
      const double y1 = std::max(r.bottom, r.top);
      if (!e.valid) {
        e = {x0, y0, x1, y1, true};
        continue;
      }
      e.minX = std::min(e.minX, x0);
      e.minY = std::min(e.minY, y0);
      e.maxX = std::max(e.maxX, x1);
      e.maxY = std::max(e.maxY, y1);
    }
  }
  m_planExtents = e;
  return e;
}

Box3D ThreeDScene::Get3DExtents(const ThreeDSceneSource& source) {
  if (m_box)
    return *m_box;
  const ThreeDPlanExtents plan = GetPlanExtents(source);
  double minZ = std::numeric_limits<double>::max();
  double maxZ = -std::numeric_limits<double>::max();
  double terrainMinZ = std::numeric_limits<double>::max();
  bool assigned = false;
  bool terrainAssigned = false;
  bool unassigned = false;
  if (source.layout != nullptr && source.layers != nullptr) {
    for (const auto& object : *source.layout) {
      if (!IsDisplayedIn3D(*object, *source.layers))
        continue;
      const bool terrain = IsTerrain(*object);
      const int count = object->GetVertexCount();
      for (int i = 0; i < count; ++i) {
        Point3D p;
        object->Get3DVertex(p, i);
        if (std::abs(p.z) <= kUnassignedZ) {
          unassigned = true;
          continue;
        }
        assigned = true;
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        if (terrain) {
          terrainAssigned = true;
          terrainMinZ = std::min(terrainMinZ, p.z);
        }
      }
    }
  }
  m_baseElevation = 0.0;
  if (!assigned) {
    minZ = maxZ = 0.0;
  } else {
    m_baseElevation = terrainAssigned ? terrainMinZ : minZ;
  }
  const double zLow = source.adjustUnassignedZ ? m_baseElevation : (unassigned ? 0.0 : minZ);
  Box3D box;
  if (plan.valid) {
    box.AddPoint({0.0, 0.0, zLow});
    box.AddPoint({plan.maxX - plan.minX, plan.maxY - plan.minY, maxZ});
  }
  m_box = box;
  return box;
}

void ThreeDScene::BuildObjectList(const ThreeDSceneSource& source, ThreeDRecorder& out) {
  const ThreeDPlanExtents plan = GetPlanExtents(source);
  (void)Get3DExtents(source);  // sets the base elevation
  m_snapshot.clear();
  m_snapshotTaken = true;
  if (source.layout == nullptr || source.layers == nullptr)
    return;
  Emitter emitter(out, plan.minX, plan.minY, m_baseElevation, source.adjustUnassignedZ);
  for (const auto& object : *source.layout) {
    if (!IsDisplayedIn3D(*object, *source.layers))
      continue;
    m_snapshot.push_back({object->GetObjectId(), object->GetUndoLevel()});
    emitter.Object(*object, 0.0, 0);
  }
}

void ThreeDScene::BuildFaceList(const ThreeDSceneSource& source, ThreeDRecorder& out) {
  const ThreeDPlanExtents plan = GetPlanExtents(source);
  (void)Get3DExtents(source);  // sets the base elevation
  if (source.layout == nullptr || source.layers == nullptr)
    return;
  Emitter emitter(out, plan.minX, plan.minY, m_baseElevation, source.adjustUnassignedZ);
  // One primitive for all faces: the pipeline takes a million triangles in one call.
  out.Begin(ThreeDPrimitive::triangles);
  for (const auto& object : *source.layout) {
    if (IsDisplayedIn3D(*object, *source.layers))
      emitter.Face(*object, 0.0, 0, false, ThreeDEdgeMode::color);
  }
  out.End();
}

void ThreeDScene::BuildEdgeList(const ThreeDSceneSource& source, ThreeDRecorder& out, ThreeDEdgeMode mode) {
  const ThreeDPlanExtents plan = GetPlanExtents(source);
  (void)Get3DExtents(source);  // sets the base elevation
  if (source.layout == nullptr || source.layers == nullptr)
    return;
  Emitter emitter(out, plan.minX, plan.minY, m_baseElevation, source.adjustUnassignedZ);
  out.Begin(ThreeDPrimitive::lines);
  for (const auto& object : *source.layout) {
    if (IsDisplayedIn3D(*object, *source.layers))
      emitter.Face(*object, 0.0, 0, true, mode);
  }
  out.End();
}

std::vector<ThreeDScene::ObjectKey> ThreeDScene::DisplayedKeys(const ThreeDSceneSource& source) const {
  std::vector<ObjectKey> keys;
  if (source.layout == nullptr || source.layers == nullptr)
    return keys;
  for (const auto& object : *source.layout) {
    if (IsDisplayedIn3D(*object, *source.layers))
      keys.push_back({object->GetObjectId(), object->GetUndoLevel()});
  }
  return keys;
}

bool ThreeDScene::CheckSceneChanged(const ThreeDSceneSource& source) {
  if (!m_snapshotTaken || DisplayedKeys(source) == m_snapshot)
    return false;
  ReleaseScene();
  return true;
}

void ThreeDScene::ReleaseScene() {
  m_snapshot.clear();
  m_snapshotTaken = false;
  m_planExtents.reset();
  m_box.reset();
  m_baseElevation = 0.0;
}
