// The bit codes of a DWG file, written.
#include "formats/dwg/DwgBitWriter.h"

#include <array>
#include <bit>
#include <cmath>

namespace dwg {

// Builds a DWG bit stream in memory, each code the counterpart of the reader's method of the same
// name. Bits() appends at the end of m_data and counts in m_bits, and the coded values go through
// it, usually picking the shortest form that gives the value back. m_data holds just the bytes
// that m_bits reaches into, with the unused low bits of the last one zero; Bits(), Append() and
// AlignToByte() rely on that. SetBits() changes bits already written, and Take() hands over the
// bytes and leaves the stream empty.
QByteArray BitWriter::Take() {
  QByteArray out = std::move(m_data);
  // A moved-from array has no promised content, so it is cleared to agree with m_bits. The count
  // in m_nonFinite is kept.
  m_data.clear();
  m_bits = 0;
  return out;
}

void BitWriter::Bits(std::uint32_t value, int count) {
  if (count <= 0)
    return;
  // Drops higher bits that would spill into earlier ones. A count of 32 skips this, as shifting a
  // 32-bit one by 32 is undefined.
  if (count < 32)
    value &= (1u << count) - 1;
  const int used = int(m_bits & 7);
  // The bits at the top of a window whose first byte is the partial last one.
  const std::uint64_t window = std::uint64_t(value) << (64 - used - count);
  const int bytes = (used + count + 7) / 8;
  // The free bits of the last byte are zero, so OR is enough. With 6 used and 5 to write, two bits
  // land here and three open a new byte.
  if (used != 0) {
    char* last = m_data.data() + m_data.size() - 1;
    *last = char(std::uint8_t(*last) | std::uint8_t(window >> 56));
  } else {
    m_data.append(char(window >> 56));
  }
  for (int i = 1; i < bytes; ++i)
    m_data.append(char(std::uint8_t(window >> (56 - 8 * i))));
  m_bits += count;
}

// Leaves the length alone, so the bits from at to at + count must already have been written.
void BitWriter::SetBits(qint64 at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    const qint64 bit = at + i;
    const auto mask = std::uint8_t(0x80 >> (bit & 7));
    char& byte = m_data[qsizetype(bit >> 3)];
    if ((value >> (count - 1 - i)) & 1)
      byte = char(std::uint8_t(byte) | mask);
    else
      byte = char(std::uint8_t(byte) & ~mask);
  }
}

void BitWriter::B3(int value) {
  switch (value) {
  case 0: Bits(0, 1); break;
  case 2: Bits(2, 2); break;
  case 6: Bits(6, 3); break;
  // Only 0, 2, 6 and 7 have a code; other values are written as 7.
  default: Bits(7, 3); break;
  }
}

void BitWriter::RS(std::int16_t value) {
  const auto v = std::uint16_t(value);
  RC(std::uint8_t(v & 0xFF));
  RC(std::uint8_t(v >> 8));
}

void BitWriter::RL(std::int32_t value) {
  const auto v = std::uint32_t(value);
  for (int i = 0; i < 4; ++i)
    RC(std::uint8_t(v >> (8 * i)));
}

void BitWriter::RD(double value) {
  // No reader takes NaN or an infinity back; the object writer leaves out the entities holding one.
  if (!std::isfinite(value)) {
    ++m_nonFinite;
    value = 0.0;
  }
  const auto v = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i)
    RC(std::uint8_t(v >> (8 * i)));
}

void BitWriter::BS(std::int16_t value) {
  // 256 has a code of its own and takes two bits. BL() has none, so there it is written in full.
  if (value == 256) {
    BB(3);
  } else if (value == 0) {
    BB(2);
  } else if (value > 0 && value < 256) {
    BB(1);
    RC(std::uint8_t(value));
  } else {
    BB(0);
    RS(value);
  }
}

void BitWriter::BL(std::int32_t value) {
  if (value == 0) {
    BB(2);
  } else if (value > 0 && value < 256) {
    BB(1);
    RC(std::uint8_t(value));
  } else {
    BB(0);
    RL(value);
  }
}

void BitWriter::BLL(std::int64_t value) {
  const auto v = std::uint64_t(value);
  int count = 0;
  while (count < 7 && (v >> (8 * count)) != 0)
    ++count;
  Bits(std::uint32_t(count), 3);
  for (int i = 0; i < count; ++i)
    RC(std::uint8_t(v >> (8 * i)));
}

void BitWriter::BD(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Compares bit patterns, not numbers, so that -0.0 is written in full and keeps its sign.
  if (bits == std::bit_cast<std::uint64_t>(1.0)) {
    BB(1);
  } else if (bits == 0) {
    BB(2);
  } else {
    BB(0);
    RD(value);
  }
}

