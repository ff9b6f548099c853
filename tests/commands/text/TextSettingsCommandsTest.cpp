// The text settings commands through the program harness: "TS" letters edit a
// working copy that Enter or Escape accepts and a cancel drops, bad values
// leave the settings alone, and "TJ", "TR" and "TZ" take one value each.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/TextSettingsCommands.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace text_settings_commands_test {

// A new fixture and harness serve each test. The commands' effect is read from the live
// configuration through Current(), while Running() tells whether a command is still open.
class TextSettingsCommandTest : public testing::Test {
protected:
  TextSettingsCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::TextExplode2, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForText, 0);
    CTextSettings record;
    record.SetFontName(QStringLiteral("MAIN"));
    record.CharSize = CFSize(0.8, 1.0);
    record.Justification = 'L';
    // The spacings are stored as factors but typed and shown in percent: 0.2 is 20 and the 1.5
    // below is 150.
    record.CharSpacing = 0.2;
    record.LineSpacing = 1.5;
    m_harness.Set(&CConfiguration::TextSettingsRecord, record);
  }

  // Returns the base class, so a test that must know which command has started casts the result
  // itself.
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // A reference to the live record and not a copy; a caller that wants to keep the old values has
  // to copy them first.
  const CTextSettings& Current() { return GetConfiguration()->TextSettingsRecord; }

  ProgramHarness m_harness;
};

// Each row runs a whole TS command, from its start to the key that accepts the settings, and then
// tests the result with its own condition.
TEST_F(TextSettingsCommandTest, LettersEditTheSettingsThatTheEndAccepts) {
  using Check = std::function<bool(const CTextSettings&, const Settings&)>;
  // Two rows start from the same 0.8 by 1.0 and differ in what they hold fixed: size 2 keeps the
  // ratio and gives 1.6 by 2.0, while aspect 2 keeps the height and gives 2.0 by 1.0.
  const struct {
    const char* name;
    // A typed value takes one Enter for itself and a second to end TS, as in "Z2" with two.
    // Toggles and one-letter answers such as B, PP, Jc or X2 need no Enter of their own.
    const char* keys;
    // The condition gets the whole settings as well, because fill display, explode mode and the
    // layer choice lie outside the text record.
    Check holds;
  } cases[] = {
      {"bold twice is as before", "BB\r", [](auto& t, auto&) { return t.Bold == 0; }},
      {"Escape accepts like Enter", "B\x1b", [](auto& t, auto&) { return t.Bold == 1; }},
      {"filled also shows filled fonts", "I\r",
       [](auto& t, auto& s) { return t.Filled == 1 && s.FilledFontDisplay == 1; }},
      {"the size keeps the aspect", "Z2\r\r",
       [](auto& t, auto&) { return t.CharSize.cy == 2.0 && t.CharSize.cx == 1.6; }},
      {"a size of 0 is refused", "Z0\r\r", [](auto& t, auto&) { return t.CharSize.cy == 1.0; }},
      {"the aspect widens", "A2\r\r",
       [](auto& t, auto&) { return t.CharSize.cx == 2.0 && t.CharSize.cy == 1.0; }},
      {"the rotation in degrees", "R90\r\r",
       [](auto& t, auto&) { return std::abs(t.Angle - kPi / 2.0) < 1e-12; }},
      {"a justification letter in lower case", "Jc\r", [](auto& t, auto&) { return t.Justification == 'C'; }},
      {"no justification letter", "Jx\r", [](auto& t, auto&) { return t.Justification == 'L'; }},
      {"character spacing in percent", "PC30\r\r",
       [](auto& t, auto&) { return std::abs(t.CharSpacing - 0.3) < 1e-12; }},
      {"line spacing in percent", "PL200\r\r", [](auto& t, auto&) { return t.LineSpacing == 2.0; }},
      {"proportional spacing toggles", "PP\r", [](auto& t, auto&) { return t.Proportional == 0; }},
      {"the font is upper-cased", "Ftext\r\r",
       [](auto& t, auto&) { return t.GetFontName() == QLatin1String("TEXT"); }},
      {"colour", "C12\r\r", [](auto& t, auto&) { return t.ColorIndex == 12; }},
      {"explode mode 2", "X2\r", [](auto&, auto& s) { return s.TextExplode2 == 2; }},
      {"explode mode 3 is refused", "X3\r", [](auto&, auto& s) { return s.TextExplode2 == 0; }},
      {"a negative layer follows the current layer", "Y-1\r\r",
       [](auto&, auto& s) { return s.UseCurrentLayerForText == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::TextSettingsRecord, Current());
    m_harness.Set(&CConfiguration::TextExplode2, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForText, 0);
    // This and the two values above are not part of the record that is put back at the end of the
    // loop, so each row has to reset them itself.
    m_harness.Set(&CConfiguration::FilledFontDisplay, 0);
    // A real copy: a reference to Current() would change along with the row's edits and restore
    // nothing.
    const CTextSettings before = Current();
    m_harness.TypeCommand(QStringLiteral("TS"));
    ASSERT_NE(dynamic_cast<CTextSettingsCommand*>(Running()), nullptr);
    m_harness.Type(QString::fromLatin1(c.keys));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(c.holds(Current(), *GetSettingValues()));
    // The next row expects the baseline again. Without this, the refused size of 0 would be
    // checked against the 2.0 left by an earlier row.
    GetConfiguration()->TextSettingsRecord = before;
  }
}

// The command is kept open throughout, since its prompts show the working copy and the last checks
// need settings that have not been accepted yet.
TEST_F(TextSettingsCommandTest, PromptsShowTheWorkingSettings) {
  m_harness.TypeCommand(QStringLiteral("TS"));
  auto* command = dynamic_cast<CTextSettingsCommand*>(Running());
  ASSERT_NE(command, nullptr);
  m_harness.Type(QStringLiteral("PC30\r"));
  // One digit answers this question at once, so no Enter follows; an extra one would end the
  // command.
  m_harness.Type(QStringLiteral("X2"));
  m_harness.Type(QStringLiteral("Y-1\r"));
  // The three parts are character spacing, line spacing and proportional spacing: the new 30, the
  // untouched 1.5 as 150, and ON.
  EXPECT_TRUE(command->GetOptionLine().contains(QStringLiteral("s[P]acing(30/150/ON)")));
  EXPECT_TRUE(command->GetOptionLine().contains(QStringLiteral("e[X]plode(line_breaks)")));
  EXPECT_TRUE(command->GetPrompt().contains(QStringLiteral("la[Y]er(UseCurrent)")));
  m_harness.Type(QStringLiteral("J"));
  // The braces and underscores mark the current choice, here L from the baseline.
  EXPECT_EQ(command->GetPrompt(),
            QStringLiteral("Enter Text Justification:    {_[L]eft_}   [C]enter   [R]ight > "));
  // The letter answers the question without an Enter and leads back to the main prompt, which
  // shows it as a capital R.
  m_harness.Type(QStringLiteral("r"));
  EXPECT_TRUE(command->GetPrompt().contains(QStringLiteral("[J]ustify(R)")));
  // Nothing reaches the settings before the end.
  EXPECT_EQ(Current().Justification, 'L');
  EXPECT_DOUBLE_EQ(Current().CharSpacing, 0.2);
}

TEST_F(TextSettingsCommandTest, ACancelDropsTheWorkingSettings) {
  m_harness.TypeCommand(QStringLiteral("TS"));
  m_harness.Type(QStringLiteral("B"));
  m_harness.Type(QStringLiteral("Z3\r"));
  // TS is back at its main prompt here, where Enter or Escape would accept both edits.
  m_harness.Processor().CancelCommand();
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Current().Bold, 0);
  EXPECT_DOUBLE_EQ(Current().CharSize.cy, 1.0);
}

