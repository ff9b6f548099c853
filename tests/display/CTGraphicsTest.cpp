// The anti-aliased drawing: blended coverage per pixel against values worked
// out by hand from the stepping rule, the total coverage of each line, a
// cross-check of the line's position against QPainter's anti-aliasing, and
// the arcs and rounded rectangles built from them.
#include "display/CTGraphics.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ctgraphics_test {

constexpr int kWhite = 255;

QImage WhiteImage(int width = 24, int height = 16) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(kWhite, kWhite, kWhite));
  return image;
}

// Black drawn on white: the weight a pixel got, from its red channel.
double Coverage(const QImage& image, int x, int y) {
  return double(kWhite - qRed(image.pixel(x, y))) / kWhite;
}

double TotalCoverage(const QImage& image) {
  double sum = 0.0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      sum += Coverage(image, x, y);
  return sum;
}

struct Weight {
  int x, y;
  double weight;
};

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<Weight> weights;  // by hand; every other pixel stays white
};

// Each product is truncated, so a read-back coverage may sit one level
// above the weight.
constexpr double kOneLevel = 1.0 / kWhite + 1e-6;

const std::vector<LineCase>& LineCases() {
  static const std::vector<LineCase> kCases = {
      {"horizontal", 2, 3, 7, 3, {{2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}, {6, 3, 1}, {7, 3, 1}}},
      {"diagonal 45", 1, 1, 5, 5, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}}},
      {"slope 3/10",
       0,
       0,
       10,
       3,
       {{0, 0, 1},   {1, 0, 0.7}, {1, 1, 0.3}, {2, 0, 0.4}, {2, 1, 0.6}, {3, 0, 0.1}, {3, 1, 0.9},
        {4, 1, 0.8}, {4, 2, 0.2}, {5, 1, 0.5}, {5, 2, 0.5}, {6, 1, 0.2}, {6, 2, 0.8}, {7, 2, 0.9},
        {7, 3, 0.1}, {8, 2, 0.6}, {8, 3, 0.4}, {9, 2, 0.3}, {9, 3, 0.7}, {10, 3, 1}}},
      // A third of a pixel per step: the short line's inner pixels sit
      // between rows.
      {"sub-pixel steps", 0, 0, 3, 1, {{0, 0, 1}, {1, 0, 2.0 / 3}, {1, 1, 1.0 / 3}, {2, 0, 1.0 / 3}, {2, 1, 2.0 / 3}, {3, 1, 1}}},
      {"steep, bottom to top", 3, 7, 1, 0,
       {{1, 0, 1},          {1, 1, 5.0 / 7}, {2, 1, 2.0 / 7}, {1, 2, 3.0 / 7}, {2, 2, 4.0 / 7},
        {1, 3, 1.0 / 7},    {2, 3, 6.0 / 7}, {2, 4, 6.0 / 7}, {3, 4, 1.0 / 7}, {2, 5, 4.0 / 7},
        {3, 5, 3.0 / 7},    {2, 6, 2.0 / 7}, {3, 6, 5.0 / 7}, {3, 7, 1}}},
  };
  return kCases;
}

TEST(CTGraphicsTest, LineCoverageEqualsHandWorkedWeightsAndTheLinesArea) {
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    QImage image = WhiteImage();
    CTGraphics().DrawLine(image, c.x1, c.y1, c.x2, c.y2, RGB(0, 0, 0));
    std::vector<std::vector<double>> expected(image.height(), std::vector<double>(image.width(), 0.0));
    for (const Weight& w : c.weights)
      expected[w.y][w.x] = w.weight;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const double got = Coverage(image, x, y);
        const double want = expected[y][x];
        EXPECT_TRUE(got >= want - 1e-6 && got <= want + kOneLevel)
            << "pixel (" << x << ", " << y << ") coverage " << got << ", expected " << want;
      }
    // The line is a band one pixel thick across its minor axis, over every
    // pixel of its major axis, end pixels included.
    const int major = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    const double area = major + 1;
    EXPECT_NEAR(TotalCoverage(image), area, 0.02 * area);
  }
}

