// Checked little-endian access to the bytes of a DWG container and the one
// error its readers and writers raise: every offset and length is checked
// against the bytes there are before anything is read or allocated.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dwg::container {

// What went wrong and where (bytes from the start of the file, or -1); the
// readers' edge turns it into the result's error.
struct ContainerError {
  QString text;
  qint64 offset = -1;
};

[[noreturn]] inline void Fail(const QString& text, qint64 offset = -1) {
  throw ContainerError{text, offset};
}

// A read-only view of bytes; `base` is where the view lies in the file, for
// the messages.
class ByteView {
public:
  ByteView() = default;
  ByteView(const char* data, qint64 size, qint64 base = 0) : m_data(data), m_size(size), m_base(base) {}
  explicit ByteView(const QByteArray& bytes, qint64 base = 0) : ByteView(bytes.constData(), bytes.size(), base) {}

  [[nodiscard]] const char* data() const { return m_data; }
  [[nodiscard]] qint64 size() const { return m_size; }
  [[nodiscard]] qint64 Base() const { return m_base; }
  [[nodiscard]] bool Holds(qint64 offset, qint64 length) const {
    return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
  }
  // The bytes [offset, offset + length), or the error `what` when they are not all there.
  [[nodiscard]] ByteView Slice(qint64 offset, qint64 length, const char* what) const {
    Need(offset, length, what);
    return ByteView(m_data + offset, length, m_base + offset);
  }
  [[nodiscard]] quint8 U8(qint64 offset, const char* what) const {
    Need(offset, 1, what);
    return quint8(m_data[offset]);
  }
  [[nodiscard]] quint16 U16(qint64 offset, const char* what) const {
    Need(offset, 2, what);
    return qFromLittleEndian<quint16>(m_data + offset);
  }
  [[nodiscard]] quint32 U32(qint64 offset, const char* what) const {
    Need(offset, 4, what);
    return qFromLittleEndian<quint32>(m_data + offset);
  }
  [[nodiscard]] qint32 I32(qint64 offset, const char* what) const { return qint32(U32(offset, what)); }
  [[nodiscard]] quint64 U64(qint64 offset, const char* what) const {
    Need(offset, 8, what);
    return qFromLittleEndian<quint64>(m_data + offset);
  }

private:
  void Need(qint64 offset, qint64 length, const char* what) const {
    if (!Holds(offset, length))
      Fail(QStringLiteral("The DWG file is damaged: %1 lies past the end of the data.").arg(QLatin1String(what)),
           m_base + (offset >= 0 ? offset : 0));
  }

  const char* m_data = nullptr;
  qint64 m_size = 0;
  qint64 m_base = 0;
};

// What all the sections of one file may hold together once decompressed: a
// fixed multiple of the file's size. Pages of zeros cost a file nothing, so
// the sizes a hostile file states are held to this before anything is made.
class SectionBudget {
public:
  explicit SectionBudget(qint64 fileSize) : m_left(std::max<qint64>(fileSize, kSectionBudgetFloor) * 256) {}
  static constexpr qint64 kSectionBudgetFloor = 64 * 1024;
  void Take(qint64 bytes, const QString& section) {
    if (bytes < 0 || bytes > m_left)
      Fail(QStringLiteral("The DWG file is damaged: section %1 states a size larger than the file could hold.")
               .arg(section));
    m_left -= bytes;
  }

private:
  qint64 m_left;
};

inline void PutU16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}
inline void PutU32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}
inline void PutU64(QByteArray& out, quint64 value) {
  char bytes[8];
  qToLittleEndian(value, bytes);
  out.append(bytes, 8);
}
inline void SetU32(QByteArray& out, qint64 offset, quint32 value) {
  qToLittleEndian(value, out.data() + offset);
}

}  // namespace dwg::container
