// The snaps' object pick on the program harness: the nearest live object of
// the kinds the rule takes, the two tie rules, and points that pick nothing.
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/SnapObjectPick.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace snap_object_pick_test {

// Filter for `SnapPickRule::isKind`, which receives an object's type code.
bool IsLineKind(int type) {
  return type == EntityType::kLine;
}

class SnapObjectPickTest : public testing::Test {
protected:
  SnapObjectPickTest() {
    // A fixed world window keeps the pick aperture the same in world units, which the offsets of a
    // few hundredths below rely on.
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    m_harness.View().MakeActiveSnapView();
  }
  // Runs before the harness member is destroyed, so the global snap view does not outlive the view
  // it points to.
  ~SnapObjectPickTest() override { SetActiveSnapView(nullptr, nullptr); }

  // The document owns the object after the move; the returned pointer serves the tests for
  // comparing identity and for erasing.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    CDrawObject* added = change.Add(std::move(object));
    change.Commit();
    return added;
  }
  CDrawObject* AddLine(double y) {
    return Add(std::make_unique<CLine>(CFPoint(2.0, y), CFPoint(12.0, y), 0, 0, 0, 0));
  }
  CDrawObject* Pick(const CFPoint& p, const SnapPickRule& rule, CFPoint& nearest) {
    return FindSnapObjectNear(&m_harness.Document(), p, rule, nearest);
  }

  ProgramHarness m_harness;
};

TEST_F(SnapObjectPickTest, TakesTheNearestObjectAndItsNearestPoint) {
  CDrawObject* lower = AddLine(5.0);
  CDrawObject* upper = AddLine(5.04);
  CFPoint nearest;
  // The upper line is 0.01 away and the lower one 0.03, so both compete and distance decides.
  EXPECT_EQ(Pick(CFPoint(6.0, 5.03), SnapPickRule{}, nearest), upper);
  ExpectNearPoint(nearest, CFPoint(6.0, 5.04));
  // Far from both: nothing, and the nearest point is left as it was.
  nearest = CFPoint(-1.0, -1.0);
  EXPECT_EQ(Pick(CFPoint(6.0, 10.0), SnapPickRule{}, nearest), nullptr);
  EXPECT_EQ(nearest, CFPoint(-1.0, -1.0));

  DrawingTransaction change(m_harness.Document(), kUndoErase);
  change.Erase(upper);
  change.Commit();
  // The erased line no longer counts, and the lower one at 0.03 is found instead.
  EXPECT_EQ(Pick(CFPoint(6.0, 5.03), SnapPickRule{}, nearest), lower);
}

TEST_F(SnapObjectPickTest, TheTieRuleDecidesBetweenObjectsAtTheSameDistance) {
  CDrawObject* first = AddLine(5.0);
  // Coincides with the first line, so only the drawing order can tell them apart.
  CDrawObject* last = AddLine(5.0);
  SnapPickRule rule;
  CFPoint nearest;
  rule.firstDrawnOnTie = true;
  EXPECT_EQ(Pick(CFPoint(6.0, 5.01), rule, nearest), first);
  rule.firstDrawnOnTie = false;
  EXPECT_EQ(Pick(CFPoint(6.0, 5.01), rule, nearest), last);
}

TEST_F(SnapObjectPickTest, OnlyTheKindsTheRuleTakesCompete) {
  CDrawObject* line = AddLine(5.0);
  // Radius 2.03 puts the circle's top at (6, 5.03), 0.01 from the pick, against 0.04 for the line.
  // The filter must therefore let the farther object win.
  CDrawObject* circle = Add(std::make_unique<CCircle>(CFPoint(6.0, 3.0), CFPoint(6.0, 5.03), 0, 0, 0, 0));
  CFPoint nearest;
  SnapPickRule rule;
  EXPECT_EQ(Pick(CFPoint(6.0, 5.04), rule, nearest), circle);
  rule.isKind = IsLineKind;
  EXPECT_EQ(Pick(CFPoint(6.0, 5.04), rule, nearest), line);
}

TEST_F(SnapObjectPickTest, NothingWithoutADocumentAViewOrAFinitePoint) {
  // A line runs through (6, 5), so in the last two checks only the absent document or view can be
  // why nothing is found.
  AddLine(5.0);
  CFPoint nearest;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const CFPoint& point : {CFPoint(nan, 5.0), CFPoint(6.0, nan), CFPoint(6.0, -inf)})
    EXPECT_EQ(Pick(point, SnapPickRule{}, nearest), nullptr);
  EXPECT_EQ(FindSnapObjectNear(nullptr, CFPoint(6.0, 5.0), SnapPickRule{}, nearest), nullptr);
  // Without a view there is no aperture to pick within.
  SetActiveSnapView(nullptr, nullptr);
  EXPECT_EQ(Pick(CFPoint(6.0, 5.0), SnapPickRule{}, nearest), nullptr);
}

}  // namespace snap_object_pick_test
