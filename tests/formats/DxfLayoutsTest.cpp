// Paper space through DXF: layouts and viewports the peer library writes
// arrive as layout tabs and layout viewports, ours go out and come back in
// every version and are read by the peer; block clips, and leaders with their
// arrowheads both ways.
#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "app/ForeignFileReaders.h"
#include "app/ForeignFileWriter.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLeader.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/DWGLayoutConversion.h"
#include "geometry/GeomConstants.h"
#include "layers/CViewport.h"
#include "support/GeometryExpectations.h"
#include "support/PeerScripts.h"
#include "util/EntityTypeCodes.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace dxf_layouts_test {

using dxf_peer_test::RunScript;

// The numbers matter as well as the names: Sheets hides kNotesLayer in a viewport by its number,
// and the tests then look for the name NOTES after import. WALLS is the control, a layer that must
// stay visible.
constexpr int kWallsLayer = 5;
constexpr int kNotesLayer = 6;

// Gives a test what export and import need: a linetype table that already holds CONTINUOUS, a
// layer table with two named layers, and a temporary folder that is deleted with the object. Tests
// build one per run or per case, so no layer or file carries over.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    layers.SetLayerName(kWallsLayer, QStringLiteral("WALLS"));
    layers.SetLayerName(kNotesLayer, QStringLiteral("NOTES"));
  }
  // Imports the file with fresh layers; the result and the content.
  FileResult Import(const QString& path, ForeignDrawingContent& content, CLayerTable& into) {
    // Layers are read into the caller's table, not the member layers. A name found there after
    // import therefore came from the file and not from the constructor above.
    return ImportDWGDrawing(path, into, context.Linetypes(), DWGImportOptions(), content);
  }
  TestDrawObjectContext context;
  // Must stay declared after context: members are built in order and destroyed in reverse, so the
  // scope is gone before the object it refers to.
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  QTemporaryDir folder;
};

// Borrows the objects; the array keeps owning them. It is a snapshot, so take it after the last
// Add and keep the array alive as long as the result is used.
std::vector<const CDrawObject*> Pointers(const CDrawObjectArray& objects) {
  std::vector<const CDrawObject*> pointers;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    pointers.push_back(objects[i]);
  return pointers;
}

// The objects of a kind, in order.
std::vector<const CDrawObject*> OfType(const CDrawObjectArray& objects, int type) {
  // The pointers are borrowed from the array. Callers static_cast the results to the class behind
  // the type code, which is sound because of the filter here.
  std::vector<const CDrawObject*> found;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    if (objects[i]->GetTypeCode() == type)
      found.push_back(objects[i]);
  return found;
}

// Import may number layers differently from the exporting table, so tests look them up by name.
// The match is exact and case-sensitive over layers 0 to 63; -1 means not found.
int LayerNumber(const CLayerTable& layers, const char* name) {
  for (int layer = 0; layer < 64; ++layer) {
    QString text;
    if (layers.GetLayerName(layer, text) && text == QLatin1String(name))
      return layer;
  }
  return -1;
}

// ---- The transform between a viewport's model view and its place on paper

TEST(DxfViewportTransform, ModelPointsLandWhereTheViewShowsThem) {
  // The expected points follow paper = centre + height / viewHeight * (turn(model - target) -
  // viewCentre). In the last case the scale is 6 / 12 = 0.5; (12, 20) less the target is (2, 0), a
  // quarter turn makes it (0, 2), half of that is (0, 1), and adding (20, 10) gives (20, 11).
  struct Case {
    const char* name;
    Point3D centre;      // on paper
    double height;       // on paper
    double viewHeight;   // in the model
    Point3D viewCentre;  // view coordinates
    Point3D target;
    double twist;  // degrees
    CFPoint model;
    CFPoint paper;
  };
  const Case cases[] = {
      {"the view centre comes to the viewport centre", {5, 5, 0}, 10, 100, {50, 50, 0}, {}, 0, {50, 50}, {5, 5}},
      {"ten model units are one on paper", {5, 5, 0}, 10, 100, {50, 50, 0}, {}, 0, {60, 50}, {6, 5}},
      {"the target shifts the view like the centre", {5, 5, 0}, 10, 100, {}, {50, 50, 0}, 0, {50, 60}, {5, 6}},
      {"a quarter turn takes model x to paper y", {0, 0, 0}, 10, 10, {}, {}, 90, {1, 0}, {0, 1}},
      {"the turn is about the target", {20, 10, 0}, 6, 12, {}, {10, 20, 0}, 90, {12, 20}, {20, 11}},
  };
  for (const Case& c : cases) {
    dxf::ViewportData viewport;
    viewport.center = c.centre;
    viewport.height = c.height;
    // The viewport is square; the expected points are worked out from the height alone.
    viewport.width = c.height;
    viewport.viewHeight = c.viewHeight;
    viewport.viewCenter = c.viewCentre;
    viewport.viewTarget = c.target;
    viewport.twist = c.twist;
    CFPoint paper;
    TransformPoint(paper, c.model, GetViewportModelToPaper(viewport));
    ExpectNearPoint(paper, c.paper, 1e-12, c.name);
    // The way back starts from the expected paper point, not the one just computed, so a mistake
    // in one direction cannot cancel itself in the other.
    CFPoint back;
    TransformPoint(back, c.paper, GetViewportPaperToModel(viewport));
    ExpectNearPoint(back, c.model, 1e-12, c.name);
  }
}

// ---- The peer's layouts

struct PeerFormat {
  // Both strings go straight to the script's command line and also form the test's name.
  const char* version;
  const char* format;
};

class DxfPeerLayouts : public ::testing::TestWithParam<PeerFormat> {};

