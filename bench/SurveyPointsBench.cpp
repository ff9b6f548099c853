// Survey points in bulk: a point file of 100,000 and 1,000,000 points read,
// built with their labels and handed to the drawing in one step, then zoomed
// all and drawn, beside the read-and-parse floor of the file and the paint of
// a million plan lines; the bytes a held point costs; a pan by half a screen;
// a key pressed during the sliced paint of the view; a job of ten million
// points; the duplicate check of a load against a drawing; and a lookup by
// number in a million points through the document's index.
#include "BenchApplication.h"
#include "PlanLines.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"
#include "platform/TextFile.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointLabels.h"
#include "survey/PointFiles.h"
#include "survey/PointNumbers.h"
#include "support/DocumentTestAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

namespace survey_points_bench {

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

QString PointFile(int count) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("points%1.txt").arg(count));
  if (!QFile::exists(path)) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
      lines << QStringLiteral("%1,%2,%3,%4,SHOT %5")
                   .arg(i)
                   .arg(5000.0 + (i % 1000) * 1.5, 0, 'f', 3)
                   .arg(2000.0 + (i / 1000) * 1.5, 0, 'f', 3)
                   .arg(100.0 + (i % 37) * 0.25, 0, 'f', 2)
                   .arg(i % 50);
    WriteTextLines(path, lines);
  }
  return path;
}

// "L3" as far as its records: read, normalise and parse.
std::vector<PointFileRecord> ReadAndParsePointFile(const QString& path, const FieldToFinishSettings& settings) {
  QStringList lines;
  ReadPointFileLines(path, lines);
  PointFileFormat format = ProposePointFileFormat(lines, 0);
  AddLineNumbers(lines, format);
  NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
  (void)NumberPointLines(lines, std::nullopt);
  std::vector<PointFileRecord> records;
  ReadPointRecords(lines, format.layout, format.unit, settings.Vars.DecimalValue, records);
  return records;
}

// The whole road of "L3" without its dialogs: read, normalise, build with
// labels, check against the drawing, one undo step.
qint64 LoadFile(CVantroDoc& doc, const QString& path, const FieldToFinishSettings& settings) {
  const std::vector<PointFileRecord> records = ReadAndParsePointFile(path, settings);
  CDrawObjectArray objects;
  CreateLoadedPoints(records, doc.GetObjectArray(), settings, settings.Vars, objects);
  const LoadedDuplicates found = CheckLoadedDuplicates(doc.GetObjectArray(), objects);
  benchmark::DoNotOptimize(found.numberCount);
  // As the loader hands them over: taken from the back, added in their order.
  std::vector<std::unique_ptr<CDrawObject>> taken(size_t(objects.GetSize()));
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i)
    taken[size_t(i)] = objects.Detach(i);
  DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
  change.SetPointNumbersChecked();
  for (auto& object : taken)
    change.Add(std::move(object));
  change.Commit();
  return doc.GetObjectCount();
}

