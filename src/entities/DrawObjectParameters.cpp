// Parameter operations of an entity built on its elementary curve operations
// (PointAtParameter, SplitAtParameter, DirectionAtParameter, GetLength):
// distances along the object and back, and the directions at its ends.
#include "entities/CDrawObject.h"

#include "entities/DrawObjectArray.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/LinesArcs.h"
#include "entities/ObjectProjection.h"
#include "entities/TangentSearch.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Applies to the coordinates of piece ends, not to parameters.
constexpr double kEndMatchTolerance = 0.0001;
// Limits ParameterAtDistance to 33 probes: the step starts at 0.5 and its 33rd halving is the
// first to fall below this value.
constexpr double kMinBisectionStep = 1e-10;
constexpr double kZeroParameter = 1e-10;
constexpr double kOffsetSampleStep = 0.1;
constexpr double kLastOffsetSample = 0.9999;
constexpr double kMinScanStep = 1e-8;
// The chord box of a foot is widened by this much.
constexpr double kChordBoxSlack = 0.0001;
// Past this many vertices a quick length is not worth the sum.
constexpr int kMaxMeasuredVertices = 25;

// The piece runs from a to b, in either order.
bool PieceMatches(CDrawObject& piece, const CFPoint& a, const CFPoint& b) {
  CFPoint start;
  CFPoint end;
  piece.GetStartPoint(start);
  piece.GetEndPoint(end);
  return (PointsEqual(start, a, kEndMatchTolerance) && PointsEqual(end, b, kEndMatchTolerance)) ||
         (PointsEqual(start, b, kEndMatchTolerance) && PointsEqual(end, a, kEndMatchTolerance));
}

}  // namespace

// Cuts the object at the parameter and measures the piece that runs between the object's start and
// the cut point. It fails, with distance left at 0, when the cut does not yield two pieces or
// neither one fits.
bool CDrawObject::DistanceAtParameter(double parameter, double& distance) const {
  distance = 0.0;
  CFPoint atStart;
  CFPoint atParameter;
  if (!PointAtParameter(atParameter, parameter) || !PointAtParameter(atStart, 0.0))
    return false;
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!SplitAtParameter(first, second, parameter) || !first || !second)
    return false;
  // The pieces are told apart by their end points, so neither their order nor their direction
  // matters. On a closed object cut once, both can fit, and the first is then measured.
  for (CDrawObject* piece : {first.get(), second.get()}) {
    if (PieceMatches(*piece, atStart, atParameter)) {
      distance = piece->GetLength();
      return true;
    }
  }
  return false;
}

bool CDrawObject::ParameterAtDistance(double& parameter, double distance, double tolerance) const {
  parameter = 0.0;
  double t = 0.5;
  double step = 0.5;
  for (;;) {
    double s = 0.0;
    if (!DistanceAtParameter(t, s))
      return false;
    if (std::abs(s - distance) < tolerance) {
      parameter = t;
      return true;
    }
    step /= 2.0;
    // Ends the search for distances that cannot be reached, such as one longer than the object.
    // The parameter then stays 0.
    if (step < kMinBisectionStep)
      return false;
    t = s < distance ? t + step : t - step;
  }
}

// Turns a distance from start into one from the object's beginning by adding the length of the
// first piece. If that piece is 4 long and the distance is 3, the search is for 7. A negative
// distance looks back from start.
bool CDrawObject::ParameterAtDistanceFrom(double& parameter, double start, double distance,
                                          double tolerance) const {
  // Nothing lies before a start of zero, so the distance can be searched for without a cut.
  if (std::abs(start) < kZeroParameter)
    return ParameterAtDistance(parameter, distance, tolerance);
  std::unique_ptr<CDrawObject> first;
  std::unique_ptr<CDrawObject> second;
  if (!SplitAtParameter(first, second, start) || !first)
    return false;
  return ParameterAtDistance(parameter, first->GetLength() + distance, tolerance);
}

// The parameter of the point's projection on the object.
bool CDrawObject::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  CFPoint foot;
  return ProjectPointOnObject(foot, parameter, p, *this);
}

namespace {

// The unit vector of the direction at t, else of start -> end.
void EndDirection(const CDrawObject& object, CFPoint& direction, double t) {
  if (object.DirectionAtParameter(direction, t)) {
    direction = UnitVector(direction);
    return;
  }
  CFPoint start;
  CFPoint end;
  object.GetStartPoint(start);
  object.GetEndPoint(end);
  direction = UnitVector(end - start);
}

}  // namespace

