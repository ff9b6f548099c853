// "FX" and "SK" through the program harness: the find text dialog finds,
// replaces and undoes its replacements; the spell check dialog's edits reach
// only the texts that changed; its searches never touch a delimiter line.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CSelectionFindTextCommand.h"
#include "commands/text/CSpellCheckCommand.h"
#include "commands/text/FindReplaceDialogs.h"
#include "commands/text/TextSearch.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace find_replace_dialogs_test {

// The registry and message box scopes are declared before the harness. They are therefore in place
// when it is built and still there when it is torn down.
class FindReplaceTest : public testing::Test {
protected:
  // Added to the drawing, highlighted: the selection the commands take.
  CTextLine* AddText(const QString& text, bool selected = true, int layer = 0) {
    // Texts are stacked two units apart, the first at y 1 and the second at y 3, so that they do
    // not overlap. The drawing takes ownership of the line, which is why the plain pointer is
    // fetched before the move.
    auto line = std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), layer, 7, CFSize(1.0, 1.0), 0.0,
                                            CFPoint(1.0, 1.0 + 2.0 * m_harness.ObjectCount()));
    CTextLine* added = line.get();
    m_harness.Objects().Add(std::move(line));
    added->SetHighlighted(selected);
    return added;
  }

  // The texts of the live text lines, in drawing order.
  QStringList LiveTexts() {
    // The cast is unchecked and relies on these tests adding text lines and nothing else. Order
    // counts in the expected lists: a changed text is a new object at the end of the drawing,
    // while its original stays in place, erased.
    QStringList texts;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        texts.append(static_cast<CTextLine*>(object.get())->GetText());
    }
    return texts;
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // Needs highlighted texts beforehand. A missing dialog is reported by throwing, because the
  // function returns a reference and a gtest ASSERT can be used only where nothing is returned.
  // The dialog belongs to the command, so the reference must not be used once that has ended.
  CFindTextDlg& OpenFindDialog() {
    m_harness.TypeCommand(QStringLiteral("FX"));
    auto* command = dynamic_cast<CSelectionFindTextCommand*>(m_harness.Processor().GetCurrentCommand());
    EXPECT_NE(command, nullptr);
    if (!command || !command->GetDialog())
      throw std::runtime_error("no find dialog");
    CFindTextDlg& dialog = *command->GetDialog();
    // The switches outlive a dialog: every case starts with them off.
    for (const int id : {CFindTextDlg::kWildcards, CFindTextDlg::kMatchCase, CFindTextDlg::kMatchWord})
      dialog.CheckButton(id, 0);
    return dialog;
  }

  // Fills in the edit fields only. setEditText adds no entry to the list of a combo box, so what
  // the histories hold later comes from the dialog's own work.
  static void SetSearch(CFindTextDlg& dialog, const QString& find, const QString& replace = QString()) {
    static_cast<QComboBox*>(dialog.Item(CFindTextDlg::kFindCombo))->setEditText(find);
    static_cast<QComboBox*>(dialog.Item(CFindTextDlg::kReplaceCombo))->setEditText(replace);
  }

  // The search histories go to a store of the case's own.
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(FindReplaceTest, FindNextWalksTheSelectionAndStartsAgainAfterTheEnd) {
  AddText(QStringLiteral("ABC"));
  AddText(QStringLiteral("xabc"));
  AddText(QStringLiteral("ABD"));
  AddText(QStringLiteral("abc"), false);  // not selected: never searched
  CFindTextDlg& dialog = OpenFindDialog();
  SetSearch(dialog, QStringLiteral("abc"));
  std::vector<int> found;
  // Match case is off, so "ABC" is found at 0 and "xabc" at 1. "ABD" does not match and the fourth
  // text is not in the selection, so the third call runs off the end with -1 and the fourth starts
  // again at 0.
  for (int i = 0; i < 4; ++i) {
    dialog.FindNext();
    found.push_back(dialog.GetFoundIndex());
  }
  EXPECT_EQ(found, (std::vector<int>{0, 1, -1, 0}));

  dialog.CheckButton(CFindTextDlg::kMatchWord, 1);
  // The search goes on behind index 0, where the last one stopped. Neither "xabc" nor "ABD" holds
  // abc as a whole word, so it reaches the end.
  dialog.FindNext();
  EXPECT_EQ(dialog.GetFoundIndex(), -1) << "abc is no whole word of xabc";
  dialog.CheckButton(CFindTextDlg::kMatchCase, 1);
  // Whole words must be off again, or "xabc" could not match. The search then starts from the top,
  // passes "ABC" because of its capitals and stops at 1.
  dialog.CheckButton(CFindTextDlg::kMatchWord, 0);
  dialog.FindNext();
  EXPECT_EQ(dialog.GetFoundIndex(), 1) << "with match case only the lower-case text is found";
}

