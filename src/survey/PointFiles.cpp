#include "survey/PointFiles.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "platform/TextFile.h"
#include "survey/PointNumbers.h"
#include "util/ParallelParts.h"
#include "util/PrefaultPages.h"

#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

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

// QStringView, or QLatin1StringView over the bytes of an ASCII line: the
// same characters give the same value either way.
template <class View>
bool ReadNumber(View text, double& value) {
  // A plain number is read in place, without the text conversion's copy: a
  // large point file holds millions of them.
  std::array<char, 64> buffer;
  const qsizetype n = text.size();
  if (n > 0 && n < qsizetype(buffer.size())) {
    bool plain = true;
    for (qsizetype i = 0; i < n && plain; ++i) {
      const char16_t c = text.at(i).unicode();
      plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
      if constexpr (std::is_same_v<View, QStringView>)
        buffer[size_t(i)] = char(c);
    }
    if (plain) {
      // Latin-1 characters are their bytes.
      const char* begin = buffer.data();
      if constexpr (!std::is_same_v<View, QStringView>)
        begin = text.data();
      const char* end = begin + n;
      const auto [stop, error] = std::from_chars(begin, end, value);
      if (error == std::errc() && stop == end)
        return true;
    }
  }
  bool ok = false;
  if constexpr (std::is_same_v<View, QStringView>) {
    value = text.toDouble(&ok);
  } else {
    const QString own = text.toString();
    value = QStringView(own).toDouble(&ok);
  }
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

namespace {

// The proposal from the sample line; none: an empty file.
PointFileFormat ProposeFromSample(const QString* sampleLine, int storedLayout) {
  PointFileFormat format;
  if (storedLayout >= 0 && storedLayout < kLayoutCount)
    format.layout = storedLayout;
  if (!sampleLine)
    return format;
  const QString& sample = *sampleLine;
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

// A changed line's bytes, built on the stack for most lines.
using LineBytes = QVarLengthArray<char, 256>;

void AppendNumber(LineBytes& out, qint64 number) {
  std::array<char, 24> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), end - digits.data());
}

void AppendBytes(LineBytes& out, QByteArrayView bytes) {
  out.append(bytes.data(), bytes.size());
}

// Lines of the file in bytes that get a few bytes more each.
void ReserveForPrefixes(PointFileLines& lines, qsizetype perLine) {
  const qsizetype fileBytes = lines.BytesOf(PointFileLines::Store::kFile).size();
  if (fileBytes > 0)
    lines.ReserveEdits(fileBytes + perLine * lines.Size());
}

}  // namespace

PointFileFormat ProposePointFileFormat(const QStringList& lines, int storedLayout) {
  return ProposeFromSample(lines.isEmpty() ? nullptr : &(lines.size() > 1 ? lines[1] : lines[0]), storedLayout);
}

PointFileFormat ProposePointFileFormat(const PointFileLines& lines, int storedLayout) {
  if (lines.IsEmpty())
    return ProposeFromSample(nullptr, storedLayout);
  const QString sample = lines.Line(lines.Size() > 1 ? 1 : 0);
  return ProposeFromSample(&sample, storedLayout);
}

FileResult ReadPointFileLines(const QString& path, PointFileLines& lines) {
  FileResult result;
  lines = PointFileLines();
  QString error;
  QByteArray bytes;
  if (!ReadTextBytes(path, bytes, &error)) {
    result.Fail(QStringLiteral("Cannot read the point file %1: %2").arg(QFileInfo(path).fileName(), error));
    return result;
  }
  lines = PointFileLines(std::move(bytes));
  return result;
}

FileResult ReadPointFileLines(const QString& path, QStringList& lines) {
  PointFileLines read;
  FileResult result = ReadPointFileLines(path, read);
  lines = read.ToStringList();
  return result;
}

void AddLineNumbers(PointFileLines& lines, PointFileFormat& format) {
  if (format.layout != kLayoutBareXYZ && format.layout != kLayoutBareXY)
    return;
  const QChar delimiter = DelimiterOfIndex(format.delimiterIndex);
  constexpr qsizetype kNumberBytes = 9;
  ReserveForPrefixes(lines, kNumberBytes);
  LineBytes edited;
  for (qsizetype i = 0; i < lines.Size(); ++i) {
    if (lines.PieceOf(i).store == PointFileLines::Store::kText) {
      lines.SetLine(i, QString::number(i) + delimiter + lines.Text(i));
      continue;
    }
    // The number and delimiter are ASCII: the same bytes in front of any line.
    edited.clear();
    AppendNumber(edited, i);
    edited.append(char(delimiter.unicode()));
    AppendBytes(edited, lines.Bytes(i));
    lines.SetLineBytes(i, QByteArrayView(edited.data(), edited.size()));
  }
  format.layout = format.layout == kLayoutBareXYZ ? kLayoutXYZ : kLayoutXY;
}

