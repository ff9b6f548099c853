// The cursor state: grid snap, ortho and stop angles, the ortho trap, the
// locked point and the refusal of points that are not finite, alone and
// through the drawing view.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "geometry/ScalarMath.h"
#include "support/ProgramHarness.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The program creates the command object from its runtime class, so a test has no object to ask
// and receives the points through this pointer. It is null unless a test is recording.
std::vector<CFPoint>* g_recordedPoints = nullptr;

// Takes points for ever and records them.
class CMouseTestCommand : public CCommand {
  // Together with IMPLEMENT_SERIAL below, this provides the runtime class that the tests hand to
  // RegisterCommand.
  DECLARE_SERIAL(CMouseTestCommand)

public:
  // Moving to the next step and returning a default result keeps the command running, so one start
  // can record several clicks until Escape is pressed.
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_recordedPoints)
      g_recordedPoints->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
};

}  // namespace

IMPLEMENT_SERIAL(CMouseTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kTestCommandId = 34611;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MouseInfoTest : public ::testing::Test {
protected:
  // Turns off ortho, stop angles, free cursor and trap, so each test switches on just what it
  // examines. The cursor is placed at the origin as the reference point, and the ortho and trap
  // directions below are measured from there.
  MouseInfoTest() {
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::OrthoStop, 0);
    m_h.Set(&Settings::OrthoAngle, 0.0);
    m_h.Set(&Settings::OrthoStopAngle, 0.0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.Set(&Settings::TrapOrtho, 0);
    m_h.Set(&Settings::TrapThreshold, 12);
    m_mouse.SetCursorPoint(CFPoint(0, 0), true);
  }
  // 50 pixels to the unit.
  const CViewWorld& World() { return m_h.View().GetViewWorld(); }
  // One flag fills both members of the context, so a move here has either both or neither.
  void Move(const CFPoint& p, bool reference = true) {
    m_mouse.TrackMouse(World(), p, CMouseInfo::MoveContext{reference, reference});
  }

  ProgramHarness m_h;
  // Separate from the view's own cursor state: tests that use it borrow only the view's scale,
  // while tests that click go through the view and its own object.
  CMouseInfo m_mouse;
};

// Each coordinate is divided by the grid size from the origin and rounded: 1.26 / 0.5 = 2.52 gives
// node 3, which is 1.5. With the origin at 0.1, 1.55 lies 1.45 steps out and snaps to 1.1. A size
// of -2 also counts as 1: with steps of 2, the 0.6 would have gone to 0.
TEST_F(MouseInfoTest, GridSnapTakesTheNearestNodeAndRoundsHalfWayOutwards) {
  struct Case {
    double size, originX;
    CFPoint in, out;
  };
  const Case cases[] = {
      {0.5, 0.0, {1.26, 0.74}, {1.5, 0.5}},
      {0.5, 0.0, {0.25, -0.25}, {0.5, -0.5}},  // half-way goes away from zero
      {0.0, 0.0, {2.4, -2.6}, {2.0, -3.0}},    // no size counts as 1
      {-2.0, 0.0, {0.6, 0.4}, {1.0, 0.0}},
      {1.0, 0.1, {1.55, 0.2}, {1.1, 0.0}},
  };
  for (const Case& c : cases) {
    m_h.Set(&Settings::GridSizeX, c.size);
    m_h.Set(&Settings::GridSizeY, c.size);
    m_h.Set(&Settings::GridOriginX, c.originX);
    ExpectNearPoint(CMouseInfo::SnapToGrid(c.in), c.out);
  }
}

TEST_F(MouseInfoTest, ClickOnAGridOfHalfUnitsReachesTheCommandOnTheNode) {
  std::vector<CFPoint> points;
  g_recordedPoints = &points;
  m_h.Set(&Settings::GridSizeX, 0.5);
  m_h.Set(&Settings::GridSizeY, 0.5);
  m_h.Set(&Settings::SnapToGrid, 1);
  m_h.RegisterCommand(QStringLiteral("MT"), kTestCommandId, RUNTIME_CLASS(CMouseTestCommand));
  m_h.TypeCommand(QStringLiteral("MT"));
  m_h.MoveTo(CFPoint(1.26, 0.74));
  ExpectNearPoint(m_h.View().GetMouseInfo().GetCursorPoint(), CFPoint(1.5, 0.5));
  m_h.Click(CFPoint(1.26, 0.74));
  m_h.PressEscape();
  // Reset before the ASSERT, which returns from the test when it fails. Otherwise the global would
  // keep pointing at a vector that no longer exists.
  g_recordedPoints = nullptr;
  ASSERT_EQ(1u, points.size());
  ExpectNearPoint(points[0], CFPoint(1.5, 0.5));
}

TEST_F(MouseInfoTest, PlainOrthoPicksTheAxisOfTheLargerMoveAndTheMarkerFollows) {
  m_h.Set(&Settings::OrthoMode, 1);
  Move(CFPoint(3, 3));  // an exact diagonal is horizontal
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(3, 0));
  ExpectNearPoint(m_mouse.GetRawPoint(), CFPoint(3, 0));
  Move(CFPoint(1, 3));
  // The move is still measured from the origin and not from the previous result (3, 0): 3 up is
  // more than 1 across, so x becomes 0.
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(0, 3));
  EXPECT_FALSE(m_mouse.IsCursorFreeNow());
  // Without a reference point ortho leaves the point alone.
  Move(CFPoint(1, 3), false);
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(1, 3));
  // The free-cursor setting is still 0, so this answer reflects the last move and not just the
  // setting.
  EXPECT_TRUE(m_mouse.IsCursorFreeNow());
}

