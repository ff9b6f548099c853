// The colour setting commands on the program harness: "TC" and "/DIMCOLOR"
// take one colour and return to the command below; "CS" loops over its
// letters, shows the nearest palette entry of the line colour and drops
// letters of no colour.
#include "settings/commands/ColorSettingCommands.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "commands/CMacroProcessor.h"

#include <gtest/gtest.h>

namespace color_setting_commands_test {

class ColorSettingCommandsTest : public testing::Test {
protected:
  ColorSettingCommandsTest() {
    GetMacroProcessor().SetListSuppressed(true);  // no pick lists beside the prompt
    m_h.Set(&CConfiguration::HatchColor, 1);
    m_h.Set(&CConfiguration::FillColor, 0);
    m_h.Set(&CConfiguration::LineColor, RGB(0, 0, 0));
    CConfiguration& c = *GetConfiguration();
    m_savedText = c.TextSettingsRecord.ColorIndex;
    m_savedDim = c.DimSettingsRecord.DimColor;
    c.TextSettingsRecord.ColorIndex = 7;
    c.DimSettingsRecord.DimColor = 12;
  }
  ~ColorSettingCommandsTest() override {
    GetMacroProcessor().SetListSuppressed(false);
    GetConfiguration()->TextSettingsRecord.ColorIndex = m_savedText;
    GetConfiguration()->DimSettingsRecord.DimColor = m_savedDim;
  }
  ColorSettingCommandsTest(const ColorSettingCommandsTest&) = delete;
  ColorSettingCommandsTest& operator=(const ColorSettingCommandsTest&) = delete;

  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  CConfiguration& C() { return *GetConfiguration(); }

  ProgramHarness m_h;

private:
  int m_savedText = 0;
  int m_savedDim = 0;
};

TEST_F(ColorSettingCommandsTest, TextAndDimensionColourTakeOneValue) {
  m_h.TypeCommand(QStringLiteral("TC"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Text Color (7) > "));
  m_h.Type(QStringLiteral("3\r"));
  EXPECT_EQ(C().TextSettingsRecord.ColorIndex, 3);
  EXPECT_EQ(Running(), nullptr);
  m_h.TypeCommand(QStringLiteral("/DIMCOLOR"));
  m_h.Type(QStringLiteral("blue?\r"));
  EXPECT_EQ(C().DimSettingsRecord.DimColor, 12) << "no colour number: unchanged";
  // Over a running command: Escape changes nothing and returns to it.
  m_h.TypeCommand(QStringLiteral("LI"));
  CCommand* line = Running();
  ASSERT_NE(line, nullptr);
  m_h.TypeCommand(QStringLiteral("TC"));
  ASSERT_NE(Running(), line);
  m_h.PressEscape();
  EXPECT_EQ(Running(), line);
  EXPECT_EQ(C().TextSettingsRecord.ColorIndex, 3);
}

TEST_F(ColorSettingCommandsTest, ColorSettingsLoopsOverItsLetters) {
  C().LineColor = C().GetColorRGB(5);
  m_h.TypeCommand(QStringLiteral("CS"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_[L]ine(5)  [T]ext(7)  [D]imension(12)  [H]atch(1)  [F]ill(0) >"));
  struct Case {
    const char* typed;
    int text, dim, hatch, fill, line;
  };
  const Case cases[] = {
      {"T\r9\r", 9, 12, 1, 0, 5},    {"D\r4\r", 9, 4, 1, 0, 5},
      {"H\r200\r", 9, 4, 200, 0, 5}, {"F\r\r", 9, 4, 200, 0, 5},  // Enter keeps the colour
      {"x\r", 9, 4, 200, 0, 5},                                   // no colour: dropped
      {"L\r2\r", 9, 4, 200, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_h.Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(C().TextSettingsRecord.ColorIndex, c.text);
    EXPECT_EQ(C().DimSettingsRecord.DimColor, c.dim);
    EXPECT_EQ(C().HatchColor, c.hatch);
    EXPECT_EQ(C().FillColor, c.fill);
    EXPECT_EQ(C().FindColorIndex(C().LineColor), c.line);
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[L]ine(")));
  }
  EXPECT_EQ(C().LineColor, C().GetColorRGB(2));
  // A line colour between palette entries shows its nearest one.
  const COLORREF near = C().GetColorRGB(2) + 1;
  C().LineColor = near;
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[L]ine(%1)").arg(C().FindColorIndex(near))));
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace color_setting_commands_test
