// The DWG writer against our DWG reader: each entity kind and a drawing with
// layers, blocks with attributes, dimensions, hatches and two layouts come
// back equal from R2000 and R2018 files (geometry within 1e-9, properties
// exact); what the writer has no form for is named; GDAL's CAD driver, when
// installed, reads our R2000 coordinates.
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace dwg_writer_test {

using dxf::Entity;
using dxf::EntityKind;
using dxf::Version;

constexpr double kTolerance = 1e-9;

void ExpectNear(const Point3D& a, const Point3D& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kTolerance) << what;
  EXPECT_NEAR(a.y, b.y, kTolerance) << what;
  EXPECT_NEAR(a.z, b.z, kTolerance) << what;
}

void ExpectNearList(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a[i], b[i], kTolerance) << what << " " << i;
}

void ExpectNearPoints(const std::vector<Point3D>& a, const std::vector<Point3D>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i)
    ExpectNear(a[i], b[i], what);
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Everything an entity record holds: numbers within the tolerance, the rest exact.
void ExpectSameEntity(const Entity& a, const Entity& b, bool trueColors) {
  SCOPED_TRACE(a.type.toStdString());
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.props.layer, b.props.layer);
  EXPECT_EQ(a.props.linetype, b.props.linetype);
  EXPECT_EQ(a.props.color, b.props.color);
  if (trueColors)
    EXPECT_EQ(a.props.trueColor, b.props.trueColor);
  EXPECT_EQ(a.props.lineweight, b.props.lineweight);
  EXPECT_EQ(a.props.linetypeScale, b.props.linetypeScale);
  EXPECT_EQ(a.props.invisible, b.props.invisible);
  EXPECT_EQ(a.props.paperSpace, b.props.paperSpace);
  ExpectNear(a.props.extrusion, b.props.extrusion, "extrusion");
  ExpectNear(a.p0, b.p0, "p0");
  ExpectNear(a.p1, b.p1, "p1");
  ExpectNear(a.majorAxis, b.majorAxis, "major axis");
  EXPECT_NEAR(a.radius, b.radius, kTolerance);
  EXPECT_NEAR(a.startAngle, b.startAngle, kTolerance);
  EXPECT_NEAR(a.endAngle, b.endAngle, kTolerance);
  EXPECT_NEAR(a.ratio, b.ratio, kTolerance);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    ExpectNear(a.vertices[i].point, b.vertices[i].point, "vertex");
    EXPECT_NEAR(a.vertices[i].bulge, b.vertices[i].bulge, kTolerance);
    EXPECT_NEAR(a.vertices[i].startWidth, b.vertices[i].startWidth, kTolerance);
    EXPECT_NEAR(a.vertices[i].endWidth, b.vertices[i].endWidth, kTolerance);
  }
  EXPECT_EQ(a.closed, b.closed);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_NEAR(a.elevation, b.elevation, kTolerance);
  EXPECT_NEAR(a.constantWidth, b.constantWidth, kTolerance);
  EXPECT_EQ(a.degree, b.degree);
  ExpectNearList(a.knots, b.knots, "knots");
  ExpectNearList(a.weights, b.weights, "weights");
  ExpectNearPoints(a.controlPoints, b.controlPoints, "control points");
  ExpectNearPoints(a.fitPoints, b.fitPoints, "fit points");
  EXPECT_TRUE(SameName(a.block, b.block)) << a.block.toStdString() << " / " << b.block.toStdString();
  ExpectNear(a.scale, b.scale, "scale");
  EXPECT_NEAR(a.rotation, b.rotation, kTolerance);
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_NEAR(a.columnSpacing, b.columnSpacing, kTolerance);
  EXPECT_NEAR(a.rowSpacing, b.rowSpacing, kTolerance);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.tag, b.tag);
  EXPECT_EQ(a.prompt, b.prompt);
  EXPECT_TRUE(SameName(a.style, b.style)) << a.style.toStdString() << " / " << b.style.toStdString();
  EXPECT_NEAR(a.height, b.height, kTolerance);
  EXPECT_NEAR(a.widthFactor, b.widthFactor, kTolerance);
  EXPECT_NEAR(a.oblique, b.oblique, kTolerance);
  EXPECT_EQ(a.generation, b.generation);
  EXPECT_EQ(a.horizontalMode, b.horizontalMode);
  EXPECT_EQ(a.verticalMode, b.verticalMode);
  EXPECT_EQ(a.attachment, b.attachment);
  EXPECT_NEAR(a.lineSpacing, b.lineSpacing, kTolerance);
  EXPECT_NEAR(a.boxWidth, b.boxWidth, kTolerance);
  EXPECT_EQ(a.pattern, b.pattern);
  EXPECT_NEAR(a.patternAngle, b.patternAngle, kTolerance);
  EXPECT_NEAR(a.patternScale, b.patternScale, kTolerance);
  EXPECT_EQ(a.solid, b.solid);
  ASSERT_EQ(a.loops.size(), b.loops.size());
  for (size_t i = 0; i < a.loops.size(); ++i) {
    const dxf::HatchLoop& x = a.loops[i];
    const dxf::HatchLoop& y = b.loops[i];
    EXPECT_EQ(x.flags, y.flags);
    EXPECT_EQ(x.closed, y.closed);
    ExpectNearPoints(x.vertices, y.vertices, "loop vertices");
    ExpectNearList(x.bulges, y.bulges, "loop bulges");
    ASSERT_EQ(x.edges.size(), y.edges.size());
    for (size_t k = 0; k < x.edges.size(); ++k) {
      const dxf::HatchEdge& e = x.edges[k];
      const dxf::HatchEdge& f = y.edges[k];
      EXPECT_EQ(e.type, f.type);
      ExpectNear(e.p0, f.p0, "edge p0");
      ExpectNear(e.p1, f.p1, "edge p1");
      EXPECT_NEAR(e.radius, f.radius, kTolerance);
      EXPECT_NEAR(e.startAngle, f.startAngle, kTolerance);
      EXPECT_NEAR(e.endAngle, f.endAngle, kTolerance);
      EXPECT_EQ(e.counterClockwise, f.counterClockwise);
      EXPECT_EQ(e.degree, f.degree);
      ExpectNearList(e.knots, f.knots, "edge knots");
      ExpectNearList(e.weights, f.weights, "edge weights");
      ExpectNearPoints(e.controlPoints, f.controlPoints, "edge control points");
    }
  }
  ASSERT_EQ(a.patternLines.size(), b.patternLines.size());
  for (size_t i = 0; i < a.patternLines.size(); ++i) {
    EXPECT_NEAR(a.patternLines[i].angle, b.patternLines[i].angle, kTolerance);
    ExpectNear(a.patternLines[i].base, b.patternLines[i].base, "pattern base");
    ExpectNear(a.patternLines[i].offset, b.patternLines[i].offset, "pattern offset");
    ExpectNearList(a.patternLines[i].dashes, b.patternLines[i].dashes, "pattern dashes");
  }
  ExpectNear(a.point13, b.point13, "13");
  ExpectNear(a.point14, b.point14, "14");
  ExpectNear(a.point15, b.point15, "15");
  ExpectNear(a.point16, b.point16, "16");
  EXPECT_EQ(a.dimOverrides, b.dimOverrides);
  ASSERT_EQ(bool(a.viewport), bool(b.viewport));
  if (a.viewport) {
    const dxf::ViewportData& v = *a.viewport;
    const dxf::ViewportData& w = *b.viewport;
    ExpectNear(v.center, w.center, "viewport centre");
    EXPECT_NEAR(v.width, w.width, kTolerance);
    EXPECT_NEAR(v.height, w.height, kTolerance);
    EXPECT_EQ(v.id, w.id);
    EXPECT_EQ(v.status, w.status);
    ExpectNear(v.viewCenter, w.viewCenter, "view centre");
    ExpectNear(v.viewTarget, w.viewTarget, "view target");
    ExpectNear(v.viewDirection, w.viewDirection, "view direction");
    EXPECT_NEAR(v.viewHeight, w.viewHeight, kTolerance);
    EXPECT_NEAR(v.twist, w.twist, kTolerance);
    EXPECT_EQ(v.flags, w.flags);
    EXPECT_EQ(v.frozenLayers, w.frozenLayers);
  }
  ASSERT_EQ(a.attributes.size(), b.attributes.size());
  for (size_t i = 0; i < a.attributes.size(); ++i)
    ExpectSameEntity(a.attributes[i], b.attributes[i], trueColors);
}

