// The codings of the R2007 (AC1021) container: its LZ77 variant, the
// interleaving of its Reed-Solomon blocks, its page checksum and its CRCs.
#pragma once

#include "formats/dwg/container/ContainerBytes.h"
#include "formats/dwg/container/R2007ReedSolomon.h"

#include <QByteArray>

namespace dwg::container {

// Decompresses all of `source` into exactly `size` bytes; raises
// ContainerError when the stream reads or writes past either end.
QByteArray DecompressR2007(const ByteView& source, qint64 size);

// The data bytes of `blocks` interleaved Reed-Solomon blocks of 255 bytes of
// `code`: byte j of block i lies at j * blocks + i. Each block is corrected
// where damaged (the bytes corrected are added to `corrected`); a block past
// correction raises ContainerError. Only the first `wanted` data bytes are taken.
QByteArray DeinterleaveBlocks(const ByteView& encoded, qint64 blocks, R2007Code code, qint64 wanted,
                              qint64* corrected = nullptr);

// The page checksum: Adler-shaped over byte pairs taken in a fixed order,
// its start drawn from `seed` and the length.
quint32 R2007Checksum(quint64 seed, const char* data, qint64 size);

// The two CRC-64s that guard the file header, the maps and the pages (from
// a zero seed): both take each group of eight bytes as its pairs from the
// last to the first, as the page checksum does; the plain one runs the
// polynomial from the top bit and is inverted, the mirrored one from the
// bottom bit.
quint64 R2007Crc(const char* data, qint64 size);
quint64 R2007MirroredCrc(const char* data, qint64 size);

}  // namespace dwg::container
