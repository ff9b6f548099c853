// printf-style formatting of typed values (see FormatText.h).
#include "util/FormatText.h"

#include "util/NumberText.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Turns a printf-style format and a list of typed values into text. FormatWithArgs walks the
// format once, copies plain text and splits each placeholder into flags, width, precision and
// conversion. The conversion letter, not the value's type, picks ToInteger, ToReal or ToText, so a
// mismatch converts the value. Numbers then go through QString::asprintf with a rebuilt format
// whose length modifier fits the type passed, while text and characters are padded here.
long long CFormatArg::ToInteger() const {
  if (const auto* integer = std::get_if<long long>(&m_value))
    return *integer;
  if (const auto* real = std::get_if<double>(&m_value)) {
    if (std::isnan(*real))
      return 0;
    // Bounds that are exact doubles; anything beyond saturates.
    constexpr double kLimit = 9.2e18;
    // Casting a double outside the range of long long is undefined, so the clamp comes first. The
    // fraction drops toward zero: -2.7 gives -2, and 1e30 gives 9200000000000000000.
    return static_cast<long long>(std::clamp(std::trunc(*real), -kLimit, kLimit));
  }
  return LeadingInteger(std::get<QString>(m_value));
}

double CFormatArg::ToReal() const {
  if (const auto* integer = std::get_if<long long>(&m_value))
    return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&m_value))
    return *real;
  return ToDouble(std::get<QString>(m_value));
}

QString CFormatArg::ToText() const {
  if (const auto* integer = std::get_if<long long>(&m_value))
    return QString::number(*integer);
  if (const auto* real = std::get_if<double>(&m_value))
    return QString::number(*real, 'g', 6);
  return std::get<QString>(m_value);
}

namespace {
bool IsAsciiDigit(QChar ch) {
  return ch >= u'0' && ch <= u'9';
}

// Skips the length modifiers of C ("hh", "h", "l", "ll", "L", "q", "j", "z", "t") and
// of the Windows runtime ("I", "I32", "I64", "w"): the value's own type decides.
qsizetype SkipLengthModifiers(const QString& format, qsizetype i) {
  static const QString kModifiers = QStringLiteral("hlLqjztw");
  while (i < format.size()) {
    if (kModifiers.contains(format[i])) {
      ++i;
    } else if (format[i] == u'I') {
      ++i;
      if (format.mid(i, 2) == u"64" || format.mid(i, 2) == u"32")
        i += 2;
    } else {
      break;
    }
  }
  return i;
}

QString Pad(const QString& text, int width, bool left) {
  if (text.size() >= width)
    return text;
  const QString fill(width - text.size(), u' ');
  return left ? text + fill : fill + text;
}
}  // namespace

QString FormatWithArgs(const QString& format, std::initializer_list<CFormatArg> args) {
  static const QString kFlagChars = QStringLiteral("-+ #0'");
  static const QString kConversions = QStringLiteral("diuoxXcCsSfFeEgG");
  QString out;
  // Only a converted placeholder moves this on; "%%" and placeholders copied as text use up no
  // value, and surplus values are ignored.
  auto next = args.begin();
  qsizetype i = 0;
  while (i < format.size()) {
    if (format[i] != u'%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      out += u'%';
      i += 2;
      continue;
    }
    const qsizetype start = i++;
    QString flags;
    while (i < format.size() && kFlagChars.contains(format[i]))
      flags += format[i++];
    QString width;
    while (i < format.size() && IsAsciiDigit(format[i]))
      width += format[i++];
    QString precision;
    bool hasPrecision = false;
    if (i < format.size() && format[i] == u'.') {
      hasPrecision = true;
      ++i;
      while (i < format.size() && IsAsciiDigit(format[i]))
        precision += format[i++];
    }
    i = SkipLengthModifiers(format, i);
    const QChar conversion = i < format.size() ? format[i] : QChar();
    if (i < format.size())
      ++i;
    // The copy runs from the percent sign through the character that could not be converted. For
    // "%*d" that is "%*", and the d follows as plain text.
    if (conversion.isNull() || !kConversions.contains(conversion) || next == args.end()) {
      out += format.mid(start, i - start);
      continue;
    }
    const CFormatArg& arg = *next++;

    flags.remove(u'\'');
    const bool leftAlign = flags.contains(u'-');
    // The cap bounds how much padding a format can ask for. An empty precision reads as 0, as in
    // C, so "%.f" writes no decimals.
    const int fieldWidth = std::min(width.toInt(), 4096);
    const int digits = std::min(precision.toInt(), 4096);
    QByteArray printfFormat = '%' + flags.toLatin1();
    if (!width.isEmpty())
      printfFormat += QByteArray::number(fieldWidth);
    if (hasPrecision)
      printfFormat += '.' + QByteArray::number(digits);

    switch (conversion.unicode()) {
      case u'd':
      case u'i':
        out += QString::asprintf(printfFormat + "lld", arg.ToInteger());
        break;
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        // A 32-bit value reads as unsigned 32 bits, as it did in the 32-bit program.
        const long long value = arg.ToInteger();
        // -1 fits and prints as ffffffff with "%x"; 5000000000 does not fit and keeps its 64 bits.
        const bool fits32 = value >= std::numeric_limits<int32_t>::min() &&
                            value <= static_cast<long long>(std::numeric_limits<uint32_t>::max());
        const unsigned long long bits =
            fits32 ? static_cast<uint32_t>(value) : static_cast<unsigned long long>(value);
        out += QString::asprintf(printfFormat + "ll" + char(conversion.unicode()), bits);
        break;
      }
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G': {
        const char c = conversion == u'F' ? 'f' : char(conversion.unicode());
        out += QString::asprintf(printfFormat + c, arg.ToReal());
        break;
      }
      case u'c':
      case u'C': {
        // A number is taken as a UTF-16 code, so 65 gives "A"; a text gives only its first
        // character.
        QString text =
            arg.IsText() ? arg.ToText().left(1) : QString(QChar(static_cast<char16_t>(arg.ToInteger())));
        // Code 0 leaves an empty text, which is still padded to the field width.
        text.remove(QChar());
        out += Pad(text, fieldWidth, leftAlign);
        break;
      }
      default: {  // 's', 'S'
        QString text = arg.ToText();
        // The cut comes before the padding: "%5.2s" with "abc" gives three blanks and "ab".
        if (hasPrecision)
          text.truncate(digits);
        out += Pad(text, fieldWidth, leftAlign);
        break;
      }
    }
  }
  return out;
}
