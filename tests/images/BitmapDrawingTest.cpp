// How an image entity paints: its quarters in their places (y up in the
// world, rows down in the picture), half of it panned out of the window, the
// fade towards the background and the highlight, a turned picture's corners
// in the background colour, the drag image as the outline only, the reduced
// level a zoomed-out view draws from, and an OLE object's frame with its note.
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"

#include "config/CConfiguration.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectContext.h"
#include "images/ImageTestFiles.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace bitmap_drawing_test {

using namespace image_test_files;

constexpr QRgb kRed = qRgb(220, 30, 30);
constexpr QRgb kGreen = qRgb(30, 200, 40);
constexpr QRgb kBlue = qRgb(40, 50, 210);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBackground = qRgb(0, 0, 0);

// Colours within a few steps: smooth resampling blurs the edges only.
bool Near(QRgb a, QRgb b, int steps = 6) {
  return std::abs(qRed(a) - qRed(b)) <= steps && std::abs(qGreen(a) - qGreen(b)) <= steps &&
         std::abs(qBlue(a) - qBlue(b)) <= steps;
}

// The window: world 0..200 by 0..100 on 200 x 100 pixels, black background.
class BitmapDrawing : public ::testing::Test {
protected:
  BitmapDrawing() {
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 200, 100});
    m_view.SetWorldRect(CFRect(0, 0, 200, 100));
    m_config.BackgroundColor = RGB(0, 0, 0);
    m_config.DisableImage = 0;
  }
  ~BitmapDrawing() override {
    m_config.BackgroundColor = m_background;
    m_config.DisableImage = m_disable;
  }
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

  // An image of the pattern (w x h pixels) at the corner with the size.
  std::unique_ptr<CBitmapObject> Placed(int w, int h, const CFPoint& corner, const CFPoint& size) {
    const QString path = m_folder.filePath(QStringLiteral("p%1x%2.png").arg(w).arg(h));
    EXPECT_TRUE(WriteFile(path, Encoded(Pattern(w, h), "png")));
    return std::make_unique<CBitmapObject>(corner, size, 0, path);
  }

  QImage Paint(CDrawObject& object, int rop = R2_COPYPEN) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(kBackground);
    PainterDeviceContext output(image);
    output.SetROP2(rop);
    CWorldDC dc(output, m_view);
    object.DrawIt(&dc, CFTransform(), 0, 0);
    return image;
  }

  CViewWorld m_view;
  CConfiguration& m_config = *GetConfiguration();
  COLORREF m_background = m_config.BackgroundColor;
  int m_disable = m_config.DisableImage;
  QTemporaryDir m_folder;
};

TEST_F(BitmapDrawing, QuartersLandWhereThePictureShowsThem) {
  // 80 x 40 pixels on world (10, 10)-(90, 50): rows 50..90 of the device.
  auto image = Placed(80, 40, CFPoint(10, 10), CFPoint(80, 40));
  const QImage shown = Paint(*image);
  EXPECT_TRUE(Near(shown.pixel(25, 60), kRed));     // upper left
  EXPECT_TRUE(Near(shown.pixel(75, 60), kGreen));   // upper right
  EXPECT_TRUE(Near(shown.pixel(25, 85), kBlue));    // lower left
  EXPECT_TRUE(Near(shown.pixel(75, 85), kWhite));   // lower right
  EXPECT_EQ(shown.pixel(5, 60), kBackground);
  EXPECT_EQ(shown.pixel(95, 60), kBackground);
  EXPECT_EQ(shown.pixel(50, 45), kBackground);
}

TEST_F(BitmapDrawing, APicturePannedHalfOutShowsItsVisibleHalf) {
  // Its right half lies past the window's right edge.
  auto image = Placed(80, 40, CFPoint(160, 10), CFPoint(80, 40));
  const QImage shown = Paint(*image);
  EXPECT_TRUE(Near(shown.pixel(175, 60), kRed));
  EXPECT_TRUE(Near(shown.pixel(175, 85), kBlue));
  EXPECT_TRUE(Near(shown.pixel(198, 60), kRed, 40));
}

