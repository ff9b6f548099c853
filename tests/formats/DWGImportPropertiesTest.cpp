// The common properties every kind of entity arrives with after a DWG
// import: layer, colour, linetype and width with their by-layer marks and
// the kept lineweight, for each way an entity may give them, with the
// layers' values taken by the objects or kept by the layers.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <string>

namespace dwg_import_properties_test {

using dxf::Entity;
using dxf::EntityKind;

// Kind and type are both needed, since one kind can stand for several types: SOLID, TRACE and
// 3DFACE all share kCorners.
Entity Make(EntityKind kind, const char* type) {
  Entity entity;
  entity.kind = kind;
  entity.type = QLatin1String(type);
  return entity;
}

// One name for the hatch entity, for the pattern added to the library and for its removal at the
// end; the three have to match.
constexpr const char* kPatternName = "PROPSTEST";

dxf::HatchLoop Square() {
  dxf::HatchLoop square;
  square.flags = 2 | 1;
  square.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  // One bulge for each vertex; 0 makes the side a straight line.
  square.bulges = {0.0, 0.0, 0.0, 0.0};
  return square;
}

// One entity of each kind the import converts into objects of its own.
std::vector<Entity> EveryKind() {
  std::vector<Entity> out;
  Entity line = Make(EntityKind::kLine, "LINE");
  line.p1 = {3.0, 1.0, 0.0};
  out.push_back(line);
  Entity arc = Make(EntityKind::kArc, "ARC");
  arc.radius = 2.0;
  arc.endAngle = 120.0;
  out.push_back(arc);
  Entity circle = Make(EntityKind::kCircle, "CIRCLE");
  circle.radius = 1.5;
  out.push_back(circle);
  Entity point = Make(EntityKind::kPoint, "POINT");
  point.p0 = {1.0, 2.0, 0.0};
  out.push_back(point);
  Entity ellipse = Make(EntityKind::kEllipse, "ELLIPSE");
  ellipse.majorAxis = {4.0, 1.0, 0.0};
  ellipse.ratio = 0.5;
  // A full turn makes a closed ellipse. The copy below narrows the range to 0.5 to 2.5, so that an
  // elliptical arc is covered as well.
  ellipse.endAngle = 2.0 * 3.141592653589793;
  out.push_back(ellipse);
  Entity ellipticalArc = ellipse;
  ellipticalArc.startAngle = 0.5;
  ellipticalArc.endAngle = 2.5;
  out.push_back(ellipticalArc);
  Entity lw = Make(EntityKind::kLwPolyline, "LWPOLYLINE");
  lw.vertices = {{{0, 0, 0}, 0.5}, {{10, 0, 0}}, {{10, 5, 0}}};
  lw.closed = true;
  lw.flags = 1;
  out.push_back(lw);
  Entity shortPolyline = Make(EntityKind::kPolyline, "POLYLINE");  // two vertices: its segment as a line
  shortPolyline.vertices = {{{1, 1, 0}}, {{2, 1, 0}}};
  out.push_back(shortPolyline);
  Entity polyline3 = Make(EntityKind::kPolyline, "POLYLINE");
  // The heights 1, -1 and 4 keep the polyline from lying in a plane parallel to XY.
  polyline3.vertices = {{{1, 1, 1}}, {{2, 1, -1}}, {{2, 3, 4}}};
  polyline3.flags = 8;
  out.push_back(polyline3);
  Entity polyface = Make(EntityKind::kPolyline, "POLYLINE");
  polyface.flags = 64;
  polyface.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 1}}};
  // The single face as vertex numbers counted from 1, with 0 for the absent fourth corner. Rows 3
  // agrees with the three vertices and columns 1 with the one face.
  polyface.knots = {1, 2, 3, 0};
  polyface.rows = 3;
  polyface.columns = 1;
  out.push_back(polyface);
  Entity spline = Make(EntityKind::kSpline, "SPLINE");
  // Eight knots for four control points: 8 - 4 - 1 gives degree 3. The next spline has fit points
  // and no control points, the other way a spline may be given.
  spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  spline.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  out.push_back(spline);
  Entity fit = Make(EntityKind::kSpline, "SPLINE");
  fit.fitPoints = {{0, 0, 0}, {2, 1, 0}, {5, -1, 0}};
  out.push_back(fit);
  Entity text = Make(EntityKind::kText, "TEXT");
  text.text = QStringLiteral("Walls");
  text.height = 0.25;
  out.push_back(text);
  Entity mtext = Make(EntityKind::kMText, "MTEXT");
  mtext.p0 = {5.0, 5.0, 0.0};
  // \P is the paragraph break of MTEXT, so this text has two lines.
  mtext.text = QStringLiteral("one\\Ptwo");
  mtext.height = 0.4;
  out.push_back(mtext);
  Entity attdef = Make(EntityKind::kAttributeDefinition, "ATTDEF");
  attdef.tag = QStringLiteral("NUMBER");
  attdef.text = QStringLiteral("D-?");
  attdef.height = 0.2;
  out.push_back(attdef);
  Entity hatch = Make(EntityKind::kHatch, "HATCH");
  hatch.pattern = QString::fromLatin1(kPatternName);
  hatch.loops.push_back(Square());
  dxf::HatchPatternLine family;
  family.angle = 45.0;
  // The offset is 0.125 long and at right angles to the 45 degree lines. The library pattern added
  // in the test has a spacing of 0.5, four times as much.
  family.offset = {-0.0883883476, 0.0883883476, 0.0};
  hatch.patternLines.push_back(family);
  out.push_back(hatch);
  Entity solidHatch = Make(EntityKind::kHatch, "HATCH");
  solidHatch.solid = true;
  solidHatch.pattern = QStringLiteral("SOLID");
  solidHatch.loops.push_back(Square());
  out.push_back(solidHatch);
  Entity dimension = Make(EntityKind::kDimension, "DIMENSION");
  dimension.flags = dxf::kDimensionAligned | 32;
  dimension.p0 = {0, 2, 0};
  dimension.p1 = {2, 2.5, 0};
  dimension.point13 = {0, 0, 0};
  dimension.point14 = {4, 0, 0};
  // Names a block that Drawing has to supply.
  dimension.block = QStringLiteral("*D1");
  out.push_back(dimension);
  Entity leader = Make(EntityKind::kLeader, "LEADER");
  leader.vertices = {{{0, 0, 0}}, {{2, 2, 0}}, {{4, 2, 0}}};
  leader.flags = 1;
  out.push_back(leader);
  for (const char* type : {"SOLID", "TRACE"}) {
    Entity corners = Make(EntityKind::kCorners, type);
    // The corners run in a zigzag, with the third above the first, while the 3DFACE below lists
    // its corners around the edge.
    corners.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{1, 1, 0}}};
    out.push_back(corners);
  }
  Entity face = Make(EntityKind::kCorners, "3DFACE");
  face.vertices = {{{0, 0, 1}}, {{1, 0, 2}}, {{1, 1, 3}}, {{0, 1, 4}}};
  out.push_back(face);
  Entity insert = Make(EntityKind::kInsert, "INSERT");
  insert.block = QStringLiteral("DOOR");
  insert.p0 = {10, 20, 0};
  Entity attribute = Make(EntityKind::kAttribute, "ATTRIB");
  attribute.text = QStringLiteral("D-101");
  attribute.tag = QStringLiteral("NUMBER");
  attribute.height = 0.2;
  // The attribute is nested in the insert and has properties of its own, which Drawing fills in
  // separately.
  insert.attributes = {attribute};
  out.push_back(insert);
  Entity array = Make(EntityKind::kInsert, "MINSERT");
  array.block = QStringLiteral("DOOR");
  array.columns = 2;
  array.columnSpacing = 5.0;
  out.push_back(array);
  Entity image = Make(EntityKind::kImage, "IMAGE");
  // The test creates no such picture, yet it expects an object for the entity.
  image.text = QStringLiteral("pictures/absent.png");
  image.p1 = {0.5, 0.0, 0.0};
  image.majorAxis = {0.0, 0.5, 0.0};
  image.scale = {8.0, 6.0, 1.0};
  image.flags = dxf::kImageShown;
  // The clip corners run from -0.5 to 7.5 and from -0.5 to 5.5, which is 8 by 6 and so the whole
  // image as given in scale.
  image.vertices = {{{-0.5, -0.5, 0.0}}, {{7.5, 5.5, 0.0}}};
  out.push_back(image);
  return out;
}

