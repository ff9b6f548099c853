// Readers of typed values and points that need no running command.
#include "drawing/EntryTexts.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "util/NumberText.h"

#include <QStringList>

#include <cmath>

namespace {

// Turns typed text into distances, angles and points, leaving formulas and units to the value
// parsers. Polar text is split first; its distance then goes through ReadDistanceField and its
// angle through ReadAngleField, which tries the degree-minute-second forms before a formula.
// Coordinate lists and x,y,z texts use the same distance reader, so one zero test covers them all.
// Angles with a quadrant code depend on the shared settings, while the ddd.mmss switch kept here
// reaches the parser only through AngleEntryMode.
constexpr QChar kGrave = QChar(96);
constexpr QChar kDegree = QChar(0xB0);

bool g_dddmmssSetting = false;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// "-1" to "-7" at the end of a text longer than the suffix.
bool HasQuadrantSuffix(const QString& text) {
  // "5-1" therefore counts as 5 with quadrant code -1, not as a subtraction, while "45-8" has no
  // suffix and stays arithmetic.
  if (text.size() < 3 || text.at(text.size() - 2) != QLatin1Char('-'))
    return false;
  const QChar digit = text.back();
  return digit >= QLatin1Char('1') && digit <= QLatin1Char('7');
}

bool HasArithmetic(const QString& text) {
  // The first character is left out so that the sign of "-45" is not taken for a subtraction.
  const QString rest = text.mid(1);
  if (text.contains(QLatin1String("**")))
    return false;
  return rest.contains(QLatin1Char('+')) || rest.contains(QLatin1Char('-')) ||
         rest.contains(QLatin1Char('/')) || rest.contains(QLatin1Char('*'));
}

// Minutes or seconds of a ddd.mmss text: "" gives "00", "3" gives "30".
QString PadTwo(const QString& digits) {
  if (digits.isEmpty())
    return QStringLiteral("00");
  if (digits.size() == 1)
    return digits + QLatin1Char('0');
  return digits;
}

// The text is checked as well because "-0:30:00" has a degrees part of minus zero, which is not
// below 0.0; its sign would be lost and the angle read as +0.5.
bool IsNegativeText(const QString& text, double degreesPart) {
  return degreesPart < 0.0 || text.startsWith(QLatin1Char('-'));
}

}  // namespace

bool IsAcceptedValueText(const QString& text, double value) {
  if (!std::isfinite(value))
    return false;
  // A zero value does not tell a typed zero from a text that merely came out as zero, so in that
  // case the text itself has to be a number.
  if (value != 0.0 || text.contains(QLatin1Char('$')))
    return true;
  return IsNumber(text.trimmed());
}

bool ReadDistanceField(const QString& field, double& value) {
  const double read = ParseDistance(field);
  if (!IsAcceptedValueText(field, read))
    return false;
  value = read;
  return true;
}

bool GetDddMmssEntrySetting() { return g_dddmmssSetting; }
void SetDddMmssEntrySetting(bool on) { g_dddmmssSetting = on; }

void EvaluateAngleExpression(QString& text) {
  QString suffix;
  // The suffix comes off first because its minus would otherwise count as arithmetic: "45.3015-1"
  // would be evaluated as a difference.
  if (HasQuadrantSuffix(text)) {
    suffix = text.right(2);
    text.chop(2);
  }
  if (HasArithmetic(text)) {
    Settings& configuration = *GetSettingValues();
    CTemp::Saver<int> places(&configuration.DecimalValue);
    // The result is read again as ddd.mmss, where minutes and seconds take up four decimals.
    configuration.DecimalValue = 4;
    // Evaluates a copy, so a text the evaluator refuses goes on as typed.
    QString evaluated = text;
    double value = 0.0;
    if (EvaluateValueText(evaluated, value))
      text = evaluated;
  }
  text += suffix;
}

QString DmsWarningText(const QString& text) {
  return QStringLiteral("Warning: <%1> not in a ddd.mmss format. Decimal CAD angle assumed.").arg(text);
}

