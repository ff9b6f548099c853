// The transforms and conversions of CISImageEx: crop, rotate, resize, fade
// and fill, the depth conversions, and the exchange with Qt images and
// painters. Each builds its result apart and takes it over only when done,
// so a failure leaves the picture as it was.
#include "images/CISImageEx.h"

#include "images/ImageStoreForm.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Changes and converts the picture held in m_image, whose format goes with m_depth: RGB32 for 24,
// Indexed8 for 8 and Mono for 1. Pixel loops cast or index rows by m_depth, so the two must change
// together. Methods with a destination leave this picture alone and refuse it as its own
// destination; the others work in place. Conversions that build a new image load the destination
// by Clear, TakeImage and CopyMeta, in that order.
QRgb RgbOf(COLORREF color) {
  return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Equal, or with a tolerance within it by the sum of squared differences.
bool ColourNear(QRgb colour, QRgb reference, long tolerance) {
  // Both sides are rebuilt with qRgb, so alpha plays no part in the comparison.
  if (qRgb(qRed(colour), qGreen(colour), qBlue(colour)) == qRgb(qRed(reference), qGreen(reference), qBlue(reference)))
    return true;
  if (tolerance == 0)
    return false;
  const long dr = qRed(colour) - qRed(reference);
  const long dg = qGreen(colour) - qGreen(reference);
  const long db = qBlue(colour) - qBlue(reference);
  // The tolerance is a limit on the squared sum: callers turn a per-channel 10 into 10 * 10 * 3 =
  // 300. Against white, (245, 245, 245) gives 75 and is near, (240, 240, 240) gives 675 and is
  // not.
  return dr * dr + dg * dg + db * db <= tolerance;
}

int GreyOf(QRgb colour) {
  // The weighted sum is cut, not rounded: pure red gives 76.245, so 76.
  return int(0.299 * qRed(colour) + 0.587 * qGreen(colour) + 0.114 * qBlue(colour));
}

int NearestPaletteIndex(const QList<QRgb>& palette, QRgb colour) {
  int best = 0;
  long bestDistance = -1;
  for (qsizetype i = 0; i < palette.size(); ++i) {
    const long dr = qRed(palette[i]) - qRed(colour);
    const long dg = qGreen(palette[i]) - qGreen(colour);
    const long db = qBlue(palette[i]) - qBlue(colour);
    const long distance = dr * dr + dg * dg + db * db;
    // The strict comparison lets the first of equally near entries win. An empty palette answers
    // 0.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = int(i);
    }
  }
  return best;
}

// One pixel of a Mono image: 0 or 1.
int MonoPixel(const QImage& image, int x, int y) {
  // Eight pixels to a byte, the leftmost in the highest bit: x = 10 is byte 1, shifted right by 5.
  return (image.constScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1;
}

// An 8-bit image of the same size whose index at each pixel is the table's
// entry for the source's index (a Mono or Indexed8 source).
QImage MappedIndices(const QImage& source, const std::vector<uchar>& table) {
  QImage out(source.size(), QImage::Format_Indexed8);
  if (out.isNull())
    return out;
  // The table is read without a range check, so it needs an entry for each index the source can
  // hold: 2 for Mono, 256 for Indexed8. The result has no colours until the caller sets its colour
  // table.
  const bool mono = source.format() == QImage::Format_Mono;
  for (int y = 0; y < source.height(); ++y) {
    const uchar* in = source.constScanLine(y);
    uchar* row = out.scanLine(y);
    for (int x = 0; x < source.width(); ++x)
      row[x] = table[mono ? MonoPixel(source, x, y) : in[x]];
  }
  return out;
}

}  // namespace

