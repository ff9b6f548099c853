// The pop-up notice: the edge found from the work area, its place inside the
// work area on each edge, the slide in whole steps and the click. The slide is
// moved on by setting the animation's time, never by waiting.
#include "controls/CStatusBarMsgWnd.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace status_bar_msg_wnd_test {

using Notice = CStatusBarMsgWnd;

// One arrangement of a screen and its work area, with the edge that must be found from the two and
// the height a notice 160 high must reach when fully out.
struct EdgeCase {
  const char* name;
  QRect screen;
  QRect work;
  Notice::Edge edge;
  int outHeight;
};

// The side where the work area falls short of the screen is the panel's side. With no difference
// the answer is the right edge. For a height of 160 the slide ends at 175 on the bottom and right
// edges and at 150 on the top and left. The second screen starts at x 1600, so code that takes 0
// as the left side of a screen fails there.
const EdgeCase kEdgeCases[] = {
    {"panel at the bottom", QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 960), Notice::kEdgeBottom, 175},
    {"panel at the top", QRect(0, 0, 1600, 1000), QRect(0, 40, 1600, 960), Notice::kEdgeTop, 150},
    {"panel on the left", QRect(0, 0, 1600, 1000), QRect(60, 0, 1540, 1000), Notice::kEdgeLeft, 150},
    {"panel on the right", QRect(0, 0, 1600, 1000), QRect(0, 0, 1540, 1000), Notice::kEdgeRight, 175},
    {"second screen, panel at the bottom", QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 990),
     Notice::kEdgeBottom, 175},
    {"second screen, panel on the left", QRect(1600, 0, 1280, 1024), QRect(1650, 0, 1230, 1024),
     Notice::kEdgeLeft, 150},
    {"no panel", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), Notice::kEdgeRight, 175},
    {"a work area smaller than the notice", QRect(0, 0, 150, 120), QRect(0, 0, 150, 100), Notice::kEdgeBottom,
     175},
};

TEST(StatusBarMsgWnd, EveryStepLiesInsideTheWorkAreaOnEachEdge) {
  for (const EdgeCase& c : kEdgeCases) {
    // The rectangles below are built from the edge, so a wrong edge ends the test here.
    ASSERT_EQ(Notice::FindEdge(c.work, c.screen), c.edge) << c.name;
    EXPECT_EQ(Notice::SlideOutHeight(c.edge, 160), c.outHeight) << c.name;
    const QRect full = Notice::FullRect(c.edge, c.work, 180, 160);
    for (int h = Notice::kStep; h <= c.outHeight; h += Notice::kStep) {
      const QRect step = Notice::StepRect(c.edge, full, h, c.work);
      EXPECT_TRUE(c.work.contains(step)) << c.name << " at " << h;
      // In the 150 by 100 work area the notice has to be cut down to fit, so a step cannot always
      // be h high there. Lying inside the work area is still required.
      if (c.work.width() >= 200 && c.work.height() >= 200) {
        EXPECT_EQ(step.height(), h) << c.name;
      }
    }
  }
  // Bottom: in the corner next to the panel, 5 pixels above it, 10 from the right.
  const QRect work(0, 0, 1600, 960);
  const QRect step =
      Notice::StepRect(Notice::kEdgeBottom, Notice::FullRect(Notice::kEdgeBottom, work, 180, 160), 175, work);
  // The left side is 1600 - 180 = 1420, and with a width of 170 the notice ends at 1590, 10 short
  // of the right side. The top is 780, and with a height of 175 it ends at 955, 5 above the panel.
  EXPECT_EQ(step, QRect(1420, 960 - 180, 170, 175));
}

TEST(StatusBarMsgWnd, SlidesOutWaitsAndSlidesBackOnTheScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  QWidget owner;
  Notice::Params params;
  params.text = QStringLiteral("ZNW v12\r\n\r\nNew version now available.");
  // The notice deletes itself after sliding back. The guarded pointer turns null then, which is
  // how the test sees it.
  QPointer<Notice> notice = new Notice(&owner, params);
  QSignalSpy clicked(notice.data(), &Notice::Clicked);
  QSignalSpy closed(notice.data(), &Notice::Closed);
  notice->PopUp();
  const QRect work = screen->availableGeometry();
  QPropertyAnimation& slide = notice->Animation();
  ASSERT_EQ(slide.state(), QAbstractAnimation::Running);
  QList<int> heights;
  // Time moves on by one step period at a go, and a height is noted only when it differs from the
  // last one. Before the first step the height is 0 and there is no place on the screen to check.
  for (int t = 0; t <= slide.duration(); t += Notice::kStepPeriodMs) {
    slide.setCurrentTime(t);
    if (heights.isEmpty() || heights.back() != notice->ShownHeight())
      heights << notice->ShownHeight();
    if (notice->ShownHeight() > 0) {
      EXPECT_TRUE(work.contains(notice->geometry())) << notice->ShownHeight();
    }
  }
  const int out = Notice::SlideOutHeight(notice->GetEdge(), 160);
  EXPECT_EQ(heights.back(), out);
  // Every change must be exactly one step, so no step is left out or drawn in part.
  for (int i = 1; i < heights.size(); ++i)
    EXPECT_EQ(heights[i] - heights[i - 1], Notice::kStep);
  // Reaching the end of the slide starts the stay of 6000 ms by itself.
  ASSERT_TRUE(notice->IsWaiting());
  EXPECT_TRUE(notice->StayTimer().isActive());
  EXPECT_EQ(notice->StayTimer().interval(), 6000);
  EXPECT_TRUE(notice->isVisible());
  // The notice must not take the focus from the window the user is working in.
  EXPECT_FALSE(notice->isActiveWindow());

  // A click while waiting shortens the stay to 5 ms and tells the owner.
  QTest::mouseClick(notice.data(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(notice->StayTimer().interval(), 5);
  // The stay's end, then the slide back run to their ends.
  notice->EndStay();
  EXPECT_FALSE(notice->IsWaiting());
  // The animation is fetched again after the stay has ended, as it now stands for the slide back.
  QPropertyAnimation& back = notice->Animation();
  back.setCurrentTime(back.duration());
  EXPECT_EQ(closed.count(), 0) << "deleted later, through the event loop";
  // Deferred deletion normally waits for the event loop, which this test does not run, so the
  // pending deletions are carried out here. Closed is emitted only then.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(notice.isNull());
  EXPECT_EQ(closed.count(), 1);
}

TEST(StatusBarMsgWnd, AClickWhileSlidingOutKeepsTheStay) {
  QWidget owner;
  Notice::Params params;
  params.text = QStringLiteral("notice");
  auto* notice = new Notice(&owner, params);
  QSignalSpy clicked(notice, &Notice::Clicked);
  // The work area comes first, then the screen. The 40 pixels missing at the bottom put the notice
  // on the bottom edge, whatever screen the test runs on.
  notice->PopUpIn(QRect(0, 0, 1000, 700), QRect(0, 0, 1000, 740));
  // At 30 ms the notice is still sliding out. The click must reach the owner but neither start the
  // stay nor shorten it: the timer gets its full 6000 ms later, not the 5 ms of a click while
  // waiting.
  notice->Animation().setCurrentTime(30);
  QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_FALSE(notice->StayTimer().isActive());
  notice->Animation().setCurrentTime(notice->Animation().duration());
  EXPECT_EQ(notice->StayTimer().interval(), 6000);
  // The stay has not run out, so the notice has not deleted itself and the test does it.
  delete notice;
}

}  // namespace status_bar_msg_wnd_test
