// Wu-style anti-aliased drawing on a QImage through scanLine access.
#include "display/CTGraphics.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Blends work on 32-bit pixels; other formats are converted once.
void MakeWritable(QImage& image) {
  // The conversion is done in place, so the caller's image keeps the new format after the drawing
  // call. BlendPixel depends on it, because it reads a row as QRgb values of 32 bits each.
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

int Truncate(float value) { return static_cast<int>(value); }

// Truncation towards zero would give a negative fraction, and so a weight
// above 1, for a line running above or left of the image; the floor is the
// same for every pixel inside it.
int Floor(float value) { return static_cast<int>(std::floor(value)); }

}  // namespace

void CTGraphics::BlendPixel(QImage& image, int x, int y, COLORREF color, float weight) {
  // DrawLine and the arc walks do no clipping of their own and rely on this test. It has to come
  // before scanLine, which needs a valid row.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
    return;
  auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
  const QRgb old = line[x];
  // With the weight held in 0 to 1, the two truncated products add up to at most 255, so no
  // channel overflows.
  weight = std::clamp(weight, 0.0f, 1.0f);
  const float rest = 1.0f - weight;
  // Each product is truncated by itself, so a blend can come out one lower than the exact value:
  // 255 over 255 at weight 0.5 gives 127 + 127 = 254. Weight 1 gives the exact colour and weight 0
  // leaves the old value.
  const int red = Truncate(weight * float(GetRValue(color))) + Truncate(rest * float(qRed(old)));
  const int green = Truncate(weight * float(GetGValue(color))) + Truncate(rest * float(qGreen(old)));
  const int blue = Truncate(weight * float(GetBValue(color))) + Truncate(rest * float(qBlue(old)));
  line[x] = qRgba(red, green, blue, qAlpha(old));
}

void CTGraphics::DrawLine(QImage& image, int x1, int y1, int x2, int y2, COLORREF color) const {
  MakeWritable(image);
  // The ends are drawn before any swap, and the loops below run strictly between them, so no end
  // pixel is blended twice.
  BlendPixel(image, x1, y1, color, 1.0f);
  BlendPixel(image, x2, y2, color, 1.0f);
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  // The walk follows the longer axis, so the other coordinate changes by at most one pixel per
  // step and the line has no gaps.
  if (std::abs(dx) > std::abs(dy)) {
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const float gradient = float(y2 - y1) / float(x2 - x1);
    float y = float(y1) + gradient;
    // From (0,0) to (4,2) the gradient is 0.5. At x = 1, y is 0.5 and rows 0 and 1 get half the
    // colour each; at x = 2, y is 1.0 and row 1 gets it all.
    for (int x = x1 + 1; x < x2; ++x, y += gradient) {
      const int yi = Floor(y);
      const float f = y - float(yi);
      BlendPixel(image, x, yi, color, 1.0f - f);
      BlendPixel(image, x, yi + 1, color, f);
    }
    return;
  }
  // Here the height is at least the width, so a zero height means both ends coincide. Leaving now
  // also avoids the division by zero in the gradient.
  if (dy == 0)
    return;  // a single point
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const float gradient = float(x2 - x1) / float(y2 - y1);
  float x = float(x1) + gradient;
  for (int y = y1 + 1; y < y2; ++y, x += gradient) {
    const int xi = Floor(x);
    const float f = x - float(xi);
    BlendPixel(image, xi, y, color, 1.0f - f);
    BlendPixel(image, xi + 1, y, color, f);
  }
}

void CTGraphics::DrawArc(QImage& image, int left, int top, int right, int bottom, float startAngle,
                         float endAngle, COLORREF color) const {
  // An infinite end angle would keep the loop below running for ever, and NaN has no quarter.
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return;
  MakeWritable(image);
  float a1 = startAngle;
  if (!(endAngle > std::floor(a1 / 90.0f) * 90.0f))
    return;
  // The arc is cut at multiples of 90 degrees because DrawArcPiece picks signs and directions for
  // one quarter only. 45 to 200 becomes 45-90, 90-180 and 180-200.
  while (a1 < endAngle) {
    const float next = (std::floor(a1 / 90.0f) + 1.0f) * 90.0f;
    const float a2 = next < endAngle ? next : endAngle;
    DrawArcPiece(image, left, top, right, bottom, a1, a2, color);
    a1 = a2;
  }
}

