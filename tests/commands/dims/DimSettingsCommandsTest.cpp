// The dimension mode and settings commands through the program harness:
// typed letters and values change the current dimension settings when the
// command ends, a cancel drops them, refused values leave their field, the
// sub-commands end with their branch, and batch lines set what they name; the
// settings dialog and "DQ" take what the user changed on OK only.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "commands/dims/CDimTabLeader.h"
#include "commands/dims/CDimTabLine.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "platform/MessageBoxService.h"
#include "commands/dims/DimSettingsCommands.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <functional>

namespace dim_settings_commands_test {

// Angles in the record are radians while the commands and the dialog take degrees, so a typed 45
// is compared with 45 * kDegree, about 0.7854, within a small tolerance.
constexpr double kDegree = kPi / 180.0;

// Google Test builds a new fixture for each test, so the settings below are put in place again
// before every body that uses it.
class DimSettingsCommandsTest : public ::testing::Test {
protected:
  DimSettingsCommandsTest() {
    // Every test starts from the record defaults and gets the run's back.
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
    // The mode and the follow-the-layer flag are settings of their own, outside DimSettingsRecord,
    // so resetting the record does not reset them.
    m_harness.Set(&Settings::DimMode, 0);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    // Writes the scale's own value, so these tests run with whatever UnitScale is in force rather
    // than a fixed one.
    m_harness.Set(&Settings::UnitScale, GetSettingValues()->UnitScale);
  }

  // Null when no command runs or when the current one is of another class, so tests assert it
  // before the first use. The processor's current command changes as typing ends one, so ask again
  // after each step instead of keeping the pointer.
  CDimSettingsCommand* Running() {
    return dynamic_cast<CDimSettingsCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // The stored settings, as opposed to the running command's GetWorkingCopy(). The tests read both
  // to tell an edit still in progress from one that has been committed.
  const DimSettings& Current() { return GetSettingValues()->DimSettingsRecord; }

  ProgramHarness m_harness;
};

// A batch line as the macro engine hands it on: the code starts its command,
// every further token reaches the running command as typed text.
void RunBatchLine(ProgramHarness& program, const QString& line) {
  // Drops the last character, which has to be the closing semicolon: "UM,C;" becomes "UM" and "C".
  // A line written without it would lose the end of its last token.
  QStringList tokens = line.trimmed().chopped(1).split(QLatin1Char(','));
  // takeFirst also removes the code from the list, so the loop passes on only what follows it.
  program.TypeCommand(tokens.takeFirst());
  for (const QString& token : tokens) {
    // Trimming lets a batch line hold blanks after its commas, as in " 0.020000". A "!" is passed
    // on like any other token, and the command gives it its meaning.
    program.Processor().PassText(token.trimmed());
    // Lets work that a token has queued finish before the next token arrives, since that token may
    // be meant for a menu the last one opened.
    program.ProcessEvents();
  }
}

// The drawing's layer table behind the settings store, and its warnings.
class LayerServices : public ConfigServices {
public:
  // Installs itself while its members are being initialised. m_previous is declared last, so the
  // warning list and the table reference are ready by the time the store can call in; keep that
  // order.
  explicit LayerServices(LayerTableAccess& table) : m_table(table), m_previous(SetConfigServices(this)) {}
  // Reinstalls whatever was there before, so nested instances have to end in reverse order of
  // their creation.
  ~LayerServices() override { SetConfigServices(m_previous); }
  LayerServices(const LayerServices&) = delete;
  LayerServices& operator=(const LayerServices&) = delete;

  bool MainWindowExists() override { return true; }
  // The table still belongs to the document, which has to outlive this object.
  LayerTableAccess* CurrentLayerTable() override { return &m_table; }
  // Collects the text instead of showing it. The test compares the whole list, so a warning given
  // twice would fail as well.
  void ShowTitleBarMessage(const QString& text) override { warnings.append(text); }

