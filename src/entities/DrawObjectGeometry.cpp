// Vertices, hit tests, selection tests, transforms and extents of an entity.
// The base answers from the vertex polyline; curved entities replace what they need.
#include "entities/CDrawObject.h"

#include "display/CViewWorld.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFSize.h"
#include "geometry/LinesArcs.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Coincident vertices for validity, and for degeneracy.
constexpr double kInvalidTolerance = 1e-8;
constexpr double kDegenerateTolerance = 1e-5;
// Zero translation of Move and rotation-free transforms of the extents cache.
constexpr double kZeroTolerance = 1e-5;
// Duplicate vertices and crossing parameters.
constexpr double kDuplicateTolerance = 0.0001;
// A line's two points are measured faster than a cache is kept.
constexpr size_t kUncachedVertices = 2;
constexpr double kCrossingSlack = 0.0001;

bool HasNaN(const CFPoint& p) {
  return std::isnan(p.x) || std::isnan(p.y);
}

bool InCrossingRange(double t) {
  return t >= -kCrossingSlack && t <= 1.0 + kCrossingSlack;
}

}  // namespace

// ---------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------

int CDrawObject::GetVertexCount() const {
  return int(m_vertices.size());
}

void CDrawObject::AddVertex(const CFPoint& p) {
  m_vertices.push_back(p);
  // A cached box that misses the new vertex would be wrong.
  InvalidateExtents();
}

CFPoint CDrawObject::Vertex(int index) const {
  // An entity may answer fewer vertices than it holds; never read past the array.
  if (index < 0 || index >= GetVertexCount() || size_t(index) >= m_vertices.size())
    return CFPoint();
  return m_vertices[size_t(index)];
}

void CDrawObject::SetVertex(int index, const CFPoint& p) {
  if (index < 0)
    return;
  if (size_t(index) >= m_vertices.size())
    m_vertices.resize(size_t(index) + 1);
  m_vertices[size_t(index)] = p;
  InvalidateExtents();
}

bool CDrawObject::MoveGrip(int index, const CFPoint& p) {
  SetVertex(index, p);
  return true;
}

int CDrawObject::GetGripCount() const {
  return GetVertexCount();
}

bool CDrawObject::GetGripPoint(CFPoint& p, int index) const {
  p = Vertex(index);
  return true;
}

void CDrawObject::GetFirstVertex(CFPoint& p) const {
  p = Vertex(0);
}

void CDrawObject::GetLastVertex(CFPoint& p) const {
  p = Vertex(GetVertexCount() - 1);
}

void CDrawObject::GetReferencePoint(CFPoint& p) const {
  p = Vertex(0);
}

void CDrawObject::GetStartPoint(CFPoint& p) const {
  p = Vertex(0);
}

void CDrawObject::GetEndPoint(CFPoint& p) const {
  p = Vertex(GetVertexCount() - 1);
}

void CDrawObject::GetCenter(CFPoint& p) const {
  p = Vertex(0);
}

void CDrawObject::SetStartPoint(const CFPoint& p) {
  SetVertex(0, p);
}

void CDrawObject::SetEndPoint(const CFPoint& p) {
  SetVertex(GetVertexCount() - 1, p);
}

void CDrawObject::GetEndVertex(CFPoint& p, bool first) const {
  if (first)
    GetFirstVertex(p);
  else
    GetLastVertex(p);
}

double CDrawObject::GetVertexX(int index) const {
  CFPoint p = Vertex(index);
  return p.x;
}

double CDrawObject::GetVertexY(int index) const {
  CFPoint p = Vertex(index);
  return p.y;
}

void CDrawObject::SetVertexX(int index, double x) {
  CFPoint p = Vertex(index);
  p.x = x;
  SetVertex(index, p);
}

void CDrawObject::SetVertexY(int index, double y) {
  CFPoint p = Vertex(index);
  p.y = y;
  SetVertex(index, p);
}

bool CDrawObject::HasNaNVertex() const {
  return std::any_of(m_vertices.begin(), m_vertices.end(), HasNaN);
}

// ---------------------------------------------------------------------------
// Distances and picks
// ---------------------------------------------------------------------------

double CDrawObject::DistanceToPointXf(const CFTransform& t, const CFPoint& p, CFPoint& nearest,
                                      int& /*part*/) const {
  if (t.IsIdentity())
    return DistanceToPoint(p, nearest);
  const std::unique_ptr<CDrawObject> clone(CloneTransformed(t));
  if (!clone)
    return kNoDistance;
  return clone->DistanceToPoint(p, nearest);
}

