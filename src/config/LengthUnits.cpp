// Length texts in the display unit (decimal, fractional, feet and inches, with or
// without marks) and typed lengths read back into inches.
#include "config/LengthUnits.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "util/FixedDigits.h"
#include "util/NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

enum UnitCode { kInch = 1, kFeet = 2, kMM = 3, kCM = 4, kMeter = 5, kFeetInch = 6 };

QString MarkText(bool on, char mark) { return on ? QString(QLatin1Char(mark)) : QString(); }

// "1 1/2", "1/2" or "1" from a split value.
QString FractionText(int whole, int numerator, int denominator, int hasFraction) {
  if (!hasFraction)
    return QString::number(whole);
  if (whole == 0)
    return QStringLiteral("%1/%2").arg(numerator).arg(denominator);
  return QStringLiteral("%1 %2/%3").arg(whole).arg(numerator).arg(denominator);
}

// A zero standing for the whole number, followed only by its mark or suffix
// (with or without the separator blank), is kept even without leading zeros.
bool IsBareZero(const QString& text, const QString& suffix) {
  QString tail = text.mid(1);
  if (tail.startsWith(QLatin1Char(' ')))
    tail.remove(0, 1);
  return tail.isEmpty() || tail == QStringLiteral("\"") || tail == QStringLiteral("'") ||
         (!suffix.isEmpty() && tail == suffix);
}

// "0.50" -> ".50", "0 1/2" -> "1/2".
void DropLeadingZeros(QString& text, const QString& suffix) {
  bool dropped = false;
  while (text.size() > 1 && text.front() == QLatin1Char('0') && !IsBareZero(text, suffix)) {
    text.remove(0, 1);
    dropped = true;
  }
  if (!dropped)
    return;
  while (text.size() > 1 && !text.front().isDigit() && text.front() != QLatin1Char('.'))
    text.remove(0, 1);
}

}  // namespace

QString CConfiguration::FormatDistance(double inches, int places, bool trim, bool blank) const {
  return FormatDistanceAs(inches, places, trim, blank, ShowUnits != 0, DecimalMode != 0);
}

QString CConfiguration::FormatDistanceAs(double inches, int places, bool trim, bool blank, bool showUnits,
                                         bool decimalMode) const {
  const bool negative = inches < 0.0;
  double x = std::fabs(inches);
  if (x < 1e-10)
    x = 0.0;
  places = std::abs(places);

  const QString separator = blank ? QStringLiteral(" ") : QString();
  const QString suffix = showUnits ? UnitSuffix(1) : QString();
  int unit = Unit;
  if (unit == kFeetInch && FeetInchThreshold > 0 && x < FeetInchThreshold)
    unit = kInch;
  const QChar joiner = ShowDash ? QLatin1Char('-') : QLatin1Char(' ');
  const QString feetMark = MarkText(showUnits, '\'');
  // Feet and whole inches are counted in ints: a distance that none holds
  // (or no number at all, from a damaged file) is written in decimals.
  const bool countable = x < 1e9;
  if (!countable && unit == kFeetInch)
    unit = kInch;

  QString text;
  if (decimalMode || IsMetricUnitCode(Unit) || !countable) {
    if (unit == kFeetInch) {
      int feet = static_cast<int>(std::floor(x / 12.0));
      double rest = x - 12.0 * feet;
      RoundInchesToFoot(rest, feet, places);
      text = FormatFixed(rest, places);
      if (feet != 0 || LeadingZeros)
        text = QString::number(feet) + feetMark + joiner + text;
    } else if (unit == kFeet) {
      text = FormatFixed(x / 12.0, places);
    } else if (IsMetricUnitCode(unit)) {
      text = FormatFixed(InchesToUnits(x), places);
    } else {
      text = FormatFixed(x, places);
    }
    if (trim)
      TrimTrailingZeros(text);
    // Appending nothing would still make the text grow its buffer.
    if (!separator.isEmpty() || !suffix.isEmpty())
      text += separator + suffix;
  } else {
    int whole = 0;
    int numerator = 0;
    int denominator = 0;
    int hasFraction = 0;
    if (unit == kFeetInch) {
      int feet = static_cast<int>(std::floor(x / 12.0));
      SplitFraction((x / 12.0 - feet) * 12.0, whole, numerator, denominator, hasFraction);
      CarryTwelveInches(whole, feet);
      text = FractionText(whole, numerator, denominator, hasFraction);
      if (feet != 0 || LeadingZeros) {
        if (hasFraction && whole == 0)
          text.prepend(QStringLiteral("0 "));
        text = QString::number(feet) + feetMark + joiner + text;
      }
      text += MarkText(showUnits, '"');
    } else if (unit == kFeet) {
      SplitFraction(x / 12.0, whole, numerator, denominator, hasFraction);
      text = FractionText(whole, numerator, denominator, hasFraction);
      if (whole == 0 && hasFraction && LeadingZeros)
        text.prepend(QStringLiteral("0 "));
      text += separator + suffix;
    } else {
      SplitFraction(x, whole, numerator, denominator, hasFraction);
      text = FractionText(whole, numerator, denominator, hasFraction) + separator + suffix;
    }
  }

  if (!LeadingZeros)
    DropLeadingZeros(text, suffix);
  if (negative)
    text.prepend(QLatin1Char('-'));
  return text;
}