// The kinds the DWG writer does not write, given to the conversion as read.
std::vector<Entity> KindsNotWritten() {
  std::vector<Entity> out;
  Entity gradient = Make(EntityKind::kHatch, "HATCH");  // of no colour of its own: a fill as the hatch gives it
  gradient.gradient = true;
  gradient.pattern = QStringLiteral("LINEAR");
  gradient.loops.push_back(Square());
  out.push_back(gradient);
  Entity wipeout = Make(EntityKind::kImage, "WIPEOUT");
  wipeout.p1 = {1.0, 0.0, 0.0};
  wipeout.majorAxis = {0.0, 1.0, 0.0};
  wipeout.scale = {1.0, 1.0, 1.0};
  wipeout.flags = dxf::kImageShown;
  wipeout.vertices = {{{-0.5, -0.5, 0.0}}, {{0.5, 0.5, 0.0}}};
  out.push_back(wipeout);
  Entity xline = Make(EntityKind::kOther, "XLINE");
  xline.p1 = {1.0, 0.0, 0.0};
  out.push_back(xline);
  Entity table = Make(EntityKind::kOther, "ACAD_TABLE");
  // As with the dimension, the block has to be in the database; Drawing adds it.
  table.block = QStringLiteral("*T1");
  out.push_back(table);
  return out;
}

