// Hatch line generation against closed-form lines clipped to the area, the
// dash phase across islands, odd crossings, the estimate, patterns that must
// not run away, and Escape.
#include "entities/HatchLines.h"

#include "config/CHatchPattern.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "platform/InputPending.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hatch_lines_test {

// Test fixture that collects a boundary from loose lines and circles and hands it to the
// generator. The boundary starts empty for each test, but a test that loops over cases shares one,
// so such loops call DeleteAll() first.
class HatchLinesTest : public ::testing::Test {
protected:
  HatchLinesTest() : m_scope(m_context) {}

  void AddLine(CFPoint a, CFPoint b) { m_boundary.Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0)); }
  // Adds the outline as four separate CLine objects, counterclockwise from the bottom left; the
  // index modulo 4 closes it. With (0, 0) and (10, 10) the corners are (0, 0), (10, 0), (10, 10),
  // (0, 10). A second rectangle inside the first acts as an island.
  void AddRectangle(CFPoint min, CFPoint max) {
    const CFPoint corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i)
      AddLine(corners[i], corners[(i + 1) % 4]);
  }
  // The circle is built from its centre and a point on it, here the one straight to the right.
  // That point is where the start-point test expects the circle to begin.
  void AddCircle(CFPoint center, double radius) {
    m_boundary.Add(std::make_unique<CCircle>(center, center + CFPoint(radius, 0), 0, 0, 0, 0));
  }
  // Runs a generation that must succeed and returns its segments. The angle is in radians, and the
  // origin moves the pattern away from the centre of the boundary's extents. Tests that expect a
  // refusal or an abort call GenerateHatchLines themselves, because this helper fails on any abort
  // value but 0.
  std::vector<CLineSegment2D> Generate(const CHatchPattern& pattern, double angle, double scale,
                                       CFPoint origin, double scaleY = 1.0) {
    std::vector<CLineSegment2D> segments;
    // Starts at a value no test expects, so the check for 0 below also proves that the generator
    // wrote it.
    int abort = -1;
    EXPECT_EQ(
        GenerateHatchLines(segments, m_boundary, pattern, angle, scale, scaleY, origin.x, origin.y, abort),
        0);
    EXPECT_EQ(abort, 0);
    return segments;
  }

  // Declared before m_scope, which is built from it: members are constructed in declaration order
  // and destroyed in reverse, so the context outlives the scope that refers to it.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  CDrawObjectArray m_boundary;
};

// Builds a pattern with a single line family. The offset's y is the distance between neighbouring
// lines and its x the shift of the dash phase from one line to the next. Positive dashes are
// drawn, negative ones are gaps and 0 is a dot. A lone dash of 10000 is longer than any area used
// here, so it serves as a solid line.
CHatchPattern OneFamily(double degrees, CFPoint origin, CFPoint offset, std::vector<double> dashes) {
  CHatchPattern pattern(QStringLiteral("TEST"));
  CHatchLineDef family;
  family.angle = degrees * kPi / 180.0;
  family.origin = origin;
  family.offset = offset;
  family.dashes = std::move(dashes);
  pattern.AddLine(family);
  return pattern;
}

double Dot(CFPoint a, CFPoint b) {
  return a.x * b.x + a.y * b.y;
}
CFPoint Times(CFPoint a, double f) {
  return CFPoint(a.x * f, a.y * f);
}

