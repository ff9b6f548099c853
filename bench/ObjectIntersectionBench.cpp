// Object crossings: two 10,000-vertex complex curves (with the points asked per crossing,
// which show how many refinement passes ran), all crossings among 10,000 random lines
// (rectangle pre-test, with and without a sweep over the extents), and the bounded
// refinement of a curve whose points jump on every request.
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFRect.h"
#include "objectgeometry/NumericalIntersection.h"
#include "objectgeometry/ObjectIntersections.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kIntersectionVertices = 10000;
constexpr int kIntersectionLines = 10000;

struct ContextScope {
  ContextScope() : scope(context) {}
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
};

// Forwards to a curve and counts the points asked of it.
class CountingCurve : public CDrawObject {
public:
  explicit CountingCurve(CDrawObject& curve) : m_curve(curve) {}
  int GetTypeCode() const override { return m_curve.GetTypeCode(); }
  int GetVertexCount() const override { return m_curve.GetVertexCount(); }
  bool PointAtParameter(CFPoint& p, double t) const override {
    ++m_calls;
    return m_curve.PointAtParameter(p, t);
  }
  // Counts calls of a const query.
  mutable long long m_calls = 0;

private:
  CDrawObject& m_curve;
};

std::vector<CFPoint> Wave(double phase, double amplitude, double frequency) {
  std::vector<CFPoint> points;
  points.reserve(kIntersectionVertices);
  for (int i = 0; i < kIntersectionVertices; ++i)
    points.emplace_back(i * 2.0, std::sin(i * frequency + phase) * amplitude + std::cos(i * 0.05) * 20.0);
  return points;
}

void BM_ComplexCurveCrossings(benchmark::State& state) {
  ContextScope scope;
  CComplexCurve a(Wave(0.0, 5.0, 0.37), 0, 0, 0, 0);
  CComplexCurve b(Wave(1.0, 4.0, 0.29), 0, 0, 0, 0);
  a.SetCurveType(int(state.range(0)));
  b.SetCurveType(int(state.range(0)));
  a.BuildSegments();
  b.BuildSegments();
  CountingCurve countedA(a);
  CountingCurve countedB(b);
  size_t crossings = 0;
  for (auto _ : state) {
    std::vector<double> t1;
    std::vector<double> t2;
    crossings = size_t(IntersectObjects(countedA, countedB, t1, t2));
    benchmark::DoNotOptimize(t1.data());
  }
  state.counters["crossings"] = double(crossings);
  state.counters["points/crossing"] =
      double(countedA.m_calls + countedB.m_calls) / double(state.iterations()) / double(std::max<size_t>(crossings, 1));
}
// 0 fitted, 2 straight spans.
BENCHMARK(BM_ComplexCurveCrossings)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

struct RandomLines {
  RandomLines() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> where(0.0, 1000.0);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    std::uniform_real_distribution<double> length(1.0, 40.0);
    for (int i = 0; i < kIntersectionLines; ++i) {
      const CFPoint p(where(rng), where(rng));
      const double a = angle(rng);
      const double l = length(rng);
      lines.Add(std::make_unique<CLine>(p, p + CFPoint(l * std::cos(a), l * std::sin(a))));
    }
    extents.resize(kIntersectionLines);
    for (int i = 0; i < kIntersectionLines; ++i)
      lines[i]->GetExtents(extents[size_t(i)]);
  }
  ContextScope scope;
  CDrawObjectArray lines;
  std::vector<CFRect> extents;
};

void BM_RandomLineCrossingsSweep(benchmark::State& state) {
  RandomLines data;
  size_t crossings = 0;
  for (auto _ : state) {
    // Sweep over the extents sorted by their left side: only boxes that meet are crossed.
    std::vector<int> order(kIntersectionLines);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return data.extents[size_t(a)].left < data.extents[size_t(b)].left; });
    std::vector<double> t1;
    std::vector<double> t2;
    for (size_t i = 0; i < order.size(); ++i) {
      const CFRect& ri = data.extents[size_t(order[i])];
      for (size_t j = i + 1; j < order.size() && data.extents[size_t(order[j])].left <= ri.right; ++j)
        if (ri.Intersects(data.extents[size_t(order[j])]))
          IntersectObjects(*data.lines[order[i]], *data.lines[order[j]], t1, t2);
    }
    crossings = t1.size();
    benchmark::DoNotOptimize(t1.data());
  }
  state.counters["crossings"] = double(crossings);
}
BENCHMARK(BM_RandomLineCrossingsSweep)->Unit(benchmark::kMillisecond);

void BM_RandomLineCrossingsPairwise(benchmark::State& state) {
  RandomLines data;
  size_t crossings = 0;
  for (auto _ : state) {
    std::vector<double> t1;
    std::vector<double> t2;
    for (int i = 0; i < kIntersectionLines; ++i)
      for (int j = i + 1; j < kIntersectionLines; ++j)
        if (data.extents[size_t(i)].Intersects(data.extents[size_t(j)]))
          IntersectObjects(*data.lines[i], *data.lines[j], t1, t2);
    crossings = t1.size();
    benchmark::DoNotOptimize(t1.data());
  }
  state.counters["crossings"] = double(crossings);
}
BENCHMARK(BM_RandomLineCrossingsPairwise)->Unit(benchmark::kMillisecond);

// A vertical segment whose x jumps on every point asked of it: its crossing with a line
// moves on every pass; the refinement must give up after bounded work.
class JitteringCurve : public CDrawObject {
public:
  bool PointAtParameter(CFPoint& p, double t) const override {
    p = {0.02 * double(m_calls++ % 2), 2.0 * t - 1.0};
    return true;
  }
  // Counts calls of a const query.
  mutable long long m_calls = 0;
};

void BM_ErraticCurveRefinement(benchmark::State& state) {
  ContextScope scope;
  JitteringCurve jitter;
  CLine line(CFPoint(-1, 0), CFPoint(1, 0));
  for (auto _ : state) {
    CFPoint p;
    double t1 = 0;
    double t2 = 0;
    benchmark::DoNotOptimize(RefineCurveIntersection({0.4, 0.6, 0.4, 0.6}, jitter, line, p, t1, t2));
  }
  state.counters["points/refinement"] = double(jitter.m_calls) / double(state.iterations());
}
BENCHMARK(BM_ErraticCurveRefinement)->Unit(benchmark::kMicrosecond);

}  // namespace
