// Placement tests against a given virtual screen, and resource bitmaps drawn
// with a transparent colour.
#include "util/ScreenMetrics.h"

#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <utility>

namespace {

// Checks the off-screen rule against a table of placements, then draws a two-pixel bitmap, served
// by a loader the test installs, and compares the target pixel by pixel.
TEST(ScreenMetricsTest, PlacementOffScreen) {
  const QSize screen(1200, 900);
  struct Case {
    int x, y, width, height;
    bool offScreen;
  };
  // At x 1000 a width of 400 has its middle at 1200 and passes, while 500 has it at 1250 and
  // fails. A y equal to the height still passes.
  const Case cases[] = {
      {0, 0, 8, 100, true},       {0, 0, 9, 100, false},    {1000, 0, 500, 100, true},
      {1000, 0, 400, 100, false}, {0, 901, 100, 100, true}, {0, 900, 100, 100, false},
      {0, 0, -1, 100, true},      {0, 0, 100, -1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlacementOffScreen(c.x, c.y, c.width, c.height, screen), c.offScreen)
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  // On the test's own screen the size rules hold whatever its extent.
  EXPECT_TRUE(IsPlacementOffScreen(0, 0, 8, 100));
  EXPECT_FALSE(IsPlacementOffScreen(0, 0, 9, 100));
  EXPECT_EQ(ScaleForLargeFonts(10), IsLargeFonts() ? 15 : 10);
}

TEST(ScreenMetricsTest, TransparentBitmapLeavesItsTransparentPixels) {
  QImage bitmap(2, 1, QImage::Format_RGB32);
  bitmap.setPixel(0, 0, qRgb(255, 0, 255));  // the transparent magenta
  bitmap.setPixel(1, 0, qRgb(0, 0, 255));
  // The loader refers to the local bitmap, so the previous one must be put back before the test
  // ends.
  BitmapResourceFn previous =
      SetBitmapResourceLoader([&bitmap](int id) { return id == 500 ? bitmap : QImage(); });

  int width = -1;
  int height = -1;
  GetBitmapResourceSize(500, width, height);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  GetBitmapResourceSize(501, width, height);
  // Both held the first bitmap's size, so the zeros are really written.
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);

  QImage target(4, 2, QImage::Format_RGB32);
  target.fill(qRgb(10, 20, 30));
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&target);
    EXPECT_TRUE(DrawTransparentBitmap(painter, 1, 1, 500, 0x00FF00FF));
    EXPECT_FALSE(DrawTransparentBitmap(painter, 0, 0, 501, 0x00FF00FF));
  }
  EXPECT_EQ(target.pixel(1, 1), qRgb(10, 20, 30));
  EXPECT_EQ(target.pixel(2, 1), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(0, 0), qRgb(10, 20, 30));
  SetBitmapResourceLoader(std::move(previous));
}

}  // namespace
