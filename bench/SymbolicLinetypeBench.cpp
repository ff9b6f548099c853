// Symbolic linetype speed: a polyline of 100,000 segments in a linetype of
// dashes and a two-stroke component symbol, drawn into a 1920 x 1080 image at
// zoom extents and exploded into entities.
#include "components/CComponentDefinition.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "drawing/SymbolicStroker.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>

namespace {

constexpr int kSegments = 100000;
constexpr int kImageWidth = 1920;
constexpr int kImageHeight = 1080;

// Looks components up in its own list, so the ARROW named by the linetype can be found without
// loading a drawing.
class SymbolDefinitions : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override { return definitions.Find(name); }
  ComponentDefList definitions;
};

// A zigzag 1000 units long whose pattern repeats every 2.5 units.
struct SymbolicPath {
  TestDrawObjectContext context;
  // Declared after the context, so it is destroyed before the context it was built on.
  std::unique_ptr<ScopedDrawObjectContext> scope;
  SymbolDefinitions document;
  CPenCache pens;
  std::unique_ptr<CComplexCurve> curve;
  std::vector<CFPoint> points;
  CFRect extents{0, -1, 1000, 1};

  SymbolicPath() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    context.SetCurrentDocument(&document);
    document.SetPenCache(&pens);
    auto arrow = std::make_unique<CComponentDefinition>(QStringLiteral("ARROW"));
    arrow->AddObject(std::make_unique<CLine>(CFPoint(0, -0.5), CFPoint(1, 0)), true);
    arrow->AddObject(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(0, 0.5)), true);
    document.definitions.Add(std::move(arrow));
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    LinetypeFileLine arrows;
    // Dash 1.0, gap 0.25, symbol, gap 0.25 and dash 0.5 make 2.0 units; the arrow, 1 unit long at
    // scale 0.5, adds the other 0.5 of the 2.5 unit repeat.
    CLinetypeMgr::ParseLinetypeLine(arrows, QStringLiteral("*ARROWS,bench"),
                                    QStringLiteral("WORLD-U,1.0,-0.25,[C=ARROW,S=0.5],-0.25,0.5"));
    context.Linetypes().SetRecords({continuous, arrows});
    // The loop includes kSegments because n segments need n + 1 points. Each step is 0.01 in x
    // while y switches between 0 and 0.002, so neighbouring segments never lie on one line and a
    // repeat spans roughly 245 of them.
    for (int i = 0; i <= kSegments; ++i)
      points.emplace_back(i * 1000.0 / kSegments, (i % 2) * 0.002);
    curve = std::make_unique<CComplexCurve>(points, 0, COLORREF(0), 0, 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    // Index into the records set above: 0 is CONTINUOUS, 1 the arrow pattern.
    curve->SetLineType(1);
  }
};

SymbolicPath& SharedPath() {
  // Built on the first call and shared by both benchmarks, outside their timed loops.
  static SymbolicPath path;
  return path;
}

void BM_DrawSymbolicPolyline(benchmark::State& state) {
  SymbolicPath& path = SharedPath();
  QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kImageWidth, kImageHeight});
  view.SetWorldRect(path.extents);
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::black);
    state.ResumeTiming();
    // Made anew in each pass, so setting up and closing both contexts is timed, and both are gone
    // before the next pass fills the image.
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    StrokeSymbolic(dc, path.points, *path.curve);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_DrawSymbolicPolyline)->Unit(benchmark::kMillisecond);

void BM_ExplodeSymbolicPolyline(benchmark::State& state) {
  SymbolicPath& path = SharedPath();
  for (auto _ : state) {
    // Starts empty in each pass; freeing the pieces is part of the measured time.
    CDrawObjectArray pieces;
    CollectSymbolicPieces(*path.curve, path.points, {}, true, 0, pieces);
    benchmark::DoNotOptimize(pieces.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ExplodeSymbolicPolyline)->Unit(benchmark::kMillisecond);

}  // namespace
