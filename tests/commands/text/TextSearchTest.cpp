// The text search and replace engine: a table of patterns over texts with the
// expected find and replacement.
#include "commands/text/TextSearch.h"

#include <gtest/gtest.h>

namespace text_search_test {

// One row of the table, checked by both Find and Replace. The two can disagree: in "ab cd" the
// pattern "ab*cd" is found across the blank, yet Replace changes nothing and counts 0.
struct SearchCase {
  const char* name;
  const char* text;
  // In a wildcard pattern "?" stands for exactly one character, so "ab?" does not fit "ab". A
  // failed start must not skip ahead: in "aabc" the match begins at the second "a" and gives "aX".
  const char* pattern;
  // "^13" as a whole means the one character with that code, a carriage return, while "^x" is
  // inserted as it stands.
  const char* replacement;
  // A pattern without "?" or "*" gives the plain result even when this is set, as the row with
  // "one two one" shows.
  bool wildcards;
  bool matchCase;
  // Letters and digits next to the match make it part of a longer word, so "ab" is not found in
  // "ab2". A comma, a full stop, a blank or a carriage return ends a word. With this set, "ab ab"
  // has just its first match replaced.
  bool wholeWord;
  bool found;
  const char* replaced;
  // The number of replacements made. Inserted text is not searched again: replacing "a" by "aa" in
  // "aa" gives "aaaa" with a count of 2. With "*" the whole matching word is replaced and counts
  // once, so "hello" with "*lo" becomes "W".
  int count;
};

// clang-format off
const SearchCase kCases[] = {
  // name                        text              pattern    repl  wild   case   word   found  replaced         count
  {"PlainIgnoresCase",           "Hello World",    "world",   "Z",  false, false, false, true,  "Hello Z",       1},
  {"PlainEveryOccurrence",       "ab Ab aB",       "ab",      "z",  false, false, false, true,  "z z z",         3},
  {"MatchCaseHoldsForReplace",   "ab Ab",          "AB",      "z",  false, true,  false, false, "ab Ab",         0},
  {"MatchCaseReplacesExactOnly", "ab Ab AB",       "AB",      "z",  false, true,  false, true,  "ab Ab z",       1},
  {"ReplacementHoldsPattern",    "aa",             "a",       "aa", false, false, false, true,  "aaaa",          2},
  {"CaretCodeIsOneCharacter",    "bab",            "a",       "^13",false, false, false, true,  "b\rb",          1},
  {"CaretWithTextIsLiteral",     "bab",            "a",       "^x", false, false, false, true,  "b^xb",          1},
  {"WholeWordSkipsPartOfWord",   "xab ab",         "ab",      "Z",  false, false, true,  true,  "xab Z",         1},
  {"WholeWordNotInsideWord",     "xab,",           "ab",      "Z",  false, false, true,  false, "xab,",          0},
  {"PartOfWordWithoutSwitch",    "xab,",           "ab",      "Z",  false, false, false, true,  "xZ,",           1},
  {"WholeWordFirstOnly",         "ab ab",          "ab",      "Z",  false, false, true,  true,  "Z ab",          1},
  {"WholeWordPunctuationEnds",   "ab,cd",          "ab",      "Z",  false, false, true,  true,  "Z,cd",          1},
  {"WholeWordLastWord",          "cd.ab",          "ab",      "Z",  false, false, true,  true,  "cd.Z",          1},
  {"WholeWordAfterLineBreak",    "x\rab",          "ab",      "Z",  false, false, true,  true,  "x\rZ",          1},
  {"WholeWordDigitsJoinWords",   "ab2 x",          "ab",      "Z",  false, false, true,  false, "ab2 x",         0},
  {"QuestionOverlapping",        "aabc",           "ab?",     "X",  true,  false, false, true,  "aX",            1},
  {"QuestionOneCharacter",       "abc",            "a?c",     "X",  true,  false, false, true,  "X",             1},
  {"QuestionHonoursCase",        "abc",            "A?C",     "X",  true,  true,  false, false, "abc",           0},
  {"QuestionNeedsWholeLength",   "ab",             "ab?",     "X",  true,  false, false, false, "ab",            0},
  {"QuestionReplaceEnds",        "ab",             "?",       "xx", true,  false, false, true,  "xxxx",          2},
  {"PlainWithWildcardsOn",       "one two one",    "one",     "1",  true,  false, false, true,  "1 two 1",       2},
  {"StarRightPartMustFollow",    "xxcd ab",        "ab*cd",   "W",  true,  false, false, false, "xxcd ab",       0},
  {"StarInsideTwoWords",         "ab cd",          "ab*cd",   "W",  true,  false, false, true,  "ab cd",         0},
  {"StarFindsLaterOccurrence",   "cd ab cd",       "ab*cd",   "W",  true,  false, false, true,  "cd ab cd",      0},
  {"StarPartsMustNotOverlap",    "abcd",           "abc*bcd", "W",  true,  false, false, false, "abcd",          0},
  {"StarPartsApart",             "abcbcd",         "abc*bcd", "W",  true,  false, false, true,  "W",             1},
  {"StarLeading",                "hello",          "*lo",     "W",  true,  false, false, true,  "W",             1},
  {"StarTrailing",               "hello",          "he*",     "W",  true,  false, false, true,  "W",             1},
  {"StarReplacesMatchingWords",  "xabycd cdab zz", "ab*cd",   "W",  true,  false, false, true,  "W cdab zz",     1},
  {"StarKeepsBlanks",            "a1  b a2",       "a*",      "W",  true,  false, false, true,  "W  b W",        2},
  {"StarHonoursCase",            "Hello",          "he*",     "W",  true,  true,  false, false, "Hello",         0},
  {"StarWithQuestion",           "bat cat dog",    "?a*",     "W",  true,  false, false, true,  "W W dog",       2},
};
// clang-format on

class TextSearchTable : public testing::TestWithParam<SearchCase> {};

// Runs once for each row of kCases, with a new engine each time so that the switches of one row
// cannot reach the next.
TEST_P(TextSearchTable, FindsAndReplaces) {
  const SearchCase& c = GetParam();
  TextSearchEngine engine;
  engine.m_matchCase = c.matchCase;
  engine.m_wholeWord = c.wholeWord;
  const QString text = QString::fromLatin1(c.text);
  EXPECT_EQ(engine.Find(text, QString::fromLatin1(c.pattern), c.wildcards), c.found);
  // Replace changes the string it is given, so it works on a copy and the comparison covers the
  // whole resulting text, also where nothing may change.
  QString changed = text;
  const TextReplaceResult result = engine.Replace(changed, QString::fromLatin1(c.pattern),
                                                  QString::fromLatin1(c.replacement), c.wildcards);
  EXPECT_EQ(changed, QString::fromLatin1(c.replaced));
  EXPECT_EQ(result.count, c.count);
  // The rows are far too short to reach the limit, so the flag must stay clear even where the
  // count is 0.
  EXPECT_FALSE(result.stoppedAtLimit);
}

INSTANTIATE_TEST_SUITE_P(Patterns, TextSearchTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SearchCase>& info) {
                           // The row's name becomes part of the test's name. GoogleTest accepts
                           // only letters, digits and underscores there and needs each name to be
                           // unique, which new rows have to respect.
                           return std::string(info.param.name);
                         });

