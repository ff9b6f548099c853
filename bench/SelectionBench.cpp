// Window selection over a million plan lines: a window (and a crossing
// window) of a tenth of the drawing through the view's grid, the first one
// with the grid's build, and the same window by a test of every object as the
// yardstick.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct SelectionPlan {
  SelectionPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    // Every layer of the plan editable and shown.
    GetSettingValues()->AllLayerEdit = 1;
    for (int layer = 0; layer < 8; ++layer)
      doc.GetLayerTable().SetDisplayed(layer, true);
    CDrawObjectArray lines;
    lines.Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    view = std::make_unique<CVantroView>(&doc);
    view->resize(1600, 900);
    window = Window(0.1);
    smallWindow = Window(0.001);
  }

  // The part of the drawing's area about its centre.
  CFRect Window(double part) const {
    const double side = std::sqrt(part);
    const CFPoint centre = extents.CenterPoint();
    const double halfW = extents.Width() * side / 2.0;
    const double halfH = extents.Height() * side / 2.0;
    return CFRect(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH);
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
  CFRect smallWindow;  // a thousandth of the drawing: the usual size of a window
};

SelectionPlan& Plan() {
  static SelectionPlan plan;
  return plan;
}

// Arguments: the mode (1 window, 0 crossing) and the window (0 a tenth, 1 a thousandth).
void BM_WindowSelection(benchmark::State& state) {
  SelectionPlan& plan = Plan();
  const int mode = int(state.range(0));
  const CFRect& window = state.range(1) == 0 ? plan.window : plan.smallWindow;
  qsizetype found = 0;
  for (auto _ : state) {
    CDrawObjectPtrArray objects;
    plan.view->SelectWindowEx(objects, window, 0, mode);
    found = objects.GetSize();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_WindowSelection)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->ArgNames({"mode", "small"})
    ->Unit(benchmark::kMillisecond);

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

// The yardstick: every object of the layout takes the same tests, and the
// found ones give the drag box as a selection's do. Argument: the window.
void BM_WindowSelectionFullScan(benchmark::State& state) {
  SelectionPlan& plan = Plan();
  const CFRect& window = state.range(0) == 0 ? plan.window : plan.smallWindow;
  qsizetype found = 0;
  for (auto _ : state) {
    CDrawObjectPtrArray objects;
    for (const auto& object : plan.doc.GetCurrentObjectArray()) {
      if (plan.view->IsSelectableObject(*object, true) && object->IsInsideRect(window))
        objects.Add(object.get());
    }
    benchmark::DoNotOptimize(CVantroDoc::GetObjectsExtents(objects));
    found = objects.GetSize();
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_WindowSelectionFullScan)->Arg(0)->Arg(1)->ArgName("small")->Unit(benchmark::kMillisecond);

}  // namespace
