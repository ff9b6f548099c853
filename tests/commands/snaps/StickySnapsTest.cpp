// Sticky snaps and snap-offset nodes: what joins the sticky list and what
// never does twice, the grid of offset nodes and its wheel, and the pick that
// takes an offset node before any other candidate.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/PercentSnapCommands.h"
#include "commands/snaps/SnapDistanceCommand.h"
#include "commands/snaps/SnapOffsetNodes.h"
#include "commands/snaps/SnapOffsetState.h"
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
  StickySnapsTest() : saved(GetSnapOffsetState()) {
    for (auto setting : {&Settings::AutoSnapMode, &Settings::AutoSnapEndPoint, &Settings::AutoSnapMidpoint,
                         &Settings::AutoSnapIntersection, &Settings::AutoSnapTabForStickySnaps})
      h.Set(setting, 1);
    for (auto setting :
         {&Settings::AutoSnapObject, &Settings::AutoSnapPercentage, &Settings::AutoSnapDistance,
          &Settings::AutoSnapTabForStickySnapsAllowNested, &Settings::AutoSnapSkipShortObjects})
      h.Set(setting, 0);
    h.Set(&Settings::AutoSnapShowSnaps, 2);
    h.Set(&Settings::AutoSnapTolerance, 0.25);  // 0.48 units in the harness's view
    h.Set(&Settings::SnapOffsetDist, 1.0);
    tracker.SetView(&h.View().GetViewWorld());
  }
  ~StickySnapsTest() override { GetSnapOffsetState() = saved; }
  CLine& AddLine(const CFPoint& a, const CFPoint& b) {
    objects.Add(std::make_unique<CLine>(a, b));
    return static_cast<CLine&>(*objects[objects.GetSize() - 1]);
  }
  int StickyAt(const CFPoint& p, int kind = -1) const {
    int n = 0;
    for (const CSnapPoint& s : tracker.GetStickyPoints())
      n += PointDistance(s, p) < 1e-9 && (kind < 0 || s.kind == kind) ? 1 : 0;
    return n;
  }

  SnapOffsetState saved;
  ProgramHarness h;
  CSnapPreviewTracker tracker;
  CDrawObjectArray objects;
};

TEST_F(StickySnapsTest, AnObjectsPointsStickOnceAndCrossingsWithStickyObjectsJoinThem) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  CLine& b = AddLine(CFPoint(4, -2), CFPoint(4, 6));
  ASSERT_TRUE(tracker.MakeSticky(CFPoint(9.8, 0.1), false, &a));
  const size_t once = tracker.GetStickyPoints().size();
  EXPECT_EQ(1, StickyAt(CFPoint(0, 0), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(10, 0), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(5, 0), kSnapMidPoint));
  // The same object again adds nothing.
  ASSERT_TRUE(tracker.MakeSticky(CFPoint(1, 0.1), false, &a));
  EXPECT_EQ(once, tracker.GetStickyPoints().size());
  EXPECT_EQ(1u, tracker.GetStickyObjectCount());
  // A second object brings its points and its crossing with the first.
  ASSERT_TRUE(tracker.MakeSticky(CFPoint(4.1, 4.5), false, &b));
  EXPECT_EQ(1, StickyAt(CFPoint(4, 6), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(4, 0), kSnapIntersection));
  EXPECT_EQ(2u, tracker.GetStickyObjectCount());
  // Sticky points are picked with nothing hovered.
  Point3D p{};
  int index = -1;
  tracker.CollectCandidates(CFPoint(4.2, 0.1), true);
  ASSERT_TRUE(tracker.PickNearest(CFPoint(4.2, 0.1), p, index, false, false));
  EXPECT_EQ(4.0, p.x);
  EXPECT_EQ(0.0, p.y);

  tracker.ClearAll();
  EXPECT_FALSE(tracker.HasStickyPoints());
  EXPECT_EQ(0u, tracker.GetStickyObjectCount());
  tracker.CollectCandidates(CFPoint(4.2, 0.1), true);
  EXPECT_FALSE(tracker.PickNearest(CFPoint(4.2, 0.1), p, index, false, false));
}

