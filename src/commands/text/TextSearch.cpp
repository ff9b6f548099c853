// The text search and replace engine.
#include "commands/text/TextSearch.h"

#include <QStringList>

namespace {

// "^13" stands for a carriage return; any other form is taken as it is.
QString ExpandReplacement(const QString& replacement) {
  if (replacement.size() < 2 || replacement.front() != QLatin1Char('^'))
    return replacement;
  bool ok = false;
  const uint code = replacement.mid(1).toUInt(&ok, 10);
  // toUInt alone would also take a sign or blanks; this check leaves "^+13" as literal text.
  for (qsizetype i = 1; i < replacement.size(); ++i) {
    if (!replacement.at(i).isDigit())
      ok = false;
  }
  // The code must fit one UTF-16 unit: "^65" gives "A", "^70000" stays as typed.
  if (!ok || code > 0xFFFF)
    return replacement;
  return QString(QChar(char16_t(code)));
}

}  // namespace

bool TextSearchEngine::MatchesAt(QStringView text, qsizetype position, QStringView pattern,
                                 bool questionMarks) const {
  // This bounds check is what allows the loop to index the text without further tests.
  if (position < 0 || position + pattern.size() > text.size())
    return false;
  for (qsizetype k = 0; k < pattern.size(); ++k) {
    const QChar p = pattern[k];
    if (questionMarks && p == QLatin1Char('?'))
      continue;
    const QChar t = text[position + k];
    if (m_matchCase ? t != p : t.toCaseFolded() != p.toCaseFolded())
      return false;
  }
  return true;
}

qsizetype TextSearchEngine::IndexOf(QStringView text, QStringView pattern, qsizetype from,
                                    bool questionMarks) const {
  if (pattern.isEmpty() || from < 0)
    return -1;
  // Without a "?" to honour, Qt's own search does the work.
  if (!questionMarks || !pattern.contains(QLatin1Char('?')))
    return text.indexOf(pattern, from, m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
  // Every start is a candidate of its own, so overlapping ones are not lost.
  for (qsizetype i = from; i + pattern.size() <= text.size(); ++i) {
    if (MatchesAt(text, i, pattern, true))
      return i;
  }
  return -1;
}

// "cat" is a whole word in "cat_1", since "_" separates, but not in "cat5".
bool TextSearchEngine::IsWholeWordAt(const QString& text, qsizetype position, qsizetype length) const {
  if (!m_wholeWord)
    return true;
  const qsizetype end = position + length;
  const bool startsWord = position <= 0 || IsWordSeparator(text.at(position - 1));
  const bool endsWord = end >= text.size() || IsWordSeparator(text.at(end));
  return startsWord && endsWord;
}

void TextSearchEngine::Splice(QString& text, qsizetype start, qsizetype end, const QString& replacement) {
  text.replace(start, end - start + 1, replacement);
}

// Each part takes its earliest place, which leaves the most room for the rest, so no match is
// missed. A pattern of stars alone has no parts and matches everything.
bool TextSearchEngine::MatchesStarPattern(QStringView text, const QString& pattern) const {
  qsizetype position = 0;
  for (const QString& part : pattern.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
    const qsizetype found = IndexOf(text, part, position, true);
    if (found < 0)
      return false;
    // The next part must lie wholly after this one.
    position = found + part.size();
  }
  return true;
}

// The whole-word switch counts only without wildcards.
bool TextSearchEngine::Find(const QString& text, const QString& pattern, bool wildcards) const {
  if (pattern.isEmpty())
    return false;
  if (wildcards) {
    if (pattern.contains(QLatin1Char('*')))
      return MatchesStarPattern(text, pattern);
    return IndexOf(text, pattern, 0, true) >= 0;
  }
  // Steps by one, not by the pattern's length, because a refused match can overlap a good one: "a
  // a" in "ba a a" fails at 1 and fits at 3.
  for (qsizetype i = IndexOf(text, pattern, 0, false); i >= 0; i = IndexOf(text, pattern, i + 1, false)) {
    if (IsWholeWordAt(text, i, pattern.size()))
      return true;
  }
  return false;
}

TextReplaceResult TextSearchEngine::Replace(QString& text, const QString& pattern, const QString& replacement,
                                            bool wildcards) const {
  TextReplaceResult result;
  if (pattern.isEmpty())
    return result;
  const QString with = ExpandReplacement(replacement);

  // With "b*r" and "X", "foo bar1 baz" becomes "foo X baz".
  if (wildcards && pattern.contains(QLatin1Char('*'))) {
    // Each blank-separated word that holds a match becomes the replacement;
    // the blanks between words stay as they are.
    qsizetype start = 0;
    while (start < text.size()) {
      if (text.at(start).isSpace()) {
        ++start;
        continue;
      }
      qsizetype end = start;
      while (end < text.size() && !text.at(end).isSpace())
        ++end;
      if (MatchesStarPattern(QStringView(text).sliced(start, end - start), pattern)) {
        // Tested only once another match is found, so a text with exactly kReplaceLimit matches
        // does not report a stop.
        if (result.count == kReplaceLimit) {
          result.stoppedAtLimit = true;
          break;
        }
        text.replace(start, end - start, with);
        ++result.count;
        // Goes on behind the inserted text, so its own words are not searched, even if it holds
        // blanks.
        end = start + with.size();
      }
      start = end;
    }
    return result;
  }

  const bool questionMarks = wildcards;
  const bool firstWholeWordOnly = !wildcards && m_wholeWord;
  qsizetype from = 0;
  for (;;) {
    qsizetype found = IndexOf(text, pattern, from, questionMarks);
    if (firstWholeWordOnly) {
      // Passes over matches inside longer words until one stands alone.
      while (found >= 0 && !IsWholeWordAt(text, found, pattern.size()))
        found = IndexOf(text, pattern, found + 1, false);
    }
    if (found < 0)
      break;
    if (result.count == kReplaceLimit) {
      result.stoppedAtLimit = true;
      break;
    }
    // Splice takes an inclusive end, hence the minus one.
    Splice(text, found, found + pattern.size() - 1, with);
    ++result.count;
    if (firstWholeWordOnly)
      break;
    // The search resumes behind the replacement, so text joined by a removal is not matched again:
    // taking "ab" out of "aabb" leaves "ab".
    from = found + with.size();
  }
  return result;
}
