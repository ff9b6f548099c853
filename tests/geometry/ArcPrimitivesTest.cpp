// Tests of the circle, arc and bulge primitives: circle clipping, bulges, tangent arcs
// and tangent lengths.
#include "geometry/ArcPrimitives.h"

#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<double, double>>;

// The circle is passed as its centre and a point on it, here the one at angle 0. Only the first n
// entries of the two arrays are ranges; the rest keep their zero fill and are left out.
Ranges Clip(CFPoint centre, double r, CFRect rect) {
  std::array<double, kMaxCircleClipRanges> starts{};
  std::array<double, kMaxCircleClipRanges> ends{};
  const int n = ClipCircleToRect(centre, CFPoint(centre.x + r, centre.y), rect, starts, ends);
  Ranges out;
  for (int i = 0; i < n; ++i)
    out.emplace_back(starts[i], ends[i]);
  return out;
}

// Every circle point of a range midpoint lies in the rectangle and every point outside
// the ranges lies outside it: checked by sampling.
void ExpectRangesMatchRect(CFPoint centre, double r, const CFRect& rect) {
  const Ranges ranges = Clip(centre, r, rect);
  // Starting at 0 and moving to each range's end makes the loop demand ranges that ascend, do not
  // overlap and begin at 0 or later. Ranges that merely touch are accepted.
  double previousEnd = 0.0;
  for (auto [s, e] : ranges) {
    EXPECT_LT(s, e);
    EXPECT_GE(s, previousEnd);
    previousEnd = e;
  }
  for (int i = 0; i < 720; ++i) {
    // Steps of half a degree, beginning at 0.25, so no sample falls on a multiple of a right
    // angle, where ranges often begin or end.
    const double angle = (i + 0.5) * kTwoPi / 720;
    const CFPoint p(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    const bool inside = p.x > rect.left && p.x < rect.right && p.y > rect.bottom && p.y < rect.top;
    bool inRange = false;
    for (auto [s, e] : ranges)
      inRange = inRange || (angle > s && angle < e);
    // Samples within 0.01 of a side's line are skipped, because rounding may put them on either
    // side of a range end.
    const bool nearEdge = std::fabs(p.x - rect.left) < 1e-2 || std::fabs(p.x - rect.right) < 1e-2 ||
                          std::fabs(p.y - rect.top) < 1e-2 || std::fabs(p.y - rect.bottom) < 1e-2;
    if (!nearEdge) {
      EXPECT_EQ(inside, inRange) << "angle " << angle;
    }
  }
}

}  // namespace

TEST(ArcPrimitivesTest, ClipCircleToRectCases) {
  // On the circle of radius 6, x = 5 at acos(5/6) = 0.5857 and y = 5 at pi/2 - 0.5857 = 0.9851.
  // Between them the circle is inside the first corner, whose distance of 7.07 exceeds 6; the
  // other corners repeat this, hence four ranges.
  const double c = std::acos(5.0 / 6.0);
  const Ranges corners = Clip({0, 0}, 6, CFRect(-5, -5, 5, 5));
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_NEAR(corners[0].first, c, 1e-12);
  EXPECT_NEAR(corners[0].second, kHalfPi - c, 1e-12);

  EXPECT_TRUE(Clip({0, 0}, 10, CFRect(-5, -5, 5, 5)).empty());  // square inside the circle
  EXPECT_TRUE(Clip({100, 0}, 1, CFRect(-5, -5, 5, 5)).empty());  // circle far away
  // The right half of the circle comes back as two ranges, because no range runs across angle 0.
  EXPECT_EQ(Clip({0, 0}, 10, CFRect(0, -20, 20, 20)), (Ranges{{0, kHalfPi}, {3 * kHalfPi, kTwoPi}}));
  EXPECT_EQ(Clip({0, 0}, 1, CFRect(-5, -5, 5, 5)), (Ranges{{0, kTwoPi}}));
  EXPECT_EQ(Clip({4, 0}, 1, CFRect(-5, -5, 5, 5)), (Ranges{{0, kTwoPi}}));  // touches right side
  EXPECT_EQ(Clip({1, 1}, 0, CFRect(-5, -5, 5, 5)), (Ranges{{0, kTwoPi}}));  // radius 0: no NaN

  // Centre above the top side: the wrap-around events leave one range below it.
  const Ranges below = Clip({0, 7}, 5, CFRect(-50, -50, 50, 5));
  ASSERT_EQ(below.size(), 1u);
  // Inside means 7 + 5 sin(a) < 5, so sin(a) < -0.4. That begins at pi/2 + acos(-0.4) = 3.553, a
  // little past the half turn.
  EXPECT_NEAR(below[0].first, kHalfPi + std::acos(-2.0 / 5.0), 1e-12);
}

