// The multi-line text command through the program harness: a window dragged
// open, text typed in place with the editing keys, a run styled from the
// toolbar, the editor's undo inside the command, commits by Escape and by a
// click outside, editing an existing text, and the grips resizing the window.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/text/CMTextCommand.h"
#include "commands/text/CMTextDlg.h"
#include "controls/CColourPicker.h"
#include "entities/CMText.h"
#include "entities/CMTextGen.h"
#include "entities/MTextTestSupport.h"
#include "entities/SpellChecker.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace mtext_command_test {

// Slack, in drawing units, for comparing geometry that was entered with the mouse rather than set
// as exact numbers.
constexpr double kClickTolerance = 0.02;
// A line break inside a text is one carriage return. The same character typed through the harness
// works as Enter, so typed and stored strings can be compared directly.
const QChar kBreak(u'\r');

// Shared ground for the window tests: a program with known text settings, and helpers that look up
// the running command and the live texts afresh on each call, because both change as a test goes
// on.
class MTextCommandTest : public testing::Test {
protected:
  // The body runs after both members are built, so the settings are in place before a test opens a
  // window. Left justification puts the first character at the window's left edge, which the
  // expected points rely on. With the grid snap off, points such as (11.1, 9) are not pulled to
  // grid positions.
  MTextCommandTest() {
    CTextSettings record = MTextFontFixture::Record();
    record.Justification = 'L';
    m_harness.Set(&CConfiguration::TextSettingsRecord, record);
    m_harness.Set(&CConfiguration::TextExplode2, 0);
    m_harness.Set(&CConfiguration::SnapToGrid, 0);
  }

  // Null both when no command runs and when the current command is of another class, so a null
  // result does not prove that the program is idle.
  CMTextCommand* Running() { return dynamic_cast<CMTextCommand*>(m_harness.Processor().GetCurrentCommand()); }

  // Returns the texts not erased, in the order the document holds them. A text hidden during an
  // edit or taken back by undo is missing from the list. The pointers still belong to the
  // document, so fetch the list again after an edit or undo instead of keeping an old one.
  std::vector<CMText*> Texts() {
    std::vector<CMText*> texts;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == CMText::kTypeCode)
        texts.push_back(static_cast<CMText*>(object.get()));
    }
    return texts;
  }

  // "TM" and a window dragged from the upper-left to the lower-right corner.
  void OpenWindow(const CFPoint& upperLeft, const CFPoint& lowerRight) {
    // The function returns void because the ASSERT macros need that.
    m_harness.TypeCommand(QStringLiteral("TM"));
    ASSERT_NE(Running(), nullptr);
    m_harness.Drag(upperLeft, lowerRight);
    ASSERT_NE(Running(), nullptr);
    // Step 2 is the state in which the window stands open and typing goes to its editor.
    ASSERT_EQ(Running()->GetStep(), 2);
  }

  // Needs a running text command: the result of Running() is used without a null check.
  QString EditorText() { return Running()->GetEditor().GetText(); }

  // Members are built in this order and destroyed in reverse, so the fonts exist before the
  // program starts and outlast it.
  MTextFontFixture m_fonts;
  ProgramHarness m_harness;
};

