// The multi-line text editing engine driven by scripted keystrokes: typing
// that wraps, Backspace and Delete across lines, the cursor keys, Enter in a
// boxed and a box-less text, and undo and redo of text, cursor and box.
#include "entities/CMTextGen.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CMText.h"
#include "entities/MTextTestSupport.h"
#include "entities/SpellChecker.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace mtext_gen_test {

using namespace MTextLayout;

class CMTextGenTest : public ::testing::Test, public MTextFontFixture {
protected:
  CMTextGenTest() : m_current(&GetSettingValues()->TextSettingsRecord) {
    GetSettingValues()->TextSettingsRecord = Record();
  }

  // A text box 2.5 wide: "ab " fills a line.
  static void StartInBox(CMTextGen& gen, const CFRect& box = CFRect(0, 0, 2.5, 10)) {
    gen.SetBox(box);
    gen.SetCursorWorld(CFPoint());
  }

  static void Type(CMTextGen& gen, const QString& text) {
    for (const QChar ch : text)
      gen.TypeChar(ch);
  }

  static std::vector<CFPoint> ReadingStarts(const CMTextGen& gen) {
    std::vector<CFPoint> starts;
    for (CDrawObject* piece : FlattenRows(GroupRows(gen.GetVisiblePieces())))
      starts.push_back(piece->Vertex(0));
    return starts;
  }

  CTemp::Saver<CTextSettings> m_current;
};

TEST_F(CMTextGenTest, TypingWrapsAndUndoRestoresTextAndCursor) {
  CMTextGen gen;
  StartInBox(gen);
  ExpectNearPoint(gen.GetCursor(), CFPoint(0, 8.5), 1e-9);
  Type(gen, QStringLiteral("ab cd"));
  EXPECT_EQ(gen.GetText(), QStringLiteral("ab cd"));
  ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {0, 7}, {0.85, 7}}, 1e-9);
  ExpectNearPoint(gen.GetCursor(), CFPoint(1.7, 7), 1e-9);
  EXPECT_EQ(gen.GetUndoLevel(), 5);

  gen.TypeChar(QChar(8));
  gen.TypeChar(QChar(8));
  EXPECT_EQ(gen.GetText(), QStringLiteral("ab "));
  ExpectNearPoint(gen.GetCursor(), CFPoint(2.45, 8.5), 1e-9);

  struct Step {
    bool undo;
    const char* text;
    CFPoint cursor;
  };
  const Step steps[] = {
      {true, "ab c", {0.85, 7}},  {true, "ab cd", {1.7, 7}},  {true, "ab c", {0.85, 7}},
      {false, "ab cd", {1.7, 7}}, {false, "ab c", {0.85, 7}}, {false, "ab ", {2.45, 8.5}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    ASSERT_TRUE(step.undo ? gen.Undo() : gen.Redo());
    EXPECT_EQ(gen.GetText(), QString::fromLatin1(step.text));
    ExpectNearPoint(gen.GetCursor(), step.cursor, 1e-9);
  }
  EXPECT_FALSE(gen.Redo());
}

TEST_F(CMTextGenTest, CursorKeysWalkTheRows) {
  CMTextGen gen;
  StartInBox(gen);
  Type(gen, QStringLiteral("ab cd"));
  struct Key {
    int key;
    CFPoint cursor;
  };
  const Key keys[] = {
      {CMTextGen::kKeyHome, {0, 7}},       // start of the row
      {CMTextGen::kKeyLeft, {2.45, 8.5}},  // from a row's start to the end of the row above
      {CMTextGen::kKeyLeft, {1.7, 8.5}},   // from a row's end to its last piece
      {CMTextGen::kKeyUp, {1.7, 8.5}},     // the top row keeps the cursor
      {CMTextGen::kKeyDown, {1.7, 7}},     // the nearest stop below
      {CMTextGen::kKeyHome, {0, 7}},      {CMTextGen::kKeyRight, {0.85, 7}},
      {CMTextGen::kKeyEnd, {1.7, 7}},     {CMTextGen::kKeyRight, {1.7, 7}},  // nothing after the last row
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    EXPECT_TRUE(gen.MoveCursor(k.key));
    ExpectNearPoint(gen.GetCursor(), k.cursor, 1e-9);
  }
  EXPECT_FALSE(gen.MoveCursor('A'));
}

