// What files other programs write asks of the database and the import:
// sections we do not know passed over, the corpus of real files of every
// release read and converted, values no drawing holds dropped with the
// reason in the report, over-long texts cut, a file's own hatch patterns,
// its units, layers its table lacks, and lineweights and linetype names
// that come back out as they came in.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/ConfigServices.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "layers/CViewport.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define DXF_REAL_FILES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DXF_REAL_FILES_ASAN 1
#endif
#endif
#if !defined(DXF_REAL_FILES_ASAN)
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

namespace dxf_real_files_test {

std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

const std::string kEntities = Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"},
                                     {21, "4"}, {0, "ENDSEC"}});
const std::string kEof = Ascii({{0, "EOF"}});

FileResult Read(const std::string& text, dxf::Database& db) {
  return dxf::ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
}

// The corpus of real files: beside the repository's folder, or one above for a worktree.
QString CorpusFolder() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  const QDir repository(data.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../..")
                                       : data + QStringLiteral("/../.."));
  for (const char* relative : {"../shared/corpus/dwg", "../../shared/corpus/dwg"})
    if (QDir folder(repository.absoluteFilePath(QLatin1String(relative))); folder.exists())
      return folder.absolutePath();
  return {};
}

QStringList CorpusDxfFiles() {
  QStringList files;
  const QString folder = CorpusFolder();
  if (folder.isEmpty())
    return files;
  QDirIterator it(folder, {QStringLiteral("*.dxf")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.append(it.next());
  files.sort();
  return files;
}

#define SKIP_WITHOUT_CORPUS()                                                                          \
  if (CorpusFolder().isEmpty())                                                                        \
  GTEST_SKIP() << "the corpus of real drawings (../shared/corpus/dwg beside the repository) is absent"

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

  ForeignDrawingContent Convert(DWGImportOptions options = {}) {
    DWGImportContext import(db, layers, context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

dxf::Entity Make(dxf::EntityKind kind, const char* type) {
  dxf::Entity entity;
  entity.kind = kind;
  entity.type = QLatin1String(type);
  return entity;
}

// Sections of any content the reader does not know: a preview bitmap, the
// R2013 data section, one of no records; what follows them is read.
TEST(DxfUnknownSections, ArePassedOverWhateverCodesTheyHold) {
  const struct {
    const char* name;
    std::string section;
  } cases[] = {
      {"THUMBNAILIMAGE", Ascii({{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "4"}, {310, "28000000"}, {0, "ENDSEC"}})},
      {"ACDSDATA", Ascii({{0, "SECTION"}, {2, "ACDSDATA"}, {70, "2"}, {71, "6"}, {0, "ACDSSCHEMA"}, {90, "0"},
                          {1, "AcDb3DSolid_ASM_Data"}, {2, "AcDbDs::ID"}, {280, "10"}, {91, "8"}, {0, "ENDSEC"}})},
      {"empty", Ascii({{0, "SECTION"}, {2, "SOMETHING_NEW"}, {0, "ENDSEC"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dxf::Database db;
    const FileResult result = Read(c.section + kEntities + kEof, db);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    ASSERT_EQ(db.entities.size(), 1u);
    EXPECT_EQ(db.entities[0].p1.y, 4.0);
    // After the entities too.
    dxf::Database after;
    EXPECT_TRUE(Read(kEntities + c.section + kEof, after));
  }
  // One without its end is refused, naming it.
  dxf::Database db;
  const FileResult open = Read(kEntities + Ascii({{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "4"}}) + kEof, db);
  EXPECT_FALSE(open);
  EXPECT_NE(open.ErrorText().indexOf(QLatin1String("The THUMBNAILIMAGE section has no end.")), -1)
      << open.ErrorText().toStdString();
  EXPECT_TRUE(db.entities.empty());
}

// Every DXF file of the corpus, R1.4 to R2018 as other programs wrote them,
// reads and converts; those with a preview bitmap or an ACDSDATA section among them.
TEST(DxfCorpus, EveryFileOfEveryReleaseReadsAndConverts) {
  SKIP_WITHOUT_CORPUS();
  int withUnknownSections = 0;
  for (const QString& path : CorpusDxfFiles()) {
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (bytes.contains("THUMBNAILIMAGE") || bytes.contains("ACDSDATA"))
      ++withUnknownSections;
    Fixture f;
    const FileResult result = dxf::ReadDxfData(bytes, f.db);
    // R1.4's file has no sections at all: the one file of the corpus refused, with its reason.
    if (path.endsWith(QLatin1String("r1.4/entities.dxf"))) {
      EXPECT_FALSE(result);
      continue;
    }
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    const ForeignDrawingContent content = f.Convert();
    for (const char* converted : {"3DLINE", "MULTILEADER", "XLINE", "RAY", "HELIX", "MLINE", "MESH", "ARC_DIMENSION"})
      EXPECT_FALSE(content.report.contains(QLatin1String(converted) + QLatin1String(": Instances")))
          << converted << "\n" << content.report.toStdString();
    // What arrives is something, or the report names what did not.
    const bool arrived =
        content.objects.GetSize() + content.definitions.GetSize() + qsizetype(content.layouts.size()) > 0;
    EXPECT_TRUE(arrived || content.report.contains(QLatin1String("were not converted"))) << content.report.toStdString();
  }
  EXPECT_GE(withUnknownSections, 5) << "the corpus holds R2000 previews and R2018 ACDSDATA sections";
}

// The written version follows the user's choice as the table has it.
TEST(DxfExportVersions, TheChosenVersionIsWrittenAsTheTableNamesIt) {
  const struct {
    const char* setting;
    const char* written;
  } cases[] = {{"R12", "AC1009"},   {"r14 ", "AC1015"},  {"R2000", "AC1015"}, {"R2004", "AC1018"},
               {"R2007", "AC1021"}, {"R2010", "AC1024"}, {"R2013", "AC1027"}, {"R2018", "AC1032"},
               {"R2015", "AC1015"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    dxf::Database db;
    db.entities.push_back(Make(dxf::EntityKind::kLine, "LINE"));
    const QByteArray data =
        dxf::WriteDxfData(db, {dxf::WrittenVersion(ExportVersionOf(QLatin1String(c.setting))), false});
    dxf::Database back;
    const FileResult result = dxf::ReadDxfData(data, back);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    EXPECT_EQ(back.header.version, QLatin1String(c.written));
    EXPECT_EQ(back.entities.size(), 1u);
  }
}

// Values no drawing holds: each entity is dropped and the report names its
// kind and why; the sound entity beside them converts.
TEST(DxfValueChecks, AbsurdValuesDropTheEntityWithTheReasonInTheReport) {
  Fixture f;
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  const double huge = 1e308;
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p1 = {1.0, 1.0, 0.0};
  dxf::Entity ellipse = Make(dxf::EntityKind::kEllipse, "ELLIPSE");
  ellipse.majorAxis = {2.0, 0.0, 0.0};
  ellipse.endAngle = 2.0 * kPi;
  dxf::Entity wideEllipse = ellipse;
  wideEllipse.ratio = huge;
  dxf::Entity negativeEllipse = ellipse;
  negativeEllipse.ratio = -huge;
  dxf::Entity hatch = Make(dxf::EntityKind::kHatch, "HATCH");
  hatch.pattern = QStringLiteral("ANSI31");
  hatch.loops.push_back({2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, true, {}});
  dxf::Entity hugeScale = hatch;
  hugeScale.patternScale = huge;
  dxf::Entity tinyScale = hatch;
  tinyScale.patternScale = 1e-320;
  dxf::Entity mtext = Make(dxf::EntityKind::kMText, "MTEXT");
  mtext.text = QStringLiteral("note");
  mtext.height = -huge;
  dxf::Entity text = Make(dxf::EntityKind::kText, "TEXT");
  text.text = QStringLiteral("label");
  text.height = 0.0;
  dxf::Entity spline = Make(dxf::EntityKind::kSpline, "SPLINE");
  spline.fitPoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  spline.props.extrusion = {0.0, 0.0, huge};
  dxf::Entity far = line;
  far.p0.x = std::numeric_limits<double>::quiet_NaN();
  f.db.entities = {line, wideEllipse, negativeEllipse, hugeScale, tinyScale, mtext, text, spline, far};
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 1) << "only the sound line converts";
  EXPECT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLine);
  const QString expected = QStringLiteral(
      "The following objects were not converted because of values out of range:\r\n"
      "ELLIPSE (its axis ratio is out of range): Instances - 2\r\n"
      "HATCH (its pattern scale is out of range): Instances - 2\r\n"
      "MTEXT (its text height is out of range): Instances - 1\r\n"
      "TEXT (its text height is out of range): Instances - 1\r\n"
      "SPLINE (its extrusion direction is out of range): Instances - 1\r\n"
      "LINE (its coordinates or lengths are out of range): Instances - 1\r\n\r\n");
  EXPECT_NE(content.report.indexOf(expected), -1) << content.report.toStdString();
}

// A bulge whose arc rises past the drawing's range (1e308 makes an almost
// full circle of that radius) drops its polyline with a report line; a bulge
// that only a closing or unused segment would carry is judged the same way.
TEST(DxfValueChecks, AbsurdBulgesDropThePolylineWithTheReasonInTheReport) {
  const std::string drop = "LWPOLYLINE (its bulges are out of range): Instances - 1";
  const struct {
    const char* name;
    std::string vertices;  // the tags after the layer
    bool converts;
  } cases[] = {
      {"two vertices", Ascii({{90, "2"}, {10, "0"}, {20, "0"}, {42, "1e308"}, {10, "4"}, {20, "0"}}), false},
      {"four vertices",
       Ascii({{90, "4"},
              {10, "0"},
              {20, "0"},
              {10, "4"},
              {20, "0"},
              {42, "-1e308"},
              {10, "4"},
              {20, "4"},
              {10, "0"},
              {20, "4"}}),
       false},
      {"the closing segment",
       Ascii({{90, "3"},
              {70, "1"},
              {10, "0"},
              {20, "0"},
              {10, "4"},
              {20, "0"},
              {10, "4"},
              {20, "4"},
              {42, "1e308"}}),
       false},
      {"unused on the open end",
       Ascii({{90, "3"}, {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"}, {42, "1e308"}}),
       true},
      {"steep but within range",
       Ascii({{90, "3"}, {10, "0"}, {20, "0"}, {42, "1e6"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"}}),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    const FileResult result = Read(Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {8, "0"}}) +
                                       c.vertices + Ascii({{0, "ENDSEC"}}) + kEof,
                                   f.db);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    const ForeignDrawingContent content = f.Convert();
    EXPECT_EQ(content.objects.GetSize(), c.converts ? 1 : 0);
    EXPECT_EQ(content.report.contains(QString::fromStdString(drop)), !c.converts)
        << content.report.toStdString();
  }
  // A hatch's polyline path is held to the same range.
  Fixture f;
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  dxf::Entity hatch = Make(dxf::EntityKind::kHatch, "HATCH");
  hatch.solid = true;
  hatch.loops.push_back({2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0.0, 1e308, 0.0}, true, {}});
  f.db.entities = {hatch};
  const ForeignDrawingContent content = f.Convert();
  EXPECT_EQ(content.objects.GetSize(), 0);
  EXPECT_TRUE(content.report.contains(QLatin1String("HATCH (its coordinates or lengths are out of range)")))
      << content.report.toStdString();
}

// A text longer than a text keeps is cut, in one piece or in many, and the
// report says so once per kind with the count.
TEST(DxfTextLimits, OverlongTextsAreCutWithAReportLine) {
  const std::string longText(std::size_t(dxf::kMaxTextLength) + 1000, 'a');
  std::string pieces;
  for (int i = 0; i < 300; ++i)
    pieces += "3\n" + std::string(250, 'b') + "\n";
  const std::string text = Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {40, "1"}}) + "1\n" + longText +
                           "\n" + Ascii({{0, "MTEXT"}, {40, "1"}}) + pieces + "1\nend\n" +
                           Ascii({{0, "TEXT"}, {40, "1"}}) + "1\n" + longText + "\n" +
                           Ascii({{0, "TEXT"}, {40, "1"}, {1, "short"}, {0, "ENDSEC"}}) + kEof;
  Fixture f;
  const FileResult result = Read(text, f.db);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(f.db.entities.size(), 4u);
  EXPECT_EQ(f.db.entities[0].text.size(), dxf::kMaxTextLength);
  EXPECT_EQ(f.db.entities[1].text.size(), dxf::kMaxTextLength);
  EXPECT_TRUE(f.db.entities[1].text.startsWith(QLatin1String("bbb")));
  EXPECT_EQ(f.db.entities[3].text, QStringLiteral("short"));
  const ForeignDrawingContent content = f.Convert();
  EXPECT_NE(content.report.indexOf(QStringLiteral("The following objects were changed while the file was read:\r\n"
                                                  "TEXT (its text was cut to 65535 characters): Instances - 2\r\n"
                                                  "MTEXT (its text was cut to 65535 characters): Instances - 1\r\n")),
            -1)
      << content.report.toStdString();
}

class DxfFilePatterns : public ::testing::Test {
protected:
  DxfFilePatterns() {
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    GetHatchPatterns()->RemoveByName(QStringLiteral("FILEBRICK"));
  }
  ~DxfFilePatterns() override { GetHatchPatterns()->RemoveByName(QStringLiteral("FILEBRICK")); }
};

// A pattern the library lacks comes from the lines the hatch carries: turned
// and scaled back to the pattern's own, in inches; written out again the
// lines are the file's.
TEST_F(DxfFilePatterns, APatternTheLibraryLacksIsTakenFromTheFile) {
  const std::string file =
      Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}, {2, "FileBrick"}, {70, "0"}, {91, "1"}, {92, "2"},
             {72, "0"}, {73, "1"}, {93, "4"}, {10, "0"}, {20, "0"}, {10, "100"}, {20, "0"}, {10, "100"}, {20, "100"},
             {10, "0"}, {20, "100"}, {97, "0"}, {75, "0"}, {76, "1"}, {52, "90"}, {41, "2"}, {77, "0"}, {78, "2"},
             // Family 1: horizontal at 0 degrees in the pattern, turned by 90: lines 10 apart.
             {53, "90"}, {43, "0"}, {44, "0"}, {45, "-10"}, {46, "0"}, {79, "0"},
             // Family 2: at 90 degrees in the pattern, dashed 5 on, 5 off, turned to 180.
             {53, "180"}, {43, "0"}, {44, "2"}, {45, "-4"}, {46, "-10"}, {79, "2"}, {49, "5"}, {49, "-5"},
             {98, "0"}, {0, "ENDSEC"}}) +
      kEof;
  Fixture f;
  ASSERT_TRUE(Read(file, f.db));
  DWGImportOptions millimetres;
  millimetres.unit = 3;
  const ForeignDrawingContent content = f.Convert(millimetres);
  ASSERT_EQ(content.objects.GetSize(), 1);
  const auto* hatch = dynamic_cast<const CHatch*>(content.objects[0]);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("FileBrick"));
  const CHatchPattern* pattern = FindHatchPattern(QStringLiteral("FILEBRICK"));
  ASSERT_NE(pattern, nullptr);
  ASSERT_EQ(pattern->GetLines().size(), 2u);
  const double mm = 1.0 / 25.4;
  const CHatchLineDef& first = pattern->GetLines()[0];
  EXPECT_NEAR(first.angle, 0.0, 1e-12);
  EXPECT_NEAR(first.offset.x, 0.0, 1e-12);
  EXPECT_NEAR(first.offset.y, 10.0 * mm / 2.0, 1e-12) << "spacing across the family, the file's scale 2 undone";
  const CHatchLineDef& second = pattern->GetLines()[1];
  EXPECT_NEAR(second.angle, kPi / 2.0, 1e-12);
  EXPECT_NEAR(second.origin.x, 2.0 * mm / 2.0, 1e-12) << "the base turned back by the hatch's 90 degrees";
  EXPECT_NEAR(second.origin.y, 0.0, 1e-12);
  EXPECT_NEAR(second.offset.x, 4.0 * mm / 2.0, 1e-12);
  EXPECT_NEAR(second.offset.y, 10.0 * mm / 2.0, 1e-12);
  ASSERT_EQ(second.dashes.size(), 2u);
  EXPECT_NEAR(second.dashes[0], 5.0 * mm / 2.0, 1e-12);
  EXPECT_NE(content.report.indexOf(QStringLiteral("taken from the file because the library lacks them:\r\nFileBrick\r\n")),
            -1)
      << content.report.toStdString();
  EXPECT_EQ(content.report.indexOf(QLatin1String("pattern was not found")), -1);

  // Written back in millimetres, the families are the file's.
  DWGExportOptions options;
  options.version = QStringLiteral("R2018");
  options.unitFactor = 25.4;
  dxf::Database written;
  DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, content.objects);
  ASSERT_EQ(written.entities.size(), 1u);
  const std::vector<dxf::HatchPatternLine>& lines = written.entities[0].patternLines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[1].angle, 180.0, 1e-9);
  EXPECT_NEAR(lines[1].base.y, 2.0, 1e-9);
  EXPECT_NEAR(lines[1].offset.x, -4.0, 1e-9);
  EXPECT_NEAR(lines[1].offset.y, -10.0, 1e-9);
  EXPECT_NEAR(lines[1].dashes[1], -5.0, 1e-9);
}

TEST_F(DxfFilePatterns, AFilePatternWithoutSpacingIsDroppedWithItsReason) {
  Fixture f;
  dxf::Entity hatch = Make(dxf::EntityKind::kHatch, "HATCH");
  hatch.pattern = QStringLiteral("FILEBRICK");
  hatch.loops.push_back({2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, true, {}});
  hatch.patternLines.push_back({30.0, {}, {5.0 * std::cos(kPi / 6.0), 5.0 * std::sin(kPi / 6.0), 0.0}, {}});
  f.db.entities = {hatch};
  const ForeignDrawingContent content = f.Convert();
  EXPECT_EQ(content.objects.GetSize(), 0);
  EXPECT_EQ(FindHatchPattern(QStringLiteral("FILEBRICK")), nullptr) << "offsets along the lines only: no spacing";
  EXPECT_NE(content.report.indexOf(QStringLiteral("HATCH (its pattern's line spacing is 0): Instances - 1")), -1)
      << content.report.toStdString();
}

// The report's first lines say when the file's units differ from the setting's.
TEST(DxfImportReport, UnitsOfTheFileThatDifferFromTheSettingComeFirst) {
  const struct {
    int insertionUnits;
    int setting;
    const char* line;  // null: none
  } cases[] = {
      {4, 3, nullptr},
      {0, 3, nullptr},
      {1, 6, nullptr},
      {4, 1, "The file states its units as MM ($INSUNITS 4); it was read as INCH by the DWG unit setting.\r\n\r\n"},
      {6, 2, "The file states its units as METER ($INSUNITS 6); it was read as FEET by the DWG unit setting.\r\n\r\n"},
      {10, 1, "The file states its units as unit 10 ($INSUNITS 10); it was read as INCH by the DWG unit setting.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insertionUnits);
    Fixture f;
    f.db.header.insertionUnits = c.insertionUnits;
    DWGImportOptions options;
    options.unit = c.setting;
    const QString report = f.Convert(options).report;
    const qsizetype unitLine = report.indexOf(QLatin1String("Unit designation"));
    if (!c.line) {
      EXPECT_EQ(report.indexOf(QLatin1String("$INSUNITS")), -1) << report.toStdString();
      continue;
    }
    const qsizetype at = report.indexOf(QLatin1String(c.line));
    EXPECT_NE(at, -1) << report.toStdString();
    EXPECT_LT(at, unitLine) << "before the unit line, after the version line";
  }
}

// Entities on layers the LAYER table lacks keep their names; digit names keep their numbers.
TEST(DxfImportLayers, LayersTheTableLacksKeepTheirNames) {
  Fixture f;
  dxf::Entity onWalls = Make(dxf::EntityKind::kLine, "LINE");
  onWalls.p1 = {1.0, 0.0, 0.0};
  onWalls.props.layer = QStringLiteral("Walls");
  dxf::Entity onNumber = onWalls;
  onNumber.props.layer = QStringLiteral("12");
  dxf::Entity onWallsAgain = onWalls;
  f.db.entities = {onWalls, onNumber, onWallsAgain};
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 3);
  EXPECT_EQ(f.layers.LayerName(content.objects[0]->GetLayer()), QStringLiteral("Walls"));
  EXPECT_NE(content.objects[0]->GetLayer(), 0);
  EXPECT_EQ(content.objects[1]->GetLayer(), 12);
  EXPECT_EQ(content.objects[2]->GetLayer(), content.objects[0]->GetLayer());
}

// Lineweights no width number stands for and the file's linetype names come
// back out as they came in; a width changed since is written by the table.
TEST(DxfRoundTripProperties, LineweightsAndLinetypeNamesComeBackAsRead) {
  Fixture f;
  f.db.linetypes.push_back({QStringLiteral("DASHDOTX"), QStringLiteral("-.-"), {0.5, -0.25, 0.0, -0.25}});
  dxf::Entity line = Make(dxf::EntityKind::kLine, "LINE");
  line.p1 = {1.0, 0.0, 0.0};
  line.props.linetype = QStringLiteral("DASHDOTX");
  const int weights[] = {18, 30, 35, 211, 5};
  for (const int weight : weights) {
    line.props.lineweight = weight;
    f.db.entities.push_back(line);
  }
  ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 5);
  // The user widens the last one: the table's weight of its new width.
  content.objects[4]->SetWidth(3);
  DWGExportOptions options;
  options.version = QStringLiteral("R2018");
  dxf::Database written;
  DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, content.objects);
  ASSERT_EQ(written.entities.size(), 5u);
  const int expected[] = {18, 30, 35, 211, 53};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(written.entities[i].props.lineweight, expected[i]) << i;
    EXPECT_EQ(written.entities[i].props.linetype, QStringLiteral("DASHDOTX")) << i;
  }
  ASSERT_NE(written.FindLinetype(QStringLiteral("DASHDOTX")), nullptr);
  EXPECT_EQ(written.FindLinetype(QStringLiteral("DASHDOTX"))->dashes.size(), 4u);
  EXPECT_EQ(written.FindLinetype(QStringLiteral("AC-DASHDOTX")), nullptr);
}

// Kinds the import does not convert are told once, in the report, not as a
// warning per kind (each a message box).
TEST(DxfImportReport, UnconvertedKindsGoToTheReportNotToWarnings) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("kinds.dxf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "MULTILEADER"}, {0, "SHAPE"},
                                              {0, "SHAPE"}, {0, "LINE"}, {11, "1"}, {0, "ENDSEC"}}) +
                                       kEof));
  file.close();
  Fixture f;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(path, f.layers, f.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_TRUE(result.TextsToTell().isEmpty()) << result.TextsToTell().join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(content.report.indexOf(QLatin1String("The following objects were not converted:\r\n")), -1);
  EXPECT_NE(content.report.indexOf(QLatin1String("SHAPE: Instances - 2")), -1) << content.report.toStdString();
}