Entity Make(EntityKind kind, const char* type) {
  Entity e;
  e.kind = kind;
  e.type = QLatin1String(type);
  return e;
}

// One entity of each kind the writer writes, in the form the reader gives back.
std::vector<Entity> EveryKind() {
  std::vector<Entity> out;
  Entity line = Make(EntityKind::kLine, "LINE");
  line.p0 = {1.25, -2.5, 3.0};
  line.p1 = {1.25, 7.0, -4.0};
  line.props.layer = QStringLiteral("WALLS");
  line.props.color = 3;
  line.props.lineweight = 35;
  line.props.linetype = QStringLiteral("DASHED");
  line.props.linetypeScale = 2.5;
  out.push_back(line);
  Entity flat = Make(EntityKind::kLine, "LINE");
  flat.p0 = {0.1, 0.2, 0.0};
  flat.p1 = {1e6 + 0.3, -1e-7, 0.0};
  flat.props.invisible = true;
  flat.props.color = dxf::kColorByBlock;
  flat.props.linetype = QStringLiteral("BYBLOCK");
  out.push_back(flat);
  Entity circle = Make(EntityKind::kCircle, "CIRCLE");
  circle.p0 = {5.0, 6.0, 0.5};
  circle.radius = 2.75;
  circle.props.extrusion = {0.0, 0.0, -1.0};
  circle.props.lineweight = dxf::kLineweightByBlock;
  out.push_back(circle);
  Entity arc = Make(EntityKind::kArc, "ARC");
  arc.p0 = {-1.0, -2.0, 0.0};
  arc.radius = 0.5;
  arc.startAngle = 30.0;
  arc.endAngle = 287.5;
  out.push_back(arc);
  Entity point = Make(EntityKind::kPoint, "POINT");
  point.p0 = {9.0, 8.0, 7.0};
  out.push_back(point);
  Entity ellipse = Make(EntityKind::kEllipse, "ELLIPSE");
  ellipse.p0 = {3.0, 3.0, 0.0};
  ellipse.majorAxis = {4.0, 1.0, 0.0};
  ellipse.ratio = 0.375;
  ellipse.startAngle = 0.5;
  ellipse.endAngle = 5.5;
  out.push_back(ellipse);
  Entity lw = Make(EntityKind::kLwPolyline, "LWPOLYLINE");
  lw.vertices = {{{0.0, 0.0, 0.0}, 0.5, 0.1, 0.2}, {{10.0, 0.0, 0.0}, 0.0, 0.0, 0.0}, {{10.0, 5.0, 0.0}, -1.0, 0.3, 0.3}};
  lw.closed = true;
  lw.flags = 1;
  lw.elevation = 2.0;
  lw.constantWidth = 0.0;
  out.push_back(lw);
  Entity polyline = Make(EntityKind::kPolyline, "POLYLINE");
  polyline.vertices = {{{1.0, 1.0, 0.0}, 0.25, 0.5, 0.5}, {{2.0, 1.0, 0.0}, 0.0, 0.1, 0.4}, {{2.0, 3.0, 0.0}, 0.0, 0.0, 0.0}};
  polyline.flags = 1;
  polyline.closed = true;
  polyline.elevation = 1.5;
  out.push_back(polyline);
  Entity polyline3 = Make(EntityKind::kPolyline, "POLYLINE");
  polyline3.vertices = {{{1.0, 1.0, 1.0}}, {{2.0, 1.0, -1.0}}, {{2.0, 3.0, 4.0}}};
  polyline3.flags = 8;
  out.push_back(polyline3);
  Entity spline = Make(EntityKind::kSpline, "SPLINE");
  spline.degree = 3;
  spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  spline.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  spline.weights = {1.0, 0.5, 0.5, 1.0};
  spline.flags = 4;
  out.push_back(spline);
  Entity fit = Make(EntityKind::kSpline, "SPLINE");
  fit.degree = 3;
  fit.fitPoints = {{0, 0, 0}, {2, 1, 0}, {5, -1, 0}};
  out.push_back(fit);
  Entity text = Make(EntityKind::kText, "TEXT");
  text.p0 = {1.0, 2.0, 0.0};
  text.text = QStringLiteral("Höhe 12,5 m ⌀ \u03A9");
  text.height = 0.25;
  text.rotation = 33.0;
  text.oblique = 15.0;
  text.widthFactor = 0.8;
  text.style = QStringLiteral("Romans");
  out.push_back(text);
  Entity aligned = Make(EntityKind::kText, "TEXT");
  aligned.p0 = {1.0, 2.0, 0.5};
  aligned.p1 = {4.0, 2.0, 0.5};
  aligned.text = QStringLiteral("centred");
  aligned.height = 1.0;
  aligned.horizontalMode = 1;
  aligned.verticalMode = 2;
  aligned.generation = 2;
  out.push_back(aligned);
  Entity mtext = Make(EntityKind::kMText, "MTEXT");
  mtext.p0 = {5.0, 5.0, 0.0};
  mtext.p1 = {std::cos(0.3), std::sin(0.3), 0.0};
  mtext.text = QStringLiteral("{\\C1;red}\\Pline two");
  mtext.height = 0.4;
  mtext.attachment = 5;
  mtext.boxWidth = 12.0;
  mtext.lineSpacing = 1.5;
  out.push_back(mtext);
  Entity hatch = Make(EntityKind::kHatch, "HATCH");
  hatch.pattern = QStringLiteral("ANSI31");
  hatch.patternAngle = 45.0;
  hatch.patternScale = 2.0;
  hatch.p0.z = 0.0;
  dxf::HatchLoop square;
  square.flags = 2 | 1;
  square.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  square.bulges = {0.0, 0.5, 0.0, 0.0};
  hatch.loops.push_back(square);
  dxf::HatchLoop edges;
  edges.flags = 16;
  dxf::HatchEdge edgeLine;
  edgeLine.p0 = {1, 1, 0};
  edgeLine.p1 = {3, 1, 0};
  dxf::HatchEdge edgeArc;
  edgeArc.type = dxf::HatchEdge::kArc;
  edgeArc.p0 = {2, 1, 0};
  edgeArc.radius = 1.0;
  edgeArc.startAngle = 0.0;
  edgeArc.endAngle = 180.0;
  dxf::HatchEdge edgeEllipse;
  edgeEllipse.type = dxf::HatchEdge::kEllipse;
  edgeEllipse.p0 = {2, 2, 0};
  edgeEllipse.p1 = {1, 0, 0};
  edgeEllipse.radius = 0.5;
  edgeEllipse.startAngle = 10.0;
  edgeEllipse.endAngle = 200.0;
  edgeEllipse.counterClockwise = false;
  dxf::HatchEdge edgeSpline;
  edgeSpline.type = dxf::HatchEdge::kSpline;
  edgeSpline.degree = 2;
  edgeSpline.knots = {0, 0, 0, 1, 1, 1};
  edgeSpline.controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  edgeSpline.weights = {1.0, 2.0, 1.0};
  edges.edges = {edgeLine, edgeArc, edgeEllipse, edgeSpline};
  hatch.loops.push_back(edges);
  dxf::HatchPatternLine family;
  family.angle = 45.0;
  family.base = {0.0, 0.0, 0.0};
  family.offset = {-0.0883883476, 0.0883883476, 0.0};
  family.dashes = {0.5, -0.25};
  hatch.patternLines.push_back(family);
  out.push_back(hatch);
  Entity solidHatch = Make(EntityKind::kHatch, "HATCH");
  solidHatch.solid = true;
  solidHatch.pattern = QStringLiteral("SOLID");
  solidHatch.p0.z = 1.25;
  solidHatch.loops.push_back(square);
  solidHatch.props.color = 5;
  out.push_back(solidHatch);
  // The seven dimension types with their points.
  const int types[] = {0, 1, 2, 3, 4, 5, 6 | 64};
  for (const int type : types) {
    Entity dimension = Make(EntityKind::kDimension, "DIMENSION");
    dimension.flags = type | 32 | (type == 1 ? 128 : 0);
    dimension.p0 = {1, 2, 0};
    dimension.p1 = {3, 4, 0.5};
    dimension.point13 = {5, 6, 0};
    dimension.point14 = {7, 8, 0};
    dimension.point15 = (type & 7) >= 2 && (type & 7) <= 5 ? Point3D{9, 10, 0} : Point3D{};
    dimension.point16 = (type & 7) == 2 ? Point3D{11, 12, 0.5} : Point3D{};
    if ((type & 7) == 3 || (type & 7) == 4)
      dimension.point13 = dimension.point14 = Point3D{};
    if ((type & 7) == 0)
      dimension.rotation = 30.0;
    dimension.text = type == 0 ? QStringLiteral("<> mm") : QString();
    dimension.block = QStringLiteral("*D1");
    dimension.style = QStringLiteral("Architectural");
    if (type == 1)
      dimension.dimOverrides = {{41, 0.25, {}}, {77, 1.0, {}}, {3, 0.0, QStringLiteral(" m")}};
    out.push_back(dimension);
  }
  Entity leader = Make(EntityKind::kLeader, "LEADER");
  leader.vertices = {{{0, 0, 0}}, {{2, 2, 0}}, {{4, 2, 0}}};
  leader.flags = 1;
  leader.style = QStringLiteral("Architectural");
  out.push_back(leader);
  for (const char* type : {"SOLID", "TRACE"}) {
    Entity corners = Make(EntityKind::kCorners, type);
    corners.vertices = {{{0, 0, 2}}, {{1, 0, 2}}, {{0, 1, 2}}, {{1, 1, 2}}};
    out.push_back(corners);
  }
  Entity face = Make(EntityKind::kCorners, "3DFACE");
  face.vertices = {{{0, 0, 1}}, {{1, 0, 2}}, {{1, 1, 3}}, {{0, 1, 4}}};
  face.flags = 5;
  out.push_back(face);
  Entity insert = Make(EntityKind::kInsert, "INSERT");
  insert.block = QStringLiteral("DOOR");
  insert.p0 = {10, 20, 0};
  insert.scale = {2.0, 3.0, 4.0};
  insert.rotation = 90.0;
  Entity attribute = Make(EntityKind::kAttribute, "ATTRIB");
  attribute.p0 = {11, 21, 0};
  attribute.text = QStringLiteral("D-101");
  attribute.tag = QStringLiteral("NUMBER");
  attribute.height = 0.2;
  attribute.flags = 1;
  insert.attributes = {attribute, attribute};
  insert.attributes[1].tag = QStringLiteral("WIDTH");
  insert.attributes[1].text = QStringLiteral("0.9");
  insert.attributes[1].flags = 0;
  out.push_back(insert);
  Entity array = Make(EntityKind::kInsert, "MINSERT");
  array.block = QStringLiteral("DOOR");
  array.scale = {1.0, -1.0, 1.0};
  array.columns = 3;
  array.rows = 2;
  array.columnSpacing = 5.0;
  array.rowSpacing = 7.5;
  out.push_back(array);
  Entity uniform = Make(EntityKind::kInsert, "INSERT");
  uniform.block = QStringLiteral("DOOR");
  uniform.scale = {0.5, 0.5, 0.5};
  out.push_back(uniform);
  return out;
}

