// Auto-snap and the object snaps through the drawing view: hover glyphs, the
// pick that lands on a candidate, grid snap giving way, and the release of a
// snap's click leaving its lock for the press that delivers it. A large
// drawing's search is built in slices: keys are answered meanwhile, and the
// hover and a click find what they would have found at once.
#include "ViewTestSupport.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/snaps/CSnapNearLineCommand.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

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
    g_picked = &m_picked;
    g_tracks = false;
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.Set(&Settings::SnapToGrid, 0);
    m_h.Set(&Settings::AutoSnapMode, 1);
    m_h.Set(&Settings::AutoSnapShowSnaps, 2);
    m_h.Set(&Settings::AutoSnapTolerance, 0.25);
    m_h.Set(&Settings::AutoSnapEndPoint, 1);
    m_h.Set(&Settings::AutoSnapObject, 1);
    m_h.Set(&Settings::AutoSnapMidpoint, 1);
    m_h.Set(&Settings::AutoSnapSkipShortObjects, 0);
    m_h.RegisterCommand(QStringLiteral("AK"), kAskId, RUNTIME_CLASS(CSnapAskCommand));
    m_h.RegisterCommand(QStringLiteral("NL"), CommandIds::kNL, RUNTIME_CLASS(CSnapNearLineCommand));
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 5), CFPoint(10, 5)));
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(8, 8)));
  }
  ~ViewAutoSnapTest() override {
    g_picked = nullptr;
    g_tracks = false;
  }

  std::vector<CFPoint> m_picked;
  ProgramHarness m_h;
};

TEST_F(ViewAutoSnapTest, AClickNearALinesEndArrivesAsTheEndPointExactly) {
  for (const bool tracks : {false, true}) {
    SCOPED_TRACE(tracks ? "tracking" : "not tracking");
    g_tracks = tracks;
    m_picked.clear();
    m_h.TypeCommand(QStringLiteral("AK"));
    m_h.MoveTo(CFPoint(9.9, 5.08));
    m_h.Click(CFPoint(9.92, 5.1));
    m_h.PressEscape();
    ASSERT_EQ(1u, m_picked.size());
    EXPECT_EQ(10.0, m_picked[0].x);
    EXPECT_EQ(5.0, m_picked[0].y);
  }
}

TEST_F(ViewAutoSnapTest, OffOrFarFromEveryCandidateTheClickStaysWhereItWas) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(15, 1));  // no object near
  m_h.Set(&Settings::AutoSnapMode, 0);
  m_h.MoveTo(CFPoint(9.9, 5.08));
  m_h.Click(CFPoint(9.92, 5.1));
  m_h.PressEscape();
  ASSERT_EQ(2u, m_picked.size());
  EXPECT_EQ(m_h.PixelPoint(CFPoint(15, 1)).x, m_picked[0].x);
  EXPECT_EQ(m_h.PixelPoint(CFPoint(9.92, 5.1)).x, m_picked[1].x);
  EXPECT_TRUE(m_h.View().GetShownSnaps().empty());
}

TEST_F(ViewAutoSnapTest, HoverDrawsTheGlyphsAndLeavingErasesThemExactly) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.MoveTo(CFPoint(15, 1));
  const QImage away = m_h.View().GetBackingImage().copy();
  m_h.MoveTo(CFPoint(9.9, 5.08));
  const std::vector<CSnapPoint>& shown = m_h.View().GetShownSnaps();
  ASSERT_FALSE(shown.empty());
  bool hasEnd = false;
  for (const CSnapPoint& p : shown)
    hasEnd = hasEnd || (p.kind == 2 && p.SamePoint(CFPoint(10, 5)));
  EXPECT_TRUE(hasEnd);
  EXPECT_NE(away, m_h.View().GetBackingImage());
  m_h.MoveTo(CFPoint(15, 1));
  EXPECT_TRUE(m_h.View().GetShownSnaps().empty());
  EXPECT_EQ(away, m_h.View().GetBackingImage());
  m_h.PressEscape();
}

