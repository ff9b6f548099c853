// The peer checks: files the peer DXF library writes (ezdxf_every_kind.py)
// import with the expected counts, layers and coordinates, and files we
// write pass the peer's audit. Skipped, saying so, where the peer is missing.
#include "components/CAttribute.h"
#include "components/CComponentDefinition.h"
#include "app/CVantroDoc.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfColors.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "images/CBitmapObject.h"
#include "images/NotFoundPicture.h"
#include "support/GeometryExpectations.h"
#include "support/PeerScripts.h"
#include "support/SettingsSnapshot.h"
#include "util/EntityTypeCodes.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <map>
#include <string>

namespace dxf_peer_test {

// What a test needs around the import and export calls: a drawing context with two linetypes and a
// temporary folder. CONTINUOUS is appended first and DASHED second, and the tests rely on DASHED
// being number 1. The scope follows the context it refers to, so it goes away before it.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    LinetypeFileLine dashed;
    dashed.Name = QStringLiteral("DASHED");
    // A positive length is a dash and a negative one a gap: 0.5 drawn, 0.25 blank. The import test
    // expects the peer's linetype to be matched to this one by these lengths, so changing them
    // changes its result.
    dashed.Dashes = {DashStruct(0.5), DashStruct(-0.25)};
    context.Linetypes().AppendLinetype(dashed);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  QTemporaryDir folder;
};

// Both strings go to the generator scripts as they are. For our own export, "bin" switches the
// binary option on and other text leaves it off.
struct PeerFormat {
  const char* version;
  const char* format;
};

class DxfPeerImport : public ::testing::TestWithParam<PeerFormat> {};

