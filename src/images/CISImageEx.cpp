// The picture store of CISImageEx: allocation, taking pictures over, copies,
// kinds by extension and by content, and the result texts.
#include "images/CISImageEx.h"

#include "images/ImageHeaders.h"
#include "images/ImageStoreForm.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <new>
#include <utility>

namespace {

// Searched by code rather than indexed, because the codes have gaps: 8, 33 and 34 have no row, and
// the program's own codes start at 40.
struct ErrorTextRow {
  int code;
  const char* text;
};

constexpr std::array kErrorTexts{
    ErrorTextRow{0, "no err"},
    ErrorTextRow{1, "out of memory"},
    ErrorTextRow{2, "error on file open"},
    ErrorTextRow{3, "error on file read"},
    ErrorTextRow{4, "error on file write"},
    ErrorTextRow{5, "bad user param"},
    ErrorTextRow{6, "bad BMP file"},
    ErrorTextRow{7, "some RLE variations are not supported"},
    ErrorTextRow{9, "bad JPG file"},
    ErrorTextRow{10, "error with device context"},
    ErrorTextRow{11, "problem with a GetDIBits call"},
    ErrorTextRow{12, "bad GIF file"},
    ErrorTextRow{13, "resource not found"},
    ErrorTextRow{14, "callback returned FALSE - operation aborted"},
    ErrorTextRow{15, "bad PNG file"},
    ErrorTextRow{16, "internal PNG lib behavior - contact smaller animals s.w."},
    ErrorTextRow{17, "misc unexpected behavior error - contact smaller animals s.w."},
    ErrorTextRow{18, "trouble creating a font object"},
    ErrorTextRow{19, "misc internal TIFF error"},
    ErrorTextRow{20, "invalid TIFF file"},
    ErrorTextRow{21, "this will not read TIFF-LZW images"},
    ErrorTextRow{22, "invalid PCX image"},
    ErrorTextRow{23, "a call to the fn CreateCompatibleBitmap failed"},
    ErrorTextRow{24, "end of an image while using single-line de/compression"},
    ErrorTextRow{25, "error during a call to GetDIBits"},
    ErrorTextRow{26, "device does not support an operation required by this function"},
    ErrorTextRow{27, "invalid windows metafile"},
    ErrorTextRow{28, "the image was not of the required bit-depth"},
    ErrorTextRow{29, "a call to BitBlt failed."},
    ErrorTextRow{30, "output buffer is too small for this operation"},
    ErrorTextRow{31, "not enough room in the output palette to store the colors from this image"},
    ErrorTextRow{32, "bad TGA File"},
    ErrorTextRow{35, "a call to the fn CreateDIBitmap failed"},
    ErrorTextRow{ImageError::kNotSupported, "image format not supported"},
    ErrorTextRow{ImageError::kTooLarge, "the picture's size in its file header is too large to be read"},
    ErrorTextRow{ImageError::kMetafile, "metafile pictures cannot be read on this system yet"},
};

struct ExtensionRow {
  const char* extension;
  int kind;
};

// Several extensions may share a kind, and the row order is the order ReadableExtensions hands
// out. The rows name only the general kind of a format; the variants by depth, such as kPng8, come
// from RefineKindByDepth.
constexpr std::array kExtensionKinds{
    ExtensionRow{"bmp", ImageKind::kBmp},  ExtensionRow{"wbmp", ImageKind::kWbmp}, ExtensionRow{"wbm", ImageKind::kWbmp},
    ExtensionRow{"tga", ImageKind::kTga},  ExtensionRow{"jpeg", ImageKind::kJpeg}, ExtensionRow{"jpg", ImageKind::kJpeg},
    ExtensionRow{"tif", ImageKind::kTiff}, ExtensionRow{"tiff", ImageKind::kTiff}, ExtensionRow{"pcx", ImageKind::kPcx},
    ExtensionRow{"gif", ImageKind::kGif},  ExtensionRow{"png", ImageKind::kPng},   ExtensionRow{"wmf", ImageKind::kWmf},
    ExtensionRow{"emf", ImageKind::kEmf},  ExtensionRow{"psd", ImageKind::kPsd},
};

}  // namespace

CISImageEx::CISImageEx() = default;

