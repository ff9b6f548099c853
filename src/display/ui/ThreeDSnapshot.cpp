// Snapshot names and files.
#include "display/ui/ThreeDSnapshot.h"

#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

QString SnapshotTitle(const QString& drawingPath) {
  return GetFileBaseName(drawingPath).left(12);
}

std::optional<QString> BuildSnapshotName(const QString& folder, const QString& title) {
  const QDir dir(folder);
  for (int n = 0; n < kSnapshotNames; ++n) {
    const QString path = dir.filePath(QStringLiteral("%1_%2.jpg").arg(title).arg(n, 2, 10, QLatin1Char('0')));
    if (!QFileInfo::exists(path))
      return path;
  }
  return std::nullopt;
}

QString WriteSnapshot(const QImage& image, const QString& path) {
  if (image.isNull())
    return QStringLiteral("The 3D view has no picture to save (OpenGL is not available).");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Cannot write the snapshot %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
  QImageWriter writer(&file, "jpg");
  if (!writer.write(image)) {
    file.cancelWriting();
    return QStringLiteral("Cannot write the snapshot %1: %2").arg(QDir::toNativeSeparators(path), writer.errorString());
  }
  if (!file.commit())
    return QStringLiteral("Cannot write the snapshot %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
  return {};
}
