// ".X34", the action of "SK": the texts of the selection are joined into one
// text of numbered blocks, checked and edited in the "Spell Checker" dialog,
// and the blocks the user changed are written back in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/text/FindReplaceDialogs.h"
#include "controls/CDialogEx.h"

#include <QPointer>
#include <QStringList>

class CReplaceDialog;
class QListWidget;
class QPlainTextEdit;

class CSelectionSpellCheckCommand : public CCommand {
  DECLARE_SERIAL(CSelectionSpellCheckCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Spell Check"); }
};

// The text of blocks: one "\xA0----- #n -----" line then the object's text
// for each object; line breaks are single carriage returns.
QString BuildSpellCheckText(const QStringList& texts);
// The texts of the blocks of a spell-check text, each without the line break
// the block ends with; false when the text holds another number of blocks.
bool SplitSpellCheckText(const QString& text, qsizetype blockCount, QStringList& texts);

class CSpellCheckDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kEdit = 1221,
    kBlockCount = 1275,
    kOptions = 1313,
    kCheckSpelling = 1314,
    kCopy = 33360,
    kFind = 5,
    kSuggestions = 1320,
    kChange = 1321,
    kChangeAll = 1322,
    kAddWord = 1323,
  };

  CSpellCheckDialog(const QString& text, int blockCount, QWidget* parent = nullptr);
  ~CSpellCheckDialog() override;

  // The text with single carriage returns as line breaks.
  [[nodiscard]] QString GetText() const;
  void SetText(const QString& text);
  [[nodiscard]] QPlainTextEdit* Edit() const { return m_edit; }

  // ---- Searches in the edit (the replace dialog calls them)
  void SetBackwards(bool backwards) { m_backwards = backwards; }
  void SetMatchCase(bool matchCase) { m_matchCase = matchCase; }
  // Searches from the search position in the search direction, never inside
  // a delimiter line, and selects what it found.
  bool Find(const QString& text);
  bool FindNext(const QString& text);
  bool FindPrevious(const QString& text);
  // Replaces the selection when it is the searched text; the next forward
  // search starts right after the replacement.
  bool ReplaceSelection(const QString& text, const QString& replacement);
  // Replaces every occurrence of the text outside the delimiter lines (whole
  // words only when asked) as one step of the edit's undo; answers how many.
  int ReplaceAll(const QString& text, const QString& replacement, bool wholeWords = false);
  void UndoEdit();

  // ---- Spelling
  // Selects the next misspelt word after the cursor and lists its
  // suggestions; false when there is none up to the end.
  bool CheckSpelling();
  // The selected misspelt word becomes the suggestion (everywhere with all).
  void ChangeWord(const QString& suggestion, bool all);
  void AddSelectedWord();
  [[nodiscard]] QString GetCheckedWord() const { return m_checkedWord; }
  [[nodiscard]] QStringList GetShownSuggestions() const;

  void ToggleReplaceDialog();
  // Shows the options dialog; on OK the marks follow the new options.
  void ShowOptions();
  [[nodiscard]] CReplaceDialog* GetReplaceDialog() const { return m_replaceDialog; }

private:
  [[nodiscard]] bool MatchesAt(const QString& text, qsizetype position, const QString& pattern) const;
  void Select(qsizetype start, qsizetype length);

  QPlainTextEdit* m_edit = nullptr;
  QListWidget* m_suggestions = nullptr;
  QPointer<CReplaceDialog> m_replaceDialog;
  qsizetype m_forwardFrom = 0;
  qsizetype m_backwardFrom = -1;
  bool m_backwards = false;
  bool m_matchCase = false;
  QString m_checkedWord;
};

// "Spell Checker Options": the five spelling options of the program's checker,
// written to its options file on OK.
class CSpellCheckerOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  // The check box of each option, in the options' order.
  static constexpr int kOptionBoxes[] = {1272, 1284, 1303, 1304, 1305};

  explicit CSpellCheckerOptionsDlg(QWidget* parent = nullptr);
  void accept() override;
};
