// The program's raster picture: one uncompressed 1-bit, 8-bit palette or
// 24-bit picture with its palette, image kind, resolutions and source name,
// read and written through Qt's image readers and writers, libtiff and our
// own PCX and PSD readers; the transforms and conversions sit in
// ImageTransforms.cpp.
#pragma once

#include "platform/ColorRef.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;
class CFPoint;
struct GeoTIFFRecord;

// The image kinds, numbered as the stored and written kinds have always been.
namespace ImageKind {
inline constexpr int kJpeg = 0;
inline constexpr int kJpegGrey = 1;
inline constexpr int kBmp = 2;
inline constexpr int kBmp8 = 3;
inline constexpr int kPcx = 4;
inline constexpr int kPcx8 = 5;
inline constexpr int kPng = 6;
inline constexpr int kPng8 = 7;
inline constexpr int kTiff = 8;
inline constexpr int kTiff8 = 9;
inline constexpr int kTga = 10;
inline constexpr int kTga8 = 11;
inline constexpr int kWmf = 12;
inline constexpr int kEmf = 13;
inline constexpr int kPsd = 14;
inline constexpr int kPsd8 = 15;
inline constexpr int kWbmp = 16;
inline constexpr int kTiff1 = 17;
inline constexpr int kPng1 = 18;
inline constexpr int kBmp1 = 19;
inline constexpr int kPcd = 20;
inline constexpr int kGif = 21;
inline constexpr int kNone = 22;
}  // namespace ImageKind

// Result codes: 0 success, the imaging codes the messages have always used,
// and three of ours above them (GetErrorText).
namespace ImageError {
inline constexpr int kNone = 0;
inline constexpr int kOutOfMemory = 1;
inline constexpr int kFileOpen = 2;
inline constexpr int kFileRead = 3;
inline constexpr int kFileWrite = 4;
inline constexpr int kBadParam = 5;
inline constexpr int kBadBmp = 6;
inline constexpr int kBadJpg = 9;
inline constexpr int kBadGif = 12;
inline constexpr int kBadPng = 15;
inline constexpr int kInvalidTiff = 20;
inline constexpr int kBadPcx = 22;
inline constexpr int kInvalidMetafile = 27;
inline constexpr int kWrongDepth = 28;
inline constexpr int kBadTga = 32;
// A kind this system has no reader or writer for (PCD; writers Qt lacks).
inline constexpr int kNotSupported = 40;
// A header asking for more pixels than a picture may have: refused before
// anything is allocated.
inline constexpr int kTooLarge = 41;
// Metafile pictures wait for the metafile reader.
inline constexpr int kMetafile = 42;
}  // namespace ImageError

// Pictures above this many pixels are refused when read, before anything is
// allocated (a crafted header names 2^31 x 2^31): about 11,585 x 11,585,
// half a gigabyte of 32-bit pixels.
inline constexpr qint64 kMaxImagePixels = qint64(1) << 27;
// Qt's readers' own allocation limit in megabytes: the largest picture
// allowed, with room for the reader's work.
inline constexpr int kImageAllocationLimitMB = 600;

class CISImageEx {
public:
  CISImageEx();
  virtual ~CISImageEx();
  CISImageEx(const CISImageEx&) = delete;
  CISImageEx& operator=(const CISImageEx&) = delete;

  // Drops the picture: width, height, depth and colour count become 0.
  virtual void Clear();

