// Coded field points built into drawing objects: a table of small coded point
// files and the objects each gives (kind, layer, vertices within 1e-9, arc
// centres and radii), the report lines of what is left out, and a golden file
// of about two hundred points whose every row keeps its survey point.
#include "survey/FieldToFinishBuild.h"

#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "survey/FieldCodes.h"
#include "survey/PointFiles.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

// Builds short lists of coded survey points into drawing objects and compares them by kind, layer
// and vertices. A typical test reads its lines with Records, runs BuildFieldToFinish against a
// table of code rows, names each object with KindOf and checks the report of what was left out.
// The elevation settings are global, so a test that builds sets them itself after taking a
// snapshot. The rows below are shared by many tests, so a changed layer or type here moves
// expectations in several of them. The last tests switch the field codes off and let a manual
// choice decide what is drawn.
const QStringList kCodeRows = {
    QStringLiteral("EP,OFF^^,Lines,12 WALLS,3,2,1"),
    QStringLiteral("TC,OFF^^,Lines,5,4,0,0"),
    QStringLiteral("PL,OFF^^,Polyline,6,1,0,0"),
    QStringLiteral("PLE,OFF^^,Polyline End,6,1,0,0"),
    QStringLiteral("BL,OFF^^,Breakline,7,2,0,0"),
    QStringLiteral("BO,OFF^^,Border,8,3,0,0"),
    QStringLiteral("CR,OFF^^,Curve-Right-CW,9,5,0,0"),
    QStringLiteral("CCL,OFF^^,Curve-Left-CCW,9,5,0,0"),
    QStringLiteral("CV,OFF^^,CV Curve,10,6,0,0"),
    QStringLiteral("TREE,ON^^Oak tree,TREE A:45\u00b0,11,,,"),
    QStringLiteral("MH,OFF^^,Points,13,7,0,0"),
    QStringLiteral("EX"),
};

// The layer for points of line-work codes and of codes without a row. A row for plain points gives
// its own layer instead, so MH goes to 13 and the bare EX to 0. No row above uses layer 4, which
// makes a point on a line-work layer stand out.
constexpr int kPointLayer = 4;
constexpr int kPointColor = 10;

// A line holds number, north, east, elevation and description, so "2,0,10,2,EP" lies at x = 10, y
// = 0. A failed read is recorded with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::vector<PointFileRecord> Records(const QStringList& lines) {
  std::vector<PointFileRecord> records;
  EXPECT_TRUE(ReadPointRecords(lines, kLayoutNorthEast, 0, 2, records).ok);
  return records;
}

// Dynamic labels are off, so labels would appear as text objects of their own. Unless the caller
// asks for labels, the four displays are off too, and object counts then cover points and line
// work only.
FieldToFinishBuildOptions Options(bool labels = false) {
  FieldToFinishBuildOptions options;
  options.settings.PointLayer = kPointLayer;
  options.settings.PointColor = kPointColor;
  options.settings.UseDynamicLabels = 0;
  if (!labels)
    options.settings.Vars.LabelDisplay = {0, 0, 0, 0};
  return options;
}

// Keeps the built objects together with their report. The array owns the objects, so references
// and pointers taken from it last only as long as this value.
struct Built {
  CDrawObjectArray objects;
  FieldToFinishBuildResult result;
};

// The empty list passed between rows and options means that no point number is in the drawing yet.
// Tests that need taken numbers call BuildFieldToFinish directly.
Built Build(const QStringList& lines, const FieldToFinishBuildOptions& options = Options()) {
  Built built;
  built.result = BuildFieldToFinish(Records(lines), kCodeRows, {}, options, built.objects);
  return built;
}

// One object as "kind layer": vertices follow in the expectation.
QString KindOf(const CDrawObject& object) {
  // The casts are tried in turn and the first that fits gives the name.
  if (dynamic_cast<const CPointObject*>(&object) != nullptr)
    return QStringLiteral("point");
  if (dynamic_cast<const CLine*>(&object) != nullptr)
    return object.GetXDataInt(QStringLiteral("BREAKLINE")) == 1 ? QStringLiteral("breakline") : QStringLiteral("line");
  if (dynamic_cast<const CArc*>(&object) != nullptr)
    return QStringLiteral("arc");
  if (const auto* curve = dynamic_cast<const CComplexCurve*>(&object)) {
    // The two marks are looked at before the curve type, so a marked polyline is named for its
    // mark. Only an unmarked curve is told apart as polyline or fitted.
    if (object.GetXDataInt(QStringLiteral("TINBORD")) == 1)
      return QStringLiteral("border");
    if (object.GetXDataInt(QStringLiteral("BREAKLINE")) == 1)
      return QStringLiteral("breakline-polyline");
    return curve->GetCurveType() == CComplexCurve::kBulgePolyline ? QStringLiteral("polyline")
                                                                  : QStringLiteral("fitted");
  }
  if (dynamic_cast<const CComponentPlace*>(&object) != nullptr)
    return QStringLiteral("component");
  if (dynamic_cast<const CTextLine*>(&object) != nullptr)
    return QStringLiteral("text");
  // No expectation uses this name, so an object of an unforeseen class makes a comparison fail
  // instead of passing unseen.
  return QStringLiteral("other");
}

