// Drawing -> DXF -> drawing for every kind the DXF export and import share,
// in each written version, ASCII and binary: geometry within 1e-9, colour,
// layer name, linetype and width exact.
#include "components/xref/CXRef.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/EllipseTestSupport.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfTagReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "geometry/CFSize.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dxf_round_trip_test {

// Only the name tied to this number survives a file. The import fills a table of its own and may
// hand out another number, so the tests look the name up through the target table instead of
// comparing numbers.
constexpr int kWallsLayer = 5;
// The index DASHED gets by being appended second, after CONTINUOUS at 0. It has to change if the
// Environment constructor appends in another order.
constexpr int kDashedLinetype = 1;
// The palette colour of index 30 (orange) and a colour no index has.
constexpr COLORREF kPaletteOrange = 0x00007FFFu;
// A COLORREF holds red in its lowest byte, so this is red 0x12, green 0x34, blue 0x56. The three
// bytes differ, so a writer or reader that swaps red and blue is caught.
constexpr COLORREF kTrueColor = 0x00563412u;

// The drawing side of a round trip: the linetypes and layer names that Styled refers to by number.
// A test keeps one Environment for its whole run and passes it to RoundTrip, which exports from
// its layers and uses its linetypes both ways.
struct Environment {
  Environment() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    LinetypeFileLine dashed;
    dashed.Name = QStringLiteral("DASHED");
    dashed.Description = QStringLiteral("Dashed");
    // A positive length is a drawn dash and a negative one a gap: 0.5 drawn, 0.25 left open.
    dashed.Dashes = {DashStruct(0.5), DashStruct(-0.25)};
    context.Linetypes().AppendLinetype(dashed);
    // Gives layer 5 its name before anything is exported, since the name is what the file has to
    // carry.
    layers.SetLayerName(kWallsLayer, QStringLiteral("Walls"));
  }
  TestDrawObjectContext context;
  // Takes the context by reference, so it has to be declared after it: members are built in order
  // and destroyed in reverse, which keeps the context alive for as long as the scope refers to it.
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
};

// One object kind to send through the formats. It holds a factory instead of an object because a
// braced list copies its elements into the vector, which a unique_ptr member would forbid. Every
// call of make builds a fresh object.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<CDrawObject>()> make;
  bool exactInR12;  // R12 has no ellipse or spline: they arrive as polylines
};

// Gives the object the four properties the round trip compares, then hands ownership back. Without
// them a format that drops colour, layer or linetype could pass on defaults.
std::unique_ptr<CDrawObject> Styled(std::unique_ptr<CDrawObject> object) {
  object->SetColor(kPaletteOrange);
  object->SetLayer(kWallsLayer);
  object->SetLineType(kDashedLinetype);
  object->SetWidth(3);
  return object;
}

// Shared by the ellipse and the elliptical arc. The centre lies off the origin, the half axes
// differ and the rotation is not zero, so a swapped axis or a lost rotation moves the vertices.
EllipseShape Shape() {
  EllipseShape shape;
  shape.centre = CFPoint(3.25, -1.5);
  shape.a = 4.0;
  shape.b = 1.75;
  shape.rotation = 0.4;
  return shape;
}

