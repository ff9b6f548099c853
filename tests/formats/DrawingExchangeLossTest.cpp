// Content that once went missing on the way in or out without a word: hatches,
// tables and dimension pictures of R12 to R14 drawings (references to *X, *T
// and *D blocks), solid fills through DWG, splines of three fit points,
// gradient hatches, arcs without radius and the attribute definitions of
// blocks; and the report line an entity or an object gets when nothing was
// made of it and no step said why.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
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
#include "support/PeerScripts.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "geometry/CFSize.h"
#include "support/NodePeers.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <utility>

namespace drawing_exchange_loss_test {

using dxf::EntityKind;

// Finds the corpus folder from TRELVAR_TEST_DATA, which is taken to lie two levels below the
// repository. With /w/repo/tests/data the repository is /w/repo, and the folders tried are
// /shared/corpus/dwg and then /w/shared/corpus/dwg. The first that exists wins. An unset variable
// or no such folder gives an empty string, which the skip macro below tests for.
QString CorpusDir() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                                   repository + QStringLiteral("/../shared/corpus/dwg")}) {
    const QString path = QDir::cleanPath(candidate);
    if (QFileInfo(path).isDir())
      return path;
  }
  return {};
}

// This has to be a macro: GTEST_SKIP returns from the function it is expanded in, so inside a
// helper function it would leave only the helper and the test would run on. Use it before the
// first import of a corpus file, because an empty CorpusDir() would otherwise become part of the
// path.
#define SKIP_WITHOUT_LOSS_CORPUS()                                                        \
  if (CorpusDir().isEmpty())                                                              \
  GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) " \
                  "is absent."

// Writes each tag as the two lines of an ASCII DXF group, so {0, "LINE"} becomes "0\nLINE\n". The
// tags are a list of pairs and not a map because their order carries meaning and codes repeat, as
// the 10 and 20 of a hatch's boundary vertices do.
std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// The body must already be whole tags ending in a line break, as the other builders return them,
// since it is joined between the section's head and its ENDSEC as it stands.
std::string Section(const char* name, const std::string& body) {
  return Ascii({{0, "SECTION"}, {2, name}}) + body + Ascii({{0, "ENDSEC"}});
}

// Coordinates are passed as text so that they reach the file exactly as the test spells them,
// without a number format in between. Both ends lie at height 0.
std::string Line(const char* x0, const char* y0, const char* x1, const char* y1, const char* layer = "0") {
  return Ascii({{0, "LINE"}, {8, layer}, {10, x0}, {20, y0}, {30, "0"}, {11, x1}, {21, y1}, {31, "0"}});
}

// Flag 70 is 1, the DXF mark of an anonymous block, which suits the starred names. Tests that need
// a block of another kind write the BLOCK head themselves. The entities are placed between the
// head and ENDBLK, which is what makes them the block's members.
std::string Block(const char* name, const std::string& entities) {
  return Ascii({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, name}}) +
         entities + Ascii({{0, "ENDBLK"}, {8, "0"}});
}

// The name is the only link to the block, so it has to match the one given to Block() character
// for character.
std::string Insert(const char* name, const char* x, const char* y) {
  return Ascii({{0, "INSERT"}, {8, "0"}, {2, name}, {10, x}, {20, y}, {30, "0"}});
}

// A whole file of an R12 header (when given), blocks and entities.
std::string DxfFile(const std::string& blocks, const std::string& entities, const char* version = "AC1009") {
  // An empty blocks text leaves the BLOCKS section out altogether instead of writing an empty one.
  // The default AC1009 is R12; tests whose entities carry subclass markers or gradient data pass a
  // later version.
  return Section("HEADER", Ascii({{9, "$ACADVER"}, {1, version}})) +
         (blocks.empty() ? std::string() : Section("BLOCKS", blocks)) + Section("ENTITIES", entities) +
         Ascii({{0, "EOF"}});
}

