// Tests of the program-wide text helpers: markers, tags, escapes and the quirks callers rely on,
// and of the shared text table that entity names are kept in.
#include "platform/Exceptions.h"
#include "util/InternTable.h"
#include "util/TextHelpers.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {
// One row of a table. The call is kept as a function and made only when the row is checked, and
// the name is printed on failure, since all rows fail at the same source line.
struct TextCase {
  const char* name;
  std::function<QString()> run;
  QString expected;
};

void CheckTextTable(const std::vector<TextCase>& cases) {
  // EXPECT_EQ does not stop the loop, so one wrong row does not hide those after it.
  for (const TextCase& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.name;
}

// Applies an in-place helper to a copy and returns the result.
QString EditedText(QString text, const std::function<void(QString&)>& edit) {
  // The text is a copy of the caller's, so a row can pass a literal to a helper that edits in
  // place.
  edit(text);
  return text;
}
}  // namespace

TEST(TextHelpersTest, TrimmingUsesTheCWhiteSpaceSetAndKeepsLength) {
  // U+00A0 is a space to Qt's own QString::trimmed, but not in the C set used here, so it has to
  // survive. The rows capture it by reference, which holds because they run before CheckTextTable
  // returns.
  const QString nbsp(QChar(0xA0));
  CheckTextTable({
      {"both ends", [] { return TrimString(QStringLiteral(" \t a b \r\n")); }, QStringLiteral("a b")},
      {"left only", [] { return TrimLeftCopy(QStringLiteral("  a ")); }, QStringLiteral("a ")},
      {"no-break space is not white space", [&] { return TrimString(nbsp + u'x' + nbsp); },
       nbsp + u'x' + nbsp},
      {"trim and lower", [] { return TrimLower(QStringLiteral(" AbC ")); }, QStringLiteral("abc")},
      // Case changes one character at a time: the sharp s stays one character.
      {"upper keeps length", [] { return UpperCopy(QStringLiteral("straße")); }, QStringLiteral("STRAßE")},
  });
  // TrimInPlace both changes its argument and returns the result, so the two are checked apart.
  QString text = QStringLiteral("  x ");
  EXPECT_EQ(TrimInPlace(text), QStringLiteral("x"));
  EXPECT_EQ(text, QStringLiteral("x"));
}

TEST(TextHelpersTest, SingleCharactersReadZeroOutsideTheText) {
  // QChar() is the character U+0000, the answer for an index before the start or past the end.
  // Index 3 is one past the last character of "abc".
  EXPECT_EQ(CharAt(QStringLiteral("abc"), 3), QChar());
  EXPECT_EQ(CharAt(QStringLiteral("abc"), -1), QChar());
  EXPECT_EQ(CharAt(QStringLiteral("abc"), 2), QChar(u'c'));
  EXPECT_EQ(FirstChar(QString()), QChar());
  EXPECT_EQ(LastChar(QStringLiteral("ab")), QChar(u'b'));
  EXPECT_EQ(FirstCharUpper(QStringLiteral("xy")), QChar(u'X'));
  // The given character is skipped whatever its case. A text made of nothing else gives back the
  // character as it was passed, 'Y' and not the 'y' of the text; an empty text gives the null
  // character.
  EXPECT_EQ(FirstCharOtherThan(QStringLiteral("yyNy"), u'Y'), QChar(u'N'));
  EXPECT_EQ(FirstCharOtherThan(QStringLiteral("yy"), u'Y'), QChar(u'Y'));
  EXPECT_EQ(FirstCharOtherThan(QString(), u'Y'), QChar());
}

