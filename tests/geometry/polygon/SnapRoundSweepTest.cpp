// The snap-rounding sweep: rounded division, and the vertices and nodes it adds where
// the boundaries of two operands cross or come close.
#include "geometry/polygon/PolyArithmetic.h"
#include "geometry/polygon/PolyBoolean.h"
#include "geometry/polygon/PolyLabels.h"
#include "geometry/polygon/PolyRegion.h"
#include "geometry/polygon/SnapRoundSweep.h"
#include "geometry/polygon/SweepGeometry.h"

#include "PolyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

// Checks the rounded division and the crossing test directly, and the whole sweep through the
// rings it changes. Swept prepares two polygons, labels them as first and second operand, gathers
// their edges in one vector and runs the sweep, which adds vertices to the rings in place and ties
// vertices of one node together by links. The tests then read the rings and count the tied
// vertices. The last test feeds random polygons to the sweep and works out separately, from the
// edges as they were before, which nodes each edge must hold.
TEST(SnapRoundSweepTest, RoundDivRoundsHalvesUpwardAndTellsTheSide) {
  struct Case {
    PolyInt128 n;
    PolyInt128 d;
    std::int64_t quotient;
    // The sign of the exact value minus the rounded one: 7/3 gives 2 and +1, 8/3 gives 3 and -1,
    // an exact division 0. Halves go up for negative values too, so -5/2 gives -2 with -1.
    int sign;
  };
  // With 2^69 added and divided by 2^70, this is 2^30 + 1/2, although the numerator needs more
  // than 64 bits.
  const PolyInt128 big = PolyInt128(1) << 100;
  const std::vector<Case> cases = {
      {4, 2, 2, 0},
      {-4, 2, -2, 0},
      {5, 2, 3, -1},
      {-5, 2, -2, -1},
      {7, 3, 2, 1},
      {8, 3, 3, -1},
      {-7, 3, -2, -1},
      {-8, 3, -3, 1},
      {0, 5, 0, 0},
      // Beyond 64 bits: 2^30 + 1/2 rounds up.
      {big + (PolyInt128(1) << 69), PolyInt128(1) << 70, (std::int64_t(1) << 30) + 1, -1},
      {-(big + (PolyInt128(1) << 69)), PolyInt128(1) << 70, -(std::int64_t(1) << 30), -1},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a call that left the sign unset would fail.
    int sign = 99;
    EXPECT_EQ(RoundDiv(c.n, c.d, sign), c.quotient) << double(c.n) << " / " << double(c.d);
    EXPECT_EQ(sign, c.sign) << double(c.n) << " / " << double(c.d);
  }
}

// Two operands of one polygon each, after the sweep.
class Swept {
public:
  // The order matters: the contours must be in their regions before they are labelled and their
  // edges gathered, and the sweep needs the edges of both operands.
  Swept(const PolyPointArray& a, const PolyPointArray& b) {
    PolyRegion* first = nullptr;
    PolyRegion* second = nullptr;
    InsertContour(first, Prepared(a));
    m_first.reset(first);
    InsertContour(second, Prepared(b));
    m_second.reset(second);
    // The flag is what IsFirstOperand reads back when NodeVertices counts.
    ResetLabels(first, true);
    ResetLabels(second, false);
    // Both calls append to the same vector, so the sweep sees the two operands together.
    FillSweepEdges(first, m_edges);
    FillSweepEdges(second, m_edges);
    SnapRoundSweep(m_edges, m_links);
  }

  // Borrowed from the region, hence valid as long as this object lives.
  [[nodiscard]] PolyContour* First() const { return m_first->first; }
  [[nodiscard]] PolyContour* Second() const { return m_second->first; }

  // Starts at the contour's first vertex and is compared as it stands, so the sweep must keep that
  // start. The check in it ensures that added vertices were counted too.
  static PolyPointArray Ring(const PolyContour* c) {
    PolyPointArray points;
    const PolyVertex* v = c->first;
    do {
      points.push_back(PointOf(v));
      v = v->next;
    } while (v != c->first);
    EXPECT_EQ(static_cast<int>(points.size()), c->count);
    return points;
  }

