// The multi-line text editor's undo: typing steps that replace the tail of
// the word being typed, undone and redone; the text, the cursor and the box
// come back, the very pieces a step replaced are shown again, and a new step
// after undos kills what the undone levels added.
#include "entities/CMTextGenUndoManager.h"

#include "entities/MTextTestSupport.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

namespace mtext_undo_test {

using namespace MTextLayout;

// An editor reduced to what the undo sees: each typed character is one step
// of kind 2 that replaces the word being typed by clones of it plus the new
// character; a blank ends the word and grows the box by one unit downwards.
class Editor {
public:
  Pieces Visible() const {
    Pieces visible;
    for (const auto& piece : m_pieces) {
      if (piece->GetEraseState() == CMTextGenUndoManager::kVisible)
        visible.push_back(piece.get());
    }
    return visible;
  }

  QString Text() const {
    QString text;
    for (CDrawObject* piece : FlattenRows(GroupRows(Visible())))
      text += static_cast<CTextLine*>(piece)->GetText();
    return text;
  }

  // The pieces of the word at the end of the text.
  Pieces LastWord() const {
    Pieces word;
    for (CDrawObject* piece : FlattenRows(GroupRows(Visible()))) {
      if (IsSpacePiece(piece))
        word.clear();
      else
        word.push_back(piece);
    }
    return word;
  }

  void Type(QChar ch) {
    const CFPoint cursorBefore = m_cursor;
    const CFRect boxBefore = m_box;
    const Pieces gone = LastWord();
    CDrawObjectArray added;
    for (CDrawObject* piece : gone)
      added.Add(piece->Clone());
    added.Add(MTextFontFixture::Piece(ch, m_cursor));
    m_cursor = PieceEnd(added.GetAt(added.GetSize() - 1));
    if (ch == QLatin1Char(' '))
      m_box.bottom -= 1.0;
    m_undo.Commit(CMTextGenUndoRecord::kReplaced, cursorBefore, boxBefore, 0.0, m_cursor, m_box, 0.0);
    m_undo.RetirePieces(gone, true);
    m_undo.AdoptPieces(added);
  }

  bool Undo() { return Apply(m_undo.Undo(CFTransform(), m_state)); }
  bool Redo() { return Apply(m_undo.Redo(CFTransform(), m_state)); }

  CDrawObjectArray m_pieces;
  CMTextGenUndoManager m_undo{m_pieces};
  CFPoint m_cursor{0, 8.5};
  CFRect m_box{0, 0, 10, 10};

private:
  bool Apply(bool done) {
    if (done) {
      m_cursor = m_state.cursor;
      m_box = m_state.box;
    }
    return done;
  }
  MTextGenState m_state;
};

class CMTextGenUndoManagerTest : public ::testing::Test, public MTextFontFixture {};

TEST_F(CMTextGenUndoManagerTest, UndoAndRedoRestoreTextCursorAndBox) {
  Editor editor;
  for (const QChar ch : QStringLiteral("ab c"))
    editor.Type(ch);
  ASSERT_EQ(editor.Text(), QStringLiteral("ab c"));
  EXPECT_EQ(editor.m_undo.GetLevel(), 4);
  const CFPoint endCursor = editor.m_cursor;

  // Each undo gives back the text, cursor and box from before its step.
  struct Expected {
    const char* text;
    CFPoint cursor;
    double boxBottom;
  };
  const Expected undone[] = {
      {"ab ", {2.45, 8.5}, -1}, {"ab", {1.7, 8.5}, 0}, {"a", {0.85, 8.5}, 0}, {"", {0, 8.5}, 0}};
  CDrawObject* firstA = nullptr;
  for (const Expected& e : undone) {
    SCOPED_TRACE(e.text);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), QString::fromLatin1(e.text));
    ExpectNearPoint(editor.m_cursor, e.cursor, 1e-9);
    EXPECT_EQ(editor.m_box.bottom, e.boxBottom);
    if (editor.Text() == QStringLiteral("a"))
      firstA = editor.Visible().front();
  }
  EXPECT_FALSE(editor.Undo());
  EXPECT_EQ(editor.m_undo.GetLevel(), 0);

  // Redo shows the very pieces each step added again and the values from after it.
  ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(editor.Visible(), Pieces{firstA});
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(editor.Text(), QStringLiteral("ab c"));
  ExpectNearPoint(editor.m_cursor, endCursor, 1e-9);
  EXPECT_EQ(editor.m_box.bottom, -1.0);
  EXPECT_FALSE(editor.Redo());
}

TEST_F(CMTextGenUndoManagerTest, UndoOfAStepShowsExactlyThePiecesItReplaced) {
  Editor editor;
  editor.Type(QLatin1Char('a'));
  editor.Type(QLatin1Char('b'));
  const Pieces before = editor.Visible();
  editor.Type(QLatin1Char('c'));
  // The step replaced a and b by clones: the originals are hidden, not gone.
  EXPECT_EQ(editor.m_pieces.GetSize(), 1 + 2 + 3);
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Visible(), before);
}

TEST_F(CMTextGenUndoManagerTest, ANewStepAfterUndosEndsRedo) {
  Editor editor;
  for (const QChar ch : QStringLiteral("a b"))
    editor.Type(ch);
  ASSERT_EQ(editor.m_pieces.GetSize(), 4);  // a, its clone with the blank, b
  ASSERT_TRUE(editor.Undo());
  ASSERT_TRUE(editor.Undo());
  EXPECT_TRUE(editor.m_undo.CanRedo());
  editor.Type(QLatin1Char('x'));
  EXPECT_FALSE(editor.m_undo.CanRedo());
  EXPECT_FALSE(editor.Redo());
  EXPECT_EQ(editor.Text(), QStringLiteral("ax"));
  // What the undone levels added (a's clone, the blank, b) was deleted: left
  // are the hidden a, its new clone and x.
  EXPECT_EQ(editor.m_pieces.GetSize(), 3);
  for (const auto& piece : editor.m_pieces)
    EXPECT_NE(piece->GetEraseState(), CMTextGenUndoManager::kDead);
  // The level reached again keeps one record: undo still finds its values.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Text(), QStringLiteral("a"));
  ExpectNearPoint(editor.m_cursor, CFPoint(0.85, 8.5), 1e-9);
}

}  // namespace mtext_undo_test
