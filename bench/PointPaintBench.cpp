// The first paint of many labelled survey points at zoom all in a 1920 x 1080
// drawing view, as the program paints it after "L3" placed them (one step,
// their labels summarised and the index filed as they join; the step's time
// is given too): 100,000, 1,000,000 and
// 10,000,000 points, each size on a fresh drawing per repetition, with the
// time per point, and the paints after a pan of a few pixels and a zoom into
// one corner. range(2) 1 paints through the points' level-of-detail index,
// 0 by the walk over every object (the yardstick, as the view paints below
// its threshold). Run the two in turn (A B A B) and compare their medians.
#include "Spread.h"
#include "BenchApplication.h"
#include "PointPaintBenchSupport.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/PointPaintIndex.h"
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

namespace point_paint_bench {

struct PaintBenchContext {
  PaintBenchContext() { SetDrawObjectContext(&context); }
  ~PaintBenchContext() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

// The points of the survey benchmark's point file (1,000 a row, 1.5 apart),
// made as "L3" makes them with dynamic labels: number, description,
// elevation and the loader's label settings shared by all.
std::vector<std::unique_ptr<CDrawObject>> LabelledPoints(int count, const FieldToFinishSettings& settings) {
  const QByteArray record = CPointObject::LabelSettingsBytes(settings.Vars.ToRecord());
  const COLORREF colour = ColorIndexToRGB(settings.PointColor);
  std::vector<std::unique_ptr<CDrawObject>> points;
  points.reserve(size_t(count));
  for (int i = 1; i <= count; ++i) {
    auto point = std::make_unique<CPointObject>(5000.0 + (i % 1000) * 1.5, 2000.0 + (i / 1000) * 1.5,
                                                100.0 + (i % 37) * 0.25, settings.PointLayer, colour, 0);
    point->SetPointNumber(QString::number(i));
    point->SetDescription(QStringLiteral("SHOT %1").arg(i % 50));
    point->StoreLabelSettings(true, record, settings.Font, settings.ElevMarkerName);
    points.push_back(std::move(point));
  }
  return points;
}

// The points handed to the drawing in one step as "L3" places them, the view
// open on a window away from them; answers the seconds of the commit.
double CommitPoints(CVantroDoc& doc, std::vector<std::unique_ptr<CDrawObject>> points) {
  QElapsedTimer timer;
  timer.start();
  DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
  change.SetPointNumbersChecked();
  for (auto& point : points)
    change.Add(std::move(point));
  change.Commit();
  return double(timer.nsecsElapsed()) / 1e9;
}

using bench_spread::Spread;
using bench_spread::SpreadOf;

// range(0) points; range(1) 1 with labels, 0 the same points without label
// settings (the yardstick of what the points alone cost); range(2) 1 through
// the index, 0 the full walk.
void BM_FirstPaintOfLabelledPoints(benchmark::State& state) {
  BenchApplication();
  PaintBenchContext scope;
  const int count = int(state.range(0));
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  std::vector<double> seconds;
  std::vector<double> panSeconds;
  std::vector<double> cornerSeconds;
  std::vector<double> commitSeconds;
  double filled = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    FieldToFinishSettings made = settings;
    if (state.range(1) == 0)
      made.Vars.LabelDisplay = {0, 0, 0, 0};
    std::vector<std::unique_ptr<CDrawObject>> points = LabelledPoints(count, made);
    auto view = std::make_unique<CVantroView>(doc.get());
    view->resize(1920, 1080);
    view->show();
    view->SetSlicedPaint(false);
    view->SetPointIndexFrom(state.range(2) != 0 ? 0 : -1);
    view->SetWorldWindow(CFRect(-2000.0, -2000.0, -1000.0, -1000.0));
    commitSeconds.push_back(CommitPoints(*doc, std::move(points)));
    view->OnInitialUpdate();  // zoom all
    view->PaintNow();  // clears the first-paint flag
    QElapsedTimer timer;
    timer.start();
    view->PaintNow();
    const double elapsed = double(timer.nsecsElapsed()) / 1e9;
    seconds.push_back(elapsed);
    state.SetIterationTime(elapsed);
    // A pan by seven pixels, then a window of a tenth of the points' corner.
    const CFRect all = view->GetVisibleWorldRect();
    const double pixel = all.Width() / 1920.0;
    view->SetWorldWindow(CFRect(all.left + 7 * pixel, all.bottom, all.right + 7 * pixel, all.top));
    timer.restart();
    view->PaintNow();
    panSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    view->SetWorldWindow(CFRect(5000.0, 2000.0, 5000.0 + all.Width() / 10, 2000.0 + all.Height() / 10));
    timer.restart();
    view->PaintNow();
    cornerSeconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    view->SetWorldWindow(all);
    // How much of the window's width and height the points take.
    const CFRect window = view->GetVisibleWorldRect();
    const double pointsWidth = 1.5 * 999;
    const double pointsHeight = 1.5 * (count / 1000);
    filled = std::min(pointsWidth / window.Width(), pointsHeight / window.Height());
    view.reset();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  const Spread s = SpreadOf(seconds);
  state.counters["min_ms"] = 1e3 * s.min;
  state.counters["median_ms"] = 1e3 * s.median;
  state.counters["max_ms"] = 1e3 * s.max;
  state.counters["median_ns_per_point"] = 1e9 * s.median / count;
  state.counters["points_span"] = filled;
  state.counters["pan_median_ms"] = 1e3 * SpreadOf(panSeconds).median;
  state.counters["corner_median_ms"] = 1e3 * SpreadOf(cornerSeconds).median;
  // The step that hands the points to the drawing, the index filed in it.
  state.counters["commit_median_ms"] = 1e3 * SpreadOf(commitSeconds).median;
}
BENCHMARK(BM_FirstPaintOfLabelledPoints)
    ->Args({100000, 1, 1})
    ->Args({100000, 1, 0})
    ->Args({1000000, 1, 1})
    ->Args({1000000, 1, 0})
    ->Args({10000000, 1, 1})
    ->Args({10000000, 1, 0})
    ->Args({1000000, 0, 1})
    ->Args({1000000, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The index of range(0) labelled points built as the paint that needs it
// does (in one go), then as the deferred build after a sliced paint does (a
// piece a slice), in turn: each build's time, and the sliced build's
// longest piece, the longest the event loop waits on it.
void BM_PointIndexBuildInPieces(benchmark::State& state) {
  BenchApplication();
  PaintBenchContext scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  CommitPoints(*doc, LabelledPoints(int(state.range(0)), settings));
  const CDrawObjectArray& objects = doc->GetCurrentObjectArray();
  std::vector<double> oneGo;
  std::vector<double> sliced;
  std::vector<double> longest;
  for (auto _ : state) {
    PointPaintIndex whole;
    QElapsedTimer timer;
    timer.start();
    whole.Build(objects, true);
    oneGo.push_back(double(timer.nsecsElapsed()) / 1e9);
    PointPaintIndex index;
    timer.restart();
    PointPaintIndex::SlicedBuild build(index, objects, true);
    double most = 0.0;
    for (bool done = false; !done;) {
      QElapsedTimer piece;
      piece.start();
      done = build.Step();
      most = std::max(most, double(piece.nsecsElapsed()) / 1e9);
    }
    index.Take(build);
    sliced.push_back(double(timer.nsecsElapsed()) / 1e9);
    longest.push_back(most);
    state.SetIterationTime(sliced.back());
    benchmark::DoNotOptimize(index.FiledCount());
  }
  const Spread pieces = SpreadOf(longest);
  state.counters["one_go_median_ms"] = 1e3 * SpreadOf(oneGo).median;
  state.counters["sliced_median_ms"] = 1e3 * SpreadOf(sliced).median;
  state.counters["longest_piece_min_ms"] = 1e3 * pieces.min;
  state.counters["longest_piece_median_ms"] = 1e3 * pieces.median;
  state.counters["longest_piece_max_ms"] = 1e3 * pieces.max;
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_PointIndexBuildInPieces)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace point_paint_bench