// The surroundings of one test: a drawing context with its linetypes, a layer table, a temporary
// folder, and the program-wide hatch pattern library set to the built-in list. Import() and
// Export() share the layer table, so an export is written with the layers of the latest import, or
// with a fresh table when nothing was imported.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    // The pattern library is a program-wide object that may not exist yet when a test runs alone,
    // so it is created on demand. One that an earlier test left behind is used again.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    if (CHatchPatternArray* library = GetHatchPatterns()) {
      // The copy has to be taken before the built-in list is loaded, since the destructor puts it
      // back. Without it the patterns loaded here would stay in place for later tests in the same
      // process.
      saved = *library;
      library->LoadListFile(BuiltInHatchListPath(), false);
    }
  }
  // The destructor's body runs before the members are destroyed, so the saved library is still
  // whole when it is copied back.
  ~Environment() {
    if (CHatchPatternArray* library = GetHatchPatterns())
      *library = saved;
  }

  // Returns the path for Import(). The file is closed when the local QFile goes out of scope, so
  // its bytes are on disk before anyone reads the path. A second call with the same name replaces
  // the earlier file, so import the first one before writing the next.
  QString Write(const std::string& text, const char* name = "in.dxf") {
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qsizetype(text.size()));
    return path;
  }

  // The import of a file as the drawing load makes it.
  ForeignDrawingContent Import(const QString& path) {
    ForeignDrawingContent content;
    // The table starts anew for each import, so layers of an earlier file do not mix with those of
    // this one. It also means that an import between two exports changes the layers the second
    // export is written with.
    layers = CLayerTable();
    // A failed import is recorded but does not stop the test, because EXPECT is used and not
    // ASSERT. The content is returned either way, so callers assert its size before they index
    // into it.
    const FileResult result =
        ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
    EXPECT_TRUE(result) << result.ErrorText().toStdString();
    return content;
  }

  // The content written as the path's kind in the version, as the save does.
  QString Export(const ForeignDrawingContent& content, const QString& path, const char* version) {
    DWGExportOptions options;
    options.version = QLatin1String(version);
    QString report;
    // The writer gets plain pointers; the objects stay owned by the content, which has to live
    // until the write is done. The definitions go along separately, because a placement among the
    // objects only names its block.
    std::vector<const CDrawObject*> objects;
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
      objects.push_back(content.objects[i]);
    const FileResult result =
        WriteDWGFile(path, layers, context.Linetypes(), objects, options, report, &content.definitions);
    EXPECT_TRUE(result) << result.ErrorText().toStdString();
    return report;
  }

  // Wraps loose objects in a content without definitions. They are cloned, so the caller's array
  // is untouched and can be exported again in another version or file format.
  QString Export(const CDrawObjectArray& objects, const QString& path, const char* version) {
    ForeignDrawingContent content;
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      content.objects.Add(objects[i]->Clone());
    return Export(content, path, version);
  }

  // The order of these members matters: scope is built from context, so context has to be declared
  // first. Destruction runs the other way round, which ends the scope while its context still
  // exists.
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  QTemporaryDir folder;
  CHatchPatternArray saved;
};

// Counts only the objects of the array itself and does not look into the definitions that
// placements refer to. To count inside a block, pass the definition's Members().
int CountOf(const CDrawObjectArray& objects, int typeCode) {
  int count = 0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    count += objects[i]->GetTypeCode() == typeCode ? 1 : 0;
  return count;
}

int CountOf(const std::vector<dxf::Entity>& entities, EntityKind kind) {
  int count = 0;
  for (const dxf::Entity& entity : entities)
    count += entity.kind == kind ? 1 : 0;
  return count;
}

// Reads a written file into the plain database without turning it into drawing objects, so a test
// can tell what the export wrote from what the import makes of it. The suffix picks the reader:
// ".dwg" in lower case is read as DWG, everything else as DXF.
FileResult ReadBack(const QString& path, dxf::Database& db) {
  return path.endsWith(QLatin1String(".dwg")) ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
}

// ---- 1. Hatches, tables and dimension pictures of R12 to R14

