// Texts of a foreign drawing: control codes, fonts of text styles, angles,
// justification and sizes of single-line texts, loose attribute
// definitions, attributes shown as text, and the lines of multi-line texts.
#include "components/CComponentPlace.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/DWGTextConversion.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace dxf_texts_test {

// What a text import needs. A test fills db by hand or by reading a file, then calls Convert, and
// looks at the objects that result.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    // One style for each way a font can be given: a face beside its file, a shape file with a
    // folder and no face, and nothing at all. The single-line test expects Arial, romans and MAIN
    // from them.
    db.textStyles = {{QStringLiteral("TTF"), QStringLiteral("arial.ttf"), QStringLiteral("Arial")},
                     {QStringLiteral("SHAPE"), QStringLiteral("C:\\Fonts\\romans.shx"), QString()},
                     {QStringLiteral("BARE"), QString(), QString()}};
  }
  TestDrawObjectContext context;
  // Refers to the context above and therefore has to follow it, so that it is destroyed first.
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;

  // Imports db as it stands at the time of the call, into the layers of this Environment. Layer
  // names a test sets beforehand are thus there for the import to find, and the returned content
  // owns the new objects.
  ForeignDrawingContent Convert(DWGImportOptions options = {}) {
    DWGImportContext import(db, layers, context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// A single-line text of height 2.5 at (1, 2), with no style, alignment or rotation set. The tests
// change kind, type and fields of the result to get attribute definitions, attributes and
// multi-line texts.
dxf::Entity Text(const char* text, Point3D at = {1.0, 2.0, 0.0}) {
  dxf::Entity entity;
  entity.kind = dxf::EntityKind::kText;
  entity.type = QStringLiteral("TEXT");
  entity.text = QString::fromUtf8(text);
  entity.p0 = at;
  entity.height = 2.5;
  return entity;
}

// Checks that the import gave one text line and returns a reference into content, so content has
// to be a named variable that outlives the reference.
const CTextLine& OnlyText(const ForeignDrawingContent& content) {
  EXPECT_EQ(content.objects.GetSize(), 1);
  EXPECT_EQ(content.objects[0]->GetTypeCode(), EntityType::kTextLine);
  return static_cast<const CTextLine&>(*content.objects[0]);
}

TEST(DxfTextImport, TheStylesFontsAreCollectedOnceEach) {
  Environment env;
  // The same shape font again in another case and folder, and a face again.
  env.db.textStyles.push_back({QStringLiteral("AGAIN"), QStringLiteral("fonts/ROMANS.SHX"), QString()});
  // The face is there already as Arial; faces are compared without regard to case, and the first
  // spelling stays.
  env.db.textStyles.push_back({QStringLiteral("TTF2"), QString(), QStringLiteral("ARIAL")});
  // A file name without an ending counts as a shape font.
  env.db.textStyles.push_back({QStringLiteral("OTHER"), QStringLiteral("simplex"), QString()});
  // A TrueType file named without its face is no shape font.
  env.db.textStyles.push_back(
      {QStringLiteral("LIGHT"), QStringLiteral("C:\\Fonts\\OpenSans-Light.ttf"), QString()});
  // The ending is recognised in capitals too, and the face is the file's base name.
  env.db.textStyles.push_back({QStringLiteral("SERIF"), QStringLiteral("NotoSerif.OTF"), QString()});
  // Starts with an entry to show that the collection adds to the lists it is given and leaves what
  // is in them.
  QStringList shapes{QStringLiteral("txt")};
  QStringList faces;
  CollectDWGFonts(env.db, shapes, faces);
  // Folder and ending are gone from romans, and its second mention added nothing. The style BARE,
  // without file or face, adds nothing to either list.
  EXPECT_EQ(shapes, (QStringList{QStringLiteral("txt"), QStringLiteral("romans"), QStringLiteral("simplex")}));
  EXPECT_EQ(faces, (QStringList{QStringLiteral("Arial"), QStringLiteral("OpenSans-Light"),
                                QStringLiteral("NotoSerif")}));
}

// A style named otherwise than its font keeps its name and its font through
// the import and the export, in every version: HEBTXT of frankruehl.shx,
// GOST_A of no font file (drawn in MAIN), the drawing's own Standard of a
// TrueType face. A multi-line text whose contents give it another font goes
// by that font's style.
TEST(DxfTextStyles, AStyleNamedOtherwiseThanItsFontKeepsItsNameAndFont) {
  // The font a style leads to, in capitals: its face if it has one, otherwise the base name of its
  // file. "C:\\Fonts\\frankruehl.shx" gives FRANKRUEHL. A style that is not found gives a text no
  // font name matches, so the comparison fails with a readable value.
  const auto fontOf = [](const dxf::Database& db, const QString& style) {
    const dxf::TextStyleRecord* record = db.FindTextStyle(style);
    if (!record)
      return QStringLiteral("(no style)");
    QString file = record->fontFile;
    // Outside Windows, QFileInfo does not take a backslash as a separator and would keep the whole
    // path in the base name.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return (record->typeface.isEmpty() ? QFileInfo(file).completeBaseName() : record->typeface).toUpper();
  };
  Environment env;
  // Replaces the styles the Environment came with, so the names looked up later can come from
  // these three or from the export.
  env.db.textStyles = {{QStringLiteral("HEBTXT"), QStringLiteral("C:\\Fonts\\frankruehl.shx"), QString()},
                       {QStringLiteral("GOST_A"), QString(), QString()},
                       {QStringLiteral("Standard"), QStringLiteral("arial.ttf"), QStringLiteral("Arial")}};
  // Each row gives the text as imported, the font its text line must have, and the style the
  // export must name. The last row is the exception: its contents switch from the style's font to
  // Arial, so the entity goes out under Arial instead of HEBTXT.
  const struct {
    dxf::EntityKind kind;
    const char* style;
    const char* contents;
    const char* font;      // the text line's, and the style's written
    const char* written;   // the style the written entity names
  } texts[] = {{dxf::EntityKind::kText, "HEBTXT", "shalom", "frankruehl", "HEBTXT"},
               {dxf::EntityKind::kMText, "HEBTXT", "shalom again", "frankruehl", "HEBTXT"},
               {dxf::EntityKind::kText, "GOST_A", "GOST", "MAIN", "GOST_A"},
               {dxf::EntityKind::kText, "Standard", "plain", "Arial", "Standard"},
               {dxf::EntityKind::kMText, "HEBTXT", "\\fArial|b0|i0;own font", "Arial", "Arial"}};
  double y = 0.0;
  for (const auto& t : texts) {
    // Places the texts 5 apart, at y = 5, 10 and so on up to 25.
    dxf::Entity entity = Text(t.contents, {0.0, y += 5.0, 0.0});
    // Text made a single-line entity, so kind and type name are both changed to match the row.
    entity.kind = t.kind;
    entity.type = QLatin1String(t.kind == dxf::EntityKind::kText ? "TEXT" : "MTEXT");
    entity.style = QLatin1String(t.style);
    entity.attachment = 1;
    env.db.entities.push_back(entity);
  }
  const ForeignDrawingContent content = env.Convert();
  // Each text gives one line in the order of the table; the loops below pair objects and rows by
  // index.
  ASSERT_EQ(content.objects.GetSize(), qsizetype(std::size(texts)));
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(static_cast<const CTextLine&>(*content.objects[qsizetype(i)]).GetFontName(),
              QLatin1String(texts[i].font))
        << i;
  const struct {
    const char* release;
    dxf::Version version;
    bool dwg;
  } formats[] = {{"R12", dxf::Version::kR12, false},
                 {"R2000", dxf::Version::kR2000, false},
                 {"R2018", dxf::Version::kR2018, false},
                 {"R2000", dxf::Version::kR2000, true},
                 {"R2018", dxf::Version::kR2018, true}};
  for (const auto& format : formats) {
    SCOPED_TRACE(std::string(format.release) + (format.dwg ? " DWG" : " DXF"));
    dxf::Database written;
    DWGExportOptions options;
    options.version = QLatin1String(format.release);
    DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
    // The same imported objects are exported again for each format, into a new database.
    BuildDWGDatabase(exportContext, content.objects);
    dxf::Database back;
    dwg::SkippedKinds skipped;
    ASSERT_TRUE(format.dwg ? dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), back)
                           : dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, false}), back));
    // Fatal, as the entities are indexed by the table's rows next.
    ASSERT_EQ(back.entities.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
      // Compared in capitals, since the case of a style's name is not part of what is promised
      // here.
      EXPECT_EQ(back.entities[i].style.toUpper(), QString::fromLatin1(texts[i].written).toUpper()) << i;
      EXPECT_EQ(fontOf(back, back.entities[i].style), QString::fromLatin1(texts[i].font).toUpper()) << i;
    }
    // Imports what was read back, styles included, to show that a second trip still finds the
    // fonts. The database is moved in, so this has to follow the checks that read it.
    Environment again;
    again.db = std::move(back);
    const ForeignDrawingContent reread = again.Convert();
    ASSERT_EQ(reread.objects.GetSize(), qsizetype(std::size(texts)));
    for (size_t i = 0; i < std::size(texts); ++i)
      EXPECT_EQ(static_cast<const CTextLine&>(*reread.objects[qsizetype(i)]).GetFontName().toUpper(),
                QString::fromLatin1(texts[i].font).toUpper())
          << i;
  }
}

