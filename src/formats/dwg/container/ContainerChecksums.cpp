// The page checksum, header CRC and magic sequence of paged DWG containers.
#include "formats/dwg/container/ContainerChecksums.h"

#include <zlib.h>

#include <algorithm>

namespace dwg::container {

// Computes the two checksums and the fixed byte table used for paged containers. PageChecksum and
// Crc32 both start from a seed and return it unchanged for empty data, so one call's result can
// seed the next over data in pieces.
quint32 PageChecksum(quint32 seed, const char* data, qint64 size) {
  // Sums are reduced every 0x15B0 bytes, the longest run that cannot overflow.
  constexpr qint64 kChunk = 0x15B0;
  constexpr quint32 kModulus = 0xFFF1;
  quint32 low = seed & 0xFFFFu;
  quint32 high = seed >> 16;
  const auto* bytes = reinterpret_cast<const quint8*>(data);
  while (size > 0) {
    const qint64 chunk = std::min(kChunk, size);
    for (qint64 i = 0; i < chunk; ++i) {
      low += bytes[i];
      high += low;
    }
    bytes += chunk;
    size -= chunk;
    low %= kModulus;
    high %= kModulus;
  }
  // From seed 0 the bytes 1 and 2 give low 3 and high 1 + 3 = 4, so 0x00040003.
  return (high << 16) | (low & 0xFFFFu);
}

quint32 Crc32(quint32 seed, const char* data, qint64 size) {
  uLong crc = seed;
  const auto* bytes = reinterpret_cast<const Bytef*>(data);
  while (size > 0) {
    // zlib takes the length as a 32-bit uInt, so larger data goes in pieces of at most 1 GiB.
    const uInt chunk = uInt(std::min<qint64>(size, 1 << 30));
    crc = crc32(crc, bytes, chunk);
    bytes += chunk;
    size -= chunk;
  }
  return quint32(crc);
}

const std::array<quint8, 256>& MagicSequence() {
  static const std::array<quint8, 256> kSequence = [] {
    std::array<quint8, 256> bytes{};
    quint32 state = 1;
    for (quint8& byte : bytes) {
      // The arithmetic relies on unsigned wrap-around; the first state is 0x29E2C0, which gives
      // the byte 0x29.
      state = state * 0x343FDu + 0x269EC3u;
      byte = quint8(state >> 16);
    }
    return bytes;
  }();
  return kSequence;
}

}  // namespace dwg::container