// The coordinates are picked to be awkward: 1/3 has no finite decimal form, and 1e6 compared
// within 1e-9 needs about sixteen significant digits in an ASCII file. A new kind added here is
// also picked up by the packed model space test below, which expects it to pack.
std::vector<Kind> Kinds() {
  return {
      {"Line", [] { return Styled(std::make_unique<CLine>(CFPoint(1.0 / 3.0, 2.0), CFPoint(-7.125, 1e6))); }, true},
      {"Arc",
       [] {
         // Counter-clockwise from 350 to 10 degrees, its middle at 0 as the import places it.
         const CFPoint c(2.0, 3.0);
         const double r = 1.7;
         // Turns degrees into a point on the circle: at(0) is (2 + 1.7, 3) = (3.7, 3).
         const auto at = [&](double degrees) {
           return CFPoint(c.x + r * std::cos(degrees * kPi / 180.0), c.y + r * std::sin(degrees * kPi / 180.0));
         };
         // The sweep crosses zero: 350 to 10 degrees counter-clockwise is 20 degrees, with its
         // middle at 350 + 10 = 360, that is 0. Code that subtracted the angles without wrapping
         // would get -340 and put the middle on the far side. The vertices are compared one by
         // one, so the middle has to be the point the import chooses.
         return Styled(std::make_unique<CArc>(at(350.0), at(0.0), at(10.0), 0, 0, 0, 0));
       },
       true},
      {"Circle",
       [] { return Styled(std::make_unique<CCircle>(CFPoint(-4.0, 2.5), CFPoint(-1.5, 2.5), 0, 0, 0, 0)); }, true},
      {"Point", [] { return Styled(std::make_unique<CPointObject>(CFPoint(7.5, -0.25), 0, 0, 0)); }, true},
      {"BulgePolyline",
       [] {
         // The last point repeats the first, so the outline closes with four vertices and three
         // segments.
         auto curve = std::make_unique<CComplexCurve>(
             std::vector<CFPoint>{{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 0.0}}, 0, 0, 0, 0);
         curve->SetCurveType(CComplexCurve::kBulgePolyline);
         // A bulge is the tangent of a quarter of the arc's angle, positive counter-clockwise. On
         // the first segment, 4 long, 0.5 means about 106 degrees and a rise of 0.5 * 2 = 1.
         curve->SetBulge(0, 0.5);
         // The closing segment bends the other way, by about 56 degrees. Segment 1 gets no bulge,
         // so a bulge that slips to a neighbouring vertex or loses its sign is noticed.
         curve->SetBulge(2, -0.25);
         return Styled(std::move(curve));
       },
       true},
      {"Ellipse",
       [] {
         const auto axes = Shape().Axes();
         return Styled(std::make_unique<CEllipse>(axes[0], axes[1], axes[2], axes[3], 0, 0, 0, 0));
       },
       false},
      {"EllipticalArc",
       [] {
         const EllipseShape shape = Shape();
         const auto axes = shape.Axes();
         // The middle point stands at the mean of the end parameters, (0.5 + 2.0) / 2 = 1.25. A
         // file keeps just the two end parameters, so another middle would not come back as the
         // same vertex.
         return Styled(std::make_unique<CEllArc>(axes[0], axes[1], axes[2], axes[3], shape.At(0.5), shape.At(1.25),
                                                 shape.At(2.0), 0, 0, 0, 0));
       },
       false},
      {"FittedCurve",
       [] {
         // An open curve: the last point differs from the first.
         auto curve = std::make_unique<CComplexCurve>(
             std::vector<CFPoint>{{0.0, 0.0}, {1.0, 2.0}, {3.0, 1.0}, {5.0, 3.0}, {6.0, 0.5}}, 0, 0, 0, 0);
         curve->SetCurveType(CComplexCurve::kFitted);
         return Styled(std::move(curve));
       },
       false},
  };
}

// One way of storing a drawing. When dwg is set, RoundTrip does not look at binary.
struct Format {
  dxf::Version version;
  bool binary;
  bool dwg = false;  // through our DWG writer and reader instead
};

// Serves as the suffix of a parameterized test's name, where gtest wants letters, digits or
// underscores and no duplicates. One version can occur three times in the list, so the ending has
// to tell Ascii, Binary and Dwg apart; dwg is asked first because such a Format also has binary
// false.
std::string FormatName(const Format& f) {
  return std::string(dxf::VersionText(f.version)) + (f.dwg ? "Dwg" : f.binary ? "Binary" : "Ascii");
}

