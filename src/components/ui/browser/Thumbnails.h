// The 160 by 100 picture of one native drawing, component file or hatch
// pattern file, and its cache file in a "Thumbnails" folder beside the file.
#pragma once

#include "platform/ColorRef.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 100;

struct ThumbnailOutcome {
  QImage image;
  // The image shows the file; when false the list drops the file's picture.
  bool valid = false;
  // Read from the cache: the file itself was not drawn.
  bool fromCache = false;
  // A cache file was written for it.
  bool cached = false;
  // For the user, when there is something to tell (an unreadable drawing).
  QString message;
};

// "<folder>/Thumbnails/<base>_<ext>.mtn" for "<folder>/<base>.<ext>".
[[nodiscard]] QString ThumbnailCachePath(const QString& path);

// Draws the file afresh, ignoring any cache; valid is false for a file that
// is not a native drawing, component or hatch file, is missing or cannot be
// read. A hatch file (".zqh") shows a rectangle filled with the library's
// pattern of the file's name; with no such pattern it is not valid.
[[nodiscard]] ThumbnailOutcome DrawThumbnail(const QString& path, COLORREF background);

// The cached picture when the cache is as new as the file, else a fresh one
// that is then cached. Nothing is cached for a file that could not be drawn,
// and a file named "Thumbnails" in the folder is left alone (nothing cached).
[[nodiscard]] ThumbnailOutcome MakeThumbnail(const QString& path, COLORREF background);

// The cached pictures of the files whose cache is as new as the file, read on
// worker threads; an empty entry where the file must be drawn (MakeThumbnail,
// on the calling thread: drawing is not thread-safe). Reads only.
[[nodiscard]] std::vector<std::optional<ThumbnailOutcome>> ReadCachedThumbnails(const QStringList& paths);

// Every file's thumbnail, as a browse makes them: the caches read in
// parallel, then the others drawn and cached one by one.
[[nodiscard]] std::vector<ThumbnailOutcome> MakeThumbnails(const QStringList& paths, COLORREF background);

// The cache's picture when its size and checks are right; a null image otherwise.
// A picture of few colours comes back indexed (Format_Mono for two colours,
// else Format_Indexed8); a cache this build wrote is the picture's memory.
[[nodiscard]] QImage ReadThumbnailCache(const QString& cachePath);
// Writes the picture and gives the cache file the modification time of the
// file shown; a failure leaves no cache file.
bool WriteThumbnailCache(const QString& cachePath, const QImage& image, const QDateTime& fileTime);
