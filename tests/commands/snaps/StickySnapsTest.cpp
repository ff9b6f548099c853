// Sticky snaps and snap-offset nodes: what joins the sticky list and what
// never does twice, the grid of offset nodes and its wheel, and the pick that
// takes an offset node before any other candidate.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/PercentSnapCommands.h"
#include "commands/snaps/SnapDistanceCommand.h"
#include "commands/SnapOffsetNodes.h"
#include "commands/SnapOffsetState.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityUnitText.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

class StickySnapsTest : public ::testing::Test {
protected:
  // m_saved is declared before m_h, so the offset state is copied before the harness is built.
  // That state is shared by the whole program, and without the copy one test's depth and angle
  // would reach the next.
  StickySnapsTest() : m_saved(GetSnapOffsetState()) {
    for (auto setting : {&Settings::AutoSnapMode, &Settings::AutoSnapEndPoint, &Settings::AutoSnapMidpoint,
                         &Settings::AutoSnapIntersection, &Settings::AutoSnapTabForStickySnaps})
      m_h.Set(setting, 1);
    for (auto setting :
         {&Settings::AutoSnapObject, &Settings::AutoSnapPercentage, &Settings::AutoSnapDistance,
          &Settings::AutoSnapTabForStickySnapsAllowNested, &Settings::AutoSnapSkipShortObjects})
      m_h.Set(setting, 0);
    m_h.Set(&Settings::AutoSnapShowSnaps, 2);
    m_h.Set(&Settings::AutoSnapTolerance, 0.25);  // 0.48 units in the harness's view
    m_h.Set(&Settings::SnapOffsetDist, 1.0);
    // m_tracker belongs to the fixture and is separate from the tracker inside the harness's view.
    // Tests that go through commands or mouse events must look at View().GetSnapTracker() instead.
    m_tracker.SetView(&m_h.View().GetViewWorld());
  }
  ~StickySnapsTest() override { GetSnapOffsetState() = m_saved; }
  // The array owns the line after Add, so the reference is taken back from its last element.
  CLine& AddLine(const CFPoint& a, const CFPoint& b) {
    m_objects.Add(std::make_unique<CLine>(a, b));
    return static_cast<CLine&>(*m_objects[m_objects.GetSize() - 1]);
  }
  // Counts matches instead of stopping at the first, so that a point stored twice gives 2 and
  // fails a check for 1. A kind of -1 accepts every kind.
  int StickyAt(const CFPoint& p, int kind = -1) const {
    int n = 0;
    for (const CSnapPoint& s : m_tracker.GetStickyPoints())
      n += PointDistance(s, p) < 1e-9 && (kind < 0 || s.kind == kind) ? 1 : 0;
    return n;
  }

  SnapOffsetState m_saved;
  ProgramHarness m_h;
  CSnapPreviewTracker m_tracker;
  CDrawObjectArray m_objects;
};

