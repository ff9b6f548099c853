// A set of points that keeps each distinct point once, within a tolerance, with
// how often it was added. Lookups go through a grid of tolerance-sized cells, so
// the ends of a large selection are counted in linear time.
#pragma once

#include "commands/edit/AAV.h"
#include "geometry/CFPoint.h"

#include <QtGlobal>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TrackingSetAsVector {
public:
  // Two points are the same when each coordinate differs by less than the
  // tolerance; the points' storage starts at the capacity and grows by the step.
  explicit TrackingSetAsVector(double tolerance, int capacity = 64, int growBy = 16);

  // The index of the first stored point equal to p, or -1.
  [[nodiscard]] qsizetype Find(const CFPoint& p) const;
  // Whether a stored point equals p; index is the first such one's.
  bool Find(const CFPoint& p, qsizetype& index) const;
  // Counts p once more (appending it when new); answers its index.
  qsizetype Add(const CFPoint& p);

  [[nodiscard]] qsizetype GetCount() const { return m_points.GetCount(); }
  // Both raise std::out_of_range for an index outside the set.
  [[nodiscard]] const CFPoint& PointAt(qsizetype index) const;
  [[nodiscard]] int CountAt(qsizetype index) const;

private:
  [[nodiscard]] std::int64_t Cell(double v) const;
  [[nodiscard]] static std::uint64_t Key(std::int64_t x, std::int64_t y);

  double m_tolerance;
  double m_cellSize;
  AAV<CFPoint> m_points;
  AAV<int> m_counts;
  std::unordered_map<std::uint64_t, std::vector<qsizetype>> m_cells;
};
