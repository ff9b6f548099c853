// The drawing view's wheel, middle-button pan, pan-rest timer and sliced
// painting: a wheel step keeps the world point under the cursor, the wheel
// pan targets, the drag threshold and rest ticks, and a large paint that
// lets input through between slices and ends with the same picture.
#include "ViewTestSupport.h"

#include "app/ui/ViewCharInput.h"
#include "entities/CLine.h"
#include "support/DocumentTestAccess.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

class ViewPanWheelTest : public ViewTest {
protected:
  void AddLines(int count) {
    for (int i = 0; i < count; ++i) {
      const double x = (i % 300) * 1.0;
      const double y = (i / 300) * 1.0;
      DocumentTestAccess::Objects(m_doc).Add(
          std::make_unique<CLine>(CFPoint(x, y), CFPoint(x + 0.8, y + 0.6), 0, kBlack, 0, 0));
    }
    m_doc.InvalidateExtents();
  }
  void SendMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p) {
    QMouseEvent event(type, QPointF(p), m_view->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.get(), &event);
  }
  [[nodiscard]] double Pixel() const { return 1.0 / m_view->GetViewWorld().GetPixelsPerUnitX(); }
  // Handles the posted slices until the render is whole. Each pass runs at
  // least one slice, and a render of these drawings takes a few hundred: the
  // limit counts passes, not time, so a busy machine only makes it slower.
  bool RunSlicesToTheEnd() {
    for (int pass = 0; pass < 100000 && m_view->IsSlicedPaintRunning(); ++pass)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_view->IsSlicedPaintRunning();
  }
};

TEST_F(ViewPanWheelTest, WheelZoomKeepsTheWorldPointUnderTheCursor) {
  AddLines(3);
  ShowView(600, 450);
  struct Case {
    POINT cursor;
    int delta;
    double sizeRatio;
  };
  const Case cases[] = {
      {{100, 80}, 120, 0.8}, {{300, 225}, 120, 0.8},  {{590, 10}, 120, 0.8},
      {{5, 440}, -120, 1.2}, {{420, 300}, -120, 1.2}, {{420, 300}, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y << " " << c.delta);
    const CFRect before = m_view->GetVisibleWorldRect();
    const CFPoint underCursor = m_view->ClientToWorld(c.cursor);
    const double pixelBefore = Pixel();
    ASSERT_TRUE(m_view->OnMouseWheel(0, c.delta, c.cursor));
    const CFRect after = m_view->GetVisibleWorldRect();
    EXPECT_NEAR(after.Width() / before.Width(), c.sizeRatio, 1e-9);
    // The cursor went to the window's centre, which shows the same point.
    const CFPoint cursorNow = m_view->GetMouseInfo().GetCursorPoint();
    EXPECT_NEAR(cursorNow.x, underCursor.x, std::max(Pixel(), pixelBefore));
    EXPECT_NEAR(cursorNow.y, underCursor.y, std::max(Pixel(), pixelBefore));
    const QPoint system = m_view->mapFromGlobal(QCursor::pos());
    const CFPoint atSystemCursor = m_view->ClientToWorld({system.x(), system.y()});
    EXPECT_NEAR(atSystemCursor.x, underCursor.x, std::max(Pixel(), pixelBefore));
    EXPECT_NEAR(atSystemCursor.y, underCursor.y, std::max(Pixel(), pixelBefore));
  }
  // The wheel leaves the previous window alone: a run of steps is no zoom change.
  m_view->SetPrevWorldRect(CFRect(1, 2, 3, 4));
  m_view->OnMouseWheel(0, 120, {200, 200});
  EXPECT_EQ(m_view->GetPrevWorldRect(), CFRect(1, 2, 3, 4));
}

TEST_F(ViewPanWheelTest, WheelPanTargetsFollowTheCursorZone) {
  const RECT client{0, 0, 600, 300};
  // Inner rectangle: 200..400 by 100..200; corner zones 120 by 60.
  struct Case {
    POINT cursor;
    bool backwards;
    POINT target;
  };
  const Case cases[] = {
      {{590, 10}, false, {400, 100}},
      {{590, 10}, true, {200, 200}},  // top right
      {{10, 290}, false, {400, 100}},
      {{10, 10}, false, {200, 100}},  // bottom left, top left
      {{590, 290}, true, {400, 200}},
      {{450, 160}, false, {400, 150}},  // bottom right, right of centre
      {{150, 160}, false, {400, 150}},
      {{150, 160}, true, {200, 150}},  // left of centre: still right forwards
      {{300, 20}, false, {300, 100}},
      {{300, 280}, true, {300, 200}},   // vertical offset dominant
      {{310, 160}, false, {310, 160}},  // equal offsets: the cursor itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y << (c.backwards ? " back" : ""));
    const POINT t = CVantroView::PanTargetFromCursor(client, c.cursor, c.backwards);
    EXPECT_EQ(t.x, c.target.x);
    EXPECT_EQ(t.y, c.target.y);
  }
}

