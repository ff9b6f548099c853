// A DXF file of a million lines (lines and polylines over a few layers): its
// import (read and convert) and its export (build and write), beside the
// floor of copying the file's bytes; and the import of many references to a
// thousand blocks, each with an attribute; and, in the same run, the file
// read from disk by us, by ezdxf and by LibreCAD's dxf2pdf, and written to
// disk; and the read of 200,000 texts in code pages 1252, 1251 and 932:
//   tv_bench --benchmark_filter='Dxf'
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "platform/Windows1252.h"

#include "PeerProgram.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

// An aim, not an exact count: MakeDxfBenchDatabase divides it by an estimated 58 file lines per
// pair of entities. A benchmark that reports "lines" counts the newlines of the file really
// written.
constexpr int kDxfTargetLines = 1000000;

// A database of random lines and four-vertex polylines whose ASCII R2000 form
// holds about kDxfTargetLines lines.
dxf::Database MakeDxfBenchDatabase() {
  dxf::Database db;
  for (int layer = 1; layer <= 8; ++layer)
    db.layers.push_back({QStringLiteral("Layer %1").arg(layer), layer});
  // A fixed seed gives the same drawing on each run, so timings of two runs are of the same input.
  std::mt19937_64 random(20261219);
  std::uniform_real_distribution<double> coordinate(-50000.0, 50000.0);
  // A line takes about 26 lines of the file, a polyline about 32.
  const int pairs = kDxfTargetLines / 58;
  // 1000000 / 58 gives 17241 pairs, so 34482 entities, alternating line and polyline.
  for (int i = 0; i < pairs; ++i) {
    dxf::Entity line;
    line.kind = dxf::EntityKind::kLine;
    // The index relies on the eight layers pushed above; a changed layer count must change this 8
    // too. For i = 9 the line goes on "Layer 2" with color 1 + 9 % 7 = 3.
    line.props.layer = db.layers[size_t(i % 8)].name;
    line.props.color = 1 + i % 7;
    // The calls inside braces run left to right, so x is drawn before y and the sequence of
    // coordinates is fixed.
    line.p0 = {coordinate(random), coordinate(random), 0.0};
    line.p1 = {coordinate(random), coordinate(random), 0.0};
    db.entities.push_back(line);
    dxf::Entity polyline;
    polyline.kind = dxf::EntityKind::kLwPolyline;
    polyline.props.layer = line.props.layer;
    for (int v = 0; v < 4; ++v)
      polyline.vertices.push_back({{coordinate(random), coordinate(random), 0.0}, v == 1 ? 0.25 : 0.0});
    db.entities.push_back(polyline);
  }
  return db;
}

// Built on the first call and shared from then on. Callers that take the reference before their
// timing loop keep the building and writing of the database out of their measurement.
const QByteArray& DxfBenchFile() {
  static const QByteArray kFile = dxf::WriteDxfData(MakeDxfBenchDatabase(), {dxf::Version::kR2000, false});
  return kFile;
}

void DxfCopyFloor(benchmark::State& state) {
  const QByteArray& file = DxfBenchFile();
  for (auto _ : state) {
    // Uninitialized skips a zero fill, so the floor is one allocation and one pass over the bytes.
    QByteArray copy(file.size(), Qt::Uninitialized);
    std::memcpy(copy.data(), file.constData(), size_t(file.size()));
    // Without this the compiler could drop the copy, whose bytes nobody reads.
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["lines"] = double(file.count('\n'));
}
BENCHMARK(DxfCopyFloor)->Unit(benchmark::kMillisecond);

void DxfImportMillionLines(benchmark::State& state) {
  const QByteArray& file = DxfBenchFile();
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  for (auto _ : state) {
    // Database, layer table and content start empty in each pass, so nothing piles up between
    // passes; their destruction is part of the measured time.
    dxf::Database db;
    const FileResult result = dxf::ReadDxfData(file, db);
    CLayerTable layers;
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QString());
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    // Checked only after the conversion, which therefore runs on whatever the read left in the
    // database.
    if (!result || content.objects.IsEmpty())
      state.SkipWithError("the file did not import");
  }
  state.counters["lines"] = double(file.count('\n'));
}
BENCHMARK(DxfImportMillionLines)->Unit(benchmark::kMillisecond);

