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

// Qt gives wheel turns in eighths of a degree, so one 15 degree step is 15 * 8 = 120; a negative
// value turns the wheel back.
constexpr int kNotch = 120;

class CommandWheelTest : public testing::Test {
protected:
  CommandWheelTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::R4Mode, 2);
    // The factor's start value, which the Alt test must find again after ten notches up and ten
    // down.
    m_harness.Set(&CConfiguration::R4FilletBulge, 5.0);
    m_harness.Set(&CConfiguration::R4UseFixedRadius, 0);
    m_harness.Set(&CConfiguration::RubberBand, 1);  // the previews draw
  }

  template <class T>
  T* Running() {
    // Null when the running command is of another class or there is none, so callers assert the
    // result before using it.
    return dynamic_cast<T*>(m_harness.Processor().GetCurrentCommand());
  }
  CFRect Window() { return m_harness.View().GetVisibleWorldRect(); }

  ProgramHarness m_harness;
};

TEST_F(CommandWheelTest, AltWheelStepsTheRoundedRectFactorAndItsPreview) {
  m_harness.TypeCommand(QStringLiteral("R4"));
  m_harness.TypeCommand(QStringLiteral("1,1"));
  m_harness.TypeCommand(QStringLiteral("19,1"));
  auto* command = Running<CRoundedRectCommand>();
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->GetStep(), 2);
  // The base lies at y = 1, so the cursor at y = 14 makes the rectangle 13 high, the 13 in the
  // radii below.
  const CFPoint cursor(19, 14);
  m_harness.MoveTo(cursor);
  // A deep copy, so later painting in the view cannot change the picture that both comparisons
  // use.
  const QImage before = m_harness.View().GetBackingImage().copy();
  const CFRect window = Window();

  // Ten notches: corners of radius 13/32 grow to 13/12, far enough to see.
  for (int i = 0; i < 10; ++i)
    m_harness.Wheel(cursor, kNotch, Qt::AltModifier);
  EXPECT_EQ(command->GetFactor(), 15.0);
  // The turn must reach the stored setting as well as the running command: 5 plus ten steps of 1
  // gives 15 in both.
  EXPECT_EQ(GetSettingValues()->R4FilletBulge, 15.0);
  EXPECT_FALSE(m_harness.View().GetBackingImage() == before) << "the preview shows the new corners";
  for (int i = 0; i < 10; ++i)
    m_harness.Wheel(cursor, -kNotch, Qt::AltModifier);
  EXPECT_EQ(command->GetFactor(), 5.0);
  EXPECT_TRUE(m_harness.View().GetBackingImage() == before) << "back at the first corners";
  // Ctrl is only acknowledged: neither the factor nor the window change.
  m_harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  EXPECT_EQ(command->GetFactor(), 5.0);
  EXPECT_EQ(Window(), window);
  m_harness.PressEscape();
}

TEST_F(CommandWheelTest, CtrlWheelChangesTheCopyCount) {
  auto line = std::make_unique<CLine>(CFPoint(3, 3), CFPoint(3, 4));
  // Highlighted before CO starts, as the test types no selection and goes straight on to the
  // points.
  line->SetHighlighted(true);
  m_harness.Objects().Add(std::move(line));
  m_harness.TypeCommand(QStringLiteral("CO"));
  m_harness.TypeCommand(QStringLiteral("3,3"));
  auto* command = Running<CCopyBaseCommand>();
  ASSERT_NE(command, nullptr);
  const CFRect window = Window();
  const CFPoint cursor(6, 4);

  m_harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  m_harness.Wheel(cursor, kNotch, Qt::ControlModifier);
  // The count starts at 1: two notches up give 3, and one back gives 2.
  EXPECT_EQ(command->GetCopyCount(), 3);
  m_harness.Wheel(cursor, -kNotch, Qt::ControlModifier);
  EXPECT_EQ(command->GetCopyCount(), 2);
  EXPECT_EQ(Window(), window) << "the command took the turns";

  m_harness.TypeCommand(QStringLiteral("5,3"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  // The first line and its two copies.
  EXPECT_EQ(m_harness.ObjectCount(), 3);
}

TEST_F(CommandWheelTest, AModifiedTurnNoCommandTakesStillPans) {
  struct Case {
    const char* name;
    const char* command;  // null: none runs
    Qt::KeyboardModifiers modifiers;
  };
  // Ctrl with the line command is left out on purpose: that turn is taken by the command, as the
  // free cursor test shows.
  const Case cases[] = {
      {"no command, Shift", nullptr, Qt::ShiftModifier},
      {"no command, Ctrl", nullptr, Qt::ControlModifier},
      {"line command, Shift", "LI", Qt::ShiftModifier},
      {"line command, Alt", "LI", Qt::AltModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case pans the view, so the window is set again before the next one.
    m_harness.ShowWorld(CFRect(0, 0, 20, 15));
    if (c.command)
      m_harness.TypeCommand(QString::fromLatin1(c.command));
    // Read after the command has started, so only a change made by the wheel turn counts.
    const int cursorFree = GetSettingValues()->CursorFree;
    const CFRect window = Window();
    // Right of the centre: the window moves to the right, keeping its size.
    m_harness.Wheel({17, 7.5}, kNotch, c.modifiers);
    const CFRect panned = Window();
    // The wheel point is 7 to the right of the centre (10, 7.5) and level with it, so only x may
    // move noticeably.
    EXPECT_GT(panned.CenterPoint().x, window.CenterPoint().x + 1.0);
    EXPECT_NEAR(panned.CenterPoint().y, window.CenterPoint().y, 0.05);
    EXPECT_NEAR(panned.Width(), window.Width(), 1e-9);
    EXPECT_EQ(GetSettingValues()->CursorFree, cursorFree);
    m_harness.PressEscape();
  }
}

TEST_F(CommandWheelTest, CtrlWheelTogglesTheFreeCursorUntilTheCommandEnds) {
  m_harness.Set(&CConfiguration::CursorFree, 0);
  m_harness.TypeCommand(QStringLiteral("LI"));
  ASSERT_FALSE(m_harness.Processor().IsIdle());
  const CFRect window = Window();

  // Either direction toggles. Three turns, an odd number, leave the setting at 1, so the 0 after
  // Escape proves that it was put back.
  m_harness.Wheel({8, 8}, kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 1);
  m_harness.Wheel({8, 8}, -kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 0);
  m_harness.Wheel({8, 8}, kNotch, Qt::ControlModifier);
  EXPECT_EQ(GetSettingValues()->CursorFree, 1);
  EXPECT_EQ(Window(), window) << "the command took the turns";

  m_harness.PressEscape();
  ASSERT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->CursorFree, 0) << "the setting comes back";
}

}  // namespace command_wheel_test
