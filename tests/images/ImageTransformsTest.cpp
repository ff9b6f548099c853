// The wrapper's transforms and conversions: crops (normalised, inclusive,
// refused outside), turns with their fill, fades of 8-bit values and 24-bit
// colours, the 1-bit and two-colour thresholds, resizing 1-bit pictures to
// grey, and failures that leave the picture as it was.
#include "images/CISImageEx.h"

#include "images/ImageTestFiles.h"

#include <gtest/gtest.h>

#include <numbers>

namespace image_transforms_test {

using namespace image_test_files;

// A failed attach is only recorded, since EXPECT_EQ lets the caller carry on; tests that need the
// picture stop at their own ASSERT lines.
void AttachPattern(CISImageEx& image, int w, int h) {
  EXPECT_EQ(image.AttachImage(Pattern(w, h)), ImageError::kNone);
}

TEST(ImageTransforms, CropsAreNormalisedAndInclusive) {
  // Both corners belong to the crop: columns 2 to 9 and rows 1 to 4 give 9 - 2 + 1 = 8 by 4 - 1 +
  // 1 = 4 pixels. In the last row, 40 and 40 are cut to the final column 19 and row 9, leaving 5
  // by 2.
  const struct {
    int left, top, right, bottom;
    int width, height;
    QRgb topLeft;
  } cases[] = {
      {0, 0, 0, 0, 1, 1, qRgb(0, 0, 0)},            // the diagonal's first pixel
      {2, 1, 9, 4, 8, 4, qRgb(220, 30, 30)},
      {9, 4, 2, 1, 8, 4, qRgb(220, 30, 30)},         // the same, swapped
      {10, 0, 19, 4, 10, 5, qRgb(30, 200, 40)},
      {15, 8, 40, 40, 5, 2, qRgb(255, 255, 255)},    // cut at the picture's edge
  };
  for (const auto& c : cases) {
    // Crop works in place, so each row needs a new picture.
    CISImageEx image;
  AttachPattern(image, 20, 10);
    ASSERT_EQ(image.Crop(c.left, c.top, c.right, c.bottom), ImageError::kNone);
    // The left edge differs in every row, so it is enough to tell which one failed.
    EXPECT_EQ(image.GetWidth(), c.width) << c.left;
    EXPECT_EQ(image.GetHeight(), c.height) << c.left;
    EXPECT_EQ(image.ToQImage().pixel(0, 0) | 0xFF000000u, c.topLeft) << c.left;
  }
  CISImageEx image;
  AttachPattern(image, 20, 10);
  // A crop wholly outside is refused rather than cut to nothing, and the width below shows the
  // picture untouched.
  EXPECT_EQ(image.Crop(30, 30, 40, 40), ImageError::kBadParam);
  EXPECT_EQ(image.GetWidth(), 20);
  CISImageEx empty;
  EXPECT_EQ(empty.Crop(0, 0, 1, 1), ImageError::kBadParam);
}

TEST(ImageTransforms, TurnsKeepTheirSizeAndFillTheUncoveredCorners) {
  CISImageEx image;
  AttachPattern(image, 100, 50);
  const QImage before = image.ToQImage();
  // A turn by zero must leave every pixel as it was, so the quarter turn below still starts from
  // 100 x 50.
  ASSERT_EQ(image.Rotate(0.0, RGB(0, 0, 255), 1), ImageError::kNone);
  EXPECT_EQ(image.ToQImage(), before);
  ASSERT_EQ(image.Rotate(std::numbers::pi / 2.0, RGB(0, 0, 255), 1), ImageError::kNone);
  EXPECT_EQ(image.GetWidth(), 50);
  EXPECT_EQ(image.GetHeight(), 100);
  CISImageEx turned;
  AttachPattern(turned, 40, 40);
  ASSERT_EQ(turned.Rotate(std::numbers::pi / 4.0, RGB(0, 0, 255), 1), ImageError::kNone);
  // The canvas grows to hold the turned square: its diagonal is 40 x 1.414 = 56.57, rounded up to
  // 57.
  EXPECT_EQ(turned.GetWidth(), 57);
  // The corner lies outside the turned square and must show the fill; red and blue swapped on the
  // way would fail here.
  EXPECT_EQ(turned.ToQImage().pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 255));
  EXPECT_EQ(turned.GetDepth(), 24);
}

TEST(ImageTransforms, FadesRaiseGreyValuesAndBlendColours) {
  CISImageEx grey;
  ASSERT_EQ(grey.AttachImage(Pattern(8, 8).convertToFormat(QImage::Format_Grayscale8)), ImageError::kNone);
  ASSERT_EQ(grey.GetDepth(), 8);
  // A deep copy, so that fading in place cannot change the reference.
  const QImage before = grey.Image().copy();
  ASSERT_EQ(grey.Fade(RGB(0, 0, 0), 0.0), ImageError::kNone);
  EXPECT_EQ(grey.Image(), before);
  // Full fade takes 8-bit values to 255 even though the colour passed is black; only the 24-bit
  // picture below blends towards the colour.
  ASSERT_EQ(grey.Fade(RGB(0, 0, 0), 1.0), ImageError::kNone);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(grey.Image().constScanLine(y)[x], 255);
  CISImageEx colour;
  AttachPattern(colour, 8, 8);
  ASSERT_EQ(colour.Fade(RGB(0, 0, 0), 0.5), ImageError::kNone);
  // Pixel (7, 5) lies in the white quarter off the diagonal: halfway from 255 to black is 127.5,
  // expected as 128.
  EXPECT_EQ(colour.ToQImage().pixel(7, 5) | 0xFF000000u, qRgb(128, 128, 128));
}