TEST_F(StickySnapsTest, AnObjectsPointsStickOnceAndCrossingsWithStickyObjectsJoinThem) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  CLine& b = AddLine(CFPoint(4, -2), CFPoint(4, 6));
  // The cursor lies near the right end only, yet all points of the line are expected: both ends
  // and the middle.
  ASSERT_TRUE(m_tracker.MakeSticky(CFPoint(9.8, 0.1), false, &a));
  const size_t once = m_tracker.GetStickyPoints().size();
  EXPECT_EQ(1, StickyAt(CFPoint(0, 0), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(10, 0), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(5, 0), kSnapMidPoint));
  // The same object again adds nothing.
  ASSERT_TRUE(m_tracker.MakeSticky(CFPoint(1, 0.1), false, &a));
  // The second call comes from the other end of the line. It still succeeds, but neither the
  // points nor the object are stored again.
  EXPECT_EQ(once, m_tracker.GetStickyPoints().size());
  EXPECT_EQ(1u, m_tracker.GetStickyObjectCount());
  // A second object brings its points and its crossing with the first.
  ASSERT_TRUE(m_tracker.MakeSticky(CFPoint(4.1, 4.5), false, &b));
  EXPECT_EQ(1, StickyAt(CFPoint(4, 6), kSnapEndPoint));
  // The vertical line at x = 4 meets the horizontal one at (4, 0). This point belongs to neither
  // line's own ends or middle, so it must come from pairing the new object with the earlier sticky
  // one.
  EXPECT_EQ(1, StickyAt(CFPoint(4, 0), kSnapIntersection));
  EXPECT_EQ(2u, m_tracker.GetStickyObjectCount());
  // Sticky points are picked with nothing hovered.
  Point3D p{};
  int index = -1;
  // No ScanForObjects has run, so the sticky list is the only source. The cursor is about 0.22
  // from (4, 0), inside the reach of 0.48.
  m_tracker.CollectCandidates(CFPoint(4.2, 0.1), true);
  ASSERT_TRUE(m_tracker.PickNearest(CFPoint(4.2, 0.1), p, index, false, false));
  EXPECT_EQ(4.0, p.x);
  EXPECT_EQ(0.0, p.y);

  m_tracker.ClearAll();
  EXPECT_FALSE(m_tracker.HasStickyPoints());
  EXPECT_EQ(0u, m_tracker.GetStickyObjectCount());
  // The lines are still in m_objects, but without a scan they offer nothing, so an empty pick
  // shows that the sticky list is really gone.
  m_tracker.CollectCandidates(CFPoint(4.2, 0.1), true);
  EXPECT_FALSE(m_tracker.PickNearest(CFPoint(4.2, 0.1), p, index, false, false));
}

TEST_F(StickySnapsTest, TabWhileSwitchedOffAsksOnceAndOnlyWithNoCommandRunning) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  m_h.Set(&Settings::AutoSnapTabForStickySnaps, 0);
  m_h.Set(&Settings::SnapBox, 0);
  // Answers come from a queue and the boxes shown are recorded, so the test can count the
  // questions and never waits for a user.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // While a command runs nothing is asked.
  EXPECT_FALSE(m_tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_TRUE(boxes.Shown().empty());
  boxes.QueueAnswer(IDNO);
  EXPECT_FALSE(m_tracker.MakeSticky(CFPoint(5, 0), false, &a));
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("You have disabled TAB for sticky snaps. Would you like this turned ON?"),
            boxes.Shown()[0].text);
  // No answer is queued for this call, and the count of boxes stays at 1: after a No the tracker
  // refuses without asking again.
  EXPECT_FALSE(m_tracker.MakeSticky(CFPoint(5, 0), false, &a));
  EXPECT_EQ(1u, boxes.Shown().size());
  EXPECT_FALSE(m_tracker.HasStickyPoints());

  // Yes, in a fresh run, switches Tab and the snap box on and makes the points sticky.
  CSnapPreviewTracker fresh;
  // The question is remembered per tracker, so the Yes case needs a new one; m_tracker has already
  // asked.
  fresh.SetView(&m_h.View().GetViewWorld());
  boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(fresh.MakeSticky(CFPoint(5, 0), false, &a));
  EXPECT_EQ(1, GetSettingValues()->AutoSnapTabForStickySnaps);
  // SnapBox was set to 0 at the start, so the 1 can only come from the Yes answer.
  EXPECT_EQ(1, GetSettingValues()->SnapBox);
  EXPECT_TRUE(fresh.HasStickyPoints());
}