namespace {

// A length text being written, on the stack.
class LengthChars {
public:
  bool Append(std::string_view text) {
    if (text.size() > m_chars.size() - m_size)
      return false;
    for (const char c : text)
      m_chars[m_size++] = c;
    return true;
  }
  bool AppendInteger(int value) {
    char* const at = m_chars.data() + m_size;
    const auto [end, error] = std::to_chars(at, m_chars.data() + m_chars.size(), value);
    if (error != std::errc())
      return false;
    m_size += size_t(end - at);
    return true;
  }
  // value (not negative) as QString::number(value, 'f', places) writes it;
  // false where a half in the last place would round (std::to_chars rounds
  // it to even, the text away from zero).
  bool AppendFixed(double value, int places) {
    const int length = FixedDigits(value, places, std::span<char>(m_chars).subspan(m_size));
    m_size += size_t(length);
    return length > 0;
  }
  // As FractionText: "1 1/2", "1/2" or "1".
  bool AppendFraction(int whole, int numerator, int denominator, int hasFraction) {
    if (!hasFraction)
      return AppendInteger(whole);
    if (whole != 0 && !(AppendInteger(whole) && Append(" ")))
      return false;
    return AppendInteger(numerator) && Append("/") && AppendInteger(denominator);
  }
  // As DropLeadingZeros without a suffix: "0.50" -> ".50", "0" kept.
  void DropLeadingZeros() {
    size_t from = 0;
    const auto bareZero = [&] {
      size_t tail = from + 1;
      if (tail < m_size && m_chars[tail] == ' ')
        ++tail;
      return tail == m_size;
    };
    bool dropped = false;
    while (m_size - from > 1 && m_chars[from] == '0' && !bareZero()) {
      ++from;
      dropped = true;
    }
    if (dropped) {
      while (m_size - from > 1 && !(m_chars[from] >= '0' && m_chars[from] <= '9') && m_chars[from] != '.')
        ++from;
    }
    std::copy(m_chars.begin() + qsizetype(from), m_chars.begin() + qsizetype(m_size), m_chars.begin());
    m_size -= from;
  }
  // The text, with the sign in front when negative; 0 without room.
  [[nodiscard]] int CopyTo(bool negative, std::span<char16_t> out) const {
    const size_t length = m_size + (negative ? 1 : 0);
    if (m_size == 0 || length > out.size())
      return 0;
    auto at = out.begin();
    if (negative)
      *at++ = u'-';
    std::copy(m_chars.begin(), m_chars.begin() + qsizetype(m_size), at);
    return int(length);
  }

private:
  std::array<char, 64> m_chars;
  size_t m_size = 0;
};

}  // namespace

