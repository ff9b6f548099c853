// Value texts on the run's configuration and macro processor.
#include "commands/measure/ValueTextHelpers.h"

#include "config/AngleTexts.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "util/FormulaParser.h"

#include <QRegularExpression>

#include <algorithm>

// Formats single values as text and evaluates typed text, on shared settings and a shared formula
// parser. The length, angle and area formatters read the current settings at each call; the
// decimal area and volume ones also switch DecimalMode while they run. In the other direction, the
// parser's error state is cleared before and after each evaluation, so that a failure does not
// carry over to its next user.
QString IntToCString(int value) {
  return QString::asprintf("%d", value);
}

QString DoubleToCString(double value) {
  return QString::asprintf("%f", value);
}

QString DistanceToCString(double inches) {
  const Settings& settings = *GetSettingValues();
  return DistanceToTextMacroPrec(inches, settings.ShowUnits != 0);
}

QString AngleToCString(double radians) {
  return AngleToText(radians * kDegPerRad, GetSettingValues()->ShowUnits != 0);
}

QString AreaToDecimalText(double squareInches, bool showUnits) {
  Settings& settings = *GetSettingValues();
  // The saver puts the old DecimalMode back on return, after the text has been built, so the
  // switch to 1 does not outlast the call.
  CTemp::Saver<int> decimal(&settings.DecimalMode);
  settings.DecimalMode = 1;
  return AreaToText(squareInches, showUnits);
}

QString VolumeToDecimalText(double cubicInches, bool showUnits) {
  Settings& settings = *GetSettingValues();
  CTemp::Saver<int> decimal(&settings.DecimalMode);
  settings.DecimalMode = 1;
  return VolumeToText(cubicInches, showUnits);
}

QString AreaToCString(double squareInches) {
  return AreaToDecimalText(squareInches, GetSettingValues()->ShowUnits != 0);
}

QString BoolToCString(int flag) {
  return flag != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

QString EmptyCString() {
  return {};
}

double EvaluateExpression(const QString& text) {
  CFormulaParser& parser = GetConfigServices().FormulaParser();
  parser.ClearError();
  quint16 errorPosition = 0;
  QString errorText;
  QString resultText;
  const double value = parser.Evaluate(text, errorPosition, errorText, resultText);
  parser.ClearError();
  // A refused text and an expression worth 0 give the same result, so a caller cannot tell them
  // apart.
  return errorPosition == 0 ? value : 0.0;
}

void ExpandMacroVariableText(QString& text) {
  if (text.isEmpty() || text.front() != QLatin1Char('$'))
    return;
  // The string results are texts of their own; the parser would read them as numbers.
  const CMacroProcessor& macro = GetMacroProcessor();
  if (text.compare(QLatin1String("$STR"), Qt::CaseInsensitive) == 0) {
    text = macro.LastString();
    return;
  }
  // "$S(n)" and "$GS(n)", the index an expression without parentheses.
  static const QRegularExpression kStringVariable(QStringLiteral("^\\$(G?)S\\(([^()]*)\\)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
  // "$GS(2+1)" captures "G" and "2+1" and so reads global string 3; "$s(2.9)" has no G and reads
  // string variable 2, as the cast drops the fraction. A refused index counts as 0.
  if (const QRegularExpressionMatch match = kStringVariable.match(text); match.hasMatch()) {
    const int index = int(EvaluateExpression(match.captured(2)));
    text = match.captured(1).isEmpty() ? macro.StringVariable(index) : macro.GlobalString(index);
    return;
  }
  CFormulaParser& parser = GetConfigServices().FormulaParser();
  parser.ClearError();
  quint16 errorPosition = 0;
  QString errorText;
  QString resultText;
  parser.Evaluate(text, errorPosition, errorText, resultText);
  parser.ClearError();
  // On an error the text keeps its "$" form unchanged.
  if (errorPosition == 0)
    text = resultText;
}
