// The view transform: fitting, pixels per unit, conversions both ways, the
// zoom scale, Liang-Barsky clipping and the extended line end.
#include "display/CViewWorld.h"

#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds a view in the order the tests rely on. SetWorldRect comes last because it fits the window
// and sets the clip window to that fit, while later device or margin changes refit the window and
// leave the clip window as it was. Passing margin as false removes the default margin, which
// enlarges the request by 4 percent about its centre: a half height of 50 becomes 52.
CViewWorld MakeView(RECT device, CFRect window, bool margin = true) {
  CViewWorld view;
  view.resolution = 96.0;
  view.SetDeviceRect(device);
  if (!margin)
    view.SetMargin(0);
  view.SetWorldRect(window);
  return view;
}

}  // namespace

TEST(CViewWorldTest, FitTable) {
  struct Case {
    const char* name;
    RECT device;
    // The window asked for, before margin and fit. It may have a zero width: the row from x = 5 to
    // 5 with height 10 takes 10 pixels per unit from the height, so 300 pixels show 30 units
    // around 5, which is -10 to 20.
    CFRect request;
    bool margin;
    CFRect fitted;
    double pixelsPerUnit;
  };
  const Case cases[] = {
      {"height rules, with margin",
       {0, 0, 1000, 500},
       CFRect(-50, -50, 50, 50),
       true,
       CFRect(-104, -52, 104, 52),
       1000.0 / 208.0},
      {"height rules, no margin",
       {0, 0, 1000, 500},
       CFRect(-50, -50, 50, 50),
       false,
       CFRect(-100, -50, 100, 50),
       5.0},
      {"width rules", {0, 0, 1000, 500}, CFRect(0, 0, 400, 100), false, CFRect(0, -50, 400, 150), 2.5},
      {"equal aspect takes the width branch",
       {0, 0, 200, 100},
       CFRect(0, 0, 20, 10),
       false,
       CFRect(0, 0, 20, 10),
       10.0},
      {"empty request shows (0,0)-(32,24)",
       {0, 0, 640, 480},
       CFRect(),
       true,
       CFRect(16 - 16 * 1.04, 12 - 12 * 1.04, 16 + 16 * 1.04, 12 + 12 * 1.04),
       640.0 / (32 * 1.04)},
      {"zero width keeps its height",
       {0, 0, 300, 100},
       CFRect(5, 0, 5, 10),
       false,
       CFRect(-10, 0, 20, 10),
       10.0},
      {"offset device rectangle",
       {100, 50, 300, 150},
       CFRect(0, 0, 20, 10),
       false,
       CFRect(0, 0, 20, 10),
       10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CViewWorld view = MakeView(c.device, c.request, c.margin);
    const CFRect fitted = view.GetWorldRect();
    ExpectNearRect(fitted, CFRect(c.fitted.left, c.fitted.bottom, c.fitted.right, c.fitted.top));
    EXPECT_NEAR(view.GetPixelsPerUnitX(), c.pixelsPerUnit, 1e-9);
    EXPECT_NEAR(view.GetPixelsPerUnitY(), c.pixelsPerUnit, 1e-9);
    // Exact equality is meant here: the clip window has to be the fitted rectangle itself, margin
    // and widening included, not the request.
    EXPECT_EQ(view.GetClipRect(), fitted) << "the clip window follows the fit";
  }
  // 4.8077 pixels per unit, as the sizing rule of the view promises.
  EXPECT_NEAR(MakeView({0, 0, 1000, 500}, CFRect(-50, -50, 50, 50)).GetPixelsPerUnitX(), 4.8077, 5e-5);
}

// A refit starts from the window first asked for, not from the last fitted one. The first fit is
// 208 units wide; on the square device the result is 104 by 104, the request of 100 plus its
// margin. Refitting the fitted rectangle would let the window grow with each change of the device.
TEST(CViewWorldTest, RefitsOnDeviceAndMarginChangesButKeepsTheClipWindow) {
  CViewWorld view = MakeView({0, 0, 1000, 500}, CFRect(-50, -50, 50, 50));
  const CFRect clip = view.GetClipRect();
  view.SetDeviceRect({0, 0, 500, 500});
  ExpectNearRect(view.GetWorldRect(), CFRect(-52, -52, 52, 52));
  EXPECT_EQ(view.GetClipRect(), clip);
  view.SetMargin(0);
  ExpectNearRect(view.GetWorldRect(), CFRect(-50, -50, 50, 50));
}

TEST(CViewWorldTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(2.4999), 2);
  EXPECT_EQ(RoundHalfAway(-0.4), 0);
  // Values too large for an int are held at 2 to the power 30 on either side and a NaN gives 0,
  // since C++ leaves a conversion of such a double to int undefined.
  EXPECT_EQ(RoundHalfAway(1e300), 1 << 30);
  EXPECT_EQ(RoundHalfAway(-1e300), -(1 << 30));
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
}