TEST(CTGraphicsTest, LineDrawnEitherWayGivesTheSamePixels) {
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    QImage forward = WhiteImage();
    QImage backward = WhiteImage();
    CTGraphics().DrawLine(forward, c.x1, c.y1, c.x2, c.y2, RGB(0, 0, 0));
    CTGraphics().DrawLine(backward, c.x2, c.y2, c.x1, c.y1, RGB(0, 0, 0));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.pixel(c.x1, c.y1), qRgb(0, 0, 0));
    EXPECT_EQ(forward.pixel(c.x2, c.y2), qRgb(0, 0, 0));
  }
}

TEST(CTGraphicsTest, BlendTruncatesEachProductAndKeepsTheChannelsApart) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.fill(qRgb(200, 100, 10));
  // red int(0.25*40)+int(0.75*200) = 10+150, green 0+75, blue int(0.25*255)+int(0.75*10) = 63+7
  CTGraphics::BlendPixel(image, 0, 0, RGB(40, 0, 255), 0.25f);
  EXPECT_EQ(image.pixel(0, 0), qRgb(160, 75, 70));
  // Outside the image nothing happens and nothing is read.
  CTGraphics::BlendPixel(image, -1, 0, RGB(0, 0, 0), 1.0f);
  CTGraphics::BlendPixel(image, 0, 5, RGB(0, 0, 0), 1.0f);
  EXPECT_EQ(image.pixel(0, 0), qRgb(160, 75, 70));
}

TEST(CTGraphicsTest, LineReachingOutsideTheImageAndOtherFormats) {
  QImage image = WhiteImage(10, 10).convertToFormat(QImage::Format_RGB888);
  CTGraphics().DrawLine(image, -30, -4, 40, 12, RGB(0, 0, 0));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  // y = -4 + 16/70 (x + 30): at x = 5, y = 4.0
  EXPECT_EQ(image.pixel(5, 4), qRgb(0, 0, 0));
  EXPECT_NEAR(TotalCoverage(image), 10.0, 0.2);

  // A line just above the image: at x = 14 it runs at y = -0.2, so row 0
  // gets 0.8 and no weight above 1.
  QImage above = WhiteImage(24, 4);
  CTGraphics().DrawLine(above, 0, -3, 20, 1, RGB(0, 0, 0));
  EXPECT_NEAR(Coverage(above, 14, 0), 0.8, kOneLevel);
  EXPECT_NEAR(Coverage(above, 13, 0), 0.6, kOneLevel);
  EXPECT_EQ(Coverage(above, 9, 0), 0.0);
}

// The coverage-weighted centre of each column of our line lies where
// QPainter's anti-aliased line of width 1 puts it.
TEST(CTGraphicsTest, LinePositionAgreesWithQPainterAntialiasing) {
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{0, 0, 20, 6}, {0, 2, 20, 9}, {1, 12, 22, 1}, {0, 0, 20, 3}};
  for (const auto& l : lines) {
    QImage ours = WhiteImage(24, 16);
    CTGraphics().DrawLine(ours, l.x1, l.y1, l.x2, l.y2, RGB(0, 0, 0));
    QImage theirs = WhiteImage(24, 16);
    {
      QPainter painter(&theirs);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(Qt::black, 1.0));
      painter.drawLine(QPointF(l.x1 + 0.5, l.y1 + 0.5), QPointF(l.x2 + 0.5, l.y2 + 0.5));
    }
    for (int x = std::min(l.x1, l.x2) + 1; x < std::max(l.x1, l.x2); ++x) {
      double ourSum = 0, ourMoment = 0, theirSum = 0, theirMoment = 0;
      for (int y = 0; y < 16; ++y) {
        ourSum += Coverage(ours, x, y);
        ourMoment += y * Coverage(ours, x, y);
        theirSum += Coverage(theirs, x, y);
        theirMoment += y * Coverage(theirs, x, y);
      }
      ASSERT_GT(theirSum, 0.0);
      EXPECT_NEAR(ourMoment / ourSum, theirMoment / theirSum, 0.3) << "column " << x;
      EXPECT_NEAR(ourSum, 1.0, 2 * kOneLevel) << "column " << x;
    }
  }
}

