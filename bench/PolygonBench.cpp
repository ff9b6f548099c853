// Intersection and difference of two large polygons by the integer polygon engine, and
// by the Clipper library on the same input in the same run.
#include "geometry/polygon/PolyBoolean.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A wavy ring of n vertices within +-500,000, as large fills reach the engine: a circle
// with lobes along it, about a hundred vertices per lobe.
PolyPointArray WavyRing(int n, double centreX, double phase) {
  const int lobes = 5 + n / 100;
  PolyPointArray points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = 2 * 3.141592653589793 * i / n;
    const double r = 300000 * (1 + 0.15 * std::sin(lobes * t + phase));
    points.push_back({static_cast<std::int32_t>(std::lround(centreX + r * std::cos(t))),
                      static_cast<std::int32_t>(std::lround(r * std::sin(t)))});
  }
  return points;
}

struct Operands {
  std::vector<PolyPointArray> first;
  std::vector<PolyPointArray> second;
  ClipperLib::Paths clipperFirst;
  ClipperLib::Paths clipperSecond;
};

ClipperLib::Paths ToClipper(const std::vector<PolyPointArray>& polygons) {
  ClipperLib::Paths paths;
  for (const PolyPointArray& polygon : polygons) {
    ClipperLib::Path& path = paths.emplace_back();
    for (const PolyPoint& p : polygon)
      path.push_back({p.x, p.y});
  }
  return paths;
}

// Two overlapping rings of n vertices each, the second shifted and out of phase, so that
// their boundaries cross along a wide arc.
Operands MakeOperands(int n) {
  Operands o;
  o.first = {WavyRing(n, -100000, 0.0)};
  o.second = {WavyRing(n, 100000, 1.3)};
  o.clipperFirst = ToClipper(o.first);
  o.clipperSecond = ToClipper(o.second);
  return o;
}

void RunEngine(benchmark::State& state, int operation) {
  const Operands o = MakeOperands(static_cast<int>(state.range(0)));
  CPolyEngine engine;
  std::vector<PolyPointArray> region;
  std::size_t vertices = 0;
  for (auto _ : state) {
    if (engine.PolyBooleanOp(o.first, o.second, operation) != 1) {
      state.SkipWithError("the operation failed");
      break;
    }
    vertices = 0;
    for (int more = engine.PolyResultFirst(region); more != 0; more = engine.PolyResultNext(region))
      for (const PolyPointArray& c : region)
        vertices += c.size();
    engine.PolyResultFree();
  }
  state.counters["result vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

void RunClipper(benchmark::State& state, ClipperLib::ClipType type) {
  const Operands o = MakeOperands(static_cast<int>(state.range(0)));
  ClipperLib::Paths result;
  std::size_t vertices = 0;
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(o.clipperFirst, ClipperLib::ptSubject, true);
    clipper.AddPaths(o.clipperSecond, ClipperLib::ptClip, true);
    clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    vertices = 0;
    for (const ClipperLib::Path& p : result)
      vertices += p.size();
  }
  state.counters["result vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

void BM_PolygonIntersection(benchmark::State& state) {
  RunEngine(state, kPolyIntersection);
}
void BM_PolygonIntersectionClipper(benchmark::State& state) {
  RunClipper(state, ClipperLib::ctIntersection);
}
void BM_PolygonDifference(benchmark::State& state) {
  RunEngine(state, kPolyDifference);
}
void BM_PolygonDifferenceClipper(benchmark::State& state) {
  RunClipper(state, ClipperLib::ctDifference);
}

BENCHMARK(BM_PolygonIntersection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonIntersectionClipper)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonDifference)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonDifferenceClipper)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
