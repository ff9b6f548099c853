// The selection spell check and its "Spell Checker" dialog.
#include "commands/text/CSpellCheckCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/text/FindReplaceDialogs.h"
#include "commands/text/SpellingHighlighter.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CTextLine.h"
#include "commands/text/UserSpellChecker.h"
#include "entities/SpellChecker.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

// Selected objects become one text of numbered blocks that the user edits in a modal dialog; the
// result is then cut apart and compared with the original texts by index. The edit works with line
// feeds and the command with carriage returns, converted as text enters and leaves the dialog.
// Searching, replacing and spelling share the edit's selection, two search positions and the last
// misspelt word found, and one match test keeps delimiter lines out of searches and replacements.
// Changing or adding a word acts on the result of the last spelling check, so a check has to come
// first.
IMPLEMENT_SERIAL(CSelectionSpellCheckCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kBlockMark = 0xA0;  // a no-break space opens every delimiter line

QString DelimiterStart() {
  return QString(QChar(kBlockMark)) + QStringLiteral("-----");
}

// The edit shows line feeds where the text has carriage returns.
bool IsDelimiterLineAt(const QString& shown, qsizetype position) {
  // The search for the line's start begins one character earlier, so a position on a line feed
  // belongs to the line that it ends. In "ab\ncd", position 2 gives line start 0 and position 3
  // gives 3. Position 0 is handled apart because lastIndexOf takes a negative start as counted
  // from the end.
  const qsizetype lineStart = position <= 0 ? 0 : shown.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
  return QStringView(shown).sliced(lineStart).startsWith(DelimiterStart() + QStringLiteral(" #"));
}

// The edit's text with line feeds between its lines; unlike toPlainText it
// keeps the no-break spaces of the delimiter lines.
QString ShownText(const QPlainTextEdit& edit) {
  QString text = edit.document()->toRawText();
  // Characters are swapped one for one, so an index into the result is also a cursor position in
  // the document. The searches and replacements rely on this when they place cursors.
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = QLatin1Char('\n');
  }
  return text;
}

void SpellDialogBeep() {
  GetConfigServices().MessageBeep(0);
}

}  // namespace

// ---- Text of blocks

QString BuildSpellCheckText(const QStringList& texts) {
  QString text;
  // Texts "ab" and "c" give a #0 delimiter line, "ab", a #1 delimiter line and "c", each ended by
  // a carriage return. The numbers start at 0. An empty text still gets its delimiter line, so the
  // block count equals the number of texts.
  for (qsizetype i = 0; i < texts.size(); ++i)
    text += DelimiterStart() + QStringLiteral(" #%1 -----\r").arg(i) + texts[i] + QLatin1Char('\r');
  return text;
}

bool SplitSpellCheckText(const QString& text, qsizetype blockCount, QStringList& texts) {
  texts.clear();
  // The built text opens with a delimiter, which makes the first piece empty; SkipEmptyParts drops
  // it. Anything typed above the first delimiter becomes a piece of its own and makes the count
  // differ.
  for (const QString& piece : text.split(DelimiterStart(), Qt::SkipEmptyParts)) {
    // The rest of the delimiter line goes; the block's own text follows it.
    const qsizetype lineEnd = piece.indexOf(QLatin1Char('\r'));
    // For the piece " #0 -----\rab\r" the first carriage return is at 9, so the text from 10 on is
    // "ab\r", and the chop below leaves "ab". A text that itself ended in a carriage return keeps
    // it, since just one is removed. A piece without any carriage return counts as a block with
    // empty text.
    QString blockText = lineEnd < 0 ? QString() : piece.mid(lineEnd + 1);
    // The line break the block was given ends it: it is not the user's.
    if (blockText.endsWith(QLatin1Char('\r')))
      blockText.chop(1);
    texts.append(lineEnd < 0 ? QString() : blockText);
  }
  // Blocks are matched to objects by their order; the numbers in the delimiter lines are not read
  // back.
  return texts.size() == blockCount;
}

// ---- The command