// The tables and the block the kinds above name.
dxf::Database DatabaseWith(std::vector<Entity> entities) {
  dxf::Database db;
  dxf::LayerRecord walls;
  walls.name = QStringLiteral("WALLS");
  walls.color = 1;
  walls.lineweight = 50;
  walls.linetype = QStringLiteral("DASHED");
  db.layers.push_back(walls);
  db.linetypes.push_back({QStringLiteral("DASHED"), QStringLiteral("__ __ __"), {0.5, -0.25}});
  db.textStyles.push_back({QStringLiteral("Romans"), QStringLiteral("romans.shx"), QString()});
  dxf::DimStyleRecord architectural;
  architectural.name = QStringLiteral("Architectural");
  architectural.textHeight = 0.125;
  db.dimStyles.push_back(architectural);
  dxf::BlockRecord door;
  door.name = QStringLiteral("DOOR");
  door.base = {0.5, 0.5, 0.0};
  door.flags = 2;
  Entity jamb = Make(EntityKind::kLine, "LINE");
  jamb.p1 = {0, 1, 0};
  door.entities.push_back(jamb);
  Entity definition = Make(EntityKind::kAttributeDefinition, "ATTDEF");
  definition.tag = QStringLiteral("NUMBER");
  definition.prompt = QStringLiteral("Door number");
  definition.text = QStringLiteral("D-?");
  definition.height = 0.2;
  door.entities.push_back(definition);
  db.blocks.push_back(door);
  dxf::BlockRecord picture;
  picture.name = QStringLiteral("*D1");
  picture.flags = 1;
  picture.entities.push_back(jamb);
  db.blocks.push_back(picture);
  db.entities = std::move(entities);
  return db;
}

