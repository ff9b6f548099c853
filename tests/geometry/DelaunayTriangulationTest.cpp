// The triangulation against the empty-circle property, its forced edges and CGAL's
// Delaunay triangulation of the same points (triangle count and covered area).
#include "geometry/DelaunayTriangulation.h"
#include "geometry/ExactPredicates.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<Kernel>;

// A named input, so that a failure inside a loop over the sets can say through SCOPED_TRACE which
// one it was.
struct PointSet {
  std::string name;
  std::vector<CFPoint> points;
};

// The seed is fixed, so a failing set comes back on the next run. The braces in the loop evaluate
// left to right, so x is drawn before y; a plain function call would leave that order open.
std::vector<CFPoint> RandomPoints(int n, unsigned seed, double spread) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-spread, spread);
  std::vector<CFPoint> points;
  for (int i = 0; i < n; ++i)
    points.push_back({u(rng), u(rng)});
  return points;
}

std::vector<PointSet> PointSets() {
  std::vector<PointSet> sets;
  sets.push_back({"uniform", RandomPoints(400, 1, 1000.0)});
  // Far from the origin, where rounding of differences decides the cocircular cases.
  std::vector<CFPoint> far = RandomPoints(300, 2, 50.0);
  // Near 7.0e6 neighbouring doubles are 2^-30 apart, about 1e-9, so the shift rounds away the low
  // digits of every y and the points land on a coarse lattice.
  for (CFPoint& p : far)
    p = {p.x + 2.0e6, p.y + 7.0e6};
  sets.push_back({"far from origin", far});
  std::vector<CFPoint> grid;
  // Each row and column reuses the same rounded coordinate, so the cells are true axis-aligned
  // rectangles and their corners share a circle exactly. Either diagonal is then valid, which is
  // why the tests compare counts and areas with CGAL and not the triangles themselves.
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 12; ++j)
      grid.push_back({i * 0.1, j * 0.1});
  sets.push_back({"grid: every cell cocircular", grid});
  std::vector<CFPoint> circle{{0.0, 0.0}};
  for (int i = 0; i < 24; ++i)
    circle.push_back({std::cos(i * M_PI / 12) * 10.0, std::sin(i * M_PI / 12) * 10.0});
  sets.push_back({"circle with centre", circle});
  std::vector<CFPoint> repeats = RandomPoints(100, 3, 10.0);
  // Copies points 0, 3, ..., 87 to the end, so every copy has a higher index than its original and
  // the set has exactly 30 duplicates. Pushing an element of the same vector is allowed even when
  // the vector has to grow.
  for (int i = 0; i < 30; ++i)
    repeats.push_back(repeats[size_t(i * 3)]);
  sets.push_back({"repeated points", repeats});
  std::vector<CFPoint> collinearFirst;
  // The first 20 points all lie on y = 2x, so no triangle exists until the last point, (5, -3), is
  // used. The result is a fan of 19 triangles, one for each gap on the line.
  for (int i = 0; i < 20; ++i)
    collinearFirst.push_back({double(i), 2.0 * i});
  collinearFirst.push_back({5.0, -3.0});
  sets.push_back({"a line and one point off it", collinearFirst});
  return sets;
}

