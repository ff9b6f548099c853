// Exact predicates of the snap-rounding sweep, in 128-bit integer arithmetic.
#include "geometry/polygon/SweepGeometry.h"

#include "geometry/polygon/PolyArithmetic.h"

#include <algorithm>

namespace {

template <class T>
int Compare(T a, T b) {
  return (a > b) - (a < b);
}

// Taken in 64 bits because the difference of two 32-bit coordinates can overflow 32. It is never
// negative, as left comes first in x.
std::int64_t Dx(const SweepEdge& e) {
  return std::int64_t(e.right->x) - e.left->x;
}
std::int64_t Dy(const SweepEdge& e) {
  return std::int64_t(e.right->y) - e.left->y;
}

// The exact point (X / D, Y / D), D > 0, against a grid point: x first, then y.
int ComparePoint(PolyInt128 X, PolyInt128 Y, PolyInt128 D, const PolyVertex* p) {
  // Scaling the grid point by D replaces a division, so nothing is rounded; the order survives
  // only because D > 0.
  const int byX = Compare(X, Mul(p->x, 1) * D);
  return byX != 0 ? byX : Compare(Y, Mul(p->y, 1) * D);
}

}  // namespace

void SetSweepEdgeLine(SweepEdge& e) {
  e.leftX = e.left->x;
  e.leftY = e.left->y;
  // A vertical edge gets slope 0 instead of a division by zero.
  e.slope = e.left->x == e.right->x ? 0.0 : double(Dy(e)) / double(Dx(e));
}

SweepEvent MakeSweepEvent(std::int32_t x, int xSign, std::int32_t y, int ySign, SweepEventKind kind,
                          std::uint32_t sequence, std::int32_t first, std::int32_t second) {
  // Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF and 0
  // becomes 0x80000000.
  const std::uint64_t bx = static_cast<std::uint32_t>(x) ^ 0x80000000u;
  const std::uint64_t by = static_cast<std::uint32_t>(y) ^ 0x80000000u;
  SweepEvent e;
  // y straddles the two words: its top 4 bits end keyHigh, its low 28 start keyLow.
  e.keyHigh = (bx << 6) | (static_cast<std::uint64_t>(xSign + 1) << 4) | (by >> 28);
  e.keyLow = ((by & 0xFFFFFFF) << 36) | (static_cast<std::uint64_t>(ySign + 1) << 34) |
             (static_cast<std::uint64_t>(kind) << 32) | sequence;
  e.first = first;
  e.second = second;
  return e;
}

std::int32_t YAtHalfX(const SweepEdge& e, std::int64_t x2) {
  const std::int64_t dx2 = 2 * Dx(e);
  // leftY + (x2/2 - leftX) * Dy / Dx, brought over the denominator 2 * Dx. For (0,0)-(4,2) and x2
  // = 5 this is 10 / 8, rounded to 1.
  const PolyInt128 n = Mul(x2 - 2 * std::int64_t(e.left->x), Dy(e)) + Mul(e.left->y, dx2);
  int sign = 0;
  return static_cast<std::int32_t>(RoundDiv(n, dx2, sign));
}

void ColumnSpan(const SweepEdge& e, std::int32_t x, std::int32_t& yA, std::int32_t& yB) {
  // In a vertical edge's own column both end tests hold, so YAtHalfX never divides by its zero
  // width.
  yA = x == e.left->x ? e.left->y : YAtHalfX(e, 2 * std::int64_t(x) - 1);
  yB = x == e.right->x ? e.right->y : YAtHalfX(e, 2 * std::int64_t(x) + 1);
}

bool EdgesConverge(const SweepEdge& f, const SweepEdge& e) {
  return Cross(Dx(f), Dy(f), Dx(e), Dy(e)) > 0;
}

bool EdgeGoesAbove(const SweepEdge& e, const SweepEdge& f) {
  if (f.left->x == f.right->x)
    return e.left->y >= f.right->y;
  const PolyInt128 c =
      Cross(Dx(f), Dy(f), std::int64_t(e.left->x) - f.left->x, std::int64_t(e.left->y) - f.left->y);
  if (c != 0)
    return c > 0;
  // e starts on f's line, so the steeper edge goes above; with equal slopes e goes below f.
  return EdgesConverge(f, e);
}

bool EdgeCrossing(const SweepEdge& upper, const SweepEdge& lower, SweepCrossing& crossing) {
  const PolyVertex* p1 = lower.left;
  const PolyVertex* p2 = lower.right;
  const PolyVertex* p3 = upper.left;
  const PolyVertex* p4 = upper.right;
  // Most neighbours in the active list lie apart in height: a crossing inside both lies in
  // both boxes, so edges whose heights do not overlap have none, and the exact products
  // below are not needed.
  if (std::max(p1->y, p2->y) < std::min(p3->y, p4->y) || std::max(p3->y, p4->y) < std::min(p1->y, p2->y))
    return false;
  if (!EdgesConverge(upper, lower))
    return false;
  const std::int64_t ax = std::int64_t(p1->x) - p2->x;
  const std::int64_t ay = std::int64_t(p1->y) - p2->y;
  const std::int64_t bx = std::int64_t(p3->x) - p4->x;
  const std::int64_t by = std::int64_t(p3->y) - p4->y;
  PolyInt128 D = Mul(ax, by) - Mul(ay, bx);
  // N / D is the fraction of the way from p1 to p2. For lower (0,0)-(4,4) and upper (0,3)-(4,0), D
  // = -28 and N = -12; after the sign flip X = Y = 48, and 48 / 28 rounds to 2 with sign -1.
  PolyInt128 N = Mul(std::int64_t(p3->y) - p1->y, bx) - Mul(std::int64_t(p3->x) - p1->x, by);
  if (D < 0) {
    D = -D;
    N = -N;
  }
  if (D == 0)
    return false;
  const PolyInt128 X = Mul(p1->x, 1) * D - ax * N;
  const PolyInt128 Y = Mul(p1->y, 1) * D - ay * N;
  // Strict on all four ends: a meeting at an end point yields no crossing, since that end has its
  // own event.
  if (!(ComparePoint(X, Y, D, p1) > 0 && ComparePoint(X, Y, D, p2) < 0 && ComparePoint(X, Y, D, p3) > 0 &&
        ComparePoint(X, Y, D, p4) < 0))
    return false;
  crossing.x = static_cast<std::int32_t>(RoundDiv(X, D, crossing.xSign));
  crossing.y = static_cast<std::int32_t>(RoundDiv(Y, D, crossing.ySign));
  return true;
}