// An R12 hatch is a reference to an anonymous *X block of its lines, a table
// one to a *T block, an arc dimension of an R13 DXF one to a *D block: each
// such block a reference places becomes a definition, placed where the
// reference stands, and goes back out as a block with its reference.
TEST(DrawingExchangeLoss, PictureBlocksThatReferencesPlaceBecomeDefinitions) {
  Environment env;
  const std::string blocks =
      Block("*X1", Line("0", "0", "1", "1") + Line("0", "1", "1", "2") + Line("0", "2", "1", "3")) +
      Block(
          "*T2",
          Line("0", "0", "4", "0") +
              Ascii(
                  {{0, "TEXT"}, {8, "0"}, {10, "0.5"}, {20, "0.5"}, {30, "0"}, {40, "0.25"}, {1, "Cell"}})) +
      Block("*D3", Line("0", "0", "2", "0"));
  const QString path = env.Write(
      DxfFile(blocks, Insert("*X1", "10", "0") + Insert("*T2", "20", "0") + Insert("*D3", "30", "0")));
  ForeignDrawingContent content = env.Import(path);
  ASSERT_EQ(content.objects.GetSize(), 3);
  const char* names[] = {"*X1", "*T2", "*D3"};
  // The member counts follow from the blocks above: three lines in *X1, a line and a text in *T2,
  // one line in *D3. The order is that of the references in the entities section, which the
  // imported objects are expected to keep.
  const int members[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_EQ(content.objects[i]->GetTypeCode(), EntityType::kComponentPlacement);
    EXPECT_EQ(static_cast<const CComponentPlace*>(content.objects[i])->GetName(), QLatin1String(names[i]));
    const CComponentDefinition* definition = content.definitions.Find(QLatin1String(names[i]));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetObjectCount(), members[i]);
  }
  EXPECT_FALSE(content.report.contains(QLatin1String("were not converted"))) << content.report.toStdString();
  // And out again: three references to three blocks of the same members.
  for (const char* file : {"out.dxf", "out.dwg"}) {
    SCOPED_TRACE(file);
    const QString out = env.folder.filePath(QLatin1String(file));
    const QString report = env.Export(content, out, "R2000");
    EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
    // The database is new for each file, so the references counted below cannot include those of
    // the file read before.
    dxf::Database back;
    ASSERT_TRUE(ReadBack(out, back));
    ASSERT_EQ(CountOf(back.entities, EntityKind::kInsert), 3);
    for (int i = 0; i < 3; ++i) {
      // The block is looked up by the name its reference carries in the file, and that name is not
      // compared with the original. What has to hold is that the first reference leads to 3
      // members, the second to 2 and the third to 1.
      const dxf::BlockRecord* block = back.FindBlock(back.entities[size_t(i)].block);
      ASSERT_NE(block, nullptr) << back.entities[size_t(i)].block.toStdString();
      EXPECT_EQ(int(block->entities.size()), members[i]);
    }
  }
}

// A dimension's own picture stays no definition: the dimension draws it.
TEST(DrawingExchangeLoss, ADimensionsPictureStaysNoDefinition) {
  Environment env;
  // Here the *D1 block is named only by the DIMENSION's own code 2. No INSERT places it, and that
  // is the difference from *D3 in the test above, which does become a definition.
  const std::string blocks = Block("*D1", Line("0", "0", "2", "0"));
  const std::string dimension =
      Ascii({{0, "DIMENSION"}, {8, "0"},  {2, "*D1"}, {10, "2"}, {20, "1"}, {30, "0"}, {11, "1"}, {21, "1"},
             {31, "0"},        {70, "2"}, {13, "0"},  {23, "0"}, {33, "0"}, {14, "2"}, {24, "0"}, {34, "0"},
             {15, "0"},        {25, "1"}, {35, "0"},  {16, "0"}, {26, "0"}, {36, "0"}});
  ForeignDrawingContent content = env.Import(env.Write(DxfFile(blocks, dimension)));
  EXPECT_EQ(content.definitions.Find(QStringLiteral("*D1")), nullptr);
  EXPECT_GT(content.objects.GetSize(), 0);
}

// The R13 drawing's 1,297-line hatch and its table, and the R12 drawing's hatch.
TEST(DrawingExchangeLoss, TheR12AndR13ExamplesKeepTheirHatchesAndTables) {
  SKIP_WITHOUT_LOSS_CORPUS();
  Environment env;
  for (const char* file : {"example_r13.dwg", "example_r12.dxf"}) {
    SCOPED_TRACE(file);
    ForeignDrawingContent content = env.Import(CorpusDir() + QLatin1Char('/') + QLatin1String(file));
    // The largest count in a single definition is kept, not the sum over all of them, so many
    // small pictures cannot add up to the expected 1,297 lines. The table texts are measured the
    // same way, and there a *U block counts as well as a *T block.
    int hatchLines = 0;
    int tableTexts = 0;
    for (const auto& definition : content.definitions) {
      const QString name = definition->GetName();
      if (name.startsWith(QLatin1String("*X")))
        hatchLines = std::max(hatchLines, CountOf(definition->Members(), EntityType::kLine));
      if (name.startsWith(QLatin1String("*T")) || name.startsWith(QLatin1String("*U")))
        tableTexts = std::max(tableTexts, CountOf(definition->Members(), EntityType::kTextLine));
    }
    EXPECT_GE(hatchLines, 1297);
    EXPECT_GT(tableTexts, 0);
    // Every picture a reference places is there to place.
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
      if (content.objects[i]->GetTypeCode() == EntityType::kComponentPlacement) {
        const QString name = static_cast<const CComponentPlace*>(content.objects[i])->GetName();
        EXPECT_NE(content.definitions.Find(name), nullptr) << name.toStdString();
      }
  }
}

// ---- 2. Solid fills through DWG

