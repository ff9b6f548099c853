// Huge finite values and values that are not finite numbers on every road:
// a text or arc turned by 1e308 degrees arrives turned by what is left of a
// turn and travels through DXF of each version, DWG and the native file as
// that; an object holding NaN or an infinity is left out by every writer,
// named in the export report, and the file it leaves reads back.
#include "drawing/NativeDrawingSupport.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "support/PeerScripts.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace non_finite_values_round_trip_test {

// What a road must keep of each object: its kind, its angle and its box.
struct Shape {
  int type = 0;
  double angle = 0.0;
  CFRect box;
};

std::vector<Shape> ShapesOf(const CDrawObjectArray& objects) {
  std::vector<Shape> shapes;
  for (const auto& object : objects)
    shapes.push_back({object->GetTypeCode(), object->GetAngle(), object->Extents()});
  return shapes;
}

void ExpectSameShapes(const std::vector<Shape>& expected, const std::vector<Shape>& got) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, expected[i].type);
    EXPECT_NEAR(got[i].angle, expected[i].angle, 1e-9);
    EXPECT_NEAR(got[i].box.left, expected[i].box.left, 1e-6);
    EXPECT_NEAR(got[i].box.right, expected[i].box.right, 1e-6);
    EXPECT_NEAR(got[i].box.bottom, expected[i].box.bottom, 1e-6);
    EXPECT_NEAR(got[i].box.top, expected[i].box.top, 1e-6);
  }
}

std::string Ascii(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// The roads out of the program and back in.
const struct {
  const char* file;
  const char* version;
} kForeignRoads[] = {{"r12.dxf", "R12"},     {"r2000.dxf", "R2000"}, {"r2007.dxf", "R2007"},
                     {"r2018.dxf", "R2018"}, {"r2000.dwg", "R2000"}, {"r2018.dwg", "R2018"}};

class NonFiniteValuesRoundTrip : public NativeFileFixture {
protected:
  FileResult Import(const QString& path, ForeignDrawingContent& content) {
    CLayerTable layers;
    return ImportDWGDrawing(path, layers, m_context.Linetypes(), DWGImportOptions(), content);
  }

  FileResult Export(const QString& path, const char* version, const CDrawObjectArray& objects,
                    QString& report) {
    DWGExportOptions options;
    options.version = QLatin1String(version);
    return WriteDWGFile(path, m_doc.GetLayerTable(), m_context.Linetypes(), objects, options, report);
  }
};

// 1e308 degrees are whole turns and 296 degrees: times pi they would
// overflow. A text and an arc so turned arrive as turned by what is left,
// and every road out and back keeps them so; no file holds "nan", and the
// peer's audit finds nothing wrong in the DXF files.
TEST_F(NonFiniteValuesRoundTrip, AHugeAngleArrivesAsWhatIsLeftOfATurnAndTravelsEveryRoad) {
  const std::string dxf =
      Ascii({{0, "SECTION"}, {2, "ENTITIES"}}) +
      Ascii({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "2.5"}, {1, "turned"}, {50, "1e308"}}) +
      Ascii({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "5"}, {30, "0"}, {40, "3"}, {50, "1e308"}, {51, "-1e308"}}) +
      Ascii({{0, "ENDSEC"}, {0, "EOF"}});
  const QString source = Path(QStringLiteral("turned.dxf"));
  PutFile(source, QByteArray::fromStdString(dxf));
  ForeignDrawingContent received;
  const FileResult read = Import(source, received);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  EXPECT_FALSE(received.report.contains(QLatin1String("were not converted")))
      << received.report.toStdString();
  const std::vector<Shape> expected = ShapesOf(received.objects);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected[0].type, EntityType::kTextLine);
  EXPECT_NEAR(expected[0].angle, 296.0 * kPi / 180.0, 1e-12);
  // The arc runs from 296 degrees to -296 (64) about (5, 5): through 0, where x is largest.
  EXPECT_EQ(expected[1].type, EntityType::kArc);
  EXPECT_NEAR(expected[1].box.right, 8.0, 1e-9);
  EXPECT_NEAR(expected[1].box.top, 5.0 + 3.0 * std::sin(64.0 * kPi / 180.0), 1e-9);

  for (const auto& road : kForeignRoads) {
    SCOPED_TRACE(road.file);
    const QString path = Path(QLatin1String(road.file));
    QString report;
    const FileResult written = Export(path, road.version, received.objects, report);
    ASSERT_TRUE(written) << written.ErrorText().toStdString();
    EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
    if (path.endsWith(QLatin1String(".dxf"))) {
      const QByteArray bytes = FileBytes(path).toLower();
      EXPECT_FALSE(bytes.contains("nan") || bytes.contains("inf"));
      // The peer's audit finds nothing to repair, where the peer is installed.
      QString audit;
      if (!dxf_peer_test::PeerPython().isEmpty()) {
        EXPECT_EQ(dxf_peer_test::RunScript(QStringLiteral("ezdxf_audit.py"), {path}, audit), 0)
            << audit.toStdString();
        EXPECT_FALSE(audit.contains(QLatin1String("fixed:")) || audit.contains(QLatin1String("warning:")))
            << audit.toStdString();
      }
    }
    ForeignDrawingContent back;
    const FileResult again = Import(path, back);
    ASSERT_TRUE(again) << again.ErrorText().toStdString();
    ExpectSameShapes(expected, ShapesOf(back.objects));
  }

  const QString native = Path(QStringLiteral("turned.zqd"));
  DocumentTestAccess::Objects(m_doc).TakeAll(received.objects);
  ASSERT_TRUE(m_doc.SaveDrawingFile(native, false, 11));
  m_doc.ReleaseSessionLock(native);
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  const FileResult nativeRead = loaded.LoadNativeDrawing(native);
  m_context.SetCurrentDocument(&m_doc);
  ASSERT_TRUE(nativeRead) << nativeRead.ErrorText().toStdString();
  ExpectSameShapes(expected, ShapesOf(loaded.GetObjects()));
}

