// The batch print record every drawing tab carries: which printer, printer
// setting and colour map the tab prints with, its placement switches, copies
// and print-to-file. A plain value copied whole; job files store one block
// of it per tab.
#pragma once

#include <QString>
#include <QStringList>

class CBatchPrintSettings {
public:
  CBatchPrintSettings() = default;

  // Every field to its value after reset.
  void Reset();
  // The printer-setting and colour-map fields from the configuration; the
  // override and device switches off; the rest kept.
  void LoadConfigurationDefaults();
  // Copies the other record; with keepName this record's Filename stays.
  void AssignKeepingName(const CBatchPrintSettings& other, bool keepName);
  // Case-sensitive, as paths on this system are.
  [[nodiscard]] bool FilenameDiffers(const QString& name) const { return Filename != name; }

  // The block's lines as a job file holds them ("Key = value"); Filename
  // first takes ".zqd" when it lacks a three-letter extension.
  QStringList JobFileTabLines();
  // One line of a tab block applied to the record; unknown keys change nothing.
  void ReadJobFileTab(const QString& line);

  bool operator==(const CBatchPrintSettings&) const = default;

  QString Filename;
  int UseOverrideParams = 0;
  int UsePrinterDevice = 0;
  QString PrinterDeviceName;
  int UsePrinterSettings = 0;
  QString PrinterSettingsName;
  int UseColorMap = 0;
  QString ColorMapName;
  int Fit = 0;
  int Center = 0;  // three states: 0 not set, 1 off, 2 on
  int UseScale = 0;
  int UseScaleAsMultiplier = 0;
  double Scale = 1.0;
  int UseLWM = 0;
  double LWM = 1.0;
  int UseCopies = 0;
  int Copies = 1;
  int Rotate90 = 0;  // three states
  int PrintToFile = 0;
  int AllToBlack = 0;  // three states
};

// A job file's key and value of one line: the text before the first "=" and
// between the first and second, trimmed, trailing semicolons and blanks cut.
void SplitJobFileLine(const QString& line, QString& key, QString& value);
// A drawing name with ".zqd" appended unless it ends in a dot and three characters.
QString JobFileDrawingName(const QString& name);