// A one-line multi-line text with colour runs comes back out as a
// multi-line text with its codes; once its text was changed, as plain text.
TEST(DxfRoundTripProperties, MultiLineTextColourRunsComeBackWhileTheTextReadsTheSame) {
  Fixture f;
  dxf::Entity mtext = Make(dxf::EntityKind::kMText, "MTEXT");
  mtext.text = QStringLiteral("{\\C1;red} and {\\C5;blue} 20%%d");
  mtext.height = 2.5;
  mtext.p0 = {10.0, 20.0, 0.0};
  f.db.entities = {mtext, mtext};
  ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.objects.GetSize(), 2);
  auto& changed = static_cast<CTextLine&>(*content.objects[1]);
  EXPECT_EQ(changed.GetText(), QString::fromUtf8("red and blue 20\u00b0"));
  changed.SetText(QStringLiteral("green"));
  DWGExportOptions options;
  options.version = QStringLiteral("R2018");
  dxf::Database written;
  DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, content.objects);
  ASSERT_EQ(written.entities.size(), 2u);
  EXPECT_EQ(written.entities[0].kind, dxf::EntityKind::kMText);
  EXPECT_EQ(written.entities[0].text, mtext.text);
  EXPECT_EQ(written.entities[1].kind, dxf::EntityKind::kText);
  EXPECT_EQ(written.entities[1].text, QStringLiteral("green"));
  // Through the file and back, the codes stay.
  dxf::Database back;
  ASSERT_TRUE(dxf::ReadDxfData(dxf::WriteDxfData(written, {dxf::Version::kR2018, false}), back));
  ASSERT_EQ(back.entities.size(), 2u);
  EXPECT_EQ(back.entities[0].text, mtext.text);
}