TEST(DxfTextImport, ControlCodesAreRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"90%%d", "90\u00B0"},         {"%%p0.5 %%C12", "\u00B10.5 \u230012"}, {"100%%%", "100%"},
      {"%%uunder%%u", "under"},      {"%%065B", "AB"},                        {"50%", "50%"},
      {"ends in %%", "ends in %%"},  {"%%q kept", "%%q kept"},
  };
  for (const auto& [stored, shown] : cases)
    EXPECT_EQ(DecodeDWGText(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
}

TEST(DxfTextImport, SingleLineTextsTakeTheirStylesFontAngleSizeAndAnchor) {
  // Degrees, generation and the two modes go into the entity; font, angle in radians,
  // justification and at are what the text line must show.
  struct Case {
    const char* name;
    const char* style;
    double degrees;
    int generation;
    int horizontal;
    int vertical;
    const char* font;
    double angle;
    char justification;
    CFPoint at;
  };
  // Seven radians in degrees, about 401, more than a full turn. The import has to bring it back to
  // 7 - 2 * pi, about 0.717.
  const double seven = 7.0 * 180.0 / kPi;
  // The entity has two points, (1, 2) and (5, 6). Only the centred and right modes on the baseline
  // are anchored at the second; the middle and fitted ones fall back to left at the first.
  // Mirroring becomes half a turn, and a negative angle within a turn stays negative.
  const Case cases[] = {
      {"TrueType face", "TTF", 0.0, 0, 0, 0, "Arial", 0.0, 'L', {1, 2}},
      {"shape file's base name", "SHAPE", 0.0, 0, 0, 0, "romans", 0.0, 'L', {1, 2}},
      {"no font at all", "BARE", 0.0, 0, 0, 0, "MAIN", 0.0, 'L', {1, 2}},
      {"unknown style", "NONE", 0.0, 0, 0, 0, "MAIN", 0.0, 'L', {1, 2}},
      {"mirrored", "TTF", 0.0, dxf::kTextMirroredInX, 0, 0, "Arial", kPi, 'L', {1, 2}},
      {"past a turn", "TTF", seven, 0, 0, 0, "Arial", 7.0 - kTwoPi, 'L', {1, 2}},
      {"negative", "TTF", -1.0 * 180.0 / kPi, 0, 0, 0, "Arial", -1.0, 'L', {1, 2}},
      {"centred on the baseline", "TTF", 0.0, 0, 1, 0, "Arial", 0.0, 'C', {5, 6}},
      {"right on the baseline", "TTF", 0.0, 0, 2, 0, "Arial", 0.0, 'R', {5, 6}},
      {"centred in the middle", "TTF", 0.0, 0, 1, 2, "Arial", 0.0, 'L', {1, 2}},
      {"fitted", "TTF", 0.0, 0, 5, 0, "Arial", 0.0, 'L', {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    dxf::Entity text = Text("Door");
    text.style = QLatin1String(c.style);
    text.rotation = c.degrees;
    text.generation = c.generation;
    text.horizontalMode = c.horizontal;
    text.verticalMode = c.vertical;
    // Set in every case, also where the mode does not use it, so that an import which takes the
    // wrong point is seen.
    text.p1 = {5.0, 6.0, 0.0};
    text.widthFactor = 0.8;
    env.db.entities = {text};
    const ForeignDrawingContent content = env.Convert();
    const CTextLine& line = OnlyText(content);
    EXPECT_EQ(line.GetText(), QStringLiteral("Door"));
    EXPECT_EQ(line.GetFontName(), QLatin1String(c.font));
    EXPECT_NEAR(line.GetAngle(), c.angle, 1e-12);
    EXPECT_EQ(line.GetSettings().Justification, c.justification);
    ExpectNearPoint(line.Vertex(0), c.at);
    // The width of a character is the height times the width factor: 2.5 * 0.8 = 2.
    EXPECT_DOUBLE_EQ(line.GetTextSize().cx, 2.0);
    EXPECT_DOUBLE_EQ(line.GetTextSize().cy, 2.5);
    EXPECT_EQ(line.GetSettings().Filled, 1);
    // The entity brings no spacing of its own, so this and the next value are the defaults of the
    // import options.
    EXPECT_DOUBLE_EQ(line.GetSettings().CharSpacing, 0.1);
    EXPECT_DOUBLE_EQ(line.GetSettings().SpaceWidth, 0.4);
  }
}

TEST(DxfTextImport, EmptyBlankAndFlatTextsGiveNothing) {
  // The third text is not empty as stored. Both of its codes only switch underlining, so nothing
  // is left once they are decoded, which means the check for emptiness has to come after the
  // decoding.
  const char* const texts[] = {"", "   ", "%%u%%u"};
  for (const char* stored : texts) {
    Environment env;
    env.db.entities = {Text(stored)};
    EXPECT_TRUE(env.Convert().objects.IsEmpty()) << '"' << stored << '"';
  }
  Environment env;
  dxf::Entity flat = Text("Door");
  // A height alone is not enough: with factor 0 the characters would be 2.5 * 0 = 0 wide.
  flat.widthFactor = 0.0;
  env.db.entities = {flat};
  EXPECT_TRUE(env.Convert().objects.IsEmpty()) << "a zero width factor";
}

// Texts with and without an elevation side by side: a text above 1e-5 keeps
// its elevation on every vertex; at or below it (zero, negative) it keeps
// none, whatever the text before it had.
TEST(DxfTextImport, ATextKeepsItsElevationAndTheOneBesideItHasNone) {
  struct Case {
    const char* text;
    double z;
    int horizontal;
    bool elevated;
  };
  // Raised and flat texts alternate, so an elevation carried over from one text to the next would
  // show. "hair" sits exactly on the limit and counts as flat, while 2e-5 is above it.
  const Case cases[] = {
      {"up", 5.0, 0, true},       {"flat", 0.0, 0, false},   {"centred up", 4.0, 1, true},
      {"down", -3.0, 0, false},   {"hair", 1e-5, 0, false},  {"just up", 2e-5, 0, true},
      {"flat again", 0.0, 1, false},
  };
  Environment env;
  for (const Case& c : cases) {
    dxf::Entity text = Text(c.text, {1.0, 2.0, c.z});
    text.horizontalMode = c.horizontal;
    // The centred cases are anchored at this second point, so it gets the same elevation as the
    // first.
    text.p1 = {5.0, 6.0, c.z};
    env.db.entities.push_back(text);
  }
  const ForeignDrawingContent content = env.Convert();
  ASSERT_EQ(content.objects.GetSize(), qsizetype(std::size(cases)));
  for (qsizetype i = 0; i < content.objects.GetSize(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    const CDrawObject& line = *content.objects[i];
    ASSERT_EQ(line.GetTypeCode(), EntityType::kTextLine);
    EXPECT_EQ(static_cast<const CTextLine&>(line).GetText(), QLatin1String(c.text));
    EXPECT_EQ(line.HasAny3DPoint(), c.elevated);
    // Makes sure the loop below runs, since a line without vertices would pass it unchecked.
    ASSERT_GT(line.GetVertexCount(), 0);
    for (int v = 0; v < line.GetVertexCount(); ++v) {
      Point3D p;
      line.Get3DVertex(p, v);
      // Compared exactly: an elevation is kept unchanged or is zero, with no rounding between.
      EXPECT_EQ(p.z, c.elevated ? c.z : 0.0) << "vertex " << v;
    }
  }
}

TEST(DxfTextImport, ALooseAttributeDefinitionShowsItsDefaultText) {
  Environment env;
  dxf::Entity attdef = Text("ABC");
  attdef.kind = dxf::EntityKind::kAttributeDefinition;
  attdef.type = QStringLiteral("ATTDEF");
  attdef.tag = QStringLiteral("TAG");
  attdef.widthFactor = 0.8;
  // The same definition without a default text. It must give no object, which the single result
  // expected by OnlyText confirms.
  dxf::Entity empty = attdef;
  empty.text.clear();
  env.db.entities = {attdef, empty};
  const ForeignDrawingContent content = env.Convert();
  const CTextLine& line = OnlyText(content);
  EXPECT_EQ(line.GetText(), QStringLiteral("ABC"));
  EXPECT_DOUBLE_EQ(line.GetTextSize().cx, 2.0);
}

TEST(DxfTextImport, AttributesOfATagOnlyBlockAndTurnedOnesBecomeTextsOnThePlacementsLayer) {
  Environment env;
  env.layers.SetLayerName(4, QStringLiteral("Doors"));
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p1 = {1.0, 0.0, 0.0};
  // The one entity of the block TAGS. A definition inside a block is not drawn as text, so a
  // placement of TAGS has nothing to show.
  dxf::Entity tagDef = Text("");
  tagDef.kind = dxf::EntityKind::kAttributeDefinition;
  dxf::BlockRecord drawn;
  drawn.name = QStringLiteral("DRAWN");
  drawn.entities = {line};
  dxf::BlockRecord tags;
  tags.name = QStringLiteral("TAGS");
  tags.entities = {tagDef};
  env.db.blocks = {drawn, tags};
  dxf::Entity attribute = Text("A-12", {3.0, 4.0, 0.0});
  attribute.kind = dxf::EntityKind::kAttribute;
  attribute.type = QStringLiteral("ATTRIB");
  attribute.tag = QStringLiteral("PART");
  // Layer 0, unlike the placements on Doors, so the check at the end can tell whose layer the text
  // took.
  attribute.props.layer = QStringLiteral("0");
  dxf::Entity hidden = attribute;
  hidden.flags = dxf::kAttributeInvisible;
  dxf::Entity turned = attribute;
  // Still the same attribute but turned by 30 degrees, which the placement cannot keep as a
  // record.
  turned.rotation = 30.0;
  // Builds a placement on Doors; the attributes are taken by value and moved into it.
  const auto insert = [&](const char* block, std::vector<dxf::Entity> attributes) {
    dxf::Entity entity;
    entity.kind = dxf::EntityKind::kInsert;
    entity.type = QStringLiteral("INSERT");
    entity.block = QLatin1String(block);
    entity.props.layer = QStringLiteral("Doors");
    entity.attributes = std::move(attributes);
    return entity;
  };
  // The first placement has one visible and one hidden attribute, the second one turned and one
  // straight.
  env.db.entities = {insert("TAGS", {attribute, hidden}), insert("DRAWN", {turned, attribute})};
  const ForeignDrawingContent content = env.Convert();
  // The placement of TAGS goes with its empty definition; its visible
  // attribute stays as text. DRAWN keeps the straight attribute as a record.
  ASSERT_EQ(content.objects.GetSize(), 3);
  EXPECT_EQ(content.objects[0]->GetTypeCode(), EntityType::kTextLine);
  ASSERT_EQ(content.objects[1]->GetTypeCode(), EntityType::kComponentPlacement);
  EXPECT_EQ(content.objects[2]->GetTypeCode(), EntityType::kTextLine);
  // The straight attribute of DRAWN stays with the placement, and the turned one has become the
  // text after it.
  EXPECT_EQ(static_cast<const CComponentPlace&>(*content.objects[1]).GetAttributeCount(), 1);
  for (const qsizetype i : {0, 2}) {
    const auto& text = static_cast<const CTextLine&>(*content.objects[i]);
    EXPECT_EQ(text.GetText(), QStringLiteral("A-12"));
    EXPECT_EQ(text.GetLayer(), content.objects[1]->GetLayer()) << "the placement's layer, not the attribute's";
  }
  // 30 degrees is pi / 6, so the text keeps the angle the attribute had.
  EXPECT_NEAR(content.objects[2]->GetAngle(), kPi / 6.0, 1e-12);
}

TEST(DxfTextImport, MultiLineContentsLoseTheirFormatCodes) {
  // The literals double each backslash of the contents. A code with a value runs to its semicolon
  // and goes, as do grouping braces; \P breaks the line and \~ is a blank. A stacked fraction
  // becomes "1/2", which right after a 1 reads "11/2". An escaped backslash or brace stays as the
  // character, and a lone backslash at the end is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"\\fArial|b0|i0|c0|p34;Hello", "Hello"},
      {"{\\H2x;big} and \\C1;red", "big and red"},
      {"one\\Ptwo\\P\\Pfour", "one\ntwo\n\nfour"},
      {"1\\S1^2; inch", "11/2 inch"},
      {"a\\~b \\\\ \\{c\\}", "a b \\ {c}"},
      {"\\Lunder\\l \\Oover\\o", "under over"},
      {"trailing \\", "trailing \\"},
  };
  for (const auto& [contents, plain] : cases)
    EXPECT_EQ(PlainDWGMTextContents(QString::fromUtf8(contents)), QString::fromUtf8(plain)) << contents;
}

TEST(DxfTextImport, MultiLineTextLinesHangFromTheirAttachmentPoint) {
  // Attachment 1 is top left, 5 the middle and 9 bottom right, here at y = 10. From the top the
  // first baseline lies one height down, at 9. From the middle the top is at 10 + 4/3, so the
  // baseline is at 10.333. From the bottom the last baseline is at 10 and the first 5/3 above it.
  struct Case {
    const char* name;
    int attachment;
    double firstY;  // of the first line's baseline
    char justification;
  };
  // Height 1, two lines 5/3 apart: the block is 8/3 high.
  const Case cases[] = {
      {"top left", 1, 9.0, 'L'},
      {"middle centre", 5, 10.0 + 4.0 / 3.0 - 1.0, 'C'},
      {"bottom right", 9, 10.0 + 5.0 / 3.0, 'R'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment env;
    dxf::Entity mtext;
    mtext.kind = dxf::EntityKind::kMText;
    mtext.type = QStringLiteral("MTEXT");
    mtext.p0 = {4.0, 10.0, 0.0};
    mtext.height = 1.0;
    mtext.attachment = c.attachment;
    mtext.text = QStringLiteral("\\fTimes New Roman|b0;first\\Psecond");
    // Flag 1 asks for a background, which each of the resulting lines has to carry.
    mtext.flags = 1;
    env.db.entities = {mtext};
    const ForeignDrawingContent content = env.Convert();
    // One object for each line of the contents, from the first to the last.
    ASSERT_EQ(content.objects.GetSize(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
      const auto& line = static_cast<const CTextLine&>(*content.objects[i]);
      EXPECT_EQ(line.GetText(), QLatin1String(i == 0 ? "first" : "second"));
      EXPECT_EQ(line.GetFontName(), QStringLiteral("Times New Roman"));
      EXPECT_EQ(line.GetBlotOut(), 1) << "the background mask";
      EXPECT_EQ(line.GetSettings().Justification, c.justification);
      // The second line lies 5/3 lower than the first; top left gives 9 and then 7.333.
      ExpectNearPoint(line.Vertex(0), CFPoint(4.0, c.firstY - double(i) * 5.0 / 3.0), 1e-9, "line " + std::to_string(i));
    }
  }
}

TEST(DxfTextImport, AMultiLineTextsWidthCodeSetsItsCharacterWidth) {
  // The first width code applies to the whole text, even one inside a group, so "{\W0.5;first}
  // then \W2;second" gives 0.5 to both parts. A doubled backslash is a character and starts no
  // code. Zero, a negative value or a word is passed over and leaves 1. The last row shows that a
  // missing semicolon does not spoil the number.
  const std::pair<const char*, double> cases[] = {
      {"\\W0.8;narrow", 0.8},
      {"\\T1.2;\\W1.5;wide\\Pboth lines", 1.5},
      {"{\\W0.5;first} then \\W2;second", 0.5},
      {"\\\\W0.5; an escaped backslash", 1.0},
      {"plain", 1.0},
      {"\\W0;none", 1.0},
      {"\\Wwide;none", 1.0},
      {"\\W-2;none", 1.0},
      {"cut short \\W0.7", 0.7},
  };
  for (const auto& [contents, factor] : cases) {
    SCOPED_TRACE(contents);
    Environment env;
    dxf::Entity mtext;
    mtext.kind = dxf::EntityKind::kMText;
    mtext.type = QStringLiteral("MTEXT");
    mtext.height = 2.0;
    mtext.boxWidth = 3.0;  // the box's width is no character width
    mtext.text = QString::fromUtf8(contents);
    env.db.entities = {mtext};
    const ForeignDrawingContent content = env.Convert();
    // A lower bound, since the contents with a line break give two objects. Each one is then
    // checked for the same size.
    ASSERT_GE(content.objects.GetSize(), 1);
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i) {
      const auto& line = static_cast<const CTextLine&>(*content.objects[i]);
      // Height 2 times the factor: 1.5 gives 3, and the rows without a usable code give 2.
      EXPECT_DOUBLE_EQ(line.GetTextSize().cx, 2.0 * factor);
      EXPECT_DOUBLE_EQ(line.GetTextSize().cy, 2.0);
    }
  }
}

TEST(DxfTextExport, OnlyTheProgramsOwnSignsBecomeCodes) {
  // The letters that look like the diameter sign are not touched; the sign meant is the separate
  // character U+2300, and it is written as "%%c".
  EXPECT_EQ(ConvertDWGExportText(QString::fromUtf8("ø ñ ë 90° ±0.1 ⌀12 Øre")),
            QString::fromUtf8("ø ñ ë 90%%d %%p0.1 %%c12 Øre"));
}

// The diameter sign goes out as "%%c" and the letter 'Ø' stays the letter,
// whatever the font: MAIN and the substitute of a font not on disk have no
// character 216, ARIAL's is the letter.
TEST(DxfTextExport, TheProgramsDiameterSignIsACodeAndTheLetterStaysALetter) {
  ScopedFontServices fonts;
  QTemporaryDir fontFolder;
  ASSERT_TRUE(fontFolder.isValid());
  fonts.GetFontsList().Load(fontFolder.path());  // the shipped fonts are copied in
  // Without this font in the list the ARIAL rows would be drawn with the substitute and would not
  // test what they are meant to.
  ASSERT_TRUE(fonts.GetFontsList().Contains(QStringLiteral("ARIAL")));
  // Each font is tried with both the sign and the letter, because a conversion that went by the
  // font's character 216 could confuse the two.
  const struct {
    const char* font;
    const char* text;
    const char* written;
  } texts[] = {{"MAIN", "⌀25", "%%c25"}, {"MAIN", "Øre", "Øre"},       {"NoSuchFont", "⌀30", "%%c30"},
               {"NoSuchFont", "Øre", "Øre"}, {"ARIAL", "⌀25", "%%c25"}, {"ARIAL", "Ørsted", "Ørsted"}};
  const struct {
    const char* release;
    dxf::Version version;
    bool dwg;
  } formats[] = {{"R12", dxf::Version::kR12, false},
                 {"R2000", dxf::Version::kR2000, false},
                 {"R2007", dxf::Version::kR2007, false},
                 {"R2018", dxf::Version::kR2018, false},
                 {"R2018", dxf::Version::kR2018, true}};
  for (const auto& format : formats)
    for (const bool toMText : {false, true}) {
      SCOPED_TRACE(std::string(format.release) + (format.dwg ? " DWG" : " DXF") +
                   (toMText ? ", multi-line" : ", single-line"));
      Environment env;
      CDrawObjectArray objects;
      for (const auto& t : texts)
        objects.Add(std::make_unique<CTextLine>(QString::fromUtf8(t.text), QLatin1String(t.font), 0, 1,
                                                CFSize(0.8, 1.25), 0.0, CFPoint(3.0, 4.0)));
      dxf::Database written;
      DWGExportOptions options;
      options.toMText = toMText;
      options.version = QLatin1String(format.release);
      DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
      BuildDWGDatabase(exportContext, objects);
      dwg::SkippedKinds skipped;
      // Read into env.db but not imported: the entity's stored text is compared, before any
      // decoding could turn a code back into the sign.
      ASSERT_TRUE(format.dwg ? dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), env.db)
                             : dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, false}), env.db));
      ASSERT_EQ(env.db.entities.size(), std::size(texts));
      for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_TRUE(env.db.entities[i].text.endsWith(QString::fromUtf8(texts[i].written)))
            << texts[i].font << ": " << env.db.entities[i].text.toStdString();
    }
}

