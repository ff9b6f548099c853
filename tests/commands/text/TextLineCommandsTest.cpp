// The text line commands through the program harness: typed lines become one
// text with the current settings in one undo level, Escape keeps only the
// finished lines, TA continues below a picked text with its settings, TP
// places key by key, and the wheel changes the size only for the run.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "commands/text/CTextLineCommand.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CTextLine.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace text_line_commands_test {

// Clicked vertices are compared within this distance in drawing units; positions that the test can
// compute without a click use far tighter limits, such as 1e-9.
constexpr double kClickTolerance = 0.02;

// GoogleTest builds a new fixture for each test, and the constructor sets the same baseline
// settings again. Counts such as one or two texts can therefore be absolute, except in tests that
// loop over cases within one drawing.
class TextLineCommandTest : public testing::Test {
protected:
  // The baseline that the tests measure against: font MAIN, size 0.8 by 1.0, angle 0,
  // justification L, colour 3. The width differs from the height on purpose of the checks below,
  // where a height of 2 must give a width of 1.6 and a height of 0.25 a width of 0.2.
  TextLineCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    // Mode 0 keeps the typed lines together as one text; the explode test switches to 1 and 2,
    // which split them.
    m_harness.Set(&CConfiguration::TextExplode2, 0);
    m_harness.Set(&CConfiguration::WheelIncTextSize, 0.25);
    // Fields not assigned here keep the values the record is constructed with, so a test that
    // needs the line spacing can read it back from the record.
    CTextSettings record;
    record.SetFontName(QStringLiteral("MAIN"));
    record.CharSize = CFSize(0.8, 1.0);
    record.Angle = 0.0;
    record.Justification = 'L';
    record.ColorIndex = 3;
    m_harness.Set(&CConfiguration::TextSettingsRecord, record);
  }

  // Returns null when no command runs and also when the current command is of another class. A
  // non-null result thus shows that a text line command itself is current, for example again after
  // a transparent TZ.
  CTextLineCommand* Running() {
    return dynamic_cast<CTextLineCommand*>(m_harness.Processor().GetCurrentCommand());
  }

  // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It is
  // only for looking at the object while the document holds it.
  const CTextLine* Add(std::unique_ptr<CTextLine> text) {
    const CTextLine* added = text.get();
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    change.Add(std::move(text));
    change.Commit();
    return added;
  }

  // The live text lines of the drawing, in order.
  std::vector<CTextLine*> Texts() {
    std::vector<CTextLine*> texts;
    for (const auto& object : m_harness.Objects()) {
      // The type code is checked before the static_cast, so dimensions and leaders in the same
      // list are passed over. Erased objects can still be listed after an undo and must not count.
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts.push_back(static_cast<CTextLine*>(object.get()));
    }
    return texts;
  }

  ProgramHarness m_harness;
};

