// The pattern model, its stored form, the pattern and list files and the
// library's loading rules.
#include "config/CHatchPattern.h"

#include "config/Settings.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// Lines of a list file longer than this are read as several lines.
constexpr qsizetype kListLineLength = 1023;
// Smallest stored size of a family and of a pattern: what the counts are
// checked against before anything is allocated.
constexpr qint64 kStoredFamilyBytes = 4 + 5 * 8 + 4;
// The sum mirrors the order written by CHatchPattern::Serialize: version, at least one byte for
// each of the two strings, and the family count, 10 bytes in all.
constexpr qint64 kStoredPatternBytes = 4 + 1 + 1 + 4;

QString TrimLeft(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace())
    ++i;
  return text.mid(i);
}

QString TrimRight(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1].isSpace())
    --n;
  return text.left(n);
}

// Rejects a negative count, then asks the archive for count times the smallest element size, so a
// damaged count fails before memory is reserved for it. Three families, for example, need at least
// 3 * 48 = 144 bytes. Both factors are widened to 64 bits first, so the product cannot overflow.
qint32 ReadStoredCount(CArchive& ar, qint64 elementBytes) {
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex);
  ar.CheckAvailable(quint64(count) * quint64(elementBytes));
  return count;
}

}  // namespace

// --- Stored form

void CHatchLineDef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The leading zero is the version. The field order here must stay the same as in the reading
    // branch below.
    ar << qint32(0) << angle << origin.x << origin.y << offset.x << offset.y << qint32(dashes.size());
    for (double dash : dashes)
      ar << dash;
    return;
  }
  qint32 version = 0;
  ar >> version >> angle >> origin.x >> origin.y >> offset.x >> offset.y;
  const qint32 count = ReadStoredCount(ar, 8);
  // The old dashes are replaced, so reading into a used object leaves nothing behind.
  dashes.assign(size_t(count), 0.0);
  for (double& dash : dashes)
    ar >> dash;
}

void CHatchPattern::SetDescription(const QString& description) {
  // Only the right end is trimmed. A header "*STEEL, Steel " therefore gives the description "
  // Steel" with its leading blank.
  m_description = TrimRight(description);
}

void CHatchPattern::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qint32(0) << m_name << m_description << qint32(m_lines.size());
    for (CHatchLineDef& line : m_lines)
      line.Serialize(ar);
    return;
  }
  qint32 version = 0;
  QString description;
  ar >> version >> m_name >> description;
  SetDescription(description);
  const qint32 count = ReadStoredCount(ar, kStoredFamilyBytes);
  m_lines.assign(size_t(count), CHatchLineDef());
  for (CHatchLineDef& line : m_lines)
    line.Serialize(ar);
}

void CHatchPatternArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qint32(m_patterns.size());
    for (CHatchPattern& pattern : m_patterns)
      pattern.Serialize(ar);
    return;
  }
  const qint32 count = ReadStoredCount(ar, kStoredPatternBytes);
  // Patterns read here are appended to those already held, with no check for equal names. Each is
  // completed in a local first, so an exception part way through adds no half-read pattern.
  for (qint32 i = 0; i < count; ++i) {
    CHatchPattern pattern;
    pattern.Serialize(ar);
    m_patterns.push_back(std::move(pattern));
  }
}

// --- Text grammar

bool ReadPatternLine(const QStringList& lines, qsizetype& index, QString& out) {
  // The index moves past every line looked at, comments included, so repeated calls walk through
  // the file. Blank lines are returned as empty strings for the caller to skip, and at the end the
  // output is left unchanged.
  while (index < lines.size()) {
    QString line = TrimLeft(lines[index++]);
    if (line.startsWith(QLatin1Char(';')))
      continue;
    const qsizetype remark = line.lastIndexOf(QLatin1Char(';'));
    // Only the text from the last semicolon on is cut. An earlier remark in the same line survives
    // here and is dropped by ParseNumberField, which stops at the first semicolon.
    if (remark > 0)
      line.truncate(remark);
    out = line;
    return true;
  }
  return false;
}

// Text without a leading number gives 0, and ".125 ; note" gives 0.125.
double ParseNumberField(const QString& text) {
  const QByteArray bytes = text.section(QLatin1Char(';'), 0, 0).trimmed().toLatin1();
  // strtod reads the longest leading number; the program runs with the C
  // numeric locale.
  return std::strtod(bytes.constData(), nullptr);
}

// Fields holds only the texts that end in a comma; what follows the last comma goes to rest.
// "45,0,0,0,.125" gives four fields and the rest ".125", so a line with five numbers arrives with
// a field count of 4.
void SplitFamilyFields(const QString& line, QStringList& fields, QString& rest) {
  fields.clear();
  rest = line;
  for (;;) {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma <= 0)  // a comma at the very start counts as none
      break;
    fields << rest.left(comma);
    rest = rest.mid(comma + 1);
  }
}

