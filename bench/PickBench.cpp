// A pick at a click in a million plan lines, shown whole in a 1920 x 1080
// view: through the grid index the auto-snap search keeps, and by the walk
// over the whole layout as its yardstick. The clicks land at random over the
// plan; the grid is built before the clock starts (the snap search's own
// benchmark times that build).
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "config/CConfiguration.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

class PickPlan {
public:
  PickPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    CDrawObjectArray lines;
    lines.Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    // The factory pick tolerance on a 96 dpi screen, every layer editable.
    CConfiguration& c = *GetConfiguration();
    c.Tolerance = 0.25;
    c.ScreenDPI = 96.0;
    c.AllLayerEdit = 1;
    view = std::make_unique<CVantroView>(&doc);
    view->resize(1920, 1080);
    view->show();
    view->SetWorldWindow(extents);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(extents.left, extents.right);
    std::uniform_real_distribution<double> y(extents.bottom, extents.top);
    for (int i = 0; i < 1000; ++i)
      clicks.emplace_back(x(random), y(random));
    view->FindAnyObject(clicks.front());  // builds the grid
  }
  ~PickPlan() {
    view.reset();
    context.SetCurrentDocument(nullptr);
    SetDrawObjectContext(nullptr);
  }

  // Picks at the clicks in turn; counts the picks that found a line.
  void Run(benchmark::State& state) {
    size_t next = 0;
    int64_t found = 0;
    for (auto _ : state) {
      CDrawObject* object = view->FindAnyObject(clicks[next]);
      benchmark::DoNotOptimize(object);
      found += object != nullptr ? 1 : 0;
      next = (next + 1) % clicks.size();
    }
    state.counters["found"] = double(found) / double(state.iterations());
    state.counters["tolerance"] = view->GetPickTolerance();
    state.counters["pixels"] = view->GetPickTolerance() / view->ScreenToWorldLength(1.0 / 96.0);
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  CFRect extents;
  std::unique_ptr<CVantroView> view;
  std::vector<CFPoint> clicks;
};

void BM_PickAtClick(benchmark::State& state) {
  PickPlan plan;
  plan.Run(state);
}
BENCHMARK(BM_PickAtClick)->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_PickAtClickFullScan(benchmark::State& state) {
  PickPlan plan;
  plan.view->SetPickByFullScan(true);
  plan.Run(state);
}
BENCHMARK(BM_PickAtClickFullScan)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