// The script writes the drawing, so the numbers expected below mirror what it draws. Sheet A has
// an upright viewport with a frozen layer, Sheet B a turned one and a text.
TEST_P(DxfPeerLayouts, LayoutsBecomeTabsAndViewportsShowTheirModelPoints) {
  SKIP_WITHOUT_PEER();
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("layouts.dxf"));
  QString output;
  // Fatal on failure, since everything after it reads the file the script leaves at path; the
  // script's output goes into the message.
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_layouts.py"),
                      {QStringLiteral("write"), path, QLatin1String(GetParam().version), QLatin1String(GetParam().format)},
                      output),
            0)
      << output.toStdString();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = env.Import(path, content, layers);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(content.layoutNames, (QStringList{QStringLiteral("Sheet A"), QStringLiteral("Sheet B")}));
  // Names and layouts are parallel lists, so both sizes must be settled before layouts[0] and
  // layouts[1] are used below.
  ASSERT_EQ(content.layouts.size(), 2u);
  EXPECT_TRUE(OfType(content.objects, EntityType::kViewport).empty()) << "paper space stayed out of the model";
  // The hatch, and the leader's arrowhead: a small fill with its tip at the leader's first point.
  const auto fills = OfType(content.objects, EntityType::kFill);
  // fills[1] is read next, and it is the arrowhead because the objects keep their order, with the
  // hatch first.
  ASSERT_EQ(fills.size(), 2u);
  const CFRect arrow = fills[1]->Extents();
  // The tip (55, 55) must lie within the box, edges included. The width limit of 0.2 tells the
  // small arrowhead from a larger fill that happens to cover the point.
  EXPECT_TRUE(arrow.left <= 55.0 && 55.0 <= arrow.right && arrow.bottom <= 55.0 && 55.0 <= arrow.top &&
              arrow.Width() < 0.2)
      << arrow.left << " " << arrow.bottom << " " << arrow.right << " " << arrow.top;

  const auto a = OfType(content.layouts[0], EntityType::kViewport);
  ASSERT_EQ(a.size(), 1u);
  const auto* first = static_cast<const CViewport*>(a[0]);
  // At scale 0.1 the 10 unit high border shows 100 model units. With (50, 50) at the paper centre
  // (5, 5), ten units further along x must land at (6, 5).
  EXPECT_NEAR(first->GetScale(), 0.1, 1e-12);
  ExpectNearPoint(first->GetBorderRect().BottomLeft(), CFPoint(0, 0));
  ExpectNearPoint(first->GetBorderRect().TopRight(), CFPoint(10, 10));
  ExpectNearPoint(first->ModelToPaperPoint(CFPoint(50, 50)), CFPoint(5, 5));
  ExpectNearPoint(first->ModelToPaperPoint(CFPoint(60, 50)), CFPoint(6, 5));
  EXPECT_FALSE(first->ShowsLayer(LayerNumber(layers, "NOTES"))) << "the frozen layer is hidden in the viewport";
  EXPECT_TRUE(first->ShowsLayer(LayerNumber(layers, "WALLS")));

  const CDrawObjectArray& sheetB = content.layouts[1];
  const auto b = OfType(sheetB, EntityType::kViewport);
  ASSERT_EQ(b.size(), 1u);
  const auto* second = static_cast<const CViewport*>(b[0]);
  // The angle comes back in radians: 30 degrees is kPi / 6.
  EXPECT_NEAR(second->GetViewAngle(), kPi / 6.0, 1e-12);
  EXPECT_NEAR(second->GetScale(), 0.5, 1e-12);
  // The view centre (10, 20) is in the turned view's own frame: the model
  // point it names lies turned back by 30 degrees about the target (0, 0).
  const double c = std::cos(kPi / 6.0), s = std::sin(kPi / 6.0);
  // In numbers, c is 0.866 and s is 0.5, so shown is about (18.66, 12.32). Turning that forward by
  // 30 degrees gives (10, 20) again, the view centre, which belongs at the viewport's centre (20,
  // 10).
  const CFPoint shown(10 * c + 20 * s, -10 * s + 20 * c);
  ExpectNearPoint(second->ModelToPaperPoint(shown), CFPoint(20, 10));
  // One model unit along model x goes half a unit along the turned paper direction.
  ExpectNearPoint(second->ModelToPaperPoint(shown + CFPoint(1, 0)), CFPoint(20 + 0.5 * c, 10 + 0.5 * s));
  EXPECT_EQ(OfType(sheetB, EntityType::kTextLine).size(), 1u);
  // The angle survives, as checked above, yet the import still mentions the turned viewport in its
  // report.
  EXPECT_TRUE(content.report.contains(QStringLiteral("A Twist Angled Viewport was converted")))
      << content.report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfPeerLayouts,
                         ::testing::Values(PeerFormat{"R2000", "ascii"}, PeerFormat{"R2010", "binary"},
                                           PeerFormat{"R2018", "ascii"}),
                         [](const auto& info) {
                           // Yields names such as R2010_binary. GoogleTest accepts letters, digits
                           // and underscores here, and the names must be unique within the suite.
                           return std::string(info.param.version) + "_" + info.param.format;
                         });

// ---- Our layouts, out and back

struct Written {
  // The version and the binary flag go into the export options, while the extension goes into the
  // file name and so selects DXF or DWG. Cases that leave the extension out write DXF.
  const char* version;
  bool binary;
  const char* extension = "dxf";
};

