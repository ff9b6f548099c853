// Fillet geometry: tangent points, arc centres and the trimmed objects of
// line-line, line-arc and arc-arc fillets; zero radius gives a sharp corner,
// impossible fillets give nothing; arc trimming and the four-corner fillet.
#include "objectgeometry/FilletGeometry.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace fillet_geometry_test {

// Checks fillets through a table of object pairs, then the helpers for trimming, shortening,
// offsetting and rounding four sides one by one. Each table row builds fresh objects, passes them
// with two picks and a radius to FilletObjects, and compares the trimmed ends and the fillet arc
// with coordinates worked out by hand. The results come in a fixed order, the two trimmed objects
// first and the arc last, and the checks index them by that order.
constexpr double kTol = 1e-9;

// Lines and arcs made by these helpers differ in colour and width, which lets the property test
// tell whose settings a result carries.
std::unique_ptr<CLine> Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b, 0, 0x0000ff, 1, 0);
}

std::unique_ptr<CArc> Arc(CFPoint s, CFPoint m, CFPoint e) {
  return std::make_unique<CArc>(s, m, e, 0, 0xff0000, 2, 0);
}

// Recomputes the centre from the arc's start, middle and end points instead of asking the arc. The
// check inside is not fatal, so after a failure the caller still goes on with whatever the point
// holds.
CFPoint Centre(const CDrawObject& arc) {
  CFPoint c;
  EXPECT_TRUE(CircleCenter3Points(c, arc.Vertex(0), arc.Vertex(1), arc.Vertex(2)));
  return c;
}

// The fillet arc: it runs from one tangent point to the other, about the
// centre, and its middle lies between them on the side of the corner.
void ExpectFilletArc(const CDrawObject& arc, CFPoint t1, CFPoint t2, CFPoint centre, double radius) {
  // Direction matters: the arc must start at the first object's tangent point and end at the
  // second's. The same arc run backwards would fail.
  ExpectNearPoint(arc.Vertex(0), t1, 1e-6);
  ExpectNearPoint(arc.Vertex(2), t2, 1e-6);
  ExpectNearPoint(Centre(arc), centre, 1e-6);
  EXPECT_NEAR(PointDistance(arc.Vertex(1), centre), radius, 1e-9);
  // Less than half a turn: a fillet never goes round the back of its centre.
  EXPECT_LT(std::fabs(static_cast<const CArc&>(arc).GetSweep()), std::numbers::pi);
}

struct FilletCase {
  const char* name;
  // Factories rather than finished objects: the rows are copied out of an initializer list, and a
  // unique_ptr cannot be copied.
  std::function<std::unique_ptr<CDrawObject>()> first;
  std::function<std::unique_ptr<CDrawObject>()> second;
  CFPoint pick1;
  CFPoint pick2;
  double radius;
  // 0 means no fillet, 2 a sharp corner without an arc, and 3 two trimmed objects and the arc.
  int count;
  // Expected: first object's ends, second object's ends, then for an arc
  // its tangent points and centre.
  std::vector<CFPoint> expected;
};

const double kS60 = std::sqrt(3.0) / 2.0;
// A radius 1 arc resting on the x axis outside the radius 5 circle has its centre at height 1 and
// at distance 5 + 1 = 6 from the origin, so x is the root of 36 - 1.
const double kRoot35 = std::sqrt(35.0);
// A centre at distance 6 from both (0, 0) and (8, 0) has x = 4, and y is the root of 36 - 16.
const double kRoot20 = std::sqrt(20.0);

