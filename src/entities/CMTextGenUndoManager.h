// The multi-line text editor's own undo, apart from the drawing's: every edit
// step is one level; the pieces it added carry that level, the pieces it
// removed are hidden and carry it as their removal level, and one record per
// level keeps the cursor, box and angle before and after. Undo and redo only
// flip erase states; all states of the text live side by side in the
// engine's piece array.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CFTransform;

struct CMTextGenUndoRecord {
  // 0: the level only added pieces; 1: it only removed pieces; 2: it replaced pieces.
  enum Kind { kAdded = 0, kRemoved = 1, kReplaced = 2 };

  int level = 0;
  int kind = kAdded;
  CFPoint cursorBefore;
  CFRect boxBefore;
  CFPoint cursorAfter;
  CFRect boxAfter;
  double angleBefore = 0.0;
  double angleAfter = 0.0;
};

// Where undo and redo show what they hid and showed; the editor's view
// implements it, headless use passes none.
class MTextPieceScreen {
public:
  virtual ~MTextPieceScreen() = default;
  virtual void ErasePieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) = 0;
  virtual void DrawPieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) = 0;
};

// What undo and redo hand back to the editor.
struct MTextGenState {
  CFPoint cursor;
  CFRect box;
  double angle = 0.0;
};

class CMTextGenUndoManager {
public:
  // Erase states of a piece.
  static constexpr int kVisible = 0;
  static constexpr int kHidden = -1;
  static constexpr int kDead = -2;

  // Works on the engine's pieces, which it deletes only once they are dead.
  explicit CMTextGenUndoManager(CDrawObjectArray& pieces);

  // Opens a new level (redo is discarded) and keeps its record; answers the level.
  int Commit(int kind, const CFPoint& cursorBefore, const CFRect& boxBefore, double angleBefore,
             const CFPoint& cursorAfter, const CFRect& boxAfter, double angleAfter);
  // Hides the pieces the current step removed.
  void RetirePieces(const std::vector<CDrawObject*>& pieces, bool clearHighlight);
  // Stamps the pieces the current step created and moves them into the engine's array.
  void AdoptPieces(CDrawObjectArray& pieces);
  // True when a level was undone; state then holds the values from before it.
  [[nodiscard]] bool Undo(const CFTransform& toWorld, MTextGenState& state,
                          MTextPieceScreen* screen = nullptr);
  // True when a level was redone; state then holds the values from after it.
  [[nodiscard]] bool Redo(const CFTransform& toWorld, MTextGenState& state,
                          MTextPieceScreen* screen = nullptr);
  // Deletes dead pieces; resetAll also clears every other piece's levels.
  void PurgeDead(bool resetAll);

  [[nodiscard]] int GetLevel() const { return m_level; }
  [[nodiscard]] int GetTopLevel() const { return m_topLevel; }
  [[nodiscard]] bool CanUndo() const { return m_level > 0; }
  [[nodiscard]] bool CanRedo() const { return m_level < m_topLevel; }

private:
  void DiscardRedo();
  void StoreRecord(int kind, const CFPoint& cursorBefore, const CFRect& boxBefore, double angleBefore,
                   const CFPoint& cursorAfter, const CFRect& boxAfter, double angleAfter);
  const CMTextGenUndoRecord* FindRecord(int level) const;

  CDrawObjectArray& m_pieces;
  int m_level = 0;
  int m_topLevel = 0;
  CMTextGenUndoRecord m_scratch;
  std::vector<CMTextGenUndoRecord> m_records;
};
