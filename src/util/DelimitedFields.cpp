// Delimited fields, lines, quoted fields and number lists (see DelimitedFields.h).
#include "util/DelimitedFields.h"

#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace {
// Marker characters that never occur in ordinary text.
const QChar kSplitMark(2);
const QChar kHiddenMark(3);
const QChar kQuoteMark(4);
const QChar kQuote(u'"');

QString RemoveTrailingCharsOf(QString text, const QString& set) {
  if (set.isEmpty())
    return text;
  qsizetype end = text.size();
  while (end > 0 && set.contains(text[end - 1]))
    --end;
  text.truncate(end);
  return text;
}
}  // namespace

// --- Splitting and joining

void SplitText(const QString& text, const QString& separator, QStringList& pieces) {
  pieces.clear();
  if (text.isEmpty())
    return;
  if (separator.isEmpty()) {
    pieces.append(text);
    return;
  }
  qsizetype from = 0;
  for (qsizetype pos = text.indexOf(separator); pos >= 0; pos = text.indexOf(separator, from)) {
    pieces.append(TrimRightCopy(text.mid(from, pos - from)));
    from = pos + separator.size();
  }
  pieces.append(text.mid(from));
}

void SplitString(QString text, const QString& separator, QStringList& pieces, bool trim) {
  const auto append = [&](const QString& piece) {
    if (!piece.isEmpty())
      pieces.append(trim ? piece.trimmed() : piece);
  };
  if (!separator.isEmpty()) {
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator)) {
      append(text.left(at));
      text.remove(0, at + separator.size());
    }
  }
  append(text);
}

void SplitKeyValue(const QString& text, const QString& separator, QString& first, QString& second) {
  first.clear();
  second.clear();
  QStringList pieces;
  SplitText(text, separator, pieces);
  if (pieces.size() > 0)
    first = pieces[0];
  if (pieces.size() > 1)
    second = pieces[1];
}

int CountFields(const QString& text, const QString& separator) {
  QStringList pieces;
  SplitText(text, separator, pieces);
  return static_cast<int>(pieces.size());
}

QString GetDelimitedField(const QString& text, const QString& separator, int index) {
  QStringList pieces;
  SplitText(text, separator, pieces);
  return index >= 0 && index < pieces.size() ? TrimString(pieces[index]) : QString();
}

QString GetCommaField(const QString& text, int index) {
  return GetDelimitedField(text, QStringLiteral(","), index);
}

void SplitLines(const QString& text, QStringList& lines, bool crLf) {
  SplitText(text, crLf ? QStringLiteral("\r\n") : QStringLiteral("\r"), lines);
  for (QString& line : lines)
    line = TrimRightCopy(line);
}

void JoinLines(const QStringList& lines, QString& text, bool crLf) {
  const QString end = crLf ? QStringLiteral("\r\n") : QStringLiteral("\r");
  text.clear();
  for (const QString& line : lines)
    text += line + end;
}

QString JoinLinesLf(const QStringList& lines) {
  QString text;
  for (const QString& line : lines)
    text += line + u'\n';
  return text;
}

QString JoinFields(const QStringList& fields, const QString& separator) {
  QString text;
  for (const QString& field : fields)
    text += field + separator;
  return RemoveTrailingCharsOf(text, separator);
}

void JoinWithSeparator(const QStringList& fields, QString& text, const QString& separator) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0)
      text += separator;
    text += fields[i];
  }
}

void AppendToEach(QStringList& texts, const QString& suffix) {
  for (QString& text : texts)
    text += suffix;
}

// --- Field editing

void ReplaceField(QString& text, const QString& separator, int index, const QString& value) {
  QStringList fields;
  SplitText(text, separator, fields);
  if (index >= 0 && index < fields.size())
    fields[index] = value;
  text = JoinFields(fields, separator);
}

void RemoveField(QString& text, const QString& separator, int index) {
  QStringList fields;
  SplitText(text, separator, fields);
  if (index < 0 || index >= fields.size())
    return;
  fields.removeAt(index);
  text = JoinFields(fields, separator);
}

void InsertEmptyColumn(QStringList& lines, const QString& separator, int column) {
  column = std::max(column, 0);
  for (QString& line : lines) {
    QStringList fields;
    SplitText(line, separator, fields);
    if (column < fields.size())
      fields.insert(column, QString());
    line = JoinFields(fields, separator);
  }
}

void RemoveColumn(QStringList& lines, const QString& separator, int column) {
  for (QString& line : lines)
    RemoveField(line, separator, column);
}

// --- Key-and-value lines

bool ParseKeyValueLine(const QString& line, QString& key, QString& value, bool lowerCaseKey) {
  const qsizetype comment = line.indexOf(u';');
  const QString body = TrimString(comment < 0 ? line : line.left(comment));
  const QString equals = QStringLiteral("=");
  key = GetDelimitedField(body, equals, 0);
  value = GetDelimitedField(body, equals, 1);
  if (lowerCaseKey)
    key = LowerCopy(key);
  return !key.isEmpty();
}

// --- Quoted fields

