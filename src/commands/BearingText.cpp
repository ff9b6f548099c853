// Reading survey bearings and turned angles.
#include "commands/BearingText.h"

#include "commands/CCommand.h"
#include "commands/CommandRoutines.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "drawing/EntryTexts.h"
#include "geometry/GeomConstants.h"
#include "util/NumberText.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kChain = QStringLiteral("**");

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The code "-N" at or after position 1, or -1. A dash and digit that go on
// with more digits or a point ("-30" of "45-30-15") are no code.
qsizetype FindCode(const QString& text, QChar digit) {
  const QString code = QStringLiteral("-") + digit;
  for (qsizetype at = text.indexOf(code, 1); at >= 0; at = text.indexOf(code, at + 1)) {
    // The end of the text counts as a blank, so a code standing last is found too.
    const QChar next = at + 2 < text.size() ? text.at(at + 2) : QChar(u' ');
    if (!IsDigit(next) && next != u'.')
      return at;
  }
  return -1;
}

// A distance field, converted when it starts with "C"; read says whether the
// field held a length (an empty or unreadable field reads as 0).
double ReadBearingDistance(QString text, bool* read = nullptr) {
  text = text.trimmed();
  if (read != nullptr)
    *read = false;
  if (text.isEmpty())
    return 0.0;
  const bool convert = StripChainPrefix(text);
  text = text.trimmed();
  const double distance = ParseDistance(text);
  // ParseDistance gives 0 for a real zero and for unreadable text alike. A zero therefore counts
  // as read only if the text also evaluates to 0, as "0" does.
  if (read != nullptr) {
    QString copy = text;
    double zero = 1.0;
    *read = !text.isEmpty() && (distance != 0.0 || (EvaluateValueText(copy, zero) && zero == 0.0));
  }
  return convert ? ApplyBearingConversion(distance) : distance;
}

// The angle field is a degrees-minutes-seconds form or an expression that
// evaluates (ParseAngleText takes any other text as 0).
bool AngleFieldReads(const QString& text) {
  AngleEntryMode mode;
  mode.dddmmss = true;
  mode.dddmmssSetting = GetDddMmssEntrySetting();
  double value = 0.0;
  if (ParseDmsAngleText(text.trimmed(), value, mode) == DmsAnswer::read)
    return true;
  QString expression = text.trimmed();
  return !expression.isEmpty() && EvaluateValueText(expression, value) && std::isfinite(value);
}

// The direction is in radians, counter-clockwise from the x axis.
CFPoint Polar(const CFPoint& from, double distance, double radians) {
  return CFPoint(from.x + distance * std::cos(radians), from.y + distance * std::sin(radians));
}

}  // namespace

bool IsBearingStart(const QString& text) {
  if (text.size() <= 2)
    return false;
  const QChar first = text.front().toUpper();
  return first == u'N' || first == u'S';
}

bool IsMetricUnitText(const QString& text) {
  QString t = text;
  while (t.endsWith(u' '))
    t.chop(1);
  t = t.toLower();
  return t.endsWith(QLatin1String("mm")) || t.endsWith(QLatin1String("cm")) ||
         t.endsWith(QLatin1String("km")) || t.endsWith(u'm');
}

// Removes only the letter and keeps the blanks before it: " c100" becomes " 100". The text is
// unchanged when the result is false.
bool StripChainPrefix(QString& text) {
  qsizetype at = 0;
  while (at < text.size() && text.at(at) == u' ')
    ++at;
  if (at >= text.size() || text.at(at).toUpper() != u'C')
    return false;
  text.remove(at, 1);
  return true;
}

// "45.30-3" gives the suffix "-3" and leaves "45.30". On false neither string is changed.
bool SplitQuadrantSuffix(QString& suffix, QString& text) {
  if (text.size() < 2)
    return false;
  const QChar digit = text.back();
  if (text.at(text.size() - 2) != u'-' || digit < u'1' || digit > u'7')
    return false;
  suffix = text.right(2);
  text.chop(2);
  return true;
}

double ApplyBearingConversion(double value) {
  const double factor = GetSettingValues()->BearingConversionFactor;
  return factor != 1.0 ? value * factor : value;
}

// Two non-blank parts around "**", as in "12**15". With the survey commands hidden nothing counts
// as a pair.
bool IsPointPairText(const QString& text) {
  if (!GetShowSurveyCommands())
    return false;
  const qsizetype at = text.indexOf(kChain);
  return at > 0 && !text.mid(at + 2).trimmed().isEmpty() && !text.left(at).trimmed().isEmpty();
}

// Cuts arithmetic off the last point number: "5**8+90" gives the chain "5**8" and the arithmetic
// "+90". A last part that is a number as a whole stays uncut.
void SplitPointNumberText(const QString& text, QString& chain, QString& arithmetic) {
  QStringList parts = text.split(kChain);
  arithmetic.clear();
  QString& last = parts.last();
  if (!IsNumber(last.trimmed())) {
    // Starts at the second character, so a leading sign stays with the number.
    for (qsizetype i = 1; i < last.size(); ++i) {
      const QChar c = last.at(i);
      if (c == u'+' || c == u'-' || c == u'/' || c == u'*') {
        arithmetic = last.mid(i);
        last.truncate(i);
        break;
      }
    }
  }
  chain = parts.join(kChain);
}

