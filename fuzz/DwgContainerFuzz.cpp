// Reads DWG containers of R2004 and later from arbitrary bytes: any input
// must end in sections or the reader's own error, never a crash, a hang or an
// unbounded allocation.
//
// The first byte chooses, by its value modulo 3: 0, the paged reader reads
// the bytes as they are; 1, the bytes are first written as the sections of a
// file of our own (which must read back whole), then one byte of that file is
// changed as the input's second and last bytes say, so the fuzzer reaches the
// page and section maps with valid sums more often; 2, the R2007 reader reads
// the bytes behind its own version text.
#include "formats/dwg/container/LaterContainers.h"
#include "formats/dwg/container/PagedContainer.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const int mode = data[0] % 3;
  if (mode == 1) {
    dwg::Sections sections;
    const qsizetype quarter = bytes.size() / 4;
    sections.header = bytes.left(quarter);
    sections.classes = bytes.mid(quarter, quarter);
    sections.handles = bytes.mid(2 * quarter, quarter);
    sections.objects = bytes.mid(3 * quarter);
    QByteArray file;
    if (!dwg::WritePagedContainer(sections, file))
      __builtin_trap();
    dwg::Sections read;
    if (!dwg::ReadPagedContainer(file, read) || read.objects != sections.objects || read.header != sections.header)
      __builtin_trap();
    if (size > 2)
      file[qsizetype(data[1]) * 131 % file.size()] = char(data[size - 1]);
    bytes = file;
  }
  dwg::Sections sections;
  sections.header = "kept";
  FileResult result;
  if (mode == 2)
    result = dwg::ReadLaterContainer(QByteArray("AC1021") + bytes, sections);
  else
    result = dwg::ReadLaterContainer(bytes, sections);
  // A failed read leaves the sections as they were.
  if (!result && sections.header != "kept")
    __builtin_trap();
  return 0;
}
