// Terrain profiles across a surface of about 1,000,000 faces (the TIN of 501,000
// random points over rolling ground, 2,000 x 2,000): corner to corner and a short
// section, one sample a unit, as the profile command asks for them; the walk over the
// faces alone, corner to corner; and the marking of the joined faces.
#include "entities/DrawObjectContext.h"
#include "objectgeometry/SurfaceTriangles.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Times profile sampling, the bare face walk and the marking of joined faces against one shared
// terrain surface. The first benchmark to run builds that surface before its timed loop, and the
// later ones reuse it, so no figure includes the triangulation. State left on the faces therefore
// carries over from one benchmark to the next.
constexpr int kProfilePoints = 501000;
constexpr double kProfileSide = 2000.0;

struct ProfileSurface {
  TestDrawObjectContext context;
  // Declared after the context it refers to and before the faces, so on destruction the list and
  // faces go first, then the scope, then the context.
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CDrawObjectArray faces;
  CDrawObjectPtrArray list;

  ProfileSurface() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    // The fixed seed gives the same points in each run with the same standard library, which keeps
    // timings comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, kProfileSide);
    std::vector<Point3D> points(static_cast<size_t>(kProfilePoints));
    for (Point3D& p : points) {
      p.x = u(rng);
      p.y = u(rng);
      // Heights stay between 30 and 170: 50 give or take 20 for the waves, plus a rise of up to
      // 100 across x.
      p.z = 50.0 + 20.0 * std::sin(p.x / 60.0) * std::cos(p.y / 45.0) + 0.05 * p.x;
    }
    BuildSurfaceTin(faces, points, {}, nullptr, {});
    for (const auto& slot : faces)
      list.Add(slot.get());
  }
};

ProfileSurface& SharedProfileSurface() {
  static ProfileSurface surface;
  return surface;
}

// The counters are read after the loop and describe the last round. Corner to corner is 1998 *
// sqrt(2), about 2,826 units; the short section is about 104.
void RunProfile(benchmark::State& state, const CFPoint& start, const CFPoint& end) {
  ProfileSurface& surface = SharedProfileSurface();
  std::vector<ProfileRecord> profile;
  for (auto _ : state) {
    double lowSurface = 0, highSurface = 0, lowProfile = 0, highProfile = 0;
    SampleProfile(profile, lowSurface, highSurface, lowProfile, highProfile, surface.list, start, end, 1.0);
    benchmark::DoNotOptimize(profile.data());
  }
  state.counters["faces"] = double(surface.list.GetSize());
  state.counters["samples"] = double(profile.size());
}

void BM_ProfileCornerToCorner(benchmark::State& state) {
  RunProfile(state, {1.0, 1.0}, {kProfileSide - 1.0, kProfileSide - 1.0});
}
BENCHMARK(BM_ProfileCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_ProfileShortSection(benchmark::State& state) { RunProfile(state, {900.0, 1000.0}, {1000.0, 1030.0}); }
BENCHMARK(BM_ProfileShortSection)->Unit(benchmark::kMillisecond);

void BM_ProfileWalkCornerToCorner(benchmark::State& state) {
  ProfileSurface& surface = SharedProfileSurface();
  // Copied before the loop, so the walk's time leaves the copy out.
  const std::vector<CDrawObject*> faces(surface.list.Objects().begin(), surface.list.Objects().end());
  std::vector<ProfileRecord> records;
  for (auto _ : state) {
    CDrawObject* first = nullptr;
    WalkProfileFaces(records, first, faces, {1.0, 1.0}, {kProfileSide - 1.0, kProfileSide - 1.0}, 1.0);
    benchmark::DoNotOptimize(first);
  }
  state.counters["samples"] = double(records.size());
}
BENCHMARK(BM_ProfileWalkCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_ProfileMarkSurface(benchmark::State& state) {
  ProfileSurface& surface = SharedProfileSurface();
  for (auto _ : state) {
    // Each round starts with no face highlighted; this pass over the whole surface is part of the
    // measured time.
    for (CDrawObject* face : surface.list.Objects())
      face->SetHighlighted(false);
    CDrawObjectPtrArray marked;
    MarkConnectedObjects(marked, surface.list.GetAt(0), surface.list);
    benchmark::DoNotOptimize(marked);
  }
}
BENCHMARK(BM_ProfileMarkSurface)->Unit(benchmark::kMillisecond);

}  // namespace
