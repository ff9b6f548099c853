// The complex curve's geometry: lengths, parameters and distances, nearest
// points, extents and area, and the edits that make new curves (split,
// extend, reverse, offset, stretch, mirror, explode), all answered by the spans.
#include "entities/CComplexCurve.h"
#include "entities/ObjectProjection.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectContext.h"
#include "entities/SnapCandidates.h"
#include "entities/TerrainFaces.h"
#include "geometry/LinesArcs.h"
#include "entities/OffsetCleanup.h"
#include "entities/TangentSearch.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The greatest gap between first and last vertex at which IsClosed still reports a closed curve; a
// gap of exactly this size counts as closed.
constexpr double kCurveClosedTolerance = 0.0001;
constexpr double kCurveZeroLength = 1e-5;
constexpr double kSpanEndTolerance = 1e-7;
// A start parameter below this is taken as the beginning of the curve, where a split would have
// nothing to cut off.
constexpr double kZeroStart = 1e-10;
constexpr double kCoordinateTolerance = 0.0001;
constexpr double kJoinTolerance = 0.0001;
// Below this length the shortest span no longer serves as the characteristic size, and a share of
// the whole length is used.
constexpr double kSmallSpan = 0.1;
// Scales the sum of the vertex chords up, because a bent span is longer than its chord.
constexpr double kLengthEstimateFactor = 1.25;
// Area polylines: 36 points per unit of length, within 36 to 1000.
constexpr int kAreaDensityPerLength = 36;
constexpr int kMinAreaDensity = 36;
constexpr int kMaxAreaDensity = 1000;
constexpr int kExtentsDensity = 5;
// The number of spans measured between two questions to the tracker whether the hover still
// counts.
constexpr int kHoverCheckSpans = 25;
constexpr double kSnapCopyTolerance = 1e-5;
constexpr int kDeviceDensity = 5;
constexpr int kCrossingDensity = 10;
// Offset sampling: 1/(6n), held within 0.01 and 0.1.
constexpr double kMinOffsetStep = 0.01;
constexpr double kMaxOffsetStep = 0.1;

// Signed area, positive for counter-clockwise points. The modulo joins the last point to the
// first, so the ring need not repeat its start. The corners (0,0), (2,0), (2,1), (0,1) sum to 4
// and give 2; no points give 0.
double ShoelaceArea(std::span<const CFPoint> points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const CFPoint& a = points[i];
    const CFPoint& b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2.0;
}

// The bulge of an arc through its three vertices: tan(sweep / 4), positive
// counter-clockwise.
double ArcBulge(const CDrawObject& arc) {
  CFPoint s = arc.Vertex(0);
  CFPoint m = arc.Vertex(1);
  CFPoint e = arc.Vertex(2);
  CFPoint c;
  // Without a circle through the three points there is no sweep to measure, and bulge 0 stands for
  // a straight edge.
  if (!CircleCenter3Points(c, s, m, e))
    return 0.0;
  double start = 0.0;
  double sweep = 0.0;
  ArcStartAndSweep(start, sweep, c, s, m, e);
  // A half circle has a sweep of pi and gives tan(pi/4) = 1; a quarter circle gives about 0.414.
  // The sign is added afterwards from the turning direction, which is why the sweep enters as an
  // absolute value.
  const double magnitude = std::tan(std::fabs(sweep) / 4.0);
  return IsArcCounterClockwise(c, s, m, e) ? magnitude : -magnitude;
}

// The span's own parameter nearest to the point: a scan of samples, then
// halving steps around the best one. Works for every span kind.
bool NearestLocalParameter(CDrawObject& span, const CFPoint& p, double& local) {
  constexpr int kSamples = 32;
  constexpr int kRefinements = 40;
  double best = kNoDistance;
  // Samples 33 points, both ends included. One failing sample ends the search with false, while in
  // the refinement below a failing point is merely skipped.
  for (int i = 0; i <= kSamples; ++i) {
    const double u = double(i) / kSamples;
    CFPoint q;
    if (!span.PointAtParameter(q, u))
      return false;
    const double d = PointDistance(q, p);
    if (d < best) {
      best = d;
      local = u;
    }
  }
  double step = 1.0 / kSamples;
  // The first step is 1/64 and each one after it is half as long. Together they stay below 1/32,
  // so the result cannot leave the neighbourhood of the best sample.
  for (int i = 0; i < kRefinements; ++i) {
    step /= 2.0;
    // Both candidates are computed before the loop body runs, so a better point on the left does
    // not shift the one tried on the right.
    for (const double u : {local - step, local + step}) {
      CFPoint q;
      if (u < 0.0 || u > 1.0 || !span.PointAtParameter(q, u))
        continue;
      const double d = PointDistance(q, p);
      if (d < best) {
        best = d;
        local = u;
      }
    }
  }
  return true;
}

}  // namespace

