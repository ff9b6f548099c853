// The thumbnail browser on 500 drawings of 10,000 lines each: every
// thumbnail drawn with an empty cache (cold), every one read from its cache
// (warm: one file after another, and as the browser reads them, in
// parallel), and the same cache files read as raw bytes (the disk's floor).
#include "BenchApplication.h"
#include "PlanLines.h"
#include "app/CVantroDoc.h"
#include "components/ui/browser/Thumbnails.h"
#include "entities/DrawObjectContext.h"
#include "support/DocumentTestAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBenchDrawings = 500;
constexpr int kBenchDrawingLines = 10'000;
constexpr COLORREF kBenchBackground = RGB(0, 0, 0);

struct ThumbnailFolder {
  ThumbnailFolder() {
    BenchApplication();
    // Installed by address, so this object must stay in place while drawings are handled; Folder()
    // keeps it in a static.
    SetDrawObjectContext(&context);
    CVantroDoc doc;
    context.SetCurrentDocument(&doc);
    CFRect extents;
    MakePlanLines(kBenchDrawingLines, extents,
                  [&](std::unique_ptr<CLine> line) { DocumentTestAccess::Objects(doc).Add(std::move(line)); });
    // One drawing written, the others copies of its bytes under their own names.
    const QString first = folder.filePath(QStringLiteral("Plan0000.zqd"));
    // Every other file is a copy of this one, so nothing can be measured if it fails.
    if (!doc.SaveNativeDrawing(first, false, CVantroDoc::kOwnVersion))
      qFatal("the benchmark drawing could not be written");
    paths << first;
    for (int i = 1; i < kBenchDrawings; ++i) {
      // The number is padded to four digits: Plan0001 to Plan0499, which with Plan0000 makes 500.
      const QString path = folder.filePath(QStringLiteral("Plan%1.zqd").arg(i, 4, 10, QLatin1Char('0')));
      QFile::copy(first, path);
      paths << path;
    }
    // The document is local and dies when the constructor returns, so the context must let go of
    // it first.
    context.SetCurrentDocument(nullptr);
  }

  // Removes only the cache subfolder; the drawings beside it stay, and the next pass has to draw
  // them again.
  void DropCache() { QDir(folder.filePath(QStringLiteral("Thumbnails"))).removeRecursively(); }

  DefaultDrawObjectContext context;
  QTemporaryDir folder;
  QStringList paths;
};

ThumbnailFolder& Folder() {
  // Built on first use, before any timed loop, and kept until exit, when the temporary folder is
  // deleted.
  static ThumbnailFolder folder;
  return folder;
}

void BM_ThumbnailsCold(benchmark::State& state) {
  ThumbnailFolder& f = Folder();
  for (auto _ : state) {
    state.PauseTiming();
    // Deleting 500 cache files is not part of drawing, so the clock is stopped.
    f.DropCache();
    state.ResumeTiming();
    int drawn = 0;
    for (const QString& path : f.paths)
      drawn += MakeThumbnail(path, kBenchBackground).cached ? 1 : 0;
    // The run counts only if all 500 results were also stored.
    if (drawn != kBenchDrawings)
      state.SkipWithError("a thumbnail was not cached");
  }
  state.SetItemsProcessed(state.iterations() * kBenchDrawings);
}
// One pass draws 500 * 10,000 = 5 million lines, so the count is fixed at two instead of being
// left to the library.
BENCHMARK(BM_ThumbnailsCold)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ThumbnailsWarm(benchmark::State& state) {
  ThumbnailFolder& f = Folder();
  // Fills the cache before timing, so this benchmark also works when run alone or after the cold
  // one.
  for (const QString& path : f.paths)
    benchmark::DoNotOptimize(MakeThumbnail(path, kBenchBackground));
  for (auto _ : state) {
    int fromCache = 0;
    for (const QString& path : f.paths)
      fromCache += MakeThumbnail(path, kBenchBackground).fromCache ? 1 : 0;
    if (fromCache != kBenchDrawings)
      state.SkipWithError("a thumbnail was drawn again");
  }
  state.SetItemsProcessed(state.iterations() * kBenchDrawings);
}
BENCHMARK(BM_ThumbnailsWarm)->Unit(benchmark::kMillisecond);

// As the browser's list takes them: the caches read on the worker threads.
void BM_ThumbnailsWarmBrowse(benchmark::State& state) {
  ThumbnailFolder& f = Folder();
  for (const QString& path : f.paths)
    benchmark::DoNotOptimize(MakeThumbnail(path, kBenchBackground));
  for (auto _ : state) {
    // Counts a result only if it came from the cache and holds an image, so an empty outcome also
    // fails the check.
    int fromCache = 0;
    for (const ThumbnailOutcome& outcome : MakeThumbnails(f.paths, kBenchBackground))
      fromCache += outcome.fromCache && !outcome.image.isNull() ? 1 : 0;
    if (fromCache != kBenchDrawings)
      state.SkipWithError("a thumbnail was drawn again");
  }
  state.SetItemsProcessed(state.iterations() * kBenchDrawings);
}
// The main thread's processor time would miss work done on other threads, so elapsed time is used.
BENCHMARK(BM_ThumbnailsWarmBrowse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailCacheRawRead(benchmark::State& state) {
  ThumbnailFolder& f = Folder();
  for (const QString& path : f.paths)
    benchmark::DoNotOptimize(MakeThumbnail(path, kBenchBackground));
  for (auto _ : state) {
    qint64 bytes = 0;
    for (const QString& path : f.paths) {
      // A cache file that cannot be opened adds no bytes and lowers the average reported below.
      QFile file(ThumbnailCachePath(path));
      if (file.open(QIODevice::ReadOnly))
        bytes += file.readAll().size();
    }
    benchmark::DoNotOptimize(bytes);
    // Set again in each pass rather than summed, so it remains an average for one file.
    state.counters["cache_bytes_per_file"] = double(bytes) / kBenchDrawings;
  }
  state.SetItemsProcessed(state.iterations() * kBenchDrawings);
}
BENCHMARK(BM_ThumbnailCacheRawRead)->Unit(benchmark::kMillisecond);

}  // namespace
