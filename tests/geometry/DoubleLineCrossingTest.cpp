// The nine options of a double-line crossing, for the four lines given in
// every order and every direction: the option depends only on where the
// point stands.
#include "geometry/DoubleLineCrossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace double_line_crossing_test {

using Segment = std::pair<CFPoint, CFPoint>;

// The segment without its direction, for comparing sets.
std::array<double, 4> Undirected(const Segment& s) {
  // Puts the end with the smaller x first, and the smaller y for a vertical segment, so (9,
  // 15)-(9, 0) and (9, 0)-(9, 15) both become {9, 0, 9, 15}.
  const bool swap = s.first.x > s.second.x || (s.first.x == s.second.x && s.first.y > s.second.y);
  const CFPoint& a = swap ? s.second : s.first;
  const CFPoint& b = swap ? s.first : s.second;
  return {a.x, a.y, b.x, b.y};
}

// std::to_string prints six decimals, so a mismatch smaller than that looks equal in the failure
// message although the comparison uses 1e-12.
std::string Describe(const std::vector<Segment>& segments) {
  std::string text;
  for (const Segment& s : segments) {
    const auto u = Undirected(s);
    text += "(" + std::to_string(u[0]) + "," + std::to_string(u[1]) + ")-(" + std::to_string(u[2]) + "," +
            std::to_string(u[3]) + ") ";
  }
  return text;
}

bool SameSegments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
  if (actual.size() != expected.size())
    return false;
  // Marks the segments already matched. With equal sizes this makes the match one to one, so a
  // segment returned twice cannot stand in for a missing one.
  std::vector<bool> used(actual.size(), false);
  for (const Segment& e : expected) {
    const auto want = Undirected(e);
    bool found = false;
    for (size_t i = 0; i < actual.size() && !found; ++i) {
      const auto have = Undirected(actual[i]);
      bool same = true;
      for (size_t k = 0; k < 4; ++k)
        same = same && std::abs(have[k] - want[k]) < 1e-12;
      if (!used[i] && same)
        used[i] = found = true;
    }
    if (!found)
      return false;
  }
  return true;
}

// Walls y = 4 and y = 6 across x 0..20, x = 9 and x = 11 across y 0..15.
const std::array<Segment, 4> kWalls = {{{{0, 4}, {20, 4}}, {{0, 6}, {20, 6}}, {{9, 0}, {9, 15}}, {{11, 0}, {11, 15}}}};

// One place of the point and the segments that should remain, listed in any order and direction.
struct CrossingCase {
  const char* what;
  CFPoint point;
  std::vector<Segment> expected;
};

