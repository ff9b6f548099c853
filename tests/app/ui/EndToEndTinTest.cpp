// A surface built in the real program under Xvfb: a drawing of 1,000 survey points
// with elevations opened, "TI", a window around all of them, Enter and OK in the
// Surface Settings dialog; the green faces on screen (a screenshot in test-output).
// Then contours of that surface ("NR") at 1 with majors at 5, and labels
// where a line crosses them ("NB").
#include "support/ProgramHarness.h"
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "app/CVantroDoc.h"
#include "entities/CPointObject.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <random>

// Named: the unity build puts this file beside the other sessions.
namespace tin_session {

// The surveying command set switched on, as the program keeps it.
const QByteArray kSurveyCommandsOn =
    "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n";

int GreenPixels(const QImage& shot) {
  int count = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      count += c.green() > 200 && c.red() < 80 && c.blue() < 80 ? 1 : 0;
    }
  }
  return count;
}

// Pixels of the contours' colours: the ordinary ones dark green, the majors dark
// red (the faces are a light green, or yellow while selected).
bool IsContourPixel(const QColor& c, bool majorsOnly = false) {
  const bool major = c.red() > 120 && c.red() <= 200 && c.green() < 110 && c.blue() < 110;
  const bool ordinary = c.green() > 120 && c.green() <= 200 && c.red() < 110 && c.blue() < 110;
  return major || (ordinary && !majorsOnly);
}

int ContourPixels(const QImage& shot, const QRect& area, bool majorsOnly = false) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += IsContourPixel(shot.pixelColor(x, y), majorsOnly) ? 1 : 0;
  }
  return count;
}

// Pixels of the contours' colours in after that were of none in before: the
// strokes of label texts (the gaps around them only take pixels away).
int NewContourPixels(const QImage& before, const QImage& after, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += IsContourPixel(after.pixelColor(x, y)) && !IsContourPixel(before.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

// Types a selection-driven code and takes everything with a window from the
// view's top left to its bottom right, each step once the screen shows the
// program took the one before: the prompt rows changed, the band follows the
// cursor. Fixed sleeps lost the first click on a busy machine.
::testing::AssertionResult SelectAllWithWindow(const XSession& session, const BlackViewStart& screen,
                                               const QString& code) {
  const QString& window = screen.window;
  const QRect& view = screen.view;
  const auto rows = [&](const QImage& shot) { return RowsUnderView(shot, screen.promptLine); };
  // A failed step leaves a screenshot and says where the keyboard was.
  const auto failed = [&](const QString& what) {
    session.Screenshot(window).save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-%1-%2.png")
                                                             .arg(code, QString(what).replace(u' ', u'-')));
    const QString focused = session.KeyboardWindow();
    return ::testing::AssertionFailure() << code.toStdString() << ": " << what.toStdString() << " (keyboard on "
                                         << session.WindowName(focused).toStdString() << ")";
  };
  // The window takes the keyboard first; the code is typed once, since a
  // code typed twice is another code.
  if (!session.Focus(window))
    return failed(QStringLiteral("keyboard not taken"));
  QImage begun;
  if (const ::testing::AssertionResult started = StartTypedCommand(session, screen, code, &begun); !started)
    return failed(QString::fromStdString(started.message()));
  const QPoint first = view.topLeft() + QPoint(3, 3);
  const QPoint last = view.bottomRight() - QPoint(3, 3);
  if (!session.Click(window, first) || !session.MoveMouse(window, last))
    return failed(QStringLiteral("first corner not clicked"));
  // The prompt asks for the other corner once the first was taken, and asks
  // for more objects once the window was closed: an Enter before that would
  // end the selection with nothing in it.
  QImage firstTaken;
  if (!WaitForChange(session, window, begun, rows, 60 * kScreenSecond, &firstTaken))
    return failed(QStringLiteral("first corner not taken"));
  if (!session.Click(window, last) || !WaitForChange(session, window, firstTaken, rows, 60 * kScreenSecond))
    return failed(QStringLiteral("window not closed"));
  if (!session.Key({QStringLiteral("Return")}))
    return failed(QStringLiteral("selection not ended"));
  return ::testing::AssertionSuccess();
}

// A drawing of 1,000 points with elevations from the height function, saved under path.
::testing::AssertionResult SavePoints(const QString& path, double (*height)(double, double)) {
  ProgramHarness harness;
  // The drawing's own settings win over the program's on opening: the
  // harness's configuration edits the current layer only, a user's every layer.
  harness.Set(&CConfiguration::AllLayerEdit, 1);
  // Its linetype scales, 0 in the harness, would make label texts 0 high.
  harness.Set(&CConfiguration::LineTypeScale, 1.0);
  harness.Set(&CConfiguration::SymbolicLineTypeScale, 1.0);
  harness.Set(&CConfiguration::ContourLineTypeScale, 1.0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0.0, 12000.0);
  for (int i = 0; i < 1000; ++i) {
    const double x = u(rng), y = u(rng);
    harness.Objects().Add(std::make_unique<CPointObject>(x, y, height(x, y), 0, 0, 0));
  }
  if (!harness.Document().SaveNativeDrawing(path, false, CVantroDoc::kOwnVersion).ok)
    return ::testing::AssertionFailure() << "the points were not saved";
  return ::testing::AssertionSuccess();
}

TEST(EndToEndTin, SurfaceFromAThousandPoints) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString points = files.filePath(QStringLiteral("points.zqd"));
  ASSERT_TRUE(SavePoints(points, [](double x, double y) { return 1200.0 + 60.0 * std::sin(x / 2000.0) + y / 100.0; }));
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "AutoSnapMode = FALSE;\r\n", kSurveyCommandsOn, {points});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  ASSERT_TRUE(EnterUntilIdle(session, started, {QStringLiteral("ZA")}));
  // A window from the view's top left to its bottom right takes every point.
  ASSERT_TRUE(SelectAllWithWindow(session, started, QStringLiteral("TI")));
  const QString settings = session.WaitForWindow(QStringLiteral("^Surface Settings$"), 60 * kScreenSecond);
  if (settings.isEmpty())
    session.Screenshot(window).save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-no-settings.png"));
  ASSERT_FALSE(settings.isEmpty()) << "the Surface Settings dialog did not open";
  ASSERT_TRUE(session.Focus(settings));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Focus(window));
  const QImage shot = session.WaitForScreenshot(
      window, [](const QImage& s) { return GreenPixels(s) > 20000; }, 30 * kScreenSecond);
  shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-surface.png"));
  EXPECT_GT(GreenPixels(shot), 20000) << "no surface faces on screen";
}

