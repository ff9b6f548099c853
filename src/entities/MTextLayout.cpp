// Multi-line text layout: rows from piece positions, word wrapping in a box,
// line spacing, alignment and the box-less single line.
#include "entities/MTextLayout.h"

#include "config/Settings.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"

#include <algorithm>
#include <cmath>

namespace MTextLayout {

namespace {

// A blank reserves at most this many character widths.
constexpr double kMaxBlankWidth = 0.5;
// A tab reserves this many character widths.
constexpr double kTabWidth = 4.0;
// A character without width still reserves this many character widths.
constexpr double kMinCharWidth = 0.05;
// A row ends at a point this close to its last piece's end.
constexpr double kRowEndTolerance = 0.00001;
// Below this the line is still empty.
constexpr double kEmptyLineWidth = 0.00001;
// A box narrower than this aligns as if it were this wide.
constexpr double kMinAlignWidth = 0.001;
// Moves below the base's move tolerance go through the vertex itself.
constexpr double kSmallMove = 0.00002;

// The type code is tested before the static_cast, which checks nothing itself. Null and every
// other kind of object give null, so callers can test the result alone.
const CTextLine* AsTextPiece(const CDrawObject* piece) {
  return piece != nullptr && piece->GetTypeCode() == CTextLine::kTypeCode
             ? static_cast<const CTextLine*>(piece)
             : nullptr;
}

// The one character of a text piece; 0 for anything else.
char16_t PieceChar(const CDrawObject* piece) {
  const CTextLine* text = AsTextPiece(piece);
  if (text == nullptr || text->GetText().size() != 1)
    return 0;
  return text->GetText().at(0).unicode();
}

// Each piece is moved by the same offset from its own start, so the distances within the row stay
// as they are.
void MoveRowBy(Pieces& row, const CFPoint& offset) {
  if (offset.x == 0.0 && offset.y == 0.0)
    return;
  for (CDrawObject* piece : row)
    MovePieceTo(piece, PieceStart(piece) + offset);
}

CFRect Union(const Pieces& pieces, size_t count) {
  CFRect u;
  for (size_t i = 0; i < count; ++i) {
    const CFRect b = PieceBox(pieces[i]);
    // The first box seeds the union. Starting from the default rectangle would mix its own edges
    // into the result; that rectangle is returned only when count is 0.
    if (i == 0) {
      u = b;
    } else {
      u.left = std::min(u.left, b.left);
      u.bottom = std::min(u.bottom, b.bottom);
      u.right = std::max(u.right, b.right);
      u.top = std::max(u.top, b.top);
    }
  }
  return u;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pieces
// ---------------------------------------------------------------------------

const CTextSettings& PieceSettings(const CDrawObject* piece) {
  if (const CTextLine* text = AsTextPiece(piece))
    return text->GetSettings();
  // Static, so that the reference returned for a piece that is not text stays valid after the
  // call.
  static const CTextSettings kDefaults;
  return kDefaults;
}

CFPoint PieceStart(const CDrawObject* piece) {
  return piece->Vertex(0);
}

void MovePieceTo(CDrawObject* piece, const CFPoint& start) {
  const CFPoint offset = start - PieceStart(piece);
  if (offset.x == 0.0 && offset.y == 0.0)
    return;
  // Both directions have to be small: an offset of (0.00001, 5) still takes the ordinary move
  // below.
  if (std::fabs(offset.x) < kSmallMove && std::fabs(offset.y) < kSmallMove) {
    piece->SetVertex(0, start);
    return;
  }
  // A move keeps the piece's measured box.
  CFTransform t;
  t.Translate(offset);
  piece->Move(t);
}

bool IsBreakPiece(const CDrawObject* piece) {
  const char16_t ch = PieceChar(piece);
  // WrapRows ends a line after a piece with either of these codes.
  return ch == 2 || ch == 13;
}

bool IsSpacePiece(const CDrawObject* piece) {
  return PieceChar(piece) == u' ';
}

bool IsTabPiece(const CDrawObject* piece) {
  return PieceChar(piece) == u'\t';
}

bool IsPunctuation(QChar character) {
  const char16_t ch = character.unicode();
  return ch == u'!' || ch == u',' || ch == u'.' || ch == u';' || ch == u'?';
}

// The box the layout reckons with, not always the drawn one. A break has height but no width; a
// blank and a tab have width but no height. With CharSize.cx 2 and SpaceWidth 0.8, a blank is
// min(0.8, 0.5) * 2 = 1 wide and a tab 4 * 2 = 8.
CFRect PieceBox(const CDrawObject* piece) {
  const CFPoint s = PieceStart(piece);
  const CTextSettings& settings = PieceSettings(piece);
  const double width = settings.CharSize.cx;
  if (IsBreakPiece(piece))
    return CFRect(s.x, s.y, s.x, s.y + settings.CharSize.cy);
  if (IsSpacePiece(piece))
    return CFRect(s.x, s.y, s.x + std::min(std::fabs(settings.SpaceWidth), kMaxBlankWidth) * width, s.y);
  if (IsTabPiece(piece))
    return CFRect(s.x, s.y, s.x + kTabWidth * width, s.y);
  CFRect box = piece->Extents();
  // Written as "not greater than" so that a negative width and a NaN are caught along with zero. A
  // piece without width would otherwise let the next one start in the same place.
  if (AsTextPiece(piece) != nullptr && !(box.Width() > 0.0)) {
    box.NormalizeRect();
    box.right += kMinCharWidth * width;
  }
  return box;
}

// Where the next piece of the row starts. It is the start plus the box width, not the box's right
// edge, and keeps the start's y. A start at x 10, width 3, CharSpacing 0.1 and CharSize.cx 2 give
// 10 + 3 + 0.2 = 13.2.
CFPoint PieceEnd(const CDrawObject* piece) {
  const CTextSettings& settings = PieceSettings(piece);
  return PieceStart(piece) +
         CFPoint(PieceBox(piece).Width() + settings.CharSpacing * settings.CharSize.cx, 0.0);
}

// One missing dimension is enough: a box with a width but no height also counts as no box, and the
// text is then placed as a single line.
bool IsBoxEmpty(const CFRect& box) {
  return std::fabs(box.Width()) < kNoBoxSize || std::fabs(box.Height()) < kNoBoxSize;
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

Rows GroupRows(const Pieces& pieces) {
  // The starts are read once: sorting would ask for each many times.
  struct Placed {
    CFPoint start;
    CDrawObject* piece;
  };
  std::vector<Placed> sorted;
  sorted.reserve(pieces.size());
  for (CDrawObject* piece : pieces)
    sorted.push_back({PieceStart(piece), piece});
  // Larger y comes first, so rows run from top to bottom. The halving search below depends on this
  // order.
  std::sort(sorted.begin(), sorted.end(),
            [](const Placed& a, const Placed& b) { return a.start.y > b.start.y; });
  std::vector<std::vector<Placed>> placedRows;
  for (const Placed& placed : sorted) {
    // The rows' first pieces descend, so the first row within tolerance is
    // found by halving (a search row by row made long texts quadratic).
    const auto match = std::partition_point(
        placedRows.begin(), placedRows.end(), [&placed](const std::vector<Placed>& row) {
          // A row is measured from its first piece, not from the one added last, so small steps do
          // not add up. With a tolerance of 1, starts at 10, 9.4 and 8.8 give two rows: 9.4 joins
          // 10, but 8.8 is 1.2 away from it.
          return std::fabs(row.front().start.y - placed.start.y) > kRowTolerance;
        });
    const size_t r = size_t(match - placedRows.begin());
    if (r == placedRows.size())
      placedRows.emplace_back();
    placedRows[r].push_back(placed);
  }
  Rows rows(placedRows.size());
  for (size_t r = 0; r < placedRows.size(); ++r) {
    std::vector<Placed>& row = placedRows[r];
    // Order within a row is by x alone. std::sort is not stable, so pieces with the same x come
    // out in no fixed order.
    std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.start.x < b.start.x; });
    rows[r].reserve(row.size());
    for (const Placed& placed : row)
      rows[r].push_back(placed.piece);
  }
  return rows;
}

Pieces FlattenRows(const Rows& rows) {
  Pieces pieces;
  for (const Pieces& row : rows)
    pieces.insert(pieces.end(), row.begin(), row.end());
  return pieces;
}

// The height is the character height from the settings, not the measured box, so a row of blanks
// still has its full height. An empty row counts as 1.
double MaxRowHeight(const Pieces& row) {
  if (row.empty())
    return 1.0;
  double height = PieceSettings(row.front()).CharSize.cy;
  for (const CDrawObject* piece : row)
    height = std::max(height, PieceSettings(piece).CharSize.cy);
  return height;
}

// The first piece decides for the whole text. Only without pieces do the configured settings
// count, and the built-in defaults when there is no configuration.
double LineSpacingOf(const Pieces& pieces) {
  if (!pieces.empty())
    return PieceSettings(pieces.front()).LineSpacing;
  const Settings* configuration = GetSettingValues();
  return configuration != nullptr ? configuration->TextSettingsRecord.LineSpacing
                                  : CTextSettings().LineSpacing;
}

CFRect UnionBoxes(const Pieces& pieces) {
  return Union(pieces, pieces.size());
}

// Measures a row without its trailing blank for AlignRow. The test for an empty list keeps the
// unsigned size() - 1 from wrapping round.
CFRect UnionBoxesButLast(const Pieces& pieces) {
  return Union(pieces, pieces.empty() ? 0 : pieces.size() - 1);
}

double RowWidth(const Pieces& row) {
  return row.empty() ? 0.0 : UnionBoxes(row).Width();
}

int FindRowAtY(const Rows& rows, double y) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].empty() && std::fabs(PieceStart(rows[r].front()).y - y) <= kRowTolerance)
      return int(r);
  }
  return -1;
}