TEST_F(StickySnapsTest, WhileACommandRunsTabNeedsNestedStickySnaps) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  // The second argument says that a command is running. Tab itself is on from the fixture, but the
  // nested setting is 0 and that alone refuses the call.
  EXPECT_FALSE(m_tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_FALSE(m_tracker.HasStickyPoints());
  m_h.Set(&Settings::AutoSnapTabForStickySnapsAllowNested, 1);
  EXPECT_TRUE(m_tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_TRUE(m_tracker.HasStickyPoints());
  // Nothing under the cursor: nothing to make sticky.
  EXPECT_FALSE(m_tracker.MakeSticky(CFPoint(5, 3), true, nullptr));
}

TEST_F(StickySnapsTest, CommandPointsAreCutBackToTheCountTheyReturned) {
  m_tracker.SetReferencePoint(CFPoint(7, 7));
  // The return value is the size of the list before the points were added: 0 here, then 2. A
  // caller can keep it and hand it to TruncateSticky to take its own points off again.
  EXPECT_EQ(0, m_tracker.AddStickyPoints({CFPoint(1, 1), CFPoint(2, 2)}));
  EXPECT_EQ(2, m_tracker.AddStickyPoints({CFPoint(3, 3)}));
  // A duplicate (within 0.001) or the reference point answers 0 and is left out.
  EXPECT_EQ(0, m_tracker.AddStickyPoints({CFPoint(4, 4), CFPoint(3.0005, 3)}));
  // This point is 0.05 from the reference point and is still left out, so the reference point
  // keeps a wider distance than the 0.001 used for duplicates.
  EXPECT_EQ(0, m_tracker.AddStickyPoints({CFPoint(7.05, 7)}));
  // The four are (1, 1), (2, 2), (3, 3) and (4, 4). The last one stays although a duplicate
  // followed it in the same call.
  EXPECT_EQ(4u, m_tracker.GetStickyPoints().size());
  EXPECT_EQ(kSnapNone, m_tracker.GetStickyPoints()[0].kind);
  // Cuts the list back to its first two points, (1, 1) and (2, 2).
  m_tracker.TruncateSticky(2);
  ASSERT_EQ(2u, m_tracker.GetStickyPoints().size());
  m_tracker.TruncateSticky(5);  // not an index: unchanged
  EXPECT_EQ(2u, m_tracker.GetStickyPoints().size());
  // The point need not be hit exactly: (1, 1) is 0.05 away and goes, while (2, 2) stays.
  m_tracker.RemoveStickyNear(CFPoint(1.05, 1));
  ASSERT_EQ(1u, m_tracker.GetStickyPoints().size());
  EXPECT_EQ(2.0, m_tracker.GetStickyPoints()[0].x);
  m_tracker.AddLockedPoint(CFPoint(9, 9));
  EXPECT_EQ(1, StickyAt(CFPoint(9, 9), kSnapLockedPoint));
  EXPECT_EQ(QStringLiteral("Locked point"), m_tracker.GetStickyPoints().back().label);
}

TEST_F(StickySnapsTest, OffsetNodesAreASquareGridHeldToTheDepthRange) {
  struct Case {
    int storedDepth;
    size_t nodes;
  };
  // A depth n gives (2n + 1) squared nodes: 1 gives 9, 3 gives 49 and 10 gives 441. Stored depths
  // of 0 and -4 count as 1, and 11 and 99 count as 10.
  for (const Case c :
       {Case{1, 9}, Case{10, 441}, Case{3, 49}, Case{0, 9}, Case{-4, 9}, Case{11, 441}, Case{99, 441}}) {
    GetSnapOffsetState().depth = c.storedDepth;
    // Each call replaces the grid before it; otherwise the counts would add up from case to case.
    m_tracker.ShowOffsetNodes(CFPoint(5, 5), 0);
    EXPECT_EQ(c.nodes, m_tracker.GetOffsetNodes().size()) << c.storedDepth;
  }
  // Every node is centre + i*s*u + j*s*v for i, j in -n..n, u along the angle.
  GetSnapOffsetState().depth = 2;
  GetSnapOffsetState().angle = std::numbers::pi / 6.0;
  m_h.Set(&Settings::SnapOffsetDist, 1.5);
  const CFPoint centre(3, 4);
  m_tracker.ShowOffsetNodes(centre, 7);
  EXPECT_EQ(7, m_tracker.GetOffsetTag());
  // trapAngle takes the angle the grid was built with and goes back to -1 when the nodes are
  // cleared.
  EXPECT_EQ(std::numbers::pi / 6.0, GetSnapOffsetState().trapAngle);
  const auto& nodes = m_tracker.GetOffsetNodes();
  ASSERT_EQ(25u, nodes.size());
  const double ux = std::cos(std::numbers::pi / 6.0);
  const double uy = std::sin(std::numbers::pi / 6.0);
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      // u is (cos, sin) and v is u turned a quarter left, (-sin, cos). For i = 1 and j = 0 the
      // node lies 1.5 along 30 degrees from the centre, at about (4.299, 4.75).
      const CFPoint want(centre.x + 1.5 * (i * ux - j * uy), centre.y + 1.5 * (i * uy + j * ux));
      int found = 0;
      for (const CSnapPoint& node : nodes)
        found += PointDistance(node, want) < 1e-12 ? 1 : 0;
      // Each of the 25 wanted places is found exactly once among 25 nodes, so no node is missing,
      // doubled or out of place.
      EXPECT_EQ(1, found) << i << "," << j;
    }
  }
  EXPECT_EQ(kSnapTracking, nodes[0].kind);
  EXPECT_TRUE(nodes[0].label.startsWith(QStringLiteral("Offset: ")));
  m_tracker.ClearOffsetNodes();
  EXPECT_FALSE(m_tracker.HasOffsetNodes());
  EXPECT_EQ(-1.0, GetSnapOffsetState().trapAngle);
}

