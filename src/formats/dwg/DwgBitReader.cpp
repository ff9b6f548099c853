// The bit codes of a DWG file and its two checks.
#include "formats/dwg/DwgBitReader.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cstring>

namespace dwg {

namespace {

// Decodes the values of a DWG bit stream and computes the checksums that go with such data. Bits()
// checks the range and moves the position, and the coded values are built on it, mostly through
// RC() for a byte and BB() for the two-bit code that picks a stored form. Values must be read in
// the order they were stored, since each read starts where the last one stopped. A read that does
// not fit throws through Fail(), so the caller gets no partial value.
constexpr std::array<std::uint16_t, 256> MakeCrc8Table() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    // The lowest bit leaves first. Entry 2 turns into 1 after one shift and then takes seven of
    // entry 1's eight steps, which gives 0xC181 where entry 1 ends at 0xC0C1.
    for (int k = 0; k < 8; ++k)
      crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1;
    table[i] = std::uint16_t(crc);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kCrc8Table = MakeCrc8Table();
static_assert(kCrc8Table[1] == 0xC0C1 && kCrc8Table[2] == 0xC181);

}  // namespace

namespace {
bool g_checksCompared = true;
}  // namespace

// Does not return, which is why the switches and loops below may end in a call to it without a
// return value.
void Fail(const QString& message, qint64 offset) {
  throw ReadError{message, offset};
}

bool ChecksCompared() {
  return g_checksCompared;
}

void SetChecksCompared(bool compared) {
  g_checksCompared = compared;
}

void CheckMatches(std::uint32_t computed, std::uint32_t stored, const QString& message, qint64 offset) {
  if (g_checksCompared && computed != stored)
    Fail(message, offset);
}

// The result can seed the next call, so data in pieces gives the same check as in one run; empty
// data returns the seed.
std::uint16_t Crc8(QByteArrayView data, std::uint16_t seed) {
  std::uint16_t crc = seed;
  for (const char c : data)
    crc = std::uint16_t((crc >> 8) ^ kCrc8Table[(std::uint8_t(c) ^ crc) & 0xFF]);
  return crc;
}

std::uint32_t Crc32(QByteArrayView data, std::uint32_t seed) {
  uLong crc = seed;
  qsizetype done = 0;
  while (done < data.size()) {
    // zlib takes the length as a uInt, narrower than qsizetype on 64-bit platforms, so large data
    // goes through in pieces of at most 1 GiB.
    const auto piece = uInt(std::min<qsizetype>(data.size() - done, 1 << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + done), piece);
    done += piece;
  }
  return std::uint32_t(crc);
}

BitReader::BitReader(QByteArrayView data, qint64 startBit, qint64 endBit) : m_data(data) {
  const qint64 size = qint64(data.size()) * 8;
  // A negative endBit means the whole buffer. A start past the end is clamped to it, so the first
  // read fails rather than the constructor.
  m_end = endBit < 0 || endBit > size ? size : endBit;
  m_pos = std::clamp<qint64>(startBit, 0, m_end);
}

void BitReader::PastEnd() const {
  // Bits() calls this before it moves, so the offset is the byte where the failing read began.
  Fail(QStringLiteral("A record reads past the end of its section."), m_pos / 8);
}

void BitReader::Seek(qint64 bit) {
  if (bit < 0 || bit > m_end)
    PastEnd();
  m_pos = bit;
}

// A later end than the present one is accepted too, up to the buffer's size; an end before the
// current position fails.
void BitReader::SetEnd(qint64 bit) {
  const qint64 size = qint64(m_data.size()) * 8;
  m_end = std::clamp<qint64>(bit, 0, size);
  if (m_pos > m_end)
    PastEnd();
}

std::uint32_t BitReader::Bits(int count) {
  if (count <= 0)
    return 0;
  // Tested against m_end, not the buffer: the load below may touch bytes past the range, but no
  // bits from there reach the value.
  if (m_end - m_pos < count)
    PastEnd();
  // Most reads lie eight bytes or more before the buffer's end: one load of
  // eight bytes, most significant first, holds the bits wanted.
  if (const qint64 byteAt = m_pos >> 3; count <= 32 && byteAt + 8 <= qint64(m_data.size())) {
    std::uint64_t window = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data.data()) + byteAt;
    for (int i = 0; i < 8; ++i)
      window = (window << 8) | bytes[i];
    // The left shift drops the bits already read, the right shift those after the value. At bit 13
    // with count 4, the load starts at byte 1 and the shifts are 5 and 60.
    const std::uint64_t value = (window << (m_pos & 7)) >> (64 - count);
    m_pos += count;
    return std::uint32_t(value);
  }
  std::uint32_t value = 0;
  int left = count;
  while (left > 0) {
    const auto byte = std::uint8_t(m_data[m_pos >> 3]);
    const int used = int(m_pos & 7);
    // Takes what the current byte still holds. Five bits from bit 6 come as two from this byte and
    // three from the top of the next.
    const int take = std::min(8 - used, left);
    const unsigned piece = (unsigned(byte) >> (8 - used - take)) & ((1u << take) - 1);
    value = (value << take) | piece;
    left -= take;
    m_pos += take;
  }
  return value;
}