// Compares with PieceEnd, character spacing included. ReflowText returns its cursor from the same
// function, so a point it returned finds its row again if it lies at the end of one.
int FindRowEndingAt(const Rows& rows, const CFPoint& p) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].empty() && PointDistance(PieceEnd(rows[r].back()), p) <= kRowEndTolerance)
      return int(r);
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Moving
// ---------------------------------------------------------------------------

void TranslatePiece(CDrawObject* piece, const CFTransform& t) {
  CFPoint moved;
  TransformPoint(moved, PieceStart(piece), t);
  MovePieceTo(piece, moved);
}

void TranslateFrom(Pieces& row, size_t index, double dx) {
  for (size_t i = index; i < row.size(); ++i)
    MovePieceTo(row[i], PieceStart(row[i]) + CFPoint(dx, 0.0));
}

void ShiftRowsFrom(Rows& rows, size_t index, const CFTransform& t) {
  for (size_t r = index; r < rows.size(); ++r) {
    for (CDrawObject* piece : rows[r])
      TranslatePiece(piece, t);
  }
}

void PositionRow(const CFRect& box, Pieces& row) {
  if (row.empty())
    return;
  // The first piece keeps its y and the others take over the end of the piece before them, which
  // puts the whole row on one baseline. The loop must run from left to right, since each end is
  // valid only after that piece has moved.
  MovePieceTo(row.front(), CFPoint(box.left, PieceStart(row.front()).y));
  for (size_t i = 1; i < row.size(); ++i)
    MovePieceTo(row[i], PieceEnd(row[i - 1]));
}

