// The DXF reader: what it reads from ASCII and binary files, and a table of
// damaged and hostile inputs that must fail with the reader's own message
// and leave the database empty.
#include "formats/database/DxfReader.h"

#include "formats/database/DxfTagReader.h"
#include "formats/database/DxfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dxf_reader_test {

using namespace dxf;

// ASCII DXF text from tag pairs written one a line.
std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

const std::string kEntitiesStart = Ascii({{0, "SECTION"}, {2, "ENTITIES"}});
const std::string kEnd = Ascii({{0, "ENDSEC"}, {0, "EOF"}});

// The size is passed along with the pointer because the binary inputs hold zero bytes, and a
// length found by looking for a terminator would cut them short. The view only borrows the text,
// which outlives the call.
FileResult Read(const std::string& text, Database& db) {
  return ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
}

TEST(DxfReader, ReadsTablesAndEntitiesOfAnAsciiFile) {
  // The values are picked for their spelling as much as their meaning: a leading comment tag, a
  // signed colour, "1e3" and "+4" as reals, and extended data after group 1001 that must not
  // disturb the polyline before it.
  const std::string text =
      Ascii({{999, "a comment"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$CLAYER"},
             {8, "Walls"}, {9, "$PDMODE"}, {70, "3"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
             {2, "LTYPE"}, {70, "1"}, {0, "LTYPE"}, {2, "DASHED"}, {3, "__ __"}, {73, "2"}, {40, "0.75"},
             {49, "0.5"}, {74, "0"}, {49, "-0.25"}, {74, "0"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"},
             {0, "LAYER"}, {2, "Walls"}, {70, "1"}, {62, "-3"}, {6, "DASHED"}, {370, "50"}, {0, "ENDTAB"},
             {0, "ENDSEC"}}) +
      kEntitiesStart +
      Ascii({{0, "LINE"}, {8, "Walls"}, {62, "1"}, {10, "1.5"}, {20, "-2"}, {30, "0"}, {11, "1e3"}, {21, "+4"},
             {31, "0"}, {0, "LWPOLYLINE"}, {90, "2"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "0.5"}, {40, "0.1"},
             {10, "4"}, {20, "0"}, {1001, "APP"}, {1040, "3.0"}, {0, "POLYLINE"}, {66, "1"}, {70, "8"},
             {0, "VERTEX"}, {10, "1"}, {20, "2"}, {30, "3"}, {0, "VERTEX"}, {70, "16"}, {10, "9"}, {20, "9"},
             {0, "SEQEND"}, {0, "TEXT"}, {1, "hello"}}) +
      kEnd;
  Database db;
  const FileResult result = Read(text, db);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_EQ(db.header.version, QStringLiteral("AC1015"));
  EXPECT_EQ(db.header.currentLayer, QStringLiteral("Walls"));
  EXPECT_EQ(db.header.pointMode, 3);
  ASSERT_EQ(db.linetypes.size(), 1u);
  // Each group 49 adds one dash, with its sign kept. The 74 groups between them add none, so the
  // two dashes match the 73 count.
  EXPECT_EQ(db.linetypes[0].dashes, (std::vector<double>{0.5, -0.25}));
  ASSERT_EQ(db.layers.size(), 1u);
  // One colour group carries two facts: -3 means the layer is off and its colour is 3, so the sign
  // must not survive into color. Frozen comes from bit 1 of group 70 instead.
  EXPECT_TRUE(db.layers[0].off);
  EXPECT_TRUE(db.layers[0].frozen);
  EXPECT_EQ(db.layers[0].color, 3);
  EXPECT_EQ(db.layers[0].lineweight, 50);
  // LINE, LWPOLYLINE, POLYLINE and TEXT make four. The VERTEX records and SEQEND are folded into
  // their polyline and must not count as entities.
  ASSERT_EQ(db.entities.size(), 4u);
  const Entity& line = db.entities[0];
  EXPECT_EQ(line.kind, EntityKind::kLine);
  EXPECT_EQ(line.props.layer, QStringLiteral("Walls"));
  EXPECT_EQ(line.props.color, 1);
  EXPECT_EQ(line.p0.x, 1.5);
  EXPECT_EQ(line.p0.y, -2.0);
  EXPECT_EQ(line.p1.x, 1000.0);
  EXPECT_EQ(line.p1.y, 4.0);
  const Entity& lw = db.entities[1];
  // Each group 10 starts a new vertex, and the bulge and width groups that follow belong to the
  // vertex last started. Here 42 and 40 come before the second 10, so they land on vertex 0.
  ASSERT_EQ(lw.vertices.size(), 2u);
  EXPECT_TRUE(lw.closed);
  EXPECT_EQ(lw.vertices[0].bulge, 0.5);
  EXPECT_EQ(lw.vertices[0].startWidth, 0.1);
  const Entity& polyline = db.entities[2];
  EXPECT_EQ(polyline.kind, EntityKind::kPolyline);
  // The first VERTEX at (1, 2, 3) is kept; the second, at (9, 9), has flag 16 and is dropped.
  ASSERT_EQ(polyline.vertices.size(), 1u) << "the spline frame point is not a vertex";
  EXPECT_EQ(polyline.vertices[0].point.z, 3.0);
  EXPECT_EQ(db.entities[3].kind, EntityKind::kText);
  EXPECT_EQ(db.entities[3].type, QStringLiteral("TEXT"));
}

TEST(DxfReader, BinaryAndAsciiFormsOfOneDatabaseReadTheSame) {
  Database source;
  source.layers.push_back({QStringLiteral("Walls"), 5});
  Entity arc;
  arc.kind = EntityKind::kArc;
  arc.props.layer = QStringLiteral("Walls");
  // One third has no finite decimal or binary form, so any rounding by the ASCII writer would show
  // up in the exact comparison below.
  arc.p0 = {1.0 / 3.0, -2.5, 0.0};
  arc.radius = 0.1;
  // The arc runs through zero, from 350 to 10 degrees. The start must come back as 350, not as -10
  // or swapped with the end.
  arc.startAngle = 350.0;
  arc.endAngle = 10.0;
  source.entities.push_back(arc);
  for (const Version version : {Version::kR12, Version::kR2000, Version::kR2010, Version::kR2018}) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(VersionText(version)) + (binary ? " binary" : " ASCII"));
      const QByteArray data = WriteDxfData(source, {version, binary});
      // Comparing with the flag checks both directions: a binary file must begin with the sentinel
      // and an ASCII file must not. ReadDxfData is given no format, so it has to tell the two
      // apart from the data itself.
      EXPECT_EQ(data.startsWith(QByteArray(kBinarySentinel.data(), qsizetype(kBinarySentinel.size()))), binary);
      Database db;
      const FileResult result = ReadDxfData(data, db);
      ASSERT_TRUE(result) << result.ErrorText().toStdString();
      EXPECT_EQ(db.header.version, QLatin1String(VersionText(version)));
      ASSERT_EQ(db.entities.size(), 1u);
      EXPECT_EQ(db.entities[0].p0.x, 1.0 / 3.0) << "reals are written to round-trip exactly";
      EXPECT_EQ(db.entities[0].startAngle, 350.0);
      // The layer was stored as "Walls", so finding it as "walls" shows that the lookup ignores
      // case.
      ASSERT_NE(db.FindLayer(QStringLiteral("walls")), nullptr);
      EXPECT_EQ(db.FindLayer(QStringLiteral("Walls"))->color, 5);
    }
  }
}