double CDrawObject::DistanceToPointPart(const CFPoint& p, CFPoint& nearest, int& part) const {
  part = 0;
  return DistanceToPoint(p, nearest);
}

double CDrawObject::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  if (count == 0)
    return kNoDistance;

  CFPoint best = m_vertices[0];
  double bestDistance = PointDistance(p, best);
  // A foot off its segment (or a segment of zero length) offers the nearest
  // vertex of the whole object instead; it is the same for every segment.
  bool haveNearestVertex = false;
  CFPoint nearestVertex;
  double nearestVertexDistance = 0.0;
  for (int i = 0; i + 1 < count; ++i) {
    CFPoint candidate;
    double distance = 0.0;
    if (ProjectPointOnSegment(candidate, m_vertices[size_t(i)], m_vertices[size_t(i) + 1], p)) {
      distance = PointDistance(p, candidate);
    } else {
      if (!haveNearestVertex) {
        int index = 0;
        nearestVertexDistance = NearestVertex(p, nearestVertex, index);
        haveNearestVertex = true;
      }
      candidate = nearestVertex;
      distance = nearestVertexDistance;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  nearest = best;
  return bestDistance;
}

double CDrawObject::NearestVertex(const CFPoint& p, CFPoint& vertex, int& index) const {
  index = 0;
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  double best = kNoDistance;
  for (int i = 0; i < count; ++i) {
    const double distance = PointDistance(p, m_vertices[size_t(i)]);
    if (i == 0 || distance < best) {
      best = distance;
      vertex = m_vertices[size_t(i)];
      index = i;
    }
  }
  return best;
}

double CDrawObject::NearestEndPoint(const CFPoint& p, CFPoint& vertex, int& index) const {
  index = 0;
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  if (count == 0)
    return kNoDistance;
  vertex = m_vertices[0];
  double best = PointDistance(p, vertex);
  if (count > 1) {
    const CFPoint& last = m_vertices[size_t(count) - 1];
    const double distance = PointDistance(p, last);
    if (distance < best) {
      best = distance;
      vertex = last;
      index = count - 1;
    }
  }
  return best;
}

bool CDrawObject::IsEndPointNear(const CFPoint& p, double tolerance) const {
  CFPoint vertex;
  int index = 0;
  return NearestEndPoint(p, vertex, index) < tolerance;
}

void CDrawObject::NearestVertexPoint(CFPoint& out, const CFPoint& p, int& index) const {
  CFPoint vertex;
  if (NearestVertex(p, vertex, index) == kNoDistance) {
    out = CFPoint();
    index = -1;
    return;
  }
  out = vertex;
}

void CDrawObject::NearestEndPointPoint(CFPoint& out, const CFPoint& p, int& index) const {
  CFPoint vertex;
  if (NearestEndPoint(p, vertex, index) == kNoDistance) {
    out = CFPoint();
    index = -1;
    return;
  }
  out = vertex;
}

void CDrawObject::GetFarEnd(CFPoint& out, const CFPoint& p) const {
  CFPoint found;
  int index = -1;
  NearestVertexPoint(found, p, index);
  // Vertex 0 nearest gives the last vertex; any other the first.
  GetEndVertex(out, index != 0);
}

double CDrawObject::DistanceInsideOrNear(const CFPoint& p, const CFPoint& reference) const {
  const double d = PointDistance(p, reference);
  if (ContainsPoint(p))
    return d;
  if (d <= GetDrawObjectContext().GetPickTolerance())
    return d;
  return kNoDistance;
}

// ---------------------------------------------------------------------------
// Rectangles and polygons
// ---------------------------------------------------------------------------

bool CDrawObject::IsInsideWindow(const CFRect& r) const {
  return IsInsideRect(r);
}

bool CDrawObject::IsInsideRect(const CFRect& r) const {
  CFRect extents = Extents();
  return r.ContainsRect(extents);
}

bool CDrawObject::AnyVertexInRect(const CFRect& r) const {
  return std::any_of(m_vertices.begin(), m_vertices.end(), [&r](const CFPoint& v) { return r.PtInRect(v); });
}

bool CDrawObject::AnyVertexInRectStrict(const CFRect& r) const {
  return std::any_of(m_vertices.begin(), m_vertices.end(), [&r](const CFPoint& v) { return r.PtInside(v); });
}

bool CDrawObject::IntersectsRect(const CFTransform& t, const CFRect& r, int option) const {
  return AnyVertexInRect(r) || CrossesRect(t, r, option);
}

bool CDrawObject::IsPointInPolygon(const std::vector<CFPoint>& polygon, const CFPoint& p) {
  if (polygon.size() < 2)
    return false;
  return PointInPolygon(polygon, p);
}

bool CDrawObject::IsInsidePolygon(const CFTransform& t, const std::vector<CFPoint>& polygon,
                                  int option) const {
  if (PolygonTestOwn(t, polygon, option) != 0)
    return true;
  std::vector<CFPoint> polyline;
  if (GetPolylineXf(polyline, t, GetPolylineSegments()) == 0)
    return false;
  return std::all_of(polyline.begin(), polyline.end(),
                     [&](const CFPoint& q) { return IsPointInPolygon(polygon, q); });
}

bool CDrawObject::CrossesPolygon(const CFTransform& t, const std::vector<CFPoint>& polygon, bool closed,
                                 int option) const {
  if (closed && PolygonTestOwn(t, polygon, option) != 0)
    return true;
  std::vector<CFPoint> polyline;
  if (GetPolylineXf(polyline, t, GetPolylineSegments()) == 0)
    return false;

  if (closed) {
    for (const CFPoint& q : polyline) {
      if (IsPointInPolygon(polygon, q))
        return true;
    }
  }

  const size_t m = polygon.size();
  if (m < 2)
    return false;
  // A closed polygon has its closing edge; a fence does not.
  const size_t edges = closed ? m : m - 1;
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    for (size_t k = 0; k < edges; ++k) {
      CFPoint crossing;
      double tq = 0.0;
      double up = 0.0;
      if (IntersectLines(crossing, polyline[i], polyline[i + 1], polygon[k], polygon[(k + 1) % m], tq, up) &&
          InCrossingRange(tq) && InCrossingRange(up))
        return true;
    }
  }
  return false;
}

