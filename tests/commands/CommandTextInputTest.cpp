// The frame of a command's text handler and the processor's road to it:
// Enter and Escape classification, option letters that back out one level at
// a time, value picks by letter, the input step and the end after a value.
#include "commands/CCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandChars.h"
#include "commands/CommandHost.h"
#include "commands/CMacroProcessor.h"
#include "support/ProgramHarness.h"
#include "util/UtilServices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

const QString kEscapeText = QString(QChar(27));
const QString kEnterText = QStringLiteral("\r");

// An option menu as the commands build it: letters pile up, Escape and Enter
// back out one level, at the top Escape ends and Enter ends; a value step
// ("R" pending) takes a number and returns to the top.
class OptionMenuCommand : public CCommand {
  // The macro pairs with IMPLEMENT_SERIAL below, and together they let RUNTIME_CLASS put this
  // class into the alias table, so the processor can create it from a typed code.
  DECLARE_SERIAL(OptionMenuCommand)

public:
  // Answers 1 when the text was taken and 0 when it was refused. The parameter is copied because
  // BeginTextInput strips a leading TAB or Escape from its argument, while texts keeps what really
  // arrived.
  bool OnTextInput(const QString& typed) override {
    texts << typed;
    QString text = typed;
    // An answer of 0 means nothing is left to read, as after a bare Enter or Escape. The flags
    // BeginTextInput has just set tell the two apart.
    if (!BeginTextInput(text)) {
      // Escape is tried first, and the Enter routine runs just when the Escape routine reports
      // that it did nothing. One key press therefore backs out one level, not two.
      if (!EscapeEndsOrBacksOut(m_escapeTyped))
        EnterEndsOrBacksOut(m_enterTyped);
      EndTextInput(text, 1);
      return 1;
    }
    // With "R" pending and "2.5" typed, radius becomes 2.5, the letters empty and the input step
    // goes from 0 to 1. An option letter typed here falls through and is added behind the "R"
    // instead.
    if (m_optionLetters == QLatin1String("R") && !IsOptionText(text)) {
      radius = text.toDouble();
      m_optionLetters.clear();
      AcceptInput(1);
      return 1;
    }
    if (!IsOptionText(text))
      return 0;  // not a letter: refused
    // Adds the letter in upper case to the pending ones, so "r" followed by "a" gives "RA".
    GetOptionChar(m_optionLetters, text);
    EndTextInput(text, 1);
    return 1;
  }
  bool IsPointStep() const override { return pointStep; }
  // Must stay the same condition as the value branch of OnTextInput. It holds for a lone "R" and
  // no longer once another letter follows it, as in "RA".
  bool IsWaitingForValue() const override { return m_optionLetters == QLatin1String("R") ? 1 : 0; }
  using CCommand::m_anglePickPending;
  using CCommand::m_distancePickPending;
  using CCommand::m_likePickPending;
  using CCommand::m_waitingForUser;
  using CCommand::m_xTyped;
  using CCommand::m_yTyped;

  // Each text as handed over, before stripping. The tests read it to see whether a key reached the
  // command at all, and in which case.
  QStringList texts;
  double radius = 0;
  // Set by a test to make IsPointStep answer true, which changes how "=" is read.
  int pointStep = 0;
};

// Takes nothing typed: the base answer.
class DeafCommand : public CCommand {
  DECLARE_SERIAL(DeafCommand)
};

// A command that runs over another, as the zoom commands do.
class OverlayCommand : public CCommand {
  DECLARE_SERIAL(OverlayCommand)

public:
  // Lets the command start on top of a running one, which then waits beneath it: the stack count
  // goes to 2.
  bool IsTransparent() const override { return true; }
};

