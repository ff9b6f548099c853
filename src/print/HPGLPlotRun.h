// The plot run: the printed area of a placement drawn into an HP-GL plot on
// the plotter's page area, and the port texts of the plot's confirmation.
#pragma once

#include "print/CHPGLDC.h"
#include "print/PrintRun.h"

#include <QString>

class CPrintPlacement;
class DrawingDocument;

struct HPGLPlotJob {
  QString path;         // the plot file
  double dpi = 1016.0;  // plotter units per inch
  HPGLPlotterSettings settings;
  HPGLPlotPrompts prompts;
};

// The page area in plotter units, y up: (0, 0) to (width x dpi, height x dpi).
RECT PlotDeviceRect(double pageWidth, double pageHeight, double dpi);

// Draws the displayed, not erased objects in drawing order, once whatever the
// copies. ok only when the whole plot reached its file.
PrintRunResult PlotToHPGL(DrawingDocument& document, const CPrintPlacement& placement, const HPGLPlotJob& job,
                          const PrintAbortQuery& abort = {});

// "Port :  %s" of the confirmation, and its output line; the spooler's are
// "lp:" and its queue, given for the path.
QString PlotPortText(int comm, const QString& plotPath);
QString PlotOutputText(int comm, const QString& plotPath);