TEST_F(StickySnapsTest, TabWhileSwitchedOffAsksOnceAndOnlyWithNoCommandRunning) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  h.Set(&Settings::AutoSnapTabForStickySnaps, 0);
  h.Set(&Settings::SnapBox, 0);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // While a command runs nothing is asked.
  EXPECT_FALSE(tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_TRUE(boxes.Shown().empty());
  boxes.QueueAnswer(IDNO);
  EXPECT_FALSE(tracker.MakeSticky(CFPoint(5, 0), false, &a));
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("You have disabled TAB for sticky snaps. Would you like this turned ON?"),
            boxes.Shown()[0].text);
  EXPECT_FALSE(tracker.MakeSticky(CFPoint(5, 0), false, &a));
  EXPECT_EQ(1u, boxes.Shown().size());
  EXPECT_FALSE(tracker.HasStickyPoints());

  // Yes, in a fresh run, switches Tab and the snap box on and makes the points sticky.
  CSnapPreviewTracker fresh;
  fresh.SetView(&h.View().GetViewWorld());
  boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(fresh.MakeSticky(CFPoint(5, 0), false, &a));
  EXPECT_EQ(1, GetSettingValues()->AutoSnapTabForStickySnaps);
  EXPECT_EQ(1, GetSettingValues()->SnapBox);
  EXPECT_TRUE(fresh.HasStickyPoints());
}

TEST_F(StickySnapsTest, WhileACommandRunsTabNeedsNestedStickySnaps) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  EXPECT_FALSE(tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_FALSE(tracker.HasStickyPoints());
  h.Set(&Settings::AutoSnapTabForStickySnapsAllowNested, 1);
  EXPECT_TRUE(tracker.MakeSticky(CFPoint(5, 0), true, &a));
  EXPECT_TRUE(tracker.HasStickyPoints());
  // Nothing under the cursor: nothing to make sticky.
  EXPECT_FALSE(tracker.MakeSticky(CFPoint(5, 3), true, nullptr));
}

TEST_F(StickySnapsTest, CommandPointsAreCutBackToTheCountTheyReturned) {
  tracker.SetReferencePoint(CFPoint(7, 7));
  EXPECT_EQ(0, tracker.AddStickyPoints({CFPoint(1, 1), CFPoint(2, 2)}));
  EXPECT_EQ(2, tracker.AddStickyPoints({CFPoint(3, 3)}));
  // A duplicate (within 0.001) or the reference point answers 0 and is left out.
  EXPECT_EQ(0, tracker.AddStickyPoints({CFPoint(4, 4), CFPoint(3.0005, 3)}));
  EXPECT_EQ(0, tracker.AddStickyPoints({CFPoint(7.05, 7)}));
  EXPECT_EQ(4u, tracker.GetStickyPoints().size());
  EXPECT_EQ(kSnapNone, tracker.GetStickyPoints()[0].kind);
  tracker.TruncateSticky(2);
  ASSERT_EQ(2u, tracker.GetStickyPoints().size());
  tracker.TruncateSticky(5);  // not an index: unchanged
  EXPECT_EQ(2u, tracker.GetStickyPoints().size());
  tracker.RemoveStickyNear(CFPoint(1.05, 1));
  ASSERT_EQ(1u, tracker.GetStickyPoints().size());
  EXPECT_EQ(2.0, tracker.GetStickyPoints()[0].x);
  tracker.AddLockedPoint(CFPoint(9, 9));
  EXPECT_EQ(1, StickyAt(CFPoint(9, 9), kSnapLockedPoint));
  EXPECT_EQ(QStringLiteral("Locked point"), tracker.GetStickyPoints().back().label);
}

