// Helpers shared by the polygon engine tests: building squares, running an operation
// and reading its whole result in a canonical order.
#pragma once

#include "geometry/polygon/PolyBoolean.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using PolyRegionPoints = std::vector<PolyPointArray>;

inline std::ostream& operator<<(std::ostream& os, const PolyPoint& p) {
  return os << "(" << p.x << "," << p.y << ")";
}

inline std::string DescribeOperand(const std::vector<PolyPointArray>& operand) {
  std::string s = "{";
  for (const PolyPointArray& c : operand) {
    s += "{";
    for (const PolyPoint& p : c)
      s += "{" + std::to_string(p.x) + ", " + std::to_string(p.y) + "}, ";
    s += "}, ";
  }
  return s + "}";
}

// Counter-clockwise axis-aligned rectangle.
inline PolyPointArray Rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline PolyPointArray Reversed(PolyPointArray points) {
  std::reverse(points.begin(), points.end());
  return points;
}

// Twice the signed area.
inline double DoubleArea(const PolyPointArray& c) {
  double sum = 0;
  for (std::size_t i = 0, n = c.size(); i < n; ++i) {
    const PolyPoint& a = c[i];
    const PolyPoint& b = c[(i + 1) % n];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return sum;
}

// The sign of the area, exact.
inline int AreaSign(const PolyPointArray& c) {
  __int128 sum = 0;
  for (std::size_t i = 0, n = c.size(); i < n; ++i) {
    const PolyPoint& a = c[i];
    const PolyPoint& b = c[(i + 1) % n];
    sum += static_cast<__int128>(a.x) * b.y - static_cast<__int128>(b.x) * a.y;
  }
  return (sum > 0) - (sum < 0);
}

inline double RegionsArea(const std::vector<PolyRegionPoints>& regions) {
  double sum = 0;
  for (const PolyRegionPoints& r : regions)
    for (const PolyPointArray& c : r)
      sum += DoubleArea(c);
  return sum / 2;
}

// Starts the ring at its smallest point (x, then y), keeping its direction.
inline PolyPointArray Canonical(PolyPointArray c) {
  const auto less = [](const PolyPoint& a, const PolyPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::rotate(c.begin(), std::min_element(c.begin(), c.end(), less), c.end());
  return c;
}

inline bool ContourLess(const PolyPointArray& a, const PolyPointArray& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const PolyPoint& p, const PolyPoint& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
}

// Every contour canonical, the holes of each region sorted, the regions sorted by their
// outer contour.
inline std::vector<PolyRegionPoints> CanonicalRegions(std::vector<PolyRegionPoints> regions) {
  for (PolyRegionPoints& r : regions) {
    for (PolyPointArray& c : r)
      c = Canonical(c);
    if (r.size() > 1)
      std::sort(r.begin() + 1, r.end(), ContourLess);
  }
  std::sort(regions.begin(), regions.end(), [](const PolyRegionPoints& a, const PolyRegionPoints& b) {
    return ContourLess(a.front(), b.front());
  });
  return regions;
}

// Reads the engine's whole result and releases it.
inline std::vector<PolyRegionPoints> ReadResult(CPolyEngine& engine) {
  std::vector<PolyRegionPoints> regions;
  PolyRegionPoints region;
  for (int more = engine.PolyResultFirst(region); more != 0; more = engine.PolyResultNext(region))
    regions.push_back(region);
  engine.PolyResultFree();
  return regions;
}
