// Reading pictures into CISImageEx: Qt's readers (with their allocation limit
// and our pixel limit checked on the header first), libtiff for TIFF pages,
// our own PCX and PSD readers; PCD and metafiles are refused.
#include "images/CISImageEx.h"

#include "images/ImageHeaders.h"
#include "images/ImageStoreForm.h"
#include "images/OwnImageReaders.h"
#include "images/TiffImages.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cmath>

namespace {

// Qt's reader of a kind, and the code its failure answers.
struct QtReaderOfKind {
  const char* format;
  int error;
};

QtReaderOfKind QtReaderFor(int kind) {
  switch (kind) {
    case ImageKind::kJpeg:
    case ImageKind::kJpegGrey: return {"jpeg", ImageError::kBadJpg};
    case ImageKind::kBmp:
    case ImageKind::kBmp8:
    case ImageKind::kBmp1: return {"bmp", ImageError::kBadBmp};
    case ImageKind::kPng:
    case ImageKind::kPng8:
    case ImageKind::kPng1: return {"png", ImageError::kBadPng};
    case ImageKind::kTga:
    case ImageKind::kTga8: return {"tga", ImageError::kBadTga};
    case ImageKind::kGif: return {"gif", ImageError::kBadGif};
    case ImageKind::kWbmp: return {"wbmp", ImageError::kBadParam};
    default: return {nullptr, ImageError::kNotSupported};
  }
}

// The size a picture is read at so that it holds at most maxPixels.
QSize ReducedSize(const QSize& size, qint64 maxPixels) {
  const double pixels = double(size.width()) * size.height();
  if (maxPixels <= 0 || pixels <= double(maxPixels))
    return size;
  const double f = std::sqrt(pixels / double(maxPixels));
  return {std::max(1, int(size.width() / f)), std::max(1, int(size.height() / f))};
}

// An uncompressed BMP must hold every row its header names: a header that
// claims more is refused before the picture is allocated. Each field is read
// only where the data holds it: the 12-byte core header keeps its bit count
// at 24, the others theirs at 28 and the compression at 30.
bool BmpHoldsItsRows(const QByteArray& data, const QSize& size) {
  constexpr quint32 kCoreHeaderSize = 12;
  constexpr quint32 kInfoHeaderSize = 40;
  const auto at = [&](int offset, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
      value = (value << 8) | quint8(data[offset + i]);
    return value;
  };
  if (data.size() < 18)
    return false;
  const quint32 headerSize = at(14, 4);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && headerSize < kInfoHeaderSize)
    return true;
  if (data.size() < (core ? 26 : 34))
    return false;
  const quint32 bits = core ? at(24, 2) : at(28, 2);
  const quint32 compression = core ? 0 : at(30, 4);
  if (compression != 0 && compression != 3)
    return true;
  const qint64 stride = (qint64(size.width()) * bits + 31) / 32 * 4;
  return qint64(at(10, 4)) + stride * size.height() <= data.size();
}

int ReadThroughQt(const QByteArray& data, int kind, qint64 maxPixels, QImage& image) {
  const QtReaderOfKind reader = QtReaderFor(kind);
  if (!reader.format)
    return ImageError::kNotSupported;
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly))
    return ImageError::kFileRead;
  QImageReader qtReader(&buffer, reader.format);
  qtReader.setDecideFormatFromContent(false);
  qtReader.setAllocationLimit(kImageAllocationLimitMB);
  const QSize size = qtReader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxImagePixels)
    return ImageError::kTooLarge;
  if (size.isValid() && reader.error == ImageError::kBadBmp && !BmpHoldsItsRows(data, size))
    return ImageError::kBadBmp;
  // JPEG decodes reduced (its scaled decoding) in less time than whole; the
  // others' pictures are reduced after (ReadImageByType), faster than the
  // scaling their readers do inside.
  if (size.isValid() && (kind == ImageKind::kJpeg || kind == ImageKind::kJpegGrey)) {
    const QSize reduced = ReducedSize(size, maxPixels);
    if (reduced != size)
      qtReader.setScaledSize(reduced);
  }
  if (!qtReader.read(&image))
    return reader.error;
  return ImageError::kNone;
}

// The picture in the depth its kind stands for.
QImage InDepthOfKind(QImage image, int kind) {
  switch (kind) {
    case ImageKind::kJpegGrey:
      return StoreFormOf(image.convertToFormat(QImage::Format_Grayscale8));
    case ImageKind::kBmp8:
    case ImageKind::kPcx8:
    case ImageKind::kPng8:
    case ImageKind::kTga8:
    case ImageKind::kPsd8:
    case ImageKind::kTiff8:
    case ImageKind::kGif:
    case ImageKind::kWbmp: {
      QImage stored = StoreFormOf(std::move(image));
      if (stored.format() == QImage::Format_Indexed8)
        return stored;
      return StoreFormOf(stored.convertToFormat(QImage::Format_Indexed8));
    }
    case ImageKind::kTiff1:
      // White at entry 0 and black at entry 1, as TIFF's own bitmaps have them.
      return image.convertToFormat(QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)},
                                   Qt::ThresholdDither);
    case ImageKind::kPng1:
    case ImageKind::kBmp1: {
      QImage stored = StoreFormOf(std::move(image));
      if (stored.format() == QImage::Format_Mono)
        return stored;
      return StoreFormOf(stored.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    }
    default: {
      QImage stored = StoreFormOf(std::move(image));
      if (stored.format() == QImage::Format_RGB32)
        return stored;
      return stored.convertToFormat(QImage::Format_RGB32);
    }
  }
}