bool CSelectionSpellCheckCommand::Start() {
  DrawingDocument* document = GetDocument();
  CDrawObjectPtrArray selection;
  if (document)
    document->GetHighlightedObjects(selection);
  CDrawObjectPtrArray objects;
  for (CDrawObject* object : selection) {
    if (!object->IsErased())
      objects.Add(object);
  }
  // This also covers having no document, as the selection then stays empty.
  if (objects.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
    return true;
  }
  // Objects that are not text lines get an empty block, so that texts, edited blocks and objects
  // share the same index.
  QStringList texts;
  for (CDrawObject* object : objects)
    texts.append(object->GetTypeCode() == EntityType::kTextLine ? static_cast<CTextLine*>(object)->GetText()
                                                                : QString());

  CSpellCheckDialog dialog(BuildSpellCheckText(texts), int(objects.GetSize()));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted) {
    QStringList edited;
    // On a mismatch no object is touched, because blocks could no longer be assigned to their
    // objects by index. The highlighting is still taken off below.
    if (!SplitSpellCheckText(dialog.GetText(), objects.GetSize(), edited)) {
      ShowMessageBox(QStringLiteral("A delimiter line was deleted causing a mismatch. Command aborted."),
                     MB_OK);
    } else {
      DrawingTransaction change = BeginChange(kUndoChange);
      CDrawObjectPtrArray changed;
      for (qsizetype i = 0; i < objects.GetSize(); ++i) {
        CDrawObject* object = objects[i];
        // Unchanged blocks are left out of the undo level, and whatever was typed into the block
        // of an object that is not a text line is dropped. The type test also makes the cast below
        // valid.
        if (edited[i] == texts[i] || object->GetTypeCode() != EntityType::kTextLine)
          continue;
        // The edit goes into a duplicate that is handed to the transaction in place of the
        // original, so the original object is not altered here.
        std::unique_ptr<CDrawObject> copy = object->Duplicate();
        auto* textLine = static_cast<CTextLine*>(copy.get());
        textLine->SetText(edited[i]);
        textLine->ResetLayout();
        // The raw pointer is taken before the move, since ownership passes to the transaction on
        // the next line.
        changed.Add(copy.get());
        change.Modify(object, std::move(copy));
      }
      change.Commit();
      if (!changed.IsEmpty())
        SetMacroEntityList(changed);
    }
  }
  // This runs after OK, Cancel and a mismatch alike. The states are tested again because the
  // objects may have been erased or lost their highlight since the list was made.
  CDrawObjectPtrArray stillHighlighted;
  for (CDrawObject* object : objects) {
    if (object->IsHighlighted() && !object->IsErased())
      stillHighlighted.Add(object);
  }
  UnhighlightObjects(stillHighlighted);
  return true;
}

// ---- The dialog

CSpellCheckDialog::CSpellCheckDialog(const QString& text, int blockCount, QWidget* parent)
    : CDialogEx(345, parent) {
  setWindowTitle(QStringLiteral("Spell Checker"));
  SuspendDigitizer();
  EnableContextHelp(int(CommandIds::kSK));
  auto* grid = new QGridLayout(this);
  m_edit = new QPlainTextEdit;
  SetItemId(m_edit, kEdit);
  QFont font = m_edit->font();
  font.setFamily(QStringLiteral("Verdana"));
  m_edit->setFont(font);
  // The edit must already exist here, as SetText writes straight into it and resets the search
  // positions.
  SetText(text);
  // The highlighter is not stored in a member. It is looked up later as a child of the document,
  // which is also what keeps it alive.
  new SpellingHighlighter(m_edit->document(), DelimiterStart());
  grid->addWidget(m_edit, 0, 0, 8, 1);

  auto* count = new QLabel(QStringLiteral("Total Text Blocks: %1").arg(blockCount));
  SetItemId(count, kBlockCount);
  grid->addWidget(count, 8, 0);

  m_suggestions = new QListWidget;
  SetItemId(m_suggestions, kSuggestions);
  grid->addWidget(m_suggestions, 0, 1);
  auto addButton = [&](const QString& label, int id, int row) {
    auto* button = new QPushButton(label);
    SetItemId(button, id);
    grid->addWidget(button, row, 1);
    return button;
  };
  connect(addButton(QStringLiteral("Check Spelling..."), kCheckSpelling, 1), &QPushButton::clicked, this,
          [this] {
            if (!CheckSpelling())
              SpellDialogBeep();
          });
  connect(addButton(QStringLiteral("Change"), kChange, 2), &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = m_suggestions->currentItem())
      ChangeWord(item->text(), false);
  });
  connect(addButton(QStringLiteral("Change All"), kChangeAll, 3), &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = m_suggestions->currentItem())
      ChangeWord(item->text(), true);
  });
  connect(addButton(QStringLiteral("Add"), kAddWord, 4), &QPushButton::clicked, this,
          &CSpellCheckDialog::AddSelectedWord);
  connect(addButton(QStringLiteral("Options..."), kOptions, 9), &QPushButton::clicked, this,
          &CSpellCheckDialog::ShowOptions);
  // Without a selection the whole text is copied, delimiter lines included, and it stays selected
  // afterwards.
  connect(addButton(QStringLiteral("Copy"), kCopy, 5), &QPushButton::clicked, this, [this] {
    m_edit->setFocus();
    if (!m_edit->textCursor().hasSelection())
      m_edit->selectAll();
    m_edit->copy();
  });
  connect(addButton(QStringLiteral("Find..."), kFind, 6), &QPushButton::clicked, this,
          &CSpellCheckDialog::ToggleReplaceDialog);
  connect(addButton(QStringLiteral("OK"), 1, 7), &QPushButton::clicked, this, &QDialog::accept);
  connect(addButton(QStringLiteral("Cancel"), 2, 8), &QPushButton::clicked, this, &QDialog::reject);
}