TEST_F(FindReplaceTest, ATextOnALockedLayerIsNeverFound) {
  m_harness.Set(&CConfiguration::AllLayerEdit, 1);
  AddText(QStringLiteral("abc"), true, 3);
  AddText(QStringLiteral("abc"), true, 4);
  // Only one of the two equal texts is locked. The other on layer 4 shows that the replacement did
  // run, so the first stayed because of its layer.
  m_harness.Document().GetLayerTable().SetLocked(3, true);
  CFindTextDlg& dialog = OpenFindDialog();
  SetSearch(dialog, QStringLiteral("abc"), QStringLiteral("x"));
  dialog.ReplaceAll();
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("abc"), QStringLiteral("x")}));
}

TEST_F(FindReplaceTest, ReplaceAllHonoursMatchCaseAndUndoGivesTheTextsBack) {
  AddText(QStringLiteral("one apple"));
  AddText(QStringLiteral("Apple pie"));
  AddText(QStringLiteral("two apples"));
  // Adding the texts may have made levels of its own, so the dialog's work is counted from here.
  const int baseline = Level();
  CFindTextDlg& dialog = OpenFindDialog();
  EXPECT_FALSE(dialog.Item(CFindTextDlg::kUndo)->isEnabled());
  dialog.CheckButton(CFindTextDlg::kMatchCase, 1);
  SetSearch(dialog, QStringLiteral("apple"), QStringLiteral("pear"));
  dialog.ReplaceAll();
  // "Apple pie" is kept because of its capital and so moves to the front of the live texts. The
  // two changed copies follow in the order in which they were replaced. "apples" becomes "pears"
  // since whole words are not asked for.
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("Apple pie"), QStringLiteral("one pear"),
                                      QStringLiteral("two pears")}));
  EXPECT_EQ(Level(), baseline + 2) << "each replaced text is a level of its own";
  EXPECT_TRUE(dialog.Item(CFindTextDlg::kUndo)->isEnabled());
  EXPECT_TRUE(m_boxes.Shown().empty());

  dialog.Undo();
  // The last replacement goes first: the copy "two pears" disappears and "two apples" is live
  // again in its old place, ahead of the remaining copy "one pear".
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("Apple pie"), QStringLiteral("two apples"),
                                      QStringLiteral("one pear")}));
  dialog.UndoAll();
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("one apple"), QStringLiteral("Apple pie"),
                                      QStringLiteral("two apples")}));
  EXPECT_EQ(Level(), baseline);
  EXPECT_FALSE(dialog.Item(CFindTextDlg::kUndo)->isEnabled());
  EXPECT_FALSE(dialog.Item(CFindTextDlg::kUndoAll)->isEnabled());
  for (const auto& object : m_harness.Objects()) {
    if (!object->IsErased()) {
      EXPECT_TRUE(object->IsHighlighted()) << "the selection is shown again";
    }
  }
  // The levels below the baseline are not the dialog's. An undo here that reached further would
  // take back work done before it was opened.
  dialog.Undo();
  EXPECT_EQ(Level(), baseline) << "nothing of the dialog's left to undo";
}

TEST_F(FindReplaceTest, AnEmptyReplacementIsAskedForEachTextAndNoStops) {
  AddText(QStringLiteral("a1"));
  AddText(QStringLiteral("a2"));
  AddText(QStringLiteral("a3"));
  CFindTextDlg& dialog = OpenFindDialog();
  SetSearch(dialog, QStringLiteral("a"), QString());
  // Yes turns "a1" into "1". No at "a2" ends the whole run and does not merely skip that text, so
  // "a3" brings no third question.
  m_boxes.QueueAnswers({IDYES, IDNO});
  dialog.ReplaceAll();
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Replace with an empty string, are you sure?"));
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("1")}));
}

