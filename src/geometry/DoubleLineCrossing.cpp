// Pairing the four lines of a crossing and the table of its nine options.
#include "geometry/DoubleLineCrossing.h"

#include "geometry/LinesArcs.h"

#include <cmath>
#include <utility>

namespace {

CFPoint CrossingDirection(const CrossingSegment& s) {
  return UnitVector(s.end - s.start);
}

// The unit normal to the left of the segment's direction.
CFPoint CrossingLeftNormal(const CrossingSegment& s) {
  const CFPoint d = CrossingDirection(s);
  return {-d.y, d.x};
}

bool LiesLeftOf(const CrossingSegment& line, const CFPoint& p) {
  return DotProduct(CrossingLeftNormal(line), p - line.start) > 0.0;
}

void SwapEnds(CrossingSegment& s) {
  std::swap(s.start, s.end);
}

// Orients the second like the first, and puts the second to the right of the first.
void OrientPair(CrossingSegment& first, CrossingSegment& second) {
  if (DotProduct(CrossingDirection(first), CrossingDirection(second)) < 0.0)
    SwapEnds(second);
  if (LiesLeftOf(first, second.start))
    std::swap(first, second);
}

CFPoint Corner(const CrossingSegment& a, const CrossingSegment& b) {
  CFPoint out;
  if (!IntersectLines(out, a.start, a.end, b.start, b.end))
    return a.start;
  return out;
}

}  // namespace

DoubleLineCrossing PairDoubleLines(const std::array<CrossingSegment, 4>& segments) {
  // The most nearly parallel pair is A; the first of equal values wins.
  static constexpr std::array<std::array<int, 4>, 3> kPairings = {{{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}};
  static constexpr std::array<std::pair<int, int>, 6> kPairsInOrder = {
      {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
  double best = -1.0;
  std::pair<int, int> bestPair{0, 1};
  for (const auto& [i, j] : kPairsInOrder) {
    const double d =
        std::abs(DotProduct(CrossingDirection(segments[size_t(i)]), CrossingDirection(segments[size_t(j)])));
    if (d > best) {
      best = d;
      bestPair = {i, j};
    }
  }
  std::array<int, 4> order = kPairings[0];
  for (const auto& pairing : kPairings) {
    if ((pairing[0] == bestPair.first && pairing[1] == bestPair.second) ||
        (pairing[2] == bestPair.first && pairing[3] == bestPair.second)) {
      order = pairing[0] == bestPair.first && pairing[1] == bestPair.second
                  ? pairing
                  : std::array<int, 4>{pairing[2], pairing[3], pairing[0], pairing[1]};
      break;
    }
  }
  DoubleLineCrossing crossing;
  for (size_t k = 0; k < 4; ++k)
    crossing.lines[k] = segments[size_t(order[k])];
  CrossingSegment& a1 = crossing.lines[0];
  CrossingSegment& a2 = crossing.lines[1];
  CrossingSegment& b1 = crossing.lines[2];
  CrossingSegment& b2 = crossing.lines[3];
  OrientPair(a1, a2);
  OrientPair(b1, b2);
  // The A lines run towards the B1 side: B1's left normal then points against them.
  if (DotProduct(CrossingDirection(a1), CrossingLeftNormal(b1)) < 0.0) {
    SwapEnds(b1);
    SwapEnds(b2);
    std::swap(b1, b2);
  }
  crossing.c11 = Corner(a1, b1);
  crossing.c21 = Corner(a2, b1);
  crossing.c12 = Corner(a1, b2);
  crossing.c22 = Corner(a2, b2);
  return crossing;
}

std::vector<std::pair<CFPoint, CFPoint>> CrossingOption(const DoubleLineCrossing& crossing, const CFPoint& point) {
  const CrossingSegment& a1 = crossing.lines[0];
  const CrossingSegment& a2 = crossing.lines[1];
  const CrossingSegment& b1 = crossing.lines[2];
  const CrossingSegment& b2 = crossing.lines[3];
  const int row = LiesLeftOf(a1, point) ? 0 : LiesLeftOf(a2, point) ? 1 : 2;
  const int column = LiesLeftOf(b1, point) ? 0 : LiesLeftOf(b2, point) ? 1 : 2;
  const CFPoint& c11 = crossing.c11;
  const CFPoint& c21 = crossing.c21;
  const CFPoint& c12 = crossing.c12;
  const CFPoint& c22 = crossing.c22;
  switch (row * 3 + column) {
    case 0:  // corner at c11
      return {{a1.start, c11}, {a2.start, c22}, {b1.end, c11}, {b2.end, c22}};
    case 1:  // tee, A1 closed
      return {{a1.start, a1.end}, {a2.start, c22}, {b2.end, c22}, {a2.end, c21}, {b1.end, c21}};
    case 2:  // corner at c12
      return {{a1.end, c12}, {b2.end, c12}, {a2.end, c21}, {b1.end, c21}};
    case 3:  // tee, B1 closed
      return {{b1.start, b1.end}, {b2.start, c12}, {a1.start, c12}, {a2.start, c22}, {b2.end, c22}};
    case 4:  // open cross
      return {{b1.start, c11}, {a1.end, c11}, {b2.start, c12}, {a1.start, c12},
              {a2.end, c21},   {b1.end, c21}, {a2.start, c22}, {b2.end, c22}};
    case 5:  // tee, B2 closed
      return {{b2.start, b2.end}, {b1.start, c11}, {a1.end, c11}, {b1.end, c21}, {a2.end, c21}};
    case 6:  // corner at c21
      return {{b1.start, c21}, {a2.start, c21}, {b2.start, c12}, {a1.start, c12}};
    case 7:  // tee, A2 closed
      return {{a2.start, a2.end}, {a1.start, c12}, {b2.start, c12}, {b1.start, c11}, {a1.end, c11}};
    default:  // corner at c22
      return {{b2.start, c22}, {a2.end, c22}, {b1.start, c11}, {a1.end, c11}};
  }
}