TEST_F(MTextCommandTest, TypedTextBecomesOneTextInTheWindowInOneUndoLevel) {
  OpenWindow({2, 12}, {10, 6});
  // CFRect takes left, bottom, right, top: the corners (2, 12) and (10, 6) give (2, 6, 10, 12).
  ExpectNearRect(Running()->GetEditor().GetBox(), CFRect(2, 6, 10, 12), kClickTolerance);
  m_harness.Type(QStringLiteral("ab cd\rxy"));
  EXPECT_EQ(EditorText(), QStringLiteral("ab cd") + kBreak + QStringLiteral("xy"));
  // Typing lives in the editor alone; the document gets its text at the commit.
  EXPECT_TRUE(Texts().empty());
  m_harness.PressEscape();
  // Pending events run before the checks, so anything the commit left in the queue is done by
  // then.
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CMText*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("ab cd") + kBreak + QStringLiteral("xy"));
  ExpectNearRect(texts[0]->GetBox(), CFRect(2, 6, 10, 12), kClickTolerance);
  // The first row hangs one line below the window's top.
  ExpectNearPoint(texts[0]->GetFirstPiece()->Vertex(0), CFPoint(2, 10.5), kClickTolerance);
  // With no command running, this is the document's undo. One step must take away the whole text,
  // not one typed character.
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(MTextCommandTest, EditingKeysGiveTheExpectedText) {
  // Each row starts from "abc" with the caret at its end. "Left and Delete" moves the caret from 3
  // to 1 and removes "b", giving "ac". In the Shift+Delete row the text goes "ab", back to "abc"
  // with Ctrl+Z, and to "ab" again with Ctrl+Y. Two Ctrl+Z turn "abc" into "ab" and then "a", so
  // each typed character is an undo step of its own.
  const struct {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // after typing "abc"
    const char* typedAfter;
    const char* text;
  } cases[] = {
      {"Backspace", {}, "\b\bx", "ax"},
      {"Left and Delete",
       {{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}},
       "",
       "ac"},
      {"Home then typing", {{Qt::Key_Home, Qt::NoModifier}}, "x", "xabc"},
      {"typing replaces a Shift selection",
       {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
       "x",
       "ax"},
      {"Shift+Home and Ctrl+X, then Shift+Insert twice",
       {{Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ShiftModifier}},
       "",
       "abcabc"},
      {"Ctrl+C of a selection, End, Ctrl+V",
       {{Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_V, Qt::ControlModifier}},
       "",
       "abcc"},
      {"Shift+Delete cuts, Ctrl+Z and Ctrl+Y step through it",
       {{Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier}},
       "",
       "ab"},
      {"Ctrl+Z twice takes two keys back",
       {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}},
       "",
       "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clipboard outlives a case. Emptied here, it can give the paste rows nothing but what
    // their own cut or copy put there.
    QGuiApplication::clipboard()->clear();
    OpenWindow({2, 12}, {10, 6});
    m_harness.Type(QStringLiteral("abc"));
    // The listed keys come first and typedAfter follows; a "\b" in that string acts as Backspace.
    for (const auto& [key, modifiers] : c.keys)
      m_harness.PressKey(key, modifiers);
    m_harness.Type(QString::fromLatin1(c.typedAfter));
    EXPECT_EQ(EditorText(), QString::fromLatin1(c.text));
    // Escape would commit the text. The cancel leaves the document empty for the next case, and
    // the check after the loop covers all of them at once.
    m_harness.Processor().CancelCommand();
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
  }
  // A cancel from outside discards the text.
  EXPECT_TRUE(Texts().empty());
}

TEST_F(MTextCommandTest, BoldFromTheToolbarStylesTheNextCharactersOrTheSelectedRun) {
  OpenWindow({2, 12}, {10, 6});
  CMTextDlg* toolbar = CMTextDlg::GetOpen();
  ASSERT_NE(toolbar, nullptr);
  // Item() hands out a general widget; the cast gives null if the id does not belong to a button,
  // and the assertion stops the test there.
  auto* bold = qobject_cast<QAbstractButton*>(toolbar->Item(CMTextDlg::kBold));
  ASSERT_NE(bold, nullptr);
  // Gives one letter per piece, row by row. A piece is a single character, so "--BB" for "abcd"
  // means plain "ab" and bold "cd". The cast holds only for lists made up of CTextLine pieces.
  const auto boldFlags = [](const MTextLayout::Pieces& pieces) {
    QString flags;
    for (CDrawObject* piece : MTextLayout::FlattenRows(MTextLayout::GroupRows(pieces)))
      flags += static_cast<CTextLine*>(piece)->GetSettings().Bold != 0 ? QLatin1Char('B') : QLatin1Char('-');
    return flags;
  };
  // Reads the editor again at each call, so it follows undo and redo, but may be called only while
  // the command runs.
  const auto editorFlags = [&] { return boldFlags(Running()->GetEditor().GetVisiblePieces()); };
  // Without a selection the button sets the style of what is typed next.
  m_harness.Type(QStringLiteral("ab"));
  bold->click();
  m_harness.Type(QStringLiteral("cd"));
  EXPECT_EQ(editorFlags(), QStringLiteral("--BB"));
  // With one it restyles the selected characters only.
  for (int i = 0; i < 3; ++i)
    m_harness.PressKey(Qt::Key_Left, Qt::ShiftModifier);
  // Three steps left from the end select "bcd", of which "b" is plain and "cd" bold. The click
  // turns bold off for the whole run, so the mixed selection ends up plain instead of having each
  // character flipped.
  bold->click();
  m_harness.AdvanceTimers(300);
  EXPECT_EQ(editorFlags(), QStringLiteral("----"));
  // Undo inside the command is the editor's, whichever way it comes.
  m_harness.SendMenuId(CommandIds::kOO);
  EXPECT_EQ(editorFlags(), QStringLiteral("--BB"));
  m_harness.PressKey(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(editorFlags(), QStringLiteral("----"));
  m_harness.PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editorFlags(), QStringLiteral("--BB"));
  // The undo steps took back the restyling alone; the four characters stay.
  EXPECT_EQ(EditorText(), QStringLiteral("abcd"));
  EXPECT_TRUE(Texts().empty());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  const std::vector<CMText*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  // The styles must survive the move from the editor to the stored text.
  EXPECT_EQ(boldFlags(texts[0]->GetPieces()), QStringLiteral("--BB"));
  EXPECT_EQ(CMTextDlg::GetOpen(), nullptr);
}

TEST_F(MTextCommandTest, EscapeCommitsTypedTextButAnEmptyWindowOrTheToolbarsCloseAddNothing) {
  const struct {
    const char* name;
    const char* typed;
    bool closeToolbar;
    size_t texts;
  } cases[] = {
      {"Escape with text", "ab", false, 1},
      {"Escape with an empty window", "", false, 0},
      {"the toolbar's Close", "ab", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document and the first one leaves its text there, so the count is taken
    // as a difference. It is unsigned: if a text were lost, it would wrap to a huge value and fail
    // the comparison.
    const size_t before = Texts().size();
    OpenWindow({2, 12}, {10, 6});
    m_harness.Type(QString::fromLatin1(c.typed));
    // Close discards what was typed, where Escape on the same "ab" keeps it.
    if (c.closeToolbar) {
      auto* close = qobject_cast<QAbstractButton*>(CMTextDlg::GetOpen()->Item(CMTextDlg::kClose));
      ASSERT_NE(close, nullptr);
      close->click();
    } else {
      m_harness.PressEscape();
    }
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Texts().size() - before, c.texts);
  }
}

TEST_F(MTextCommandTest, AClickOutsideCommitsAndStartsTheNextTextThere) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab"));
  // The point lies well away from the window and its grips, so the click neither moves the caret
  // nor catches a grip.
  m_harness.Click({15, 3});
  m_harness.AdvanceTimers(100);
  // The first text is already in the document while a text command stands at step 2 again, ready
  // for typing without a new "TM".
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("ab"));
  // A click without a drag: a box-less text standing on the click point.
  m_harness.Type(QStringLiteral("cd"));
  EXPECT_TRUE(Running()->GetEditor().BoxIsEmpty());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  const std::vector<CMText*> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->GetText(), QStringLiteral("cd"));
  // Without a box the first character starts on the click point itself. In a window it would start
  // 1.5 below the top.
  ExpectNearPoint(texts[1]->GetFirstPiece()->Vertex(0), CFPoint(15, 3), kClickTolerance);
}

