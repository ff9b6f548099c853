// "ZA" of labelled survey points just placed in one step, as "L3" places
// them, in a 1920 x 1080 drawing view: the drawing's extents, then the rest
// of the zoom-all window (the labels sized on the screen), and the elevation
// range the command reports. 1,000,000 and 10,000,000 points, a
// fresh drawing per repetition; min, median and max of each.
#include "BenchApplication.h"
#include "PointPaintBenchSupport.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Times three steps of a zoom-all in turn on a drawing that has just received its points: the
// extents, the view's window and a scan of the points' elevations. Each iteration makes its own
// document and view, keeps the three times in seconds and reports their sum as the iteration's
// time. After the loop each list of times becomes counters in milliseconds.
struct ZoomAllContext {
  ZoomAllContext() { SetDrawObjectContext(&context); }
  ~ZoomAllContext() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

// Takes seconds, in a copy that can be sorted without changing the caller's list, which must not
// be empty. An even count gives the mean of the middle two: for 1, 2, 3 and 4 s the middle index
// is 2, so (2 + 3) / 2 is reported as 2500 ms.
void Spread(benchmark::State& state, const std::string& name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  state.counters[name + "_min_ms"] = 1e3 * values.front();
  state.counters[name + "_ms"] =
      1e3 * (values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2);
  state.counters[name + "_max_ms"] = 1e3 * values.back();
}

void BM_ZoomAllAfterPointLoad(benchmark::State& state) {
  BenchApplication();
  // Declared before the label services and the documents, so the context is cleared after they are
  // gone.
  ZoomAllContext scope;
  const int count = int(state.range(0));
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  std::vector<double> extents;
  std::vector<double> window;
  std::vector<double> elevations;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    auto view = std::make_unique<CVantroView>(doc.get());
    view->resize(1920, 1080);
    view->SetWorldWindow(CFRect(-2000.0, -2000.0, -1000.0, -1000.0));
    point_paint_bench::CommitPoints(*doc, point_paint_bench::LabelledPoints(count, settings));
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    // Asked for before the window, so that the window's own time is what remains once the extents
    // are known.
    benchmark::DoNotOptimize(doc->GetExtents());
    extents.push_back(double(timer.nsecsElapsed()) / 1e9);
    timer.restart();
    const CFRect all = view->GetZoomAllRect();
    window.push_back(double(timer.nsecsElapsed()) / 1e9);
    benchmark::DoNotOptimize(all);
    timer.restart();
    // As the command finds the range it reports.
    double low = 0.0;
    // Both limits start at 0, so the range reaches to 0: elevations from 100 to 120 give 0 and
    // 120.
    double high = 0.0;
    std::vector<Point3D> points;
    for (const auto& object : doc->GetCurrentObjectArray()) {
      if (object->GetTypeCode() != EntityType::kPoint)
        continue;
      object->Get3DPoints(points);
      for (const Point3D& p : points) {
        low = std::min(low, p.z);
        high = std::max(high, p.z);
      }
    }
    benchmark::DoNotOptimize(low + high);
    elevations.push_back(double(timer.nsecsElapsed()) / 1e9);
    state.SetIterationTime(extents.back() + window.back() + elevations.back());
    state.PauseTiming();
    // The view was given a pointer to the document, so it goes first.
    view.reset();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  Spread(state, "extents", extents);
  Spread(state, "window", window);
  Spread(state, "elevations", elevations);
}
BENCHMARK(BM_ZoomAllAfterPointLoad)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
