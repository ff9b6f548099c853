// The world device context: construction from the output's clip box, line and
// marker drawing, pen selection, inherited properties and the colour filter.
#include "display/CWorldDC.h"

#include "config/Settings.h"
#include "config/Palette.h"
#include "display/LabelCrowding.h"
#include "geometry/CFTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The view needs its device and world rectangles before this runs, since the output's clip box is
// converted through them. The result replaces the view's clip window.
CWorldDC::CWorldDC(DeviceContext& output, CViewWorld& view) : m_output(output), m_view(view) {
  CFRect clip = m_view.DeviceRectToWorld(m_output.GetClipBox());
  clip.NormalizeRect();
  m_view.SetClipRect(clip);
  // Three pixels as a world length; the origin cancels out in the difference. With 100 units
  // across 500 pixels this is 0.6. It reflects the scale at this moment and is not recomputed by
  // the drawing methods.
  m_markerHalfSizeB = m_view.DeviceToWorldX(3) - m_view.DeviceToWorldX(0);
  m_markerHalfSizeA = m_markerHalfSizeB;
  m_output.SetBkColor(GetSettingValues()->BackgroundColor);
}

// The unnamed int only selects this overload. The view's clip window and the output's background
// colour stay as they are, and no marker size is computed.
CWorldDC::CWorldDC(DeviceContext& output, CViewWorld& view, int /*derived*/)
    : m_output(output), m_view(view) {}

CWorldDC::~CWorldDC() = default;

// Made on the first call, and only if no object is set yet, so one that is already set is used as
// it is.
LabelCrowding& CWorldDC::GetLabelCrowding() {
  if (m_labelCrowding == nullptr) {
    const RECT device = m_view.GetDeviceRect();
    // The corner points of a QRect are inclusive, while the device rectangle ends one past its
    // last pixel, hence the - 1: 0 to 800 gives points 0 to 799 and a width of 800.
    m_ownLabelCrowding = std::make_unique<LabelCrowding>(
        QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1)));
    m_labelCrowding = m_ownLabelCrowding.get();
  }
  return *m_labelCrowding;
}

void CWorldDC::MoveTo(const CFPoint& p) {
  m_view.MoveTo(m_output, p);
}

void CWorldDC::LineTo(const CFPoint& from, const CFPoint& to, int first) {
  m_view.LineTo(m_output, from, to, first);
}

void CWorldDC::DrawLine(const CFPoint& a, const CFPoint& b, int adjust) {
  m_view.DrawLine(m_output, a, b, adjust);
}

// Clips each segment by itself, so a line that leaves the window and comes back is drawn
// correctly. The result counts the segments passed on, including those clipped away: 5 points give
// 4.
int CWorldDC::DrawPolyline(std::span<const CFPoint> points) {
  if (points.size() < 2)
    return 0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    m_view.DrawLine(m_output, points[i], points[i + 1], 0);
  return static_cast<int>(points.size() - 1);
}

namespace {

// One Sutherland-Hodgman pass: the part of the loop on the kept side of an
// axis-parallel line. Clipping each loop alone keeps every winding number
// inside the window, so holes stay holes.
template <typename Inside, typename Cut>
void ClipLoop(const std::vector<CFPoint>& in, std::vector<CFPoint>& out, Inside inside, Cut cut) {
  // The output is emptied first, so in and out must be different vectors.
  out.clear();
  for (std::size_t i = 0, n = in.size(); i < n; ++i) {
    // The index wraps round, so the first point is paired with the last and the closing edge is
    // clipped too.
    const CFPoint& a = in[(i + n - 1) % n];
    const CFPoint& b = in[i];
    const bool aIn = inside(a);
    const bool bIn = inside(b);
    // A crossing edge adds its cut point before its end point, which keeps the loop in order.
    // Because cut is called only when the ends lie on different sides, its division never has a
    // zero divisor.
    if (aIn != bIn)
      out.push_back(cut(a, b));
    if (bIn)
      out.push_back(b);
  }
}

}  // namespace

