// Pictures drawn once for a source file, kept as bitmap files so the next
// preview of the same file only copies a picture. A cached picture counts
// while it is not older than its source, can be read and fits the area; any
// other is deleted so that it is drawn anew. A failed drawing stores nothing.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace PreviewBitmapCache {

// Within this many pixels each way a cached picture fits the area.
inline constexpr int kFitTolerance = 10;

// What a cached picture of a source that does not exist counts as: a file
// that went leaves nothing fresh, while a component defined only in the
// drawing has no file and keeps the picture drawn for it.
enum class MissingSource { kStale, kFresh };

// The cached picture, or a null image after deleting a stale, unreadable or
// ill-fitting one.
QImage LoadFresh(const QString& bitmapPath, const QString& sourcePath, QSize area,
                 MissingSource missing = MissingSource::kStale);
// Writes the picture whole or not at all; an error text, empty on success.
QString Store(const QImage& picture, const QString& bitmapPath);
// Deletes every "*.bmp" of the bitmap's folder; answers how many went.
int ResetFolder(const QString& bitmapPath);

}  // namespace PreviewBitmapCache