// The ways an entity gives its properties, each on its own layer's terms.
struct Given {
  const char* name;
  const char* layer;
  int color;
  std::int32_t trueColor;
  const char* linetype;
  int lineweight;
};
// The order and the number of rows are relied on: the entities are laid out in runs of five, one
// for each row, and the import callback finds the row again by counting.
constexpr Given kGiven[] = {
    {"by layer", "Walls", dxf::kColorByLayer, dxf::kNoTrueColor, "BYLAYER", dxf::kLineweightByLayer},
    {"its own", "Walls", 1, dxf::kNoTrueColor, "CENTER", 53},
    {"by block", "Frozen", dxf::kColorByBlock, dxf::kNoTrueColor, "BYBLOCK", dxf::kLineweightByBlock},
    {"true colour", "12", 5, 0x123456, "CONTINUOUS", 18},
    {"by layer, default lineweight", "Plain", dxf::kColorByLayer, dxf::kNoTrueColor, "BYLAYER", dxf::kLineweightDefault},
};
// What the members of a block are given.
constexpr Given kMember = {"member", "0", dxf::kColorByLayer, dxf::kNoTrueColor, "BYLAYER", dxf::kLineweightByLayer};

dxf::Database Drawing() {
  dxf::Database db;
  db.header.version = QStringLiteral("AC1032");
  dxf::LayerRecord walls;
  walls.name = QStringLiteral("Walls");
  walls.color = 3;
  walls.linetype = QStringLiteral("DASHED");
  walls.lineweight = 18;  // no width number stands for it
  dxf::LayerRecord frozen;
  frozen.name = QStringLiteral("Frozen");
  frozen.color = 5;
  frozen.frozen = true;
  frozen.lineweight = 53;
  // A layer whose name looks like a number, to show that it arrives as the name "12". The rest of
  // the record stays at its defaults.
  dxf::LayerRecord numbered;
  numbered.name = QStringLiteral("12");
  dxf::LayerRecord plain;
  plain.name = QStringLiteral("Plain");
  plain.color = 30;
  plain.linetype = QStringLiteral("CENTER");
  db.layers = {{QStringLiteral("0")}, walls, frozen, numbered, plain};
  // Positive lengths are dashes and negative ones gaps. The layers and entities refer to these two
  // by name, and they arrive as AC-DASHED and AC-CENTER.
  db.linetypes = {{QStringLiteral("DASHED"), QString(), {0.5, -0.25}},
                  {QStringLiteral("CENTER"), QString(), {1.25, -0.25, 0.25, -0.25}}};
  dxf::BlockRecord door;
  door.name = QStringLiteral("DOOR");
  door.flags = 2;
  // The properties stay at the defaults, and the test expects such members to arrive as kMember
  // describes.
  Entity jamb = Make(EntityKind::kLine, "LINE");
  jamb.p1 = {0, 1, 0};
  door.entities.push_back(jamb);
  Entity definition = Make(EntityKind::kAttributeDefinition, "ATTDEF");
  definition.tag = QStringLiteral("NUMBER");
  definition.height = 0.2;
  door.entities.push_back(definition);
  dxf::BlockRecord picture;
  picture.name = QStringLiteral("*D1");
  picture.flags = 1;
  picture.entities.push_back(jamb);
  // The table's block is the dimension's block under another name, so both hold one line.
  dxf::BlockRecord table = picture;
  table.name = QStringLiteral("*T1");
  db.blocks = {door, picture, table};
  // Kinds outside, ways inside: entity n carries row n % 5 of kGiven. With 25 kinds this makes 125
  // entities.
  for (const Entity& kind : EveryKind())
    for (const Given& given : kGiven) {
      Entity entity = kind;
      entity.props.layer = QLatin1String(given.layer);
      entity.props.color = given.color;
      entity.props.trueColor = given.trueColor;
      entity.props.linetype = QLatin1String(given.linetype);
      entity.props.lineweight = given.lineweight;
      // Attributes get the insert's properties, so that whatever objects come from one insert can
      // be held to one expectation.
      if (kind.kind == EntityKind::kInsert)
        for (Entity& attribute : entity.attributes)
          attribute.props = entity.props;
      db.entities.push_back(entity);
    }
  return db;
}

