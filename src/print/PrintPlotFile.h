// "PrintPlot.fil" in the data folder: the print options, the plotter set-up,
// the last placement and the pen map, written with every save of the
// configuration and read back for its plotter section.
#pragma once

#include <QString>
#include <QStringList>

class CConfiguration;

// The data folder plus "PrintPlot.fil".
QString PrintPlotFilePath(CConfiguration& configuration);

// Reads the plotter and last-print keys of a text; nothing when read is
// false, while a print runs or when the file cannot be opened. Returns the
// keys whose value held no number: their settings stay as they were.
QStringList ReadPlotterSettings(CConfiguration& configuration, const QString& path, bool read);

// Writes the file through a temporary one (nothing while a print runs); false
// with the reason when it could not be written, the old file as it was.
bool WritePrintPlotFile(CConfiguration& configuration, const QString& path, QString* error = nullptr);

// "OutputTo" of the file: whether the last run was a plot.
void SetLastRunWasPlot(bool plot);
