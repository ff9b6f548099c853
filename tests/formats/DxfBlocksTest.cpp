// Blocks and block references: the import's naming, base points, attribute
// definitions, flips, arrays and colour rule from a database built here; the
// reader's attribute records; the refusal of too deep nesting; and
// definitions with nested, flipped, scaled and turned placements with
// attributes written and read back in every version, ASCII and binary.
#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "config/Settings.h"
#include "support/GeometryExpectations.h"
#include "support/SettingsSnapshot.h"
#include "util/EntityTypeCodes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dxf_blocks_test {

// Holds what an import or export needs: a draw object context with one linetype, CONTINUOUS, a
// layer table and an initially empty database. A test fills db, or has a reader fill it, and then
// converts. The constructor body runs after the members are built, so the linetype goes into a
// context that already exists.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  // Must stay declared after context, which it refers to: members are built in this order and
  // destroyed in reverse, so the scope ends before the context it was given.
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;

  // Converts db as it stands at the call, into the shared layers. The import context lives just
  // for this call, and the definitions, objects and report come back in the content. Tests that
  // need a real folder for the drawing or a separate layer table build their own DWGImportContext
  // instead.
  ForeignDrawingContent Convert(DWGImportOptions options = {}) {
    DWGImportContext import(db, layers, context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// Sets both the kind and the record name, since they are separate fields: the MINSERT test further
// down changes the name alone and finds it in the report.
dxf::Entity Line(Point3D a, Point3D b, int color = dxf::kColorByLayer) {
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p0 = a;
  line.p1 = b;
  line.props.color = color;
  return line;
}

// Names its block by text, so the block may be missing, renamed by the import, or stored later in
// the table. Scale, turn and array fields keep the defaults of dxf::Entity until a test sets them.
dxf::Entity Insert(const char* block, Point3D at) {
  dxf::Entity insert;
  insert.kind = dxf::EntityKind::kInsert;
  insert.type = QStringLiteral("INSERT");
  insert.block = QLatin1String(block);
  insert.p0 = at;
  return insert;
}

// Serves both the definition inside a block and the value that follows a reference. The prompt is
// built from the tag, so the tag has to be set first: tag WIDTH gives the prompt "Give WIDTH",
// which the import test then finds as the label.
dxf::Entity Attribute(dxf::EntityKind kind, const char* tag, const char* text, Point3D at) {
  dxf::Entity attribute;
  attribute.kind = kind;
  attribute.type = QLatin1String(kind == dxf::EntityKind::kAttribute ? "ATTRIB" : "ATTDEF");
  attribute.tag = QLatin1String(tag);
  attribute.text = QLatin1String(text);
  attribute.prompt = QStringLiteral("Give ") + attribute.tag;
  attribute.p0 = at;
  attribute.height = 0.25;
  return attribute;
}

// Makes an ordinary block. A test turns it into an external reference afterwards by setting flags
// to 4 and giving xrefPath.
dxf::BlockRecord Block(const char* name, std::vector<dxf::Entity> entities, Point3D base = {}) {
  dxf::BlockRecord block;
  block.name = QLatin1String(name);
  block.base = base;
  block.entities = std::move(entities);
  return block;
}

// Returns the top-level placements in drawing order and does not look inside definitions. The
// pointers belong to the array, so the content it came from must outlive the result. The type code
// check is what makes the cast valid.
std::vector<const CComponentPlace*> Placements(const CDrawObjectArray& objects) {
  std::vector<const CComponentPlace*> found;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    if (objects[i]->GetTypeCode() == EntityType::kComponentPlacement)
      found.push_back(static_cast<const CComponentPlace*>(objects[i]));
  return found;
}

// Runs one block table through the import and checks which blocks become definitions, under which
// names, and that placements follow those names.
TEST(DxfBlockImport, BlocksBecomeDefinitionsNamedApartAndDrawnFromTheirBasePoint) {
  Environment env;
  const Point3D o{};
  dxf::BlockRecord xref = Block("PLAN", {});
  // Flag 4 with a path marks an external reference. The second block copies the first under
  // another name but with the same path, to show that the report lists a file once and not per
  // block.
  xref.flags = 4;
  xref.xrefPath = QStringLiteral("plan.dwg");
  dxf::BlockRecord xrefAgain = xref;
  xrefAgain.name = QStringLiteral("PLAN2");
  // DOOR and Door differ in case alone and so compete for one name. DOOR also has a base point
  // away from the origin and three attribute definitions, which exercise the offset and the
  // numbering of attribute names. FRAME holds one reference that survives under a new name and one
  // that is dropped.
  env.db.blocks = {
      Block("*Model_Space", {Line(o, {1, 0, 0})}),
      Block("*Paper_Space", {Line(o, {1, 0, 0})}),
      Block("DOOR", {Line({10, 5, 0}, {20, 5, 0}),
                     Attribute(dxf::EntityKind::kAttributeDefinition, "WIDTH", "", {12, 6, 0}),
                     Attribute(dxf::EntityKind::kAttributeDefinition, "HEIGHT", "", {12, 7, 0}),
                     Attribute(dxf::EntityKind::kAttributeDefinition, "MAKER", "", {12, 8, 0})},
            {10, 5, 0}),
      Block("Door", {Line(o, {0, 3, 0})}),
      Block("*D1", {Line(o, {1, 0, 0})}),
      Block("*X2", {Line(o, {1, 0, 0})}),
      Block("*U12", {Line(o, {2, 0, 0})}),
      Block("ONLYTAGS", {Attribute(dxf::EntityKind::kAttributeDefinition, "T", "", o)}),
      Block("AVE_RENDER", {Line(o, {1, 0, 0})}),
      xref,
      xrefAgain,
      // Places a block that comes later in the table and was renamed.
      Block("FRAME", {Insert("Door", {1, 1, 0}), Insert("ONLYTAGS", o)}),
  };
  // Of these five references just the first two have a definition to point to after the import.
  // The two spellings of the door must each reach their own block, although the definitions had to
  // be told apart by a number.
  env.db.entities = {Insert("Door", {5, 5, 0}), Insert("DOOR", o), Insert("PLAN", o), Insert("AVE_RENDER", o),
                     Insert("ONLYTAGS", o)};
  const ForeignDrawingContent content = env.Convert();

  QStringList names;
  for (const auto& definition : content.definitions)
    names.append(definition->GetName());
  // The list is compared in table order. Door becomes Door1 because names that differ in case
  // alone count as equal. Among the starred names, *U12 is kept while *D1 and *X2 are not, so a
  // leading star alone does not drop a block.
  EXPECT_EQ(names, (QStringList{"DOOR", "Door1", "*U12", "FRAME"}))
      << "layouts, dimension and hatch pictures, references, empty and render blocks give none";
  EXPECT_EQ(content.report.count(QLatin1String("plan.dwg")), 1) << content.report.toStdString();

  const CComponentDefinition& door = *content.definitions.Find(QStringLiteral("DOOR"));
  // One object, the line: the three attribute definitions are kept in a list of their own and do
  // not count as members.
  ASSERT_EQ(door.GetObjectCount(), 1);
  // The base point is subtracted from the members: the line from (10, 5) to (20, 5) with base (10,
  // 5) runs from (0, 0) to (10, 0).
  ExpectNearPoint(door.GetObjectAt(0)->Vertex(0), CFPoint(0.0, 0.0), 1e-12, "the base point is the origin");
  ExpectNearPoint(door.GetObjectAt(0)->Vertex(1), CFPoint(10.0, 0.0));
  const CAttributeArray& attributes = door.GetAttributeDefinitions();
  ASSERT_EQ(attributes.size(), 3u);
  // The attribute names are numbered in order of appearance and do not come from the tags; the
  // label comes from the prompt.
  const char* const expected[][2] = {{"DWG", "Give WIDTH"}, {"DWG1", "Give HEIGHT"}, {"DWG2", "Give MAKER"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(attributes[i].GetName(), QLatin1String(expected[i][0]));
    EXPECT_EQ(attributes[i].GetLabel(0), QLatin1String(expected[i][1]));
    EXPECT_EQ(attributes[i].GetValue(0), QString());
    EXPECT_EQ(attributes[i].GetSize(), 0.25);
    EXPECT_EQ(attributes[i].GetLabelFlag(), 0);
  }
  // (12, 6) less the base point (10, 5) gives (2, 1), the same shift as for the line.
  ExpectNearPoint(attributes[0].GetOffset(), CFPoint(2.0, 1.0), 1e-12, "relative to the base point");

  // The renamed block is placed under its new name, in the model and in FRAME.
  const std::vector<const CComponentPlace*> placed = Placements(content.objects);
  ASSERT_EQ(placed.size(), 2u) << "placements of dropped definitions go with them";
  EXPECT_EQ(placed[0]->GetName(), QStringLiteral("Door1"));
  ExpectNearPoint(placed[0]->GetInsertionPoint(), CFPoint(5.0, 5.0));
  EXPECT_EQ(placed[1]->GetName(), QStringLiteral("DOOR"));
  // FRAME was given two references. The one to ONLYTAGS goes because that block gives no
  // definition, so one object is left, and it must carry the new name as the model's placement
  // does.
  const CComponentDefinition& frame = *content.definitions.Find(QStringLiteral("FRAME"));
  ASSERT_EQ(frame.GetObjectCount(), 1);
  EXPECT_EQ(static_cast<const CComponentPlace*>(frame.GetObjectAt(0))->GetName(), QStringLiteral("Door1"));
}

// An R12 drawing with its base point at (10, 0): a block DOOR (one line),
// and in its model a line and DOOR placed at (5, 5); a block HOST that is an
// external reference to the given file, placed too, when one is named.
QByteArray ReferencedDrawing(const char* host) {
  QByteArray dxf;
  // Appends one group: the code on a line, then its value on the next. Calls joined by commas
  // below run from left to right, so the groups land in the file in the order they are written
  // here.
  const auto tag = [&dxf](int code, const QByteArray& value) {
    dxf += QByteArray::number(code) + '\n' + value + '\n';
  };
  // Writes a point as three groups, with y at code + 10 and z at code + 20: point(10, 5, 5) gives
  // the codes 10, 20 and 30, and point(11, ...) gives a line's end in 11, 21 and 31.
  const auto point = [&tag](int code, double x, double y) {
    tag(code, QByteArray::number(x)), tag(code + 10, QByteArray::number(y)), tag(code + 20, "0");
  };
  // The drawing's own base point. When the file is bound as a reference, its model is shifted by
  // it, so it is set off the origin to make the shift visible.
  tag(0, "SECTION"), tag(2, "HEADER"), tag(9, "$INSBASE"), point(10, 10, 0), tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "BLOCKS");
  tag(0, "BLOCK"), tag(8, "0"), tag(2, "DOOR"), tag(70, "0"), point(10, 0, 0);
  tag(0, "LINE"), tag(8, "0"), point(10, 0, 0), point(11, 1, 0);
  tag(0, "ENDBLK");
  // Group 70 with 4 marks the external reference and group 1 holds its path. The same test of host
  // guards the INSERT further down, so the block and its placement appear together or not at all.
  if (host)
    tag(0, "BLOCK"), tag(8, "0"), tag(2, "HOST"), tag(70, "4"), point(10, 0, 0), tag(3, "HOST"), tag(1, host),
        tag(0, "ENDBLK");
  tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "ENTITIES");
  tag(0, "LINE"), tag(8, "0"), point(10, 10, 10), point(11, 20, 10);
  tag(0, "INSERT"), tag(8, "0"), tag(2, "DOOR"), point(10, 5, 5);
  if (host)
    tag(0, "INSERT"), tag(8, "0"), tag(2, "HOST"), point(10, 0, 0);
  tag(0, "ENDSEC"), tag(0, "EOF");
  return dxf;
}

// Writes the referenced file and host.dxf into a fresh folder per case, imports a database that
// places the reference PLAN at (100, 0) beside one line, and checks the definitions, the model and
// the report. The two unbound cases show that the file is looked for even when it is not to be
// bound.
TEST(DxfBlockImport, ExternalReferencesAreBoundFromTheDrawingTheyName) {
  struct Case {
    const char* name;
    const char* stored;      // the path the reference keeps
    const char* referenced;  // the file written beside the drawing, with the reference back it holds
    const char* hostBack;
    bool bind;
    QStringList definitions;
    const char* notFound;  // listed under the references not found; null: none
    bool referenceObject;  // arrives as an external reference object to the stored path
  };
  // Blocks from the referenced file take the reference's name and a bar as prefix, so they cannot
  // collide with the drawing's own DOOR. The list is compared in order: the nested block comes
  // before the definition that places it.
  const QStringList bound = {"PLAN|DOOR", "PLAN"};
  // The stored path and the written file differ on purpose in some cases. The first stores an
  // absolute path in another folder, so it can be found just by its file name beside the drawing.
  // The DWG case does have a file of that name, yet it is listed as not found and gives no
  // definition.
  const Case cases[] = {
      {"bound, found by its file name beside the drawing", "C:\\work\\plan.dxf", "plan.dxf", nullptr, true,
       bound, nullptr, false},
      {"bound, by a path relative to the drawing", "sub/../plan.dxf", "plan.dxf", nullptr, true, bound,
       nullptr, false},
      {"bound, naming the drawing back, which is not read again", "plan.dxf", "plan.dxf", "host.dxf", true,
       bound, "host.dxf", false},
      {"bound, but missing", "missing.dxf", "plan.dxf", nullptr, true, {}, "missing.dxf", false},
      {"bound, but a DWG file", "plan.dwg", "plan.dwg", nullptr, true, {}, "plan.dwg", false},
      {"unbound, found", "plan.dxf", "plan.dxf", nullptr, false, {}, nullptr, true},
      {"unbound, missing", "missing.dxf", "plan.dxf", nullptr, false, {}, "missing.dxf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    QTemporaryDir folder;
    // The file object is destroyed when the lambda returns, which flushes and closes the file
    // before the import opens it. A failed ASSERT_TRUE leaves just the lambda, not the test, and
    // needs a void return type.
    const auto write = [&folder](const char* name, const QByteArray& data) {
      QFile file(folder.filePath(QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(data);
    };
    write(c.referenced, ReferencedDrawing(c.hostBack));
    // The drawing itself on disk too: a reference back must find it and not read it.
    write("host.dxf", ReferencedDrawing("plan.dxf"));
    dxf::BlockRecord xref = Block("PLAN", {});
    xref.flags = 4;
    xref.xrefPath = QLatin1String(c.stored);
    env.db.blocks = {xref};
    env.db.entities = {Insert("PLAN", {100, 0, 0}), Line({0, 0, 0}, {0, 1, 0})};
    DWGImportOptions options;
    options.bindXRefs = c.bind;
    // The last argument is the drawing's own path. Relative references are looked up from its
    // folder, and a reference back to the drawing is recognised by it, so the fixed name used by
    // Environment::Convert would not do here.
    DWGImportContext import(env.db, env.layers, env.context.Linetypes(), options,
                            folder.filePath("host.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);

    QStringList names;
    for (const auto& definition : content.definitions)
      names.append(definition->GetName());
    EXPECT_EQ(names, c.definitions);
    const std::vector<const CComponentPlace*> placed = Placements(content.objects);
    // At most one, since the door placed inside the referenced drawing ends up in the definition
    // PLAN and not in the model.
    ASSERT_EQ(placed.size(), c.definitions.isEmpty() ? 0u : 1u)
        << "the drawing's own line loads in every case";
    // The placements found, plus the drawing's line, plus the reference object where one is
    // expected. For "unbound, found" that is 0 + 1 + 1 = 2.
    EXPECT_EQ(content.objects.GetSize(), qsizetype(placed.size()) + 1 + (c.referenceObject ? 1 : 0));
    const auto reference = std::find_if(content.objects.begin(), content.objects.end(), [](const auto& object) {
      return object->GetTypeCode() == EntityType::kExternalReference;
    });
    // This must hold before the iterator is used below: where no reference object exists it equals
    // end() and may not be dereferenced.
    ASSERT_EQ(reference != content.objects.end(), c.referenceObject);
    if (c.referenceObject) {
      EXPECT_EQ(static_cast<const CXRef&>(**reference).GetStoredPath(), QLatin1String(c.stored));
      ExpectNearPoint(static_cast<const CXRef&>(**reference).GetInsertionPoint(), CFPoint(100, 0));
    }
    const QString heading =
        QStringLiteral("The following XRefs were not converted because the files could not be found:\r\n");
    // Searching for heading, path and line break as one string ties the path to this heading; the
    // same path elsewhere in the report would not satisfy a case that names a file.
    EXPECT_EQ(content.report.contains(heading + QLatin1String(c.notFound ? c.notFound : "") + "\r\n"),
              c.notFound != nullptr)
        << content.report.toStdString();
    // A reference that cannot be bound is reported by its file and must not be counted a second
    // time among the unsupported entity kinds.
    EXPECT_FALSE(content.report.contains(QStringLiteral("XREF: Instances"))) << content.report.toStdString();
    if (c.definitions.isEmpty())
      continue;
    EXPECT_EQ(placed[0]->GetName(), QStringLiteral("PLAN"));
    ExpectNearPoint(placed[0]->GetInsertionPoint(), CFPoint(100, 0));
    // The referenced model, moved by its base point; its block under the reference's name.
    const CComponentDefinition& plan = *content.definitions.Find(QStringLiteral("PLAN"));
    // The line and the door. When the file also refers back to the drawing the count is still two,
    // because that placement has no definition and is dropped.
    ASSERT_EQ(plan.GetObjectCount(), 2);
    // The drawing's base point (10, 0) is subtracted: its line from (10, 10) to (20, 10) becomes
    // (0, 10) to (10, 10), and the door at (5, 5) lands at (-5, 5).
    ExpectNearPoint(plan.GetObjectAt(0)->Vertex(0), CFPoint(0, 10));
    ExpectNearPoint(plan.GetObjectAt(0)->Vertex(1), CFPoint(10, 10));
    ASSERT_EQ(plan.GetObjectAt(1)->GetTypeCode(), EntityType::kComponentPlacement);
    const auto& door = static_cast<const CComponentPlace&>(*plan.GetObjectAt(1));
    EXPECT_EQ(door.GetName(), QStringLiteral("PLAN|DOOR"));
    ExpectNearPoint(door.GetInsertionPoint(), CFPoint(-5, 5));
    EXPECT_EQ(content.definitions.Find(QStringLiteral("PLAN|DOOR"))->GetObjectCount(), 1);
  }
}

// Level k of a chain of references: an R12 drawing with one line at (k, 0),
// and, unless it is the last, the external reference "L<k+1>" to
// "r<k+1>.dxf", placed.
QByteArray ChainedDrawing(int level, bool last) {
  QByteArray dxf;
  const auto tag = [&dxf](int code, const QByteArray& value) {
    dxf += QByteArray::number(code) + '\n' + value + '\n';
  };
  const auto point = [&tag](int code, double x, double y) {
    tag(code, QByteArray::number(x)), tag(code + 10, QByteArray::number(y)), tag(code + 20, "0");
  };
  // Level 2 refers to block L3, stored as r3.dxf. The number ties the block name, the file name
  // and the line's x together, so a definition shows by its geometry which file it came from.
  const QByteArray next = "L" + QByteArray::number(level + 1);
  tag(0, "SECTION"), tag(2, "BLOCKS");
  // The last level skips this block and the INSERT below, leaving an empty BLOCKS section and a
  // model of one line.
  if (!last)
    tag(0, "BLOCK"), tag(8, "0"), tag(2, next), tag(70, "4"), point(10, 0, 0), tag(3, next),
        tag(1, "r" + QByteArray::number(level + 1) + ".dxf"), tag(0, "ENDBLK");
  tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "ENTITIES");
  tag(0, "LINE"), tag(8, "0"), point(10, level, 0), point(11, level, 1);
  if (!last)
    tag(0, "INSERT"), tag(8, "0"), tag(2, next), point(10, 0, 0);
  tag(0, "ENDSEC"), tag(0, "EOF");
  return dxf;
}

// References bound inside each other are read down to the depth limit: the
// drawing and seven levels below it. A chain of exactly that depth binds
// whole; one level more lists the deepest file as not found and keeps the rest.
TEST(DxfBlockImport, ReferencesNestedToTheDepthLimitAreBoundAndNoDeeper) {
  struct Case {
    int levels;          // r1.dxf ... r<levels>.dxf below the drawing
    int bound;           // of them, bound
    const char* notFound;
  };
  // The drawing counts as the first level, so r1 to r7 make eight levels and fit. In the second
  // case r8.dxf does exist on disk; it is listed as not found because of its depth alone.
  const Case cases[] = {{7, 7, nullptr}, {8, 7, "r8.dxf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    Environment env;
    QTemporaryDir folder;
    for (int level = 1; level <= c.levels; ++level) {
      QFile file(folder.filePath(QStringLiteral("r%1.dxf").arg(level)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(ChainedDrawing(level, level == c.levels));
    }
    dxf::BlockRecord xref = Block("L1", {});
    xref.flags = 4;
    xref.xrefPath = QStringLiteral("r1.dxf");
    env.db.blocks = {xref};
    env.db.entities = {Insert("L1", {0, 0, 0})};
    DWGImportOptions options;
    options.bindXRefs = true;
    DWGImportContext import(env.db, env.layers, env.context.Linetypes(), options, folder.filePath("host.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);

    QString name;
    // The name grows with the level, because the prefix is added at each binding: L1, then L1|L2,
    // then L1|L2|L3.
    for (int level = 1; level <= c.levels; ++level) {
      SCOPED_TRACE(level);
      name += (level == 1 ? QStringLiteral("L1") : QStringLiteral("|L%1").arg(level));
      const CComponentDefinition* definition = content.definitions.Find(name);
      if (level > c.bound) {
        EXPECT_EQ(definition, nullptr) << name.toStdString();
        continue;
      }
      ASSERT_NE(definition, nullptr) << name.toStdString();
      // Its line, and the placement of the level below while that is bound.
      EXPECT_EQ(definition->GetObjectCount(), level < c.bound ? 2 : 1);
      ExpectNearPoint(definition->GetObjectAt(0)->Vertex(0), CFPoint(level, 0));
    }
    const QString heading =
        QStringLiteral("The following XRefs were not converted because the files could not be found:\r\n");
    EXPECT_EQ(content.report.contains(heading), c.notFound != nullptr) << content.report.toStdString();
    if (c.notFound) {
      EXPECT_TRUE(content.report.contains(heading + QLatin1String(c.notFound) + "\r\n"))
          << content.report.toStdString();
    }
  }
}

// Checks first how scale, turn and extrusion of a single reference map to a placement, then how an
// array is split into one placement per cell.
TEST(DxfBlockImport, ReferencesKeepScaleTurnFlipAndArrayCells) {
  struct Case {
    const char* name;
    Point3D at;
    Point3D scale;
    double degrees;
    Point3D extrusion;
    CFSize placedScale;
    double placedAngle;
    CFPoint placedAt;
  };
  // References store their turn in degrees and placements in radians, so the expected angle is
  // converted here.
  const double turn = 30.0 * kPi / 180.0;
  // In the last case the extrusion (0, 0, -1) mirrors x. The point (1, 2) moves to (-1, 2), the x
  // scale 2 becomes -2, and the turn of 30 degrees becomes 360 - 30 = 330, which keeps the angle
  // positive. The y scale is untouched.
  const Case cases[] = {
      {"plain", {1, 2, 0}, {1, 1, 1}, 0.0, {0, 0, 1}, CFSize(1.0, 1.0), 0.0, CFPoint(1.0, 2.0)},
      {"scaled", {1, 2, 0}, {2, -3, 1}, 0.0, {0, 0, 1}, CFSize(2.0, -3.0), 0.0, CFPoint(1.0, 2.0)},
      {"turned", {1, 2, 0}, {1, 1, 1}, 30.0, {0, 0, 1}, CFSize(1.0, 1.0), turn, CFPoint(1.0, 2.0)},
      // Seen from below: x runs the other way, so the turn does too.
      {"facing down", {1, 2, 0}, {2, 1, 1}, 30.0, {0, 0, -1}, CFSize(-2.0, 1.0), kTwoPi - turn, CFPoint(-1.0, 2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    env.db.blocks = {Block("B", {Line({0, 0, 0}, {1, 0, 0})})};
    dxf::Entity insert = Insert("B", c.at);
    insert.scale = c.scale;
    insert.rotation = c.degrees;
    insert.props.extrusion = c.extrusion;
    env.db.entities = {insert};
    const ForeignDrawingContent content = env.Convert();
    const std::vector<const CComponentPlace*> placed = Placements(content.objects);
    ASSERT_EQ(placed.size(), 1u);
    // Scales are compared exactly, as at most their sign changes. The angle passes through a
    // conversion from degrees and gets a tolerance.
    EXPECT_EQ(placed[0]->GetScale().cx, c.placedScale.cx);
    EXPECT_EQ(placed[0]->GetScale().cy, c.placedScale.cy);
    EXPECT_NEAR(placed[0]->GetAngle(), c.placedAngle, 1e-12);
    ExpectNearPoint(placed[0]->GetInsertionPoint(), c.placedAt);
  }

  // A MINSERT of 3 columns and 2 rows turned by 90 degrees: the columns run up.
  Environment env;
  env.db.blocks = {Block("B", {Line({0, 0, 0}, {1, 0, 0})})};
  dxf::Entity array = Insert("B", {10, 0, 0});
  array.type = QStringLiteral("MINSERT");
  array.rotation = 90.0;
  array.columns = 3;
  array.rows = 2;
  array.columnSpacing = 2.0;
  array.rowSpacing = 5.0;
  // Copied after the type is set, so the report counts it under MINSERT. 32767 times 32767 is
  // 1,073,676,289 cells; the count has to be judged before placements are made, or the import
  // would run out of memory.
  dxf::Entity huge = array;
  huge.columns = 32767;
  huge.rows = 32767;
  env.db.entities = {array, huge};
  const ForeignDrawingContent content = env.Convert();
  const std::vector<const CComponentPlace*> cells = Placements(content.objects);
  ASSERT_EQ(cells.size(), 6u) << "the array of a billion cells is refused";
  EXPECT_TRUE(content.report.contains(QLatin1String("MINSERT: Instances - 1")));
  // The turn applies to the steps between cells too: the column step (2, 0) becomes (0, 2) and the
  // row step (0, 5) becomes (-5, 0). Column 1 of row 1 is therefore at (10 + 0 - 5, 0 + 2 + 0) =
  // (5, 2). Cells come row by row, with the columns running fastest.
  const CFPoint expectedCells[] = {{10, 0}, {10, 2}, {10, 4}, {5, 0}, {5, 2}, {5, 4}};
  for (size_t i = 0; i < 6; ++i)
    ExpectNearPoint(cells[i]->GetInsertionPoint(), expectedCells[i], 1e-9, "cell " + std::to_string(i));
}

TEST(DxfBlockImport, ColourFollowsTheReferenceOnlyForBlocksDrawnByBlock) {
  Environment env;
  // In BYBLOCK the one drawn member takes its colour from the reference, and the attribute
  // definition beside it does not spoil that. OWN mixes such a line with one of colour 3, so a
  // colour on the placement would wrongly repaint the second line.
  env.db.blocks = {Block("BYBLOCK", {Line({0, 0, 0}, {1, 0, 0}, dxf::kColorByBlock),
                                     Attribute(dxf::EntityKind::kAttributeDefinition, "T", "", {})}),
                   Block("OWN", {Line({0, 0, 0}, {1, 0, 0}, dxf::kColorByBlock), Line({0, 0, 0}, {0, 1, 0}, 3)})};
  dxf::Entity red = Insert("BYBLOCK", {});
  red.props.color = 1;
  dxf::Entity other = Insert("OWN", {});
  other.props.color = 1;
  env.db.entities = {red, other};
  const ForeignDrawingContent content = env.Convert();
  const std::vector<const CComponentPlace*> placed = Placements(content.objects);
  ASSERT_EQ(placed.size(), 2u);
  // Colour 1 is red, and red sits in the lowest byte of the stored value.
  EXPECT_EQ(placed[0]->GetColor(), 0x000000FFu);
  EXPECT_FALSE(placed[1]->HasOwnColor());
}

TEST(DxfBlockImport, AttributesBecomeRecordsUnlessEmptyTurnedOrOfATagOnlyBlock) {
  struct Case {
    const char* name;
    const char* text;
    double degrees;
    int flags;
    bool explodeRotated;
    bool attached;
  };
  // The fourth and fifth cases differ just in the option: the same turned attribute stays a record
  // when explodeRotatedAttributes is off. Being invisible does not drop an attribute; it is kept
  // with its display flag cleared.
  const Case cases[] = {
      {"plain", "A-12", 0.0, 0, true, true},
      {"invisible", "A-12", 0.0, dxf::kAttributeInvisible, true, true},
      {"empty value", "", 0.0, 0, true, false},
      {"turned, exploded", "A-12", 28.6, 0, true, false},
      {"turned, kept", "A-12", 28.6, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    env.db.blocks = {Block("B", {Line({0, 0, 0}, {1, 0, 0})})};
    dxf::Entity insert = Insert("B", {3, 4, 0});
    dxf::Entity attribute = Attribute(dxf::EntityKind::kAttribute, "PART", c.text, {3.5, 4.5, 0});
    attribute.rotation = c.degrees;
    attribute.flags = c.flags;
    attribute.props.color = 1;
    insert.attributes = {attribute};
    env.db.entities = {insert};
    DWGImportOptions options;
    options.explodeRotatedAttributes = c.explodeRotated;
    const ForeignDrawingContent content = env.Convert(options);
    const std::vector<const CComponentPlace*> placed = Placements(content.objects);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(placed[0]->GetAttributeCount(), c.attached ? 1 : 0);
    // Without a record the access to element 0 below would run past the end of the list.
    if (!c.attached)
      continue;
    const CAttribute& record = placed[0]->GetAttributes()[0];
    EXPECT_EQ(record.GetLabel(0), QStringLiteral("PART"));
    EXPECT_EQ(record.GetValue(0), QStringLiteral("A-12"));
    // The reference stands at (3, 4), so an offset relative to it would read (0.5, 0.5). Unlike
    // the definitions inside a block, a placement's record keeps the position as given.
    ExpectNearPoint(record.GetOffset(), CFPoint(3.5, 4.5), 1e-12, "in drawing coordinates");
    EXPECT_EQ(record.GetSize(), 0.25);
    EXPECT_EQ(record.GetDisplayFlag(), c.flags == 0 ? 1 : 0);
    EXPECT_EQ(record.GetLabelFlag(), 0);
    // This holds for the kept attribute turned by 28.6 degrees as well: its record is marked
    // horizontal like the plain one.
    EXPECT_EQ(record.GetKeepHorizontal(), 1);
  }
}

// Goes through a file and ImportDWGDrawing, because the refusal is a result of the whole import.
// The same chain is then shortened by one block to show that the limit itself is still accepted.
TEST(DxfBlockImport, TooDeepNestingIsRefusedAndChangesNothing) {
  Environment env;
  // The loop includes the limit, so it makes one block more than may be nested: B0 to B32, with
  // B32 holding a line and no reference.
  for (int i = 0; i <= dxf::kMaxBlockNesting; ++i) {
    const std::string next = "B" + std::to_string(i + 1);
    std::vector<dxf::Entity> entities{Line({0, 0, 0}, {1, 0, 0})};
    if (i < dxf::kMaxBlockNesting)
      entities.push_back(Insert(next.c_str(), {}));
    env.db.blocks.push_back(Block(("B" + std::to_string(i)).c_str(), entities));
  }
  env.db.entities = {Insert("B0", {})};
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("deep.dxf"));
  ASSERT_TRUE(dxf::WriteDxfFile(path, env.db, {dxf::Version::kR2000, false}));
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult deep = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  EXPECT_FALSE(deep);
  EXPECT_TRUE(deep.ErrorText().contains(QLatin1String("\"B0\" nests blocks 33 levels deep"))) << deep.ErrorText().toStdString();
  // The content was empty before the call and must still be, so a caller can go on using it after
  // a refusal. The second import below does so.
  EXPECT_TRUE(content.objects.IsEmpty());
  EXPECT_TRUE(content.definitions.IsEmpty());

  // Removing B0 leaves B1 to B32. The drawing must now place B1, as the block named by the old
  // reference is gone.
  env.db.blocks.erase(env.db.blocks.begin());  // 32 levels are drawn
  env.db.entities = {Insert("B1", {})};
  ASSERT_TRUE(dxf::WriteDxfFile(path, env.db, {dxf::Version::kR2000, false}));
  const FileResult drawn = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(drawn) << drawn.ErrorText().toStdString();
  EXPECT_EQ(content.definitions.GetSize(), dxf::kMaxBlockNesting);
}

// Each text breaks off or goes wrong at a different point. The reader has to fail with a message
// that names the cause, and must leave no entities behind.
TEST(DxfBlockReader, DamagedAttributeSequencesLoadNothingAndSayWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"0\nINSERT\n66\n1\n2\nB\n0\nATTRIB\n2\nT\n0\nLINE\n0\nENDSEC\n0\nEOF\n",
       "The attributes of an INSERT have no end."},
      {"0\nINSERT\n66\n1\n2\nB\n0\nATTRIB\n2\nT\n", "The file ends inside the attributes of an INSERT."},
      {"0\nATTRIB\n2\nT\n0\nENDSEC\n0\nEOF\n", "A ATTRIB record stands outside the entity it belongs to."},
      {"0\nINSERT\n2\nB\n41\nwide\n0\nENDSEC\n0\nEOF\n", "group code 41 at line 10 is not a number"},
  };
  for (const auto& [entities, message] : cases) {
    const std::string text = std::string("0\nSECTION\n2\nENTITIES\n") + entities;
    dxf::Database db;
    // The view does not own the bytes, so text has to stay alive until the reader returns. The
    // length is passed explicitly.
    const FileResult result = dxf::ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
    EXPECT_FALSE(result) << message;
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String(message))) << result.ErrorText().toStdString();
    // The INSERT before the damage may already have been parsed, but it must not show up in the
    // database of a failed read.
    EXPECT_TRUE(db.entities.empty());
  }
}

TEST(DxfBlockReader, AttributesAfterAnInsertAreReadAsItsOwn) {
  // The same codes mean different things by record: 2 is the block name in the INSERT and the tag
  // in an ATTRIB, while 70 holds attribute flags there and the column count in the MINSERT. In the
  // second ATTRIB, group 101 starts an embedded object, whose group 1 "other" must not replace the
  // text "value".
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nWalls\n66\n1\n2\nDOOR\n10\n1\n20\n2\n"
      "0\nATTRIB\n8\nWalls\n10\n1.5\n20\n2.5\n40\n0.2\n1\nA-12\n50\n15\n7\nSTANDARD\n2\nPART\n70\n1\n"
      "0\nATTRIB\n8\nWalls\n10\n0\n20\n0\n40\n0.2\n1\nvalue\n2\nTAG\n70\n0\n101\nEmbedded Object\n1\nother\n"
      "0\nSEQEND\n0\nMINSERT\n2\nDOOR\n70\n3\n71\n2\n44\n1.5\n45\n2.5\n0\nENDSEC\n0\nEOF\n";
  dxf::Database db;
  const FileResult result = dxf::ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  // Two and not four: the attributes hang on their INSERT, and SEQEND ends them without becoming
  // an entity itself.
  ASSERT_EQ(db.entities.size(), 2u);
  const dxf::Entity& insert = db.entities[0];
  ASSERT_EQ(insert.attributes.size(), 2u);
  const dxf::Entity& part = insert.attributes[0];
  EXPECT_EQ(part.kind, dxf::EntityKind::kAttribute);
  EXPECT_EQ(part.tag, QStringLiteral("PART"));
  EXPECT_EQ(part.text, QStringLiteral("A-12"));
  EXPECT_EQ(part.flags, 1);
  EXPECT_EQ(part.rotation, 15.0);
  EXPECT_EQ(part.height, 0.2);
  EXPECT_EQ(part.p0.y, 2.5);
  EXPECT_EQ(insert.attributes[1].text, QStringLiteral("value")) << "the embedded text's codes are not its own";
  const dxf::Entity& array = db.entities[1];
  // INSERT and MINSERT share one kind, so the array is told by its counts and spacings.
  EXPECT_EQ(array.kind, dxf::EntityKind::kInsert);
  EXPECT_EQ(array.columns, 3);
  EXPECT_EQ(array.rows, 2);
  EXPECT_EQ(array.columnSpacing, 1.5);
  EXPECT_EQ(array.rowSpacing, 2.5);
}

// One way to store a database. With dwg set, the binary field is not looked at.
struct Format {
  dxf::Version version;
  bool binary;
  bool dwg = false;  // through our DWG writer and reader instead
};

// The database written and read back in the format.
FileResult WriteAndRead(const dxf::Database& written, const Format& format, dxf::Database& read) {
  if (!format.dwg)
    return dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, format.binary}), read);
  // The DWG writer lists the kinds it left out. The list has to be empty, or the comparison after
  // reading would fail for a reason that is hard to see. The check does not stop the function, so
  // the read result still reaches the caller.
  dwg::SkippedKinds skipped;
  const FileResult result = dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), read);
  EXPECT_TRUE(skipped.kinds.isEmpty()) << skipped.kinds.join(QLatin1Char(' ')).toStdString();
  return result;
}

// The layer number Place gives to its placements. Tests that check layers name it "Walls" in the
// exporting table and compare by that name, since drawings store layer names.
constexpr int kWallsLayer = 5;

// The angle is in radians, and a negative x scale mirrors the block. The caller owns the placement
// until it is moved into a definition or an object array.
std::unique_ptr<CComponentPlace> Place(const char* name, CFSize scale, double angle, CFPoint at) {
  auto placement = std::make_unique<CComponentPlace>(QLatin1String(name), kWallsLayer, scale, angle, at);
  placement->SetAngle(angle);
  return placement;
}

// Builds a record with one label and value. The offset is in drawing coordinates. Label flag 0 and
// keep-horizontal 1 are also what the import gives its records, so an exported record can be
// compared with the one read back.
CAttribute Field(const char* label, const char* value, CFPoint offset, int display) {
  CAttribute attribute;
  attribute.AddField(QLatin1String(label), QLatin1String(value));
  attribute.SetOffset(offset);
  attribute.SetSize(0.2);
  attribute.SetColorIndex(1);
  attribute.SetDisplayFlag(display);
  attribute.SetLabelFlag(0);
  attribute.SetKeepHorizontal(1);
  return attribute;
}

// The database an export of the objects with the definitions builds.
dxf::Database Export(Environment& env, const ComponentDefList& definitions, const CDrawObjectArray& objects,
                     DWGExportOptions options, QStringList* notWritten = nullptr) {
  dxf::Database db;
  // The context writes into db, so db has to exist first and is returned after the build. The list
  // of kinds not written is copied out before the context goes.
  DWGExportContext context(db, env.layers, env.context.Linetypes(), options, QString());
  BuildDWGDatabase(context, objects, &definitions);
  if (notWritten)
    *notWritten = context.notWritten;
  return db;
}

TEST(DxfBlockExport, BlockNamesLoseTheCharactersSymbolNamesMustNotHold) {
  // Replacement works character by character and does not merge neighbours: in "A, B*#" the comma
  // and the space give two underscores, and so do the star and the hash. Letters outside ASCII,
  // hyphens and dots stay.
  const std::pair<const char*, const char*> cases[] = {
      {"A, B*#", "A__B__"},        {"DOOR/36", "DOOR_36"},   {"a<b>c", "a_b_c"}, {"x\\y:z;w", "x_y_z_w"},
      {"q?\"e|r=`", "q__e_r__"}, {"\u00D8rsted-1.5", "\u00D8rsted-1.5"},
  };
  for (const auto& [name, safe] : cases)
    EXPECT_EQ(MakeDWGName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;
}

TEST(DxfBlockExport, PlacementsWithoutABlockOrScaleAreLeftOutAndReported) {
  Environment env;
  ComponentDefList definitions;
  auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
  door->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)), true);
  ASSERT_TRUE(definitions.Add(std::move(door)));
  CDrawObjectArray objects;
  objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("MISSING"), 0, CFSize(1.0, 1.0), 0.0, CFPoint()));
  // An x scale of 1e-6 counts as no scale at all, so the placement is left out although its block
  // exists.
  objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1e-6, 1.0), 0.0, CFPoint()));
  objects.Add(std::make_unique<CComponentPlace>(QStringLiteral("door"), 0, CFSize(1.0, 1.0), 0.0, CFPoint()));
  QStringList notWritten;
  const dxf::Database db = Export(env, definitions, objects, DWGExportOptions(), &notWritten);
  ASSERT_EQ(db.entities.size(), 1u);
  EXPECT_EQ(db.entities[0].block, QStringLiteral("DOOR")) << "names compare without case";
  EXPECT_EQ(notWritten.size(), 1) << "one kind, counted twice";
}