bool LooksLikeBearing(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    return false;
  // Text that starts with neither a digit nor a minus sign, such as "N45E", is taken for a bearing
  // without a look at the rest.
  if (!IsDigit(t.front()) && t.front() != u'-')
    return true;
  if (IsPointPairText(t))
    return true;
  // Comes before the search for codes, so that a plain number never counts as a bearing.
  if (IsNumber(t))
    return false;
  for (const QChar code : {u'1', u'2', u'3', u'4', u'6', u'7'}) {
    if (FindCode(t, code) >= 1)
      return true;
  }
  // Written as an angle: degrees, minutes and seconds.
  return !IsBearingAngleText(t, GetDddMmssEntrySetting() ? 1 : 0);
}

bool HasTrailingNumber(const QString& text) {
  if (!LooksLikeBearing(text))
    return false;
  const QString upper = text.trimmed().toUpper();
  // The number is looked for behind the last E, W or blank: "N45.3E100" leaves "100", while
  // "N45.3E" leaves nothing and gives false. A trailing zero counts as no number.
  const qsizetype at = std::max({upper.lastIndexOf(u'E'), upper.lastIndexOf(u'W'), upper.lastIndexOf(u' ')});
  const QString tail = upper.mid(at + 1).trimmed();
  bool ok = false;
  const double value = tail.toDouble(&ok);
  return ok && value != 0.0;
}

// Rewrites the short codes as a bearing in letters. The two flags are only ever set here, never
// cleared, so the caller starts them at false.
void ExtractQuadrantCodes(QString& text, bool& counterClockwise, bool& clockwise) {
  struct Quadrant {
    QChar code, front, back;
  };
  static constexpr Quadrant kQuadrants[] = {
      {u'1', u'N', u'E'}, {u'2', u'S', u'E'}, {u'3', u'S', u'W'}, {u'4', u'N', u'W'}};
  for (const Quadrant& q : kQuadrants) {
    const qsizetype at = FindCode(text, q.code);
    if (at >= 1) {
      // "45.3-1 100" becomes "N45.3E 100". Only the first quadrant code that matches is used.
      text = q.front + text.left(at) + q.back + text.mid(at + 2);
      break;
    }
  }
  if (const qsizetype at = FindCode(text, u'6'); at >= 1) {
    // A blank takes the place of the code, so the angle and a distance written right behind it
    // stay apart.
    text.replace(at, 2, u' ');
    clockwise = true;
  }
  if (const qsizetype at = FindCode(text, u'7'); at >= 1) {
    text.replace(at, 2, u' ');
    counterClockwise = true;
  }
  // "NE45.3 100" -> "N45.3E 100"
  const QString head = text.left(2);
  // The length test stands first because front and back may not be called on an empty string.
  if (text.size() > 2 && (head.front() == u'N' || head.front() == u'S') &&
      (head.back() == u'E' || head.back() == u'W')) {
    QString rest = text.mid(2).trimmed();
    const qsizetype blank = rest.indexOf(u' ');
    const QString angle = blank < 0 ? rest : rest.left(blank);
    const QString distance = blank < 0 ? QString() : rest.mid(blank);
    text = head.front() + angle + head.back() + distance;
  }
}

// Counter-clockwise wins if both flags are set; with neither, the AngleDirectionCCW setting
// decides. From reference 0, 90 degrees clockwise gives -pi/2, which comes out as 3 pi/2. One full
// turn at most is added or taken off.
double ApplyAngleDirection(double reference, bool clockwise, bool counterClockwise, double degrees) {
  double a = degrees;
  if (!counterClockwise && (clockwise || !GetSettingValues()->AngleDirectionCCW))
    a = -a;
  double radians = reference + a * kPi / 180.0;
  if (radians < 0.0)
    radians += 2.0 * kPi;
  else if (radians > 2.0 * kPi)
    radians -= 2.0 * kPi;
  return radians;
}

bool ParseAngleText(const QString& text, double& degrees) {
  // Bearing angles are degrees and minutes: "45.3000" is 45 degrees 30 minutes.
  AngleEntryMode mode;
  mode.dddmmss = true;
  mode.dddmmssSetting = GetDddMmssEntrySetting();
  double value = 0.0;
  if (ParseDmsAngleText(text.trimmed(), value, mode) == DmsAnswer::read) {
    degrees = value;
    return true;
  }
  // Both ways out return true, so the result does not tell whether the text was readable;
  // AngleFieldReads answers that.
  QString expression = text.trimmed();
  degrees = EvaluateExpressionText(expression);
  return true;
}