void BM_LoadPointFile(benchmark::State& state) {
  Context scope;
  const int count = int(state.range(0));
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = state.range(1) != 0;
  // 2: with the program's label builders (built when first drawn or measured).
  std::optional<ScopedPointLabelServices> labels;
  if (state.range(1) == 2)
    labels.emplace(GetSurveyLabelServices());
  const QString path = PointFile(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    state.ResumeTiming();
    benchmark::DoNotOptimize(LoadFile(*doc, path, settings));
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
// range(1): 1 dynamic labels (the point draws them), 0 four label texts per
// point, 2 dynamic labels with the program's label builders.
BENCHMARK(BM_LoadPointFile)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({100000, 2})
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// "L3" with the program's label builders as the command ends: the load, then
// the extents zoom all takes, which lay out every label.
void BM_LoadPointFileAndZoomAll(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const QString path = PointFile(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    state.ResumeTiming();
    benchmark::DoNotOptimize(LoadFile(*doc, path, settings));
    benchmark::DoNotOptimize(doc->GetExtents());
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadPointFileAndZoomAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of "L3": the same file read and its records parsed, no objects made.
void BM_ReadAndParsePointFile(benchmark::State& state) {
  FieldToFinishSettings settings;
  const QString path = PointFile(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadAndParsePointFile(path, settings).data());
}
BENCHMARK(BM_ReadAndParsePointFile)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

double PointBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "L3" and zoom all beside the read-and-parse floor of the same file, one
// after the other (A B A B); the figures are medians, the ratio theirs.
void BM_LoadAndZoomAllVsFloor(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const QString path = PointFile(int(state.range(0)));
  std::vector<double> ours, floor;
  for (auto _ : state) {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(LoadFile(*doc, path, settings));
    benchmark::DoNotOptimize(doc->GetExtents());
    const double loaded = double(timer.nsecsElapsed()) / 1e9;
    ours.push_back(loaded);
    state.SetIterationTime(loaded);
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    timer.restart();
    benchmark::DoNotOptimize(ReadAndParsePointFile(path, settings).data());
    floor.push_back(double(timer.nsecsElapsed()) / 1e9);
  }
  state.counters["ours_ms"] = 1e3 * PointBenchMedian(ours);
  state.counters["floor_ms"] = 1e3 * PointBenchMedian(floor);
  state.counters["ratio"] = PointBenchMedian(ours) / PointBenchMedian(floor);
}
BENCHMARK(BM_LoadAndZoomAllVsFloor)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A drawing of a million labelled points saved and opened again: a point's
// record is read on the reading thread, so this shows what walking a long
// list first costs a drawing of records that are not read on helpers.
void BM_OpenPointDrawing(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("points.zqd"));
  {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    LoadFile(*doc, PointFile(int(state.range(0))), settings);
    if (!doc->SaveNativeDrawing(drawing, false, 11).ok)
      state.SkipWithError("the drawing was not saved");
    scope.context.SetCurrentDocument(nullptr);
  }
  for (auto _ : state) {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    QElapsedTimer timer;
    timer.start();
    const FileResult result = doc->LoadNativeDrawing(drawing);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (!result.ok)
      state.SkipWithError("the drawing was not opened");
    state.counters["objects"] = double(result.objects);
    scope.context.SetCurrentDocument(nullptr);
  }
}
BENCHMARK(BM_OpenPointDrawing)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap bytes in use (every arena), after the free pages went back.
double PointBenchHeapBytes() {
  malloc_trim(0);
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// What a held point costs once loaded and zoomed all: its object, extended
// data and label summary, with the document's share of the load.
void BM_HeldPointBytes(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const int count = int(state.range(0));
  const QString path = PointFile(count);
  for (auto _ : state) {
    const double before = PointBenchHeapBytes();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    LoadFile(*doc, path, settings);
    benchmark::DoNotOptimize(doc->GetExtents());
    state.counters["heap_B_per_point"] = (PointBenchHeapBytes() - before) / double(count);
    scope.context.SetCurrentDocument(nullptr);
  }
}
BENCHMARK(BM_HeldPointBytes)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick of the paints of points: the million plan lines drawn into
// the same 1920 x 1080 view of their extents, from a document of the same kind.
void BM_DrawPlanLinesAtZoomAll(benchmark::State& state) {
  Context scope;
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  CFRect extents;
  DocumentTestAccess::Objects(*doc).Reserve(kPlanLineCount);
  MakePlanLines(kPlanLineCount, extents, [&doc](std::unique_ptr<CLine> line) {
    DocumentTestAccess::Objects(*doc).Add(std::move(line));
  });
  doc->InvalidateExtents();
  QImage image(1920, 1080, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, 1920, 1080});
  view.SetWorldRect(doc->GetExtents());
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::black);
    state.ResumeTiming();
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    for (const auto& object : doc->GetObjectArray())
      object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    benchmark::DoNotOptimize(image.constBits());
  }
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_DrawPlanLinesAtZoomAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// After the first paint at zoom all, the view moved by half a screen to the
// right and painted again (the labels the first paint built are kept).
void BM_PanLoadedPointsByHalfScreen(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  settings.Vars.TextScaleFactor = double(state.range(1));
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  const QString path = PointFile(int(state.range(0)));
  QImage image(1920, 1080, QImage::Format_RGB32);
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  LoadFile(*doc, path, settings);
  CViewWorld view;
  view.SetDeviceRect({0, 0, 1920, 1080});
  view.SetWorldRect(doc->GetExtents());
  const auto paint = [&] {
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    for (const auto& object : doc->GetObjectArray())
      object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    benchmark::DoNotOptimize(image.constBits());
  };
  paint();
  int side = 1;
  for (auto _ : state) {
    state.PauseTiming();
    CFRect window = view.GetWorldRect();
    window.OffsetRect(side * window.Width() / 2.0, 0.0);
    side = -side;
    view.SetWorldRect(window);
    state.ResumeTiming();
    paint();
  }
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_PanLoadedPointsByHalfScreen)->Args({1000000, 240})->Unit(benchmark::kMillisecond)->Iterations(2);

// Notes when the view receives a key press.
class PointPaintKeyClock : public QObject {
public:
  std::atomic<qint64> postedNs{0};
  qint64 seenNs = 0;
  QElapsedTimer clock;

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && seenNs == 0)
      seenNs = clock.nsecsElapsed();
    return false;
  }
};