void CWorldDC::FillPolygons(std::span<const std::vector<CFPoint>> loops, COLORREF color, int fillRule) {
  // Far outside the window device coordinates are held at their limit, which
  // would bend the edges; a little beyond it the cut edges never show.
  CFRect clip = m_view.GetClipRect();
  // Without a clip area or a scale the loops are passed on unclipped; the margin below also
  // divides by the scale.
  const bool clipped = clip.Width() > 0.0 && clip.Height() > 0.0 && m_view.GetPixelsPerUnitX() > 0.0 &&
                       m_view.GetPixelsPerUnitY() > 0.0;
  if (clipped) {
    // Two pixels as world lengths, so that the edges made by the clipping lie outside the visible
    // area.
    const double mx = 2.0 / m_view.GetPixelsPerUnitX();
    const double my = 2.0 / m_view.GetPixelsPerUnitY();
    clip = CFRect(clip.left - mx, clip.bottom - my, clip.right + mx, clip.top + my);
  }
  const auto atX = [](const CFPoint& a, const CFPoint& b, double x) {
    // The clipped coordinate is set to the boundary itself instead of being interpolated, so
    // rounding cannot move the cut off the line.
    return CFPoint(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
  };
  const auto atY = [](const CFPoint& a, const CFPoint& b, double y) {
    return CFPoint(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y);
  };
  std::vector<POINT> points;
  std::vector<int> counts;
  std::vector<CFPoint> a;
  std::vector<CFPoint> b;
  for (const std::vector<CFPoint>& loop : loops) {
    if (loop.size() < 3)
      continue;
    // Points at the caller's loop or at the last clipping result, so an unclipped loop is not
    // copied.
    const std::vector<CFPoint>* kept = &loop;
    if (clipped) {
      // Four passes, one for each side, use the two buffers in turn: loop to a, a to b, b to a, a
      // to b. The result therefore ends in b, and another pass would have to change that.
      ClipLoop(
          loop, a, [&](const CFPoint& p) { return p.x >= clip.left; },
          [&](const CFPoint& p, const CFPoint& q) { return atX(p, q, clip.left); });
      ClipLoop(
          a, b, [&](const CFPoint& p) { return p.x <= clip.right; },
          [&](const CFPoint& p, const CFPoint& q) { return atX(p, q, clip.right); });
      ClipLoop(
          b, a, [&](const CFPoint& p) { return p.y >= clip.bottom; },
          [&](const CFPoint& p, const CFPoint& q) { return atY(p, q, clip.bottom); });
      ClipLoop(
          a, b, [&](const CFPoint& p) { return p.y <= clip.top; },
          [&](const CFPoint& p, const CFPoint& q) { return atY(p, q, clip.top); });
      kept = &b;
    }
    const std::size_t start = points.size();
    for (const CFPoint& p : *kept) {
      const POINT d = m_view.WorldToDevice(p);
      // Neighbouring points that round to the same pixel are merged, but not across the start of a
      // new loop.
      if (points.size() == start || !(points.back() == d))
        points.push_back(d);
    }
    // The same merging across the closing edge, for a loop that repeats its first point at the
    // end.
    while (points.size() > start + 1 && points.back() == points[start])
      points.pop_back();
    // A loop with fewer than three distinct pixels has no area. Its points are taken out again,
    // because the counts must add up to the points handed over.
    if (points.size() - start < 3)
      points.resize(start);
    else
      counts.push_back(int(points.size() - start));
  }
  // All loops go out in one call so that the fill rule sees them together; filled one by one, a
  // hole would be painted over.
  if (!counts.empty())
    m_output.FillPolygons(points, counts, color, fillRule);
}

// The order matters: scaling works along the unrotated axes, then comes the rotation, and the
// offset is added last so that it is neither scaled nor turned.
void CWorldDC::DrawScaledLine(const CFPoint& a, const CFPoint& b, const CFPoint& scale, double angle,
                              const CFPoint& offset) {
  CFPoint start(a.x * scale.x, a.y * scale.y);
  CFPoint end(b.x * scale.x, b.y * scale.y);
  if (angle != 0.0) {
    start.Rotate(angle);
    end.Rotate(angle);
  }
  DrawLine(start + offset, end + offset, 0);
}

void CWorldDC::DrawTransformedLine(const CFPoint& a, const CFPoint& b, const CFTransform& transform) {
  CFPoint start;
  CFPoint end;
  TransformPoint(start, a, transform);
  TransformPoint(end, b, transform);
  DrawLine(start, end, 1);
}

void CWorldDC::DrawRect(const CFRect& rect) {
  const double width = rect.Width();
  const double height = rect.Height();
  // A rectangle without width or height is drawn as one line, since the four sides would run over
  // the same pixels twice.
  if (width == 0.0 || height == 0.0) {
    if (width > height)
      DrawLine({rect.left, rect.top}, {rect.right, rect.top}, 0);
    else
      DrawLine({rect.right, rect.top}, {rect.right, rect.bottom}, 0);
    return;
  }
  // The sides run end to end, so the last pixel that each one leaves out is the first pixel of the
  // next, and no end needs extending.
  DrawLine({rect.left, rect.top}, {rect.right, rect.top}, 0);
  DrawLine({rect.right, rect.top}, {rect.right, rect.bottom}, 0);
  DrawLine({rect.right, rect.bottom}, {rect.left, rect.bottom}, 0);
  DrawLine({rect.left, rect.bottom}, {rect.left, rect.top}, 0);
}

// Goes to the output directly, so the segment recorded in the view does not change and the end is
// not extended.
void CWorldDC::DrawSegmentUnclipped(const CFPoint& a, const CFPoint& b) {
  m_output.MoveTo(m_view.WorldToDevice(a));
  m_output.LineTo(m_view.WorldToDevice(b));
}

// strokes holds count pairs of ends.
void CWorldDC::DrawMarkStrokes(const CFPoint* strokes, int count, COLORREF color) {
  const CPen pen(PS_SOLID, 0, color);
  // The pen lives only in this function, so the previous one must be selected again before it
  // returns. The selection bypasses SelectPen and leaves the remembered pen, width and colour
  // alone.
  const CPen* previous = m_output.SelectPen(&pen);
  for (int i = 0; i < count; ++i)
    DrawLine(strokes[2 * i], strokes[2 * i + 1], 1);
  m_output.SelectPen(previous);
}

// Takes a world point without a transform. Erasing draws the same strokes in the background
// colour; otherwise the mark is white on a black background and black on any other.
void CWorldDC::DrawCrossMark(const CFPoint& p, int erase) {
  const COLORREF background = GetSettingValues()->BackgroundColor;
  const COLORREF color =
      erase ? background : (background == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
  const double h = m_markerHalfSizeA;
  const CFPoint strokes[] = {{p.x - h, p.y + h}, {p.x + h, p.y - h}, {p.x - h, p.y - h}, {p.x + h, p.y + h}};
  DrawMarkStrokes(strokes, 2, color);
}

void CWorldDC::DrawXMark(const CFPoint& p, const CFTransform& transform, COLORREF color) {
  CFPoint q;
  TransformPoint(q, p, transform);
  // The test looks at the centre only, so a mark just outside is left out whole, even if its arms
  // would reach into the window.
  if (m_view.IsOutsideClip(q))
    return;
  // The size is applied after the transform, so a scaling transform moves the mark but does not
  // resize it.
  const double h = m_markerHalfSizeA;
  const CFPoint strokes[] = {{q.x - h, q.y + h}, {q.x + h, q.y - h}, {q.x - h, q.y - h}, {q.x + h, q.y + h}};
  DrawMarkStrokes(strokes, 2, color);
}

void CWorldDC::DrawPlusMark(const CFPoint& p, const CFTransform& transform, COLORREF color) {
  CFPoint q;
  TransformPoint(q, p, transform);
  if (m_view.IsOutsideClip(q))
    return;
  const double h = m_markerHalfSizeB;
  const CFPoint strokes[] = {{q.x, q.y - h}, {q.x, q.y + h}, {q.x - h, q.y}, {q.x + h, q.y}};
  DrawMarkStrokes(strokes, 2, color);
}

void CWorldDC::DrawSquareMark(const CFPoint& p, const CFTransform& transform, COLORREF color) {
  CFPoint q;
  TransformPoint(q, p, transform);
  if (m_view.IsOutsideClip(q))
    return;
  const double h = m_markerHalfSizeB;
  // Four strokes, each starting where the one before it ended, close the square.
  const CFPoint strokes[] = {{q.x - h, q.y - h}, {q.x + h, q.y - h}, {q.x + h, q.y - h}, {q.x + h, q.y + h},
                             {q.x + h, q.y + h}, {q.x - h, q.y + h}, {q.x - h, q.y + h}, {q.x - h, q.y - h}};
  DrawMarkStrokes(strokes, 4, color);
}

void CWorldDC::DrawPointCross(const CFPoint& p) {
  if (m_view.IsOutsideClip(p))
    return;
  const POINT d = m_view.WorldToDevice(p);
  // The arms are measured in pixels and drawn with the pen now selected. As the last pixel is left
  // out, each covers six pixels, from 3 before the centre to 2 after it.
  m_output.MoveTo(d.x - 3, d.y);
  m_output.LineTo(d.x + 3, d.y);
  m_output.MoveTo(d.x, d.y - 3);
  m_output.LineTo(d.x, d.y + 3);
}

// Keeps the pen's width and colour at hand for later use. The shortcut returns the pen itself,
// which is also the one that was selected before, so a caller can restore from the result either
// way. Printing always selects anew.
const CPen* CWorldDC::SelectPen(const CPen* pen) {
  // The output is asked too: a pen selected into it directly (a marker, a
  // simple redraw) must not make the next selection a no-op.
  if (!m_printing && pen == m_selectedPen && m_output.GetSelectedPen() == pen)
    return pen;
  // A null pen is described by a default CPen, so width and colour are set in that case too.
  const CPen& description = pen ? *pen : CPen();
  m_penWidth = description.GetWidth();
  m_penColor = description.GetColor();
  m_selectedPen = pen;
  return m_output.SelectPen(pen);
}

const CPen& CWorldDC::GetCurrentPen() const {
  return m_output.GetCurrentPen();
}

// The length on the output in inches, after rounding to whole pixels: 48 pixels at 96 dots per
// inch give 0.5.
double CWorldDC::ApparentSize(double length) {
  const int r = static_cast<int>(m_view.resolution);
  // Without a usable resolution the length is returned unconverted, which also avoids dividing by
  // zero.
  if (r <= 0)
    return length;
  const int d = std::abs(m_view.WorldToDeviceX(length) - m_view.WorldToDeviceX(0.0));
  const double inches = static_cast<double>(d) / r;
  // A length that rounds to no pixel gives 0.01 instead of 0, so the result stays positive.
  return inches <= 1e-5 ? 0.01 : inches;
}

// Switching on or off also reads the curve step factor from the settings again, replacing the
// current one. SetPlotting does the same.
void CWorldDC::SetPrinting(int on) {
  m_printing = on ? 1 : 0;
  m_curveStepFactor = GetSettingValues()->CurveStepFactor;
}

void CWorldDC::SetPlotting(int on) {
  m_plotting = on ? 1 : 0;
  m_curveStepFactor = GetSettingValues()->CurveStepFactor;
}

void CWorldDC::SetInheritedProperties(COLORREF color, int width, int linetype) {
  m_inheritedColor = color;
  m_inheritedWidth = width;
  // Goes through the setter so that a linetype of -1 also clears the stored name.
  SetLinetypeIndex(linetype);
}

void CWorldDC::SetLinetypeIndex(int linetype) {
  m_inheritedLinetype = linetype;
  if (linetype == -1)
    m_inheritedLinetypeName.clear();
}

// With force, all three values are copied, including the markers for none, so the caller may get
// kNoInheritedColor or -1 back. Otherwise only values that are set replace the caller's: an
// inherited width of 3 with no colour or linetype changes the width alone.
void CWorldDC::ResolveProperties(COLORREF& color, int& width, int& linetype, int force) const {
  if (force) {
    color = m_inheritedColor;
    width = m_inheritedWidth;
    linetype = m_inheritedLinetype;
    return;
  }
  if (m_inheritedColor != kNoInheritedColor)
    color = m_inheritedColor;
  if (m_inheritedWidth != -1)
    width = m_inheritedWidth;
  if (m_inheritedLinetype != -1)
    linetype = m_inheritedLinetype;
}

bool CWorldDC::PassesColorFilter(int n) const {
  // An inherited colour takes the place of the object's own number, so the filter tests the colour
  // that ResolveProperties would give. A filter of -1 lets every number through.
  const int number = m_inheritedColor != kNoInheritedColor ? RGBToColorIndex(m_inheritedColor) : n;
  return m_colorFilter == -1 || m_colorFilter == number;
}

void CWorldDC::RecordColor(int n) {
  const unsigned number =
      static_cast<unsigned>(m_inheritedColor != kNoInheritedColor ? RGBToColorIndex(m_inheritedColor) : n);
  // Keeps each number once, in order of first use: 7, 1, 7 is stored as 7, 1.
  if (std::find(m_usedColors.begin(), m_usedColors.end(), number) == m_usedColors.end())
    m_usedColors.push_back(number);
}