template <class T>
std::unique_ptr<T> Square(std::unique_ptr<T> area, double x) {
  // Adds the four sides of a 4 by 4 square whose left edge is at x, then joins them into a loop.
  // The index wraps with % 4, so for x = 10 the last side runs from (10, 4) back to (10, 0) and
  // closes the outline. The loops are assembled only after all sides are in. Ownership of the area
  // passes through and back to the caller.
  const CFPoint corners[] = {{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}};
  for (int i = 0; i < 4; ++i)
    area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
  area->AssembleLoops();
  return area;
}

// Each fill and hatch goes into the DWG file with its boundary path, as the
// DXF file has it, and comes back filled.
TEST(DrawingExchangeLoss, FillsAndHatchesKeepTheirBoundaryInDWG) {
  Environment env;
  CDrawObjectArray objects;
  objects.Add(Square(std::make_unique<CFill>(), 0.0));
  auto hatch = Square(std::make_unique<CHatch>(), 10.0);
  hatch->SetName(QStringLiteral("ANSI31"));
  objects.Add(std::move(hatch));
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const QString out = env.folder.filePath(QStringLiteral("fills.dwg"));
    env.Export(objects, out, version);
    dxf::Database back;
    ASSERT_TRUE(dwg::ReadDwgFile(out, back));
    // In the file a solid fill and a pattern hatch are both HATCH entities, hence two of one kind
    // here. Only the import further down tells them apart again, as one fill and one hatch.
    ASSERT_EQ(CountOf(back.entities, EntityKind::kHatch), 2);
    for (const dxf::Entity& e : back.entities) {
      // The loop count is asserted because the next lines index the first loop. Four vertices mean
      // that the closing corner is not written a second time.
      ASSERT_EQ(e.loops.size(), 1u);
      EXPECT_TRUE(e.loops[0].IsPolyline());
      EXPECT_EQ(e.loops[0].vertices.size(), 4u);
    }
    ForeignDrawingContent content = env.Import(out);
    EXPECT_EQ(CountOf(content.objects, EntityType::kFill), 1);
    EXPECT_EQ(CountOf(content.objects, EntityType::kHatch), 1);
  }
}

// The independent reader finds the boundary path of our R2000 fill too.
TEST(DrawingExchangeLoss, TheLibreDwgPeerReadsOurFillsBoundary) {
  // The peer needs both the node program and the folder with its packages. If either is missing
  // the test is skipped, not failed.
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() || NodePeersFolder().isEmpty())
    GTEST_SKIP() << "node with @mlightcad/libredwg-web is not installed (scripts/setup-deps --test installs it)";
  Environment env;
  CDrawObjectArray objects;
  objects.Add(Square(std::make_unique<CFill>(), 0.0));
  const QString out = env.folder.filePath(QStringLiteral("fill.dwg"));
  env.Export(objects, out, "R2000");
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("node")),
                {QDir(dxf_peer_test::ScriptFolder()).filePath(QStringLiteral("dwg/libredwg_counts.mjs")),
                 NodePeersFolder(), out});
  // Waits at most two minutes for the peer, so a script that hangs fails the test here instead of
  // blocking the run.
  ASSERT_TRUE(process.waitForFinished(120000));
  // Output that is not valid JSON gives an empty object and so an empty list of hatches. The size
  // check below then fails and prints what the script wrote to its error stream. Missing values
  // further down likewise read as false or 0 and fail their checks.
  const QJsonObject read = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  const QJsonArray hatches = read.value(QStringLiteral("hatches")).toArray();
  ASSERT_EQ(hatches.size(), 1) << QString::fromUtf8(process.readAllStandardError()).toStdString();
  const QJsonObject hatch = hatches[0].toObject();
  EXPECT_TRUE(hatch.value(QStringLiteral("solid")).toBool());
  const QJsonArray paths = hatch.value(QStringLiteral("paths")).toArray();
  ASSERT_EQ(paths.size(), 1);
  EXPECT_EQ(paths[0].toObject().value(QStringLiteral("vertices")).toInt(), 4);
}

// example_2000.dwg through R2000 DWG keeps the filled hexagon and the filled
// bow-tie (a SOLID), as the DXF does.
TEST(DrawingExchangeLoss, TheExampleKeepsItsFillsThroughDWG) {
  SKIP_WITHOUT_LOSS_CORPUS();
  Environment env;
  ForeignDrawingContent content = env.Import(CorpusDir() + QStringLiteral("/example_2000.dwg"));
  // The number of fills found on the first import is the measure for both files. It must be at
  // least 2, otherwise a drawing that had lost its fills on the way in would pass by comparing 0
  // with 0.
  const int fills = CountOf(content.objects, EntityType::kFill);
  ASSERT_GE(fills, 2);
  for (const char* file : {"example.dwg", "example.dxf"}) {
    SCOPED_TRACE(file);
    const QString out = env.folder.filePath(QLatin1String(file));
    env.Export(content, out, "R2000");
    // This import also replaces the layer table, so the DXF of the second pass is written with the
    // layers read back from the first pass's DWG.
    ForeignDrawingContent back = env.Import(out);
    EXPECT_EQ(CountOf(back.objects, EntityType::kFill), fills);
  }
}

