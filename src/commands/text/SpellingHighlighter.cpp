// Misspelt words underlined through the program-wide Hunspell checker.
#include "commands/text/SpellingHighlighter.h"

#include "commands/text/UserSpellChecker.h"
#include "entities/SpellChecker.h"

#include <QTextCharFormat>

// The base class attaches to the document, so Qt calls highlightBlock again for each block whose
// text changes.
SpellingHighlighter::SpellingHighlighter(QTextDocument* document, QString skippedPrefix)
    : QSyntaxHighlighter(document), m_skippedPrefix(std::move(skippedPrefix)) {}

void SpellingHighlighter::highlightBlock(const QString& line) {
  const CSpellChecker& checker = GetUserSpellChecker();
  // Returning before any setFormat call leaves the line without marks, also those from an earlier
  // pass.
  if (!checker.m_checkWhileTyping || (!m_skippedPrefix.isEmpty() && line.startsWith(m_skippedPrefix)))
    return;
  QTextCharFormat marked;
  marked.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  marked.setUnderlineColor(Qt::red);
  ForEachSpellWord(line, [&](qsizetype start, qsizetype length) {
    if (checker.IsMisspelled(line.mid(start, length)))
      setFormat(int(start), int(length), marked);
    // True goes on to the next word; false would end the walk.
    return true;
  });
}
