// Projection of 1,000,000 points on a 1,000-vertex complex curve, as a polyline of
// straight segments and as a fitted curve of Bezier segments.
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectContext.h"
#include "entities/ObjectProjection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kProjectionVertices = 1000;
constexpr int kProjectionProbes = 1000000;

std::vector<CFPoint> ProjectionVertices() {
  std::vector<CFPoint> points;
  points.reserve(kProjectionVertices);
  for (int i = 0; i < kProjectionVertices; ++i)
    points.emplace_back(i * 2.0, std::sin(i * 0.37) * 5.0 + std::cos(i * 0.05) * 20.0);
  return points;
}

// Points scattered around the curve's extents.
std::vector<CFPoint> Probes(int count) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(-10.0, 2.0 * kProjectionVertices + 10.0);
  std::uniform_real_distribution<double> y(-40.0, 40.0);
  std::vector<CFPoint> probes;
  probes.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    probes.emplace_back(x(random), y(random));
  return probes;
}

void ProjectAll(benchmark::State& state, int curveType, int count) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CComplexCurve curve(ProjectionVertices(), 0, 0, 0, 0);
  curve.SetCurveType(curveType);
  curve.BuildSegments();
  const std::vector<CFPoint> probes = Probes(count);
  for (auto _ : state) {
    int found = 0;
    for (const CFPoint& p : probes) {
      CFPoint result;
      double parameter = 0.0;
      found += ProjectPointOnObject(result, parameter, p, curve) ? 1 : 0;
      benchmark::DoNotOptimize(parameter);
    }
    state.counters["found"] = found;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

void BM_ProjectOnPolyline(benchmark::State& state) {
  ProjectAll(state, CComplexCurve::kBulgePolyline, kProjectionProbes);
}
BENCHMARK(BM_ProjectOnPolyline)->Unit(benchmark::kMillisecond)->Iterations(1);

// The Bezier segments are measured and searched numerically: a tenth of the points.
void BM_ProjectOnFittedCurve(benchmark::State& state) {
  ProjectAll(state, CComplexCurve::kFitted, kProjectionProbes / 10);
}
BENCHMARK(BM_ProjectOnFittedCurve)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
