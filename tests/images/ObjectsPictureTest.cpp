// The picture other programs paste: the objects dark on white paper, fitted
// with their proportions; objects on hidden layers and erased ones left out.
#include "images/ObjectsPicture.h"

#include "entities/CLayerTable.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

namespace objects_picture_test {

int DarkPixels(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
  return dark;
}

TEST(ObjectsPicture, ObjectsDrawDarkOnWhiteAndHiddenOnesStayOut) {
  CLine drawn(CFPoint(0, 0), CFPoint(10, 5), 1, 0, 0, 0);
  CLine hidden(CFPoint(0, 5), CFPoint(10, 0), 2, 0, 0, 0);
  CDrawObjectPtrArray objects;
  objects.Add(&drawn);
  objects.Add(&hidden);
  const QSize size = PictureSizeForInches(3.2, 2.4, 100.0);
  ASSERT_EQ(size, QSize(320, 240));
  const QImage both = RenderObjectsPicture(objects, size, nullptr);
  ASSERT_EQ(both.size(), size);
  EXPECT_EQ(both.pixel(2, 2), qRgb(255, 255, 255));
  const int bothDark = DarkPixels(both);
  EXPECT_GT(bothDark, 300);

  CLayerTable layers;
  layers.SetDisplayed(2, false);
  const int oneDark = DarkPixels(RenderObjectsPicture(objects, size, &layers));
  EXPECT_GT(oneDark, 150);
  EXPECT_LT(oneDark, bothDark * 3 / 4);
  hidden.SetEraseLevel(1);
  EXPECT_EQ(DarkPixels(RenderObjectsPicture(objects, size, nullptr)), oneDark);
  // Nothing to draw, or no room: no picture.
  EXPECT_TRUE(RenderObjectsPicture({}, size, nullptr).isNull());
  EXPECT_TRUE(RenderObjectsPicture(objects, QSize(0, 10), nullptr).isNull());
  EXPECT_EQ(PictureSizeForInches(-1.0, 2.0, 100.0), QSize(0, 200));
}

}  // namespace objects_picture_test