// Export, write, read and import one object.
CDrawObjectArray RoundTrip(Environment& env, const CDrawObject& object, const Format& format, CLayerTable& target) {
  CDrawObjectArray objects;
  // The array gets a clone, so the caller's object stays as it was and can be compared with what
  // returns.
  objects.Add(object.Clone());
  // The export fills this database and the reader fills a second one, so the objects that come
  // back have passed through the bytes.
  dxf::Database written;
  DWGExportOptions exportOptions;
  // The database is built for R12 or for R2018, and format.version below decides the version
  // written. An R2000 case is thus built as R2018 and written as R2000.
  exportOptions.version = QLatin1String(format.version == dxf::Version::kR12 ? "R12" : "R2018");
  DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), exportOptions, QString());
  BuildDWGDatabase(exportContext, objects);
  dxf::Database read;
  FileResult result;
  if (format.dwg) {
    dwg::SkippedKinds skipped;
    result = dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), read);
    // EXPECT and not ASSERT, here and below: a fatal assertion returns without a value, which a
    // function returning an array cannot do. The callers stop at their own check of the array's
    // size.
    EXPECT_TRUE(skipped.kinds.isEmpty()) << skipped.kinds.join(QLatin1Char(' ')).toStdString();
  } else {
    result = dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, format.binary}), read);
  }
  EXPECT_TRUE(result) << result.ErrorText().toStdString();
  // The import shares the exporter's linetypes but fills the caller's layer table. A linetype from
  // the file therefore meets its own original in the list, and the caller can turn the returned
  // layer number into a name.
  DWGImportContext importContext(read, target, env.context.Linetypes(), DWGImportOptions(), QString());
  ForeignDrawingContent content;
  ConvertDWGDatabase(importContext, content);
  // A member of a local variable is not moved implicitly on return, so the move is spelled out.
  return std::move(content.objects);
}

class DxfRoundTrip : public ::testing::TestWithParam<Format> {};

// Sends the kinds one after another through one format, checking properties first and geometry
// after, because the properties are expected even where R12 replaces the shape by a polyline.
TEST_P(DxfRoundTrip, EveryKindComesBackWithItsGeometryAndProperties) {
  const Format format = GetParam();
  Environment env;
  // Counted before the first import. An import that added a second DASHED instead of finding the
  // existing one would raise the count, which is compared after the last kind.
  const int linetypesBefore = env.context.Linetypes().GetCount();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const std::unique_ptr<CDrawObject> original = kind.make();
    // A new, unnamed table for each kind: the name Walls found in it can only have come from the
    // file.
    CLayerTable target;
    const CDrawObjectArray back = RoundTrip(env, *original, format, target);
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(back.GetSize(), 1);
    const CDrawObject& copy = *back[0];
    QString layerName;
    target.GetLayerName(copy.GetLayer(), layerName);
    EXPECT_EQ(layerName, QStringLiteral("Walls"));
    EXPECT_EQ(copy.GetColor(), kPaletteOrange);
    EXPECT_EQ(copy.GetLineType(), kDashedLinetype);
    if (format.version != dxf::Version::kR12) {
      EXPECT_EQ(copy.GetWidth(), 3) << "R12 has no lineweights";
    }
    // The ellipse, the elliptical arc and the fitted curve leave here in R12. As polylines they
    // have another type or other vertices, so nothing below applies to them.
    if (format.version == dxf::Version::kR12 && !kind.exactInR12)
      continue;
    // Fatal, since the static_cast further down relies on the copy being of the original's type.
    ASSERT_EQ(copy.GetTypeCode(), original->GetTypeCode());
    // Fatal too: the loops index the copy by the original's vertex count.
    ASSERT_EQ(copy.GetVertexCount(), original->GetVertexCount());
    for (int i = 0; i < original->GetVertexCount(); ++i)
      ExpectNearPoint(copy.Vertex(i), original->Vertex(i), 1e-9, "vertex " + std::to_string(i));
    // The cast gives null for an original that is not a CComplexCurve, which skips the bulges.
    if (const auto* curve = dynamic_cast<const CComplexCurve*>(original.get())) {
      const auto& curveBack = static_cast<const CComplexCurve&>(copy);
      EXPECT_EQ(curveBack.GetCurveType(), curve->GetCurveType());
      // Goes over every vertex, also those whose bulge was not set, so a bulge that turns up in
      // the wrong place fails as well.
      for (int i = 0; i < curve->GetVertexCount(); ++i)
        EXPECT_NEAR(curveBack.GetBulge(i), curve->GetBulge(i), 1e-12) << "bulge " << i;
    }
  }
  EXPECT_EQ(env.context.Linetypes().GetCount(), linetypesBefore) << "the dashes find the program's own linetype";
}

