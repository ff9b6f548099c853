// The auto-snap search grid: boxes of the filed entries, the uniform grid over
// them, and the query that answers the entries near a point.
#include "commands/snaps/SnapObjectIndex.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityTypeCodes.h"
#include "geometry/CFRect.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace {

// The cell is at least as large as this part of the entries, counted by
// their larger side; the larger rest is tested on every query.
constexpr double kTypicalSidePart = 0.95;
// Appended entries are tested one by one until there are this many (or an
// eighth of the grid's), then the grid is built again.
constexpr size_t kMostRecent = 1024;
// Other curves are measured along a finer polyline than their extents are
// taken from, and a turned ellipse's axis ends do not hold it; the box grows
// by this part of its size to hold what strays outside.
constexpr double kCurveSlack = 0.5;

struct Bounds {
  double minX = HUGE_VAL;
  double minY = HUGE_VAL;
  double maxX = -HUGE_VAL;
  double maxY = -HUGE_VAL;
  void Add(const CFPoint& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool IsFinite() const {
    return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
  }
};

// A box that holds every point the object's distance is measured to; false
// when the object gives none that can be trusted.
bool ObjectBounds(CDrawObject& object, Bounds& bounds) {
  // Lines and points are measured to their vertices, which bound them; a
  // bezier's control points hold its curve.
  const int count = object.GetVertexCount();
  for (int i = 0; i < count; ++i) {
    CFPoint v;
    object.GetVertex(v, i);
    bounds.Add(v);
  }
  const int type = object.GetTypeCode();
  if (type == EntityType::kLine || type == EntityType::kPoint || type == EntityType::kBezier)
    return bounds.IsFinite();
  // Circles and arcs: the whole circle. Their extents come from chords, or
  // from the vertices alone in a print preview.
  if (type == EntityType::kCircle || type == EntityType::kArc) {
    CFPoint centre;
    CFPoint onCurve;
    if (type == EntityType::kCircle)
      object.GetVertex(centre, 0);
    else
      object.GetCenter(centre);
    object.GetVertex(onCurve, type == EntityType::kCircle ? 1 : 0);
    const double r = PointDistance(centre, onCurve);
    if (std::isfinite(r)) {
      bounds.Add(CFPoint(centre.x - r, centre.y - r));
      bounds.Add(CFPoint(centre.x + r, centre.y + r));
    }
    return bounds.IsFinite();
  }
  CFRect r;
  object.GetExtents(r);
  if (r.hasPoints || !r.IsEmpty()) {
    bounds.Add(CFPoint(std::min(r.left, r.right), std::min(r.bottom, r.top)));
    bounds.Add(CFPoint(std::max(r.left, r.right), std::max(r.bottom, r.top)));
  }
  const double slack = kCurveSlack * std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
  bounds.minX -= slack;
  bounds.minY -= slack;
  bounds.maxX += slack;
  bounds.maxY += slack;
  return bounds.IsFinite();
}

}  // namespace

void SnapObjectIndex::Clear() {
  m_seen = 0;
  m_boxes.clear();
  m_large.clear();
  m_recent.clear();
  m_unbounded.clear();
  m_columns = m_rows = 0;
  m_cellStart.clear();
}

void SnapObjectIndex::FileBoxes(const CDrawObjectPtrArray& list, qsizetype from, const Filter& filter,
                                std::vector<Box>& boxes) {
  boxes.reserve(boxes.size() + size_t(std::max<qsizetype>(list.GetSize() - from, 0)));
  for (qsizetype i = from; i < list.GetSize(); ++i) {
    CDrawObject* object = list[i];
    if (object == nullptr || (filter && !filter(*object)))
      continue;
    Bounds bounds;
    bool bounded = false;
    try {
      bounded = ObjectBounds(*object, bounds);
    } catch (const std::exception&) {
      // An object that cannot say where it lies is tested on every query.
    }
    if (bounded)
      boxes.push_back(Box{bounds.minX, bounds.minY, bounds.maxX, bounds.maxY, i});
    else
      m_unbounded.push_back(i);
  }
  m_seen = list.GetSize();
}

void SnapObjectIndex::Build(const CDrawObjectPtrArray& list, const Filter& filter) {
  Clear();
  FileBoxes(list, 0, filter, m_boxes);
  BuildGrid();
}

void SnapObjectIndex::Append(const CDrawObjectPtrArray& list, const Filter& filter) {
  if (list.GetSize() <= m_seen)
    return;
  FileBoxes(list, m_seen, filter, m_recent);
  if (m_recent.size() > std::max(kMostRecent, m_boxes.size() / 8))
    BuildGrid();
}

int SnapObjectIndex::CellX(double x) const {
  const double c = std::floor((x - m_originX) / m_cellSize);
  return int(std::clamp(c, 0.0, double(m_columns - 1)));
}

int SnapObjectIndex::CellY(double y) const {
  const double c = std::floor((y - m_originY) / m_cellSize);
  return int(std::clamp(c, 0.0, double(m_rows - 1)));
}