  QStringList warnings;

private:
  LayerTableAccess& m_table;
  ConfigServices* m_previous;
};

// One row of the typed table: the input after the command is open, and a predicate on the stored
// record once the command has ended.
struct TypedCase {
  const char* name;
  const char* keys;  // after "US" and Enter; "\r" is Enter
  std::function<bool(const DimSettings&)> holds;
};

TEST(DimSettingsCommands, TypedLettersAndValuesSetTheCurrentSettings) {
  // Menu letters act without Enter and a value needs one. In "TZ0.75\r\r\r" the first Enter closes
  // the value, the second leaves the text menu and the third ends the command. "TF\r\r" has one
  // fewer because a toggle takes no value. A choice such as the S of "ATS" closes its own list.
  // The long font name has 40 characters, of which the first 32 stay.
  const TypedCase cases[] = {
      {"text size", "TZ0.75\r\r\r", [](const DimSettings& d) { return d.DimTextSize == 0.75; }},
      {"in-line offset", "TOI0.3\r\r\r", [](const DimSettings& d) { return d.TextInlineOffset == 0.3; }},
      {"text filled", "TF\r\r", [](const DimSettings& d) { return d.DimTextFilled == 1; }},
      {"arrow length", "AL0.2\r\r\r", [](const DimSettings& d) { return d.ArrowLength == 0.2; }},
      {"arrow angle in degrees", "AA45\r\r\r",
       [](const DimSettings& d) { return std::abs(d.ArrowAngle - 45 * kDegree) < 1e-12; }},
      {"arrow type", "ATS\r\r", [](const DimSettings& d) { return d.ArrowType == 4; }},
      {"arrow location", "AO\r\r", [](const DimSettings& d) { return d.ArrowLocationType == 1; }},
      {"extension offset", "EO0.5\r\r\r", [](const DimSettings& d) { return d.ExtOffset == 0.5; }},
      {"both extension lines", "ED\r\r",
       [](const DimSettings& d) { return d.ExtDisplay1 == 0 && d.ExtDisplay2 == 0; }},
      {"second extension line by digit", "E2\r\r",
       [](const DimSettings& d) { return d.ExtDisplay1 == 1 && d.ExtDisplay2 == 0; }},
      {"vertical direction", "DNV\r\r", [](const DimSettings& d) { return d.DimDirection == 1; }},
      {"direction at an angle", "DNE30\r\r\r",
       [](const DimSettings& d) {
         // The letter sets the kind of direction and the typed number its angle, so both fields
         // are needed: kind 3 with 30 degrees, about 0.5236 radians.
         return d.DimDirection == 3 && std::abs(d.DimLineAngle - 30 * kDegree) < 1e-12;
       }},
      {"leader justification", "RJL\r\r", [](const DimSettings& d) { return d.LeaderTextJust == 'L'; }},
      {"leader vertical position", "RVW\r\r",
       [](const DimSettings& d) { return d.LeaderTextVerticalPosition == 4; }},
      {"leader arrow type switches leader arrows on", "RATI\r\r\r",
       [](const DimSettings& d) { return d.LeaderArrowType == 6 && d.UseLeaderArrows == 1; }},
      {"shoulder", "RS2\r\r\r", [](const DimSettings& d) { return d.ShoulderLength == 2.0; }},
      {"font upper-cased", "Fromans\r\r", [](const DimSettings& d) { return d.GetFontName() == "ROMANS"; }},
      {"font cut to its field", "Fabcdefghijklmnopqrstuvwxyz0123456789ABCD\r\r",
       [](const DimSettings& d) { return d.GetFontName() == "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"; }},
      {"colour", "C5\r\r", [](const DimSettings& d) { return d.DimColor == 5; }},
      {"escape on the top menu ends it too", "TZ1.5\r\x1b\x1b",
       [](const DimSettings& d) { return d.DimTextSize == 1.5; }},
  };
  // Each case gets its own harness and a default record, so a value set by one row cannot satisfy
  // the next.
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness program;
    program.Set(&Settings::DimSettingsRecord, DimSettings());
    program.TypeCommand(QStringLiteral("US"));
    program.Type(QString::fromLatin1(c.keys));
    // Catches a row with too few Enters: the command would still be open and its working copy not
    // yet stored.
    EXPECT_TRUE(program.Processor().IsIdle());
    EXPECT_TRUE(c.holds(GetSettingValues()->DimSettingsRecord));
  }
}

// The working copy reaches the configuration only at a normal end.
TEST_F(DimSettingsCommandsTest, NothingChangesBeforeTheEndAndACancelDropsTheCopy) {
  // The steps stop in turn at an open value, at a value taken into the copy, and at the cancel,
  // reading the stored size of 0.5 after the last two.
  m_harness.TypeCommand(QStringLiteral("US"));
  m_harness.Type(QStringLiteral("TZ"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->IsWaitingForValue());
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Dimension text size> "));
  m_harness.Type(QStringLiteral("2\r"));
  EXPECT_EQ(Running()->GetWorkingCopy().DimTextSize, 2.0);
  // Enter on the value closes only that entry, and the path falls back to the text menu it was
  // opened from.
  EXPECT_EQ(Running()->GetPath(), QStringLiteral("T"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Dimension Settings : Text"));
  EXPECT_EQ(Current().DimTextSize, 0.5);
  // Not the same as Escape, which leaves one menu at a time and stores the settings when the top
  // one closes. The cancel ends the whole command from inside a menu, and the 2.0 is lost.
  m_harness.Processor().CancelCommand();
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(Current().DimTextSize, 0.5);
}

// Text above the line has to be aligned, and horizontal text has to be in the line, so one letter
// may change two fields. As placement and direction, the pair runs from (0,1) to (0,0), then
// (1,1), then (0,0).
TEST_F(DimSettingsCommandsTest, PlacementAndDirectionPullEachOther) {
  m_harness.TypeCommand(QStringLiteral("US"));
  m_harness.Type(QStringLiteral("T"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Type(QStringLiteral("D"));  // aligned -> horizontal
  EXPECT_EQ(Running()->GetWorkingCopy().TextDirection, 0);
  m_harness.Type(QStringLiteral("P"));  // in-line -> above-line, which is aligned
  EXPECT_EQ(Running()->GetWorkingCopy().TextPlacement, 1);
  EXPECT_EQ(Running()->GetWorkingCopy().TextDirection, 1);
  m_harness.Type(QStringLiteral("D"));  // horizontal again brings the text in-line
  EXPECT_EQ(Running()->GetWorkingCopy().TextDirection, 0);
  EXPECT_EQ(Running()->GetWorkingCopy().TextPlacement, 0);
  // The prompt is built from the working copy, so it names the in-line placement that the last D
  // brought about.
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_[P]lacement(in-line)  [D]irection(horizontal)  [C]entered(ON)  [F]illed(off)"));
  // A letter the menu does not list leaves the menu as it was.
  m_harness.Type(QStringLiteral("Q"));
  EXPECT_EQ(Running()->GetPath(), QStringLiteral("T"));
}

// Runs one refusal after another in a single command, which shows that a refused value closes its
// entry but leaves the command usable.
TEST_F(DimSettingsCommandsTest, RefusedValuesLeaveTheirFields) {
  m_harness.TypeCommand(QStringLiteral("US"));
  m_harness.Type(QStringLiteral("TZ"));
  m_harness.Type(QStringLiteral("abc\r"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetWorkingCopy().DimTextSize, 0.5);
  EXPECT_EQ(Running()->GetPath(), QStringLiteral("T"));
  // The refusal also reaches the macro engine as an entry status, so a script can notice it
  // without a message.
  EXPECT_EQ(GetMacroProcessor().EntryStatus(), 1);
  // Leaves the text menu first. There C would toggle centering, while on the top menu it asks for
  // the colour.
  m_harness.Type(QStringLiteral("\r"));
  m_harness.Type(QStringLiteral("C"));
  m_harness.Type(QStringLiteral("300\r"));  // no palette colour
  // 300 lies above the palette, so the default colour 12 stays.
  EXPECT_EQ(Running()->GetWorkingCopy().DimColor, 12);
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("NoSuchLayer\r"));
  // An unknown name leaves the default layer 1, and as the next line shows it does not switch on
  // following the current layer either.
  EXPECT_EQ(Running()->GetWorkingCopy().DimLayer, 1);
  EXPECT_EQ(GetSettingValues()->UseCurrentLayerForDims, 0);

  // A locked layer is refused with its warning.
  LayerServices services(m_harness.Document().GetLayerTable());
  // Routes this warning to the title bar, where the services object installed above collects it.
  // The earlier refusals came before that object existed, so the list can hold the locked layer's
  // warning alone.
  m_harness.Set(&Settings::WarningLockLayerMakeCurrentAttempt, kWarningTitleBar);
  m_harness.Document().GetLayerTable().SetLocked(7, true);
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("7\r"));
  EXPECT_EQ(Running()->GetWorkingCopy().DimLayer, 1);
  EXPECT_EQ(services.warnings, QStringList{QStringLiteral("Layer 7 is locked and cannot accept data.")});
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  // The command ended normally and stored its copy, so this 0.5 comes from the refused size having
  // left the copy alone.
  EXPECT_EQ(Current().DimTextSize, 0.5);
}

TEST_F(DimSettingsCommandsTest, MinusOneFollowsTheCurrentLayer) {
  // Layer 4 differs from the record's default of 1, so a DimLayer of 4 further down can only come
  // from following the current layer.
  m_harness.Set(&Settings::CurrentLayer, 4);
  m_harness.TypeCommand(QStringLiteral("US"));
  m_harness.Type(QStringLiteral("L"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer    ---    "));
  m_harness.Type(QStringLiteral("-1\r"));
  // Read while the command still runs: the flag is written to the settings at once, whereas the
  // layer number goes into the working copy.
  EXPECT_EQ(GetSettingValues()->UseCurrentLayerForDims, 1);
  EXPECT_EQ(Running()->GetWorkingCopy().DimLayer, 4);
  EXPECT_TRUE(Running()->GetOptionLine().contains(QStringLiteral("[L]ayer(UseCurrent)")));
  // Enter keeps following; a layer number stops it.
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(GetSettingValues()->UseCurrentLayerForDims, 1);
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("9\r"));
  EXPECT_EQ(GetSettingValues()->UseCurrentLayerForDims, 0);
  m_harness.Type(QStringLiteral("\r"));
  // The 9 reaches the stored record with the last Enter, which closes the top menu.
  EXPECT_EQ(Current().DimLayer, 9);
}

// UT: the three tolerance values in turn; Escape leaves the tolerance menu,
// which ends the command and stores the settings.
TEST_F(DimSettingsCommandsTest, ToleranceCommandEndsWithItsBranch) {
  // Decimal inches with marks.
  m_harness.Set(&Settings::Unit, 1);
  m_harness.Set(&Settings::DecimalMode, 1);
  m_harness.Set(&Settings::ShowUnits, 1);
  m_harness.TypeCommand(QStringLiteral("UT"));
  ASSERT_NE(Running(), nullptr);
  // UT opens with the path already two letters deep, so leaving this menu ends the command instead
  // of climbing to the text menu.
  EXPECT_EQ(Running()->GetPath(), QStringLiteral("TT"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Dimension Settings : Tolerance"));
  m_harness.Type(QStringLiteral("M"));
  // The bracket holds the field's present value, 1, with three decimals and the inch mark.
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter lower tolerance(1.000\")> "));
  // M asks for lower, upper and precision in that order, each closed by its own Enter, and then
  // returns to the tolerance menu.
  m_harness.Type(QStringLiteral("0.01\r"));
  m_harness.Type(QStringLiteral("0.02\r"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Set decimal precision of tolerance (3)> "));
  m_harness.Type(QStringLiteral("4\r"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPath(), QStringLiteral("TT"));
  // All three values are entered by now, yet the stored kind of tolerance is still 0 because the
  // command has not ended.
  EXPECT_EQ(Current().TextTol, 0);
  m_harness.PressEscape();
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(Current().TextTol, 1);
  EXPECT_EQ(Current().TextTolLower, 0.01);
  EXPECT_EQ(Current().TextTolUpper, 0.02);
  EXPECT_EQ(Current().TextTolDecimalValue, 4);
}

TEST_F(DimSettingsCommandsTest, ModeCommandTakesOnlyItsLetters) {
  // The modes in the list are 0 to 2, so 7 stands for a damaged or foreign setting.
  m_harness.Set(&Settings::DimMode, 7);
  m_harness.TypeCommand(QStringLiteral("UM"));
  // Kept to compare identity after the refused letter. It must not be dereferenced once the
  // command has ended.
  CCommand* mode = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(mode, nullptr);
  // A mode outside the list runs, and shows, as Single.
  EXPECT_EQ(mode->GetTitle(), QStringLiteral("Dimension Mode - Single"));
  EXPECT_EQ(mode->GetPrompt(), QStringLiteral("  {_[S]ingle_}  [P]artitioned  [C]umulative > "));
  m_harness.Type(QStringLiteral("X"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), mode);
  // Showing the mode as Single does not rewrite the setting; 7 stays until a listed letter is
  // typed.
  EXPECT_EQ(GetSettingValues()->DimMode, 7);
  // A listed letter is taken in lower case too and ends the command without Enter.
  m_harness.Type(QStringLiteral("p"));
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->DimMode, 1);
  EXPECT_EQ(GetMacroProcessor().LastValue(), 1.0);

  m_harness.TypeCommand(QStringLiteral("UM"));
  m_harness.PressEscape();
  EXPECT_TRUE(m_harness.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->DimMode, 1);
}

// The settings commands run over a dimension or drawing command, which goes on.
TEST_F(DimSettingsCommandsTest, SettingsRunOverARunningCommand) {
  // The line command has one point and waits for the next, so it has something to lose if the
  // settings command replaced it.
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Click({2, 2});
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kAR));
  // The arrow command sits on top of the line command instead of replacing it.
  ASSERT_EQ(m_harness.Processor().GetStackCount(), 2);
  m_harness.Type(QStringLiteral("L"));
  m_harness.Type(QStringLiteral("0.4\r"));
  // One Enter is enough here, because AR opens on the arrow menu itself with no top menu above it.
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(m_harness.Processor().GetStackCount(), 1);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kLI);
  EXPECT_EQ(Current().ArrowLength, 0.4);
  m_harness.PressEscape();
}

// The predicate takes the whole Settings, since the mode set by "UM" is not part of the dimension
// record.
struct BatchCase {
  const char* line;
  std::function<bool(const Settings&)> holds;
};

// The lines a batch file writes to give a drawing its dimension settings.
TEST(DimSettingsCommands, BatchLinesSetWhatTheyName) {
  // A value token needs no Enter of its own, and each "!" closes one menu. "US,T,Z,0.625000,!,!;"
  // leaves the text menu and then the top one, while "UD,H;" needs none because the choice ends
  // the command.
  const BatchCase cases[] = {
      {"US,F,romand,!;", [](const Settings& s) { return s.DimSettingsRecord.GetFontName() == "ROMAND"; }},
      {"US,T,Z,0.625000,!,!;", [](const Settings& s) { return s.DimSettingsRecord.DimTextSize == 0.625; }},
      {"UM,C;", [](const Settings& s) { return s.DimMode == 2; }},
      {"XS,O,0.375000,!;", [](const Settings& s) { return s.DimSettingsRecord.ExtOffset == 0.375; }},
      {"XS,S,!;", [](const Settings& s) { return s.DimSettingsRecord.ExtStretch == 0; }},
      {"AR,A,45.000000,!;",
       [](const Settings& s) { return std::abs(s.DimSettingsRecord.ArrowAngle - 45 * kDegree) < 1e-12; }},
      {"AR,T,F,!;", [](const Settings& s) { return s.DimSettingsRecord.ArrowType == 1; }},
      {"DT,O,A,0.150000,!;", [](const Settings& s) { return s.DimSettingsRecord.TextAboveOffset == 0.15; }},
      {"DT,T,N,!,!;", [](const Settings& s) { return s.DimSettingsRecord.TextTol == 0; }},
      {"DT,T,M,0.010000, 0.020000, 3,!,!;",
       [](const Settings& s) {
         // The M line carries lower, upper and precision, 0.01, 0.02 and 3, in the order in which
         // the menu asks for them.
         const DimSettings& d = s.DimSettingsRecord;
         return d.TextTol == 1 && d.TextTolLower == 0.01 && d.TextTolUpper == 0.02 &&
                d.TextTolDecimalValue == 3;
       }},
      {"DT,T,F,0.050000,2,!,!;",
       [](const Settings& s) {
         // The fixed tolerance takes one length and a precision, so its line is one value shorter
         // than the M line.
         const DimSettings& d = s.DimSettingsRecord;
         return d.TextTol == 3 && d.TextTolFixed == 0.05 && d.TextTolDecimalValue == 2;
       }},
      {"UD,H;", [](const Settings& s) { return s.DimSettingsRecord.DimDirection == 0; }},
      {"UD,E,30.000000;",
       [](const Settings& s) {
         return s.DimSettingsRecord.DimDirection == 3 &&
                std::abs(s.DimSettingsRecord.DimLineAngle - 30 * kDegree) < 1e-12;
       }},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramHarness program;
    program.Set(&Settings::DimSettingsRecord, DimSettings());
    program.Set(&Settings::DimMode, 0);
    RunBatchLine(program, QString::fromLatin1(c.line));
    // Proves that the line has as many "!" as it opened menus; one too few would leave the command
    // waiting.
    EXPECT_TRUE(program.Processor().IsIdle());
    EXPECT_TRUE(c.holds(*GetSettingValues()));
  }
}

// Macros get the number of the menu choice, which need not be the stored value: H stores direction
// 0 but reports 2.
TEST_F(DimSettingsCommandsTest, MenusReportTheirChoiceToMacros) {
  RunBatchLine(m_harness, QStringLiteral("UD,A;"));
  EXPECT_EQ(GetMacroProcessor().LastValue(), 1.0);
  RunBatchLine(m_harness, QStringLiteral("UD,H;"));
  EXPECT_EQ(GetMacroProcessor().LastValue(), 2.0);
  RunBatchLine(m_harness, QStringLiteral("AR,T,U,!;"));
  // The closing "!" comes after the choice and leaves its number in place for the macro to read.
  EXPECT_EQ(GetMacroProcessor().LastValue(), 5.0);
  EXPECT_TRUE(m_harness.Processor().IsIdle());
}

}  // namespace dim_settings_commands_test

namespace dim_settings_dialog_test {

using dim_settings_commands_test::kDegree;

void SetText(CDialogEx& dialog, int id, const QString& text) {
  // The cast gives null for a missing control or one of another kind. ASSERT_NE then returns from
  // this helper only, so the calling test records the failure and runs on.
  auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

void Choose(CDialogEx& dialog, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(dialog.Item(id));
  ASSERT_NE(combo, nullptr) << id;
  // In Qt this emits the index change but not activated(), which is kept for a choice made by the
  // user.
  combo->setCurrentIndex(index);
}

// The controls the tests use, found on their page.
CDialogEx& LinePage(CDimensionSettingsDialog& dialog) {
  // The pages exist only after this call. Tests come here more than once for one dialog, and text
  // typed before the second call has to survive it.
  dialog.InitTabs();
  return *dialog.Tabs()->LinePage();
}

void Click(CDialogEx& page, int id) {
  auto* button = qobject_cast<QAbstractButton*>(page.Item(id));
  ASSERT_NE(button, nullptr) << id;
  // Acts as a mouse click, toggling a check box and emitting clicked(). Qt ignores it on a
  // disabled button.
  button->click();
}

TEST(DimensionSettingsDialog, OkTakesWhatWasChangedAndCancelNothing) {
  ProgramHarness program;
  program.Set(&Settings::DimMode, 0);
  program.Set(&Settings::UseCurrentLayerForDims, 0);
  // The box service comes before the scope that installs it, so it outlives the scope on the way
  // out.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  DimSettings start;
  start.TextTolLower = 0.015625;  // shown rounded
  {
    SCOPED_TRACE("OK");
    CDimensionSettingsDialog dialog;
    dialog.SetSettings(start);
    CDialogEx& line = LinePage(dialog);
    EXPECT_EQ(qobject_cast<QComboBox*>(line.Item(CDimTabLine::kFont))->currentText().toUpper(), QStringLiteral("ARIAL"));
    // Shown checked at the start, so the click further down turns the arrow off and the record
    // ends with 0.
    EXPECT_TRUE(line.IsButtonChecked(CDimTabLine::kArrowDisplay1));
    SetText(line, CDimTabLine::kTextSize, QStringLiteral("0.75"));
    SetText(line, CDimTabLine::kArrowAngle, QStringLiteral("45"));
    SetText(line, CDimTabLine::kColor, QStringLiteral("300"));  // no palette colour: refused
    Click(line, CDimTabLine::kDirAtAngle);
    Choose(line, CDimTabLine::kMode, 1);
    Click(line, CDimTabLine::kArrowDisplay1);
    // One unreadable field holds back the whole OK, although the other edits are valid.
    dialog.accept();
    // The colour that does not read keeps the dialog open, with a message.
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("\"300\""))) << boxes.Shown()[0].text.toStdString();
    // Only the colour is typed again; the size, angle, direction and mode entered before the
    // refused OK have to come through the second one.
    SetText(line, CDimTabLine::kColor, QStringLiteral("12"));
    dialog.Tabs()->setCurrentIndex(2);  // the leader page takes over the record
    Click(*dialog.Tabs()->LeaderPage(), CDimTabLeader::kRight);
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const DimSettings& d = dialog.GetSettings();
    EXPECT_EQ(d.DimTextSize, 0.75);
    EXPECT_NEAR(d.ArrowAngle, 45 * kDegree, 1e-12);
    EXPECT_EQ(d.DimColor, 12);
    EXPECT_EQ(d.GetFontName().toUpper(), QStringLiteral("ARIAL"));
    EXPECT_EQ(d.DimDirection, 3);
    EXPECT_EQ(d.LeaderTextJust, 'R');
    EXPECT_EQ(d.ArrowDisplay1, 0);
    EXPECT_EQ(d.TextTolLower, 0.015625);  // untouched keeps its precision
    // The mode goes straight to the settings because the record has no field for it, while the
    // other values are read from the dialog's own record.
    EXPECT_EQ(GetSettingValues()->DimMode, 1);
  }
  {
    SCOPED_TRACE("unreadable length");
    // Empties the list so that the count below covers this part alone.
    boxes.ClearShown();
    CDimensionSettingsDialog dialog;
    dialog.SetSettings(start);
    SetText(LinePage(dialog), CDimTabLine::kTolLower, QStringLiteral("abc"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(dialog.GetSettings().TextTolLower, 0.015625);
  }
}

// Answers the dialog that DQ shows once it runs.
void OnSettingsDialog(const std::function<void(CDimensionSettingsDialog&)>& action) {
  // The dialog is modal, so the caller gets no turn while it is open. A timer armed before the
  // command looks for it every 10 ms from inside the running event loop.
  auto* timer = new QTimer;
  timer->setInterval(10);
  // Takes the action by copy, because the caller's function object may be gone by the time the
  // timer fires.
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<CDimensionSettingsDialog*>(QApplication::activeModalWidget())) {
      // Stopped before the action runs, so events handled inside it cannot trigger the action a
      // second time.
      timer->stop();
      // Deleting the timer directly would destroy this lambda while it is still executing, so the
      // deletion waits for the event loop.
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

TEST(DimensionSettingsDialog, DialogCommandStoresTheRecordOnOkOnly) {
  ProgramHarness program;
  program.Set(&Settings::DimSettingsRecord, DimSettings());
  program.Set(&Settings::DimMode, 0);
  program.Set(&Settings::UseCurrentLayerForDims, 0);
  OnSettingsDialog([](CDimensionSettingsDialog& dialog) {
    SetText(LinePage(dialog), CDimTabLine::kTextSize, QStringLiteral("1.25"));
    Choose(LinePage(dialog), CDimTabLine::kMode, 2);
    // Switching tabs writes mode 2 into the settings while the dialog is open, so the reject that
    // follows has something to undo.
    dialog.Tabs()->setCurrentIndex(1);  // the mode is read into the configuration
    dialog.reject();
  });
  // The expectations follow at once, so the dialog has to be opened, answered and closed within
  // this call.
  program.TypeCommand(QStringLiteral("DQ"));
  EXPECT_TRUE(program.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->DimSettingsRecord.DimTextSize, 0.5);
  EXPECT_EQ(GetSettingValues()->DimMode, 0) << "Cancel puts the mode back";

  OnSettingsDialog([](CDimensionSettingsDialog& dialog) {
    SetText(LinePage(dialog), CDimTabLine::kTextSize, QStringLiteral("1.25"));
    Choose(LinePage(dialog), CDimTabLine::kMode, 2);
    dialog.accept();
  });
  // The second round starts the command by its menu id, which covers the other way in.
  EXPECT_TRUE(program.SendMenuId(CommandIds::kDQ));
  EXPECT_TRUE(program.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->DimSettingsRecord.DimTextSize, 1.25);
  EXPECT_EQ(GetSettingValues()->DimMode, 2);
}

}  // namespace dim_settings_dialog_test
