// The overrides beziers and parabolas share: device points, hit tests,
// extents and lengths from samples, end direction and extension.
#include "entities/CSampledCurve.h"

#include "display/CWorldDC.h"
#include "entities/PowerBasisCurves.h"

namespace {

// Implements the drawing, hit test, extents and extension operations once for several curve
// classes. A derived class supplies its checked control points, its sample count for distances and
// a way to clone a parameter range; the shared helpers do the sampling through the object itself.
constexpr int kSampledDeviceSegments = 5;
constexpr int kSampledCrossingSegments = 10;

}  // namespace

void CSampledCurve::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                    int& step) const {
  if (dc == nullptr)
    return;
  std::vector<CFPoint> polyline;
  // Sampled with the identity matrix because t is handed on separately below; using it here as
  // well would apply it twice.
  GetPolylineXf(polyline, GetIdentityMatrix(), kSampledDeviceSegments);
  // Subtracting the mapped origin cancels the view's offset and leaves the scale: at 0.5 world
  // units per pixel, a step of 10 gives 5.
  const double worldStep = dc->DeviceToWorld(POINT{step, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
  AppendDevicePointsAlongPolyline(polyline, t, dc->GetView(), worldStep, points);
}

double CSampledCurve::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  // Too few vertices raise here, before any sampling.
  (void)CheckedControlPoints();
  return SampledCurveDistance(*this, DistanceSamples(), p, nearest);
}

bool CSampledCurve::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  return SampledCurveCrossesRect(*this, kSampledCrossingSegments, t, r);
}

int CSampledCurve::GetPolyline(std::vector<CFPoint>& points, int option) const {
  return GetPolylineXf(points, GetIdentityMatrix(), option);
}

void CSampledCurve::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  r = SampledCurveExtents(*this, t);
  // The box is kept for the identity alone, since a box made under another transform would be
  // wrong for later callers.
  if (t.IsIdentity())
    ExtentsCache() = r;
}

double CSampledCurve::GetLengthXf(const CFTransform& t) const {
  return ControlPolygonLength(CheckedControlPoints(), t);
}

bool CSampledCurve::GetEndDirection(CFPoint& direction) const {
  CurveEndDirection(*this, direction);
  return true;
}

std::unique_ptr<CDrawObject> CSampledCurve::ExtendStart(double parameter) const {
  // A parameter past the other end is handed over: 1.25 goes to ExtendEnd, which clones 0 to 1.25.
  // The two cannot call each other endlessly, as each passes on just what the other handles
  // itself.
  if (parameter > 1.0)
    return ExtendEnd(parameter);
  if (parameter < 0.0)
    return CloneBetween(parameter, 1.0);
  return Clone();
}

std::unique_ptr<CDrawObject> CSampledCurve::ExtendEnd(double parameter) const {
  if (parameter < 0.0)
    return ExtendStart(parameter);
  if (parameter > 1.0)
    return CloneBetween(0.0, parameter);
  return Clone();
}
