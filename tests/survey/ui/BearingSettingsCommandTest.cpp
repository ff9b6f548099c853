// "BG" on the prompt line: its main line, toggles, sub-prompts and refusals;
// typed at the keyboard it leaves no command running. And the Re-Number
// Point entry, which refuses a number already taken.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CBearingSettingsCommand.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/CommandIds.h"
#include "support/QStringPrinter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace bearing_settings_command_test {

// As a macro runs it: the options on the prompt line.
class PromptLineBearingSettings : public CBearingSettingsCommand {
public:
  // Returning false here replaces the base class's own start, and the object then stays the
  // processor's current command. The fixture relies on that: Running() would otherwise find
  // nothing to type at.
  bool Start() override { return false; }
};

// Types at a running bearing settings command and reads the live settings after each key. The
// members are built in the order box service, box scope, harness and destroyed in reverse, so the
// scripted boxes are in place for the harness's whole life.
class BearingSettingsCommandTest : public testing::Test {
protected:
  // Pins the settings that the literal prompt strings below spell out, so a default changed
  // elsewhere cannot break them. For example spacing 1 reads "med", pick method 1 reads "1-pick"
  // and offset 0.1 reads .10".
  BearingSettingsCommandTest() {
    // Angles are stored in radians, so 90 degrees goes in as about 1.5708.
    m_harness.Set(&CConfiguration::BearingBaseAngle, 90.0 / kDegPerRad);
    m_harness.Set(&CConfiguration::BearingReferenceAngle, 90.0 / kDegPerRad);
    m_harness.Set(&CConfiguration::UseRefAngle, 1);
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    m_harness.Set(&CConfiguration::BearingAngleEntry, 0);
    m_harness.Set(&CConfiguration::BearingSideshotMode, 0);
    m_harness.Set(&CConfiguration::BearingPlacePoint, 0);
    m_harness.Set(&CConfiguration::BearingConversionFactor, 1.0);
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 1);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLabel, 0);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    m_harness.Set(&CConfiguration::BearingLabelPickMethod, 1);
    m_harness.Set(&CConfiguration::BearingLabelOffset, 0.1);
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
  }
  // Null both when no command is current and when the current one is of another class, so a test
  // asserts the result before using it.
  CBearingSettingsCommand* Running() {
    return dynamic_cast<CBearingSettingsCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // The processor takes ownership of the command. Pending events are run before returning so that
  // the prompt can be read at once.
  void Start() {
    m_harness.Processor().StartCommand(std::make_unique<PromptLineBearingSettings>());
    m_harness.ProcessEvents();
  }
  const Settings& S() { return *GetSettingValues(); }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(BearingSettingsCommandTest, TypedAtTheKeyboardItLeavesNoCommand) {
  m_harness.TypeCommand(QStringLiteral("BG"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  // An unknown name would also leave no command current, so the name must be shown to have an id
  // in the table.
  EXPECT_NE(m_harness.Processor().GetCommandTable().GetCommandId(QStringLiteral("BG")), 0u);
}

TEST_F(BearingSettingsCommandTest, MainLineTogglesAndSubPrompts) {
  Start();
  // A borrowed pointer: the processor owns the command, and it may be used only until the last
  // Return below ends it.
  CBearingSettingsCommand* bg = Running();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->GetPrompt().startsWith(QStringLiteral("[B]ase.angle(")));
  EXPECT_TRUE(bg->GetPrompt().contains(QStringLiteral("[D]irection(CCW)   [A]ngle.entry(Degs)   [S]hot(Traverse)   "
                                                       "[P]lace(Line)  [F]actor(1.000000000000000)")));
  EXPECT_EQ(bg->GetOptionLine(), QStringLiteral("[RET]=accept -__[L]abel.format(Bear-Dist/)  [M]ode(Quadrant)  "
                                                "pic[K].method(1-pick)  [O]ffset(.10\")  spa[C]ing(med)  "
                                                "a[U]to.label(off)"));
  // One letter acts at once.
  m_harness.Type(QStringLiteral("DSPMKUA"));
  // Seven letters without a Return, each changing one setting from the fixture's value: D takes
  // the direction from 1 to 0, K the pick method from 1 to 2, and S, P, M, U and A take theirs
  // from 0 to 1.
  EXPECT_EQ(S().AngleDirectionCCW, 0);
  EXPECT_EQ(S().BearingSideshotMode, 1);
  EXPECT_EQ(S().BearingPlacePoint, 1);
  EXPECT_EQ(S().BearingLabelMode, 1);
  EXPECT_EQ(S().BearingLabelPickMethod, 2);
  EXPECT_EQ(S().BearingLabel, 1);
  EXPECT_EQ(S().BearingAngleEntry, 1);
  // A has switched the angle entry, so the same 90 degree reference now reads 100 of the 400 gons
  // in a circle.
  EXPECT_TRUE(bg->GetPrompt().contains(QStringLiteral("[R]ef.angle(100.0000g)")));
  // Switches the angle entry back, because the 45 and 30 typed below are expected to be read as
  // degrees.
  m_harness.Type(QStringLiteral("A"));

  m_harness.Type(QStringLiteral("B"));
  EXPECT_EQ(bg->GetSubPrompt(), QStringLiteral("B"));
  m_harness.Type(QStringLiteral("45\r"));
  // The typed degrees are converted before storing, hence the tolerance: 45 becomes about 0.7854.
  EXPECT_NEAR(S().BearingBaseAngle, 45.0 / kDegPerRad, 1e-12);
  EXPECT_TRUE(bg->GetSubPrompt().isEmpty());

  m_harness.Type(QStringLiteral("R"));
  EXPECT_EQ(bg->GetOptionLine(), QStringLiteral("[RET]=accept   [U]se.ref.angle(ON)"));
  m_harness.Type(QStringLiteral("U"));  // at once
  EXPECT_EQ(S().UseRefAngle, 0);
  m_harness.Type(QStringLiteral("R30\r"));
  EXPECT_NEAR(S().BearingReferenceAngle, 30.0 / kDegPerRad, 1e-12);
  // U had just turned the reference off; entering an angle turns it on again without a second U.
  EXPECT_EQ(S().UseRefAngle, 1);

  const struct {
    const char* letters;
    int top, bottom;
  } formats[] = {{"LN", 1, 0}, {"LD", 2, 3}, {"LB", 3, 2}, {"LO", 2, 0}, {"LE", 3, 0}, {"LQ", 1, 0}};
  // Each pair starts from what the one before left, so a stale half would show: LB leaves 3 over
  // 2, and LO must both set the top to 2 and clear the bottom to 0.
  for (const auto& f : formats) {
    m_harness.Type(QString::fromLatin1(f.letters));
    EXPECT_EQ(S().BearingTopLabelFormat, f.top) << f.letters;
    EXPECT_EQ(S().BearingBottomLabelFormat, f.bottom) << f.letters;
  }
  m_harness.Type(QStringLiteral("CX"));
  EXPECT_EQ(S().BearingLabelSpaces, 2);
  m_harness.Type(QStringLiteral("C"));
  // Reopening the sub-prompt after X shows the brace in front of the maximum choice, the spacing
  // now in force.
  EXPECT_TRUE(bg->GetPrompt().contains(QStringLiteral("{.ma[X]")));
  m_harness.Type(QStringLiteral("M"));
  EXPECT_EQ(S().BearingLabelSpaces, 0);

  // A zero factor is refused; Escape closes a sub-prompt, not the command.
  m_harness.Type(QStringLiteral("F0\r"));
  // Still the fixture's 1.0, so the refused zero was never stored, not even for a moment that
  // outlasts the Return.
  EXPECT_EQ(S().BearingConversionFactor, 1.0);
  m_harness.Type(QStringLiteral("F"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  // Comparing with the first pointer shows it is the same command, not a new one started after the
  // Escape.
  EXPECT_EQ(Running(), bg);
  EXPECT_TRUE(bg->GetSubPrompt().isEmpty());
  m_harness.Type(QStringLiteral("O0.5\r"));
  EXPECT_DOUBLE_EQ(S().BearingLabelOffset, 0.5);
  // With no sub-prompt open, an empty Return accepts and ends the command; bg must not be used
  // after this.
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// The letters of a value sub-prompt pick the value; the sub-prompt stays open
// for the answer.
TEST_F(BearingSettingsCommandTest, ValueSubPromptsTakePickedValues) {
  m_harness.Set(&CConfiguration::ManualEntryMode, 1);
  Start();
  CBearingSettingsCommand* bg = Running();
  ASSERT_NE(bg, nullptr);
  m_harness.Type(QStringLiteral("B"));
  m_harness.Type(QStringLiteral("A"));
  // The letter A inside the base angle sub-prompt starts a pick command on top of this one. Its
  // sub-prompt has to remain "B" meanwhile, since that is where the answer goes.
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kDotA);
  EXPECT_EQ(bg->GetSubPrompt(), QStringLiteral("B"));
  m_harness.Type(QStringLiteral("1,1\r"));
  // From 1,1 to 3,3 is 2 across and 2 up, so the picked direction is 45 degrees.
  m_harness.Type(QStringLiteral("3,3\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), bg);
  EXPECT_NEAR(S().BearingBaseAngle, 45.0 / kDegPerRad, 1e-12);
  EXPECT_TRUE(bg->GetSubPrompt().isEmpty());

  m_harness.Type(QStringLiteral("O"));
  m_harness.Type(QStringLiteral("D"));
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kDotD);
  m_harness.Type(QStringLiteral("2,1\r"));
  // The two points differ by 0.25 in y only, so the distance handed back as the offset is 0.25.
  m_harness.Type(QStringLiteral("2,1.25\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), bg);
  EXPECT_NEAR(S().BearingLabelOffset, 0.25, 1e-12);
  EXPECT_TRUE(bg->GetSubPrompt().isEmpty());
}

// Runs without the fixture, so it installs its own scripted boxes; the refusal message goes there
// instead of waiting for a click.
TEST(ReNumberPointDialogTest, ATakenNumberKeepsTheDialogOpen) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
  CReNumberPointDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Re-Number Point"));
  // Both the proposal 8 and the later entry 7 count as taken, which leaves 9 as the number that
  // can be accepted.
  dialog.SetNumberTaken([](const QString& number) { return number == u"7" || number == u"8"; });
  dialog.SetNumber(QStringLiteral("8"));
  // The proposal itself is taken.
  EXPECT_FALSE(dialog.TryAccept());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Number exists - try again."));
  auto* edit = qobject_cast<QLineEdit*>(dialog.Item(CReNumberPointDialog::kNumberEdit));
  ASSERT_NE(edit, nullptr);
  edit->setText(QStringLiteral("7"));
  EXPECT_FALSE(dialog.TryAccept());
  EXPECT_EQ(dialog.GetNumber(), QStringLiteral("8"));  // the proposal is shown again
  // The field had gone back to 8, so the new number replaces the proposal and not the refused 7.
  edit->setText(QStringLiteral("9"));
  EXPECT_TRUE(dialog.TryAccept());
  EXPECT_EQ(dialog.GetNumber(), QStringLiteral("9"));
}

}  // namespace bearing_settings_command_test
