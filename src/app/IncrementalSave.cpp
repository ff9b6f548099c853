// Incremental saves: the version folder, the dated name and the copy.
#include "app/IncrementalSave.h"

#include "config/Settings.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Builds a dated copy of a saved drawing in a folder of its own. The save first filters out paths
// that take no version, then finds the folder, names the target from the time passed in, and
// copies. Its outcome travels only in the result's texts and flags, but a missing folder also
// clears the configured path, which changes where later saves go.
QString VersionFileName(const QString& fileTitle, const QDateTime& when, bool first) {
  const QDate date = when.date();
  const QTime time = when.time();
  return QStringLiteral("%1[%2-%3-%4#%5%6%7%8].zqd")
      .arg(fileTitle)
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'))
      .arg(time.second(), 2, 10, QLatin1Char('0'))
      .arg(first ? QStringLiteral("#First") : QString());
}

QString VersionFolderFor(Settings& configuration, const QString& drawingPath) {
  const QString drawingFolder = GetFileFolder(drawingPath);
  QString folder = configuration.IncSavePath;
  // A configured path equal to the drawing's own folder counts as unset. With either,
  // D:/Jobs/Plan.zqd gets D:/Jobs/INCSAVE/Plan/.
  if (folder.isEmpty() || folder.compare(drawingFolder, Qt::CaseInsensitive) == 0)
    folder = drawingFolder + QStringLiteral("INCSAVE/");
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  folder += GetFileBaseName(drawingPath) + QLatin1Char('/');
  if (configuration.NetworkOffline && IsNetworkPath(folder))
    return {};
  return folder;
}

IncrementalSaveResult IncrementalSave(Settings& configuration, const QString& savedPath,
                                      const QString& tabDrawingPath, bool firstVersionPending,
                                      const QDateTime& now) {
  IncrementalSaveResult result;
  // The untouched result has no target, error or prompt, so the caller has nothing to tell.
  // "Backup" is looked for in the whole path, so a folder of that name also stops versions.
  if (configuration.Printing || !configuration.IncSave ||
      savedPath.contains(QLatin1String("Backup"), Qt::CaseInsensitive) ||
      !savedPath.contains(QLatin1String(".zqd"), Qt::CaseInsensitive))
    return result;

  const QString folder = VersionFolderFor(configuration, savedPath);
  const bool network = !folder.isEmpty() && IsNetworkPath(folder);
  if (!folder.isEmpty() && !network)
    QDir().mkpath(folder);
  // Network folders are neither created nor tested here; one that cannot be reached shows up in
  // the check after the copy.
  if (!network && (folder.isEmpty() || !QFileInfo(folder).isDir())) {
    const QString missing = folder.isEmpty() ? configuration.IncSavePath : folder;
    // Cleared before the second call so that it yields the default folder for the message. Nothing
    // is copied this time; the next save starts from the default.
    configuration.IncSavePath.clear();
    const QString fallback = VersionFolderFor(configuration, savedPath);
    result.error = QStringLiteral("Version Control path does not exist:\n%1\n\nReverting to default:\n\n%2")
                       .arg(missing, fallback);
    return result;
  }

  result.target = folder + VersionFileName(GetFileBaseName(savedPath), now, firstVersionPending);
  // The first copy of a run takes the drawing the tab names; a tab without a
  // file of its own takes the file just written.
  QString source = savedPath;
  if (firstVersionPending && !tabDrawingPath.isEmpty() && QFileInfo::exists(tabDrawingPath))
    source = tabDrawingPath;
  // QFile::copy does not overwrite, and two saves within one second share a name, so the earlier
  // file must go first.
  QFile::remove(result.target);
  result.copied = QFile::copy(source, result.target);
  if (result.copied) {
    // A copy keeps the source's time; the version is dated now.
    QFile target(result.target);
    // setFileTime needs an open file; if opening fails, the version stays but keeps the time the
    // copy gave it.
    if (target.open(QIODevice::ReadWrite))
      target.setFileTime(now, QFileDevice::FileModificationTime);
    result.firstCopied = firstVersionPending;
  }
  if (!QFileInfo::exists(result.target)) {
    result.copied = false;
    result.error =
        QStringLiteral(
            "Incremental Save (Version Control) file was not saved. Make sure it exists: <%1>\n\nVC "
            "command to set Inc Save path")
            .arg(result.target);
    return result;
  }
  result.prompt = QStringLiteral("Drawing version updated: [%1]").arg(result.target);
  return result;
}