// What one object arrived with.
struct Arrived {
  QString layer;
  bool layerShown = true;
  COLORREF color = 0;
  QString linetype;
  int width = 0;
  bool colorByLayer = false;
  bool linetypeByLayer = false;
  bool widthByLayer = false;
  int keptLineweight = -1;
  // Compares all members, so a new field takes part in the checks without further code.
  bool operator==(const Arrived&) const = default;
};

// Prints the colour in hex with red in the low byte, so kRed shows as 0000ff.
std::string Describe(const Arrived& a) {
  return QStringLiteral("layer %1%2, colour %3%4, linetype %5%6, width %7%8, kept lineweight %9")
      .arg(a.layer, a.layerShown ? QString() : QStringLiteral(" (hidden)"))
      .arg(a.color, 6, 16, QLatin1Char('0'))
      .arg(a.colorByLayer ? QStringLiteral(" by layer") : QString(), a.linetype,
           a.linetypeByLayer ? QStringLiteral(" by layer") : QString())
      .arg(a.width)
      .arg(a.widthByLayer ? QStringLiteral(" by layer") : QString())
      .arg(a.keptLineweight)
      .toStdString();
}

// What one import works on. The test builds a new one for each pass, so layers and linetypes of
// the first pass cannot influence the second.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    // Added by hand because objects with a plain line are checked by the name CONTINUOUS, which
    // has to be in the table to be found.
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  // Takes the context by reference, so it has to be declared after it.
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;

  // Turns the layer and linetype numbers of the object into names through this environment's
  // tables, so expectations do not depend on the numbering.
  Arrived Of(const CDrawObject& object) {
    Arrived a;
    layers.GetLayerName(object.GetLayer(), a.layer);
    a.layerShown = layers.IsDisplayed(object.GetLayer());
    a.color = object.GetColor();
    a.linetype = context.Linetypes().GetLinetypeName(object.GetDrawLineType());
    a.width = object.GetWidth();
    a.colorByLayer = object.IsColorByLayer();
    a.linetypeByLayer = object.IsLineTypeByLayer();
    a.widthByLayer = object.IsWidthByLayer();
    // The last argument makes an absent item read as -1, the value Arrived uses for no kept
    // lineweight.
    a.keptLineweight = object.GetXDataInt(kDWGLineweightXData, 0, true);
    return a;
  }
};