TEST_F(StickySnapsTest, OffsetNodesAreASquareGridHeldToTheDepthRange) {
  struct Case {
    int storedDepth;
    size_t nodes;
  };
  for (const Case c :
       {Case{1, 9}, Case{10, 441}, Case{3, 49}, Case{0, 9}, Case{-4, 9}, Case{11, 441}, Case{99, 441}}) {
    GetSnapOffsetState().depth = c.storedDepth;
    tracker.ShowOffsetNodes(CFPoint(5, 5), 0);
    EXPECT_EQ(c.nodes, tracker.GetOffsetNodes().size()) << c.storedDepth;
  }
  // Every node is centre + i*s*u + j*s*v for i, j in -n..n, u along the angle.
  GetSnapOffsetState().depth = 2;
  GetSnapOffsetState().angle = std::numbers::pi / 6.0;
  h.Set(&Settings::SnapOffsetDist, 1.5);
  const CFPoint centre(3, 4);
  tracker.ShowOffsetNodes(centre, 7);
  EXPECT_EQ(7, tracker.GetOffsetTag());
  EXPECT_EQ(std::numbers::pi / 6.0, GetSnapOffsetState().trapAngle);
  const auto& nodes = tracker.GetOffsetNodes();
  ASSERT_EQ(25u, nodes.size());
  const double ux = std::cos(std::numbers::pi / 6.0);
  const double uy = std::sin(std::numbers::pi / 6.0);
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      const CFPoint want(centre.x + 1.5 * (i * ux - j * uy), centre.y + 1.5 * (i * uy + j * ux));
      int found = 0;
      for (const CSnapPoint& node : nodes)
        found += PointDistance(node, want) < 1e-12 ? 1 : 0;
      EXPECT_EQ(1, found) << i << "," << j;
    }
  }
  EXPECT_EQ(kSnapTracking, nodes[0].kind);
  EXPECT_TRUE(nodes[0].label.startsWith(QStringLiteral("Offset: ")));
  tracker.ClearOffsetNodes();
  EXPECT_FALSE(tracker.HasOffsetNodes());
  EXPECT_EQ(-1.0, GetSnapOffsetState().trapAngle);
}

TEST_F(StickySnapsTest, TheWheelStepsDepthAngleAndSpacingWithinTheirRanges) {
  constexpr double kPi = std::numbers::pi;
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
    GetSnapOffsetState().depth = c.depth;
    GetSnapOffsetState().angle = c.angle;
    h.Set(&Settings::SnapOffsetDist, c.dist);
    AdjustSnapOffsetByWheel(c.ctrl, c.alt, c.delta);
    EXPECT_EQ(c.wantDepth, GetSnapOffsetState().depth) << c.ctrl << c.alt << c.delta;
    EXPECT_NEAR(c.wantAngle, GetSnapOffsetState().angle, 1e-12) << c.ctrl << c.alt << c.delta;
    EXPECT_EQ(c.wantDist, GetSettingValues()->SnapOffsetDist) << c.ctrl << c.alt << c.delta;
  }
}

TEST_F(StickySnapsTest, APickTakesAnOffsetNodeBeforeANearerCandidate) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  GetSnapOffsetState().depth = 1;
  GetSnapOffsetState().angle = 0.0;
  h.Set(&Settings::SnapOffsetDist, 0.3);
  tracker.ShowOffsetNodes(CFPoint(10.3, 0.6), 0);  // the nearest node at (10, 0.3)
  const CFPoint at(10.05, 0.0);
  ASSERT_TRUE(tracker.ScanForObjects(objects, at));
  tracker.CollectCandidates(at, true);
  Point3D p{};
  int index = -1;
  ASSERT_TRUE(tracker.PickNearest(at, p, index, false, true));
  EXPECT_NEAR(10.0, p.x, 1e-12);
  EXPECT_NEAR(0.3, p.y, 1e-12);
  // The pick cleared the nodes: the end point is next.
  EXPECT_FALSE(tracker.HasOffsetNodes());
  tracker.CollectCandidates(at, true);
  ASSERT_TRUE(tracker.PickNearest(at, p, index, false, false));
  EXPECT_EQ(10.0, p.x);
  EXPECT_EQ(0.0, p.y);
}

