// Option items, status words and character positions of the prompt lines.
#include "app/ui/PromptOptions.h"

#include "util/CommandIds.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

// Turns a position on a prompt line into the option or word found there. Two numberings are in
// play: the raw text with its '[', ']' and '^' marks, and the shorter text as shown.
// CharacterIndexAt yields a shown position, the kind PromptOptionAtIndex compares with the ranges
// ParsePromptOptions builds, and the kind PromptWordAtIndex takes for word-mode text. No state is
// kept between calls, so the text and font passed in must be the ones drawn.
struct NamedKey {
  const char* token;
  int code;
};

constexpr NamedKey kNamedKeys[] = {
    {"RET", 13},    {"ESC", 27},    {"TAB", 9},     {"Shift+TAB", 38}, {"PU", kPenUpOption}, {"R9", 209},
    {"R10", 210},   {"R11", 211},   {"R12", 212},   {"R13", 213},      {"R14", 214},         {"R2000", 200},
    {"R2004", 224}, {"R2006", 226}, {"R2007", 227}, {"R2008", 228},    {"R2009", 229},       {"R2010", 230},
    {"R2011", 231}, {"R2012", 232}, {"R2013", 233},
};

bool IsBracket(QChar c) {
  return c == u'[' || c == u']';
}

}  // namespace

QString RemoveHiddenText(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  while (pos < text.size()) {
    const qsizetype open = text.indexOf(u'^', pos);
    // The marks pair up from the left, so "a^b^c^d" becomes "ac^d": the third '^' has no partner
    // and stays with the text after it.
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'^', open + 1);
    if (close < 0) {
      out += QStringView(text).mid(pos);
      break;
    }
    out += QStringView(text).mid(pos, open - pos);
    pos = close + 1;
  }
  return out;
}

QString RemoveOptionBrackets(const QString& text) {
  QString out = text;
  out.removeIf(IsBracket);
  return out;
}

int PromptOptionKeyCode(const QString& token) {
  if (token.isEmpty())
    return 0;
  // The table is searched before the one-character rule, so "ret" gives 13 and not the code of
  // 'r'.
  for (const NamedKey& key : kNamedKeys) {
    if (token.compare(QLatin1String(key.token), Qt::CaseInsensitive) == 0)
      return key.code;
  }
  return token.front().unicode();
}

PromptOptions ParsePromptOptions(const QString& text) {
  PromptOptions options;
  options.firstItem = int(text.indexOf(u'['));
  if (text.size() < 2)
    return options;
  const QString shown = RemoveOptionBrackets(text);
  // Counts the brackets passed so far. Subtracting it from a raw position gives the shown
  // position, so unmatched and empty brackets must be counted too.
  qsizetype bracketsBefore = 0;
  for (qsizetype pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == u']')
      ++bracketsBefore;
    if (text[pos] != u'[')
      continue;
    const qsizetype close = text.indexOf(u']', pos + 1);
    const int code = close < 0 ? 0 : PromptOptionKeyCode(text.mid(pos + 1, close - pos - 1));
    // For "[U]ndo e[X]it" the second '[' is at raw position 8 with two brackets before it, so
    // shownPos is 6, the 'X' of "Undo eXit". The blank at 4 then makes the word run from 5 to 8.
    const qsizetype shownPos = pos - bracketsBefore;
    ++bracketsBefore;
    if (code == 0)
      continue;
    qsizetype first = shown.lastIndexOf(u' ', shownPos - 1);
    // At shownPos 0 the search above started from -1, which Qt takes as the last character, so its
    // result must be ignored.
    first = shownPos == 0 || first < 0 ? 0 : first + 1;
    qsizetype last = shown.indexOf(u' ', shownPos);
    last = last < 0 ? shown.size() - 1 : last - 1;
    options.keyCodes.append(code);
    options.ranges.append(quint32(last) << 16 | quint32(first));
  }
  return options;
}

