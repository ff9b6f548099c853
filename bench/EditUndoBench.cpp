// The edits as the user types them through the command processor, each one
// undo level, and the Undo and Redo of that level: move, copy and rotate of
// 100,000 selected plan lines, and the offset of a 10,000-vertex polyline
// (half its spans arcs). No view: the command's and the drawing's time.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEditedLines = 100'000;
constexpr int kCurveVertices = 10'000;

// The main window's part: posted ids go back to the processor.
class EditBenchHost : public CommandHost {
public:
  EditBenchHost(CVantroDoc& doc, CCommandProcessor& processor) : m_doc(doc), m_processor(processor) {}
  void SendCommand(int id) override { m_processor.OnCmdMsg(quint32(id)); }
  void PostCommand(int id) override {
    QMetaObject::invokeMethod(
        &m_processor, [this, id] { m_processor.OnCmdMsg(quint32(id)); }, Qt::QueuedConnection);
  }
  CVantroDoc* GetDocument() override { return &m_doc; }

private:
  CVantroDoc& m_doc;
  CCommandProcessor& m_processor;
};

std::vector<CFPoint> CurveVertices() {
  std::vector<CFPoint> points;
  points.reserve(kCurveVertices);
  for (int i = 0; i < kCurveVertices; ++i)
    points.emplace_back(i * 2.0, std::sin(i * 0.37) * 5.0 + std::cos(i * 0.05) * 20.0);
  return points;
}

// Beside the middle of the curve's first span, on its left: the side picked.
std::string SidePick() {
  const std::vector<CFPoint> v = CurveVertices();
  const double length = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
  const double x = (v[0].x + v[1].x) / 2.0 - (v[1].y - v[0].y) / length * 0.3;
  const double y = (v[0].y + v[1].y) / 2.0 + (v[1].x - v[0].x) / length * 0.3;
  return QStringLiteral("%1,%2\r").arg(x, 0, 'g', 17).arg(y, 0, 'g', 17).toStdString();
}

// What one edit types, what it selects first and how many live objects it leaves.
struct Edit {
  std::vector<std::string> typed;
  bool curve;  // the polyline selected, else the lines
  int liveAfter;
};

