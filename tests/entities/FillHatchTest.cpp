// Fills and hatches: loops with islands, hit tests, area, transforms,
// lazy line generation, and their records in versions 3, 4 and 11 with
// damaged records refused while the list goes on.
#include "entities/CFill.h"
#include "entities/CHatch.h"

#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "entities/SnapCandidates.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <utility>

namespace fill_hatch_test {

// The corners run counter-clockwise from min, and the index modulo 4 brings the last side back to
// the first corner: side 3 goes from corner 3 to corner 0. The four lines are only added here; the
// caller still has to assemble them into a loop.
void AddRectangle(CBoundedAreaObject& area, CFPoint min, CFPoint max) {
  const CFPoint corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (int i = 0; i < 4; ++i)
    area.AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
}

// The second point given to the circle lies on it, radius units to the right of the centre. A
// circle closes by itself, so it makes a loop of one object.
void AddCircle(CBoundedAreaObject& area, CFPoint center, double radius) {
  area.AddBoundaryObject(CCircle(center, center + CFPoint(radius, 0), 0, 0, 0, 0));
}

class FillHatchTest : public ::testing::Test {
protected:
  FillHatchTest() : m_scope(m_context) {
    // The pattern table is global and outlives each fixture, so it is created only when no earlier
    // test has done so.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern pattern(QStringLiteral("FHTEST"));
    // In the usual PAT line order this is the angle, the origin and the offset to the next line:
    // continuous lines at 45 degrees, 0.5 apart.
    ParsePatLine(pattern, QStringLiteral("45, 0,0, 0,0.5"));
    // Taking out a pattern of the same name first keeps the shared table from holding two.
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  ~FillHatchTest() override { GetHatchPatterns()->RemoveByName(QStringLiteral("FHTEST")); }

  // A 10 x 6 rectangle with a circular island, the lines given in a jumbled
  // order and one of them turned round, as picked objects come.
  template <class T>
  std::unique_ptr<T> Ring() {
    auto area = std::make_unique<T>();
    // The sides go in unassembled. The right one comes first, and the snap test counts on its
    // start, (10, 0), being the first point offered.
    area->AddBoundaryObject(CLine(CFPoint{10, 0}, CFPoint{10, 6}, 0, 0, 0, 0));
    // Centre and a point on the circle give a radius of 1.5, so the island spans x 2.5 to 5.5 and
    // y 1.5 to 4.5, clear of all four sides.
    area->AddBoundaryObject(CCircle({4, 3}, {5.5, 3}, 0, 0, 0, 0));
    area->AddBoundaryObject(CLine(CFPoint{0, 0}, CFPoint{10, 0}, 0, 0, 0, 0));
    // Going round the rectangle this side would run from (0, 6) down to (0, 0); it is given the
    // other way, so assembly has to match ends in either direction.
    area->AddBoundaryObject(CLine(CFPoint{0, 0}, CFPoint{0, 6}, 0, 0, 0, 0));
    area->AddBoundaryObject(CLine(CFPoint{10, 6}, CFPoint{0, 6}, 0, 0, 0, 0));
    area->SetColor(RGB(0, 255, 0));
    area->SetLayer(3);
    return area;
  }

  // Members are built in the order declared and destroyed in reverse, so the context must stand
  // before the scope that refers to it.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(FillHatchTest, LoopsIslandsAreaAndPicking) {
  auto fill = Ring<CFill>();
  fill->AssembleLoops();
  // Sizes count boundary objects, not vertices: four lines in the first loop, one circle in the
  // second.
  ASSERT_EQ(fill->Boundary().LoopSizes(), (IntArray{4, 1}));
  IntArray order;
  fill->Boundary().OrderLoopsOuterFirst(order);
  EXPECT_EQ(order, (IntArray{0, 1}));
  EXPECT_FALSE(fill->HasSeveralOuterLoops());
  // The true circle has an area of 7.069 and its 64-sided polygon 7.057, so the result is about
  // 0.011 above the exact value, within the 0.02 allowed.
  EXPECT_NEAR(fill->GetArea(), 60 - kPi * 1.5 * 1.5, 0.02);  // the circle by 64 chords

  CFPoint nearest;
  // The point handed back is not the vertex closest to the pick: (10, 0) is nearer to (8, 1) than
  // (0, 0) is.
  EXPECT_LT(fill->DistanceToPoint({8, 1}, nearest), kNoDistance);
  EXPECT_EQ(nearest, CFPoint(0, 0));                               // the vertex nearest the lower left corner
  EXPECT_EQ(fill->DistanceToPoint({4, 3}, nearest), kNoDistance);  // inside the island
  EXPECT_EQ(fill->DistanceToPoint({11, 3}, nearest), kNoDistance);
  // This point is 0.05 outside the right side and still accepted, so the quick test allows a small
  // margin round the extents.
  EXPECT_TRUE(fill->ContainsPoint({10.05, 3}));
  // The quick test by the extents takes the island in; the area test does not.
  EXPECT_TRUE(fill->ContainsPoint({4, 3}));
  EXPECT_FALSE(fill->Boundary().IsInsideRegion({4, 3}));
  EXPECT_TRUE(fill->Boundary().IsInsideRegion({8, 1}));
  // The whole extents, 0 to 10 by 0 to 6, must lie in the rectangle; this one starts at (1, 1) and
  // cuts off the left and lower sides.
  EXPECT_FALSE(fill->IsInsideRect(CFRect(1, 1, 20, 20)));
  EXPECT_TRUE(fill->IsInsideRect(CFRect(-1, -1, 11, 7)));

  // A boundary that does not close gets no loops.
  CFill open;
  open.AddBoundaryObject(CLine(CFPoint{0, 0}, CFPoint{1, 0}, 0, 0, 0, 0));
  open.AddBoundaryObject(CLine(CFPoint{1, 0}, CFPoint{1, 1}, 0, 0, 0, 0));
  open.AssembleLoops();
  EXPECT_EQ(open.Boundary().GetLoopCount(), 0);
  EXPECT_EQ(open.GetArea(), 0.0);


  // Pieces added after an assembly are assembled again.
  CFill later;
  // Assembling the empty fill first shows that an earlier result is not kept once boundary objects
  // are added.
  later.AssembleLoops();
  AddRectangle(later, {0, 0}, {2, 1});
  later.AssembleLoops();
  EXPECT_EQ(later.Boundary().LoopSizes(), (IntArray{4}));
  EXPECT_NEAR(later.GetArea(), 2.0, 1e-9);
}

TEST_F(FillHatchTest, FillsAndHatchesAnswerAsBoundedAreasAndNothingElseDoes) {
  auto fill = Ring<CFill>();
  auto hatch = Ring<CHatch>();
  const CLine line(CFPoint{0, 0}, CFPoint{1, 0}, 0, 0, 0, 0);
  const CCircle circle({0, 0}, {1, 0}, 0, 0, 0, 0);
  EXPECT_EQ(static_cast<CDrawObject*>(fill.get())->AsBoundedArea(), fill.get());
  EXPECT_EQ(static_cast<const CDrawObject*>(hatch.get())->AsBoundedArea(), hatch.get());
  EXPECT_EQ(line.AsBoundedArea(), nullptr);
  EXPECT_EQ(circle.AsBoundedArea(), nullptr);
}

// Keeps the plain snap points in the order they are offered, since the test reads the first and
// the last; 3D offers are dropped and the hover answers are fixed.
struct RecordingTracker : SnapTrackerServices {
  void OfferSnapPoint(const CFPoint& p, int kind) override { offers.emplace_back(p, kind); }
  void Offer3DSnapPoint(const Point3D& /*p*/, int /*kind*/, const QString& /*label*/) override {}
  bool IsHoverCurrent() override { return true; }
  bool IsHoverInProgress() const override { return false; }
  CFPoint GetHoverPoint() const override { return {}; }
  std::vector<std::pair<CFPoint, int>> offers;
};

TEST_F(FillHatchTest, SnapsOfferTheBoundaryAndTheCentroidOfTheArea) {
  auto fill = Ring<CFill>();
  fill->AssembleLoops();
  RecordingTracker tracker;
  // The setting is shared by the whole program, so its old value is kept and put back before the
  // first ASSERT, which would leave the function early on failure.
  const int endPoints = std::exchange(GetSettingValues()->AutoSnapEndPoint, 1);
  fill->AddSnapCandidates(tracker);
  GetSettingValues()->AutoSnapEndPoint = endPoints;
  ASSERT_GT(tracker.offers.size(), 1u);
  EXPECT_EQ(tracker.offers[0].first, CFPoint(10, 0));  // the first boundary line's start
  const auto& [centroid, kind] = tracker.offers.back();
  EXPECT_EQ(kind, 12);
  // This is negative, about -7.06, so the island's share is subtracted in the weighted mean: (300
  // - 28.2) / 52.9 puts the centroid at x = 5.13, pushed right by a hole at x = 4. Both shapes are
  // centred on y = 3, so y does not move.
  const double island = fill->Boundary().GetArea() - 60;  // minus the chorded circle
  EXPECT_NEAR(centroid.x, (60 * 5 + island * 4) / (60 + island), 1e-9);
  EXPECT_NEAR(centroid.y, 3, 1e-9);
}

TEST_F(FillHatchTest, NestedLoopsAndSeveralOuterLoops) {
  CFill fill;
  AddRectangle(fill, {0, 0}, {10, 10});
  AddRectangle(fill, {2, 2}, {8, 8});
  AddCircle(fill, {5, 5}, 1);
  AddRectangle(fill, {20, 0}, {24, 4});
  fill.AssembleLoops();
  ASSERT_EQ(fill.Boundary().GetLoopCount(), 4);
  IntArray order;
  fill.Boundary().OrderLoopsOuterFirst(order);
  // Loops 0 and 3 lie in no other loop and come first, then loop 1 inside 0, then loop 2 inside 1.
  EXPECT_EQ(order, (IntArray{0, 3, 1, 2}));
  EXPECT_TRUE(fill.HasSeveralOuterLoops());
  // Areas alternate with depth: the outer square adds 100, the inner one takes away 36, the circle
  // within it adds pi again, and the separate square adds 16.
  EXPECT_NEAR(fill.GetArea(), 100 - 36 + kPi + 16, 0.01);
  // A point is in the region when an odd number of loops surround it: one at (1, 1), two at (3,
  // 3), three at (5, 5).
  EXPECT_TRUE(fill.Boundary().IsInsideRegion({1, 1}));
  EXPECT_FALSE(fill.Boundary().IsInsideRegion({3, 3}));
  EXPECT_TRUE(fill.Boundary().IsInsideRegion({5, 5}));
  std::vector<std::vector<CFPoint>> polygons;
  fill.GetLoopPolygons(polygons);
  EXPECT_EQ(polygons.size(), 4u);
}

TEST_F(FillHatchTest, SplittingByOuterLoopsTakesEachIslandWithItsLoop) {
  CHatch hatch;
  hatch.SetName(QStringLiteral("FHTEST"));
  hatch.SetScaleX(3);
  hatch.SetColor(RGB(0, 255, 0));
  // The island is added before both rectangles, so it can reach the right-hand part only by its
  // position, not by the order of adding.
  AddCircle(hatch, {25, 5}, 2);
  AddRectangle(hatch, {0, 0}, {10, 10});
  AddRectangle(hatch, {20, 0}, {30, 10});
  hatch.AssembleLoops();
  CDrawObjectArray parts;
  hatch.SplitByOuterLoops(parts);
  ASSERT_EQ(parts.GetSize(), 2);
  const auto& left = static_cast<const CHatch&>(*parts[0]);
  const auto& right = static_cast<const CHatch&>(*parts[1]);
  EXPECT_EQ(left.Boundary().LoopSizes(), IntArray{4});
  EXPECT_EQ(left.Extents().right, 10.0);
  // The outer loop leads in the part, although the circle was added to the source first.
  EXPECT_EQ(right.Boundary().LoopSizes(), (IntArray{4, 1}));
  EXPECT_NEAR(right.GetArea(), 100 - 4 * kPi, 0.03);  // the circle by 64 chords
  EXPECT_EQ(right.GetColor(), RGB(0, 255, 0));
  EXPECT_EQ(right.GetPatternName(), QStringLiteral("FHTEST"));
  EXPECT_EQ(right.GetScaleX(), 3.0);
  // Splitting leaves the source as it was, with all three loops.
  EXPECT_EQ(hatch.Boundary().GetLoopCount(), 3);

  CDrawObjectArray none;
  // An empty result means that no split was needed; no copy of the hatch is returned, so a caller
  // must keep the original in that case.
  right.SplitByOuterLoops(none);  // one outer loop with its island: nothing to split
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(FillHatchTest, FillsAndHatchBackgroundsPaintTheAreaAndLeaveIslandsOpen) {
  // 10 pixels a unit; device y runs down from the top of the 10 x 6 area.
  const auto paint = [](CBoundedAreaObject& area, COLORREF pen, const CFTransform& t = GetIdentityMatrix()) {
    QImage image(100, 60, QImage::Format_RGB32);
    // Black reads as 0 once the alpha byte is masked off, so 0 in the checks below means that
    // nothing was painted there.
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CViewWorld view;
    // Without a margin the 10 x 6 world fills the 100 x 60 image exactly, which the pixel lookup
    // below relies on.
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 100, 60});
    view.SetWorldRect(CFRect(0, 0, 10, 6));
    CWorldDC dc(output, view);
    const CPen selected(PS_SOLID, 0, pen);
    dc.SelectPen(&selected);
    area.DrawIt(&dc, t, 0, 0);
    return image;
  };
  const auto at = [](const QImage& image, double x, double y) {
    // World (8, 3) becomes pixel (80, 30). Points need x below 10 and y above 0, since y = 0 would
    // give row 60, just outside the image. The mask drops the alpha byte.
    return image.pixel(int(x * 10), int((6 - y) * 10)) & 0xFFFFFFu;
  };
  const QRgb green = 0x00FF00u;

