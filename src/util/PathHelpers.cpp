// Path and file-name texts on Linux paths, and the one conversion of stored
// Windows names into native paths.
#include "util/PathHelpers.h"

#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

constexpr QChar kSeparator = u'/';
// The longest multi-selection buffer the file dialog fills.
constexpr qsizetype kMultiSelectBufferSize = 66560;

PathExpanderFn& ProgramPathExpander() {
  static PathExpanderFn expander;
  return expander;
}

qsizetype NameStart(const QString& path) {
  return path.lastIndexOf(kSeparator) + 1;
}

QString WithLeadingDot(const QString& extension) {
  return extension.startsWith(u'.') ? extension : u'.' + extension;
}

// The path ends in the text, compared without regard to case.
bool EndsWithNoCase(const QString& path, const QString& ending) {
  return path.size() >= ending.size() && EqualsNoCase(path.right(ending.size()), ending);
}

bool IsAsciiLetter(QChar ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

}  // namespace

PathExpanderFn SetProgramPathExpander(PathExpanderFn expander) {
  return std::exchange(ProgramPathExpander(), std::move(expander));
}

// --- Stored names

QString NativePathFromStored(const QString& stored) {
  QString path = stored;
  RepairDoubledDrive(path);
  if (path.size() >= 2 && path[1] == u':' && IsAsciiLetter(path[0]))
    path.remove(0, 2);
  path.replace(u'\\', kSeparator);
  CollapseDoubleBackslashes(path);
  return path;
}

QString FindFileNoCase(const QString& path) {
  if (path.isEmpty())
    return path;
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink())
    return path;
  const QString name = path.mid(NameStart(path));
  if (name.isEmpty())
    return path;
  const QString folder = GetFileFolder(path);
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entry : entries) {
    if (EqualsNoCase(entry, name))
      return folder + entry;
  }
  return path;
}

// --- Parts of a path

QString GetFileFolder(const QString& path) {
  return path.left(NameStart(path));
}

qsizetype FindFileExtension(const QString& path) {
  QString extension;
  qsizetype position = -1;
  return SplitExtension(path, extension, position) ? position : -1;
}

bool SplitExtension(const QString& path, QString& extension, qsizetype& position) {
  // Only the file name is searched, so a '.' in a folder name never makes an extension.
  const qsizetype dot = path.lastIndexOf(u'.');
  position = dot >= NameStart(path) ? dot : -1;
  extension = position < 0 ? QString() : path.mid(position);
  return extension.size() == 4;
}

QString GetFileExtension(const QString& path) {
  const qsizetype position = FindFileExtension(path);
  return position < 0 ? QString() : path.mid(position);
}

QString GetFileBaseName(const QString& path) {
  const qsizetype start = NameStart(path);
  const qsizetype dot = FindFileExtension(path);
  return dot < 0 ? path.mid(start) : path.mid(start, dot - start);
}

QString GetFileName(const QString& path) {
  return path.mid(NameStart(path));
}

QString RemoveFileExtension(const QString& path) {
  return GetFileFolder(path) + GetFileBaseName(path);
}

bool SameExtension(const QString& a, const QString& b) {
  return EqualsNoCase(a.right(3), b.right(3));
}

// --- Changing a path in place

void ChangeFileExtension(QString& path, const QString& extension) {
  path = RemoveFileExtension(path) + (extension.isEmpty() ? QString() : WithLeadingDot(extension));
}

void ChangeFileBaseName(QString& path, const QString& baseName) {
  path = GetFileFolder(path) + baseName + GetFileExtension(path);
}

void ChangeFileFolder(QString& path, const QString& folder) {
  QString normalised = folder;
  path = NormalizeFolder(normalised) + GetFileName(path);
}

bool AddMissingExtension(QString& path, const QString& extension) {
  if (extension.isEmpty() || FindFileExtension(path) >= 0)
    return false;
  path += extension.contains(u'.') ? extension : u'.' + extension;
  return true;
}

// --- Folders and full paths

QString NormalizeFolder(QString& folder) {
  if (folder.isEmpty())
    return folder;
  qsizetype end = folder.size();
  while (end > 1 && folder[end - 1] == kSeparator && folder[end - 2] == kSeparator)
    --end;
  folder.truncate(end);
  if (!folder.endsWith(kSeparator))
    folder += kSeparator;
  return folder;
}

QString RemoveTrailingBackslash(const QString& path) {
  return path.size() > 1 && path.endsWith(kSeparator) ? path.chopped(1) : path;
}

QString GetDriveRoot(const QString& /*path*/) {
  return QString(kSeparator);
}