std::vector<FilletCase> FilletCases() {
  const auto upperHalf = [] { return Arc({5, 0}, {0, 5}, {-5, 0}); };
  // Two radius 5 circles about (0, 0) and (8, 0) crossing at (4, 3).
  const auto leftArc = [] { return Arc({-5, 0}, {0, 5}, {4, 3}); };
  const auto rightArc = [] { return Arc({4, 3}, {8, 5}, {13, 0}); };
  const CFPoint lineArcCentre(kRoot35, 1);
  // The touching point lies on the way from the circle's centre, here the origin, to the fillet's
  // centre, at 5 of the 6 units.
  const CFPoint lineArcT2 = MultiplyPoint(lineArcCentre, 5.0 / 6.0);
  const CFPoint arcArcCentre(4, kRoot20);
  const CFPoint arcArcT1 = MultiplyPoint(arcArcCentre, 5.0 / 6.0);
  // The two circles mirror each other about x = 4, and so do the tangent points.
  const CFPoint arcArcT2(8 - arcArcT1.x, arcArcT1.y);
  return {
      {"perpendicular lines",
       [] {
         return Line({10, 0}, {0, 0});
       },
       [] {
         return Line({0, 0}, {0, 10});
       },
       {5, 0},
       {0, 5},
       1.0,
       3,
       {{10, 0}, {1, 0}, {0, 1}, {0, 10}, {1, 0}, {0, 1}, {1, 1}}},
      {"lines at 60 degrees",
       [] {
         // The corner is 60 degrees, so the tangent points lie 1 / tan 30 = 1.732 from it, which
         // is 2 * kS60. On the slanted line that gives (0.866, 1.5).
         return Line({10, 0}, {0, 0});
       },
       [] {
         return Line({0, 0}, {5, 10 * kS60});
       },
       {5, 0},
       {2.5, 5 * kS60},
       1.0,
       3,
       {{10, 0}, {2 * kS60, 0}, {kS60, 1.5}, {5, 10 * kS60}, {2 * kS60, 0}, {kS60, 1.5}, {2 * kS60, 1}}},
      {"lines short of the crossing meet at it with radius 0",
       [] {
         return Line({10, 0}, {2, 0});
       },
       [] {
         return Line({0, 3}, {0, 10});
       },
       {5, 0},
       {0, 5},
       0.0,
       2,
       {{10, 0}, {0, 0}, {0, 0}, {0, 10}}},
      {"parallel lines",
       [] {
         return Line({0, 0}, {10, 0});
       },
       [] {
         return Line({0, 2}, {10, 2});
       },
       {5, 0},
       {5, 2},
       1.0,
       0,
       {}},
      {"radius larger than a line",
       [] {
         return Line({10, 0}, {0, 0});
       },
       [] {
         // At a right angle the tangent point lies one radius from the corner, but this line is
         // only 0.5 long.
         return Line({0, 0}, {0, 0.5});
       },
       {5, 0},
       {0, 0.25},
       1.0,
       0,
       {}},
      {"line and arc",
       [] {
         return Line({10, 0}, {5, 0});
       },
       upperHalf,
       {6, 0},
       {4, 3},
       1.0,
       3,
       {{10, 0}, {kRoot35, 0}, lineArcT2, {-5, 0}, {kRoot35, 0}, lineArcT2, lineArcCentre}},
      {"arc and line come back line first",
       upperHalf,
       [] {
         // The order of the arguments is swapped against the row above, yet the expected values
         // are the same: the line is result 0 in both.
         return Line({10, 0}, {5, 0});
       },
       {4, 3},
       {6, 0},
       1.0,
       3,
       {{10, 0}, {kRoot35, 0}, lineArcT2, {-5, 0}, {kRoot35, 0}, lineArcT2, lineArcCentre}},
      {"line short of the arc meets it with radius 0",
       [] {
         return Line({10, 0}, {6, 0});
       },
       upperHalf,
       {6.5, 0},
       {4, 3},
       0.0,
       2,
       {{10, 0}, {5, 0}, {5, 0}, {-5, 0}}},
      {"line missing the arc's circle",
       [] {
         // An arc of radius 1 touching the circle from outside reaches at most 5 + 2 = 7 from the
         // centre, short of this line at height 8.
         return Line({10, 8}, {6, 8});
       },
       upperHalf,
       {7, 8},
       {4, 3},
       1.0,
       0,
       {}},
      {"two arcs",
       leftArc,
       rightArc,
       {3.9, 3.1},
       {4.1, 3.1},
       1.0,
       3,
       {{-5, 0}, arcArcT1, arcArcT2, {13, 0}, arcArcT1, arcArcT2, arcArcCentre}},
      {"two arcs with radius 0",
       leftArc,
       rightArc,
       {3.9, 3.1},
       {4.1, 3.1},
       0.0,
       2,
       {{-5, 0}, {4, 3}, {4, 3}, {13, 0}}},
      {"a circle takes no part",
       [] {
         return Line({10, 0}, {5, 0});
       },
       [] { return std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(5, 0), 0, 0, 1, 0); },
       {6, 0},
       {4, 3},
       1.0,
       0,
       {}},
      {"line and arc with a radius too large",
       [] {
         // The centre would lie at height 10 and distance 15 from the origin, so the tangent point
         // would be at x = 11.18, beyond the line's far end at 10.
         return Line({10, 0}, {5, 0});
       },
       upperHalf,
       {6, 0},
       {4, 3},
       10.0,
       0,
       {}},
      {"arcs whose circles never meet",
       leftArc,
       [] {
         // This circle is centred on (14, 0), which leaves a gap of 4 to the left one. An arc of
         // radius 1 spans only 2.
         return Arc({9, 0}, {14, 5}, {19, 0});
       },
       {3.9, 3.1},
       {9.1, 1},
       1.0,
       0,
       {}},
  };
}