  // The vertices tied to the node at p: how many of each operand.
  static std::pair<int, int> NodeVertices(const PolyContour* a, const PolyContour* b, PolyPoint p) {
    // The node is reached through a alone: if a has no vertex at p, the answer is (0, 0) even when
    // b has one. Callers therefore pass the contour known to have the vertex first.
    const PolyVertex* v = FindVertex(a, p);
    if (v == nullptr || v->arriving == nullptr)
      return {0, 0};
    int first = 0;
    int second = 0;
    const PolyNodeLink* l = v->arriving;
    do {
      // A tied vertex also has an arriving link in the ring, so skipping those counts it once.
      if (!IsArriving(l)) {
        EXPECT_EQ(PointOf(l->vertex), p);
        (IsFirstOperand(l->vertex) ? first : second)++;
        // FindVertex returns the first match, so this holds for contours that pass p once. A ring
        // with two vertices at p would fail here.
        EXPECT_TRUE(FindVertex(a, p) == l->vertex || FindVertex(b, p) == l->vertex);
      }
      l = l->next;
    } while (l != v->arriving);
    return {first, second};
  }

private:
  // Hands out a raw contour because InsertContour takes it over. It must be counter-clockwise: a
  // clockwise one would be a hole, and there is no region yet to hold it.
  static PolyContour* Prepared(const PolyPointArray& points) {
    PolyContour* c = nullptr;
    for (const PolyPoint& p : points)
      AppendVertex(c, p);
    EXPECT_TRUE(PrepareContour(c));
    EXPECT_TRUE(IsCounterClockwise(c));
    return c;
  }

  static const PolyVertex* FindVertex(const PolyContour* c, PolyPoint p) {
    const PolyVertex* v = c->first;
    do {
      if (PointOf(v) == p)
        return v;
      v = v->next;
    } while (v != c->first);
    return nullptr;
  }

  PolyRegionListPtr m_first;
  PolyRegionListPtr m_second;
  // The edges point to vertices of the two regions above, which must therefore stay alive while
  // the edges are used.
  std::vector<SweepEdge> m_edges;
  PolyLinkPool m_links;
};

TEST(SnapRoundSweepTest, CrossingsBecomeSharedNodes) {
  // The right side crosses the other square's bottom at (10, 3), the top its left side at
  // (5, 10).
  Swept s(Rect(0, 0, 10, 10), Rect(5, 3, 15, 13));
  EXPECT_EQ(Swept::Ring(s.First()), (PolyPointArray{{0, 0}, {10, 0}, {10, 3}, {10, 10}, {5, 10}, {0, 10}}));
  // The left side runs down from (5, 13) to (5, 3), so (5, 10) comes last in the ring, just before
  // it closes.
  EXPECT_EQ(Swept::Ring(s.Second()), (PolyPointArray{{5, 3}, {10, 3}, {15, 3}, {15, 13}, {5, 13}, {5, 10}}));
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {10, 3}), std::make_pair(1, 1));
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {5, 10}), std::make_pair(1, 1));
  // A vertex alone on its node is tied to nothing: it gets no links.
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {0, 0}), std::make_pair(0, 0));
}