// Two layout tabs: a plain viewport hiding the notes layer and a line; a
// viewport turned by 30 degrees, and one with a polyline border, one side
// bulged, that is not shown.
struct Sheets {
  // The arrays first and second own the objects, while layouts holds bare pointers into them in
  // the form the exporter takes. A Sheets object must therefore outlive every call that uses its
  // layouts.
  Sheets() {
    auto plain = std::make_unique<CViewport>();
    // The border is 10 by 8 with its centre at (6, 5). At scale 0.25 it shows 40 by 32 model
    // units, numbers the peer test below relies on.
    plain->SetBorderRect(CFPoint(1, 1), CFPoint(11, 9));
    plain->SetScale(0.25);
    plain->SetViewCenter(CFPoint(40.5, -12.25));
    // The hidden layer is given as its number in text form, here "6". The round trip expects it to
    // come back hiding the layer named NOTES, whatever number that has by then.
    plain->AddLayerName(QString::number(kNotesLayer));
    first.Add(std::move(plain));
    first.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(12, 0)));
    auto turned = std::make_unique<CViewport>();
    turned->SetBorderRect(CFPoint(2, 3), CFPoint(8, 7));
    turned->SetScale(2.0);
    turned->SetViewAngle(kPi / 6.0);
    turned->SetViewCenter(CFPoint(3.5, 1.75));
    second.Add(std::move(turned));
    auto shaped = std::make_unique<CViewport>();
    // A bulge belongs to the side that starts at its vertex, so the 0.5 curves the side from (30,
    // 0) to (30, 8); the other three are straight.
    shaped->SetPolylineBorder({{CFPoint(20, 0), 0.0}, {CFPoint(30, 0), 0.5}, {CFPoint(30, 8), 0.0}, {CFPoint(20, 8), 0.0}});
    shaped->SetBorderKind(CViewport::kPolylineBorder);
    // This is the box of the four corner points. The curved side is not counted in it.
    shaped->SetBorderRect(CFPoint(20, 0), CFPoint(30, 8));
    // The hidden border is what makes the exported outline go to a layer that is switched off, as
    // the round trip checks at its end.
    shaped->ShowBorder(false);
    shaped->SetScale(0.1);
    shaped->SetViewCenter(CFPoint(-5, 7));
    second.Add(std::move(shaped));
    // Must come last: Pointers copies what the arrays hold at this moment, so an object added
    // later would be missing from the layout.
    layouts = {{QStringLiteral("Plan"), Pointers(first)}, {QStringLiteral("Detail 1"), Pointers(second)}};
  }
  // Left empty here. A test that wants something in model space adds it itself.
  CDrawObjectArray model;
  CDrawObjectArray first;
  CDrawObjectArray second;
  std::vector<DWGExportLayout> layouts;
};

// Compares the border rectangle, scale, angle and view centre. Border kind, outline and hidden
// layers are not covered, so callers check those where they matter.
void ExpectSameViewport(const CViewport& back, const CViewport& sent, const char* what) {
  ExpectNearPoint(back.GetBorderRect().BottomLeft(), sent.GetBorderRect().BottomLeft(), 1e-9, what);
  ExpectNearPoint(back.GetBorderRect().TopRight(), sent.GetBorderRect().TopRight(), 1e-9, what);
  EXPECT_NEAR(back.GetScale(), sent.GetScale(), 1e-9) << what;
  EXPECT_NEAR(back.GetViewAngle(), sent.GetViewAngle(), 1e-9) << what;
  ExpectNearPoint(back.GetViewCenter(), sent.GetViewCenter(), 1e-9, what);
}

class DxfLayoutsRoundTrip : public ::testing::TestWithParam<Written> {};