TEST_F(StickySnapsTest, NodesBuiltWithAltHeldStayAsStickyPoints) {
  GetSnapOffsetState().depth = 1;
  tracker.ShowOffsetNodes(CFPoint(5, 5), 0, true);
  EXPECT_EQ(9u, tracker.GetOffsetNodes().size());
  EXPECT_TRUE(tracker.IsKeepingOffsetNodes());
  // The next build goes to the sticky list.
  tracker.ShowOffsetNodes(CFPoint(8, 5), 0);
  EXPECT_EQ(9u, tracker.GetStickyPoints().size());
  tracker.ClearOffsetNodes();
  EXPECT_EQ(9u, tracker.GetStickyPoints().size());
  EXPECT_EQ(1, StickyAt(CFPoint(9, 6)));
  // KeepOffsetNodes copies the nodes shown.
  tracker.SetKeepOffsetNodes(false);
  tracker.ShowOffsetNodes(CFPoint(5, 5), 0);
  tracker.KeepOffsetNodes();
  EXPECT_EQ(18u, tracker.GetStickyPoints().size());
}

TEST_F(StickySnapsTest, DistancePointsOfAnObjectStickOnceAndLeaveTheHoverAlone) {
  CLine& a = AddLine(CFPoint(0, 0), CFPoint(10, 0));
  CLine& b = AddLine(CFPoint(4, -2), CFPoint(4, 6));
  h.Set(&Settings::SnapDistanceValue, 3.0);
  tracker.SetReferencePoint(CFPoint(10, 0));  // the running command's base point is never a candidate
  tracker.MakeObjectSticky(a, CFPoint(4, 0.1), 1);
  EXPECT_EQ(1, StickyAt(CFPoint(4, 0), kSnapMidPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(7, 0), kSnapDistance));
  EXPECT_EQ(1, StickyAt(CFPoint(1, 0), kSnapDistance));
  EXPECT_EQ(0, StickyAt(CFPoint(10, 0)));
  EXPECT_EQ(3u, tracker.GetStickyPoints().size());
  tracker.MakeObjectSticky(a, CFPoint(4, -0.1), 1);
  EXPECT_EQ(3u, tracker.GetStickyPoints().size());
  EXPECT_EQ(1u, tracker.GetStickyObjectCount());
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());

  // An object's own candidates join the sticky list; the hovered object stays hovered.
  tracker.ClearAll();
  tracker.ClearReferencePoint();
  ASSERT_TRUE(tracker.ScanForObjects(objects, CFPoint(9.9, 0.05)));
  const std::vector<CSnapPoint> hovered = tracker.CollectCandidates(CFPoint(9.9, 0.05), true);
  tracker.CollectForObject(b, CFPoint(4, 5.9));
  EXPECT_EQ(1, StickyAt(CFPoint(4, -2), kSnapEndPoint));
  EXPECT_EQ(1, StickyAt(CFPoint(4, 6), kSnapEndPoint));
  EXPECT_EQ(0, StickyAt(CFPoint(10, 0)));
  EXPECT_EQ(&a, tracker.GetHoveredSource());
  EXPECT_EQ(hovered.size(), tracker.GetCandidates().size());
}

TEST_F(StickySnapsTest, HoverOffersDistancePointsFromTheNearerEndWhenAsked) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  h.Set(&Settings::SnapDistanceValue, 3.0);
  h.Set(&Settings::AutoSnapMidpoint, 0);
  ASSERT_TRUE(tracker.ScanForObjects(objects, CFPoint(9.8, 0.1)));
  const auto distances = [this] {
    std::vector<CFPoint> points;
    for (const CSnapPoint& c : tracker.CollectCandidates(CFPoint(9.8, 0.1), true))
      if (c.kind == kSnapDistance)
        points.push_back(c);
    return points;
  };
  EXPECT_TRUE(distances().empty());
  h.Set(&Settings::AutoSnapDistance, 1);
  const std::vector<CFPoint> points = distances();
  ASSERT_EQ(3u, points.size());
  EXPECT_NEAR(0.0, PointDistance(CFPoint(7, 0), points[0]), 1e-12);
  EXPECT_NEAR(0.0, PointDistance(CFPoint(4, 0), points[1]), 1e-12);
  EXPECT_NEAR(0.0, PointDistance(CFPoint(1, 0), points[2]), 1e-12);
}