TEST_F(StickySnapsTest, TheWheelStepsDepthAngleAndSpacingWithinTheirRanges) {
  constexpr double kPi = std::numbers::pi;
  // The first six fields are the modifiers, the wheel delta and the stored values; the last three
  // are the values wanted afterwards.
  struct Case {
    bool ctrl;
    bool alt;
    int delta;
    int depth;
    double angle;
    double dist;
    int wantDepth;
    double wantAngle;
    double wantDist;
  };
  // Ctrl with Alt steps the depth by 1, Ctrl alone the angle by pi/4, and Alt alone the spacing by
  // 1. For example, 7*pi/4 + 0.1 plus a step is a full turn plus 0.1 and is stored as 0.1, while a
  // spacing of 0.5 less 1 is held at 0.
  const Case cases[] = {
      {true, true, 120, 1, 0, 1, 2, 0, 1},                     // depth up
      {true, true, 120, 10, 0, 1, 10, 0, 1},                   // never above 10
      {true, true, -1, 1, 0, 1, 1, 0, 1},                      // never below 1
      {true, true, -120, 40, 0, 1, 9, 0, 1},                   // a stored 40 counts as 10
      {true, false, 120, 1, 0, 1, 1, kPi / 4, 1},              // angle up a step
      {true, false, -120, 1, 0, 1, 1, 7 * kPi / 4, 1},         // below 0 wraps
      {true, false, 120, 1, 7 * kPi / 4 + 0.1, 1, 1, 0.1, 1},  // above a turn wraps
      {false, true, 120, 1, 0, 1, 1, 0, 2},                    // spacing up
      {false, true, -120, 1, 0, 0.5, 1, 0, 0},                 // never below 0
      {false, false, 120, 3, 0.5, 1, 3, 0.5, 1},               // no modifier: nothing
  };
  for (const Case& c : cases) {
    // All three values are set again for each row, because the call writes its results back into
    // the same shared state and settings.
    GetSnapOffsetState().depth = c.depth;
    GetSnapOffsetState().angle = c.angle;
    m_h.Set(&Settings::SnapOffsetDist, c.dist);
    AdjustSnapOffsetByWheel(c.ctrl, c.alt, c.delta);
    EXPECT_EQ(c.wantDepth, GetSnapOffsetState().depth) << c.ctrl << c.alt << c.delta;
    // The angle is compared with a tolerance because stepping and wrapping round it; depth and
    // spacing come out exact.
    EXPECT_NEAR(c.wantAngle, GetSnapOffsetState().angle, 1e-12) << c.ctrl << c.alt << c.delta;
    EXPECT_EQ(c.wantDist, GetSettingValues()->SnapOffsetDist) << c.ctrl << c.alt << c.delta;
  }
}

TEST_F(StickySnapsTest, APickTakesAnOffsetNodeBeforeANearerCandidate) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  GetSnapOffsetState().depth = 1;
  GetSnapOffsetState().angle = 0.0;
  m_h.Set(&Settings::SnapOffsetDist, 0.3);
  m_tracker.ShowOffsetNodes(CFPoint(10.3, 0.6), 0);  // the nearest node at (10, 0.3)
  // The line's end at (10, 0) is only 0.05 away and the node at (10, 0.3) about 0.30. Both are
  // within reach, so a choice by distance alone would take the end.
  const CFPoint at(10.05, 0.0);
  ASSERT_TRUE(m_tracker.ScanForObjects(m_objects, at));
  m_tracker.CollectCandidates(at, true);
  Point3D p{};
  int index = -1;
  ASSERT_TRUE(m_tracker.PickNearest(at, p, index, false, true));
  EXPECT_NEAR(10.0, p.x, 1e-12);
  EXPECT_NEAR(0.3, p.y, 1e-12);
  // The pick cleared the nodes: the end point is next.
  EXPECT_FALSE(m_tracker.HasOffsetNodes());
  // The candidates are collected again from the same scan, now without nodes, and the end point
  // wins from the same cursor position.
  m_tracker.CollectCandidates(at, true);
  ASSERT_TRUE(m_tracker.PickNearest(at, p, index, false, false));
  EXPECT_EQ(10.0, p.x);
  EXPECT_EQ(0.0, p.y);
}