TEST(DxfBlockExport, AttributeTagsVisibilityAndTurnFollowTheRecordAndTheDisplaySetting) {
  struct Case {
    const char* name;
    int atbDisplay;
    int displayFlag;
    int keepHorizontal;
    const char* label;
    const char* tag;
    const char* text;
    bool invisible;
    double degrees;
  };
  // With display setting 2 the record's own flag decides; with 0 even a record flagged as shown
  // goes out invisible. The placement is turned by 30 degrees throughout, but just the record that
  // does not keep horizontal takes that turn. Without a label the tag falls back to UNNAMED and
  // the text gets ": " in front.
  const Case cases[] = {
      {"labelled", 2, 1, 1, "PART", "PART", "A-12", false, 0.0},
      {"hidden record", 2, 0, 1, "PART", "PART", "A-12", true, 0.0},
      {"nothing displayed", 0, 1, 1, "PART", "PART", "A-12", true, 0.0},
      {"turns with the placement", 1, 1, 0, "PART", "PART", "A-12", false, 30.0},
      {"no label: the record's name", 1, 1, 1, "", "UNNAMED", ": A-12", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    // Taken before the setting below is changed, as the settings are shared by the whole program
    // and not part of Environment.
    const SettingsSnapshot settings;
    GetSettingValues()->AtbDisplay = c.atbDisplay;
    ComponentDefList definitions;
    auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
    door->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)), true);
    ASSERT_TRUE(definitions.Add(std::move(door)));
    CDrawObjectArray objects;
    auto placement = Place("DOOR", CFSize(1.0, 1.0), 30.0 * kPi / 180.0, CFPoint());
    CAttribute record = Field(c.label, "A-12", CFPoint(1.0, 1.0), c.displayFlag);
    // Field sets this flag to 1, so the case's value has to replace it before the record is added
    // to the placement.
    record.SetKeepHorizontal(c.keepHorizontal);
    placement->AddAttribute(record);
    objects.Add(std::move(placement));
    const dxf::Database db = Export(env, definitions, objects, DWGExportOptions());
    ASSERT_EQ(db.entities.size(), 1u);
    ASSERT_EQ(db.entities[0].attributes.size(), 1u);
    const dxf::Entity& attribute = db.entities[0].attributes[0];
    EXPECT_EQ(attribute.tag, QLatin1String(c.tag));
    EXPECT_EQ(attribute.text, QLatin1String(c.text));
    EXPECT_EQ((attribute.flags & dxf::kAttributeInvisible) != 0, c.invisible);
    EXPECT_NEAR(attribute.rotation, c.degrees, 1e-9);
  }
}

