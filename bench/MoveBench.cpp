// The selection move of 100,000 selected plan lines through the command
// processor (".X1": the selection taken, base point, offset point, the
// replacing copies in one undo level), and the Undo of that level: the
// command and the drawing alone (view 0), and with a 1600 x 900 view showing
// the whole plan painted again afterwards (view 1).
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/DrawObjectContext.h"
#include "geometry/Point3D.h"
#include "PlanLines.h"
#include "util/CommandIds.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMovedLineCount = 100'000;

class MoveBenchHost : public CommandHost {
public:
  explicit MoveBenchHost(CVantroDoc& document) : m_document(document) {}
  CVantroDoc* GetDocument() override { return &m_document; }

private:
  CVantroDoc& m_document;
};

struct MovePlan {
  MovePlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
    GetSettingValues()->AllLayerEdit = 1;
    for (int layer = 0; layer < 8; ++layer)
      doc.GetLayerTable().SetDisplayed(layer, true);
    CDrawObjectArray lines;
    lines.Reserve(kMovedLineCount);
    CFRect extents;
    MakePlanLines(kMovedLineCount, extents, [&](std::unique_ptr<CLine> line) { lines.Add(std::move(line)); });
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(lines, LoadedMergePolicy::kMergeAll);
    load.Commit();
    processor.SetHost(&host);
    m_extents = extents;
  }
  ~MovePlan() { SetDrawObjectContext(nullptr); }

  // With on, a view shows the whole plan; without, there is none.
  void ShowView(bool on) {
    if (!on) {
      view.reset();
      return;
    }
    view = std::make_unique<CVantroView>(&doc);
    view->resize(1600, 900);
    view->show();
    view->SetWorldWindow(m_extents);
    view->PaintNow();
  }
  // What the user waits for after the change: the view painted again.
  void Repaint() {
    if (view)
      view->PaintNow();
  }

  void SelectAll() {
    for (const auto& object : doc.GetObjects()) {
      if (!object->IsErased())
        object->SetHighlighted(true);
    }
  }
  // The whole user action after the selection: the command and its two points.
  void Move() {
    processor.RunCommandId(CommandIds::kDotX1);
    processor.PointInput(Point3D{100.0, 100.0, 0.0});
    processor.PointInput(Point3D{350.0, -20.0, 0.0});
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  MoveBenchHost host{doc};
  CCommandProcessor processor;
  std::unique_ptr<CVantroView> view;

private:
  CFRect m_extents;
};

MovePlan& TheMovePlan() {
  static MovePlan plan;
  return plan;
}

void BM_MoveSelectedLines(benchmark::State& state) {
  MovePlan& plan = TheMovePlan();
  plan.ShowView(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    plan.SelectAll();
    const int level = plan.doc.GetUndoManager().GetLevel();
    state.ResumeTiming();
    plan.Move();
    plan.Repaint();
    state.PauseTiming();
    if (plan.doc.GetUndoManager().GetLevel() != level + 1)
      state.SkipWithError("the move is not one undo level");
    plan.doc.UndoLastLevel(false);
    plan.Repaint();
    state.ResumeTiming();
  }
  plan.ShowView(false);
  state.counters["lines"] = kMovedLineCount;
}
BENCHMARK(BM_MoveSelectedLines)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("view")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_UndoMoveOfSelectedLines(benchmark::State& state) {
  MovePlan& plan = TheMovePlan();
  plan.ShowView(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    plan.SelectAll();
    plan.Move();
    plan.Repaint();
    state.ResumeTiming();
    plan.doc.UndoLastLevel(false);
    plan.Repaint();
  }
  plan.ShowView(false);
  state.counters["lines"] = kMovedLineCount;
}
BENCHMARK(BM_UndoMoveOfSelectedLines)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("view")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
