// Placement arithmetic of the printed sheet.
#include "print/PrintPlacement.h"

#include <algorithm>
#include <cmath>

// The origin and scale survive a change of page; only the rectangles derived from them are worked
// out again.
void CPrintPlacement::SetPage(const CFPoint& paperSize, const PrintMargins& margins) {
  m_paper = paperSize;
  m_margins = margins;
  // Margins wider than the paper give zero, not a negative size.
  m_printable = {std::max(0.0, paperSize.x - margins.left - margins.right),
                 std::max(0.0, paperSize.y - margins.top - margins.bottom)};
  PlacePaper(m_origin);
}

bool CPrintPlacement::SetPrintScale(double scale) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(scale > 0.0) || !std::isfinite(scale))
    return false;
  m_scale = scale;
  PlacePaper(m_origin);
  return true;
}

// Both rectangles are computed here, so a change of page, scale or origin has to pass through this
// method. Origin (10, 20), printable 8 x 10.5 and scale 2 give a printed area from (10, 20) to
// (26, 41).
void CPrintPlacement::PlacePaper(const CFPoint& origin) {
  m_origin = origin;
  m_printed =
      CFRect(origin.x, origin.y, origin.x + m_printable.x * m_scale, origin.y + m_printable.y * m_scale);
  m_printed.hasPoints = true;
  m_paperRect =
      CFRect(m_printed.left - m_margins.left * m_scale, m_printed.bottom - m_margins.bottom * m_scale,
             m_printed.right + m_margins.right * m_scale, m_printed.top + m_margins.top * m_scale);
  m_paperRect.hasPoints = true;
}

bool CPrintPlacement::FitToPaper(const CFRect& extents) {
  CFPoint printable = m_printable;
  if (printable.x <= 0.0 || printable.y <= 0.0)
    printable = kFallbackPrintable;
  // The larger quotient lets both directions fit: extents of 80 x 42 on 8 x 10.5 give 10 and 4, so
  // 10 is used.
  const double scale = std::max(extents.Width() / printable.x, extents.Height() / printable.y);
  // The scale must be set before centring, which measures from the printed area at its new size.
  if (!SetPrintScale(scale))
    return false;
  CenterOnPaper(extents);
  return true;
}

void CPrintPlacement::CenterOnPaper(const CFRect& extents) {
  const CFPoint shift = extents.CenterPoint() - m_printed.CenterPoint();
  PlacePaper(m_origin + shift);
}

void CPrintPlacement::SetRotation(bool on, double angle, const CFRect& extents) {
  // Starting from the identity keeps repeated calls from adding up.
  m_rotation.SetIdentity();
  m_rotated = on;
  if (!on)
    return;
  // The corner is moved to zero, the turn made, and the corner moved back, so it stays in place.
  const CFPoint corner(extents.left, extents.bottom);
  m_rotation.Translate(CFPoint(-corner.x, -corner.y));
  m_rotation.Rotate(-angle);
  m_rotation.Translate(corner);
}

CFRect CPrintPlacement::RotatedExtents(const CFRect& extents) const {
  if (!m_rotated)
    return extents;
  const CFPoint corners[] = {{extents.left, extents.bottom},
                             {extents.right, extents.bottom},
                             {extents.right, extents.top},
                             {extents.left, extents.top}};
  // Seeded from a real corner; starting at zero would stretch the box to the drawing's origin.
  CFPoint lo;
  TransformPoint(lo, corners[0], m_rotation);
  CFPoint hi = lo;
  for (const CFPoint& c : corners) {
    CFPoint p;
    TransformPoint(p, c, m_rotation);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  CFRect out(lo.x, lo.y, hi.x, hi.y);
  out.hasPoints = true;
  return out;
}

RECT CPrintPlacement::DeviceRect(double dpiX, double dpiY, int offsetX, int offsetY) const {
  RECT r;
  // At 300 dpi a margin of 0.25 and an offset of 20 give 75 - 20 = 55. The size is added to this
  // edge, so offsets shift the rectangle without resizing it.
  r.left = static_cast<int>(dpiX * m_margins.left) - offsetX;
  r.top = static_cast<int>(dpiY * m_margins.top) - offsetY;
  r.right = r.left + static_cast<int>(dpiX * m_printable.x);
  r.bottom = r.top + static_cast<int>(dpiY * m_printable.y);
  return r;
}