// Accented characters stay text in every version, in the code page or as
// their own characters; only the program's three signs become codes.
TEST(DxfRoundTripProperties, AccentedTextsStayText) {
  // A text line holds the characters of its code page.
  const QString words = QString::fromUtf8("Caf\u00e9 \u00f1 \u00eb \u00f8 \u00c5 \u00df 20\u00b0");
  for (const dxf::Version version : {dxf::Version::kR12, dxf::Version::kR2000, dxf::Version::kR2018}) {
    SCOPED_TRACE(dxf::VersionText(version));
    Fixture f;
    CDrawObjectArray objects;
    objects.Add(std::make_unique<CTextLine>(words, QStringLiteral("MAIN"), 0, 1, CFSize(0.8, 1.25), 0.0,
                                            CFPoint(1.0, 2.0)));
    DWGExportOptions options;
    options.version = QLatin1String(version == dxf::Version::kR12 ? "R12" : "R2018");
    dxf::Database written;
    DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    ASSERT_EQ(written.entities.size(), 1u);
    EXPECT_EQ(written.entities[0].text, QString(words).replace(QChar(0x00B0), QLatin1String("%%d")));
    ASSERT_TRUE(dxf::ReadDxfData(dxf::WriteDxfData(written, {version, false}), f.db));
    const ForeignDrawingContent content = f.Convert();
    ASSERT_EQ(content.objects.GetSize(), 1);
    EXPECT_EQ(static_cast<const CTextLine&>(*content.objects[0]).GetText(), words);
  }
}

