// A forced quick-list rebuild over a layout of a million lines: some erased,
// some on a hidden layer, every tenth with a draw order.
#include "app/CVantroDoc.h"
#include "app/ObjectQuickLists.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "support/DocumentTestAccess.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kQuickListLines = 1000000;

void FillDocument(CVantroDoc& doc) {
  doc.GetLayerTable().SetDisplayed(8, false);
  CDrawObjectArray& objects = DocumentTestAccess::Objects(doc);
  objects.Reserve(kQuickListLines);
  for (int i = 0; i < kQuickListLines; ++i) {
    auto line = std::make_unique<CLine>();
    line->AddVertex(CFPoint(i * 0.5, i * 0.25));
    line->AddVertex(CFPoint(i * 0.5 + 10.0, i * 0.25 - 3.0));
    line->SetLayer(i % 9);
    if (i % 10 == 0)
      line->SetDrawOrder(1 + i % 5);
    // Multiples of 50 are multiples of 10 too, so the 20,000 lines erased here also carry a draw
    // order.
    if (i % 50 == 0)
      line->SetEraseLevel(1);
    objects.Add(std::move(line));
  }
}

void BM_QuickListRebuild(benchmark::State& state) {
  CVantroDoc doc;
  FillDocument(doc);
  // Declared after doc, so it is destroyed first and its document pointer stays valid for its
  // whole life.
  ObjectQuickLists lists;
  lists.SetDocument(&doc);
  for (auto _ : state) {
    lists.UpdateQuickList(true);
    benchmark::DoNotOptimize(lists.GetQuickList().GetSize());
  }
  state.counters["quick"] = double(lists.GetQuickList().GetSize());
  // The rate counts the lines walked, not the fewer that reach the quick list.
  state.counters["entities/s"] =
      benchmark::Counter(double(state.iterations()) * kQuickListLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuickListRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
