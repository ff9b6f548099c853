// SnapObjectIndex: a uniform grid over the boxes of a list of drawing objects,
// so that the auto-snap search tests only the entries near the cursor instead
// of the whole list. It owns nothing and holds list positions, not pointers;
// whoever keeps the list rebuilds it when the list changes.
#pragma once

#include "geometry/CFPoint.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;

class SnapObjectIndex {
public:
  // Which entries are filed; the others are never answered.
  using Filter = std::function<bool(CDrawObject&)>;

  // Files every entry of the list that passes the filter.
  void Build(const CDrawObjectPtrArray& list, const Filter& filter);
  // Files the entries the list gained since the last build or append.
  void Append(const CDrawObjectPtrArray& list, const Filter& filter);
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

private:
  struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    qsizetype index = 0;
    bool Reaches(const CFPoint& p, double reach) const {
      return p.x >= minX - reach && p.x <= maxX + reach && p.y >= minY - reach && p.y <= maxY + reach;
    }
    Near Answer(const CFPoint& p) const;
  };

  void FileBoxes(const CDrawObjectPtrArray& list, qsizetype from, const Filter& filter,
                 std::vector<Box>& boxes);
  void BuildGrid();
  int CellX(double x) const;
  int CellY(double y) const;

  qsizetype m_seen = 0;
  // The grid: a box no wider or taller than a cell is filed in the cell of
  // its lower left corner, so a query looks one cell further left and down.
  // m_boxes is ordered by cell; cell c holds m_boxes[m_cellStart[c] ..
  // m_cellStart[c + 1]).
  std::vector<Box> m_boxes;
  std::vector<Box> m_spare;            // the sort's other buffer
  std::vector<Box> m_large;            // larger than a cell: tested always
  std::vector<Box> m_recent;           // appended since the grid was built
  std::vector<qsizetype> m_unbounded;  // entries without a usable box: answered always
  double m_originX = 0.0;
  double m_originY = 0.0;
  double m_cellSize = 1.0;
  int m_columns = 0;
  int m_rows = 0;
  std::vector<quint32> m_cellStart;
};
