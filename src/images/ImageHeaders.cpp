// Picture kinds by signature and by the depth of their headers, and the
// resolutions JPEG, BMP and PNG headers carry.
#include "images/ImageHeaders.h"

#include "images/CISImageEx.h"
#include "images/TiffImages.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace {

// Reads kinds, depths and resolutions from the leading bytes of a picture file. ByteAt answers 0
// past the end and the two integer readers are built on it, so short data reads as zeros; code
// that must tell a missing field from a real 0 checks the size first. KindByContent finds the base
// kind, RefineKindByDepth narrows it by the header's depth, and HeaderResolution accepts the base
// and the narrowed kinds alike.
quint8 ByteAt(const QByteArray& data, qsizetype at) {
  return at < data.size() ? quint8(data[at]) : 0;
}

quint32 LittleEndianAt(const QByteArray& data, qsizetype at, int bytes) {
  quint32 value = 0;
  // Runs from the last byte down, so the last one ends up highest: 28 00 00 00 gives 40. More than
  // four bytes would push the top ones out of the value.
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | ByteAt(data, at + i);
  return value;
}

quint32 BigEndianAt(const QByteArray& data, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | ByteAt(data, at + i);
  return value;
}

bool StartsWith(const QByteArray& data, qsizetype at, const char* signature, qsizetype length) {
  // The length is passed in because some signatures hold zero bytes, where a string comparison
  // would stop. Data too short for the signature is no match.
  return data.size() >= at + length && std::memcmp(data.constData() + at, signature, size_t(length)) == 0;
}

// Kinds with no signature of their own, told by the readers Qt has.
int KindByQtReader(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly))
    return ImageKind::kNone;
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (format == "tga")
    return ImageKind::kTga;
  if (format == "wbmp")
    return ImageKind::kWbmp;
  return ImageKind::kNone;
}

// The offset of the first PNG chunk of the type after the signature; -1 when none.
qsizetype FindPngChunk(const QByteArray& data, const char* type) {
  qsizetype at = 8;
  while (at + 8 <= data.size()) {
    const quint32 length = BigEndianAt(data, at, 4);
    if (StartsWith(data, at + 4, type, 4))
      return at;
    // The chunk sought here has to stand before the pixel data, so the search ends at IDAT, or at
    // a length the data cannot hold.
    if (StartsWith(data, at + 4, "IDAT", 4) || length > quint32(data.size()))
      return -1;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. The 13 data bytes
    // of the header chunk at 8 put the next chunk at 8 + 12 + 13 = 33.
    at += 12 + qsizetype(length);
  }
  return -1;
}

}  // namespace

int KindByContent(const QByteArray& data) {
  // Fixed signatures are tried first, then PCX, which has only a maker byte and plausible field
  // values, then Qt's readers for what is left. The answer is the base kind: a 1-bit PNG is kPng
  // here too.
  if (StartsWith(data, 0, "BM", 2))
    return ImageKind::kBmp;
  if (StartsWith(data, 0, "GIF8", 4))
    return ImageKind::kGif;
  if (StartsWith(data, 0, "\xFF\xD8\xFF", 3))
    return ImageKind::kJpeg;
  if (StartsWith(data, 0, "\x89PNG\r\n\x1A\n", 8))
    return ImageKind::kPng;
  if (StartsWith(data, 0, "II*\0", 4) || StartsWith(data, 0, "MM\0*", 4))
    return ImageKind::kTiff;
  if (StartsWith(data, 0, "8BPS", 4))
    return ImageKind::kPsd;
  if (StartsWith(data, 0, "\xD7\xCD\xC6\x9A", 4) || StartsWith(data, 0, "\x01\0\x09\0", 4) ||
      StartsWith(data, 0, "\x02\0\x09\0", 4))
    return ImageKind::kWmf;
  if (StartsWith(data, 0, "\x01\0\0\0", 4) && StartsWith(data, 40, " EMF", 4))
    return ImageKind::kEmf;
  if (StartsWith(data, 2048, "PCD_IPI", 7))
    return ImageKind::kPcd;
  // PCX: the maker byte, a known version and the RLE or plain encoding.
  const quint8 version = ByteAt(data, 1);
  if (data.size() >= 128 && ByteAt(data, 0) == 0x0A && (version <= 5 && version != 1) && ByteAt(data, 2) <= 1)
    return ImageKind::kPcx;
  return KindByQtReader(data);
}

