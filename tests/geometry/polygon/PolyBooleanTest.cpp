// Boolean operations of the integer polygon engine through its entry point: the square
// cases, the result interface and the failures it reports.
#include "geometry/polygon/PolyBoolean.h"

#include "PolyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using Regions = std::vector<PolyRegionPoints>;

// Builds the text a failing comparison prints: braces around each region, brackets around each
// contour in it, so an outer contour and its holes can be told from separate regions.
std::string Describe(const Regions& regions) {
  std::string s;
  for (const PolyRegionPoints& r : regions) {
    s += "{";
    for (const PolyPointArray& c : r) {
      s += "[";
      for (const PolyPoint& p : c)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
      s += "]";
    }
    s += "} ";
  }
  // A region without contours would still add a pair of braces, so only a list without regions
  // reads as "empty".
  return s.empty() ? "empty" : s;
}

const PolyPointArray kSquare = Rect(0, 0, 10, 10);

// Each case gives an operand as one outer contour followed by its holes and lists the regions
// expected back. An empty list means that no area is left, as when two squares share just a side
// or a corner.
TEST(PolyBooleanTest, SquareCases) {
  struct Case {
    const char* name;
    PolyRegionPoints first;
    PolyRegionPoints second;
    int operation;
    Regions expected;
  };
  // The square with a notch from x 3 to 6 and up to y 4 cut out of its bottom side: area 100 - 12
  // = 88.
  const PolyPointArray uShape = {{0, 0}, {3, 0}, {3, 4}, {6, 4}, {6, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Covers the same area as uShape, but as a contour and a hole whose bottom side runs along the
  // contour's. The engine must merge the two into a single contour without a hole.
  const PolyRegionPoints holeOnBottom = {kSquare, Reversed({{3, 0}, {6, 0}, {6, 4}, {3, 4}})};
  // Here the hole is given in the same direction as its outer contour; its place in the list makes
  // it a hole. Its area is 400 - 100 = 300, and the cut at x = 10 opens the hole and leaves two C
  // shapes of 150 each.
  const PolyRegionPoints frame = {Rect(0, 0, 20, 20), Rect(5, 5, 15, 15)};
  const std::vector<Case> cases = {
      {"disjoint, intersection", {kSquare}, {Rect(20, 0, 30, 10)}, kPolyIntersection, {}},
      {"disjoint, difference", {kSquare}, {Rect(20, 0, 30, 10)}, kPolyDifference, {{kSquare}}},
      {"sharing a side, intersection", {kSquare}, {Rect(10, 0, 20, 10)}, kPolyIntersection, {}},
      {"sharing a side, difference", {kSquare}, {Rect(10, 0, 20, 10)}, kPolyDifference, {{kSquare}}},
      {"touching at a corner, intersection", {kSquare}, {Rect(10, 10, 20, 20)}, kPolyIntersection, {}},
      {"touching at a corner, difference", {kSquare}, {Rect(10, 10, 20, 20)}, kPolyDifference, {{kSquare}}},
      {"overlapping, intersection",
       {kSquare},
       {Rect(5, 5, 15, 15)},
       kPolyIntersection,
       {{Rect(5, 5, 10, 10)}}},
      {"overlapping, difference",
       {kSquare},
       {Rect(5, 5, 15, 15)},
       kPolyDifference,
       {{{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}}}},
      {"overlapping half, intersection",
       {kSquare},
       {Rect(5, -5, 15, 15)},
       kPolyIntersection,
       {{Rect(5, 0, 10, 10)}}},
      {"overlapping half, difference",
       {kSquare},
       {Rect(5, -5, 15, 15)},
       kPolyDifference,
       {{Rect(0, 0, 5, 10)}}},
      {"nested, intersection", {kSquare}, {Rect(3, 3, 7, 7)}, kPolyIntersection, {{Rect(3, 3, 7, 7)}}},
      {"nested, difference",
       {kSquare},
       {Rect(3, 3, 7, 7)},
       kPolyDifference,
       {{kSquare, Reversed(Rect(3, 3, 7, 7))}}},
      {"inner minus outer", {Rect(3, 3, 7, 7)}, {kSquare}, kPolyDifference, {}},
      {"identical, intersection", {kSquare}, {kSquare}, kPolyIntersection, {{kSquare}}},
      {"identical, difference", {kSquare}, {kSquare}, kPolyDifference, {}},
      {"inside a holed square around its hole, intersection",
       {Rect(2, 2, 8, 8)},
       {kSquare, Rect(4, 4, 6, 6)},
       kPolyIntersection,
       {{Rect(2, 2, 8, 8), Reversed(Rect(4, 4, 6, 6))}}},
      {"inside a holed square around its hole, difference",
       {Rect(2, 2, 8, 8)},
       {kSquare, Rect(4, 4, 6, 6)},
       kPolyDifference,
       {{Rect(4, 4, 6, 6)}}},
      {"second operand's hole holds the first, intersection",
       {Rect(2, 2, 8, 8)},
       {Rect(-10, -10, 20, 20), kSquare},
       kPolyIntersection,
       {}},
      {"holed square cut through its hole, intersection",
       frame,
       {Rect(10, -5, 30, 25)},
       kPolyIntersection,
       {{{{10, 0}, {20, 0}, {20, 20}, {10, 20}, {10, 15}, {15, 15}, {15, 5}, {10, 5}}}}},
      {"holed square cut through its hole, difference",
       frame,
       {Rect(10, -5, 30, 25)},
       kPolyDifference,
       {{{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 15}, {10, 15}, {10, 20}, {0, 20}}}}},
      {"hole touching its outer along a side, difference",
       holeOnBottom,
       {Rect(20, 20, 30, 30)},
       kPolyDifference,
       {{uShape}}},
      {"hole touching its outer along a side, intersection",
       holeOnBottom,
       {Rect(-5, -5, 15, 15)},
       kPolyIntersection,
       {{uShape}}},
      {"covering hole touching its outer along a side, difference",
       {Rect(-5, -5, 15, 15)},
       holeOnBottom,
       kPolyDifference,
       {{Rect(-5, -5, 15, 15), Reversed(uShape)}}},
  };
  // One engine serves all the cases, so a region left over from one of them would show up in the
  // next.
  CPolyEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The return value is 1 for the empty results too; that nothing is left shows only in the
    // regions read afterwards.
    ASSERT_EQ(engine.PolyBooleanOp(c.first, c.second, c.operation), 1);
    const Regions actual = CanonicalRegions(ReadResult(engine));
    EXPECT_EQ(actual, CanonicalRegions(c.expected)) << "got " << Describe(actual);
  }
}