// An object holding NaN or an infinity is left out of every file with a
// report line that names it and the value; what is sound beside it is
// written, and the file reads back.
TEST_F(NonFiniteValuesRoundTrip, AnObjectHoldingAValueThatIsNotANumberIsLeftOutAndNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CDrawObjectArray objects;
  objects.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(4.0, 3.0)));
  objects.Add(std::make_unique<CLine>(CFPoint(nan, 0.0), CFPoint(1.0, 1.0)));
  objects.Add(std::make_unique<CTextLine>(QStringLiteral("lost"), QStringLiteral("MAIN"), 0, 1,
                                          CFSize(1.0, 2.0), std::numeric_limits<double>::infinity(),
                                          CFPoint(2.0, 2.0)));
  for (const auto& road : kForeignRoads) {
    SCOPED_TRACE(road.file);
    const QString path = Path(QLatin1String(road.file));
    QString report;
    const FileResult written = Export(path, road.version, objects, report);
    ASSERT_TRUE(written) << written.ErrorText().toStdString();
    const qsizetype heading = report.indexOf(QLatin1String("The following objects were not written:\r\n"));
    ASSERT_GE(heading, 0) << report.toStdString();
    const QString listed = report.mid(heading, report.indexOf(QLatin1String("\r\n\r\n"), heading) - heading);
    EXPECT_EQ(listed.count(QLatin1String(" is not a finite number): Instances - 1")), 2)
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QLatin1String("\r\nLINE (its "))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QLatin1String("\r\nTEXT (its "))) << listed.toStdString();
    // The user is told too, not only the report's reader.
    EXPECT_EQ(std::count_if(written.warnings.begin(), written.warnings.end(),
                            [](const auto& warning) {
                              return warning.text.endsWith(
                                  QLatin1String("is not a finite number) objects were not written."));
                            }),
              2);
    ForeignDrawingContent back;
    const FileResult again = Import(path, back);
    ASSERT_TRUE(again) << again.ErrorText().toStdString();
    ASSERT_EQ(back.objects.GetSize(), 1);
    EXPECT_EQ(back.objects[0]->GetTypeCode(), EntityType::kLine);
  }
}

