// A drawing of 100,000 placements of one 20-object definition (lines, circles
// and arcs), turned, scaled and flipped over a 1,000 by 1,000 plan: loading it
// from its native file, painting it whole into a 1920 x 1080 image at zoom
// extents, and picking a placement at a click in a view that shows it whole.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "platform/DeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// The first benchmark to run builds a shared plan: one definition, its placements on a grid, their
// extents and a saved file. Loading reads that file into a fresh document in each pass, while
// painting and picking work on the plan's own document and take their view from its extents. The
// draw-object context is global and points at a current document, so code that switches documents
// has to switch it back.
constexpr int kBenchPlacements = 100000;
// Must equal what MakeBenchDefinition adds, 12 + 4 + 4 = 20; the plan's constructor compares the
// two.
constexpr int kBenchMembers = 20;
constexpr int kPlacementImageWidth = 1920;
constexpr int kPlacementImageHeight = 1080;

// Supplies empty drawing settings and drops any handed to it, so a document of this class neither
// passes on nor changes the settings of the run.
class PlacementBenchDoc : public CVantroDoc {
protected:
  QByteArray GetDrawingSettingsText() override { return {}; }
  void ApplyDrawingSettingsText(const QByteArray&) override {}
  QString GetFontPath() override { return {}; }
};

// Twelve lines, four circles and four arcs within a 2 by 2 square.
std::unique_ptr<CComponentDefinition> MakeBenchDefinition() {
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("PART"));
  // Each line goes from a point on the unit circle to a point at half that radius, two radians
  // further on: i = 0 gives (1, 0) to about (-0.21, 0.45).
  for (int i = 0; i < 12; ++i) {
    const double a = i * 0.5;
    definition->AddObject(std::make_unique<CLine>(CFPoint(std::cos(a), std::sin(a)),
                                                  CFPoint(std::cos(a + 2.0) * 0.5, std::sin(a + 2.0) * 0.5)),
                          false);
  }
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the side in x and the high bit the side in y: 0 is (-0.5, -0.5), 1 is
    // (0.5, -0.5), 2 is (-0.5, 0.5) and 3 is (0.5, 0.5). The arc is the upper half of a circle of
    // radius 0.4 about the same centre, so it reaches 0.9 at most.
    const CFPoint centre(i % 2 ? 0.5 : -0.5, i / 2 ? 0.5 : -0.5);
    definition->AddObject(std::make_unique<CCircle>(centre, CFPoint(centre.x + 0.2, centre.y), 0, 0, 0, 0), false);
    definition->AddObject(std::make_unique<CArc>(CFPoint(centre.x - 0.4, centre.y), CFPoint(centre.x, centre.y + 0.4),
                                                 CFPoint(centre.x + 0.4, centre.y), 0, 0, 0, 0),
                          false);
  }
  return definition;
}

// The destructor body clears the document pointer and then the global context while both objects
// still exist. Of the members, doc is destroyed before context, and folder goes last, so the saved
// file lasts as long as the plan.
struct PlacementPlan {
  QTemporaryDir folder;
  TestDrawObjectContext context;
  PlacementBenchDoc doc;
  QString path;
  CFRect extents;

