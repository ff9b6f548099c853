// SnapObjectIndex: a uniform grid over the boxes of a list of drawing objects,
// so that the auto-snap search tests only the entries near the cursor instead
// of the whole list. It owns nothing and holds list positions, not pointers;
// whoever keeps the list rebuilds it when the list changes, or tells it of
// each entry that left (Remove) or came (Insert).
#pragma once

#include "geometry/CFPoint.h"
#include "util/LargeBlocks.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;
class CFRect;

class SnapObjectIndex {
public:
  // Which entries are answered; the others are filed only so that Remove
  // finds them. Build may call it from several threads at once.
  using Filter = std::function<bool(CDrawObject&)>;

  // Files every entry of the list.
  void Build(const CDrawObjectPtrArray& list, const Filter& filter);
  // The same build a piece at a time, so that a large list's build need
  // not hold the caller: BeginBuild empties the index for the list, each
  // BoxPiece boxes up to most of the entries not yet boxed (true once all
  // are), and FinishBuild lays the grid over the boxes. The list must not
  // change in between. FinishBuild reads nothing but the index, so it may
  // run on another thread while nothing else touches the index.
  void BeginBuild(const CDrawObjectPtrArray& list);
  bool BoxPiece(const CDrawObjectPtrArray& list, const Filter& filter, qsizetype most);
  void FinishBuild();
  // Files the entries the list gained since the last build or append.
  void Append(const CDrawObjectPtrArray& list, const Filter& filter);
  // Files the entry at index, one the list gained or got back.
  void Insert(const CDrawObjectPtrArray& list, qsizetype index, const Filter& filter);
  // Takes the object, still in the list, out of the index: answers its
  // position in the list, or -1 when it is not filed or its box moved since.
  qsizetype Remove(const CDrawObjectPtrArray& list, const CDrawObject* object);
  void Clear();
  // How many entries of the list have been looked at.
  qsizetype GetSeenCount() const { return m_seen; }
  // An answer: a position in the list, and a distance from the point that
  // the entry's own distance is never below.
  struct Near {
    qsizetype index = 0;
    double bound = 0.0;
  };
  // The entries whose boxes come within reach of the point, the last entry
  // of the list first, each once. An entry whose distance from the point is
  // below reach is always among them.
  void Query(const CFPoint& p, double reach, std::vector<Near>& out) const;
  // The positions of the entries whose boxes meet the rectangle (its sides
  // included; left <= right, bottom <= top), ascending and each once, with
  // those without a box. Window selection asks this: no distances, no sort.
  void QueryRect(const CFRect& rect, std::vector<qsizetype>& out) const;

private:
  // Floats rounded outwards: the box still holds the entry, in half the
  // memory, which is what a first build over a large drawing waits for.
  // Left unset when made, so that room for a million costs nothing until
  // the threads fill it.
  struct Box {
    float minX;
    float minY;
    float maxX;
    float maxY;
    qint32 index;  // the position in the list; -1: removed
    bool answered;
    bool Reaches(const CFPoint& p, double reach) const {
      return p.x >= minX - reach && p.x <= maxX + reach && p.y >= minY - reach && p.y <= maxY + reach;
    }
    Near Answer(const CFPoint& p) const;
  };
  struct Unbounded {
    qsizetype index = 0;
    bool answered = true;
  };

  // What one thread of a build found besides the boxes.
  struct PartFound {
    std::vector<qsizetype> later;  // kinds boxed afterwards, on one thread
    std::vector<Unbounded> unbounded;
    size_t unboxed = 0;
  };

  void File(const CDrawObjectPtrArray& list, qsizetype index, const Filter& filter, bool recent);
  bool ReGridDue() const;
  void BuildGrid();
  void SortLarge();
  bool FitsCell(const Box& box) const {
    return double(box.maxX) - box.minX <= m_cellSize && double(box.maxY) - box.minY <= m_cellSize;
  }
  size_t CellOf(const Box& box) const {
    return size_t(CellY(box.minY)) * size_t(m_columns) + size_t(CellX(box.minX));
  }
  int CellX(double x) const;
  int CellY(double y) const;

  qsizetype m_seen = 0;
  // Every entry with a box, in the order filed; the grid and the lists below
  // hold positions in it.
  std::vector<Box, UnsetAllocator<Box>> m_boxes;
  // The grid: a box no wider or taller than a cell is filed in the cell of
  // its lower left corner, so a query looks one cell further left and down.
  // Cell c holds m_cellEntries[m_cellStart[c] .. m_cellStart[c + 1]).
  // An entry carries its box's left side, so that a scan of a crowded cell
  // passes most boxes without fetching them.
  struct CellEntry {
    quint32 box;
    float minX;
  };
  struct ByLeft {
    bool operator()(const CellEntry& a, const CellEntry& b) const { return a.minX < b.minX; }
  };
  std::vector<quint32, LargeBlockAllocator<quint32>> m_cellStart;
  std::vector<CellEntry, UnsetAllocator<CellEntry>> m_cellEntries;
  // Beside each cell entry: its list position while it is answered, else -1,
  // so that a rectangle reads the cells inside it without fetching boxes.
  std::vector<qint32, UnsetAllocator<qint32>> m_cellAnswers;
  // Larger than a cell: tested always, in the order of their left sides.
  std::vector<CellEntry> m_large;
  // Their boxes in the same order, for a rectangle to read one after another.
  std::vector<Box> m_largeBoxes;
  std::vector<quint32> m_recent;       // filed since the grid was built: tested always
  std::vector<Unbounded> m_unbounded;  // entries without a usable box: answered always
  // Where each entry of m_recent stands there, by its object.
  std::unordered_map<const CDrawObject*, size_t> m_recentAt;
  size_t m_removed = 0;  // boxes marked removed
  double m_originX = 0.0;
  double m_originY = 0.0;
  double m_cellSize = 1.0;
  int m_columns = 0;
  int m_rows = 0;
};
