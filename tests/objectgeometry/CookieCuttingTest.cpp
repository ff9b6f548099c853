// Fill and hatch booleans and the cookie cutter's division of objects: which pieces come
// out on which side, what is left alone, and that the temporary layer name goes again.
#include "objectgeometry/CookieCutting.h"

#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/TerrainFaces.h"
#include "geometry/ShapeBoolean.h"
#include "objectgeometry/AreaBoolean.h"
#include "objectgeometry/BoundaryGraph.h"
#include "util/EntityTypeCodes.h"
#include "util/InputState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <limits>

namespace cookie_cutting_test {

using Corners = std::vector<CFPoint>;

// Builds areas from closed corner loops and checks how they are cut at two levels: ShapeBoolean on
// one pair of areas, and CookieCutObjects on a mixed list of lines, curves and areas. The list
// tests go through CutBySquare, which always cuts with the same square and returns the emptied or
// partly emptied input, both result lists and the abort flag together. Pieces are judged by type,
// area, extents and their order in the lists, so a change of processing order shows up here as
// well as a change of geometry.
Corners Square(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Only the area itself gets the layer and colour; its boundary lines are made from two points
// alone. That lets a test tell the area's properties from those of its edges.
template <class Area>
std::unique_ptr<Area> MakeArea(const std::vector<Corners>& loops, int layer = 3, COLORREF color = 0x00FF00) {
  auto area = std::make_unique<Area>();
  area->SetLayer(layer);
  area->SetColor(color);
  for (const Corners& loop : loops)
    for (std::size_t i = 0; i < loop.size(); ++i)
      area->AddBoundaryObject(CLine(loop[i], loop[(i + 1) % loop.size()]));
  // The loops are assembled once, after every edge of every loop is in. The modulo above joins the
  // last corner back to the first, so callers list each corner once.
  area->AssembleLoops();
  return area;
}

// Works only for an object that is a bounded area, since the pointer is used unchecked. Holes
// count against the result: a 10 by 10 square with a 4 by 4 hole gives 84.
double AreaOf(const CDrawObject* object) {
  return object->AsBoundedArea()->Boundary().GetArea();
}

class CookieCutting : public ::testing::Test {
protected:
  CookieCutting() : m_scope(m_context) {}

  // The context stands before the scope that refers to it. Members are built in this order and
  // destroyed in reverse, so the context outlives the scope.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(CookieCutting, ShapeBooleanKeepsTheFirstShapesKindAndSettings) {
  const auto fill = MakeArea<CFill>({Square(0, 0, 10, 10)});
  // The cutter overshoots the fill by 1 on three sides, so only its edge at x = 5 cuts. Each half
  // is 5 x 10 = 50.
  const auto rightHalf = MakeArea<CFill>({Square(5, -1, 11, 11)});
  CDrawObjectArray inside;
  CDrawObjectArray outside;
  EXPECT_EQ(ShapeBoolean(fill.get(), rightHalf.get(), inside, kShapeInside), 1);
  EXPECT_EQ(ShapeBoolean(fill.get(), rightHalf.get(), outside, kShapeOutside), 1);
  ASSERT_EQ(inside.GetSize(), 1);
  ASSERT_EQ(outside.GetSize(), 1);
  EXPECT_NEAR(AreaOf(inside[0]), 50, 1e-9);
  EXPECT_NEAR(AreaOf(outside[0]), 50, 1e-9);
  EXPECT_NEAR(inside[0]->Extents().left, 5, 1e-9);
  EXPECT_NEAR(outside[0]->Extents().right, 5, 1e-9);
  for (CDrawObject* piece : {inside[0], outside[0]}) {
    EXPECT_EQ(piece->GetTypeCode(), EntityType::kFill);
    EXPECT_EQ(piece->GetLayer(), 3);
    EXPECT_EQ(piece->GetColor(), 0x00FF00u);
    for (const auto& edge : piece->AsBoundedArea()->Boundary().Objects()) {
      EXPECT_EQ(edge->GetTypeCode(), EntityType::kLine);
      // The edges of a piece are not coloured like the area they bound: the area keeps 0x00FF00
      // while its lines carry 255.
      EXPECT_EQ(edge->GetColor(), 255u);
    }
  }

  // A hatch cut by a fill stays a hatch; a fill inside its hole is no part of it.
  const auto hatch = MakeArea<CHatch>({Square(0, 0, 10, 10), Square(3, 3, 7, 7)});
  const auto inHole = MakeArea<CFill>({Square(4, 4, 6, 6)});
  CDrawObjectArray kept;
  // The same array serves both calls. This one adds nothing, so the single piece counted below
  // comes from the second call.
  EXPECT_EQ(ShapeBoolean(hatch.get(), inHole.get(), kept, kShapeInside), 0);
  EXPECT_EQ(ShapeBoolean(hatch.get(), inHole.get(), kept, kShapeOutside), 1);
  ASSERT_EQ(kept.GetSize(), 1);
  EXPECT_EQ(kept[0]->GetTypeCode(), EntityType::kHatch);
  EXPECT_EQ(kept[0]->AsBoundedArea()->Boundary().GetLoopCount(), 2);
  EXPECT_NEAR(AreaOf(kept[0]), 84, 1e-9);
}

TEST_F(CookieCutting, ShapeBooleanCutsEveryOuterLoopOfBothShapes) {
  // Two squares side by side, the left one with a hole, cut by two strips.
  const auto pair = MakeArea<CFill>({Square(0, 0, 10, 10), Square(3, 3, 7, 7), Square(20, 0, 30, 10)});
  // The strips cover y from 0 to 2 and from 8 to 10, clear of the hole at y 3 to 7. They overshoot
  // the squares only sideways; above and below, their edges coincide with those of the squares.
  const auto strips = MakeArea<CHatch>({Square(-1, 0, 31, 2), Square(-1, 8, 31, 10)});
  CDrawObjectArray inside;
  CDrawObjectArray outside;
  // The return value is a flag and not a count: four pieces come back here and the answer is still
  // 1.
  EXPECT_EQ(ShapeBoolean(pair.get(), strips.get(), inside, kShapeInside), 1);
  EXPECT_EQ(ShapeBoolean(pair.get(), strips.get(), outside, kShapeOutside), 1);
  double insideArea = 0;
  for (const auto& piece : inside) {
    EXPECT_EQ(piece->GetTypeCode(), EntityType::kFill);
    insideArea += AreaOf(piece.get());
  }
  double outsideArea = 0;
  for (const auto& piece : outside)
    outsideArea += AreaOf(piece.get());
  EXPECT_EQ(inside.GetSize(), 4);
  // Two strips across two squares leave four pieces of 10 x 2 each.
  EXPECT_NEAR(insideArea, 80, 1e-9);
  // Left: 10 x 6 less the hole's 4 x 4; right: 10 x 6.
  EXPECT_EQ(outside.GetSize(), 2);
  EXPECT_NEAR(outsideArea, 44 + 60, 1e-9);

  // An island in the hole is an area of its own, not a second hole.
  const auto nested = MakeArea<CFill>({Square(0, 0, 20, 20), Square(5, 5, 15, 15), Square(8, 8, 12, 12)});
  const auto all = MakeArea<CFill>({Square(-1, -1, 21, 21)});
  CDrawObjectArray whole;
  EXPECT_EQ(ShapeBoolean(nested.get(), all.get(), whole, kShapeInside), 1);
  double wholeArea = 0;
  for (const auto& piece : whole)
    wholeArea += AreaOf(piece.get());
  // The ring of 300 and the island of 16 come back as separate objects.
  EXPECT_EQ(whole.GetSize(), 2);
  EXPECT_NEAR(wholeArea, 400 - 100 + 16, 1e-9);
}

TEST_F(CookieCutting, ShapeBooleanRefusesWhatItCannotCut) {
  const auto fill = MakeArea<CFill>({Square(0, 0, 10, 10)});
  const CCircle circle({5, 5}, {6, 5}, 0, 0, 0, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto broken = MakeArea<CFill>({{{0, 0}, {nan, 0}, {10, 10}}});
  const auto empty = std::make_unique<CFill>();
  struct Refused {
    const char* name;
    const CDrawObject* first;
    const CDrawObject* second;
  };
  const Refused refused[] = {
      {"circle first", &circle, fill.get()},
      {"circle second", fill.get(), &circle},
      {"null", nullptr, fill.get()},
      {"NaN corner", broken.get(), fill.get()},
      {"no boundary", empty.get(), fill.get()},
      {"no cutter boundary", fill.get(), empty.get()},
  };
  // Both operations must refuse each pair. With an empty cutter even the outside part is nothing;
  // the first shape is not handed back whole.
  for (const Refused& r : refused)
    for (int operation : {kShapeInside, kShapeOutside}) {
      CDrawObjectArray result;
      EXPECT_EQ(ShapeBoolean(r.first, r.second, result, operation), 0) << r.name;
      EXPECT_TRUE(result.IsEmpty()) << r.name;
    }
  // With objects in the result already, the answer says so though nothing was added.
  CDrawObjectArray result(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)));
  EXPECT_EQ(ShapeBoolean(&circle, fill.get(), result, kShapeInside), 1);
  EXPECT_EQ(result.GetSize(), 1);
}

struct CookieResult {
  CDrawObjectArray objects;
  CDrawObjectArray outside;
  CDrawObjectArray inside;
  // Starts at a value that is neither of the two outcomes tested, so a 0 or 1 afterwards proves
  // that the cutter wrote it.
  int abort = -1;
};

// The cutter is the square (0, 0)-(10, 10).
CookieResult CutBySquare(CDrawObjectArray objects) {
  const auto cutter = MakeArea<CFill>({Square(0, 0, 10, 10)});
  std::vector<BoundarySegment> segments;
  // The cutter is passed on twice, as the area and as the segments of its outline, so both must
  // come from the same boundary.
  GetBoundarySegments(cutter->Boundary().Objects(), segments);
  CookieResult r;
  // The list is moved into the result before the cut, so what the cutter leaves in it can be
  // checked afterwards.
  r.objects = std::move(objects);
  CookieCutObjects(r.objects, *cutter, segments, r.outside, r.inside, r.abort);
  return r;
}

TEST_F(CookieCutting, LineWorkIsSplitAtTheOutlineAndSorted) {
  CDrawObjectArray objects;
  objects.Add(std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(15, 5)));      // crosses twice
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));       // on the outline
  objects.Add(std::make_unique<CLine>(CFPoint(20, 20), CFPoint(30, 30)));    // far away
  objects.Add(std::make_unique<CCircle>(CFPoint(5, 5), CFPoint(7, 5), 0, 0, 0, 0));  // wholly inside
  auto face = std::make_unique<CComplexCurve>(std::vector<CFPoint>{{-5, -5}, {15, 5}, {5, 15}}, 0, 0, 0, 0);
  // The mark has to be set before the move, which leaves the pointer null. It is also what the
  // test reads back from the object left in the input.
  SetSurfaceTriangle(*face, 1);
  objects.Add(std::move(face));  // crosses, but is a terrain face
  const CookieResult r = CutBySquare(std::move(objects));

  EXPECT_EQ(r.abort, 0);
  ASSERT_EQ(r.objects.GetSize(), 2);
  EXPECT_EQ(r.objects[0]->StartPoint(), CFPoint(0, 0));
  EXPECT_TRUE(r.objects[1]->IsSurfaceTriangle());
  ASSERT_EQ(r.inside.GetSize(), 2);
  EXPECT_EQ(r.inside[0]->GetTypeCode(), EntityType::kLine);
  // The line from x = -5 to 15 is split at 0 and 10, giving lengths 5, 10 and 5. The middle goes
  // inside and the two ends outside.
  EXPECT_NEAR(r.inside[0]->GetLength(), 10, 1e-9);
  EXPECT_EQ(r.inside[1]->GetTypeCode(), EntityType::kCircle);
  ASSERT_EQ(r.outside.GetSize(), 2);
  for (const auto& end : r.outside) {
    EXPECT_NEAR(end->GetLength(), 5, 1e-9);
    EXPECT_NE(end->GetLayerName(), QString::fromLatin1(kCookieLayerName));
  }
  EXPECT_LT(m_context.Layers().FindLayer(QString::fromLatin1(kCookieLayerName)), 0);
}

