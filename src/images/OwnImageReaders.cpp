// PCX (1, 4 and 8 bits in one plane, 1 bit in four planes, 8 bits in three)
// and the PSD composite (bitmap, grey, indexed, RGB, CMYK and duotone; 8 or
// 16 bits; raw or PackBits).
#include "images/OwnImageReaders.h"

#include "images/CISImageEx.h"
#include "images/ImageStoreForm.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace {

// Builds the value from the last byte down, since the first byte is the lowest: 0x80 0x02 gives
// 0x0280, which is 640. There is no range check here, so callers must know that at + bytes lies
// within the data.
quint32 BytesLittleEndian(const QByteArray& data, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | quint8(data[at + i]);
  return value;
}

// The counterpart for PSD, whose numbers put the highest byte first: 0x02 0x80 gives 640. The
// caller has to check the range here too.
quint32 BytesBigEndian(const QByteArray& data, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | quint8(data[at + i]);
  return value;
}

OwnImageResult Failed(int error) {
  return {QImage(), error};
}

constexpr qsizetype kPcxHeaderBytes = 128;

}  // namespace

// Gives the default, invalid QSize for a short or foreign header. ReadPcx relies on this check for
// its own header reads, which all lie within the first 128 bytes.
QSize PcxHeaderSize(const QByteArray& data) {
  if (data.size() < kPcxHeaderBytes || quint8(data[0]) != 0x0A)
    return {};
  const int xMin = int(BytesLittleEndian(data, 4, 2));
  const int yMin = int(BytesLittleEndian(data, 6, 2));
  const int xMax = int(BytesLittleEndian(data, 8, 2));
  const int yMax = int(BytesLittleEndian(data, 10, 2));
  if (xMax < xMin || yMax < yMin)
    return {};
  // The corners are inclusive, so 0 to 639 is 640 pixels. With 16-bit corners a side lies between
  // 1 and 65536.
  return {xMax - xMin + 1, yMax - yMin + 1};
}