bool CDrawObject::FitsInSize(const CFTransform& t, const CFSize& size, CFPoint& center) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  center = extents.CenterPoint();
  return extents.Width() <= size.cx && extents.Height() <= size.cy;
}

bool CDrawObject::ContainsPoint(const CFPoint& p) const {
  if (!UsesLineType() || !IsClosed())
    return false;
  constexpr int kSamples = 50;
  std::vector<CFPoint> outline;
  outline.reserve(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    CFPoint q;
    if (PointAtParameter(q, i * 0.02))
      outline.push_back(q);
  }
  return IsPointInPolygon(outline, p);
}

// ---------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------

void CDrawObject::Transform(const CFTransform& t) {
  StretchInRect(t, CFRect(0.0, 0.0, 0.0, 0.0));
}

void CDrawObject::Mirror(const CFPoint& /*a*/, const CFPoint& /*b*/, const CFTransform& t) {
  Transform(t);
}

void CDrawObject::StretchInRect(const CFTransform& t, const CFRect& r) {
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  for (int i = 0; i < count; ++i) {
    const CFPoint v = m_vertices[size_t(i)];
    if (everything || r.PtInRect(v)) {
      CFPoint moved;
      TransformPoint(moved, v, t);
      SetVertex(i, moved);
    }
  }
}

void CDrawObject::StretchInPolygon(const CFTransform& t, const std::vector<CFPoint>& polygon) {
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  for (int i = 0; i < count; ++i) {
    const CFPoint v = m_vertices[size_t(i)];
    if (IsPointInPolygon(polygon, v)) {
      CFPoint moved;
      TransformPoint(moved, v, t);
      SetVertex(i, moved);
    }
  }
}

bool CDrawObject::Move(const CFTransform& t) {
  CFPoint offset;
  if (!t.GetTranslationOnly(offset))
    return false;
  if (std::fabs(offset.x) < kZeroTolerance && std::fabs(offset.y) < kZeroTolerance)
    return true;
  // The box moves with the vertices, so a move keeps the cache.
  CFRect saved = m_extras ? m_extras->extents : CFRect();
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  for (int i = 0; i < count; ++i)
    SetVertex(i, m_vertices[size_t(i)] + offset);
  if (m_extras) {
    saved.OffsetRect(offset);
    m_extras->extents = saved;
  }
  return true;
}

void CDrawObject::Rotate(double angle) {
  if (angle == 0.0)
    return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  // Through SetVertex: the cached box of the unrotated object would be wrong.
  for (int i = 0; i < count; ++i) {
    const CFPoint v = m_vertices[size_t(i)];
    SetVertex(i, CFPoint(v.x * c - v.y * s, v.y * c + v.x * s));
  }
}

