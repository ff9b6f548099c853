// Layer commands on the million-line plan (eight layers of 125,000 lines),
// typed through the command processor as the user types them: "YH" hides a
// layer and a 1600 x 900 view showing the whole plan is painted again; "YG"
// selects a layer's lines and moves them to another layer in one undo level;
// the repaint alone for comparison.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewCommandView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "commands/CMacroProcessor.h"
#include "PlanLines.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

// Named: the unity build puts this file beside the other benchmarks.
namespace layer_commands_bench {

class LayerBenchHost : public CommandHost {
public:
  explicit LayerBenchHost(CVantroDoc& document) : m_document(document) {}
  CVantroDoc* GetDocument() override { return &m_document; }
  CommandView* GetView() override { return view.get(); }
  std::unique_ptr<ViewCommandView> view;

private:
  CVantroDoc& m_document;
};

struct LayerPlan {
  LayerPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    Settings& settings = *GetSettingValues();
    settings.AllLayerEdit = 1;
    settings.UpdateLayer = 1;
    settings.CurrentLayer = 0;
    // No layer pick lists beside the prompt.
    GetMacroProcessor().SetListSuppressed(true);
    for (int layer = 0; layer < 8; ++layer)
      doc.GetLayerTable().SetDisplayed(layer, true);
    CDrawObjectArray lines;
    lines.Reserve(kPlanLineCount);
    CFRect extents;
    MakePlanLines(kPlanLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    view = std::make_unique<CVantroView>(&doc);
    view->resize(1600, 900);
    view->show();
    view->SetWorldWindow(extents);
    view->PaintNow();
    host.view = std::make_unique<ViewCommandView>(*view);
    processor.SetHost(&host);
  }
  ~LayerPlan() {
    processor.SetHost(nullptr);
    host.view.reset();
    view.reset();
    SetDrawObjectContext(nullptr);
  }

  // The keys of a typed entry ("\r" is Enter, "\x1b" Escape), then what
  // they posted (a command ends through the event loop).
  void Type(const char* keys) {
    for (const char* key = keys; *key != 0; ++key)
      processor.CharInput(char16_t(static_cast<unsigned char>(*key)));
    QCoreApplication::processEvents();
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  LayerBenchHost host{doc};
  CCommandProcessor processor;
  std::unique_ptr<CVantroView> view;
};

LayerPlan& ThePlan() {
  static LayerPlan plan;
  return plan;
}

int CountOnLayer(CVantroDoc& doc, int layer) {
  int count = 0;
  for (const auto& object : doc.GetObjects())
    count += !object->IsErased() && object->GetLayer() == layer;
  return count;
}

// The repaint alone, to tell the commands' share from the painting's.
void BM_RepaintPlan(benchmark::State& state) {
  LayerPlan& plan = ThePlan();
  for (auto _ : state)
    plan.view->PaintNow();
  state.counters["lines"] = kPlanLineCount;
}
BENCHMARK(BM_RepaintPlan)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HideLayerAndRepaint(benchmark::State& state) {
  LayerPlan& plan = ThePlan();
  for (auto _ : state) {
    plan.Type("YH\r2\r\x1b");
    plan.view->PaintNow();
    state.PauseTiming();
    const bool hidden = !plan.doc.GetLayerTable().IsDisplayed(2);
    plan.Type("YD\r2\r\x1b");
    plan.view->PaintNow();
    state.ResumeTiming();
    if (!hidden) {
      state.SkipWithError("layer 2 is still displayed");
      break;
    }
  }
  state.counters["lines"] = kPlanLineCount;
}
BENCHMARK(BM_HideLayerAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChangeLayerOfSelection(benchmark::State& state) {
  LayerPlan& plan = ThePlan();
  const int onLayer3 = CountOnLayer(plan.doc, 3);
  for (auto _ : state) {
    const int level = plan.doc.GetUndoManager().GetLevel();
    plan.Type("YG\r3\rY5\r\r");
    plan.view->PaintNow();
    state.PauseTiming();
    const bool oneLevel = plan.doc.GetUndoManager().GetLevel() == level + 1;
    const int left = CountOnLayer(plan.doc, 3);
    plan.Type("\x1b");
    plan.doc.UndoLastLevel(false);
    plan.view->PaintNow();
    const bool back = CountOnLayer(plan.doc, 3) == onLayer3;
    state.ResumeTiming();
    if (!oneLevel || left != 0 || !back) {
      state.SkipWithError(QStringLiteral("one level %1, left on layer 3 %2, back %3")
                              .arg(oneLevel).arg(left).arg(back).toStdString().c_str());
      break;
    }
  }
  state.counters["lines"] = kPlanLineCount;
  state.counters["changed"] = onLayer3;
}
BENCHMARK(BM_ChangeLayerOfSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace layer_commands_bench
