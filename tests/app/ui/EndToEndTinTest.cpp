// A surface built in the real program under Xvfb: a drawing of 1,000 survey points
// with elevations opened, "TI", a window around all of them, Enter and OK in the
// Surface Settings dialog; the green faces on screen (a screenshot in test-output).
#include "support/ProgramHarness.h"
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include "app/CVantroDoc.h"
#include "entities/CPointObject.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <random>

// Named: the unity build puts this file beside the other sessions.
namespace tin_session {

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

TEST(EndToEndTin, SurfaceFromAThousandPoints) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString points = files.filePath(QStringLiteral("points.zqd"));
  {
    ProgramHarness harness;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 12000.0);
    for (int i = 0; i < 1000; ++i) {
      const double x = u(rng), y = u(rng);
      harness.Objects().Add(std::make_unique<CPointObject>(x, y, 1200.0 + 60.0 * std::sin(x / 2000.0) + y / 100.0,
                                                           0, 0, 0));
    }
    ASSERT_TRUE(harness.Document().SaveNativeDrawing(points, false, CVantroDoc::kOwnVersion).ok);
  }
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session, "GridDisplay = FALSE;\r\nBackgroundColor = 0;\r\nHideOriginPt = TRUE;\r\nAutoSnapMode = FALSE;\r\n",
      [](const QImage& shot) { return BlackViewArea(shot).height() > 300; },
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n", {points});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect view = BlackViewArea(started.first);
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(session.Click(window, view.center()));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  const auto typeEnter = [&](const QString& text) {
    const bool typed = session.Type(text) && session.Key({QStringLiteral("Return")});
    QThread::msleep(400);
    return typed;
  };
  ASSERT_TRUE(typeEnter(QStringLiteral("ZA")));
  ASSERT_TRUE(typeEnter(QStringLiteral("TI")));
  // A window from the view's top left to its bottom right takes every point.
  ASSERT_TRUE(session.Click(window, view.topLeft() + QPoint(3, 3)));
  QThread::msleep(300);
  ASSERT_TRUE(session.Click(window, view.bottomRight() - QPoint(3, 3)));
  QThread::msleep(300);
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString settings = session.WaitForWindow(QStringLiteral("^Surface Settings$"), 10 * kScreenSecond);
  ASSERT_FALSE(settings.isEmpty()) << "the Surface Settings dialog did not open";
  ASSERT_TRUE(session.Focus(settings));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Focus(window));
  const QImage shot = session.WaitForScreenshot(
      window, [](const QImage& s) { return GreenPixels(s) > 20000; }, 30 * kScreenSecond);
  shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-tin-surface.png"));
  EXPECT_GT(GreenPixels(shot), 20000) << "no surface faces on screen";
}

}  // namespace tin_session