TEST_F(FindReplaceTest, ReplaceAllSaysWhenATextHeldMoreThanTheLimit) {
  // Three characters over the limit. The first kReplaceLimit of them become "b", the last three
  // stay "a", and one message names the limit.
  AddText(QString(TextSearchEngine::kReplaceLimit + 3, QLatin1Char('a')));
  CFindTextDlg& dialog = OpenFindDialog();
  SetSearch(dialog, QStringLiteral("a"), QStringLiteral("b"));
  dialog.ReplaceAll();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QString::number(TextSearchEngine::kReplaceLimit)));
  // value(0) gives an empty string if no text is live, so a failure shows up as a mismatch and not
  // as a crash.
  EXPECT_EQ(LiveTexts().value(0),
            QString(TextSearchEngine::kReplaceLimit, QLatin1Char('b')) + QStringLiteral("aaa"));
}

TEST_F(FindReplaceTest, ClosingKeepsTheSearchHistoryAndEndsTheCommand) {
  AddText(QStringLiteral("abc"));
  CFindTextDlg& dialog = OpenFindDialog();
  // The first text enters the history through a search, the second only through closing the
  // dialog. Both must be there when it is opened again.
  SetSearch(dialog, QStringLiteral("first"));
  dialog.FindNext();
  SetSearch(dialog, QStringLiteral("second"), QStringLiteral("with"));
  dialog.Close();
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_FALSE(m_harness.Objects()[0]->IsHighlighted());

  // Ending the command took the highlight away, and the next "FX" needs a selection to work on.
  m_harness.Objects()[0]->SetHighlighted(true);
  CFindTextDlg& again = OpenFindDialog();
  auto* find = static_cast<QComboBox*>(again.Item(CFindTextDlg::kFindCombo));
  // The newest entry comes first: "second" is proposed in the edit field and "first" stands below
  // it at index 1.
  ASSERT_EQ(find->count(), 2);
  EXPECT_EQ(find->currentText(), QStringLiteral("second"));
  EXPECT_EQ(find->itemText(1), QStringLiteral("first"));
  EXPECT_EQ(static_cast<QComboBox*>(again.Item(CFindTextDlg::kReplaceCombo))->currentText(),
            QStringLiteral("with"));
  m_harness.PressEscape();
  EXPECT_TRUE(m_harness.Processor().IsIdle());
}

// ---- Spell check

TEST(SpellCheckTextTest, BlocksSplitBackIntoTheTextsWithoutAddedLineBreaks) {
  // The cases that are easy to lose: a text with a line break of its own and an empty one. The
  // break added after each text is taken off again when splitting, but the one inside "two\rlines"
  // has to stay.
  const QStringList texts{QStringLiteral("one"), QStringLiteral("two\rlines"), QString()};
  const QString joined = BuildSpellCheckText(texts);
  EXPECT_TRUE(joined.startsWith(QChar(0xA0) + QStringLiteral("----- #0 -----\rone\r")));
  QStringList back;
  ASSERT_TRUE(SplitSpellCheckText(joined, texts.size(), back));
  EXPECT_EQ(back, texts);

  QString merged = joined;
  const qsizetype delimiter = merged.indexOf(QChar(0xA0) + QStringLiteral("----- #1"));
  ASSERT_GE(delimiter, 0);
  // A no-break space and the 14 characters of "----- #1 -----" make 15. The line is cut without
  // its line break, so the texts "one" and "two\rlines" run together in one block.
  merged.remove(delimiter, 15);
  EXPECT_FALSE(SplitSpellCheckText(merged, texts.size(), back)) << "a delimiter line went";
}

// Acts on the spell check dialog once it is up, then closes it.
class SpellDialogAnswer {
public:
  // Must be built before the command is typed, because the modal dialog holds that call until it
  // closes. The timer fires in the dialog's own event loop, and each tick before the dialog is up
  // does nothing.
  SpellDialogAnswer(std::function<void(CSpellCheckDialog&)> act, bool accept) {
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer, act, accept] {
      auto* dialog = qobject_cast<CSpellCheckDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before acting, since the action may process events and would otherwise be started
      // a second time on the same dialog.
      timer->stop();
      shown = true;
      act(*dialog);
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
    timer->start(0);
  }
  // Tests check this after the command. Without it, a dialog that did not come up would leave the
  // expectations inside the action unchecked and unnoticed.
  bool shown = false;

private:
  // Owns the timer. If the dialog never comes, the timer goes together with this object and cannot
  // fire into one that is gone.
  QObject m_owner;
};