void AddLineNumbers(QStringList& lines, PointFileFormat& format) {
  PointFileLines own(lines);
  AddLineNumbers(own, format);
  lines = own.ToStringList();
}

namespace {

void NormalizeLine(QString& line, QChar delimiter) {
  if (delimiter == u' ' || delimiter == u'\t') {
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

// NormalizeLine on the bytes of an ASCII line and an ASCII delimiter; false
// when the line stays as it is.
bool NormalizeAsciiLine(QByteArrayView line, char delimiter, LineBytes& out) {
  out.clear();
  if (delimiter == ' ' || delimiter == '\t') {
    for (const char c : line) {
      if (c == delimiter && !out.isEmpty() && out.back() == delimiter)
        continue;
      out.append(c);
    }
    const QByteArrayView trimmed = QByteArrayView(out.data(), out.size()).trimmed();
    const qsizetype size = trimmed.size();
    if (size > 0)
      std::memmove(out.data(), trimmed.data(), size_t(size));
    out.resize(size);
  } else {
    AppendBytes(out, line);
  }
  std::replace(out.begin(), out.end(), delimiter, ',');
  return QByteArrayView(out.data(), out.size()) != line;
}

}  // namespace

void NormalizePointLines(PointFileLines& lines, QChar delimiter) {
  // Comma lines stay as they are.
  if (delimiter == u',')
    return;
  const bool asciiDelimiter = delimiter.unicode() < 0x80;
  LineBytes edited;
  for (qsizetype i = 0; i < lines.Size(); ++i) {
    if (asciiDelimiter && lines.IsAsciiBytes(i)) {
      if (NormalizeAsciiLine(lines.Bytes(i), char(delimiter.unicode()), edited))
        lines.SetLineBytes(i, QByteArrayView(edited.data(), edited.size()));
      continue;
    }
    QString line = lines.Line(i);
    NormalizeLine(line, delimiter);
    lines.SetLine(i, line);
  }
}

void NormalizePointLines(QStringList& lines, QChar delimiter) {
  for (QString& line : lines)
    NormalizeLine(line, delimiter);
}

namespace {

// Comments and blank lines are no records: they get no number.
bool IsPointRecordLine(const QString& line) {
  const QString trimmed = line.trimmed();
  return !trimmed.isEmpty() && !trimmed.startsWith(u'#') && !trimmed.startsWith(u';');
}

bool IsPointRecordBytes(QByteArrayView line) {
  const QByteArrayView trimmed = line.trimmed();
  return !trimmed.isEmpty() && !trimmed.startsWith('#') && !trimmed.startsWith(';');
}

bool FirstFieldNamesAPoint(const QString& line) {
  const QString first = line.section(u',', 0, 0).trimmed();
  return IsDigitRun(first) || (!first.isEmpty() && !IsPlainNumber(first));
}

// Line j numbered: the number put in front of it, or its first field's
// value put in place of that field.
qint64 NumberLine(QString& line, qint64 j, bool numbered, qint64 offset) {
  qint64 number = offset + j + 1;
  if (numbered) {
    const qsizetype comma = line.indexOf(u',');
    number = offset + PointNumberValue(line.left(comma));
    line.remove(0, comma < 0 ? line.size() : comma);
  } else {
    line.prepend(u',');
  }
  line.prepend(QString::number(number));
  return number;
}

// NumberLine on the bytes of an ASCII line.
qint64 NumberAsciiLine(QByteArrayView line, qint64 j, bool numbered, qint64 offset, LineBytes& out) {
  out.clear();
  qint64 number = offset + j + 1;
  QByteArrayView rest = line;
  if (numbered) {
    const qsizetype comma = line.indexOf(',');
    number = offset + PointNumberValue(QString::fromLatin1(comma < 0 ? line : line.first(comma)));
    rest = comma < 0 ? QByteArrayView() : line.sliced(comma);
  }
  AppendNumber(out, number);
  if (!numbered)
    out.append(',');
  AppendBytes(out, rest);
  return number;
}

}  // namespace

FileResult NumberPointLines(PointFileLines& lines, const std::optional<QString>& base) {
  FileResult result;
  if (lines.IsEmpty())
    return result;
  const bool numbered = FirstFieldNamesAPoint(lines.Line(lines.Size() > 1 ? 1 : 0)) ||
                        FirstFieldNamesAPoint(lines.Line(lines.Size() - 1));
  if (numbered && !base)
    return result;
  const qint64 offset = base ? PointNumberValue(*base) : 0;
  constexpr qsizetype kNumberBytes = 9;
  ReserveForPrefixes(lines, kNumberBytes);
  bool negative = false;
  LineBytes edited;
  for (qsizetype j = 0; j < lines.Size(); ++j) {
    qint64 number = 0;
    if (lines.IsAsciiBytes(j)) {
      const QByteArrayView line = lines.Bytes(j);
      if (!IsPointRecordBytes(line))
        continue;
      number = NumberAsciiLine(line, j, numbered, offset, edited);
      lines.SetLineBytes(j, QByteArrayView(edited.data(), edited.size()));
    } else {
      QString line = lines.Line(j);
      if (!IsPointRecordLine(line))
        continue;
      number = NumberLine(line, j, numbered, offset);
      lines.SetLine(j, line);
    }
    negative = negative || number < 0;
  }
  if (negative)
    result.Warn(QStringLiteral("Warning : negative Point Numbers detected."));
  return result;
}

FileResult NumberPointLines(QStringList& lines, const std::optional<QString>& base) {
  PointFileLines own(lines);
  FileResult result = NumberPointLines(own, base);
  lines = own.ToStringList();
  return result;
}

namespace {

// View::trimmed; a Latin-1 view holds an ASCII line here, whose blanks
// are the ASCII ones, trimmed without a call.
template <class View>
View TrimmedField(View text) {
  if constexpr (std::is_same_v<View, QStringView>) {
    return text.trimmed();
  } else {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && blank(*begin))
      ++begin;
    while (end > begin && blank(end[-1]))
      --end;
    return View(begin, end - begin);
  }
}

// The unassigned-elevation rule with its settings read once.
struct ElevationRule {
  bool useCode = false;
  QString code;
  bool zeroUnassigned = false;

  static ElevationRule OfSettings() {
    const Settings& settings = *GetSettingValues();
    return {settings.UseUnAssignedZValue != 0, settings.UnAssignedZValue, settings.ZeroZisUnAssigned != 0};
  }
  template <class View>
  [[nodiscard]] bool IsAssigned(View text) const {
    if (useCode && (text.contains(QStringView(u"!!!")) || text.startsWith(QStringView(code))))
      return false;
    double value = 0.0;
    if (ReadNumber(TrimmedField(text), value) && value >= 0.0001)
      return true;
    return !zeroUnassigned;
  }
};

// The trimmed fields of a normalised line, as views into it.
template <class View>
using LineFieldsOf = QVarLengthArray<View, 8>;
using LineFields = LineFieldsOf<QStringView>;

template <class View>
void SplitFields(View line, LineFieldsOf<View>& fields) {
  fields.clear();
  const qsizetype n = line.size();
  qsizetype start = 0;
  for (;;) {
    qsizetype comma = start;
    while (comma < n && line.at(comma).unicode() != u',')
      ++comma;
    fields.push_back(TrimmedField(line.sliced(start, comma - start)));
    if (comma >= n)
      break;
    start = comma + 1;
  }
}

void SplitFields(const QString& line, LineFields& fields) {
  SplitFields(QStringView(line), fields);
}

template <class View>
View FieldAt(const LineFieldsOf<View>& fields, int index) {
  return index >= 0 && index < fields.size() ? fields[index] : View();
}

// The normalised lines of one part of the file that cannot share the
// file's bytes, in pieces of UTF-8 texts that their records share; a text
// is reserved for the lines it will hold (a byte a character for ASCII) and
// held to an int's offsets.
class SourceText {
public:
  explicit SourceText(qsizetype characters) : m_left(characters) {}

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

// The records of lines [from, to), line i into target[i]; the slot of a
// line that is no record keeps line 0. An ASCII line in bytes is read from
// them and its record keeps a piece of them (the same values as its text
// would give); other lines are read as texts. An elevation that is no plain
// number is left for the calling thread (odd lists those lines).
class RecordReader {
public:
  RecordReader(const PointFileLines& lines, const PointFileColumns& columns, double factor, int elevDecimals,
               const ElevationRule& rule, PointFileRecord* target)
      : m_lines(lines), m_columns(columns), m_factor(factor), m_elevDecimals(elevDecimals), m_rule(rule),
        m_target(target) {}

  void Read(size_t from, size_t to, std::vector<size_t>& odd, FileResult& result) {
    qsizetype unshared = 0;
    for (size_t i = from; i < to; ++i) {
      if (!SharesBytes(qsizetype(i)))
        unshared += m_lines.PieceOf(qsizetype(i)).store == PointFileLines::Store::kText
                        ? m_lines.Text(qsizetype(i)).size()
                        : m_lines.PieceOf(qsizetype(i)).size;
    }
    SourceText text(unshared);
    for (size_t i = from; i < to; ++i) {
      const auto line = qsizetype(i);
      if (SharesBytes(line)) {
        const QByteArrayView bytes = m_lines.Bytes(line);
        const QLatin1StringView view(bytes.data(), bytes.size());
        if (ReadLine(i, view, m_byteCodes, odd, result)) {
          m_target[i].source = SharedPiece(line);
          ++m_read;
        }
      } else {
        const QString own = m_lines.Line(line);
        if (ReadLine(i, QStringView(own), m_textCodes, odd, result)) {
          m_target[i].source = text.Add(own);
          ++m_read;
        }
      }
    }
    text.Finish();
  }
  // The lines Read made records of.
  [[nodiscard]] size_t RecordsRead() const { return m_read; }

private:
  // An ASCII line whose piece an int's offsets reach.
  [[nodiscard]] bool SharesBytes(qsizetype line) const {
    const PointFileLines::Piece& piece = m_lines.PieceOf(line);
    return m_lines.IsAsciiBytes(line) && piece.from + piece.size <= std::numeric_limits<qint32>::max();
  }

  PointSourceLine SharedPiece(qsizetype line) {
    const PointFileLines::Piece& piece = m_lines.PieceOf(line);
    auto& shared = m_shared[piece.store == PointFileLines::Store::kFile ? 0 : 1];
    if (!shared) {
      shared = new PointSourceLine::Text;
      shared->bytes = m_lines.BytesOf(piece.store);
    }
    return PointSourceLine(shared, qint32(piece.from), piece.size);
  }

  // Codes repeat: the points of one code share its text. A key views the
  // bytes of the lines, or the text it maps to.
  template <class View, class Codes>
  QString CodeText(View code, Codes& codes) {
    if (const auto found = codes.constFind(code); found != codes.cend())
      return *found;
    constexpr qsizetype kSharedCodes = 4096;
    if (codes.size() >= kSharedCodes)
      codes.clear();
    const QString text = code.toString();
    if constexpr (std::is_same_v<View, QStringView>)
      codes.insert(QStringView(text), text);
    else
      codes.insert(code, text);
    return text;
  }

  template <class View, class Codes>
  bool ReadLine(size_t i, View line, Codes& codes, std::vector<size_t>& odd, FileResult& result) {
    const View trimmed = TrimmedField(line);
    if (trimmed.isEmpty() || trimmed.startsWith(QChar(u'#')) || trimmed.startsWith(QChar(u';')))
      return false;
    LineFieldsOf<View> fields;
    SplitFields(line, fields);
    if (std::all_of(fields.begin(), fields.end(), [](View f) { return f.isEmpty(); }))
      return false;
    const View xText = FieldAt(fields, m_columns.x);
    const View yText = FieldAt(fields, m_columns.y);
    double x = 0.0;
    double y = 0.0;
    // "inf" and "nan" read as numbers but place nothing a drawing can hold.
    if (!ReadNumber(xText, x) || !ReadNumber(yText, y) || !std::isfinite(x) || !std::isfinite(y)) {
      result.Warn(QStringLiteral(
                      "Line %1: the coordinates \"%2\" and \"%3\" are not numbers; the point was not loaded.")
                      .arg(i + 1)
                      .arg(xText.toString(), yText.toString()),
                  -1, qint64(i));
      return false;
    }
    PointFileRecord& record = m_target[i];
    record.line = int(i + 1);
    record.elevationColumn = qint8(m_columns.z);
    record.descriptionColumn = qint8(m_columns.description);
    record.elevationDecimals = qint8(std::clamp(m_elevDecimals, 0, 8));
    record.x = x * m_factor;
    record.y = y * m_factor;
    // Normalised lines that have a number start with it.
    if (m_columns.number == 0)
      record.SetNumberFromSource();
    if (m_columns.z >= 0) {
      const View zText = FieldAt(fields, m_columns.z);
      double z = 0.0;
      if (!zText.isEmpty() && m_rule.IsAssigned(zText)) {
        record.hasElevation = true;
        if (ReadNumber(zText, z))
          record.z = z * m_factor;
        else
          odd.push_back(i);
      }
    }
    if (m_columns.description >= 0)
      record.description = CodeText(FieldAt(fields, m_columns.description), codes);
    return true;
  }

  const PointFileLines& m_lines;
  const PointFileColumns& m_columns;
  double m_factor;
  int m_elevDecimals;
  const ElevationRule& m_rule;
  PointFileRecord* m_target;
  QHash<QLatin1StringView, QString> m_byteCodes;
  QHash<QStringView, QString> m_textCodes;
  std::array<QExplicitlySharedDataPointer<PointSourceLine::Text>, 2> m_shared;
  size_t m_read = 0;
};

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

QByteArrayView PointSourceLine::FirstFieldBytes() const {
  const QByteArrayView bytes = Bytes();
  const qsizetype comma = bytes.indexOf(',');
  return comma < 0 ? bytes : bytes.first(comma);
}

QString PointSourceLine::FirstField() const {
  return QString::fromUtf8(FirstFieldBytes()).trimmed();
}

QString PointFileRecord::Number() const {
  if (m_numberFromSource)
    return source.FirstField();
  return m_number ? m_number->text : QString();
}

QStringView PointFileRecord::NumberView(QVarLengthArray<char16_t, 32>& buffer) const {
  if (!m_numberFromSource)
    return m_number ? QStringView(m_number->text) : QStringView();
  const QByteArrayView field = source.FirstFieldBytes();
  if (std::all_of(field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // ASCII blanks are all that trimming an ASCII text takes off.
    const QByteArrayView trimmed = field.trimmed();
    buffer.resize(trimmed.size());
    std::transform(trimmed.begin(), trimmed.end(), buffer.begin(), [](char c) { return char16_t(c); });
  } else {
    const QString text = source.FirstField();
    buffer.resize(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), buffer.begin());
  }
  return QStringView(buffer.data(), buffer.size());
}

void PointFileRecord::SetNumber(const QString& text) {
  m_numberFromSource = false;
  m_number = new OwnNumber;
  m_number->text = text;
}

bool IsAssignedElevation(const QString& text) {
  return ElevationRule::OfSettings().IsAssigned(QStringView(text));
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

FileResult ReadPointRecords(const PointFileLines& lines, int layout, int unit, int elevDecimals,
                            std::vector<PointFileRecord>& records) {
  const PointFileColumns& columns = ColumnsOfLayout(layout);
  const double factor = InputUnitFactor(unit);
  const ElevationRule rule = ElevationRule::OfSettings();
  const size_t count = size_t(lines.Size());
  const qsizetype parts = PartsForHeavyWork(count);
  // A slot a line, filled by the parts in place and closed up after: the
  // records are never held twice.
  const size_t base = records.size();
  if (records.capacity() < base + count)
    records.reserve(base + count);
  // The slots are fresh memory, faulted in on threads before they are made,
  // on the usual pages (fresh 2 MB ones fault in slower, see the point blocks).
  PrefaultPages(records.data() + base, count * sizeof(PointFileRecord));
  records.resize(base + count);
  PointFileRecord* const target = records.data() + base;
  const auto partCount = static_cast<size_t>(parts);
  std::vector<std::vector<size_t>> odd(partCount);
  std::vector<FileResult> results(partCount);
  std::atomic<size_t> read{0};
  ForEachPart(count, parts, [&](qsizetype part, size_t from, size_t to) {
    std::vector<size_t> ownOdd;
    FileResult ownResult;
    RecordReader reader(lines, columns, factor, elevDecimals, rule, target);
    reader.Read(from, to, ownOdd, ownResult);
    read += reader.RecordsRead();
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
  // The slots of lines that made no record closed up; a walk of every
  // record only where some are left.
  if (read.load() < count) {
    records.erase(std::remove_if(records.begin() + qsizetype(base), records.end(),
                                 [](const PointFileRecord& record) { return record.line == 0; }),
                  records.end());
  }
  result.objects = qint64(records.size());
  return result;
}

FileResult ReadPointRecords(const QStringList& lines, int layout, int unit, int elevDecimals,
                            std::vector<PointFileRecord>& records) {
  return ReadPointRecords(PointFileLines(lines), layout, unit, elevDecimals, records);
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
