// Snapshots of the three-dimensional view: the numbered file name in the
// snapshots folder and the writing of the JPEG.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The title part of a snapshot name: the drawing's file name without folder
// and extension, cut to 12 characters.
[[nodiscard]] QString SnapshotTitle(const QString& drawingPath);

// The first "<title>_<nn>.jpg" (nn 00 to 98) in the folder that does not
// exist yet; none when all 99 are taken, so that no snapshot is overwritten.
inline constexpr int kSnapshotNames = 99;
[[nodiscard]] std::optional<QString> BuildSnapshotName(const QString& folder, const QString& title);

// Writes the image as a JPEG; an empty text on success, else what failed in
// the system's words. A file that cannot be finished leaves no partial file.
[[nodiscard]] QString WriteSnapshot(const QImage& image, const QString& path);
