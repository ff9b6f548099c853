// Numbers and value text (see NumberText.h).
#include "util/NumberText.h"

#include "util/TextHelpers.h"

#include <QByteArray>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {
// The C locale for strtod, independent of the process's LC_NUMERIC.
locale_t CLocale() {
  static const struct Holder {
    locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    ~Holder() {
      if (locale)
        freelocale(locale);
    }
  } kHolder;
  return kHolder.locale;
}

int SaturateToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qsizetype SkipSpaces(const QString& text, qsizetype i) {
  while (i < text.size() && IsCSpace(text[i]))
    ++i;
  return i;
}

int HexDigitValue(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= u'a' && c <= u'f')
    return c - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c - u'A' + 10;
  return -1;
}

// scanf's "%X": blanks, a sign, an optional "0x", hexadecimal digits. False when no
// digit reads; a value beyond 32 bits saturates.
bool ReadHex(const QString& text, int& value) {
  qsizetype i = SkipSpaces(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
    negative = text[i++] == u'-';
  if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
      HexDigitValue(text[i + 2]) >= 0)
    i += 2;
  uint64_t result = 0;
  const qsizetype first = i;
  for (; i < text.size() && HexDigitValue(text[i]) >= 0; ++i)
    result = std::min<uint64_t>(result * 16 + HexDigitValue(text[i]), 0xFFFFFFFFu);
  if (i == first)
    return false;
  uint32_t bits = static_cast<uint32_t>(result);
  if (negative)
    bits = 0u - bits;
  value = static_cast<int>(bits);
  return true;
}
}  // namespace

// --- Character and text tests

bool IsDigitOrPoint(QChar ch) {
  return IsCDigit(ch) || ch == u'.';
}

bool IsNumberChar(QChar ch) {
  return IsCDigit(ch) || ch == u' ' || ch == u',' || ch == u'-' || ch == u'.';
}

bool IsDigitOr(QChar ch, QChar extra) {
  return IsCDigit(ch) || ch == extra;
}

bool IsNumber(const QString& text) {
  if (text.isEmpty())
    return false;
  const QChar first = text.front();
  if (!IsDigitOrPoint(first) && first != u'+' && first != u'-')
    return false;
  return std::all_of(text.begin() + 1, text.end(), IsDigitOrPoint);
}

bool IsDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsCDigit);
}

bool IsDigitsOr(const QString& text, const QString& allowed) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                        [&](QChar ch) { return IsCDigit(ch) || allowed.contains(ch); });
}

bool IsNumberEqual(int value, const QString& text) {
  return IsNumber(text) && LeadingInteger(text) == value;
}

bool IsNotInteger(const QString& text) {
  int value = 0;
  return !ParseInteger(text, value);
}

bool IsEvenNonZero(int value) {
  return value != 0 && value % 2 == 0;
}

// --- Text to number

int LeadingInteger(const QString& text) {
  qsizetype i = SkipSpaces(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
    negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && IsCDigit(text[i]); ++i)
    value = std::min<int64_t>(value * 10 + (text[i].unicode() - u'0'), int64_t{1} << 32);
  return SaturateToInt(negative ? -value : value);
}

double ToDouble(const QString& text) {
  // A character outside Latin-1 becomes '?', which ends a number like any other.
  const QByteArray bytes = text.toLatin1();
  return strtod_l(bytes.constData(), nullptr, CLocale());
}

double LeadingDecimal(const QString& text) {
  const qsizetype start = SkipSpaces(text, 0);
  qsizetype i = start;
  const auto skipDigits = [&](qsizetype from) {
    while (from < text.size() && IsCDigit(text[from]))
      ++from;
    return from;
  };
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
    ++i;
  const qsizetype intEnd = skipDigits(i);
  qsizetype end = intEnd;
  if (end < text.size() && text[end] == u'.')
    end = skipDigits(end + 1);
  if (end - i == 0 || (end - i == 1 && intEnd == i))  // no digit at all: "", "-", "."
    return 0.0;
  if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
    qsizetype e = end + 1;
    if (e < text.size() && (text[e] == u'+' || text[e] == u'-'))
      ++e;
    if (const qsizetype expEnd = skipDigits(e); expEnd > e)
      end = expEnd;
  }
  // Only C-locale digits and signs are left, so Latin-1 is exact; strtod cannot
  // see a hexadecimal or named value any more.
  const QByteArray bytes = text.mid(start, end - start).toLatin1();
  const double value = strtod_l(bytes.constData(), nullptr, CLocale());
  return std::isfinite(value) ? value : 0.0;
}