// Counts past the 16-bit signed range: a spline of 40,000 control points
// (its counts are 16-bit groups) and a light polyline of 40,000 vertices (a
// 32-bit group) come back whole in ASCII and binary.
TEST(DxfReader, CountsAbove32767ComeBackWhole) {
  // Read as a signed 16-bit number, 40,000 would turn into -25,536. It still fits the unsigned
  // range up to 65,535, as does the knot count of 40,004.
  constexpr int kCount = 40000;
  Database source;
  Entity spline;
  spline.kind = EntityKind::kSpline;
  spline.degree = 3;
  for (int i = 0; i < kCount; ++i)
    spline.controlPoints.push_back({double(i), double(i % 7), 0.0});
  // A spline needs control points + degree + 1 knots, here 40,004. The clamp repeats the end
  // values: i = 0 to 3 give 0, i = 4 gives 1, and i = 40,000 to 40,003 all give 39,997, so the
  // knots never decrease.
  for (int i = 0; i < kCount + spline.degree + 1; ++i)
    spline.knots.push_back(double(std::clamp(i - spline.degree, 0, kCount - spline.degree)));
  source.entities.push_back(spline);
  Entity polyline;
  polyline.kind = EntityKind::kLwPolyline;
  for (int i = 0; i < kCount; ++i)
    polyline.vertices.emplace_back().point = {double(i), 1.0, 0.0};
  source.entities.push_back(polyline);
  // R12 is left out because that format has neither SPLINE nor LWPOLYLINE entities.
  for (const Version version : {Version::kR2000, Version::kR2018}) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(VersionText(version)) + (binary ? " binary" : " ASCII"));
      Database db;
      const FileResult result = ReadDxfData(WriteDxfData(source, {version, binary}), db);
      ASSERT_TRUE(result) << result.ErrorText().toStdString();
      ASSERT_EQ(db.entities.size(), 2u);
      EXPECT_EQ(db.entities[0].controlPoints.size(), size_t(kCount));
      EXPECT_EQ(db.entities[0].knots.size(), size_t(kCount + 4));
      // The last point is checked as well as the count, since a list of the right length could
      // still hold shifted or repeated values.
      EXPECT_EQ(db.entities[0].controlPoints.back().x, double(kCount - 1));
      EXPECT_EQ(db.entities[1].vertices.size(), size_t(kCount));
    }
  }
  // A 16-bit group holding 40,000 in ASCII reads as 40,000.
  Database db;
  // The spline announces 40,000 control points and supplies none, so the read has to fail. The
  // error text then reveals how the count was read: it must quote 40000, not a negative number.
  const std::string text = Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SPLINE"}, {8, "0"}, {71, "1"},
                                  {73, "40000"}, {0, "ENDSEC"}, {0, "EOF"}});
  const FileResult refused = Read(text, db);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.ErrorText().contains(QStringLiteral("40000 control points"))) << refused.ErrorText().toStdString();
}