// Writes the two tabs, reads the file back and compares with the objects sent. An R12 DXF takes a
// separate path that ends early, because a single paper space comes back from it.
TEST_P(DxfLayoutsRoundTrip, LayoutTabsAndViewportsComeBack) {
  Environment env;
  Sheets sheets;
  // This is the one model object. Finding exactly one after import shows that nothing from the
  // layouts ended up in model space.
  sheets.model.Add(std::make_unique<CLine>(CFPoint(30, -20), CFPoint(50, -5)));
  const QString path = env.folder.filePath(QStringLiteral("sheets.") + QLatin1String(GetParam().extension));
  DWGExportOptions options;
  options.version = QLatin1String(GetParam().version);
  options.binary = GetParam().binary;
  QString report;
  ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), Pointers(sheets.model), options, report,
                           nullptr, &sheets.layouts));
  // R12's one paper space holds the first tab; the report names the other.
  // A DWG asked for as R12 is written as R2000, with every tab.
  const bool onePaperSpace =
      std::string(GetParam().version) == "R12" && std::string(GetParam().extension) == "dxf";
  // Tested for equality, so the message must be there for an R12 DXF and must be absent in all the
  // other cases, where no tab is left behind.
  EXPECT_EQ(report.contains(QLatin1String("were not written")), onePaperSpace) << report.toStdString();
  EXPECT_EQ(report.contains(QLatin1String("Layout \"Detail 1\" (R12 has one paper space)")), onePaperSpace);
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = env.Import(path, content, layers);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_EQ(content.objects.GetSize(), 1);
  // The tab's own name, Plan, does not survive R12: it comes back as Layout1, although its
  // contents are complete.
  if (onePaperSpace) {
    // One paper space: the first tab's objects, its viewport with the view
    // R12 keeps in extended data.
    ASSERT_EQ(content.layoutNames, QStringList{QStringLiteral("Layout1")});
    // The viewport and the line of the first tab, with no extra object standing for the paper
    // space itself.
    EXPECT_EQ(content.layouts[0].GetSize(), 2);
    EXPECT_EQ(OfType(content.layouts[0], EntityType::kLine).size(), 1u);
    const auto viewports = OfType(content.layouts[0], EntityType::kViewport);
    ASSERT_EQ(viewports.size(), 1u);
    const auto* back = static_cast<const CViewport*>(viewports[0]);
    ExpectSameViewport(*back, *static_cast<const CViewport*>(sheets.first[0]), "plain");
    EXPECT_FALSE(back->ShowsLayer(LayerNumber(layers, "NOTES")));
    EXPECT_TRUE(back->ShowsLayer(LayerNumber(layers, "WALLS")));
    // The checks that follow expect both tabs under their own names.
    return;
  }
  ASSERT_EQ(content.layoutNames, (QStringList{QStringLiteral("Plan"), QStringLiteral("Detail 1")}));
  const auto plain = OfType(content.layouts[0], EntityType::kViewport);
  ASSERT_EQ(plain.size(), 1u);
  ExpectSameViewport(*static_cast<const CViewport*>(plain[0]), *static_cast<const CViewport*>(sheets.first[0]),
                     "plain");
  const auto* back = static_cast<const CViewport*>(plain[0]);
  EXPECT_FALSE(back->ShowsLayer(LayerNumber(layers, "NOTES")));
  EXPECT_TRUE(back->ShowsLayer(LayerNumber(layers, "WALLS")));
  EXPECT_EQ(OfType(content.layouts[0], EntityType::kLine).size(), 1u);
  const auto second = OfType(content.layouts[1], EntityType::kViewport);
  // The viewports come back in the order they were added, so index 0 is the turned one and index 1
  // the shaped one.
  ASSERT_EQ(second.size(), 2u);
  const auto* turned = static_cast<const CViewport*>(second[0]);
  ExpectSameViewport(*turned, *static_cast<const CViewport*>(sheets.second[0]), "turned");
  EXPECT_EQ(turned->GetBorderKind(), CViewport::kRectangleBorder) << "a turned view keeps its upright border";
  // The shaped viewport is clipped by its outline, which comes back as its border.
  const auto* shaped = static_cast<const CViewport*>(second[1]);
  const auto* sent = static_cast<const CViewport*>(sheets.second[1]);
  ExpectSameViewport(*shaped, *sent, "shaped");
  ASSERT_EQ(shaped->GetBorderKind(), CViewport::kPolylineBorder);
  // The sizes must agree before the loop below uses one index for both outlines.
  ASSERT_EQ(shaped->GetPolylineBorder().size(), sent->GetPolylineBorder().size());
  for (size_t i = 0; i < sent->GetPolylineBorder().size(); ++i) {
    ExpectNearPoint(shaped->GetPolylineBorder()[i].point, sent->GetPolylineBorder()[i].point, 1e-9, "shaped");
    EXPECT_NEAR(shaped->GetPolylineBorder()[i].bulge, sent->GetPolylineBorder()[i].bulge, 1e-12);
  }
  // The outline itself, on the layer of hidden viewport borders, which is off.
  const auto outline = OfType(content.layouts[1], EntityType::kComplexCurve);
  // One outline for two viewports: the turned one has a plain rectangular border and brings no
  // separate curve.
  ASSERT_EQ(outline.size(), 1u);
  QString layerName;
  layers.GetLayerName(outline[0]->GetLayer(), layerName);
  EXPECT_EQ(layerName, QStringLiteral("_VPBorderOFF"));
  // The border stays hidden through its layer's state; the curve itself is an object in the
  // layout.
  EXPECT_FALSE(layers.IsDisplayed(outline[0]->GetLayer()));
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfLayoutsRoundTrip,
                         ::testing::Values(Written{"R12", false}, Written{"R2000", false}, Written{"R2000", true},
                                           Written{"R2010", false}, Written{"R2018", true},
                                           Written{"R12", false, "dwg"}, Written{"R2000", false, "dwg"},
                                           Written{"R2018", false, "dwg"}),
                         [](const auto& info) {
                           // The extension is looked at before the binary flag, so the R2000 cases
                           // become R2000_ascii, R2000_binary and R2000_dwg. Without the suffix
                           // they would share a name, which GoogleTest refuses.
                           return std::string(info.param.version) + "_" +
                                  (std::string(info.param.extension) == "dwg" ? "dwg"
                                   : info.param.binary                        ? "binary"
                                                                              : "ascii");
                         });

TEST(DxfLayoutNames, TabNamesBecomeLayoutNamesOtherProgramsAccept) {
  struct Case {
    const char* name;
    const char* written;
  };
  // In order: each name written joins the names the next must differ from.
  const Case cases[] = {{"Plan", "Plan"},       {"Site: A/B", "Site_ A_B"}, {"Model", "Model (2)"},
                        {"plan", "plan (2)"},   {"  ", "Layout"},           {"Layout", "Layout (2)"}};
  // Model is taken from the start, so a tab of that name becomes "Model (2)". The list is shared
  // by all the cases: "plan" gets its number because "Plan" went before, which also shows that
  // case is ignored, and "Layout" because the blank name took it first.
  QStringList used{QStringLiteral("Model")};
  for (const Case& c : cases)
    EXPECT_EQ(MakeDWGLayoutName(QLatin1String(c.name), used), QLatin1String(c.written)) << c.name;
}

