// Pictures the image tests write for themselves: a pattern with distinct
// regions, its files in the common formats, a two-page TIFF through libtiff,
// and headers crafted to claim huge sizes.
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <tiffio.h>
#include <zlib.h>

#include <cstring>

namespace image_test_files {

// w x h pixels: red, green, blue and white quarters with a black diagonal,
// so a shift, a flip or a wrong crop shows.
inline QImage Pattern(int w, int h, int seed = 0) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2;
      const bool lower = y >= h / 2;
      QRgb c = !right && !lower ? qRgb(220, 30, 30) : right && !lower ? qRgb(30, 200, 40)
               : !right           ? qRgb(40, 50, 210)
                                  : qRgb(255, 255, 255);
      if (x == y)
        c = qRgb(0, 0, 0);
      c = qRgb((qRed(c) + seed) & 255, qGreen(c), qBlue(c));
      reinterpret_cast<QRgb*>(image.scanLine(y))[x] = c;
    }
  }
  return image;
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0)
    writer.setQuality(quality);
  return writer.write(image) ? bytes : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A TIFF of RGB pages written by libtiff, one directory a picture.
inline bool WriteTiffPages(const QString& path, const std::vector<QImage>& pages) {
  TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
  if (!tiff)
    return false;
  bool ok = true;
  for (const QImage& page : pages) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(rgb.height()));
    for (int y = 0; y < rgb.height() && ok; ++y)
      ok = TIFFWriteScanline(tiff, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0) == 1;
    ok = ok && TIFFWriteDirectory(tiff) == 1;
  }
  TIFFClose(tiff);
  return ok;
}

inline void PutBigEndian(QByteArray& bytes, int at, quint32 value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + i] = char((value >> (8 * (count - 1 - i))) & 0xFF);
}

inline void PutLittleEndian(QByteArray& bytes, int at, quint32 value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A real PNG whose header claims the size, with the header's checksum made
// right again so that only the size is wrong.
inline QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray bytes = Encoded(Pattern(8, 8), "png");
  PutBigEndian(bytes, 16, width, 4);
  PutBigEndian(bytes, 20, height, 4);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
  PutBigEndian(bytes, 29, quint32(crc), 4);
  return bytes;
}

inline QByteArray BmpClaiming(qint32 width, qint32 height) {
  QByteArray bytes = Encoded(Pattern(8, 8), "bmp");
  PutLittleEndian(bytes, 18, quint32(width), 4);
  PutLittleEndian(bytes, 22, quint32(height), 4);
  return bytes;
}

}  // namespace image_test_files
