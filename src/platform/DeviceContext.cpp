// Line drawing of the device context: the state of the base, the exact
// hairline walk on images and the QPainter path for wide pens and other devices.
#include "platform/DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QFont>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

// Keeps the pointer and not a copy, so the pen must live as long as it is selected. The hook runs
// after the change because PainterDeviceContext derives its cached values from the current pen.
const CPen* DeviceContext::SelectPen(const CPen* pen) {
  const CPen* previous = m_pen;
  m_pen = pen;
  OnPenSelected();
  return previous;
}

int DeviceContext::SetROP2(int rop) {
  // An unknown operation changes nothing and returns 0; otherwise the result is the previous
  // operation, which a caller can pass back to restore it.
  if (rop != R2_COPYPEN && rop != R2_XORPEN && rop != R2_NOTXORPEN && rop != R2_NOT)
    return 0;
  const int previous = m_rop;
  m_rop = rop;
  OnRasterOpChanged();
  return previous;
}

COLORREF DeviceContext::SetBkColor(COLORREF color) {
  const COLORREF previous = m_bkColor;
  m_bkColor = color;
  OnBkColorChanged();
  return previous;
}

// Checks the counts so that DrawPolygons can index the points without checks of its own. The usual
// valid input is passed on without a copy; only a list with a bad count is rebuilt.
void DeviceContext::FillPolygons(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                                 int fillRule) {
  if (fillRule != ALTERNATE && fillRule != WINDING)
    fillRule = ALTERNATE;
  // Polygons of fewer than three points enclose nothing and are left out; a
  // count that runs past the points ends the list.
  bool clean = true;
  std::size_t used = 0;
  for (int count : counts) {
    // The size test compares with what is left instead of adding to used, so it cannot overflow,
    // and the test for small counts comes first, so a negative count is never cast to unsigned.
    if (count < 3 || std::size_t(count) > points.size() - used) {
      clean = false;
      break;
    }
    used += std::size_t(count);
  }
  if (clean) {
    if (!counts.empty())
      DrawPolygons(points, counts, color, fillRule);
    return;
  }
  std::vector<POINT> keptPoints;
  std::vector<int> keptCounts;
  std::size_t start = 0;
  for (int count : counts) {
    // A polygon that is too small is dropped, but its points are still stepped over. Counts 4, 2,
    // 3 over nine points keep 4 and 3 with seven points; over eight points the last count runs
    // past the end and only the 4 is kept.
    if (count < 0 || std::size_t(count) > points.size() - start)
      break;
    if (count >= 3) {
      keptPoints.insert(keptPoints.end(), points.begin() + std::ptrdiff_t(start),
                        points.begin() + std::ptrdiff_t(start + std::size_t(count)));
      keptCounts.push_back(count);
    }
    start += std::size_t(count);
  }
  if (!keptCounts.empty())
    DrawPolygons(keptPoints, keptCounts, color, fillRule);
}

