// Program-wide text helpers: trimming and case, single characters, substrings
// between markers, searching without case, quotes and brackets, and macro token escapes.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// White space is the C library's set (blank, tab, line feed, vertical tab, form
// feed, carriage return); digits are '0' to '9'; letters and case come from QChar,
// one character at a time, so a text never changes its length when its case does.
bool IsCSpace(QChar ch);
bool IsCDigit(QChar ch);

// Trimming and case.
QString TrimLeftCopy(const QString& text);
QString TrimRightCopy(const QString& text);
QString TrimString(const QString& text);
QString TrimLower(const QString& text);
QString TrimUpper(const QString& text);
QString UpperCopy(const QString& text);
QString LowerCopy(const QString& text);
QString TrimInPlace(QString& text);
QString CopyString(const QString& text);
QString LoadResourceString(int id);

// Single characters; a missing character reads as QChar(0).
bool HasText(const QString& text);
QChar CharAt(const QString& text, qsizetype index);
QChar FirstChar(const QString& text);
QChar LastChar(const QString& text);
QChar FirstCharUpper(const QString& text);
// The first character that differs from ch once upper-cased (returned upper-cased); the last when none does.
QChar FirstCharOtherThan(const QString& text, QChar ch);
bool SameLetter(QChar a, QChar b);
QString RemoveLastChar(QString& text);
void RemoveTrailingChar(QString& text, QChar ch);
// Returns the index of the overwritten or dropped character, -1 for an empty text.
qsizetype ReplaceLastChar(QString& text, QChar ch);
void EnsureTrailingChar(QString& text, QChar ch);
void AppendCharUnlessLast(QString& text, QChar ch);
QString RemoveLastChars(QString& text, qsizetype count);

// Substrings. A separator at position 0 counts as missing where the comments say so.
QString TextBefore(const QString& text, const QString& separator);
QString TextAfter(const QString& text, const QString& separator);
QString TextFrom(const QString& text, const QString& separator);
QString TextAfterChar(const QString& text, const QString& separator);
QString SafeMid(const QString& text, qsizetype start, qsizetype count);
QString TextBetween(const QString& text, const QString& opener, const QString& closer);
QString TextBetweenFrom(const QString& text, qsizetype start, const QString& opener, const QString& closer);
QString TextBetweenOuter(const QString& text, qsizetype start, const QString& opener, const QString& closer);
QString TagValue(const QString& text, const QString& opener, const QString& closer);
QString TakeBraceTag(QString& text);
void RemoveBraceTag(QString& text);
void StripAngleTags(QString& text);

// Comparison, counting and searching.
bool EqualsNoCase(const QString& a, const QString& b);
bool IsTextGreater(const QString& a, const QString& b);
qsizetype FindNoCase(const QString& text, const QString& part);
bool ContainsNoCase(const QString& text, const QString& part);
int CountChar(const QString& text, QChar ch);
int CountSubstring(const QString& text, const QString& part);
bool HasNoLowerCase(const QString& text);
bool ContainsDigit(const QString& text);
bool IsWebAddress(const QString& text);
// A text with a letter also sounds the error beep.
bool HasNoLetters(const QString& text);

// Quotes, brackets and marks.
bool IsQuoted(const QString& text);
QString StripQuotes(QString& text);
QString Bracket(const QString& text);
void BracketAll(QStringList& texts);
bool StripBrackets(QString& text);
void CollectBracketGroups(const QString& text, QChar opener, QChar closer, QStringList& groups);
QString AppendNewline(const QString& text);
QString AppendComma(const QString& text);
QString CrLfText();
QString BlanksToUnderscores(const QString& text);
QString KeepDigits(const QString& text);
void RemoveDigitsAndMarks(QString& text);
void CapitaliseWords(QString& text, QChar separator);
void EscapeAmpersands(QString& text);
// Also tells the user on the prompt line when something was replaced.
QString ReplaceIllegalFileChars(const QString& text);

// Macro token escapes: a separator preceded by '/' does not end a token.
QString TakeUntilSeparator(QString& text, QChar separator);
qsizetype FindUnescapedSeparator(const QString& text, QChar separator);
bool RemoveSeparatorEscapes(QString& text, bool apply);