TEST_F(FindReplaceTest, SpellCheckWritesBackOnlyTheChangedTextsInOneLevel) {
  CTextLine* first = AddText(QStringLiteral("teh cat"));
  CTextLine* second = AddText(QStringLiteral("a good text"));
  const int level = Level();
  QString checked;
  QStringList suggestions;
  SpellDialogAnswer answer(
      [&](CSpellCheckDialog& dialog) {
        EXPECT_TRUE(dialog.GetText().contains(QStringLiteral("#1 -----\ra good text\r")));
        // An ASSERT that fails here leaves only this action. The dialog is still closed
        // afterwards, so the test goes on and does not hang.
        ASSERT_TRUE(dialog.CheckSpelling());
        checked = dialog.GetCheckedWord();
        suggestions = dialog.GetShownSuggestions();
        dialog.ChangeWord(QStringLiteral("the"), false);
      },
      true);
  m_harness.TypeCommand(QStringLiteral("SK"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(answer.shown);
  EXPECT_EQ(checked, QStringLiteral("teh"));
  EXPECT_TRUE(suggestions.contains(QStringLiteral("the")));
  EXPECT_TRUE(first->IsErased()) << "replaced by its changed copy";
  EXPECT_FALSE(second->IsErased()) << "an unchanged text keeps its identity";
  EXPECT_FALSE(second->IsHighlighted());
  // The changed text is a copy appended at the end, so it now follows the untouched one. The undo
  // below brings the original back to the front.
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("a good text"), QStringLiteral("the cat")}))
      << "no line break is added to the text";
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("teh cat"), QStringLiteral("a good text")}));
}

