// Reads the bit codes of a DWG file from a byte buffer, most significant bit
// first, within a bit range; any read past the range's end throws a
// dwg::ReadError instead of touching memory outside it.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "geometry/Point3D.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace dwg {

// What stops a DWG read: the system's message and the byte where it arose.
struct ReadError {
  QString message;
  qint64 offset = -1;
};

[[noreturn]] void Fail(const QString& message, qint64 offset = -1);

// Whether the checks below are compared with the stored ones; only the fuzzer
// turns this off, so that changed bytes reach the readers behind the checks.
bool ChecksCompared();
void SetChecksCompared(bool compared);
// Fails with message when checks are compared and the two differ.
void CheckMatches(std::uint32_t computed, std::uint32_t stored, const QString& message, qint64 offset = -1);

// The 16-bit check the format calls CRC-8 (table 0x0000, 0xC0C1, 0xC181, ...).
std::uint16_t Crc8(QByteArrayView data, std::uint16_t seed);
// The common CRC-32 the R2004-and-later pages carry, seeded as the format seeds it.
std::uint32_t Crc32(QByteArrayView data, std::uint32_t seed = 0);

// A handle as stored: its reference code and its value.
struct HandleRef {
  int code = 0;
  std::uint64_t value = 0;
};

class BitReader {
public:
  BitReader() = default;
  // The bits of data from startBit up to endBit (clamped to the buffer).
  BitReader(QByteArrayView data, qint64 startBit = 0, qint64 endBit = -1);

  [[nodiscard]] qint64 Position() const { return m_pos; }
  [[nodiscard]] qint64 End() const { return m_end; }
  [[nodiscard]] qint64 Remaining() const { return m_end - m_pos; }
  [[nodiscard]] qint64 ByteOffset() const { return m_pos / 8; }
  [[nodiscard]] QByteArrayView Data() const { return m_data; }
  void Seek(qint64 bit);
  // Narrows the range's end; never widens it past the buffer.
  void SetEnd(qint64 bit);
  void AlignToByte() { Seek((m_pos + 7) / 8 * 8); }

  std::uint32_t Bits(int count);
  bool B() { return Bits(1) != 0; }
  int BB() { return int(Bits(2)); }
  int B3();  // up to three bits, stopping at the first 0
  std::int16_t BS();
  std::int32_t BL();
  std::int64_t BLL();
  double BD();
  std::uint8_t RC() { return std::uint8_t(Bits(8)); }
  std::int16_t RS();
  std::int32_t RL();
  double RD();
  std::uint64_t MC();        // modular char, unsigned
  std::int64_t MCSigned();   // modular char, the last byte's 0x40 the sign
  std::uint32_t MS();        // modular short
  HandleRef H();
  // A reference resolved against the handle of the object that holds it.
  std::uint64_t HandleValue(std::uint64_t reference);
  double DD(double defaultValue);
  Point3D RD2();
  Point3D RD3();
  Point3D BD2();
  Point3D BD3();
  Point3D DD2(const Point3D& defaults);
  Point3D DD3(const Point3D& defaults);
  // Thickness and extrusion: R2000 and later store the usual values in one bit.
  double BT(dxf::Version version);
  Point3D BE(dxf::Version version);
  std::int16_t OT(dxf::Version version);  // the object type: BS, or R2010's BB-coded byte pair
  QByteArray Bytes(qint64 count);
  void Skip(qint64 bits);
  // A count of items of at least minBitsEach bits each: fails when the rest cannot hold them.
  std::int64_t CheckedCount(std::int64_t count, int minBitsEach, const char* what) const;

private:
  [[noreturn]] void PastEnd() const;

  QByteArrayView m_data;
  qint64 m_pos = 0;
  qint64 m_end = 0;
};

}  // namespace dwg