// What the export cannot write is named in its report, not dropped unsaid:
// a degenerate ellipse and an arc whose points make no circle.
TEST(DxfExportReport, ObjectsTheWriterSkipsAreNamed) {
  Fixture f;
  CDrawObjectArray objects;
  const CFPoint at(3.0, 3.0);
  objects.Add(std::make_unique<CEllipse>(at, at, at, at, 0, 0, 0, 0));
  objects.Add(std::make_unique<CArc>(CFPoint(0.0, 0.0), CFPoint(1.0, 1.0), CFPoint(2.0, 2.0), 0, 0, 0, 0));
  objects.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)));
  DWGExportOptions options;
  options.version = QStringLiteral("R2018");
  dxf::Database written;
  DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
  BuildDWGDatabase(exportContext, objects);
  EXPECT_EQ(written.entities.size(), 1u);
  const QString report = BuildDWGExportReport(exportContext);
  EXPECT_NE(report.indexOf(QLatin1String("The following objects were not written:\r\n")), -1) << report.toStdString();
  EXPECT_NE(report.indexOf(QLatin1String("Ellipse: Instances - 1")), -1) << report.toStdString();
  EXPECT_NE(report.indexOf(QLatin1String("Arc: Instances - 1")), -1) << report.toStdString();
}

// A polyline at heights of its own goes out as a 3D polyline and comes back
// with its heights, in every version that has one.
TEST(DxfRoundTripProperties, ThreeDimensionalPolylinesAreWrittenAndComeBack) {
  for (const dxf::Version version : {dxf::Version::kR12, dxf::Version::kR2000, dxf::Version::kR2018}) {
    SCOPED_TRACE(dxf::VersionText(version));
    Fixture f;
    auto curve = std::make_unique<CComplexCurve>();
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    const Point3D corners[] = {{0.0, 0.0, 1.0}, {4.0, 0.0, 2.5}, {4.0, 3.0, -1.0}, {0.0, 3.0, 7.0}};
    for (const Point3D& p : corners)
      curve->Add3DVertex(p.x, p.y, p.z);
    CDrawObjectArray objects;
    objects.Add(std::move(curve));
    DWGExportOptions options;
    options.version = QLatin1String(version == dxf::Version::kR12 ? "R12" : "R2018");
    dxf::Database written;
    DWGExportContext exportContext(written, f.layers, f.context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    ASSERT_EQ(written.entities.size(), 1u);
    EXPECT_EQ(written.entities[0].kind, dxf::EntityKind::kPolyline);
    const QByteArray data = dxf::WriteDxfData(written, {version, false});
    ASSERT_TRUE(dxf::ReadDxfData(data, f.db));
    const ForeignDrawingContent content = f.Convert();
    ASSERT_EQ(content.objects.GetSize(), 1);
    const CDrawObject& back = *content.objects[0];
    ASSERT_EQ(back.GetVertexCount(), 4);
    for (int i = 0; i < 4; ++i) {
      Point3D p;
      back.Get3DVertex(p, i);
      EXPECT_NEAR(p.x, corners[i].x, 1e-9) << i;
      EXPECT_NEAR(p.y, corners[i].y, 1e-9) << i;
      EXPECT_NEAR(p.z, corners[i].z, 1e-9) << i;
    }
  }
}

// An R12 viewport keeps its view in the "ACAD" application's "MVIEW" list:
// the viewport arrives with its scale and centre and the layers it freezes.
TEST(DxfR12Viewports, TheViewOfTheExtendedDataArrives) {
  const std::string file =
      Ascii({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}, {0, "SECTION"},
             {2, "ENTITIES"}, {0, "VIEWPORT"}, {67, "1"}, {10, "5"}, {20, "4"}, {40, "10"}, {41, "8"}, {68, "1"},
             {69, "1"}, {0, "VIEWPORT"}, {67, "1"}, {10, "6"}, {20, "5"}, {30, "0"}, {40, "4"}, {41, "2"}, {68, "2"},
             {69, "2"}, {1001, "ACAD"}, {1000, "MVIEW"}, {1002, "{"}, {1070, "16"}, {1010, "0"}, {1020, "0"},
             {1030, "0"}, {1010, "0"}, {1020, "0"}, {1030, "1"}, {1040, "0"}, {1040, "20"}, {1040, "100"},
             {1040, "50"}, {1040, "50"}, {1040, "0"}, {1040, "0"}, {1070, "0"}, {1070, "1000"}, {1070, "1"},
             {1002, "{"}, {1003, "Hidden"}, {1002, "}"}, {1002, "}"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"},
             {21, "1"}, {0, "ENDSEC"}}) +
      kEof;
  Fixture f;
  const FileResult read = Read(file, f.db);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(f.db.layouts.size(), 1u);
  const dxf::Entity* stored = nullptr;
  for (const dxf::Entity& entity : f.db.layouts[0].entities)
    if (entity.viewport && entity.viewport->id == 2)
      stored = &entity;
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->viewport->viewHeight, 20.0);
  EXPECT_EQ(stored->viewport->viewCenter.x, 100.0);
  EXPECT_EQ(stored->viewport->viewCenter.y, 50.0);
  EXPECT_EQ(stored->viewport->frozenLayers, QStringList{QStringLiteral("Hidden")});
  const ForeignDrawingContent content = f.Convert();
  ASSERT_EQ(content.layouts.size(), 1u) << "the layout of the viewport is a tab";
  const CViewport* viewport = nullptr;
  for (const auto& object : content.layouts[0])
    if (const auto* found = dynamic_cast<const CViewport*>(object.get()))
      viewport = found;
  ASSERT_NE(viewport, nullptr);
  EXPECT_NEAR(viewport->GetScale(), 2.0 / 20.0, 1e-12);
  EXPECT_NEAR(viewport->GetModelCenter().x, 100.0, 1e-9);
  EXPECT_NEAR(viewport->GetModelCenter().y, 50.0, 1e-9);
}

