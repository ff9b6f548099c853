// The tablet-to-drawing mapping: the trace alignment from two point pairs,
// the stretch over the view, the active-area route, the 16.16 resolution
// rule and the tablet rectangle in inches.
#include "settings/digitizer/TabletAlignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTolerance = 1e-9;

void ExpectNear(const CFPoint& got, const CFPoint& want, const char* name) {
  EXPECT_NEAR(got.x, want.x, kTolerance) << name;
  EXPECT_NEAR(got.y, want.y, kTolerance) << name;
}

TabletMapping TraceMapping(const AlignmentResult& r) {
  TabletMapping m;
  m.traceMode = true;
  m.traceScale = r.traceScale;
  m.alignment = r.alignment;
  return m;
}

}  // namespace

TEST(TabletAlignment, TwoPairsMapTheirPointsAndAThirdReferencePoint) {
  struct Case {
    const char* name;
    CFPoint t1, t2, d1, d2;
    double scale, degrees;
    CFPoint t3, d3;  // a third reference point not used for the alignment
  };
  const Case cases[] = {
      {"turned a quarter", {1, 1}, {3, 1}, {100, 100}, {100, 300}, 100, 90, {2, 1}, {100, 200}},
      {"no turn", {0.5, 0.5}, {10.5, 0.5}, {0, 0}, {1000, 0}, 100, 0, {5.5, 3.5}, {500, 300}},
      {"mirrored direction", {2, 2}, {1, 2}, {10, 10}, {14, 10}, 4, 180, {2, 3}, {10, 6}},
      {"survey feet",
       {1.25, 2.5},
       {7.25, 10.5},
       {5000, 7000},
       {5000 + 600, 7000 + 800},
       100,
       0,
       {4.25, 6.5},
       {5300, 7400}},
  };
  for (const Case& c : cases) {
    const AlignmentResult r = ComputeAlignment(c.t1, c.t2, c.d1, c.d2);
    EXPECT_TRUE(r.registered) << c.name;
    EXPECT_NEAR(r.traceScale, c.scale, kTolerance) << c.name;
    const double turn =
        std::remainder(r.alignment.angle - c.degrees * std::numbers::pi / 180.0, 2 * std::numbers::pi);
    EXPECT_NEAR(turn, 0.0, kTolerance) << c.name;
    const TabletMapping m = TraceMapping(r);
    ExpectNear(TabletToWorld(c.t1, m), c.d1, c.name);
    ExpectNear(TabletToWorld(c.t2, m), c.d2, c.name);
    ExpectNear(TabletToWorld(c.t3, m), c.d3, c.name);
  }
}

TEST(TabletAlignment, SameTabletPointsDoNotRegisterAndKeepTheDrawingDistance) {
  const AlignmentResult r = ComputeAlignment({4, 4}, {4.0005, 4}, {0, 0}, {0, 50});
  EXPECT_FALSE(r.registered);
  EXPECT_DOUBLE_EQ(r.traceScale, 1.0);
  // The turn comes from the drawing points alone.
  EXPECT_NEAR(r.alignment.angle, std::numbers::pi / 2, 1e-3);
  // Every point of both pairs together: a finite scale all the same.
  const AlignmentResult same = ComputeAlignment({4, 4}, {4, 4}, {1, 1}, {1, 1});
  EXPECT_FALSE(same.registered);
  EXPECT_TRUE(std::isfinite(same.traceScale));
}

TEST(TabletAlignment, ScreenModeStretchesTheSourceByTheLargerRatio) {
  TabletMapping m;
  m.tabletRect = CFRect(0, 0, 10, 10);
  // A view twice as wide as high: the width ratio wins, the tablet's top lies above the view.
  m.viewRect = CFRect(100, 200, 300, 300);
  ExpectNear(TabletToWorld({0, 0}, m), {100, 200}, "origin");
  ExpectNear(TabletToWorld({10, 5}, m), {300, 300}, "middle of the right edge");
  ExpectNear(TabletToWorld({10, 10}, m), {300, 400}, "top right, above the view");
  // An active area is the source instead of the whole tablet.
  m.activeArea = CFRect(2, 2, 4, 4);
  ExpectNear(TabletToWorld({2, 2}, m), {100, 200}, "area corner");
  ExpectNear(TabletToWorld({4, 3}, m), {300, 300}, "area right");
  // A tablet without extent maps nothing past the view's corner.
  TabletMapping flat;
  flat.viewRect = CFRect(1, 2, 3, 4);
  ExpectNear(TabletToWorld({5, 5}, flat), {1, 2}, "flat tablet");
}

TEST(TabletAlignment, PointsOutsideTheActiveAreaAreNotPointing) {
  const CFRect area(2, 2, 8, 6);
  struct Case {
    CFPoint p;
    TabletRoute route;
  };
  const Case cases[] = {
      {{5, 4}, TabletRoute::kPointing}, {{2, 2}, TabletRoute::kPointing}, {{8, 6}, TabletRoute::kPointing},
      {{1.99, 4}, TabletRoute::kMenus}, {{5, 6.01}, TabletRoute::kMenus}, {{9, 9}, TabletRoute::kMenus},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RouteTabletPoint(area, c.p), c.route) << c.p.x << "," << c.p.y;
  // Without an area every point points.
  EXPECT_EQ(RouteTabletPoint(CFRect(), {50, 50}), TabletRoute::kPointing);
}

TEST(TabletAlignment, FixedPointResolutionAndTabletInches) {
  struct Case {
    std::int32_t fixed;
    bool readable;
    std::int32_t resolution;
  };
  const Case cases[] = {
      {2540 * 65536 + 0xC000, true, 2541},  // 2540.75
      {2540 * 65536 + 0x8000, true, 2540},  // 2540.5: a half does not round up
      {2540 * 65536 + 0x8001, true, 2541},
      {1000, true, 1000},  // small values are plain integers
      {0x8000, true, 0x8000},
      {0, false, 1000},
      {-5, false, 1000},
  };
  for (const Case& c : cases) {
    std::int32_t resolution = -1;
    EXPECT_EQ(ResolutionFromFixed(c.fixed, resolution), c.readable) << c.fixed;
    EXPECT_EQ(resolution, c.resolution) << c.fixed;
  }
  EXPECT_EQ(TabletRectInches(24000, 18000, 2000, false), CFRect(0, 0, 12, 9));
  const CFRect cm = TabletRectInches(2540, 5080, 100, true);
  EXPECT_NEAR(cm.right, 10.0, kTolerance);
  EXPECT_NEAR(cm.top, 20.0, kTolerance);
}
