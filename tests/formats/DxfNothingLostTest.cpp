// What a foreign drawing holds comes back out as it came in, or the export
// report names it: arcs' and circles' elevations, the file's linetype names,
// the drawing's unit, old "%%nnn" character codes, and the paper layouts R12
// has no room for.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "entities/CCircle.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/DWGTextConversion.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/dwg/container/ContainerCorpus.h"
#include "geometry/GeomConstants.h"
#include "geometry/Point3D.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dxf_nothing_lost_test {

struct Format {
  const char* release;  // the export's version setting
  dxf::Version version;
  bool dwg;
};

// DXF in each version written and DWG in both.
const Format kFormats[] = {{"R12", dxf::Version::kR12, false},     {"R2000", dxf::Version::kR2000, false},
                           {"R2004", dxf::Version::kR2004, false}, {"R2007", dxf::Version::kR2007, false},
                           {"R2010", dxf::Version::kR2010, false}, {"R2013", dxf::Version::kR2013, false},
                           {"R2018", dxf::Version::kR2018, false}, {"R2000", dxf::Version::kR2000, true},
                           {"R2018", dxf::Version::kR2018, true}};

std::string NameOf(const Format& format) {
  return std::string(format.release) + (format.dwg ? " DWG" : " DXF");
}

struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    // The program's own DASHED, of other dashes than the files'.
    LinetypeFileLine dashed;
    dashed.Name = QStringLiteral("DASHED");
    dashed.Dashes = {DashStruct(0.5), DashStruct(-0.25)};
    context.Linetypes().AppendLinetype(dashed);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;

  ForeignDrawingContent Convert(const dxf::Database& db) {
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }

  // The database the export builds of the objects.
  dxf::Database Export(const CDrawObjectArray& objects, const DWGExportOptions& options) {
    dxf::Database written;
    DWGExportContext exportContext(written, layers, context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    return written;
  }
};

// Written in the format and read back.
dxf::Database ThroughFile(const dxf::Database& written, const Format& format) {
  dxf::Database read;
  dwg::SkippedKinds skipped;
  const FileResult result = format.dwg
                                ? dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), read)
                                : dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, false}), read);
  EXPECT_TRUE(result) << result.ErrorText().toStdString();
  return read;
}

DWGExportOptions OptionsOf(const Format& format) {
  DWGExportOptions options;
  options.version = QLatin1String(format.release);
  return options;
}

dxf::Entity Make(dxf::EntityKind kind, const char* type) {
  dxf::Entity entity;
  entity.kind = kind;
  entity.type = QLatin1String(type);
  return entity;
}

// Arcs and circles stand at the height of their plane, as lines at theirs.
TEST(DxfNothingLost, ArcsAndCirclesKeepTheirElevationInEveryFormat) {
  Environment env;
  dxf::Database db;
  dxf::Entity arc = Make(dxf::EntityKind::kArc, "ARC");
  arc.p0 = {5.0, 5.0, 5.0};
  arc.radius = 1.0;
  arc.startAngle = 0.0;
  arc.endAngle = 90.0;
  db.entities.push_back(arc);
  dxf::Entity circle = Make(dxf::EntityKind::kCircle, "CIRCLE");
  circle.p0 = {1.0, 2.0, 3.0};
  circle.radius = 2.0;
  db.entities.push_back(circle);
  // Seen from below, the plane at 2 of the object's frame lies at -2.
  dxf::Entity below = circle;
  below.props.extrusion = {0.0, 0.0, -1.0};
  below.p0.z = 2.0;
  db.entities.push_back(below);
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p0 = {0.0, 0.0, 4.0};
  line.p1 = {1.0, 0.0, 4.0};
  db.entities.push_back(line);
  const double expected[] = {5.0, 3.0, -2.0, 4.0};

  const auto expectHeights = [&](const CDrawObjectArray& objects) {
    ASSERT_EQ(objects.GetSize(), 4);
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      for (int v = 0; v < objects[i]->GetVertexCount(); ++v) {
        Point3D p;
        objects[i]->Get3DVertex(p, v);
        EXPECT_NEAR(p.z, expected[i], 1e-12) << "object " << i << " vertex " << v;
      }
  };
  const ForeignDrawingContent content = env.Convert(db);
  expectHeights(content.objects);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(NameOf(format));
    const ForeignDrawingContent back =
        env.Convert(ThroughFile(env.Export(content.objects, OptionsOf(format)), format));
    expectHeights(back.objects);
  }
  // Stripped on request only.
  DWGExportOptions stripped = OptionsOf(kFormats[1]);
  stripped.stripZ = true;
  for (const dxf::Entity& entity : env.Export(content.objects, stripped).entities)
    EXPECT_EQ(entity.p0.z, 0.0);
}