// ---- 3. Splines of three fit points

std::unique_ptr<CComplexCurve> Fitted(std::vector<CFPoint> points) {
  // The curve type has to be set after construction. It makes the points fit points that the curve
  // passes through, which is what the export tests below count on.
  auto curve = std::make_unique<CComplexCurve>(std::move(points), 0, 0, 0, 0);
  curve->SetCurveType(CComplexCurve::kFitted);
  return curve;
}

// A cubic spline through (0, y), (5, 3) and (10, y). The counts 72 and 73 declare no knots and no
// control points, and 74 declares three fit points, so the import has nothing but the fit points
// to build the curve from. Callers vary y to get distinct curves.
std::string ThreePointSpline(const char* y) {
  return Ascii({{0, "SPLINE"},
                {8, "0"},
                {100, "AcDbSpline"},
                {70, "8"},
                {71, "3"},
                {72, "0"},
                {73, "0"},
                {74, "3"},
                {11, "0"},
                {21, y},
                {31, "0"},
                {11, "5"},
                {21, "3"},
                {31, "0"},
                {11, "10"},
                {21, y},
                {31, "0"}});
}

TEST(DrawingExchangeLoss, SplinesOfThreeFitPointsAreWritten) {
  Environment env;
  CDrawObjectArray objects;
  objects.Add(Fitted({{0, 0}, {5, 3}, {10, 0}}));
  for (const char* file : {"curve.dxf", "curve.dwg"}) {
    SCOPED_TRACE(file);
    const QString out = env.folder.filePath(QLatin1String(file));
    env.Export(objects, out, "R2018");
    dxf::Database back;
    ASSERT_TRUE(ReadBack(out, back));
    ASSERT_EQ(CountOf(back.entities, EntityKind::kSpline), 1);
    const dxf::Entity& spline = back.entities[0];
    EXPECT_EQ(spline.fitPoints.size(), 3u);
    // Only the DXF file is checked for control points.
    if (QString::fromLatin1(file).endsWith(QLatin1String(".dxf"))) {
      // The curve's two Bezier spans as the control points: 7, and 11 knots
      // (a DWG spline keeps its fit points or its control points, not both).
      EXPECT_EQ(spline.controlPoints.size(), 7u);
      // A clamped cubic needs as many knots as control points plus the degree plus one: 7 + 3 + 1
      // = 11. The 7 comes from two spans of three points each and the shared start, 2 * 3 + 1.
      EXPECT_EQ(spline.knots.size(), 11u);
      // The assertion guards the calls of back() below, which are undefined on an empty vector.
      // The last control point has to be the last fit point, (10, 0), because the curve ends
      // there.
      ASSERT_FALSE(spline.controlPoints.empty());
      EXPECT_NEAR(spline.controlPoints.back().x, 10.0, 1e-9);
      EXPECT_NEAR(spline.controlPoints.back().y, 0.0, 1e-9);
    }
    ForeignDrawingContent again = env.Import(out);
    ASSERT_EQ(CountOf(again.objects, EntityType::kComplexCurve), 1);
    // Three vertices show that the curve is rebuilt from its fit points. Had the import taken the
    // DXF's control points instead, there would be seven.
    EXPECT_EQ(again.objects[0]->GetVertexCount(), 3);
  }
  // Three such splines of a DXF: three imported, three written.
  const QString path = env.Write(
      DxfFile({}, ThreePointSpline("0") + ThreePointSpline("-2") + ThreePointSpline("-4"), "AC1015"));
  ForeignDrawingContent content = env.Import(path);
  // Checked before the export, so that a curve lost on the way in is not mistaken for one lost on
  // the way out.
  ASSERT_EQ(CountOf(content.objects, EntityType::kComplexCurve), 3);
  const QString out = env.folder.filePath(QStringLiteral("three.dxf"));
  env.Export(content, out, "R2018");
  dxf::Database back;
  ASSERT_TRUE(ReadBack(out, back));
  EXPECT_EQ(CountOf(back.entities, EntityKind::kSpline), 3);
}