int CConfiguration::FormatDistanceChars(double inches, int places, bool decimalMode, std::span<char16_t> out) const {
  // The steps of FormatDistanceAs, without unit marks, trimming or blanks.
  const bool negative = inches < 0.0;
  double x = std::fabs(inches);
  if (x < 1e-10)
    x = 0.0;
  places = std::abs(places);
  int unit = Unit;
  if (unit == kFeetInch && FeetInchThreshold > 0 && x < FeetInchThreshold)
    unit = kInch;
  // Feet and inches, and fractions of what an int cannot hold, take the text's own road.
  constexpr double kLargestFraction = 1e9;
  if (unit == kFeetInch || !std::isfinite(x))
    return 0;
  LengthChars text;
  if (decimalMode || IsMetricUnitCode(Unit)) {
    double value = x;
    if (unit == kFeet)
      value = x / 12.0;
    else if (IsMetricUnitCode(unit))
      value = InchesToUnits(x);
    if (!text.AppendFixed(value, places))
      return 0;
  } else {
    const double value = unit == kFeet ? x / 12.0 : x;
    if (!(value < kLargestFraction))
      return 0;
    int whole = 0;
    int numerator = 0;
    int denominator = 0;
    int hasFraction = 0;
    SplitFraction(value, whole, numerator, denominator, hasFraction);
    if (unit == kFeet && whole == 0 && hasFraction && LeadingZeros && !text.Append("0 "))
      return 0;
    if (!text.AppendFraction(whole, numerator, denominator, hasFraction))
      return 0;
  }
  if (!LeadingZeros)
    text.DropLeadingZeros();
  return text.CopyTo(negative, out);
}

double CConfiguration::ParseDistance(QString text) const {
  double value = 0.0;
  // With a feet or inch mark the evaluator answers in inches, whatever the
  // display unit; a fraction beside the marks is read the same way. The dash
  // after a feet mark joins feet and inches as the length texts write them
  // (5'-3 1/4"), where the evaluator would subtract.
  if (text.indexOf(QLatin1Char('\'')) >= 1 || text.indexOf(QLatin1Char('"')) >= 1) {
    static const QRegularExpression kJoiner(QStringLiteral("'\\s*-"));
    text.replace(kJoiner, QStringLiteral("' "));
    return EvaluateValueText(text, value) ? value : 0.0;
  }

  const double factor = LengthSuffixFactor(text);
  if (!EvaluateValueText(text, value))
    return 0.0;
  if (std::fabs(factor - 1.0) < 0.0001)
    return UnitsToInches(value);
  return UnitsToInches(InchesToUnits(value * factor));
}

double CConfiguration::ParseDistanceText(const QString& text) const { return ParseDistance(text); }

// --- Free functions on the run's configuration

double InchesToUnits(double inches) { return GetConfiguration()->InchesToUnits(inches); }

double UnitsToInches(double units) { return GetConfiguration()->UnitsToInches(units); }

double GetUnitScale() { return GetConfiguration()->GetUnitScale(); }

bool IsMetricUnit() { return GetConfiguration()->IsMetricUnit(); }

QString UnitSuffix(int force) { return GetConfiguration()->UnitSuffix(force); }

QString FormatDistance(double inches, int places, bool trim, bool blank) {
  return GetConfiguration()->FormatDistance(inches, places, trim, blank);
}

QString FormatDistanceAs(double inches, int places, bool trim, bool blank, bool showUnits, bool decimalMode) {
  return GetConfiguration()->FormatDistanceAs(inches, places, trim, blank, showUnits, decimalMode);
}

int FormatDistanceChars(double inches, int places, bool decimalMode, std::span<char16_t> out) {
  return GetConfiguration()->FormatDistanceChars(inches, places, decimalMode, out);
}

double ParseDistance(const QString& text) {
  return GetConfiguration()->ParseDistance(text);
}

double AreaInchesToUnits(double squareInches) { return InchesToUnits(InchesToUnits(squareInches)); }

CFPoint PointInchesToUnits(const CFPoint& point) {
  return CFPoint(InchesToUnits(point.x), InchesToUnits(point.y));
}

QString DistanceToTextPrec(double inches, int places, bool showUnits) {
  const CConfiguration& configuration = *GetConfiguration();
  return configuration.FormatDistanceAs(inches, places, false, false, showUnits, configuration.DecimalMode != 0);
}

int DistanceToCharsPrec(double inches, int places, std::span<char16_t> out) {
  const CConfiguration& configuration = *GetConfiguration();
  return configuration.FormatDistanceChars(inches, places, configuration.DecimalMode != 0, out);
}

