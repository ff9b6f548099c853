// The import's conversions from a drawing database built in the test: the
// layer, linetype, colour and lineweight rules, and the curve converters'
// edge cases (arc sweeps, circles facing down or tilted, splines, bulges,
// closed and exploded polylines, hidden points).
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FillBoundary.h"
#include "entities/LinetypeFileLine.h"
#include "components/xref/CXRef.h"
#include "formats/DWGImport.h"
#include "formats/DWGImportTables.h"
#include "formats/database/DxfReader.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dwg_import_test {

// Feeds drawing databases to the import and checks the objects, report, layer numbers and
// linetypes that come out. A test either fills the fixture's database by hand or reads it from a
// short DXF text, then converts it; the entry-point tests write small files to a temporary folder
// and go through the file functions instead. The fixture's layer table, linetype table and
// database outlive a conversion, so a second one in the same test meets what the first left
// behind. The drawing context is declared before the scope built on it, so it is ready when the
// scope starts and still there when the scope ends.
struct Fixture {
  Fixture() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;

  // Each call makes a new import context and new content, but hands over the same layer and
  // linetype tables. The name in.dxf is a label for the import here: the data comes from db, which
  // must be filled before the call.
  ForeignDrawingContent Convert(DWGImportOptions options = {}) {
    DWGImportContext import(db, layers, context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// The kind and the type name are set separately and must agree. The tests expect report lines to
// carry the type name, as in "ARC: Instances - 1".
dxf::Entity Make(dxf::EntityKind kind, const char* type) {
  dxf::Entity entity;
  entity.kind = kind;
  entity.type = QLatin1String(type);
  return entity;
}

// Angles are in degrees, counter-clockwise. The centre is given in the object frame that the
// extrusion defines, so the same (2, 1) lands at (-2, 1) in the drawing when the extrusion is (0,
// 0, -1).
dxf::Entity Arc(double start, double end, Point3D extrusion = {0.0, 0.0, 1.0}) {
  dxf::Entity arc = Make(dxf::EntityKind::kArc, "ARC");
  arc.p0 = {2.0, 1.0, 0.0};
  arc.radius = 2.0;
  arc.startAngle = start;
  arc.endAngle = end;
  arc.props.extrusion = extrusion;
  return arc;
}

// A bulge belongs to the segment that leaves its vertex, so the last vertex's bulge matters only
// when the polyline is closed. Its value is the tangent of a quarter of the arc's angle: 0 is
// straight, 1 a half circle.
dxf::Entity Polyline(std::vector<std::pair<CFPoint, double>> vertices, bool closed) {
  dxf::Entity polyline = Make(dxf::EntityKind::kLwPolyline, "LWPOLYLINE");
  for (const auto& [p, bulge] : vertices)
    polyline.vertices.push_back({{p.x, p.y, 0.0}, bulge});
  polyline.closed = closed;
  return polyline;
}

TEST(DWGImportRules, LineweightsLayerNumbersAndSpecialCodes) {
  // Pairs of stored lineweight and expected width. The negative codes -1 and -3 must give width 0,
  // just as weight 0 does, and must not be scaled like real weights.
  const std::pair<int, int> weights[] = {{0, 0}, {30, 1}, {35, 2}, {211, 14}, {-1, 0}, {-3, 0}, {300, 22}};
  for (const auto& [weight, width] : weights)
    EXPECT_EQ(DWGLineWeightToWidth(weight), width) << weight;
  // Starts at a value no layer has, so the check for 0 below proves that the call wrote its
  // result.
  int number = -1;
  EXPECT_TRUE(ParseLayerNumber(QStringLiteral("0"), number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(ParseLayerNumber(QStringLiteral("12"), number));
  EXPECT_EQ(number, 12);
  EXPECT_FALSE(ParseLayerNumber(QStringLiteral("5000"), number)) << "above the layer limit";
  // A refused number is still written to the output, so a caller has to go by the return value and
  // not by whether the variable changed.
  EXPECT_EQ(number, 5000);
  EXPECT_FALSE(ParseLayerNumber(QStringLiteral("00"), number)) << "number 0 only as \"0\"";
  EXPECT_FALSE(ParseLayerNumber(QStringLiteral("Walls"), number));
  // Everything up to the last bar goes, so a name nested two references deep loses both prefixes.
  EXPECT_EQ(StripXRefPrefix(QStringLiteral("Plan|Site|CONTINUOUS")), QStringLiteral("CONTINUOUS"));
  // The codes are matched by case: the small %%c becomes the diameter sign, while the capital %%C
  // stays as it is.
  EXPECT_EQ(ReplaceDWGSpecialCodes(QStringLiteral("%%c10 %%d %%p1 %%C")), QStringLiteral("\u230010 \u00B0 \u00B11 %%C"));
  // Factors lead to inches: one metre is 1 / 0.0254 = 39.37007874015748 inches. The comparison is
  // exact, so a rounded constant would fail.
  EXPECT_EQ(GetDWGUnitFactor(5), 39.37007874015748);
  EXPECT_EQ(GetDWGUnitName(6), QStringLiteral("INCH"));
}

TEST(DWGImportTables, LayersTakeTheirNumbersOrFreeOnesAndTheirVisibility) {
  Fixture f;
  // The order matters. The names 7 and 0 keep their own numbers; Walls, Frozen and 5000 then share
  // out the free ones in the order listed, which gives 1, 2 and 3, since 0 is taken.
  f.db.layers = {{QStringLiteral("Walls")}, {QStringLiteral("7")}, {QStringLiteral("0")},
                 {QStringLiteral("Frozen")}, {QStringLiteral("5000")}};
  f.db.layers[3].frozen = true;
  // The header names the current layer by its name, so the import has to carry it over to the
  // number that Walls was given, 1.
  f.db.header.currentLayer = QStringLiteral("Walls");
  f.Convert();
  EXPECT_EQ(f.layers.FindLayer(QStringLiteral("7")), 7);
  EXPECT_EQ(f.layers.FindLayer(QStringLiteral("Walls")), 1) << "the first unnamed number";
  const int frozen = f.layers.FindLayer(QStringLiteral("Frozen"));
  EXPECT_EQ(frozen, 2) << "the first unnamed number that is not current";
  EXPECT_FALSE(f.layers.IsDisplayed(frozen));
  EXPECT_EQ(f.layers.FindLayer(QStringLiteral("5000")), 3) << "out of range: a free number";
  EXPECT_EQ(f.layers.GetCurrentLayer(), 1);
}

TEST(DWGImportTables, ColoursByIndexTrueColourLayerAndBlock) {
  Fixture f;
  f.db.layers = {{QStringLiteral("L"), 5}};
  // Expected colours hold red in the lowest byte, while a true colour holds it in the highest:
  // 0x123456 comes out as 0x563412. The last case also has index 1, which shows that a true colour
  // goes before the index. Index 256 takes the layer's colour 5, blue, and is the one case that
  // reports byLayer; index 0 gives white.
  const struct {
    int color;
    std::int32_t trueColor;
    unsigned expected;
    bool byLayer;
  } cases[] = {{1, dxf::kNoTrueColor, 0x0000FFu, false},  {7, dxf::kNoTrueColor, 0xFFFFFFu, false},
               {0, dxf::kNoTrueColor, 0xFFFFFFu, false},  {256, dxf::kNoTrueColor, 0xFF0000u, true},
               {1, 0x123456, 0x563412u, false}};
  for (const auto& c : cases) {
    dxf::Entity entity = Make(dxf::EntityKind::kLine, "LINE");
    entity.props.layer = QStringLiteral("L");
    entity.props.color = c.color;
    entity.props.trueColor = c.trueColor;
    bool byLayer = false;
    EXPECT_EQ(GetDWGEntityColor(f.db, entity, byLayer), c.expected) << c.color;
    EXPECT_EQ(byLayer, c.byLayer) << c.color;
  }
}

TEST(DWGImportTables, ALinetypeTheProgramLacksIsMadeOnceAndFoundAgain) {
  Fixture f;
  // A positive length is a dash and a negative one a gap. The name carries a reference prefix,
  // which must not reach the linetype made from it.
  f.db.linetypes = {{QStringLiteral("Plan|DASHED9"), QString(), {0.7, -0.3}}};
  f.db.layers = {{QStringLiteral("L")}};
  // The linetype is set on the layer alone. The lines name none of their own, so finding it on the
  // converted objects also shows that they take it from their layer.
  f.db.layers[0].linetype = QStringLiteral("Plan|DASHED9");
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.props.layer = QStringLiteral("L");
  f.db.entities = {line, line};
  // Counted before the conversion, so the checks hold whatever number of linetypes the context
  // starts with.
  const int before = f.context.Linetypes().GetCount();
  ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 2);
  EXPECT_EQ(f.context.Linetypes().GetCount(), before + 1);
  const int made = content.objects[0]->GetLineType();
  // The prefix "Plan|" is gone and "AC-" is put in front of what remains.
  EXPECT_EQ(f.context.Linetypes().GetLinetypeName(made), QStringLiteral("AC-DASHED9"));
  // A second import finds it by its dashes.
  ForeignDrawingContent again = f.Convert();
  EXPECT_EQ(f.context.Linetypes().GetCount(), before + 1);
  EXPECT_EQ(again.objects[0]->GetLineType(), made);
}

TEST(DWGImportCurves, ArcSweepsAndFacingDownOrTilted) {
  Fixture f;
  // The first arc crosses 0 degrees: its sweep is 20 degrees, not -340. Averaging the two angles
  // would put the middle at 180 degrees, at (0, 1), instead of at (4, 1).
  f.db.entities = {Arc(350.0, 10.0), Arc(0.0, 90.0, {0.0, 0.0, -1.0}), Arc(0.0, 90.0, {0.0, 1.0, 0.0})};
  const ForeignDrawingContent content = f.Convert();
  // The third arc, whose plane is tilted, gives no object; it shows up in the report's count
  // instead.
  ASSERT_EQ(content.objects.GetSize(), 2);
  ExpectNearPoint(content.objects[0]->Vertex(1), CFPoint(4.0, 1.0), 1e-12, "350 to 10: the middle at 0");
  // Facing down the object frame mirrors x: the centre is at (-2, 1) and 0 degrees points left.
  ExpectNearPoint(content.objects[1]->Vertex(0), CFPoint(-4.0, 1.0), 1e-12);
  // The arc's end at 90 degrees is (2, 3) in the object frame, and mirroring x makes it (-2, 3).
  // Vertices 0, 1 and 2 are the start, the middle and the end.
  ExpectNearPoint(content.objects[1]->Vertex(2), CFPoint(-2.0, 3.0), 1e-12);
  EXPECT_TRUE(content.report.contains(
      QLatin1String("not (0,0,1) :\r\nARC: Instances - 1\r\n")))
      << content.report.toStdString();
}

// Angles a damaged or hostile file gives: each conversion ends, with a
// remainder of the same turn where the angle is finite; the turns are taken
// off the degrees, so that the remainder is exact (1e20 degrees are whole
// turns and 280 degrees).
TEST(DWGImportCurves, HugeAndInfiniteAnglesConvertWithoutHanging) {
  Fixture f;
  dxf::Entity ellipse = Make(dxf::EntityKind::kEllipse, "ELLIPSE");
  ellipse.majorAxis = {4.0, 0.0, 0.0};
  ellipse.ratio = 0.5;
  // Ellipse angles are parameters in radians, unlike the text's rotation below, which is in
  // degrees.
  ellipse.startAngle = 1e20;
  ellipse.endAngle = -1e20;
  dxf::Entity infinite = ellipse;
  infinite.startAngle = std::numeric_limits<double>::infinity();
  dxf::Entity text = Make(dxf::EntityKind::kText, "TEXT");
  text.text = QStringLiteral("A");
  text.height = 1.0;
  text.rotation = 1e20;
  f.db.entities = {ellipse, infinite, text};
  const ForeignDrawingContent content = f.Convert();
  // Without this flag the test would pass with nothing checked if the text were dropped. For the
  // two ellipses the test asks only that the conversion returns; it makes no claim about their
  // shape.
  bool sawText = false;
  for (const auto& object : content.objects) {
    if (object->GetTypeCode() != EntityType::kTextLine)
      continue;
    sawText = true;
    const double angle = object->GetAngle();
    EXPECT_TRUE(angle >= 0.0 && angle < 2.0 * kPi) << angle;
    EXPECT_NEAR(angle, 280.0 * kPi / 180.0, 1e-12);
  }
  EXPECT_TRUE(sawText);
}

// Other programs write ellipses whose minor axis is the longer one (ratio
// above 1): they arrive with the axes swapped and every point where it was.
TEST(DWGImportCurves, AnEllipseWithARatioAboveOneArrivesWithItsAxesSwapped) {
  Fixture f;
  dxf::Entity whole = Make(dxf::EntityKind::kEllipse, "ELLIPSE");
  whole.p0 = {1.0, 1.0, 0.0};
  whole.majorAxis = {2.0, 0.0, 0.0};
  // The stored major axis is 2 long, so the other one is 2 * 2 = 4 long and runs along y.
  whole.ratio = 2.0;
  whole.endAngle = 2.0 * kPi;
  dxf::Entity quarter = whole;
  quarter.startAngle = 0.0;
  quarter.endAngle = kPi / 2.0;
  f.db.entities = {whole, quarter};
  const ForeignDrawingContent content = f.Convert();
  // The swap counts as a full conversion, so the report must not list these ellipses for their
  // ratio.
  EXPECT_FALSE(content.report.contains(QLatin1String("axis ratio"))) << content.report.toStdString();
  ASSERT_EQ(content.objects.GetSize(), 2) << content.report.toStdString();
  // The full ellipse: its first diameter is the long one, 8 along y; the second 4 along x.
  const CDrawObject& ellipse = *content.objects[0];
  EXPECT_EQ(ellipse.GetTypeCode(), EntityType::kEllipse);
  const auto near = [](CFPoint p, CFPoint q) { return std::hypot(p.x - q.x, p.y - q.y) <= 1e-12; };
  // Takes the two ends in either order, because swapping the axes may turn a diameter round
  // without changing the ellipse.
  const auto expectDiameter = [&](int first, CFPoint a, CFPoint b) {
    const CFPoint p = ellipse.Vertex(first);
    const CFPoint q = ellipse.Vertex(first + 1);
    EXPECT_TRUE((near(p, a) && near(q, b)) || (near(p, b) && near(q, a)))
        << first << ": (" << p.x << ", " << p.y << ") (" << q.x << ", " << q.y << ")";
  };
  expectDiameter(0, {1.0, 5.0}, {1.0, -3.0});
  expectDiameter(2, {3.0, 1.0}, {-1.0, 1.0});
  // The quarter from the end of the stored major axis to the end of the stored minor one.
  const CDrawObject& arc = *content.objects[1];
  // Vertices 4, 5 and 6 are the start, middle and end of the arc; the check on the count keeps the
  // reads below in range.
  ASSERT_EQ(arc.GetVertexCount(), 7);
  ExpectNearPoint(arc.Vertex(4), CFPoint(3.0, 1.0), 1e-12);
  // The middle lies at parameter 45 degrees: x = 1 + 2 cos 45 = 1 + sqrt 2 and y = 1 + 4 sin 45 =
  // 1 + 2 sqrt 2. If the axes were swapped without shifting the angles by a quarter turn, the arc
  // would cover another part of the ellipse.
  ExpectNearPoint(arc.Vertex(5), CFPoint(1.0 + std::sqrt(2.0), 1.0 + 2.0 * std::sqrt(2.0)), 1e-12);
  ExpectNearPoint(arc.Vertex(6), CFPoint(1.0, 5.0), 1e-12);
}

TEST(DWGImportCurves, SplinesFromFitPointsOrSampledFromTheirControlPoints) {
  Fixture f;
  // Builds a clamped cubic spline, which starts at its first control point and ends at its last.
  // It needs controls + degree + 1 knots: 6 controls give the ten knots 0 0 0 0 1 2 3 3 3 3.
  const auto open = [](int controls) {
    dxf::Entity spline = Make(dxf::EntityKind::kSpline, "SPLINE");
    spline.degree = 3;
    for (int i = 0; i < controls; ++i)
      spline.controlPoints.push_back({double(i), double(i % 2), 0.0});
    for (int i = 0; i < controls + 4; ++i)
      spline.knots.push_back(std::clamp(double(i - 3), 0.0, double(controls - 3)));
    return spline;
  };
  dxf::Entity fitted = open(6);
  // This spline has valid control points and knots too, so the three vertices expected below show
  // that fit points are preferred. The middle one has a height, to see that it is kept.
  fitted.fitPoints = {{0.0, 0.0, 0.0}, {1.0, 1.0, 0.5}, {2.0, 0.0, 0.0}};
  dxf::Entity broken = open(6);
  // Leaves nine knots where six cubic control points need ten.
  broken.knots.pop_back();
  f.db.entities = {open(6), open(20), fitted, broken};
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 3) << "a spline whose knots do not fit is dropped";
  EXPECT_EQ(content.objects[0]->GetVertexCount(), 13) << "at least 12 steps, then the end";
  // With 20 control points the curve gets 20 steps and its end point, more than the minimum of 12
  // that the six-point spline gets.
  EXPECT_EQ(content.objects[1]->GetVertexCount(), 21);
  ExpectNearPoint(content.objects[1]->Vertex(20), CFPoint(19.0, 1.0), 1e-12);
  ASSERT_EQ(content.objects[2]->GetVertexCount(), 3);
  Point3D p;
  content.objects[2]->Get3DVertex(p, 1);
  EXPECT_EQ(p.z, 0.5);
}

TEST(DWGImportCurves, PolylineBulgesClosingAndExplosion) {
  Fixture f;
  // The two small bulges lie on either side of the limit below which a segment counts as straight:
  // 0.005 is flattened to 0 and 0.02 is kept.
  f.db.entities = {Polyline({{{0, 0}, 0.005}, {{4, 0}, 0.02}, {{4, 4}, 0.0}, {{0, 4}, 0.0}}, true),
                   Polyline({{{0, 0}, 1.0}, {{4, 0}, 0.0}}, false)};
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 2);
  const auto& curve = static_cast<const CComplexCurve&>(*content.objects[0]);
  ASSERT_EQ(curve.GetVertexCount(), 5) << "closed: the first vertex again";
  EXPECT_EQ(curve.GetBulge(0), 0.0) << "0.005 is straight";
  EXPECT_EQ(curve.GetBulge(1), 0.02);
  // Two vertices: exploded; bulge 1 is a half circle over the chord.
  EXPECT_EQ(content.objects[1]->GetTypeCode(), EntityType::kArc);
  // A positive bulge runs counter-clockwise from the first vertex to the second, so the half
  // circle over the chord from (0, 0) to (4, 0) passes below it, through (2, -2).
  ExpectNearPoint(content.objects[1]->Vertex(1), CFPoint(2.0, -2.0), 1e-12);

  DWGImportOptions explode;
  explode.explodePolylines = true;
  // Keeps only the closed square for the second conversion.
  f.db.entities.resize(1);
  const ForeignDrawingContent pieces = f.Convert(explode);
  // Four vertices give four pieces because the closing segment counts. Piece 1 has bulge 0.02 and
  // stays an arc; piece 3 is the closing line from (0, 4) back to (0, 0).
  ASSERT_EQ(pieces.objects.GetSize(), 4);
  EXPECT_EQ(pieces.objects[1]->GetTypeCode(), EntityType::kArc);
  EXPECT_EQ(pieces.objects[3]->GetTypeCode(), EntityType::kLine);
}

TEST(DWGImportCurves, PointsAreLeftOutWhileTheDrawingHidesThem) {
  Fixture f;
  f.db.entities = {Make(dxf::EntityKind::kPoint, "POINT")};
  // Point mode 1 draws nothing and mode 3 draws a cross, so the same entity is first left out and
  // then converted.
  f.db.header.pointMode = 1;
  EXPECT_EQ(f.Convert().objects.GetSize(), 0);
  f.db.header.pointMode = 3;
  EXPECT_EQ(f.Convert().objects.GetSize(), 1);
}

TEST(DWGImportReportOnly, ProxiesByTheirClassAndImagesByWhereTheirFileIs) {
  // Proxies name their class by its number in the CLASSES section, from 500;
  // a number the file does not list falls back to the entity's own name.
  const QByteArray file =
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nTHING\n2\nAcDbThing\n0\nCLASS\n1\nOTHER\n2\nAcDbOther\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nACAD_PROXY_ENTITY\n8\n0\n90\n498\n91\n501\n92\n0\n"
      "0\nACAD_PROXY_ENTITY\n8\n0\n90\n498\n91\n501\n"
      "0\nACAD_PROXY_ENTITY\n8\n0\n90\n498\n91\n700\n"
      "0\nENDSEC\n0\nEOF\n";
  Fixture f;
  // Numbering starts at 500, so THING is 500 and OTHER 501. Two proxies name 501 and are counted
  // under AcDbOther; the one that names 700 is past the list and counted under its own type.
  ASSERT_TRUE(dxf::ReadDxfData(file, f.db));
  const ForeignDrawingContent proxies = f.Convert();
  EXPECT_EQ(proxies.objects.GetSize(), 0);
  EXPECT_TRUE(proxies.report.contains(
      QStringLiteral("were not available:\r\nAcDbOther: Instances - 2\r\nACAD_PROXY_ENTITY: Instances - 1\r\n\r\n")))
      << proxies.report.toStdString();

  QTemporaryDir folder;
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The picture lies in the folder that the drawing's path will name, so the cases with a path
  // from another machine can find it by its file name.
  ASSERT_TRUE(picture.save(QDir(folder.path()).filePath(QStringLiteral("plan.png"))));
  // One image entity and what must come of it. An image can give an object and still be listed as
  // missing or remote, so the object count and the lists are stated separately.
  struct Case {
    const char* name;
    QString file;
    Point3D u;
    int flags;
    const char* listedMissing;  // null when not listed there
    const char* listedRemote;   // null when not listed there
    int objects;
    const char* notConverted;  // the report's line of an image left out, null for none
  };
  // A missing or remote picture still gives an object, and its path is listed. The turned image
  // names a missing file as well, yet only its orientation is reported. The Windows path must be
  // cut at its backslashes, also on systems where these are ordinary characters.
  const Case cases[] = {
      {"a web address is never fetched", QStringLiteral("HTTP://example.com/plan.png"), {1.0, 0.0, 0.0}, 1, nullptr,
       "HTTP://example.com/plan.png", 1, nullptr},
      {"a missing file", QStringLiteral("/nowhere/gone.png"), {1.0, 0.0, 0.0}, 1, "/nowhere/gone.png", nullptr, 1,
       nullptr},
      {"the same file name beside the drawing", QStringLiteral("C:\\maps\\plan.png"), {1.0, 0.0, 0.0}, 1, nullptr,
       nullptr, 1, nullptr},
      {"found but hidden", QStringLiteral("C:\\maps\\plan.png"), {1.0, 0.0, 0.0}, 0, nullptr, nullptr, 0,
       "IMAGE (not shown)"},
      {"turned: skipped, and named", QStringLiteral("/nowhere/gone.png"), {0.0, 1.0, 0.0}, 1, nullptr, nullptr, 0,
       "IMAGE (turned, skewed or tilted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture g;
    dxf::Entity image = Make(dxf::EntityKind::kImage, "IMAGE");
    image.text = c.file;
    image.p1 = c.u;
    // The image's second direction is the first turned a quarter counter-clockwise: (1, 0) gives
    // (0, 1), and (0, 1) gives (-1, 0). The axes thus stay square, and the last case differs from
    // the others by rotation alone.
    image.majorAxis = {-c.u.y, c.u.x, 0.0};
    image.scale = {10.0, 10.0, 1.0};
    image.flags = c.flags;
    g.db.entities.push_back(image);
    // The context is made here and not through Convert, because its lists are read after the
    // conversion and the drawing's path has to point into the folder that holds the picture.
    DWGImportContext import(g.db, g.layers, g.context.Linetypes(), DWGImportOptions(),
                            QDir(folder.path()).filePath(QStringLiteral("in.dxf")));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    EXPECT_EQ(content.objects.GetSize(), c.objects);
    EXPECT_EQ(import.imagesNotFound, c.listedMissing ? QStringList{QLatin1String(c.listedMissing)} : QStringList());
    EXPECT_EQ(import.imagesNotFetched, c.listedRemote ? QStringList{QLatin1String(c.listedRemote)} : QStringList());
    EXPECT_EQ(import.notConverted.names,
              c.notConverted ? QStringList{QLatin1String(c.notConverted)} : QStringList());
  }
}

TEST(DWGImportCorners, SolidsFacingDownAreMirroredAndTiltedOnesCounted) {
  Fixture f;
  dxf::Entity solid = Make(dxf::EntityKind::kCorners, "SOLID");
  solid.vertices.resize(4);
  // The corners of a SOLID run in a Z, not round the edge: the third lies above the first and the
  // fourth above the second.
  solid.vertices[0].point = {1.0, 0.0, 0.0};
  solid.vertices[1].point = {3.0, 0.0, 0.0};
  solid.vertices[2].point = {1.0, 2.0, 0.0};
  solid.vertices[3].point = {3.0, 2.0, 0.0};
  solid.props.extrusion = {0.0, 0.0, -1.0};
  f.db.entities.push_back(solid);
  // The database holds a copy of the first solid, so changing the extrusion here affects only the
  // second, tilted one.
  solid.props.extrusion = {0.0, 1.0, 0.0};
  f.db.entities.push_back(solid);
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 1);
  std::vector<std::vector<CFPoint>> loops;
  content.objects[0]->AsBoundedArea()->GetLoopPolygons(loops);
  ASSERT_EQ(loops.size(), 1u);
  // Start values far outside the shape, so the first point replaces both.
  double minX = 1e9;
  double maxX = -1e9;
  for (const CFPoint& p : loops[0]) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Seen from below, x runs the other way.
  EXPECT_NEAR(minX, -3.0, 1e-9);
  EXPECT_NEAR(maxX, -1.0, 1e-9);
  EXPECT_TRUE(content.report.contains(QStringLiteral("SOLID: Instances - 1"))) << content.report.toStdString();
}

TEST(DWGImportOtherKinds, ATableIsExplodedWhereItStandsAndOtherKindsAreCounted) {
  // The table's cells repeat the codes of its block and insertion point;
  // the second table's block holds a table of itself.
  const QByteArray file =
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n2\n*T1\n70\n1\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n0\nENDBLK\n"
      "0\nBLOCK\n2\n*T2\n70\n1\n10\n0\n20\n0\n30\n0\n0\nACAD_TABLE\n8\n0\n2\n*T2\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n"
      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nACAD_TABLE\n8\n0\n2\n*T1\n10\n5\n20\n5\n30\n0\n11\n0\n21\n1\n31\n0\n1\ncell\n2\nother\n10\n99\n20\n99\n"
      "0\nACAD_TABLE\n8\n0\n2\n*T2\n10\n0\n20\n0\n30\n0\n"
      "0\nSHAPE\n8\n0\n2\n*T1\n10\n1\n20\n1\n30\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  Fixture f;
  ASSERT_TRUE(dxf::ReadDxfData(file, f.db));
  const ForeignDrawingContent content = f.Convert();
  // Of the three entities only the first table gives an object. The cell's later name "other" and
  // its point (99, 99) must not replace the table's own block and insertion point.
  ASSERT_EQ(content.objects.GetSize(), 1);
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLine);
  // Turned a quarter by its direction, then moved to its insertion point.
  ExpectNearPoint(content.objects[0]->Vertex(0), CFPoint(5.0, 5.0), 1e-12);
  // The block's line ends at (2, 0). The direction (0, 1) turns that to (0, 2), and the insertion
  // point (5, 5) moves it to (5, 7).
  ExpectNearPoint(content.objects[0]->Vertex(1), CFPoint(5.0, 7.0), 1e-12);
  EXPECT_TRUE(content.definitions.IsEmpty()) << "table pictures make no definitions";
  // The table that holds itself is counted once, and the conversion ends instead of following it
  // for ever.
  EXPECT_TRUE(content.report.contains(QStringLiteral("ACAD_TABLE: Instances - 1\r\n"))) << content.report.toStdString();
  EXPECT_TRUE(content.report.contains(QStringLiteral("SHAPE: Instances - 1\r\n"))) << content.report.toStdString();
}

// Returns the path even if the file could not be opened, so such a failure shows up in the reading
// that follows. An existing file of the same name is replaced, and the file is closed by the time
// the caller gets the path.
QString WriteFile(const QTemporaryDir& folder, const char* name, const QByteArray& text) {
  const QString path = folder.filePath(QLatin1String(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(text);
  return path;
}

// A drawing with stated extents and base point, a block placed in model
// space, and a line in a paper-space layout.
const QByteArray kReferenced =
    "0\nSECTION\n2\nHEADER\n9\n$INSBASE\n10\n10\n20\n20\n30\n0\n9\n$EXTMIN\n10\n-5\n20\n1\n30\n0\n"
    "9\n$EXTMAX\n10\n40\n20\n30\n30\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
    "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n5\n20\n5\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n4\n21\n3\n0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n2\n21\n2\n0\nENDSEC\n0\nEOF\n";

TEST(DWGImportEntryPoints, ExtentsAreTheFilesStatedOnesInInchesAndFailuresAreTold) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  DWGImportOptions millimetres;
  millimetres.unit = 3;
  const double mm = GetDWGUnitFactor(3);
  CFRect extents;
  // The stated corners are expected as they stand, times the unit's factor. They reach beyond the
  // drawing's few short lines, so extents measured from the entities would not match.
  ASSERT_TRUE(GetDWGFileExtents(WriteFile(folder, "stated.dxf", kReferenced), millimetres, extents));
  EXPECT_DOUBLE_EQ(extents.left, -5.0 * mm);
  EXPECT_DOUBLE_EQ(extents.bottom, 1.0 * mm);
  EXPECT_DOUBLE_EQ(extents.right, 40.0 * mm);
  EXPECT_DOUBLE_EQ(extents.top, 30.0 * mm);

  // Extents that span no rectangle (none stated, or a line's) give an empty rectangle, not a failure.
  const QByteArray flat = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n5\n30\n0\n9\n$EXTMAX\n10\n9\n20\n5\n30\n0\n"
                          "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  for (const QByteArray& text : {QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"), flat}) {
    // Filled with a real rectangle first, so the zeros below prove that the call clears what the
    // caller passed in.
    extents = CFRect(1.0, 1.0, 2.0, 2.0);
    const FileResult read = GetDWGFileExtents(WriteFile(folder, "none.dxf", text), DWGImportOptions(), extents);
    EXPECT_TRUE(read) << read.ErrorText().toStdString();
    EXPECT_EQ(extents.left, 0.0);
    EXPECT_EQ(extents.right, 0.0);
    EXPECT_EQ(extents.top, 0.0);
  }

  // A missing or damaged file fails with its reason instead of giving empty extents in silence.
  struct Case {
    const char* name;
    QByteArray text;
    const char* message;
  };
  // One failure for each stage: no file, a version that is read but with unusable content, a
  // version that is recognised but not read, and data without a drawing's signature.
  const Case failing[] = {
      {"absent.dxf", {}, "Unable to open"},
      {"damaged.dwg", QByteArray("AC1015") + QByteArray(200, '\x5A'), "The DWG file is damaged"},
      {"old.dwg", QByteArray("AC1009") + QByteArray(200, '\0'),
       "was not read: the file is a DWG drawing of R11/R12 (AC1009); DWG drawings of R13 to R2018 are read."},
      {"noise.dwg", QByteArray(200, '\x5A'), "was not read: the file is not a DWG drawing."},
  };
  for (const Case& c : failing) {
    SCOPED_TRACE(c.name);
    // An empty text means that the file is not written at all, which makes the first case a
    // missing file and not an empty one.
    const QString path = c.text.isEmpty() ? folder.filePath(QLatin1String(c.name)) : WriteFile(folder, c.name, c.text);
    extents = CFRect(1.0, 1.0, 2.0, 2.0);
    const FileResult result = GetDWGFileExtents(path, DWGImportOptions(), extents);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String(c.message))) << result.ErrorText().toStdString();
    // A failure also clears the rectangle, so old extents cannot be mistaken for a result.
    EXPECT_EQ(extents.right, 0.0);
  }
}