  // --- Store
  [[nodiscard]] bool HasPixels() const { return !m_image.isNull(); }
  // The rows, top to bottom, each BytesPerLine() long: 24-bit pictures are
  // kept as opaque 32-bit pixels (Qt's own fast form), 8-bit ones as palette
  // indices, 1-bit ones packed with the first pixel in the high bit.
  [[nodiscard]] const uchar* GetPixels() const { return m_image.constBits(); }
  [[nodiscard]] qsizetype BytesPerLine() const { return m_image.bytesPerLine(); }
  // The picture as Qt holds it (a shallow copy shares the pixels).
  [[nodiscard]] const QImage& Image() const { return m_image; }
  // A blank picture; 0, or 1 when it cannot be allocated (the text of
  // GetAllocationMessage then says how much was asked for).
  int Allocate(int width, int height, int depth);
  // Unpadded rows of the stored form: 1-bit (w + 7) / 8, 8-bit w, 24-bit 3w.
  [[nodiscard]] static qint64 GetRowStride(int width, int depth);
  [[nodiscard]] static qint64 GetBufferSize(int width, int height, int depth);
  [[nodiscard]] static qint64 BytesForBits(qint64 bits) { return (bits + 7) / 8; }
  // Takes a picture of any format, converted to the store's form; 5 for a null one.
  int AttachImage(const QImage& image);
  // Takes the other's picture, palette, kind and read resolution; the other
  // is left empty. 5 when the other is empty.
  int TakeOver(CISImageEx& other);
  // The other's pixels (shared until written), palette and metadata.
  void CopyFrom(const CISImageEx& other);
  // Read resolution and unit, file name, page, kind.
  void CopyMeta(const CISImageEx& other);
  // CopyMeta, and palette, colour count and depth.
  void CopyMetaAndPalette(const CISImageEx& other);

  [[nodiscard]] int GetWidth() const { return m_image.width(); }
  [[nodiscard]] int GetHeight() const { return m_image.height(); }
  // 1, 8 or 24; 0 when empty.
  [[nodiscard]] int GetDepth() const { return m_depth; }
  [[nodiscard]] int GetColorCount() const { return m_depth == 24 ? 0 : int(m_image.colorCount()); }
  // Palette entries as 0xAARRGGBB.
  [[nodiscard]] QList<QRgb> GetPalette() const { return m_image.colorTable(); }
  void SetPalette(const QList<QRgb>& palette);
  [[nodiscard]] int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  [[nodiscard]] const QString& GetFileName() const { return m_fileName; }
  void SetFileName(const QString& name) { m_fileName = name; }
  [[nodiscard]] int GetPage() const { return m_page; }
  [[nodiscard]] double GetReadResolutionX() const { return m_readResolutionX; }
  [[nodiscard]] double GetReadResolutionY() const { return m_readResolutionY; }
  // 1 none (aspect only), 2 per inch, 3 per centimetre.
  [[nodiscard]] int GetReadResolutionUnit() const { return m_readResolutionUnit; }
  void SetReadResolution(double x, double y, int unit);
  void SetWriteResolution(double x, double y, int unit);
  [[nodiscard]] double GetWriteResolutionX() const { return m_writeResolutionX; }
  [[nodiscard]] double GetWriteResolutionY() const { return m_writeResolutionY; }
  [[nodiscard]] int GetWriteResolutionUnit() const { return m_writeResolutionUnit; }
  void SetJpegQuality(int quality) { m_jpegQuality = quality; }

  // --- Kinds
  // By the part of the path from its last dot, without regard to case; 22 otherwise.
  [[nodiscard]] static int GetTypeFromExtension(const QString& path);
  // The extensions of every picture kind the store reads (metafiles are not
  // read), lower case, in the order of the extension table.
  [[nodiscard]] static QStringList ReadableExtensions();
  // By the bytes, refined by depth; the name's extension where the bytes say
  // nothing, else JPEG.
  [[nodiscard]] static int GuessImageKind(const QByteArray& data, const QString& name = QString());
  // The same for a file; 22 when it cannot be opened.
  [[nodiscard]] static int GuessImageKindOfFile(const QString& path);

  // --- Reading: 0 or an error code; a failed read leaves the picture empty.
  int ReadImageFile(const QString& path, int kind = ImageKind::kNone, int page = 0);
  // The file name becomes "memory". maxPixels as for ReadImageByType.
  int ReadImageMemory(const QByteArray& data, int kind = ImageKind::kNone, int page = 0, qint64 maxPixels = 0);
  // Reads one source; the pixels are those of a picture at most maxPixels
  // large (a larger one is read reduced, aspect kept), 0 for no reduction.
  int ReadImageByType(const QByteArray& data, int kind, int page, qint64 maxPixels = 0);
  // Pages of the file named by the file name; 0 when it is no TIFF.
  [[nodiscard]] int GetTIFFPageCount() const;

