// The intersection snap's candidate tracker and its crossing search.
#include "objectgeometry/IntersectionSnap.h"

#include "entities/ArcObjectPrimitives.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/ObjectArrays.h"
#include "objectgeometry/ObjectIntersections.h"
#include "objectgeometry/ObjectOrder.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The near-cursor test grows an object's extents by this many pick tolerances.
constexpr double kNearExtentsFactor = 1.25;

// A computed point may hold NaN or infinity even when a crossing was reported, so results are
// checked before they reach a caller.
bool IsFinite(CFPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The line when one of the two is a line, else null.
CDrawObject* LineOf(CDrawObject& a, CDrawObject& b) {
  if (a.GetTypeCode() == EntityType::kLine)
    return &a;
  return b.GetTypeCode() == EntityType::kLine ? &b : nullptr;
}

bool IsCircle(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kCircle;
}

// A line touching a circle, or two circles touching from outside.
bool TouchingPoint(CFPoint& result, CDrawObject& first, CDrawObject& second) {
  // Vertex 0 is a circle's centre but a line's start. The line is looked for in the first object
  // only; IntersectionSnapPoint puts it there beforehand.
  const CFPoint c1 = first.Vertex(0);
  const CFPoint c2 = second.Vertex(0);
  if (first.GetTypeCode() == EntityType::kLine && IsCircle(second)) {
    CFPoint foot;
    const CFPoint a = first.Vertex(0);
    const CFPoint b = first.Vertex(1);
    // A line of zero length has no direction to drop a perpendicular on.
    if (PointDistance(a, b) == 0.0 || !PerpendicularFoot(foot, a, b, c2))
      return false;
    const double radius = PointDistance(c2, second.Vertex(1));
    if (std::fabs(radius - PointDistance(c2, foot)) >= kTouchTolerance)
      return false;
    result = foot;
    return true;
  }
  if (IsCircle(first) && IsCircle(second)) {
    const double r1 = PointDistance(c1, first.Vertex(1));
    const double r2 = PointDistance(c2, second.Vertex(1));
    // Circles touch from outside when their centres are as far apart as the radii together. With
    // centres (0,0) and (5,0) and radii 2 and 3, d is 5 and the point is 2/5 of the way, at (2,0).
    // Concentric circles are refused, which also keeps d from being a zero divisor.
    const double d = PointDistance(c1, c2);
    if (d == 0.0 || std::fabs(d - (r1 + r2)) >= kTouchTolerance)
      return false;
    // Along the centre line, where the two circles meet.
    result = c1 + MultiplyPoint(c2 - c1, r1 / d);
    return true;
  }
  return false;
}

// A coarse test on the bounding box: a cursor in the middle of a big circle passes, and its
// distance to the curve is weighed later. A tolerance of 4 grows the box by 5.
bool IsNearCursor(const CDrawObject& object, const CFTransform& transform, CFPoint cursor,
                  double pickTolerance) {
  CFRect extents;
  object.GetExtentsXf(extents, transform);
  extents.Inflate(kNearExtentsFactor * pickTolerance);
  return extents.PtInRect(cursor);
}

// The caller gets an object of its own in either case, and both callers check it for null before
// use.
std::unique_ptr<CDrawObject> CopyUnder(const CDrawObject& object, const CFTransform& transform) {
  return transform.IsIdentity() ? object.Clone() : object.CloneTransformed(transform);
}

// Whether the candidate, seen under its transform, crosses the first object.
bool CrossesUnder(const CDrawObject& candidate, const CFTransform& candidateTransform,
                  const CDrawObject& first, const CFTransform& firstTransform, CFPoint ref) {
  CFPoint crossing;
  // Without transforms the objects are tested directly, which saves two copies. The const_cast is
  // there because NearestIntersectionToPoint takes non-const references, so this relies on that
  // function leaving them unchanged.
  if (candidateTransform.IsIdentity() && firstTransform.IsIdentity())
    return NearestIntersectionToPoint(crossing, const_cast<CDrawObject&>(candidate),
                                      const_cast<CDrawObject&>(first), ref);
  std::unique_ptr<CDrawObject> a = CopyUnder(candidate, candidateTransform);
  std::unique_ptr<CDrawObject> b = CopyUnder(first, firstTransform);
  return a && b && NearestIntersectionToPoint(crossing, *a, *b, ref);
}

}  // namespace

bool IntersectNearest(CFPoint& result, CDrawObject& first, CDrawObject& second, CFPoint ref) {
  CFPoint p;
  if (!NearestIntersectionToPoint(p, first, second, ref) || !IsFinite(p))
    return false;
  result = p;
  return true;
}

// Goes from the strictest reading to the loosest: the objects as drawn, then lines extended, then
// arcs as full circles, then a near touch. Each step works on what the last one left, so the
// caller's objects may come back exchanged, lengthened or replaced, even on failure.
bool IntersectionSnapPoint(CFPoint& result, std::unique_ptr<CDrawObject>& first,
                           std::unique_ptr<CDrawObject>& second, CFPoint ref, double extendLength) {
  if (!first || !second)
    return false;
  // TouchingPoint expects a line in first place. Two lines are exchanged as well, which doesn't
  // matter for a crossing.
  if (second->GetTypeCode() == EntityType::kLine)
    std::swap(first, second);
  CFPoint p;
  bool found = IntersectNearest(p, *first, *second, ref);
  if (!found && LineOf(*first, *second) != nullptr && extendLength > 0.0) {
    ExtendLineBothEnds(first.get(), extendLength);
    ExtendLineBothEnds(second.get(), extendLength);
    found = IntersectNearest(p, *first, *second, ref);
  }
  // Arcs become circles only after the attempts on the arcs themselves have failed, so a crossing
  // on a drawn arc wins over one on the rest of its circle.
  if (!found && (first->GetTypeCode() == EntityType::kArc || second->GetTypeCode() == EntityType::kArc)) {
    ArcToCircle(first);
    ArcToCircle(second);
    found = IntersectNearest(p, *first, *second, ref);
  }
  // Catches a line that passes a circle by less than kTouchTolerance and so has no true crossing.
  if (!found)
    found = TouchingPoint(p, *first, *second);
  if (!found || !IsFinite(p))
    return false;
  result = p;
  return true;
}

