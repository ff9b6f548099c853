#include "survey/PointFiles.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "platform/TextFile.h"
#include "survey/PointNumbers.h"
#include "util/ParallelParts.h"
#include "util/PrefaultPages.h"

#include <QFileInfo>
#include <QHash>
#include <QStringTokenizer>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::array<PointFileColumns, kLayoutCount> kColumns{{
    {0, 2, 1, 3, 4, 5},
    {0, 1, 2, 3, 4, 5},
    {0, 1, 2, -1, 3, 4},
    {0, 1, 2, 3, -1, 4},
    {0, 1, 2, -1, -1, 3},
    {-1, 0, 1, 2, -1, 3},
    {-1, 0, 1, -1, -1, 2},
}};

const char* const kLayoutTexts[kLayoutCount] = {"Pt# , North , East , Elev , Desc",
                                                "Pt# , X , Y , Z , Desc",
                                                "Pt# , X , Y , Desc",
                                                "Pt# , X , Y , Z",
                                                "Pt# , X , Y",
                                                "X , Y , Z",
                                                "X , Y"};

const char* const kUnitTexts[kInputUnitCount] = {"Inch",       "Feet",  "Mile",     "Millimeter",
                                                 "Centimeter", "Meter", "Kilometer"};
constexpr double kUnitFactors[kInputUnitCount] = {
    1.0, 12.0, 63360.0, 1.0 / 25.4, 1.0 / 2.54, 39.37007874015748, 39370.07874015748};
constexpr int kDrawingUnits[kInputUnitCount] = {1, 2, 2, 3, 4, 5, 5};

// A non-empty run of decimal digits.
bool IsDigitRun(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A plain decimal number: a sign or digit or point first, then digits and points.
bool IsPlainNumber(QString text) {
  if (text.isEmpty())
    return false;
  if (!(text[0].isDigit() || text[0] == u'-' || text[0] == u'+' || text[0] == u'.'))
    return false;
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (!text[i].isDigit() && text[i] != u'.')
      return false;
  }
  return true;
}

// The fourth field of a four-field sample is an elevation once its unit
// suffix and marks are cut.
bool IsElevationField(QString text) {
  text.remove(u'\'').remove(u'"');
  for (const char* suffix : {"mm", "cm", "km", "m", "a"}) {
    if (text.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
      text.chop(qsizetype(qstrlen(suffix)));
      break;
    }
  }
  return IsPlainNumber(text);
}

QStringList SplitTrimmed(const QString& line, QChar delimiter) {
  QStringList fields = line.split(delimiter);
  for (QString& f : fields)
    f = f.trimmed();
  return fields;
}

bool ReadNumber(QStringView text, double& value) {
  // A plain number is read in place, without the text conversion's copy: a
  // large point file holds millions of them.
  std::array<char, 64> buffer;
  const qsizetype n = text.size();
  if (n > 0 && n < qsizetype(buffer.size())) {
    bool plain = true;
    for (qsizetype i = 0; i < n && plain; ++i) {
      const char16_t c = text[i].unicode();
      plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
      buffer[size_t(i)] = char(c);
    }
    if (plain) {
      const char* end = buffer.data() + n;
      const auto [stop, error] = std::from_chars(buffer.data(), end, value);
      if (error == std::errc() && stop == end)
        return true;
    }
  }
  bool ok = false;
  value = text.toDouble(&ok);
  return ok;
}

}  // namespace

const PointFileColumns& ColumnsOfLayout(int layout) {
  return kColumns[size_t(std::clamp(layout, 0, kLayoutCount - 1))];
}

QString LayoutText(int layout) {
  return QString::fromLatin1(kLayoutTexts[std::clamp(layout, 0, kLayoutCount - 1)]);
}

QString InputUnitText(int unit) {
  return QString::fromLatin1(kUnitTexts[std::clamp(unit, 0, kInputUnitCount - 1)]);
}

