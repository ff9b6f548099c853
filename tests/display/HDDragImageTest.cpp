// The high-definition drag image over a fake view: what it captures and
// renders again, and where it puts the objects.
#include "display/HDDragImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace hd_drag_image_test {

const QColor kGround(10, 20, 30);
const QRgb kObject = qRgb(250, 120, 0);
const QRgb kPicture = qRgb(40, 40, 40);

// A 40 by 30 picture; one world unit is one pixel at zoom 1 and the
// centre's offset is added. The objects are one pixel each, one at the world
// origin unless moved.
class FakeSurface : public HDDragSurface {
public:
  double zoom = 1.0;
  CFPoint centre;
  std::vector<CFPoint> objects{CFPoint()};
  QRect renderedArea;
  int captures = 0;
  int renders = 0;
  double timeLimit = -1.0;
  QImage shown;

  FakeSurface() : m_picture(40, 30, QImage::Format_RGB32) { m_picture.fill(kPicture); }

  double ZoomScale() const override { return zoom; }
  CFPoint ViewCentre() const override { return centre; }
  QPoint ToDevice(const CFPoint& point) const override {
    return {int(point.x * zoom + centre.x), int(point.y * zoom + centre.y)};
  }
  QImage CapturePicture() override {
    ++captures;
    return shown.isNull() ? m_picture : shown;
  }
  void ShowPicture(const QImage& picture) override { shown = picture; }
  QRect ObjectsBox() const override {
    QRect box;
    for (const CFPoint& object : objects)
      box |= QRect(ToDevice(object), QSize(1, 1));
    return box;
  }
  QImage RenderObjects(QColor background, const QRect& area, double timeLimitSeconds) override {
    ++renders;
    timeLimit = timeLimitSeconds;
    renderedArea = area;
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(background);
    for (const CFPoint& object : objects) {
      const QPoint at = ToDevice(object) - area.topLeft();
      if (image.rect().contains(at))
        image.setPixel(at, kObject);
    }
    return image;
  }

  const QImage& Original() const { return m_picture; }

private:
  QImage m_picture;
};

// The one pixel of the shown picture that is not the captured picture's.
QPoint ObjectPixel(const QImage& shown) {
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != kPicture)
        return {x, y};
  return {-1, -1};
}

TEST(HDDragImageTest, ShiftsTheObjectsByTheDeviceOffsetAndErasesToThePicture) {
  FakeSurface surface;
  HDDragImage image(kGround);
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(5.0, 7.0), 1, 2.5);
  EXPECT_EQ(ObjectPixel(surface.shown), QPoint(5, 7));
  EXPECT_EQ(surface.shown.pixel(5, 7), kObject) << "density 1 is opaque";
  EXPECT_EQ(surface.timeLimit, 2.5) << "the objects are drawn within the time limit";
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(9.0, 3.0), 1, 1.0);
  EXPECT_EQ(ObjectPixel(surface.shown), QPoint(9, 3));
  EXPECT_EQ(surface.captures, 1);
  EXPECT_EQ(surface.renders, 1);
  image.Erase(surface);
  EXPECT_EQ(surface.shown, surface.Original());
  EXPECT_FALSE(image.IsShown());
  // An image off the picture shows nothing of it and breaks nothing.
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(500.0, -300.0), 1, 1.0);
  EXPECT_EQ(surface.shown, surface.Original());
}