TEST_F(ViewPanWheelTest, ShiftWheelPansASixthOfTheWindow) {
  AddLines(3);
  ShowView(600, 450);
  const CFRect before = m_view->GetVisibleWorldRect();
  m_view->OnMouseWheel(MK_SHIFT, 120, {590, 10});  // top-right corner zone
  const CFRect after = m_view->GetVisibleWorldRect();
  EXPECT_NEAR(after.Width(), before.Width(), 1e-9);
  EXPECT_NEAR(after.left - before.left, before.Width() / 6, 2 * Pixel());
  EXPECT_NEAR(after.top - before.top, before.Height() / 6, 2 * Pixel());
}

TEST_F(ViewPanWheelTest, AModifiedOrWantedTurnGoesToTheCommandFirst) {
  AddLines(3);
  ShowView(600, 450);
  RecordingInputTarget target;
  m_view->SetInputTarget(&target);
  constexpr unsigned kAlt = 0x20;
  struct Case {
    const char* name;
    unsigned flags;
    bool wants;  // the command wants plain turns too
    bool takes;
    bool offered;
    bool windowMoves;
  };
  const Case cases[] = {
      {"Ctrl, taken", MK_CONTROL, false, true, true, false},
      {"Shift and Alt, declined: pan", MK_SHIFT | kAlt, false, false, true, true},
      {"plain, not wanted: zoom", 0, false, true, false, true},
      {"plain, wanted and taken", 0, true, true, true, false},
      {"plain, wanted but declined: pan", 0, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.wheels.clear();
    target.wantsWheel = c.wants;
    target.takesWheel = c.takes;
    const CFRect before = m_view->GetVisibleWorldRect();
    EXPECT_TRUE(m_view->OnMouseWheel(c.flags, -120, {500, 220}));
    EXPECT_EQ(target.wheels.size(), c.offered ? 1u : 0u);
    if (c.offered && !target.wheels.empty()) {
      const WheelInput& w = target.wheels.front();
      EXPECT_EQ(w.delta, -120);
      EXPECT_EQ(w.position, (POINT{500, 220}));
      EXPECT_EQ(w.shift, (c.flags & MK_SHIFT) != 0);
      EXPECT_EQ(w.ctrl, (c.flags & MK_CONTROL) != 0);
      EXPECT_EQ(w.alt, (c.flags & kAlt) != 0);
    }
    EXPECT_EQ(m_view->GetVisibleWorldRect() != before, c.windowMoves);
  }
  // The keyboard's pan step is the view's own: the command never sees it.
  target.wheels.clear();
  target.takesWheel = true;
  const QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  ViewCharInput::DeliverKey(*m_view, press);
  EXPECT_TRUE(target.wheels.empty());
  m_view->SetInputTarget(nullptr);
}

// Shift with an arrow or Page Up pans a wheel step that way; the window keeps its size.
TEST_F(ViewPanWheelTest, ShiftArrowAndPageKeysPanTheirWay) {
  struct Case {
    Qt::Key key;
    int dx;  // the sign of the window's move in world x and y
    int dy;
  };
  const Case cases[] = {{Qt::Key_Right, 1, 0}, {Qt::Key_Left, -1, 0},  {Qt::Key_Up, 0, 1},
                        {Qt::Key_Down, 0, -1}, {Qt::Key_PageUp, 1, 1}, {Qt::Key_End, -1, -1}};
  AddLines(3);
  ShowView(600, 450);
  for (const Case& c : cases) {
    const CFRect before = m_view->GetVisibleWorldRect();
    const QKeyEvent press(QEvent::KeyPress, c.key, Qt::ShiftModifier);
    ViewCharInput::DeliverKey(*m_view, press);
    const CFRect after = m_view->GetVisibleWorldRect();
    const auto sign = [&](double d) { return std::abs(d) < 2 * Pixel() ? 0 : d > 0 ? 1 : -1; };
    EXPECT_NEAR(after.Width(), before.Width(), 1e-9) << c.key;
    EXPECT_EQ(sign(after.left - before.left), c.dx) << c.key;
    EXPECT_EQ(sign(after.top - before.top), c.dy) << c.key;
  }
}

TEST_F(ViewPanWheelTest, MiddleDragPansPastTheDeadZoneAndRestsRedraw) {
  AddLines(3);
  ShowView(600, 450);
  const CFRect start = m_view->GetVisibleWorldRect();
  const QPoint press(300, 200);
  SendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, press);
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, press + QPoint(5, 0));
  EXPECT_FALSE(m_view->IsPanTimerArmed());  // 5 pixels: no drag yet
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, press + QPoint(40, -20));
  EXPECT_TRUE(m_view->IsPanTimerArmed());
  // The picture scrolled; the window did not change yet.
  EXPECT_EQ(m_view->GetVisibleWorldRect(), start);

  // Two ticks at the same pixel give one proper redraw at the rested position.
  const POINT rest{340, 180};
  m_view->OnPanTimerTick(rest);
  EXPECT_EQ(m_view->GetVisibleWorldRect(), start);
  m_view->OnPanTimerTick(rest);
  const double shift = 40 * Pixel();
  EXPECT_NEAR(m_view->GetVisibleWorldRect().left, start.left - shift, 1e-9);
  EXPECT_NEAR(m_view->GetVisibleWorldRect().bottom, start.bottom - 20 * Pixel(), 1e-9);

  // Moving on, then the release: the window follows the whole drag.
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, press + QPoint(60, 10));
  SendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, press + QPoint(60, 10));
  EXPECT_NEAR(m_view->GetVisibleWorldRect().left, start.left - 60 * Pixel(), 1e-9);
  EXPECT_NEAR(m_view->GetVisibleWorldRect().bottom, start.bottom + 10 * Pixel(), 1e-9);
  EXPECT_NEAR(m_view->GetVisibleWorldRect().Width(), start.Width(), 1e-9);
  EXPECT_FALSE(m_view->IsPanTimerArmed());
}