TEST_F(StickySnapsTest, NodesBuiltWithAltHeldStayAsStickyPoints) {
  GetSnapOffsetState().depth = 1;
  // The third argument stands for Alt being held. This grid is still shown as offset nodes; the
  // keeping takes effect from the next build on.
  m_tracker.ShowOffsetNodes(CFPoint(5, 5), 0, true);
  EXPECT_EQ(9u, m_tracker.GetOffsetNodes().size());
  EXPECT_TRUE(m_tracker.IsKeepingOffsetNodes());
  // The next build goes to the sticky list.
  m_tracker.ShowOffsetNodes(CFPoint(8, 5), 0);
  EXPECT_EQ(9u, m_tracker.GetStickyPoints().size());
  m_tracker.ClearOffsetNodes();
  // Clearing the offset nodes does not touch what has already gone to the sticky list.
  EXPECT_EQ(9u, m_tracker.GetStickyPoints().size());
  // (9, 6) is a corner of the second grid, one spacing from (8, 5) each way, and lies outside the
  // first grid round (5, 5).
  EXPECT_EQ(1, StickyAt(CFPoint(9, 6)));
  // KeepOffsetNodes copies the nodes shown.
  m_tracker.SetKeepOffsetNodes(false);
  m_tracker.ShowOffsetNodes(CFPoint(5, 5), 0);
  m_tracker.KeepOffsetNodes();
  // The 9 points kept before plus the 9 copied now. The two grids share no place, so the duplicate
  // check drops nothing.
  EXPECT_EQ(18u, m_tracker.GetStickyPoints().size());
}

TEST_F(StickySnapsTest, DistancePointsOfAnObjectStickOnceAndLeaveTheHoverAlone) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  CLine& b = AddLine(CFPoint(4, -2), CFPoint(4, 6));
  m_h.Set(&Settings::SnapDistanceValue, 3.0);
  // Set on the line's end on purpose: with a spacing of 3 from x = 4, one of the distance points
  // falls exactly on (10, 0).
  m_tracker.SetReferencePoint(CFPoint(10, 0));  // the running command's base point is never a candidate
  // The start is the foot of the cursor on the line, (4, 0). Steps of 3 give 7 and 10 one way and
  // 1 the other, and 10 is dropped as the reference point, which leaves three points.
  m_tracker.MakeObjectSticky(a, CFPoint(4, 0.1), 1);
  EXPECT_EQ(1, StickyAt(CFPoint(4, 0), kSnapMidPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(7, 0), kSnapDistance));
  EXPECT_EQ(1, StickyAt(CFPoint(1, 0), kSnapDistance));
  EXPECT_EQ(0, StickyAt(CFPoint(10, 0)));
  EXPECT_EQ(3u, m_tracker.GetStickyPoints().size());
  // The cursor is now below the line but has the same foot, so the same points result and none is
  // added.
  m_tracker.MakeObjectSticky(a, CFPoint(4, -0.1), 1);
  EXPECT_EQ(3u, m_tracker.GetStickyPoints().size());
  EXPECT_EQ(1u, m_tracker.GetStickyObjectCount());
  // Making an object sticky directly does not make it the hovered one.
  EXPECT_EQ(nullptr, m_tracker.GetHoveredSource());

  // An object's own candidates join the sticky list; the hovered object stays hovered.
  m_tracker.ClearAll();
  m_tracker.ClearReferencePoint();
  ASSERT_TRUE(m_tracker.ScanForObjects(m_objects, CFPoint(9.9, 0.05)));
  // Held as a copy, so that its size still tells how many candidates there were before the other
  // object is collected.
  const std::vector<CSnapPoint> hovered = m_tracker.CollectCandidates(CFPoint(9.9, 0.05), true);
  m_tracker.CollectForObject(b, CFPoint(4, 5.9));
  EXPECT_EQ(1, StickyAt(CFPoint(4, -2), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(4, 6), kSnapEndPoint));
  // The hovered line's end was a candidate at that moment, but it must not slip into the sticky
  // list along with b's points.
  EXPECT_EQ(0, StickyAt(CFPoint(10, 0)));
  EXPECT_EQ(&a, m_tracker.GetHoveredSource());
  EXPECT_EQ(hovered.size(), m_tracker.GetCandidates().size());
}