OwnImageResult ReadPcx(const QByteArray& data, qint64 maxPixels) {
  const QSize size = PcxHeaderSize(data);
  if (!size.isValid())
    return Failed(ImageError::kBadPcx);
  // Multiplied in 64 bits, because two sides of 65536 would overflow an int.
  if (qint64(size.width()) * size.height() > maxPixels)
    return Failed(ImageError::kTooLarge);
  const int bits = quint8(data[3]);
  const bool rle = quint8(data[2]) == 1;
  const int planes = quint8(data[65]);
  const int lineBytes = int(BytesLittleEndian(data, 66, 2));
  const int width = size.width();
  const int height = size.height();
  // The decoding branches below handle just these combinations, and the final else of each chain
  // depends on the others having been refused here.
  const bool known = (planes == 1 && (bits == 1 || bits == 4 || bits == 8)) || (planes == 4 && bits == 1) ||
                     (planes == 3 && bits == 8);
  if (!known)
    return Failed(ImageError::kBadPcx);
  // A plane's line must hold the whole width: 10 pixels of 1 bit need 2 bytes, as one byte gives 8
  // < 10. This keeps the row indexes below in range and makes lineBytes at least 1. Longer lines
  // are allowed and their padding is never read.
  if (qint64(lineBytes) * 8 < qint64(width) * bits)
    return Failed(ImageError::kBadPcx);
  // Every row needs at least one byte of input per run: a cut file fails here.
  const qint64 scan = qint64(lineBytes) * planes;
  if (!rle && kPcxHeaderBytes + scan * height > data.size())
    return Failed(ImageError::kBadPcx);
  // A run byte gives at most 63 bytes: a header larger than its data could
  // fill is refused before the picture is allocated.
  if (rle && (data.size() - kPcxHeaderBytes) * 63 < scan * height)
    return Failed(ImageError::kBadPcx);

  // Three planes carry the colours themselves; the other layouts store indexes and get a colour
  // table after the rows are read.
  const bool rgb = planes == 3;
  QImage image(width, height, rgb ? QImage::Format_RGB32 : QImage::Format_Indexed8);
  if (image.isNull())
    return Failed(ImageError::kOutOfMemory);
  // Holds one decoded scan line and is reused for each row; the inner loop fills it completely
  // before any pixel is taken from it.
  std::vector<quint8> row(static_cast<size_t>(scan));
  qsizetype at = kPcxHeaderBytes;
  for (int y = 0; y < height; ++y) {
    // One scan line: the planes one after the other.
    qsizetype filled = 0;
    while (filled < scan) {
      // Still needed after the size checks above: the RLE check assumes the best possible packing,
      // so real data can run out earlier.
      if (at >= data.size())
        return Failed(ImageError::kBadPcx);
      quint8 value = quint8(data[at++]);
      qsizetype count = 1;
      // Two high bits set mark a run, with the count in the low six: 0xC5 0x07 gives five bytes of
      // 7. A byte without both bits stands for itself once. A count of 0 adds nothing but still
      // uses up two input bytes, so the loop always ends.
      if (rle && (value & 0xC0) == 0xC0) {
        count = value & 0x3F;
        if (at >= data.size())
          return Failed(ImageError::kBadPcx);
        value = quint8(data[at++]);
      }
      // A run may cross into the next line's planes; the rest is dropped.
      const qsizetype take = std::min(count, scan - filled);
      std::fill_n(row.begin() + filled, take, value);
      filled += take;
    }
    uchar* out = image.scanLine(y);
    if (rgb) {
      auto* pixels = reinterpret_cast<QRgb*>(out);
      // Red, green and blue lie lineBytes apart, not width apart, because a plane's line may be
      // padded.
      for (int x = 0; x < width; ++x)
        pixels[x] = qRgb(row[size_t(x)], row[size_t(lineBytes + x)], row[size_t(2 * lineBytes + x)]);
    } else if (planes == 4) {
      for (int x = 0; x < width; ++x) {
        int index = 0;
        // Each plane gives one bit of the index, plane 0 the lowest, and the leftmost pixel is the
        // highest bit of its byte. A pixel set in planes 0 and 2 gets index 1 + 4 = 5.
        for (int plane = 0; plane < 4; ++plane)
          index |= ((row[size_t(plane * lineBytes + x / 8)] >> (7 - x % 8)) & 1) << plane;
        out[x] = uchar(index);
      }
    } else if (bits == 8) {
      std::copy_n(row.begin(), width, out);
    } else {
      // Pixels are packed from the high end of the byte. With 4 bits there are two per byte: x = 0
      // shifts by 4, x = 1 by 0. With 1 bit, x = 0 shifts by 7.
      const int perByte = 8 / bits;
      const int mask = (1 << bits) - 1;
      for (int x = 0; x < width; ++x)
        out[x] = uchar((row[size_t(x / perByte)] >> ((perByte - 1 - x % perByte) * bits)) & mask);
    }
  }
  if (!rgb) {
    QList<QRgb> palette;
    if (bits == 8 && planes == 1) {
      // The 256 colours after a 0x0C byte at the end of the file.
      const qsizetype paletteAt = data.size() - 769;
      // The 769 bytes are the marker and 256 colours of 3 bytes. Without the marker, or when the
      // place would fall inside the header, the indexes are shown as grey levels.
      if (paletteAt < kPcxHeaderBytes || quint8(data[paletteAt]) != 0x0C) {
        palette = GreyPalette();
      } else {
        for (int i = 0; i < 256; ++i)
          palette.append(qRgb(quint8(data[paletteAt + 1 + 3 * i]), quint8(data[paletteAt + 2 + 3 * i]),
                              quint8(data[paletteAt + 3 + 3 * i])));
      }
    } else if (bits == 1 && planes == 1) {
      palette = BlackWhitePalette();
    } else {
      // Sixteen-colour pictures, packed or in four planes, take their palette from the header,
      // bytes 16 to 63, three bytes per colour.
      for (int i = 0; i < 16; ++i)
        palette.append(qRgb(quint8(data[16 + 3 * i]), quint8(data[17 + 3 * i]), quint8(data[18 + 3 * i])));
    }
    image.setColorTable(palette);
  }
  return {image, ImageError::kNone};
}

