// Reading and writing ".pra" files and their ".prb" partners.
#include "print/PrintSettingsFiles.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "print/PrinterDeviceSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Only 0 and 1 become words. Any other value is written as a number, so that 2 goes out as
// "Landscape = 2" and ReadPrintSettingsBool gives 2 back instead of folding it to 1.
QString BoolLine(const char* key, int value) {
  if (value == 0)
    return QStringLiteral("%1 = FALSE\n").arg(QLatin1String(key));
  if (value == 1)
    return QStringLiteral("%1 = TRUE\n").arg(QLatin1String(key));
  return QString::asprintf("%s = %d\n", key, value);
}

// Drops the folder and only the last extension, so "A1.draft.pra" gives "A1.draft" and dots inside
// a settings name survive.
QString BaseName(const QString& name) {
  return QFileInfo(name).completeBaseName();
}

}  // namespace

// The mirror of ApplyTo: an option the configuration keeps has to appear in both, or it is lost in
// one direction. The print order options and mapColors are in neither.
void PrintSettingsValues::TakeFrom(const Settings& c) {
  useColorMap = c.UsePenTable;
  colorMap = c.PenTableName;
  printToFile = c.PrintToFile;
  landscape = c.Landscape;
  lineWidthMultiplier = c.LineWidthMultiplier;
  usePrinterSettings = c.UsePrinterSettings;
}

void PrintSettingsValues::ApplyTo(Settings& c) const {
  c.UsePenTable = useColorMap;
  c.PenTableName = colorMap;
  c.PrintToFile = printToFile;
  c.Landscape = landscape;
  c.LineWidthMultiplier = lineWidthMultiplier;
  c.UsePrinterSettings = usePrinterSettings;
}

int ReadPrintSettingsBool(const QString& value) {
  const QString v = value.trimmed().toLower();
  if (v == QLatin1String("2"))
    return 2;
  return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1") ? 1 : 0;
}

// Everything from the first ";" on is dropped, then exactly two non-empty pieces around "=" must
// remain. "Landscape = TRUE ; plot" gives "landscape" and "TRUE". "ColorMap =" does not count, but
// "ColorMap = " does, with an empty value, because the blank is a piece. The writer's blank after
// "=" is thus what lets an empty value be read back. A second piece of text after another "="
// makes the line not count.
bool SplitPrintSettingsLine(const QString& line, QString& key, QString& value) {
  const QString text = line.section(QLatin1Char(';'), 0, 0);
  const QStringList pieces = text.split(QLatin1Char('='), Qt::SkipEmptyParts);
  if (pieces.size() != 2)
    return false;
  key = pieces[0].trimmed().toLower();
  value = pieces[1].trimmed();
  return true;
}

// File names are appended to the folder directly, so a folder given here has to end with a
// separator.
CPrintSettingsFiles::CPrintSettingsFiles(QString folder) : m_folder(std::move(folder)) {
  if (m_folder.isEmpty())
    m_folder = GetPrinterSettingsFolder();
}

// Only a ".pra" ending counts here, in any case: "A1.v2" becomes "A1.v2.pra". ReadLines goes by
// any dot instead and would open "A1.v2" as it stands, which is why callers with a bare settings
// name add the extension before calling it.
QString CPrintSettingsFiles::TextPath(const QString& name) const {
  QString file = name;
  if (!file.endsWith(QLatin1String(".pra"), Qt::CaseInsensitive))
    file += QStringLiteral(".pra");
  return m_folder + file;
}

