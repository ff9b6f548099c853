// A key typed right after "ZA" or a middle-button pan of many labelled
// survey points (placed in one step as "L3" places them, dynamic labels on)
// in a 1920 x 1080 drawing view: the key is posted from another thread at 0,
// 25 and 50 % of the time to the first picture, as the window system
// delivers one, and its wait to the view's handling is timed beside the time
// to the first picture (the new picture shown) and to the whole work (the
// view idle again: the paint and the index build after it done). "ZA" runs
// the calls the command makes on the view; the pan goes through the view's
// mouse events. 1,000,000 and 10,000,000 points; min, median and max.
#include "Spread.h"
#include "BenchApplication.h"
#include "PointPaintBenchSupport.h"
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace view_zoom_pan_input_bench {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

using bench_spread::Spread;
using bench_spread::SpreadOf;

// Notes when the view receives the first key press.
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
  FieldToFinishSettings settings;
  std::unique_ptr<ScopedPointLabelServices> labels;
  std::unique_ptr<CVantroDoc> doc;
  std::unique_ptr<CVantroView> view;
  int count = 0;

  explicit Scene(int points) : count(points) {
    BenchApplication();
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    settings.UseDynamicLabels = true;
    labels = std::make_unique<ScopedPointLabelServices>(GetSurveyLabelServices());
    GetSettingValues()->DisplayPoints = 1;
    doc = std::make_unique<CVantroDoc>();
    context.SetCurrentDocument(doc.get());
    view = std::make_unique<CVantroView>(doc.get());
    view->resize(kViewWidth, kViewHeight);
    view->show();
    view->SetWorldWindow(CFRect(-2000.0, -2000.0, -1000.0, -1000.0));
    point_paint_bench::CommitPoints(*doc, point_paint_bench::LabelledPoints(count, settings));
    view->OnInitialUpdate();  // zoom all
    view->PaintNow();         // clears the first-paint flag
    view->InvalidateDrawing();
    view->repaint();
    WaitUntilIdle();
  }

  ~Scene() {
    view.reset();
    context.SetCurrentDocument(nullptr);
    doc.reset();
  }

  // No paint under way and no index build, nor one due from the paint just ended.
  [[nodiscard]] bool Idle() const {
    if (view->IsSlicedPaintRunning() || view->IsBuildingPointIndex())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !view->IsSlicedPaintRunning() && !view->IsBuildingPointIndex();
  }

  void WaitUntilIdle() {
    while (!Idle())
      QCoreApplication::processEvents(QEventLoop::AllEvents);
  }

  // "ZA" as the command asks the view: the window counted once, shown with the margin.
  void ZoomAll() {
    const CFRect all = view->GetZoomAllRect();
    view->SetWorldWindowMode(all, 1, true);
  }

  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::MiddleButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &event);
  }

  // A middle-button drag of 100 x 50 pixels, let go where it ends.
  void Pan() {
    const QPoint press(kViewWidth / 2, kViewHeight / 2);
    const QPoint end = press + QPoint(100, 50);
    SendMouse(QEvent::MouseButtonPress, press, Qt::MiddleButton);
    SendMouse(QEvent::MouseMove, end, Qt::MiddleButton);
    SendMouse(QEvent::MouseButtonRelease, end, Qt::NoButton);
  }

  // The window the action starts from: a corner for "ZA", zoom all for the pan.
  void Prepare(bool pan) {
    if (pan)
      ZoomAll();
    else
      view->SetWorldWindowMode(CFRect(5000.0, 2000.0, 5150.0, 2084.375), 0);
    view->repaint();
    WaitUntilIdle();
  }
};

// Left at the process's end: the widgets would outlive what they need.
std::unique_ptr<Scene>& SceneSlot() {
  static auto* scene = new std::unique_ptr<Scene>();
  return *scene;
}

