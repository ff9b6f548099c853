// The crossing of two double lines (two pairs of nearly parallel segments):
// the pairing, the four corners and the nine ways of joining them, chosen by
// where a point stands (corners, tees and the open cross).
#pragma once

#include "geometry/CFPoint.h"

#include <array>
#include <vector>

struct CrossingSegment {
  CFPoint start;
  CFPoint end;
  int source = 0;  // the index of the segment it came from
};

// After pairing: A1, A2 (the most nearly parallel pair), B1, B2. A2 lies right
// of A1 and B2 right of B1; the A lines run from the B2 side to the B1 side,
// the B lines from the A1 side to the A2 side.
struct DoubleLineCrossing {
  std::array<CrossingSegment, 4> lines;
  // c11 = A1 x B1, c21 = A2 x B1, c12 = A1 x B2, c22 = A2 x B2.
  CFPoint c11;
  CFPoint c21;
  CFPoint c12;
  CFPoint c22;
};

// Pairs and orients the four segments and finds the corners (a parallel pair
// meets at the first line's start).
DoubleLineCrossing PairDoubleLines(const std::array<CrossingSegment, 4>& segments);

// The segments of the option under the point, each from its first point to
// its second: row and column 0 left of the first line of the pair, 1 between,
// 2 right of the second.
std::vector<std::pair<CFPoint, CFPoint>> CrossingOption(const DoubleLineCrossing& crossing, const CFPoint& point);