void CTGraphics::DrawArcPiece(QImage& image, int left, int top, int right, int bottom, float a1,
                              float a2, COLORREF color) const {
  constexpr double kPi = 3.1415;  // as the original drawing routine took it
  const int rx = std::abs(right - left) / 2;
  const int ry = std::abs(bottom - top) / 2;
  const int cx = (left + right) / 2;
  const int cy = (top + bottom) / 2;
  const double r1 = double(a1) * kPi / 180.0;
  const double r2 = double(a2) * kPi / 180.0;
  const int x1 = int(std::lround(rx * std::cos(r1)));
  const int y1 = int(std::lround(ry * std::sin(r1)));
  const int x2 = int(rx * std::cos(r2));
  const int y2 = int(ry * std::sin(r2));
  // The quarter the piece lies in: 0 is 0-90, 1 is 90-180 and so on.
  const int quarter = ((int(std::floor(a1 / 90.0f)) % 4) + 4) % 4;

  // First walk, one column at a time: the height comes from the ellipse equation and is shared
  // between two rows, the second one further from the centre.
  if (x1 != x2 && rx > 0) {
    const bool above = x2 > x1;  // x grows along the top half
    const int step = above ? 1 : -1;
    int previous = std::abs(y1);
    for (int x = x1; x != x2; x += step) {
      // Rounding can put x a little beyond the radius, so a negative ratio is taken as 0 before
      // the square root.
      const float ratio = 1.0f - float(x) * float(x) / (float(rx) * float(rx));
      const float q = float(ry) * std::sqrt(ratio > 0.0f ? ratio : 0.0f);
      const int qi = Truncate(q);
      const float f = q - float(qi);
      // Where the curve moves two or more rows between neighbouring columns, a walk by columns
      // would leave holes, so it stops there.
      if (std::abs(qi - previous) >= 2)
        break;
      previous = qi;
      if (above) {
        BlendPixel(image, cx + x, cy - qi, color, 1.0f - f);
        BlendPixel(image, cx + x, cy - qi - 1, color, f);
      } else {
        BlendPixel(image, cx + x, cy + qi, color, 1.0f - f);
        BlendPixel(image, cx + x, cy + qi + 1, color, f);
      }
    }
  }
  // Second walk, one row at a time with the roles of the axes exchanged, for the stretches that
  // are steep on the screen.
  if (y1 != y2 && ry > 0) {
    const bool rightSide = quarter == 0 || quarter == 3;
    const int step = y2 > y1 ? 1 : -1;
    int previous = std::abs(x1);
    for (int y = y1; y != y2; y += step) {
      const float ratio = 1.0f - float(y) * float(y) / (float(ry) * float(ry));
      const float p = float(rx) * std::sqrt(ratio > 0.0f ? ratio : 0.0f);
      const int pi = Truncate(p);
      const float f = p - float(pi);
      if (std::abs(pi - previous) >= 2)
        break;
      previous = pi;
      if (rightSide) {
        BlendPixel(image, cx + pi, cy + y, color, 1.0f - f);
        BlendPixel(image, cx + pi + 1, cy + y, color, f);
      } else {
        BlendPixel(image, cx - pi, cy + y, color, 1.0f - f);
        BlendPixel(image, cx - pi - 1, cy + y, color, f);
      }
    }
  }
}

void CTGraphics::DrawRoundRect(QImage& image, int left, int top, int right, int bottom,
                               int cornerWidth, int cornerHeight, COLORREF color) const {
  // Halving drops an odd pixel: a corner width of 9 gives w = 4 and an arc box 8 pixels wide. The
  // lines use the same w and h, so they end where the arcs begin.
  const int w = cornerWidth / 2;
  const int h = cornerHeight / 2;
  if (right - left < 2 * w || bottom - top < 2 * h)
    return;
  // Lines and arcs go clockwise from the top edge. Each arc box is twice the radius wide and high
  // and lies in its corner of the rectangle, and its angles select the outer quarter.
  DrawLine(image, left + w, top, right - w, top, color);
  DrawArc(image, right - 2 * w, top, right, top + 2 * h, 270.0f, 360.0f, color);
  DrawLine(image, right, top + h, right, bottom - h, color);
  DrawArc(image, right - 2 * w, bottom - 2 * h, right, bottom, 0.0f, 90.0f, color);
  DrawLine(image, right - w, bottom, left + w, bottom, color);
  DrawArc(image, left, bottom - 2 * h, left + 2 * w, bottom, 90.0f, 180.0f, color);
  DrawLine(image, left, bottom - h, left, top + h, color);
  DrawArc(image, left, top, left + 2 * w, top + 2 * h, 180.0f, 270.0f, color);
}
