// A million entities reaching the document on the road of new entities and
// on the load road, and a bulk delete of half of them: the per-entity checks
// and index stamps must stay linear in the size of the drawing.
#include "app/CVantroDoc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"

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

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

void BM_AddObjectsMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray lines = MakeLines(kEntities);
    state.ResumeTiming();
    doc->AddObjects(lines, true);
    benchmark::DoNotOptimize(doc->GetObjectCount());
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddObjectsMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AppendLoadedMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray first = MakeLines(1);
    doc->AddObjects(first, false);
    CDrawObjectArray lines = MakeLines(kEntities);
    state.ResumeTiming();
    benchmark::DoNotOptimize(doc->AppendLoadedObjects(lines, doc->GetLayerTable()));
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendLoadedMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every second entity of a million deleted in one call.
void BM_DeleteHalfOfMillion(benchmark::State& state) {
  Context scope;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    CDrawObjectArray lines = MakeLines(kEntities);
    doc->AddObjects(lines, false);
    CDrawObjectPtrArray half;
    for (int i = 0; i < kEntities; i += 2)
      half.Add(doc->GetObjectAt(i));
    state.ResumeTiming();
    doc->DeleteObjectsFrom(half, 0);
    benchmark::DoNotOptimize(doc->GetObjectCount());
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteHalfOfMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
