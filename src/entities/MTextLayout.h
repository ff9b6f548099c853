// The layout half of multi-line text: a paragraph is nothing but its
// one-character pieces (text lines) and where they stand; these functions
// group them into rows, break rows at words inside a box, space the lines,
// align each line and place a box-less text through an anchor. They move
// pieces and reorder the arrays they are given; they never own, create or
// delete a piece.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QChar>

#include <vector>

class CDrawObject;
class CFTransform;
class CTextSettings;

namespace MTextLayout {

// Borrowed pieces; rows are pieces of one baseline, left to right.
using Pieces = std::vector<CDrawObject*>;
using Rows = std::vector<Pieces>;

// The justify threshold every caller passes: a 'P' line is stretched only
// when its natural width is at least this share of the box width.
inline constexpr double kJustifyThreshold = 0.5;
// Two starts with y this close stand on one row.
inline constexpr double kRowTolerance = 0.0001;
// A box thinner or lower than this is no box.
inline constexpr double kNoBoxSize = 0.00001;

// --- Pieces
// The piece's attribute record; the record defaults for a piece that is no text line.
const CTextSettings& PieceSettings(const CDrawObject* piece);
// The piece's start point (vertex 0), the left end of its baseline.
CFPoint PieceStart(const CDrawObject* piece);
// Moves the piece so that it starts at the point.
void MovePieceTo(CDrawObject* piece, const CFPoint& start);
// Line ends (characters 2 and 13), blanks and tabs.
bool IsBreakPiece(const CDrawObject* piece);
bool IsSpacePiece(const CDrawObject* piece);
bool IsTabPiece(const CDrawObject* piece);
bool IsPunctuation(QChar character);
// The box the layout reserves for the piece (breaks: zero wide; blanks at
// most half a character wide; tabs four characters; others their extents).
CFRect PieceBox(const CDrawObject* piece);
// Where the next character starts: past the box plus the character spacing.
CFPoint PieceEnd(const CDrawObject* piece);
// Whether the box has a size at all (else the text is a single line through an anchor).
bool IsBoxEmpty(const CFRect& box);

// --- Rows
// The pieces by baseline, top row first, each row left to right.
Rows GroupRows(const Pieces& pieces);
// The rows one after the other: the reading order.
Pieces FlattenRows(const Rows& rows);
// The largest character height of the row; 1 for an empty row.
double MaxRowHeight(const Pieces& row);
// The line spacing of the first piece, else of the current text settings.
double LineSpacingOf(const Pieces& pieces);
CFRect UnionBoxes(const Pieces& pieces);
CFRect UnionBoxesButLast(const Pieces& pieces);
double RowWidth(const Pieces& row);
// First row whose first piece stands on the baseline y; -1 when none.
int FindRowAtY(const Rows& rows, double y);
// First row whose last piece ends at the point; -1 when none.
int FindRowEndingAt(const Rows& rows, const CFPoint& p);

// --- Moving
// The piece's start becomes its image under the transform.
void TranslatePiece(CDrawObject* piece, const CFTransform& t);
// Moves the pieces of the row from the index on by dx.
void TranslateFrom(Pieces& row, size_t index, double dx);
// Moves every piece of the rows from the index on.
void ShiftRowsFrom(Rows& rows, size_t index, const CFTransform& t);
// The first piece at the box's left edge on its own baseline, each further
// one at the end of the one before.
void PositionRow(const CFRect& box, Pieces& row);
// Reading order, then all pieces as one run from the box's left edge.
void FlowFromBox(const CFRect& box, Pieces& pieces);
// Moves the block so that it continues after the list's last piece and appends it.
void AppendAfter(Pieces& list, Pieces& more);

// --- Lines
// Breaks packed rows into lines inside the box (output: reading order);
// without a box places a single row through the anchor.
void WrapRows(Pieces& output, Rows& rows, const CFRect& box, const CFPoint& anchor, char justification);
// Each further line one (tallest character x line spacing) below the one above.
void RebaselineRows(Pieces& pieces);
// Left, centre, right or full justification of one line in the box.
void AlignRow(Pieces& row, const CFRect& box, char justification, double threshold);
// The box-less layout: one line left of, centred on or right of the anchor.
void PlaceSingleLine(Pieces& pieces, const CFRect& box, const CFPoint& anchor, char justification);
// The whole layout with an optional new piece inserted at the cursor; the
// pieces end in reading order. Answers the cursor after the new piece (or
// after the last piece, or the cursor given when there is none).
CFPoint ReflowText(Pieces& pieces, CDrawObject* newPiece, const CFPoint& cursor, const CFRect& box,
                   const CFPoint& anchor, char justification, double threshold);
// Measures every piece again (a missing font quietly substituted) and lays all out.
void RelayoutAll(Pieces& pieces, const CFRect& box, const CFPoint& anchor, char justification,
                 double threshold);
// Gives every piece a copy of the record (angle 0, left-justified) and lays all out.
void ApplySettingsToPieces(Pieces& pieces, const CTextSettings& record, const CFRect& box,
                           const CFPoint& anchor, char justification, double threshold);

}  // namespace MTextLayout