TEST_F(ViewPanWheelTest, RestTicksCountOnlyAtOnePixel) {
  AddLines(3);
  ShowView(600, 450);
  SendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {100, 100});
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {120, 100});
  // A one-pixel move between ticks restarts the count.
  EXPECT_EQ(m_view->CheckPanRest({120, 100}), 0);
  EXPECT_EQ(m_view->CheckPanRest({121, 100}), 0);
  EXPECT_EQ(m_view->CheckPanRest({120, 100}), 0);
  EXPECT_EQ(m_view->CheckPanRest({120, 100}), 1);
  SendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {120, 100});
}

TEST_F(ViewPanWheelTest, ALargePaintRunsInSlicesLetsInputThroughAndEndsWithTheSamePicture) {
  AddLines(60000);
  ShowView(600, 450);
  // Exposure may bring the cursor in: both pictures are painted after it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  // The reference: the same drawing painted at once.
  m_view->SetSlicedPaint(false);
  m_view->PaintNow();
  const QImage whole = m_view->GetBackingImage().copy();
  ASSERT_EQ(m_view->GetLastPaintCount(), 60000);

  m_view->SetSlicedPaint(true);
  int keysSeenWhileRendering = 0;
  int keys = 0;
  KeyPressWatch watch;
  watch.seen = [&] {
    ++keys;
    keysSeenWhileRendering += m_view->IsSlicedPaintRunning() ? 1 : 0;
  };
  m_view->installEventFilter(&watch);
  m_view->InvalidateDrawing();
  m_view->repaint();
  ASSERT_TRUE(m_view->IsSlicedPaintRunning());
  // A rubber band drawn and erased meanwhile goes on the picture shown and
  // does not wait for the render.
  const XorRectRecord band{RGB(255, 0, 0), R2_NOTXORPEN, CFPoint(10, 10), CFPoint(40, 30), 0};
  m_view->XorRect(band);
  EXPECT_TRUE(m_view->IsSlicedPaintRunning());
  m_view->XorRect(band);
  // A key arriving during the render is handled before the render ends.
  QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  ASSERT_TRUE(RunSlicesToTheEnd());
  m_view->removeEventFilter(&watch);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(keysSeenWhileRendering, 1);
  EXPECT_EQ(m_view->GetLastPaintCount(), 60000);
  EXPECT_TRUE(m_view->GetBackingImage() == whole);

  // A window change during the render starts it again at the new window.
  m_view->InvalidateDrawing();
  m_view->repaint();
  ASSERT_TRUE(m_view->IsSlicedPaintRunning());
  m_view->OnMouseWheel(0, 120, {300, 225});
  ASSERT_TRUE(RunSlicesToTheEnd());
  m_view->SetSlicedPaint(false);
  const QImage sliced = m_view->GetBackingImage().copy();
  m_view->PaintNow();
  EXPECT_TRUE(m_view->GetBackingImage() == sliced);
}

}  // namespace