TEST(DrawingExchangeLoss, TheSplineDrawingIsSavedWithItsSpline) {
  SKIP_WITHOUT_LOSS_CORPUS();
  Environment env;
  ForeignDrawingContent content = env.Import(CorpusDir() + QStringLiteral("/2018/Spline.dwg"));
  ASSERT_EQ(content.objects.GetSize(), 1);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    // Both versions use the same file name, so each pass overwrites the file of the one before and
    // reads it back at once.
    const QString out = env.folder.filePath(QStringLiteral("spline.dwg"));
    env.Export(content, out, version);
    dxf::Database back;
    ASSERT_TRUE(dwg::ReadDwgFile(out, back));
    EXPECT_EQ(CountOf(back.entities, EntityKind::kSpline), 1);
  }
}

// ---- 4. Gradient hatches

std::string GradientHatch() {
  // A 4 by 4 square with a polyline boundary whose pattern name and flag 70 say solid; 450 set to
  // 1 is what makes it a gradient. 453 announces two colours, each opened by a 463 with its
  // position, so the 63 and 421 after it belong to that colour. The first is 255, which is
  // 0x0000FF or blue, and the second 16776960, which is 0xFFFF00 or yellow. Changing the order of
  // these tags would change their meaning.
  return Ascii({{0, "HATCH"}, {8, "0"},          {100, "AcDbHatch"}, {10, "0"},  {20, "0"},    {30, "0"},
                {2, "SOLID"}, {70, "1"},         {71, "0"},          {91, "1"},  {92, "2"},    {72, "0"},
                {73, "1"},    {93, "4"},         {10, "0"},          {20, "0"},  {10, "4"},    {20, "0"},
                {10, "4"},    {20, "4"},         {10, "0"},          {20, "4"},  {97, "0"},    {75, "0"},
                {76, "1"},    {98, "0"},         {450, "1"},         {451, "0"}, {452, "0"},   {453, "2"},
                {460, "0"},   {461, "0"},        {463, "0"},         {63, "5"},  {421, "255"}, {463, "1"},
                {63, "2"},    {421, "16776960"}, {470, "LINEAR"}});
}

// A gradient is drawn as a solid fill of its first colour, and the report says so.
TEST(DrawingExchangeLoss, AGradientHatchIsAFillOfItsFirstColour) {
  Environment env;
  // A line with the same colour number and true colour as the gradient's first colour. The test
  // compares the fill with this line and not with a written-out COLORREF, whose byte order is the
  // reverse of the file's: 255 is blue in DXF but red in a COLORREF.
  const std::string blue = Ascii({{0, "LINE"},
                                  {8, "0"},
                                  {62, "5"},
                                  {420, "255"},
                                  {10, "0"},
                                  {20, "0"},
                                  {30, "0"},
                                  {11, "1"},
                                  {21, "0"},
                                  {31, "0"}});
  ForeignDrawingContent content = env.Import(env.Write(DxfFile({}, GradientHatch() + blue, "AC1018")));
  ASSERT_EQ(content.objects.GetSize(), 2);
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kFill);
  EXPECT_EQ(content.objects[0]->GetColor(), content.objects[1]->GetColor());
  EXPECT_TRUE(content.report.contains(
      QLatin1String("The following gradient hatches were drawn as solid fills of their first colour:\r\n"
                    "HATCH: Instances - 1\r\n")))
      << content.report.toStdString();
}

// Without true colours (no 421) the fill takes the colour number of the
// gradient's first colour (63): not the hatch's own colour, nor the second's.
TEST(DrawingExchangeLoss, AGradientWithoutTrueColoursFillsWithItsFirstColourNumber) {
  Environment env;
  // Three different numbers tell the possible sources apart: 5 is the hatch's own colour (62), 1
  // the gradient's first and 3 its second. Whichever the fill takes shows which tag was read.
  const std::string hatch =
      Ascii({{0, "HATCH"}, {8, "0"},   {62, "5"},  {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"},
             {2, "SOLID"}, {70, "1"},  {71, "0"},  {91, "1"},  {92, "2"},  {72, "0"},  {73, "1"},
             {93, "4"},    {10, "0"},  {20, "0"},  {10, "4"},  {20, "0"},  {10, "4"},  {20, "4"},
             {10, "0"},    {20, "4"},  {97, "0"},  {75, "0"},  {76, "1"},  {98, "0"},  {450, "1"},
             {451, "0"},   {452, "0"}, {453, "2"}, {460, "0"}, {461, "0"}, {463, "0"}, {63, "1"},
             {463, "1"},   {63, "3"},  {470, "LINEAR"}});
  std::string lines;
  // One line for each candidate colour, in the order 1, 3, 5. They follow the hatch, so they are
  // objects 1, 2 and 3 of the import and show what colour each number turns into.
  for (const char* color : {"1", "3", "5"})
    lines += Ascii({{0, "LINE"}, {8, "0"}, {62, color}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"},
                    {31, "0"}});
  ForeignDrawingContent content = env.Import(env.Write(DxfFile({}, hatch + lines, "AC1018")));
  ASSERT_EQ(content.objects.GetSize(), 4);
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kFill);
  const COLORREF red = content.objects[1]->GetColor();
  // The first colour must differ from the other two after import. If the numbers came in as one
  // and the same colour, the comparison of the fill below would prove nothing.
  ASSERT_NE(red, content.objects[2]->GetColor());
  ASSERT_NE(red, content.objects[3]->GetColor());
  EXPECT_EQ(content.objects[0]->GetColor(), red);
  EXPECT_TRUE(content.report.contains(
      QLatin1String("The following gradient hatches were drawn as solid fills of their first colour:\r\n"
                    "HATCH: Instances - 1\r\n")))
      << content.report.toStdString();
}