void CollapseDoubleBackslashes(QString& path) {
  QString result;
  result.reserve(path.size());
  for (QChar ch : std::as_const(path)) {
    if (ch == kSeparator && result.endsWith(kSeparator))
      continue;
    result += ch;
  }
  path = result;
}

void RepairDoubledDrive(QString& path) {
  const QString drive = QStringLiteral(":\\");
  if (path.contains(drive) && path.mid(3).contains(drive))
    path.remove(0, 3);
}

bool MakeAbsoluteWithDrive(QString& path) {
  if (!path.startsWith(kSeparator))
    path.prepend(kSeparator);
  return true;
}

bool MakeFullPath(const QString& defaultFolder, QString& path) {
  if (path.isEmpty())
    return false;
  if (ProgramPathExpander())
    ProgramPathExpander()(path);
  if (path.contains(kSeparator))
    return false;
  QString folder = defaultFolder;
  path = NormalizeFolder(folder) + path;
  return true;
}

bool CompleteFilePath(const QString& defaultFolder, QString& path, const QString& defaultExtension) {
  MakeFullPath(defaultFolder, path);
  if (!defaultExtension.isEmpty() && !path.endsWith(kSeparator) && FindFileExtension(path) < 0)
    path += WithLeadingDot(defaultExtension);
  return true;
}

void MakeFullPaths(QStringList& paths, const QString& defaultFolder) {
  for (QString& path : paths)
    MakeFullPath(defaultFolder, path);
}

void GetProjectFolder(QString& path) {
  for (const QString& marker : {QStringLiteral("/backup/"), QStringLiteral("/version control/")}) {
    const qsizetype position = FindNoCase(path, marker);
    if (position >= 0)
      path.truncate(position + 1);
  }
}

// --- Recognising names

bool IsDwgOrDxf(const QString& path) {
  return EndsWithNoCase(path, QStringLiteral(".dwg")) || EndsWithNoCase(path, QStringLiteral(".dxf"));
}

bool IsJobFile(const QString& path) {
  return EndsWithNoCase(path, QStringLiteral(".zqj"));
}

bool ClassifyDrawingExtension(const QString& path, bool& isDwg, bool& isDxf, bool& isZqd) {
  isDwg = EndsWithNoCase(path, QStringLiteral(".dwg"));
  isDxf = EndsWithNoCase(path, QStringLiteral(".dxf"));
  isZqd = EndsWithNoCase(path, QStringLiteral(".zqd"));
  return isDwg || isDxf || isZqd;
}

bool IsImageFile(const QString& path) {
  static const QString kImageExtensions[] = {QStringLiteral(".jpg"), QStringLiteral(".tif"),
                                             QStringLiteral(".gif"), QStringLiteral(".png"),
                                             QStringLiteral(".bmp")};
  return std::any_of(std::begin(kImageExtensions), std::end(kImageExtensions),
                     [&](const QString& extension) { return ContainsNoCase(path, extension); });
}

bool IsNetworkPath(const QString& path) {
  return path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\"));
}

bool VersionFileToDrawing(QString& name) {
  const qsizetype open = name.indexOf(u'[');
  const qsizetype close = name.indexOf(QStringLiteral("]."));
  if (open < 2 || close < 0 || open > close)
    return false;
  name = name.left(open) + QStringLiteral(".ZQD");
  return true;
}

bool ParseNumberedName(QString& path, int& number) {
  if (path.isEmpty())
    return false;
  number = -1;
  QString name = GetFileBaseName(path);
  if (!name.isEmpty() && name[0].unicode() == 255)
    name.remove(0, 2);
  if (!name.contains(QStringLiteral("::")))
    return false;
  const QChar marker(2);
  name.replace(QStringLiteral("::"), QString(marker));
  const qsizetype position = name.lastIndexOf(marker);
  if (position == 0)
    return false;
  path = name.left(position);
  const QString rest = TrimString(name.mid(position + 1));
  return ParseInteger(GetDelimitedField(rest, QStringLiteral(" "), 0), number);
}

void SplitMultiSelectFiles(const QString& buffer, QStringList& paths) {
  const qsizetype size = std::min(buffer.size(), kMultiSelectBufferSize);
  QString folder;
  QString part;
  bool appended = false;
  for (qsizetype i = 0; i < size; ++i) {
    if (!buffer[i].isNull()) {
      part += buffer[i];
      continue;
    }
    if (part.isEmpty())
      break;
    if (folder.isEmpty()) {
      folder = part.endsWith(kSeparator) ? part : part + kSeparator;
    } else {
      paths.append(folder + part);
      appended = true;
    }
    part.clear();
  }
  if (!folder.isEmpty() && !appended)
    paths.append(RemoveTrailingBackslash(folder));
}
