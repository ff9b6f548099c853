// Reads DWG files from arbitrary bytes: any input must end in a database or
// the reader's own error, never a crash, a hang or an unbounded allocation.
//
// The checks are not compared, so that changed bytes reach the section and
// object readers behind them (a real file with a bad check is refused
// before those). Seed with R13 to R2000 drawings.
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgReader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dwg::SetChecksCompared(false);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  dxf::Database database;
  const FileResult result = dwg::ReadDwgData(bytes, database);
  // A refused file leaves nothing half-read.
  if (!result && (!database.entities.empty() || !database.blocks.empty() || !database.layers.empty()))
    __builtin_trap();
  return 0;
}
