// One auto-snap mouse move over 100,000 mixed objects (lines, arcs, circles,
// ellipses and polyline curves) with every snap kind on and a rubber band
// shown, so perpendicular and tangent points are searched too: the scan
// through the search grid, the candidates of the hovered object and the pick.
// "SameObject" steps a pixel along the hovered object; "OtherObject" jumps to
// another object each move. Time is per move.
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapObjectIndex.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kObjects = 100000;
constexpr double kSide = 3000.0;  // the drawing is kSide by kSide units

struct AutoSnapScene {
  AutoSnapScene() : scope(context) {
    Settings& c = *GetSettingValues();
    saved = c;
    for (int* kind : {&c.AutoSnapMode, &c.AutoSnapEndPoint, &c.AutoSnapObject, &c.AutoSnapMidpoint,
                      &c.AutoSnapIntersection, &c.AutoSnapQuadrant, &c.AutoSnapTangent, &c.AutoSnapPerp,
                      &c.AutoSnapCenter, &c.AutoSnapPercentage, &c.AutoSnapDistance})
      *kind = 1;
    c.AutoSnapShowSnaps = 2;
    c.AutoSnapTolerance = 0.25;
    c.ScreenDPI = 96.0;
    c.AutoSnapSkipShortObjects = 0;
    c.SnapPercentage = 25.0;
    c.SnapDistanceValue = 0.5;

    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0.0, kSide);
    std::uniform_real_distribution<double> size(0.5, 3.0);
    std::uniform_real_distribution<double> turn(0.0, 2.0 * std::numbers::pi);
    for (int i = 0; i < kObjects; ++i) {
      const CFPoint p(at(random), at(random));
      const double s = size(random);
      const double a = turn(random);
      const CFPoint u(std::cos(a), std::sin(a));
      std::unique_ptr<CDrawObject> object;
      switch (i % 5) {
        case 0:
          object = std::make_unique<CLine>(p, p + CFPoint(u.x * s, u.y * s));
          break;
        case 1: {
          const auto on = [&](double t) { return p + CFPoint(s * std::cos(a + t), s * std::sin(a + t)); };
          object = std::make_unique<CArc>(on(0.0), on(1.0), on(2.0), 0, 0, 0, 0);
          break;
        }
        case 2:
          object = std::make_unique<CCircle>(p, p + CFPoint(s, 0.0), 0, 0, 0, 0);
          break;
        case 3: {
          const double b = s * 0.5;
          object = std::make_unique<CEllipse>(p + CFPoint(-s, 0), p + CFPoint(s, 0), p + CFPoint(0, b),
                                              p + CFPoint(0, -b), 0, 0, 0, 0);
          break;
        }
        default: {
          std::vector<CFPoint> points;
          for (int k = 0; k < 6; ++k)
            points.push_back(p + CFPoint(k * s / 5.0, (k % 2) * s / 4.0));
          object = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
          break;
        }
      }
      CFPoint first = object->Vertex(0);
      starts.push_back(first);
      list.Add(object.get());
      owned.Add(std::move(object));
    }
    index.Build(list, [](CDrawObject& o) { return CSnapPreviewTracker::IsSnappableObject(o); });
    // 1000 by 750 pixels over 40 by 30 units: the tolerance is about a unit.
    world.SetDeviceRect(RECT{0, 0, 1000, 750});
    world.SetWorldRect(CFRect(0.0, 0.0, 40.0, 30.0));
    tracker.SetView(&world);
    rubber.start = CFPoint(kSide / 2.0, kSide / 2.0);
    rubber.end = rubber.start;
    rubber.shown = true;
    tracker.SetReferencePoint(rubber.start);
  }
  ~AutoSnapScene() { *GetSettingValues() = saved; }

  // One move: the scan, the candidates and the pick a click there would take.
  bool Move(const CFPoint& p) {
    if (!tracker.ScanForObjects(list, p, &index))
      return false;
    tracker.CollectCandidates(p, true, rubber);
    Point3D out{};
    int taken = -1;
    return tracker.PickNearest(p, out, taken, false, false);
  }

  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
  Settings saved;
  CDrawObjectArray owned;
  CDrawObjectPtrArray list;
  std::vector<CFPoint> starts;
  SnapObjectIndex index;
  CViewWorld world;
  CSnapPreviewTracker tracker;
  SnapRubberLine rubber;
};

AutoSnapScene& AutoSnapSceneOnce() {
  static AutoSnapScene scene;
  return scene;
}

void BM_AutoSnapMoveSameObject(benchmark::State& state) {
  AutoSnapScene& scene = AutoSnapSceneOnce();
  // Steps of a pixel along a line (every fifth object is one).
  CFPoint a = scene.list[5000]->Vertex(0);
  CFPoint b = scene.list[5000]->Vertex(1);
  const double pixel = 1.0 / scene.world.GetPixelsPerUnitX();
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const CFPoint step((b.x - a.x) / length * pixel, (b.y - a.y) / length * pixel);
  int i = 0;
  int picked = 0;
  for (auto _ : state) {
    const int k = 10 + i % 20;
    picked += scene.Move(CFPoint(a.x + k * step.x, a.y + k * step.y)) ? 1 : 0;
    ++i;
  }
  state.counters["picked"] = benchmark::Counter(picked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoSnapMoveSameObject)->Unit(benchmark::kMicrosecond);

void BM_AutoSnapMoveOtherObject(benchmark::State& state) {
  AutoSnapScene& scene = AutoSnapSceneOnce();
  std::mt19937 random(3);
  std::uniform_int_distribution<size_t> pick(0, scene.starts.size() - 1);
  std::vector<CFPoint> targets;
  for (int i = 0; i < 4096; ++i)
    targets.push_back(scene.starts[pick(random)] + CFPoint(0.05, 0.05));
  size_t i = 0;
  int picked = 0;
  for (auto _ : state) {
    picked += scene.Move(targets[i++ % targets.size()]) ? 1 : 0;
  }
  state.counters["picked"] = benchmark::Counter(picked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoSnapMoveOtherObject)->Unit(benchmark::kMicrosecond);

}  // namespace
