// One print run of the current drawing tab: the objects inside the printed
// area drawn through the program's world device context onto a page device
// (a printer through the system's print service, or a PDF file), with the
// placement's rotation, and an abort asked between objects.
#pragma once

#include "print/PenTableFile.h"

#include <QString>

#include <functional>

class CPrintPlacement;
class DrawingDocument;
class QPainter;
class QPrinter;
struct RECT;

struct PrintRunResult {
  bool ok = false;
  bool aborted = false;
  qint64 objectsDrawn = 0;
  QString message;  // the result for the user: saved to, aborted, or the error
};

// The pen table's switches (the table is the configuration's, applied while
// "UsePenTable" is on) and the copies asked for.
struct PrintRunOptions {
  PenTableSwitches pens = CurrentPenTableSwitches();
  int copies = 1;
  // Only the highlighted objects (a selection print).
  bool selectionOnly = false;
};

// Polled between objects; true stops the run.
using PrintAbortQuery = std::function<bool()>;

// Draws the printable objects of the document's current tab into an active
// painter whose device rectangle of the printed area is given; false when
// aborted.
bool DrawPrintPage(QPainter& painter, const RECT& deviceRect, double dpi, const CPrintPlacement& placement,
                   DrawingDocument& document, const PrintAbortQuery& abort, qint64& drawn,
                   const PrintRunOptions& options = {});

// A vector PDF of one page, the paper of the placement, at dpi device units
// per inch. The file is replaced only after a whole run: an abort or a
// failure leaves an existing file as it was, and a failure's message says
// why (a full disk, a size limit, a read-only target) and what is on disk.
// A non-empty stamp is drawn on the page after the objects.
PrintRunResult PrintToPdf(DrawingDocument& document, const CPrintPlacement& placement, const QString& path,
                          int dpi = 600, const PrintAbortQuery& abort = {}, const QString& stamp = {},
                          const PrintRunOptions& options = {});

// Prints through a printer set up by the caller (device, copies,
// orientation). The page is drawn whole before the printer's job begins, so
// an abort leaves no job behind. A printer that cannot make the copies
// itself gets the page once per copy.
PrintRunResult PrintToPrinter(DrawingDocument& document, const CPrintPlacement& placement, QPrinter& printer,
                              const PrintAbortQuery& abort = {}, const QString& stamp = {},
                              const PrintRunOptions& options = {});
