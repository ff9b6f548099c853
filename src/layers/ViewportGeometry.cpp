// The viewport as a draw object on paper: border pieces, extents, rectangle
// tests, distance and transforms (the model view is never moved by them).
#include "layers/CViewport.h"

#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/PolylineJoin.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTurnTolerance = 0.00001;
constexpr double kClosingTolerance = 0.001;

CFPoint BorderMapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

bool SamePoint(const CFPoint& a, const CFPoint& b) {
  return std::fabs(a.x - b.x) <= kClosingTolerance && std::fabs(a.y - b.y) <= kClosingTolerance;
}

constexpr double kRightAngleTolerance = 0.00001;

// Brings the difference of two atan2 results into one turn from 0. Such a difference lies between
// -2 pi and 2 pi, so adding or taking off a single turn is enough.
double WrappedAngle(double angle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  if (angle < 0.0)
    angle += kTurn;
  else if (angle >= kTurn)
    angle -= kTurn;
  return angle;
}

// Five vertices closing four corners whose angles (from one neighbour to
// the other) are all equal: a rectangle in any orientation.
bool IsClosedRectangle(const std::vector<CPolylineVertex>& border) {
  if (border.size() != 5 || border[4].point != border[0].point)
    return false;
  double first = 0.0;
  for (size_t k = 0; k < 4; ++k) {
    const CFPoint c = border[k].point;
    const CFPoint prev = border[(k + 3) % 4].point;
    const CFPoint next = border[(k + 1) % 4].point;
    // The angle runs from the previous to the next neighbour. For the corners (0,0), (10,0),
    // (10,6), (0,6) the first gives 0 - 90 = -90 degrees and the third 180 - (-90) = 270. Only
    // after wrapping are both 270, so without it a true rectangle would be refused.
    const double angle =
        WrappedAngle(std::atan2(next.y - c.y, next.x - c.x) - std::atan2(prev.y - c.y, prev.x - c.x));
    if (k == 0)
      first = angle;
    else if (std::fabs(angle - first) > kRightAngleTolerance)
      return false;
  }
  return true;
}

}  // namespace

// Turns one circle, one closed bulge polyline or a chain of joined objects into border vertices
// with bulges. The outputs may already be filled when it returns false, so a caller must not use
// them then.
bool CViewport::BorderFromObjects(const CDrawObjectPtrArray& objects, std::vector<CPolylineVertex>& vertices,
                                  CFRect& extents) {
  vertices.clear();
  if (objects.IsEmpty())
    return false;
  CDrawObject* first = objects[0];
  if (objects.GetSize() == 1 && first->GetTypeCode() == EntityType::kCircle) {
    // Two half circles.
    const double r = static_cast<const CCircle*>(first)->GetRadius();
    const CFPoint c = first->Vertex(0);
    // A bulge is the tangent of a quarter of the arc's angle: a half circle has 180 / 4 = 45
    // degrees, hence 1.0. The second vertex's bulge belongs to the arc that leads back to the
    // first.
    vertices = {{CFPoint(c.x - r, c.y), 1.0}, {CFPoint(c.x + r, c.y), 1.0}};
    extents = CFRect(c.x - r, c.y - r, c.x + r, c.y + r);
    return r > 0.0;
  }
  std::unique_ptr<CComplexCurve> joined;
  const CComplexCurve* curve = nullptr;
  if (objects.GetSize() == 1 && first->GetTypeCode() == EntityType::kComplexCurve && first->IsBulgePolyline() &&
      first->IsClosed()) {
    curve = static_cast<const CComplexCurve*>(first);
  } else {
    // The joined curve is owned by this local pointer, and curve only borrows it. The vertices are
    // therefore copied out before the function returns.
    joined = JoinClosedChain(objects);
    curve = joined.get();
  }
  if (!curve || curve->GetVertexCount() < 3)
    return false;
  const int count = curve->GetVertexCount();
  for (int i = 0; i < count; ++i)
    vertices.push_back({curve->Vertex(i), curve->IsBulgePolyline() ? curve->GetBulge(i) : 0.0});
  // The closing vertex repeats the first.
  if (vertices.size() > 3 && SamePoint(vertices.front().point, vertices.back().point))
    vertices.pop_back();
  // Taken from the curve and not from the vertices, because an arc segment can reach beyond its
  // end points.
  extents = curve->Extents();
  return extents.Width() > 0.0 && extents.Height() > 0.0;
}