int RefineKindByDepth(const QByteArray& data, int kind) {
  // Expects a base kind; one already narrowed, such as kPng8, falls to the default and comes back
  // unchanged.
  switch (kind) {
    case ImageKind::kJpeg: {
      QBuffer buffer;
      buffer.setData(data);
      if (!buffer.open(QIODevice::ReadOnly))
        return kind;
      QImageReader reader(&buffer, "jpeg");
      // Qt answers the format of a header it could read only.
      if (!reader.canRead() || !reader.size().isValid())
        return kind;
      const QImage::Format format = reader.imageFormat();
      return format == QImage::Format_Grayscale8 || format == QImage::Format_Indexed8 ? ImageKind::kJpegGrey : kind;
    }
    case ImageKind::kBmp: {
      if (data.size() < 30)
        return kind;
      const quint32 headerSize = LittleEndianAt(data, 14, 4);
      // The 12-byte header has 16-bit width and height, so its depth lies at 24 instead of 28.
      const quint32 bits = headerSize == 12 ? LittleEndianAt(data, 24, 2) : LittleEndianAt(data, 28, 2);
      if (bits == 1)
        return ImageKind::kBmp1;
      return bits <= 8 ? ImageKind::kBmp8 : kind;
    }
    case ImageKind::kPcx:
      if (data.size() < 128)
        return kind;
      // Bits per plane times planes: 8 x 1 is kPcx8, while 8 x 3 = 24 stays kPcx.
      return ByteAt(data, 3) * ByteAt(data, 65) <= 8 ? ImageKind::kPcx8 : kind;
    case ImageKind::kPng: {
      if (data.size() < 26)
        return kind;
      const quint8 bits = ByteAt(data, 24);
      const quint8 colourType = ByteAt(data, 25);
      if (bits == 1)
        return ImageKind::kPng1;
      // PNG depth counts per channel, so 8 bits mean 8 per pixel only for palette (3) and grey
      // (0); 8-bit RGB stays kPng.
      return bits <= 8 && (colourType == 3 || colourType == 0) ? ImageKind::kPng8 : kind;
    }
    case ImageKind::kTiff: {
      const TiffPageInfo info = ReadTiffPageInfo(data, 0);
      if (!info.valid)
        return kind;
      const int bits = info.bitsPerSample * info.samplesPerPixel;
      if (bits == 1)
        return ImageKind::kTiff1;
      return bits <= 8 ? ImageKind::kTiff8 : kind;
    }
    case ImageKind::kTga:
      if (data.size() < 18)
        return kind;
      return ByteAt(data, 16) <= 8 ? ImageKind::kTga8 : kind;
    case ImageKind::kPsd: {
      if (data.size() < 26)
        return kind;
      const quint32 mode = BigEndianAt(data, 24, 2);
      // Bitmap, greyscale, indexed and duotone, the modes with one channel of colour.
      return mode == 0 || mode == 1 || mode == 2 || mode == 8 ? ImageKind::kPsd8 : kind;
    }
    default:
      return kind;
  }
}

ImageResolution HeaderResolution(const QByteArray& data, int kind) {
  ImageResolution resolution;
  switch (kind) {
    case ImageKind::kJpeg:
    case ImageKind::kJpegGrey:
      // The JFIF segment right after the start marker.
      if (StartsWith(data, 2, "\xFF\xE0", 2) && StartsWith(data, 6, "JFIF\0", 5)) {
        const quint8 unit = ByteAt(data, 13);
        resolution.x = BigEndianAt(data, 14, 2);
        resolution.y = BigEndianAt(data, 16, 2);
        // JFIF numbers per inch 1 and per centimetre 2, one lower than ImageResolution does;
        // anything else is aspect only.
        resolution.unit = unit == 1 ? 2 : unit == 2 ? 3 : 1;
      }
      break;
    case ImageKind::kBmp:
    case ImageKind::kBmp8:
    case ImageKind::kBmp1:
      // BMP gives pixels per metre, in headers of 40 bytes or more: 11811 becomes 118.11 per
      // centimetre.
      if (data.size() >= 46 && LittleEndianAt(data, 14, 4) >= 40) {
        resolution.x = double(qint32(LittleEndianAt(data, 38, 4))) / 100.0;
        resolution.y = double(qint32(LittleEndianAt(data, 42, 4))) / 100.0;
        resolution.unit = 3;
      }
      break;
    case ImageKind::kPng:
    case ImageKind::kPng8:
    case ImageKind::kPng1:
      // 17 is the 8 bytes of length and type plus the 9 data bytes: two 4-byte densities and a
      // unit.
      if (const qsizetype at = FindPngChunk(data, "pHYs"); at >= 0 && at + 17 <= data.size()) {
        const double x = BigEndianAt(data, at + 8, 4);
        const double y = BigEndianAt(data, at + 12, 4);
        // Unit 1 is the metre. Otherwise the two numbers give only a ratio and are passed on
        // undivided.
        if (ByteAt(data, at + 16) == 1) {
          resolution = {x / 100.0, y / 100.0, 3};
        } else {
          resolution = {x, y, 1};
        }
      }
      break;
    default:
      break;
  }
  return resolution;
}
