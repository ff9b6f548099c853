// The auto-snap preview: hovered objects, candidate collection and the pick.
#include "commands/CSnapPreviewTracker.h"

#include "commands/SnapOffsetState.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/ScalarMath.h"
#include "objectgeometry/ObjectIntersections.h"
#include "entities/ObjectProjection.h"
#include "objectgeometry/ObjectTangents.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <numbers>

namespace {

// The tolerances here are in drawing units and do not change with the zoom, unlike the pick
// tolerance from GetTolerance.
constexpr double kReferenceTolerance = 0.1;
constexpr double kStickyTolerance = 0.00001;
constexpr double kSamePointTolerance = 0.001;
constexpr int kMostIntersectionVertices = 100;
constexpr int kMostLengthVertices = 25;
constexpr double kPointWeight = 0.75;
// A far-off point that means no base point is set, so IsAtReference needs no separate flag.
const CFPoint kNoReference(-1000000.0, 1000000.0);

bool IsFinite(const CFPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsSnappableType(int type) {
  using namespace EntityType;
  // The range test relies on the numeric order of the type codes: a code placed between kPoint and
  // kComplexCurve becomes snappable without a change here.
  return (type >= kPoint && type <= kComplexCurve) || type == kEllipse || type == kParabola || type == 20;
}

// A distance that is NaN or infinite becomes HUGE_VAL, so an object that cannot be measured fails
// the tolerance tests instead of upsetting the comparisons.
double DistanceTo(CDrawObject& object, const CFPoint& p) {
  CFPoint nearest;
  const double d = object.DistanceToPoint(p, nearest);
  return std::isfinite(d) ? d : HUGE_VAL;
}

}  // namespace

CSnapPreviewTracker::CSnapPreviewTracker() : m_reference(kNoReference) {}

CSnapPreviewTracker::~CSnapPreviewTracker() = default;

bool CSnapPreviewTracker::IsAutoSnapOn() {
  const Settings& c = *GetSettingValues();
  return c.AutoSnapMode != 0 && c.AutoSnapShowSnaps != 4;
}

// Turns a tolerance in screen inches into drawing units, so the reach on screen stays the same at
// every zoom. With 0.1 inch, 96 dpi and 4.8 pixels per unit it is 9.6 / 4.8 = 2 units. A view
// without a positive scale gives 0, and as distances are compared with a strict less-than, nothing
// is then within reach.
double CSnapPreviewTracker::GetAutoSnapTolerance(const CViewWorld& view) {
  const Settings& c = *GetSettingValues();
  const double inches = c.AutoSnapTolerance > 0.0 ? c.AutoSnapTolerance : c.Tolerance;
  const double dpi = c.ScreenDPI > 0.0 ? c.ScreenDPI : 96.0;
  const double perUnit = view.GetPixelsPerUnitX();
  return perUnit > 0.0 ? inches * dpi / perUnit : 0.0;
}

double CSnapPreviewTracker::GetTolerance() const {
  return m_view ? GetAutoSnapTolerance(*m_view) : 0.0;
}

double CSnapPreviewTracker::ScreenLength(double inches) const {
  if (!m_view || !(m_view->GetPixelsPerUnitX() > 0.0))
    return 0.0;
  const double dpi = GetSettingValues()->ScreenDPI > 0.0 ? GetSettingValues()->ScreenDPI : 96.0;
  return inches * dpi / m_view->GetPixelsPerUnitX();
}

void CSnapPreviewTracker::ClearReferencePoint() {
  m_reference = kNoReference;
}

bool CSnapPreviewTracker::IsAtReference(const CFPoint& p) const {
  return PointDistance(p, m_reference) < kReferenceTolerance;
}

// A candidate must be a real point away from the command's base point: a
// NaN from a failed construction never reaches a pick.
bool CSnapPreviewTracker::Accepts(const CFPoint& p) const {
  return IsFinite(p) && !IsAtReference(p);
}

QString CSnapPreviewTracker::KindLabel(int kind) {
  switch (kind) {
    case kSnapObject:
      return QStringLiteral("Object");
    case kSnapEndPoint:
      return QStringLiteral("EndPoint");
    case kSnapMidPoint:
      return QStringLiteral("MidPoint");
    case kSnapIntersection:
      return QStringLiteral("Intersection");
    case kSnapPerpendicular:
      return QStringLiteral("Perpendicular");
    case kSnapTangent:
      return QStringLiteral("Tangent");
    case kSnapPercent:
      return QStringLiteral("Percent");
    case kSnapQuadrant:
      return QStringLiteral("Quadrant");
    case kSnapCenter:
      return QStringLiteral("Center");
    case kSnap3DPoint:
      return QStringLiteral("3D Point");
    case kSnapDistance:
      return QStringLiteral("Distance");
    case kSnapLockedPoint:
      return QStringLiteral("Locked point");
    default:
      return {};
  }
}

void CSnapPreviewTracker::AddKindCandidate(const CFPoint& p, int kind) {
  if (Accepts(p))
    m_candidates.emplace_back(p, kind, KindLabel(kind));
}

// Tests only for finite numbers. Keeping points off the base point is left to callers, which ask
// Accepts first where it matters, as OfferMark and AddPercentPoints do.
void CSnapPreviewTracker::AddCandidate(const CSnapPoint& point) {
  if (IsFinite(point) && std::isfinite(point.value))
    m_candidates.push_back(point);
}

// The newest mark wins: earlier ones at the same point are removed first. A refused mark returns
// before that, so it cannot push out a good one.
void CSnapPreviewTracker::ReplaceCandidate(const CSnapPoint& point) {
  if (!Accepts(point) || !std::isfinite(point.value))
    return;
  std::erase_if(m_candidates, [&point](const CSnapPoint& c) { return c.SamePoint(point); });
  m_candidates.push_back(point);
}

void CSnapPreviewTracker::Offer3DPoint(double x, double y, double z, int kind, const QString& label) {
  QString text = label;
  if (kind == kSnap3DPoint)
    text = QStringLiteral("3D Point / %1 / %2").arg(DistanceToTextPrec(z, 2, true), label);
  // The height travels as the candidate's value, from which PickNearest takes the z of the picked
  // point. A height that is not finite keeps the whole point out.
  AddCandidate(CSnapPoint(CFPoint(x, y), kind, text, z));
}

void CSnapPreviewTracker::OfferSnapPoint(const CFPoint& p, int kind) {
  AddKindCandidate(p, kind);
}

void CSnapPreviewTracker::Offer3DSnapPoint(const Point3D& p, int kind, const QString& label) {
  Offer3DPoint(p.x, p.y, p.z, kind, label);
}

void CSnapPreviewTracker::OfferMark(const CSnapPoint& mark, bool replaceSame) {
  if (replaceSame)
    ReplaceCandidate(mark);
  else if (Accepts(mark))
    AddCandidate(mark);
}

void CSnapPreviewTracker::AddStickyPoint(const CSnapPoint& point) {
  if (!IsFinite(point))
    return;
  for (const CSnapPoint& s : m_sticky)
    if (PointDistance(s, point) < kStickyTolerance)
      return;
  m_sticky.push_back(point);
}

void CSnapPreviewTracker::AddOffsetNode(const CSnapPoint& point) {
  if (IsFinite(point))
    m_offsetNodes.push_back(point);
}

// Also resets the trap angle in the shared offset state, which ReleaseObjects leaves alone when it
// empties the same list.
void CSnapPreviewTracker::ClearOffsetNodes() {
  GetSnapOffsetState().trapAngle = -1.0;
  m_offsetNodes.clear();
}

void CSnapPreviewTracker::ClearAll() {
  m_sticky.clear();
  ClearOffsetNodes();
  // Sources and sticky objects are parallel lists read with one index in IntersectWithSticky, so
  // they must be cleared and extended together.
  m_stickySources.clear();
  m_stickyObjects.clear();
  DropObjects();
}

// Each entry is compared with everything already in the target, including those added earlier in
// the same call. With (0,0) present, (0.0005,0) is left out, (5,5) is added and the answer is
// true. Entries passed over for their object kind do not count as left out.
bool CSnapPreviewTracker::MergeCandidates(std::vector<CSnapPoint>& into, const std::vector<CSnapPoint>& from,
                                          bool skipObjectKind) const {
  bool leftOut = false;
  for (const CSnapPoint& entry : from) {
    if (skipObjectKind && entry.kind == kSnapObject)
      continue;
    const bool duplicate = std::any_of(into.begin(), into.end(), [&entry](const CSnapPoint& p) {
      return PointDistance(p, entry) < kSamePointTolerance;
    });
    if (duplicate || !Accepts(entry)) {
      leftOut = true;
      continue;
    }
    into.push_back(entry);
  }
  return leftOut;
}

// Answers the list size before the merge, which TruncateSticky takes to undo it: with 3 points
// present, 2 new ones give 3. If a point was left out the answer is 0, yet the accepted ones stay.
int CSnapPreviewTracker::AddStickyPoints(const std::vector<CFPoint>& points) {
  const int before = int(m_sticky.size());
  std::vector<CSnapPoint> from;
  from.reserve(points.size());
  for (const CFPoint& p : points)
    from.emplace_back(p, 0, QString());
  return MergeCandidates(m_sticky, from, true) ? 0 : before;
}

void CSnapPreviewTracker::TruncateSticky(int count) {
  if (count >= 0 && size_t(count) < m_sticky.size())
    m_sticky.resize(size_t(count));
}

// Removes at most one point, the first in list order within the tolerance, which need not be the
// nearest.
void CSnapPreviewTracker::RemoveStickyNear(const CFPoint& p) {
  const auto near = std::find_if(m_sticky.begin(), m_sticky.end(), [&p](const CSnapPoint& s) {
    return PointDistance(s, p) < kReferenceTolerance;
  });
  if (near != m_sticky.end())
    m_sticky.erase(near);
}

// Goes in without the duplicate test, so a locked point is stored even where another sticky point
// lies.
void CSnapPreviewTracker::AddLockedPoint(const CFPoint& p) {
  if (IsFinite(p))
    m_sticky.emplace_back(p, kSnapLockedPoint, KindLabel(kSnapLockedPoint));
}

// Works on a copy that the tracker owns; the source pointer is not owned and serves to tell which
// drawing object the copy came from. The second object belonged to the earlier hover, so it goes.
void CSnapPreviewTracker::TakeObject(CDrawObject& object, const CFPoint& hoverStart) {
  m_hovered = object.Clone();
  m_hoveredSource = &object;
  m_second.reset();
  m_secondSource = nullptr;
  m_hoverStart = hoverStart;
}

// Empties the offset nodes but keeps the candidates; DropObjects does the reverse. Callers that
// are finished with both clear the other list themselves.
void CSnapPreviewTracker::ReleaseObjects() {
  m_offsetNodes.clear();
  m_hovered.reset();
  m_second.reset();
  m_hoveredSource = nullptr;
  m_secondSource = nullptr;
  m_hoveredIndex = -1;
}

void CSnapPreviewTracker::IntersectWithSticky(const CFPoint& point, std::vector<CSnapPoint>& out) {
  if (GetSettingValues()->AutoSnapIntersection == 0 || !m_hovered)
    return;
  for (size_t i = 0; i < m_stickyObjects.size(); ++i) {
    // The hovered object's own sticky copy is skipped by its source, since a shape meets its copy
    // along its whole length.
    if (m_stickySources[i] == m_hoveredSource || !CanIntersect(*m_hovered, *m_stickyObjects[i]))
      continue;
    CFPoint crossing;
    if (NearestIntersectionToPoint(crossing, *m_hovered, *m_stickyObjects[i], point) && Accepts(crossing))
      out.emplace_back(crossing, kSnapIntersection, KindLabel(kSnapIntersection));
  }
}

bool CSnapPreviewTracker::MakeSticky(const CFPoint& marker, bool commandRunning, CDrawObject* underCursor) {
  Settings& c = *GetSettingValues();
  if (c.AutoSnapTabForStickySnaps == 0) {
    // The question comes only outside a running command and once per tracker, as the flag is set
    // before the box opens. A yes changes the settings and goes straight on to make the points
    // sticky.
    if (!m_askedTabForSticky && !commandRunning) {
      m_askedTabForSticky = true;
      const int answer = tv::MessageBox(
          QStringLiteral("You have disabled TAB for sticky snaps. Would you like this turned ON?"),
          MB_YESNO | MB_ICONQUESTION);
      if (answer == IDYES) {
        c.AutoSnapTabForStickySnaps = 1;
        c.SnapBox = 1;
      }
    }
    if (c.AutoSnapTabForStickySnaps == 0)
      return false;
  }
  if (commandRunning && c.AutoSnapTabForStickySnapsAllowNested == 0)
    return false;
  if (!IsFinite(marker))
    return false;
  // With nothing hovered, the object under the cursor is taken instead, but only while no offset
  // nodes are shown.
  if (!m_hovered) {
    if (!m_offsetNodes.empty() || underCursor == nullptr)
      return false;
    TakeObject(*underCursor, marker);
  }
  CollectCandidates(marker, true);
  MergeCandidates(m_sticky, m_candidates, false);
  // CollectCandidates returns early for a point object, before it puts the offset nodes in front,
  // so they are merged on their own. In the other cases they drop out here as duplicates.
  MergeCandidates(m_sticky, m_offsetNodes, false);
  std::vector<CSnapPoint> crossings;
  IntersectWithSticky(marker, crossings);
  MergeCandidates(m_sticky, crossings, false);
  // Must come before ReleaseObjects, which frees the hovered copy and clears the source pointer
  // that are both read here.
  AddStickySource(*m_hovered);
  ReleaseObjects();
  m_candidates.clear();
  return true;
}

// The key is m_hoveredSource, not the address of the argument, which may be a copy. TakeObject or
// a scan must therefore have set it. A source already listed is not added again, so its sticky
// copy stays as first taken.
void CSnapPreviewTracker::AddStickySource(const CDrawObject& object) {
  if (std::find(m_stickySources.begin(), m_stickySources.end(), m_hoveredSource) == m_stickySources.end()) {
    m_stickySources.push_back(m_hoveredSource);
    m_stickyObjects.push_back(object.Clone());
  }
}

void CSnapPreviewTracker::MakeObjectSticky(CDrawObject& object, const CFPoint& point, int flag) {
  if (!IsFinite(point))
    return;
  TakeObject(object, point);
  // Emptied first so that only the distance points offered by this object become sticky, not what
  // an earlier hover had collected.
  m_candidates.clear();
  object.OfferDistancePoints(point, *this, flag);
  MergeCandidates(m_sticky, m_candidates, false);
  AddStickySource(object);
  ReleaseObjects();
  m_candidates.clear();
}

// Borrows the hover state to collect another object's points: everything TakeObject and
// CollectCandidates overwrite is set aside and put back at the end, so the current preview goes on
// as if nothing had happened.
void CSnapPreviewTracker::CollectForObject(CDrawObject& object, const CFPoint& point) {
  std::unique_ptr<CDrawObject> hovered = std::move(m_hovered);
  std::unique_ptr<CDrawObject> second = std::move(m_second);
  CDrawObject* hoveredSource = m_hoveredSource;
  CDrawObject* secondSource = m_secondSource;
  const CFPoint hoverStart = m_hoverStart;
  const int hoveredIndex = m_hoveredIndex;
  std::vector<CSnapPoint> kept = std::move(m_candidates);
  TakeObject(object, point);
  CollectCandidates(point, true);
  // The list starts with the offset nodes and sticky points: only the rest is the object's.
  const size_t ahead = std::min(m_candidates.size(), m_offsetNodes.size() + m_sticky.size());
  const std::vector<CSnapPoint> own(m_candidates.begin() + qsizetype(ahead), m_candidates.end());
  for (const CSnapPoint& p : own)
    AddStickyPoint(p);
  m_hovered = std::move(hovered);
  m_second = std::move(second);
  m_hoveredSource = hoveredSource;
  m_secondSource = secondSource;
  m_hoverStart = hoverStart;
  m_hoveredIndex = hoveredIndex;
  m_candidates = std::move(kept);
}

// Builds a square grid of 2n+1 by 2n+1 nodes round the base, turned by the shared angle. Depth 1,
// spacing 2, angle 0 and base (10,10) give nine nodes from (8,12) to (12,8). At a quarter turn the
// node one step along lies at (10,12). If base, spacing or angle is not finite, no grid is built.
void CSnapPreviewTracker::ShowOffsetNodes(const CFPoint& p, int tag, bool altHeld) {
  if (!m_keepOffsetNodes)
    m_offsetNodes.clear();
  SnapOffsetState& state = GetSnapOffsetState();
  const int n = state.Depth();
  const double s = GetSettingValues()->SnapOffsetDist;
  const double a = state.angle;
  m_offsetTag = tag;
  if (IsFinite(p) && std::isfinite(s) && std::isfinite(a)) {
    state.trapAngle = a;
    const CSnapPoint node(CFPoint(), kSnapTracking,
                          QStringLiteral("Offset: %1").arg(DistanceToText(s, true)));
    std::vector<CSnapPoint> nodes;
    nodes.reserve(size_t((2 * n + 1) * (2 * n + 1)));
    // Rows from the top, each from the left, every node straight from the
    // base: a node on the axis is the base plus whole spacings, with no sum
    // of steps in between.
    const double c = std::cos(a);
    const double t = std::sin(a);
    for (int row = n; row >= -n; --row) {
      for (int k = -n; k <= n; ++k) {
        CSnapPoint at = node;
        const double along = k * s;
        const double across = row * s;
        at.x = p.x + along * c - across * t;
        at.y = p.y + along * t + across * c;
        nodes.push_back(at);
      }
    }
    // In keep mode the grid goes straight into the sticky points, where nodes that fall on
    // existing ones are dropped. Otherwise it replaces the offset nodes, which last until the next
    // clear.
    if (m_keepOffsetNodes) {
      MergeCandidates(m_sticky, nodes, false);
      m_offsetNodes.clear();
    } else {
      m_offsetNodes = std::move(nodes);
    }
  }
  // Set after the grid is built, so Alt affects the following calls and not this one.
  if (altHeld)
    m_keepOffsetNodes = true;
}

void CSnapPreviewTracker::KeepOffsetNodes() {
  MergeCandidates(m_sticky, m_offsetNodes, false);
}

// Answers the interval in milliseconds, or 0 when the timer is off. Each call drops the hover and
// restarts the rest count, also when the timer was already on.
int CSnapPreviewTracker::EnableHoverTimer(bool on) {
  DropObjects();
  m_hoverTimerOn = on && IsAutoSnapOn();
  m_stillTicks = 0;
  m_hoverTime = 0.0;
  if (!m_hoverTimerOn) {
    if (m_hoverTimerSwitch)
      m_hoverTimerSwitch(0);
    return 0;
  }
  Settings& c = *GetSettingValues();
  const double delay = std::isfinite(c.AutoSnapPreviewDelay) ? c.AutoSnapPreviewDelay : 0.0;
  int interval = int(delay * 1000.0);
  // The interval is held between 50 and 1000 ms, and the setting is written back to match, because
  // OnHoverTick works out the rest time as ticks times the setting. A delay of 0.02 s becomes 50
  // ms and 0.05 s; without the write-back the rest would be measured too short.
  if (!(delay * 1000.0 >= 50.0)) {
    interval = 50;
    c.AutoSnapPreviewDelay = 0.05;
  } else if (delay * 1000.0 > 1000.0) {
    interval = 1000;
    c.AutoSnapPreviewDelay = 1.0;
  }
  if (m_hoverTimerSwitch)
    m_hoverTimerSwitch(interval);
  return interval;
}

// The stored position changes only on a real move, so slow creeping adds up against it. With
// margin 2 and 100 stored, 101 and 102 count as still and 103 as moved. Creeping is noted for
// OnHoverTick.
bool CSnapPreviewTracker::CheckMouseMoved(int x, int y, int margin) {
  if (std::abs(x - m_lastX) <= margin && std::abs(y - m_lastY) <= margin) {
    ++m_stillTicks;
    m_creptSinceTick = x != m_lastX || y != m_lastY;
    return false;
  }
  m_stillTicks = 0;
  m_hoverTime = 0.0;
  m_lastX = x;
  m_lastY = y;
  m_creptSinceTick = false;
  return true;
}

bool CSnapPreviewTracker::OnHoverTick() {
  m_hoverTime = m_stillTicks * GetSettingValues()->AutoSnapPreviewDelay;
  // Until the rest has lasted 0.75 s the answer is just whether something is hovered. With a delay
  // of 0.25 s that takes three still ticks.
  if (m_hoverTime < 0.75 || !m_hovered)
    return m_hovered != nullptr;
  // Restarting the count spaces these strict tests at least 0.75 s apart, instead of running one
  // at every tick.
  m_stillTicks = 0;
  // After a rest the object must lie right under the cursor to stay; one
  // that the cursor crept away from is dropped, and a scan looks again.
  if (RetestObjects(0.1))
    return true;
  if (m_creptSinceTick)
    DropObjects();
  return false;
}

void AdjustSnapOffsetByWheel(bool ctrl, bool alt, int delta) {
  SnapOffsetState& state = GetSnapOffsetState();
  Settings& c = *GetSettingValues();
  // One call is one step however large delta is, and a delta of 0 counts as downward.
  const int sign = delta > 0 ? 1 : -1;
  if (ctrl && alt) {
    state.depth = SnapOffsetState::ClampDepth(state.Depth() + sign);
  } else if (ctrl) {
    constexpr double kTurn = 2.0 * std::numbers::pi;
    double angle = state.angle + sign * state.angleStep;
    // Wraps the angle by one turn at most, which is enough for steps smaller than a turn: from 0 a
    // step of -0.1 gives 2 pi - 0.1.
    if (angle < 0.0)
      angle += kTurn;
    else if (angle > kTurn)
      angle -= kTurn;
    state.angle = angle;
  } else if (alt) {
    c.SnapOffsetDist = std::max(0.0, c.SnapOffsetDist + sign * state.distanceStep);
  }
}

void CSnapPreviewTracker::DropObjects() {
  m_hovered.reset();
  m_second.reset();
  m_hoveredSource = nullptr;
  m_secondSource = nullptr;
  m_hoveredIndex = -1;
  m_candidates.clear();
}

bool CSnapPreviewTracker::CanIntersect(CDrawObject& a, CDrawObject& b) const {
  const bool lines = a.GetTypeCode() == EntityType::kLine && b.GetTypeCode() == EntityType::kLine;
  if (!lines)
    return true;
  // Parallel lines never cross.
  const double d = std::fabs(a.GetAngle() - b.GetAngle());
  // Lines drawn in opposite directions are parallel too, so a difference of pi counts like one of
  // 0: angles 0.2 and 3.3416 are refused. For pairs other than two lines the answer is true and
  // the intersection search decides.
  if (d < 0.0001 || std::fabs(d - std::numbers::pi) < 0.0001)
    return false;
  return true;
}

bool CSnapPreviewTracker::IsLongEnough(CDrawObject& object) const {
  if (GetSettingValues()->AutoSnapSkipShortObjects == 0 || object.GetTypeCode() == EntityType::kPoint)
    return true;
  double length = 0.0;
  const int type = object.GetTypeCode();
  if (type == EntityType::kLine || type == EntityType::kArc || type == EntityType::kCircle) {
    length = object.GetLength();
  } else {
    const int count = object.GetVertexCount();
    // Summing many segments for every object near the cursor would be slow, so beyond 25 vertices
    // the length is simply taken as one drawing unit.
    if (count > kMostLengthVertices) {
      length = 1.0;
    } else {
      for (int i = 1; i < count; ++i) {
        CFPoint a = object.Vertex(i - 1);
        CFPoint b = object.Vertex(i);
        length += PointDistance(a, b);
      }
    }
  }
  // A length of 0 passes, so objects with fewer than two vertices, which have nothing to measure,
  // are not skipped as short.
  return length == 0.0 || length > ScreenLength(GetSettingValues()->AutoSnapShortObjSize);
}

bool CSnapPreviewTracker::RetestObjects(double factor) {
  if (!m_hovered)
    return false;
  const double tol = GetTolerance();
  if (!(DistanceTo(*m_hovered, m_cursor) < tol * factor)) {
    m_hoveredIndex = -1;
    return false;
  }
  return true;
}

bool CSnapPreviewTracker::IsSnappableObject(CDrawObject& object) {
  return IsSnappableType(object.GetTypeCode());
}

bool CSnapPreviewTracker::ScanForObjects(CDrawObjectArray& objects, const CFPoint& cursor) {
  return Scan(
      objects.GetSize(), [&objects](qsizetype i) { return objects[i]; }, nullptr, cursor);
}

bool CSnapPreviewTracker::ScanForObjects(const CDrawObjectPtrArray& list, const CFPoint& cursor,
                                         const SnapObjectIndex* index) {
  return Scan(
      list.GetSize(), [&list](qsizetype i) { return list[i]; }, index, cursor);
}

bool CSnapPreviewTracker::Scan(qsizetype count, const std::function<CDrawObject*(qsizetype)>& entry,
                               const SnapObjectIndex* index, const CFPoint& cursor) {
  // A cursor that is not finite leaves the hover and the last good cursor untouched.
  if (!IsFinite(cursor))
    return m_hovered != nullptr;
  m_cursor = cursor;
  // The hovered object is kept while the cursor stays within tolerance, even if another is nearer.
  // This avoids a full scan at each move and stops the preview from jumping between close objects.
  if (RetestObjects(1.0))
    return true;
  m_hovered.reset();
  m_second.reset();
  m_hoveredSource = nullptr;
  m_secondSource = nullptr;
  m_candidates.clear();
  if (count == 0)
    return false;
  const double tol = GetTolerance();
  m_scanRunning = true;
  CDrawObject* best = nullptr;
  CDrawObject* second = nullptr;
  qsizetype bestIndex = -1;
  double bestDistance = tol;
  double secondDistance = tol;
  const auto test = [&](qsizetype i) {
    CDrawObject* object = entry(i);
    if (object == nullptr || object->IsErased() || !IsSnappableType(object->GetTypeCode()))
      return;
    double d = DistanceTo(*object, cursor);
    if (!(d < tol))
      return;
    // Points get a lead over curves: a point 1.0 away counts as 0.75 and beats a line at 0.8. The
    // weight comes after the tolerance test, so it does not widen a point's reach.
    if (object->GetTypeCode() == EntityType::kPoint)
      d *= kPointWeight;
    if (!IsLongEnough(*object))
      return;
    // The old best moves down to second without a test against the new best, which is why
    // CanIntersect is asked again before the second object is copied.
    if (d < bestDistance) {
      second = best;
      secondDistance = bestDistance;
      best = object;
      bestIndex = i;
      bestDistance = d;
    } else if (d < secondDistance && best != nullptr && CanIntersect(*object, *best)) {
      second = object;
      secondDistance = d;
    }
  };
  try {
    if (index != nullptr) {
      // Only the entries the index finds near the cursor can be within tol,
      // and one that cannot come nearer than the second best changes nothing.
      index->Query(cursor, tol, m_near);
      // The bound is weighted like a point's distance; unweighted, a point at 1.0 would be passed
      // over for a second best at 0.8 although it counts as 0.75. The index test guards against
      // entries beyond the list.
      for (const SnapObjectIndex::Near& near : m_near)
        if (near.index < count && kPointWeight * near.bound < secondDistance)
          test(near.index);
    } else {
      // Runs from the end because only a smaller distance replaces the best: of two objects
      // equally near, the later one in the array wins.
      for (qsizetype i = count - 1; i >= 0; --i)
        test(i);
    }
    if (best != nullptr) {
      m_hovered = best->Clone();
      m_hoveredSource = best;
      m_hoveredIndex = int(bestIndex);
      m_hoverStart = cursor;
      // The copy knows which drawing object it stands for, so that curves
      // can keep their measuring tables on the original.
      m_hovered->SetXDataInt(QStringLiteral("XSNAP"), 0, 1);
      m_hovered->SetXDataInt(QStringLiteral("XSNAP"), 1, int(bestIndex));
      if (second != nullptr && GetSettingValues()->AutoSnapIntersection != 0 &&
          CanIntersect(*second, *best)) {
        m_second = second->Clone();
        m_secondSource = second;
      }
    }
  } catch (const std::exception&) {
    // A scan that fails leaves nothing hovered.
    m_hovered.reset();
    m_second.reset();
    m_hoveredSource = m_secondSource = nullptr;
  }
  m_scanRunning = false;
  return m_hovered != nullptr;
}

void CSnapPreviewTracker::AddMidPoint(const CFPoint& point) {
  CDrawObject& object = *m_hovered;
  std::unique_ptr<CDrawObject> segment;
  CDrawObject* source = &object;
  // For an object made of segments, the midpoint is that of the segment at the cursor, and only if
  // it is a line. The local owner keeps the segment alive while source points to it.
  if (object.HasSegments()) {
    segment = object.GetSegmentAt(point);
    source = segment.get();
    if (source == nullptr || source->GetTypeCode() != EntityType::kLine)
      return;
  }
  const int type = source->GetTypeCode();
  CFPoint mid;
  if (type == EntityType::kLine) {
    CFPoint a = source->Vertex(0);
    CFPoint b = source->Vertex(1);
    AddKindCandidate(CFPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), kSnapMidPoint);
  } else if (type == EntityType::kArc && source->PointAtParameter(mid, 0.5)) {
    AddKindCandidate(mid, kSnapMidPoint);
  }
}