// Half the cross product of the two sides from the first corner, positive when the corners run
// counter-clockwise: (0, 0), (1, 0), (0, 1) gives 0.5.
double SignedArea(const std::vector<CFPoint>& p, const ITRIANGLE& t) {
  const CFPoint a = p[size_t(t.p1)], b = p[size_t(t.p2)], c = p[size_t(t.p3)];
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Every edge and its triangles' third corners; fails on an edge used more than twice.
std::map<std::pair<int, int>, std::vector<int>> EdgeOpposites(const std::vector<ITRIANGLE>& triangles) {
  std::map<std::pair<int, int>, std::vector<int>> edges;
  for (const ITRIANGLE& t : triangles) {
    const int v[3] = {t.p1, t.p2, t.p3};
    for (int k = 0; k < 3; ++k) {
      // Corner k faces the edge between the other two corners. The key puts the smaller index
      // first, because two neighbouring triangles run along their shared edge in opposite
      // directions and must still meet in one entry.
      const int a = v[(k + 1) % 3], b = v[(k + 2) % 3];
      edges[{std::min(a, b), std::max(a, b)}].push_back(v[k]);
    }
  }
  // A hull edge has one opposite corner and an inner edge two. The check is non-fatal, so the map
  // is still returned to the caller.
  for (const auto& [edge, opposite] : edges)
    EXPECT_LE(opposite.size(), 2u) << "edge " << edge.first << "-" << edge.second;
  return edges;
}

// An edge is locally Delaunay when neither opposite corner lies inside the other
// triangle's circle; a triangulation with every unforced edge so is (constrained) Delaunay.
int NonDelaunayEdges(const std::vector<CFPoint>& p, const std::vector<ITRIANGLE>& triangles,
                     const std::set<std::pair<int, int>>& forced) {
  int bad = 0;
  for (const auto& [edge, opposite] : EdgeOpposites(triangles)) {
    // A hull edge has no second triangle to test against, and a forced edge is allowed to break
    // the rule. The forced set must hold its pairs smaller index first, like the map's keys, or
    // the lookup misses them.
    if (opposite.size() != 2 || forced.count(edge))
      continue;
    const CFPoint a = p[size_t(edge.first)], b = p[size_t(edge.second)];
    const CFPoint c = p[size_t(opposite[0])], d = p[size_t(opposite[1])];
    // The in-circle sign flips with the direction of a, b, c, and the edge is ordered by index, so
    // that direction can be either. Multiplying by the turn cancels this: a corner inside the
    // circle gives 1 * 1 or -1 * -1. A product of 0 means four cocircular points, where both
    // diagonals are valid.
    const int turn = ExactOrientation(a, b, c);
    if (turn * InCircleSign(a, b, c, d) > 0)
      ++bad;
  }
  return bad;
}

// CGAL keeps equal points as one vertex, so its vertex count is the number of distinct points; the
// duplicate check depends on that.
CgalDelaunay CgalOf(const std::vector<CFPoint>& points) {
  std::vector<Kernel::Point_2> cgalPoints;
  for (const CFPoint& p : points)
    cgalPoints.emplace_back(p.x, p.y);
  CgalDelaunay delaunay;
  delaunay.insert(cgalPoints.begin(), cgalPoints.end());
  return delaunay;
}

// Walks the finite faces only, since CGAL also stores infinite faces around the hull, which have
// no area.
double CgalArea(const CgalDelaunay& delaunay) {
  double area = 0.0;
  for (auto f = delaunay.finite_faces_begin(); f != delaunay.finite_faces_end(); ++f)
    area += delaunay.triangle(f).area();
  return area;
}

TEST(DelaunayTriangulationTest, PointSetsAreDelaunayAndMatchCgal) {
  for (const PointSet& set : PointSets()) {
    SCOPED_TRACE(set.name);
    const DelaunayResult result = TriangulateDelaunay(set.points, {});
    ASSERT_FALSE(result.cancelled);
    EXPECT_TRUE(result.unenforced.empty());
    double area = 0.0;
    for (const ITRIANGLE& t : result.triangles) {
      EXPECT_GT(SignedArea(set.points, t), 0.0) << "not counter-clockwise";
      area += SignedArea(set.points, t);
    }
    EXPECT_EQ(NonDelaunayEdges(set.points, result.triangles, {}), 0);
    const CgalDelaunay reference = CgalOf(set.points);
    // The number of triangles follows from the number of distinct points and how many of them lie
    // on the hull, so it agrees even where cocircular points were split along the other diagonal.
    EXPECT_EQ(result.triangles.size(), size_t(reference.number_of_faces()));
    // The tolerance grows with the area, and the floor of 1 keeps it from vanishing for small sets
    // such as the grid, which covers 1.4 by 1.1.
    EXPECT_NEAR(area, CgalArea(reference), 1e-9 * std::max(1.0, area));
    EXPECT_EQ(size_t(result.duplicates), set.points.size() - size_t(reference.number_of_vertices()));
  }
}

// Numbered by insertion, the result names the same triangles in the same order
// through its list of inserted points; each repeat is a later point of a kept
// point's place.
TEST(DelaunayTriangulationTest, InsertionNumberingNamesTheSameTrianglesAndListsRepeats) {
  for (const PointSet& set : PointSets()) {
    SCOPED_TRACE(set.name);
    const DelaunayResult byInput = TriangulateDelaunay(set.points, {});
    const DelaunayResult byInsertion = TriangulateDelaunay(set.points, {}, {}, DelaunayNumbering::kInsertion);
    EXPECT_TRUE(byInput.inserted.empty());
    ASSERT_EQ(byInsertion.triangles.size(), byInput.triangles.size());
    // Turns an insertion number back into an index of the input points; at() throws on a number
    // outside the list instead of reading past it.
    const auto input = [&](int32_t v) { return byInsertion.inserted.at(size_t(v)); };
    size_t wrong = 0;
    for (size_t k = 0; k < byInput.triangles.size(); ++k) {
      const ITRIANGLE& a = byInput.triangles[k];
      const ITRIANGLE& b = byInsertion.triangles[k];
      // Corners are compared position by position, so a triangle that starts at another corner
      // counts as different too.
      if (input(b.p1) != a.p1 || input(b.p2) != a.p2 || input(b.p3) != a.p3)
        ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    std::set<int32_t> inserted(byInsertion.inserted.begin(), byInsertion.inserted.end());
    // The list holds the repeats as well, not just the points that became vertices: its size is
    // that of the whole set, 130 for the one with 30 copies.
    EXPECT_EQ(inserted.size(), set.points.size()) << "every usable point once";
    ASSERT_EQ(byInsertion.repeats.size(), size_t(byInput.duplicates));
    EXPECT_EQ(byInput.repeats.size(), byInsertion.repeats.size());
    for (size_t r = 0; r < byInsertion.repeats.size(); ++r) {
      const DelaunayResult::Repeat& repeat = byInsertion.repeats[r];
      // The earliest of several equal points is the one kept: in the repeated set, point 100 is
      // kept as 0 and point 101 as 3.
      EXPECT_LT(repeat.keptAs, repeat.point);
      EXPECT_EQ(set.points[size_t(repeat.point)], set.points[size_t(repeat.keptAs)]);
      if (r > 0) {
        EXPECT_LT(byInsertion.repeats[r - 1].point, repeat.point) << "in the points' order";
      }
    }
  }
}

// The passes split into parts, run out of order or on threads, give what one
// pass gives, in either numbering, with repeats, points that are not finite
// and forced edges.
TEST(DelaunayTriangulationTest, SplitPassesGiveTheSameResult) {
  std::vector<PointSet> sets = PointSets();
  std::vector<CFPoint> unusable = RandomPoints(5000, 5, 500.0);
  // Hits index 0, 97, ..., 4947, 52 points in all. Point 0 is among them, which matters for the
  // forced edges below.
  for (size_t i = 0; i < unusable.size(); i += 97)
    unusable[i] = {std::nan(""), 1.0};
  unusable[10] = {1.0, INFINITY};
  // Copies every seventh point. Three of the copies (i = 0, 97 and 194) are themselves not finite,
  // so unusable points and true repeats are mixed at the end.
  for (size_t i = 0; i < 200; ++i)
    unusable.push_back(unusable[i * 7]);
  sets.push_back({"many, some not finite, some repeated", unusable});
  const auto backwards = [](size_t parts, const std::function<void(size_t)>& work) {
    // The test comes before the decrement, so the unsigned counter runs from parts - 1 down to 0
    // and stops without wrapping.
    for (size_t part = parts; part-- > 0;)
      work(part);
  };
  // Part 0 runs on the calling thread and the rest on their own. All are joined before returning,
  // because the caller goes on to use what the parts have written.
  const auto threads = [](size_t parts, const std::function<void(size_t)>& work) {
    std::vector<std::thread> running;
    for (size_t part = 1; part < parts; ++part)
      running.emplace_back(work, part);
    work(0);
    for (std::thread& thread : running)
      thread.join();
  };
  // Order counts here: triangles, corners, inserted points and repeats must agree place by place,
  // so a split that only shuffles the output fails. The sizes are compared first, which keeps the
  // loops below inside both lists.
  const auto same = [](const DelaunayResult& a, const DelaunayResult& b) {
    if (a.triangles.size() != b.triangles.size() || a.inserted != b.inserted || a.duplicates != b.duplicates ||
        a.repeats.size() != b.repeats.size() || a.unenforced.size() != b.unenforced.size())
      return false;
    for (size_t k = 0; k < a.triangles.size(); ++k) {
      const ITRIANGLE& s = a.triangles[k];
      const ITRIANGLE& t = b.triangles[k];
      if (s.p1 != t.p1 || s.p2 != t.p2 || s.p3 != t.p3)
        return false;
    }
    for (size_t r = 0; r < a.repeats.size(); ++r) {
      if (a.repeats[r].point != b.repeats[r].point || a.repeats[r].keptAs != b.repeats[r].keptAs)
        return false;
    }
    return true;
  };
  for (const PointSet& set : sets) {
    SCOPED_TRACE(set.name);
    // In the set with points that are not finite, the first edge starts at point 0, which is NaN,
    // so a forced edge with an unusable end is covered too.
    const std::vector<IEDGE> forced{{0, int32_t(set.points.size() - 1)}, {1, int32_t(set.points.size() / 2)}};
    for (const DelaunayNumbering numbering : {DelaunayNumbering::kInput, DelaunayNumbering::kInsertion}) {
      for (const std::vector<IEDGE>& edges : {std::vector<IEDGE>{}, forced}) {
        const DelaunayResult whole = TriangulateDelaunay(set.points, edges, {}, numbering);
        // Without this, two empty results would compare as equal and prove nothing.
        ASSERT_FALSE(whole.triangles.empty());
        for (const size_t parts : {size_t(2), size_t(3), size_t(7)}) {
          SCOPED_TRACE(parts);
          EXPECT_TRUE(same(whole, TriangulateDelaunay(set.points, edges, {}, numbering, {parts, backwards})));
          EXPECT_TRUE(same(whole, TriangulateDelaunay(set.points, edges, {}, numbering, {parts, threads})));
        }
      }
    }
  }
}

TEST(DelaunayTriangulationTest, NoTrianglesWithoutThreePointsOffOneLine) {
  // The third case has a repeat on top of collinear points, and the fourth is a single place given
  // three times. The cancelled flag is what tells such an empty result from an interrupted one.
  const std::vector<std::vector<CFPoint>> cases{
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 1}},
      {{4, 4}, {4, 4}, {4, 4}},
  };
  for (const auto& points : cases) {
    const DelaunayResult result = TriangulateDelaunay(points, {});
    EXPECT_TRUE(result.triangles.empty()) << points.size() << " points";
    EXPECT_FALSE(result.cancelled);
  }
}

