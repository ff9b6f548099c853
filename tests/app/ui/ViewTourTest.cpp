// A user's tour of the drawing view in the real program under Xvfb: lines
// drawn with clicks, a wheel zoom over a corner, a dragged zoom window, zoom
// back and zoom all, a middle-button pan and the coordinate pane following
// the mouse. Each step leaves a screenshot in the test output folder.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

// Named: the unity build puts other tests' helpers of these names beside them.
namespace ViewTourSteps {

// White, or magenta where the green cursor cross is drawn over a line.
bool IsLinePixel(QRgb p) {
  return IsWhiteLinePixel(p) || p == qRgb(255, 0, 255);
}

bool LineOrCrossNear(const QImage& shot, QPoint at) {
  return LineNear(shot, at, IsLinePixel);
}

// The bounding box of the line pixels inside the view.
QRect LineBounds(const QImage& shot, const QRect& view) {
  QRect bounds;
  for (int y = view.top(); y <= view.bottom(); ++y) {
    for (int x = view.left(); x <= view.right(); ++x) {
      if (IsLinePixel(shot.pixel(x, y)))
        bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The first line pixel along a row or a column of the view, or -1.
int FirstLineInRow(const QImage& shot, const QRect& view, int y) {
  for (int x = view.left() + 2; x <= view.right(); ++x) {
    if (IsLinePixel(shot.pixel(x, y)))
      return x;
  }
  return -1;
}
int FirstLineInColumn(const QImage& shot, const QRect& view, int x) {
  for (int y = view.top() + 2; y <= view.bottom(); ++y) {
    if (IsLinePixel(shot.pixel(x, y)))
      return y;
  }
  return -1;
}

class Tour {
public:
  Tour(XSession& session, QString window, QString output)
      : m_session(session), m_window(std::move(window)), m_output(std::move(output)) {}

  QImage Shot() const { return m_session.Screenshot(m_window); }
  QImage WaitFor(const std::function<bool(const QImage&)>& done, int ms = 10 * kScreenSecond) const {
    return m_session.WaitForScreenshot(m_window, done, ms);
  }
  // Waits until a part is the same in two screenshots in a row and differs
  // from what it showed before.
  QImage Settled(const QRect& part, const QImage& before) const {
    QImage last;
    return WaitFor([&](const QImage& s) {
      const QImage now = s.copy(part);
      const bool settled = now == last && now != before;
      last = now;
      return settled;
    });
  }
  void Save(const QImage& shot, const char* name) const {
    EXPECT_TRUE(shot.save(m_output + QStringLiteral("/tour-%1.png").arg(QLatin1String(name)))) << name;
  }
  bool X(const QStringList& arguments) const { return m_session.XDo(arguments); }
  // The pointer in window pixels.
  QPoint Pointer() const {
    const std::optional<QByteArray> out =
        m_session.Run("xdotool", {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    QPoint p(-1, -1);
    if (!out)
      return p;
    for (const QByteArray& line : out->split('\n')) {
      if (line.startsWith("X="))
        p.setX(line.mid(2).toInt());
      else if (line.startsWith("Y="))
        p.setY(line.mid(2).toInt());
    }
    return p - m_session.WindowGeometry(m_window).topLeft();
  }
  // Drags with a button held, in a few steps as a hand would.
  bool Drag(int button, QPoint from, QPoint to) const {
    const QString b = QString::number(button);
    if (!m_session.MoveMouse(m_window, from) || !X({QStringLiteral("mousedown"), b}))
      return false;
    for (int step = 1; step <= 4; ++step) {
      if (!m_session.MoveMouse(m_window, from + (to - from) * step / 4))
        return false;
    }
    return X({QStringLiteral("mouseup"), b});
  }

private:
  XSession& m_session;
  QString m_window;
  QString m_output;
};

TEST(ViewTour, DrawZoomPanAndReadTheCoordinates) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  // No snaps: a click is the point under the pointer. One decimal place: a
  // pixel beside a point shown half a pixel off reads the same. The view
  // painted, with the bars below it; a code typed into once the prompt line shows it.
  const BlackViewStart started = StartOnBlackView(
      session, "AutoSnapMode = FALSE;\r\nSnapToGrid = FALSE;\r\nDecimalMode = TRUE;\r\nDecimalValue = 1;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QImage first = session.WaitForScreenshot(
      window,
      [](const QImage& s) {
        const QRect v = BlackViewArea(s);
        return v.height() > 300 && v.bottom() + 10 < s.height();
      },
      10 * kScreenSecond);
  Tour tour(session, window, output);
  tour.Save(first, "0-started");
  const QRect view = BlackViewArea(first);
  ASSERT_LT(view.bottom() + 10, first.height()) << "no status bars below the view";
  const auto at = [&](int x10, int y10) {
    return view.topLeft() + QPoint(view.width() * x10 / 10, view.height() * y10 / 10);
  };
  const QPoint offView(view.center().x(), view.top() - 10);
  const QRect bars(0, view.bottom() + 1, first.width(), first.height() - view.bottom() - 1);

  // The coordinate pane: the part of the bars that changes as the mouse moves.
  // Each after the move: not what the bars showed before it arrived.
  const QImage beforeOne = tour.Shot().copy(bars);
  ASSERT_TRUE(session.MoveMouse(window, at(1, 1)));
  const QImage atOne = tour.Settled(bars, beforeOne);
  ASSERT_TRUE(session.MoveMouse(window, at(9, 9)));
  const QImage atTwo = tour.Settled(bars, atOne.copy(bars));
  QRect changed;
  for (int y = bars.top(); y <= bars.bottom(); ++y) {
    for (int x = bars.left(); x <= bars.right(); ++x) {
      if (atOne.pixel(x, y) != atTwo.pixel(x, y))
        changed |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(changed.isEmpty()) << "the bars do not change as the mouse moves";
  const QRect pane = changed.adjusted(-40, -2, 40, 2) & bars;
  tour.Save(atTwo.copy(pane), "0-coordinate-pane");
  // The pane shown with the pointer at a pixel, once it has changed from
  // what it showed before and settled.
  const auto paneAt = [&](QPoint pixel) {
    const QImage before = tour.Shot().copy(pane);
    EXPECT_TRUE(session.MoveMouse(window, pixel));
    return tour.Settled(pane, before).copy(pane);
  };
  const auto paneShows = [&](QPoint pixel, const QImage& expected, int ms = 5 * kScreenSecond) {
    EXPECT_TRUE(session.MoveMouse(window, pixel));
    return tour.WaitFor([&](const QImage& s) { return s.copy(pane) == expected; }, ms).copy(pane);
  };

  // 1. "LI" and four clicks: three lines, the open side of a box at the left.
  // Each click into a typed command once it asks for points: one before its start is lost.
  const QPoint a = at(4, 3), b = at(7, 3), c = at(7, 7), d = at(4, 7);
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("LI")));
  for (const QPoint& click : {a, b, c, d})
    ASSERT_TRUE(session.Click(window, click));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  ASSERT_TRUE(session.MoveMouse(window, offView));
  const auto drawn = [&](const QImage& s) {
    return LineOrCrossNear(s, (a + b) / 2) && LineOrCrossNear(s, (b + c) / 2) &&
           LineOrCrossNear(s, (c + d) / 2) && !LineOrCrossNear(s, (d + a) / 2);
  };
  const QImage lines = tour.WaitFor(drawn);
  tour.Save(lines, "1-lines");
  ASSERT_TRUE(drawn(lines)) << "the three clicked lines are not shown";

  // 2. The wheel over the corner b: the view zooms in about it and the
  // pointer goes to the view's centre with the corner under it, still
  // showing b's coordinates.
  const QImage paneAtB = paneAt(b);
  ASSERT_TRUE(tour.X({QStringLiteral("click"), QStringLiteral("4")}));
  const auto zoomedAtCentre = [&](const QImage& s) {
    const QPoint p = tour.Pointer();
    return (p - view.center()).manhattanLength() <= 4 && LineOrCrossNear(s, p) &&
           LineOrCrossNear(s, p - QPoint(30, 0)) && LineOrCrossNear(s, p + QPoint(0, 30)) &&
           !LineOrCrossNear(s, b);
  };
  const QImage wheeled = tour.WaitFor(zoomedAtCentre);
  tour.Save(wheeled, "2-wheel-zoom");
  const QPoint pointer = tour.Pointer();
  EXPECT_TRUE(zoomedAtCentre(wheeled))
      << "after the wheel the pointer is at " << pointer.x() << "," << pointer.y()
      << ", the view's centre at " << view.center().x() << "," << view.center().y();
  // The centre pixel may show the point half a pixel off: the pixel or one
  // beside it reads as before.
  bool same = false;
  for (const QPoint step : {QPoint(0, 0), QPoint(0, 1), QPoint(0, -1), QPoint(1, 0), QPoint(-1, 0)}) {
    same = paneShows(pointer + step, paneAtB, 1500) == paneAtB;
    if (same)
      break;
  }
  EXPECT_TRUE(same) << "the world point under the pointer changed with the zoom";
  // The lines grew: b to a reaches further left than before, by the wheel's 1.25.
  const int leftEnd = LineBounds(wheeled, view).left();
  EXPECT_NEAR(pointer.x() - leftEnd, (b.x() - a.x()) * 5 / 4, 3);

  // 3. "ZW" and a window dragged a fifth of the view's size with the corner
  // a quarter in from its top left: the press is the first corner, the
  // release the opposite one, and the corner goes a quarter into the view.
  ASSERT_TRUE(session.MoveMouse(window, offView));
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("ZW")));
  const QPoint fifth(view.width() / 20, view.height() / 20);
  ASSERT_TRUE(tour.Drag(1, pointer - fifth, pointer + 3 * fifth));
  ASSERT_TRUE(session.MoveMouse(window, offView));
  const QPoint quarter = view.topLeft() + QPoint(view.width() / 4, view.height() / 4);
  const auto cornerTopLeft = [&](const QImage& s) {
    // The line down from the corner crosses the middle row, the one to its
    // left the column an eighth in.
    const int x = FirstLineInRow(s, view, view.center().y());
    const int y = FirstLineInColumn(s, view, view.left() + view.width() / 8);
    return std::abs(x - quarter.x()) <= 15 && std::abs(y - quarter.y()) <= 15;
  };
  // Compared pixel for pixel after "ZP" below: the picture must be the
  // finished one, the same in two screenshots in a row, not a paint in passing.
  QImage lastView;
  const QImage windowed = tour.WaitFor([&](const QImage& s) {
    const QImage now = s.copy(view);
    const bool settled = cornerTopLeft(s) && now == lastView;
    lastView = now;
    return settled;
  });
  tour.Save(windowed, "3-zoom-window");
  EXPECT_TRUE(cornerTopLeft(windowed)) << "the dragged window did not become the view";

  // 4. "ZB" zooms out two and a half times about a picked centre: the
  // corner a quarter in goes a tenth from the centre. "ZP" then swaps back
  // to the window before.
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("ZB")));
  ASSERT_TRUE(session.Click(window, view.center()));
  ASSERT_TRUE(session.MoveMouse(window, offView));
  const QPoint tenth = view.center() - QPoint(view.width() / 10, view.height() / 10);
  const auto zoomedOut = [&](const QImage& s) {
    const int x = FirstLineInRow(s, view, view.center().y());
    const int y = FirstLineInColumn(s, view, tenth.x() - view.width() / 10);
    return std::abs(x - tenth.x()) <= 4 && std::abs(y - tenth.y()) <= 4;
  };
  const QImage backShot = tour.WaitFor(zoomedOut);
  tour.Save(backShot, "4-zoom-back");
  EXPECT_TRUE(zoomedOut(backShot)) << "zoom back did not zoom out about the picked centre";
  ASSERT_TRUE(session.Type(QStringLiteral("ZP")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const auto previous = [&](const QImage& s) { return s.copy(view) == windowed.copy(view); };
  const QImage previousShot = tour.WaitFor(previous);
  tour.Save(previousShot, "4-zoom-previous");
  EXPECT_TRUE(previous(previousShot)) << "zoom previous did not bring back the window";

  // 5. "ZA": all three lines, filling the view's width or height.
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.MoveMouse(window, offView));
  const auto all = [&](const QImage& s) {
    const QRect r = LineBounds(s, view);
    return !r.isEmpty() && view.adjusted(2, 2, -2, -2).contains(r) &&
           (r.width() > view.width() * 8 / 10 || r.height() > view.height() * 8 / 10);
  };
  const QImage allShot = tour.WaitFor(all);
  tour.Save(allShot, "5-zoom-all");
  const QRect allBounds = LineBounds(allShot, view);
  EXPECT_TRUE(all(allShot)) << "zoom all shows lines in " << allBounds.x() << "," << allBounds.y() << " "
                            << allBounds.width() << "x" << allBounds.height();

  // 6. The middle button held and dragged: the drawing follows the pointer,
  // and the world point grabbed stays under it.
  const QPoint grab = view.center() + QPoint(17, 13);
  const QPoint shift(60, 40);
  const QImage paneAtGrab = paneAt(grab);
  ASSERT_TRUE(tour.Drag(2, grab, grab + shift));
  ASSERT_TRUE(session.MoveMouse(window, offView));
  const QRect expected = allBounds.translated(shift) & view;
  const auto panned = [&](const QImage& s) {
    const QRect r = LineBounds(s, view);
    return std::abs(r.left() - expected.left()) <= 1 && std::abs(r.top() - expected.top()) <= 1 &&
           std::abs(r.right() - expected.right()) <= 1 && std::abs(r.bottom() - expected.bottom()) <= 1;
  };
  const QImage pannedShot = tour.WaitFor(panned);
  tour.Save(pannedShot, "6-pan");
  const QRect pannedBounds = LineBounds(pannedShot, view);
  EXPECT_TRUE(panned(pannedShot)) << "after the pan the lines are in " << pannedBounds.x() << ","
                                  << pannedBounds.y() << " " << pannedBounds.width() << "x"
                                  << pannedBounds.height();
  EXPECT_TRUE(paneShows(grab + shift, paneAtGrab) == paneAtGrab)
      << "the grabbed point did not stay under the pointer";

  // 7. The coordinate pane follows the mouse and reads the same at the same place.
  const QImage paneA = paneAt(at(3, 4));
  const QImage paneB = paneAt(at(6, 6));
  tour.Save(tour.Shot(), "7-coordinates");
  tour.Save(paneA, "7-pane-a");
  tour.Save(paneB, "7-pane-b");
  EXPECT_FALSE(paneA == paneB) << "the coordinate pane did not follow the mouse";
  EXPECT_TRUE(paneShows(at(3, 4), paneA) == paneA) << "the same place shows other coordinates";
  EXPECT_EQ(session.ProgramWindows().size(), 1)
      << qPrintable(session.ProgramWindows().join(QLatin1Char(' ')));
}

}  // namespace ViewTourSteps