// The objects to export come from importing the bench file once, before the loop. The export must
// use the same layer table the import was given, since the objects were converted against it.
void DxfExportMillionLines(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  dxf::Database source;
  const QByteArray& file = DxfBenchFile();
  dxf::ReadDxfData(file, source);
  CLayerTable layers;
  DWGImportContext import(source, layers, context.Linetypes(), DWGImportOptions(), QString());
  ForeignDrawingContent content;
  ConvertDWGDatabase(import, content);
  for (auto _ : state) {
    // A new database for each pass: BuildDWGDatabase fills it from the objects, and reusing one
    // would mix in the entities of the pass before.
    dxf::Database db;
    DWGExportContext exportContext(db, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, content.objects);
    const QByteArray written = dxf::WriteDxfData(db, {dxf::Version::kR2000, false});
    benchmark::DoNotOptimize(written.data());
  }
}
BENCHMARK(DxfExportMillionLines)->Unit(benchmark::kMillisecond);

constexpr int kDxfBenchBlocks = 1000;
constexpr int kDxfBenchReferences = 200000;

// Each block is referenced 200 times (200000 / 1000). As with DxfBenchFile, the bytes are made
// once, on the first call.
const QByteArray& DxfBlocksBenchFile() {
  static const QByteArray kFile = [] {
    dxf::Database db;
    for (int b = 0; b < kDxfBenchBlocks; ++b) {
      // The reference is used up before the next emplace_back on the same container, which may
      // move its elements. The same holds for line, insert and attribute below.
      dxf::BlockRecord& block = db.blocks.emplace_back();
      block.name = QStringLiteral("B%1").arg(b);
      for (int i = 0; i < 4; ++i) {
        dxf::Entity& line = block.entities.emplace_back();
        line.kind = dxf::EntityKind::kLine;
        line.p1 = {double(i + 1), double(b % 7), 0.0};
      }
    }
    for (int i = 0; i < kDxfBenchReferences; ++i) {
      dxf::Entity& insert = db.entities.emplace_back();
      insert.kind = dxf::EntityKind::kInsert;
      // For i = 1234 this is block "B234" at (234, 1), turned by 1234 % 360 = 154. The rows are as
      // wide as there are blocks, so a column holds one block throughout.
      insert.block = db.blocks[size_t(i % kDxfBenchBlocks)].name;
      insert.p0 = {double(i % 1000), double(i / 1000), 0.0};
      insert.rotation = double(i % 360);
      dxf::Entity& attribute = insert.attributes.emplace_back();
      attribute.kind = dxf::EntityKind::kAttribute;
      attribute.tag = QStringLiteral("NO");
      // The running number makes every attribute text different, so no two references are alike.
      attribute.text = QString::number(i);
      attribute.height = 0.2;
      attribute.p0 = insert.p0;
    }
    return dxf::WriteDxfData(db, {dxf::Version::kR2000, false});
  }();
  return kFile;
}

void DxfImportBlockReferences(benchmark::State& state) {
  const QByteArray& file = DxfBlocksBenchFile();
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  for (auto _ : state) {
    dxf::Database db;
    const FileResult result = dxf::ReadDxfData(file, db);
    CLayerTable layers;
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QString());
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    // The exact count also catches references lost or split up: one object is expected for each
    // reference, with its attribute and its block's lines adding none at the top level.
    if (!result || content.objects.GetSize() != kDxfBenchReferences)
      state.SkipWithError("the file did not import");
  }
  state.counters["references"] = double(kDxfBenchReferences);
}
BENCHMARK(DxfImportBlockReferences)->Unit(benchmark::kMillisecond);

constexpr int kDxfBenchTexts = 200000;

// 200,000 texts of 24 bytes above 0x7F each, the file naming the code page:
// Cyrillic letters for 1251, Japanese pairs for 932, Latin letters for 1252.
QByteArray DxfTextsBenchFile(int codePage) {
  // Each set is 8 bytes, for 932 as four pairs, and is written three times to make 24. The second
  // byte of a pair can lie in the ASCII range, as 0x5C does here, so a reader has to take the pair
  // as a whole.
  const QByteArray letters = codePage == 932    ? QByteArray("\x93\xfa\x96\x7b\x8c\xea\x95\x5c")
                             : codePage == 1251 ? QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\xec\xe8")
                                                : QByteArray("\xe9\xe8\xe0\xfc\xf6\xe4\xdf\xf1");
  dxf::Database db;
  for (int i = 0; i < kDxfBenchTexts; ++i) {
    dxf::Entity& text = db.entities.emplace_back();
    text.kind = dxf::EntityKind::kText;
    // Decoding as 1252 turns each byte into one character, which lets the writer put the same byte
    // back into an ANSI_1252 file. The sets use no byte that 1252 leaves undefined, such as 0x81
    // or 0x8D.
    text.text = Windows1252::Decode(letters + letters + letters);
    text.height = 1.0;
    text.p0 = {double(i % 1000), double(i / 1000), 0.0};
  }
  QByteArray file = dxf::WriteDxfData(db, {dxf::Version::kR2000, false});
  // Only the name of the code page changes, the text bytes stay. "ANSI_932" is a character
  // shorter, which is harmless as ASCII DXF is read line by line and holds no offsets. For 1252
  // the replacement changes nothing.
  return file.replace("ANSI_1252", "ANSI_" + QByteArray::number(codePage));
}