// Ten formats, and both tests of the fixture run in each. DWG is listed for R2000 and R2018, the
// two versions the DWG export test below expects to be written.
INSTANTIATE_TEST_SUITE_P(Versions, DxfRoundTrip,
                         ::testing::Values(Format{dxf::Version::kR12, false}, Format{dxf::Version::kR12, true},
                                           Format{dxf::Version::kR2000, false}, Format{dxf::Version::kR2000, true},
                                           Format{dxf::Version::kR2010, false}, Format{dxf::Version::kR2010, true},
                                           Format{dxf::Version::kR2018, false}, Format{dxf::Version::kR2018, true},
                                           Format{dxf::Version::kR2000, false, true},
                                           Format{dxf::Version::kR2018, false, true}),
                         [](const ::testing::TestParamInfo<Format>& info) { return FormatName(info.param); });

// Written as one cubic spline each, they come back as curves through the
// points they drew: each vertex the original at its share of the way.
TEST_P(DxfRoundTrip, BeziersAndParabolasComeBackThroughThePointsTheyDraw) {
  const Format format = GetParam();
  Environment env;
  // The four control points of the cubic; the curve meets the first and the last and is merely
  // drawn towards the other two.
  const CFPoint b[4] = {{0.0, 0.0}, {1.0, 3.0}, {4.0, 3.5}, {6.0, -1.0}};
  const CFPoint q[3] = {{10.0, 0.0}, {12.5, 4.0}, {15.0, 1.0}};
  struct Case {
    const char* name;
    std::unique_ptr<CDrawObject> curve;
    // Computes the point at parameter t independently of the program's own curve code. The lambdas
    // hold b and q by reference, which is sound because both arrays are declared before the cases
    // and outlive them.
    std::function<CFPoint(double)> at;
  };
  Case cases[2];
  cases[0] = {"bezier", Styled(std::make_unique<CBezier>(b[0], b[1], b[2], b[3], 0, 0, 0, 0)), [&](double t) {
                // The Bernstein form of a cubic. At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so
                // x = 0.375 + 1.5 + 0.75 = 2.625 and y = 1.125 + 1.3125 - 0.125 = 2.3125.
                const double u = 1.0 - t;
                return CFPoint(u * u * u * b[0].x + 3 * u * u * t * b[1].x + 3 * u * t * t * b[2].x + t * t * t * b[3].x,
                               u * u * u * b[0].y + 3 * u * u * t * b[1].y + 3 * u * t * t * b[2].y + t * t * t * b[3].y);
              }};
  cases[1] = {"parabola", Styled(std::make_unique<CParabola>(q[0], q[1], q[2], 0, 0, 0, 0)), [&](double t) {
                // The quadratic form, with q[1] as a control point off the curve. At t = 0.5 the
                // weights are 1/4, 1/2, 1/4 and the point is (12.5, 2.25), not (12.5, 4).
                const double u = 1.0 - t;
                return CFPoint(u * u * q[0].x + 2 * u * t * q[1].x + t * t * q[2].x,
                               u * u * q[0].y + 2 * u * t * q[1].y + t * t * q[2].y);
              }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLayerTable target;
    const CDrawObjectArray back = RoundTrip(env, *c.curve, format, target);
    ASSERT_EQ(back.GetSize(), 1);
    const CDrawObject& copy = *back[0];
    EXPECT_EQ(copy.GetColor(), kPaletteOrange);
    // The type is expected to change: a CBezier or CParabola comes back as a complex curve, in R12
    // as well.
    ASSERT_EQ(copy.GetTypeCode(), EntityType::kComplexCurve);
    const int n = copy.GetVertexCount();
    // At least one vertex between the ends, which also keeps n - 1 below from being zero.
    ASSERT_GE(n, 3);
    // The ends are compared before the R12 cases leave the loop, since they hold there too.
    ExpectNearPoint(copy.Vertex(0), c.at(0.0), 1e-9);
    ExpectNearPoint(copy.Vertex(n - 1), c.at(1.0), 1e-9);
    // R12 has no splines: the polyline it writes instead keeps the ends only.
    if (format.version == dxf::Version::kR12)
      continue;
    // Vertex i belongs to parameter i / (n - 1): with five vertices 0, 0.25, 0.5, 0.75 and 1. The
    // cast to double prevents an integer division, which would give 0 for all but the last.
    for (int i = 0; i < n; ++i)
      ExpectNearPoint(copy.Vertex(i), c.at(double(i) / (n - 1)), 1e-9, "vertex " + std::to_string(i));
  }
}

