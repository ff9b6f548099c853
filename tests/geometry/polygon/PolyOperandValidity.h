// Checks that a test operand is what the engine's callers give it: an outer contour and
// holes inside it, none crossing itself or another, none covering anything twice.
// Touching is allowed. The random operands come from Clipper, whose own rounding can break
// these rules.
#pragma once

#include "PolyTestSupport.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

inline int Orientation(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c) {
  const __int128 cross = static_cast<__int128>(std::int64_t(b.x) - a.x) * (std::int64_t(c.y) - a.y) -
                         static_cast<__int128>(std::int64_t(b.y) - a.y) * (std::int64_t(c.x) - a.x);
  return (cross > 0) - (cross < 0);
}

// No two edges cross inside both, and no two collinear edges overlap running the same
// way; touching is allowed.
inline bool IsSimple(const PolyRegionPoints& operand) {
  struct Edge {
    PolyPoint a;
    PolyPoint b;
  };
  std::vector<Edge> edges;
  for (const PolyPointArray& c : operand)
    for (std::size_t i = 0; i < c.size(); ++i)
      edges.push_back({c[i], c[(i + 1) % c.size()]});
  const auto dot = [](const Edge& e, const Edge& f) {
    return (double(e.b.x) - e.a.x) * (double(f.b.x) - f.a.x) +
           (double(e.b.y) - e.a.y) * (double(f.b.y) - f.a.y);
  };
  // Position of p along e, as a multiple of e's squared length.
  const auto along = [](const Edge& e, const PolyPoint& p) {
    return (double(p.x) - e.a.x) * (double(e.b.x) - e.a.x) + (double(p.y) - e.a.y) * (double(e.b.y) - e.a.y);
  };
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const Edge& e = edges[i];
      const Edge& f = edges[j];
      const int o1 = Orientation(e.a, e.b, f.a);
      const int o2 = Orientation(e.a, e.b, f.b);
      const int o3 = Orientation(f.a, f.b, e.a);
      const int o4 = Orientation(f.a, f.b, e.b);
      if (o1 * o2 < 0 && o3 * o4 < 0)
        return false;
      if (o1 == 0 && o2 == 0 && dot(e, f) > 0) {
        const double length = along(e, e.b);
        const double lo = std::min(along(e, f.a), along(e, f.b));
        const double hi = std::max(along(e, f.a), along(e, f.b));
        if (std::min(hi, length) > std::max(lo, 0.0))
          return false;
      }
    }
  return true;
}

// Where the point (x2 / 2, y2 / 2) lies against a contour: 1 inside, 0 on it, -1 outside.
inline int Classify(std::int64_t x2, std::int64_t y2, const PolyPointArray& c) {
  bool inside = false;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const std::int64_t ax = 2 * std::int64_t(c[i].x), ay = 2 * std::int64_t(c[i].y);
    const PolyPoint& next = c[(i + 1) % c.size()];
    const std::int64_t bx = 2 * std::int64_t(next.x), by = 2 * std::int64_t(next.y);
    const __int128 cross =
        static_cast<__int128>(bx - ax) * (y2 - ay) - static_cast<__int128>(by - ay) * (x2 - ax);
    if (cross == 0 && std::min(ax, bx) <= x2 && x2 <= std::max(ax, bx) && std::min(ay, by) <= y2 &&
        y2 <= std::max(ay, by))
      return 0;
    if ((ay > y2) != (by > y2) && (cross > 0) == (by > ay))
      inside = !inside;
  }
  return inside ? 1 : -1;
}

// Every hole within the outer contour and apart from the other holes, touching allowed:
// no vertex or edge midpoint of a hole outside the outer contour or inside another hole.
inline bool HolesInside(const PolyRegionPoints& operand) {
  for (std::size_t i = 1; i < operand.size(); ++i) {
    const PolyPointArray& hole = operand[i];
    for (std::size_t k = 0; k < hole.size(); ++k) {
      const PolyPoint& a = hole[k];
      const PolyPoint& b = hole[(k + 1) % hole.size()];
      for (const auto& [x2, y2] : {std::pair{2 * std::int64_t(a.x), 2 * std::int64_t(a.y)},
                                   std::pair{std::int64_t(a.x) + b.x, std::int64_t(a.y) + b.y}}) {
        if (Classify(x2, y2, operand.front()) < 0)
          return false;
        for (std::size_t j = 1; j < operand.size(); ++j)
          if (j != i && Classify(x2, y2, operand[j]) > 0)
            return false;
      }
    }
  }
  return true;
}

// A contour that covers part of its inside twice, or has a loop turning the other way:
// its area differs from that of its union. Without crossings such a part is a grid
// polygon of at least half a unit.
inline bool Overlaps(const PolyRegionPoints& operand) {
  for (const PolyPointArray& c : operand) {
    ClipperLib::Path path;
    for (const PolyPoint& q : c)
      path.push_back({q.x, q.y});
    ClipperLib::Paths united;
    ClipperLib::SimplifyPolygon(path, united, ClipperLib::pftNonZero);
    const double area = std::abs(ClipperLib::Area(path));
    double unitedArea = 0;
    for (const ClipperLib::Path& u : united)
      unitedArea += ClipperLib::Area(u);
    if (std::abs(area - std::abs(unitedArea)) > 0.25 + 1e-9 * area)
      return true;
  }
  return false;
}

inline bool IsValidOperand(const PolyRegionPoints& operand) {
  return IsSimple(operand) && HolesInside(operand) && !Overlaps(operand);
}