// One scene at a time: ten million points hold gigabytes.
Scene& SceneOf(int count) {
  std::unique_ptr<Scene>& scene = SceneSlot();
  if (!scene || scene->count != count) {
    scene.reset();
    scene = std::make_unique<Scene>(count);
  }
  return *scene;
}

struct Run {
  double firstPictureNs = 0.0;
  double wholeNs = 0.0;
  double keyWaitNs = -1.0;
  double actionNs = 0.0;    // the zoom or pan call itself
  double longestNs = 0.0;   // the longest pass of the event loop until the first picture
};

// The action and its paint, with a key posted delayNs after it began (negative: none).
Run RunAction(Scene& scene, bool pan, qint64 delayNs) {
  scene.Prepare(pan);
  KeyClock keys;
  scene.view->installEventFilter(&keys);
  qint64 paintedNs = 0;
  const QMetaObject::Connection painted = QObject::connect(scene.view.get(), &CVantroView::Painted, [&] {
    if (paintedNs == 0)
      paintedNs = keys.clock.nsecsElapsed();
  });
  keys.clock.start();
  std::thread sender;
  if (delayNs >= 0) {
    sender = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::nanoseconds(delayNs));
      keys.postedNs = keys.clock.nsecsElapsed();
      QCoreApplication::postEvent(scene.view.get(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    });
  }
  Run run;
  if (pan)
    scene.Pan();
  else
    scene.ZoomAll();
  scene.view->repaint();  // the paint the window system asks for next
  run.actionNs = double(keys.clock.nsecsElapsed());
  while (paintedNs == 0 || (delayNs >= 0 && keys.seenNs == 0)) {
    const qint64 from = keys.clock.nsecsElapsed();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    run.longestNs = std::max(run.longestNs, double(keys.clock.nsecsElapsed() - from));
  }
  run.firstPictureNs = double(paintedNs);
  while (!scene.Idle())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  run.wholeNs = double(keys.clock.nsecsElapsed());
  if (sender.joinable())
    sender.join();
  if (delayNs >= 0)
    run.keyWaitNs = double(keys.seenNs - keys.postedNs);
  QObject::disconnect(painted);
  scene.view->removeEventFilter(&keys);
  return run;
}

