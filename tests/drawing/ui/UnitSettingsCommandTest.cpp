// "UN" on the program harness: unit keys end the command, the unit scale and
// the dimension multiplier follow the rules of one run, "P" switches the
// unit for dimensions.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"

#include <gtest/gtest.h>

namespace unit_settings_command_test {

// Types the unit command key by key and checks what it leaves in the configuration and in its
// prompts. The configuration is shared state, so the constructor sets every value the command
// reads or changes here, and the multiplier is put back to 1.0 at the end as well. A null current
// command is the sign that a key ended the run.
class UnitSettingsCommandTest : public testing::Test {
protected:
  UnitSettingsCommandTest() {
    H().Set(&CConfiguration::Unit, 1);
    H().Set(&CConfiguration::UnitScale, 1.0);
    H().Set(&CConfiguration::ApplyToNF, 1);
    GetConfiguration()->DimSettingsRecord.TextTolMult = 1.0;
  }
  ~UnitSettingsCommandTest() override { GetConfiguration()->DimSettingsRecord.TextTolMult = 1.0; }
  ProgramHarness& H() { return m_harness; }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }

private:
  ProgramHarness m_harness;
};

TEST_F(UnitSettingsCommandTest, UnitKeysScaleAndReset) {
  struct Case {
    const char* what;
    double scaleBefore;
    const char* keys;  // typed after "UN\r"
    int unit;
    double scale;
    double multiplier;
  };
  // A scale from before the run is dropped when the unit changes (2.0 becomes 1.0), but one
  // entered in the same run survives. In "U2\rS" the scale becomes 2.0, S then picks unit 5, and
  // the multiplier is the reciprocal, 1 / 2 = 0.5. A scale that is merely kept leaves the
  // multiplier at 1.0.
  const std::vector<Case> cases = {
      {"digit", 1.0, "3", 3, 1.0, 1.0},
      {"letter", 1.0, "f", 6, 1.0, 1.0},
      {"same unit keeps the scale", 2.0, "I", 1, 2.0, 1.0},
      {"another unit resets the scale", 2.0, "M", 3, 1.0, 1.0},
      {"scale entered, then another unit", 1.0, "U2\rS", 5, 2.0, 0.5},
      {"scale, then Enter", 1.0, "U4\r\r", 1, 4.0, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case changes these values, so they are set afresh before each run.
    GetConfiguration()->Unit = 1;
    GetConfiguration()->UnitScale = c.scaleBefore;
    GetConfiguration()->DimSettingsRecord.TextTolMult = 1.0;
    H().TypeCommand(QStringLiteral("UN"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Set Units"));
    H().Type(QString::fromLatin1(c.keys));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(GetConfiguration()->Unit, c.unit);
    EXPECT_DOUBLE_EQ(GetConfiguration()->UnitScale, c.scale);
    EXPECT_DOUBLE_EQ(GetConfiguration()->DimSettingsRecord.TextTolMult, c.multiplier);
  }
}

TEST_F(UnitSettingsCommandTest, PromptsApplyToDimensionsAndTheMessage) {
  H().TypeCommand(QStringLiteral("UN"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().endsWith(QStringLiteral("  -  [U]nit.Scale(1.0000) > ")))
      << Running()->GetPrompt().toStdString();
  // Unit 1 is current, so the inch option is the one highlighted.
  EXPECT_TRUE(Running()->GetPrompt().contains(CCommand::HighlightOption(QStringLiteral("_[I]nch_"))));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept   a[P]ply_to_dimensions(ON)_"));
  H().Type(QStringLiteral("U"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Unit Scale (1.0000) > "));
  H().Type(QStringLiteral("3\r"));
  ASSERT_NE(Running(), nullptr) << "the scale returns to the main prompt";
  H().Type(QStringLiteral("P"));
  // P turns the setting from 1 to 0 and also ends the command, so no Enter follows.
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->ApplyToNF, 0);
  // The multiplier shown is 1 / 3, rounded to four decimals.
  EXPECT_TRUE(H().Prompts().contains(
      QStringLiteral("Unit set to : Inch   [!!! Warning !!! - Unit Scale =  3.0000  /  Dim Muliplier = 0.3333]")))
      << H().Prompts().join(u'|').toStdString();
}

}  // namespace unit_settings_command_test