TEST_F(MTextCommandTest, AClickOnAnExistingTextEditsItInOneChangeLevel) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  // A little to the right of where the first character starts, so that the click lands on the
  // character and not on its edge.
  const CFPoint onText = Texts()[0]->GetFirstPiece()->Vertex(0) + CFPoint(0.3, 0.0);
  m_harness.TypeCommand(QStringLiteral("TM"));
  // After "TM", a click on an existing text opens that text instead of starting a new one.
  m_harness.Click(onText);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  EXPECT_EQ(EditorText(), QStringLiteral("ab"));
  // The text is hidden while it is edited.
  EXPECT_TRUE(Texts().empty());
  // The click decides where the caret starts, so End is needed to make sure "c" goes last.
  m_harness.PressKey(Qt::Key_End);
  m_harness.Type(QStringLiteral("c"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("abc"));
  ExpectNearRect(Texts()[0]->GetBox(), CFRect(2, 6, 10, 12), kClickTolerance);
  // Hiding the old text and storing the new one must share one undo level: a single step has to
  // leave exactly one text, with the old content.
  m_harness.TypeCommand(QStringLiteral("OO"));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("ab"));
}

TEST_F(MTextCommandTest, GripsResizeTheWindowKeepingTheOppositeSide) {
  // The window (2, 6)-(10, 12); text height 1, so the grips stand on (1, 5)-(11, 13)
  // and are caught from outside that rectangle.
  const struct {
    const char* name;
    CFPoint from;
    CFPoint to;
    CFRect box;
  } cases[] = {
      {"right middle", {11.1, 9}, {7.1, 9}, {2, 6, 6.1, 12}},
      {"bottom middle", {6, 4.9}, {6, 8}, {2, 9, 10, 12}},
      {"top-left corner", {0.9, 13.1}, {3, 14}, {4, 6, 10, 13}},
      {"top-left past the opposite corner stays", {0.9, 13.1}, {12, 4}, {2, 6, 10, 12}},
      {"the band around the window moves it", {6, 13.5}, {8, 12.5}, {4, 5, 12, 11}},
      {"a press inside the window selects instead", {9.9, 9}, {7, 9}, {2, 6, 10, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWindow({2, 12}, {10, 6});
    m_harness.Type(QStringLiteral("ab cd ef"));
    ASSERT_TRUE(Running()->AreGripsShown());
    m_harness.Drag(c.from, c.to);
    // Twice the usual slack, as the box now depends on two mouse drags: the one that opened the
    // window and this one.
    ExpectNearRect(Running()->GetEditor().GetBox(), c.box, 2 * kClickTolerance);
    EXPECT_EQ(EditorText(), QStringLiteral("ab cd ef"));
    // One undo level gives the window back.
    m_harness.PressKey(Qt::Key_Z, Qt::ControlModifier);
    // Only the box is compared. In the two cases where it never changed, Ctrl+Z has no resize to
    // take back.
    ExpectNearRect(Running()->GetEditor().GetBox(), CFRect(2, 6, 10, 12), kClickTolerance);
    m_harness.Processor().CancelCommand();
    m_harness.ProcessEvents();
  }
}

TEST_F(MTextCommandTest, ANarrowerWindowWrapsTheText) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab cd ef"));
  // Counts the rows as laid out at the moment of the call.
  const auto rows = [this] {
    return MTextLayout::GroupRows(Running()->GetEditor().GetVisiblePieces()).size();
  };
  EXPECT_EQ(rows(), 1u);
  // The right edge goes to 5.5 - 1 = 4.5, which leaves a width of 2.5. No two words fit side by
  // side, so each of the three takes a row.
  m_harness.Drag({11.1, 9}, {5.5, 9});
  EXPECT_EQ(rows(), 3u);
}

TEST_F(MTextCommandTest, MisspelledWordsAreMarkedWhileTypingAndTheMenuReplacesThem) {
  // The environment variable names the data directory. Without it the path is worked out from this
  // source file: two levels up from tests/commands/text, then data, which is tests/data.
  QString data = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA"));
  if (data.isEmpty())
    data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
  // The editor receives this object's address, so it has to live until the editing ends.
  CSpellChecker tiny;
  ASSERT_TRUE(
      tiny.Open(data + QStringLiteral("/spelling/tiny.aff"), data + QStringLiteral("/spelling/tiny.dic")));
  OpenWindow({2, 12}, {10, 6});
  // The checker is set on the editor of the running command, so the window must be open first.
  Running()->GetEditor().SetSpellChecker(&tiny);
  // The blank after "lnie" ends the word. The nine characters, blanks included, then give four
  // dashes, four marks and a dash.
  m_harness.Type(QStringLiteral("the lnie "));
  const auto marks = [](const MTextLayout::Pieces& pieces) {
    QString out;
    for (CDrawObject* piece : MTextLayout::FlattenRows(MTextLayout::GroupRows(pieces)))
      out += CMTextGen::IsMarkedMisspelled(piece) ? QLatin1Char('M') : QLatin1Char('-');
    return out;
  };
  EXPECT_EQ(marks(Running()->GetEditor().GetVisiblePieces()), QStringLiteral("----MMMM-"));
  // On the screen the zigzag is red, whatever the highlight colour.
  const auto redPixels = [this] {
    // Only pixels of pure, opaque red count; blended shades at the edge of a line do not.
    const QImage& picture = m_harness.View().GetBackingImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x)
        red += picture.pixel(x, y) == qRgb(255, 0, 0);
    }
    return red;
  };
  // The exact number depends on the scale of the view, so a lower bound is enough.
  EXPECT_GT(redPixels(), 10);
  // The start of its "l": "the" and the blank take 3.3 of the line.
  const CFPoint onWord(5.3, 10.5);
  // The menu item is run directly, without opening a menu. It gets the point, the word found there
  // and the list of corrections, and kFirstCorrection takes the first of them.
  Running()->RunEditMenuItem(CMTextCommand::kFirstCorrection, onWord, QStringLiteral("lnie"),
                             {QStringLiteral("line")});
  EXPECT_EQ(EditorText(), QStringLiteral("the line "));
  EXPECT_EQ(marks(Running()->GetEditor().GetVisiblePieces()), QStringLiteral("---------"));
  // The misspelling is typed again so that the editor has a marked word at the commit; otherwise
  // the check of the stored text would prove nothing.
  m_harness.Type(QStringLiteral("lnie "));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  // The marks are the editor's: the stored text carries none.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("the line lnie "));
  EXPECT_EQ(marks(Texts()[0]->GetPieces()), QStringLiteral("--------------"));
}

