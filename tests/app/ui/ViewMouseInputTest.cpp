// Mouse input of the drawing view: clicks reach the running command as world
// points, the grid snap, the skipped move, double clicks, the right button,
// ignored presses; the pick tolerance and the program-wide accessors.
#include "ViewTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/ViewAccessors.h"

#include <QLineEdit>

#include <functional>

namespace {

QPoint DeviceOf(const CVantroView& view, const CFPoint& p) {
  const POINT d = view.WorldToClient(p);
  return {d.x, d.y};
}

}  // namespace

class ViewMouseTest : public ViewTest {
protected:
  void SetUp() override {
    ShowView(480, 360);
    m_view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    m_view->PaintNow();
    m_view->SetInputTarget(&m_target);
  }
  void TearDown() override { m_view->SetInputTarget(nullptr); }

  void Click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(m_view.get(), at);
    QTest::mouseClick(m_view.get(), button, Qt::NoModifier, at);
  }

  RecordingInputTarget m_target;
};

TEST_F(ViewMouseTest, ClickHandsTheWorldPointOfTheCursorToTheCommand) {
  const QPoint at = DeviceOf(*m_view, {12.0, 9.0});
  Click(at);
  ASSERT_EQ(m_target.points.size(), 1u);
  const CFPoint expected = m_view->ClientToWorld({at.x(), at.y()});
  EXPECT_DOUBLE_EQ(m_target.points[0].x, expected.x);
  EXPECT_DOUBLE_EQ(m_target.points[0].y, expected.y);
  EXPECT_DOUBLE_EQ(m_target.points[0].z, 0.0);
  EXPECT_EQ(m_target.leftUps, 1);
  ASSERT_FALSE(m_target.moves.empty());
  EXPECT_DOUBLE_EQ(m_target.moves.back().x, expected.x);
  CFPoint last;
  m_view->GetMouseInfo().GetLastPoint(last);
  EXPECT_EQ(last, expected);
}

TEST_F(ViewMouseTest, SnapToGridDeliversTheNearestNode) {
  GetConfiguration()->SnapToGrid = 1;
  GetConfiguration()->GridSizeX = GetConfiguration()->GridSizeY = 0.5;
  // Zoomed in so that a pixel is far below the grid's spacing.
  m_view->SetWorldWindow(CFRect(0.0, 0.0, 4.0, 3.0));
  m_view->PaintNow();
  for (bool tracking : {false, true}) {
    m_target.tracking = tracking;
    m_target.points.clear();
    Click(DeviceOf(*m_view, {1.26, 0.74}));
    ASSERT_EQ(m_target.points.size(), 1u);
    EXPECT_DOUBLE_EQ(m_target.points[0].x, 1.5);
    EXPECT_DOUBLE_EQ(m_target.points[0].y, 0.5);
  }
}

TEST_F(ViewMouseTest, TheCrossGoesWhenThePointerLeavesAndStaysAwayOnRepaint) {
  const QImage empty = m_view->GetBackingImage().copy();
  // A move to where an earlier test left the pointer delivers no event: two moves.
  QTest::mouseMove(m_view.get(), QPoint(90, 90));
  QTest::mouseMove(m_view.get(), QPoint(100, 100));
  EXPECT_TRUE(m_view->GetMouseInfo().AreMarksShown());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(m_view.get(), &leave);
  EXPECT_FALSE(m_view->GetMouseInfo().AreMarksShown());
  EXPECT_EQ(m_view->GetBackingImage(), empty);
  m_view->InvalidateDrawing();
  m_view->PaintNow();
  EXPECT_EQ(m_view->GetBackingImage(), empty);
}

TEST_F(ViewMouseTest, SkippedMoveLeavesTheCursorWhereItWas) {
  // The processor's skip after a command start, and the view's own after it
  // hid the marks or moved the system cursor.
  const std::function<void()> skips[] = {[&] { m_view->SetSkipNextMove(); },
                                         [&] { m_view->OnHideCursorMarks(); }};
  int x = 100;
  for (const auto& skip : skips) {
    QTest::mouseMove(m_view.get(), QPoint(x, 100));
    const CFPoint first = m_view->GetMouseInfo().GetCursorPoint();
    const size_t moves = m_target.moves.size();
    skip();
    QTest::mouseMove(m_view.get(), QPoint(x + 50, 120));
    EXPECT_EQ(m_view->GetMouseInfo().GetCursorPoint(), first);
    EXPECT_EQ(m_target.moves.size(), moves);
    QTest::mouseMove(m_view.get(), QPoint(x + 51, 120));
    EXPECT_EQ(m_view->GetMouseInfo().GetCursorPoint(), m_view->ClientToWorld({x + 51, 120}));
    EXPECT_EQ(m_target.moves.size(), moves + 1);
    // A move to the same position again is dropped before any work.
    QTest::mouseMove(m_view.get(), QPoint(x + 51, 120));
    EXPECT_EQ(m_target.moves.size(), moves + 1);
    x += 100;
  }
}