// Our reader could repeat a mistake of our writer and still agree with it. Here the other library
// reads the file and prints what it found, and the test compares the text.
TEST(DxfLayoutsPeer, ThePeerReadsOurLayoutsAndViewports) {
  SKIP_WITHOUT_PEER();
  Environment env;
  Sheets sheets;
  const QString path = env.folder.filePath(QStringLiteral("ours.dxf"));
  DWGExportOptions options;
  options.version = QStringLiteral("R2010");
  QString report;
  ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), Pointers(sheets.model), options, report,
                           nullptr, &sheets.layouts));
  QString output;
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_layouts.py"), {QStringLiteral("read"), path}, output), 0)
      << output.toStdString();
  // The plain viewport: centre (6, 5), 10 by 8, the model centre as target,
  // 8 / 0.25 model units high, the notes frozen.
  EXPECT_TRUE(output.contains(QStringLiteral("layout: Plan 1\n"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("layout: Detail 1 2\n"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("viewport: Plan 6 5 10 8 0 0 40.5 -12.25 32 0 2 NOTES\n")))
      << output.toStdString();
  // The turned viewport has its centre at (5, 5), is 6 by 4, shows 4 / 2.0 = 2 model units in
  // height and is turned 30 degrees. The numbers between the two pieces are left unchecked, and
  // the blank before the line end is an empty list of frozen layers.
  EXPECT_TRUE(output.contains(QStringLiteral("viewport: Detail 1 5 5 6 4 0 0 ")) &&
              output.contains(QStringLiteral(" 2 30 2 \n")))
      << output.toStdString();
}

// Goes through the application's save and load instead of the converters, so it also covers the
// way from a document's tabs to layouts and back to tabs.
TEST(DxfLayoutsDocument, ADrawingsLayoutTabsAreSavedAndLoadedAsLayouts) {
  Environment env;
  CConfiguration& config = *GetConfiguration();
  const int showReport = config.WarningShowDWGReport;
  config.WarningShowDWGReport = 0;
  // The configuration outlives this test, so the old value must return. The guard does that even
  // when an ASSERT leaves the function early.
  const auto restore = qScopeGuard([&] { config.WarningShowDWGReport = showReport; });
  const QString path = env.folder.filePath(QStringLiteral("tabs.dxf"));
  {
    // The saving document lives in its own block and is destroyed before loading starts. What is
    // found later must have come from the file.
    CVantroDoc doc;
    env.context.SetCurrentDocument(&doc);
    CDrawObjectArray sheet;
    auto viewport = std::make_unique<CViewport>();
    viewport->SetBorderRect(CFPoint(0, 0), CFPoint(8, 6));
    viewport->SetScale(0.5);
    viewport->SetViewCenter(CFPoint(3, 4));
    sheet.Add(std::move(viewport));
    doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), sheet, false);
    ASSERT_TRUE(SaveForeignDrawing(doc, path, false));
    // The context keeps a bare pointer, so it is cleared while doc still exists.
    env.context.SetCurrentDocument(nullptr);
  }
  CVantroDoc doc;
  env.context.SetCurrentDocument(&doc);
  // Declared after doc and therefore run before doc is destroyed, also when one of the ASSERTs
  // below returns early.
  const auto forget = qScopeGuard([&] { env.context.SetCurrentDocument(nullptr); });
  ASSERT_TRUE(LoadForeignDrawing(doc, path));
  const std::vector<int> tabs = doc.GetLayoutTabs();
  ASSERT_EQ(tabs.size(), 1u);
  const CTabSettings& tab = doc.GetDrawingTabs().GetTabRecord(tabs[0], true);
  EXPECT_EQ(tab.subName, QStringLiteral("Sheet"));
  ASSERT_EQ(tab.Objects().GetSize(), 1);
  // These objects were not filtered by type code, so the cast is checked, and a wrong type ends
  // the test before back is used.
  const auto* back = dynamic_cast<const CViewport*>(tab.Objects()[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(back->GetScale(), 0.5, 1e-12);
  ExpectNearPoint(back->GetViewCenter(), CFPoint(3, 4));
  // A loaded object must belong to the document it was loaded into, not just sit in its tab.
  EXPECT_EQ(back->GetDocument(), static_cast<DrawObjectDocument*>(&doc));
}

// ---- Block clips

// An insert of block B (base point (2, 3), one line) at (100, 50) whose
// spatial filter has the given boundary, flag and clip transform offset.
QByteArray ClippedInsert(const std::vector<CFPoint>& boundary, int declared, bool enabled, double clipShiftX) {
  // The declared point count is separate from the boundary so that a test can make the two
  // disagree. The rest of the file is the same for all callers.
  QByteArray dxf;
  // A DXF group is two lines, the code and then the value.
  const auto tag = [&dxf](int code, const QByteArray& value) {
    dxf += QByteArray::number(code) + '\n' + value + '\n';
  };
  // Seventeen significant digits bring a double back exactly, so the tests can compare to 1e-12.
  const auto real = [&tag](int code, double value) { tag(code, QByteArray::number(value, 'g', 17)); };
  tag(0, "SECTION"), tag(2, "BLOCKS");
  tag(0, "BLOCK"), tag(2, "B"), real(10, 2), real(20, 3), tag(70, "0");
  tag(0, "LINE"), tag(8, "0"), real(10, 2), real(20, 3), real(11, 12), real(21, 9);
  tag(0, "ENDBLK");
  tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "ENTITIES");
  // The filter is found by following handles: the insert names dictionary A1, its ACAD_FILTER
  // entry names A2, and the SPATIAL entry there names the filter A3. The 360 groups lead down and
  // the 330 groups back to the owner; a broken link would leave the insert without its clip.
  tag(0, "INSERT"), tag(5, "20"), tag(102, "{ACAD_XDICTIONARY"), tag(360, "A1"), tag(102, "}"), tag(8, "0");
  tag(2, "B"), real(10, 100), real(20, 50);
  tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "OBJECTS");
  tag(0, "DICTIONARY"), tag(5, "A1"), tag(330, "20"), tag(100, "AcDbDictionary"), tag(3, "ACAD_FILTER"),
      tag(360, "A2");
  tag(0, "DICTIONARY"), tag(5, "A2"), tag(330, "A1"), tag(100, "AcDbDictionary"), tag(3, "SPATIAL"), tag(360, "A3");
  tag(0, "SPATIAL_FILTER"), tag(5, "A3"), tag(330, "A2"), tag(100, "AcDbFilter"), tag(100, "AcDbSpatialFilter");
  tag(70, QByteArray::number(declared));
  for (const CFPoint& p : boundary)
    real(10, p.x), real(20, p.y);
  real(210, 0), real(220, 0), real(230, 1), real(11, 0), real(21, 0), real(31, 0);
  // The front clip is switched on, so its distance 7.5 comes as one more group 40 ahead of the
  // matrices. A reader that took the first 40 as a matrix element would shift all the numbers by
  // one. The back clip is off and has no distance.
  tag(71, enabled ? "1" : "0"), tag(72, "1"), real(40, 7.5), tag(73, "0");
  // World to block: back by the insertion point, on by the base point.
  for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, -98.0, -47.0, 0.0})
    real(40, v);
  // Both matrices are twelve numbers with the offset in the last three. In the one above, -98 is 2
  // - 100 and -47 is 3 - 50; this one moves world x by clipShiftX into the space the boundary is
  // given in.
  for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, clipShiftX, 0.0, 0.0})
    real(40, v);
  tag(0, "ENDSEC");
  tag(0, "EOF");
  return dxf;
}

