// Input while the drawing view paints a million lines: how long a key that
// arrives at 25 %, 50 % and 75 % of the paint waits before the view gets
// it, painted at once (Sliced 0) and in slices (Sliced 1), and one wheel
// zoom step with its paint. Runs on the offscreen platform.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"

#include "PlanLines.h"
#include "support/DocumentTestAccess.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace view_input_bench {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;

// Notes when the view receives a key press.
class KeyClock : public QObject {
public:
  std::atomic<qint64> postedNs{0};
  qint64 seenNs = 0;
  QElapsedTimer clock;

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && seenNs == 0)
      seenNs = clock.nsecsElapsed();
    return false;
  }
};

struct Scene {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CVantroDoc doc;
  std::unique_ptr<CVantroView> view;
  double paintMs = 0.0;

  Scene() {
    BenchApplication();
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.SetCurrentDocument(&doc);
    CFRect extents;
    DocumentTestAccess::Objects(doc).Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents,
                  [this](std::unique_ptr<CLine> line) { DocumentTestAccess::Objects(doc).Add(std::move(line)); });
    doc.InvalidateExtents();
    view = std::make_unique<CVantroView>(&doc);
    view->resize(kViewWidth, kViewHeight);
    view->show();
    view->OnInitialUpdate();
    view->PaintNow();  // clears the first-paint flag
    // The median of three paints places the keys.
    std::vector<double> paints;
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer timer;
      timer.start();
      view->PaintNow();
      paints.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(paints.begin(), paints.end());
    paintMs = paints[1];
  }

  // Runs the event loop until the picture is whole again.
  void WaitForPaint() {
    while (view->IsSlicedPaintRunning())
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
};

Scene& SharedScene() {
  static Scene scene;
  return scene;
}

// A key posted from another thread at a share of the paint, as the window
// system delivers one; the time from its arrival to the view's handling.
void BM_KeyLatencyDuringPaint(benchmark::State& state) {
  Scene& scene = SharedScene();
  const double share = double(state.range(0)) / 100.0;
  const bool sliced = state.range(1) != 0;
  scene.view->SetSlicedPaint(sliced);
  KeyClock keys;
  scene.view->installEventFilter(&keys);
  for (auto _ : state) {
    keys.seenNs = 0;
    keys.postedNs = 0;
    scene.view->InvalidateDrawing();
    keys.clock.start();
    const auto delay = std::chrono::nanoseconds(qint64(scene.paintMs * share * 1e6));
    std::thread sender([&] {
      std::this_thread::sleep_for(delay);
      keys.postedNs = keys.clock.nsecsElapsed();
      QCoreApplication::postEvent(scene.view.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    });
    scene.view->repaint();  // at once: the whole paint; in slices: the start of it
    while (keys.seenNs == 0 || scene.view->IsSlicedPaintRunning())
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    sender.join();
    state.SetIterationTime(double(keys.seenNs - keys.postedNs) / 1e9);
  }
  scene.view->removeEventFilter(&keys);
  state.counters["paint_ms"] = scene.paintMs;
}
BENCHMARK(BM_KeyLatencyDuringPaint)
    ->ArgNames({"PaintPercent", "Sliced"})
    ->ArgsProduct({{25, 50, 75}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One wheel step about the view's centre, in and out by turns, until the
// new picture is whole.
void BM_WheelZoomStepWithPaint(benchmark::State& state) {
  Scene& scene = SharedScene();
  scene.view->SetSlicedPaint(state.range(0) != 0);
  const POINT centre{kViewWidth / 2, kViewHeight / 2};
  int step = 0;
  for (auto _ : state) {
    scene.view->OnMouseWheel(0, step++ % 2 == 0 ? 120 : -120, centre);
    scene.view->repaint();
    scene.WaitForPaint();
  }
  scene.view->SetSlicedPaint(true);
}
BENCHMARK(BM_WheelZoomStepWithPaint)
    ->ArgName("Sliced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace view_input_bench