TEST(ArcPrimitivesTest, ClipCircleToRectMatchesSampledCircle) {
  ExpectRangesMatchRect({0, 0}, 6, CFRect(-5, -5, 5, 5));
  ExpectRangesMatchRect({0, 7}, 5, CFRect(-50, -50, 50, 5));
  ExpectRangesMatchRect({3, -2}, 4, CFRect(0, -5, 5, 1));
  ExpectRangesMatchRect({0, 0}, 3, CFRect(-2, -10, 10, 2.5));
  ExpectRangesMatchRect({-1, -1}, 2, CFRect(-2, -2.5, 0, 0.5));
}

TEST(ArcPrimitivesTest, CircleParameterOfPointWraps) {
  EXPECT_DOUBLE_EQ(CircleParameterOfPoint({1, 1}, {2, 1}), 0.0);
  EXPECT_DOUBLE_EQ(CircleParameterOfPoint({1, 1}, {1, 3}), 0.25);
  EXPECT_DOUBLE_EQ(CircleParameterOfPoint({1, 1}, {0, 1}), 0.5);
  // The angle is a tiny negative number, and adding a full turn to it rounds to exactly 2 pi. The
  // parameter must still stay below 1.
  const double t = CircleParameterOfPoint({0, 0}, {1, -1e-17});
  EXPECT_GE(t, 0.0);
  EXPECT_LT(t, 1.0);
}

// A bulge is the tangent of a quarter of the sweep, so 1 is a half circle. Positive runs
// counter-clockwise, which puts the middle to the right of the chord: (1, -1) for (0, 0) to (2,
// 0).
TEST(ArcPrimitivesTest, BulgeAndMidPointAreInverse) {
  CFPoint mid;
  ArcMidPointFromBulge(mid, {0, 0}, {2, 0}, 1);
  ExpectNearPoint(mid, {1, -1});
  ArcMidPointFromBulge(mid, {0, 0}, {2, 0}, -1);
  ExpectNearPoint(mid, {1, 1});
  ArcMidPointFromBulge(mid, {0, 0}, {2, 0}, 0);
  // Bulge 0 yields the same point as bulge -1, not the chord's middle (1, 0), so 0 cannot survive
  // a round trip and is absent from the list below.
  EXPECT_EQ(mid, CFPoint(1, 1));

  // Set to 0 on success and to 1 when the points are collinear. The returned 0.0 alone does not
  // tell the two apart.
  int failed = -1;
  EXPECT_NEAR(BulgeFromArcPoints({0, 0}, {1, -1}, {2, 0}, failed), 1.0, 1e-12);
  EXPECT_EQ(failed, 0);
  EXPECT_NEAR(BulgeFromArcPoints({0, 0}, {1, 1}, {2, 0}, failed), -1.0, 1e-12);
  EXPECT_EQ(BulgeFromArcPoints({0, 0}, {1, 0}, {2, 0}, failed), 0.0);
  EXPECT_EQ(failed, 1);

  // Round trip over bulges of both signs and sizes.
  for (double bulge : {-3.0, -0.7, -0.1, 0.05, 0.4, 1.0, 2.5}) {
    const CFPoint p1(1, 2);
    const CFPoint p2(4, -1);
    ArcMidPointFromBulge(mid, p1, p2, bulge);
    EXPECT_NEAR(BulgeFromArcPoints(p1, mid, p2, failed), bulge, 1e-9) << bulge;
  }
}

