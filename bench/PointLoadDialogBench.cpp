// "L3" as the program runs it: the "Load Points" dialog reads the file
// through the format check into its grid, "Place all (N) points now?" puts
// the points into a drawing an open 1920 x 1080 view shows, the dialog
// closes and the view paints at zoom all. After each step the resident
// bytes a point (now and the peak) and the heap a point keeps, so what the
// program's road holds beside the bare load is seen step by step. Run each
// size in a process of its own (--benchmark_filter=.../1000000): memory kept
// from an earlier run hides the peak.
#include "BenchApplication.h"
#include "PointFileBenchSupport.h"
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/LoadPointsDialogs.h"
#include "util/RegistryValues.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <vector>

#include <memory>
#include <string>

namespace point_load_dialog_bench {

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

// The heap in use, after what was freed has gone back.
double HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

void BM_LoadPointsDialogRoad(benchmark::State& state) {
  BenchApplication();
  Context scope;
  const int count = int(state.range(0));
  const QString path = point_file_bench::LargePointFile(count);
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  const FieldToFinishSettings savedF2F = f2f;
  f2f.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope{files};
  const char* const steps[] = {"open", "place", "closed", "paint"};
  for (auto _ : state) {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    auto view = std::make_unique<CVantroView>(doc.get());
    view->resize(1920, 1080);
    view->show();
    view->OnInitialUpdate();
    view->PaintNow();
    malloc_trim(0);
    point_file_bench::ResetPeakResident();
    const double resident0 = point_file_bench::StatusBytes("VmRSS:");
    const double heap0 = HeapInUse();
    point_file_bench::ResetPeakResident();
    int step = 0;
    const auto mark = [&](double bytes0) {
      const std::string name = steps[step++];
      state.counters["peak_B_" + name] = (point_file_bench::StatusBytes("VmHWM:") - bytes0) / count;
      state.counters["rss_B_" + name] = (point_file_bench::StatusBytes("VmRSS:") - bytes0) / count;
      state.counters["heap_B_" + name] = (HeapInUse() - heap0) / count;
      // The peak of each step on its own, from what the trim left resident.
      point_file_bench::ResetPeakResident();
    };
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 0);
    auto dialog = std::make_unique<CLoadPointsDlg>(*doc);
    files.QueueAnswer(path);
    benchmark::DoNotOptimize(dialog->OpenAsciiFile());
    mark(resident0);
    boxes.QueueAnswer(IDYES);  // "Place all (N) points now?"
    benchmark::DoNotOptimize(dialog->OnPlace());
    mark(resident0);
    dialog.reset();
    mark(resident0);
    view->SetWorldWindow(view->GetZoomAllRect());
    view->PaintNow();
    mark(resident0);
    state.counters["points"] = double(doc->GetObjectCount());
    view.reset();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
  }
  f2f = savedF2F;
}
BENCHMARK(BM_LoadPointsDialogRoad)->Arg(200000)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest wait of the event loop from "Yes" to the first picture at
// zoom all: a timer due every 5 ms notes the gaps between its runs, which
// bound how long a key typed meanwhile waits to be answered. Per step: the
// placement (made in slices, then committed), the dialog's close, the zoom
// rectangle and the paint until its picture is whole.
class StallClock : public QObject {
public:
  explicit StallClock(int steps) : m_longest(size_t(steps), 0.0) {
    m_clock.start();
    m_last = m_clock.nsecsElapsed();
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Note(); });
    m_timer.start();
  }
  // The gaps from here on count for this step.
  void Step(int step) {
    Note();
    m_step = step;
  }
  [[nodiscard]] double LongestMs(int step) const { return m_longest[size_t(step)]; }

private:
  void Note() {
    const qint64 now = m_clock.nsecsElapsed();
    m_longest[size_t(m_step)] = std::max(m_longest[size_t(m_step)], double(now - m_last) / 1e6);
    m_last = now;
  }
  QElapsedTimer m_clock;
  QTimer m_timer;
  qint64 m_last = 0;
  int m_step = 0;
  std::vector<double> m_longest;
};

