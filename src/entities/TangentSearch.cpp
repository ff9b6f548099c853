// The numerical search for the point of a curve touched by a tangent from a given point,
// over the curve's own 0..1 parameter.
#include "entities/TangentSearch.h"

#include "entities/CDrawObject.h"

#include <algorithm>
#include <cmath>

namespace {

// A tangent measure (1 - |cos|) this small counts as touching.
constexpr double kTangentSearchTolerance = 0.001;
constexpr double kTangentSearchMinStep = 0.000001;
// The measure of a parameter without a direction.
constexpr double kTangentNoMeasure = 3.4028235e38;
constexpr int kTangentSamplesPerScan = 5;

}  // namespace

bool RefineTangentParameter(CFPoint* point, double* param, CFPoint p, const CDrawObject* curve, double t0,
                            double t1) {
  *param = 0.0;
  *point = CFPoint(0.0, 0.0);
  double step = (t1 - t0) / kTangentSamplesPerScan;
  double t = 0.0;
  CFPoint at;
  if (!curve->ScanPerpendicularParameter(p, t0, t1, step, t, at))
    return false;
  double m = std::fabs(curve->PerpendicularityAt(p, t));
  if (m >= kTangentNoMeasure || t <= 0.0 || t >= 1.0)
    return false;
  while (m > kTangentSearchTolerance) {
    // Two steps around the best sample, kept on the object in either direction.
    const double lo = std::clamp(t - step, 0.0, 1.0);
    const double hi = std::clamp(t + step, 0.0, 1.0);
    step = (hi - lo) / kTangentSamplesPerScan;
    double next = t;
    if (curve->ScanPerpendicularParameter(p, lo, hi, step, next, at)) {
      t = next;
      m = std::fabs(curve->PerpendicularityAt(p, t));
    } else {
      m = 0.0;
    }
    if (m >= kTangentSearchTolerance && (std::fabs(step) < kTangentSearchMinStep || t < 0.0 || t > 1.0))
      return false;
  }
  if (!curve->PointAtParameter(*point, t))
    return false;
  *param = t;
  return true;
}

bool TangentFromPointToCurve(CFPoint* point, double* param, CFPoint p, const CDrawObject* curve,
                             CFPoint ref) {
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
