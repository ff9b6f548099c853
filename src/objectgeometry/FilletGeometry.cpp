// Fillet geometry: line-line fillets go through the two-line fillet of the
// geometry library; line-arc and arc-arc fillets bring both objects to a
// common corner, then try the four centres where offsets of the two cross.
#include "objectgeometry/FilletGeometry.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"

#include <algorithm>
#include <cmath>

namespace {

// Acts as zero for radii in the arc fillets and the four-corner fillet, for the radius left by an
// offset, and for the distance at which two points count as the same end.
constexpr double kZeroLength = 0.00001;
// The gap below which JoinTouchingEnds closes two ends: 0.00005 is closed, 0.0001 is not.
constexpr double kTouchingEnds = 0.0001;
constexpr double kOnSegment = 0.001;
constexpr double kUsedUpSide = 0.0001;

CFPoint VertexOf(const CDrawObject& object, int index) {
  return object.Vertex(index);
}

// An arc stores no centre, just three points on it, so the centre is worked out from them. It has
// to be worked out again after an end has been moved.
bool ArcCentre(const CDrawObject& arc, CFPoint& centre) {
  return CircleCenter3Points(centre, VertexOf(arc, 0), VertexOf(arc, 1), VertexOf(arc, 2));
}

// The full circle of an arc or a circle: its centre and a point on it.
bool CircleOf(const CDrawObject& object, CFPoint& centre, CFPoint& onCircle) {
  if (dynamic_cast<const CCircle*>(&object) != nullptr) {
    centre = VertexOf(object, 0);
    onCircle = VertexOf(object, 1);
    return true;
  }
  // An arc counts here as its whole circle, so a boundary arc can be met beyond its own ends in
  // ExtendToBoundary.
  if (dynamic_cast<const CArc*>(&object) != nullptr && ArcCentre(object, centre)) {
    onCircle = VertexOf(object, 0);
    return true;
  }
  return false;
}

// Callers pass perpendicular feet and crossings, points already on the line through the segment;
// what is settled here is whether they fall within its ends, with 0.001 to spare.
bool OnSegment(const CDrawObject& line, CFPoint p) {
  return IsInSegmentBox(VertexOf(line, 0), VertexOf(line, 1), p, kOnSegment);
}

bool OnArc(const CDrawObject& arc, CFPoint centre, CFPoint p) {
  return IsPointOnArc(centre, VertexOf(arc, 0), VertexOf(arc, 1), VertexOf(arc, 2), p);
}

// The middle point decides which of the two arcs between start and end is meant, so the three are
// set together.
void SetArcPoints(CDrawObject& arc, CFPoint start, CFPoint middle, CFPoint end) {
  arc.SetVertex(0, start);
  arc.SetVertex(1, middle);
  arc.SetVertex(2, end);
}

// The static_cast relies on Clone returning an object of the same class as its source. Ownership
// passes from the released pointer straight to the typed one.
template <class T>
std::unique_ptr<T> CloneAs(const T& object) {
  return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

CFPoint PolarFrom(CFPoint centre, double radius, double angle) {
  CFPoint out;
  PolarPoint(out, centre, radius, angle);
  return out;
}

// Moves an arc end along its circle, keeping the side of the arc.
bool MoveArcEnd(CArc& arc, int index, CFPoint point) {
  return arc.MoveVertexOnCircle(index, point);
}

// Projects a pick on an object: the foot on a segment, the circle point on an
// arc; true when it lies on the object.
bool ProjectPick(const CDrawObject& object, CFPoint pick, CFPoint& out) {
  if (dynamic_cast<const CLine*>(&object) != nullptr) {
    const CFPoint a = VertexOf(object, 0);
    const CFPoint b = VertexOf(object, 1);
    // With no foot to be had, the pick falls back to the line's start, so callers that ignore the
    // answer still get a point on the line.
    if (!PerpendicularFoot(out, a, b, pick)) {
      out = a;
      return false;
    }
    return IsInSegmentBox(a, b, out, kOnSegment);
  }
  CFPoint centre;
  if (!ArcCentre(object, centre)) {
    out = pick;
    return false;
  }
  return ProjectPointOnArc(out, centre, VertexOf(object, 0), VertexOf(object, 1), VertexOf(object, 2), pick);
}

// Both projections; when either misses its object the picks are exchanged.
void ProjectPicks(const CDrawObject& first, const CDrawObject& second, CFPoint& firstPick,
                  CFPoint& secondPick) {
  CFPoint p1;
  CFPoint p2;
  const bool on1 = ProjectPick(first, firstPick, p1);
  const bool on2 = ProjectPick(second, secondPick, p2);
  // One miss is enough to exchange both picks. The second projections are kept whatever they
  // answer, and the caller's picks are overwritten last because both originals are needed until
  // then.
  if (!on1 || !on2) {
    ProjectPick(first, secondPick, p1);
    ProjectPick(second, firstPick, p2);
  }
  firstPick = p1;
  secondPick = p2;
}

// The tangent point of the fillet circle about q on an arc's circle.
CFPoint ArcTangentPoint(CFPoint arcCentre, CFPoint onArc, CFPoint q) {
  CFPoint out;
  PointOnCircleToward(out, arcCentre, onArc, q);
  return out;
}

// The fillet arc from t1 to t2 about q, bulging towards the corner.
void FilletArcPoints(CDrawObject& arc, CFPoint q, CFPoint t1, CFPoint t2, CFPoint corner) {
  CFPoint middle;
  // For a corner at (0,0) between the two axes and a radius of 1, q is (1,1) and the tangent
  // points are (1,0) and (0,1). The middle becomes about (0.29,0.29), on the corner's side of q,
  // which selects the short arc.
  PointOnCircleToward(middle, q, t1, corner);
  SetArcPoints(arc, t1, middle, t2);
}

// Trimmed copies that still cross away from their ends make no fillet.
bool StillCross(const CDrawObject& first, const CDrawObject& second, CFPoint corner) {
  CFPoint x;
  if (!IntersectObjectsNearest(x, first, second, corner))
    return false;
  // A crossing at an end is a mere touch and is allowed. A crossing elsewhere means that the
  // trimming kept the wrong parts, so the caller goes on to the next candidate.
  const CFPoint ends[] = {first.StartPoint(), first.EndPoint(), second.StartPoint(), second.EndPoint()};
  for (const CFPoint& end : ends) {
    if (PointDistance(x, end) <= kZeroLength)
      return false;
  }
  return true;
}

// The candidate centres: the crossings of the offsets at +r and -r of the
// first object (outer) with those of the second (inner), nearest reference.
std::vector<CFPoint> CandidateCentres(const CDrawObject& first, const CDrawObject& second, double radius,
                                      CFPoint reference) {
  std::vector<CFPoint> centres;
  // A fillet centre lies at the radius from both objects, hence the two offsets of each. An arc of
  // radius 10 and a fillet of 2 give arcs of 12 and 8; with a fillet of 12 the inner offset is
  // null and its pairs are skipped. The order matters, since callers take the first centre that
  // passes their tests.
  for (const double d1 : {radius, -radius}) {
    const std::unique_ptr<CDrawObject> offset1 = OffsetObject(first, d1);
    for (const double d2 : {radius, -radius}) {
      const std::unique_ptr<CDrawObject> offset2 = OffsetObject(second, d2);
      CFPoint q;
      if (offset1 && offset2 && IntersectObjectsNearest(q, *offset1, *offset2, reference))
        centres.push_back(q);
    }
  }
  return centres;
}

}  // namespace

// Chooses the fillet by the classes of the two objects; an arc given before a line has both
// objects and picks exchanged. The result is emptied before the inputs are read, so neither input
// may be owned by it.
int FilletObjects(FilletPieces& result, const CDrawObject& first, const CDrawObject& second,
                  CFPoint firstPick, CFPoint secondPick, double radius) {
  result.clear();
  const auto asLine = [](const CDrawObject& o) { return dynamic_cast<const CLine*>(&o); };
  const auto asArc = [](const CDrawObject& o) { return dynamic_cast<const CArc*>(&o); };
  // A negative radius would put the arc outside the corner.
  radius = std::fabs(radius);
  if (asArc(first) && asArc(second))
    return FilletArcArc(result, *asArc(first), *asArc(second), firstPick, secondPick, radius);
  if (asLine(first) && asArc(second))
    return FilletLineArc(result, *asLine(first), *asArc(second), firstPick, secondPick, radius);
  if (asArc(first) && asLine(second))
    return FilletLineArc(result, *asLine(second), *asArc(first), secondPick, firstPick, radius);
  if (asLine(first) && asLine(second))
    return FilletLineLine(result, *asLine(first), *asLine(second), firstPick, secondPick, radius);
  return 0;
}

// Lengthens the lines to their crossing if they stop short, lets FilletLines find the cut ends and
// the tangent points, and writes the cut ends into clones. Nothing is added to the result until
// FilletLines has succeeded.
int FilletLineLine(FilletPieces& result, const CLine& first, const CLine& second, CFPoint firstPick,
                   CFPoint secondPick, double radius) {
  result.clear();
  CFPoint a1 = VertexOf(first, 0);
  CFPoint a2 = VertexOf(first, 1);
  CFPoint b1 = VertexOf(second, 0);
  CFPoint b2 = VertexOf(second, 1);
  // Lines that stop short of the crossing reach it first.
  CFPoint crossing;
  double t = 0.0;
  double u = 0.0;
  // t and u place the crossing along each line, 0 at its start and 1 at its end. A line from (0,0)
  // to (4,0) crossed at (5,0) has t = 1.25, so its end moves to (5,0). Between 0 and 1 the ends
  // stay, and without a crossing both lines go on unchanged.
  if (IntersectLines(crossing, a1, a2, b1, b2, t, u)) {
    if (t < 0.0)
      a1 = crossing;
    else if (t > 1.0)
      a2 = crossing;
    if (u < 0.0)
      b1 = crossing;
    else if (u > 1.0)
      b2 = crossing;
  }
  CFPoint lineA1;
  CFPoint lineA2;
  CFPoint lineB1;
  CFPoint lineB2;
  CFPoint tangentA;
  CFPoint middle;
  CFPoint tangentB;
  if (!FilletLines(a1, a2, firstPick, b1, b2, secondPick, radius, lineA1, lineA2, tangentA, middle, tangentB,
                   lineB1, lineB2))
    return 0;
  auto changedFirst = CloneAs(first);
  changedFirst->SetVertex(0, lineA1);
  changedFirst->SetVertex(1, lineA2);
  auto changedSecond = CloneAs(second);
  changedSecond->SetVertex(0, lineB1);
  changedSecond->SetVertex(1, lineB2);
  result.push_back(std::move(changedFirst));
  result.push_back(std::move(changedSecond));
  // This compares with exactly zero, unlike the arc fillets, which treat a radius under
  // kZeroLength as a sharp corner. The new arc takes its layer, colour, width and line type from
  // the first line.
  if (radius != 0.0)
    result.push_back(std::make_unique<CArc>(tangentA, middle, tangentB, first.GetLayer(), first.GetColor(),
                                            first.GetWidth(), first.GetLineType()));
  return int(result.size());
}

// Prepares clones so that the line ends and the arc starts at the corner, then tests each
// candidate centre until one gives tangent points on both and a clean trim. The inputs stay
// untouched, and a failure at any step leaves the result empty.
int FilletLineArc(FilletPieces& result, const CLine& line, const CArc& arc, CFPoint linePick, CFPoint arcPick,
                  double radius) {
  result.clear();
  auto preparedLine = CloneAs(line);
  auto preparedArc = CloneAs(arc);
  CFPoint centre;
  if (!ArcCentre(*preparedArc, centre))
    return 0;
  // The picks are moved onto the clones before the corner is prepared, because their midpoint is
  // the reference that later chooses between two crossings of the offsets.
  ProjectPicks(*preparedLine, *preparedArc, linePick, arcPick);
  const CFPoint reference = MidPoint(linePick, arcPick);
  CFPoint corner;
  if (!PrepareLineArcCorner(*preparedLine, linePick, *preparedArc, arcPick, corner))
    return 0;
  // Preparing the corner may have rewritten the arc's points, and joining the ends can shift its
  // start slightly, so the earlier centre may no longer fit.
  if (!ArcCentre(*preparedArc, centre))
    return 0;
  if (std::fabs(radius) < kZeroLength) {
    result.push_back(std::move(preparedLine));
    result.push_back(std::move(preparedArc));
    return 2;
  }
  for (const CFPoint& q : CandidateCentres(*preparedLine, *preparedArc, radius, reference)) {
    CFPoint t1;
    if (!PerpendicularFoot(t1, preparedLine->StartPoint(), preparedLine->EndPoint(), q))
      continue;
    // The tangent point lies on the arc's circle in the direction of q. With radius 10 and q at 12
    // or at 8 from the centre, it is at 10 in both cases.
    const CFPoint t2 = ArcTangentPoint(centre, preparedArc->StartPoint(), q);
    if (!OnSegment(*preparedLine, t1) || !OnArc(*preparedArc, centre, t2))
      continue;
    // Trimming works on fresh copies, since a rejected candidate must leave the prepared line and
    // arc whole for the next one.
    auto trimmedLine = CloneAs(*preparedLine);
    auto trimmedArc = CloneAs(*preparedArc);
    // The corner is at the line's vertex 1 and the arc's vertex 0 after preparation, so these are
    // the ends to cut back. Cutting any other end would throw away the picked side.
    if (!ShortenLineEnd(*trimmedLine, 1, t1) || !MoveArcEnd(*trimmedArc, 0, t2))
      continue;
    if (StillCross(*trimmedLine, *trimmedArc, corner))
      continue;
    // Starting from a copy of the arc gives the fillet the arc's properties rather than the
    // line's; its three points are then replaced.
    auto filletArc = CloneAs(*trimmedArc);
    FilletArcPoints(*filletArc, q, t1, t2, corner);
    result.push_back(std::move(trimmedLine));
    result.push_back(std::move(trimmedArc));
    result.push_back(std::move(filletArc));
    return 3;
  }
  return 0;
}

// Works like FilletLineArc, but the corner lies at the end of the first arc and the start of the
// second, so vertex 2 of one and vertex 0 of the other are moved to the tangent points.
int FilletArcArc(FilletPieces& result, const CArc& first, const CArc& second, CFPoint firstPick,
                 CFPoint secondPick, double radius) {
  result.clear();
  auto prepared1 = CloneAs(first);
  auto prepared2 = CloneAs(second);
  CFPoint centre1;
  CFPoint centre2;
  if (!ArcCentre(*prepared1, centre1) || !ArcCentre(*prepared2, centre2))
    return 0;
  // The pick goes in by value, so the same variable can receive the projection. Each pick stays
  // with its own arc here; there is no exchange as in ProjectPicks.
  ProjectPick(*prepared1, firstPick, firstPick);
  ProjectPick(*prepared2, secondPick, secondPick);
  const CFPoint reference = MidPoint(firstPick, secondPick);
  CFPoint corner;
  if (!PrepareArcArcCorner(*prepared1, firstPick, *prepared2, secondPick, corner))
    return 0;
  if (!ArcCentre(*prepared1, centre1) || !ArcCentre(*prepared2, centre2))
    return 0;
  if (std::fabs(radius) < kZeroLength) {
    result.push_back(std::move(prepared1));
    result.push_back(std::move(prepared2));
    return 2;
  }
  for (const CFPoint& q : CandidateCentres(*prepared1, *prepared2, radius, reference)) {
    const CFPoint t1 = ArcTangentPoint(centre1, prepared1->StartPoint(), q);
    const CFPoint t2 = ArcTangentPoint(centre2, prepared2->StartPoint(), q);
    if (!OnArc(*prepared1, centre1, t1) || !OnArc(*prepared2, centre2, t2))
      continue;
    auto trimmed1 = CloneAs(*prepared1);
    auto trimmed2 = CloneAs(*prepared2);
    if (!MoveArcEnd(*trimmed1, 2, t1) || !MoveArcEnd(*trimmed2, 0, t2))
      continue;
    if (StillCross(*trimmed1, *trimmed2, corner))
      continue;
    auto filletArc = CloneAs(*prepared1);
    FilletArcPoints(*filletArc, q, t1, t2, corner);
    result.push_back(std::move(trimmed1));
    result.push_back(std::move(trimmed2));
    result.push_back(std::move(filletArc));
    return 3;
  }
  return 0;
}

// Goes round the figure one corner at a time, carrying the side just trimmed into the next fillet
// so that its second end is cut from the trimmed copy. The sides are read but not altered until
// all four corners have succeeded, and the first four pointers must not be null.
bool FilletQuadCorners(FilletPieces& sides, double radius) {
  if (sides.size() < 4)
    return false;
  // Half a side is the most a corner can take if the corner at the other end is to have as much. A
  // 10 by 4 rectangle with radius 3 gets min(3, 5, 2) = 2.
  radius = std::min({radius, sides[0]->GetLength() / 2.0, sides[1]->GetLength() / 2.0});
  if (std::fabs(radius) < kZeroLength)
    return false;
  const auto midPick = [](const CDrawObject& side) { return MidPoint(side.StartPoint(), side.EndPoint()); };
  // A count of 3 is required, so a corner without an arc fails the whole figure. The picks are the
  // midpoints of the sides as they stand, already shortened by earlier corners.
  const auto fillet = [&](FilletPieces& out, const CDrawObject& a, const CDrawObject& b) {
    return FilletObjects(out, a, b, midPick(a), midPick(b), radius) == 3;
  };

  FilletPieces output;
  FilletPieces corner;
  if (!fillet(corner, *sides[0], *sides[1]))
    return false;
  // The next fillet empties `corner`, so both sides have to be moved out of it first. One of them
  // waits for the closing corner, where its other end is cut.
  std::unique_ptr<CDrawObject> firstSide = std::move(corner[0]);
  std::unique_ptr<CDrawObject> carried = std::move(corner[1]);
  output.push_back(std::move(corner[2]));
  for (size_t next = 2; next < 4; ++next) {
    if (!fillet(corner, *carried, *sides[next]))
      return false;
    output.push_back(std::move(corner[0]));
    output.push_back(std::move(corner[2]));
    carried = std::move(corner[1]);
  }
  if (!fillet(corner, *carried, *firstSide))
    return false;
  output.push_back(std::move(corner[0]));
  output.push_back(std::move(corner[1]));
  output.push_back(std::move(corner[2]));
  // Sides cut back to nothing are dropped, so fewer than eight pieces may remain. In a 10 by 4
  // rectangle with radius 2, the two short sides lose 2 at each end and vanish, leaving two sides
  // and four arcs.
  std::erase_if(output, [](const auto& piece) { return piece->GetLength() < kUsedUpSide; });
  sides = std::move(output);
  return true;
}

// Builds two pieces ending at the target angle, one running forward from the start and one
// backward from the end, and keeps the one that suits the pick. The ends are recomputed from start
// angle and sweep, so callers can't rely on their old order; JoinTouchingEnds orients the arc
// afterwards.
void TrimArcToPoint(CFPoint centre, CFPoint& start, CFPoint& middle, CFPoint& end, CFPoint pick, CFPoint a,
                    CFPoint b, CFPoint reference) {
  const double r = PointDistance(centre, start);
  double alpha = 0.0;
  double sigma = 0.0;
  ArcStartAndSweep(alpha, sigma, centre, start, middle, end);
  start = PolarFrom(centre, r, alpha);
  middle = PolarFrom(centre, r, alpha + sigma / 2.0);
  end = PolarFrom(centre, r, alpha + sigma);

  CFPoint target;
  NearerPoint(target, reference, a, b);
  const double targetAngle = PointAngle(centre, target);
  // The pick is moved radially onto the circle, so the tests below compare points of the same
  // circle.
  const CFPoint p = PolarFrom(centre, r, PointAngle(centre, pick));
  // beta is the counter-clockwise turn from the start to the target. With alpha at 300 degrees and
  // the target at 30, the difference of -270 becomes 90, and the forward piece runs from 300
  // through 345 to 30.
  double beta = targetAngle - alpha;
  if (beta < 0.0)
    beta += kTwoPi;
  const CFPoint forward[] = {start, PolarFrom(centre, r, alpha + beta / 2.0),
                             PolarFrom(centre, r, alpha + beta)};
  double epsilon = alpha + sigma;
  if (epsilon > kTwoPi)
    epsilon -= kTwoPi;
  // gamma is the clockwise turn from the end, so it is never positive. With alpha 300 and a sweep
  // of 120 degrees, the end wraps from 420 to 60; a target at 30 gives gamma = -30 and a piece
  // from 60 through 45 to 30.
  double gamma = targetAngle - epsilon;
  if (gamma > 0.0)
    gamma -= kTwoPi;
  const CFPoint backward[] = {end, PolarFrom(centre, r, epsilon + gamma / 2.0),
                              PolarFrom(centre, r, epsilon + gamma)};
  const auto onPiece = [&](const CFPoint(&piece)[3]) {
    return IsPointOnArc(centre, piece[0], piece[1], piece[2], p);
  };
  const auto take = [&](const CFPoint(&piece)[3]) {
    start = piece[0];
    middle = piece[1];
    end = piece[2];
  };
  // A target on the arc cuts it, and the piece under the pick stays; if neither piece holds the
  // pick, the arc keeps its full span. Otherwise both pieces contain the whole old arc: for one
  // from 0 to 90 degrees and a target at 120, forward extends it past 90, while backward goes from
  // 90 down through 0 and round to 120.
  if (IsPointOnArc(centre, start, middle, end, PolarFrom(centre, r, targetAngle))) {
    if (onPiece(forward))
      take(forward);
    else if (onPiece(backward))
      take(backward);
  } else if (PointDistance(p, end) < PointDistance(p, start)) {
    take(forward);
  } else {
    take(backward);
  }
}

// The object's own pick tells which part to keep, and the boundary's pick chooses between two
// crossings with a circle. The object is changed only on the paths that answer true.
bool ExtendToBoundary(CDrawObject& object, const CDrawObject& boundary, CFPoint objectPick,
                      CFPoint boundaryPick) {
  const bool boundaryIsLine = dynamic_cast<const CLine*>(&boundary) != nullptr;
  CFPoint boundaryCentre;
  CFPoint boundaryOnCircle;
  const bool boundaryIsCircle = !boundaryIsLine && CircleOf(boundary, boundaryCentre, boundaryOnCircle);
  if (!boundaryIsLine && !boundaryIsCircle)
    return false;

  if (dynamic_cast<const CLine*>(&object) != nullptr) {
    const CFPoint start = VertexOf(object, 0);
    const CFPoint end = VertexOf(object, 1);
    CFPoint x;
    if (boundaryIsLine) {
      if (!IntersectLines(x, start, end, VertexOf(boundary, 0), VertexOf(boundary, 1)))
        return false;
    } else {
      CFPoint x1;
      CFPoint x2;
      // Two crossings are required, so a line that merely touches the circle or misses it is not
      // extended.
      if (IntersectLineCircle(x1, x2, start, end, boundaryCentre, boundaryOnCircle) != 2)
        return false;
      NearerPoint(x, boundaryPick, x1, x2);
    }
    CFPoint foot;
    if (!ProjectPointOnSegment(foot, start, end, objectPick))
      return false;
    // The line keeps the end for which the pick's foot lies between that end and x. For a line
    // from (0,0) to (10,0) picked at (2,0), x at (6,0) trims it to 6..0, x at (14,0) extends it to
    // 14..0, and x at (-3,0) gives -3..10.
    if (IsInSegmentBox(x, start, foot, kZeroLength)) {
      object.SetVertex(0, x);
      object.SetVertex(1, start);
    } else if (IsInSegmentBox(x, end, foot, kZeroLength)) {
      object.SetVertex(0, x);
      object.SetVertex(1, end);
    } else {
      return false;
    }
    return true;
  }

  CFPoint centre;
  if (dynamic_cast<const CArc*>(&object) == nullptr || !ArcCentre(object, centre))
    return false;
  CFPoint start = VertexOf(object, 0);
  CFPoint middle = VertexOf(object, 1);
  CFPoint end = VertexOf(object, 2);
  CFPoint x1;
  CFPoint x2;
  if (boundaryIsLine) {
    if (IntersectLineCircle(x1, x2, VertexOf(boundary, 0), VertexOf(boundary, 1), centre, start) != 2)
      return false;
  } else if (IntersectCirclesProper(x1, x2, centre, start, boundaryCentre, boundaryOnCircle) != 2) {
    return false;
  }
  TrimArcToPoint(centre, start, middle, end, objectPick, x1, x2, boundaryPick);
  SetArcPoints(object, start, middle, end);
  return true;
}

// Ends at equal distance from the pick cause no reversal. The new orientation remains even when
// the answer is false, so a caller can extend the objects and try again.
bool JoinTouchingEnds(CDrawObject& first, CFPoint firstPick, CDrawObject& second, CFPoint secondPick,
                      CFPoint& corner) {
  if (PointDistance(first.EndPoint(), firstPick) > PointDistance(first.StartPoint(), firstPick))
    first.Reverse();
  if (PointDistance(second.EndPoint(), secondPick) < PointDistance(second.StartPoint(), secondPick))
    second.Reverse();
  if (PointDistance(first.EndPoint(), second.StartPoint()) >= kTouchingEnds)
    return false;
  corner = MidPoint(first.EndPoint(), second.StartPoint());
  // The last vertex is 1 for a line and 2 for an arc. An arc's middle point isn't moved along, so
  // its circle may shift slightly.
  first.SetVertex(first.GetVertexCount() - 1, corner);
  second.SetVertex(0, corner);
  return true;
}

// Tries the ends as they are, then extends each arc to the other and tries again. The two
// extensions choose their crossing by different picks; if they settle on different crossings, the
// last join fails. The arcs may be altered even on failure, so callers pass clones.
bool PrepareArcArcCorner(CArc& first, CFPoint firstPick, CArc& second, CFPoint secondPick, CFPoint& corner) {
  if (JoinTouchingEnds(first, firstPick, second, secondPick, corner))
    return true;
  if (!ExtendToBoundary(first, second, firstPick, secondPick) ||
      !ExtendToBoundary(second, first, secondPick, firstPick))
    return false;
  return JoinTouchingEnds(first, firstPick, second, secondPick, corner);
}

bool PrepareLineArcCorner(CLine& line, CFPoint linePick, CArc& arc, CFPoint arcPick, CFPoint& corner) {
  if (!JoinTouchingEnds(line, linePick, arc, arcPick, corner)) {
    const bool lineDone = ExtendToBoundary(line, arc, linePick, arcPick);
    const bool arcDone = ExtendToBoundary(arc, line, arcPick, linePick);
    if (!lineDone || !arcDone || !JoinTouchingEnds(line, linePick, arc, arcPick, corner))
      return false;
  }
  // A line and an arc closing a loop touch twice: the corner nearer the picks wins.
  if (PointDistance(line.EndPoint(), arc.StartPoint()) <= kZeroLength &&
      PointDistance(arc.EndPoint(), line.StartPoint()) <= kZeroLength) {
    const CFPoint picks = MidPoint(linePick, arcPick);
    // Both pairs of ends coincide here, so reversing the line and the arc together moves the
    // meeting point to the other corner without breaking the contact.
    if (PointDistance(line.StartPoint(), picks) < PointDistance(line.EndPoint(), picks)) {
      line.Reverse();
      arc.Reverse();
    }
  }
  // The corner is read again because the reversal may have moved it away from the one found by
  // JoinTouchingEnds.
  corner = line.EndPoint();
  return PointDistance(line.EndPoint(), arc.StartPoint()) <= kZeroLength;
}

std::unique_ptr<CDrawObject> OffsetObject(const CDrawObject& object, double distance) {
  if (dynamic_cast<const CLine*>(&object) != nullptr) {
    CFPoint normal;
    UnitNormal(normal, VertexOf(object, 0), VertexOf(object, 1));
    auto copy = object.Clone();
    copy->SetVertex(0, VertexOf(object, 0) + MultiplyPoint(normal, distance));
    copy->SetVertex(1, VertexOf(object, 1) + MultiplyPoint(normal, distance));
    return copy;
  }
  const bool circle = dynamic_cast<const CCircle*>(&object) != nullptr;
  if (!circle && dynamic_cast<const CArc*>(&object) == nullptr)
    return nullptr;
  CFPoint centre;
  if (circle)
    centre = VertexOf(object, 0);
  else if (!ArcCentre(object, centre))
    centre = CFPoint();
  // A radius of 10 with distance -2 leaves 8, while -10 leaves 0 and gives null below.
  const double radius = PointDistance(centre, VertexOf(object, circle ? 1 : 0)) + distance;
  // An offset through the centre leaves no circle.
  if (radius <= kZeroLength)
    return nullptr;
  auto copy = object.Clone();
  // Each point keeps its angle about the centre and takes the new radius, so an arc keeps its
  // span. A circle starts at index 1 because its vertex 0 is the centre, which must not move.
  for (int index = circle ? 1 : 0; index < object.GetVertexCount(); ++index)
    copy->SetVertex(index, PolarFrom(centre, radius, PointAngle(centre, VertexOf(object, index))));
  return copy;
}

// Crosses the line with the arc's whole circle, then keeps the points within both pieces. The
// reference matters only when two remain, and the output is written only on success.
bool IntersectSegmentArcNearest(CFPoint& out, const CLine& line, const CArc& arc, CFPoint reference) {
  CFPoint centre;
  if (!ArcCentre(arc, centre))
    return false;
  CFPoint x[2];
  if (IntersectLineCircle(x[0], x[1], line.StartPoint(), line.EndPoint(), centre, arc.StartPoint()) != 2)
    return false;
  std::vector<CFPoint> kept;
  for (const CFPoint& p : x) {
    if (OnSegment(line, p) && OnArc(arc, centre, p))
      kept.push_back(p);
  }
  if (kept.empty())
    return false;
  if (kept.size() == 1)
    out = kept[0];
  else
    NearerPoint(out, reference, kept[0], kept[1]);
  return true;
}

bool IntersectObjectsNearest(CFPoint& out, const CDrawObject& first, const CDrawObject& second,
                             CFPoint reference) {
  const auto asLine = [](const CDrawObject& o) { return dynamic_cast<const CLine*>(&o); };
  const auto asArc = [](const CDrawObject& o) { return dynamic_cast<const CArc*>(&o); };
  if (asArc(first) && asArc(second)) {
    CFPoint c1;
    CFPoint c2;
    if (!ArcCentre(first, c1) || !ArcCentre(second, c2))
      return false;
    CFPoint x[2];
    const int code = IntersectCircles(x[0], x[1], c1, first.StartPoint(), c2, second.StartPoint());
    // Codes 1 and 2 are both accepted here, whereas the search between a line and an arc accepts 2
    // alone.
    if (code != 1 && code != 2)
      return false;
    std::vector<CFPoint> kept;
    for (const CFPoint& p : x) {
      if (OnArc(first, c1, p) && OnArc(second, c2, p))
        kept.push_back(p);
    }
    if (kept.empty())
      return false;
    if (kept.size() == 1)
      out = kept[0];
    else
      NearerPoint(out, reference, kept[0], kept[1]);
    return true;
  }
  if (asLine(first) && asArc(second))
    return IntersectSegmentArcNearest(out, *asLine(first), *asArc(second), reference);
  if (asArc(first) && asLine(second))
    return IntersectSegmentArcNearest(out, *asLine(second), *asArc(first), reference);
  if (asLine(first) && asLine(second)) {
    CFPoint x;
    // IntersectLines can report a crossing beyond the ends, so the point is checked against both
    // segments. It goes through a local variable to leave the output alone on failure.
    if (!IntersectLines(x, first.StartPoint(), first.EndPoint(), second.StartPoint(), second.EndPoint()) ||
        !OnSegment(first, x) || !OnSegment(second, x))
      return false;
    out = x;
    return true;
  }
  return false;
}

// Sets the vertex, compares lengths and puts both ends back if nothing was gained. On a line of
// length 10, a point at 7 from the fixed end is kept and one at 12 is refused; an equal length is
// refused too.
bool ShortenLineEnd(CLine& line, int index, CFPoint point) {
  if (index != 0 && index != 1)
    return false;
  const CFPoint start = line.StartPoint();
  const CFPoint end = line.EndPoint();
  const double before = PointDistance(start, end);
  line.SetVertex(index, point);
  if (PointDistance(line.StartPoint(), line.EndPoint()) < before)
    return true;
  line.SetVertex(0, start);
  line.SetVertex(1, end);
  return false;
}