// The expected solid segments: every line of the family, clipped by the
// convex rectangle (half-plane clipping) less the circle islands' chords.
struct Island {
  CFPoint center;
  double radius;
};
// Works out the segments without the generator's code, so the two can be compared. Each line is
// base + t * u; the rectangle narrows t to one interval and each island cuts its chord out. This
// holds for solid families whose islands lie inside the rectangle and do not overlap each other;
// the dashes and the offset's x are not looked at.
std::vector<CLineSegment2D> ClosedForm(CFPoint min, CFPoint max, const std::vector<Island>& islands,
                                       double angle, double scale, CFPoint originOffset,
                                       const CHatchLineDef& family) {
  // The pattern hangs on the centre of the area, not on the drawing's origin. For the area (-2, 5)
  // to (5, 8) moved by (1, 0.5), the centre (1.5, 6.5) becomes R = (2.5, 7).
  const CFPoint R = CFPoint((min.x + max.x) / 2, (min.y + max.y) / 2) + originOffset;
  const CFPoint F(family.origin.x * scale, family.origin.y * scale);
  // The family origin is scaled and then turned by the hatch angle alone; the family's own angle
  // turns the lines but not their origin.
  const CFPoint W0 = R + CFPoint(F.x * std::cos(angle) - F.y * std::sin(angle),
                                 F.x * std::sin(angle) + F.y * std::cos(angle));
  const double phi = angle + family.angle;
  const CFPoint u(std::cos(phi), std::sin(phi));
  // u turned a quarter to the left, so a positive k steps to the left of the line's direction.
  const CFPoint n(-u.y, u.x);
  const double spacing = family.offset.y * scale;
  std::vector<CLineSegment2D> out;
  // The range must reach past the area on both sides. The finest spacing among the cases is 0.125,
  // which gives 125 units each way for a 10 x 10 square; a much finer spacing would need more
  // lines.
  for (int k = -1000; k <= 1000; ++k) {
    const CFPoint base = W0 + Times(n, k * spacing);
    double t0 = -1e9;
    double t1 = 1e9;
    const CFPoint normals[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Left and bottom limits are negated along with their normals, so that all four sides share
    // the form normal . p <= limit: x >= min.x becomes -x <= -min.x.
    const double limits[] = {max.x, -min.x, max.y, -min.y};
    bool empty = false;
    for (int i = 0; i < 4; ++i) {  // inside: normal . p <= limit
      const double along = Dot(normals[i], u);
      const double at = Dot(normals[i], base);
      // A line parallel to this side never crosses it, and the division below would be by zero or
      // nearly so. It lies wholly inside or wholly outside the side, which the sign of at - limit
      // decides.
      if (std::abs(along) < 1e-15) {
        empty = empty || at > limits[i];
        continue;
      }
      const double t = (limits[i] - at) / along;
      // When the line runs towards the side it leaves the area there, which lowers the upper end;
      // otherwise it enters there, which raises the lower end.
      if (along > 0)
        t1 = std::min(t1, t);
      else
        t0 = std::max(t0, t);
    }
    // A line that misses the rectangle ends with t1 below t0, so the difference is negative and
    // this test drops it together with mere touches.
    if (empty || t1 - t0 < 1e-5)
      continue;
    std::vector<double> cuts = {t0, t1};
    for (const Island& island : islands) {
      // Signed distance of the line from the island's centre. In the example above it is -1, so
      // half the chord is sqrt(9.61 - 1) = 2.93, about a middle at t = -1.73.
      const double h = Dot(base - island.center, n);
      // A tangent line counts as a miss. Its two equal cuts would otherwise split one segment in
      // two at the touching point.
      if (std::abs(h) >= island.radius)
        continue;
      const double mid = Dot(island.center - base, u);
      const double half = std::sqrt(island.radius * island.radius - h * h);
      cuts.push_back(mid - half);
      cuts.push_back(mid + half);
    }
    std::sort(cuts.begin(), cuts.end());
    // Steps by two: the pairs in between, from an odd index to the next even one, are the islands'
    // chords.
    for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
      if (cuts[i + 1] - cuts[i] >= 1e-5)
        out.push_back({base + Times(u, cuts[i]), base + Times(u, cuts[i + 1])});
    }
  }
  return out;
}

// Compares end points in either order, since the direction of a segment does not matter. With a
// tolerance of 0 the coordinates have to be equal exactly.
bool SameSegment(const CLineSegment2D& a, const CLineSegment2D& b, double tolerance) {
  const auto near = [&](CFPoint p, CFPoint q) { return std::hypot(p.x - q.x, p.y - q.y) <= tolerance; };
  return (near(a.start, b.start) && near(a.end, b.end)) || (near(a.start, b.end) && near(a.end, b.start));
}

