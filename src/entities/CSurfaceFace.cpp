// The compact surface face: its answers from the shared mesh, its record and
// copies in the curve face's form, and the detach before any vertex edit.
#include "entities/CSurfaceFace.h"

#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"

#include <utility>

CSurfaceFace::CSurfaceFace(std::shared_ptr<const SurfaceMesh> mesh,
                           const std::array<SurfaceMeshIndex, 3>& corners, int layer, COLORREF color,
                           int width, int lineType)
    : CComplexCurve(layer, color, width, lineType), m_mesh(std::move(mesh)), m_corners(corners) {
  SetCurveType(kBulgePolyline);
  m_vertices.reserve(4);
  for (int i = 0; i < 4; ++i) {
    const Point3D& p = m_mesh->points[m_corners[size_t(i % 3)]];
    m_vertices.push_back({p.x, p.y});
  }
}

CSurfaceFace::~CSurfaceFace() = default;

Point3D CSurfaceFace::MeshPoint(int index) const {
  // The plan point is the vertex's own: a face moved in place keeps its elevations.
  const CFPoint plan = Vertex(index);
  return {plan.x, plan.y, m_mesh->points[m_corners[size_t(index % 3)]].z};
}

Point3D CSurfaceFace::MeshNormal(int index) const {
  return m_mesh->normals[m_corners[size_t(index % 3)]];
}

std::unique_ptr<XDataMgr> CSurfaceFace::CurveFaceXData() const {
  Point3D corners[4];
  Point3D normals[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = MeshPoint(i);
    normals[i] = MeshNormal(i);
  }
  auto xdata = std::make_unique<XDataMgr>();
  AppendSurfaceFaceItems(*xdata, corners, normals);
  if (const XDataMgr* own = FindXDataMgr())
    xdata->AppendCopies(*own);
  return xdata;
}

void CSurfaceFace::Detach() {
  if (!m_mesh)
    return;
  std::unique_ptr<XDataMgr> xdata = CurveFaceXData();
  Extras().xData = std::move(xdata);
  m_mesh.reset();
}

bool CSurfaceFace::HoldsSurfaceFace() const {
  return m_mesh ? true : CComplexCurve::HoldsSurfaceFace();
}

SurfaceFaceView CSurfaceFace::AsSurfaceFace() const {
  if (!m_mesh)
    return CComplexCurve::AsSurfaceFace();
  SurfaceFaceView view;
  view.object = this;
  view.vertexCount = GetVertexCount();
  for (int i = 0; i < 3 && i < view.vertexCount; ++i)
    view.corners[size_t(i)] = MeshPoint(i);
  return view;
}

Point3D CSurfaceFace::StoredFaceNormal(int index) const {
  if (!m_mesh || index < 0 || index >= 4)
    return CComplexCurve::StoredFaceNormal(index);
  return MeshNormal(index);
}

bool CSurfaceFace::Has3DVertex(int index) const {
  if (m_mesh && index >= 0 && index < 4)
    return true;
  return CComplexCurve::Has3DVertex(index);
}

void CSurfaceFace::Get3DVertex(Point3D& p, int index) const {
  if (m_mesh && index >= 0 && index < 4) {
    p = MeshPoint(index);
    return;
  }
  CComplexCurve::Get3DVertex(p, index);
}

void CSurfaceFace::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (!m_mesh) {
    CComplexCurve::GetExtentsXf(r, t);
    return;
  }
  // Straight sides: the box of the mapped corners, with no cache to hold.
  CFRect box;
  for (const CFPoint& v : m_vertices) {
    CFPoint mapped;
    TransformPoint(mapped, v, t);
    box.AddPoint(mapped);
  }
  r = box;
}

void CSurfaceFace::Serialize(CArchive& ar) {
  if (!m_mesh || !ar.IsStoring()) {
    // A record read into the face replaces all it was.
    Detach();
    CComplexCurve::Serialize(ar);
    return;
  }
  // The curve face's record: its extended values for the write only.
  std::unique_ptr<XDataMgr> faceData = CurveFaceXData();
  const bool hadExtras = m_extras != nullptr;
  std::unique_ptr<XDataMgr> own = hadExtras ? std::move(m_extras->xData) : nullptr;
  Extras().xData = std::move(faceData);
  struct PutBack {
    CSurfaceFace& face;
    std::unique_ptr<XDataMgr>& own;
    bool hadExtras;
    ~PutBack() {
      DrawObjectExtras& extras = *face.m_extras;
      extras.xData = std::move(own);
      // The record version the write set is set again by every write.
      if (!hadExtras && extras.storedValue == 0.0 && extras.storedInt == 0 && !extras.xData &&
          !extras.entityCache)
        face.m_extras.reset();
    }
  };
  const PutBack putBack{*this, own, hadExtras};
  CComplexCurve::Serialize(ar);
}

std::unique_ptr<CDrawObject> CSurfaceFace::Clone() const {
  auto curve = std::make_unique<CComplexCurve>();
  curve->CopyFrom(*this);
  if (m_mesh)
    curve->SetXData(CurveFaceXData());
  return curve;
}

void CSurfaceFace::SetVertex(int index, const CFPoint& p) {
  Detach();
  CComplexCurve::SetVertex(index, p);
}

void CSurfaceFace::Reverse() {
  Detach();
  CComplexCurve::Reverse();
}

void CSurfaceFace::StretchInRect(const CFTransform& t, const CFRect& r) {
  Detach();
  CComplexCurve::StretchInRect(t, r);
}

void CSurfaceFace::Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) {
  Detach();
  CComplexCurve::Mirror(a, b, t);
}

void CSurfaceFace::ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result,
                             const CFTransform& t) {
  if (!m_mesh) {
    CComplexCurve::ExplodeXf(definitions, result, t);
    return;
  }
  // The pieces of the curve it stands for; the face itself stays as it is.
  Clone()->ExplodeXf(definitions, result, t);
}
