// Snap candidates of an entity answered from its vertices and parameter operations.
#include "config/Settings.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityUnitText.h"
#include "entities/SnapCandidates.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

// Each object adds two ends, so from 13 objects on (26 ends) the farthest ones are dropped.
constexpr size_t kMostTrackingPoints = 25;
// The percent loop sums its step, and ten times 0.1 gives 0.9999999999999999. A limit of 1.0 would
// let that through as a mark on the end itself.
constexpr double kLastMarkFraction = 0.999;
constexpr double kMarkTolerance = 0.1;

// What the measuring marks walk along: the nearest segment of a bulge
// polyline, else a clone of the whole object.
std::unique_ptr<CDrawObject> MeasuringCopy(const CDrawObject& object, const CFPoint& p) {
  // The caller owns the result and may reverse it without touching this object. It may be null, so
  // callers test it first.
  if (object.IsBulgePolyline() && object.HasSegments())
    return object.GetSegmentAt(p);
  return object.Clone();
}

}  // namespace

// End points are tried before the body of the object: with an aperture of 5, an end 4 away wins
// over a curve 1 away. On a miss p keeps its value and kind is empty.
bool CDrawObject::AutoSnapPoint(CFPoint& p, double aperture, QString& kind) const {
  kind.clear();
  const Settings& config = *GetSettingValues();
  if (config.AutoSnapEndPoint != 0) {
    CFPoint end;
    int index = -1;
    NearestEndPointPoint(end, p, index);
    if (index >= 0 && PointDistance(end, p) < aperture) {
      p = end;
      kind = QStringLiteral("Point");
      return true;
    }
  }
  if (config.AutoSnapObject != 0) {
    CFPoint nearest;
    if (DistanceToPoint(p, nearest) < aperture) {
      p = nearest;
      kind = QStringLiteral("Object");
      return true;
    }
  }
  return false;
}

// Every vertex is offered with no distance test here, and the answer is 1 even when the setting is
// off.
int CDrawObject::AddSnapCandidates(SnapTrackerServices& tracker) const {
  if (GetSettingValues()->AutoSnapEndPoint != 0) {
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i) {
      CFPoint vertex = Vertex(i);
      tracker.OfferSnapPoint(vertex, kSnapEndPoint);
    }
  }
  return 1;
}

// Works on the objects passed in, not on this one. When p lies within pick tolerance of one of
// them, p alone is offered; otherwise the collected ends are, nearest first.
int CDrawObject::AddEndPointTracking(CDrawObjectPtrArray& objects, const CFPoint& p,
                                     SnapTrackerServices& tracker) const {
  std::vector<CFPoint> ends;
  ends.reserve(size_t(objects.GetSize()) * 2);
  CDrawObject* nearest = nullptr;
  double nearestDistance = 0.0;
  for (CDrawObject* object : objects) {
    CFPoint start;
    CFPoint end;
    object->GetStartPoint(start);
    object->GetEndPoint(end);
    ends.push_back(start);
    ends.push_back(end);
    CFPoint onObject;
    const double distance = object->DistanceToPoint(p, onObject);
    // The null test takes the first object whatever its distance, so the initial 0.0 is never
    // compared.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = object;
      nearestDistance = distance;
    }
  }
  if (nearest != nullptr && nearestDistance < GetDrawObjectContext().GetPickTolerance()) {
    tracker.OfferSnapPoint(p, kSnapObject);
    return 1;
  }
  // Ends at equal distance keep the order of the list. A corner shared by two objects is in the
  // list twice and uses two of the places.
  std::stable_sort(ends.begin(), ends.end(), [&p](const CFPoint& a, const CFPoint& b) {
    return PointDistance(a, p) < PointDistance(b, p);
  });
  const size_t offered = std::min<size_t>(ends.size(), kMostTrackingPoints);
  for (size_t i = 0; i < offered; ++i)
    tracker.OfferSnapPoint(ends[i], kSnapTracking);
  return 1;
}

// Goes through the curve parameter; if p has none, PointAtParameter is not called and out stays as
// it was.
bool CDrawObject::ProjectPoint(const CFPoint& p, CFPoint& out) const {
  double parameter = 0.0;
  return GetParameterAtPoint(parameter, p) && PointAtParameter(out, parameter);
}