// A file's linetype goes back under its own name, also where the program has
// a linetype of that name; the program's own, written beside it, gets a name
// of its own rather than sharing the file's dashes.
TEST(DxfNothingLost, TheFilesLinetypeNamesComeBackAsRead) {
  Environment env;
  dxf::Database db;
  db.linetypes.push_back({QStringLiteral("DASHED"), QStringLiteral("__ __"), {12.7, -6.35}});
  db.linetypes.push_back({QStringLiteral("CENTER"), QStringLiteral("____ _"), {31.75, -6.35, 6.35, -6.35}});
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p1 = {1.0, 0.0, 0.0};
  line.props.linetype = QStringLiteral("DASHED");
  db.entities.push_back(line);
  line.props.linetype = QStringLiteral("CENTER");
  db.entities.push_back(line);
  ForeignDrawingContent content = env.Convert(db);
  ASSERT_EQ(content.objects.GetSize(), 2);
  auto own = std::make_unique<CLine>(CFPoint(0.0, 1.0), CFPoint(1.0, 1.0));
  int programDashed = 0;
  ASSERT_TRUE(env.context.Linetypes().FindLinetype(QStringLiteral("DASHED"), 0, programDashed));
  own->SetLineType(programDashed);
  content.objects.Add(std::move(own));
  for (const Format& format : {kFormats[0], kFormats[6], kFormats[8]}) {
    SCOPED_TRACE(NameOf(format));
    const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
    ASSERT_EQ(back.entities.size(), 3u);
    EXPECT_EQ(back.entities[0].props.linetype, QStringLiteral("DASHED"));
    EXPECT_EQ(back.entities[1].props.linetype, QStringLiteral("CENTER"));
    const QString ownName = back.entities[2].props.linetype;
    EXPECT_NE(ownName, QStringLiteral("DASHED"));
    const dxf::LinetypeRecord* files = back.FindLinetype(QStringLiteral("DASHED"));
    const dxf::LinetypeRecord* programs = back.FindLinetype(ownName);
    ASSERT_NE(files, nullptr);
    ASSERT_NE(programs, nullptr);
    ASSERT_EQ(files->dashes.size(), 2u);
    EXPECT_NEAR(files->dashes[0], 12.7, 1e-9);
    ASSERT_EQ(programs->dashes.size(), 2u);
    EXPECT_NEAR(programs->dashes[0], 0.5, 1e-9);
    for (const dxf::LinetypeRecord& record : back.linetypes)
      EXPECT_FALSE(record.name.startsWith(QLatin1String("AC-"))) << record.name.toStdString();
  }
}