dxf::Database RoundTrip(const dxf::Database& db, Version version, dwg::SkippedKinds* skippedOut = nullptr) {
  dwg::SkippedKinds skipped;
  const QByteArray bytes = dwg::WriteDwgData(db, version, skipped);
  EXPECT_FALSE(bytes.isEmpty());
  EXPECT_EQ(bytes.left(6), QByteArray(version == Version::kR2000 ? "AC1015" : "AC1032"));
  dxf::Database read;
  const FileResult result = dwg::ReadDwgData(bytes, read);
  EXPECT_TRUE(result.ok) << (result.errors.empty() ? std::string() : result.errors.front().text.toStdString());
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front().text.toStdString();
  if (skippedOut)
    *skippedOut = skipped;
  return read;
}

class DwgWriterVersions : public testing::TestWithParam<Version> {};

TEST_P(DwgWriterVersions, EveryKindComesBackEqual) {
  const Version version = GetParam();
  std::vector<Entity> kinds = EveryKind();
  if (version >= Version::kR2004)
    kinds[0].props.trueColor = 0x12AB34;  // true colours came with R2004
  const dxf::Database db = DatabaseWith(kinds);
  const dxf::Database read = RoundTrip(db, version);
  ASSERT_EQ(read.entities.size(), db.entities.size());
  for (size_t i = 0; i < db.entities.size(); ++i)
    ExpectSameEntity(db.entities[i], read.entities[i], version >= Version::kR2004);
}