void SnapObjectIndex::BuildGrid() {
  m_boxes.insert(m_boxes.end(), m_large.begin(), m_large.end());
  m_boxes.insert(m_boxes.end(), m_recent.begin(), m_recent.end());
  m_large.clear();
  m_recent.clear();
  m_cellStart.clear();
  m_columns = m_rows = 0;
  if (m_boxes.empty())
    return;

  Bounds corners;
  Bounds all;
  std::vector<double> sides;
  sides.reserve(m_boxes.size());
  for (const Box& b : m_boxes) {
    corners.Add(CFPoint(b.minX, b.minY));
    all.Add(CFPoint(b.minX, b.minY));
    all.Add(CFPoint(b.maxX, b.maxY));
    sides.push_back(std::max(b.maxX - b.minX, b.maxY - b.minY));
  }
  const double n = double(m_boxes.size());
  // About one entry a cell, but no smaller than nearly every entry, which
  // would otherwise be tested on every query.
  const auto typical = sides.begin() + std::ptrdiff_t(double(sides.size() - 1) * kTypicalSidePart);
  std::nth_element(sides.begin(), typical, sides.end());
  double cell = std::max(std::sqrt((all.maxX - all.minX) * (all.maxY - all.minY) / n), *typical);
  if (!(cell > 0.0) || !std::isfinite(cell))
    cell = std::max(all.maxX - all.minX, all.maxY - all.minY) / n;
  if (!(cell > 0.0) || !std::isfinite(cell))
    cell = 1.0;
  const double width = corners.maxX - corners.minX;
  const double height = corners.maxY - corners.minY;
  if (!std::isfinite(width) || !std::isfinite(height)) {
    // Coordinates at the ends of the number range: no grid, every box tested.
    m_large = std::move(m_boxes);
    m_boxes.clear();
    return;
  }
  double columns = std::floor(width / cell) + 1.0;
  double rows = std::floor(height / cell) + 1.0;
  while (columns * rows > 2.0 * n + 16.0) {
    cell *= 1.5;
    columns = std::floor(width / cell) + 1.0;
    rows = std::floor(height / cell) + 1.0;
  }
  m_originX = corners.minX;
  m_originY = corners.minY;
  m_cellSize = cell;
  m_columns = int(columns);
  m_rows = int(rows);

  // A counting sort of the boxes by the cell of their lower left corner.
  constexpr quint32 kLarge = ~quint32(0);
  std::vector<quint32> cellOf(m_boxes.size());
  m_cellStart.assign(size_t(m_columns) * size_t(m_rows) + 1, 0);
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    const Box& b = m_boxes[i];
    if (b.maxX - b.minX > cell || b.maxY - b.minY > cell) {
      m_large.push_back(b);
      cellOf[i] = kLarge;
      continue;
    }
    cellOf[i] = quint32(size_t(CellY(b.minY)) * size_t(m_columns) + size_t(CellX(b.minX)));
    ++m_cellStart[cellOf[i] + 1];
  }
  for (size_t c = 1; c < m_cellStart.size(); ++c)
    m_cellStart[c] += m_cellStart[c - 1];
  std::vector<quint32> order(m_cellStart.back());
  std::vector<quint32> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t i = 0; i < m_boxes.size(); ++i)
    if (cellOf[i] != kLarge)
      order[fill[cellOf[i]]++] = quint32(i);
  // The other buffer keeps its memory from build to build.
  m_spare.clear();
  m_spare.reserve(order.size());
  for (const quint32 i : order)
    m_spare.push_back(m_boxes[i]);
  std::swap(m_boxes, m_spare);
}

SnapObjectIndex::Near SnapObjectIndex::Box::Answer(const CFPoint& p) const {
  const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
  const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
  // A hair under the distance to the box, so that rounding never lifts it
  // above the distance to the entry's nearest point.
  return Near{index, std::hypot(dx, dy) * (1.0 - 1e-9)};
}

void SnapObjectIndex::Query(const CFPoint& p, double reach, std::vector<Near>& out) const {
  out.clear();
  for (const qsizetype i : m_unbounded)
    out.push_back(Near{i, 0.0});
  for (const std::vector<Box>* boxes : {&m_large, &m_recent})
    for (const Box& b : *boxes)
      if (b.Reaches(p, reach))
        out.push_back(b.Answer(p));
  if (m_columns > 0 && reach >= 0.0) {
    // A box filed up to a cell to the left or below can still reach the point.
    const int cx0 = CellX(p.x - reach - m_cellSize);
    const int cx1 = CellX(p.x + reach);
    const int cy0 = CellY(p.y - reach - m_cellSize);
    const int cy1 = CellY(p.y + reach);
    for (int y = cy0; y <= cy1; ++y) {
      const size_t row = size_t(y) * size_t(m_columns);
      for (quint32 e = m_cellStart[row + size_t(cx0)]; e < m_cellStart[row + size_t(cx1) + 1]; ++e) {
        const Box& b = m_boxes[e];
        if (b.Reaches(p, reach))
          out.push_back(b.Answer(p));
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const Near& a, const Near& b) { return a.index > b.index; });
}