// A layer's colour, true colour and a lineweight no width number stands for
// come back as read, whether the import gave the layer its by-layer values
// or the objects took them; a layer changed since goes out as it is now.
TEST(DxfNothingLost, ALayersLineweightAndTrueColourComeBackAsRead) {
  dxf::Database db;
  dxf::LayerRecord walls;
  walls.name = QStringLiteral("Walls");
  walls.color = 30;
  walls.trueColor = 0xC8781E;  // (200, 120, 30)
  walls.lineweight = 50;
  db.layers.push_back(walls);
  dxf::LayerRecord changed = walls;
  changed.name = QStringLiteral("Changed");
  db.layers.push_back(changed);
  dxf::LayerRecord plain;
  plain.name = QStringLiteral("Plain");
  plain.color = 1;
  plain.lineweight = 53;
  db.layers.push_back(plain);
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p1 = {1.0, 0.0, 0.0};
  for (const dxf::LayerRecord& layer : db.layers) {
    line.props.layer = layer.name;
    db.entities.push_back(line);
  }
  for (const bool byLayer : {true, false}) {
    SCOPED_TRACE(byLayer ? "by-layer values converted" : "objects take the layer's values");
    Environment env;
    DWGImportOptions options;
    options.convertByLayer = byLayer;
    DWGImportContext import(db, env.layers, env.context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    ASSERT_EQ(content.objects.GetSize(), 3);
    int edited = -1;
    int exact = -1;
    ASSERT_TRUE(env.layers.LookupLayerName(QStringLiteral("Changed"), edited));
    ASSERT_TRUE(env.layers.LookupLayerName(QStringLiteral("Plain"), exact));
    if (byLayer) {
      // The user gives the second layer another width and the third's colour.
      env.layers.SetByLayerWidth(edited, 5);
      env.layers.SetByLayerColor(edited, env.layers.GetByLayerColor(exact));
    }
    for (const Format& format : {kFormats[1], kFormats[6], kFormats[7], kFormats[8]}) {
      SCOPED_TRACE(NameOf(format));
      const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
      const dxf::LayerRecord* kept = back.FindLayer(QStringLiteral("Walls"));
      const dxf::LayerRecord* other = back.FindLayer(QStringLiteral("Changed"));
      const dxf::LayerRecord* red = back.FindLayer(QStringLiteral("Plain"));
      ASSERT_TRUE(kept && other && red);
      // R2000 DWG holds no true colour: the file's index stands for it.
      const std::int32_t trueColor =
          format.dwg && format.version == dxf::Version::kR2000 ? dxf::kNoTrueColor : 0xC8781E;
      EXPECT_EQ(kept->lineweight, 50);
      EXPECT_EQ(kept->trueColor, trueColor);
      EXPECT_EQ(kept->color, 30);
      EXPECT_EQ(red->lineweight, 53);
      EXPECT_EQ(red->color, 1);
      EXPECT_EQ(red->trueColor, dxf::kNoTrueColor);
      if (byLayer) {
        EXPECT_EQ(other->lineweight, 70);
        EXPECT_EQ(other->color, 1);
        EXPECT_EQ(other->trueColor, dxf::kNoTrueColor);
      } else {
        EXPECT_EQ(other->lineweight, 50);
        EXPECT_EQ(other->trueColor, trueColor);
      }
    }
  }
}

TEST(DxfNothingLost, TheDrawingsUnitIsWrittenAsInsUnits) {
  Environment env;
  CDrawObjectArray objects;
  objects.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)));
  const struct {
    int unit;  // the "Unit" setting
    int insUnits;
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 1}};
  for (const auto& c : cases) {
    for (const Format& format : {kFormats[0], kFormats[6], kFormats[7], kFormats[8]}) {
      SCOPED_TRACE(NameOf(format) + " unit " + std::to_string(c.unit));
      DWGExportOptions options = OptionsOf(format);
      options.unit = c.unit;
      const dxf::Database back = ThroughFile(env.Export(objects, options), format);
      // R12 has no $INSUNITS.
      EXPECT_EQ(back.header.insertionUnits, format.version == dxf::Version::kR12 ? 0 : c.insUnits);
    }
  }
}

// "%%nnn" names a character by its code: the standard fonts' degree,
// plus-minus and diameter signs at 127 to 129, the code page's above; what
// is written is that character, never a control code.
TEST(DxfNothingLost, OldCharacterCodesAreWrittenAsTheCharactersTheyMean) {
  Environment env;
  dxf::Database db;
  dxf::Entity text = Make(dxf::EntityKind::kText, "TEXT");
  text.text = QStringLiteral("%%129 %%127%%128 %%176 %%233 %%141 %%7");
  text.height = 1.0;
  db.entities.push_back(text);
  const QString meant = QStringLiteral(u"\u00D8 \u00B0\u00B1 \u00B0 \u00E9 %%141 %%7");
  const ForeignDrawingContent content = env.Convert(db);
  ASSERT_EQ(content.objects.GetSize(), 1);
  EXPECT_EQ(static_cast<const CTextLine&>(*content.objects[0]).GetText(), meant);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(NameOf(format));
    const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
    ASSERT_EQ(back.entities.size(), 1u);
    for (const QChar c : back.entities[0].text)
      EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
          << "control code " << int(c.unicode()) << " in " << back.entities[0].text.toStdString();
    const ForeignDrawingContent again = env.Convert(back);
    ASSERT_EQ(again.objects.GetSize(), 1);
    EXPECT_EQ(static_cast<const CTextLine&>(*again.objects[0]).GetText(), meant);
  }
}

