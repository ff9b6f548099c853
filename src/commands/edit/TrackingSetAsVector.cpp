// The tolerant point set.
#include "commands/edit/TrackingSetAsVector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Cells stay finite for a tolerance of zero.
constexpr double kSmallestTrackingCell = 1e-9;

}  // namespace

// m_counts runs parallel to m_points: entry i is how often point i was added. The cell size has a
// lower bound, but comparisons use the tolerance as given.
TrackingSetAsVector::TrackingSetAsVector(double tolerance, int capacity, int growBy)
    : m_tolerance(tolerance), m_cellSize(std::max(tolerance, kSmallestTrackingCell)) {
  m_points.Init(capacity, growBy);
  m_counts.Init(1, 1);
}

const CFPoint& TrackingSetAsVector::PointAt(qsizetype index) const {
  // Never the vector's last element for a bad index: callers read by position.
  if (index < 0 || index >= GetCount())
    throw std::out_of_range("TrackingSetAsVector::PointAt");
  return m_points.ElementAt(int(index));
}

int TrackingSetAsVector::CountAt(qsizetype index) const {
  if (index < 0 || index >= GetCount())
    throw std::out_of_range("TrackingSetAsVector::CountAt");
  return m_counts.ElementAt(int(index));
}

std::int64_t TrackingSetAsVector::Cell(double v) const {
  // Floor keeps the cells equally wide across zero: with a cell of 0.5, -0.2 falls in cell -1 and
  // 0.2 in cell 0.
  return std::int64_t(std::floor(v / m_cellSize));
}

std::uint64_t TrackingSetAsVector::Key(std::int64_t x, std::int64_t y) {
  // Two cells may share a key. That only lengthens a list, since Find compares the real
  // coordinates.
  return (std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(y);
}

qsizetype TrackingSetAsVector::Find(const CFPoint& p) const {
  // An equal point differs by less than one cell in each coordinate.
  const std::int64_t cx = Cell(p.x);
  const std::int64_t cy = Cell(p.y);
  qsizetype found = -1;
  // The neighbours are needed because close points can straddle a cell border: with tolerance 0.1,
  // 0.19 lies in cell 1 and 0.21 in cell 2.
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto cell = m_cells.find(Key(cx + dx, cy + dy));
      if (cell == m_cells.end())
        continue;
      for (const qsizetype index : cell->second) {
        const CFPoint& q = m_points.ElementAt(int(index));
        // Cells are not visited in the order of adding, so the lowest index has to be chosen here.
        if ((found < 0 || index < found) && std::fabs(q.x - p.x) < m_tolerance &&
            std::fabs(q.y - p.y) < m_tolerance)
          found = index;
      }
    }
  }
  return found;
}

bool TrackingSetAsVector::Find(const CFPoint& p, qsizetype& index) const {
  index = Find(p);
  return index >= 0;
}

// The first point stored stands for its group and never moves. With tolerance 0.1, adding x = 0,
// 0.08 and 0.16 at the same y gives two points: 0 counted twice, and 0.16, which is too far from
// 0.
qsizetype TrackingSetAsVector::Add(const CFPoint& p) {
  if (qsizetype index = -1; Find(p, index)) {
    ++m_counts.ElementAt(int(index));
    return index;
  }
  const qsizetype added = m_points.Add(p);
  m_counts.Add(1);
  m_cells[Key(Cell(p.x), Cell(p.y))].push_back(added);
  return added;
}
