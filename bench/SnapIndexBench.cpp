// The auto-snap search over a million plan lines: the first update after
// opening the saved plan (quick lists and grid), with one full scan as its yardstick, and the
// update after erasing, undoing and adding a thousand lines, with a full grid
// rebuild as its yardstick. An update's time counts the work done while the
// drawing's change is heard as well as the next Update.
#include "app/CVantroDoc.h"
#include "app/DrawingChange.h"
#include "app/DrawingTransaction.h"
#include "app/ObjectQuickLists.h"
#include "app/ui/ViewSnapSearch.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapObjectIndex.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <unordered_set>

namespace snap_index_bench {

constexpr int kChanged = 1000;

struct SnapBenchContext {
  SnapBenchContext() { SetDrawObjectContext(&context); }
  ~SnapBenchContext() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

void LoadPlan(CVantroDoc& doc) {
  CDrawObjectArray lines;
  lines.Reserve(kPlanLineCount);
  CFRect extents;
  MakePlanLines(kPlanLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
  DrawingTransaction load(doc, kUndoAdd);
  load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
  load.Commit();
}

// A document that keeps quick lists in step as the frame's document does.
class FrameLikeDocument : public CVantroDoc {
public:
  FrameLikeDocument() { lists.SetDocument(this); }
  void SyncQuickList() override { lists.SyncQuickList(false); }
  ObjectQuickLists lists;
};

// Heard first and last among the document's listeners: the time between is
// what the others spent on the change.
class Stopwatch : public DrawingChangeListener {
public:
  void OnDrawingChanged(const DrawingChange& /*change*/) override {
    if (first == nullptr)
      timer.start();
    else
      elapsed += first->timer.nsecsElapsed();
  }
  const Stopwatch* first = nullptr;  // null: this one starts the clock
  QElapsedTimer timer;
  qint64 elapsed = 0;
};

// A loaded plan with a search kept over it; changes are timed up to and
// including the next Update.
class Plan {
public:
  Plan() {
    context.context.SetCurrentDocument(&doc);
    LoadPlan(doc);
    doc.AddChangeListener(&before);
    search = std::make_unique<ViewSnapSearch>(doc);
    search->Update(&doc.lists);
    stop.first = &before;
    doc.AddChangeListener(&stop);
  }
  ~Plan() {
    doc.RemoveChangeListener(&before);
    doc.RemoveChangeListener(&stop);
    search.reset();
    context.context.SetCurrentDocument(nullptr);
  }
  // Runs the change and the update; answers the seconds they took.
  template <class Change>
  double Timed(Change change) {
    stop.elapsed = 0;
    change();
    QElapsedTimer timer;
    timer.start();
    search->Update(&doc.lists);
    return double(stop.elapsed + timer.nsecsElapsed()) / 1e9;
  }
  void EraseSome() {
    std::uniform_int_distribution<qsizetype> pick(0, kPlanLineCount - 1);
    DrawingTransaction erase(doc, kUndoErase);
    CDrawObjectPtrArray chosen;
    std::unordered_set<CDrawObject*> taken;
    while (chosen.GetSize() < kChanged) {
      CDrawObject* object = doc.GetObjects().GetAt(pick(random));
      if (!object->IsErased() && taken.insert(object).second)
        chosen.Add(object);
    }
    erase.Erase(chosen);
    erase.Commit();
  }
  void AddSome() {
    DrawingTransaction add(doc, kUndoAdd);
    CFRect extents;
    MakePlanLines(kChanged, extents, [&](std::unique_ptr<CLine> line) { add.Add(std::move(line)); });
    add.Commit();
  }

  SnapBenchContext context;
  FrameLikeDocument doc;
  Stopwatch before;
  Stopwatch stop;
  std::unique_ptr<ViewSnapSearch> search;
  std::mt19937 random{11};
};

// The plan saved once in the folder, so each round opens it afresh.
QString SavePlan(SnapBenchContext& context, const QTemporaryDir& folder, benchmark::State& state) {
  const QString path = folder.filePath(QStringLiteral("plan.zqd"));
  CVantroDoc saved;
  context.context.SetCurrentDocument(&saved);
  LoadPlan(saved);
  if (!saved.SaveNativeDrawing(path, false, 11).ok)
    state.SkipWithError("the plan was not saved");
  context.context.SetCurrentDocument(nullptr);
  return path;
}

// The saved plan opened into doc as the current document; false, the bench
// told, when it cannot be.
bool OpenPlan(SnapBenchContext& context, FrameLikeDocument& doc, const QString& path, benchmark::State& state) {
  context.context.SetCurrentDocument(&doc);
  if (doc.LoadNativeDrawing(path).ok)
    return true;
  state.SkipWithError("the plan was not loaded");
  return false;
}

// What the first mouse move after opening the drawing waits for: each round
// opens the saved plan afresh, so the lists and the grid are built in memory
// the load has just left, as they are for a user.
void BM_SnapFirstUpdate(benchmark::State& state) {
  SnapBenchContext context;
  QTemporaryDir folder;
  const QString path = SavePlan(context, folder, state);
  for (auto _ : state) {
    FrameLikeDocument doc;
    if (!OpenPlan(context, doc, path, state))
      break;
    QElapsedTimer timer;
    timer.start();
    ViewSnapSearch search(doc);
    benchmark::DoNotOptimize(search.Update(&doc.lists).GetSize());
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
  context.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_SnapFirstUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same first update in the hover's slices of 5 ms, the grid laid on its
// thread: the whole time, and the longest slice (what a key typed meanwhile
// waits for at most).
void BM_SnapFirstUpdateInSlices(benchmark::State& state) {
  SnapBenchContext context;
  QTemporaryDir folder;
  const QString path = SavePlan(context, folder, state);
  constexpr qint64 kBudgetNs = 5'000'000;
  double longestMs = 0.0;
  double slices = 0.0;
  for (auto _ : state) {
    FrameLikeDocument doc;
    if (!OpenPlan(context, doc, path, state))
      break;
    QElapsedTimer timer;
    timer.start();
    ViewSnapSearch search(doc);
    const CDrawObjectPtrArray* list = nullptr;
    while (list == nullptr) {
      QElapsedTimer slice;
      slice.start();
      list = search.Prepare(&doc.lists, [&] { return slice.nsecsElapsed() >= kBudgetNs; });
      longestMs = std::max(longestMs, double(slice.nsecsElapsed()) / 1e6);
      slices += 1.0;
      // The view looks now and then while the grid is laid on its thread.
      if (list == nullptr && search.IsLayingGrid())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    benchmark::DoNotOptimize(list->GetSize());
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
  state.counters["longest_slice_ms"] = longestMs;
  state.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
  context.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_SnapFirstUpdateInSlices)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The yardstick: one query answered by measuring every line.
void BM_SnapFullScanOneQuery(benchmark::State& state) {
  Plan plan;
  const CDrawObjectPtrArray& list = plan.search->Update(&plan.doc.lists);
  const CFPoint p(8000.0, 4500.0);
  for (auto _ : state) {
    double best = HUGE_VAL;
    for (qsizetype i = list.GetSize() - 1; i >= 0; --i) {
      CDrawObject* object = list[i];
      if (object == nullptr || object->IsErased() || !CSnapPreviewTracker::IsSnappableObject(*object))
        continue;
      CFPoint nearest;
      best = std::min(best, object->DistanceToPoint(p, nearest));
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_SnapFullScanOneQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SnapUpdateAfterErase(benchmark::State& state) {
  Plan plan;
  for (auto _ : state) {
    state.SetIterationTime(plan.Timed([&] { plan.EraseSome(); }));
    plan.doc.UndoLastLevel(false);
    plan.search->Update(&plan.doc.lists);
  }
}
BENCHMARK(BM_SnapUpdateAfterErase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_SnapUpdateAfterUndoingAnErase(benchmark::State& state) {
  Plan plan;
  for (auto _ : state) {
    plan.EraseSome();
    plan.search->Update(&plan.doc.lists);
    state.SetIterationTime(plan.Timed([&] { plan.doc.UndoLastLevel(false); }));
  }
}
BENCHMARK(BM_SnapUpdateAfterUndoingAnErase)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_SnapUpdateAfterAdd(benchmark::State& state) {
  Plan plan;
  for (auto _ : state) {
    state.SetIterationTime(plan.Timed([&] { plan.AddSome(); }));
    plan.doc.UndoLastLevel(false);
    plan.search->Update(&plan.doc.lists);
  }
}
BENCHMARK(BM_SnapUpdateAfterAdd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The yardstick: the grid built again over the whole quick list.
void BM_SnapIndexRebuild(benchmark::State& state) {
  Plan plan;
  const CDrawObjectPtrArray& list = plan.search->Update(&plan.doc.lists);
  SnapObjectIndex index;
  for (auto _ : state) {
    index.Build(list, &CSnapPreviewTracker::IsSnappableObject);
    benchmark::DoNotOptimize(index.GetSeenCount());
  }
}
BENCHMARK(BM_SnapIndexRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace snap_index_bench