int PromptOptionAtIndex(const QString& text, int shownIndex, int* itemNumber) {
  const QString visible = RemoveHiddenText(text);
  const PromptOptions options = ParsePromptOptions(visible);
  int result = kNoPromptOption;
  int number = 0;
  if (shownIndex >= 0 && shownIndex < RemoveOptionBrackets(visible).size()) {
    // The loop runs on after a match because options can share a word: "[A][B]" gives both the
    // range 0 to 1, and B, the later one, wins.
    for (qsizetype i = 0; i < options.ranges.size(); ++i) {
      const int first = int(options.ranges[i] & 0xFFFF);
      const int last = int(options.ranges[i] >> 16);
      if (shownIndex >= first && shownIndex <= last) {
        result = options.keyCodes[i];
        number = int(i) + 1;
      }
    }
  }
  if (itemNumber)
    *itemNumber = number;
  return result;
}

bool IsWordModePrompt(const QString& text) {
  return text.startsWith(QLatin1String("<*<*")) && !text.startsWith(QLatin1String("<*<*__"));
}

QString WordModeShownText(const QString& text) {
  QString out = text;
  out.remove(QLatin1String("<*"));
  return RemoveOptionBrackets(out);
}

QString PromptWordAtIndex(const QString& shownText, int shownIndex) {
  if (shownIndex < 0 || shownIndex >= shownText.size())
    return {};
  const QLatin1String gap("  ");
  // A start of -1 would search from the end of the text, hence the special case for 0. In "Env: 1
  // Zoom=2" position 9 finds the gap at 6, so the word starts at 8 and is cut to "Zoom".
  const qsizetype before = shownIndex == 0 ? -1 : shownText.lastIndexOf(gap, shownIndex - 1);
  const qsizetype start = before < 0 ? 0 : before + 2;
  qsizetype end = shownText.indexOf(gap, shownIndex);
  if (end < 0)
    end = shownText.size();
  // Happens inside a run of three or more blanks, where the gap found ahead begins before the
  // supposed start of the word.
  if (end <= start)
    return {};
  QString word = shownText.mid(start, end - start).trimmed();
  // The order of the separators decides, not their place in the word: a ':' cuts first even when a
  // '=' stands before it.
  for (QChar cut : {u':', u'=', u'('}) {
    const qsizetype at = word.indexOf(cut);
    if (at >= 0)
      return word.left(at).trimmed();
  }
  return word;
}

PromptWordCommand ResolvePromptWord(const QString& word, bool autoSnapPreviewActive) {
  struct Rename {
    const char* word;
    const char* code;
  };
  static constexpr Rename kRenames[] = {
      {"Env", "RN"},  {"Zoom", "ZM"},         {"PTM", "/PTM"}, {"ESC", "ESCAPE"},
      {"SF", "/SFO"}, {"Grave", "/GRAVEDLG"}, {"Log", "/LOG"}, {"<Edit", "/EDITSTATUSPROMPT"},
  };
  for (const Rename& r : kRenames) {
    if (word == QLatin1String(r.word))
      return {0, QLatin1String(r.code)};
  }
  if (word.startsWith(QLatin1String("Max")))
    return {0, QStringLiteral("/MAXLAYERS")};
  if (autoSnapPreviewActive) {
    if (word == QLatin1String("Distance"))
      return {CommandIds::kDotSFD, {}};
    if (word == QLatin1String("Angle") || word == QLatin1String("Alt+Wheel"))
      return {CommandIds::kDotSFA, {}};
  }
  return {0, word};
}

int PromptCaretCharacter(const QString& promptText, int caretIndex, const QString& typedText) {
  // Without a '>' this is 0 and the whole text is searched. With "Pick> 12", typed text "12" and
  // caret index 1, the search starts at 5, finds 6 and the result is 7.
  const qsizetype afterPrompt = promptText.indexOf(u'>') + 1;
  qsizetype start = typedText.isEmpty() ? -1 : promptText.indexOf(typedText, afterPrompt);
  if (start < 0)
    start = promptText.size();
  return int(start) + caretIndex;
}

int CharacterIndexAt(const QFont& font, const QString& text, int x) {
  if (x < 0)
    return -1;
  const QFontMetricsF metrics(font);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Whole prefixes are measured because kerning can make single widths add up differently. An x
    // exactly on a boundary belongs to the character that starts there.
    if (x < metrics.horizontalAdvance(text.left(i + 1)))
      return int(i);
  }
  return int(text.size());
}

int CharacterX(const QFont& font, const QString& text, int index) {
  if (index <= 0)
    return 0;
  // An index past the end gives the width of the whole text, since left() then returns all of it.
  return qRound(QFontMetricsF(font).horizontalAdvance(text.left(index)));
}