// The flag tells a file that cannot be opened (no lines) from an empty one (a single empty line).
// Text mode turns CR LF into LF, so no line keeps a CR at its end on Windows.
QStringList CPrintSettingsFiles::ReadLines(const QString& name, bool* ok) const {
  QString path = m_folder + name;
  if (!name.contains(QLatin1Char('.')))
    path += QStringLiteral(".pra");
  QFile file(path);
  const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
  if (ok)
    *ok = opened;
  if (!opened)
    return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Neither the record nor the values are cleared first: whatever the file does not mention keeps
// what the caller passed in. A caller that reuses a record calls Clear() before, or margins of the
// previous file stay in it. True means only that the file was opened, even if no line counted.
bool CPrintSettingsFiles::ReadPrintSettingsText(CPrintSettingsText& record, PrintSettingsValues& values,
                                                const QString& name) const {
  bool ok = false;
  const QStringList lines = ReadLines(name, &ok);
  if (!ok)
    return false;
  for (const QString& line : lines) {
    QString key;
    QString value;
    if (!SplitPrintSettingsLine(line, key, value))
      continue;
    // Each match assigns, so of repeated keys the last one wins. Unknown keys, and "TabColor",
    // which has its own reader, fall through without an effect.
    if (key == QLatin1String("device"))
      record.device = value;
    else if (key == QLatin1String("colormap"))
      values.colorMap = value;
    else if (key == QLatin1String("usecolormap"))
      values.useColorMap = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("printtofile"))
      values.printToFile = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("useprintorder"))
      values.usePrintOrder = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("printorderbottomtotop"))
      values.printOrderBottomToTop = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("printunorderedfirst"))
      values.printUnOrderedFirst = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("mapcolors"))
      values.mapColors = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("landscape"))
      values.landscape = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("useprintersettings"))
      values.usePrinterSettings = ReadPrintSettingsBool(value);
    else if (key == QLatin1String("linewidthmultiplier")) {
      const double m = value.toDouble();
      values.lineWidthMultiplier = m > 0.0 ? m : 1.0;
    } else if (key == QLatin1String("margins")) {
      // All four numbers or none: a line with another count of pieces is skipped and hasMargins
      // stays as it was.
      const QStringList parts = value.split(QLatin1Char(','));
      if (parts.size() != 4)
        continue;
      // The file's order is left, bottom, right, top, as the writer puts it, so pieces 1 and 3
      // change places here. "1,2,3,4" is left 1, top 4, right 3, bottom 2.
      record.margins = {parts[0].trimmed().toDouble(), parts[3].trimmed().toDouble(),
                        parts[2].trimmed().toDouble(), parts[1].trimmed().toDouble()};
      record.hasMargins = true;
    }
  }
  return true;
}

bool CPrintSettingsFiles::WritePrintSettingsText(CPrintSettingsText& record,
                                                 const PrintSettingsValues& values, const QString& name,
                                                 QString* error) const {
  const QString path = TextPath(name);
  // Read before the file is replaced, since neither the record nor the values carry the tab
  // colour. A new file gets 0. The bare file name is passed because ReadLines puts the folder in
  // front itself.
  const int tabColor = GetPrintSettingsTabColor(QFileInfo(path).fileName());
  record.fileName = BaseName(path) + QStringLiteral(".prb");
  QString text;
  // The leading ";" makes the title a comment: nothing is left of it in SplitPrintSettingsLine, so
  // the reader passes over it.
  text += QStringLiteral(";======== %1 ========\n").arg(record.name);
  text += QStringLiteral("Device = %1\n").arg(record.device);
  text += QString::asprintf("TabColor = %d\n", tabColor);
  text += BoolLine("UseColorMap", values.useColorMap);
  text += QStringLiteral("ColorMap = %1\n").arg(values.colorMap);
  text += BoolLine("PrintToFile", values.printToFile);
  text += BoolLine("UsePrintOrder", values.usePrintOrder);
  text += BoolLine("PrintUnOrderedFirst", values.printUnOrderedFirst);
  text += BoolLine("PrintOrderBottomToTop", values.printOrderBottomToTop);
  text += BoolLine("MapColors", values.mapColors);
  text += BoolLine("Landscape", values.landscape);
  text += QString::asprintf("LineWidthMultiplier = %1.8f\n", values.lineWidthMultiplier);
  const PrintMargins& m = record.margins;
  // Keep this order in step with the reader's indices. Four decimals are kept, so a margin of
  // 0.12346 comes back as 0.1235.
  text += QString::asprintf("Margins = %1.4lf,%1.4lf,%1.4lf,%1.4lf\n", m.left, m.bottom, m.right, m.top);
  QSaveFile file(path);
  const QByteArray bytes = text.toUtf8();
  // Unbuffered, so that a failed write shows in the count returned by write. The target is
  // replaced only by commit; on any earlier return the temporary file is discarded and the old
  // settings stay.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error)
      *error = QStringLiteral("Error writing to: %1").arg(path);
    return false;
  }
  return true;
}

// Only the device block decides the result. A ".pra" that cannot be read is passed over, and
// record and values then keep what the caller gave.
int CPrintSettingsFiles::ReadPrintSettingsPair(const QString& name, CPrinterDeviceSettings& device,
                                               CPrintSettingsText& record, PrintSettingsValues& values,
                                               const PrinterSystem& system) const {
  if (!name.isEmpty())
    ReadPrintSettingsText(record, values, name + QStringLiteral(".pra"));
  return device.LoadDeviceBlock(name + QStringLiteral(".prb"), system);
}

