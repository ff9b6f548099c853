// Shape booleans in drawing units: a table of shape pairs whose pieces have known areas,
// each also checked against Clipper (union and exclusive-or from the two differences),
// the grid scale, and input the engine must refuse without failing.
#include "geometry/ShapeBoolean.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace shape_boolean_test {

// Runs ShapeBooleanLoops on shapes whose resulting areas can be worked out by hand, and compares
// areas and region counts instead of vertices. Cut performs one operation and sums the signed loop
// areas through RegionsArea, which also checks orientation; ClipperArea computes the same quantity
// independently. The kCases table feeds the parameterized test, one row per test. The remaining
// tests cover grouping loops by nesting, the choice of grid scale, integer truncation, and refused
// or degenerate input.
std::vector<CFPoint> Box(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A circle by n chords, the first vertex at angle 0.
std::vector<CFPoint> Polygon(double cx, double cy, double r, int n) {
  std::vector<CFPoint> points;
  for (int i = 0; i < n; ++i) {
    // The index stops at n - 1, so the first vertex is not repeated; loops close implicitly.
    const double a = 2 * std::numbers::pi * i / n;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

// Sums n triangles with two sides r and the angle 2*pi/n between them. For r = 5 and n = 64 this
// gives about 78.41, less than the true circle's 78.54, so expected values must use this one.
double ChordPolygonArea(double r, int n) {
  return 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n);
}

// Shoelace formula: positive for a counter-clockwise loop, negative for a clockwise one. The
// modulo supplies the closing edge, a repeated end point adds nothing, and an empty loop gives 0.
double LoopArea(const std::vector<CFPoint>& loop) {
  double sum = 0;
  for (std::size_t i = 0, n = loop.size(); i < n; ++i)
    sum += loop[i].x * loop[(i + 1) % n].y - loop[(i + 1) % n].x * loop[i].y;
  return sum / 2;
}

// Outer loops count positive and holes negative, as the result orients them.
double RegionsArea(const std::vector<ShapeLoops>& regions) {
  double sum = 0;
  for (const ShapeLoops& region : regions)
    for (std::size_t i = 0; i < region.size(); ++i) {
      const double area = LoopArea(region[i]);
      // An outer loop of zero area fails here too, so a degenerate sliver returned as a region is
      // noticed even though it would not change the sum.
      EXPECT_EQ(area > 0, i == 0) << "loop " << i << " of a region is wrongly oriented";
      sum += area;
    }
  return sum;
}

// The list starts empty, so the reported count belongs to this operation alone. A refused
// operation fails the test but still returns the area of whatever was added.
double Cut(const ShapeLoops& a, const ShapeLoops& b, int operation, std::size_t* regionCount = nullptr) {
  std::vector<ShapeLoops> regions;
  EXPECT_TRUE(ShapeBooleanLoops(a, b, operation, regions));
  if (regionCount != nullptr)
    *regionCount = regions.size();
  return RegionsArea(regions);
}

// Clipper in micro-units as the second opinion.
constexpr double kClipperScale = 1e6;

ClipperLib::Paths ToClipper(const ShapeLoops& shape) {
  ClipperLib::Paths paths;
  for (const std::vector<CFPoint>& loop : shape) {
    ClipperLib::Path& path = paths.emplace_back();
    // Rounds to the nearest micro-unit, so a table coordinate such as 2500.004 becomes exactly
    // 2500004000.
    for (const CFPoint& p : loop)
      path.push_back({ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                      ClipperLib::cInt(std::llround(p.y * kClipperScale))});
  }
  return paths;
}

double ClipperArea(const ShapeLoops& a, const ShapeLoops& b, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToClipper(a), ClipperLib::ptSubject, true);
  clipper.AddPaths(ToClipper(b), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  // Even-odd filling makes a nested loop a hole whatever its direction. The table needs this,
  // because Box winds holes the same way as outer loops.
  clipper.Execute(type, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  double sum = 0;
  for (const ClipperLib::Path& p : out)
    sum += ClipperLib::Area(p);
  // Clipper gives holes a negative area, so the sum is net; areas carry the scale squared.
  return sum / (kClipperScale * kClipperScale);
}

struct ShapeCase {
  const char* name;
  ShapeLoops a;
  ShapeLoops b;
  double inside;     // area of a and b
  double outside;    // area of a - b
  double reverse;    // area of b - a
  // Region counts for a and b and for a - b; the count for b - a is not checked. A region is an
  // outer loop with its holes, so a square with a hole counts as one.
  std::size_t insideRegions;
  std::size_t outsideRegions;
  // Absolute, in area units; doubled where two measured or combined areas are compared.
  double tolerance;
};

// Must stay above kCases, whose rows read it during initialization in order of definition.
const double kCircle = ChordPolygonArea(5, 64);

// Expected areas follow from the boxes. In "hole cut through its middle" the shape has 100 - 16 =
// 84, the cutter's edge at x = 5 halves it into 42 and 42, and the cutter of 15 * 20 = 300 keeps
// 300 - 42 = 258. Shapes that merely touch share no area and must give no inside region.
const ShapeCase kCases[] = {
    {"overlapping rectangles", {Box(0, 0, 10, 10)}, {Box(5, 5, 15, 15)}, 25, 75, 75, 1, 1, 1e-6},
    {"hole cut through its middle", {Box(0, 0, 10, 10), Box(3, 3, 7, 7)}, {Box(5, -5, 20, 15)}, 42, 42, 258,
     1, 1, 1e-6},
    {"hole missed by the cutter", {Box(0, 0, 10, 10), Box(3, 3, 7, 7)}, {Box(8, -5, 20, 15)}, 20, 64, 220,
     1, 1, 1e-6},
    {"cutter inside the hole", {Box(0, 0, 10, 10), Box(3, 3, 7, 7)}, {Box(4, 4, 6, 6)}, 0, 84, 4, 0, 1,
     1e-6},
    {"edges touching", {Box(0, 0, 10, 10)}, {Box(10, 0, 20, 10)}, 0, 100, 100, 0, 1, 1e-6},
    {"corners touching", {Box(0, 0, 10, 10)}, {Box(10, 10, 20, 20)}, 0, 100, 100, 0, 1, 1e-6},
    {"disjoint, hole kept", {Box(0, 0, 10, 10), Box(3, 3, 7, 7)}, {Box(20, 0, 30, 10)}, 0, 84, 100, 0, 1,
     1e-6},
    {"cutter covers the shape", {Box(2, 2, 4, 4)}, {Box(0, 0, 10, 10)}, 4, 0, 96, 1, 0, 1e-6},
    {"cutter splits the shape in two", {Box(0, 0, 30, 10)}, {Box(10, -1, 20, 11)}, 100, 200, 20, 1, 2, 1e-6},
    {"same rectangle, repeated points", {{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
     {Box(0, 0, 10, 10)}, 100, 0, 0, 1, 0, 1e-6},
    // Chords of a circle: the grid of 1/10000 moves each vertex by less than a cell.
    {"circle by chords, right half", {Polygon(0, 0, 5, 64)}, {Box(0, -10, 10, 10)}, kCircle / 2, kCircle / 2,
     200 - kCircle / 2, 1, 1, 32 * 1e-4},
    {"circle hole in a square", {Box(-10, -10, 10, 10), Polygon(0, 0, 5, 64)}, {Box(0, -20, 20, 20)},
     200 - kCircle / 2, 200 - kCircle / 2, 600 + kCircle / 2, 1, 1, 32 * 1e-4},
    // 5,000 units across: a grid of 0.01.
    {"wide rectangles", {Box(0, 0, 5000, 100)}, {Box(2500.004, -10, 6000, 200)}, 2499.996 * 100,
     2500.004 * 100, 1000 * 210 + 2499.996 * 110, 1, 1, 0.01 * 310 * 2},
};

class ShapeBooleanTable : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBooleanTable, PiecesHaveTheirExactAreasAndAgreeWithClipper) {
  const ShapeCase& c = GetParam();
  std::size_t insideRegions = 0;
  std::size_t outsideRegions = 0;
  const double inside = Cut(c.a, c.b, kShapeInside, &insideRegions);
  const double outside = Cut(c.a, c.b, kShapeOutside, &outsideRegions);
  // Swapping the operands yields b - a from the same operation.
  const double reverse = Cut(c.b, c.a, kShapeOutside);
  EXPECT_NEAR(inside, c.inside, c.tolerance);
  EXPECT_NEAR(outside, c.outside, c.tolerance);
  EXPECT_NEAR(reverse, c.reverse, c.tolerance);
  EXPECT_EQ(insideRegions, c.insideRegions);
  EXPECT_EQ(outsideRegions, c.outsideRegions);

  // The area of b is its part outside a plus its part inside a. For the overlapping rectangles
  // that is 75 + 25 = 100, so the union is 75 + 100 = 175 and the exclusive-or 75 + 75 = 150.
  const double areaB = c.reverse + c.inside;
  EXPECT_NEAR(inside, ClipperArea(c.a, c.b, ClipperLib::ctIntersection), c.tolerance);
  EXPECT_NEAR(outside, ClipperArea(c.a, c.b, ClipperLib::ctDifference), c.tolerance);
  // Union and exclusive-or are what the two differences make with the other shape.
  EXPECT_NEAR(outside + areaB, ClipperArea(c.a, c.b, ClipperLib::ctUnion), 2 * c.tolerance);
  EXPECT_NEAR(outside + reverse, ClipperArea(c.a, c.b, ClipperLib::ctXor), 2 * c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBooleanTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                           // GoogleTest accepts no spaces or punctuation in parameter names, so
                           // these are dropped: "edges touching" becomes "edgestouching". Row
                           // names must remain distinct after that.
                           std::string name;
                           for (const char* s = info.param.name; *s != 0; ++s)
                             if (std::isalnum(static_cast<unsigned char>(*s)))
                               name += *s;
                           return name;
                         });

// The position in the shape decides the sign, not the winding: the first loop adds and later ones
// subtract. The absolute value is needed because the nested loops here all wind the same way.
double NestedArea(const std::vector<ShapeLoops>& shapes) {
  double sum = 0;
  for (const ShapeLoops& shape : shapes)
    for (std::size_t i = 0; i < shape.size(); ++i)
      sum += (i == 0 ? 1 : -1) * std::abs(LoopArea(shape[i]));
  return sum;
}

TEST(ShapeBooleanNesting, IslandsInHolesBecomeShapesOfTheirOwn) {
  // Three deep, listed innermost first, beside a second outer square; a point loop is dropped.
  const std::vector<std::vector<CFPoint>> loops = {
      Box(8, 8, 12, 12), Box(5, 5, 15, 15), {{40, 40}, {40, 40}}, Box(0, 0, 20, 20), Box(30, 0, 40, 10)};
  // Loops at even depth become outer loops and those at odd depth become holes of the loop around
  // them. The 8..12 box lies at depth two, so it starts its own shape; the shapes come in the
  // input order of their outer loops.
  const std::vector<ShapeLoops> shapes = ShapesByNesting(loops);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0], (ShapeLoops{Box(8, 8, 12, 12)}));
  EXPECT_EQ(shapes[1], (ShapeLoops{Box(0, 0, 20, 20), Box(5, 5, 15, 15)}));
  EXPECT_EQ(shapes[2], (ShapeLoops{Box(30, 0, 40, 10)}));
  // The island has 4 * 4 = 16, the ring 400 - 100 = 300, and the separate square 100.
  EXPECT_NEAR(NestedArea(shapes), 16 + 300 + 100, 1e-9);

  // Cut by a cutter over all of them, every shape comes back whole.
  double inside = 0;
  for (const ShapeLoops& shape : shapes)
    inside += Cut(shape, {Box(-1, -1, 50, 50)}, kShapeInside);
  EXPECT_NEAR(inside, 416, 1e-6);
  EXPECT_TRUE(ShapesByNesting({}).empty());
}

TEST(ShapeBooleanScale, CoarsensByTensUntilTheBoxFitsTheGrid) {
  EXPECT_EQ(ShapeBooleanScale(50), 10000);
  EXPECT_EQ(ShapeBooleanScale(100), 10000);
  // The extent times the scale may reach 1,000,000 but not pass it: 100 * 10000 just fits, while
  // 100.5 * 10000 = 1,005,000 does not and drops the scale to 1000.
  EXPECT_EQ(ShapeBooleanScale(100.5), 1000);
  EXPECT_EQ(ShapeBooleanScale(500), 1000);
  EXPECT_EQ(ShapeBooleanScale(5000), 100);
  // The scale may fall far below 1, so the bound is checked instead of an exact value.
  EXPECT_LE(ShapeBooleanScale(1e300) * 1e300, 1e6);
  // Zero is the answer for an extent that is zero, negative, infinite or NaN.
  EXPECT_EQ(ShapeBooleanScale(0), 0);
  EXPECT_EQ(ShapeBooleanScale(-1), 0);
  EXPECT_EQ(ShapeBooleanScale(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(ShapeBooleanScale(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ShapeBooleanScale, IntegerContoursTruncateTowardZero) {
  std::vector<PolyPointArray> out;
  // 1.23456 * 10000 is 12345.6, so rounding would give 12346, and flooring the negative one
  // -12346. Both signs are needed to tell truncation from either.
  ShapeToIntContours(out, {{{1.23456, -1.23456}, {0.99999, -0.99999}}}, 10000);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (PolyPointArray{{12345, -12345}, {9999, -9999}}));
}

TEST(ShapeBooleanRefused, BadInputAddsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const ShapeLoops square = {Box(0, 0, 10, 10)};
  struct Bad {
    const char* name;
    ShapeLoops a;
    ShapeLoops b;
  };
  // In the last row each coordinate is finite, but the width of 3.4e308 exceeds the largest double
  // and overflows to infinity.
  const Bad bad[] = {
      {"no loop", {}, square},
      {"no cutter", square, {}},
      {"NaN coordinate", {{{0, 0}, {nan, 0}, {10, 10}}}, square},
      {"infinite cutter", square, {{{0, 0}, {inf, 0}, {10, 10}}}},
      {"one point both", {{{1, 1}}}, {{{1, 1}}}},
      {"hole outside the outer loop", {Box(0, 0, 10, 10), Box(20, 20, 30, 30)}, {Box(5, 5, 25, 25)}},
      {"box too wide to measure", {Box(-1.7e308, 0, 1.7e308, 1)}, square},
  };
  for (const Bad& b : bad) {
    // The list starts with one entry, so the size check catches a refusal that clears it as well
    // as one that appends.
    std::vector<ShapeLoops> regions = {square};
    EXPECT_FALSE(ShapeBooleanLoops(b.a, b.b, kShapeInside, regions)) << b.name;
    EXPECT_EQ(regions.size(), 1u) << b.name;
  }
}

TEST(ShapeBooleanRefused, DegenerateShapesEndWithoutArea) {
  const ShapeLoops square = {Box(0, 0, 10, 10)};
  const ShapeLoops flat = {{{0, 5}, {10, 5}, {5, 5}}};
  const ShapeLoops repeated = {{{2, 2}, {2, 2}, {2, 2}, {2, 2}}};
  const ShapeLoops emptyLoop = {{}};
  for (const ShapeLoops* degenerate : {&flat, &repeated, &emptyLoop})
    for (int operation : {kShapeInside, kShapeOutside}) {
      std::vector<ShapeLoops> regions;
      // The return value is ignored on purpose: a degenerate first shape may be refused or
      // accepted, as long as no area results.
      ShapeBooleanLoops(*degenerate, square, operation, regions);
      EXPECT_NEAR(RegionsArea(regions), 0, 1e-9);
      // Drops what the first call added, so it cannot count in the area below.
      regions.clear();
      // If a degenerate cutter is accepted, it must remove nothing: inside gives 0 and outside the
      // full 100.
      if (ShapeBooleanLoops(square, *degenerate, operation, regions)) {
        EXPECT_NEAR(RegionsArea(regions), operation == kShapeInside ? 0 : 100, 1e-9);
      }
    }
  // A box so wide that the grid swallows the square: it ends, and nothing of area comes back.
  std::vector<ShapeLoops> regions;
  // The width of 2e300 is still finite, so this is accepted, unlike the overflowing box among the
  // refused input. The scale becomes so small that the square's corners truncate to one grid
  // point.
  EXPECT_TRUE(ShapeBooleanLoops(square, {Box(-1e300, 0, 1e300, 1)}, kShapeInside, regions));
  EXPECT_NEAR(RegionsArea(regions), 0, 1e-9);
}

}  // namespace shape_boolean_test
