// The print and plot settings file: its plotter keys read, and the whole file
// written in its order.
#include "print/PrintPlotFile.h"

#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "platform/TextFile.h"
#include "print/PenTableFile.h"
#include "print/PlotterModels.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Shared by the whole program and false until SetLastRunWasPlot is called. It reaches the file as
// the OutputTo value; ReadPlotterSettings does not read that key back.
bool g_lastRunWasPlot = false;

// The leading number of a value; none in a damaged file, whose line then
// leaves its setting as it was.
std::optional<double> PlotFileLeadingNumber(const QString& text) {
  // Held in a named variable because the end pointer set by strtod points into these bytes.
  const QByteArray bytes = text.trimmed().toLatin1();
  char* end = nullptr;
  const double value = std::strtod(bytes.constData(), &end);
  // Text after the number is ignored, so "0.25 in" gives 0.25. Empty text, plain words, "inf" and
  // "nan" give no number.
  if (end == bytes.constData() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// False when the value holds no number.
bool PlotFileNumber(const QString& text, double& setting) {
  // The setting is touched only when a number was found; the result tells the caller whether to
  // report the key as kept.
  const std::optional<double> value = PlotFileLeadingNumber(text);
  if (value)
    setting = *value;
  return value.has_value();
}

// A template because the settings read as whole numbers need not be ints themselves; the value
// passes through int and is then converted to the type of the setting.
template <class T>
bool PlotFileInt(const QString& text, T& setting) {
  const std::optional<double> value = PlotFileLeadingNumber(text);
  // Values this large are refused before the cast, since converting a double outside the range of
  // int is undefined. They count as no number, so the key is reported as kept.
  if (!value || std::fabs(*value) >= 2.0e9)
    return false;
  // The cast cuts the fraction off: "150.7" stores 150 and "-1.5" stores -1.
  setting = static_cast<int>(*value);
  return true;
}

}  // namespace

void SetLastRunWasPlot(bool plot) {
  // Only the flag changes here; the file shows it after the next WritePrintPlotFile.
  g_lastRunWasPlot = plot;
}

QString PrintPlotFilePath(CConfiguration& configuration) {
  // The name is appended as it is, so the data folder has to end with its separator.
  return configuration.GetDataFolder() + QStringLiteral("PrintPlot.fil");
}

// Goes through the file line by line and matches each key without regard to case. An empty list
// does not prove that the file was read: it is also what the early returns give.
QStringList ReadPlotterSettings(CConfiguration& c, const QString& path, bool read) {
  QStringList kept;
  // While a print runs the settings are in use, so they are left alone here just as
  // WritePrintPlotFile leaves the file alone.
  if (!read || c.Printing)
    return kept;
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return kept;
  for (const QString& text : lines) {
    PlotterLine line;
    // Headings such as "Printer Settings" hold no equals sign and drop out here.
    if (!SplitPlotterLine(text, line) || !line.hasEquals)
      continue;
    // Only the comparison uses the lowered key; the list of kept keys gets the spelling found in
    // the file.
    const QString key = line.key.toLower();
    const QString& value = line.value;
    // Wraps the number readers so that a failed read notes its key. Text and boolean keys bypass
    // it and are never reported. A key that fails on two lines is listed twice.
    const auto keepUnlessRead = [&kept, &line](bool got) {
      if (!got)
        kept << line.key;
    };
    // A key that matches no branch is passed over without being reported. That includes the print
    // options WritePrintPlotFile puts in the same file, such as PrinterSettingsName.
    if (key == QLatin1String("plotterdevice"))
      c.PlotterDevice = value;
    else if (key == QLatin1String("plotcommandfile"))
      c.PlotCommandFile = value;
    else if (key == QLatin1String("penthickness"))
      keepUnlessRead(PlotFileNumber(value, c.PenThickness));
    else if (key == QLatin1String("comm"))
      c.Comm = value.trimmed();
    else if (key == QLatin1String("dpi"))
      keepUnlessRead(PlotFileInt(value, c.DPI));  // read as a whole number
    else if (key == QLatin1String("type"))
      keepUnlessRead(PlotFileInt(value, c.Type));
    else if (key == QLatin1String("pens"))
      keepUnlessRead(PlotFileInt(value, c.Pens));
    else if (key == QLatin1String("baud"))
      keepUnlessRead(PlotFileInt(value, c.Baud));
    else if (key == QLatin1String("databits"))
      keepUnlessRead(PlotFileInt(value, c.DataBits));
    else if (key == QLatin1String("stopbits"))
      keepUnlessRead(PlotFileInt(value, c.StopBits));
    else if (key == QLatin1String("parity"))
      keepUnlessRead(PlotFileInt(value, c.Parity));
    else if (key == QLatin1String("handshaking"))
      c.Handshaking = ParseCfgBool(value);
    else if (key == QLatin1String("papersizex"))
      keepUnlessRead(PlotFileNumber(value, c.PaperSizeX));
    else if (key == QLatin1String("papersizey"))
      keepUnlessRead(PlotFileNumber(value, c.PaperSizeY));
    else if (key == QLatin1String("paperindex"))
      keepUnlessRead(PlotFileInt(value, c.PaperIndex));
    else if (key == QLatin1String("usecustomsize"))
      c.UseCustomSize = ParseCfgBool(value);
    else if (key == QLatin1String("custompapersizex"))
      keepUnlessRead(PlotFileNumber(value, c.CustomPaperSizeX));
    else if (key == QLatin1String("custompapersizey"))
      keepUnlessRead(PlotFileNumber(value, c.CustomPaperSizeY));
    else if (key == QLatin1String("lastprintfile"))
      c.LastPrintFile = value;
    else if (key == QLatin1String("lastprintsaved"))
      c.LastPrintSaved = ParseCfgBool(value);
    else if (key == QLatin1String("lastprintoriginx"))
      keepUnlessRead(PlotFileNumber(value, c.LastPrintOriginX));
    else if (key == QLatin1String("lastprintoriginy"))
      keepUnlessRead(PlotFileNumber(value, c.LastPrintOriginY));
    else if (key == QLatin1String("lastprintscale")) {
      // A value without a number leaves the old scale, and the test below then looks at that old
      // scale.
      keepUnlessRead(PlotFileNumber(value, c.LastPrintScale));
      // A negative scale marks the last placement as not saved. The writer puts LastPrintSaved
      // ahead of LastPrintScale, so when its file is read back this test comes later and overrides
      // a saved flag already read.
      if (c.LastPrintScale < 0.0)
        c.LastPrintSaved = 0;
    } else if (key == QLatin1String("lastprintrotate90"))
      c.LastPrintRotate90 = ParseCfgBool(value);
    else if (key == QLatin1String("lastprintrotateangle"))
      keepUnlessRead(PlotFileInt(value, c.LastPrintRotateAngle));
  }
  return kept;
}

// Builds the whole text in memory and hands it over in one call at the end, so the order of the
// statements is the order of the lines in the file. While a print runs it returns true, so the
// caller sees no error although nothing was written.
bool WritePrintPlotFile(CConfiguration& c, const QString& path, QString* error) {
  if (c.Printing)
    return true;
  QString out = QStringLiteral("Printer Settings\n");
  c.WriteStringSetting(out, QStringLiteral("PrinterSettingsName"), &c.PrinterSettingsName, {});
  c.WriteStringSetting(out, QStringLiteral("PenTableName"), &c.PenTableName, {});
  c.WriteBoolSetting(out, QStringLiteral("AutoLoadPrinterSettings"), &c.AutoLoadPrinterSettings, {});
  c.WriteStringSetting(out, QStringLiteral("AutoLoadPrinterSettingsName"), &c.AutoLoadPrinterSettingsName, {});
  c.WriteBoolSetting(out, QStringLiteral("AutoLoadPenTable"), &c.AutoLoadPenTable, {});
  c.WriteStringSetting(out, QStringLiteral("AutoLoadPenTableName"), &c.AutoLoadPenTableName, {});
  c.WriteBoolSetting(out, QStringLiteral("PrintMessage"), &c.PrintMessage, {});
  c.WriteBoolSetting(out, QStringLiteral("PrintExitAfterPrint"), &c.PrintExitAfterPrint, {});
  c.WriteBoolSetting(out, QStringLiteral("AllToBlack"), &c.AllToBlack, {});
  c.WriteBoolSetting(out, QStringLiteral("AlwaysCenter"), &c.AlwaysCenter, {});
  c.WriteBoolSetting(out, QStringLiteral("Landscape"), &c.Landscape, {});
  c.WriteBoolSetting(out, QStringLiteral("PrintToFile"), &c.PrintToFile, {});
  c.WriteBoolSetting(out, QStringLiteral("StampEnable"), &c.StampEnable, {});
  c.WriteBoolSetting(out, QStringLiteral("StampFilename"), &c.StampFilename, {});
  c.WriteBoolSetting(out, QStringLiteral("StampDateMDY"), &c.StampDateMDY, {});
  c.WriteBoolSetting(out, QStringLiteral("StampDateDMY"), &c.StampDateDMY, {});
  c.WriteBoolSetting(out, QStringLiteral("StampTime"), &c.StampTime, {});
  c.WriteBoolSetting(out, QStringLiteral("StampScale"), &c.StampScale, {});
  c.WriteBoolSetting(out, QStringLiteral("StampLocation"), &c.StampLocation, {});
  // This value comes from the flag of the last run, not from a setting, so it is written as plain
  // text.
  c.WriteStringValue(out, QStringLiteral("OutputTo"),
                     g_lastRunWasPlot ? QStringLiteral("PLOTTER") : QStringLiteral("PRINTER"), {});
  // The heading has no equals sign, so the reader skips it; the sections matter to a person
  // reading the file, not to ReadPlotterSettings, which finds keys wherever they stand.
  out += QStringLiteral("\n;Plotter Settings\n");
  c.WriteStringSetting(out, QStringLiteral("PlotterDevice"), &c.PlotterDevice, {});
  c.WriteStringSetting(out, QStringLiteral("PlotCommandFile"), &c.PlotCommandFile, {});
  c.WriteDoubleSetting(out, QStringLiteral("PenThickness"), &c.PenThickness, {});
  c.WriteStringSetting(out, QStringLiteral("Comm"), &c.Comm, {});
  c.WriteDoubleSetting(out, QStringLiteral("DPI"), &c.DPI, {});
  c.WriteIntSetting(out, QStringLiteral("Type"), &c.Type, {});
  c.WriteIntSetting(out, QStringLiteral("Pens"), &c.Pens, {});
  c.WriteIntSetting(out, QStringLiteral("Baud"), &c.Baud, {});
  c.WriteIntSetting(out, QStringLiteral("DataBits"), &c.DataBits, {});
  c.WriteIntSetting(out, QStringLiteral("StopBits"), &c.StopBits, {});
  c.WriteIntSetting(out, QStringLiteral("Parity"), &c.Parity, {});
  c.WriteBoolSetting(out, QStringLiteral("Handshaking"), &c.Handshaking, {});
  c.WriteDoubleSetting(out, QStringLiteral("PaperSizeX"), &c.PaperSizeX, {});
  c.WriteDoubleSetting(out, QStringLiteral("PaperSizeY"), &c.PaperSizeY, {});
  c.WriteIntSetting(out, QStringLiteral("PaperIndex"), &c.PaperIndex, {});
  c.WriteBoolSetting(out, QStringLiteral("UseCustomSize"), &c.UseCustomSize, {});
  c.WriteDoubleSetting(out, QStringLiteral("CustomPaperSizeX"), &c.CustomPaperSizeX, {});
  c.WriteDoubleSetting(out, QStringLiteral("CustomPaperSizeY"), &c.CustomPaperSizeY, {});
  out += QStringLiteral("\n;Last Print Settings\n");
  c.WriteStringSetting(out, QStringLiteral("LastPrintFile"), &c.LastPrintFile, {});
  // Keep this ahead of LastPrintScale: the reader clears the saved flag when it meets a negative
  // scale, and a saved line coming after it would set the flag again.
  c.WriteBoolSetting(out, QStringLiteral("LastPrintSaved"), &c.LastPrintSaved, {});
  c.WriteDoubleSetting(out, QStringLiteral("LastPrintOriginX"), &c.LastPrintOriginX, {});
  c.WriteDoubleSetting(out, QStringLiteral("LastPrintOriginY"), &c.LastPrintOriginY, {});
  c.WriteDoubleSetting(out, QStringLiteral("LastPrintScale"), &c.LastPrintScale, {});
  c.WriteBoolSetting(out, QStringLiteral("LastPrintRotate90"), &c.LastPrintRotate90, {});
  c.WriteIntSetting(out, QStringLiteral("LastPrintRotateAngle"), &c.LastPrintRotateAngle, {});
  // With an empty table the whole section is left out, including UsePenTable and the colour map
  // switches.
  if (!c.PenTable.empty()) {
    // The section mixes two sources: the mapping and ordering switches come from this shared
    // object, while UsePenTable and PreviewPrintOrder come from the configuration.
    PenTableSwitches& switches = CurrentPenTableSwitches();
    out += QStringLiteral("\n;Pen Map Table (PenColor, OutputWidth(mm), OutputColor)\n");
    c.WriteBoolSetting(out, QStringLiteral("UsePenTable"), &c.UsePenTable, {});
    c.WriteBoolSetting(out, QStringLiteral("MapColors"), &switches.mapColors, {});
    c.WriteBoolSetting(out, QStringLiteral("UsePrintOrder"), &switches.usePrintOrder, {});
    c.WriteBoolSetting(out, QStringLiteral("PreviewPrintOrder"), &c.PreviewPrintOrder, {});
    c.WriteBoolSetting(out, QStringLiteral("PrintUnOrderedFirst"), &switches.printUnorderedFirst, {});
    c.WriteBoolSetting(out, QStringLiteral("PrintOrderBottomToTop"), &switches.printOrderBottomToTop, {});
    // The index appears both in the key and as the first field of the value, so the rows are
    // numbered from 0 in table order.
    for (std::size_t i = 0; i < c.PenTable.size(); ++i) {
      const PenTableItem& row = c.PenTable[i];
      // The row form of the colour map file: width in millimetres.
      const QString width = QString::asprintf("%.7f", row.Width * 25.4);
      // A row at index 3 with width 0.01, output colour 7 and print order 2 becomes key PenTable3
      // with value "3,0.2540000,7,2".
      c.WriteStringValue(out, QStringLiteral("PenTable%1").arg(i),
                         QStringLiteral("%1,%2,%3,%4").arg(i).arg(width).arg(row.OutputColor).arg(row.PrintOrder),
                         {});
    }
  }
  // The text is cut into lines because WriteTextLines takes a list. A newline at the very end
  // leaves one empty last element, which is removed so that it does not count as a line of its
  // own.
  QStringList lines = out.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  // The outcome and the reason for a failure pass straight through to the caller.
  return WriteTextLines(path, lines, error);
}
