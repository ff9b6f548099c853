// The print keys reader: a table of the keys and their settings, and the
// keys whose values are read with a rule of their own.
#include "print/PrintKeys.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "platform/TextFile.h"
#include "print/PenTableFile.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <variant>

namespace {

using PrintKeySetting = std::variant<int Settings::*, double Settings::*, QString Settings::*>;

// One row ties a key of the text to the member of Settings it fills. The pointer to member lets
// one static table serve whichever Settings object the reader is handed.
struct PrintKey {
  const char* key;  // lower case
  // The alternative held here decides how the value is read: as text, as a whole number or as a
  // double.
  PrintKeySetting setting;
  // Looked at only when the setting is an int; rows of the other two kinds carry false.
  bool flag;  // an int read as a boolean
};

// Keys are compared exactly with the lowered key of the line, so a capital letter in a row would
// keep it from ever matching. Two keys may share a setting, as printerdevice and printdevice do;
// the later line of the text then wins. The rotation angle and the colour map switches have no
// row, since ReadPrintKey deals with them before it comes to the table.
const PrintKey kPrintKeys[] = {
    {"printerdevice", &Settings::PrinterDevice, false},
    {"printdevice", &Settings::PrinterDevice, false},
    {"overrideprintdevice", &Settings::OverridePrintDevice, true},
    {"printersettingsname", &Settings::PrinterSettingsName, false},
    {"useprintersettings", &Settings::UsePrinterSettings, true},
    {"usepentable", &Settings::UsePenTable, true},
    {"pentablename", &Settings::PenTableName, false},
    {"printoriginx", &Settings::PrintOriginX, false},
    {"printoriginy", &Settings::PrintOriginY, false},
    {"printscale", &Settings::PrintScale, false},
    {"fit", &Settings::Fit, true},
    {"rotate90", &Settings::Rotate90, true},
    {"alltoblack", &Settings::AllToBlack, true},
    {"alwayscenter", &Settings::AlwaysCenter, true},
    {"stampenable", &Settings::StampEnable, true},
    {"stampfilename", &Settings::StampFilename, true},
    {"stampdatemdy", &Settings::StampDateMDY, true},
    {"stampdatedmy", &Settings::StampDateDMY, true},
    {"stamptime", &Settings::StampTime, true},
    {"stampscale", &Settings::StampScale, true},
    {"stamplocation", &Settings::StampLocation, false},
    {"stampsize", &Settings::StampSize, false},
    {"stampadjustx", &Settings::StampAdjustX, false},
    {"stampadjusty", &Settings::StampAdjustY, false},
    {"linewidthmultiplier", &Settings::LineWidthMultiplier, false},
    {"printedlinewidth", &Settings::PrintedLineWidth, false},
    {"landscape", &Settings::Landscape, true},
    {"printtofile", &Settings::PrintToFile, true},
    {"collate", &Settings::Collate, true},
    {"reverseprintorder", &Settings::ReversePrintOrder, true},
    {"pdfmultipage", &Settings::PDFMultiPage, true},
    {"geoimageunit", &Settings::GeoImageUnit, false},
    {"printmessage", &Settings::PrintMessage, true},
    {"printexitafterprint", &Settings::PrintExitAfterPrint, true},
    {"autoloadprintersettings", &Settings::AutoLoadPrinterSettings, true},
    {"autoloadprintersettingsname", &Settings::AutoLoadPrinterSettingsName, false},
    {"autoloadpentable", &Settings::AutoLoadPenTable, true},
    {"autoloadpentablename", &Settings::AutoLoadPenTableName, false},
    {"previewprintorder", &Settings::PreviewPrintOrder, true},
};

// Takes the number at the front of the text and ignores what follows, so "12.5 mm" gives 12.5. The
// bound of 2.0e9 lies below the largest 32-bit int, which keeps the later cast to int defined.
std::optional<double> PrintKeyNumber(const QString& text) {
  const QByteArray bytes = text.trimmed().toLatin1();
  char* end = nullptr;
  const double value = std::strtod(bytes.constData(), &end);
  // An end pointer that has not moved means no number was found. strtod also accepts "inf" and
  // "nan", which the finite test turns away.
  if (end == bytes.constData() || !std::isfinite(value) || std::fabs(value) >= 2.0e9)
    return std::nullopt;
  return value;
}

// The colour map switches live with the current colour map.
int* PenTableSwitch(const QString& key) {
  // The pointer returned leads into this shared object, so a value stored through it changes the
  // current switches and not the Settings being read.
  PenTableSwitches& switches = CurrentPenTableSwitches();
  if (key == QLatin1String("mapcolors"))
    return &switches.mapColors;
  if (key == QLatin1String("useprintorder"))
    return &switches.usePrintOrder;
  if (key == QLatin1String("printunorderedfirst"))
    return &switches.printUnorderedFirst;
  if (key == QLatin1String("printorderbottomtotop"))
    return &switches.printOrderBottomToTop;
  // Null tells ReadPrintKey to go on to the table.
  return nullptr;
}

void ReadPrintKey(Settings& c, const QString& key, const QString& value) {
  if (key == QLatin1String("rotateang")) {
    std::optional<double> degrees = PrintKeyNumber(value);
    if (!degrees)
      return;
    // Out of range angles count as zero: 400 and -90 both become 0, while 361 itself still passes.
    if (*degrees > 361.0 || *degrees < 0.0)
      degrees = 0.0;
    const double radians = DegToRad(*degrees);
    // An angle under 0.001 radians, zero included, is stored as a quarter turn. So 45 gives about
    // 0.785, and 0 or 400 gives about 1.571.
    c.RotateAng = std::fabs(radians) < 0.001 ? kPi / 2.0 : radians;
    return;
  }
  if (int* toggle = PenTableSwitch(key)) {
    *toggle = ParseCfgBool(value);
    return;
  }
  for (const PrintKey& entry : kPrintKeys) {
    if (key != QLatin1String(entry.key))
      continue;
    if (const auto* text = std::get_if<QString Settings::*>(&entry.setting)) {
      c.*(*text) = value;
    } else if (const auto* whole = std::get_if<int Settings::*>(&entry.setting)) {
      // Flags go through the boolean parser; other ints drop their fraction, so "2.9" stores 2.
      if (entry.flag)
        c.*(*whole) = ParseCfgBool(value);
      else if (const std::optional<double> number = PrintKeyNumber(value))
        c.*(*whole) = static_cast<int>(*number);
    } else if (const std::optional<double> number = PrintKeyNumber(value)) {
      // Only the double alternative is left here, so std::get cannot throw.
      c.*std::get<double Settings::*>(entry.setting) = *number;
    }
    // Leaves the loop but not the function, because the corrections below must still see the new
    // value.
    break;
  }
  // A scale of zero or less asks for fitting instead. A "fit" line further down the text can still
  // change the switch again.
  if (key == QLatin1String("printscale") && c.PrintScale <= 0.0)
    c.Fit = 1;
  if (key == QLatin1String("linewidthmultiplier") && c.LineWidthMultiplier <= 0.0)
    c.LineWidthMultiplier = 1.0;
}

}  // namespace

void ReadPrintKeys(Settings& c, const QString& path) {
  // Cleared before the file is opened, so it stays off even when nothing can be read.
  c.Fit = 0;
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return;
  for (const QString& line : lines) {
    // Text after a semicolon is a remark. A line that is all remark becomes empty, has no equals
    // sign and is skipped.
    const QString text = line.section(u';', 0, 0);
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
      continue;
    const QString key = text.left(equals).trimmed().toLower();
    // The value ends at a second equals sign: "PrintScale = 2 = x ; note" gives the key
    // "printscale" and the value "2".
    QString value = text.mid(equals + 1).section(u'=', 0, 0).trimmed();
    if (!key.isEmpty())
      ReadPrintKey(c, key, value);
  }
}