struct ForcedCase {
  std::string name;
  std::vector<CFPoint> extra;           // appended to the random points
  std::vector<IEDGE> forced;            // indexes counted from the first extra point
  std::vector<std::pair<int, int>> expectedEdges;  // likewise
  // How many forced edges the result should report as not made.
  int unenforced = 0;
};

TEST(DelaunayTriangulationTest, ForcedEdgesBecomeEdgesAndTheRestStaysDelaunay) {
  const std::vector<ForcedCase> cases{
      {"one long edge", {{-900, -20}, {900, 35}}, {{0, 1}}, {{0, 1}}, 0},
      {"a zigzag polyline",
       {{-800, 0}, {-300, 400}, {200, -400}, {700, 300}},
       {{0, 1}, {1, 2}, {2, 3}},
       {{0, 1}, {1, 2}, {2, 3}},
       0},
      {"through a point on it: split there",
       {{-600, -600}, {0, 0}, {600, 600}},
       {{0, 2}},
       {{0, 1}, {1, 2}},
       0},
      {"crossing an earlier forced edge: reported",
       {{-700, 0}, {700, 0}, {0, -700}, {0, 700}},
       {{0, 1}, {2, 3}},
       {{0, 1}},
       1},
      {"an edge given twice and reversed", {{-500, 100}, {500, -100}}, {{0, 1}, {1, 0}}, {{0, 1}}, 0},
  };
  for (const ForcedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CFPoint> points = RandomPoints(300, 7, 1000.0);
    // The extra points follow the 300 random ones, so an edge {0, 1} in a case becomes {300, 301}.
    const int base = int(points.size());
    points.insert(points.end(), c.extra.begin(), c.extra.end());
    std::vector<IEDGE> forced;
    for (const IEDGE& e : c.forced)
      forced.push_back({e.p1 + base, e.p2 + base});
    const DelaunayResult result = TriangulateDelaunay(points, forced);
    // Holds the edges that should exist, not those asked for. A request split at a point on it is
    // excused as its two pieces, and one that was reported as not made gets no excuse in the
    // Delaunay check.
    std::set<std::pair<int, int>> made;
    for (const auto& [a, b] : c.expectedEdges)
      made.insert({std::min(a, b) + base, std::max(a, b) + base});
    const auto edges = EdgeOpposites(result.triangles);
    for (const auto& edge : made)
      EXPECT_TRUE(edges.count(edge)) << "edge " << edge.first - base << "-" << edge.second - base << " missing";
    EXPECT_EQ(int(result.unenforced.size()), c.unenforced);
    EXPECT_EQ(NonDelaunayEdges(points, result.triangles, made), 0);
    // Forcing edges changes which triangles, never how many or what they cover.
    const CgalDelaunay reference = CgalOf(points);
    EXPECT_EQ(result.triangles.size(), size_t(reference.number_of_faces()));
    double area = 0.0;
    for (const ITRIANGLE& t : result.triangles) {
      EXPECT_GT(SignedArea(points, t), 0.0);
      area += SignedArea(points, t);
    }
    // All points lie within a square 2000 wide, so the area stays below 4e6 and the fixed
    // tolerance is a strict one.
    EXPECT_NEAR(area, CgalArea(reference), 1e-6);
  }
}

