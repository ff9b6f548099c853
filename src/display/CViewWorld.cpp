// The view transform: fit, conversions, zoom scale, Liang-Barsky clipping and
// line drawing with the end pixel extended.
#include "display/CViewWorld.h"

#include "config/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// A configuration without its defaults (ScreenDPI 0) would make every zoom
// scale infinite; the default resolution stands in for it.
CViewWorld::CViewWorld()
    : resolution(GetSettingValues()->ScreenDPI > 0.0 ? GetSettingValues()->ScreenDPI : 96.0) {}

// Without a requested window there is nothing to fit yet, and SetWorldRect does it later. The clip
// window is left as it was here and in SetMargin.
void CViewWorld::SetDeviceRect(const RECT& rect) {
  m_deviceRect = rect;
  if (!m_requestedWindow.IsEmpty())
    Fit();
}

void CViewWorld::SetWorldRect(const CFRect& rect) {
  // The request is kept apart from the fitted window, so each new fit starts from it and margins
  // do not pile up over repeated calls.
  m_requestedWindow = rect.IsEmpty() ? CFRect(0.0, 0.0, 32.0, 24.0) : rect;
  m_requestedWindow.NormalizeRect();
  Fit();
  m_clipWindow = m_fittedWindow;
}

void CViewWorld::SetMargin(int on) {
  m_marginOn = on ? 1 : 0;
  Fit();
}

void CViewWorld::Fit() {
  const double deviceWidth = m_deviceRect.right - m_deviceRect.left;
  const double deviceHeight = m_deviceRect.bottom - m_deviceRect.top;
  const CFPoint centre = m_requestedWindow.CenterPoint();
  double width = m_requestedWindow.Width();
  double height = m_requestedWindow.Height();
  // A device without area (a minimised window) has no aspect: the request is
  // kept as it is and everything maps onto one pixel until the device grows.
  const bool hasArea = deviceWidth > 0.0 && deviceHeight > 0.0;
  // The window only grows, along the axis that has room to spare, so the whole request stays
  // visible. For a device of 800 x 400 and a request of 32 x 24, the height 24 exceeds 32 / 2 =
  // 16, so the width becomes 48.
  if (hasArea) {
    const double aspect = deviceWidth / deviceHeight;
    if (height > width / aspect)
      width = height * aspect;
    else
      height = width / aspect;
  }
  // The margin scales both sides alike and keeps the aspect: 48 x 24 becomes 49.92 x 24.96 at a
  // factor of 1.04.
  if (m_marginOn) {
    width *= m_marginFactor;
    height *= m_marginFactor;
  }
  m_fittedWindow = CFRect(centre.x - width / 2.0, centre.y - height / 2.0, centre.x + width / 2.0,
                          centre.y + height / 2.0);
  m_fittedWindow.NormalizeRect();
  const double fittedWidth = m_fittedWindow.Width();
  const double fittedHeight = m_fittedWindow.Height();
  // A scale of 0 marks a device without area. GrownByPixels tests for it before it divides by the
  // scale.
  m_pixelsPerUnitX = hasArea && fittedWidth > 0.0 ? deviceWidth / fittedWidth : 0.0;
  m_pixelsPerUnitY = hasArea && fittedHeight > 0.0 ? deviceHeight / fittedHeight : 0.0;
}

// Solves for the zoom on each axis and takes the smaller, so that the tighter axis still fits.
// With 10 inches of device, a box 4 units wide and 2 inches of reach, the zoom is (10 - 2) / 4 =
// 2. The grown box is 4 + 2 / 2 = 5 units wide, which fills the 10 inches.
CFRect CViewWorld::FitGrownByInches(const CFRect& fixed, const CFRect& reach) const {
  // Only the part of reach that points outwards from the origin counts; a side that lies inwards
  // adds nothing.
  const double left = std::max(0.0, -reach.left);
  const double right = std::max(0.0, reach.right);
  const double below = std::max(0.0, -reach.bottom);
  const double above = std::max(0.0, reach.top);
  const double margin = m_marginOn ? m_marginFactor : 1.0;
  // Dividing by the margin leaves room for the growth that Fit applies to the returned window
  // afterwards.
  const double inchesWide = (m_deviceRect.right - m_deviceRect.left) / (resolution * margin);
  const double inchesHigh = (m_deviceRect.bottom - m_deviceRect.top) / (resolution * margin);
  // At zoom z the grown width is width + (left + right) / z; it fills the
  // device when width * z + left + right equals the device's inches.
  const auto axisZoom = [](double inches, double grow, double extent) {
    // An axis without extent sets no limit, so the other axis decides. If neither has one, the
    // infinite result leads to the stored zoom below.
    return extent > 0.0 ? (inches - grow) / extent : std::numeric_limits<double>::infinity();
  };
  double zoom = std::min(axisZoom(inchesWide, left + right, std::fabs(fixed.Width())),
                         axisZoom(inchesHigh, below + above, std::fabs(fixed.Height())));
  // The stored zoom is the value the last zoom computation left, and 0 before the first. In that
  // case the box is returned as it came.
  if (!(zoom > 0.0) || !std::isfinite(zoom))
    zoom = m_zoomScale;
  if (!(zoom > 0.0) || !std::isfinite(zoom))
    return fixed;
  CFRect box = fixed;
  box.NormalizeRect();
  return CFRect(box.left - left / zoom, box.bottom - below / zoom, box.right + right / zoom, box.top + above / zoom);
}

