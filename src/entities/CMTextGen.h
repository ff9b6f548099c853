// CMTextGen, the engine behind in-place editing of multi-line text: it holds
// the character pieces being edited (visible ones and those kept for undo),
// the cursor, the box, the angle and the paragraph settings, turns typed
// characters, cursor keys and deletions into changes of the pieces, and
// records each change as one level of its own undo. Pieces, cursor and box
// lie in the text's unrotated frame; world points go through the rotation
// about the box centre.
#pragma once

#include "entities/CMTextGenUndoManager.h"
#include "entities/DrawObjectArray.h"
#include "entities/MTextLayout.h"
#include "geometry/CFTransform.h"

#include <QChar>
#include <QStringList>

#include <memory>

class CMText;
class CSpellChecker;

class CMTextGen {
public:
  // Virtual key codes of the cursor keys.
  static constexpr int kKeyEnd = 35;
  static constexpr int kKeyHome = 36;
  static constexpr int kKeyLeft = 37;
  static constexpr int kKeyUp = 38;
  static constexpr int kKeyRight = 39;
  static constexpr int kKeyDown = 40;

  // Justification and mask switch from the current text settings.
  CMTextGen();
  ~CMTextGen();
  CMTextGen(const CMTextGen&) = delete;
  CMTextGen& operator=(const CMTextGen&) = delete;

  // Where changed pieces are erased and drawn; none headless.
  void SetScreen(MTextPieceScreen* screen) { m_screen = screen; }

  // --- Setup
  // Clones of the text's pieces, its box, angle, justification and mask switch.
  void LoadFromText(const CMText& text);
  // Nothing for the same box or one not wider than 0.01; else the pieces
  // move below its upper-left corner and flow again when the width changed.
  void SetBox(const CFRect& box);
  [[nodiscard]] CFRect GetBox() const { return m_box; }
  [[nodiscard]] bool BoxIsEmpty() const { return MTextLayout::IsBoxEmpty(m_box); }
  // The point a box-less text stands on; the box becomes that point.
  void SetAnchor(const CFPoint& p);
  // The box between two world corners of a window turned by the engine's
  // angle; corners closer than the empty-box size give a box-less text there.
  void SetBoxFromCorners(const CFPoint& a, const CFPoint& b);
  // Moves the box, the anchor, the cursor and the visible pieces by the
  // offset (text frame), outside any undo level: box drags record themselves
  // through BeginUpdate and EndUpdate.
  void MoveContent(const CFPoint& offset);
  // Ignores letters other than C, L, P and R.
  void SetJustification(char justification);
  [[nodiscard]] char GetJustification() const { return m_justification; }
  void SetMaskSwitch(int value) { m_maskSwitch = value; }
  [[nodiscard]] int GetMaskSwitch() const { return m_maskSwitch; }
  [[nodiscard]] double GetAngle() const { return m_angle; }
  void SetAngle(double angle) { m_angle = angle; }
  [[nodiscard]] CFTransform GetLocalToWorld() const;
  [[nodiscard]] CFTransform GetWorldToLocal() const;

  // --- Cursor
  [[nodiscard]] CFPoint GetCursor() const { return m_cursor; }
  [[nodiscard]] CFPoint GetCursorWorld() const;
  // The cursor stop nearest the world point.
  void SetCursorWorld(const CFPoint& p);
  // The six cursor keys answer true; any other key false.
  bool MoveCursor(int key, bool shift = false);

  // --- Typing and deleting, one undo level each
  // Character 8 is Backspace, 2 and 13 break the line.
  int TypeChar(QChar character);
  void DeleteForward();

  // --- Clipboard: line ends CR LF become character 2
  void PasteClipboard();
  // Inserts the text at the cursor as one step; the cursor goes after it.
  void PasteText(const QString& text);
  void CopySelection() const;
  void CutSelection();

  // --- Selection (the pieces' highlighted flag)
  [[nodiscard]] bool HasSelection() const;
  void SelectAll();
  // From the piece starting nearest p to the piece ending nearest q (world
  // points), in storage order.
  void SelectRange(const CFPoint& p, const CFPoint& q);
  void Unselect();
  // Selects the word that holds the visible piece nearest the world point.
  void SelectWordAt(const CFPoint& p);
  // Draws the selected pieces plain; ShowSelection draws them selected again.
  void FlashSelection();
  void ShowSelection();
  // Unselects and clears the misspelled marks.
  void ClearSelection();
  // One step: the unselected pieces remain.
  void DeleteSelection();
  // The selected pieces' texts in reading order.
  [[nodiscard]] QString GetSelectedText() const;

  // --- Styling: "key = value" for the selected pieces, or all of them
  void ApplyOption(const QString& option, bool all);

