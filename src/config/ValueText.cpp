// State texts, configuration value parsers, number lists, unit marks, the
// evaluation of typed values and the hand-over of values to the macro processor.
#include "config/ValueText.h"

#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "platform/TextFile.h"
#include "util/DateTime.h"
#include "util/DelimitedFields.h"
#include "util/FormulaParser.h"
#include "util/InputState.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"
#include "util/UtilServices.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

namespace {

CommandIdLookupFn g_commandIdLookup = nullptr;

QStringList SplitKeepEmpty(const QString& text) {
  QStringList pieces;
  SplitText(text, QStringLiteral(","), pieces);
  return pieces;
}

}  // namespace

// --- State texts

QString OnOffText(int value) { return value == 1 ? QStringLiteral("ON") : QStringLiteral("off"); }

QString OnOffBlankText(int value) {
  if (value == -1)
    return QString();
  return value != 0 ? QStringLiteral("ON") : QStringLiteral("off");
}

QString OnOffAutoText(int value) {
  if (value == 2)
    return QStringLiteral("Auto");
  return OnOffText(value);
}

QString LayerLabelText(int layer) {
  if (layer == -1 || layer == -2)
    return QStringLiteral("_");
  if (const LayerTableAccess* table = GetConfigServices().CurrentLayerTable())
    return table->LayerLabel(layer);
  return QString::number(layer);
}

QString DescWithCmd(const QString& description, const QString& tag) {
  if (tag.isEmpty())
    return description;
  return description + QStringLiteral("<Cmd:%1>").arg(tag);
}

CommandIdLookupFn SetCommandIdLookup(CommandIdLookupFn lookup) {
  const CommandIdLookupFn previous = g_commandIdLookup;
  g_commandIdLookup = lookup;
  return previous;
}

int CommandIdOfCode(const QString& code) { return g_commandIdLookup ? g_commandIdLookup(code) : 0; }

int CommandIdFromDescription(const QString& description) {
  QString command = TagValue(description, QStringLiteral("<Cmd:"), QStringLiteral(">"));
  if (!command.isEmpty()) {
    command.remove(QLatin1Char('~'));
    command.truncate(2);
    return CommandIdOfCode(command);
  }
  const QString help = TagValue(description, QStringLiteral("<HID:"), QStringLiteral(">"));
  return help.isEmpty() ? 0 : LeadingInteger(help);
}

// --- Lists as text

namespace {

QString CutLastComma(QString text) {
  if (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

}  // namespace

QString IntListText(const int* values, int count) {
  QString text;
  for (int i = 0; i < count; ++i)
    text += QString::asprintf("%d,", values[i]);
  return CutLastComma(text);
}

QString UIntArrayText(const std::vector<unsigned>& values) {
  QString text;
  for (unsigned value : values)
    text += QString::asprintf("%d,", static_cast<int>(value));
  return CutLastComma(text);
}

QString PointListText(const CFPoint* points, int count) {
  QString text;
  for (int i = 0; i < count; ++i)
    text += QStringLiteral("%1,%2,").arg(FormatDouble4(points[i].x), FormatDouble4(points[i].y));
  return CutLastComma(text);
}

QString DoubleListText(const double* values, int count) {
  QString text;
  for (int i = 0; i < count; ++i)
    text += QString::asprintf("%1.7lf", values[i]) + QLatin1Char(',');
  return CutLastComma(text);
}

// --- Parsers

int ParseCfgBool(const QString& value) {
  QString text = value.toLower();
  qsizetype start = 0;
  while (start < text.size() && text[start].isSpace())
    ++start;
  qsizetype end = text.size();
  while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char(';')))
    --end;
  text = text.mid(start, end - start);
  if (text == QStringLiteral("2"))
    return 2;
  if (text == QStringLiteral("true") || text == QStringLiteral("yes") || text == QStringLiteral("1") ||
      text == QStringLiteral("on"))
    return 1;
  return 0;
}

double CConfiguration::ParseCfgAngle(const QString& value) const {
  double degrees = LeadingDecimal(value);
  if (degrees > 361.0 || degrees < 0.0)
    degrees = 0.0;
  return DegToRad(degrees);
}

COLORREF CConfiguration::ParseCfgColor(const QString& value) const { return GetColorRGB(LeadingInteger(value)); }

