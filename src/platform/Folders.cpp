// Program, data and configuration folders, and the first-run copy of the
// shipped data into the user's data folder.
#include "platform/Folders.h"

#include "TrelvarVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

// Folder paths are built here in one form, cleaned and ending in a slash, so that names can be
// appended directly; RuntimeFolder alone returns its path without the slash. The first-run copy
// adds only what the user's folder lacks and then writes a version stamp, which lets later runs
// skip the work. An incomplete copy leaves no new stamp, so the next run tries again.
QString AsFolder(const QString& path) {
  return QDir::cleanPath(path) + QLatin1Char('/');
}

QString CreatedFolder(QStandardPaths::StandardLocation base) {
  const QString folder = AsFolder(QStandardPaths::writableLocation(base) + QStringLiteral("/trelvar"));
  QDir().mkpath(folder);
  return folder;
}

QString StampPath(const QString& dataFolder) {
  return AsFolder(dataFolder) + QStringLiteral(".trelvar-filled");
}

}  // namespace

QString ProgramFolder() {
  // applicationDirPath needs an application object; before one exists the data folder of the
  // source tree is used.
  if (QCoreApplication::instance()) {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trelvar");
    if (QFileInfo(installed).isDir())
      return AsFolder(installed);
  }
  return AsFolder(QStringLiteral(TRELVAR_SOURCE_DIR "/data"));
}

QString DataFolder() {
  return CreatedFolder(QStandardPaths::GenericDataLocation);
}

QString ConfigFolder() {
  return CreatedFolder(QStandardPaths::GenericConfigLocation);
}

QStringList CopyMissingFiles(const QString& sourceFolder, const QString& targetFolder) {
  QStringList failed;
  const QDir source(sourceFolder);
  const QString target = AsFolder(targetFolder);
  // QDir::System makes broken links appear in the listing too.
  QDirIterator it(sourceFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    const QString copy = target + source.relativeFilePath(path);
    if (info.isDir()) {
      if (!QDir().mkpath(copy))
        failed += path;
      continue;
    }
    const QFileInfo existing(copy);
    // exists() follows links and is false for a dangling one, so isSymLink is asked as well to
    // leave a user's link alone.
    if (existing.exists() || existing.isSymLink())
      continue;
    if (!QDir().mkpath(existing.absolutePath()) || !QFile::copy(path, copy)) {
      failed += path;
      continue;
    }
    // QFile::copy carries the permissions over, so a shipped read-only file would otherwise stay
    // unwritable for the user.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
  }
  return failed;
}

QStringList FillDataFolderOnFirstRun(const QString& programFolder, const QString& dataFolder) {
  const QByteArray version = TRELVAR_VERSION;
  QFile stamp(StampPath(dataFolder));
  // Another version in the stamp runs the copy again, which brings in newly shipped files but
  // keeps existing ones.
  if (stamp.open(QIODevice::ReadOnly) && stamp.readAll().trimmed() == version)
    return {};
  stamp.close();
  if (!QFileInfo(programFolder).isDir())
    return {programFolder};
  QStringList failed = CopyMissingFiles(programFolder, dataFolder);
  if (failed.isEmpty() && (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                           stamp.write(version) != version.size() || !stamp.flush()))
    failed += stamp.fileName();
  return failed;
}

QString RuntimeFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool IsPrivateFolder(const QString& folder) {
  struct stat info {};
  // lstat looks at a link itself, so a link to a folder is refused. Mode 0700 passes; 0750 leaves
  // 050 under the mask and fails.
  if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
    return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace tv