// Written as R12, a viewport keeps its view in that list and reads back the same.
TEST(DxfR12Viewports, AWrittenViewportReadsBackWithItsView) {
  dxf::Database db;
  db.entities.push_back(Make(dxf::EntityKind::kLine, "LINE"));
  dxf::Entity entity = Make(dxf::EntityKind::kViewport, "VIEWPORT");
  auto view = std::make_shared<dxf::ViewportData>();
  view->center = {6.0, 5.0, 0.0};
  view->width = 4.0;
  view->height = 2.0;
  view->id = 2;
  view->status = 2;
  view->viewCenter = {100.0, 50.0, 0.0};
  view->viewTarget = {1.0, 2.0, 0.0};
  view->viewHeight = 20.0;
  view->twist = 15.0;
  view->frozenLayers = {QStringLiteral("Hidden")};
  entity.viewport = view;
  db.layouts.push_back({QStringLiteral("Layout1"), 1, {entity}});
  dxf::Database back;
  const FileResult read = dxf::ReadDxfData(dxf::WriteDxfData(db, {dxf::Version::kR12, false}), back);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(back.layouts.size(), 1u);
  ASSERT_EQ(back.layouts[0].entities.size(), 1u);
  ASSERT_TRUE(back.layouts[0].entities[0].viewport);
  const dxf::ViewportData& v = *back.layouts[0].entities[0].viewport;
  EXPECT_EQ(v.center.x, 6.0);
  EXPECT_EQ(v.width, 4.0);
  EXPECT_EQ(v.id, 2);
  EXPECT_EQ(v.viewCenter.x, 100.0);
  EXPECT_EQ(v.viewCenter.y, 50.0);
  EXPECT_EQ(v.viewTarget.y, 2.0);
  EXPECT_EQ(v.viewHeight, 20.0);
  EXPECT_EQ(v.twist, 15.0);
  EXPECT_EQ(v.frozenLayers, QStringList{QStringLiteral("Hidden")});
}

