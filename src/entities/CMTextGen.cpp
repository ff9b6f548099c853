// The multi-line text editing engine: edit steps compared row by row, typing,
// Backspace and Delete, the cursor keys, box changes and undo.
#include "entities/CMTextGen.h"

#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "entities/SpellChecker.h"
#include "geometry/GeomConstants.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

using MTextLayout::Pieces;
using MTextLayout::Rows;

// Two points this close are one cursor position.
constexpr double kCursorTolerance = 0.00001;
// A new box must be wider than this.
constexpr double kMinNewBoxWidth = 0.01;
// These names are extended-data entries set to 1 on a piece for the length of one operation. A new
// layout moves the pieces, so the cursor's new place is read from the marked piece afterwards and
// not from old coordinates.
const QString kMarkNext = QStringLiteral("CURSORMARKNEXT");
const QString kMarkPrev = QStringLiteral("CURSORMARKPREV");
const QString kMarkCursor = QStringLiteral("CURSORMARK");
const QString kMarkPasteEnd = QStringLiteral("PASTE_END");
// A slant outside 0..361 degrees is no slant.
constexpr double kMaxSlantDegrees = 361.0;

// Without a configuration the record's own defaults are used, so callers need no null check.
CTextSettings CurrentTextSettings() {
  const Settings* configuration = GetSettingValues();
  return configuration != nullptr ? configuration->TextSettingsRecord : CTextSettings();
}

bool SamePoint(const CFPoint& a, const CFPoint& b) {
  return PointDistance(a, b) <= kCursorTolerance;
}

// Same place, and the same character and look.
bool PieceUnchanged(const CDrawObject* a, const CDrawObject* b) {
  if (!SamePoint(MTextLayout::PieceStart(a), MTextLayout::PieceStart(b)))
    return false;
  const bool aText = a->GetTypeCode() == CTextLine::kTypeCode;
  const bool bText = b->GetTypeCode() == CTextLine::kTypeCode;
  if (aText != bText)
    return true;
  if (!aText)
    return true;
  const auto* x = static_cast<const CTextLine*>(a);
  const auto* y = static_cast<const CTextLine*>(b);
  return x->GetText() == y->GetText() && x->GetSettings().IsEqual(y->GetSettings());
}

// Compares pairwise in row order. Rows of different length are unequal at once, which also makes
// an empty padding row differ from a row with pieces.
bool RowsEqual(const Pieces& a, const Pieces& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!PieceUnchanged(a[i], b[i]))
      return false;
  }
  return true;
}

// Pieces from the one before the trailing blank back to the blank before it
// (included), or to the row's start; 0 without a trailing blank.
size_t CharsBackToSpace(const Pieces& row) {
  if (row.empty() || !MTextLayout::IsSpacePiece(row.back()))
    return 0;
  // With the row "ab cd " (six pieces) last is 5; the loop counts d, c and the blank at index 2,
  // then stops and returns 3. A row that is one single blank gives last = 0, so the loop does not
  // run and the result is 0.
  const size_t last = row.size() - 1;
  size_t count = 0;
  for (size_t i = last; i-- > 0;) {
    ++count;
    if (MTextLayout::IsSpacePiece(row[i]))
      break;
  }
  return count;
}

CDrawObject* FindMarked(const Pieces& pieces, const QString& name) {
  // The manager is tested first, so a piece without extended data is passed over. Only the value 1
  // counts as marked; PasteInto clears its mark by writing 0 instead of removing the entry.
  for (CDrawObject* piece : pieces) {
    if (piece->FindXDataMgr() != nullptr && piece->GetXDataInt(name, 0, false) == 1)
      return piece;
  }
  return nullptr;
}

// The stop of the row (its end or a piece's start) nearest the point.
CFPoint NearestStopInRow(const Pieces& row, const CFPoint& p) {
  // The row must hold at least one piece. The row's end is the first candidate and the comparison
  // is strict, so on a tie the end wins over a piece's start.
  CFPoint best = MTextLayout::PieceEnd(row.back());
  double distance = PointDistance(best, p);
  for (CDrawObject* piece : row) {
    const CFPoint start = MTextLayout::PieceStart(piece);
    const double d = PointDistance(start, p);
    if (d < distance) {
      best = start;
      distance = d;
    }
  }
  return best;
}

// Among the ends of all pieces, then the starts of the rows, the first nearest the point.
CFPoint NearestCursorStop(const Pieces& pieces, const CFPoint& p) {
  // An empty text has no stops, so the point comes back unchanged. The comparison is strict, so of
  // two stops equally near the one offered first wins: piece ends go before row starts. The row
  // starts are offered because no piece of the row ends in front of its first character.
  if (pieces.empty())
    return p;
  CFPoint best = MTextLayout::PieceEnd(pieces.front());
  double distance = PointDistance(best, p);
  const auto offer = [&](const CFPoint& stop) {
    const double d = PointDistance(stop, p);
    if (d < distance) {
      best = stop;
      distance = d;
    }
  };
  for (CDrawObject* piece : pieces)
    offer(MTextLayout::PieceEnd(piece));
  for (const Pieces& row : MTextLayout::GroupRows(pieces))
    offer(MTextLayout::PieceStart(row.front()));
  return best;
}

const QString kMarkMisspelled = QStringLiteral("MISSPELLED");

// A word: a run of pieces of one row between blanks, tabs and line ends.
struct MTextWord {
  QString text;
  Pieces pieces;
};

std::vector<MTextWord> CollectWords(const Pieces& pieces, bool selectedOnly) {
  std::vector<MTextWord> words;
  for (const Pieces& row : MTextLayout::GroupRows(pieces)) {
    MTextWord word;
    const auto finish = [&] {
      if (!word.pieces.empty())
        words.push_back(std::move(word));
      // The word was moved from, or never filled; either way the next one starts from a fresh
      // value.
      word = MTextWord();
    };
    for (CDrawObject* piece : row) {
      // The highlight test comes before the blank test, so in a selection-only run a piece outside
      // the selection neither joins a word nor ends one.
      if (selectedOnly && !piece->IsHighlighted())
        continue;
      if (MTextLayout::IsSpacePiece(piece) || MTextLayout::IsTabPiece(piece) ||
          MTextLayout::IsBreakPiece(piece) || piece->GetTypeCode() != CTextLine::kTypeCode) {
        finish();
        continue;
      }
      word.text += static_cast<const CTextLine*>(piece)->GetText();
      word.pieces.push_back(piece);
    }
    // The row's last word has no blank after it to end it, and a word must not run on into the
    // next row.
    finish();
  }
  return words;
}

// Leading and trailing punctuation goes, unless the word is nothing else.
void TrimPunctuation(MTextWord& word) {
  // For "(cat)," the loops stop at first = 1 and last = 4, which leaves "cat" and the pieces 1 to
  // 3.
  qsizetype first = 0;
  qsizetype last = word.text.size();
  while (first < last && MTextLayout::IsPunctuation(word.text.at(first)))
    ++first;
  while (last > first && MTextLayout::IsPunctuation(word.text.at(last - 1)))
    --last;
  // The cut uses character positions as piece positions, which holds only with one character per
  // piece. If the counts differ, the word stays whole.
  if (first == last || word.pieces.size() != size_t(word.text.size()))
    return;
  word.text = word.text.mid(first, last - first);
  word.pieces = Pieces(word.pieces.begin() + first, word.pieces.begin() + last);
}

const MTextWord* FindMarkedWord(const std::vector<MTextWord>& words, const CFPoint& p, double tolerance) {
  // The result points into the caller's vector, so the vector must outlive it. The best distance
  // starts at the tolerance and the test is strict: a start exactly at the tolerance is not found.
  // Words without a misspelling mark are never returned.
  const MTextWord* best = nullptr;
  double distance = tolerance;
  for (const MTextWord& word : words) {
    for (CDrawObject* piece : word.pieces) {
      if (!CMTextGen::IsMarkedMisspelled(piece))
        continue;
      const double d = PointDistance(MTextLayout::PieceStart(piece), p);
      if (d < distance) {
        best = &word;
        distance = d;
      }
    }
  }
  return best;
}

int FindRowOfCursor(const Rows& rows, const CFPoint& cursor) {
  // Only the height is compared, with the baseline of each row's first piece, so the cursor's x
  // plays no part. The result is -1 when no row has that baseline, as on the still empty line
  // after Enter.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (std::fabs(MTextLayout::PieceStart(rows[r].front()).y - cursor.y) <= kCursorTolerance)
      return int(r);
  }
  return -1;
}

}  // namespace