// range(0) points; range(1) 0 "ZA", 1 a pan; range(2) the key's place in
// percent of the time to the first picture.
void BM_KeyAfterZoomAllOrPan(benchmark::State& state) {
  Scene& scene = SceneOf(int(state.range(0)));
  const bool pan = state.range(1) != 0;
  const double share = double(state.range(2)) / 100.0;
  // The median of three runs without a key places it.
  std::vector<double> first;
  for (int i = 0; i < 3; ++i)
    first.push_back(RunAction(scene, pan, -1).firstPictureNs);
  const double firstNs = SpreadOf(first).median;
  std::vector<double> waits;
  std::vector<double> pictures;
  std::vector<double> wholes;
  std::vector<double> actions;
  std::vector<double> longest;
  for (auto _ : state) {
    const Run run = RunAction(scene, pan, qint64(firstNs * share));
    waits.push_back(run.keyWaitNs / 1e6);
    pictures.push_back(run.firstPictureNs / 1e6);
    wholes.push_back(run.wholeNs / 1e6);
    actions.push_back(run.actionNs / 1e6);
    longest.push_back(run.longestNs / 1e6);
    state.SetIterationTime(run.keyWaitNs / 1e9);
  }
  const Spread wait = SpreadOf(waits);
  const Spread picture = SpreadOf(pictures);
  state.counters["key_min_ms"] = wait.min;
  state.counters["key_ms"] = wait.median;
  state.counters["key_max_ms"] = wait.max;
  state.counters["first_ms"] = picture.median;
  state.counters["first_max_ms"] = picture.max;
  state.counters["whole_ms"] = SpreadOf(wholes).median;
  state.counters["action_ms"] = SpreadOf(actions).median;
  state.counters["longest_pass_ms"] = SpreadOf(longest).max;
}
BENCHMARK(BM_KeyAfterZoomAllOrPan)
    ->ArgNames({"Points", "Pan", "KeyPercent"})
    ->ArgsProduct({{1000000, 10000000}, {0, 1}, {0, 25, 50}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A deep zoom on the six columns of the benchmark's first four rows of
// points at spot, painted; the labels it shows are built as the program's
// paint builds them where they are large enough to read.
void BuildDeepZoomLabels(Scene& scene, int spot) {
  constexpr int kColumns = 6;
  constexpr int kRows = 4;
  constexpr double kSpacing = 1.5;  // of LabelledPoints: 1,000 a row
  const int first = (spot * kColumns) % (1000 - kColumns);
  const double left = 5000.0 + first * kSpacing;
  scene.view->SetWorldWindowMode(CFRect(left, 2000.0, left + 8.0, 2004.5), 0);
  scene.view->repaint();
  scene.WaitUntilIdle();
  const CDrawObjectArray& objects = scene.doc->GetCurrentObjectArray();
  for (int row = 0; row < kRows; ++row) {
    for (int column = first; column < first + kColumns; ++column) {
      // Point number row * 1000 + column, the object before it in the array.
      const qsizetype index = qsizetype(row) * 1000 + column - 1;
      if (index < 0 || index >= objects.GetSize())
        continue;
      if (const auto* point = dynamic_cast<const CPointObject*>(objects.GetAt(index)))
        point->EnsureLabels();
    }
  }
}

// "ZA" from a deep zoom, which built the labels it showed: the count of
// screen-sized labels no longer holds and is made again. The longest wait of
// the event loop (a timer due every 5 ms notes the gaps between its runs)
// from "ZA" to its first picture, with the count made at once as the view
// asks for it, or a slice at a time as the command makes it. Every
// iteration zooms in on points whose labels were not built yet, so each
// makes the count again.
// range(0) points; range(1) 1 for the sliced count.
void BM_ZoomAllFromDeepZoomStalls(benchmark::State& state) {
  Scene& scene = SceneOf(int(state.range(0)));
  const bool sliced = state.range(1) != 0;
  std::vector<double> longest;
  std::vector<double> pictures;
  // Each iteration zooms in on points of its own: labels built before keep
  // the count, and a zoom all after them measured nothing.
  int spot = 0;
  for (auto _ : state) {
    const std::uint64_t looksBefore = CPointObject::LabelLookRevision();
    BuildDeepZoomLabels(scene, spot++);
    if (CPointObject::LabelLookRevision() == looksBefore) {
      state.SkipWithError("the deep zoom built no labels: the kept count holds");
      return;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 gap = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      gap = std::max(gap, now - last);
      last = now;
    });
    ticks.start();
    bool painted = false;
    const QMetaObject::Connection connection =
        QObject::connect(scene.view.get(), &CVantroView::Painted, [&painted] { painted = true; });
    if (sliced)
      benchmark::DoNotOptimize(CZoomAllCommand::CountExtentsInSlices(*scene.doc, {}));
    scene.ZoomAll();
    scene.view->update();
    while (!painted)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    gap = std::max(gap, clock.nsecsElapsed() - last);
    pictures.push_back(double(clock.nsecsElapsed()) / 1e6);
    longest.push_back(double(gap) / 1e6);
    QObject::disconnect(connection);
    scene.WaitUntilIdle();
  }
  const Spread wait = SpreadOf(longest);
  state.counters["longest_wait_min_ms"] = wait.min;
  state.counters["longest_wait_ms"] = wait.median;
  state.counters["longest_wait_max_ms"] = wait.max;
  state.counters["first_picture_ms"] = SpreadOf(pictures).median;
}
BENCHMARK(BM_ZoomAllFromDeepZoomStalls)
    ->ArgNames({"Points", "Sliced"})
    ->ArgsProduct({{1000000, 10000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace view_zoom_pan_input_bench