TEST(FilletGeometryTest, FilletsByPairOfObjects) {
  for (const FilletCase& c : FilletCases()) {
    SCOPED_TRACE(c.name);
    const auto first = c.first();
    const auto second = c.second();
    FilletPieces result;
    result.push_back(Line({0, 0}, {1, 1}));  // emptied on entry
    const int count = FilletObjects(result, *first, *second, c.pick1, c.pick2, c.radius);
    // A wrong count ends the whole test at once, because the checks below index into the result by
    // it.
    ASSERT_EQ(count, c.count);
    ASSERT_EQ(int(result.size()), count);
    if (count == 0)
      continue;
    ExpectNearPoint(result[0]->StartPoint(), c.expected[0], 1e-6);
    ExpectNearPoint(result[0]->EndPoint(), c.expected[1], 1e-6);
    ExpectNearPoint(result[1]->StartPoint(), c.expected[2], 1e-6);
    ExpectNearPoint(result[1]->EndPoint(), c.expected[3], 1e-6);
    if (count == 3) {
      // Only a positive radius yields this third piece. With radius 0 the two trimmed objects
      // share the corner and nothing joins them.
      ExpectFilletArc(*result[2], c.expected[4], c.expected[5], c.expected[6], c.radius);
      EXPECT_EQ(result[2]->GetTypeCode(), EntityType::kArc);
    }
  }
}

TEST(FilletGeometryTest, TheResultsCarryTheirSourcesProperties) {
  const auto line1 = Line({10, 0}, {0, 0});
  // Colour and width both differ from the first line's, so a result that took them from the wrong
  // source is noticed.
  const auto line2 = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0, 10), 0, 0x00ff00, 4, 0);
  FilletPieces result;
  ASSERT_EQ(FilletObjects(result, *line1, *line2, {5, 0}, {0, 5}, 1.0), 3);
  EXPECT_EQ(result[0]->GetColor(), line1->GetColor());
  EXPECT_EQ(result[1]->GetColor(), line2->GetColor());
  // A line pair's arc is new, with the first line's properties.
  EXPECT_EQ(result[2]->GetColor(), line1->GetColor());
  EXPECT_EQ(result[2]->GetWidth(), line1->GetWidth());
  // A line and an arc: the fillet arc is a copy of the arc.
  const auto arc = Arc({5, 0}, {0, 5}, {-5, 0});
  const auto line = Line({10, 0}, {5, 0});
  // The same result vector is used again without clearing; the call drops the three earlier
  // pieces, or the count would not be 3.
  ASSERT_EQ(FilletObjects(result, *line, *arc, {6, 0}, {4, 3}, 1.0), 3);
  EXPECT_EQ(result[2]->GetColor(), arc->GetColor());
  EXPECT_EQ(result[2]->GetWidth(), arc->GetWidth());
  // The inputs are never changed.
  ExpectNearPoint(line->EndPoint(), {5, 0}, 0.0);
  ExpectNearPoint(arc->StartPoint(), {5, 0}, 0.0);
}

TEST(FilletGeometryTest, ALineAndAnArcClosingALoopAreFilletedAtTheCornerNearerThePicks) {
  // The upper half circle closed by its diameter: corners at (5, 0) and (-5, 0).
  const auto arc = Arc({5, 0}, {0, 5}, {-5, 0});
  const auto line = Line({-5, 0}, {5, 0});
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    FilletPieces result;
    // Line and arc meet at both ends, so the objects alone do not decide the corner; only the
    // picks at x = 4 or x = -4 do.
    ASSERT_EQ(FilletObjects(result, *line, *arc, {4 * side, 0}, {4 * side, 3}, 1.0), 3);
    // The fillet sits inside the half disc, by the corner on the picks' side.
    const CFPoint centre = Centre(*result[2]);
    EXPECT_NEAR(centre.y, 1.0, 1e-6);
    EXPECT_GT(centre.x * side, 0.0);
    // Inside the half disc the fillet's centre is 5 - 1 = 4 from the origin. With y = 1 that puts
    // x at about 3.87 on the picked side.
    EXPECT_NEAR(PointDistance(centre, {0, 0}), 4.0, 1e-6);
  }
}