TEST(TextHelpersTest, LastCharacterEdits) {
  QString text = QStringLiteral("ab");
  // 1 means the text was changed, -1 that there was no last character.
  EXPECT_EQ(ReplaceLastChar(text, u'x'), 1);
  EXPECT_EQ(text, QStringLiteral("ax"));
  // A null character removes the last one instead of storing U+0000, so "ax" becomes "a".
  EXPECT_EQ(ReplaceLastChar(text, QChar()), 1);
  EXPECT_EQ(text, QStringLiteral("a"));
  QString empty;
  EXPECT_EQ(ReplaceLastChar(empty, u'x'), -1);
  EXPECT_TRUE(empty.isEmpty());

  // Empty texts differ by helper: EnsureTrailingChar leaves them empty, while AppendCharUnlessLast
  // puts the character in. RemoveLastChars takes the full count or nothing, so 3 from "ab" leaves
  // "ab".
  CheckTextTable({
      {"trailing char ignores case",
       [] { return EditedText("pathX", [](QString& t) { RemoveTrailingChar(t, u'x'); }); }, "path"},
      {"ensure on empty adds nothing",
       [] { return EditedText("", [](QString& t) { EnsureTrailingChar(t, u'/'); }); }, ""},
      {"ensure adds once", [] { return EditedText("a/", [](QString& t) { EnsureTrailingChar(t, u'/'); }); },
       "a/"},
      {"append unless last fills an empty text",
       [] { return EditedText("", [](QString& t) { AppendCharUnlessLast(t, u';'); }); }, ";"},
      {"too few to remove", [] { return EditedText("ab", [](QString& t) { RemoveLastChars(t, 3); }); }, "ab"},
      {"remove last two", [] { return EditedText("abc", [](QString& t) { RemoveLastChars(t, 2); }); }, "a"},
      {"remove from empty", [] { return EditedText("", [](QString& t) { RemoveLastChar(t); }); }, ""},
  });
}

TEST(TextHelpersTest, SubstringsBetweenMarkers) {
  // The helpers differ on missing markers. TextBefore then gives the whole text and TextAfter
  // nothing, and both count a separator at position 0 as missing, which TextAfterChar accepts.
  // TextBetween without a closer runs to the end, while TagValue gives nothing. TextBetweenFrom
  // starts looking at the given index: from 3, "[a] [b]" skips the first group and gives "b", and
  // with no marker left it gives the rest. TextBetweenOuter pairs the first opener with the last
  // closer, so nested brackets stay in the result.
  CheckTextTable({
      {"separator at 0 counts as missing (before)", [] { return TextBefore("abc", "a"); }, "abc"},
      {"separator at 0 counts as missing (after)", [] { return TextAfter("abc", "a"); }, ""},
      {"before", [] { return TextBefore("key=val", "="); }, "key"},
      {"after", [] { return TextAfter("key=val", "="); }, "val"},
      {"from", [] { return TextFrom("key=val", "="); }, "=val"},
      {"after char accepts position 0", [] { return TextAfterChar("=val", "="); }, "val"},
      {"after char missing", [] { return TextAfterChar("val", "="); }, ""},
      {"mid past the end", [] { return SafeMid("abcdef", 4, 10); }, "ef"},
      {"mid at the end", [] { return SafeMid("abc", 3, 1); }, ""},
      {"mid negative count is the rest", [] { return SafeMid("abc", 1, -1); }, "bc"},
      {"mid zero count", [] { return SafeMid("abc", 0, 0); }, ""},
      {"mid negative start", [] { return SafeMid("abc", -2, 2); }, "ab"},
      {"between", [] { return TextBetween("f(x)", "(", ")"); }, "x"},
      {"between without closer runs to the end", [] { return TextBetween("f(x", "(", ")"); }, "x"},
      {"between with closer before opener", [] { return TextBetween(")a(b", "(", ")"); }, ""},
      {"between without opener", [] { return TextBetween("ab)", "(", ")"); }, ""},
      {"between from start", [] { return TextBetweenFrom("[a] [b]", 3, "[", "]"); }, "b"},
      {"between from, marker missing", [] { return TextBetweenFrom("[a] b", 3, "[", "]"); }, " b"},
      {"outer", [] { return TextBetweenOuter("x(a(b)c)y", 0, "(", ")"); }, "a(b)c"},
      {"tag", [] { return TagValue("x <Cmd:ZA> y", "<Cmd:", ">"); }, "ZA"},
      {"tag without closer", [] { return TagValue("x <Cmd:ZA y", "<Cmd:", ">"); }, ""},
      {"tag with a closer before it only", [] { return TagValue("> <HID:12", "<HID:", ">"); }, ""},
  });
}