// Lines and arcs in order become one polyline of kind 2, arcs as bulges; null
// for no pieces or pieces that do not join.
static std::unique_ptr<CComplexCurve> JoinToPolyline(const std::vector<CDrawObject*>& pieces) {
  if (pieces.empty())
    return nullptr;
  auto curve = std::make_unique<CComplexCurve>();
  // The new curve is assigned from the first piece and then loses that piece's vertices. Clearing
  // has to follow the assignment, or the old points would stay among the new ones.
  curve->Assign(pieces.front());
  curve->ClearVertices();
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  int index = 0;
  for (CDrawObject* piece : pieces) {
    // A bulge can express a straight edge or a circular arc and nothing else, so any other piece
    // makes the whole join fail.
    const int type = piece->GetTypeCode();
    if (type != EntityType::kLine && type != EntityType::kArc)
      return nullptr;
    Point3D start;
    piece->Get3DVertex(start, 0);
    // Here index is the vertex where the previous piece ended. The next piece must start there
    // within the join tolerance, and its start then overwrites that vertex, so three pieces give
    // vertices 0 to 3 with no corner doubled.
    if (index > 0) {
      CFPoint last = curve->Vertex(index);
      if (!PointsEqual(last, CFPoint(start.x, start.y), kJoinTolerance))
        return nullptr;
    }
    curve->Set3DVertex(index, start.x, start.y, start.z);
    // The bulge belongs to the vertex that starts the span, so it is set before index moves on to
    // the end vertex.
    if (type == EntityType::kArc)
      curve->SetBulge(index, ArcBulge(*piece));
    Point3D end;
    piece->Get3DVertex(end, piece->GetVertexCount() - 1);
    ++index;
    curve->Set3DVertex(index, end.x, end.y, end.z);
  }
  curve->InvalidateExtents();
  return curve;
}

// ---------------------------------------------------------------------------
// Length and closure
// ---------------------------------------------------------------------------

double CComplexCurve::GetLength() const {
  // Spans are built on demand, so methods that read Spans() call this first. A curve without spans
  // has length 0.
  BuildSegments();
  double length = 0.0;
  for (const auto& span : Spans())
    length += span->GetLength();
  return length;
}

// An estimate that needs no spans: the chords between transformed vertices, times 1.25. For the
// vertices (0,0) and (3,4) and an identity t the chord is 5 and the result 6.25. Use GetLength
// where the real length matters.
double CComplexCurve::GetLengthXf(const CFTransform& t) const {
  double length = 0.0;
  for (size_t i = 1; i < m_vertices.size(); ++i) {
    CFPoint a;
    CFPoint b;
    TransformPoint(a, m_vertices[i - 1], t);
    TransformPoint(b, m_vertices[i], t);
    length += PointDistance(a, b);
  }
  return kLengthEstimateFactor * length;
}

double CComplexCurve::GetCharacteristicSize() const {
  BuildSegments();
  if (Spans().IsEmpty())
    return kNoDistance;
  double smallest = kNoDistance;
  double sum = 0.0;
  for (const auto& span : Spans()) {
    const double length = span->GetLengthXf(GetIdentityMatrix());
    smallest = std::min(smallest, length);
    sum += length;
  }
  // Normally the shortest span's length. Spans of 0.05, 2.95 and 3 have one below 0.1, so the
  // result is their sum 6 divided by 6, which is 1; a tiny span thus does not dictate the size of
  // the whole curve.
  return smallest < kSmallSpan ? sum / 6.0 : smallest;
}

bool CComplexCurve::IsClosed() const {
  if (m_vertices.size() < 2)
    return 0;
  return PointDistance(m_vertices.front(), m_vertices.back()) <= kCurveClosedTolerance ? 1 : 0;
}

bool CComplexCurve::IsInvalid() const {
  // A single vertex has no spans and so length 0; it is let through before the length test would
  // reject it.
  if (GetVertexCount() == 1)
    return false;
  // NaN must be caught before the length is compared: any comparison with NaN is false, so a NaN
  // length would pass as valid.
  if (HasNaNVertex())
    return true;
  return std::fabs(GetLength()) < kCurveZeroLength;
}

// The centroid of the polygon through the vertices; bulges and handles do not enter. An empty
// curve gives the default point.
void CComplexCurve::GetCenter(CFPoint& p) const {
  const double area = ShoelaceArea(m_vertices);
  if (m_vertices.empty()) {
    p = CFPoint();
    return;
  }
  // The centroid formula divides by the area, so an open line, or vertices that enclose
  // practically nothing, take the mean instead.
  if (std::fabs(area) < 1e-12) {
    // No area: the mean of the vertices.
    CFPoint sum;
    for (const CFPoint& v : m_vertices)
      sum += v;
    p = sum / double(m_vertices.size());
    return;
  }
  double cx = 0.0;
  double cy = 0.0;
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    const CFPoint& a = m_vertices[i];
    const CFPoint& b = m_vertices[(i + 1) % m_vertices.size()];
    const double cross = a.x * b.y - b.x * a.y;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
  }
  // The area keeps its sign here. For clockwise vertices the sums and the area are both negative
  // and the signs cancel; an absolute value would mirror the centre through the origin.
  p = CFPoint(cx / (6.0 * area), cy / (6.0 * area));
}

double CComplexCurve::GetArea() const {
  if (IsSurfaceFace(*this))
    return FaceArea(*this);
  if (!IsClosed())
    return 0.0;
  // The density follows the length: 0.5 gives 18 and is raised to 36, 10 gives 360, and 30 gives
  // 1080 and is cut to 1000. It is passed to GetPolyline as the segment setting.
  const int density =
      std::clamp(int(std::trunc(kAreaDensityPerLength * GetLength())), kMinAreaDensity, kMaxAreaDensity);
  std::vector<CFPoint> polyline;
  GetPolyline(polyline, density);
  if (polyline.size() < 3)
    return 0.0;
  // On a closed curve the last point repeats the first, and ShoelaceArea closes the ring itself.
  // The absolute value makes the result independent of the drawing direction.
  polyline.pop_back();
  return std::fabs(ShoelaceArea(polyline));
}

// ---------------------------------------------------------------------------
// Points, directions and distances at parameters
// ---------------------------------------------------------------------------

bool CComplexCurve::PointAtParameter(CFPoint& p, double parameter) const {
  int index = 0;
  double local = 0.0;
  // The mapping turns the curve's parameter into a span index and that span's own parameter; the
  // span then computes the point.
  if (!PointFormMapping(parameter, index, local))
    return false;
  CDrawObject* span = GetSegment(index);
  return span != nullptr && span->PointAtParameter(p, local);
}