TEST(CViewWorldTest, WorldToDeviceFlipsYOntoTheBottomRow) {
  CViewWorld view = MakeView({0, 0, 200, 100}, CFRect(0, 0, 20, 10), false);
  EXPECT_EQ(view.WorldToDevice({0, 0}), (POINT{0, 100}));
  EXPECT_EQ(view.WorldToDevice({20, 10}), (POINT{200, 0}));
  // The rounding is done on the distance from the bottom row, before the flip: 0.25 units are 2.5
  // pixels, rounded to 3, and 100 - 3 = 97. Rounding the flipped value 97.5 would give 98.
  EXPECT_EQ(view.WorldToDevice({0.25, 0.25}), (POINT{3, 97}));  // 2.5 pixels round away from zero
  EXPECT_EQ(view.WorldToDevice({-0.25, -0.25}), (POINT{-3, 103}));
  const CFRect r = view.DeviceRectToWorld({0, 0, 200, 100});
  ExpectNearRect(r, CFRect(0, 0, 20, 10));
}

// A conversion to whole pixels may move a point by up to half a pixel on each axis, and the way
// back must add nothing to that. The windows include a tiny one about a million units from the
// origin, where lost digits would show first. The fixed seed repeats the same points in each run.
TEST(CViewWorldTest, RoundTripWorldToDeviceToWorld) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const RECT devices[] = {{0, 0, 1920, 1080}, {0, 0, 333, 777}, {20, 30, 820, 630}};
  const CFRect windows[] = {CFRect(-1000, -1000, 1000, 1000), CFRect(1e6, 2e6, 1e6 + 0.5, 2e6 + 3),
                            CFRect(-3.5, 0, 7, 0.01)};
  for (const RECT& device : devices) {
    for (const CFRect& window : windows) {
      CViewWorld view = MakeView(device, window);
      const CFRect fitted = view.GetWorldRect();
      // Half a pixel in world units. The X scale serves for both axes because the fit makes the
      // two scales equal.
      const double halfPixel = 0.5 / view.GetPixelsPerUnitX();
      for (int i = 0; i < 200; ++i) {
        const CFPoint p(fitted.left + unit(random) * fitted.Width(),
                        fitted.bottom + unit(random) * fitted.Height());
        const POINT d = view.WorldToDevice(p);
        const CFPoint back = view.DeviceToWorld(d);
        // The factor leaves room for floating-point error when a point falls almost exactly
        // halfway between two pixels.
        EXPECT_NEAR(back.x, p.x, halfPixel * (1 + 1e-9));
        EXPECT_NEAR(back.y, p.y, halfPixel * (1 + 1e-9));
        // The point converted back lies on the pixel's own position, half a pixel away from where
        // the rounding would change, so small errors cannot move it to a neighbour.
        EXPECT_EQ(view.WorldToDevice(back), d) << "a device point maps back onto itself";
      }
    }
  }
}

