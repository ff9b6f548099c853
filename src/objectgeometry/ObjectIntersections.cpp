// Crossings of two drawing objects as parameter pairs, and the routines built on them.
#include "objectgeometry/ObjectIntersections.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/NumericalIntersection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Circles and arcs with centres this close are concentric.
constexpr double kConcentricTolerance = 0.0001;
// Two crossings of two circles this close count once.
constexpr double kSameCrossingTolerance = 0.0001;
// Unit directions whose cross product is below this are parallel.
constexpr double kParallelLines = 1e-6;
// Line parameters may lie this far outside 0..1 and still count.
constexpr double kLineParameterSlack = 0.0001;
// End-point boxes of parallel lines are widened by this.
constexpr double kParallelBoxTolerance = 1e-6;
// A circle parameter is kept this far off the seam.
constexpr double kSeamOffset = 0.000001;
// Cut parameters must lie this far inside the object's ends.
constexpr double kCutEndTolerance = 0.0001;

CFPoint Vertex(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

// Appends the parameters of the points on both objects; a point whose parameter either
// object cannot give is dropped from both lists.
void AppendPointParameters(std::span<const CFPoint> points, CDrawObject& first, CDrawObject& second,
                           std::vector<double>& params1, std::vector<double>& params2, bool firstIsCircle,
                           bool secondIsCircle) {
  // The comparisons are exact: 0 becomes 0.000001 and 1 becomes 0.999999, while a value merely
  // close to either passes unchanged.
  auto offSeam = [](double t) {
    if (t == 0.0)
      return kSeamOffset;
    return t == 1.0 ? 1.0 - kSeamOffset : t;
  };
  for (const CFPoint& p : points) {
    double t = 0.0;
    double u = 0.0;
    // Both parameters are obtained before either is stored, so the two lists grow together and
    // equal indices keep meaning the same point.
    if (!first.GetParameterAtPoint(t, p) || !second.GetParameterAtPoint(u, p))
      continue;
    params1.push_back(firstIsCircle ? offSeam(t) : t);
    params2.push_back(secondIsCircle ? offSeam(u) : u);
  }
}

void IntersectTwoLines(CDrawObject& first, CDrawObject& second, std::vector<double>& params1,
                       std::vector<double>& params2) {
  const CFPoint p0 = Vertex(first, 0);
  const CFPoint p1 = Vertex(first, 1);
  const CFPoint q0 = Vertex(second, 0);
  const CFPoint q1 = Vertex(second, 1);
  // The cross product of two unit vectors is the sine of the angle between them, so this test does
  // not depend on how long the lines are.
  if (std::fabs(CrossProduct(UnitVector(p1 - p0), UnitVector(q1 - q0))) >= kParallelLines) {
    CFPoint crossing;
    double t = 0.0;
    double u = 0.0;
    // The crossing of the infinite lines counts only when it lies on both segments, give or take
    // the slack. Accepted values are stored as they are, so a caller can receive 1.00005 or
    // -0.00005 and must not assume a strict 0 to 1 range.
    if (IntersectLines(crossing, p0, p1, q0, q1, t, u) && t >= -kLineParameterSlack &&
        t <= 1.0 + kLineParameterSlack && u >= -kLineParameterSlack && u <= 1.0 + kLineParameterSlack) {
      params1.push_back(t);
      params2.push_back(u);
    }
    return;
  }
  // Parallel: one shared end point of the overlap at most, and no distance test.
  auto appendPair = [&](CFPoint onFirst, CFPoint onSecond) {
    double t = 0.0;
    double u = 0.0;
    if (first.GetParameterAtPoint(t, onFirst) && second.GetParameterAtPoint(u, onSecond)) {
      params1.push_back(t);
      params2.push_back(u);
    }
  };
  const bool t1 = IsInSegmentBox(p0, p1, q0, kParallelBoxTolerance);
  const bool t2 = IsInSegmentBox(p0, p1, q1, kParallelBoxTolerance);
  const bool t3 = IsInSegmentBox(q0, q1, p0, kParallelBoxTolerance);
  const bool t4 = IsInSegmentBox(q0, q1, p1, kParallelBoxTolerance);
  if (t1 && t3)
    appendPair(q0, p0);
  else if (t2 && t4)
    appendPair(q1, p1);
}

void IntersectNumerically(CDrawObject& first, CDrawObject& second, std::vector<double>& params1,
                          std::vector<double>& params2) {
  std::vector<CFPoint> candidates;
  std::vector<IntersectionBracket> brackets;
  SampledCurveIntersections(candidates, brackets, first, second, true);
  for (const IntersectionBracket& bracket : brackets) {
    CFPoint crossing;
    double t = 0.0;
    double u = 0.0;
    // A bracket only marks where to look; the parameter pair comes from the refinement. A bracket
    // that cannot be refined adds to neither list.
    if (RefineCurveIntersection(bracket, first, second, crossing, t, u)) {
      params1.push_back(t);
      params2.push_back(u);
    }
  }
}

}  // namespace

