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

// Opaque black, alpha included, because QImage::pixel reports alpha 255 for Format_RGB32; a plain
// 0 would make an untouched image count as lit.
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

// Counts any pixel that differs from black, so it tells what was drawn only on an image that began
// black and with a colour other than black.
std::set<std::pair<int, int>> LitPixels(const QImage& image) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kBlack)
        lit.insert({x, y});
  return lit;
}

// A deep copy of the whole pixel buffer. It also compares the unused fourth byte of each pixel,
// which comparing two RGB32 images with == would ignore.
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
    // With the end pixel left out, the pixel count equals the steps along the longer axis: (3,4)
    // to (17,9) gives max(14, 5) = 14 pixels, x from 3 to 16.
    const int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y
                                    << ")");
    EXPECT_EQ(static_cast<int>(lit.size()), length);
    EXPECT_TRUE(lit.count({c.from.x, c.from.y}));
    EXPECT_FALSE(lit.count({c.to.x, c.to.y}));
    // One pixel per step of the major axis, never further than half a pixel off the line.
    for (const auto& [x, y] : lit) {
      // The cross product divided by the major length is the distance from the line along the
      // minor axis. On (3,4) to (17,9) the line passes x = 10 at y = 6.5, so rows 6 and 7 both
      // give 35 - 28 = 7 or 28 - 35 = -7, and 7 / 14 is exactly 0.5. The small allowance lets
      // either choice pass.
      const double cross = static_cast<double>(c.to.x - c.from.x) * (y - c.from.y) -
                           static_cast<double>(c.to.y - c.from.y) * (x - c.from.x);
      EXPECT_LE(std::abs(cross) / length, 0.5 + 1e-9) << x << "," << y;
    }
  }
}

// A line restarted from the point where it enters the clip box would round its steps anew and
// could land on neighbouring pixels. Comparing with the unclipped drawing catches that.
TEST(DeviceContextTest, ClippingKeepsThePixelsOfTheWholeLine) {
  // The same lines drawn whole on a large image and through a small clip box.
  std::mt19937 random(7);
  // With the 50 added below, end points run from 10 to 290, so many lines also leave the 200-pixel
  // image itself.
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
      // Cuts the box out of the unclipped image onto black, so a pixel drawn outside the clip
      // fails as well. The right and bottom edges are exclusive: 150 - 60 = 90 columns, x from 60
      // to 149.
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
  // Stepping through the invisible part pixel by pixel would take two billion steps; only x from 0
  // to 63 can show.
  dc.LineTo(1'000'000'000, 10);
  dc.MoveTo(-2'000'000'000, -2'000'000'000);
  // The x difference of 4'000'000'000 does not fit a signed 32-bit integer, so the clipping
  // arithmetic needs a wider type. The line stays far above the image and must add nothing to the
  // 64 pixels of the first.
  dc.LineTo(2'000'000'000, -1'999'999'000);
  const auto lit = LitPixels(image);
  EXPECT_EQ(lit.size(), 64u);
  EXPECT_TRUE(lit.count({0, 10}) && lit.count({63, 10}));
}

TEST(DeviceContextTest, RasterOperationsOnOnePixel) {
  const QRgb background = qRgb(0x12, 0x34, 0x56);
  // The three channels differ, so mixing up red and blue between COLORREF and QRgb would show. For
  // red, exclusive-or gives 0x12 ^ 0xF0 = 0xE2 and its inverse 0x1D; R2_NOT ignores the pen and
  // gives 0xED.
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
    // A hairline and a wide pen must produce the same colour for the same operation.
    for (int width : {1, 5}) {
      QImage image(9, 9, QImage::Format_RGB32);
      image.fill(background);
      {
        PainterDeviceContext dc(image);
        const CPen pen(PS_SOLID, width, penColor);
        dc.SelectPen(&pen);
        // SetROP2 returns the operation it replaces, which also shows that a new context starts
        // with R2_COPYPEN.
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
  // A refused operation returns 0 and leaves the current one in force, as the next check shows.
  EXPECT_EQ(dc.SetROP2(3), 0) << "an operation the context does not draw is refused";
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

// These operations undo themselves when repeated. With pen 0xF0, R2_NOTXORPEN turns 0x12 into
// 0x1D, and 0x1D back into 0x12. This holds only if both passes touch the same pixels the same
// number of times, whatever the pen style, width and overlap.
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
        // A fresh context for each pass starts both with the same pen state and dash position.
        // Carrying a dash position over from the first pass could shift the pattern and leave
        // pixels behind.
        const auto draw = [&] {
          PainterDeviceContext dc(image);
          dc.SelectPen(&pen);
          dc.SetROP2(rop);
          dc.MoveTo(points[0]);
          for (size_t i = 1; i < points.size(); ++i)
            dc.LineTo(points[i]);
        };
        draw();
        // Without this check a context that drew nothing at all would pass the test.
        EXPECT_NE(Bytes(image), Bytes(original));
        draw();
        EXPECT_EQ(Bytes(image), Bytes(original)) << "rop " << rop << " style " << style << " width " << width;
      }
    }
  }
}

