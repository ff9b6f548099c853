// The chord-based overrides ellipses and elliptical arcs share.
#include "entities/CEllipticCurve.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CEllipse.h"

namespace {

// These counts are fixed, so the gap between chord and curve grows with the curve's size. On a
// nearly full circular arc, 10 chords miss the curve by up to about 5 percent of the radius, 36 by
// about 0.4 percent.
constexpr int kEllipticCrossingChords = 10;
constexpr int kEllipticDeviceChords = 12;
constexpr int kEllipticDistanceChords = 32;
constexpr int kEllipticExtentsChords = 36;

}  // namespace

void CEllipticCurve::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  // The vertex count is checked first because the code below reads vertices by index.
  if (dc == nullptr || !IsVisibleInDC(dc) || GetVertexCount() < CurveVertexCount())
    return;
  if (!UsesLineTypePattern(dc) || GetSettingValues()->DisableLT != 0)
    DrawChords(dc, t);
  else
    DrawLineTyped(dc, t);
  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);
  // Marks are placed on the stored vertices without applying t, so they would only match the drawn
  // curve under the identity.
  if (markOption != 0 && t.IsIdentity()) {
    for (int i = FirstCurveVertex(); i < CurveVertexCount(); ++i)
      dc->DrawCrossMark(Vertex(i), GetDrawErase());
  }
}

void CEllipticCurve::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                     int& step) const {
  if (dc == nullptr)
    return;
  std::vector<CFPoint> polyline;
  GetPolyline(polyline, kEllipticDeviceChords);
  // Subtracting the converted zero point cancels the view's origin and leaves a pure length in
  // world units. The polyline is still untransformed here; t is applied when the device points are
  // appended.
  const double worldStep = dc->DeviceToWorld(POINT{step, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
  AppendDevicePointsAlongPolyline(polyline, t, dc->GetView(), worldStep, points);
}

double CEllipticCurve::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  std::vector<CFPoint> polyline;
  GetPolylineXf(polyline, GetIdentityMatrix(), kEllipticDistanceChords);
  return ChordDistanceToPoint(polyline, Vertex(FirstCurveVertex()), p, nearest);
}

bool CEllipticCurve::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  std::vector<CFPoint> polyline;
  GetPolylineXf(polyline, t, kEllipticCrossingChords);
  return PolylineCrossesRect(polyline, r);
}

int CEllipticCurve::GetPolyline(std::vector<CFPoint>& points, int segments) const {
  return GetPolylineXf(points, GetIdentityMatrix(), segments);
}

void CEllipticCurve::ChordExtentsXf(CFRect& r, const CFTransform& t, int firstVertex, int secondVertex) const {
  if (GetCachedExtents(r, t))
    return;
  std::vector<CFPoint> polyline;
  GetPolylineXf(polyline, t, kEllipticExtentsChords);
  CFRect box;
  if (!polyline.empty()) {
    CFPoint a = Vertex(firstVertex);
    CFPoint b = Vertex(secondVertex);
    TransformPoint(a, a, t);
    TransformPoint(b, b, t);
    box = CFRect(a, b);
    for (const CFPoint& p : polyline)
      box.ExtendTo(p);
  }
  r = box;
  // The cache has no record of a transform, so a box computed under any other t must not be stored
  // there.
  if (t.IsIdentity())
    ExtentsCache() = box;
}
