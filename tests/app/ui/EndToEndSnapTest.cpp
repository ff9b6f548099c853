// Snaps in the real program under Xvfb: two crossing lines and a third one
// typed in exact coordinates; "LI" started by hovering the third line's top
// end (auto-snap shows its glyph, the click takes the end) and ended on the
// crossing by the typed intersection snap "SI". The drawing is saved through
// the file dialog and read back: both ends of the new line are exact.
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CLine.h"
#include "geometry/CFPoint.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

// Named: the unity build puts this file beside the other sessions.
namespace snap_session {

constexpr QRgb kWhite = qRgb(255, 255, 255);

// The box of the white line pixels inside the area.
QRect WhiteBox(const QImage& shot, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (shot.pixel(x, y) == kWhite)
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Red pixels near the point: the auto-snap marker of the hovered end.
int GlyphPixels(const QImage& shot, QPoint at) {
  int count = 0;
  for (int y = at.y() - 12; y <= at.y() + 12; ++y) {
    for (int x = at.x() - 12; x <= at.x() + 12; ++x) {
      if (!shot.rect().contains(x, y))
        continue;
      const QRgb p = shot.pixel(x, y);
      count += qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100;
    }
  }
  return count;
}

std::vector<CLine*> Lines(NativeFileContent& content) {
  std::vector<CLine*> lines;
  for (const auto& object : content.objects) {
    if (auto* line = dynamic_cast<CLine*>(object.get()))
      lines.push_back(line);
  }
  return lines;
}

TEST(EndToEndSnap, HoveredEndAndTypedIntersectionGiveExactEnds) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("snaps.zqd"));
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started =
      StartOnBlackView(session,
                       "ManualEntryMode = 1;\r\nAutoSnapMode = TRUE;\r\nAutoSnapEndPoint = "
                       "TRUE;\r\nAutoSnapShowSnaps = 2;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  // An X from (0,0) to (10,10) and (0,10) to (10,0), and a post at x = 20.
  const char* const typed[][2] = {{"0,0", "10,10"}, {"0,10", "10,0"}, {"20,0", "20,10"}};
  for (const auto& line : typed) {
    ASSERT_TRUE(session.Type(QStringLiteral("LI")));
    ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
    for (const char* point : line) {
      ASSERT_TRUE(session.Type(QString::fromLatin1(point)));
      ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
    }
    ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  }
  const QPoint away(view.center().x(), view.top() - 10);
  ASSERT_TRUE(session.MoveMouse(window, away));
  // The three lines as first drawn, then "ZA": the picture is taken only once
  // the zoom has moved them, or the pixels would map to the old window.
  // All three: twice as wide as high (the X alone is square).
  const auto three = [&](const QImage& shot) {
    const QRect box = WhiteBox(shot, BlackViewArea(shot));
    return box.width() > 20 && box.width() > box.height() * 3 / 2;
  };
  const QImage unzoomed = session.WaitForScreenshot(window, three, 10 * kScreenSecond);
  ASSERT_TRUE(three(unzoomed)) << "the three lines were not drawn";
  const QRect unzoomedBox = WhiteBox(unzoomed, BlackViewArea(unzoomed));
  ASSERT_TRUE(session.Type(QStringLiteral("ZA")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  // Zoomed to all, the white pixels span the drawing (x 0 to 20, y 0 to 10)
  // across nearly the whole view.
  const auto spread = [&](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect box = WhiteBox(shot, area);
    return box != unzoomedBox && box.width() > area.width() * 9 / 10 && box.width() > box.height() * 3 / 2;
  };
  const QImage drawn = session.WaitForScreenshot(window, spread, 10 * kScreenSecond);
  ASSERT_TRUE(drawn.save(output + QStringLiteral("/trelvar-snap-drawn.png")));
  ASSERT_TRUE(spread(drawn)) << "the three lines were not zoomed to";
  // The view's area from this picture: the first one may have been taken
  // before the window was painted whole.
  const QRect box = WhiteBox(drawn, BlackViewArea(drawn));
  const double scale = (box.right() - box.left()) / 20.0;
  const auto pixel = [&](double x, double y) {
    return QPoint(int(std::lround(box.left() + x * scale)), int(std::lround(box.bottom() - y * scale)));
  };

  // "LI" and the pointer resting just below the post's top end: its glyph shows.
  ASSERT_TRUE(session.Type(QStringLiteral("LI")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  const QPoint top = pixel(20, 10);
  const QPoint nearTop = top + QPoint(3, 6);
  const auto glyph = [&](const QImage& shot) { return GlyphPixels(shot, top) > 6; };
  ASSERT_TRUE(session.MoveMouse(window, nearTop - QPoint(10, 10)));
  ASSERT_TRUE(session.MoveMouse(window, nearTop));
  const QImage hovered = session.WaitForScreenshot(window, glyph, 10 * kScreenSecond);
  ASSERT_TRUE(hovered.save(output + QStringLiteral("/trelvar-snap-end-glyph.png")));
  EXPECT_TRUE(glyph(hovered)) << "no end point glyph appeared near the hovered end";
  ASSERT_TRUE(session.Click(window, nearTop));

  // "SI" and, once it asks for the crossing, a click a few pixels off it.
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("SI")));
  const QPoint crossing = pixel(5, 5) + QPoint(4, -3);
  ASSERT_TRUE(session.MoveMouse(window, crossing));
  ASSERT_TRUE(session.Click(window, crossing));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(session.MoveMouse(window, away));
  const auto fourth = [&](const QImage& shot) {
    const QPoint middle = (pixel(20, 10) + pixel(5, 5)) / 2;
    return LineNear(shot, middle);
  };
  const QImage ended = session.WaitForScreenshot(window, fourth, 10 * kScreenSecond);
  ASSERT_TRUE(ended.save(output + QStringLiteral("/trelvar-snap-line.png")));
  EXPECT_TRUE(fourth(ended)) << "the snapped line is not on screen";

  // "DS" and the save dialog; the file holds the fourth line's exact ends.
  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - snaps.zqd")));
  NativeFileContent content;
  ASSERT_TRUE(bool(ReadNativeFile(drawing, content)));
  const std::vector<CLine*> lines = Lines(content);
  ASSERT_EQ(lines.size(), 4u);
  CFPoint start = lines[3]->Vertex(0);
  CFPoint end = lines[3]->Vertex(1);
  EXPECT_EQ(start.x, 20.0);
  EXPECT_EQ(start.y, 10.0);
  EXPECT_NEAR(end.x, 5.0, 1e-12);
  EXPECT_NEAR(end.y, 5.0, 1e-12);
}

}  // namespace snap_session