TEST(DxfRoundTripColors, ATrueColourSurvivesAndBlackAndWhiteShareIndexSeven) {
  Environment env;
  // White is tried beside the true colour because it shares its index with black: white has to
  // stay white, while black, below, is expected to change. The cast gives both list elements one
  // type.
  for (const COLORREF color : {kTrueColor, COLORREF(0x00FFFFFFu)}) {
    auto line = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
    line->SetColor(color);
    CLayerTable target;
    const CDrawObjectArray back = RoundTrip(env, *line, {dxf::Version::kR2000, false}, target);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0]->GetColor(), color);
  }
  // Index 7 is the colour of the ground's opposite: black arrives white.
  auto black = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
  black->SetColor(0);
  CLayerTable target;
  const CDrawObjectArray back = RoundTrip(env, *black, {dxf::Version::kR2000, false}, target);
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back[0]->GetColor(), 0x00FFFFFFu);
}

TEST(DxfRoundTripTexts, AccentedLayerNamesSurviveEveryVersion) {
  Environment env;
  // Windows-1252 has the first three accented letters but not the Cyrillic one, so a writer that
  // merely encoded names in that code page would lose the last letter.
  env.layers.SetLayerName(7, QStringLiteral("Ørsted ñ ë Ж"));
  const Format formats[] = {{dxf::Version::kR12, false},        {dxf::Version::kR2000, false},
                            {dxf::Version::kR2018, false},       {dxf::Version::kR2000, false, true},
                            {dxf::Version::kR2018, false, true}};
  for (const Format& format : formats) {
    auto line = std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0));
    line->SetLayer(7);
    CLayerTable target;
    const CDrawObjectArray back = RoundTrip(env, *line, format, target);
    ASSERT_EQ(back.GetSize(), 1);
    QString name;
    target.GetLayerName(back[0]->GetLayer(), name);
    EXPECT_EQ(name, QStringLiteral("Ørsted ñ ë Ж")) << FormatName(format);
  }
}