CViewWorld CViewWorld::GrownByPixels(int pixels) const {
  if (pixels <= 0)
    return *this;
  return GrownByPixels(pixels, pixels, pixels, pixels);
}

// Keeps the scale and the device origin, so old content moves right by left and down by top. At 2
// pixels per unit, left = 10 lowers the window's left edge by 5 units, and the old edge now maps
// 10 pixels further in. The requested window is not grown, so a later Fit on the copy drops the
// growth.
CViewWorld CViewWorld::GrownByPixels(int left, int top, int right, int bottom) const {
  CViewWorld grown = *this;
  if (!(m_pixelsPerUnitX > 0.0) || !(m_pixelsPerUnitY > 0.0))
    return grown;
  grown.m_deviceRect.right += left + right;
  grown.m_deviceRect.bottom += top + bottom;
  grown.m_fittedWindow =
      CFRect(m_fittedWindow.left - left / m_pixelsPerUnitX, m_fittedWindow.bottom - bottom / m_pixelsPerUnitY,
             m_fittedWindow.right + right / m_pixelsPerUnitX, m_fittedWindow.top + top / m_pixelsPerUnitY);
  grown.m_fittedWindow.NormalizeRect();
  grown.m_clipWindow = grown.m_fittedWindow;
  return grown;
}

void CViewWorld::SetClipRect(const CFRect& rect) {
  m_clipWindow = rect;
  m_clipWindow.NormalizeRect();
}

// The offset from the window edge is rounded and limited before the device origin is added, so a
// point far away cannot overflow the conversion to int.
int CViewWorld::WorldToDeviceX(double x) const {
  return m_deviceRect.left + RoundHalfAway((x - m_fittedWindow.left) * m_pixelsPerUnitX);
}

// Counts up from the bottom row to turn y over: with the bottom at 600 and 10 pixels per unit, a
// point 3 units above the window's lower edge lands on 570.
int CViewWorld::WorldToDeviceY(double y) const {
  return m_deviceRect.bottom - RoundHalfAway((y - m_fittedWindow.bottom) * m_pixelsPerUnitY);
}

double CViewWorld::DeviceToWorldX(int x) const {
  const int width = m_deviceRect.right - m_deviceRect.left;
  if (width == 0)
    return m_fittedWindow.left;
  return m_fittedWindow.left + (x - m_deviceRect.left) * m_fittedWindow.Width() / width;
}

double CViewWorld::DeviceToWorldY(int y) const {
  const int height = m_deviceRect.bottom - m_deviceRect.top;
  if (height == 0)
    return m_fittedWindow.bottom;
  return m_fittedWindow.bottom + (m_deviceRect.bottom - y) * m_fittedWindow.Height() / height;
}

CFRect CViewWorld::DeviceRectToWorld(const RECT& rect) const {
  return CFRect(DeviceToWorldX(rect.left), DeviceToWorldY(rect.bottom), DeviceToWorldX(rect.right),
                DeviceToWorldY(rect.top));
}

// A rectangle flat in one direction borrows the other side's length, and one without any size
// counts as one pixel per unit. For a device of 960 x 480 at 96 dots per inch and a 5 x 5 window,
// the scales are 192 and 96, so the zoom is 96 / 96 = 1.
double CViewWorld::ZoomScaleFor(const CFRect& rect) const {
  double width = rect.Width();
  double height = rect.Height();
  if (width == 0.0)
    width = height;
  if (height == 0.0)
    height = width;
  const double kx = width != 0.0 ? (m_deviceRect.right - m_deviceRect.left) / width : 1.0;
  const double ky = height != 0.0 ? (m_deviceRect.bottom - m_deviceRect.top) / height : 1.0;
  return std::min(std::fabs(kx), std::fabs(ky)) / resolution;
}

double CViewWorld::ComputeZoomScale(const CFRect& rect) {
  m_zoomScale = ZoomScaleFor(rect);
  return m_zoomScale;
}

double CViewWorld::GetZoomScale() {
  return ComputeZoomScale(m_fittedWindow);
}

// Goes through GetZoomScale and so overwrites the stored zoom, including one set by
// ScaleRectToZoom. The fraction is cut off.
int CViewWorld::LengthToPixels(double length) {
  const double pixels = GetZoomScale() * length * resolution;
  // NaN would pass through the clamp, and converting it to int is undefined, so it is caught
  // first.
  if (std::isnan(pixels))
    return 0;
  return static_cast<int>(std::trunc(std::clamp(pixels, -kDeviceCoordinateLimit, kDeviceCoordinateLimit)));
}

