// The auto-snap search grid: boxes of the filed entries, the uniform grid over
// them, and the query that answers the entries near a point.
#include "commands/SnapObjectIndex.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "util/EntityTypeCodes.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <bit>
#include <cfloat>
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
// The typical side is taken from about this many boxes.
constexpr size_t kSideSamples = 4096;
// Entries a grid cell holds on average.
constexpr double kEntriesPerCell = 2.0;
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
  void Add(const Bounds& other) {
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
  }
  bool IsFinite() const {
    return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
  }
};

// Kinds whose box comes from their vertices alone, which only reads them.
bool IsVertexBounded(int type) {
  return type == EntityType::kLine || type == EntityType::kPoint || type == EntityType::kBezier ||
         type == EntityType::kCircle;
}

// A box that holds every point the object's distance is measured to; false
// when the object gives none that can be trusted.
bool ObjectBounds(CDrawObject& object, Bounds& bounds) {
  // Lines and points are measured to their vertices, which bound them; a
  // bezier's control points hold its curve.
  // As Vertex reads them, without asking for the count once a vertex.
  const int count = object.GetVertexCount();
  const auto& vertices = object.Vertices();
  for (int i = 0; i < count; ++i)
    bounds.Add(size_t(i) < vertices.size() ? vertices[size_t(i)] : CFPoint());
  const int type = object.GetTypeCode();
  if (type == EntityType::kLine || type == EntityType::kPoint || type == EntityType::kBezier)
    return bounds.IsFinite();
  // Circles and arcs: the whole circle. Their extents come from chords, or
  // from the vertices alone in a print preview.
  if (type == EntityType::kCircle || type == EntityType::kArc) {
    CFPoint centre;
    CFPoint onCurve;
    if (type == EntityType::kCircle)
      centre = object.Vertex(0);
    else
      object.GetCenter(centre);
    onCurve = object.Vertex(type == EntityType::kCircle ? 1 : 0);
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

// A float no greater (Down) or no less (Up) than the coordinate.
float Down(double v) {
  const float f = float(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
  return double(f) > v ? std::nextafter(f, -HUGE_VALF) : f;
}
float Up(double v) {
  const float f = float(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
  return double(f) < v ? std::nextafter(f, HUGE_VALF) : f;
}

// The box of one entry; false when the object cannot say where it lies.
bool EntryBox(CDrawObject& object, Bounds& bounds) {
  try {
    return ObjectBounds(object, bounds);
  } catch (const std::exception&) {
    // An object that cannot say where it lies is tested on every query.
    return false;
  }
}

}  // namespace

void SnapObjectIndex::Clear() {
  m_seen = 0;
  m_boxes.clear();
  m_cellStart.clear();
  m_cellEntries.clear();
  m_cellAnswers.clear();
  m_large.clear();
  m_largeBoxes.clear();
  m_recent.clear();
  m_recentAt.clear();
  m_unbounded.clear();
  m_removed = 0;
  m_columns = m_rows = 0;
}

void SnapObjectIndex::File(const CDrawObjectPtrArray& list, qsizetype index, const Filter& filter,
                           bool recent) {
  CDrawObject* object = list[index];
  if (object == nullptr)
    return;
  const bool answered = !filter || filter(*object);
  Bounds bounds;
  if (!EntryBox(*object, bounds)) {
    m_unbounded.push_back(Unbounded{index, answered});
    return;
  }
  if (recent) {
    m_recentAt[object] = m_recent.size();
    m_recent.push_back(quint32(m_boxes.size()));
  }
  m_boxes.push_back(
      Box{Down(bounds.minX), Down(bounds.minY), Up(bounds.maxX), Up(bounds.maxY), qint32(index), answered});
}

void SnapObjectIndex::Build(const CDrawObjectPtrArray& list, const Filter& filter) {
  BeginBuild(list);
  BoxPiece(list, filter, list.GetSize());
  FinishBuild();
}

void SnapObjectIndex::BeginBuild(const CDrawObjectPtrArray& list) {
  Clear();
  const qsizetype count = list.GetSize();
  // Room for the entries that come before the next grid build; box k is
  // the entry at k until the dead ones are dropped.
  m_boxes.reserve(size_t(count) + std::max(kMostRecent, size_t(count) / 8) + 1);
  m_boxes.resize(size_t(count));
}

bool SnapObjectIndex::BoxPiece(const CDrawObjectPtrArray& list, const Filter& filter, qsizetype most) {
  const size_t first = size_t(m_seen);
  const size_t last = std::min(m_boxes.size(), first + size_t(std::max<qsizetype>(most, 0)));
  // The first build over a large drawing is what a user waits for: lines,
  // points, curves and circles, bounded by their vertices alone, are boxed
  // on several threads; the other kinds after them, here.
  const qsizetype parts = PartsForCount(last - first);
  std::vector<PartFound> found(static_cast<size_t>(parts));
  ForEachPart(last - first, parts, [&](qsizetype part, size_t from, size_t to) {
    // Everything the loop touches is read into locals first and its
    // findings kept here until the end: the captures lie beside the first
    // thread's stack, and touching them per entry would stall the others.
    Box* const boxes = m_boxes.data();
    CDrawObject* const* const objects = list.Objects().data();
    const Filter own = filter;
    const size_t begin = first + from;
    const size_t end = first + to;
    PartFound mine;
    for (size_t i = begin; i < end; ++i) {
      Box& b = boxes[i];
      b.index = -1;
      CDrawObject* object = objects[i];
      if (object == nullptr) {
        ++mine.unboxed;
        continue;
      }
      if (!IsVertexBounded(object->GetTypeCode())) {
        mine.later.push_back(qsizetype(i));
        continue;
      }
      const bool answered = !own || own(*object);
      Bounds bounds;
      if (EntryBox(*object, bounds)) {
        b = Box{Down(bounds.minX), Down(bounds.minY), Up(bounds.maxX), Up(bounds.maxY), qint32(i), answered};
      } else {
        mine.unbounded.push_back(Unbounded{qsizetype(i), answered});
        ++mine.unboxed;
      }
    }
    found[size_t(part)] = std::move(mine);
  });
  for (const PartFound& part : found) {
    m_removed += part.unboxed;
    m_unbounded.insert(m_unbounded.end(), part.unbounded.begin(), part.unbounded.end());
    for (const qsizetype i : part.later) {
      CDrawObject* object = list[i];
      const bool answered = !filter || filter(*object);
      Bounds bounds;
      if (EntryBox(*object, bounds)) {
        m_boxes[size_t(i)] =
            Box{Down(bounds.minX), Down(bounds.minY), Up(bounds.maxX), Up(bounds.maxY), qint32(i), answered};
      } else {
        m_unbounded.push_back(Unbounded{i, answered});
        ++m_removed;
      }
    }
  }
  m_seen = qsizetype(last);
  return last == m_boxes.size();
}

void SnapObjectIndex::FinishBuild() {
  BuildGrid();
}

bool SnapObjectIndex::ReGridDue() const {
  const size_t live = m_boxes.size() - m_removed;
  return m_recent.size() > std::max(kMostRecent, live / 8) || m_removed > std::max(kMostRecent, live / 4);
}

void SnapObjectIndex::Append(const CDrawObjectPtrArray& list, const Filter& filter) {
  if (list.GetSize() <= m_seen)
    return;
  for (qsizetype i = m_seen; i < list.GetSize(); ++i)
    File(list, i, filter, true);
  m_seen = list.GetSize();
  if (ReGridDue())
    BuildGrid();
}

void SnapObjectIndex::Insert(const CDrawObjectPtrArray& list, qsizetype index, const Filter& filter) {
  if (index < 0 || index >= list.GetSize())
    return;
  File(list, index, filter, true);
  m_seen = std::max(m_seen, index + 1);
  if (ReGridDue())
    BuildGrid();
}

qsizetype SnapObjectIndex::Remove(const CDrawObjectPtrArray& list, const CDrawObject* object) {
  if (object == nullptr)
    return -1;
  const auto holds = [&](qsizetype i) { return i >= 0 && i < list.GetSize() && list[i] == object; };
  // Takes the box at k out; answers its entry's position.
  const auto take = [&](quint32 k) {
    const qsizetype index = m_boxes[k].index;
    m_boxes[k].index = -1;
    ++m_removed;
    return index;
  };
  if (const auto it = m_recentAt.find(object); it != m_recentAt.end()) {
    const size_t at = it->second;
    const qsizetype index = take(m_recent[at]);
    m_recentAt.erase(it);
    if (at + 1 != m_recent.size()) {
      m_recent[at] = m_recent.back();
      m_recentAt[list[m_boxes[m_recent[at]].index]] = at;
    }
    m_recent.pop_back();
    return index;
  }
  Bounds bounds;
  if (!EntryBox(*const_cast<CDrawObject*>(object), bounds)) {
    for (size_t k = 0; k < m_unbounded.size(); ++k) {
      if (holds(m_unbounded[k].index)) {
        const qsizetype index = m_unbounded[k].index;
        m_unbounded[k] = m_unbounded.back();
        m_unbounded.pop_back();
        return index;
      }
    }
    return -1;
  }
  const Box box{Down(bounds.minX), Down(bounds.minY), Up(bounds.maxX), Up(bounds.maxY), 0, true};
  const auto same = [&](quint32 k) {
    const Box& b = m_boxes[k];
    return b.index >= 0 && b.minX == box.minX && b.minY == box.minY && b.maxX == box.maxX &&
           b.maxY == box.maxY && holds(b.index);
  };
  qsizetype index = -1;
  if (m_columns > 0 && FitsCell(box)) {
    const size_t cell = CellOf(box);
    for (quint32 e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
      if (m_cellEntries[e].minX == box.minX && same(m_cellEntries[e].box)) {
        index = take(m_cellEntries[e].box);
        m_cellAnswers[e] = -1;
        break;
      }
    }
  } else {
    // Taken ones stay in place, marked, until the next grid build.
    const auto [from, to] = std::equal_range(m_large.begin(), m_large.end(), CellEntry{0, box.minX}, ByLeft{});
    for (auto e = from; e != to; ++e) {
      if (same(e->box)) {
        index = take(e->box);
        m_largeBoxes[size_t(e - m_large.begin())].index = -1;
        break;
      }
    }
  }
  if (index >= 0 && ReGridDue())
    BuildGrid();
  return index;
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
  if (m_removed > 0)
    std::erase_if(m_boxes, [](const Box& b) { return b.index < 0; });
  m_removed = 0;
  m_cellStart.clear();
  m_cellEntries.clear();
  m_cellAnswers.clear();
  m_large.clear();
  m_largeBoxes.clear();
  m_recent.clear();
  m_recentAt.clear();
  m_columns = m_rows = 0;
  if (m_boxes.empty())
    return;

  const size_t count = m_boxes.size();
  const qsizetype parts = PartsForCount(count);
  std::vector<Bounds> cornersOf(static_cast<size_t>(parts));
  std::vector<Bounds> allOf(static_cast<size_t>(parts));
  ForEachPart(count, parts, [&](qsizetype part, size_t from, size_t to) {
    const Box* const boxes = m_boxes.data();
    Bounds corners;
    Bounds all;
    for (size_t k = from; k < to; ++k) {
      const Box& b = boxes[k];
      corners.Add(CFPoint(b.minX, b.minY));
      all.Add(CFPoint(b.maxX, b.maxY));
    }
    cornersOf[size_t(part)] = corners;
    allOf[size_t(part)] = all;
  });
  Bounds corners;
  Bounds all;
  for (qsizetype part = 0; part < parts; ++part) {
    corners.Add(cornersOf[size_t(part)]);
    all.Add(allOf[size_t(part)]);
  }
  all.Add(CFPoint(corners.minX, corners.minY));
  const double n = double(count);
  // A few entries a cell, but no smaller than nearly every entry, which
  // would otherwise be tested on every query; the sides are sampled.
  std::vector<double> sides;
  const size_t step = std::max<size_t>(1, count / kSideSamples);
  sides.reserve(count / step + 1);
  for (size_t i = 0; i < count; i += step) {
    const Box& b = m_boxes[i];
    sides.push_back(std::max(double(b.maxX) - b.minX, double(b.maxY) - b.minY));
  }
  const auto typical = sides.begin() + std::ptrdiff_t(double(sides.size() - 1) * kTypicalSidePart);
  std::nth_element(sides.begin(), typical, sides.end());
  double cell =
      std::max(std::sqrt((all.maxX - all.minX) * (all.maxY - all.minY) * kEntriesPerCell / n), *typical);
  if (!(cell > 0.0) || !std::isfinite(cell))
    cell = std::max(all.maxX - all.minX, all.maxY - all.minY) / n;
  if (!(cell > 0.0) || !std::isfinite(cell))
    cell = 1.0;
  const double width = corners.maxX - corners.minX;
  const double height = corners.maxY - corners.minY;
  if (!std::isfinite(width) || !std::isfinite(height)) {
    // Coordinates at the ends of the number range: no grid, every box tested.
    for (size_t k = 0; k < count; ++k)
      m_large.push_back(CellEntry{quint32(k), m_boxes[k].minX});
    SortLarge();
    return;
  }
  double columns = std::floor(width / cell) + 1.0;
  double rows = std::floor(height / cell) + 1.0;
  while (columns * rows > 2.0 * n / kEntriesPerCell + 16.0) {
    cell *= 1.5;
    columns = std::floor(width / cell) + 1.0;
    rows = std::floor(height / cell) + 1.0;
  }
  m_originX = corners.minX;
  m_originY = corners.minY;
  m_cellSize = cell;
  m_columns = int(columns);
  m_rows = int(rows);

  // A counting sort of the box positions by the cell of their lower left
  // corner, in the order of the boxes; the boxes themselves stay where they
  // are. Each box's cell is found on several threads.
  constexpr quint32 kLarge = UINT32_MAX;
  std::vector<quint32, UnsetAllocator<quint32>> cellOf(count);
  std::vector<std::vector<CellEntry>> largeOf(static_cast<size_t>(parts));
  ForEachPart(count, parts, [&](qsizetype part, size_t from, size_t to) {
    const Box* const boxes = m_boxes.data();
    quint32* const cells = cellOf.data();
    std::vector<CellEntry> large;
    for (size_t k = from; k < to; ++k) {
      const Box& b = boxes[k];
      if (FitsCell(b)) {
        cells[k] = quint32(CellOf(b));
      } else {
        cells[k] = kLarge;
        large.push_back(CellEntry{quint32(k), b.minX});
      }
    }
    largeOf[size_t(part)] = std::move(large);
  });
  for (const std::vector<CellEntry>& large : largeOf)
    m_large.insert(m_large.end(), large.begin(), large.end());
  SortLarge();
  const size_t cells = size_t(m_columns) * size_t(m_rows);
  m_cellStart.assign(cells + 1, 0);
  // One thread: the cells' counters stay in cache, and threads would each
  // have to read every box's cell.
  for (size_t k = 0; k < count; ++k)
    if (const quint32 c = cellOf[k]; c != kLarge)
      ++m_cellStart[size_t(c) + 1];
  for (size_t c = 1; c <= cells; ++c)
    m_cellStart[c] += m_cellStart[c - 1];
  m_cellEntries.resize(m_cellStart.back());
  m_cellAnswers.resize(m_cellStart.back());
  // Each cell's start counts up as it fills, then each takes its
  // predecessor's end back.
  for (size_t k = 0; k < count; ++k) {
    if (const quint32 c = cellOf[k]; c != kLarge) {
      const Box& b = m_boxes[k];
      m_cellAnswers[m_cellStart[c]] = b.answered ? b.index : -1;
      m_cellEntries[m_cellStart[c]++] = CellEntry{quint32(k), b.minX};
    }
  }
  std::move_backward(m_cellStart.begin(), m_cellStart.end() - 1, m_cellStart.end());
  m_cellStart[0] = 0;
}

void SnapObjectIndex::SortLarge() {
  std::sort(m_large.begin(), m_large.end(), ByLeft{});
  m_largeBoxes.resize(m_large.size());
  for (size_t i = 0; i < m_large.size(); ++i)
    m_largeBoxes[i] = m_boxes[m_large[i].box];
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
  for (const Unbounded& u : m_unbounded)
    if (u.answered)
      out.push_back(Near{u.index, 0.0});
  const auto test = [&](quint32 k) {
    const Box& b = m_boxes[k];
    if (b.index >= 0 && b.answered && b.Reaches(p, reach))
      out.push_back(b.Answer(p));
  };
  // Sorted by their left sides: past the first that starts beyond reach, none reaches.
  for (const CellEntry& e : m_large) {
    if (!(p.x >= e.minX - reach))
      break;
    test(e.box);
  }
  for (const quint32 k : m_recent)
    test(k);
  if (m_columns > 0 && reach >= 0.0) {
    // A box filed up to a cell to the left or below can still reach the point.
    const int cx0 = CellX(p.x - reach - m_cellSize);
    const int cx1 = CellX(p.x + reach);
    const int cy0 = CellY(p.y - reach - m_cellSize);
    const int cy1 = CellY(p.y + reach);
    for (int y = cy0; y <= cy1; ++y) {
      const size_t row = size_t(y) * size_t(m_columns);
      for (quint32 e = m_cellStart[row + size_t(cx0)]; e < m_cellStart[row + size_t(cx1) + 1]; ++e)
        if (p.x >= m_cellEntries[e].minX - reach)
          test(m_cellEntries[e].box);
    }
  }
  std::sort(out.begin(), out.end(), [](const Near& a, const Near& b) { return a.index > b.index; });
}

void SnapObjectIndex::QueryRect(const CFRect& rect, std::vector<qsizetype>& out) const {
  out.clear();
  // One bit per list position; reading the words in order gives the
  // positions ascending.
  std::vector<quint64> marks((size_t(m_seen) + 63) / 64, 0);
  const auto mark = [&](qsizetype index) {
    if (index >= 0 && index < m_seen)
      marks[size_t(index) >> 6] |= quint64(1) << (size_t(index) & 63);
  };
  for (const Unbounded& u : m_unbounded)
    if (u.answered)
      mark(u.index);
  const auto test = [&](quint32 k) {
    const Box& b = m_boxes[k];
    if (b.index >= 0 && b.answered && b.minX <= rect.right && b.maxX >= rect.left && b.minY <= rect.top &&
        b.maxY >= rect.bottom)
      mark(b.index);
  };
  // Sorted by their left sides: past the first that starts right of the rectangle, none meets it.
  for (const Box& b : m_largeBoxes) {
    if (!(b.minX <= rect.right))
      break;
    if (b.index >= 0 && b.answered && b.maxX >= rect.left && b.minY <= rect.top && b.maxY >= rect.bottom)
      mark(b.index);
  }
  for (const quint32 k : m_recent)
    test(k);
  if (m_columns > 0 && rect.left <= rect.right && rect.bottom <= rect.top) {
    // A box filed in a cell starts there and is no larger than a cell, so
    // one that meets the rectangle starts at most a cell left of or below it.
    const int cx0 = CellX(rect.left - m_cellSize);
    const int cx1 = CellX(rect.right);
    const int cy0 = CellY(rect.bottom - m_cellSize);
    const int cy1 = CellY(rect.top);
    // Cells strictly between those of the rectangle's sides: a box filed
    // there has its lower left corner inside the rectangle (cells grow
    // with the coordinate), so it meets it without a test.
    const int inX0 = CellX(rect.left) + 1;
    const int inX1 = cx1 - 1;
    const int inY0 = CellY(rect.bottom) + 1;
    const int inY1 = cy1 - 1;
    for (int y = cy0; y <= cy1; ++y) {
      const size_t row = size_t(y) * size_t(m_columns);
      const auto scan = [&](int from, int to) {
        for (quint32 e = m_cellStart[row + size_t(from)]; e < m_cellStart[row + size_t(to) + 1]; ++e)
          if (m_cellEntries[e].minX <= rect.right)
            test(m_cellEntries[e].box);
      };
      if (y < inY0 || y > inY1 || inX0 > inX1) {
        scan(cx0, cx1);
        continue;
      }
      scan(cx0, inX0 - 1);
      for (quint32 e = m_cellStart[row + size_t(inX0)]; e < m_cellStart[row + size_t(inX1) + 1]; ++e)
        if (const qint32 index = m_cellAnswers[e]; index >= 0)
          mark(index);
      scan(inX1 + 1, cx1);
    }
  }
  size_t count = 0;
  for (const quint64 word : marks)
    count += size_t(std::popcount(word));
  out.reserve(count);
  for (size_t w = 0; w < marks.size(); ++w) {
    for (quint64 word = marks[w]; word != 0; word &= word - 1)
      out.push_back(qsizetype(w * 64 + size_t(std::countr_zero(word))));
  }
}
