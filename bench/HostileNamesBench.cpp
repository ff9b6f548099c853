// Drawings that bring a name with every object: the open of one with a
// layer name an object (each name told once in the incoming messages), the
// save of one with a linetype name an object, and what the process holds
// after drawings of a long linetype name an object are opened and closed.
// TV_BENCH_DRAWING names a drawing to open in place of the one made.
#include "app/CVantroDoc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "support/DocumentTestAccess.h"
#include "util/InternTable.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace hostile_names_bench {

using Clock = std::chrono::steady_clock;

class BenchDoc : public CVantroDoc {
protected:
  QString GetFontPath() override { return {}; }
};

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double ResidentBytes() {
  malloc_trim(0);
  long size = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// count lines on layer 1, each with a layer or linetype name of its own
// (padded to length characters, after prefix), saved at path.
bool WriteDrawing(TestDrawObjectContext& context, const QString& path, int count, bool layerNames, int length,
                  const QString& prefix = QString(), int namedLayers = 0) {
  BenchDoc writer;
  context.SetCurrentDocument(&writer);
  writer.GetLayerTable().SetLayerName(1, QStringLiteral("Own name 0"));
  for (int layer = 2; layer < namedLayers; ++layer)
    writer.GetLayerTable().SetLayerName(layer, QStringLiteral("Table layer %1").arg(layer));
  CDrawObjectArray& objects = DocumentTestAccess::Objects(writer);
  objects.Reserve(count);
  for (int i = 0; i < count; ++i) {
    const int layer = namedLayers > 1 ? 1 + i % (namedLayers - 1) : 1;
    auto line = std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i, 1), layer, 0, 0, 0);
    const QString name = (prefix + QStringLiteral("Own name %1").arg(i)).leftJustified(length, QLatin1Char('.'));
    if (layerNames)
      line->ReconcileLayer(name, false);
    else
      line->ReconcileLineType(name);
    objects.Add(std::move(line));
  }
  const bool saved = writer.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion);
  context.SetCurrentDocument(nullptr);
  return saved;
}

void BM_OpenDrawingOfALayerNameAnObject(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  QTemporaryDir folder;
  QString path = qEnvironmentVariable("TV_BENCH_DRAWING");
  if (path.isEmpty()) {
    path = folder.filePath(QStringLiteral("layers.zqd"));
    if (!WriteDrawing(context, path, int(state.range(0)), true, 0, QString(), int(state.range(1)))) {
      state.SkipWithError("not saved");
      return;
    }
  }
  for (auto _ : state) {
    BenchDoc doc;
    context.SetCurrentDocument(&doc);
    const Clock::time_point start = Clock::now();
    const bool opened = doc.OpenDrawingFile(path);
    state.SetIterationTime(Seconds(start));
    state.counters["objects"] = double(doc.GetObjects().GetSize());
    state.counters["messages"] = double(doc.IncomingMessages().size());
    if (!opened)
      state.SkipWithError("not opened");
    context.SetCurrentDocument(nullptr);
  }
}

void BM_SaveDrawingOfALinetypeNameAnObject(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("linetypes.zqd"));
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!WriteDrawing(context, path, int(state.range(0)), false, 0))
      state.SkipWithError("not saved");
    state.SetIterationTime(Seconds(start));
  }
}

// Eight drawings of a million lines, each line with a linetype name of 100
// characters of its own, opened and closed one after another: what the
// process holds after the last is closed, against before the first.
void BM_HeldAfterClosingDrawingsOfALinetypeNameAnObject(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  QString folder = qEnvironmentVariable("TV_BENCH_FOLDER");
  QTemporaryDir temporary;
  if (folder.isEmpty())
    folder = temporary.path();
  constexpr int kDrawings = 8;
  QStringList paths;
  for (int d = 0; d < kDrawings; ++d) {
    paths << folder + QStringLiteral("/long-linetype-names-%1.zqd").arg(d);
    if (!QFileInfo::exists(paths.back()) &&
        !WriteDrawing(context, paths.back(), 1000000, false, 100, QStringLiteral("%1 ").arg(d))) {
      state.SkipWithError("not saved");
      return;
    }
  }
  for (auto _ : state) {
    const double before = ResidentBytes();
    const double namesBefore = InternTable::Shared().Count();
    double seconds = 0;
    for (const QString& path : paths) {
      BenchDoc doc;
      context.SetCurrentDocument(&doc);
      const Clock::time_point start = Clock::now();
      if (!doc.OpenDrawingFile(path))
        state.SkipWithError("not opened");
      seconds += Seconds(start);
      context.SetCurrentDocument(nullptr);
    }
    state.SetIterationTime(seconds / kDrawings);
    state.counters["held_MB"] = (ResidentBytes() - before) / 1e6;
    state.counters["names_held"] = InternTable::Shared().Count() - namesBefore;
    state.counters["file_MB"] = double(QFileInfo(paths[0]).size()) / 1e6;
  }
}

}  // namespace hostile_names_bench

// The second argument: layers named in the drawing's table, the objects spread over them.
BENCHMARK(hostile_names_bench::BM_OpenDrawingOfALayerNameAnObject)
    ->Args({20000, 0})
    ->Args({50000, 0})
    ->Args({100000, 0})
    ->Args({50000, 1024})
    ->Args({50000, 5120})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(hostile_names_bench::BM_SaveDrawingOfALinetypeNameAnObject)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(hostile_names_bench::BM_HeldAfterClosingDrawingsOfALinetypeNameAnObject)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