// Calls a static function, so it needs neither the fixture nor a running program.
TEST(MTextWindowAngleTest, CtrlSnapsTheTurnToMultiplesOf45Degrees) {
  // An angle less than 22.5 degrees from a multiple of 45 goes to that multiple: 67.4 is 22.4 from
  // 45, and 67.6 is 22.4 from 90. The exact midpoints 22.5 and 337.5 come back unchanged. Near a
  // full turn the result is 0 and not 360, as for 340.
  const struct {
    double degrees;
    double snapped;
  } cases[] = {{10, 0},    {340, 0},   {337.5, 337.5}, {330, 315}, {50, 45},
               {67.4, 45}, {67.6, 90}, {22.5, 22.5},   {180, 180}, {200, 180}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CMTextCommand::SnapWindowAngle(c.degrees), c.snapped) << c.degrees;
}

TEST_F(MTextCommandTest, EditCommandTakesTheCurrentObjectAndGivesTheTextSettingsBack) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  // A copy, not a reference, so the change made below cannot reach it.
  const CTextSettings before = GetConfiguration()->TextSettingsRecord;
  // The edit command takes its text from the current object, so this must be set before the
  // command is sent.
  m_harness.Processor().SetCurrentObject(Texts()[0]);
  // Posted by id, as the text editor and the view do.
  m_harness.SendMenuId(CommandIds::kDotMTE);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(EditorText(), QStringLiteral("ab"));
  // Settings changed while the text is edited go back when the edit ends.
  GetConfiguration()->TextSettingsRecord.CharSize = CFSize(3, 3);
  m_harness.Type(QStringLiteral("c"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("abc"));
  // The size of 3 set during the edit must be gone, and the whole record equal to the copy taken
  // before it.
  EXPECT_TRUE(GetConfiguration()->TextSettingsRecord.IsEqual(before));
}