  // --- Geo-reference (ImageGeoReference.cpp), of the file named by the file name.
  // The world file's pixel size a and e, the upper-left pixel's centre (c, f)
  // and the rotation terms d and b; true when a usable world file was read.
  bool ReadWorldFile(double& a, double& e, CFPoint& upperLeft, double& d, double& b) const;
  // True when a pixel scale and tie point, or a model transformation, were found.
  bool ReadGeoTIFFTags(GeoTIFFRecord& record) const;
  // The picture's lower-left corner and size in drawing units (inches) from
  // its world file, else its GeoTIFF tags; geoImageUnit 2 reads metres, any
  // other feet (GeoTIFF linear units 9001 read metres always). The picture
  // is read first when it has no pixels. False when nothing usable is found.
  // With angle given, a world file or GeoTIFF model transformation whose
  // terms turn the picture without skewing or mirroring it gives that turn
  // (radians, about the lower-left corner); otherwise the rotation terms are
  // not used and angle is 0.
  bool GetGeoReference(CFPoint& insertion, CFPoint& size, int geoImageUnit, double* angle = nullptr);

  // --- Writing: 0 or an error code. The file is written whole or not at all.
  int WriteImageFile(const QString& path, int kind = ImageKind::kNone);
  // The file's bytes in the kind (for the memory destination of the callers).
  int WriteImageBytes(QByteArray& out, int kind);

  // The text of a result code; "Error #%u!" for a code without one.
  [[nodiscard]] static QString GetErrorText(int code);
  // "Error allocating memory for the image (%d MB)" for a buffer size.
  [[nodiscard]] static QString GetAllocationMessage(qint64 bytes);

  // --- Transforms and conversions (ImageTransforms.cpp): 0 or an error
  // code, 5 for an empty picture; a failure leaves the picture as it was.
  // Inclusive pixel rectangle, normalised first.
  int Crop(int left, int top, int right, int bottom);
  // Radians, the corners uncovered taking the fill colour.
  int Rotate(double angle, COLORREF fill, int mode);
  int Resize(CISImageEx& destination, int width, int height, int filter, bool grey) const;
  int ResizeInPlace(int width, int height, int filter, bool grey);
  // 24-bit: blended towards the colour; 8-bit: the values raised towards 255; 1-bit unchanged.
  int Fade(COLORREF color, double level);
  int Fill(COLORREF color);
  int ConvertTo8Bit(CISImageEx& destination, const QList<QRgb>* palette = nullptr) const;
  int ReduceTo8Bit(const QList<QRgb>* palette = nullptr);
  int ConvertToGray8(CISImageEx& destination) const;
  int ConvertToRGB(CISImageEx& destination) const;
  int ConvertTo1Bit(CISImageEx& destination, int tolerance, int mode) const;
  int ToTwoColour8(CISImageEx& destination, int tolerance) const;
  // The picture as a 32-bit image for painting and the clipboard (ToHBITMAP).
  [[nodiscard]] QImage ToQImage() const;
  // A 24-bit picture of the image (FromHBITMAP); 5 for a null image.
  int FromQImage(const QImage& image);
  // Unscaled with its top-left corner at (x, y).
  void Draw(QPainter& painter, int x, int y) const;

  // The two-colour tolerance of the WBMP conversion.
  static constexpr int kTwoColourTolerance = 128;

private:
  int WriteImageTo(QIODevice& device, int kind);
  void TakeImage(QImage image, int depth);

  QImage m_image;
  int m_depth = 0;
  double m_readResolutionX = 0.0;
  double m_readResolutionY = 0.0;
  int m_readResolutionUnit = 0;
  int m_kind = ImageKind::kNone;
  QString m_fileName;
  int m_page = 0;
  int m_jpegQuality = 75;
  double m_writeResolutionX = 300.0;
  double m_writeResolutionY = 300.0;
  int m_writeResolutionUnit = 1;
};