// The block has one member on the hidden layer 2 and one on a shown layer. The option decides
// whether the placement goes out as one reference or as its two lines.
TEST(DxfBlockExport, AMemberOnAHiddenLayerExplodesThePlacementWhenSoChosen) {
  for (const bool explode : {true, false}) {
    SCOPED_TRACE(explode ? "exploded" : "kept");
    Environment env;
    env.layers.SetLayerName(2, QStringLiteral("Hidden"));
    env.layers.SetDisplayed(2, false);
    env.layers.SetLayerName(kWallsLayer, QStringLiteral("Walls"));
    ComponentDefList definitions;
    auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
    auto hidden = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
    hidden->SetLayer(2);
    door->AddObject(std::move(hidden), true);
    door->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(0.0, 1.0)), true);
    ASSERT_TRUE(definitions.Add(std::move(door)));
    CDrawObjectArray objects;
    objects.Add(Place("DOOR", CFSize(2.0, 2.0), 0.0, CFPoint(10.0, 0.0)));
    DWGExportOptions options;
    options.explodeHiddenMembers = explode;
    const dxf::Database db = Export(env, definitions, objects, options);
    if (!explode) {
      ASSERT_EQ(db.entities.size(), 1u);
      EXPECT_EQ(db.entities[0].kind, dxf::EntityKind::kInsert);
      continue;
    }
    ASSERT_EQ(db.entities.size(), 2u);
    // Both pieces take the placement's layer, the one from the hidden layer included, and both
    // start at the insertion point because their lines start at the block's origin.
    for (const dxf::Entity& piece : db.entities) {
      EXPECT_EQ(piece.kind, dxf::EntityKind::kLine);
      EXPECT_EQ(piece.props.layer, QStringLiteral("Walls"));
      EXPECT_EQ(piece.p0.x, 10.0);
    }
    // The line's end at x = 1 is scaled by 2 and moved by 10, which gives 12.
    EXPECT_EQ(db.entities[0].p1.x, 12.0) << "placed: scaled and moved";
  }
}