IMPLEMENT_SERIAL(OptionMenuCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(DeafCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(OverlayCommand, CCommand, 1, ClassCategory::plain);

constexpr quint32 kMenuId = 34521;
constexpr quint32 kDeafId = 34522;
constexpr quint32 kRowRId = 34523;

// Starts from an empty table, so a typed code can match just these three rows. "R" is chosen to
// clash with the option letter of OptionMenuCommand, which lets a test show who gets it first.
std::unique_ptr<CCommandAlias> MakeAliasTable() {
  auto table = std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{});
  table->AddName(QStringLiteral("TM"), kMenuId, RUNTIME_CLASS(OptionMenuCommand));
  table->AddName(QStringLiteral("TF"), kDeafId, RUNTIME_CLASS(DeafCommand));
  table->AddName(QStringLiteral("R"), kRowRId, RUNTIME_CLASS(OverlayCommand));
  return table;
}

struct CommandTextInputTest : ::testing::Test {
  CommandTextInputTest() {
    // The setter hands back the handler it replaces, which is kept for the destructor. The lambda
    // captures this, so it must not stay installed after the fixture is gone.
    previousBeep = SetErrorBeepHandler([this] { ++beeps; });
  }
  ~CommandTextInputTest() override {
    // One cancel may uncover another command, as when the overlay runs over "TF", so this repeats
    // until the stack is empty. The beep handler goes back last, after the posted events have run.
    while (!processor.IsIdle())
      processor.CancelCommand();
    Flush();
    SetErrorBeepHandler(previousBeep);
  }
  // Feeds one character at a time, as a keyboard does. Ordinary text collects on the command line
  // until a "\r" hands it over, whereas Escape and allowed pick letters act on their own
  // character.
  void Type(const QString& text) {
    for (QChar c : text)
      processor.CharInput(c.unicode());
  }
  // Ending or cancelling a command finishes through posted events. Until this runs an ended
  // command is still the current one, so tests read IsEnded before it and IsIdle after it.
  static void Flush() { QCoreApplication::sendPostedEvents(); }
  // Null when no command runs or another class is current. Fetch it again after a command has
  // ended and Flush has run, since an older pointer no longer refers to the current command.
  OptionMenuCommand* Menu() { return dynamic_cast<OptionMenuCommand*>(processor.GetCurrentCommand()); }

  CCommandProcessor processor{MakeAliasTable()};
  int beeps = 0;
  ErrorBeepFn previousBeep;
};

TEST_F(CommandTextInputTest, BeginTextInputClassifiesAndStrips) {
  struct Case {
    const char* name;
    QString text;
    // Expected return value: 0 when stripping leaves nothing to handle, 1 otherwise. It is
    // independent of the flags: "\tR" sets the Enter flag and still answers 1 with "R" left.
    int answer;
    bool enter;
    bool escape;
    QString left;
  };
  const Case cases[] = {
      {"empty is Enter", QString(), 0, true, false, QString()},
      {"TAB then CR reduces to nothing", QStringLiteral("\t\r"), 0, true, false, QString()},
      {"Escape alone", kEscapeText, 0, false, true, QString()},
      {"'!' is Enter and stays", QStringLiteral("!"), 1, true, false, QStringLiteral("!")},
      {"leading spaces do not hide an Enter", QStringLiteral("  !"), 1, true, false, QStringLiteral("  !")},
      {"TAB before a letter", QStringLiteral("\tR"), 1, true, false, QStringLiteral("R")},
      {"Escape before a letter", kEscapeText + QStringLiteral("R"), 1, false, true, QStringLiteral("R")},
      {"'#' outside a macro is ordinary", QStringLiteral("#12"), 1, false, false, QStringLiteral("#12")},
      {"a value", QStringLiteral("12.5"), 1, false, false, QStringLiteral("12.5")},
  };
  // One command serves all rows, so the table also proves that each call resets both flags.
  // "Escape alone" follows two Enter rows and must not report Enter.
  OptionMenuCommand command;
  for (const Case& c : cases) {
    // A fresh copy, because the call rewrites its argument and the row itself is const.
    QString text = c.text;
    EXPECT_EQ(command.BeginTextInput(text), c.answer) << c.name;
    EXPECT_EQ(command.IsEnterTyped(), c.enter) << c.name;
    EXPECT_EQ(command.IsEscapeTyped(), c.escape) << c.name;
    EXPECT_EQ(text, c.left) << c.name;
  }
}

TEST_F(CommandTextInputTest, EqualsIsALikePickOnlyWhereNoPointIsExpected) {
  OptionMenuCommand command;
  QString text = QStringLiteral("=");
  command.BeginTextInput(text);
  EXPECT_TRUE(command.IsLikePickPending());
  // The next handler starts with the picks of the last step cleared.
  command.m_distancePickPending = command.m_anglePickPending = true;
  text = QStringLiteral("4");
  command.BeginTextInput(text);
  EXPECT_FALSE(command.IsLikePickPending());
  EXPECT_FALSE(command.m_distancePickPending);
  EXPECT_FALSE(command.m_anglePickPending);

  // On a point step the same "=" must not start a like-pick.
  command.pointStep = 1;
  text = QStringLiteral("=");
  command.BeginTextInput(text);
  EXPECT_FALSE(command.IsLikePickPending());
}

TEST_F(CommandTextInputTest, EscapeAndEnterBackOutOneOptionLevelThenEnd) {
  Type(QStringLiteral("TM\r"));
  ASSERT_NE(Menu(), nullptr);
  // Two separate lines: "r" is handed over at the first "\r" and "a" at the second, which leaves
  // two levels to back out of.
  Type(QStringLiteral("r\ra\r"));
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QStringLiteral("RA"));

  Type(kEscapeText);
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QStringLiteral("R"));
  Type(kEscapeText);
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QString());
  // Runs anything the two Escapes may have posted, so a wrongly posted end would show in the next
  // check.
  Flush();
  ASSERT_NE(Menu(), nullptr) << "backing out does not end the command";
  EXPECT_FALSE(Menu()->IsEnded());
  // The third Escape finds no letters left, so it ends the command. IsEnded is true at once, while
  // the processor turns idle after the Flush.
  Type(kEscapeText);
  EXPECT_TRUE(Menu()->IsEnded());
  Flush();
  EXPECT_TRUE(processor.IsIdle());

  // Enter does the same, and the reset flag empties every letter at once.
  Type(QStringLiteral("TM\rz\r"));
  // The trailing blanks do not count as levels: one Enter takes "ZQ  " to "Z", removing the blanks
  // together with the "Q".
  Menu()->SetPendingOptionLetters(QStringLiteral("ZQ  "));
  Type(kEnterText);
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QStringLiteral("Z"));
  Menu()->SetPendingOptionLetters(QStringLiteral("ZQ"));
  Menu()->SetResetOptionLetters(true);
  Type(kEnterText);
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QString());
  Flush();
  ASSERT_NE(Menu(), nullptr);
  Type(kEnterText);
  Flush();
  EXPECT_TRUE(processor.IsIdle());
}