// The text goes first: if it fails, the ".prb" is not touched. If the device block fails after it,
// the ".pra" on disk is already the new one. The record's name and device are overwritten from the
// arguments in either case.
int CPrintSettingsFiles::WritePrintSettingsPair(const QString& name, CPrinterDeviceSettings& device,
                                                CPrintSettingsText& record, const PrintSettingsValues& values,
                                                QString* error) const {
  // The extension is added just to be cut again, which protects dots in the name: "A1.v2" stays
  // "A1.v2", where BaseName alone would leave "A1".
  record.name = BaseName(name + QStringLiteral(".pra"));
  record.device = device.GetDefaultPrinterDevice();
  if (!WritePrintSettingsText(record, values, name + QStringLiteral(".pra"), error))
    return kPrinterFileWriteFailed;
  const int result = device.SaveDeviceBlock(name + QStringLiteral(".prb"));
  if (result != 0 && error)
    *error = device.GetLastError();
  return result;
}

// The first "Device" line that counts ends the search, even with an empty value; the device block
// is opened only when there is no such line.
QString CPrintSettingsFiles::GetPrintSettingsDevice(const QString& name) const {
  bool ok = false;
  for (const QString& line : ReadLines(name + QStringLiteral(".pra"), &ok)) {
    QString key;
    QString value;
    if (SplitPrintSettingsLine(line, key, value) && key == QLatin1String("device"))
      return value;
  }
  // The whole name from the device block, never a byte range of it.
  CPrinterDeviceSettings device(m_folder);
  // LoadDeviceBlock turns to the default printer when the file is missing. With no printers to
  // offer, a missing file cannot yield the name of a printer that the pair never named.
  struct NoPrinters final : PrinterSystem {
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics&) const override { return false; }
  } none;
  if (device.LoadDeviceBlock(name + QStringLiteral(".prb"), none) != 0)
    return {};
  return device.GetDefaultPrinterDevice();
}

// Runs through all lines instead of returning at the first match, so it agrees with
// ReadPrintSettingsText on repeated lines.
QString CPrintSettingsFiles::GetPrintSettingsColorMap(const QString& name) const {
  QString found;
  for (const QString& line : ReadLines(name + QStringLiteral(".pra"))) {
    QString key;
    QString value;
    if (SplitPrintSettingsLine(line, key, value) && key == QLatin1String("colormap"))
      found = value;
  }
  return found;
}

// The first "TabColor" line wins. 0 stands for a missing file, a missing line and a value that is
// no number alike.
int CPrintSettingsFiles::GetPrintSettingsTabColor(const QString& name) const {
  for (const QString& line :
       ReadLines(name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".pra"))) {
    QString key;
    QString value;
    if (SplitPrintSettingsLine(line, key, value) && key == QLatin1String("tabcolor"))
      return value.toInt();
  }
  return 0;
}

// Works on the raw lines, so comments, unknown keys and the order of the file survive. Every
// "TabColor" line is replaced, along with any comment on it.
bool CPrintSettingsFiles::SetPrintSettingsTabColor(const QString& name, int color) const {
  const QString path = TextPath(name);
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
  // Closed before the commit below, because Windows does not let an open file be replaced.
  source.close();
  // A file ending in a line break splits into a last empty piece. Without this cut, the line break
  // added on writing would make the file one blank line longer at each change.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  const QString colorLine = QString::asprintf("TabColor = %d", color);
  bool replaced = false;
  for (QString& line : lines) {
    QString key;
    QString value;
    if (SplitPrintSettingsLine(line, key, value) && key == QLatin1String("tabcolor")) {
      line = colorLine;
      replaced = true;
    }
  }
  if (!replaced)
    lines.append(colorLine);
  QSaveFile file(path);
  const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.commit();
}

// Goes by the device blocks: a ".pra" without its ".prb" is not listed.
QStringList CPrintSettingsFiles::ListPrintSettingsNames() const {
  QStringList names;
  for (const QFileInfo& info :
       QDir(m_folder).entryInfoList({QStringLiteral("*.prb")}, QDir::Files, QDir::Name))
    names.append(info.completeBaseName());
  return names;
}