int CISImageEx::Crop(int left, int top, int right, int bottom) {
  if (!HasPixels())
    return ImageError::kBadParam;
  if (right < left)
    std::swap(left, right);
  if (bottom < top)
    std::swap(top, bottom);
  // Right and bottom are inclusive: 0, 0, 9, 9 keeps 10 x 10 pixels. A rectangle partly outside is
  // cut to the picture; one wholly outside is a bad parameter.
  const QRect rect = QRect(QPoint(left, top), QPoint(right, bottom)).intersected(m_image.rect());
  if (rect.isEmpty())
    return ImageError::kBadParam;
  // The copy keeps format and colour table, so m_depth stays right.
  QImage cropped = m_image.copy(rect);
  if (cropped.isNull())
    return ImageError::kOutOfMemory;
  m_image = std::move(cropped);
  return ImageError::kNone;
}

int CISImageEx::Rotate(double angle, COLORREF fill, int /*mode*/) {
  if (!HasPixels())
    return ImageError::kBadParam;
  // The angle is in radians. The result grows to the box around the turned picture, with the fill
  // colour in the corners.
  if (angle == 0.0)
    return ImageError::kNone;
  // Positive angles turn clockwise on the rows, which run downwards.
  QTransform turn;
  turn.rotateRadians(angle);
  const QRectF box = turn.mapRect(QRectF(m_image.rect()));
  // Rounding can make a box side of 50 come out a hair larger; without the small allowance, ceil
  // would then add an empty column.
  const int width = std::max(1, int(std::ceil(box.width() - 1e-6)));
  const int height = std::max(1, int(std::ceil(box.height() - 1e-6)));
  // Multiplied in 64 bits, as the product of two ints could overflow before the comparison.
  if (qint64(width) * height > kMaxImagePixels)
    return ImageError::kOutOfMemory;
  QImage rotated(width, height, QImage::Format_RGB32);
  if (rotated.isNull())
    return ImageError::kOutOfMemory;
  rotated.fill(RgbOf(fill));
  {
    // The painter lives in its own block, so it has finished with the image before that is moved
    // or converted below.
    QPainter painter(&rotated);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The steps act on the picture in reverse order: its centre goes to the origin, it is turned
    // there, then moved to the middle of the new box. QPainter takes degrees.
    painter.translate(width / 2.0, height / 2.0);
    painter.rotate(angle * 180.0 / M_PI);
    painter.translate(-m_image.width() / 2.0, -m_image.height() / 2.0);
    painter.drawImage(0, 0, m_image.convertToFormat(QImage::Format_RGB32));
  }
  if (m_depth == 24) {
    m_image = std::move(rotated);
  } else {
    QList<QRgb> palette = m_image.colorTable();
    const QImage::Format format = m_depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    // Smoothing makes colours the palette lacks, so pixels are mapped back onto the old palette. A
    // fill colour that is not in it is replaced by one of its entries too.
    m_image = rotated.convertToFormat(format, palette, Qt::ThresholdDither);
  }
  return ImageError::kNone;
}

