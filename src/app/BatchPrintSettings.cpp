// The batch print record and its block of a job file.
#include "app/BatchPrintSettings.h"

#include "config/Settings.h"
#include "util/NumberText.h"

#include <QLocale>

#include <array>

namespace {

// Keeps the third state of the three-state fields: Center = 2 is written as "2", while 0 and 1
// become FALSE and TRUE.
QString JobBoolText(int value) {
  if (value == 0)
    return QStringLiteral("FALSE");
  if (value == 1)
    return QStringLiteral("TRUE");
  return QString::number(value);
}

QString JobLine(const char* key, const QString& value) {
  return QString::fromLatin1(key) + QStringLiteral(" = ") + value;
}

// The boolean and three-state fields by their lower-case key.
struct JobFlagField {
  const char* key;
  int CBatchPrintSettings::*field;
};
// The keys must be lower case, because ReadJobFileTab lowers the key of the line before it
// compares. A new flag needs an entry here and a line in JobFileTabLines, or it is written and
// never read back.
constexpr std::array kJobFlagFields{
    JobFlagField{"useoverrideparams", &CBatchPrintSettings::UseOverrideParams},
    JobFlagField{"useprinterdevice", &CBatchPrintSettings::UsePrinterDevice},
    JobFlagField{"useprintersettings", &CBatchPrintSettings::UsePrinterSettings},
    JobFlagField{"usecolormap", &CBatchPrintSettings::UseColorMap},
    JobFlagField{"fit", &CBatchPrintSettings::Fit},
    JobFlagField{"center", &CBatchPrintSettings::Center},
    JobFlagField{"usescale", &CBatchPrintSettings::UseScale},
    JobFlagField{"usescaleasmultiplier", &CBatchPrintSettings::UseScaleAsMultiplier},
    JobFlagField{"uselwm", &CBatchPrintSettings::UseLWM},
    JobFlagField{"usecopies", &CBatchPrintSettings::UseCopies},
    JobFlagField{"printtofile", &CBatchPrintSettings::PrintToFile},
    JobFlagField{"alltoblack", &CBatchPrintSettings::AllToBlack},
    JobFlagField{"rotate90", &CBatchPrintSettings::Rotate90},
};

// Reads with the C locale, so "0.5" means one half whatever decimal sign the user's system has.
// Text that is no number gives 0.
double JobNumber(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  return ok ? value : 0.0;
}

}  // namespace

// "Copies = 3 ; = 1" gives the key "Copies" and the value "3": the text between the two signs is "
// 3 ; ", trimmed to "3 ;" and then cut from the end.
void SplitJobFileLine(const QString& line, QString& key, QString& value) {
  const qsizetype first = line.indexOf(QLatin1Char('='));
  if (first < 0) {
    key = line.trimmed();
    value.clear();
    return;
  }
  key = line.left(first).trimmed();
  const qsizetype second = line.indexOf(QLatin1Char('='), first + 1);
  value = (second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1)).trimmed();
  // Semicolons and blanks go in one loop, as cutting one can uncover the other: "3 ;" becomes "3 "
  // and then "3".
  while (!value.isEmpty() && (value.endsWith(QLatin1Char(';')) || value.endsWith(QLatin1Char(' ')) ||
                              value.endsWith(QLatin1Char('\t'))))
    value.chop(1);
}

QString JobFileDrawingName(const QString& name) {
  // Only a dot four places from the end counts. "plan.dwg" stays as it is, "plan" becomes
  // "plan.zqd", and "plan.json" becomes "plan.json.zqd".
  const bool hasExtension = name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.');
  return hasExtension ? name : name + QStringLiteral(".zqd");
}

void CBatchPrintSettings::Reset() {
  *this = CBatchPrintSettings();
}

