/*
 * Holds the arithmetic between tablet and drawing, with no state of its own. ComputeAlignment
 * yields the origins, angle and scale that TabletToWorld applies in trace mode; otherwise
 * TabletToWorld stretches the active area, or the whole tablet, over the view.
 */
#include "settings/digitizer/TabletAlignment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSamePointTolerance = 0.001;
constexpr std::int32_t kDefaultResolution = 1000;
constexpr std::int32_t kFixedHalf = 0x8000;
constexpr double kCentimetresPerInch = 2.54;

}  // namespace

CFPoint TabletToWorld(const CFPoint& tablet, const TabletMapping& mapping) {
  if (mapping.traceMode) {
    const TabletAlignment& a = mapping.alignment;
    const double x = mapping.traceScale * (tablet.x + a.tabletOrigin.x);
    const double y = mapping.traceScale * (tablet.y + a.tabletOrigin.y);
    const double c = std::cos(a.angle);
    const double s = std::sin(a.angle);
    return {a.drawingOrigin.x + c * x - s * y, a.drawingOrigin.y + s * x + c * y};
  }
  const CFRect& source = mapping.activeArea.IsEmpty() ? mapping.tabletRect : mapping.activeArea;
  if (source.Width() <= 0.0 || source.Height() <= 0.0)
    return mapping.viewRect.GetMin();
  const CFRect& target = mapping.viewRect;
  // One factor for both axes keeps shapes undistorted, and the larger one lets the tablet reach
  // the whole view. A 10 by 10 source on a 40 by 20 view gives k = 4, so the upper half of the
  // tablet points above the view.
  const double k = std::max(target.Width() / source.Width(), target.Height() / source.Height());
  return {target.left + k * (tablet.x - source.left), target.bottom + k * (tablet.y - source.bottom)};
}

TabletRoute RouteTabletPoint(const CFRect& activeArea, const CFPoint& tablet) {
  if (activeArea.IsEmpty() || activeArea.PtInRect(tablet))
    return TabletRoute::kPointing;
  return TabletRoute::kMenus;
}

AlignmentResult ComputeAlignment(const CFPoint& t1, const CFPoint& t2, const CFPoint& d1, const CFPoint& d2) {
  AlignmentResult result;
  const double aT = PointAngle(t1, t2);
  const double aD = PointAngle(d1, d2);
  double dT = std::hypot(t2.x - t1.x, t2.y - t1.y);
  const double dD = std::hypot(d2.x - d1.x, d2.y - d1.y);
  // With equal distances the scale below becomes 1, and the division by a tiny dT is avoided.
  if (std::fabs(dT) < kSamePointTolerance) {
    result.registered = false;
    dT = dD;
  }
  // Both points of either pair together: nothing to scale by.
  result.traceScale = dT > 0.0 ? dD / dT : 1.0;
  result.alignment.angle = aD - aT;
  // The negated first point makes t1 land exactly on d1. With t1 (1,1), t2 (3,1), d1 (0,0) and d2
  // (10,0) the scale is 10 / 2 = 5, and t2 maps to 5 * (3 - 1) = 10 across, which is d2.
  result.alignment.tabletOrigin = CFPoint(-t1.x, -t1.y);
  result.alignment.drawingOrigin = d1;
  return result;
}

bool ResolutionFromFixed(std::int32_t fixed, std::int32_t& resolution) {
  if (fixed <= 0) {
    resolution = kDefaultResolution;
    return false;
  }
  if (fixed > kFixedHalf) {
    // 0x03E8C000 is 1000.75 and gives 1001; 0x03E88000 is exactly 1000.5 and stays 1000.
    resolution = fixed >> 16;
    if ((fixed & 0xFFFF) > kFixedHalf)
      ++resolution;
    if (resolution <= 0)
      resolution = 1;
  } else {
    resolution = fixed;
  }
  return true;
}

CFRect TabletRectInches(std::int32_t extentX, std::int32_t extentY, std::int32_t resolution,
                        bool centimetres) {
  if (resolution <= 0)
    resolution = kDefaultResolution;
  double width = double(extentX) / resolution;
  double height = double(extentY) / resolution;
  // The resolution was per centimetre: 25400 counts at 1000 give 25.4 cm, thus 10 inches.
  if (centimetres) {
    width /= kCentimetresPerInch;
    height /= kCentimetresPerInch;
  }
  return CFRect(0.0, 0.0, width, height);
}
