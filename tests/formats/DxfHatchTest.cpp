// The hatch import: the reader's boundary paths, the paths as our lines,
// arcs, circles and chains, solid and pattern hatches, and damaged hatch
// data refused.
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGHatchConversion.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dxf_hatch_test {

// Each pair becomes two lines, the group code and then its value, which is the text form of DXF.
// Values go in as they are, so one holding a line break would shift every pair after it.
std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// A file of one hatch entity made of the given tags.
std::string HatchFile(std::initializer_list<std::pair<int, const char*>> tags) {
  // The given tags follow the layer tag directly, so they belong to the HATCH entity until the
  // next code 0. A code 0 among them would end the hatch early. There is no HEADER section, so
  // these files state no version.
  return Ascii({{0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}, {8, "0"}}) + Ascii(tags) +
         Ascii({{0, "ENDSEC"}, {0, "EOF"}});
}

// The view borrows the string's bytes for the length of the call. The size is passed along, so
// reading does not depend on a closing zero byte.
FileResult Read(const std::string& text, dxf::Database& db) {
  return dxf::ReadDxfData(QByteArrayView(text.data(), qsizetype(text.size())), db);
}

// Each test gets its own database, layers and context, but the pattern list is global to the
// process. The constructor therefore puts HTEST in and the destructor takes it out, leaving the
// list as other tests expect it.
class DxfHatchImport : public ::testing::Test {
protected:
  DxfHatchImport() {
    // The pattern list exists once the configuration globals do. They are created by the first
    // test that finds them absent and kept for the later ones.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    // A pattern line gives the angle, the origin and the offset to the next line. This one makes
    // lines at 45 degrees, 0.5 apart at scale 1, and the density checks below rest on that
    // spacing.
    CHatchPattern pattern(QStringLiteral("HTEST"));
    ParsePatLine(pattern, QStringLiteral("45, 0,0, 0,0.5"));
    // Any HTEST already in the list goes first, so the name cannot end up there twice.
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  ~DxfHatchImport() override { GetHatchPatterns()->RemoveByName(QStringLiteral("HTEST")); }

  // The objects of the loops of one hatch, and their counts per loop.
  int Loops(const dxf::Entity& hatch, CDrawObjectArray& objects, std::vector<int>& sizes) {
    // The result and sizes count different things. The result counts the hatch's paths, while
    // sizes gets an entry for a path that gave objects, so six paths can return 6 with four sizes.
    DWGImportContext importContext(m_db, m_layers, m_context.Linetypes(), DWGImportOptions(), QString());
    return ConvertDWGHatchLoops(importContext, hatch, objects, sizes);
  }
  // The hatches converted in one import; the patterns it missed in missing.
  CDrawObjectArray Convert(const std::vector<dxf::Entity>& hatches, QStringList* missing = nullptr,
                           CountedNames* invalid = nullptr) {
    // One import context serves all the hatches of the call, because the missing patterns and
    // invalid objects gather in it. With a context for each hatch, a pattern missing from two of
    // them could not be recognised as the same one.
    DWGImportContext importContext(m_db, m_layers, m_context.Linetypes(), DWGImportOptions(), QString());
    CDrawObjectArray out;
    for (const dxf::Entity& hatch : hatches)
      ConvertDWGHatch(importContext, hatch, out);
    // The lists are copied out here because the context holding them ends with this function.
    if (missing)
      *missing = importContext.hatchPatternsNotFound.names;
    if (invalid)
      *invalid = importContext.invalidObjects;
    return out;
  }

  // The scope refers to the context, so the context must be declared first: members are built in
  // this order and destroyed in reverse.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  dxf::Database m_db;
  CLayerTable m_layers;
};

// Flag 2 marks a polyline path. The corners run counterclockwise and the edge from (0, 10) back to
// (0, 0) is implied. Bulge i bends the edge that leaves vertex i, and an empty list leaves all
// four edges straight.
dxf::HatchLoop Square(std::vector<double> bulges) {
  dxf::HatchLoop loop;
  loop.flags = 2;
  loop.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  loop.bulges = std::move(bulges);
  return loop;
}

// Angles are in degrees, as the file stores them. For a clockwise edge they are the stored,
// mirrored angles and not the ones where the arc lies.
dxf::HatchEdge Arc(double x, double y, double r, double a0, double a1, bool ccw = true) {
  dxf::HatchEdge edge;
  edge.type = dxf::HatchEdge::kArc;
  edge.p0 = {x, y, 0};
  edge.radius = r;
  edge.startAngle = a0;
  edge.endAngle = a1;
  edge.counterClockwise = ccw;
  return edge;
}

TEST_F(DxfHatchImport, PolylinePathsTakeTheirBulgesOnlyWhenEveryVertexHasOne) {
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. Bulge 2 bends
  // the edge from (10, 10) to (0, 10) into a radius of 5 around (5, 10), reaching y = 15. With -1
  // it dips to y = 5 and the top stays at the side edges' 10.
  const struct {
    std::vector<double> bulges;
    int arcs;
    double top;  // of the loop's extents
  } cases[] = {
      {{0, 0, 1.0, 0}, 1, 15.0},      // the top edge a half circle outwards
      {{0, 0, -1.0, 0}, 1, 10.0},     // inwards
      {{0, 0, 1.0}, 0, 10.0},         // one bulge short: all lines
      {{}, 0, 10.0},
  };
  for (const auto& c : cases) {
    dxf::Entity hatch;
    hatch.loops = {Square(c.bulges)};
    CDrawObjectArray objects;
    std::vector<int> sizes;
    EXPECT_EQ(Loops(hatch, objects, sizes), 1);
    // One object for each edge, the implied closing edge included. The index 0 used below relies
    // on this.
    ASSERT_EQ(sizes, std::vector<int>{4});
    int arcs = 0;
    CFRect box = objects[0]->Extents();
    for (qsizetype i = 0; i < objects.GetSize(); ++i) {
      arcs += objects[i]->GetTypeCode() == EntityType::kArc;
      // Extending by the left top corner alone is enough, since just the box's top is compared
      // afterwards.
      box.ExtendTo(CFPoint(objects[i]->Extents().left, objects[i]->Extents().top));
    }
    EXPECT_EQ(arcs, c.arcs) << c.bulges.size();
    EXPECT_NEAR(box.top, c.top, 1e-9) << c.bulges.size();
  }
}

TEST_F(DxfHatchImport, EdgePathsBecomeLinesArcsCirclesAndChainsAndDerivedOrEmptyPathsNothing) {
  dxf::Entity hatch;
  dxf::HatchLoop halfDisc;
  dxf::HatchEdge line;
  line.p0 = {-5, 0, 0};
  line.p1 = {5, 0, 0};
  // The line runs from (-5, 0) to (5, 0) and the arc goes on from there over the top back to (-5,
  // 0), so the two close the path.
  halfDisc.edges = {line, Arc(0, 0, 5, 0, 180)};
  dxf::HatchLoop circle;
  circle.edges = {Arc(20, 0, 1, 0, 360)};
  dxf::HatchLoop nearlyCircle;  // its ends 0.00087 apart
  // At radius 1 the gap equals the missing angle in radians: 0.05 degrees is 0.00087 here and 0.1
  // degrees is 0.0017 in the next path. The two lie on either side of the tolerance that makes an
  // arc a full circle.
  nearlyCircle.edges = {Arc(30, 0, 1, 0, 359.95)};
  dxf::HatchLoop openArc;  // ends 0.0017 apart: an arc
  openArc.edges = {Arc(40, 0, 1, 0, 359.9)};
  dxf::HatchLoop derived;
  // The path holds a good line edge, so it is the flag and not a lack of geometry that leaves it
  // out.
  derived.flags = 4;
  derived.edges = {line};
  dxf::HatchLoop flatEllipse;  // no ellipse: nothing
  flatEllipse.edges.emplace_back().type = dxf::HatchEdge::kEllipse;
  hatch.loops = {halfDisc, circle, nearlyCircle, openArc, derived, flatEllipse};
  CDrawObjectArray objects;
  std::vector<int> sizes;
  // All six paths are counted, yet the derived one and the flat ellipse have no entry in sizes. An
  // index into sizes is therefore no index into the hatch's paths. The entries add up to the five
  // objects: 2 + 1 + 1 + 1.
  EXPECT_EQ(Loops(hatch, objects, sizes), 6);
  EXPECT_EQ(sizes, (std::vector<int>{2, 1, 1, 1}));
  ASSERT_EQ(objects.GetSize(), 5);
  const int kinds[] = {EntityType::kLine, EntityType::kArc, EntityType::kCircle, EntityType::kCircle,
                       EntityType::kArc};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(objects[i]->GetTypeCode(), kinds[i]) << i;
  EXPECT_NEAR(objects[1]->Extents().top, 5.0, 1e-9);
  EXPECT_NEAR(objects[2]->Extents().right, 21.0, 1e-9);
}

TEST_F(DxfHatchImport, ClockwiseArcEdgesLieWhereTheirMirroredAnglesSay) {
  // Stored as the peer writes the lower half circle drawn clockwise.
  dxf::Entity hatch;
  dxf::HatchLoop loop;
  // Negated, 360 and 180 become 0 and -180 degrees, and the clockwise sweep between them passes
  // -90, the lowest point. Read as a counterclockwise arc, the same numbers would give the upper
  // half, with its top at 5 and its bottom at 0.
  loop.edges = {Arc(0, 0, 5, 360, 180, false)};
  hatch.loops = {loop};
  CDrawObjectArray objects;
  std::vector<int> sizes;
  Loops(hatch, objects, sizes);
  ASSERT_EQ(objects.GetSize(), 1);
  EXPECT_NEAR(objects[0]->Extents().bottom, -5.0, 1e-9);
  EXPECT_NEAR(objects[0]->Extents().top, 0.0, 1e-9);
}

// The largest distance of the ellipse from the chain, over dense samples of the ellipse.
double ChainDeviation(const CDrawObjectArray& chain, double cx, double a, double b, double t0, double t1) {
  // For each of 4001 points on the curve the nearest line of the chain is sought, and the worst of
  // these distances is the result. The ellipse is taken to be upright with its centre at y = 0. An
  // empty chain leaves 1e300, which fails a tolerance check.
  double worst = 0.0;
  for (int k = 0; k <= 4000; ++k) {
    const double t = t0 + (t1 - t0) * k / 4000.0;
    const CFPoint p(cx + a * std::cos(t), b * std::sin(t));
    double nearest = 1e300;
    for (qsizetype i = 0; i < chain.GetSize(); ++i) {
      CFPoint q;
      nearest = std::min(nearest, chain[i]->DistanceToPoint(p, q));
    }
    worst = std::max(worst, nearest);
  }
  return worst;
}

TEST_F(DxfHatchImport, EllipseAndSplineEdgesBecomeChainsFollowingTheCurve) {
  dxf::HatchEdge ellipse;
  ellipse.type = dxf::HatchEdge::kEllipse;
  // p0 is the centre, p1 the end of the long axis measured from the centre, and radius the ratio
  // of the short axis to the long one. The half axes are therefore 4 and 4 * 0.5 = 2, the numbers
  // used in the checks below.
  ellipse.p0 = {50, 0, 0};
  ellipse.p1 = {4, 0, 0};
  ellipse.radius = 0.5;
  const struct {
    double a0, a1;
  } arcs[] = {{0, 360}, {0, 90}, {300, 30}};
  for (const auto& c : arcs) {
    ellipse.startAngle = c.a0;
    ellipse.endAngle = c.a1;
    dxf::Entity hatch;
    hatch.loops.emplace_back().edges = {ellipse};
    CDrawObjectArray objects;
    std::vector<int> sizes;
    Loops(hatch, objects, sizes);
    ASSERT_GE(objects.GetSize(), 8) << c.a0;
    for (qsizetype i = 0; i < objects.GetSize(); ++i) {
      ASSERT_EQ(objects[i]->GetTypeCode(), EntityType::kLine);
      const CFPoint v = objects[i]->Vertex(0);
      EXPECT_NEAR(std::pow((v.x - 50) / 4, 2) + std::pow(v.y / 2, 2), 1.0, 1e-9);
    }
    double t1 = c.a1 * kPi / 180.0;
    // An end angle not beyond the start means the arc crosses zero, so whole turns are added. From
    // 300 to 30 degrees the end becomes 390, a sweep of 90 degrees. From 0 to 360 nothing is
    // added.
    while (t1 <= c.a0 * kPi / 180.0)
      t1 += kTwoPi;
    EXPECT_LE(ChainDeviation(objects, 50, 4, 2, c.a0 * kPi / 180.0, t1), 0.025) << c.a0;
    // The chain runs from start to end.
    EXPECT_NEAR(objects[0]->Vertex(0).x, 50 + 4 * std::cos(c.a0 * kPi / 180.0), 1e-9);
  }

  // An ellipse too large to follow within the tolerance stops at a bounded chain.
  ellipse.p1 = {1e12, 0, 0};
  ellipse.startAngle = 0;
  ellipse.endAngle = 360;
  {
    dxf::Entity huge;
    huge.loops.emplace_back().edges = {ellipse};
    CDrawObjectArray objects;
    std::vector<int> sizes;
    Loops(huge, objects, sizes);
    EXPECT_GT(objects.GetSize(), 1000);
    // The limit decides here, not the tolerance. Even 65536 lines, spaced evenly in angle, would
    // miss the curve by about 1150 units at the ends of the long axis.
    EXPECT_LE(objects.GetSize(), 65536);
  }

  dxf::HatchEdge spline;
  spline.type = dxf::HatchEdge::kSpline;
  spline.degree = 3;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating each end knot four times
  // makes this a single Bezier that starts at the first control point and ends at the last, as the
  // two end checks expect.
  spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  spline.controlPoints = {{60, 0, 0}, {62, 5, 0}, {68, 5, 0}, {70, 0, 0}};
  dxf::Entity hatch;
  hatch.loops.emplace_back().edges = {spline};
  CDrawObjectArray objects;
  std::vector<int> sizes;
  Loops(hatch, objects, sizes);
  ASSERT_GE(objects.GetSize(), 8);
  EXPECT_NEAR(objects[0]->Vertex(0).x, 60.0, 1e-9);
  EXPECT_NEAR(objects[objects.GetSize() - 1]->Vertex(1).x, 70.0, 1e-9);
  // The Bezier's highest point is (65, 3.75).
  double top = 0.0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    top = std::max(top, objects[i]->Extents().top);
  // The height along the curve is 15t(1 - t), which is 3.75 at t = 0.5. The allowance is the same
  // 0.025 that the ellipse chains get.
  EXPECT_NEAR(top, 3.75, 0.025);
}

TEST_F(DxfHatchImport, SolidAndPatternHatchesAndTheirDroppedKinds) {
  dxf::Entity hatch;
  hatch.kind = dxf::EntityKind::kHatch;
  hatch.loops = {Square({})};
  hatch.solid = true;
  CDrawObjectArray solid = Convert({hatch});
  ASSERT_EQ(solid.GetSize(), 1);
  EXPECT_EQ(solid[0]->GetTypeCode(), EntityType::kFill);
  EXPECT_NEAR(solid[0]->GetArea(), 100.0, 1e-9);

  // A gradient is a fill of its first colour.
  hatch.gradient = true;
  // Solid is cleared so that the gradient flag alone has to give the fill.
  hatch.solid = false;
  CDrawObjectArray gradient = Convert({hatch});
  ASSERT_EQ(gradient.GetSize(), 1);
  EXPECT_EQ(gradient[0]->GetTypeCode(), EntityType::kFill);
  hatch.gradient = false;
  hatch.solid = false;
  // The part before the comma is the pattern's name. It is found as HTEST whatever its case, and
  // the made hatch keeps the spelling of the file.
  hatch.pattern = QStringLiteral("htest,_O");
  hatch.patternAngle = 30;
  hatch.patternScale = 2;
  CDrawObjectArray patterned = Convert({hatch});
  ASSERT_EQ(patterned.GetSize(), 1);
  auto* made = dynamic_cast<CHatch*>(patterned[0]);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPatternName(), QStringLiteral("htest"));
  EXPECT_DOUBLE_EQ(made->GetAngle(), kPi / 6);
  EXPECT_DOUBLE_EQ(made->GetScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(made->GetScaleY(), 2.0);
  EXPECT_NEAR(made->GetArea(), 100.0, 1e-9);
  // At scale 2 the lines lie 1 unit apart, so some 14 of them cross the square's diagonal of
  // 14.14, far below the limit.
  EXPECT_LE(made->EstimateSegments(), 10000);

  // Too fine a pattern for its area is dropped, and the report says why.
  hatch.patternScale = 0.001;
  // At scale 0.001 the spacing is 0.0005, and 14.14 / 0.0005 gives about 28000 lines, more than
  // the 10000 allowed above.
  CountedNames invalid;
  EXPECT_EQ(Convert({hatch}, nullptr, &invalid).GetSize(), 0);
  EXPECT_EQ(invalid.names,
            QStringList{QStringLiteral("%1 (its pattern is too dense for its area)").arg(hatch.type)});

  // A missing pattern is listed once, whatever its case, and makes nothing.
  hatch.patternScale = 1;
  hatch.pattern = QStringLiteral("NoSuch,_I");
  dxf::Entity other = hatch;
  other.pattern = QStringLiteral("NOSUCH");
  dxf::Entity third = hatch;
  third.pattern = QStringLiteral("Gone");
  QStringList missing;
  // The three hatches share one import. NoSuch,_I loses its suffix and is listed first, NOSUCH
  // matches it and adds nothing, and Gone follows in the order met.
  EXPECT_EQ(Convert({hatch, other, third}, &missing).GetSize(), 0);
  EXPECT_EQ(missing, (QStringList{QStringLiteral("NoSuch"), QStringLiteral("Gone")}));

  // Paths that give nothing give no hatch.
  hatch.pattern = QStringLiteral("HTEST");
  hatch.loops = {dxf::HatchLoop{}};
  EXPECT_EQ(Convert({hatch}).GetSize(), 0);
  // The same empty path is tried again as a solid, since fills and pattern hatches must both
  // refuse it.
  hatch.solid = true;
  EXPECT_EQ(Convert({hatch}).GetSize(), 0);
}

// A rectangle of 10 by 6 with a round hole of radius 1.5 at (4, 3), so the area is 60 - 2.25 * pi,
// about 52.93. AssembleLoops comes after the last boundary object because it is what joins the
// five loose objects into two loops.
template <class T>
std::unique_ptr<T> RingArea(std::unique_ptr<T> area) {
  const CFPoint corners[] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  for (int i = 0; i < 4; ++i)
    area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
  area->AddBoundaryObject(CCircle({4, 3}, {5.5, 3}, 0, 0, 0, 0));
  area->AssembleLoops();
  return area;
}

TEST_F(DxfHatchImport, FillsAndHatchesComeBackThroughEveryVersionAndR12WritesFillsAsSolids) {
  CDrawObjectArray objects;
  objects.Add(RingArea(std::make_unique<CFill>()));
  auto hatch = RingArea(std::make_unique<CHatch>());
  hatch->SetName(QStringLiteral("HTEST"));
  hatch->SetAngle(kPi / 6);
  hatch->SetScaleX(2.0);
  hatch->SetScaleY(2.0);
  objects.Add(std::move(hatch));
  // The areas are taken before anything is written and serve as the measure for each version.
  // Index 0 is the fill and index 1 the hatch, the same order in which the objects are expected
  // back.
  const double areas[] = {objects[0]->GetArea(), objects[1]->GetArea()};
  ASSERT_NEAR(areas[0], 60.0 - kPi * 2.25, 0.05);
  const struct {
    dxf::Version version;
    bool binary;
  } formats[] = {{dxf::Version::kR2000, false}, {dxf::Version::kR2010, true}, {dxf::Version::kR2018, false},
                 {dxf::Version::kR2018, true}, {dxf::Version::kR12, false}};
  for (const auto& f : formats) {
    SCOPED_TRACE(dxf::VersionText(f.version));
    dxf::Database written;
    DWGExportOptions options;
    // The database is built either for R12 or for R2018, while the file's version is given
    // separately to WriteDxfData. The R2000 and R2010 files thus hold the same hatch entities as
    // the R2018 ones.
    options.version = QLatin1String(f.version == dxf::Version::kR12 ? "R12" : "R2018");
    DWGExportContext exportContext(written, m_layers, m_context.Linetypes(), options, QString());
    BuildDWGDatabase(exportContext, objects);
    const QByteArray data = dxf::WriteDxfData(written, {f.version, f.binary});
    dxf::Database read;
    const FileResult result = dxf::ReadDxfData(data, read);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    DWGImportContext importContext(read, m_layers, m_context.Linetypes(), DWGImportOptions(), QString());
    ForeignDrawingContent content;
    ConvertDWGDatabase(importContext, content);
    if (f.version == dxf::Version::kR12) {
      // No hatch in R12: the fill stays filled as the solids that cover it,
      // the hole left open; the pattern hatch goes out as its pieces.
      EXPECT_FALSE(data.contains("HATCH"));
      EXPECT_TRUE(data.contains("SOLID"));
      int fills = 0;
      double filled = 0.0;
      for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
        if (content.objects[i]->GetTypeCode() == EntityType::kFill) {
          ++fills;
          filled += content.objects[i]->GetArea();
        }
      EXPECT_GT(fills, 2);
      // The solids must add up to the ring's 52.93. A filled hole would add about 7.07, and solids
      // lying over each other would also raise the sum.
      EXPECT_NEAR(filled, areas[0], 0.05);
      EXPECT_GT(content.objects.GetSize(), fills) << "the pattern hatch's pieces";
      // The checks below expect two objects, which holds just for the versions that have a hatch
      // entity.
      continue;
    }
    ASSERT_EQ(content.objects.GetSize(), 2);
    EXPECT_EQ(content.objects[0]->GetTypeCode(), EntityType::kFill);
    const auto* back = dynamic_cast<const CHatch*>(content.objects[1]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPatternName(), QStringLiteral("HTEST"));
    EXPECT_NEAR(back->GetAngle(), kPi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(back->GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(back->GetScaleY(), 2.0);
    for (int i = 0; i < 2; ++i) {
      const auto* area = content.objects[i]->AsBoundedArea();
      // Two loops mean that the hole came back as a hole and not merely as a smaller area.
      EXPECT_EQ(area->Boundary().GetLoopCount(), 2);
      EXPECT_NEAR(content.objects[i]->GetArea(), areas[i], 1e-6) << i;
    }
  }
}

TEST(DxfHatchReader, ReadsPolylineAndEdgePathsAmongTheHatchsOwnCodes) {
  // The meaning of a code depends on its place. Codes 10 and 20 give the hatch's own point, path
  // vertices, control points, a line's start and, near the end, a point after the count 98. The
  // counts 91, 93, 95 and 96 tell the reader where each group stops.
  const std::string text = HatchFile(
      {{10, "0"}, {20, "0"}, {30, "2.5"}, {210, "0"}, {220, "0"}, {230, "1"}, {2, "ANSI31"}, {70, "0"},
       {71, "1"}, {91, "2"},
       // A polyline path with bulges.
       {92, "3"}, {72, "1"}, {73, "1"}, {93, "3"}, {10, "0"}, {20, "0"}, {42, "0"}, {10, "4"}, {20, "0"},
       {42, "0.5"}, {10, "4"}, {20, "4"}, {42, "0"}, {97, "1"}, {330, "1F"},
       // An edge path: a spline (its fit count 0, then the path's source count) and a line.
       {92, "1"}, {93, "2"}, {72, "4"}, {94, "3"}, {73, "0"}, {74, "0"}, {95, "8"}, {96, "4"}, {40, "0"},
       {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"},
       {10, "1"}, {20, "2"}, {10, "3"}, {20, "2"}, {10, "4"}, {20, "0"}, {97, "0"}, {72, "1"}, {10, "4"},
       {20, "0"}, {11, "0"}, {21, "0"}, {97, "0"},
       {75, "1"}, {76, "1"}, {52, "15"}, {41, "3"}, {77, "0"}, {78, "1"}, {53, "45"}, {43, "0"}, {44, "0"},
       {45, "-2"}, {46, "2"}, {79, "0"}, {98, "1"}, {10, "1"}, {20, "1"}, {450, "0"}});
  dxf::Database db;
  const FileResult result = Read(text, db);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(db.entities.size(), 1u);
  const dxf::Entity& hatch = db.entities[0];
  EXPECT_EQ(hatch.kind, dxf::EntityKind::kHatch);
  EXPECT_EQ(hatch.pattern, QStringLiteral("ANSI31"));
  EXPECT_FALSE(hatch.solid);
  EXPECT_FALSE(hatch.gradient);
  EXPECT_DOUBLE_EQ(hatch.patternAngle, 15.0);
  EXPECT_DOUBLE_EQ(hatch.patternScale, 3.0);
  EXPECT_DOUBLE_EQ(hatch.p0.z, 2.5);
  ASSERT_EQ(hatch.loops.size(), 2u);
  EXPECT_TRUE(hatch.loops[0].IsPolyline());
  ASSERT_EQ(hatch.loops[0].vertices.size(), 3u);
  // A bulge belongs to the vertex before it: 0.5 follows (4, 0) and so bends the edge from there
  // to (4, 4).
  EXPECT_EQ(hatch.loops[0].bulges, (std::vector<double>{0, 0.5, 0}));
  EXPECT_DOUBLE_EQ(hatch.loops[0].vertices[2].y, 4.0);
  ASSERT_EQ(hatch.loops[1].edges.size(), 2u);
  const dxf::HatchEdge& spline = hatch.loops[1].edges[0];
  EXPECT_EQ(spline.type, dxf::HatchEdge::kSpline);
  EXPECT_EQ(spline.knots.size(), 8u);
  // The line edge starts at (4, 0), the same values as the last control point. A size of 4 shows
  // that its start was not taken for a fifth control point.
  ASSERT_EQ(spline.controlPoints.size(), 4u);
  EXPECT_DOUBLE_EQ(spline.controlPoints[1].y, 2.0);
  EXPECT_EQ(hatch.loops[1].edges[1].type, dxf::HatchEdge::kLine);
  EXPECT_DOUBLE_EQ(hatch.loops[1].edges[1].p0.x, 4.0);
}

TEST(DxfHatchReader, DamagedHatchDataIsRefusedAndLoadsNothing) {
  // Each text breaks one rule, and the expected message names the declared number beside the one
  // found. In the first, 91 promises two paths and a single 92 follows. The count 9999999999 does
  // not fit 32 bits and must be refused before room is made for it.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {HatchFile({{70, "1"}, {91, "2"}, {92, "2"}, {93, "1"}, {10, "0"}, {20, "0"}, {97, "0"}}),
       "2 boundary paths and holds 1"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "2"}, {93, "3"}, {10, "0"}, {20, "0"}, {97, "0"}}),
       "3 vertices in a path and holds 1"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "2"}, {93, "9999999999"}, {97, "0"}}), "9999999999 vertices"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "2"}, {93, "1"}, {20, "0"}, {97, "0"}}),
       "before the point it belongs to"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "1"}, {93, "2"}, {72, "1"}, {10, "0"}, {97, "0"}}),
       "2 edges in a path and holds 1"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "1"}, {93, "1"}, {72, "7"}, {97, "0"}}), "unknown type 7"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "1"}, {93, "1"}, {72, "4"}, {94, "3"}, {95, "3"}, {96, "0"},
                  {40, "0"}, {97, "0"}, {97, "0"}}),
       "3 knots in a spline edge and holds 1"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "1"}, {93, "1"}, {72, "4"}, {94, "3"}, {96, "2"}, {10, "0"},
                  {20, "0"}, {10, "1"}, {20, "1"}, {42, "1"}, {97, "0"}, {97, "0"}}),
       "1 weights for 2 control points"},
      {HatchFile({{70, "1"}, {91, "1"}, {92, "1"}, {93, "1"}, {72, "1"}, {10, "x"}}), "group code 10"},
  };
  for (const auto& c : cases) {
    dxf::Database db;
    const FileResult result = Read(c.text, db);
    ASSERT_FALSE(result) << c.message;
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String(c.message))) << result.ErrorText().toStdString();
    // A refused file leaves the database empty, so a caller cannot go on with half a hatch.
    EXPECT_TRUE(db.entities.empty());
  }
}

}  // namespace dxf_hatch_test