TEST(DoubleLineCrossingTest, EachRegionGivesItsOptionWhateverTheOrderAndDirectionOfTheLines) {
  // The points take x = 5, 10 or 15 against the walls at 9 and 11, and y = 2, 5 or 8 against those
  // at 4 and 6, one for each of the nine regions. The branch on the point's side is closed: from
  // (10, 8) the wall y = 6 stays whole, y = 4 is open from 9 to 11, and the upright walls remain
  // only below 4. A corner point such as (5, 8) closes two branches.
  const std::vector<CrossingCase> cases = {
      {"open cross inside the box",
       {10, 5},
       {{{0, 4}, {9, 4}}, {{11, 4}, {20, 4}}, {{0, 6}, {9, 6}}, {{11, 6}, {20, 6}},
        {{9, 0}, {9, 4}}, {{9, 6}, {9, 15}}, {{11, 0}, {11, 4}}, {{11, 6}, {11, 15}}}},
      {"tee closed by the upper wall",
       {10, 8},
       {{{0, 6}, {20, 6}}, {{0, 4}, {9, 4}}, {{11, 4}, {20, 4}}, {{9, 0}, {9, 4}}, {{11, 0}, {11, 4}}}},
      {"tee closed by the lower wall",
       {10, 2},
       {{{0, 4}, {20, 4}}, {{0, 6}, {9, 6}}, {{11, 6}, {20, 6}}, {{9, 6}, {9, 15}}, {{11, 6}, {11, 15}}}},
      {"tee closed by the left wall",
       {5, 5},
       {{{9, 0}, {9, 15}}, {{11, 0}, {11, 4}}, {{11, 6}, {11, 15}}, {{11, 4}, {20, 4}}, {{11, 6}, {20, 6}}}},
      {"tee closed by the right wall",
       {15, 5},
       {{{11, 0}, {11, 15}}, {{9, 0}, {9, 4}}, {{9, 6}, {9, 15}}, {{0, 4}, {9, 4}}, {{0, 6}, {9, 6}}}},
      {"corner, outer corner upper left",
       {5, 8},
       {{{9, 6}, {20, 6}}, {{9, 0}, {9, 6}}, {{11, 4}, {20, 4}}, {{11, 0}, {11, 4}}}},
      {"corner, outer corner upper right",
       {15, 8},
       {{{0, 6}, {11, 6}}, {{11, 0}, {11, 6}}, {{0, 4}, {9, 4}}, {{9, 0}, {9, 4}}}},
      {"corner, outer corner lower left",
       {5, 2},
       {{{9, 4}, {20, 4}}, {{9, 4}, {9, 15}}, {{11, 6}, {20, 6}}, {{11, 6}, {11, 15}}}},
      {"corner, outer corner lower right",
       {15, 2},
       {{{0, 4}, {11, 4}}, {{11, 4}, {11, 15}}, {{0, 6}, {9, 6}}, {{9, 6}, {9, 15}}}},
  };
  // Must start sorted: std::next_permutation returns false when it wraps round to the sorted
  // order, so a later start would skip orders. The loops make 24 orders times 16 flips times 9
  // points, 3456 comparisons.
  std::array<int, 4> order = {0, 1, 2, 3};
  do {
    for (int flips = 0; flips < 16; ++flips) {
      std::array<CrossingSegment, 4> segments;
      for (int i = 0; i < 4; ++i) {
        Segment s = kWalls[size_t(order[size_t(i)])];
        // Bit i of flips reverses the segment at place i. The segment is a copy, so the shared
        // walls stay as they are for the next round.
        if (flips & (1 << i))
          std::swap(s.first, s.second);
        // The last value is the place in the shuffled input, not the wall it came from, so it says
        // nothing about which lines belong together.
        segments[size_t(i)] = {s.first, s.second, i};
      }
      const DoubleLineCrossing crossing = PairDoubleLines(segments);
      for (const CrossingCase& c : cases) {
        const std::vector<Segment> actual = CrossingOption(crossing, c.point);
        EXPECT_TRUE(SameSegments(actual, c.expected))
            << c.what << ", order " << order[0] << order[1] << order[2] << order[3] << ", flips " << flips
            << ": " << Describe(actual);
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(DoubleLineCrossingTest, SkewedRoadsMeetAtTheCrossingsOfTheirInfiniteLines) {
  // A road turned 30 degrees over a straight one: the corners are where the
  // infinite lines cross, also where a segment stops short of the other road.
  const double s = std::sin(M_PI / 6.0);
  const double c = std::cos(M_PI / 6.0);
  // The second line is the first raised by 2 in y, not moved sideways, so its crossings lie
  // exactly 2 higher. The third ends at y = -1, while the sloping road passes x = 3 at 3 * tan(30
  // degrees), about 1.73, so its corners lie beyond its end.
  const std::array<CrossingSegment, 4> segments = {{{{-10 * c, -10 * s}, {10 * c, 10 * s}, 0},
                                                     {{-10 * c, -10 * s + 2}, {10 * c, 10 * s + 2}, 1},
                                                     {{3, -20}, {3, -1}, 2},
                                                     {{5, -20}, {5, 20}, 3}}};
  const DoubleLineCrossing crossing = PairDoubleLines(segments);
  const std::vector<CFPoint> corners = {crossing.c11, crossing.c21, crossing.c12, crossing.c22};
  for (const CFPoint& expected : std::vector<CFPoint>{{3, 3 * s / c}, {3, 3 * s / c + 2}, {5, 5 * s / c},
                                                      {5, 5 * s / c + 2}}) {
    // Any of the four corner fields may hold a given point, since the test does not fix how they
    // are numbered. The expected points are all different, so each needs its own field.
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](const CFPoint& p) {
      return std::hypot(p.x - expected.x, p.y - expected.y) < 1e-12;
    })) << "no corner at (" << expected.x << ", " << expected.y << ")";
  }
}

}  // namespace double_line_crossing_test
