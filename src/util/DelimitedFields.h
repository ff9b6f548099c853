// Cutting texts into fields and joining them again: separators, delimited lines,
// key-and-value lines, quoted fields, and lists of numbers with ranges.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Splitting and joining. Every piece but the last loses its trailing white space.
void SplitText(const QString& text, const QString& separator, QStringList& pieces);
// SplitString: the pieces between whole-separator matches (case-sensitive) are
// appended, never cleared; empty pieces add nothing, and with trim each piece
// loses its white space at both ends (a piece of blanks becomes an empty text).
void SplitString(QString text, const QString& separator, QStringList& pieces, bool trim);
void SplitKeyValue(const QString& text, const QString& separator, QString& first, QString& second);
int CountFields(const QString& text, const QString& separator);
QString GetDelimitedField(const QString& text, const QString& separator, int index);
QString GetCommaField(const QString& text, int index);
void SplitLines(const QString& text, QStringList& lines, bool crLf);
void JoinLines(const QStringList& lines, QString& text, bool crLf);
QString JoinLinesLf(const QStringList& lines);
// Trailing characters that occur in the separator are dropped, and with them trailing empty fields.
QString JoinFields(const QStringList& fields, const QString& separator);
void JoinWithSeparator(const QStringList& fields, QString& text, const QString& separator);
void AppendToEach(QStringList& texts, const QString& suffix);

// Field editing on one delimited text, rebuilt with JoinFields.
void ReplaceField(QString& text, const QString& separator, int index, const QString& value);
void RemoveField(QString& text, const QString& separator, int index);
void InsertEmptyColumn(QStringList& lines, const QString& separator, int column);
void RemoveColumn(QStringList& lines, const QString& separator, int column);

// "key = value ; comment": true when the key is not empty.
bool ParseKeyValueLine(const QString& line, QString& key, QString& value, bool lowerCaseKey);

// A quoted field is recognised only where its opening quote follows a comma.
void SplitQuotedLine(const QString& text, const QString& separator, QStringList& fields);
// Double-quoted fields anywhere, with doubled quotes inside them.
void SplitCsvLine(const QString& text, const QString& separator, QStringList& fields);
// The field as SplitCsvLine reads it back whole: quoted, its quotes doubled, when it
// holds a comma or a quote; unchanged otherwise.
QString QuoteCsvField(const QString& field);
// Comma, blank or tab.
QChar GuessSeparator(const QString& line);

// Numbers.
bool ParseFourInts(const QString& text, int& a, int& b, int& c, int& d);

// A number list never grows past this many values; longer ranges are bad input.
constexpr std::size_t kMaxNumberListSize = 1'000'000;
// Reads lists such as "1,3,5-9" (a blank also separates); true when the list then holds
// more than one value. False at the first character that has no place in a list, and for a
// number or range the list cannot take; what was appended before stays.
bool ParseNumberList(std::vector<uint32_t>& list, const QString& text);
// Appends low..high (descending when low > high) or, without the range flag, low alone.
// False for an empty low text without range, and for a number outside 0..INT_MAX or a range
// that would take the list past kMaxNumberListSize; nothing is appended then.
bool AppendNumberOrRange(std::vector<uint32_t>& list, const QString& low, const QString& high, bool range);