// Every touched pixel of a circle lies on it, within the pixel beside it.
TEST(CTGraphicsTest, ArcQuartersLieOnTheEllipseOnTheirOwnSide) {
  const struct {
    float start, end;
    int signX, signY;  // the quarter's side of the centre
  } pieces[] = {{0, 90, 1, 1}, {90, 180, -1, 1}, {180, 270, -1, -1}, {270, 360, 1, -1}};
  for (const auto& p : pieces) {
    SCOPED_TRACE(p.start);
    QImage image = WhiteImage(30, 30);
    CTGraphics().DrawArc(image, 2, 2, 22, 22, p.start, p.end, RGB(0, 0, 0));
    int touched = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        if (Coverage(image, x, y) == 0.0)
          continue;
        ++touched;
        const int dx = x - 12, dy = y - 12;
        EXPECT_LE(std::abs(std::hypot(dx, dy) - 10.0), 1.5) << x << ", " << y;
        EXPECT_GE(dx * p.signX, 0) << x << ", " << y;
        EXPECT_GE(dy * p.signY, 0) << x << ", " << y;
      }
    EXPECT_GE(touched, 12);
  }
  // A whole circle in one call: all four quarters.
  QImage whole = WhiteImage(30, 30);
  CTGraphics().DrawArc(whole, 2, 2, 22, 22, 0, 360, RGB(0, 0, 0));
  EXPECT_GT(Coverage(whole, 22, 12), 0.5);
  EXPECT_GT(Coverage(whole, 2, 12), 0.5);
  EXPECT_GT(Coverage(whole, 12, 2), 0.5);
  EXPECT_GT(Coverage(whole, 12, 22), 0.5);
}

TEST(CTGraphicsTest, ArcsThatDrawNothing) {
  const QImage blank = WhiteImage(30, 30);
  const struct {
    const char* name;
    float start, end;
    int right;
  } cases[] = {{"end before start", 50, 30, 22},
               {"end at the quarter below start", 90, 90, 22},
               {"not a number", std::nanf(""), 90, 22}};
  for (const auto& c : cases) {
    QImage image = blank;
    CTGraphics().DrawArc(image, 2, 2, c.right, 22, c.start, c.end, RGB(0, 0, 0));
    EXPECT_EQ(image, blank) << c.name;
  }
  // A box with no width does not divide by zero.
  QImage flat = blank;
  CTGraphics().DrawArc(flat, 5, 2, 5, 22, 0, 360, RGB(0, 0, 0));
  EXPECT_GT(Coverage(flat, 5, 12), 0.0);
}

TEST(CTGraphicsTest, RoundRectBorderAndTooSmallBox) {
  QImage small = WhiteImage(30, 30);
  const QImage blank = small;
  CTGraphics().DrawRoundRect(small, 0, 0, 15, 25, 20, 20, RGB(0, 0, 0));
  EXPECT_EQ(small, blank);

  QImage image = WhiteImage(40, 30);
  CTGraphics().DrawRoundRect(image, 2, 3, 35, 25, 10, 8, RGB(0, 0, 128));
  EXPECT_EQ(image.pixel(18, 3), qRgb(0, 0, 128));   // top
  EXPECT_EQ(image.pixel(18, 25), qRgb(0, 0, 128));  // bottom
  EXPECT_EQ(image.pixel(2, 14), qRgb(0, 0, 128));   // left
  EXPECT_EQ(image.pixel(35, 14), qRgb(0, 0, 128));  // right
  EXPECT_EQ(image.pixel(2, 3), qRgb(255, 255, 255));  // the corner is cut
  EXPECT_EQ(image.pixel(18, 14), qRgb(255, 255, 255));
  // Each corner arc meets its two lines: something is drawn near every corner.
  EXPECT_LT(qRed(image.pixel(3, 5)) + qRed(image.pixel(4, 4)) + qRed(image.pixel(3, 4)), 3 * 255);
  EXPECT_LT(qRed(image.pixel(34, 23)) + qRed(image.pixel(33, 24)) + qRed(image.pixel(34, 24)), 3 * 255);
}

}  // namespace ctgraphics_test