namespace {

constexpr qsizetype kPsdHeaderBytes = 26;

// The PackBits runs of one row into out; false when the input ends first.
bool UnpackBits(const QByteArray& data, qsizetype& at, qsizetype end, quint8* out, qsizetype length) {
  // Both at and the output move forward as runs are read. A run longer than the rest of the row is
  // cut to fit, so out never receives more than length bytes.
  qsizetype filled = 0;
  while (filled < length) {
    if (at >= end)
      return false;
    // Read as signed: 2 means the next 3 bytes are copied, -5 means the next byte is repeated 6
    // times, and -128 is skipped without output.
    const int n = qint8(data[at++]);
    if (n >= 0) {
      const qsizetype count = n + 1;
      if (at + count > end)
        return false;
      const qsizetype take = std::min(count, length - filled);
      std::copy_n(reinterpret_cast<const quint8*>(data.constData() + at), take, out + filled);
      // Moves past the whole literal run even when only part of it was kept.
      at += count;
      filled += take;
    } else if (n != -128) {
      if (at >= end)
        return false;
      const qsizetype take = std::min<qsizetype>(1 - n, length - filled);
      std::fill_n(out + filled, take, quint8(data[at++]));
      filled += take;
    }
  }
  return true;
}

}  // namespace

QSize PsdHeaderSize(const QByteArray& data) {
  // The size test comes first because startsWith alone would not cover the fields up to byte 26
  // that ReadPsd reads without checking again.
  if (data.size() < kPsdHeaderBytes || !data.startsWith("8BPS") || BytesBigEndian(data, 4, 2) != 1)
    return {};
  const quint32 height = BytesBigEndian(data, 14, 4);
  const quint32 width = BytesBigEndian(data, 18, 4);
  // Compared while still unsigned, so a huge value cannot turn negative in the cast to int.
  if (width == 0 || height == 0 || width > 300000 || height > 300000)
    return {};
  return {int(width), int(height)};
}