// Carries full seconds and minutes over in a packed degrees.minutes-seconds value: 45.5960 becomes
// 46.0000. The sign is set aside first, so that the rounding down works alike on both sides of
// zero.
double RoundDmsValue(double value) {
  const bool negative = value < 0.0;
  const double v = std::fabs(value);
  double degrees = std::floor(v);
  const double minutesAndSeconds = (v - degrees) * 100.0;
  // The small addition guards against binary fractions: 45.30 leaves 29.9999... minutes, which
  // would otherwise be cut to 29.
  double minutes = std::floor(minutesAndSeconds + 1e-9);
  double seconds = (minutesAndSeconds - minutes) * 100.0 + 0.00001;
  if (seconds >= 60.0) {
    seconds -= 60.0;
    minutes += 1.0;
  }
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += 1.0;
  }
  if (degrees >= 360.0)
    degrees -= 360.0;
  // "%d.%02d" and the seconds with their hundredths behind the two whole digits.
  const double rebuilt = degrees + minutes / 100.0 + std::floor(seconds * 100.0) / 1e6;
  return negative ? -rebuilt : rebuilt;
}

// point comes in as the start and goes out as the end of the line. On false both point and radians
// are untouched. An unreadable distance still gives true with a length of 0, which only fieldsRead
// reveals.
bool ParseBearingDistance(const QString& text, CFPoint& point, double& radians, bool* fieldsRead) {
  if (fieldsRead != nullptr)
    *fieldsRead = false;
  QString t = text.trimmed().toUpper();
  if (t.isEmpty())
    return false;
  bool counterClockwise = false;
  bool clockwise = false;
  // Runs before the split, so that "45.3-1 100" reaches it as a bearing in letters. The capitals
  // made above are what its tests compare with.
  ExtractQuadrantCodes(t, counterClockwise, clockwise);

  QString quadrant, angle, rest;
  if (SplitBearingText(t, quadrant, angle, rest)) {
    // Dashes are no separators of degrees, minutes and seconds: "N45-30-15E"
    // would otherwise be read as the arithmetic 45 - 30 - 15.
    if (angle.indexOf(u'-', 1) >= 0)
      return false;
    double degrees = 0.0;
    if (!ParseAngleText(angle, degrees))
      return false;
    radians = ConvertQuadrantAngle(quadrant, degrees);
    bool distanceRead = false;
    point = Polar(point, ReadBearingDistance(rest, &distanceRead), radians);
    if (fieldsRead != nullptr)
      *fieldsRead = distanceRead && AngleFieldReads(angle);
    return true;
  }

  // A turned angle from the reference direction, then the distance.
  const Settings& configuration = *GetSettingValues();
  t = t.toLower();
  const bool grads = t.contains(u'g') || configuration.BearingAngleEntry == 1;
  // The "g" turns into the separator as well: "50g100" is read as 50 grads and a distance of 100.
  t.replace(u'g', u' ');
  // A blank is preferred over a comma, and the search skips the first character. With neither
  // there is no distance field, and the text is refused.
  qsizetype split = t.indexOf(u' ', 1);
  if (split < 0)
    split = t.indexOf(u',', 1);
  if (split < 0)
    return false;
  double degrees = 0.0;
  if (!ParseAngleText(t.left(split), degrees))
    return false;
  // 400 grads make 360 degrees, so 50 grads become 45 degrees.
  if (grads)
    degrees *= 0.9;
  // Either setting is used as radians, since ApplyAngleDirection adds the converted angle to it
  // directly.
  const double reference =
      configuration.UseRefAngle ? configuration.BearingReferenceAngle : configuration.BearingBaseAngle;
  radians = ApplyAngleDirection(reference, clockwise, counterClockwise, degrees);
  bool distanceRead = false;
  point = Polar(point, ReadBearingDistance(t.mid(split + 1), &distanceRead), radians);
  if (fieldsRead != nullptr)
    *fieldsRead = distanceRead && AngleFieldReads(t.left(split));
  return true;
}

// ---- The command's readers

int CCommand::GetBearingOrAngleInput(const QString& text, double& degrees) {
  QString value;
  bool substituted = false;
  if (!GetStringValue(text, value, 0, true, substituted))
    return 0;
  if (LooksLikeBearing(value)) {
    // Only the direction is wanted, so the line starts at the origin and its end point is dropped.
    CFPoint point(0.0, 0.0);
    double radians = 0.0;
    if (!ParseBearingDistance(value, point, radians))
      return 0;
    degrees = radians * 180.0 / kPi;
    return 1;
  }
  return GetAngleInput(value, degrees);
}

// Gives 0 and leaves both outputs alone when the text lacks a "-6" or "-7" ending.
int CCommand::GetAngleWithTurnSuffix(const QString& text, double& degrees, bool& counterClockwise) {
  QString t = text;
  while (t.endsWith(u' '))
    t.chop(1);
  if (!t.endsWith(QLatin1String("-6")) && !t.endsWith(QLatin1String("-7")))
    return 0;
  // Read before the ending is cut off: "30-7" sets the flag and passes "30" on. The flag is set
  // even if the angle then fails to read.
  counterClockwise = t.endsWith(QLatin1String("-7"));
  t.chop(2);
  return GetBearingOrAngleInput(t, degrees);
}