// Each line leaves out its end pixel and the next one paints it as its start. If both painted it,
// exclusive-or would turn the vertex black again.
TEST(DeviceContextTest, ExclusiveOrPolylinePaintsSharedVerticesOnce) {
  QImage image = BlackImage(40, 40);
  PainterDeviceContext dc(image);
  const CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
  dc.SelectPen(&pen);
  dc.SetROP2(R2_XORPEN);
  // The path ends where it starts. The last line leaves out (5,5), so the pixel painted by the
  // first line stays white.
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
  // The dots are three pixels on and three off. The first line uses up four steps, "###.", so the
  // second starts with the two remaining blanks. A pattern restarted at x = 4 would read
  // "###.###..." instead.
  EXPECT_EQ(row, "###...###...###...##");

  // Row 0 has not been drawn on before, so a pixel lit there could only come from the null pen.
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
  // The right and bottom edges are exclusive. The rectangle has to include the width of the wide
  // pen, which paints beyond the points given to MoveTo and LineTo.
  const RECT touched = dc.GetTouchedRect();
  for (const auto& [x, y] : LitPixels(image)) {
    EXPECT_TRUE(x >= touched.left && x < touched.right && y >= touched.top && y < touched.bottom)
        << x << "," << y;
  }
  // The rectangle may be somewhat generous, but reporting the whole image, 10000 pixels, would
  // exceed this 6400 and fail.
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
      // With no clip set, the clip box is the full size of the device the painter draws on.
      EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 50, 50}));
      const CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
      dc.SelectPen(&pen);
      dc.MoveTo(5, 25);
      dc.LineTo(45, 25);
    }
    // Checked after the context is gone but while the painter is still active, since a caller goes
    // on drawing with it.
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
  // SelectPen hands back the pen selected before. Passing null counts as a selection too, which
  // makes the total two.
  EXPECT_EQ(dc.SelectPen(nullptr), &red);

  EXPECT_EQ(dc.PenSelections(), 2);
  const auto lines = dc.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (POINT{1, 2}));
  EXPECT_EQ(lines[0].to, (POINT{3, 4}));
  // LineTo moves the current position to its end, so the second line starts there without another
  // MoveTo.
  EXPECT_EQ(lines[1].from, (POINT{3, 4}));
  // The lines are read after another pen was selected and still report red: a recorded line keeps
  // the pen in force when it was drawn, next to the pointer that was selected.
  EXPECT_EQ(lines[1].pen.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(lines[1].pen.GetWidth(), 2);
  EXPECT_EQ(lines[1].selected, &red);
  EXPECT_EQ(lines[1].rop, R2_NOTXORPEN);
  EXPECT_EQ(dc.GetCurrentPen().GetColor(), RGB(0, 0, 0)) << "null selects the default black pen";
}

namespace {

// Whether the pixel's centre lies inside the polygons by the rule, counted
// exactly in integers: crossings of the row through the centre that lie at or
// left of it, each signed by the edge's direction.
bool CentreInside(const std::vector<POINT>& points, const std::vector<int>& counts, int rule, int x, int y) {
  int crossings = 0;
  int winding = 0;
  // Index of the current polygon's first point. The polygons lie one after another in points, and
  // the modulo below joins the last point of each back to its first.
  size_t start = 0;
  for (int count : counts) {
    for (int i = 0; i < count; ++i) {
      POINT a = points[start + size_t(i)];
      POINT b = points[start + size_t((i + 1) % count)];
      // A horizontal edge lies on an integer y and cannot cross a row of centres at y + 0.5.
      // Skipping it also keeps dy from being zero.
      if (a.y == b.y)
        continue;
      // The direction must be taken before the swap, which orders the ends by y and loses it.
      const int direction = a.y < b.y ? 1 : -1;
      if (a.y > b.y)
        std::swap(a, b);
      // Row centre 2y+1 over 2; the edge spans it when 2 a.y <= 2y+1 < 2 b.y.
      if (2 * a.y > 2 * y + 1 || 2 * y + 1 >= 2 * b.y)
        continue;
      // crossing x <= x + 0.5, times 2 dy:
      const std::int64_t dy = b.y - a.y;
      // dy is positive after the swap, so multiplying by it keeps the comparison's sense. For the
      // edge x = 2 from y = 2 to 8, dy is 6 and lhs is 24: pixel 2 has 5 * 6 = 30 and counts the
      // crossing, pixel 1 has 3 * 6 = 18 and does not. A left edge thus takes its own column in,
      // and a right edge leaves it out.
      const std::int64_t lhs = 2 * std::int64_t{a.x} * dy + (2 * std::int64_t{y} + 1 - 2 * a.y) * (b.x - a.x);
      if (lhs <= (2 * std::int64_t{x} + 1) * dy) {
        ++crossings;
        winding += direction;
      }
    }
    start += size_t(count);
  }
  // WINDING fills where the signed crossings do not cancel; the other rule fills where their plain
  // number is odd.
  return rule == WINDING ? winding != 0 : (crossings % 2) != 0;
}

}  // namespace

