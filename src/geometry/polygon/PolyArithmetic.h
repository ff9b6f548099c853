// Exact integer arithmetic of the polygon engine. Coordinates are signed 32-bit, so
// differences need 33 bits and their products up to 66: products and the sums built
// from them are held in 128 bits.
#pragma once

#include <cstdint>

__extension__ typedef __int128 PolyInt128;
__extension__ typedef unsigned __int128 PolyUInt128;

inline PolyInt128 Mul(std::int64_t a, std::int64_t b) {
  return static_cast<PolyInt128>(a) * b;
}

// a.x * b.y - a.y * b.x for two difference vectors.
inline PolyInt128 Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  return Mul(ax, by) - Mul(ay, bx);
}

inline int SignOf(PolyInt128 v) {
  return (v > 0) - (v < 0);
}

// n / d (d > 0) rounded to the nearest integer, halves upward. sign tells where the exact
// value lies: +1 above the result, -1 below it, 0 when the division is exact. Callers
// divide only where the quotient is known to fit a coordinate.
std::int64_t RoundDiv(PolyInt128 n, PolyInt128 d, int& sign);
