// Points found by their plan cell, so that a point near a place is found without
// scanning them all: the tolerance searches of the terrain code.
#pragma once

#include "geometry/Point3D.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The cell must be at least the tolerance of the searches.
class PlanPointIndex {
public:
  // Cells are kept larger than asked, so that most searches look into one cell
  // instead of nine (the point is seldom within tol of a cell's side).
  explicit PlanPointIndex(double cell) : m_cell(cell * kCellScale) {}

  // The first point (by insertion) closer than tol in plan, or in 3D when withZ; -1 for none.
  int Find(const std::vector<Point3D>& points, const Point3D& p, double tol, bool withZ) const {
    int best = -1;
    ForNearCells(p, tol, [&](uint64_t key) {
      auto [from, to] = m_cells.equal_range(key);
      for (auto it = from; it != to; ++it) {
        const Point3D& q = points[size_t(it->second)];
        const double d = withZ ? PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) : std::hypot(p.x - q.x, p.y - q.y);
        if (d < tol && (best < 0 || it->second < best))
          best = it->second;
      }
    });
    return best;
  }
  // Every point closer than tol in plan.
  void FindAll(const std::vector<Point3D>& points, const Point3D& p, double tol, std::vector<int>& found) const {
    found.clear();
    ForNearCells(p, tol, [&](uint64_t key) {
      auto [from, to] = m_cells.equal_range(key);
      for (auto it = from; it != to; ++it) {
        const Point3D& q = points[size_t(it->second)];
        if (std::hypot(p.x - q.x, p.y - q.y) < tol)
          found.push_back(it->second);
      }
    });
  }
  void Add(const Point3D& p, int index) { m_cells.emplace(Key(Cell(p.x), Cell(p.y)), index); }
  void Reserve(size_t n) { m_cells.reserve(n); }

private:
  static constexpr double kCellScale = 4.0;
  // Slack on the side tests for the rounding of the cell numbers.
  static constexpr double kSideSlack = 1e-6;

  int64_t Cell(double v) const { return int64_t(std::floor(v / m_cell)); }
  // The point's cell and those of its neighbours that a point closer than tol may lie in.
  template <class Visit>
  void ForNearCells(const Point3D& p, double tol, Visit visit) const {
    const double ux = p.x / m_cell, uy = p.y / m_cell;
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    const double reach = tol / m_cell + kSideSlack;
    const double fx = ux - std::floor(ux), fy = uy - std::floor(uy);
    const int64_t x0 = fx < reach ? -1 : 0, x1 = 1.0 - fx < reach ? 1 : 0;
    const int64_t y0 = fy < reach ? -1 : 0, y1 = 1.0 - fy < reach ? 1 : 0;
    for (int64_t dx = x0; dx <= x1; ++dx) {
      for (int64_t dy = y0; dy <= y1; ++dy)
        visit(Key(cx + dx, cy + dy));
    }
  }
  static uint64_t Key(int64_t x, int64_t y) { return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y); }

  double m_cell;
  std::unordered_multimap<uint64_t, int> m_cells;
};

