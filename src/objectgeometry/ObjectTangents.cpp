// Tangent points on drawing objects seen from a point: circles and arcs in closed form,
// other curves by a numerical search over the object's parameter.
#include "objectgeometry/ObjectTangents.h"

#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/EntityTypeCodes.h"
#include "geometry/CircleConstructions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {


// A tangent measure (1 - |cos|) this small counts as touching.
constexpr double kTangentTolerance = 0.001;
constexpr double kMinStep = 0.000001;
// The measure of a parameter without a direction.
constexpr double kNoMeasure = 3.4028235e38;
constexpr int kSamplesPerScan = 5;

}  // namespace

bool RefineTangentParameter(CFPoint* point, double* param, CFPoint p, CDrawObject* curve, double t0, double t1) {
  *param = 0.0;
  *point = CFPoint(0.0, 0.0);
  double step = (t1 - t0) / kSamplesPerScan;
  double t = 0.0;
  CFPoint at;
  if (!curve->ScanPerpendicularParameter(p, t0, t1, step, t, at))
    return false;
  double m = std::fabs(curve->PerpendicularityAt(p, t));
  if (m >= kNoMeasure || t <= 0.0 || t >= 1.0)
    return false;
  while (m > kTangentTolerance) {
    // Two steps around the best sample, kept on the object in either direction.
    const double lo = std::clamp(t - step, 0.0, 1.0);
    const double hi = std::clamp(t + step, 0.0, 1.0);
    step = (hi - lo) / kSamplesPerScan;
    double next = t;
    if (curve->ScanPerpendicularParameter(p, lo, hi, step, next, at)) {
      t = next;
      m = std::fabs(curve->PerpendicularityAt(p, t));
    } else {
      m = 0.0;
    }
    if (m >= kTangentTolerance && (std::fabs(step) < kMinStep || t < 0.0 || t > 1.0))
      return false;
  }
  if (!curve->PointAtParameter(*point, t))
    return false;
  *param = t;
  return true;
}

bool TangentFromPointToCurve(CFPoint* point, double* param, CFPoint p, CDrawObject* curve, CFPoint ref) {
  CFPoint forward;
  CFPoint backward;
  double tForward = 0.0;
  double tBackward = 0.0;
  const bool haveForward = RefineTangentParameter(&forward, &tForward, p, curve, 0.0, 1.0);
  const bool haveBackward = RefineTangentParameter(&backward, &tBackward, p, curve, 1.0, 0.0);
  if (!haveForward && !haveBackward)
    return false;
  const bool takeForward =
      haveForward && (!haveBackward || PointDistance(ref, forward) < PointDistance(ref, backward));
  *point = takeForward ? forward : backward;
  *param = takeForward ? tForward : tBackward;
  return true;
}

bool TangentPointOnObject(CFPoint* point, double* param, CFPoint p, CDrawObject* object, CFPoint ref) {
  *param = 0.0;
  *point = CFPoint(0.0, 0.0);
  if (object == nullptr)
    return false;
  switch (object->GetTypeCode()) {
  case EntityType::kCircle: {
    CFPoint centre;
    CFPoint onCircle;
    object->GetVertex(centre, 0);
    object->GetVertex(onCircle, 1);
    TangentPointFromPoint(*point, centre, onCircle, p, onCircle);
    object->GetParameterAtPoint(*param, *point);
    return true;
  }
  case EntityType::kArc: {
    CFPoint v[3];
    for (int i = 0; i < 3; ++i)
      object->GetVertex(v[i], i);
    CFPoint centre;
    double radius = 0.0;
    CArc work;
    if (work.CircleFrom3Points(v[0], v[1], v[2], centre, radius) != 0)
      return false;
    TangentPointFromPoint(*point, centre, v[1], p, v[0]);
    object->GetParameterAtPoint(*param, *point);
    return true;
  }
  case EntityType::kLine:
    return false;
  case EntityType::kComplexCurve: {
    auto* curve = dynamic_cast<CComplexCurve*>(object);
    if (curve == nullptr || object->IsBulgePolyline())
      return false;
    const int count = curve->GetSegmentCount();
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
      CFPoint nearest;
      const double d = curve->GetSegment(i)->DistanceToPoint(p, nearest);
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    if (best < 0)
      return false;
    std::unique_ptr<CDrawObject> copy = curve->GetSegment(best)->Clone();
    double t = 0.0;
    const bool found = TangentFromPointToCurve(point, &t, p, copy.get(), ref);
    if (!found)
      t = 0.0;
    *param = (double(best) + t) / double(object->GetVertexCount() - 1);
    return found;
  }
  default:
    return TangentFromPointToCurve(point, param, p, object, ref);
  }
}