TEST_F(ViewAutoSnapTest, GridSnapGivesWayWhileCandidatesAreShownForThatMoveOnly) {
  m_h.Set(&Settings::SnapToGrid, 1);
  m_h.Set(&Settings::GridSizeX, 1.0);
  m_h.Set(&Settings::GridSizeY, 1.0);
  m_h.Set(&Settings::GridOriginX, 0.0);
  m_h.Set(&Settings::GridOriginY, 0.0);
  m_h.MoveTo(CFPoint(9.7, 5.1));  // finds the line
  m_h.MoveTo(CFPoint(9.72, 5.12));
  const CFPoint raw = m_h.PixelPoint(CFPoint(9.72, 5.12));
  EXPECT_EQ(raw.x, m_h.View().GetMouseInfo().GetCursorPoint().x);
  EXPECT_EQ(1, GetSettingValues()->SnapToGrid);
  m_h.MoveTo(CFPoint(15.3, 1.2));  // nothing near: the grid again
  EXPECT_EQ(15.0, m_h.View().GetMouseInfo().GetCursorPoint().x);
}

TEST_F(ViewAutoSnapTest, TheNearSnapTypedInAPointStepGivesTheNearestPointOnTheLine) {
  m_h.TypeCommand(QStringLiteral("AK"));
  EXPECT_EQ(&m_h.View().GetMouseInfo(), GetActiveMouseInfo());
  m_h.TypeCommand(QStringLiteral("NL"));
  ASSERT_EQ(CommandIds::kNL, m_h.Processor().GetCurrentCommandId());
  // 30 % along the line, a little above it. The release leaves the lock for
  // the press the snap posted, which delivers it after the snap has ended.
  m_h.Click(CFPoint(3, 5.2));
  EXPECT_FALSE(m_h.View().GetMouseInfo().IsLockHeldForPress());
  EXPECT_EQ(kAskId, m_h.Processor().GetCurrentCommandId());
  m_h.PressEscape();
  ASSERT_EQ(1u, m_picked.size());
  EXPECT_NEAR(3.0, m_picked[0].x, 1e-9);
  EXPECT_NEAR(5.0, m_picked[0].y, 1e-9);
}

TEST_F(ViewAutoSnapTest, AnObjectThatComesUnderTheRestingCursorShowsItsPointsOnTheRestTick) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.MoveTo(CFPoint(3, 12));
  CSnapPreviewTracker& tracker = m_h.View().GetSnapTracker();
  tracker.SetView(&m_h.View().GetViewWorld());
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  // Drawn while the cursor rests (a command ending, an undo): no move comes.
  auto line = std::make_unique<CLine>(CFPoint(0, 12), CFPoint(6, 12));
  CDrawObject* added = line.get();
  m_h.Objects().Add(std::move(line));
  m_h.View().OnSnapHoverTimer();  // the first test only takes the position
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  m_h.View().OnSnapHoverTimer();
  EXPECT_EQ(added, tracker.GetHoveredSource());
  bool hasEnd = false;
  for (const CSnapPoint& p : m_h.View().GetShownSnaps())
    hasEnd = hasEnd || (p.kind == 2 && p.SamePoint(CFPoint(6, 12)));
  EXPECT_TRUE(hasEnd);
  // A cursor that moved more than two pixels since waits for the next rest.
  m_h.MoveTo(CFPoint(15, 1));
  m_h.View().OnSnapHoverTimer();
  EXPECT_TRUE(m_h.View().GetShownSnaps().empty());
  m_h.PressEscape();
}

TEST_F(ViewAutoSnapTest, TheRestTickWaitsWhileALargePictureIsAskedForAndRendersInSlices) {
  // Enough objects, far from the window, for the render to run in slices.
  for (int i = 0; i < 20000; ++i)
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(1000 + i, 1000), CFPoint(1000 + i, 1001)));
  m_h.Document().InvalidateExtents();
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.MoveTo(CFPoint(3, 12));
  CSnapPreviewTracker& tracker = m_h.View().GetSnapTracker();
  tracker.SetView(&m_h.View().GetViewWorld());
  auto line = std::make_unique<CLine>(CFPoint(0, 12), CFPoint(6, 12));
  CDrawObject* added = line.get();
  m_h.Objects().Add(std::move(line));
  CVantroView& view = m_h.View();
  view.SetSlicedPaint(true);
  view.InvalidateDrawing();
  // Asked for, not begun: the paint has not come yet.
  ASSERT_FALSE(view.IsSlicedPaintRunning());
  view.OnSnapHoverTimer();
  view.OnSnapHoverTimer();
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  view.repaint();
  ASSERT_TRUE(view.IsSlicedPaintRunning());
  view.OnSnapHoverTimer();
  view.OnSnapHoverTimer();
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  ASSERT_TRUE(m_h.ProcessEventsUntil([&] { return !view.IsSlicedPaintRunning(); }));
  view.OnSnapHoverTimer();  // the position
  view.OnSnapHoverTimer();
  EXPECT_EQ(added, tracker.GetHoveredSource());
  m_h.PressEscape();
}

