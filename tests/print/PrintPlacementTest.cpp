// The sheet over the drawing: printable size, printed area and paper for a
// scale and origin, fit, centring, rotation, and the page device rectangle.
#include "print/PrintPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Sizes and rectangles come from floating-point sums and get this tolerance; the device rectangle
// is in whole pixels and is compared exactly.
constexpr double kTol = 1e-9;

// Takes the smallest corner first. In these rectangles y grows upward, so bottom is the smaller y
// and top the larger.
void ExpectRect(const CFRect& r, double minX, double minY, double maxX, double maxY, const char* what) {
  EXPECT_NEAR(r.left, minX, kTol) << what;
  EXPECT_NEAR(r.bottom, minY, kTol) << what;
  EXPECT_NEAR(r.right, maxX, kTol) << what;
  EXPECT_NEAR(r.top, maxY, kTol) << what;
}

}  // namespace

TEST(PrintPlacement, PrintedAreaPaperAndDeviceRectangleFollowPaperMarginsScaleAndOrigin) {
  // Paper and margins are in inches, the scale is drawing units per inch, and the origin is the
  // lower left corner of the printed area. Device y runs down from the top edge, so the top margin
  // sets the device rectangle's top, while the paper rectangle reaches below the origin by the
  // bottom margin.
  struct Case {
    const char* name;
    CFPoint paper;
    PrintMargins margins;  // left, top, right, bottom
    double scale;
    CFPoint origin;
    CFPoint printable;
    CFRect printed;  // min x, min y, max x, max y
    CFRect paperRect;
    double dpiX, dpiY;
    int offsetX, offsetY;
    RECT device;  // left, top, right, bottom
  };
  // First row: 8.5 - 0.25 - 0.25 leaves 8 inches, or 384 units at 48. The paper starts 0.25 * 48 =
  // 12 units left of the origin. At 600 dpi the left edge is 150 and the right edge 8.25 * 600 =
  // 4950. In the last row 4 - 3 - 3 is held at 0, and the paper rectangle is the printed area
  // widened by the margins: from 0 - 6 to 0 + 6.
  const Case cases[] = {
      {"letter, quarter inch, 1:48",
       {8.5, 11},
       {0.25, 0.25, 0.25, 0.25},
       48,
       {0, 0},
       {8, 10.5},
       {0, 0, 384, 504},
       {-12, -12, 396, 516},
       600,
       600,
       0,
       0,
       {150, 150, 4950, 6450}},
      {"physical offsets come off the device rectangle",
       {8.5, 11},
       {0.25, 0.25, 0.25, 0.25},
       48,
       {0, 0},
       {8, 10.5},
       {0, 0, 384, 504},
       {-12, -12, 396, 516},
       600,
       600,
       75,
       60,
       {75, 90, 4875, 6390}},
      {"uneven margins, moved origin, 1:10",
       {11, 8.5},
       {0.5, 0.25, 1.0, 0.75},
       10,
       {100, -50},
       {9.5, 7.5},
       {100, -50, 195, 25},
       {95, -57.5, 205, 27.5},
       300,
       300,
       0,
       0,
       {150, 75, 3000, 2325}},
      {"different x and y resolutions",
       {8.5, 11},
       {0, 0, 0, 0},
       1,
       {0, 0},
       {8.5, 11},
       {0, 0, 8.5, 11},
       {0, 0, 8.5, 11},
       100,
       200,
       0,
       0,
       {0, 0, 850, 2200}},
      {"margins wider than the paper leave nothing",
       {4, 4},
       {3, 1, 3, 1},
       2,
       {0, 0},
       {0, 2},
       {0, 0, 0, 4},
       {-6, -2, 6, 6},
       100,
       100,
       0,
       0,
       {300, 100, 300, 300}},
  };
  for (const Case& c : cases) {
    CPrintPlacement placement;
    placement.SetPage(c.paper, c.margins);
    ASSERT_TRUE(placement.SetPrintScale(c.scale)) << c.name;
    // The paper is placed last, when the page and the scale that size the area are known.
    placement.PlacePaper(c.origin);
    EXPECT_NEAR(placement.GetPrintableSize().x, c.printable.x, kTol) << c.name;
    EXPECT_NEAR(placement.GetPrintableSize().y, c.printable.y, kTol) << c.name;
    ExpectRect(placement.GetPrintedArea(), c.printed.left, c.printed.bottom, c.printed.right, c.printed.top,
               c.name);
    ExpectRect(placement.GetPaperRect(), c.paperRect.left, c.paperRect.bottom, c.paperRect.right,
               c.paperRect.top, c.name);
    // The offsets shift the rectangle without resizing it: in the second row 150 - 75 = 75 on the
    // left and 4950 - 75 = 4875 on the right.
    const RECT d = placement.DeviceRect(c.dpiX, c.dpiY, c.offsetX, c.offsetY);
    EXPECT_EQ(d.left, c.device.left) << c.name;
    EXPECT_EQ(d.top, c.device.top) << c.name;
    EXPECT_EQ(d.right, c.device.right) << c.name;
    EXPECT_EQ(d.bottom, c.device.bottom) << c.name;
  }
}

