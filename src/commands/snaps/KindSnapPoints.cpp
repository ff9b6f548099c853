// The snaps' points of each entity kind, one row per kind. A kind without a
// row, or an object that is not of its row's class, has no such point.
#include "commands/snaps/KindSnapPoints.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/ObjectProjection.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/Point3D.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

// ---- Midpoints

bool LineMidPoint(const CLine& line, Point3D& point) {
  // Both ends are read with their elevations, so the midpoint has one too: ends at z 0 and z 10
  // give z 5.
  Point3D a{};
  Point3D b{};
  line.Get3DVertex(a, 0);
  line.Get3DVertex(b, 1);
  point = MidPoint3D(a, b);
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool ArcMidPointOf(const CArc& arc, Point3D& point) {
  // Vertex 1 is not taken for the midpoint itself: it fixes the circle together with the two ends.
  // Three points without a common circle give no answer.
  const CFPoint s = arc.Vertex(0);
  const CFPoint m = arc.Vertex(1);
  const CFPoint e = arc.Vertex(2);
  CFPoint centre;
  if (!CircleCenter3Points(centre, s, m, e))
    return false;
  CFPoint p;
  ArcMidPoint(p, centre, s, m, e);
  point = MakePoint3D(p.x, p.y, 0.0);
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// A circle's midpoint is its leftmost point.
bool CircleMidPoint(const CCircle& circle, Point3D& point) {
  // Vertex 0 is the centre and vertex 1 a point on the circle: centre (10, 5) and vertex (13, 9)
  // give radius 5 and the answer (5, 5).
  const CFPoint c = circle.Vertex(0);
  const double r = PointDistance(c, circle.Vertex(1));
  point = MakePoint3D(c.x - r, c.y, 0.0);
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool EllipticalArcMidPoint(const CEllArc& arc, Point3D& point) {
  CFPoint p;
  // Halfway in the parameter, not in length. Where the curvature varies along the arc this can
  // differ from the 50 percent point, which EllipticalArcPercent measures by length.
  if (!arc.PointAtParameter(p, 0.5) || !std::isfinite(p.x) || !std::isfinite(p.y))
    return false;
  point = MakePoint3D(p.x, p.y, 0.0);
  return true;
}

// ---- Centres

bool ArcCentre(const CArc& arc, CFPoint& centre) {
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  // A degenerate arc still answers true, with NaN coordinates: false is kept for kinds that have
  // no centre. The caller has to test that the centre is finite.
  if (!arc.GetArcData(centre, radius, start, sweep))
    centre = CFPoint(std::nan(""), std::nan(""));
  return true;
}

// Serves each kind that knows its own centre: circle, ellipse and elliptical arc. It takes the
// base class, so one function fits all three rows.
bool OwnCentre(const CDrawObject& object, CFPoint& centre) {
  object.GetCenter(centre);
  return true;
}

// ---- Perpendicular feet

bool LineFoot(const CLine& line, CFPoint& foot, const CFPoint& from) {
  // A line of zero length has no direction to be perpendicular to, so it is refused whatever the
  // helper answered.
  return PerpendicularFootOnLine(foot, line.Vertex(0), line.Vertex(1), from) && !(line.Vertex(0) == line.Vertex(1));
}

bool ArcFoot(const CArc& arc, CFPoint& foot, const CFPoint& from) {
  CFPoint centre;
  double radius = 0.0;
  // CircleFrom3Points answers 0 on success. The negated comparison refuses a NaN radius along with
  // zero and negative ones.
  if (arc.CircleFrom3Points(arc.Vertex(0), arc.Vertex(1), arc.Vertex(2), centre, radius) != 0 || !(radius > 0.0))
    return false;
  // The foot is taken on the full circle; the sweep of the arc is not tested here.
  foot = CirclePointTowards(centre, radius, from);
  return true;
}

bool CircleFoot(const CCircle& circle, CFPoint& foot, const CFPoint& from) {
  const CFPoint centre = circle.Vertex(0);
  const CFPoint on = circle.Vertex(1);
  const double radius = std::hypot(on.x - centre.x, on.y - centre.y);
  if (!(radius > 0.0))
    return false;
  foot = CirclePointTowards(centre, radius, from);
  return true;
}

bool CurveFoot(const CDrawObject& curve, CFPoint& foot, const CFPoint& from) {
  return CurvePerpendicularFoot(curve, from, foot);
}

// ---- Percentage points

bool LinePercent(const CLine& line, const CFPoint& nearest, double f, CFPoint& point) {
  const CFPoint a = line.Vertex(0);
  const CFPoint b = line.Vertex(1);
  // Counts from the end nearer the pick. For a line from (0, 0) to (10, 0) picked at (8, 0), f =
  // 0.25 starts at (10, 0) and gives (7.5, 0). At equal distances vertex 1 is the start.
  const CFPoint from = PointDistance(b, nearest) > PointDistance(a, nearest) ? a : b;
  const CFPoint to = from == a ? b : a;
  point = CFPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
  return true;
}

bool ArcPercent(const CArc& arc, const CFPoint& nearest, double f, CFPoint& point) {
  // The start counts as the far end when it lies this close to it.
  constexpr double kArcPercentSameEnd = 0.00001;
  // Despite its name, end holds the end farther from the pick. On a tie it stays vertex 2, so the
  // fraction counts from vertex 0.
  CFPoint end = arc.Vertex(2);
  if (PointDistance(nearest, end) < PointDistance(nearest, arc.Vertex(0)))
    end = arc.Vertex(0);
  CFPoint centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  if (!arc.GetArcData(centre, radius, start, sweep))
    return false;
  CFPoint atStart;
  PolarPoint(atStart, centre, radius, start);
  // The start angle from GetArcData is compared by position, as it need not belong to vertex 0. If
  // it lies at the far end, the arc is run backwards: start 0 and sweep pi/2 become pi/2 and
  // -pi/2, so f = 0.25 gives the angle 3pi/8.
  if (PointDistance(atStart, end) < kArcPercentSameEnd) {
    start += sweep;
    sweep = -sweep;
  }
  PolarPoint(point, centre, radius, start + f * sweep);
  return true;
}

bool CirclePercent(const CCircle& circle, const CFPoint& /*nearest*/, double f, CFPoint& point) {
  const CFPoint c = circle.Vertex(0);
  // A circle has no ends, so the pick plays no part: f = 0.25 is a quarter turn from angle 0, and
  // f = 1 comes back to f = 0.
  PolarPoint(point, c, PointDistance(c, circle.Vertex(1)), kTwoPi * f);
  return true;
}

// Length along a parameter span: five-point Gauss-Legendre on equal panels,
// far below drawing precision for the smooth speed of an elliptical arc.
constexpr int kEllArcLengthPanels = 64;
// Each halving measures a length with 64 * 5 = 320 directions, so this count sets the cost. 64
// halvings narrow the span 0 to 1 down to the limit of a double.
constexpr int kEllArcBisections = 64;
constexpr double kEllArcGaussNodes[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                        0.9061798459386640};
// The weights belong to the nodes by index and add up to 2, the width of the span -1 to 1; hence
// the factor 0.5 where they are summed.
constexpr double kEllArcGaussWeights[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                          0.4786286704993665, 0.2369268850561891};

// The length from parameter 0 to u in units of the parameter speed; false
// where the arc gives no direction.
bool EllArcLengthTo(const CDrawObject& arc, double u, double& length) {
  length = 0.0;
  const double h = u / kEllArcLengthPanels;
  for (int i = 0; i < kEllArcLengthPanels; ++i) {
    for (int k = 0; k < 5; ++k) {
      CFPoint d;
      // Maps the node from -1..1 into panel i: for u = 1, panel 0 and node 0 this is 0.5 / 64 =
      // 0.0078125. The size of d is taken as the speed, so a direction scaled to unit length would
      // merely add up to u.
      if (!arc.DirectionAtParameter(d, h * (i + 0.5 + 0.5 * kEllArcGaussNodes[k])))
        return false;
      length += kEllArcGaussWeights[k] * std::hypot(d.x, d.y) * h * 0.5;
    }
  }
  return std::isfinite(length);
}

bool EllipticalArcPercent(const CEllArc& arc, const CFPoint& nearest, double f, CFPoint& point) {
  // The halving below cannot leave 0 to 1; a fraction outside would end up at one of the ends
  // instead of being refused.
  if (f < 0.0 || f > 1.0)
    return false;
  // The copy may be reversed so that parameter 0 lies at the end nearer the pick; the drawing's
  // own arc must keep its direction.
  std::unique_ptr<CDrawObject> copy = arc.Clone();
  if (PointDistance(copy->StartPoint(), nearest) > PointDistance(copy->EndPoint(), nearest))
    copy->Reverse();
  // The constant factor between parameter and angle cancels in the fraction.
  double total = 0.0;
  if (!EllArcLengthTo(*copy, 1.0, total) || !(total > 0.0))
    return false;
  const double target = f * total;
  double lo = 0.0;
  double hi = 1.0;
  for (int i = 0; i < kEllArcBisections; ++i) {
    // Length grows with the parameter, so the target stays between lo and hi. For f = 0 no length
    // is below the target and hi sinks to 0; for f = 1 lo climbs to 1.
    const double mid = (lo + hi) / 2;
    double length = 0.0;
    if (!EllArcLengthTo(*copy, mid, length))
      return false;
    (length < target ? lo : hi) = mid;
  }
  return copy->PointAtParameter(point, (lo + hi) / 2);
}

// ---- The rows

using MidPointOf = bool (*)(const CDrawObject&, Point3D&);
using CentreOf = bool (*)(const CDrawObject&, CFPoint&);
using FootOf = bool (*)(const CDrawObject&, CFPoint&, const CFPoint&);
using PercentOf = bool (*)(const CDrawObject&, const CFPoint&, double, CFPoint&);

// The answer of a kind of class Kind; none for an object of another class.
template <class Kind, auto Answer, class... Args>
bool AnswerAs(const CDrawObject& object, Args... args) {
  // The type code chose the row, but the class is checked as well, so a mismatch gives no answer
  // instead of a bad cast.
  const auto* kind = dynamic_cast<const Kind*>(&object);
  return kind != nullptr && Answer(*kind, args...);
}

template <class Kind, auto Answer>
bool MidPointAs(const CDrawObject& object, Point3D& point) {
  // The argument types are spelled out because deduction would pass point by value, and the answer
  // would be lost in the copy. The three wrappers below do the same.
  return AnswerAs<Kind, Answer, Point3D&>(object, point);
}

template <class Kind, auto Answer>
bool CentreAs(const CDrawObject& object, CFPoint& centre) {
  return AnswerAs<Kind, Answer, CFPoint&>(object, centre);
}

template <class Kind, auto Answer>
bool FootAs(const CDrawObject& object, CFPoint& foot, const CFPoint& from) {
  return AnswerAs<Kind, Answer, CFPoint&, const CFPoint&>(object, foot, from);
}

template <class Kind, auto Answer>
bool PercentAs(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  return AnswerAs<Kind, Answer, const CFPoint&, double, CFPoint&>(object, nearest, f, point);
}

// One row of the table: the type code is the key, and a null function means that the kind lacks
// that snap.
struct KindSnaps {
  int code;
  MidPointOf midPoint;  // null: none
  CentreOf centre;
  FootOf foot;
  PercentOf percent;
};

// The order of the rows does not matter, but a code should stand here once, since the first match
// is used. The wrappers give functions of different classes the one signature each column needs.
constexpr KindSnaps kKindSnaps[] = {
    {EntityType::kLine, &MidPointAs<CLine, LineMidPoint>, nullptr, &FootAs<CLine, LineFoot>,
     &PercentAs<CLine, LinePercent>},
    {EntityType::kArc, &MidPointAs<CArc, ArcMidPointOf>, &CentreAs<CArc, ArcCentre>, &FootAs<CArc, ArcFoot>,
     &PercentAs<CArc, ArcPercent>},
    {EntityType::kBezier, nullptr, nullptr, &FootAs<CBezier, CurveFoot>, nullptr},
    {EntityType::kCircle, &MidPointAs<CCircle, CircleMidPoint>, &CentreAs<CCircle, OwnCentre>,
     &FootAs<CCircle, CircleFoot>, &PercentAs<CCircle, CirclePercent>},
    {EntityType::kComplexCurve, nullptr, nullptr, &FootAs<CComplexCurve, CurveFoot>, nullptr},
    {EntityType::kEllipse, nullptr, &CentreAs<CEllipse, OwnCentre>, &FootAs<CEllipse, CurveFoot>, nullptr},
    {EntityType::kParabola, nullptr, nullptr, &FootAs<CParabola, CurveFoot>, nullptr},
    {EntityType::kEllipticalArc, &MidPointAs<CEllArc, EllipticalArcMidPoint>, &CentreAs<CEllArc, OwnCentre>,
     nullptr, &PercentAs<CEllArc, EllipticalArcPercent>},
};

const KindSnaps* SnapsOf(const CDrawObject& object) {
  const int code = object.GetTypeCode();
  const auto* row = std::find_if(std::begin(kKindSnaps), std::end(kKindSnaps),
                                 [code](const KindSnaps& snaps) { return snaps.code == code; });
  // The row lies in a constant table, so the pointer stays valid for the whole run.
  return row != std::end(kKindSnaps) ? row : nullptr;
}

}  // namespace

bool KindSnapMidPoint(const CDrawObject& object, Point3D& point) {
  const KindSnaps* row = SnapsOf(object);
  // Tested in this order: a row, a function in it, then its answer. Without the first two, point
  // is left untouched.
  return row != nullptr && row->midPoint != nullptr && row->midPoint(object, point);
}

bool KindSnapCenter(const CDrawObject& object, CFPoint& centre) {
  const KindSnaps* row = SnapsOf(object);
  return row != nullptr && row->centre != nullptr && row->centre(object, centre);
}

bool KindSnapPerpendicularFoot(const CDrawObject& object, CFPoint& foot, const CFPoint& from) {
  const KindSnaps* row = SnapsOf(object);
  return row != nullptr && row->foot != nullptr && row->foot(object, foot, from);
}

bool KindPercentPoint(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  const KindSnaps* row = SnapsOf(object);
  return row != nullptr && row->percent != nullptr && row->percent(object, nearest, f, point);
}