void BitWriter::DD(double value, double defaultValue) {
  // Replaced before the comparison, because the shorter forms write bytes without passing through
  // RD(). RD() then sees 0.0 and does not count it a second time.
  if (!std::isfinite(value)) {
    ++m_nonFinite;
    value = 0.0;
  }
  const auto bytes = std::bit_cast<std::array<std::uint8_t, 8>>(value);
  const auto defaults = std::bit_cast<std::array<std::uint8_t, 8>>(defaultValue);
  if (bytes == defaults) {
    BB(0);
  } else if (bytes[4] == defaults[4] && bytes[5] == defaults[5] && bytes[6] == defaults[6] &&
             bytes[7] == defaults[7]) {
    BB(1);
    for (int i = 0; i < 4; ++i)
      RC(bytes[size_t(i)]);
  } else if (bytes[6] == defaults[6] && bytes[7] == defaults[7]) {
    BB(2);
    RC(bytes[4]);
    RC(bytes[5]);
    for (int i = 0; i < 4; ++i)
      RC(bytes[size_t(i)]);
  } else {
    BB(3);
    RD(value);
  }
}

void BitWriter::MC(std::uint64_t value) {
  while (value >= 0x80) {
    RC(std::uint8_t((value & 0x7F) | 0x80));
    value >>= 7;
  }
  RC(std::uint8_t(value));
}

void BitWriter::MCSigned(std::int64_t value) {
  const bool negative = value < 0;
  auto magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
  // Stops below 0x40, not 0x80, to leave the last byte's sign bit free: 100 takes two bytes, 0xE4
  // 0x00.
  while (magnitude >= 0x40) {
    RC(std::uint8_t((magnitude & 0x7F) | 0x80));
    magnitude >>= 7;
  }
  RC(std::uint8_t(magnitude | (negative ? 0x40 : 0)));
}

void BitWriter::MS(std::uint32_t value) {
  while (value >= 0x8000) {
    RS(std::int16_t((value & 0x7FFF) | 0x8000));
    value >>= 15;
  }
  RS(std::int16_t(value));
}

void BitWriter::H(int code, std::uint64_t value) {
  int count = 0;
  // Counts the bytes up to the highest nonzero one: 0x1F2 takes two, and 0 takes none, leaving
  // just the code and a zero count.
  while (count < 8 && (value >> (8 * count)) != 0)
    ++count;
  Bits(std::uint32_t(code) & 0xF, 4);
  Bits(std::uint32_t(count), 4);
  for (int i = count - 1; i >= 0; --i)
    RC(std::uint8_t(value >> (8 * i)));
}

void BitWriter::RD2(const Point3D& p) {
  RD(p.x);
  RD(p.y);
}

void BitWriter::RD3(const Point3D& p) {
  RD(p.x);
  RD(p.y);
  RD(p.z);
}

void BitWriter::BD2(const Point3D& p) {
  BD(p.x);
  BD(p.y);
}

void BitWriter::BD3(const Point3D& p) {
  BD(p.x);
  BD(p.y);
  BD(p.z);
}

void BitWriter::DD2(const Point3D& p, const Point3D& defaults) {
  DD(p.x, defaults.x);
  DD(p.y, defaults.y);
}

void BitWriter::DD3(const Point3D& p, const Point3D& defaults) {
  DD(p.x, defaults.x);
  DD(p.y, defaults.y);
  DD(p.z, defaults.z);
}

void BitWriter::BT(double thickness, dxf::Version version) {
  if (version >= dxf::Version::kR2000) {
    // Only positive zero has this pattern, so -0.0 goes through BD() and keeps its sign.
    const bool zero = std::bit_cast<std::uint64_t>(thickness) == 0;
    B(zero);
    if (zero)
      return;
  }
  BD(thickness);
}

void BitWriter::BE(const Point3D& extrusion, dxf::Version version) {
  if (version >= dxf::Version::kR2000) {
    const bool upward = extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z == 1.0;
    B(upward);
    if (upward)
      return;
  }
  BD3(extrusion);
}

void BitWriter::OT(std::int16_t type, dxf::Version version) {
  if (version < dxf::Version::kR2010) {
    BS(type);
    return;
  }
  // Unsigned, so a negative type counts as large and takes the full form. 500, or 0x1F4, is
  // written as code 1 and the byte 4.
  const auto t = std::uint16_t(type);
  if (t < 256) {
    BB(0);
    RC(std::uint8_t(t));
  } else if (t >= 0x1F0 && t < 0x1F0 + 256) {
    BB(1);
    RC(std::uint8_t(t - 0x1F0));
  } else {
    BB(2);
    RS(type);
  }
}

void BitWriter::Append(QByteArrayView bytes) {
  // On a byte boundary the bytes are copied whole; otherwise each is split across two by RC().
  if ((m_bits & 7) == 0) {
    m_data.append(bytes.data(), bytes.size());
    m_bits += qint64(bytes.size()) * 8;
    return;
  }
  for (const char c : bytes)
    RC(std::uint8_t(c));
}

void BitWriter::AppendBits(const BitWriter& other) {
  const qint64 whole = other.m_bits / 8;
  Append(QByteArrayView(other.m_data.constData(), qsizetype(whole)));
  const int rest = int(other.m_bits & 7);
  // The leftover bits sit at the top of the last byte, so they are shifted down to where Bits()
  // expects them.
  if (rest > 0)
    Bits(std::uint8_t(other.m_data[qsizetype(whole)]) >> (8 - rest), rest);
}

void BitWriter::AlignToByte() {
  const int used = int(m_bits & 7);
  // Only the count moves: the padding bits are already in the last byte as zeros.
  if (used != 0)
    m_bits += 8 - used;
}

}  // namespace dwg
