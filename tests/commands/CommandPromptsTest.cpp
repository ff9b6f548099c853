// The command's side of the prompt bars: a bar written with an empty text
// shows the command's own text, the caret reset honours force and the
// command's permission, and the typed text is reached through the command.
#include "commands/CCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/PromptBarSink.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Bar writes and caret moves go into one list, so a test checks their order along with their text.
// Entries read like "bar 2 'Enter radius> '" or "caret -1 ''".
class RecordingBars : public PromptBarSink {
public:
  void SetPromptBarText(int kind, const QString& text) override {
    log << QStringLiteral("bar %1 '%2'").arg(kind).arg(text);
  }
  void ShowPromptCaret(int position, const QString& typedText) override {
    log << QStringLiteral("caret %1 '%2'").arg(position).arg(typedText);
  }
  QStringList log;
};

// Keeps each prompt message in order but only the latest hold state, so a test reads tipsHeld
// right after the step it is about.
class PromptHost : public CommandHost {
public:
  void SetPrompt(const QString& text) override { prompts << text; }
  void HoldMenuTips(bool hold) override { tipsHeld = hold; }
  QStringList prompts;
  bool tipsHeld = false;
};

// The prompt is a public field so that a test can change it while the command runs; a later
// RefreshPromptBars then meets a new text.
class PromptCommand : public CCommand {
public:
  QString GetTitle() const override { return QStringLiteral("Circle"); }
  QString GetPrompt() const override { return prompt; }
  QString GetOptionLine() const override { return QStringLiteral("[R]adius"); }
  QString prompt = QStringLiteral("Enter center point> ");
};

struct CommandPromptsTest : ::testing::Test {
  CommandPromptsTest() {
    processor.SetHost(&host);
    processor.SetPromptBarSink(&bars);
    auto owned = std::make_unique<PromptCommand>();
    // The raw pointer has to be taken before the move, because owned is empty once StartCommand
    // has the command.
    command = owned.get();
    processor.StartCommand(std::move(owned));
    // Drops whatever starting the command wrote, so each test counts from an empty log.
    bars.log.clear();
  }
  ~CommandPromptsTest() override {
    // The sink is detached before the queued events run, so nothing they trigger through the
    // processor can write to bars while the fixture is being torn down.
    processor.SetPromptBarSink(nullptr);
    QCoreApplication::sendPostedEvents();
  }
  RecordingBars bars;
  PromptHost host;
  // Declared after bars and host so that it is destroyed before them; it was given pointers to
  // both.
  CCommandProcessor processor{std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{})};
  PromptCommand* command = nullptr;
};

TEST_F(CommandPromptsTest, AnEmptyTextShowsTheCommandsOwnTextOfThatBar) {
  command->UpdatePromptBar(CCommand::kTitleBar, QString());
  command->UpdatePromptBar(CCommand::kPromptBar, QString());
  command->UpdatePromptBar(CCommand::kOptionBar, QString());
  command->UpdatePromptBar(CCommand::kPromptBar, QStringLiteral("Enter radius> "));
  // Kinds 4 and 0 lie outside the three bars and write nothing, with or without a text: six calls
  // leave four entries.
  command->UpdatePromptBar(4, QStringLiteral("lost"));
  command->UpdatePromptBar(0, QString());
  EXPECT_EQ(bars.log, (QStringList{QStringLiteral("bar 1 'Circle'"), QStringLiteral("bar 2 'Enter center point> '"),
                                   QStringLiteral("bar 3 '[R]adius'"), QStringLiteral("bar 2 'Enter radius> '")}));
}

TEST_F(CommandPromptsTest, CaretResetHonoursForceAndTheCommandsPermission) {
  struct Case {
    const char* name;
    int caret;
    bool allowed;
    bool force;
    // A reset leaves the caret at -1; a refused one leaves the position set by the test, such as 3
    // where the command forbids it.
    int caretAfter;
    bool shown;
  };
  const Case cases[] = {
      {"unforced, caret inside the text", 3, true, false, -1, true},
      {"unforced, caret at the start stays", 0, true, false, 0, false},
      {"unforced, the command forbids it", 3, false, false, 3, false},
      {"forced, even at the start", 0, true, true, -1, true},
      {"forced, even where forbidden", 3, false, true, -1, true},
  };
  for (const Case& c : cases) {
    // Cleared before the caret is set, so the rows that expect an empty log also prove that
    // SetPromptCaret itself shows nothing.
    bars.log.clear();
    processor.SetPromptCaret(c.caret);
    command->SetCaretResetAllowed(c.allowed);
    command->ResetPromptCaret(c.force);
    EXPECT_EQ(processor.GetPromptCaret(), c.caretAfter) << c.name;
    EXPECT_EQ(bars.log, c.shown ? QStringList{QStringLiteral("caret -1 ''")} : QStringList{}) << c.name;
  }
}

TEST_F(CommandPromptsTest, NextStepResetsTheCaretByForceAndMovesTheInputStep) {
  // An unforced reset would leave a caret at 0 alone, so finding -1 at the end shows that NextStep
  // forces it.
  processor.SetPromptCaret(0);
  // NextStep returns the step it leaves, 0 and then 1, while GetStep already gives the new one, 2.
  EXPECT_EQ(command->NextStep(), 0);
  EXPECT_EQ(command->NextStep(), 1);
  EXPECT_EQ(command->GetStep(), 2);
  EXPECT_EQ(command->GetInputStep(), 2);
  EXPECT_EQ(processor.GetPromptCaret(), -1);
  // The second call shows the caret again although it was already at -1.
  EXPECT_EQ(bars.log.count(QStringLiteral("caret -1 ''")), 2);
}

