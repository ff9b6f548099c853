// A closed traverse typed into the COGO window of the real program under
// Xvfb: two points by "PT", "GW", four courses of 1000 by angle right from
// the backsight, the last one closing on the first point; a screenshot of
// the window with its report and of the drawing with the labelled points;
// the points and the report read back from the saved drawing. Docked along
// the bottom of the frame, the window opens and closes by "GW" and its boxes
// keep what is typed into them, Shift and all.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CPointObject.h"
#include "survey/CogoReport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <map>

// Named: the unity build puts this file beside the other sessions.
namespace cogo_session {

// Saved under the name, for the record.
void Keep(const QImage& shot, const QString& name) {
  shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-cogo-%1.png").arg(name));
}

// The number of the COGO window's box that has the keyboard, counted from the
// top among the boxes shown; 0 when none. The boxes sit right of their
// light blue labels, and the one with the keyboard has a blue frame.
int FocusedBox(const QImage& shot) {
  const QRgb label = qRgb(214, 231, 255);
  const QRgb background = qRgb(239, 239, 239);
  const int labelsEnd = shot.width() / 3;
  int box = 0;
  for (int y = 0; y < shot.height();) {
    int labelRight = -1;
    for (int x = 0; x < labelsEnd; ++x)
      labelRight = shot.pixel(x, y) == label ? x : labelRight;
    if (labelRight < 0) {
      ++y;
      continue;
    }
    // A label's rows: the box's frame spans them.
    const int top = y;
    while (y < shot.height() && shot.pixel(labelRight, y) == label)
      ++y;
    ++box;
    const int middle = (top + y) / 2;
    int frame = labelRight + 1;
    while (frame < shot.width() && shot.pixel(frame, middle) == background)
      ++frame;
    int blue = 0;
    for (int row = top; row < y && frame < shot.width(); ++row) {
      const QRgb p = shot.pixel(frame, row);
      blue += qBlue(p) > qRed(p) + 80 ? 1 : 0;
    }
    if (blue > (y - top) / 2)
      return box;
  }
  return 0;
}

// The window's screenshot once the box given has the keyboard, or the last
// one taken when it did not within the bound.
QImage UntilBoxFocused(const XSession& session, const QString& window, int box) {
  return session.WaitForScreenshot(
      window, [box](const QImage& shot) { return FocusedBox(shot) == box; }, 10 * kScreenSecond);
}

// The text and Enter typed into the box that has the keyboard; done once the
// box given has it. The window moves the focus on through 50 ms timers, so
// text typed before would go into the box before.
::testing::AssertionResult TypeEnter(const XSession& session, const QString& cogo, const QString& text,
                                     int next) {
  if (!(text.isEmpty() || session.Type(text)) || !session.Key({QStringLiteral("Return")}))
    return ::testing::AssertionFailure() << "not typed: " << text.toStdString();
  const QImage shot = UntilBoxFocused(session, cogo, next);
  if (FocusedBox(shot) != next)
    return ::testing::AssertionFailure() << "after " << text.toStdString() << " box " << FocusedBox(shot)
                                         << " has the keyboard, not box " << next;
  return ::testing::AssertionSuccess();
}

TEST(EndToEndCogo, ClosedTraverseTypedIntoTheCogoWindow) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("traverse.zqd"));
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nCOGO_AddLine = TRUE;\r\n",
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));
  // Keys typed to the one window need no waits: X delivers them in order.
  const auto enter = [&](const QString& text) { return session.Type(text) && session.Key({QStringLiteral("Return")}); };

  // The start point and, 500 north of it, the backsight.
  ASSERT_TRUE(enter(QStringLiteral("PT")));
  ASSERT_TRUE(enter(QStringLiteral("0,0")));
  ASSERT_TRUE(enter(QStringLiteral("0,500")));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(enter(QStringLiteral("ZA")));

  ASSERT_TRUE(enter(QStringLiteral("GW")));
  const QString cogo = session.WaitForWindow(QStringLiteral("^COGO Window$"), 10 * kScreenSecond);
  if (cogo.isEmpty())
    Keep(session.Screenshot(window), QStringLiteral("no-window"));
  ASSERT_FALSE(cogo.isEmpty()) << "the COGO window did not open";
  // Traverse mode comes 250 ms after the opening, then the focus goes to box 1.
  ASSERT_TRUE(session.Focus(cogo));
  const QImage opened = UntilBoxFocused(session, cogo, 1);
  ASSERT_EQ(FocusedBox(opened), 1) << "box 1 never took the keyboard";
  ASSERT_TRUE(TypeEnter(session, cogo, QStringLiteral("1+2"), 3));  // station 1, backsight 2; box 3 proposes 3
  for (int course = 0; course < 4; ++course) {
    ASSERT_TRUE(TypeEnter(session, cogo, QString(), 4));               // the proposed number
    ASSERT_TRUE(TypeEnter(session, cogo, QStringLiteral("90"), 5));    // angle right
    ASSERT_TRUE(TypeEnter(session, cogo, QStringLiteral("1000"), 6));  // distance
    ASSERT_TRUE(TypeEnter(session, cogo, QString(), 7));               // no description
    if (course < 3) {
      ASSERT_TRUE(TypeEnter(session, cogo, QString(), 3));  // no elevation: applies
      continue;
    }
    // The last course lands on point 1: the duplicate is allowed.
    ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
    const QString duplicate =
        session.WaitForWindow(QStringLiteral("^Duplicate Point Warning$"), 10 * kScreenSecond);
    ASSERT_FALSE(duplicate.isEmpty()) << "the closing point raised no duplicate question";
    Keep(session.WaitForScreenshot(duplicate, ShowsContents, 10 * kScreenSecond),
         QStringLiteral("closing-duplicate"));
    ASSERT_TRUE(session.Focus(duplicate));
    ASSERT_TRUE(session.Key({QStringLiteral("alt+a")}));
    ASSERT_TRUE(XSession::PollUntil(
        [&] { return session.FindWindows(QStringLiteral("^Duplicate Point Warning$")).isEmpty(); },
        10 * kScreenSecond))
        << "the duplicate question stayed open";
  }
  // Applied: the next course would start in box 3.
  ASSERT_TRUE(session.Focus(cogo));
  const QImage report = UntilBoxFocused(session, cogo, 3);
  Keep(report, QStringLiteral("window"));
  ASSERT_EQ(FocusedBox(report), 3) << "the last course was not applied";
  // "GW" typed into a box closes the window again.
  ASSERT_TRUE(session.Type(QStringLiteral("GW")));
  ASSERT_TRUE(XSession::PollUntil(
      [&] { return session.FindWindows(QStringLiteral("^COGO Window$")).isEmpty(); }, 10 * kScreenSecond))
      << "the COGO window stayed open";
  ASSERT_TRUE(session.Focus(window));
  QImage traverse;
  ASSERT_TRUE(UntilIdle(session, started, [&] { return enter(QStringLiteral("ZA")); }, &traverse));
  Keep(traverse, QStringLiteral("traverse"));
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
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "AutoSnapMode = FALSE;\r\n",
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n"
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\COGO\\COGO Docked]\n@=\"1\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  // The view's room is measured once the rows under it are painted: before,
  // they count as black view.
  const auto rowsPainted = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    return area.height() > 300 && area.bottom() < shot.height() - 40;
  };
  const QImage painted = session.WaitForScreenshot(window, rowsPainted, 30 * kScreenSecond);
  ASSERT_TRUE(rowsPainted(painted)) << "the rows under the view were never painted";
  const QRect view = BlackViewArea(painted);
  ASSERT_TRUE(session.Type(QStringLiteral("GW")) && session.Key({QStringLiteral("Return")}));
  // Docked, the window is no window of its own: the pane takes the bottom of the frame.
  const QImage docked = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return BlackViewArea(shot).height() < view.height() - 100; },
      10 * kScreenSecond);
  EXPECT_LT(BlackViewArea(docked).height(), view.height() - 100) << "the pane did not open";
  EXPECT_TRUE(session.FindWindows(QStringLiteral("^COGO Window$")).isEmpty());
  // The pane goes to traverse mode a moment after it opens and gives box 1
  // the keyboard: a code typed into the view before would go to the box.
  const QImage settled = UntilBoxFocused(session, window, 1);
  Keep(settled, QStringLiteral("docked"));
  ASSERT_EQ(FocusedBox(settled), 1) << "box 1 of the pane never took the keyboard";
  // The Shift of "1+2" leaves the box the keyboard: its Enter asks whether
  // to make the station, then the backsight (the view would have taken "+2"
  // and the Enter). Both answered no, the pane goes on to the backsight's box
  // on a timer of its own, shown once the frame is active again.
  ASSERT_TRUE(session.Type(QStringLiteral("1+2")) && session.Key({QStringLiteral("Return")}));
  QStringList answered;
  for (const char* point : {"1", "2"}) {
    SCOPED_TRACE(point);
    QString question;
    XSession::PollUntil(
        [&] {
          for (const QString& shown : session.MessageBoxes(window))
            question = answered.contains(shown) ? question : shown;
          return !question.isEmpty();
        },
        10 * kScreenSecond);
    ASSERT_FALSE(question.isEmpty()) << "the box did not keep \"1+2\" and its Enter";
    ASSERT_TRUE(session.Focus(question));
    ASSERT_TRUE(session.Key({QStringLiteral("alt+n")}));
    ASSERT_TRUE(XSession::PollUntil(
        [&] { return !session.MessageBoxes(window).contains(question); },
        10 * kScreenSecond))
        << "the question stayed open";
    answered.append(question);
  }
  ASSERT_TRUE(session.Focus(window));
  const QImage backsight = UntilBoxFocused(session, window, 2);
  ASSERT_EQ(FocusedBox(backsight), 2) << "box 2 of the pane never took the keyboard";
  // "GW" again closes it and gives the view its room back.
  // The view takes the keyboard back from the pane; the code is typed once
  // the prompt line is idle again and shows it, taken by the command line.
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, QPoint(view.center().x(), view.top() + 20)));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(XSession::PollUntil(
      [&] { return session.Screenshot(window).copy(started.promptLine) == started.idlePrompt; },
      10 * kScreenSecond))
      << "the prompt line did not come back to the idle prompt";
  ASSERT_TRUE(TypeShown(session, started, QStringLiteral("GW")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QImage closed = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return BlackViewArea(shot).height() >= view.height() - 2; },
      10 * kScreenSecond);
  if (BlackViewArea(closed).height() < view.height() - 2)
    Keep(closed, QStringLiteral("docked-not-closed"));
  EXPECT_GE(BlackViewArea(closed).height(), view.height() - 2) << "the pane stayed open";
}

}  // namespace cogo_session
