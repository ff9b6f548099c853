// The conversion alone of a million lines on eight layers, read into the
// drawing database before the timing (packed, as the import reads a file):
// each line's layer, colour, linetype and width resolved and its object
// built, with the lines' properties their own or all by layer. Run A B A B
// against another build:
//   tv_bench --benchmark_filter='DwgConvert' --benchmark_repetitions=3
#include "formats/DWGImport.h"

#include "MillionLines.h"

#include <benchmark/benchmark.h>

namespace dwg_convert_bench {

void ConvertMillionLines(benchmark::State& state, bool byLayer) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  dxf::Database db;
  {
    CLayerTable layers;
    CDrawObjectArray objects;
    AddBenchLines(layers, objects, MillionLinesDrawing::kLines);
    for (qsizetype i = 0; byLayer && i < objects.GetSize(); ++i) {
      objects[i]->SetColorByLayer(true);
      objects[i]->SetLineTypeByLayer(true);
      objects[i]->SetWidthByLayer(true);
    }
    DWGExportContext exportContext(db, layers, context.Linetypes(), DWGExportOptions(), QString());
    exportContext.modelSpace = dxf::ModelSpace::kPacked;
    BuildDWGDatabase(exportContext, objects);
  }
  qsizetype converted = 0;
  for (auto _ : state) {
    CLayerTable layers;
    DWGImportOptions options;
    options.convertByLayer = byLayer;
    DWGImportContext import(db, layers, context.Linetypes(), options, QString());
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    converted = content.objects.GetSize();
  }
  if (converted != MillionLinesDrawing::kLines)
    state.SkipWithError("not every line was converted");
  state.counters["objects"] = double(converted);
}

void DwgConvertMillionLinesOwnProperties(benchmark::State& state) { ConvertMillionLines(state, false); }
void DwgConvertMillionLinesByLayer(benchmark::State& state) { ConvertMillionLines(state, true); }

BENCHMARK(DwgConvertMillionLinesOwnProperties)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DwgConvertMillionLinesByLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace dwg_convert_bench
