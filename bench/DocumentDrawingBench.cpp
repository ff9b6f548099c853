// The document's drawing loop: a million line entities of a layout drawn
// into a 1920 x 1080 offscreen image at zoom extents, and the same with a
// window on a sixteenth of the drawing, where culling skips most of them.
#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "drawing/CLinetypeMgr.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <random>

namespace {

constexpr int kLines = 1'000'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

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
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> x(0.0, 16000.0);
    std::uniform_real_distribution<double> y(0.0, 9000.0);
    std::uniform_real_distribution<double> delta(-160.0, 160.0);
    const COLORREF colors[] = {RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                               RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 128, 128)};
    lines.Reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
      const int run = (i / 500) % 8;
      const CFPoint a(x(random), y(random));
      const CFPoint b(a.x + delta(random), a.y + delta(random));
      lines.Add(std::make_unique<CLine>(a, b, run, colors[run], 0, 0));
      extents.AddPoint(a);
      extents.AddPoint(b);
    }
  }
};

Layout& SharedLayout() {
  static Layout layout;
  return layout;
}

void DrawLayout(benchmark::State& state, const CFRect& window) {
  Layout& layout = SharedLayout();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kWidth, kHeight});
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
  state.SetItemsProcessed(state.iterations() * kLines);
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