// The tracking a multi-line text's contents begin with.
double TrackingOf(const QString& contents) {
  // Contents without a tracking code give -1, far from the values of 1 and 2 the caller expects,
  // so a missing code fails its comparison.
  if (!contents.startsWith(QLatin1String("\\T")))
    return -1.0;
  // Takes what lies between "\T" and the semicolon. For "\T1.05;" the semicolon is at 6, so four
  // characters from position 2 on are read: 1.05.
  return contents.mid(2, contents.indexOf(QLatin1Char(';')) - 2).toDouble();
}

// Exports the same five texts for R2018, where they can be multi-line texts, and for R12, where
// they cannot, then checks the entities, the report and, for R2018, the import of the result.
TEST(DxfTextExport, TextLinesAsMultiLineTextsFittedToTheProgramsLayout) {
  ScopedFontServices fonts;
  QTemporaryDir fontFolder;
  fonts.GetFontsList().Load(fontFolder.path());
  // Makes MAIN a known font, so that NoSuchFont is the one the report has to name.
  fonts.GetFontsList().AddFont(QStringLiteral("MAIN"));
  struct Case {
    const char* text;
    const char* font;
    char justification;
    double angle;
    double spacing;
    int attachment;  // 0: single-line texts instead
  };
  // Justification L, C and R should give attachment 1, 2 and 3, the top left, top centre and top
  // right. A carriage return separates lines within a text. The third text is made of characters
  // that are codes in multi-line contents, and the last two name one missing font in two
  // spellings.
  const Case cases[] = {
      {"Left", "MAIN", 'L', 0.0, 0.18, 1},
      {"Top\rBottom", "MAIN", 'C', 0.5, 0.18, 2},
      {"C:\\temp {x}", "MAIN", 'R', 0.0, 0.36, 3},
      {"Lost font", "NoSuchFont", 'L', 0.0, 0.18, 0},
      {"Lost again", "NOSUCHFONT", 'L', 0.0, 0.18, 0},
  };
  for (const dxf::Version version : {dxf::Version::kR2018, dxf::Version::kR12}) {
    SCOPED_TRACE(dxf::VersionText(version));
    Environment env;
    CDrawObjectArray objects;
    for (const Case& c : cases) {
      auto text = std::make_unique<CTextLine>(QString::fromUtf8(c.text), QLatin1String(c.font), 0, 1,
                                              CFSize(0.8, 1.25), c.angle, CFPoint(3.0, 4.0));
      text->SetJustification(c.justification);
      // Taken after the justification is set: the settings include it, and writing back an older
      // copy would undo it.
      CTextSettings settings = text->GetSettings();
      settings.CharSpacing = c.spacing;
      text->SetSettings(settings);
      objects.Add(std::move(text));
    }
    dxf::Database written;
    DWGExportOptions options;
    options.toMText = true;
    options.version = QLatin1String(version == dxf::Version::kR12 ? "R12" : "R2018");
    DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    const QString report = BuildDWGExportReport(exportContext);
    ASSERT_TRUE(dxf::ReadDxfData(dxf::WriteDxfData(written, {version, false}), env.db));
    if (version == dxf::Version::kR12) {
      // No multi-line text in R12: every line a text, and no font is missing.
      EXPECT_EQ(env.db.entities.size(), 6u);
      for (const dxf::Entity& entity : env.db.entities)
        EXPECT_EQ(entity.kind, dxf::EntityKind::kText);
      EXPECT_FALSE(report.contains(QLatin1String("fonts were not found")));
      continue;
    }
    // The two lines stay together in one entity here, so there are as many entities as texts.
    ASSERT_EQ(env.db.entities.size(), 5u);
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].text);
      const dxf::Entity& entity = env.db.entities[i];
      auto& original = static_cast<CTextLine&>(*objects[qsizetype(i)]);
      // A text in a missing font cannot be fitted and goes out as a single-line text even though
      // multi-line texts were asked for.
      if (cases[i].attachment == 0) {
        EXPECT_EQ(entity.kind, dxf::EntityKind::kText);
        continue;
      }
      ASSERT_EQ(entity.kind, dxf::EntityKind::kMText);
      EXPECT_EQ(entity.attachment, cases[i].attachment);
      EXPECT_EQ(entity.style, QStringLiteral("MAIN"));
      EXPECT_DOUBLE_EQ(entity.height, 1.25);
      EXPECT_NEAR(entity.rotation, cases[i].angle * 180.0 / kPi, 1e-12);
      // The width factor is the character width over the height, 0.8 / 1.25 = 0.64, written with
      // five decimals and placed after the tracking.
      EXPECT_TRUE(entity.text.contains(QLatin1String(";\\W0.64000;"))) << entity.text.toStdString();
      // The tracking follows the spacing between characters.
      EXPECT_NEAR(TrackingOf(entity.text), cases[i].spacing / 0.18, 0.05) << entity.text.toStdString();
      CFPoint corners[4];
      // The corners come from the program's own layout of the text. Corners 3 and 2 are the left
      // and right ends of its top edge, and a centred text is located halfway between them.
      original.GetBoxCorners(corners, false);
      const CFPoint expected = cases[i].justification == 'L'   ? corners[3]
                               : cases[i].justification == 'R' ? corners[2]
                                                               : CFPoint((corners[2].x + corners[3].x) / 2.0,
                                                                         (corners[2].y + corners[3].y) / 2.0);
      ExpectNearPoint(CFPoint(entity.p0.x, entity.p0.y), expected, 1e-9, "the location");
      EXPECT_GT(entity.boxWidth, 0.0);
      if (original.GetLineCount() == 1) {
        EXPECT_EQ(entity.lineSpacing, 1.0) << "one line keeps the default spacing";
      }
    }
    // The font is listed once, in the spelling met first, and the blank line right after it shows
    // that NOSUCHFONT was not added.
    EXPECT_TRUE(report.contains(QStringLiteral("The following fonts were not found:\r\nNoSuchFont\r\n\r\n")))
        << report.toStdString();

    // Read back: the texts as they were, the two lines as far apart within a step of the fit.
    const ForeignDrawingContent content = env.Convert();
    // The import splits the two-line text again, so its lines are objects 1 and 2 and the later
    // texts move up by one.
    ASSERT_EQ(content.objects.GetSize(), 6);
    const auto text = [&](qsizetype i) { return static_cast<const CTextLine&>(*content.objects[i]).GetText(); };
    EXPECT_EQ(text(0), QStringLiteral("Left"));
    EXPECT_EQ(text(1), QStringLiteral("Top"));
    EXPECT_EQ(text(2), QStringLiteral("Bottom"));
    EXPECT_EQ(text(3), QStringLiteral("C:\\temp {x}")) << "the code characters stay text";
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i) {
      const CFSize size = static_cast<const CTextLine&>(*content.objects[i]).GetTextSize();
      // The width survives through the factor: 0.64 * 1.25 = 0.8.
      EXPECT_NEAR(size.cx, 0.8, 1e-12) << text(i).toStdString();
      EXPECT_NEAR(size.cy, 1.25, 1e-12) << text(i).toStdString();
    }
    QStringList lines;
    std::vector<CFPoint> anchors;
    // The layout's own line anchors give the distance to compare with. It is taken as a length
    // between points because this text is turned by 0.5, so its lines differ in x as well as in y.
    static_cast<CTextLine&>(*objects[1]).GetLinesInWorld(lines, anchors);
    ASSERT_EQ(anchors.size(), 2u);
    const double apart = std::hypot(anchors[1].x - anchors[0].x, anchors[1].y - anchors[0].y);
    const double apartBack = std::hypot(content.objects[2]->Vertex(0).x - content.objects[1]->Vertex(0).x,
                                        content.objects[2]->Vertex(0).y - content.objects[1]->Vertex(0).y);
    // Lines of height 1.25 lie 5/3 * 1.25 apart at spacing factor 1, and the allowance is 0.025 of
    // that, about 0.052.
    EXPECT_NEAR(apartBack, apart, 0.025 * 5.0 / 3.0 * 1.25 + 1e-9);
  }
}

