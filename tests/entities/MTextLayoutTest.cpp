// The multi-line text layout: piece boxes, word wrapping in the box, line
// spacing, tabs, breaks, the four justifications, the box-less single line
// and insertion at the cursor, checked against hand-computed piece positions.
#include "entities/MTextLayout.h"

#include "entities/MTextTestSupport.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

namespace mtext_layout_test {

using namespace MTextLayout;

class MTextLayoutTest : public ::testing::Test, public MTextFontFixture {};

// Letters advance 0.6 + 0.25, blanks 0.5 + 0.25, tabs 4 + 0.25, line ends 0.25.
TEST_F(MTextLayoutTest, LayoutTablePlacesEveryPiece) {
  // One row of the table: the text, where and how to lay it out, and the expected start of each
  // piece in text order. Blanks, tabs and line ends are pieces too and have a start of their own.
  struct Case {
    const char* what;
    const char* text;
    CFRect box;
    char justification;
    double lineSpacing;
    std::vector<CFPoint> starts;
  };
  // A default rectangle means that there is no box; the text is then placed from the anchor (10,
  // 3) passed below.
  const CFRect noBox;
  // In the first case "ab " takes 0.85 + 0.85 + 0.75 = 2.45, so c would end at 3.05, past the
  // box's 2.5, and drops by 1.5 to y = 7. Justified widths omit the gap after the last letter:
  // "ab" is 1.45 wide, so centred in 4 it starts at 1.275. "ab cd" is 3.9 wide, 78 % of 5, and the
  // missing 1.1 is put in front of the blank, which moves from 1.7 to 2.8.
  const Case cases[] = {
      {"the word that does not fit goes down one line",
       "ab cd",
       CFRect(0, 0, 2.5, 10),
       'L',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {0, 7}, {0.85, 7}}},
      {"a word wider than the box stands alone",
       "W ab",
       CFRect(0, 0, 2.5, 10),
       'L',
       1.5,
       {{0, 8.5}, {3.25, 8.5}, {0, 7}, {0.85, 7}}},
      {"a line end moves the rest down though it would fit",
       "a\rb",
       CFRect(0, 0, 10, 10),
       'L',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {0, 7}}},
      {"line spacing of the first character",
       "a\rb\rc",
       CFRect(0, 0, 10, 10),
       'L',
       2.0,
       {{0, 8.5}, {0.85, 8.5}, {0, 6.5}, {0.85, 6.5}, {0, 4.5}}},
      {"a tab reserves four widths",
       "a\tb",
       CFRect(0, 0, 10, 10),
       'L',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {5.1, 8.5}}},
      {"left from the box's left edge", "ab", CFRect(2, 0, 12, 10), 'L', 1.5, {{2, 8.5}, {2.85, 8.5}}},
      {"centre leaves the trailing blank out",
       "ab ",
       CFRect(0, 0, 4, 10),
       'C',
       1.5,
       {{1.275, 8.5}, {2.125, 8.5}, {2.975, 8.5}}},
      {"right", "ab", CFRect(1, 0, 5, 10), 'R', 1.5, {{3.55, 8.5}, {4.4, 8.5}}},
      {"full at 78 % is stretched to the right edge",
       "ab cd",
       CFRect(0, 0, 5, 10),
       'P',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {2.8, 8.5}, {3.55, 8.5}, {4.4, 8.5}}},
      {"full at 39 % stays packed",
       "ab cd",
       CFRect(0, 0, 10, 10),
       'P',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {2.45, 8.5}, {3.3, 8.5}}},
      {"full leaves the trailing blank out",
       "ab cd ",
       CFRect(0, 0, 5, 10),
       'P',
       1.5,
       {{0, 8.5}, {0.85, 8.5}, {2.8, 8.5}, {3.55, 8.5}, {4.4, 8.5}, {5.25, 8.5}}},
      {"no box, right: the text ends at the anchor", "ab", noBox, 'R', 1.5, {{8.55, 3}, {9.4, 3}}},
      {"no box, centre", "ab", noBox, 'C', 1.5, {{9.275, 3}, {10.125, 3}}},
      {"no box, left", "ab", noBox, 'L', 1.5, {{10, 3}, {10.85, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = MakePieces(QString::fromLatin1(c.text), 8.5);
    // The layout works on borrowed pointers, while owned keeps the pieces alive in text order. The
    // starts are therefore read from owned, which does not depend on how the layout orders its
    // list.
    Pieces pieces = Borrow(owned);
    CTextSettings record = Record();
    record.LineSpacing = c.lineSpacing;
    ApplySettingsToPieces(pieces, record, c.box, CFPoint(10, 3), c.justification, kJustifyThreshold);
    ExpectNearPoints(Starts(owned), c.starts, 1e-9);
    ASSERT_EQ(pieces.size(), owned.size());
  }
}

TEST_F(MTextLayoutTest, PieceBoxesByKind) {
  struct Case {
    QChar ch;
    double spaceWidth;
    CFRect box;
  };
  // Blanks and tabs have width but no height; the two control characters have height but no width.
  // A blank is as wide as the smaller of its setting without sign and 0.5, so 0.8 gives 0.5 and
  // -0.3 gives 0.3.
  const Case cases[] = {
      {QLatin1Char('a'), 0.5, CFRect(1, 2, 1.6, 3)},
      {QLatin1Char(' '), 0.8, CFRect(1, 2, 1.5, 2)},   // a blank is at most half a width
      {QLatin1Char(' '), -0.3, CFRect(1, 2, 1.3, 2)},  // and its width is taken positive
      {QLatin1Char('\t'), 0.5, CFRect(1, 2, 5, 2)},
      {QChar(13), 0.5, CFRect(1, 2, 1, 3)},
      {QChar(2), 0.5, CFRect(1, 2, 1, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ch.unicode()));
    CTextSettings s = Record();
    s.SpaceWidth = c.spaceWidth;
    auto piece = Piece(c.ch, CFPoint(1, 2), s);
    ExpectNearRect(PieceBox(piece.get()), c.box, 1e-9);
    // The end lies on the base line, past the box by the character gap of 0.25. It is where the
    // next piece starts, which is why even a line end of no width advances.
    ExpectNearPoint(PieceEnd(piece.get()), CFPoint(1 + c.box.Width() + 0.25, 2), 1e-9);
  }
}

TEST_F(MTextLayoutTest, TheTallestCharacterOfTheLowerLineSetsItsDistance) {
  // "ab cd" wrapped after "ab ", with d twice as high: 1.5 x 2 below.
  auto owned = MakePieces(QStringLiteral("ab cd"), 8.5);
  CTextSettings tall = Record();
  tall.CharSize = CFSize(1.0, 2.0);
  // Only d becomes taller, but c shares its row and has to go down with it, as both checks below
  // require.
  owned[4]->SetSettings(tall);
  Pieces pieces = Borrow(owned);
  FlowFromBox(CFRect(0, 0, 2.5, 10), pieces);
  // A null new piece means that nothing is inserted and the text is only laid out again; the
  // cursor argument is then just a placeholder.
  ReflowText(pieces, nullptr, CFPoint(), CFRect(0, 0, 2.5, 10), CFPoint(), 'L', kJustifyThreshold);
  EXPECT_NEAR(owned[3]->Vertex(0).y, 8.5 - 3.0, 1e-9);
  EXPECT_NEAR(owned[4]->Vertex(0).y, 8.5 - 3.0, 1e-9);
  // The reading order: the rows from the top, each from the left.
  EXPECT_EQ(pieces, Borrow(owned));
}

TEST_F(MTextLayoutTest, InsertsTheNewPieceAtTheCursor) {
  struct Case {
    const char* what;
    const char* text;
    CFRect box;
    CFPoint cursor;
    std::vector<CFPoint> starts;  // the text's pieces, then the new one
    CFPoint result;
  };
  // In the last case the first row ends at 2.45 and the new b, 0.6 wide, no longer fits in 2.5. It
  // opens the next row at (0, 7) and pushes c and d to 0.85 and 1.7.
  const Case cases[] = {
      {"in front of the piece at the cursor",
       "ac",
       CFRect(0, 0, 10, 10),
       {0.85, 8.5},
       {{0, 8.5}, {1.7, 8.5}, {0.85, 8.5}},
       {1.7, 8.5}},
      {"at the end of a row",
       "ac",
       CFRect(0, 0, 10, 10),
       {1.7, 8.5},
       {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}},
       {2.55, 8.5}},
      {"at the end of a full row it starts the next line",
       "ab cd",
       CFRect(0, 0, 2.5, 10),
       {2.45, 8.5},
       {{0, 8.5}, {0.85, 8.5}, {1.7, 8.5}, {0.85, 7}, {1.7, 7}, {0, 7}},
       {0.85, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = MakePieces(QString::fromLatin1(c.text), 8.5);
    Pieces pieces = Borrow(owned);
    // Lays the text out first, so that the cursor positions in the table match real piece starts
    // and row ends.
    ApplySettingsToPieces(pieces, Record(), c.box, CFPoint(), 'L', kJustifyThreshold);
    // The new piece starts far away from the text, so a correct position can only come from the
    // insertion. Growing owned is harmless to pieces, which points at the pieces themselves and
    // not into the vector.
    owned.push_back(Piece(QLatin1Char('b'), CFPoint(50, 50)));
    const CFPoint cursor =
        ReflowText(pieces, owned.back().get(), c.cursor, c.box, CFPoint(), 'L', kJustifyThreshold);
    ExpectNearPoints(Starts(owned), c.starts, 1e-9);
    // The returned cursor is the place after the new piece: inserted at 0.85, a letter with its
    // gap leads to 1.7.
    ExpectNearPoint(cursor, c.result, 1e-9);
    // The new piece has to join the caller's list too, not just receive a position.
    EXPECT_EQ(pieces.size(), owned.size());
  }
}

TEST_F(MTextLayoutTest, RowsAndTheirQueries) {
  auto owned = MakePieces(QStringLiteral("ab\rcd"), 8.5);
  Pieces pieces = Borrow(owned);
  ApplySettingsToPieces(pieces, Record(), CFRect(0, 0, 10, 10), CFPoint(), 'L', kJustifyThreshold);
  const Rows rows = GroupRows(pieces);
  ASSERT_EQ(rows.size(), 2u);
  // The line end belongs to the row it closes, so the first row holds a, b and the line end.
  EXPECT_EQ(rows[0].size(), 3u);
  // A row is found within a small tolerance of its base line; 7.5 lies between the rows and gives
  // -1.
  EXPECT_EQ(FindRowAtY(rows, 7.00005), 1);
  EXPECT_EQ(FindRowAtY(rows, 7.5), -1);
  // A row's end includes the gap after its last piece. The line end starts at 1.7, has no width
  // and adds 0.25; in the second row the end is 2 x 0.85 = 1.7.
  EXPECT_EQ(FindRowEndingAt(rows, CFPoint(1.7 + 0.25, 8.5)), 0);
  EXPECT_EQ(FindRowEndingAt(rows, CFPoint(1.7, 7)), 1);
  EXPECT_EQ(FindRowEndingAt(rows, CFPoint(1.6, 7)), -1);
  // An empty row still has a height of 1, so a distance computed from it does not collapse to
  // zero.
  EXPECT_DOUBLE_EQ(MaxRowHeight({}), 1.0);
  EXPECT_DOUBLE_EQ(RowWidth({}), 0.0);
  // The width leaves out the gap after the last letter: 0.85 + 0.6, not the 1.7 at which the row
  // ends.
  EXPECT_NEAR(RowWidth(rows[1]), 1.45, 1e-9);
  EXPECT_TRUE(IsPunctuation(QLatin1Char('?')));
  EXPECT_FALSE(IsPunctuation(QLatin1Char(':')));
}

}  // namespace mtext_layout_test