TEST_F(MouseInfoTest, FreeCursorKeepsTheMarkerOnTheMouseWhileThePointFollowsTheRay) {
  m_h.Set(&Settings::OrthoMode, 1);
  m_h.Set(&Settings::CursorFree, 1);
  // Half a unit is 25 pixels, close enough to the reference for a direction to be chosen. The
  // larger move is horizontal, so that is the direction that gets locked.
  Move(CFPoint(0.5, 0.2));
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(0.5, 0));
  ExpectNearPoint(m_mouse.GetRawPoint(), CFPoint(0.5, 0.2));
  // Further out the direction stays locked to the one chosen near the start.
  Move(CFPoint(3, 3.2));
  // Here the vertical move is the larger one, and a fresh choice would give (0, 3.2). The
  // horizontal result shows that the earlier direction is still in force.
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(3, 0));
  // Without ortho the free cursor is the raw point.
  m_h.Set(&Settings::OrthoMode, 0);
  Move(CFPoint(3, 3.2));
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(3, 3.2));
}

TEST_F(MouseInfoTest, StopAnglesChooseNearTheReferenceAndHoldFurtherOut) {
  m_h.Set(&Settings::OrthoMode, 1);
  m_h.Set(&Settings::OrthoStop, 1);
  m_h.Set(&Settings::CursorFree, 1);
  m_h.Set(&Settings::OrthoStopAngle, DegToRad(30));
  const double at35 = DegToRad(35);
  // With steps of 30 degrees, 35 is nearest to 30. The point is only 25 pixels out, so the
  // direction is chosen here.
  Move(CFPoint(0.5 * std::cos(at35), 0.5 * std::sin(at35)));
  EXPECT_NEAR(DegToRad(30), m_mouse.GetStopAngle(), 1e-9);
  const CFPoint p = m_mouse.GetCursorPoint();
  EXPECT_NEAR(DegToRad(30), std::atan2(p.y, p.x), 1e-9);
  // 5 units (250 pixels) out at 50 degrees: still on the 30 degree ray.
  const double at50 = DegToRad(50);
  Move(CFPoint(5 * std::cos(at50), 5 * std::sin(at50)));
  // On its own, 50 degrees would go to the 60 degree ray, so staying at 30 proves that the choice
  // was held.
  const CFPoint q = m_mouse.GetCursorPoint();
  EXPECT_NEAR(DegToRad(30), std::atan2(q.y, q.x), 1e-9);
  // A stop step of 0.01 or less is no stop angle: plain ortho again.
  m_h.Set(&Settings::OrthoStopAngle, 0.01);
  m_h.Set(&Settings::CursorFree, 0);
  Move(CFPoint(5 * std::cos(at50), 5 * std::sin(at50)));
  // At 50 degrees the vertical move is the larger one, so plain ortho picks the vertical axis and
  // x becomes 0.
  EXPECT_NEAR(0.0, m_mouse.GetCursorPoint().x, 1e-9);
}