// The name becomes part of the test's name, so it must be unique and use only letters and digits.
// The text is a std::string rather than a pointer so that binary inputs keep their zero bytes.
struct DamagedCase {
  const char* name;
  std::string text;
  const char* message;  // a part of the error text
};

std::string WithEntities(const std::string& entities) {
  return kEntitiesStart + entities + kEnd;
}

// The caller supplies whole BLOCK to ENDBLK runs. An empty ENTITIES section follows because a file
// without one is refused for that reason, which would hide the error under test.
std::string Blocks(const std::string& blocks) {
  return Ascii({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks + Ascii({{0, "ENDSEC"}}) + WithEntities("");
}

// A binary R2000 file of one line whose handle is the given bytes.
std::string BinaryLineWithHandle(const std::string& handle) {
  using namespace std::string_literals;
  // Group codes are two bytes, low byte first, and texts end with a zero byte; the first zero
  // after the handle is its terminator. The s suffix keeps the embedded zeros, where a plain
  // literal would end at the first one.
  return std::string(kBinarySentinel) + "\0\0SECTION\0\x02\0ENTITIES\0\0\0LINE\0\x05\0"s + handle +
         "\0\0\0ENDSEC\0\0\0EOF\0"s;
}

// A handle line as a corpus sheet had it: a run of 4 KB of 0xFF bytes inside the digits.
const std::string kHandleWithARun = "1A" + std::string(4096, '\xFF') + "2B";

// The length is given by hand because the literal starts with a zero byte. Its 23 bytes stop right
// after group code 10, before any of the coordinate's bytes, so the count must change whenever the
// literal does.
const std::string kBinaryTruncated = std::string(kBinarySentinel) + std::string("\0\0SECTION\0\x02\0ENTITIES\0\x0a\0", 23);

class DxfReaderDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DxfReaderDamaged, FailsWithItsMessageAndLoadsNothing) {
  const DamagedCase& c = GetParam();
  Database db;
  const FileResult result = Read(c.text, db);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.ErrorText().contains(QLatin1String(c.message))) << result.ErrorText().toStdString();
  EXPECT_TRUE(result.ErrorText().startsWith(QLatin1String("The DXF file is damaged"))) << result.ErrorText().toStdString();
  // Some inputs break only after good records, as TableWithoutEnd does after layer A. Nothing read
  // before the failure may reach the caller's database.
  EXPECT_TRUE(db.entities.empty());
  EXPECT_TRUE(db.layers.empty());
  EXPECT_TRUE(db.blocks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DxfReaderDamaged,
    ::testing::Values(
        DamagedCase{"Empty", "", "end-of-file mark"},
        DamagedCase{"NotDxf", "hello world\n", "should hold a group code"},
        DamagedCase{"NoEntitiesSection", Ascii({{0, "EOF"}}), "no ENTITIES section"},
        DamagedCase{"UnterminatedSection", kEntitiesStart + Ascii({{0, "LINE"}, {10, "1"}}), "ends inside"},
        DamagedCase{"NoEndOfFile", kEntitiesStart + Ascii({{0, "ENDSEC"}}), "end-of-file mark"},
        DamagedCase{"GroupCodeOutOfRange", WithEntities(Ascii({{0, "LINE"}, {5000, "1"}})), "group code"},
        DamagedCase{"CodeWithoutValue", kEntitiesStart + "0\nLINE\n10\n", "ends after the group code"},
        DamagedCase{"RealNotANumber", WithEntities(Ascii({{0, "LINE"}, {10, "1.5x"}})), "not a number"},
        DamagedCase{"RealNotFinite", WithEntities(Ascii({{0, "LINE"}, {10, "nan"}})), "finite"},
        DamagedCase{"IntegerNotANumber", WithEntities(Ascii({{0, "LINE"}, {62, "red"}})), "whole number"},
        DamagedCase{"TagOutsideRecord", Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {10, "1"}}) + kEnd,
                    "where a record"},
        DamagedCase{"HugeVertexCount",
                    WithEntities(Ascii({{0, "LWPOLYLINE"}, {90, "2000000000"}, {10, "0"}, {20, "0"}})),
                    "says it has 2000000000 vertices"},
        DamagedCase{"NegativeKnotCount", WithEntities(Ascii({{0, "SPLINE"}, {72, "-5"}, {40, "0"}})), "knots"},
        DamagedCase{"HugeDashCount",
                    Ascii({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {2, "X"},
                           {73, "99999999"}, {0, "ENDTAB"}, {0, "ENDSEC"}}) +
                        WithEntities(""),
                    "dashes"},
        DamagedCase{"CoordinateBeforeItsPoint", WithEntities(Ascii({{0, "SPLINE"}, {20, "1"}})), "comes before"},
        DamagedCase{"PolylineWithoutSeqend", WithEntities(Ascii({{0, "POLYLINE"}, {0, "LINE"}})), "no SEQEND"},
        DamagedCase{"VertexOnItsOwn", WithEntities(Ascii({{0, "VERTEX"}})), "outside"},
        DamagedCase{"TableWithoutEnd",
                    Ascii({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"},
                           {0, "ENDSEC"}}),
                    "no end"},
        DamagedCase{"BlockPlacesItself",
                    Blocks(Ascii({{0, "BLOCK"}, {2, "A"}, {0, "INSERT"}, {2, "B"}, {0, "ENDBLK"}, {0, "BLOCK"},
                                  {2, "B"}, {0, "INSERT"}, {2, "a"}, {0, "ENDBLK"}})),
                    "places itself"},
        DamagedCase{"BlockWithoutName", Blocks(Ascii({{0, "BLOCK"}, {0, "ENDBLK"}})), "no name"},
        DamagedCase{"BinaryTruncated", kBinaryTruncated, "ends inside"},
        DamagedCase{"BinaryStringWithoutEnd", std::string(kBinarySentinel) + std::string("\0\0SECTION", 9),
                    "ends inside the text"},
        // A handle that reads as another would part objects from their owners without a word.
        DamagedCase{"HandleWithARunOfFF", WithEntities(Ascii({{0, "LINE"}, {5, kHandleWithARun.c_str()}})),
                    "The handle of group code 5 at line 8 is not a hexadecimal number of at most 16 digits."},
        DamagedCase{"HandleOf17Digits", WithEntities(Ascii({{0, "LINE"}, {5, "1F"}, {330, "10000000000000000"}})),
                    "The handle of group code 330 at line 10 is not a hexadecimal number of at most 16 digits."},
        DamagedCase{"PointerNotHexadecimal", WithEntities(Ascii({{0, "LINE"}, {340, "1G"}})),
                    "group code 340 at line 8 is not a hexadecimal number"},
        DamagedCase{"ExtendedHandleNotHexadecimal",
                    WithEntities(Ascii({{0, "LINE"}, {1001, "APP"}, {1005, "1A 2B"}})), "group code 1005 at line 10"},
        DamagedCase{"BinaryHandleWithARunOfFF", BinaryLineWithHandle(kHandleWithARun),
                    "The handle of group code 5 at byte "}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A handle of up to 16 hexadecimal digits, in either case and with blanks
// around it, reads as itself: a layer's handle finds the layer a viewport
// freezes, whatever spelling and padding the two lines give it.
TEST(DxfReader, HandlesOfUpToSixteenDigitsReadWithoutTheirBlanks) {
  for (const char* handle : {"FFFFFFFFFFFFFFFF", "  2a\t", "0"}) {
    SCOPED_TRACE(handle);
    // The same handle text is written as the layer's own handle and as the viewport's group 331.
    // The viewport's group 330 adds a padded pointer, which must be accepted too.
    const std::string text =
        Ascii({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, handle},
               {2, "Walls"}, {0, "ENDTAB"}, {0, "ENDSEC"}}) +
        WithEntities(Ascii({{0, "VIEWPORT"}, {5, "1F"}, {330, "  1F  "}, {10, "5"}, {20, "4"}, {40, "10"},
                            {41, "8"}, {69, "2"}, {331, handle}}));
    Database db;
    const FileResult result = Read(text, db);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    ASSERT_EQ(db.layers.size(), 1u);
    ASSERT_EQ(db.entities.size(), 1u);
    ASSERT_TRUE(db.entities[0].viewport);
    // The frozen layers are held by name, so this passes only if the handle was resolved to the
    // layer read earlier from TABLES.
    EXPECT_EQ(db.entities[0].viewport->frozenLayers, QStringList{QStringLiteral("Walls")});
  }
}

TEST(DxfReader, ADeepChainOfBlocksIsWalkedWithoutRecursion) {
  // Deep enough that a recursive walk would exhaust the stack.
  constexpr int kDepth = 200000;
  std::string blocks = Ascii({{0, "SECTION"}, {2, "BLOCKS"}});
  for (int i = 0; i < kDepth; ++i) {
    const std::string name = "B" + std::to_string(i);
    const std::string next = "B" + std::to_string(i + 1);
    // Block B0 places B1, B1 places B2, and so on. The last one, B199999, places B200000, which is
    // never defined; the reader accepts that, and the chain has no loop to refuse.
    blocks += Ascii({{0, "BLOCK"}, {2, name.c_str()}, {0, "INSERT"}, {2, next.c_str()}, {0, "ENDBLK"}});
  }
  blocks += Ascii({{0, "ENDSEC"}});
  Database db;
  const FileResult result = Read(blocks + WithEntities(""), db);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  // The count is exactly the number of blocks defined: the missing B200000 is not added as an
  // empty block.
  EXPECT_EQ(db.blocks.size(), size_t(kDepth));
}

}  // namespace dxf_reader_test
