// The closed-boundary finder's object graph: duplicates, overlap queries, the flood
// that splits crossing objects, and the end-to-end adjacency of pieces.
#include "objectgeometry/BoundaryGraph.h"

#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/ObjectArrays.h"
#include "objectgeometry/ObjectIntersections.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace {

// Grid-indexed extents keep the costly pair tests to objects whose boxes meet, and duplicate
// removal, adjacency and the flood all query that index. A graph takes over a working copy, drops
// coincident objects and gives each survivor a node at the same position as its box in the index.
// A flood walks from node to node, recording cut parameters while the geometry stays whole;
// splitting comes afterwards, and pieces are handed out as clones. Escape sets a cancel flag that
// later steps check before doing more work. The plain break drives this graph over a whole list,
// while the cookie break intersects objects with their cutters directly.
constexpr int kGraphEscapeKey = 27;
// Duplicates are objects whose vertices agree this closely.
constexpr double kDuplicateTolerance = 0.000001;
// The island window is grown by half this fraction of its size on each side.
constexpr double kWindowGrowth = 0.05;
// The break drops pieces no longer than this, and cut parameters this close count once.
constexpr double kShortestBreakPiece = 0.0001;
constexpr double kSameCutParameter = 0.00001;

// The flag is sticky: once cancel is nonzero the key is not polled again, so each later loop
// sharing the flag stops at its first check.
bool GraphEscapePressed(int& cancel) {
  if (cancel == 0 && CheckKeyPressed(kGraphEscapeKey))
    cancel = 1;
  return cancel != 0;
}

bool EndsNear(CFPoint a, CFPoint b, double tol) {
  return PointDistance(a, b) < tol;
}

// ObjectsCoincide takes non-const pointers, hence the casts. Callers here pass const objects and
// rely on the comparison leaving them unchanged.
bool PiecesCoincide(const CDrawObject& a, const CDrawObject& b, double tol) {
  return ObjectsCoincide(const_cast<CDrawObject*>(&a), const_cast<CDrawObject*>(&b), tol);
}

}  // namespace

// Normalizing first makes left <= right and bottom <= top, which the grid and its overlap test
// assume. The growth lets near neighbours count as overlapping: a 10 by 4 box gains 0.1 at left
// and right and 0.04 at top and bottom.
CFRect GrownExtents(const CDrawObject& object, double fraction) {
  CFRect r = object.Extents();
  r.NormalizeRect();
  r.InflateByFractionMin(fraction);
  return r;
}

// --- Overlap queries

namespace {

// Cells a box may cover before it is tested apart, and the grid's size limit.
constexpr long long kExtentIndexCellsPerBox = 64;
constexpr long long kExtentIndexMaxCells = 1 << 22;

bool ExtentBoxIsFinite(const CFRect& b) {
  return std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.top) && std::isfinite(b.bottom);
}

}  // namespace