// Works on local copies first, so a selection that gives no usable border leaves the viewport's
// old outline and rectangle as they were. The border rectangle is then set to the box around the
// new outline.
bool CViewport::SetPolylineFromObjects(const CDrawObjectPtrArray& objects) {
  std::vector<CPolylineVertex> vertices;
  CFRect extents;
  if (!BorderFromObjects(objects, vertices, extents))
    return false;
  m_polylineBorder = std::move(vertices);
  SetBorderRect(extents.BottomLeft(), extents.TopRight());
  return true;
}

void CViewport::BuildBorderObjects(CDrawObjectArray& pieces, bool inModel) const {
  const CFRect b = GetBorderRect();
  const int layer = GetLayer();
  // The caller's array may already hold objects. Remembering its size lets the last step transform
  // the new pieces and leave the earlier ones alone.
  const qsizetype first = pieces.GetSize();
  if (m_borderKind == kCircleBorder) {
    // The smaller side sets the circle: a border of 10 by 6 gives the radius 3 around its centre.
    const double r = std::min(b.Width(), b.Height()) / 2.0;
    const CFPoint c = b.CenterPoint();
    pieces.Add(std::make_unique<CCircle>(c, CFPoint(c.x + r, c.y), layer, m_color, m_width, m_lineType));
  } else if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty()) {
    std::vector<CFPoint> points;
    points.reserve(m_polylineBorder.size() + 1);
    for (const CPolylineVertex& v : m_polylineBorder)
      points.push_back(v.point);
    // A border made from objects is stored without its closing vertex, while a turned rectangle
    // repeats its first one. The first point is added only where it is missing, so no segment of
    // zero length arises.
    const bool open = !SamePoint(points.front(), points.back());
    if (open)
      points.push_back(points.front());
    auto curve = std::make_unique<CComplexCurve>(points, layer, m_color, m_width, m_lineType);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    // Bulges follow the stored vertices, each shaping the segment that starts there. For an
    // outline stored without its closing vertex, the last bulge shapes the added closing segment.
    for (size_t i = 0; i < m_polylineBorder.size(); ++i)
      curve->SetBulge(int(i), m_polylineBorder[i].bulge);
    // The bulges were set after the curve was built, and they can widen its box, so extents
    // computed earlier must not be kept.
    curve->InvalidateExtents();
    pieces.Add(std::move(curve));
  } else {
    const CFPoint corners[4] = {b.BottomLeft(), b.BottomRight(), b.TopRight(), b.TopLeft()};
    for (int i = 0; i < 4; ++i)
      pieces.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], layer, m_color, m_width, m_lineType));
  }
  if (inModel) {
    const CFTransform toModel = GetPaperToModelTransform();
    for (qsizetype i = first; i < pieces.GetSize(); ++i)
      pieces.GetAt(i)->Transform(toModel);
  }
}

void CViewport::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty()) {
    CDrawObjectArray pieces;
    BuildBorderObjects(pieces, false);
    // A polyline border is built as exactly one curve, so piece 0 exists and stands for the whole
    // outline, arcs included.
    pieces.GetAt(0)->GetExtentsXf(r, t);
    return;
  }
  r = CFRect(BorderMapped(Vertex(0), t), BorderMapped(Vertex(1), t));
}

// The extents box decides for each border kind; the outline itself is not tested.
bool CViewport::ContainsPoint(const CFPoint& p) const {
  return Extents().PtInRect(p);
}

bool CViewport::IsInsideRect(const CFRect& r) const {
  if (IsErased())
    return false;
  // Two opposite corners are enough, because both rectangles are parallel to the axes.
  const CFRect e = Extents();
  return r.PtInRect(e.GetMin()) && r.PtInRect(e.GetMax());
}

bool CViewport::AnyVertexInRect(const CFRect& r) const {
  if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty())
    return std::any_of(m_polylineBorder.begin(), m_polylineBorder.end(),
                       [&](const CPolylineVertex& v) { return r.PtInRect(v.point); });
  return r.PtInRect(Vertex(0)) || r.PtInRect(Vertex(1));
}

