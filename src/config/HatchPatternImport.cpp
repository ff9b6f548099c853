// Hatch patterns of other drafting products taken into the library: the older
// product's one-pattern files, list files and the several-pattern files of
// another product, and the conversion of a list of such files.
#include "config/CHatchPattern.h"

#include "geometry/GeomConstants.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/FileResult.h"
#include "util/PathHelpers.h"

#include <cmath>

namespace {

// Lines of a several-pattern file longer than this are read as several lines.
constexpr qsizetype kMorvaneLineLength = 511;
// Lines of one family in an older product's file.
constexpr qsizetype kKestrinFamilyLines = 9;
// Divisors this small leave the lengths as they are.
constexpr double kSmallestDivisor = 1e-5;

QString NotFoundText(const QString& path) {
  return QStringLiteral("Error: Hatch File Not Found ") + path;
}

QString ConvertErrorText(const QString& path) {
  return QStringLiteral("Error Converting Hatch Files ") + path;
}

bool IsMorvaneDataLine(const QString& line) {
  const QChar first = line[0];
  return first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('.');
}

void AddReplacing(CHatchPatternArray& patterns, const CHatchPattern& pattern) {
  patterns.RemoveByName(pattern.GetName());
  patterns.Add(pattern);
}

}  // namespace

void CHatchLineDef::DivideLengths(double divisor) {
  origin = CFPoint(origin.x / divisor, origin.y / divisor);
  offset = CFPoint(offset.x / divisor, offset.y / divisor);
  for (double& dash : dashes)
    dash /= divisor;
}

bool CHatchPattern::ReadKestrinFile(const QString& path, QString* error) {
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return false;
  m_name = GetFileBaseName(path);
  m_description = QStringLiteral("Kestrin Hatch");
  m_lines.clear();
  const auto number = [&lines](qsizetype index) {
    return index < lines.size() ? ParseNumberField(lines[index]) : 0.0;
  };
  // The stated count must fit the lines that are there: a damaged count
  // would otherwise read families of zeros far past the end.
  const double stated = std::trunc(number(0));
  const qsizetype available = lines.isEmpty() ? 0 : (lines.size() - 1) / kKestrinFamilyLines;
  if (!std::isfinite(stated) || stated < 0.0 || stated > double(available)) {
    if (error)
      *error = ConvertErrorText(path);
    return false;
  }
  const qsizetype count = qsizetype(stated);
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype at = 1 + i * kKestrinFamilyLines;
    // Line at + 0 holds a value the pattern does not use.
    const double dash = number(at + 1);
    const double gap = number(at + 2);
    const double style = number(at + 3);
    const double a = number(at + 4) * kPi / 180.0;
    const double spacing = number(at + 5);
    const double crossShift = number(at + 6);
    const double divisor = number(at + 7);
    const double alongShift = number(at + 8);
    CFPoint p1;
    PolarPoint(p1, CFPoint(0.0, 0.0), -alongShift, a);
    CFPoint p2;
    PolarPoint(p2, p1, -crossShift, a + kPi / 2.0);
    CHatchLineDef family;
    family.origin = CFPoint(p2.x, -p2.y);
    family.offset = CFPoint(0.0, -spacing);
    family.angle = -a;
    if (style != 1.0)
      family.dashes = {dash, -std::fabs(gap)};
    if (std::fabs(divisor) > kSmallestDivisor)
      family.DivideLengths(divisor);
    m_lines.push_back(family);
  }
  return true;
}

void ParseMorvaneLine(CHatchPattern& pattern, const QString& line) {
  QStringList fields;
  QString rest;
  SplitFamilyFields(line, fields, rest);
  const qsizetype n = fields.size();
  CHatchLineDef family;
  if (n >= 2)
    family.origin = CFPoint(ParseNumberField(fields[0]), ParseNumberField(fields[1]));
  if (n >= 3)
    family.angle = ParseNumberField(fields[2]) * kPi / 180.0;
  ParseFamilyOffsetAndDashes(fields, rest, family);
  pattern.AddLine(family);
}