// Hidden members at every level of 30 placements over four levels would
// explode into 810,000 pieces: past the share one placement may give, the
// nested placements go out as block references and the report says so.
TEST(DxfBlockExport, ExplodingHiddenMembersStopsAtTheShareAndSaysSo) {
  Environment env;
  env.layers.SetLayerName(2, QStringLiteral("Hidden"));
  env.layers.SetDisplayed(2, false);
  ComponentDefList definitions;
  // Builds L0 to L3, each placing the next level 30 times, so fully exploded they give 30 x 30 x
  // 30 x 30 = 810,000 lines from L4. A level may be added before the one it names exists, because
  // placements hold names.
  for (int level = 0; level < 4; ++level) {
    auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("L%1").arg(level));
    for (int i = 0; i < 30; ++i) {
      // The temporary strings live until the end of this statement, so the text is still valid
      // while Place uses it.
      auto nested = Place(qPrintable(QStringLiteral("L%1").arg(level + 1)), CFSize(1, 1), 0.0, CFPoint(i, 0));
      // Replaces the layer Place gave. The nested placements thus count as hidden members
      // themselves, which makes the explosion go on from level to level.
      nested->SetLayer(2);
      definition->AddObject(std::move(nested), false);
    }
    ASSERT_TRUE(definitions.Add(std::move(definition)));
  }
  auto leaf = std::make_unique<CComponentDefinition>(QStringLiteral("L4"));
  auto line = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 5.0));
  line->SetLayer(2);
  leaf->AddObject(std::move(line), true);
  ASSERT_TRUE(definitions.Add(std::move(leaf)));
  CDrawObjectArray objects;
  objects.Add(Place("L0", CFSize(1, 1), 0.0, CFPoint()));
  DWGExportOptions options;
  options.explodeHiddenMembers = true;
  dxf::Database db;
  // Built here and not through Export, since the test also needs the count of placements left
  // whole and the report made from the context.
  DWGExportContext context(db, env.layers, env.context.Linetypes(), options, QString());
  BuildDWGDatabase(context, objects, &definitions);
  EXPECT_LE(db.entities.size(), size_t(CComponentPlace::kMaxNestedMembersWalked));
  EXPECT_GT(context.placementsNotExploded, 0);
  EXPECT_TRUE(std::any_of(db.entities.begin(), db.entities.end(),
                          [](const dxf::Entity& entity) { return entity.kind == dxf::EntityKind::kInsert; }));
  EXPECT_TRUE(BuildDWGExportReport(context).contains(QLatin1String("written as block references")));
}