// The last number may sit in rest, hence the separate cases. "0,0,0,0,1" has 4 fields, and rest
// completes the offset. "0,0,0,0,1,.5" has 5, and rest is the single dash. "0,0,0,0,1,.5,-.25" has
// 6, so the dashes are .5 from the fields and -.25 from rest.
void ParseFamilyOffsetAndDashes(const QStringList& fields, const QString& rest, CHatchLineDef& family) {
  const qsizetype n = fields.size();
  if (n >= 5) {
    family.offset = CFPoint(ParseNumberField(fields[3]), ParseNumberField(fields[4]));
  } else if (n == 4 && !rest.trimmed().isEmpty()) {
    family.offset = CFPoint(ParseNumberField(fields[3]), ParseNumberField(rest));
  }
  if (n == 5 && !rest.trimmed().isEmpty())
    family.dashes.push_back(ParseNumberField(rest));
  if (n >= 6) {
    for (qsizetype i = 5; i < n; ++i)
      family.dashes.push_back(ParseNumberField(fields[i]));
    family.dashes.push_back(ParseNumberField(rest));
  }
  // A family with no dashes gets one very long one, so every parsed family has at least one entry.
  if (family.dashes.empty())
    family.dashes.push_back(10000.0);
}

void ParsePatLine(CHatchPattern& pattern, const QString& line) {
  QStringList fields;
  QString rest;
  SplitFamilyFields(line, fields, rest);
  const qsizetype n = fields.size();
  CHatchLineDef family;
  // Angles are degrees in the text and radians in memory; WriteFile converts them back.
  if (n >= 1)
    family.angle = ParseNumberField(fields[0]) * kPi / 180.0;
  if (n >= 3)
    family.origin = CFPoint(ParseNumberField(fields[1]), ParseNumberField(fields[2]));
  ParseFamilyOffsetAndDashes(fields, rest, family);
  pattern.AddLine(family);
}

void ParseListText(CHatchPatternArray& patterns, const QStringList& lines) {
  QString text;
  for (const QString& raw : lines) {
    // The test for zero lets an empty line through once, and it is then dropped as blank. A line
    // of 2000 characters is taken as two pieces, starting at 0 and 1023.
    for (qsizetype from = 0; from == 0 || from < raw.size(); from += kListLineLength) {
      const QString line = TrimLeft(raw.mid(from, kListLineLength));
      if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
        text += line + QLatin1Char('\n');
    }
  }
  // Each piece is one pattern: its first line is the header without the star, the others are
  // families. The newline closing the last family leaves an empty entry, which the loop below
  // skips.
  const QStringList pieces = text.split(QLatin1Char('*'), Qt::SkipEmptyParts);
  for (const QString& piece : pieces) {
    const QStringList pieceLines = piece.split(QLatin1Char('\n'));
    const QString& header = pieceLines[0];
    const qsizetype comma = header.indexOf(QLatin1Char(','));
    CHatchPattern pattern(comma < 0 ? header.trimmed() : header.left(comma).trimmed());
    if (comma >= 0)
      pattern.SetDescription(header.mid(comma + 1));
    for (qsizetype i = 1; i < pieceLines.size(); ++i) {
      if (!pieceLines[i].isEmpty())
        ParsePatLine(pattern, pieceLines[i]);
    }
    if (pattern.GetLines().empty() || pattern.GetName().isEmpty() ||
        pattern.GetName().startsWith(QLatin1Char(';')))
      continue;
    // A later definition replaces an earlier one of the same name, ignoring case, and moves to the
    // end of the array.
    patterns.RemoveByName(pattern.GetName());
    patterns.Add(pattern);
  }
}

// --- Pattern files

QString CHatchPattern::FilePath(const QString& folder) const {
  QString path = folder;
  NormalizeFolder(path);
  return FindFileNoCase(path + m_name + QStringLiteral(".zqh"));
}

bool CHatchPattern::ReadFile(const QString& folder) {
  // The object changes even when the read fails: its families are gone and its name is upper case.
  m_lines.clear();
  m_name = m_name.toUpper();
  QStringList lines;
  if (!ReadTextLines(FilePath(folder), lines))
    return false;
  qsizetype index = 0;
  QString line;
  // A file with no usable line still counts as read, leaving a pattern without families.
  if (!ReadPatternLine(lines, index, line))
    return true;
  const qsizetype comma = line.indexOf(QLatin1Char(','));
  // The name in the header is ignored; the pattern keeps the one it was looked up by.
  SetDescription(comma < 0 ? QString() : line.mid(comma + 1));
  while (ReadPatternLine(lines, index, line)) {
    if (!line.isEmpty())
      ParsePatLine(*this, line);
  }
  return true;
}