TEST_F(StickySnapsTest, HoverOffersDistancePointsFromTheNearerEndWhenAsked) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  m_h.Set(&Settings::SnapDistanceValue, 3.0);
  m_h.Set(&Settings::AutoSnapMidpoint, 0);
  ASSERT_TRUE(m_tracker.ScanForObjects(m_objects, CFPoint(9.8, 0.1)));
  // Collects anew on each call, so the same hover can be checked before and after the setting is
  // switched on.
  const auto distances = [this] {
    std::vector<CFPoint> points;
    for (const CSnapPoint& c : m_tracker.CollectCandidates(CFPoint(9.8, 0.1), true))
      if (c.kind == kSnapDistance)
        points.push_back(c);
    return points;
  };
  EXPECT_TRUE(distances().empty());
  m_h.Set(&Settings::AutoSnapDistance, 1);
  const std::vector<CFPoint> points = distances();
  // Measured from (10, 0), the end nearer to the cursor: 7, 4 and 1 in that order. The next step
  // would be at -2, off the line.
  ASSERT_EQ(3u, points.size());
  EXPECT_NEAR(0.0, PointDistance(CFPoint(7, 0), points[0]), 1e-12);
  EXPECT_NEAR(0.0, PointDistance(CFPoint(4, 0), points[1]), 1e-12);
  EXPECT_NEAR(0.0, PointDistance(CFPoint(1, 0), points[2]), 1e-12);
}

TEST_F(StickySnapsTest, SnapDistanceCommandMakesThePickedObjectsPointsSticky) {
  m_h.RegisterCommand(QStringLiteral("SD"), CommandIds::kSD, RUNTIME_CLASS(CSnapDistanceCommand));
  // The command works on the active snap view, and its points are read from this view's tracker
  // further down.
  m_h.View().MakeActiveSnapView();
  m_h.Set(&Settings::SnapDistanceValue, 3.0);
  // The line goes into the harness's drawing, where the command looks for objects, and not into
  // m_objects.
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(12, 2)));
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  m_h.TypeCommand(QStringLiteral("SD"));
  CCommand* command = m_h.Processor().GetCurrentCommand();
  ASSERT_NE(nullptr, command);
  // The expected text is built with DistanceToText, so the check does not depend on how the units
  // are written.
  EXPECT_EQ(QStringLiteral("change.snap.[D]istance(%1)").arg(DistanceToText(3.0)), command->GetOptionLine());

  // "D" asks for the distance; the typed length replaces it.
  m_h.Type(QStringLiteral("D"));
  EXPECT_EQ(QString(), command->GetOptionLine());
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Enter new Snap Distance(")));
  // The \r plays the Enter key that ends the typed length. The value goes straight into the
  // setting, and the command keeps running with its option line back.
  m_h.Type(QStringLiteral("1.5\r"));
  EXPECT_EQ(1.5, GetSettingValues()->SnapDistanceValue);
  EXPECT_EQ(QStringLiteral("change.snap.[D]istance(%1)").arg(DistanceToText(1.5)), command->GetOptionLine());
  EXPECT_EQ(CommandIds::kSD, m_h.Processor().GetCurrentCommandId());

  // A miss says so and waits for the next pick.
  m_h.Click(CFPoint(7, 9));
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("Object not found - please try again."), boxes.Shown()[0].text);
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Select object > ")));
  m_h.Click(CFPoint(7, 2.05));
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Pick snap distance Starting point > ")));
  m_h.Click(CFPoint(4, 2));
  EXPECT_EQ(0u, m_h.Processor().GetCurrentCommandId());

  // The start is the pick's foot; the points follow every 1.5 along the line both ways.
  CSnapPreviewTracker& viewTracker = m_h.View().GetSnapTracker();
  const std::vector<CSnapPoint>& sticky = viewTracker.GetStickyPoints();
  ASSERT_FALSE(sticky.empty());
  EXPECT_EQ(kSnapMidPoint, sticky[0].kind);
  // Distances are measured from the stored start and not from a literal 4, so the check does not
  // depend on how exactly the click maps back to drawing units.
  const double x0 = sticky[0].x;
  EXPECT_EQ(2.0, sticky[0].y);
  std::vector<double> xs;
  for (const CSnapPoint& s : sticky) {
    EXPECT_EQ(2.0, s.y);
    if (s.kind == kSnapDistance)
      xs.push_back(s.x - x0);
  }
  // From 4 the points run 5.5, 7, 8.5, 10 and 11.5, since 13 would pass the end at 12. Backwards
  // only 2.5 fits, since 1 would pass the end at 2. The forward side comes first.
  const std::vector<double> expected = {1.5, 3.0, 4.5, 6.0, 7.5, -1.5};  // on to 12, back to 2
  ASSERT_EQ(expected.size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(expected[i], xs[i], 1e-12) << i;
  viewTracker.ClearAll();
}