  // --- Spelling: the pieces of a refused word carry a mark while they are edited
  // The checker completed words go to; without one nothing is marked.
  void SetSpellChecker(const CSpellChecker* checker) { m_speller = checker; }
  static bool IsMarkedMisspelled(const CDrawObject* piece);
  // Marks the refused words among the pieces; the last word only when a
  // blank ends the list (a word being typed is never marked).
  void CheckSpelling(const MTextLayout::Pieces& pieces) const;
  // Clears every mark and checks the whole text again.
  void RecheckSpelling();
  // The marked word with a marked piece starting nearest the world point,
  // nearer than the tolerance; false when there is none.
  bool GetSuggestions(const CFPoint& p, double tolerance, QString& word, QStringList& suggestions) const;
  // One step: the marked word at the point, when it reads oldWord, becomes
  // newWord in the look of its first character.
  void ReplaceWord(const CFPoint& p, double tolerance, const QString& oldWord, const QString& newWord);

  // --- Undo
  bool Undo();
  bool Redo();
  // A drag of many moves between these is one undo level. False, with nothing
  // committed, when the shown pieces changed in number since BeginUpdate (an
  // internal fault the command reports as EndUpdateErrorText()).
  void BeginUpdate();
  bool EndUpdate();
  static QString EndUpdateErrorText() { return QStringLiteral("OnEndUpdate Error"); }

  // --- Finishing and queries
  // The pieces shown, in storage order.
  [[nodiscard]] MTextLayout::Pieces GetVisiblePieces() const;
  // The visible pieces' texts in reading order.
  [[nodiscard]] QString GetText() const;
  [[nodiscard]] bool AllErased() const { return GetVisiblePieces().empty(); }
  // Flows the pieces again when Enter gave a box-less text a box and the
  // justification is not 'L'; answers whether it did.
  bool FinishLayout();
  // The entity of the visible pieces (clones), with the box, angle, layer,
  // justification and mask switch; null when nothing is visible.
  [[nodiscard]] std::unique_ptr<CMText> CreateText(int layer) const;
  // The empty text's cursor, the start of the line below p and the text's end.
  [[nodiscard]] CFPoint GetEmptyCursor() const;
  [[nodiscard]] CFPoint GetLineStart(const CFPoint& p) const;
  [[nodiscard]] CFPoint GetTextEnd(const MTextLayout::Pieces& pieces) const;
  [[nodiscard]] int GetUndoLevel() const { return m_undo.GetLevel(); }
  // The visible text piece that starts at the cursor, else the one that ends
  // there (the cursor at a line's end); null when neither.
  [[nodiscard]] CDrawObject* GlyphAtCaret() const;

private:
  // One edit step: the operation works on the visible pieces themselves and
  // on new pieces the step owns; where it moved a visible piece, closing the
  // step clones it at its new place and puts it back, so that only what moved
  // is copied. A step never closed puts the pieces back too.
  struct EditStep {
    EditStep() = default;
    ~EditStep();
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;
    // Moves the visible pieces back where the step found them; answers clones
    // of the moved ones at their new places (owned by the step), by original.
    std::vector<std::pair<CDrawObject*, CDrawObject*>> PutBack(bool keepMoved);

    CDrawObjectArray owned;
    MTextLayout::Pieces working;
    MTextLayout::Pieces originals;
    std::vector<CFPoint> originalStarts;
    bool closed = false;
    CFPoint startCursor;
    CFRect startBox;
    double startAngle = 0.0;
    CFPoint endCursor;
    CFRect endBox;
    double endAngle = 0.0;
    bool atEnd = false;
  };
  void OpenStep(EditStep& step) const;
  // Compares the visible pieces with the working list and records the
  // changed row tails as one undo level.
  void CommitEdit(EditStep& step);

  std::unique_ptr<CDrawObject> NewPiece(QChar character) const;
  bool IsCursorAtEnd(const MTextLayout::Pieces& pieces) const;
  double LineDistance(const MTextLayout::Pieces& pieces) const;
  void AppendPiece(MTextLayout::Pieces& pieces, CDrawObject* piece);
  void Backspace(MTextLayout::Pieces& pieces);
  // Takes the piece out and pulls the rest of its row and the next row after it.
  void RemovePieceAt(MTextLayout::Pieces& pieces, CDrawObject* piece);
  CFPoint Reflow(MTextLayout::Pieces& pieces, CDrawObject* newPiece, const CFPoint& cursor,
                 const CFRect& box);
  // Inserts the characters before the piece at the point, or at the end of
  // the point's row; answers the cursor after them.
  CFPoint PasteInto(MTextLayout::Pieces& pieces, CDrawObjectArray& owned, const QString& text,
                    const CFPoint& p);
  // The piece that starts at the cursor; null when none does.
  CDrawObject* FindPieceAtCursor(const MTextLayout::Pieces& pieces) const;

  double m_justifyThreshold = MTextLayout::kJustifyThreshold;
  double m_angle = 0.0;
  int m_maskSwitch = 0;
  char m_justification = 'L';
  CDrawObjectArray m_pieces;
  CMTextGenUndoManager m_undo{m_pieces};
  CFPoint m_cursor;
  CFRect m_box;
  CFPoint m_anchor;
  bool m_boxGrown = false;
  MTextPieceScreen* m_screen = nullptr;
  const CSpellChecker* m_speller = nullptr;
  // What BeginUpdate remembered.
  std::vector<CFPoint> m_savedStarts;
  CFPoint m_savedCursor;
  CFRect m_savedBox;
  double m_savedAngle = 0.0;
};
