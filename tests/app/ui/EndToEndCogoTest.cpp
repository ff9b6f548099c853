// A closed traverse typed into the COGO window of the real program under
// Xvfb: two points by "PT", "GW", four courses of 1000 by angle right from
// the backsight, the last one closing on the first point; a screenshot of
// the window with its report and of the drawing with the labelled points;
// the points and the report read back from the saved drawing.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CPointObject.h"
#include "survey/CogoReport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <map>

// Named: the unity build puts this file beside the other sessions.
namespace cogo_session {

// The window once the keys typed so far had their time, saved under the name.
QImage CogoShot(const XSession& session, const QString& window, const QString& name) {
  QThread::msleep(700);
  const QImage shot = session.Screenshot(window);
  shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-cogo-%1.png").arg(name));
  return shot;
}

bool TypeEnter(const XSession& session, const QString& text) {
  // The window moves the focus on through 50 ms timers: each Enter has its time.
  const bool typed = (text.isEmpty() || session.Type(text)) && session.Key({QStringLiteral("Return")});
  QThread::msleep(250);
  return typed;
}

TEST(EndToEndCogo, ClosedTraverseTypedIntoTheCogoWindow) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("traverse.zqd"));
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session,
      "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\nManualEntryMode = 1;\r\n"
      "AutoSnapMode = FALSE;\r\nCOGO_AddLine = TRUE;\r\n",
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; },
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = BlackViewArea(started.first);
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, view.center()));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));

  // The start point and, 500 north of it, the backsight.
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("PT")));
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("0,0")));
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("0,500")));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("ZA")));

  ASSERT_TRUE(TypeEnter(session, QStringLiteral("GW")));
  const QString cogo = session.WaitForWindow(QStringLiteral("^COGO Window$"), 10 * kScreenSecond);
  if (cogo.isEmpty())
    CogoShot(session, window, QStringLiteral("no-window"));
  ASSERT_FALSE(cogo.isEmpty()) << "the COGO window did not open";
  // Traverse mode comes 250 ms after the opening, then the focus goes to box 1.
  QThread::msleep(800);
  ASSERT_TRUE(session.Focus(cogo));
  QThread::msleep(300);
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("1+2")));  // station 1, backsight 2; box 3 proposes 3
  for (int course = 0; course < 4; ++course) {
    ASSERT_TRUE(TypeEnter(session, QString()));               // the proposed number
    ASSERT_TRUE(TypeEnter(session, QStringLiteral("90")));    // angle right
    ASSERT_TRUE(TypeEnter(session, QStringLiteral("1000")));  // distance
    ASSERT_TRUE(TypeEnter(session, QString()));               // no description
    ASSERT_TRUE(TypeEnter(session, QString()));               // no elevation: applies
    if (course == 3) {
      // The last course lands on point 1: the duplicate is allowed.
      const QString duplicate =
          session.WaitForWindow(QStringLiteral("^Duplicate Point Warning$"), 10 * kScreenSecond);
      ASSERT_FALSE(duplicate.isEmpty()) << "the closing point raised no duplicate question";
      CogoShot(session, duplicate, QStringLiteral("closing-duplicate"));
      ASSERT_TRUE(session.Focus(duplicate));
      ASSERT_TRUE(session.Key({QStringLiteral("alt+a")}));
      QThread::msleep(500);
    }
  }
  CogoShot(session, cogo, QStringLiteral("window"));
  // "GW" typed into a box closes the window again.
  ASSERT_TRUE(session.Focus(cogo));
  ASSERT_TRUE(session.Type(QStringLiteral("GW")));
  ASSERT_TRUE(XSession::PollUntil(
      [&] { return session.FindWindows(QStringLiteral("^COGO Window$")).isEmpty(); }, 10 * kScreenSecond))
      << "the COGO window stayed open";
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("ZA")));
  CogoShot(session, window, QStringLiteral("traverse"));
  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - traverse.zqd")));

  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(drawing, content));
  std::map<QString, CFPoint> points;
  for (const auto& object : content.objects) {
    if (auto* point = dynamic_cast<const CPointObject*>(object.get()); point && !point->IsErased())
      points[point->PointNumberText()] = point->Vertex(0);
  }
  ASSERT_EQ(points.size(), 6u);
  // East, north, west, south: the square closes on the start point.
  const std::map<QString, CFPoint> expected{
      {QStringLiteral("1"), CFPoint(0, 0)},    {QStringLiteral("2"), CFPoint(0, 500)},
      {QStringLiteral("3"), CFPoint(1000, 0)}, {QStringLiteral("4"), CFPoint(1000, 1000)},
      {QStringLiteral("5"), CFPoint(0, 1000)}, {QStringLiteral("6"), CFPoint(0, 0)}};
  for (const auto& [number, at] : expected) {
    ASSERT_TRUE(points.count(number)) << number.toStdString();
    EXPECT_NEAR(points[number].x, at.x, 1e-6) << number.toStdString();
    EXPECT_NEAR(points[number].y, at.y, 1e-6) << number.toStdString();
  }
  int traverses = 0;
  for (const CogoRecord& record : content.tables.cogo)
    traverses += record.type == kCogoTraverse ? 1 : 0;
  EXPECT_EQ(traverses, 4);
}

TEST(EndToEndCogo, WindowDockedAlongTheBottomOfTheFrame) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps installs the virtual X display tools";
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session,
      "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\nAutoSnapMode = FALSE;\r\n",
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; },
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n"
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\COGO\\COGO Docked]\n@=\"1\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, BlackViewArea(started.first).center()));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  // The view's room is measured once the rows under it are painted: before,
  // they count as black view.
  const auto rowsPainted = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    return area.height() > 300 && area.bottom() < shot.height() - 40;
  };
  const QImage painted = session.WaitForScreenshot(window, rowsPainted, 30 * kScreenSecond);
  ASSERT_TRUE(rowsPainted(painted)) << "the rows under the view were never painted";
  const QRect view = BlackViewArea(painted);
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("GW")));
  // Docked, the window is no window of its own: the pane takes the bottom of the frame.
  const QImage docked = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return BlackViewArea(shot).height() < view.height() - 100; },
      10 * kScreenSecond);
  CogoShot(session, window, QStringLiteral("docked"));
  EXPECT_LT(BlackViewArea(docked).height(), view.height() - 100) << "the pane did not open";
  EXPECT_TRUE(session.FindWindows(QStringLiteral("^COGO Window$")).isEmpty());
  // "GW" again closes it and gives the view its room back.
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, QPoint(view.center().x(), view.top() + 20)));
  ASSERT_TRUE(TypeEnter(session, QStringLiteral("GW")));
  const QImage closed = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return BlackViewArea(shot).height() >= view.height() - 2; },
      10 * kScreenSecond);
  EXPECT_GE(BlackViewArea(closed).height(), view.height() - 2) << "the pane stayed open";
}

}  // namespace cogo_session
