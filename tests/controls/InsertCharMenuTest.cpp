// The special-character menu of the edit boxes: what a list code stands
// for, the menu built from the user's list file, and the chosen character
// put in at the caret of each kind of edit as one undo step.
#include "controls/InsertCharMenu.h"

#include "platform/MessageBoxService.h"
#include "support/InsertCharTesting.h"
#include "support/QStringPrinter.h"
#include "util/SmallListFiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace insert_char_menu_test {

TEST(InsertCharTextTest, CodesAreCodePageBytesBelow256AndCharactersAbove) {
  // 128 and 150 tell Windows-1252 from Latin-1, where both are control characters. 0x1F600 needs
  // two UTF-16 units, hence fromUcs4. Zero, the lone surrogate 0xD800, 0x110000 (one past the last
  // Unicode code point) and kNoCharCode give an empty text.
  const struct {
    unsigned code;
    QString text;
  } cases[] = {
      {176, QStringLiteral("\u00B0")},  {128, QStringLiteral("\u20AC")}, {150, QStringLiteral("\u2013")},
      {9, QStringLiteral("\t")},        {65, QStringLiteral("A")},       {937, QStringLiteral("\u03A9")},
      {0x1F600, QString::fromUcs4(U"\U0001F600", 1)},                   {0, QString()},
      {0xD800, QString()},              {0x110000, QString()},           {kNoCharCode, QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InsertCharText(c.code), c.text) << c.code;
}

// Each kind of edit the dialogs hand in, behind one face.
struct EditKind {
  const char* name;
  // The new widget belongs to the parent passed in, so the callers do not delete it.
  std::function<QWidget*(QWidget*)> make;
  // The two numbers are the anchor and the caret, in that order. A first number above the second
  // makes a selection that runs backwards.
  std::function<void(QWidget*, const QString&, int, int)> setTextAndSelect;
  std::function<QString(QWidget*)> text;
  std::function<int(QWidget*)> caret;
  std::function<void(QWidget*)> undo;
  std::function<bool(QWidget*)> canUndo;
  std::function<void(QWidget*, bool)> setReadOnly;
};

template <typename Edit>
void SelectInDocument(Edit* edit, const QString& text, int from, int to) {
  edit->setPlainText(text);  // clears the undo stack
  // textCursor() returns a copy, so the moves below have no effect on the edit until setTextCursor
  // hands the copy back.
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
}

// The functions cast the widget to Edit without a check, so they may be called only with a widget
// of that type, such as one from the same kind's make.
template <typename Edit>
EditKind DocumentEdit(const char* name) {
  return {name,
          [](QWidget* parent) { return new Edit(parent); },
          [](QWidget* w, const QString& text, int from, int to) { SelectInDocument(static_cast<Edit*>(w), text, from, to); },
          [](QWidget* w) { return static_cast<Edit*>(w)->toPlainText(); },
          [](QWidget* w) { return static_cast<Edit*>(w)->textCursor().position(); },
          [](QWidget* w) { static_cast<Edit*>(w)->undo(); },
          [](QWidget* w) { return static_cast<Edit*>(w)->document()->isUndoAvailable(); },
          [](QWidget* w, bool on) { static_cast<Edit*>(w)->setReadOnly(on); }};
}

// The tests that loop over this list pick up a new kind by themselves. Two others take front(),
// which is the QTextEdit, so the order matters to them.
std::vector<EditKind> EditKinds() {
  return {
      DocumentEdit<QTextEdit>("QTextEdit"),
      DocumentEdit<QPlainTextEdit>("QPlainTextEdit"),
  };
}

class InsertCharMenuTest : public testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works with a list file
  // that was not written.
  void SetUp() override { ASSERT_TRUE(m_list.Written()); }
  // The edit of the kind in a new shown, active window, the focus on a button
  // beside it.
  QWidget* Show(const EditKind& kind) {
    // Assigning the new window deletes the one before together with its edit, so a pointer from an
    // earlier call must not be used after this.
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    auto* other = new QPushButton(QStringLiteral("other"), m_window.get());
    layout->addWidget(other);
    QWidget* edit = kind.make(m_window.get());
    layout->addWidget(edit);
    m_window->show();
    m_window->activateWindow();
    // EXPECT and not ASSERT, because the fatal form returns without a value and compiles only in
    // functions returning void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // With the focus on the button first, finding it on the edit afterwards proves that the menu
    // call moved it there.
    other->setFocus();
    return edit;
  }
  // The widget that has the focus whenever the window is active.
  [[nodiscard]] QWidget* FocusOfWindow() const { return m_window->focusWidget(); }

  ScopedInsertCharList m_list;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(InsertCharMenuTest, TheListFileGivesTheEntriesSeparatorsAndDisabledBadValues) {
  for (const EditKind& kind : EditKinds()) {
    SCOPED_TRACE(kind.name);
    QWidget* edit = Show(kind);
    kind.setTextAndSelect(edit, QStringLiteral("ab"), 1, 1);
    // The answer has to exist before the menu opens. A null text means that the menu is closed
    // without choosing, and shown tells how many menus came up.
    PopupMenuAnswer answer{QString()};
    EXPECT_FALSE(ShowInsertCharMenu(edit)) << "closed without a choice";
    ASSERT_EQ(answer.shown, 1);
    // "-" stands for the separator and brackets mark a disabled entry. The character follows the
    // caption for Degree and Euro, but not for Omega.
    EXPECT_EQ(answer.entries, (QStringList{QStringLiteral("Degree \u00B0"), QStringLiteral("Euro \u20AC"),
                                           QStringLiteral("Omega"), QStringLiteral("-"), QStringLiteral("[Bad]")}));
    EXPECT_EQ(kind.text(edit), QStringLiteral("ab"));
    EXPECT_EQ(FocusOfWindow(), edit) << "the edit has the focus back after Escape too";
  }
}

TEST_F(InsertCharMenuTest, AChoiceReplacesTheSelectionAtTheCaretAsOneUndoStep) {
  // One character takes the place of the selection, so the caret ends one past its lower end:
  // replacing 2 to 4 of "abcdef" leaves it at 3. The backward selection from 5 to 1 removes "bcde"
  // and leaves it at 2, not at 6.
  const struct {
    const char* choice;
    int from, to;
    const char16_t* want;
    int caret;
  } cases[] = {
      {"Degree \u00B0", 2, 4, u"ab\u00B0ef", 3},  // a selection is replaced
      {"Euro \u20AC", 6, 6, u"abcdef\u20AC", 7},  // code page byte 128
      {"Omega", 0, 0, u"\u03A9abcdef", 1},        // a code above 255
      {"Degree \u00B0", 5, 1, u"a\u00B0f", 2},     // selected backwards
  };
  for (const EditKind& kind : EditKinds()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " " + c.choice);
      QWidget* edit = Show(kind);
      kind.setTextAndSelect(edit, QStringLiteral("abcdef"), c.from, c.to);
      PopupMenuAnswer answer{QString::fromUtf8(c.choice)};
      EXPECT_TRUE(ShowInsertCharMenu(edit));
      ASSERT_EQ(answer.shown, 1);
      EXPECT_EQ(kind.text(edit), QString::fromUtf16(c.want));
      EXPECT_EQ(kind.caret(edit), c.caret);
      EXPECT_EQ(FocusOfWindow(), edit);
      // Setting the text cleared the undo stack, so the insertion is the sole step on it. If
      // removing the selection were a step of its own, this undo would stop at "abef" and another
      // would remain.
      kind.undo(edit);
      EXPECT_EQ(kind.text(edit), QStringLiteral("abcdef")) << "one undo gives the text back";
      EXPECT_FALSE(kind.canUndo(edit)) << "and nothing is left to undo";
    }
  }
}