  auto fill = Ring<CFill>();
  fill->AssembleLoops();
  QImage image = paint(*fill, RGB(0, 255, 0));
  EXPECT_EQ(at(image, 8, 3), green);
  EXPECT_EQ(at(image, 1, 5), green);
  EXPECT_EQ(at(image, 4, 3), 0u) << "the island stays open";
  EXPECT_EQ(at(image, 4.5, 3.5), 0u);

  // Moved by the transform of a component: the filled area moves with it.
  CFTransform move;
  // The rectangle now covers x from -3 to 7 and the island is centred on (1, 3). The transform is
  // only passed to the drawing call; the fill's own boundary stays where it is.
  move.TranslateXY(-3, 0);
  const QImage moved = paint(*fill, RGB(0, 255, 0), move);
  EXPECT_EQ(at(moved, 1, 3), 0u) << "the island, moved";
  EXPECT_EQ(at(moved, 8, 3), 0u) << "right of the moved area";
  EXPECT_EQ(at(moved, 5, 3), green);

  // A hatch paints its background colour under the lines (none here: the
  // pattern is missing), the island open.
  GetSettingValues()->HatchDisplay = 1;
  GetSettingValues()->HatchBoundary = 0;
  auto hatch = Ring<CHatch>();
  hatch->SetName(QStringLiteral("NO SUCH PATTERN"));
  hatch->AssembleLoops();
  image = paint(*hatch, RGB(0, 255, 0));
  EXPECT_EQ(at(image, 8, 3), 0u) << "no background fill asked for";
  hatch->SetBackgroundFill(1);
  hatch->SetBackgroundColor(5);
  image = paint(*hatch, RGB(0, 255, 0));
  // A COLORREF has red in its low byte and a QRgb has blue there, so the colour is converted
  // before comparing.
  EXPECT_EQ(at(image, 8, 3), ColorRefToPixel(ColorIndexToRGB(5)) & 0xFFFFFFu);
  EXPECT_EQ(at(image, 4, 3), 0u);
}

TEST_F(FillHatchTest, HatchLinesAreMadeLazilyAndFollowTransforms) {
  auto hatch = Ring<CHatch>();
  // The pattern was added as FHTEST; the lower-case name has to find it too.
  hatch->SetName(QStringLiteral("fhtest"));
  EXPECT_GT(hatch->EstimateSegments(), 0);
  ASSERT_TRUE(hatch->EnsureSegments());
  // A copy is needed here, because the transform below changes the hatch's own lines.
  const std::vector<CLineSegment2D> before = hatch->GetSegments();
  ASSERT_GT(before.size(), 10u);

  CFTransform move;
  move.TranslateXY(10, 0);
  hatch->Transform(move);
  ASSERT_EQ(hatch->GetSegments().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(hatch->GetSegments()[i].start, before[i].start + CFPoint(10, 0));
  // The origin is relative to the extents: regenerated, the lines are the same.
  ASSERT_TRUE(hatch->Regenerate());
  ASSERT_EQ(hatch->GetSegments().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(hatch->GetSegments()[i].start.x, before[i].start.x + 10, 1e-9);
    EXPECT_NEAR(hatch->GetSegments()[i].start.y, before[i].start.y, 1e-9);
  }

  // Scales follow the transform's X factor; a Y factor alone changes nothing.
  CFTransform stretch;
  stretch.Scale(1, 2);
  hatch->Transform(stretch);
  // The hatch was stretched by 1 in X and 2 in Y, and both scales stay at 1.
  EXPECT_EQ(hatch->GetScaleX(), 1.0);
  EXPECT_EQ(hatch->GetScaleY(), 1.0);
  CFTransform turn;
  turn.Rotate(0.5);
  turn.Scale(2, 2);
  hatch->Transform(turn);
  EXPECT_NEAR(hatch->GetAngle(), 0.5, 1e-12);
  EXPECT_NEAR(hatch->GetScaleX(), 2.0, 1e-12);

  // Origin below 0.001 counts as none; the marker is then the reference vertex.
  hatch->SetOriginOffset({0.0005, 0});
  EXPECT_FALSE(hatch->HasOrigin());
  const CFPoint marker = hatch->GetMarkerPoint();
  // The rectangle has been turned by now, so no vertex lies on the lower left corner of its
  // extents; the reference is the vertex nearest that corner.
  EXPECT_EQ(marker, hatch->Vertex(0));
  EXPECT_EQ(marker, hatch->Boundary().NearestVertex(hatch->Extents().GetMin()));
  // Names are cut to 32 characters. The new name is also in no pattern table, which the steps
  // below depend on.
  hatch->SetName(QString(40, QLatin1Char('N')));
  EXPECT_EQ(hatch->GetPatternName().size(), 32);

  // Without the pattern nothing is generated and explode gives the boundary only.
  GetSettingValues()->HatchBoundary = 1;
  // Lines already made have to be dropped first, so that the next call must look for the pattern.
  hatch->ClearSegments();
  EXPECT_FALSE(hatch->EnsureSegments());
  CDrawObjectArray pieces;
  hatch->Explode(pieces);
  // The four sides and the circle.
  EXPECT_EQ(pieces.GetSize(), 5);
}

TEST_F(FillHatchTest, UnknownHatchesStretchWholeOrNotAtAll) {
  auto hatch = Ring<CHatch>();
  hatch->SetName(QString::fromLatin1(kUnknownHatchName));
  // Lines are set by hand, as this hatch has no pattern to make them from.
  hatch->SetSegments({{{1, 1}, {2, 2}}});
  CFTransform move;
  move.TranslateXY(5, 0);
  // The right side of the hatch lies in this rectangle, but the reference vertex decides, so
  // nothing moves.
  hatch->StretchInRect(move, CFRect(5, -1, 20, 20));  // reference vertex (0, 0) outside
  EXPECT_EQ(hatch->GetSegments()[0].start, CFPoint(1, 1));
  EXPECT_EQ(hatch->Extents().left, 0.0);
  // Now only the corner at (0, 0) is enclosed, yet everything moves by 5: the line start goes from
  // (1, 1) to (6, 1) and the left edge from 0 to 5.
  hatch->StretchInRect(move, CFRect(-1, -1, 3, 3));
  EXPECT_EQ(hatch->GetSegments()[0].start, CFPoint(6, 1));
  EXPECT_EQ(hatch->Extents().left, 5.0);
}

// --- Stored records

std::unique_ptr<CDrawObject> FirstOf(CDrawObjectArray& objects) {
  return objects.IsEmpty() ? nullptr : objects.Detach(0);
}

// The list must not own the objects: callers pass addresses of locals and of objects held by
// unique_ptr.
QByteArray ListBytes(const std::vector<CDrawObject*>& objects, int version) {
  CDrawObjectPtrArray list;
  for (CDrawObject* object : objects)
    list.Add(object);
  return StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
}

TEST_F(FillHatchTest, FillsAndHatchesRoundTripInEveryVersion) {
  for (int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    auto fill = Ring<CFill>();
    fill->AssembleLoops();
    auto hatch = Ring<CHatch>();
    hatch->SetName(QStringLiteral("FHTEST"));
    // These values have exact binary forms, so they can be compared for equality after reading.
    hatch->SetScaleX(2.5);
    hatch->SetScaleY(3.5);
    hatch->SetAngle(0.25);
    hatch->SetOriginOffset({1.5, -2});
    hatch->SetBackgroundFill(1);
    hatch->SetBackgroundColor(7);
    // The lines must exist before the hatch is stored, since their number and the last end point
    // are compared after reading.
    ASSERT_TRUE(hatch->EnsureSegments());

    CDrawObjectArray read;
    const QByteArray bytes = ListBytes({fill.get(), hatch.get()}, version);
    // The file reader gives the drawing the file's version while it reads.
    m_context.Document().SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, version); });
    m_context.Document().SetFileVersion(11);
    ASSERT_EQ(read.GetSize(), 2);
    ASSERT_EQ(read[0]->GetTypeCode(), EntityType::kFill);
    ASSERT_EQ(read[1]->GetTypeCode(), EntityType::kHatch);
    const auto& readFill = static_cast<const CFill&>(*read[0]);
    EXPECT_EQ(readFill.Boundary().LoopSizes(), fill->Boundary().LoopSizes());
    ASSERT_EQ(readFill.Boundary().Objects().GetSize(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
      EXPECT_EQ(readFill.Boundary().Objects()[i]->GetTypeCode(),
                fill->Boundary().Objects()[i]->GetTypeCode());
      EXPECT_EQ(readFill.Boundary().Objects()[i]->Vertex(1), fill->Boundary().Objects()[i]->Vertex(1));
    }
    EXPECT_EQ(readFill.GetColor(), RGB(0, 255, 0));
    // The reserved block comes back as 48 zero bytes in all three versions.
    EXPECT_EQ(readFill.ReservedBlock(), QByteArray(48, '\0'));
    EXPECT_NEAR(readFill.GetArea(), fill->GetArea(), 1e-9);

    const auto& readHatch = static_cast<const CHatch&>(*read[1]);
    EXPECT_EQ(readHatch.GetPatternName(), QStringLiteral("FHTEST"));
    EXPECT_EQ(readHatch.GetScaleX(), 2.5);
    EXPECT_EQ(readHatch.GetScaleY(), 3.5);
    EXPECT_EQ(readHatch.GetAngle(), 0.25);
    EXPECT_EQ(readHatch.GetOriginOffset(), CFPoint(1.5, -2));
    EXPECT_TRUE(readHatch.HasBackgroundFill());
    EXPECT_EQ(readHatch.GetBackgroundColor(), 7);
    ASSERT_EQ(readHatch.GetSegments().size(), hatch->GetSegments().size());
    EXPECT_EQ(readHatch.GetSegments().back().end, hatch->GetSegments().back().end);
    EXPECT_EQ(readHatch.Boundary().Objects().GetSize(), 5);
  }
}