// PrinterDeviceName keeps its text although its switch goes off. The colour map takes the
// configuration's pen table values.
void CBatchPrintSettings::LoadConfigurationDefaults() {
  const Settings& configuration = *GetSettingValues();
  UseOverrideParams = 0;
  UsePrinterDevice = 0;
  UsePrinterSettings = configuration.UsePrinterSettings;
  PrinterSettingsName = configuration.PrinterSettingsName;
  UseColorMap = configuration.UsePenTable;
  ColorMapName = configuration.PenTableName;
}

void CBatchPrintSettings::AssignKeepingName(const CBatchPrintSettings& other, bool keepName) {
  // Taken before the assignment, which overwrites Filename along with all other fields.
  const QString own = Filename;
  *this = other;
  if (keepName)
    Filename = own;
}

// Not const: the completed name is stored in the record as well as written to the line.
QStringList CBatchPrintSettings::JobFileTabLines() {
  Filename = JobFileDrawingName(Filename);
  // Eight decimals, so a scale of 1 is written as "1.00000000", and a value below half of the last
  // decimal is written as zero.
  const auto number = [](double value) { return QString::asprintf("%1.8f", value); };
  return {
      JobLine("Filename", Filename),
      JobLine("UseOverrideParams", JobBoolText(UseOverrideParams)),
      JobLine("UsePrinterDevice", JobBoolText(UsePrinterDevice)),
      JobLine("PrinterDeviceName", PrinterDeviceName),
      JobLine("UsePrinterSettings", JobBoolText(UsePrinterSettings)),
      JobLine("PrinterSettingsName", PrinterSettingsName),
      JobLine("UseColorMap", JobBoolText(UseColorMap)),
      JobLine("ColorMapName", ColorMapName),
      JobLine("Fit", JobBoolText(Fit)),
      JobLine("Center", JobBoolText(Center)),
      JobLine("UseScale", JobBoolText(UseScale)),
      JobLine("UseScaleAsMultiplier", JobBoolText(UseScaleAsMultiplier)),
      JobLine("Scale", number(Scale)),
      JobLine("UseLWM", JobBoolText(UseLWM)),
      JobLine("LWM", number(LWM)),
      JobLine("UseCopies", JobBoolText(UseCopies)),
      JobLine("Copies", QString::number(Copies)),
      JobLine("PrintToFile", JobBoolText(PrintToFile)),
      JobLine("AllToBlack", JobBoolText(AllToBlack)),
      JobLine("Rotate90", JobBoolText(Rotate90)),
  };
}

void CBatchPrintSettings::ReadJobFileTab(const QString& line) {
  QString key;
  QString value;
  SplitJobFileLine(line, key, value);
  // Keys match in any letter case, as the table and the comparisons below hold them in lower case.
  key = key.toLower();
  if (key == QLatin1String("filename")) {
    // Completed the same way as when written, so a name read from a job file can be matched by
    // CDrawingTabs::GetBPSByName.
    Filename = JobFileDrawingName(value);
    return;
  }
  for (const JobFlagField& flag : kJobFlagFields) {
    if (key == QLatin1String(flag.key)) {
      this->*flag.field = ParseBoolText(value);
      return;
    }
  }
  if (key == QLatin1String("printerdevicename")) {
    PrinterDeviceName = value;
  } else if (key == QLatin1String("printersettingsname")) {
    PrinterSettingsName = value;
  } else if (key == QLatin1String("colormapname")) {
    // An empty colour map name falls back to the configured pen table; the two printer names are
    // taken over even when empty.
    ColorMapName = value.isEmpty() ? GetSettingValues()->PenTableName : value;
  } else if (key == QLatin1String("scale")) {
    Scale = JobNumber(value);
  } else if (key == QLatin1String("lwm")) {
    LWM = JobNumber(value);
  } else if (key == QLatin1String("copies")) {
    // Text that is not a whole number, such as "2.5", gives 0 copies and not the default of 1.
    bool ok = false;
    const int copies = value.toInt(&ok);
    Copies = ok ? copies : 0;
  }
}
