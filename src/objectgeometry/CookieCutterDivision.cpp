// The cookie cutter's choice and sorting of the objects it cuts.
#include "objectgeometry/CookieCutterDivision.h"

#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/FillBoundary.h"
#include "geometry/CFRect.h"
#include "objectgeometry/CookieCutting.h"
#include "objectgeometry/ObjectArrays.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// A candidate closer than this to a boundary object is the boundary itself.
constexpr double kCoincidentTolerance = 0.0001;
// Fills and hatches of less area have nothing to cut.
constexpr double kMinCutArea = 0.00001;
// Explosions of nested placements stop this deep.
constexpr int kMaxExplodeDepth = 16;

using namespace EntityType;

// These kinds go to the cut as clones of themselves, while the kinds in the next table are taken
// apart first and their pieces sorted one by one. A complex curve is in this table, so it is cut
// whole although TouchesAt explodes it for its test.
constexpr std::array kLineWorkKinds{kLine, kArc, kBezier, kCircle, kComplexCurve, kEllipse, kParabola, kEllipticalArc};
constexpr std::array kExplodedKinds{kLinearDimension, kAngularDimension, kRadialDimension, kDiameterDimension,
                                    kLeader, kComponentPlacement, kTextLine};

bool IsIn(int type, std::span<const int> kinds) {
  return std::ranges::find(kinds, type) != kinds.end();
}

// The surface triangle test comes before the type code, so such an object takes the exploding
// route whatever its code is. Areas must exceed kMinCutArea: a fill of exactly 0.00001 is refused.
bool IsDirectlyCuttable(const CDrawObject& object) {
  if (object.IsSurfaceTriangle())
    return false;
  const int type = object.GetTypeCode();
  if (IsIn(type, kLineWorkKinds))
    return true;
  if (type == kFill)
    return object.GetArea() > kMinCutArea;
  if (type == kHatch) {
    // A hatch whose pattern is named *UNKNOWN, in upper or lower case, fails here and is in no
    // other accepted kind, so it is no candidate at all and stays as it is.
    const auto* hatch = dynamic_cast<const CHatch*>(&object);
    return hatch && hatch->GetPatternName().compare(QStringLiteral("*UNKNOWN"), Qt::CaseInsensitive) != 0 &&
           object.GetArea() > kMinCutArea;
  }
  return false;
}

bool IsExplodedForCutting(const CDrawObject& object) {
  return object.IsSurfaceTriangle() || IsIn(object.GetTypeCode(), kExplodedKinds);
}

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line o-a the
// point b lies, and zero means on it. For (0,0), (2,0), (1,1) it is 2*1 - 0*1 = 2.
double Cross(CFPoint o, CFPoint a, CFPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Compares with the box of a-b only, so the answer holds just for a point already known to be on
// the line through a and b. SegmentsCross asks it after finding a zero cross product.
bool OnSegment(CFPoint a, CFPoint b, CFPoint p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// The segments a-b and c-d meet, touching included.
bool SegmentsCross(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
  // Each segment's ends must lie on opposite sides of the other's line. For (0,0)-(2,2) against
  // (0,2)-(2,0) the values are -4, 4, 4 and -4, so they cross.
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // A zero means an end lies on the other line, compared exactly and without a tolerance.
  // Overlapping segments on one line give four zeros and are caught here, since an end of one
  // falls within the other.
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
         (d4 == 0 && OnSegment(a, b, d));
}

bool SegmentCrossesBoundary(const std::vector<BoundarySegment>& segments, CFPoint a, CFPoint b) {
  const CFRect box(a, b);
  for (const BoundarySegment& s : segments) {
    // Skips segments whose box is apart from that of a-b before the costlier test. The comparisons
    // are strict, so boxes that just touch go on to it, and min and max on top and bottom make the
    // order of those two irrelevant.
    if (std::max(s.first.x, s.second.x) < box.left || std::min(s.first.x, s.second.x) > box.right ||
        std::max(s.first.y, s.second.y) < std::min(box.top, box.bottom) ||
        std::min(s.first.y, s.second.y) > std::max(box.top, box.bottom))
      continue;
    if (SegmentsCross(a, b, s.first, s.second))
      return true;
  }
  return false;
}

bool TouchesAt(CDrawObject& object, const std::vector<BoundarySegment>& segments, int depth) {
  const int type = object.GetTypeCode();
  // No outline is tested for areas: they count as touching, and the area cut later finds what
  // falls on each side. DivideByCookieCutter and Classify compare extents before they call this.
  if (type == kFill || type == kHatch)
    return true;
  if (type == kLine) {
    const CFPoint a = object.StartPoint();
    const CFPoint b = object.EndPoint();
    // The end tests are needed for a line wholly inside, which crosses no boundary segment.
    return PointInSegmentBoundary(segments, a) || PointInSegmentBoundary(segments, b) ||
           SegmentCrossesBoundary(segments, a, b);
  }
  // The first touching piece settles the answer, and the pieces are deleted on return. If the
  // explosion gives none, or the depth limit is reached, the object is judged by its polyline or
  // extents below.
  if ((type == kComplexCurve || IsExplodedForCutting(object)) && object.CanExplode() && depth < kMaxExplodeDepth) {
    CDrawObjectArray pieces;
    object.Explode(pieces);
    for (const std::unique_ptr<CDrawObject>& piece : pieces)
      if (TouchesAt(*piece, segments, depth + 1))
        return true;
    if (!pieces.IsEmpty())
      return false;
  }
  std::vector<CFPoint> points;
  if (object.GetPolyline(points, 0) > 0 && points.size() > 1) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (PointInSegmentBoundary(segments, points[i]))
        return true;
      if (i > 0 && SegmentCrossesBoundary(segments, points[i - 1], points[i]))
        return true;
    }
    return false;
  }
  // Without a usable polyline the extents rectangle stands in for the object. The modulo closes
  // it: after corner 3 comes corner 0.
  const CFRect r = object.Extents();
  const std::array<CFPoint, 4> corners{CFPoint(r.left, r.top), CFPoint(r.right, r.top), CFPoint(r.right, r.bottom),
                                       CFPoint(r.left, r.bottom)};
  for (std::size_t i = 0; i < corners.size(); ++i)
    if (PointInSegmentBoundary(segments, corners[i]) ||
        SegmentCrossesBoundary(segments, corners[i], corners[(i + 1) % corners.size()]))
      return true;
  return false;
}