// Every version names its code page in the header, R2007 and later (UTF-8)
// too: a reader that finds none takes every non-ASCII byte for Windows-1252.
TEST(DxfRoundTripTexts, EveryVersionNamesItsCodePage) {
  dxf::Database db;
  // The record goes straight into the database, without an export, so this tests the writer and
  // the reader alone. Its Cyrillic letters lie outside the code page the header names.
  db.layers.push_back({QStringLiteral("Слой Ø")});
  for (const dxf::Version version : {dxf::Version::kR12, dxf::Version::kR2000, dxf::Version::kR2004,
                                     dxf::Version::kR2007, dxf::Version::kR2010, dxf::Version::kR2013,
                                     dxf::Version::kR2018})
    for (const bool binary : {false, true}) {
      const std::string where = std::string(dxf::VersionText(version)) + (binary ? " binary" : " ASCII");
      const QByteArray data = dxf::WriteDxfData(db, {version, binary});
      dxf::TagReader reader(data);
      dxf::Tag tag;
      QString codePage;
      // True while looking at the tag right after the variable's name. A header variable is a tag
      // of code 9 with the name, followed by a tag with the value.
      bool named = false;
      // Stops at the end of the first section, so the variable has to stand there. If it does not,
      // codePage stays empty and the comparison below fails.
      while (reader.Next(tag) && !(tag.code == 0 && tag.text == "ENDSEC")) {
        if (named && tag.code == 3)
          codePage = QString::fromLatin1(tag.text.data(), qsizetype(tag.text.size()));
        // Set after the test above, not before it. The other way round, the flag would describe
        // the current tag, whose code is 9, and the value of code 3 would be passed over.
        named = tag.code == 9 && tag.text == "$DWGCODEPAGE";
      }
      EXPECT_EQ(codePage, QStringLiteral("ANSI_1252")) << where;
      dxf::Database back;
      ASSERT_TRUE(dxf::ReadDxfData(data, back)) << where;
      EXPECT_TRUE(back.FindLayer(QStringLiteral("Слой Ø"))) << where;
    }
}

// A DWG export writes R2000 up to R2000 and R2018 from R2004 on, and its report says which.
TEST(DxfRoundTripDwgExport, TheFileAndItsReportNameTheDwgVersionWritten) {
  Environment env;
  CDrawObjectArray objects;
  objects.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(3.0, 4.0)));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A DWG file starts with a version mark of six characters: AC1015 for R2000, AC1032 for R2018.
  // "r2013 " shows that case and a trailing blank do not matter, and "R2015", which names no
  // version, falls back to R2000.
  const struct {
    const char* setting;
    const char* written;
  } cases[] = {{"R14", "AC1015"}, {"R2000", "AC1015"}, {"R2007", "AC1032"}, {"r2013 ", "AC1032"}, {"R2015", "AC1015"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // The same file for every case, so each export also has to replace the one before it.
    const QString path = folder.filePath(QStringLiteral("out.dwg"));
    DWGExportOptions options;
    options.version = QLatin1String(c.setting);
    QString report;
    const FileResult result = WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report);
    ASSERT_TRUE(result) << result.ErrorText().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The mark is read from the file itself, so the report below is held against what was really
    // written.
    EXPECT_EQ(file.read(6), QByteArray(c.written));
    EXPECT_TRUE(report.contains(QStringLiteral("is Version: ") + QLatin1String(c.written))) << report.toStdString();
    EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
  }
}