// Replaces whatever an earlier call built. Box numbers are positions in the given vector, so
// callers must keep their own objects in the same order.
void ExtentIndex::Build(std::vector<CFRect> boxes) {
  m_boxes = std::move(boxes);
  m_cellStart.clear();
  m_cellBoxes.clear();
  m_large.clear();
  m_columns = m_rows = 0;
  const size_t n = m_boxes.size();
  CFRect all;
  bool any = false;
  std::vector<double> sizes;
  sizes.reserve(n);
  for (const CFRect& b : m_boxes) {
    // An infinite or NaN bound would spoil the common extents and the median, so such boxes take
    // no part in sizing the grid.
    if (!ExtentBoxIsFinite(b))
      continue;
    if (!any) {
      all = b;
      any = true;
    }
    all.left = std::min(all.left, b.left);
    all.right = std::max(all.right, b.right);
    all.bottom = std::min(all.bottom, b.bottom);
    all.top = std::max(all.top, b.top);
    sizes.push_back(std::max(b.right - b.left, b.top - b.bottom));
  }
  // With no finite box there is no grid: the column count stays 0 and queries go through the large
  // list alone.
  if (!any) {
    for (size_t i = 0; i < n; ++i)
      m_large.push_back(int(i));
    return;
  }
  // Cells about as large as the median box, and no more cells than the limit.
  const double spanX = std::max(all.right - all.left, 1e-9);
  const double spanY = std::max(all.top - all.bottom, 1e-9);
  std::ranges::nth_element(sizes, sizes.begin() + std::ptrdiff_t(sizes.size() / 2));
  m_cell = std::max({sizes[sizes.size() / 2], spanX * 1e-6, spanY * 1e-6, 1e-9});
  const long long limit = std::min<long long>(kExtentIndexMaxCells, 4 * (long long)(n) + 16);
  // Doubling the cell cuts the count to about a quarter each time. For 100 boxes the limit is 416;
  // a 1000 by 1000 span with a median size of 10 goes from 100 x 100 cells through 50 x 50 and 25
  // x 25 to 13 x 13 at cell size 80.
  while (double(std::ceil(spanX / m_cell)) * double(std::ceil(spanY / m_cell)) > double(limit))
    m_cell *= 2.0;
  // The extra column and row hold edges lying exactly on the far border: with span 10 and cell 5,
  // the value 10 falls in cell 2, which needs a third column.
  m_columns = int(std::ceil(spanX / m_cell)) + 1;
  m_rows = int(std::ceil(spanY / m_cell)) + 1;
  m_originX = all.left;
  m_originY = all.bottom;

  // Two passes: count the boxes of every cell, then place them.
  std::vector<int> counts(size_t(m_columns) * size_t(m_rows) + 1, 0);
  std::vector<char> large(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const CFRect& b = m_boxes[i];
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (ExtentBoxIsFinite(b))
      CellRange(b, x0, y0, x1, y1);
    // The finite test comes first because the cell range is left at zero for other boxes. A box
    // over 8 x 8 cells is still entered in the grid; one over 9 x 8 goes to the large list instead
    // of being copied into 72 cells.
    if (!ExtentBoxIsFinite(b) ||
        (long long)(x1 - x0 + 1) * (long long)(y1 - y0 + 1) > kExtentIndexCellsPerBox) {
      large[i] = 1;
      m_large.push_back(int(i));
      continue;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        ++counts[size_t(y) * size_t(m_columns) + size_t(x)];
  }
  // Running totals turn counts into start offsets: counts 2, 0, 3 give starts 0, 2, 2 and a
  // closing 5. The closing entry lets the last cell read its end from c + 1 like the others.
  m_cellStart.assign(counts.size(), 0);
  int total = 0;
  for (size_t c = 0; c + 1 < counts.size(); ++c) {
    m_cellStart[c] = total;
    total += counts[c];
  }
  m_cellStart.back() = total;
  m_cellBoxes.resize(size_t(total));
  // A write cursor per cell, advanced as boxes are placed, so m_cellStart itself stays intact for
  // queries. This pass must skip the same boxes and use the same ranges as the count, or cells
  // would overrun each other.
  std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    if (large[i])
      continue;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    CellRange(m_boxes[i], x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        m_cellBoxes[size_t(fill[size_t(y) * size_t(m_columns) + size_t(x)]++)] = int(i);
  }
}

// Clamping happens on the double, before the conversion to int, so a far-away coordinate cannot
// overflow. With origin 0, cell 5 and 3 columns, -7 maps to column 0 and 40 to column 2. The
// mapping never reverses order, so two overlapping gridded boxes share at least one cell.
void ExtentIndex::CellRange(const CFRect& r, int& x0, int& y0, int& x1, int& y1) const {
  const auto cell = [this](double v, double origin, int count) {
    const double k = std::floor((v - origin) / m_cell);
    return int(std::clamp(k, 0.0, double(count - 1)));
  };
  x0 = cell(r.left, m_originX, m_columns);
  x1 = cell(r.right, m_originX, m_columns);
  y0 = cell(r.bottom, m_originY, m_rows);
  y1 = cell(r.top, m_originY, m_rows);
}

void ExtentIndex::Candidates(const CFRect& r, std::vector<int>& out) const {
  out.clear();
  const auto meets = [&r](const CFRect& b) {
    return b.left <= r.right && b.right >= r.left && b.bottom <= r.top && b.top >= r.bottom;
  };
  // A rectangle with a non-finite bound has no usable cell range, so it is compared with each box
  // in turn, which already yields ascending order without repeats.
  if (!ExtentBoxIsFinite(r)) {
    for (size_t j = 0; j < m_boxes.size(); ++j) {
      if (meets(m_boxes[j]))
        out.push_back(int(j));
    }
    return;
  }
  if (m_columns > 0) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    CellRange(r, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const size_t c = size_t(y) * size_t(m_columns) + size_t(x);
        for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k) {
          const int j = m_cellBoxes[size_t(k)];
          if (meets(m_boxes[size_t(j)]))
            out.push_back(j);
        }
      }
    }
  }
  for (int j : m_large) {
    if (meets(m_boxes[size_t(j)]))
      out.push_back(j);
  }
  // A box over several cells is found once per cell.
  std::ranges::sort(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// The box meets itself, so its own number is taken out here; callers can then compare i with each
// candidate without a self test.
void ExtentIndex::Candidates(int i, std::vector<int>& out) const {
  Candidates(m_boxes[size_t(i)], out);
  std::erase(out, i);
}

// --- Duplicates and touch tests

void RemoveDuplicateObjects(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& unique,
                            CDrawObjectPtrArray& duplicates, int& cancel) {
  unique.RemoveAll();
  duplicates.RemoveAll();
  const int n = int(objects.GetSize());
  std::vector<CFRect> boxes;
  boxes.reserve(size_t(n));
  for (CDrawObject* object : objects)
    boxes.push_back(GrownExtents(*object));
  ExtentIndex index;
  index.Build(std::move(boxes));
  std::vector<char> duplicate(size_t(n), 0);
  std::vector<int> candidates;
  for (int i = 0; i < n; ++i) {
    // An object already marked is not used to find others, so matches are made against kept
    // objects only. Of three coincident objects, the first marks the other two and stays.
    if (!duplicate[size_t(i)]) {
      index.Candidates(i, candidates);
      for (int j : candidates) {
        if (!duplicate[size_t(j)] && ObjectsCoincide(objects[i], objects[j], kDuplicateTolerance)) {
          duplicates.Add(objects[j]);
          duplicate[size_t(j)] = 1;
        }
      }
    }
    // A partial scan would pass untested objects off as unique, so both lists are emptied.
    if (GraphEscapePressed(cancel)) {
      unique.RemoveAll();
      duplicates.RemoveAll();
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (!duplicate[size_t(i)])
      unique.Add(objects[i]);
  }
}

// The end distances are compared first, and the costlier coincidence test runs only for pairs that
// touch. Ends exactly tol apart do not touch.
bool TouchAnyToAnyOpen(const CDrawObject& a, const CDrawObject& b, double tol) {
  const CFPoint as = a.StartPoint();
  const CFPoint ae = a.EndPoint();
  const CFPoint bs = b.StartPoint();
  const CFPoint be = b.EndPoint();
  const bool touch =
      EndsNear(as, bs, tol) || EndsNear(as, be, tol) || EndsNear(ae, bs, tol) || EndsNear(ae, be, tol);
  return touch && !PiecesCoincide(a, b, tol);
}

bool TouchAnyToAny(const CDrawObject& a, const CDrawObject& b, double tol) {
  return !a.IsClosed() && !b.IsClosed() && TouchAnyToAnyOpen(a, b, tol);
}

// The order of arguments matters, since a's start is ignored. With a from (0,0) to (10,0) and b
// from (10,0) to (10,5), a touches b but b does not touch a.
bool TouchEndToAny(const CDrawObject& a, const CDrawObject& b, double tol) {
  if (a.IsClosed() || b.IsClosed())
    return false;
  const CFPoint ae = a.EndPoint();
  return (EndsNear(ae, b.StartPoint(), tol) || EndsNear(ae, b.EndPoint(), tol)) && !PiecesCoincide(a, b, tol);
}

bool BuildAdjacency(const CDrawObjectPtrArray& pieces, double tol, std::vector<std::vector<int>>& adjacency,
                    int& cancel) {
  adjacency.clear();
  std::vector<CFRect> boxes;
  boxes.reserve(size_t(pieces.GetSize()));
  for (CDrawObject* piece : pieces)
    boxes.push_back(GrownExtents(*piece));
  ExtentIndex index;
  index.Build(std::move(boxes));
  std::vector<int> candidates;
  for (int i = 0; i < int(pieces.GetSize()); ++i) {
    if (GraphEscapePressed(cancel))
      return false;
    index.Candidates(i, candidates);
    // Each piece gets a list, even an empty one, so adjacency[i] belongs to pieces[i].
    std::vector<int>& list = adjacency.emplace_back();
    for (int j : candidates) {
      if (TouchAnyToAny(*pieces[i], *pieces[j], tol))
        list.push_back(j);
    }
  }
  return true;
}

// --- The graph

struct BoundaryGraph::Node {
  // Stays whole after a split, because the recorded parameters and later intersection tests refer
  // to the uncut object.
  std::unique_ptr<CDrawObject> object;
  // Empty when nothing cut the object; the whole object then stands for its only piece.
  CDrawObjectArray pieces;
  // Gathered from each crossing neighbour during a flood, in no particular order, and applied
  // together in one split.
  std::vector<double> splitParameters;
  // Set once and not cleared, so a node is cut at most once in the graph's life.
  bool split = false;
  // Reached by a flood since the marks were last cleared; these marks select what gets split and
  // collected.
  bool visited = false;
};

// If Escape interrupts the duplicate search, its list comes back empty, so all objects become
// nodes, but the cancel flag keeps them from being flooded.
BoundaryGraph::BoundaryGraph(CDrawObjectArray workingCopy, double gapTolerance)
    : m_gapTolerance(std::max(gapTolerance, kMinSeedGapTolerance)) {
  CDrawObjectPtrArray unique;
  CDrawObjectPtrArray duplicates;
  RemoveDuplicateObjects(BorrowObjects(workingCopy), unique, duplicates, m_cancel);
  // Keep the survivors in input order; the duplicates go with the copy.
  std::unordered_set<const CDrawObject*> dropped(duplicates.begin(), duplicates.end());
  std::vector<std::unique_ptr<CDrawObject>> objects;
  while (!workingCopy.IsEmpty())
    objects.push_back(workingCopy.Detach(workingCopy.GetSize() - 1));
  // Objects were detached from the back, so reversing restores input order. Detaching moves
  // ownership without changing addresses, which is why the pointers in dropped still identify the
  // duplicates.
  std::ranges::reverse(objects);
  std::vector<CFRect> boxes;
  for (auto& object : objects) {
    if (dropped.contains(object.get()))
      continue;
    auto node = std::make_unique<Node>();
    node->object = std::move(object);
    boxes.push_back(GrownExtents(*node->object));
    m_nodes.push_back(std::move(node));
  }
  m_index.Build(std::move(boxes));
}

// Defined here, where Node is complete, because destroying the unique_ptr elements needs the full
// type.
BoundaryGraph::~BoundaryGraph() = default;

CDrawObject* BoundaryGraph::NodeObject(int i) const {
  return m_nodes[size_t(i)]->object.get();
}

void BoundaryGraph::Flood(int start) {
  // An explicit stack: a drawing of many connected objects must not exhaust the call
  // stack. Each pair is examined once, from whichever node is visited first.
  std::vector<int> stack{start};
  std::vector<int> candidates;
  std::vector<int> neighbours;
  std::vector<double> params1;
  std::vector<double> params2;
  while (!stack.empty()) {
    if (GraphEscapePressed(m_cancel))
      return;
    const int i = stack.back();
    stack.pop_back();
    Node& node = *m_nodes[size_t(i)];
    // A node can be pushed by several neighbours before it is popped; only the first pop does
    // work.
    if (node.visited)
      continue;
    node.visited = true;
    // An already cut node is marked as reached, but the flood does not continue through it.
    if (node.split)
      continue;
    m_index.Candidates(i, candidates);
    neighbours.clear();
    for (int j : candidates) {
      Node& other = *m_nodes[size_t(j)];
      if (other.visited || PiecesCoincide(*node.object, *other.object, m_gapTolerance))
        continue;
      const bool touch = m_openTouch ? TouchAnyToAnyOpen(*node.object, *other.object, m_gapTolerance)
                                     : TouchAnyToAny(*node.object, *other.object, m_gapTolerance);
      // Objects meeting at their ends are connected without an intersection test, so this pair
      // adds no cut.
      if (touch) {
        neighbours.push_back(j);
        continue;
      }
      params1.clear();
      params2.clear();
      if (IntersectObjects(*node.object, *other.object, params1, params2) == 0)
        continue;
      // Only interior parameters cut. Where one line ends on the middle of another, the value 1 of
      // the first is dropped and the 0.5 of the second is kept; the two are still neighbours.
      for (double t : params1) {
        if (t > 0.0 && t < 1.0)
          node.splitParameters.push_back(t);
      }
      for (double t : params2) {
        if (t > 0.0 && t < 1.0)
          other.splitParameters.push_back(t);
      }
      neighbours.push_back(j);
    }
    // The first neighbour found is visited first.
    stack.insert(stack.end(), neighbours.rbegin(), neighbours.rend());
  }
}

// Must run after the flood has finished, when all crossings of the visited nodes are known. A node
// without parameters is marked split as well.
void BoundaryGraph::SplitVisited() {
  for (const auto& node : m_nodes) {
    if (GraphEscapePressed(m_cancel))
      return;
    if (!node->visited || node->split)
      continue;
    if (!node->splitParameters.empty())
      node->object->SplitAtParameters(node->pieces, node->splitParameters);
    node->split = true;
  }
}

// Visited marks are not cleared here, so they add up over successive calls and collecting visited
// pieces returns the groups of all of them.
void BoundaryGraph::FloodAndSplit(int start) {
  if (m_cancel || start < 0 || start >= NodeCount())
    return;
  Flood(start);
  SplitVisited();
}

void BoundaryGraph::WindowSplit(const CFRect& window) {
  CFRect grown = window;
  grown.NormalizeRect();
  grown.InflateByFractionMin(kWindowGrowth);
  for (const auto& node : m_nodes)
    node->visited = false;
  for (int i = 0; i < NodeCount() && !m_cancel; ++i) {
    const CFRect& box = m_index.Box(i);
    // An object as wide as the window still qualifies: for 0 to 100 the window becomes -2.5 to
    // 102.5 and the object's box -1 to 101. A flood started inside may spread to connected objects
    // outside.
    if (grown.PtInside(box.GetMin()) && grown.PtInside(box.GetMax()))
      Flood(i);
  }
  SplitVisited();
}

void BoundaryGraph::CollectPieces(CDrawObjectArray& out, bool visitedOnly) const {
  for (const auto& node : m_nodes) {
    if (visitedOnly && !node->visited)
      continue;
    if (node->split && !node->pieces.IsEmpty()) {
      for (const auto& piece : node->pieces)
        out.Add(piece->Clone());
    } else {
      out.Add(node->object->Clone());
    }
  }
}

// --- Breaking at intersections

namespace {

void BreakAtAllCrossings(const CDrawObjectPtrArray& objects, CDrawObjectArray& result, int& cancel,
                         const std::function<bool(const CDrawObject&)>& editable) {
  CDrawObjectArray clones;
  for (CDrawObject* object : objects) {
    if (!object->IsErased() && (!editable || editable(*object)))
      clones.Add(object->Clone());
  }
  if (clones.IsEmpty())
    return;
  // Taken before the clones are moved into the graph, which leaves the local array without them.
  const CFRect window = GetArrayExtents(BorrowObjects(clones));
  BoundaryGraph graph(std::move(clones), kMinSeedGapTolerance);
  graph.SetOpenTouch(true);
  graph.WindowSplit(window);
  cancel = graph.CancelFlag();
  if (cancel)
    return;
  CDrawObjectArray pieces;
  // Asks for unvisited nodes too, so an object no flood reached is returned whole rather than
  // lost.
  graph.CollectPieces(pieces, false);
  for (qsizetype k = 0; k < pieces.GetSize(); ++k) {
    if (pieces[k]->GetLength() > kShortestBreakPiece) {
      pieces[k]->SetHighlighted(false);
      result.Add(pieces[k]->Clone());
    }
  }
}

// Objects whose extents miss the cutters' common window are left out of result, not copied to it.
void BreakAtCookieBoundary(const CDrawObjectPtrArray& objects, CDrawObjectArray& result) {
  const QString cookieLayer = QString::fromLatin1(kCookieLayerName);
  CDrawObjectPtrArray cutters;
  CFRect window;
  for (CDrawObject* object : objects) {
    if (object->GetLayerName() == cookieLayer) {
      cutters.Add(object);
      window.UnionRect(object->Extents());
    }
  }
  std::vector<double> params;
  std::vector<double> others;
  for (CDrawObject* object : objects) {
    if (object->GetLayerName() == cookieLayer || !object->Extents().Intersects(window))
      continue;
    std::unique_ptr<CDrawObject> clone = object->Clone();
    std::vector<double> cuts;
    for (CDrawObject* cutter : cutters) {
      params.clear();
      others.clear();
      IntersectObjects(*clone, *cutter, params, others);
      for (double t : params) {
        // Two cutters meeting on the object report the same crossing twice. With 0.5 already kept,
        // 0.500004 is dropped, while 0.50002 counts as a separate cut.
        if (std::ranges::none_of(cuts, [t](double u) { return std::abs(u - t) < kSameCutParameter; }))
          cuts.push_back(t);
      }
    }
    std::ranges::sort(cuts);
    // Pieces go straight into result. The whole clone is added only when there is no cut or the
    // split produced nothing, so an object never appears both whole and in pieces.
    if (cuts.empty() || clone->SplitAtParameters(result, cuts) == 0)
      result.Add(std::move(clone));
  }
}

}  // namespace

// The editable filter and the Escape key matter in plain mode only; cookie mode consults neither
// and reports cancel as 0. After a cancelled plain break result is emptied entirely, including
// what it held before the call.
void BreakObjectsAtIntersections(int cookieMode, const CDrawObjectPtrArray& objects, CDrawObjectArray& result,
                                 int& cancel, const std::function<bool(const CDrawObject&)>& editable) {
  try {
    if (cookieMode == 0) {
      BreakAtAllCrossings(objects, result, cancel, editable);
      if (cancel)
        result.DeleteAll();
    } else {
      BreakAtCookieBoundary(objects, result);
      cancel = 0;
    }
  } catch (...) {
    // What was broken so far stands.
  }
}