void CDrawObject::ScaleXY(const CFPoint& factors) {
  const int count = std::min(GetVertexCount(), int(m_vertices.size()));
  for (int i = 0; i < count; ++i) {
    const CFPoint v = m_vertices[size_t(i)];
    SetVertex(i, CFPoint(v.x * factors.x, v.y * factors.y));
  }
}

void CDrawObject::Reverse() {
  const int n = std::min(GetVertexCount(), int(m_vertices.size()));
  for (int j = 0; j < n - 1 - j; ++j) {
    const CFPoint a = m_vertices[size_t(j)];
    const CFPoint b = m_vertices[size_t(n - 1 - j)];
    SetVertex(j, b);
    SetVertex(n - 1 - j, a);
  }
}

// ---------------------------------------------------------------------------
// Extents
// ---------------------------------------------------------------------------

void CDrawObject::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  CFRect box;
  for (const CFPoint& v : m_vertices) {
    CFPoint mapped;
    TransformPoint(mapped, v, t);
    if (HasNaN(mapped)) {
      r = box;
      return;
    }
    box.AddPoint(mapped);
  }
  r = box;
  if (t.IsIdentity() && m_vertices.size() > kUncachedVertices)
    ExtentsCache() = box;
}

void CDrawObject::GetExtents(CFRect& r) const {
  GetExtentsXf(r, GetIdentityMatrix());
}

bool CDrawObject::GetCachedExtents(CFRect& r, const CFTransform& t) const {
  if (!m_extras || !m_extras->extents.IsValid())
    return false;
  if (t.IsIdentity()) {
    r = m_extras->extents;
    return true;
  }
  if (std::fabs(t.GetRotation()) < kZeroTolerance) {
    r = TransformRect(m_extras->extents, t);
    return true;
  }
  return false;
}

void CDrawObject::InvalidateExtents() {
  if (m_extras)
    m_extras->extents.SetRectEmpty();
}

// ---------------------------------------------------------------------------
// Validity and comparison
// ---------------------------------------------------------------------------

bool CDrawObject::IsInvalid() const {
  if (HasNaNVertex())
    return true;
  if (m_vertices.size() < 2)
    return false;
  const CFPoint& first = m_vertices[0];
  return std::all_of(m_vertices.begin() + 1, m_vertices.end(),
                     [&first](const CFPoint& v) { return v.IsEqual(first, kInvalidTolerance); });
}

bool CDrawObject::IsDegenerate() const {
  const size_t n = m_vertices.size();
  if (n == 0)
    return true;
  for (size_t i = 1; i < n; ++i) {
    if (!m_vertices[i].IsEqual(m_vertices[i - 1], kDegenerateTolerance))
      return false;
  }
  return n > 1;
}

bool CDrawObject::IsDuplicateOf(CDrawObject* other) const {
  if (other == nullptr || other->GetTypeCode() != GetTypeCode() ||
      other->GetVertexCount() != GetVertexCount())
    return false;
  const int n = GetVertexCount();
  if (n == 0)
    return true;
  auto matches = [&](bool reversed) {
    for (int i = 0; i < n; ++i) {
      const CFPoint mine = Vertex(i);
      const CFPoint theirs = other->Vertex(reversed ? n - 1 - i : i);
      if (PointDistance(mine, theirs) > kDuplicateTolerance)
        return false;
    }
    return true;
  };
  return matches(false) || matches(true);
}

// ---------------------------------------------------------------------------
// Device sampling for curves
// ---------------------------------------------------------------------------

void CDrawObject::AppendDevicePointsAlongPolyline(const std::vector<CFPoint>& polyline, const CFTransform& t,
                                                  const CViewWorld& view, double worldStep,
                                                  std::vector<CFPoint>& devicePoints) {
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    CFPoint a;
    CFPoint b;
    TransformPoint(a, polyline[i], t);
    TransformPoint(b, polyline[i + 1], t);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double span = std::max(std::fabs(dx), std::fabs(dy));
    // A zero step gives an infinite count, held at 50; a zero-length segment
    // with it gives 0/0, which counts as the lower bound.
    const double wanted = std::fabs(span / worldStep);
    const int n = std::isnan(wanted) ? 3 : int(std::clamp(wanted, 3.0, 50.0));
    for (int k = 0; k < n; ++k) {
      const double f = double(k) / double(n - 1);
      const POINT d = view.WorldToDevice(CFPoint(a.x + dx * f, a.y + dy * f));
      devicePoints.emplace_back(double(d.x), double(d.y));
    }
  }
}