// A key posted from another thread half-way through the first paint of a
// million labelled points at zoom all in the drawing view, painted in
// slices: the time from its arrival to the view's handling.
void BM_KeyDuringLoadedPointsPaint(benchmark::State& state) {
  BenchApplication();
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  const QString path = PointFile(int(state.range(0)));
  CVantroDoc doc;
  scope.context.SetCurrentDocument(&doc);
  LoadFile(doc, path, settings);
  auto view = std::make_unique<CVantroView>(&doc);
  view->resize(1600, 900);
  view->show();
  view->OnInitialUpdate();
  view->SetSlicedPaint(false);
  view->PaintNow();  // clears the first-paint flag
  QElapsedTimer timer;
  timer.start();
  view->PaintNow();
  const double paintMs = double(timer.nsecsElapsed()) / 1e6;
  view->SetSlicedPaint(true);
  PointPaintKeyClock keys;
  view->installEventFilter(&keys);
  for (auto _ : state) {
    keys.seenNs = 0;
    keys.postedNs = 0;
    view->InvalidateDrawing();
    keys.clock.start();
    const auto delay = std::chrono::nanoseconds(qint64(paintMs * 0.5 * 1e6));
    std::thread sender([&] {
      std::this_thread::sleep_for(delay);
      keys.postedNs = keys.clock.nsecsElapsed();
      QCoreApplication::postEvent(view.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    });
    view->repaint();
    while (keys.seenNs == 0 || view->IsSlicedPaintRunning())
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    sender.join();
    state.SetIterationTime(double(keys.seenNs - keys.postedNs) / 1e9);
  }
  view->removeEventFilter(&keys);
  view.reset();
  state.counters["paint_ms"] = paintMs;
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_KeyDuringLoadedPointsPaint)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A job of ten million labelled points: read, built, zoomed all and painted
// once (run alone under /usr/bin/time -v for its peak memory).
void BM_TenMillionPointJob(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  const QString path = PointFile(int(state.range(0)));
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    QElapsedTimer phase;
    phase.start();
    LoadFile(*doc, path, settings);
    CViewWorld view;
    view.SetDeviceRect({0, 0, 1920, 1080});
    view.SetWorldRect(doc->GetExtents());
    state.counters["load_zoom_s"] = double(phase.nsecsElapsed()) / 1e9;
    phase.restart();
    image.fill(Qt::black);
    {
      PainterDeviceContext output(image);
      CWorldDC dc(output, view);
      for (const auto& object : doc->GetObjectArray())
        object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["paint_s"] = double(phase.nsecsElapsed()) / 1e9;
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TenMillionPointJob)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first paint after "L3" and its zoom all: every point drawn into a
// 1920 x 1080 view of the extents. range(1): the labels' text scale; at 240
// (the default) they stand 43 pixels high, at 1 a fifth of a pixel.
void BM_DrawLoadedPointsAtZoomAll(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  settings.Vars.TextScaleFactor = double(state.range(1));
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  const QString path = PointFile(int(state.range(0)));
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    LoadFile(*doc, path, settings);
    CViewWorld view;
    view.SetDeviceRect({0, 0, 1920, 1080});
    view.SetWorldRect(doc->GetExtents());
    image.fill(Qt::black);
    state.ResumeTiming();
    {
      PainterDeviceContext output(image);
      CWorldDC dc(output, view);
      for (const auto& object : doc->GetObjectArray())
        object->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawLoadedPointsAtZoomAll)
    ->Args({100000, 240})
    ->Args({1000000, 240})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

CDrawObjectArray MakePoints(int count, int firstNumber) {
  CDrawObjectArray points;
  points.Reserve(count);
  for (int i = 0; i < count; ++i) {
    auto point =
        std::make_unique<CPointObject>(CFPoint((i % 1000) * 2.0, (i / 1000) * 2.0 + firstNumber), 0, 0, 0);
    point->SetPointNumber(QString::number(firstNumber + i));
    points.Add(std::move(point));
  }
  return points;
}

// A load of 100,000 points, half of their numbers taken, against a million.
void BM_LoadedDuplicateCheck(benchmark::State& state) {
  Context scope;
  const CDrawObjectArray drawing = MakePoints(1000000, 1);
  const CDrawObjectArray loaded = MakePoints(100000, 950001);
  for (auto _ : state) {
    const LoadedDuplicates found = CheckLoadedDuplicates(drawing, loaded);
    benchmark::DoNotOptimize(found.numberCount);
  }
}
BENCHMARK(BM_LoadedDuplicateCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LookupByNumber(benchmark::State& state) {
  Context scope;
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  CDrawObjectArray points = MakePoints(1000000, 1);
  DrawingTransaction change = doc->BeginTransaction(kUndoAdd);
  change.AddLoaded(points, LoadedMergePolicy::kMergeAll);
  change.Commit();
  SurveyPointIndex& index = doc->GetSurveyPointIndex();
  benchmark::DoNotOptimize(index.Find(doc->GetObjectArray(), QStringLiteral("1")));  // built once
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(1, 1000000);
  QStringList numbers;
  for (int i = 0; i < 4096; ++i)
    numbers << QString::number(pick(random));
  qsizetype i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.Find(doc->GetObjectArray(), numbers[i++ & 4095]));
  }
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_LookupByNumber);

}  // namespace survey_points_bench