TEST_F(CommandTextInputTest, SingleOptionLettersGoToTheCommandBeforeTheTable) {
  // "R" is also the code of a command that may run over this one; the running
  // command takes it as its option.
  Type(QStringLiteral("TM\rR\r"));
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->GetPendingOptionLetters(), QStringLiteral("R"));
  // On its value step the number goes to it and the input step moves on.
  Type(QStringLiteral("2.5\r"));
  // The line arrives without its "\r", as "2.5". Had the table been asked first for "R", the
  // overlay would be running and this number would never have reached the menu.
  EXPECT_DOUBLE_EQ(Menu()->radius, 2.5);
  EXPECT_EQ(Menu()->GetInputStep(), 1);
  EXPECT_EQ(Menu()->texts, (QStringList{QStringLiteral("R"), QStringLiteral("2.5")}));
  processor.CancelCommand();

  // A command that takes no letters leaves the code to the table.
  Type(QStringLiteral("TF\rR\r"));
  // DeafCommand refuses the "R", so the table starts the overlay above it, and the stack holds
  // both. The refusal makes no beep because the table still found a use for the text.
  EXPECT_EQ(processor.GetCurrentCommandId(), kRowRId);
  EXPECT_EQ(processor.GetStackCount(), 2);
  EXPECT_EQ(beeps, 0);
}