bool CComplexCurve::Point3DAtParameter(Point3D& p, double parameter) const {
  int index = 0;
  double local = 0.0;
  if (!PointFormMapping(parameter, index, local))
    return false;
  CDrawObject* span = GetSegment(index);
  return span != nullptr && span->Point3DAtParameter(p, local);
}

bool CComplexCurve::DirectionAtParameter(CFPoint& direction, double parameter) const {
  const int n = GetVertexCount();
  if (n < 3)
    return false;
  // Each span takes an equal share of the parameter range, whatever its length. With 5 vertices
  // the share is 0.25, so parameter 0.6 falls in span 2 at its own parameter 0.4.
  const double c = 1.0 / double(n - 1);
  int index = int(std::trunc(parameter / c));
  if (std::fabs(parameter) < kSpanEndTolerance)
    index = 0;
  // At parameter 1 the division yields n - 1, one past the last span. Taking n - 2 instead makes
  // the local parameter 1, the end of the last span.
  if (std::fabs(parameter - 1.0) < kSpanEndTolerance)
    index = n - 2;
  CDrawObject* span = GetSegment(index);
  return span != nullptr && span->DirectionAtParameter(direction, parameter / c - double(index));
}

// While the cursor hovers, the snap machinery measures a marked copy of a
// curve again and again; the distances are kept on the drawing's own curve,
// in the table that runs the copy's way.
std::vector<DistParamDownStruct>* CComplexCurve::SnapCopyDistanceTable() const {
  // Item 0 of XSNAP marks the object as a snap copy and item 1 holds the index of the copied
  // object in the current document. Without the mark no table is used.
  if (GetXDataInt(QStringLiteral("XSNAP"), 0, false) != 1)
    return nullptr;
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  if (document == nullptr)
    return nullptr;
  CDrawObject* copied = document->GetObjectAt(GetXDataInt(QStringLiteral("XSNAP"), 1, false));
  // The type test is what makes the cast below valid. A curve that finds itself at the index is
  // refused, since it is no copy.
  if (copied == nullptr || copied == this || copied->GetTypeCode() != EntityType::kComplexCurve)
    return nullptr;
  auto* source = static_cast<CComplexCurve*>(copied);
  if (source->m_vertices.empty() || m_vertices.empty())
    return nullptr;
  CFPoint end;
  GetEndPoint(end);
  // Equal starts mean the copy runs the same way; the source's start at the copy's end means it
  // runs backwards. On a closed curve both tests can match and the forward table wins. The table
  // returned belongs to the source curve and must not outlive it.
  if (PointsEqual(source->m_vertices.front(), m_vertices.front(), kSnapCopyTolerance))
    return &source->Side().distParamTable;
  if (PointsEqual(source->m_vertices.front(), end, kSnapCopyTolerance))
    return &source->Side().distParamTableReversed;
  return nullptr;
}

bool CComplexCurve::DistanceAtParameter(double parameter, double& distance) const {
  try {
    std::vector<DistParamDownStruct>* table = SnapCopyDistanceTable();
    // A stored distance saves the base's measurement. Just successful results are added below, so
    // a failure is tried afresh next time.
    if (table != nullptr && LookUpDistance(*table, parameter, distance))
      return true;
    if (!CDrawObject::DistanceAtParameter(parameter, distance))
      return false;
    if (table != nullptr)
      table->push_back({distance, parameter});
    return true;
  } catch (const std::exception&) {
    distance = 0.0;
    return false;
  }
}

bool CComplexCurve::ParameterAtDistance(double& parameter, double distance, double tolerance) const {
  BuildSegments();
  if (Spans().IsEmpty())
    return false;
  const double c = 1.0 / double(Spans().GetSize());
  double walked = 0.0;
  double r = 0.0;
  double local = 0.0;
  bool found = false;
  for (const auto& span : Spans()) {
    const double length = span->GetLength();
    // The first test skips spans that end before the wanted distance, and the second lets the span
    // find its own parameter for what is left. With line spans of 2, 4 and 4 and distance 5, span
    // 0 is passed, span 1 is asked for 3 and answers 0.75, and the parameter becomes 1/3 + 0.75/3,
    // about 0.583.
    if (distance - tolerance <= walked + length && span->ParameterAtDistance(local, distance - walked, tolerance)) {
      found = true;
      break;
    }
    // A span the distance lies within the tolerance of but beyond is walked
    // past too, or every later span would be measured from its start.
    r += c;
    walked += length;
  }
  if (!found)
    return false;
  parameter = r + local * c;
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  // The answer is checked by cutting the curve there and measuring the first part; true is
  // returned when that length agrees with the distance within the tolerance. On a failed check
  // parameter has already been written, so callers must go by the return value.
  if (!SplitAtParameter(first, second, parameter) || !first)
    return false;
  return std::fabs(first->GetLength() - distance) < tolerance;
}

bool CComplexCurve::ParameterAtDistanceFrom(double& parameter, double start, double distance,
                                            double tolerance) const {
  if (start < kZeroStart)
    return ParameterAtDistance(parameter, distance, tolerance);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!SplitAtParameter(first, second, start) || !first)
    return false;
  // Turns a distance from start into one from the curve's beginning: if the part before start is 3
  // long and distance is 2, the search is for 5.
  return ParameterAtDistance(parameter, first->GetLength() + distance, tolerance);
}