TEST(DrawingExchangeLoss, TheGradientDrawingKeepsBothGradients) {
  SKIP_WITHOUT_LOSS_CORPUS();
  Environment env;
  ForeignDrawingContent content = env.Import(CorpusDir() + QStringLiteral("/2004/HatchG.dwg"));
  EXPECT_EQ(CountOf(content.objects, EntityType::kFill), 2);
  EXPECT_TRUE(content.report.contains(
      QLatin1String("solid fills of their first colour:\r\nHATCH: Instances - 2\r\n")))
      << content.report.toStdString();
}

// ---- 7. Arcs without radius

TEST(DrawingExchangeLoss, AnArcWithoutRadiusIsNamed) {
  Environment env;
  // Both entities have radius 0 and the same centre, so the entity kind alone decides the outcome:
  // the circle comes in as an object, while the arc is left out and listed with its reason.
  const std::string arcs =
      Ascii({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "5"}, {30, "0"}, {40, "0"}, {50, "0"}, {51, "90"}}) +
      Ascii({{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "5"}, {30, "0"}, {40, "0"}});
  ForeignDrawingContent content = env.Import(env.Write(DxfFile({}, arcs)));
  EXPECT_EQ(CountOf(content.objects, EntityType::kCircle), 1) << "a circle without radius is kept";
  EXPECT_TRUE(content.report.contains(QLatin1String("ARC (its radius is 0): Instances - 1\r\n")))
      << content.report.toStdString();
}

// ---- A block's attribute definitions