// Measures to the border line and not to the area inside it: the centre of a rectangle of 10 by 6
// is 3 away. The pieces are built in paper coordinates, so p must be in paper coordinates too.
double CViewport::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  CDrawObjectArray pieces;
  BuildBorderObjects(pieces, false);
  double best = std::numeric_limits<double>::max();
  for (const auto& piece : pieces) {
    CFPoint on;
    const double d = piece->DistanceToPoint(p, on);
    if (d < best) {
      best = d;
      nearest = on;
    }
  }
  return best;
}

void CViewport::Transform(const CFTransform& t) {
  // A rotation close to a full turn counts as none, like one close to zero; otherwise rounding
  // could turn a plain rectangle into a polygon.
  const bool turning = std::fabs(t.GetRotation()) > kTurnTolerance &&
                       std::fabs(t.GetRotation() - 2.0 * std::numbers::pi) > kTurnTolerance;
  const CFRect b = GetBorderRect();
  if (turning && m_borderKind == kRectangleBorder) {
    // A turned rectangle is no longer axis-parallel: it becomes a polygon.
    m_polylineBorder = {{b.BottomLeft(), 0.0}, {b.BottomRight(), 0.0}, {b.TopRight(), 0.0},
                        {b.TopLeft(), 0.0}, {b.BottomLeft(), 0.0}};
    // The kind changes before any point is moved, so the branch below transforms the new vertices
    // in this same call. The repeated fifth vertex is what IsClosedRectangle looks for, and
    // MoveGrip can thus keep the shape rectangular.
    m_borderKind = kPolylineBorder;
  }
  if (turning && m_borderKind == kCircleBorder) {
    // Only the centre is mapped here. Turning the box corners (-r,-r) and (r,r) by 45 degrees
    // would put both on one vertical line and leave a box without width.
    const CFPoint c = BorderMapped(b.CenterPoint(), t);
    const double r = std::min(b.Width(), b.Height()) / 2.0;
    SetBorderRect(CFPoint(c.x - r, c.y - r), CFPoint(c.x + r, c.y + r));
  } else {
    SetVertex(0, BorderMapped(Vertex(0), t));
    SetVertex(1, BorderMapped(Vertex(1), t));
    for (CPolylineVertex& v : m_polylineBorder)
      v.point = BorderMapped(v.point, t);
    if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty()) {
      // The box starts at the first vertex and not at zero, since a start at the origin would
      // stretch it there for an outline that lies elsewhere.
      CFRect box(m_polylineBorder.front().point, m_polylineBorder.front().point);
      for (const CPolylineVertex& v : m_polylineBorder)
        box = CFRect(std::min(box.left, v.point.x), std::min(box.bottom, v.point.y),
                     std::max(box.right, v.point.x), std::max(box.top, v.point.y));
      SetBorderRect(box.BottomLeft(), box.TopRight());
    } else {
      SetBorderRect(Vertex(0), Vertex(1));
    }
  }
  InvalidateExtents();
}

// A turned rectangle has 5 grips, the last lying on the first; MoveGrip treats index 4 as corner
// 0.
int CViewport::GetGripCount() const {
  return m_borderKind == kPolylineBorder && !m_polylineBorder.empty() ? int(m_polylineBorder.size()) : 4;
}

// Always returns true: an index out of range gives the first corner or side point, or Vertex(0)
// for a polyline. A circle offers the middles of its box sides, which lie on the circle when the
// box is square.
bool CViewport::GetGripPoint(CFPoint& p, int index) const {
  if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty()) {
    p = index >= 0 && size_t(index) < m_polylineBorder.size() ? m_polylineBorder[size_t(index)].point : Vertex(0);
    return true;
  }
  if (index < 0 || index > 3)
    index = 0;
  const CFRect b = GetBorderRect();
  const CFPoint c = b.CenterPoint();
  const CFPoint corners[4] = {b.BottomLeft(), b.BottomRight(), b.TopRight(), b.TopLeft()};
  const CFPoint sides[4] = {{c.x, b.bottom}, {b.right, c.y}, {c.x, b.top}, {b.left, c.y}};
  p = m_borderKind == kCircleBorder ? sides[index] : corners[index];
  return true;
}

