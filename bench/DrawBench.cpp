// Drawing speed: a million line entities drawn through the world device
// context into a 1920 x 1080 image at zoom extents, in copy and in
// exclusive-or mode, with the heap allocations made per line counted.
#include "config/CConfiguration.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include "PlanLines.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counts heap allocations of each thread (one shared counter would make the
// benchmarks that build on several threads wait on it). Weak, so that another
// replacement in the benchmark program wins; the count then reads as unavailable.
namespace {
thread_local long long g_allocations = 0;
}

__attribute__((weak)) void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kLines = kPlanLineCount;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

bool AllocationsCounted() {
  const long long before = g_allocations;
  auto probe = std::make_unique<int>(1);
  benchmark::DoNotOptimize(probe.get());
  return g_allocations > before;
}

// A drawing of a million short lines (a plan-like mix of lengths up to 2% of
// the extents, eight colours on eight layers, in runs as commands make them).
struct Drawing {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CPenCache pens;
  std::vector<std::unique_ptr<CLine>> lines;
  CFRect extents;

  Drawing() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.Document().SetPenCache(&pens);
    lines.reserve(kLines);
    MakePlanLines(kLines, extents, [this](std::unique_ptr<CLine> line) { lines.push_back(std::move(line)); });
  }
};

Drawing& SharedDrawing() {
  static Drawing drawing;
  return drawing;
}

void DrawAll(benchmark::State& state, int rop) {
  Drawing& drawing = SharedDrawing();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kWidth, kHeight});
  view.SetWorldRect(drawing.extents);  // zoom extents
  const bool counted = AllocationsCounted();
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::black);
    state.ResumeTiming();
    PainterDeviceContext output(image);
    output.SetROP2(rop);
    CWorldDC dc(output, view);
    const long long before = g_allocations;
    for (const auto& line : drawing.lines)
      line->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    allocations += g_allocations - before;
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["allocations per line"] =
      counted ? static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kLines) : -1.0;
  state.counters["pens cached"] = static_cast<double>(drawing.pens.Entries().size());
}

void BM_DrawLinesCopy(benchmark::State& state) {
  DrawAll(state, R2_COPYPEN);
}
BENCHMARK(BM_DrawLinesCopy)->Unit(benchmark::kMillisecond);

void BM_DrawLinesXor(benchmark::State& state) {
  DrawAll(state, R2_XORPEN);
}
BENCHMARK(BM_DrawLinesXor)->Unit(benchmark::kMillisecond);

}  // namespace
