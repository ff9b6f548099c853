// The group-code table that both the DXF reader and the writer follow: what
// the writer writes by a row, the reader takes back into the same member, and
// the codes the writer leaves out are still read.
#include "formats/database/DxfGroupCodes.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dxf_group_codes_test {

using namespace dxf;

// Every member a table row names away from a new entity's, each its own value.
Entity EveryRowMemberSet(EntityKind kind, const char* type) {
  Entity e;
  e.kind = kind;
  e.type = QString::fromLatin1(type);
  e.p0 = {1.5, 2.5, 3.5};
  e.p1 = {4.5, 5.5, 6.5};
  e.majorAxis = {7.5, 0.0, 0.0};
  e.radius = 8.5;
  e.startAngle = 0.25;
  e.endAngle = 0.75;
  e.ratio = 0.5;
  e.flags = 5;
  e.elevation = 9.5;
  e.constantWidth = 10.5;
  e.degree = 2;
  e.block = QStringLiteral("B");
  e.scale = {2.0, 3.0, 4.0};
  e.rotation = 30.0;
  e.text = QStringLiteral("contents \u00e9");
  e.tag = QStringLiteral("TAG");
  e.prompt = QStringLiteral("Prompt");
  e.style = QStringLiteral("ROMANS");
  e.height = 0.2;
  e.widthFactor = 0.8;
  e.oblique = 15.0;
  e.generation = 2;
  e.horizontalMode = 1;
  e.verticalMode = 3;
  e.attachment = 5;
  e.lineSpacing = 1.5;
  e.boxWidth = 11.5;
  e.point13 = {13.0, 0.5, 0.0};
  e.point14 = {14.0, 0.5, 0.0};
  e.point15 = {15.0, 0.5, 0.0};
  e.point16 = {16.0, 0.5, 0.0};
  if (kind == EntityKind::kCorners)
    e.vertices = {{{1.0, 2.0, 3.0}}, {{4.0, 5.0, 6.0}}, {{7.0, 8.0, 9.0}}, {{10.0, 11.0, 12.0}}};
  if (kind == EntityKind::kLwPolyline)
    e.vertices = {{{1.0, 2.0, 0.0}}, {{4.0, 5.0, 0.0}}};
  if (kind == EntityKind::kSpline) {
    e.controlPoints = {{0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {2.0, 0.0, 0.0}};
    e.knots = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
  }
  return e;
}

double Coordinate(const Point3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The member a row fills, as text, for comparing two entities.
std::string MemberOf(const GroupCodeRow& row, const Entity& e) {
  switch (row.value) {
  case GroupCodeRow::kCoordinate: return std::to_string(Coordinate(e.*row.point, row.axis));
  case GroupCodeRow::kVertexCoordinate:
    return size_t(row.index) < e.vertices.size() ? std::to_string(Coordinate(e.vertices[size_t(row.index)].point, row.axis))
                                                 : "none";
  case GroupCodeRow::kReal: return std::to_string(e.*row.real);
  case GroupCodeRow::kInteger: return std::to_string(e.*row.integer);
  case GroupCodeRow::kName:
  case GroupCodeRow::kText:
  case GroupCodeRow::kTextStyle: return (e.*row.name).toStdString();
  case GroupCodeRow::kContents: return e.text.toStdString();
  default: return {};
  }
}

bool FillsMember(const GroupCodeRow& row) {
  return row.value == GroupCodeRow::kCoordinate || row.value == GroupCodeRow::kVertexCoordinate ||
         row.value == GroupCodeRow::kReal || row.value == GroupCodeRow::kInteger || row.value == GroupCodeRow::kName ||
         row.value == GroupCodeRow::kText || row.value == GroupCodeRow::kTextStyle ||
         row.value == GroupCodeRow::kContents;
}

struct KindCase {
  EntityKind kind;
  const char* type;
  int flags = 5;  // a dimension's type in its low bits
};

const KindCase kKindCases[] = {
    {EntityKind::kLine, "LINE"},         {EntityKind::kPoint, "POINT"},
    {EntityKind::kCircle, "CIRCLE"},     {EntityKind::kArc, "ARC"},
    {EntityKind::kEllipse, "ELLIPSE"},   {EntityKind::kInsert, "INSERT"},
    {EntityKind::kText, "TEXT"},         {EntityKind::kAttributeDefinition, "ATTDEF"},
    {EntityKind::kMText, "MTEXT"},       {EntityKind::kLwPolyline, "LWPOLYLINE"},
    {EntityKind::kSpline, "SPLINE"},     {EntityKind::kCorners, "SOLID"},
    {EntityKind::kCorners, "TRACE"},     {EntityKind::kCorners, "3DFACE"},
    {EntityKind::kDimension, "DIMENSION", kDimensionRotated}, {EntityKind::kDimension, "DIMENSION", kDimensionAligned},
    {EntityKind::kDimension, "DIMENSION", 2}, {EntityKind::kDimension, "DIMENSION", 3},
    {EntityKind::kDimension, "DIMENSION", 4}, {EntityKind::kDimension, "DIMENSION", 5},
    {EntityKind::kDimension, "DIMENSION", 6},
};

TEST(DxfGroupCodes, WhatARowWritesTheReaderTakesBackIntoItsMember) {
  for (const KindCase& c : kKindCases)
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.flags) + (binary ? " binary" : " ASCII"));
      Database db;
      db.textStyles.push_back({QStringLiteral("ROMANS"), QStringLiteral("romans.shx"), {}});
      db.blocks.emplace_back().name = QStringLiteral("B");
      Entity written = EveryRowMemberSet(c.kind, c.type);
      written.flags = c.flags;
      db.entities.push_back(written);
      Database back;
      ASSERT_TRUE(ReadDxfData(WriteDxfData(db, {.version = Version::kR2018, .binary = binary}), back));
      ASSERT_EQ(back.entities.size(), 1u);
      const Entity& read = back.entities.front();
      EXPECT_EQ(read.type, written.type);
      int compared = 0;
      for (const GroupCodeRow& row : EntityCodeRows(c.kind)) {
        if (!FillsMember(row) || !IsRowWritten(row, written))
          continue;
        SCOPED_TRACE(row.code);
        EXPECT_EQ(MemberOf(row, read), MemberOf(row, written));
        ++compared;
      }
      EXPECT_GT(compared, 0);
    }
}

