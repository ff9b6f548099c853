// The plot run through CHPGLDC and the texts that name where a plot goes.
#include "print/HPGLPlotRun.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "entities/DrawObjectArray.h"
#include "print/PrintPlacement.h"

#include <cmath>

namespace {

// Draws the displayed objects of a document into an HP-GL plot and names the port or file that the
// plot goes to. PlotToHPGL maps the printed area onto a page in plotter units, opens a CHPGLDC on
// that view and hands it the objects in chunks. Between chunks it asks the abort query, so a long
// plot can be stopped. The context is then either finished or abandoned, and the error text its
// prompts delivered becomes the result's message.
constexpr qsizetype kPlotObjectsBetweenAbortQueries = 256;

}  // namespace

// Rounds to the nearest unit instead of cutting off: 11 x 8.5 inches at 1016 units per inch gives
// 11176 x 8636.
RECT PlotDeviceRect(double pageWidth, double pageHeight, double dpi) {
  // The view's device rows grow downwards; CHPGLDC turns them up again.
  return {0, 0, static_cast<int>(std::lround(pageWidth * dpi)),
          static_cast<int>(std::lround(pageHeight * dpi))};
}

PrintRunResult PlotToHPGL(DrawingDocument& document, const CPrintPlacement& placement, const HPGLPlotJob& job,
                          const PrintAbortQuery& abort) {
  PrintRunResult result;
  Settings& configuration = *GetSettingValues();
  const CFPoint page = placement.GetPrintableSize();
  CViewWorld world;
  world.resolution = job.dpi;
  world.SetMargin(0);
  world.SetDeviceRect(PlotDeviceRect(page.x, page.y, job.dpi));
  world.SetWorldRect(placement.GetPrintedArea());
  CFRect clip = placement.GetPrintedArea();
  clip.Inflate(0.01);
  world.SetClipRect(clip);

  CTemp::Saver<COLORREF> background(&configuration.BackgroundColor);
  configuration.BackgroundColor = RGB(99, 99, 99);
  QString error;
  HPGLPlotPrompts prompts = job.prompts;
  // Wraps the caller's showError so that the text also reaches the result. The lambda holds error
  // by reference, so error must stay declared ahead of dc, whose destructor may still end the
  // plot.
  prompts.showError = [&error, shown = job.prompts.showError](const QString& text) {
    error = text;
    if (shown)
      shown(text);
  };
  CHPGLDC dc(world, job.path, job.settings, prompts);
  if (dc.Failed()) {
    result.message = error;
    return result;
  }
  dc.SetPrinting(1);
  dc.SetShowFills(1);
  if (configuration.AllToBlack != 0)
    dc.SetInheritedProperties(RGB(0, 0, 0), -1, -1);
  dc.m_printArea = clip;

  const CFTransform& rotation = placement.GetRotation();
  const CFTransform* transform = placement.IsRotated() ? &rotation : nullptr;
  CDrawObjectPtrArray chunk;
  const auto& objects = document.GetCurrentObjectArray();
  qsizetype left = objects.GetSize();
  for (const auto& slot : objects) {
    // Counted down before the erased and layer test, so the last slot flushes a partly filled
    // chunk even when that slot itself is not drawn. 600 displayed objects go out as 256, 256 and
    // 88.
    --left;
    if (!slot->IsErased() && document.IsLayerDisplayed(slot->GetLayer()))
      chunk.Add(slot.get());
    if (chunk.GetSize() == kPlotObjectsBetweenAbortQueries || left == 0) {
      document.DrawObjects(chunk, dc, transform, DrawParams());
      result.objectsDrawn += chunk.GetSize();
      chunk.RemoveAll();
      if (abort && abort()) {
        result.aborted = true;
        break;
      }
    }
  }
  if (result.aborted) {
    // What was plotted so far is no plot: no file is left.
    dc.Abandon();
    result.message = QStringLiteral("Plot aborted!");
    return result;
  }
  result.ok = dc.Finish();
  result.message = result.ok ? QStringLiteral("FILE: %1").arg(job.path) : error;
  return result;
}

QString PlotPortText(int comm, const QString& plotPath) {
  if (comm >= 1 && comm <= 4)
    return QStringLiteral("COM%1").arg(comm);
  // Codes 5 to 8 are the parallel ports, so 6 reads LPT2.
  if (comm >= 5 && comm <= 8)
    return QStringLiteral("LPT%1").arg(comm - 4);
  if (comm == kHPGLCommSpooler)
    return QStringLiteral("lp:%1").arg(plotPath);  // the queue, as the setting names it
  return comm == kHPGLCommFile ? plotPath : QString();
}

QString PlotOutputText(int comm, const QString& plotPath) {
  if (comm == kHPGLCommFile)
    return QStringLiteral("FILE: %1").arg(plotPath);
  return PlotPortText(comm, plotPath);
}