TEST(CViewWorldTest, ZoomScaleAndLengths) {
  CViewWorld view = MakeView({0, 0, 960, 480}, CFRect(0, 0, 10, 5), false);
  EXPECT_DOUBLE_EQ(view.GetZoomScale(), 1.0) << "96 pixels per unit at 96 dots per inch";
  EXPECT_EQ(view.LengthToPixels(2.0), 192);
  EXPECT_EQ(view.LengthToPixels(0.01), 0) << "truncated";
  // A zero width takes the height, then a zero height the width; nothing gives 1 / resolution.
  EXPECT_DOUBLE_EQ(view.ZoomScaleFor(CFRect(0, 0, 0, 5)), 1.0);
  // The missing height becomes 20 like the width, and the smaller scale counts: 480 / 20 = 24
  // pixels per unit, not 960 / 20 = 48, and 24 / 96 = 0.25.
  EXPECT_DOUBLE_EQ(view.ZoomScaleFor(CFRect(0, 0, 20, 0)), 0.25);
  EXPECT_DOUBLE_EQ(view.ZoomScaleFor(CFRect()), 1.0 / 96.0);

  for (const CFRect& start : {CFRect(0, 0, 10, 5), CFRect(-3, 2, 40, 2.5), CFRect(1, 1, 1, 9)}) {
    CFRect r = start;
    // The factor is the reciprocal of the scale the rectangle ends up with: 2 leads to 0.5
    // whatever the scale was before. The rectangle is changed in place about its centre, also when
    // it has no width.
    view.ScaleRectToZoom(2.0, r);
    EXPECT_NEAR(view.ZoomScaleFor(r), 0.5, 1e-12);
    EXPECT_NEAR(r.CenterPoint().x, start.CenterPoint().x, 1e-9);
    EXPECT_NEAR(r.CenterPoint().y, start.CenterPoint().y, 1e-9);
  }
}

