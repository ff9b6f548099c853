// The device context of the drawing code: device points and rectangles, pens,
// raster operations and line drawing from a current position, with the Qt
// implementation over an image or a QPainter.
#pragma once

#include "platform/ColorRef.h"

#include <QPen>

#include <cstdint>
#include <memory>
#include <span>

class QImage;
class QPainter;
class QString;
class QTransform;

// A device point (pixels, y down).
struct POINT {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

// A device rectangle: right and bottom lie just outside, as the drawing code
// has always counted them.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  [[nodiscard]] constexpr int Width() const { return right - left; }
  [[nodiscard]] constexpr int Height() const { return bottom - top; }
  [[nodiscard]] constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

// Pen styles, numbered as pens are keyed in the pen cache.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

// Raster operations of line drawing. Exclusive-or drawings (rubber bands, drag
// images, highlights, cursor marks) vanish when drawn a second time.
inline constexpr int R2_NOT = 6;         // destination inverted, the pen colour ignored
inline constexpr int R2_XORPEN = 7;      // destination ^ pen
inline constexpr int R2_NOTXORPEN = 10;  // ~(destination ^ pen)
inline constexpr int R2_COPYPEN = 13;    // the pen colour

// Fill rules of FillPolygons.
inline constexpr int ALTERNATE = 1;  // even-odd: a loop inside another leaves a hole
inline constexpr int WINDING = 2;    // non-zero winding number

// A graphics pen: style, width in device units (0 and 1 are a one-pixel
// hairline) and colour. Wider pens are always solid, with round ends.
class CPen {
public:
  constexpr CPen() = default;
  constexpr CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}

  [[nodiscard]] constexpr int GetStyle() const { return m_style; }
  [[nodiscard]] constexpr int GetWidth() const { return m_width; }
  [[nodiscard]] constexpr COLORREF GetColor() const { return m_color; }
  [[nodiscard]] constexpr bool IsHairline() const { return m_width <= 1; }

private:
  int m_style = PS_SOLID;
  int m_width = 0;
  COLORREF m_color = 0;
};

// The output of every drawing: a current position, the selected pen (not
// owned), a raster operation, a background colour and a clip box.
// LineTo never paints the end pixel of a line, so connected lines drawn with
// an exclusive-or operation paint every shared vertex exactly once.
class DeviceContext {
public:
  DeviceContext() = default;
  virtual ~DeviceContext() = default;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Sets the current position and returns the previous one.
  POINT MoveTo(int x, int y) {
    const POINT previous = m_position;
    m_position = {x, y};
    m_patternPhase = 0;
    return previous;
  }
  POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  [[nodiscard]] POINT GetCurrentPosition() const { return m_position; }

  // Draws from the current position to (x, y) with the selected pen, the end
  // pixel left out; (x, y) becomes the current position.
  void LineTo(int x, int y) {
    const POINT from = m_position;
    m_position = {x, y};
    DrawSegment(from, m_position);
  }
  void LineTo(POINT p) { LineTo(p.x, p.y); }

  // Selects a pen that the caller keeps alive while it is selected; null
  // selects the default pen (a black hairline). Returns the pen selected
  // before (the default pen as null).
  const CPen* SelectPen(const CPen* pen);
  // The pen lines are drawn with.
  [[nodiscard]] const CPen& GetCurrentPen() const { return m_pen ? *m_pen : m_defaultPen; }
  [[nodiscard]] const CPen* GetSelectedPen() const { return m_pen; }

  // Returns the previous operation, or 0 (and nothing changes) for an
  // operation this context does not draw.
  int SetROP2(int rop);
  [[nodiscard]] int GetROP2() const { return m_rop; }

  COLORREF SetBkColor(COLORREF color);
  [[nodiscard]] COLORREF GetBkColor() const { return m_bkColor; }

  // Fills closed polygons, counts[i] points each taken in turn from points,
  // in one colour with the current raster operation; no outline is drawn. A
  // pixel is filled when its centre lies inside by the fill rule, so
  // polygons that share an edge share no pixel.
  void FillPolygons(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                    int fillRule = ALTERNATE);

  // The device rectangle that drawing may touch.
  [[nodiscard]] virtual RECT GetClipBox() const = 0;
  // True when drawing was limited to part of the device.
  [[nodiscard]] virtual bool HasClipRegion() const { return false; }
  // The clip as it stands, to be put back after a temporary narrowing.
  struct ClipState {
    RECT box;
    bool set = false;
  };
  [[nodiscard]] ClipState SaveClip() const { return {GetClipBox(), HasClipRegion()}; }
  // Narrows drawing to the part of the clip box inside rect; a context that
  // cannot clip ignores it.
  virtual void IntersectClipRect(const RECT& /*rect*/) {}
  // Puts back what SaveClip answered.
  virtual void RestoreClip(const ClipState& /*state*/) {}