void CViewport::KeepModelPointAt(const CFPoint& model, const CFPoint& paper) {
  // The centre is taken in the turned model, so the shift is the paper
  // error divided by the scale on each axis.
  const CFPoint now = ModelToPaperPoint(model);
  if (m_scale == 0.0)
    return;
  // With a scale of 0.5, a model point shown at x = 12 that belongs at 10 moves the view centre by
  // 2 / 0.5 = 4, which shifts the picture back by 2 on paper.
  m_viewCenter.x += (now.x - paper.x) / m_scale;
  m_viewCenter.y += (now.y - paper.y) / std::fabs(m_scale);
}

bool CViewport::MoveGrip(int index, const CFPoint& p) {
  if (m_borderKind == kPolylineBorder && index >= 0 && size_t(index) < m_polylineBorder.size()) {
    if (IsClosedRectangle(m_polylineBorder)) {
      const size_t i = index == 4 ? 0 : size_t(index);
      // The opposite corner stays fixed and both neighbours slide along their sides towards it.
      // Dragging (0,0) of the rectangle up to (10,6) to (2,1) moves the neighbours to (10,1) and
      // (2,6).
      const CFPoint opposite = m_polylineBorder[(i + 2) % 4].point;
      for (const size_t neighbour : {(i + 1) % 4, (i + 3) % 4}) {
        CFPoint foot;
        ProjectPointOnSegment(foot, m_polylineBorder[neighbour].point, opposite, p);
        m_polylineBorder[neighbour].point = foot;
      }
      m_polylineBorder[i].point = p;
      // Keeps the outline closed, so that IsClosedRectangle still recognises it at the next drag.
      m_polylineBorder[4].point = m_polylineBorder[0].point;
    } else {
      m_polylineBorder[size_t(index)].point = p;
    }
    InvalidateExtents();
    return true;
  }
  const CFRect b = GetBorderRect();
  if (m_borderKind == kCircleBorder) {
    const CFPoint c = b.CenterPoint();
    const double r = std::hypot(p.x - c.x, p.y - c.y);
    SetBorderRect(CFPoint(c.x - r, c.y - r), CFPoint(c.x + r, c.y + r));
    return true;
  }
  const CFPoint centre = b.CenterPoint();
  // Must be read before the border changes, since the mapping between paper and model is about to
  // change with it. KeepModelPointAt then puts this model point back at the old paper centre, so
  // the picture stays still while the frame moves.
  const CFPoint model = PaperToModelPoint(centre);
  // Each case holds the opposite corner and ignores a position at or beyond the opposite sides, so
  // the border cannot collapse or turn over. The method returns true even when the position was
  // ignored.
  switch (index) {
    case 0:
      if (p.x < b.right && p.y < b.top)
        SetVertex(0, p);
      break;
    case 1:
      if (p.x > b.left && p.y < b.top)
        SetBorderRect(CFPoint(b.left, b.top), p);
      break;
    case 2:
      if (p.x > b.left && p.y > b.bottom)
        SetVertex(1, p);
      break;
    case 3:
      if (p.x < b.right && p.y > b.bottom)
        SetBorderRect(CFPoint(b.right, b.bottom), p);
      break;
    default:
      break;
  }
  KeepModelPointAt(model, centre);
  InvalidateExtents();
  return true;
}

void CViewport::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle without width and height means that no stretch window was given: the whole
  // viewport is transformed.
  if (r.Width() == 0.0 && r.Height() == 0.0) {
    Transform(t);
    return;
  }
  if (m_borderKind == kPolylineBorder && !m_polylineBorder.empty()) {
    for (CPolylineVertex& v : m_polylineBorder) {
      if (r.PtInRect(v.point))
        v.point = BorderMapped(v.point, t);
    }
    InvalidateExtents();
    return;
  }
  const CFPoint centre = GetBorderRect().CenterPoint();
  const CFPoint model = PaperToModelPoint(centre);
  for (int i = 0; i < 2; ++i) {
    // The two stored corners are tested one by one. With only one of them in the window the border
    // changes its size; with both it moves as a whole.
    if (r.PtInRect(Vertex(i)))
      SetVertex(i, BorderMapped(Vertex(i), t));
  }
  KeepModelPointAt(model, centre);
  InvalidateExtents();
}