struct ExpectedObject {
  const char* kind;
  int layer;
  std::vector<Point3D> vertices;  // x, y, z of each vertex (points: their position)
};

void ExpectObjects(const CDrawObjectArray& objects, const std::vector<ExpectedObject>& expected) {
  // Objects are compared by position, so the sizes must agree before the loop indexes both lists.
  // ASSERT leaves only this function; the calling test goes on with its next case.
  ASSERT_EQ(objects.GetSize(), qsizetype(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    const CDrawObject& object = *objects[qsizetype(i)];
    EXPECT_EQ(KindOf(object), QString::fromLatin1(expected[i].kind));
    EXPECT_EQ(object.GetLayer(), expected[i].layer);
    // A point is checked by its position alone and skips the vertex count and the loop that the
    // other kinds go through.
    if (KindOf(object) == u"point") {
      const auto& point = static_cast<const CPointObject&>(object);
      Point3D p;
      point.Get3DVertex(p, 0);
      ASSERT_EQ(expected[i].vertices.size(), 1u);
      EXPECT_NEAR(p.x, expected[i].vertices[0].x, 1e-9);
      EXPECT_NEAR(p.y, expected[i].vertices[0].y, 1e-9);
      EXPECT_NEAR(p.z, expected[i].vertices[0].z, 1e-9);
      continue;
    }
    ASSERT_EQ(object.GetVertexCount(), int(expected[i].vertices.size()));
    for (size_t v = 0; v < expected[i].vertices.size(); ++v) {
      Point3D p;
      object.Get3DVertex(p, int(v));
      EXPECT_NEAR(p.x, expected[i].vertices[v].x, 1e-9) << "vertex " << v;
      EXPECT_NEAR(p.y, expected[i].vertices[v].y, 1e-9) << "vertex " << v;
      EXPECT_NEAR(p.z, expected[i].vertices[v].z, 1e-9) << "vertex " << v;
    }
  }
}

TEST(FieldToFinishBuild, CodedFilesGiveTheirObjects) {
  // Taken before the next two lines change the global configuration.
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  // With both settings at 0 an elevation of 0 is a real one, so no line work is left out for its
  // height.
  GetConfiguration()->ZeroZisUnAssigned = 0;
  // Takes x before y, while the lines give north before east: "3,0,20,3,BL" is expected as p(20,
  // 0, 3).
  const auto p = [](double x, double y, double z) { return Point3D{x, y, z}; };
  struct Case {
    const char* name;
    QStringList lines;  // Pt, North, East, Elev, Desc
    std::vector<ExpectedObject> objects;
    int reportLines;
  };
  // Points are grouped by code in the order the codes first appear, so in the first case TC point
  // 3 comes after EP point 4. A single line follows the point that completes it, while a polyline,
  // border or fitted curve comes before its points. When number 1 is repeated, its second place
  // (10, 0) gets no point but still joins the line work. CL draws back to the group's first point,
  // and no segment leads from there to the next one.
  const std::vector<Case> cases = {
      {"lines join by code across other codes",
       {"1,0,0,1,EP", "2,0,10,2,EP", "3,5,5,3,TC", "4,10,10,4,EP"},
       {{"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 2)}},
        {"line", 12, {p(0, 0, 1), p(10, 0, 2)}},
        {"point", kPointLayer, {p(10, 10, 4)}},
        {"line", 12, {p(10, 0, 2), p(10, 10, 4)}},
        {"point", kPointLayer, {p(5, 5, 3)}}},
       0},
      {"an End code closes the polyline; later points start anew",
       {"1,0,0,1,PL", "2,0,10,1,PL", "3,10,10,1,PLE", "4,20,20,1,PL"},
       {{"polyline", 6, {p(0, 0, 1), p(10, 0, 1), p(10, 10, 1)}},
        {"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 1)}},
        {"point", kPointLayer, {p(10, 10, 1)}},
        {"point", kPointLayer, {p(20, 20, 1)}}},
       1},
      {"a border closes on its start",
       {"1,0,0,1,BO", "2,0,10,2,BO", "3,10,10,3,BO", "4,10,0,4,BO"},
       {{"border", 8, {p(0, 0, 1), p(10, 0, 2), p(10, 10, 3), p(0, 10, 4), p(0, 0, 1)}},
        {"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 2)}},
        {"point", kPointLayer, {p(10, 10, 3)}},
        {"point", kPointLayer, {p(0, 10, 4)}}},
       0},
      {"a breakline of two points is one line",
       {"1,0,0,1,BL", "2,0,10,2,BL"},
       {{"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 2)}},
        {"breakline", 7, {p(0, 0, 1), p(10, 0, 2)}}},
       0},
      {"a breakline of three points is a marked polyline",
       {"1,0,0,1,BL", "2,0,10,2,BL", "3,0,20,3,BL"},
       {{"breakline-polyline", 7, {p(0, 0, 1), p(10, 0, 2), p(20, 0, 3)}},
        {"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 2)}},
        {"point", kPointLayer, {p(20, 0, 3)}}},
       0},
      {"CL closes back to the first point and the next point goes on",
       {"1,0,0,1,TC", "2,0,10,1,TC", "3,10,10,1,TC CL", "4,20,20,1,TC", "5,20,30,1,TC"},
       {{"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 1)}},
        {"line", 5, {p(0, 0, 1), p(10, 0, 1)}},
        {"point", kPointLayer, {p(10, 10, 1)}},
        {"line", 5, {p(10, 0, 1), p(10, 10, 1)}},
        {"line", 5, {p(10, 10, 1), p(0, 0, 1)}},
        {"point", kPointLayer, {p(20, 20, 1)}},
        {"point", kPointLayer, {p(30, 20, 1)}},
        {"line", 5, {p(20, 20, 1), p(30, 20, 1)}}},
       0},
      {"a curve fitted through CV points",
       {"1,0,0,1,CV", "2,5,5,2,CV", "3,0,10,3,CV"},
       {{"fitted", 10, {p(0, 0, 1), p(5, 5, 2), p(10, 0, 3)}},
        {"point", kPointLayer, {p(0, 0, 1)}},
        {"point", kPointLayer, {p(5, 5, 2)}},
        {"point", kPointLayer, {p(10, 0, 3)}}},
       0},
      {"a number given twice keeps one survey point and its line work",
       {"1,0,0,1,TC", "1,0,10,1,TC", "2,0,20,1,TC"},
       {{"point", kPointLayer, {p(0, 0, 1)}},
        {"line", 5, {p(0, 0, 1), p(10, 0, 1)}},
        {"point", kPointLayer, {p(20, 0, 1)}},
        {"line", 5, {p(10, 0, 1), p(20, 0, 1)}}},
       1},
      {"unknown codes and rows without an object give plain points",
       {"1,0,0,1,XYZ", "2,0,10,2,EX", "3,0,20,3,MH"},
       {{"point", kPointLayer, {p(0, 0, 1)}}, {"point", 0, {p(10, 0, 2)}}, {"point", 13, {p(20, 0, 3)}}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built built = Build(c.lines);
    ExpectObjects(built.objects, c.objects);
    // Only the number of report lines is compared; the text itself appears when the count is
    // wrong.
    EXPECT_EQ(built.result.report.size(), c.reportLines) << built.result.report.join(u"\n").toStdString();
  }
}

// The arc's centre, radius and sweep sign.
void ExpectArc(const CDrawObject& object, const CFPoint& centre, double radius, int sweepSign) {
  CFPoint c;
  double r = 0.0, start = 0.0, sweep = 0.0;
  // The values below are set only when the object has arc data, so the function stops here
  // otherwise.
  ASSERT_TRUE(object.GetArcData(c, r, start, sweep));
  EXPECT_NEAR(c.x, centre.x, 1e-9);
  EXPECT_NEAR(c.y, centre.y, 1e-9);
  EXPECT_NEAR(r, radius, 1e-9);
  // A positive sweep is counter-clockwise. A sweep of exactly zero would count as -1.
  EXPECT_EQ(sweep > 0 ? 1 : -1, sweepSign);
}

TEST(FieldToFinishBuild, ArcsThroughPointsAndAboutRadiusPoints) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  {
    SCOPED_TRACE("AB on a Lines code: one arc through the three points, no lines");
    // In x and y the points are (10, 0), (0, 10) and (-10, 0), which lie on the circle of radius
    // 10 about the origin. The arc comes first in the array, followed by the three survey points.
    Built built = Build({"1,0,10,1,TC AB", "2,10,0,1,TC", "3,0,-10,1,TC"});
    ASSERT_EQ(built.objects.GetSize(), 4);
    EXPECT_EQ(KindOf(*built.objects[0]), u"arc");
    EXPECT_EQ(built.objects[0]->GetLayer(), 5);
    ExpectArc(*built.objects[0], CFPoint(0, 0), 10.0, 1);
    // Vertex 1 of an arc is its middle point, here the second survey point.
    EXPECT_NEAR(built.objects[0]->Vertex(1).x, 0.0, 1e-9);
    EXPECT_NEAR(built.objects[0]->Vertex(1).y, 10.0, 1e-9);
  }
  {
    SCOPED_TRACE("AB, AR: about the radius point, clockwise; ARL counter-clockwise");
    // The start is (0, 10), the radius point the origin and the end (10, 0). Only the suffix of
    // the middle point differs between the two runs.
    for (const char* middle : {"AR", "ARL"}) {
      const bool cw = QByteArrayView(middle) == "AR";
      Built built = Build({"1,10,0,1,TC AB", QStringLiteral("2,0,0,1,TC %1").arg(QLatin1StringView(middle)),
                           "3,0,10,1,TC"});
      ASSERT_EQ(built.objects.GetSize(), 4);
      ExpectArc(*built.objects[0], CFPoint(0, 0), 10.0, cw ? -1 : 1);
      // From (0, 10) to (10, 0): the point on the arc halfway round in the asked direction.
      const double half = cw ? std::numbers::pi / 4.0 : -3.0 * std::numbers::pi / 4.0;
      // Clockwise from 90 to 0 degrees the halfway point is at 45. The other way the arc covers
      // 270 degrees, from 90 to 360, and its middle is at 225, which is the same as -135.
      EXPECT_NEAR(built.objects[0]->Vertex(1).x, 10.0 * std::cos(half), 1e-9);
      EXPECT_NEAR(built.objects[0]->Vertex(1).y, 10.0 * std::sin(half), 1e-9);
    }
  }
  {
    SCOPED_TRACE("Curve-Right of four points: one arc about the middle point, the fourth keeps its point");
    // The first three points are start, radius point and end. The fourth has no two points after
    // it to make another arc, so it becomes a plain survey point with a report line.
    Built built = Build({"1,10,0,1,CR", "2,0,0,2,CR", "3,0,10,3,CR", "4,20,20,4,CR"});
    ASSERT_EQ(built.objects.GetSize(), 5);
    EXPECT_EQ(KindOf(*built.objects[0]), u"arc");
    ExpectArc(*built.objects[0], CFPoint(0, 0), 10.0, -1);
    Point3D mid;
    built.objects[0]->Get3DVertex(mid, 1);
    // Elevations 1, 2 and 3 along the three points give the arc's middle vertex 2.
    EXPECT_NEAR(mid.z, 2.0, 1e-9);
    int points = 0;
    for (qsizetype i = 0; i < built.objects.GetSize(); ++i)
      points += KindOf(*built.objects[i]) == u"point" ? 1 : 0;
    EXPECT_EQ(points, 4);
    ASSERT_EQ(built.result.report.size(), 1);
    EXPECT_TRUE(built.result.report[0].startsWith(QStringLiteral("Point 4 (CR, line 4)"))) << built.result.report[0].toStdString();
  }
  {
    SCOPED_TRACE("a radius point off the ends' bisector is corrected to the nearer centre");
    // The radius point is 10.012 from the start but 9.5 from the end, so it cannot be the centre
    // as it stands. The last argument asks for the counter-clockwise arc.
    const CFPoint mid = RadiusPointArcMidpoint(CFPoint(10, 0), CFPoint(0, 0.5), CFPoint(0, 10), false);
    const double r = std::hypot(10.0, 0.5);
    // The corrected centre is equidistant from both ends at the start's radius.
    CArc arc(CFPoint(10, 0), mid, CFPoint(0, 10), 0, 0, 0, 0);
    CFPoint c;
    double radius = 0.0, start = 0.0, sweep = 0.0;
    ASSERT_TRUE(arc.GetArcData(c, radius, start, sweep));
    EXPECT_NEAR(radius, r, 1e-9);
    // Two centres fit this radius, both on the line y = x: near (-0.0125, -0.0125) and near
    // (10.0125, 10.0125). The limit of 1.0 admits only the one next to the measured radius point.
    EXPECT_LT(std::hypot(c.x, c.y), 1.0);
    EXPECT_GT(sweep, 0.0);
  }
}

TEST(FieldToFinishBuild, LeftOutObjectsAreReportedAndPointsKept) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  // Now an elevation of 0 means none was measured, which applies to points 2, 4 and 6 below.
  GetConfiguration()->ZeroZisUnAssigned = 1;
  Built built = Build({"1,0,0,1,TC", "2,0,10,0,TC", "3,0,20,3,TC", "4,5,5,0,TREE", "5,9,9,2,CR", "6,9,19,0,CR",
                       "7,9,29,2,CR"});
  std::map<QString, int> kinds;
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i)
    ++kinds[KindOf(*built.objects[i])];
  // No segment touches point 2, no component at point 4, no arc through 6;
  // each of the seven rows keeps its survey point.
  EXPECT_EQ(kinds[QStringLiteral("point")], 7);
  // Indexing the map with a kind that never occurred inserts it with the value 0, so an absent
  // kind compares as zero.
  EXPECT_EQ(kinds[QStringLiteral("line")], 0);
  EXPECT_EQ(kinds[QStringLiteral("component")], 0);
  EXPECT_EQ(kinds[QStringLiteral("arc")], 0);
  const QString report = built.result.report.join(u'\n');
  // Both segments that touch point 2 are reported, the one that ends there and the one that starts
  // there.
  EXPECT_TRUE(report.contains(QStringLiteral("segment to point 2 is left out"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("segment to point 3 is left out"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("component TREE is left out"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Point 5 (CR, line 5): an arc needs three points with elevations")))
      << report.toStdString();
  // Point 2 has no elevation.
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i) {
    auto* point = dynamic_cast<CPointObject*>(built.objects[i]);
    if (point == nullptr)
      continue;
    QString number;
    point->GetPointNumber(number);
    if (number == u"2") {
      Point3D p;
      point->Get3DVertex(p, 0);
      // The stored z is still 0.0, so code that needs to know whether there is an elevation has to
      // ask Has3DVertex.
      EXPECT_EQ(p.z, 0.0);
      EXPECT_FALSE(point->Has3DVertex(0));
    }
  }
}

TEST(FieldToFinishBuild, ComponentsLabelsAndMultiCodePoints) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  FieldToFinishBuildOptions options = Options(true);
  // Description and number labels are on, which gives two texts for a labelled point.
  options.settings.Vars.LabelDisplay = {1, 1, 0, 0};
  options.settings.LabelLayer = 7;
  QStringList asked;
  // Called with a component's name during the build. False answers that it is not available; the
  // component is placed all the same, and the report names it.
  options.ensureComponent = [&](const QString& name) {
    asked.append(name);
    return name != u"TREE";
  };
  // Point 7 carries two codes: it takes part in the EP line to point 8 and also places a TREE.
  Built built = Build({"7,0,0,1,EP*TREE", "8,0,10,2,EP"}, options);
  std::map<QString, int> kinds;
  const CComponentPlace* tree = nullptr;
  QStringList texts;
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i) {
    ++kinds[KindOf(*built.objects[i])];
    // The pointer is borrowed from built.objects, which stays alive to the end of the test.
    if (auto* place = dynamic_cast<const CComponentPlace*>(built.objects[i]))
      tree = place;
    if (auto* text = dynamic_cast<const CTextLine*>(built.objects[i]))
      texts.append(QStringLiteral("%1@%2").arg(text->GetText()).arg(text->GetLayer()));
  }
  EXPECT_EQ(kinds[QStringLiteral("point")], 2);  // the "-7" copy serves TREE and has no point of its own
  EXPECT_EQ(kinds[QStringLiteral("line")], 1);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetName(), u"TREE");
  // The angle comes from the row's text "TREE A:45°" and is stored in radians.
  EXPECT_NEAR(tree->GetAngle(), std::numbers::pi / 4.0, 1e-12);
  EXPECT_EQ(tree->GetLayer(), 11);
  EXPECT_EQ(asked, QStringList{QStringLiteral("TREE")});
  EXPECT_TRUE(built.result.report.join(u'\n').contains(QStringLiteral("Component TREE was not found")));
  // Description and number labels of the two points; none for the copy.
  EXPECT_EQ(texts.size(), 4) << texts.join(u' ').toStdString();
  // The label shows the full description with both codes. It lies on layer 0 and the number label
  // on layer 1, not on LabelLayer 7; that layer is used for the code's own label, as the Manhole
  // text of the next test shows.
  EXPECT_TRUE(texts.contains(QStringLiteral("EP*TREE@0")));
  EXPECT_TRUE(texts.contains(QStringLiteral("8@1")));
}

TEST(FieldToFinishBuild, CodeLabelAndLayerOverride) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  // The first row has its label switched on, the second names its layer after the number, and the
  // third gives a layer name without a number.
  const QStringList rows = {QStringLiteral("MH,ON^^Manhole,Points,13,7,0,0"),
                            QStringLiteral("WL,OFF^^,Lines,12 WALLS,3,0,0"),
                            QStringLiteral("NL,OFF^^,Lines,NOSUCH,3,0,0")};
  FieldToFinishBuildOptions options = Options(true);
  options.settings.Vars.LabelDisplay = {1, 0, 0, 0};
  options.settings.LabelLayer = 17;
  CLayerTable layers;
  // Turns a row's layer text into a layer number. The function holds the table by reference, so
  // the table has to live through both builds below.
  options.layers = [&](const QString& text) { return layers.LayerFromLabel(text, true); };
  CDrawObjectArray out;
  BuildFieldToFinish(Records({"1,0,0,1,MH", "2,1,0,1,WL", "3,2,0,1,WL", "4,3,0,1,NL", "5,4,0,1,NL"}), rows, {},
                     options, out);
  std::map<QString, std::vector<int>> layersOf;
  for (qsizetype i = 0; i < out.GetSize(); ++i) {
    layersOf[KindOf(*out[i])].push_back(out[i]->GetLayer());
    if (auto* point = dynamic_cast<CPointObject*>(out[i])) {
      QString number, description;
      point->GetPointNumber(number);
      point->GetDescription(description);
      if (number == u"1") {
        // With the label on, the row's text replaces the field description MH, in the point as
        // well as in its label.
        EXPECT_EQ(description, u"Manhole");
        EXPECT_EQ(point->GetLayer(), 13);
        EXPECT_EQ(point->GetColor(), ColorIndexToRGB(7));
      }
    }
    if (auto* text = dynamic_cast<CTextLine*>(out[i]); text != nullptr && text->GetText() == u"Manhole") {
      EXPECT_EQ(text->GetLayer(), 17);
    }
  }
  // "12 WALLS" gives layer 12. NOSUCH is no known layer, so its line lands on layer 0.
  EXPECT_EQ(layersOf[QStringLiteral("line")], (std::vector<int>{12, 0}));
  QString name;
  layers.GetLayerName(12, name);
  EXPECT_EQ(name, u"WALLS");

  // The override wins over the point layer, the layers of the rows and the label layer.
  options.overrideLayer = 30;
  CDrawObjectArray overridden;
  BuildFieldToFinish(Records({"1,0,0,1,MH", "2,1,0,1,WL", "3,2,0,1,WL"}), rows, {}, options, overridden);
  // Guards the loop below, which would pass without checking anything if the array were empty.
  ASSERT_GT(overridden.GetSize(), 0);
  for (qsizetype i = 0; i < overridden.GetSize(); ++i)
    EXPECT_EQ(overridden[i]->GetLayer(), 30);
}

TEST(FieldToFinishBuild, PointsInTheDrawingAreLeftOut) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  CDrawObjectArray out;
  // When field codes are in use, a number already in the drawing drops out of the line work as
  // well as the points, so point 1 joins straight to point 3. Manual line work differs: it still
  // runs through such points.
  const FieldToFinishBuildResult result =
      BuildFieldToFinish(Records({"1,0,0,1,TC", "2,0,10,1,TC", "3,0,20,1,TC"}), kCodeRows,
                         {QStringLiteral("2")}, Options(), out);
  // Points 1 and 3 and one line between them: nothing runs through point 2.
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(KindOf(*out[2]), u"line");
  EXPECT_NEAR(out[2]->Vertex(1).x, 20.0, 1e-12);
  EXPECT_TRUE(result.report.join(u'\n').contains(QStringLiteral("Point 2 (line 2) is already in the drawing")));
}

TEST(FieldToFinishBuild, GoldenFileKeepsOnePointPerRow) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 1;
  // An elevation of -999 in the lines below counts as not measured.
  GetConfiguration()->UnAssignedZValue = QStringLiteral("-999");
  GetConfiguration()->ZeroZisUnAssigned = 0;
  // Eight figures of 25 points each, with unassigned elevations sprinkled in.
  const char* codes[] = {"EP", "PL", "BL", "BO", "CR", "CV", "TREE", "TC"};
  QStringList lines;
  int number = 1;
  int unassigned = 0;
  // The codes take turns, so a code's points are 8 numbers apart: EP has 1, 9, 17 and so on. This
  // makes the build gather each figure from across the list.
  for (int step = 0; step < 25; ++step) {
    for (int c = 0; c < 8; ++c) {
      const double angle = step * 0.2;
      const double x = 100.0 * c + 10.0 * std::cos(angle) + step;
      const double y = 10.0 * std::sin(angle) + 2.0 * step;
      // The multiples of 37 up to 200 are 37, 74, 111, 148 and 185. They fall on CR, PL, TREE, BO
      // and EP. The test must come before number is incremented further down.
      const bool noZ = (number % 37) == 0;
      unassigned += noZ ? 1 : 0;
      QString description = QString::fromLatin1(codes[c]);
      // Point 88 starts an arc through steps 10 to 12. It replaces two of the 24 TC segments,
      // which leaves 22 lines and one arc.
      if (c == 7 && step == 10)
        description += QStringLiteral(" AB");
      // The y value goes in before x because the lines give north before east.
      lines.append(QStringLiteral("%1,%2,%3,%4,%5")
                       .arg(number++)
                       .arg(y, 0, 'f', 4)
                       .arg(x, 0, 'f', 4)
                       .arg(noZ ? QStringLiteral("-999") : QString::number(50.0 + step * 0.1, 'f', 2))
                       .arg(description));
    }
  }
  // Ends the PL polyline at the origin and brings the number of survey points to 201.
  lines.append(QStringLiteral("201,0,0,1,PLE"));
  Built built = Build(lines);
  std::map<QString, int> kinds;
  QSet<QString> numbers;
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i) {
    ++kinds[KindOf(*built.objects[i])];
    if (auto* point = dynamic_cast<CPointObject*>(built.objects[i])) {
      QString n;
      point->GetPointNumber(n);
      numbers.insert(n);
    }
  }
  EXPECT_EQ(kinds[QStringLiteral("point")], 201);
  // The set drops repeats, so this shows that the 201 points have 201 different numbers.
  EXPECT_EQ(numbers.size(), 201);
  EXPECT_EQ(unassigned, 5);
  // EP loses the two segments at point 185, which leaves 22 of 24 lines, and TC adds another 22.
  // The CR arcs share ends: steps 0 to 2 give one, step 4 has no elevation, and steps 5 to 23 give
  // nine more. With the AB arc that makes 11. TREE loses one component for point 111.
  const std::map<QString, int> expectedKinds = {
      {QStringLiteral("point"), 201},    {QStringLiteral("line"), 44},   {QStringLiteral("arc"), 11},
      {QStringLiteral("polyline"), 1},   {QStringLiteral("border"), 1},  {QStringLiteral("breakline-polyline"), 1},
      {QStringLiteral("fitted"), 1},     {QStringLiteral("component"), 24},
  };
  // Comparing the whole map also fails on a kind that is not expected at all.
  EXPECT_EQ(kinds, expectedKinds);
  // Line work per layer: EP 12 (22 lines), TC 5 (22 lines and its AB arc), CR 9 (ten arcs), ...
  std::map<int, int> byLayer;
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i) {
    if (KindOf(*built.objects[i]) != u"point")
      ++byLayer[built.objects[i]->GetLayer()];
  }
  EXPECT_EQ(byLayer, (std::map<int, int>{{12, 22}, {5, 23}, {9, 10}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {11, 24}}));
  // Lines come in the order of the code groups, not of the point numbers, so 148 stands before 29.
  // Point 74 of the polyline has no elevation either but gets no line here.
  EXPECT_EQ(built.result.report,
            (QStringList{
                QStringLiteral("Point 177 (EP, line 177): the segment to point 185 is left out: 185 has no elevation."),
                QStringLiteral("Point 185 (EP, line 185): the segment to point 193 is left out: 185 has no elevation."),
                QStringLiteral("Point 148 (BO, line 148) has no elevation; its vertex of the border has none."),
                QStringLiteral("Point 29 (CR, line 29): an arc needs three points with elevations; the point is "
                               "placed without an arc."),
                QStringLiteral("Point 37 (CR, line 37): an arc needs three points with elevations; the point is "
                               "placed without an arc."),
                QStringLiteral("Point 197 (CR, line 197): an arc needs three points; the point is placed without an "
                               "arc."),
                QStringLiteral("Point 111 (TREE, line 111) has no elevation; component TREE is left out."),
            }));
  // The polyline runs through all 25 PL points and ends at the PLE point.
  for (qsizetype i = 0; i < built.objects.GetSize(); ++i) {
    if (KindOf(*built.objects[i]) == u"polyline") {
      EXPECT_EQ(built.objects[i]->GetVertexCount(), 26);
      // Index 25 is the last vertex, point 201 at the origin.
      EXPECT_EQ(built.objects[i]->Vertex(25).x, 0.0);
    }
    if (KindOf(*built.objects[i]) == u"border") {
      // The 25 BO points and the repeated first point that closes the border.
      EXPECT_EQ(built.objects[i]->GetVertexCount(), 26);
    }
  }
  // Built twice, the same objects in the same order.
  Built again = Build(lines);
  // Sizes are asserted first because the loop indexes both arrays with the same counter.
  ASSERT_EQ(again.objects.GetSize(), built.objects.GetSize());
  for (qsizetype i = 0; i < again.objects.GetSize(); ++i) {
    ASSERT_EQ(KindOf(*again.objects[i]), KindOf(*built.objects[i]));
    ASSERT_EQ(again.objects[i]->GetVertexCount(), built.objects[i]->GetVertexCount());
  }
}

TEST(FieldToFinishBuild, GroupingStopsWhenCancelled) {
  const std::vector<PointFileRecord> records = Records({"1,0,0,1,EP", "2,0,1,1,TC", "3,0,2,1,MH", "4,0,3,1,EP"});
  int asked = 0;
  bool cancelled = false;
  // The callback says stop when it is asked for the third time, so two groups are finished and
  // returned and MH gets none. Groups hold indexes into the records: EP already has index 3,
  // although MH at index 2 was never grouped.
  const auto groups = GroupPointsByCode(records, kCodeRows, [&] { return ++asked > 2; }, &cancelled);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], (std::vector<size_t>{0, 3}));
  EXPECT_EQ(groups[1], (std::vector<size_t>{1}));
}

