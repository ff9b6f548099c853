// Reads DXF files from arbitrary bytes: any input must end in a database or
// the reader's own error, never a crash, a hang or an unbounded allocation.
//
// The first byte chooses: bit 0 clear, the bytes are read as they are (ASCII
// or, with the sentinel, binary); set, the binary sentinel is put in front so
// the binary tag reader is reached more often.
#include "formats/database/DxfReader.h"
#include "formats/database/DxfTagReader.h"

#include <QByteArray>

#include <cstdint>

namespace {

// The progress a read reports only grows and never passes the end.
class CheckedProgress final : public dxf::ReadProgress {
public:
  void Reached(qint64 done, qint64 total) override {
    if (done < m_done || done > total || total < 0)
      __builtin_trap();
    m_done = done;
  }

private:
  qint64 m_done = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  QByteArray bytes;
  if (data[0] & 1)
    bytes.append(dxf::kBinarySentinel.data(), qsizetype(dxf::kBinarySentinel.size()));
  bytes.append(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  dxf::Database database;
  CheckedProgress progress;
  const FileResult result = dxf::ReadDxfData(bytes, database, &progress);
  // A failed read leaves nothing behind.
  if (!result && (!database.entities.empty() || !database.layers.empty() || !database.blocks.empty() ||
                  !database.layouts.empty()))
    __builtin_trap();
  return 0;
}