TEST_F(CommandPromptsTest, InputTextGoesThroughTheProcessor) {
  processor.CharInput(u'1');
  processor.CharInput(u'2');
  EXPECT_EQ(command->GetInputText(), QStringLiteral("12"));

  processor.SetPromptCaret(2);
  // The second argument decides about the caret: false keeps it at 2, true below puts it at -1.
  command->SetInputText(QStringLiteral("12.5"), false);
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("12.5"));
  EXPECT_EQ(processor.GetPromptCaret(), 2);

  command->SetInputText(QStringLiteral("7"), true);
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("7"));
  EXPECT_EQ(processor.GetPromptCaret(), -1);
  EXPECT_TRUE(bars.log.isEmpty()) << "the reset of SetInputText shows nothing";
}

TEST_F(CommandPromptsTest, PromptMessageGoesToTheView) {
  command->ShowPromptMessage(QStringLiteral("[Points are equal]"));
  EXPECT_EQ(host.prompts, QStringList{QStringLiteral("[Points are equal]")});
  EXPECT_EQ(CCommand::HighlightOption(QStringLiteral("Radius")), QStringLiteral("{_Radius_}"));
}

TEST_F(CommandPromptsTest, AMessageStaysOnTheBarOnceIdleUnlessAPromptReplacedIt) {
  // Looks at the last write to bar 2, not at a current state: when a refresh skips an unchanged
  // text, an earlier entry is still the answer.
  const auto lastBar2 = [this] {
    const QStringList shown = bars.log.filter(QStringLiteral("bar 2 "));
    return shown.isEmpty() ? QString() : shown.last();
  };
  // Writes the command's prompt once, so that the refresh after the message finds it unchanged and
  // skips it.
  processor.RefreshPromptBars();
  command->ShowPromptMessage(QStringLiteral("Angle: 90.00"));
  processor.RefreshPromptBars();
  EXPECT_EQ(lastBar2(), QStringLiteral("bar 2 'Enter center point> '")) << "the prompt was not written again";
  // With no command left to supply a prompt, the refresh falls back to the message shown before.
  processor.CancelCommand();
  processor.RefreshPromptBars();
  EXPECT_EQ(lastBar2(), QStringLiteral("bar 2 'Angle: 90.00'"));

  auto owned = std::make_unique<PromptCommand>();
  PromptCommand* second = owned.get();
  processor.StartCommand(std::move(owned));
  second->ShowPromptMessage(QStringLiteral("[Points are equal]"));
  // The prompt changes after the message, so the next refresh writes it and the message is
  // forgotten; after the cancel bar 2 becomes empty instead of showing the message again.
  second->prompt = QStringLiteral("Enter radius> ");
  processor.RefreshPromptBars();
  processor.CancelCommand();
  processor.RefreshPromptBars();
  EXPECT_EQ(lastBar2(), QStringLiteral("bar 2 ''")) << "the message had gone under the next prompt";
}

// A message on the prompt line holds the side menu's tips back until it is
// cleared or a command's prompt takes its place.
TEST_F(CommandPromptsTest, AShownMessageHoldsTheMenuTipsUntilItGoes) {
  const auto message = [this](const char* text) { command->ShowPromptMessage(QString::fromLatin1(text)); };
  message("[Points are equal]");
  EXPECT_TRUE(host.tipsHeld);
  message("");
  EXPECT_FALSE(host.tipsHeld) << "an empty message clears the line";
  message("Angle: 90.00");
  processor.ClearPromptMessage();
  EXPECT_FALSE(host.tipsHeld) << "cleared";

  // Brings the bars up to date with the present prompt first; the refresh after the message then
  // has no new prompt to put in its place.
  processor.RefreshPromptBars();
  message("Angle: 45.00");
  processor.RefreshPromptBars();
  EXPECT_TRUE(host.tipsHeld) << "the same prompt was not written again: the message stays";
  command->prompt = QStringLiteral("Enter radius> ");
  processor.RefreshPromptBars();
  EXPECT_FALSE(host.tipsHeld) << "the command's next prompt took the message's place";
}

// A frame made after another gets bars of its own: the refresh writes the
// running command's texts to them although the last bars already showed them.
TEST_F(CommandPromptsTest, ANewSinkIsGivenTheTextsTheLastOneShowed) {
  processor.RefreshPromptBars();
  // An assertion that stops the test: unless the first bars showed the prompt, the check on the
  // second ones would prove nothing.
  ASSERT_TRUE(bars.log.contains(QStringLiteral("bar 2 'Enter center point> '")));
  RecordingBars next;
  processor.SetPromptBarSink(&next);
  processor.RefreshPromptBars();
  EXPECT_TRUE(next.log.contains(QStringLiteral("bar 2 'Enter center point> '"))) << next.log.join(u'|').toStdString();
  EXPECT_TRUE(next.log.contains(QStringLiteral("bar 3 '[R]adius'"))) << next.log.join(u'|').toStdString();
  // next is a local and dies before the fixture's destructor runs, so the processor must not be
  // left pointing at it.
  processor.SetPromptBarSink(&bars);
}

}  // namespace