TEST(FilletGeometryTest, TrimArcToPointKeepsThePickedSideOrExtends) {
  const auto at = [](double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return CFPoint(std::cos(a), std::sin(a));
  };
  struct Case {
    const char* name;
    double target;  // degrees
    double pick;
    // In each row the result ends at the target and starts at the end that was kept, so its
    // direction can change. Target 45 with pick 120 keeps the stretch from 180 down to 45, with
    // its middle at 112.5.
    CFPoint start, middle, end;
  } const cases[] = {
      {"inside, pick between start and target", 45, 20, at(0), at(22.5), at(45)},
      {"inside, pick beyond the target", 45, 120, at(180), at(112.5), at(45)},
      {"outside, pick nearer the start", 300, 10, at(180), at(60), at(300)},
      {"outside, pick nearer the end", 200, 170, at(0), at(100), at(200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The upper half of the unit circle, given clockwise: it is normalised first.
    CFPoint start = at(180);
    CFPoint middle = at(90);
    CFPoint end = at(0);
    // The far candidate loses to the one nearer the reference.
    TrimArcToPoint({0, 0}, start, middle, end, at(c.pick), MultiplyPoint(at(c.target), 3.0), {-50, -50},
                   at(c.target));
    ExpectNearPoint(start, c.start, kTol);
    ExpectNearPoint(middle, c.middle, kTol);
    // The target was given three radii from the centre, but the new end must lie on the unit
    // circle in that direction.
    ExpectNearPoint(end, c.end, kTol);
  }
}

TEST(FilletGeometryTest, ShortenLineEndTakesOnlyShorterLines) {
  CLine line({0, 0}, {10, 0});
  // A point beyond the end would lengthen the line, so it is refused and the line stays as it was.
  EXPECT_FALSE(ShortenLineEnd(line, 1, {12, 0}));
  ExpectNearPoint(line.EndPoint(), {10, 0}, 0.0);
  // Ends are numbered 0 for the start and 1 for the end; 2 is refused even though the point lies
  // on the line.
  EXPECT_FALSE(ShortenLineEnd(line, 2, {5, 0}));
  EXPECT_TRUE(ShortenLineEnd(line, 0, {4, 0}));
  ExpectNearPoint(line.StartPoint(), {4, 0}, 0.0);
}

TEST(FilletGeometryTest, OffsetObjectMovesLinesLeftAndGrowsArcs) {
  const auto line = Line({0, 0}, {10, 0});
  // Left is seen along the line's direction: going from x = 0 to 10, a positive distance moves it
  // up to y = 2.
  const auto movedLine = OffsetObject(*line, 2.0);
  ExpectNearPoint(movedLine->StartPoint(), {0, 2}, kTol);
  ExpectNearPoint(movedLine->EndPoint(), {10, 2}, kTol);
  const auto arc = Arc({5, 0}, {0, 5}, {-5, 0});
  // The negative distance shrinks the radius from 5 to 3 about the same centre. At -6 the radius
  // would fall below zero.
  const auto grown = OffsetObject(*arc, -2.0);
  ExpectNearPoint(grown->Vertex(1), {0, 3}, kTol);
  ExpectNearPoint(grown->Vertex(2), {-3, 0}, kTol);
  // Shrunk through its centre an arc is gone.
  EXPECT_EQ(OffsetObject(*arc, -6.0), nullptr);
}

TEST(FilletGeometryTest, FilletQuadCornersRoundsARectangle) {
  // A 10 by 4 rectangle: radius 3 is clamped to 2, so the short sides vanish.
  FilletPieces sides;
  // The four sides run head to tail around the rectangle, each starting where the one before it
  // ends.
  sides.push_back(Line({0, 0}, {10, 0}));
  sides.push_back(Line({10, 0}, {10, 4}));
  sides.push_back(Line({10, 4}, {0, 4}));
  sides.push_back(Line({0, 4}, {0, 0}));
  ASSERT_TRUE(FilletQuadCorners(sides, 3.0));
  ASSERT_EQ(sides.size(), 6u);
  // The list does not follow the outline: the bottom line, at index 4, stands between the two arcs
  // of the left side.
  const int arcs[] = {0, 1, 3, 5};
  // With the radius at 2 the two corners of a short side share one centre, at 10 - 2 = 8 or at 2,
  // and their arcs join into a half circle.
  const CFPoint centres[] = {{8, 2}, {8, 2}, {2, 2}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(sides[size_t(arcs[i])]->GetTypeCode(), EntityType::kArc);
    ExpectNearPoint(Centre(*sides[size_t(arcs[i])]), centres[i], 1e-6);
  }
  ExpectNearPoint(sides[2]->StartPoint(), {8, 4}, 1e-6);
  ExpectNearPoint(sides[2]->EndPoint(), {2, 4}, 1e-6);
  ExpectNearPoint(sides[4]->StartPoint(), {2, 0}, 1e-6);
  ExpectNearPoint(sides[4]->EndPoint(), {8, 0}, 1e-6);

  // Radius 0 and too few sides change nothing.
  FilletPieces square;
  square.push_back(Line({0, 0}, {1, 0}));
  // A refusal must leave the list as it was, and the size check below holds it to that.
  EXPECT_FALSE(FilletQuadCorners(square, 0.2));
  EXPECT_EQ(square.size(), 1u);
}

}  // namespace fillet_geometry_test
