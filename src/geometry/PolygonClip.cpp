// Edge-by-edge polygon clipping to a rectangle.
#include "geometry/PolygonClip.h"

#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <array>

namespace {

// Clips a point sequence to a rectangle one side at a time. CRectClipper::Clip gives each side a
// fresh CEdgeClipper, feeds it the current points, calls Finish, and takes the output as input for
// the next side. The edge clipper tells sides apart by comparing unit directions to the edge line
// within kDirectionTolerance, and it remembers the first and last input so that Finish can treat
// the closing edge. Reading an index outside a sequence gives (0, 0).
CFPoint PointAt(const std::vector<CFPoint>& points, int i) {
  if (i < 0 || i >= static_cast<int>(points.size()))
    return {};
  return points[static_cast<std::size_t>(i)];
}

}  // namespace

CEdgeClipper::CEdgeClipper(CFPoint edgeStart, CFPoint edgeEnd) : m_edgeStart(edgeStart), m_edgeEnd(edgeEnd) {
  UnitNormal(m_innerNormal, m_edgeStart, m_edgeEnd);
}

// Unit vector from the point's foot on the edge line to the point; (0, 0) on the line.
CFPoint CEdgeClipper::OffsetDirection(CFPoint p) const {
  CFPoint foot;
  ProjectPointOnSegment(foot, m_edgeStart, m_edgeEnd, p);
  return UnitVector(p - foot);
}

// A point on the line and a point off it count as on different sides.
bool CEdgeClipper::OnDifferentSides(CFPoint p, CFPoint q) const {
  return !PointsEqual(OffsetDirection(p), OffsetDirection(q), kDirectionTolerance);
}

// Rejects p only when the direction from p to its foot matches the inner normal. For the edge (0,
// 0)-(10, 0) with normal (0, 1), p = (3, -2) has foot (3, 0) and direction (0, 1), so it is
// dropped; (3, 2) gives (0, -1) and passes.
bool CEdgeClipper::Passes(CFPoint p) const {
  CFPoint foot;
  ProjectPointOnSegment(foot, m_edgeStart, m_edgeEnd, p);
  return !PointsEqual(UnitVector(foot - p), m_innerNormal, kDirectionTolerance);
}

void CEdgeClipper::AddCrossing(CFPoint from, CFPoint to) {
  CFPoint crossing;
  if (IntersectLines(crossing, m_edgeStart, m_edgeEnd, from, to))
    m_output.push_back(crossing);
}

void CEdgeClipper::Feed(CFPoint p) {
  if (m_isFirstPoint == 1) {
    m_isFirstPoint = 0;
    m_firstInput = p;
  } else if (OnDifferentSides(m_lastInput, p)) {
    AddCrossing(m_lastInput, p);
  }
  // Updated for rejected points too: the next crossing test needs the previous input, not the
  // previous output.
  m_lastInput = p;
  if (Passes(p))
    m_output.push_back(p);
}

void CEdgeClipper::Finish() {
  if (m_output.empty())
    return;
  // If the input already repeated its first point at the end, both sides agree and no crossing is
  // added here.
  if (OnDifferentSides(m_lastInput, m_firstInput))
    AddCrossing(m_lastInput, m_firstInput);
  if (m_output.front() != m_output.back())
    m_output.push_back(m_output.front());
}

CFPoint CEdgeClipper::GetPoint(int i) const {
  return PointAt(m_output, i);
}

CRectClipper::CRectClipper(CFPoint corner1, CFPoint corner2) {
  m_rect.AddPoint(corner1);
  m_rect.AddPoint(corner2);
}

CFPoint CRectClipper::GetPoint(int i) const {
  return PointAt(m_points, i);
}

void CRectClipper::Clip() {
  // Counter-clockwise, so every side's left-hand normal points into the rectangle.
  const std::array<CFPoint, 4> corners = {
      CFPoint(m_rect.left, m_rect.bottom), CFPoint(m_rect.right, m_rect.bottom),
      CFPoint(m_rect.right, m_rect.top), CFPoint(m_rect.left, m_rect.top)};
  for (std::size_t side = 0; side < corners.size(); ++side) {
    CEdgeClipper clipper(corners[side], corners[(side + 1) % corners.size()]);
    for (const CFPoint& p : m_points)
      clipper.Feed(p);
    clipper.Finish();
    m_points = clipper.GetPoints();
  }
}
