// The selection engine in the real program under Xvfb: two lines drawn by
// clicks, "ER", a window by two clicks around both, Enter: the lines are
// highlighted by the window and gone after Enter. Screenshots in test-output.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

// Named: the unity build puts this file beside the other sessions.
namespace selection_session {

constexpr QRgb kBackground = qRgb(0, 0, 0);

// Pixels of the area that are not background, by colour.
int Drawn(const QImage& shot, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += shot.pixel(x, y) == colour;
  }
  return count;
}

int NotBackground(const QImage& shot, const QRect& area) {
  return area.width() * area.height() - Drawn(shot, area, kBackground);
}

TEST(EndToEndSelection, WindowSelectedLinesAreErasedByEnter) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  // White lines on black, highlighted in another colour; no grid or origin mark in the way.
  const BlackViewStart started = StartOnBlackView(session, "Highlight = TRUE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  const auto at = [&](int xPercent, int yPercent) {
    return view.topLeft() + QPoint(view.width() * xPercent / 100, view.height() * yPercent / 100);
  };
  // Each click once the command asks for it: a click before its start is lost.
  for (const int row : {40, 60}) {
    ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("LI")));
    ASSERT_TRUE(UntilIdle(session, started, [&] {
      return session.Click(window, at(40, row)) && session.Click(window, at(60, row)) &&
             session.Key({QStringLiteral("Escape")});
    }));
  }
  // Where the lines are; the cursor's marks stay out of it.
  const QRect lines(at(35, 35), at(65, 65));
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto white = [&](const QImage& shot) { return Drawn(shot, lines, qRgb(255, 255, 255)); };
  const QImage drawn = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return white(shot) > 40; }, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-select-drawn.png")));
  ASSERT_GT(white(drawn), 40) << "the two lines did not appear";

  // "ER" and a window from upper left to lower right around both lines.
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("ER")));
  ASSERT_TRUE(session.Click(window, at(25, 25)));
  ASSERT_TRUE(session.MoveMouse(window, at(50, 50)));
  ASSERT_TRUE(session.MoveMouse(window, at(75, 75)));
  ASSERT_TRUE(session.Click(window, at(75, 75)));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const QImage selected = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return white(shot) == 0 && NotBackground(shot, lines) > 40; },
      10 * kScreenSecond);
  ASSERT_TRUE(selected.save(output + QStringLiteral("/trelvar-select-window.png")));
  EXPECT_EQ(white(selected), 0) << "the window did not highlight both lines";
  EXPECT_GT(NotBackground(selected, lines), 40) << "the selected lines are not shown";

  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QImage erased = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return NotBackground(shot, lines) == 0; }, 10 * kScreenSecond);
  ASSERT_TRUE(erased.save(output + QStringLiteral("/trelvar-select-erased.png")));
  EXPECT_EQ(NotBackground(erased, lines), 0) << "the erased lines stay on screen";
}

}  // namespace selection_session
