// The trim and extend core: how a picked object is cut or lengthened where it
// meets a boundary, or at a point. Trim and extend are one computation: the
// part of the object the user picked is kept, and a crossing beyond the
// object's end lengthens it up to the crossing.
#include "commands/edit/CTrimCommand.h"

#include "objectgeometry/FilletGeometry.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectProjection.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/NumericalIntersection.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

namespace {

constexpr double kTrimParallelCross = 0.000001;
constexpr double kTrimCollinearDistance = 0.001;
constexpr double kTrimBoxTolerance = 0.00001;
constexpr double kTrimTouchTolerance = 0.0001;
constexpr double kTrimSameEndTolerance = 0.00001;

bool IsTrimCircular(int type) {
  return type == EntityType::kArc || type == EntityType::kCircle;
}

// The circle of an arc (from its three points) or of a circle (centre, point).
bool TrimBoundaryCircle(const CDrawObject& boundary, CFPoint& centre, double& radius) {
  if (boundary.GetTypeCode() == EntityType::kCircle) {
    centre = boundary.Vertex(0);
    radius = centre.Distance(boundary.Vertex(1));
    return radius > 0.0;
  }
  const auto& arc = static_cast<const CArc&>(boundary);
  return arc.CircleFrom3Points(arc.Vertex(0), arc.Vertex(1), arc.Vertex(2), centre, radius) == 0;
}

// The line's ends become x and the end on the pick's side of x; the result
// runs in the line's own direction. An unchanged copy when the pick's foot is
// off the segment or lies on neither side.
void TrimLineAtPoint(CDrawObject& copy, const CFPoint& x, const CFPoint& pick) {
  const CFPoint s = copy.Vertex(0);
  const CFPoint e = copy.Vertex(1);
  CFPoint foot;
  PerpendicularFoot(foot, s, e, pick);
  if (!IsInSegmentBox(s, e, foot, kTrimBoxTolerance))
    return;
  if (IsInSegmentBox(x, s, foot, kTrimBoxTolerance)) {
    copy.SetVertex(0, x);
    copy.SetVertex(1, s);
  } else if (IsInSegmentBox(x, e, foot, kTrimBoxTolerance)) {
    copy.SetVertex(0, x);
  } else {
    return;
  }
  if (copy.Vertex(0).Distance(s) >= kTrimSameEndTolerance &&
      copy.Vertex(1).Distance(e) >= kTrimSameEndTolerance)
    copy.Reverse();
}

std::unique_ptr<CDrawObject> CoreTrimLine(const CDrawObject& line, const CDrawObject* boundary,
                                          const CFPoint& objectPick, const CFPoint& boundaryPick,
                                          bool toPoint) {
  std::unique_ptr<CDrawObject> copy = line.Clone();
  const CFPoint s = line.Vertex(0);
  const CFPoint e = line.Vertex(1);
  if (s == e)
    return copy;
  CFPoint x;
  if (toPoint || boundary->GetTypeCode() == EntityType::kLine) {
    CFPoint f;
    CFPoint g;
    if (toPoint) {
      f = boundaryPick;
      PerpendicularFoot(g, s, e, f);
    } else {
      f = boundary->Vertex(0);
      g = boundary->Vertex(1);
    }
    double t = 0.0;
    double u = 0.0;
    if (!CTrimCommand::LineIntersection(s, e, f, g, x, t, u)) {
      CFPoint onF;
      CFPoint onG;
      PerpendicularFoot(onF, s, e, f);
      PerpendicularFoot(onG, s, e, g);
      // A boundary on the object's own line: its end nearer the start.
      if (f.Distance(onF) < kTrimCollinearDistance && g.Distance(onG) < kTrimCollinearDistance)
        NearerPoint(x, s, f, g);
      else
        return copy;  // parallel, apart: nothing to meet
    }
  } else {
    CFPoint centre;
    double radius = 0.0;
    if (!TrimBoundaryCircle(*boundary, centre, radius))
      return copy;
    CFPoint onCircle;
    PolarPoint(onCircle, centre, radius, 0.0);
    CFPoint k1;
    CFPoint k2;
    if (IntersectLineCircle(k1, k2, s, e, centre, onCircle) == 0) {
      CFPoint q;
      PerpendicularFoot(q, s, e, centre);
      if (std::fabs(radius - centre.Distance(q)) >= kTrimTouchTolerance)
        return copy;
      k1 = k2 = q;  // the line touches the circle
    }
    // The whole circle counts: an arc boundary is met beyond its own ends.
    NearerPoint(x, boundaryPick, k1, k2);
  }
  TrimLineAtPoint(*copy, x, objectPick);
  return copy;
}

std::unique_ptr<CDrawObject> CoreTrimArc(const CDrawObject& arcObject, const CDrawObject* boundary,
                                         const CFPoint& objectPick, const CFPoint& boundaryPick,
                                         bool toPoint) {
  const auto& arc = static_cast<const CArc&>(arcObject);
  CFPoint a0 = arc.Vertex(0);
  CFPoint a1 = arc.Vertex(1);
  CFPoint a2 = arc.Vertex(2);
  CFPoint centre;
  double radius = 0.0;
  if (arc.CircleFrom3Points(a0, a1, a2, centre, radius) != 0)
    return nullptr;
  CFPoint k1;
  CFPoint k2;
  if (toPoint) {
    RelativePolarPoint(k1, centre, boundaryPick, radius, 0.0);
    RelativePolarPoint(k2, centre, boundaryPick, radius, kPi);
  } else if (boundary->GetTypeCode() == EntityType::kLine) {
    // Apart, both are the circle's point nearest the line.
    IntersectLineCircle(k1, k2, boundary->Vertex(0), boundary->Vertex(1), centre, a0);
  } else {
    CFPoint boundaryCentre;
    double boundaryRadius = 0.0;
    if (!TrimBoundaryCircle(*boundary, boundaryCentre, boundaryRadius))
      return nullptr;
    CFPoint onBoundary;
    PolarPoint(onBoundary, boundaryCentre, boundaryRadius, 0.0);
    // Two crossings, or the facing points of circles lying apart; touching,
    // nested or concentric circles give nothing.
    if (IntersectCircles(k1, k2, boundaryCentre, onBoundary, centre, a0) != 1)
      return nullptr;
  }
  std::unique_ptr<CDrawObject> copy = arc.Clone();
  TrimArcToPoint(centre, a0, a1, a2, objectPick, k1, k2, boundaryPick);
  copy->SetVertex(0, a0);
  copy->SetVertex(1, a1);
  copy->SetVertex(2, a2);
  return copy;
}

// To-point mode on a curve with a boundary object (a point object or the
// curve itself): the curve is cut at the foot of the boundary pick.
std::unique_ptr<CDrawObject> TrimCurveAtPoint(const CDrawObject& object, const CFPoint& objectPick,
                                              const CFPoint& boundaryPick) {
  CFPoint foot;
  double p = 0.0;
  double t = 0.0;
  if (!ProjectPointOnObject(foot, p, objectPick, object) ||
      !ProjectPointOnObject(foot, t, boundaryPick, object))
    return nullptr;
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!object.SplitAtParameter(first, second, t))
    return nullptr;
  if (0.0 <= p && p <= t)
    return first;
  if (t <= p && p <= 1.0)
    return second;
  return nullptr;
}

}  // namespace