TEST_F(HatchLinesTest, SolidLinesEqualTheClosedFormClippedToTheArea) {
  struct Case {
    const char* name;
    CFPoint min, max;
    std::vector<Island> islands;
    double familyDegrees;
    CFPoint familyOrigin;
    double spacing;
    double hatchDegrees;
    double scale;
    CFPoint originOffset;
  };
  const Case cases[] = {
      {"iron 45 degrees in a 10 x 10 square", {0, 0}, {10, 10}, {}, 45, {0, 0}, 0.125, 0, 1, {0, 0}},
      {"turned and scaled about a moved origin", {-2, 5}, {5, 8}, {}, 0, {0, 0}, 0.5, 30, 2, {1, 0.5}},
      {"family origin, small scale, negative angle",
       {0, 0},
       {4, 9},
       {},
       90,
       {0.3, 0.1},
       0.7,
       -20,
       0.5,
       {-2, 3}},
      {"circular island stays empty", {0, 0}, {20, 10}, {{{8, 5}, 3.1}}, 30, {0, 0}, 0.4, 0, 1, {0, 0}},
      {"two islands, turned pattern",
       {-5, -5},
       {5, 5},
       {{{-2, 0}, 1.7}, {{2.5, 1}, 1.3}},
       60,
       {0.1, 0},
       0.3,
       17,
       1.5,
       {0.2, -0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_boundary.DeleteAll();
    AddRectangle(c.min, c.max);
    for (const Island& island : c.islands)
      AddCircle(island.center, island.radius);
    const CHatchPattern pattern = OneFamily(c.familyDegrees, c.familyOrigin, {0, c.spacing}, {10000});
    const double angle = c.hatchDegrees * kPi / 180.0;
    const std::vector<CLineSegment2D> got = Generate(pattern, angle, c.scale, c.originOffset);
    const std::vector<CLineSegment2D> want =
        ClosedForm(c.min, c.max, c.islands, angle, c.scale, c.originOffset, pattern.GetLines()[0]);
    // Guards the comparison itself: a case whose closed form came out nearly empty would otherwise
    // prove very little.
    ASSERT_GT(want.size(), 5u);
    // The equal count belongs with the search below. The search finds missing or misplaced
    // segments, the count finds surplus ones.
    EXPECT_EQ(got.size(), want.size());
    for (const CLineSegment2D& expected : want) {
      const bool found = std::any_of(got.begin(), got.end(),
                                     [&](const CLineSegment2D& s) { return SameSegment(s, expected, 1e-9); });
      EXPECT_TRUE(found) << expected.start.x << "," << expected.start.y << " - " << expected.end.x << ","
                         << expected.end.y;
      if (!found)
        break;
    }
  }
}

// A line counts an object from the bottom of its extents up to, not
// including, its top: a family line along an area's or an island's bottom
// edge is hatched, one along a top edge is not.
TEST_F(HatchLinesTest, ALineAlongABottomEdgeIsHatchedAndOneAlongATopEdgeIsNot) {
  AddRectangle({0, 0}, {10, 10});
  AddRectangle({2, 2}, {8, 6});
  // Lines at y = 5 + k: every whole y, the edges' ones included.
  const std::vector<CLineSegment2D> got = Generate(OneFamily(0, {0, 0}, {0, 1}, {10000}), 0, 1, {0, 0});
  struct Span {
    double y, x0, x1;
  };
  std::vector<Span> want;
  for (int y = 0; y <= 9; ++y) {
    // The island reaches from y = 2 to y = 6. Its bottom line at 2 is split, while the line at 6
    // runs along its top and stays whole. That makes 4 x 2 + 6 = 14 segments.
    if (y >= 2 && y <= 5) {
      want.push_back({double(y), 0, 2});
      want.push_back({double(y), 8, 10});
    } else {
      want.push_back({double(y), 0, 10});
    }
  }
  EXPECT_EQ(got.size(), want.size());
  for (const Span& span : want) {
    const CLineSegment2D expected{{span.x0, span.y}, {span.x1, span.y}};
    EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                            [&](const CLineSegment2D& s) { return SameSegment(s, expected, 1e-9); }))
        << "y " << span.y << " from " << span.x0 << " to " << span.x1;
  }
  for (const CLineSegment2D& s : got)
    EXPECT_LT(s.start.y, 10.0) << "the top edge's line";
}

