// Drawings stored in a code page other than Windows-1252: the cp1251 R12 DXF
// of the test data, and a DWG R2000 made of it whose header names DWG code
// page 29 (ANSI_1251) and whose texts hold the DXF's own bytes.
#pragma once

#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

inline QString Cp1251DxfPath() {
  return qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/formats/cp1251-R12.dxf");
}

// What the cp1251 drawing holds, as its maker typed it.
inline const QString kCp1251Text = QStringLiteral(u"Привет, мир! ЁЖЩ ёжщ");
inline const QString kCp1251Quote = QStringLiteral(u"№ 5 — «кавычки»");
inline const QString kCp1251Layer = QStringLiteral(u"Слой-1251");
inline const QString kCp1251Block = QStringLiteral(u"Блок");

inline QByteArray Cp1251DxfBytes() {
  QFile file(Cp1251DxfPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The R2000 file with its header's code page number changed, and the header's check made again.
inline QByteArray WithDwgCodePage(QByteArray file, int number) {
  constexpr qsizetype kLocatorsAt = 0x15;
  const auto count = qFromLittleEndian<quint32>(file.constData() + kLocatorsAt);
  EXPECT_EQ(count, 6u) << "an R2000 file of our writer has six locators";
  qToLittleEndian(quint16(number), file.data() + 0x13);
  const qsizetype crcAt = kLocatorsAt + 4 + qsizetype(count) * 9;
  // The check of six locators is XORed with this constant.
  const auto crc = quint16(dwg::Crc8(QByteArrayView(file.constData(), crcAt), 0) ^ 0x8461);
  qToLittleEndian(crc, file.data() + crcAt);
  return file;
}

// A DWG R2000 of the DXF's bytes as they stand (the DXF read as Windows-1252,
// each byte one character, and so written back; those of 0x80 to 0x9F go
// out as their characters' escapes), naming the code page.
inline QByteArray DwgOfDxfBytes(const QByteArray& dxf1252, int codePageNumber) {
  dxf::Database db;
  const FileResult read = dxf::ReadDxfData(dxf1252, db);
  EXPECT_TRUE(read.ok) << read.ErrorText().toStdString();
  dwg::SkippedKinds skipped;
  return WithDwgCodePage(dwg::WriteDwgData(db, dxf::Version::kR2000, skipped), codePageNumber);
}

// The cp1251 drawing as a DWG R2000 naming DWG code page 29.
inline QByteArray Cp1251Dwg() {
  QByteArray dxf = Cp1251DxfBytes();
  EXPECT_TRUE(dxf.contains("ANSI_1251")) << Cp1251DxfPath().toStdString();
  return DwgOfDxfBytes(dxf.replace("ANSI_1251", "ANSI_1252"), 29);
}

inline void WriteCodePageFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}
