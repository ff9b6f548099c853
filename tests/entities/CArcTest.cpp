// The arc entity: arc data in both directions and the degenerate cases, the
// parameter properties of split, extend and reverse, offsets, lengths, the
// commands' operations and the record round trip through the factory.
#include "entities/CArc.h"

#include "config/Settings.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ArcPickContext : public TestDrawObjectContext {
public:
  // HitDistance counts on this value: a quarter of 0.4 is 0.1, which turns a plain distance of 1
  // into the 1.1 expected there.
  double GetPickTolerance() override { return 0.4; }
};

class CArcTest : public ::testing::Test {
protected:
  CArcTest() : m_scope(m_context) {}
  ArcPickContext m_context;
  // Declared after m_context because members are built in declaration order and destroyed in
  // reverse, so the scope never outlives the context it refers to.
  ScopedDrawObjectContext m_scope;
};

CFPoint Polar(double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {r * std::cos(a), r * std::sin(a)};
}

CArc ArcThrough(CFPoint a, CFPoint m, CFPoint b) {
  return CArc(a, m, b, 0, RGB(255, 255, 255), 0, 0);
}

// The start value 1e300 makes a later comparison fail if the call leaves the point unwritten.
// EXPECT is used because the fatal ASSERT macros cannot appear in a function that returns a value.
CFPoint At(CDrawObject& object, double t) {
  CFPoint p(1e300, 1e300);
  EXPECT_TRUE(object.PointAtParameter(p, t));
  return p;
}

TEST_F(CArcTest, ArcDataInBothDirections) {
  struct Case {
    CFPoint a, m, b;
    double start, sweep;
    bool clockwise;
  };
  // In the third row the arc runs from 10 degrees through 0 to 340. The start is expected as 370
  // degrees and the sweep as -30, so start plus sweep gives 340 directly.
  const Case cases[] = {
      {{1, 0}, {0, 1}, {-1, 0}, 0.0, kPi, false},
      {{-1, 0}, {0, 1}, {1, 0}, kPi, -kPi, true},
      // Clockwise through the x axis: the start is not reduced below 2 pi.
      {Polar(1, 10), Polar(1, 0), Polar(1, 340), kTwoPi + 10 * kPi / 180, -30 * kPi / 180, true},
      // An uneven middle vertex does not change the data.
      {Polar(1, 0), Polar(1, 170), Polar(1, 180), 0.0, kPi, false},
  };
  for (const Case& c : cases) {
    CArc arc = ArcThrough(c.a, c.m, c.b);
    CFPoint center;
    double r = 0;
    double start = 0;
    double sweep = 0;
    ASSERT_EQ(arc.GetArcData(center, r, start, sweep), 1);
    ExpectNearPoint(center, {0, 0});
    EXPECT_NEAR(r, 1.0, 1e-12);
    EXPECT_NEAR(start, c.start, 1e-9);
    EXPECT_NEAR(sweep, c.sweep, 1e-9);
    EXPECT_EQ(arc.IsClockwise(), c.clockwise);
    EXPECT_NEAR(arc.GetLength(), std::fabs(c.sweep), 1e-9);
    // The area is that of the sector, r * r * |sweep| / 2 with r = 1. For the 30 degree row this
    // is about 0.262, while the segment between arc and chord would be only about 0.012.
    EXPECT_NEAR(arc.GetArea(), std::fabs(c.sweep) / 2.0, 1e-9);
    ExpectNearPoint(At(arc, 0), c.a);
    ExpectNearPoint(At(arc, 1), c.b);
  }
}

