// "L3" on large point files: read, built with dynamic labels, handed to the
// drawing and zoomed all, beside a plain read of the same file parsed with
// std::from_chars (A B A B, medians), at 100,000, 1,000,000 and 10,000,000
// points; the time of each step of the road; and the peak memory of a load.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "entities/CPointObject.h"
#include "entities/PointLabelSummary.h"
#include "entities/DrawObjectContext.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"
#include "PointFileBenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>

namespace point_file_load_bench {

using point_file_bench::LargePointFile;
using point_file_bench::ResetPeakResident;
using point_file_bench::StatusBytes;

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double PeakResidentBytes() { return StatusBytes("VmHWM:"); }
double ResidentBytes() { return StatusBytes("VmRSS:"); }

struct Phases {
  double read = 0, prepare = 0, records = 0, objects = 0, duplicates = 0, commit = 0, extents = 0;
  // The peak resident bytes at the end of each step, and the resident ones.
  std::vector<double> peaks;
  std::vector<double> resident;
};

// The road of "L3" without its dialogs, as the survey bench drives it, each
// step timed: read, normalise, records, objects, duplicate check, one undo
// step, and the extents zoom all takes.
qint64 LoadAndZoomAll(CVantroDoc& doc, const QString& path, const FieldToFinishSettings& settings,
                      Phases* phases = nullptr) {
  QElapsedTimer timer;
  timer.start();
  const auto lap = [&timer](double Phases::*field, Phases* into) {
    if (into) {
      into->*field += double(timer.nsecsElapsed()) / 1e9;
      into->peaks.push_back(PeakResidentBytes());
      into->resident.push_back(ResidentBytes());
    }
    timer.restart();
  };
  std::vector<PointFileRecord> records;
  {
    PointFileLines lines;
    ReadPointFileLines(path, lines);
    lap(&Phases::read, phases);
    PointFileFormat format = ProposePointFileFormat(lines, 0);
    AddLineNumbers(lines, format);
    NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
    (void)NumberPointLines(lines, std::nullopt);
    lap(&Phases::prepare, phases);
    ReadPointRecords(lines, format.layout, format.unit, settings.Vars.DecimalValue, records);
    lap(&Phases::records, phases);
  }
  CDrawObjectArray objects;
  CreateLoadedPoints(records, doc.GetObjectArray(), settings, settings.Vars, objects);
  // Given back whole (assigning an empty list would keep the capacity).
  std::vector<PointFileRecord>().swap(records);
  lap(&Phases::objects, phases);
  const LoadedDuplicates found = CheckLoadedDuplicates(doc.GetObjectArray(), objects);
  benchmark::DoNotOptimize(found.numberCount);
  lap(&Phases::duplicates, phases);
  // As the loader hands them over when none is left out: the array whole.
  DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
  change.SetPointNumbersChecked();
  change.Add(objects);
  change.Commit();
  lap(&Phases::commit, phases);
  benchmark::DoNotOptimize(doc.GetExtents());
  lap(&Phases::extents, phases);
  return doc.GetObjectCount();
}

// The yardstick: the file read whole and each line's coordinates and
// elevation parsed with std::from_chars, its number and description found.
qint64 ReadAndParseWithFromChars(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const QByteArray bytes = file.readAll();
  const char* at = bytes.constData();
  const char* const end = at + bytes.size();
  qint64 points = 0;
  double sum = 0.0;
  while (at < end) {
    const char* lineEnd = static_cast<const char*>(memchr(at, '\n', size_t(end - at)));
    if (!lineEnd)
      lineEnd = end;
    const char* field = at;
    int index = 0;
    while (field <= lineEnd && index < 5) {
      const char* comma = static_cast<const char*>(memchr(field, ',', size_t(lineEnd - field)));
      const char* stop = comma ? comma : lineEnd;
      if (index >= 1 && index <= 3) {
        double value = 0.0;
        std::from_chars(field, stop, value);
        sum += value;
      } else {
        sum += double(stop - field);
      }
      ++index;
      field = stop + 1;
    }
    ++points;
    at = lineEnd + 1;
  }
  benchmark::DoNotOptimize(sum);
  return points;
}

// "L3" and zoom all (A) beside the plain read and parse (B), alternately;
// each figure is given as min, median and max, the ratio as that of each
// pair; peak_GiB is the highest peak of a load over what was resident before it.
void BM_PointFileLoadVsFromChars(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const int count = int(state.range(0));
  const QString path = LargePointFile(count);
  std::vector<double> ours, floor;
  double peak = 0.0;
  for (auto _ : state) {
    ResetPeakResident();
    const double before = PeakResidentBytes();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(LoadAndZoomAll(*doc, path, settings));
    const double loaded = double(timer.nsecsElapsed()) / 1e9;
    peak = std::max(peak, PeakResidentBytes() - before);
    ours.push_back(loaded);
    state.SetIterationTime(loaded);
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    timer.restart();
    benchmark::DoNotOptimize(ReadAndParseWithFromChars(path));
    floor.push_back(double(timer.nsecsElapsed()) / 1e9);
  }
  // Each figure as min, median and max; the ratio that of each pair.
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size(); ++i)
    ratios.push_back(ours[i] / floor[i]);
  const auto spread = [&state](const std::string& name, std::vector<double> values, double scale) {
    std::sort(values.begin(), values.end());
    state.counters[name + "_min"] = scale * values.front();
    state.counters[name] = scale * Median(values);
    state.counters[name + "_max"] = scale * values.back();
  };
  spread("ours_ms", ours, 1e3);
  spread("floor_ms", floor, 1e3);
  spread("ratio", ratios, 1.0);
  state.counters["ns_per_point"] = 1e9 * Median(ours) / count;
  state.counters["peak_GiB"] = peak / double(1 << 30);
  state.counters["peak_B_per_point"] = peak / count;
}
BENCHMARK(BM_PointFileLoadVsFromChars)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointFileLoadVsFromChars)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointFileLoadVsFromChars)->Arg(10000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where the time and memory of a load go, step by step: one load of a
// million points, each step in milliseconds, the peak after each in bytes a
// point (run it in a process of its own: memory kept from an earlier
// benchmark hides the peak), and what a loaded point holds.
void BM_PointFileLoadSteps(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const QString path = LargePointFile(int(state.range(0)));
  Phases phases;
  double before = 0.0;
  double heldHeap = 0.0;
  const auto heapInUse = [] {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
  };
  for (auto _ : state) {
    ResetPeakResident();
    before = PeakResidentBytes();
    const double heapBefore = heapInUse();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    LoadAndZoomAll(*doc, path, settings, &phases);
    state.PauseTiming();
    heldHeap = heapInUse() - heapBefore;
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations()) / 1e3;
  state.counters["read_ms"] = phases.read / n;
  state.counters["prepare_ms"] = phases.prepare / n;
  state.counters["records_ms"] = phases.records / n;
  state.counters["objects_ms"] = phases.objects / n;
  state.counters["duplicates_ms"] = phases.duplicates / n;
  state.counters["commit_ms"] = phases.commit / n;
  state.counters["extents_ms"] = phases.extents / n;
  // What a loaded point holds: its object, its label summary, and all the
  // heap a point keeps once loaded and zoomed all; what a record holds.
  state.counters["point_object_B"] = double(sizeof(CPointObject));
  state.counters["label_summary_B"] = double(sizeof(PointLabelSummary));
  state.counters["record_B"] = double(sizeof(PointFileRecord));
  state.counters["held_heap_B_per_point"] = heldHeap / double(state.range(0));
  // Bytes a point of the peak after each step of the last load.
  const char* const names[] = {"read", "prepare", "records", "objects", "duplicates", "commit", "extents"};
  const size_t first = phases.peaks.size() >= 7 ? phases.peaks.size() - 7 : 0;
  for (size_t i = first; i < phases.peaks.size(); ++i) {
    state.counters[std::string("peak_B_after_") + names[i - first]] =
        (phases.peaks[i] - before) / double(state.range(0));
    state.counters[std::string("resident_B_after_") + names[i - first]] =
        (phases.resident[i] - before) / double(state.range(0));
  }
}
BENCHMARK(BM_PointFileLoadSteps)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The label summaries of a fresh load alone, made again each round: the
// points loaded once, their summaries dropped and made anew on the given
// threads (0: as many as the count gives, as the extents take them).
void BM_LoadedPointLabelSummaries(benchmark::State& state) {
  Context scope;
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  const int count = int(state.range(0));
  const QString path = LargePointFile(count);
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  LoadAndZoomAll(*doc, path, settings);
  const CDrawObjectArray& objects = doc->GetObjectArray();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& object : objects)
      object->InvalidateExtents();
    state.ResumeTiming();
    CPointObject::SummarizeLabels(objects, state.range(1));
  }
  state.counters["ns_per_point"] =
      benchmark::Counter(double(count) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_LoadedPointLabelSummaries)
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Args({10000000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace point_file_load_bench
