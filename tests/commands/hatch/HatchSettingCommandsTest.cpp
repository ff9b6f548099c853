// The hatch and fill setting commands through the program harness: each
// single-value command stores what parses and refuses what does not, the
// display switches toggle and say so, "HS" sets several values in one run.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/hatch/HatchSettingCommands.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Setting commands change the program's live configuration rather than the drawing, so the tests
// type a code and a value and read the stored settings directly. The constructor fixes the
// starting values, and S() refers to the same values the commands write, which lets a test reset
// or spoil them between runs. Single-value commands end after one entry, while "HS" stays open for
// one setting after another until Enter. Its file options are tested by a save, a change of the
// values and a load.
class HatchSettingCommandsTest : public testing::Test {
protected:
  // The two scales differ (1.0 and 1.5) and so do the two colours (1 and 2), so a command that
  // writes the wrong one of a pair is noticed.
  HatchSettingCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::HatchName, QStringLiteral("LINES"));
    m_harness.Set(&CConfiguration::HatchScaleX, 1.0);
    m_harness.Set(&CConfiguration::HatchScaleY, 1.5);
    m_harness.Set(&CConfiguration::HatchAngle, 0.0);
    m_harness.Set(&CConfiguration::HatchColor, 1);
    m_harness.Set(&CConfiguration::FillColor, 2);
    m_harness.Set(&CConfiguration::HatchDisplay, 1);
    m_harness.Set(&CConfiguration::FillDisplay, 1);
    m_harness.Set(&CConfiguration::HatchBoundary, 1);
    m_harness.Set(&CConfiguration::HatchLayer, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForHatches, 0);
  }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  Settings& S() { return *GetSettingValues(); }

  ProgramHarness m_harness;
};

