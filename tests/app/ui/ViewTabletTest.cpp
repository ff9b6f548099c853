// A tablet mapped to the screen reaches the view as tablet events: while no
// event device carries the tablet and digitizer mode is on, its buttons take
// the digitizer's pointing (in screen mode at the world point under the pen,
// in trace mode at the aligned point) and its moves the view's cursor; in
// mouse mode the events are left for Qt's mouse events.
// Tablet button 1 acts as the middle mouse button.
#include "ViewTestSupport.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "settings/digitizer/DigitizerState.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>

#include <cmath>

namespace {

struct RecordingSink : TabletPointSink {
  QStringList events;
  CFRect VisibleWorld() override { return CFRect(0, 0, 48, 36); }
  void TabletButton(int button, const CFPoint& w) override {
    events << QString::asprintf("button %d at %g,%g", button, w.x, w.y);
  }
  void TabletButtonReleased(int button, const CFPoint& w) override {
    events << QString::asprintf("release %d at %g,%g", button, w.x, w.y);
  }
  void MoveCursor(const CFPoint& w) override { events << QString::asprintf("cursor %g,%g", w.x, w.y); }
  void RunMacro(const QString& macro) override { events << QStringLiteral("macro ") + macro; }
  void ShowPromptMessage(const QString& text) override { events << text; }
  QString ButtonMacro(int number) override { return number == 4 ? QStringLiteral("ZA;") : QString(); }
};

class ViewTabletTest : public ViewTest {
protected:
  void SetUp() override {
    ShowView(480, 360);
    m_view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    m_view->PaintNow();
    m_view->SetInputTarget(&m_target);
    GetSettingValues()->DigitizerMode = 1;
    GetDigitizerState().sink = &m_sink;
  }
  void TearDown() override {
    GetDigitizerState().sink = nullptr;
    m_view->SetInputTarget(nullptr);
  }
  // Sends one tablet event; true when the view took it.
  bool Send(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QTabletEvent event(type, &m_pen, QPointF(at), m_view->mapToGlobal(QPointF(at)), 0.5, 0, 0, 0, 0, 0,
                       Qt::NoModifier, button, held);
    event.setAccepted(false);
    QCoreApplication::sendEvent(m_view.get(), &event);
    return event.isAccepted();
  }
  [[nodiscard]] QString At(QPoint p) const {
    const CFPoint w = m_view->ClientToWorld({p.x(), p.y()});
    return QString::asprintf("%g,%g", w.x, w.y);
  }

