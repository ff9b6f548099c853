// The stored base record: golden bytes in file versions 3 and 4, round trips
// with every property and all four extended-data kinds, the component
// placement's linetype 99, and damaged records that fail without a crash or an
// allocation the input cannot back.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/XDataMgr.h"
#include "platform/Exceptions.h"
#include "support/SequentialBuffer.h"
#include "entities/DrawObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tests store entities as bytes and read them back, comparing the result by field or by byte.
// The table entries match the sample's numbers, linetype 1 and layer 3, so the names written into
// the record are known.
class DrawObjectRecord : public ::testing::Test {
protected:
  DrawObjectRecord() : m_scope(m_context) {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    LinetypeFileLine dashed;
    dashed.Name = QStringLiteral("DASHED");
    m_context.Linetypes().SetRecords({continuous, dashed});
    m_context.Layers().SetLayerName(3, QStringLiteral("WALLS"));
  }

  // Layer 3 "WALLS", red, width 2, linetype 1 "DASHED", stored values 0.25
  // and 7, vertices (1, 2) and (3.5, -4), colour taken from the layer.
  static void FillSample(TestLine& line) {
    line.SetLayer(3);
    line.SetColor(RGB(255, 0, 0));
    line.SetWidth(2);
    line.SetLineType(1);
    line.SetStoredValue(0.25);
    line.SetStoredInt(7);
    line.AddVertex(CFPoint(1.0, 2.0));
    line.AddVertex(CFPoint(3.5, -4.0));
    // The by-layer colour is the one property of the sample kept as extended data, so its version
    // 4 record ends with an extended value that the version 3 record cannot hold.
    line.SetColorByLayer(true);
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// Little-endian fields: layer 3, the colour, width 2, linetype 1, then the double 0.25, a zero
// integer and 7. The two names follow, each led by a length byte (05 for WALLS, 06 for DASHED),
// then the vertex count 2, the coordinates as doubles and a closing zero integer.
const QByteArray kBaseV3 = QByteArray::fromHex(
    "03000000ff0000000200000001000000000000000000d03f0000000007000000"
    "0557414c4c530644415348454402000000000000000000f03f00000000000000"
    "400000000000000c4000000000000010c000000000");
// The same bytes with a tail: the flag 1, a count of one extended value, its kind 3, the name
// XBLCOLOR led by its length 08, and the integer 1.
const QByteArray kBaseV4 = QByteArray::fromHex(
    "03000000ff0000000200000001000000000000000000d03f0000000007000000"
    "0557414c4c530644415348454402000000000000000000f03f00000000000000"
    "400000000000000c4000000000000010c0000000000100000001000000030000"
    "000858424c434f4c4f5201000000");

TEST_F(DrawObjectRecord, GoldenBytesInVersions3And4) {
  TestLine line;
  FillSample(line);
  EXPECT_EQ(RecordOf(line, 3).toHex(), kBaseV3.toHex());  // no extended data before version 4
  EXPECT_EQ(RecordOf(line, 4).toHex(), kBaseV4.toHex());
}

TEST_F(DrawObjectRecord, RoundTripKeepsEveryStoredField) {
  TestLine source;
  FillSample(source);
  // This number is a stored field of its own and not the version of the file format, so it must
  // come back as 3 whichever file version is written.
  source.SetRecordVersion(3);
  source.SetXDataDouble(QStringLiteral("3D0"), 0, 12.5);
  source.SetXDataString(QStringLiteral("DESC"), 0, QStringLiteral("kerb"));
  const char blob[] = {1, 2, 3, 4};
  source.SetXDataBlob(QStringLiteral("BearingVars"), 0, blob, 4);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    TestLine read;
    // The record does not say which version it has, so the reader must be told before it reads;
    // otherwise it could not know whether an extended-data flag follows.
    read.SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLayer(), 3);
    EXPECT_EQ(read.GetLayerName(), QStringLiteral("WALLS"));
    EXPECT_EQ(read.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(read.GetWidth(), 2);
    EXPECT_EQ(read.GetLineType(), 1);
    EXPECT_EQ(read.GetLineTypeName(), QStringLiteral("DASHED"));
    EXPECT_EQ(read.GetStoredValue(), 0.25);
    EXPECT_EQ(read.GetStoredInt(), 7);
    EXPECT_EQ(read.GetRecordVersion(), 3);
    EXPECT_EQ(read.Vertices(), source.Vertices());
    EXPECT_EQ(read.GetDocument(), &m_context.Document());
    EXPECT_EQ(RecordOf(read, version), bytes);
    if (version < 4) {
      // A version 3 record has no extended data, so the copy must not even have a manager for it.
      // The checks after this one need those values and are skipped.
      EXPECT_EQ(read.FindXDataMgr(), nullptr);
      continue;
    }
    EXPECT_TRUE(read.IsColorByLayer());
    EXPECT_EQ(read.GetXDataDouble(QStringLiteral("3d0"), 0), 12.5);
    EXPECT_EQ(read.GetXDataString(QStringLiteral("desc"), 0), QStringLiteral("kerb"));
    int length = 0;
    const char* bytesRead = read.GetXDataBlob(QStringLiteral("bearingvars"), 0, length);
    EXPECT_EQ(QByteArray(bytesRead, length), QByteArray(blob, 4));
  }
}

TEST_F(DrawObjectRecord, SizesAndLongNames) {
  TestLine empty;
  empty.SetLayer(0);  // no name of its own
  const int names = 1 + int(empty.GetLayerName().size()) + 1 + int(empty.GetLineTypeName().size());
  // After the two names come the vertex count, a reserved integer and the extended-data flag. The
  // flag is what version 3 lacks, hence its 4 bytes less.
  EXPECT_EQ(RecordOf(empty, 4).size(), 4 + 4 + 4 + 4 + 8 + 4 + 4 + names + 4 + 4 + 4);
  EXPECT_EQ(RecordOf(empty, 3).size(), RecordOf(empty, 4).size() - 4);

  m_context.Layers().SetLayerName(9, QString(300, QLatin1Char('L')));
  TestLine longName;
  longName.SetLayer(9);
  const QByteArray bytes = RecordOf(longName, 4);
  // The names start at byte 32: four integers, a double and two more integers make 16 + 8 + 8. A
  // length of 255 or more is written as ff and then two bytes; 2c01 is 0x012c, or 300.
  EXPECT_EQ(bytes.mid(32, 3), QByteArray::fromHex("ff2c01"));
}

TEST_F(DrawObjectRecord, AnyNonZeroFlagMeansExtendedData) {
  TestLine line;
  QByteArray bytes = RecordOf(line, 4);
  bytes.chop(4);
  // The flag becomes 7 and is followed by one value of kind 3, an integer named XBL and equal to
  // 1. A reader that compared the flag with 1 would miss it.
  bytes += QByteArray::fromHex("07000000") + QByteArray::fromHex("01000000" "03000000" "0358424c" "01000000");
  TestLine read;
  read.SetFileVersion(4);
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetXDataInt(QStringLiteral("xbl"), 0, false), 1);
}