int BitReader::B3() {
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    value = (value << 1) | int(Bits(1));
    // The codes are 0, 10, 110 and 111, so the result is 0, 2, 6 or 7.
    if ((value & 1) == 0)
      break;
  }
  return value;
}

std::int16_t BitReader::RS() {
  // Low byte first. Separate statements fix the order of the reads, which the operands of | would
  // not.
  const unsigned low = RC();
  const unsigned high = RC();
  return std::int16_t(low | (high << 8));
}

std::int32_t BitReader::RL() {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= std::uint32_t(RC()) << (8 * i);
  return std::int32_t(value);
}

double BitReader::RD() {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t(RC()) << (8 * i);
  return std::bit_cast<double>(bits);
}

std::int16_t BitReader::BS() {
  switch (BB()) {
  case 0: return RS();
  // The single byte is unsigned, 0 to 255; negative values come in the full form of code 0.
  case 1: return std::int16_t(RC());
  case 2: return 0;
  default: return 256;
  }
}

std::int32_t BitReader::BL() {
  switch (BB()) {
  case 0: return RL();
  case 1: return std::int32_t(RC());
  case 2: return 0;
  default: Fail(QStringLiteral("A long value has an unknown code."), m_pos / 8);
  }
}

std::int64_t BitReader::BLL() {
  const int count = int(Bits(3));
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i)
    value |= std::uint64_t(RC()) << (8 * i);
  return std::int64_t(value);
}

double BitReader::BD() {
  switch (BB()) {
  case 0: return RD();
  case 1: return 1.0;
  case 2: return 0.0;
  default: Fail(QStringLiteral("A real value has an unknown code."), m_pos / 8);
  }
}

// Patches the low bytes of the default, so it must be the same default the value was written
// against. Bytes are numbered from the lowest, as a little-endian host lays out a double.
double BitReader::DD(double defaultValue) {
  auto bytes = std::bit_cast<std::array<std::uint8_t, 8>>(defaultValue);
  switch (BB()) {
  case 0: return defaultValue;
  case 1:
    for (int i = 0; i < 4; ++i)
      bytes[size_t(i)] = RC();
    return std::bit_cast<double>(bytes);
  case 2:
    // Bytes 4 and 5 are stored ahead of bytes 0 to 3; the top two stay those of the default.
    bytes[4] = RC();
    bytes[5] = RC();
    for (int i = 0; i < 4; ++i)
      bytes[size_t(i)] = RC();
    return std::bit_cast<double>(bytes);
  default: return RD();
  }
}

std::uint64_t BitReader::MC() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = RC();
    value |= std::uint64_t(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0)
      return value;
  }
  Fail(QStringLiteral("A modular number is too long."), m_pos / 8);
}

// The last byte gives only six bits to the value, as 0x40 is the sign: 0x45 is -5, and 0xE4 0x00
// is 100.
std::int64_t BitReader::MCSigned() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = RC();
    if ((byte & 0x80) == 0) {
      value |= std::uint64_t(byte & 0x3F) << shift;
      const auto magnitude = std::int64_t(value & 0x7FFFFFFFFFFFFFFFull);
      return (byte & 0x40) != 0 ? -magnitude : magnitude;
    }
    value |= std::uint64_t(byte & 0x7F) << shift;
  }
  Fail(QStringLiteral("A modular number is too long."), m_pos / 8);
}

