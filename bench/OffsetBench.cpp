// Offset of a 10,000-vertex complex curve through the offset command's core: as a
// polyline of lines and arcs (exploded, chained, offset, cornered and joined again)
// and as a fitted curve (offset as one object).
#include "commands/edit/CSelectionOffsetCommand.h"
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kOffsetVertices = 10000;

std::vector<CFPoint> OffsetBenchVertices() {
  std::vector<CFPoint> points;
  points.reserve(kOffsetVertices);
  for (int i = 0; i < kOffsetVertices; ++i)
    points.emplace_back(i * 2.0, std::sin(i * 0.37) * 5.0 + std::cos(i * 0.05) * 20.0);
  return points;
}

void RunOffset(benchmark::State& state, CComplexCurve& curve) {
  CDrawObjectPtrArray selection(&curve);
  // Beside the middle of the first span: its foot falls inside that span.
  const std::vector<CFPoint> vertices = OffsetBenchVertices();
  const CFPoint a = vertices[0];
  const CFPoint b = vertices[1];
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const CFPoint pick((a.x + b.x) / 2.0 - (b.y - a.y) / length * 0.3,
                     (a.y + b.y) / 2.0 + (b.x - a.x) / length * 0.3);
  size_t made = 0;
  for (auto _ : state) {
    CSelectionOffsetCommand command;
    command.SetFinalBuild(true);
    if (command.SetSources(selection) != CSelectionOffsetCommand::SourceState::kReady) {
      state.SkipWithError("no chain");
      return;
    }
    CSelectionOffsetCommand::Objects output;
    command.BuildOffsets(output, pick, 0.5, true);
    made = output.size();
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["objects"] = double(made);
}

void BM_OffsetPolyline10k(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CComplexCurve curve(OffsetBenchVertices(), 0, 0, 0, 0);
  curve.SetCurveType(CComplexCurve::kBulgePolyline);
  // Every other span an arc.
  for (int i = 0; i + 1 < kOffsetVertices; i += 2)
    curve.SetBulge(i, 0.2);
  RunOffset(state, curve);
}
BENCHMARK(BM_OffsetPolyline10k)->Unit(benchmark::kMillisecond);

void BM_OffsetFittedCurve10k(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CComplexCurve curve(OffsetBenchVertices(), 0, 0, 0, 0);
  RunOffset(state, curve);
}
BENCHMARK(BM_OffsetFittedCurve10k)->Unit(benchmark::kMillisecond);

}  // namespace