TEST_P(DxfPeerImport, EveryKindTheGeneratorWritesArrivesWhereItWasDrawn) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  // R12 has no ellipse, spline, lightweight polyline or multi-line text entity, so the generator's
  // file yields 8 objects there and 16 in later versions.
  const bool modern = std::string(peer.version) != "R12";
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("kinds.dxf"));
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_every_kind.py"),
                      {path, QLatin1String(peer.version), QLatin1String(peer.format)}, output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  const CDrawObjectArray& objects = content.objects;
  ASSERT_EQ(objects.GetSize(), modern ? 16 : 8);
  // Reading a missing key from the map gives 0, which is what the R12 expectations for ellipses
  // need. The expected counts add up to the totals above: 3+1+1+1+5+1+1+3 = 16 and 2+1+1+1+2+1 =
  // 8, so no object of another kind can slip in.
  std::map<int, int> kinds;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    ++kinds[objects[i]->GetTypeCode()];
  EXPECT_EQ(kinds[EntityType::kLine], modern ? 3 : 2);
  EXPECT_EQ(kinds[EntityType::kArc], 1);
  EXPECT_EQ(kinds[EntityType::kCircle], 1);
  EXPECT_EQ(kinds[EntityType::kPoint], 1);
  EXPECT_EQ(kinds[EntityType::kComplexCurve], modern ? 5 : 2);
  EXPECT_EQ(kinds[EntityType::kEllipse], modern ? 1 : 0);
  EXPECT_EQ(kinds[EntityType::kEllipticalArc], modern ? 1 : 0);
  EXPECT_EQ(kinds[EntityType::kTextLine], modern ? 3 : 1);
  // The search is for a part of a word, so a report line about MTEXT fails this as well.
  EXPECT_FALSE(content.report.contains(QLatin1String("TEXT"))) << content.report.toStdString();

  // Layers: the digit name keeps its number, the others take free ones; "Hidden" is off.
  const int walls = layers.FindLayer(QStringLiteral("Walls"));
  const int hidden = layers.FindLayer(QStringLiteral("Hidden"));
  EXPECT_EQ(layers.FindLayer(QStringLiteral("12")), 12);
  // These stop the test before the layer numbers are used for lookups. They also demand a number
  // above 0, so neither named layer may land on layer 0.
  ASSERT_GT(walls, 0);
  ASSERT_GT(hidden, 0);
  EXPECT_TRUE(layers.IsDisplayed(walls));
  EXPECT_FALSE(layers.IsDisplayed(hidden));

  // From here objects are addressed by their position in the generator's drawing order. Positions
  // 0 to 6 are the same in all versions; a new entity in the script shifts the indexes below.
  const CDrawObject& line = *objects[0];
  ExpectNearPoint(line.Vertex(0), CFPoint(0.0, 0.0));
  ExpectNearPoint(line.Vertex(1), CFPoint(10.0, 0.0));
  EXPECT_EQ(line.GetLayer(), walls);
  // Colours hold red in the lowest byte, then green, then blue. 0x000000FF is therefore pure red,
  // and 0x00007FFF below is red 255 with green 127.
  EXPECT_EQ(line.GetColor(), 0x000000FFu) << "by layer: the layer's red";
  EXPECT_EQ(line.GetLineType(), 1) << "the layer's linetype found by its dashes";
  EXPECT_EQ(objects[1]->GetColor(), 0x00007FFFu) << "colour index 30";
  const CDrawObject& arc = *objects[2];
  EXPECT_EQ(arc.GetLayer(), hidden);
  // The arc passes through the zero direction. Simply averaging 350 and 10 would give 180 degrees
  // and put the middle point on the opposite side, so this checks that the end angle is taken past
  // a full turn.
  ExpectNearPoint(arc.Vertex(1), CFPoint(7.0, 5.0), 1e-9, "350 to 10 degrees: the middle at 0");
  EXPECT_EQ(objects[3]->GetLayer(), 12);
  ExpectNearPoint(objects[3]->Vertex(0), CFPoint(1.0, 2.0));
  ExpectNearPoint(objects[3]->Vertex(1), CFPoint(4.0, 2.0));
  ExpectNearPoint(objects[4]->Vertex(0), CFPoint(4.0, 4.0));
  const auto& polyline = static_cast<const CComplexCurve&>(*objects[5]);
  ASSERT_EQ(polyline.GetVertexCount(), 3);
  EXPECT_EQ(polyline.GetCurveType(), CComplexCurve::kBulgePolyline);
  EXPECT_NEAR(polyline.GetBulge(0), 0.5, 1e-12);
  Point3D p;
  // Vertex gives a plane point; the elevation is read through Get3DVertex.
  objects[6]->Get3DVertex(p, 2);
  ExpectNearPoint(p, Point3D{1.0, 1.0, 3.0});
  // In later versions six more entities, 7 to 12, stand before the text, which moves it from
  // position 7 to 13.
  const auto& slope = static_cast<const CTextLine&>(*objects[modern ? 13 : 7]);
  EXPECT_EQ(slope.GetText(), QStringLiteral("Slope 90\u00B0"));
  ExpectNearPoint(slope.Vertex(0), CFPoint(0.0, 9.0));
  EXPECT_EQ(slope.GetTextSize().cy, 2.5);
  EXPECT_EQ(slope.GetLayer(), walls);
  // The R12 file ends with the text at position 7, so the indexes below do not exist there.
  if (!modern)
    return;
  // The multi-line text's lines hang below its top-left corner.
  const auto& first = static_cast<const CTextLine&>(*objects[14]);
  const auto& second = static_cast<const CTextLine&>(*objects[15]);
  EXPECT_EQ(first.GetText(), QStringLiteral("Line one"));
  EXPECT_EQ(second.GetText(), QStringLiteral("Line two"));
  EXPECT_EQ(first.GetFontName(), QStringLiteral("Arial"));
  ExpectNearPoint(first.Vertex(0), CFPoint(0.0, 29.0));
  // The baselines of the two lines lie 5/3 apart, so the second sits at about 27.333. Each line
  // becomes a text object of its own.
  ExpectNearPoint(second.Vertex(0), CFPoint(0.0, 29.0 - 5.0 / 3.0));
  const auto& lw = static_cast<const CComplexCurve&>(*objects[7]);
  // Four corners and a closing flag in the file become five vertices here, the last equal to the
  // first.
  ASSERT_EQ(lw.GetVertexCount(), 5) << "closed: the first vertex repeated";
  ExpectNearPoint(lw.Vertex(4), CFPoint(0.0, 0.0));
  EXPECT_NEAR(lw.GetBulge(0), 0.5, 1e-12);
  // DXF lineweights are hundredths of a millimetre, so 35 is 0.35 mm. It is expected to arrive as
  // width number 2, not as 35.
  EXPECT_EQ(lw.GetWidth(), 2) << "lineweight 35";
  // Vertices 1 and 2 are the ends of the two half axes, here 4 along x and 2 along y.
  ExpectNearPoint(objects[8]->Vertex(1), CFPoint(4.0, 0.0));
  ExpectNearPoint(objects[8]->Vertex(2), CFPoint(0.0, 2.0));
  // A point at ellipse parameter 0.5, not at polar angle 0.5. With the centre at (10, 0), a half
  // axis of 3 pointing up and one of 0.75 pointing left, it is about (9.640, 2.633).
  ExpectNearPoint(objects[9]->Vertex(4), CFPoint(10.0 - 0.75 * std::sin(0.5), 3.0 * std::cos(0.5)));
  EXPECT_EQ(objects[10]->GetVertexCount(), 4) << "the spline's fit points";
  ExpectNearPoint(objects[10]->Vertex(2), CFPoint(3.0, 1.0));
  // This spline has no fit points to take over, so the curve is sampled: 12 steps give 13 points.
  // The first and last samples must meet the ends of the curve exactly within the tolerance.
  EXPECT_EQ(objects[11]->GetVertexCount(), 13) << "5 control points: 12 steps and the end";
  ExpectNearPoint(objects[11]->Vertex(0), CFPoint(0.0, 0.0));
  ExpectNearPoint(objects[11]->Vertex(12), CFPoint(4.0, 0.0));
  // The peer writes true colours from R2004 on.
  if (std::string(peer.version) != "R2000") {
    // The file value reads red 0x12, green 0x34, blue 0x56. With red in the lowest byte the same
    // colour is 0x00563412. R12 has already returned above, so R2010 and R2018 reach this check.
    EXPECT_EQ(objects[12]->GetColor(), 0x00563412u) << "true colour 0x123456";
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerImport,
                         ::testing::Values(PeerFormat{"R12", "asc"}, PeerFormat{"R2000", "asc"},
                                           PeerFormat{"R2010", "bin"}, PeerFormat{"R2018", "asc"},
                                           PeerFormat{"R2018", "bin"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           // ASCII and binary runs of one version need different names, such as
                           // "R2018asc" and "R2018bin".
                           return std::string(info.param.version) + info.param.format;
                         });

// The opposite direction to DxfPeerImport: our exporter writes one object of each of nine sorts
// and the peer judges the file.
class DxfPeerAudit : public ::testing::TestWithParam<PeerFormat> {};

TEST_P(DxfPeerAudit, FilesWeWritePassThePeersAudit) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  CLayerTable layers;
  layers.SetLayerName(3, QStringLiteral("Walls"));
  // A name outside ASCII on a layer that is switched off puts both the text encoding and the layer
  // state to the audit.
  layers.SetLayerName(4, QStringLiteral("Ørsted"));
  layers.SetDisplayed(4, false);
  CDrawObjectArray objects;
  // Takes ownership of the object and overwrites the zeros given to its constructor. Every object
  // thus carries its own true colour, the DASHED linetype and a width, so these properties are
  // written in all versions and not left at their defaults.
  const auto add = [&](std::unique_ptr<CDrawObject> object, int layer) {
    object->SetLayer(layer);
    object->SetColor(0x00563412u);
    object->SetLineType(1);
    object->SetWidth(2);
    objects.Add(std::move(object));
  };
  add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 5.0)), 3);
  add(std::make_unique<CArc>(CFPoint(1.0, 0.0), CFPoint(0.0, 1.0), CFPoint(-1.0, 0.0), 0, 0, 0, 0), 4);
  add(std::make_unique<CCircle>(CFPoint(2.0, 2.0), CFPoint(3.0, 2.0), 0, 0, 0, 0), 0);
  add(std::make_unique<CPointObject>(CFPoint(5.0, 5.0), 0, 0, 0), 3);
  add(std::make_unique<CEllipse>(CFPoint(-4.0, 0.0), CFPoint(4.0, 0.0), CFPoint(0.0, 2.0), CFPoint(0.0, -2.0), 0, 0,
                                 0, 0),
      3);
  auto polyline = std::make_unique<CComplexCurve>(std::vector<CFPoint>{{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}, 0, 0, 0, 0);
  // The curve type must be set for the bulge to count as an arc. The fitted curve below keeps the
  // default type, and in later versions it is expected to leave as a spline instead of a polyline.
  polyline->SetCurveType(CComplexCurve::kBulgePolyline);
  polyline->SetBulge(0, 0.5);
  add(std::move(polyline), 3);
  auto fitted = std::make_unique<CComplexCurve>(
      std::vector<CFPoint>{{0.0, 0.0}, {1.0, 2.0}, {3.0, 1.0}, {5.0, 3.0}, {6.0, 0.5}}, 0, 0, 0, 0);
  add(std::move(fitted), 3);
  add(std::make_unique<CBezier>(CFPoint(0.0, 8.0), CFPoint(1.0, 10.0), CFPoint(3.0, 10.0), CFPoint(4.0, 8.0), 0, 0,
                                0, 0),
      3);
  add(std::make_unique<CParabola>(CFPoint(5.0, 8.0), CFPoint(6.0, 10.0), CFPoint(7.0, 8.0), 0, 0, 0, 0), 3);
  DWGExportOptions options;
  options.version = QLatin1String(peer.version);
  options.binary = std::string(peer.format) == "bin";
  const QString path = env.folder.filePath(QStringLiteral("ours.dxf"));
  QString report;
  const FileResult written = WriteDWGFile(path, layers, env.context.Linetypes(), objects, options, report);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();
  // The report is expected to open with the path and version of the exported file, so its wording
  // is part of what is tested.
  EXPECT_TRUE(report.startsWith(QStringLiteral("Exported AutoCAD File %1 is Version: ").arg(path)));
  QString output;
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {path}, output), 0) << output.toStdString();
  // The exit code is not relied on alone: a file the peer had to mend or warned about fails here.
  EXPECT_FALSE(output.contains(QLatin1String("fixed:")) || output.contains(QLatin1String("warning:")))
      << "the peer repaired the file:\n" << output.toStdString();
  const bool modern = std::string(peer.version) != "R12";
  EXPECT_TRUE(output.contains(QLatin1String("entity: LINE 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("entity: ARC 1"))) << output.toStdString();
  // R12 keeps line, arc, circle and point as they are. The other five, namely the ellipse, the
  // bulge polyline, the fitted curve, the bezier and the parabola, are expected as polylines.
  // Later versions split the same five into one LWPOLYLINE, one ELLIPSE and three SPLINEs.
  EXPECT_TRUE(output.contains(modern ? QLatin1String("entity: LWPOLYLINE 1") : QLatin1String("entity: POLYLINE 5")))
      << output.toStdString();
  if (modern) {
    EXPECT_TRUE(output.contains(QLatin1String("entity: ELLIPSE 1"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("entity: SPLINE 3"))) << "the fitted curve, the bezier, the parabola\n"
                                                                   << output.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerAudit,
                         ::testing::Values(PeerFormat{"R12", "asc"}, PeerFormat{"R12", "bin"},
                                           PeerFormat{"R2000", "asc"}, PeerFormat{"R2010", "asc"},
                                           PeerFormat{"R2018", "asc"}, PeerFormat{"R2018", "bin"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           return std::string(info.param.version) + info.param.format;
                         });

// Three tests run for each version listed below: plain blocks, an external reference bound into
// the drawing, and the same reference left unbound.
class DxfPeerBlocks : public ::testing::TestWithParam<PeerFormat> {};

TEST_P(DxfPeerBlocks, BlocksTheGeneratorWritesArriveAsDefinitionsAndPlacements) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("blocks.dxf"));
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_blocks.py"), {path, QLatin1String(peer.version), QLatin1String(peer.format)},
                      output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();

  ASSERT_EQ(content.definitions.GetSize(), 2) << "DOOR and FRAME; the layouts give none";
  const CComponentDefinition* door = content.definitions.Find(QStringLiteral("DOOR"));
  const CComponentDefinition* frame = content.definitions.Find(QStringLiteral("FRAME"));
  // Find is checked for both names before either pointer is used.
  ASSERT_TRUE(door && frame);
  ASSERT_EQ(door->GetObjectCount(), 1);
  ExpectNearPoint(door->GetObjectAt(0)->Vertex(0), CFPoint(0.0, 0.0));
  ExpectNearPoint(door->GetObjectAt(0)->Vertex(1), CFPoint(10.0, 0.0));
  ASSERT_EQ(door->GetAttributeDefinitions().size(), 1u);
  // The definition's label is the question put to the user, while the attribute on the placed door
  // further down is labelled with its tag, "WIDTH". The two must not be mixed up.
  EXPECT_EQ(door->GetAttributeDefinitions()[0].GetLabel(0), QStringLiteral("Width?"));
  ExpectNearPoint(door->GetAttributeDefinitions()[0].GetOffset(), CFPoint(2.0, 1.0));
  ASSERT_EQ(frame->GetObjectCount(), 2);
  EXPECT_EQ(frame->GetObjectAt(0)->GetTypeCode(), EntityType::kCircle);
  ASSERT_EQ(frame->GetObjectAt(1)->GetTypeCode(), EntityType::kComponentPlacement);
  // A placement inside a definition stays a reference by name with its own scale and angle; DOOR
  // is not copied into FRAME.
  const auto& nested = static_cast<const CComponentPlace&>(*frame->GetObjectAt(1));
  EXPECT_EQ(nested.GetName(), QStringLiteral("DOOR"));
  EXPECT_EQ(nested.GetScale().cx, 2.0);
  EXPECT_NEAR(nested.GetAngle(), kPi / 2.0, 1e-12);
  ExpectNearPoint(nested.GetInsertionPoint(), CFPoint(1.0, 1.0));

  const CDrawObjectArray& objects = content.objects;
  // One object for the frame, one for the flipped door and 2 * 3 = 6 for the grid, which is broken
  // up into single placements.
  ASSERT_EQ(objects.GetSize(), 8) << "a frame, a flipped door and a grid of 2 by 3 doors";
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    ASSERT_EQ(objects[i]->GetTypeCode(), EntityType::kComponentPlacement);
  const auto& placedFrame = static_cast<const CComponentPlace&>(*objects[0]);
  EXPECT_EQ(placedFrame.GetLayer(), layers.FindLayer(QStringLiteral("Walls")));
  ExpectNearPoint(placedFrame.GetInsertionPoint(), CFPoint(100.0, 50.0));
  const auto& flipped = static_cast<const CComponentPlace&>(*objects[1]);
  // The mirror image is kept as a negative x scale, with y left positive.
  EXPECT_EQ(flipped.GetScale().cx, -1.0);
  EXPECT_EQ(flipped.GetScale().cy, 1.0);
  ASSERT_EQ(flipped.GetAttributeCount(), 1);
  const CAttribute& width = flipped.GetAttributes()[0];
  EXPECT_EQ(width.GetLabel(0), QStringLiteral("WIDTH"));
  EXPECT_EQ(width.GetValue(0), QStringLiteral("900"));
  ExpectNearPoint(width.GetOffset(), CFPoint(2.0, 1.0));
  EXPECT_EQ(width.GetSize(), 0.25);
  // The whole grid turns with its 90 degree angle about (0, 20). A step of 4 along a row then
  // points up and a step of 5 between rows points left: row 1, column 2 lies at (-5, 20 + 8) =
  // (-5, 28).
  const CFPoint cells[] = {{0, 20}, {0, 24}, {0, 28}, {-5, 20}, {-5, 24}, {-5, 28}};
  for (size_t i = 0; i < 6; ++i) {
    // The first two objects are the frame and the flipped door, so cell i is object i + 2.
    const auto& cell = static_cast<const CComponentPlace&>(*objects[qsizetype(i) + 2]);
    ExpectNearPoint(cell.GetInsertionPoint(), cells[i], 1e-9, "cell " + std::to_string(i));
    EXPECT_NEAR(cell.GetAngle(), kPi / 2.0, 1e-12);
  }
}

// An external reference the peer writes is bound from the drawing it names:
// that drawing's model as the reference's definition, moved by its base
// point, its block named after the reference.
TEST_P(DxfPeerBlocks, AnExternalReferenceIsBoundFromTheDrawingItNames) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  QString output;
  // The script gets the folder, not a file path, because it writes both the host drawing and the
  // drawing it refers to.
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_xref.py"),
                      {env.folder.path(), QLatin1String(peer.version), QLatin1String(peer.format)}, output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(env.folder.filePath(QStringLiteral("host.dxf")), layers,
                                             env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_FALSE(content.report.contains(QStringLiteral("XRefs were not converted"))) << content.report.toStdString();
  QStringList names;
  for (const auto& definition : content.definitions)
    names.append(definition->GetName());
  // The order counts: the block used inside the reference comes before the definition that places
  // it. Its name is prefixed with the reference's name, which keeps it apart from a DOOR of the
  // host.
  EXPECT_EQ(names, (QStringList{"PLAN|DOOR", "PLAN"}));
  const CComponentDefinition* plan = content.definitions.Find(QStringLiteral("PLAN"));
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->GetObjectCount(), 2);
  // The base point (10, 0) is taken off the referenced drawing's coordinates, so its line from
  // (10, 10) to (20, 10) becomes (0, 10) to (10, 10). The door inside it is moved by the same
  // amount.
  ExpectNearPoint(plan->GetObjectAt(0)->Vertex(0), CFPoint(0.0, 10.0));
  ExpectNearPoint(plan->GetObjectAt(0)->Vertex(1), CFPoint(10.0, 10.0));
  ASSERT_EQ(plan->GetObjectAt(1)->GetTypeCode(), EntityType::kComponentPlacement);
  const auto& door = static_cast<const CComponentPlace&>(*plan->GetObjectAt(1));
  EXPECT_EQ(door.GetName(), QStringLiteral("PLAN|DOOR"));
  ExpectNearPoint(door.GetInsertionPoint(), CFPoint(-5.0, 5.0));
  ASSERT_EQ(content.objects.GetSize(), 1);
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kComponentPlacement);
  const auto& placed = static_cast<const CComponentPlace&>(*content.objects[0]);
  EXPECT_EQ(placed.GetName(), QStringLiteral("PLAN"));
  // The insertion point is left as the host gives it, since the base point has already been
  // removed from the definition.
  ExpectNearPoint(placed.GetInsertionPoint(), CFPoint(100.0, 0.0));
}

// Not bound, the peer's external reference arrives as a reference object to
// the path the file stores, shows the referenced drawing (moved by its base
// point) at the insertion point, and goes back out as an XREF block the peer
// reads with the same path and insertion.
TEST_P(DxfPeerBlocks, AnUnboundExternalReferenceArrivesAsAReferenceAndGoesBackAsAnXrefBlock) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  // Taken before the binding flag is cleared, so it is made while the settings still have their
  // earlier values.
  const SettingsSnapshot settings;
  // Must be cleared before the document is opened, because the reference is resolved during that
  // call. With binding on, a component placement would arrive instead.
  GetConfiguration()->DWGLOAD_BindXRefs = 0;
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_xref.py"),
                      {env.folder.path(), QLatin1String(peer.version), QLatin1String(peer.format)}, output),
            0)
      << output.toStdString();
  CVantroDoc doc;
  env.context.SetCurrentDocument(&doc);
  // The document is a local declared after env and would be gone while the context still pointed
  // at it. This guard is declared after the document, so it runs first, also when an ASSERT leaves
  // the test early.
  const auto noDocument = qScopeGuard([&] { env.context.SetCurrentDocument(nullptr); });
  ASSERT_TRUE(doc.OpenDrawingFile(env.folder.filePath(QStringLiteral("host.dxf"))));
  const CDrawObjectArray& objects = doc.GetObjects();
  ASSERT_EQ(objects.GetSize(), 1);
  ASSERT_EQ(objects[0]->GetTypeCode(), EntityType::kExternalReference);
  const auto& xref = static_cast<const CXRef&>(*objects[0]);
  EXPECT_EQ(xref.GetStoredPath(), QStringLiteral("plan.dxf"));
  ExpectNearPoint(xref.GetInsertionPoint(), CFPoint(100.0, 0.0));
  std::vector<CDrawObject*> members;
  xref.GetVisibleMembers(members);
  // The line and the door of the referenced drawing.
  ASSERT_EQ(members.size(), 2U);
  // plan's line (10, 10)-(20, 10), its base point (10, 0) on the insertion point.
  const CFTransform placed = xref.ComposePlacement(GetIdentityMatrix());
  ASSERT_EQ(members[0]->GetTypeCode(), EntityType::kLine);
  CFPoint start;
  CFPoint end;
  TransformPoint(start, members[0]->Vertex(0), placed);
  TransformPoint(end, members[0]->Vertex(1), placed);
  ExpectNearPoint(start, CFPoint(100.0, 10.0));
  ExpectNearPoint(end, CFPoint(110.0, 10.0));

  DWGExportOptions options;
  options.version = QLatin1String(peer.version);
  options.binary = std::string(peer.format) == "bin";
  const QString path = env.folder.filePath(QStringLiteral("again.dxf"));
  QString report;
  // The list holds plain pointers and owns nothing. The reference belongs to the document, which
  // therefore has to stay open until the file is written.
  const std::vector<const CDrawObject*> written{&xref};
  const FileResult result = WriteDWGFile(path, doc.GetLayerTable(), env.context.Linetypes(), written, options, report);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_read_xref.py"), {path}, output), 0) << output.toStdString();
  // The path must be the relative one the host file stored, not the full path at which the drawing
  // was found.
  EXPECT_TRUE(output.contains(QLatin1String("xref plan 4 plan.dxf"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("insert plan 100 0 1 1 0"))) << output.toStdString();
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {path}, output), 0) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerBlocks,
                         ::testing::Values(PeerFormat{"R12", "asc"}, PeerFormat{"R2000", "bin"},
                                           PeerFormat{"R2010", "asc"}, PeerFormat{"R2018", "bin"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           return std::string(info.param.version) + info.param.format;
                         });

