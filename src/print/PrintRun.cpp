// The page loop of a print run.
#include "print/PrintRun.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CTextLine.h"
#include "platform/CheckedSaveFile.h"
#include "platform/DeviceContext.h"
#include "print/PrintColorOrder.h"
#include "print/PrintPlacement.h"
#include "print/PrintStamp.h"

#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kObjectsBetweenAbortQueries = 256;

// The program's fonts are strokes, so a text line also leaves its characters,
// unseen, over its strokes: the PDF can be searched and copied from.
void AddTextLayer(QPainter& painter, CWorldDC& dc, const CFTransform* rotation, CDrawObject& object) {
  if (object.GetTypeCode() != EntityType::kTextLine)
    return;
  const auto& text = static_cast<CTextLine&>(object);
  const double pixels = text.GetTextSize().cy * dc.GetView().GetPixelsPerUnitY();
  if (text.GetText().isEmpty() || !(pixels >= 1.0))
    return;
  CFPoint at = object.Vertex(0);
  double angle = text.GetAngle();
  if (rotation) {
    TransformPoint(at, object.Vertex(0), *rotation);
    angle += rotation->GetRotation();
  }
  const POINT p = dc.WorldToDevice(at);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(pixels));
  painter.save();
  painter.translate(p.x, p.y);
  painter.rotate(-angle * 180.0 / M_PI);
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 0, 0));
  painter.drawText(QPointF(0.0, 0.0), text.GetText());
  painter.restore();
}

// The document's drawing loop while a page prints: the view's redraw
// interruptions do not reach it and nothing is drawn highlighted; the layer
// maps are still the view's.
class PrintLoopHost final : public DrawingLoopHost {
public:
  explicit PrintLoopHost(DrawingLoopHost& view) : m_view(view) {}
  bool IsPrintPreviewShown() const override { return true; }
  bool IsViewportEditActive() const override { return m_view.IsViewportEditActive(); }
  LayerMapProperties GetLayerMapProperties(bool xref, int layer) const override {
    return m_view.GetLayerMapProperties(xref, layer);
  }
  bool OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) override {
    return m_view.OrderObjectsForPrint(objects, ordered);
  }

private:
  DrawingLoopHost& m_view;
};

// What the objects' pens ask of the display while a page prints: the
// printer's scale and the pen table's mode, not the screen's preview state.
class PrintDisplayContext final : public DisplayContext {
public:
  PrintDisplayContext(DisplayContext& screen, double dpi, bool mapColors, bool allBlack)
      : m_screen(screen) {
    m_state.deviceScale = dpi;
    m_state.penTableByColor = mapColors;
    m_state.allBlack = allBlack;
  }
  ViewPrintState GetViewPrintState() const override { return m_state; }
  CPenCache& GetPenCache() override { return m_screen.GetPenCache(); }
  void DrawLinetypePolyline(CWorldDC& dc, std::span<const CFPoint> points, const QString& name, int number,
                            CDrawObject& object) override {
    m_screen.DrawLinetypePolyline(dc, points, name, number, object);
  }

private:
  DisplayContext& m_screen;
  ViewPrintState m_state;
};

// The print rules of the entities' pens (printed widths, the pen table) on
// for one page.
class PrintPensScope {
public:
  PrintPensScope(Settings& c, double dpi)
      : m_c(c), m_saved{c.PrintActive, c.PrintWidths, c.PrintDeviceScaleActive}, m_scale(c.PrintDeviceScale) {
    c.PrintActive = c.PrintWidths = c.PrintDeviceScaleActive = 1;
    c.PrintDeviceScale = dpi;
  }
  ~PrintPensScope() {
    m_c.PrintActive = m_saved[0];
    m_c.PrintWidths = m_saved[1];
    m_c.PrintDeviceScaleActive = m_saved[2];
    m_c.PrintDeviceScale = m_scale;
  }
  PrintPensScope(const PrintPensScope&) = delete;
  PrintPensScope& operator=(const PrintPensScope&) = delete;

private:
  Settings& m_c;
  int m_saved[3];
  double m_scale;
};

// The widest pen the objects' own widths and colours take under the print
// rules (the pen table, the printed line width), in device pixels.
int WidestPrintedPen(const CDrawObjectPtrArray& objects) {
  int widest = 0;
  QSet<quint64> seen;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject& object = *objects[i];
    const int width = object.GetEffectiveWidth();
    const COLORREF color = object.GetEffectiveColor();
    const quint64 key = (quint64(quint32(width)) << 32) | quint64(color);
    if (seen.contains(key))
      continue;
    seen.insert(key);
    if (const CPen* pen = object.SelectPenForDocument(PS_SOLID, width, color, false, false))
      widest = std::max(widest, pen->GetWidth());
  }
  return widest;
}