void CViewWorld::ScaleRectToZoom(double value, CFRect& rect) {
  // With a current zoom of 2 and a value of 0.25 the factor is 0.5: the rectangle halves and its
  // zoom becomes 4, which is 1 / 0.25.
  const double current = ComputeZoomScale(rect);
  const double factor = value * current;
  // Both growths are worked out before an edge moves, because Width and Height depend on the
  // edges.
  const double growX = (rect.Width() * factor - rect.Width()) / 2.0;
  const double growY = (rect.Height() * factor - rect.Height()) / 2.0;
  rect.left -= growX;
  rect.right += growX;
  rect.bottom -= growY;
  rect.top += growY;
  m_zoomScale = value;
}

bool CViewWorld::IsOutsideClip(const CFPoint& p) const {
  return p.x < m_clipWindow.left || p.x > m_clipWindow.right || p.y < m_clipWindow.bottom ||
         p.y > m_clipWindow.top;
}

bool CViewWorld::ClipLine(CFPoint& a, CFPoint& b) const {
  const CFRect& clip = m_clipWindow;
  // Quick rejection of a segment that lies wholly beyond one side of the window.
  if (std::min(a.x, b.x) > clip.right || std::min(a.y, b.y) > clip.top || std::max(a.x, b.x) < clip.left ||
      std::max(a.y, b.y) < clip.bottom)
    return false;
  // Both ends inside: the boundary tests would leave them as they are.
  if (clip.PtInRect(a) && clip.PtInRect(b))
    return true;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double t0 = 0.0;
  double t1 = 1.0;
  // Each test narrows the kept range t0 to t1. In a window from 0 to 10, the segment (-5,5) to
  // (15,5) gets t0 = 5 / 20 = 0.25 from the left side and t1 = 15 / 20 = 0.75 from the right. The
  // ends become (0,5) and (10,5).
  if (!ClipTest(dx, clip.left - a.x, t0, t1) || !ClipTest(-dx, a.x - clip.right, t0, t1) ||
      !ClipTest(dy, clip.bottom - a.y, t0, t1) || !ClipTest(-dy, a.y - clip.top, t0, t1))
    return false;
  const CFPoint start = a;
  if (t1 < 1.0)
    b = CFPoint(start.x + t1 * dx, start.y + t1 * dy);
  if (t0 > 0.0)
    a = CFPoint(start.x + t0 * dx, start.y + t0 * dy);
  return true;
}

void CViewWorld::DrawLine(DeviceContext& dc, const CFPoint& a, const CFPoint& b, int adjust) {
  CFPoint start = a;
  CFPoint end = b;
  if (!ClipLine(start, end))
    return;
  m_segStartX = WorldToDeviceX(start.x);
  m_segStartY = WorldToDeviceY(start.y);
  m_segEndX = WorldToDeviceX(end.x);
  m_segEndY = WorldToDeviceY(end.y);
  // A device line leaves out its last pixel, so without this step a segment within one pixel would
  // not show.
  if (m_segStartX == m_segEndX && m_segStartY == m_segEndY)
    ++m_segEndX;  // a one-pixel dot
  else if (adjust)
    AdjustLineEnd(m_segStartX, m_segStartY, m_segEndX, m_segEndY);
  dc.MoveTo(m_segStartX, m_segStartY);
  dc.LineTo(m_segEndX, m_segEndY);
}

// The end is converted first because AdjustLineEnd needs both points. Without first, a is ignored
// and the line goes on from the device's current position.
void CViewWorld::LineTo(DeviceContext& dc, const CFPoint& a, const CFPoint& b, int first) {
  m_segEndX = WorldToDeviceX(b.x);
  m_segEndY = WorldToDeviceY(b.y);
  if (first) {
    m_segStartX = WorldToDeviceX(a.x);
    m_segStartY = WorldToDeviceY(a.y);
    AdjustLineEnd(m_segStartX, m_segStartY, m_segEndX, m_segEndY);
    dc.MoveTo(m_segStartX, m_segStartY);
  }
  dc.LineTo(m_segEndX, m_segEndY);
}

void CViewWorld::MoveTo(DeviceContext& dc, const CFPoint& p) {
  m_segStartX = WorldToDeviceX(p.x);
  m_segStartY = WorldToDeviceY(p.y);
  dc.MoveTo(m_segStartX, m_segStartY);
}

void CViewWorld::AdjustLineEnd(int& x1, int& y1, int& x2, int& y2) const {
  if (m_exactEnds)
    return;
  const int stepX = x1 <= x2 ? 1 : -1;
  const int stepY = y2 >= y1 ? 1 : -1;
  if (y1 == y2) {
    x2 += stepX;
    return;
  }
  if (x1 == x2) {
    y2 += stepY;
    return;
  }
  // Limited coordinates can lie further apart than an int holds, so the distances are taken in 64
  // bits.
  const long long adx = std::llabs(static_cast<long long>(x1) - x2);
  const long long ady = std::llabs(static_cast<long long>(y1) - y2);
  // A quotient of 1 (a slope between 1 and 2) moves both coordinates.
  if (ady < adx && adx >= 2 * ady) {
    x2 += stepX;
    return;
  }
  if (adx < ady && ady >= 2 * adx) {
    y2 += stepY;
    return;
  }
  x2 += stepX;
  y2 += stepY;
}
