// The prompt bars' settings panes in the real frame: a pane starts its
// command, and a second click while that command runs cancels it.
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "controls/XStatusBar.h"
#include "platform/FrameTimers.h"
#include "support/SettingsSnapshot.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace frame_prompt_bar_host_test {

TEST(FramePromptBarHost, ASettingsPaneStartsItsCommandAndASecondClickCancelsIt) {
  const SettingsSnapshot settingsAsFound;
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(1200, 800);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The start-up timers run: the frame takes commands once it is ready.
  clock.Advance(2000);
  QCoreApplication::processEvents();
  XStatusBar& bar = *frame.PromptBars().Bar(0);
  int pane = -1;
  for (int i = 0; i < bar.GetCount(); ++i) {
    if (bar.GetItemID(i) == PromptPane::kLayer)
      pane = i;
  }
  ASSERT_GT(pane, 0);
  const QPoint middle = bar.GetItemRect(pane).center();
  CCommandProcessor& processor = GetCommandProcessor();
  ASSERT_TRUE(processor.IsIdle());

  frame.PromptBars().OnLButtonDown(0, middle);
  QCoreApplication::processEvents();
  const CCommand* started = processor.GetCurrentCommand();
  ASSERT_NE(started, nullptr) << "the layer pane started nothing";
  EXPECT_EQ(processor.GetCommandTable().GetShownCode(started->GetCommandId()), QStringLiteral("YC"));

  frame.PromptBars().OnLButtonDown(0, middle);
  QCoreApplication::processEvents();
  EXPECT_TRUE(processor.IsIdle()) << "the second click started the command again instead of cancelling it";
  processor.EndCommands();
}

}  // namespace frame_prompt_bar_host_test