void CSnapPreviewTracker::AddIntersection(const CFPoint& point) {
  // An object with 100 or more vertices on either side is left out, to keep the intersection
  // search short while the cursor moves.
  if (!m_second || m_hovered->GetVertexCount() >= kMostIntersectionVertices ||
      m_second->GetVertexCount() >= kMostIntersectionVertices)
    return;
  CFPoint crossing;
  if (NearestIntersectionToPoint(crossing, *m_hovered, *m_second, point))
    AddKindCandidate(crossing, kSnapIntersection);
}

void CSnapPreviewTracker::AddPerpendicular(const CFPoint& point, const RubberLine& rubber) {
  if (!rubber.shown)
    return;
  std::unique_ptr<CDrawObject> segment;
  CDrawObject* target = m_hovered.get();
  if (target->HasSegments()) {
    segment = target->GetSegmentAt(point);
    target = segment.get();
    if (target == nullptr || target->GetTypeCode() != EntityType::kLine)
      return;
  }
  CFPoint foot;
  double parameter = 0.0;
  // The perpendicular is dropped from the start of the rubber line, not from the cursor, which
  // only chooses the segment. Without a shown rubber line there is no start to drop it from.
  if (ProjectPointOnObject(foot, parameter, rubber.start, *target))
    AddKindCandidate(foot, kSnapPerpendicular);
}