CMTextGen::CMTextGen() {
  // New texts start with the configured mask switch and justification. The setter drops a letter
  // it does not know, and the member then keeps its initial value.
  const CTextSettings current = CurrentTextSettings();
  m_maskSwitch = current.BlotOut;
  SetJustification(current.Justification);
}

CMTextGen::~CMTextGen() = default;

// ---------------------------------------------------------------------------
// Setup and frames
// ---------------------------------------------------------------------------

void CMTextGen::SetJustification(char justification) {
  // Any other letter leaves the present justification in force. ApplyOption relies on this when it
  // passes on the first letter of a value unchecked.
  if (justification == 'C' || justification == 'L' || justification == 'P' || justification == 'R')
    m_justification = justification;
}

// Pieces, box and cursor are kept unrotated; the text's angle enters only here. The order counts:
// centre to the origin, turn, and back. With a box from (0, 0) to (10, 4) and a quarter turn, (10,
// 2) becomes (5, 0), then (0, 5), then (5, 7). As the turn is about the box centre, a change of
// m_box also changes where turned text appears.
CFTransform CMTextGen::GetLocalToWorld() const {
  const CFPoint centre = m_box.CenterPoint();
  CFTransform t;
  t.Translate(CFPoint(-centre.x, -centre.y));
  t.Rotate(m_angle);
  t.Translate(centre);
  return t;
}

CFTransform CMTextGen::GetWorldToLocal() const {
  return InverseTransform(GetLocalToWorld());
}

// A box shrunk to the anchor point is the state "no box": the text is then one line placed through
// the anchor instead of being wrapped.
void CMTextGen::SetAnchor(const CFPoint& p) {
  m_anchor = p;
  m_box = CFRect(p.x, p.y, p.x, p.y);
}