double InputUnitFactor(int unit) {
  return kUnitFactors[std::clamp(unit, 0, kInputUnitCount - 1)];
}

int DrawingUnitOfInputUnit(int unit) {
  return kDrawingUnits[std::clamp(unit, 0, kInputUnitCount - 1)];
}

QChar DelimiterOfIndex(int index) {
  return index == 1 ? QChar(u'\t') : (index == 2 ? QChar(u' ') : QChar(u','));
}

int IndexOfDelimiter(QChar delimiter) {
  return delimiter == u'\t' ? 1 : (delimiter == u' ' ? 2 : 0);
}

PointFileFormat ProposePointFileFormat(const QStringList& lines, int storedLayout) {
  PointFileFormat format;
  if (storedLayout >= 0 && storedLayout < kLayoutCount)
    format.layout = storedLayout;
  if (lines.isEmpty())
    return format;
  const QString& sample = lines.size() > 1 ? lines[1] : lines[0];
  const qsizetype c = sample.split(u',').size();
  QChar delimiter = u',';
  if (c < 2) {
    const qsizetype s = sample.split(u' ').size();
    const qsizetype t = sample.split(u'\t').size();
    if (s > c && s > t)
      delimiter = u' ';
    else if (t > c && t > s)
      delimiter = u'\t';
  }
  format.delimiterIndex = IndexOfDelimiter(delimiter);
  QString normal = sample;
  if (delimiter != u',') {
    QStringList one{sample};
    NormalizePointLines(one, delimiter);
    normal = one[0];
  }
  const QStringList fields = SplitTrimmed(normal, u',');
  switch (fields.size()) {
    case 2:
      format.layout = kLayoutBareXY;
      break;
    case 3:
      // A number that is no plain number ("A12") is a point number too.
      format.layout = IsDigitRun(fields[0]) || !IsPlainNumber(fields[0]) ? kLayoutXY : kLayoutBareXYZ;
      break;
    case 4:
      format.layout = IsElevationField(fields[3]) ? kLayoutXYZ : kLayoutXYDesc;
      break;
    case 5:
      if (format.layout != kLayoutNorthEast && format.layout != kLayoutXYZDesc)
        format.layout = kLayoutNorthEast;
      break;
    default:
      break;
  }
  return format;
}

FileResult ReadPointFileLines(const QString& path, QStringList& lines) {
  FileResult result;
  lines.clear();
  QString error;
  QByteArray bytes;
  if (!ReadTextBytes(path, bytes, &error)) {
    result.Fail(QStringLiteral("Cannot read the point file %1: %2").arg(QFileInfo(path).fileName(), error));
    return result;
  }
  // Pieces of whole lines decoded on several threads, joined in order.
  constexpr qsizetype kBytesALine = 40;
  const qsizetype parts = PartsForHeavyWork(size_t(bytes.size() / kBytesALine));
  std::vector<qsizetype> starts{0};
  for (qsizetype part = 1; part < parts; ++part) {
    const qsizetype newline = bytes.indexOf('\n', std::max(starts.back(), bytes.size() * part / parts));
    if (newline < 0)
      break;
    starts.push_back(newline + 1);
  }
  starts.push_back(bytes.size());
  std::vector<QStringList> pieces(starts.size() - 1);
  ForEachPart(pieces.size(), qsizetype(pieces.size()), [&](qsizetype, size_t from, size_t to) {
    for (size_t piece = from; piece < to; ++piece) {
      QStringList own;
      AppendTextLines(bytes, starts[piece], starts[piece + 1], own);
      pieces[piece] = std::move(own);
    }
  });
  qsizetype total = 0;
  for (const QStringList& piece : pieces)
    total += piece.size();
  lines.reserve(total);
  for (QStringList& piece : pieces) {
    lines.append(std::move(piece));
    piece = QStringList();
  }
  return result;
}