namespace {

struct DashPattern {
  std::uint32_t mask;  // bit i: position i is painted
  int length;
};

// Runs of painted and skipped pixels of the styled hairlines, starting with a
// painted run.
constexpr DashPattern MakePattern(std::initializer_list<int> runs) {
  // Runs 3, 3 give the mask 000111 in binary and the length 6. The runs must not add up to more
  // than the 32 bits of the mask; the longest patterns below take 24.
  std::uint32_t mask = 0;
  int position = 0;
  bool paint = true;
  for (int run : runs) {
    for (int i = 0; i < run; ++i, ++position) {
      if (paint)
        mask |= 1u << position;
    }
    paint = !paint;
  }
  return {mask, position};
}

DashPattern PatternOf(int style) {
  switch (style) {
    case PS_DASH:
      return MakePattern({18, 6});
    case PS_DOT:
      return MakePattern({3, 3});
    case PS_DASHDOT:
      return MakePattern({9, 6, 3, 6});
    case PS_DASHDOTDOT:
      return MakePattern({9, 3, 3, 3, 3, 3});
    // A length of zero means no pattern, and DrawHairline then takes the walk without dashes.
    default:
      return {0, 0};
  }
}

// The QPainter counterpart of PixelOpFor. Keep the two in step: on an image, hairlines and fills
// write pixels directly while wide pens go through the painter.
QPainter::CompositionMode CompositionFor(int rop) {
  switch (rop) {
    case R2_XORPEN:
      return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
      return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
      return QPainter::RasterOp_NotDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

Qt::PenStyle QtStyleOf(int style) {
  switch (style) {
    case PS_DASH:
      return Qt::DashLine;
    case PS_DOT:
      return Qt::DotLine;
    case PS_DASHDOT:
      return Qt::DashDotLine;
    case PS_DASHDOTDOT:
      return Qt::DashDotDotLine;
    case PS_NULL:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet would leave right below left or bottom below top; the zero
  // rectangle keeps such values out of the clip box.
  if (r.IsEmpty())
    r = {0, 0, 0, 0};
  return r;
}

struct PixelOp {
  bool isXor;
  std::uint32_t value;
};

// How a pixel changes under the raster operation with that colour:
// pixel = value, or pixel ^= value.
PixelOp PixelOpFor(int rop, COLORREF color) {
  const std::uint32_t pixel = ColorRefToPixel(color);
  switch (rop) {
    case R2_XORPEN:
      return {true, pixel & 0x00FFFFFFu};
    case R2_NOTXORPEN:
      // Inverting the result of an XOR equals an XOR with the inverted colour: for one byte, 33
      // with pen 0F gives ~3C = C3, and 33 ^ F0 is C3 too. The mask leaves the unused top byte of
      // the pixel alone.
      return {true, ~pixel & 0x00FFFFFFu};
    case R2_NOT:
      return {true, 0x00FFFFFFu};
    default:
      return {false, pixel};
  }
}

// An edge of a filled polygon from its top end (x, top) by (dx, dy), dy > 0;
// direction +1 when the polygon runs down along it.
struct FillEdge {
  double top;
  double bottom;
  double x;
  double dx;
  double dy;
  int direction;
};

struct Crossing {
  double x;
  int direction;
};

// Pixel i (0 <= i < n) of a line walks i steps along the major axis and
// floor((2 i m + n) / 2n) steps along the minor one (n, m the major and minor
// lengths). Computing the first visible pixel from this formula keeps the
// pixels of a clipped line exactly those of the whole line, and limits the
// walk to the clip box however long the line is.
template <bool Xor, bool Dashed>
void WalkLine(std::uint32_t* bits, std::ptrdiff_t stride, POINT a, POINT b, const RECT& clip,
              std::uint32_t value, std::uint32_t dashMask, int dashLength, int phase) {
  // Widened before the subtraction, since the distance between two far-apart coordinates may not
  // fit their own type.
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t major0 = xMajor ? a.x : a.y;
  const std::int64_t minor0 = xMajor ? a.y : a.x;
  const std::int64_t majorLow = xMajor ? clip.left : clip.top;
  const std::int64_t majorHigh = xMajor ? clip.right : clip.bottom;
  const std::int64_t minorLow = xMajor ? clip.top : clip.left;
  const std::int64_t minorHigh = xMajor ? clip.bottom : clip.right;

  // The walk covers steps first to end - 1, so the end point b is not painted. Joined segments
  // therefore paint their common point once, which matters under XOR.
  std::int64_t first = 0;
  std::int64_t end = n;
  if (majorStep > 0) {
    first = std::max<std::int64_t>(first, majorLow - major0);
    end = std::min<std::int64_t>(end, majorHigh - major0);
  } else {
    // Walking backwards, the clip edges change roles. From major0 = 10 in a clip of 0 to 8, first
    // is 3 (position 7) and end is at most 11 (position 0 is the last).
    first = std::max<std::int64_t>(first, major0 - majorHigh + 1);
    end = std::min<std::int64_t>(end, major0 - majorLow + 1);
  }
  // Also catches a line of length zero, so twoN is not zero where it divides below.
  if (first >= end)
    return;

  const std::int64_t twoN = 2 * n;
  const std::int64_t twoM = 2 * m;
  std::int64_t q = 0;
  // Starting the remainder at n gives the rounding of the formula. For (0,0) to (5,2), n = 5 and m
  // = 2, the remainder runs 5, 9, 3, 7, 1 and the minor steps are 0, 0, 1, 1, 2.
  std::int64_t r = n;
  if (first > 0) {
    // The product of two lengths of up to 32 bits, doubled, can exceed 64 bits.
    const __int128 numerator = static_cast<__int128>(2) * first * m + n;
    q = static_cast<std::int64_t>(numerator / twoN);
    r = static_cast<std::int64_t>(numerator % twoN);
  }

  std::int64_t major = major0 + majorStep * first;
  std::int64_t minor = minor0 + minorStep * q;
  // Pixels cut off by the clip box still use up the pattern, so the dashes of a clipped line stay
  // where the whole line has them.
  int dash = Dashed ? static_cast<int>((phase + first) % dashLength) : 0;
  const std::uint64_t minorSpan = static_cast<std::uint64_t>(minorHigh - minorLow);
  for (std::int64_t i = first; i < end; ++i) {
    // One unsigned comparison tests both minor bounds: a minor below minorLow wraps to a huge
    // value and fails as well. The major axis needs no test, because first and end already keep it
    // inside.
    if (static_cast<std::uint64_t>(minor - minorLow) < minorSpan && (!Dashed || ((dashMask >> dash) & 1u))) {
      std::uint32_t& pixel = xMajor ? bits[minor * stride + major] : bits[major * stride + minor];
      if constexpr (Xor)
        pixel ^= value;
      else
        pixel = value;
    }
    major += majorStep;
    r += twoM;
    // m is at most n, so one addition can pass twoN only once and a single subtraction is enough.
    if (r >= twoN) {
      r -= twoN;
      minor += minorStep;
    }
    if constexpr (Dashed) {
      if (++dash == dashLength)
        dash = 0;
    }
  }
}

}  // namespace

// Converts the caller's image in place if need be and keeps a raw pointer to its pixels, so the
// image must outlive the context and keep the same buffer.
PainterDeviceContext::PainterDeviceContext(QImage& image) : m_image(&image) {
  if (image.format() != QImage::Format_RGB32)
    image.convertTo(QImage::Format_RGB32);
  m_bits = reinterpret_cast<std::uint32_t*>(image.bits());
  m_stride = image.bytesPerLine() / 4;
  // An image without pixels gets an empty device box, so the clip is empty and the drawing methods
  // return early.
  m_device = m_bits ? RECT{0, 0, image.width(), image.height()} : RECT{};
  m_clip = m_device;
  OnPenSelected();
}

PainterDeviceContext::PainterDeviceContext(QPainter& painter) : m_painter(&painter) {
  // Paired with the restore in the destructor, which gives the caller's painter its state back.
  m_painter->save();
  m_painter->setRenderHint(QPainter::Antialiasing, false);
  if (const QPaintDevice* device = painter.device())
    m_device = {0, 0, device->width(), device->height()};
  m_clip = m_device;
  OnPenSelected();
}

PainterDeviceContext::~PainterDeviceContext() {
  // Tested first because m_painter also points to the own painter once Painter has made one.
  if (m_ownPainter)
    m_ownPainter->end();
  else if (m_painter)
    m_painter->restore();
}

// The clip box never reaches beyond the device. WalkLine and FillSpans rely on this, as they index
// the pixels without a bounds check of their own. If there is no painter yet, Painter applies the
// box when it makes one.
void PainterDeviceContext::SetClipRect(const RECT& rect) {
  m_clip = Intersect(rect, m_device);
  m_clipSet = true;
  if (m_painter)
    m_painter->setClipRect(QRect(m_clip.left, m_clip.top, m_clip.Width(), m_clip.Height()));
}

void PainterDeviceContext::IntersectClipRect(const RECT& rect) {
  SetClipRect(Intersect(rect, m_clip));
}

void PainterDeviceContext::RestoreClip(const ClipState& state) {
  SetClipRect(state.box);
  // SetClipRect has just set the flag to true, so the saved value must be written after the call.
  m_clipSet = state.set;
}

void PainterDeviceContext::ClearClipRect() {
  m_clip = m_device;
  m_clipSet = false;
  if (m_painter)
    m_painter->setClipping(false);
}

RECT PainterDeviceContext::GetTouchedRect() const {
  // Boxes are recorded unclipped and cut here, by the clip box in force at the time of this call.
  return m_anyTouched ? Intersect(m_touched, m_clip) : RECT{};
}

void PainterDeviceContext::ResetTouchedRect() {
  m_anyTouched = false;
  m_touched = {};
}

void PainterDeviceContext::Touch(int left, int top, int right, int bottom) {
  // The first box is taken as it is; a union with the zero rectangle would stretch it to the
  // origin. Right and bottom are exclusive.
  if (!m_anyTouched) {
    m_touched = {left, top, right, bottom};
    m_anyTouched = true;
    return;
  }
  m_touched.left = std::min(m_touched.left, left);
  m_touched.top = std::min(m_touched.top, top);
  m_touched.right = std::max(m_touched.right, right);
  m_touched.bottom = std::max(m_touched.bottom, bottom);
}

void PainterDeviceContext::OnPenSelected() {
  const CPen& pen = GetCurrentPen();
  m_nullPen = pen.GetStyle() == PS_NULL;
  const DashPattern pattern = pen.IsHairline() ? PatternOf(pen.GetStyle()) : DashPattern{0, 0};
  m_dashMask = pattern.mask;
  m_dashLength = pattern.length;
  m_painterPenValid = false;
  // The pixel value depends on the pen's colour as well as on the raster operation, so a new pen
  // must recompute it too.
  OnRasterOpChanged();
}

void PainterDeviceContext::OnRasterOpChanged() {
  const PixelOp op = PixelOpFor(GetROP2(), GetCurrentPen().GetColor());
  m_pixelXor = op.isXor;
  m_pixelValue = op.value;
  m_painterPenValid = false;
}

void PainterDeviceContext::DrawSegment(POINT from, POINT to) {
  if (m_nullPen || m_clip.IsEmpty())
    return;
  // Pixels are written directly only for hairlines on an image; wide pens, and every pen on a
  // foreign painter, go through QPainter.
  if (m_bits && GetCurrentPen().IsHairline())
    DrawHairline(from, to);
  else
    DrawThroughPainter(from, to);
}

void PainterDeviceContext::DrawHairline(POINT a, POINT b) {
  // Consistent with the walk, which leaves out the end point: a segment of no length has no pixel
  // to paint.
  if (a == b)
    return;
  if (m_dashLength == 0) {
    if (m_pixelXor)
      WalkLine<true, false>(m_bits, m_stride, a, b, m_clip, m_pixelValue, 0, 0, 0);
    else
      WalkLine<false, false>(m_bits, m_stride, a, b, m_clip, m_pixelValue, 0, 0, 0);
  } else {
    if (m_pixelXor)
      WalkLine<true, true>(m_bits, m_stride, a, b, m_clip, m_pixelValue, m_dashMask, m_dashLength,
                           m_patternPhase);
    else
      WalkLine<false, true>(m_bits, m_stride, a, b, m_clip, m_pixelValue, m_dashMask, m_dashLength,
                            m_patternPhase);
    const std::int64_t length =
        std::max(std::llabs(std::int64_t{b.x} - a.x), std::llabs(std::int64_t{b.y} - a.y));
    // Lets the next segment carry the pattern on. With a pattern of 24, a phase of 20 and a length
    // of 10, the next phase is 6.
    m_patternPhase = static_cast<int>((m_patternPhase + length) % m_dashLength);
  }
  // Both ends widened by a pixel: the exact bounds are not worth a second walk.
  Touch(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
}

// On an image the painter is made at the first call that needs one, since hairlines and polygon
// fills do without it. It then stays until the context ends, and clip boxes set before it existed
// are applied here.
QPainter& PainterDeviceContext::Painter() {
  if (!m_painter) {
    m_ownPainter = std::make_unique<QPainter>(m_image);
    m_painter = m_ownPainter.get();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setClipRect(QRect(m_clip.left, m_clip.top, m_clip.Width(), m_clip.Height()));
  }
  return *m_painter;
}

void PainterDeviceContext::DrawThroughPainter(POINT a, POINT b) {
  QPainter& painter = Painter();
  const CPen& pen = GetCurrentPen();
  // The pen and the composition mode are set only after something has marked them stale, so a run
  // of segments with one pen costs one setup.
  if (!m_painterPenValid) {
    const QColor color(GetRValue(pen.GetColor()), GetGValue(pen.GetColor()), GetBValue(pen.GetColor()));
    // Width 0 makes a cosmetic pen, one pixel wide under any transform. Wider pens are drawn solid
    // with round ends, whatever their dash style.
    if (pen.IsHairline())
      m_qpen = QPen(QBrush(color), 0, QtStyleOf(pen.GetStyle()), Qt::FlatCap, Qt::MiterJoin);
    else
      m_qpen = QPen(QBrush(color), pen.GetWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(m_qpen);
    painter.setCompositionMode(CompositionFor(GetROP2()));
    m_painterPenValid = true;
  }
  // Pixel centres, so that a wide pen lies evenly about the line.
  painter.drawLine(QLineF(a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5));
  // Half the width plus two spare pixels for round ends and rounding: a width of 5 gives 4, a
  // hairline 2.
  const int margin = std::max(pen.GetWidth(), 1) / 2 + 2;
  Touch(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
        std::max(a.y, b.y) + margin);
}

void PainterDeviceContext::DrawPolygons(std::span<const POINT> points, std::span<const int> counts,
                                        COLORREF color, int fillRule) {
  if (m_clip.IsEmpty())
    return;
  if (m_bits)
    FillSpans(points, counts, color, fillRule);
  else
    FillThroughPainter(points, counts, color, fillRule);
}

// Scan lines through the pixel centres with the active edges kept sorted by
// their top: each row costs the edges that cross it, not all of them.
void PainterDeviceContext::FillSpans(std::span<const POINT> points, std::span<const int> counts,
                                     COLORREF color, int fillRule) {
  std::vector<FillEdge> edges;
  edges.reserve(points.size());
  // Starting from the opposite clip edges makes the row range empty when no edge is added.
  double top = m_clip.bottom;  // the rows the edges span, within the clip box
  double bottom = m_clip.top;
  std::size_t start = 0;
  for (int count : counts) {
    const POINT* polygon = points.data() + start;
    for (int i = 0; i < count; ++i) {
      const POINT a = polygon[i];
      // The modulo joins the last point back to the first, so callers need not repeat it.
      const POINT b = polygon[(i + 1) % count];
      // A horizontal edge never crosses a row's sample line, and its dy of zero would divide by
      // zero below.
      if (a.y == b.y)
        continue;
      const bool down = a.y < b.y;
      const POINT& upper = down ? a : b;
      const POINT& lower = down ? b : a;
      edges.push_back({double(upper.y), double(lower.y), double(upper.x), double(lower.x) - upper.x,
                       double(lower.y) - upper.y, down ? 1 : -1});
      top = std::min(top, double(upper.y));
      bottom = std::max(bottom, double(lower.y));
    }
    start += std::size_t(count);
  }
  // Row y samples at y + 0.5.
  const int firstRow = std::max(m_clip.top, int(std::ceil(top - 0.5)));
  // Edges from y = 2 to 5 give rows 2, 3 and 4: ceil(1.5) is the first row and ceil(4.5) the
  // exclusive end.
  const int endRow = std::min(m_clip.bottom, int(std::ceil(bottom - 0.5)));
  if (firstRow >= endRow)
    return;
  std::sort(edges.begin(), edges.end(), [](const FillEdge& a, const FillEdge& b) { return a.top < b.top; });

  const PixelOp op = PixelOpFor(GetROP2(), color);
  // Points into edges, which must therefore not grow or be sorted again from here on.
  std::vector<const FillEdge*> active;
  std::vector<Crossing> crossings;
  std::size_t next = 0;
  int touchedLeft = m_clip.right;
  int touchedRight = m_clip.left;
  int touchedTop = endRow;
  int touchedBottom = firstRow;
  for (int y = firstRow; y < endRow; ++y) {
    const double sample = y + 0.5;
    // An edge counts from its top up to but not including its bottom. Two edges that meet at a
    // vertex on a sample line are thus not both counted there when one continues the other. Edges
    // that begin above the first row all enter on that row.
    while (next < edges.size() && edges[next].top <= sample)
      active.push_back(&edges[next++]);
    std::erase_if(active, [sample](const FillEdge* e) { return e->bottom <= sample; });
    if (active.empty())
      continue;
    crossings.clear();
    // Multiplied before divided: a crossing exactly on a pixel centre comes
    // out exact, so the pixel goes to the span on its right every time.
    for (const FillEdge* e : active)
      crossings.push_back({e->x + (sample - e->top) * e->dx / e->dy, e->direction});
    // Sorted anew on each row, because edges may cross one another between rows.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });

    std::uint32_t* row = m_bits + std::ptrdiff_t(y) * m_stride;
    const auto fill = [&](double from, double to) {
      // Pixels whose centre lies in [from, to).
      const int left = int(std::max(std::ceil(from - 0.5), double(m_clip.left)));
      // A span from 2.5 to 5.5 gives left 2 and right 5, the pixels 2, 3 and 4. A neighbour
      // starting at 5.5 begins with pixel 5, so the two neither overlap nor leave a gap.
      const int right = int(std::min(std::ceil(to - 0.5), double(m_clip.right)));
      if (left >= right)
        return;
      if (op.isXor) {
        for (int x = left; x < right; ++x)
          row[x] ^= op.value;
      } else {
        std::fill(row + left, row + right, op.value);
      }
      touchedLeft = std::min(touchedLeft, left);
      touchedRight = std::max(touchedRight, right);
      touchedTop = std::min(touchedTop, y);
      touchedBottom = std::max(touchedBottom, y + 1);
    };
    // For two nested squares of the same direction, the winding runs 1, 2, 1, 0 and makes one
    // span; the alternate rule pairs the same four crossings into two spans and leaves the inner
    // square open.
    if (fillRule == WINDING) {
      int winding = 0;
      double spanStart = 0.0;
      for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.direction;
        if (before == 0 && winding != 0)
          spanStart = c.x;
        else if (before != 0 && winding == 0)
          fill(spanStart, c.x);
      }
    } else {
      // Closed polygons cross a sample line an even number of times, so the crossings pair up.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        fill(crossings[i].x, crossings[i + 1].x);
    }
  }
  if (touchedLeft < touchedRight)
    Touch(touchedLeft, touchedTop, touchedRight, touchedBottom);
}

void PainterDeviceContext::FillThroughPainter(std::span<const POINT> points, std::span<const int> counts,
                                              COLORREF color, int fillRule) {
  // All polygons go into one path, so that the fill rule works across them and a polygon inside
  // another can form a hole.
  QPainterPath path;
  path.setFillRule(fillRule == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  std::size_t start = 0;
  for (int count : counts) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
      polygon.append(QPointF(points[start + std::size_t(i)].x, points[start + std::size_t(i)].y));
    path.addPolygon(polygon);
    path.closeSubpath();
    start += std::size_t(count);
  }
  QPainter& painter = Painter();
  painter.setCompositionMode(CompositionFor(GetROP2()));
  painter.fillPath(path, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  // The composition mode was changed without a save and restore, so the next line must set up its
  // pen and mode again.
  m_painterPenValid = false;
  const QRect box = path.boundingRect().toAlignedRect();
  // QRect::right and QRect::bottom name the last pixel inside, while Touch takes exclusive bounds.
  Touch(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
}

void PainterDeviceContext::DrawImage(const QImage& image, const QTransform& toDevice) {
  if (m_clip.IsEmpty() || image.isNull())
    return;
  QPainter& painter = Painter();
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The second argument combines toDevice with the transform the painter already has instead of
  // replacing it.
  painter.setTransform(toDevice, true);
  painter.drawImage(QPointF(0.0, 0.0), image);
  painter.restore();
  m_painterPenValid = false;
  const QRect box = toDevice.mapRect(QRectF(image.rect())).toAlignedRect();
  Touch(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
}

void PainterDeviceContext::BlendPolygon(std::span<const POINT> points, COLORREF color, double opacity) {
  // Written as a negated comparison so that a NaN opacity is turned away along with zero and
  // negative ones.
  if (m_clip.IsEmpty() || points.size() < 3 || !(opacity > 0.0))
    return;
  QPolygonF polygon;
  polygon.reserve(qsizetype(points.size()));
  for (const POINT& p : points)
    polygon.append(QPointF(p.x, p.y));
  QPainter& painter = Painter();
  painter.save();
  // Blending ignores the selected raster operation; save and restore keep this mode, the brush and
  // the opacity from leaking into later drawing.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(Qt::NoPen);
  painter.setOpacity(std::min(opacity, 1.0));
  painter.setBrush(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  painter.drawPolygon(polygon);
  painter.restore();
  m_painterPenValid = false;
  const QRect box = polygon.boundingRect().toAlignedRect();
  Touch(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
}

void PainterDeviceContext::DrawNote(const RECT& rect, const QString& text, COLORREF color) {
  if (m_clip.IsEmpty() || rect.IsEmpty() || text.isEmpty())
    return;
  QPainter& painter = Painter();
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QFont font = painter.font();
  // A third of the height, held between 6 and 14 pixels: a box 30 high gets 10.
  font.setPixelSize(std::clamp(rect.Height() / 3, 6, 14));
  const double wide = QFontMetricsF(font).horizontalAdvance(text);
  // Text too wide for the box is scaled down in proportion, but not below 4 pixels: at size 10, a
  // text 80 wide in a box of 40 gets size 5.
  if (wide > rect.Width())
    font.setPixelSize(std::max(4, int(font.pixelSize() * rect.Width() / wide)));
  painter.setFont(font);
  painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::AlignCenter, text);
  painter.restore();
  m_painterPenValid = false;
  Touch(rect.left, rect.top, rect.right, rect.bottom);
}
