// Auto-snap and the object snaps through the drawing view: hover glyphs, the
// pick that lands on a candidate, grid snap giving way, and the release of a
// snap's click leaving its lock for the press that delivers it.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/snaps/ActiveSnapView.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "commands/snaps/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<CFPoint>* g_picked = nullptr;
bool g_tracks = false;

// Asks for points for ever, tracking the cursor or not.
class CSnapAskCommand : public CCommand {
  DECLARE_SERIAL(CSnapAskCommand)

public:
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_picked)
      g_picked->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
  bool WantsCursorTracking() const override { return g_tracks; }
};

}  // namespace

IMPLEMENT_SERIAL(CSnapAskCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kAskId = 34613;

class ViewAutoSnapTest : public ::testing::Test {
protected:
  ViewAutoSnapTest() {
    g_picked = &picked;
    g_tracks = false;
    h.Set(&Settings::OrthoMode, 0);
    h.Set(&Settings::CursorFree, 0);
    h.Set(&Settings::SnapToGrid, 0);
    h.Set(&Settings::AutoSnapMode, 1);
    h.Set(&Settings::AutoSnapShowSnaps, 2);
    h.Set(&Settings::AutoSnapTolerance, 0.25);
    h.Set(&Settings::AutoSnapEndPoint, 1);
    h.Set(&Settings::AutoSnapObject, 1);
    h.Set(&Settings::AutoSnapMidpoint, 1);
    h.Set(&Settings::AutoSnapSkipShortObjects, 0);
    h.RegisterCommand(QStringLiteral("AK"), kAskId, RUNTIME_CLASS(CSnapAskCommand));
    h.RegisterCommand(QStringLiteral("NL"), CommandIds::kNL,
                      RUNTIME_CLASS(CSnapNearLineCommand));
    h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(10, 5)));
    h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(8, 8)));
  }
  ~ViewAutoSnapTest() override {
    g_picked = nullptr;
    g_tracks = false;
  }

  std::vector<CFPoint> picked;
  ProgramHarness h;
};

TEST_F(ViewAutoSnapTest, AClickNearALinesEndArrivesAsTheEndPointExactly) {
  for (const bool tracks : {false, true}) {
    SCOPED_TRACE(tracks ? "tracking" : "not tracking");
    g_tracks = tracks;
    picked.clear();
    h.TypeCommand(QStringLiteral("AK"));
    h.MoveTo(CFPoint(9.9, 5.08));
    h.Click(CFPoint(9.92, 5.1));
    h.PressEscape();
    ASSERT_EQ(1u, picked.size());
    EXPECT_EQ(10.0, picked[0].x);
    EXPECT_EQ(5.0, picked[0].y);
  }
}

TEST_F(ViewAutoSnapTest, OffOrFarFromEveryCandidateTheClickStaysWhereItWas) {
  h.TypeCommand(QStringLiteral("AK"));
  h.Click(CFPoint(15, 1));  // no object near
  h.Set(&Settings::AutoSnapMode, 0);
  h.MoveTo(CFPoint(9.9, 5.08));
  h.Click(CFPoint(9.92, 5.1));
  h.PressEscape();
  ASSERT_EQ(2u, picked.size());
  EXPECT_EQ(h.PixelPoint(CFPoint(15, 1)).x, picked[0].x);
  EXPECT_EQ(h.PixelPoint(CFPoint(9.92, 5.1)).x, picked[1].x);
  EXPECT_TRUE(h.View().GetShownSnaps().empty());
}

TEST_F(ViewAutoSnapTest, HoverDrawsTheGlyphsAndLeavingErasesThemExactly) {
  h.TypeCommand(QStringLiteral("AK"));
  h.MoveTo(CFPoint(15, 1));
  const QImage away = h.View().GetBackingImage().copy();
  h.MoveTo(CFPoint(9.9, 5.08));
  const std::vector<CSnapPoint>& shown = h.View().GetShownSnaps();
  ASSERT_FALSE(shown.empty());
  bool hasEnd = false;
  for (const CSnapPoint& p : shown)
    hasEnd = hasEnd || (p.kind == 2 && p.SamePoint(CFPoint(10, 5)));
  EXPECT_TRUE(hasEnd);
  EXPECT_NE(away, h.View().GetBackingImage());
  h.MoveTo(CFPoint(15, 1));
  EXPECT_TRUE(h.View().GetShownSnaps().empty());
  EXPECT_EQ(away, h.View().GetBackingImage());
  h.PressEscape();
}