// The contours of both operands are turned round, hole included. The overlap begins at 5, so the
// hole from 2 to 4 stays whole in the L-shaped rest, and the area is 100 - 25 - 4 = 71.
TEST(PolyBooleanTest, OrientationOfTheInputDoesNotMatter) {
  CPolyEngine engine;
  ASSERT_EQ(engine.PolyBooleanOp({{Reversed(kSquare), Reversed(Rect(2, 2, 4, 4))}},
                                 {{Reversed(Rect(5, 5, 15, 15))}}, kPolyDifference),
            1);
  const Regions actual = CanonicalRegions(ReadResult(engine));
  const Regions expected =
      CanonicalRegions({{{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, Reversed(Rect(2, 2, 4, 4))}});
  EXPECT_EQ(actual, expected) << "got " << Describe(actual);
}

TEST(PolyBooleanTest, CrossingsOffTheGridAreRounded) {
  // A diamond over the square's right side: the sides cross at (10, 2.5) and (10, 7.5),
  // which round upward.
  const PolyPointArray diamond = {{5, 5}, {15, 0}, {25, 5}, {15, 10}};
  CPolyEngine engine;
  ASSERT_EQ(engine.PolyBooleanOp({{kSquare}}, {{diamond}}, kPolyIntersection), 1);
  const Regions actual = CanonicalRegions(ReadResult(engine));
  // The vertices are compared because the area would not reveal the rounding: the right side runs
  // from 3 to 8 instead of 2.5 to 7.5, and the triangle covers 12.5 either way.
  EXPECT_EQ(actual, CanonicalRegions({{{{5, 5}, {10, 3}, {10, 8}}}})) << "got " << Describe(actual);
}

TEST(PolyBooleanTest, ResultIsReadRegionByRegionAndReleased) {
  CPolyEngine engine;
  // Two separate pieces: the square minus a band across its middle.
  ASSERT_EQ(engine.PolyBooleanOp({{kSquare}}, {{Rect(-5, 4, 15, 6)}}, kPolyDifference), 1);
  PolyRegionPoints region;
  ASSERT_EQ(engine.PolyResultFirst(region), 1);
  // The band from y 4 to 6 leaves one piece below it and one above, neither with a hole, so a
  // region holds just its outer contour. The test does not fix which piece comes first.
  EXPECT_EQ(region.size(), 1u);
  EXPECT_GT(DoubleArea(region[0]), 0);
  ASSERT_EQ(engine.PolyResultNext(region), 1);
  EXPECT_EQ(engine.PolyResultNext(region), 0);
  // The region still held the second piece before this call; reaching the end must clear it.
  EXPECT_TRUE(region.empty());
  // Past the end the cursor stays there; reading starts over with the first region.
  EXPECT_EQ(engine.PolyResultNext(region), 0);
  EXPECT_EQ(engine.PolyResultFirst(region), 1);
  engine.PolyResultFree();
  EXPECT_EQ(engine.PolyResultFirst(region), 0);
  EXPECT_EQ(engine.PolyResultNext(region), 0);
}

// Nothing is freed between the two operations. The second one has an empty result, so a region
// found here could only be the 5 by 5 overlap of the first.
TEST(PolyBooleanTest, ANewOperationReleasesTheResultStillHeld) {
  CPolyEngine engine;
  ASSERT_EQ(engine.PolyBooleanOp({{kSquare}}, {{Rect(5, 5, 15, 15)}}, kPolyIntersection), 1);
  ASSERT_EQ(engine.PolyBooleanOp({{kSquare}}, {{Rect(20, 20, 30, 30)}}, kPolyIntersection), 1);
  PolyRegionPoints region;
  EXPECT_EQ(engine.PolyResultFirst(region), 0);
}

// Tells two outcomes without regions apart: 0 for operands the engine refuses, 1 for an operation
// that ran and left nothing.
TEST(PolyBooleanTest, FailuresAndEmptyResults) {
  struct Case {
    const char* name;
    std::vector<PolyPointArray> first;
    std::vector<PolyPointArray> second;
    int operation;
    int expectedReturn;
  };
  // The hole starting at (0, 5) is refused for its first point alone, as its other points lie
  // inside the square. The bow tie's two triangles of area 4 turn opposite ways, so its signed
  // area is 0 although it is not flat.
  const std::vector<Case> cases = {
      {"first operand without polygons", {}, {kSquare}, kPolyIntersection, 0},
      {"second operand without polygons", {kSquare}, {}, kPolyDifference, 0},
      {"a further polygon outside the first",
       {kSquare, Rect(20, 20, 30, 30)},
       {kSquare},
       kPolyIntersection,
       0},
      {"a hole whose first point lies on the outer boundary",
       {kSquare, {{0, 5}, {3, 4}, {3, 6}}},
       {kSquare},
       kPolyDifference,
       0},
      {"unknown operation", {kSquare}, {Rect(5, 5, 15, 15)}, 2, 1},
      {"collapsed first operand", {{{0, 0}, {5, 5}, {10, 10}}}, {kSquare}, kPolyIntersection, 1},
      {"zero-area bow tie as the second operand",
       {kSquare},
       {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}},
       kPolyIntersection,
       1},
  };
  CPolyEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine.PolyBooleanOp(c.first, c.second, c.operation), c.expectedReturn);
    PolyRegionPoints region;
    EXPECT_EQ(engine.PolyResultFirst(region), 0);
    // Freeing must also be harmless when there is no result, since no case here leaves a region.
    engine.PolyResultFree();
  }
}