TEST_F(CMTextGenTest, TypingAndDeletingInsideTheText) {
  CMTextGen gen;
  StartInBox(gen);
  Type(gen, QStringLiteral("ab cd"));
  gen.MoveCursor(CMTextGen::kKeyHome);
  gen.MoveCursor(CMTextGen::kKeyUp);
  gen.MoveCursor(CMTextGen::kKeyRight);
  ExpectNearPoint(gen.GetCursor(), CFPoint(0.85, 8.5), 1e-9);
  // "axb " no longer fits: the word stands alone on its line.
  gen.TypeChar(QLatin1Char('x'));
  EXPECT_EQ(gen.GetText(), QStringLiteral("axb cd"));
  ExpectNearPoint(gen.GetCursor(), CFPoint(1.7, 8.5), 1e-9);
  // Delete takes the b; the cursor stays before the blank.
  gen.DeleteForward();
  EXPECT_EQ(gen.GetText(), QStringLiteral("ax cd"));
  ExpectNearPoint(gen.GetCursor(), CFPoint(1.7, 8.5), 1e-9);
  // Backspace at the start of the second line takes the blank: the lines
  // join, and the joined word is wider than the box, so it stands alone.
  gen.MoveCursor(CMTextGen::kKeyDown);
  gen.MoveCursor(CMTextGen::kKeyHome);
  ExpectNearPoint(gen.GetCursor(), CFPoint(0, 7), 1e-9);
  gen.TypeChar(QChar(8));
  EXPECT_EQ(gen.GetText(), QStringLiteral("axcd"));
  ExpectNearPoint(gen.GetCursor(), CFPoint(1.7, 8.5), 1e-9);
  ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {2.55, 8.5}}, 1e-9);
  // Each step is one undo level.
  ASSERT_TRUE(gen.Undo());
  EXPECT_EQ(gen.GetText(), QStringLiteral("ax cd"));
  ASSERT_TRUE(gen.Undo());
  ASSERT_TRUE(gen.Undo());
  EXPECT_EQ(gen.GetText(), QStringLiteral("ab cd"));
}

TEST_F(CMTextGenTest, EnterAndTabInABoxAndEnterInABoxlessText) {
  {
    CMTextGen gen;
    StartInBox(gen, CFRect(0, 0, 10, 10));
    // A tab reserves four character widths.
    Type(gen, QStringLiteral("ab\rc\td"));
    EXPECT_EQ(gen.GetText(), QStringLiteral("ab\rc\td"));
    ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {0, 7}, {0.85, 7}, {5.1, 7}},
                     1e-9);
    ExpectNearPoint(gen.GetCursor(), CFPoint(5.95, 7), 1e-9);
  }
  {
    CMTextGen gen;
    gen.SetAnchor(CFPoint(5, 5));
    gen.SetCursorWorld(CFPoint(5, 5));
    Type(gen, QStringLiteral("ab"));
    EXPECT_TRUE(gen.BoxIsEmpty());
    ExpectNearPoints(ReadingStarts(gen), {{5, 5}, {5.85, 5}}, 1e-9);
    // Enter at the end adds a blank, not a break, and a box from the text's extent.
    gen.TypeChar(QChar(13));
    EXPECT_EQ(gen.GetText(), QStringLiteral("ab "));
    EXPECT_FALSE(gen.BoxIsEmpty());
    ExpectNearRect(gen.GetBox(), CFRect(5, 5, 7.45, 6.5), 1e-9);
    ExpectNearPoint(gen.GetCursor(), CFPoint(5, 3.5), 1e-9);
    gen.TypeChar(QLatin1Char('c'));
    EXPECT_EQ(gen.GetText(), QStringLiteral("ab c"));
    ExpectNearPoint(ReadingStarts(gen).back(), CFPoint(5, 3.5), 1e-9);
    // The finished entity takes the visible pieces and the box.
    const std::unique_ptr<CMText> text = gen.CreateText(3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("ab c"));
    EXPECT_EQ(text->GetLayer(), 3);
    ASSERT_TRUE(gen.Undo());
    EXPECT_TRUE(gen.Undo());
    EXPECT_TRUE(gen.BoxIsEmpty());
  }
}

TEST_F(CMTextGenTest, AContinuousChangeIsOneUndoLevel) {
  CMTextGen gen;
  StartInBox(gen, CFRect(0, 0, 10, 10));
  Type(gen, QStringLiteral("ab"));
  const int level = gen.GetUndoLevel();
  gen.BeginUpdate();
  for (int i = 1; i <= 3; ++i)
    gen.SetBox(CFRect(i, 0, 10 + i, 10));
  gen.EndUpdate();
  EXPECT_EQ(gen.GetUndoLevel(), level + 1);
  ExpectNearPoints(ReadingStarts(gen), {{3, 8.5}, {3.85, 8.5}}, 1e-9);
  ASSERT_TRUE(gen.Undo());
  ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}}, 1e-9);
  ExpectNearRect(gen.GetBox(), CFRect(0, 0, 10, 10), 1e-9);
}

