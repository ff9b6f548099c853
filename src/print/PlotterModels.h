// The pen plotter models of "Plotters.cfg" and the plotter set-up's choices
// stored as the plotter settings of the configuration.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <vector>

struct Settings;

// One plotter model; a new record has the defaults below.
struct CPlotterInfo {
  QString name;
  int port = 1;  // the Comm code; not read from the file
  double unitsPerInch = 1016.0;
  int type = 1;
  int pens = 1;
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  int parity = 'N';
  int hardwareHandshaking = 0;
  std::vector<CFPoint> papers;  // width in x, length in y, inches
  int paperIndex = 0;
  CFPoint paperSize{8.0, 10.5};
};

// One line of Plotters.cfg or of the plotter section of PrintPlot.fil: the
// text before the first ";" trimmed; the key is the text before the first
// blank or "=" as written, the value the text after the last "=" (the whole
// line when there is none) with leading blanks removed. False for a line
// that is empty.
struct PlotterLine {
  QString key;
  QString value;
  bool hasEquals = false;
};
bool SplitPlotterLine(const QString& text, PlotterLine& line);

// The models of a Plotters.cfg in file order; empty when it cannot be read.
// Fields a model does not set carry over from the model before it.
std::vector<CPlotterInfo> ReadPlotterModels(const QString& path);
// The run's data folder plus "Plotters.cfg".
QString PlotterModelsPath();

// The page area of a plot in inches: the custom size while it is on, else the
// stored paper size.
CFPoint PlotterPageArea(const Settings& configuration);
