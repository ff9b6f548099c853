// The current colour, width and linetype commands on the program harness:
// the typed value becomes the setting new objects take; the linetype
// command's option letters set the three linetype scales.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "commands/CMacroProcessor.h"

#include <gtest/gtest.h>

// Named: the unity build puts the files of this folder together.
namespace current_property_commands_test {

// Runs the LC, LK, LW and LT commands by typing their codes and entries into a real program
// harness, then reads the result from the global settings. The constructor puts the line settings
// at known values, so prompts can be compared as literal text: type 0 shows as "( 0 )" and scale
// 1.0 as "(1.00)". Running() tells whether a command still waits for input; null means it has
// ended. The steps inside a test build on each other, since settings and the running command carry
// over from one entry to the next.
class CurrentPropertyCommandsTest : public testing::Test {
protected:
  CurrentPropertyCommandsTest() {
    H().Set(&CConfiguration::LineType, 0);
    H().Set(&CConfiguration::LineWidth, 0);
    H().Set(&CConfiguration::LineColor, RGB(0, 0, 0));
    H().Set(&CConfiguration::LineTypeScale, 1.0);
    H().Set(&CConfiguration::SymbolicLineTypeScale, 1.0);
    H().Set(&CConfiguration::UseSymbolicLineTypeScale, 0);
    H().Set(&CConfiguration::UseContourLineTypeScale, 0);
  }
  ProgramHarness& H() { return m_harness; }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  Settings& S() { return *GetSettingValues(); }

private:
  ProgramHarness m_harness;
};

TEST_F(CurrentPropertyCommandsTest, ColorAndWidthTakeOneEntry) {
  CConfiguration& configuration = *GetConfiguration();
  // A colour not in the palette shows as the nearest palette number.
  const COLORREF off = configuration.GetColorRGB(12) + 1;
  // One above entry 12 in the low byte, so the prompt has to search for a number. The expected
  // number comes from the palette too, as another entry might lie just as near.
  S().LineColor = off;
  H().TypeCommand(QStringLiteral("LC"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("Enter Line Color ( %1 ) > ").arg(configuration.NearestColorIndex(off)));
  H().Type(QStringLiteral("3\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(S().LineColor, configuration.GetColorRGB(3));

  H().TypeCommand(QStringLiteral("LK"));
  H().Type(QStringLiteral("300\r"));
  EXPECT_EQ(S().LineColor, configuration.GetColorRGB(0)) << "beyond the palette: entry 0";

  H().TypeCommand(QStringLiteral("LW"));
  H().Type(QStringLiteral("4\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(S().LineWidth, 4);
  H().TypeCommand(QStringLiteral("LW"));
  H().Type(QStringLiteral("\r"));
  EXPECT_EQ(S().LineWidth, 4) << "Enter keeps the width";
  H().TypeCommand(QStringLiteral("LW"));
  // No Return follows the 7, so Escape meets an entry that is typed but not yet taken.
  H().Type(QStringLiteral("7"));
  H().PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(S().LineWidth, 4) << "Escape changes nothing";
}

TEST_F(CurrentPropertyCommandsTest, LinetypeAndItsScales) {
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  H().TypeCommand(QStringLiteral("LT"));
  // Option letters act at once, without Return; only the number after them needs one.
  H().Type(QStringLiteral("Z"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Change Linetype Multiplier (1.00)> "));
  H().Type(QStringLiteral("2\r"));
  EXPECT_EQ(S().LineTypeScale, 2.0);
  ASSERT_NE(Running(), nullptr) << "the command goes on with its main prompt";
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Line Type ( 0 ) > "));

  H().Type(QStringLiteral("M"));
  H().Type(QStringLiteral("0.5\r"));
  EXPECT_EQ(S().SymbolicLineTypeScale, 0.5);
  EXPECT_EQ(S().UseSymbolicLineTypeScale, 1);
  H().Type(QStringLiteral("Z"));
  H().Type(QStringLiteral("0\r"));
  EXPECT_EQ(S().LineTypeScale, 2.0) << "a zero multiplier is refused";

  // M left the switch at 1, so two letters go 1, 0, 1 and the single U below ends at 0. That the
  // letters still work also shows the refused zero did not end the command.
  H().Type(QStringLiteral("UU"));
  EXPECT_EQ(S().UseSymbolicLineTypeScale, 1) << "two toggles";
  H().Type(QStringLiteral("U"));
  EXPECT_EQ(S().UseSymbolicLineTypeScale, 0);

  H().Type(QStringLiteral("5\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(S().LineType, 5);
  // Besides the setting, the command leaves the name of the chosen linetype as the macro
  // processor's last string.
  EXPECT_EQ(GetMacroProcessor().LastString(), linetypes.GetLinetypeName(5));
}

}  // namespace current_property_commands_test