void AddLineNumbers(QStringList& lines, PointFileFormat& format) {
  if (format.layout != kLayoutBareXYZ && format.layout != kLayoutBareXY)
    return;
  const QChar delimiter = DelimiterOfIndex(format.delimiterIndex);
  for (qsizetype i = 0; i < lines.size(); ++i)
    lines[i] = QString::number(i) + delimiter + lines[i];
  format.layout = format.layout == kLayoutBareXYZ ? kLayoutXYZ : kLayoutXY;
}

void NormalizePointLines(QStringList& lines, QChar delimiter) {
  const bool blank = delimiter == u' ' || delimiter == u'\t';
  for (QString& line : lines) {
    if (blank) {
      QString collapsed;
      collapsed.reserve(line.size());
      for (const QChar c : line) {
        if (c == delimiter && !collapsed.isEmpty() && collapsed.back() == delimiter)
          continue;
        collapsed += c;
      }
      line = collapsed.trimmed();
    }
    if (delimiter != u',')
      line.replace(delimiter, u',');
  }
}

namespace {

// Comments and blank lines are no records: they get no number.
bool IsPointRecordLine(const QString& line) {
  const QString trimmed = line.trimmed();
  return !trimmed.isEmpty() && !trimmed.startsWith(u'#') && !trimmed.startsWith(u';');
}

bool FirstFieldNamesAPoint(const QString& line) {
  const QString first = line.section(u',', 0, 0).trimmed();
  return IsDigitRun(first) || (!first.isEmpty() && !IsPlainNumber(first));
}

}  // namespace

FileResult NumberPointLines(QStringList& lines, const std::optional<QString>& base) {
  FileResult result;
  if (lines.isEmpty())
    return result;
  const bool numbered = FirstFieldNamesAPoint(lines.size() > 1 ? lines[1] : lines[0]) ||
                        FirstFieldNamesAPoint(lines.back());
  if (numbered && !base)
    return result;
  const qint64 offset = base ? PointNumberValue(*base) : 0;
  bool negative = false;
  for (qsizetype j = 0; j < lines.size(); ++j) {
    QString& line = lines[j];
    if (!IsPointRecordLine(line))
      continue;
    qint64 number = offset + j + 1;
    if (numbered) {
      const qsizetype comma = line.indexOf(u',');
      number = offset + PointNumberValue(line.left(comma));
      line.remove(0, comma < 0 ? line.size() : comma);
    } else {
      line.prepend(u',');
    }
    line.prepend(QString::number(number));
    negative = negative || number < 0;
  }
  if (negative)
    result.Warn(QStringLiteral("Warning : negative Point Numbers detected."));
  return result;
}

namespace {

// The unassigned-elevation rule with its settings read once.
struct ElevationRule {
  bool useCode = false;
  QString code;
  bool zeroUnassigned = false;

  static ElevationRule OfSettings() {
    const Settings& settings = *GetSettingValues();
    return {settings.UseUnAssignedZValue != 0, settings.UnAssignedZValue, settings.ZeroZisUnAssigned != 0};
  }
  [[nodiscard]] bool IsAssigned(QStringView text) const {
    if (useCode && (text.contains(u"!!!") || text.startsWith(code)))
      return false;
    double value = 0.0;
    if (ReadNumber(text.trimmed(), value) && value >= 0.0001)
      return true;
    return !zeroUnassigned;
  }
};

// The trimmed fields of a normalised line, as views into it.
using LineFields = QVarLengthArray<QStringView, 8>;
void SplitFields(const QString& line, LineFields& fields) {
  fields.clear();
  for (const QStringView field : QStringView(line).tokenize(u','))
    fields.push_back(field.trimmed());
}

QStringView FieldAt(const LineFields& fields, int index) {
  return index >= 0 && index < fields.size() ? fields[index] : QStringView();
}

// The normalised lines of one part of the file, in pieces of UTF-8 texts
// that their records share; a text is reserved for the lines it will hold
// (a byte a character for ASCII) and held to an int's offsets.
class SourceText {
public:
  SourceText(const QStringList& lines, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      m_left += lines[qsizetype(i)].size();
  }