struct EditPlan {
  EditPlan() {
    BenchApplication();
    Enter();
    GetSettingValues()->AllLayerEdit = 1;
    GetSettingValues()->ManualEntryMode = 1;
    for (int layer = 0; layer < 8; ++layer)
      doc.GetLayerTable().SetDisplayed(layer, true);
    CDrawObjectArray objects;
    objects.Reserve(kEditedLines + 1);
    CFRect extents;
    MakePlanLines(kEditedLines, extents, [&](std::unique_ptr<CLine> line) { objects.Add(std::move(line)); });
    auto curve = std::make_unique<CComplexCurve>(CurveVertices(), 0, 0, 0, 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    for (int i = 0; i + 1 < kCurveVertices; i += 2)
      curve->SetBulge(i, 0.2);
    objects.Add(std::move(curve));
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(objects, LoadedMergePolicy::kMergeAll);
    load.Commit();
    processor.SetHost(&host);
  }
  ~EditPlan() { SetDrawObjectContext(nullptr); }

  // Other benchmarks' drawings may have been current since.
  void Enter() {
    SetDrawObjectContext(&context);
    context.SetCurrentDocument(&doc);
  }
  void Select(bool curve) {
    const CDrawObjectArray& objects = doc.GetObjects();
    for (const auto& object : objects)
      object->SetHighlighted(false);
    if (curve) {
      objects.GetAt(kEditedLines)->SetHighlighted(true);
      return;
    }
    for (qsizetype i = 0; i < kEditedLines; ++i)
      objects.GetAt(i)->SetHighlighted(true);
  }
  int LiveCount() {
    int live = 0;
    for (const auto& object : doc.GetObjects())
      live += object->IsErased() ? 0 : 1;
    return live;
  }
  int Level() { return doc.GetUndoManager().GetLevel(); }
  // Every step typed as keys; the posted ids run in between.
  void Run(const Edit& edit) {
    for (const std::string& step : edit.typed) {
      for (const char c : step)
        processor.CharInput(char16_t(c));
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    }
  }
  // The edit, checked: one more undo level and the objects it should leave.
  bool RunChecked(const Edit& edit) {
    const int level = Level();
    Run(edit);
    return Level() == level + 1 && LiveCount() == edit.liveAfter;
  }

  TestDrawObjectContext context;
  CVantroDoc doc;
  CCommandProcessor processor{std::make_unique<CCommandAlias>()};
  EditBenchHost host{doc, processor};
};

EditPlan& ThePlan() {
  static EditPlan plan;
  return plan;
}

const Edit& EditOf(int which) {
  static const int kAll = kEditedLines + 1;
  // The offset adds the offset curve; the move and the rotate replace the lines.
  static const Edit kEdits[] = {
      {{"MV\r", "0,0\r", "10,0\r"}, false, kAll},
      {{"CO\r", "0,0\r", "10,0\r", "1\r"}, false, kAll + kEditedLines},
      {{"RO\r", "8000,4500\r", "30\r"}, false, kAll},
      {{"OT\r", "0.5\r", SidePick()}, true, kAll + 1},
  };
  return kEdits[which];
}

void NameEdit(benchmark::State& state) {
  static const char* const kNames[] = {"move 100k lines", "copy 100k lines", "rotate 100k lines",
                                       "offset 10k-vertex polyline"};
  state.SetLabel(kNames[state.range(0)]);
}

void BM_Edit(benchmark::State& state) {
  EditPlan& plan = ThePlan();
  plan.Enter();
  const Edit& edit = EditOf(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    plan.Select(edit.curve);
    const int level = plan.Level();
    const int live = plan.LiveCount();
    state.ResumeTiming();
    plan.Run(edit);
    state.PauseTiming();
    if (plan.Level() != level + 1 || plan.LiveCount() != edit.liveAfter) {
      state.SkipWithError("the edit is not one undo level with the objects it should leave");
      break;
    }
    plan.doc.UndoLastLevel(false);
    if (plan.LiveCount() != live) {
      state.SkipWithError("the undo did not restore the drawing");
      break;
    }
    state.ResumeTiming();
  }
  NameEdit(state);
}

void BM_UndoEdit(benchmark::State& state) {
  EditPlan& plan = ThePlan();
  plan.Enter();
  const Edit& edit = EditOf(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    plan.Select(edit.curve);
    const int live = plan.LiveCount();
    if (!plan.RunChecked(edit)) {
      state.SkipWithError("the edit is not one undo level with the objects it should leave");
      break;
    }
    state.ResumeTiming();
    plan.doc.UndoLastLevel(false);
    state.PauseTiming();
    if (plan.LiveCount() != live) {
      state.SkipWithError("the undo did not restore the drawing");
      break;
    }
    state.ResumeTiming();
  }
  NameEdit(state);
}

void BM_RedoEdit(benchmark::State& state) {
  EditPlan& plan = ThePlan();
  plan.Enter();
  const Edit& edit = EditOf(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    plan.Select(edit.curve);
    if (!plan.RunChecked(edit)) {
      state.SkipWithError("the edit is not one undo level with the objects it should leave");
      break;
    }
    const int level = plan.Level();
    plan.doc.UndoLastLevel(false);
    state.ResumeTiming();
    plan.doc.UndoLastLevel(true);
    state.PauseTiming();
    if (plan.Level() != level || plan.LiveCount() != edit.liveAfter) {
      state.SkipWithError("the redo did not apply the edit again");
      break;
    }
    plan.doc.UndoLastLevel(false);
    state.ResumeTiming();
  }
  NameEdit(state);
}

// 0 move, 1 copy, 2 rotate, 3 offset.
BENCHMARK(BM_Edit)->DenseRange(0, 3)->ArgName("edit")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoEdit)->DenseRange(0, 3)->ArgName("edit")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedoEdit)->DenseRange(0, 3)->ArgName("edit")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
