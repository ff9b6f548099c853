// File-system routines on Linux: status through QFileInfo, atomic replacement
// through QSaveFile, exclusive temporary files through QTemporaryFile.
#include "util/FileHelpers.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"
#include "util/SortArrays.h"
#include "util/TextHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kWritePermissions =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
constexpr qint64 kCopyChunk = 1 << 20;

BackupFolderTestFn& BackupFolderTest() {
  static BackupFolderTestFn test;
  return test;
}

QString UnknownDate() {
  return QStringLiteral("Unknown");
}

// The local date of a modification time as "YYYYMMDD", with "hhmmss" when asked.
QString DateText(qint64 time, bool withTime) {
  const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
  const QDate date = local.date();
  QString text = QString::number(date.year()) + TwoDigitText(date.month()) + TwoDigitText(date.day());
  if (withTime) {
    const QTime clock = local.time();
    text += TwoDigitText(clock.hour()) + TwoDigitText(clock.minute()) + TwoDigitText(clock.second());
  }
  return text;
}

bool GetDateText(const QString& path, QString& text, bool withTime) {
  qint64 time = 0;
  if (!GetFileModifyTime(path, time)) {
    text = UnknownDate();
    return false;
  }
  text = DateText(time, withTime);
  return true;
}

// Copies the bytes of source into target through a temporary file that
// replaces target only when everything was written.
bool CopyFileContents(const QString& source, const QString& target) {
  if (QFileInfo(source).isDir())
    return false;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return false;
  for (;;) {
    const QByteArray chunk = in.read(kCopyChunk);
    if (chunk.isEmpty()) {
      if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
      }
      break;
    }
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return false;
    }
  }
  return out.commit();
}

// Entries matching a pattern "folder/name-mask"; "*.*" matches every name.
QFileInfoList PatternEntries(const QString& pattern) {
  const QString folder = GetFileFolder(pattern);
  QString mask = GetFileName(pattern);
  if (mask.isEmpty() || mask == QStringLiteral("*.*"))
    mask = QStringLiteral("*");
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  return dir.entryInfoList({mask}, kAllEntries, QDir::Name | QDir::IgnoreCase);
}

QString TempNameSuffix(const QString& extension) {
  return extension.isEmpty() || extension.startsWith(u'.') ? extension : u'.' + extension;
}

QString MakeTempFile(const QString& prefix, const QString& extension) {
  QTemporaryFile file(QDir::tempPath() + u'/' + prefix + QStringLiteral("XXXXXX") +
                      TempNameSuffix(extension));
  file.setAutoRemove(false);
  return file.open() ? file.fileName() : QString();
}

QString CanonicalFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() || canonical.endsWith(u'/') ? canonical : canonical + u'/';
}

// A folder whose whole tree may be deleted: strictly below the data folder or
// the temporary folder, and neither of these itself (the data folder may lie
// inside the temporary folder).
bool IsDeletableTree(const QString& canonicalFolder) {
  const QString folder = canonicalFolder + u'/';
  const QString roots[] = {CanonicalFolder(tv::DataFolder()), CanonicalFolder(QDir::tempPath())};
  bool inside = false;
  for (const QString& root : roots) {
    if (root.isEmpty())
      continue;
    if (folder == root)
      return false;
    inside = inside || folder.startsWith(root);
  }
  return inside;
}

}  // namespace

BackupFolderTestFn SetBackupFolderTest(BackupFolderTestFn test) {
  return std::exchange(BackupFolderTest(), std::move(test));
}

// --- Existence, size and time

bool FileExists(const QString& path) {
  return !path.isEmpty() && QFileInfo::exists(path);
}

bool FolderExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

bool GetFileSize32(const QString& path, uint32_t& size) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists())
    return false;
  size = static_cast<uint32_t>(static_cast<quint64>(info.size()) & 0xFFFFFFFFu);
  return true;
}

bool GetFileModifyTime(const QString& path, qint64& time) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists())
    return false;
  time = info.lastModified().toSecsSinceEpoch();
  return true;
}

bool GetFileDate(const QString& path, QString& text) {
  return GetDateText(path, text, false);
}

bool GetFileDateTime(const QString& path, QString& text) {
  return GetDateText(path, text, true);
}

bool IsFileNewer(const QString& a, const QString& b) {
  qint64 timeA = 0;
  qint64 timeB = 0;
  if (!GetFileModifyTime(a, timeA))
    return false;
  if (!GetFileModifyTime(b, timeB))
    return true;
  return timeA > timeB;
}

