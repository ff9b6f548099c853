// The auto-snap glyphs: one mark per candidate by its kind, drawn in
// exclusive-or so that drawing the same list again erases it, and the
// information texts of the nearest candidate.
#include "commands/CMouseInfo.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "display/CViewWorld.h"

#include <cmath>
#include <numbers>

namespace {

// DrawSnapPreview walks the candidate list once. For each entry it takes a style from StyleOf,
// fills the returned texts if the entry is the nearest, tests the display setting, and then
// strokes a shape in device pixels through Square, Circle or its own lines. Erasing relies on a
// second call stroking the same pixels, so the list, the nearest index, the tolerance, the flag,
// m_marker, the view and the display setting must be unchanged between the two calls.
constexpr int kCircleSegments = 24;

struct GlyphStyle {
  COLORREF color;
  int width;
  int size;
};

// The size is a half extent in pixels, so 5 gives a mark 10 pixels across. End points and
// quadrants have no case here and take the default colour.
GlyphStyle StyleOf(int kind) {
  switch (kind) {
    case kSnapObject: return {RGB(255, 0, 0), 2, 4};
    case kSnapMidPoint: return {ColorIndexToRGB(10), 1, 5};
    case kSnapIntersection: return {ColorIndexToRGB(12), 1, 5};
    case kSnapPerpendicular: return {ColorIndexToRGB(13), 2, 5};
    case kSnapTangent: return {ColorIndexToRGB(11), 1, 5};
    case kSnapPercent: return {ColorIndexToRGB(15), 1, 5};
    case kSnapCenter: return {ColorIndexToRGB(10), 1, 5};
    case kSnapTracking: return {ColorIndexToRGB(2), 1, 4};
    case kSnapLockedPoint: return {RGB(255, 0, 0), 3, 4};
    default: return {RGB(255, 197, 127), 1, 5};
  }
}

// The complement, so that the not-exclusive-or mix shows the colour itself
// over a black background.
COLORREF Complement(COLORREF c) {
  // Red (255, 0, 0) becomes a (0, 255, 255) pen. Mixed by not-exclusive-or with black, that pen
  // gives (255, 0, 0) again.
  return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

void Square(DeviceContext& dc, POINT d, int s) {
  dc.MoveTo(d.x - s, d.y - s);
  dc.LineTo(d.x + s, d.y - s);
  dc.LineTo(d.x + s, d.y + s);
  dc.LineTo(d.x - s, d.y + s);
  dc.LineTo(d.x - s, d.y - s);
}

void Circle(DeviceContext& dc, POINT d, int r) {
  dc.MoveTo(d.x + r, d.y);
  for (int i = 1; i <= kCircleSegments; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kCircleSegments;
    // Device y grows downwards, hence the minus sign. Each step turns 15 degrees, and the last one
    // rounds back to the starting point, which closes the ring.
    dc.LineTo(d.x + int(std::lround(r * std::cos(a))), d.y - int(std::lround(r * std::sin(a))));
  }
}

}  // namespace

CMouseInfo::SnapInfoText CMouseInfo::DrawSnapPreview(DeviceContext& dc, const CViewWorld& view,
                                                     const std::vector<CSnapPoint>& list, int nearest,
                                                     double tolerance, bool stickyOrNodes) const {
  SnapInfoText info;
  const int showSnaps = GetSettingValues()->AutoSnapShowSnaps;
  // Leaving here comes before any change to the device context, so nothing has to be restored, and
  // both texts stay empty.
  if ((!stickyOrNodes && showSnaps == 4) || (list.size() == 1 && list.front().kind == kSnapObjectInfo))
    return info;
  const int oldRop = dc.SetROP2(R2_NOTXORPEN);
  const CPen* oldPen = dc.GetSelectedPen();
  for (size_t i = 0; i < list.size(); ++i) {
    const CSnapPoint& entry = list[i];
    const bool isNearest = int(i) == nearest;
    GlyphStyle style = StyleOf(entry.kind);
    if (isNearest) {
      style.color = ColorIndexToRGB(12);
      style.size += 2;
      // The texts are taken before the visibility test, so the nearest candidate is still
      // described when its own glyph is skipped below.
      info.shortText = entry.GetShortLabel();
      info.longText = entry.GetFullLabel();
      if (entry.HasValue())
        info.longText += QStringLiteral(" %1,%2,[%3]")
                             .arg(DistanceToText(entry.x, true), DistanceToText(entry.y, true),
                                  DistanceToText(entry.value, true));
      else
        info.longText +=
            QStringLiteral(" %1,%2").arg(DistanceToText(entry.x, true), DistanceToText(entry.y, true));
    }
    bool visible = true;
    // Setting 1 or the flag shows the candidates without this filter. Setting 3 keeps the nearest,
    // and 2 keeps objects, centres and whatever lies close to the marker: with a tolerance of 0.5,
    // closer than 1.5 units.
    if (!(showSnaps == 1 || stickyOrNodes)) {
      if (showSnaps == 3)
        visible = isNearest;
      else if (showSnaps == 2)
        visible = entry.kind == kSnapObject || entry.kind == kSnapCenter ||
                  PointDistance(entry, m_marker) < 3.0 * tolerance;
    }
    // A coordinate that is not finite has no pixel position, so it is dropped before the
    // conversion to device units.
    if (!visible || entry.kind == kSnapObjectInfo || !std::isfinite(entry.x) || !std::isfinite(entry.y))
      continue;
    const POINT d = view.WorldToDevice(entry);
    const int s = style.size;
    const CPen pen(PS_SOLID, style.width, Complement(style.color));
    const CPen squarePen(PS_SOLID, 1, Complement(ColorIndexToRGB(14)));
    dc.SelectPen(&pen);
    switch (entry.kind) {
      case kSnapObject:
        // An object candidate gets a cross while the marker is within tolerance of it, and a small
        // square in another colour otherwise.
        if (PointDistance(entry, m_marker) < tolerance) {
          dc.MoveTo(d.x - s, d.y - s);
          dc.LineTo(d.x + s, d.y + s);
          dc.MoveTo(d.x - s, d.y + s);
          dc.LineTo(d.x + s, d.y - s);
        } else {
          dc.SelectPen(&squarePen);
          Square(dc, d, 3);
        }
        break;
      case kSnapMidPoint: {
        // The triangle is lifted two pixels: with s = 5 its base lies 3 below the point and its
        // tip 7 above.
        const int y = d.y - 2;
        dc.MoveTo(d.x - s, y + s);
        dc.LineTo(d.x + s, y + s);
        dc.LineTo(d.x, y - s);
        dc.LineTo(d.x - s, y + s);
        break;
      }
      case kSnapEndPoint:
      case kSnapQuadrant:
      case kSnapCenter:
      case kSnapLockedPoint:
        // The radius is fixed here, so the style's size has no effect on round marks.
        Circle(dc, d, isNearest ? 9 : 7);
        break;
      case kSnapPerpendicular:
        dc.MoveTo(d.x - s, d.y + s);
        dc.LineTo(d.x + s, d.y + s);
        dc.MoveTo(d.x - s, d.y - s);
        dc.LineTo(d.x - s, d.y + s);
        break;
      default:
        // The kinds that end up here share the square and differ by colour and size alone.
        Square(dc, d, s);
        break;
    }
  }
  dc.SelectPen(oldPen);
  dc.SetROP2(oldRop);
  if (info.shortText == QStringLiteral("Object"))
    info.shortText.clear();
  return info;
}
