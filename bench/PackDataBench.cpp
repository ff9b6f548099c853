// Packing a drawing of 1,000,000 plan lines of which every second one is
// erased, beside the memory floor of the same work: std::stable_partition of
// the same objects' pointers by the same test (no object is freed there).
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"
#include "support/DocumentTestAccess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kPackedLineCount = 1'000'000;

// A fresh drawing each time: packing deletes what it removes.
struct PackPlan {
  PackPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    CDrawObjectArray lines;
    lines.Reserve(kPackedLineCount);
    CFRect extents;
    MakePlanLines(kPackedLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    CDrawObjectPtrArray erased;
    // Read after the load is committed, since the lines to erase are picked from the document
    // itself. Indices 0, 2, up to 999,998 give 500,000 lines, the half that both benchmarks check
    // for.
    const CDrawObjectArray& objects = doc.GetObjects();
    for (qsizetype i = 0; i < objects.GetSize(); i += 2)
      erased.Add(objects.GetAt(i));
    DrawingTransaction erase(doc, kUndoErase);
    erase.Erase(erased);
    erase.Commit();
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while context
  // still exists; doc, declared later, then goes before context.
  ~PackPlan() { SetDrawObjectContext(nullptr); }

  TestDrawObjectContext context;
  CVantroDoc doc;
};

// One failed test is enough: a live line on layer -1 counts as removed, as does one whose layer
// equals limit.
bool Removed(const CDrawObject& object, int limit) {
  const int layer = object.GetLayer();
  return object.GetEraseState() != kEraseLive || layer < 0 || layer >= limit;
}

void BM_PackHalfErasedDrawing(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<PackPlan>();
    state.ResumeTiming();
    const CVantroDoc::PackResult packed = plan->doc.PackCurrentLayout();
    state.PauseTiming();
    if (packed.removedObjects != kPackedLineCount / 2)
      state.SkipWithError("not every erased line was removed");
    // Freed while the clock is stopped; left to the end of the scope, the plan would be destroyed
    // after ResumeTiming and its teardown timed.
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = kPackedLineCount;
}
// The fixed count bounds the untimed work: four plans are built, however short the timed part is.
BENCHMARK(BM_PackHalfErasedDrawing)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_PackFloorStablePartition(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<PackPlan>();
    // These pointers do not own the lines, so plan must stay alive until the partition has been
    // checked.
    std::vector<CDrawObject*> pointers;
    pointers.reserve(size_t(kPackedLineCount));
    for (const auto& object : plan->doc.GetObjects())
      pointers.push_back(object.get());
    // Fetched once before the clock starts, so the predicate compares against a plain captured
    // integer.
    const int limit = GetLayerLimit();
    state.ResumeTiming();
    // Survivors move to the front in their old order, and kept points just past them: six lines
    // with 0, 2 and 4 erased become 1, 3, 5, 0, 2, 4, with kept at position 3.
    const auto kept =
        std::stable_partition(pointers.begin(), pointers.end(), [limit](const CDrawObject* object) { return !Removed(*object, limit); });
    benchmark::DoNotOptimize(kept);
    state.PauseTiming();
    if (kept - pointers.begin() != kPackedLineCount / 2)
      state.SkipWithError("the partition kept the wrong count");
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = kPackedLineCount;
}
BENCHMARK(BM_PackFloorStablePartition)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