TEST_F(StickySnapsTest, SnapDistanceCommandMakesThePickedObjectsPointsSticky) {
  h.RegisterCommand(QStringLiteral("SD"), CommandIds::kSD,
                    RUNTIME_CLASS(CSnapDistanceCommand));
  h.View().MakeActiveSnapView();
  h.Set(&Settings::SnapDistanceValue, 3.0);
  h.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(12, 2)));
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  h.TypeCommand(QStringLiteral("SD"));
  CCommand* command = h.Processor().GetCurrentCommand();
  ASSERT_NE(nullptr, command);
  EXPECT_EQ(QStringLiteral("change.snap.[D]istance(%1)").arg(DistanceToText(3.0)), command->GetOptionLine());

  // "D" asks for the distance; the typed length replaces it.
  h.Type(QStringLiteral("D"));
  EXPECT_EQ(QString(), command->GetOptionLine());
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Enter new Snap Distance(")));
  h.Type(QStringLiteral("1.5\r"));
  EXPECT_EQ(1.5, GetSettingValues()->SnapDistanceValue);
  EXPECT_EQ(QStringLiteral("change.snap.[D]istance(%1)").arg(DistanceToText(1.5)), command->GetOptionLine());
  EXPECT_EQ(CommandIds::kSD, h.Processor().GetCurrentCommandId());

  // A miss says so and waits for the next pick.
  h.Click(CFPoint(7, 9));
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(QStringLiteral("Object not found - please try again."), boxes.Shown()[0].text);
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Select object > ")));
  h.Click(CFPoint(7, 2.05));
  EXPECT_TRUE(command->GetPrompt().startsWith(QStringLiteral("Pick snap distance Starting point > ")));
  h.Click(CFPoint(4, 2));
  EXPECT_EQ(0u, h.Processor().GetCurrentCommandId());

  // The start is the pick's foot; the points follow every 1.5 along the line both ways.
  CSnapPreviewTracker& viewTracker = h.View().GetSnapTracker();
  const std::vector<CSnapPoint>& sticky = viewTracker.GetStickyPoints();
  ASSERT_FALSE(sticky.empty());
  EXPECT_EQ(kSnapMidPoint, sticky[0].kind);
  const double x0 = sticky[0].x;
  EXPECT_EQ(2.0, sticky[0].y);
  std::vector<double> xs;
  for (const CSnapPoint& s : sticky) {
    EXPECT_EQ(2.0, s.y);
    if (s.kind == kSnapDistance)
      xs.push_back(s.x - x0);
  }
  const std::vector<double> expected = {1.5, 3.0, 4.5, 6.0, 7.5, -1.5};  // on to 12, back to 2
  ASSERT_EQ(expected.size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(expected[i], xs[i], 1e-12) << i;
  viewTracker.ClearAll();
}

TEST_F(StickySnapsTest, APendingOffsetPickShowsNodesAtTheSnappedPointOnTheNextPress) {
  h.RegisterCommand(QStringLiteral(".SF"), CommandIds::kDotSF,
                    RUNTIME_CLASS(CSnapOffsetNPCommand));
  h.RegisterCommand(QStringLiteral("SR"), CommandIds::kSR,
                    RUNTIME_CLASS(CSnapPercentageCommand));
  h.View().MakeActiveSnapView();
  h.Set(&Settings::SnapOffsetAltB3, 1);
  h.Set(&Settings::SnapOffsetAutoAlignAngleToObject, 0);
  GetSnapOffsetState().depth = 1;
  GetSnapOffsetState().angle = 0.0;
  h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));
  CSnapPreviewTracker& viewTracker = h.View().GetSnapTracker();
  CCommandProcessor& processor = h.Processor();
  const auto centredAt = [&viewTracker](const CFPoint& p) {
    const std::vector<CSnapPoint>& nodes = viewTracker.GetOffsetNodes();
    return nodes.size() == 9 && PointDistance(nodes[4], p) < 1e-12;
  };

  // Alt+right with no snap running: the near point snap finds the line's end,
  // and its delivering press shows the nodes there instead of picking.
  h.MoveTo(CFPoint(9.6, 0.3));
  h.Click(CFPoint(9.6, 0.3), Qt::RightButton, Qt::AltModifier);
  h.ProcessEvents();
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_TRUE(centredAt(CFPoint(10, 0)));
  EXPECT_EQ(0u, processor.GetCurrentCommandId());

  // With no snapped point the pending pick itself is the centre.
  processor.SetPendingOffsetPick(1, CFPoint(3, 3));
  EXPECT_FALSE(viewTracker.HasOffsetNodes());
  h.Click(CFPoint(5, 5));
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_TRUE(centredAt(CFPoint(3, 3)));

  // Escape in a snap drops the pending pick.
  h.TypeCommand(QStringLiteral("SR"));
  ASSERT_EQ(CommandIds::kSR, processor.GetCurrentCommandId());
  processor.SetPendingOffsetPick(1, CFPoint(3, 3));
  h.PressEscape();
  EXPECT_EQ(0, processor.GetPendingOffsetPick());
  EXPECT_EQ(CFPoint(3, 3), processor.GetPendingOffsetPoint());  // flag 0 keeps the point
  viewTracker.ClearAll();
}