DmsAnswer ParseDmsAngleText(QString text, double& degrees, const AngleEntryMode& mode) {
  if (mode.dddmmss) {
    EvaluateAngleExpression(text);
    // A text with two or more points, such as "45.30.15", skips this rewriting and is read by the
    // dotted branch below.
    if (text.count(QLatin1Char('.')) == 1) {
      const qsizetype point = text.indexOf(QLatin1Char('.'));
      const QString whole = text.left(point);
      QString rest = text.mid(point + 1);
      QString suffix;
      const qsizetype dash = rest.indexOf(QLatin1Char('-'));
      if (dash >= 0) {
        suffix = rest.mid(dash);
        rest.truncate(dash);
      }
      if (IsDigits(rest) || rest.isEmpty()) {
        // With the configured setting off, only four or five digits count as mmss. With it on, any
        // length is padded: "45.3" becomes "45:30:00".
        if (rest.size() != 4 && rest.size() != 5 && !mode.dddmmssSetting)
          return rest.size() == 2 || rest.size() == 3 ? DmsAnswer::warnNotDms : DmsAnswer::notRead;
        text = QStringLiteral("%1:%2:%3").arg(whole, PadTwo(rest.mid(0, 2)), PadTwo(rest.mid(2, 2)));
        // Digits past the fourth are a fraction of the seconds: "45.30155" becomes "45:30:15.5".
        if (rest.size() > 4)
          text += QLatin1Char('.') + rest.mid(4);
        text += suffix;
      }
    }
  }

  // Rewrites 45°30'15" as 45:30:15 so that the colon branch can read it.
  if (text.contains(kDegree)) {
    text.replace(kDegree, QLatin1Char(':'));
    text.replace(QLatin1Char('\''), QLatin1Char(':'));
    text.remove(QLatin1Char('"'));
  }

  if (!text.contains(QLatin1Char(':'))) {
    // A plain decimal such as "45.5" has only two parts and is left to the caller.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
      return DmsAnswer::notRead;
    for (const QString& part : parts)
      if (!IsNumber(part.trimmed()))
        return DmsAnswer::notRead;
    const double d = ToDouble(parts[0]);
    // Adds up magnitudes and applies the sign last, so that minutes and seconds extend a negative
    // angle: "-45.30.15" is -(45 + 0.5 + 0.00417), about -45.50417.
    double value = std::fabs(d) + std::fabs(ToDouble(parts[1])) / 60.0 + std::fabs(ToDouble(parts[2])) / 3600.0;
    if (parts.size() > 3)
      value += std::fabs(ToDouble(parts[3])) / 36000.0;
    degrees = IsNegativeText(text, d) ? -value : value;
    return DmsAnswer::read;
  }

  text = text.trimmed();
  QString quadrant;
  if (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char('-')) {
    quadrant = text.right(2);
    text.chop(2);
  }
  // Missing or empty parts are allowed, so "45:30" needs no seconds.
  const QStringList parts = text.split(QLatin1Char(':'));
  // Words between the colons are no angle; the caller's formula decides.
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty() && !IsNumber(part.trimmed()))
      return DmsAnswer::notRead;
  const double d = ToDouble(parts.value(0));
  double value = std::fabs(ToDouble(parts.value(1))) / 60.0 + std::fabs(d) + std::fabs(ToDouble(parts.value(2))) / 3600.0;
  if (IsNegativeText(text, d))
    value = -value;
  // Codes -6 and -7 are dropped and the angle stays as typed; the other codes give an angle in the
  // drawing's system, turned back from radians to degrees.
  if (!quadrant.isEmpty() && quadrant != QLatin1String("-6") && quadrant != QLatin1String("-7"))
    value = ConvertQuadrantAngle(quadrant, value) * 180.0 / kPi;
  degrees = value;
  return DmsAnswer::read;
}

double ConvertQuadrantAngle(const QString& quadrant, double degrees) {
  const Settings& configuration = *GetSettingValues();
  const QString q = quadrant.trimmed().toUpper();
  double radians = 0.0;
  // Takes off a quarter turn that a base angle of pi/2 puts back: "NE" 45.5 gives 90 - 45.5 - 90 =
  // -45.5 degrees, and 44.5 once that base is added.
  auto fromBearing = [](double turned) { return Radians(turned) - kPi / 2.0; };
  if (q == QLatin1String("NE") || q == QLatin1String("-1"))
    radians = fromBearing(90.0 - degrees);
  else if (q == QLatin1String("NW") || q == QLatin1String("-4"))
    radians = fromBearing(degrees + 90.0);
  else if (q == QLatin1String("SE") || q == QLatin1String("-2"))
    radians = fromBearing(degrees + 270.0);
  else if (q == QLatin1String("SW") || q == QLatin1String("-3"))
    radians = fromBearing(270.0 - degrees);
  else
    radians = configuration.AngleDirectionCCW ? Radians(degrees) : -Radians(degrees);
  radians += configuration.BearingBaseAngle;
  // With a base angle of 0 the same -45.5 degrees becomes 314.5.
  if (radians < 0.0)
    radians += 2.0 * kPi;
  else if (radians >= 2.0 * kPi)
    radians -= 2.0 * kPi;
  return radians;
}