TEST_F(CommandTextInputTest, PickLettersGoAtOnceWhereTheStepAllowsThem) {
  Type(QStringLiteral("TM\r"));
  OptionMenuCommand* command = Menu();
  ASSERT_NE(command, nullptr);
  // Not allowed yet: the letters collect on the command line.
  Type(QStringLiteral("d"));
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("d"));
  // Takes the collected letter off again. The next key must meet an empty command line to count as
  // a pick letter.
  Type(QStringLiteral("\b"));

  command->SetDistancePickAllowed(true);
  Type(QStringLiteral("a"));  // an angle pick is not allowed
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("a"));
  Type(QStringLiteral("\b"));
  Type(QStringLiteral("d"));
  // In upper case: the value readers take "D" as the pick letter, not "d".
  EXPECT_EQ(command->texts, QStringList{QStringLiteral("D")});
  EXPECT_TRUE(processor.GetInputText().isEmpty());

  // A macro variable being typed keeps its letters.
  Type(QStringLiteral("$d"));
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("$d"));
  EXPECT_EQ(command->texts.size(), 1);

  command->SetAnglePickAllowed(true);
  // Case does not matter, and a second character does not spoil the match, as "Ax" shows. The
  // empty text must answer false.
  EXPECT_TRUE(command->IsPickLetterText(QStringLiteral("v")));
  EXPECT_TRUE(command->IsPickLetterText(QStringLiteral("Ax")));
  EXPECT_FALSE(command->IsPickLetterText(QStringLiteral("X")));
  EXPECT_FALSE(command->IsPickLetterText(QString()));
}

