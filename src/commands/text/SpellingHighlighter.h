// Spelling as the user types: the words the program's spell checker refuses
// are underlined in red while "check while typing" is on; and the one rule of
// what a word is for the spelling commands.
#pragma once

#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>

[[nodiscard]] inline bool IsSpellWordChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('\'');
}

// Each word of a line: its start and length, apostrophes at its ends cut off;
// the visit answers false to stop.
template <class Visit>
void ForEachSpellWord(QStringView line, Visit&& visit) {
  qsizetype i = 0;
  while (i < line.size()) {
    if (!IsSpellWordChar(line[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < line.size() && IsSpellWordChar(line[end]))
      ++end;
    qsizetype start = i;
    qsizetype stop = end;
    while (start < stop && line[start] == QLatin1Char('\''))
      ++start;
    while (stop > start && line[stop - 1] == QLatin1Char('\''))
      --stop;
    if (stop > start && !visit(start, stop - start))
      return;
    i = end;
  }
}

class SpellingHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

public:
  // Lines that begin with the skipped prefix (when not empty) are left alone.
  explicit SpellingHighlighter(QTextDocument* document, QString skippedPrefix = QString());

protected:
  void highlightBlock(const QString& line) override;

private:
  QString m_skippedPrefix;
};