void IntersectLineArc(CDrawObject& line, CDrawObject& arc, std::vector<double>& lineParams,
                      std::vector<double>& arcParams) {
  CFPoint centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  // The class tests come first, so GetArcData is asked only of a CArc. Only the centre is used
  // afterwards. Swapped arguments fail here and leave both lists as they were.
  if (dynamic_cast<CLine*>(&line) == nullptr || dynamic_cast<CArc*>(&arc) == nullptr ||
      !arc.GetArcData(centre, radius, start, sweep))
    return;
  std::array<CFPoint, 2> points;
  const int count = LineArcIntersections(points, Vertex(line, 0), Vertex(line, 1), centre, Vertex(arc, 0),
                                         Vertex(arc, 1), Vertex(arc, 2));
  // The cap at 2 keeps the index inside the points array, and a zero or negative count skips the
  // loop.
  for (int k = 0; k < std::min(count, 2); ++k) {
    const CFPoint& point = points[size_t(k)];
    double t = 0.0;
    double u = 0.0;
    if (!line.GetParameterAtPoint(t, point) || !arc.GetParameterAtPoint(u, point))
      continue;
    // The start counts and the end does not, whichever way the parameter of a
    // point on either end rounds: a chain of arcs gives each joint once.
    if (PointDistance(point, Vertex(arc, 0)) < kEndPointTolerance)
      u = 0.0;
    else if (PointDistance(point, Vertex(arc, 2)) < kEndPointTolerance)
      u = 1.0;
    // Unlike the crossing of two lines, there is no slack here. A point 0.00005 from the arc's end
    // may compute as u = 0.9999, but it was set to 1 above and is refused. The same point taken as
    // the start of the next arc gets 0 and is accepted.
    if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u < 1.0) {
      lineParams.push_back(t);
      arcParams.push_back(u);
    }
  }
}

int IntersectObjects(CDrawObject& first, CDrawObject& second, std::vector<double>& params1,
                     std::vector<double>& params2) {
  CFPoint c1;
  CFPoint c2;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  // Both calls write the same radius, start and sweep, because only the centres are compared.
  // Differing radii make no difference: concentric means no crossings, even for arcs that overlap.
  // The return is the current list size rather than 0, since earlier entries may be present.
  if (first.GetArcData(c1, radius, start, sweep) && second.GetArcData(c2, radius, start, sweep) &&
      PointDistance(c1, c2) < kConcentricTolerance)
    return int(params1.size());

  const bool line1 = dynamic_cast<CLine*>(&first) != nullptr;
  const bool line2 = dynamic_cast<CLine*>(&second) != nullptr;
  const bool arc1 = dynamic_cast<CArc*>(&first) != nullptr;
  const bool arc2 = dynamic_cast<CArc*>(&second) != nullptr;
  const bool circle1 = dynamic_cast<CCircle*>(&first) != nullptr;
  const bool circle2 = dynamic_cast<CCircle*>(&second) != nullptr;

  if (line1 && arc2) {
    IntersectLineArc(first, second, params1, params2);
  } else if (arc1 && line2) {
    // The objects and the lists are swapped together, so params1 still belongs to first.
    IntersectLineArc(second, first, params2, params1);
  } else if (circle1 && circle2) {
    CFPoint a;
    CFPoint b;
    if (IntersectCirclesProper(a, b, Vertex(first, 0), Vertex(first, 1), Vertex(second, 0), Vertex(second, 1)) ==
        2) {
      const std::array<CFPoint, 2> points = {a, b};
      // Nearly touching circles can give two points that are almost one; then only a is passed on,
      // so the crossing is not reported twice.
      const size_t count = PointDistance(a, b) < kSameCrossingTolerance ? 1 : 2;
      AppendPointParameters(std::span(points).first(count), first, second, params1, params2, false, false);
    }
  } else if (arc1 && arc2) {
    std::array<CFPoint, 2> points;
    const int count = IntersectArcs3P(points[0], points[1], Vertex(first, 0), Vertex(first, 1), Vertex(first, 2),
                                      Vertex(second, 0), Vertex(second, 1), Vertex(second, 2));
    // The clamp keeps the span within the two-element array, since taking more elements than it
    // holds, or a negative count turned into a huge size_t, would be undefined.
    AppendPointParameters(std::span(points).first(size_t(std::clamp(count, 0, 2))), first, second, params1, params2,
                          false, false);
  } else if (line1 && line2) {
    IntersectTwoLines(first, second, params1, params2);
  } else if ((line1 && circle2) || (circle1 && line2)) {
    // The geometry routine needs the segment before the circle, so the roles are sorted out here.
    // The parameters are still appended in the order first, second, and the two flags tell which
    // of them belongs to the circle and is moved off the seam.
    CDrawObject& line = line1 ? first : second;
    CDrawObject& circle = line1 ? second : first;
    std::array<CFPoint, 2> points;
    const int count = IntersectSegmentCircle(points[0], points[1], Vertex(line, 0), Vertex(line, 1),
                                             Vertex(circle, 0), Vertex(circle, 1));
    AppendPointParameters(std::span(points).first(size_t(std::clamp(count, 0, 2))), first, second, params1, params2,
                          circle1, circle2);
  } else {
    // Takes every pair not matched above, including an arc with a circle and a line with any curve
    // other than an arc or circle.
    IntersectNumerically(first, second, params1, params2);
  }
  // Counts entries that were in the list before the call too, so a caller that tests for 0 has to
  // pass empty lists.
  return int(params1.size());
}