// Collinear, closed and tiny arcs have no arc data; every measure stays a
// number (no 0/0).
TEST_F(CArcTest, DegenerateArcsGiveDefinedAnswers) {
  const CArc arcs[] = {ArcThrough({0, 0}, {1, 1}, {2, 2}), ArcThrough({1, 0}, {0, 1}, {1, 0}),
                       ArcThrough({0, 0}, {1e-11, 1e-11}, {2e-11, 0})};
  for (const CArc& source : arcs) {
    auto arc = source.Clone();
    CFPoint center(5, 5);
    double r = -1;
    double start = -1;
    double sweep = -1;
    EXPECT_EQ(arc->GetArcData(center, r, start, sweep), 0);
    // The -1 set above must survive: a failed GetArcData leaves the radius alone, so callers have
    // to test the return value before using it.
    EXPECT_EQ(r, -1);
    EXPECT_EQ(arc->GetLength(), 0.0);
    EXPECT_EQ(arc->GetArea(), 0.0);
    // GetCenter, unlike GetArcData, does write a result here: the (5, 5) set before must become
    // exactly (0, 0).
    arc->GetCenter(center);
    ExpectNearPoint(center, {0, 0}, 0);
    CFPoint p;
    EXPECT_FALSE(arc->PointAtParameter(p, 0.5));
    double t = -1;
    EXPECT_TRUE(arc->GetParameterAtPoint(t, {3, 4}));
    EXPECT_EQ(t, 0.0);
    EXPECT_TRUE(arc->ParameterAtDistance(t, 0.0, 0.0));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(arc->Offset(1.0, 0.0), nullptr);
    EXPECT_EQ(arc->GetAngle(), 0.0);
    // Without a sweep there is no room to extend, so the limits shrink to the arc's own range
    // 0..1.
    EXPECT_EQ(arc->GetMinExtendParameter(CFRect()), 0.0);
    EXPECT_EQ(arc->GetMaxExtendParameter(CFRect()), 1.0);
    EXPECT_EQ(arc->GetCharacteristicSize(), 1.0);
    Point3D q;
    ASSERT_TRUE(arc->Point3DAtParameter(q, 0.5));
    EXPECT_FALSE(std::isnan(q.z));
  }
}

// The point at a mapped parameter after a split, an extension or a reversal
// is the original arc's point.
TEST_F(CArcTest, SplitExtendAndReverseKeepTheCurve) {
  // The first arc runs counterclockwise over 140 degrees about the origin, the second clockwise
  // over 230 degrees about (1, -2). This covers both signs of the sweep and a centre away from the
  // origin.
  const CArc arcs[] = {ArcThrough(Polar(2, 20), Polar(2, 50), Polar(2, 160)),
                       ArcThrough(Polar(3, 170) + CFPoint(1, -2), Polar(3, 100) + CFPoint(1, -2),
                                  Polar(3, -60) + CFPoint(1, -2))};
  for (const CArc& source : arcs) {
    auto arc = source.Clone();
    for (const double t : {0.1, 0.5, 0.77}) {
      std::unique_ptr<CDrawObject> first;
      std::unique_ptr<CDrawObject> second;
      ASSERT_TRUE(arc->SplitAtParameter(first, second, t));
      for (const double u : {0.0, 0.3, 1.0}) {
        ExpectNearPoint(At(*first, u), At(*arc, u * t));
        // The second part covers t..1 of the original. With t = 0.77 and u = 0.3 its point is the
        // original's at 0.77 + 0.3 * 0.23 = 0.839.
        ExpectNearPoint(At(*second, u), At(*arc, t + u * (1 - t)));
      }
    }
    // The new arcs are parametrised over 0..1 again. At u = 0.4 the longer one matches the
    // original at 0.52, and the earlier one, which covers -0.2..1, at -0.2 + 0.48 = 0.28.
    auto longer = arc->ExtendEnd(1.3);
    auto earlier = arc->ExtendStart(-0.2);
    for (const double u : {0.0, 0.4, 1.0}) {
      ExpectNearPoint(At(*longer, u), At(*arc, u * 1.3));
      ExpectNearPoint(At(*earlier, u), At(*arc, -0.2 + u * 1.2));
    }
    // Past the end ExtendStart extends the end; inside it changes nothing.
    EXPECT_EQ(arc->ExtendStart(1.5)->Vertices(), arc->ExtendEnd(1.5)->Vertices());
    EXPECT_EQ(arc->ExtendStart(0.5)->Vertices(), arc->Vertices());

    auto reversed = arc->Clone();
    // Reverse works in place, while splitting and extending hand back new objects, so a clone is
    // reversed and the original stays available for comparison.
    reversed->Reverse();
    for (const double u : {0.0, 0.25, 0.6, 1.0})
      ExpectNearPoint(At(*reversed, u), At(*arc, 1 - u));
    EXPECT_NEAR(reversed->GetLength(), arc->GetLength(), 1e-12);
  }
}

