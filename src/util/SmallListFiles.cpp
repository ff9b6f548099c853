// The small list files of the data folder and the older installation's fonts.
#include "util/SmallListFiles.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"
#include "util/DelimitedFields.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ListFolder(const QString& folder) {
  QString chosen = folder.isEmpty() ? tv::DataFolder() : folder;
  NormalizeFolder(chosen);
  return chosen;
}

void FailRead(FileResult& result, const QString& path, const QString& reason) {
  result.Fail(QStringLiteral("Unable to read %1\n%2").arg(path, reason));
}

void FailWrite(FileResult& result, const QString& path, const QString& reason) {
  result.Fail(QStringLiteral("Unable to write %1\n%2").arg(path, reason));
}

// The default insert-character entries, in Windows-1252.
QStringList DefaultInsertCharLines() {
  static const char* const kLines[] = {"Insert Tab,\t",  "Degree \260,\260",    "PlusMinus \261,177",
                                       "Diameter \370,\370", "Separator",        "Copyright \251,\251",
                                       "Trademark \256,\256"};
  QStringList lines;
  for (const char* line : kLines)
    lines.append(Windows1252::Decode(QByteArrayView(line)));
  return lines;
}

// One entry: the label before the first comma (trailing blanks cut), the
// value after it as it stands.
void AppendInsertCharEntry(QString line, QStringList& labels, std::vector<unsigned>& codes) {
  line.replace(QLatin1String(".dat"), QLatin1String(".txt"));
  const qsizetype comma = line.indexOf(QLatin1Char(','));
  QString label = comma < 0 ? line : line.left(comma);
  while (!label.isEmpty() && label.back().isSpace())
    label.chop(1);
  const QString value = comma < 0 ? QString() : line.mid(comma + 1);
  if (value.isEmpty()) {
    labels.append(QStringLiteral("Separator"));
    codes.push_back(kNoCharCode);
    return;
  }
  labels.append(label);
  if (value.size() == 1 && !IsDigits(value)) {
    // The character's byte in the system code page (the euro sign is 128).
    const QByteArray byte = Windows1252::Encode(value);
    codes.push_back(byte.isEmpty() ? kNoCharCode : static_cast<unsigned char>(byte.front()));
  } else if (IsDigits(value) && value.size() <= 9) {
    codes.push_back(value.toUInt());
  } else {
    codes.push_back(kNoCharCode);
  }
}

}  // namespace

FileResult LoadInsertCharList(QStringList& labels, std::vector<unsigned>& codes, const QString& folder) {
  FileResult result;
  const QString base = ListFolder(folder);
  const QString path = base + QStringLiteral("InsertChar.txt");
  if (!QFileInfo::exists(path)) {
    // The older list of the same folder is taken over, and removed only once copied.
    const QString older = base + QStringLiteral("InsertChar.dat");
    if (QFileInfo::exists(older) && QFile::copy(older, path))
      QFile::remove(older);
  }
  QStringList lines;
  if (!QFileInfo::exists(path)) {
    lines = DefaultInsertCharLines();
    QString error;
    if (!WriteTextLines(path, lines, &error))
      FailWrite(result, path, error);
  } else {
    QString error;
    if (!ReadTextLines(path, lines, &error)) {
      FailRead(result, path, error);
      return result;
    }
  }
  for (const QString& line : lines) {
    if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
      AppendInsertCharEntry(line, labels, codes);
  }
  return result;
}

FileResult LoadPrintScales(QStringList& scales, const QString& folder) {
  FileResult result;
  const QString path = ListFolder(folder) + QStringLiteral("PrintScales.txt");
  QStringList lines;
  QString error;
  if (QFileInfo::exists(path) && !ReadTextLines(path, lines, &error)) {
    // Never written over: the user's own list may be behind the error.
    FailRead(result, path, error);
    return result;
  }
  if (lines.isEmpty()) {
    lines = QStringList{QStringLiteral("24, 1 : 24"),   QStringLiteral("48, 1 : 48"),
                        QStringLiteral("96, 1 : 96"),   QStringLiteral("120, 1 : 120"),
                        QStringLiteral("192, 1 : 192"), QStringLiteral("240, 1 : 240"),
                        QStringLiteral("360, 1 : 360"), QStringLiteral("480, 1 : 480")};
    if (!WriteTextLines(path, lines, &error))
      FailWrite(result, path, error);
  }
  for (const QString& line : lines) {
    if (line.isEmpty())
      continue;
    const QString label = GetCommaField(line, 1);
    scales.append(label.isEmpty() ? GetCommaField(line, 0) : label);
  }
  return result;
}

FileResult PromoteInRecentList(const QString& path, const QString& text) {
  FileResult result;
  QStringList lines;
  QString error;
  if (QFileInfo::exists(path) && !ReadTextLines(path, lines, &error)) {
    FailRead(result, path, error);
    return result;
  }
  QStringList promoted{text};
  for (const QString& line : lines) {
    if (line != text)
      promoted.append(line);
  }
  if (!WriteTextLines(path, promoted, &error))
    FailWrite(result, path, error);
  return result;
}

bool AdoptOlderFontFolder(const std::function<void(const QString&)>& setFontPath, int majorVersion,
                          QStringList roots) {
  if (roots.isEmpty()) {
    QString data = tv::DataFolder();
    roots = {GetDriveRoot(data), QFileInfo(RemoveTrailingBackslash(data)).absolutePath(), QDir::homePath()};
  }
  for (QString& root : roots)
    NormalizeFolder(root);
  roots.removeDuplicates();
  // Found over every version searched, as the older program counted them.
  QStringList found;
  for (int version = majorVersion - 1; version >= 3; --version) {
    for (const QString& root : roots) {
      const QString folder = root + QStringLiteral("Trelvar %1/").arg(version);
      const QDir installation(folder);
      const QStringList program =
          installation.entryList({QStringLiteral("ZNW%1.exe").arg(version)}, QDir::Files);
      if (program.isEmpty())
        continue;
      const QString fonts = folder + QStringLiteral("Fonts/");
      for (const QFileInfo& file : QDir(fonts).entryInfoList({QStringLiteral("*.zqf")}, QDir::Files))
        found.append(file.absoluteFilePath());
      if (found.size() > 1) {
        setFontPath(fonts);
        return true;
      }
    }
  }
  return false;
}
