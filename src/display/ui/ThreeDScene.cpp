// Compiling a layout into the three-dimensional view's primitives.
#include "display/ui/ThreeDScene.h"

#include "config/LayerTableAccess.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/ui/PolygonTessellator.h"
#include "drawing/LinetypeStroker.h"
#include "drawing/SymbolicStroker.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCapable.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FillBoundary.h"
#include "entities/SurfaceFaceView.h"
#include "entities/SurveyPointCapable.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "images/CBitmapObject.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An elevation this close to 0 is unassigned.
constexpr double kUnassignedZ = 0.00001;
// Curves are approximated by this many segments.
constexpr int kCurveResolution = 64;
// Fill boundaries are approximated by this many segments an object.
constexpr int kFillResolution = 12;
// A placement of a placement of ... is exploded at most this deep (a damaged
// definition that holds itself would never end); parts of parts likewise.
constexpr int kMaxExplodeDepth = 16;
constexpr double kMinNormalLength = 0.0001;
// A dash end this close to a path segment lies on it.
constexpr double kOnPathTolerance = 1e-6;
constexpr COLORREF kWhite = 0xFFFFFF;

bool ExplodesFor3D(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kComponentPlacement || type == EntityType::kTextLine;
}

bool IsContourCurve(const CDrawObject& object) {
  const IContourObject* contour = object.AsContour();
  return contour != nullptr && contour->IsContour();
}

bool IsContourCurve(CDrawObject& object, double& level) {
  IContourObject* contour = object.AsContour();
  return contour != nullptr && contour->IsContour() && contour->GetContourInfo(level);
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


// The linetype stroker's output: draws nothing.
class NoOutput final : public DeviceContext {
public:
  [[nodiscard]] RECT GetClipBox() const override { return {0, 0, 1000, 1000}; }

protected:
  void DrawSegment(POINT /*from*/, POINT /*to*/) override {}
  void DrawPolygons(std::span<const POINT> /*points*/, std::span<const int> /*counts*/, COLORREF /*color*/,
                    int /*fillRule*/) override {}
};

// Keeps the dash pieces the linetype stroker hands over, in world units and
// path order, instead of drawing them.
class DashCaptureDC final : public CWorldDC {
public:
  DashCaptureDC(DeviceContext& output, CViewWorld& view) : CWorldDC(output, view) {}

  void DrawLine(const CFPoint& a, const CFPoint& b, int /*adjust*/) override { pieces.emplace_back(a, b); }
  void LineTo(const CFPoint& from, const CFPoint& to, int /*first*/) override { pieces.emplace_back(from, to); }
  int DrawPolyline(std::span<const CFPoint> points) override {
    for (size_t i = 1; i < points.size(); ++i)
      pieces.emplace_back(points[i - 1], points[i]);
    return points.empty() ? 0 : int(points.size() - 1);
  }

  std::vector<std::pair<CFPoint, CFPoint>> pieces;
};

// A view whose zoom scale is the given one (inches of output per drawing
// unit), for the device-unit lengths of linetypes.
void SetUpDashView(CViewWorld& view, double zoom) {
  const double scale = zoom > 0.0 && std::isfinite(zoom) ? zoom : 1.0;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 960, 960});
  view.SetWorldRect(CFRect(0, 0, 10.0 / scale, 10.0 / scale));
}

// Elevations along a path: a plan point's z from the path segment it lies on,
// searched onward from the last one found (pieces come in path order).
class PathElevations {
public:
  explicit PathElevations(const std::vector<Point3D>& path) : m_path(path) {}

  double At(const CFPoint& p) {
    if (m_path.size() < 2)
      return m_path.empty() ? 0.0 : m_path[0].z;
    for (size_t i = m_segment; i + 1 < m_path.size(); ++i) {
      double t = 0.0;
      if (Distance(p, i, t) <= kOnPathTolerance) {
        m_segment = i;
        return Interpolate(i, t);
      }
    }
    // Off the path (a dot's stub): the nearest segment.
    size_t best = 0;
    double bestT = 0.0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i + 1 < m_path.size(); ++i) {
      double t = 0.0;
      const double d = Distance(p, i, t);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
        bestT = t;
      }
    }
    return Interpolate(best, bestT);
  }