void CSnapPreviewTracker::AddTangent(const CFPoint& point, const RubberLine& rubber) {
  if (!rubber.shown || m_hovered->GetTypeCode() == EntityType::kLine)
    return;
  CFPoint touch;
  double parameter = 0.0;
  // From inside a circle there is no tangent: nothing is offered.
  if (TangentPointOnObject(&touch, &parameter, rubber.start, m_hovered.get(), point))
    AddKindCandidate(touch, kSnapTangent);
}

void CSnapPreviewTracker::AddPercentPoints() {
  CSnapMarkList marks;
  // Measured from where the hover began, not from the present cursor, so the marks stay put while
  // the cursor moves along the object. The distance points are offered the same way.
  m_hovered->AddPercentMarks(m_hoverStart, marks);
  for (const CSnapPoint& mark : marks.Marks())
    if (Accepts(mark))
      AddCandidate(mark);
}

void CSnapPreviewTracker::AddCenter() {
  const int type = m_hovered->GetTypeCode();
  if (type != EntityType::kCircle && type != EntityType::kArc && type != 20)
    return;
  CFPoint centre;
  m_hovered->GetCenter(centre);
  AddKindCandidate(centre, kSnapCenter);
}

void CSnapPreviewTracker::AddObjectPoint(const CFPoint& point) {
  CFPoint nearest;
  const double d = m_hovered->DistanceToPoint(point, nearest);
  const bool found = std::isfinite(d) && IsFinite(nearest);
  const bool objectOn = GetSettingValues()->AutoSnapObject != 0;
  if (!found && !objectOn)
    return;
  Point3D taken;
  int index = -1;
  // Looks through what has been collected so far, so this step has to run last: an object point
  // near another candidate lands exactly on it. The offset nodes must survive this inner pick,
  // hence the last false.
  const bool onCandidate = PickNearest(point, taken, index, false, false);
  if (onCandidate)
    nearest = CFPoint(taken.x, taken.y);
  if ((objectOn || onCandidate) && IsFinite(nearest))
    AddKindCandidate(nearest, kSnapObject);
}

