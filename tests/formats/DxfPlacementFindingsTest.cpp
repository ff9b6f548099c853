// Block references that once came in without a word or hung the program: a
// block the file does not define, a scale of zero, and blocks nested 30 a
// level over seven levels. Each is named in the import report, and the
// nested one is measured, painted and offered for snaps with bounded work.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "display/PaintWarnings.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/RecordingScreen.h"
#include "entities/SnapCandidates.h"
#include "formats/DWGImport.h"
#include "entities/LinetypeFileLine.h"

#include <gtest/gtest.h>

namespace {

QString Finding(const char* name) {
  return qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/formats/") + QLatin1String(name);
}

// A drawing that holds the imported definitions.
class ImportedDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  ComponentDefList definitions;
};

struct Imported {
  Imported() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    context.SetCurrentDocument(&document);
  }
  FileResult Import(const char* name) {
    const FileResult result =
        ImportDWGDrawing(Finding(name), layers, context.Linetypes(), DWGImportOptions(), content);
    document.definitions.TakeAll(content.definitions);
    return result;
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  ImportedDocument document;
  CLayerTable layers;
  ForeignDrawingContent content;
};

class CountedOffers : public SnapTrackerServices {
public:
  void OfferSnapPoint(const CFPoint&, int) override { ++offers; }
  void Offer3DSnapPoint(const Point3D&, int, const QString&) override {}
  bool IsHoverCurrent() override { return true; }
  [[nodiscard]] bool IsHoverInProgress() const override { return false; }
  [[nodiscard]] CFPoint GetHoverPoint() const override { return {}; }
  int offers = 0;
};

TEST(DxfPlacementFindings, EachIsNamedInTheReportWithItsKindBlockAndCount) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("TRELVAR_TEST_DATA")) << "TRELVAR_TEST_DATA is not set";
  // The nested count is the walk's: 30^2 + ... + 30^7 placements and the
  // 30^7 leaf lines.
  const struct {
    const char* file;
    const char* heading;
    const char* line;
    qsizetype objects;
  } cases[] = {
      {"insert-undefined-block.dxf", "place blocks the file does not define",
       "INSERT of block NOPE: Instances - 1", 1},
      {"insert-scale-0.dxf", "have a scale of zero and draw nothing", "INSERT of block B: Instances - 1", 2},
      // One factor zero is enough to draw nothing.
      {"insert-scale-x0.dxf", "have a scale of zero and draw nothing", "INSERT of block B: Instances - 1", 2},
      {"insert-scale-y0.dxf", "have a scale of zero and draw nothing", "INSERT of block B: Instances - 1", 2},
      {"nested-placements-30pow7.dxf", "nest more objects than are drawn",
       "INSERT of block F0 (4.45e+10 nested objects): Instances - 1", 1},
  };
  for (const auto& c : cases) {
    Imported imported;
    const FileResult result = imported.Import(c.file);
    ASSERT_TRUE(result) << c.file << ": " << result.ErrorText().toStdString();
    const QString& report = imported.content.report;
    const qsizetype heading = report.indexOf(QLatin1String(c.heading));
    ASSERT_GE(heading, 0) << c.file << ":\n" << report.toStdString();
    EXPECT_EQ(report.indexOf(QLatin1String(c.line)), report.indexOf(QLatin1String("\r\n"), heading) + 2)
        << c.file << ":\n"
        << report.toStdString();
    EXPECT_EQ(report.count(QLatin1String(c.heading)), 1) << c.file;
    // Every object arrived; painting them raises nothing to show.
    ASSERT_EQ(imported.content.objects.GetSize(), c.objects) << c.file;
    RecordingScreen screen(1000, 250);
    TakePaintWarnings();
    for (const auto& object : imported.content.objects)
      object->Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0);
    const PaintWarningsToShow shown = TakePaintWarningsToShow();
    EXPECT_TRUE(shown.boxes.isEmpty()) << c.file << ": " << shown.boxes.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(DxfPlacementFindings, DeepNestingIsMeasuredPaintedAndSnappedWithBoundedWork) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("TRELVAR_TEST_DATA")) << "TRELVAR_TEST_DATA is not set";
  Imported imported;
  ASSERT_TRUE(imported.Import("nested-placements-30pow7.dxf"));
  ASSERT_EQ(imported.content.objects.GetSize(), 1);
  CDrawObject& top = *imported.content.objects[0];
  // What a walk may visit: its share, and each of the eight definitions'
  // members once more for the boxes standing in past it.
  const qint64 bound = CComponentPlace::kMaxNestedMembersWalked + 2 * 8 * 30;
  const qint64 walked = CComponentPlace::NestedMembersWalked();
  // The zoom all: seven levels of 29 units and the leaf line's 10 by 5.
  EXPECT_EQ(top.Extents(), CFRect(0, 0, 7 * 29 + 10, 5));
  EXPECT_LE(CComponentPlace::NestedMembersWalked() - walked, 8 * 30);
  CountedOffers snaps;
  EXPECT_GT(top.AddSnapCandidates(snaps), 0);
  EXPECT_LE(CComponentPlace::NestedMembersWalked() - walked, 8 * 30);
  RecordingScreen screen(1000, 250);
  const qint64 painted = CComponentPlace::NestedMembersWalked();
  const qint64 cut = CComponentPlace::NestedPlacementsCut();
  top.Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0);
  EXPECT_LE(CComponentPlace::NestedMembersWalked() - painted, bound);
  EXPECT_GT(CComponentPlace::NestedPlacementsCut() - cut, 0);
  EXPECT_LE(screen.output.Lines().size(), size_t(4 * bound));
}

}  // namespace