// The replace dialog is a child that holds a reference to this dialog. Deleting it here ends it
// while this class's members still exist; Qt's own cleanup of children would come only after they
// are gone. The pointer is null if no replace dialog exists, and deleting null does nothing.
CSpellCheckDialog::~CSpellCheckDialog() {
  delete m_replaceDialog.data();
}

void CSpellCheckDialog::SetText(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A text of exactly eight dashes is shown as an empty edit.
  m_edit->setPlainText(shown == QStringLiteral("--------") ? QString() : shown);
  // Positions from the former text mean nothing in the new one, so forward searches start again at
  // the top. A backward position of -1 says that there is nothing before it to search.
  m_forwardFrom = 0;
  m_backwardFrom = -1;
}

QString CSpellCheckDialog::GetText() const {
  QString text = ShownText(*m_edit);
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return text;
}

bool CSpellCheckDialog::MatchesAt(const QString& text, qsizetype position, const QString& pattern) const {
  if (position < 0 || position + pattern.size() > text.size())
    return false;
  // The bounds test above has to come first, because sliced requires a range inside the text.
  if (QStringView(text)
          .sliced(position, pattern.size())
          .compare(pattern, m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
    return false;
  // Both the first and the last character are tested, so a match that starts on a text line and
  // runs into the delimiter line below is refused too.
  return !IsDelimiterLineAt(text, position) && !IsDelimiterLineAt(text, position + pattern.size() - 1);
}

void CSpellCheckDialog::Select(qsizetype start, qsizetype length) {
  QTextCursor cursor = m_edit->textCursor();
  // The anchor goes to the start and the cursor to the end, so text operations that continue from
  // the cursor go on after the match.
  cursor.setPosition(int(start));
  cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
  m_edit->setTextCursor(cursor);
  m_edit->ensureCursorVisible();
}

bool CSpellCheckDialog::Find(const QString& pattern) {
  if (pattern.isEmpty())
    return false;
  const QString text = ShownText(*m_edit);
  QString shownPattern = pattern;
  shownPattern.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A hit at 10 sets the next forward start to 11 and the next backward start to 9, whichever
  // direction found it. Changing direction therefore does not find the same place again, while
  // overlapping matches are found. There is no wrap-around: a failed search leaves the selection
  // and both positions as they were.
  if (!m_backwards) {
    for (qsizetype i = std::max<qsizetype>(m_forwardFrom, 0); i + shownPattern.size() <= text.size(); ++i) {
      if (MatchesAt(text, i, shownPattern)) {
        Select(i, shownPattern.size());
        m_forwardFrom = i + 1;
        m_backwardFrom = i - 1;
        return true;
      }
    }
    return false;
  }
  // The start is capped at the last index where the pattern still fits. A pattern longer than the
  // text makes it negative, and the loop does not run.
  for (qsizetype i = std::min(m_backwardFrom, text.size() - shownPattern.size()); i >= 0; --i) {
    if (MatchesAt(text, i, shownPattern)) {
      Select(i, shownPattern.size());
      m_forwardFrom = i + 1;
      m_backwardFrom = i - 1;
      return true;
    }
  }
  return false;
}

bool CSpellCheckDialog::FindNext(const QString& text) {
  m_backwards = false;
  return Find(text);
}

bool CSpellCheckDialog::FindPrevious(const QString& text) {
  m_backwards = true;
  return Find(text);
}

bool CSpellCheckDialog::ReplaceSelection(const QString& pattern, const QString& replacement) {
  QTextCursor cursor = m_edit->textCursor();
  if (!cursor.hasSelection() || pattern.isEmpty())
    return false;
  // Only what a search found is replaced, never a selection of the user's own.
  const QString text = ShownText(*m_edit);
  const qsizetype start = cursor.selectionStart();
  QString shownPattern = pattern;
  shownPattern.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Length and content must both agree, under the current case setting and outside delimiter
  // lines. If the user has moved the selection since the search, nothing is replaced.
  if (cursor.selectionEnd() - start != shownPattern.size() || !MatchesAt(text, start, shownPattern))
    return false;
  cursor.insertText(replacement);
  m_edit->setTextCursor(cursor);
  // The next search starts right after the replacement, so nothing is skipped.
  m_forwardFrom = start + replacement.size();
  m_backwardFrom = start - 1;
  return true;
}

int CSpellCheckDialog::ReplaceAll(const QString& pattern, const QString& replacement, bool wholeWords) {
  if (pattern.isEmpty())
    return 0;
  QString shownPattern = pattern;
  shownPattern.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QString shownReplacement = replacement;
  shownReplacement.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextCursor cursor(m_edit->document());
  cursor.beginEditBlock();
  int count = 0;
  qsizetype i = 0;
  for (;;) {
    // The text is read again after each replacement, since the insertion has shifted everything
    // behind it.
    const QString text = ShownText(*m_edit);
    while (i + shownPattern.size() <= text.size()) {
      // The start and the end of the text count as word boundaries. With whole words on, a match
      // that touches a word character on either side is passed over.
      const bool wordStart = i == 0 || !IsSpellWordChar(text.at(i - 1));
      const qsizetype end = i + shownPattern.size();
      const bool wordEnd = end >= text.size() || !IsSpellWordChar(text.at(end));
      if (MatchesAt(text, i, shownPattern) && (!wholeWords || (wordStart && wordEnd)))
        break;
      ++i;
    }
    if (i + shownPattern.size() > text.size())
      break;
    cursor.setPosition(int(i));
    cursor.setPosition(int(i + shownPattern.size()), QTextCursor::KeepAnchor);
    cursor.insertText(shownReplacement);
    ++count;
    // Moving past the inserted text keeps it from being searched again. Replacing "a" with "aa"
    // would otherwise never end.
    i += shownReplacement.size();
  }
  cursor.endEditBlock();
  // The old positions may lie beyond the changed text, so searching starts over from the top.
  m_forwardFrom = 0;
  m_backwardFrom = -1;
  return count;
}

void CSpellCheckDialog::UndoEdit() {
  m_edit->undo();
}

bool CSpellCheckDialog::CheckSpelling() {
  // Cleared before the search, so when no misspelling is found the list is empty and ChangeWord
  // and AddSelectedWord do nothing.
  m_suggestions->clear();
  m_checkedWord.clear();
  const CSpellChecker& checker = GetUserSpellChecker();
  // Starting at the selection's end makes a repeated check move past the word it selected last
  // time.
  const qsizetype from = m_edit->textCursor().selectionEnd();
  // These blocks are the document's paragraphs, one per line, not the numbered blocks of the
  // objects.
  for (QTextBlock block = m_edit->document()->findBlock(int(from)); block.isValid(); block = block.next()) {
    const QString line = block.text();
    if (line.startsWith(DelimiterStart()))
      continue;
    qsizetype found = -1;
    qsizetype foundLength = 0;
    ForEachSpellWord(line, [&](qsizetype start, qsizetype length) {
      // Word positions count from the start of the line, so the line's own position is added. With
      // the cursor at 12 in a line that begins at 10, a word at 1 lies at 11 and is skipped, even
      // if it reaches past the cursor.
      if (block.position() + start < from || !checker.IsMisspelled(line.mid(start, length)))
        return true;
      found = start;
      foundLength = length;
      return false;
    });
    if (found < 0)
      continue;
    Select(block.position() + found, foundLength);
    m_checkedWord = line.mid(found, foundLength);
    m_suggestions->addItems(checker.GetSuggestions(m_checkedWord));
    if (m_suggestions->count() > 0)
      m_suggestions->setCurrentRow(0);
    return true;
  }
  return false;
}

QStringList CSpellCheckDialog::GetShownSuggestions() const {
  QStringList items;
  for (int i = 0; i < m_suggestions->count(); ++i)
    items.append(m_suggestions->item(i)->text());
  return items;
}

void CSpellCheckDialog::ChangeWord(const QString& suggestion, bool all) {
  if (m_checkedWord.isEmpty() || suggestion.isEmpty())
    return;
  const bool matchCase = m_matchCase;
  // The misspelt word is matched exactly as it was found, whatever case setting the replace dialog
  // has chosen; that setting is put back afterwards.
  m_matchCase = true;
  if (all) {
    const qsizetype at = m_edit->textCursor().selectionStart();
    ReplaceAll(m_checkedWord, suggestion, true);
    QTextCursor cursor = m_edit->textCursor();
    // The cursor is placed just after the replaced word so that the next check goes on from there.
    // The cap is the last valid cursor position, as characterCount includes the final paragraph
    // separator.
    cursor.setPosition(
        int(std::min<qsizetype>(at + suggestion.size(), m_edit->document()->characterCount() - 1)));
    m_edit->setTextCursor(cursor);
  } else {
    ReplaceSelection(m_checkedWord, suggestion);
  }
  m_matchCase = matchCase;
  // Moves on to the next misspelt word and fills the list anew, which is why the suggestion has to
  // be a string of its own and not tied to the list item.
  CheckSpelling();
}

void CSpellCheckDialog::AddSelectedWord() {
  if (m_checkedWord.isEmpty())
    return;
  GetUserSpellChecker().AddWord(m_checkedWord);
  // Adding a word does not change the document, so the highlighter has to be told to mark the text
  // again.
  if (auto* highlighter = m_edit->document()->findChild<QSyntaxHighlighter*>())
    highlighter->rehighlight();
  CheckSpelling();
}

void CSpellCheckDialog::ShowOptions() {
  CSpellCheckerOptionsDlg options(this);
  if (options.exec() != QDialog::Accepted)
    return;
  if (auto* highlighter = m_edit->document()->findChild<QSyntaxHighlighter*>())
    highlighter->rehighlight();
}

void CSpellCheckDialog::ToggleReplaceDialog() {
  // An open dialog is closed and nothing more happens. One that was closed but still exists is
  // deleted and replaced by a new one, which takes the current selection as its search text.
  // Deleting it sets the QPointer to null.
  if (m_replaceDialog) {
    const bool wasClosed = m_replaceDialog->IsClosed();
    delete m_replaceDialog.data();
    if (!wasClosed)
      return;
  }
  const QString selected = m_edit->textCursor().selectedText();
  m_replaceDialog = new CReplaceDialog(*this, selected, this);
  m_replaceDialog->show();
}

// ---- Options

CSpellCheckerOptionsDlg::CSpellCheckerOptionsDlg(QWidget* parent) : CDialogEx(506, parent) {
  setWindowTitle(QStringLiteral("Spell Checker Options"));
  // The labels, the check box ids and the checker's option numbers share one index, so their
  // orders must stay the same.
  static const char* const kLabels[CSpellChecker::kOptionCount] = {
      "Check spelling as you type", "Ignore words in UPPERCASE", "Ignore words in MixedCase",
      "Ignore words with numbers", "Ignore Internet and file addresses"};
  auto* grid = new QGridLayout(this);
  const CSpellChecker& checker = GetUserSpellChecker();
  for (int option = 0; option < CSpellChecker::kOptionCount; ++option) {
    auto* box = new QCheckBox(QString::fromLatin1(kLabels[option]));
    SetItemId(box, kOptionBoxes[option]);
    box->setChecked(checker.GetOption(option));
    grid->addWidget(box, option, 0, 1, 2);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"));
  SetItemId(ok, 1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  SetItemId(cancel, 2);
  grid->addWidget(ok, CSpellChecker::kOptionCount, 0);
  grid->addWidget(cancel, CSpellChecker::kOptionCount, 1);
  // OK goes to this class's own accept, which stores the options before the dialog closes; Cancel
  // leaves the checker untouched.
  connect(ok, &QPushButton::clicked, this, &CSpellCheckerOptionsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSpellCheckerOptionsDlg::accept() {
  CSpellChecker& checker = GetUserSpellChecker();
  for (int option = 0; option < CSpellChecker::kOptionCount; ++option)
    checker.SetOption(option, IsButtonChecked(kOptionBoxes[option]));
  // The checker already holds the new options at this point. If writing fails, the user is told,
  // the dialog still closes as accepted and the options apply to the running program.
  if (!checker.SaveOptions(GetSpellOptionsPath()))
    ShowMessageBox(
        QStringLiteral("Could not write the spelling options to:\n\n%1").arg(GetSpellOptionsPath()), MB_OK);
  CDialogEx::accept();
}
