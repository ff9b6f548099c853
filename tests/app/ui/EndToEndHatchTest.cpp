// Seed hatch and seed fill in the real program under Xvfb: a rectangle with a
// circle inside is hatched from a point between them (the circle stays open),
// a second rectangle is filled solid; the screenshot shows hatch lines around
// the circle and none in it, and the fill solid; the drawing saved through the
// file dialog holds the hatch with its island and the fill.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/FillBoundary.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <vector>

// Named: the unity build puts this file beside the other sessions.
namespace hatch_session {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kHatchRed = qRgb(255, 0, 0);   // colour 12
constexpr QRgb kFillGreen = qRgb(0, 255, 0);  // colour 10
constexpr double kDrawingWidth = 70.0;        // both rectangles, from x = 0

// The box of the white pixels inside the area.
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

// World points to screen pixels, from the white box of the drawing's
// boundaries zoomed to its extents (x from 0 to 70, y from 0 to 20).
struct ScreenMap {
  QRect box;
  [[nodiscard]] QPoint At(double x, double y) const {
    const double scale = (box.width() - 1) / kDrawingWidth;
    return {int(std::lround(box.left() + x * scale)), int(std::lround(box.bottom() - y * scale))};
  }
};

// The pixels of the colour, and all pixels, at the world points of a grid
// over the rectangle that the test keeps.
struct Count {
  int matching = 0;
  int all = 0;
};
template <class Keep>
Count CountPixels(const QImage& shot, const ScreenMap& map, double x0, double y0, double x1, double y1,
                  QRgb colour, Keep keep) {
  Count count;
  for (double y = y0; y <= y1; y += 0.05) {
    for (double x = x0; x <= x1; x += 0.05) {
      if (!keep(x, y))
        continue;
      const QPoint p = map.At(x, y);
      ++count.all;
      count.matching += shot.pixel(p) == colour ? 1 : 0;
    }
  }
  return count;
}

bool Typed(const XSession& session, const QString& text) {
  return session.Type(text) && session.Key({QStringLiteral("Return")});
}

TEST(EndToEndHatch, SeedHatchLeavesTheIslandOpenAndSeedFillIsSolid) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString drawing = files.filePath(QStringLiteral("hatch.zqd"));
  XSession session;
  // Iron hatch lines (45 degrees) a world unit apart, red; the fill green.
  const BlackViewStart started = StartOnBlackView(
      session,
      "ManualEntryMode = 1;\r\nAutoSnapMode = FALSE;\r\nHatchName = ANSI31;\r\nHatchScaleX = 8;\r\n"
      "HatchScaleY = 8;\r\nHatchColor = 12;\r\nFillColor = 10;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));

  // The rectangle 40 by 20 with a circle of radius 5 about (10, 10), and a
  // second rectangle 20 by 20 beside it.
  const std::vector<std::vector<const char*>> roads = {
      {"LI", "0,0", "40,0", "40,20", "0,20", "0,0"},
      {"C2", "10,10", "15,10"},
      {"LI", "50,0", "70,0", "70,20", "50,20", "50,0"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road[0]);
    for (const char* entry : road)
      ASSERT_TRUE(Typed(session, QString::fromLatin1(entry)));
    ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  }
  ASSERT_TRUE(Typed(session, QStringLiteral("ZA")));
  // Zoomed to: wide, and clear of the view's sides (before "ZA" the lines may
  // run off the view, which spans it too).
  const auto spans = [](const QImage& shot) {
    const QRect area = BlackViewArea(shot);
    const QRect box = WhiteBox(shot, area);
    return box.width() > area.width() * 8 / 10 && box.left() > area.left() + 4 && box.right() < area.right() - 4;
  };
  const QImage outlines = session.WaitForScreenshot(window, spans, 10 * kScreenSecond);
  ASSERT_TRUE(spans(outlines)) << "the boundaries were not zoomed to";
  const ScreenMap map{WhiteBox(outlines, BlackViewArea(outlines))};

  ASSERT_TRUE(Typed(session, QStringLiteral("IH")));
  ASSERT_TRUE(Typed(session, QStringLiteral("30,10")));
  ASSERT_TRUE(Typed(session, QStringLiteral("IF")));
  ASSERT_TRUE(Typed(session, QStringLiteral("60,10")));
  const auto outsideCircle = [](double x, double y) { return std::hypot(x - 10.0, y - 10.0) > 5.5; };
  const auto insideCircle = [](double x, double y) { return std::hypot(x - 10.0, y - 10.0) < 4.5; };
  const auto anywhere = [](double, double) { return true; };
  const auto done = [&](const QImage& shot) {
    return CountPixels(shot, map, 20, 2, 38, 18, kHatchRed, anywhere).matching > 0 &&
           CountPixels(shot, map, 52, 2, 68, 18, kFillGreen, anywhere).matching > 0;
  };
  const QImage shot = session.WaitForScreenshot(window, done, 20 * kScreenSecond);
  ASSERT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/trelvar-hatch.png")));
  ASSERT_TRUE(done(shot)) << "no hatch or no fill appeared";

  // Hatch lines all round the island, a unit apart: some pixels red, most not.
  const Count around = CountPixels(shot, map, 0.5, 0.5, 39.5, 19.5, kHatchRed, outsideCircle);
  EXPECT_GT(around.matching * 20, around.all) << "too few hatch pixels";
  EXPECT_LT(around.matching * 2, around.all) << "the hatch is not made of lines";
  const Count left = CountPixels(shot, map, 0.5, 0.5, 4.5, 19.5, kHatchRed, anywhere);
  EXPECT_GT(left.matching, 0) << "no hatch between the island and the left side";
  EXPECT_EQ(CountPixels(shot, map, 0, 0, 20, 20, kHatchRed, insideCircle).matching, 0)
      << "hatch lines inside the island";
  const Count fill = CountPixels(shot, map, 50.5, 0.5, 69.5, 19.5, kFillGreen, anywhere);
  EXPECT_EQ(fill.matching, fill.all) << "the fill is not solid";
  const Count between = CountPixels(shot, map, 41, 1, 49, 19, kFillGreen, anywhere);
  EXPECT_EQ(between.matching, 0) << "the fill leaks out of its rectangle";
  EXPECT_EQ(CountPixels(shot, map, 41, 1, 49, 19, kHatchRed, anywhere).matching, 0)
      << "the hatch leaks out of its rectangle";

  ASSERT_TRUE(SaveDrawingAs(session, window, drawing, QStringLiteral("Trelvar - hatch.zqd")));
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(drawing, content)) << qPrintable(drawing) << " does not read back";
  std::map<int, int> kinds;
  for (const auto& object : content.objects)
    ++kinds[object->GetTypeCode()];
  EXPECT_EQ(kinds, (std::map<int, int>{{EntityType::kLine, 8},
                                       {EntityType::kCircle, 1},
                                       {EntityType::kFill, 1},
                                       {EntityType::kHatch, 1}}));
  for (const auto& object : content.objects) {
    CBoundedAreaObject* area = object->AsBoundedArea();
    if (!area)
      continue;
    if (object->GetTypeCode() == EntityType::kHatch) {
      QString name;
      object->GetName(name);
      EXPECT_EQ(name, QStringLiteral("ANSI31"));
      EXPECT_EQ(area->Boundary().GetLoopCount(), 2) << "the rectangle and its island";
      EXPECT_NEAR(object->GetArea(), 800.0 - 25.0 * M_PI, 0.5);
    } else {
      EXPECT_EQ(area->Boundary().GetLoopCount(), 1);
      EXPECT_NEAR(object->GetArea(), 400.0, 1e-6);
    }
  }
}

}  // namespace hatch_session
