// The records and constants the grid control, its cells and its callers share:
// cell ids and ranges, state and format bits, notification codes and the bounds
// every count and size from a caller is held to.
#pragma once

#include "platform/ColorRef.h"

#include <cstdint>

// A colour a cell leaves to its default cell.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// State bits of a cell.
enum GridCellState : unsigned {
  GVIS_FOCUSED = 0x01,
  GVIS_SELECTED = 0x02,
  GVIS_DROPHILITED = 0x04,
  GVIS_READONLY = 0x08,
  GVIS_FIXED = 0x10,
  GVIS_FIXEDROW = 0x20,
  GVIS_FIXEDCOL = 0x40,
  GVIS_MODIFIED = 0x80,
};

// The text format bits a cell carries (the values the dialogs store).
enum GridTextFormat : unsigned {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_NOPREFIX = 0x800,
  DT_END_ELLIPSIS = 0x8000,
};

// Grid-line styles.
enum GridLines : int { GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3 };

// What the grid tells its parent (the codes of the notifications).
enum GridNotification : int {
  GVN_SELCHANGING = -100,
  GVN_SELCHANGED = -101,
  GVN_CLICK = -2,
  GVN_DBLCLK = -3,
  GVN_RCLICK = -5,
  GVN_ENDLABELEDIT = -106,
  GVN_COLUMNCLICK = -108,
};

// Every count and size a caller gives is held inside these, so a wrong value
// can neither exhaust memory nor overflow the pixel sums.
inline constexpr int kGridMaxRows = 2'000'000;
inline constexpr int kGridMaxColumns = 4'096;
inline constexpr std::int64_t kGridMaxCells = 8'000'000;
inline constexpr int kGridMaxSize = 10'000;  // pixels of one row or column

struct CellId {
  int row = -1;
  int col = -1;
  CellId() = default;
  CellId(int r, int c) : row(r), col(c) {}
  [[nodiscard]] bool IsValid() const { return row >= 0 && col >= 0; }
  friend bool operator==(const CellId&, const CellId&) = default;
};

struct CellRange {
  int minRow = -1;
  int minCol = -1;
  int maxRow = -1;
  int maxCol = -1;
  CellRange() = default;
  CellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
  [[nodiscard]] bool IsValid() const {
    return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol;
  }
  [[nodiscard]] bool InRange(int row, int col) const {
    return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
  }
  [[nodiscard]] bool InRange(const CellId& cell) const { return InRange(cell.row, cell.col); }
  [[nodiscard]] int RowSpan() const { return maxRow - minRow + 1; }
  [[nodiscard]] int ColSpan() const { return maxCol - minCol + 1; }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};