TEST_F(MTextCommandTest, ToolbarTurnsTypedValuesIntoSettingTexts) {
  OpenWindow({2, 12}, {10, 6});
  CMTextDlg* toolbar = CMTextDlg::GetOpen();
  ASSERT_NE(toolbar, nullptr);
  // The toolbar turns entries into the units of the settings: 90 degrees become 1.5707963 radians,
  // and spacings go from percent to factors, 20 to 0.2 and 150 to 1.5. The slant stays as typed. A
  // size of 0 and an aspect of 0.005 are refused, so nothing waits.
  const struct {
    int id;
    const char* typed;
    const char* pending;  // empty: nothing waits to be sent
  } cases[] = {
      {CMTextDlg::kSize, "2.5", "TextSize=2.5000"},
      {CMTextDlg::kSize, "0", ""},
      {CMTextDlg::kAspect, "0.005", ""},
      {CMTextDlg::kAspect, "0.8", "TextAspect=0.8000"},
      {CMTextDlg::kAngle, "90", "TextAngle=1.5707963"},
      {CMTextDlg::kSlant, "15", "TextSlant=15.0000"},
      {CMTextDlg::kCharSpace, "20", "TextBtwnSpace=0.2000"},
      {CMTextDlg::kLineSpace, "150", "TextLineSpace=1.5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Sends off what the case before left waiting; otherwise a row that expects an empty string
    // would find the older entry.
    toolbar->ApplyPending();
    auto* edit = qobject_cast<QLineEdit*>(toolbar->Item(c.id));
    ASSERT_NE(edit, nullptr);
    // A disabled field takes no key events, so it is enabled whatever the current style allows.
    edit->setEnabled(true);
    edit->clear();
    // Typed key by key, because setText() would not give the signal that Qt keeps for edits by the
    // user.
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(toolbar->GetPendingText(), QString::fromLatin1(c.pending));
  }
}

TEST_F(MTextCommandTest, ADoubleClickOnATextInTheViewOpensItWithTheCaretThere) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab cd"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  ASSERT_EQ(Texts().size(), 1u);
  ASSERT_EQ(Running(), nullptr);
  // One piece per character, the blank included, so "ab cd" has five and index 3 is "c".
  const std::vector<CDrawObject*> pieces = Texts()[0]->GetPieces();
  ASSERT_EQ(pieces.size(), 5u);
  // On the left part of "c": the caret goes before it.
  const CFPoint onC = pieces[3]->Vertex(0) + CFPoint(0.1, 0.1);
  m_harness.DoubleClick(onC);
  ASSERT_NE(Running(), nullptr);
  // Both ways of editing run the same command class; the id tells that this is the edit command
  // and not "TM".
  EXPECT_EQ(Running()->GetCommandId(), CommandIds::kDotMTE);
  EXPECT_TRUE(Texts().empty());
  m_harness.Type(QStringLiteral("x"));
  EXPECT_EQ(EditorText(), QStringLiteral("ab xcd"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), QStringLiteral("ab xcd"));
  // A double click on empty space edits nothing.
  m_harness.DoubleClick({30, 30});
  EXPECT_EQ(Texts().size(), 1u);
  // A text command may be running after this double click, as long as it is not the edit command.
  EXPECT_TRUE(Running() == nullptr || Running()->GetCommandId() != CommandIds::kDotMTE);
}