TEST_F(CookieCutting, AreasAreCutInTwo) {
  CDrawObjectArray objects;
  objects.Add(MakeArea<CHatch>({Square(5, 2, 15, 8)}));
  objects.Add(MakeArea<CFill>({Square(20, 20, 30, 30)}));
  const CookieResult r = CutBySquare(std::move(objects));

  EXPECT_EQ(r.abort, 0);
  // Areas are used up even when the cutter does not touch them, unlike a line lying on the
  // outline, which stays in the input.
  EXPECT_TRUE(r.objects.IsEmpty());
  ASSERT_EQ(r.inside.GetSize(), 1);
  EXPECT_EQ(r.inside[0]->GetTypeCode(), EntityType::kHatch);
  // The hatch spans 5 to 15 by 2 to 8, an area of 60, and the cutter's edge at x = 10 halves it.
  EXPECT_NEAR(AreaOf(r.inside[0]), 30, 1e-9);
  ASSERT_EQ(r.outside.GetSize(), 2);
  EXPECT_EQ(r.outside[0]->GetTypeCode(), EntityType::kHatch);
  EXPECT_NEAR(AreaOf(r.outside[0]), 30, 1e-9);
  // The fill away from the cutter lies wholly outside it.
  EXPECT_EQ(r.outside[1]->GetTypeCode(), EntityType::kFill);
  EXPECT_NEAR(AreaOf(r.outside[1]), 100, 1e-9);
}

