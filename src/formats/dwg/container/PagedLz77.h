// The LZ77 variant of the paged DWG container (R2004 and later): opcodes
// that copy earlier output or literal runs, ended by 0x11.
#pragma once

#include "formats/dwg/container/ContainerBytes.h"

#include <QByteArray>

namespace dwg::container {

// Decompresses `source`, which must end with the end mark; the output may
// not grow past `limit` bytes. Raises ContainerError on any fault.
QByteArray DecompressPaged(const ByteView& source, qint64 limit);
// Compresses `size` bytes (at least 4) into a stream DecompressPaged reads back.
QByteArray CompressPaged(const char* data, qint64 size);

}  // namespace dwg::container
