// A corpus DWG drawing and its DXF twin read into the drawing database and
// imported, ours beside ours: the DWG reader against the DXF reader on the
// same drawing. Skips when the corpus is absent:
//   tv_bench --benchmark_filter='DwgRead'
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The corpus sits beside the folder that holds the repository (build/bench/bench below it).
QString DwgBenchCorpusFile(const char* name) {
  const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QString dir = QDir::cleanPath(QFileInfo(exe).absolutePath() + QStringLiteral("/../../../../../shared/corpus/dwg"));
  return dir + QLatin1Char('/') + QLatin1String(name);
}

QByteArray DwgBenchBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_DwgReadDatabase(benchmark::State& state, const char* name, bool dwg) {
  const QByteArray bytes = DwgBenchBytes(DwgBenchCorpusFile(name));
  if (bytes.isEmpty()) {
    state.SkipWithError("the DWG corpus is absent");
    return;
  }
  for (auto _ : state) {
    dxf::Database db;
    const FileResult result = dwg ? dwg::ReadDwgData(bytes, db) : dxf::ReadDxfData(bytes, db);
    if (!result)
      state.SkipWithError("the drawing was not read");
    benchmark::DoNotOptimize(db.entities.data());
  }
  state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

void BM_DwgReadImport(benchmark::State& state, const char* name) {
  const QString path = DwgBenchCorpusFile(name);
  if (!QFileInfo::exists(path)) {
    state.SkipWithError("the DWG corpus is absent");
    return;
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  for (auto _ : state) {
    CLayerTable layers;
    ForeignDrawingContent content;
    if (!ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content))
      state.SkipWithError("the drawing was not imported");
    benchmark::DoNotOptimize(content.objects.GetSize());
  }
}

}  // namespace

// A B A B: the DWG and its DXF twin alternate in one run.
BENCHMARK_CAPTURE(BM_DwgReadDatabase, Dwg, "example_2000.dwg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DwgReadDatabase, Dxf, "example_2000.dxf", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DwgReadDatabase, DwgAgain, "example_2000.dwg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DwgReadDatabase, DxfAgain, "example_2000.dxf", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DwgReadImport, Dwg, "example_2000.dwg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DwgReadImport, Dxf, "example_2000.dxf")->Unit(benchmark::kMillisecond);
