// The records of the snap-rounding sweep (edges and events) and its exact predicates:
// event order, edge order in the active list, crossings and an edge's rounded heights.
#pragma once

#include "geometry/polygon/PolyContour.h"

#include <cstdint>

struct SweepEdge {
  // The vertices that bound the edge before the sweep, ordered by x, then y.
  PolyVertex* left;
  PolyVertex* right;
  // Neighbours in the active list; null while the edge is not in it.
  SweepEdge* above;
  SweepEdge* below;
  PolyContour* contour;  // counts the vertices the sweep adds
  bool forward;          // the ring runs from the left end to the right end
  // The edge's line in floating point, only to pass over columns it cannot reach.
  double slope;
  double leftX;
  double leftY;
};

// Sets the floating-point line of an edge whose ends are set.
void SetSweepEdgeLine(SweepEdge& e);

enum SweepEventKind : std::uint32_t { kEventRemove = 0, kEventCrossing = 1, kEventInsert = 2 };

// An event: its grid point, kind, the rounding signs of a crossing (+1: the exact value is
// greater than the rounded one), its sequence number (one counter per sweep), and its
// edges. The first six are packed into one 128-bit key, from the highest bits down: x,
// x sign, y, y sign, kind, sequence, so that the events' order is the order of the keys.
struct SweepEvent {
  std::uint64_t keyHigh;
  std::uint64_t keyLow;
  std::int32_t first;   // edge index: the edge of an insert or remove, the lower edge of a crossing
  std::int32_t second;  // edge index: the upper edge of a crossing
};

SweepEvent MakeSweepEvent(std::int32_t x, int xSign, std::int32_t y, int ySign, SweepEventKind kind,
                          std::uint32_t sequence, std::int32_t first, std::int32_t second);

inline std::int32_t EventX(const SweepEvent& e) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(e.keyHigh >> 6) ^ 0x80000000u);
}
inline int EventXSign(const SweepEvent& e) {
  return static_cast<int>((e.keyHigh >> 4) & 0x3) - 1;
}
inline std::int32_t EventY(const SweepEvent& e) {
  const std::uint64_t biased = ((e.keyHigh & 0xF) << 28) | (e.keyLow >> 36);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(biased) ^ 0x80000000u);
}
inline int EventYSign(const SweepEvent& e) {
  return static_cast<int>((e.keyLow >> 34) & 0x3) - 1;
}
inline std::uint32_t EventKind(const SweepEvent& e) {
  return static_cast<std::uint32_t>((e.keyLow >> 32) & 0x3);
}
inline std::uint32_t EventSequence(const SweepEvent& e) {
  return static_cast<std::uint32_t>(e.keyLow);
}

// x, x rounding sign, y, y rounding sign, kind (remove, crossing, insert), sequence:
// negative when a comes first.
inline int CompareEvents(const SweepEvent& a, const SweepEvent& b) {
  if (a.keyHigh != b.keyHigh)
    return a.keyHigh < b.keyHigh ? -1 : 1;
  return (a.keyLow > b.keyLow) - (a.keyLow < b.keyLow);
}

// The edge's height at x = x2 / 2, rounded to the nearest integer (halves upward). The
// edge is not vertical.
std::int32_t YAtHalfX(const SweepEdge& e, std::int64_t x2);
// The rounded heights where the edge enters and leaves column x (its end heights where
// an end lies in the column).
void ColumnSpan(const SweepEdge& e, std::int32_t x, std::int32_t& yA, std::int32_t& yB);
// e, taken from f's left end, rises more steeply than f: the two converge going right.
bool EdgesConverge(const SweepEdge& f, const SweepEdge& e);
// Whether e, being inserted, belongs above the active edge f.
bool EdgeGoesAbove(const SweepEdge& e, const SweepEdge& f);
// The rounded crossing of two converging edges strictly inside both, with the rounding
// signs. False when they do not cross that way.
struct SweepCrossing {
  std::int32_t x;
  std::int32_t y;
  int xSign;
  int ySign;
};
bool EdgeCrossing(const SweepEdge& upper, const SweepEdge& lower, SweepCrossing& crossing);