// ClipLine works in world units and moves the two ends in place, so this view needs no device or
// window. When it returns false both ends must be as they were passed in, which is why the
// rejected rows repeat their input.
TEST(CViewWorldTest, ClipLineTable) {
  CViewWorld view;
  view.SetClipRect(CFRect(8, 8, 0, 0));  // stored normalised
  struct Case {
    const char* name;
    CFPoint a, b;
    bool drawn;
    CFPoint clippedA, clippedB;
  };
  // The two diagonals show how the limits along the segment decide. From (-2, 4) to (4, 10) the
  // line enters at x = 0 after 1/3 of its length and leaves at y = 8 after 2/3, so a part remains.
  // From (-3, 6) to (3, 12) it enters at 1/2 but has already left at 1/3, so nothing does,
  // although neither side of the window has both ends beyond it.
  const Case cases[] = {
      {"through both sides", {-10, 5}, {10, 5}, true, {0, 5}, {8, 5}},
      {"inside", {1, 1}, {2, 3}, true, {1, 1}, {2, 3}},
      {"diagonal across a corner", {-2, 4}, {4, 10}, true, {0, 6}, {2, 8}},
      {"left of the window", {-5, 1}, {-1, 7}, false, {-5, 1}, {-1, 7}},
      {"misses the corner", {-3, 6}, {3, 12}, false, {-3, 6}, {3, 12}},
      {"on the top border", {-1, 8}, {9, 8}, true, {0, 8}, {8, 8}},
      // The quick rejection comes first, so the boundary test's tolerance never
      // lets a parallel segment above the window through.
      {"5e-7 above the top", {1, 8.0000005}, {3, 8.0000005}, false, {1, 8.0000005}, {3, 8.0000005}},
      {"crossing the top edge", {1, 7}, {1, 9}, true, {1, 7}, {1, 8}},
      {"a point inside", {4, 4}, {4, 4}, true, {4, 4}, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint a = c.a;
    CFPoint b = c.b;
    EXPECT_EQ(view.ClipLine(a, b), c.drawn);
    EXPECT_NEAR(a.x, c.clippedA.x, 1e-12);
    EXPECT_NEAR(a.y, c.clippedA.y, 1e-12);
    EXPECT_NEAR(b.x, c.clippedB.x, 1e-12);
    EXPECT_NEAR(b.y, c.clippedB.y, 1e-12);
  }
  // A boundary parallel to the segment accepts it up to the guard of 1e-6.
  double t0 = 0.0, t1 = 1.0;
  // A first argument of zero stands for a segment parallel to the boundary, and the second tells
  // how far outside the boundary it lies.
  EXPECT_TRUE(CViewWorld::ClipTest(0.0, 5e-7, t0, t1));
  EXPECT_FALSE(CViewWorld::ClipTest(0.0, 0.001, t0, t1));
  EXPECT_FALSE(CViewWorld::ClipTest(0.0, 1e-6, t0, t1)) << "the guard lies a hair below 1e-6";
  EXPECT_FALSE(view.IsOutsideClip({8, 0})) << "the border is inside";
  // This test has no tolerance, unlike ClipTest: 1e-7 beyond the border already counts as outside.
  EXPECT_TRUE(view.IsOutsideClip({8.0000001, 0}));
}

// GDI leaves out the last pixel of a line, so the end is pushed one pixel further. The longer axis
// moves by one and the shorter one by its rounded share: 4 over 6 moves it too, (16, 14) to (17,
// 15), while 4 over 10 does not, (10, 14) to (9, 14).
TEST(CViewWorldTest, LineEndAdjustmentTable) {
  struct Case {
    int x1, y1, x2, y2;
    int endX, endY;
  };
  const Case cases[] = {
      {10, 10, 20, 10, 21, 10}, {20, 10, 10, 10, 9, 10},  {10, 10, 10, 20, 10, 21}, {10, 20, 10, 10, 10, 9},
      {10, 10, 20, 13, 21, 13}, {10, 10, 16, 14, 17, 15}, {10, 10, 20, 20, 21, 21}, {20, 20, 10, 10, 9, 9},
      {10, 10, 13, 20, 13, 21}, {10, 10, 14, 16, 15, 17}, {20, 10, 10, 14, 9, 14},
  };
  CViewWorld view;
  for (const Case& c : cases) {
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    view.m_exactEnds = 0;
    view.AdjustLineEnd(x1, y1, x2, y2);
    EXPECT_EQ(x2, c.endX) << c.x1 << "," << c.y1 << "->" << c.x2 << "," << c.y2;
    EXPECT_EQ(y2, c.endY) << c.x1 << "," << c.y1 << "->" << c.x2 << "," << c.y2;
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
    // AdjustLineEnd has changed the end in place, so it is set back before the second call, where
    // a nonzero m_exactEnds must leave it alone.
    x2 = c.x2;
    y2 = c.y2;
    view.m_exactEnds = 1;
    view.AdjustLineEnd(x1, y1, x2, y2);
    EXPECT_EQ(x2, c.x2);
    EXPECT_EQ(y2, c.y2);
  }
}

// At 10 pixels per unit the first line is cut at x = 0 and ends at pixel 100, drawn to 101. The
// second has both ends on pixel (30, 70); without the extra step to 31 it would have no length and
// leave no mark.
TEST(CViewWorldTest, DrawLineClipsConvertsAndExtends) {
  CViewWorld view = MakeView({0, 0, 200, 100}, CFRect(0, 0, 20, 10), false);
  RecordingDeviceContext dc;
  view.DrawLine(dc, {-5, 5}, {10, 5}, 1);      // clipped at x = 0, end extended
  view.DrawLine(dc, {3, 3}, {3.01, 3.01}, 1);  // both ends on one pixel: a dot
  view.DrawLine(dc, {30, 30}, {40, 40}, 1);    // outside: nothing
  view.DrawLine(dc, {2, 2}, {4, 4}, 0);        // no adjustment asked
  const auto lines = dc.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].from, (POINT{0, 50}));
  EXPECT_EQ(lines[0].to, (POINT{101, 50}));
  EXPECT_EQ(lines[1].from, (POINT{30, 70}));
  EXPECT_EQ(lines[1].to, (POINT{31, 70}));
  EXPECT_EQ(lines[2].from, (POINT{20, 80}));
  EXPECT_EQ(lines[2].to, (POINT{40, 60}));

  // LineTo does not clip; it extends only the first segment of a run.
  dc.Clear();
  view.LineTo(dc, {-10, 0}, {1, 0}, 1);
  // With a last argument of 0 the segment goes on from where the output stands, the extended (11,
  // 100), and not from its own first point, which would be (10, 100).
  view.LineTo(dc, {1, 0}, {1, 1}, 0);
  const auto run = dc.Lines();
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0].from, (POINT{-100, 100}));
  EXPECT_EQ(run[0].to, (POINT{11, 100}));
  EXPECT_EQ(run[1].from, (POINT{11, 100}));
  EXPECT_EQ(run[1].to, (POINT{10, 90}));
}

// With no pixels to spread the window over there is no usable scale to divide by on the way back.
// The world point found may be anything finite; an infinity or NaN would spread into later
// calculations.
TEST(CViewWorldTest, DeviceWithoutAreaStaysFinite) {
  CViewWorld view = MakeView({0, 0, 0, 0}, CFRect(0, 0, 10, 10));
  EXPECT_EQ(view.WorldToDevice({5, 5}), (POINT{0, 0}));
  const CFPoint p = view.DeviceToWorld({3, 3});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_EQ(view.LengthToPixels(5.0), 0);
}