// The box is measured from the block's base point. World corner (100, 50) goes to (2, 3) in the
// block, which is the base point, hence (0, 0); (104, 53) goes to (6, 6), hence (4, 3).
TEST(DxfBlockClip, ARectangularClipBecomesTheClipBoxInDefinitionCoordinates) {
  struct Case {
    const char* name;
    std::vector<CFPoint> boundary;
    bool enabled;
    double clipShiftX;
    std::vector<CFPoint> box;  // empty: no clip
  };
  const std::vector<CFPoint> corners = {{100, 50}, {104, 53}};
  // With a shift of 10 the boundary is moved back first, so x from 100 to 104 means world 90 to 94
  // and gives a box from -10 to -6. Four points must follow the sides of an upright rectangle: the
  // same corners in crossing order give no box, nor does a rectangle with an extra point on one
  // side.
  const Case cases[] = {
      {"two corners in world coordinates", corners, true, 0.0, {{0, 0}, {4, 3}}},
      {"corners given the other way round", {{104, 53}, {100, 50}}, true, 0.0, {{0, 0}, {4, 3}}},
      {"corners in a shifted clip space", {{110, 50}, {114, 53}}, true, 10.0, {{0, 0}, {4, 3}}},
      {"a disabled clip", corners, false, 0.0, {}},
      {"a polygonal clip", {{100, 50}, {104, 50}, {102, 53}}, true, 0.0, {}},
      {"an upright rectangle as four points", {{100, 50}, {100, 53}, {104, 53}, {104, 50}}, true, 0.0,
       {{0, 0}, {4, 3}}},
      {"an upright rectangle closed by its first point", {{104, 53}, {100, 53}, {100, 50}, {104, 50}, {104, 53}},
       true, 10.0, {{-10, 0}, {-6, 3}}},
      {"a turned square", {{102, 50}, {104, 52}, {102, 54}, {100, 52}}, true, 0.0, {}},
      {"the corners of a box crossing over", {{100, 50}, {104, 53}, {104, 50}, {100, 53}}, true, 0.0, {}},
      {"a rectangle with a fifth point on a side", {{100, 50}, {100, 53}, {104, 53}, {104, 50}, {102, 50}}, true,
       0.0, {}},
  };
  const QString dropped = QStringLiteral("A Block Reference was converted without its polygonal clip\r\n");
  for (const Case& c : cases) {
    Environment env;
    const QString path = env.folder.filePath(QStringLiteral("clip.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ClippedInsert(c.boundary, int(c.boundary.size()), c.enabled, c.clipShiftX));
    // Closing writes out the buffered data before the import opens the same path.
    file.close();
    CLayerTable layers;
    ForeignDrawingContent content;
    const FileResult result = env.Import(path, content, layers);
    ASSERT_TRUE(result) << c.name << ": " << result.ErrorText().toStdString();
    const auto placements = OfType(content.objects, EntityType::kComponentPlacement);
    ASSERT_EQ(placements.size(), 1u) << c.name;
    const std::vector<CFPoint>& box = static_cast<const CComponentPlace*>(placements[0])->GetClipBox();
    // For the cases without a clip this is the whole check, as both lists must be empty and the
    // loop does nothing.
    ASSERT_EQ(box.size(), c.box.size()) << c.name;
    for (size_t i = 0; i < box.size(); ++i)
      ExpectNearPoint(box[i], c.box[i], 1e-12, c.name);
    // Only a polygon that could not be held is reported.
    const bool polygonDropped = c.enabled && c.boundary.size() > 2 && c.box.empty();
    // The turned square is enabled, has four points and gets no box, so the message is due. The
    // disabled clip also gets no box, but nothing was lost that the drawing showed, so the report
    // must stay silent.
    EXPECT_EQ(content.report.contains(dropped), polygonDropped) << c.name << "\n" << content.report.toStdString();
  }
}

// Two points follow a count of 200000000. The import has to fail with a message naming the count,
// and the content must stay empty rather than hold the part read before the error.
TEST(DxfBlockClip, AFilterWhoseCountDisagreesRefusesTheFile) {
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("damaged.dxf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ClippedInsert({{100, 50}, {104, 53}}, 200000000, true, 0.0));
  file.close();
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult result = env.Import(path, content, layers);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.ErrorText().contains(QStringLiteral("SPATIAL_FILTER says it has 200000000 boundary points")))
      << result.ErrorText().toStdString();
  EXPECT_TRUE(content.objects.IsEmpty());
}

// ---- Placements of definitions that are dropped

// Paper-space references to an empty block and to "AVE_RENDER" go with their
// definitions, in the layouts as in the model; a layout left empty is no tab.
TEST(DxfDroppedDefinitions, TheirPlacementsLeaveTheLayoutsToo) {
  QByteArray dxf;
  const auto tag = [&dxf](int code, const QByteArray& value) {
    dxf += QByteArray::number(code) + '\n' + value + '\n';
  };
  // Group 67 with value 1 puts the insert in paper space; without the group it belongs to the
  // model.
  const auto insert = [&tag](const QByteArray& block, bool paper) {
    tag(0, "INSERT"), tag(8, "0");
    if (paper)
      tag(67, "1");
    tag(2, block), tag(10, "1"), tag(20, "1"), tag(30, "0");
  };
  tag(0, "SECTION"), tag(2, "BLOCKS");
  tag(0, "BLOCK"), tag(8, "0"), tag(2, "EMPTY"), tag(70, "0"), tag(10, "0"), tag(20, "0"), tag(30, "0");
  tag(0, "ENDBLK");
  // This block has a line in it, so it is its name that gets it dropped and not a lack of contents
  // as with EMPTY.
  tag(0, "BLOCK"), tag(8, "0"), tag(2, "AVE_RENDER"), tag(70, "0"), tag(10, "0"), tag(20, "0"), tag(30, "0");
  tag(0, "LINE"), tag(8, "0"), tag(10, "0"), tag(20, "0"), tag(30, "0"), tag(11, "1"), tag(21, "1"), tag(31, "0");
  tag(0, "ENDBLK");
  tag(0, "BLOCK"), tag(8, "0"), tag(2, "KEPT"), tag(70, "0"), tag(10, "0"), tag(20, "0"), tag(30, "0");
  tag(0, "LINE"), tag(8, "0"), tag(10, "0"), tag(20, "0"), tag(30, "0"), tag(11, "1"), tag(21, "1"), tag(31, "0");
  tag(0, "ENDBLK");
  tag(0, "ENDSEC");
  tag(0, "SECTION"), tag(2, "ENTITIES");
  // Three placements on paper and two in the model; of these, one on each side refers to the block
  // that stays.
  insert("EMPTY", true), insert("AVE_RENDER", true), insert("KEPT", true);
  insert("EMPTY", false), insert("KEPT", false);
  tag(0, "ENDSEC");
  tag(0, "EOF");
  struct Case {
    const char* name;
    bool keptOnPaper;
  };
  for (const Case& c : {Case{"a layout keeping one placement", true}, Case{"a layout left empty", false}}) {
    Environment env;
    // Works on a copy, since dxf is needed unchanged for the other case.
    QByteArray file = dxf;
    // Removing the 67 group moves the paper placement of KEPT into the model, so paper space is
    // left with dropped references alone. The searched text must match the group order that insert
    // writes; otherwise nothing is replaced and the case tests the wrong file.
    if (!c.keptOnPaper)
      file.replace("INSERT\n8\n0\n67\n1\n2\nKEPT\n", "INSERT\n8\n0\n2\nKEPT\n");
    const QString path = env.folder.filePath(QStringLiteral("dropped.dxf"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    CLayerTable layers;
    ForeignDrawingContent content;
    const FileResult result = env.Import(path, content, layers);
    ASSERT_TRUE(result) << c.name << ": " << result.ErrorText().toStdString();
    ASSERT_EQ(content.definitions.GetSize(), 1) << c.name;
    const auto names = [](const CDrawObjectArray& objects) {
      QStringList placed;
      for (const CDrawObject* object : OfType(objects, EntityType::kComponentPlacement))
        placed.append(static_cast<const CComponentPlace*>(object)->GetName());
      return placed;
    };
    // One name per placement, so this checks the number as well: one KEPT in the model, or two
    // when the paper one has been moved there.
    EXPECT_EQ(names(content.objects), QStringList(c.keptOnPaper ? 1 : 2, QStringLiteral("KEPT"))) << c.name;
    // A layout that is removed must lose its name too, or the later names would point to the wrong
    // layouts.
    ASSERT_EQ(content.layouts.size(), size_t(content.layoutNames.size())) << c.name;
    if (c.keptOnPaper) {
      ASSERT_EQ(content.layoutNames, QStringList{QStringLiteral("Layout1")}) << c.name;
      EXPECT_EQ(names(content.layouts[0]), QStringList{QStringLiteral("KEPT")}) << c.name;
      EXPECT_EQ(content.layouts[0].GetSize(), 1) << c.name;
    } else {
      EXPECT_TRUE(content.layoutNames.isEmpty()) << c.name;
    }
  }
}

// ---- Leaders

std::unique_ptr<CLeader> Leader() {
  // Three vertices starting at (1, 1), and a text. The leader tests below repeat these numbers in
  // their expectations.
  auto leader = std::make_unique<CLeader>();
  for (const CFPoint& v : {CFPoint(1, 1), CFPoint(4, 5), CFPoint(6, 5)})
    leader->AddVertex(v);
  leader->SetText(QStringLiteral("NOTE"));
  return leader;
}

// Looks at the database the export builds, before any file is written. A leader stays one entity
// unless exploding is asked for or the version is R12; in both of those cases no leader entity may
// be left.
TEST(DxfLeaders, LeadersGoOutAsLeadersUnlessExplodedOrR12) {
  struct Case {
    const char* version;
    bool explode;
    int leaders;
  };
  const Case cases[] = {{"R2000", false, 1}, {"R2018", false, 1}, {"R2000", true, 0}, {"R12", false, 0}};
  for (const Case& c : cases) {
    Environment env;
    CDrawObjectArray model;
    model.Add(Leader());
    dxf::Database db;
    DWGExportOptions options;
    options.version = QLatin1String(c.version);
    options.explodeDimensions = c.explode;
    DWGExportContext context(db, env.layers, env.context.Linetypes(), options, QStringLiteral("x.dxf"));
    BuildDWGDatabase(context, model);
    // Looking up a kind that never occurred gives 0, so the comparison with zero leaders below
    // needs no special case.
    std::map<dxf::EntityKind, int> kinds;
    for (const dxf::Entity& entity : db.entities)
      ++kinds[entity.kind];
    const std::string name = std::string(c.version) + (c.explode ? " exploded" : "");
    EXPECT_EQ(kinds[dxf::EntityKind::kLeader], c.leaders) << name;
    EXPECT_GE(kinds[dxf::EntityKind::kText], 1) << name << ": the text goes out either way";
    // These cases have no leader entity, so the search below would return end(), which must not be
    // dereferenced.
    if (c.leaders == 0)
      continue;
    const dxf::Entity& leader =
        *std::find_if(db.entities.begin(), db.entities.end(),
                      [](const dxf::Entity& e) { return e.kind == dxf::EntityKind::kLeader; });
    ASSERT_EQ(leader.vertices.size(), 3u) << name;
    EXPECT_EQ(leader.vertices[0].point.x, 1.0);
    EXPECT_EQ(leader.vertices[1].point.y, 5.0);
    // The leader refers to its style by name, so the export must also have put a style of that
    // name in the same database.
    EXPECT_NE(db.FindDimStyle(leader.style), nullptr) << name << ": the arrow comes from its style";
  }
}

TEST(DxfLeaders, ThePeerReadsOurLeader) {
  SKIP_WITHOUT_PEER();
  Environment env;
  CDrawObjectArray model;
  model.Add(Leader());
  const QString path = env.folder.filePath(QStringLiteral("leader.dxf"));
  DWGExportOptions options;
  options.version = QStringLiteral("R2010");
  options.explodeDimensions = false;
  QString report;
  ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), model, options, report));
  QString output;
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_layouts.py"), {QStringLiteral("read"), path}, output), 0)
      << output.toStdString();
  // The blank after 4,5 ends the second vertex, so a longer number there would not match. The
  // third vertex is not compared.
  EXPECT_TRUE(output.contains(QStringLiteral("leader: Model DimStyle1 1 1,1 4,5 ")))
      << output.toStdString();
}

// The opposite direction, from a database filled by hand, so no file or peer is needed. Arrow
// blocks end up as a fill, a single line or nothing, depending on the style and the leader's flag.
TEST(DxfLeaders, ALeaderComesInWithTheArrowheadItsStyleGives) {
  struct Case {
    const char* name;
    int arrowFlag;
    const char* arrowBlock;
    int fills;
    int lines;  // beside the path
  };
  const Case cases[] = {
      {"the default closed filled arrow", 1, "", 1, 0},
      {"an arrow block we draw as the closed filled one", 1, "_DOT", 1, 0},
      {"no arrowhead asked for", 0, "", 0, 0},
      {"an oblique stroke", 1, "_OBLIQUE", 0, 1},
      {"the style's leader arrow is none", 1, "_NONE", 0, 0},
  };
  for (const Case& c : cases) {
    Environment env;
    dxf::Database db;
    // The reference stays valid because nothing more is added to dimStyles; the same holds for the
    // leader in entities below.
    dxf::DimStyleRecord& style = db.dimStyles.emplace_back();
    style.name = QStringLiteral("NOTES");
    style.arrowSize = 0.5;
    style.scale = 2.0;
    style.leaderArrowBlock = QLatin1String(c.arrowBlock);
    dxf::Entity& leader = db.entities.emplace_back();
    leader.kind = dxf::EntityKind::kLeader;
    leader.type = QStringLiteral("LEADER");
    leader.style = style.name;
    leader.flags = c.arrowFlag;
    // The first segment runs from (10, 10) to (13, 14), a 3-4-5 triangle, so its direction is
    // exactly (0.6, 0.8) and the arrow's corners can be worked out by hand.
    leader.vertices = {{{10, 10, 0}}, {{13, 14, 0}}, {{16, 14, 0}}};
    CLayerTable layers;
    DWGImportContext context(db, layers, env.context.Linetypes(), DWGImportOptions(), QStringLiteral("x.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(context, content);
    const auto fills = OfType(content.objects, EntityType::kFill);
    EXPECT_EQ(int(fills.size()), c.fills) << c.name;
    // The leader's path is not counted here, as it does not arrive as a plain line. The one line
    // expected is the oblique stroke.
    EXPECT_EQ(int(OfType(content.objects, EntityType::kLine).size()), c.lines) << c.name;
    if (fills.size() == 1) {
      // One unit long (0.5 times 2) back from the tip along the first segment.
      const CFRect box = fills[0]->Extents();
      EXPECT_NEAR(box.left, 10.0, 1e-9) << c.name;
      EXPECT_NEAR(box.bottom, 10.0, 1e-9) << c.name;
      // The arrow's base is centred at (10.6, 10.8) and is a third as wide as the arrow is long.
      // Half of that, 1/6, along the perpendicular (0.8, -0.6) adds 4/30 in x, so the right edge
      // is near 10.733. Both base corners lie right of and above the tip, which is why left and
      // bottom are the tip itself.
      EXPECT_NEAR(box.right, 10.0 + 0.6 + 4.0 / 30.0, 1e-9) << c.name;
    }
  }
}

}  // namespace dxf_layouts_test