TEST(TextHelpersTest, BraceAndAngleTags) {
  // Removing "{{b}}" from "a{{b}};;" leaves "a;;", and the doubled semicolon then shrinks to one.
  // A closer without an opener removes everything from the start through the closer, for both
  // kinds of tag. With the brace markers in the wrong order, or an angle opener that is never
  // closed, the text stays as it is.
  CheckTextTable({
      {"brace tag and doubled semicolon",
       [] { return EditedText("a{{b}};;", [](QString& t) { RemoveBraceTag(t); }); }, "a;"},
      {"no brace tag", [] { return EditedText("a}}{{b", [](QString& t) { RemoveBraceTag(t); }); }, "a}}{{b"},
      {"closer alone removes from the start",
       [] { return EditedText("ab}}c", [](QString& t) { RemoveBraceTag(t); }); }, "c"},
      {"angle tags", [] { return EditedText("a<b>c<d>e", [](QString& t) { StripAngleTags(t); }); }, "ace"},
      {"closer without opener", [] { return EditedText("ab>cd", [](QString& t) { StripAngleTags(t); }); },
       "cd"},
      {"opener without closer", [] { return EditedText("a<b", [](QString& t) { StripAngleTags(t); }); },
       "a<b"},
  });
  // TakeBraceTag returns what stood between the braces and cuts the tag, braces included, out of
  // the text; the blank after the tag stays. Without a tag it returns an empty text and changes
  // nothing.
  QString text = QStringLiteral("Cmd{{id}} rest");
  EXPECT_EQ(TakeBraceTag(text), QStringLiteral("id"));
  EXPECT_EQ(text, QStringLiteral("Cmd rest"));
  QString none = QStringLiteral("plain");
  EXPECT_EQ(TakeBraceTag(none), QString());
  EXPECT_EQ(none, QStringLiteral("plain"));
}