TEST_F(InsertCharMenuTest, ADisabledOrReadOnlyEditGetsNoMenu) {
  for (const EditKind& kind : EditKinds()) {
    for (const bool readOnly : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (readOnly ? " read-only" : " disabled"));
      QWidget* edit = Show(kind);
      // The text goes in before the edit is disabled or made read-only, so that setup is the same
      // in both cases.
      kind.setTextAndSelect(edit, QStringLiteral("abc"), 1, 1);
      if (readOnly)
        kind.setReadOnly(edit, true);
      else
        edit->setEnabled(false);
      // The answer names a real entry, so a menu that did open would show up both in the count and
      // as a changed text.
      PopupMenuAnswer answer{QStringLiteral("Degree \u00B0")};
      EXPECT_FALSE(ShowInsertCharMenu(edit));
      EXPECT_EQ(answer.shown, 0);
      EXPECT_EQ(kind.text(edit), QStringLiteral("abc"));
    }
  }
}

TEST_F(InsertCharMenuTest, ASingleLineEditOrNoEditGetsNoMenu) {
  // Only make is replaced, which is enough for Show. The other functions still cast to QTextEdit
  // and must not be called on the line edit, so the text is read through a cast of its own below.
  EditKind kind = EditKinds().front();
  kind.make = [](QWidget* parent) { return new QLineEdit(QStringLiteral("abc"), parent); };
  QWidget* line = Show(kind);
  PopupMenuAnswer answer{QStringLiteral("Degree \u00B0")};
  EXPECT_FALSE(ShowInsertCharMenu(line));
  // A null edit is an accepted argument and returns false like the line edit.
  EXPECT_FALSE(ShowInsertCharMenu(nullptr));
  EXPECT_EQ(answer.shown, 0);
  EXPECT_EQ(static_cast<QLineEdit*>(line)->text(), QStringLiteral("abc"));
}

TEST_F(InsertCharMenuTest, AListThatCannotBeReadSaysWhyAndInsertsNothing) {
  // A folder where the file should be: it exists and cannot be read as a file.
  const QString path = QDir(tv::DataFolder()).filePath(QStringLiteral("InsertChar.txt"));
  // The file has to go first, since a folder cannot be made under a name that is in use.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkdir(path));
  // A failed ASSERT returns from the test, and the guard removes the folder on that way out too.
  // It runs before the fixture's list object is destroyed. rmdir succeeds because the folder is
  // empty.
  const auto removeFolder = qScopeGuard([&path] { QDir().rmdir(path); });
  tv::ScriptedMessageBoxService boxes;
  // Declared after boxes, so the scope ends before the service it refers to is destroyed.
  tv::MessageBoxServiceScope scope(boxes);
  QWidget* edit = Show(EditKinds().front());
  PopupMenuAnswer answer{QStringLiteral("Degree \u00B0")};
  EXPECT_FALSE(ShowInsertCharMenu(edit));
  EXPECT_EQ(answer.shown, 0);
  // Fatal, because front() below needs at least one recorded box.
  ASSERT_EQ(boxes.Shown().size(), 1U);
  EXPECT_TRUE(boxes.Shown().front().text.startsWith(QStringLiteral("Unable to read "))) << qPrintable(boxes.Shown().front().text);
}

}  // namespace insert_char_menu_test
