// Text table files: the comma-separated file of a table (a line of column
// widths, then one line per row) and the two-line column template (widths in
// pixels, maximum widths in drawing units). Reading recognises a template,
// a width line, the delimiter and blank lines. Headless; errors come back.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The file's lines: the widths, then each row's fields (one per data column)
// quoted where they hold a quote or a comma, trailing commas removed.
[[nodiscard]] QStringList TextTableCsvLines(const std::vector<int>& widths, const QStringList& rows,
                                            int dataColumns);
// The template's two lines.
[[nodiscard]] QStringList TextTableTemplateLines(const std::vector<int>& widths,
                                                 const std::vector<double>& maxWidths);

// Nothing left after removing 0xFF, commas, quotes, colons and semicolons and trimming.
[[nodiscard]] bool IsBlankTableLine(const QString& line);
[[nodiscard]] bool HasBlankTableLines(const QStringList& lines);
// The line's fields (right-trimmed, delimiter guessed, quotes honoured) when
// every one is a number; false otherwise.
bool ParseTableNumberLine(const QString& line, std::vector<double>& numbers);

struct LoadedTextTable {
  bool isTemplate = false;
  QStringList rows;                // fields joined by 0xFF
  std::vector<int> widths;         // set by a template or a width line
  std::vector<double> maxWidths;   // set by a template
  bool widthsRead = false;         // the widths above replace the table's
  int columns = 0;                 // fields of the first row
};
// What a file's lines give: a template (two lines of numbers, equal counts),
// or rows (blank lines dropped when asked, a leading width line taken unless
// the widths are kept).
[[nodiscard]] LoadedTextTable ParseTextTableLines(QStringList lines, bool keepWidths, bool stripBlanks);

// The lines of the template file's loading: each list read when its line
// parses; a line that does not leaves that list empty.
void ParseTemplateLines(const QStringList& lines, std::vector<int>& widths, std::vector<double>& maxWidths);