// Model space built packed, as a file is saved, holds what it holds whole at
// a small part of the memory and is written as the same bytes, in DWG and
// DXF; each object is told the same places in it.
TEST(DxfRoundTripDwgExport, AModelSpaceBuiltPackedIsWrittenAsTheSameBytes) {
  Environment env;
  CDrawObjectArray objects;
  constexpr int kLines = 20000;
  for (int i = 0; i < kLines; ++i) {
    auto line = std::make_unique<CLine>(CFPoint(i, 0.5 * i), CFPoint(-i, 1e3 + i));
    // Every third line lies on Walls, so the properties change all along the list and packing
    // cannot get by with one set for the whole run.
    line->SetLayer(i % 3 == 0 ? kWallsLayer : 0);
    objects.Add(std::move(line));
  }
  // Adds one object of each kind behind the lines, 20008 objects in all, so that shapes with
  // varying vertex counts are packed too.
  for (const Kind& kind : Kinds())
    objects.Add(kind.make());
  struct Built {
    dxf::Database db;
    std::vector<std::pair<size_t, size_t>> places;
  };
  // Builds the same objects either way. The way of storing and the callback are set before the
  // build, which uses them; the callback records for each object the first entity it became and
  // how many there are.
  const auto build = [&](dxf::ModelSpace space, Built& built) {
    DWGExportContext context(built.db, env.layers, env.context.Linetypes(), DWGExportOptions(), QString());
    context.modelSpace = space;
    context.objectWritten = [&](const CDrawObject&, DWGExportContext::List, const QString&, size_t first,
                                size_t count) { built.places.emplace_back(first, count); };
    BuildDWGDatabase(context, objects);
  };
  Built whole;
  Built packed;
  build(dxf::ModelSpace::kWhole, whole);
  build(dxf::ModelSpace::kPacked, packed);
  EXPECT_TRUE(packed.db.entities.empty()) << "every kind here packs";
  EXPECT_EQ(packed.db.ModelEntityCount(), whole.db.entities.size());
  // At most 150 bytes a line on average, 3,000,000 in total, with the objects added behind the
  // lines counted in.
  EXPECT_LT(packed.db.packed.HeldBytes(), size_t(kLines) * 150);
  EXPECT_EQ(packed.places, whole.places);
  for (const dxf::Version version : {dxf::Version::kR2000, dxf::Version::kR2018}) {
    dwg::SkippedKinds skippedWhole;
    dwg::SkippedKinds skippedPacked;
    const QByteArray expected = dwg::WriteDwgData(whole.db, version, skippedWhole);
    // Two failed writes would both give empty data and compare equal, so an empty result ends the
    // test.
    ASSERT_FALSE(expected.isEmpty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a mismatch.
    EXPECT_TRUE(dwg::WriteDwgData(packed.db, version, skippedPacked) == expected) << dxf::VersionText(version);
    EXPECT_EQ(skippedPacked.kinds, skippedWhole.kinds);
  }
  for (const dxf::Version version : {dxf::Version::kR12, dxf::Version::kR2000, dxf::Version::kR2018})
    EXPECT_TRUE(dxf::WriteDxfData(packed.db, {version, false}) == dxf::WriteDxfData(whole.db, {version, false}))
        << dxf::VersionText(version);

  // The file saved holds the same bytes and counts every entity.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("out.dwg"));
  QString report;
  // Default options are expected to give R2000, the version the last line writes for comparison.
  const FileResult result = WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, DWGExportOptions(), report);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  EXPECT_EQ(result.objects, qint64(whole.db.entities.size()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  dwg::SkippedKinds skipped;
  EXPECT_TRUE(file.readAll() == dwg::WriteDwgData(whole.db, dxf::Version::kR2000, skipped));
}

// Writes the objects to path and reads the file back without binding its
// references: its one object is an external reference.
void WriteAndReadXRef(Environment& env, const CDrawObjectArray& objects, const QString& path, const char* version,
                      ForeignDrawingContent& content) {
  // The ending of path picks DXF or DWG, version the release. The assertions here end this
  // function alone, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE and take the
  // result through content.
  DWGExportOptions options;
  options.version = QLatin1String(version);
  QString report;
  const FileResult written = WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();
  EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
  DWGImportOptions unbound;
  unbound.bindXRefs = false;
  // Dropped on return, so the layer numbers inside content mean nothing to the caller.
  CLayerTable layers;
  const FileResult read = ImportDWGDrawing(path, layers, env.context.Linetypes(), unbound, content);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(content.objects.GetSize(), 1);
  // The callers rely on this check when they cast the object to CXRef.
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kExternalReference);
}

// An external reference goes out as a reference to an XREF block naming its
// file, in DXF and DWG of every version written, and an import that does not
// bind references brings it back with the same path and placement.
TEST(DxfRoundTripXRefs, AReferenceComesBackWithItsPathAndPlacement) {
  Environment env;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  {
    // The referenced drawing, so the import finds it.
    QFile plan(folder.filePath(QStringLiteral("plan.dxf")));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    // An empty ENTITIES section is enough for a readable drawing. The block around it closes the
    // file, and so flushes it, before any import looks for it.
    plan.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  }
  CDrawObjectArray objects;
  // The two scales differ, so an exchange of x and y shows up.
  objects.Add(std::make_unique<CXRef>(QStringLiteral("plan.dxf"), 0, CFSize(2.0, 3.0), 0.5, CFPoint(100.0, 50.0)));
  const struct {
    const char* name;
    const char* version;
  } files[] = {{"out.dxf", "R2000"}, {"out12.dxf", "R12"}, {"out.dwg", "R2000"}, {"out18.dwg", "R2018"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    ForeignDrawingContent content;
    ASSERT_NO_FATAL_FAILURE(
        WriteAndReadXRef(env, objects, folder.filePath(QLatin1String(file.name)), file.version, content));
    const auto& back = static_cast<const CXRef&>(*content.objects[0]);
    EXPECT_EQ(back.GetStoredPath(), QStringLiteral("plan.dxf"));
    ExpectNearPoint(back.GetInsertionPoint(), CFPoint(100.0, 50.0));
    EXPECT_NEAR(back.GetScale().cx, 2.0, 1e-12);
    EXPECT_NEAR(back.GetScale().cy, 3.0, 1e-12);
    EXPECT_NEAR(back.GetAngle(), 0.5, 1e-12);
  }
}

// A relative path read from a drawing leads from that drawing's folder: an
// export beside it keeps the text, one into another folder writes it
// re-based on that folder, so the reference still finds its drawing there
// and a copy of the whole folder tree finds the copy's.
TEST(DxfRoundTripXRefs, ARelativePathStaysRelativeRebasedOnTheFolderWrittenInto) {
  Environment env;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a")));
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("b")));
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("c/d")));
  const QString referenced = folder.filePath(QStringLiteral("b/ref.dxf"));
  {
    QFile ref(referenced);
    ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
    ref.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  }
  CDrawObjectArray objects;
  auto xref = std::make_unique<CXRef>(QStringLiteral("../b/ref.dxf"), 0, CFSize(1.0, 1.0), 0.0, CFPoint(0.0, 0.0));
  // The relative text is meaningless without a drawing to start from. Here it starts from folder
  // a, and "../b/ref.dxf" leads to b/ref.dxf; a/host.dxf itself is never created, its folder is
  // what counts.
  xref->AnchorTo(folder.filePath(QStringLiteral("a/host.dxf")));
  ASSERT_EQ(xref->GetPath(), QDir::cleanPath(referenced));
  objects.Add(std::move(xref));
  // The first two targets lie beside the host and keep the text. From c/d the way to b climbs two
  // levels, and from the top folder it climbs none.
  const struct {
    const char* target;
    const char* stored;
  } cases[] = {{"a/out.dxf", "../b/ref.dxf"},
               {"a/out.dwg", "../b/ref.dxf"},
               {"c/d/out.dxf", "../../b/ref.dxf"},
               {"c/d/out.dwg", "../../b/ref.dxf"},
               {"out.dxf", "b/ref.dxf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const QString path = folder.filePath(QLatin1String(c.target));
    ForeignDrawingContent content;
    ASSERT_NO_FATAL_FAILURE(WriteAndReadXRef(env, objects, path, "R2000", content));
    auto& back = static_cast<CXRef&>(*content.objects[0]);
    EXPECT_EQ(back.GetStoredPath(), QLatin1String(c.stored));
    // The stored text is followed from the written file's own folder, which proves that it leads
    // to the same drawing and not just that it reads as expected.
    back.AnchorTo(path);
    EXPECT_EQ(back.GetPath(), QDir::cleanPath(referenced));
  }
}

}  // namespace dxf_round_trip_test
