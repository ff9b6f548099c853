// Contour generation on large surfaces: 1,000,000 surface faces of a grid
// over rolling hills (two faces a cell), and the faces the surface build makes
// from 1,000,000 scattered points of the same hills; contours at 1 with majors
// at 5, both passes as the contour command runs them.
#include "config/Palette.h"
#include "entities/CComplexCurve.h"
#include "entities/DrawObjectContext.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kGenerationCells = 708;  // 708 x 706 cells: 999,648 faces
constexpr int kGenerationRows = 706;

// The raw pointers stay valid while the vector of faces grows, because each face has its own heap
// object and only the owning pointers move.
struct GridSurface {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  std::vector<std::unique_ptr<CComplexCurve>> faces;
  std::vector<CDrawObject*> pointers;
  Box3D box;
  double buildSeconds = 0.0;

  GridSurface() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    const auto start = std::chrono::steady_clock::now();
    // With x from 0 to 1062 the heights lie between 30 and 123.1, so contours at 1 cross the hills
    // at many levels.
    auto height = [](double x, double y) {
      return 50.0 + 20.0 * std::sin(x / 60.0) * std::cos(y / 45.0) + 0.05 * x;
    };
    // Cells that meet at a corner compute it from the same i and j, so their faces carry equal
    // coordinates there.
    auto at = [&](int i, int j) {
      const double x = i * 1.5;
      const double y = j * 1.5;
      return Point3D{x, y, height(x, y)};
    };
    faces.reserve(size_t(kGenerationCells) * kGenerationRows * 2);
    auto add = [&](const Point3D& a, const Point3D& b, const Point3D& c) {
      // The first corner is repeated to close the face, which makes four vertices for three
      // corners.
      auto face = std::make_unique<CComplexCurve>(std::vector<Point3D>{a, b, c, a}, 0, 0, 0, 0);
      face->SetCurveType(CComplexCurve::kBulgePolyline);
      SetSurfaceTriangle(*face, 1);
      for (const Point3D& p : {a, b, c})
        box.AddPoint(p);
      // The pointer is taken before the move, which leaves face null.
      pointers.push_back(face.get());
      faces.push_back(std::move(face));
    };
    for (int i = 0; i < kGenerationCells; ++i) {
      for (int j = 0; j < kGenerationRows; ++j) {
        // Each cell is cut along the diagonal from its lower left to its upper right corner, and
        // both faces run counter-clockwise.
        add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
        add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

GridSurface& SharedGridSurface() {
  static GridSurface surface;
  return surface;
}

// Both passes over the faces, as the contour command runs them.
void RunContourPasses(benchmark::State& state, const std::vector<CDrawObject*>& faces, const Box3D& box) {
  long long curves = 0;
  long long vertices = 0;
  for (auto _ : state) {
    // Both passes share the faces' vertices, as the contour command runs them.
    const ContourTriangles triangles = CollectContourTriangles(faces);
    CDrawObjectArray output;
    int cancel = 0;
    ContourPassStyle ordinary;
    ordinary.color = ColorIndexToRGB(2);
    ordinary.curve = true;
    GenerateContours(cancel, output, 1.0, triangles, box, ordinary, 5.0, nullptr);
    // The copy keeps colour and curve the same for both passes, so the styles differ only in the
    // major flag.
    ContourPassStyle major = ordinary;
    major.major = true;
    GenerateContours(cancel, output, 5.0, triangles, box, major, 0.0, nullptr);
    // Set anew in each iteration, not summed, so the counters give the contours of one run and not
    // of three.
    curves = output.GetSize();
    vertices = 0;
    for (const auto& curve : output)
      vertices += curve->GetVertexCount();
    state.PauseTiming();
    // The contours are freed while the clock stands; left to the destructor at the end of the
    // iteration, their release would be timed.
    output.DeleteAll();
    state.ResumeTiming();
  }
  state.counters["faces"] = double(faces.size());
  state.counters["contours"] = double(curves);
  state.counters["contour vertices"] = double(vertices);
}

void BM_ContoursOfAMillionFaces(benchmark::State& state) {
  GridSurface& surface = SharedGridSurface();
  RunContourPasses(state, surface.pointers, surface.box);
  // The grid is built once, before the timed loop, so its cost is reported here as a counter and
  // is not in the benchmark's time.
  state.counters["surface build s"] = surface.buildSeconds;
}
BENCHMARK(BM_ContoursOfAMillionFaces)->Unit(benchmark::kMillisecond)->Iterations(3);

// The surface build's faces of 1,000,000 points scattered over the grid's hills.
struct BuiltSurface {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CDrawObjectArray faces;
  std::vector<CDrawObject*> pointers;
  Box3D box;

  BuiltSurface() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    // One generator with a fixed seed feeds x and y in turn, so changing the order of the draws
    // changes the points.
    std::mt19937 rng(7);
    // The points span 1062 by 1059, the same area as the grid's 708 by 706 cells of 1.5.
    std::uniform_real_distribution<double> x(0.0, kGenerationCells * 1.5);
    std::uniform_real_distribution<double> y(0.0, kGenerationRows * 1.5);
    std::vector<Point3D> points(1000000);
    for (Point3D& p : points) {
      p.x = x(rng);
      p.y = y(rng);
      // This repeats the height formula of GridSurface; the two must change together for both
      // benchmarks to contour the same hills.
      p.z = 50.0 + 20.0 * std::sin(p.x / 60.0) * std::cos(p.y / 45.0) + 0.05 * p.x;
    }
    box = BuildSurfaceTin(faces, points, {}, nullptr, {}).extents;
    for (const auto& face : faces)
      pointers.push_back(face.get());
  }
};

// The surface is a local static, built on the first call and before the timed loop.
void BM_ContoursOfABuiltSurface(benchmark::State& state) {
  static BuiltSurface surface;
  RunContourPasses(state, surface.pointers, surface.box);
}
BENCHMARK(BM_ContoursOfABuiltSurface)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
