// Reads DWG files from arbitrary bytes: any input must end in a database or
// the reader's own error, never a crash, a hang or an unbounded allocation.
//
// The checks are not compared, so that changed bytes reach the section and
// object readers behind them (a real file with a bad check is refused
// before those); DWG_FUZZ_KEEP_CHECKS set keeps them, to run damaged copies
// as the import meets them. Seed with R13 to R2000 drawings.
//
// With DWG_READER_SEEDS_TO (a folder) set, the target first writes seeds
// there: small drawings as this program writes them, in every release it
// writes, for a run without drawings of other programs.
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Lines, arcs, a circle, a text and a block placed twice, on two layers.
constexpr char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWALLS\n70\n0\n62\n1\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nDOOR\n70\n0\n10\n0\n20\n0\n"
    "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n4\n21\n3\n"
    "0\nCIRCLE\n8\n0\n10\n1\n20\n1\n40\n2\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nlabel\n"
    "0\nINSERT\n8\n0\n2\nDOOR\n10\n5\n20\n5\n0\nINSERT\n8\nWALLS\n2\nDOOR\n10\n9\n20\n2\n50\n90\n"
    "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n42\n1\n10\n4\n20\n0\n10\n4\n20\n4\n"
    "0\nENDSEC\n0\nEOF\n";

void WriteSeeds(const QString& folder) {
  dxf::Database database;
  if (!dxf::ReadDxfData(QByteArrayView(kDrawing, qsizetype(sizeof kDrawing - 1)), database)) {
    std::fprintf(stderr, "fuzz: the seed drawing does not read\n");
    std::exit(1);
  }
  QDir().mkpath(folder);
  for (const dxf::Version version : {dxf::Version::kR2000, dxf::Version::kR2018}) {
    dwg::SkippedKinds skipped;
    const QByteArray bytes = dwg::WriteDwgData(database, version, skipped);
    QFile file(QDir(folder).filePath(QStringLiteral("written-%1.dwg").arg(int(version))));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "fuzz: the seed drawing could not be written in %s\n", qPrintable(folder));
      std::exit(1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const QString to = qEnvironmentVariable("DWG_READER_SEEDS_TO");
  if (!to.isEmpty())
    WriteSeeds(to);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool kKeepChecks = std::getenv("DWG_FUZZ_KEEP_CHECKS") != nullptr;
  dwg::SetChecksCompared(kKeepChecks);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  dxf::Database database;
  const FileResult result = dwg::ReadDwgData(bytes, database);
  // A refused file leaves nothing half-read.
  if (!result && (!database.entities.empty() || !database.blocks.empty() || !database.layers.empty()))
    __builtin_trap();
  return 0;
}
