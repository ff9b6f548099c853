// The tolerant point set.
#include "commands/edit/TrackingSetAsVector.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells stay finite for a tolerance of zero.
constexpr double kSmallestTrackingCell = 1e-9;

}  // namespace

TrackingSetAsVector::TrackingSetAsVector(double tolerance)
    : m_tolerance(tolerance), m_cellSize(std::max(tolerance, kSmallestTrackingCell)) {}

std::int64_t TrackingSetAsVector::Cell(double v) const {
  return std::int64_t(std::floor(v / m_cellSize));
}

std::uint64_t TrackingSetAsVector::Key(std::int64_t x, std::int64_t y) {
  return (std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(y);
}

qsizetype TrackingSetAsVector::Find(const CFPoint& p) const {
  // An equal point differs by less than one cell in each coordinate.
  const std::int64_t cx = Cell(p.x);
  const std::int64_t cy = Cell(p.y);
  qsizetype found = -1;
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto cell = m_cells.find(Key(cx + dx, cy + dy));
      if (cell == m_cells.end())
        continue;
      for (const qsizetype index : cell->second) {
        const CFPoint& q = m_points[size_t(index)];
        if ((found < 0 || index < found) && std::fabs(q.x - p.x) < m_tolerance &&
            std::fabs(q.y - p.y) < m_tolerance)
          found = index;
      }
    }
  }
  return found;
}

qsizetype TrackingSetAsVector::Add(const CFPoint& p) {
  const qsizetype index = Find(p);
  if (index >= 0) {
    ++m_counts[size_t(index)];
    return index;
  }
  m_points.push_back(p);
  m_counts.push_back(1);
  const qsizetype added = GetCount() - 1;
  m_cells[Key(Cell(p.x), Cell(p.y))].push_back(added);
  return added;
}