// Carried through the recursion of Classify. It holds references, so the cutter box, segments and
// lists must outlive it; toCut collects clones still to be cut, out the finished objects.
struct Sorting {
  const CFRect& cutterBox;
  const std::vector<BoundarySegment>& segments;
  CDrawObjectArray& toCut;
  CookieCutterDivision& out;
};

// The top level is known to touch; exploded pieces are tested again.
void Classify(CDrawObject& object, Sorting& sorting, int depth) {
  // A piece apart from the cutter still has to be kept, because its exploded parent is replaced as
  // a whole; so it goes to the outside list.
  if (depth > 0 && (!object.Extents().Intersects(sorting.cutterBox) || !TouchesAt(object, sorting.segments, 0))) {
    sorting.out.outside.Add(object.Clone());
    return;
  }
  if (IsDirectlyCuttable(object)) {
    const CBoundedAreaObject* area = object.AsBoundedArea();
    if (area && area->HasSeveralOuterLoops())
      area->SplitByOuterLoops(sorting.toCut);
    else
      sorting.toCut.Add(object.Clone());
    return;
  }
  if (object.GetTypeCode() == kPoint) {
    sorting.out.inside.Add(object.Clone());
    return;
  }
  if (!IsExplodedForCutting(object) || !object.CanExplode() || depth >= kMaxExplodeDepth)
    return;
  const CFRect r = object.Extents();
  const std::array<CFPoint, 4> corners{CFPoint(r.left, r.top), CFPoint(r.right, r.top), CFPoint(r.right, r.bottom),
                                       CFPoint(r.left, r.bottom)};
  // Something wholly within by its corners, such as a text line, stays one object instead of being
  // exploded.
  if (std::ranges::all_of(corners, [&](CFPoint p) { return PointInSegmentBoundary(sorting.segments, p); })) {
    sorting.out.inside.Add(object.Clone());
    return;
  }
  CDrawObjectArray pieces;
  object.Explode(pieces);
  // The pieces are deleted when this call ends, so each branch that keeps one stores a clone.
  for (const std::unique_ptr<CDrawObject>& piece : pieces)
    Classify(*piece, sorting, depth + 1);
}

}  // namespace

bool IsCookieCutterCandidate(const CDrawObject& object) {
  return IsDirectlyCuttable(object) || IsExplodedForCutting(object) || object.GetTypeCode() == kPoint;
}

bool TouchesCookieBoundary(CDrawObject& object, const std::vector<BoundarySegment>& segments) {
  return TouchesAt(object, segments, 0);
}

// Results are added to whatever out already holds. The candidates themselves are not changed:
// touched borrows their pointers, and the sorting works on clones.
void DivideByCookieCutter(const CBoundedAreaObject& cutter, const CDrawObjectPtrArray& boundary,
                          const CDrawObjectPtrArray& candidates, CookieCutterDivision& out) {
  std::vector<BoundarySegment> segments;
  GetBoundarySegments(cutter.Boundary().Objects(), segments);
  const CFRect cutterBox = cutter.Extents();
  CDrawObjectArray toCut;
  Sorting sorting{cutterBox, segments, toCut, out};
  for (CDrawObject* object : candidates) {
    if (object->IsErased() || !IsCookieCutterCandidate(*object))
      continue;
    int index = -1;
    // Keeps the objects that form the outline from being cut by themselves.
    if (FindCoincidentObject(&index, object, boundary, kCoincidentTolerance))
      continue;
    if (!object->Extents().Intersects(cutterBox) || !TouchesAt(*object, segments, 0))
      continue;
    out.touched.Add(object);
    Classify(*object, sorting, 0);
  }
  int abort = 0;
  // Takes out of toCut what it divides, so the loop after it must follow this call to find just
  // the leftovers.
  CookieCutObjects(toCut, cutter, segments, out.outside, out.inside, abort);
  // What the cut left alone (on the outline) stays whole in the drawing.
  for (qsizetype i = 0; i < toCut.GetSize(); ++i)
    out.outside.Add(toCut.GetAt(i)->Clone());
  // A cancelled cut leaves touched filled while both result lists are empty, so a caller must
  // check cancelled before replacing the touched objects.
  if (abort != 0) {
    out.cancelled = true;
    out.inside.DeleteAll();
    out.outside.DeleteAll();
  }
}
