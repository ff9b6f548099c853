// The terrain-face role of complex curves: marks, normals, true area,
// elevations above plan points, edge sharing and picking.
#include "entities/TerrainFaces.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/SurfaceFaceView.h"
#include "entities/XDataMgr.h"
#include "geometry/LinesArcs.h"
#include "geometry/TriangleLevels.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <vector>

namespace {

const QString kSurfaceFace = QStringLiteral("SURFTRI");

// Normals shorter than this are not stored ones.
constexpr double kShortNormal = 0.00001;
// Edge ends and points on edges closer than this coincide.
constexpr double kEdgeTolerance = 0.0001;

// Faces have four vertices: their names are made once, the rest as asked.
QString NormalName(const char* axis, int index) {
  static const QString kNames[3][4] = {
      {QStringLiteral("NORMX0"), QStringLiteral("NORMX1"), QStringLiteral("NORMX2"), QStringLiteral("NORMX3")},
      {QStringLiteral("NORMY0"), QStringLiteral("NORMY1"), QStringLiteral("NORMY2"), QStringLiteral("NORMY3")},
      {QStringLiteral("NORMZ0"), QStringLiteral("NORMZ1"), QStringLiteral("NORMZ2"), QStringLiteral("NORMZ3")}};
  const int row = axis[0] - 'X';
  if (row >= 0 && row < 3 && axis[1] == '\0' && index >= 0 && index < 4)
    return kNames[row][index];
  return QStringLiteral("NORM%1%2").arg(QLatin1String(axis)).arg(index);
}

// The elevation names of a face's corners, as the vertex elevations name them.
const QString& CornerElevationName(int index) {
  static const QString kNames[4] = {QStringLiteral("3D0"), QStringLiteral("3D1"), QStringLiteral("3D2"),
                                    QStringLiteral("3D3")};
  return kNames[index];
}

Point3D Minus(const Point3D& a, const Point3D& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3D Cross(const Point3D& a, const Point3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The first three vertices with their elevations, of any object.
SurfaceFaceView ReadCorners(const CDrawObject& object) {
  SurfaceFaceView view;
  view.object = &object;
  view.vertexCount = object.GetVertexCount();
  for (int i = 0; i < 3 && i < view.vertexCount; ++i)
    object.Get3DVertex(view.corners[size_t(i)], i);
  return view;
}

bool Corners(const CDrawObject& face, Point3D (&p)[3]) {
  const SurfaceFaceView held = face.AsSurfaceFace();
  const SurfaceFaceView view = held ? held : ReadCorners(face);
  if (view.vertexCount < 3)
    return false;
  for (int i = 0; i < 3; ++i)
    p[i] = view.corners[size_t(i)];
  return true;
}

Point3D PlaneNormal(const Point3D (&p)[3]) {
  const Point3D u = Minus(p[1], p[0]);
  const Point3D v = Minus(p[2], p[0]);
  const Point3D uu = UnitVector3D(u.x, u.y, u.z);
  const Point3D vv = UnitVector3D(v.x, v.y, v.z);
  const Point3D n = Cross(vv, uu);
  return UnitVector3D(n.x, n.y, n.z);
}

// The face's vertices in plan, read through its view.
std::vector<CFPoint> PlanPolygon(const SurfaceFaceView& face) {
  std::vector<CFPoint> polygon;
  polygon.reserve(size_t(face.vertexCount));
  for (int i = 0; i < face.vertexCount; ++i) {
    const Point3D p = face.Corner(i);
    polygon.push_back({p.x, p.y});
  }
  return polygon;
}

}  // namespace

bool CDrawObject::HoldsSurfaceFace() const {
  return GetXDataInt(kSurfaceFace, 0, false) == 1;
}

SurfaceFaceView CDrawObject::AsSurfaceFace() const {
  return HoldsSurfaceFace() ? ReadCorners(*this) : SurfaceFaceView{};
}

Point3D SurfaceFaceView::Corner(int index) const {
  if (index >= 0 && index < 3)
    return corners[size_t(index)];
  Point3D p;
  if (object != nullptr)
    object->Get3DVertex(p, index);
  return p;
}

bool IsSurfaceFace(const CDrawObject& curve) {
  return curve.HoldsSurfaceFace();
}

void SetSurfaceTriangle(CDrawObject& curve, int flag) {
  curve.SetXDataInt(kSurfaceFace, 0, flag != 0 ? 1 : 0);
}

void SetFaceVertexNormal(CDrawObject& curve, int index, double x, double y, double z) {
  curve.SetXDataDouble(NormalName("X", index), 0, x);
  curve.SetXDataDouble(NormalName("Y", index), 0, y);
  curve.SetXDataDouble(NormalName("Z", index), 0, z);
}

void BuildSurfaceFace(CDrawObject& face, const Point3D (&corners)[4], const Point3D (&normals)[4]) {
  constexpr int kCorners = 4;
  const XDataMgr* existing = face.FindXDataMgr();
  if (!face.Vertices().empty() || (existing != nullptr && existing->GetSize() != 0)) {
    // Items already there are replaced in place: the general way.
    for (int i = 0; i < kCorners; ++i) {
      face.Set3DVertex(i, corners[i].x, corners[i].y, corners[i].z);
      SetFaceVertexNormal(face, i, normals[i].x, normals[i].y, normals[i].z);
    }
    SetSurfaceTriangle(face, 1);
    return;
  }
  // A new face has nothing to find: its items are appended in the same order,
  // without a search by name for each (a million-point surface makes two million faces).
  for (int i = 0; i < kCorners; ++i)
    face.SetVertex(i, {corners[i].x, corners[i].y});
  AppendSurfaceFaceItems(face.GetXDataMgr(), corners, normals);
}

void AppendSurfaceFaceItems(XDataMgr& xdata, const Point3D (&corners)[4], const Point3D (&normals)[4]) {
  constexpr int kCorners = 4;
  static const QString kNormalNames[3][kCorners] = {
      {NormalName("X", 0), NormalName("X", 1), NormalName("X", 2), NormalName("X", 3)},
      {NormalName("Y", 0), NormalName("Y", 1), NormalName("Y", 2), NormalName("Y", 3)},
      {NormalName("Z", 0), NormalName("Z", 1), NormalName("Z", 2), NormalName("Z", 3)}};
  XDataNumber items[kCorners * 4 + 1];
  for (int i = 0; i < kCorners; ++i) {
    items[4 * i] = {&CornerElevationName(i), false, corners[i].z};
    items[4 * i + 1] = {&kNormalNames[0][i], false, normals[i].x};
    items[4 * i + 2] = {&kNormalNames[1][i], false, normals[i].y};
    items[4 * i + 3] = {&kNormalNames[2][i], false, normals[i].z};
  }
  items[kCorners * 4] = {&kSurfaceFace, true, 1.0};
  xdata.AddNumbers(items, kCorners * 4 + 1);
}

Point3D FacePlaneNormal(CDrawObject& curve) {
  Point3D p[3];
  if (!Corners(curve, p))
    return {};
  return PlaneNormal(p);
}

Point3D CDrawObject::StoredFaceNormal(int index) const {
  return {GetXDataDouble(NormalName("X", index), 0), GetXDataDouble(NormalName("Y", index), 0),
          GetXDataDouble(NormalName("Z", index), 0)};
}

Point3D GetFaceVertexNormal(CDrawObject& curve, int index) {
  if (!IsSurfaceFace(curve))
    return {};
  const Point3D stored = curve.StoredFaceNormal(index);
  if (VectorLength3D(stored.x, stored.y, stored.z) < kShortNormal)
    return FacePlaneNormal(curve);
  return stored;
}

Point3D GetFaceNormal(CDrawObject& curve) {
  if (!IsSurfaceFace(curve))
    return {0.0, 0.0, 1.0};
  const Point3D n = FacePlaneNormal(curve);
  return UnitVector3D(n.x, n.y, n.z);
}

double FaceArea(const CDrawObject& curve) {
  Point3D p[3];
  if (!Corners(curve, p))
    return 0.0;
  // Half the cross product's length is the triangle's area in its own plane.
  const Point3D n = Cross(Minus(p[1], p[0]), Minus(p[2], p[0]));
  return VectorLength3D(n.x, n.y, n.z) / 2.0;
}

bool ElevationOnFace(const CDrawObject& curve, const CFPoint& p, Point3D& out) {
  const SurfaceFaceView face = curve.AsSurfaceFace();
  if (!face || !face.HasTriangle())
    return false;
  const std::vector<CFPoint> polygon = PlanPolygon(face);
  bool onFace = curve.IsPointInPolygon(polygon, p);
  for (size_t i = 0; !onFace && i + 1 < polygon.size(); ++i) {
    CFPoint foot;
    if (ProjectPointOnSegment(foot, polygon[i], polygon[i + 1], p) &&
        std::hypot(foot.x - p.x, foot.y - p.y) < kEdgeTolerance)
      onFace = true;
  }
  if (!onFace)
    return false;
  const Point3D corners[3] = {face.corners[0], face.corners[1], face.corners[2]};
  const Point3D n = PlaneNormal(corners);
  // A vertical plane has no single point above the plan point.
  if (std::fabs(n.z) < kShortNormal)
    return false;
  const double z = corners[0].z - (n.x * (p.x - corners[0].x) + n.y * (p.y - corners[0].y)) / n.z;
  out = {p.x, p.y, z};
  return true;
}

bool FaceSharesEdgeWithLine(CDrawObject& face, CDrawObject* line) {
  if (line == nullptr || line->GetTypeCode() != EntityType::kLine)
    return false;
  const SurfaceFaceView view = face.AsSurfaceFace();
  if (!view)
    return false;
  CFPoint a = line->Vertex(0);
  CFPoint b = line->Vertex(1);
  const auto same = [](const CFPoint& p, const CFPoint& q) {
    return std::fabs(p.x - q.x) < kEdgeTolerance && std::fabs(p.y - q.y) < kEdgeTolerance;
  };
  const std::vector<CFPoint> v = PlanPolygon(view);
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    if ((same(a, v[i]) && same(b, v[i + 1])) || (same(a, v[i + 1]) && same(b, v[i])))
      return true;
  }
  return false;
}

double FacePickDistance(const CDrawObject& face, const CFPoint& p, double pickTolerance) {
  const SurfaceFaceView view = face.AsSurfaceFace();
  if (view && CDrawObject::IsPointInPolygon(PlanPolygon(view), p))
    return pickTolerance / 4.0;
  return kNoDistance;
}

bool DrawFaceAsFill(const CDrawObject& face, CWorldDC* dc, const CFTransform& t, int drawOption,
                    int markOption) {
  if (!GetSettingValues()->ShowTINSurfaceAsFill)
    return false;
  const SurfaceFaceView view = face.AsSurfaceFace();
  if (!view || !view.HasTriangle())
    return false;
  const auto plan = [&view](int i) { return CFPoint(view.corners[size_t(i)].x, view.corners[size_t(i)].y); };
  CFill fill;
  fill.SetLayer(face.GetLayer());
  fill.SetColorIndex(GetSettingValues()->FillColor);
  fill.SetHighlighted(face.IsHighlighted());
  fill.SetDrawHighlightA(face.IsDrawHighlightA());
  fill.SetDrawHighlightB(face.IsDrawHighlightB());
  fill.SetDrawErase(face.GetDrawErase());
  for (int i = 0; i < 3; ++i)
    fill.AddBoundaryObject(CLine(plan(i), plan((i + 1) % 3), face.GetLayer(), 0, 0, 0));
  fill.AssembleLoops();
  // The fill chooses its own pen; the face's stays selected for what follows.
  const CPen* pen = dc->GetSelectedPen();
  fill.DrawUnclipped(dc, t, drawOption, markOption);
  if (pen != nullptr)
    dc->SelectPen(pen);
  return true;
}

void MakeFaceCurrent(CDrawObject& face) {
  Settings& configuration = *GetSettingValues();
  configuration._3DSurfaceColor = face.GetColor();
  configuration._3DSurfaceLayer = face.GetLayer();
  configuration._3DSurfaceLineWidth = face.GetWidth();
  configuration._3DSurfaceLineType = face.GetDrawLineType();
}

double GetSurfaceElevation(const CDrawObject& object, double level) {
  const SurfaceFaceView face = object.AsSurfaceFace();
  if (!face || !face.HasTriangle())
    return 0.0;
  return TriangleVolumeAboveLevel(face.corners[0], face.corners[1], face.corners[2], level);
}