constexpr COLORREF kGreen = 0x00FF00u;
constexpr COLORREF kRed = 0x0000FFu;
constexpr COLORREF kWhite = 0xFFFFFFu;
constexpr COLORREF kTrue = 0x563412u;  // 0x123456 with red in the low byte
constexpr COLORREF kOrange = 0x007FFFu;  // index 30

// What the objects of each way arrive with; by layer the objects take the
// layer's values, or keep the marks when the layers keep the values.
Arrived Expected(const Given& given, bool layersKeep) {
  const QString own = QStringLiteral("AC-CENTER");
  const QString dashed = QStringLiteral("AC-DASHED");
  const QString continuous = QStringLiteral("CONTINUOUS");
  // A std::string, so that the comparisons below look at the text and not at the addresses of the
  // literals.
  const std::string name = given.name;
  // Walls has lineweight 18, which becomes width 1. As no width number stands for 18 exactly, the
  // object keeps the 18 when it takes the layer's values; when the layers keep theirs, the object
  // holds no lineweight, hence -1.
  if (name == "by layer")
    return layersKeep ? Arrived{"Walls", true, kGreen, dashed, 1, true, true, true, -1}
                      : Arrived{"Walls", true, kGreen, dashed, 1, false, false, false, 18};
  // Nothing comes from the layer here, so both modes agree. Lineweight 53 has a width number, 3,
  // and nothing needs to be kept beside it.
  if (name == "its own")
    return {"Walls", true, kRed, own, 3, false, false, false, -1};
  // By block outside a block means white, continuous and width 0. The frozen layer's colour 5 and
  // lineweight 53 must not show through.
  if (name == "by block")
    return {"Frozen", false, kWhite, continuous, 0, false, false, false, -1};
  // The true colour wins over the index 5 given beside it. Lineweight 18 is the entity's own here,
  // so it is kept in both modes.
  if (name == "true colour")
    return {"12", true, kTrue, continuous, 1, false, false, false, 18};
  if (name == "member")
    return {"0", true, kWhite, continuous, 0, layersKeep, layersKeep, layersKeep, -1};
  // The default lineweight is not by layer, so the width mark stays off in both modes while colour
  // and linetype follow layersKeep.
  return {"Plain", true, kOrange, own, 0, layersKeep, layersKeep, false, -1};
}

// What the objects of a kind arrive with where they do not take the entity's values.
Arrived ExpectedOfKind(const QString& type, const Given& given, bool layersKeep) {
  // A table is drawn by its block's members, on their own terms.
  if (type == QLatin1String("ACAD_TABLE"))
    return Expected(kMember, layersKeep);
  Arrived expected = Expected(given, layersKeep);
  // A block reference not drawn by block leaves the colours to its members.
  if (type == QLatin1String("INSERT") || type == QLatin1String("MINSERT"))
    expected.color = kColorByLayer;
  return expected;
}

