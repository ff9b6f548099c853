// A drawing of a million lines written by our writers as DWG (R2000) and DXF
// (R2000), imported as the program's load imports it (read into the
// database, converted into objects): our DWG import beside our DXF import of
// the same drawing and beside the test-only peer libredwg-web reading the
// DWG under node (its start-up included). Then, in the same run, the peak
// memory of one import in a process of its own (tv_import_peak), ours beside
// LibreCAD's dxf2pdf on the same DXF file. Run the timings A B A B:
//   tv_bench --benchmark_filter='DwgImport' --benchmark_repetitions=2 --benchmark_enable_random_interleaving=true
#include "formats/DWGImport.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgWriter.h"

#include "MillionLines.h"
#include "PeerProgram.h"
#include "support/NodePeers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct DwgImportFiles {
  DwgImportFiles() {
    const MillionLinesDrawing drawing;
    const dxf::Database& db = drawing.database;
    // TRELVAR_BENCH_FOLDER keeps the files for measuring by hand.
    const QString kept = qEnvironmentVariable("TRELVAR_BENCH_FOLDER");
    const QDir where(kept.isEmpty() ? folder.path() : kept);
    dwg = where.filePath(QStringLiteral("million.dwg"));
    dxf = where.filePath(QStringLiteral("million.dxf"));
    pdf = where.filePath(QStringLiteral("million.pdf"));
    dwg::SkippedKinds skipped;
    if (!Save(dwg, dwg::WriteDwgData(db, dxf::Version::kR2000, skipped)) ||
        !Save(dxf, dxf::WriteDxfData(db, {dxf::Version::kR2000, false})))
      dwg.clear();
  }
  static bool Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }
  QTemporaryDir folder;
  QString dwg;
  QString dxf;
  QString pdf;
};

const DwgImportFiles& Files() {
  static const DwgImportFiles kFiles;
  return kFiles;
}

void ImportFile(benchmark::State& state, bool dwg) {
  const DwgImportFiles& files = Files();
  if (files.dwg.isEmpty()) {
    state.SkipWithError("the files were not written");
    return;
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  qsizetype objects = 0;
  for (auto _ : state) {
    CLayerTable layers;
    ForeignDrawingContent content;
    if (!ImportDWGDrawing(dwg ? files.dwg : files.dxf, layers, context.Linetypes(), DWGImportOptions(), content))
      state.SkipWithError("the drawing was not imported");
    objects = content.objects.GetSize();
  }
  state.counters["objects"] = double(objects);
  state.counters["MB"] = double(QFileInfo(dwg ? files.dwg : files.dxf).size()) / 1e6;
}

void DwgImportMillionLinesDwg(benchmark::State& state) { ImportFile(state, true); }
void DwgImportMillionLinesDxf(benchmark::State& state) { ImportFile(state, false); }

// A file of bench/ in the source folder: __FILE__ names it from the source
// folder, so the folders above the program (the build folder's) are looked in.
QString BenchSourceFile(const char* name) {
  const QString relative = QFileInfo(QString::fromUtf8(__FILE__)).path() + QLatin1Char('/') + QLatin1String(name);
  QDir folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
  do {
    if (QFileInfo::exists(folder.filePath(relative)))
      return folder.filePath(relative);
  } while (folder.cdUp());
  return relative;
}

void DwgImportMillionLinesPeerLibreDwgWeb(benchmark::State& state) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty() || NodePeersFolder().isEmpty() || Files().dwg.isEmpty()) {
    state.SkipWithError("node with @mlightcad/libredwg-web is not installed (scripts/setup-deps installs it)");
    return;
  }
  RunPeerProgram(state, node, {BenchSourceFile("libredwg_read.mjs"), NodePeersFolder(), Files().dwg},
                 "the peer did not read the file");
}

BENCHMARK(DwgImportMillionLinesDwg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DwgImportMillionLinesDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DwgImportMillionLinesPeerLibreDwgWeb)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The peak memory of one import in a process of its own (MiB, wait4's
// maximum resident set): ours packed as the program imports, ours with model
// space read whole (as before the packing), and LibreCAD's dxf2pdf.
void DwgImportPeakMemory(benchmark::State& state) {
  const DwgImportFiles& files = Files();
  const QString tool = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/tv_import_peak");
  if (files.dwg.isEmpty() || !QFileInfo::exists(tool)) {
    state.SkipWithError("the files or tv_import_peak are missing");
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString librecad = QStandardPaths::findExecutable(QStringLiteral("librecad"));
  double dxf = 0.0;
  double whole = 0.0;
  double dwg = 0.0;
  double peer = 0.0;
  for (auto _ : state) {
    dxf = PeakMemoryOfRun(tool, {files.dxf});
    whole = PeakMemoryOfRun(tool, {QStringLiteral("--whole"), files.dxf});
    dwg = PeakMemoryOfRun(tool, {files.dwg});
    peer = librecad.isEmpty() ? -1.0
                              : PeakMemoryOfRun(librecad, {QStringLiteral("dxf2pdf"), QStringLiteral("-a"),
                                                           QStringLiteral("-o"), files.pdf,
                                                           files.dxf});
  }
  if (dxf < 0.0 || whole < 0.0 || dwg < 0.0)
    state.SkipWithError("an import failed");
  state.counters["dxf_MiB"] = dxf;
  state.counters["dxf_whole_MiB"] = whole;
  state.counters["dwg_MiB"] = dwg;
  state.counters["librecad_MiB"] = peer;
}
BENCHMARK(DwgImportPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
