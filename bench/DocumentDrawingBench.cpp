// The document's drawing loop: a million line entities of a layout drawn
// into a 1920 x 1080 offscreen image at zoom extents, and the same with a
// window on a sixteenth of the drawing, where culling skips most of them.
#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include "PlanLines.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

constexpr int kDocumentLines = kPlanLineCount;
constexpr int kDocumentWidth = 1920;
constexpr int kDocumentHeight = 1080;

// Short lines in runs of one colour and layer, as commands make them.
struct Layout {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CVantroDoc doc;
  CDrawObjectArray lines;
  CFRect extents;

  Layout() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.SetCurrentDocument(&doc);
    lines.Reserve(kDocumentLines);
    MakePlanLines(kDocumentLines, extents,
                  [this](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
  }
};

Layout& SharedLayout() {
  static Layout layout;
  return layout;
}

void DrawLayout(benchmark::State& state, const CFRect& window) {
  Layout& layout = SharedLayout();
  QImage image(kDocumentWidth, kDocumentHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kDocumentWidth, kDocumentHeight});
  view.SetWorldRect(window);
  layout.doc.SetDrawWorldRect(view.GetWorldRect());
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::black);
    state.ResumeTiming();
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    layout.doc.DrawObjects(layout.lines, dc, nullptr, DrawParams());
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kDocumentLines);
}

void BM_DocumentDrawExtents(benchmark::State& state) {
  DrawLayout(state, SharedLayout().extents);
}
BENCHMARK(BM_DocumentDrawExtents)->Unit(benchmark::kMillisecond);

void BM_DocumentDrawWindow(benchmark::State& state) {
  const CFRect& all = SharedLayout().extents;
  const CFRect quarter(all.left, all.bottom, all.left + all.Width() / 4, all.bottom + all.Height() / 4);
  DrawLayout(state, quarter);
}
BENCHMARK(BM_DocumentDrawWindow)->Unit(benchmark::kMillisecond);

}  // namespace