void PointsAtParameters(std::vector<CFPoint>& points, CDrawObject& object, std::span<const double> parameters) {
  for (const double t : parameters) {
    CFPoint p;
    // Skipped parameters leave no gap, so the points need not line up by index with the
    // parameters.
    if (object.PointAtParameter(p, t))
      points.push_back(p);
  }
}

bool NearestIntersectionToPoint(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref) {
  CFRect extents1;
  CFRect extents2;
  first.GetExtents(extents1);
  second.GetExtents(extents2);
  // Objects whose extents do not meet cannot cross, which spares the costlier search. On this and
  // the next false return, result is left untouched.
  if (!extents1.Intersects(extents2))
    return false;
  std::vector<double> params1;
  std::vector<double> params2;
  if (IntersectObjects(first, second, params1, params2) == 0)
    return false;
  std::vector<CFPoint> points;
  // The points are computed from the first object alone; params2 is needed only to complete the
  // call.
  PointsAtParameters(points, first, params1);
  result = NearestArrayPoint(ref, points);
  return true;
}

int CutObjectWithPolygon(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                         std::span<const CFPoint> polygon, CDrawObject& object) {
  // Whatever the two pointers held is deleted before the object is read, so the object must not be
  // owned by either of them.
  first.reset();
  second.reset();
  // With no crossing these stay infinite and fail the range test below, so that case needs no
  // check of its own.
  double lowest = HUGE_VAL;
  double highest = -HUGE_VAL;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last corner to the first: with 4 corners, i = 3 gives the edge from 3
    // to 0. An empty polygon never enters the loop.
    CLine edge(polygon[i], polygon[(i + 1) % n]);
    std::vector<double> onObject;
    std::vector<double> onEdge;
    IntersectObjects(object, edge, onObject, onEdge);
    for (const double t : onObject) {
      lowest = std::min(lowest, t);
      highest = std::max(highest, t);
    }
  }
  // Only the outermost crossings matter. Crossings at 0.2, 0.5 and 0.7 give a cut from 0.2 to 0.7,
  // even if the object leaves the polygon in between. A crossing at 0.00005 refuses the whole cut,
  // as it would leave almost nothing as an outer piece.
  if (!(lowest > kCutEndTolerance && lowest < 1.0 - kCutEndTolerance && highest > kCutEndTolerance &&
        highest < 1.0 - kCutEndTolerance))
    return 0;

  CDrawObjectArray pieces;
  // A single crossing at 0.5 passes the range test with lowest equal to highest, so the piece
  // count is checked as well. Anything but three pieces returns 0, and the array disposes of what
  // was made.
  if (object.SplitAtParameters(pieces, {lowest, highest}) != 3 || pieces.GetSize() != 3)
    return 0;
  first = pieces.Detach(0);
  second = pieces.Detach(1);  // the third piece, now at index 1; the middle one goes with the array
  for (CDrawObject* piece : {first.get(), second.get()}) {
    if (piece == nullptr)
      continue;
    piece->SetColorIndex(object.GetColorIndex());
    piece->SetLayer(object.GetLayer());
    piece->SetWidth(object.GetWidth());
    piece->SetLineType(object.GetDrawLineType());
  }
  return 1;
}
