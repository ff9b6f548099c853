// The target area search: a cut line swept across a square until the part
// around the inside point has the typed area, and its refusals.
#include "survey/TargetArea.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFRect.h"
#include "objectgeometry/LoopAreas.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace target_area_test {

// The square's sides belong to m_owned, and m_objects lists the same lines as plain pointers, the
// form the search takes. The context scope is declared ahead of both arrays, so it is active
// before the constructor creates the lines and outlasts them.
class TargetAreaTest : public testing::Test {
protected:
  TargetAreaTest() {
    const CFPoint corners[] = {CFPoint(0, 0), CFPoint(100, 0), CFPoint(100, 100), CFPoint(0, 100)};
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the square: the fourth side runs from (0, 100) back to (0, 0).
      m_owned.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
      m_objects.Add(m_owned.GetAt(i));
    }
  }
  CDrawObject& LeftSide() { return *m_owned.GetAt(3); }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  CDrawObjectArray m_owned;
  CDrawObjectPtrArray m_objects;
  const CFRect m_extents{0, 0, 100, 100};
};

TEST_F(TargetAreaTest, TrialLinesFollowTheirBase) {
  // The 5 is half the line's length: from y = 50 it reaches 45 and 55. The trial line runs
  // upwards, against the base's own direction.
  auto line = MakeTrialLine(CFPoint(10, 50), LeftSide(), 5);
  ASSERT_NE(line, nullptr);
  // Parallel to the base (drawn downwards), centred on the point, marked.
  ExpectNearPoint(line->StartPoint(), CFPoint(10, 45), 1e-12);
  ExpectNearPoint(line->EndPoint(), CFPoint(10, 55), 1e-12);
  EXPECT_EQ(line->GetXDataInt(QStringLiteral("PDANEWLINE"), 0, false), 1);
  // An offset of 20 moves the line from x = 10 to x = 30, and the part holding the inside point
  // measures 30 by 100, or 3000.
  EXPECT_NEAR(TrialAreaAtOffset(m_objects, LeftSide(), 400, CFPoint(10, 50), 20), 3000.0, 1e-6);
  CCircle circle(CFPoint(50, 50), CFPoint(60, 50), 0, 0, 0, 0);
  // A circle gives no direction to follow, so the caller must expect null for such a base.
  EXPECT_EQ(MakeTrialLine(CFPoint(10, 50), circle, 5), nullptr);
  // Radial through an arc's centre, and turned towards a survey point.
  const CArc arc(CFPoint(60, 50), CFPoint(50, 60), CFPoint(40, 50), 0, 0, 0, 0);
  const CPointObject point(10.0, 80.0, 0.0, 0, 0, 0);
  const struct {
    const char* name;
    const CDrawObject& base;
    CFPoint start;
    CFPoint end;
  } bases[] = {{"arc", arc, {15, 50}, {5, 50}}, {"point", point, {10, 55}, {10, 45}}};
  for (const auto& b : bases) {
    SCOPED_TRACE(b.name);
    auto trial = MakeTrialLine(CFPoint(10, 50), b.base, 5);
    ASSERT_NE(trial, nullptr);
    ExpectNearPoint(trial->StartPoint(), b.start, 1e-12);
    ExpectNearPoint(trial->EndPoint(), b.end, 1e-12);
  }
}

TEST_F(TargetAreaTest, SweepsToTheTypedArea) {
  CFPoint start;
  CFPoint end;
  CDrawObjectArray pieces;
  QString message;
  // The square is 100 high, so an area of 3000 beside the left side puts the cut at x = 30.
  ASSERT_TRUE(AreaByBoundaryPick(m_objects, m_extents, CFPoint(10, 50), LeftSide(), 3000.0, start, end,
                                 pieces, message))
      << message.toStdString();
  EXPECT_TRUE(message.isEmpty());
  EXPECT_NEAR(start.x, 30.0, 1e-5);
  EXPECT_NEAR(end.x, 30.0, 1e-5);
  // Which end of the cut comes first is left open, so only the distance between them is checked.
  EXPECT_NEAR(std::fabs(start.y - end.y), 100.0, 1e-5);
  CDrawObjectPtrArray loop;
  for (const auto& piece : pieces)
    loop.Add(piece.get());
  // The sign of a loop's area depends on its direction, so the size alone is compared. This is the
  // stricter check: an error of 1e-5 in x over a height of 100 would already shift the area by
  // 0.001.
  EXPECT_NEAR(std::fabs(LoopArea(loop)), 3000.0, 0.0001);
}

TEST_F(TargetAreaTest, RefusalsNameTheirReason) {
  CFPoint start;
  CFPoint end;
  CDrawObjectArray pieces;
  QString message;
  // The whole square holds only 10000, so no position of the cut can reach 20000.
  EXPECT_FALSE(AreaByBoundaryPick(m_objects, m_extents, CFPoint(10, 50), LeftSide(), 20000.0, start, end,
                                  pieces, message));
  EXPECT_EQ(message, QStringLiteral("Boundary could not be computed with pick and specified area."));
  CCircle circle(CFPoint(50, 50), CFPoint(60, 50), 0, 0, 0, 0);
  // Cleared so that the text left by the first refusal cannot satisfy the second check.
  message.clear();
  EXPECT_FALSE(
      AreaByBoundaryPick(m_objects, m_extents, CFPoint(10, 50), circle, 3000.0, start, end, pieces, message));
  EXPECT_EQ(message, QStringLiteral("Boundary could not be computed with pick and specified area."));
  // Neither refusal may leave pieces behind, as both calls share this array.
  EXPECT_TRUE(pieces.IsEmpty());
}

}  // namespace target_area_test
