// The special-character button of the text editor, the quick edit and the
// dimension pages: a click opens the menu and the chosen character lands at
// the caret of the dialog's active text box as one undo step, the focus back
// in the box.
#include "support/ProgramHarness.h"

#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "commands/dims/CDimTabFormat.h"
#include "commands/dims/CDimTabLeader.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "commands/text/QuickEditDialog.h"
#include "commands/text/TextEditorDialog.h"
#include "controls/CButtonEx.h"
#include "support/InsertCharTesting.h"
#include "support/QStringPrinter.h"
#include "util/EntityTypeCodes.h"
#include "util/CommandIds.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace insert_char_buttons_test {

// A shown dialog, its button and the text box the button serves.
struct Opened {
  // Owns the window. The button and the box are borrowed from its widget tree, so they may be used
  // only while this pointer holds the dialog.
  std::unique_ptr<QWidget> dialog;
  QAbstractButton* button = nullptr;
  QWidget* box = nullptr;
};

// The editor has one box for plain and one for wrapped text. They come back as a plain widget, and
// the helpers below find the real class by cast.
QWidget* EditorBox(CTextEditorDialog& dialog, bool wrapped) {
  return dialog.Item(wrapped ? CTextEditorDialog::kWrapText : CTextEditorDialog::kPlainText);
}

// The text goes in before word wrap is switched on, so the wrapped case also needs the dialog to
// carry "abcdef" over to the other box. The shared check compares that text before it clicks.
Opened OpenTextEditor(ProgramHarness&, bool wrapped) {
  auto dialog = std::make_unique<CTextEditorDialog>();
  dialog->SetText(QStringLiteral("abcdef"));
  dialog->SetCommand(int(CommandIds::kTE), 0);
  dialog->show();
  if (wrapped) {
    if (auto* wrap = qobject_cast<QAbstractButton*>(dialog->Item(CTextEditorDialog::kWordWrap)))
      wrap->click();
  }
  Opened opened;
  // The cast gives null when the item is missing or is not a button, and the shared check asserts
  // on that.
  opened.button = qobject_cast<QAbstractButton*>(dialog->Item(CTextEditorDialog::kInsertChar));
  opened.box = EditorBox(*dialog, wrapped);
  // Moved last, because the lines above still use the typed pointer, which is null afterwards.
  opened.dialog = std::move(dialog);
  return opened;
}

Opened OpenQuickEdit(ProgramHarness&, bool wrapped) {
  auto dialog = std::make_unique<CQuickEditDialog>();
  dialog->SetTextSettings('L', wrapped, 0);
  dialog->SetText(QStringLiteral("abcdef"));
  dialog->show();
  Opened opened;
  opened.button = qobject_cast<QAbstractButton*>(dialog->Item(CQuickEditDialog::kInsertChar));
  // The dialog itself says which box is active, once the wrap flag, the text and the showing are
  // done. A wrong answer would be caught as a hidden box.
  opened.box = dialog->ActiveBox();
  opened.dialog = std::move(dialog);
  return opened;
}

// One body serves both pages: the getter to call comes in as a member pointer, and Page supplies
// its own kText and kInsertChar ids.
template <typename Page>
Opened OpenDimPage(ProgramHarness& harness, Page* (CDimSettingsTabCtrlEx::*page)() const) {
  auto dialog = std::make_unique<CDimensionSettingsDialog>(nullptr, &harness.Document());
  dialog->SetSettings(DimSettings());
  // The pages edit the text of one selected dimension only.
  dialog->SetChangeMode(nullptr, false, true, EntityType::kLinearDimension);
  dialog->InitTabs();
  dialog->show();
  Page* shown = (dialog->Tabs()->*page)();
  // A widget on a tab that is not current is hidden, and the shared check asserts that box and
  // button are visible.
  dialog->Tabs()->setCurrentWidget(shown);
  auto* box = qobject_cast<QPlainTextEdit*>(shown->Item(Page::kText));
  // A missing box is passed on as null, so that the caller's assertion reports it instead of a
  // crash here.
  if (box != nullptr)
    box->setPlainText(QStringLiteral("abcdef"));
  Opened opened;
  opened.button = qobject_cast<QAbstractButton*>(shown->Item(Page::kInsertChar));
  opened.box = box;
  opened.dialog = std::move(dialog);
  return opened;
}

QString BoxText(QWidget* box) {
  if (auto* rich = qobject_cast<QTextEdit*>(box))
    return rich->toPlainText();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
    return plain->toPlainText();
  // This text matches no expected content, so a widget of another class fails the comparison with
  // a readable message.
  return QStringLiteral("(no text box)");
}

// The box must be one of the two text classes, since the second cast is used without a test.
QTextDocument* BoxDocument(QWidget* box) {
  if (auto* rich = qobject_cast<QTextEdit*>(box))
    return rich->document();
  return qobject_cast<QPlainTextEdit*>(box)->document();
}