TEST_P(DwgWriterVersions, TablesBlocksAndHeaderComeBackEqual) {
  const Version version = GetParam();
  dxf::Database db = DatabaseWith(EveryKind());
  dxf::LayerRecord hidden;
  hidden.name = QStringLiteral("Hidden layer äöü");
  hidden.color = 200;
  hidden.off = true;
  hidden.frozen = true;
  hidden.locked = true;
  hidden.plot = false;
  hidden.lineweight = 18;
  if (version >= Version::kR2004)
    hidden.trueColor = 0x00FF8000;
  db.layers.push_back(hidden);
  db.textStyles.push_back({QStringLiteral("Arial"), QStringLiteral("arial.ttf"), QStringLiteral("Arial")});
  db.header.insertionBase = {1, 2, 3};
  db.header.extentsMin = {-5, -6, 0};
  db.header.extentsMax = {50, 60, 0};
  db.header.pointMode = 2;
  db.header.pointSize = -2.0;
  db.header.insertionUnits = 4;
  db.header.linetypeScale = 0.5;
  db.header.lengthPrecision = 3;
  db.header.currentLayer = QStringLiteral("WALLS");
  db.header.dimVariables.textHeight = 2.5;
  db.header.dimVariables.post = QStringLiteral("<> m");
  db.header.dimVariables.decimals = 2;
  db.header.dimVariables.color = 3;
  const dxf::Database read = RoundTrip(db, version);

  // Layers: "0" first, then the drawing's.
  ASSERT_EQ(read.layers.size(), db.layers.size() + 1);
  EXPECT_EQ(read.layers.front().name, QStringLiteral("0"));
  for (size_t i = 0; i < db.layers.size(); ++i) {
    const dxf::LayerRecord& a = db.layers[i];
    const dxf::LayerRecord& b = read.layers[i + 1];
    SCOPED_TRACE(a.name.toStdString());
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.off, b.off);
    EXPECT_EQ(a.frozen, b.frozen);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_EQ(a.plot, b.plot);
    EXPECT_EQ(a.lineweight, b.lineweight);
    EXPECT_EQ(a.trueColor, b.trueColor);
    EXPECT_TRUE(SameName(a.linetype, b.linetype));
  }
  const dxf::LinetypeRecord* dashed = read.FindLinetype(QStringLiteral("DASHED"));
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->description, QStringLiteral("__ __ __"));
  ExpectNearList(dashed->dashes, {0.5, -0.25}, "dashes");
  const dxf::TextStyleRecord* arial = read.FindTextStyle(QStringLiteral("Arial"));
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->fontFile, QStringLiteral("arial.ttf"));
  EXPECT_EQ(arial->typeface, QStringLiteral("Arial"));
  const dxf::DimStyleRecord* architectural = read.FindDimStyle(QStringLiteral("Architectural"));
  ASSERT_NE(architectural, nullptr);
  EXPECT_EQ(architectural->textHeight, 0.125);

  const dxf::BlockRecord* door = read.FindBlock(QStringLiteral("DOOR"));
  ASSERT_NE(door, nullptr);
  ExpectNear(door->base, {0.5, 0.5, 0.0}, "block base");
  EXPECT_EQ(door->flags, 2);
  ASSERT_EQ(door->entities.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    ExpectSameEntity(db.blocks[0].entities[i], door->entities[i], true);
  const dxf::BlockRecord* picture = read.FindBlock(QStringLiteral("*D1"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->flags, 1);

  const dxf::Header& h = read.header;
  ExpectNear(h.insertionBase, db.header.insertionBase, "insertion base");
  ExpectNear(h.extentsMin, db.header.extentsMin, "extents");
  ExpectNear(h.extentsMax, db.header.extentsMax, "extents");
  EXPECT_EQ(h.pointMode, 2);
  EXPECT_EQ(h.pointSize, -2.0);
  EXPECT_EQ(h.insertionUnits, 4);
  EXPECT_EQ(h.linetypeScale, 0.5);
  EXPECT_EQ(h.lengthPrecision, 3);
  EXPECT_EQ(h.currentLayer, QStringLiteral("WALLS"));
  EXPECT_EQ(h.dimVariables.textHeight, 2.5);
  EXPECT_EQ(h.dimVariables.post, QStringLiteral("<> m"));
  EXPECT_EQ(h.dimVariables.decimals, 2);
  EXPECT_EQ(h.dimVariables.color, 3);
}

TEST_P(DwgWriterVersions, TwoLayoutsKeepTheirNamesOrderAndEntities) {
  const Version version = GetParam();
  dxf::Database db = DatabaseWith({});
  db.entities.push_back(EveryKind().front());
  for (int i = 0; i < 2; ++i) {
    dxf::LayoutRecord& layout = db.layouts.emplace_back();
    layout.name = i == 0 ? QStringLiteral("Plan 1:100") : QStringLiteral("Details");
    layout.order = i + 1;
    for (int id = 1; id <= 2; ++id) {
      auto viewport = std::make_shared<dxf::ViewportData>();
      viewport->center = {5.0 * id, 4.0, 0.0};
      viewport->width = 8.0 + i;
      viewport->height = 6.0;
      viewport->id = id;
      viewport->viewCenter = {100.0 + i, 200.0, 0.0};
      viewport->viewTarget = {1.0, 2.0, 0.0};
      viewport->viewHeight = 50.0;
      viewport->twist = 10.0 * i;
      viewport->frozenLayers = id == 2 ? QStringList{QStringLiteral("WALLS")} : QStringList{};
      Entity entity = Make(EntityKind::kViewport, "VIEWPORT");
      entity.props.paperSpace = true;
      entity.viewport = viewport;
      layout.entities.push_back(entity);
    }
    Entity note = Make(EntityKind::kText, "TEXT");
    note.props.paperSpace = true;
    note.text = layout.name;
    note.height = 0.1;
    layout.entities.push_back(note);
  }
  const dxf::Database read = RoundTrip(db, version);
  ASSERT_EQ(read.entities.size(), 1u);
  ExpectSameEntity(db.entities[0], read.entities[0], true);
  ASSERT_EQ(read.layouts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(db.layouts[i].name.toStdString());
    EXPECT_EQ(read.layouts[i].name, db.layouts[i].name);
    EXPECT_EQ(read.layouts[i].order, db.layouts[i].order);
    ASSERT_EQ(read.layouts[i].entities.size(), db.layouts[i].entities.size());
    for (size_t k = 0; k < db.layouts[i].entities.size(); ++k)
      ExpectSameEntity(db.layouts[i].entities[k], read.layouts[i].entities[k], true);
  }
}

TEST_P(DwgWriterVersions, KindsWithoutAFormAreNamedAndTheRestIsWritten) {
  const Version version = GetParam();
  Entity xline = Make(EntityKind::kOther, "XLINE");
  Entity image = Make(EntityKind::kImage, "IMAGE");
  Entity proxy = Make(EntityKind::kProxy, "ACAD_PROXY_ENTITY");
  Entity line = EveryKind().front();
  dxf::Database db = DatabaseWith({xline, line, image, xline, proxy});
  dwg::SkippedKinds skipped;
  const dxf::Database read = RoundTrip(db, version, &skipped);
  EXPECT_EQ(skipped.kinds, (QStringList{QStringLiteral("XLINE"), QStringLiteral("IMAGE"), QStringLiteral("ACAD_PROXY_ENTITY")}));
  EXPECT_EQ(skipped.counts, (std::vector<int>{2, 1, 1}));
  ASSERT_EQ(read.entities.size(), 1u);
  ExpectSameEntity(line, read.entities[0], true);
}

TEST_P(DwgWriterVersions, ManyEntitiesSpanManyObjectMapParts) {
  // More objects than one part of the object map holds, with large coordinates.
  std::vector<Entity> lines;
  for (int i = 0; i < 3000; ++i) {
    Entity line = Make(EntityKind::kLine, "LINE");
    line.p0 = {i * 1000.5, -i * 0.25, 0.0};
    line.p1 = {i * 1000.5 + 1.0, 1e9, 0.0};
    lines.push_back(line);
  }
  const dxf::Database db = DatabaseWith(lines);
  const dxf::Database read = RoundTrip(db, GetParam());
  ASSERT_EQ(read.entities.size(), lines.size());
  for (size_t i = 0; i < lines.size(); i += 499) {
    ExpectNear(read.entities[i].p0, lines[i].p0, "start");
    ExpectNear(read.entities[i].p1, lines[i].p1, "end");
  }
}

INSTANTIATE_TEST_SUITE_P(R2000AndR2018, DwgWriterVersions, testing::Values(Version::kR2000, Version::kR2018),
                         [](const testing::TestParamInfo<Version>& info) {
                           return std::string(info.param == Version::kR2000 ? "R2000" : "R2018");
                         });

TEST(DwgWriterFile, AFailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("kept.dwg"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  dwg::SkippedKinds skipped;
  const dxf::Database db = DatabaseWith(EveryKind());
  // A folder in the file's place cannot be written over.
  const QString folder = dir.filePath(QStringLiteral("folder.dwg"));
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_FALSE(dwg::WriteDwgFile(folder, db, Version::kR2000, skipped).ok);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // A good write replaces the file whole.
  ASSERT_TRUE(dwg::WriteDwgFile(path, db, Version::kR2000, skipped).ok);
  dxf::Database read;
  EXPECT_TRUE(dwg::ReadDwgFile(path, read).ok);
  EXPECT_EQ(read.entities.size(), db.entities.size());
}

// GDAL's CAD driver (a test-only peer) reads the coordinates of our R2000 lines, circles and points.
TEST(DwgWriterPeer, GdalReadsOurR2000Coordinates) {
  const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
  if (ogrinfo.isEmpty())
    GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  std::vector<Entity> entities;
  const Point3D starts[] = {{1.5, 2.25, 0.0}, {-100.125, 3.5, 0.0}, {12345.5, -0.75, 0.0}};
  for (const Point3D& start : starts) {
    Entity line = Make(EntityKind::kLine, "LINE");
    line.p0 = start;
    line.p1 = {start.x + 10.0, start.y + 20.0, 0.0};
    entities.push_back(line);
  }
  Entity circle = Make(EntityKind::kCircle, "CIRCLE");
  circle.p0 = {50.5, 60.25, 0.0};
  circle.radius = 5.0;
  entities.push_back(circle);
  Entity point = Make(EntityKind::kPoint, "POINT");
  point.p0 = {7.125, 8.5, 0.0};
  entities.push_back(point);
  const dxf::Database db = DatabaseWith(entities);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("peer.dwg"));
  dwg::SkippedKinds skipped;
  ASSERT_TRUE(dwg::WriteDwgFile(path, db, Version::kR2000, skipped).ok);
  QProcess process;
  process.start(ogrinfo, {QStringLiteral("-al"), QStringLiteral("-ro"), path});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString() << out.toStdString();
  const auto number = [](double value) { return QString::number(value, 'g', 12); };
  for (const Point3D& start : starts) {
    const QString line = QStringLiteral("LINESTRING Z (%1 %2 0,%3 %4 0)")
                             .arg(number(start.x), number(start.y), number(start.x + 10.0), number(start.y + 20.0));
    EXPECT_TRUE(out.contains(line)) << line.toStdString() << "\n" << out.toStdString();
  }
  EXPECT_TRUE(out.contains(QStringLiteral("CIRCULARSTRING Z (45.5 60.25 0,50.5 65.25 0,55.5 60.25 0,50.5 55.25 0,45.5 60.25 0)")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("POINT Z (7.125 8.5 0)"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Feature Count: 5"))) << out.toStdString();
}

}  // namespace dwg_writer_test