TEST_F(CMTextGenTest, PastingInsertsBreaksAndTakesTheLookOfTheNextCharacter) {
  {
    // Pasted CR LF is one break (character 2): three pieces, b on the next line.
    CMTextGen gen;
    StartInBox(gen, CFRect(0, 0, 10, 10));
    QString text = QStringLiteral("a\r\nb");
    text.replace(QStringLiteral("\r\n"), QString(QChar(2)));
    gen.PasteText(text);
    EXPECT_EQ(gen.GetText(), QStringLiteral("a") + QChar(2) + QStringLiteral("b"));
    ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}, {0, 7}}, 1e-9);
    ExpectNearPoint(gen.GetCursor(), CFPoint(0.85, 7), 1e-9);
  }
  {
    CMTextGen gen;
    StartInBox(gen, CFRect(0, 0, 10, 10));
    Type(gen, QStringLiteral("ad"));
    CTextSettings tall = Record();
    tall.CharSize = CFSize(1.0, 2.0);
    dynamic_cast<CTextLine*>(gen.GetVisiblePieces()[1])->SetSettings(tall);
    gen.MoveCursor(CMTextGen::kKeyLeft);
    gen.PasteText(QStringLiteral("bc"));
    EXPECT_EQ(gen.GetText(), QStringLiteral("abcd"));
    ExpectNearPoint(gen.GetCursor(), CFPoint(2.55, 8.5), 1e-9);
    // b and c are copies of d, the character after the cursor.
    const Pieces reading = FlattenRows(GroupRows(gen.GetVisiblePieces()));
    ASSERT_EQ(reading.size(), 4u);
    const double heights[] = {1, 2, 2, 2};
    for (size_t i = 0; i < reading.size(); ++i)
      EXPECT_EQ(PieceSettings(reading[i]).CharSize.cy, heights[i]) << i;
    ASSERT_TRUE(gen.Undo());
    EXPECT_EQ(gen.GetText(), QStringLiteral("ad"));
  }
}

TEST_F(CMTextGenTest, SelectionStylingAndDeleting) {
  CMTextGen gen;
  StartInBox(gen, CFRect(0, 0, 10, 10));
  Type(gen, QStringLiteral("abcde"));
  EXPECT_FALSE(gen.HasSelection());
  // From the piece starting nearest the first point to the one ending nearest the second.
  gen.SelectRange(CFPoint(0.9, 8.5), CFPoint(3.3, 8.6));
  EXPECT_EQ(gen.GetSelectedText(), QStringLiteral("bcd"));

  // The mask switch alone changes: no step.
  const int level = gen.GetUndoLevel();
  gen.ApplyOption(QStringLiteral("TextBlotOut = yes"), false);
  EXPECT_EQ(gen.GetMaskSwitch(), 1);
  EXPECT_EQ(gen.GetUndoLevel(), level);

  // Size 2 for the three selected characters only, laid out again.
  gen.ApplyOption(QStringLiteral("textsize=2"), false);
  EXPECT_EQ(gen.GetUndoLevel(), level + 1);
  const Pieces reading = FlattenRows(GroupRows(gen.GetVisiblePieces()));
  ASSERT_EQ(reading.size(), 5u);
  const double heights[] = {1, 2, 2, 2, 1};
  for (size_t i = 0; i < reading.size(); ++i)
    EXPECT_EQ(PieceSettings(reading[i]).CharSize, CFSize(heights[i], heights[i])) << i;
  ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}, {2.55, 8.5}, {4.25, 8.5}, {5.95, 8.5}}, 1e-9);
  EXPECT_EQ(gen.GetSelectedText(), QStringLiteral("bcd"));

  // Bold for all; undo takes it back.
  gen.ApplyOption(QStringLiteral("TEXTBOLD=1"), true);
  for (CDrawObject* piece : gen.GetVisiblePieces())
    EXPECT_EQ(PieceSettings(piece).Bold, 1);
  ASSERT_TRUE(gen.Undo());
  for (CDrawObject* piece : gen.GetVisiblePieces())
    EXPECT_EQ(PieceSettings(piece).Bold, 0);

  // Deleting the selection leaves a and e; the cursor goes where b began.
  gen.DeleteSelection();
  EXPECT_EQ(gen.GetText(), QStringLiteral("ae"));
  EXPECT_FALSE(gen.HasSelection());
  ExpectNearPoint(gen.GetCursor(), CFPoint(0.85, 8.5), 1e-9);
  ExpectNearPoints(ReadingStarts(gen), {{0, 8.5}, {0.85, 8.5}}, 1e-9);
}