OwnImageResult ReadPsd(const QByteArray& data, qint64 maxPixels) {
  const QSize size = PsdHeaderSize(data);
  if (!size.isValid())
    return Failed(ImageError::kBadParam);
  if (qint64(size.width()) * size.height() > maxPixels)
    return Failed(ImageError::kTooLarge);
  const int width = size.width();
  const int height = size.height();
  const int channels = int(BytesBigEndian(data, 12, 2));
  const int depth = int(BytesBigEndian(data, 22, 2));
  const int mode = int(BytesBigEndian(data, 24, 2));
  const bool bitmap = mode == 0;
  // A bitmap must have 1 bit per sample, the other modes 8 or 16. The row size and the sample step
  // below are derived from this.
  if (channels < 1 || channels > 56 || (bitmap ? depth != 1 : depth != 8 && depth != 16))
    return Failed(ImageError::kNotSupported);
  // The number of channels that make up the picture. A file may hold more, such as an RGB picture
  // with 4 channels; the extra ones are neither unpacked nor shown.
  const int colourChannels = mode == 3 ? 3 : mode == 4 ? 4 : 1;
  if (mode != 0 && mode != 1 && mode != 2 && mode != 3 && mode != 4 && mode != 8)
    return Failed(ImageError::kNotSupported);
  if (channels < colourChannels)
    return Failed(ImageError::kBadParam);

  // The three sections before the pixels, each a length and its bytes.
  qsizetype at = kPsdHeaderBytes;
  QByteArray colourData;
  // Only the first section is kept, for the indexed palette. The other two are stepped over by
  // their lengths.
  for (int section = 0; section < 3; ++section) {
    if (at + 4 > data.size())
      return Failed(ImageError::kBadParam);
    const quint32 length = BytesBigEndian(data, at, 4);
    at += 4;
    // Compared with what is left instead of adding to at, which keeps at within the data after
    // each section.
    if (length > quint64(data.size() - at))
      return Failed(ImageError::kBadParam);
    if (section == 0)
      colourData = data.mid(at, length);
    at += qsizetype(length);
  }
  if (at + 2 > data.size())
    return Failed(ImageError::kBadParam);
  const int compression = int(BytesBigEndian(data, at, 2));
  at += 2;
  if (compression != 0 && compression != 1)
    return Failed(ImageError::kNotSupported);

  // Bitmap rows are rounded up to whole bytes, so 10 pixels take 2. A 16-bit row takes two bytes
  // per pixel.
  const qsizetype rowBytes = bitmap ? (width + 7) / 8 : qsizetype(width) * (depth / 8);
  const qsizetype planeBytes = rowBytes * height;
  // Raw planes must all be there; RLE needs its table of row lengths.
  if (compression == 0 && planeBytes * colourChannels > data.size() - at)
    return Failed(ImageError::kBadParam);
  // Two bytes of PackBits give at most 128.
  if (compression == 1 && (qint64(channels) * height * 2 > data.size() - at ||
                           (data.size() - at) * 64 < planeBytes * colourChannels))
    return Failed(ImageError::kBadParam);

  std::vector<quint8> planes;
  // Allocated only after the data has been found large enough to fill these planes, at least in
  // the best case.
  planes.resize(size_t(planeBytes * colourChannels));
  if (compression == 0) {
    std::copy_n(reinterpret_cast<const quint8*>(data.constData() + at), planes.size(), planes.begin());
  } else {
    // The table has a two-byte length for each row of every channel, including the ignored ones: 4
    // channels of 100 rows put the first run 800 bytes after at. Using colourChannels here would
    // start inside the table.
    qsizetype runs = at + qsizetype(channels) * height * 2;
    for (int channel = 0; channel < colourChannels; ++channel) {
      for (int y = 0; y < height; ++y) {
        const qsizetype countAt = at + (qsizetype(channel) * height + y) * 2;
        const qsizetype rowEnd = runs + qsizetype(BytesBigEndian(data, countAt, 2));
        if (rowEnd > data.size())
          return Failed(ImageError::kBadParam);
        quint8* out = planes.data() + channel * planeBytes + y * rowBytes;
        if (!UnpackBits(data, runs, rowEnd, out, rowBytes))
          return Failed(ImageError::kBadParam);
        // The next row starts where the table says, not where unpacking stopped, so unused bytes
        // at the end of a row do no harm.
        runs = rowEnd;
      }
    }
  }

  // Reads one 8-bit sample from the unpacked planes. It is meant for depths 8 and 16; for bitmaps
  // depth / 8 is 0, and they are copied by whole rows instead.
  auto sample = [&](int channel, int x, int y) -> quint8 {
    // 16-bit samples keep their high byte.
    return planes[size_t(channel * planeBytes + y * rowBytes + qsizetype(x) * (depth / 8))];
  };
  if (bitmap) {
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull())
      return Failed(ImageError::kOutOfMemory);
    // PSD bitmaps set a bit for black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Copied row by row because QImage pads its lines to four bytes while the planes are packed
    // without gaps.
    for (int y = 0; y < height; ++y)
      std::copy_n(planes.data() + y * rowBytes, rowBytes, image.scanLine(y));
    return {image, ImageError::kNone};
  }
  if (colourChannels == 1) {
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
      return Failed(ImageError::kOutOfMemory);
    QList<QRgb> palette = GreyPalette();
    // The palette holds 256 reds, then 256 greens, then 256 blues, unlike the triples of a PCX. A
    // shorter section leaves the grey palette in place.
    if (mode == 2 && colourData.size() >= 768) {
      for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(quint8(colourData[i]), quint8(colourData[256 + i]), quint8(colourData[512 + i]));
    }
    image.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
      uchar* out = image.scanLine(y);
      for (int x = 0; x < width; ++x)
        out[x] = sample(0, x, y);
    }
    return {image, ImageError::kNone};
  }
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull())
    return Failed(ImageError::kOutOfMemory);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (mode == 3) {
        out[x] = qRgb(sample(0, x, y), sample(1, x, y), sample(2, x, y));
      } else {
        // PSD stores CMYK inverted: 255 is no ink.
        const int k = sample(3, x, y);
        // Each colour is scaled by the black channel: 200 with k = 128 gives 100, k = 255 leaves
        // it unchanged and k = 0 makes it black.
        out[x] = qRgb(sample(0, x, y) * k / 255, sample(1, x, y) * k / 255, sample(2, x, y) * k / 255);
      }
    }
  }
  return {image, ImageError::kNone};
}