TEST_F(StickySnapsTest, APendingOffsetPickShowsNodesAtTheSnappedPointOnTheNextPress) {
  m_h.RegisterCommand(QStringLiteral(".SF"), CommandIds::kDotSF, RUNTIME_CLASS(CSnapOffsetNPCommand));
  m_h.RegisterCommand(QStringLiteral("SR"), CommandIds::kSR, RUNTIME_CLASS(CSnapPercentageCommand));
  m_h.View().MakeActiveSnapView();
  m_h.Set(&Settings::SnapOffsetAltB3, 1);
  m_h.Set(&Settings::SnapOffsetAutoAlignAngleToObject, 0);
  GetSnapOffsetState().depth = 1;
  GetSnapOffsetState().angle = 0.0;
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));
  CSnapPreviewTracker& viewTracker = m_h.View().GetSnapTracker();
  CCommandProcessor& processor = m_h.Processor();
  // The grid is built row by row, so of 9 nodes the one at index 4, with i = j = 0, is the centre.
  const auto centredAt = [&viewTracker](const CFPoint& p) {
    const std::vector<CSnapPoint>& nodes = viewTracker.GetOffsetNodes();
    return nodes.size() == 9 && PointDistance(nodes[4], p) < 1e-12;
  };

  // Alt+right with no snap running: the near point snap finds the line's end,
  // and its delivering press shows the nodes there instead of picking.
  m_h.MoveTo(CFPoint(9.6, 0.3));
  m_h.Click(CFPoint(9.6, 0.3), Qt::RightButton, Qt::AltModifier);
  // Lets queued events run, so that the snap has finished and its press has been delivered before
  // the state is read.
  m_h.ProcessEvents();
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_TRUE(centredAt(CFPoint(10, 0)));
  EXPECT_EQ(0u, processor.GetCurrentCommandId());

  // With no snapped point the pending pick itself is the centre.
  processor.SetPendingOffsetPick(1, CFPoint(3, 3));
  // Setting a pending pick takes away the nodes still shown from the step before, so the grid
  // found after the click must be a new one.
  EXPECT_FALSE(viewTracker.HasOffsetNodes());
  // The click is 5 units from the line and finds no snap point. The grid must appear round the
  // pending point (3, 3) and not round the click.
  m_h.Click(CFPoint(5, 5));
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_TRUE(centredAt(CFPoint(3, 3)));

  // Escape in a snap drops the pending pick.
  m_h.TypeCommand(QStringLiteral("SR"));
  ASSERT_EQ(CommandIds::kSR, processor.GetCurrentCommandId());
  processor.SetPendingOffsetPick(1, CFPoint(3, 3));
  m_h.PressEscape();
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_EQ(CFPoint(3, 3), processor.GetPendingOffsetPoint());  // flag 0 keeps the point
  viewTracker.ClearAll();
}

