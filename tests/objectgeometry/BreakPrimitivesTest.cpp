// Breaking lines, circles and arcs between two picks.
#include "objectgeometry/BreakPrimitives.h"

#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks how a line, a circle and an arc are cut between two picks that need not lie on them. The
// functions write the remaining pieces through output pointers. For lines and arcs the returned
// count tells how many pieces to read; for circles the result only tells success. Expected points
// are the picks carried onto the shape, straight across to a line and along the radius to a circle
// or arc.
class BreakPrimitivesTest : public ::testing::Test {
protected:
  BreakPrimitivesTest() : m_scope(m_context) {}

  // The context is declared before the scope that is given it, so it is built first and destroyed
  // last.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// Gives a point about the origin from an angle in degrees; Polar(1, 45) is about (0.707, 0.707).
CFPoint Polar(double r, double degrees) {
  return {r * std::cos(degrees * kPi / 180.0), r * std::sin(degrees * kPi / 180.0)};
}

TEST_F(BreakPrimitivesTest, LinePieces) {
  struct Case {
    CFPoint pick1;
    CFPoint pick2;
    int count;
    std::vector<CFPoint> pieces;  // s1, e1, s2, e2 as far as the count covers
  };
  // The picks are not treated alike. The second may overshoot an end, which removes all from the
  // first break to that end; a first pick off the line, such as (-1, 0), yields nothing. When the
  // start is cut away by a pick at (-4, 0), the piece runs from the far end (10, 0) back to the
  // break.
  const std::vector<Case> cases = {
      {{3, 1}, {6, -1}, 2, {{0, 0}, {3, 0}, {6, 0}, {10, 0}}},
      {{6, -1}, {3, 1}, 2, {{0, 0}, {3, 0}, {6, 0}, {10, 0}}},
      {{0, 1}, {6, 0}, 1, {{6, 0}, {10, 0}}},
      {{3, 0}, {10, 2}, 1, {{0, 0}, {3, 0}}},
      {{3, 0}, {12, 0}, 1, {{0, 0}, {3, 0}}},
      {{3, 0}, {-4, 0}, 1, {{10, 0}, {3, 0}}},
      {{0, 0}, {10, 0}, 0, {}},
      {{-1, 0}, {5, 0}, 0, {}},
  };
  for (const Case& c : cases) {
    CFPoint a(0, 0);
    CFPoint b(10, 0);
    CFPoint pick1 = c.pick1;
    CFPoint pick2 = c.pick2;
    CFPoint out[4];
    const int count = BreakLine(&out[0], &out[1], &out[2], &out[3], &a, &b, &pick1, &pick2);
    SCOPED_TRACE(testing::Message() << "picks " << c.pick1.x << "," << c.pick1.y << " " << c.pick2.x << ","
                                    << c.pick2.y);
    ASSERT_EQ(count, c.count);
    // Only points covered by the count are compared; the rest of out is left unchecked.
    for (size_t i = 0; i < c.pieces.size(); ++i)
      ExpectNearPoint(out[i], c.pieces[i]);
  }
}

TEST_F(BreakPrimitivesTest, CircleKeepsTheSideOfTheSidePoint) {
  CFPoint s;
  CFPoint m;
  CFPoint e;
  CFPoint pick1(0, 7);
  CFPoint pick2(0, -3);
  CFPoint right(4, 0);
  // The picks at heights 7 and -3 land on the radius 5 circle at (0, 5) and (0, -5). Both halves
  // share those ends, so only the middle point shows which one was kept.
  ASSERT_TRUE(BreakCircle(&s, &m, &e, {0, 0}, {5, 0}, &pick1, &pick2, &right));
  ExpectNearPoint(s, {0, 5});
  ExpectNearPoint(e, {0, -5});
  ExpectNearPoint(m, {5, 0});
  CFPoint left(-9, 1);
  ASSERT_TRUE(BreakCircle(&s, &m, &e, {0, 0}, {5, 0}, &pick1, &pick2, &left));
  ExpectNearPoint(m, {-5, 0});

  // One break point opens the circle there; its parameter-0 point cannot open it.
  CFPoint top(0, 5);
  ASSERT_TRUE(BreakCircle(&s, &m, &e, {0, 0}, {5, 0}, &top, &top, &right));
  ExpectNearPoint(s, {5, 0});
  ExpectNearPoint(e, {0, 5});
  CFPoint zero(5, 0);
  // The single break above left an arc starting at (5, 0). Breaking at that same point would bring
  // both ends together, and the call returns false.
  EXPECT_FALSE(BreakCircle(&s, &m, &e, {0, 0}, {5, 0}, &zero, &zero, &right));
}

TEST_F(BreakPrimitivesTest, ArcPiecesRunCounterClockwise) {
  const CFPoint c(0, 0);
  // Three points per piece, in the order start, middle, end; the second piece begins at index 3.
  CFPoint out[6];
  // Two short arcs at the ends of a quarter arc.
  CFPoint pick1(0.9, 0.1);
  CFPoint pick2(0.1, 0.9);
  ASSERT_EQ(BreakArc(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], c, {1, 0}, Polar(1, 45), {0, 1},
                     &pick1, &pick2),
            2);
  ExpectNearPoint(out[0], {1, 0});
  ExpectNearPoint(out[2], Polar(1, std::atan2(0.1, 0.9) * 180.0 / kPi));
  ExpectNearPoint(out[3], Polar(1, std::atan2(0.9, 0.1) * 180.0 / kPi));
  ExpectNearPoint(out[5], {0, 1});
  for (int piece = 0; piece < 2; ++piece)
    EXPECT_TRUE(IsArcCounterClockwise(c, out[3 * piece], out[3 * piece + 1], out[3 * piece + 2]));

  // The same arc given clockwise gives the same counter-clockwise pieces.
  CFPoint swapped[6];
  // The arc's ends and the picks are both swapped, yet the pieces must come out in the same order,
  // not just with the same shape.
  ASSERT_EQ(BreakArc(&swapped[0], &swapped[1], &swapped[2], &swapped[3], &swapped[4], &swapped[5], c, {0, 1},
                     Polar(1, 45), {1, 0}, &pick2, &pick1),
            2);
  for (int i = 0; i < 6; ++i)
    ExpectNearPoint(swapped[i], out[i]);

  // The second pick beyond the end: one arc from the start to the first break.
  CFPoint beyond(-1, 0.1);
  ASSERT_EQ(BreakArc(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], c, {1, 0}, Polar(1, 45), {0, 1},
                     &pick1, &beyond),
            1);
  ExpectNearPoint(out[0], {1, 0});
  ExpectNearPoint(out[2], Polar(1, std::atan2(0.1, 0.9) * 180.0 / kPi));
  // The piece runs from 0 to about 6.34 degrees. Using 90 in place of 180 halves that angle, which
  // gives the middle point at about 3.17 degrees.
  ExpectNearPoint(out[1], Polar(1, std::atan2(0.1, 0.9) * 90.0 / kPi));

  // A first pick off the arc breaks nothing.
  CFPoint off(-1, -1);
  EXPECT_EQ(BreakArc(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], c, {1, 0}, Polar(1, 45), {0, 1},
                     &off, &pick2),
            0);
}

}  // namespace
