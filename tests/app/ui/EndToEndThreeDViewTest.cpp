// The 3D view of the real program under Xvfb (Mesa's llvmpipe): a terrain of
// 3D faces and a text above it opened from DXF, the "3D" tab showing it
// shaded from the top with the text's strokes,
// Ctrl with the wheel turning it to the south-east view, a drag turning it
// further, a tiny window dragged without harm, and "H3" with Enter saving the
// view as the first numbered snapshot; screenshots of each step.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>

namespace three_d_view_session {

// A 12 x 12 cell hill of triangles as 3DFACE entities, in green, and a blue
// text 130 up (above the hill's top at 120) over its south-west quarter.
QByteArray TerrainDxf() {
  QByteArray out = "0\nSECTION\n2\nENTITIES\n";
  const auto z = [](int i, int j) {
    const double x = i * 10.0 - 60.0;
    const double y = j * 10.0 - 60.0;
    return 100.0 + 20.0 * std::exp(-(x * x + y * y) / 1500.0);
  };
  const auto face = [&](std::array<std::array<int, 2>, 3> corners) {
    out += "0\n3DFACE\n8\nTERRAIN\n62\n3\n";
    for (int k = 0; k < 4; ++k) {
      const auto& c = corners[size_t(k % 3)];
      out += QByteArray::number(10 + k) + '\n' + QByteArray::number(5000 + c[0] * 10.0) + '\n';
      out += QByteArray::number(20 + k) + '\n' + QByteArray::number(8000 + c[1] * 10.0) + '\n';
      out += QByteArray::number(30 + k) + '\n' + QByteArray::number(z(c[0], c[1]), 'f', 3) + '\n';
    }
  };
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      face({{{i, j}, {i + 1, j}, {i + 1, j + 1}}});
      face({{{i, j}, {i + 1, j + 1}, {i, j + 1}}});
    }
  }
  out += "0\nTEXT\n8\nLABELS\n62\n5\n10\n5010\n20\n8020\n30\n130\n40\n12\n1\nHILL\n";
  return out + "0\nENDSEC\n0\nEOF\n";
}

// Shaded terrain: green well above red and blue.
bool IsTerrainPixel(QRgb p) {
  return qGreen(p) > 80 && qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
}

// The text's blue.
bool IsTextPixel(QRgb p) {
  return qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80;
}

int TextPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += IsTextPixel(shot.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

int TerrainPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2) {
    for (int x = area.left(); x <= area.right(); x += 2)
      count += IsTerrainPixel(shot.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// Saved under the name, for the record.
void Keep(const QImage& shot, const QString& name) {
  shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-3dview-%1.png").arg(name));
}

TEST(EndToEndThreeDView, TerrainTurnedDraggedAndSnapshotted) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString dxf = files.filePath(QStringLiteral("hill.dxf"));
  {
    QFile file(dxf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TerrainDxf());
  }
  XSession session;
  const BlackViewStart started = StartOnBlackView(
      session, "WarningShowDWGReport = FALSE;\r\n",
      "\n[Software\\Trelvar Application\\ZNW11\\Environment\\Tessaline\\Show Commands]\n@=\"1\"\n", {dxf});
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  QImage plan;
  ASSERT_TRUE(UntilIdle(
      session, started,
      [&] { return session.Type(QStringLiteral("ZA")) && session.Key({QStringLiteral("Return")}); }, &plan));
  Keep(plan, QStringLiteral("plan"));
  const QRect view = started.view;
  const int planPixels = TerrainPixels(plan, view);

  // Showing the OpenGL view makes the main window anew: the window is looked
  // for again until one shows the shaded terrain, the same window and picture
  // twice in a row (a first frame may come before the window's last size).
  // The plan holds enough green to pass for terrain, and a busy machine may
  // show it twice before the command runs: the picture must differ from it.
  ASSERT_TRUE(session.Type(QStringLiteral("3D")) && session.Key({QStringLiteral("Return")}));
  QString window;
  QImage top;
  QString previousWindow;
  QImage previousShot;
  XSession::PollUntil(
      [&] {
        window = session.WaitForWindow(QStringLiteral("^Trelvar - "), kScreenSecond);
        top = window.isEmpty() ? QImage() : session.Screenshot(window);
        const bool settled = !top.isNull() && window == previousWindow && top == previousShot &&
                             top.copy(view) != plan.copy(view) && TerrainPixels(top, view) > 2000;
        previousWindow = window;
        previousShot = top;
        return settled;
      },
      20 * kScreenSecond);
  ASSERT_FALSE(window.isEmpty());
  ASSERT_FALSE(top.isNull());
  Keep(top, QStringLiteral("top"));
  ASSERT_GT(TerrainPixels(top, view), 2000) << "the 3D tab shows the shaded terrain";
  EXPECT_GT(TerrainPixels(top, view), 5 * planPixels) << "faces, not only the plan's edges";
  // The top view of a square terrain fills the view's height about its centre.
  EXPECT_GT(TerrainPixels(top, QRect(view.center().x() - 10, view.top() + 2, 20, 12)), 20);
  EXPECT_EQ(TerrainPixels(top, QRect(view.left() + 2, view.center().y() - 5, 12, 10)), 0);
  // The text lies in the south-west quarter of the terrain, drawn as its strokes.
  const QRect southWest(view.left(), view.center().y(), view.width() / 2, view.height() / 2);
  EXPECT_GT(TextPixels(top, southWest), 30) << "the text's strokes";
  EXPECT_EQ(TextPixels(top, QRect(view.left(), view.top(), view.width(), view.height() / 2)), 0);

  // Ctrl with the wheel, seven notches up from the top view: the south-east
  // view. Each notch names its view on the prompt rows: the next notch once
  // the name changed, so that the last picture is the south-east view.
  ASSERT_TRUE(session.MoveMouse(window, view.center()));
  const auto rows = [&](const QImage& shot) { return RowsUnderView(shot, started.promptLine); };
  QImage southEast = session.Screenshot(window);
  for (int notch = 0; notch < 7; ++notch) {
    ASSERT_TRUE(session.XDo({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
                             QStringLiteral("4"), QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    ASSERT_TRUE(WaitForChange(session, window, southEast, rows, 10 * kScreenSecond, &southEast))
        << "notch " << notch << " named no view";
  }
  southEast = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return shot.copy(view) != top.copy(view); }, 10 * kScreenSecond);
  Keep(southEast, QStringLiteral("southeast"));
  EXPECT_NE(southEast.copy(view), top.copy(view)) << "the wheel turned the view";
  EXPECT_GT(TerrainPixels(southEast, view), 1000);

  // A drag to the right turns the view: X delivers the moves in order.
  const QPoint from = view.center();
  ASSERT_TRUE(session.XDo({QStringLiteral("mousedown"), QStringLiteral("1")}));
  for (int dx = 10; dx <= 200; dx += 10)
    ASSERT_TRUE(session.MoveMouse(window, from + QPoint(dx, 1)));
  ASSERT_TRUE(session.XDo({QStringLiteral("mouseup"), QStringLiteral("1")}));
  const QImage turned = session.WaitForScreenshot(
      window, [&](const QImage& shot) { return shot.copy(view) != southEast.copy(view); }, 10 * kScreenSecond);
  Keep(turned, QStringLiteral("turned"));
  EXPECT_NE(turned.copy(view), southEast.copy(view)) << "the drag turned the view";

  // "H3", Enter: the whole view as the first snapshot of the drawing, written
  // whole under its name (through a temporary file).
  ASSERT_TRUE(session.Type(QStringLiteral("H3")) && session.Key({QStringLiteral("Return")}));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QString snapshot = session.HomePath(QStringLiteral("data/trelvar/Snapshots/hill_00.jpg"));
  ASSERT_TRUE(XSession::PollUntil([&] { return QFileInfo::exists(snapshot); }, 10 * kScreenSecond))
      << snapshot.toStdString();
  QImage saved(snapshot);
  ASSERT_FALSE(saved.isNull());
  // The view's client area (the screenshot's black area is found to a few pixels).
  EXPECT_NEAR(saved.width(), view.width(), 6);
  EXPECT_NEAR(saved.height(), view.height(), 6);
  EXPECT_GT(TerrainPixels(saved, saved.rect()), 1000);
  Keep(session.Screenshot(window), QStringLiteral("snapshot"));
}

}  // namespace three_d_view_session