  RecordingInputTarget m_target;
  RecordingSink m_sink;

private:
  CTemp::Saver<int> m_mode{&GetSettingValues()->DigitizerMode};
  QPointingDevice m_pen{QStringLiteral("test pen"), 4711, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
};

TEST_F(ViewTabletTest, ButtonsTakeTheDigitizerRouteAtThePointUnderThePen) {
  const QPoint at(120, 90);
  struct Case {
    QEvent::Type type;
    Qt::MouseButton button;
    QString event;  // empty: nothing reaches the route
  };
  const Case cases[] = {
      {QEvent::TabletPress, Qt::LeftButton, QStringLiteral("button 0 at ") + At(at)},
      {QEvent::TabletRelease, Qt::LeftButton, QString()},
      {QEvent::TabletPress, Qt::MiddleButton, QStringLiteral("button 1 at ") + At(at)},
      {QEvent::TabletRelease, Qt::MiddleButton, QStringLiteral("release 1 at ") + At(at)},
      {QEvent::TabletPress, Qt::RightButton, QStringLiteral("button 2 at ") + At(at)},
      // The first further button is tablet button 3: the macro of button 4.
      {QEvent::TabletPress, Qt::ExtraButton1, QStringLiteral("macro ZA;")},
      {QEvent::TabletPress, Qt::ExtraButton2, QString()},     // no macro set
      {QEvent::TabletPress, Qt::ExtraButton14, QString()},    // past the last button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.button);
    m_sink.events.clear();
    EXPECT_TRUE(Send(c.type, c.button, at));
    EXPECT_EQ(m_sink.events, c.event.isEmpty() ? QStringList() : QStringList{c.event});
  }
  // The pen's point went to the route, not to the mouse's pick.
  EXPECT_TRUE(m_target.points.empty());
  EXPECT_EQ(m_target.leftUps, 0);
  EXPECT_EQ(m_target.rightUps, 0);
}

TEST_F(ViewTabletTest, MovesFollowAsTheViewsOwnCursorMoves) {
  EXPECT_TRUE(Send(QEvent::TabletMove, Qt::NoButton, {200, 100}));
  EXPECT_TRUE(Send(QEvent::TabletMove, Qt::NoButton, {240, 180}));
  ASSERT_EQ(m_target.moves.size(), 2u);
  const CFPoint expected = m_view->ClientToWorld({240, 180});
  EXPECT_NEAR(m_target.moves.back().x, expected.x, 1e-9);
  EXPECT_NEAR(m_target.moves.back().y, expected.y, 1e-9);
  EXPECT_NEAR(m_view->GetMouseInfo().GetCursorPoint().x, expected.x, 1e-9);
  // The view already is where the pen is: nothing moves the system cursor.
  EXPECT_TRUE(m_sink.events.isEmpty());
}

TEST_F(ViewTabletTest, InTraceModeTheViewsCursorGoesToTheAlignedPointAndThePointerStays) {
  CTemp::Saver<int> trace(&GetSettingValues()->TraceMode);
  CTemp::Saver<double> scale(&GetSettingValues()->TraceScale);
  CTemp::Saver<TabletAlignment> alignment(&GetDigitizerState().alignment);
  GetSettingValues()->TraceMode = 1;
  GetSettingValues()->TraceScale = 10.0;
  GetDigitizerState().alignment = TabletAlignment();
  // Pen moves of 96 pixels right and 48 up: 10 drawing units per screen inch.
  EXPECT_TRUE(Send(QEvent::TabletMove, Qt::NoButton, {100, 300}));
  EXPECT_TRUE(Send(QEvent::TabletMove, Qt::NoButton, {196, 252}));
  ASSERT_EQ(m_target.moves.size(), 2u);
  const double unitsPerPixel = 10.0 / QGuiApplication::primaryScreen()->physicalDotsPerInch();
  const double pixel = 1.0 / m_view->GetViewWorld().GetPixelsPerUnitX();
  EXPECT_NEAR(m_target.moves[1].x - m_target.moves[0].x, 96 * unitsPerPixel, 2 * pixel);
  EXPECT_NEAR(m_target.moves[1].y - m_target.moves[0].y, 48 * unitsPerPixel, 2 * pixel);
  // Not the point under the pen, and the system pointer is left to the pen.
  const CFPoint underPen = m_view->ClientToWorld({196, 252});
  EXPECT_GT(std::hypot(m_target.moves[1].x - underPen.x, m_target.moves[1].y - underPen.y), 1.0);
  EXPECT_TRUE(m_sink.events.isEmpty());
}

TEST_F(ViewTabletTest, MouseModeOrNoRouteLeavesTheEventsToTheMouse) {
  GetSettingValues()->DigitizerMode = 0;
  EXPECT_FALSE(Send(QEvent::TabletPress, Qt::LeftButton, {100, 100}));
  EXPECT_FALSE(Send(QEvent::TabletMove, Qt::NoButton, {110, 100}));
  GetSettingValues()->DigitizerMode = 1;
  GetDigitizerState().sink = nullptr;
  EXPECT_FALSE(Send(QEvent::TabletPress, Qt::RightButton, {100, 100}));
  EXPECT_TRUE(m_sink.events.isEmpty());
  EXPECT_TRUE(m_target.moves.empty());
}

TEST_F(ViewTabletTest, TabletMiddleButtonPansLikeTheMiddleMouseButton) {
  const CFRect start = m_view->GetVisibleWorldRect();
  const double pixel = 1.0 / m_view->GetViewWorld().GetPixelsPerUnitX();
  const QPoint press(240, 180);
  m_view->TabletMiddleButton(m_view->ClientToWorld({press.x(), press.y()}), true);
  EXPECT_TRUE(m_view->IsPanActive());
  // A drag with the middle button held scrolls; the release moves the window by the drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(40, 0)),
                   m_view->mapToGlobal(QPointF(press + QPoint(40, 0))), Qt::NoButton, Qt::MiddleButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(m_view.get(), &move);
  m_view->TabletMiddleButton(m_view->ClientToWorld({press.x() + 40, press.y()}), false);
  EXPECT_FALSE(m_view->IsPanActive());
  EXPECT_NEAR(m_view->GetVisibleWorldRect().left, start.left - 40 * pixel, 1e-9);
}

}  // namespace
