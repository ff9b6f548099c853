// "NF" on the program harness: options by key without Enter, the places and
// denominator with their limits, the angle formats, and the copy into the
// dimension settings on Enter but not on Escape.
#include "settings/commands/NumericFormatCommand.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "commands/CMacroProcessor.h"

#include <gtest/gtest.h>

namespace numeric_format_command_test {

// Drives the running "NF" command by typed keys and reads the results from the shared
// configuration, the prompt and the dimension settings. The fixture first gives the options known
// values, so the expected prompts and toggles start from a fixed state. It copies the whole
// dimension record before a test and writes it back afterwards, because the command can change
// that record. The first test follows a single run through its entries, each starting from what
// the last one left. The second needs two runs in order, since the values left by the escaped run
// are what the accepted run copies.
class NumericFormatCommandTest : public testing::Test {
protected:
  NumericFormatCommandTest() {
    m_h.Set(&CConfiguration::DecimalMode, 1);
    m_h.Set(&CConfiguration::DecimalValue, 4);
    m_h.Set(&CConfiguration::FractionalValue, 16);
    m_h.Set(&CConfiguration::AngularDegree, 1);
    m_h.Set(&CConfiguration::LeadingZeros, 1);
    m_h.Set(&CConfiguration::ShowUnits, 1);
    m_h.Set(&CConfiguration::ShowDash, 1);
    m_h.Set(&CConfiguration::ApplyToNF, 0);
    m_dims = GetConfiguration()->DimSettingsRecord;
  }
  ~NumericFormatCommandTest() override { GetConfiguration()->DimSettingsRecord = m_dims; }
  NumericFormatCommandTest(const NumericFormatCommandTest&) = delete;
  NumericFormatCommandTest& operator=(const NumericFormatCommandTest&) = delete;

  // Null once the command has ended, so the tests use it both to reach the prompt and to tell
  // whether "NF" still waits for input.
  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  const CConfiguration& C() { return *GetConfiguration(); }

  ProgramHarness m_h;
  DimSettings m_dims;
};

TEST_F(NumericFormatCommandTest, PlacesDenominatorAndAnglesWithTheirLimits) {
  m_h.TypeCommand(QStringLiteral("NF"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_[A]ngular(Degrees)  [L]inear(Decimal)  [D]ecimal.value(4)"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept  leading.[Z]eros(ON)  [S]how.units(ON)  "
                                                       "das[H](ON)  a[P]ply.to.dimensions(off)"));
  struct Case {
    const char* keys;
    int places;
    int denominator;
  };
  // The rows share one run and build on each other. D9 is cut to 6 places and D-1 is raised to 0,
  // while "x" leaves the 3 set just before. For the denominator, 12 is refused and 16 stays, 64 is
  // taken, and an empty entry keeps 64.
  const Case cases[] = {
      {"D9\r", 6, 16},  {"D-1\r", 0, 16}, {"D3\r", 3, 16}, {"Dx\r", 3, 16},
      {"F12\r", 3, 16}, {"F64\r", 3, 64}, {"F\r", 3, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    m_h.Type(QString::fromLatin1(c.keys));
    EXPECT_EQ(C().DecimalValue, c.places);
    EXPECT_EQ(C().FractionalValue, c.denominator);
    ASSERT_NE(Running(), nullptr);
  }
  // The empty F entry came last, and the macro value is still the denominator 64.
  EXPECT_EQ(GetMacroProcessor().LastValue(), 64.0);

  // Angles: M, S and D choose; another letter keeps the format.
  for (const auto& [keys, format] : {std::pair{"AM", 0}, {"AS", 2}, {"AX", 2}, {"AD", 1}}) {
    m_h.Type(QString::fromLatin1(keys));
    EXPECT_EQ(C().AngularDegree, format) << keys;
  }
  // L switches to fractions and the prompt follows; Z toggles without Enter.
  m_h.Type(QStringLiteral("LZ"));
  EXPECT_EQ(C().DecimalMode, 0);
  EXPECT_EQ(C().LeadingZeros, 0);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_[A]ngular(Degrees)  [L]inear(Fractions)  [F]ractional.value(64)"));
  // Q is no option, and the Enter after it still ends the command.
  m_h.Type(QStringLiteral("Q\r"));
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(NumericFormatCommandTest, EnterCopiesToDimensionsAndEscapeDoesNot) {
  GetConfiguration()->DimSettingsRecord.DimDecimalValue = 2;
  m_h.TypeCommand(QStringLiteral("NF"));
  // P switches the copying on at once, but D collects digits until Enter. That Enter only finishes
  // the number, so the command is still running when Escape arrives.
  m_h.Type(QStringLiteral("PD5\r"));
  EXPECT_EQ(C().ApplyToNF, 1);
  m_h.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(C().DecimalValue, 5) << "choices made stay";
  EXPECT_EQ(C().DimSettingsRecord.DimDecimalValue, 2);

  m_h.TypeCommand(QStringLiteral("NF"));
  // Copying is still on from the first run, so P is not typed again; it would toggle it off. With
  // no number being entered, Enter ends the command here.
  m_h.Type(QStringLiteral("AMH\r"));
  EXPECT_EQ(Running(), nullptr);
  const DimSettings& dims = C().DimSettingsRecord;
  // The 5 was typed in the escaped run and reaches the dimensions only now, replacing the 2.
  EXPECT_EQ(dims.DimDecimalValue, 5);
  EXPECT_EQ(dims.DimAngularDegree, 0);
  // H toggled the dash from the fixture's 1 to 0.
  EXPECT_EQ(dims.DimShowDash, 0);
  // The mode and the denominator were not touched in either run, yet they are copied too, so Enter
  // carries over more than the changed options.
  EXPECT_EQ(dims.DimDecimalMode, 1);
  EXPECT_EQ(dims.DimFractionalValue, 16);
}

}  // namespace numeric_format_command_test
