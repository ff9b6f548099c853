// The picture of the drawing that the export command delivers: the
// background it is drawn on, the colour or grey copy, the picture files it
// writes by extension and the world file beside them.
#pragma once

#include "geometry/CFRect.h"
#include "images/CISImageEx.h"
#include "platform/ColorRef.h"

#include <QImage>
#include <QString>

// The largest side of an exported picture: any width and height up to it
// stay within kMaxImagePixels, so the picture can be read back.
inline constexpr int kMaxExportPictureSide = 11585;

// "ImageBackgroundColor": 0 black, 1 white, anything else the current background.
[[nodiscard]] COLORREF ExportBackgroundColor(int imageBackgroundColor, COLORREF current);
// ".JPG", ".GIF", ".BMP", ".PNG" or ".TIF", without regard to case.
[[nodiscard]] bool IsViewPictureExtension(const QString& path);
// The copy that is delivered: an 8-bit grey one unless colour, else the
// picture as it is. 0 or an image error code.
int MakeExportCopy(const QImage& picture, bool colour, CISImageEx& copy);

struct ViewPictureWrite {
  int imageError = ImageError::kNone;  // of the picture file
  QString worldFile;                   // its world file's path
  bool worldFileWritten = false;
};

// Writes the copy to the path in the kind its extension names (an 8-bit
// kind for a grey copy), through a temporary file that replaces the path only
// when written whole, then its world file: the picture's corners on the
// window's (drawing units; map units are metres when metric, else feet). No
// world file is written when the picture was not.
[[nodiscard]] ViewPictureWrite WriteViewPictureFile(CISImageEx& copy, const QString& path, const CFRect& window,
                                                    bool metric);
