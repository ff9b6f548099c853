// The pairs of English and local texts of the two line-aligned language files
// "Translation\English.Lan" and "Translation\Local.Lan" in the data folder, and
// the prompt letters a local letter stands in for.
#pragma once

#include "platform/LocalText.h"

#include <QChar>
#include <QString>

#include <vector>

class CTranslationTable : public tv::TextTranslator {
public:
  struct XTransRecord {
    QString english;
    QString local;
  };
  struct PromptCharacterRecord {
    QChar english;
    QChar local;
  };

  // Loads from the data folder's language files; empty `dataFolder`: the program's.
  explicit CTranslationTable(const QString& dataFolder = QString());

  // Reads both files afresh; the table stays empty and unloaded when either
  // is missing or unreadable.
  void Load(const QString& dataFolder);
  [[nodiscard]] bool IsLoaded() const { return m_loaded; }
  [[nodiscard]] const std::vector<XTransRecord>& Pairs() const { return m_pairs; }

  // Replaces, in this order and each over the whole text, \t \n \r \\ \' \".
  static void DecodeEscapes(QString& text);
  // By English text, case-sensitive; pairs with equal texts keep their order.
  void SortPairs();

  void AddPromptLetter(QChar english, QChar local) { m_promptLetters.push_back({english, local}); }
  // The English letter of the first pair whose local letter matches (ignoring
  // case); the letter itself when none does.
  [[nodiscard]] QChar TranslatePromptLetter(QChar letter) const;
  void ClearPromptLetters() { m_promptLetters.clear(); }

  // The local text of the first pair with this English text; null when none.
  [[nodiscard]] const QString* Translate(const QString& english) const override;
  // The local text of a program text; the text itself when it has none.
  [[nodiscard]] QString LocalText(const QString& english) const;
  // A prompt ending in the typed text: its English head translated, the typed
  // text kept as it is.
  [[nodiscard]] QString LocalPrompt(const QString& prompt, const QString& typed) const;
  // The local text of a prompt line, and its letters in square brackets, in
  // order, become the prompt letters of the English line's; the line itself
  // when it has no translation (the letters are then emptied).
  QString TranslatePromptLine(const QString& english);

private:
  std::vector<XTransRecord> m_pairs;
  std::vector<PromptCharacterRecord> m_promptLetters;
  bool m_loaded = false;
};