TEST(FieldToFinishBuild, ManualLineWorkTakesTheChosenTypeInTheGivenOrder) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  const auto p = [](double x, double y, double z) { return Point3D{x, y, z}; };
  // Options sets neither of these layers, so they are the defaults of the settings. Manual work
  // takes them instead of the layers in the code rows: an EP line lies on 6 here, not on 12.
  constexpr int kLinework = 6;
  constexpr int kComponents = 5;
  struct Case {
    const char* name;
    // Holds the chosen type, whether points are included and whether labels are drawn, in this
    // order.
    FieldToFinishManual manual;
    QStringList lines;
    QStringList taken;  // numbers already drawn
    std::vector<ExpectedObject> objects;
  };
  // The input order rules: points 3, 1 and 2 are joined in that order although their codes differ.
  // A number already drawn gets no second point but stays in the line work. A type that is none of
  // the known ones, such as HYDRANT, is taken as a component name.
  const std::vector<Case> cases = {
      {"lines in the typed order across codes, with points",
       {QStringLiteral("Lines"), true, false},
       {"3,10,10,3,TC", "1,0,0,1,EP", "2,0,10,2,MH"},
       {},
       {{"point", kPointLayer, {p(10, 10, 3)}},
        {"point", kPointLayer, {p(0, 0, 1)}},
        {"line", kLinework, {p(10, 10, 3), p(0, 0, 1)}},
        {"point", kPointLayer, {p(10, 0, 2)}},
        {"line", kLinework, {p(0, 0, 1), p(10, 0, 2)}}}},
      {"without Include Pts only the line work, also through drawn points",
       {QStringLiteral("Polyline"), false, false},
       {"1,0,0,1,EP", "2,0,10,2,EP", "3,10,10,3,EP"},
       {QStringLiteral("2")},
       {{"polyline", kLinework, {p(0, 0, 1), p(10, 0, 2), p(10, 10, 3)}}}},
      {"a drawn point is not doubled; the line still runs through it",
       {QStringLiteral("Lines"), true, false},
       {"1,0,0,1,EP", "2,0,10,2,EP"},
       {QStringLiteral("1")},
       {{"point", kPointLayer, {p(10, 0, 2)}}, {"line", kLinework, {p(0, 0, 1), p(10, 0, 2)}}}},
      {"suffix words steer nothing: AB makes no arc",
       {QStringLiteral("Lines"), false, false},
       {"1,0,0,1,EP AB", "2,0,10,2,EP", "3,10,10,3,EP CL"},
       {},
       {{"line", kLinework, {p(0, 0, 1), p(10, 0, 2)}}, {"line", kLinework, {p(10, 0, 2), p(10, 10, 3)}}}},
      {"Points makes points whatever Include Pts says",
       {QStringLiteral("Points"), false, false},
       {"1,0,0,1,EP", "2,0,10,2,TREE"},
       {},
       {{"point", kPointLayer, {p(0, 0, 1)}}, {"point", kPointLayer, {p(10, 0, 2)}}}},
      {"a component name places that component at each point",
       {QStringLiteral("HYDRANT"), false, false},
       {"1,0,0,1,EP", "2,0,10,2,EP"},
       {},
       {{"component", kComponents, {p(0, 0, 1)}}, {"component", kComponents, {p(10, 0, 2)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldToFinishBuildOptions options = Options();
    // The code rows are still passed to the build, but the manual choice decides the type.
    options.useFieldCodes = false;
    options.manual = c.manual;
    Built built;
    built.result = BuildFieldToFinish(Records(c.lines), kCodeRows, c.taken, options, built.objects);
    ExpectObjects(built.objects, c.objects);
  }

  // Curve-Right-CW: the middle point is the radius point, the arc runs clockwise about it.
  FieldToFinishBuildOptions options = Options();
  options.useFieldCodes = false;
  options.manual = FieldToFinishManual{QStringLiteral("Curve-Right-CW"), false, false};
  Built arc;
  // From (-10, 0) about the origin to (0, 10), a quarter circle clockwise. Include Pts is off, so
  // the arc is the only object, and the three different codes do not matter.
  arc.result = BuildFieldToFinish(Records({"1,0,-10,1,EP", "2,0,0,1,MH", "3,10,0,1,TC"}), kCodeRows, {}, options,
                                  arc.objects);
  ASSERT_EQ(arc.objects.GetSize(), 1);
  CFPoint centre;
  double radius = 0.0, start = 0.0, sweep = 0.0;
  ASSERT_TRUE(static_cast<CArc*>(arc.objects[0])->GetArcData(centre, radius, start, sweep));
  EXPECT_NEAR(centre.x, 0.0, 1e-9);
  EXPECT_NEAR(centre.y, 0.0, 1e-9);
  EXPECT_NEAR(radius, 10.0, 1e-9);
}

TEST(FieldToFinishBuild, ManualLabelsFollowTheLabelsBoxAlone) {
  SettingsSnapshot snapshot;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  FieldToFinishBuildOptions options = Options(true);
  // Only number labels are on, so the texts collected below are the point numbers.
  options.settings.Vars.LabelDisplay = {0, 1, 0, 0};
  options.useFieldCodes = false;
  // Point 1 is listed again at the end to close the figure; it must not bring a second point or
  // label.
  const QStringList closed = {"1,0,0,1,EP", "2,0,10,2,EP", "3,10,10,3,EP", "1,0,0,1,EP"};
  const auto texts = [](const CDrawObjectArray& objects) {
    QStringList shown;
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      if (const auto* text = dynamic_cast<const CTextLine*>(objects[i]))
        shown << text->GetText();
    return shown;
  };
  // Labels without points: each point of the closed figure labelled once, drawn points too.
  options.manual = FieldToFinishManual{QStringLiteral("Polyline"), false, true};
  Built labelled;
  // Number 2 is already in the drawing and is labelled all the same.
  labelled.result = BuildFieldToFinish(Records(closed), kCodeRows, {QStringLiteral("2")}, options, labelled.objects);
  EXPECT_EQ(texts(labelled.objects), QStringList({"1", "2", "3"}));
  // Points without labels: no label text at all.
  options.manual = FieldToFinishManual{QStringLiteral("Polyline"), true, false};
  // The label displays in the options are still on; the false in the manual choice alone keeps the
  // texts away.
  Built bare;
  bare.result = BuildFieldToFinish(Records(closed), kCodeRows, {}, options, bare.objects);
  EXPECT_TRUE(texts(bare.objects).isEmpty());
  int points = 0;
  for (qsizetype i = 0; i < bare.objects.GetSize(); ++i)
    points += KindOf(*bare.objects[i]) == u"point" ? 1 : 0;
  // Four records give three points, since the closing point 1 is a repeat.
  EXPECT_EQ(points, 3);
}

}  // namespace