// A definition's attribute definitions go out as its block's ATTDEF entities,
// with the file's tag, and come back as the definition's.
TEST(DrawingExchangeLoss, ABlocksAttributeDefinitionsAreWrittenWithIt) {
  Environment env;
  // The head is written out here because Block() would mark the block anonymous; flag 70 is 2
  // instead, which in DXF says that the block has attribute definitions. In the ATTDEF, code 2 is
  // the tag, 3 the prompt and 1 the default text, left empty.
  const std::string blocks = Ascii({{0, "BLOCK"},
                                    {8, "0"},
                                    {2, "TAGGED"},
                                    {70, "2"},
                                    {10, "0"},
                                    {20, "0"},
                                    {30, "0"},
                                    {3, "TAGGED"}}) +
                             Line("0", "0", "1", "0") +
                             Ascii({{0, "ATTDEF"},
                                    {8, "0"},
                                    {10, "0.5"},
                                    {20, "0.25"},
                                    {30, "0"},
                                    {40, "0.2"},
                                    {1, ""},
                                    {3, "Part number"},
                                    {2, "PART"},
                                    {70, "0"}}) +
                             Ascii({{0, "ENDBLK"}, {8, "0"}});
  ForeignDrawingContent content =
      env.Import(env.Write(DxfFile(blocks, Insert("TAGGED", "0", "0"), "AC1015")));
  const CComponentDefinition* definition = content.definitions.Find(QStringLiteral("TAGGED"));
  ASSERT_NE(definition, nullptr);
  ASSERT_EQ(definition->GetAttributeDefinitions().size(), 1u);
  for (const char* file : {"tagged.dxf", "tagged.dwg"}) {
    SCOPED_TRACE(file);
    const QString out = env.folder.filePath(QLatin1String(file));
    env.Export(content, out, "R2018");
    dxf::Database back;
    ASSERT_TRUE(ReadBack(out, back));
    const dxf::BlockRecord* block = back.FindBlock(QStringLiteral("TAGGED"));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(CountOf(block->entities, EntityKind::kAttributeDefinition), 1);
    // Taking the last entity expects the export to write the attribute definitions after the
    // block's other members. The count above has already shown that there is exactly one.
    const dxf::Entity& attdef = block->entities.back();
    EXPECT_EQ(attdef.prompt, QStringLiteral("Part number"));
    EXPECT_EQ(attdef.tag, QStringLiteral("PART"));
    EXPECT_NEAR(attdef.p0.x, 0.5, 1e-9);
    EXPECT_NEAR(attdef.height, 0.2, 1e-9);
    ForeignDrawingContent again = env.Import(out);
    const CComponentDefinition* read = again.definitions.Find(QStringLiteral("TAGGED"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetAttributeDefinitions().size(), 1u);
    // The first label has to be the prompt and not the tag "PART", so the two texts must not
    // change places on the way through either format.
    EXPECT_EQ(read->GetAttributeDefinitions()[0].GetLabel(0), QStringLiteral("Part number"));
  }
}

// ---- Every other loss is named

// An entity nothing was made of, with no reason of its converter, is named
// for what it is; so is an invisible one, a blank text and a reference to a
// block of nothing that converts.
TEST(DrawingExchangeLoss, WhatTheImportMakesNothingOfIsNamed) {
  Environment env;
  // One entity for each way of coming to nothing: a SOLID with all four corners at (1, 1) and so
  // no area, a LINE whose code 60 makes it invisible, a TEXT of three spaces, and an INSERT of the
  // SOLIDS block, whose only member is a 3DSOLID.
  const std::string entities =
      Ascii({{0, "SOLID"},
             {8, "0"},
             {10, "1"},
             {20, "1"},
             {30, "0"},
             {11, "1"},
             {21, "1"},
             {31, "0"},
             {12, "1"},
             {22, "1"},
             {32, "0"},
             {13, "1"},
             {23, "1"},
             {33, "0"}}) +
      Ascii({{0, "LINE"},
             {8, "0"},
             {60, "1"},
             {10, "0"},
             {20, "0"},
             {30, "0"},
             {11, "1"},
             {21, "0"},
             {31, "0"}}) +
      Ascii({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {1, "   "}}) +
      Insert("SOLIDS", "0", "0");
  const std::string blocks = Ascii({{0, "BLOCK"},
                                    {8, "0"},
                                    {2, "SOLIDS"},
                                    {70, "0"},
                                    {10, "0"},
                                    {20, "0"},
                                    {30, "0"},
                                    {3, "SOLIDS"}}) +
                             Ascii({{0, "3DSOLID"}, {8, "0"}, {100, "AcDbEntity"}}) +
                             Ascii({{0, "ENDBLK"}, {8, "0"}});
  ForeignDrawingContent content = env.Import(env.Write(DxfFile(blocks, entities, "AC1015")));
  EXPECT_EQ(content.objects.GetSize(), 0);
  // Four entities lead to five lines, because the 3DSOLID inside the block is listed in its own
  // right besides the INSERT that placed it. Its line carries no reason in brackets, unlike the
  // other four.
  for (const char* line :
       {"SOLID (nothing of it could be drawn): Instances - 1\r\n", "LINE (invisible): Instances - 1\r\n",
        "TEXT (its text is blank): Instances - 1\r\n",
        "INSERT (its block holds nothing that converts): Instances - 1\r\n", "3DSOLID: Instances - 1\r\n"})
    EXPECT_TRUE(content.report.contains(QLatin1String(line))) << line << "\n" << content.report.toStdString();
}

// An object the export writes no entity for, with no reason of its writer,
// is named for what it is.
TEST(DrawingExchangeLoss, WhatTheExportWritesNothingOfIsNamed) {
  Environment env;
  CDrawObjectArray objects;
  // A text object with an empty string is a real object that leaves nothing to write.
  objects.Add(
      std::make_unique<CTextLine>(QString(), QStringLiteral("MAIN"), 0, 0, CFSize(1, 1), 0.0, CFPoint(0, 0)));
  const QString report = env.Export(objects, env.folder.filePath(QStringLiteral("nothing.dxf")), "R2018");
  // The heading and the line are matched as one string, so the text has to be the first entry
  // under the heading. Lines of the report end in \r\n.
  EXPECT_TRUE(report.contains(QLatin1String(
      "The following objects were not written:\r\nText (nothing of it could be written): Instances - 1\r\n")))
      << report.toStdString();
}

}  // namespace drawing_exchange_loss_test

#undef SKIP_WITHOUT_LOSS_CORPUS
