// Surface triangulation of 100,000 and 1,000,000 random points: our triangulation,
// the whole surface build into faces, the build as the surface command runs it
// (faces checked against the drawing's and committed to it, with the heap and
// the resident bytes each held face costs), and CGAL's Delaunay triangulation
// of the same points as the yardstick, and both at 10,000,000 points for their
// growth (about 10 GB: hold the shared memory lock). One run, ours beside CGAL,
// repeated and interleaved:
//   tv_bench --benchmark_filter='Tin.*/1000000(/|$)' --benchmark_repetitions=2 --benchmark_enable_random_interleaving=true
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "geometry/DelaunayTriangulation.h"
#include "support/DocumentTestAccess.h"
#include "util/ParallelParts.h"
#include "survey/terrain/surface/DistinctPoints.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

namespace {

std::vector<Point3D> TerrainPoints(int count) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(0.0, 100000.0);
  std::vector<Point3D> points(static_cast<size_t>(count));
  for (Point3D& p : points) {
    p.x = 5.0e5 + u(rng);
    p.y = 4.0e6 + u(rng);
    p.z = 100.0 + 0.001 * (p.x - 5.0e5) + 20.0 * std::sin(p.y * 0.0003);
  }
  return points;
}

std::vector<CFPoint> Plan(const std::vector<Point3D>& points) {
  std::vector<CFPoint> plan;
  plan.reserve(points.size());
  for (const Point3D& p : points)
    plan.push_back({p.x, p.y});
  return plan;
}

void BM_TinDelaunay(benchmark::State& state) {
  const std::vector<CFPoint> plan = Plan(TerrainPoints(int(state.range(0))));
  size_t triangles = 0;
  for (auto _ : state) {
    DelaunayResult result = TriangulateDelaunay(plan, {});
    triangles = result.triangles.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TinDelaunay)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_TinCgalDelaunay(benchmark::State& state) {
  using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  const std::vector<Point3D> points = TerrainPoints(int(state.range(0)));
  std::vector<Kernel::Point_2> cgalPoints;
  for (const Point3D& p : points)
    cgalPoints.emplace_back(p.x, p.y);
  size_t triangles = 0;
  for (auto _ : state) {
    CGAL::Delaunay_triangulation_2<Kernel> delaunay;
    delaunay.insert(cgalPoints.begin(), cgalPoints.end());
    triangles = delaunay.number_of_faces();
    benchmark::DoNotOptimize(delaunay);
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TinCgalDelaunay)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// The duplicate check of the selection's points alone, on the threads the
// build gives it and on one.
void BM_TinDistinctPoints(benchmark::State& state) {
  const std::vector<Point3D> points = TerrainPoints(int(state.range(0)));
  const qsizetype parts = state.range(1) == 0 ? PartsForCount(points.size()) : qsizetype(state.range(1));
  size_t kept = 0;
  for (auto _ : state) {
    const std::vector<unsigned char> keep = KeepDistinctPoints(points, 0.00001, parts);
    kept = size_t(std::count(keep.begin(), keep.end(), 1));
  }
  state.counters["kept"] = double(kept);
  state.counters["parts"] = double(parts);
}
BENCHMARK(BM_TinDistinctPoints)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// From the selected point objects to the faces, ready to be added; at
// 10,000,000 points (about 8 GB: hold the shared memory lock) for the growth.
void BM_TinSurfaceFromSelection(benchmark::State& state) {
  TestDrawObjectContext context;
  SetDrawObjectContext(&context);
  CDrawObjectArray owned;
  CDrawObjectPtrArray selection;
  for (const Point3D& p : TerrainPoints(int(state.range(0)))) {
    owned.Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
    selection.Add(owned.GetAt(owned.GetSize() - 1));
  }
  qsizetype faces = 0;
  // Deleted after the timing: the drawing, not the build, ends their lives.
  std::vector<CDrawObjectArray> made;
  for (auto _ : state) {
    made.emplace_back();
    BuildSurfaceTinFromSelection(made.back(), selection, {0x00FF00, 10, 0, 0});
    faces = made.back().GetSize();
  }
  state.counters["faces"] = double(faces);
  SetDrawObjectContext(nullptr);
}
BENCHMARK(BM_TinSurfaceFromSelection)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap bytes in use, after giving back what is free.
double TinHeapBytes() {
  malloc_trim(0);
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// Resident bytes of the process, after giving back what is free: counts the
// face blocks, which are mapped apart from the heap.
double TinResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  double size = 0.0;
  double resident = 0.0;
  statm >> size >> resident;
  return resident * double(sysconf(_SC_PAGESIZE));
}

// The surface command's road: the points of a drawing selected, the faces built,
// those repeating the drawing's own left out, the rest committed in one undo step.
void BM_TinSurfaceIntoDrawing(benchmark::State& state) {
  TestDrawObjectContext context;
  SetDrawObjectContext(&context);
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    context.SetCurrentDocument(doc.get());
    const std::vector<Point3D> points = TerrainPoints(int(state.range(0)));
    DocumentTestAccess::Objects(*doc).Reserve(qsizetype(points.size()));
    for (const Point3D& p : points)
      DocumentTestAccess::Objects(*doc).Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
    CDrawObjectPtrArray selection;
    for (const auto& object : doc->GetObjectArray())
      selection.Add(std::to_address(object));
    const double before = TinHeapBytes();
    const double residentBefore = TinResidentBytes();
    const qsizetype objectsBefore = doc->GetObjectArray().GetSize();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    CDrawObjectArray faces;
    const SurfaceTinReport report = BuildSurfaceTinFromSelection(faces, selection, {0x00FF00, 10, 0, 0});
    const auto built = std::chrono::steady_clock::now();
    RemoveFacesRepeatingDrawing(faces, doc->GetObjectArray(), report);
    const auto checked = std::chrono::steady_clock::now();
    DrawingTransaction change = doc->BeginTransaction(kUndoAdd);
    change.Add(faces);
    change.Commit();
    const auto committed = std::chrono::steady_clock::now();

    state.PauseTiming();
    // The three steps apart: the build, the check against the drawing, the commit.
    const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
    state.counters["build_ms"] = ms(start, built);
    state.counters["check_ms"] = ms(built, checked);
    state.counters["commit_ms"] = ms(checked, committed);
    const double faceCount = double(doc->GetObjectArray().GetSize() - objectsBefore);
    state.counters["faces"] = faceCount;
    state.counters["heap_B_per_face"] = faceCount > 0 ? (TinHeapBytes() - before) / faceCount : 0.0;
    state.counters["resident_B_per_face"] = faceCount > 0 ? (TinResidentBytes() - residentBefore) / faceCount : 0.0;
    selection.RemoveAll();
    context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  SetDrawObjectContext(nullptr);
}
BENCHMARK(BM_TinSurfaceIntoDrawing)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