// Running out of memory in the read or in the conversion: when the progress
// line names that phase, a child process lowers its address-space limit to
// what it uses and takes what the heap still has free, so the allocations
// that follow fail there. The import must fail with its message and nothing
// loaded; no std::bad_alloc escapes.
#if !defined(DXF_REAL_FILES_ASAN)
// The progress line's seam, taking memory away when the line names the phase.
class MemoryTaker : public ConfigServices {
public:
  explicit MemoryTaker(QString phase) : m_phase(std::move(phase)), m_previous(SetConfigServices(this)) {
    m_held.reserve(size_t(1) << 20);
  }
  ~MemoryTaker() override {
    SetConfigServices(m_previous);
    for (void* block : m_held)
      std::free(block);
  }
  QString StatusPaneText() override { return m_text; }
  void SetStatusPaneText(const QString& text) override {
    m_text = text;
    if (m_taken || !text.contains(m_phase))
      return;
    m_taken = true;
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    constexpr size_t kRoom = size_t(1) << 20;
    limit.rlim_cur = pages * size_t(sysconf(_SC_PAGESIZE)) + kRoom;
    setrlimit(RLIMIT_AS, &limit);
    // Large blocks first, then ever smaller ones, until the heap has none left.
    for (size_t size = size_t(1) << 16; size >= 16; size /= 4)
      while (m_held.size() < m_held.capacity())
        if (void* block = std::malloc(size))
          m_held.push_back(block);
        else
          break;
  }

private:
  QString m_phase;
  QString m_text;
  bool m_taken = false;
  ConfigServices* m_previous;
  std::vector<void*> m_held;
};
#endif