TEST_F(CArcTest, ParametersAndExtendLimits) {
  CArc quarter = ArcThrough(Polar(2, 0), Polar(2, 30), Polar(2, 90));
  // The limits lie 0.375 of the sweep, here 33.75 degrees, beyond each end. Extended to both, the
  // arc spans 157.5 degrees and still does not close.
  EXPECT_DOUBLE_EQ(quarter.GetMinExtendParameter(CFRect()), -0.375);
  EXPECT_DOUBLE_EQ(quarter.GetMaxExtendParameter(CFRect()), 1.375);
  const double length = quarter.GetLength();
  double t = 0;
  EXPECT_TRUE(quarter.ParameterAtDistance(t, length, 0.0));
  EXPECT_DOUBLE_EQ(t, 1.0);
  // The last argument is a tolerance past the end only: -0.1 is refused even with a tolerance of
  // 1.0. An overshoot of 0.05 within 0.1 is accepted below, and the parameter is then left above 1
  // instead of being clamped.
  EXPECT_FALSE(quarter.ParameterAtDistance(t, -0.1, 1.0));
  EXPECT_TRUE(quarter.ParameterAtDistance(t, length + 0.05, 0.1));
  EXPECT_GT(t, 1.0);
  EXPECT_FALSE(quarter.ParameterAtDistance(t, length + 0.2, 0.1));
  // Only the angle of the point counts, not its distance from the centre: radius 7 at 45 degrees
  // gives 45 / 90 = 0.5.
  EXPECT_TRUE(quarter.GetParameterAtPoint(t, Polar(7, 45)));
  EXPECT_NEAR(t, 0.5, 1e-12);
  // The middle vertex need not lie at half the sweep.
  CFPoint mid;
  GetArcMidPoint(quarter, mid);
  ExpectNearPoint(mid, Polar(2, 45));
  ExpectNearPoint(At(quarter, 0.5), Polar(2, 45));
  CFPoint direction;
  ASSERT_TRUE(quarter.DirectionAtParameter(direction, 0.0));
  // The direction is the derivative by the parameter, not a unit vector: its length is radius
  // times sweep, 2 * pi / 2 = pi.
  ExpectNearPoint(direction, {0, 2 * kHalfPi});
}

TEST_F(CArcTest, OffsetMovesToTheLeft) {
  CArc ccw = ArcThrough(Polar(2, 0), Polar(2, 45), Polar(2, 90));
  // Left of a counterclockwise arc is towards the centre, so the radius drops from 2 to 1.5. The
  // clockwise arc below has its left side outside and grows to 2.5.
  auto inward = ccw.Offset(0.5, 0.0);
  ASSERT_NE(inward, nullptr);
  EXPECT_NEAR(static_cast<CArc&>(*inward).GetRadius(), 1.5, 1e-12);
  // By the radius all three vertices collapse onto the centre.
  auto collapsed = ccw.Offset(2.0, 0.0);
  for (const CFPoint& v : collapsed->Vertices())
    ExpectNearPoint(v, {0, 0});
  CArc cw = ArcThrough(Polar(2, 90), Polar(2, 45), Polar(2, 0));
  EXPECT_NEAR(static_cast<CArc&>(*cw.Offset(0.5, 0.0)).GetRadius(), 2.5, 1e-12);
}

TEST_F(CArcTest, HitDistance) {
  CArc arc = ArcThrough({1, 0}, {0, 1}, {-1, 0});
  CFPoint nearest;
  EXPECT_NEAR(arc.DistanceToPoint({0, 3}, nearest), 2.0, 1e-12);
  ExpectNearPoint(nearest, {0, 1});
  // Below the arc: to the chord plus a quarter of the pick tolerance.
  EXPECT_NEAR(arc.DistanceToPoint({0.5, -1}, nearest), 1.1, 1e-12);
  ExpectNearPoint(nearest, {0.5, 0});
  // The foot of (3, -1) on the chord's line falls beyond the end at x = 1, so the distance goes to
  // that end point and no share of the tolerance is added.
  EXPECT_NEAR(arc.DistanceToPoint({3, -1}, nearest), std::hypot(2, 1), 1e-12);
  ExpectNearPoint(nearest, {1, 0});
  CArc line = ArcThrough({0, 0}, {1, 0}, {2, 0});
  // A collinear arc is measured like the chord case above: 1 to the line plus 0.1.
  EXPECT_NEAR(line.DistanceToPoint({1, 1}, nearest), 1.1, 1e-12);
  EXPECT_TRUE(line.IsCollinear());
}

