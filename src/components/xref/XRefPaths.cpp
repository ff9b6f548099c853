// Reference paths: absolute form, network and drive-letter paths, the search
// for a moved file and the cache of what was found.
#include "components/xref/XRefPaths.h"

#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList g_foundPaths;
QStringList g_missingPaths;

QString Slashed(const QString& stored) {
  QString path = stored.trimmed();
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

// The file name of a stored path, after either kind of separator.
QString StoredFileName(const QString& path) {
  const QString slashed = Slashed(path);
  return slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsLocalFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

// The file of that name in the folder, also when it differs in case; the
// exact candidate when there is none.
QString InFolder(const QString& folder, const QString& name) {
  const QString exact = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
  if (QFileInfo::exists(exact))
    return exact;
  const QStringList entries = QDir(folder).entryList(QDir::Files);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0)
      return QDir::cleanPath(QDir(folder).absoluteFilePath(entry));
  return exact;
}

// The folder above the backup or version folder a host's folder lies in
// ("/jobs/a/" for "/jobs/a/INCSAVE/plan/"); empty for any other folder.
QString DrawingFolderOfCopy(const QString& hostFolder) {
  const QString lower = hostFolder.toLower();
  for (const QLatin1String part :
       {QLatin1String("/backup/"), QLatin1String("/version control/"), QLatin1String("/incsave/")}) {
    const qsizetype at = lower.indexOf(part);
    if (at >= 0)
      return hostFolder.left(at + 1);
  }
  return {};
}

}  // namespace

bool IsXRefNetworkPath(const QString& path) {
  const QString trimmed = path.trimmed();
  return trimmed.startsWith(QLatin1String("\\\\")) || trimmed.startsWith(QLatin1String("//"));
}

bool IsXRefDrivePath(const QString& path) {
  static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
  return kDrive.match(path.trimmed()).hasMatch();
}

bool SameXRefPath(const QString& a, const QString& b) {
  const bool windows = (IsXRefDrivePath(a) || IsXRefNetworkPath(a)) && (IsXRefDrivePath(b) || IsXRefNetworkPath(b));
  return a.compare(b, windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool ContainsXRefPath(const QStringList& paths, const QString& path) {
  return std::any_of(paths.begin(), paths.end(), [&path](const QString& listed) { return SameXRefPath(listed, path); });
}

QString XRefHostPath(const QString& path) {
  return path.trimmed().isEmpty() ? QString() : QDir::cleanPath(QFileInfo(Slashed(path)).absoluteFilePath());
}

bool IsXRefRelativePath(const QString& path) {
  const QString trimmed = path.trimmed();
  return !trimmed.isEmpty() && !IsXRefNetworkPath(trimmed) && !IsXRefDrivePath(trimmed) &&
         QFileInfo(Slashed(trimmed)).isRelative();
}

QString XRefFullPath(const QString& stored, const QString& holderPath) {
  if (stored.trimmed().isEmpty())
    return QString();
  const QString slashed = Slashed(stored);
  if (IsXRefNetworkPath(stored))
    return QStringLiteral("//") + QDir::cleanPath(slashed.mid(2));
  if (IsXRefDrivePath(stored))
    return QDir::cleanPath(slashed);
  if (!IsXRefRelativePath(stored))
    return QDir::cleanPath(slashed);
  const QString relative = NativePathFromStored(stored.trimmed());
  if (holderPath.trimmed().isEmpty())
    return QDir::cleanPath(relative);
  return QDir::cleanPath(QFileInfo(XRefHostPath(holderPath)).absolutePath() + QLatin1Char('/') + relative);
}

QString RebasedXRefPath(const QString& stored, const QString& absolutePath, const QString& hostPath) {
  QString relative = QFileInfo(XRefHostPath(hostPath)).absoluteDir().relativeFilePath(absolutePath);
  if (stored.contains(QLatin1Char('\\')) && !stored.contains(QLatin1Char('/')))
    relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return relative;
}

bool XRefFileExistsCached(const QString& path) {
  if (ContainsXRefPath(g_foundPaths, path))
    return true;
  if (ContainsXRefPath(g_missingPaths, path))
    return false;
  // Network and drive-letter paths name nothing on this machine.
  const bool exists = !IsXRefNetworkPath(path) && !IsXRefDrivePath(path) && IsLocalFile(path);
  (exists ? g_foundPaths : g_missingPaths).append(path);
  return exists;
}

void ClearXRefSearchCache() {
  g_foundPaths.clear();
  g_missingPaths.clear();
}

QStringList XRefMissingPaths() {
  return g_missingPaths;
}

bool ResolveXRefPath(const QString& hostPath, const QString& xrefPath, const QString& searchFolder,
                     QString& found) {
  const QString host = XRefHostPath(hostPath);
  found = XRefFullPath(xrefPath, host);
  if (found.isEmpty())
    return false;
  const bool local = !IsXRefRelativePath(found) && !IsXRefNetworkPath(found) && !IsXRefDrivePath(found);
  // A local file's name may differ in case from the stored text.
  if (local)
    found = InFolder(QFileInfo(found).absolutePath(), QFileInfo(found).fileName());
  const QString hostFolder = host.isEmpty() ? QString() : QFileInfo(host).absolutePath() + QLatin1Char('/');
  const QString drawingFolder = DrawingFolderOfCopy(hostFolder);
  // A copy of a drawing's file in its backup or version folder holds the
  // paths as they were written for the drawing's own folder: one that does
  // not lead from the copy's folder is taken from the drawing's, the way it
  // leads from the copy's, and is not missed when it is there.
  if (local && !drawingFolder.isEmpty() && !IsLocalFile(found)) {
    const QString fromDrawing = QDir::cleanPath(drawingFolder + QDir(hostFolder).relativeFilePath(found));
    const QString candidate =
        InFolder(QFileInfo(fromDrawing).absolutePath(), QFileInfo(fromDrawing).fileName());
    if (XRefFileExistsCached(candidate)) {
      found = candidate;
      return !SameXRefPath(found, host);
    }
  }
  // A relative path without a host names no file: the working folder is no
  // place a drawing's references are looked for.
  if (!IsXRefRelativePath(found) && XRefFileExistsCached(found))
    return true;
  // A network path is listed as not found; its name is not looked for elsewhere.
  if (IsXRefNetworkPath(xrefPath))
    return false;
  const QString name = StoredFileName(xrefPath);
  if (!host.isEmpty()) {
    const QString candidate = InFolder(drawingFolder.isEmpty() ? hostFolder : drawingFolder, name);
    if (XRefFileExistsCached(candidate)) {
      found = candidate;
      return !SameXRefPath(found, host);
    }
  }
  if (searchFolder.isEmpty())
    return false;
  found = InFolder(searchFolder, name);
  if (!XRefFileExistsCached(found))
    return false;
  return !SameXRefPath(found, host);
}