TEST_F(ViewMouseTest, APressAfterASkippedMoveTakesThePressedPoint) {
  const std::function<void()> skips[] = {[&] { m_view->SetSkipNextMove(); },
                                         [&] { m_view->OnHideCursorMarks(); }};
  int x = 100;
  for (const auto& skip : skips) {
    QTest::mouseMove(m_view.get(), QPoint(x, 100));
    skip();
    const QPoint at(x + 60, 150);
    Click(at);  // its move is the skipped one
    ASSERT_FALSE(m_target.points.empty());
    const CFPoint expected = m_view->ClientToWorld({at.x(), at.y()});
    EXPECT_DOUBLE_EQ(m_target.points.back().x, expected.x);
    EXPECT_DOUBLE_EQ(m_target.points.back().y, expected.y);
    x += 100;
  }
}

TEST_F(ViewMouseTest, DoubleClickTakenByTheCommandSwallowsItsPress) {
  const QPoint at = DeviceOf(*m_view, {10.0, 10.0});
  for (int takes : {0, 1}) {
    m_target.takesDoubleClick = takes;
    m_target.points.clear();
    Click(at);
    QTest::mouseDClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(m_target.points.size(), takes ? 1u : 2u) << takes;
  }
  // The press after a taken double click is a fresh pick again.
  m_target.points.clear();
  Click(at);
  EXPECT_EQ(m_target.points.size(), 1u);
}

// Another window of the program took the keyboard (a list, a dialog): the
// pointer moving over the view takes it back, so the next press is a pick.
TEST_F(ViewMouseTest, ThePointerTakesTheKeyboardBackSoTheNextPressPicks) {
  QLineEdit other;
  other.show();
  other.activateWindow();
  other.setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(other.hasFocus());
  ASSERT_FALSE(m_view->hasFocus());
  // The pointer starts over the other window: a move to where an earlier
  // test left it would be no move at all.
  QTest::mouseMove(&other, QPoint(1, 1));
  QCoreApplication::processEvents();
  const QPoint at = DeviceOf(*m_view, {12.0, 9.0});
  QTest::mouseMove(m_view.get(), at);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_view->hasFocus());
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(m_target.points.size(), 1u) << "the press only took the keyboard";
}

TEST_F(ViewMouseTest, RightButtonGoesToTheCommandFirstThenAsEnter) {
  const QPoint at = DeviceOf(*m_view, {5.0, 5.0});
  m_target.takesRightDown = true;
  Click(at, Qt::RightButton);
  EXPECT_EQ(m_target.rightDowns, 1);
  EXPECT_TRUE(m_target.rightClickKinds.empty());
  EXPECT_EQ(m_target.rightUps, 1);
  m_target.takesRightDown = false;
  Click(at, Qt::RightButton);
  EXPECT_EQ(m_target.rightClickKinds, std::vector<int>{2});
  EXPECT_TRUE(m_target.points.empty());
}

TEST_F(ViewMouseTest, IgnoredButtonsAndMissingCommandDeliverNothing) {
  const QPoint at = DeviceOf(*m_view, {20.0, 20.0});
  m_view->SetIgnoreButtons(true);
  Click(at);
  EXPECT_TRUE(m_target.points.empty());
  EXPECT_EQ(m_target.leftUps, 0);
  m_view->SetIgnoreButtons(false);
  // Without a command processor the view only tracks the cursor.
  m_view->SetInputTarget(nullptr);
  Click(DeviceOf(*m_view, {30.0, 20.0}));
  EXPECT_EQ(
      m_view->GetMouseInfo().GetCursorPoint(),
      m_view->ClientToWorld({DeviceOf(*m_view, {30.0, 20.0}).x(), DeviceOf(*m_view, {30.0, 20.0}).y()}));
}

TEST_F(ViewMouseTest, PickToleranceIsAtLeastAFiftiethInchOnScreen) {
  GetConfiguration()->Tolerance = 0.01;
  const double onePixel = m_view->ClientToWorld({1, 0}).x - m_view->ClientToWorld({0, 0}).x;
  // 96 dpi times 0.05 inch is 4.8 pixels, truncated to 4.
  EXPECT_DOUBLE_EQ(m_view->GetPickTolerance(),
                   m_view->ClientToWorld({4, 0}).x - m_view->ClientToWorld({0, 0}).x);
  EXPECT_DOUBLE_EQ(GetConfiguration()->Tolerance, 0.05);
  EXPECT_TRUE(m_view->IsWithinPickTolerance(3.5 * onePixel));
  EXPECT_FALSE(m_view->IsWithinPickTolerance(4.5 * onePixel));
  const RECT r = m_view->WorldRectToClientRect(CFRect(10.0, 10.0, 20.0, 15.0));
  EXPECT_GT(r.top, r.bottom);
}

TEST(ViewAccessors, FindTheFramesViewAndForgetItWhenItGoes) {
  EXPECT_EQ(GetCurrentView(), nullptr);
  EXPECT_EQ(GetCurrentDocument(), nullptr);
  CVantroDoc doc;
  {
    CMainFrame frame;
    auto* view = new CVantroView(&doc, &frame);
    EXPECT_EQ(GetMainFrame(), &frame);
    EXPECT_EQ(GetCurrentView(), view);
    EXPECT_EQ(GetCurrentDocument(), &doc);
  }
  EXPECT_EQ(GetMainFrame(), nullptr);
  EXPECT_EQ(GetCurrentView(), nullptr);
}