bool CTrimCommand::LineIntersection(const CFPoint& s, const CFPoint& e, const CFPoint& f, const CFPoint& g,
                                    CFPoint& x, double& t, double& u) {
  const CFPoint d1 = e - s;
  const CFPoint d2 = g - f;
  const double cross = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(cross) < kTrimParallelCross) {
    x = s;
    t = u = 0.0;
    return false;
  }
  const CFPoint w = f - s;
  t = (w.x * d2.y - w.y * d2.x) / cross;
  u = (w.x * d1.y - w.y * d1.x) / cross;
  x = CFPoint(s.x + t * d1.x, s.y + t * d1.y);
  return true;
}

std::unique_ptr<CDrawObject> TrimAtNearestIntersection(const CDrawObject& object, CDrawObject& boundary,
                                                       const CFPoint& pick) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  CFPoint foot;
  double p = 0.0;
  if (!ProjectPointOnObject(foot, p, pick, *copy))
    return nullptr;
  CFPoint crossing;
  double t = 0.0;
  double onBoundary = 0.0;
  if (!IntersectionNearPoint(foot, *copy, boundary, crossing, t, onBoundary, false, false))
    return nullptr;
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!copy->SplitAtParameter(first, second, t))
    return nullptr;
  if (0.0 <= p && p <= t)
    return first;
  if (t <= p && p <= 1.0)
    return second;
  return nullptr;
}

std::unique_ptr<CDrawObject> CTrimCommand::TrimToBoundary(const CDrawObject* object, CDrawObject* boundary,
                                                          const CFPoint& objectPick,
                                                          const CFPoint& boundaryPick, bool toPoint) {
  if (object == nullptr || (!toPoint && boundary == nullptr))
    return nullptr;
  const int type = object->GetTypeCode();
  const int boundaryType = boundary != nullptr ? boundary->GetTypeCode() : 0;
  const bool closedForm = toPoint || boundaryType == EntityType::kLine || IsTrimCircular(boundaryType);
  if (type == EntityType::kLine && closedForm)
    return CoreTrimLine(*object, boundary, objectPick, boundaryPick, toPoint);
  if (type == EntityType::kArc && closedForm)
    return CoreTrimArc(*object, boundary, objectPick, boundaryPick, toPoint);
  if (boundary == nullptr)
    return nullptr;
  if (toPoint)
    return TrimCurveAtPoint(*object, objectPick, boundaryPick);
  return TrimAtNearestIntersection(*object, *boundary, objectPick);
}