TEST_F(DrawObjectRecord, ComponentWithoutColourStoresLinetype99BeforeVersion4) {
  TestComponent component;
  component.SetColor(kColorByLayer);
  component.SetLineType(1);
  const QByteArray v3 = RecordOf(component, 3);
  // Offsets 4 and 12 hold the colour and the linetype, and 63 is hexadecimal for 99. The entity's
  // own linetype 1 gives way to the 99 and is not in the record, which is why the copy read back
  // below ends up with 0.
  EXPECT_EQ(v3.mid(4, 4), QByteArray::fromHex("99999999"));
  EXPECT_EQ(v3.mid(12, 4), QByteArray::fromHex("63000000"));
  EXPECT_EQ(RecordOf(component, 4).mid(12, 4), QByteArray::fromHex("01000000"));

  TestComponent read;
  read.SetFileVersion(3);
  LoadBytes(v3, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetLineType(), 99);  // still answered as for an old file
  read.SetFileVersion(11);
  EXPECT_EQ(read.GetLineType(), 0);
  EXPECT_EQ(read.GetColor(), kColorByLayer);

  // Any other linetype from an old file: the placement loses its own colour.
  TestComponent coloured;
  coloured.SetColor(RGB(0, 0, 255));
  coloured.SetLineType(1);
  TestComponent readColoured;
  readColoured.SetFileVersion(3);
  LoadBytes(RecordOf(coloured, 3), [&](CArchive& ar) { readColoured.Serialize(ar); });
  readColoured.SetFileVersion(11);
  EXPECT_EQ(readColoured.GetColor(), kColorByLayer);
  EXPECT_EQ(readColoured.GetLineType(), 1);
}