TEST(SnapRoundSweepTest, VerticesMeetingOnANodeAreTiedTogetherWhicheverCameFirst) {
  struct Case {
    const char* name;
    PolyPointArray first;
    PolyPointArray second;
    PolyPoint node;
    std::pair<int, int> tied;
  };
  // The fourth case puts (10, 0) in a column that also has nodes at heights 2 and 8. The first
  // polygon's right side covers 2 to 8 only, so nothing reaches the corner and it stays untied.
  const std::vector<Case> cases = {
      {"corners touching", Rect(0, 0, 10, 10), Rect(10, 10, 20, 20), {10, 10}, {1, 1}},
      {"a corner on the other's side", Rect(0, 0, 10, 10), {{10, 5}, {20, 0}, {20, 10}}, {10, 5}, {1, 1}},
      {"tips touching, alone in their column", {{0, 0}, {10, 5}, {0, 10}}, {{10, 5}, {20, 0}, {20, 10}}, {10, 5}, {1, 1}},
      {"a corner alone in a column of several nodes",
       {{0, 0}, {10, 2}, {10, 8}, {0, 10}},
       {{10, 0}, {20, -5}, {20, 5}},
       {10, 0},
       {0, 0}},
      {"a lone corner", Rect(0, 0, 10, 10), Rect(20, 20, 30, 30), {20, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swept s(c.first, c.second);
    // The node is looked up through the vertex of the first operand when it has one there.
    const bool firstHasIt = std::find(c.first.begin(), c.first.end(), c.node) != c.first.end();
    const auto tied = firstHasIt ? Swept::NodeVertices(s.First(), s.Second(), c.node)
                                 : Swept::NodeVertices(s.Second(), s.First(), c.node);
    EXPECT_EQ(firstHasIt ? tied : std::make_pair(tied.second, tied.first), c.tied);
  }
}

// A crossing inside both edges lies in both their boxes; the exact test decides the rest.
TEST(SnapRoundSweepTest, EdgeCrossingFindsCrossingsInsideBothEdgesOnly) {
  struct Case {
    const char* name;
    // Lower and upper refer to the left ends: at its left end the upper edge lies higher than the
    // lower one in these cases.
    PolyPoint lowerLeft, lowerRight, upperLeft, upperRight;
    bool crosses;
    PolyPoint at;
  };
  // Off the grid, the edges meet at (5, 1.5), reported as (5, 2). In the sixth case 0.4x = 3 +
  // 0.2x gives x = 15, past the right ends at 10. A shared end is no crossing either.
  const std::vector<Case> cases = {
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
      {"crossing off the grid", {0, 0}, {10, 3}, {0, 3}, {10, 0}, true, {5, 2}},
      {"heights apart", {0, 0}, {10, 2}, {0, 5}, {10, 9}, false, {}},
      {"heights meeting at an end", {0, 0}, {10, 5}, {0, 9}, {10, 5}, false, {}},
      {"a horizontal edge on the other's top", {0, 5}, {10, 5}, {2, 9}, {6, 5}, false, {}},
      {"heights overlapping, lines meeting beyond the ends", {0, 0}, {10, 4}, {0, 3}, {10, 5}, false, {}},
      {"heights overlapping, diverging", {0, 0}, {10, 4}, {0, 3}, {10, 9}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These vertices belong to no contour, so the test frees them itself. The checks in between
    // are EXPECTs, so a mismatch still reaches the loop that does so.
    PolyVertex* v[4] = {NewPolyVertex(c.lowerLeft), NewPolyVertex(c.lowerRight), NewPolyVertex(c.upperLeft),
                        NewPolyVertex(c.upperRight)};
    // Just the two ends are filled in, the rest stays zero, so EdgeCrossing has to manage with the
    // ends.
    SweepEdge lower{};
    lower.left = v[0];
    lower.right = v[1];
    SweepEdge upper{};
    upper.left = v[2];
    upper.right = v[3];
    SweepCrossing crossing{};
    EXPECT_EQ(EdgeCrossing(upper, lower, crossing), c.crosses);
    if (c.crosses) {
      EXPECT_EQ(crossing.x, c.at.x);
      EXPECT_EQ(crossing.y, c.at.y);
    }
    for (PolyVertex* vertex : v)
      FreePolyVertex(vertex);
  }
}

TEST(SnapRoundSweepTest, AnEdgeThroughAVertexCellGetsAVertexThere) {
  // The long side passes (5, 0.5), inside the cell of the other triangle's top vertex.
  Swept s({{0, 0}, {10, 1}, {0, 10}}, {{2, -5}, {8, -5}, {5, 0}});
  // The side's height is 0.45 at x = 4.5 and 0.5 at x = 5, so it runs through the upper part of
  // the cell around (5, 0). It is bent to that point, while the triangle's own ring stays
  // unchanged.
  EXPECT_EQ(Swept::Ring(s.First()), (PolyPointArray{{0, 0}, {5, 0}, {10, 1}, {0, 10}}));
  EXPECT_EQ(Swept::Ring(s.Second()), (PolyPointArray{{2, -5}, {8, -5}, {5, 0}}));
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {5, 0}), std::make_pair(1, 1));
}

TEST(SnapRoundSweepTest, HalfwayCrossingsRoundUpward) {
  struct Case {
    const char* name;
    PolyPointArray first;
    PolyPointArray second;
    PolyPoint node;
  };
  // Upward means towards plus infinity, not away from zero: -1.5 becomes -1. In the third case the
  // edge from (5, 5) to (15, 0) has height 2.5 at x = 10, so the node is (10, 3).
  const std::vector<Case> cases = {
      {"at (1.5, 1.5)", {{0, 0}, {3, 3}, {0, 6}}, {{0, 3}, {3, 0}, {3, 6}}, {2, 2}},
      {"at (-1.5, -1.5)", {{-3, -3}, {0, 0}, {-3, 3}}, {{-3, 0}, {0, -3}, {0, 3}}, {-1, -1}},
      {"at (10, 2.5)", Rect(0, 0, 10, 10), {{5, 5}, {15, 0}, {25, 5}, {15, 10}}, {10, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swept s(c.first, c.second);
    EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), c.node), std::make_pair(1, 1));
  }
}

