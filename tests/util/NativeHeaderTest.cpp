// The native header record and the type bytes of every version.
#include "util/NativeHeader.h"

#include <QBuffer>

#include <gtest/gtest.h>

// Pins the byte layout of the header and the meaning of its type byte by writing records into
// QBuffers, checking raw offsets, then reading them back. The damaged copies come from one valid
// record, so a single change decides each rejection. The last test needs no buffer: it turns a
// version and component flag into a type byte and classifies that byte again, so both mappings
// must agree.
TEST(NativeHeader, MagicAndBytes) {
  struct Case {
    int type;
    QByteArray magic;
  };
  // The explicit length 5 keeps the two zero bytes, since a QByteArray built from a plain C string
  // ends at the first NUL.
  const Case cases[] = {
      {26, QByteArray("ZQD\0\0", 5)}, {22, "ZQD09"}, {24, "ZQD10"}, {23, QByteArray("ZQD\0\0", 5)},
      {25, QByteArray("ZQD\0\0", 5)},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(CZQDHeader(c.type, CFRect(1, 2, 3, 4), 0xDEADBEEF).Write(buffer));
    ASSERT_EQ(bytes.size(), CZQDHeader::kSize);
    EXPECT_EQ(bytes.left(5), c.magic) << c.type;
    EXPECT_EQ(int(uint8_t(bytes[5])), c.type);
    EXPECT_EQ(bytes.mid(6, 8), QByteArray::fromHex("000000000000F03F"));  // 1.0, minimum x first
    // Little-endian: the length 4 as a 32-bit integer, then 0xDEADBEEF, low byte first. The four
    // doubles before it fill offsets 6 to 37.
    EXPECT_EQ(bytes.mid(38, 8), QByteArray::fromHex("04000000EFBEADDE"));

    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    CZQDHeader read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read.IsNative());
    EXPECT_EQ(read.GetType(), c.type);
    EXPECT_EQ(read.GetValue(), 0xDEADBEEFu);
    EXPECT_EQ(read.GetExtents().left, 1.0);
    EXPECT_EQ(read.GetExtents().bottom, 2.0);
    EXPECT_EQ(read.GetExtents().right, 3.0);
    EXPECT_EQ(read.GetExtents().top, 4.0);
  }
}

TEST(NativeHeader, DamagedOrForeignHeaders) {
  QBuffer foreign;
  foreign.setData("zqd11 and more bytes of something else entirely, long enough");
  foreign.open(QIODevice::ReadOnly);
  CZQDHeader header;
  // True means only that the read succeeded; IsNative() must still be asked, and is false for this
  // magic.
  EXPECT_TRUE(header.Read(foreign));
  EXPECT_FALSE(header.IsNative());
  EXPECT_EQ(foreign.pos(), 5);  // stops after the magic

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CZQDHeader(26, CFRect(), 7).Write(buffer);
  for (int cut = 0; cut < CZQDHeader::kSize; ++cut) {
    QBuffer shortened;
    shortened.setData(bytes.left(cut));
    shortened.open(QIODevice::ReadOnly);
    EXPECT_FALSE(CZQDHeader().Read(shortened)) << cut;
  }
  QByteArray badLength = bytes;
  // Offset 38 is the low byte of the length field, so the stored 4 becomes 9.
  badLength[38] = 9;
  QBuffer wrong;
  wrong.setData(badLength);
  wrong.open(QIODevice::ReadOnly);
  EXPECT_FALSE(CZQDHeader().Read(wrong));
}

TEST(NativeHeader, TypeBytesAndSchemas) {
  for (int version = 1; version <= 11; ++version) {
    for (const bool component : {false, true}) {
      const int type = NativeTypeForVersion(version, component);
      const NativeType kind = ClassifyNativeType(type);
      EXPECT_EQ(kind.schema, version) << type;
      EXPECT_EQ(kind.kind, component ? NativeKind::component : NativeKind::drawing) << type;
    }
  }
  EXPECT_EQ(NativeTypeForVersion(11, false), 26);
  EXPECT_EQ(NativeTypeForVersion(11, true), 27);
  EXPECT_EQ(NativeTypeForVersion(7, false), 16);
  EXPECT_EQ(NativeTypeForVersion(8, false), 20);
  for (const int invalid : {4, 18, 19, 28, 29, 255})
    EXPECT_EQ(ClassifyNativeType(invalid).kind, NativeKind::invalid) << invalid;
  EXPECT_EQ(ClassifyNativeType(0).kind, NativeKind::neverLoaded);
  EXPECT_EQ(ClassifyNativeType(2).kind, NativeKind::neverLoaded);
  EXPECT_EQ(ClassifyNativeType(5).kind, NativeKind::font);

  // Read codes are numbered apart from type bytes: 27 gives schema 7 here but is the version 11
  // component type above.
  const int codes[][2] = {{8, 2}, {9, 2}, {17, 6}, {27, 7}, {30, 8}, {35, 11}, {36, 11}, {18, 1}, {37, 1}, {1, 1}};
  for (const auto& code : codes)
    EXPECT_EQ(SchemaFromReadCode(code[0]), code[1]) << code[0];
  EXPECT_EQ(NativeWriterText(QStringLiteral("Plan.zqd")), QByteArray("Trelvar Pro v11.1.28 / Plan.zqd /"));
}
