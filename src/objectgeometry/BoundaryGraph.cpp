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

constexpr int kGraphEscapeKey = 27;
// Duplicates are objects whose vertices agree this closely.
constexpr double kDuplicateTolerance = 0.000001;
// The island window is grown by half this fraction of its size on each side.
constexpr double kWindowGrowth = 0.05;
// The break drops pieces no longer than this, and cut parameters this close count once.
constexpr double kShortestBreakPiece = 0.0001;
constexpr double kSameCutParameter = 0.00001;

bool GraphEscapePressed(int& cancel) {
  if (cancel == 0 && CheckKeyPressed(kGraphEscapeKey))
    cancel = 1;
  return cancel != 0;
}

bool EndsNear(CFPoint a, CFPoint b, double tol) {
  return PointDistance(a, b) < tol;
}

bool PiecesCoincide(const CDrawObject& a, const CDrawObject& b, double tol) {
  return ObjectsCoincide(const_cast<CDrawObject*>(&a), const_cast<CDrawObject*>(&b), tol);
}

}  // namespace

CFRect GrownExtents(const CDrawObject& object, double fraction) {
  CFRect r = object.Extents();
  r.NormalizeRect();
  r.InflateByFractionMin(fraction);
  return r;
}

// --- Overlap queries

void ExtentIndex::Build(std::vector<CFRect> boxes) {
  m_boxes = std::move(boxes);
  m_byLeft.resize(m_boxes.size());
  std::iota(m_byLeft.begin(), m_byLeft.end(), 0);
  std::ranges::sort(m_byLeft,
                    [this](int a, int b) { return m_boxes[size_t(a)].left < m_boxes[size_t(b)].left; });
  m_leftSorted.resize(m_boxes.size());
  m_widest = 0.0;
  for (size_t k = 0; k < m_byLeft.size(); ++k) {
    const CFRect& b = m_boxes[size_t(m_byLeft[k])];
    m_leftSorted[k] = b.left;
    m_widest = std::max(m_widest, b.right - b.left);
  }
}

void ExtentIndex::Candidates(const CFRect& r, std::vector<int>& out) const {
  out.clear();
  // A box that meets r starts no further left than r's left less the widest box.
  const auto begin = std::lower_bound(m_leftSorted.begin(), m_leftSorted.end(), r.left - m_widest);
  const auto end = std::upper_bound(begin, m_leftSorted.end(), r.right);
  for (auto it = begin; it != end; ++it) {
    const int j = m_byLeft[size_t(it - m_leftSorted.begin())];
    const CFRect& b = m_boxes[size_t(j)];
    if (b.right >= r.left && b.bottom <= r.top && b.top >= r.bottom)
      out.push_back(j);
  }
  std::ranges::sort(out);
}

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
    if (!duplicate[size_t(i)]) {
      index.Candidates(i, candidates);
      for (int j : candidates) {
        if (!duplicate[size_t(j)] && ObjectsCoincide(objects[i], objects[j], kDuplicateTolerance)) {
          duplicates.Add(objects[j]);
          duplicate[size_t(j)] = 1;
        }
      }
    }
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
  std::unique_ptr<CDrawObject> object;
  CDrawObjectArray pieces;
  std::vector<double> splitParameters;
  bool split = false;
  bool visited = false;
};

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
    if (node.visited)
      continue;
    node.visited = true;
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
      if (touch) {
        neighbours.push_back(j);
        continue;
      }
      params1.clear();
      params2.clear();
      if (IntersectObjects(*node.object, *other.object, params1, params2) == 0)
        continue;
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
  const CFRect window = GetArrayExtents(BorrowObjects(clones));
  BoundaryGraph graph(std::move(clones), kMinSeedGapTolerance);
  graph.SetOpenTouch(true);
  graph.WindowSplit(window);
  cancel = graph.CancelFlag();
  if (cancel)
    return;
  CDrawObjectArray pieces;
  graph.CollectPieces(pieces, false);
  for (qsizetype k = 0; k < pieces.GetSize(); ++k) {
    if (pieces[k]->GetLength() > kShortestBreakPiece) {
      pieces[k]->SetHighlighted(false);
      result.Add(pieces[k]->Clone());
    }
  }
}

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
        if (std::ranges::none_of(cuts, [t](double u) { return std::abs(u - t) < kSameCutParameter; }))
          cuts.push_back(t);
      }
    }
    std::ranges::sort(cuts);
    if (cuts.empty() || clone->SplitAtParameters(result, cuts) == 0)
      result.Add(std::move(clone));
  }
}

}  // namespace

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