TEST(DWGImportEntryPoints, AReferenceBringsItsBlocksModelSpaceAndBasePointButNoLayouts) {
  Fixture f;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = WriteFile(folder, "referenced.dxf", kReferenced);
  DWGImportOptions millimetres;
  millimetres.unit = 3;
  ForeignDrawingContent reference;
  CFPoint base;
  ASSERT_TRUE(ImportDWGAsXRef(path, f.layers, f.context.Linetypes(), millimetres, reference, base));
  // The base point is the header's $INSBASE, (10, 20), brought to inches by the same factor as the
  // geometry.
  EXPECT_DOUBLE_EQ(base.x, 10.0 * GetDWGUnitFactor(3));
  EXPECT_DOUBLE_EQ(base.y, 20.0 * GetDWGUnitFactor(3));
  EXPECT_EQ(reference.objects.GetSize(), 2);  // the placement and the model-space line
  EXPECT_EQ(reference.definitions.GetSize(), 1);
  EXPECT_TRUE(reference.layouts.empty());
  EXPECT_TRUE(reference.layoutNames.isEmpty());
  EXPECT_TRUE(reference.report.contains(QLatin1String("is Version:")));

  // The drawing's own load has the layout the reference leaves out.
  ForeignDrawingContent drawing;
  ASSERT_TRUE(ImportDWGDrawing(path, f.layers, f.context.Linetypes(), millimetres, drawing));
  // The third line is marked as paper space by its code 67, so it goes to the layout and does not
  // add to the model-space objects.
  EXPECT_EQ(drawing.objects.GetSize(), 2);
  EXPECT_EQ(drawing.layouts.size(), 1u);

  // A reference that cannot be read is told, and leaves nothing and the origin.
  ForeignDrawingContent missing;
  // Set away from the origin, so the zeros below show that a failed import resets it.
  base = CFPoint(3.0, 4.0);
  const FileResult result =
      ImportDWGAsXRef(folder.filePath(QStringLiteral("gone.dwg")), f.layers, f.context.Linetypes(), millimetres,
                      missing, base);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.ErrorText().startsWith(QLatin1String("Unable to open"))) << result.ErrorText().toStdString();
  EXPECT_TRUE(missing.objects.IsEmpty());
  EXPECT_EQ(base.x, 0.0);
  EXPECT_EQ(base.y, 0.0);
}