TEST_F(MouseInfoTest, StopAngleListCoversTheCircleAndWrapsNearFullTurn) {
  m_mouse.BuildStopAngles(0.0, std::numbers::pi / 2);
  // Quarter turns from 0 up to and including the full turn make five entries: 0, 90, 180, 270 and
  // 360 degrees. An angle just short of the full turn is nevertheless reported as 0.
  EXPECT_EQ(5u, m_mouse.GetStopAngles().size());
  EXPECT_DOUBLE_EQ(0.0, m_mouse.NearestStopAngle(2 * std::numbers::pi - 0.005));
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, m_mouse.NearestStopAngle(1.4));
  // Equal distances: the first entry wins.
  EXPECT_DOUBLE_EQ(0.0, m_mouse.NearestStopAngle(std::numbers::pi / 4));
}

// Every limit has to be met at once. At 50 pixels to the unit (5, 0.1) is 5 pixels off the axis,
// within the threshold of 12, while (5, 0.3) is 15 pixels off. (0.3, 0.01) is near the axis in
// both angle and pixels and is refused only for being too close to the reference.
TEST_F(MouseInfoTest, OrthoTrapPullsOnlyCloseToAnAxisAndFarEnoughOut) {
  m_h.Set(&Settings::TrapOrtho, 1);
  struct Case {
    CFPoint cursor;
    bool pulled;
    double stopAngle;
  };
  const Case cases[] = {
      {{5, 0.1}, true, 0.0},      // 1.1 degrees and 5 pixels off the axis
      {{0.1, -5}, true, 0.0},     // 270 degrees
      {{5, 0.3}, false, 0.0},     // 15 pixels: beyond the threshold
      {{5, 0.5}, false, 0.0},     // 5.7 degrees: beyond the angle
      {{0.3, 0.01}, false, 0.0},  // a fraction of an inch from the reference
      {{-1.5, 4.1}, false, -0.3}, // a negative stop step is no direction (and ends)
  };
  for (const Case& c : cases) {
    m_h.Set(&Settings::OrthoStopAngle, c.stopAngle);
    Move(c.cursor);
    EXPECT_EQ(c.pulled, m_mouse.IsTrapTriggered()) << c.cursor.x << "," << c.cursor.y;
    if (c.pulled) {
      const CFPoint p = m_mouse.GetCursorPoint();
      // The pulled rows lie on different axes, one horizontal and one vertical, so either
      // coordinate may be the one that becomes 0.
      EXPECT_TRUE(std::fabs(p.x) < 1e-9 || std::fabs(p.y) < 1e-9);
      ExpectNearPoint(m_mouse.GetRawPoint(), p);
    } else {
      ExpectNearPoint(m_mouse.GetCursorPoint(), c.cursor);
    }
  }
  // A stop step off the axes traps on its own directions.
  m_h.Set(&Settings::OrthoStopAngle, DegToRad(30));
  const double at32 = DegToRad(32);
  // 32 degrees is far from both axes but 2 degrees from the 30 degree ray. At 5 units out that is
  // about 0.17 units, or 9 pixels, which is within the threshold.
  Move(CFPoint(5 * std::cos(at32), 5 * std::sin(at32)));
  EXPECT_TRUE(m_mouse.IsTrapByStopAngle());
  const CFPoint p = m_mouse.GetCursorPoint();
  EXPECT_NEAR(DegToRad(30), std::atan2(p.y, p.x), 1e-9);
}