// A family line through a circle's start point (its point at parameter 0)
// gets its chord: the start is a point of the circle like any other.
TEST_F(HatchLinesTest, ALineThroughACirclesStartPointGetsItsChord) {
  const CFPoint centre(3, 2);
  const double r = 2;
  AddCircle(centre, r);
  struct Case {
    double degrees;
    CFPoint originOffset;  // moves line 0 from the centre to the start point (5, 2)
    CFPoint other;         // the chord's other end
  };
  // The chord's other end lies 2 r cos(angle) back from the start point. At 30 degrees this is 2
  // root3, so the end is (5 - 3, 2 - root3) = (2, 2 - root3), as in the table.
  const double root3 = std::sqrt(3.0);
  const Case cases[] = {
      {0, {0, 0}, {1, 2}},
      {45, {r, 0}, {3, 0}},
      {135, {r, 0}, {3, 4}},
      {30, {r, 0}, {2, 2 - root3}},
      {-60, {r, 0}, {4, 2 + root3}},
      // Turned so that the circle's last sample need not land on its first.
      {-180, {r, 0}, {1, 2}},
      {-150, {r, 0}, {2, 2 - root3}},
      {165, {r, 0}, {3 - root3, 3}},
      {-120, {r, 0}, {4, 2 - root3}},
  };
  // An offset of (0, 0) leaves a single line through the family origin, so the size check below
  // allows exactly one chord.
  const CHatchPattern oneLine = OneFamily(0, {0, 0}, {0, 0}, {10000});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const std::vector<CLineSegment2D> got = Generate(oneLine, c.degrees * kPi / 180.0, 1, c.originOffset);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(SameSegment(got[0], {{5, 2}, c.other}, 1e-9))
        << got[0].start.x << "," << got[0].start.y << " - " << got[0].end.x << "," << got[0].end.y;
  }
}

TEST_F(HatchLinesTest, TheDashPhaseContinuesAcrossAnIslandAndShiftsFromLineToLine) {
  AddRectangle({0, 0}, {20, 4});
  AddRectangle({8.1, 1.2}, {12.1, 2.8});
  // Extents centre (10, 2) moved to (0, 0.5): lines at y = 0.5 + k, the phase
  // of line k starting at x = 0.25 k; dashes 0.5 drawn, 0.25 gap.
  const CHatchPattern pattern = OneFamily(0, {0, 0}, {0.25, 1}, {0.5, -0.25});
  const std::vector<CLineSegment2D> got = Generate(pattern, 0, 1, {-10, -1.5});
  int afterIsland = 0;
  for (const CLineSegment2D& s : got) {
    ASSERT_NEAR(s.start.y, s.end.y, 1e-12);
    const double k = std::round(s.start.y - 0.5);
    const double x0 = std::min(s.start.x, s.end.x);
    const double x1 = std::max(s.start.x, s.end.x);
    // A piece that begins at the left edge or at the island's right side was cut there, so it may
    // start in the middle of a dash and is excused from the phase check.
    const bool crossesSpanStart = std::abs(x0) < 1e-9 || std::abs(x0 - 12.1) < 1e-9;
    const bool crossesSpanEnd = std::abs(x1 - 20) < 1e-9 || std::abs(x1 - 8.1) < 1e-9;
    const double phase = std::fmod(std::fmod(x0 - 0.25 * k, 0.75) + 0.75, 0.75);
    if (!crossesSpanStart) {
      // Rounding can put a true dash start just below a full period, so both ends of the range
      // count as phase 0.
      EXPECT_TRUE(phase < 1e-9 || phase > 0.75 - 1e-9) << x0 << " on line " << k;
    }
    if (!crossesSpanStart && !crossesSpanEnd) {
      EXPECT_NEAR(x1 - x0, 0.5, 1e-9);
    }
    EXPECT_FALSE(x0 < 12.1 - 1e-9 && x1 > 8.1 + 1e-9 && s.start.y > 1.2 && s.start.y < 2.8)
        << "inside the island";
    afterIsland += (s.start.y > 1.2 && s.start.y < 2.8 && x0 >= 12.1 - 1e-9) ? 1 : 0;
  }
  EXPECT_GT(afterIsland, 5);
}