// A key the user pressed while the work runs, held back for its polls.
void PressDuringWork(QObject& receiver, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  // Qt marks only events from the window system as spontaneous, so an event built in code needs
  // this to look like a real key press.
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(&receiver, &event);
}

TEST_F(CookieCutting, EscapeEndsTheDivisionOfAreasAndEveryAreaIsStillUsedUp) {
  InstallInputStateFilter();
  // The filter and the recording must be in place before the keys are sent, or there would be
  // nothing to hold them back for the polls.
  InputRecordingScope recording;
  QObject receiver;
  // The first poll reads the A, so the first hatch's outside part is made; the second
  // poll reads Escape.
  PressDuringWork(receiver, Qt::Key_A);
  PressDuringWork(receiver, Qt::Key_Escape);
  CDrawObjectArray objects;
  objects.Add(MakeArea<CHatch>({Square(5, 2, 15, 8)}));
  objects.Add(std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(15, 5)));
  objects.Add(MakeArea<CHatch>({Square(-5, 2, 5, 8)}));
  const CookieResult r = CutBySquare(std::move(objects));

  EXPECT_EQ(r.abort, 1);
  EXPECT_TRUE(r.objects.IsEmpty());
  ASSERT_EQ(r.outside.GetSize(), 3);
  // The line stands between the hatches in the input but its ends come first here: line work is
  // divided before areas.
  EXPECT_EQ(r.outside[0]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(r.outside[1]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(r.outside[2]->GetTypeCode(), EntityType::kHatch);
  // This is the first hatch's part from x = 10 to 15. Its inside part and both parts of the second
  // hatch are never made, although both hatches have left the input.
  EXPECT_NEAR(r.outside[2]->Extents().left, 10, 1e-9);
  ASSERT_EQ(r.inside.GetSize(), 1);
  EXPECT_EQ(r.inside[0]->GetTypeCode(), EntityType::kLine);
}

TEST_F(CookieCutting, NothingToCutEndsCleanly) {
  CookieResult r = CutBySquare(CDrawObjectArray());
  EXPECT_EQ(r.abort, 0);
  EXPECT_TRUE(r.inside.IsEmpty());
  EXPECT_TRUE(r.outside.IsEmpty());

  // A cutter without a boundary cuts nothing; the line work it was given is used up.
  CDrawObjectArray objects(std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(15, 5)));
  const CFill noCutter;
  CDrawObjectArray outside;
  CDrawObjectArray inside;
  int abort = -1;
  // The cutter has no boundary and the segment list is empty as well, and this still counts as a
  // completed run with abort 0.
  CookieCutObjects(objects, noCutter, {}, outside, inside, abort);
  EXPECT_EQ(abort, 0);
  EXPECT_TRUE(objects.IsEmpty());
  EXPECT_TRUE(inside.IsEmpty());
}

}  // namespace cookie_cutting_test
