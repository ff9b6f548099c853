// The peak resident memory of the program itself placing a point file as a
// user does it, on a virtual X server: "L3", the last file restored,
// "Place", "Yes". The peak (VmHWM of the program's process) is read 7 s
// after the dialog closed, then again after 24 wheel steps in over the
// points and "ZA", where the deep views build the labels they show. One
// program a run; min, median and max of the runs. Needs Xvfb, xdotool and
// xwd, and the program built beside the benchmarks (build/<type>/src/trelvar).
#include "Spread.h"
#include "BenchApplication.h"
#include "PointFileBenchSupport.h"
#include "support/XSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <string>
#include <vector>

namespace program_placement_peak_bench {

constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
constexpr int kSettleMs = 7000;
constexpr int kWheelSteps = 24;

// A size line of the process's status in bytes ("VmHWM:"), 0 when unknown.
double StatusBytes(qint64 pid, const QByteArray& field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return 0.0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
  }
  return 0.0;
}

using bench_spread::Spread;
using bench_spread::SpreadOf;

// A second top-level window named as the main one: a message box.
bool BoxShown(const XSession& x) {
  return x.FindWindows(QStringLiteral("^Trelvar$")).size() >= 2;
}

struct Run {
  double placed = 0.0;  // VmHWM 7 s after the dialog closed
  double zoomed = 0.0;  // VmHWM after the wheel steps and "ZA"
  double seconds = 0.0; // from "Yes" to the dialog's close
};

// One placement in a program of its own; false with the benchmark skipped on any failure.
bool PlaceInProgram(benchmark::State& state, const QString& program, const QString& file, Run& run) {
  const auto fail = [&state](const char* why) {
    state.SkipWithError(why);
    return false;
  };
  XSession x;
  if (!x.StartServer())
    return fail("no X server");
  const QByteArray root = "[Software\\Trelvar Application\\ZNW11\\Environment\\";
  const QByteArray registry = root + "Tessaline\\Show Commands]\n@=\"1\"\n\n" + root +
                              "F2F]\n\"LastFilename\"=\"" + file.toUtf8() +
                              "\"\n\"FormatIndex\"=\"0\"\n\"DelimChar\"=\"44\"\n\n";
  if (!x.WriteProgramSettings({}, registry) || !x.StartProgram(program))
    return fail("the program did not start");
  const QString main = x.WaitForWindow(QStringLiteral("^Trelvar$"), 60000);
  if (main.isEmpty())
    return fail("no main window");
  const qint64 pid = x.Program().processId();
  // "L3", then Yes to "Restore the last file?".
  if (!x.Type(QStringLiteral("L3")) || !x.Key({QStringLiteral("Return")}) ||
      !XSession::PollUntil([&] { return BoxShown(x); }, 30000) || !x.Key({QStringLiteral("Return")}))
    return fail("no question to restore the file");
  const QString dialog = x.WaitForWindow(QStringLiteral("^Load Points <"), 60000);
  const QRect box = x.WindowGeometry(dialog);
  if (dialog.isEmpty() || box.isEmpty())
    return fail("no Load Points dialog");
  // "Place" is enabled once the file is read: its label turns dark.
  const QPoint place(box.width() - 138, box.height() - 25);
  const bool read = XSession::PollUntil(
      [&] {
        const QImage shot = x.Screenshot(dialog);
        for (int px = place.x() - 12; px < place.x() + 38 && shot.valid(px, place.y()); ++px) {
          if (qGreen(shot.pixel(px, place.y())) < 60)
            return true;
        }
        return false;
      },
      600000);
  if (!read || !x.Click(dialog, place) || !XSession::PollUntil([&] { return BoxShown(x); }, 30000))
    return fail("no question to place the points");
  QElapsedTimer clock;
  clock.start();
  if (!x.Key({QStringLiteral("Return")}) ||
      !XSession::PollUntil([&] { return x.FindWindows(QStringLiteral("^Load Points")).isEmpty(); }, 900000))
    return fail("the placement did not end");
  run.seconds = double(clock.nsecsElapsed()) / 1e9;
  QThread::msleep(kSettleMs);
  run.placed = StatusBytes(pid, "VmHWM:");
  // Wheel steps in over the middle of the window, where the points lie, then "ZA".
  const QRect window = x.WindowGeometry(main);
  if (!x.MoveMouse(main, window.center() - window.topLeft()))
    return fail("no mouse");
  for (int step = 0; step < kWheelSteps; ++step) {
    x.XDo({QStringLiteral("click"), QStringLiteral("4")});
    QThread::msleep(150);
  }
  QThread::msleep(5000);
  if (!x.Type(QStringLiteral("ZA")) || !x.Key({QStringLiteral("Return")}))
    return fail("no ZA");
  QThread::msleep(8000);
  run.zoomed = StatusBytes(pid, "VmHWM:");
  if (!x.IsProgramRunning())
    return fail("the program ended");
  return true;
}

// range(0): points.
void BM_PlacementPeakOfTheProgram(benchmark::State& state) {
  BenchApplication();
  if (const QString missing = XSession::MissingTool(); !missing.isEmpty()) {
    state.SkipWithError(("missing " + missing.toStdString()).c_str());
    return;
  }
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/trelvar");
  if (!QFileInfo(program).isExecutable()) {
    state.SkipWithError("no program beside the benchmarks");
    return;
  }
  const QString file = point_file_bench::LargePointFile(int(state.range(0)));
  std::vector<double> placed;
  std::vector<double> zoomed;
  std::vector<double> seconds;
  for (auto _ : state) {
    Run run;
    if (!PlaceInProgram(state, program, file, run))
      return;
    placed.push_back(run.placed / kGiB);
    zoomed.push_back(run.zoomed / kGiB);
    seconds.push_back(run.seconds);
  }
  const Spread p = SpreadOf(placed);
  const Spread z = SpreadOf(zoomed);
  state.counters["peak_GiB_placed_min"] = p.min;
  state.counters["peak_GiB_placed"] = p.median;
  state.counters["peak_GiB_placed_max"] = p.max;
  state.counters["peak_GiB_zoomed_min"] = z.min;
  state.counters["peak_GiB_zoomed"] = z.median;
  state.counters["peak_GiB_zoomed_max"] = z.max;
  state.counters["yes_to_close_s"] = SpreadOf(seconds).median;
}
BENCHMARK(BM_PlacementPeakOfTheProgram)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(5)
    ->Unit(benchmark::kSecond);

}  // namespace program_placement_peak_bench
