// The native files' header record and type bytes.
#include "util/NativeHeader.h"

#include "TrelvarVersion.h"

#include "platform/Windows1252.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int kLastDrawingVersion = 11;
constexpr int kValueLength = 4;
const char kWriterPrefix[] = "Trelvar Pro v" TRELVAR_VERSION " / ";

bool WriteDouble(QIODevice& device, double value) {
  char bytes[8];
  qToLittleEndian(value, bytes);
  return device.write(bytes, 8) == 8;
}

bool ReadExactly(QIODevice& device, char* data, qint64 size) {
  return device.read(data, size) == size;
}

}  // namespace

NativeType ClassifyNativeType(int typeByte) {
  switch (typeByte) {
    case 0:
    case 2:
      return {NativeKind::neverLoaded, 1};
    case 1:
      return {NativeKind::drawing, 1};
    case 3:
      return {NativeKind::component, 1};
    case 5:
      return {NativeKind::font, 1};
    default:
      break;
  }
  const bool component = typeByte % 2 != 0;
  const int drawingByte = component ? typeByte - 1 : typeByte;
  if (drawingByte >= 6 && drawingByte <= 16)
    return {component ? NativeKind::component : NativeKind::drawing, (drawingByte - 2) / 2};
  if (drawingByte >= 20 && drawingByte <= 26)
    return {component ? NativeKind::component : NativeKind::drawing, (drawingByte - 4) / 2};
  return {};
}

int NativeTypeForVersion(int version, bool component) {
  int type = 0;
  if (version == 1)
    type = 1;
  else if (version >= 2 && version <= 7)
    type = 2 * version + 2;
  else if (version >= 8 && version <= kLastDrawingVersion)
    type = 2 * version + 4;
  else
    return 0;
  // Version 1 components have their own byte; later ones follow their drawing's.
  if (component)
    return version == 1 ? 3 : type + 1;
  return type;
}

int SchemaFromReadCode(int readCode) {
  switch (readCode) {
    case 8: case 9: return 2;
    case 10: case 11: return 3;
    case 12: case 13: return 4;
    case 14: case 15: return 5;
    case 16: case 17: return 6;
    case 27: case 28: return 7;
    case 29: case 30: return 8;
    case 31: case 32: return 9;
    case 33: case 34: return 10;
    case 35: case 36: return 11;
    default: return 1;
  }
}

QByteArray NativeWriterText(const QString& fileName) {
  return QByteArray(kWriterPrefix) + Windows1252::Encode(fileName) + " /";
}

CZQDHeader::CZQDHeader(int type, const CFRect& extents, uint32_t value)
    : m_type(type), m_extents(extents), m_value(value) {
  std::memcpy(m_magic.data(), "ZQD", 3);
  if (type == 22)
    std::memcpy(m_magic.data() + 3, "09", 2);
  else if (type == 24)
    std::memcpy(m_magic.data() + 3, "10", 2);
}

bool CZQDHeader::Write(QIODevice& device) const {
  const char type = char(m_type);
  char length[4];
  char value[4];
  qToLittleEndian<qint32>(kValueLength, length);
  qToLittleEndian<quint32>(m_value, value);
  return device.write(m_magic.data(), kMagicSize) == kMagicSize && device.write(&type, 1) == 1 &&
         WriteDouble(device, m_extents.left) && WriteDouble(device, m_extents.bottom) &&
         WriteDouble(device, m_extents.right) && WriteDouble(device, m_extents.top) &&
         device.write(length, 4) == 4 && device.write(value, 4) == 4;
}

bool CZQDHeader::Read(QIODevice& device) {
  if (!ReadExactly(device, m_magic.data(), kMagicSize))
    return false;
  if (!IsNative())
    return true;
  char type = 0;
  char doubles[32];
  char length[4];
  if (!ReadExactly(device, &type, 1) || !ReadExactly(device, doubles, 32) || !ReadExactly(device, length, 4))
    return false;
  m_type = uint8_t(type);
  const double minX = qFromLittleEndian<double>(doubles);
  const double minY = qFromLittleEndian<double>(doubles + 8);
  const double maxX = qFromLittleEndian<double>(doubles + 16);
  const double maxY = qFromLittleEndian<double>(doubles + 24);
  m_extents = CFRect(minX, minY, maxX, maxY);
  if (qFromLittleEndian<qint32>(length) != kValueLength)
    return false;
  char value[4];
  if (!ReadExactly(device, value, 4))
    return false;
  m_value = qFromLittleEndian<quint32>(value);
  return true;
}

QString CZQDHeader::GetMagic() const {
  return QString::fromLatin1(m_magic.data(), int(qstrnlen(m_magic.data(), 3)));
}