CFPoint CConfiguration::ParseCfgPoint(const QString& value) const {
  const QStringList pieces = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (pieces.size() != 2)
    return CFPoint();
  return CFPoint(LeadingDecimal(pieces[0]), LeadingDecimal(pieces[1]));
}

int ParseIntList(const QString& text, int* values, int capacity) {
  const QStringList pieces = SplitKeepEmpty(text);
  int count = 0;
  for (; count < capacity && count < pieces.size(); ++count)
    values[count] = LeadingInteger(pieces[count]);
  return count;
}

void ParseUIntList(const QString& text, std::vector<unsigned>& values) {
  for (const QString& piece : SplitKeepEmpty(text))
    values.push_back(static_cast<unsigned>(LeadingInteger(piece)));
}

int ParseDoubleList(const QString& text, double* values, int capacity) {
  const QStringList pieces = SplitKeepEmpty(text);
  int count = 0;
  for (; count < capacity && count < pieces.size(); ++count)
    values[count] = LeadingDecimal(pieces[count]);
  return count;
}

int ParsePointList(const QString& text, CFPoint* points, int capacity) {
  const QStringList pieces = SplitKeepEmpty(text);
  int count = 0;
  for (; count < capacity && 2 * count + 1 < pieces.size(); ++count)
    points[count] = CFPoint(LeadingDecimal(pieces[2 * count]), LeadingDecimal(pieces[2 * count + 1]));
  return count;
}

bool SplitSettingLine(const QString& line, QString& key, QString& value) {
  QString text = line;
  const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
  if (semicolon >= 0)
    text.truncate(semicolon);
  const QStringList pieces = text.split(QLatin1Char('='), Qt::SkipEmptyParts);
  if (pieces.size() != 2)
    return false;
  key = pieces[0].trimmed().toLower();
  value = pieces[1].trimmed();
  return true;
}

QString ValueAfterEquals(const QString& text) {
  const qsizetype equals = text.indexOf(QLatin1Char('='), 1);
  if (equals < 0)
    return text;
  return text.mid(equals + 1).trimmed();
}

// --- Tests

bool IsSetDouble(double value) { return std::fabs(value - -99999.0) >= 1.0; }
bool IsSetInt(int value) { return value != -99999; }
bool IsNonNegative(double value) { return value >= 0.0; }
bool IsNotMinusOne(int value) { return value != -1; }
bool IsEmptyOrSemicolon(const QString& text) { return text.isEmpty() || text == QStringLiteral(";"); }
bool IsNotDashLine(const QString& text) { return text != QStringLiteral("--------"); }

bool ContainsStarSlashOrPoint(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('.'));
}

bool UsesOnlyIGFunctions(const QString& text) {
  QString upper = text.toUpper();
  qsizetype start = 0;
  while (start < upper.size() && (upper[start] == QLatin1Char(' ') || upper[start] == QLatin1Char('(')))
    ++start;
  upper = upper.mid(start);
  for (qsizetype i = 0; i + 1 < upper.size(); ++i) {
    if (upper[i] == QLatin1Char('$') && upper[i + 1] != QLatin1Char('I') && upper[i + 1] != QLatin1Char('G'))
      return false;
  }
  return true;
}

bool IsDimensionType(int typeCode) {
  return typeCode == 8 || typeCode == 9 || typeCode == 10 || typeCode == 11 || typeCode == 23;
}

bool IsTextComponentHatchOrDimension(int typeCode) {
  return typeCode == 17 || typeCode == 7 || typeCode == 15 || IsDimensionType(typeCode);
}

bool IsMetricUnitCode(int unit) { return unit == 3 || unit == 4 || unit == 5; }

bool CConfiguration::IsMetricUnit() const { return IsMetricUnitCode(Unit); }

// --- Units and numbers as text

QString CConfiguration::UnitSuffix(int force) const {
  if (!ShowUnits && !force)
    return QString();
  switch (Unit) {
    case 1:
    case 6:
      return QStringLiteral("\"");
    case 2:
      return QStringLiteral("'");
    case 3:
      return QStringLiteral("mm");
    case 4:
      return QStringLiteral("cm");
    case 5:
      return QStringLiteral("m");
    default:
      return QString();
  }
}