// The scale is the larger of width over printable width and height over printable height, so
// neither side overflows. The origin is then the centre of the extents less half the printed area:
// for the tall drawing 50 - 1600 / 2 = -750.
TEST(PrintPlacement, FitTakesTheLargerQuotientAndCentres) {
  struct Case {
    const char* name;
    CFPoint paper;
    PrintMargins margins;
    CFRect extents;
    double scale;
    CFPoint origin;
  };
  const Case cases[] = {
      // 1000 / 8 beats 500 / 10.5; the area is 1000 by 1312.5 about (500, 250).
      {"wide drawing", {8.5, 11}, {0.25, 0.25, 0.25, 0.25}, CFRect(0, 0, 1000, 500), 125, {0, -406.25}},
      // 2100 / 10.5 = 200 beats 100 / 8; the area is 1600 by 2100 about (50, 1050).
      {"tall drawing", {8.5, 11}, {0.25, 0.25, 0.25, 0.25}, CFRect(0, 0, 100, 2100), 200, {-750, 0}},
      // No printable area: fitted as 8 by 10.5, centred on the point of an empty area.
      {"no printable area", {1, 1}, {1, 1, 1, 1}, CFRect(0, 0, 800, 100), 100, {400, 50}},
  };
  for (const Case& c : cases) {
    CPrintPlacement placement;
    placement.SetPage(c.paper, c.margins);
    // The fit sets both scale and origin, so neither SetPrintScale nor PlacePaper comes before it.
    ASSERT_TRUE(placement.FitToPaper(c.extents)) << c.name;
    EXPECT_NEAR(placement.GetPrintScale(), c.scale, kTol) << c.name;
    EXPECT_NEAR(placement.GetOrigin().x, c.origin.x, kTol) << c.name;
    EXPECT_NEAR(placement.GetOrigin().y, c.origin.y, kTol) << c.name;
  }

  // Extents without a size give no scale: nothing changes.
  CPrintPlacement placement;
  placement.SetPage({8.5, 11}, {});
  // A known scale to compare with: every refused call below has to leave the 7 in place.
  ASSERT_TRUE(placement.SetPrintScale(7));
  EXPECT_FALSE(placement.FitToPaper(CFRect(5, 5, 5, 5)));
  EXPECT_EQ(placement.GetPrintScale(), 7);
  // NaN has its own entry because it compares false with everything, so a plain test for "not
  // above zero" written as <= would let it through.
  const double bads[] = {0.0, -2.0, std::nan(""), INFINITY};
  for (const double bad : bads)
    EXPECT_FALSE(placement.SetPrintScale(bad)) << bad;
  EXPECT_EQ(placement.GetPrintScale(), 7);
}

TEST(PrintPlacement, RotationTurnsByMinusTheAngleAboutTheExtentsCornerAndCentresOnTheResult) {
  const CFRect extents(10, 20, 110, 70);
  CPrintPlacement placement;
  placement.SetPage({8.5, 11}, {0.25, 0.25, 0.25, 0.25});
  placement.SetPrintScale(10);
  // The pivot is the lower left corner of the extents, (10, 20).
  placement.SetRotation(true, std::numbers::pi / 2, extents);
  CFPoint p;
  // The point lies 100 to the right of the pivot; a quarter turn clockwise puts it 100 below, at
  // (10, 20 - 100).
  TransformPoint(p, CFPoint(110, 20), placement.GetRotation());
  EXPECT_NEAR(p.x, 10, kTol);
  EXPECT_NEAR(p.y, -80, kTol);
  // The corner (110, 70) lands on (60, -80) and (10, 70) on (60, 20), so the box around the turned
  // extents is 50 wide and 100 high.
  const CFRect turned = placement.RotatedExtents(extents);
  ExpectRect(turned, 10, -80, 60, 20, "quarter turn");
  // Centring takes the turned box, not the extents: its middle is ((10 + 60) / 2, (-80 + 20) / 2)
  // = (35, -30).
  placement.CenterOnPaper(turned);
  EXPECT_NEAR(placement.GetPrintedArea().CenterPoint().x, 35, kTol);
  EXPECT_NEAR(placement.GetPrintedArea().CenterPoint().y, -30, kTol);

  // The angle is still passed, but with the flag off the transform has to leave points and extents
  // where they are.
  placement.SetRotation(false, std::numbers::pi / 2, extents);
  ExpectRect(placement.RotatedExtents(extents), 10, 20, 110, 70, "rotation off");
  TransformPoint(p, CFPoint(110, 20), placement.GetRotation());
  EXPECT_NEAR(p.x, 110, kTol);
  EXPECT_NEAR(p.y, 20, kTol);
}