bool CHatchPattern::WriteFile(const QString& folder) const {
  CreateFolderPath(RemoveTrailingBackslash(folder));
  QStringList lines;
  lines << QStringLiteral("*") + m_name + QStringLiteral(",") + m_description;
  for (const CHatchLineDef& family : m_lines) {
    // Six decimals are written, so values read back can differ slightly from those in memory.
    QString line = QString::asprintf("%f, %f, %f, %f, %f ", family.angle * 180.0 / kPi, family.origin.x,
                                     family.origin.y, family.offset.x, family.offset.y);
    for (double dash : family.dashes)
      line += QString::asprintf(",%f ", dash);
    lines << line;
  }
  return WriteTextLines(FilePath(folder), lines);
}

bool CHatchPattern::WriteFileIfMissing(const QString& folder) const {
  // An existing file is never overwritten and counts as success.
  return FileExists(FilePath(folder)) || WriteFile(folder);
}

// --- The library

const CHatchPattern* CHatchPatternArray::Find(const QString& name) const {
  // Folder and extension are stripped here, whereas Contains and RemoveByName compare the name as
  // given. The returned pointer refers to an element of the array, so do not keep it across
  // changes to the library.
  const QString baseName = GetFileBaseName(name);
  for (const CHatchPattern& pattern : m_patterns) {
    if (pattern.GetName().compare(baseName, Qt::CaseInsensitive) == 0)
      return &pattern;
  }
  return nullptr;
}

bool CHatchPatternArray::Contains(const QString& name) const {
  for (const CHatchPattern& pattern : m_patterns) {
    if (pattern.GetName().compare(name, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void CHatchPatternArray::RemoveByName(const QString& name) {
  for (auto it = m_patterns.begin(); it != m_patterns.end(); ++it) {
    if (it->GetName().compare(name, Qt::CaseInsensitive) == 0) {
      m_patterns.erase(it);
      // Erasing invalidates the iterator, so the loop must end here; only the first match is
      // removed.
      return;
    }
  }
}

QString BuiltInHatchListPath() {
  return tv::ProgramFolder() + QStringLiteral("HATCHES.LST");
}

bool CHatchPatternArray::LoadListFile(const QString& path, bool createWhenMissing) {
  QString file = FindFileNoCase(path);
  if (!FileExists(file) && createWhenMissing) {
    file = path;
    // The copy result is not tested; if no file appears, the read below fails and the function
    // returns false.
    QFile::copy(BuiltInHatchListPath(), file);
  }
  QStringList lines;
  if (!ReadTextLines(file, lines))
    return false;
  ParseListText(*this, lines);
  return true;
}

void CHatchPatternArray::WriteMissingFiles(const QString& folder) const {
  CreateFolderPath(RemoveTrailingBackslash(folder));
  for (const CHatchPattern& pattern : m_patterns)
    pattern.WriteFileIfMissing(folder);
}

void CHatchPatternArray::LoadFolder(const QString& folder) {
  if (folder == m_folder)
    return;
  // The folder must be set before the visit, which reads it. LoadPatternFile also falls back on it
  // for paths without a folder.
  m_folder = folder;
  VisitFolder();
}

void CHatchPatternArray::ReloadFolder() {
  VisitFolder();
}

void CHatchPatternArray::VisitFolder() {
  if (m_folder.isEmpty())
    return;
  // QDir matches name filters without regard to case by default, so files written with the
  // lower-case extension are found too.
  const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.ZQH")}, QDir::Files);
  for (const QString& file : files) {
    const QString name = GetFileBaseName(file);
    // Names already held are skipped, so a reload adds new files but neither refreshes changed
    // patterns nor removes those whose file is gone.
    if (Contains(name))
      continue;
    CHatchPattern pattern(name);
    if (pattern.ReadFile(m_folder))
      m_patterns.push_back(std::move(pattern));
  }
}

bool CHatchPatternArray::LoadPatternFile(const QString& path) {
  const QString name = GetFileBaseName(path);
  const QString folder = GetFileFolder(path).isEmpty() ? m_folder : GetFileFolder(path);
  CHatchPattern pattern(name);
  if (!pattern.ReadFile(folder))
    return false;
  // The old pattern is removed only after a successful read, so a failed load leaves the library
  // as it was.
  RemoveByName(name);
  // This is taken before the move, which may empty the pattern. One without families is still
  // added, but it does not become the current hatch and the result is false.
  const bool hasLines = !pattern.GetLines().empty();
  m_patterns.push_back(std::move(pattern));
  if (hasLines)
    GetSettingValues()->HatchName = name;
  return hasLines;
}

void CHatchPatternArray::MergePatterns(const CHatchPatternArray& other, const QString& defaultFolder) {
  for (const CHatchPattern& pattern : other.m_patterns) {
    // Patterns already here win over those of the other array. Names added earlier in this loop
    // count as well, so duplicates within the other array are merged once.
    if (Contains(pattern.GetName()))
      continue;
    m_patterns.push_back(pattern);
    pattern.WriteFileIfMissing(defaultFolder);
  }
}