int CConfiguration::UnitFromText(const QString& text) const {
  const QString lower = text.toLower();
  auto holds = [&lower](const QString& mark) { return lower.indexOf(mark, 1) >= 1; };
  const bool feet = holds(QStringLiteral("'"));
  const bool inch = holds(QStringLiteral("\""));
  if (Unit == 2) {
    if (feet)
      return 2;
  } else if (Unit == 6 && (feet || inch)) {
    return 6;
  } else if (feet) {
    return 2;
  }
  if (inch)
    return 1;
  if (holds(QStringLiteral("mm")))
    return 3;
  if (holds(QStringLiteral("cm")))
    return 4;
  if (holds(QStringLiteral("m")))
    return 5;
  return Unit;
}

void StripLengthSuffix(QString& text) {
  QString copy = text.trimmed().toLower();
  if (copy.endsWith(QStringLiteral("mm")) || copy.endsWith(QStringLiteral("cm")) ||
      copy.endsWith(QStringLiteral("km")))
    copy.chop(2);
  else if (copy.endsWith(QLatin1Char('m')) || copy.endsWith(QLatin1Char('a')))
    copy.chop(1);
  text = copy;
}

double LengthSuffixFactor(QString& text) {
  QString copy = TrimRightCopy(text).toLower();
  struct Suffix {
    const char* ending;
    double factor;
  };
  static const Suffix kSuffixes[] = {{"mm", 0.03937007874015748},
                                     {"cm", 0.3937007874015748},
                                     {"km", 39370.07874015748},
                                     {"m", 39.37007874015748},
                                     {"a", 522720.0}};
  for (const Suffix& suffix : kSuffixes) {
    const QString ending = QString::fromLatin1(suffix.ending);
    if (copy.endsWith(ending)) {
      copy.chop(ending.size());
      text = copy;
      return suffix.factor;
    }
  }
  return 1.0;
}

bool HasUnitMark(const QString& text) {
  const bool mark = (text.indexOf(QLatin1Char('\''), 1) >= 1 || text.indexOf(QLatin1Char('"'), 1) >= 1) &&
                    !text.contains(QLatin1Char('/'));
  if (mark)
    return true;
  return text.endsWith(QStringLiteral("mm")) || text.endsWith(QStringLiteral("cm")) ||
         text.endsWith(QStringLiteral("km")) || text.endsWith(QLatin1Char('m'));
}

void RoundInchesToFoot(double& inches, int& feet, int places) {
  const QString written = QString::asprintf("%1.*f", std::abs(places), inches);
  if (ToDouble(written) == 12.0) {
    inches = 0.0;
    feet += 1;
  }
}

void CarryTwelveInches(int& inches, int& feet) {
  if (inches == 12) {
    inches = 0;
    feet += 1;
  }
}

void ZeroTiny(double& value) {
  if (DoublesEqual(value, 0.0, 1e-10))
    value = 0.0;
}

void TrimNumberZeros(QString& text) {
  if (!text.contains(QLatin1Char('.')))
    return;
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.')))
    text += QStringLiteral("00");
}

void CConfiguration::SplitFraction(double value, int& whole, int& numerator, int& denominator,
                                   int& hasFraction) const {
  denominator = FractionalValue;
  // No int holds the whole of a value past this, nor of no number at all.
  constexpr double kLargestWhole = 1e9;
  if (!(std::abs(value) < kLargestWhole))
    value = std::isnan(value) ? 0.0 : std::copysign(kLargestWhole, value);
  whole = static_cast<int>(std::floor(value));
  numerator = static_cast<int>(std::floor((value - whole) * denominator + 0.5000000001));
  while (IsEvenNonZero(numerator) && IsEvenNonZero(denominator)) {
    numerator /= 2;
    denominator /= 2;
  }
  hasFraction = 1;
  if (numerator == 0) {
    hasFraction = 0;
  } else if (std::abs(numerator) == std::abs(denominator)) {
    whole += 1;
    hasFraction = 0;
  }
}

double WrapAngle(double angle) {
  angle = WithoutManyTurns(angle, 2.0 * kPi);
  while (angle < -2.0 * kPi)
    angle += 2.0 * kPi;
  while (angle > 2.0 * kPi)
    angle -= 2.0 * kPi;
  return angle;
}

