// The file finder over QDir and QFileInfo.
#include "util/CFileFinder.h"

#include "platform/Windows1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Upper case of a Windows-1252 byte: ASCII and the Latin-1 letters.
char FinderUpper(char c) {
  // char may be signed, and the comparisons with 0xE0 and above work only on the unsigned value.
  const auto b = static_cast<unsigned char>(c);
  // In this range upper case lies 0x20 below lower case, so 0xE9 becomes 0xC9. 0xF7 is the
  // division sign and 0xFF has no partner at that distance, so both stay unchanged.
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
    return static_cast<char>(b - 0x20);
  return c;
}

QByteArray FinderUpperBytes(QByteArray bytes) {
  std::transform(bytes.begin(), bytes.end(), bytes.begin(), FinderUpper);
  return bytes;
}

// Hidden is judged by a leading dot and read-only by a missing write permission for the owner. The
// normal bit is set only when no other is.
std::uint32_t FinderAttributes(const QFileInfo& info) {
  std::uint32_t bits = 0;
  if (info.isDir())
    bits |= CFileFinder::kAttrDirectory;
  if (info.fileName().startsWith(QLatin1Char('.')))
    bits |= CFileFinder::kAttrHidden;
  if (!(info.permissions() & QFileDevice::WriteOwner))
    bits |= CFileFinder::kAttrReadOnly;
  if (bits == 0)
    bits = CFileFinder::kAttrNormal;
  return bits;
}

// A file time in seconds; an unknown time counts as 0, as one before 1900 does.
std::int64_t FinderSeconds(const QDateTime& time) {
  return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// Both ends are included; a range with from above to matches nothing.
bool FinderInRange(std::int64_t value, std::int64_t from, std::int64_t to) {
  return from <= value && value <= to;
}

}  // namespace

void CFileFinder::FindOptions::Reset() {
  baseFolder.clear();
  fileMask = QStringLiteral("*.*");
  textToFind.clear();
  subfolders = false;
  conditions = 0;
  minSize = maxSize = 0;
  const std::int64_t now = QDateTime::currentSecsSinceEpoch();
  // All limits get the same moment, so the caller must set a range before switching on a date
  // condition.
  minCreated = maxCreated = minModified = maxModified = minAccessed = maxAccessed = now;
  attributes = 0;
}

// Adds to m_results without clearing it, so the returned count includes the finds of earlier
// calls. Matches from subfolders come before those of the folder itself.
int CFileFinder::FindFiles(const FindOptions& options) {
  QString base = options.baseFolder;
  if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
    base += QLatin1Char('/');
  const QDir dir(base);
  const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  if (options.subfolders) {
    // Links to folders are not followed: a link back up would never end.
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                              QDir::Name);
    for (const QString& folder : folders) {
      // The copy keeps the mask, the conditions and the subfolder flag, so the search goes down
      // through all levels. The inner count is not needed because the results share one list.
      FindOptions inner = options;
      inner.baseFolder = base + folder;
      FindFiles(inner);
    }
  }
  // "*.*" names every entry, with or without an extension.
  QStringList masks;
  if (options.fileMask.isEmpty() || options.fileMask == QLatin1String("*.*"))
    masks << QStringLiteral("*");
  else
    masks << options.fileMask;
  const QFileInfoList entries = dir.entryInfoList(masks, all, QDir::Name);
  for (const QFileInfo& info : entries) {
    const std::uint32_t c = options.conditions;
    // One common attribute is enough; the entry need not have all those asked for.
    if ((c & kFindAttributes) && (FinderAttributes(info) & options.attributes) == 0)
      continue;
    // Folders count as size 0, so a size condition lets them through only when minSize is 0.
    const auto size = static_cast<std::uint64_t>(info.isDir() ? 0 : info.size());
    if ((c & kFindSize) && !(options.minSize <= size && size <= options.maxSize))
      continue;
    if ((c & kFindDateModified) &&
        !FinderInRange(FinderSeconds(info.lastModified()), options.minModified, options.maxModified))
      continue;
    if ((c & kFindDateCreated) &&
        !FinderInRange(FinderSeconds(info.birthTime()), options.minCreated, options.maxCreated))
      continue;
    if ((c & kFindDateAccessed) &&
        !FinderInRange(FinderSeconds(info.lastRead()), options.minAccessed, options.maxAccessed))
      continue;
    // Tested last because it reads the file; entries the other conditions reject are never opened.
    if ((c & kFindText) && (info.isDir() || !FindTextInFile(info.filePath(), options.textToFind)))
      continue;
    // A folder is marked by a trailing slash, which tells it apart from a file in the results.
    m_results << (info.isDir() ? base + info.fileName() + QLatin1Char('/') : base + info.fileName());
  }
  return int(m_results.size());
}

qsizetype CFileFinder::ContentBufferSize(qsizetype textLength) {
  // At least twice the text length, so after subtracting that length each read still asks for at
  // least as many bytes as the text has: 118 for a text of 10, 100 for a text of 100.
  return std::max<qsizetype>(128, 2 * textLength);
}

// Compares upper-cased bytes, so case does not matter. An empty text or a file that cannot be
// opened counts as not found.
bool CFileFinder::FindTextInFile(const QString& path, const QString& text) {
  if (text.isEmpty())
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray wanted = FinderUpperBytes(Windows1252::Encode(text));
  const qsizetype length = wanted.size();
  const qsizetype ask = ContentBufferSize(length) - length;
  // The tail of what was read before, so a text across two reads is found.
  QByteArray carry(length, ' ');
  for (;;) {
    QByteArray chunk = file.read(ask);
    // Counted before zero bytes are removed; otherwise a full read containing zeros would look
    // like the end of the file.
    const qsizetype got = chunk.size();
    // Without the zero bytes, plain Latin text stored with two bytes per character matches as
    // well.
    chunk.removeIf([](char ch) { return ch == '\0'; });
    const QByteArray buffer = carry + FinderUpperBytes(chunk);
    if (buffer.contains(wanted))
      return true;
    if (got < ask)
      return false;
    // Taken from the joined buffer and not from the chunk alone, so it keeps its full length even
    // when removing zeros left little of the chunk.
    carry = buffer.right(length);
  }
}