// The device clip of a page: the clip window in device pixels, grown by half
// the widest pen and a pixel for rounding.
RECT PageClip(const CWorldDC& dc, const CFRect& clip, int widestPen) {
  const POINT a = dc.WorldToDevice(CFPoint(clip.left, clip.top));
  const POINT b = dc.WorldToDevice(CFPoint(clip.right, clip.bottom));
  const int grow = (widestPen + 1) / 2 + 1;
  return {std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow, std::max(a.x, b.x) + grow,
          std::max(a.y, b.y) + grow};
}

}  // namespace

bool DrawPrintPage(QPainter& painter, const RECT& deviceRect, double dpi, const CPrintPlacement& placement,
                   DrawingDocument& document, const PrintAbortQuery& abort, qint64& drawn,
                   const PrintRunOptions& options) {
  Settings& configuration = *GetSettingValues();
  const PrintPensScope pens(configuration, dpi);
  PrintDisplayContext printDisplay(GetDisplayContext(), dpi, options.pens.mapColors != 0,
                                   configuration.AllToBlack != 0);
  const ScopedDisplayContext displayScope(printDisplay);
  // Printed on white paper whatever the screen's background.
  const COLORREF background = configuration.BackgroundColor;
  configuration.BackgroundColor = RGB(255, 255, 255);
  DrawingLoopHost& viewHost = document.GetDrawingLoopHost();
  PrintLoopHost host(viewHost);
  struct Restore {
    Settings& c;
    COLORREF color;
    DrawingDocument& doc;
    bool exact;
    DrawingLoopHost& host;
    ~Restore() {
      c.BackgroundColor = color;
      doc.SetExactDrawing(exact);
      doc.SetDrawingLoopHost(&host);
    }
  } restore{configuration, background, document, document.IsExactDrawing(), viewHost};
  document.SetDrawingLoopHost(&host);

  PainterDeviceContext output(painter);
  output.SetBkColor(RGB(255, 255, 255));
  CViewWorld world;
  world.resolution = dpi;
  world.SetMargin(0);
  world.SetDeviceRect(deviceRect);
  world.SetWorldRect(placement.GetPrintedArea());
  CFRect clip = placement.GetPrintedArea();
  clip.Inflate(0.01);
  world.SetClipRect(clip);

  CWorldDC dc(output, world);
  // The context took the whole page for its world clip; the clip window is
  // the grown printed area.
  world.SetClipRect(clip);
  dc.SetShowFills(configuration.FillDisplay);
  dc.SetPrinting(1);
  dc.m_printArea = clip;
  document.SetExactDrawing(true);

  const CFTransform& rotation = placement.GetRotation();
  const CFTransform* transform = placement.IsRotated() ? &rotation : nullptr;
  CDrawObjectPtrArray printed;
  for (const auto& slot : document.GetCurrentObjectArray()) {
    if (!slot->IsErased() && document.IsLayerDisplayed(slot->GetLayer()) &&
        (!options.selectionOnly || slot->IsHighlighted()))
      printed.Add(slot.get());
  }
  const std::vector<int> colorOrder =
      configuration.UsePenTable != 0
          ? GetColorPrintOrder(configuration.PenTable, options.pens, CollectPrintColors(printed))
          : std::vector<int>();
  CDrawObjectPtrArray objects;
  OrderObjectsForPrint(colorOrder, printed, objects);
  if (configuration.BackwardRedraw != 0 && colorOrder.empty()) {
    CDrawObjectPtrArray reversed;
    for (qsizetype i = objects.GetSize(); i-- > 0;)
      reversed.Add(objects[i]);
    objects = std::move(reversed);
  }
  // The page ends where the clip window does, and a line lying on its border
  // still prints its whole width.
  output.SetClipRect(PageClip(dc, clip, WidestPrintedPen(objects)));
  // The order is settled here: the drawing loop, which would reverse each
  // chunk by itself, draws every chunk forwards.
  CTemp::Saver<int> backward(&configuration.BackwardRedraw);
  configuration.BackwardRedraw = 0;
  CDrawObjectPtrArray chunk;
  drawn = 0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    chunk.Add(objects[i]);
    if (chunk.GetSize() == kObjectsBetweenAbortQueries || i + 1 == objects.GetSize()) {
      document.DrawObjects(chunk, dc, transform, DrawParams());
      for (qsizetype k = 0; k < chunk.GetSize(); ++k)
        AddTextLayer(painter, dc, transform, *chunk[k]);
      drawn += chunk.GetSize();
      chunk.RemoveAll();
      if (abort && abort())
        return false;
    }
  }
  return true;
}

