// The export command's picture files and their world files.
#include "images/ViewPictureFile.h"

#include "geometry/CFPoint.h"
#include "images/GeoReferencing.h"

#include <QFileInfo>

#include <array>

namespace {

// ExportBackgroundColor() returns these for the settings 0 and 1; its other results are the
// caller's own colour.
constexpr COLORREF kExportBlack = RGB(0, 0, 0);
constexpr COLORREF kExportWhite = RGB(255, 255, 255);

// The kind a grey copy is written in: the 8-bit form of the extension's kind.
int GreyKindOf(int kind) {
  // A kind without a case here passes through unchanged, so WriteViewPictureFile() can hand over
  // whatever kind the path gave it.
  switch (kind) {
    case ImageKind::kJpeg: return ImageKind::kJpegGrey;
    case ImageKind::kBmp: return ImageKind::kBmp8;
    case ImageKind::kPng: return ImageKind::kPng8;
    case ImageKind::kTiff: return ImageKind::kTiff8;
    default: return kind;
  }
}

}  // namespace

COLORREF ExportBackgroundColor(int imageBackgroundColor, COLORREF current) {
  if (imageBackgroundColor == 0)
    return kExportBlack;
  if (imageBackgroundColor == 1)
    return kExportWhite;
  return current;
}

bool IsViewPictureExtension(const QString& path) {
  static const std::array<QString, 5> kExtensions = {QStringLiteral("jpg"), QStringLiteral("gif"),
                                                     QStringLiteral("bmp"), QStringLiteral("png"),
                                                     QStringLiteral("tif")};
  // QFileInfo gives the part after the last dot: "plan.v2.TIF" yields "TIF" and passes, while
  // "tiff", "jpeg" and a name without a dot match no entry.
  const QString suffix = QFileInfo(path).suffix();
  for (const QString& extension : kExtensions) {
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

int MakeExportCopy(const QImage& picture, bool colour, CISImageEx& copy) {
  CISImageEx captured;
  const int attached = captured.FromQImage(picture);
  // The caller's copy has not been touched yet, so on this return it is as it was.
  if (attached != ImageError::kNone)
    return attached;
  if (colour) {
    copy.CopyFrom(captured);
    return ImageError::kNone;
  }
  return captured.ConvertToGray8(copy);
}

ViewPictureWrite WriteViewPictureFile(CISImageEx& copy, const QString& path, const CFRect& window, bool metric) {
  ViewPictureWrite written;
  int kind = CISImageEx::GetTypeFromExtension(path);
  // The depth of the copy itself decides, not a flag: for a kJpeg path an 8-bit copy is written as
  // kJpegGrey, a deeper one as kJpeg.
  if (copy.GetDepth() == 8)
    kind = GreyKindOf(kind);
  written.imageError = copy.WriteImageFile(path, kind);
  if (written.imageError != ImageError::kNone)
    return written;
  // Set before the write is tried, so the path is there to report even when worldFileWritten stays
  // false.
  written.worldFile = MakeWorldFileName(path);
  // Three corners, lower left, lower right and upper left, fix the picture on the window. The
  // pixel size comes from the copy: a window 100 units wide on 200 pixels gives half a drawing
  // unit per pixel, before the change to map units.
  const WorldFileValues values =
      WorldFileValuesForCorners(CFPoint(window.left, window.bottom), CFPoint(window.right, window.bottom),
                                CFPoint(window.left, window.top), copy.GetWidth(), copy.GetHeight(), metric);
  written.worldFileWritten = WriteWorldFileValues(written.worldFile, values);
  return written;
}
