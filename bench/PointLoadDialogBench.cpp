// "L3" as the program runs it: the "Load Points" dialog reads the file
// through the format check into its grid, "Place all (N) points now?" puts
// the points into a drawing an open 1920 x 1080 view shows, the dialog
// closes and the view paints at zoom all. After each step the resident
// bytes a point (now and the peak) and the heap a point keeps, so what the
// program's road holds beside the bare load is seen step by step. Run each
// size in a process of its own (--benchmark_filter=.../1000000): memory kept
// from an earlier run hides the peak.
#include "BenchApplication.h"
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

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

namespace point_load_dialog_bench {

struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

// The load bench's file: number, x, y, z and a description a line.
QString PointFile(const QTemporaryDir& dir, int count) {
  const QString path = dir.filePath(QStringLiteral("points%1.txt").arg(count));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return path;
  QByteArray chunk;
  for (int i = 1; i <= count; ++i) {
    chunk += QStringLiteral("%1,%2,%3,%4,SHOT %5\r\n")
                 .arg(i)
                 .arg(5000.0 + (i % 1000) * 1.5, 0, 'f', 3)
                 .arg(2000.0 + (i / 1000) * 1.5, 0, 'f', 3)
                 .arg(100.0 + (i % 37) * 0.25, 0, 'f', 2)
                 .arg(i % 50)
                 .toLatin1();
    if (chunk.size() > (1 << 20)) {
      file.write(chunk);
      chunk.clear();
    }
  }
  file.write(chunk);
  return path;
}

double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0)
      return std::stod(line.substr(field.size())) * 1024.0;
  }
  return 0.0;
}

void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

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
  QTemporaryDir dir;
  const QString path = PointFile(dir, count);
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
    ResetPeakResident();
    const double resident0 = StatusBytes("VmRSS:");
    const double heap0 = HeapInUse();
    ResetPeakResident();
    int step = 0;
    const auto mark = [&](double bytes0) {
      const std::string name = steps[step++];
      state.counters["peak_B_" + name] = (StatusBytes("VmHWM:") - bytes0) / count;
      state.counters["rss_B_" + name] = (StatusBytes("VmRSS:") - bytes0) / count;
      state.counters["heap_B_" + name] = (HeapInUse() - heap0) / count;
      // The peak of each step on its own, from what the trim left resident.
      ResetPeakResident();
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
BENCHMARK(BM_LoadPointsDialogRoad)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace point_load_dialog_bench