// Returns true even when the direction had to be taken from the chord between the two ends.
bool CDrawObject::GetEndDirection(CFPoint& direction) const {
  EndDirection(*this, direction, 1.0);
  return true;
}

int CDrawObject::SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const {
  // Ascending order makes each cut fall on the part that remains after the cuts before it.
  std::vector<double> sorted = parameters;
  std::sort(sorted.begin(), sorted.end());
  // The points are taken from the whole object before cutting, because a parameter means something
  // else on the remainder. On an even line cut at 0.25, the point of 0.5 lies at 1/3 of what is
  // left. An empty entry keeps the indices in step with the parameters.
  std::vector<std::optional<CFPoint>> points;
  for (double t : sorted) {
    CFPoint p;
    points.push_back(PointAtParameter(p, t) ? std::optional<CFPoint>(p) : std::nullopt);
  }
  std::unique_ptr<CDrawObject> remainder = Clone();
  bool split = false;
  for (size_t i = 0; i < points.size() && remainder; ++i) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    double t = 0.0;
    const bool ok = points[i] && remainder->GetParameterAtPoint(t, *points[i]) &&
                    remainder->SplitAtParameter(first, second, t) && (first || second);
    if (!ok) {
      // Without the first cut there is nothing to split; a later failure skips its point.
      if (i == 0) {
        result.DeleteAll();
        return 0;
      }
      continue;
    }
    split = true;
    // Two pieces settle the first one and leave the second for further cuts. A single piece means
    // nothing was cut off, so it carries on as the remainder.
    if (first && second) {
      result.Add(std::move(first));
      remainder = std::move(second);
    } else {
      remainder = first ? std::move(first) : std::move(second);
    }
  }
  if (split && remainder)
    result.Add(std::move(remainder));
  // Counts the whole array, including entries the caller had in it before the call. With no
  // parameters nothing is added.
  return int(result.GetSize());
}

// Builds a new curve through at most eleven offset points, at 0, 0.1 and so on up to 0.9, and at
// 1. Samples that cannot be offset are skipped, and with fewer than three left there is no curve.
// The caller owns the result.
std::unique_ptr<CDrawObject> CDrawObject::Offset(double distance, double /*tolerance*/) const {
  std::vector<CFPoint> points;
  CFPoint p;
  // The samples accumulate 0.1 steps like the stored curves always did.
  for (double t = 0.0; t < kLastOffsetSample; t += kOffsetSampleStep) {
    if (OffsetPointAtParameter(p, t, distance))
      points.push_back(p);
  }
  if (OffsetPointAtParameter(p, 1.0, distance))
    points.push_back(p);
  if (points.size() < 3)
    return nullptr;
  std::unique_ptr<CDrawObject> curve = CreateDrawObject(EntityType::kComplexCurve);
  if (!curve)
    return nullptr;
  for (const CFPoint& point : points)
    curve->AddVertex(point);
  curve->SetLayer(GetLayer());
  curve->SetColor(GetColor());
  curve->SetWidth(GetWidth());
  curve->SetLineType(GetDrawLineType());
  return curve;
}

bool CDrawObject::OffsetPointAtParameter(CFPoint& p, double parameter, double distance) const {
  CFPoint direction;
  if (!DirectionAtParameter(direction, parameter))
    return false;
  // The direction turned by a quarter: (1, 0) gives (0, 1), so a distance of 2 moves the point (5,
  // 0) to (5, 2). A negative distance goes to the other side.
  const CFPoint normal = UnitVector(CFPoint(-direction.y, direction.x));
  if (VectorLength(normal) == 0.0)
    return false;
  CFPoint at;
  if (!PointAtParameter(at, parameter))
    return false;
  p = at + MultiplyPoint(normal, distance);
  return true;
}

// Appends to points without clearing them. From 0 to 1 by 0.25 gives five points; a step of zero
// or less gives just the point at to. After a failure the points added so far stay in the list.
bool CDrawObject::SamplePointsAtParameters(std::vector<CFPoint>& points, double from, double to,
                                           double step) const {
  CFPoint p;
  if (step > 0.0) {
    for (double t = from; t < to; t += step) {
      if (!PointAtParameter(p, t))
        return false;
      points.push_back(p);
    }
  }
  if (!PointAtParameter(p, to))
    return false;
  points.push_back(p);
  return true;
}

// Adds up the straight distances between successive vertices, so bends between them are not
// counted. Fewer than two vertices give 0, and more than 25 give a flat 1.0.
double CDrawObject::ApproximateLength() const {
  const int count = GetVertexCount();
  if (count > kMaxMeasuredVertices)
    return 1.0;
  double length = 0.0;
  for (int i = 1; i < count; ++i) {
    CFPoint a = Vertex(i - 1);
    CFPoint b = Vertex(i);
    length += PointDistance(a, b);
  }
  return length;
}