CISImageEx::~CISImageEx() {
  // Not virtual dispatch from a destructor: the store's own clear.
  m_image = QImage();
  m_depth = 0;
}

// Kind, file name, page and resolutions survive, so Allocate and AttachImage, which start here,
// keep them. The depth must fall to 0 together with the image, since SetPalette and GetColorCount
// go by the depth alone.
void CISImageEx::Clear() {
  m_image = QImage();
  m_depth = 0;
}

// Counts packed bytes, not the rows in memory: a 24-bit row 10 pixels wide gives 30 here, while
// the 32-bit pixels that hold it take 40, so BytesPerLine is the one to use for walking GetPixels.
qint64 CISImageEx::GetRowStride(int width, int depth) {
  if (depth == 1)
    return BytesForBits(width);
  return qint64(width) * depth / 8;
}

qint64 CISImageEx::GetBufferSize(int width, int height, int depth) {
  // Each 1-bit row is rounded up to whole bytes before the height comes in: 10 x 3 pixels take 3
  // rows of 2 bytes, 6 in all, not the 4 that 30 bits would fill.
  if (depth == 1)
    return qint64(height) * BytesForBits(width);
  return qint64(width) * depth / 8 * height;
}

QString CISImageEx::GetAllocationMessage(qint64 bytes) {
  // Megabytes here are millions of bytes, rounded down, so 2,500,000 bytes read as 2 MB. Dividing
  // before the cast keeps sizes beyond the int range printable.
  return QString::asprintf("Error allocating memory for the image (%d MB)", int(bytes / 1000000));
}

// The old picture is dropped before the parameters are checked, so a refused call leaves the
// object empty.
int CISImageEx::Allocate(int width, int height, int depth) {
  Clear();
  if (width <= 0 || height <= 0 || (depth != 1 && depth != 8 && depth != 24))
    return ImageError::kBadParam;
  // Widened to 64 bits first, as the product of two ints may overflow. 11585 x 11585 is
  // 134,212,225 and passes the limit of 134,217,728; 11586 x 11586 does not.
  if (qint64(width) * height > kMaxImagePixels)
    return ImageError::kOutOfMemory;
  const QImage::Format format = depth == 1 ? QImage::Format_Mono
                                : depth == 8 ? QImage::Format_Indexed8
                                             : QImage::Format_RGB32;
  QImage image(width, height, format);
  if (image.isNull())
    return ImageError::kOutOfMemory;
  // QImage leaves the pixels of a new image uninitialised, so they are set before anyone can read
  // them.
  image.fill(0);
  if (depth <= 8) {
    // A full table, 2 entries for 1-bit and 256 for 8-bit, so that every index a pixel can hold
    // has a colour. All are opaque black until SetPalette replaces them.
    QList<QRgb> palette(1 << depth, qRgb(0, 0, 0));
    image.setColorTable(palette);
  }
  m_image = std::move(image);
  m_depth = depth;
  return ImageError::kNone;
}

// A null image forces the depth to 0 whatever the caller passed, so HasPixels and GetDepth keep
// agreeing.
void CISImageEx::TakeImage(QImage image, int depth) {
  m_image = std::move(image);
  m_depth = m_image.isNull() ? 0 : depth;
}

int CISImageEx::AttachImage(const QImage& image) {
  Clear();
  if (image.isNull())
    return ImageError::kBadParam;
  QImage stored = StoreFormOf(image);
  if (stored.isNull())
    return ImageError::kOutOfMemory;
  // Read before the move, which gives the image away.
  const int depth = DepthOfStoreForm(stored);
  TakeImage(std::move(stored), depth);
  return ImageError::kNone;
}

// Ignored for 24-bit and empty pictures. The whole table is replaced, so GetColorCount afterwards
// follows the length of the given list.
void CISImageEx::SetPalette(const QList<QRgb>& palette) {
  if (m_depth == 8 || m_depth == 1)
    m_image.setColorTable(palette);
}

