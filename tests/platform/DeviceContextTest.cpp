// The device context on images: exact hairline pixels with the end pixel left
// out, clipping that keeps the pixels of the whole line, raster operations,
// exclusive-or drawing that undoes itself, wide pens, and the recording context.
#include "platform/DeviceContext.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

QImage BlackImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kBlack);
  return image;
}

// A background with every colour bit in use, so exclusive-or faults show.
QImage PatternedImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x ^ y) * 5) & 0xFF));
  return image;
}

std::set<std::pair<int, int>> LitPixels(const QImage& image) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kBlack)
        lit.insert({x, y});
  return lit;
}

QByteArray Bytes(const QImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

}  // namespace

TEST(DeviceContextTest, HairlinePaintsEveryPixelButTheLast) {
  struct Case {
    POINT from;
    POINT to;
  };
  const Case cases[] = {
      {{2, 5}, {12, 5}},    // right
      {{12, 5}, {2, 5}},    // left
      {{5, 2}, {5, 14}},    // down
      {{5, 14}, {5, 2}},    // up
      {{2, 2}, {12, 12}},   // diagonal
      {{3, 4}, {17, 9}},    // shallow
      {{17, 1}, {11, 18}},  // steep, backwards
  };
  for (const Case& c : cases) {
    QImage image = BlackImage(20, 20);
    {
      PainterDeviceContext dc(image);
      const CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
      dc.SelectPen(&pen);
      dc.MoveTo(c.from);
      dc.LineTo(c.to);
    }
    const auto lit = LitPixels(image);
    const int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y
                                    << ")");
    EXPECT_EQ(static_cast<int>(lit.size()), length);
    EXPECT_TRUE(lit.count({c.from.x, c.from.y}));
    EXPECT_FALSE(lit.count({c.to.x, c.to.y}));
    // One pixel per step of the major axis, never further than half a pixel off the line.
    for (const auto& [x, y] : lit) {
      const double cross = static_cast<double>(c.to.x - c.from.x) * (y - c.from.y) -
                           static_cast<double>(c.to.y - c.from.y) * (x - c.from.x);
      EXPECT_LE(std::abs(cross) / length, 0.5 + 1e-9) << x << "," << y;
    }
  }
}

TEST(DeviceContextTest, ClippingKeepsThePixelsOfTheWholeLine) {
  // The same lines drawn whole on a large image and through a small clip box.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-40, 240);
  for (int i = 0; i < 40; ++i) {
    const POINT a{coordinate(random), coordinate(random)};
    const POINT b{coordinate(random), coordinate(random)};
    QImage whole = BlackImage(200, 200);
    QImage clipped = BlackImage(200, 200);
    const CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    const RECT box{60, 70, 150, 130};
    {
      PainterDeviceContext dc(whole);
      dc.SelectPen(&pen);
      dc.MoveTo(a.x + 50, a.y + 50);
      dc.LineTo(b.x + 50, b.y + 50);
    }
    {
      PainterDeviceContext dc(clipped);
      dc.SetClipRect(box);
      dc.SelectPen(&pen);
      dc.MoveTo(a.x + 50, a.y + 50);
      dc.LineTo(b.x + 50, b.y + 50);
    }
    QImage expected = BlackImage(200, 200);
    {
      QPainter painter(&expected);
      painter.drawImage(QPoint(box.left, box.top), whole,
                        QRect(box.left, box.top, box.Width(), box.Height()));
    }
    ASSERT_EQ(Bytes(clipped), Bytes(expected)) << "line " << i;
  }
}