TEST_F(CArcTest, CacheFollowsVertexChanges) {
  CArc arc = ArcThrough({1, 0}, {0, 1}, {-1, 0});
  // Asking for the sweep before the change matters: an answer kept from this call would show up as
  // a stale pi after SetVertex. The clone taken in between must keep its own value.
  EXPECT_NEAR(arc.GetSweep(), kPi, 1e-12);
  auto copy = arc.Clone();
  arc.SetVertex(2, {0, -1});
  EXPECT_NEAR(arc.GetSweep(), 1.5 * kPi, 1e-12);
  EXPECT_NEAR(static_cast<CArc&>(*copy).GetSweep(), kPi, 1e-12);
}

TEST_F(CArcTest, SetArcLength) {
  CArc arc = ArcThrough(Polar(2, 0), Polar(2, 10), Polar(2, 20));
  const auto before = arc.Vertices();
  // A full turn or more (radius 2) beeps and changes nothing.
  arc.SetArcLength(13.0);
  EXPECT_EQ(arc.Vertices(), before);
  // A length of pi on radius 2 is a sweep of 90 degrees. The start stays fixed, and the middle
  // vertex is placed anew at half the sweep.
  arc.SetArcLength(kPi);
  ExpectNearPoint(arc.Vertices()[2], Polar(2, 90));
  ExpectNearPoint(arc.Vertices()[1], Polar(2, 45));
  // A negative length lays the arc on the other side of the start.
  arc.SetArcLength(-kPi);
  ExpectNearPoint(arc.Vertices()[2], Polar(2, -90));
  EXPECT_TRUE(arc.IsClockwise());
}

TEST_F(CArcTest, ElevationAtTheMiddleVertex) {
  CArc arc = ArcThrough(Polar(1, 0), Polar(1, 30), Polar(1, 90));
  arc.Set3DVertex(0, 1, 0, 1);
  const CFPoint m = Polar(1, 30);
  arc.Set3DVertex(1, m.x, m.y, 4);
  arc.Set3DVertex(2, 0, 1, 2);
  Point3D p;
  // The middle vertex sits at 30 / 90 = 1/3 of the sweep. Just beside it the elevation snaps to
  // exactly 4, where interpolating towards 2 would give about 3.99985. At 1/6, halfway between
  // elevations 1 and 4, the result is 2.5.
  ASSERT_TRUE(arc.Point3DAtParameter(p, 1.0 / 3.0 + 5e-5));
  EXPECT_EQ(p.z, 4.0);
  ASSERT_TRUE(arc.Point3DAtParameter(p, 1.0 / 6.0));
  EXPECT_NEAR(p.z, 2.5, 1e-9);
  std::vector<Point3D> points;
  EXPECT_EQ(arc.GetPolyline3DXf(points, 0, GetIdentityMatrix()), 0);
  EXPECT_EQ(arc.GetPolyline3DXf(points, 4, GetIdentityMatrix()), 1);
  EXPECT_GE(points.size(), 4u);
  EXPECT_EQ(points.front().z, 1.0);
}

TEST_F(CArcTest, BreakGap) {
  CArc arc = ArcThrough(Polar(2, 0), Polar(2, 45), Polar(2, 90));
  CFPoint first = Polar(5, 45);
  CFPoint second = Polar(1, 80);
  // The gap length is measured along the arc: 2 * pi / 18 on radius 2 is 10 degrees. With true the
  // gap is centred on the first point's angle, giving 40 and 50. With false it starts at the first
  // point, and the second only selects the side, giving 35. Both points are overwritten with the
  // result.
  ASSERT_TRUE(arc.PlaceBreakGap(first, second, 2 * kPi / 18, true));
  ExpectNearPoint(first, Polar(2, 40));
  ExpectNearPoint(second, Polar(2, 50));
  first = Polar(2, 45);
  second = Polar(2, 10);
  ASSERT_TRUE(arc.PlaceBreakGap(first, second, 2 * kPi / 18, false));
  ExpectNearPoint(first, Polar(2, 45), 0);
  ExpectNearPoint(second, Polar(2, 35));
  // Past either end the gap stops at the end point.
  ASSERT_TRUE(arc.PlaceBreakGap(first, second, 10.0, true));
  // A length of 10 on radius 2 is 5 radians, far more than the quarter circle. The points come
  // back in arc order although second entered at 35 degrees, below first at 45.
  ExpectNearPoint(first, Polar(2, 0));
  ExpectNearPoint(second, Polar(2, 90));
  CArc line = ArcThrough({0, 0}, {1, 0}, {2, 0});
  EXPECT_FALSE(line.PlaceBreakGap(first, second, 1.0, true));
}