TEST_F(MTextCommandTest, TheCursorShowsWhatAGripDoes) {
  OpenWindow({2, 12}, {10, 6});
  m_harness.Type(QStringLiteral("ab cd ef"));
  ASSERT_TRUE(Running()->AreGripsShown());
  // The grip points lie 0.1 outside the rectangle (1, 5)-(11, 13), and the band point keeps clear
  // of the corner and the middle grip. The point (6, 9) comes twice, so the Alt key alone makes
  // the difference there. BitmapCursor is the shape Qt reports for a cursor drawn from a picture.
  const struct {
    const char* name;
    CFPoint at;
    Qt::KeyboardModifiers modifiers;
    Qt::CursorShape shape;  // ArrowCursor: the view's own (the harness's view is a window)
  } cases[] = {
      {"top-left corner", {0.9, 13.1}, Qt::NoModifier, Qt::SizeFDiagCursor},
      {"bottom-left corner", {0.9, 4.9}, Qt::NoModifier, Qt::SizeBDiagCursor},
      {"top middle", {6, 13.1}, Qt::NoModifier, Qt::SizeVerCursor},
      {"right middle", {11.1, 9}, Qt::NoModifier, Qt::SizeHorCursor},
      {"the band around the window", {3.5, 13.5}, Qt::NoModifier, Qt::SizeAllCursor},
      {"inside the window", {6, 9}, Qt::NoModifier, Qt::ArrowCursor},
      {"far outside", {30, 30}, Qt::NoModifier, Qt::ArrowCursor},
      {"Alt turns", {6, 9}, Qt::AltModifier, Qt::BitmapCursor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a far point makes the next step a real move, so a cursor left by the case
    // before cannot pass for the new one.
    m_harness.MoveTo({20, 20});
    if (c.modifiers != Qt::NoModifier)
      QTest::keyPress(&m_harness.View(), Qt::Key_Alt, c.modifiers);
    m_harness.MoveTo(c.at);
    EXPECT_EQ(m_harness.View().cursor().shape(), c.shape);
    // Alt is let go again so that it does not carry over into what follows.
    if (c.modifiers != Qt::NoModifier)
      QTest::keyRelease(&m_harness.View(), Qt::Key_Alt, Qt::NoModifier);
  }
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.View().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MTextCommandTest, ToolbarPickersSetColourLinetypeAndLayer) {
  // Off at the start, so that the first click on the button below switches it on.
  m_harness.Set(&CConfiguration::UseCurrentLayerForText, 0);
  // Named before the window opens, so the toolbar finds the name when it fills its layer box.
  m_harness.Document().GetLayerTable().SetLayerName(5, QStringLiteral("NOTES"));
  OpenWindow({2, 12}, {10, 6});
  CMTextDlg* toolbar = CMTextDlg::GetOpen();
  ASSERT_NE(toolbar, nullptr);

  // Without a selection the colour is what is typed next.
  auto* colour = qobject_cast<CColourPicker*>(toolbar->Item(CMTextDlg::kColourPicker));
  ASSERT_NE(colour, nullptr);
  colour->OpenPopupBelow();
  ASSERT_NE(colour->Popup(), nullptr);
  const QPoint cell = colour->Popup()->CellRect(4).center();
  // The popup takes the choice when the button is released over a cell; no press is sent.
  QTest::mouseMove(colour->Popup(), cell);
  QTest::mouseRelease(colour->Popup(), Qt::LeftButton, {}, cell);
  QApplication::processEvents();
  EXPECT_EQ(toolbar->GetItemText(CMTextDlg::kColor), QStringLiteral("4"));
  // The choice must reach the settings record as well as the toolbar's own colour item.
  EXPECT_EQ(GetConfiguration()->TextSettingsRecord.ColorIndex, 4);
  m_harness.Type(QStringLiteral("ab"));
  for (CDrawObject* piece : Running()->GetEditor().GetVisiblePieces())
    EXPECT_EQ(static_cast<CTextLine*>(piece)->GetSettings().ColorIndex, 4);

  // A linetype from the list restyles the selected characters.
  Running()->SelectAll();
  toolbar->ChooseLineType(2);
  EXPECT_EQ(toolbar->GetItemText(CMTextDlg::kLineType), QStringLiteral("2"));
  for (CDrawObject* piece : Running()->GetEditor().GetVisiblePieces())
    EXPECT_EQ(static_cast<CTextLine*>(piece)->GetSettings().LineType, 2);
  // With the selection gone, the layer steps below set what is typed next and leave these
  // characters alone.
  Running()->ClearSelection();

  // The layer box lists the named layer; choosing one clears "Use Current Layer".
  auto* layers = qobject_cast<QComboBox*>(toolbar->Item(CMTextDlg::kLayer));
  auto* useCurrent = qobject_cast<QAbstractButton*>(toolbar->Item(CMTextDlg::kUseCurrentLayer));
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(useCurrent, nullptr);
  // The row is looked up by the layer number stored with it, since row and layer number need not
  // agree. A missing layer gives -1.
  const int named = layers->findData(5);
  ASSERT_GE(named, 0);
  EXPECT_TRUE(layers->itemText(named).contains(QStringLiteral("NOTES")));
  useCurrent->click();
  EXPECT_EQ(GetConfiguration()->UseCurrentLayerForText, 1);
  EXPECT_EQ(layers->currentData().toInt(), m_harness.Document().GetLayerTable().GetCurrentLayer());
  layers->setCurrentIndex(layers->findData(5));
  // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
  // the signal is sent by hand.
  emit layers->activated(layers->currentIndex());
  EXPECT_FALSE(useCurrent->isChecked());
  EXPECT_EQ(GetConfiguration()->UseCurrentLayerForText, 0);
  EXPECT_EQ(GetConfiguration()->TextSettingsRecord.Layer, 5);
  // Unchecked again, the box shows the layer it showed before.
  useCurrent->click();
  // The first click switched to the current layer; this one switches back, and the box must return
  // to layer 5.
  useCurrent->click();
  EXPECT_EQ(layers->currentData().toInt(), 5);
}

}  // namespace mtext_command_test
