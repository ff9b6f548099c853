// Reads DWG files from arbitrary bytes: any input must end in a database or
// the reader's own error, never a crash, a hang or an unbounded allocation.
//
// The checks are not compared, so that changed bytes reach the section and
// object readers behind them (a real file with a bad check is refused
// before those); DWG_FUZZ_KEEP_CHECKS set keeps them, to run damaged copies
// as the import meets them. Seed with R13 to R2000 drawings.
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgReader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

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
