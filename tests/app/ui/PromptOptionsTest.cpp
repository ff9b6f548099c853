// Prompt-line markup as the mouse sees it: option items and their words,
// hidden text, status words and the caret's character position.
#include "app/ui/PromptOptions.h"

#include "util/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// Checks the free functions that turn prompt markup into what a mouse click or the caret needs.
// ParsePromptOptions gives key codes and character ranges, and PromptOptionAtIndex and
// PromptWordAtIndex look up what lies under a position. ResolvePromptWord then maps a status word
// to a command id or code. Positions count characters of the shown text, after brackets and hidden
// parts are gone. The functions are called with literal strings, so no test depends on another.
TEST(PromptOptions, ParsesItemsWithTheirShownWords) {
  const PromptOptions options = ParsePromptOptions(QStringLiteral("[Y]es../  [N]o../  [S]ave"));
  // Shown: "Yes../  No../  Save".
  EXPECT_EQ(options.firstItem, 0);
  ASSERT_EQ(options.keyCodes, (QList<int>{'Y', 'N', 'S'}));
  // Each range packs the last shown position in the high 16 bits and the first in the low 16, both
  // inclusive. "Yes../" fills 0 to 5, two blanks follow, "No../" fills 8 to 12 and "Save" 15 to
  // 18.
  EXPECT_EQ(options.ranges, (QList<quint32>{5u << 16 | 0u, 12u << 16 | 8u, 18u << 16 | 15u}));

  EXPECT_EQ(ParsePromptOptions(QStringLiteral("Pick a point")).firstItem, -1);
  EXPECT_TRUE(ParsePromptOptions(QStringLiteral("[")).keyCodes.isEmpty());  // shorter than two
  const PromptOptions empty = ParsePromptOptions(QStringLiteral("Go [] [E]nd"));
  // The empty pair sets firstItem to 3 but yields no key code, so the only entry is the E.
  EXPECT_EQ(empty.firstItem, 3);
  ASSERT_EQ(empty.keyCodes, QList<int>{'E'});
  EXPECT_EQ(empty.ranges, QList<quint32>{6u << 16 | 4u});  // "Go  End": the empty pair takes no room
}

// Named tokens match in upper or lower case. A token outside the list falls back to its first
// character, as "Undo" and "R2005" do, and an empty one gives 0.
TEST(PromptOptions, KeyCodesOfNamedTokens) {
  const struct {
    const char* token;
    int code;
  } cases[] = {{"RET", 13},    {"ret", 13}, {"ESC", 27},   {"TAB", 9},     {"shift+tab", 38},
               {"PU", 254},    {"R9", 209}, {"R14", 214},  {"R2000", 200}, {"R2004", 224},
               {"r2013", 233}, {"N", 'N'},  {"Undo", 'U'}, {"", 0},        {"R2005", 'R'}};
  for (const auto& c : cases)
    EXPECT_EQ(PromptOptionKeyCode(QLatin1String(c.token)), c.code) << c.token;
}

// The number counts options from 1, with 0 for none. "Pen [PU]  [RET]" is shown as "Pen PU  RET",
// so position 5 lies in PU and 9 in RET, the second option.
TEST(PromptOptions, OptionUnderACharacterPosition) {
  const struct {
    const char* text;
    int index;
    int code;
    int number;
  } cases[] = {
      {"[Y]es../  [N]o../  [S]ave", 0, 'Y', 1},
      {"[Y]es../  [N]o../  [S]ave", 5, 'Y', 1},
      {"[Y]es../  [N]o../  [S]ave", 6, kNoPromptOption, 0},  // the blank between two options
      {"[Y]es../  [N]o../  [S]ave", 9, 'N', 2},
      {"[Y]es../  [N]o../  [S]ave", 18, 'S', 3},
      {"[Y]es../  [N]o../  [S]ave", 19, kNoPromptOption, 0},  // past the end
      {"[Y]es../  [N]o../  [S]ave", -1, kNoPromptOption, 0},
      {"Pen [PU]  [RET]", 5, kPenUpOption, 1},
      {"Pen [PU]  [RET]", 9, 13, 2},
      {"Next^ [H]idden^ [A]ll", 5, 'A', 1},  // hidden parts are gone before the count
      {"E[x]it", 2, 'x', 1},                 // the word around a bracket inside it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " @" << c.index);
    // Starts at a value no row expects, so the rows with 0 prove that the number is written even
    // when no option is hit.
    int number = -1;
    EXPECT_EQ(PromptOptionAtIndex(QLatin1String(c.text), c.index, &number), c.code);
    EXPECT_EQ(number, c.number);
  }
}

