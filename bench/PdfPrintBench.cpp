// A print run of a million lines into a PDF file, fitted to letter paper:
// the time of the run, with the file's size as a counter.
#include "app/CVantroDoc.h"
#include "drawing/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "print/PrintPlacement.h"
#include "print/PrintRun.h"

#include "PlanLines.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

struct PrintedPlan {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CVantroDoc doc;
  CFRect extents;

  PrintedPlan() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.SetCurrentDocument(&doc);
    CDrawObjectArray& objects = doc.GetObjects();
    objects.Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents,
                  [&objects](std::unique_ptr<CLine> line) { objects.Add(std::move(line)); });
    doc.InvalidateExtents();
  }
};

void BM_PdfOfAMillionLines(benchmark::State& state) {
  static PrintedPlan plan;
  CPrintPlacement placement;
  placement.SetPage({8.5, 11}, {0.25, 0.25, 0.25, 0.25});
  placement.FitToPaper(plan.extents);
  const QString path = QDir::tempPath() + QStringLiteral("/trelvar-bench-plan.pdf");
  for (auto _ : state) {
    const PrintRunResult result = PrintToPdf(plan.doc, placement, path, 600);
    if (!result.ok)
      state.SkipWithError(result.message.toStdString().c_str());
  }
  state.counters["pdf_bytes"] = double(QFileInfo(path).size());
  QFile::remove(path);
}
BENCHMARK(BM_PdfOfAMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