TEST_F(DrawObjectRecord, NaNVertexIsReadAsStored) {
  TestLine line;
  line.AddVertex(CFPoint(std::nan(""), 1.0));
  TestLine read;
  read.SetFileVersion(4);
  LoadBytes(RecordOf(line, 4), [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_TRUE(read.HasNaNVertex());
}

TEST_F(DrawObjectRecord, EveryTruncationFails) {
  TestLine line;
  FillSample(line);
  const QByteArray bytes = RecordOf(line, 4);
  // The lengths run from no bytes at all to one byte short, so a cut falls in every field, the
  // extended value included; no shorter record may pass as a complete one.
  for (qsizetype n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    TestLine read;
    read.SetFileVersion(4);
    EXPECT_THROW(LoadBytes(bytes.left(n), [&](CArchive& ar) { read.Serialize(ar); }), CException);
  }
}

TEST_F(DrawObjectRecord, DamagedCountsFailBeforeAllocating) {
  TestLine line;
  const QByteArray bytes = RecordOf(line, 4);
  // The line has no vertices and no extended data, so the record ends in three 4-byte integers and
  // the count starts 12 bytes from the end.
  const qsizetype countAt = bytes.size() - 12;  // vertex count, reserved, flag
  struct Case {
    const char* what;
    QByteArray count;
  };
  // As little-endian signed integers these are -1 and 2147483647.
  const Case cases[] = {
      {"negative vertex count", QByteArray::fromHex("ffffffff")},
      {"huge vertex count", QByteArray::fromHex("ffffff7f")},
  };
  for (const Case& c : cases) {
    for (const bool sequential : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (sequential ? " (sequential)" : ""));
      QByteArray damaged = bytes;
      damaged.replace(countAt, 4, c.count);
      TestLine read;
      read.SetFileVersion(4);
      QBuffer buffer;
      buffer.setData(damaged);
      buffer.open(QIODevice::ReadOnly);
      // A sequential device cannot tell in advance how many bytes are still to come, so the count
      // cannot be checked against the rest of the input; the reader has to fail there as well
      // without relying on it.
      SequentialBuffer stream(damaged);
      QIODevice& device = sequential ? static_cast<QIODevice&>(stream) : buffer;
      EXPECT_THROW(LoadFrom(device, [&](CArchive& ar) { read.Serialize(ar); }), CException);
      // The reader may reserve room for at most 4096 vertices on the word of the count alone; here
      // not even one vertex follows it.
      EXPECT_LE(read.Vertices().capacity(), 4096u);
    }
  }
  // An unknown extended-data kind ends the record in order.
  QByteArray badKind = bytes;
  badKind.chop(4);
  badKind += QByteArray::fromHex("01000000" "01000000" "09000000");
  TestLine read;
  read.SetFileVersion(4);
  EXPECT_THROW(LoadBytes(badKind, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

// A record in its common form is read straight from its bytes into what
// Serialize makes of it; any other form is left to Serialize, the object untouched.
TEST_F(DrawObjectRecord, PlainRecordsReadFromTheirBytesAsSerializeReadsThem) {
  // The sample without its colour from the layer, which is extended data.
  TestLine plain;
  plain.SetLayer(3);
  plain.SetColor(RGB(255, 0, 0));
  plain.SetWidth(2);
  plain.SetLineType(1);
  plain.SetStoredValue(0.25);
  plain.SetStoredInt(7);
  plain.SetRecordVersion(5);
  plain.AddVertex(CFPoint(1.0, 2.0));
  plain.AddVertex(CFPoint(3.5, -4.0));
  plain.AddVertex(CFPoint(-1e9, 1.0 / 3.0));
  TestLine withXData;
  FillSample(withXData);
  m_context.Layers().SetLayerName(9, QString(300, QLatin1Char('L')));
  TestLine longName;
  longName.SetLayer(9);
  TestLine noVertices;
  noVertices.SetLayer(3);
  const QByteArray v11 = RecordOf(plain, 11);
  // Behind the count come three vertices of 16 bytes and two 4-byte integers. Raising the count to
  // 4 makes the record too short for it without changing its size.
  const qsizetype countAt = v11.size() - 8 - 3 * 16 - 4;
  struct Case {
    const char* name;
    int version;
    QByteArray bytes;
    bool plain;
  };
  const Case cases[] = {
      {"version 11", 11, v11, true},
      {"version 4", 4, RecordOf(plain, 4), true},
      {"version 3, without the extended-data flag", 3, RecordOf(plain, 3), true},
      {"no vertices", 11, RecordOf(noVertices, 11), true},
      {"extended data", 4, RecordOf(withXData, 4), false},
      {"a layer name of 255 bytes or more", 4, RecordOf(longName, 4), false},
      {"a byte more than the record", 11, v11 + QByteArray(1, '\0'), false},
      {"a byte short", 11, v11.chopped(1), false},
      {"a vertex count too large", 11, QByteArray(v11).replace(countAt, 4, QByteArray::fromHex("04000000")), false},
      {"a negative vertex count", 11, QByteArray(v11).replace(countAt, 4, QByteArray::fromHex("ffffffff")), false},
      {"a version 3 record read as version 4", 4, RecordOf(plain, 3), false},
      {"empty", 11, QByteArray(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLine untouched;
    untouched.SetFileVersion(c.version);
    TestLine read;
    read.SetFileVersion(c.version);
    ASSERT_EQ(read.ReadPlainBaseRecord(c.bytes), c.plain);
    if (!c.plain) {
      // A refused record must leave no partial result, so the entity is compared with a twin that
      // was given the same file version and never read anything.
      EXPECT_EQ(RecordOf(read, 11), RecordOf(untouched, 11));
      continue;
    }
    TestLine serialized;
    serialized.SetFileVersion(c.version);
    LoadBytes(c.bytes, [&](CArchive& ar) { serialized.Serialize(ar); });
    EXPECT_EQ(RecordOf(read, c.version), c.bytes);
    // Writing both as version 11 compares the results of the two readers in one format, whatever
    // version the bytes had.
    EXPECT_EQ(RecordOf(read, 11), RecordOf(serialized, 11));
    EXPECT_EQ(read.GetLayerName(), serialized.GetLayerName());
    EXPECT_EQ(read.GetLineType(), serialized.GetLineType());
    EXPECT_EQ(read.GetLineTypeName(), serialized.GetLineTypeName());
    EXPECT_EQ(read.GetDocument(), &m_context.Document());
  }
  // Every truncation of a plain record is left to Serialize.
  for (qsizetype n = 0; n < v11.size(); ++n) {
    TestLine read;
    read.SetFileVersion(11);
    // The answer to a short record is false, not an exception as from Serialize, so a caller can
    // still hand the same bytes to Serialize.
    EXPECT_FALSE(read.ReadPlainBaseRecord(v11.left(n))) << n;
  }
}

}  // namespace