// Answers a reference to the tracker's own list, which the next collection or drop changes. When
// not active, the previous list is returned as it is.
const std::vector<CSnapPoint>& CSnapPreviewTracker::CollectCandidates(const CFPoint& point, bool active,
                                                                      const RubberLine& rubber) {
  if (!active)
    return m_candidates;
  m_candidates.clear();
  if (m_hovered && IsFinite(point)) {
    const Settings& c = *GetSettingValues();
    try {
      m_hovered->AddSnapCandidates(*this);
      // A point object has no midpoints, tangents or the like. This return also skips putting the
      // sticky points and offset nodes in front.
      if (m_hovered->GetTypeCode() == EntityType::kPoint)
        return m_candidates;
      if (c.AutoSnapMidpoint != 0)
        AddMidPoint(point);
      if (c.AutoSnapIntersection != 0)
        AddIntersection(point);
      if (c.AutoSnapPerp != 0)
        AddPerpendicular(point, rubber);
      if (c.AutoSnapTangent != 0)
        AddTangent(point, rubber);
      if (c.AutoSnapPercentage != 0)
        AddPercentPoints();
      if (c.AutoSnapDistance != 0)
        m_hovered->OfferDistancePoints(m_hoverStart, *this, 0);
      if (c.AutoSnapCenter != 0)
        AddCenter();
      AddObjectPoint(point);
    } catch (const std::exception&) {
      // A failing object offers what it offered so far.
    }
  }
  m_candidates.insert(m_candidates.begin(), m_sticky.begin(), m_sticky.end());
  // Inserted last, so the offset nodes come first, then the sticky points, then the object's own.
  // CollectForObject relies on this order to cut off the front part, and NearestCandidate gives
  // ties to the earlier entry.
  m_candidates.insert(m_candidates.begin(), m_offsetNodes.begin(), m_offsetNodes.end());
  return m_candidates;
}