TEST(EndToEndTin, ContoursWithMajorsOfTheSurface) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString points = files.filePath(QStringLiteral("points.zqd"));
  // About 50 levels over the drawing: a contour every 15 pixels or so.
  ASSERT_TRUE(SavePoints(points, [](double x, double y) { return 100.0 + 20.0 * std::sin(x / 2000.0) + y / 1000.0; }));
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session,
      "AutoSnapMode = FALSE;\r\nIndexContourLevel = 1.0;\r\nMajorContours = TRUE;\r\nMajorContourLevel = 5.0;\r\n"
      // Labels 150 units high: ten pixels on a view of 12,000 units.
      "ContourTextSize = 150.0;\r\n",
      kSurveyCommandsOn, {points});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = started.view;
  const auto answerDialog = [&](const QString& title) {
    const QString dialog = session.WaitForWindow(title, 60 * kScreenSecond);
    return !dialog.isEmpty() && session.Focus(dialog) && session.Key({QStringLiteral("Return")}) &&
           session.Focus(window);
  };
  ASSERT_TRUE(EnterUntilIdle(session, started, {QStringLiteral("ZA")}));
  ASSERT_TRUE(SelectAllWithWindow(session, started, QStringLiteral("TI")));
  ASSERT_TRUE(answerDialog(QStringLiteral("^Surface Settings$"))) << "the Surface Settings dialog did not open";
  const QImage surface = session.WaitForScreenshot(
      window, [](const QImage& s) { return GreenPixels(s) > 20000; }, 30 * kScreenSecond);
  ASSERT_GT(GreenPixels(surface), 20000) << "no surface faces on screen";

  // "TI" used up its selection: a window for "NR" starts afresh.
  ASSERT_TRUE(SelectAllWithWindow(session, started, QStringLiteral("NR")));
  ASSERT_TRUE(answerDialog(QStringLiteral("^Contour Settings$"))) << "the Contour Settings dialog did not open";
  const QImage contours = session.WaitForScreenshot(
      window, [&](const QImage& s) { return ContourPixels(s, view, true) > 2000; }, 60 * kScreenSecond);
  contours.save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-contours.png"));
  EXPECT_GT(ContourPixels(contours, view, true), 2000) << "no major contours on screen";
  // Four ordinary levels to each major: all contour pixels well over three times the majors'.
  EXPECT_GT(ContourPixels(contours, view), 3 * ContourPixels(contours, view, true)) << "too few ordinary contours";

  // "NB" with a pick left of every contour labels where a line from there
  // across the view crosses them: texts ten pixels high on the line's row.
  const int row = view.center().y();
  QImage begun;
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("NB"), &begun));
  ASSERT_TRUE(session.Click(window, QPoint(view.left() + 3, row)));
  // The second pick once the prompt asks for it: a click before would be lost.
  ASSERT_TRUE(WaitForChange(session, window, begun,
                            [&](const QImage& shot) { return RowsUnderView(shot, started.promptLine); },
                            30 * kScreenSecond))
      << "the first pick of NB was not taken";
  ASSERT_TRUE(session.Click(window, QPoint(view.right() - 3, row)));
  const QRect band(view.left(), row - 25, view.width(), 51);
  const QImage labelled = session.WaitForScreenshot(
      window, [&](const QImage& s) { return NewContourPixels(contours, s, band) > 600; }, 30 * kScreenSecond);
  labelled.save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-contour-labels.png"));
  EXPECT_GT(NewContourPixels(contours, labelled, band), 600) << "no label texts where the line crosses the contours";
  // Away from the line the contours are drawn as before.
  const QRect above(view.left(), view.top(), view.width(), band.top() - 40 - view.top());
  EXPECT_LT(NewContourPixels(contours, labelled, above), 100) << "labels away from the line";

}

}  // namespace tin_session
