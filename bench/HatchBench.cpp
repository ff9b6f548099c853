// Fills and hatches in large drawings: the seed boundary search among
// 100,000 lines (a grid of small squares, the seed in the middle one), and
// drawing a hatch of 100,000 line pieces at zoom extents.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "objectgeometry/SeedBoundary.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>

namespace {

// Times two hatch operations on generated geometry: finding the boundary around a seed point, and
// drawing a dense hatch into an image. Both install a test context for their whole run and build
// their geometry before the loop, so the clock sees only the search or the drawing. Each reports
// counters that show how much work was really done.
constexpr int kSeedBenchLines = 100000;

// Squares of side 1, two units apart, row by row: four lines each.
void BM_SeedFill100kLines(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const int squares = kSeedBenchLines / 4;
  // Rounded up so that the grid holds them all: 25,000 squares give 159 in a row, with the last
  // row partly filled.
  const int perRow = int(std::ceil(std::sqrt(double(squares))));
  CDrawObjectArray lines;
  for (int i = 0; i < squares; ++i) {
    const CFPoint corner(2.0 * (i % perRow), 2.0 * (i / perRow));
    const CFPoint corners[] = {corner, corner + CFPoint(1, 0), corner + CFPoint(1, 1), corner + CFPoint(0, 1)};
    for (int k = 0; k < 4; ++k)
      lines.Add(std::make_unique<CLine>(corners[k], corners[(k + 1) % 4], 0, 0, 0, 0));
  }
  // These are plain pointers into lines, which keeps ownership and has to outlive the search.
  CDrawObjectPtrArray candidates;
  for (const auto& line : lines)
    candidates.Add(line.get());
  // Square 12,500 is in column 98 of row 78, so its corner is (196, 156) and the seed (196.5,
  // 156.5) is its centre.
  const int middle = squares / 2;
  const CFPoint seed(2.0 * (middle % perRow) + 0.5, 2.0 * (middle / perRow) + 0.5);
  size_t pieces = 0;
  for (auto _ : state) {
    CDrawObjectArray outer;
    std::vector<CDrawObjectArray> islands;
    SeedBoundaryReport report;
    if (!FindSeedBoundary(outer, islands, candidates, seed, report, 0, 0.01)) {
      state.SkipWithError("no boundary");
      return;
    }
    pieces = size_t(outer.GetSize());
  }
  state.counters["lines"] = double(candidates.GetSize());
  state.counters["outer pieces"] = double(pieces);
}
BENCHMARK(BM_SeedFill100kLines)->Unit(benchmark::kMillisecond);

void BM_DrawHatch100kSegments(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CPenCache pens;
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  context.Linetypes().SetRecords({continuous});
  context.Document().SetPenCache(&pens);
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  if (Settings* settings = GetSettingValues())
    settings->HatchDisplay = 1;
  // Horizontal lines 0.001 apart across a rectangle 100 high: 100,000 pieces.
  CHatchPattern pattern(QStringLiteral("HATCHBENCH"));
  // Angle 0, origin (0, 0.0005), step (0, 0.001). The half step puts the lines at 0.0005 up to
  // 99.9995, so none falls on the top or bottom edge.
  ParsePatLine(pattern, QStringLiteral("0, 0,0.0005, 0,0.001"));
  // The library may call this function several times while it settles the iteration count, so an
  // earlier pattern of this name is taken out first.
  GetHatchPatterns()->RemoveByName(pattern.GetName());
  GetHatchPatterns()->Add(pattern);
  CHatch hatch(0.01);
  const CFPoint corners[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  for (int k = 0; k < 4; ++k)
    hatch.AddBoundaryObject(CLine(corners[k], corners[(k + 1) % 4], 0, 0, 0, 0));
  hatch.SetName(pattern.GetName());
  hatch.SetColor(RGB(255, 255, 255));
  // Made here so that the first timed draw does not pay for building the segments; the pattern has
  // to be in the shared list by now.
  if (!hatch.EnsureSegments()) {
    state.SkipWithError("no hatch lines");
    return;
  }
  constexpr int kWidth = 1920;
  constexpr int kHeight = 1080;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kWidth, kHeight});
  view.SetWorldRect(hatch.Extents());  // zoom extents
  for (auto _ : state) {
    // Clearing the picture is not part of the drawing time, and it makes the final pixel count
    // that of one draw alone.
    state.PauseTiming();
    image.fill(Qt::black);
    state.ResumeTiming();
    PainterDeviceContext output(image);
    output.SetROP2(R2_COPYPEN);
    CWorldDC dc(output, view);
    hatch.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] = double(hatch.GetSegments().size());
  // What was drawn: the lit pixels of the last picture.
  long long lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The mask drops the alpha byte: an opaque black pixel is 0xFF000000 and would otherwise count
    // as lit.
    for (int x = 0; x < kWidth; ++x)
      lit += (row[x] & 0xFFFFFFu) != 0 ? 1 : 0;
  }
  state.counters["lit pixels"] = double(lit);
  GetHatchPatterns()->RemoveByName(pattern.GetName());
}
BENCHMARK(BM_DrawHatch100kSegments)->Unit(benchmark::kMillisecond);

}  // namespace