TEST(DelaunayTriangulationTest, CancelGivesNoTriangles) {
  const std::vector<CFPoint> points = RandomPoints(20000, 4, 100.0);
  int polls = 0;
  // The callback answers false once and then true. Ending with exactly 2 polls shows that it is
  // not asked again after it has said stop; the 20000 points give the work enough length to reach
  // a second poll.
  const DelaunayResult result = TriangulateDelaunay(points, {}, [&] { return ++polls >= 2; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.triangles.empty());
  EXPECT_EQ(polls, 2);
}

TEST(ExactPredicatesTest, SignsOfNearlyDegenerateCases) {
  struct Case {
    const char* name;
    CFPoint a, b, c;
    int orientation;
  };
  // Points a rounding error off the line y = x: the naive formula misjudges them.
  const double e = std::ldexp(1.0, -50);
  // Doubles near 24 are 2^-48 apart and 24 * e is 6 * 2^-48, so the shifted coordinates are stored
  // exactly and the expected signs hold for the values really passed in.
  const Case cases[] = {
      {"collinear far out", {1e6, 1e6}, {2e6, 2e6}, {3e6, 3e6}, 0},
      {"one ulp left", {0.5, 0.5}, {12.0, 12.0}, {24.0, 24.0 + 24.0 * e}, 1},
      {"one ulp right", {0.5, 0.5}, {12.0, 12.0}, {24.0, 24.0 - 24.0 * e}, -1},
      {"counter-clockwise", {0, 0}, {1, 0}, {0, 1}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExactOrientation(c.a, c.b, c.c), c.orientation) << c.name;
  // On the circle through (±1, 0), (0, 1): exactly (0, -1); just inside and outside of it.
  EXPECT_EQ(InCircleSign({1, 0}, {0, 1}, {-1, 0}, {0, -1}), 0);
  // The first three points run counter-clockwise, so inside is positive. Both -1 + e and -1 - e
  // are exact doubles, and a plain sum of squares could round the difference away.
  EXPECT_EQ(InCircleSign({1, 0}, {0, 1}, {-1, 0}, {0, -1 + e}), 1);
  EXPECT_EQ(InCircleSign({1, 0}, {0, 1}, {-1, 0}, {0, -1 - e}), -1);
  // The corners of a unit square far from the origin are exactly cocircular. Expanded in absolute
  // coordinates, the products would reach about 1e28, far beyond the 53 bits of a double.
  EXPECT_EQ(InCircleSign({1e7, 1e7}, {1e7 + 1, 1e7}, {1e7 + 1, 1e7 + 1}, {1e7, 1e7 + 1}), 0);
}

}  // namespace
