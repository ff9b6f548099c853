// Chain sorting: free ends from a tolerant point set, successors from a grid of ends.
#include "commands/edit/ChainSorting.h"

#include "commands/edit/TrackingSetAsVector.h"
#include "entities/CDrawObject.h"
#include "geometry/CFPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Ends closer than this are one point when free ends are counted.
constexpr double kChainEndTolerance = 0.0001;
constexpr double kSmallestChainCell = 1e-9;

struct ChainEnds {
  CFPoint start;
  CFPoint end;
};

// The ends of the objects in cells of the chaining tolerance, for successor lookups.
class ChainEndGrid {
public:
  ChainEndGrid(const std::vector<ChainEnds>& ends, double tolerance)
      : m_ends(ends), m_tolerance(tolerance), m_cell(std::max(tolerance, kSmallestChainCell)) {
    for (size_t i = 0; i < ends.size(); ++i) {
      m_cells[Key(ends[i].start)].push_back(i);
      if (Key(ends[i].end) != Key(ends[i].start))
        m_cells[Key(ends[i].end)].push_back(i);
    }
  }

  // The unplaced object with an end nearest p, below the tolerance; reversed when its
  // end is the nearer. Ties go to the earlier object and to its start.
  bool FindNext(const CFPoint& p, const std::vector<char>& placed, size_t& index, bool& reversed) const {
    double best = m_tolerance;
    bool found = false;
    const std::int64_t cx = Cell(p.x);
    const std::int64_t cy = Cell(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto cell = m_cells.find(Key(cx + dx, cy + dy));
        if (cell == m_cells.end())
          continue;
        for (const size_t i : cell->second) {
          if (placed[i])
            continue;
          const double ds = PointDistance(p, m_ends[i].start);
          const double de = PointDistance(p, m_ends[i].end);
          const double d = std::min(ds, de);
          if (d < best || (found && d == best && i < index)) {
            best = d;
            index = i;
            reversed = de < ds;
            found = true;
          }
        }
      }
    }
    return found;
  }

private:
  std::int64_t Cell(double v) const { return std::int64_t(std::floor(v / m_cell)); }
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(y);
  }
  std::uint64_t Key(const CFPoint& p) const { return Key(Cell(p.x), Cell(p.y)); }

  const std::vector<ChainEnds>& m_ends;
  double m_tolerance;
  double m_cell;
  std::unordered_map<std::uint64_t, std::vector<size_t>> m_cells;
};

// Where the next chain begins: a free end (an end no other unplaced object shares
// within the tolerance), the last one among as many stored points as there are
// objects, else the first end. Past that many, disconnected ends are not looked at.
CFPoint ChainStartPoint(const std::vector<ChainEnds>& ends, const std::vector<char>& placed,
                        double tolerance) {
  TrackingSetAsVector points(std::max(kChainEndTolerance, tolerance));
  for (size_t i = 0; i < ends.size(); ++i) {
    if (placed[i])
      continue;
    points.Add(ends[i].start);
    points.Add(ends[i].end);
  }
  CFPoint start = points.PointAt(0);
  const qsizetype looked = std::min(points.GetCount(), qsizetype(ends.size()));
  for (qsizetype i = 0; i < looked; ++i) {
    if (points.CountAt(i) == 1)
      start = points.PointAt(i);
  }
  return start;
}

}  // namespace

bool SortIntoChains(CDrawObjectPtrArray& objects, std::vector<int>& chainCounts, double tolerance) {
  chainCounts.clear();
  const size_t n = size_t(objects.GetSize());
  if (n == 0)
    return false;
  std::vector<ChainEnds> ends(n);
  for (size_t i = 0; i < n; ++i) {
    objects[qsizetype(i)]->GetStartPoint(ends[i].start);
    objects[qsizetype(i)]->GetEndPoint(ends[i].end);
  }
  const ChainEndGrid grid(ends, tolerance);
  std::vector<char> placed(n, 0);
  CDrawObjectPtrArray sorted;
  auto place = [&](size_t i, bool reversed) {
    placed[i] = 1;
    if (reversed) {
      objects[qsizetype(i)]->Reverse();
      std::swap(ends[i].start, ends[i].end);
    }
    sorted.Add(objects[qsizetype(i)]);
  };
  size_t remaining = n;
  while (remaining > 0) {
    const CFPoint from = ChainStartPoint(ends, placed, tolerance);
    size_t first = n;
    double best = 0.0;
    for (size_t i = 0; i < n; ++i) {
      if (placed[i])
        continue;
      const double d = std::min(PointDistance(from, ends[i].start), PointDistance(from, ends[i].end));
      if (first == n || d < best) {
        first = i;
        best = d;
      }
    }
    place(first, PointDistance(from, ends[first].start) > tolerance);
    int count = 1;
    size_t next = 0;
    bool reversed = false;
    while (grid.FindNext(ends[first].end, placed, next, reversed)) {
      place(next, reversed);
      first = next;
      ++count;
    }
    remaining -= size_t(count);
    chainCounts.push_back(count);
  }
  objects = std::move(sorted);
  return true;
}