TEST_F(HatchLinesTest, DotsZeroOffsetAndOddCrossings) {
  AddRectangle({0, 0}, {10, 10});
  // A family with a 0 dash between gaps gives dots.
  const std::vector<CLineSegment2D> dots = Generate(OneFamily(0, {0, 0}, {0, 1}, {0, -0.5}), 0, 1, {0, 0});
  // The loop below would pass on an empty result, so dots have to exist first.
  ASSERT_FALSE(dots.empty());
  for (const CLineSegment2D& s : dots)
    EXPECT_EQ(s.start, s.end);
  // Offset (0, 0): one line, through the family origin.
  EXPECT_EQ(Generate(OneFamily(0, {0, 0}, {0, 0}, {10000}), 0, 1, {0, 0}).size(), 1u);
  // With no spacing the family's lines would lie on top of each other, so a tiny shift along the
  // line still means one line.
  EXPECT_EQ(Generate(OneFamily(0, {0, 0}, {1e-7, 0}, {10000}), 0, 1, {0, 0}).size(), 1u);

  // A stray line inside makes three crossings: those lines are left out whole.
  AddLine({5, 2.2}, {5, 4.2});
  // The area's centre is at y = 5 and the family origin adds 0.5, which puts ten lines at half
  // units, clear of the square's edges. The lines at 2.5 and 3.5 meet the boundary at x = 0, 5 and
  // 10.
  const std::vector<CLineSegment2D> lines = Generate(OneFamily(0, {0, 0.5}, {0, 1}, {10000}), 0, 1, {0, 0});
  EXPECT_EQ(lines.size(), 8u);  // y = 0.5 ... 9.5 less 2.5 and 3.5
  for (const CLineSegment2D& s : lines)
    EXPECT_FALSE(s.start.y > 2.2 && s.start.y < 4.2);
}

