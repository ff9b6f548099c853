// The object graph of the closed-boundary finder: a working copy of loose objects with
// duplicates removed, a node per object with sorted extents for overlap queries, the
// flood that breaks touching and crossing objects into pieces, and the graph of pieces
// that meet end to end. The seed search (SeedBoundary.h) walks that graph.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;

// Extents grown by half this fraction of their size on each side for overlap queries.
inline constexpr double kNodeExtentsGrowth = 0.02;
// The smallest gap tolerance a search uses.
inline constexpr double kMinSeedGapTolerance = 0.001;

// Which boxes can overlap a given one (touching counts), answered in ascending box
// index; a uniform grid over the boxes bounds the search.
class ExtentIndex {
public:
  void Build(std::vector<CFRect> boxes);
  [[nodiscard]] const CFRect& Box(int i) const { return m_boxes[size_t(i)]; }
  // Every other box that meets box i, ascending.
  void Candidates(int i, std::vector<int>& out) const;
  // Every box that meets the rectangle, ascending.
  void Candidates(const CFRect& r, std::vector<int>& out) const;

private:
  // The cell range a rectangle covers, clamped to the grid.
  void CellRange(const CFRect& r, int& x0, int& y0, int& x1, int& y1) const;

  std::vector<CFRect> m_boxes;
  // Cell c holds m_cellBoxes[m_cellStart[c] .. m_cellStart[c + 1]).
  std::vector<int> m_cellStart;
  std::vector<int> m_cellBoxes;
  // Boxes over many cells (or not finite) are tested one by one.
  std::vector<int> m_large;
  double m_originX = 0.0;
  double m_originY = 0.0;
  double m_cell = 1.0;
  int m_columns = 0;
  int m_rows = 0;
};

// The object's extents grown for overlap queries (0.25 on a side of no size).
CFRect GrownExtents(const CDrawObject& object, double fraction = kNodeExtentsGrowth);

// Fills unique with the objects that coincide with no earlier one (within 0.000001,
// either direction) and duplicates with the rest, both in input order; nothing is
// deleted. On Escape both are emptied and cancel is set.
void RemoveDuplicateObjects(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& unique,
                            CDrawObjectPtrArray& duplicates, int& cancel);

// The three touch tests of two pieces within tol (strictly nearer); all fail when the
// two coincide within tol. End-to-any: a's end meets either end of b. Any-to-any:
// either end of a meets either end of b. Both fail for a closed piece; the -open
// form does not look at closedness.
bool TouchEndToAny(const CDrawObject& a, const CDrawObject& b, double tol);
bool TouchAnyToAny(const CDrawObject& a, const CDrawObject& b, double tol);
bool TouchAnyToAnyOpen(const CDrawObject& a, const CDrawObject& b, double tol);

// For each piece, the pieces that overlap it and touch it (any-to-any), ascending.
// False when Escape was pressed (cancel set); the graph is then incomplete.
bool BuildAdjacency(const CDrawObjectPtrArray& pieces, double tol, std::vector<std::vector<int>>& adjacency,
                    int& cancel);

// The layer of the cutting boundary that the cookie cutter draws for the break.
inline constexpr char kCookieLayerName[] = "__-COOKIETEMP-__";

// Clones of the objects broken at their crossings, appended to result (the caller owns
// them); nothing is added to a drawing. Plain mode (cookieMode 0): the objects that are
// not erased and that editable accepts (every one when it is empty) are broken at all
// their mutual crossings, duplicates dropped, and pieces of length 0.0001 or less left
// out. Cookie mode (1): the objects on kCookieLayerName cut every other object whose
// extents meet theirs; only the cut objects are returned, whole or in pieces.
void BreakObjectsAtIntersections(int cookieMode, const CDrawObjectPtrArray& objects, CDrawObjectArray& result,
                                 int& cancel, const std::function<bool(const CDrawObject&)>& editable = {});

// One search's graph. Owns the working copy: the objects given to it are taken over.
class BoundaryGraph {
public:
  // Removes duplicates (they are dropped with the copy) and builds the node table.
  // cancel may be set on return (Escape during duplicate removal).
  BoundaryGraph(CDrawObjectArray workingCopy, double gapTolerance);
  ~BoundaryGraph();
  BoundaryGraph(const BoundaryGraph&) = delete;
  BoundaryGraph& operator=(const BoundaryGraph&) = delete;

  [[nodiscard]] int NodeCount() const { return int(m_nodes.size()); }
  [[nodiscard]] CDrawObject* NodeObject(int i) const;
  [[nodiscard]] double GetGapTolerance() const { return m_gapTolerance; }
  [[nodiscard]] bool IsCancelled() const { return m_cancel != 0; }
  int& CancelFlag() { return m_cancel; }
  // The break joins closed objects by their ends too.
  void SetOpenTouch(bool open) { m_openTouch = open; }

  // Visits the group of objects that touch or cross node start, without recursion,
  // recording where they cross; then splits every visited node not yet split.
  void FloodAndSplit(int start);
  // Clears the visited marks and floods from every node whose grown extents lie
  // strictly inside the window (grown by 0.05); then splits what was visited.
  void WindowSplit(const CFRect& window);
  // Clones of the pieces (or the whole object of a node without pieces) of every
  // node, or of the visited nodes only, in node order. The caller owns them.
  void CollectPieces(CDrawObjectArray& out, bool visitedOnly) const;

private:
  struct Node;
  void Flood(int start);
  void SplitVisited();

  std::vector<std::unique_ptr<Node>> m_nodes;
  ExtentIndex m_index;
  double m_gapTolerance;
  int m_cancel = 0;
  bool m_openTouch = false;
};