// Export of nested definitions, an attribute and special characters, with the peer's listing
// compared line by line.
class DxfPeerBlockAudit : public ::testing::TestWithParam<PeerFormat> {};

TEST_P(DxfPeerBlockAudit, BlocksAndReferencesWeWritePassThePeersAudit) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  const SettingsSnapshot settings;
  GetSettingValues()->AtbDisplay = 2;
  CLayerTable layers;
  layers.SetLayerName(3, QStringLiteral("Walls"));
  ComponentDefList definitions;
  auto inner = std::make_unique<CComponentDefinition>(QStringLiteral("Inner part"));
  inner->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 1.0)), true);
  auto outer = std::make_unique<CComponentDefinition>(QStringLiteral("OUTER"));
  outer->AddObject(std::make_unique<CCircle>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0), 0, 0, 0, 0), true);
  // A mirrored placement with unequal scales and a rotation, so the nested reference is tested
  // with more than the plain case.
  outer->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("Inner part"), 3, CFSize(-1.0, 2.0), 0.5,
                                                     CFPoint(2.0, 0.0)),
                   true);
  // OUTER is added before the part it places. Placements refer to definitions by name, so the list
  // accepts this order, and the written file must still resolve the name.
  ASSERT_TRUE(definitions.Add(std::move(outer)));
  ASSERT_TRUE(definitions.Add(std::move(inner)));
  CDrawObjectArray objects;
  auto placement = std::make_unique<CComponentPlace>(QStringLiteral("OUTER"), 3, CFSize(1.5, 1.5), 0.25,
                                                     CFPoint(10.0, 5.0));
  CAttribute part;
  part.AddField(QStringLiteral("PART"), QStringLiteral("A-12"));
  part.SetOffset(CFPoint(10.0, 6.0));
  part.SetSize(0.3);
  placement->AddAttribute(part);
  objects.Add(std::move(placement));
  // Holds two characters outside ASCII that are expected to be written differently: the degree
  // sign becomes the code %%d, and the other letter is read back unchanged.
  auto text = std::make_unique<CTextLine>(QString::fromUtf8("Slope 90\u00B0 \u00F8"), QStringLiteral("MAIN"), 3, 1,
                                          CFSize(0.8, 1.0), 0.3, CFPoint(0.0, 20.0));
  text->SetJustification('C');
  objects.Add(std::move(text));
  DWGExportOptions options;
  options.version = QLatin1String(peer.version);
  options.binary = std::string(peer.format) == "bin";
  const QString path = env.folder.filePath(QStringLiteral("blocks.dxf"));
  QString report;
  const FileResult written =
      WriteDWGFile(path, layers, env.context.Linetypes(), objects, options, report, &definitions);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();
  QString output;
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {path}, output), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("fixed:")) || output.contains(QLatin1String("warning:")))
      << "the peer repaired the file:\n" << output.toStdString();
  // The "entity:" lines count what is placed in the drawing itself and the "block:" lines the
  // contents of a block. The nested placement is therefore listed under OUTER, and this count
  // stays at 1.
  EXPECT_TRUE(output.contains(QLatin1String("entity: INSERT 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QString::fromUtf8("text: Slope 90%%d \u00F8"))) << output.toStdString();
  // The listing shows the block name, the attribute's tag and its value, so a value attached to
  // the wrong tag is noticed.
  EXPECT_TRUE(output.contains(QLatin1String("attrib: OUTER PART A-12"))) << output.toStdString();
  // R12 names hold no blanks; later versions do.
  const QString innerName =
      std::string(peer.version) == "R12" ? QStringLiteral("Inner_part") : QStringLiteral("Inner part");
  EXPECT_TRUE(output.contains(QStringLiteral("block: %1 LINE 1").arg(innerName))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("block: OUTER CIRCLE 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("block: OUTER INSERT 1"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerBlockAudit,
                         ::testing::Values(PeerFormat{"R12", "asc"}, PeerFormat{"R12", "bin"},
                                           PeerFormat{"R2000", "asc"}, PeerFormat{"R2010", "bin"},
                                           PeerFormat{"R2018", "asc"}, PeerFormat{"R2018", "bin"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           return std::string(info.param.version) + info.param.format;
                         });

// R12 is not among the versions below, as it has no hatch entity.
class DxfPeerHatches : public ::testing::TestWithParam<PeerFormat> {};

// ezdxf_hatches.py: solid, pattern, ellipse, spline and clockwise-arc hatches
// arrive with their areas, the patterns the library lacks from the lines the
// file carries; the gradient is a fill of its first colour.
TEST_P(DxfPeerHatches, HatchesTheGeneratorWritesArriveWithTheirAreas) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  // The two helper objects below use the pattern library at once, so it has to exist before them.
  // When this test runs alone, nothing else may have created it yet.
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  // The peer writes the metric ANSI31: the library holds that one while the
  // test runs (a pattern of other units is drawn at the file's size), and
  // what it held before again after.
  struct MetricAnsi31 {
    MetricAnsi31() {
      // The pattern is copied out before it is removed, because the pointer refers to the
      // library's own entry.
      if (const CHatchPattern* found = FindHatchPattern(QStringLiteral("ANSI31")))
        held = *found;
      GetHatchPatterns()->RemoveByName(QStringLiteral("ANSI31"));
      CHatchPattern pattern(QStringLiteral("ANSI31"));
      ParsePatLine(pattern, QStringLiteral("45, 0,0, 0,3.175"));
      GetHatchPatterns()->Add(pattern);
    }
    ~MetricAnsi31() {
      // Runs on every way out of the test, including a failed ASSERT. If the library held no
      // ANSI31 before, the metric one is just taken away.
      GetHatchPatterns()->RemoveByName(QStringLiteral("ANSI31"));
      if (held)
        GetHatchPatterns()->Add(*held);
    }
    std::optional<CHatchPattern> held;
  } metricAnsi31;
  // The pattern the library lacks joins it from the file; it leaves again with the test.
  struct DropFilePattern {
    // Without this the pattern would stay in the shared library, and a later run would find it
    // there instead of taking it from the file.
    ~DropFilePattern() { GetHatchPatterns()->RemoveByName(QStringLiteral("NOSUCHPAT")); }
  } dropFilePattern;
  const QString path = env.folder.filePath(QStringLiteral("hatches.dxf"));
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_hatches.py"), {path, QLatin1String(peer.version), QLatin1String(peer.format)},
                      output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result =
      ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  const CDrawObjectArray& objects = content.objects;
  struct Expected {
    int type;
    double area;
    double tolerance;  // areas follow arcs by chords; curves we lack are chains
  };
  // In file order. The half disc of radius 5 has area 12.5 * pi, about 39.27. With a square of 100
  // and a hole of 4 the first comes to about 135.27; less a circle of radius 1 the second is about
  // 36.13. The third is an ellipse with half axes 4 and 2, about 25.13.
  std::vector<Expected> expected = {
      {EntityType::kFill, 100.0 + 12.5 * kPi - 4.0, 0.1},
      {EntityType::kHatch, 12.5 * kPi - kPi, 0.1},
      {EntityType::kFill, 8.0 * kPi, 0.5},
      {EntityType::kFill, 27.0, 0.2},
      // The pattern the library lacks, from the lines the file carries, for both names.
      {EntityType::kHatch, 12.5, 1e-9},
      {EntityType::kHatch, 12.5, 1e-9},
      {EntityType::kFill, 12.5 * kPi, 0.1},
  };
  // The gradient of R2004 and later: a fill of its first colour, red.
  const bool gradient = std::string(peer.version) != "R2000";
  // The gradient stands fifth in the file, so it goes in before the first hatch with the lacking
  // pattern. Indexes 0 to 3 hold for all versions; the clockwise arc is reached as the last object
  // instead of by a fixed number.
  if (gradient)
    expected.insert(expected.begin() + 4, Expected{EntityType::kFill, 50.0, 1e-9});
  const int kCount = int(expected.size());
  ASSERT_EQ(objects.GetSize(), kCount);
  if (gradient) {
    // RgbToColorRef moves red into the lowest byte, the order GetColor uses.
    EXPECT_EQ(objects[4]->GetColor(), dxf::RgbToColorRef(0xFF0000u));
    EXPECT_TRUE(
        content.report.contains(QLatin1String("solid fills of their first colour:\r\nHATCH: Instances - 1")))
        << content.report.toStdString();
  }
  for (int i = 0; i < kCount; ++i) {
    // The kind is asserted first, as an area is of no use for comparison once the objects are out
    // of step.
    ASSERT_EQ(objects[i]->GetTypeCode(), expected[i].type) << i;
    EXPECT_NEAR(objects[i]->GetArea(), expected[i].area, expected[i].tolerance) << i;
  }
  EXPECT_EQ(layers.LayerName(objects[0]->GetLayer()), QStringLiteral("Fills"));
  const auto* hatch = dynamic_cast<const CHatch*>(objects[1]);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("ANSI31"));
  EXPECT_NEAR(hatch->GetAngle(), kPi / 4, 1e-12);
  EXPECT_DOUBLE_EQ(hatch->GetScaleX(), 2.0);
  // The outer loop has two pieces, the arc and its chord, and the hole is a single circle. The
  // boundary thus keeps its curves and is not cut into chords.
  EXPECT_EQ(hatch->Boundary().LoopSizes(), (std::vector<int>{2, 1}));
  // The clockwise arc is the lower half circle.
  EXPECT_NEAR(objects[kCount - 1]->Extents().bottom, -5.0, 1e-9);
  EXPECT_NEAR(objects[kCount - 1]->Extents().top, 0.0, 1e-9);
  // Two hatches use the pattern, yet the report names it once, whichever case the name is written
  // in.
  EXPECT_EQ(content.report.count(QLatin1String("NOSUCHPAT"), Qt::CaseInsensitive), 1) << content.report.toStdString();
  EXPECT_EQ(content.report.indexOf(QLatin1String("pattern was not found")), -1) << content.report.toStdString();

  // Written back they pass the peer's audit and come back as the same kinds.
  DWGExportOptions options;
  options.version = QLatin1String(peer.version);
  options.binary = std::string(peer.format) == "bin";
  // A second file name, so the peer's file stays untouched beside ours.
  const QString ours = env.folder.filePath(QStringLiteral("ours.dxf"));
  QString report;
  const FileResult written = WriteDWGFile(ours, layers, env.context.Linetypes(), objects, options, report);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {ours}, output), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("fixed:")) || output.contains(QLatin1String("warning:")))
      << output.toStdString();
  ForeignDrawingContent back;
  // A fresh table, so the layers have to come from the written file and not from the first import.
  CLayerTable backLayers;
  const FileResult reread =
      ImportDWGDrawing(ours, backLayers, env.context.Linetypes(), DWGImportOptions(), back);
  ASSERT_TRUE(reread) << reread.ErrorText().toStdString();
  ASSERT_EQ(back.objects.GetSize(), kCount);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(back.objects[i]->GetTypeCode(), expected[i].type) << i;
    // Compared with the first import, not with the ideal area. The loss from following arcs by
    // chords is already in both values, so the limit can be much tighter than above.
    EXPECT_NEAR(back.objects[i]->GetArea(), objects[i]->GetArea(), 1e-6) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerHatches,
                         ::testing::Values(PeerFormat{"R2000", "asc"}, PeerFormat{"R2010", "asc"},
                                           PeerFormat{"R2018", "bin"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           return std::string(info.param.version) + info.param.format;
                         });

// Twice the signed area of a polygon.
double DoubledArea(const std::vector<CFPoint>& points) {
  // Sums the cross products of neighbouring corners; the modulo joins the last corner to the
  // first. For (0,0), (4,0), (4,3), (0,3) the terms are 0, 12, 12 and 0, so the result is 24 for
  // an area of 12. Clockwise order gives -24, and an empty list gives 0.
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const CFPoint& a = points[i];
    const CFPoint& b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Entities that have no direct counterpart arrive as fills, lines or closed curves, and images
// whose files cannot be read keep their place and link.
class DxfPeerOtherKinds : public ::testing::TestWithParam<PeerFormat> {};

TEST_P(DxfPeerOtherKinds, SolidsFacesWipeoutsArriveAndUnreadImagesShowThePlaceholder) {
  SKIP_WITHOUT_PEER();
  const PeerFormat peer = GetParam();
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("other.dxf"));
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_other_kinds.py"),
                      {path, QLatin1String(peer.version), QLatin1String(peer.format)}, output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  const CDrawObjectArray& objects = content.objects;
  // Three fills, four edge lines, one triangle, one wipeout outline and three images, in that
  // order. The fixed indexes below depend on it.
  ASSERT_EQ(objects.GetSize(), 12);
  const int kinds = layers.FindLayer(QStringLiteral("Kinds"));
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    EXPECT_EQ(objects[i]->GetLayer(), kinds) << i;

  // The solid, the trace and the triangle: fills over the corners in their stored order.
  const double areas[] = {12.0, 4.0, 6.0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(objects[i]->GetTypeCode(), EntityType::kFill) << i;
    std::vector<std::vector<CFPoint>> loops;
    objects[i]->AsBoundedArea()->GetLoopPolygons(loops);
    ASSERT_EQ(loops.size(), 1u) << i;
    // The absolute value allows either direction of travel. The area also proves the corner order:
    // a rectangle whose corners are joined crosswise, such as (0,0), (4,0), (0,3), (4,3), would
    // cancel to 0.
    EXPECT_NEAR(std::fabs(DoubledArea(loops[0])) / 2.0, areas[i], 1e-9) << i;
  }
  // The face of four corners: its edges, flat.
  const CFPoint face[] = {{0.0, 10.0}, {4.0, 10.0}, {4.0, 14.0}, {0.0, 14.0}};
  // Objects 3 to 6 are one line per edge. The modulo makes the fourth run from (0, 14) back to (0,
  // 10).
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(objects[3 + i]->GetTypeCode(), EntityType::kLine) << i;
    ExpectNearPoint(objects[3 + i]->Vertex(0), face[i]);
    ExpectNearPoint(objects[3 + i]->Vertex(1), face[(i + 1) % 4]);
    EXPECT_FALSE(objects[3 + i]->HasAny3DPoint());
  }
  // The face whose last corner is its first: a surface triangle with its elevations.
  const CDrawObject& triangle = *objects[7];
  ASSERT_EQ(triangle.GetTypeCode(), EntityType::kComplexCurve);
  // Three corners and the first one again, which closes the curve.
  ASSERT_EQ(triangle.GetVertexCount(), 4);
  // The extra data entry marks this closed curve as a surface triangle; its geometry alone would
  // not set it apart from another closed curve.
  EXPECT_EQ(triangle.GetXDataInt(QStringLiteral("SURFTRI")), 1);
  const Point3D corners[] = {{10.0, 10.0, 1.0}, {14.0, 10.0, 2.0}, {12.0, 14.0, 3.0}, {10.0, 10.0, 1.0}};
  for (int i = 0; i < 4; ++i) {
    Point3D p;
    triangle.Get3DVertex(p, i);
    EXPECT_NEAR(p.x, corners[i].x, 1e-9);
    EXPECT_NEAR(p.y, corners[i].y, 1e-9);
    EXPECT_NEAR(p.z, corners[i].z, 1e-9);
  }
  // The wipeout: its outline, closed.
  const CDrawObject& wipeout = *objects[8];
  ASSERT_EQ(wipeout.GetTypeCode(), EntityType::kComplexCurve);
  ASSERT_EQ(wipeout.GetVertexCount(), 5);
  const CFPoint outline[] = {{20.0, 10.0}, {26.0, 10.0}, {26.0, 13.0}, {20.0, 13.0}, {20.0, 10.0}};
  for (int i = 0; i < 5; ++i)
    ExpectNearPoint(wipeout.Vertex(i), outline[i], 1e-9);
  // The images at their places and sizes, each the not-found picture keeping
  // its link; the web one is never fetched, the missing file is listed once
  // whatever its case.
  const struct {
    CFPoint corner;
    CFSize size;
    const char* link;
  } images[] = {{{0, 20}, {6.4, 3.2}, "http://example.com/plan.jpg"},
                {{10, 20}, {1, 1}, "/no/such/folder/Missing.png"},
                {{12, 20}, {1, 1}, "/no/such/folder/MISSING.PNG"}};
  for (int i = 0; i < 3; ++i) {
    // Adds the index to every failure message in the loop, including those raised inside
    // ExpectNearPoint.
    SCOPED_TRACE(i);
    ASSERT_EQ(objects[9 + i]->GetTypeCode(), EntityType::kRasterImage);
    const auto& image = static_cast<const CBitmapObject&>(*objects[9 + i]);
    ExpectNearPoint(image.Vertex(0), images[i].corner, 1e-9);
    EXPECT_NEAR(image.GetSize().cx, images[i].size.cx, 1e-9);
    EXPECT_NEAR(image.GetSize().cy, images[i].size.cy, 1e-9);
    // The link is kept letter for letter, so the third image still has its capitals although the
    // report treats it and the second as the same file.
    EXPECT_EQ(image.GetFileName(), QLatin1String(images[i].link));
    EXPECT_EQ(image.GetFileData(), NotFoundPictureBytes());
  }
  // The blank line straight after the name is part of the check: it shows that the list ends there
  // and the capitalised spelling was not added as a second entry.
  EXPECT_TRUE(content.report.contains(
      QStringLiteral("because the file could not be found:\r\n/no/such/folder/Missing.png\r\n\r\n")))
      << content.report.toStdString();
  // The web image has a list of its own, again with a single entry, and does not appear among the
  // files that could not be found.
  EXPECT_TRUE(content.report.contains(QStringLiteral("which are not fetched:\r\nhttp://example.com/plan.jpg\r\n\r\n")))
      << content.report.toStdString();
}

// R12 is left out because it has neither image nor wipeout entities.
INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerOtherKinds,
                         ::testing::Values(PeerFormat{"R2000", "asc"}, PeerFormat{"R2010", "bin"},
                                           PeerFormat{"R2018", "asc"}),
                         [](const ::testing::TestParamInfo<PeerFormat>& info) {
                           return std::string(info.param.version) + info.param.format;
                         });

}  // namespace dxf_peer_test
