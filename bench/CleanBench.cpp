// "DK" on 100,000 lines of which 10 % are exact copies of others: the whole
// command through the processor (search, question answered Yes, the erase
// level), the search alone, and GNU `sort -u` on a text dump of the same
// coordinates (the natural floor for finding exact duplicates).
#include "BenchApplication.h"
#include "PeerProgram.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/edit/DuplicateSearch.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// A single plan, built on first use, holds a document of random lines and a text dump of the same
// coordinates, and the three benchmarks share it. The command benchmark changes that document and
// undoes the change in every pass, so later passes and the search benchmark find the full set of
// lines again. The sort benchmark uses only the dump.
constexpr int kCleanLineCount = 100'000;
constexpr int kCleanCopyEvery = 10;  // one line in ten is a copy of an earlier one

class CleanBenchHost : public CommandHost {
public:
  explicit CleanBenchHost(CVantroDoc& document) : m_document(document) {}
  CVantroDoc* GetDocument() override { return &m_document; }

private:
  CVantroDoc& m_document;
};

// The constructor installs the plan's own context as the global one, and the destructor body takes
// it away before the members die. The host keeps a reference to doc, so doc has to stay declared
// before it.
struct CleanPlan {
  CleanPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    GetSettingValues()->AllLayerEdit = 1;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    CDrawObjectArray lines;
    lines.Reserve(kCleanLineCount);
    std::vector<std::array<double, 4>> ends;
    for (int i = 0; i < kCleanLineCount; ++i) {
      std::array<double, 4> e{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
      if (i % kCleanCopyEvery == kCleanCopyEvery - 1)
        e = ends[std::size_t(random() % ends.size())];
      ends.push_back(e);
      lines.Add(std::make_unique<CLine>(CFPoint(e[0], e[1]), CFPoint(e[2], e[3]), 0, 0, 0, 0));
      // Seventeen significant digits tell any two different doubles apart, so two dump lines are
      // equal text only when their coordinates are equal.
      dump += QByteArray::number(e[0], 'g', 17) + ' ' + QByteArray::number(e[1], 'g', 17) + ' ' +
              QByteArray::number(e[2], 'g', 17) + ' ' + QByteArray::number(e[3], 'g', 17) + " 0\n";
    }
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    processor.SetHost(&host);
  }
  ~CleanPlan() { SetDrawObjectContext(nullptr); }

  TestDrawObjectContext context;
  CVantroDoc doc;
  CleanBenchHost host{doc};
  CCommandProcessor processor;
  QByteArray dump;  // x1 y1 x2 y2 layer, one line a line
};

CleanPlan& TheCleanPlan() {
  static CleanPlan plan;
  return plan;
}

void BM_DrawingCleanCommand(benchmark::State& state) {
  CleanPlan& plan = TheCleanPlan();
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope scope(boxes);
  for (auto _ : state) {
    state.PauseTiming();
    // One answer is queued for each run of the command, outside the timed part.
    boxes.QueueAnswer(IDYES);
    const int level = plan.doc.GetUndoManager().GetLevel();
    state.ResumeTiming();
    plan.processor.RunCommandId(CommandIds::kDK);
    state.PauseTiming();
    // The command must raise the undo level by exactly one, say from 1 to 2, because the single
    // undo below has to bring back all it erased before the next pass.
    if (plan.doc.GetUndoManager().GetLevel() != level + 1 || plan.doc.GetObjectCount() == 0)
      state.SkipWithError("the clean is not one undo level");
    plan.doc.UndoLastLevel(false);
    state.ResumeTiming();
  }
  state.counters["lines"] = kCleanLineCount;
}
BENCHMARK(BM_DrawingCleanCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DuplicateSearchOnly(benchmark::State& state) {
  CleanPlan& plan = TheCleanPlan();
  CDrawObjectPtrArray objects;
  // The objects are gathered once, outside the loop; the time covers building the search and
  // finding the copies.
  plan.doc.GetEditableObjects(objects, true);
  qsizetype found = 0;
  for (auto _ : state) {
    const DuplicateSearch search(objects);
    found = search.FindAll().GetSize();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_DuplicateSearchOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortUniqueOfTheDump(benchmark::State& state) {
  CleanPlan& plan = TheCleanPlan();
  QTemporaryFile file;
  // The flush matters because another process opens the file by name and cannot see bytes still
  // held in this one's buffer. The file object must outlive the peer run, since its destructor
  // deletes the file.
  if (!file.open() || file.write(plan.dump) != plan.dump.size() || !file.flush()) {
    state.SkipWithError("cannot write the dump");
    return;
  }
  RunPeerProgram(state, QStringLiteral("/usr/bin/sort"), {QStringLiteral("-u"), file.fileName()},
                 "sort -u failed");
}
BENCHMARK(BM_SortUniqueOfTheDump)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