  PointSourceLine Add(const QString& line) {
    m_left -= line.size();
    // A very long line gets a text of its own, held whole: no int offset or
    // size of a shared text need reach that far.
    if (line.size() >= kOwnTextChars)
      return PointSourceLine(line);
    const qsizetype ascii = std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; })
                                ? line.size()
                                : -1;
    const QByteArray other = ascii < 0 ? line.toUtf8() : QByteArray();
    const qsizetype size = ascii < 0 ? other.size() : ascii;
    if (!m_text || m_text->bytes.size() + size > kMaxTextBytes) {
      m_text = new PointSourceLine::Text;
      m_text->bytes.reserve(std::clamp(size + std::max<qsizetype>(m_left, 0), qsizetype(0), kMaxTextBytes));
    }
    QByteArray& bytes = m_text->bytes;
    const qsizetype from = bytes.size();
    if (ascii < 0) {
      bytes.append(other);
    } else {
      bytes.resize(from + size);
      char* at = bytes.data() + from;
      for (const QChar c : line)
        *at++ = char(c.unicode());
    }
    return PointSourceLine(m_text, qint32(from), qint32(size));
  }
  // A text left much larger than its lines (comments, bad lines) is cut to them.
  void Finish() {
    if (m_text && m_text->bytes.capacity() > 2 * m_text->bytes.size())
      m_text->bytes.squeeze();
  }

private:
  static constexpr qsizetype kMaxTextBytes = qsizetype(1) << 26;
  static constexpr qsizetype kOwnTextChars = qsizetype(1) << 20;
  QExplicitlySharedDataPointer<PointSourceLine::Text> m_text;
  qsizetype m_left = 0;
};

// Lines [from, to) as records, line i into target[i]; the slot of a line
// that is no record keeps line 0. An elevation that is no plain number is
// left for the calling thread (odd lists those lines).
void ReadRecordsOfLines(const QStringList& lines, size_t from, size_t to, const PointFileColumns& columns,
                        double factor, int elevDecimals, const ElevationRule& rule, PointFileRecord* target,
                        std::vector<size_t>& odd, FileResult& result) {
  LineFields fields;
  // Codes repeat: the points of one code share its text (the views point
  // into the lines, which outlive the pass).
  QHash<QStringView, QString> codes;
  constexpr qsizetype kSharedCodes = 4096;
  SourceText text(lines, from, to);
  for (size_t i = from; i < to; ++i) {
    const QString& line = lines[qsizetype(i)];
    const QStringView trimmed = QStringView(line).trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';'))
      continue;
    SplitFields(line, fields);
    if (std::all_of(fields.begin(), fields.end(), [](QStringView f) { return f.isEmpty(); }))
      continue;
    const QStringView xText = FieldAt(fields, columns.x);
    const QStringView yText = FieldAt(fields, columns.y);
    double x = 0.0;
    double y = 0.0;
    // "inf" and "nan" read as numbers but place nothing a drawing can hold.
    if (!ReadNumber(xText, x) || !ReadNumber(yText, y) || !std::isfinite(x) || !std::isfinite(y)) {
      result.Warn(QStringLiteral(
                      "Line %1: the coordinates \"%2\" and \"%3\" are not numbers; the point was not loaded.")
                      .arg(i + 1)
                      .arg(xText.toString(), yText.toString()),
                  -1, qint64(i));
      continue;
    }
    PointFileRecord& record = target[i];
    record.line = int(i + 1);
    record.source = text.Add(line);
    record.elevationColumn = qint8(columns.z);
    record.descriptionColumn = qint8(columns.description);
    record.elevationDecimals = qint8(std::clamp(elevDecimals, 0, 8));
    record.x = x * factor;
    record.y = y * factor;
    // Normalised lines that have a number start with it.
    if (columns.number == 0)
      record.SetNumberFromSource();
    if (columns.z >= 0) {
      const QStringView zText = FieldAt(fields, columns.z);
      double z = 0.0;
      if (!zText.isEmpty() && rule.IsAssigned(zText)) {
        record.hasElevation = true;
        if (ReadNumber(zText, z))
          record.z = z * factor;
        else
          odd.push_back(i);
      }
    }
    if (columns.description >= 0) {
      const QStringView code = FieldAt(fields, columns.description);
      if (const auto found = codes.constFind(code); found != codes.cend()) {
        record.description = *found;
      } else {
        record.description = code.toString();
        if (codes.size() >= kSharedCodes)
          codes.clear();
        codes.insert(code, record.description);
      }
    }
  }
  text.Finish();
}

}  // namespace