TEST(DxfGroupCodes, AKindFillsEachMemberFromOneCodeAndFindsEveryRowItReads) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.type);
    std::set<int> codes;
    for (const GroupCodeRow& row : EntityCodeRows(c.kind)) {
      if (!FillsMember(row))
        continue;
      EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " fills two members";
      EXPECT_EQ(FindEntityCodeRow(c.kind, row.code), &row);
    }
    // The kind's own codes are left to its own reading.
    for (const GroupCodeRow& row : EntityCodeRows(c.kind))
      if (row.value == GroupCodeRow::kOwnCode)
        EXPECT_EQ(FindEntityCodeRow(c.kind, row.code), nullptr) << row.code;
  }
}

std::string Tags(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// Codes the writer leaves out (and the reader's own ones) still arrive.
TEST(DxfGroupCodes, CodesNeverWrittenAreStillRead) {
  struct Case {
    const char* name;
    std::string file;
    void (*check)(const Entity&);
  };
  const Case cases[] = {
      {"text oblique and generation",
       Tags({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.5"}, {1, "first"}, {1, "second"}, {51, "12"}, {71, "4"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.text, QStringLiteral("second"));
         EXPECT_EQ(e.oblique, 12.0);
         EXPECT_EQ(e.generation, 4);
       }},
      {"text keeps an attribute's codes out",
       Tags({{0, "TEXT"}, {1, "t"}, {2, "TAG"}, {70, "3"}, {74, "2"}, {73, "1"}}),
       [](const Entity& e) {
         EXPECT_TRUE(e.tag.isEmpty());
         EXPECT_EQ(e.flags, 0);
         EXPECT_EQ(e.verticalMode, 1);
       }},
      {"multi-line text pieces, direction and fill flags",
       Tags({{0, "MTEXT"}, {3, "ab"}, {3, "cd"}, {1, "ef"}, {11, "0"}, {21, "1"}, {31, "0"}, {90, "3"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.text, QStringLiteral("abcdef"));
         EXPECT_EQ(e.p1.y, 1.0);
         EXPECT_EQ(e.flags, 3);
       }},
      {"light polyline header and vertices",
       Tags({{0, "LWPOLYLINE"}, {90, "2"}, {70, "1"}, {43, "0.5"}, {38, "7"}, {10, "1"}, {20, "2"}, {42, "0.5"},
             {10, "3"}, {20, "4"}}),
       [](const Entity& e) {
         EXPECT_TRUE(e.closed);
         EXPECT_EQ(e.constantWidth, 0.5);
         EXPECT_EQ(e.elevation, 7.0);
         ASSERT_EQ(e.vertices.size(), 2u);
         EXPECT_EQ(e.vertices[0].bulge, 0.5);
         EXPECT_EQ(e.vertices[1].point.y, 4.0);
       }},
      {"dimension style and an arc dimension's partial flag",
       Tags({{0, "ARC_DIMENSION"}, {3, "ISO-25"}, {70, "5"}, {100, "AcDbArcDimension"}, {70, "1"}, {40, "9"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.style, QStringLiteral("ISO-25"));
         EXPECT_EQ(e.flags, 5);
       }},
      {"solid corners in any order",
       Tags({{0, "SOLID"}, {13, "7"}, {10, "1"}, {23, "8"}, {20, "2"}, {70, "1"}}),
       [](const Entity& e) {
         ASSERT_EQ(e.vertices.size(), 4u);
         EXPECT_EQ(e.vertices[3].point.x, 7.0);
         EXPECT_EQ(e.vertices[3].point.y, 8.0);
         EXPECT_EQ(e.vertices[0].point.y, 2.0);
         EXPECT_EQ(e.flags, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    ASSERT_TRUE(ReadDxfData(QByteArrayView(c.file.data(), qsizetype(c.file.size())), db));
    ASSERT_EQ(db.entities.size(), 1u);
    c.check(db.entities.front());
  }
}

}  // namespace dxf_group_codes_test
