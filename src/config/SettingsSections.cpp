// The dimension, text and hatch sections of the configuration text (also
// written alone as section files), the one-line reader of text settings, and
// the lines that carry layer states and the macro globals.
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"

#include <QScopeGuard>

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Values joined by ',' with every trailing ',' cut.
QString CommaList(const QStringList& values) {
  QString text;
  for (const QString& value : values)
    text += value + QLatin1Char(',');
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

QString PreciseReal(double value) {
  return QString::asprintf("%1.16f", value);
}

// Writes one section of the configuration into a file of its own.
bool SaveSectionFile(const QString& path, CConfiguration& configuration,
                     void (CConfiguration::*section)(QString&, int)) {
  QString text;
  (configuration.*section)(text, 0);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  return WriteTextLines(path, lines, &configuration.LastSaveError);
}

}  // namespace

void CConfiguration::WriteDimensionSettings(QString& out, int /*flag*/) {
  WriteSettingSection(*this, out, SettingSection::Dimensions);
}

void CConfiguration::WriteTextSettings(QString& out, int /*flag*/) {
  CTextSettings& text = TextSettingsRecord;
  WriteSettingSection(*this, out, SettingSection::TextStart);
  // A record without a height has no ratio to write; 1 keeps the text upright.
  const double aspect = text.CharSize.cy != 0.0 ? text.CharSize.cx / text.CharSize.cy : 1.0;
  WriteDoubleValue(out, QStringLiteral("TextAspect"), aspect, QString());
  WriteSettingSection(*this, out, SettingSection::TextRest);
}

void CConfiguration::WriteHatchSettings(QString& out, int /*flag*/) {
  WriteSettingSection(*this, out, SettingSection::Hatch);
}

bool CConfiguration::SaveDimensionSettingsFile(const QString& path, CConfiguration& configuration) {
  return SaveSectionFile(path, configuration, &CConfiguration::WriteDimensionSettings);
}

bool CConfiguration::SaveTextSettingsFile(const QString& path, CConfiguration& configuration) {
  return SaveSectionFile(path, configuration, &CConfiguration::WriteTextSettings);
}

bool CConfiguration::SaveHatchSettingsFile(const QString& path) {
  return SaveSectionFile(path, *this, &CConfiguration::WriteHatchSettings);
}

void ReadTextSettingsLine(const Settings& settings, CTextSettings& record, const QString& line) {
  const QString key = GetDelimitedField(line, QStringLiteral("="), 0).trimmed().toLower();
  const QString value = GetDelimitedField(line, QStringLiteral("="), 1).trimmed();
  const auto angle = [&value] {
    const double degrees = LeadingDecimal(value);
    return degrees < 0.0 || degrees > 361.0 ? 0.0 : degrees / kDegreesPerRadian;
  };
  if (key == QLatin1String("font")) {
    record.SetFontName(value);
  } else if (key == QLatin1String("textangle")) {
    record.Angle = angle();
  } else if (key == QLatin1String("textslant")) {
    record.Slant = angle();
  } else if (key == QLatin1String("textsize")) {
    record.CharSize.cx = record.CharSize.cy = LeadingDecimal(value);
  } else if (key == QLatin1String("textaspect")) {
    const double aspect = LeadingDecimal(value);
    record.Aspect = std::abs(aspect - -88888.0) < 1.0 ? 1.0 : aspect;
  } else if (key == QLatin1String("textjust")) {
    if (!value.isEmpty())
      record.Justification = static_cast<char>(value[0].toUpper().toLatin1());
  } else if (key == QLatin1String("textproportional")) {
    record.Proportional = ParseCfgBool(value);
  } else if (key == QLatin1String("textfilled")) {
    record.Filled = ParseCfgBool(value);
  } else if (key == QLatin1String("textbold")) {
    record.Bold = ParseCfgBool(value);
  } else if (key == QLatin1String("textunderline")) {
    record.Underline = ParseCfgBool(value);
  } else if (key == QLatin1String("textblotout")) {
    record.BlotOut = ParseCfgBool(value);
  } else if (key == QLatin1String("textwordwrap")) {
    record.WordWrap = ParseCfgBool(value);
  } else if (key == QLatin1String("textbtwnspace")) {
    record.CharSpacing = LeadingDecimal(value);
  } else if (key == QLatin1String("textlinespace")) {
    record.LineSpacing = LeadingDecimal(value);
  } else if (key == QLatin1String("textblotoutcolor")) {
    record.BlotOutColor = ToInteger(value);
  } else if (key == QLatin1String("textcolor")) {
    record.ColorIndex = LeadingInteger(value);
  } else if (key == QLatin1String("textlayer")) {
    AssignUnlockedLayer(&record.Layer, LeadingInteger(value));
    if (settings.UseCurrentLayerForText)
      AssignUnlockedLayer(&record.Layer, settings.CurrentLayer);
  }
}

void CConfiguration::WriteLayerStatus(QString& out) {
  LayerTableAccess* table = GetConfigServices().TabLayerTable(0);
  if (!table)
    return;
  // The layer table answers the protected test only while this is on.
  const int activate = ActivateProtectedLayers;
  ActivateProtectedLayers = 1;
  const auto restore = qScopeGuard([this, activate] { ActivateProtectedLayers = activate; });
  QString status;
  LayerFlagsText(status, *table);
  // Built for the line: not reachable by name.
  WriteStringValue(out, QStringLiteral("LayerStatus"), status, QString());
}

void CConfiguration::WriteGlobalDoubles(QString& out) {
  QStringList values;
  for (double value : GetConfigServices().MacroGlobalDoubles())
    values << PreciseReal(value);
  WriteStringValue(out, QStringLiteral("GlobalDoubles"), CommaList(values), QString());
}

void CConfiguration::WriteGlobalPoints(QString& out) {
  QStringList values;
  for (const auto& [x, y] : GetConfigServices().MacroGlobalPoints())
    values << PreciseReal(x) << PreciseReal(y);
  WriteStringValue(out, QStringLiteral("GlobalPoints"), CommaList(values), QString());
}

void CConfiguration::WriteGlobalStrings(QString& out) {
  WriteStringValue(out, QStringLiteral("GlobalStrings"), CommaList(GetConfigServices().MacroGlobalStrings()),
                   QString());
}