  PlacementPlan() {
    BenchApplication();
    SetDrawObjectContext(&context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.SetCurrentDocument(&doc);
    std::unique_ptr<CComponentDefinition> definition = MakeBenchDefinition();
    // The count is tested first, and a wrong one stops the test before the definition is handed to
    // the document.
    if (definition->GetObjectCount() != kBenchMembers || doc.AddComponentDefinition(definition) != 0)
      std::fprintf(stderr, "ComponentPlacementBench: the definition was not made\n");
    std::mt19937 random(27);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    std::uniform_real_distribution<double> size(0.5, 1.5);
    CDrawObjectArray placements;
    placements.Reserve(kBenchPlacements);
    for (int i = 0; i < kBenchPlacements; ++i) {
      // Every seventh placement gets a negative x size, which mirrors it: 14,286 of the 100,000.
      const double flip = i % 7 == 0 ? -1.0 : 1.0;
      const double factor = size(random);
      // The grid has 316 columns, 3 units apart: i = 1000 falls in column 52 of row 3, at (156,
      // 9), and the last placement in row 316, at (429, 948).
      auto placement = std::make_unique<CComponentPlace>(QStringLiteral("PART"), 0, CFSize(flip * factor, factor),
                                                         angle(random), CFPoint(3.0 * (i % 316), 3.0 * (i / 316)));
      // The placement is made with only the name of its definition, so it is given the document
      // that holds "PART".
      placement->SetDocument(&doc);
      placements.Add(std::move(placement));
    }
    DrawingTransaction load(doc, kUndoAdd);
    load.AddLoaded(placements, LoadedMergePolicy::kMergeAll);
    load.Commit();
    // Taken after the commit so that the placements are counted in; the paint view, the pick
    // window and the range of the clicks all rest on it.
    extents = doc.GetExtents();
    path = folder.filePath(QStringLiteral("placements.zqd"));
    if (!doc.SaveNativeDrawing(path, false, 11))
      std::fprintf(stderr, "ComponentPlacementBench: the drawing was not saved\n");
  }
  ~PlacementPlan() {
    context.SetCurrentDocument(nullptr);
    SetDrawObjectContext(nullptr);
  }
};

PlacementPlan& SharedPlacementPlan() {
  static PlacementPlan plan;
  return plan;
}

void BM_ComponentPlacementsLoad(benchmark::State& state) {
  PlacementPlan& plan = SharedPlacementPlan();
  qsizetype objects = 0;
  for (auto _ : state) {
    PlacementBenchDoc loaded;
    // The context follows the document being loaded and returns to the plan's before the loaded
    // one is destroyed at the end of the pass; otherwise it would be left pointing at a dead
    // object. That destruction falls within the measured time.
    plan.context.SetCurrentDocument(&loaded);
    const FileResult result = loaded.LoadNativeDrawing(plan.path);
    if (!result)
      state.SkipWithError(result.ErrorText().toUtf8().constData());
    objects = loaded.GetObjectCount();
    plan.context.SetCurrentDocument(&plan.doc);
  }
  state.counters["objects"] = double(objects);
}
BENCHMARK(BM_ComponentPlacementsLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComponentPlacementsPaintExtents(benchmark::State& state) {
  PlacementPlan& plan = SharedPlacementPlan();
  QImage image(kPlacementImageWidth, kPlacementImageHeight, QImage::Format_RGB32);
  CViewWorld view;
  view.SetDeviceRect({0, 0, kPlacementImageWidth, kPlacementImageHeight});
  view.SetWorldRect(plan.extents);
  // The rectangle is read back from the view, so the document is given the one the view really
  // holds.
  plan.doc.SetDrawWorldRect(view.GetWorldRect());
  for (auto _ : state) {
    state.PauseTiming();
    // Clearing the image is kept out of the time; making the painter and the world context is not.
    image.fill(Qt::black);
    state.ResumeTiming();
    PainterDeviceContext output(image);
    CWorldDC dc(output, view);
    plan.doc.DrawObjects(plan.doc.GetCurrentObjectArray(), dc, nullptr, DrawParams());
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kBenchPlacements);
}
BENCHMARK(BM_ComponentPlacementsPaintExtents)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComponentPlacementsPick(benchmark::State& state) {
  PlacementPlan& plan = SharedPlacementPlan();
  CConfiguration& c = *GetConfiguration();
  // These are the program's global settings, and they keep these values after the benchmark ends.
  c.Tolerance = 0.25;
  c.ScreenDPI = 96.0;
  c.AllLayerEdit = 1;
  auto view = std::make_unique<CVantroView>(&plan.doc);
  view->resize(kPlacementImageWidth, kPlacementImageHeight);
  view->show();
  view->SetWorldWindow(plan.extents);
  // The fixed seed gives the same clicks for the same extents in every run. They are spread evenly
  // over the plan, so some may fall in the gaps between placements.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> x(plan.extents.left, plan.extents.right);
  std::uniform_real_distribution<double> y(plan.extents.bottom, plan.extents.top);
  std::vector<CFPoint> clicks;
  for (int i = 0; i < 1000; ++i)
    clicks.emplace_back(x(random), y(random));
  view->FindAnyObject(clicks.front());  // builds the grid
  size_t next = 0;
  int64_t found = 0;
  for (auto _ : state) {
    CDrawObject* object = view->FindAnyObject(clicks[next]);
    benchmark::DoNotOptimize(object);
    found += object != nullptr ? 1 : 0;
    next = (next + 1) % clicks.size();
  }
  // The share of clicks that hit something: 600 hits in 1,000 passes give 0.6.
  state.counters["found"] = double(found) / double(state.iterations());
}
// With 1,000 passes and 1,000 clicks, a run uses each click exactly once.
BENCHMARK(BM_ComponentPlacementsPick)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