int YearOf(std::int64_t time) {
  const QDateTime date = QDateTime::fromSecsSinceEpoch(time);
  return date.isValid() ? date.date().year() : 0;
}

int MonthOf(std::int64_t time) {
  const QDateTime date = QDateTime::fromSecsSinceEpoch(time);
  return date.isValid() ? date.date().month() : 0;
}

std::int64_t CurrentTime64() { return QDateTime::currentSecsSinceEpoch(); }

// --- Evaluation

bool EvaluateValueText(QString& text, double& value) {
  const QString typed = text;
  const bool whole = !ContainsStarSlashOrPoint(text) && UsesOnlyIGFunctions(text);
  CFormulaParser& parser = GetConfigServices().FormulaParser();
  parser.ClearError();
  quint16 errorPosition = 0;
  QString errorText;
  QString resultText;
  value = parser.Evaluate(text, errorPosition, errorText, resultText);
  if (errorPosition == 0)
    text = resultText;
  if (IsNumber(typed) && ToDouble(typed) == ToDouble(text) && ToDouble(typed) != 0.0)
    text = typed;
  if (whole) {
    const qsizetype point = text.indexOf(QLatin1Char('.'), 1);
    if (point >= 1 && ToDouble(QStringLiteral("0.") + text.mid(point + 1)) == 0.0)
      text.truncate(point);
  }
  return errorPosition == 0;
}

double EvaluateExpressionText(QString& text) {
  quint16 errorPosition = 0;
  QString errorText;
  QString resultText;
  const double value = GetConfigServices().FormulaParser().Evaluate(text, errorPosition, errorText, resultText);
  text = resultText;
  return value;
}

// --- Macro processor

void SetMacroLastValue(double value) { GetConfigServices().SetMacroLastValue(value); }
void SetMacroLastValueInt(int value) { GetConfigServices().SetMacroLastValue(static_cast<double>(value)); }
void SetMacroLastString(const QString& text) { GetConfigServices().SetMacroLastString(text); }

void SetMacroLastPoint(const CFPoint& point) {
  const CConfiguration* configuration = GetConfiguration();
  GetConfigServices().SetMacroLastPoint(configuration->InchesToUnits(point.x), configuration->InchesToUnits(point.y));
}

void SetMacroIntList(const QString& text) {
  std::vector<unsigned> values;
  ParseUIntList(text, values);
  GetConfigServices().SetMacroIntList(values);
}

void SetMacroStringList(const QString& text) { GetConfigServices().SetMacroStringList(SplitKeepEmpty(text)); }

// --- Messages, logs and files

void BeepUnlessExpert(unsigned beepType) {
  if (!IsMacroExpertMode())
    GetConfigServices().MessageBeep(beepType);
}

void WriteSessionLog(const QString& text) {
  ConfigServices& services = GetConfigServices();
  if (services.CommandProcessorExists())
    services.WriteRunLog(text);
}

void WriteSessionLogAlways(const QString& text) { GetConfigServices().WriteRunLog(text); }

void LogStopwatchStart(const QString& text) { WriteSessionLogAlways(StopwatchText(text, 0)); }

void LogStopwatchStop(const QString& text) { WriteSessionLogAlways(StopwatchText(text, 1)); }

void ShowTitleText(const QString& text) { Q_UNUSED(text); }

bool CheckKeyPressed(int key) {
  RecordedKeyPress press;
  if (!TakeRecordedKeyPress(press))
    return false;
  constexpr int kEscape = 27;
  constexpr int kLetterC = 'C';
  return key == 0 || press.virtualKey == key || (key == kEscape && press.ctrl && press.virtualKey == kLetterC);
}

bool FindKeyInFile(const QString& file, const QString& key, QString& value) {
  QStringList lines;
  if (!ReadTextLines(file, lines))
    return false;
  for (const QString& line : lines) {
    QString lineKey;
    QString lineValue;
    if (ParseKeyValueLine(line, lineKey, lineValue, false) && lineKey.compare(key, Qt::CaseInsensitive) == 0) {
      value = lineValue;
      return true;
    }
  }
  return false;
}

bool ReadFileText(const QString& file, QByteArray& text) {
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly))
    return false;
  text = input.readAll();
  return true;
}