int CISImageEx::Resize(CISImageEx& destination, int width, int height, int /*filter*/, bool grey) const {
  if (!HasPixels() || width <= 0 || height <= 0)
    return ImageError::kBadParam;
  if (&destination == this)
    return ImageError::kBadParam;
  // A request for the same size is a plain copy: grey has no effect, and a 1-bit picture stays
  // 1-bit.
  if (width == GetWidth() && height == GetHeight()) {
    destination.CopyFrom(*this);
    return ImageError::kNone;
  }
  if (qint64(width) * height > kMaxImagePixels)
    return ImageError::kOutOfMemory;
  QImage resized;
  QList<QRgb> palette = m_image.colorTable();
  if (m_depth == 24) {
    resized = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else if (m_depth == 1 && !grey) {
    // Fast scaling picks existing pixels, so no blends arise that one bit could not hold.
    resized = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else if (m_depth == 1) {
    // Shown as grey when resampled: the two entries' greys, smoothed.
    QImage greys = m_image.convertToFormat(QImage::Format_Grayscale8);
    resized = StoreFormOf(greys.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    palette = GreyPalette();
  } else {
    const QImage smooth = m_image.convertToFormat(QImage::Format_RGB32)
                              .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Resampled as RGB, since averaging palette indices would mean nothing, then brought back to
    // the picture's own palette.
    resized = smooth.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
  }
  if (resized.isNull())
    return ImageError::kOutOfMemory;
  // Only a 1-bit picture smoothed as grey changes its depth, from 1 to 8.
  const int depth = m_depth == 1 && grey ? 8 : m_depth;
  destination.Clear();
  destination.TakeImage(std::move(resized), depth);
  // The table the indices were made for: the source's own, or the grey ramp for a 1-bit picture
  // smoothed as grey.
  if (depth <= 8)
    destination.m_image.setColorTable(palette);
  destination.m_kind = m_kind;
  // Fractions are dropped: 118.11 per centimetre becomes 118.
  destination.SetReadResolution(std::trunc(m_readResolutionX), std::trunc(m_readResolutionY), m_readResolutionUnit);
  return ImageError::kNone;
}

int CISImageEx::ResizeInPlace(int width, int height, int filter, bool grey) {
  // Resize refuses its own picture as destination, so the result is built in a second one and this
  // one stays untouched on failure.
  CISImageEx resized;
  const int result = Resize(resized, width, height, filter, grey);
  if (result != ImageError::kNone)
    return result;
  // File name and page are saved across TakeOver, so whatever it brings along, this picture keeps
  // its own.
  const QString fileName = m_fileName;
  const int page = m_page;
  TakeOver(resized);
  m_fileName = fileName;
  m_page = page;
  return ImageError::kNone;
}

int CISImageEx::Fade(COLORREF color, double level) {
  if (!HasPixels())
    return ImageError::kBadParam;
  // Level 0 keeps the picture and 1 gives the full effect. A 1-bit picture has no branch below and
  // is answered kNone unchanged.
  level = std::clamp(level, 0.0, 1.0);
  if (m_depth == 24) {
    const int r = GetRValue(color);
    const int g = GetGValue(color);
    const int b = GetBValue(color);
    const double keep = 1.0 - level;
    for (int y = 0; y < m_image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
      for (int x = 0; x < m_image.width(); ++x) {
        const QRgb p = row[x];
        // The added 0.5 rounds: 100 faded halfway to 255 is 50 + 127.5 + 0.5 = 178.
        row[x] = qRgb(int(qRed(p) * keep + r * level + 0.5), int(qGreen(p) * keep + g * level + 0.5),
                      int(qBlue(p) * keep + b * level + 0.5));
      }
    }
  } else if (m_depth == 8) {
    // The values (not the colours) raised towards 255.
    uchar table[256];
    for (int i = 0; i < 256; ++i)
      table[i] = uchar(std::clamp(int(level * 255.0 + (1.0 - level) * i), 0, 255));
    for (int y = 0; y < m_image.height(); ++y) {
      uchar* row = m_image.scanLine(y);
      for (int x = 0; x < m_image.width(); ++x)
        row[x] = table[row[x]];
    }
    // Raised indices can pass the end of a short palette, so it is filled up with black to give
    // each one an entry.
    if (m_image.colorCount() < 256) {
      QList<QRgb> palette = m_image.colorTable();
      palette.resize(256, qRgb(0, 0, 0));
      m_image.setColorTable(palette);
    }
  }
  return ImageError::kNone;
}

int CISImageEx::Fill(COLORREF color) {
  if (!HasPixels())
    return ImageError::kBadParam;
  // On the indexed formats QImage::fill takes an index, not a colour, so the nearest entry is
  // looked up. Red in a black and white picture fills with black, the nearer of the two.
  if (m_depth == 24)
    m_image.fill(RgbOf(color));
  else if (m_depth == 8)
    m_image.fill(uint(NearestPaletteIndex(m_image.colorTable(), RgbOf(color))));
  else
    m_image.fill(uint(NearestPaletteIndex(m_image.colorTable(), RgbOf(color))));
  return ImageError::kNone;
}

int CISImageEx::ConvertTo8Bit(CISImageEx& destination, const QList<QRgb>* palette) const {
  if (!HasPixels() || &destination == this)
    return ImageError::kBadParam;
  if (m_depth == 8) {
    destination.CopyFrom(*this);
    return ImageError::kNone;
  }
  QImage converted;
  if (m_depth == 24) {
    // The caller's palette counts only for 24-bit pictures, and one with fewer than two entries is
    // treated as none given.
    if (palette && palette->size() >= 2)
      converted = m_image.convertToFormat(QImage::Format_Indexed8, OpaquePalette(*palette), Qt::DiffuseDither);
    else
      converted = m_image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
  } else {
    // The bits become indices 0 and 1 unchanged; the palette keeps its first entries and is padded
    // with black to 256.
    converted = MappedIndices(m_image, {0, 1});
    QList<QRgb> entries = m_image.colorTable();
    entries.resize(256, qRgb(0, 0, 0));
    converted.setColorTable(entries);
  }
  if (converted.isNull())
    return ImageError::kOutOfMemory;
  destination.Clear();
  destination.TakeImage(std::move(converted), 8);
  destination.CopyMeta(*this);
  return ImageError::kNone;
}

int CISImageEx::ReduceTo8Bit(const QList<QRgb>* palette) {
  CISImageEx reduced;
  const int result = ConvertTo8Bit(reduced, palette);
  if (result != ImageError::kNone)
    return result;
  // Only pixels and depth are taken from the reduced copy, so the rest of this picture's state is
  // not touched.
  m_image = std::move(reduced.m_image);
  m_depth = 8;
  return ImageError::kNone;
}

int CISImageEx::ConvertToGray8(CISImageEx& destination) const {
  if (!HasPixels() || &destination == this)
    return ImageError::kBadParam;
  QImage grey;
  if (m_depth == 24) {
    grey = QImage(m_image.size(), QImage::Format_Indexed8);
    if (grey.isNull())
      return ImageError::kOutOfMemory;
    for (int y = 0; y < m_image.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
      uchar* out = grey.scanLine(y);
      for (int x = 0; x < m_image.width(); ++x)
        out[x] = uchar(GreyOf(in[x]));
    }
  } else {
    std::vector<uchar> table(256, 0);
    const QList<QRgb> palette = m_image.colorTable();
    // The grey is worked out once per palette entry, not per pixel. Indices beyond the palette
    // become 0.
    for (qsizetype i = 0; i < palette.size() && i < 256; ++i)
      table[size_t(i)] = uchar(GreyOf(palette[i]));
    grey = MappedIndices(m_image, table);
    if (grey.isNull())
      return ImageError::kOutOfMemory;
  }
  // From here the index is the grey value itself, which ConvertTo1Bit relies on when it compares
  // indices with its threshold.
  grey.setColorTable(GreyPalette());
  destination.Clear();
  destination.TakeImage(std::move(grey), 8);
  destination.CopyMeta(*this);
  return ImageError::kNone;
}

int CISImageEx::ConvertToRGB(CISImageEx& destination) const {
  if (!HasPixels() || &destination == this)
    return ImageError::kBadParam;
  if (m_depth == 24) {
    destination.CopyFrom(*this);
    return ImageError::kNone;
  }
  QImage rgb = m_image.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull())
    return ImageError::kOutOfMemory;
  destination.Clear();
  destination.TakeImage(std::move(rgb), 24);
  destination.CopyMeta(*this);
  return ImageError::kNone;
}

int CISImageEx::ConvertTo1Bit(CISImageEx& destination, int tolerance, int mode) const {
  if (!HasPixels() || &destination == this)
    return ImageError::kBadParam;
  if (m_depth == 1) {
    destination.CopyFrom(*this);
    return ImageError::kNone;
  }
  const long t = long(tolerance) * tolerance * 3;
  const QRgb white = qRgb(255, 255, 255);
  QImage bits(m_image.size(), QImage::Format_Mono);
  if (bits.isNull())
    return ImageError::kOutOfMemory;
  bits.setColorTable(BlackWhitePalette());
  // A new QImage holds undefined pixels and the loop only ever sets bits, so they must start at 0,
  // black.
  bits.fill(0);
  CISImageEx grey;
  // Only an 8-bit picture in a mode other than 100 is judged by its greys. In mode 100 its palette
  // colours are compared with white, as a 24-bit picture's pixels are in every mode.
  if (m_depth == 8 && mode != 100 && ConvertToGray8(grey) != ImageError::kNone)
    return ImageError::kOutOfMemory;
  const QList<QRgb> palette = m_image.colorTable();
  for (int y = 0; y < m_image.height(); ++y) {
    uchar* out = bits.scanLine(y);
    for (int x = 0; x < m_image.width(); ++x) {
      bool set = false;
      if (m_depth == 24) {
        set = ColourNear(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x], white, t);
      } else if (mode == 100) {
        const uchar index = m_image.constScanLine(y)[x];
        set = index < palette.size() && ColourNear(palette[index], white, t);
      } else {
        // Grey values from the middle up are white.
        set = grey.m_image.constScanLine(y)[x] >= std::max(128 - tolerance, 1);
      }
      if (set)
        out[x >> 3] |= uchar(0x80 >> (x & 7));
    }
  }
  destination.Clear();
  destination.TakeImage(std::move(bits), 1);
  destination.CopyMeta(*this);
  return ImageError::kNone;
}

int CISImageEx::ToTwoColour8(CISImageEx& destination, int tolerance) const {
  if (!HasPixels() || &destination == this)
    return ImageError::kBadParam;
  const long t = long(tolerance) * tolerance * 3;
  const QRgb white = qRgb(255, 255, 255);
  QImage two;
  if (m_depth == 24) {
    two = QImage(m_image.size(), QImage::Format_Indexed8);
    if (two.isNull()) {
      destination.Clear();
      return ImageError::kNone;
    }
    for (int y = 0; y < m_image.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
      uchar* out = two.scanLine(y);
      for (int x = 0; x < m_image.width(); ++x)
        out[x] = ColourNear(in[x], white, t) ? 1 : 0;
    }
  } else {
    std::vector<uchar> table(256, 0);
    const QList<QRgb> palette = m_image.colorTable();
    for (qsizetype i = 0; i < palette.size() && i < 256; ++i)
      table[size_t(i)] = ColourNear(palette[i], white, t) ? 1 : 0;
    two = MappedIndices(m_image, table);
    if (two.isNull()) {
      destination.Clear();
      return ImageError::kNone;
    }
  }
  two.setColorTable(BlackWhitePalette());
  destination.Clear();
  // Kept at 8 bits per pixel although only indices 0 and 1 occur.
  destination.TakeImage(std::move(two), 8);
  destination.CopyMeta(*this);
  return ImageError::kNone;
}

QImage CISImageEx::ToQImage() const {
  if (!HasPixels())
    return {};
  // A 24-bit picture is handed out sharing its pixels; Qt copies them once either side is changed.
  return m_depth == 24 ? m_image : m_image.convertToFormat(QImage::Format_RGB32);
}

int CISImageEx::FromQImage(const QImage& image) {
  // Cleared first, so a null image or a failed conversion leaves the picture empty.
  Clear();
  if (image.isNull())
    return ImageError::kBadParam;
  // StoreFormOf settles alpha and palettes first. The result is RGB32 for any source, so even a
  // Mono image arrives as 24-bit.
  QImage rgb = StoreFormOf(image).convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull())
    return ImageError::kOutOfMemory;
  TakeImage(std::move(rgb), 24);
  return ImageError::kNone;
}

void CISImageEx::Draw(QPainter& painter, int x, int y) const {
  if (HasPixels())
    painter.drawImage(x, y, m_image);
}