// The first position sets the anchor and the second moves only the caret, so 2 and 4 on "abcdef"
// select "cd" with the caret at 4. The cursor is a separate object, so the box sees the selection
// only after setTextCursor.
void Select(QWidget* box, int from, int to) {
  QTextCursor cursor(BoxDocument(box));
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  if (auto* rich = qobject_cast<QTextEdit*>(box))
    rich->setTextCursor(cursor);
  else
    qobject_cast<QPlainTextEdit*>(box)->setTextCursor(cursor);
}

int Caret(QWidget* box) {
  if (auto* rich = qobject_cast<QTextEdit*>(box))
    return rich->textCursor().position();
  return qobject_cast<QPlainTextEdit*>(box)->textCursor().position();
}

struct DialogCase {
  const char* name;
  // A function rather than a finished dialog, so each dialog is opened only when its turn comes.
  std::function<Opened(ProgramHarness&)> open;
  const char* tooltip;  // null where the dialog's own rules give the tip
};

// A failed ASSERT leaves only this function, so the loop in the test still goes on to the next
// dialog.
void ExpectTheButtonInsertsAtTheCaret(ProgramHarness& harness, const DialogCase& d) {
  Opened opened = d.open(harness);
  ASSERT_NE(opened.button, nullptr);
  ASSERT_NE(opened.box, nullptr);
  ASSERT_TRUE(opened.box->isVisible()) << "the active box is the one shown";
  ASSERT_TRUE(opened.button->isVisible());
  opened.dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(opened.dialog.get()));
  if (d.tooltip != nullptr) {
    EXPECT_EQ(opened.button->toolTip(), QString::fromUtf8(d.tooltip));
  }
  EXPECT_EQ(BoxText(opened.box), QStringLiteral("abcdef"));
  // Starts from an empty undo history. Otherwise the last check, that nothing is left to undo,
  // could not prove that the insertion was a single step.
  BoxDocument(opened.box)->clearUndoRedoStacks();
  // With "cd" selected the character must replace it: "ab", the euro sign and "ef", with the caret
  // at 2 + 1 = 3.
  Select(opened.box, 2, 4);
  opened.button->setFocus();  // a push button takes the focus on a click

  // Has to exist before the click, as the click is what opens the menu it answers.
  PopupMenuAnswer answer{QStringLiteral("Euro \u20AC")};
  QTest::mouseClick(opened.button, Qt::LeftButton);
  ASSERT_EQ(answer.shown, 1) << "the click opens the menu";
  EXPECT_EQ(answer.entries.value(0), QStringLiteral("Degree \u00B0")) << "the menu is the list file's";
  EXPECT_EQ(BoxText(opened.box), QStringLiteral("ab\u20ACef"));
  EXPECT_EQ(Caret(opened.box), 3);
  // The focus was put on the button before the click, so this holds only if the insertion gave it
  // back.
  EXPECT_EQ(opened.box->window()->focusWidget(), opened.box) << "the box keeps the focus";
  // One undo has to remove the new character and bring back the replaced "cd" together.
  BoxDocument(opened.box)->undo();
  EXPECT_EQ(BoxText(opened.box), QStringLiteral("abcdef")) << "one undo step";
  EXPECT_FALSE(BoxDocument(opened.box)->isUndoAvailable());
}

TEST(InsertCharButtonsTest, EachDialogsButtonPutsTheChosenCharacterAtTheCaretOfItsTextBox) {
  ProgramHarness harness;
  ScopedInsertCharList list;
  ASSERT_TRUE(list.Written());
  const DialogCase dialogs[] = {
      {"text editor, unwrapped", [](ProgramHarness& h) { return OpenTextEditor(h, false); },
       "Insert special characters"},
      {"text editor, wrapped", [](ProgramHarness& h) { return OpenTextEditor(h, true); },
       "Insert special characters"},
      {"quick edit, unwrapped", [](ProgramHarness& h) { return OpenQuickEdit(h, false); },
       "Insert Special Character"},
      {"quick edit, wrapped", [](ProgramHarness& h) { return OpenQuickEdit(h, true); },
       "Insert Special Character"},
      {"dimension format page",
       [](ProgramHarness& h) { return OpenDimPage(h, &CDimSettingsTabCtrlEx::FormatPage); }, nullptr},
      {"dimension leader page",
       [](ProgramHarness& h) { return OpenDimPage(h, &CDimSettingsTabCtrlEx::LeaderPage); }, nullptr},
  };
  for (const DialogCase& d : dialogs) {
    // All cases share one check function, so the trace is what tells which dialog failed.
    SCOPED_TRACE(d.name);
    ExpectTheButtonInsertsAtTheCaret(harness, d);
  }
}

}  // namespace insert_char_buttons_test