void DxfReadTextsOfCodePage(benchmark::State& state) {
  const QByteArray file = DxfTextsBenchFile(int(state.range(0)));
  for (auto _ : state) {
    dxf::Database db;
    const FileResult result = dxf::ReadDxfData(file, db);
    // A text count alone would not show a wrong decoding, so bytes the reader could not decode
    // fail the run as well.
    if (!result || db.entities.size() != size_t(kDxfBenchTexts) || db.undecodedBytes != 0)
      state.SkipWithError("the file did not read");
  }
  state.counters["texts"] = double(kDxfBenchTexts);
}
BENCHMARK(DxfReadTextsOfCodePage)->Arg(1252)->Arg(1251)->Arg(932)->Unit(benchmark::kMillisecond);

// The million-line file on disk, for the readers that take a path.
const QString& DxfBenchPath() {
  // Must be declared before kPath, whose initializer uses it. Being static, the folder lasts until
  // the program exits and is then removed with the file.
  static QTemporaryDir folder;
  static const QString kPath = [] {
    const QString file = folder.filePath(QStringLiteral("million.dxf"));
    QFile out(file);
    // A failed open or a short write gives an empty path, which RunPeer tests for.
    if (!out.open(QIODevice::WriteOnly) || out.write(DxfBenchFile()) != DxfBenchFile().size())
      return QString();
    return file;
  }();
  return kPath;
}

void DxfImportMillionLinesFromFile(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  for (auto _ : state) {
    dxf::Database db;
    const FileResult result = dxf::ReadDxfFile(DxfBenchPath(), db);
    CLayerTable layers;
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QString());
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    if (!result || content.objects.IsEmpty())
      state.SkipWithError("the file did not import");
  }
}
// Wall-clock time, because waiting for the disk does not show in the thread's CPU time.
BENCHMARK(DxfImportMillionLinesFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void DxfExportMillionLinesToFile(benchmark::State& state) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  dxf::Database source;
  dxf::ReadDxfData(DxfBenchFile(), source);
  CLayerTable layers;
  DWGImportContext import(source, layers, context.Linetypes(), DWGImportOptions(), QString());
  ForeignDrawingContent content;
  ConvertDWGDatabase(import, content);
  // Removed with the written file when the benchmark returns; all passes write to the same path.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("written.dxf"));
  for (auto _ : state) {
    dxf::Database db;
    DWGExportContext exportContext(db, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, content.objects);
    if (!dxf::WriteDxfFile(path, db, {dxf::Version::kR2000, false}))
      state.SkipWithError("the file was not written");
  }
}
BENCHMARK(DxfExportMillionLinesToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// One run of an outside program on the file, its start-up included.
void RunPeer(benchmark::State& state, const QString& program, const QStringList& arguments) {
  // findExecutable returns an empty string when it finds no program, so a machine without the peer
  // skips the benchmark.
  if (program.isEmpty() || DxfBenchPath().isEmpty()) {
    state.SkipWithError("the peer is not installed");
    return;
  }
  RunPeerProgram(state, program, arguments, "the peer failed");
}

void DxfPeerEzdxfReadsMillionLines(benchmark::State& state) {
  // The system's interpreter goes before whichever python3 comes first in PATH.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                             ? QStringLiteral("/usr/bin/python3")
                             : QStandardPaths::findExecutable(QStringLiteral("python3"));
  // With -c, sys.argv[0] is "-c" itself, so the file's path arrives as sys.argv[1].
  RunPeer(state, python,
          {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf; print(len(ezdxf.readfile(sys.argv[1]).modelspace()))"),
           DxfBenchPath()});
}
// The work is done in a child process, whose CPU time is not this thread's, so wall-clock time is
// what counts. Three iterations are fixed instead of letting the library choose a number.
BENCHMARK(DxfPeerEzdxfReadsMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The time covers making the PDF too, not the reading alone, so it is no direct match for the
// import benchmarks.
void DxfPeerLibreCadDxf2PdfMillionLines(benchmark::State& state) {
  static QTemporaryDir out;
  RunPeer(state, QStandardPaths::findExecutable(QStringLiteral("librecad")),
          {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("-o"),
           out.filePath(QStringLiteral("million.pdf")), DxfBenchPath()});
}
BENCHMARK(DxfPeerLibreCadDxf2PdfMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