// One bad coordinate is enough for refusal, and that includes an infinite height. A refused move
// keeps the last good point, and a refused lock leaves nothing locked.
TEST_F(MouseInfoTest, PointsThatAreNotFiniteAreNeverTakenNorLocked) {
  Move(CFPoint(2, 3));
  Move(CFPoint(kNaN, 1));
  ExpectNearPoint(m_mouse.GetCursorPoint(), CFPoint(2, 3));
  EXPECT_FALSE(m_mouse.LockPoint(CFPoint(1, kNaN)));
  EXPECT_FALSE(m_mouse.LockPointValue(1, 2, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(m_mouse.PlaceCursor(World(), CFPoint(kNaN, kNaN), {}));
  EXPECT_FALSE(m_mouse.IsDragging());
}

TEST_F(MouseInfoTest, PlacedCursorIsLockedOffTheGridAndTakenOnce) {
  m_h.Set(&Settings::SnapToGrid, 1);
  // The point lies off the grid and must stay there although snapping is on; the next line shows
  // that the setting still reads 1 after placing.
  ASSERT_TRUE(m_mouse.PlaceCursorValue(World(), 1.26, 0.74, 7.5, {}));
  EXPECT_EQ(1, GetSettingValues()->SnapToGrid);
  EXPECT_TRUE(m_mouse.IsDragging());
  // With false the point is read and stays locked; with true the same point is returned and the
  // lock is released.
  Point3D p = m_mouse.TakeLockedPoint(false);
  EXPECT_TRUE(m_mouse.IsDragging());
  p = m_mouse.TakeLockedPoint(true);
  EXPECT_FALSE(m_mouse.IsDragging());
  EXPECT_DOUBLE_EQ(1.26, p.x);
  EXPECT_DOUBLE_EQ(0.74, p.y);
  EXPECT_DOUBLE_EQ(7.5, p.z);
  m_mouse.SetDragEnded(true);
  // Reading the flag also clears it, so the second call returns false.
  EXPECT_TRUE(m_mouse.TakeDragEnded());
  EXPECT_FALSE(m_mouse.TakeDragEnded());
}

TEST_F(MouseInfoTest, ViewClickTakesTheLockedPointInsteadOfTheMouse) {
  std::vector<CFPoint> points;
  g_recordedPoints = &points;
  m_h.RegisterCommand(QStringLiteral("MT"), kTestCommandId, RUNTIME_CLASS(CMouseTestCommand));
  m_h.TypeCommand(QStringLiteral("MT"));
  CMouseInfo& viewMouse = m_h.View().GetMouseInfo();
  ASSERT_TRUE(viewMouse.PlaceCursor(World(), CFPoint(4.321, 2.345), {}));
  // Moving the mouse does not release the lock; the next click does, and the command receives the
  // locked point instead of (10, 10).
  m_h.MoveTo(CFPoint(10, 10));
  EXPECT_TRUE(viewMouse.IsDragging());
  m_h.Click(CFPoint(10, 10));
  EXPECT_FALSE(viewMouse.IsDragging());
  ExpectNearPoint(viewMouse.GetLastPoint(), CFPoint(4.321, 2.345));
  m_h.Click(CFPoint(10, 10));
  m_h.PressEscape();
  g_recordedPoints = nullptr;
  ASSERT_EQ(2u, points.size());
  ExpectNearPoint(points[0], CFPoint(4.321, 2.345));
  // This point comes from the mouse, which works in whole pixels, so it may be off by one pixel: 1
  // / 50 = 0.02 units.
  ExpectNearPoint(points[1], CFPoint(10, 10), 0.02);
}

}  // namespace