TEST(DWGImportProperties, EveryKindArrivesWithTheLayerColourLinetypeAndWidthItGives) {
  // The pattern library is global and may already exist from another test, so it is created only
  // when absent.
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  CHatchPattern library(QString::fromLatin1(kPatternName));
  ParsePatLine(library, QStringLiteral("45, 0,0, 0,0.5"));
  // Removing first keeps the name from standing in the library twice.
  GetHatchPatterns()->RemoveByName(library.GetName());
  GetHatchPatterns()->Add(library);
  // A guard, because the ASSERTs below leave the test early and would otherwise leave the pattern
  // behind for later tests.
  const auto removePattern = qScopeGuard([] { GetHatchPatterns()->RemoveByName(QString::fromLatin1(kPatternName)); });
  const dxf::Database drawing = Drawing();
  dwg::SkippedKinds skipped;
  const QByteArray bytes = dwg::WriteDwgData(drawing, dxf::Version::kR2018, skipped);
  // A kind the writer skipped would be missing from the bytes and so go unchecked; such kinds
  // belong in KindsNotWritten.
  ASSERT_TRUE(skipped.kinds.isEmpty()) << skipped.kinds.join(QLatin1Char(' ')).toStdString();
  for (const bool layersKeep : {false, true}) {
    SCOPED_TRACE(layersKeep ? "the layers keep their values" : "the objects take the layers' values");
    // Read anew in each pass, because entities are appended to it below.
    dxf::Database db;
    const FileResult read = dwg::ReadDwgData(bytes, db);
    ASSERT_TRUE(read.ok);
    // The callback finds the given properties by position, so a single entity lost in reading
    // would shift all later ones.
    ASSERT_EQ(db.entities.size(), drawing.entities.size());
    // Appended in the same runs of five behind the 125 entities read, so the count by remainder
    // goes on unbroken. Four kinds add 20, which makes 145.
    for (const Entity& kind : KindsNotWritten())
      for (const Given& given : kGiven) {
        Entity entity = kind;
        entity.props.layer = QLatin1String(given.layer);
        entity.props.color = given.color;
        entity.props.trueColor = given.trueColor;
        entity.props.linetype = QLatin1String(given.linetype);
        entity.props.lineweight = given.lineweight;
        db.entities.push_back(entity);
      }
    Environment env;
    DWGImportOptions options;
    // The one setting that differs between the passes: true leaves the by-layer marks on the
    // objects, false writes the layers' values into them.
    options.convertByLayer = layersKeep;
    DWGImportContext import(db, env.layers, env.context.Linetypes(), options, QStringLiteral("in.dwg"));
    ForeignDrawingContent content;
    size_t entities = 0;
    import.entityConverted = [&](const dxf::Entity& entity, const CDrawObjectArray& output, qsizetype first) {
      // The address of the output tells the two uses apart: objects of the drawing itself go to
      // content.objects, members of a block to another array. Block members must not advance the
      // counter.
      if (&output != &content.objects) {
        // A block's members arrive on their own terms.
        for (qsizetype i = first; i < output.GetSize(); ++i) {
          const Arrived arrived = env.Of(*output[i]);
          EXPECT_EQ(arrived, Expected(kMember, layersKeep)) << entity.type.toStdString() << " of a block arrived with "
                                                            << Describe(arrived);
        }
        return;
      }
      // The counter is read before it is raised: the seventh entity uses 6 % 5 = 1, the row "its
      // own", and is then named "ARC 7, its own" in the trace.
      const Given& given = kGiven[entities++ % std::size(kGiven)];
      SCOPED_TRACE(entity.type.toStdString() + " " + std::to_string(entities) + ", " + given.name);
      // Without this an entity that gave no object would pass, as the loop below would have
      // nothing to check.
      EXPECT_GT(output.GetSize(), first) << "no object";
      const Arrived expected = ExpectedOfKind(entity.type, given, layersKeep);
      // An entity may give several objects; those from first to the end of the array are its own.
      for (qsizetype i = first; i < output.GetSize(); ++i) {
        const Arrived arrived = env.Of(*output[i]);
        EXPECT_EQ(arrived, expected) << "object " << i - first << " arrived with " << Describe(arrived)
                                     << "\nexpected " << Describe(expected);
      }
    };
    ConvertDWGDatabase(import, content);
    // Proves that the callback ran for each of the 145 entities; the checks inside it cannot
    // notice a call that never came.
    EXPECT_EQ(entities, db.entities.size());
  }
}

}  // namespace dwg_import_properties_test
