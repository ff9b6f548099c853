// Levels, records and the erase-state flips of the multi-line text editor's undo.
#include "entities/CMTextGenUndoManager.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

// Undo works by stamping and hiding pieces rather than by copying text. An edit first calls
// Commit, which opens a level and stores its record. RetirePieces and AdoptPieces must follow,
// because they read the level and kind that Commit left behind. Undo and Redo find the record of
// one level, hand back its cursor, box and angle, and flip the erase state of the pieces stamped
// with that level. Pieces that can no longer return are marked dead and stay in the shared array
// until the next purge.
CMTextGenUndoManager::CMTextGenUndoManager(CDrawObjectArray& pieces) : m_pieces(pieces) {}

int CMTextGenUndoManager::Commit(int kind, const CFPoint& cursorBefore, const CFRect& boxBefore,
                                 double angleBefore, const CFPoint& cursorAfter, const CFRect& boxAfter,
                                 double angleAfter) {
  // This must run before the level rises, as it compares stamps with the old level. With three
  // levels and two undone, m_level is 1: pieces added at 2 or 3 die, and this commit becomes level
  // 2 and the new top.
  DiscardRedo();
  ++m_level;
  m_topLevel = m_level;
  StoreRecord(kind, cursorBefore, boxBefore, angleBefore, cursorAfter, boxAfter, angleAfter);
  return m_level;
}

void CMTextGenUndoManager::DiscardRedo() {
  if (m_level >= m_topLevel)
    return;
  // What the undone levels added can never come back; what they removed stays.
  for (const auto& piece : m_pieces) {
    // A piece whose removal was undone is on show again. Clearing its removal level keeps the next
    // step that gets the same number from claiming it.
    if (piece->GetUndoLevel() > m_level)
      piece->MarkErased(kDead);
    else if (piece->GetEraseUndoLevel() > m_level)
      piece->SetEraseUndoLevel(0);
  }
}

void CMTextGenUndoManager::StoreRecord(int kind, const CFPoint& cursorBefore, const CFRect& boxBefore,
                                       double angleBefore, const CFPoint& cursorAfter, const CFRect& boxAfter,
                                       double angleAfter) {
  // The scratch record outlives this call: RetirePieces takes the kind of the current step from
  // it.
  m_scratch.level = m_level;
  m_scratch.kind = kind;
  m_scratch.cursorBefore = cursorBefore;
  m_scratch.boxBefore = boxBefore;
  m_scratch.angleBefore = angleBefore;
  m_scratch.cursorAfter = cursorAfter;
  m_scratch.boxAfter = boxAfter;
  m_scratch.angleAfter = angleAfter;
  // A level reached again after an undo reuses its record.
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    if (it->level == m_level) {
      *it = m_scratch;
      return;
    }
  }
  m_records.push_back(m_scratch);
}

const CMTextGenUndoRecord* CMTextGenUndoManager::FindRecord(int level) const {
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    if (it->level == level)
      return &*it;
  }
  return nullptr;
}

void CMTextGenUndoManager::RetirePieces(const std::vector<CDrawObject*>& pieces, bool clearHighlight) {
  // For a step of kind kAdded the pieces are hidden without a removal level, so undoing that step
  // does not bring them back through that stamp.
  const bool stampsRemoval = m_scratch.kind == CMTextGenUndoRecord::kRemoved ||
                             m_scratch.kind == CMTextGenUndoRecord::kReplaced || m_scratch.kind == 4;
  for (CDrawObject* piece : pieces) {
    piece->MarkErased(kHidden);
    if (clearHighlight)
      piece->SetHighlighted(false);
    if (stampsRemoval)
      piece->SetEraseUndoLevel(m_level);
  }
}

void CMTextGenUndoManager::AdoptPieces(CDrawObjectArray& pieces) {
  PurgeDead(false);
  for (const auto& piece : pieces) {
    piece->SetUndoLevel(m_level);
    piece->InvalidateExtents();
  }
  // At once: taking them one by one from the front was quadratic in a long paste.
  m_pieces.TakeAll(pieces);
}

void CMTextGenUndoManager::PurgeDead(bool resetAll) {
  m_pieces.DeleteWhere([](const CDrawObject& piece) { return piece.GetEraseState() == kDead; });
  if (!resetAll)
    return;
  // Commit numbers levels from 1, so a piece at level 0 matches no step and is left alone by undo
  // and redo. The level counters and records are kept.
  for (const auto& piece : m_pieces) {
    piece->SetUndoLevel(0);
    piece->SetEraseUndoLevel(0);
  }
}

bool CMTextGenUndoManager::Undo(const CFTransform& toWorld, MTextGenState& state, MTextPieceScreen* screen) {
  if (m_level <= 0)
    return false;
  // Purging comes before the loop because the lists below hold raw pointers into the array.
  PurgeDead(false);
  const CMTextGenUndoRecord* record = FindRecord(m_level);
  if (record == nullptr)
    return false;
  state.cursor = record->cursorBefore;
  state.box = record->boxBefore;
  state.angle = record->angleBefore;
  std::vector<CDrawObject*> hidden;
  std::vector<CDrawObject*> shown;
  for (const auto& piece : m_pieces) {
    // Undoing level 2 of kind kReplaced hides the pieces added at 2 and shows those removed at 2.
    // The level drops only after the loop, which still compares with it.
    if (record->kind != CMTextGenUndoRecord::kRemoved && piece->GetUndoLevel() == m_level) {
      piece->MarkErased(kHidden);
      hidden.push_back(piece.get());
    } else if (record->kind != CMTextGenUndoRecord::kAdded && piece->GetEraseUndoLevel() == m_level) {
      piece->MarkErased(kVisible);
      shown.push_back(piece.get());
    }
  }
  --m_level;
  if (screen != nullptr) {
    screen->ErasePieces(hidden, toWorld);
    screen->DrawPieces(shown, toWorld);
  }
  return true;
}

bool CMTextGenUndoManager::Redo(const CFTransform& toWorld, MTextGenState& state, MTextPieceScreen* screen) {
  if (m_level >= m_topLevel)
    return false;
  PurgeDead(false);
  // The lookup uses the next level without moving to it, so a missing record leaves both the level
  // and state unchanged.
  const CMTextGenUndoRecord* record = FindRecord(m_level + 1);
  if (record == nullptr)
    return false;
  state.cursor = record->cursorAfter;
  state.box = record->boxAfter;
  state.angle = record->angleAfter;
  ++m_level;
  std::vector<CDrawObject*> hidden;
  std::vector<CDrawObject*> shown;
  for (const auto& piece : m_pieces) {
    if (record->kind != CMTextGenUndoRecord::kRemoved && piece->GetUndoLevel() == m_level) {
      piece->MarkErased(kVisible);
      shown.push_back(piece.get());
    } else if (record->kind != CMTextGenUndoRecord::kAdded && piece->GetEraseUndoLevel() == m_level) {
      piece->MarkErased(kHidden);
      hidden.push_back(piece.get());
    }
  }
  if (screen != nullptr) {
    screen->ErasePieces(hidden, toWorld);
    screen->DrawPieces(shown, toWorld);
  }
  return true;
}