int DecimalLengthChars(double length, std::span<char16_t> out) {
  const CConfiguration& configuration = *GetConfiguration();
  return configuration.FormatDistanceChars(length, configuration.DecimalValue, true, out);
}

QString DistanceToText(double inches, bool showUnits) {
  return DistanceToTextPrec(inches, GetConfiguration()->DecimalValue, showUnits);
}

QString DistanceToTextMacroPrec(double inches, bool showUnits) {
  const CConfiguration& configuration = *GetConfiguration();
  return DistanceToTextPrec(inches, std::max(configuration.DecimalValue, configuration.MacroDecimalValue), showUnits);
}

QString FormatDistanceNoScale(double inches, bool showUnits, int feetInchThreshold) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<double> scale(&configuration.UnitScale);
  CTemp::Saver<int> units(&configuration.ShowUnits);
  struct ThresholdOff {
    int& threshold;
    ~ThresholdOff() { threshold = 0; }
  } thresholdOff{configuration.FeetInchThreshold};
  configuration.UnitScale = 1.0;
  configuration.ShowUnits = showUnits ? 1 : 0;
  configuration.FeetInchThreshold = feetInchThreshold;
  return configuration.FormatDistance(inches, configuration.DecimalValue, false, false);
}

QString PaperLengthToText(double inches) {
  CConfiguration& configuration = *GetConfiguration();
  const int paperUnit = configuration.IsMetricUnit() ? kMM : kInch;
  CTemp::Saver<int> unit(&configuration.Unit);
  CTemp::Saver<int> decimal(&configuration.DecimalMode);
  CTemp::Saver<int> units(&configuration.ShowUnits);
  // A sheet's size is a physical length: the drawing's unit scale stays out.
  CTemp::Saver<double> scale(&configuration.UnitScale);
  configuration.Unit = paperUnit;
  configuration.DecimalMode = 1;
  configuration.ShowUnits = 1;
  configuration.UnitScale = 1.0;
  return configuration.FormatDistance(inches, 2, false, false);
}

QString DisplayValueToText(double value, bool showUnits) {
  CConfiguration& configuration = *GetConfiguration();
  QString text;
  {
    CTemp::Saver<int> unit(&configuration.Unit);
    CTemp::Saver<int> units(&configuration.ShowUnits);
    configuration.Unit = kInch;
    configuration.ShowUnits = 0;
    text = configuration.FormatDistance(value, configuration.DecimalValue, false, false);
  }
  if (showUnits)
    text += configuration.UnitSuffix(0);
  return text;
}

namespace {

// Feet and inches have no square or cubic form: such values are written in
// feet. The field is held directly, so the unit setter's side effects (macro
// values, the dimension unit, the modified mark) stay out.
QString InFeetText(double value, bool showUnits) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<int> unit(&configuration.Unit);
  configuration.Unit = kFeet;
  return DistanceToText(value, showUnits);
}

}  // namespace

// Each routine applies all but the last linear factor; DistanceToText applies
// that one, so metric areas pass the unit scale twice and volumes once.
QString AreaToText(double squareInches, bool showUnits) {
  switch (GetConfiguration()->Unit) {
    case kFeet:
      return DistanceToText(squareInches / 12.0, showUnits);
    case kMM:
    case kCM:
    case kMeter:
      return DistanceToText(InchesToUnits(squareInches), showUnits);
    case kFeetInch:
      return InFeetText(squareInches / 12.0, showUnits);
    default:
      return DistanceToText(squareInches, showUnits);
  }
}

QString VolumeToText(double cubicInches, bool showUnits) {
  switch (GetConfiguration()->Unit) {
    case kFeet:
      return DistanceToText(cubicInches / 144.0, showUnits);
    case kMM:
      return DistanceToText(cubicInches * 645.16, showUnits);
    case kCM:
      return DistanceToText(cubicInches * 6.4516, showUnits);
    case kMeter:
      return DistanceToText(cubicInches * 0.00064516, showUnits);
    case kFeetInch:
      return InFeetText(cubicInches / 144.0, showUnits);
    default:
      return DistanceToText(cubicInches, showUnits);
  }
}

bool IsSurveyAddonVisible() { return GetShowSurveyCommands() != 0; }