TEST_F(StickySnapsTest, TheWheelStepsShownNodesOnlyWithItsModifierSwitchedOn) {
  h.View().MakeActiveSnapView();
  CSnapPreviewTracker& viewTracker = h.View().GetSnapTracker();
  struct Case {
    Qt::KeyboardModifiers modifiers;
    int altWheel, ctrlWheel, ctrlAltWheel;
    bool nodesShown;
    int depth;
    double angle;
    double spacing;
  };
  const double step = std::numbers::pi / 4.0;
  const Case cases[] = {
      {Qt::ControlModifier | Qt::AltModifier, 0, 0, 1, true, 2, 0.0, 1.0},
      {Qt::ControlModifier, 0, 1, 0, true, 1, step, 1.0},
      {Qt::AltModifier, 1, 0, 0, true, 1, 0.0, 2.0},
      {Qt::AltModifier, 0, 1, 1, true, 1, 0.0, 1.0},  // switched off: the wheel pans
      {Qt::ControlModifier | Qt::AltModifier, 1, 1, 0, true, 1, 0.0, 1.0},
      {Qt::ControlModifier, 1, 1, 1, false, 1, 0.0, 1.0},  // no nodes: nothing to step
  };
  for (const Case& c : cases) {
    h.Set(&Settings::SnapOffsetAltWheel, c.altWheel);
    h.Set(&Settings::SnapOffsetCtrlWheel, c.ctrlWheel);
    h.Set(&Settings::SnapOffsetCtrlAltWheel, c.ctrlAltWheel);
    h.Set(&Settings::SnapOffsetDist, 1.0);
    GetSnapOffsetState() = SnapOffsetState();
    viewTracker.ClearOffsetNodes();
    if (c.nodesShown)
      ShowOffsetNodesAt(CFPoint(5, 5));
    const QPointF at(40, 40);
    QWheelEvent wheel(at, h.View().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&h.View(), &wheel);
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
    EXPECT_NEAR(0.0, PointDistance(nodes[nodes.size() / 2], CFPoint(5, 5)), 1e-12);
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
