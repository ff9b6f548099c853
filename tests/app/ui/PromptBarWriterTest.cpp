// A command writes the frame's prompt bars through the processor: the bar of
// the kind shows the text (option brackets removed) and the caret reset hides
// the caret of the prompt bar.
#include "app/ui/PromptBarWriter.h"

#include "app/ui/PromptBars.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "controls/XStatusBar.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Supplies a fixed text for each bar. The option line has brackets so that the test can see
// "[D]iameter" arrive as "Diameter".
class CircleCommand : public CCommand {
public:
  QString GetTitle() const override { return QStringLiteral("Circle"); }
  QString GetPrompt() const override { return QStringLiteral("Enter radius> "); }
  QString GetOptionLine() const override { return QStringLiteral("[D]iameter"); }
};

TEST(PromptBarWriterTest, CommandTextsReachTheFramesBars) {
  QMainWindow frame;
  CPromptBarHost barHost;
  std::unique_ptr<CPromptBars> bars = CreatePromptBars(frame, barHost, false);
  CPromptBarWriter writer(*bars);
  CCommandProcessor processor{std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{})};
  processor.SetPromptBarSink(&writer);
  auto owned = std::make_unique<CircleCommand>();
  // Taken before the move, which leaves owned empty. The pointer is used only until CancelCommand
  // below.
  CircleCommand* command = owned.get();
  processor.StartCommand(std::move(owned));

  // Kinds count from 1 and bars from 0, so kind 2 fills Bar(1). An empty text shows the command's
  // own text; a filled one, as below, replaces it.
  for (int kind = 1; kind <= 3; ++kind)
    command->UpdatePromptBar(kind, QString());
  EXPECT_EQ(bars->Bar(0)->GetPaneText(0), QStringLiteral("Circle"));
  EXPECT_EQ(bars->Bar(1)->GetPaneText(0), QStringLiteral("Enter radius> "));
  EXPECT_EQ(bars->Bar(2)->GetPaneText(0), QStringLiteral("Diameter"));
  command->UpdatePromptBar(2, QStringLiteral("Enter diameter> "));
  EXPECT_EQ(bars->Bar(1)->GetPaneText(0), QStringLiteral("Enter diameter> "));

  // Puts the caret at a visible place first, so that -1 afterwards proves the reset hid it.
  bars->Bar(1)->SetCaret(40);
  processor.SetPromptCaret(3);
  command->ResetPromptCaret(false);
  EXPECT_EQ(bars->Bar(1)->CaretX(), -1);

  // The sink is detached before the cancel, so cancelling no longer writes through the writer.
  processor.SetPromptBarSink(nullptr);
  processor.CancelCommand();
}

}  // namespace