std::uint32_t BitReader::MS() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 32; shift += 15) {
    const auto word = std::uint16_t(RS());
    value |= std::uint64_t(word & 0x7FFF) << shift;
    // Three words carry up to 45 bits, so a larger value is held at the 32-bit maximum instead of
    // wrapping.
    if ((word & 0x8000) == 0)
      return std::uint32_t(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
  }
  Fail(QStringLiteral("A modular size is too long."), m_pos / 8);
}

HandleRef BitReader::H() {
  HandleRef ref;
  ref.code = int(Bits(4));
  const int counter = int(Bits(4));
  if (counter > 8)
    Fail(QStringLiteral("A handle is longer than eight bytes."), m_pos / 8);
  // Handle bytes come highest first, unlike RS() and RL(): 0x01 0xF2 is 0x1F2. A count of zero
  // gives the value 0.
  for (int i = 0; i < counter; ++i)
    ref.value = (ref.value << 8) | RC();
  return ref;
}

std::uint64_t BitReader::HandleValue(std::uint64_t reference) {
  const HandleRef ref = H();
  // Codes 6, 8, 0xA and 0xC are relative to the holder's handle: with reference 0x50, code 0xC and
  // value 3 give 0x4D. Other codes hold the handle itself.
  switch (ref.code) {
  case 0x6: return reference + 1;
  case 0x8: return reference - 1;
  case 0xA: return reference + ref.value;
  case 0xC: return reference - ref.value;
  default: return ref.value;
  }
}

Point3D BitReader::RD2() {
  const double x = RD();
  const double y = RD();
  return {x, y, 0.0};
}

Point3D BitReader::RD3() {
  const double x = RD();
  const double y = RD();
  const double z = RD();
  return {x, y, z};
}

Point3D BitReader::BD2() {
  const double x = BD();
  const double y = BD();
  return {x, y, 0.0};
}

Point3D BitReader::BD3() {
  const double x = BD();
  const double y = BD();
  const double z = BD();
  return {x, y, z};
}

Point3D BitReader::DD2(const Point3D& defaults) {
  const double x = DD(defaults.x);
  const double y = DD(defaults.y);
  return {x, y, 0.0};
}

Point3D BitReader::DD3(const Point3D& defaults) {
  const double x = DD(defaults.x);
  const double y = DD(defaults.y);
  const double z = DD(defaults.z);
  return {x, y, z};
}

double BitReader::BT(dxf::Version version) {
  if (version >= dxf::Version::kR2000 && B())
    return 0.0;
  return BD();
}

Point3D BitReader::BE(dxf::Version version) {
  if (version >= dxf::Version::kR2000 && B())
    return {0.0, 0.0, 1.0};
  return BD3();
}

std::int16_t BitReader::OT(dxf::Version version) {
  if (version < dxf::Version::kR2010)
    return BS();
  switch (BB()) {
  case 0: return std::int16_t(RC());
  // One byte covers types 0x1F0 to 0x2EF; a byte of 4 gives 0x1F4, or 500.
  case 1: return std::int16_t(0x1F0 + RC());
  default: return RS();
  }
}

QByteArray BitReader::Bytes(qint64 count) {
  // Checked before the allocation, so a corrupt count cannot ask for more memory than the range
  // holds.
  if (count < 0 || count > Remaining() / 8)
    PastEnd();
  QByteArray bytes(qsizetype(count), Qt::Uninitialized);
  if ((m_pos & 7) == 0) {
    std::memcpy(bytes.data(), m_data.data() + m_pos / 8, size_t(count));
    m_pos += count * 8;
  } else {
    for (qint64 i = 0; i < count; ++i)
      bytes[qsizetype(i)] = char(RC());
  }
  return bytes;
}

void BitReader::Skip(qint64 bits) {
  if (bits < 0 || bits > Remaining())
    PastEnd();
  m_pos += bits;
}

std::int64_t BitReader::CheckedCount(std::int64_t count, int minBitsEach, const char* what) const {
  // Dividing the rest avoids an overflow from multiplying the count. With 80 bits left and 16 per
  // item, 5 passes and 6 fails.
  if (count < 0 || count > Remaining() / std::max(1, minBitsEach))
    Fail(QStringLiteral("A record says it holds %1 %2, more than it can.").arg(count).arg(QLatin1String(what)),
         m_pos / 8);
  return count;
}

}  // namespace dwg