// Tests both sides of the limit, with and without wildcards, since the two settings must stop in
// the same way.
TEST(TextSearchEngineTest, ReplaceReportsStoppingAtItsLimit) {
  TextSearchEngine engine;
  const int limit = TextSearchEngine::kReplaceLimit;
  for (const bool wildcards : {false, true}) {
    // Exactly as many matches as the limit allows. All are replaced and nothing is left over, so
    // reaching the limit is not yet reported as stopping at it.
    QString exact(limit, QLatin1Char('a'));
    TextReplaceResult result = engine.Replace(exact, QStringLiteral("a"), QStringLiteral("b"), wildcards);
    EXPECT_EQ(result.count, limit);
    EXPECT_FALSE(result.stoppedAtLimit);
    EXPECT_EQ(exact, QString(limit, QLatin1Char('b')));

    // Five matches too many. The count stays at the limit and the flag is now set.
    QString more(limit + 5, QLatin1Char('a'));
    result = engine.Replace(more, QStringLiteral("a"), QStringLiteral("b"), wildcards);
    EXPECT_EQ(result.count, limit);
    EXPECT_TRUE(result.stoppedAtLimit);
    // Replacement runs from the left, and what was done before stopping is kept: the first part is
    // changed and the last five letters are still "a".
    EXPECT_EQ(more, QString(limit, QLatin1Char('b')) + QString(5, QLatin1Char('a')));
  }
}

}  // namespace text_search_test