void BM_LoadPointsDialogStalls(benchmark::State& state) {
  BenchApplication();
  Context scope;
  const int count = int(state.range(0));
  const QString path = point_file_bench::LargePointFile(count);
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  const FieldToFinishSettings savedF2F = f2f;
  f2f.UseDynamicLabels = true;
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  GetSettingValues()->DisplayPoints = 1;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope{files};
  const char* const steps[] = {"place", "close", "zoom", "paint"};
  std::vector<std::vector<double>> longest(4);
  std::vector<double> firstPicture;
  for (auto _ : state) {
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    auto view = std::make_unique<CVantroView>(doc.get());
    view->resize(1920, 1080);
    view->show();
    view->OnInitialUpdate();
    view->PaintNow();
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 0);
    auto dialog = std::make_unique<CLoadPointsDlg>(*doc);
    files.QueueAnswer(path);
    benchmark::DoNotOptimize(dialog->OpenAsciiFile());
    bool painted = false;
    QObject::connect(view.get(), &CVantroView::Painted, view.get(), [&painted] { painted = true; });
    QElapsedTimer sinceYes;
    sinceYes.start();
    StallClock stalls(4);
    boxes.QueueAnswer(IDYES);  // "Place all (N) points now?"
    benchmark::DoNotOptimize(dialog->OnPlace());
    stalls.Step(1);
    dialog.reset();
    stalls.Step(2);
    view->SetWorldWindow(view->GetZoomAllRect());
    stalls.Step(3);
    painted = false;
    view->update();
    while (!painted)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    firstPicture.push_back(double(sinceYes.nsecsElapsed()) / 1e6);
    stalls.Step(3);
    for (int step = 0; step < 4; ++step)
      longest[size_t(step)].push_back(stalls.LongestMs(step));
    state.counters["points"] = double(doc->GetObjectCount());
    view.reset();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
  }
  const auto spread = [&state](const std::string& name, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    state.counters[name + "_min"] = values.front();
    state.counters[name] = values[values.size() / 2];
    state.counters[name + "_max"] = values.back();
  };
  for (int step = 0; step < 4; ++step)
    spread(std::string("stall_ms_") + steps[step], longest[size_t(step)]);
  spread("first_picture_ms", firstPicture);
  f2f = savedF2F;
}
BENCHMARK(BM_LoadPointsDialogStalls)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Keys typed into the dialog's grid of the file's rows, as after a cancelled
// placement: the longest time one key holds the window (type-to-find looks
// at the rows near the current one, whatever the file's length).
void BM_LoadPointsDialogKeys(benchmark::State& state) {
  BenchApplication();
  Context scope;
  const int count = int(state.range(0));
  const QString path = point_file_bench::LargePointFile(count);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope{files};
  auto doc = std::make_unique<CVantroDoc>();
  scope.context.SetCurrentDocument(doc.get());
  WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
  WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 0);
  auto dialog = std::make_unique<CLoadPointsDlg>(*doc);
  files.QueueAnswer(path);
  benchmark::DoNotOptimize(dialog->OpenAsciiFile());
  dialog->show();
  QCoreApplication::processEvents();
  constexpr int kKeys = 14;
  std::vector<double> keys;
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      QElapsedTimer clock;
      clock.start();
      // "W" begins no row: the search finds nothing and looks as far as it may.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::ShiftModifier, QStringLiteral("W"));
      QCoreApplication::sendEvent(dialog->Grid(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::ShiftModifier, QStringLiteral("W"));
      QCoreApplication::sendEvent(dialog->Grid(), &release);
      QCoreApplication::processEvents();
      keys.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
  }
  std::sort(keys.begin(), keys.end());
  state.counters["key_ms_median"] = keys[keys.size() / 2];
  state.counters["key_ms_longest"] = keys.back();
  state.counters["rows"] = double(dialog->Records().size());
  dialog.reset();
  scope.context.SetCurrentDocument(nullptr);
}
BENCHMARK(BM_LoadPointsDialogKeys)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace point_load_dialog_bench
