// A million entities reaching the document through its transaction as new
// and as loaded entities, twice a drawing's objects added after it, and a
// bulk removal of half of them: the per-entity checks, undo and index stamps
// must stay linear in the size of the drawing.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntities = 1000000;

CDrawObjectArray MakeLines(int count) {
  CDrawObjectArray lines;
  lines.Reserve(count);
  for (int i = 0; i < count; ++i) {
    auto line = std::make_unique<CLine>();
    line->AddVertex(CFPoint(i * 0.5, i * 0.25));
    line->AddVertex(CFPoint(i * 0.5 + 10.0, i * 0.25 - 3.0));
    line->SetLayer(i % 9);
    lines.Add(std::move(line));
  }
  return lines;
}

// The lines as one step of the given road; answers the count after it.
int Commit(CVantroDoc& doc, CDrawObjectArray& lines, bool loaded) {
  DrawingTransaction change = doc.BeginTransaction(kUndoAdd);
  if (loaded)
    change.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
  else
    change.Add(lines);
  change.Commit();
  return doc.GetObjectCount();
}

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

void BM_TransactionAddMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray lines = MakeLines(kEntities);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Commit(*doc, lines, false));
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TransactionAddMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TransactionLoadMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray first = MakeLines(1);
    Commit(*doc, first, false);
    CDrawObjectArray lines = MakeLines(kEntities);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Commit(*doc, lines, true));
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TransactionLoadMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twice as many lines as the drawing holds added in one step, as a surface's
// faces join the points they were made from, at 1,000,000 and 10,000,000
// (about 6 GB: hold the shared memory lock); the step's undo and redo are
// timed beside it (undo_ms, redo_ms). One iteration: a later one would find
// the pages the first made (run one size a process).
void BM_TransactionAddAfterDrawing(benchmark::State& state) {
  Context scope;
  const int count = int(state.range(0));
  double undo = 0.0;
  double redo = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray held = MakeLines(count);
    Commit(*doc, held, false);
    CDrawObjectArray lines = MakeLines(2 * count);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Commit(*doc, lines, false));
    state.PauseTiming();
    QElapsedTimer timer;
    timer.start();
    doc->UndoLastLevel(false);
    undo += double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    doc->UndoLastLevel(true);
    redo += double(timer.nsecsElapsed()) / 1e6;
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["undo_ms"] = undo / double(state.iterations());
  state.counters["redo_ms"] = redo / double(state.iterations());
  state.counters["objects"] = 2.0 * count;
}
BENCHMARK(BM_TransactionAddAfterDrawing)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every second entity of a million removed in one commit.
void BM_TransactionRemoveHalfOfMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray lines = MakeLines(kEntities);
    Commit(*doc, lines, false);
    CDrawObjectPtrArray half;
    for (int i = 0; i < kEntities; i += 2)
      half.Add(doc->GetObjectAt(i));
    state.ResumeTiming();
    DrawingTransaction removal = doc->BeginTransaction(kUndoErase);
    removal.Remove(half);
    removal.Commit();
    benchmark::DoNotOptimize(doc->GetObjectCount());
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TransactionRemoveHalfOfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
