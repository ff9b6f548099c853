// The selection copy of 100,000 highlighted lines as the user runs it ("CO",
// a starting point, an offset point, one copy) through the command
// processor, and the undo of that copy. No view: the time is the command's
// and the drawing's, not the painting's.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCopyBenchLines = 100'000;

// The main window's part: posted ids go back to the processor.
class CopyBenchHost : public CommandHost {
public:
  CopyBenchHost(CVantroDoc& doc, CCommandProcessor& processor) : m_doc(doc), m_processor(processor) {}
  // Runs the command at once, inside the caller, whereas a posted one waits for the event loop.
  void SendCommand(int id) override { m_processor.OnCmdMsg(quint32(id)); }
  void PostCommand(int id) override {
    // The id is captured by value because the call runs after this function has returned. The
    // processor is the context object, so Qt drops the call if the processor is destroyed first.
    QMetaObject::invokeMethod(
        &m_processor, [this, id] { m_processor.OnCmdMsg(quint32(id)); }, Qt::QueuedConnection);
  }
  CVantroDoc* GetDocument() override { return &m_doc; }

private:
  CVantroDoc& m_doc;
  CCommandProcessor& m_processor;
};

struct CopyPlan {
  CopyPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    GetSettingValues()->AllLayerEdit = 1;
    GetSettingValues()->ManualEntryMode = 1;
    for (int layer = 0; layer < 8; ++layer)
      doc.GetLayerTable().SetDisplayed(layer, true);
    CDrawObjectArray lines;
    lines.Reserve(kCopyBenchLines);
    CFRect extents;
    MakePlanLines(kCopyBenchLines, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    processor.SetHost(&host);
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while the
  // context still exists.
  ~CopyPlan() { SetDrawObjectContext(nullptr); }

  // Relies on the original lines holding the first 100,000 places of the document's array, with
  // anything a copy adds behind them.
  void SelectOriginals() {
    const CDrawObjectArray& objects = doc.GetObjects();
    for (qsizetype i = 0; i < kCopyBenchLines; ++i)
      objects.GetAt(i)->SetHighlighted(true);
  }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c)
      processor.CharInput(char16_t(*c));
  }
  // Erased objects can still be in the array, so its size would not tell how many lines the
  // drawing shows.
  int LiveCount() {
    int live = 0;
    for (const auto& object : doc.GetObjects())
      live += object->IsErased() ? 0 : 1;
    return live;
  }
  // The whole command: code, two points, one copy; the posted end runs too.
  void Copy() {
    for (const char* step : {"CO\r", "0,0\r", "10,0\r", "1\r"}) {
      Type(step);
      // Posted ids run only in processEvents; several rounds give a handler that posts again its
      // turn before the next step is typed.
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    }
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  CCommandProcessor processor{std::make_unique<CCommandAlias>()};
  // Declared after the document and the processor, since it keeps references to both.
  CopyBenchHost host{doc, processor};
};

// Both benchmarks share this plan, so each iteration must leave it with the 100,000 original lines
// alone.
CopyPlan& TheCopyPlan() {
  static CopyPlan plan;
  return plan;
}

void BM_CopySelectedLines(benchmark::State& state) {
  CopyPlan& plan = TheCopyPlan();
  for (auto _ : state) {
    state.PauseTiming();
    plan.SelectOriginals();
    state.ResumeTiming();
    plan.Copy();
    state.PauseTiming();
    // The originals and one copy of each make 200,000 live lines; any other count means that the
    // command did not run as typed.
    if (plan.LiveCount() != 2 * kCopyBenchLines) {
      state.SkipWithError("the copy did not make 100,000 lines");
      break;
    }
    // Takes the copy back off the clock, otherwise the next iteration would count 300,000 lines
    // and stop.
    plan.doc.UndoLastLevel(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopySelectedLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoCopyOfSelectedLines(benchmark::State& state) {
  CopyPlan& plan = TheCopyPlan();
  for (auto _ : state) {
    state.PauseTiming();
    plan.SelectOriginals();
    plan.Copy();
    state.ResumeTiming();
    // The timed undo also restores the plan, so the next iteration starts from the originals
    // without further clearing.
    plan.doc.UndoLastLevel(false);
  }
}
BENCHMARK(BM_UndoCopyOfSelectedLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