TEST(DxfBlockExport, BlocksAreFlatEvenWhenTheModelKeepsItsElevations) {
  Environment env;
  ComponentDefList definitions;
  auto raised = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
  raised->Set3DVertex(0, 0.0, 0.0, 5.0);
  raised->Set3DVertex(1, 1.0, 0.0, 5.0);
  auto block = std::make_unique<CComponentDefinition>(QStringLiteral("RAISED"));
  // The clone has to be taken before the line itself is moved into the objects below. Block and
  // model then hold the same line at height 5, and any difference comes from the export.
  block->AddObject(raised->Clone(), true);
  ASSERT_TRUE(definitions.Add(std::move(block)));
  CDrawObjectArray objects;
  objects.Add(std::move(raised));
  const dxf::Database db = Export(env, definitions, objects, DWGExportOptions());
  // Nothing places RAISED, yet its block is written.
  ASSERT_EQ(db.blocks.size(), 1u);
  ASSERT_EQ(db.blocks[0].entities.size(), 1u);
  EXPECT_EQ(db.blocks[0].entities[0].p0.z, 0.0);
  ASSERT_EQ(db.entities.size(), 1u);
  EXPECT_EQ(db.entities[0].p0.z, 5.0);
}

// Outer places Middle, which places Inner; the list names them outermost
// first, so the inner blocks are written after the blocks that place them.
void Build(ComponentDefList& definitions, CDrawObjectArray& objects) {
  // Each level adds another kind of curve and another kind of placement: Outer has an arc and a
  // shrunk, turned placement, Middle a circle and a mirrored one, and Inner just a line.
  auto outer = std::make_unique<CComponentDefinition>(QStringLiteral("Outer"));
  outer->AddObject(std::make_unique<CArc>(CFPoint(1.0, 0.0), CFPoint(0.0, 1.0), CFPoint(-1.0, 0.0), 0, 0, 0, 0), true);
  outer->AddObject(Place("Middle", CFSize(0.5, 0.5), 0.3, CFPoint(1.0, 1.0)), true);
  auto middle = std::make_unique<CComponentDefinition>(QStringLiteral("Middle"));
  middle->AddObject(std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(0.75, 0.0), 0, 0, 0, 0), true);
  middle->AddObject(Place("Inner", CFSize(-1.0, 1.0), 0.0, CFPoint(2.0, 0.0)), true);
  auto inner = std::make_unique<CComponentDefinition>(QStringLiteral("Inner"));
  // One third has no finite decimal or binary form, so an ASCII file must carry enough digits for
  // it to come back within the tolerance.
  inner->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0 / 3.0, 2.0)), true);
  ASSERT_TRUE(definitions.Add(std::move(outer)));
  ASSERT_TRUE(definitions.Add(std::move(middle)));
  ASSERT_TRUE(definitions.Add(std::move(inner)));
  // Three uses of the same block: mirrored, stretched unevenly, and turned with attributes. The
  // last one has a shown and a hidden attribute, so both states of the display flag make the trip.
  objects.Add(Place("Outer", CFSize(-1.0, 1.0), 0.0, CFPoint(5.0, 6.0)));
  objects.Add(Place("Outer", CFSize(2.0, 3.0), 0.0, CFPoint(-4.0, 2.0)));
  auto turned = Place("Outer", CFSize(1.5, 1.5), 0.7, CFPoint(10.0, -3.0));
  turned->AddAttribute(Field("PART", "A-12", CFPoint(10.5, -2.5), 1));
  turned->AddAttribute(Field("NOTE", "kept hidden", CFPoint(10.5, -3.5), 0));
  objects.Add(std::move(turned));
}

