// Writing CISImageEx pictures through Qt's writers: the depth each kind
// needs, its resolution, and a file replaced only once written whole.
#include "images/CISImageEx.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

// Encodes a picture by copying it into the depth its kind calls for and handing the copy to a Qt
// writer. One table gives the depth and another the format name, and a kind absent from either is
// answered as not supported, so a new kind needs an entry in both. WriteImageTo encodes onto an
// open device; WriteImageFile and WriteImageBytes wrap it with a file and a byte array, and check
// for pixels before they call it.
enum class KindDepth { Rgb, Grey, Palette, TwoColour, Bit, None };

KindDepth DepthForWriting(int kind) {
  switch (kind) {
    case ImageKind::kJpeg:
    case ImageKind::kBmp:
    case ImageKind::kPcx:
    case ImageKind::kPng:
    case ImageKind::kTiff:
    case ImageKind::kTga:
    case ImageKind::kWmf:
    case ImageKind::kEmf:
    case ImageKind::kPsd: return KindDepth::Rgb;
    case ImageKind::kJpegGrey: return KindDepth::Grey;
    case ImageKind::kBmp8:
    case ImageKind::kPcx8:
    case ImageKind::kPng8:
    case ImageKind::kTiff8:
    case ImageKind::kTga8:
    case ImageKind::kPsd8:
    case ImageKind::kGif: return KindDepth::Palette;
    case ImageKind::kWbmp: return KindDepth::TwoColour;
    case ImageKind::kTiff1:
    case ImageKind::kPng1:
    case ImageKind::kBmp1: return KindDepth::Bit;
    default: return KindDepth::None;
  }
}

// Kinds that differ only in depth share a format name, so the depth reaches the file only through
// the format of the image handed to the writer.
const char* WriterFormat(int kind) {
  switch (kind) {
    case ImageKind::kJpeg:
    case ImageKind::kJpegGrey: return "jpeg";
    case ImageKind::kBmp:
    case ImageKind::kBmp8:
    case ImageKind::kBmp1: return "bmp";
    case ImageKind::kPcx:
    case ImageKind::kPcx8: return "pcx";
    case ImageKind::kPng:
    case ImageKind::kPng8:
    case ImageKind::kPng1: return "png";
    case ImageKind::kTiff:
    case ImageKind::kTiff8:
    case ImageKind::kTiff1: return "tiff";
    case ImageKind::kTga:
    case ImageKind::kTga8: return "tga";
    case ImageKind::kWmf: return "wmf";
    case ImageKind::kEmf: return "emf";
    case ImageKind::kPsd:
    case ImageKind::kPsd8: return "psd";
    case ImageKind::kWbmp: return "wbmp";
    case ImageKind::kGif: return "gif";
    default: return nullptr;
  }
}

}  // namespace

int CISImageEx::WriteImageTo(QIODevice& device, int kind) {
  const char* format = WriterFormat(kind);
  const KindDepth depth = DepthForWriting(kind);
  // Qt's list depends on the plugins present at run time, so a kind named in both tables can still
  // be refused here, before anything is converted or written.
  if (!format || depth == KindDepth::None || !QImageWriter::supportedImageFormats().contains(format))
    return ImageError::kNotSupported;
  // A copy in the depth the kind is written in.
  CISImageEx copy;
  int result = ImageError::kNone;
  switch (depth) {
    case KindDepth::Rgb: result = ConvertToRGB(copy); break;
    case KindDepth::Grey: result = ConvertToGray8(copy); break;
    case KindDepth::Palette: result = ConvertTo8Bit(copy); break;
    case KindDepth::TwoColour: result = ToTwoColour8(copy, kTwoColourTolerance); break;
    // With tolerance 0 an 8-bit picture splits at grey 128, while in a 24-bit one only exact white
    // stays white.
    case KindDepth::Bit: result = ConvertTo1Bit(copy, 0, 8); break;
    case KindDepth::None: return ImageError::kNotSupported;
  }
  if (result != ImageError::kNone)
    return result;
  QImage image = copy.Image();
  if (depth == KindDepth::Grey) {
    // A grey JPEG: one channel.
    image = image.convertToFormat(QImage::Format_Grayscale8);
  }
  // Qt wants dots per metre: 300 per inch (unit 2) becomes 300 / 0.0254, rounded to 11811, and 118
  // per centimetre (unit 3) becomes 11800. With another unit the image keeps the resolution it
  // already has.
  if (m_writeResolutionUnit == 2 || m_writeResolutionUnit == 3) {
    const double factor = m_writeResolutionUnit == 2 ? 1.0 / 0.0254 : 100.0;
    image.setDotsPerMeterX(int(std::lround(m_writeResolutionX * factor)));
    image.setDotsPerMeterY(int(std::lround(m_writeResolutionY * factor)));
  }
  QImageWriter writer(&device, format);
  if (kind == ImageKind::kJpeg || kind == ImageKind::kJpegGrey)
    writer.setQuality(m_jpegQuality);
  if (writer.supportsOption(QImageIOHandler::CompressionRatio) && format == QByteArrayView("tiff"))
    writer.setCompression(0);
  if (!writer.write(image))
    return ImageError::kFileWrite;
  return ImageError::kNone;
}

int CISImageEx::WriteImageFile(const QString& path, int kind) {
  if (!HasPixels())
    return ImageError::kBadParam;
  if (path.isEmpty())
    return ImageError::kFileOpen;
  if (kind == ImageKind::kNone)
    kind = GetTypeFromExtension(path);
  // Still no kind after the extension was tried; answered before the file is opened.
  if (kind == ImageKind::kNone)
    return ImageError::kBadParam;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return ImageError::kFileOpen;
  const int result = WriteImageTo(file, kind);
  if (result != ImageError::kNone) {
    // Drops the temporary file, so an earlier file at the path stays as it was.
    file.cancelWriting();
    return result;
  }
  // The new file takes its place at the path only here, and that can fail too, so success waits
  // for the commit.
  return file.commit() ? ImageError::kNone : ImageError::kFileWrite;
}

int CISImageEx::WriteImageBytes(QByteArray& out, int kind) {
  // Emptied before the checks, so a refused call does not leave the caller with earlier bytes.
  out.clear();
  if (!HasPixels())
    return ImageError::kBadParam;
  QBuffer buffer(&out);
  if (!buffer.open(QIODevice::WriteOnly))
    return ImageError::kFileWrite;
  const int result = WriteImageTo(buffer, kind);
  // The writer may have put out part of the data before it failed.
  if (result != ImageError::kNone)
    out.clear();
  return result;
}