private:
  double Distance(const CFPoint& p, size_t i, double& t) const {
    const Point3D& a = m_path[i];
    const Point3D& b = m_path[i + 1];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }
  [[nodiscard]] double Interpolate(size_t i, double t) const { return m_path[i].z + t * (m_path[i + 1].z - m_path[i].z); }

  const std::vector<Point3D>& m_path;
  size_t m_segment = 0;
};

bool HasAssignedElevation(const std::vector<Point3D>& points) {
  return std::any_of(points.begin(), points.end(), [](const Point3D& p) { return std::abs(p.z) > kUnassignedZ; });
}

// The linetype an object is drawn with: its own, or its layer's when it
// takes the layer's.
void ResolveLinetype(const CDrawObject& object, QString& name, int& number) {
  number = object.GetEffectiveLineType();
  object.GetEffectiveLineTypeName(name);
}

bool IsSnapshotImage(const CDrawObject& image) {
  return image.GetXDataInt(QStringLiteral("SNAPSHOT"), 0, true) != -1;
}

}  // namespace

bool IsDisplayedIn3D(const CDrawObject& object, const LayerTableAccess& layers) {
  return !object.IsErased() && layers.IsDisplayed(object.GetLayer());
}

// Emits objects in the local frame, elevations raised as the scene asks.
class ThreeDScene::Emitter {
public:
  Emitter(ThreeDRecorder& out, const ThreeDSceneSource& source, double originX, double originY,
          double baseElevation)
      : m_out(out), m_layers(source.layers), m_originX(originX), m_originY(originY), m_base(baseElevation),
        m_adjust(source.adjustUnassignedZ), m_zoom(source.zoomScale) {}

  void Vertex(const Point3D& world, double dz) {
    double z = world.z + dz;
    if (m_adjust && z < m_base)
      z += m_base;
    m_out.Vertex({world.x - m_originX, world.y - m_originY, z});
  }