// A point's label names it by its "PTNUM": as a multi-line text it stands at
// the point's height unless it has one of its own; single-line texts keep theirs.
TEST(DxfTextExport, ASurveyPointsLabelTakesThePointsElevationAsMultiLineText) {
  ScopedFontServices fonts;
  QTemporaryDir fontFolder;
  fonts.GetFontsList().Load(fontFolder.path());
  fonts.GetFontsList().AddFont(QStringLiteral("MAIN"));
  struct Label {
    const char* number;  // its "PTNUM"; null: none
    bool ownElevation;   // 7.25 of its own
    double asMText;      // the elevation each form gets
    double asText;
  };
  // Gives the elevation expected in both forms. Labels without an elevation of their own differ
  // only in the first row, where the number matches a point exactly.
  const Label labels[] = {
      {"12", false, 105.5, 0.0},   // the point's height
      {"12", true, 7.25, 7.25},    // its own
      {"99", false, 0.0, 0.0},     // no such point
      {"1", false, 0.0, 0.0},      // "12" does not answer for "1"
      {nullptr, false, 0.0, 0.0},  // no number
  };
  for (const bool toMText : {true, false}) {
    SCOPED_TRACE(toMText ? "multi-line texts" : "single-line texts");
    Environment env;
    CDrawObjectArray objects;
    // Added before the point that counts and at another height, so 66 in a result means the wrong
    // one of the two was taken.
    auto other = std::make_unique<CPointObject>(40.0, 40.0, 66.0, 0, 0, 0);
    other->SetPointNumber(QStringLiteral("12"));  // an earlier point of the same number does not answer
    auto point = std::make_unique<CPointObject>(30.0, 20.0, 105.5, 0, 0, 0);
    point->SetPointNumber(QStringLiteral("12"));
    objects.Add(std::move(other));
    objects.Add(std::move(point));
    for (const Label& label : labels) {
      // All labels show the text 12, also those numbered 99 or 1. A lookup by the shown text
      // instead of "PTNUM" would therefore give them a height they must not have.
      auto text = std::make_unique<CTextLine>(QStringLiteral("12"), QStringLiteral("MAIN"), 0, 1,
                                              CFSize(0.8, 1.25), 0.0, CFPoint(31.0, 21.0));
      if (label.number)
        text->SetXDataString(QStringLiteral("PTNUM"), 0, QLatin1String(label.number));
      // The anchor keeps its place and gains a height of its own, which has to win over the
      // point's 105.5.
      if (label.ownElevation)
        text->Set3DVertex(0, 31.0, 21.0, 7.25);
      objects.Add(std::move(text));
    }
    dxf::Database written;
    DWGExportOptions options;
    options.toMText = toMText;
    options.version = QStringLiteral("R2018");
    DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    std::vector<const dxf::Entity*> texts;
    // The two points are entities of the same database, so the texts are picked out by kind before
    // they are matched with the labels by index.
    for (const dxf::Entity& entity : written.entities)
      if (entity.kind == (toMText ? dxf::EntityKind::kMText : dxf::EntityKind::kText))
        texts.push_back(&entity);
    ASSERT_EQ(texts.size(), std::size(labels));
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_DOUBLE_EQ(texts[i]->p0.z, toMText ? labels[i].asMText : labels[i].asText) << "label " << i;
      if (!toMText) {
        // A single-line text stores a second point, which has to be at the same height as the
        // first.
        EXPECT_DOUBLE_EQ(texts[i]->p1.z, labels[i].asText) << "label " << i << ", its alignment point";
      }
    }
  }
}

