// The container of every native file (drawing, component, font): a gzip-style
// frame holding the fixed header CZQDHeader and the writer text uncompressed,
// then one raw deflate stream of the contents, then CRC-32 and length of the
// contents only.
#pragma once

#include "geometry/CFRect.h"

#include <QByteArray>
#include <QString>

class CZQDHeader {
public:
  // The bytes the header takes in the file: magic, type, extents, value.
  static constexpr int kStoredSize = 5 + 1 + 4 * 8 + 4 + 4;

  // Value 0, empty extents; magic and type come from reading.
  CZQDHeader();
  // Magic "ZQD" then "09" for type 22, "10" for type 24, two zero bytes otherwise.
  CZQDHeader(quint8 type, const CFRect& extents, quint32 value);
  virtual ~CZQDHeader();
  CZQDHeader(const CZQDHeader&) = default;
  CZQDHeader& operator=(const CZQDHeader&) = default;

  // The stored bytes (kStoredSize).
  QByteArray ToBytes() const;
  // Reads from the bytes: the magic, and when it begins "ZQD" the rest. The
  // value length must be 4. Answers the bytes taken, or -1 when the bytes end
  // too early or the value length is not 4.
  qsizetype FromBytes(QByteArrayView bytes);

  // The first three magic characters.
  QString GetMagic() const;
  bool HasNativeMagic() const { return GetMagic() == QLatin1String("ZQD"); }
  quint8 GetType() const { return m_type; }
  const CFRect& GetExtents() const { return m_extents; }
  quint32 GetValue() const { return m_value; }

private:
  char m_magic[5] = {0, 0, 0, 0, 0};
  quint8 m_type = 0;
  CFRect m_extents;
  quint32 m_value = 0;
};

// The schema (file version 1 to 11) of a type byte; 0 for the bytes that are
// recognised but never loaded (0 and 2) and -1 for invalid ones.
int SchemaFromTypeByte(quint8 type);

// What a container holds once read.
struct NativeContainerContents {
  CZQDHeader header;
  QByteArray writerText;  // Windows-1252 bytes as stored
  QByteArray contents;    // the inflated compressed part
};

// Reads a whole native container. A file without the gzip frame or without
// the "ZQD" magic, a damaged frame, header or deflate stream, a trailer that
// does not match the inflated bytes, or contents above maxContents bytes
// raise CVTDException code 6 (code 6 too for an invalid type byte); a file
// that cannot be opened raises CFileException.
NativeContainerContents ReadNativeContainer(const QString& path, qint64 maxContents);

// Writes a native container through a temporary file in the target folder
// that replaces the target only after everything was written and closed;
// a failure raises CFileException and leaves the target as it was.
void WriteNativeContainer(const QString& path, const CZQDHeader& header, const QByteArray& writerText,
                          const QByteArray& contents);