int SplitPolarText(const QString& text, QString& distance, QString& angle) {
  if (!text.contains(QLatin1Char('<')) && !text.contains(kGrave))
    return 0;
  const bool comma = text.contains(QLatin1Char(','));
  QChar separator = QLatin1Char(',');
  int answer = 1;
  // The search starts at 1 because a leading grave only marks the angle; one further on separates
  // the two parts.
  if (text.indexOf(kGrave, 1) >= 1) {
    separator = kGrave;
  } else if ((text.startsWith(QLatin1Char('<')) || text.startsWith(kGrave)) && !comma) {
    separator = text.at(0);
    answer = 2;
  } else if (text.contains(QLatin1Char('<')) && !comma) {
    separator = QLatin1Char('<');
  }
  const qsizetype at = text.indexOf(separator, separator == kGrave && answer == 1 ? 1 : 0);
  QString first = text.left(at);
  QString second = text.mid(at + 1);
  // The part that carries the mark is the angle, whichever side it was typed on: "<45,10" and
  // "10,<45" both give distance 10 and angle 45.
  if (first.contains(QLatin1Char('<')) || first.contains(kGrave))
    std::swap(first, second);
  second.remove(QLatin1Char('<'));
  second.remove(kGrave);
  distance = first.trimmed();
  angle = second.trimmed();
  if (distance == QLatin1String("@"))
    return 2;
  return answer;
}

bool ReadAngleField(const QString& text, double& degrees, const AngleEntryMode& mode) {
  double value = 0.0;
  if (ParseDmsAngleText(text, value, mode) == DmsAnswer::read) {
    if (!std::isfinite(value))
      return false;
    degrees = value;
    return true;
  }
  // The formula runs on a copy because the zero test below has to see the text as typed. A
  // warnNotDms answer also ends up here and is read as a decimal angle.
  QString evaluated = text;
  if (!EvaluateValueText(evaluated, value) || !IsAcceptedValueText(text, value))
    return false;
  degrees = value;
  return true;
}

int ParseDistanceAngleText(const QString& text, CFPoint& out, const AngleEntryMode& mode) {
  QString distanceText;
  QString angleText;
  const int split = SplitPolarText(text, distanceText, angleText);
  if (split != 1)
    return split;
  double distance = 0.0;
  double degrees = 0.0;
  if (!ReadDistanceField(distanceText, distance) || !ReadAngleField(angleText, degrees, mode))
    return -1;
  // The result is a distance and an angle, not a position: "10<45" gives (10, 45), in the units
  // PolarPoint takes.
  out = CFPoint(distance, degrees);
  return 1;
}

CFPoint PolarPoint(const CFPoint& base, double distance, double degrees) {
  const double radians = Radians(degrees);
  return CFPoint(base.x + distance * std::cos(radians), base.y + distance * std::sin(radians));
}

// Only the direction of toward matters, not how far away it is: from (0,0) toward (3,4) a distance
// of 10 gives (6,8).
CFPoint DirectDistancePoint(const CFPoint& last, const CFPoint& toward, double distance) {
  const double dx = toward.x - last.x;
  const double dy = toward.y - last.y;
  const double angle = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dy, dx);
  return CFPoint(last.x + distance * std::cos(angle), last.y + distance * std::sin(angle));
}

CoordinateList ParseCoordinateListText(const QString& text, std::vector<CFPoint>& points) {
  std::vector<double> values;
  for (const QString& field : text.split(QLatin1Char(','))) {
    // A skipped field does not hold its place, so "1,,2" is the pair (1,2).
    if (field.trimmed().isEmpty())
      continue;
    double value = 0.0;
    if (!ReadDistanceField(field, value))
      return CoordinateList::refused;
    values.push_back(value);
  }
  if (values.empty())
    return CoordinateList::refused;
  // Points are appended, and only after each field has been read, so a refused list leaves the
  // vector as it was. "1,2,3" adds (1,2) and then (3,0) as leftOver.
  for (size_t i = 0; i + 1 < values.size(); i += 2)
    points.emplace_back(values[i], values[i + 1]);
  if (values.size() % 2 == 0)
    return CoordinateList::pairs;
  points.emplace_back(values.back(), 0.0);
  return values.size() == 1 ? CoordinateList::loneX : CoordinateList::leftOver;
}

bool ParseRelativeCoordinatesText(const QString& text, CFPoint& offset) {
  if (!text.startsWith(QLatin1Char('@')))
    return false;
  std::vector<CFPoint> points;
  // The pairs answer guarantees at least one point for front(); "@5" is a lone x and fails here.
  if (ParseCoordinateListText(text.mid(1), points) != CoordinateList::pairs)
    return false;
  offset = points.front();
  return true;
}

bool ParseXYZText(const QString& text, Point3D& point) {
  // Unlike in the coordinate list, empty fields count here: "1,,3" has three fields, and the empty
  // one must pass the distance reader too.
  const QStringList fields = text.split(QLatin1Char(','));
  if (fields.size() != 3)
    return false;
  double values[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!ReadDistanceField(fields[i], values[i]))
      return false;
  point = MakePoint3D(values[0], values[1], values[2]);
  return true;
}