PrintRunResult PrintToPdf(DrawingDocument& document, const CPrintPlacement& placement, const QString& path,
                          int dpi, const PrintAbortQuery& abort, const QString& stamp,
                          const PrintRunOptions& options) {
  PrintRunResult result;
  const bool replacing = QFileInfo::exists(path);
  CheckedSaveFile file(path);
  // Why it failed, and that a print there before is still whole.
  const auto failed = [&] {
    result.message = QStringLiteral("Error writing to: %1\n\n%2\n\n%3")
                         .arg(path, file.FailureText(),
                              replacing ? QStringLiteral("The file on disk is unchanged.")
                                        : QStringLiteral("No file was written."));
  };
  if (!file.Open()) {
    failed();
    return result;
  }
  QPdfWriter writer(&file);
  writer.setResolution(dpi);
  writer.setTitle(QFileInfo(path).completeBaseName());
  writer.setCreator(QStringLiteral("Trelvar"));
  const CFPoint paper = placement.GetPaperSize();
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(paper.x, paper.y), QPageSize::Inch),
                                   QPageLayout::Portrait, QMarginsF(), QPageLayout::Inch));
  QPainter painter;
  if (!painter.begin(&writer)) {
    file.Cancel();
    result.message = QStringLiteral("Printer Device could not be created. Unable to print.");
    return result;
  }
  // The page is the whole paper, so the device has no physical offset.
  const RECT device = placement.DeviceRect(dpi, dpi, 0, 0);
  const bool finished =
      DrawPrintPage(painter, device, dpi, placement, document, abort, result.objectsDrawn, options);
  if (finished)
    DrawPrintStamp(painter, stamp, PlacePrintStamp(*GetSettingValues(), dpi, writer.width(), writer.height()));
  painter.end();
  if (!finished) {
    file.Cancel();
    result.aborted = true;
    result.message = QStringLiteral("Print aborted: %1").arg(path);
    return result;
  }
  if (!file.Commit()) {
    failed();
    return result;
  }
  result.ok = true;
  result.message = QStringLiteral("PDF file saved to: %1").arg(path);
  return result;
}

PrintRunResult PrintToPrinter(DrawingDocument& document, const CPrintPlacement& placement, QPrinter& printer,
                              const PrintAbortQuery& abort, const QString& stamp,
                              const PrintRunOptions& options) {
  PrintRunResult result;
  const int copies = std::max(options.copies, 1);
  printer.setCopyCount(copies);
  // A driver that makes the copies takes one page; otherwise one per copy.
  const int passes = printer.supportsMultipleCopies() && printer.copyCount() == copies ? 1 : copies;
  const int dpiX = printer.logicalDpiX();
  const int dpiY = printer.logicalDpiY();
  const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
  // The page is recorded first and handed to the printer only when it is
  // whole: the print service cannot take back a job once the printer has
  // begun one, so an abort must come before any job exists.
  QPicture page;
  page.setBoundingRect(QRect(0, 0, paint.width(), paint.height()));
  QPainter recorder(&page);
  const RECT device = placement.DeviceRect(dpiX, dpiY, paint.left(), paint.top());
  const bool finished =
      DrawPrintPage(recorder, device, dpiX, placement, document, abort, result.objectsDrawn, options);
  if (finished)
    DrawPrintStamp(recorder, stamp, PlacePrintStamp(*GetSettingValues(), dpiX, paint.width(), paint.height()));
  recorder.end();
  const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  if (!finished) {
    result.aborted = true;
    result.message = QStringLiteral("Print aborted: %1").arg(name);
    return result;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    result.message = QStringLiteral("Printer Device could not be created. Unable to print.");
    return result;
  }
  // A picture plays back scaled from its own resolution to the device's;
  // the page was recorded in device pixels already.
  painter.scale(double(page.logicalDpiX()) / dpiX, double(page.logicalDpiY()) / dpiY);
  for (int pass = 0; pass < passes; ++pass) {
    if (pass > 0 && !printer.newPage())
      break;
    painter.drawPicture(0, 0, page);
  }
  if (!painter.end()) {
    result.message = QStringLiteral("Error writing to: %1").arg(name);
    return result;
  }
  result.ok = true;
  result.message = name;
  return result;
}