// One way of storing the database; binary has no effect when dwg is set.
struct Format {
  dxf::Version version;
  bool binary;
  bool dwg = false;  // through our DWG writer and reader instead
};

// The database written and read back in the format.
FileResult WriteAndRead(const dxf::Database& written, const Format& format, dxf::Database& read) {
  // The DXF way returns at once; DWG also has to report that no kind was skipped. The caller
  // judges the result, so a read that fails is passed on and not checked here.
  if (!format.dwg)
    return dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, format.binary}), read);
  dwg::SkippedKinds skipped;
  const FileResult result = dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), read);
  // EXPECT, since a fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(skipped.kinds.isEmpty()) << skipped.kinds.join(QLatin1Char(' ')).toStdString();
  return result;
}

class DxfTextRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(DxfTextRoundTrip, TextLinesComeBackWithTheirTextAnchorAngleAndSize) {
  const Format format = GetParam();
  struct Case {
    const char* text;
    const char* font;
    char justification;
    double angle;
    CFPoint at;
  };
  // The second and third texts hold signs that go out as control codes and must come back as
  // characters. The fonts cover a face with blanks in its name and a shape font, and the angles
  // include zero and turned texts.
  const Case cases[] = {
      {"Left", "MAIN", 'L', 0.0, {1.0, 2.0}},
      {"Centred 90°", "Times New Roman", 'C', 0.0, {10.0, 0.0}},
      {"Right ±0.5", "MAIN", 'R', 0.5, {-3.0, 4.0}},
      {"Ørsted ø ñ ë", "ROMANS", 'L', 1.25, {0.0, -7.5}},
  };
  Environment env;
  CDrawObjectArray objects;
  for (const Case& c : cases) {
    auto text = std::make_unique<CTextLine>(QString::fromUtf8(c.text), QLatin1String(c.font), 0, 1,
                                            CFSize(0.8, 1.25), c.angle, c.at);
    text->SetJustification(c.justification);
    objects.Add(std::move(text));
  }
  dxf::Database written;
  // Left at its defaults for every format. The database is built the same way each time, and
  // format.version decides only how it is written.
  DWGExportOptions options;
  DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, objects);
  const FileResult read = WriteAndRead(written, format, env.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  const ForeignDrawingContent content = env.Convert();
  // Fatal, because the objects are matched with the cases by index.
  ASSERT_EQ(content.objects.GetSize(), objects.GetSize());
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    SCOPED_TRACE(cases[i].text);
    ASSERT_EQ(content.objects[i]->GetTypeCode(), EntityType::kTextLine);
    const auto& back = static_cast<const CTextLine&>(*content.objects[i]);
    EXPECT_EQ(back.GetText(), QString::fromUtf8(cases[i].text));
    EXPECT_EQ(back.GetSettings().Justification, cases[i].justification);
    EXPECT_EQ(back.GetFontName(), QLatin1String(cases[i].font)) << "by the style's typeface or font file";
    EXPECT_NEAR(back.GetAngle(), cases[i].angle, 1e-12);
    // For centred and right-justified texts too this must be the given point, so the anchor may
    // not slide to the left end of the text.
    ExpectNearPoint(back.Vertex(0), cases[i].at, 1e-9, "anchor");
    EXPECT_NEAR(back.GetTextSize().cx, 0.8, 1e-12);
    EXPECT_NEAR(back.GetTextSize().cy, 1.25, 1e-12);
  }
}

