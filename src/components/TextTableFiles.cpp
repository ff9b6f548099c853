// Text table CSV files and column templates.
#include "components/TextTableFiles.h"

#include "components/TextTables.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"

#include <cmath>
#include <limits>

namespace {

// Turns text tables into comma-separated lines and such lines back into widths and rows, working
// on strings alone with no file access and no shared state. Reading goes through
// ParseTextTableLines, which tests for a two-line template first, then drops blank lines when
// asked, takes a leading width line and splits the rest. Rows come back joined by the separator
// byte that components/TextTables splits on.
QString WithoutTrailingCommas(QString line) {
  while (line.endsWith(QLatin1Char(',')))
    line.chop(1);
  return line;
}

QString RightTrimmed(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].isSpace())
    --end;
  return text.left(end);
}

int PixelWidth(double value) {
  // Converting a double outside the range of int is undefined, so the value is clamped first. NaN
  // and the infinities give 0, and 80.9 gives 80.
  if (!std::isfinite(value))
    return 0;
  return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// One line's fields. A field that opens with a quote runs to its closing
// quote, doubled quotes inside it standing for one, so every cell the writer
// quoted reads back whole (quotes at its start or end included); other fields
// run to the delimiter and lose their trailing blanks.
QStringList SplitTableCsvLine(const QString& line, QChar delimiter) {
  QStringList fields;
  const qsizetype n = line.size();
  qsizetype i = 0;
  for (;;) {
    QString field;
    if (i < n && line[i] == u'"') {
      for (++i; i < n; ++i) {
        if (line[i] != u'"') {
          field += line[i];
        } else if (i + 1 < n && line[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      // Text between the closing quote and the delimiter is kept: "ab"c gives abc.
      while (i < n && line[i] != delimiter)
        field += line[i++];
    } else {
      while (i < n && line[i] != delimiter)
        field += line[i++];
      field = RightTrimmed(field);
    }
    fields.append(field);
    // Tested after the append, so an empty line gives one empty field, and a line that ends in the
    // delimiter gives an empty last field.
    if (i >= n)
      break;
    ++i;  // the delimiter
  }
  return fields;
}

}  // namespace

QStringList TextTableCsvLines(const std::vector<int>& widths, const QStringList& rows, int dataColumns) {
  QStringList lines;
  QString widthLine;
  for (int width : widths)
    widthLine += QString::number(width) + QLatin1Char(',');
  lines.append(WithoutTrailingCommas(widthLine));
  for (const QString& row : rows) {
    const QStringList fields = SplitTextTableRow(row);
    QString line;
    // Each row is brought to dataColumns fields: a shorter row is filled up with empty ones, and
    // fields past that count are not written.
    for (int c = 0; c < dataColumns; ++c)
      line += QuoteCsvField(c < fields.size() ? fields[c] : QString()) + QLatin1Char(',');
    lines.append(WithoutTrailingCommas(line));
  }
  return lines;
}

QStringList TextTableTemplateLines(const std::vector<int>& widths, const std::vector<double>& maxWidths) {
  QString first;
  for (int width : widths)
    first += QString::asprintf("%d,", width);
  QString second;
  for (double width : maxWidths)
    second += QString::asprintf("%1.7lf,", width);
  return {WithoutTrailingCommas(first), WithoutTrailingCommas(second)};
}

bool IsBlankTableLine(const QString& line) {
  QString rest = line;
  for (const QChar ch : {QChar(kTextTableFieldSeparator), QChar(u','), QChar(u'"'), QChar(u':'), QChar(u';')})
    rest.remove(ch);
  return rest.trimmed().isEmpty();
}

bool HasBlankTableLines(const QStringList& lines) {
  return std::any_of(lines.begin(), lines.end(), IsBlankTableLine);
}

bool ParseTableNumberLine(const QString& line, std::vector<double>& numbers) {
  numbers.clear();
  const QString trimmed = RightTrimmed(line);
  if (trimmed.isEmpty())
    return false;
  for (const QString& field : SplitTableCsvLine(trimmed, GuessSeparator(trimmed))) {
    // All or nothing: one field that is not a number empties the list, so a caller never sees part
    // of a line.
    if (!IsNumber(field)) {
      numbers.clear();
      return false;
    }
    numbers.push_back(field.toDouble());
  }
  return !numbers.empty();
}

LoadedTextTable ParseTextTableLines(QStringList lines, bool keepWidths, bool stripBlanks) {
  LoadedTextTable loaded;
  // A line end of a lone carriage return never reaches a field.
  for (QString& line : lines)
    while (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  // The template test comes before blank lines are dropped, so it sees the file's own line count.
  // "80,120" over "12.5,18" gives pixel widths 80 and 120 and maximum widths 12.5 and 18; with
  // unequal counts or a non-number the lines are read as a table.
  if (lines.size() == 2) {
    const int first = CountFields(lines[0], QStringLiteral(","));
    std::vector<double> widths;
    std::vector<double> maxWidths;
    if (first == CountFields(lines[1], QStringLiteral(",")) && ParseTableNumberLine(lines[0], widths) &&
        ParseTableNumberLine(lines[1], maxWidths) && widths.size() == maxWidths.size()) {
      loaded.isTemplate = true;
      for (double width : widths)
        loaded.widths.push_back(PixelWidth(width));
      loaded.maxWidths = maxWidths;
      loaded.widthsRead = true;
      return loaded;
    }
  }
  if (lines.isEmpty())
    return loaded;
  if (stripBlanks)
    lines.removeIf(IsBlankTableLine);
  // Dropping blank lines can empty the list, and front() below needs a line.
  if (lines.isEmpty())
    return loaded;
  // Guessed once, from the first line left, and used for every row.
  const QChar delimiter = GuessSeparator(lines.front());
  const QStringList first = SplitTableCsvLine(RightTrimmed(lines.front()), delimiter);
  const bool widthLine =
      !first.isEmpty() && std::all_of(first.begin(), first.end(), [](const QString& f) { return IsNumber(f); });
  if (widthLine) {
    // The width line is removed even when the widths are kept, or it would turn up as a table row.
    lines.removeFirst();
    if (!keepWidths) {
      for (const QString& field : first)
        loaded.widths.push_back(PixelWidth(field.toDouble()));
      loaded.widthsRead = true;
    }
  }
  for (const QString& line : lines)
    loaded.rows.append(JoinTextTableRow(SplitTableCsvLine(RightTrimmed(line), delimiter)));
  if (!loaded.rows.isEmpty())
    loaded.columns = int(SplitTextTableRow(loaded.rows.front()).size());
  return loaded;
}

void ParseTemplateLines(const QStringList& lines, std::vector<int>& widths, std::vector<double>& maxWidths) {
  std::vector<double> numbers;
  if (!lines.isEmpty()) {
    // Cleared only when the line exists: an empty input leaves both lists as they were, and a
    // single line leaves maxWidths alone.
    widths.clear();
    if (ParseTableNumberLine(lines[0], numbers))
      for (double value : numbers)
        widths.push_back(PixelWidth(value));
  }
  if (lines.size() > 1) {
    maxWidths.clear();
    if (ParseTableNumberLine(lines[1], numbers))
      maxWidths = numbers;
  }
}