bool CComplexCurve::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  try {
    BuildSegments();
    const int n = GetVertexCount();
    if (Spans().IsEmpty())
      return false;
    const double spans = double(Spans().GetSize());
    int hasArc = 0;
    GetBulgeArcFlag(hasArc);
    // Bulge polylines without arcs are solved edge by edge with plain arithmetic; the rest go
    // through the spans below.
    if (m_curveType == kBulgePolyline && hasArc == 0) {
      // Straight edges: the nearest foot within its edge, measured on one coordinate.
      double best = kNoDistance;
      bool found = false;
      for (int i = 0; i + 1 < n; ++i) {
        const CFPoint& a = m_vertices[size_t(i)];
        const CFPoint& b = m_vertices[size_t(i) + 1];
        CFPoint foot;
        if (!ProjectPointOnSegment(foot, a, b, p))
          continue;
        const double distance = PointDistance(foot, p);
        if (distance >= best)
          continue;
        // The longer-than-tolerance test keeps the division away from zero: x is used unless the
        // edge is practically vertical, then y. On edge 1 of a 4-vertex polyline, from (0,0) to
        // (10,0), the point (4,0) gives u = 0.4 and the parameter (1 + 0.4) / 3.
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        double u = 0.0;
        if (std::fabs(dx) > kCoordinateTolerance)
          u = (p.x - a.x) / dx;
        else if (std::fabs(dy) > kCoordinateTolerance)
          u = (p.y - a.y) / dy;
        else
          return false;
        best = distance;
        parameter = (double(i) + u) / double(n - 1);
        found = true;
      }
      return found;
    }
    for (int i = 0; i < n; ++i) {
      // A point on a vertex gets that vertex's exact parameter without a search. The first match
      // wins, so the shared point of a closed curve answers 0 and not 1.
      if (PointsEqual(m_vertices[size_t(i)], p, kCoordinateTolerance)) {
        parameter = double(i) / double(n - 1);
        return true;
      }
    }
    // The span whose nearest point is nearest asks its own parameter.
    double best = kNoDistance;
    int bestIndex = -1;
    for (qsizetype i = 0; i < Spans().GetSize(); ++i) {
      CFPoint nearest;
      const double distance = Spans().GetAt(i)->DistanceToPoint(p, nearest);
      if (distance < best) {
        best = distance;
        bestIndex = int(i);
      }
    }
    double local = 0.0;
    if (bestIndex < 0 || !NearestLocalParameter(*Spans().GetAt(bestIndex), p, local)) {
      // Without an answer from a span, a bulge polyline reports its start as a success, while the
      // other curve types report failure.
      if (m_curveType == kBulgePolyline) {
        parameter = 0.0;
        return true;
      }
      return false;
    }
    parameter = (double(bestIndex) + local) / spans;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---------------------------------------------------------------------------
// Nearest point and extents
// ---------------------------------------------------------------------------

double CComplexCurve::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  // Faces are measured by their own pick rule, which is not handed nearest, so that point keeps
  // the caller's value.
  if (IsSurfaceFace(*this))
    return FacePickDistance(*this, p, GetDrawObjectContext().GetPickTolerance());
  BuildSegments();
  // A hover on a long curve gives up once the cursor moved on.
  SnapTrackerServices* tracker = GetDrawObjectContext().GetSnapPreviewTracker();
  const bool hovering = tracker != nullptr && tracker->IsHoverInProgress();
  double best = kNoDistance;
  for (qsizetype i = 0; i < Spans().GetSize(); ++i) {
    // Asked at spans 0, 25, 50 and so on. Stopping returns the best distance so far, which is
    // kNoDistance when the hover had already ended at span 0.
    if (hovering && i % kHoverCheckSpans == 0 && !tracker->IsHoverCurrent())
      break;
    CFPoint candidate;
    const double distance = Spans().GetAt(i)->DistanceToPoint(p, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return best;
}

int CComplexCurve::AddSnapCandidates(SnapTrackerServices& tracker) const {
  if (GetSettingValues()->AutoSnapEndPoint == 0)
    return 0;
  // Just the span under the cursor offers candidates, so a long curve does not flood the tracker.
  // The span is owned here and goes when the method returns.
  std::unique_ptr<CDrawObject> span = GetSegmentAt(tracker.GetHoverPoint());
  return span != nullptr ? span->AddSnapCandidates(tracker) : 0;
}

void CComplexCurve::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  CFRect box;
  try {
    std::vector<CFPoint> polyline;
    // The box is taken around a coarse polyline of the untransformed curve, whose points are then
    // mapped one by one. Mapping a finished box instead would give too large a result under a
    // rotation.
    GetPolyline(polyline, kExtentsDensity);
    if (polyline.empty()) {
      CDrawObject::GetExtentsXf(r, t);
      return;
    }
    for (const CFPoint& q : polyline) {
      CFPoint mapped;
      TransformPoint(mapped, q, t);
      box.AddPoint(mapped);
    }
  } catch (const std::exception&) {
    // If building the polyline throws, the extents shrink to the first vertex, so the caller still
    // receives a defined box.
    CFPoint first = Vertex(0);
    CFPoint mapped;
    TransformPoint(mapped, first, t);
    box = CFRect(mapped, mapped);
  }
  r = box;
  // The cache holds the box for the identity alone; a box made under another t would be wrong for
  // the next caller.
  if (t.IsIdentity()) {
    ExtentsCache() = box;
    RefreshHasBulges();
  }
}

// ---------------------------------------------------------------------------
// Split and extend
// ---------------------------------------------------------------------------

bool CComplexCurve::SplitAtParameter(std::unique_ptr<CDrawObject>& first,
                                     std::unique_ptr<CDrawObject>& second, double parameter) const {
  try {
    int k = 0;
    double u = 0.0;
    std::unique_ptr<CDrawObject> span = SegmentAtParameter(parameter, k, u);
    if (!span)
      return false;
    const int n = GetVertexCount();
    std::unique_ptr<CDrawObject> left;
    std::unique_ptr<CDrawObject> right;
    // Both halves are required, so a cut that leaves one side empty fails, and first and second
    // stay as the caller gave them.
    if (!span->SplitAtParameter(left, right, u) || !left || !right)
      return false;

    if (span->GetTypeCode() == EntityType::kBezier) {
      auto firstCurve = std::make_unique<CComplexCurve>();
      firstCurve->CopyFrom(*this);
      firstCurve->ClearVertices();
      // With 5 vertices and a cut in span 1, the first curve takes span 0, the left half and the
      // cut point, 3 vertices in all. The second takes the right half, spans 2 and 3 and the old
      // end, 4 vertices.
      for (int i = 0; i < k; ++i)
        firstCurve->SetVertexFromBezier(i, *GetSegment(i));
      firstCurve->SetVertexFromBezier(k, *left);
      CFPoint leftEnd;
      left->GetEndPoint(leftEnd);
      // The last vertex starts no span, so no Bezier can supply it; it is set from the end point
      // with zero handles.
      firstCurve->SetVertexWithHandles(k + 1, leftEnd, 0.0, 0.0, 0.0, 0.0);

      auto secondCurve = std::make_unique<CComplexCurve>();
      secondCurve->CopyFrom(*this);
      secondCurve->ClearVertices();
      secondCurve->SetVertexFromBezier(0, *right);
      int index = 1;
      for (int i = k + 1; i <= n - 2; ++i)
        secondCurve->SetVertexFromBezier(index++, *GetSegment(i));
      CFPoint end;
      GetEndPoint(end);
      secondCurve->SetVertexWithHandles(index, end, 0.0, 0.0, 0.0, 0.0);

      // Two vertices mean that the part is one span, and the Bezier half itself is returned in
      // place of a curve around it. Callers must therefore not expect a CComplexCurve back.
      if (firstCurve->GetVertexCount() <= 2)
        first = std::move(left);
      else
        first = std::move(firstCurve);
      if (secondCurve->GetVertexCount() <= 2)
        second = std::move(right);
      else
        second = std::move(secondCurve);
      return true;
    }

    const int type = span->GetTypeCode();
    if (type != EntityType::kLine && type != EntityType::kArc)
      return false;
    // The lists borrow their pointers: the neighbours stay owned by this curve, and left and right
    // must live until both joins are done.
    std::vector<CDrawObject*> before;
    for (int i = 0; i < k; ++i)
      before.push_back(GetSegment(i));
    before.push_back(left.get());
    std::vector<CDrawObject*> after{right.get()};
    for (int i = k + 1; i <= n - 2; ++i)
      after.push_back(GetSegment(i));
    // A lone span stays itself: a polyline of two vertices has no spans, so
    // its length (and every distance measured on it) would be 0.
    std::unique_ptr<CDrawObject> a;
    std::unique_ptr<CDrawObject> b;
    if (before.size() > 1)
      a = JoinToPolyline(before);
    if (after.size() > 1)
      b = JoinToPolyline(after);
    // Both joins are checked before either result is assigned, so a failed join leaves first and
    // second untouched.
    if ((before.size() > 1 && !a) || (after.size() > 1 && !b))
      return false;
    first = a ? std::move(a) : std::move(left);
    second = b ? std::move(b) : std::move(right);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<CDrawObject> CComplexCurve::ExtendStart(double parameter) const {
  // ExtendStart and ExtendEnd cover the whole range between them: below 0 the start is lengthened,
  // above 1 the end, and from 0 to 1 both return an unchanged clone.
  if (parameter > 1.0)
    return ExtendEnd(parameter);
  if (parameter >= 0.0)
    return Clone();
  try {
    int k = 0;
    double u = 0.0;
    if (!ParameterToSegment(parameter, k, u))
      return Clone();
    auto curve = std::make_unique<CComplexCurve>();
    curve->CopyFrom(*this);
    // A bulge polyline without handles needs just its first vertex moved to the start of the
    // extended span.
    if (m_curveType == kBulgePolyline && !HasHandles()) {
      CDrawObject* span = GetSegment(0);
      if (span == nullptr)
        return curve;
      std::unique_ptr<CDrawObject> extended = span->ExtendStart(u);
      CFPoint start;
      extended->GetStartPoint(start);
      curve->SetVertex(0, start);
      return curve;
    }
    // The copy is rebuilt from its spans first, and the extended span then replaces vertex 0. The
    // other way round, the rebuild could undo the extension.
    curve->RebuildFromSpans();
    std::unique_ptr<CDrawObject> extended = GetSegment(0)->ExtendStart(u);
    curve->SetVertexFromBezier(0, *extended);
    return curve;
  } catch (const std::exception&) {
    return Clone();
  }
}

std::unique_ptr<CDrawObject> CComplexCurve::ExtendEnd(double parameter) const {
  if (parameter < 0.0)
    return ExtendStart(parameter);
  if (parameter <= 1.0)
    return Clone();
  try {
    const int n = GetVertexCount();
    CDrawObject* span = GetSegment(n - 2);
    if (span == nullptr)
      return Clone();
    // The curve's parameter in terms of the last span: with 4 vertices, 1.1 becomes 1.1 * 3 - 2 =
    // 1.3, so that span is lengthened to its own parameter 1.3.
    const double u = parameter * double(n - 1) - double(n - 2);
    std::unique_ptr<CDrawObject> extended = span->ExtendEnd(u);
    CFPoint end;
    extended->GetEndPoint(end);
    auto curve = std::make_unique<CComplexCurve>();
    curve->CopyFrom(*this);
    if (m_curveType == kBulgePolyline && !HasHandles()) {
      curve->SetVertex(n - 1, end);
      return curve;
    }
    curve->RebuildFromSpans();
    curve->SetVertexFromBezier(n - 2, *extended);
    // The new end is written as well as the span's start vertex, because the last vertex has no
    // span of its own.
    curve->SetVertexWithHandles(n - 1, end, 0.0, 0.0, 0.0, 0.0);
    return curve;
  } catch (const std::exception&) {
    return Clone();
  }
}

// ---------------------------------------------------------------------------
// Reverse, offset, stretch, mirror, explode
// ---------------------------------------------------------------------------

void CComplexCurve::Reverse() {
  BuildSegments();
  int hasArc = 0;
  // Three ways to reverse: polylines with arcs are rejoined from reversed spans, Bezier curves get
  // their vertices rewritten from the spans, and the remaining curves use the base's reversal.
  if (GetBulgeArcFlag(hasArc) != 0 && hasArc != 0) {
    CDrawObjectArray copies;
    std::vector<CDrawObject*> reversed;
    // The copies are taken last to first and each is turned round, so they join end to start. The
    // array owns them while the pointer list feeds the join; if that fails, the vertices stay as
    // they are.
    for (qsizetype i = Spans().GetSize() - 1; i >= 0; --i) {
      CDrawObject* copy = copies.GetAt(copies.Add(Spans().GetAt(i)->Clone()));
      copy->Reverse();
      reversed.push_back(copy);
    }
    if (std::unique_ptr<CComplexCurve> joined = JoinToPolyline(reversed)) {
      // SetBulge keeps an old entry for a straight span: drop them all first,
      // or a reversed straight span would inherit the old arc's bulge.
      for (int i = 0; i < joined->GetVertexCount(); ++i)
        RemoveXDataDoubles(QString::asprintf("Bulge%d", i));
      for (int i = 0; i < joined->GetVertexCount(); ++i) {
        CFPoint v = joined->Vertex(i);
        CDrawObject::SetVertex(i, v);
        SetBulge(i, joined->GetBulge(i));
      }
    }
  } else if (AllBezierSegments()) {
    // The spans are taken out and the old start is read before the vertices are cleared, as both
    // are still needed to write the reversed curve.
    CDrawObjectArray spans = TakeSpans();
    CFPoint oldStart;
    GetStartPoint(oldStart);
    ClearVertices();
    int index = 0;
    for (qsizetype i = spans.GetSize() - 1; i >= 0; --i) {
      CDrawObject* span = spans.GetAt(i);
      span->Reverse();
      SetVertexFromBezier(index++, *span);
    }
    // The old start closes the reversed curve as its last vertex, which starts no span and gets
    // zero handles.
    SetVertexWithHandles(index, oldStart, 0.0, 0.0, 0.0, 0.0);
  } else {
    CDrawObject::Reverse();
  }
  // The stored distances were measured from the old start and no longer fit the reversed curve.
  // Side data may not exist, hence the test.
  if (m_side) {
    m_side->distParamTable.clear();
    m_side->distParamTableReversed.clear();
  }
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CComplexCurve::Offset(double distance, double /*tolerance*/) const {
  const int n = GetVertexCount();
  if (n < 3)
    return nullptr;
  // More vertices give finer sampling: 3 give 1/18, about 0.056, while 20 would give 1/120 and are
  // held at 0.01, about 100 steps.
  const double step = std::clamp(1.0 / (6.0 * double(n)), kMinOffsetStep, kMaxOffsetStep);
  std::vector<CFPoint> samples;
  auto sample = [&](double t) {
    CFPoint p;
    CFPoint direction;
    // Samples without a point or with no usable direction are left out; dividing by a zero length
    // would put NaN into the new curve. A positive distance lies to the left of the direction of
    // travel, a negative one to the right.
    if (!PointAtParameter(p, t) || !DirectionAtParameter(direction, t))
      return;
    const double length = VectorLength(direction);
    if (length == 0.0)
      return;
    // The left normal of the direction.
    samples.emplace_back(p.x - direction.y / length * distance, p.y + direction.x / length * distance);
  };
  // The loop stops short of 1 and the end is sampled once, exactly, after it. Rounding in i * step
  // could otherwise miss the end or take it twice.
  const int steps = int(std::ceil(1.0 / step));
  for (int i = 0; i < steps && double(i) * step < 1.0; ++i)
    sample(double(i) * step);
  sample(1.0);
  if (samples.size() < 3)
    return nullptr;
  // Where the curve bends tighter than the distance the samples loop over themselves.
  std::vector<CFPoint> cleaned;
  RemoveOffsetLoops(samples, cleaned, IsClosed());
  // The cleaned samples are used if at least 3 remain; otherwise the raw ones stand.
  if (cleaned.size() >= 3)
    samples = std::move(cleaned);
  auto curve = std::make_unique<CComplexCurve>(samples, GetLayer(), m_color, m_width, GetDrawLineType());
  curve->SetCurveType(kTensioned);
  return curve;
}

void CComplexCurve::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle of no width and no height stands for no restriction: all vertices move.
  const bool everything = r.Width() == 0.0 && r.Height() == 0.0;
  const size_t count = m_vertices.size();
  // The handle list may be shorter than the vertex list. It is filled up first because the loop
  // writes entries by vertex index.
  if (HasHandles() && m_side->handles.size() < count)
    m_side->handles.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const CFPoint v = m_vertices[i];
    if (!everything && !r.PtInRect(v))
      continue;
    CFPoint moved;
    TransformPoint(moved, v, t);
    // Handles are stored as length and angle from their vertex, so they cannot be transformed
    // directly. They are turned into points, mapped, and measured again from the moved vertex; the
    // vertex itself is stored last, so the handle points are still read from the old state.
    if (HasHandles()) {
      CFPoint h1;
      CFPoint h2;
      GetHandlePoints(int(i), h1, h2);
      // The copy keeps the input apart from the output, which is the same variable.
      TransformPoint(h1, CFPoint(h1), t);
      TransformPoint(h2, CFPoint(h2), t);
      m_side->handles[i] = {PointDistance(moved, h1), PointAngle(moved, h1), PointDistance(moved, h2),
                            PointAngle(moved, h2)};
    }
    m_vertices[i] = moved;
  }
  InvalidateExtents();
}

void CComplexCurve::Mirror(const CFPoint& /*a*/, const CFPoint& /*b*/, const CFTransform& t) {
  // The mirrored geometry comes entirely from t. Mirroring turns arcs the other way, so the
  // polyline is exploded through t and joined again, which works out each bulge and its sign from
  // the mirrored arc.
  if (m_curveType == kBulgePolyline && !HasHandles()) {
    CDrawObjectArray pieces;
    ExplodeXf(nullptr, pieces, t);
    std::vector<CDrawObject*> list;
    for (qsizetype i = 0; i < pieces.GetSize(); ++i)
      list.push_back(pieces.GetAt(i));
    if (std::unique_ptr<CComplexCurve> joined = JoinToPolyline(list)) {
      for (int i = 0; i < joined->GetVertexCount(); ++i) {
        Point3D v;
        joined->Get3DVertex(v, i);
        Set3DVertex(i, v.x, v.y, v.z);
        SetBulge(i, joined->GetBulge(i));
      }
      InvalidateExtents();
      return;
    }
  }
  // Curves of other types or with handles, and polylines whose pieces did not join, are mirrored
  // by the general transform.
  Transform(t);
}

void CComplexCurve::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                              const CFTransform& t) {
  BuildSegments();
  for (const auto& span : Spans()) {
    std::unique_ptr<CDrawObject> copy = span->CloneTransformed(t);
    // Straight pieces of a polyline inherit the breakline mark or, failing that, the border mark,
    // so a terrain edge keeps its role after exploding. Arcs and Beziers get neither.
    if (m_curveType == kBulgePolyline && copy->GetTypeCode() == EntityType::kLine) {
      if (IsBreakline())
        copy->SetBreakline(true);
      else if (IsTinBorder())
        copy->SetTinBorder(true);
    }
    result.Add(std::move(copy));
  }
}

bool CComplexCurve::CanExplode() const {
  return true;
}

bool CComplexCurve::IsPlainGeometry() const {
  return !IsContour() && !IsSurfaceTriangle();
}

// ---------------------------------------------------------------------------
// Polylines
// ---------------------------------------------------------------------------

int CComplexCurve::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const {
  BuildSegments();
  if (Spans().IsEmpty())
    return 0;
  // With nothing but lines the segment count does not matter: each span gives its start and the
  // last one its end too, so 3 spans give 4 points and no corner is doubled.
  const bool allStraight = m_curveType == kBulgePolyline &&
                           std::all_of(Spans().begin(), Spans().end(), [](const auto& span) {
                             return span->GetTypeCode() == EntityType::kLine;
                           });
  if (allStraight) {
    for (const auto& span : Spans()) {
      CFPoint start;
      span->GetStartPoint(start);
      CFPoint mapped;
      TransformPoint(mapped, start, t);
      points.push_back(mapped);
    }
    CFPoint end;
    Spans().GetAt(Spans().GetSize() - 1)->GetEndPoint(end);
    CFPoint mapped;
    TransformPoint(mapped, end, t);
    points.push_back(mapped);
    return 1;
  }
  // Each span appends its own points for the given segment setting. The vector is not cleared
  // here, so callers pass an empty one unless they want to add to it.
  for (const auto& span : Spans())
    span->GetPolylineXf(points, t, segments);
  return 1;
}

int CComplexCurve::GetPolyline(std::vector<CFPoint>& points, int density) const {
  return GetPolylineXf(points, GetIdentityMatrix(), density);
}

int CComplexCurve::GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const {
  BuildSegments();
  for (const auto& span : Spans())
    span->GetPolyline3DXf(points, option, t);
  // The result looks at the whole vector, so points it held before the call count as well.
  return points.empty() ? 0 : 1;
}

void CComplexCurve::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                    int& count) const {
  if (dc == nullptr)
    return;
  std::vector<CFPoint> polyline;
  if (GetPolyline(polyline, kDeviceDensity) == 0)
    return;
  // On entry count is a spacing in pixels. The difference between the world positions of pixel
  // count and pixel 0 turns it into the world step along the polyline; count itself is not
  // changed.
  const double worldStep = dc->DeviceToWorld(POINT{count, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
  AppendDevicePointsAlongPolyline(polyline, t, dc->GetView(), worldStep, points);
}

bool CComplexCurve::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  std::vector<CFPoint> polyline;
  if (GetPolylineXf(polyline, t, kCrossingDensity) == 0)
    return false;
  const CFPoint corners[4] = {CFPoint(r.left, r.bottom), CFPoint(r.right, r.bottom), CFPoint(r.right, r.top),
                              CFPoint(r.left, r.top)};
  // Each chord is tested against the four sides, the modulo leading from the last corner back to
  // the first. A curve lying wholly inside the rectangle crosses no side and gives false.
  for (size_t i = 1; i < polyline.size(); ++i) {
    for (int e = 0; e < 4; ++e) {
      CFPoint crossing;
      if (IntersectSegments(polyline[i - 1], polyline[i], corners[e], corners[(e + 1) % 4], crossing))
        return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Projection and tangents
// ---------------------------------------------------------------------------

namespace {

// Vertices and span boxes count as hit within this.
constexpr double kSpanPointTolerance = 0.0001;

// Distance from p to the rectangle (0 inside).
double DistanceToSpanBox(const CFRect& box, CFPoint p) {
  // Each axis gives 0 between the box's sides and the overshoot beyond them. For a box from (0,0)
  // to (10,10) the point (13,14) overshoots by 3 and 4, a distance of 5.
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
  const double dy = std::max({box.bottom - p.y, 0.0, p.y - box.top});
  return std::sqrt(dx * dx + dy * dy);
}

// A box that surely holds the segment when one is cheap to give: a line's ends, a
// Bezier's control points, an arc's full circle. Other segments are always measured.
bool SpanBound(const CDrawObject& segment, CFRect& box) {
  const int type = segment.GetTypeCode();
  const auto& vertices = segment.Vertices();
  if ((type == EntityType::kLine && vertices.size() == 2) ||
      (type == EntityType::kBezier && vertices.size() == 4)) {
    // A line's ends, a Bezier's control polygon (which holds the curve).
    CFPoint low = vertices[0];
    CFPoint high = vertices[0];
    for (const CFPoint& v : vertices) {
      low = CFPoint(std::min(low.x, v.x), std::min(low.y, v.y));
      high = CFPoint(std::max(high.x, v.x), std::max(high.y, v.y));
    }
    box = CFRect(low, high);
    return true;
  }
  if (type == EntityType::kArc) {
    CFPoint centre;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    if (!segment.GetArcData(centre, radius, start, sweep))
      return false;
    // The full circle is looser than the arc's own box but needs no look at the sweep. Too large a
    // box merely costs a measurement; too small a one could drop the right segment.
    box = CFRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    return true;
  }
  return false;
}

}  // namespace

bool CComplexCurve::GetPerpendicularFoot(CFPoint& result, double& parameter, const CFPoint& p) const {
  const int n = GetVertexCount();
  if (n < 2)
    return false;
  const double spans = double(n - 1);
  const auto& vertices = m_vertices;
  size_t nearestVertex = 0;
  double nearestVertexDistance = kNoDistance;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const double d = PointDistance(vertices[i], p);
    // A point on a vertex is answered straight away with that vertex's parameter, and the first
    // such vertex wins.
    if (d < kSpanPointTolerance) {
      parameter = double(i) / spans;
      return PointAtParameter(result, parameter);
    }
    if (d < nearestVertexDistance) {
      nearestVertexDistance = d;
      nearestVertex = i;
    }
  }
  // The spans are read in place.
  std::vector<CDrawObject*> segments;
  const int count = GetSegmentCount();
  segments.reserve(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    segments.push_back(GetSegment(i));
  if (segments.empty())
    return false;

  // The segments beside the nearest vertex bound the answer, so that every segment whose
  // box lies farther away need not be measured; the scan itself keeps the first of equals.
  double bound = kNoDistance;
  // For vertex 0 the subtraction wraps round to the largest size_t, and for the last vertex there
  // is no segment with its index; the range test below drops both.
  for (size_t i : {nearestVertex, nearestVertex - 1}) {
    if (i < segments.size() && segments[i] != nullptr) {
      CFPoint nearest;
      bound = std::min(bound, segments[i]->DistanceToPoint(p, nearest));
    }
  }
  int best = -1;
  double bestDistance = kNoDistance;
  for (size_t i = 0; i < segments.size(); ++i) {
    CDrawObject* segment = segments[i];
    if (segment == nullptr)
      continue;
    CFRect box;
    if (SpanBound(*segment, box)) {
      const double boxDistance = DistanceToSpanBox(box, p);
      // The segments' distances may take a foot just beyond an end (within the segment
      // box tolerance), so the box is only trusted beyond a small slack.
      if (boxDistance > bound + kSpanPointTolerance ||
          (best >= 0 && boxDistance >= bestDistance + kSpanPointTolerance))
        continue;
    }
    CFPoint nearest;
    const double d = segment->DistanceToPoint(p, nearest);
    // The strict comparison keeps the first of equally near segments, so a point off a shared
    // corner goes to the earlier one.
    if (best < 0 || d < bestDistance) {
      best = int(i);
      bestDistance = d;
    }
  }
  if (best < 0)
    return false;

  CDrawObject* chosen = segments[size_t(best)];
  double local = 0.0;
  // The nearest point of a segment lies on it: a foot beyond a segment's end (a point
  // off a corner) is that end, never a point on the extension or no answer at all.
  const bool found = chosen->GetNearestPointOnSpan(result, local, p);
  // Segment index plus the segment's own parameter, divided by the number of spans: segment 2 of 4
  // at 0.5 gives 0.625. It is written even when found is false.
  parameter = (double(best) + local) / spans;
  return found;
}

bool CComplexCurve::GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                                    const CFPoint& ref) const {
  // Polylines of lines and arcs are refused here; the search below is for the other curve types.
  if (IsBulgePolyline())
    return false;
  const int count = GetSegmentCount();
  int best = -1;
  double bestDistance = 0.0;
  // Picks the span nearest to p, and the tangent is then sought on that span alone.
  for (int i = 0; i < count; ++i) {
    CFPoint nearest;
    const double d = GetSegment(i)->DistanceToPoint(p, nearest);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best < 0)
    return false;
  // The search is handed a copy it may change, so the curve's own span stays as it is.
  std::unique_ptr<CDrawObject> copy = GetSegment(best)->Clone();
  double t = 0.0;
  const bool found = TangentFromPointToCurve(&point, &t, p, copy.get(), ref);
  // Without a tangent, parameter names the start of the nearest span, and the return value tells
  // the caller that no tangent was found.
  if (!found)
    t = 0.0;
  parameter = (double(best) + t) / double(GetVertexCount() - 1);
  return found;
}
