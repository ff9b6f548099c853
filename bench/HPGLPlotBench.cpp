// A pen plot of a million lines into an HPGL plot file on a D-size page: the
// time of the plot run, with the file's size as a counter; and hp2xx turning
// that same file into EPS, its start-up included (the yardstick: writing
// should be no slower than hp2xx's reading):
//   tv_bench --benchmark_filter='HpglPlotOfAMillion|HpglPeerHp2xx'
#include "print/HPGLPlotRun.h"
#include "print/PrintPlacement.h"

#include "PeerProgram.h"
#include "PlanDocument.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

QString BenchPlotPath() {
  return QDir::tempPath() + QStringLiteral("/trelvar-bench-plan.plt");
}

// One plan for both benchmarks: it is large to build twice.
PlanDocument& PlottedPlanOnce() {
  static PlanDocument plan;
  return plan;
}

// Plots the plan into the plot file; false with the reason skipped.
bool PlotThePlan(benchmark::State& state) {
  PlanDocument& plan = PlottedPlanOnce();
  CPrintPlacement placement;
  placement.SetPage({33, 21}, {0, 0, 0, 0});
  placement.FitToPaper(plan.extents);
  HPGLPlotJob job;
  job.path = BenchPlotPath();
  job.settings.comm = kHPGLCommFile;
  job.settings.type = 1;
  job.settings.pens = 8;
  job.prompts.confirmOverwrite = [](const QString&) { return true; };
  const PrintRunResult result = PlotToHPGL(plan.doc, placement, job);
  if (!result.ok) {
    state.SkipWithError(result.message.toStdString().c_str());
    return false;
  }
  return true;
}

void BM_HpglPlotOfAMillionLines(benchmark::State& state) {
  PlottedPlanOnce();  // built before the clock starts
  for (auto _ : state) {
    if (!PlotThePlan(state))
      return;
  }
  state.counters["plt_bytes"] = double(QFileInfo(BenchPlotPath()).size());
  QFile::remove(BenchPlotPath());
}
BENCHMARK(BM_HpglPlotOfAMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HpglPeerHp2xxOfAMillionLines(benchmark::State& state) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("hp2xx"));
  if (program.isEmpty()) {
    state.SkipWithError("hp2xx is not installed");
    return;
  }
  // The same plot file, written before the clock starts.
  if (!PlotThePlan(state))
    return;
  const QString eps = QDir::tempPath() + QStringLiteral("/trelvar-bench-plan.eps");
  if (!RunPeerProgram(state, program,
                      {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("eps"), QStringLiteral("-f"), eps,
                       BenchPlotPath()},
                      "hp2xx failed"))
    return;
  state.counters["plt_bytes"] = double(QFileInfo(BenchPlotPath()).size());
  QFile::remove(eps);
  QFile::remove(BenchPlotPath());
}
BENCHMARK(BM_HpglPeerHp2xxOfAMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