void SplitQuotedLine(const QString& text, const QString& separator, QStringList& fields) {
  fields.clear();
  // Characters are read from the text and marked in the copy, so a comma already
  // marked as a split point still opens the quoted field behind it.
  QString marked = text;
  bool inQuotes = false;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    const QChar prev = i > 0 ? text[i - 1] : QChar();
    const QChar ch = text[i];
    const QChar next = text[i + 1];
    if (ch == kQuote && next == kQuote) {
      marked[i + 1] = kQuoteMark;
    } else if (ch == kQuote && prev == u',') {
      marked[i] = kHiddenMark;
      inQuotes = !inQuotes;
    } else if (separator.size() == 1 && ch == separator[0] && !inQuotes) {
      marked[i] = kSplitMark;
    }
  }
  marked.remove(kHiddenMark);
  marked.replace(kQuoteMark, kQuote);
  // A final quoted field still open: its closing quote is the last character.
  if (inQuotes && !marked.isEmpty())
    marked.back() = u' ';
  SplitText(marked, QString(kSplitMark), fields);
}

void SplitCsvLine(const QString& text, const QString& separator, QStringList& fields) {
  fields.clear();
  if (text.isEmpty())
    return;
  QString line = text;
  line.replace(QStringLiteral("\"\""), QString(kQuoteMark));
  bool inQuotes = false;
  for (QChar& ch : line) {
    if (ch == kQuote)
      inQuotes = !inQuotes;
    else if (inQuotes && separator.size() == 1 && ch == separator[0])
      ch = kHiddenMark;
  }
  // Quotes around a separator close one field and open the next.
  line.replace(kQuote + separator + kQuote, separator);
  line.replace(separator + kQuote, separator);
  line.replace(kQuote + separator, separator);
  line = RemoveTrailingCharsOf(line, QStringLiteral(" \""));
  if (line.startsWith(kQuote))
    line.remove(0, 1);
  SplitText(line, separator, fields);
  for (QString& field : fields) {
    field.replace(kHiddenMark, separator);
    field.replace(kQuoteMark, kQuote);
  }
}

QString QuoteCsvField(const QString& field) {
  if (!field.contains(u',') && !field.contains(kQuote))
    return field;
  QString quoted = field;
  quoted.replace(QString(kQuote), QStringLiteral("\"\""));
  return kQuote + quoted + kQuote;
}

QChar GuessSeparator(const QString& line) {
  if (line.isEmpty())
    return u',';
  QStringList fields;
  SplitQuotedLine(line, QStringLiteral(","), fields);
  const qsizetype commas = fields.size();
  SplitQuotedLine(line, QStringLiteral(" "), fields);
  const qsizetype blanks = fields.size();
  SplitQuotedLine(line, QStringLiteral("\t"), fields);
  const qsizetype tabs = fields.size();
  if (commas >= 2)
    return u',';
  if (commas < blanks && tabs < blanks)
    return u' ';
  if (commas < tabs && blanks < tabs)
    return u'\t';
  return u',';
}

// --- Numbers

bool ParseFourInts(const QString& text, int& a, int& b, int& c, int& d) {
  const QStringList pieces = text.split(u',', Qt::SkipEmptyParts);
  if (pieces.size() != 4)
    return false;
  a = LeadingInteger(pieces[0]);
  b = LeadingInteger(pieces[1]);
  c = LeadingInteger(pieces[2]);
  d = LeadingInteger(pieces[3]);
  return true;
}

namespace {
enum class ListEntry { Appended, Empty, Refused };

// A number of a list read like atoi (blanks, a sign, digits; 0 without digits), but
// false for a negative number or one beyond the int range instead of a wrapped value.
bool ReadListNumber(const QString& text, int64_t& value) {
  qsizetype i = 0;
  while (i < text.size() && IsCSpace(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
    negative = text[i++] == u'-';
  value = 0;
  for (; i < text.size() && IsCDigit(text[i]); ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    if (value > std::numeric_limits<int>::max())
      return false;
  }
  return !(negative && value != 0);
}

ListEntry AppendEntry(std::vector<uint32_t>& list, const QString& low, const QString& high, bool range) {
  if (!range && low.isEmpty())
    return ListEntry::Empty;
  int64_t first = 0;
  int64_t last = 0;
  if (!ReadListNumber(low, first) || (range && !ReadListNumber(high, last)))
    return ListEntry::Refused;
  if (!range)
    last = first;
  const int64_t count = (first <= last ? last - first : first - last) + 1;
  if (count > static_cast<int64_t>(kMaxNumberListSize - std::min(list.size(), kMaxNumberListSize)))
    return ListEntry::Refused;
  const int64_t step = first <= last ? 1 : -1;
  list.reserve(list.size() + static_cast<std::size_t>(count));
  for (int64_t n = first;; n += step) {
    list.push_back(static_cast<uint32_t>(n));
    if (n == last)
      break;
  }
  return ListEntry::Appended;
}
}  // namespace

bool AppendNumberOrRange(std::vector<uint32_t>& list, const QString& low, const QString& high, bool range) {
  return AppendEntry(list, low, high, range) == ListEntry::Appended;
}

bool ParseNumberList(std::vector<uint32_t>& list, const QString& text) {
  if (text.isEmpty() || (!text.contains(u',') && !text.contains(u'-')) || text.front() == QChar(0xFF) ||
      text.front().isLetter())
    return false;
  QString low;
  QString high;
  bool range = false;
  for (QChar ch : text) {
    if (ch == u' ' || ch == u',') {
      if (AppendEntry(list, low, high, range) == ListEntry::Refused)
        return false;
      low.clear();
      high.clear();
      range = false;
    } else if (ch == u'-') {
      range = true;
    } else if (IsCDigit(ch)) {
      (range ? high : low) += ch;
    } else {
      return false;
    }
  }
  if (AppendEntry(list, low, high, range) == ListEntry::Refused)
    return false;
  return list.size() > 1;
}