void CMTextGen::SetBoxFromCorners(const CFPoint& a, const CFPoint& b) {
  const CFPoint d = b - a;
  // The corners are given in world coordinates, so their diagonal is projected on the text's own
  // axes to get width and height. With a quarter turn, a = (0, 0) and b = (4, 10), along is 10 and
  // across is 4; around the midpoint (2, 5) this gives the unrotated box from (-3, 3) to (7, 7).
  const double along = std::fabs(d.x * std::cos(m_angle) + d.y * std::sin(m_angle));
  const double across = std::fabs(-d.x * std::sin(m_angle) + d.y * std::cos(m_angle));
  if (along < MTextLayout::kNoBoxSize || across < MTextLayout::kNoBoxSize) {
    SetAnchor(a);
  } else {
    // The turn is about the box centre, which is the corners' midpoint in both frames.
    const CFPoint c((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    const CFRect box(c.x - along / 2.0, c.y - across / 2.0, c.x + along / 2.0, c.y + across / 2.0);
    // Without pieces there is nothing to lay out and the box is stored directly. With pieces
    // SetBox must do it, because it moves the text and breaks its lines anew.
    if (GetVisiblePieces().empty())
      m_box = box;
    else
      SetBox(box);
  }
  // This comes after the box has been set, since the empty cursor is derived from it.
  if (GetVisiblePieces().empty())
    m_cursor = GetEmptyCursor();
}

void CMTextGen::MoveContent(const CFPoint& offset) {
  // Pieces, box, anchor and cursor shift by the same offset, so the line breaks stay valid and no
  // new layout is needed. No undo record is made here; BeginUpdate before and EndUpdate after the
  // movement produce one.
  for (CDrawObject* piece : GetVisiblePieces())
    MTextLayout::MovePieceTo(piece, MTextLayout::PieceStart(piece) + offset);
  m_box.left += offset.x;
  m_box.right += offset.x;
  m_box.top += offset.y;
  m_box.bottom += offset.y;
  m_anchor = m_anchor + offset;
  m_cursor = m_cursor + offset;
}

void CMTextGen::SetBox(const CFRect& box) {
  // Written as a negated comparison, the test also turns away a width that is not a number. A
  // refused box leaves text, box and cursor as they were.
  if (box == m_box || !(box.Width() > kMinNewBoxWidth))
    return;
  Pieces visible = GetVisiblePieces();
  if (!visible.empty()) {
    // The first piece in reading order goes to the left edge, one line below the top, and the
    // others keep their distance to it. With a character height of 2, a line spacing of 1.5 and a
    // top of 100, the first baseline is at 97.
    const Pieces reading = MTextLayout::FlattenRows(MTextLayout::GroupRows(visible));
    const CTextSettings& first = MTextLayout::PieceSettings(reading.front());
    const CFPoint target = box.TopLeft() - CFPoint(0.0, first.CharSize.cy * first.LineSpacing);
    const CFPoint offset = target - MTextLayout::PieceStart(reading.front());
    for (CDrawObject* piece : visible)
      MTextLayout::MovePieceTo(piece, MTextLayout::PieceStart(piece) + offset);
    // Line breaks depend on the width alone. A box that only changes its height or place is done
    // with the shift above, and the cursor goes to the start of the text.
    if (std::fabs(box.Width() - m_box.Width()) > kCursorTolerance) {
      MTextLayout::FlowFromBox(box, visible);
      m_cursor = Reflow(visible, nullptr, m_cursor, box);
    } else {
      m_cursor = target;
    }
  }
  // Stored last, because the width test above needs the old box; the layout gets the new one as an
  // argument.
  m_box = box;
}

void CMTextGen::LoadFromText(const CMText& text) {
  m_pieces.DeleteAll();
  m_undo.PurgeDead(true);
  // The old box is cleared so that SetBox does not take an equal box for no change. The pieces are
  // already gone at this point, so SetBox moves nothing.
  m_box = CFRect();
  SetBox(text.GetBox());
  // SetBox refuses a box that is too narrow, such as that of a box-less text; the direct
  // assignment takes over the stored box in that case too.
  m_box = text.GetBox();
  m_angle = text.GetAngle();
  SetJustification(text.GetJustification());
  m_maskSwitch = text.GetEditMaskFlag();
  for (CDrawObject* piece : text.GetPieces()) {
    // The engine edits copies, so the entity's own pieces stay untouched. The highlight is the
    // engine's selection, so a loaded text starts with nothing selected.
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    copy->SetHighlighted(false);
    m_pieces.Add(std::move(copy));
  }
  // Needs box and justification in place, because for an empty text the end is the empty cursor
  // derived from them.
  m_cursor = GetTextEnd(GetVisiblePieces());
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

Pieces CMTextGen::GetVisiblePieces() const {
  // The array also holds pieces that edits have retired for undo, so the erase state decides what
  // belongs to the present text. The pointers are borrowed, and they come in storage order, which
  // need not be reading order.
  Pieces visible;
  for (const auto& piece : m_pieces) {
    if (piece->GetEraseState() == CMTextGenUndoManager::kVisible)
      visible.push_back(piece.get());
  }
  return visible;
}

QString CMTextGen::GetText() const {
  // The rows are formed from the pieces' positions first, because edits can leave later characters
  // stored before earlier ones. Pieces that are not text lines add nothing.
  QString text;
  for (CDrawObject* piece : MTextLayout::FlattenRows(MTextLayout::GroupRows(GetVisiblePieces()))) {
    if (piece->GetTypeCode() == CTextLine::kTypeCode)
      text += static_cast<CTextLine*>(piece)->GetText();
  }
  return text;
}

double CMTextGen::LineDistance(const Pieces& pieces) const {
  // The spacing factor comes from the given pieces, the character height from the current
  // settings. A factor of 1.5 and a height of 2 give 3.
  return MTextLayout::LineSpacingOf(pieces) * CurrentTextSettings().CharSize.cy;
}

CFPoint CMTextGen::GetLineStart(const CFPoint& p) const {
  // Gives the start of the line below p. In a box from x = 0 to 10 that is 0 for 'L', 5 for 'C'
  // and 'P', and 10 for 'R'. TypeChar uses it to place the cursor after Enter.
  CFPoint start(m_box.left, p.y - LineDistance(GetVisiblePieces()));
  if (m_justification == 'C' || m_justification == 'P')
    start.x += m_box.Width() / 2.0;
  else if (m_justification == 'R')
    start.x += m_box.Width();
  return start;
}

CFPoint CMTextGen::GetEmptyCursor() const {
  // Without a box the lower-left corner is the anchor point itself. With a box the cursor stands
  // on the first baseline: for a top of 20 and a line distance of 3 it is at y = 17.
  if (BoxIsEmpty())
    return m_box.BottomLeft();
  const double down = LineDistance(GetVisiblePieces());
  if (m_justification == 'C')
    return CFPoint(m_box.CenterPoint().x, m_box.top - down);
  if (m_justification == 'R')
    return CFPoint(m_box.right, m_box.top - down);
  return CFPoint(m_box.left, m_box.top - down);
}

CFPoint CMTextGen::GetTextEnd(const Pieces& pieces) const {
  // The last piece in reading order decides, not the last one stored.
  const Rows rows = MTextLayout::GroupRows(pieces);
  if (rows.empty())
    return GetEmptyCursor();
  return MTextLayout::PieceEnd(rows.back().back());
}

bool CMTextGen::IsCursorAtEnd(const Pieces& pieces) const {
  // An empty text counts as the end. So does a cursor below the pieces of a boxed text: that is
  // the new line after Enter, on which no piece stands yet. Typing there must append and not
  // insert.
  if (pieces.empty() || SamePoint(m_cursor, GetTextEnd(pieces)))
    return true;
  return !BoxIsEmpty() && m_cursor.y < MTextLayout::UnionBoxes(pieces).bottom;
}

CDrawObject* CMTextGen::FindPieceAtCursor(const Pieces& pieces) const {
  // Null means that no piece starts here, as at the end of a row or on an empty line.
  for (CDrawObject* piece : pieces) {
    if (SamePoint(MTextLayout::PieceStart(piece), m_cursor))
      return piece;
  }
  return nullptr;
}

CDrawObject* CMTextGen::GlyphAtCaret() const {
  const Pieces visible = GetVisiblePieces();
  // The character after the caret has precedence; the one before it is taken only when no text
  // piece starts here, as at the end of a line.
  if (CDrawObject* at = FindPieceAtCursor(visible);
      at != nullptr && at->GetTypeCode() == CTextLine::kTypeCode)
    return at;
  for (CDrawObject* piece : visible) {
    if (piece->GetTypeCode() == CTextLine::kTypeCode && SamePoint(MTextLayout::PieceEnd(piece), m_cursor))
      return piece;
  }
  return nullptr;
}

CFPoint CMTextGen::GetCursorWorld() const {
  CFPoint world;
  TransformPoint(world, m_cursor, GetLocalToWorld());
  return world;
}

void CMTextGen::SetCursorWorld(const CFPoint& p) {
  CFPoint local;
  TransformPoint(local, p, GetWorldToLocal());
  const Pieces visible = GetVisiblePieces();
  // The given point snaps to a real cursor position, because later lookups match the cursor
  // against piece starts and ends within a very small tolerance.
  m_cursor = visible.empty() ? GetEmptyCursor() : NearestCursorStop(visible, local);
}

// ---------------------------------------------------------------------------
// Edit steps
// ---------------------------------------------------------------------------

CMTextGen::EditStep::~EditStep() {
  // An operation that returns before CommitEdit gets its pieces back at their old places here. The
  // cursor and the box are not restored, so whatever an operation did to them stays.
  if (!closed)
    PutBack(false);
}

std::vector<std::pair<CDrawObject*, CDrawObject*>> CMTextGen::EditStep::PutBack(bool keepMoved) {
  std::vector<std::pair<CDrawObject*, CDrawObject*>> moved;
  // Returns pairs of an original and its clone at the new place. The clone has to be made before
  // the original moves back, since it takes its position from it. The step owns the clones.
  for (size_t i = 0; i < originals.size(); ++i) {
    CDrawObject* piece = originals[i];
    const CFPoint now = MTextLayout::PieceStart(piece);
    // An exact comparison on purpose: a shift too small to need a clone is still taken back to the
    // last digit, so repeated edits do not let a piece drift.
    if (now.x == originalStarts[i].x && now.y == originalStarts[i].y)
      continue;
    // A piece laid out again onto its own place (within the row comparison's
    // tolerance) counts as unchanged: it needs no copy.
    if (keepMoved && !SamePoint(now, originalStarts[i]))
      moved.emplace_back(piece, owned.GetAt(owned.Add(piece->Clone())));
    MTextLayout::MovePieceTo(piece, originalStarts[i]);
  }
  return moved;
}

void CMTextGen::OpenStep(EditStep& step) const {
  // The working list starts with the engine's own pieces, not with copies. An operation may move,
  // drop or reorder them there; the saved starts make the moves reversible. The end values equal
  // the start values until the operation sets them.
  step.originals = GetVisiblePieces();
  step.working = step.originals;
  step.originalStarts.reserve(step.originals.size());
  for (CDrawObject* piece : step.originals)
    step.originalStarts.push_back(MTextLayout::PieceStart(piece));
  step.startCursor = step.endCursor = m_cursor;
  step.startBox = step.endBox = m_box;
  step.startAngle = step.endAngle = m_angle;
}

void CMTextGen::CommitEdit(EditStep& step) {
  // Set first, so that the step's destructor does not put the pieces back a second time.
  step.closed = true;
  // What the operation moved is compared as a clone at its new place.
  const std::vector<std::pair<CDrawObject*, CDrawObject*>> moved = step.PutBack(true);
  // Once the originals are back in place, the working list would compare equal to the old text
  // because it holds the same objects. The clones stand in for the moved pieces, so old and new
  // rows can be compared by position.
  if (!moved.empty()) {
    std::unordered_map<const CDrawObject*, CDrawObject*> cloneOf(moved.begin(), moved.end());
    for (CDrawObject*& piece : step.working) {
      if (const auto it = cloneOf.find(piece); it != cloneOf.end())
        piece = it->second;
    }
  }
  Rows oldRows = MTextLayout::GroupRows(GetVisiblePieces());
  Rows newRows = MTextLayout::GroupRows(step.working);
  const size_t count = std::max(oldRows.size(), newRows.size());
  // The shorter list is filled up with empty rows, so a row that was added or removed shows up as
  // unequal.
  oldRows.resize(count);
  newRows.resize(count);
  // Only one unequal row: only it is replaced; else every row from the first unequal one.
  int unequal = 0;
  size_t firstUnequal = count;
  // Counting stops at the second unequal row, since one or several is all that matters. If rows 1
  // and 3 of five differ, rows 1 to 4 are looked at below, and equal ones among them are skipped
  // there.
  for (size_t i = 0; i < count && unequal < 2; ++i) {
    if (!RowsEqual(oldRows[i], newRows[i])) {
      if (unequal == 0)
        firstUnequal = i;
      ++unequal;
    }
  }
  size_t from = unequal == 0 ? 0 : firstUnequal;
  size_t to = unequal == 1 ? firstUnequal + 1 : count;
  Pieces gone;
  std::vector<CDrawObject*> addedFrom;
  for (size_t i = from; i < to; ++i) {
    const Pieces& oldRow = oldRows[i];
    const Pieces& newRow = newRows[i];
    const size_t shorter = std::min(oldRow.size(), newRow.size());
    // d is the length of the common beginning of both rows.
    size_t d = 0;
    while (d < shorter && PieceUnchanged(oldRow[d], newRow[d]))
      ++d;
    if (d == shorter && oldRow.size() == newRow.size())
      continue;
    size_t s = 0;
    // When typing at the end, as little as possible is replaced. "ab cd" plus "e" gives d = 5 and
    // no trailing blank, so s = 5 and only the new letter is added. "ab cd" plus a blank gives d =
    // 5 and back = 3, so s = 2: the word "cd" is replaced together with its blanks, and so reaches
    // the spelling check as a whole. In the other cases the row is replaced from its start.
    if (step.atEnd && !newRow.empty() && d > 0) {
      const size_t back = CharsBackToSpace(newRow);
      s = d > back + 1 ? d - back : 0;
    }
    for (size_t k = s; k < oldRow.size(); ++k)
      gone.push_back(oldRow[k]);
    for (size_t k = s; k < newRow.size(); ++k)
      addedFrom.push_back(newRow[k]);
  }
  // Old and new text are the same, so no undo record is made.
  if (gone.empty() && addedFrom.empty())
    return;
  CDrawObjectArray added;
  Pieces addedPieces;
  for (CDrawObject* piece : addedFrom) {
    // The new pieces are copies even where the working list still holds an engine piece, because
    // that piece is about to be retired and must stay as undo needs it. Copies drop an old
    // misspelling mark, as they are checked afresh below.
    std::unique_ptr<CDrawObject> copy = piece->Clone();
    copy->MarkErased(CMTextGenUndoManager::kVisible);
    if (IsMarkedMisspelled(copy.get()))
      copy->RemoveXDataInt(kMarkMisspelled);
    addedPieces.push_back(added.GetAt(added.Add(std::move(copy))));
  }
  // Runs before the drawing, so that the new pieces carry their marks when they are shown.
  CheckSpelling(addedPieces);
  if (m_screen != nullptr) {
    m_screen->ErasePieces(gone, GetLocalToWorld());
    Pieces shown;
    for (const auto& piece : added)
      shown.push_back(piece.get());
    m_screen->DrawPieces(shown, GetLocalToWorld());
  }
  // A box that the new pieces reach below grows down to them.
  CFRect startBox = step.startBox;
  if (!MTextLayout::IsBoxEmpty(startBox) && !added.IsEmpty()) {
    Pieces shown;
    for (const auto& piece : added)
      shown.push_back(piece.get());
    const double bottom = MTextLayout::UnionBoxes(shown).bottom;
    // If the box bottom is 10 and the new pieces reach down to 7, the bottom becomes 7. The grown
    // box also goes into the undo record as the start box, and as the end box too if the operation
    // itself left the box alone.
    if (bottom < startBox.bottom) {
      startBox.bottom = bottom;
      m_box = startBox;
      if (step.endBox == step.startBox)
        step.endBox = startBox;
    }
  }
  m_undo.Commit(CMTextGenUndoRecord::kReplaced, step.startCursor, startBox, step.startAngle, step.endCursor,
                step.endBox, step.endAngle);
  // The replaced pieces are retired and not deleted, so that undo can show them again. The record
  // is committed before pieces are retired or adopted, in the same order as in EndUpdate.
  m_undo.RetirePieces(gone, false);
  m_undo.AdoptPieces(added);
}

CFPoint CMTextGen::Reflow(Pieces& pieces, CDrawObject* newPiece, const CFPoint& cursor, const CFRect& box) {
  // Passes the engine's anchor, justification and threshold to the layout and returns the cursor
  // it finds. A null newPiece only lays out what is there. Several callers ignore the result and
  // find the cursor through a mark or the nearest stop.
  return MTextLayout::ReflowText(pieces, newPiece, cursor, box, m_anchor, m_justification,
                                 m_justifyThreshold);
}

std::unique_ptr<CDrawObject> CMTextGen::NewPiece(QChar character) const {
  // Justification, mask and angle belong to the paragraph as a whole, so a single character gets
  // neutral values for them. The piece is placed at m_cursor, which is why PasteInto changes the
  // cursor for a moment before calling this.
  CTextSettings settings = CurrentTextSettings();
  settings.Justification = 'L';
  settings.BlotOut = 0;
  settings.Angle = 0.0;
  auto piece = std::make_unique<CTextLine>();
  piece->SetSettings(settings);
  piece->SetLayer(settings.Layer);
  piece->SetColorIndex(settings.ColorIndex);
  piece->SetVertex(0, m_cursor);
  piece->SetText(QString(character));
  return piece;
}

void CMTextGen::AppendPiece(Pieces& pieces, CDrawObject* piece) {
  pieces.push_back(piece);
  // Does not set the cursor; TypeChar reads the new text end afterwards. Without a box the text
  // remains one line, placed as a whole through the anchor.
  if (BoxIsEmpty()) {
    MTextLayout::PlaceSingleLine(pieces, m_box, m_anchor, m_justification);
    return;
  }
  Rows rows = MTextLayout::GroupRows(pieces);
  Pieces& last = rows.back();
  // While the last row is still narrower than the box, aligning that one row is enough. A line
  // end, or a row that reaches the full width, needs the complete layout.
  MTextLayout::PositionRow(m_box, last);
  if (!MTextLayout::IsBreakPiece(piece) && MTextLayout::RowWidth(last) < m_box.Width())
    MTextLayout::AlignRow(last, m_box, m_justification, m_justifyThreshold);
  else
    Reflow(pieces, nullptr, m_cursor, m_box);
}

int CMTextGen::TypeChar(QChar character) {
  const char16_t code = character.unicode();
  const bool isBreak = code == 2 || code == 13;
  // With neither text nor box, Enter just moves the insertion point one line down. There is no
  // piece to record, so no undo step is made.
  if (isBreak && BoxIsEmpty() && GetVisiblePieces().empty()) {
    m_cursor.y -= LineDistance({});
    SetAnchor(m_cursor);
    return 1;
  }
  EditStep step;
  OpenStep(step);
  Pieces& pieces = step.working;
  const CFPoint oldCursor = m_cursor;
  // Taken before the edit, because the edit moves both the text end and the cursor.
  const bool atEnd = IsCursorAtEnd(pieces);
  CFRect grownBox;
  if (code == 8) {
    Backspace(pieces);
  } else {
    std::unique_ptr<CDrawObject> owned = NewPiece(character);
    // The plain pointer stays valid after the hand-over, because the step keeps the object until
    // it goes out of scope. CommitEdit puts a copy into the text.
    CDrawObject* piece = owned.get();
    step.owned.Add(std::move(owned));
    if (atEnd) {
      if (isBreak && BoxIsEmpty()) {
        // Enter gives a box-less text a box from its extent, one line above the first piece.
        static_cast<CTextLine*>(piece)->SetText(QStringLiteral(" "));
        AppendPiece(pieces, piece);
        grownBox = MTextLayout::UnionBoxes(pieces);
        const CTextSettings current = CurrentTextSettings();
        const Pieces reading = MTextLayout::FlattenRows(MTextLayout::GroupRows(pieces));
        // The top must leave room for one line above the first baseline. With that baseline at 10,
        // a height of 2 and a spacing of 1.5 it is at least 13.
        grownBox.top = std::max(grownBox.top, MTextLayout::PieceStart(reading.front()).y +
                                                  current.CharSize.cy * current.LineSpacing);
        // This flag also tells the code further down that a grown box exists.
        grownBox.hasPoints = true;
      } else {
        AppendPiece(pieces, piece);
        m_cursor = GetTextEnd(pieces);
      }
      // After Enter the cursor goes to the start of the line below, measured from its old place.
      // No piece stands there yet; IsCursorAtEnd recognises this position by its height.
      if (isBreak)
        m_cursor = GetLineStart(oldCursor);
    } else {
      // Inside the text the layout inserts the piece at the cursor. After a line end the pieces
      // behind it move to the next line, so the cursor snaps to the stop nearest that line's
      // start.
      m_cursor = Reflow(pieces, piece, m_cursor, m_box);
      if (isBreak)
        m_cursor = NearestCursorStop(pieces, GetLineStart(oldCursor));
    }
  }
  if (grownBox.hasPoints) {
    // Remembered for FinishLayout, which aligns such a text once more. The box is assigned only
    // now, because the cursor calculation above still needs the box-less state.
    m_boxGrown = true;
    grownBox.right = std::max(grownBox.right, GetTextEnd(pieces).x);
    m_box = grownBox;
  }
  step.endCursor = m_cursor;
  step.endBox = m_box;
  step.atEnd = atEnd;
  CommitEdit(step);
  return 1;
}

void CMTextGen::Backspace(Pieces& pieces) {
  const Rows rows = MTextLayout::GroupRows(pieces);
  if (rows.empty())
    return;
  const bool atEnd = IsCursorAtEnd(pieces);
  CDrawObject* target = nullptr;
  // The piece to remove depends on where the cursor stands: at the text end the last piece, at a
  // row's end that row's last piece, otherwise the piece before the one at the cursor. For the
  // first piece of a row that is the last piece of the row above; at the very start of the text
  // nothing is removed.
  if (atEnd) {
    target = rows.back().back();
  } else if (const int r = MTextLayout::FindRowEndingAt(rows, m_cursor); r >= 0) {
    target = rows[size_t(r)].back();
  } else if (CDrawObject* at = FindPieceAtCursor(pieces)) {
    for (size_t r = 0; r < rows.size() && target == nullptr; ++r) {
      const auto it = std::find(rows[r].begin(), rows[r].end(), at);
      if (it == rows[r].end())
        continue;
      if (it != rows[r].begin())
        target = *(it - 1);
      else if (r > 0)
        target = rows[r - 1].back();
      else
        return;
    }
  }
  if (target == nullptr)
    return;
  const Pieces reading = MTextLayout::FlattenRows(rows);
  const auto it = std::find(reading.begin(), reading.end(), target);
  // The piece behind the removed one is marked, because its start is the right cursor position
  // once the lines have been broken again.
  if (it + 1 != reading.end())
    (*(it + 1))->SetXDataInt(kMarkNext, 0, 1);
  RemovePieceAt(pieces, target);
  if (pieces.empty())
    m_cursor = GetEmptyCursor();
  else if (atEnd)
    m_cursor = GetTextEnd(pieces);
  // Comes last, so a marked piece overrides the positions set above. The mark is removed before
  // CommitEdit clones moved pieces, so no copy carries it on.
  if (CDrawObject* next = FindMarked(pieces, kMarkNext)) {
    m_cursor = MTextLayout::PieceStart(next);
    next->RemoveXDataInt(kMarkNext);
  }
}

void CMTextGen::RemovePieceAt(Pieces& pieces, CDrawObject* piece) {
  // Takes the piece out, joins the rest of its row with the following row and lays the text out
  // again, so words from below can move up. The piece itself is not deleted. The cursor returned
  // by the layout is dropped; Backspace and DeleteForward set their own.
  Rows rows = MTextLayout::GroupRows(pieces);
  for (size_t r = 0; r < rows.size(); ++r) {
    Pieces& row = rows[r];
    const auto it = std::find(row.begin(), row.end(), piece);
    if (it == row.end())
      continue;
    const CFPoint start = MTextLayout::PieceStart(piece);
    Pieces before(row.begin(), it);
    Pieces after(it + 1, row.end());
    // If the row's first piece goes, nothing is left in front to attach the rest to, so the rest
    // first moves to the removed piece's start.
    if (before.empty() && !after.empty()) {
      const CFPoint offset = start - MTextLayout::PieceStart(after.front());
      for (CDrawObject* p : after)
        MTextLayout::MovePieceTo(p, MTextLayout::PieceStart(p) + offset);
    }
    MTextLayout::AppendAfter(before, after);
    // Only the one following line is pulled up.
    if (r + 1 < rows.size()) {
      MTextLayout::AppendAfter(before, rows[r + 1]);
      // Only rows behind this one are shifted by the erase, so the reference to the current row
      // stays valid for the assignment below.
      rows.erase(rows.begin() + std::ptrdiff_t(r) + 1);
    }
    row = std::move(before);
    break;
  }
  pieces = MTextLayout::FlattenRows(rows);
  Reflow(pieces, nullptr, m_cursor, m_box);
}

void CMTextGen::DeleteForward() {
  EditStep step;
  OpenStep(step);
  Pieces& pieces = step.working;
  // Nothing stands behind the cursor. The uncommitted step ends without a trace in the undo
  // history.
  if (IsCursorAtEnd(pieces))
    return;
  const Rows rows = MTextLayout::GroupRows(pieces);
  // At a row's end the character after the cursor is the first piece of the next row. The cursor
  // keeps its place in this case.
  if (const int r = MTextLayout::FindRowEndingAt(rows, m_cursor); r >= 0) {
    if (size_t(r) + 1 < rows.size())
      RemovePieceAt(pieces, rows[size_t(r) + 1].front());
  } else if (CDrawObject* at = FindPieceAtCursor(pieces)) {
    const Pieces reading = MTextLayout::FlattenRows(rows);
    const auto it = std::find(reading.begin(), reading.end(), at);
    // The following piece shows where the cursor belongs after the new layout. If the last piece
    // of the text is deleted there is none, and the end of the piece before it serves instead.
    if (it + 1 != reading.end())
      (*(it + 1))->SetXDataInt(kMarkNext, 0, 1);
    else if (it != reading.begin())
      (*(it - 1))->SetXDataInt(kMarkPrev, 0, 1);
    RemovePieceAt(pieces, at);
    if (CDrawObject* next = FindMarked(pieces, kMarkNext)) {
      m_cursor = MTextLayout::PieceStart(next);
      next->RemoveXDataInt(kMarkNext);
    } else if (CDrawObject* prev = FindMarked(pieces, kMarkPrev)) {
      m_cursor = MTextLayout::PieceEnd(prev);
      prev->RemoveXDataInt(kMarkPrev);
    }
  } else {
    // The cursor stood on no stop at all. It is moved to a piece's end, nothing is deleted and the
    // step is dropped uncommitted.
    m_cursor = MTextLayout::PieceEnd(pieces.back());
    return;
  }
  CommitEdit(step);
}

// ---------------------------------------------------------------------------
// Cursor keys
// ---------------------------------------------------------------------------

bool CMTextGen::MoveCursor(int key, bool shift) {
  // False tells the caller that the key is not a cursor key. The key constants must stay one
  // unbroken range from End to Down for this test.
  if (key < kKeyEnd || key > kKeyDown)
    return false;
  // A plain cursor key drops the selection; with Shift the caller extends it.
  if (!shift)
    Unselect();
  const Pieces visible = GetVisiblePieces();
  if (visible.empty() && BoxIsEmpty()) {
    // Without text the keys move the insertion point itself.
    const CTextSettings current = CurrentTextSettings();
    // One character step includes the extra spacing: a width of 2 and a spacing of 0.25 give 2.5.
    const double across = current.CharSize.cx * (1.0 + current.CharSpacing);
    const double down = LineDistance(visible);
    if (key == kKeyLeft)
      m_cursor.x -= across;
    else if (key == kKeyRight)
      m_cursor.x += across;
    else if (key == kKeyUp)
      m_cursor.y += down;
    else if (key == kKeyDown)
      m_cursor.y -= down;
    SetAnchor(m_cursor);
    return true;
  }
  const Rows rows = MTextLayout::GroupRows(visible);
  const int r = FindRowOfCursor(rows, m_cursor);
  // The cursor is on a line without pieces, as after Enter. Only Up leads away from it, to the
  // stop nearest a point one line higher; the other keys are used up without effect.
  if (r < 0) {
    if (key == kKeyUp && !visible.empty())
      m_cursor = NearestCursorStop(visible, m_cursor + CFPoint(0.0, LineDistance(visible)));
    return true;
  }
  const Pieces& row = rows[size_t(r)];
  const bool atRowEnd = SamePoint(m_cursor, MTextLayout::PieceEnd(row.back()));
  // The row's length stands for "no piece starts at the cursor", so index < row.size() is the test
  // for a cursor inside the row.
  size_t index = row.size();
  for (size_t i = 0; i < row.size(); ++i) {
    if (SamePoint(MTextLayout::PieceStart(row[i]), m_cursor)) {
      index = i;
      break;
    }
  }
  switch (key) {
    case kKeyEnd:
      if (index < row.size())
        m_cursor = MTextLayout::PieceEnd(row.back());
      break;
    case kKeyHome:
      m_cursor = MTextLayout::PieceStart(row.front());
      break;
    // A row's end and the start of the next row are separate stops. Left from a row's first piece
    // goes to the end of the row above, and only the next Left steps over that row's last piece.
    case kKeyLeft:
      if (atRowEnd)
        m_cursor = MTextLayout::PieceStart(row.back());
      else if (index < row.size() && index > 0)
        m_cursor = MTextLayout::PieceStart(row[index - 1]);
      else if (index == 0)
        m_cursor =
            r > 0 ? MTextLayout::PieceEnd(rows[size_t(r) - 1].back()) : MTextLayout::PieceStart(row.front());
      break;
    case kKeyRight:
      // Mirrors Left: from the row's end to the start of the next row, otherwise over the piece at
      // the cursor. At the end of the last row nothing happens.
      if (atRowEnd) {
        if (size_t(r) + 1 < rows.size())
          m_cursor = MTextLayout::PieceStart(rows[size_t(r) + 1].front());
      } else if (index < row.size()) {
        m_cursor = MTextLayout::PieceEnd(row[index]);
      }
      break;
    case kKeyUp:
      // Goes to the stop of the row above that is nearest the old cursor. From the first row the
      // target is a point one line higher, so the cursor can still shift sideways along the text.
      if (r > 0)
        m_cursor = NearestStopInRow(rows[size_t(r) - 1], m_cursor);
      else
        m_cursor = NearestCursorStop(visible, m_cursor + CFPoint(0.0, LineDistance(visible)));
      break;
    case kKeyDown:
      if (size_t(r) + 1 < rows.size())
        m_cursor = NearestStopInRow(rows[size_t(r) + 1], m_cursor);
      break;
    default:
      break;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Undo and continuous changes
// ---------------------------------------------------------------------------

bool CMTextGen::Undo() {
  // The transform is built from the box and angle in force before the undo; they are replaced only
  // afterwards. If there is nothing to undo, cursor, box and angle stay as they are.
  MTextGenState state;
  if (!m_undo.Undo(GetLocalToWorld(), state, m_screen))
    return false;
  m_cursor = state.cursor;
  m_box = state.box;
  m_angle = state.angle;
  return true;
}

bool CMTextGen::Redo() {
  // The same sequence as in Undo, with the state taken from the redo side.
  MTextGenState state;
  if (!m_undo.Redo(GetLocalToWorld(), state, m_screen))
    return false;
  m_cursor = state.cursor;
  m_box = state.box;
  m_angle = state.angle;
  return true;
}

void CMTextGen::BeginUpdate() {
  // Opens a continuous change, such as a sequence of MoveContent calls, that is to become one undo
  // record. The starts are saved by index, so until EndUpdate no visible piece may be added,
  // removed or reordered.
  m_savedStarts.clear();
  for (CDrawObject* piece : GetVisiblePieces())
    m_savedStarts.push_back(MTextLayout::PieceStart(piece));
  m_savedCursor = m_cursor;
  m_savedBox = m_box;
  m_savedAngle = m_angle;
}

bool CMTextGen::EndUpdate() {
  const Pieces visible = GetVisiblePieces();
  // With a different number of pieces the saved starts no longer fit. Nothing is recorded and the
  // pieces stay where they are.
  if (visible.size() != m_savedStarts.size())
    return false;
  CDrawObjectArray clones;
  for (size_t i = 0; i < visible.size(); ++i) {
    // The clone keeps the new place while the original returns to its old one. The originals are
    // then retired and the clones take over, so undo brings the text back as it was at
    // BeginUpdate.
    clones.Add(visible[i]->Clone());
    MTextLayout::MovePieceTo(visible[i], m_savedStarts[i]);
  }
  m_undo.Commit(CMTextGenUndoRecord::kReplaced, m_savedCursor, m_savedBox, m_savedAngle, m_cursor, m_box,
                m_angle);
  m_undo.RetirePieces(visible, false);
  m_undo.AdoptPieces(clones);
  return true;
}

// ---------------------------------------------------------------------------
// Finishing
// ---------------------------------------------------------------------------

bool CMTextGen::FinishLayout() {
  // Only a text whose box was created by Enter needs this: its first line was placed through the
  // anchor, not aligned inside a box. Left-justified text is left alone.
  if (!m_boxGrown || m_justification == 'L')
    return false;
  Pieces visible = GetVisiblePieces();
  MTextLayout::FlowFromBox(m_box, visible);
  Reflow(visible, nullptr, m_cursor, m_box);
  return true;
}

std::unique_ptr<CMText> CMTextGen::CreateText(int layer) const {
  // The entity gets copies, so the engine keeps its pieces and can go on editing. An empty text
  // gives null, which the caller has to handle.
  const Pieces visible = GetVisiblePieces();
  if (visible.empty())
    return nullptr;
  CDrawObjectArray pieces;
  for (CDrawObject* piece : visible)
    pieces.Add(piece->Clone());
  auto text = std::make_unique<CMText>(std::move(pieces), m_box);
  text->SetAngle(m_angle);
  text->SetLayer(layer);
  text->SetJustification(m_justification);
  text->SetMaskOn(m_maskSwitch != 0);
  text->SetMaskColor(-1);
  return text;
}

// ---------------------------------------------------------------------------
// Clipboard
// ---------------------------------------------------------------------------

CFPoint CMTextGen::PasteInto(Pieces& pieces, CDrawObjectArray& owned, const QString& text, const CFPoint& p) {
  Rows rows = MTextLayout::GroupRows(pieces);
  CDrawObject* templ = nullptr;
  size_t rowIndex = 0;
  size_t insertAt = 0;
  // A piece that starts at p is both the place, as the paste goes in front of it, and the model
  // for the new characters' look.
  for (size_t r = 0; r < rows.size() && templ == nullptr; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      if (SamePoint(MTextLayout::PieceStart(rows[r][i]), p)) {
        templ = rows[r][i];
        rowIndex = r;
        insertAt = i;
        break;
      }
    }
  }
  if (templ == nullptr) {
    // At the end of the point's row, in the current text settings.
    int r = MTextLayout::FindRowAtY(rows, p.y);
    // There are rows, but p is on none of them: nothing is pasted and the cursor position comes
    // back unchanged.
    if (r < 0 && !rows.empty())
      return p;
    if (r < 0) {
      rows.emplace_back();
      r = 0;
    }
    rowIndex = size_t(r);
    insertAt = rows[rowIndex].size();
    // NewPiece places its piece at m_cursor, so the cursor is set to p for this call and then
    // restored. The piece made here serves only as a model; it never joins the rows.
    const CFPoint cursor = m_cursor;
    m_cursor = p;
    templ = owned.GetAt(owned.Add(NewPiece(QChar())));
    static_cast<CTextLine*>(templ)->SetText(QString());
    m_cursor = cursor;
  }
  Pieces added;
  const CDrawObject* from = templ;
  for (const QChar ch : text) {
    std::unique_ptr<CDrawObject> copy = from->Clone();
    auto* line = static_cast<CTextLine*>(copy.get());
    line->SetText(QString(ch));
    line->SetHighlighted(false);
    // The first character starts where the model starts, and each later one at the end of its
    // predecessor, which gives the run its proper widths before it is joined to the row.
    MTextLayout::MovePieceTo(
        line, added.empty() ? MTextLayout::PieceStart(templ) : MTextLayout::PieceEnd(added.back()));
    from = line;
    added.push_back(owned.GetAt(owned.Add(std::move(copy))));
  }
  if (added.empty())
    return p;
  // Wrapping can move the last pasted character to another line; the mark finds it again, and the
  // cursor goes to its end.
  added.back()->SetXDataInt(kMarkPasteEnd, 0, 1);
  Pieces& row = rows[rowIndex];
  // The row is split at the insertion index and joined again: "abcd" with index 2 and the paste
  // "xy" becomes "ab", "xy", "cd".
  Pieces joined(row.begin(), row.begin() + std::ptrdiff_t(insertAt));
  Pieces after(row.begin() + std::ptrdiff_t(insertAt), row.end());
  MTextLayout::AppendAfter(joined, added);
  MTextLayout::AppendAfter(joined, after);
  row = std::move(joined);
  if (MTextLayout::IsBoxEmpty(m_box)) {
    // A box-less text stays one line through its anchor.
    pieces = MTextLayout::FlattenRows(rows);
    MTextLayout::PlaceSingleLine(pieces, m_box, m_anchor, m_justification);
  } else {
    MTextLayout::WrapRows(pieces, rows, m_box, m_anchor, m_justification);
  }
  CFPoint cursor = p;
  if (CDrawObject* end = FindMarked(pieces, kMarkPasteEnd)) {
    end->SetXDataInt(kMarkPasteEnd, 0, 0);
    cursor = MTextLayout::PieceEnd(end);
  }
  return cursor;
}

void CMTextGen::PasteText(const QString& text) {
  if (text.isEmpty())
    return;
  EditStep step;
  OpenStep(step);
  // PasteInto changes the step's working list and puts the new pieces under the step's ownership,
  // so CommitEdit can compare the result with the old text like any other edit.
  m_cursor = PasteInto(step.working, step.owned, text, m_cursor);
  CommitEdit(step);
}

void CMTextGen::PasteClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr)
    return;
  QString text = clipboard->text();
  // Each character becomes a piece of its own, so the two-character line end must first become the
  // single character 2, which TypeChar also treats as Enter.
  text.replace(QStringLiteral("\r\n"), QString(QChar(2)));
  PasteText(text);
}

void CMTextGen::CopySelection() const {
  // Without a selection the clipboard keeps what it holds.
  if (!HasSelection())
    return;
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(GetSelectedText());
}

void CMTextGen::CutSelection() {
  if (!HasSelection())
    return;
  // Copying has to come first, because the deletion takes away the highlighted pieces the text is
  // read from.
  CopySelection();
  DeleteSelection();
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

bool CMTextGen::HasSelection() const {
  // There is no separate selection list: the selection is the highlight flag of the visible
  // pieces.
  const Pieces visible = GetVisiblePieces();
  return std::any_of(visible.begin(), visible.end(), [](const CDrawObject* p) { return p->IsHighlighted(); });
}

void CMTextGen::SelectAll() {
  for (CDrawObject* piece : GetVisiblePieces())
    piece->SetHighlighted(true);
  if (m_screen != nullptr)
    m_screen->DrawPieces(GetVisiblePieces(), GetLocalToWorld());
}

void CMTextGen::Unselect() {
  Pieces changed;
  for (CDrawObject* piece : GetVisiblePieces()) {
    // Only pieces that change are collected, so an unselected text causes no drawing.
    if (piece->IsHighlighted()) {
      piece->SetHighlighted(false);
      changed.push_back(piece);
    }
  }
  if (m_screen != nullptr && !changed.empty())
    m_screen->DrawPieces(changed, GetLocalToWorld());
}

void CMTextGen::SelectWordAt(const CFPoint& p) {
  Unselect();
  const Pieces reading = MTextLayout::FlattenRows(MTextLayout::GroupRows(GetVisiblePieces()));
  if (reading.empty())
    return;
  CFPoint local;
  TransformPoint(local, p, GetWorldToLocal());
  size_t nearest = 0;
  // A negative distance means that no piece has been measured yet, so the first one is accepted
  // whatever its distance.
  double distance = -1.0;
  for (size_t i = 0; i < reading.size(); ++i) {
    const double d = PointDistance(MTextLayout::PieceBox(reading[i]).CenterPoint(), local);
    if (distance < 0.0 || d < distance) {
      nearest = i;
      distance = d;
    }
  }
  const auto inWord = [&](size_t i) {
    return !MTextLayout::IsSpacePiece(reading[i]) && !MTextLayout::IsBreakPiece(reading[i]) &&
           !MTextLayout::IsTabPiece(reading[i]);
  };
  // A click on a blank, tab or line end selects no word, though the earlier selection is already
  // gone.
  if (!inWord(nearest))
    return;
  // A word does not run on over a line's end.
  const double baseline = MTextLayout::PieceStart(reading[nearest]).y;
  const auto sameRow = [&](size_t i) {
    return std::fabs(MTextLayout::PieceStart(reading[i]).y - baseline) <= MTextLayout::kRowTolerance;
  };
  // Starting from the nearest piece, both ends move outwards while the neighbour belongs to a word
  // and to the same row. The last index is included, so first = 3 and last = 5 select three
  // pieces.
  size_t first = nearest;
  while (first > 0 && inWord(first - 1) && sameRow(first - 1))
    --first;
  size_t last = nearest;
  while (last + 1 < reading.size() && inWord(last + 1) && sameRow(last + 1))
    ++last;
  Pieces word(reading.begin() + std::ptrdiff_t(first), reading.begin() + std::ptrdiff_t(last) + 1);
  for (CDrawObject* piece : word)
    piece->SetHighlighted(true);
  if (m_screen != nullptr)
    m_screen->DrawPieces(word, GetLocalToWorld());
}

void CMTextGen::FlashSelection() {
  if (m_screen == nullptr)
    return;
  Pieces selected;
  for (CDrawObject* piece : GetVisiblePieces()) {
    if (piece->IsHighlighted())
      selected.push_back(piece);
  }
  // The flags are cleared just for the drawing and set again at once, so the selection itself is
  // unchanged. The screen shows it plain until ShowSelection draws it again.
  for (CDrawObject* piece : selected)
    piece->SetHighlighted(false);
  m_screen->DrawPieces(selected, GetLocalToWorld());
  for (CDrawObject* piece : selected)
    piece->SetHighlighted(true);
}

void CMTextGen::ShowSelection() {
  if (m_screen == nullptr)
    return;
  Pieces selected;
  for (CDrawObject* piece : GetVisiblePieces()) {
    if (piece->IsHighlighted())
      selected.push_back(piece);
  }
  m_screen->DrawPieces(selected, GetLocalToWorld());
}

void CMTextGen::ClearSelection() {
  Unselect();
  Pieces marked;
  for (CDrawObject* piece : GetVisiblePieces()) {
    // Besides the selection this resets the draw-erase state of the visible pieces and takes off
    // their misspelling marks. Pieces that lost a mark are erased and redrawn so that the display
    // follows.
    piece->SetDrawErase(0);
    if (IsMarkedMisspelled(piece)) {
      piece->RemoveXDataInt(kMarkMisspelled);
      marked.push_back(piece);
    }
  }
  if (m_screen != nullptr && !marked.empty()) {
    m_screen->ErasePieces(marked, GetLocalToWorld());
    m_screen->DrawPieces(marked, GetLocalToWorld());
  }
}

void CMTextGen::SelectRange(const CFPoint& p, const CFPoint& q) {
  Unselect();
  const Pieces visible = GetVisiblePieces();
  if (visible.empty())
    return;
  const CFTransform toLocal = GetWorldToLocal();
  CFPoint from;
  CFPoint to;
  TransformPoint(from, p, toLocal);
  TransformPoint(to, q, toLocal);
  // The range runs from the piece starting nearest p to the piece ending nearest q, counted in
  // storage order. Dragging backwards gives, say, a = 5 and b = 2; after the swap pieces 2 to 5
  // are selected.
  size_t a = 0;
  size_t b = 0;
  for (size_t i = 1; i < visible.size(); ++i) {
    if (PointDistance(MTextLayout::PieceStart(visible[i]), from) <
        PointDistance(MTextLayout::PieceStart(visible[a]), from))
      a = i;
    if (PointDistance(MTextLayout::PieceEnd(visible[i]), to) <
        PointDistance(MTextLayout::PieceEnd(visible[b]), to))
      b = i;
  }
  if (b < a)
    std::swap(a, b);
  Pieces selected(visible.begin() + std::ptrdiff_t(a), visible.begin() + std::ptrdiff_t(b) + 1);
  for (CDrawObject* piece : selected)
    piece->SetHighlighted(true);
  if (m_screen != nullptr)
    m_screen->DrawPieces(selected, GetLocalToWorld());
}

QString CMTextGen::GetSelectedText() const {
  QString text;
  for (CDrawObject* piece : MTextLayout::FlattenRows(MTextLayout::GroupRows(GetVisiblePieces()))) {
    if (piece->IsHighlighted() && piece->GetTypeCode() == CTextLine::kTypeCode)
      text += static_cast<CTextLine*>(piece)->GetText();
  }
  return text;
}

void CMTextGen::DeleteSelection() {
  EditStep step;
  OpenStep(step);
  // Holds the start of the first selected piece found, read before the layout moves anything.
  // Afterwards the cursor goes to the stop nearest this point.
  CFPoint remembered = m_cursor;
  Pieces kept;
  bool found = false;
  for (CDrawObject* piece : step.working) {
    if (!piece->IsHighlighted()) {
      kept.push_back(piece);
    } else if (!found) {
      remembered = MTextLayout::PieceStart(piece);
      found = true;
    }
  }
  if (!found)
    return;
  // The selected pieces are only left out of the working list. They are still visible, so
  // CommitEdit sees them as gone and retires them for undo.
  step.working = kept;
  MTextLayout::FlowFromBox(m_box, step.working);
  Reflow(step.working, nullptr, m_cursor, m_box);
  m_cursor = step.working.empty() ? GetEmptyCursor() : NearestCursorStop(step.working, remembered);
  CommitEdit(step);
}

// ---------------------------------------------------------------------------
// Styling
// ---------------------------------------------------------------------------

void CMTextGen::ApplyOption(const QString& option, bool all) {
  const qsizetype equals = option.indexOf(QLatin1Char('='));
  if (equals < 0)
    return;
  // Keys are compared in lower case and without surrounding blanks: " TextSize = 2.5" gives
  // "textsize" and "2.5". An option without a key or a value changes nothing.
  const QString key = option.left(equals).trimmed().toLower();
  const QString value = option.mid(equals + 1).trimmed();
  if (key.isEmpty() || value.isEmpty())
    return;
  // The mask belongs to the whole text and affects no piece, so it is set without an undo step.
  if (key == QLatin1String("textblotout")) {
    m_maskSwitch = ParseCfgBool(value);
    return;
  }
  // Does not return here: the step below lays existing text out again under the new justification.
  // With no text yet, only the setting changes.
  if (key == QLatin1String("textjust"))
    SetJustification(value.at(0).toUpper().toLatin1());
  if (GetVisiblePieces().empty())
    return;
  EditStep step;
  OpenStep(step);
  // All three readings are made up front and each key takes the one it needs. Qt returns 0 for
  // text that is not a number.
  const double number = value.toDouble();
  const int integer = value.toInt();
  const int flag = ParseCfgBool(value);
  // The slot is a reference, so assigning the clone replaces the entry in the working list.
  for (CDrawObject*& slot : step.working) {
    if ((!all && !slot->IsHighlighted()) || slot->GetTypeCode() != CTextLine::kTypeCode)
      continue;
    // The engine's own piece stays as it was: the step restyles a copy.
    slot = step.owned.GetAt(step.owned.Add(slot->Clone()));
    auto* line = static_cast<CTextLine*>(slot);
    CTextSettings s = line->GetSettings();
    if (key == QLatin1String("font")) {
      s.SetFontName(value);
    } else if (key == QLatin1String("textcolor")) {
      s.ColorIndex = integer;
    } else if (key == QLatin1String("textslant")) {
      // The value is in degrees and stored in radians: 15 becomes about 0.262.
      s.Slant = number > kMaxSlantDegrees || number < 0.0 ? 0.0 : number * kPi / 180.0;
    } else if (key == QLatin1String("textsize")) {
      // Width and height become equal, so a size option cancels an earlier aspect. An aspect of
      // 0.8 at a height of 2.5 then gives a width of 2.
      s.CharSize = CFSize(number, number);
    } else if (key == QLatin1String("textaspect")) {
      s.CharSize.cx = number * s.CharSize.cy;
    } else if (key == QLatin1String("textbold")) {
      s.Bold = flag;
    } else if (key == QLatin1String("textunderline")) {
      s.Underline = flag;
    } else if (key == QLatin1String("textfilled")) {
      s.Filled = flag;
    } else if (key == QLatin1String("textproportional")) {
      s.Proportional = flag;
    } else if (key == QLatin1String("textltype")) {
      s.LineType = integer;
    } else if (key == QLatin1String("textbtwnspace")) {
      s.CharSpacing = number;
    } else if (key == QLatin1String("textlinespace")) {
      s.LineSpacing = number;
    } else if (key == QLatin1String("textblotoutcolor")) {
      s.BlotOutColor = integer;
    }
    line->SetSettings(s);
    // The colour is kept twice, in the text record and on the piece itself, and both must agree.
    if (key == QLatin1String("textcolor"))
      line->SetColorIndex(integer);
    line->ResetLayout();
  }
  const bool atEnd = IsCursorAtEnd(step.working);
  // Changed sizes move the characters, so the piece at the cursor is marked before the layout and
  // the cursor is read from it afterwards. At the text end there is no such piece, and the new end
  // is used.
  if (CDrawObject* at = FindPieceAtCursor(step.working))
    at->SetXDataInt(kMarkCursor, 0, 1);
  MTextLayout::FlowFromBox(m_box, step.working);
  Reflow(step.working, nullptr, m_cursor, m_box);
  if (atEnd) {
    m_cursor = GetTextEnd(step.working);
  } else if (CDrawObject* marked = FindMarked(step.working, kMarkCursor)) {
    m_cursor = MTextLayout::PieceStart(marked);
    marked->RemoveXDataInt(kMarkCursor);
  }
  CommitEdit(step);
}

// ---------------------------------------------------------------------------
// Spelling
// ---------------------------------------------------------------------------

bool CMTextGen::IsMarkedMisspelled(const CDrawObject* piece) {
  return piece->FindXDataMgr() != nullptr && piece->GetXDataInt(kMarkMisspelled, 0, false) == 1;
}

void CMTextGen::CheckSpelling(const Pieces& pieces) const {
  if (m_speller == nullptr || !m_speller->IsUsable() || pieces.empty())
    return;
  std::vector<MTextWord> words = CollectWords(pieces, false);
  const Pieces reading = MTextLayout::FlattenRows(MTextLayout::GroupRows(pieces));
  // The last word counts as still being typed unless a blank follows: for "the cat" only "the" is
  // checked, for "the cat " both words are.
  if (!words.empty() && !MTextLayout::IsSpacePiece(reading.back()))
    words.pop_back();
  for (MTextWord& word : words) {
    // The speller gets the word without surrounding punctuation, and the punctuation pieces stay
    // unmarked as well.
    TrimPunctuation(word);
    if (!m_speller->IsMisspelled(word.text))
      continue;
    for (CDrawObject* piece : word.pieces)
      piece->SetXDataInt(kMarkMisspelled, 0, 1);
  }
}

void CMTextGen::RecheckSpelling() {
  const Pieces visible = GetVisiblePieces();
  // The pieces are erased while they still carry the old marks, and drawn again once the new ones
  // are set.
  if (m_screen != nullptr)
    m_screen->ErasePieces(visible, GetLocalToWorld());
  for (CDrawObject* piece : visible) {
    if (IsMarkedMisspelled(piece))
      piece->RemoveXDataInt(kMarkMisspelled);
  }
  CheckSpelling(visible);
  if (m_screen != nullptr)
    m_screen->DrawPieces(visible, GetLocalToWorld());
}

bool CMTextGen::GetSuggestions(const CFPoint& p, double tolerance, QString& word,
                               QStringList& suggestions) const {
  // The point is in world coordinates while the pieces are in the text's own frame. The turn keeps
  // lengths, so the tolerance needs no conversion.
  CFPoint local;
  TransformPoint(local, p, GetWorldToLocal());
  const std::vector<MTextWord> words = CollectWords(GetVisiblePieces(), false);
  const MTextWord* found = FindMarkedWord(words, local, tolerance);
  if (found == nullptr)
    return false;
  // A copy is trimmed, since the found word belongs to the constant list. The suggestions are
  // appended to what the caller's list already holds; without a speller the word is still
  // returned, with true.
  MTextWord trimmed = *found;
  TrimPunctuation(trimmed);
  word = trimmed.text;
  if (m_speller != nullptr)
    suggestions += m_speller->GetSuggestions(word);
  return true;
}

void CMTextGen::ReplaceWord(const CFPoint& p, double tolerance, const QString& oldWord,
                            const QString& newWord) {
  if (newWord.isEmpty())
    return;
  // Done before the step opens, so that the clones made from the old word's first piece are not
  // highlighted.
  Unselect();
  EditStep step;
  OpenStep(step);
  CFPoint local;
  TransformPoint(local, p, GetWorldToLocal());
  const std::vector<MTextWord> words = CollectWords(step.working, false);
  const MTextWord* found = FindMarkedWord(words, local, tolerance);
  if (found == nullptr)
    return;
  MTextWord word = *found;
  TrimPunctuation(word);
  // The word at the point must still be the one the caller was given, after the same trimming as
  // in GetSuggestions. Otherwise the step is dropped and the text stays as it is.
  if (word.text != oldWord)
    return;
  const CFPoint start = MTextLayout::PieceStart(word.pieces.front());
  // Stays valid after the word leaves the working list, because the engine still owns the piece
  // until the commit.
  const CDrawObject* look = word.pieces.front();
  Pieces kept;
  for (CDrawObject* piece : step.working) {
    if (std::find(word.pieces.begin(), word.pieces.end(), piece) == word.pieces.end())
      kept.push_back(piece);
  }
  step.working = kept;
  MTextLayout::FlowFromBox(m_box, step.working);
  Reflow(step.working, nullptr, m_cursor, m_box);
  // Each new character goes in at the old word's start, the last one first.
  for (qsizetype i = newWord.size(); i-- > 0;) {
    std::unique_ptr<CDrawObject> copy = look->Clone();
    auto* line = static_cast<CTextLine*>(copy.get());
    line->SetText(QString(newWord.at(i)));
    line->RemoveXDataInt(kMarkMisspelled);
    MTextLayout::MovePieceTo(line, start);
    CDrawObject* piece = step.owned.GetAt(step.owned.Add(std::move(copy)));
    Reflow(step.working, piece, start, m_box);
  }
  // The cursor did not follow the insertions, so its old place is snapped to the nearest stop of
  // the new text.
  m_cursor = NearestCursorStop(step.working, m_cursor);
  CommitEdit(step);
}