// Lays the entire text out as one long line from the box's left edge, at the height of the top
// row. Old line ends are lost on purpose here; WrapRows then breaks the line afresh.
void FlowFromBox(const CFRect& box, Pieces& pieces) {
  pieces = FlattenRows(GroupRows(pieces));
  PositionRow(box, pieces);
}

// The second list moves as a unit, so its inner offsets stay. With an empty first list nothing
// moves, and the pieces are appended where they stand.
void AppendAfter(Pieces& list, Pieces& more) {
  if (!list.empty() && !more.empty())
    MoveRowBy(more, PieceEnd(list.back()) - PieceStart(more.front()));
  list.insert(list.end(), more.begin(), more.end());
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

void WrapRows(Pieces& output, Rows& rows, const CFRect& box, const CFPoint& anchor, char justification) {
  // Without a box there is nothing to wrap against. A single row is placed by the anchor, provided
  // output is not empty; several rows are left as they are.
  if (IsBoxEmpty(box)) {
    if (rows.empty()) {
      output.clear();
    } else if (rows.size() == 1 && !output.empty()) {
      output = rows.front();
      PlaceSingleLine(output, box, anchor, justification);
    }
    return;
  }
  output.clear();
  const double boxWidth = box.Width();
  // The rows as one stream with each row's end. A line that overflows hands
  // the rest of its row to the front of the next, so the line being filled
  // always runs from the next piece not placed to the end of its row.
  Pieces stream = FlattenRows(rows);
  // Running totals, each the index just past its row: rows of 4 and 3 pieces give 4 and 7.
  // Lengthening a row's share means only that the next unplaced index starts earlier.
  std::vector<size_t> rowEnd;
  rowEnd.reserve(rows.size() + 1);
  for (const Pieces& row : rows)
    rowEnd.push_back((rowEnd.empty() ? 0 : rowEnd.back()) + row.size());
  // A re-flowed line lays its pieces one after another from its start; each
  // piece is laid when first read, not all again at every line, which made
  // a long paste quadratic. The places are the same as laid at once.
  size_t chainFrom = 0;
  size_t chained = 0;
  size_t chainEnd = 0;
  CFPoint chainStart;
  // Lays the pieces of the current chain up to, not including, upTo, and never beyond chainEnd.
  // The chained counter stands at the first piece not laid yet. Each place depends on the end of
  // the previous piece, so none can be skipped.
  const auto settle = [&](size_t upTo) {
    for (const size_t end = std::min(upTo, chainEnd); chained < end; ++chained)
      MovePieceTo(stream[chained], chained == chainFrom ? chainStart : PieceEnd(stream[chained - 1]));
  };
  // Closes line r and prepares the next: from is the first piece left over and rowFirst the first
  // piece of the closed line, from which the new start is taken.
  const auto reflow = [&](size_t r, size_t from, const CDrawObject* rowFirst) {
    // The last line has no successor, so an empty one is added; its range then takes in whatever
    // is left over, and the outer loop goes on to it.
    if (r + 1 == rowEnd.size())
      rowEnd.push_back(rowEnd.back());
    // With no piece left for the next line there is nothing to lay, and the chain stays as it was.
    if (from == rowEnd[r + 1] || rowFirst == nullptr)
      return;
    const CTextSettings& s = PieceSettings(rowFirst);
    // One line lower, by the height and spacing of the closed line's first piece. RebaselineRows
    // later sets the exact distance from the tallest character of each row.
    chainStart = PieceStart(rowFirst) - CFPoint(0.0, s.CharSize.cy * s.LineSpacing);
    chainFrom = chained = from;
    // The chain runs to the end of the next row, so the leftover pieces and that row's own pieces
    // are packed into one line.
    chainEnd = rowEnd[r + 1];
  };
  size_t next = 0;
  for (size_t r = 0; r < rowEnd.size(); ++r) {
    double used = 0.0;
    // The line's first piece has to be in its final place now, because reflow reads its start to
    // find the next line.
    settle(next + 1);
    const CDrawObject* rowFirst = next < rowEnd[r] ? stream[next] : nullptr;
    while (next < rowEnd[r]) {
      // A word: up to and including the first break, blank or tab.
      size_t end = next;
      bool endedInBreak = false;
      while (end < rowEnd[r]) {
        const CDrawObject* piece = stream[end++];
        if (IsBreakPiece(piece)) {
          endedInBreak = true;
          break;
        }
        if (IsSpacePiece(piece) || IsTabPiece(piece))
          break;
      }
      // The word must be laid before it is measured, since RowWidth takes the union of boxes at
      // their present places.
      settle(end);
      const Pieces word(stream.begin() + std::ptrdiff_t(next), stream.begin() + std::ptrdiff_t(end));
      const double width = RowWidth(word);
      // With a box 10 wide and words of 4, 5 and 3, the first two fill 9 and the third would reach
      // 12, so it goes to the next line. The blank that ends a word counts in its width.
      if (boxWidth < used + width) {
        // A word wider than the box stands alone on its line and is never split.
        if (used < kEmptyLineWidth && width > boxWidth) {
          output.insert(output.end(), word.begin(), word.end());
          // Without this step a word that is too wide would be handed from line to line forever.
          // In the ordinary overflow next still points at the word, and reflow passes it on.
          next = end;
        }
        reflow(r, next, rowFirst);
        break;
      }
      used += width;
      output.insert(output.end(), word.begin(), word.end());
      next = end;
      if (endedInBreak) {
        // Whatever follows a break starts a new line.
        reflow(r, next, rowFirst);
        break;
      }
    }
  }
  // Only the number of lines is handed back; the rows themselves are empty. A caller that needs
  // them has to group output again, as ReflowText does.
  rows.assign(rowEnd.size(), Pieces());
  RebaselineRows(output);
}

void RebaselineRows(Pieces& pieces) {
  Rows rows = GroupRows(pieces);
  if (rows.size() < 2)
    return;
  const double spacing = LineSpacingOf(pieces);
  // Moving row i moves every row after it too: the shift accumulates.
  double shift = 0.0;
  double above = PieceStart(rows.front().front()).y;
  for (size_t i = 1; i < rows.size(); ++i) {
    const double current = PieceStart(rows[i].front()).y + shift;
    const double target = above - MaxRowHeight(rows[i]) * spacing;
    // With height 2 and spacing 1.5, rows at 100, 98 and 90 should be 3 apart. The second gets a
    // shift of -1 and lands at 97; the third counts as 89, its target is 94, and the shift becomes
    // 4, which takes it from 90 to 94.
    shift += target - current;
    MoveRowBy(rows[i], CFPoint(0.0, shift));
    above = PieceStart(rows[i].front()).y;
  }
}

void AlignRow(Pieces& row, const CFRect& box, char justification, double threshold) {
  if (row.empty())
    return;
  const double left = box.left;
  // The lower limit also keeps the division by width in the justified case from dividing by zero.
  const double width = std::max(box.Width(), kMinAlignWidth);
  const bool trailingBlank = IsSpacePiece(row.back());
  const double first = PieceStart(row.front()).x;
  switch (justification) {
    case 'C':
    case 'R': {
      // A trailing blank is left out of the width, so the visible text is what gets centred or set
      // flush right. In a box from 0 to 10, text 6 wide starts at 2 for 'C' and at 4 for 'R'.
      const double natural = trailingBlank ? UnionBoxesButLast(row).Width() : RowWidth(row);
      const double target = justification == 'C' ? left + (width - natural) / 2.0 : left + width - natural;
      MoveRowBy(row, CFPoint(target - first, 0.0));
      break;
    }
    case 'P': {
      int blanks =
          int(std::count_if(row.begin(), row.end(), [](const CDrawObject* p) { return IsSpacePiece(p); }));
      double natural = RowWidth(row);
      if (trailingBlank) {
        // A blank at the end of the line is no gap between words and takes no share of the free
        // space.
        --blanks;
        natural = UnionBoxesButLast(row).Width();
      }
      // Lines that fill less than the threshold's share of the box are not stretched, nor are
      // lines without an inner blank or without free space. This test also guards the division by
      // blanks.
      if (blanks > 0 && natural / width >= threshold && width - natural > 0.0) {
        // With a box 10 wide, a natural width of 8 and two inner blanks, the gap is 1: pieces from
        // the first blank on move by 1, those from the second on by 2.
        const double gap = (width - natural) / blanks;
        // Each blank and everything after it moves right by one more gap.
        double shift = 0.0;
        int spread = 0;
        for (CDrawObject* piece : row) {
          // The count stops at the inner blanks. A trailing blank moves along with the shift
          // reached so far but adds nothing to it.
          if (spread < blanks && IsSpacePiece(piece)) {
            shift += gap;
            ++spread;
          }
          if (shift != 0.0)
            MovePieceTo(piece, PieceStart(piece) + CFPoint(shift, 0.0));
        }
      }
      break;
    }
    default:
      MoveRowBy(row, CFPoint(left - first, 0.0));
      break;
  }
}

void PlaceSingleLine(Pieces& pieces, const CFRect& /*box*/, const CFPoint& anchor, char justification) {
  pieces = FlattenRows(GroupRows(pieces));
  if (pieces.empty())
    return;
  const CFRect u = UnionBoxes(pieces);
  CFPoint reference;
  if (justification == 'C' || justification == 'P')
    reference = u.CenterPoint();
  else if (justification == 'L')
    reference = u.BottomLeft();
  else
    reference = u.BottomRight();
  // The anchor's y is matched to the pieces' start, not to the edge or middle of the box, so
  // letters reaching below the line do not lift it. Only x depends on the justification: for text
  // from 0 to 6 and an anchor at 10, 'L' starts at 10, 'C' at 7 and 'R' at 4.
  reference.y = PieceStart(pieces.front()).y;
  MoveRowBy(pieces, anchor - reference);
}

CFPoint ReflowText(Pieces& pieces, CDrawObject* newPiece, const CFPoint& cursor, const CFRect& box,
                   const CFPoint& anchor, char justification, double threshold) {
  Rows rows = GroupRows(pieces);
  // Has to be looked up before the rows are packed below, which can move their ends away from the
  // cursor.
  const int endRow = FindRowEndingAt(rows, cursor);
  // Kept as a piece and not as a point: packing may move it, and its new start is read afterwards
  // as the place of insertion.
  CDrawObject* nearest = nullptr;
  if (endRow < 0 && newPiece != nullptr) {
    double best = 0.0;
    for (CDrawObject* piece : pieces) {
      const double d = PointDistance(PieceStart(piece), cursor);
      if (nearest == nullptr || d < best) {
        nearest = piece;
        best = d;
      }
    }
  }
  for (Pieces& row : rows)
    PositionRow(box, row);
  if (newPiece != nullptr) {
    if (endRow >= 0) {
      // The row was packed again: the new piece follows its last piece.
      Pieces& row = rows[size_t(endRow)];
      MovePieceTo(newPiece, PieceEnd(row.back()));
      row.push_back(newPiece);
    } else {
      const CFPoint reference = nearest != nullptr ? PieceStart(nearest) : cursor;
      const CTextSettings& s = PieceSettings(newPiece);
      // A break pushes nothing to the right; without this case its character spacing would still
      // be added.
      const double advance =
          IsBreakPiece(newPiece) ? 0.0 : PieceBox(newPiece).Width() + s.CharSpacing * s.CharSize.cx;
      const int r = FindRowAtY(rows, reference.y);
      if (r >= 0) {
        Pieces& row = rows[size_t(r)];
        for (size_t i = 0; i < row.size(); ++i) {
          if (std::fabs(PieceStart(row[i]).x - reference.x) <= kRowTolerance &&
              std::fabs(PieceStart(row[i]).y - reference.y) <= kRowTolerance) {
            MovePieceTo(newPiece, reference);
            // Makes room first, then inserts. In the other order the new piece would be moved
            // along with those after it.
            TranslateFrom(row, i, advance);
            row.insert(row.begin() + std::ptrdiff_t(i), newPiece);
            break;
          }
        }
      }
    }
  }
  pieces = FlattenRows(rows);
  if (IsBoxEmpty(box)) {
    if (!pieces.empty())
      PlaceSingleLine(pieces, box, anchor, justification);
  } else {
    WrapRows(pieces, rows, box, anchor, justification);
    // WrapRows leaves rows without pieces, so the lines are grouped again from their new places.
    // Aligning moves the pieces themselves through their pointers, and the list in pieces needs no
    // update.
    Rows lines = GroupRows(pieces);
    for (Pieces& line : lines)
      AlignRow(line, box, justification, threshold);
  }
  // Read only now, after wrapping and aligning, so the returned point follows the new piece even
  // when it ended up on another line.
  if (newPiece != nullptr)
    return PieceEnd(newPiece);
  return pieces.empty() ? cursor : PieceEnd(pieces.back());
}

void RelayoutAll(Pieces& pieces, const CFRect& box, const CFPoint& anchor, char justification,
                 double threshold) {
  if (pieces.empty())
    return;
  for (CDrawObject* piece : pieces) {
    const CTextLine* text = AsTextPiece(piece);
    if (text == nullptr)
      continue;
    // The measured boxes are discarded first, because all widths in the flow below come from them.
    piece->InvalidateExtents();
    // A text that still has next to no width gets its font loaded and its layout reset before it
    // is placed.
    if (piece->Extents().Width() < kNoBoxSize) {
      text->EnsureFontLoadedQuiet();
      static_cast<CTextLine*>(piece)->ResetLayout();
    }
  }
  FlowFromBox(box, pieces);
  // Without a new piece the cursor has no influence on the layout, so the corner passed here is
  // just a filler, and the returned point is not needed.
  ReflowText(pieces, nullptr, box.TopLeft(), box, anchor, justification, threshold);
}

void ApplySettingsToPieces(Pieces& pieces, const CTextSettings& record, const CFRect& box,
                           const CFPoint& anchor, char justification, double threshold) {
  if (pieces.empty())
    return;
  for (CDrawObject* piece : pieces) {
    if (AsTextPiece(piece) == nullptr)
      continue;
    auto* text = static_cast<CTextLine*>(piece);
    // A copy, so the caller's record keeps its own angle and justification.
    CTextSettings settings = record;
    // The layout advances along x from each piece's left end, which holds only for unrotated,
    // left-aligned pieces. The justification of the whole text is applied to the rows by
    // ReflowText.
    settings.Angle = 0.0;
    settings.Justification = 'L';
    text->SetSettings(settings);
    text->SetColorIndex(record.ColorIndex);
    // Must follow the new settings and precede the flow, which measures the pieces with them.
    // Objects that are not text keep their look but are flowed with the rest.
    text->ResetLayout();
  }
  FlowFromBox(box, pieces);
  ReflowText(pieces, nullptr, box.TopLeft(), box, anchor, justification, threshold);
}

}  // namespace MTextLayout