TEST_F(BitmapDrawing, FadeAndHighlightBlendOverThePicture) {
  auto image = Placed(80, 40, CFPoint(10, 10), CFPoint(80, 40));
  image->SetFade(0.5);
  QImage shown = Paint(*image);
  // Half-way to the black background.
  EXPECT_TRUE(Near(shown.pixel(75, 85), qRgb(128, 128, 128), 3));
  EXPECT_TRUE(Near(shown.pixel(25, 60), qRgb(110, 15, 15), 3));
  image->SetFade(0.0);
  m_config.HighlightColor = RGB(255, 255, 0);
  image->SetDrawHighlightB(true);
  shown = Paint(*image);
  EXPECT_TRUE(Near(shown.pixel(25, 85), qRgb(148, 153, 105), 3));
}

TEST_F(BitmapDrawing, ATurnedPictureLeavesItsBoxCornersInTheBackground) {
  m_config.BackgroundColor = RGB(0, 0, 255);
  auto image = Placed(40, 40, CFPoint(100, 10), CFPoint(40, 40));
  image->SetAngle(std::numbers::pi / 4.0);
  const QImage shown = Paint(*image);
  // The corners lie at (100, 10), (128.3, 38.3), (100, 66.6) and (71.7, 38.3):
  // the box's lower left corner is background, outside the box stays as it was.
  EXPECT_EQ(shown.pixel(74, 88), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(65, 88), kBackground);
  // The picture's centre, the black diagonal's middle, is on the picture.
  EXPECT_NE(shown.pixel(100, 62), qRgb(0, 0, 255));
  EXPECT_NE(shown.pixel(100, 55), qRgb(0, 0, 255));
}

TEST_F(BitmapDrawing, TheDragImageIsTheOutlineOnly) {
  auto image = Placed(80, 40, CFPoint(10, 10), CFPoint(80, 40));
  const QImage shown = Paint(*image, R2_NOTXORPEN);
  EXPECT_EQ(shown.pixel(50, 70), kBackground);
  int lit = 0;
  for (int x = 10; x < 90; ++x)
    lit += shown.pixel(x, 90) != kBackground ? 1 : 0;
  EXPECT_GT(lit, 70);
}

TEST_F(BitmapDrawing, AZoomedOutViewDrawsFromAReducedLevel) {
  auto image = Placed(1600, 800, CFPoint(10, 10), CFPoint(80, 40));
  const QImage shown = Paint(*image);
  EXPECT_TRUE(Near(shown.pixel(25, 60), kRed));
  EXPECT_TRUE(Near(shown.pixel(75, 85), kWhite));
  // 1600 -> 800 -> 400 -> 200 -> 100 stays above the 80 pixels shown.
  ImagePyramid pyramid;
  const QImage& level = pyramid.LevelFor(image->GetImageSource().Image(), 80, 40);
  EXPECT_EQ(level.width(), 100);
  EXPECT_EQ(pyramid.BuiltLevels(), 5);
}

TEST_F(BitmapDrawing, DisabledImagesAndUndecodableDataDrawNothing) {
  auto image = Placed(80, 40, CFPoint(10, 10), CFPoint(80, 40));
  m_config.DisableImage = 1;
  QImage blank(200, 100, QImage::Format_RGB32);
  blank.fill(kBackground);
  EXPECT_EQ(Paint(*image), blank);
  m_config.DisableImage = 0;
  image->SetFileData(QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray("not a picture after all"));
  EXPECT_EQ(Paint(*image), blank);
  EXPECT_EQ(image->GetPixelWidth(), 0);
  EXPECT_EQ(image->GetDecodeError(), ImageError::kBadPng);
}

TEST_F(BitmapDrawing, AnOleObjectIsAFrameWithItsNote) {
  COLEObject ole;
  ole.SetVertex(0, CFPoint(20, 20));
  ole.SetVertex(1, CFPoint(180, 80));
  m_config.OLE_ShowBorder = 1;
  const QImage shown = Paint(ole);
  EXPECT_EQ(shown.pixel(10, 50), kBackground);
  EXPECT_EQ(shown.pixel(30, 30), kWhite);
  int dark = 0;
  for (int y = 25; y < 75; ++y)
    for (int x = 25; x < 175; ++x)
      dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 50);  // the note's letters
}

}  // namespace bitmap_drawing_test