double CDrawObject::PerpendicularityAt(const CFPoint& p, double parameter) const {
  const double dot = DotWithDirectionAt(p, parameter);
  return dot == kNoDistance ? kNoDistance : 1.0 - std::abs(dot);
}

double CDrawObject::DotWithDirectionAt(const CFPoint& p, double parameter) const {
  CFPoint at;
  CFPoint direction;
  if (!PointAtParameter(at, parameter) || !DirectionAtParameter(direction, parameter))
    return kNoDistance;
  return DotProduct(UnitVector(p - at), UnitVector(direction));
}

bool CDrawObject::ScanPerpendicularParameter(const CFPoint& p, double from, double to, double step,
                                             double& parameter, CFPoint& out) const {
  // A step of zero would leave t standing still, and a tiny one would take too many samples.
  if (std::abs(step) < kMinScanStep)
    return false;
  bool found = false;
  double best = kNoDistance;
  // The end itself is not sampled.
  for (double t = from; step > 0.0 ? t < to : t > to; t += step) {
    const double value = PerpendicularityAt(p, t);
    // Samples that could not be evaluated carry kNoDistance, which is also the starting value of
    // best, so they cannot win. Of equal values the earliest is kept.
    if (value < best) {
      CFPoint at;
      if (!PointAtParameter(at, t))
        continue;
      best = value;
      parameter = t;
      out = at;
      found = true;
    }
  }
  return found;
}

// Replaces the curve by chords from t to t + step and keeps the foot nearest to p. It walks
// forward, so step must be positive. The point returned lies on a chord, not necessarily on the
// curve.
bool CDrawObject::ScanChordFoot(const CFPoint& p, double from, double to, double step, double& parameter,
                                CFPoint& out) const {
  if (std::abs(step) < kMinScanStep)
    return false;
  bool found = false;
  double best = kNoDistance;
  for (double t = from; t < to; t += step) {
    CFPoint a;
    CFPoint b;
    if (!PointAtParameter(a, t) || !PointAtParameter(b, t + step))
      continue;
    CFPoint foot;
    double fraction = 0.0;
    if (!PerpendicularFootParam(foot, a, b, p, fraction) || !IsInSegmentBox(a, b, foot, kChordBoxSlack))
      continue;
    const double d = PointDistance(p, foot);
    if (d < best) {
      best = d;
      // The fraction is the foot's place along the chord: t = 0.2, a step of 0.1 and a fraction of
      // 0.5 give 0.25.
      parameter = t + fraction * step;
      out = foot;
      found = true;
    }
  }
  return found;
}

bool CDrawObject::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  return ProjectPointOnCurveNumeric(foot, parameter, p, *this);
}

bool CDrawObject::FootByOwnParameter(CFPoint& foot, double& parameter, const CFPoint& p) const {
  double t = 0.0;
  // The qualified call goes to the numeric search above even for a class with its own
  // GetPerpendicularFoot, so such an override can call this method without being entered again.
  if (!GetParameterAtPoint(t, p))
    return CDrawObject::GetPerpendicularFoot(foot, parameter, p);
  parameter = t;
  PointAtParameter(foot, t);
  return true;
}

bool CDrawObject::GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const {
  return ProjectPointOnCurveNumeric(point, parameter, p, *this);
}

// Finds the point's projection first and judges the side there. A failed projection gives false,
// the same answer as for the other side.
bool CDrawObject::IsOnCutSideA(const CFPoint& point) const {
  CFPoint foot;
  double parameter = 0.0;
  if (!ProjectPointOnObject(foot, parameter, point, *this))
    return false;
  return IsOnCutSideAAt(point, parameter);
}

bool CDrawObject::IsOnCutSideAAt(const CFPoint& point, double parameter) const {
  CFPoint q;
  CFPoint d;
  if (!PointAtParameter(q, parameter) || !DirectionAtParameter(d, parameter))
    return false;
  // The helper line runs against the object's direction, so its left is the right-hand side when
  // travelling with growing parameter. With q = (0, 0) and d = (1, 0) it goes from (10, 0) to
  // (-10, 0).
  const CFPoint from(q.x + 10.0 * d.x, q.y + 10.0 * d.y);
  const CFPoint to(q.x - 10.0 * d.x, q.y - 10.0 * d.y);
  return IsLeftOfLine(from, to, point);
}

bool CDrawObject::GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                                  const CFPoint& ref) const {
  return TangentFromPointToCurve(&point, &parameter, p, this, ref);
}