TEST(ImageTransforms, OneBitAndTwoColourThresholds) {
  QImage pixels(3, 1, QImage::Format_RGB32);
  pixels.setPixel(0, 0, qRgb(255, 255, 255));
  pixels.setPixel(1, 0, qRgb(250, 250, 250));
  pixels.setPixel(2, 0, qRgb(100, 100, 100));
  CISImageEx image;
  ASSERT_EQ(image.AttachImage(pixels), ImageError::kNone);
  CISImageEx bits;
  ASSERT_EQ(image.ConvertTo1Bit(bits, 0, 8), ImageError::kNone);
  EXPECT_EQ(bits.GetDepth(), 1);
  EXPECT_EQ(bits.Image().pixelIndex(0, 0), 1);  // white
  EXPECT_EQ(bits.Image().pixelIndex(1, 0), 0);  // near white with no tolerance
  CISImageEx two;
  ASSERT_EQ(image.ToTwoColour8(two, CISImageEx::kTwoColourTolerance), ImageError::kNone);
  EXPECT_EQ(two.GetDepth(), 8);
  // The palette order matters: index 0 is black and 1 is white, which the index checks below rely
  // on.
  EXPECT_EQ(two.GetPalette(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  // 100 grey is 3 x 155^2 = 72075 from white, beyond 128^2 x 3 = 49152.
  EXPECT_EQ(two.Image().pixelIndex(0, 0), 1);
  // 250 grey is only 3 x 5^2 = 75 from white, so it counts as white here, unlike in the 1-bit
  // conversion without tolerance.
  EXPECT_EQ(two.Image().pixelIndex(1, 0), 1);
  EXPECT_EQ(two.Image().pixelIndex(2, 0), 0);
}

TEST(ImageTransforms, ResizingOneBitPicturesForShowingGivesGrey) {
  CISImageEx image;
  ASSERT_EQ(image.AttachImage(Pattern(16, 16).convertToFormat(QImage::Format_Mono)), ImageError::kNone);
  ASSERT_EQ(image.GetDepth(), 1);
  CISImageEx shown;
  // Shrinking for showing moves from 1 bit to 8, which leaves room for greys between black and
  // white.
  ASSERT_EQ(image.Resize(shown, 8, 8, 0, true), ImageError::kNone);
  EXPECT_EQ(shown.GetDepth(), 8);
  const QList<QRgb> palette = shown.GetPalette();
  // Must hold before entry 200 is read below.
  ASSERT_EQ(palette.size(), 256);
  EXPECT_EQ(palette[200], qRgb(200, 200, 200));
  CISImageEx same;
  // With the size unchanged the picture stays 1-bit, even when resized for showing.
  ASSERT_EQ(image.Resize(same, 16, 16, 0, true), ImageError::kNone);
  EXPECT_EQ(same.GetDepth(), 1);
  // A size the store cannot hold leaves the picture as it was.
  EXPECT_EQ(image.ResizeInPlace(1 << 20, 1 << 20, 0, false), ImageError::kOutOfMemory);
  // The refused request was for 2^40 pixels; the old width shows that the picture was not replaced
  // first.
  EXPECT_EQ(image.GetWidth(), 16);
}

TEST(ImageTransforms, DepthConversionsKeepColoursAndMetadata) {
  CISImageEx image;
  AttachPattern(image, 12, 6);
  image.SetKind(ImageKind::kPng);
  // Set before converting, because the 8-bit copy is expected to carry the kind and resolution
  // along.
  image.SetReadResolution(150.0, 150.0, 2);
  CISImageEx eight;
  ASSERT_EQ(image.ConvertTo8Bit(eight), ImageError::kNone);
  EXPECT_EQ(eight.GetDepth(), 8);
  EXPECT_EQ(eight.GetKind(), ImageKind::kPng);
  EXPECT_EQ(eight.GetReadResolutionX(), 150.0);
  CISImageEx back;
  ASSERT_EQ(eight.ConvertToRGB(back), ImageError::kNone);
  // Five colours fit a palette exactly.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(back.ToQImage().pixel(x, y), image.ToQImage().pixel(x, y)) << x << "," << y;
  CISImageEx grey;
  ASSERT_EQ(image.ConvertToGray8(grey), ImageError::kNone);
  EXPECT_EQ(grey.Image().pixelIndex(11, 5), 255);
  // Pixel (1, 0) is red, just off the black diagonal. Its weighted sum is 65.78 + 17.61 + 3.42 =
  // 86.81, and the cast cuts it to 86, so a conversion that rounds to 87 fails.
  EXPECT_EQ(grey.Image().pixelIndex(1, 0), int(0.299 * 220 + 0.587 * 30 + 0.114 * 30));
}

}  // namespace image_transforms_test