// A one-line multi-line text with a colour run of its own goes back out with
// its contents as read, whether or not the program knows its font.
TEST(DxfNothingLost, AMultiLineTextsColourRunComesBack) {
  Environment env;
  for (const char* style : {"STANDARD", "NoSuchFont"}) {
    SCOPED_TRACE(style);
    dxf::Database db;
    db.textStyles.push_back({QLatin1String(style), QLatin1String(style) + QStringLiteral(".shx"), QString()});
    dxf::Entity mtext = Make(dxf::EntityKind::kMText, "MTEXT");
    mtext.text = QStringLiteral("Plain {\\C1;red} text");
    mtext.style = QLatin1String(style);
    mtext.height = 2.5;
    mtext.p0 = {10.0, 20.0, 0.0};
    mtext.attachment = 1;
    db.entities.push_back(mtext);
    const ForeignDrawingContent content = env.Convert(db);
    ASSERT_EQ(content.objects.GetSize(), 1);
    EXPECT_EQ(static_cast<const CTextLine&>(*content.objects[0]).GetText(), QStringLiteral("Plain red text"));
    for (const Format& format : {kFormats[1], kFormats[6], kFormats[7], kFormats[8]}) {
      SCOPED_TRACE(NameOf(format));
      const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
      ASSERT_EQ(back.entities.size(), 1u);
      EXPECT_EQ(back.entities[0].kind, dxf::EntityKind::kMText);
      EXPECT_EQ(back.entities[0].text, mtext.text);
      // Placed where the program draws it: the top of its own layout, within a tenth of its height.
      EXPECT_NEAR(back.entities[0].p0.x, 10.0, 0.25);
      EXPECT_NEAR(back.entities[0].p0.y, 20.0, 0.25);
    }
  }
}

// R12 has no multi-line text: the text goes out as a single-line text
// without its colour run, and the report says so, for one text as for
// several; R2018 keeps the run and says nothing.
TEST(DxfNothingLost, R12NamesTheColourRunsItDrops) {
  Environment env;
  dxf::Entity mtext = Make(dxf::EntityKind::kMText, "MTEXT");
  mtext.text = QStringLiteral("Plain {\\C1;red} text");
  mtext.height = 2.5;
  mtext.p0 = {10.0, 20.0, 0.0};
  mtext.attachment = 1;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString line = QStringLiteral("Multi-line texts were written as single-line texts without their codes");
  for (const int texts : {1, 2}) {
    SCOPED_TRACE(texts);
    dxf::Database db;
    db.entities.assign(size_t(texts), mtext);
    const ForeignDrawingContent content = env.Convert(db);
    ASSERT_EQ(content.objects.GetSize(), texts);
    const QString named = QStringLiteral("Multi-line texts were written as single-line texts without their codes "
                                         "(colour runs and the like; R12 DXF has no multi-line text):\r\n"
                                         "Texts - %1\r\n")
                              .arg(texts);
    const struct {
      const char* version;
      dxf::EntityKind kind;
      bool named;  // the report names the texts
    } cases[] = {{"R12", dxf::EntityKind::kText, true}, {"R2018", dxf::EntityKind::kMText, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.version);
      const QString path = folder.filePath(QStringLiteral("out.dxf"));
      DWGExportOptions options;
      options.version = QLatin1String(c.version);
      QString report;
      ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), content.objects, options, report));
      dxf::Database back;
      ASSERT_TRUE(dxf::ReadDxfFile(path, back));
      ASSERT_EQ(back.entities.size(), size_t(texts));
      EXPECT_EQ(back.entities[0].kind, c.kind);
      if (c.named)
        EXPECT_TRUE(report.contains(named)) << report.toStdString();
      else
        EXPECT_FALSE(report.contains(line)) << report.toStdString();
    }
  }
}