// Unlike the J letter inside TS, which returns to the TS prompt, the answer here ends the command
// and takes effect at once.
TEST_F(TextSettingsCommandTest, JustifyEndsAfterOneAnswer) {
  m_harness.TypeCommand(QStringLiteral("TJ"));
  ASSERT_NE(dynamic_cast<CTextJustifyCommand*>(Running()), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Enter Text Justification:")));
  m_harness.Type(QStringLiteral("r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Current().Justification, 'R');
}

// Each row checks angle and size together, so it also shows that TR leaves the size alone and TZ
// the angle. 30 degrees become pi / 6, and a size of 0 is refused although the command still ends.
TEST_F(TextSettingsCommandTest, RotateAndScaleTakeOneValue) {
  const struct {
    const char* code;
    const char* value;
    double angle, width, height;
  } cases[] = {
      {"TR", "30", kPi / 6.0, 0.8, 1.0},
      {"TZ", "2", 0.0, 1.6, 2.0},
      {"TZ", "0", 0.0, 0.8, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.value);
    CTextSettings& record = GetConfiguration()->TextSettingsRecord;
    // The rows share one configuration, so angle and size are set back before each; otherwise the
    // 30 degrees of the first row would still be there in the second.
    record.Angle = 0.0;
    record.CharSize = CFSize(0.8, 1.0);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    m_harness.Type(QString::fromLatin1(c.value) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_NEAR(record.Angle, c.angle, 1e-12);
    EXPECT_DOUBLE_EQ(record.CharSize.cx, c.width);
    EXPECT_DOUBLE_EQ(record.CharSize.cy, c.height);
  }
}

}  // namespace text_settings_commands_test
