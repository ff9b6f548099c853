// Kestrin drawings written from the format's tables for the tests: record
// data with fields put at their offsets, records with their header units,
// the file header and a settings block.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

namespace ksd_fixtures {

inline void PutSingle(QByteArray& bytes, int at, float value) {
  quint32 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  qToLittleEndian<quint32>(bits, bytes.data() + at);
}

inline void PutInt32(QByteArray& bytes, int at, qint32 value) {
  qToLittleEndian<qint32>(value, bytes.data() + at);
}
inline void PutUInt16(QByteArray& bytes, int at, int value) {
  qToLittleEndian<quint16>(quint16(value), bytes.data() + at);
}

// Record data: `units` zeroed units with fields put in.
struct Data {
  explicit Data(int units) : bytes(units * 10, '\0') {}
  Data& Single(int at, float v) {
    PutSingle(bytes, at, v);
    return *this;
  }
  Data& Point(int at, float x, float y) { return Single(at, x).Single(at + 4, y); }
  Data& Byte(int at, int v) {
    bytes[at] = char(v);
    return *this;
  }
  Data& Word(int at, int v) {
    PutUInt16(bytes, at, v);
    return *this;
  }
  Data& Chars(int at, QByteArrayView text) {
    std::memcpy(bytes.data() + at, text.data(), size_t(text.size()));
    return *this;
  }
  QByteArray bytes;
};

struct Writer {
  void Record(int type, int layer, int color, const Data& data, int lineType = 0, int width = 1,
              int count = -1) {
    QByteArray header(10, '\0');
    header[2] = char(type);
    header[3] = char(layer);
    header[5] = char(color);
    header[6] = char(lineType);
    header[7] = char(width);
    PutUInt16(header, 8, count < 0 ? int(data.bytes.size() / 10) : count);
    records += header + data.bytes;
  }
  // A drawing with its header; `settings` (469 bytes) is placed at 97, the data at 1100.
  [[nodiscard]] QByteArray File(const QByteArray& settings = {}, bool end = true) const {
    QByteArray file(1100, '\0');
    file[0] = 1;
    PutInt32(file, 1, 1100);
    PutSingle(file, 70, -1.0F);
    PutSingle(file, 74, 10.0F);
    PutSingle(file, 78, -2.0F);
    PutSingle(file, 82, 20.0F);
    if (!settings.isEmpty()) {
      PutUInt16(file, 87, 1);
      PutInt32(file, 89, 97);
      file.replace(97, settings.size(), settings);
      file[1069] = 0;  // FilledFontDisplay off
    }
    QByteArray data = records;
    if (end)
      data += QByteArray("\xff\xff", 2) + QByteArray(8, '\0') + QByteArray(10, '\0');
    return file + data;
  }
  QByteArray records;
};

inline QByteArray SettingsBlock(int unitCode) {
  QByteArray block(469, '\0');
  block[1] = char(unitCode);
  block[3] = 3;  // display in millimetres
  block[114] = 'C';
  PutSingle(block, 97, 2.54F);   // TextSize
  PutSingle(block, 121, 25.4F);  // GridSizeX
  block[209] = 4;                // LineType
  block[211] = 1;                // LineColor, replaced by the later field
  block[213] = 12;
  PutSingle(block, 385, 1.0F);  // atbsize, replaced by the later field
  PutSingle(block, 389, 7.5F);
  PutUInt16(block, 461, 8);  // PolygonSides
  return block;
}

}  // namespace ksd_fixtures