PointSourceLine::PointSourceLine(const QString& line) : m_text(new Text), m_size(kWholeText) {
  m_text->bytes = line.toUtf8();
}

QByteArrayView PointSourceLine::Bytes() const {
  if (!m_text)
    return {};
  const QByteArrayView text(m_text->bytes);
  return m_size == kWholeText ? text : text.sliced(m_from, m_size);
}

QString PointSourceLine::ToString() const {
  return QString::fromUtf8(Bytes());
}

QString PointSourceLine::FirstField() const {
  const QByteArrayView bytes = Bytes();
  const qsizetype comma = bytes.indexOf(',');
  return QString::fromUtf8(comma < 0 ? bytes : bytes.first(comma)).trimmed();
}

QString PointFileRecord::Number() const {
  return m_numberFromSource ? source.FirstField() : m_number;
}

void PointFileRecord::SetNumber(const QString& text) {
  m_numberFromSource = false;
  m_number = text;
}

bool IsAssignedElevation(const QString& text) {
  return ElevationRule::OfSettings().IsAssigned(text);
}

QString PointFileRecord::ElevationText() const {
  if (!hasElevation)
    return QString();
  const QString line = source.ToString();
  LineFields fields;
  SplitFields(line, fields);
  const QStringView text = FieldAt(fields, elevationColumn);
  double value = 0.0;
  if (ReadNumber(text, value))
    return QString::number(value, 'f', elevationDecimals);
  return text.toString();
}

QString PointFileRecord::CoordinateText() const {
  const QString line = source.ToString();
  LineFields fields;
  SplitFields(line, fields);
  const QStringView x = FieldAt(fields, 1);
  const QStringView y = FieldAt(fields, 2);
  QString text;
  text.reserve(x.size() + 3 + y.size());
  text += x;
  text += QStringLiteral(" , ");
  text += y;
  return text;
}

QString PointFileRecord::DescriptionCell() const {
  // In the grid a description that held the delimiter comes back with
  // blanks in its place.
  if (descriptionColumn < 0)
    return QString();
  const QString line = source.ToString();
  LineFields fields;
  SplitFields(line, fields);
  QString cell;
  for (qsizetype f = descriptionColumn; f < fields.size() && !fields[f].isEmpty(); ++f) {
    if (!cell.isEmpty())
      cell += u' ';
    cell += fields[f];
  }
  return cell;
}

