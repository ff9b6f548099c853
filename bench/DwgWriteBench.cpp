// A drawing of a million lines exported as DWG (R2000 and R2018) beside our
// DXF export of it, in one run: the whole export (the program's objects built
// into the database and written) and the writers alone on the same database:
//   tv_bench --benchmark_filter='DwgWrite' --benchmark_repetitions=2 --benchmark_enable_random_interleaving=true
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kDwgWriteLines = 1000000;

struct DwgWriteDrawing {
  DwgWriteDrawing() : scope(context) {
    for (int layer = 1; layer <= 8; ++layer)
      layers.SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
    std::mt19937_64 random(20261228);
    std::uniform_real_distribution<double> coordinate(-50000.0, 50000.0);
    for (int i = 0; i < kDwgWriteLines; ++i) {
      auto line = std::make_unique<CLine>(CFPoint(coordinate(random), coordinate(random)),
                                          CFPoint(coordinate(random), coordinate(random)));
      line->SetLayer(1 + i % 8);
      objects.Add(std::move(line));
    }
    DWGExportContext exportContext(database, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, objects);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
  CLayerTable layers;
  CDrawObjectArray objects;
  dxf::Database database;
};

DwgWriteDrawing& Drawing() {
  static DwgWriteDrawing drawing;
  return drawing;
}

// The program's objects into the database, then the file's bytes.
void ExportAs(benchmark::State& state, bool dwg, dxf::Version version) {
  DwgWriteDrawing& drawing = Drawing();
  qint64 bytes = 0;
  for (auto _ : state) {
    dxf::Database db;
    DWGExportContext exportContext(db, drawing.layers, drawing.context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, drawing.objects);
    dwg::SkippedKinds skipped;
    const QByteArray written = dwg ? dwg::WriteDwgData(db, version, skipped) : dxf::WriteDxfData(db, {version, false});
    if (written.isEmpty())
      state.SkipWithError("nothing was written");
    bytes = written.size();
    benchmark::DoNotOptimize(written.data());
  }
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["lines"] = kDwgWriteLines;
}

// The writer alone, from the database the export built.
void WriteAs(benchmark::State& state, bool dwg, dxf::Version version) {
  const dxf::Database& db = Drawing().database;
  for (auto _ : state) {
    dwg::SkippedKinds skipped;
    const QByteArray written = dwg ? dwg::WriteDwgData(db, version, skipped) : dxf::WriteDxfData(db, {version, false});
    if (written.isEmpty())
      state.SkipWithError("nothing was written");
    benchmark::DoNotOptimize(written.data());
  }
}

void DwgWriteExportR2000(benchmark::State& state) { ExportAs(state, true, dxf::Version::kR2000); }
void DwgWriteExportR2018(benchmark::State& state) { ExportAs(state, true, dxf::Version::kR2018); }
void DwgWriteExportDxfR2000(benchmark::State& state) { ExportAs(state, false, dxf::Version::kR2000); }
void DwgWriteWriterR2000(benchmark::State& state) { WriteAs(state, true, dxf::Version::kR2000); }
void DwgWriteWriterR2018(benchmark::State& state) { WriteAs(state, true, dxf::Version::kR2018); }
void DwgWriteWriterDxfR2000(benchmark::State& state) { WriteAs(state, false, dxf::Version::kR2000); }

BENCHMARK(DwgWriteExportR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportDxfR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterDxfR2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