TEST(DeviceContextTest, HugeCoordinatesDrawOnlyTheVisiblePart) {
  QImage image = BlackImage(64, 64);
  PainterDeviceContext dc(image);
  const CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
  dc.SelectPen(&pen);
  // A horizontal line two billion pixels long, and one far outside.
  dc.MoveTo(-1'000'000'000, 10);
  dc.LineTo(1'000'000'000, 10);
  dc.MoveTo(-2'000'000'000, -2'000'000'000);
  dc.LineTo(2'000'000'000, -1'999'999'000);
  const auto lit = LitPixels(image);
  EXPECT_EQ(lit.size(), 64u);
  EXPECT_TRUE(lit.count({0, 10}) && lit.count({63, 10}));
}

TEST(DeviceContextTest, RasterOperationsOnOnePixel) {
  const QRgb background = qRgb(0x12, 0x34, 0x56);
  const COLORREF penColor = RGB(0xF0, 0x0F, 0xAA);
  struct Case {
    int rop;
    QRgb expected;
  };
  const Case cases[] = {
      {R2_COPYPEN, qRgb(0xF0, 0x0F, 0xAA)},
      {R2_XORPEN, qRgb(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0xAA)},
      {R2_NOTXORPEN, qRgb(~(0x12 ^ 0xF0) & 0xFF, ~(0x34 ^ 0x0F) & 0xFF, ~(0x56 ^ 0xAA) & 0xFF)},
      {R2_NOT, qRgb(0xED, 0xCB, 0xA9)},
  };
  for (const Case& c : cases) {
    for (int width : {1, 5}) {
      QImage image(9, 9, QImage::Format_RGB32);
      image.fill(background);
      {
        PainterDeviceContext dc(image);
        const CPen pen(PS_SOLID, width, penColor);
        dc.SelectPen(&pen);
        EXPECT_EQ(dc.SetROP2(c.rop), R2_COPYPEN);
        dc.MoveTo(2, 4);
        dc.LineTo(7, 4);
      }
      EXPECT_EQ(image.pixel(4, 4), c.expected) << "rop " << c.rop << " width " << width;
      EXPECT_EQ(qAlpha(image.pixel(4, 4)), 255);
    }
  }
  QImage image = BlackImage(4, 4);
  PainterDeviceContext dc(image);
  EXPECT_EQ(dc.SetROP2(3), 0) << "an operation the context does not draw is refused";
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST(DeviceContextTest, ExclusiveOrDrawingTwiceLeavesTheImageByteIdentical) {
  const QImage original = PatternedImage(160, 120);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> x(-20, 180);
  std::uniform_int_distribution<int> y(-20, 140);
  for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    for (int style : {PS_SOLID, PS_DOT, PS_DASHDOT}) {
      for (int width : {0, 1, 2, 7}) {
        QImage image = original;
        const CPen pen(style, width, RGB(0x5A, 0xC3, 0x81));
        std::vector<POINT> points;
        for (int i = 0; i < 30; ++i)
          points.push_back({x(random), y(random)});
        const auto draw = [&] {
          PainterDeviceContext dc(image);
          dc.SelectPen(&pen);
          dc.SetROP2(rop);
          dc.MoveTo(points[0]);
          for (size_t i = 1; i < points.size(); ++i)
            dc.LineTo(points[i]);
        };
        draw();
        EXPECT_NE(Bytes(image), Bytes(original));
        draw();
        EXPECT_EQ(Bytes(image), Bytes(original)) << "rop " << rop << " style " << style << " width " << width;
      }
    }
  }
}

TEST(DeviceContextTest, ExclusiveOrPolylinePaintsSharedVerticesOnce) {
  QImage image = BlackImage(40, 40);
  PainterDeviceContext dc(image);
  const CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
  dc.SelectPen(&pen);
  dc.SetROP2(R2_XORPEN);
  const POINT path[] = {{5, 5}, {30, 5}, {30, 30}, {8, 20}, {5, 5}};
  dc.MoveTo(path[0]);
  for (size_t i = 1; i < std::size(path); ++i)
    dc.LineTo(path[i]);
  for (const POINT& p : path)
    EXPECT_EQ(image.pixel(p.x, p.y), 0xFFFFFFFFu) << p.x << "," << p.y;
}

TEST(DeviceContextTest, StyledHairlinesFollowTheirPatternAcrossConnectedLines) {
  QImage image = BlackImage(40, 3);
  PainterDeviceContext dc(image);
  const CPen dotted(PS_DOT, 0, RGB(255, 255, 255));
  dc.SelectPen(&dotted);
  dc.MoveTo(0, 1);
  dc.LineTo(4, 1);  // the pattern runs on into the next line
  dc.LineTo(20, 1);
  QString row;
  for (int x = 0; x < 20; ++x)
    row += image.pixel(x, 1) == kBlack ? '.' : '#';
  EXPECT_EQ(row, "###...###...###...##");

  const CPen none(PS_NULL, 0, RGB(255, 255, 255));
  dc.SelectPen(&none);
  dc.MoveTo(0, 0);
  dc.LineTo(30, 0);
  EXPECT_EQ(image.pixel(1, 0), kBlack);
}

TEST(DeviceContextTest, TouchedRectangleCoversWhatWasDrawn) {
  QImage image = BlackImage(100, 100);
  PainterDeviceContext dc(image);
  EXPECT_TRUE(dc.GetTouchedRect().IsEmpty());
  const CPen thin(PS_SOLID, 0, RGB(255, 255, 255));
  const CPen wide(PS_SOLID, 6, RGB(255, 255, 255));
  dc.SelectPen(&thin);
  dc.MoveTo(10, 20);
  dc.LineTo(30, 25);
  dc.SelectPen(&wide);
  dc.MoveTo(60, 60);
  dc.LineTo(70, 50);
  const RECT touched = dc.GetTouchedRect();
  for (const auto& [x, y] : LitPixels(image)) {
    EXPECT_TRUE(x >= touched.left && x < touched.right && y >= touched.top && y < touched.bottom)
        << x << "," << y;
  }
  EXPECT_LE(touched.Width() * touched.Height(), 80 * 80);
  dc.ResetTouchedRect();
  EXPECT_TRUE(dc.GetTouchedRect().IsEmpty());
}

TEST(DeviceContextTest, ThroughACallersPainterLinesReachItsDevice) {
  QImage image = BlackImage(50, 50);
  {
    QPainter painter(&image);
    {
      PainterDeviceContext dc(painter);
      EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 50, 50}));
      const CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
      dc.SelectPen(&pen);
      dc.MoveTo(5, 25);
      dc.LineTo(45, 25);
    }
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver)
        << "the painter's state is put back";
  }
  EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(25, 10), kBlack);
}

TEST(DeviceContextTest, RecordingContextRecordsPensOperationsAndLines) {
  RecordingDeviceContext dc;
  const CPen red(PS_SOLID, 2, RGB(255, 0, 0));
  EXPECT_EQ(dc.SelectPen(&red), nullptr);
  dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.LineTo(5, 4);
  EXPECT_EQ(dc.SelectPen(nullptr), &red);

  EXPECT_EQ(dc.PenSelections(), 2);
  const auto lines = dc.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (POINT{1, 2}));
  EXPECT_EQ(lines[0].to, (POINT{3, 4}));
  EXPECT_EQ(lines[1].from, (POINT{3, 4}));
  EXPECT_EQ(lines[1].pen.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(lines[1].pen.GetWidth(), 2);
  EXPECT_EQ(lines[1].selected, &red);
  EXPECT_EQ(lines[1].rop, R2_NOTXORPEN);
  EXPECT_EQ(dc.GetCurrentPen().GetColor(), RGB(0, 0, 0)) << "null selects the default black pen";
}