TEST(SnapRoundSweepTest, CollinearOverlapsGetIdenticalEnds) {
  // The other square's top runs along [5, 10] of the bottom side, the other way.
  Swept s(Rect(0, 0, 10, 10), Rect(5, -5, 15, 0));
  EXPECT_EQ(Swept::Ring(s.First()), (PolyPointArray{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // Each square gains the end of the other that lies within its side. This top runs from x = 15 to
  // 5, so the new (10, 0) stands before (5, 0).
  EXPECT_EQ(Swept::Ring(s.Second()), (PolyPointArray{{5, -5}, {15, -5}, {15, 0}, {10, 0}, {5, 0}}));
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {5, 0}), std::make_pair(1, 1));
  EXPECT_EQ(Swept::NodeVertices(s.First(), s.Second(), {10, 0}), std::make_pair(1, 1));
}

TEST(SnapRoundSweepTest, VerticalEdgesGetTheirVerticesInTheirOwnDirection) {
  struct Case {
    const char* name;
    PolyPointArray other;  // touches a side of the square at (x, 3) and (x, 7)
    PolyPointArray expected;
  };
  // The right side of a counter-clockwise square runs up, so 3 comes before 7. The left side runs
  // down, so 7 comes before 3.
  const std::vector<Case> cases = {
      {"right side, upward",
       {{10, 3}, {15, 0}, {20, 5}, {15, 10}, {10, 7}, {14, 5}},
       {{0, 0}, {10, 0}, {10, 3}, {10, 7}, {10, 10}, {0, 10}}},
      {"left side, downward",
       {{0, 3}, {-4, 5}, {0, 7}, {-5, 10}, {-10, 5}, {-5, 0}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 7}, {0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swept s(Rect(0, 0, 10, 10), c.other);
    EXPECT_EQ(Swept::Ring(s.First()), c.expected);
  }
}

// Random polygons, crossing themselves and each other, with steep edges and crowded
// columns: after the sweep every edge holds a vertex at exactly those nodes (grid points of
// some vertex) whose cells its rounded heights reach in their column, in order along it.
TEST(SnapRoundSweepTest, EveryEdgeGetsExactlyTheNodesItPassesThrough) {
  // A fixed seed repeats the same polygons from run to run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    // The rounds cycle through the three scales. The largest coordinate is 12 * 40000000 =
    // 480000000, well within 32 bits.
    const int scale = round % 3 == 0 ? 1 : round % 3 == 1 ? 37 : 40000000;
    std::uniform_int_distribution<int> coordinate(-12, 12);
    std::uniform_int_distribution<int> kind(0, 3);
    const auto polygon = [&] {
      PolyPointArray points;
      for (int i = 0; i < 12; ++i) {
        PolyPoint p{coordinate(rng) * scale, coordinate(rng) * scale};
        // One point in four, except the first, which has no predecessor to step from. The jump in
        // y is at most 12 * 50 = 600 at scale 1 and 5400 at the others.
        if (kind(rng) == 0 && !points.empty())  // steep: one column over, far up or down
          p = {points.back().x + 1, points.back().y + coordinate(rng) * 50 * (scale == 1 ? 1 : 9)};
        points.push_back(p);
      }
      return points;
    };
    PolyRegion* raw = nullptr;
    PolyRegionListPtr operands[2];
    for (PolyRegionListPtr& operand : operands) {
      PolyContour* c = nullptr;
      for (const PolyPoint& p : polygon())
        AppendVertex(c, p);
      if (!PrepareContour(c)) {
        // No region has taken the collapsed contour yet, so it is freed here. The operand stays
        // null, and its null list is still passed to FillSweepEdges.
        FreeContour(c);
        continue;
      }
      if (!IsCounterClockwise(c))
        ReverseContour(c);
      // Cleared so that the second operand starts a list of its own; otherwise its contour would
      // join the list that the first operand already owns.
      raw = nullptr;
      InsertContour(raw, c);
      operand.reset(raw);
      ResetLabels(raw, &operand == &operands[0]);
    }
    std::vector<SweepEdge> edges;
    for (PolyRegionListPtr& operand : operands)
      FillSweepEdges(operand.get(), edges);
    // The edges as they are before the sweep adds vertices.
    std::vector<SweepEdge> before = edges;
    PolyLinkPool links;
    SnapRoundSweep(edges, links);

    // Ordered by x, then y, which the column walk below depends on; several vertices at one point
    // become one node.
    std::set<std::pair<int, int>> nodes;
    for (const SweepEdge& e : before) {
      nodes.insert({e.left->x, e.left->y});
      // The walk goes round the whole ring after the sweep, so vertices that the sweep added are
      // nodes as well.
      for (const PolyVertex* v = e.left->next; v != e.left; v = v->next)
        nodes.insert({v->x, v->y});
    }
    for (const SweepEdge& e : before) {
      // What the ring holds between the ends, in the order of the edge from left to right.
      PolyPointArray held;
      // The ring passes a forward edge from left to right and others from right to left, so the
      // walk starts at the end the ring meets first.
      const PolyVertex* start = e.forward ? e.left : e.right;
      const PolyVertex* end = e.forward ? e.right : e.left;
      // The two ends were neighbours before the sweep, so whatever stands between them now was
      // added by it.
      for (const PolyVertex* v = start->next; v != end; v = v->next)
        held.push_back(PointOf(v));
      if (!e.forward)
        std::reverse(held.begin(), held.end());
      PolyPointArray expected;
      // Begins at the lowest node in the column of the left end. The loop has no step of its own:
      // the inner loop moves the iterator past each column.
      for (auto it = nodes.lower_bound({e.left->x, INT32_MIN});
           it != nodes.end() && it->first <= e.right->x;) {
        const int x = it->first;
        std::int32_t yA = 0;
        std::int32_t yB = 0;
        ColumnSpan(e, x, yA, yB);
        std::vector<int> column;
        for (; it != nodes.end() && it->first == x; ++it)
          if (it->second >= std::min(yA, yB) && it->second <= std::max(yA, yB))
            column.push_back(it->second);
        // Nodes come out of the set with rising y. An edge falling through its column meets them
        // the other way: with 3 and 7, first 7, then 3.
        if (yA > yB)
          std::reverse(column.begin(), column.end());
        // The ends themselves are left out, as held has just what lies between them.
        for (int y : column)
          if (PolyPoint{x, y} != PointOf(e.left) && PolyPoint{x, y} != PointOf(e.right))
            expected.push_back({x, y});
      }
      ASSERT_EQ(held, expected) << "round " << round << ", edge " << PointOf(e.left) << " "
                                << PointOf(e.right);
    }
  }
}

}  // namespace