TEST_F(HatchSettingCommandsTest, SingleValueCommandsStoreWhatParsesAndEnd) {
  struct Case {
    const char* name;
    const char* code;
    const char* typed;
    // Looks at the neighbouring setting too where two are easily mixed up, such as x scale and y
    // scale or hatch and fill colour.
    std::function<bool(Settings&)> check;
  };
  // Zero and negative scales leave the 1.0 set before each case. The rotation is typed in degrees
  // and stored in radians, so 30 becomes about 0.5236.
  const Case cases[] = {
      {"scale", "HZ", "3", [](Settings& s) { return s.HatchScaleX == 3.0 && s.HatchScaleY == 1.5; }},
      {"zero scale refused", "HZ", "0", [](Settings& s) { return s.HatchScaleX == 1.0; }},
      {"negative scale refused", "HZ", "-2", [](Settings& s) { return s.HatchScaleX == 1.0; }},
      {"name upper-cased", "HN", "brick2",
       [](Settings& s) { return s.HatchName == QStringLiteral("BRICK2"); }},
      {"rotation in degrees", "HR", "30",
       [](Settings& s) { return std::abs(s.HatchAngle - DegToRad(30.0)) < 1e-12; }},
      {"hatch colour", "HK", "7", [](Settings& s) { return s.HatchColor == 7 && s.FillColor == 2; }},
      {"hatch colour by HC", "HC", "9", [](Settings& s) { return s.HatchColor == 9; }},
      {"fill colour", "FK", "4", [](Settings& s) { return s.FillColor == 4 && s.HatchColor == 1; }},
      {"fill colour by FC", "FC", "6", [](Settings& s) { return s.FillColor == 6; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same values. Without this the refused scales would be compared
    // with the 3 stored by the first case.
    S().HatchScaleX = 1.0;
    S().HatchName = QStringLiteral("LINES");
    S().HatchAngle = 0.0;
    S().HatchColor = 1;
    S().FillColor = 2;
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    m_harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    // The command ends after a refused value as well; it does not ask again.
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(c.check(S()));
  }
}

TEST_F(HatchSettingCommandsTest, DisplaySwitchesToggleAndSaySo) {
  // Two passes cover both directions: the switches start at 1, go to 0 with "off", and return to 1
  // with "ON".
  for (int pass = 0; pass < 2; ++pass) {
    const int hatch = S().HatchDisplay;
    const int fill = S().FillDisplay;
    m_harness.TypeCommand(QStringLiteral("DH"));
    EXPECT_EQ(S().HatchDisplay, hatch ? 0 : 1);
    // Read before the next command is typed, as only the latest prompt is looked at.
    EXPECT_EQ(m_harness.Prompts().back(),
              QStringLiteral("Hatch Display : ") + QString::fromLatin1(hatch ? "off" : "ON"));
    m_harness.TypeCommand(QStringLiteral("DF"));
    EXPECT_EQ(S().FillDisplay, fill ? 0 : 1);
    EXPECT_EQ(m_harness.Prompts().back(),
              QStringLiteral("Fill Display : ") + QString::fromLatin1(fill ? "off" : "ON"));
    EXPECT_EQ(Running(), nullptr);
  }
}

TEST_F(HatchSettingCommandsTest, HatchSettingsSetSeveralValuesInOneRun) {
  m_harness.TypeCommand(QStringLiteral("HS"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[P]attern(LINES)")));
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Hatch Scale> "));
  m_harness.Type(QStringLiteral("2.5\r"));
  m_harness.Type(QStringLiteral("P"));
  m_harness.Type(QStringLiteral("ansi31\r"));
  m_harness.Type(QStringLiteral("Y"));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer"));
  // At the layer prompt -1 is no layer number but the choice of the current layer, kept in a
  // setting of its own and shown as "UseCurrent".
  m_harness.Type(QStringLiteral("-1\r"));
  // "B" and "I" switch at once and ask for no value. Both settings were 1, so each is off after
  // one key.
  m_harness.Type(QStringLiteral("B"));
  m_harness.Type(QStringLiteral("I"));
  ASSERT_NE(Running(), nullptr) << "the command stays for the next setting";
  EXPECT_TRUE(Running()->GetPrompt().contains(QStringLiteral("la[Y]er(UseCurrent)")));
  EXPECT_TRUE(Running()->GetPrompt().contains(QStringLiteral("[B]oundary(off)")));
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("d[I]splay(off)")));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);

  EXPECT_EQ(S().HatchScaleX, 2.5);
  // The scale entered under "HS" goes to x alone, as with "HZ", so y keeps its 1.5.
  EXPECT_EQ(S().HatchScaleY, 1.5) << "only the x scale is set";
  EXPECT_EQ(S().HatchName, QStringLiteral("ANSI31"));
  EXPECT_EQ(S().UseCurrentLayerForHatches, 1);
  EXPECT_EQ(S().HatchBoundary, 0);
  EXPECT_EQ(S().FillDisplay, 0);
  EXPECT_EQ(CHatchSettingsCommand::HatchLayerText(), QStringLiteral("UseCurrent"));
}

TEST_F(HatchSettingCommandsTest, SettingsFilesCarryOnlyHatchAndFillKeys) {
  tv::ScriptedMessageBoxService boxes;
  // Sends message boxes to the scripted service for the rest of the test, so the failing save at
  // the end opens no real one. Declared after the service it refers to, it is also destroyed
  // before it.
  tv::MessageBoxServiceScope scope(boxes);
  // A setting outside hatch and fill, given a known value so that a load that touches it would
  // show.
  m_harness.Set(&CConfiguration::SeedFillGapTol, 0.01);
  S().HatchScaleX = 2.5;
  S().HatchName = QStringLiteral("BRICK");
  S().FillColor = 12;
  m_harness.TypeCommand(QStringLiteral("HS"));
  m_harness.Type(QStringLiteral("E"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("[L]oad.hatch.settings   [S]ave.hatch.settings"));
  m_harness.Type(QStringLiteral("S"));
  m_harness.Type(QStringLiteral("hatch-test\r"));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
  const QString path = CHatchSettingsCommand::SettingsFilePath(QStringLiteral("hatch-test"));
  ASSERT_TRUE(path.endsWith(QStringLiteral("/Hatch/hatch-test.cfg"))) << path.toStdString();
  ASSERT_TRUE(QFile::exists(path));

  // Another key in the file is not applied.
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  // The extra key has a value other than the current 0.01, so applying it could not go unnoticed.
  lines.append(QStringLiteral("SeedFillGapTol=0.5"));
  ASSERT_TRUE(WriteTextLines(path, lines));
  // All three saved values are overwritten, so finding 2.5, BRICK and 12 again proves that they
  // came from the file.
  S().HatchScaleX = 9.0;
  S().HatchName = QStringLiteral("OTHER");
  S().FillColor = 3;
  m_harness.TypeCommand(QStringLiteral("HS"));
  m_harness.Type(QStringLiteral("E"));
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("hatch-test\r"));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(S().HatchScaleX, 2.5);
  EXPECT_EQ(S().HatchName, QStringLiteral("BRICK"));
  EXPECT_EQ(S().FillColor, 12);
  EXPECT_EQ(S().SeedFillGapTol, 0.01);
  QFile::remove(path);

  // Only a bare file name; a save that fails says so.
  EXPECT_TRUE(CHatchSettingsCommand::SettingsFilePath(QStringLiteral("../escape")).isEmpty());
  EXPECT_TRUE(CHatchSettingsCommand::SettingsFilePath(QStringLiteral("sub\\name")).isEmpty());
  // A name that already has an extension keeps it, while "hatch-test" above was given .cfg.
  EXPECT_TRUE(CHatchSettingsCommand::SettingsFilePath(QStringLiteral("plan.txt"))
                  .endsWith(QStringLiteral("/plan.txt")));
  EXPECT_FALSE(CHatchSettingsCommand::LoadSettingsFile(QStringLiteral("no-such-file")));
  EXPECT_FALSE(CHatchSettingsCommand::SaveSettingsFile(QStringLiteral("../escape")));
  // The one box in the whole test is from the refused save. Loading a file that does not exist
  // only returns false.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("without a folder")));
}

}  // namespace