// Keeps the two nearest candidates. With 3 and 7 held, an offer at 2 makes them 2 and 3, while one
// at 5 replaces the 7 if it crosses the first object. An object displaced from first place moves
// down without that crossing test. m_referencePoint has to be set before the first offer.
void SnapCandidatePair::Offer(CDrawObject* object, const CFTransform& transform, CFPoint point,
                              double distance) {
  if (distance < m_firstDistance) {
    if (m_secondDistance > m_firstDistance) {
      m_secondObject = m_firstObject;
      m_secondTransform = m_firstTransform;
      m_secondPoint = m_firstPoint;
      m_secondDistance = m_firstDistance;
    }
    m_firstObject = object;
    m_firstTransform = transform;
    m_firstPoint = point;
    m_firstDistance = distance;
    return;
  }
  // Written as a negated comparison so that a NaN distance is turned away as well.
  if (!(distance < m_secondDistance))
    return;
  if (m_firstDistance > m_secondDistance) {
    m_firstObject = m_secondObject;
    m_firstTransform = m_secondTransform;
    m_firstPoint = m_secondPoint;
    m_firstDistance = m_secondDistance;
  }
  if (object == nullptr || m_firstObject == nullptr ||
      !CrossesUnder(*object, transform, *m_firstObject, m_firstTransform, m_referencePoint))
    return;
  m_secondObject = object;
  m_secondTransform = transform;
  m_secondPoint = point;
  m_secondDistance = distance;
}

// The other pair's first object goes in before its second, since a second place is granted only by
// crossing the first. This pair's own reference point is used for that test.
void SnapCandidatePair::Merge(const SnapCandidatePair& other) {
  if (other.m_firstObject != nullptr)
    Offer(other.m_firstObject, other.m_firstTransform, other.m_firstPoint, other.m_firstDistance);
  if (other.m_secondObject != nullptr)
    Offer(other.m_secondObject, other.m_secondTransform, other.m_secondPoint, other.m_secondDistance);
}

void OfferObject(CDrawObject* object, bool /*searchComponents*/, const CLayerTable* /*layers*/,
                 CFPoint cursor, SnapCandidatePair& pair, bool acceptAny) {
  // No entity places a component yet, so there are no members to search.
  if (object == nullptr || !(IsCurveObject(object) || acceptAny))
    return;
  // The object is offered with an identity transform, and a distance that is not finite keeps it
  // out of the ranking.
  CFPoint nearest;
  const double distance = object->DistanceToPoint(cursor, nearest);
  if (!std::isfinite(distance))
    return;
  pair.Offer(object, CFTransform(), nearest, distance);
}

// Offers the array as it stands: erased state, layer and closeness to the cursor are checked in
// OfferObjectFiltered, not on this path.
void OfferObjects(const CDrawObjectPtrArray& objects, bool searchComponents, const CLayerTable* layers,
                  CFPoint cursor, SnapCandidatePair& pair, bool acceptAny) {
  for (CDrawObject* object : objects)
    OfferObject(object, searchComponents, layers, cursor, pair, acceptAny);
}

// Runs the cheap tests before the distance is computed. The answer is the erase state of an erased
// object and 0 in all other cases, so it doesn't tell whether the object was offered.
int OfferObjectFiltered(bool searchComponents, double pickTolerance,
                        const std::function<bool(int layer)>& canSnapToLayer, CFPoint cursor,
                        CDrawObject* object, SnapCandidatePair& pair, bool acceptAny) {
  if (object == nullptr)
    return 0;
  if (object->IsErased())
    return object->GetEraseState();
  if (!IsNearCursor(*object, CFTransform(), cursor, pickTolerance))
    return 0;
  // An empty function means that no layer is excluded.
  if (canSnapToLayer && !canSnapToLayer(object->GetLayer()))
    return 0;
  OfferObject(object, searchComponents, nullptr, cursor, pair, acceptAny);
  return 0;
}

// Hands out copies, so a later search can lengthen lines or turn arcs into circles without
// touching the array. The outputs are emptied first and end up both filled or both null. The pair
// holds plain pointers into the array, which must not change during the search.
bool FindTwoObjectsNear(const CDrawObjectArray& objects, CFPoint cursor, double pickTolerance,
                        const std::function<bool(int layer)>& canSnapToLayer,
                        std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second) {
  first.reset();
  second.reset();
  SnapCandidatePair pair;
  pair.m_referencePoint = cursor;
  for (const std::unique_ptr<CDrawObject>& object : objects)
    OfferObjectFiltered(true, pickTolerance, canSnapToLayer, cursor, object.get(), pair, false);
  if (pair.m_firstObject == nullptr || pair.m_secondObject == nullptr)
    return false;
  first = CopyUnder(*pair.m_firstObject, pair.m_firstTransform);
  second = CopyUnder(*pair.m_secondObject, pair.m_secondTransform);
  if (!first || !second) {
    first.reset();
    second.reset();
    return false;
  }
  return true;
}
