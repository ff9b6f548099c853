// The high-definition drag image over a fake view: what it captures and
// renders again, and where it puts the objects.
#include "display/HDDragImage.h"

#include <gtest/gtest.h>

namespace hd_drag_image_test {

const QColor kGround(10, 20, 30);
const QRgb kObject = qRgb(250, 120, 0);
const QRgb kPicture = qRgb(40, 40, 40);

// A 40 by 30 picture; one world unit is one pixel at zoom 1 and the
// centre's offset is added. The objects are one pixel, at the world origin
// unless moved.
class FakeSurface : public HDDragSurface {
public:
  double zoom = 1.0;
  CFPoint centre;
  CFPoint objectAt;
  int captures = 0;
  int renders = 0;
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
  QImage RenderObjects(QColor background, int margin) override {
    ++renders;
    QImage image(m_picture.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    image.fill(background);
    const QPoint at = ToDevice(objectAt) + QPoint(margin, margin);
    if (image.rect().contains(at))
      image.setPixel(at, kObject);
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
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(5.0, 7.0), 1);
  EXPECT_EQ(ObjectPixel(surface.shown), QPoint(5, 7));
  EXPECT_EQ(surface.shown.pixel(5, 7), kObject) << "density 1 is solid";
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(9.0, 3.0), 1);
  EXPECT_EQ(ObjectPixel(surface.shown), QPoint(9, 3));
  EXPECT_EQ(surface.captures, 1);
  EXPECT_EQ(surface.renders, 1);
  image.Erase(surface);
  EXPECT_EQ(surface.shown, surface.Original());
  EXPECT_FALSE(image.IsShown());
  // An image off the picture shows nothing of it and breaks nothing.
  image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(500.0, -300.0), 1);
  EXPECT_EQ(surface.shown, surface.Original());
}

// Objects off the picture when the drag starts show once dragged onto it, as
// far as the margin rendered around the window reaches.
TEST(HDDragImageTest, ObjectsJustOffThePictureShowWhenDraggedIn) {
  struct Case {
    const char* what;
    CFPoint object;
    CFPoint cursor;  // dragged from the world origin
    QPoint pixel;    // (-1, -1): nothing shows
  };
  const double beyond = -HDDragImage::kMargin - 10.0;
  const Case cases[] = {
      {"left of the picture", {-60.0, 5.0}, {70.0, 10.0}, {10, 15}},
      {"above the picture", {3.0, -30.0}, {0.0, 40.0}, {3, 10}},
      {"beyond the margin", {beyond, 5.0}, {-beyond + 6.0, 0.0}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSurface surface;
    surface.objectAt = c.object;
    HDDragImage image(kGround);
    image.Draw(surface, CFPoint(0.0, 0.0), c.cursor, 1);
    EXPECT_EQ(ObjectPixel(surface.shown), c.pixel);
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
    image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(1.0, 1.0), 1);
    surface.zoom = c.zoom;
    surface.centre = c.centre;
    image.Draw(surface, CFPoint(0.0, 0.0), CFPoint(2.0, 3.0), c.density);
    EXPECT_EQ(surface.captures, c.captures);
    EXPECT_EQ(surface.renders, c.renders);
    EXPECT_EQ(ObjectPixel(surface.shown), c.pixel);
    image.Erase(surface);
    EXPECT_EQ(surface.shown, surface.Original());
  }
  FakeSurface surface;
  HDDragImage image(kGround);
  image.Draw(surface, CFPoint(), CFPoint(1.0, 1.0), 1);
  image.Reset();
  image.Draw(surface, CFPoint(), CFPoint(1.0, 1.0), 1);
  EXPECT_EQ(surface.captures, 2) << "Reset drops the caches";
  EXPECT_EQ(surface.renders, 2);
}

TEST(HDDragImageTest, BlendsTheObjectsTowardTheBackgroundByDensity) {
  struct Case {
    int density;
    QRgb expected;
  };
  // Background (10, 20, 30), object (250, 120, 0): a tenth of the way per step.
  const Case cases[] = {
      {0, qRgb(250, 120, 0)},  // clamped to 1
      {1, qRgb(250, 120, 0)},  // solid
      {6, qRgb(130, 70, 15)},  // half way
      {10, qRgb(34, 30, 27)},  // nine tenths
      {99, qRgb(34, 30, 27)},  // clamped to 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    QImage objects(2, 1, QImage::Format_RGB32);
    objects.fill(kGround);
    objects.setPixel(1, 0, kObject);
    HDDragImage::Blend(objects, kGround, c.density);
    EXPECT_EQ(objects.pixel(0, 0), kGround.rgb()) << "the background stays";
    EXPECT_EQ(objects.pixel(1, 0), c.expected);
  }
  // A pixel that would blend into the background keeps its colour, or it would vanish.
  QImage near(1, 1, QImage::Format_RGB32);
  near.setPixel(0, 0, qRgb(11, 20, 30));
  HDDragImage::Blend(near, kGround, 10);
  EXPECT_EQ(near.pixel(0, 0), qRgb(11, 20, 30));
}

}  // namespace hd_drag_image_test
