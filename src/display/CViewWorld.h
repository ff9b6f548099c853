// CViewWorld, the world-to-device transform of one drawing surface: fitting a
// world window to the device, conversions both ways, the zoom scale, and the
// clipping and drawing of world segments.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "platform/DeviceContext.h"

// World coordinates are drawing units with y up; device coordinates are pixels
// with y down. The fitted window's bottom edge lies on the device rectangle's
// bottom row.
class CViewWorld {
public:
  CViewWorld();

  // Dots per inch of the output; the zoom scale counts inches at this resolution.
  double resolution;
  // When set, line ends are not extended by a pixel (wide pens, embedding).
  unsigned char m_exactEnds = 0;

  void SetDeviceRect(const RECT& rect);
  [[nodiscard]] RECT GetDeviceRect() const { return m_deviceRect; }
  // An empty rectangle asks for (0,0)-(32,24). The clip window follows the fit.
  void SetWorldRect(const CFRect& rect);
  // The fitted window.
  [[nodiscard]] CFRect GetWorldRect() const { return m_fittedWindow; }
  [[nodiscard]] CFRect GetRequestedRect() const { return m_requestedWindow; }
  void SetMargin(int on);
  [[nodiscard]] bool HasMargin() const { return m_marginOn != 0; }
  void Fit();
  // The same scale over a device grown by the pixels on every side, the
  // window and clip window grown with it: what lies that far outside the
  // window is drawn too, shifted by the pixels.
  [[nodiscard]] CViewWorld GrownByPixels(int pixels) const;
  // The same by its own number of pixels on each side; a negative one cuts
  // the device and the window on that side.
  [[nodiscard]] CViewWorld GrownByPixels(int left, int top, int right, int bottom) const;

  void SetClipRect(const CFRect& rect);
  [[nodiscard]] CFRect GetClipRect() const { return m_clipWindow; }

  [[nodiscard]] double GetPixelsPerUnitX() const { return m_pixelsPerUnitX; }
  [[nodiscard]] double GetPixelsPerUnitY() const { return m_pixelsPerUnitY; }

  [[nodiscard]] int WorldToDeviceX(double x) const;
  [[nodiscard]] int WorldToDeviceY(double y) const;
  [[nodiscard]] POINT WorldToDevice(const CFPoint& p) const {
    return {WorldToDeviceX(p.x), WorldToDeviceY(p.y)};
  }
  [[nodiscard]] double DeviceToWorldX(int x) const;
  [[nodiscard]] double DeviceToWorldY(int y) const;
  [[nodiscard]] CFPoint DeviceToWorld(const POINT& p) const {
    return {DeviceToWorldX(p.x), DeviceToWorldY(p.y)};
  }
  // Corners (left, bottom) and (right, top).
  [[nodiscard]] CFRect DeviceRectToWorld(const RECT& rect) const;

  // Inches of output per drawing unit for a window of that rectangle's size;
  // stored as the current zoom scale.
  double ComputeZoomScale(const CFRect& rect);
  [[nodiscard]] double ZoomScaleFor(const CFRect& rect) const;
  // The zoom scale of the fitted window.
  double GetZoomScale();
  int LengthToPixels(double length);
  // The window that fits the world box fixed grown by reach, a box in screen
  // inches about it (labels sized on the screen), at the zoom scale this
  // fit gives, margin included: solved in one step, the zoom being the one
  // that makes the grown box fill the device. fixed grown at the current
  // zoom without a device, or when reach alone is wider than the device.
  [[nodiscard]] CFRect FitGrownByInches(const CFRect& fixed, const CFRect& reach) const;
  // Resizes rect about its centre so that its zoom scale becomes 1 / value.
  void ScaleRectToZoom(double value, CFRect& rect);

  // A point on the border is inside.
  [[nodiscard]] bool IsOutsideClip(const CFPoint& p) const;
  // One Liang-Barsky boundary test; the guard of 1e-6 is held in single precision.
  static bool ClipTest(double p, double q, double& t0, double& t1) {
    constexpr double kGuard = static_cast<double>(1e-6f);
    if (p > kGuard) {
      const double r = q / p;
      if (r > t1)
        return false;
      if (r > t0)
        t0 = r;
      return true;
    }
    if (p < -kGuard) {
      const double r = q / p;
      if (r < t0)
        return false;
      if (r < t1)
        t1 = r;
      return true;
    }
    return !(q > kGuard);
  }
  // Clips the segment to the clip window; false (a and b unchanged) when nothing remains.
  bool ClipLine(CFPoint& a, CFPoint& b) const;

  // Clipped; adjust extends the end pixel (see AdjustLineEnd).
  void DrawLine(DeviceContext& dc, const CFPoint& a, const CFPoint& b, int adjust);
  // Unclipped: to b from the current position, or from a (end extended) when first is set.
  void LineTo(DeviceContext& dc, const CFPoint& a, const CFPoint& b, int first);
  void MoveTo(DeviceContext& dc, const CFPoint& p);
  // Moves the end one pixel further along the direction of travel, so that a
  // device line, which leaves out its last pixel, covers the true end pixel.
  void AdjustLineEnd(int& x1, int& y1, int& x2, int& y2) const;

  // The device segment last moved to or drawn.
  int m_segStartX = 0;
  int m_segEndX = 0;
  int m_segStartY = 0;
  int m_segEndY = 0;

private:
  double m_zoomScale = 0.0;
  CFRect m_clipWindow;
  double m_pixelsPerUnitY = 0.0;
  double m_pixelsPerUnitX = 0.0;
  CFRect m_requestedWindow;
  unsigned char m_marginOn = 1;
  RECT m_deviceRect;
  CFRect m_fittedWindow;
  double m_marginFactor = 1.04;
};

// Device coordinates are held within this distance of the origin, so that
// points far outside the window (unclipped line ends, hit tests) convert to
// valid integers that still leave room for pixel arithmetic.
inline constexpr double kDeviceCoordinateLimit = 1 << 30;

// Half away from zero by truncation: 2.5 gives 3 and -2.5 gives -3. Held
// within kDeviceCoordinateLimit; NaN gives 0.
inline int RoundHalfAway(double v) {
  if (v > 0.0)
    return static_cast<int>(v < kDeviceCoordinateLimit ? v + 0.5 : kDeviceCoordinateLimit);
  if (v <= 0.0)
    return static_cast<int>(v > -kDeviceCoordinateLimit ? v - 0.5 : -kDeviceCoordinateLimit);
  return 0;
}