TEST_F(FindReplaceTest, SpellCheckRefusesAMissingDelimiterLine) {
  AddText(QStringLiteral("one"));
  AddText(QStringLiteral("two"));
  SpellDialogAnswer answer(
      [](CSpellCheckDialog& dialog) {
        QString text = dialog.GetText();
        const qsizetype delimiter = text.indexOf(QChar(0xA0) + QStringLiteral("----- #1"));
        ASSERT_GE(delimiter, 0);
        // The same 15 characters as in the splitting test, taken out this time in the dialog's own
        // text. The dialog is then accepted, so the refusal has to come from the command.
        text.remove(delimiter, 15);
        dialog.SetText(text);
      },
      true);
  m_harness.TypeCommand(QStringLiteral("SK"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(answer.shown);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("A delimiter line was deleted causing a mismatch. Command aborted."));
  EXPECT_EQ(LiveTexts(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// One row for Replace All: the text of the first block, what to replace in it, and both the
// resulting text and the number of replacements returned.
struct EditReplaceCase {
  const char* name;
  const char* text;
  const char* pattern;
  const char* replacement;
  bool wholeWords;
  const char* expected;
  int count;
};

TEST(SpellCheckDialogTest, ReplaceAllChangesOnlyOccurrencesOutsideDelimiterLines) {
  // "ab" to "x" shortens the text, so the search must go on right behind the "x" or it would miss
  // the neighbour in "abab". "ab" to "abab" must not search what was just inserted, or it would
  // not end. The digit row has a 0 in the line "#0" as well, which may neither change nor be
  // counted.
  const EditReplaceCase cases[] = {
      {"NoSkipAfterReplacement", "abab ab", "ab", "x", false, "xx x", 3},
      {"ReplacementHoldsPattern", "ab ab", "ab", "abab", false, "abab abab", 2},
      {"WholeWordsOnly", "teh tehran teh", "teh", "the", true, "the tehran the", 2},
      {"DelimiterDigitsUntouched", "0 10", "0", "zero", false, "zero 1zero", 2},
  };
  for (const EditReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSpellCheckDialog dialog(BuildSpellCheckText({QString::fromLatin1(c.text), QStringLiteral("cat")}), 2);
    // The user's own selection ("cat") is not what Replace All replaces.
    QTextCursor cursor = dialog.Edit()->textCursor();
    const int cat = int(dialog.GetText().lastIndexOf(QStringLiteral("cat")));
    cursor.setPosition(cat);
    cursor.setPosition(cat + 3, QTextCursor::KeepAnchor);
    dialog.Edit()->setTextCursor(cursor);
    EXPECT_EQ(
        dialog.ReplaceAll(QString::fromLatin1(c.pattern), QString::fromLatin1(c.replacement), c.wholeWords),
        c.count);
    QStringList texts;
    // Splitting works only with both delimiter lines whole, so this also checks that the
    // replacement left them alone.
    ASSERT_TRUE(SplitSpellCheckText(dialog.GetText(), 2, texts));
    EXPECT_EQ(texts, (QStringList{QString::fromLatin1(c.expected), QStringLiteral("cat")}));
    dialog.UndoEdit();
    ASSERT_TRUE(SplitSpellCheckText(dialog.GetText(), 2, texts));
    EXPECT_EQ(texts.value(0), QString::fromLatin1(c.text)) << "one undo step takes all back";
  }
}

TEST(SpellCheckDialogTest, FindAndReplaceGoOnRightAfterAReplacement) {
  CSpellCheckDialog dialog(BuildSpellCheckText({QStringLiteral("aa aa")}), 1);
  // The pattern is in the text, but nothing has been found and selected yet, so there is nothing
  // to replace.
  EXPECT_FALSE(dialog.ReplaceSelection(QStringLiteral("aa"), QStringLiteral("b"))) << "nothing found yet";
  ASSERT_TRUE(dialog.FindNext(QStringLiteral("aa")));
  ASSERT_TRUE(dialog.ReplaceSelection(QStringLiteral("aa"), QStringLiteral("b")));
  // Continues from the replacement: "aa aa" has become "b aa", and this finds the second pair.
  // After that one is replaced as well, the next search finds nothing.
  ASSERT_TRUE(dialog.Find(QStringLiteral("aa")));
  ASSERT_TRUE(dialog.ReplaceSelection(QStringLiteral("aa"), QStringLiteral("b")));
  EXPECT_FALSE(dialog.Find(QStringLiteral("aa")));
  QStringList texts;
  ASSERT_TRUE(SplitSpellCheckText(dialog.GetText(), 1, texts));
  EXPECT_EQ(texts.value(0), QStringLiteral("b b"));
  // Backwards from the end: the delimiter line's "0" is never found.
  EXPECT_FALSE(dialog.FindPrevious(QStringLiteral("0")));
}

TEST(SpellCheckDialogTest, FindButtonTogglesAReplaceDialogThatWorksOnTheEdit) {
  CSpellCheckDialog dialog(BuildSpellCheckText({QStringLiteral("one two one")}), 1);
  const int two = int(dialog.GetText().indexOf(QStringLiteral("two")));
  QTextCursor cursor = dialog.Edit()->textCursor();
  // Setting a position and then a second one with KeepAnchor selects the characters in between,
  // here the three of "two".
  cursor.setPosition(two);
  cursor.setPosition(two + 3, QTextCursor::KeepAnchor);
  dialog.Edit()->setTextCursor(cursor);

  dialog.ToggleReplaceDialog();
  CReplaceDialog* replace = dialog.GetReplaceDialog();
  ASSERT_NE(replace, nullptr);
  auto* find = static_cast<QLineEdit*>(replace->Item(CReplaceDialog::kFindEdit));
  EXPECT_EQ(find->text(), QStringLiteral("two")) << "the selection is proposed";
  find->setText(QStringLiteral("one"));
  static_cast<QLineEdit*>(replace->Item(CReplaceDialog::kReplaceEdit))->setText(QStringLiteral("1"));
  // click() runs the button's handler before it returns, so the text can be checked straight away.
  static_cast<QPushButton*>(replace->Item(CReplaceDialog::kReplaceAll))->click();
  QStringList texts;
  ASSERT_TRUE(SplitSpellCheckText(dialog.GetText(), 1, texts));
  EXPECT_EQ(texts.value(0), QStringLiteral("1 two 1"));

  dialog.ToggleReplaceDialog();
  EXPECT_EQ(dialog.GetReplaceDialog(), nullptr) << "a second press closes it";
  dialog.ToggleReplaceDialog();
  ASSERT_NE(dialog.GetReplaceDialog(), nullptr);
  dialog.GetReplaceDialog()->close();
  // Closed from its own window, the dialog is still held, merely marked as closed. Toggling, in
  // contrast, lets it go and leaves null. The next toggle must tell these apart and open a new
  // one, not count the closed one as open.
  EXPECT_TRUE(dialog.GetReplaceDialog()->IsClosed());
  dialog.ToggleReplaceDialog();
  ASSERT_NE(dialog.GetReplaceDialog(), nullptr) << "a closed one is replaced by a fresh one";
  EXPECT_FALSE(dialog.GetReplaceDialog()->IsClosed());
}

}  // namespace find_replace_dialogs_test
