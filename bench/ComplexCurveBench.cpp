// A 10,000-vertex fitted complex curve: building its spans, its length, 1,000
// points at parameters, the distance to a point and the offset.
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace complex_curve_bench {

// Each benchmark makes its own fixture, whose curve is fitted to a wavy row of vertices. The query
// benchmarks build the spans before their loop to keep that work out of the measured time, while
// the span benchmark invalidates and rebuilds them in every pass.
constexpr int kVertices = 10000;
constexpr int kPoints = 1000;

std::vector<CFPoint> Vertices() {
  std::vector<CFPoint> points;
  points.reserve(kVertices);
  // x runs from 0 to 19,998 in steps of 2, and y stays within 25 of zero.
  for (int i = 0; i < kVertices; ++i)
    points.emplace_back(i * 2.0, std::sin(i * 0.37) * 5.0 + std::cos(i * 0.05) * 20.0);
  return points;
}

// Member order matters: the scope installs the context before the curve is made and is destroyed
// after it.
struct Fixture {
  Fixture() : scope(context), curve(Vertices(), 0, 0, 0, 0) {}
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
  CComplexCurve curve;
};

void BM_BuildSpans(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.curve.InvalidateExtents();
    f.curve.BuildSegments();
    benchmark::DoNotOptimize(f.curve.GetSegmentCount());
  }
}
BENCHMARK(BM_BuildSpans)->Unit(benchmark::kMillisecond);

void BM_Length(benchmark::State& state) {
  Fixture f;
  f.curve.BuildSegments();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.curve.GetLength());
}
BENCHMARK(BM_Length)->Unit(benchmark::kMillisecond);

void BM_PointsAtParameters(benchmark::State& state) {
  Fixture f;
  f.curve.BuildSegments();
  for (auto _ : state) {
    CFPoint p;
    // Dividing by kPoints - 1 makes the parameters run from 0 to 1 with both ends included: 0,
    // 1/999, up to 999/999.
    for (int i = 0; i < kPoints; ++i)
      f.curve.PointAtParameter(p, double(i) / (kPoints - 1));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PointsAtParameters)->Unit(benchmark::kMillisecond);

void BM_DistanceToPoint(benchmark::State& state) {
  Fixture f;
  f.curve.BuildSegments();
  for (auto _ : state) {
    CFPoint nearest;
    // The point lies at x = 10,000, about the middle of the curve, and at least 15 above the
    // highest vertex.
    benchmark::DoNotOptimize(f.curve.DistanceToPoint(CFPoint(kVertices, 40.0), nearest));
  }
}
BENCHMARK(BM_DistanceToPoint)->Unit(benchmark::kMillisecond);

void BM_Offset(benchmark::State& state) {
  Fixture f;
  f.curve.BuildSegments();
  for (auto _ : state) {
    // The result is freed at the end of each pass, so its destruction is timed too.
    std::unique_ptr<CDrawObject> offset = f.curve.Offset(1.5, 0.0);
    benchmark::DoNotOptimize(offset.get());
  }
}
BENCHMARK(BM_Offset)->Unit(benchmark::kMillisecond);

}  // namespace complex_curve_bench
