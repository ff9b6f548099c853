// The fixed header at the start of every native file (drawing, component,
// font): magic, the type byte that tells kind and version, the drawing
// extents and an opaque value; and the mapping from type bytes to schemas.
#pragma once

#include "geometry/CFRect.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QIODevice;

// What a type byte says about a native file.
enum class NativeKind { drawing, component, font, neverLoaded, invalid };

struct NativeType {
  NativeKind kind = NativeKind::invalid;
  int schema = 0;  // 0 for an invalid byte
};

// The kind and schema of a type byte.
NativeType ClassifyNativeType(int typeByte);
// The type byte a drawing (or, with component set, a component) of a file
// version is written with; 0 for a version no file is written in.
int NativeTypeForVersion(int version, bool component);
// The schema of a native file from its read code.
int SchemaFromReadCode(int readCode);

// "Trelvar Pro v11.1.28 / <file name> /": names the writing program; readers
// keep it and never interpret it.
QByteArray NativeWriterText(const QString& fileName);

class CZQDHeader {
public:
  static constexpr int kMagicSize = 5;
  static constexpr int kSize = 46;  // magic, type, four doubles, length, value

  CZQDHeader() = default;
  CZQDHeader(int type, const CFRect& extents, uint32_t value);
  virtual ~CZQDHeader() = default;

  // Raw bytes at the device's position; false when the device refused them.
  bool Write(QIODevice& device) const;
  // Reads the magic and, when it starts with "ZQD", the rest. False when the
  // input ended early or the value length is not 4 (a damaged header).
  bool Read(QIODevice& device);

  [[nodiscard]] QString GetMagic() const;
  [[nodiscard]] bool IsNative() const { return GetMagic() == QLatin1String("ZQD"); }
  [[nodiscard]] int GetType() const { return m_type; }
  [[nodiscard]] const CFRect& GetExtents() const { return m_extents; }
  [[nodiscard]] uint32_t GetValue() const { return m_value; }

private:
  std::array<char, kMagicSize> m_magic{};
  int m_type = 0;
  CFRect m_extents;
  uint32_t m_value = 0;
};