// The estimate counts the dashes inside the boundary: within a tenth of what
// generation makes (and never below it by more), for solid, dashed, dotted,
// turned and sampled families; what generation leaves out it counts as 0.
TEST_F(HatchLinesTest, TheEstimateCountsTheDashesGenerationMakes) {
  const struct {
    const char* name;
    bool circle;  // a unit circle, else a 100 x 100 square
    CHatchPattern pattern;
    double angle;
    double scale;
  } cases[] = {
      {"solid lines", false, OneFamily(0, {0, 0}, {0, 1}, {10000}), 0, 1},
      {"dashes and dots", false, OneFamily(0, {0, 0}, {0, 1}, {1, -1, 0}), 0, 1},
      {"runs of drawn dashes", false, OneFamily(0, {0, 0}, {0, 2}, {1, 0.5, -1, 0.25, -0.5}), 0.4, 1},
      {"turned dashes", false, OneFamily(30, {0, 0}, {0.2, 0.5}, {0.5, -0.25}), 0.3, 1.5},
      {"one line", false, OneFamily(0, {0, 0}, {0, 0}, {1, -1}), 0, 1},
      {"sampled lines", false, OneFamily(45, {0, 0}, {0, 0.01}, {10000}), 0, 1},
      {"short dashes on a circle", true, OneFamily(0, {0, 0}, {0, 0.085}, {3e-4, -3e-4}), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_boundary.DeleteAll();
    if (c.circle)
      AddCircle({0, 0}, 1);
    else
      AddRectangle({0, 0}, {100, 100});
    const double made = double(Generate(c.pattern, c.angle, c.scale, {0, 0}).size());
    const double estimate = EstimateHatchSegments(m_boundary, c.pattern, c.angle, c.scale, 1, 0, 0);
    EXPECT_GT(made, 0);
    EXPECT_GE(estimate, 0.9 * made) << "made " << made;
    // The 2 on top leaves room for small counts, where a tenth is less than a whole segment or
    // two. The single line with dashes and gaps of 1 makes about 50 pieces across the square.
    EXPECT_LE(estimate, 1.1 * made + 2) << "made " << made;
  }
  // The checks from here on use the unit circle that the last case left in the boundary; the
  // estimate of 0 therefore comes from the pattern or scale and not from an empty area.
  const CHatchPattern solid = OneFamily(0, {0, 0}, {0, 1}, {10000});
  EXPECT_EQ(EstimateHatchSegments(m_boundary, OneFamily(0, {0, 0}, {0, 1}, {1e-12, -1e-12}), 0, 1, 1, 0, 0),
            0)
      << "dashes too short to walk";
  EXPECT_EQ(EstimateHatchSegments(m_boundary, OneFamily(0, {0, 0}, {0, 1}, {-1}), 0, 1, 1, 0, 0), 0)
      << "only gaps";
  EXPECT_EQ(EstimateHatchSegments(m_boundary, solid, 0, 0, 1, 0, 0), 0) << "zero scale";
  // Without objects there are no extents to place the pattern in, and the estimate has to cope
  // with that.
  CDrawObjectArray none;
  EXPECT_EQ(EstimateHatchSegments(none, solid, 0, 1, 1, 0, 0), 0);
}

TEST_F(HatchLinesTest, YScaleIsUnused) {
  AddRectangle({0, 0}, {10, 10});
  AddRectangle({0, 0}, {10, 10});
  const CHatchPattern dashed = OneFamily(30, {0, 0}, {0.2, 0.5}, {0.5, -0.25});
  // The two calls differ in the last argument alone, the y scale. The results must agree in
  // number, order and exact coordinates, hence the tolerance of 0 below.
  const std::vector<CLineSegment2D> a = Generate(dashed, 0.3, 1.5, {0, 0}, 1.0);
  const std::vector<CLineSegment2D> b = Generate(dashed, 0.3, 1.5, {0, 0}, 9.0);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_TRUE(SameSegment(a[i], b[i], 0));
}

TEST_F(HatchLinesTest, PatternsThatWouldNotEndAreRefused) {
  AddRectangle({0, 0}, {10, 10});
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CHatchPattern solid = OneFamily(0, {0, 0}, {0, 1}, {10000});
  struct Case {
    const char* name;
    CHatchPattern pattern;
    double scale;
  };
  // Each pattern must be turned away before any line is walked. In the overflow case both dashes
  // are finite, but 1.7e308 + 1.7e308 exceeds the range of a double, so checking the dashes one by
  // one is not enough.
  const Case cases[] = {
      {"zero scale", solid, 0.0},
      {"infinite scale", solid, inf},
      {"scale not a number", solid, nan},
      {"dash not a number", OneFamily(0, {0, 0}, {0, 1}, {1, nan}), 1},
      {"infinite dash", OneFamily(0, {0, 0}, {0, 1}, {inf}), 1},
      {"period overflows", OneFamily(0, {0, 0}, {0, 1}, {1.7e308, -1.7e308}), 1},
      {"dashes too short to walk", OneFamily(0, {0, 0}, {0, 1}, {1e-12, -1e-12}), 1},
      {"only dots of no length", OneFamily(0, {0, 0}, {0, 1}, {0, 0}), 1},
      {"only gaps", OneFamily(0, {0, 0}, {0, 1}, {-1}), 1},
      {"spacing too fine", OneFamily(0, {0, 0}, {0, 1.1e-5}, {10000}), 1},
      {"offset not a number", OneFamily(0, {0, 0}, {0, nan}, {10000}), 1},
      {"angle infinite", OneFamily(inf, {0, 0}, {0, 1}, {10000}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with three stale segments, so an empty vector afterwards shows that a refusal also
    // clears earlier results.
    std::vector<CLineSegment2D> segments(3);
    int abort = -1;
    GenerateHatchLines(segments, m_boundary, c.pattern, 0, c.scale, 1, 0, 0, abort);
    EXPECT_TRUE(segments.empty());
    // A refused pattern is no abort: the value is 0, as after a normal run, and a caller sees the
    // refusal through the empty result.
    EXPECT_EQ(abort, 0);
  }
  // A refused family leaves the others alone.
  CHatchPattern mixed = OneFamily(0, {0, 0}, {0, 1}, {1, nan});
  mixed.AddLine(solid.GetLines()[0]);
  // The origin offset of 0.5 puts the second family's lines at y = 0.5 to 9.5, ten in all, with
  // none along an edge. The broken family adds nothing.
  EXPECT_EQ(Generate(mixed, 0, 1, {0, 0.5}).size(), 10u);
}

// A pattern fine enough to make more segments than memory holds is refused
// before any is made: 3e-6 dashes 0.002 apart on a unit circle would be over
// a billion, and the question's estimate says as much. At 0.085 apart the
// 6,144,650 dashes (483 MB) are made, and the estimate names about as many
// (it counted 68 lines before, and no question was asked).
TEST_F(HatchLinesTest, APatternTooDenseForMemoryIsRefusedBeforeAnySegment) {
  AddCircle({0, 0}, 1);
  const CHatchPattern dashes = OneFamily(0, {0, 0}, {0, 0.085}, {3e-6, -3e-6});
  // The count is roughly the area divided by the line spacing times the dash period: pi / (0.085 x
  // 6e-6) is about 6.16 million, which lies between the two limits below.
  const int estimate = EstimateHatchSegments(m_boundary, dashes, 0, 1, 1, 0, 0);
  EXPECT_GT(estimate, 6000000);
  EXPECT_LT(estimate, 6300000);
  const CHatchPattern dense = OneFamily(0, {0, 0}, {0, 0.002}, {3e-6, -3e-6});
  // The same reckoning with a spacing of 0.002 gives about 262 million.
  EXPECT_GT(EstimateHatchSegments(m_boundary, dense, 0, 1, 1, 0, 0), 200000000);
  EXPECT_GT(HatchSegmentBound(m_boundary, dense, 1, 0, 0), kMaxHatchMemorySegments);
  std::vector<CLineSegment2D> segments(3);
  int abort = -1;
  GenerateHatchLines(segments, m_boundary, dense, 0, 1, 1, 0, 0, abort);
  // 2 stands for the refusal on memory grounds and is distinct from 1, which Escape gives. Callers
  // can tell the two apart although both leave the segments empty.
  EXPECT_EQ(abort, 2);
  EXPECT_TRUE(segments.empty());

  // The bound holds what generation makes, for solid and dashed families.
  m_boundary.DeleteAll();
  AddRectangle({0, 0}, {10, 10});
  for (const CHatchPattern& pattern :
       {OneFamily(0, {0, 0}, {0, 0.25}, {10000}), OneFamily(30, {0, 0}, {0.2, 0.5}, {0.5, -0.25, 0, -0.1})}) {
    const std::vector<CLineSegment2D> made = Generate(pattern, 0.3, 1.5, {0, 0});
    EXPECT_FALSE(made.empty());
    // The bound takes no hatch angle, although the segments were generated at 0.3. It must
    // therefore not fall below the real count because of the way the pattern is turned.
    EXPECT_GE(HatchSegmentBound(m_boundary, pattern, 1.5, 0, 0), qint64(made.size()));
  }
}

TEST_F(HatchLinesTest, EscapeEmptiesTheResultAndReportsTheAbort) {
  AddRectangle({0, 0}, {10, 10});
  const CHatchPattern pattern = OneFamily(0, {0, 0}, {0, 0.01}, {10000});
  InputPendingWatch watch;
  QObject target;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent() delivers the key at once without an event loop, so Escape is already pending when
  // generation starts. The target is a plain QObject that does nothing with the key.
  QCoreApplication::sendEvent(&target, &escape);
  // Two stale segments and an abort value of 0: both have to change for the checks below to pass.
  std::vector<CLineSegment2D> segments(2);
  int abort = 0;
  GenerateHatchLines(segments, m_boundary, pattern, 0, 1, 1, 0, 0, abort);
  EXPECT_EQ(abort, 1);
  EXPECT_TRUE(segments.empty());
  // Forgets the pending Escape so that the next run can finish, which also shows that an abort
  // leaves nothing behind.
  InputPending::Instance().Clear();
  // The shift of 0.005 puts the lines at 0.005 to 9.995, exactly 1000 of them. Unshifted, lines
  // would fall on the square's edges, where rounding could change the count.
  GenerateHatchLines(segments, m_boundary, pattern, 0, 1, 1, 0, 0.005, abort);
  EXPECT_EQ(abort, 0);
  EXPECT_EQ(segments.size(), 1000u);
}

}  // namespace hatch_lines_test
