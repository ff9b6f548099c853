// The group-code table that both the DXF reader and the writer follow: what
// the writer writes by a row, the reader takes back into the same member, and
// the codes the writer leaves out are still read.
#include "formats/database/DxfGroupCodes.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

namespace dxf_group_codes_test {

using namespace dxf;

// Every member a table row names away from a new entity's, each its own value.
Entity EveryRowMemberSet(EntityKind kind, const char* type) {
  // Starts from a new entity's defaults, so a member not set here keeps its default, and a row
  // that fills it would be compared against that default.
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
  // A fallback for callers that do not care: the round-trip test replaces it with the flags of its
  // KindCase, and the R12 test sets 1 and then 9 on its polylines.
  e.flags = 5;
  e.elevation = 9.5;
  e.constantWidth = 10.5;
  e.degree = 2;
  // The block and the style are references by name, so a database that holds this entity should
  // define a block "B" and a style "ROMANS", as the round-trip test does before it writes.
  e.block = QStringLiteral("B");
  e.scale = {2.0, 3.0, 4.0};
  e.rotation = 30.0;
  // The accented letter is outside ASCII, so the comparison also covers how text is encoded on
  // writing and decoded on reading.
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
  // The counts must agree with degree 2 set above: 3 control points + 2 + 1 = 6 knots. Changing
  // the degree or the points means changing the knots too.
  if (kind == EntityKind::kSpline) {
    e.controlPoints = {{0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {2.0, 0.0, 0.0}};
    e.knots = {0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
  }
  e.pattern = QStringLiteral("ANSI31");
  e.patternAngle = 45.0;
  e.patternScale = 2.5;
  if (kind == EntityKind::kLeader)
    e.vertices = {{{1.0, 2.0, 3.0}}, {{4.0, 5.0, 6.0}}};
  // An image uses members that mean something else for other kinds, so the general values above
  // are overwritten: ratio becomes the fade, scale the size, and text the file name.
  if (kind == EntityKind::kImage) {
    e.ratio = 40.0;  // the fade, a whole percentage
    e.scale = {640.0, 480.0, 1.0};
    e.text = QStringLiteral("picture.png");
  }
  if (kind == EntityKind::kOle)
    e.binary = QByteArray("frame data");
  if (kind == EntityKind::kViewport) {
    auto v = std::make_shared<ViewportData>();
    v->center = {1.0, 2.0, 0.0};
    v->width = 30.0;
    v->height = 20.0;
    v->id = 3;
    v->status = 2;
    v->viewCenter = {5.0, 6.0, 0.0};
    v->viewTarget = {7.0, 8.0, 9.0};
    // Already of unit length (0.36 + 0.64 = 1), so it has the same value whether or not a
    // direction is normalized on the way.
    v->viewDirection = {0.0, 0.6, 0.8};
    v->viewHeight = 12.0;
    v->twist = 10.0;
    v->flags = 0x10000;
    // The view data is held by pointer: it stays null for the other kinds, and copies of this
    // entity share the one object.
    e.viewport = v;
  }
  if (kind == EntityKind::kPolyline) {
    // The first vertex has its own bulge 0.5, start width 0.25 and end width 0.75. The second has
    // only its point, so the R12 test can see what a vertex gets when it gives no width.
    e.vertices = {{{1.0, 2.0, 3.0}, 0.5, 0.25, 0.75}, {{4.0, 5.0, 6.0}}};
    // Goes with the polyline flags the tests use, 1 and 9, which both have the closing bit 1 set.
    e.closed = true;
  }
  return e;
}

// Axis 0 is x and 1 is y; whatever else is passed gives z.
double Coordinate(const Point3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The member a row fills, as text, for comparing two entities (or two
// vertices of theirs, for the rows of a VERTEX).
std::string MemberOf(const GroupCodeRow& row, const Entity& e, const PolylineVertex* vertex = nullptr) {
  // Null for entities that are not viewports; the view rows below then give "none" instead of
  // following the pointer.
  const ViewportData* view = e.viewport.get();
  // The row's value kind decides which of its member pointers is meaningful, so each case must use
  // only the pointer that belongs to its kind.
  switch (row.value) {
  case GroupCodeRow::kFlag: return (e.*row.flag) ? "yes" : "no";
  case GroupCodeRow::kSwitch:
  // The closed state lives in its own member beside the integer, so both go into the text: flags 1
  // on a closed entity gives "1 closed", and losing either one shows as a difference.
  case GroupCodeRow::kClosingFlags: return std::to_string(e.*row.integer) + (e.closed ? " closed" : "");
  // std::to_string prints six decimals, so reals compare equal when they agree to that precision,
  // not bit for bit.
  case GroupCodeRow::kPercent: return std::to_string(e.*row.real);
  case GroupCodeRow::kDimensionStyle: return (e.*row.name).toStdString();
  // These rows belong to a single vertex, so the caller has to pass one; without it both sides
  // read "none".
  case GroupCodeRow::kVertexPoint: return vertex ? std::to_string(Coordinate(vertex->point, row.axis)) : "none";
  case GroupCodeRow::kVertexReal: return vertex ? std::to_string(vertex->*row.vertexReal) : "none";
  case GroupCodeRow::kViewCoordinate: return view ? std::to_string(Coordinate(view->*row.viewPoint, row.axis)) : "none";
  case GroupCodeRow::kViewReal: return view ? std::to_string(view->*row.viewReal) : "none";
  case GroupCodeRow::kViewInteger:
  case GroupCodeRow::kViewBits: return view ? std::to_string(view->*row.viewInteger) : "none";
  case GroupCodeRow::kPropertyName: return (e.props.*row.propertyName).toStdString();
  case GroupCodeRow::kPropertyInteger:
  case GroupCodeRow::kColorNumber:
  case GroupCodeRow::kTrueColor: return std::to_string(e.props.*row.propertyInteger);
  case GroupCodeRow::kPropertyReal: return std::to_string(e.props.*row.propertyReal);
  case GroupCodeRow::kPropertyFlag: return (e.props.*row.propertyFlag) ? "yes" : "no";
  case GroupCodeRow::kPropertyPoint: return std::to_string(Coordinate(e.props.*row.propertyPoint, row.axis));
  case GroupCodeRow::kCoordinate: return std::to_string(Coordinate(e.*row.point, row.axis));
  case GroupCodeRow::kVertexCoordinate:
    // The row's index picks the corner. An entity with too few vertices gives "none", which
    // differs from the written number and so fails the comparison without reading past the end.
    return size_t(row.index) < e.vertices.size() ? std::to_string(Coordinate(e.vertices[size_t(row.index)].point, row.axis))
                                                 : "none";
  case GroupCodeRow::kReal: return std::to_string(e.*row.real);
  case GroupCodeRow::kInteger: return std::to_string(e.*row.integer);
  case GroupCodeRow::kName:
  case GroupCodeRow::kText:
  case GroupCodeRow::kTextStyle: return (e.*row.name).toStdString();
  case GroupCodeRow::kContents: return e.text.toStdString();
  // A value kind with no case gives an empty string for both entities, which always compares
  // equal. A new kind that fills a member therefore needs its own case here, or its rows are not
  // really compared.
  default: return {};
  }
}

// The rows the reader fills a member from: not the markers, fixed values,
// the kinds' own codes or the rows only written.
bool FillsMember(const GroupCodeRow& row) {
  switch (row.value) {
  case GroupCodeRow::kSubclass:
  case GroupCodeRow::kExtrusion:
  case GroupCodeRow::kExtrusionAlways:
  case GroupCodeRow::kAttributesFollow:
  case GroupCodeRow::kOwnCode:
  case GroupCodeRow::kFixedReal:
  case GroupCodeRow::kFixedInteger:
  case GroupCodeRow::kFixedText: return false;
  // For the remaining kinds the row's own read mark decides, which is how a row that is written
  // but not read drops out.
  default: return row.read;
  }
}

struct KindCase {
  EntityKind kind;
  const char* type;
  // The flags matter because they can decide which rows are written for an entity, so one kind is
  // listed several times with different flags. A polyline's 9 is 8 for three-dimensional plus 1
  // for closed.
  int flags = 5;  // a dimension's type in its low bits; a polyline's 8 three-dimensional
  // Separates the two HATCH cases, a pattern fill and a solid one.
  bool solid = false;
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
    {EntityKind::kHatch, "HATCH"},       {EntityKind::kHatch, "HATCH", 0, true},
    {EntityKind::kImage, "IMAGE"},       {EntityKind::kLeader, "LEADER", 1},
    {EntityKind::kLeader, "LEADER", 0},  {EntityKind::kOle, "OLE2FRAME"},
    {EntityKind::kViewport, "VIEWPORT"}, {EntityKind::kPolyline, "POLYLINE", 1},
    {EntityKind::kPolyline, "POLYLINE", 9},
};

// The entity read back: model space, or the paper space a viewport stands in.
const Entity* ReadBack(const Database& db) {
  // Exactly one entity is expected. None, or more than one, falls through to null, which the
  // callers assert on. The pointer refers into db, so db must outlive its use.
  if (db.entities.size() == 1)
    return &db.entities.front();
  // Taken only when model space is empty and there is a single layout with a single entity, so an
  // entity that arrived in both places is not accepted.
  if (db.entities.empty() && db.layouts.size() == 1 && db.layouts.front().entities.size() == 1)
    return &db.layouts.front().entities.front();
  return nullptr;
}

// Each case is written and read back once as ASCII and once as binary. The table itself then says
// what to compare: every row that fills a member and was written for this entity.
TEST(DxfGroupCodes, WhatARowWritesTheReaderTakesBackIntoItsMember) {
  for (const KindCase& c : kKindCases)
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.flags) + (binary ? " binary" : " ASCII"));
      Database db;
      // The text style, the block and the dimension style are defined under the names the entity
      // carries, so the file contains what the entity refers to.
      db.textStyles.push_back({QStringLiteral("ROMANS"), QStringLiteral("romans.shx"), {}});
      db.blocks.emplace_back().name = QStringLiteral("B");
      db.dimStyles.emplace_back().name = QStringLiteral("ROMANS");
      Entity written = EveryRowMemberSet(c.kind, c.type);
      written.flags = c.flags;
      written.solid = c.solid;
      // A viewport stands in paper space, so it comes back inside a layout, which is the second
      // place ReadBack looks.
      written.props.paperSpace = c.kind == EntityKind::kViewport;
      // The properties from here on are moved away from a new entity's values so that their rows
      // are written; the count of at least seven below depends on it.
      written.props.layer = QStringLiteral("WALLS");
      written.props.linetype = QStringLiteral("DASHED");
      written.props.color = 3;
      written.props.trueColor = 0x123456;
      written.props.lineweight = 18;
      written.props.linetypeScale = 0.5;
      written.props.invisible = true;
      db.entities.push_back(written);
      Database back;
      // ASSERT leaves the whole test function, so a file that cannot be read ends the run at this
      // case; the trace above names it.
      ASSERT_TRUE(ReadDxfData(WriteDxfData(db, {.version = Version::kR2018, .binary = binary}), back));
      const Entity* found = ReadBack(back);
      ASSERT_NE(found, nullptr);
      const Entity& read = *found;
      EXPECT_EQ(read.type, written.type);
      // Counted so that the test cannot pass without comparing something, for instance if a kind's
      // table came back empty.
      int compared = 0;
      int properties = 0;
      for (const auto rows : {EntityCodeRows(c.kind), CodeRows(CodeRowSet::kProperties)})
        for (const GroupCodeRow& row : rows) {
          // The question is put to the written entity, not the one read back, so a value lost on
          // the way still has its row compared and fails.
          if (!FillsMember(row) || !IsRowWritten(row, written))
            continue;
          SCOPED_TRACE(row.code);
          EXPECT_EQ(MemberOf(row, read), MemberOf(row, written));
          // The two row sets are told apart by where their data starts, which relies on CodeRows
          // giving the same table on each call.
          ++(rows.data() == CodeRows(CodeRowSet::kProperties).data() ? properties : compared);
        }
      EXPECT_GT(compared, 0);
      // Two of the seven are colours, the number and the true colour: 1 + 1 + 2 + 1 + 1 + 1 = 7.
      EXPECT_GE(properties, 7);  // layer, linetype, colours, lineweight, linetype scale, invisible
      // A polyline's VERTEX records by their rows.
      if (c.kind == EntityKind::kPolyline) {
        // Must hold before the loop below, which indexes the read vertices by the position of the
        // written ones.
        ASSERT_EQ(read.vertices.size(), written.vertices.size());
      }
      // The kind is part of the loop condition, so for the other kinds the body does not run, even
      // when they have vertices.
      for (size_t i = 0; c.kind == EntityKind::kPolyline && i < written.vertices.size(); ++i)
        for (const GroupCodeRow& row : CodeRows(CodeRowSet::kVertex)) {
          // The vertex is passed as well, since whether a VERTEX row is written can depend on the
          // vertex and not just on its polyline.
          if (!FillsMember(row) || !IsRowWritten(row, written, &written.vertices[i]))
            continue;
          SCOPED_TRACE("vertex " + std::to_string(i) + " code " + std::to_string(row.code));
          EXPECT_EQ(MemberOf(row, read, &read.vertices[i]), MemberOf(row, written, &written.vertices[i]));
          ++compared;
        }
    }
}

TEST(DxfGroupCodes, AKindFillsEachMemberFromOneCodeAndFindsEveryRowItReads) {
  // Puts two lookups behind one call, by entity kind and by row set, so the same checks run over
  // both sorts of table.
  struct Table {
    std::string name;
    std::span<const GroupCodeRow> rows;
    std::function<const GroupCodeRow*(int)> find;
  };
  std::vector<Table> tables;
  // A kind with several cases adds its table once for each, such as DIMENSION seven times; this
  // only repeats the same check. The lambda copies the kind because it is called after this loop
  // has ended.
  for (const KindCase& c : kKindCases)
    tables.push_back({c.type, EntityCodeRows(c.kind), [kind = c.kind](int code) { return FindEntityCodeRow(kind, code); }});
  for (const auto& [name, set] : {std::pair{"VERTEX", CodeRowSet::kVertex}, {"properties", CodeRowSet::kProperties},
                                  {"MPOLYGON", CodeRowSet::kMPolygon},
                                  {"RAY", CodeRowSet::kRay}, {"TOLERANCE", CodeRowSet::kTolerance},
                                  {"MLINE", CodeRowSet::kMLine}})
    tables.push_back({name, CodeRows(set), [set = set](int code) { return FindCodeRow(set, code); }});
  for (const Table& table : tables) {
    SCOPED_TRACE(table.name);
    // Filled completely by the first loop before the second one asks it, because a code may have a
    // row that fills a member and another that does not.
    std::set<int> codes;
    for (const GroupCodeRow& row : table.rows) {
      if (!FillsMember(row))
        continue;
      // insert reports false in second when the code is already there, so two rows of one table
      // that both fill a member from the same code fail here.
      EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " fills two members";
      // Compares addresses: the lookup has to return this very row, not a copy or another row with
      // the same code, such as a marker.
      EXPECT_EQ(table.find(row.code), &row);
    }
    // The kind's own codes, its fixed values and what it only writes are
    // left to its own reading, unless another row of the code fills a member.
    for (const GroupCodeRow& row : table.rows)
      if (!FillsMember(row) && row.code < 1000 && !codes.contains(row.code)) {
        // Reached for codes below 1000 that no row fills a member from, a subclass marker's 100
        // for example. Codes from 1000 up belong to extended data and are not asked about.
        EXPECT_EQ(table.find(row.code), nullptr) << row.code;
      }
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
    // A plain function pointer, so the checks must be lambdas without captures.
    void (*check)(const Entity&);
  };
  const Case cases[] = {
      {"text oblique and generation",
       Tags({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.5"}, {1, "first"}, {1, "second"}, {51, "12"}, {71, "4"}}),
       [](const Entity& e) {
         // Code 1 comes twice and the later value replaces the earlier one; it is not appended.
         EXPECT_EQ(e.text, QStringLiteral("second"));
         EXPECT_EQ(e.oblique, 12.0);
         EXPECT_EQ(e.generation, 4);
       }},
      {"text keeps an attribute's codes out",
       Tags({{0, "TEXT"}, {1, "t"}, {2, "TAG"}, {70, "3"}, {74, "2"}, {73, "1"}}),
       [](const Entity& e) {
         EXPECT_TRUE(e.tag.isEmpty());
         EXPECT_EQ(e.flags, 0);
         // In a TEXT the vertical mode comes from 73, so the result is 1 and not the 2 given by
         // 74.
         EXPECT_EQ(e.verticalMode, 1);
       }},
      {"multi-line text pieces, direction and fill flags",
       Tags({{0, "MTEXT"}, {3, "ab"}, {3, "cd"}, {1, "ef"}, {11, "0"}, {21, "1"}, {31, "0"}, {90, "3"}}),
       [](const Entity& e) {
         // The pieces under code 3 come first and code 1 ends the text, joined in file order: "ab"
         // + "cd" + "ef".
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
         // Each code 10 starts a new vertex, so a 42 belongs to the vertex begun last, here the
         // first one.
         EXPECT_EQ(e.vertices[0].bulge, 0.5);
         EXPECT_EQ(e.vertices[1].point.y, 4.0);
       }},
      {"dimension style and an arc dimension's partial flag",
       Tags({{0, "ARC_DIMENSION"}, {3, "ISO-25"}, {70, "5"}, {100, "AcDbArcDimension"}, {70, "1"}, {40, "9"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.style, QStringLiteral("ISO-25"));
         // The second 70 comes after the AcDbArcDimension marker and must not replace the
         // dimension's type: the 5 stays, not 1.
         EXPECT_EQ(e.flags, 5);
       }},
      {"solid corners in any order",
       Tags({{0, "SOLID"}, {13, "7"}, {10, "1"}, {23, "8"}, {20, "2"}, {70, "1"}}),
       [](const Entity& e) {
         // All four corners exist although only two are given. The last digit of the code picks
         // the corner, so 13 and 23 fill index 3 even when they arrive before 10 and 20.
         ASSERT_EQ(e.vertices.size(), 4u);
         EXPECT_EQ(e.vertices[3].point.x, 7.0);
         EXPECT_EQ(e.vertices[3].point.y, 8.0);
         EXPECT_EQ(e.vertices[0].point.y, 2.0);
         EXPECT_EQ(e.flags, 1);
       }},
      {"properties: a colour without the sign of a layer turned off, a true colour's low 24 bits",
       Tags({{0, "LINE"}, {5, "1F"}, {8, "WALLS"}, {62, "-5"}, {420, "4278190335"}, {370, "-3"}, {67, "1"},
             {60, "1"}, {48, "2.5"}, {6, "DASHED"}, {210, "0"}, {220, "0"}, {230, "-1"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.props.layer, QStringLiteral("WALLS"));
         EXPECT_EQ(e.props.color, 5);
         // 4278190335 is 0xFF0000FF, and its low 24 bits are 0x0000FF. The number is larger than a
         // signed 32-bit integer holds, so it cannot be parsed as one.
         EXPECT_EQ(e.props.trueColor, 0xFF);
         EXPECT_EQ(e.props.lineweight, kLineweightDefault);
         EXPECT_TRUE(e.props.paperSpace);
         EXPECT_TRUE(e.props.invisible);
         EXPECT_EQ(e.props.linetypeScale, 2.5);
         EXPECT_EQ(e.props.linetype, QStringLiteral("DASHED"));
         EXPECT_EQ(e.props.extrusion.z, -1.0);
       }},
      {"a multi-polygon's fill is its 71, its 70 its version",
       Tags({{0, "MPOLYGON"}, {70, "0"}, {2, "BRICK"}, {71, "1"}, {52, "30"}, {41, "2"}, {450, "1"}, {91, "0"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.kind, EntityKind::kHatch);
         // Here 70 is 0 and 71 is 1, so a solid fill shows that 71 was used; the HATCH case below
         // has the same two values and expects the opposite.
         EXPECT_TRUE(e.solid);
         EXPECT_TRUE(e.gradient);
         EXPECT_EQ(e.pattern, QStringLiteral("BRICK"));
         EXPECT_EQ(e.patternAngle, 30.0);
         EXPECT_EQ(e.patternScale, 2.0);
       }},
      {"a hatch's 71 is its associativity, not its fill",
       Tags({{0, "HATCH"}, {2, "ANSI31"}, {70, "0"}, {71, "1"}, {30, "4"}, {91, "0"}}),
       [](const Entity& e) {
         EXPECT_FALSE(e.solid);
         EXPECT_EQ(e.p0.z, 4.0);
       }},
      {"feature control frame", Tags({{0, "TOLERANCE"}, {3, "ISO"}, {10, "1"}, {20, "2"}, {1, "%%v0.1"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.style, QStringLiteral("ISO"));
         EXPECT_EQ(e.p0.y, 2.0);
         EXPECT_EQ(e.p1.x, 1.0);  // no direction given: the x axis
         EXPECT_EQ(e.text, QStringLiteral("%%v0.1"));
       }},
      {"ray", Tags({{0, "RAY"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "0"}, {21, "1"}, {31, "0"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.p0.z, 3.0);
         EXPECT_EQ(e.p1.y, 1.0);
       }},
      {"multi-line elements and vertices",
       Tags({{0, "MLINE"}, {73, "3"}, {71, "2"}, {11, "1"}, {21, "2"}, {31, "0"}, {13, "0"}, {23, "1"}, {33, "0"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.columns, 3);
         // For an MLINE the closing bit is 2, unlike the 1 of the polylines.
         EXPECT_TRUE(e.closed);
         ASSERT_EQ(e.vertices.size(), 1u);
         EXPECT_EQ(e.vertices[0].point.y, 2.0);
         // 13, 23 and 33 go to fitPoints, apart from the vertices that 11, 21 and 31 fill.
         ASSERT_EQ(e.fitPoints.size(), 1u);
         EXPECT_EQ(e.fitPoints[0].y, 1.0);
       }},
      {"polyface: its counts and face records",
       Tags({{0, "POLYLINE"}, {66, "1"}, {70, "64"}, {71, "4"}, {72, "2"},
             {0, "VERTEX"}, {10, "1"}, {20, "2"}, {30, "3"}, {70, "192"},
             {0, "VERTEX"}, {10, "0"}, {20, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "-3"},
             {0, "SEQEND"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.rows, 4);
         EXPECT_EQ(e.columns, 2);
         EXPECT_EQ(e.flags, 64);
         // The first VERTEX has 192 = 128 + 64 and is a point of the mesh; the second has only 128
         // and is a face, so it adds no vertex.
         ASSERT_EQ(e.vertices.size(), 1u);
         EXPECT_EQ(e.vertices[0].point.z, 3.0);
         // A face's corner numbers are kept in knots, four to a face with their signs; the 74 that
         // is not given becomes 0.
         EXPECT_EQ(e.knots, (std::vector<double>{1.0, 2.0, -3.0, 0.0}));
       }},
      {"a 2D polyline's vertex takes its constant width unless it gives its own",
       Tags({{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {30, "2"}, {40, "0.5"}, {41, "0.9"},
             {0, "VERTEX"}, {10, "1"}, {20, "1"}, {41, "0.7"}, {42, "0.3"}, {0, "SEQEND"}}),
       [](const Entity& e) {
         EXPECT_TRUE(e.closed);
         EXPECT_EQ(e.elevation, 2.0);
         // The polyline's 40 gives the constant width, not its 41 of 0.9. The vertex below takes
         // 0.5 as its start width and keeps its own end width of 0.7.
         EXPECT_EQ(e.constantWidth, 0.5);
         ASSERT_EQ(e.vertices.size(), 1u);
         EXPECT_EQ(e.vertices[0].startWidth, 0.5);
         EXPECT_EQ(e.vertices[0].endWidth, 0.7);
         EXPECT_EQ(e.vertices[0].bulge, 0.3);
       }},
      {"a leader without its arrowhead, and its style",
       Tags({{0, "LEADER"}, {3, "ISO-25"}, {71, "0"}, {40, "9"}, {76, "2"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.flags, 0);
         EXPECT_EQ(e.style, QStringLiteral("ISO-25"));
         EXPECT_EQ(e.height, 0.0);  // written, not read
         EXPECT_EQ(e.vertices.size(), 2u);
       }},
      {"image fade and size", Tags({{0, "IMAGE"}, {13, "640"}, {23, "480"}, {283, "35"}, {70, "7"}}),
       [](const Entity& e) {
         EXPECT_EQ(e.ratio, 35.0);
         EXPECT_EQ(e.scale.y, 480.0);
         EXPECT_EQ(e.flags, 7);
       }},
      {"viewport view and flags",
       Tags({{0, "VIEWPORT"}, {10, "1"}, {40, "30"}, {41, "20"}, {68, "1"}, {69, "2"}, {12, "5"}, {22, "6"},
             {13, "99"}, {45, "12"}, {51, "10"}, {90, "65536"}}),
       [](const Entity& e) {
         ASSERT_NE(e.viewport, nullptr);
         const ViewportData& v = *e.viewport;
         EXPECT_EQ(v.center.x, 1.0);
         EXPECT_EQ(v.width, 30.0);
         EXPECT_EQ(v.id, 2);
         EXPECT_EQ(v.viewCenter.y, 6.0);
         EXPECT_EQ(v.viewHeight, 12.0);
         EXPECT_EQ(v.twist, 10.0);
         EXPECT_EQ(v.flags, 65536);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    // The view does not copy the text; it stays valid because the cases live until the test ends.
    ASSERT_TRUE(ReadDxfData(QByteArrayView(c.file.data(), qsizetype(c.file.size())), db));
    const Entity* read = ReadBack(db);
    ASSERT_NE(read, nullptr);
    // A failed ASSERT inside a check returns from that lambda only, so the following cases still
    // run.
    c.check(*read);
  }
}

// R12 has no subclass markers and keeps a viewport's view in extended data:
// the rows written from R2000 on stay out, and both forms read back alike.
TEST(DxfGroupCodes, R12LeavesOutTheRowsOfLaterVersions) {
  Database db;
  Entity viewport = EveryRowMemberSet(EntityKind::kViewport, "VIEWPORT");
  viewport.props.paperSpace = true;
  db.entities.push_back(viewport);
  Entity polyline = EveryRowMemberSet(EntityKind::kPolyline, "POLYLINE");
  polyline.flags = 1;
  db.entities.push_back(polyline);
  // The database already holds its own copy with flags 1, so the same variable can be changed and
  // added again as the three-dimensional one.
  polyline.flags = 9;
  db.entities.push_back(polyline);
  for (const Version version : {Version::kR12, Version::kR2000}) {
    SCOPED_TRACE(VersionText(version));
    // Binary is left at its default here; the text searches below need the ASCII form, where each
    // code stands on a line of its own.
    const QByteArray data = WriteDxfData(db, {.version = version});
    EXPECT_EQ(data.contains("AcDb"), version != Version::kR12);
    // The viewport's record up to its extended data.
    const qsizetype at = data.indexOf("VIEWPORT\n", data.indexOf("ENTITIES"));
    // indexOf gives -1 when nothing is found, and the cuts below would then start at a wrong
    // place.
    ASSERT_GT(at, 0);
    // The next record begins with code 0, which the writer pads to three columns, hence the two
    // spaces before the zero.
    const QByteArray record = data.mid(at, data.indexOf("\n  0\n", at) - at);
    const qsizetype extendedData = record.indexOf("1001\n");
    // Without extended data the whole record is kept. Otherwise it is cut off, so that only the
    // viewport's own codes are searched.
    const QByteArray ownCodes = extendedData < 0 ? record : record.left(extendedData);
    // The same padding gives a two-digit code one leading space. 45 is the view height and 12 the
    // x of the view centre, as the viewport case above reads them.
    EXPECT_EQ(ownCodes.contains("\n 45\n"), version != Version::kR12);
    EXPECT_EQ(ownCodes.contains("\n 12\n"), version != Version::kR12);
    Database back;
    ASSERT_TRUE(ReadDxfData(data, back));
    ASSERT_EQ(back.layouts.size(), 1u);
    ASSERT_EQ(back.layouts.front().entities.size(), 1u);
    const Entity& read = back.layouts.front().entities.front();
    ASSERT_NE(read.viewport, nullptr);
    EXPECT_EQ(read.viewport->center.y, 2.0);
    EXPECT_EQ(read.viewport->width, 30.0);
    EXPECT_EQ(read.viewport->viewHeight, 12.0);
    EXPECT_EQ(read.viewport->viewTarget.z, 9.0);
    EXPECT_EQ(read.viewport->twist, 10.0);
    // The polylines come back in the order they were added, so index 0 is the flat one and index 1
    // the three-dimensional one.
    ASSERT_EQ(back.entities.size(), 2u);
    const Entity& flat = back.entities[0];
    const Entity& threeD = back.entities[1];
    EXPECT_EQ(flat.flags, 1);
    EXPECT_EQ(threeD.flags, 9);
    ASSERT_EQ(flat.vertices.size(), 2u);
    ASSERT_EQ(threeD.vertices.size(), 2u);
    // A 2D polyline's vertices lie at its elevation, with their widths and bulges; a 3D one's keep their z.
    EXPECT_EQ(flat.vertices[0].point.z, polyline.elevation);
    EXPECT_EQ(flat.vertices[0].bulge, 0.5);
    EXPECT_EQ(flat.vertices[0].endWidth, 0.75);
    // The second vertex was written without widths of its own, so it comes back with the
    // polyline's constant width, 10.5.
    EXPECT_EQ(flat.vertices[1].startWidth, polyline.constantWidth);
    EXPECT_EQ(threeD.vertices[0].point.z, 3.0);
    // The entity had a bulge of 0.5 on this vertex, but for a three-dimensional polyline it does
    // not come back.
    EXPECT_EQ(threeD.vertices[0].bulge, 0.0);
  }
}

}  // namespace dxf_group_codes_test
