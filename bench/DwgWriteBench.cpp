// A drawing of a million lines exported as DWG (R2000 and R2018) beside our
// DXF export of it, in one run: the whole export (the program's objects built
// into the database and written) and the writers alone on the same database:
//   tv_bench --benchmark_filter='DwgWrite' --benchmark_repetitions=2 --benchmark_enable_random_interleaving=true
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgWriter.h"

#include "MillionLines.h"
#include "PeakResident.h"

#include <malloc.h>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {

MillionLinesDrawing& Drawing() {
  static MillionLinesDrawing drawing;
  return drawing;
}

// With TRELVAR_DWG_WRITE_SAVE set to a folder, the drawing exported the way
// the program saves it, once per version, so that two builds' files can be
// compared byte for byte.
void DwgWriteSaveVersions(benchmark::State& state) {
  const QString folder = qEnvironmentVariable("TRELVAR_DWG_WRITE_SAVE");
  MillionLinesDrawing& drawing = Drawing();
  for (auto _ : state) {
    if (folder.isEmpty()) {
      state.SkipWithError("TRELVAR_DWG_WRITE_SAVE names no folder");
      break;
    }
    for (const char* version : {"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"})
      for (const char* extension : {"dwg", "dxf"}) {
        DWGExportOptions options;
        options.version = QLatin1String(version);
        QString report;
        const QString path = QStringLiteral("%1/lines-%2.%3").arg(folder, QLatin1String(version), QLatin1String(extension));
        if (!WriteDWGFile(path, drawing.layers, drawing.context.Linetypes(), drawing.objects, options, report))
          state.SkipWithError("a file was not written");
      }
  }
}

// The program's objects into the database, then the file's bytes.
void ExportAs(benchmark::State& state, bool dwg, dxf::Version version) {
  MillionLinesDrawing& drawing = Drawing();
  qint64 bytes = 0;
  for (auto _ : state) {
    dxf::Database db;
    DWGExportContext exportContext(db, drawing.layers, drawing.context.Linetypes(), DWGExportOptions(), QString());
    exportContext.modelSpace = dxf::ModelSpace::kPacked;  // as a file is saved
    BuildDWGDatabase(exportContext, drawing.objects);
    dwg::SkippedKinds skipped;
    const QByteArray written = dwg ? dwg::WriteDwgData(db, version, skipped) : dxf::WriteDxfData(db, {version, false});
    if (written.isEmpty())
      state.SkipWithError("nothing was written");
    bytes = written.size();
    benchmark::DoNotOptimize(written.data());
  }
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["lines"] = MillionLinesDrawing::kLines;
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

// What the writer holds at its peak beyond the database it writes, the
// written bytes included, per line of the drawing.
void WritePeak(benchmark::State& state, dxf::Version version) {
  const dxf::Database& db = Drawing().database;
  for (auto _ : state) {
    malloc_trim(0);
    const double before = bench_memory::Resident();
    bench_memory::ResetPeakResident();
    dwg::SkippedKinds skipped;
    const QByteArray written = dwg::WriteDwgData(db, version, skipped);
    const double peak = bench_memory::PeakResident();
    if (written.isEmpty())
      state.SkipWithError("nothing was written");
    state.counters["peak_extra_B_per_line"] = (peak - before) / MillionLinesDrawing::kLines;
    state.counters["file_B_per_line"] = double(written.size()) / MillionLinesDrawing::kLines;
  }
}

// The same for the whole export: the database built from the program's
// objects, then written.
void ExportPeak(benchmark::State& state, dxf::Version version) {
  MillionLinesDrawing& drawing = Drawing();
  for (auto _ : state) {
    malloc_trim(0);
    const double before = bench_memory::Resident();
    bench_memory::ResetPeakResident();
    qint64 bytes = 0;
    {
      dxf::Database db;
      DWGExportContext exportContext(db, drawing.layers, drawing.context.Linetypes(), DWGExportOptions(), QString());
      exportContext.modelSpace = dxf::ModelSpace::kPacked;  // as a file is saved
      BuildDWGDatabase(exportContext, drawing.objects);
      dwg::SkippedKinds skipped;
      bytes = dwg::WriteDwgData(db, version, skipped).size();
    }
    const double peak = bench_memory::PeakResident();
    if (bytes == 0)
      state.SkipWithError("nothing was written");
    state.counters["peak_extra_B_per_line"] = (peak - before) / MillionLinesDrawing::kLines;
  }
}

// The whole export's peak and time as a file is saved, at the number of lines
// the argument gives: the growth from 100k to 10M lines.
void DwgWriteExportGrowth(benchmark::State& state, dxf::Version version) {
  const int lines = int(state.range(0));
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  CLayerTable layers;
  CDrawObjectArray objects;
  AddBenchLines(layers, objects, lines);
  for (auto _ : state) {
    malloc_trim(0);
    const double before = bench_memory::Resident();
    bench_memory::ResetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    qint64 bytes = 0;
    {
      dxf::Database db;
      DWGExportContext exportContext(db, layers, context.Linetypes(), DWGExportOptions(), QString());
      exportContext.modelSpace = dxf::ModelSpace::kPacked;
      BuildDWGDatabase(exportContext, objects);
      dwg::SkippedKinds skipped;
      bytes = dwg::WriteDwgData(db, version, skipped).size();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double peak = bench_memory::PeakResident();
    if (bytes == 0)
      state.SkipWithError("nothing was written");
    state.counters["peak_extra_B_per_line"] = (peak - before) / lines;
    state.counters["ns_per_line"] = took.count() / lines;
  }
}

void DwgWriteExportGrowthR2000(benchmark::State& state) { DwgWriteExportGrowth(state, dxf::Version::kR2000); }
void DwgWriteExportGrowthR2018(benchmark::State& state) { DwgWriteExportGrowth(state, dxf::Version::kR2018); }

void DwgWritePeakR2000(benchmark::State& state) { WritePeak(state, dxf::Version::kR2000); }
void DwgWriteExportPeakR2000(benchmark::State& state) { ExportPeak(state, dxf::Version::kR2000); }
void DwgWriteExportPeakR2018(benchmark::State& state) { ExportPeak(state, dxf::Version::kR2018); }
void DwgWritePeakR2018(benchmark::State& state) { WritePeak(state, dxf::Version::kR2018); }

void DwgWriteExportR2000(benchmark::State& state) { ExportAs(state, true, dxf::Version::kR2000); }
void DwgWriteExportR2018(benchmark::State& state) { ExportAs(state, true, dxf::Version::kR2018); }
void DwgWriteExportDxfR2000(benchmark::State& state) { ExportAs(state, false, dxf::Version::kR2000); }
void DwgWriteWriterR2000(benchmark::State& state) { WriteAs(state, true, dxf::Version::kR2000); }
void DwgWriteWriterR2018(benchmark::State& state) { WriteAs(state, true, dxf::Version::kR2018); }
void DwgWriteWriterDxfR2000(benchmark::State& state) { WriteAs(state, false, dxf::Version::kR2000); }

BENCHMARK(DwgWriteSaveVersions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportDxfR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteWriterDxfR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWritePeakR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWritePeakR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportPeakR2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportPeakR2018)->Unit(benchmark::kMillisecond)->Iterations(1);
// Ten million lines hold several GB: run under flock /tmp/trelvar-bigmem.lock.
BENCHMARK(DwgWriteExportGrowthR2000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DwgWriteExportGrowthR2018)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
