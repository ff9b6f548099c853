// A set of points that keeps each distinct point once, within a tolerance, with
// how often it was added. Lookups go through a grid of tolerance-sized cells, so
// the ends of a large selection are counted in linear time.
#pragma once

#include "geometry/CFPoint.h"

#include <QtGlobal>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TrackingSetAsVector {
public:
  // Two points are the same when each coordinate differs by less than the tolerance.
  explicit TrackingSetAsVector(double tolerance);

  // The index of the first stored point equal to p, or -1.
  [[nodiscard]] qsizetype Find(const CFPoint& p) const;
  // Counts p once more (appending it when new); answers its index.
  qsizetype Add(const CFPoint& p);

  [[nodiscard]] qsizetype GetCount() const { return qsizetype(m_points.size()); }
  // Both raise std::out_of_range for an index outside the set.
  [[nodiscard]] const CFPoint& PointAt(qsizetype index) const { return m_points.at(size_t(index)); }
  [[nodiscard]] int CountAt(qsizetype index) const { return m_counts.at(size_t(index)); }

private:
  [[nodiscard]] std::int64_t Cell(double v) const;
  [[nodiscard]] static std::uint64_t Key(std::int64_t x, std::int64_t y);

  double m_tolerance;
  double m_cellSize;
  std::vector<CFPoint> m_points;
  std::vector<int> m_counts;
  std::unordered_map<std::uint64_t, std::vector<qsizetype>> m_cells;
};