void ExpectSamePlacement(const CDrawObject& back, const CDrawObject& original) {
  // Has to stop the function on a mismatch, because the casts below are valid for placements
  // alone.
  ASSERT_EQ(back.GetTypeCode(), EntityType::kComponentPlacement);
  const auto& a = static_cast<const CComponentPlace&>(back);
  const auto& b = static_cast<const CComponentPlace&>(original);
  EXPECT_EQ(a.GetName(), b.GetName());
  // Scale and angle are compared as stored, not as the transform they make together. A mirrored
  // placement that came back as a y flip with a half turn would look the same but fail, and so
  // would an angle off by a full turn.
  EXPECT_NEAR(a.GetScale().cx, b.GetScale().cx, 1e-12);
  EXPECT_NEAR(a.GetScale().cy, b.GetScale().cy, 1e-12);
  EXPECT_NEAR(a.GetAngle(), b.GetAngle(), 1e-9);
  ExpectNearPoint(a.GetInsertionPoint(), b.GetInsertionPoint(), 1e-9, "insertion");
  // The blocks here are not drawn in the reference's colour, so no placement may pick up one on
  // the way.
  EXPECT_FALSE(a.HasOwnColor());
  // Equal counts are needed before the loop, which indexes both lists with one counter.
  ASSERT_EQ(a.GetAttributeCount(), b.GetAttributeCount());
  for (int i = 0; i < a.GetAttributeCount(); ++i) {
    const CAttribute& x = a.GetAttributes()[size_t(i)];
    const CAttribute& y = b.GetAttributes()[size_t(i)];
    EXPECT_EQ(x.GetLabel(0), y.GetLabel(0));
    EXPECT_EQ(x.GetValue(0), y.GetValue(0));
    ExpectNearPoint(x.GetOffset(), y.GetOffset(), 1e-9, "attribute offset");
    EXPECT_NEAR(x.GetSize(), y.GetSize(), 1e-12);
    EXPECT_EQ(x.GetDisplayFlag(), y.GetDisplayFlag());
    EXPECT_EQ(x.GetColorIndex(), y.GetColorIndex());
  }
}