TEST(DeviceContextTest, FilledPolygonsCoverThePixelsWhoseCentresLieInside) {
  struct Case {
    const char* name;
    std::vector<POINT> points;
    // How many of the points belong to each polygon, in order.
    std::vector<int> counts;
  };
  const Case fixed[] = {
      {"square", {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, {4}},
      {"square with a hole the same way round",
       {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {6, 6}, {12, 6}, {12, 12}, {6, 12}},
       {4, 4}},
      {"square with a hole the other way round",
       {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {6, 6}, {6, 12}, {12, 12}, {12, 6}},
       {4, 4}},
      {"self-crossing star", {{10, 1}, {16, 19}, {1, 7}, {19, 7}, {4, 19}}, {5}},
      {"beyond every edge of the image", {{-30, 5}, {50, -40}, {45, 60}}, {3}},
  };
  std::vector<Case> cases(std::begin(fixed), std::end(fixed));
  std::mt19937 random(26);
  // The range goes 8 beyond the 24-pixel image on both sides, so many edges have to be clipped.
  std::uniform_int_distribution<int> coordinate(-8, 32);
  for (int n = 0; n < 40; ++n) {
    Case c{"random", {}, {}};
    // One to three polygons of three to eight points: n = 5 gives three polygons, with 8, 3 and 4
    // points.
    for (int loop = 0; loop < 1 + n % 3; ++loop) {
      const int count = 3 + (n + loop) % 6;
      for (int i = 0; i < count; ++i)
        c.points.push_back({coordinate(random), coordinate(random)});
      c.counts.push_back(count);
    }
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    for (int rule : {ALTERNATE, WINDING}) {
      QImage image = BlackImage(24, 24);
      {
        PainterDeviceContext dc(image);
        dc.FillPolygons(c.points, c.counts, RGB(255, 255, 255), rule);
      }
      // Counting the pixels that disagree gives one message for a case and rule instead of up to
      // 576.
      int mismatches = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          mismatches += (image.pixel(x, y) != kBlack) != CentreInside(c.points, c.counts, rule, x, y);
      EXPECT_EQ(mismatches, 0) << c.name << " rule " << rule;
    }
  }
  // The fixed cases, counted by hand.
  const auto lit = [&](int caseIndex, int rule) {
    QImage image = BlackImage(24, 24);
    PainterDeviceContext dc(image);
    dc.FillPolygons(cases[size_t(caseIndex)].points, cases[size_t(caseIndex)].counts, RGB(255, 255, 255),
                    rule);
    return LitPixels(image).size();
  };
  // The indices rely on the fixed cases staying first in the list. The square covers 6 * 6 = 36
  // pixels.
  EXPECT_EQ(lit(0, ALTERNATE), 36u);
  EXPECT_EQ(lit(1, ALTERNATE), 256u - 36u);
  // The inner square runs the same way round as the outer one, so the winding number inside it is
  // 2 and it is filled. Run the other way round, as in the next case, it is 1 - 1 = 0 and stays
  // open.
  EXPECT_EQ(lit(1, WINDING), 256u);
  EXPECT_EQ(lit(2, WINDING), 256u - 36u);
}

TEST(DeviceContextTest, FilledPolygonsUnderExclusiveOrAndOnOtherDevices) {
  // Rectangles sharing edges, filled one call each: no pixel is painted twice.
  QImage image = BlackImage(30, 30);
  {
    PainterDeviceContext dc(image);
    dc.SetROP2(R2_XORPEN);
    const std::vector<int> four{4};
    const std::vector<POINT> left{{2, 2}, {12, 2}, {12, 20}, {2, 20}};
    const std::vector<POINT> right{{12, 2}, {25, 2}, {25, 20}, {12, 20}};
    const std::vector<POINT> below{{2, 20}, {25, 20}, {25, 28}, {2, 28}};
    for (const auto* polygon : {&left, &right, &below})
      dc.FillPolygons(*polygon, four, RGB(255, 255, 255));
    // The union of the three rectangles, exact to the pixel, with right and bottom exclusive.
    EXPECT_EQ(dc.GetTouchedRect(), (RECT{2, 2, 25, 28}));
  }
  // The parts add up without overlap: 10 * 18 + 13 * 18 + 23 * 8 = 598 = 23 * 26. A shared edge
  // painted twice would turn black again and lower the count.
  EXPECT_EQ(LitPixels(image).size(), size_t(23 * 26));

  // Filling twice with an exclusive-or operation gives back the same bytes.
  const QImage original = PatternedImage(60, 40);
  const std::vector<POINT> ring{{-5, -5}, {70, 3}, {50, 45}, {10, 30}, {20, 10}, {40, 12}, {35, 25}};
  const std::vector<int> counts{4, 3};
  for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    QImage twice = original;
    for (int pass = 0; pass < 2; ++pass) {
      PainterDeviceContext dc(twice);
      dc.SetROP2(rop);
      dc.FillPolygons(ring, counts, RGB(0x5A, 0xC3, 0x81));
      if (pass == 0) {
        EXPECT_NE(Bytes(twice), Bytes(original)) << "rop " << rop;
      }
    }
    EXPECT_EQ(Bytes(twice), Bytes(original)) << "rop " << rop;
  }

  // Polygons of fewer than three points and counts past the end are left out.
  QImage degenerate = BlackImage(20, 20);
  {
    PainterDeviceContext dc(degenerate);
    const std::vector<POINT> points{{1, 1}, {18, 18}, {2, 2}, {10, 2}, {10, 10}, {2, 10}};
    // The two-point polygon is not drawn, but its points are still stepped over, so the next four
    // form the square from (2,2) to (10,10) with 64 pixels. The last count asks for nine points
    // when none are left.
    dc.FillPolygons(points, std::vector<int>{2, 4, 9}, RGB(255, 255, 255));
  }
  EXPECT_EQ(LitPixels(degenerate).size(), 64u);

  // Through a caller's painter the hole stays open too.
  QImage printed = BlackImage(40, 40);
  {
    QPainter painter(&printed);
    PainterDeviceContext dc(painter);
    const std::vector<POINT> square{{4, 4},   {36, 4},  {36, 36}, {4, 36},
                                    {14, 14}, {26, 14}, {26, 26}, {14, 26}};
    // Both squares run the same way round and no rule is passed, so the hole stays open only if
    // the default is ALTERNATE.
    dc.FillPolygons(square, std::vector<int>{4, 4}, RGB(255, 0, 0));
  }
  EXPECT_EQ(printed.pixel(8, 8), qRgb(255, 0, 0));
  EXPECT_EQ(printed.pixel(20, 20), kBlack);
  EXPECT_EQ(printed.pixel(38, 38), kBlack);
}

TEST(DeviceContextTest, RecordingContextRecordsFilledPolygons) {
  RecordingDeviceContext dc;
  dc.SetROP2(R2_XORPEN);
  const std::vector<POINT> points{{0, 0}, {5, 0}, {5, 5}, {0, 5}, {1, 1}, {2, 1}, {2, 2}};
  dc.FillPolygons(points, std::vector<int>{4, 3}, RGB(1, 2, 3), WINDING);
  // Setting the operation is an event of its own, followed by one event for the whole fill. This
  // asserts because back() needs a list that is not empty.
  ASSERT_EQ(dc.Events().size(), 2u);
  const auto& event = dc.Events().back();
  EXPECT_EQ(event.kind, RecordingDeviceContext::Kind::Polygons);
  // The points of both polygons stay together in one event, and counts tells how to divide them.
  EXPECT_EQ(event.points.size(), 7u);
  EXPECT_EQ(event.counts, (std::vector<int>{4, 3}));
  EXPECT_EQ(event.fillColor, RGB(1, 2, 3));
  EXPECT_EQ(event.fillRule, WINDING);
  EXPECT_EQ(event.rop, R2_XORPEN);
}