bool BuildMorvanePattern(const QStringList& lines, CHatchPattern& pattern) {
  if (lines.size() < 2)
    return false;
  const QString& header = lines[0];
  const qsizetype comma = header.indexOf(QLatin1Char(','));
  QString name = (comma <= 0 ? header : header.left(comma)).trimmed();
  name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
  pattern = CHatchPattern(name);
  const qsizetype lastComma = header.lastIndexOf(QLatin1Char(','));
  if (lastComma >= 0)
    pattern.SetDescription(header.mid(lastComma + 1));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].size() > 2)
      ParseMorvaneLine(pattern, lines[i]);
  }
  return true;
}

bool CHatchPatternArray::ImportKestrinFile(const QString& path, FileResult& result) {
  CHatchPattern pattern;
  QString error;
  if (!pattern.ReadKestrinFile(path, &error)) {
    // A file that cannot be opened is passed over without a word.
    if (!error.isEmpty())
      result.Warn(error);
    return false;
  }
  AddReplacing(*this, pattern);
  return true;
}

bool CHatchPatternArray::ImportPatFile(const QString& path, FileResult& result) {
  if (!LoadListFile(path, false)) {
    result.Warn(NotFoundText(path));
    return false;
  }
  return true;
}

bool CHatchPatternArray::ImportMorvaneFile(const QString& path, FileResult& result) {
  const QString file = FindFileNoCase(path);
  if (!FileExists(file)) {
    result.Warn(NotFoundText(path));
    return false;
  }
  QStringList raw;
  if (!ReadTextLines(file, raw)) {
    result.Warn(ConvertErrorText(path));
    return false;
  }
  QStringList collected;
  const auto take = [&](const QString& line) {
    if (line.isEmpty())
      return;
    if (!IsMorvaneDataLine(line) && !collected.isEmpty()) {
      CHatchPattern pattern;
      // A header that follows a lone header is dropped; the data lines after
      // it join the first one.
      if (!BuildMorvanePattern(collected, pattern))
        return;
      AddReplacing(*this, pattern);
      collected.clear();
    }
    collected << line;
  };
  for (const QString& line : raw) {
    for (qsizetype from = 0; from == 0 || from < line.size(); from += kMorvaneLineLength)
      take(line.mid(from, kMorvaneLineLength).trimmed());
  }
  CHatchPattern pattern;
  if (collected.size() > 1 && BuildMorvanePattern(collected, pattern))
    AddReplacing(*this, pattern);
  return true;
}

FileResult CHatchPatternArray::ConvertFiles(CHatchPatternArray& target, const QStringList& files) const {
  FileResult result;
  CHatchPatternArray converted;
  for (const QString& file : files) {
    const QString ending = file.toUpper().right(3);
    if (ending == QLatin1String("ZQH")) {
      // A native pattern file goes straight into the target, replacing the
      // pattern named like the file.
      CHatchPatternArray listed;
      if (listed.ImportPatFile(file, result)) {
        target.RemoveByName(GetFileBaseName(file));
        for (const CHatchPattern& pattern : listed.Patterns())
          AddReplacing(target, pattern);
        result.objects += listed.GetSize();
      }
      target.WriteMissingFiles(m_folder);
    } else if (ending == QLatin1String("HCH")) {
      converted.ImportKestrinFile(file, result);
    } else if (ending == QLatin1String("PAT")) {
      converted.ImportPatFile(file, result);
    } else if (ending == QLatin1String("HAT")) {
      // A file that cannot be read adds nothing; what earlier files gave is kept.
      converted.ImportMorvaneFile(file, result);
    }
  }
  for (const CHatchPattern& pattern : converted.Patterns()) {
    AddReplacing(target, pattern);
    ++result.objects;
    if (!pattern.WriteFile(m_folder))
      result.Warn(ConvertErrorText(pattern.FilePath(m_folder)));
  }
  return result;
}