class DxfBlockRoundTrip : public ::testing::TestWithParam<Format> {};

// Exports the nested blocks, sends the database through the format, imports the result and
// compares it member by member with the originals. The definitions and objects built at the start
// stay untouched as the reference.
TEST_P(DxfBlockRoundTrip, NestedFlippedScaledAndTurnedPlacementsComeBackWithTheirAttributes) {
  const Format format = GetParam();
  Environment env;
  const SettingsSnapshot settings;
  GetSettingValues()->AtbDisplay = 2;  // each attribute as its own flag says
  env.layers.SetLayerName(kWallsLayer, QStringLiteral("Walls"));
  ComponentDefList definitions;
  CDrawObjectArray objects;
  Build(definitions, objects);

  dxf::Database written;
  DWGExportOptions options;
  // The export option is just R12 or R2018: formats such as R2000 are built with the R2018 rules,
  // and the version actually written is passed in WriteAndRead.
  options.version = QLatin1String(format.version == dxf::Version::kR12 ? "R12" : "R2018");
  DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, objects, &definitions);
  EXPECT_TRUE(exportContext.notWritten.isEmpty()) << exportContext.notWritten.join(QLatin1Char(',')).toStdString();
  const FileResult read = WriteAndRead(written, format, env.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // A new, empty layer table, so a layer name found at the end must have come through the file and
  // not from the exporting table.
  CLayerTable target;
  DWGImportContext importContext(env.db, target, env.context.Linetypes(), DWGImportOptions(), QString());
  ForeignDrawingContent content;
  ConvertDWGDatabase(importContext, content);

  ASSERT_EQ(content.definitions.GetSize(), 3);
  for (const auto& original : definitions) {
    SCOPED_TRACE(original->GetName().toStdString());
    // Looked up by name, so the order of the definitions after reading does not matter. The
    // members inside each are compared by position and must keep their order.
    const CComponentDefinition* back = content.definitions.Find(original->GetName());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), original->GetName());
    ASSERT_EQ(back->GetObjectCount(), original->GetObjectCount());
    for (qsizetype i = 0; i < original->GetObjectCount(); ++i) {
      const CDrawObject& a = *back->GetObjectAt(i);
      const CDrawObject& b = *original->GetObjectAt(i);
      ASSERT_EQ(a.GetTypeCode(), b.GetTypeCode());
      if (b.GetTypeCode() == EntityType::kComponentPlacement) {
        ExpectSamePlacement(a, b);
        continue;
      }
      ASSERT_EQ(a.GetVertexCount(), b.GetVertexCount());
      for (int v = 0; v < b.GetVertexCount(); ++v)
        ExpectNearPoint(a.Vertex(v), b.Vertex(v), 1e-9, "vertex " + std::to_string(v));
    }
  }
  ASSERT_EQ(content.objects.GetSize(), objects.GetSize());
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    SCOPED_TRACE("placement " + std::to_string(i));
    ExpectSamePlacement(*content.objects[i], *objects[i]);
    // Compared by name, since the import may give the layer a different number than kWallsLayer in
    // its own table.
    QString layer;
    target.GetLayerName(content.objects[i]->GetLayer(), layer);
    EXPECT_EQ(layer, QStringLiteral("Walls"));
  }
}

// Runs the four DXF versions in ASCII and binary, then R2000 and R2018 through the DWG writer and
// reader: ten runs.
INSTANTIATE_TEST_SUITE_P(Versions, DxfBlockRoundTrip,
                         ::testing::Values(Format{dxf::Version::kR12, false}, Format{dxf::Version::kR12, true},
                                           Format{dxf::Version::kR2000, false}, Format{dxf::Version::kR2000, true},
                                           Format{dxf::Version::kR2010, false}, Format{dxf::Version::kR2010, true},
                                           Format{dxf::Version::kR2018, false}, Format{dxf::Version::kR2018, true},
                                           Format{dxf::Version::kR2000, false, true},
                                           Format{dxf::Version::kR2018, false, true}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           // GoogleTest needs a distinct name for each run. The DWG runs also have
                           // binary false, so dwg is tested first; otherwise they would be named
                           // like the ASCII runs of the same version.
                           return std::string(dxf::VersionText(info.param.version)) +
                                  (info.param.dwg ? "Dwg" : info.param.binary ? "Binary" : "Ascii");
                         });

}  // namespace dxf_blocks_test
