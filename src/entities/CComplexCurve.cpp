// The complex curve's data: construction and copies, kind, bulges and handle
// tables, the span chain and how a curve parameter maps onto it, the caches
// and the stored record.
#include "entities/CComplexCurve.h"
#include "entities/EntityKinds.h"

#include "entities/BearingLabels.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ComplexCurveSegments.h"
#include "entities/ContourCurves.h"
#include "entities/TerrainFaces.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// The 1 here does not decide the layout of the stored record; Serialize picks record version 3 or
// 4 itself through SetRecordVersion.
IMPLEMENT_SERIAL(CComplexCurve, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeComplexCurve() {
  return std::make_unique<CComplexCurve>();
}

namespace {

// Bulges at or below this are never stored.
constexpr double kMinStoredBulge = 1e-5;
// Compared in plan when deciding whether the last point repeats the first, so elevations play no
// part in it.
constexpr double kComplexCurveClosedTolerance = 0.0001;
// Used both to match cached distance entries by parameter and to snap a parameter near 1 to the
// exact end of the last span.
constexpr double kParameterEndTolerance = 1e-5;
constexpr double kUnitTolerance = 1e-5;
constexpr double kDefaultTension = 5.0;
// The record version that adds the handle tables and the one that adds the kind.
constexpr int kHandlesRecordVersion = 3;
constexpr int kKindRecordVersion = 4;
// This is compared with m_fileVersion, while the record versions above describe this class's own
// record; the equal values are two separate scales.
constexpr int kFirstFileVersionWithKind = 4;
// One handle entry: four doubles.
constexpr quint64 kHandleEntrySize = 4 * sizeof(double);

// The pattern must hold exactly one %d, since index is the only argument. "Bulge%d" with index 3
// gives "Bulge3".
QString IndexedName(const char* pattern, int index) {
  return QString::asprintf(pattern, index);
}

Point3D Add3(const Point3D& a, const Point3D& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3D Sub3(const Point3D& a, const Point3D& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3D Scale3(const Point3D& a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}
double Length3(const Point3D& a) {
  return VectorLength3D(a.x, a.y, a.z);
}
// A vector shorter than 1e-5 stays as it is.
Point3D Unit3(const Point3D& a) {
  const double length = Length3(a);
  // Avoids a division by almost zero. The result is then not of length 1, so two coincident points
  // add next to nothing to a direction built from it.
  return length < kUnitTolerance ? a : Scale3(a, 1.0 / length);
}

// A new bezier span through four control points with their elevations; null
// when this build has no bezier class.
std::unique_ptr<CDrawObject> MakeBezier(const Point3D& p0, const Point3D& p1, const Point3D& p2,
                                        const Point3D& p3, bool with3D) {
  std::unique_ptr<CDrawObject> bezier = CreateDrawObject(EntityType::kBezier);
  if (!bezier)
    return nullptr;
  const Point3D points[4] = {p0, p1, p2, p3};
  for (int i = 0; i < 4; ++i) {
    // The 3D setter is used only when the caller found an elevation, so a flat curve yields spans
    // built from plan points alone.
    if (with3D)
      bezier->Set3DVertex(i, points[i].x, points[i].y, points[i].z);
    else
      bezier->SetVertex(i, CFPoint(points[i].x, points[i].y));
  }
  return bezier;
}

// Tests the plan position only: ends that share x and y but differ in z still count as closed. A
// single point is not closed.
bool ArePointsClosed(const std::vector<Point3D>& points) {
  return points.size() > 1 &&
         PointsEqual(CFPoint(points.front().x, points.front().y), CFPoint(points.back().x, points.back().y),
                     kComplexCurveClosedTolerance);
}

}  // namespace

// ---------------------------------------------------------------------------
// Span builders
// ---------------------------------------------------------------------------

namespace {

// Smooth spans whose roundness follows the tension (1 to 10).
void BuildTensionSpans3D(std::vector<Point3D> points, CDrawObjectArray& spans, bool closed, double tension,
                         bool with3D) {
  // One factor for the whole curve; it scales the handles at every inner corner but not the end
  // handles of an open curve.
  const double k = TensionHandleFactor(tension);
  // Drops the repeated end point. Kept, it would be its own neighbour at the closing corner, with
  // a chord of length 0 and no direction.
  if (closed && ArePointsClosed(points))
    points.pop_back();
  const size_t m = points.size();
  // Counted after the repeated point is dropped, so a closed list of three vertices leaves two
  // points and builds nothing.
  if (m < 3)
    return;
  // The incoming and outgoing control points at Q1.
  auto handles = [k](const Point3D& q0, const Point3D& q1, const Point3D& q2, Point3D& in, Point3D& out) {
    const Point3D u0 = Unit3(Sub3(q1, q0));
    const Point3D u1 = Unit3(Sub3(q2, q1));
    // The tangent halves the angle between the two chords. When the curve doubles back on itself
    // the unit vectors cancel, and both handles shrink to about the point itself.
    const Point3D dir = Unit3(Add3(u0, u1));
    const double c = u0.x * u1.x + u0.y * u1.y + u0.z * u1.z;
    // Shortens the handles at sharp corners. c is the cosine of the turn: straight on (1) is
    // capped at pi/2 and gives s = 1, a right angle (0) gives sin(pi/3) = 0.866, and a full
    // reversal (-1) gives sin(pi/12) = 0.259.
    const double s = std::sin(std::min(M_PI / 2.0, (c + 1.0) * M_PI / 4.0 + M_PI / 12.0));
    in = Sub3(q1, Scale3(dir, Length3(Sub3(q1, q0)) / 3.0 * k * s));
    // Each handle is a third of its own chord, times k and s. For (0,0), (6,0), (6,6) the middle
    // corner has chords of 6 and s = 0.866, so each handle is 1.73k long along (0.707, 0.707).
    out = Add3(q1, Scale3(dir, Length3(Sub3(q2, q1)) / 3.0 * k * s));
  };
  std::vector<Point3D> in(m);
  std::vector<Point3D> out(m);
  for (size_t i = 0; i < m; ++i) {
    if (i == 0 || i + 1 == m) {
      // The end points of an open curve have only one neighbour; their handles are filled in by
      // the span loop below.
      if (!closed)
        continue;
      // Neighbours wrap around on a closed curve: with four points, point 0 lies between 3 and 1,
      // and point 3 between 2 and 0.
      const Point3D& before = i == 0 ? points[m - 1] : points[i - 1];
      const Point3D& after = i == 0 ? points[1] : points[0];
      handles(before, points[i], after, in[i], out[i]);
    } else {
      handles(points[i - 1], points[i], points[i + 1], in[i], out[i]);
    }
  }
  // Four points give four spans when closed, the last running from point 3 back to point 0, and
  // three spans when open.
  const size_t spanCount = closed ? m : m - 1;
  for (size_t i = 0; i < spanCount; ++i) {
    const size_t j = (i + 1) % m;
    Point3D c1 = out[i];
    Point3D c2 = in[j];
    // The first and last spans of an open curve take a third of their chord as outer handle, so
    // the curve leaves and arrives along the chord. The zero entries left in out and in must not
    // be used here.
    if (!closed && i == 0)
      c1 = Add3(points[0], Scale3(Sub3(points[1], points[0]), 1.0 / 3.0));
    if (!closed && j == m - 1)
      c2 = Add3(points[m - 1], Scale3(Sub3(points[m - 2], points[m - 1]), 1.0 / 3.0));
    auto span = MakeBezier(points[i], c1, c2, points[j], with3D);
    if (!span)
      return;
    spans.Add(std::move(span));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CComplexCurve::CComplexCurve() = default;

CComplexCurve::CComplexCurve(const std::vector<CFPoint>& points, int layer, COLORREF color, int width,
                             int lineType)
    : CDrawObject(color, width, layer, lineType) {
  // Takes the list in one go, without SetVertex: a curve under construction has no caches to drop.
  m_vertices = points;
}

CComplexCurve::CComplexCurve(const std::vector<Point3D>& points, int layer, COLORREF color, int width,
                             int lineType)
    : CDrawObject(color, width, layer, lineType) {
  for (size_t i = 0; i < points.size(); ++i)
    Set3DVertex(int(i), points[i].x, points[i].y, points[i].z);
}

CComplexCurve::CComplexCurve(int layer, COLORREF color, int width, int lineType)
    : CDrawObject(color, width, layer, lineType) {}

// Only the base takes its style from the like object; kind, bulge flag, handles and caches keep
// their defaults.
CComplexCurve::CComplexCurve(LikeObject tag, const CDrawObject& like) : CDrawObject(tag, like) {}

CComplexCurve::~CComplexCurve() = default;

// Clone relies on this, so a new data member of the class must be copied here as well. Caches are
// left out and rebuilt on demand.
CComplexCurve& CComplexCurve::CopyFrom(const CComplexCurve& other) {
  if (&other == this)
    return *this;
  Assign(&other);
  m_curveType = other.m_curveType;
  m_hasBulges = other.m_hasBulges;
  // The side record is made only if there are handles to hold. Otherwise existing handles are
  // cleared, because leftover ones would take precedence over the copied kind in BuildSegments.
  if (other.HasHandles())
    Side().handles = other.m_side->handles;
  else if (m_side)
    m_side->handles.clear();
  // Spans built for the old vertices must not survive.
  InvalidateExtents();
  return *this;
}

std::unique_ptr<CDrawObject> CComplexCurve::Clone() const {
  auto curve = std::make_unique<CComplexCurve>();
  curve->CopyFrom(*this);
  return curve;
}

std::unique_ptr<CDrawObject> CComplexCurve::CloneTransformed(const CFTransform& t) const {
  std::unique_ptr<CDrawObject> copy = Clone();
  // An identity transform is skipped, so the copy keeps exactly the same coordinates.
  if (!t.IsIdentity())
    copy->Transform(t);
  return copy;
}

// ---------------------------------------------------------------------------
// Kind, bulges, handles and vertices
// ---------------------------------------------------------------------------

double CComplexCurve::GetTension() {
  return GetXDataDouble(QStringLiteral("TENSION"), 0);
}

double CComplexCurve::EffectiveTension() const {
  double tension = GetXDataDouble(QStringLiteral("TENSION"), 0);
  // A stored double counts if it is above 0 and below 11. For 12.0 the integer item is tried
  // instead, and if that is outside 1 to 10 the result is 5.
  if (tension <= 0.0 || tension >= 11.0) {
    // Older drawings store the tension as an integer.
    tension = GetXDataInt(QStringLiteral("TENSION"), 0, false);
    if (tension < 1.0 || tension > 10.0)
      tension = kDefaultTension;
  }
  return tension;
}

double CComplexCurve::GetBulge(int index) const {
  // The flag is tested first, so curves without bulges skip the name lookup for each vertex. It
  // must therefore be right before bulges are read.
  if (!m_hasBulges || FindXDataMgr() == nullptr)
    return 0.0;
  return GetXDataDouble(IndexedName("Bulge%d", index), 0);
}

void CComplexCurve::SetBulge(int index, double bulge) {
  // A value this small changes nothing at all: passing 0 leaves a bulge stored earlier at this
  // index as it was.
  if (std::fabs(bulge) <= kMinStoredBulge)
    return;
  m_hasBulges = true;
  SetXDataDouble(IndexedName("Bulge%d", index), 0, bulge);
}

// The flag is not part of this class's stored record, so it is derived from the names in the
// extended data after loading.
void CComplexCurve::RefreshHasBulges() const {
  m_hasBulges = FindXDataMgr() != nullptr && FindXDataMgr()->HasNameContaining(QStringLiteral("BULGE"));
}

// Const because const queries may also need the record; m_side is mutable. Code that only reads
// tests m_side instead, so that it does not create one.
CComplexCurve::SideRecord& CComplexCurve::Side() const {
  if (!m_side)
    m_side = std::make_unique<SideRecord>();
  return *m_side;
}

// Returns a shared empty table rather than making a side record. The reference is to the cache
// itself, whose entries go with the next InvalidateExtents.
const std::vector<DistParamDownStruct>& CComplexCurve::DistanceTable(bool reversed) const {
  static const std::vector<DistParamDownStruct> kNone;
  if (!m_side)
    return kNone;
  return reversed ? m_side->distParamTableReversed : m_side->distParamTable;
}

void CComplexCurve::ClearVertices() {
  m_vertices.clear();
  if (m_side)
    m_side->handles.clear();
}

bool CComplexCurve::GetHandlePoints(int index, CFPoint& first, CFPoint& second) const {
  // The handle table may be shorter or longer than the vertex list, so the index has to lie within
  // both.
  if (index < 0 || size_t(index) >= size_t(GetHandleCount()) || size_t(index) >= m_vertices.size())
    return false;
  const HandleEntry& handle = m_side->handles[size_t(index)];
  PolarPoint(first, m_vertices[size_t(index)], handle.length1, handle.angle1);
  PolarPoint(second, m_vertices[size_t(index)], handle.length2, handle.angle2);
  return true;
}

// SetVertex drops the spans but keeps the handle table, so the entry can be written afterwards.
// Nothing in between may ask for spans, or they would be built with the old handles.
void CComplexCurve::SetVertexWithHandles(int index, const CFPoint& p, double length1, double angle1,
                                         double length2, double angle2) {
  if (index < 0)
    return;
  SetVertex(index, p);
  std::vector<HandleEntry>& handles = Side().handles;
  // Vertices skipped over get entries of length 0, which put both control points on the vertex
  // itself.
  if (handles.size() < size_t(index) + 1)
    handles.resize(size_t(index) + 1);
  handles[size_t(index)] = {length1, angle1, length2, angle2};
}

void CComplexCurve::SetVertexFromBezier(int index, const CDrawObject& bezier) {
  CFPoint b0 = bezier.Vertex(0);
  CFPoint b1 = bezier.Vertex(1);
  CFPoint b2 = bezier.Vertex(2);
  // Both handles are measured from B0, the second one too, although it shapes the far end of the
  // span. With B0 (0,0), B1 (3,0) and B2 (6,8) the lengths are 3 and 10. B3 is not stored; it
  // comes from the next vertex.
  SetVertexWithHandles(index, b0, PointDistance(b0, b1), PointAngle(b0, b1), PointDistance(b0, b2),
                       PointAngle(b0, b2));
}

void CComplexCurve::AppendPoint3D(const Point3D& p) {
  // Read before the vertex is added, so the elevation item carries the new vertex's own index.
  const int index = GetVertexCount();
  AddVertex(CFPoint(p.x, p.y));
  AddXDataDouble(IndexedName("3D%d", index), p.z);
}

void CComplexCurve::CollectPoints3D(std::vector<Point3D>& points) const {
  points.clear();
  const int count = GetVertexCount();
  points.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    Point3D p;
    Get3DVertex(p, i);
    points.push_back(p);
  }
}

// Spans, cached polyline and distance tables all derive from the vertices, so each change of one
// vertex drops them.
void CComplexCurve::SetVertex(int index, const CFPoint& p) {
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Spans
// ---------------------------------------------------------------------------

const CDrawObjectArray& CComplexCurve::Spans() const {
  // Shared by curves without spans, so that asking does not allocate an array.
  static const CDrawObjectArray kNoSpans;
  return m_spans ? *m_spans : kNoSpans;
}

CDrawObjectArray& CComplexCurve::SpanRoom() const {
  if (!m_spans)
    m_spans = std::make_unique<CDrawObjectArray>();
  return *m_spans;
}

// The move and the reset leave the curve without an array, so the caller's spans outlive later
// invalidation and the next query builds new ones.
CDrawObjectArray CComplexCurve::TakeSpans() {
  CDrawObjectArray spans;
  if (m_spans) {
    spans = std::move(*m_spans);
    m_spans.reset();
  }
  return spans;
}

// Handles win over the kind; without them the kind selects the builder. It is const and fills
// mutable caches, so even a plain query can change the object's state.
void CComplexCurve::BuildSegments() const {
  const int n = GetVertexCount();
  // Two vertices or fewer give no spans, and a chain already held is kept. Changes that bypass
  // InvalidateExtents therefore stay invisible here.
  if (n <= 2 || !Spans().IsEmpty())
    return;

  if (HasHandles()) {
    // The span from vertex i uses entry i, so an entry at the last vertex is not used. Five
    // vertices with five entries give four spans.
    for (int i = 0; i + 1 < n && i < GetHandleCount(); ++i) {
      CFPoint c1;
      CFPoint c2;
      GetHandlePoints(i, c1, c2);
      const CFPoint& a = m_vertices[size_t(i)];
      const CFPoint& b = m_vertices[size_t(i) + 1];
      // Handle curves are built flat: vertex elevations are not read in this branch.
      auto span = MakeBezier({a.x, a.y, 0.0}, {c1.x, c1.y, 0.0}, {c2.x, c2.y, 0.0}, {b.x, b.y, 0.0}, false);
      if (!span)
        break;
      SpanRoom().Add(std::move(span));
    }
  } else {
    std::vector<Point3D> points;
    CollectPoints3D(points);
    // One vertex with a nonzero elevation is enough to build the whole chain in 3D.
    const bool with3D =
        std::any_of(points.begin(), points.end(), [](const Point3D& p) { return p.z != 0.0; });
    const bool closed = IsClosed();
    if (m_curveType == kTensioned) {
      BuildTensionSpans3D(points, SpanRoom(), closed, EffectiveTension(), with3D);
    } else if (m_curveType == kBulgePolyline) {
      // One entry per vertex, as the index must match points; vertices without a stored bulge
      // contribute 0.
      std::vector<double> bulges(points.size());
      for (size_t i = 0; i < points.size(); ++i)
        bulges[i] = GetBulge(int(i));
      BuildBulgePolyline(points, bulges, SpanRoom());
      BearingLabel label;
      // The curve's bearing label is passed on to each span, with its enabled flag forced on.
      if (!Spans().IsEmpty() && GetBearingLabel(*this, label)) {
        label.enabled = true;
        for (const auto& span : Spans())
          SetBearingLabel(*span, label);
      }
    } else {
      if (with3D) {
        FitCatmullRom3D(points, SpanRoom(), closed);
      } else {
        std::vector<CFPoint> plan;
        plan.reserve(points.size());
        for (const Point3D& p : points)
          plan.emplace_back(p.x, p.y);
        FitCatmullRom2D(plan, SpanRoom(), closed);
      }
    }
  }

  // The builders set geometry only, so each span gets the curve's style here. It is a snapshot:
  // later style changes reach the spans only when they are rebuilt.
  const int layer = GetLayer();
  const int colorIndex = GetColorIndex();
  const int lineType = GetDrawLineType();
  for (const auto& span : Spans()) {
    span->SetLayer(layer);
    span->SetColorIndex(colorIndex);
    span->SetLineType(lineType);
    span->SetWidth(m_width);
    span->ReconcileLineType(m_lineTypeName.Text());
  }
}

int CComplexCurve::GetSegmentCount() const {
  BuildSegments();
  return int(Spans().GetSize());
}

// The pointer belongs to the cache and dangles after the next InvalidateExtents, which SetVertex
// triggers. Use CopySegment to keep a span.
CDrawObject* CComplexCurve::GetSegment(int index) const {
  BuildSegments();
  if (index < 0 || index >= Spans().GetSize())
    return nullptr;
  return Spans().GetAt(index);
}

std::unique_ptr<CDrawObject> CComplexCurve::CopySegment(int index, const CFTransform& t) const {
  CDrawObject* span = GetSegment(index);
  if (span == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> copy = span->Clone();
  copy->Transform(t);
  return copy;
}

// Null can mean a failed mapping or an index without a span; in the second case index and local
// are still set.
std::unique_ptr<CDrawObject> CComplexCurve::SegmentAtParameter(double parameter, int& index,
                                                               double& local) const {
  if (!ParameterToSegment(parameter, index, local))
    return nullptr;
  return CopySegment(index, GetIdentityMatrix());
}

bool CComplexCurve::ParameterToSegment(double parameter, int& index, double& local) const {
  const int n = GetVertexCount();
  if (n < 3)
    return false;
  const double c = 1.0 / double(n - 1);
  if (parameter < 0.0) {
    index = 0;
    local = parameter / c;
  } else if (parameter > 1.0) {
    index = n - 2;
    local = parameter / c - double(n - 2);
  } else {
    // Exactly 1 is not folded back: with five vertices it gives index 4 and local 0, one past the
    // last span, where CopySegment returns null. PointFormMapping treats the end differently.
    index = int(std::trunc(parameter / c));
    local = parameter / c - double(index);
  }
  return true;
}

bool CComplexCurve::PointFormMapping(double parameter, int& index, double& local) const {
  const int n = GetVertexCount();
  if (n < 3)
    return false;
  const double c = 1.0 / double(n - 1);
  if (parameter < 0.0) {
    index = 0;
    local = parameter / c;
  } else if (parameter > 1.0) {
    index = n - 2;
    local = parameter / c - double(n - 2);
  } else {
    index = int(std::floor(parameter / c));
    // The end belongs to the last span: with five vertices, parameter 1 gives index 3 and local 1
    // instead of index 4 and local 0.
    if (index >= n - 1) {
      index = n - 2;
      // Near the end local is set to exactly 1, so rounding in the division cannot move the point
      // off the curve's end.
      local = std::fabs(parameter - 1.0) < kParameterEndTolerance ? 1.0 : parameter / c - double(n - 2);
    } else {
      local = parameter / c - double(index);
    }
  }
  return true;
}

std::unique_ptr<CDrawObject> CComplexCurve::GetSegmentAt(const CFPoint& p) const {
  BuildSegments();
  CDrawObject* best = nullptr;
  double bestDistance = kNoDistance;
  for (const auto& span : Spans()) {
    CFPoint nearest;
    const double distance = span->DistanceToPoint(p, nearest);
    // The null test takes the first span whatever its distance, so a curve with spans always
    // yields one. On equal distances the earlier span wins.
    if (best == nullptr || distance < bestDistance) {
      best = span.get();
      bestDistance = distance;
    }
  }
  if (best == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> copy = best->Clone();
  // The style is taken afresh from the curve, since the cached span may still carry the one from
  // when it was built.
  copy->SetLayer(GetLayer());
  copy->ReconcileLayer(GetLayerName(), true);
  copy->SetColorIndex(GetColorIndex());
  copy->SetWidth(m_width);
  copy->SetLineType(GetDrawLineType());
  return copy;
}

void CComplexCurve::ResetSegmentLineTypes() {
  for (const auto& span : Spans()) {
    // Stops at the first span already at 0, relying on the spans sharing one linetype. It touches
    // only spans already held, and a rebuild brings the curve's linetype back.
    if (span->GetDrawLineType() == 0)
      break;
    span->SetLineType(0);
  }
}

bool CComplexCurve::AllBezierSegments() const {
  BuildSegments();
  // all_of is true for an empty chain, so the first test makes a curve without spans answer false.
  return !Spans().IsEmpty() && std::all_of(Spans().begin(), Spans().end(), [](const auto& span) {
    return span->GetTypeCode() == EntityType::kBezier;
  });
}

// The return value tells whether the curve is a bulge polyline; hasArc tells whether a bulge
// really produced an arc. A bulge polyline of straight spans returns 1 with hasArc 0.
int CComplexCurve::GetBulgeArcFlag(int& hasArc) const {
  hasArc = 0;
  if (m_curveType != kBulgePolyline)
    return 0;
  BuildSegments();
  for (const auto& span : Spans())
    if (span->GetTypeCode() == EntityType::kArc)
      hasArc = 1;
  return 1;
}

// Turns the chain into a handle curve. SetVertexFromBezier reads the first three vertices of each
// span, so the spans should be beziers (see AllBezierSegments).
void CComplexCurve::RebuildFromSpans() {
  BuildSegments();
  // The spans must leave the cache first, because the SetVertex calls below would destroy them
  // while they are being read.
  CDrawObjectArray spans = TakeSpans();
  CFPoint end;
  // Read before the vertices are cleared; the spans' start points do not include the curve's end.
  GetEndPoint(end);
  ClearVertices();
  for (qsizetype i = 0; i < spans.GetSize(); ++i)
    SetVertexFromBezier(int(i), *spans.GetAt(i));
  // Three spans fill vertices 0 to 2 and the end becomes vertex 3. Its zero handles are not used,
  // as no span starts there.
  SetVertexWithHandles(int(spans.GetSize()), end, 0.0, 0.0, 0.0, 0.0);
}

// ---------------------------------------------------------------------------
// Caches
// ---------------------------------------------------------------------------

void CComplexCurve::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  m_spans.reset();
  if (m_side) {
    m_side->contourLineType.reset();
    m_side->cachedDensity = -1;
    m_side->cachedPolyline.clear();
    m_side->distParamTable.clear();
    m_side->distParamTableReversed.clear();
  }
}

// The first entry within the tolerance wins; distance is left untouched when none matches.
bool CComplexCurve::LookUpDistance(const std::vector<DistParamDownStruct>& table, double parameter,
                                   double& distance) {
  for (const DistParamDownStruct& entry : table) {
    if (std::fabs(entry.parameter - parameter) < kParameterEndTolerance) {
      distance = entry.distance;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

void CComplexCurve::Serialize(CArchive& ar) {
  // Set before the base part is handled. File versions below 4 get record version 3, which has no
  // field for the kind.
  SetRecordVersion(m_fileVersion >= kFirstFileVersionWithKind ? kKindRecordVersion : kHandlesRecordVersion);
  if (ar.IsStoring()) {
    CDrawObject::Serialize(ar);
    // The count is written even when it is 0, because the loader reads it for each record of
    // version 3 or later. Reading must follow the same order: base, count, entries, kind.
    ar << qint32(GetHandleCount());
    for (int i = 0; i < GetHandleCount(); ++i) {
      const HandleEntry& handle = m_side->handles[size_t(i)];
      ar << handle.length1 << handle.angle1 << handle.length2 << handle.angle2;
    }
    if (GetRecordVersion() >= kKindRecordVersion)
      ar << qint32(m_curveType);
    return;
  }

  CDrawObject::Serialize(ar);
  if (GetRecordVersion() >= kHandlesRecordVersion) {
    // Loading into an object that already has handles must replace them, not append to them.
    if (m_side)
      m_side->handles.clear();
    qint32 count = 0;
    ar >> count;
    if (count < 0)
      throw CInvalidArgException(QStringLiteral("negative handle count"));
    // Asks for the whole table before any entry is read: three entries need 96 bytes. The cast to
    // 64 bits keeps a large count from overflowing the product.
    ar.CheckAvailable(quint64(count) * kHandleEntrySize);
    for (qint32 i = 0; i < count; ++i) {
      double values[4] = {};
      ar >> values[0] >> values[1] >> values[2] >> values[3];
      Side().handles.push_back({values[0], values[1], values[2], values[3]});
    }
  }
  // Older records leave m_curveType as it is, which is kFitted in a newly made object.
  if (GetRecordVersion() >= kKindRecordVersion) {
    qint32 kind = 0;
    ar >> kind;
    // The value is stored unchecked; anything other than 1 or 2 is built as a fitted curve when
    // there are no handles.
    m_curveType = kind;
  }
  // Must follow the base part. GetBulge returns 0 while the flag is false, so bulges in the
  // extended data would otherwise be ignored.
  RefreshHasBulges();
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Contour and terrain-face roles
// ---------------------------------------------------------------------------

bool CComplexCurve::IsContour() const {
  double level = 0.0;
  // The :: is needed: inside the class the member of the same name hides the free function. The
  // level is only a required output here and is discarded.
  return ::GetContourInfo(*this, level);
}

bool CComplexCurve::GetContourInfo(double& level) const {
  return ::GetContourInfo(*this, level);
}

void CComplexCurve::SetCurveFit(int isContour, double level, bool tensioned, double tension,
                                const ContourAttributes* labels) {
  StoreContourFit(*this, isContour, level, tension, labels);
  SetCurveType(tensioned ? kTensioned : kBulgePolyline);
  // SetCurveType leaves the caches alone, so without this call spans built for the former kind
  // would still be used.
  InvalidateExtents();
}

bool CComplexCurve::GetContourLabel(ContourAttributes& labels) const {
  return ::GetContourLabel(*this, labels);
}

bool CComplexCurve::SetContourLabel(const ContourAttributes& labels, bool invalidate) {
  return ::SetContourLabel(*this, labels, invalidate);
}

bool CComplexCurve::HasAutomaticLabels() {
  return ::HasAutomaticLabels(*this);
}

bool CComplexCurve::IsSurfaceTriangle() const {
  return IsSurfaceFace(*this);
}

void CComplexCurve::GetNormal(Point3D& normal) {
  normal = GetFaceNormal(*this);
}

// Answers with a flag only and yields no point. A curve that is not a surface face gives 0 without
// the line being looked at.
int CComplexCurve::IntersectSurfaceWithLine(CDrawObject* line) {
  return IsSurfaceFace(*this) && FaceSharesEdgeWithLine(*this, line) ? 1 : 0;
}

void CComplexCurve::MakeCurrent() {
  CDrawObject::MakeCurrent();
  // The contour test comes first, so a curve that passes both tests is handled as a contour only.
  if (IsContour())
    MakeContourCurrent(*this);
  else if (IsSurfaceTriangle())
    MakeFaceCurrent(*this);
}