// Unbound external references: one whose drawing lies beside the file is a
// reference object to the stored path (to the native copy beside the found
// file when so chosen and it is there), placed, scaled and turned as the block reference; a
// missing one is listed once however often it is placed.
TEST(DWGImportEntryPoints, UnboundExternalReferencesArriveAsReferenceObjects) {
  Fixture f;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  WriteFile(folder, "plan.dxf", kReferenced);
  // Flag 4 marks a block as an external reference, and code 1 gives its path. PLAN lies beside the
  // host file; GONE does not exist and is placed twice, before and after PLAN.
  const QByteArray host =
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n2\nPLAN\n70\n4\n10\n0\n20\n0\n30\n0\n3\nPLAN\n1\nplan.dxf\n0\nENDBLK\n"
      "0\nBLOCK\n2\nGONE\n70\n4\n10\n0\n20\n0\n30\n0\n3\nGONE\n1\nsub/gone.dxf\n0\nENDBLK\n"
      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nINSERT\n8\n0\n2\nGONE\n10\n1\n20\n1\n"
      "0\nINSERT\n8\n0\n2\nPLAN\n10\n100\n20\n50\n41\n2\n42\n3\n50\n30\n"
      "0\nINSERT\n8\n0\n2\nGONE\n10\n2\n20\n2\n"
      "0\nENDSEC\n0\nEOF\n";
  const QString path = WriteFile(folder, "host.dxf", host);
  // Asked for native copies, the reference names one only where it lies.
  for (const auto& [convert, copied] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
    const bool native = convert && copied;
    SCOPED_TRACE(native ? "native copy" : "as stored");
    if (copied)
      WriteFile(folder, "plan.ZQD", "a native copy");
    // The copy's content is no real drawing. That is enough here, since the checks look at the
    // path and the placement of the reference.
    DWGImportOptions options;
    options.bindXRefs = false;
    options.convertXRefsToZqd = convert;
    ForeignDrawingContent content;
    // A new layer table for each pass, so that no pass depends on the layers left by the one
    // before.
    CLayerTable layers;
    ASSERT_TRUE(ImportDWGDrawing(path, layers, f.context.Linetypes(), options, content));
    // Only PLAN becomes an object; the two placements of the missing GONE give none.
    ASSERT_EQ(content.objects.GetSize(), 1);
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kExternalReference);
    const auto& xref = static_cast<const CXRef&>(*content.objects[0]);
    // The native copy is named by its full path, whereas the stored path stays relative, exactly
    // as the block has it.
    EXPECT_EQ(xref.GetStoredPath(), native ? folder.filePath(QStringLiteral("plan.ZQD")) : QStringLiteral("plan.dxf"));
    ExpectNearPoint(xref.GetInsertionPoint(), CFPoint(100.0, 50.0));
    EXPECT_EQ(xref.GetScale().cx, 2.0);
    EXPECT_EQ(xref.GetScale().cy, 3.0);
    // The block reference is turned by 30 degrees, which is pi / 6 radians.
    EXPECT_NEAR(xref.GetAngle(), kPi / 6.0, 1e-12);
    EXPECT_EQ(xref.GetPlacementMode(), 0);
    EXPECT_EQ(content.report.count(QStringLiteral("sub/gone.dxf")), 1) << content.report.toStdString();
    EXPECT_FALSE(content.report.contains(QStringLiteral("plan.dxf"))) << content.report.toStdString();
  }
}

}  // namespace dwg_import_test
