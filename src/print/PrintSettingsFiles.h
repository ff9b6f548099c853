// Named print settings: a ".pra" text file of print options beside a ".prb"
// device block of the same base name, in the printer settings folder.
#pragma once

#include "print/PrintPlacement.h"

#include <QString>
#include <QStringList>

struct Settings;
class CPrinterDeviceSettings;
class PrinterSystem;

// The options a ".pra" carries besides its record.
struct PrintSettingsValues {
  int useColorMap = 0;
  QString colorMap;
  int printToFile = 0;
  int usePrintOrder = 0;
  int printUnOrderedFirst = 0;
  int printOrderBottomToTop = 0;
  int mapColors = 1;
  int landscape = 0;
  double lineWidthMultiplier = 1.0;
  int usePrinterSettings = 0;
  friend bool operator==(const PrintSettingsValues&, const PrintSettingsValues&) = default;

  // The options the configuration keeps; the rest keep their values here.
  void TakeFrom(const Settings& configuration);
  void ApplyTo(Settings& configuration) const;
};

// The record of one ".pra".
struct CPrintSettingsText {
  QString name;
  QString device;
  QString fileName;
  PrintMargins margins;
  bool hasMargins = false;
  void Clear() { *this = CPrintSettingsText(); }
};

// "2" is 2; "true", "yes" and "1" (any case) are 1; anything else 0.
int ReadPrintSettingsBool(const QString& value);
// One line as key (lower case) and value; false for a line that does not count.
bool SplitPrintSettingsLine(const QString& line, QString& key, QString& value);

class CPrintSettingsFiles {
public:
  // The folder defaults to the configuration's printer settings folder.
  explicit CPrintSettingsFiles(QString folder = QString());
  [[nodiscard]] const QString& Folder() const { return m_folder; }

  // ".pra" is added when the name holds no "."; false when it cannot be read.
  bool ReadPrintSettingsText(CPrintSettingsText& record, PrintSettingsValues& values,
                             const QString& name) const;
  // ".pra" is added unless present; the record's file name becomes the base
  // name plus ".prb"; the tab colour of the file being replaced is kept.
  // Written through a temporary file; false (with the reason) on failure.
  bool WritePrintSettingsText(CPrintSettingsText& record, const PrintSettingsValues& values,
                              const QString& name, QString* error = nullptr) const;
  // The device-block result: 0 or the device settings' error code.
  int ReadPrintSettingsPair(const QString& name, CPrinterDeviceSettings& device, CPrintSettingsText& record,
                            PrintSettingsValues& values, const PrinterSystem& system) const;
  // 0 or an error code; error says why.
  int WritePrintSettingsPair(const QString& name, CPrinterDeviceSettings& device, CPrintSettingsText& record,
                             const PrintSettingsValues& values, QString* error = nullptr) const;

  // From the ".pra" "Device" line, else the device block; empty when neither reads.
  [[nodiscard]] QString GetPrintSettingsDevice(const QString& name) const;
  // The last "ColorMap" line; empty when none.
  [[nodiscard]] QString GetPrintSettingsColorMap(const QString& name) const;
  [[nodiscard]] int GetPrintSettingsTabColor(const QString& name) const;
  // Rewrites (or appends) the "TabColor" line; false when the file cannot be read or written.
  bool SetPrintSettingsTabColor(const QString& name, int color) const;
  // Base names of the ".prb" files, sorted.
  [[nodiscard]] QStringList ListPrintSettingsNames() const;

private:
  [[nodiscard]] QString TextPath(const QString& name) const;
  [[nodiscard]] QStringList ReadLines(const QString& name, bool* ok = nullptr) const;
  QString m_folder;
};