  // Pictures and notes of the image and OLE objects; a context that cannot
  // draw them ignores them.
  // The image through the transform from its pixels to device pixels,
  // resampled smoothly, inside the clip box.
  virtual void DrawImage(const QImage& /*image*/, const QTransform& /*toDevice*/) {}
  // The polygon filled with the colour at an opacity (0 to 1) over what lies under it.
  virtual void BlendPolygon(std::span<const POINT> /*points*/, COLORREF /*color*/, double /*opacity*/) {}
  // One line of text centred in the rectangle, made smaller to fit its width.
  virtual void DrawNote(const RECT& /*rect*/, const QString& /*text*/, COLORREF /*color*/) {}

protected:
  // One line from `from` to `to`, end pixel excluded, with the current pen and
  // raster operation.
  virtual void DrawSegment(POINT from, POINT to) = 0;
  // Polygons already checked: every count at least 3, their sum within points.
  virtual void DrawPolygons(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                            int fillRule) = 0;
  // Told after every change of pen, raster operation or background colour.
  virtual void OnPenSelected() {}
  virtual void OnRasterOpChanged() {}
  virtual void OnBkColorChanged() {}

  // Position of the next pixel in the pen's dash pattern; restarts at MoveTo
  // and runs on across connected lines.
  int m_patternPhase = 0;

private:
  POINT m_position;
  const CPen* m_pen = nullptr;
  CPen m_defaultPen;
  int m_rop = R2_COPYPEN;
  COLORREF m_bkColor = RGB(255, 255, 255);
};

// Draws on a QImage or through a QPainter.
//
// On an image (kept as Format_RGB32) hairlines are written straight into the
// pixels by an integer line walk: exact, identical on every run, and without
// allocation; exclusive-or operations change only the colour bits, so drawing
// the same thing twice gives back the same bytes. Wider pens go through a
// QPainter on the image with the matching composition mode, unantialiased.
// Through a caller's painter (a printer or PDF device) every line is a
// QPainter line; the end pixel rule is only kept on images.
class PainterDeviceContext final : public DeviceContext {
public:
  // The image must outlive the context and must not be copied while the
  // context draws on it (the pixels are written in place); another format
  // than Format_RGB32 is converted to it first.
  explicit PainterDeviceContext(QImage& image);
  // The painter stays the caller's and must be active; its device's rectangle
  // is the clip box.
  explicit PainterDeviceContext(QPainter& painter);
  ~PainterDeviceContext() override;

  [[nodiscard]] RECT GetClipBox() const override { return m_clip; }
  [[nodiscard]] bool HasClipRegion() const override { return m_clipSet; }
  // Limits drawing to part of the device (kept inside the device).
  void SetClipRect(const RECT& rect);
  void IntersectClipRect(const RECT& rect) override;
  void RestoreClip(const ClipState& state) override;
  // Drawing may touch the whole device again.
  void ClearClipRect();

  void DrawImage(const QImage& image, const QTransform& toDevice) override;
  void BlendPolygon(std::span<const POINT> points, COLORREF color, double opacity) override;
  void DrawNote(const RECT& rect, const QString& text, COLORREF color) override;

  // Bounds of everything drawn since construction or the last reset, so that
  // only that part of a window is repainted from the image; empty when nothing
  // was drawn.
  [[nodiscard]] RECT GetTouchedRect() const;
  void ResetTouchedRect();

protected:
  void DrawSegment(POINT from, POINT to) override;
  void DrawPolygons(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                    int fillRule) override;
  void OnPenSelected() override;
  void OnRasterOpChanged() override;

private:
  void DrawHairline(POINT from, POINT to);
  void FillSpans(std::span<const POINT> points, std::span<const int> counts, COLORREF color, int fillRule);
  void FillThroughPainter(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                          int fillRule);
  void DrawThroughPainter(POINT from, POINT to);
  QPainter& Painter();
  void Touch(int left, int top, int right, int bottom);

  QImage* m_image = nullptr;
  std::uint32_t* m_bits = nullptr;
  std::ptrdiff_t m_stride = 0;  // pixels per row
  RECT m_device;
  RECT m_clip;
  bool m_clipSet = false;
  RECT m_touched{0, 0, 0, 0};
  bool m_anyTouched = false;

  QPainter* m_painter = nullptr;           // the caller's, or m_ownPainter
  std::unique_ptr<QPainter> m_ownPainter;  // opened on the image at the first wide line
  bool m_painterPenValid = false;
  QPen m_qpen;

  // The pixel operation of the current pen and raster operation: either
  // pixel = m_pixelValue, or pixel ^= m_pixelValue.
  bool m_pixelXor = false;
  std::uint32_t m_pixelValue = 0xFF000000u;
  std::uint32_t m_dashMask = 0;  // bit i set: pattern position i is painted
  int m_dashLength = 0;          // 0: solid
  bool m_nullPen = false;
};

// COLORREF (0x00BBGGRR) as the 0xAARRGGBB pixel of an opaque QImage.
constexpr std::uint32_t ColorRefToPixel(COLORREF color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | static_cast<std::uint32_t>(GetBValue(color));
}
