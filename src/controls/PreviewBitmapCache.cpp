// The preview bitmap cache of the side menus (and of any list that previews files).
#include "controls/PreviewBitmapCache.h"

#include "controls/CPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdlib>

namespace PreviewBitmapCache {

// Previews live on disk as bitmap files: LoadFresh returns a usable picture or removes the file,
// Store writes a new one and ResetFolder empties a folder. A null image from LoadFresh thus tells
// the caller to draw again.
QImage LoadFresh(const QString& bitmapPath, const QString& sourcePath, QSize area, MissingSource missing) {
  const QFileInfo bitmap(bitmapPath);
  if (!bitmap.exists())
    return {};
  const QFileInfo source(sourcePath);
  QImage picture;
  // Equal times count as fresh; the missing argument matters only when there is no source file.
  const bool fresh = source.exists() ? bitmap.lastModified() >= source.lastModified()
                                     : missing == MissingSource::kFresh;
  if (fresh) {
    QImageReader reader(bitmapPath);
    picture = reader.read();
  }
  // For an area 200 wide, widths from 190 to 210 pass. A stale file was not read, so its null
  // picture fails here as well.
  const bool fits = !picture.isNull() && std::abs(picture.width() - area.width()) <= kFitTolerance &&
                    std::abs(picture.height() - area.height()) <= kFitTolerance;
  if (!fits) {
    QFile::remove(bitmapPath);
    return {};
  }
  return picture;
}

QString Store(const QImage& picture, const QString& bitmapPath) {
  return CPreview::SaveWindowBitmap(picture, bitmapPath);
}

int ResetFolder(const QString& bitmapPath) {
  QDir folder = QFileInfo(bitmapPath).absoluteDir();
  int removed = 0;
  for (const QString& name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
    if (folder.remove(name))
      ++removed;
  }
  return removed;
}

}  // namespace PreviewBitmapCache