TEST_F(FillHatchTest, OldFilesEndTheirLinesAtARepeatedFirstLine) {
  auto hatch = Ring<CHatch>();
  hatch->SetName(QStringLiteral("FHTEST"));
  // The third line repeats the first. Version 4 keeps the two lines before the repeat; version 5
  // keeps all four.
  const std::vector<CLineSegment2D> lines = {
      {{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, {{0, 0}, {1, 1}}, {{4, 4}, {5, 5}}};
  hatch->SetSegments(lines);
  for (const auto& [fileVersion, kept] : {std::pair{4, 2u}, std::pair{5, 4u}}) {
    const int version = fileVersion;  // a plain local: lambdas below capture it
    CDrawObjectArray read;
    const QByteArray bytes = ListBytes({hatch.get()}, version);
    m_context.Document().SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, version); });
    m_context.Document().SetFileVersion(11);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(static_cast<const CHatch&>(*read[0]).GetSegments().size(), kept) << version;
  }
}

TEST_F(FillHatchTest, DamagedRecordsAreRefusedAndTheListGoesOn) {
  auto fill = Ring<CFill>();
  fill->AssembleLoops();
  auto hatch = Ring<CHatch>();
  hatch->SetName(QStringLiteral("FHTEST"));
  CLine before(CFPoint{-1, -1}, CFPoint{-2, -2}, 0, 0, 0, 0);
  CLine after(CFPoint{-3, -3}, CFPoint{-4, -4}, 0, 0, 0, 0);
  const int version = 11;
  const qsizetype fillRecord = RecordOf(*fill, version).size();
  const qsizetype hatchRecord = RecordOf(*hatch, version).size();
  const QByteArray good = ListBytes({&before, fill.get(), hatch.get(), &after}, version);
  // List: count, then per object a type byte, an int32 size and the record.
  const qsizetype lineRecord = RecordOf(before, version).size();
  // Four bytes of count, five of type and size for the first line, its record, then five more
  // before the fill's record begins.
  const qsizetype fillStart = 4 + 5 + lineRecord + 5;
  const qsizetype hatchStart = fillStart + fillRecord + 5;
  // Checks the assumed layout, so that the offsets below really hit the intended fields.
  ASSERT_EQ(good.size(), hatchStart + hatchRecord + 5 + lineRecord);

  // The value overwrites four bytes at an offset counted from the start of the whole list.
  struct Damage {
    const char* name;
    qsizetype at;
    qint32 value;
  };
  // Offsets count back from a record's end. The fill's block length stands 52 bytes before it: 4
  // for itself and 48 for the block. In the hatch the line count stands before the lines, 32 bytes
  // each, and the tail of 100. A count of 0x10000000 times 32 is 2 to the power 33, which would
  // wrap to 0 in 32 bits, so a size check has to work in a wider type.
  const Damage damages[] = {
      {"fill block longer than its record", fillStart + fillRecord - 52, 1000},
      {"fill block length negative", fillStart + fillRecord - 52, -5},
      {"hatch line count beyond the record",
       hatchStart + hatchRecord - 100 - 4 - 32 * qint32(hatch->GetSegments().size()), 0x10000000},
      {"hatch block longer than its record", hatchStart + hatchRecord - 100, 97 + 64},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    QByteArray bytes = good;
    // Four bytes replace four, so the list keeps its length and only the chosen field differs.
    bytes.replace(d.at, 4, QByteArray(reinterpret_cast<const char*>(&d.value), 4));
    CDrawObjectArray read;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, version); }),
                 CObjectListException);
    // The exception comes only after the rest has been read: both lines and the undamaged one of
    // the two areas are kept, which puts the last line at index 2.
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[0]->Vertex(0), CFPoint(-1, -1));
    EXPECT_EQ(read[2]->Vertex(0), CFPoint(-3, -3));
  }

  // A boundary record of a kind no factory makes cannot be skipped: refused.
  CFill strange;
  strange.AddBoundaryObject(CLine(CFPoint{0, 0}, CFPoint{1, 0}, 0, 0, 0, 0));
  QByteArray record = RecordOf(strange, version);
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  const QByteArray lineCode("\x02\x00\x00\x00", 4);
  // Searching for the 1 and the code 2 together makes a chance match elsewhere in the record less
  // likely; the code itself starts four bytes into the match.
  const qsizetype codeAt = record.indexOf(QByteArray("\x01\x00\x00\x00", 4) + lineCode);
  // A failed search gives -1, and the replacement below would then spoil the wrong bytes.
  ASSERT_GT(codeAt, 0);
  record.replace(codeAt + 4, 4, QByteArray("\x63\x00\x00\x00", 4));
  CFill target;
  // The record is read here without a list, which would be given the version as an argument, so
  // the version is set by hand.
  target.SetFileVersion(version);
  EXPECT_ANY_THROW(LoadBytes(record, [&](CArchive& ar) { target.Serialize(ar); }));
}

}  // namespace fill_hatch_test
