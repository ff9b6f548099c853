// Crossings of two polylines in scan order, with a grid over the second polyline.
#include "geometry/PolylineCrossings.h"

#include "geometry/LinesArcs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Below this many segment pairs the plain double loop is faster than building a grid.
constexpr long long kGridThreshold = 2048;

struct Box {
  double x0, y0, x1, y1;
};

Box SegmentBox(CFPoint p, CFPoint q, double pad) {
  return {std::min(p.x, q.x) - pad, std::min(p.y, q.y) - pad, std::max(p.x, q.x) + pad, std::max(p.y, q.y) + pad};
}

bool IsFinite(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

bool BoxesMeet(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The crossing test of the scan: both fractions in 0..1, ends included.
bool SegmentsCross(CFPoint a0, CFPoint a1, CFPoint b0, CFPoint b1, PolylineCrossing& out) {
  return IntersectLines(out.point, a0, a1, b0, b1, out.s, out.w) && out.s >= 0.0 && out.s <= 1.0 &&
         out.w >= 0.0 && out.w <= 1.0;
}

// Segments of the second polyline by grid cell, in compressed rows.
class SegmentGrid {
public:
  SegmentGrid(std::span<const CFPoint> b, double pad) {
    // Only finite points: a segment with a non-finite end crosses nothing and is left out.
    const int n = int(b.size()) - 1;
    m_bounds = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const CFPoint& p : b)
      if (std::isfinite(p.x) && std::isfinite(p.y))
        m_bounds = {std::min(m_bounds.x0, p.x), std::min(m_bounds.y0, p.y), std::max(m_bounds.x1, p.x),
                    std::max(m_bounds.y1, p.y)};
    if (!(m_bounds.x0 <= m_bounds.x1))
      m_bounds = {0.0, 0.0, 0.0, 0.0};
    m_bounds = {m_bounds.x0 - pad, m_bounds.y0 - pad, m_bounds.x1 + pad, m_bounds.y1 + pad};
    const double w = m_bounds.x1 - m_bounds.x0;
    const double h = m_bounds.y1 - m_bounds.y0;
    // Roughly square cells, about one segment per cell.
    const double cell = std::sqrt(w * h / n);
    m_nx = int(std::clamp(std::ceil(w / cell), 1.0, double(n)));
    m_ny = int(std::clamp(std::ceil(h / cell), 1.0, double(n)));
    m_cellW = w / m_nx;
    m_cellH = h / m_ny;

    std::vector<Box> boxes(static_cast<size_t>(n));
    m_start.assign(size_t(m_nx) * size_t(m_ny) + 1, 0);
    for (int j = 0; j < n; ++j) {
      boxes[size_t(j)] = SegmentBox(b[size_t(j)], b[size_t(j) + 1], pad);
      ForCells(boxes[size_t(j)], [&](size_t c) { ++m_start[c + 1]; });
    }
    for (size_t c = 1; c < m_start.size(); ++c)
      m_start[c] += m_start[c - 1];
    m_items.resize(m_start.back());
    std::vector<size_t> fill(m_start.begin(), m_start.end() - 1);
    for (int j = 0; j < n; ++j)
      ForCells(boxes[size_t(j)], [&](size_t c) { m_items[fill[c]++] = j; });
  }

  [[nodiscard]] const Box& Bounds() const { return m_bounds; }

  // Segment numbers whose cells the box touches, each once, ascending.
  void Candidates(const Box& box, std::vector<int>& out, std::vector<int>& stamp, int mark) const {
    out.clear();
    ForCells(box, [&](size_t c) {
      for (size_t k = m_start[c]; k < m_start[c + 1]; ++k) {
        const int j = m_items[k];
        if (stamp[size_t(j)] != mark) {
          stamp[size_t(j)] = mark;
          out.push_back(j);
        }
      }
    });
    std::sort(out.begin(), out.end());
  }

private:
  template <class F>
  void ForCells(const Box& box, F&& f) const {
    if (!IsFinite(box) || !BoxesMeet(box, m_bounds))
      return;
    const int cx0 = Column(box.x0);
    const int cx1 = Column(box.x1);
    const int cy0 = Row(box.y0);
    const int cy1 = Row(box.y1);
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx)
        f(size_t(cy) * size_t(m_nx) + size_t(cx));
  }
  [[nodiscard]] int Column(double x) const {
    return m_cellW > 0.0 ? std::clamp(int(std::floor((x - m_bounds.x0) / m_cellW)), 0, m_nx - 1) : 0;
  }
  [[nodiscard]] int Row(double y) const {
    return m_cellH > 0.0 ? std::clamp(int(std::floor((y - m_bounds.y0) / m_cellH)), 0, m_ny - 1) : 0;
  }

  Box m_bounds{};
  int m_nx = 1;
  int m_ny = 1;
  double m_cellW = 0.0;
  double m_cellH = 0.0;
  std::vector<size_t> m_start;
  std::vector<int> m_items;
};

}  // namespace

void ForEachPolylineCrossing(std::span<const CFPoint> a, std::span<const CFPoint> b,
                             const std::function<bool(const PolylineCrossing&)>& visit) {
  if (a.size() < 2 || b.size() < 2)
    return;
  const int na = int(a.size()) - 1;
  const int nb = int(b.size()) - 1;
  PolylineCrossing crossing;

  if (static_cast<long long>(na) * nb <= kGridThreshold) {
    for (int i = 0; i < na; ++i)
      for (int j = 0; j < nb; ++j)
        if (SegmentsCross(a[size_t(i)], a[size_t(i) + 1], b[size_t(j)], b[size_t(j) + 1], crossing)) {
          crossing.i = i;
          crossing.j = j;
          if (!visit(crossing))
            return;
        }
    return;
  }

  // Boxes are padded so that rounding in the crossing test can never lose a pair that the
  // full scan would report.
  double scale = 1.0;
  for (const auto points : {a, b})
    for (const CFPoint& p : points)
      if (std::isfinite(p.x) && std::isfinite(p.y))
        scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
  const double pad = 1e-9 * scale;

  const SegmentGrid grid(b, pad);
  std::vector<int> candidates;
  std::vector<int> stamp(size_t(nb), -1);
  for (int i = 0; i < na; ++i) {
    const Box box = SegmentBox(a[size_t(i)], a[size_t(i) + 1], pad);
    if (!IsFinite(box) || !BoxesMeet(box, grid.Bounds()))
      continue;
    grid.Candidates(box, candidates, stamp, i);
    for (const int j : candidates) {
      if (!BoxesMeet(box, SegmentBox(b[size_t(j)], b[size_t(j) + 1], pad)))
        continue;
      if (SegmentsCross(a[size_t(i)], a[size_t(i) + 1], b[size_t(j)], b[size_t(j) + 1], crossing)) {
        crossing.i = i;
        crossing.j = j;
        if (!visit(crossing))
          return;
      }
    }
  }
}