// Objects off the picture when the drag starts show once dragged onto it:
// all of them while their box lies within three times the window about its
// centre (the image covers just the box), else only what lies within twice
// the window.
TEST(HDDragImageTest, ObjectsOffThePictureShowWhenDraggedInAsFarAsTheImageReaches) {
  struct Case {
    const char* what;
    std::vector<CFPoint> objects;
    CFPoint cursor;  // dragged from the world origin
    QRect area;      // of the objects' image, in window pixels
    std::vector<QPoint> pixels;
  };
  const Case cases[] = {
      {"left of the picture", {{-30.0, 5.0}}, {40.0, 10.0}, {-33, 2, 7, 7}, {{10, 15}}},
      {"above the picture", {{3.0, -25.0}}, {0.0, 40.0}, {0, -28, 7, 7}, {{3, 15}}},
      {"beyond three windows: twice the window, the far object cut off",
       {{-45.0, 5.0}, {5.0, 5.0}},
       {30.0, 0.0},
       {-20, -15, 80, 60},
       {{35, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSurface surface;
    surface.objects = c.objects;
    HDDragImage image(kGround);
    image.Draw(surface, CFPoint(0.0, 0.0), c.cursor, 1, 1.0);
    EXPECT_EQ(surface.renderedArea, c.area);
    std::vector<QPoint> shown;
    for (int y = 0; y < surface.shown.height(); ++y)
      for (int x = 0; x < surface.shown.width(); ++x)
        if (surface.shown.pixel(x, y) != kPicture)
          shown.emplace_back(x, y);
    EXPECT_EQ(shown, c.pixels);
  }
}

TEST(HDDragImageTest, CapturesAndRendersAgainOnlyWhenTheViewChanges) {
  struct Case {
    const char* what;
    double zoom;
    CFPoint centre;
    int density;
    int captures;
    int renders;
    QPoint pixel;  // of the object dragged from (0, 0) to (2, 3)
  };
  const Case cases[] = {
      {"same view", 1.0, {}, 1, 1, 1, {2, 3}},
      {"zoom within tolerance", 1.000001, {}, 1, 1, 1, {2, 3}},
      {"zoom", 2.0, {}, 1, 2, 2, {4, 6}},
      {"pan: the objects move with the view", 1.0, {4.0, 1.0}, 1, 2, 1, {6, 4}},
      {"density", 1.0, {}, 5, 1, 2, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSurface surface;
    HDDragImage image(kGround);
    // Still shown: the next Draw takes it off before it captures anew.
    image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(1.0, 1.0), 1, 1.0);
    surface.zoom = c.zoom;
    surface.centre = c.centre;
    image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(2.0, 3.0), c.density, 1.0);
    EXPECT_EQ(surface.captures, c.captures);
    EXPECT_EQ(surface.renders, c.renders);
    EXPECT_EQ(ObjectPixel(surface.shown), c.pixel);
    image.Erase(surface);
    EXPECT_EQ(surface.shown, surface.Original());
  }
  FakeSurface surface;
  HDDragImage image(kGround);
  image.Draw(surface, CFPoint(), CFPoint(1.0, 1.0), 1, 1.0);
  image.Reset();
  image.Draw(surface, CFPoint(), CFPoint(1.0, 1.0), 1, 1.0);
  EXPECT_EQ(surface.captures, 2) << "Reset drops the caches";
  EXPECT_EQ(surface.renders, 2);
}

TEST(HDDragImageTest, DensityGivesAFixedOpacity) {
  // Below 1 and above 10 clamp; 10 stays faintly visible.
  const int expected[] = {255, 255, 204, 178, 153, 127, 102, 76, 50, 25, 20, 20};
  for (int density = 0; density <= 11; ++density) {
    SCOPED_TRACE(density);
    EXPECT_EQ(HDDragImage::DensityAlpha(density), expected[density]);
  }
  QImage objects(3, 1, QImage::Format_RGB32);
  objects.setPixel(0, 0, kGround.rgb());
  objects.setPixel(1, 0, kObject);
  objects.setPixel(2, 0, qRgb(11, 20, 30));
  const QImage rgba = HDDragImage::ToRGBA(objects, kGround, 6);
  EXPECT_EQ(qAlpha(rgba.pixel(0, 0)), 0) << "exactly the background: transparent";
  EXPECT_EQ(rgba.pixel(1, 0), qRgba(250, 120, 0, 102));
  EXPECT_EQ(rgba.pixel(2, 0), qRgba(11, 20, 30, 102)) << "near the background still shows";
}

// The objects are laid over the captured picture, whatever the background
// colour: picture (40, 40, 40), object (250, 120, 0).
TEST(HDDragImageTest, ObjectsAreBlendedOverThePictureByTheirOpacity) {
  struct Case {
    int density;
    QRgb expected;
  };
  const Case cases[] = {
      {1, qRgb(250, 120, 0)},
      {6, qRgb(124, 72, 24)},
      {10, qRgb(56, 46, 37)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    FakeSurface surface;
    HDDragImage image(kGround);
    image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(5.0, 7.0), c.density, 1.0);
    EXPECT_EQ(surface.shown.pixel(5, 7), c.expected);
    EXPECT_EQ(surface.shown.pixel(6, 7), kPicture) << "the background of the objects leaves the picture";
  }
}

}  // namespace hd_drag_image_test