// Answers 0 without a line type, without a copy or after an exception, else 1, even if no mark was
// added. Marks added before an exception stay in the list.
int CDrawObject::AddPercentMarks(const CFPoint& p, CSnapMarkList& marks) const {
  if (!UsesLineType())
    return 0;
  try {
    std::unique_ptr<CDrawObject> copy = MeasuringCopy(*this, p);
    if (copy == nullptr)
      return 0;
    CFPoint start;
    CFPoint end;
    copy->GetStartPoint(start);
    copy->GetEndPoint(end);
    // Percentages count from the end nearer to p: on a line from 0 to 100 with p at 80, the 10
    // percent mark lies at 90.
    if (PointDistance(end, p) < PointDistance(start, p))
      copy->Reverse();
    const Settings& config = *GetSettingValues();
    const double step = config.SnapPercentage / 100.0;
    // A step of zero or less would keep the loop below from ending; the negated tests also turn
    // away NaN.
    if (!(step > 0.0) || step == 0.5 || !(step < kLastMarkFraction))
      return 1;
    const double length = copy->GetLength();
    for (double t = step; t < kLastMarkFraction; t += step) {
      // Leaves the middle to the midpoint snap when that is on. At 25 percent the second mark is
      // exactly 0.5 and is passed over, leaving 25 and 75.
      if (t == 0.5 && config.AutoSnapMidpoint != 0)
        continue;
      double parameter = 0.0;
      CFPoint at;
      // A mark that cannot be placed is skipped and the next is tried, unlike in AddDistanceMarks,
      // where it ends the run.
      if (!copy->ParameterAtDistance(parameter, t * length, kMarkTolerance) ||
          !copy->PointAtParameter(at, parameter))
        continue;
      marks.Add(at, kSnapPercent,
                QString::asprintf("Percent: %1.1lf%%| (%1.1lf%%)", t * 100.0, config.SnapPercentage));
    }
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

// The run starts at p when fromPoint is set, else at the nearest end or middle. A start at p or
// the middle needs a parameter; a start at the far end reverses the copy instead, so parameter 0
// serves both ends.
int CDrawObject::AddDistanceMarks(int /*option*/, const CFPoint& p, CSnapMarkList& marks,
                                  bool fromPoint) const {
  if (!UsesLineType())
    return 0;
  try {
    std::unique_ptr<CDrawObject> copy = MeasuringCopy(*this, p);
    if (copy == nullptr)
      return 0;
    CFPoint startPoint = p;
    bool project = fromPoint;
    if (!fromPoint) {
      int which = 0;
      copy->GetNearestEndOrMid(p, startPoint, which);
      if (which == 2)
        project = true;
      else if (which == 3)
        copy->Reverse();
    }
    double startParameter = 0.0;
    if (project) {
      if (!copy->GetParameterAtPoint(startParameter, startPoint))
        return 0;
    } else {
      // Read again after a possible Reverse, so that the point matches parameter 0 of the copy.
      copy->GetStartPoint(startPoint);
    }
    marks.AddReplacing(startPoint, kSnapMidPoint, QStringLiteral("Dist Start Pt"));

    const double step = GetSettingValues()->SnapDistanceValue;
    if (!(step > 0.0))
      return 1;
    const double length = copy->GetLength();
    // A closed object is measured one way round only.
    const int directions[] = {1, -1};
    const bool closed = copy->IsClosed();
    // A closed curve answers parameters beyond one turn: its run stops after
    // one turn, so no mark is labelled with a distance it does not lie at.
    const double runLimit = closed ? length : length + step;
    // A closed object gets the -1 pass only; an open one is walked both ways from the start.
    for (const int direction : directions) {
      if (direction == 1 && closed)
        continue;
      // With length 10 and step 3 a closed run marks 3, 6 and 9. An open run also tries 12 and
      // relies on the curve refusing distances past its end.
      for (double g = step; g < runLimit; g += step) {
        double parameter = 0.0;
        CFPoint at;
        // Ends this direction only; the other one still gets its run.
        if (!copy->ParameterAtDistanceFrom(parameter, startParameter, direction * g, kMarkTolerance) ||
            !copy->PointAtParameter(at, parameter))
          break;
        marks.Add(at, kSnapDistance, QStringLiteral("Distance: %1").arg(DistanceToText(g)));
      }
    }
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

// Sets and returns which: 1 for the start, 2 for the middle, 3 for the end. Only lines and arcs
// have a middle, and it must be strictly nearer than both ends; the start wins a tie with the end.
int CDrawObject::GetNearestEndOrMid(const CFPoint& p, CFPoint& out, int& which) const {
  CFPoint start;
  CFPoint end;
  GetStartPoint(start);
  GetEndPoint(end);
  const double toStart = PointDistance(p, start);
  const double toEnd = PointDistance(p, end);
  CFPoint middle;
  bool hasMiddle = false;
  if (GetTypeCode() == EntityType::kLine) {
    middle = MidPoint(start, end);
    hasMiddle = true;
  } else if (GetTypeCode() == EntityType::kArc) {
    hasMiddle = PointAtParameter(middle, 0.5);
  }
  if (hasMiddle) {
    const double toMiddle = PointDistance(p, middle);
    if (toMiddle < toStart && toMiddle < toEnd) {
      out = middle;
      which = 2;
      return which;
    }
  }
  if (toEnd < toStart) {
    out = end;
    which = 3;
  } else {
    out = start;
    which = 1;
  }
  return which;
}

namespace {

// Past this many points a run stops: a tiny step on a long object would
// otherwise flood the candidate list.
constexpr int kMostDistancePoints = 10000;

// A straight or circular piece of a measured run, measured in closed form.
struct RunPiece {
  // Decides which of the fields below are in use.
  bool arc = false;
  CFPoint a;  // a line's ends
  CFPoint b;
  CFPoint centre;  // an arc's circle, start angle and signed sweep
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  double length = 0.0;
};

// A line of zero length is accepted, but an arc needs a positive radius because PieceAt and
// PieceFoot work with angles on it.
bool MakePiece(const CDrawObject& object, RunPiece& piece) {
  const int type = object.GetTypeCode();
  if (type == EntityType::kLine) {
    piece.a = object.Vertex(0);
    piece.b = object.Vertex(1);
    piece.length = PointDistance(piece.a, piece.b);
    return std::isfinite(piece.length);
  }
  if (type != EntityType::kArc && type != EntityType::kCircle)
    return false;
  piece.arc = true;
  if (!object.GetArcData(piece.centre, piece.radius, piece.start, piece.sweep))
    return false;
  // Radius 2 with a sweep of -pi/2 gives a length of pi; the sign only tells the direction.
  piece.length = piece.radius * std::fabs(piece.sweep);
  return std::isfinite(piece.length) && piece.radius > 0.0;
}

// Expects s from 0 to the piece's length. copysign drops the sign of s, so a negative s on an arc
// would move forward instead of back.
CFPoint PieceAt(const RunPiece& piece, double s) {
  if (piece.arc) {
    CFPoint p;
    PolarPoint(p, piece.centre, piece.radius, piece.start + std::copysign(s / piece.radius, piece.sweep));
    return p;
  }
  // Avoids dividing by a zero length.
  if (!(piece.length > 0.0))
    return piece.a;
  const double t = s / piece.length;
  return CFPoint(piece.a.x + (piece.b.x - piece.a.x) * t, piece.a.y + (piece.b.y - piece.a.y) * t);
}

// The length along the piece to the foot of p, held to the piece.
double PieceFoot(const RunPiece& piece, const CFPoint& p) {
  if (piece.arc) {
    const double turn = std::fabs(piece.sweep);
    // The angle from the arc's start to p, counted in the direction of the sweep and brought into
    // 0 to 2 pi. With start 0 and sweep -pi/2, a p at angle -pi/4 gives pi/4.
    double delta = std::copysign(1.0, piece.sweep) *
                   (std::atan2(p.y - piece.centre.y, p.x - piece.centre.x) - piece.start);
    delta = std::fmod(delta, kTwoPi);
    if (delta < 0.0)
      delta += kTwoPi;
    // Compares the gap past the end with the gap before the start: a quarter arc with delta pi has
    // pi/2 against pi, so the end is taken.
    if (delta > turn)  // beyond the arc: the nearer end
      delta = delta - turn < kTwoPi - delta ? turn : 0.0;
    return delta * piece.radius;
  }
  const double dx = piece.b.x - piece.a.x;
  const double dy = piece.b.y - piece.a.y;
  const double squared = dx * dx + dy * dy;
  if (!(squared > 0.0))
    return 0.0;
  const double t = std::clamp(((p.x - piece.a.x) * dx + (p.y - piece.a.y) * dy) / squared, 0.0, 1.0);
  return t * piece.length;
}

// An object as a run of closed-form pieces; false for kinds without one.
bool MakeRun(const CDrawObject& object, std::vector<RunPiece>& run) {
  RunPiece piece;
  if (MakePiece(object, piece)) {
    run.push_back(piece);
    return true;
  }
  const auto* curve = dynamic_cast<const CComplexCurve*>(&object);
  if (curve == nullptr || !curve->IsBulgePolyline())
    return false;
  const int count = curve->GetSegmentCount();
  for (int i = 0; i < count; ++i) {
    const CDrawObject* segment = curve->GetSegment(i);
    // MakePiece never sets arc back to false, so a line after an arc needs a fresh piece.
    piece = RunPiece();
    // One segment without a closed form refuses the whole object; the caller must not use the
    // partly filled run.
    if (segment == nullptr || !MakePiece(*segment, piece))
      return false;
    run.push_back(piece);
  }
  // RunAt calls run.back(), so an empty run must not be reported as usable.
  return !run.empty();
}

double RunLength(const std::vector<RunPiece>& run) {
  double length = 0.0;
  for (const RunPiece& piece : run)
    length += piece.length;
  return length;
}

// Pieces of 4 and 6 with s = 7 give the point 3 along the second. The last piece is handled after
// the loop, so a rounding overshoot is held to its end.
CFPoint RunAt(const std::vector<RunPiece>& run, double s) {
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    if (s <= run[i].length)
      return PieceAt(run[i], std::max(s, 0.0));
    s -= run[i].length;
  }
  return PieceAt(run.back(), std::clamp(s, 0.0, run.back().length));
}

// The foot is returned as a length from the start of the whole run: 3 along a second piece that
// follows one of 4 gives 7. On a tie the earlier piece wins.
double RunFoot(const std::vector<RunPiece>& run, const CFPoint& p) {
  double best = 0.0;
  double nearest = -1.0;
  double before = 0.0;
  for (const RunPiece& piece : run) {
    const double s = PieceFoot(piece, p);
    const double d = PointDistance(PieceAt(piece, s), p);
    if (nearest < 0.0 || d < nearest) {
      nearest = d;
      best = before + s;
    }
    before += piece.length;
  }
  return best;
}

}  // namespace

int CDrawObject::OfferDistancePoints(const CFPoint& from, SnapTrackerServices& tracker, int flag) const {
  if (!std::isfinite(from.x) || !std::isfinite(from.y))
    return 0;
  std::vector<RunPiece> run;
  if (!MakeRun(*this, run)) {
    // No closed form: the measured marks.
    CSnapMarkList marks;
    const int answer = AddDistanceMarks(0, from, marks, flag != 0);
    for (const CSnapPoint& mark : marks.Marks())
      tracker.OfferMark(mark, mark.kind == kSnapMidPoint);
    return answer;
  }
  const double length = RunLength(run);
  if (!std::isfinite(length))
    return 0;
  const int type = GetTypeCode();
  const bool lineOrArc = type == EntityType::kLine || type == EntityType::kArc;
  const bool closed = type == EntityType::kCircle || IsClosed();
  double origin = 0.0;
  // A circle always starts at the foot of from. For a polyline the flag has no effect here, and
  // the start is the nearer end.
  if (type == EntityType::kCircle || (flag != 0 && lineOrArc)) {
    origin = RunFoot(run, from);
  } else {
    const double toStart = PointDistance(from, RunAt(run, 0.0));
    const double toEnd = PointDistance(from, RunAt(run, length));
    // Using toStart for other kinds makes the middle test below fail, since a distance is not less
    // than itself.
    const double toMiddle = lineOrArc ? PointDistance(from, RunAt(run, length / 2)) : toStart;
    if (toMiddle < toStart && toMiddle < toEnd)
      origin = length / 2;
    else if (toEnd < toStart)
      origin = length;
  }
  tracker.OfferMark(CSnapPoint(RunAt(run, origin), kSnapMidPoint, QStringLiteral("Dist Start Pt")), true);

  const double step = GetSettingValues()->SnapDistanceValue;
  if (!(step > 0.0) || !std::isfinite(step))
    return 1;
  // Rounding allowance that grows with the length: it keeps a mark on the very end of an open run
  // and keeps one off the start of a closed run.
  const double slack = 1e-9 * std::max(1.0, length);
  // at is the place along the run, g the distance shown in the label.
  const auto offer = [&](double at, double g) {
    tracker.OfferMark(
        CSnapPoint(RunAt(run, at), kSnapDistance, QStringLiteral("Distance: %1").arg(DistanceToText(g))),
        false);
  };
  // One way round, wrapping past the end: length 10, origin 8 and step 3 give places 1, 4 and 7,
  // labelled 3, 6 and 9. Multiplying by k avoids the drift of repeated adding.
  if (closed) {
    for (int k = 1; k <= kMostDistancePoints && k * step < length - slack; ++k)
      offer(std::fmod(origin + k * step, length), k * step);
    return 1;
  }
  // Forward, then backward, each with its own cap: length 10, origin 5 and step 2 give 7 and 9,
  // then 3 and 1.
  for (int k = 1; k <= kMostDistancePoints && origin + k * step <= length + slack; ++k)
    offer(origin + k * step, k * step);
  for (int k = 1; k <= kMostDistancePoints && origin - k * step >= -slack; ++k)
    offer(origin - k * step, k * step);
  return 1;
}