// Ten formats: ASCII and binary DXF in four versions, and DWG in two. The lambda's endings keep
// the test names apart where a version occurs three times.
INSTANTIATE_TEST_SUITE_P(Versions, DxfTextRoundTrip,
                         ::testing::Values(Format{dxf::Version::kR12, false}, Format{dxf::Version::kR12, true},
                                           Format{dxf::Version::kR2000, false}, Format{dxf::Version::kR2000, true},
                                           Format{dxf::Version::kR2010, false}, Format{dxf::Version::kR2010, true},
                                           Format{dxf::Version::kR2018, false}, Format{dxf::Version::kR2018, true},
                                           Format{dxf::Version::kR2000, false, true},
                                           Format{dxf::Version::kR2018, false, true}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return std::string(dxf::VersionText(info.param.version)) +
                                  (info.param.dwg ? "Dwg" : info.param.binary ? "Binary" : "Ascii");
                         });

}  // namespace dxf_texts_test

namespace dxf_texts_test {

// A text's spacing is taken only from the program's own extended data, and
// only where it is a spacing a text can have: otherwise the text takes the
// import's, as any other program's text does.
TEST(DxfOwnTextSpacing, IsReadOnlyFromTheProgramsOwnDataAndOnlyWhereItIsOne) {
  // Extended data is a 1001 tag with the application's name followed by its values; the first 1040
  // is the space between characters, the second the width of a blank. The name is matched without
  // regard to case and also after another application's data. A missing, negative or huge value
  // makes the pair count as not given, even if the other value is usable.
  const struct {
    const char* name;
    const char* data;  // the text's extended data
    double between;    // -1: no spacing given
    double blank;
  } cases[] = {
      {"the program's own", "1001\nTRELVAR\n1040\n0.3\n1040\n0.6\n", 0.3, 0.6},
      {"its name in another case", "1001\ntrelvar\n1040\n0.3\n1040\n0.6\n", 0.3, 0.6},
      {"after another application's", "1001\nOTHER\n1040\n9\n1001\nTRELVAR\n1040\n0.3\n1040\n0.6\n", 0.3, 0.6},
      {"another application's", "1001\nOTHER\n1040\n0.3\n1040\n0.6\n", -1, -1},
      {"one value only", "1001\nTRELVAR\n1040\n0.3\n", -1, -1},
      {"negative", "1001\nTRELVAR\n1040\n0.3\n1040\n-0.6\n", -1, -1},
      {"past any text's", "1001\nTRELVAR\n1040\n1e300\n1040\n0.6\n", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A minimal drawing with a single text. The row's data is put behind the text's own tags and
    // before the next 0 tag, so it belongs to that entity.
    const QByteArray file = QByteArray("0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n1\nLot 4\n") +
                            c.data + "0\nENDSEC\n0\nEOF\n";
    dxf::Database db;
    const FileResult read = dxf::ReadDxfData(file, db);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    ASSERT_EQ(db.entities.size(), 1U);
    const dxf::TextSpacing& spacing = db.entities[0].spacing;
    // Fatal, so the values below are looked at only when both sides agree that there are some.
    ASSERT_EQ(spacing.IsGiven(), c.between >= 0);
    if (spacing.IsGiven()) {
      // Exact equality holds because the number in the file and the literal in the table are the
      // same decimal, read to the same double.
      EXPECT_EQ(spacing.between, c.between);
      EXPECT_EQ(spacing.blank, c.blank);
    }
    // The text line takes the import's spacing where the file gives none.
    Environment env;
    // Copied and not moved, so that spacing, a reference into db, stays valid.
    env.db = db;
    // Kept in a variable because the expected values below are read from the same options the
    // import used.
    DWGImportOptions options;
    const ForeignDrawingContent content = env.Convert(options);
    ASSERT_EQ(content.objects.GetSize(), 1);
    const auto& line = static_cast<const CTextLine&>(*content.objects[0]);
    EXPECT_EQ(line.GetSettings().CharSpacing, c.between < 0 ? options.betweenSpace : c.between);
    EXPECT_EQ(line.GetSettings().SpaceWidth, c.blank < 0 ? options.spaceCharWidth : c.blank);
  }
}

}  // namespace dxf_texts_test