// Answers -1 when nothing lies strictly closer than tol; an entry exactly at tol does not count.
int CSnapPreviewTracker::NearestCandidate(const std::vector<CSnapPoint>& list, const CFPoint& point,
                                          double tol) {
  int index = -1;
  double best = tol;
  for (size_t i = 0; i < list.size(); ++i) {
    const double d = PointDistance(list[i], point);
    if (d < best) {
      best = d;
      index = int(i);
    }
  }
  return index;
}

// An offset node within tolerance wins even over a nearer candidate. The index therefore refers to
// whichever of the two lists gave the point, and it stays set when the pick is then refused.
bool CSnapPreviewTracker::PickNearest(const CFPoint& point, Point3D& out, int& index, bool skipObjectKind,
                                      bool clearOffsetNodes) {
  const double tol = GetTolerance();
  const CSnapPoint* taken = nullptr;
  index = NearestCandidate(m_offsetNodes, point, tol);
  if (index >= 0) {
    taken = &m_offsetNodes[size_t(index)];
  } else {
    index = NearestCandidate(m_candidates, point, tol);
    if (index >= 0)
      taken = &m_candidates[size_t(index)];
  }
  bool answer = false;
  if (taken != nullptr) {
    // A refusal ends the pick: the next nearest is not tried. A lone kSnapObjectInfo entry is no
    // pick, but with other candidates in the list it may be taken.
    const bool refused = (skipObjectKind && taken->kind == kSnapObject) ||
                         (m_candidates.size() == 1 && taken->kind == kSnapObjectInfo);
    if (!refused) {
      out = MakePoint3D(taken->x, taken->y, taken->HasValue() ? taken->value : 0.0);
      answer = true;
    }
  }
  // Comes after the point has been copied to out, because taken may point into the list that is
  // emptied here.
  if (clearOffsetNodes)
    ClearOffsetNodes();
  return answer;
}