TEST_F(CommandTextInputTest, AcceptInputMovesTheInputStepOnlyForAFinishedValue) {
  struct Case {
    const char* name;
    bool likePick;
    bool waitingForUser;
    bool xOnly;
    int stepAfter;
    int continueAfter;
  };
  const Case cases[] = {
      {"a value", false, false, false, 1, 0},
      {"a like-pick still pending", true, false, false, 0, 0},
      {"the user picks until the end", false, true, false, 0, 0},
      {"an x without its y", false, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    // A new command for each row, since the input step must start at 0 and the flags of one row
    // must not reach the next.
    OptionMenuCommand command;
    command.m_likePickPending = c.likePick;
    command.m_waitingForUser = c.waitingForUser;
    command.m_xTyped = c.xOnly;
    command.AcceptInput(0);
    EXPECT_EQ(command.GetInputStep(), c.stepAfter) << c.name;
    // The argument 0 reaches the macro processor in the first three rows. With x typed and y still
    // due, the continue value is 1, so a macro can go on to supply the y.
    EXPECT_EQ(GetMacroProcessor().GetContinue(), c.continueAfter) << c.name;
  }
  // The macro processor is shared by all tests and outlives the fixture, so its continue value is
  // put back to 1 here.
  GetMacroProcessor().SetContinue(1);
}

TEST_F(CommandTextInputTest, MacroPauseTokensStopTheMacro) {
  struct Case {
    QString text;
    bool waiting;
    int continueAfter;
  };
  const Case cases[] = {
      {QStringLiteral("~"), true, 0},  {QStringLiteral("@"), true, 0},  {QStringLiteral("@@"), true, 0},
      {QStringLiteral("5"), false, 1}, {QStringLiteral("="), true, 0},
  };
  for (const Case& c : cases) {
    OptionMenuCommand command;
    // The 1 asks the macro to continue. A pause token overrides it with 0, while "5" lets it
    // through.
    command.EndTextInput(c.text, 1);
    EXPECT_EQ(command.IsMacroWaiting(), c.waiting) << c.text.toStdString();
    EXPECT_EQ(GetMacroProcessor().GetContinue(), c.continueAfter) << c.text.toStdString();
    // Reading the wait also clears it: the first call answers 0 for a pending wait, and the second
    // answers 1 in every row.
    EXPECT_EQ(command.TestAndClearMacroWait(), c.waiting ? 0 : 1);
    EXPECT_EQ(command.TestAndClearMacroWait(), 1);
  }
  // "=" right after the "~" pause is the user's answer: the macro stays put
  // and no new wait starts.
  OptionMenuCommand command;
  command.EndTextInput(QStringLiteral("~"), 1);
  command.EndTextInput(QStringLiteral("="), 1);
  EXPECT_FALSE(command.IsMacroWaiting());
  EXPECT_EQ(GetMacroProcessor().GetContinue(), 0);
  // The answer used up the "~" pause, so this second "=" counts as a pause of its own and the wait
  // starts again.
  command.EndTextInput(QStringLiteral("="), 1);
  EXPECT_TRUE(command.IsMacroWaiting());
  GetMacroProcessor().SetContinue(1);
}

TEST_F(CommandTextInputTest, EndAfterInputEndsOnceAndNotOnAPause) {
  Type(QStringLiteral("TM\r"));
  OptionMenuCommand* command = Menu();
  ASSERT_NE(command, nullptr);
  for (const char* pause : {"~", "=", "@"}) {
    // The texts are passed straight to the routine, past the command line, to show that a pause
    // token holds back the end even though the second argument is 1.
    command->EndAfterInput(QString::fromLatin1(pause), 1);
    EXPECT_FALSE(command->IsEnded()) << pause;
  }
  command->m_distancePickPending = true;
  command->EndAfterInput(QString(), 1);
  EXPECT_FALSE(command->IsEnded()) << "a pending pick keeps the command";
  command->m_distancePickPending = false;
  // No pick is pending and the text is a plain value, so this call ends the command.
  command->EndAfterInput(QStringLiteral("12"), 1);
  EXPECT_TRUE(command->IsEnded());
  Flush();
  EXPECT_TRUE(processor.IsIdle());
}

TEST_F(CommandTextInputTest, EnterAndEscapeRoutinesActOnlyOnASetFlag) {
  Type(QStringLiteral("TM\r"));
  OptionMenuCommand* command = Menu();
  ASSERT_NE(command, nullptr);
  // With the flags false these routines must answer 0 and post nothing. The Flush and the stack
  // count below would reveal an end or cancel that came late.
  EXPECT_EQ(command->EscapeOrEnterEnds(false, false), 0);
  EXPECT_EQ(command->CancelIfEscape(false), 0);
  EXPECT_EQ(command->EndIfEnter(false), 0);
  Flush();
  EXPECT_EQ(processor.GetStackCount(), 1);

  // Escape wins over Enter and cancels.
  EXPECT_EQ(command->EscapeOrEnterEnds(true, true), 1);
  // A cancel does not set the ended state, yet it empties the stack once the events run. Code that
  // must notice both cannot rely on IsEnded alone.
  EXPECT_FALSE(command->IsEnded());
  Flush();
  EXPECT_TRUE(processor.IsIdle());

  Type(QStringLiteral("TM\r"));
  // The earlier command is gone after the Flush, so the pointer has to be taken anew.
  command = Menu();
  ASSERT_NE(command, nullptr);
  command->SetPendingOptionLetters(QStringLiteral("ZR"));
  // With letters pending, Escape removes the last one, from "ZR" to "Z", and the command stays on
  // the stack. The answer is 1 because the key was used.
  EXPECT_EQ(command->EscapeCancelsOrBacksOut(true), 1);
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("Z"));
  Flush();
  EXPECT_EQ(processor.GetStackCount(), 1);
  EXPECT_EQ(command->EndIfEnter(true), 1);
  EXPECT_TRUE(command->IsEnded());
  Flush();
  EXPECT_TRUE(processor.IsIdle());
}