TEST(ArcPrimitivesTest, ArcTangentToLine) {
  CFPoint s;
  CFPoint m;
  CFPoint e;
  // The centre is (1, 1) with radius 1. Two arcs of that circle join (1, 0) and (2, 1); the last
  // argument picks the one on its side, so (2, 0) gives the short arc and (0, 2) the long one.
  ASSERT_TRUE(ArcTangentToLine(s, m, e, {0, 0}, {1, 0}, {2, 1}, {2, 0}));
  ExpectNearPoint(s, {1, 0});
  ExpectNearPoint(e, {2, 1});
  ExpectNearPoint(m, {1 + std::sqrt(0.5), 1 - std::sqrt(0.5)});
  ASSERT_TRUE(ArcTangentToLine(s, m, e, {0, 0}, {1, 0}, {2, 1}, {0, 2}));
  ExpectNearPoint(m, {1 - std::sqrt(0.5), 1 + std::sqrt(0.5)});
  EXPECT_FALSE(ArcTangentToLine(s, m, e, {0, 0}, {1, 0}, {3, 0}, {0, 2}));

  // Vertical and slanted lines: the centre lies on the normal at b, as far from q.
  struct Case {
    CFPoint a, b, q;
  };
  for (const Case& c : {Case{{0, 0}, {0, 1}, {2, 3}}, Case{{0, 0}, {1, 1}, {1, 3}}, Case{{5, 1}, {3, 2}, {0, -1}}}) {
    ASSERT_TRUE(ArcTangentToLine(s, m, e, c.a, c.b, c.q, c.q));
    CFPoint centre;
    // The centre is rebuilt from the three returned points, so the checks below also cover the
    // middle point.
    ASSERT_TRUE(CircleCenter3Points(centre, s, m, e));
    EXPECT_NEAR(PointDistance(centre, c.b), PointDistance(centre, c.q), 1e-9);
    EXPECT_NEAR(DotProduct(centre - c.b, c.b - c.a), 0.0, 1e-9);
  }
  EXPECT_FALSE(ArcTangentToLine(s, m, e, {0, 0}, {1, 1}, {3, 3}, {0, 2}));
}

TEST(ArcPrimitivesTest, ArcTangentToArcContinuesTheCircle) {
  CFPoint s;
  CFPoint m;
  CFPoint e;
  // The first arc is the upper unit half circle, vertical at (1, 0). A circle tangent there
  // through (3, 0) has centre (2, 0), and the last point chooses its upper or lower half.
  ASSERT_TRUE(ArcTangentToArc(s, m, e, {-1, 0}, {0, 1}, {1, 0}, {3, 0}, {2, 5}));
  ExpectNearPoint(s, {1, 0});
  ExpectNearPoint(m, {2, 1});
  ExpectNearPoint(e, {3, 0});
  ASSERT_TRUE(ArcTangentToArc(s, m, e, {-1, 0}, {0, 1}, {1, 0}, {3, 0}, {2, -5}));
  ExpectNearPoint(m, {2, -1});
  // The given arc is itself collinear, so it has no tangent to continue.
  EXPECT_FALSE(ArcTangentToArc(s, m, e, {-1, 0}, {0, 0}, {1, 0}, {3, 0}, {2, 5}));
}

// The length is radius times tan(sweep / 2). The second case spans 30 degrees, giving 4 tan(15
// degrees) = 1.07. After half a turn the end tangents are parallel and never meet, which is
// reported as -1, as is a radius of 0.
TEST(ArcPrimitivesTest, ArcTangentLength) {
  EXPECT_NEAR(ArcTangentLength({0, 0}, 1, {1, 0}, {0, 1}), 1.0, 1e-12);
  EXPECT_NEAR(ArcTangentLength({2, 3}, 4, {6, 3}, {2 + 2 * std::sqrt(3.0), 5}), 4 * std::tan(kPi / 12), 1e-9);
  EXPECT_EQ(ArcTangentLength({0, 0}, 1, {1, 0}, {-1, 0}), -1.0);
  EXPECT_EQ(ArcTangentLength({0, 0}, 0, {0, 0}, {0, 0}), -1.0);
}
