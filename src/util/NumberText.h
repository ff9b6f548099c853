// Numbers and value text: tests of number texts, conversions between texts and
// numbers in the program's fixed formats, boolean words and settings lines.
// Everything reads and writes C-locale numbers, whatever the user's locale.
#pragma once

#include <QChar>
#include <QString>

class QTextStream;

// Character and text tests; digits are '0' to '9' only.
bool IsDigitOrPoint(QChar ch);
bool IsNumberChar(QChar ch);
bool IsDigitOr(QChar ch, QChar extra);
bool IsNumber(const QString& text);
bool IsDigits(const QString& text);
bool IsDigitsOr(const QString& text, const QString& allowed);
bool IsNumberEqual(int value, const QString& text);
bool IsNotInteger(const QString& text);
bool IsEvenNonZero(int value);

// The C library's atoi and atof in the C locale: leading white space, the longest
// number prefix, 0 when there is none. An integer beyond the int range saturates.
int LeadingInteger(const QString& text);
double ToDouble(const QString& text);
// A stricter ToDouble for stored values: only a leading decimal number (sign,
// digits, point, exponent) reads; hexadecimal, "nan", "inf" and overflow read 0.
double LeadingDecimal(const QString& text);

// Text to number.
// A whole text as a C-locale number, like QLocale::c().toDouble and toInt but with no
// group separators: "400,300" is not 400300 (a typed point is not a number). A text
// whose value is not finite ("1e309", "inf") is refused as well.
double ParseCNumber(const QString& text, bool* ok);
int ParseCInteger(const QString& text, bool* ok);
bool ParseInteger(const QString& text, int& value);
int ToInteger(const QString& text);
// A decimal integer, else a hexadecimal one ("0x1F", "ff"); false when neither reads.
bool ParseIntegerOrHex(const QString& text, int& value);
// A hexadecimal number; -1 for an empty or unreadable text.
int ParseHex(const QString& text);
int ScaleToInt(int n, double x);
double FloorToMultiple(double value, double step);

// Number to text.
QString TwoDigitText(int value);
QString ThreeDigitText(int value);
QString FormatDouble4(double value);
// At most kMostDecimals decimals are written, however many are asked for.
inline constexpr int kMostDecimals = 40;
QString FormatDecimal(double value, int decimals);
QString FormatFixed(double value, int decimals);
QString FormatDoubleTrimmed(double value);
void TrimTrailingZeros(QString& text);

// Words and flags.
// 2 for "2"; 1 for "true", "yes" and "1" in any case; 0 otherwise.
int ParseBoolText(const QString& text);
int ToggleFlag(int& flag);

// Settings lines "name = value", with ";     comment" when the comment is not empty.
void AppendComment(QString& line, const QString& comment);
void WriteBoolSetting(QTextStream& file, const QString& name, int value, const QString& comment);
void WriteIntSetting(QTextStream& file, const QString& name, int value, const QString& comment);
void WriteDoubleSetting(QTextStream& file, const QString& name, double value, const QString& comment);
void WriteTextSetting(QTextStream& file, const QString& name, const QString& value, const QString& comment);