// Each line of a multi-line text keeps the codes in force on it: a colour run
// over a line break colours both halves, and a line without codes goes out
// as plain text.
TEST(DxfNothingLost, EachLineOfAMultiLineTextKeepsItsColourRuns) {
  EXPECT_EQ(SplitDWGMTextLines(QStringLiteral("{\\C1;red}\\Pplain\\P{\\C3;gr\\Peen} \\{x\\}")),
            (QStringList{QStringLiteral("{\\C1;red}"), QStringLiteral("plain"), QStringLiteral("{\\C3;gr}"),
                         QStringLiteral("{\\C3;een} \\{x\\}")}));
  EXPECT_EQ(SplitDWGMTextLines(QStringLiteral("\\C1;a\\P{\\H2x;\\fArial|b1;b\\Pc}d")),
            (QStringList{QStringLiteral("\\C1;a"), QStringLiteral("\\C1;{\\H2x;\\fArial|b1;b}"),
                         QStringLiteral("\\C1;{\\H2x;\\fArial|b1;c}d")}));
  Environment env;
  dxf::Database db;
  dxf::Entity mtext = Make(dxf::EntityKind::kMText, "MTEXT");
  mtext.text = QStringLiteral("{\\C1;red}\\Pplain\\P{\\C3;gr\\Peen}");
  mtext.height = 2.5;
  mtext.p0 = {10.0, 20.0, 0.0};
  mtext.attachment = 1;
  db.entities.push_back(mtext);
  const ForeignDrawingContent content = env.Convert(db);
  ASSERT_EQ(content.objects.GetSize(), 4);
  for (const Format& format : {kFormats[6], kFormats[8]}) {
    SCOPED_TRACE(NameOf(format));
    const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
    ASSERT_EQ(back.entities.size(), 4u);
    const struct {
      dxf::EntityKind kind;
      const char* text;
    } expected[] = {{dxf::EntityKind::kMText, "{\\C1;red}"},
                    {dxf::EntityKind::kText, "plain"},
                    {dxf::EntityKind::kMText, "{\\C3;gr}"},
                    {dxf::EntityKind::kMText, "{\\C3;een}"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
      EXPECT_EQ(back.entities[i].kind, expected[i].kind) << i;
      EXPECT_EQ(back.entities[i].text, QLatin1String(expected[i].text)) << i;
    }
  }
}

// The library holds an inch pattern for the hatch tests, and loses it after.
class DxfNothingLostPatterns : public ::testing::Test {
protected:
  DxfNothingLostPatterns() {
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern pattern(QStringLiteral("INCHTEST"));
    ParsePatLine(pattern, QStringLiteral("45, 0,0, 0,0.125, 0.25,-0.125"));
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  ~DxfNothingLostPatterns() override { GetHatchPatterns()->RemoveByName(QStringLiteral("INCHTEST")); }

  // A hatch of the library pattern's name carrying the families at size times the library's.
  // Its triangle is small enough for the library's size to stay under the segment limit.
  static dxf::Entity Hatch(double size, double across = 1.0) {
    dxf::Entity hatch = Make(dxf::EntityKind::kHatch, "HATCH");
    hatch.pattern = QStringLiteral("INCHTEST");
    hatch.patternScale = 1.0;
    hatch.loops.push_back({2, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}, true, {}});
    dxf::HatchPatternLine& line = hatch.patternLines.emplace_back();
    line.angle = 45.0;
    const double spacing = 0.125 * size * across;
    line.offset = {-spacing * std::sin(kPi / 4.0), spacing * std::cos(kPi / 4.0), 0.0};
    line.dashes = {0.25 * size, -0.125 * size};
    return hatch;
  }
};

// A file's pattern of the library's name but other units (a metric ANSI31
// beside the library's inch one) is drawn at the file's size, and goes back
// out at it; one of the library's size, or of another shape, keeps its scale.
TEST_F(DxfNothingLostPatterns, APatternOfOtherUnitsIsDrawnAtTheFilesSize) {
  Environment env;
  const struct {
    const char* name;
    dxf::Entity hatch;
    double scale;
  } cases[] = {{"metric families", Hatch(25.4), 25.4},
               {"the library's size", Hatch(1.0), 1.0},
               {"another shape", Hatch(25.4, 2.0), 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dxf::Database db;
    db.entities.push_back(c.hatch);
    const ForeignDrawingContent content = env.Convert(db);
    ASSERT_EQ(content.objects.GetSize(), 1);
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kHatch);
    const auto& hatch = static_cast<const CHatch&>(*content.objects[0]);
    EXPECT_EQ(hatch.GetPatternName(), QStringLiteral("INCHTEST"));
    EXPECT_NEAR(hatch.GetScaleX(), c.scale, 1e-9);
    if (c.scale == 1.0)
      continue;
    // DXF only: our DWG hatches lose their boundary paths, a fault of its own.
    for (const Format& format : {kFormats[1], kFormats[6]}) {
      SCOPED_TRACE(NameOf(format));
      const dxf::Database back = ThroughFile(env.Export(content.objects, OptionsOf(format)), format);
      ASSERT_EQ(back.entities.size(), 1u);
      ASSERT_EQ(back.entities[0].patternLines.size(), 1u);
      const dxf::HatchPatternLine& line = back.entities[0].patternLines[0];
      EXPECT_NEAR(std::hypot(line.offset.x, line.offset.y), 0.125 * 25.4, 1e-9) << "the file's spacing";
      const ForeignDrawingContent again = env.Convert(back);
      ASSERT_EQ(again.objects.GetSize(), 1);
      EXPECT_NEAR(static_cast<const CHatch&>(*again.objects[0]).GetScaleX(), 25.4, 1e-9);
    }
  }
}

// A layer's and an object's true colour go out as colour numbers where the
// format has none (R12 DXF, R2000 DWG), and the report says how many.
TEST(DxfNothingLost, TrueColoursAFormatCannotHoldAreCountedInTheReport) {
  Environment env;
  dxf::Database db;
  dxf::LayerRecord& layer = db.layers.emplace_back();
  layer.name = QStringLiteral("Brick");
  layer.color = 30;
  layer.trueColor = 0xC8781E;
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.props.layer = layer.name;
  line.props.color = 1;
  line.props.trueColor = 0x10A0F0;
  line.p1 = {1.0, 0.0, 0.0};
  db.entities.push_back(line);
  const ForeignDrawingContent content = env.Convert(db);
  ASSERT_EQ(content.objects.GetSize(), 1);
  std::vector<const CDrawObject*> pointers{content.objects[0]};
  const QString line1 = QStringLiteral("True colours were written as the nearest colour number");
  for (const Format& format : kFormats) {
    SCOPED_TRACE(NameOf(format));
    dxf::Database written;
    DWGExportContext context(written, env.layers, env.context.Linetypes(), OptionsOf(format),
                             QLatin1String(format.dwg ? "out.dwg" : "out.dxf"));
    BuildDWGDatabase(context, pointers);
    const QString report = BuildDWGExportReport(context);
    const bool hasNone = format.version == dxf::Version::kR12 || (format.dwg && format.version < dxf::Version::kR2004);
    if (!hasNone) {
      EXPECT_FALSE(report.contains(line1)) << report.toStdString();
      continue;
    }
    EXPECT_TRUE(report.contains(line1 + QLatin1String(format.dwg ? " (R2000 DWG has none):\r\nLayers - 1\r\nObjects - 1"
                                                                 : " (R12 DXF has none):\r\nLayers - 1\r\nObjects - 1")))
        << report.toStdString();
  }
}

// R12 has one paper space: the first layout is written as it, and each other
// layout is named in the report with what it held, by kind.
TEST(DxfNothingLost, LayoutsR12CannotHoldAreNamedInTheReport) {
  Environment env;
  CDrawObjectArray model;
  model.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)));
  CDrawObjectArray paper;
  paper.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(2.0, 0.0)));
  paper.Add(std::make_unique<CLine>(CFPoint(0.0, 1.0), CFPoint(2.0, 1.0)));
  paper.Add(std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0), 0, 0, 0, 0));
  std::vector<const CDrawObject*> pointers;
  for (const auto& object : model)
    pointers.push_back(object.get());
  const std::vector<DWGExportLayout> layouts = {{QStringLiteral("Layout1"), {paper[0]}},
                                                {QStringLiteral("Layout2"), {paper[1], paper[2]}},
                                                {QStringLiteral("Empty"), {}}};
  for (const Format& format : {kFormats[0], kFormats[6]}) {
    SCOPED_TRACE(NameOf(format));
    dxf::Database written;
    DWGExportContext context(written, env.layers, env.context.Linetypes(), OptionsOf(format),
                             QStringLiteral("out.dxf"));
    BuildDWGDatabase(context, pointers, nullptr, &layouts);
    const QString report = BuildDWGExportReport(context);
    const dxf::Database back = ThroughFile(written, format);
    if (format.version != dxf::Version::kR12) {
      ASSERT_EQ(back.layouts.size(), 3u);
      EXPECT_TRUE(context.notWritten.isEmpty()) << context.notWritten.join(QLatin1Char('|')).toStdString();
      continue;
    }
    ASSERT_EQ(back.layouts.size(), 1u);
    EXPECT_EQ(back.layouts[0].entities.size(), 1u);
    const QStringList expected = {
        QStringLiteral("Layout \"Layout2\" (R12 has one paper space): Instances - 1"),
        QStringLiteral("Line of layout \"Layout2\": Instances - 1"),
        QStringLiteral("Circle of layout \"Layout2\": Instances - 1"),
        QStringLiteral("Layout \"Empty\" (R12 has one paper space): Instances - 1")};
    for (const QString& line : expected)
      EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << report.toStdString();
  }
}