bool IsTiffKind(int kind) {
  return kind == ImageKind::kTiff || kind == ImageKind::kTiff8 || kind == ImageKind::kTiff1;
}

}  // namespace

int CISImageEx::ReadImageByType(const QByteArray& data, int kind, int page, qint64 maxPixels) {
  Clear();
  m_page = 0;
  QImage image;
  int error = ImageError::kNone;
  ImageResolution resolution;
  switch (kind) {
    case ImageKind::kWmf:
    case ImageKind::kEmf:
      return ImageError::kMetafile;
    case ImageKind::kPcd:
      return ImageError::kNotSupported;
    case ImageKind::kNone:
      return ImageError::kBadParam;
    case ImageKind::kTiff:
    case ImageKind::kTiff8:
    case ImageKind::kTiff1: {
      const TiffPageInfo info = ReadTiffPageInfo(data, page);
      if (!info.valid)
        return ImageError::kInvalidTiff;
      if (qint64(info.width) * info.height > kMaxImagePixels)
        return ImageError::kTooLarge;
      image = ReadTiffPage(data, page, kMaxImagePixels);
      if (image.isNull())
        return ImageError::kInvalidTiff;
      resolution = {info.resolutionX, info.resolutionY,
                    info.resolutionUnit == 2 ? 2 : info.resolutionUnit == 3 ? 3 : 1};
      break;
    }
    case ImageKind::kPcx:
    case ImageKind::kPcx8:
    case ImageKind::kPsd:
    case ImageKind::kPsd8: {
      const bool pcx = kind == ImageKind::kPcx || kind == ImageKind::kPcx8;
      OwnImageResult read = pcx ? ReadPcx(data, kMaxImagePixels) : ReadPsd(data, kMaxImagePixels);
      if (read.image.isNull())
        return read.error;
      image = std::move(read.image);
      break;
    }
    default:
      error = ReadThroughQt(data, kind, maxPixels, image);
      if (error != ImageError::kNone)
        return error;
      resolution = HeaderResolution(data, kind);
      break;
  }
  if (maxPixels > 0 && qint64(image.width()) * image.height() > maxPixels) {
    // Readers that cannot read reduced: the picture is reduced after.
    const QSize reduced = ReducedSize(image.size(), maxPixels);
    image = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QImage stored = InDepthOfKind(std::move(image), kind);
  if (stored.isNull())
    return ImageError::kOutOfMemory;
  const int depth = DepthOfStoreForm(stored);
  TakeImage(std::move(stored), depth);
  m_kind = kind;
  SetReadResolution(resolution.x, resolution.y, resolution.unit);
  SetWriteResolution(std::trunc(resolution.x), std::trunc(resolution.y), resolution.unit);
  if (IsTiffKind(kind)) {
    m_page = page;
    // Fax pictures with strongly unequal resolutions are shown with square pixels.
    if (kind != ImageKind::kTiff1 && resolution.x != 0.0) {
      const double q = resolution.y / resolution.x;
      if (q != 0.0 && std::abs(1.0 - q) > 0.25) {
        const double height = std::trunc(GetHeight() / q);
        if (height >= 1.0 && height * GetWidth() <= double(kMaxImagePixels)) {
          CISImageEx square;
          if (Resize(square, GetWidth(), int(height), 0, false) == ImageError::kNone) {
            const int keptPage = m_page;
            TakeOver(square);
            m_page = keptPage;
          }
        }
      }
    }
  }
  return ImageError::kNone;
}

int CISImageEx::ReadImageFile(const QString& path, int kind, int page) {
  Clear();
  if (path.isEmpty())
    return ImageError::kFileOpen;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return ImageError::kFileOpen;
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return ImageError::kFileRead;
  if (kind == ImageKind::kNone)
    kind = GuessImageKind(data, path);
  if (kind == ImageKind::kNone)
    return ImageError::kBadParam;
  const int result = ReadImageByType(data, kind, page);
  m_fileName = path;
  return result;
}

int CISImageEx::ReadImageMemory(const QByteArray& data, int kind, int page, qint64 maxPixels) {
  Clear();
  if (kind == ImageKind::kNone)
    kind = GuessImageKind(data);
  if (kind == ImageKind::kNone)
    return ImageError::kBadParam;
  const int result = ReadImageByType(data, kind, page, maxPixels);
  m_fileName = QStringLiteral("memory");
  return result;
}

int CISImageEx::GetTIFFPageCount() const {
  QFile file(m_fileName);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  return TiffPageCount(file.readAll());
}