  void Object(CDrawObject& object, double dz, int depth) {
    if (depth > kMaxExplodeDepth)
      return;
    m_out.Color(object.GetColor());
    m_out.ObjectWidth(object.GetWidth());
    if (object.HoldsSurfaceFace() || object.IsSurfaceTriangle())
      return;  // faces and edges have their own lists
    const int type = object.GetTypeCode();
    if (type == EntityType::kMultiLineText)
      return;
    if (type == EntityType::kFill) {
      if (const CBoundedAreaObject* area = object.AsBoundedArea())
        Fill(*area, object.GetColor(), dz);
      return;
    }
    if (type == EntityType::kHatch) {
      Hatch(object, dz, depth);
      return;
    }
    if (type == EntityType::kRasterImage) {
      Image(object, dz);
      return;
    }
    if (type == EntityType::kPoint) {
      Point(object, dz, depth);
      return;
    }
    if (ExplodesFor3D(object)) {
      Exploded(object, dz, [&](CDrawObject& part, double partDz) { Object(part, partDz, depth + 1); });
      return;
    }
    if (IDimensionObject* dimension = object.AsDimension()) {
      for (const auto& piece : dimension->GetPieceList())
        Object(*piece, dz, depth + 1);
      return;
    }
    if (TakesLinetypePath(object)) {
      LinetypePieces(object, dz, depth);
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
    if (object.UsesLineType())
      Curve(object, dz);
  }

  void Face(CDrawObject& object, double dz, int depth, bool edges, ThreeDEdgeMode mode) {
    if (object.GetTypeCode() == EntityType::kComponentPlacement && depth == 0) {
      Exploded(object, dz, [&](CDrawObject& part, double partDz) { Face(part, partDz, 1, edges, mode); });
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
  void Exploded(const CDrawObject& object, double dz, Draw draw) {
    Point3D first;
    object.Get3DVertex(first, 0);
    const double partDz = dz + (std::abs(first.z) > kUnassignedZ ? first.z : 0.0);
    CDrawObjectArray parts;
    ExplodeFor3D(object, parts);
    for (const auto& part : parts)
      draw(*part, partDz);
  }

  [[nodiscard]] bool IsLayerShown(const CDrawObject& object) const {
    return m_layers == nullptr || m_layers->IsDisplayed(object.GetLayer());
  }

  // Contours, and lines and curves of a linetype other than a solid one.
  static bool TakesLinetypePath(const CDrawObject& object) {
    if (IsContourCurve(object))
      return true;
    return object.UsesLineType() && object.UsesLineTypePattern(nullptr);
  }

  // A plan region in the fill's colour, flat and lit from above; islands stay open.
  void Fill(const CBoundedAreaObject& area, COLORREF color, double dz) {
    const CBoundarySet& boundary = area.Boundary();
    std::vector<std::vector<CFPoint>> contours;
    for (int n = 0; n < boundary.GetLoopCount(); ++n) {
      CDrawObjectPtrArray loop;
      boundary.GetLoopObjects(n, loop);
      std::vector<CFPoint>& contour = contours.emplace_back();
      for (const CDrawObject* object : loop.Objects())
        object->GetPolylineXf(contour, GetIdentityMatrix(), kFillResolution);
    }
    std::vector<PlanTriangle> triangles;
    QString error;
    // A boundary the tessellator refuses (damaged coordinates) draws nothing.
    if (!TessellateContours(contours, triangles, error) || triangles.empty())
      return;
    m_out.Color(color);
    m_out.Normal({0.0, 0.0, 1.0});
    m_out.Begin(ThreeDPrimitive::triangles);
    for (const PlanTriangle& triangle : triangles) {
      for (const CFPoint& p : triangle)
        Vertex({p.x, p.y, 0.0}, dz);
    }
    m_out.End();
  }

  // Its background fill in a palette colour, its lines, and its boundary when shown.
  void Hatch(CDrawObject& object, double dz, int depth) {
    auto* found = dynamic_cast<CHatch*>(&object);
    if (found == nullptr)
      return;
    CHatch& hatch = *found;
    if (hatch.HasBackgroundFill()) {
      // The drawing's background has no place in the scene.
      const int number = hatch.GetBackgroundColor();
      if (number >= 0 && number <= 255)
        Fill(hatch, ColorIndexToRGB(number), dz);
    }
    if (hatch.EnsureSegments() && !hatch.GetSegments().empty()) {
      m_out.Color(hatch.GetColor());
      m_out.Begin(ThreeDPrimitive::lines);
      for (const CLineSegment2D& line : hatch.GetSegments()) {
        Vertex({line.start.x, line.start.y, 0.0}, dz);
        Vertex({line.end.x, line.end.y, 0.0}, dz);
      }
      m_out.End();
    }
    const Settings* settings = GetSettingValues();
    if (settings == nullptr || settings->HatchBoundary) {
      for (const auto& part : hatch.Boundary().Objects())
        Object(*part, dz, depth + 1);
    }
  }

  // A textured quad over the picture's corners, at elevation 0.
  void Image(CDrawObject& object, double dz) {
    auto* image = dynamic_cast<CBitmapObject*>(&object);
    if (image == nullptr || IsSnapshotImage(*image) || image->GetTextureId() == 0)
      return;
    CFPoint corners[4];
    image->GetCorners(corners[0], corners[1], corners[2], corners[3]);
    static constexpr double kTexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m_out.Texture(image->GetTextureId());
    m_out.Color(kWhite);
    m_out.Normal({0.0, 0.0, 1.0});
    m_out.Begin(ThreeDPrimitive::triangleFan);
    for (int i = 0; i < 4; ++i) {
      m_out.TexCoord(kTexCoords[i][0], kTexCoords[i][1]);
      Vertex({corners[i].x, corners[i].y, 0.0}, dz);
    }
    m_out.End();
    m_out.Texture(0);
  }

  // A point; one with a symbol font also its labels and symbol, exploded.
  void Point(CDrawObject& object, double dz, int depth) {
    ISurveyPointObject* survey = object.AsSurveyPoint();
    if (survey == nullptr || !survey->HasLabelSettings()) {
      Point3D p;
      object.Get3DVertex(p, 0);
      m_out.Begin(ThreeDPrimitive::points);
      Vertex(p, dz);
      m_out.End();
      return;
    }
    CDrawObjectArray parts;
    object.ExplodeXf(nullptr, parts, GetIdentityMatrix());
    for (const auto& part : parts) {
      if (!IsLayerShown(*part))
        continue;
      if (part->GetTypeCode() == EntityType::kPoint) {
        Point3D p;
        part->Get3DVertex(p, 0);
        m_out.Color(part->GetColor());
        m_out.Begin(ThreeDPrimitive::points);
        Vertex(p, dz);
        m_out.End();
      } else {
        Object(*part, dz, depth + 1);
      }
    }
  }

  // The dash pieces of the object's linetype, each at the elevation of the
  // path where it lies (a contour at its level).
  void LinetypePieces(CDrawObject& object, double dz, int depth) {
    std::vector<Point3D> path;
    if (object.GetTypeCode() == EntityType::kLine) {
      path.resize(2);
      object.Get3DVertex(path[0], 0);
      object.Get3DVertex(path[1], 1);
    } else {
      object.GetPolyline3DXf(path, kCurveResolution, GetIdentityMatrix());
    }
    double level = 0.0;
    const bool contour = IsContourCurve(object, level);
    if (contour || !HasAssignedElevation(path)) {
      std::vector<CFPoint> plan;
      object.GetPolylineXf(plan, GetIdentityMatrix(), kCurveResolution);
      path.clear();
      for (const CFPoint& p : plan)
        path.push_back({p.x, p.y, contour ? level : 0.0});
    }
    if (path.size() < 2)
      return;  // nothing to stroke
    std::vector<CFPoint> plan;
    plan.reserve(path.size());
    for (const Point3D& p : path)
      plan.emplace_back(p.x, p.y);
    PathElevations elevations(path);

    // Symbols and labels come as objects of their own.
    CDrawObjectArray pieces;
    const SymbolicZoom zoom{m_zoom, m_zoom};
    bool collected = contour && CollectContourPieces(object, plan, zoom, object.GetLayer(), pieces);
    if (!collected && FindSymbolicRecord(object) != nullptr)
      collected = CollectSymbolicPieces(object, plan, zoom, true, object.GetLayer(), pieces);
    if (collected) {
      const bool elevated = HasAssignedElevation(path);
      for (const auto& piece : pieces) {
        for (int i = 0; elevated && i < piece->GetVertexCount(); ++i) {
          const CFPoint v = piece->Vertex(i);
          piece->Set3DVertex(i, v.x, v.y, elevations.At(v));
        }
        Object(*piece, dz, depth + 1);
      }
      return;
    }

    NoOutput output;
    CViewWorld view;
    SetUpDashView(view, m_zoom);
    DashCaptureDC dc(output, view);
    QString name;
    int number = 0;
    ResolveLinetype(object, name, number);
    DrawLinetypedPath(dc, plan, name, number, &object);
    if (dc.pieces.empty())
      return;
    m_out.Color(object.GetColor());
    m_out.ObjectWidth(object.GetWidth());
    m_out.Begin(ThreeDPrimitive::lines);
    for (const auto& [a, b] : dc.pieces) {
      Vertex({a.x, a.y, elevations.At(a)}, dz);
      Vertex({b.x, b.y, elevations.At(b)}, dz);
    }
    m_out.End();
  }

  void Curve(CDrawObject& object, double dz) {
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
  const LayerTableAccess* m_layers;
  double m_originX;
  double m_originY;
  double m_base;
  bool m_adjust;
  double m_zoom;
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
  Emitter emitter(out, source, plan.minX, plan.minY, m_baseElevation);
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
  Emitter emitter(out, source, plan.minX, plan.minY, m_baseElevation);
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
  Emitter emitter(out, source, plan.minX, plan.minY, m_baseElevation);
  out.Begin(ThreeDPrimitive::lines);
  for (const auto& object : *source.layout) {
    if (IsDisplayedIn3D(*object, *source.layers))
      emitter.Face(*object, 0.0, 0, true, mode);
  }
  out.End();
}

std::vector<ThreeDImageTexture> ThreeDScene::CollectImageTextures(const ThreeDSceneSource& source) {
  std::vector<ThreeDImageTexture> textures;
  if (source.layout == nullptr || source.layers == nullptr)
    return textures;
  for (const auto& object : *source.layout) {
    if (object->GetTypeCode() != EntityType::kRasterImage || !IsDisplayedIn3D(*object, *source.layers))
      continue;
    auto* image = dynamic_cast<CBitmapObject*>(object.get());
    if (image == nullptr || image->GetTextureId() != 0 || IsSnapshotImage(*image) || !image->EnsureImage() ||
        image->GetPixelWidth() <= 0 || image->GetPixelHeight() <= 0)
      continue;
    QImage pixels = image->GetImageSource().Image().convertToFormat(QImage::Format_RGB888);
    if (pixels.isNull())
      continue;
    textures.push_back({image, std::move(pixels)});
  }
  return textures;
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