TEST_F(CArcTest, MoveVertexOnCircleKeepsTheSide) {
  CArc arc = ArcThrough(Polar(1, 0), Polar(1, 90), Polar(1, 180));
  ASSERT_TRUE(arc.MoveVertexOnCircle(2, Polar(1, 120)));
  // The middle vertex moves from 90 to 60 degrees, half of the new sweep, which keeps it between
  // the ends.
  ExpectNearPoint(arc.Vertices()[1], Polar(1, 60));
  CArc line = ArcThrough({0, 0}, {1, 0}, {2, 0});
  EXPECT_FALSE(line.MoveVertexOnCircle(2, {5, 5}));
  ExpectNearPoint(line.Vertices()[2], {2, 0});
}

// Under a non-uniform scale an arc becomes the elliptical arc whose points are
// the images of the arc's points; with the setting off it stays an arc.
TEST_F(CArcTest, NonUniformScaleGivesTheEllipticalImage) {
  CFTransform t;
  t.Scale(3, 0.5);
  t.Rotate(0.3);
  t.TranslateXY(4, -1);
  GetSettingValues()->ScaleArcToEllipticalArc = 1;
  for (const bool clockwise : {false, true}) {
    CArc arc = clockwise ? ArcThrough(Polar(2, 120), Polar(2, 60), Polar(2, -30))
                         : ArcThrough(Polar(2, -30), Polar(2, 60), Polar(2, 120));
    auto image = arc.CloneTransformed(t);
    ASSERT_EQ(image->GetTypeCode(), 20);
    // Points are compared at equal parameters, so the image must keep the arc's parametrisation
    // and direction as well as its shape.
    for (const double u : {0.0, 0.25, 0.5, 1.0}) {
      CFPoint expected = At(arc, u);
      TransformPoint(expected, expected, t);
      ExpectNearPoint(At(*image, u), expected, 1e-7);
    }
  }
  // An arc only 0.001 degree short of a full turn gives a different type code from the open arcs
  // above.
  EXPECT_EQ(ArcThrough(Polar(2, 0), Polar(2, 180), Polar(2, 359.999)).CloneTransformed(t)->GetTypeCode(), 13);
  GetSettingValues()->ScaleArcToEllipticalArc = 0;
  CArc arc = ArcThrough(Polar(2, -30), Polar(2, 60), Polar(2, 120));
  EXPECT_EQ(arc.MakeEllipticalArc(), nullptr);
  EXPECT_EQ(arc.CloneTransformed(t)->GetTypeCode(), 3);
  GetSettingValues()->ScaleArcToEllipticalArc = 1;
}

TEST_F(CArcTest, RecordRoundTripThroughTheFactory) {
  CArc source(Polar(2, 0), Polar(2, 45), Polar(2, 90), 0, RGB(0, 255, 0), 1, 0);
  source.Set3DVertex(1, source.Vertices()[1].x, source.Vertices()[1].y, 7.5);
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(3);
    ASSERT_NE(dynamic_cast<CArc*>(read.get()), nullptr);
    // The version has to be set before Serialize, because the record's content depends on it: the
    // elevation 7.5 comes back from versions 4 and 11 but reads as 0 from version 3.
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 3);
    EXPECT_EQ(read->GetColor(), RGB(0, 255, 0));
    EXPECT_EQ(read->Vertices(), source.Vertices());
    EXPECT_NEAR(read->GetLength(), kPi, 1e-12);
    EXPECT_EQ(RecordOf(*read, version), bytes);
    Point3D middle;
    read->Get3DVertex(middle, 1);
    EXPECT_EQ(middle.z, version < 4 ? 0.0 : 7.5);
  }
}

}  // namespace