TEST_F(ViewAutoSnapTest, ALargeDrawingsSearchIsBuiltInSlicesWhileKeysAreAnsweredAndFindsWhatItWouldAtOnce) {
  // Far from the window: the hover and the click find the fixture's lines.
  for (int i = 0; i < 400; ++i)
    m_h.Objects().Add(std::make_unique<CLine>(CFPoint(1000 + i, 1000), CFPoint(1000 + i, 1001)));
  CDrawObject* horizontal = m_h.Objects()[0];
  CVantroView& view = m_h.View();
  // An object a piece and a piece a slice: many more slices than the few
  // event passes of a move run.
  view.GetSnapSearch().SetSlicing(1, 1);
  view.SetSliceBudget(0);
  CSnapPreviewTracker& tracker = view.GetSnapTracker();
  m_h.MoveTo(CFPoint(9.9, 5.08));
  ASSERT_TRUE(view.IsSnapSearchBuilding());
  EXPECT_EQ(nullptr, tracker.GetHoveredSource());
  int keys = 0;
  int keysWhileBuilding = 0;
  KeyPressWatch watch;
  watch.seen = [&] {
    ++keys;
    keysWhileBuilding += view.IsSnapSearchBuilding() ? 1 : 0;
  };
  view.installEventFilter(&watch);
  QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  ASSERT_TRUE(m_h.ProcessEventsUntil([&] { return keys == 1; }));
  view.removeEventFilter(&watch);
  EXPECT_EQ(1, keysWhileBuilding);
  // Once whole, the line under the resting cursor shows its points.
  ASSERT_TRUE(m_h.ProcessEventsUntil([&] { return !view.IsSnapSearchBuilding(); }));
  EXPECT_EQ(horizontal, tracker.GetHoveredSource());
  EXPECT_FALSE(view.GetShownSnaps().empty());
  m_h.PressEscape();

  // Another layer hidden: the search is built again, and a click meanwhile
  // lands on the line's end as it would once the search is whole.
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Document().GetLayerTable().SetDisplayed(7, false);
  m_h.MoveTo(CFPoint(9.9, 5.1));
  ASSERT_TRUE(view.IsSnapSearchBuilding());
  const POINT at = view.WorldToClient(CFPoint(9.92, 5.1));
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  m_h.ProcessEvents();
  m_h.PressEscape();
  ASSERT_EQ(1u, m_picked.size());
  EXPECT_EQ(10.0, m_picked[0].x);
  EXPECT_EQ(5.0, m_picked[0].y);
}

TEST_F(ViewAutoSnapTest, AHoveredObjectStaysThroughARestOfTheUnmovedCursor) {
  m_h.Set(&Settings::AutoSnapPreviewDelay, 0.25);
  m_h.MoveTo(CFPoint(3, 5.1));  // near the horizontal line, not on it
  CSnapPreviewTracker& tracker = m_h.View().GetSnapTracker();
  CDrawObject* hovered = tracker.GetHoveredSource();
  ASSERT_NE(nullptr, hovered);
  const size_t shown = m_h.View().GetShownSnaps().size();
  for (int i = 0; i < 4; ++i)  // one to take the position, three still: 0.75 s
    m_h.View().OnSnapHoverTimer();
  EXPECT_DOUBLE_EQ(0.75, tracker.GetHoverTime());
  EXPECT_EQ(0, tracker.GetStillTicks());  // the rest test starts again
  EXPECT_EQ(hovered, tracker.GetHoveredSource());
  EXPECT_EQ(shown, m_h.View().GetShownSnaps().size());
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