TEST_F(ViewAutoSnapTest, GridSnapGivesWayWhileCandidatesAreShownForThatMoveOnly) {
  h.Set(&Settings::SnapToGrid, 1);
  h.Set(&Settings::GridSizeX, 1.0);
  h.Set(&Settings::GridSizeY, 1.0);
  h.Set(&Settings::GridOriginX, 0.0);
  h.Set(&Settings::GridOriginY, 0.0);
  h.MoveTo(CFPoint(9.7, 5.1));  // finds the line
  h.MoveTo(CFPoint(9.72, 5.12));
  const CFPoint raw = h.PixelPoint(CFPoint(9.72, 5.12));
  EXPECT_EQ(raw.x, h.View().GetMouseInfo().GetCursorPoint().x);
  EXPECT_EQ(1, GetSettingValues()->SnapToGrid);
  h.MoveTo(CFPoint(15.3, 1.2));  // nothing near: the grid again
  EXPECT_EQ(15.0, h.View().GetMouseInfo().GetCursorPoint().x);
}

TEST_F(ViewAutoSnapTest, TheNearSnapTypedInAPointStepGivesTheNearestPointOnTheLine) {
  h.TypeCommand(QStringLiteral("AK"));
  EXPECT_EQ(&h.View().GetMouseInfo(), GetActiveMouseInfo());
  h.TypeCommand(QStringLiteral("NL"));
  ASSERT_EQ(CommandIds::kNL, h.Processor().GetCurrentCommandId());
  // 30 % along the line, a little above it. The release leaves the lock for
  // the press the snap posted, which delivers it after the snap has ended.
  h.Click(CFPoint(3, 5.2));
  EXPECT_FALSE(h.View().GetMouseInfo().IsLockHeldForPress());
  EXPECT_EQ(kAskId, h.Processor().GetCurrentCommandId());
  h.PressEscape();
  ASSERT_EQ(1u, picked.size());
  EXPECT_NEAR(3.0, picked[0].x, 1e-9);
  EXPECT_NEAR(5.0, picked[0].y, 1e-9);
}

TEST_F(ViewAutoSnapTest, AnObjectThatComesUnderTheRestingCursorShowsItsPointsOnTheRestTick) {
  h.TypeCommand(QStringLiteral("AK"));
  h.MoveTo(CFPoint(3, 12));
  CSnapPreviewTracker& tracker = h.View().GetSnapTracker();
  tracker.SetView(&h.View().GetViewWorld());
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  // Drawn while the cursor rests (a command ending, an undo): no move comes.
  auto line = std::make_unique<CLine>(CFPoint(0, 12), CFPoint(6, 12));
  CDrawObject* added = line.get();
  h.Objects().Add(std::move(line));
  h.View().OnSnapHoverTimer();  // the first test only takes the position
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  h.View().OnSnapHoverTimer();
  EXPECT_EQ(added, tracker.GetHoveredSource());
  bool hasEnd = false;
  for (const CSnapPoint& p : h.View().GetShownSnaps())
    hasEnd = hasEnd || (p.kind == 2 && p.SamePoint(CFPoint(6, 12)));
  EXPECT_TRUE(hasEnd);
  // A cursor that moved more than two pixels since waits for the next rest.
  h.MoveTo(CFPoint(15, 1));
  h.View().OnSnapHoverTimer();
  EXPECT_TRUE(h.View().GetShownSnaps().empty());
  h.PressEscape();
}

TEST_F(ViewAutoSnapTest, AHoveredObjectStaysThroughARestOfTheUnmovedCursor) {
  h.Set(&Settings::AutoSnapPreviewDelay, 0.25);
  h.MoveTo(CFPoint(3, 5.1));  // near the horizontal line, not on it
  CSnapPreviewTracker& tracker = h.View().GetSnapTracker();
  CDrawObject* hovered = tracker.GetHoveredSource();
  ASSERT_NE(nullptr, hovered);
  const size_t shown = h.View().GetShownSnaps().size();
  for (int i = 0; i < 4; ++i)  // one to take the position, three still: 0.75 s
    h.View().OnSnapHoverTimer();
  EXPECT_DOUBLE_EQ(0.75, tracker.GetHoverTime());
  EXPECT_EQ(0, tracker.GetStillTicks());  // the rest test starts again
  EXPECT_EQ(hovered, tracker.GetHoveredSource());
  EXPECT_EQ(shown, h.View().GetShownSnaps().size());
}

TEST(ViewActiveSnapTest, TheViewIsTheActiveSnapViewUntilItGoes) {
  {
    ProgramHarness h;
    h.MoveTo(CFPoint(1, 1));
    EXPECT_EQ(&h.View().GetMouseInfo(), GetActiveMouseInfo());
    EXPECT_EQ(&h.View().GetViewWorld(), GetActiveViewWorld());
  }
  EXPECT_EQ(nullptr, GetActiveMouseInfo());
  EXPECT_EQ(nullptr, GetActiveViewWorld());
}

}  // namespace