int CISImageEx::TakeOver(CISImageEx& other) {
  // Tested before Clear, so an empty source costs this object nothing.
  if (!other.HasPixels())
    return ImageError::kBadParam;
  Clear();
  // The exchange moves the pixels without copying them and leaves the other with a null image and
  // depth 0. File name, page and write settings stay as they were on both sides.
  m_image = std::exchange(other.m_image, QImage());
  m_depth = std::exchange(other.m_depth, 0);
  m_kind = other.m_kind;
  m_readResolutionX = other.m_readResolutionX;
  m_readResolutionY = other.m_readResolutionY;
  m_readResolutionUnit = other.m_readResolutionUnit;
  return ImageError::kNone;
}

// The self test is needed because Clear would drop the very pixels about to be copied. Write
// resolution and JPEG quality are not carried over.
void CISImageEx::CopyFrom(const CISImageEx& other) {
  if (&other == this)
    return;
  Clear();
  m_image = other.m_image;  // shared until either is written
  m_depth = other.m_depth;
  CopyMeta(other);
}

void CISImageEx::CopyMeta(const CISImageEx& other) {
  m_readResolutionX = other.m_readResolutionX;
  m_readResolutionY = other.m_readResolutionY;
  m_readResolutionUnit = other.m_readResolutionUnit;
  m_fileName = other.m_fileName;
  m_page = other.m_page;
  m_kind = other.m_kind;
}

void CISImageEx::CopyMetaAndPalette(const CISImageEx& other) {
  CopyMeta(other);
  // Palette entries only fit pixels of the same depth, so a 256-colour table never reaches a 1-bit
  // picture. In that case the metadata is still copied and the palette stays.
  if (HasPixels() && other.m_depth <= 8 && m_depth == other.m_depth)
    m_image.setColorTable(other.m_image.colorTable());
}

void CISImageEx::SetReadResolution(double x, double y, int unit) {
  m_readResolutionX = x;
  m_readResolutionY = y;
  m_readResolutionUnit = unit;
}

void CISImageEx::SetWriteResolution(double x, double y, int unit) {
  m_writeResolutionX = x;
  m_writeResolutionY = y;
  m_writeResolutionUnit = unit;
}

QStringList CISImageEx::ReadableExtensions() {
  QStringList extensions;
  for (const ExtensionRow& row : kExtensionKinds) {
    // Metafile extensions stay in the table so that GetTypeFromExtension recognises them, but they
    // are not offered as readable.
    if (row.kind != ImageKind::kWmf && row.kind != ImageKind::kEmf)
      extensions << QLatin1String(row.extension);
  }
  return extensions;
}

int CISImageEx::GetTypeFromExtension(const QString& path) {
  // The last dot of the whole path counts, so "plan.old.JPG" gives JPEG. In "dir.v2/plan" the
  // extension becomes "v2/plan", which matches no row and ends as kNone.
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return ImageKind::kNone;
  const QString extension = path.mid(dot + 1);
  for (const ExtensionRow& row : kExtensionKinds) {
    if (extension.compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0)
      return row.kind;
  }
  return ImageKind::kNone;
}

// The bytes win over the name, so a recognised picture with the wrong extension still gets its
// real kind. With neither to go by, JPEG is assumed, and RefineKindByDepth is therefore never
// handed kNone.
int CISImageEx::GuessImageKind(const QByteArray& data, const QString& name) {
  int kind = KindByContent(data);
  if (kind == ImageKind::kNone) {
    kind = name.isEmpty() ? ImageKind::kNone : GetTypeFromExtension(name);
    if (kind == ImageKind::kNone)
      kind = ImageKind::kJpeg;
  }
  return RefineKindByDepth(data, kind);
}

int CISImageEx::GuessImageKindOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return ImageKind::kNone;
  // The headers that decide lie in the first bytes; TIFF directories may lie
  // anywhere, so a TIFF is read whole.
  QByteArray head = file.read(kKindHeadBytes);
  // The file position is already behind the head, so readAll appends just the rest and the bytes
  // join up without a repeat.
  if (KindByContent(head) == ImageKind::kTiff)
    head += file.readAll();
  return GuessImageKind(head, path);
}

QString CISImageEx::GetErrorText(int code) {
  for (const ErrorTextRow& row : kErrorTexts) {
    if (row.code == code)
      return QString::fromLatin1(row.text);
  }
  // A code without a row, such as 8, gives "Error #8!". A negative one prints as its large
  // unsigned value.
  return QString::asprintf("Error #%u!", unsigned(code));
}
