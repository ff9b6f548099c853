// Circle and arc primitives on drawing objects.
#include "entities/ArcObjectPrimitives.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/ArcPrimitives.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <utility>

namespace {

// Distances along an arc below this mean its start.
constexpr double kZeroDistance = 0.000001;

}  // namespace

// Takes vertex 0 as the centre and leaves the work to the overload for plain points.
double CircleParameterOfPoint(const CDrawObject& circle, CFPoint p) {
  CFPoint centre = circle.Vertex(0);
  return CircleParameterOfPoint(centre, p);
}

double ArcTangentLength(CDrawObject* arc) {
  if (arc == nullptr || arc->GetTypeCode() != EntityType::kArc)
    return -1.0;
  CFPoint centre;
  CFPoint start;
  CFPoint end;
  arc->GetCenter(centre);
  start = arc->Vertex(0);
  end = arc->Vertex(2);
  // For radius 10 and a quarter turn the result is 10 * tan 45 = 10.
  return ArcTangentLength(centre, PointDistance(centre, start), start, end);
}

void ArcToCircle(std::unique_ptr<CDrawObject>& slot) {
  if (!slot || slot->GetTypeCode() != EntityType::kArc)
    return;
  // The circle is created before the slot is touched, so a failure leaves the arc in place.
  std::unique_ptr<CDrawObject> circle = CreateDrawObject(EntityType::kCircle);
  if (!circle)
    return;
  CFPoint centre;
  CFPoint onCircle;
  slot->GetCenter(centre);
  onCircle = slot->Vertex(1);
  circle->SetVertex(0, centre);
  circle->SetVertex(1, onCircle);
  // This destroys the arc, so pointers to it are invalid afterwards.
  slot = std::move(circle);
}

void ExtendLineBothEnds(CDrawObject* object, double d) {
  if (object == nullptr || object->GetTypeCode() != EntityType::kLine)
    return;
  CFPoint start = object->Vertex(0);
  CFPoint end = object->Vertex(1);
  // Found once, before either end moves. A line from 0 to 10 becomes -2 to 12 with d = 2, and 2 to
  // 8 with d = -2.
  const CFPoint step = MultiplyPoint(UnitVector(end - start), d);
  object->SetVertex(0, start - step);
  object->SetVertex(1, end + step);
}

CFPoint ArcPointAtDistance(CDrawObject* object, double d) {
  CFPoint p;
  if (object == nullptr || object->GetTypeCode() != EntityType::kArc)
    return p;
  const double length = std::fabs(object->GetLength());
  // A negative distance also gives the start. An arc of zero length ends in one of the first two
  // branches, so the division never sees zero.
  if (d < kZeroDistance)
    object->GetStartPoint(p);
  else if (d >= length)
    object->GetEndPoint(p);
  else
    object->PointAtParameter(p, d / length);
  return p;
}

bool MidPointOnObjectBetween(CDrawObject* object, CFPoint& mid, CFPoint p1, CFPoint p2) {
  if (object == nullptr)
    return false;
  double t1 = 0.0;
  double t2 = 0.0;
  // If either parameter cannot be found, mid keeps its old value.
  if (!object->GetParameterAtPoint(t1, p1) || !object->GetParameterAtPoint(t2, p2))
    return false;
  if (t2 < t1)
    std::swap(t1, t2);
  return object->PointAtParameter(mid, (t1 + t2) / 2.0);
}
