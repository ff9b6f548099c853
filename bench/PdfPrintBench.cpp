// A print run of a million lines into a PDF file, fitted to letter paper:
// the time of the run, with the file's size as a counter; and, in the same
// run, the same lines written as a DXF file and turned into a PDF by
// LibreCAD's dxf2pdf, its start-up included:
//   tv_bench --benchmark_filter='PdfOfAMillion|PdfPeer'
#include "entities/CLayerTable.h"
#include "formats/DWGExport.h"
#include "formats/database/DxfWriter.h"
#include "print/PrintPlacement.h"
#include "print/PrintRun.h"

#include "PeerProgram.h"
#include "PlanDocument.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// One plan for both benchmarks: it is large to build twice.
PlanDocument& PrintedPlanOnce() {
  static PlanDocument plan;
  return plan;
}

void BM_PdfOfAMillionLines(benchmark::State& state) {
  PlanDocument& plan = PrintedPlanOnce();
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

void BM_PdfPeerDxf2PdfOfAMillionLines(benchmark::State& state) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("librecad"));
  if (program.isEmpty()) {
    state.SkipWithError("librecad is not installed");
    return;
  }
  QTemporaryDir folder;
  const QString dxf = folder.filePath(QStringLiteral("plan.dxf"));
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  {
    PlanDocument& plan = PrintedPlanOnce();
    dxf::Database db;
    CLayerTable layers;
    DWGExportContext context(db, layers, plan.context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(context, plan.doc.GetObjects());
    if (!dxf::WriteDxfFile(dxf, db, {dxf::Version::kR2000, false})) {
      state.SkipWithError("the DXF file was not written");
      return;
    }
  }
  if (!RunPeerProgram(state, program, {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("-o"), pdf, dxf},
                      "dxf2pdf failed"))
    return;
  state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
  state.counters["dxf_bytes"] = double(QFileInfo(dxf).size());
}
BENCHMARK(BM_PdfPeerDxf2PdfOfAMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
