// TextSearchEngine: find and replace inside one text with match case, whole
// words and the wildcards "*" (any run of characters) and "?" (one character).
// The find and replace dialogs and the text editor's "Replace Now" use it.
#pragma once

#include <QString>

// What one Replace did.
struct TextReplaceResult {
  int count = 0;                // occurrences replaced
  bool stoppedAtLimit = false;  // more were there, but the guard stopped the run
};

class TextSearchEngine {
public:
  // Replacements in one text at most: a guard against a replacement that
  // keeps producing the pattern.
  static constexpr int kReplaceLimit = 1002;

  bool m_matchCase = false;
  bool m_wholeWord = false;

  // Whether the text holds the pattern. The pattern is not empty.
  [[nodiscard]] bool Find(const QString& text, const QString& pattern, bool wildcards) const;
  // Replaces the pattern in the text in place. Without wildcards and with
  // whole words on, only the first whole-word occurrence changes; otherwise
  // every occurrence does. With a "*" in the pattern, each word that holds a
  // match is replaced as a whole. A replacement "^" followed by digits stands
  // for the one character of that code.
  TextReplaceResult Replace(QString& text, const QString& pattern, const QString& replacement,
                            bool wildcards) const;

  // True when the whole-word switch is off, or the length characters at
  // position are neither preceded nor followed by a word character.
  [[nodiscard]] bool IsWholeWordAt(const QString& text, qsizetype position, qsizetype length) const;
  // The text becomes its characters before start, the replacement, and its
  // characters after end (end inclusive).
  static void Splice(QString& text, qsizetype start, qsizetype end, const QString& replacement);
  // Letters and digits make words; every other character separates them.
  [[nodiscard]] static bool IsWordSeparator(QChar c) { return !c.isLetterOrNumber(); }

  // The first position at or after from where the pattern matches; "?" in
  // the pattern matches any one character when wildcards are on. -1 if none.
  [[nodiscard]] qsizetype IndexOf(QStringView text, QStringView pattern, qsizetype from,
                                  bool questionMarks) const;

private:
  [[nodiscard]] bool MatchesAt(QStringView text, qsizetype position, QStringView pattern,
                               bool questionMarks) const;
  // Whether the parts of the pattern between its stars occur in the text in
  // their order, each after the end of the one before.
  [[nodiscard]] bool MatchesStarPattern(QStringView text, const QString& pattern) const;
};
