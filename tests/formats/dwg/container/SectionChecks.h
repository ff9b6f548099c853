// Checks the container tests make of the sections a reader hands on: the
// header and classes framed by their sentinels at the places their sizes
// give, and an object map whose offsets fall inside the objects.
#pragma once

#include "formats/dwg/DwgSections.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace container_checks {

inline const QByteArray kHeaderStart = QByteArray::fromHex("CF7B1F23FDDE38A95F7C68B84E6D335F");
inline const QByteArray kHeaderEnd = QByteArray::fromHex("3084E0DC0221C756A0839747B192CCA0");
inline const QByteArray kClassesStart = QByteArray::fromHex("8DA1C4B8C4A9F8C5C0DCF45FE7CFB68A");
inline const QByteArray kClassesEnd = QByteArray::fromHex("725E3B473B56073A3F230BA018304975");

// The start sentinel, a 32-bit size (R2010 and later add a second word), the
// data, a 16-bit CRC, then the end sentinel.
inline testing::AssertionResult Sentinelled(const QByteArray& section, const QByteArray& start, const QByteArray& end,
                                            bool secondSizeWord) {
  if (!section.startsWith(start))
    return testing::AssertionFailure() << "no start sentinel";
  if (section.size() < 20)
    return testing::AssertionFailure() << "no size after the start sentinel";
  const qint64 size = qFromLittleEndian<quint32>(section.constData() + 16);
  const qint64 endAt = 16 + 4 + (secondSizeWord ? 4 : 0) + size + 2;
  if (endAt + 16 > section.size())
    return testing::AssertionFailure() << "stated size " << size << " passes the section's " << section.size() << " bytes";
  if (section.mid(qsizetype(endAt), 16) != end)
    return testing::AssertionFailure() << "no end sentinel at " << endAt << " (found at " << section.indexOf(end) << ")";
  return testing::AssertionSuccess();
}

inline quint16 MapCrc(const char* data, qsizetype size) {
  quint16 crc = 0xC0C1;
  for (qsizetype i = 0; i < size; ++i) {
    crc ^= quint8(data[i]);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
  }
  return crc;
}

// Decodes the object map (big-endian chunk sizes, modular-character pairs, a
// CRC per chunk) into the objects' offsets; nothing when it does not decode.
inline std::optional<std::vector<qint64>> ObjectMapOffsets(const QByteArray& handles) {
  std::vector<qint64> offsets;
  qsizetype at = 0;
  const auto modular = [&](qsizetype& pos, qsizetype end, bool isSigned, qint64& value) {
    value = 0;
    int shift = 0;
    while (pos < end && shift < 63) {
      const quint8 byte = quint8(handles[pos++]);
      if (byte & 0x80) {
        value |= qint64(byte & 0x7F) << shift;
        shift += 7;
        continue;
      }
      if (isSigned) {
        value |= qint64(byte & 0x3F) << shift;
        if (byte & 0x40)
          value = -value;
      } else {
        value |= qint64(byte & 0x7F) << shift;
      }
      return true;
    }
    return false;
  };
  while (at + 2 <= handles.size()) {
    const qsizetype size = (quint8(handles[at]) << 8) | quint8(handles[at + 1]);
    if (size == 2)
      return offsets;
    if (size < 2 || at + size + 2 > handles.size())
      return std::nullopt;
    const quint16 stored = quint16((quint8(handles[at + size]) << 8) | quint8(handles[at + size + 1]));
    if (MapCrc(handles.constData() + at, size) != stored)
      return std::nullopt;
    qint64 location = 0;
    qsizetype pos = at + 2;
    while (pos < at + size) {
      qint64 handleStep = 0;
      qint64 locationStep = 0;
      if (!modular(pos, at + size, false, handleStep) || !modular(pos, at + size, true, locationStep))
        return std::nullopt;
      location += locationStep;
      offsets.push_back(location);
    }
    at += size + 2;
  }
  return std::nullopt;
}

// The checks every read drawing passes.
inline void ExpectSectionsWhole(const dwg::Sections& sections, bool secondSizeWord) {
  EXPECT_TRUE(Sentinelled(sections.header, kHeaderStart, kHeaderEnd, secondSizeWord)) << "header";
  EXPECT_TRUE(Sentinelled(sections.classes, kClassesStart, kClassesEnd, secondSizeWord)) << "classes";
  const auto offsets = ObjectMapOffsets(sections.handles);
  ASSERT_TRUE(offsets.has_value()) << "the object map does not decode";
  EXPECT_GT(offsets->size(), 10u);
  for (qint64 offset : *offsets) {
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, sections.objects.size());
  }
}

}  // namespace container_checks
