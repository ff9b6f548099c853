// The fields of one record's data, read by their offsets: singles,
// scaled lengths and points, bytes and strings, each checked against the block.
#pragma once

#include "formats/KsdReader.h"
#include "geometry/CFPoint.h"
#include "geometry/ScalarMath.h"

class Fields {
public:
  Fields(const KsdRecord& record, double scale) : m_data(record.data), m_scale(scale) {}
  [[nodiscard]] double Raw(int at) const { return m_data.Single(at); }
  [[nodiscard]] double Len(int at) const { return Raw(at) * m_scale; }
  [[nodiscard]] double Deg(int at) const { return DegToRad(Raw(at)); }
  [[nodiscard]] CFPoint P(int x, int y) const { return {Len(x), Len(y)}; }
  [[nodiscard]] int Byte(int at) const { return m_data.Byte(at); }
  [[nodiscard]] int UInt16(int at) const { return m_data.UInt16(at); }
  [[nodiscard]] qsizetype Size() const { return m_data.Size(); }
  // Characters from `at` up to a zero byte, at most `count`.
  [[nodiscard]] QByteArray Chars(qsizetype at, qsizetype count) const {
    const QByteArrayView chars = m_data.Range(at, count);
    const qsizetype end = chars.indexOf('\0');
    return (end < 0 ? chars : chars.first(end)).toByteArray();
  }
  // The short string of types 22 and 32: a length byte at 30, characters from 31.
  [[nodiscard]] QByteArray ShortString() const {
    int length = Byte(30);
    if (length > 9)
      ++length;
    QByteArray text = m_data.Range(31, length).toByteArray();
    text.removeIf([](char c) { return c == '\n'; });
    return text;
  }

private:
  KsdBytes m_data;
  double m_scale;
};