TEST(PromptOptions, HiddenTextAndWordModePrompts) {
  // Carets work in pairs and the text between them goes with them: b and d vanish here. A lone
  // caret, as in the next line, hides nothing.
  EXPECT_EQ(RemoveHiddenText(QStringLiteral("a^b^c^d^e")), QStringLiteral("ace"));
  EXPECT_EQ(RemoveHiddenText(QStringLiteral("a^b")), QStringLiteral("a^b"));
  // Word mode needs the "<*" mark twice at the start, and two underscores right after it switch
  // the mode off again.
  EXPECT_TRUE(IsWordModePrompt(QStringLiteral("<*<*Env: 1")));
  EXPECT_FALSE(IsWordModePrompt(QStringLiteral("<*<*__Env: 1")));
  EXPECT_FALSE(IsWordModePrompt(QStringLiteral("<*Env")));
  EXPECT_EQ(WordModeShownText(QStringLiteral("<*<*[Env]: 1  <*Zoom")), QStringLiteral("Env: 1  Zoom"));
}

// Two blanks separate the entries, so a single one stays inside "a b". A value belongs to its
// word: position 14, beside the 2, still gives "Zoom". The text has 34 characters, so 34 is just
// past the end.
TEST(PromptOptions, WordUnderACharacterPosition) {
  const QString shown = QStringLiteral("Env: 3  Zoom = 2  PTM(1)  Log  a b");
  const struct {
    int index;
    const char* word;
  } cases[] = {{0, "Env"},  {5, "Env"},  {8, "Zoom"}, {14, "Zoom"}, {18, "PTM"},
               {26, "Log"}, {31, "a b"}, {34, ""},    {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(PromptWordAtIndex(shown, c.index), QLatin1String(c.word)) << c.index;
}

// A word maps either to a code with id 0 or, in the preview rows, to an id with an empty code.
// Unknown words such as "env" come back unchanged as the code.
TEST(PromptOptions, StatusWordsToCommands) {
  const struct {
    const char* word;
    bool preview;
    quint32 id;
    const char* code;
  } cases[] = {
      {"Env", false, 0, "RN"},
      {"Zoom", false, 0, "ZM"},
      {"PTM", false, 0, "/PTM"},
      {"ESC", false, 0, "ESCAPE"},
      {"SF", false, 0, "/SFO"},
      {"Grave", false, 0, "/GRAVEDLG"},
      {"Log", false, 0, "/LOG"},
      {"MaxLayers", false, 0, "/MAXLAYERS"},
      {"<Edit", false, 0, "/EDITSTATUSPROMPT"},
      {"env", false, 0, "env"},  // case-sensitive
      {"Distance", true, CommandIds::kDotSFD, ""},
      {"Alt+Wheel", true, CommandIds::kDotSFA, ""},
      {"Angle", false, 0, "Angle"},
  };
  for (const auto& c : cases) {
    const PromptWordCommand command = ResolvePromptWord(QLatin1String(c.word), c.preview);
    EXPECT_EQ(command.id, c.id) << c.word;
    EXPECT_EQ(command.code, QLatin1String(c.code)) << c.word;
  }
}

TEST(PromptOptions, CaretCharacterFollowsTheTypedText) {
  const QString prompt = QStringLiteral("Length> 12.5");
  // The typed text begins at 8, after "Length> ", so caret 2 lands on 10. With nothing typed, or
  // text not found in the prompt, the caret goes to the end.
  EXPECT_EQ(PromptCaretCharacter(prompt, 0, QStringLiteral("12.5")), 8);
  EXPECT_EQ(PromptCaretCharacter(prompt, 2, QStringLiteral("12.5")), 10);
  EXPECT_EQ(PromptCaretCharacter(prompt, 0, QString()), prompt.size());
  EXPECT_EQ(PromptCaretCharacter(prompt, 0, QStringLiteral("99")), prompt.size());
  // The search starts after the first '>', not at a match inside the prompt.
  EXPECT_EQ(PromptCaretCharacter(QStringLiteral("L> L"), 1, QStringLiteral("L")), 4);
}

}  // namespace