TEST_F(CommandTextInputTest, OptionCharactersAndCharacterTests) {
  OptionMenuCommand command;
  QString letters;
  EXPECT_EQ(command.GetOptionChar(letters, QString()), QChar());
  EXPECT_EQ(command.GetOptionChar(letters, QStringLiteral("~")), QChar());
  EXPECT_EQ(command.GetOptionChar(letters, QStringLiteral("r")), QLatin1Char('R'));
  // Enter comes back as the character itself but is not stored. Of the five calls, just "r" and
  // "ab" add a letter, which gives "RA"; the empty text and "~" give a null character.
  EXPECT_EQ(command.GetOptionChar(letters, kEnterText), QLatin1Char('\r'));
  EXPECT_EQ(command.GetOptionChar(letters, QStringLiteral("ab")), QLatin1Char('A'));
  EXPECT_EQ(letters, QStringLiteral("RA"));

  EXPECT_TRUE(command.IsOptionText(QStringLiteral("x")));
  EXPECT_FALSE(command.IsOptionText(QStringLiteral("1")));
  command.SetDigitsAreOptions(true);
  EXPECT_TRUE(command.IsOptionText(QStringLiteral("1")));
  // Even with digits allowed as options, a text of two digits remains a value.
  EXPECT_FALSE(command.IsOptionText(QStringLiteral("12")));

  EXPECT_TRUE(CCommand::IsSingleCharText(QStringLiteral("~"), QLatin1Char('~')));
  EXPECT_FALSE(CCommand::IsSingleCharText(QStringLiteral("~~"), QLatin1Char('~')));
  // The comparison ignores case: a small "r" matches the "R" in the set.
  EXPECT_TRUE(CCommand::IsLetterInSet(QLatin1Char('r'), QStringLiteral("aRc")));
  EXPECT_FALSE(CCommand::IsLetterInSet(QLatin1Char('x'), QStringLiteral("aRc")));

  for (char16_t c : {u'\t', u'\r', u'!'})
    EXPECT_TRUE(IsEnterChar(QChar(c))) << int(c);
  EXPECT_FALSE(IsEnterChar(QLatin1Char(' ')));
  EXPECT_TRUE(IsEscapeChar(QChar(27)));
  EXPECT_FALSE(IsEscapeChar(QLatin1Char('#'))) << "no macro runs";
  EXPECT_TRUE(IsBackspaceChar(QChar(8)));
  EXPECT_TRUE(IsTabChar(QChar(9)));
}

TEST_F(CommandTextInputTest, TogglesOutsideAMacroInvert) {
  OptionMenuCommand command;
  bool flag = false;
  EXPECT_EQ(command.ToggleFlag(flag), 1);
  EXPECT_TRUE(flag);
  struct Case {
    int before;
    int valueAfter;
    int intAfter;
  };
  // ToggleFlagValue takes any non-zero as on; ToggleFlagInt only 1.
  const Case cases[] = {{0, 1, 1}, {1, 0, 0}, {5, 0, 1}};
  for (const Case& c : cases) {
    int value = c.before;
    EXPECT_EQ(command.ToggleFlagValue(value), 1);
    EXPECT_EQ(value, c.valueAfter) << c.before;
    // The value is reset because the call above has already changed it. Starting from 5,
    // ToggleFlagValue sees on and gives 0, whereas ToggleFlagInt does not see 1 and gives 1.
    value = c.before;
    EXPECT_EQ(command.ToggleFlagInt(value), 1);
    EXPECT_EQ(value, c.intAfter) << c.before;
  }
}

// The same road from the keyboard of the drawing view.
TEST(CommandTextInputViewTest, KeysOnTheViewReachTheCommandsTextHandler) {
  ProgramHarness program;
  program.RegisterCommand(QStringLiteral("TM"), kMenuId, RUNTIME_CLASS(OptionMenuCommand));
  program.TypeCommand(QStringLiteral("TM"));
  auto* command = dynamic_cast<OptionMenuCommand*>(program.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  // The "\r" is needed here because option letters wait on the command line. The pick letter "D"
  // further down goes without one.
  program.Type(QStringLiteral("r\r"));
  EXPECT_EQ(command->GetPendingOptionLetters(), QStringLiteral("R"));
  program.Type(QStringLiteral("4.25\r"));
  EXPECT_DOUBLE_EQ(command->radius, 4.25);

  command->SetDistancePickAllowed(true);
  program.Type(QStringLiteral("D"));
  EXPECT_EQ(command->texts.last(), QStringLiteral("D"));

  // One pending letter makes the first Escape a step back and the second the end, so both outcomes
  // are seen through the view.
  command->SetPendingOptionLetters(QStringLiteral("Z"));
  program.PressEscape();
  EXPECT_EQ(command->GetPendingOptionLetters(), QString());
  EXPECT_EQ(program.Processor().GetCurrentCommand(), command) << "Escape backed out of the option";
  program.PressEscape();
  EXPECT_TRUE(program.Processor().IsIdle());
}

}  // namespace