// A value the DXF writer derives may overflow where the stored ones do not:
// R12 draws an ellipse as a polyline of its points. The entity's records
// are taken back whole and it is named with the group code; R2000 writes
// the ellipse itself.
TEST(NonFiniteValuesWriter, AnEntityWhoseDerivedValueOverflowsIsTakenBackAndNamed) {
  dxf::Database db;
  dxf::Entity& ellipse = db.entities.emplace_back();
  ellipse.kind = dxf::EntityKind::kEllipse;
  ellipse.type = QStringLiteral("ELLIPSE");
  ellipse.p0 = {1e308, 0.0, 0.0};
  ellipse.majorAxis = {1e308, 0.0, 0.0};
  ellipse.ratio = 0.5;
  ellipse.endAngle = 2.0 * kPi;
  dxf::Entity& line = db.entities.emplace_back();
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p1 = {1.0, 2.0, 0.0};
  const struct {
    dxf::Version version;
    size_t entities;
    QStringList skipped;
  } cases[] = {
      {dxf::Version::kR12,
       1,
       {QStringLiteral("ELLIPSE (the value of its group code 10 is not a finite number)")}},
      {dxf::Version::kR2000, 2, {}},
  };
  for (const auto& c : cases) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(dxf::VersionText(c.version)) + (binary ? " binary" : " ASCII"));
      dxf::SkippedKinds skipped;
      const QByteArray data = dxf::WriteDxfData(db, {c.version, binary}, &skipped);
      EXPECT_EQ(skipped.kinds, c.skipped);
      EXPECT_TRUE(skipped.changed.isEmpty());
      dxf::Database back;
      const FileResult read = dxf::ReadDxfData(data, back);
      ASSERT_TRUE(read) << read.ErrorText().toStdString();
      ASSERT_EQ(back.entities.size(), c.entities);
      EXPECT_EQ(back.entities.back().type, QStringLiteral("LINE"));
    }
  }
}

// A value of the header or the tables that is not a finite number (the
// linetype scale, a block's base point) goes out as 0, and the writer names
// it among what it wrote changed: the file reads back whole.
TEST(NonFiniteValuesWriter, AHeaderOrBlockValueThatIsNotANumberGoesOutAsZeroAndIsNamed) {
  dxf::Database db;
  db.header.linetypeScale = std::numeric_limits<double>::quiet_NaN();
  dxf::BlockRecord& block = db.blocks.emplace_back();
  block.name = QStringLiteral("DOOR");
  block.base = {std::numeric_limits<double>::infinity(), 0.0, 0.0};
  dxf::Entity& line = block.entities.emplace_back();
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p1 = {1.0, 2.0, 0.0};
  const struct {
    const char* name;
    std::function<QByteArray(dxf::SkippedKinds&)> write;
    std::function<FileResult(const QByteArray&, dxf::Database&)> read;
    QStringList changed;
    std::vector<int> counts;
  } cases[] = {
      {"DXF R12",
       [&](dxf::SkippedKinds& s) {
         return dxf::WriteDxfData(db, {dxf::Version::kR12, false}, &s);
       },
       [](const QByteArray& d, dxf::Database& b) { return dxf::ReadDxfData(d, b); },
       {QStringLiteral("A value of group code 40 (not a finite number, written as 0)"),
        QStringLiteral("A value of group code 10 (not a finite number, written as 0)")},
       {1, 1}},
      {"DXF R2018",
       [&](dxf::SkippedKinds& s) {
         return dxf::WriteDxfData(db, {dxf::Version::kR2018, true}, &s);
       },
       [](const QByteArray& d, dxf::Database& b) { return dxf::ReadDxfData(d, b); },
       {QStringLiteral("A value of group code 40 (not a finite number, written as 0)"),
        QStringLiteral("A value of group code 10 (not a finite number, written as 0)")},
       {1, 1}},
      {"DWG R2000",
       [&](dxf::SkippedKinds& s) { return dwg::WriteDwgData(db, dxf::Version::kR2000, s); },
       [](const QByteArray& d, dxf::Database& b) { return dwg::ReadDwgData(d, b); },
       {QStringLiteral("A value that is not a finite number (written as 0)")},
       {2}},
      {"DWG R2018",
       [&](dxf::SkippedKinds& s) { return dwg::WriteDwgData(db, dxf::Version::kR2018, s); },
       [](const QByteArray& d, dxf::Database& b) { return dwg::ReadDwgData(d, b); },
       {QStringLiteral("A value that is not a finite number (written as 0)")},
       {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dxf::SkippedKinds skipped;
    const QByteArray data = c.write(skipped);
    EXPECT_TRUE(skipped.kinds.isEmpty());
    EXPECT_EQ(skipped.changed, c.changed);
    EXPECT_EQ(skipped.changedCounts, c.counts);
    dxf::Database back;
    const FileResult read = c.read(data, back);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    const dxf::BlockRecord* door = back.FindBlock(QStringLiteral("DOOR"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->base.x, 0.0);
    EXPECT_EQ(door->entities.size(), 1u);
  }
}

}  // namespace non_finite_values_round_trip_test