TEST(DxfImportMemory, NoImportLetsBadAllocEscape) {
#if defined(DXF_REAL_FILES_ASAN)
  GTEST_SKIP() << "the address sanitizer ends the process on an allocation that fails instead of throwing; "
                  "the plain build runs this test";
#else
  constexpr int kLines = 100000;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("lines.dxf"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i)
      text += "0\nLINE\n8\nWalls\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" + QByteArray::number(i) +
              "\n21\n5\n";
    text += "0\nENDSEC\n0\nEOF\n";
    file.write(text);
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* phase;  // what the progress line shows when the memory goes
    const char* message;
  } cases[] = {
      {"lines.dxf:  ... 50%", "The DXF file is too large to be read."},
      {"Converting Entity Section ... 50%", "there is not enough memory to read and convert it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    EXPECT_EXIT(
        {
          Fixture f;
          MemoryTaker taker{QLatin1String(c.phase)};
          ForeignDrawingContent content;
          const FileResult result =
              ImportDWGDrawing(path, f.layers, f.context.Linetypes(), DWGImportOptions(), content);
          const bool nothing = content.objects.IsEmpty() && content.definitions.IsEmpty() && content.layouts.empty();
          std::_Exit(!result && nothing && result.ErrorText().endsWith(QLatin1String(c.message)) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
  }
#endif
}

// The progress line's seam, throwing when the line names the phase: a fault
// inside the conversion that is not a lack of memory.
class ConversionBreaker : public ConfigServices {
public:
  explicit ConversionBreaker(QString phase) : m_phase(std::move(phase)), m_previous(SetConfigServices(this)) {}
  ~ConversionBreaker() override { SetConfigServices(m_previous); }
  QString StatusPaneText() override { return m_text; }
  void SetStatusPaneText(const QString& text) override {
    m_text = text;
    if (text.contains(m_phase))
      throw std::runtime_error("broken on purpose");
  }

private:
  QString m_phase;
  QString m_text;
  ConfigServices* m_previous;
};

// A conversion that fails half-way loads nothing: the objects, blocks and
// layouts converted so far are dropped and the pattern taken from the file
// leaves the library again; the failure is the result's, not an escape.
TEST_F(DxfFilePatterns, AConversionThatFailsHalfWayLoadsNothingAndCleansUp) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("broken.dxf"));
  std::string entities = Ascii({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {70, "0"}, {10, "0"},
                                {20, "0"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                                {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"},
                                {8, "0"}, {2, "FileBrick"}, {70, "0"}, {91, "1"}, {92, "2"}, {72, "0"}, {73, "1"},
                                {93, "4"}, {10, "0"}, {20, "0"}, {10, "100"}, {20, "0"}, {10, "100"}, {20, "100"},
                                {10, "0"}, {20, "100"}, {97, "0"}, {75, "0"}, {76, "1"}, {52, "0"}, {41, "1"},
                                {77, "0"}, {78, "1"}, {53, "0"}, {43, "0"}, {44, "0"}, {45, "0"}, {46, "10"},
                                {79, "0"}, {98, "0"}, {0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "5"}, {20, "5"}});
  for (int i = 0; i < 6; ++i)
    entities += Ascii({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "9"}, {21, "9"}});
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(entities + Ascii({{0, "ENDSEC"}}) + kEof));
  }
  Fixture f;
  ForeignDrawingContent content;
  FileResult result;
  {
    ConversionBreaker breaker{QStringLiteral("Converting Entity Section ... 50%")};
    result = ImportDWGDrawing(path, f.layers, f.context.Linetypes(), DWGImportOptions(), content);
  }
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.ErrorText().contains(QLatin1String("its conversion failed"))) << result.ErrorText().toStdString();
  EXPECT_TRUE(content.objects.IsEmpty());
  EXPECT_TRUE(content.definitions.IsEmpty());
  EXPECT_TRUE(content.report.isEmpty());
  EXPECT_EQ(FindHatchPattern(QStringLiteral("FILEBRICK")), nullptr);

  // The same file converts whole without the fault, the pattern taken.
  ForeignDrawingContent whole;
  ASSERT_TRUE(ImportDWGDrawing(path, f.layers, f.context.Linetypes(), DWGImportOptions(), whole));
  EXPECT_EQ(whole.objects.GetSize(), 8);
  EXPECT_EQ(whole.definitions.GetSize(), 1);
  EXPECT_NE(FindHatchPattern(QStringLiteral("FILEBRICK")), nullptr);
}

}  // namespace dxf_real_files_test