// A layout with nothing on it but its paper view is a tab as the file has
// it, and goes back out: example_2018's "Layout2" is such a one.
TEST(DxfNothingLost, EmptyLayoutsArriveAndLeave) {
  Environment env;
  dxf::Database db;
  db.layouts.push_back({QStringLiteral("Sheet"), 1, {}});
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p1 = {1.0, 0.0, 0.0};
  line.props.paperSpace = true;
  db.layouts.back().entities.push_back(line);
  db.layouts.push_back({QStringLiteral("Empty"), 2, {}});
  const ForeignDrawingContent content = env.Convert(db);
  EXPECT_EQ(content.layoutNames, QStringList({QStringLiteral("Sheet"), QStringLiteral("Empty")}));
  ASSERT_EQ(content.layouts.size(), 2u);
  EXPECT_EQ(content.layouts[1].GetSize(), 0);
  // A file's only layout, empty, is the paper space every file has: no tab.
  db.layouts.erase(db.layouts.begin());
  EXPECT_TRUE(env.Convert(db).layoutNames.isEmpty());

  const QString corpus = container_corpus::CorpusFolder();
  if (corpus.isEmpty())
    GTEST_SKIP() << "no corpus beside the checkout (../shared/corpus/dwg)";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"example_2018.dwg", "example_2018.dxf"}) {
    SCOPED_TRACE(name);
    CLayerTable layers;
    ForeignDrawingContent read;
    const FileResult opened = ImportDWGDrawing(QDir(corpus).filePath(QLatin1String(name)), layers,
                                               env.context.Linetypes(), DWGImportOptions(), read);
    ASSERT_TRUE(opened) << opened.ErrorText().toStdString();
    ASSERT_TRUE(read.layoutNames.contains(QStringLiteral("Layout2")))
        << read.layoutNames.join(u',').toStdString();
    std::vector<DWGExportLayout> layouts;
    for (qsizetype i = 0; i < read.layoutNames.size(); ++i) {
      DWGExportLayout& layout = layouts.emplace_back();
      layout.name = read.layoutNames[i];
      for (const auto& object : read.layouts[size_t(i)])
        layout.objects.push_back(object.get());
    }
    std::vector<const CDrawObject*> model;
    for (const auto& object : read.objects)
      model.push_back(object.get());
    const QString path = folder.filePath(QStringLiteral("out.dxf"));
    QString report;
    DWGExportOptions options;
    options.version = QStringLiteral("R2018");
    ASSERT_TRUE(WriteDWGFile(path, layers, env.context.Linetypes(), model, options, report, &read.definitions,
                             &layouts));
    dxf::Database written;
    ASSERT_TRUE(dxf::ReadDxfFile(path, written));
    QStringList names;
    for (const dxf::LayoutRecord& layout : written.layouts)
      names.append(layout.name);
    EXPECT_TRUE(names.contains(QStringLiteral("Layout2"))) << names.join(u',').toStdString();
  }
}

}  // namespace dxf_nothing_lost_test
