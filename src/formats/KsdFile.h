// The container of a Kestrin drawing or component file: the 97-byte header,
// the settings block carried into the configuration, and the data area of
// 10-byte units that holds the records. Every offset and count of the file is
// checked against the bytes that are there; a damaged container throws
// KsdFormatError with the reason and changes no setting.
#pragma once

#include "geometry/CFRect.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct Settings;

inline constexpr int kKsdUnitBytes = 10;
inline constexpr int kKsdHeaderBytes = 97;

struct KsdFormatError {
  QString text;
};

// Little-endian reads from a byte range; a read past its end throws.
class KsdBytes {
public:
  explicit KsdBytes(QByteArrayView bytes) : m_bytes(bytes) {}
  [[nodiscard]] qsizetype Size() const { return m_bytes.size(); }
  [[nodiscard]] int Byte(qsizetype at) const;
  [[nodiscard]] int UInt16(qsizetype at) const;
  [[nodiscard]] qint32 Int32(qsizetype at) const;
  // The IEEE single, widened; a non-finite one throws.
  [[nodiscard]] double Single(qsizetype at) const;
  // A length byte, then a field of `field` characters of which that many are kept.
  [[nodiscard]] QString PascalString(qsizetype at, int field) const;
  [[nodiscard]] QByteArrayView Range(qsizetype at, qsizetype count) const;

private:
  void Need(qsizetype at, qsizetype count) const;
  QByteArrayView m_bytes;
};

// The factor that turns a length of the unit code into inches; 1 for other codes.
double KsdUnitFactor(int unitCode);

enum class KsdHeaderMode { kHeaderless, kWithHeader };

struct KsdContainer {
  QByteArray data;  // the data area: whole units only
  qsizetype unitCount = 0;
  int unitCode = 1;     // of the settings block or of a component file's ending
  int displayUnit = 0;  // the settings block's display unit, 0 when none was read
  bool settingsRead = false;
};

// Reads the container from the file's bytes. `fileName` decides the ".CMP"
// ending rule of the headerless form. With `settings` the settings block is
// applied to it; without, only its unit code is read.
void ReadKsdContainer(const QByteArray& file, const QString& fileName, KsdHeaderMode mode, Settings* settings,
                      KsdContainer& container);
// The settings block that starts at `at`, applied to `settings` (null: only the unit code).
void ReadKsdSettingsBlock(const KsdBytes& file, qsizetype at, Settings* settings, KsdContainer& container);
// The extents the header states, in inches; empty for a zero marker byte.
CFRect GetKsdExtents(const QByteArray& file);
