// The magnifier lens over a fake view: where it lies, what it enlarges, its
// outline, and that the release gives the picture back unchanged.
#include "display/CMagnifier.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace magnifier_test {

class FakeView : public MagnifierSurface {
public:
  explicit FakeView(QSize size) : picture(size, QImage::Format_RGB32) {
    // A picture where every pixel tells where it is.
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
  }
  QImage CapturePicture() override {
    ++captures;
    return picture;
  }
  void ShowPicture(const QImage& shown) override { picture = shown; }
  void CaptureMouse(bool on) override { captured = on; }

  QImage picture;
  int captures = 0;
  bool captured = false;
};

class CMagnifierTest : public ::testing::Test {
protected:
  QTemporaryDir m_dir;
  tv::Registry m_store{m_dir.filePath(QStringLiteral("Registry.txt"))};
  tv::RegistryScope m_scope{m_store};
};

TEST_F(CMagnifierTest, RegistryValuesAndTheirDefaults) {
  CMagnifier lens;
  EXPECT_EQ(lens.GetLensSize(), 300);
  lens.Init();
  EXPECT_EQ(lens.GetLensSize(), 400);
  EXPECT_EQ(lens.GetMagnification(), 3);
  EXPECT_TRUE(lens.HasOutline());
  WriteRegKeyInt(QStringLiteral("MG_Size"), 200);
  WriteRegKeyInt(QStringLiteral("MG_Magnification"), 4);
  WriteRegKeyInt(QStringLiteral("MG_Round"), 0);
  lens.Init();
  EXPECT_EQ(lens.GetLensSize(), 200);
  EXPECT_EQ(lens.GetMagnification(), 4);
  EXPECT_FALSE(lens.HasOutline());
  // A zero factor would divide by zero; a lens of no size shows nothing.
  WriteRegKeyInt(QStringLiteral("MG_Size"), 0);
  WriteRegKeyInt(QStringLiteral("MG_Magnification"), 0);
  lens.Init();
  EXPECT_EQ(lens.GetLensSize(), 400);
  EXPECT_EQ(lens.GetMagnification(), 3);
}

TEST_F(CMagnifierTest, LensAndSourceRectangles) {
  CMagnifier lens;
  lens.Init();
  const QSize client(1000, 700);
  const struct {
    const char* name;
    int x, y;
    QRect lens, destination, source;
  } cases[] = {
      {"middle", 500, 300, QRect(QPoint(300, 100), QPoint(699, 499)), QRect(QPoint(300, 100), QPoint(699, 499)),
       QRect(434, 234, 133, 133)},
      // 100 from the right and bottom edges: cut there, the source shrinks.
      {"right and bottom edge", 900, 600, QRect(QPoint(700, 400), QPoint(1099, 799)),
       QRect(QPoint(700, 400), QPoint(999, 699)), QRect(834, 534, 100, 100)},
      {"left and top edge", 50, 20, QRect(QPoint(-150, -180), QPoint(249, 219)),
       QRect(QPoint(-150, -180), QPoint(249, 219)), QRect(-16, -46, 133, 133)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect r = lens.LensRect(c.x, c.y);
    EXPECT_EQ(r, c.lens);
    const QRect d = lens.DestinationRect(r, client);
    EXPECT_EQ(d, c.destination);
    EXPECT_EQ(lens.SourceRect(c.x, c.y, d), c.source);
  }
}

TEST_F(CMagnifierTest, PressShowsTheEnlargedCopyAndReleaseRestoresIt) {
  WriteRegKeyInt(QStringLiteral("MG_Size"), 60);
  CMagnifier lens;
  lens.Init();
  FakeView view(QSize(200, 150));
  const QImage original = view.picture;
  lens.Activate(&view, view.picture.size());
  lens.OnLButtonDown(100, 70);
  EXPECT_TRUE(lens.IsDragging());
  EXPECT_TRUE(view.captured);
  EXPECT_EQ(view.captures, 1);
  // Lens (70, 40)-(129, 99); it shows the 20 x 20 pixels from (90, 60).
  const QImage& shown = view.picture;
  EXPECT_EQ(shown.pixel(70, 40), qRgb(0, 0, 0));            // black outline
  EXPECT_EQ(shown.pixel(72, 50), qRgb(255, 255, 255));      // white outline
  EXPECT_EQ(shown.pixel(69, 40), original.pixel(69, 40));   // outside: untouched
  EXPECT_EQ(shown.pixel(130, 99), original.pixel(130, 99));
  // Inside, the pixel (x, y) of the lens shows the source pixel
  // 90 + (x - 70) / 3, 60 + (y - 40) / 3, give or take the smoothing.
  for (const QPoint p : {QPoint(85, 55), QPoint(100, 70), QPoint(115, 88)}) {
    const int sx = 90 + (p.x() - 70) / 3;
    const int sy = 60 + (p.y() - 40) / 3;
    EXPECT_NEAR(qRed(shown.pixel(p)), sx, 1.5) << p.x() << ", " << p.y();
    EXPECT_NEAR(qGreen(shown.pixel(p)), sy, 1.5) << p.x() << ", " << p.y();
  }
  // Moving it: the uncovered part comes back from the copy.
  lens.MoveLens(140, 100, false);
  EXPECT_EQ(view.picture.pixel(75, 45), original.pixel(75, 45));
  EXPECT_EQ(view.picture.pixel(110, 70), qRgb(0, 0, 0));  // the new lens's corner
  lens.OnLButtonUp(140, 100);
  EXPECT_FALSE(lens.IsDragging());
  EXPECT_FALSE(view.captured);
  EXPECT_EQ(view.picture, original);
}

TEST_F(CMagnifierTest, LensAtTheEdgesAndWithoutOutline) {
  WriteRegKeyInt(QStringLiteral("MG_Size"), 60);
  WriteRegKeyInt(QStringLiteral("MG_Round"), 0);
  CMagnifier lens;
  lens.Init();
  FakeView view(QSize(200, 150));
  const QImage original = view.picture;
  lens.Activate(&view, view.picture.size());
  for (const QPoint p : {QPoint(0, 0), QPoint(199, 149), QPoint(-5, 300)}) {
    lens.OnLButtonDown(p.x(), p.y());
    EXPECT_EQ(view.picture.size(), original.size());
    lens.OnLButtonUp(p.x(), p.y());
    EXPECT_EQ(view.picture, original);
  }
  lens.OnLButtonDown(100, 70);
  EXPECT_NE(view.picture.pixel(70, 40), qRgb(0, 0, 0));  // no outline
  lens.Deactivate();
  EXPECT_FALSE(view.captured);
  // A release after the mode ended shows nothing again.
  const QImage lensed = view.picture;
  lens.OnLButtonUp(100, 70);
  EXPECT_EQ(view.picture, lensed);
}

}  // namespace magnifier_test