// Each setting differs from the fixture's baseline, so a text that was built with anything but the
// current record would fail at least one comparison.
TEST_F(TextLineCommandTest, TypedLinesBecomeOneTextWithTheCurrentSettingsInOneUndoLevel) {
  // This is a reference to the live record, so the assignments below are already in force when TL
  // starts.
  CTextSettings& record = GetConfiguration()->TextSettingsRecord;
  record.SetFontName(QStringLiteral("ARIAL"));
  record.CharSize = CFSize(1.6, 2.0);
  record.Angle = 0.5;
  // Given in lower case, while the finished text is expected to hold the capital letter.
  record.Justification = 'c';
  record.ColorIndex = 5;
  m_harness.TypeCommand(QStringLiteral("TL"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Click({5, 5});
  m_harness.Type(QStringLiteral("Hello\r"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[ESC]=complete"));
  // The Enter finishes "World" before Escape ends the command, so no started line is left to drop
  // and both lines are kept.
  m_harness.Type(QStringLiteral("World\r\x1b"));
  // Events still queued after the last key are run first, so the checks see the command's final
  // state.
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  const CTextLine& text = *texts[0];
  // The lines are joined by a carriage return, and the last Enter leaves none at the end.
  EXPECT_EQ(text.GetText(), QStringLiteral("Hello\rWorld"));
  ExpectNearPoint(text.Vertex(0), {5, 5}, kClickTolerance);
  EXPECT_EQ(text.GetFontName(), QStringLiteral("ARIAL"));
  EXPECT_DOUBLE_EQ(text.GetTextSize().cx, 1.6);
  EXPECT_DOUBLE_EQ(text.GetTextSize().cy, 2.0);
  EXPECT_DOUBLE_EQ(text.GetAngle(), 0.5);
  EXPECT_EQ(text.GetSettings().Justification, 'C');
  EXPECT_EQ(text.GetSettings().ColorIndex, 5);
  // Level 1 is the first change level of this new drawing. Since both lines lie in it, the single
  // OO below has to leave no live text.
  EXPECT_EQ(text.GetUndoLevel(), 1);
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_TRUE(Texts().empty());
}

// The cases run one after another in the same drawing. "Hello" alone shows the difference: ended
// by Escape it leaves nothing, ended by a cancel from outside it leaves one text.
TEST_F(TextLineCommandTest, EscapeKeepsTheFinishedLinesAndACancelKeepsEverything) {
  const struct {
    const char* name;
    const char* keys;
    bool cancel;  // a cancel from outside instead of Escape
    // One entry for each text expected in the drawing, not for each typed line; an empty list
    // means that the run adds nothing.
    std::vector<QString> texts;
  } cases[] = {
      {"one word, Escape", "Hello\x1b", false, {}},
      {"a finished line and a started one", "Hello\rWor\x1b", false, {"Hello"}},
      {"a cancel from outside", "Hello", true, {"Hello"}},
      {"Backspace on an empty line joins it to the one above", "Hello\r\bX\r\x1b", false, {"HelloX"}},
      {"Backspace inside a line", "Hellp\bo\r\x1b", false, {"Hello"}},
      {"a quoted line stays literal", "'$STR'\r\x1b", false, {"$STR"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Texts from earlier cases stay in the drawing, so the ones this case adds are those from this
    // index on.
    const size_t before = Texts().size();
    m_harness.TypeCommand(QStringLiteral("TL"));
    m_harness.Click({4, 4});
    m_harness.Type(QString::fromLatin1(c.keys));
    if (c.cancel)
      m_harness.Processor().CancelCommand();
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    std::vector<QString> texts;
    const std::vector<CTextLine*> all = Texts();
    for (size_t i = before; i < all.size(); ++i)
      texts.push_back(all[i]->GetText());
    EXPECT_EQ(texts, c.texts);
  }
}

// Modes 1 and 2 share one set of expectations. The second round finds the two texts of the first
// still in the drawing and skips them by index.
TEST_F(TextLineCommandTest, ExplodeModesPlaceOneTextPerNonEmptyLine) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    const size_t before = Texts().size();
    m_harness.Set(&CConfiguration::TextExplode2, mode);
    m_harness.TypeCommand(QStringLiteral("TL"));
    m_harness.Click({4, 10});
    // The typed lines are "A", an empty one and "C". The empty line gives no text but still takes
    // up its spacing, which is why the gap checked below is two spacings and not one.
    m_harness.Type(QStringLiteral("A\r\rC\r\x1b"));
    m_harness.ProcessEvents();
    const std::vector<CTextLine*> all = Texts();
    // The count is cast to a signed type because iterator offsets are signed.
    const std::vector<CTextLine*> texts(all.begin() + std::ptrdiff_t(before), all.end());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText(), QStringLiteral("A"));
    EXPECT_EQ(texts[1]->GetText(), QStringLiteral("C"));
    // Two line spacings below the first line, both in the one undo level.
    const CTextSettings& record = GetConfiguration()->TextSettingsRecord;
    // Read from the record, so the test follows whatever spacing it holds: a height of 1.0 with a
    // spacing of 1.5 would put the two texts 3.0 apart.
    const double spacing = record.CharSize.cy * record.LineSpacing;
    EXPECT_NEAR(texts[0]->Vertex(0).y - texts[1]->Vertex(0).y, 2.0 * spacing, 1e-9);
    // The levels are compared with each other and not with a number, because the second mode's
    // texts lie in a later level than the first's.
    EXPECT_EQ(texts[0]->GetUndoLevel(), texts[1]->GetUndoLevel());
  }
}

// The text being typed is split by a click: "First" is placed at the first point, "Sec" travels
// with the cursor, and "ond" typed after the next click completes it to "Second".
TEST_F(TextLineCommandTest, AClickWhileTypingPlacesTheFinishedLinesAndCarriesTheRest) {
  m_harness.TypeCommand(QStringLiteral("TL"));
  m_harness.Click({2, 12});
  m_harness.Type(QStringLiteral("First\rSec"));
  // No Enter follows "Sec", so this click must place just the finished line; the drawing then
  // holds one text and not two.
  m_harness.Click({10, 4});
  // A fatal check, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("First"));
  // The carried line follows the cursor; the next click sets it down and typing goes on.
  m_harness.Click({12, 3});
  m_harness.Type(QStringLiteral("ond\r\x1b"));
  m_harness.ProcessEvents();
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->GetText(), QStringLiteral("Second"));
  // The second text starts where the third click set it down, not at {10, 4}, where the click
  // placed the first text.
  ExpectNearPoint(texts[1]->Vertex(0), {12, 3}, kClickTolerance);
}

// TZ runs on top of TL before the start point is given, so the text placed afterwards has to pick
// up a size that was changed while its command was already running.
TEST_F(TextLineCommandTest, TextSizeChangedOverTheTypingStepIsUsedAndStays) {
  m_harness.TypeCommand(QStringLiteral("TL"));
  // A transparent size command at the placement step; the text line goes on.
  m_harness.TypeCommand(QStringLiteral("TZ"));
  // The value is the new height. The width keeps its ratio of 0.8 to it, so a height of 2 gives a
  // width of 1.6.
  m_harness.Type(QStringLiteral("2\r"));
  m_harness.ProcessEvents();
  // The cast in Running() succeeds again, so TZ has ended and handed control back to the text
  // line.
  ASSERT_NE(Running(), nullptr);
  m_harness.Click({3, 3});
  m_harness.Type(QStringLiteral("Big\r\x1b"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_DOUBLE_EQ(Texts()[0]->GetTextSize().cy, 2.0);
  EXPECT_DOUBLE_EQ(Texts()[0]->GetTextSize().cx, 1.6);
}

TEST_F(TextLineCommandTest, TextAppendContinuesBelowThePickedTextWithItsSettings) {
  // Font TEXT and size 0.5 by 0.5 both differ from the baseline, which shows whether the appended
  // text took them from here or from the current record.
  auto picked = std::make_unique<CTextLine>(QStringLiteral("ABC"), QStringLiteral("TEXT"), 0, 9,
                                            CFSize(0.5, 0.5), 0.0, CFPoint(2, 10));
  const CTextLine* original = Add(std::move(picked));
  const CFRect box = original->Extents();
  m_harness.TypeCommand(QStringLiteral("TA"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Text Append"));
  // The centre of the text's box is sure to hit it. This click picks the text; the start of the
  // new line is then derived from it, with no second point to give.
  m_harness.Click(box.CenterPoint());
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("Use [Up/Down] arrows to move cursor"));
  m_harness.Type(QStringLiteral("DEF\r\x1b"));
  m_harness.ProcessEvents();
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  const CTextLine& appended = *texts[1];
  EXPECT_EQ(appended.GetText(), QStringLiteral("DEF"));
  EXPECT_EQ(appended.GetFontName(), QStringLiteral("TEXT"));
  EXPECT_DOUBLE_EQ(appended.GetTextSize().cy, 0.5);
  // The next line lies one spacing lower: 0.5 high times 1.5 is 0.75, so y goes from 10 to 9.25.
  // With an angle of 0, x stays at 2.
  ExpectNearPoint(appended.Vertex(0), {2, 10 - 0.5 * 1.5});
  // The picked text's settings were current for this run only.
  EXPECT_EQ(GetConfiguration()->TextSettingsRecord.GetFontName(), QStringLiteral("MAIN"));
  EXPECT_DOUBLE_EQ(GetConfiguration()->TextSettingsRecord.CharSize.cy, 1.0);
}

// The picked text is turned by 0.5 radians, so moving along the screen and moving along the text's
// own line direction end at different points and can be told apart.
TEST_F(TextLineCommandTest, TextAppendArrowsMoveTheStartUntilTheFirstKey) {
  auto picked = std::make_unique<CTextLine>(QStringLiteral("ABC"), QStringLiteral("MAIN"), 0, 9, CFSize(1, 1),
                                            0.5, CFPoint(4, 8));
  const CTextLine* original = Add(std::move(picked));
  m_harness.TypeCommand(QStringLiteral("TA"));
  m_harness.Click(original->Extents().CenterPoint());
  // Straight up on the screen, whatever the text's angle.
  m_harness.PressKey(Qt::Key_Up);
  // Two steps up and one down leave a net move of one line spacing upwards.
  m_harness.PressKey(Qt::Key_Up);
  m_harness.PressKey(Qt::Key_Down);
  m_harness.Type(QStringLiteral("X"));
  m_harness.PressKey(Qt::Key_Up);  // no longer moves
  m_harness.Type(QStringLiteral("\r\x1b"));
  m_harness.ProcessEvents();
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // One spacing below a text turned by angle a lies in the direction (sin a, -cos a). With a = 0.5
  // and a spacing of 1 times 1.5, the start at (4, 8) moves to about (4.72, 6.68).
  const CFPoint below(4 + std::sin(0.5) * 1.5, 8 - std::cos(0.5) * 1.5);
  // The net step up adds 1.5 to y alone, giving about 8.18. Had the Up after "X" still counted, y
  // would be near 9.68.
  ExpectNearPoint(texts[1]->Vertex(0), {below.x, below.y + 1.5});
}

TEST_F(TextLineCommandTest, TextAppendBelowADimensionOrLeaderTakesItsLettering) {
  // Three different letters reveal the source of the justification: R from this setting for the
  // dimension, C from the leader's own settings, and L if the current record had been used.
  m_harness.Set(&CConfiguration::TextAppendDimJustification, 'R');
  DimSettings lettering;
  lettering.SetFontNameString(QStringLiteral("TEXT"));
  lettering.DimTextSize = 0.5;
  lettering.DimTextAspect = 0.8;
  lettering.DimColor = 5;
  lettering.DimLayer = 0;
  lettering.LeaderTextJust = 'C';
  auto dim = std::make_unique<CLinDim>();
  dim->SetDimSettings(lettering);
  dim->SetVertex(0, {0, 0});
  dim->SetVertex(1, {10, 0});
  dim->SetVertex(2, {5, 3});
  auto leader = std::make_unique<CLeader>();
  leader->SetDimSettings(lettering);
  for (const CFPoint& v : {CFPoint(0, 8), CFPoint(3, 10), CFPoint(5, 10)})
    leader->AddVertex(v);
  leader->SetText(QStringLiteral("NOTE"));
  // The addresses are collected before the objects are moved into the document, since dim and
  // leader are empty after that.
  std::vector<const CDrawObject*> picked = {dim.get(), leader.get()};
  {
    // The inner block destroys the transaction before the first command runs.
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    change.Add(std::move(dim));
    change.Add(std::move(leader));
    change.Commit();
  }
  // The rows go with the entries of picked by index, so both must keep the order dimension, then
  // leader.
  struct Case {
    const char* name;
    char justification;
  } const cases[] = {{"linear dimension: the append justification", 'R'}, {"leader: its own", 'C'}};
  for (size_t i = 0; i < picked.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The objects were created non-const, so the const of the list's pointers may be cast away
    // here.
    const IDimensionObject& target = *const_cast<CDrawObject*>(picked[i])->AsDimension();
    CFRect textBox;
    // The lettering is found among the pieces the object is drawn from. If no piece is a text line
    // the box stays empty, and the check after the loop stops the test before it clicks at a
    // meaningless place.
    for (const auto& piece : target.GetPieceList())
      if (piece->GetTypeCode() == EntityType::kTextLine)
        textBox = piece->Extents();
    ASSERT_FALSE(textBox.IsEmpty());
    m_harness.TypeCommand(QStringLiteral("TA"));
    m_harness.Click(textBox.CenterPoint());
    ASSERT_NE(Running(), nullptr);
    m_harness.Type(QStringLiteral("MORE\r\x1b"));
    m_harness.ProcessEvents();
    const std::vector<CTextLine*> texts = Texts();
    // Each round adds one text. The lettering of the dimension and the leader is a piece of its
    // object and does not count as a text of the drawing.
    ASSERT_EQ(texts.size(), i + 1);
    const CTextLine& appended = *texts.back();
    EXPECT_EQ(appended.GetText(), QStringLiteral("MORE"));
    EXPECT_EQ(appended.GetFontName(), QStringLiteral("TEXT"));
    EXPECT_DOUBLE_EQ(appended.GetTextSize().cy, 0.5);
    // The width comes from the text size times the aspect: 0.5 * 0.8 = 0.4.
    EXPECT_DOUBLE_EQ(appended.GetTextSize().cx, 0.4);
    EXPECT_EQ(appended.GetSettings().ColorIndex, 5);
    EXPECT_EQ(appended.GetSettings().Justification, cases[i].justification);
    EXPECT_DOUBLE_EQ(appended.GetAngle(), 0.0);
    // The start is computed from the object and not clicked, so it must agree to 1e-9.
    ExpectNearPoint(appended.Vertex(0), target.GetNextLinePoint(), 1e-9);
    // Checks the position without relying on GetNextLinePoint: y grows upwards, so below the
    // lettering means less than its bottom.
    EXPECT_LT(appended.Vertex(0).y, textBox.bottom);
  }
  // The lettering was current for the runs only.
  EXPECT_EQ(GetConfiguration()->TextSettingsRecord.GetFontName(), QStringLiteral("MAIN"));
}

// With nothing in the drawing the pick has to miss, and the command must then end by itself,
// without an Escape.
TEST_F(TextLineCommandTest, TextAppendOnEmptySpaceEndsWithNothingAdded) {
  m_harness.TypeCommand(QStringLiteral("TA"));
  m_harness.Click({15, 2});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

// Each key becomes a text of its own. Backspace removes "c" and also gives its position back, so
// "d" stands where "c" stood.
TEST_F(TextLineCommandTest, TextPlacePlacesEveryKeyAndBackspaceTakesTheLastBack) {
  m_harness.TypeCommand(QStringLiteral("TP"));
  m_harness.Click({2, 6});
  m_harness.Type(QStringLiteral("abc\bd"));
  // Escape drops nothing here, because the letters are already placed when it comes.
  m_harness.Type(QStringLiteral("\x1b"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CTextLine*> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  const double width = GetConfiguration()->TextSettingsRecord.CharSize.cx;
  const char* letters[] = {"a", "b", "d"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[size_t(i)]->GetText(), QString::fromLatin1(letters[i]));
    // Each letter moves on by one character width, so with 0.8 the three start at x = 2, 2.8 and
    // 3.6.
    ExpectNearPoint(texts[size_t(i)]->Vertex(0), {2 + i * width, 6}, kClickTolerance);
  }
}

TEST_F(TextLineCommandTest, TheWheelSizesTheTextForTheRunOnly) {
  m_harness.TypeCommand(QStringLiteral("TL"));
  m_harness.Click({3, 3});
  CTextSettings& record = GetConfiguration()->TextSettingsRecord;
  // The height goes 1.0, 0.75, 0.5, 0.25 in the first three steps, and the other three must leave
  // it there. The width follows at 0.8 times the height, which ends at 0.2.
  for (int i = 0; i < 6; ++i)
    m_harness.Wheel({3, 3}, -120, Qt::AltModifier);
  // Never below one step.
  EXPECT_DOUBLE_EQ(record.CharSize.cy, 0.25);
  EXPECT_DOUBLE_EQ(record.CharSize.cx, 0.2);
  m_harness.Wheel({3, 3}, 120, Qt::AltModifier);
  // With Control the wheel turns the text by one angle step; the height must stay at the 0.5 that
  // the Alt step before it gave.
  m_harness.Wheel({3, 3}, 120, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(record.CharSize.cy, 0.5);
  m_harness.Type(QStringLiteral("W\r\x1b"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_DOUBLE_EQ(Texts()[0]->GetTextSize().cy, 0.5);
  EXPECT_NEAR(Texts()[0]->GetAngle(), GetConfiguration()->WheelIncTextAngle, 1e-12);
  // Back to the size and angle of before the command.
  EXPECT_DOUBLE_EQ(record.CharSize.cy, 1.0);
  EXPECT_DOUBLE_EQ(record.Angle, 0.0);
}

// With Shift and Alt together the wheel changes the increment itself, by 1.0 a step. From 1.5 the
// first step gives 0.5, the second would give -0.5 and is refused, and the step up returns to 1.5.
TEST_F(TextLineCommandTest, ShiftAltWheelStepsTheSizeIncrementOnlyAboveZero) {
  m_harness.Set(&CConfiguration::WheelIncTextSize, 1.5);
  m_harness.TypeCommand(QStringLiteral("TL"));
  const double expected[] = {0.5, 0.5, 1.5};
  const int deltas[] = {-120, -120, 120};
  for (int i = 0; i < 3; ++i) {
    m_harness.Wheel({3, 3}, deltas[i], Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(GetConfiguration()->WheelIncTextSize, expected[i]) << i;
  }
}

}  // namespace text_line_commands_test