FileResult ReadPointRecords(const QStringList& lines, int layout, int unit, int elevDecimals,
                            std::vector<PointFileRecord>& records) {
  const PointFileColumns& columns = ColumnsOfLayout(layout);
  const double factor = InputUnitFactor(unit);
  const ElevationRule rule = ElevationRule::OfSettings();
  const size_t count = size_t(lines.size());
  const qsizetype parts = PartsForHeavyWork(count);
  // A slot a line, filled by the parts in place and closed up after: the
  // records are never held twice.
  const size_t base = records.size();
  if (records.capacity() < base + count)
    records.reserve(base + count);
  // The slots are fresh memory, faulted in on threads before they are made.
  PrefaultPages(records.data() + base, count * sizeof(PointFileRecord));
  records.resize(base + count);
  PointFileRecord* const target = records.data() + base;
  const auto partCount = static_cast<size_t>(parts);
  std::vector<std::vector<size_t>> odd(partCount);
  std::vector<FileResult> results(partCount);
  ForEachPart(count, parts, [&](qsizetype part, size_t from, size_t to) {
    std::vector<size_t> ownOdd;
    FileResult ownResult;
    ReadRecordsOfLines(lines, from, to, columns, factor, elevDecimals, rule, target, ownOdd, ownResult);
    odd[size_t(part)] = std::move(ownOdd);
    results[size_t(part)] = std::move(ownResult);
  });
  FileResult result;
  for (size_t part = 0; part < partCount; ++part) {
    // An elevation with feet, inch or fraction marks reads as a distance.
    for (const size_t at : odd[part]) {
      PointFileRecord& record = target[at];
      const QString line = record.source.ToString();
      LineFields fields;
      SplitFields(line, fields);
      record.z = ParseDistance(FieldAt(fields, columns.z).toString());
    }
    result.WarnAll(results[part]);
  }
  records.erase(std::remove_if(records.begin() + qsizetype(base), records.end(),
                               [](const PointFileRecord& record) { return record.line == 0; }),
                records.end());
  result.objects = qint64(records.size());
  return result;
}

// ---- Export

QString ExportPointLine(const ExportPoint& point, bool northEast, int decimals, double unitFactor,
                        bool appendComma) {
  const auto text = [&](double inches) { return QString::number(inches / unitFactor, 'f', decimals); };
  const Settings& settings = *GetSettingValues();
  // Without an elevation the field stays empty, or holds the unassigned code.
  QString z;
  if (point.hasElevation)
    z = text(point.z);
  else if (settings.UseUnAssignedZValue != 0)
    z = settings.UnAssignedZValue;
  QString line = QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(point.number, northEast ? text(point.y) : text(point.x),
                          northEast ? text(point.x) : text(point.y), z, point.description);
  while (line.endsWith(u','))
    line.chop(1);
  if (appendComma)
    line += u',';
  return line;
}

void SortLinesByNumber(QStringList& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return PointNumberValue(a.section(u',', 0, 0)) < PointNumberValue(b.section(u',', 0, 0));
  });
}

FileResult WritePointFile(const QString& path, const QStringList& lines, bool append) {
  FileResult result;
  QStringList all;
  if (append && QFileInfo::exists(path)) {
    QString error;
    if (!ReadTextLines(path, all, &error)) {
      result.Fail(QStringLiteral("Cannot read the point file %1: %2").arg(QFileInfo(path).fileName(), error));
      return result;
    }
  }
  all += lines;
  QString error;
  if (!WriteTextLines(path, all, &error))
    result.Fail(QStringLiteral("Cannot write the point file %1: %2").arg(QFileInfo(path).fileName(), error));
  else
    result.objects = lines.size();
  return result;
}

QString AsciiOpenFilter(const QString& extensions) {
  QStringList entries = extensions.split(u',');
  for (QString& entry : entries)
    entry = entry.trimmed();
  entries.resize(8);
  for (QString& entry : entries) {
    if (entry.isEmpty())
      entry = QStringLiteral("!!!");
  }
  QString filter = QStringLiteral("ASCII Files (");
  for (int i = 0; i < 8; ++i)
    filter += (i ? QStringLiteral(",*.") : QStringLiteral("*.")) + entries[i];
  filter += QStringLiteral(")|");
  for (int i = 0; i < 8; ++i)
    filter += (i ? QStringLiteral(";*.") : QStringLiteral("*.")) + entries[i];
  filter += QStringLiteral("|All Files (*.*)|*.*||");
  filter.remove(QStringLiteral(",*.!!!")).remove(QStringLiteral(";*.!!!"));
  return filter;
}
