// Contour redraw: 10,000 fitted contour curves of 24 vertices drawn through the
// world device context into a 1920 x 1080 image at zoom extents, once with the
// polyline caches empty (each curve approximated first) and once with them
// filled, as a redraw of an unchanged drawing finds them.
#include "config/CConfiguration.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CComplexCurve.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The Terrain constructor splits the contour index by 100, so 10,000 contours make exactly 100
// full hills; a count that is no multiple of 100 leaves the last hill part built.
constexpr int kContours = 10'000;
constexpr int kContourVertices = 24;
constexpr int kContourWidth = 1920;
constexpr int kContourHeight = 1080;

// What a complex curve keeps for its contour drawing.
struct ContourCache {
  // The cold run puts each cache back to this state before a pass.
  int density = -1;
  std::vector<CFPoint> polyline;
};

// Hills on a 10 x 10 grid, each with 100 wavy closed contours one unit apart.
struct Terrain {
  // Members are destroyed in reverse order, so the contours go before the scope, and the scope
  // before the context it was given.
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CPenCache pens;
  std::vector<std::unique_ptr<CComplexCurve>> contours;
  std::vector<ContourCache> caches;
  CFRect extents;

  Terrain() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.Document().SetPenCache(&pens);
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> wobble(-0.3, 0.3);
    contours.reserve(kContours);
    for (int i = 0; i < kContours; ++i) {
      // Contour 1234 is ring 34 of hill 12, which stands in column 2 and row 1 with its centre at
      // (500, 250).
      const int hill = i / 100;
      const int ring = i % 100;
      const CFPoint centre(250.0 * (hill % 10), 250.0 * (hill / 10));
      std::vector<CFPoint> points;
      for (int k = 0; k < kContourVertices; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / kContourVertices;
        // The outermost radius is at most 1.0 + 118.8 + 0.3 = 120.1, under half the 250 between
        // centres, so hills do not overlap; the innermost is at least 0.7 and stays positive.
        const double radius = 1.0 + 1.2 * ring + wobble(random);
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
      }
      // The first point is copied to close the ring, because computing it again would draw a new
      // wobble and leave a gap.
      points.push_back(points.front());
      auto curve = std::make_unique<CComplexCurve>(points, ring % 5 == 0 ? 1 : 2, RGB(160, 96, 32), 0, 0);
      curve->SetCurveType(CComplexCurve::kFitted);
      StoreContourFit(*curve, 1, 100.0 + ring, 0.0, nullptr);
      CFRect box;
      curve->GetExtents(box);
      extents.UnionRect(box);
      contours.push_back(std::move(curve));
    }
    caches.resize(contours.size());
  }
};

// Built on the first call, which DrawContours makes before its timed loop; both benchmarks then
// share the curves and the caches.
Terrain& SharedTerrain() {
  static Terrain terrain;
  return terrain;
}

void DrawContours(benchmark::State& state, bool warm) {
  Terrain& terrain = SharedTerrain();
  QImage image(kContourWidth, kContourHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kContourWidth, kContourHeight});
  view.SetWorldRect(terrain.extents);
  long long points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::black);
    if (!warm) {
      // Assigning a new cache also gives up the old polyline's storage, so a cold pass pays for
      // the allocation again.
      for (ContourCache& cache : terrain.caches)
        cache = ContourCache();
    }
    state.ResumeTiming();
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    for (size_t i = 0; i < terrain.contours.size(); ++i) {
      ContourCache& cache = terrain.caches[i];
      DrawContour(*terrain.contours[i], &dc, GetIdentityMatrix(), cache.density, cache.polyline);
      // Read after the draw, so a cold pass counts the points it has just made.
      points += qsizetype(cache.polyline.size());
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kContours);
  state.counters["points per contour"] = double(points) / (double(state.iterations()) * kContours);
}

void BM_ContourFirstDraw(benchmark::State& state) {
  DrawContours(state, false);
}
BENCHMARK(BM_ContourFirstDraw)->Unit(benchmark::kMillisecond);

void BM_ContourRedraw(benchmark::State& state) {
  DrawContours(state, true);
}
BENCHMARK(BM_ContourRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