TEST_F(CMTextGenTest, SelectWordAtTakesTheWordUnderThePoint) {
  const struct {
    const char* name;
    CFPoint at;
    const char* selected;
  } cases[] = {
      {"the first word", {0.3, 8.8}, "ab"},
      {"a word after a blank", {3.5, 8.9}, "cd"},
      {"a word stops at the line's end", {0.3, 7.3}, "ef"},
      {"a blank is no word", {1.95, 8.6}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMTextGen gen;
    StartInBox(gen, CFRect(0, 0, 10, 10));
    Type(gen, QStringLiteral("ab cd\ref"));
    gen.SelectWordAt(c.at);
    EXPECT_EQ(gen.GetSelectedText(), QString::fromLatin1(c.selected));
  }
}

TEST_F(CMTextGenTest, BoxFromCornersOfATurnedWindow) {
  CMTextGen gen;
  gen.SetAngle(kPi / 2.0);
  // The window (0, 0)-(2, 4) read upwards: 4 along the baseline, 2 across.
  gen.SetBoxFromCorners(CFPoint(0, 0), CFPoint(2, 4));
  EXPECT_NEAR(gen.GetBox().Width(), 4.0, 1e-12);
  EXPECT_NEAR(gen.GetBox().Height(), 2.0, 1e-12);
  CFPoint lowerLeft;
  TransformPoint(lowerLeft, gen.GetBox().BottomLeft(), gen.GetLocalToWorld());
  ExpectNearPoint(lowerLeft, CFPoint(2, 0), 1e-12);
  CFPoint upperRight;
  TransformPoint(upperRight, gen.GetBox().TopRight(), gen.GetLocalToWorld());
  ExpectNearPoint(upperRight, CFPoint(0, 4), 1e-12);
  // A window of no height across the baseline is a box-less text on the first corner.
  gen.SetBoxFromCorners(CFPoint(5, 5), CFPoint(5, 9));
  EXPECT_TRUE(gen.BoxIsEmpty());
  ExpectNearPoint(gen.GetCursorWorld(), CFPoint(5, 5), 1e-12);
}

// The tiny test dictionary knows: drawing, line, circle, text, the, of, Paris.
class CMTextGenSpellingTest : public CMTextGenTest {
protected:
  CMTextGenSpellingTest() {
    QString data = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA"));
    if (data.isEmpty())
      data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
    m_opened = m_speller.Open(data + QStringLiteral("/spelling/tiny.aff"),
                              data + QStringLiteral("/spelling/tiny.dic"));
  }

  // 'M' for a marked piece, '-' for any other, in reading order.
  static QString Marks(const CMTextGen& gen) {
    QString marks;
    for (CDrawObject* piece : FlattenRows(GroupRows(gen.GetVisiblePieces())))
      marks += CMTextGen::IsMarkedMisspelled(piece) ? QLatin1Char('M') : QLatin1Char('-');
    return marks;
  }

  CSpellChecker m_speller;
  bool m_opened = false;
};

TEST_F(CMTextGenSpellingTest, ACompletedWordIsMarkedWhenTheDictionaryRefusesIt) {
  ASSERT_TRUE(m_opened);
  const struct {
    const char* name;
    const char* typed;
    const char* marks;
  } cases[] = {
      {"the word being typed is left alone", "the lnie", "--------"},
      {"a blank completes it", "the lnie ", "----MMMM-"},
      {"a stop after a word is not checked, a bracket is", "(circle). ", "MMMMMMMM--"},
      {"a full stop after a known word", "circle. lnie. ", "--------MMMM--"},
      {"stops on both sides are cut", "..lnie?, ", "--MMMM---"},
      {"a word is checked in lower case too", "The Line ", "---------"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMTextGen gen;
    gen.SetSpellChecker(&m_speller);
    StartInBox(gen, CFRect(0, 0, 40, 10));
    Type(gen, QString::fromLatin1(c.typed));
    EXPECT_EQ(Marks(gen), QString::fromLatin1(c.marks));
  }
}

TEST_F(CMTextGenSpellingTest, ASuggestionReplacesTheMarkedWordInOneStep) {
  ASSERT_TRUE(m_opened);
  CMTextGen gen;
  gen.SetSpellChecker(&m_speller);
  StartInBox(gen, CFRect(0, 0, 40, 10));
  Type(gen, QStringLiteral("the lnie of "));
  ASSERT_EQ(Marks(gen), QStringLiteral("----MMMM----"));
  const CFPoint onWord = FlattenRows(GroupRows(gen.GetVisiblePieces()))[5]->Vertex(0);
  QString word;
  QStringList suggestions;
  EXPECT_FALSE(gen.GetSuggestions(CFPoint(0, 8.5), 0.3, word, suggestions));
  ASSERT_TRUE(gen.GetSuggestions(onWord, 0.3, word, suggestions));
  EXPECT_EQ(word, QStringLiteral("lnie"));
  EXPECT_TRUE(suggestions.contains(QStringLiteral("line")))
      << suggestions.join(QLatin1Char(',')).toStdString();

  const int level = gen.GetUndoLevel();
  gen.ReplaceWord(onWord, 0.3, QStringLiteral("lien"), QStringLiteral("line"));
  EXPECT_EQ(gen.GetUndoLevel(), level);
  gen.ReplaceWord(onWord, 0.3, QStringLiteral("lnie"), QStringLiteral("line"));
  EXPECT_EQ(gen.GetText(), QStringLiteral("the line of "));
  EXPECT_EQ(Marks(gen), QStringLiteral("------------"));
  EXPECT_EQ(gen.GetUndoLevel(), level + 1);
  ASSERT_TRUE(gen.Undo());
  EXPECT_EQ(gen.GetText(), QStringLiteral("the lnie of "));
  // Clearing the selection takes the marks off before the text is handed on.
  gen.ClearSelection();
  EXPECT_EQ(Marks(gen), QStringLiteral("------------"));
}

TEST_F(CMTextGenTest, AnEditStepReplacesOnlyThePiecesItMoved) {
  CMTextGen gen;
  StartInBox(gen);
  Type(gen, QStringLiteral("ab cd ef"));
  const Pieces before = FlattenRows(GroupRows(gen.GetVisiblePieces()));
  const std::vector<CFPoint> starts = ReadingStarts(gen);
  ASSERT_EQ(GroupRows(before).size(), 3u);
  // Typing at the start of the last row moves only that row's pieces.
  gen.SetCursorWorld(before[6]->Vertex(0));
  gen.TypeChar(QLatin1Char('x'));
  EXPECT_EQ(gen.GetText(), QStringLiteral("ab cd xef"));
  const Pieces after = FlattenRows(GroupRows(gen.GetVisiblePieces()));
  ASSERT_EQ(after.size(), 9u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(after[i], before[i]) << i;
  for (size_t i = 6; i < 9; ++i)
    EXPECT_EQ(std::find(before.begin(), before.end(), after[i]), before.end()) << i;
  // The pieces the step replaced went back where they stood: undo shows them there.
  ASSERT_TRUE(gen.Undo());
  EXPECT_EQ(FlattenRows(GroupRows(gen.GetVisiblePieces())), before);
  ExpectNearPoints(ReadingStarts(gen), starts, 0.0);
}

}  // namespace mtext_gen_test

namespace mtext_gen_test {

// A long paste is laid out in time in proportion to its length (128 K
// characters took 10 s in a release build when each line moved the rest of
// the text), every line starting at the box's left side, in reading order.
TEST_F(CMTextGenTest, ALongPasteWrapsInLinearTime) {
  QString text;
  for (int i = 0; text.size() < 128 * 1024; ++i)
    text += QStringLiteral("word%1 ").arg(i % 97);
  CMTextGen gen;
  const CFRect box(0, 0, 40, 10);
  StartInBox(gen, box);
  QElapsedTimer clock;
  clock.start();
  gen.PasteText(text);
  // A bound far above the linear time even on a loaded machine with the
  // sanitizers, far below the quadratic one.
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_EQ(gen.GetText(), text);
  const Rows rows = GroupRows(gen.GetVisiblePieces());
  EXPECT_GT(rows.size(), size_t(3000));
  for (const Pieces& row : rows) {
    ASSERT_FALSE(row.empty());
    EXPECT_NEAR(PieceStart(row.front()).x, box.left, 1e-9);
  }
}

}  // namespace mtext_gen_test