namespace {

const QLocale& StrictCLocale() {
  static const QLocale kLocale = [] {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
  }();
  return kLocale;
}

}  // namespace

double ParseCNumber(const QString& text, bool* ok) {
  bool read = false;
  const double value = StrictCLocale().toDouble(text, &read);
  // "1e309", "inf" and "nan" are no typed number.
  read = read && std::isfinite(value);
  if (ok)
    *ok = read;
  return read ? value : 0.0;
}

int ParseCInteger(const QString& text, bool* ok) {
  return StrictCLocale().toInt(text, ok);
}

bool ParseInteger(const QString& text, int& value) {
  value = 0;
  if (text.isEmpty() || !std::all_of(text.begin(), text.end(), IsNumberChar))
    return false;
  value = LeadingInteger(text);
  return true;
}

int ToInteger(const QString& text) {
  int value = 0;
  ParseInteger(text, value);
  return value;
}

bool ParseIntegerOrHex(const QString& text, int& value) {
  value = 0;
  if (text.isEmpty())
    return false;
  if (ParseInteger(text, value))
    return true;
  const QString lower = LowerCopy(text);
  const qsizetype x = lower.indexOf(u'x');
  // Unlike a bare scanf, a text without any hexadecimal digit is not a success.
  return ReadHex(x < 0 ? lower : lower.mid(x + 1), value);
}

int ParseHex(const QString& text) {
  int value = -1;
  return ReadHex(text, value) ? value : -1;
}

int ScaleToInt(int n, double x) {
  const double product = n * x;
  if (std::isnan(product))
    return 0;
  return static_cast<int>(std::clamp<double>(std::trunc(product), std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

double FloorToMultiple(double value, double step) {
  return step * std::floor(value / step + 0.0001);
}

// --- Number to text

QString TwoDigitText(int value) {
  return value > 9 ? QString::number(value) : u'0' + QString::number(value);
}

QString ThreeDigitText(int value) {
  if (value <= 9)
    return QStringLiteral("00") + QString::number(value);
  if (value <= 99)
    return u'0' + QString::number(value);
  return QString::number(value);
}

QString FormatDouble4(double value) {
  return QString::asprintf("%1.4f", value);
}

QString FormatDecimal(double value, int decimals) {
  // A double has no digits that far down: a damaged count of decimals would
  // only make a text of that many zeros.
  decimals = std::min(decimals, kMostDecimals);
  // The same conversion as "%1.*f" without reading a format: labels of a
  // large point file write millions of these.
  if (decimals < 0)
    return QString::asprintf("%1.*f", decimals, value);
  return QString::number(value, 'f', decimals);
}

QString FormatFixed(double value, int decimals) {
  return FormatDecimal(value, decimals);
}

QString FormatDoubleTrimmed(double value) {
  QString text = FormatDouble4(value);
  TrimTrailingZeros(text);
  return text;
}

void TrimTrailingZeros(QString& text) {
  if (!text.contains(u'.'))
    return;
  while (text.size() >= 2 && text.back() == u'0' && text[text.size() - 2] != u'.')
    text.chop(1);
}

// --- Words and flags

int ParseBoolText(const QString& text) {
  const QString word = LowerCopy(text);
  if (word == u"2")
    return 2;
  if (word == u"true" || word == u"yes" || word == u"1")
    return 1;
  return 0;
}

int ToggleFlag(int& flag) {
  flag = flag == 0 ? 1 : 0;
  return flag;
}

// --- Settings lines

void AppendComment(QString& line, const QString& comment) {
  if (!comment.isEmpty())
    line += QStringLiteral(";     ") + comment;
}

namespace {
void WriteSettingLine(QTextStream& file, const QString& name, const QString& value, const QString& comment) {
  QString line = name + QStringLiteral(" = ") + value;
  AppendComment(line, comment);
  file << line << '\n';
}
}  // namespace

void WriteBoolSetting(QTextStream& file, const QString& name, int value, const QString& comment) {
  const QString text = value == 0   ? QStringLiteral("FALSE")
                       : value == 1 ? QStringLiteral("TRUE")
                                    : QString::number(value);
  WriteSettingLine(file, name, text, comment);
}

void WriteIntSetting(QTextStream& file, const QString& name, int value, const QString& comment) {
  WriteSettingLine(file, name, QString::number(value), comment);
}

void WriteDoubleSetting(QTextStream& file, const QString& name, double value, const QString& comment) {
  WriteSettingLine(file, name, QString::asprintf("%1.8f", value), comment);
}

void WriteTextSetting(QTextStream& file, const QString& name, const QString& value, const QString& comment) {
  WriteSettingLine(file, name, value, comment);
}