bool SetFileTimes(const QString& path, qint64 time) {
  if (path.isEmpty())
    return false;
  const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool TouchFile(const QString& path) {
  return SetFileTimes(path, QDateTime::currentSecsSinceEpoch());
}

bool CopyFileKeepTime(const QString& source, const QString& target) {
  qint64 time = 0;
  if (!GetFileModifyTime(source, time) || !CopyFileContents(source, target))
    return false;
  const bool permissionsKept = QFile::setPermissions(target, QFile::permissions(source));
  return SetFileTimes(target, time) && permissionsKept;
}

bool SiblingFileExists(QString& path, const QString& name, const QString& defaultExtension) {
  path = GetFileFolder(path) + name;
  AddMissingExtension(path, defaultExtension);
  path = FindFileNoCase(path);
  return FileExists(path);
}

// --- Attributes and creation

bool IsReadOnly(const QString& path) {
  return FileExists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool SetDrawingReadOnly(const QString& path, bool on) {
  if (!FileExists(path) || !EqualsNoCase(path.right(3), QStringLiteral("zqd")))
    return false;
  const QFileDevice::Permissions permissions = QFile::permissions(path);
  return QFile::setPermissions(path, on ? permissions & ~kWritePermissions
                                        : permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool CreateFolderPath(const QString& folder) {
  if (folder.isEmpty() || FolderExists(folder))
    return false;
  return QDir().mkpath(folder);
}

bool CreateEmptyFile(const QString& path) {
  if (path.isEmpty())
    return false;
  const QString folder = GetFileFolder(path);
  if (!folder.isEmpty())
    CreateFolderPath(folder);
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool EnsureFileExists(const QString& path) {
  return FileExists(path) || CreateEmptyFile(path);
}

QString MakeTempFileName(const QString& extension) {
  return MakeTempFile(QStringLiteral("ZQD"), extension);
}

QString MakeTempFileNameLike(const QString& path) {
  return MakeTempFile(QStringLiteral("xxx"), GetFileExtension(path));
}

QString ExistingFolderOr(const QString& folder) {
  return FolderExists(folder) ? folder : tv::DataFolder();
}

// --- Listings

int ListFiles(QStringList& list, const QString& folderOrPattern, const QString& filter, bool fullPath) {
  const bool applyFilter = folderOrPattern.endsWith(u'/');
  const QString pattern = applyFilter ? folderOrPattern + QStringLiteral("*.*") : folderOrPattern;
  const QString folder = GetFileFolder(pattern);
  const QString letters = filter.mid(1);
  for (const QFileInfo& entry : PatternEntries(pattern)) {
    const QString name = entry.fileName();
    if (applyFilter && FindNoCase(name, letters) < 0)
      continue;
    if (fullPath)
      list.append(folder + name);
    else if (FindNoCase(name, filter) > 0)
      list.append(GetFileBaseName(name));
  }
  return static_cast<int>(list.size());
}

int ListFilesByPattern(QStringList& list, const QString& folder, const QString& pattern, bool namesOnly,
                       int caseMode) {
  const QString mask = pattern.startsWith(u'.') ? u'*' + pattern : pattern;
  const QString full = folder + mask;
  const QString entryFolder = GetFileFolder(full);
  for (const QFileInfo& entry : PatternEntries(full)) {
    if (!namesOnly) {
      list.append(entryFolder + entry.fileName());
      continue;
    }
    QString name = GetFileBaseName(entry.fileName());
    if (caseMode == 1)
      name = UpperCopy(name);
    else if (caseMode == 2)
      name = LowerCopy(name);
    list.append(name);
  }
  return static_cast<int>(list.size());
}

int FindFilesInFolder(QStringList& list, const QString& folderOrPattern, const QString& filter) {
  QStringList found;
  ListFiles(found, folderOrPattern, filter, true);
  for (const QString& path : std::as_const(found)) {
    if (!QFileInfo(path).isDir() && !IsReadOnly(path))
      list.append(path);
  }
  return static_cast<int>(list.size());
}

int CountDrawingsInFolder(const QString& folder) {
  QStringList drawings;
  return ListFiles(drawings, folder, QStringLiteral(".ZQD"), true);
}

void DeleteFiles(const QStringList& paths) {
  for (const QString& path : paths)
    QFile::remove(path);
}

void FindFilesContaining(const QString& baseFolder, const QString& text, QStringList& list, bool subFolders) {
  if (baseFolder.isEmpty())
    return;
  QString prefix = baseFolder;
  NormalizeFolder(prefix);
  const QDir base(baseFolder);
  QDirIterator it(baseFolder, {u'*' + text + u'*'}, QDir::Files | QDir::Hidden | QDir::System,
                  subFolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  QStringList found;
  while (it.hasNext())
    found.append(prefix + base.relativeFilePath(it.next()));
  // Directory order differs between file systems; name order keeps results repeatable.
  std::sort(found.begin(), found.end());
  list += found;
}

void FindFilesRecursive(const QString& baseFolder, const QString& text, QStringList& list, bool subFolders,
                        bool relative) {
  FindFilesContaining(baseFolder, text, list, subFolders);
  if (!relative)
    return;
  SortStrings(list);
  QString prefix = baseFolder;
  NormalizeFolder(prefix);
  for (QString& path : list) {
    if (FindNoCase(path, prefix) == 0)
      path.remove(0, prefix.size());
  }
}

void RemoveFoldersWithoutDrawings(const QString& baseFolder) {
  if (baseFolder.isEmpty())
    return;
  QStringList folders;
  QDirIterator it(baseFolder, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    folders.append(it.next());
  // Deepest first, so a folder whose sub-folders all went can go too.
  std::sort(folders.begin(), folders.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& folder : std::as_const(folders)) {
    if (CountDrawingsInFolder(folder + u'/') == 0)
      QDir().rmdir(folder);
  }
}

bool DeleteFolderTree(const QString& baseFolder) {
  if (baseFolder.isEmpty())
    return false;
  const QString canonical = QFileInfo(baseFolder).canonicalFilePath();
  if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
    return false;
  if (!IsDeletableTree(canonical))
    return false;
  QStringList files;
  FindFilesContaining(canonical, QStringLiteral(".*"), files, true);
  DeleteFiles(files);
  RemoveFoldersWithoutDrawings(canonical);
  return true;
}

// --- Whole text files

bool ReadLines(const QString& path, QStringList& lines) {
  return ReadTextLines(path, lines);
}

bool WriteLines(const QString& path, const QStringList& lines, bool backup) {
  if (backup && FileExists(path)) {
    QString copy = path;
    ChangeFileExtension(copy, QStringLiteral(".bak"));
    CopyFileContents(path, copy);
  }
  return WriteTextLines(path, lines);
}

bool WriteOneLineFile(const QString& path, const QString& text, const QString& value) {
  if (BackupFolderTest() && BackupFolderTest()(path))
    return false;
  return WriteTextLines(path, {text + u':' + value});
}

// --- Thumbnails and previews

int PurgeStaleThumbnail(QString& path) {
  QString folder = GetFileFolder(path);
  QString base = GetFileBaseName(path);
  QString extension = GetFileExtension(path).mid(1);
  if (extension.startsWith(QStringLiteral("mtn"), Qt::CaseInsensitive)) {
    folder.remove(QStringLiteral("Thumbnails/"));
    const qsizetype underscore = base.lastIndexOf(u'_');
    if (underscore > 0) {
      extension = base.mid(underscore + 1);
      base.truncate(underscore);
    }
    path = folder + base + u'.' + extension;
  }
  const QString thumbnail =
      folder + QStringLiteral("Thumbnails/") + base + u'_' + extension + QStringLiteral(".mtn");
  qint64 drawingTime = 0;
  qint64 thumbnailTime = 0;
  if (!GetFileModifyTime(path, drawingTime))
    QFile::remove(thumbnail);
  else if (GetFileModifyTime(thumbnail, thumbnailTime) && drawingTime > thumbnailTime)
    QFile::remove(thumbnail);
  return 0;
}

QString GetPreviewBitmapFile(const QString& file, const QString& extension, const QString& subFolder) {
  const QString name = EqualsNoCase(file.right(3), extension) ? GetFileBaseName(file) : file;
  const QString dataFolder = tv::DataFolder();
  QString folder =
      dataFolder + QStringLiteral("PreviewBitmaps/") + (subFolder.isEmpty() ? extension : subFolder) + u'/';
  CreateFolderPath(folder);
  if (!FolderExists(folder))
    folder = dataFolder;
  return folder + name + QStringLiteral(".bmp");
}
