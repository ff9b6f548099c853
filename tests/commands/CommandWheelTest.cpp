// The wheel with Shift, Ctrl or Alt through the real view: the running
// command takes it first (rounded rectangle factor, copy count, the base's
// free cursor); a turn no command takes pans the view.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CRoundedRectCommand.h"
#include "commands/edit/CCopyBaseCommand.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <QImage>

namespace command_wheel_test {

constexpr int kNotch = 120;

class CommandWheelTest : public testing::Test {
protected:
  CommandWheelTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::R4Mode, 2);
    harness.Set(&CConfiguration::R4FilletBulge, 5.0);
    harness.Set(&CConfiguration::R4UseFixedRadius, 0);
    harness.Set(&CConfiguration::RubberBand, 1);  // the previews draw
  }

  template <class T>
  T* Running() {
    return dynamic_cast<T*>(harness.Processor().GetCurrentCommand());
  }
  CFRect Window() { return harness.View().GetVisibleWorldRect(); }

  ProgramHarness harness;
};

TEST_F(CommandWheelTest, AltWheelStepsTheRoundedRectFactorAndItsPreview) {
  harness.TypeCommand(QStringLiteral("R4"));
  harness.TypeCommand(QStringLiteral("1,1"));
  harness.TypeCommand(QStringLiteral("19,1"));
  auto* command = Running<CRoundedRectCommand>();
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->GetStep(), 2);
  const CFPoint cursor(19, 14);
  harness.MoveTo(cursor);
  const QImage before = harness.View().GetBackingImage().copy();
  const CFRect window = Window();

  // Ten notches: corners of radius 13/32 grow to 13/12, far enough to see.
  for (int i = 0; i < 10; ++i)
    harness.Wheel(cursor, kNotch, Qt::AltModifier);
  EXPECT_EQ(command->GetFactor(), 15.0);
  EXPECT_EQ(GetSettingValues()->R4FilletBulge, 15.0);
  EXPECT_FALSE(harness.View().GetBackingImage() == before) << "the preview shows the new corners";
  for (int i = 0; i < 10; ++i)
    harness.Wheel(cursor, -kNotch, Qt::AltModifier);
  EXPECT_EQ(command->GetFactor(), 5.0);
  EXPECT_TRUE(harness.View().GetBackingImage() == before) << "back at the first corners";
  // Ctrl is only acknowledged: neither the factor nor the window change.
  harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  EXPECT_EQ(command->GetFactor(), 5.0);
  EXPECT_EQ(Window(), window);
  harness.PressEscape();
}

TEST_F(CommandWheelTest, CtrlWheelChangesTheCopyCount) {
  auto line = std::make_unique<CLine>(CFPoint(3, 3), CFPoint(3, 4));
  line->SetHighlighted(true);
  harness.Objects().Add(std::move(line));
  harness.TypeCommand(QStringLiteral("CO"));
  harness.TypeCommand(QStringLiteral("3,3"));
  auto* command = Running<CCopyBaseCommand>();
  ASSERT_NE(command, nullptr);
  const CFRect window = Window();
  const CFPoint cursor(6, 4);

  harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  EXPECT_EQ(command->GetCopyCount(), 3);
  harness.Wheel(cursor, -kNotch, Qt::ControlModifier);
  EXPECT_EQ(command->GetCopyCount(), 2);
  EXPECT_EQ(Window(), window) << "the command took the turns";

  harness.TypeCommand(QStringLiteral("5,3"));
  EXPECT_TRUE(harness.Processor().IsIdle());
  EXPECT_EQ(harness.ObjectCount(), 3);
}

TEST_F(CommandWheelTest, AModifiedTurnNoCommandTakesStillPans) {
  struct Case {
    const char* name;
    const char* command;  // null: none runs
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"no command, Shift", nullptr, Qt::ShiftModifier},
      {"no command, Ctrl", nullptr, Qt::ControlModifier},
      {"line command, Shift", "LI", Qt::ShiftModifier},
      {"line command, Alt", "LI", Qt::AltModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.ShowWorld(CFRect(0, 0, 20, 15));
    if (c.command)
      harness.TypeCommand(QString::fromLatin1(c.command));
    const int cursorFree = GetSettingValues()->CursorFree;
    const CFRect window = Window();
    // Right of the centre: the window moves to the right, keeping its size.
    harness.Wheel({17, 7.5}, kNotch, c.modifiers);
    const CFRect panned = Window();
    EXPECT_GT(panned.CenterPoint().x, window.CenterPoint().x + 1.0);
    EXPECT_NEAR(panned.CenterPoint().y, window.CenterPoint().y, 0.05);
    EXPECT_NEAR(panned.Width(), window.Width(), 1e-9);
    EXPECT_EQ(GetSettingValues()->CursorFree, cursorFree);
    harness.PressEscape();
  }
}

TEST_F(CommandWheelTest, CtrlWheelTogglesTheFreeCursorUntilTheCommandEnds) {
  harness.Set(&CConfiguration::CursorFree, 0);
  harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_FALSE(harness.Processor().IsIdle());
  const CFRect window = Window();

  harness.Wheel({8, 8}, kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 1);
  harness.Wheel({8, 8}, -kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 0);
  harness.Wheel({8, 8}, kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 1);
  EXPECT_EQ(Window(), window) << "the command took the turns";

  harness.PressEscape();
  ASSERT_TRUE(harness.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->CursorFree, 0) << "the setting comes back";
}

}  // namespace command_wheel_test