TEST(PolyBooleanTest, DegenerateContoursAreLeftOut) {
  CPolyEngine engine;
  // Repeated points and a collinear extra vertex in the first operand, a zero-area hole.
  const PolyRegionPoints first = {{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}},
                                  {{2, 2}, {4, 2}, {3, 2}}};
  // The cut at x = 5 passes through the extra vertex (5, 0), which becomes a true corner of the
  // result. The repeated points and the flat hole must leave no trace in it.
  ASSERT_EQ(engine.PolyBooleanOp(first, {Rect(5, -5, 15, 15)}, kPolyDifference), 1);
  EXPECT_EQ(CanonicalRegions(ReadResult(engine)), CanonicalRegions({{Rect(0, 0, 5, 10)}}));
}

// Coordinate differences here reach 4294967295, beyond 32 bits, and their products go beyond
// signed 64 bits, so arithmetic that is too narrow would show up as wrong areas.
TEST(PolyBooleanTest, CoordinatesAtTheIntegerLimits) {
  constexpr std::int32_t kLo = INT32_MIN;
  constexpr std::int32_t kHi = INT32_MAX;
  const PolyPointArray big = Rect(kLo, kLo, kHi, kHi);
  // A thin triangle from corner to corner crosses the other operand far from the grid.
  const PolyPointArray sliver = {{kLo, kLo}, {kHi, kHi - 7}, {kHi - 3, kHi}};
  // Both diagonals are as long as the big square's side, so the diamond covers half of the square.
  // It touches each side in one point, which leaves four separate corner triangles.
  const PolyPointArray diamond = {{0, kLo}, {kHi, 0}, {0, kHi}, {kLo, 0}};
  CPolyEngine engine;
  ASSERT_EQ(engine.PolyBooleanOp({{big}}, {{diamond}}, kPolyDifference), 1);
  const Regions corners = ReadResult(engine);
  EXPECT_EQ(corners.size(), 4u);
  const double full = 4294967295.0 * 4294967295.0;
  EXPECT_NEAR(RegionsArea(corners), full / 2, 1e-9 * full);

  ASSERT_EQ(engine.PolyBooleanOp({{sliver}}, {{diamond}}, kPolyIntersection), 1);
  const double inside = RegionsArea(ReadResult(engine));
  ASSERT_EQ(engine.PolyBooleanOp({{sliver}}, {{diamond}}, kPolyDifference), 1);
  const double outside = RegionsArea(ReadResult(engine));
  // The sum below would also hold if one part were empty and the other the whole sliver, so each
  // part is checked by itself.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
  // The sliver runs counter-clockwise, so its signed area is positive and can be compared with the
  // sum directly.
  EXPECT_NEAR(inside + outside, DoubleArea(sliver) / 2, 1e-9 * full);
}

// Uses the free functions instead of a local engine, so whatever they keep lives on from one round
// to the next, and each round must give the same single region.
TEST(PolyBooleanTest, TheProgramEngineServesOneOperationAfterAnother) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(PolyBooleanOp({{kSquare}}, {{Rect(5, 5, 15, 15)}}, kPolyIntersection), 1);
    PolyRegionPoints region;
    ASSERT_EQ(PolyResultFirst(region), 1);
    EXPECT_EQ(Canonical(region.at(0)), Rect(5, 5, 10, 10));
    EXPECT_EQ(PolyResultNext(region), 0);
    PolyResultFree();
  }
}

}  // namespace