TEST(TextHelpersTest, SearchingAndCounting) {
  EXPECT_EQ(FindNoCase(QStringLiteral("Hello World"), QStringLiteral("WORLD")), 6);
  EXPECT_EQ(FindNoCase(QStringLiteral("abc"), QStringLiteral("x")), -1);
  // An empty search text counts as not contained, unlike QString::contains, which answers true for
  // it.
  EXPECT_FALSE(ContainsNoCase(QStringLiteral("abc"), QString()));
  EXPECT_TRUE(ContainsNoCase(QStringLiteral("ABC"), QStringLiteral("bc")));
  EXPECT_TRUE(EqualsNoCase(QStringLiteral("Layer"), QStringLiteral("LAYER")));
  EXPECT_TRUE(IsTextGreater(QStringLiteral("b"), QStringLiteral("a")));
  // The order goes by character code and so by case: 'B' (0x42) is below 'a' (0x61), although b
  // follows a in the alphabet.
  EXPECT_FALSE(IsTextGreater(QStringLiteral("B"), QStringLiteral("a")));
  // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, where overlapping matches would make
  // three. An empty search text counts 0.
  EXPECT_EQ(CountSubstring(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
  EXPECT_EQ(CountSubstring(QStringLiteral("aaaa"), QString()), 0);
  EXPECT_EQ(CountChar(QStringLiteral("a,b,,c"), u','), 3);
  EXPECT_TRUE(HasNoLowerCase(QStringLiteral("AB 12")));
  EXPECT_FALSE(HasNoLowerCase(QStringLiteral("ABc")));
  EXPECT_TRUE(ContainsDigit(QStringLiteral("ab3")));
  EXPECT_FALSE(ContainsDigit(QStringLiteral("abc")));
  // The address may stand anywhere in the text and in either case.
  EXPECT_TRUE(IsWebAddress(QStringLiteral("see HTTP://x")));
}

TEST(TextHelpersTest, HasNoLettersBeepsOnlyForALetter) {
  int beeps = 0;
  // The handler refers to the local counter, so the previous one has to be put back before the
  // test ends.
  const ErrorBeepFn previous = SetErrorBeepHandler([&] { ++beeps; });
  EXPECT_TRUE(HasNoLetters(QStringLiteral("12.5")));
  // An empty text also answers false, but without a beep: false alone does not tell that a letter
  // was found.
  EXPECT_FALSE(HasNoLetters(QString()));
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(HasNoLetters(QStringLiteral("12a")));
  EXPECT_EQ(beeps, 1);
  SetErrorBeepHandler(previous);
}

TEST(TextHelpersTest, QuotesBracketsAndMarks) {
  // Leading blanks are skipped and the opening quote decides: a lone quote counts as quoted, a
  // closing quote by itself does not.
  EXPECT_TRUE(IsQuoted(QStringLiteral("  'abc' ")));
  EXPECT_TRUE(IsQuoted(QStringLiteral("'")));
  EXPECT_FALSE(IsQuoted(QStringLiteral("abc'")));
  QString bracketed = QStringLiteral("[x]");
  EXPECT_TRUE(StripBrackets(bracketed));
  EXPECT_EQ(bracketed, QStringLiteral("x"));
  QString open = QStringLiteral("[x");
  EXPECT_FALSE(StripBrackets(open));

  QStringList groups;
  // Groups are appended with their brackets to whatever the list already holds, hence the clear
  // before the next call.
  CollectBracketGroups(QStringLiteral("a(b)c(d)"), u'(', u')', groups);
  EXPECT_EQ(groups, QStringList({"(b)", "(d)"}));
  groups.clear();
  // A closer outside a group appends the previous group again.
  CollectBracketGroups(QStringLiteral("(b)x)"), u'(', u')', groups);
  // The x between the two closers is left out: the second entry is "(b)" with one more closer.
  EXPECT_EQ(groups, QStringList({"(b)", "(b))"}));

  // StripQuotes wants the quote as the very first character: a leading blank keeps it from acting,
  // while a trailing blank goes with the quotes. CapitaliseWords splits at the given separator
  // only, so "my dir" becomes "My dir", and it lowers the rest of a word, "AB" to "Ab".
  // EscapeAmpersands keeps a pair and doubles a single one: in "a&&&b" the first two are a pair
  // and the third is doubled, which makes four.
  CheckTextTable({
      {"strip quotes", [] { return EditedText(" 'a b'", [](QString& t) { StripQuotes(t); }); }, " 'a b'"},
      {"strip quotes from the start", [] { return EditedText("'a b' ", [](QString& t) { StripQuotes(t); }); },
       "a b"},
      {"keep digits", [] { return KeepDigits("P-12.3a"); }, "123"},
      {"digits and marks",
       [] {
         // The digits go, and with them the degree sign, the point, the minus and the star; only
         // the letters are left.
         return EditedText(QStringLiteral("N45\u00B030.5-W*x"), [](QString& t) { RemoveDigitsAndMarks(t); });
       },
       "NWx"},
      {"capitalise path words",
       [] { return EditedText("d:\\my dir\\file", [](QString& t) { CapitaliseWords(t, u'\\'); }); },
       "D:\\My dir\\File"},
      {"capitalise starting at a separator",
       [] { return EditedText("/AB/cd", [](QString& t) { CapitaliseWords(t, u'/'); }); }, "/Ab/Cd"},
      {"escape ampersands", [] { return EditedText("x&y&&z", [](QString& t) { EscapeAmpersands(t); }); },
       "x&&y&&z"},
      {"triple ampersand", [] { return EditedText("a&&&b", [](QString& t) { EscapeAmpersands(t); }); },
       "a&&&&b"},
      {"blanks", [] { return BlanksToUnderscores("a b c"); }, "a_b_c"},
  });
}

TEST(TextHelpersTest, IllegalFileCharsAreReplacedAndReported) {
  QStringList prompts;
  const PromptLineFn previous = SetPromptLineHandler([&](const QString& t) { prompts << t; });
  // Nine illegal characters become nine underscores, so the length of the name stays.
  EXPECT_EQ(ReplaceIllegalFileChars(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")),
            QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
  // One message covers the whole call, however many characters were replaced; a name with nothing
  // to replace gives no message.
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_EQ(prompts[0], QStringLiteral("[Illegal characters were stripped from the string and "
                                       "replaced with underline charactor]"));
  EXPECT_EQ(ReplaceIllegalFileChars(QStringLiteral("plain name.txt")), QStringLiteral("plain name.txt"));
  EXPECT_EQ(prompts.size(), 1);
  // The handler appends to the local list, so it must not stay installed after the test.
  SetPromptLineHandler(previous);
}

TEST(TextHelpersTest, MacroTokenEscapes) {
  // A slash escapes the separator after it, so in "a/,b,c" the comma at 2 is passed over and the
  // one at 4 is found. The two failures differ: if only escaped separators are there the answer is
  // the length, 4 for "a/,b", and with no separator at all it is -1.
  EXPECT_EQ(FindUnescapedSeparator(QStringLiteral("a/,b,c"), u','), 4);
  EXPECT_EQ(FindUnescapedSeparator(QStringLiteral("a/,b"), u','), 4);
  EXPECT_EQ(FindUnescapedSeparator(QStringLiteral("ab"), u','), -1);
  EXPECT_EQ(FindUnescapedSeparator(QStringLiteral("ab,c"), u','), 2);

  // With an escaped separator in it the caller's own text is cut to the token as well; a text
  // without escapes keeps its full length. A caller that goes on with the rest has to keep a copy.
  QString escaped = QStringLiteral("a/,b,c");
  EXPECT_EQ(TakeUntilSeparator(escaped, u','), QStringLiteral("a/,b"));
  EXPECT_EQ(escaped, QStringLiteral("a/,b"));
  QString plain = QStringLiteral("ab,c");
  EXPECT_EQ(TakeUntilSeparator(plain, u','), QStringLiteral("ab"));
  EXPECT_EQ(plain, QStringLiteral("ab,c"));
  // With no separator after the escaped one the token is the whole text, and the slash at its end
  // stays.
  QString trailingSlash = QStringLiteral("a/,b/");
  EXPECT_EQ(TakeUntilSeparator(trailingSlash, u','), QStringLiteral("a/,b/"));

  // A slash goes only when an escapable character follows: "/," becomes "," while "/x" stays.
  QString text = QStringLiteral("a/,b/x");
  EXPECT_TRUE(RemoveSeparatorEscapes(text, true));
  EXPECT_EQ(text, QStringLiteral("a,b/x"));
  // Each of ; # ! blank ' " and . loses the slash before it; the last slash has nothing after it
  // and stays. The answer tells whether a slash was removed.
  QString all = QStringLiteral("/;/#/!/ /'/\"/./");
  EXPECT_TRUE(RemoveSeparatorEscapes(all, true));
  EXPECT_EQ(all, QStringLiteral(";#! '\"./"));
  // The flag switches the whole step off: the text keeps its escapes and the answer is false.
  QString off = QStringLiteral("a/,b");
  EXPECT_FALSE(RemoveSeparatorEscapes(off, false));
  EXPECT_EQ(off, QStringLiteral("a/,b"));
  QString none = QStringLiteral("a/b");
  EXPECT_FALSE(RemoveSeparatorEscapes(none, true));
}

TEST(TextHelpersTest, ResourceStringsComeFromTheInstalledLoader) {
  // Holds only while no loader is installed, which is why the test puts the previous loader back
  // at its end.
  EXPECT_EQ(LoadResourceString(7), QString());
  const ResourceStringFn previous =
      SetResourceStringLoader([](int id) { return id == 7 ? QStringLiteral("Seven") : QString(); });
  EXPECT_EQ(LoadResourceString(7), QStringLiteral("Seven"));
  EXPECT_EQ(LoadResourceString(8), QString());
  SetResourceStringLoader(previous);
}

// ---- the shared text table
TEST(InternTableTest, EqualTextsShareOneEntry) {
  InternTable table;
  // A new table already counts one entry: number 0, the null text.
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.Intern(QString()), 0u);
  EXPECT_TRUE(table.Text(0).isNull());
  // An empty text stays apart from the null one: readers of names tell them apart.
  QString empty = QStringLiteral("x");
  // Cutting a text to length 0 leaves it empty but not null. The assertion below makes sure of
  // that, since the checks after it mean nothing for a null text.
  empty.resize(0);
  ASSERT_FALSE(empty.isNull());
  const std::uint32_t emptyId = table.Intern(empty);
  EXPECT_NE(emptyId, 0u);
  EXPECT_EQ(table.Intern(empty), emptyId);
  EXPECT_FALSE(table.Text(emptyId).isNull());
  EXPECT_TRUE(table.Text(emptyId).isEmpty());

  const std::uint32_t a = table.Intern(QStringLiteral("Layer 1"));
  const std::uint32_t b = table.Intern(QStringLiteral("Layer 2"));
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  // A text built apart (another buffer) finds the same entry.
  QString built = QStringLiteral("Layer ");
  built += QLatin1Char('1');
  EXPECT_EQ(table.Intern(built), a);
  // Case makes a different text: "layer 1" gets a number of its own, and the same one each time.
  EXPECT_EQ(table.Intern(QStringLiteral("layer 1")), table.Intern(QStringLiteral("layer 1")));
  EXPECT_NE(table.Intern(QStringLiteral("layer 1")), a);
  EXPECT_EQ(table.Text(a), QStringLiteral("Layer 1"));
  EXPECT_EQ(table.Text(b), QStringLiteral("Layer 2"));
  // The null text, the empty text, "Layer 1", "Layer 2" and "layer 1"; the repeated calls added
  // none.
  EXPECT_EQ(table.Count(), 5u);
}

TEST(InternTableTest, TablesAtOneAddressDoNotShareRecentTexts) {
  // A table built where a dead one lay must not answer the dead one's numbers.
  std::uint32_t first = 0;
  {
    // Here "b" gets number 2, after "a". In the next table it is the first text and has to get 1;
    // recent texts remembered by the table's address alone could still answer 2.
    InternTable table;
    table.Intern(QStringLiteral("a"));
    first = table.Intern(QStringLiteral("b"));
  }
  InternTable table;
  const std::uint32_t again = table.Intern(QStringLiteral("b"));
  EXPECT_EQ(table.Text(again), QStringLiteral("b"));
  EXPECT_EQ(again, 1u);
  EXPECT_EQ(first, 2u);
}

TEST(InternTableTest, ManyTextsAndThreadsKeepEveryTextAtItsNumber) {
  InternTable table;
  constexpr int kTexts = 3000;  // several chunks
  // The lists get their full size before a thread starts, and each thread writes only its own, so
  // they need no lock.
  std::vector<std::vector<std::uint32_t>> ids(4, std::vector<std::uint32_t>(kTexts));
  std::vector<std::thread> threads;
  // Even threads go up through the texts and odd ones down, so threads meet the same text both as
  // a new one and as one already there.
  for (size_t t = 0; t < ids.size(); ++t) {
    threads.emplace_back([&table, &ids, t] {
      for (int i = 0; i < kTexts; ++i)
        ids[t][size_t(i)] = table.Intern(QString::number(t % 2 ? kTexts - 1 - i : i));
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // The null entry and each text once, although four threads interned every one of them.
  EXPECT_EQ(table.Count(), std::uint32_t(kTexts + 1));
  for (int i = 0; i < kTexts; ++i) {
    // Thread 1 ran backwards, so the text of i came at step kTexts - 1 - i: text 0 at step 2999.
    const int mirrored = kTexts - 1 - i;
    EXPECT_EQ(table.Text(ids[0][size_t(i)]), QString::number(i));
    EXPECT_EQ(ids[1][size_t(mirrored)], ids[0][size_t(i)]);
    EXPECT_EQ(ids[2][size_t(i)], ids[0][size_t(i)]);
  }
}

// A text goes with its last reference and its room is taken again, lowest
// first; a full table refuses a new text, and takes one again once a text
// has gone.
TEST(InternTableTest, ATextGoesWithItsLastReferenceAndAFullTableTakesTextsAgain) {
  constexpr std::uint32_t kTexts = 2500;  // three chunks
  // The limit does not count the null entry: 2500 texts fit and Count then says 2501.
  InternTable table(kTexts);
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < kTexts; ++i)
    ids.push_back(table.Intern(QStringLiteral("name %1").arg(i)));
  EXPECT_EQ(table.Count(), kTexts + 1);
  EXPECT_THROW(table.Intern(QStringLiteral("one too many")), CArchiveException);
  // A text held twice stays until both are given back.
  EXPECT_EQ(table.Intern(QStringLiteral("name 7")), ids[7]);
  table.Release(ids[7]);
  EXPECT_EQ(table.Text(ids[7]), QStringLiteral("name 7"));
  table.Release(ids[7]);
  EXPECT_EQ(table.Count(), kTexts);
  // The only free number is the one just given back, so the new text gets it.
  const std::uint32_t taken = table.Intern(QStringLiteral("one too many"));
  EXPECT_EQ(taken, ids[7]);
  EXPECT_EQ(table.Text(taken), QStringLiteral("one too many"));
  table.Release(taken);
  // Number ids[7] was already released through taken; a second release would give back a reference
  // nobody holds.
  for (std::uint32_t i = 0; i < kTexts; ++i) {
    if (i != 7)
      table.Release(ids[i]);
  }
  EXPECT_EQ(table.Count(), 1u);
  // Chunks given back and made again: the texts take the lowest numbers.
  const std::uint32_t first = table.Intern(QStringLiteral("first"));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(table.Intern(QStringLiteral("name 1")), 2u);
  EXPECT_EQ(table.Text(first), QStringLiteral("first"));
  EXPECT_EQ(table.Count(), 3u);
}

// Handles of the shared table on several threads, of names they share and
// names of their own, made, copied, moved and dropped: every text reads back
// as it was, and once the handles and the threads are gone the table holds
// what it held before.
TEST(InternTableTest, SharedNamesGoWithTheirLastHandleAcrossThreads) {
  // The recent texts a thread keeps at hand hold references too. They are dropped first, so the
  // count taken next does not include texts that could go during the test.
  InternTable::ForgetThreadRecentTexts();
  const std::uint32_t before = InternTable::Shared().Count();
  {
    std::vector<std::thread> threads;
    // One counter per thread, added up without a lock and checked after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([t, &wrong] {
        std::vector<InternedString> kept;
        for (int i = 0; i < 5000; ++i) {
          // Four threads share only seven of these texts, so their handles keep meeting on the
          // same entries, while the other text belongs to one thread and one step.
          const QString shared = QStringLiteral("InternTableTest shared %1").arg(i % 7);
          const QString own = QStringLiteral("InternTableTest %1 own %2").arg(t).arg(i);
          InternedString a(shared);
          InternedString b;
          b = own;
          InternedString c = a;
          // The move hands over the reference and leaves b empty, which the third term of the sum
          // below checks.
          InternedString d = std::move(b);
          wrong[size_t(t)] += int(c.Text() != shared) + int(d.Text() != own) + int(!b.IsEmpty());
          // Handles of the steps 0, 3, 6 and so on outlive the loop, so kept[i] holds the text
          // made at step 3 * i, as the check after the loop expects.
          if (i % 3 == 0)
            kept.push_back(std::move(d));
          // Both handles already hold the same text; the assignment must not drop the entry or
          // lose count of its references.
          a = c;
          a = QString();
          wrong[size_t(t)] += int(!a.IsEmpty());
        }
        for (size_t i = 0; i < kept.size(); ++i)
          wrong[size_t(t)] += int(kept[i].Text() != QStringLiteral("InternTableTest %1 own %2").arg(t).arg(3 * i));
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
  }
  EXPECT_EQ(InternTable::Shared().Count(), before);
  // On this thread too, once what it keeps at hand is given back.
  {
    const InternedString a(QStringLiteral("InternTableTest here"));
    const InternedString b(QStringLiteral("InternTableTest here"));
    EXPECT_EQ(a.Id(), b.Id());
    // Two handles of one text add a single entry.
    EXPECT_EQ(InternTable::Shared().Count(), before + 1);
  }
  // The handles are gone, but this thread's recent texts still hold a reference to the name; the
  // count falls back only after this call.
  InternTable::ForgetThreadRecentTexts();
  EXPECT_EQ(InternTable::Shared().Count(), before);
}

TEST(InternTableTest, HandlesCompareByTextAndReadItBack) {
  InternedString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.Text().isEmpty());
  InternedString a(QStringLiteral("Dashed"));
  InternedString b;
  // Built from two pieces in another buffer, so equal numbers show that the text is compared and
  // not its address.
  b = QString::fromLatin1("Dash") + QLatin1String("ed");
  EXPECT_EQ(a.Id(), b.Id());
  EXPECT_EQ(b.Text(), QStringLiteral("Dashed"));
  EXPECT_FALSE(b.IsEmpty());
  b = QStringLiteral("Dotted");
  EXPECT_NE(a.Id(), b.Id());
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(b.Text().isNull());
  // IsEmpty answers true for a null and for an empty text alike; only Text() tells the two apart.
  QString blank = QStringLiteral("x");
  blank.resize(0);
  b = blank;
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_FALSE(b.Text().isNull());
  // A handle is no larger than its 32-bit number; a further member would stop the build here.
  static_assert(sizeof(InternedString) == 4);
}