TEST_F(StickySnapsTest, TheWheelStepsShownNodesOnlyWithItsModifierSwitchedOn) {
  m_h.View().MakeActiveSnapView();
  CSnapPreviewTracker& viewTracker = m_h.View().GetSnapTracker();
  // Holds the keys pressed, the three wheel switches and whether a grid is shown, then the depth,
  // angle and spacing expected after one notch.
  struct Case {
    Qt::KeyboardModifiers modifiers;
    int altWheel, ctrlWheel, ctrlAltWheel;
    bool nodesShown;
    int depth;
    double angle;
    double spacing;
  };
  const double step = std::numbers::pi / 4.0;
  // The first three rows have only the switch of their own key combination on. The next two have
  // their own switch off and others on, so a neighbouring switch must not stand in for it.
  const Case cases[] = {
      {Qt::ControlModifier | Qt::AltModifier, 0, 0, 1, true, 2, 0.0, 1.0},
      {Qt::ControlModifier, 0, 1, 0, true, 1, step, 1.0},
      {Qt::AltModifier, 1, 0, 0, true, 1, 0.0, 2.0},
      {Qt::AltModifier, 0, 1, 1, true, 1, 0.0, 1.0},  // switched off: the wheel pans
      {Qt::ControlModifier | Qt::AltModifier, 1, 1, 0, true, 1, 0.0, 1.0},
      {Qt::ControlModifier, 1, 1, 1, false, 1, 0.0, 1.0},  // no nodes: nothing to step
  };
  for (const Case& c : cases) {
    m_h.Set(&Settings::SnapOffsetAltWheel, c.altWheel);
    m_h.Set(&Settings::SnapOffsetCtrlWheel, c.ctrlWheel);
    m_h.Set(&Settings::SnapOffsetCtrlAltWheel, c.ctrlAltWheel);
    m_h.Set(&Settings::SnapOffsetDist, 1.0);
    // The wheel changes the shared state and the spacing, so each row starts again from the
    // defaults and a spacing of 1.
    GetSnapOffsetState() = SnapOffsetState();
    viewTracker.ClearOffsetNodes();
    if (c.nodesShown)
      ShowOffsetNodesAt(CFPoint(5, 5));
    const QPointF at(40, 40);
    // An angle delta of 120 is one notch of an ordinary wheel; the pixel delta is left empty.
    // sendEvent delivers at once, so the results can be read on return.
    QWheelEvent wheel(at, m_h.View().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_h.View(), &wheel);
    EXPECT_EQ(c.depth, GetSnapOffsetState().Depth()) << int(c.modifiers);
    EXPECT_EQ(c.angle, GetSnapOffsetState().angle) << int(c.modifiers);
    EXPECT_EQ(c.spacing, GetSettingValues()->SnapOffsetDist) << int(c.modifiers);
    if (!c.nodesShown) {
      EXPECT_FALSE(viewTracker.HasOffsetNodes());
      continue;
    }
    // Built again round the same base with the new values.
    const size_t side = size_t(2 * c.depth + 1);
    const std::vector<CSnapPoint>& nodes = viewTracker.GetOffsetNodes();
    ASSERT_EQ(side * side, nodes.size()) << int(c.modifiers);
    // The middle element is the centre for any odd side, index 12 of 25 or 4 of 9, and it must
    // still be the base point the grid was first shown at.
    EXPECT_NEAR(0.0, PointDistance(nodes[nodes.size() / 2], CFPoint(5, 5)), 1e-12);
    // This is the node with i = j = -depth. For the row that turns by pi/4, cos - sin is 0 and sin
    // + cos about 1.414, so it lies at about (5, 3.586). Finding it proves the new angle and
    // spacing together.
    const CFPoint corner(5 - c.depth * c.spacing * (std::cos(c.angle) - std::sin(c.angle)),
                         5 - c.depth * c.spacing * (std::sin(c.angle) + std::cos(c.angle)));
    int atCorner = 0;
    for (const CSnapPoint& n : nodes)
      atCorner += PointDistance(n, corner) < 1e-9 ? 1 : 0;
    EXPECT_EQ(1, atCorner) << int(c.modifiers);
  }
  viewTracker.ClearAll();
}

}  // namespace
