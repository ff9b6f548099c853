// The sums that guard a paged DWG container: the Adler-like page checksum,
// the CRC-32 of the encrypted file header, and the pseudo-random byte
// sequence that encrypts the header and fills the gaps between pages.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace dwg::container {

// Adler-32 shaped, continued from `seed` (0 for a fresh sum).
quint32 PageChecksum(quint32 seed, const char* data, qint64 size);
// The standard CRC-32, continued from `seed` (0 for a fresh sum).
quint32 Crc32(quint32 seed, const char* data, qint64 size);
// 256 bytes of the linear congruential generator seeded with 1: the first
// 0x6C encrypt the file header, the last 20 follow it, the rest pad pages.
const std::array<quint8, 256>& MagicSequence();

}  // namespace dwg::container
