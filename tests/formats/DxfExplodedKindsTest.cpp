// The kinds the drawing-database kit would explode, drawn by the import as
// the kit draws them: construction lines and rays cut to the drawing's box,
// helices, multi-lines, meshes, multi-polygons, multi-leaders, feature
// control frames and dimensions whose picture block is missing.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace dxf_exploded_kinds_test {

// Each tag becomes two lines, the group code and then its value, so {0, "EOF"} turns into
// "0\nEOF\n". Nothing is checked or padded: the order and the values reach the reader just as the
// test spells them, which lets a test write damaged records too.
std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// The strings at namespace scope are built in the order they stand in, so this has to stay above
// kMultiLeaderFile, which appends it during its own initialisation.
const std::string kEof = Ascii({{0, "EOF"}});

// The view borrows the bytes of text without copying them and is given the length explicitly. Text
// must therefore live until the call returns, which a temporary passed by the caller does.
FileResult Read(const std::string& text, dxf::Database& db) {
  return dxf::ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
}

// One drawing's surroundings: the context, the layers and the database that Read fills and Convert
// draws from. Tests may also put entities straight into db, before or instead of reading a file.
// Members are built in the order declared and destroyed in reverse, so scope, which is handed
// context, has to be declared after it.
struct Fixture {
  Fixture() {
    // The body runs once all the members exist, so the linetype goes into the same manager that
    // Convert later hands to the import.
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;

  // The content is returned by value, while the layer table stays in the fixture. A test that
  // wants the layer name of a converted object has to ask f.layers, and so must keep the fixture
  // alive.
  ForeignDrawingContent Convert() {
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// Sets just the kind and the type name; every other field keeps its default until the test fills
// it in.
dxf::Entity Make(dxf::EntityKind kind, const char* type) {
  dxf::Entity entity;
  entity.kind = kind;
  entity.type = QLatin1String(type);
  return entity;
}

// Construction lines and rays are drawn as the part of them inside the
// drawing's box and a margin; a helix as its curve, with its heights.
TEST(DxfExplodedKinds, ConstructionLinesRaysAndHelicesArrive) {
  // The second RAY has no 11/21/31 tags, so its direction stays zero. The HELIX first gives a
  // degree 1 spline of two points, (1, 0, 0) and (1, 0, 4), and then repeats codes 10 to 30 under
  // AcDbHelix with another meaning.
  const std::string file =
      Ascii({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {30, "0"}, {9, "$EXTMAX"},
             {10, "10"}, {20, "10"}, {30, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "XLINE"},
             {100, "AcDbXline"}, {10, "5"}, {20, "5"}, {30, "0"}, {11, "0.7071067811865476"},
             {21, "0.7071067811865476"}, {31, "0"}, {0, "RAY"}, {10, "5"}, {20, "5"}, {30, "0"}, {11, "1"}, {21, "0"},
             {31, "0"}, {0, "RAY"}, {10, "5"}, {20, "5"}, {0, "HELIX"}, {100, "AcDbSpline"}, {70, "0"}, {71, "1"},
             {72, "4"}, {73, "2"}, {74, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {10, "1"}, {20, "0"},
             {30, "0"}, {10, "1"}, {20, "0"}, {30, "4"}, {100, "AcDbHelix"}, {90, "31"}, {91, "8"}, {10, "0"},
             {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "0"}, {32, "1"}, {40, "1"},
             {41, "3"}, {42, "1"}, {290, "1"}, {280, "1"}, {0, "ENDSEC"}}) +
      kEof;
  Fixture f;
  const FileResult read = Read(file, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // All four entities are read, the ray without a direction among them. It is dropped later, in
  // the conversion, which is why three objects are expected below. The assertion also guards the
  // index 3 that follows.
  ASSERT_EQ(f.db.entities.size(), 4u);
  EXPECT_EQ(f.db.entities[3].controlPoints.size(), 2u) << "the helix's own codes are not control points";
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 3);
  // Box 0..10 and a margin of 50.
  EXPECT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLine);
  // The widened box runs from 0 - 50 = -50 to 10 + 50 = 60 on both axes. A line through (5, 5) at
  // 45 degrees leaves it exactly at two corners, so x and y agree at each end.
  EXPECT_NEAR(content.objects[0]->Vertex(0).x, -50.0, 1e-9);
  EXPECT_NEAR(content.objects[0]->Vertex(0).y, -50.0, 1e-9);
  EXPECT_NEAR(content.objects[0]->Vertex(1).x, 60.0, 1e-9);
  EXPECT_NEAR(content.objects[0]->Vertex(1).y, 60.0, 1e-9);
  EXPECT_NEAR(content.objects[1]->Vertex(0).x, 5.0, 1e-9) << "a ray begins at its base";
  // The ray runs along +x at y = 5, so just its far end is cut, at the box's right side.
  EXPECT_NEAR(content.objects[1]->Vertex(1).x, 60.0, 1e-9);
  EXPECT_NEAR(content.objects[1]->Vertex(1).y, 5.0, 1e-9);
  EXPECT_EQ(content.objects[2]->GetTypeCode(), EntityType::kComplexCurve);
  Point3D top;
  // The last vertex is the end of the curve, which has to reach the second control point's height
  // of 4; a curve flattened to the plane would end at 0.
  content.objects[2]->Get3DVertex(top, content.objects[2]->GetVertexCount() - 1);
  EXPECT_NEAR(top.z, 4.0, 1e-9);
  EXPECT_NE(content.report.indexOf(QLatin1String("RAY (its direction is zero): Instances - 1")), -1)
      << content.report.toStdString();
}

// Multi-lines, polygon meshes and polyface meshes arrive as the lines their
// explode draws: each element at its offset, the grid, the shown face edges.
TEST(DxfExplodedKinds, MultiLinesAndMeshesArriveAsTheirLines) {
  // The multi-line has vertices at x = 0, 4 and 8, each with two elements at 0.5 and -0.5 along
  // the direction (0, 1). In the polyface mesh a face record holds vertex numbers counted from 1,
  // and a negative number hides the edge that starts there: 1, 2, -3 hides the edge from 3 back to
  // 1. The third face names vertex 9 of 4.
  const std::string file =
      Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MLINE"}, {2, "STANDARD"}, {40, "1"}, {70, "0"}, {71, "1"},
             {72, "3"}, {73, "2"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "0"}, {31, "0"}, {12, "1"},
             {22, "0"}, {32, "0"}, {13, "0"}, {23, "1"}, {33, "0"}, {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"},
             {74, "2"}, {41, "-0.5"}, {41, "0"}, {75, "0"}, {11, "4"}, {21, "0"}, {31, "0"}, {12, "1"}, {22, "0"},
             {32, "0"}, {13, "0"}, {23, "1"}, {33, "0"}, {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"}, {74, "2"},
             {41, "-0.5"}, {41, "0"}, {75, "0"}, {11, "8"}, {21, "0"}, {31, "0"}, {12, "1"}, {22, "0"}, {32, "0"},
             {13, "0"}, {23, "1"}, {33, "0"}, {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"}, {74, "2"}, {41, "-0.5"},
             {41, "0"}, {75, "0"},
             // A polygon mesh of 2 x 3 vertices.
             {0, "POLYLINE"}, {66, "1"}, {70, "16"}, {71, "2"}, {72, "3"}, {0, "VERTEX"}, {10, "0"}, {20, "0"},
             {30, "1"}, {70, "64"}, {0, "VERTEX"}, {10, "1"}, {20, "0"}, {30, "1"}, {70, "64"}, {0, "VERTEX"},
             {10, "2"}, {20, "0"}, {30, "1"}, {70, "64"}, {0, "VERTEX"}, {10, "0"}, {20, "1"}, {30, "2"}, {70, "64"},
             {0, "VERTEX"}, {10, "1"}, {20, "1"}, {30, "2"}, {70, "64"}, {0, "VERTEX"}, {10, "2"}, {20, "1"},
             {30, "2"}, {70, "64"}, {0, "SEQEND"},
             // A polyface mesh of 4 vertices and 2 faces, one edge hidden.
             {0, "POLYLINE"}, {66, "1"}, {70, "64"}, {71, "4"}, {72, "2"}, {0, "VERTEX"}, {10, "0"}, {20, "0"},
             {70, "192"}, {0, "VERTEX"}, {10, "1"}, {20, "0"}, {70, "192"}, {0, "VERTEX"}, {10, "1"}, {20, "1"},
             {70, "192"}, {0, "VERTEX"}, {10, "0"}, {20, "1"}, {70, "192"}, {0, "VERTEX"}, {70, "128"}, {71, "1"},
             {72, "2"}, {73, "-3"}, {0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "3"}, {73, "4"}, {0, "VERTEX"},
             {70, "128"}, {71, "1"}, {72, "9"}, {73, "2"}, {0, "SEQEND"}, {0, "ENDSEC"}}) +
      kEof;
  Fixture f;
  const FileResult read = Read(file, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(f.db.entities.size(), 3u);
  const ForeignDrawingContent content = f.Convert();
  std::vector<std::pair<CFPoint, CFPoint>> lines;
  for (const auto& object : content.objects) {
    // Since each object must be a line, lines and content.objects share their indices, which the
    // checks below depend on.
    ASSERT_EQ(object->GetTypeCode(), EntityType::kLine);
    lines.emplace_back(object->Vertex(0), object->Vertex(1));
  }
  // The multi-line gives 2 elements x 2 segments = 4. The 2 x 3 mesh gives 2 rows x 2 edges + 3
  // columns x 1 edge = 7. The polyface gives 2 shown edges from its first face and 3 from its
  // second, and none from the damaged third.
  ASSERT_EQ(lines.size(), 4u + 7u + 5u) << content.report.toStdString();
  // The multi-line's two elements, half a unit either side of its vertices.
  EXPECT_EQ(lines[0], std::make_pair(CFPoint(0.0, 0.5), CFPoint(4.0, 0.5)));
  // Index 3 is the second segment of the second element whether the lines come element by element
  // or segment by segment, so these two checks don't fix that order.
  EXPECT_EQ(lines[3], std::make_pair(CFPoint(4.0, -0.5), CFPoint(8.0, -0.5)));
  // The mesh keeps its heights.
  Point3D raised;
  // Object 4 is the mesh's first line, after the multi-line's four; it starts in the row at height
  // 1.
  content.objects[4]->Get3DVertex(raised, 0);
  EXPECT_EQ(raised.z, 1.0);
  // The polyface's hidden edge (3 to 1) is not drawn; its third face names a vertex it lacks.
  for (size_t i = 11; i < lines.size(); ++i)
    EXPECT_FALSE(lines[i].first == CFPoint(1.0, 1.0) && lines[i].second == CFPoint(0.0, 0.0)) << i;
  // The damaged face is reported under its own reason while the entity's other two faces are still
  // drawn.
  EXPECT_NE(content.report.indexOf(QLatin1String("POLYLINE (a face names a vertex it lacks): Instances - 1")), -1)
      << content.report.toStdString();
}

// A subdivision mesh arrives as the edges of its faces, each once; the codes
// of its proxy graphics before its subclass are not its vertices.
TEST(DxfExplodedKinds, SubdivisionMeshesArriveAsTheEdgesOfTheirFaces) {
  // Code 92 comes twice in the first mesh: 8 before its subclass, and 4, the vertex count, after
  // it. The face list has 8 entries, each face led by its size: 3, 0, 1, 2 and 3, 0, 2, 3. The
  // edge list after it reuses code 90 and must not run into the faces. The second mesh claims a
  // face of 2000000000 vertices with one entry left.
  const std::string file =
      Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MESH"}, {100, "AcDbEntity"}, {92, "8"}, {310, "0011"},
             {100, "AcDbSubDMesh"}, {71, "2"}, {72, "0"}, {91, "0"}, {92, "4"}, {10, "0"}, {20, "0"}, {30, "0"},
             {10, "1"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"}, {30, "2"}, {10, "0"}, {20, "1"}, {30, "0"},
             {93, "8"}, {90, "3"}, {90, "0"}, {90, "1"}, {90, "2"}, {90, "3"}, {90, "0"}, {90, "2"}, {90, "3"},
             {94, "1"}, {90, "0"}, {90, "2"}, {95, "0"}, {0, "MESH"}, {100, "AcDbSubDMesh"}, {92, "1"}, {10, "0"},
             {20, "0"}, {30, "0"}, {93, "2"}, {90, "2000000000"}, {90, "0"}, {0, "ENDSEC"}}) +
      kEof;
  Fixture f;
  const FileResult read = Read(file, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(f.db.entities.size(), 2u);
  EXPECT_EQ(f.db.entities[0].vertices.size(), 4u);
  const ForeignDrawingContent content = f.Convert();
  // The triangles 0-1-2 and 0-2-3 have 3 + 3 edges, and the edge between 0 and 2 counts once,
  // which leaves 5. The damaged mesh adds none.
  EXPECT_EQ(content.objects.GetSize(), 5) << "two triangles share one edge";
  Point3D raised;
  // The second edge runs from vertex 1 to vertex 2, and vertex 2 is the one raised to height 2.
  content.objects[1]->Get3DVertex(raised, 1);
  EXPECT_EQ(raised.z, 2.0);
  EXPECT_NE(content.report.indexOf(QLatin1String("MESH (its face list is damaged): Instances - 1")), -1)
      << content.report.toStdString();
}

// A feature control frame arrives as its text, a row a line.
TEST(DxfExplodedKinds, FeatureControlFramesArriveAsTheirText) {
  // In the value, %%v parts the cells and ^J ends a row. A group such as {\Fgdt;j} switches the
  // font for one letter, and just that letter is kept, so the first row reads "j | 0.5 | A".
  const std::string file = Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TOLERANCE"}, {3, "STANDARD"}, {10, "2"},
                                  {20, "3"}, {30, "0"}, {1, "{\\Fgdt;j}%%v0.5%%vA^J{\\Fgdt;u}%%v0.1"}, {11, "1"},
                                  {21, "0"}, {31, "0"}, {0, "ENDSEC"}}) +
                           kEof;
  Fixture f;
  const FileResult read = Read(file, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  const ForeignDrawingContent content = f.Convert();
  QStringList texts;
  // Objects that are not text are passed over, so this test makes no demand on what else the frame
  // draws.
  for (const auto& object : content.objects)
    if (const auto* text = dynamic_cast<const CTextLine*>(object.get()))
      texts.append(text->GetText());
  EXPECT_EQ(texts, (QStringList{QStringLiteral("j | 0.5 | A"), QStringLiteral("u | 0.1")})) << content.report.toStdString();
}

// A multi-leader with its leader line, landing and dogleg, and its text.
const std::string kMultiLeaderFile =
    Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MULTILEADER"}, {100, "AcDbEntity"}, {8, "Notes"},
           {100, "AcDbMLeader"}, {270, "2"}, {300, "CONTEXT_DATA{"}, {40, "1"}, {10, "16"}, {20, "14"}, {30, "0"},
           {41, "0.5"}, {290, "1"}, {304, "NOTE"}, {12, "17"}, {22, "14.5"}, {32, "0"}, {302, "LEADER{"},
           {290, "1"}, {10, "16"}, {20, "14"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {90, "0"}, {40, "0.5"},
           {304, "LEADER_LINE{"}, {10, "10"}, {20, "10"}, {30, "0"}, {10, "12"}, {20, "13"}, {30, "0"}, {91, "0"},
           {305, "}"}, {271, "0"}, {303, "}"}, {272, "9"}, {301, "}"}, {340, "D8"}, {90, "279552"}, {10, "1"},
           {20, "1"}, {30, "1"}, {0, "ENDSEC"}}) +
    kEof;

// A multi-leader arrives as its leader line, landing and dogleg, and its text.
TEST(DxfExplodedKinds, MultiLeadersArriveAsTheirLinesAndText) {
  Fixture f;
  const FileResult read = Read(kMultiLeaderFile, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  const ForeignDrawingContent content = f.Convert();
  std::vector<std::pair<CFPoint, CFPoint>> lines;
  QStringList texts;
  for (const auto& object : content.objects) {
    if (object->GetTypeCode() == EntityType::kLine)
      lines.emplace_back(object->Vertex(0), object->Vertex(1));
    if (const auto* text = dynamic_cast<const CTextLine*>(object.get()))
      texts.append(text->GetText());
  }
  // The leader line's own points give the first segment. The second joins its last point to the
  // landing at (16, 14), and the dogleg goes on from there along (1, 0) for 0.5, to (16.5, 14).
  // The 10/20/30 tags after the context's closing brace must not add a point.
  const std::vector<std::pair<CFPoint, CFPoint>> expected{
      {{10.0, 10.0}, {12.0, 13.0}}, {{12.0, 13.0}, {16.0, 14.0}}, {{16.0, 14.0}, {16.5, 14.0}}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(texts, QStringList{QStringLiteral("NOTE")});
  // The layer comes from code 8 in the entity's common part, ahead of the multi-leader's own data.
  EXPECT_EQ(f.layers.LayerName(content.objects[0]->GetLayer()), QStringLiteral("Notes"));
}

// What a kind became where it is drawn as other objects is named in the
// report, as a gradient drawn as a fill is: a wipeout hides nothing here,
// a multi-leader has no arrowheads. One that draws nothing is named as such.
TEST(DxfExplodedKinds, WipeoutsAndMultiLeadersAreNamedForWhatTheyBecame) {
  Fixture f;
  const FileResult read = Read(kMultiLeaderFile, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // Three variants of one wipeout: without clip vertices, with a triangle of them, and with a
  // single vertex, from which no outline can be made.
  dxf::Entity wipeout = Make(dxf::EntityKind::kImage, "WIPEOUT");
  wipeout.p1 = {1.0, 0.0, 0.0};
  wipeout.majorAxis = {0.0, 1.0, 0.0};
  wipeout.scale = {10.0, 5.0, 0.0};
  dxf::Entity clipped = wipeout;
  clipped.vertices = {{{0.0, 0.0, 0.0}}, {{9.0, 0.0, 0.0}}, {{4.0, 4.0, 0.0}}};
  dxf::Entity nothing = wipeout;
  nothing.vertices = {{{0.0, 0.0, 0.0}}};
  // They are appended behind the multi-leader that was read, so one conversion has to report both
  // kinds.
  f.db.entities.insert(f.db.entities.end(), {wipeout, clipped, nothing});
  const ForeignDrawingContent content = f.Convert();
  // The leader's three lines and its text, and the two outlines.
  EXPECT_EQ(content.objects.GetSize(), 6);
  // The whole section is compared, with its heading, line ends and the blank line that closes it,
  // so a further kind listed there would fail the test. The wipeout that draws nothing is left out
  // of the count of 2 and has its own entry.
  const QString drawnAs = QStringLiteral(
      "The following objects were drawn as other objects:\r\n"
      "MULTILEADER (as its text and its leader's lines, without arrowheads): Instances - 1\r\n"
      "WIPEOUT (as its outline, without hiding what lies under it): Instances - 2\r\n\r\n");
  EXPECT_TRUE(content.report.contains(drawnAs)) << content.report.toStdString();
  EXPECT_TRUE(content.report.contains(QLatin1String("WIPEOUT (nothing of it could be drawn): Instances - 1")))
      << content.report.toStdString();
}

// A multi-polygon arrives as its outline and, when solid, its fill.
TEST(DxfExplodedKinds, MultiPolygonsArriveAsTheirOutlineAndFill) {
  // The path is the triangle (0, 0), (4, 0), (4, 3), given without repeating its first point. The
  // earlier 10/20/30 and the later 11/21 are not part of it.
  const auto polygon = [](const char* solid, const char* pattern) {
    return Ascii({{0, "MPOLYGON"}, {100, "AcDbMPolygon"},
                  {70, "1"},       {10, "0"},
                  {20, "0"},       {30, "0"},
                  {2, pattern},    {71, solid},
                  {91, "1"},       {92, "2"},
                  {72, "0"},       {73, "1"},
                  {93, "3"},       {10, "0"},
                  {20, "0"},       {10, "4"},
                  {20, "0"},       {10, "4"},
                  {20, "3"},       {76, "1"},
                  {63, "5"},       {11, "0"},
                  {21, "0"},       {99, "0"}});
  };
  // Without a fill, other programs keep "SOLID" as the pattern's name.
  const std::pair<const char*, const char*> cases[] = {{"1", ""}, {"0", ""}, {"1", "SOLID"}, {"0", "SOLID"}};
  for (const auto& [solid, pattern] : cases) {
    SCOPED_TRACE(std::string(solid) + " " + pattern);
    const std::string file =
        Ascii({{0, "SECTION"}, {2, "ENTITIES"}}) + polygon(solid, pattern) + Ascii({{0, "ENDSEC"}}) + kEof;
    // A new fixture for each case keeps the entities of one from being counted in the next.
    Fixture f;
    const FileResult read = Read(file, f.db);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    const ForeignDrawingContent content = f.Convert();
    int lines = 0;
    int fills = 0;
    for (const auto& object : content.objects) {
      lines += object->GetTypeCode() == EntityType::kLine ? 1 : 0;
      if (object->GetTypeCode() == EntityType::kFill) {
        ++fills;
        // Half of 4 x 3 is 6, so the fill covers exactly the triangle.
        EXPECT_NEAR(object->GetArea(), 6.0, 1e-9);
      }
    }
    // Three lines mean that the outline is closed by the import, from (4, 3) back to (0, 0).
    EXPECT_EQ(lines, 3) << content.report.toStdString();
    // The solid flag alone decides on the fill; the pattern name "SOLID" with the flag at 0 must
    // neither draw one nor be reported as a pattern that was not found.
    EXPECT_EQ(fills, solid[0] == '1' ? 1 : 0) << content.report.toStdString();
    EXPECT_EQ(content.report.indexOf(QLatin1String("pattern was not found")), -1) << content.report.toStdString();
  }
}

// Dimensions whose picture block is missing are drawn from their definition
// points: lines, the arc of an angle, and the measurement or their own text.
TEST(DxfExplodedKinds, DimensionsWithoutTheirPictureAreDrawnFromTheirPoints) {
  Fixture f;
  dxf::DimStyleRecord standard;
  standard.name = QStringLiteral("STANDARD");
  // Gives lengths two decimals, as in "R5.00"; the angles below are still expected as a plain 90.
  standard.decimals = 2;
  f.db.dimStyles.push_back(standard);
  // No block is ever added to this database, so the name "*D_GONE" finds nothing and the import
  // has to fall back on the points. The low part of flags selects the kind of dimension, and
  // larger bits such as 64 are added to it.
  const auto dimension = [](int type) {
    dxf::Entity d = Make(dxf::EntityKind::kDimension, "DIMENSION");
    d.flags = type;
    d.block = QStringLiteral("*D_GONE");
    return d;
  };
  // From the centre (0, 0) to (3, 4) is 5, hence "R5.00".
  dxf::Entity radius = dimension(4);
  radius.p0 = {0.0, 0.0, 0.0};
  radius.point15 = {3.0, 4.0, 0.0};
  radius.p1 = {1.5, 2.0, 0.0};
  dxf::Entity diameter = dimension(3);
  diameter.p0 = {-5.0, 0.0, 0.0};
  diameter.point15 = {5.0, 0.0, 0.0};
  // The "<>" stands for the measurement, so the result is the diameter sign, 10.00 and then the
  // text's own " TYP".
  diameter.text = QStringLiteral("<> TYP");
  // With 64 set the ordinate is measured along x: 4.5 - 1.0 = 3.50. Along y it would be 2.0 - 1.0
  // = 1.00, so the two can't be confused.
  dxf::Entity ordinate = dimension(6 | 64);
  ordinate.p0 = {1.0, 1.0, 0.0};
  ordinate.point13 = {4.5, 2.0, 0.0};
  ordinate.point14 = {4.5, 6.0, 0.0};
  // The corner is point15, the arms go through point13 and point14, and p0 sets how far out the
  // arc lies: hypot(2, 2), about 2.83.
  dxf::Entity angle = dimension(5);
  angle.point15 = {0.0, 0.0, 0.0};
  angle.point13 = {1.0, 0.0, 0.0};
  angle.point14 = {0.0, 1.0, 0.0};
  angle.p0 = {2.0, 2.0, 0.0};
  // An angle between two lines, with no corner given. One lies on the x axis from 1 to 2, the
  // other on the y axis from 1 to 2; they meet at the origin only when extended. The arc goes
  // through point16, at a distance of hypot(3, 3).
  dxf::Entity lines = dimension(2);
  lines.point13 = {1.0, 0.0, 0.0};
  lines.point14 = {2.0, 0.0, 0.0};
  lines.p0 = {0.0, 1.0, 0.0};
  lines.point15 = {0.0, 2.0, 0.0};
  lines.point16 = {-3.0, 3.0, 0.0};
  // Copied after angle is filled in, so it has the same corner, arms and radius and differs in its
  // type name and flags. Its text is a length: 2.828 x pi / 2 = 4.44.
  dxf::Entity arc = angle;
  arc.type = QStringLiteral("ARC_DIMENSION");
  arc.flags = 5 | 32;
  // The order matters: the texts are compared as a list, and the arcs are told apart by their
  // position.
  f.db.entities = {radius, diameter, ordinate, angle, lines, arc};
  const ForeignDrawingContent content = f.Convert();
  QStringList texts;
  int arcs = 0;
  for (const auto& object : content.objects) {
    if (const auto* text = dynamic_cast<const CTextLine*>(object.get()))
      texts.append(text->GetText());
    if (object->GetTypeCode() == EntityType::kArc) {
      ++arcs;
      // The arcs share the origin as their centre, so the distance of a vertex from it is the
      // radius. The count has already been raised here, so 2 means the dimension between two
      // lines, whose radius hypot(3, 3) is 1.5 times hypot(2, 2).
      EXPECT_NEAR(std::hypot(object->Vertex(1).x, object->Vertex(1).y), std::hypot(2.0, 2.0) * (arcs == 2 ? 1.5 : 1.0),
                  1e-9);
    }
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("R5.00"), QString::fromUtf8("\u230010.00 TYP"), QStringLiteral("3.50"),
                                QString::fromUtf8("90\u00b0"), QString::fromUtf8("90\u00b0"),
                                QStringLiteral("4.44")}))
      << "an arc's dimension measures the length of its arc";
  // One arc for each of the two angles and one for the arc length; the radius, diameter and
  // ordinate draw none.
  EXPECT_EQ(arcs, 3);
  // The search also matches inside "ARC_DIMENSION: Instances", so neither type may be listed in
  // the report that way.
  EXPECT_EQ(content.report.indexOf(QLatin1String("DIMENSION: Instances")), -1) << content.report.toStdString();
}

}  // namespace dxf_exploded_kinds_test
