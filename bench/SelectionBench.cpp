// Window selection over a million plan lines: a window (and a crossing
// window) of a tenth of the drawing through the view's grid, the first one
// with the grid's build, and the same window by a test of every object as the
// yardstick.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Widgets need an application; the offscreen platform needs no display.
QApplication& SelectionBenchApplication() {
  static int argc = 1;
  static char name[] = "tv_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

struct SelectionPlan {
  SelectionPlan() {
    SelectionBenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    CDrawObjectArray lines;
    lines.Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines);
    load.Commit();
    view = std::make_unique<CVantroView>(&doc);
    view->resize(1600, 900);
    // A tenth of the drawing's area about its centre.
    const double side = std::sqrt(0.1);
    const CFPoint centre = extents.CenterPoint();
    const double halfW = extents.Width() * side / 2.0;
    const double halfH = extents.Height() * side / 2.0;
    window = CFRect(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH);
  }
  ~SelectionPlan() {
    view.reset();
    SetDrawObjectContext(nullptr);
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  std::unique_ptr<CVantroView> view;
  CFRect extents;
  CFRect window;
};

SelectionPlan& Plan() {
  static SelectionPlan plan;
  return plan;
}

void BM_WindowSelection(benchmark::State& state) {
  SelectionPlan& plan = Plan();
  const int mode = int(state.range(0));
  qsizetype found = 0;
  for (auto _ : state) {
    CDrawObjectPtrArray objects;
    plan.view->SelectWindowEx(objects, plan.window, 0, mode);
    found = objects.GetSize();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_WindowSelection)->Arg(1)->Arg(0)->ArgName("mode")->Unit(benchmark::kMillisecond);

// The first selection of a view builds the grid over the whole layout.
void BM_FirstWindowSelection(benchmark::State& state) {
  SelectionPlan& plan = Plan();
  for (auto _ : state) {
    state.PauseTiming();
    auto view = std::make_unique<CVantroView>(&plan.doc);
    state.ResumeTiming();
    CDrawObjectPtrArray objects;
    view->SelectWindowEx(objects, plan.window, 0, 1);
    benchmark::DoNotOptimize(objects.GetSize());
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstWindowSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: every object of the layout takes the same tests.
void BM_WindowSelectionFullScan(benchmark::State& state) {
  SelectionPlan& plan = Plan();
  qsizetype found = 0;
  for (auto _ : state) {
    CDrawObjectPtrArray objects;
    for (const auto& object : plan.doc.GetCurrentObjectArray()) {
      if (plan.view->IsSelectableObject(*object, true) && object->IsInsideRect(plan.window))
        objects.Add(object.get());
    }
    found = objects.GetSize();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_WindowSelectionFullScan)->Unit(benchmark::kMillisecond);

}  // namespace
