// Writes the bit codes of a DWG file, most significant bit first: the mirror
// of dwg::BitReader, each code in the shortest form the reader takes back.
#pragma once

#include "formats/database/DxfDatabase.h"
#include "formats/dwg/DwgBitReader.h"
#include "geometry/Point3D.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace dwg {

class BitWriter {
public:
  [[nodiscard]] qint64 Position() const { return m_bits; }
  [[nodiscard]] const QByteArray& Bytes() const { return m_data; }
  // How many doubles were not finite numbers: no reader takes one back, so each went out as 0.
  [[nodiscard]] int NonFinite() const { return m_nonFinite; }
  // The bytes, the last one padded with zero bits.
  QByteArray Take();
  void Reserve(qsizetype bytes) { m_data.reserve(bytes); }

  void Bits(std::uint32_t value, int count);
  void B(bool value) { Bits(value ? 1u : 0u, 1); }
  void BB(int value) { Bits(std::uint32_t(value) & 3u, 2); }
  void B3(int value);
  void BS(std::int16_t value);
  void BL(std::int32_t value);
  void BLL(std::int64_t value);
  void BD(double value);
  void RC(std::uint8_t value) { Bits(value, 8); }
  void RS(std::int16_t value);
  void RL(std::int32_t value);
  void RD(double value);
  void MC(std::uint64_t value);
  void MCSigned(std::int64_t value);
  void MS(std::uint32_t value);
  // A handle with its reference code; the value takes as few bytes as it needs.
  void H(int code, std::uint64_t value);
  void DD(double value, double defaultValue);
  void RD2(const Point3D& p);
  void RD3(const Point3D& p);
  void BD2(const Point3D& p);
  void BD3(const Point3D& p);
  void DD2(const Point3D& p, const Point3D& defaults);
  void DD3(const Point3D& p, const Point3D& defaults);
  void BT(double thickness, dxf::Version version);
  void BE(const Point3D& extrusion, dxf::Version version);
  void OT(std::int16_t type, dxf::Version version);
  void Append(QByteArrayView bytes);
  // Appends another writer's bits as they stand.
  void AppendBits(const BitWriter& other);
  void AlignToByte();
  // Overwrites count bits at bit position at (already written).
  void SetBits(qint64 at, std::uint32_t value, int count);

private:
  QByteArray m_data;
  qint64 m_bits = 0;
  int m_nonFinite = 0;
};

}  // namespace dwg
